#pragma once
// "Tipos de Cobrança" (the register of manual collection types) and "Selecione Tipo Cobrança"
// (the console's picker of types).

#include "platform/vcl/Forms.h"

#include <QStringList>

class TcadTpCobrancaF : public TForm {
public:
    explicit TcadTpCobrancaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadTpCobrancaF() override;

    TDBGrid* suiDBGrid1;
    TQuery* qryTipos;
    TDataSource* dsTipos;
    TEdit* edtCodigo;      // "Código*"
    TEdit* edtDescricao;   // "Descrição*"
    TButton* btnCadastrar; // "F2 - Cadastrar"
    TButton* btnSalvar;    // "F4 - Salvar"
    TButton* btnExcluir;   // "F5 - Excluir" / "F5 - Cancelar"

    void Cadastrar();
    void Salvar();
    void Excluir();

private:
    TDatabase* db_;
    bool editing_ = false;
    bool loading_ = false;
    bool novo_ = false; // the boxes hold a type not yet saved
    void Reload(int keep = -1);
    void ShowCurrent();
    void UpdateButtons();
    void FormKeyDown(Word& key, TShiftState shift);
};

class TSelecionaTpCobrancaF : public TForm {
public:
    explicit TSelecionaTpCobrancaF(QWidget* owner, TDatabase* db = nullptr);

    TListBox* lbDisponiveis;
    TListBox* lbEscolhidos;
    TButton* btnIncluir;      // "&Incluir"
    TButton* btnRetirar;      // "R&etirar"
    TButton* btnIncluirTodos; // "Incluir &Todos"
    TButton* btnRetirarTodos; // "Retirar T&odos"
    TButton* btnConfirmar;    // "C&onfirmar"
    TButton* btnCancelar;     // "&Cancelar"

    // After "C&onfirmar": the chosen descriptions and the console's counter text.
    QStringList Escolhidos;
    QString Contador;

private:
    void Move(TListBox* from, TListBox* to, bool all);
};
