#pragma once
// "Alteração de data": moves postings to another date (the selected bank rows of the money
// console, the rows of a receivables settlement or of a payables payment, the sale date of an
// instalment), or only confirms a date for the cheque console. The writes are BloqueioRules'
// routines, each one transaction that honours the period locks.

#include "platform/vcl/Forms.h"

class TCaixaConsoleContext;
class TFlatEdit;
class TdadosF;

class TcadAlteraDataBancoF : public TForm {
public:
    // `console` is the money console whose bank rows the no-mode change moves.
    explicit TcadAlteraDataBancoF(QWidget* owner, TCaixaConsoleContext* console = nullptr, TdadosF* dados = nullptr);

    // Set by the caller before the show.
    bool SaleDateMode = false;
    bool SettlementMode = false;
    bool PayablesMode = false;
    bool ReturnDateOnly = false;
    int SaleNumber = -1, RentalCode = -1, ServiceOrderNumber = -1; // -1 when none
    int InstalmentCode = 0;                                        // RECEBER.REC_CODIGO
    int SettlementCode = 0;                                        // RECTO_CODIGO or PGTO_CODIGO
    // Read by the caller after the show.
    bool Confirmed = false;

    TFlatEdit* edtData; // "Data"
    TButton* btnOK;     // "F4 - OK"

    // The settlement callers' "Data" with a time.
    void UseDateTime();
    void btnOKClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    TCaixaConsoleContext* console_;
    TdadosF* dados_;
};

namespace cadAlteraDataBancoU {
// Registers "TcadAlteraDataBancoF" with the main window (its callers create it themselves).
void RegisterScreen();
} // namespace cadAlteraDataBancoU
