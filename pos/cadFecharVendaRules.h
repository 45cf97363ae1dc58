#pragma once
// The checkout's arithmetic, free of widgets: the recomputation of the payment row and the bottom
// band, the digit guard of the payment fields, the cents reading of the card fields, the
// full-amount key and the finish rule, and the changes the checkout makes to the sale's header.
// Every sum is taken in four-decimal currency.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentTotals.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>

namespace cadFecharVendaRules {

using rtl::Currency;

// The money columns of the payment row (RECEBER) that the checkout edits.
struct TPayment {
    Currency Parcela;         // VL_PARCELA
    Currency Receber;         // VL_RECEBER
    Currency Restante;        // VL_RESTANTE
    Currency Juros;           // VL_JUROS
    Currency Desconto;        // VL_DESCONTO
    Currency Dinheiro;        // VL_REC_DINHEIRO
    Currency Banco;           // VL_REC_BANCO (debit card)
    Currency CartaoCredito;   // VL_CARTAO_CREDITO
    Currency Cheque;          // VL_REC_CHEQUE
    Currency ContraVale;      // VL_REC_CONTRAVALE
    Currency Outros;          // VL_REC_OUTROS
    Currency CredCli;         // VL_REC_CREDCLI
    Currency TrocoDinheiro;   // VL_TROCO_DINHEIRO
    Currency TrocoContraVale; // VL_TROCO_CONTRAVALE
    Currency TrocoCredito;    // VL_TROCO_CREDITO
    int ParcelasCartao = 0;   // PARCELAS_CARTAO
};

// What the recomputation reads besides the row, and the dialog state it changes.
struct TCalcState {
    Currency ValorConta; // "VALOR CONTA" as shown
    Currency WaiterFee;
    Currency InterestAmount; // changed: the deferred interest once charged
    Currency CardChargeAmount;
    bool CardCoversRest = false;
    double DeferredInterestPercent = 0; // JUROS_APRAZO
    bool NoInterest = false;            // "SEM JUROS"
    bool Deferred = false;              // RECEBER_APRAZO = 'S'
    bool SaleChargedInterest = false;   // NOTA_COBROUJUROS = 'S' on the sale
    bool ChangeAsCredit = false;        // " DEIXAR TROCO COMO CRÉDITO"
    bool ChangeKindChosen = false;
    bool ReturnMode = false;
};

constexpr int32_t kRed = 255;
constexpr int32_t kYellow = 65535;

// The bottom band after a recomputation.
struct TBand {
    QString TotalPago;     // "###,###,##0.00"
    QString Balance;       // "########0.00", never negative
    int32_t Colour = kRed; // of the caption and the amount
    QString Caption;       // "DÉBITO", "TROCO", "C.VALE"; empty: left as it was
    bool ButtonVisible = false;
    QString ButtonCaption; // empty: left as it was
    QString InterestText;  // the fee label's new text when interest was charged now
};

// Recomputes the derived columns of the row and the band.
TBand Calcula(TPayment& p, TCalcState& s);

// The amount a payment field's text stands for: empty text and texts with more than 7 digits
// before the decimal comma (a scanned code) read as 0.
Currency GuardedAmount(const QString& text);

// The cents reading of a card field: the shown text (1.234,00 for 1234 typed) read as cents
// (12,34), when that equals the remaining amount in its shortest form.
bool TypedAsCents(const QString& shownText, Currency remaining);
// The over-payment question of a card field, or empty when none is asked.
QString OverPaymentQuestion(Currency amount, Currency remaining, Currency due);

// The payment fields as the full-amount key and the keypad see them.
enum class TField {
    Cash,
    Debit,
    Credit,
    Cheque,
    Voucher,
    Others,
    CustomerCredit,
    DiscountValue,
    DiscountPercent,
    Instalments,
    AuthCode
};
enum class TFullKey { KeyPress, KeyDown };
// Puts the whole amount due into the field and zeroes the others, as the field's rule for that
// event says; false when the field has no such rule (nothing changed).
bool FullAmount(TPayment& p, TField field, TFullKey event);
// Whether the field's full-amount rule needs the row in edit.
bool FullAmountNeedsEdit(TField field, TFullKey event);

// The touch keypad's preset for a field (false: none) and whether it hides the banknote keys.
struct TKeypad {
    bool HasPreset = false;
    Currency Preset;
    bool NoBanknoteKeys = false;
};
TKeypad TouchKeypad(TField field, Currency remaining, Currency fieldValue);

// The form's finish ("F"): record the sale or send the cashier to the cash field.
enum class TFinish { Record, FocusCash };
TFinish FinishAction(bool returnMode, bool clubCard, bool covered, bool deferred, bool noCharge);

// ---- The sale's header ----

// A change the checkout makes to the sale's header. The cashier's columns (the customer, the
// deferred interest's mark, the CFOP) are held with the sale as the point of sale holds it: the
// recording or the next store of the header writes them, and a checkout left drops them. Totals
// are written at once by the document's write of them; figures a routine stored are only shown.
struct TSaleChange {
    using TColumns = QList<std::pair<QString, QVariant>>;
    TColumns Held;
    std::optional<SaleDocument::TTotalsWrite> Totals;
    TColumns Shown;
    // The header stored now, what is held with it.
    bool Store = false;

    TSaleChange& Stored()
    {
        Store = true;
        return *this;
    }
};
TSaleChange SaleCustomer(int customer);    // COD_CLIENTE
TSaleChange InterestCharged(bool charged); // NOTA_COBROUJUROS 'S' or 'N'
TSaleChange SaleCfop(const QString& cfop); // COD_CFOP
TSaleChange SaleTotals(const SaleDocument::TTotalsWrite& w);
TSaleChange StoredFigures(const TSaleChange::TColumns& shown);

} // namespace cadFecharVendaRules
