/*
 * Holds the decisions behind issuing a sale's document as free functions on plain values, without
 * changing any state between calls. They cover dialog texts, the access key, line values, taxes,
 * payments and remarks. For a line, DeclaredColumns first settles quantity, gross and discount,
 * and ItemValues then prices them. Payments works on the note total that those values add up to
 * and returns it with the IPI included. An empty string or empty optional generally means that the
 * rule has nothing to state.
 */
#include "fiscal/issuing/SaleDocumentRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace issuing::sale {

using FuncoesU::OnlyDigits;
using FuncoesU::StripAccents;

namespace {

// Two decimals for money, four for quantities and ten for unit prices; the ten match the rounding
// of the unit value in ItemValues.
const QString kMoneyMask = QStringLiteral("#############0.00");
const QString kQtyMask = QStringLiteral("###############0.0000");
const QString kUnitMask = QStringLiteral("#####################0.0000000000");

// Pads to at least three digits: 7 becomes "007", while 1000 keeps its four.
QString Duplicate3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace

// The TXT records take a dot as the decimal mark, so a comma from the formatter is replaced:
// "12,50" becomes "12.50".
QString TxtNumber(const QString& mask, double value)
{
    return rtl::FormatFloat(mask, value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TxtNumber(const QString& mask, Currency value)
{
    return rtl::FormatCurr(mask, value).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Zero becomes an empty field instead of "0.00".
QString TxtMoneyOrBlank(Currency value) { return value == Currency() ? QString() : TxtNumber(kMoneyMask, value); }

// ---- Dialog --------------------------------------------------------------------------------

QString FiscalRemarkPreset(const QString& crt, const QString& obsProcon)
{
    // The Simples Nacional text is put in front only when the regime code starts with 1 and the
    // remark starts with "PROCON"; any other remark passes through unchanged.
    if (crt.startsWith(QLatin1Char('1')) && obsProcon.startsWith(QLatin1String("PROCON")))
        return kSimplesText + QStringLiteral("\r\n") + obsProcon;
    return obsProcon;
}

TCndWarning CndWarning(const QString& remark, const QString& caption, rtl::TDateTime today)
{
    TCndWarning w;
    const QString upper = remark.toUpper();
    if (!upper.contains(QLatin1String("CND"))) return w;
    const int at = upper.indexOf(QLatin1String("VALIDADE"));
    rtl::TDateTime date = 0;
    // The date starts nine characters after the keyword: eight letters and one separator, then ten
    // characters of date. In "CND VALIDADE 31/12/2030" the word is at 4 and the date at 13.
    // Without the word or a readable date no warning is raised.
    if (at < 0 || !rtl::TryStrToDate(remark.mid(at + 9, 10), date)) return w;
    w.Visible = true;
    // Counted in whole days and held at 0 once the date has passed, so an expired certificate also
    // falls in the red range of 7 days or fewer.
    w.Days = std::max(0, int(rtl::DateOf(date) - rtl::DateOf(today)));
    w.Red = w.Days <= 7;
    // The first "00" in the caption is the placeholder for the day count.
    w.Caption = FuncoesU::ReplaceFirst(caption, QStringLiteral("00"), QString::number(w.Days));
    return w;
}

// Keeps texts of up to 60 characters; longer ones become 57 characters plus three dots, again 60.
QString CutNature(const QString& text) { return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text; }

QString NatureText(const QString& cfopNature, bool estorno)
{
    // A reversal has its own fixed nature, whatever the CFOP says.
    if (estorno) return kEstornoNature.toUpper();
    return CutNature(StripAccents(cfopNature).toUpper());
}

QStringList NatureItems(const QString& situacaoDocumento, const QString& cfopNature)
{
    // A complementary document offers three fixed natures to choose from. Any other has just the
    // CFOP's nature, which keeps its accents here, unlike in NatureText.
    if (situacaoDocumento == QLatin1String("2 - COMPLEMENTAR"))
        return {QStringLiteral("COMPLEMENTO DE TRIBUTO"), QStringLiteral("COMPLEMENTO DE PREÇO"),
                QStringLiteral("COMPLEMENTO DE QUANTIDADE")};
    return {CutNature(cfopNature.toUpper())};
}

int IssueSeries(bool contingency, const QString& typed)
{
    // Contingency uses series 900 even if another was typed. Otherwise the typed number counts,
    // and blank or non-numeric text gives 1.
    if (contingency) return 900;
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Normal issue is 1; in contingency an NFC-e takes 9 and an NF-e takes 2.
int EmissionType(bool contingency, bool nfce) { return contingency ? (nfce ? 9 : 2) : 1; }

// Surrounding spaces do not count towards the minimum of 15 characters.
bool ValidJustification(const QString& text) { return text.trimmed().size() >= 15; }

// ---- Key -----------------------------------------------------------------------------------

QString KeyDigits(const QString& key)
{
    // Takes the last 44 digits, so anything in front of the key falls away. With fewer digits the
    // result is empty, and the functions below then yield 0 or an empty text.
    const QString d = OnlyDigits(key);
    return d.size() >= 44 ? d.right(44) : QString();
}

// In the 44-digit key, the state, year and month, CNPJ, model and series fill the first 25
// positions, and the document number takes the next nine.
int KeyNumber(const QString& key) { return KeyDigits(key).mid(25, 9).toInt(); }

// After the number comes one digit for the emission type, then these eight, and the check digit
// closes the key.
QString KeyNumericCode(const QString& key) { return KeyDigits(key).mid(35, 8); }

bool KeepStoredKey(const QString& storedKey, int issueNumber)
{
    // The emptiness test is needed because a missing key reads as number 0 and would otherwise
    // match an issue number of 0.
    return !KeyDigits(storedKey).isEmpty() && KeyNumber(storedKey) == issueNumber;
}

int DocumentSlot(const QString& nfEmissor, const QString& statusNota, const QString& modelo2, bool nfce)
{
    // The first slot is used when it is still blank, or when it holds a document of the same model
    // that is not issued yet. A pending "65" therefore sends a new NF-e to slot 2.
    if (nfEmissor.trimmed().isEmpty()) return 1;
    if (statusNota == QLatin1String("EMITIDA")) return 2;
    if (!nfce) return modelo2.trimmed() == QLatin1String("55") ? 1 : 2;
    return modelo2.trimmed() == QLatin1String("65") ? 1 : 2;
}

// ---- Lines ---------------------------------------------------------------------------------

TValueMode ValueMode(bool allowed, bool shift, bool ctrl, const QString& reducedRateText)
{
    if (!allowed) return TValueMode::Normal;
    // Ctrl selects the reduced mode only when a reduced rate text exists; without one it acts like
    // Shift and gives the promotional mode.
    if (ctrl && !reducedRateText.trimmed().isEmpty()) return TValueMode::Reduced;
    return shift || ctrl ? TValueMode::Promotional : TValueMode::Normal;
}

// Settles what a line declares. It starts from the stored columns, replaces them with the sale's
// figures when the company is not limited to fiscal quantities, and then lets the promotional mode
// or the fiscal stock override that.
TDeclared DeclaredColumns(const TSaleLine& l, const TCompanyStock& company, TValueMode mode, bool discountOnNote)
{
    TDeclared d{l.QtTransmitida, l.QtFiscal, l.BrutoTransmitido, l.DescTransmitido};
    if (!company.OnlyFiscal) {
        d.Qt = d.QtFiscal = l.Qtde;
        // The discount is either taken off the gross or declared beside it, not both. A gross of
        // 100 with a discount of 10 gives 90 and 0, or 100 and 10 when the note shows discounts.
        d.Bruto = l.VlBruto + l.VlIcmsSubst - (discountOnNote ? Currency() : l.Desconto);
        d.Desc = discountOnNote ? l.Desconto : Currency();
    }
    if (mode == TValueMode::Promotional) {
        d.Qt = d.QtFiscal = l.Qtde;
        // Without a promotional price this mode still declares the full quantity, at the normal
        // unit price.
        if (l.VlPromocao > Currency()) {
            d.Bruto = l.Qtde * l.VlPromocao - (discountOnNote ? Currency() : l.Desconto);
        } else {
            d.Bruto = l.Qtde * l.VlUnit - (discountOnNote ? Currency() : l.Desconto);
            d.Desc = discountOnNote ? l.Desconto : Currency();
        }
    } else if (l.QtEstoqueFiscal > Currency() && company.StockControlled && company.OnlyFiscal) {
        // Reached only with a positive fiscal stock, so at 0 the stored columns stand as they are.
        if (l.Qtde <= l.QtEstoqueFiscal) {
            d.Qt = d.QtFiscal = l.Qtde;
            d.Bruto = l.Qtde * l.VlUnit;
            if (discountOnNote) d.Desc = l.Desconto;
        } else {
            d.Qt = d.QtFiscal = l.QtEstoqueFiscal;
            d.Bruto = l.QtEstoqueFiscal * l.VlUnit;
            d.CutToStock = true;
            // The discount shrinks with the quantity. Selling 10 at 5.00 with a discount of 3.00
            // and a stock of 4 declares 4 units, a gross of 20.00 and a discount of 1.20.
            if (discountOnNote && l.Qtde != Currency())
                d.Desc = Currency(
                    rtl::RoundCents(l.QtEstoqueFiscal.ToDouble() * (l.Desconto.ToDouble() / l.Qtde.ToDouble())));
        }
    }
    return d;
}

// Prices the declared columns in one of four ways, tested in this order: promotional price,
// reduced value, surcharge (a negative discount), ordinary sale. The growth fields are what the
// line adds to the document's net and discount sums.
TItemValues ItemValues(const TSaleLine& l, const TDeclared& d, TValueMode mode, bool discountOnNote)
{
    TItemValues v;
    double qty = d.Qt.ToDouble();
    const double dt = d.Desc.ToDouble();
    if (mode == TValueMode::Promotional && l.VlPromocao > Currency()) {
        qty = l.Qtde.ToDouble();
        v.UnitValue = l.VlPromocao.ToDouble();
        v.Product = Currency(rtl::RoundCents(v.UnitValue * qty));
        v.NetGrowth = v.Product;
    } else if (mode == TValueMode::Reduced) {
        // Declares 30% of the sold value at a fixed unit price of 5 and derives the quantity from
        // it: 100.00 sold becomes 30.00, or 6 units.
        v.Product = Currency(rtl::RoundCents(l.VlVendido.ToDouble() * 0.3));
        qty = v.Product.ToDouble() / 5;
        v.UnitValue = 5;
        v.NetGrowth = v.Product;
    } else if (dt < 0) {
        // The surcharge goes into the unit price; what that adds over the sold value on more than
        // one unit is declared back as a discount.
        v.UnitValue = rtl::RoundDecimals(l.VlUnit.ToDouble() - dt, 10);
        v.Product = Currency(rtl::RoundCents(v.UnitValue * qty));
        const Currency excess = v.Product - Currency(rtl::RoundCents(l.VlUnit.ToDouble() * qty));
        // With a unit price of 10, a surcharge of 2 and 3 units, the price becomes 12 and the
        // product 36, which is 6 over the 30 sold. The new discount is 4, so the net is 32, the
        // sale plus its surcharge. For a single unit the excess equals the surcharge and the
        // discount is 0.
        const Currency newDt = excess > -d.Desc ? d.Desc + excess : Currency();
        v.NewDiscount = newDt;
        v.VDesc = TxtNumber(kUnitMask, newDt);
        v.NetGrowth = Currency(rtl::RoundCents(v.UnitValue * qty - newDt.ToDouble()));
        v.DiscountGrowth = newDt;
    } else {
        // When the note does not show discounts, the price carries them: 3 units sold for 90.00
        // are stated at 30 each. A quantity of 0 uses the list price, which avoids dividing by
        // zero.
        const double unit =
            discountOnNote || l.Qtde == Currency() ? l.VlUnit.ToDouble() : l.VlVendido.ToDouble() / l.Qtde.ToDouble();
        v.UnitValue = rtl::RoundDecimals(unit, 10);
        v.Product = Currency(rtl::RoundCents(v.UnitValue * qty));
        v.VDesc = TxtMoneyOrBlank(d.Desc);
        // The discount comes off before the substitution tax, other expenses, freight and
        // insurance are added.
        v.NetGrowth =
            Currency(rtl::RoundCents(v.UnitValue * qty - dt)) + l.VlIcmsSubst + l.VlOutrasDesp + l.VlFrete + l.VlSeguro;
        v.DiscountGrowth = d.Desc;
    }
    // Written after the branches because two of them change the quantity.
    v.QCom = TxtNumber(kQtyMask, qty);
    v.VUnCom = TxtNumber(kUnitMask, v.UnitValue);
    v.VProd = TxtNumber(kMoneyMask, v.Product);
    return v;
}

// ---- Taxes ---------------------------------------------------------------------------------

TIcmsTexts IcmsTexts(Currency product, double aliqDentro, double aliqFora, const QString& customerDoc, bool produtor,
                     const QString& rgIe, const QString& customerUF, const QString& companyUF)
{
    TIcmsTexts t;
    // Both texts stay empty for an individual who is not a producer, for a customer without a
    // state registration, and when the inside rate is 0. Otherwise a product of 200.00 to another
    // state at 12 gives "12.00" and "24.00".
    if (aliqDentro > 0 && (OnlyDigits(customerDoc).size() != 11 || produtor) && !rgIe.trimmed().isEmpty()) {
        const double rate = customerUF == companyUF ? aliqDentro : aliqFora;
        t.Rate = TxtNumber(QStringLiteral("#######0.00"), rate);
        t.Value = TxtNumber(QStringLiteral("#################0.00"), product.ToDouble() * rate / 100);
    }
    return t;
}

QString RecipientIE(const QString& tipoCliente, bool produtor, const QString& rgIe, bool nfce)
{
    if (nfce) return QString();
    // An individual has a registration to state only as a producer. For others the word ISENTO is
    // kept as text, because reducing it to digits would leave nothing.
    if (tipoCliente == QStringLiteral("FÍSICA")) return produtor ? OnlyDigits(rgIe) : QString();
    return rgIe.trimmed().toUpper() == QLatin1String("ISENTO") ? QStringLiteral("ISENTO") : OnlyDigits(rgIe);
}

std::optional<int> RecipientIndicator(const QString& customerDoc, bool produtor, const QString& ie)
{
    // Tested before the registration, so an individual who is not a producer is a non-contributor
    // even with a number on file.
    if (OnlyDigits(customerDoc).size() == 11 && !produtor) return 2;
    if (ie.trimmed().isEmpty()) return 2;
    if (!OnlyDigits(ie).isEmpty()) return 0;
    if (ie.trimmed().toUpper() == QLatin1String("ISENTO")) return 1;
    // Text with no digits that is not ISENTO gives no verdict, and the caller keeps what it has.
    return std::nullopt;
}

std::optional<TDestShare> DestinationShare(const QString& companyUF, const QString& firstCfop, int year,
                                           const TDestShareRates& rates)
{
    // Applies only to companies in MT; others get no group at all.
    if (companyUF != QLatin1String("MT")) return std::nullopt;
    TDestShare s;
    if (firstCfop.startsWith(QLatin1Char('6')) || firstCfop.startsWith(QLatin1Char('2'))) {
        s.pICMSUFDest = rates.Inside;
        s.pICMSInter = rates.Interstate;
        // The destination's part grows by 20 a year: 40 in 2016, 60 in 2017, 80 in 2018 and 100
        // from 2019. Before 2016 it stays unset.
        if (year >= 2019) s.pICMSInterPart = Currency(100);
        else if (year >= 2016) s.pICMSInterPart = Currency(40 + 20 * (year - 2016));
    } else {
        s.pICMSUFDest = 2;
        s.pICMSInterPart = Currency();
    }
    return s;
}

std::optional<TExportTax> ExportTax(const QString& cfop, bool simples)
{
    // CFOPs starting with 7 or 3 are operations abroad. The flag in the result tells whether the
    // code is a CSOSN or a CST.
    if (!cfop.startsWith(QLatin1Char('7')) && !cfop.startsWith(QLatin1Char('3'))) return std::nullopt;
    return simples ? TExportTax{true, QStringLiteral("300")} : TExportTax{false, QStringLiteral("41")};
}

bool PisCofinsMonophase(const QString& icmsCst, const QString& crtEsp)
{
    return icmsCst == QLatin1String("60") && crtEsp.startsWith(QLatin1Char('8'));
}

QString ItemCsosn(const QString& lineCst, bool simples, const QString& recipientDoc, bool produtor,
                  const QString& recipientIE)
{
    static const QStringList known = {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
    const QString c = lineCst.left(3);
    // A known CSOSN is accepted under any regime. Otherwise only Simples Nacional gets one: "060"
    // gives 500 for a buyer without a registration and 900 for one with it.
    if (known.contains(c)) return c;
    if (!simples) return QString();
    if ((OnlyDigits(recipientDoc).size() == 11 && !produtor) || recipientIE.trimmed().isEmpty())
        return QStringLiteral("500");
    return QStringLiteral("900");
}

// ---- Payments ------------------------------------------------------------------------------

namespace {

// Converting there and back yields the code in its standard form, and an unknown one counts as
// "01".
QString MeansCode(const QString& code)
{
    bool ok = false;
    const dfe::TdfeFormaPagamento f = dfe::CodeToPaymentMeans(ok, code.trimmed());
    return ok ? dfe::PaymentMeansToCode(f) : QStringLiteral("01");
}

QString BrandCode(const QString& code)
{
    bool ok = false;
    const dfe::TdfeBandeiraCartao b = dfe::CodeToCardBrand(ok, code.trimmed());
    return ok ? dfe::CardBrandToCode(b) : QStringLiteral("01");
}

// Leaves a single payment with only its means and value, so card data from the earlier list does
// not carry over.
void ReplaceBy(std::vector<TPayment>& pays, const QString& tPag, Currency value = Currency())
{
    pays.clear();
    pays.push_back(TPayment{tPag, value});
}

} // namespace

// Builds payments and duplicates from the typed forms or from the receivables, then adds the IPI,
// the billing and the special cases. The incoming total is without IPI, and the split is measured
// against that.
TPaymentResult Payments(const TPaymentInput& in)
{
    TPaymentResult r;
    Currency paid, dupTotal;
    int counter = 0;
    const Currency vNF = in.vNF;
    if (in.FormsMode) {
        for (const TPaymentForm& f : in.Forms) {
            ++counter;
            if (!in.Nfce) {
                rtl::TDateTime due = 0;
                // A due date that cannot be read becomes today.
                if (!FuncoesU::IsDateTimeText(f.Vencimento) || !rtl::TryStrToDateTime(f.Vencimento, due))
                    due = rtl::DateOf(in.Now);
                r.Duplicates.push_back({Duplicate3(counter), due, f.Valor});
                dupTotal += f.Valor;
                r.OtherIndicator = true;
            }
            TPayment p;
            p.tPag = MeansCode(f.Forma);
            // Means "90" says that there is no payment, so it cannot carry a value.
            p.vPag = p.tPag == QLatin1String("90") ? Currency() : f.Valor;
            if (p.tPag == QLatin1String("99")) p.xPag = QStringLiteral("OUTROS");
            p.CNPJ = OnlyDigits(f.CnpjCartao);
            p.tBand = BrandCode(f.Bandeira);
            p.cAut = f.Documento;
            p.Card = true;
            r.Payments.push_back(p);
        }
    } else {
        for (const TReceivable& rec : in.Receivables) {
            if (!in.Nfce) {
                ++counter;
                // A due date already past is moved to the present moment.
                r.Duplicates.push_back(
                    {Duplicate3(counter), rec.Vencimento < in.Now ? in.Now : rec.Vencimento, rec.Parcela});
                dupTotal += rec.Parcela;
            }
            // Every kind is capped at what is still open, and never below 0.
            auto add = [&](const char* tPag, Currency v, bool card, Currency less = Currency()) {
                if (v <= Currency()) return;
                // Surplus cash is not declared: 120 on a note of 100 gives 100, and 60 with 10 of
                // change gives 50. The next line holds the running sum within the note total.
                Currency pay = v > vNF ? vNF - paid : v - less;
                pay = std::max(Currency(), std::min(pay, vNF - paid));
                TPayment p{QString::fromLatin1(tPag), pay};
                if (card && !rec.Autorizacao.trimmed().isEmpty()) {
                    p.Card = true;
                    p.CNPJ = QStringLiteral("99999999999999");
                    p.tBand = QStringLiteral("99");
                    p.cAut = rec.Autorizacao;
                }
                r.Payments.push_back(p);
                paid += pay;
            };
            add("01", rec.Dinheiro, false, rec.Juros + rec.Troco);
            add("02", rec.Cheque, false);
            add("04", rec.Banco, true);
            add("03", rec.Cartao, true);
            add("05", rec.CredCli, false);
            add("16", rec.Deposito, false);
            add("15", rec.Boleto, false);
        }
        // What is still open is paid later, in the receivables ("A PRAZO" in the cash book).
        const TPayment aPrazo{QStringLiteral("99"), vNF - paid, QStringLiteral("A PRAZO")};
        // Installments above the note total, for instance with interest, cannot be billed as they
        // are. The duplicates are dropped and one payment covers the whole note.
        if (dupTotal > vNF) {
            r.Duplicates.clear();
            // Nothing paid: the value stays open ("99"); "90" would state a sale without payment.
            ReplaceBy(r.Payments, paid == Currency() ? QStringLiteral("99") : QStringLiteral("01"), vNF);
            if (paid == Currency()) r.Payments.front().xPag = aPrazo.xPag;
        } else if (paid == Currency()) {
            // No receivables at all means a sale without payment, while receivables with nothing
            // paid mean the value is still open.
            if (in.Receivables.empty()) ReplaceBy(r.Payments, QStringLiteral("90"));
            else r.Payments.push_back(aPrazo);
        } else if (paid < vNF) {
            // Paying 30 of 100 leaves a second entry of 70 for later.
            r.Payments.push_back(aPrazo);
        }
    }
    r.vNF = vNF;
    if (in.Ipi > Currency()) r.vNF += in.Ipi;
    if (!in.Nfce) {
        // Billing never exceeds the note total: duplicates of 100 on a total of 110 bill 100.
        const Currency billed = std::min(dupTotal, r.vNF);
        if (billed > Currency()) {
            r.Billing = true;
            r.nFat = in.BillingNumber;
            r.vOrig = r.vLiq = billed;
        }
    }
    // A return carries no payment, whatever was collected above. For an NFC-e the next step still
    // changes that entry.
    if (in.Return) ReplaceBy(r.Payments, QStringLiteral("90"));
    if (in.Nfce) {
        // An NFC-e has no duplicates and does not end with "90": such an entry becomes "01" with
        // the total including IPI.
        r.Duplicates.clear();
        if (!r.Payments.empty() && r.Payments.front().tPag == QLatin1String("90"))
            ReplaceBy(r.Payments, QStringLiteral("01"), r.vNF);
    }
    return r;
}

// ---- Remarks -------------------------------------------------------------------------------

QString FoldedObservation(const QString& observacao)
{
    // Each pass turns one line break into a space, so up to seven breaks are folded into the
    // single line of a TXT record.
    QString s = observacao;
    for (int i = 0; i < 7; ++i)
        s = StripAccents(FuncoesU::ReplaceFirst(s, QStringLiteral("\r\n"), QStringLiteral(" "))).trimmed();
    return s;
}

QString TxtAdditionalInfo(const QString& references, bool obsNfe, int nf, const QString& fiscalRemark,
                          const QString& observacao)
{
    // Service order references take precedence, then the order number with the observation; the
    // last form leaves the observation out.
    const QString obs = FoldedObservation(observacao);
    if (!references.isEmpty())
        return QStringLiteral("Ref OS:") + references + QLatin1Char(' ') + obs + QStringLiteral(". ") + fiscalRemark +
               QStringLiteral(". ");
    if (obsNfe)
        return obs + QStringLiteral(". (PEDIDO:") + QString::number(nf) + QLatin1Char(')') + fiscalRemark +
               QStringLiteral(". ");
    return fiscalRemark + QStringLiteral("(O.S.:") + QString::number(nf) + QLatin1Char(')');
}

QString AdditionalInfo(const TRemarkInput& in)
{
    const QString br = QStringLiteral("\r\n");
    const QString nf = QString::number(in.Nf);
    QString s;
    // Follows the same precedence as the TXT remark but keeps the observation in all three forms,
    // with its line breaks.
    if (!in.References.isEmpty())
        s = in.FiscalRemark + QStringLiteral(". ") + br + QStringLiteral("Ref OS:") + in.References + QLatin1Char(' ') +
            in.Observacao;
    else if (in.ObsNfe) s = QStringLiteral("(O.S.:") + nf + QLatin1Char(')') + in.FiscalRemark + br + in.Observacao;
    else s = QStringLiteral(" (O.S.:") + nf + QLatin1Char(')') + br + in.FiscalRemark + in.Observacao;
    // Each model has its own switch for the company's standard remark.
    if (!in.StandardRemark.isEmpty() && ((!in.Nfce && in.FixedNfe) || (in.Nfce && in.FixedNfce)))
        s += br + in.StandardRemark;
    // Fills the first "R$0,00" and the first "0%" in the remark with the credit amount and rate: a
    // note of 1000 at 1.25 yields a credit of 12.5.
    const QString credit = rtl::FormatFloat(QStringLiteral("#######0.00"), in.vNF.ToDouble() * in.CreditRate / 100);
    s = FuncoesU::ReplaceFirst(s, QStringLiteral("R$0,00"), QStringLiteral("R$") + credit);
    return FuncoesU::ReplaceFirst(s, QStringLiteral("0%"),
                                  rtl::FormatFloat(QStringLiteral("#######0.00"), in.CreditRate) + QLatin1Char('%'));
}

QString AddReference(const QString& list, const QString& reference)
{
    // Blank and already listed references are skipped. The first one added leaves a leading comma,
    // ",12A", which TrimReferences removes at the end.
    if (reference.isEmpty() || (QLatin1Char(' ') + list).contains(reference)) return list;
    return list + QLatin1Char(',') + reference;
}

QString TrimReferences(const QString& list)
{
    // Narrows the range from both ends, so a text made only of commas ends up empty.
    int a = 0, b = int(list.size());
    while (a < b && list[a] == QLatin1Char(',')) ++a;
    while (b > a && list[b - 1] == QLatin1Char(',')) --b;
    return list.mid(a, b - a);
}

} // namespace issuing::sale
