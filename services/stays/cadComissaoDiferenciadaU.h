#pragma once
// "Comissão": the commission types, named fixed commissions of a driver. A new type starts at
// 0,00 and takes its key from the database's generator; a type that rental lines carry cannot be
// deleted.

#include "platform/vcl/Forms.h"

class TcadComissaoDiferenciadaF : public TForm {
public:
    explicit TcadComissaoDiferenciadaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadComissaoDiferenciadaF() override;

    TTable* tbComissao;
    TDataSource* dsComissao;
    TDBEdit* DBEdit1; // "Descrição"
    TDBEdit* DBEdit2; // "Valor"
    TDBGrid* DBGrid1;
    TButton* suiButton1; // "&Cadastrar"
    TButton* suiButton2; // "&Alterar" / "&Salvar"
    TButton* suiButton3; // "&Excluir" / "&Cancelar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void dsComissaoStateChange();

private:
    bool Editing() const;
    TDatabase* db_;
};

extern TcadComissaoDiferenciadaF* cadComissaoDiferenciadaF;
