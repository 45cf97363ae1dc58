// The checkout's recomputation and the rules of its payment fields.

#include "pos/cadFecharVendaRules.h"

#include "core/Funcoes/FuncoesU.h"

namespace cadFecharVendaRules {

using FuncoesU::NumericChars;
using FuncoesU::OnlyDigits;
using rtl::RoundCents;

namespace {

const QString kRulesShown = QStringLiteral("###,###,##0.00");
const QString kRulesEdit = QStringLiteral("########0.00");
// One cent: Currency counts in ten-thousandths, so raw 100 is 0,01.
const Currency kRulesCent = Currency::FromRaw(100);

Currency CurrencyAbs(Currency c) { return c < Currency() ? -c : c; }

} // namespace

// Recomputes the payment from its typed amounts and returns what the balance band shows. Both
// arguments are changed. The order matters: the remainder comes first, interest is worked out on
// it, and Receber and the change follow from the raised Parcela. Parcela 100,00, discount 10,00
// and cash 120,00 give Restante zero, Receber 90,00 and change 30,00.
TBand Calcula(TPayment& p, TCalcState& s)
{
    TBand band;
    p.TrocoDinheiro = Currency();
    p.TrocoContraVale = Currency();

    const Currency r =
        p.Parcela - p.Desconto - p.ContraVale - p.Outros - p.Dinheiro - p.Banco - p.CartaoCredito - p.Cheque;
    // When the card covers the rest, CredCli is derived from the other amounts at each call, so a
    // value held there before is overwritten. Otherwise it is one more payment that lowers the
    // remainder.
    if (s.CardCoversRest) {
        p.CredCli = r;
        p.Restante = r;
    } else {
        p.Restante = r - p.CredCli;
    }
    if (p.Restante < kRulesCent) p.Restante = Currency();

    const bool interestApplies = s.DeferredInterestPercent > 0 && !s.NoInterest && s.Deferred;
    // A non-zero InterestAmount marks the interest as already added. Since Parcela keeps the
    // increase between calls, repeating this block would charge interest on interest. With 200,00
    // remaining at 5%, Parcela and Restante rise by 10,00 once and InterestAmount stays at 10,00.
    if (interestApplies && s.InterestAmount == Currency() && !s.SaleChargedInterest) {
        const Currency interest = p.Restante * Currency(s.DeferredInterestPercent) / Currency(100);
        band.InterestText = rtl::FormatCurr(kRulesShown, interest);
        p.Juros = RoundCents(interest);
        s.InterestAmount = p.Juros;
        p.Parcela += p.Juros;
        p.Restante += p.Juros;
        // Juros only carried the rounded amount; the interest now sits inside Parcela.
        p.Juros = Currency();
    } else if (!interestApplies && s.WaiterFee == Currency() && s.InterestAmount == Currency()) {
        p.Juros = Currency();
    }

    p.Receber = RoundCents(p.Parcela - p.Desconto);

    const Currency tendered = p.Dinheiro + p.ContraVale + p.Outros + p.Cheque + p.Banco + p.CartaoCredito;
    Currency paid = tendered;
    // A CredCli derived from the remainder is not money received, so it is left out of the change
    // when the card covers the rest.
    if (!s.CardCoversRest) paid += p.CredCli + s.CardChargeAmount;
    p.TrocoDinheiro = paid - p.Receber;
    if (s.ChangeAsCredit) {
        p.TrocoCredito = p.TrocoDinheiro;
        p.TrocoDinheiro = Currency();
    } else {
        p.TrocoCredito = Currency();
    }
    if (p.TrocoDinheiro < Currency()) p.TrocoDinheiro = Currency();
    // A return gives the whole value back as a credit voucher.
    if (s.ReturnMode) p.TrocoContraVale = p.Receber;

    band.TotalPago = rtl::FormatCurr(kRulesShown, s.CardCoversRest ? tendered : tendered + p.CredCli);

    // Starts from ValorConta rather than Parcela, so interest and the waiter's fee are added here
    // explicitly.
    Currency balance = s.ValorConta + s.InterestAmount + s.WaiterFee -
                       (p.Dinheiro + p.Desconto + p.ContraVale + p.Outros + p.CredCli + s.CardChargeAmount + p.Cheque +
                        p.Banco + p.CartaoCredito);
    // With nothing tendered the remainder equals Receber, and the band shows that amount.
    if (p.Receber == p.Restante) balance = p.Receber;
    // The sign is dropped; the caption and colour tell a debt from change.
    band.Balance = rtl::FormatCurr(kRulesEdit, CurrencyAbs(balance));

    if (p.Restante == Currency()) {
        band.Colour = kYellow;
        // Once the kind of change is chosen, caption and button are left unset in the returned
        // band. Until then a voucher larger than the amount due, such as 50,00 against 30,00,
        // suggests change as a voucher.
        if (!s.ChangeKindChosen) {
            if (p.Receber < p.ContraVale) {
                band.Caption = QStringLiteral("C.VALE");
                band.ButtonCaption = QStringLiteral("CLIQUE PARA O TROCO EM DINHEIRO");
            } else {
                band.Caption = QStringLiteral("TROCO");
                band.ButtonCaption = QStringLiteral("CLIQUE PARA O TROCO EM CONTRA-VALE");
            }
            band.ButtonVisible = true;
        }
    } else {
        band.Colour = kRed;
        band.Caption = QStringLiteral("DÉBITO");
        band.ButtonVisible = false;
    }
    return band;
}

// Zero stands for empty, unreadable and oversized text alike, so a caller cannot tell them apart.
// Only digits before the comma count towards the limit of seven; without a comma the whole text
// counts.
Currency GuardedAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return Currency();
    const int comma = t.indexOf(QLatin1Char(','));
    if (OnlyDigits(comma < 0 ? t : t.left(comma)).size() > 7) return Currency();
    const QString number = NumericChars(t);
    Currency value;
    if (number.isEmpty() || !rtl::TryStrToCurr(number, value)) return Currency();
    return value;
}

bool TypedAsCents(const QString& shownText, Currency remaining)
{
    const QString s = NumericChars(shownText);
    if (s.size() < 5) return false;
    // Drops the typed number's decimals and puts the comma two digits further left: "1235,00"
    // becomes "12,35", which matches a remainder of 12,35.
    const QString candidate = s.left(s.size() - 5) + QLatin1Char(',') + s.mid(s.size() - 5, 2);
    return candidate == NumericChars(rtl::CurrToStr(remaining));
}

// An empty string means there is nothing to ask. One cent over the remainder is tolerated, and so
// is an amount equal to the whole due: with 100,00 due and 40,00 remaining, 100,00 passes but
// 50,00 asks.
QString OverPaymentQuestion(Currency amount, Currency remaining, Currency due)
{
    if (!(amount > remaining + kRulesCent) || amount == due) return QString();
    if (remaining > Currency())
        return QStringLiteral("Tem certeza que valor é maior que R$") + rtl::FormatCurr(kRulesShown, remaining);
    return QStringLiteral("Tem certeza que pagou além do restante?");
}

namespace {

// One row per field and key event. Credit has two rows because its key-down also clears the
// voucher and Outros, while its key-press keeps them.
struct TFullRule {
    TField Field;
    TFullKey Event;
    bool NeedsEdit;
    bool ZeroCash, ZeroDebit, ZeroCredit, ZeroCustomerCredit, ZeroCheque, ZeroVoucher, ZeroOthers;
    int Instalments;
};

// Which fields the full-amount key zeroes from each field, and the card instalments it leaves.
const TFullRule kFullRules[] = {
    //  field                  event             edit   cash   debit  credit cust   cheque vouch  others inst
    {TField::Cash, TFullKey::KeyPress, true, false, true, true, true, true, false, false, 0},
    {TField::Debit, TFullKey::KeyPress, true, true, false, true, true, true, false, false, 0},
    {TField::Credit, TFullKey::KeyDown, true, true, true, false, true, true, true, true, 1},
    {TField::Credit, TFullKey::KeyPress, true, true, true, false, true, true, false, false, 1},
    {TField::Cheque, TFullKey::KeyDown, false, true, true, true, true, false, true, true, 0},
    {TField::Voucher, TFullKey::KeyDown, false, true, true, true, true, true, false, true, 0},
    {TField::Others, TFullKey::KeyDown, false, true, true, true, true, true, true, false, 0},
    {TField::CustomerCredit, TFullKey::KeyDown, false, true, true, true, false, true, true, true, 0},
};

// Returns null for a pair absent from the table, such as Cash with KeyDown; both callers test for
// it.
const TFullRule* FindFullRule(TField field, TFullKey event)
{
    for (const TFullRule& r : kFullRules)
        if (r.Field == field && r.Event == event) return &r;
    return nullptr;
}

} // namespace

bool FullAmountNeedsEdit(TField field, TFullKey event)
{
    const TFullRule* r = FindFullRule(field, event);
    return r && r->NeedsEdit;
}

// False means no rule exists and the payment is untouched. Otherwise the other columns are cleared
// as the rule says and the field takes the whole Receber. Restante and the change are not
// refreshed here; Calcula derives them.
bool FullAmount(TPayment& p, TField field, TFullKey event)
{
    const TFullRule* r = FindFullRule(field, event);
    if (!r) return false;
    auto set = [&](Currency& column, bool zero) {
        if (zero) column = Currency();
    };
    set(p.Dinheiro, r->ZeroCash);
    set(p.Banco, r->ZeroDebit);
    set(p.CartaoCredito, r->ZeroCredit);
    set(p.CredCli, r->ZeroCustomerCredit);
    set(p.Cheque, r->ZeroCheque);
    set(p.ContraVale, r->ZeroVoucher);
    set(p.Outros, r->ZeroOthers);
    switch (field) {
    case TField::Cash: p.Dinheiro = p.Receber; break;
    case TField::Debit: p.Banco = p.Receber; break;
    case TField::Credit: p.CartaoCredito = p.Receber; break;
    case TField::Cheque: p.Cheque = p.Receber; break;
    case TField::Voucher: p.ContraVale = p.Receber; break;
    case TField::Others: p.Outros = p.Receber; break;
    case TField::CustomerCredit: p.CredCli = p.Receber; break;
    default: break;
    }
    p.ParcelasCartao = r->Instalments;
    return true;
}

TKeypad TouchKeypad(TField field, Currency remaining, Currency fieldValue)
{
    TKeypad k;
    switch (field) {
    case TField::Cash:
    case TField::Cheque:
    case TField::Voucher:
    case TField::Others:
        k.HasPreset = true;
        // The remainder already has this field's amount taken off, so it is added back: 70,00
        // remaining with 30,00 in the field presets 100,00.
        k.Preset = remaining + fieldValue;
        break;
    case TField::Debit:
    case TField::Credit:
    case TField::DiscountValue:
        k.HasPreset = true;
        k.Preset = remaining + fieldValue;
        k.NoBanknoteKeys = true;
        break;
    case TField::AuthCode: k.NoBanknoteKeys = true; break;
    // A count of at most two digits: no preset amount and no banknotes.
    case TField::Instalments: k.NoBanknoteKeys = true; break;
    default: break;
    }
    return k;
}

TFinish FinishAction(bool returnMode, bool clubCard, bool covered, bool deferred, bool noCharge)
{
    if (returnMode) return TFinish::Record;
    // Tested before the deferred and no-charge cases, so an uncovered club-card sale goes to the
    // cash field even when either is set.
    if (clubCard && !covered) return TFinish::FocusCash;
    if (!covered) return deferred || noCharge ? TFinish::Record : TFinish::FocusCash;
    return TFinish::Record;
}

// This and the builders below each fill one part of a TSaleChange and leave the rest at its
// defaults. Customer, interest flag and CFOP go in Held as column and value pairs.
TSaleChange SaleCustomer(int customer)
{
    TSaleChange c;
    c.Held = {{QStringLiteral("COD_CLIENTE"), customer}};
    return c;
}

TSaleChange InterestCharged(bool charged)
{
    TSaleChange c;
    c.Held = {{QStringLiteral("NOTA_COBROUJUROS"), charged ? QStringLiteral("S") : QStringLiteral("N")}};
    return c;
}

TSaleChange SaleCfop(const QString& cfop)
{
    TSaleChange c;
    c.Held = {{QStringLiteral("COD_CFOP"), cfop}};
    return c;
}

TSaleChange SaleTotals(const SaleDocument::TTotalsWrite& w)
{
    TSaleChange c;
    c.Totals = w;
    return c;
}

// The columns go in Shown, not in Held as for the single-column builders above.
TSaleChange StoredFigures(const TSaleChange::TColumns& shown)
{
    TSaleChange c;
    c.Shown = shown;
    return c;
}

} // namespace cadFecharVendaRules
