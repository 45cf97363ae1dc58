#pragma once
// "Quantidade Entregue": one delivery of a line of the document screen. The dialog checks what
// was typed; the document screen writes the delivery when the dialog reports it saved.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

class TcadEntregaVendaitemF : public TForm {
public:
    explicit TcadEntregaVendaitemF(QWidget* owner = nullptr, TDatabase* db = nullptr);

    TEdit* edtAEntregar;    // "À Entreguar" (read only, one decimal)
    TEdit* edtQtdeEntregue; // "Qtde.Entregue" (one decimal)
    TEdit* edtDtEntrega;    // "Dt.Entrega" (today by default)
    TEdit* edtFuncionario;  // "Funcionário" (upper case)
    TEdit* edtLocal;        // "Local de Entrega" (upper case, 150 characters)
    TButton* btnSalvar;     // "F4 - SALVAR"

    int CodigoFuncionario = -1; // the chosen employee; -1 none

    // What "F4 - SALVAR" accepted.
    bool Salvo = false;
    double Quantidade = 0;
    rtl::TDateTime DataEntrega = 0;
    QString LocalEntrega;

    // Both figures start at what is left to deliver.
    void SetAEntregar(double left);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edtFuncionarioChange(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

private:
    TDatabase* db_;
    double left_ = 0;
    bool choosing_ = false;
};
