#pragma once
// Payment plans: description, surcharge in percent and in R$, instalment count, entry and
// minimum entry, with the due days of the plan's instalments beside the list of plans.

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadFormasPgtoVendaF : public TForm {
public:
    explicit TcadFormasPgtoVendaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadFormasPgtoVendaF() override;

    TQuery* qryFormas; // the plans, by description
    TDataSource* dsFormas;
    TQuery* qryParcelas; // the current plan's instalments (:pForma)
    TDataSource* dsParcelas;
    TFlatEdit* suiDBEdit3;   // "Descrição*"
    TFlatEdit* FlatEdit1;    // "Acréscimo" %
    TFlatEdit* FlatEdit2;    // "Acréscimo" R$
    TFlatEdit* FlatEdit3;    // "Tot.Parc.*"
    TCheckBox* suiCheckBox1; // "&Com entrada"
    TFlatEdit* FlatEdit4;    // "Mín.Entrada" %
    TDBGrid* suiDBGrid1;     // plans
    TDBGrid* suiDBGrid2;     // instalments
    TButton* suiButton1;     // "F2 Cadastrar"
    TButton* suiButton2;     // "F3 Excluir"
    TButton* suiButton3;     // "F4 Salvar"
    TButton* suiButton4;     // "F5 Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);

private:
    void LoadEdits();
    void EditChanged();
    void UpdateStates();
    void OpenInstalments();
    bool Editing() const;
    TDatabase* db_;
    bool loading_ = false;
};
