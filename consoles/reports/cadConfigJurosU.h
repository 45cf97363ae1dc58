#pragma once
// "Configurar Juros": the one row of the interest and fine settings that the receivables and
// cheque screens apply.

#include "platform/vcl/Forms.h"

class TcadConfigJurosF : public TForm {
public:
    // db: the database to edit; the main data module's when null. user: who confirms (CAD_LOG).
    explicit TcadConfigJurosF(QWidget* owner, TDatabase* db = nullptr, int user = 0);
    ~TcadConfigJurosF() override;

    TEdit* edtPcMes;          // "Contas a Receber:" ... "%"
    TEdit* edtPcCheque;       // "Cheques:" ... "%"
    TEdit* edtJurosApos;      // "Cobrar juros após:" ... "dias do vencimento"
    TCheckBox* ckComposto;    // "Juros Composto:"
    TEdit* edtAposVencimento; // "Cobrar juros de:" ... "% após vencimento"
    TEdit* edtAprazo;         // "Cobrar juros de:" ... "% ao vender á prazo"
    TCheckBox* ckImbutir;     // "Imbutir nos produtos", kept but not shown
    TButton* btnOK;           // "&OK"
    TButton* btnCancelar;     // "&Cancelar"

    void FormShow(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);

    // Opens the dialog for the logged-in user: one without CONFIGURA_JUROS is asked the keypad.
    static void Execute(TDatabase* db);

private:
    TDatabase* db_;
    int user_;
};
