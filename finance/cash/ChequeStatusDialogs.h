#pragma once
// What the cheque status dialogs share: the cheque the console handed over
// (cadChequesAcoesU::CurrentHandOver), its date field and "&OK"/"&Cancelar", the user and register
// of the rows, and the message or refusal of a write. Closing without "&OK" writes nothing.

#include "finance/cash/ChequeStatusRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TChequeStatusForm : public TForm {
public:
    TChequeStatusForm(QWidget* owner, TDatabase* db, const QString& name, const QString& caption,
                      const QString& dateLabel);

    std::function<rtl::TDateTime()> Clock;
    bool Saved = false; // also set on the console's hand-over
    QString LastRefusal;

    TLabel* lblData;
    TMaskEdit* edtData; // DT_MOVIMENTO
    TButton *btnOK, *btnCancelar;

    // The cheque as the console listed it.
    int NrSeq = 0, NrCheque = 0;
    QString ListedStatus;
    bool Empresa = false;
    rtl::Currency Valor;
    rtl::TDateTime Predatado = 0;
    bool HasAccount = false;

protected:
    virtual void Save() = 0;
    rtl::TDateTime Now() const;
    // The typed date; nullopt, with the refusal shown and the focus on it, when empty or invalid.
    std::optional<rtl::TDateTime> TypedDate();
    ChequeStatusRules::TContext Context() const;
    // The refusal shown (the dialog stays open) or the message shown and the dialog closed.
    void Finish(const ChequeStatusRules::TDone& d, TControl* focusOnRefusal = nullptr);
    void Inform(const QString& text);
    void Place(TControl* c, int x, int y, int w, int h = 24);
    TDatabase* db_;
    QString dateName_;

private:
    void ReadCheque();
};

namespace ChequeStatusDialogs {
// Registers the five dialogs under the class names the cheque console opens, and the picker of
// customers' cheques. Defined with the folder's registration (CashRegistration.cpp), so that
// the base the dialogs include does not include them.
void RegisterScreens();
} // namespace ChequeStatusDialogs
