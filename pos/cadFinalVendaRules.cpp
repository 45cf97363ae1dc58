/*
 * Decides from station flags, payment and clock what follows a sale, reads the totals, debts and
 * last sale behind those screens, and builds the slips line by line. The decisions take their
 * inputs as parameters; DecideAutoNfce rests on NfceDue, which asks the card rule before the shift
 * flags, and TNfceDay is the state that lasts from one sale to the next. The slip builders only
 * add lines to a receipt owned by the caller, sharing header and footer helpers. PrintVoucher
 * alone goes on to the printer, with the voucher before its counterfoil.
 */
#include "pos/cadFinalVendaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"

#include <QStringList>

#include <algorithm>

namespace cadFinalVendaRules {

using rtl::Currency;

// NfceDue compares these exact texts and treats whatever is neither "Manha" nor "Tarde" as night,
// so a spelling changed only here would move that shift to the NfceNoite flag. The bounds belong
// to the later shift: 12 is "Tarde", 18 is "Noite".
QString Shift(int hour)
{
    if (hour < 12) return QStringLiteral("Manha");
    if (hour < 18) return QStringLiteral("Tarde");
    return QStringLiteral("Noite");
}

// Either amount above zero is enough; zero and negative amounts do not count as a card payment.
bool PaidByCard(const TPayment& p) { return p.Banco > Currency() || p.CartaoCredito > Currency(); }

// An empty memo lets every administrator through, leaving the decision to NfceCartao alone. With
// the memo "$37$", the code "37 " is trimmed and found, while "3" is looked up as "$3$" and is
// not.
bool CardIssuesNfce(const TStationFlags& s, const TPayment& p, const QString& cardMemo)
{
    if (!PaidByCard(p) || !s.NfceCartao) return false;
    // The dollar signs keep administrator 37 from matching a memo of 3 and 7.
    return cardMemo.trimmed().isEmpty() ||
           cardMemo.contains(QLatin1Char('$') + p.CardAdministrator.trimmed() + QLatin1Char('$'));
}

bool NfceDue(const TStationFlags& s, const TPayment& p, const QString& cardMemo, int hour)
{
    // The card rule and NfceSempre win over the shift, so the hour matters only when both say no.
    if (CardIssuesNfce(s, p, cardMemo) || s.NfceSempre) return true;
    const QString shift = Shift(hour);
    if (shift == QLatin1String("Manha")) return s.NfceManha;
    if (shift == QLatin1String("Tarde")) return s.NfceTarde;
    return s.NfceNoite;
}

bool PrintRuleHolds(const TStationFlags& s, const TPayment& p, const QString& cardMemo, bool deferredAutoPrint)
{
    (void)cardMemo; // the print rule takes any card payment, whatever its administrator
    // ImprimeDireto holds back the automatic and the deferred printing only; a card payment with
    // ImprimeCartao prints even when that flag is on.
    return (PaidByCard(p) && s.ImprimeCartao) || ((s.Automatico || deferredAutoPrint) && !s.ImprimeDireto);
}

QString NfceJobKind(const TStationFlags& s) { return s.NfceImpManual ? QStringLiteral("Ë") : QStringLiteral("E"); }

int JobRegister(int printCashRegister, int ownRegister)
{
    // Zero or less means no separate register: (0, 4) gives 4, (2, 4) gives 2.
    return printCashRegister > 0 ? printCashRegister : ownRegister;
}

void QueueJob(TDatabase& db, int sale, const QString& kind, int cashRegister, const QString& user)
{
    // The values follow the column list, not the order of this function's parameters.
    db.ExecSQL(
        QStringLiteral("insert into cad_fila (fila_usuario,fila_notafiscal,fila_tipo,ecf_nrcaixa) values (?,?,?,?)"),
        {user, sale, kind, cashRegister});
}

void QueueCouponReprint(TDatabase& db, int sale, int cashRegister, const QString& user)
{
    // The cancellation is inserted first, so that it precedes the reprint of the same sale in the
    // queue.
    QueueJob(db, sale, QStringLiteral("C"), cashRegister, user);
    QueueJob(db, sale, QStringLiteral("R"), cashRegister, user);
}

void TNfceDay::Roll(const QDate& today)
{
    // A call on the same day must keep the reached limit and its total. Any other date clears
    // them, an earlier one too, as after a corrected clock.
    if (Day == today) return;
    Day = today;
    LimitReached = false;
    DayTotal = Currency();
}

// Each early return leaves the remaining fields at their false or zero defaults, so callers can
// read the whole result whichever branch was taken. The day state is touched only when a limit is
// set and the NFC-e is due.
TAutoNfce DecideAutoNfce(const TStationFlags& s, const TPayment& p, const QString& cardMemo, const QDateTime& now,
                         bool deferredAutoPrint, bool partialPayment, Currency limit, TNfceDay& day,
                         const std::function<Currency(const QDate&)>& dayTotal)
{
    TAutoNfce out;
    if (deferredAutoPrint || !NfceDue(s, p, cardMemo, now.time().hour())) return out;
    out.Due = true;
    // Without a limit neither the day state nor the database is consulted. This is the only branch
    // that sets MarkPrinted, and it does so for a partial payment too, although that is not
    // transmitted.
    if (limit <= Currency()) {
        out.MarkPrinted = !s.NfceImpManual;
        out.Transmit = !partialPayment;
        return out;
    }
    // Must run before LimitReached is read, or yesterday's limit would still block today's first
    // sale.
    day.Roll(now.date());
    out.ShowDayTotal = true;
    // Once reached, the limit holds for the rest of the day: the kept total is shown, nothing is
    // transmitted and the query is spared.
    if (day.LimitReached) {
        out.DayTotal = day.DayTotal;
        return out;
    }
    out.Queried = true;
    out.DayTotal = dayTotal(now.date());
    // The total must be strictly below the limit. With a limit of 1000.00, a total of 999.99 still
    // transmits, while 1000.00 stops this sale and latches the day. A partial payment is never
    // transmitted, but its total is still checked.
    if (out.DayTotal < limit) {
        out.Transmit = !partialPayment;
    } else {
        day.LimitReached = true;
        day.DayTotal = out.DayTotal;
    }
    return out;
}

Currency TransmittedTotal(TDatabase& db, const QDate& from, const QDate& to)
{
    // The upper bound is excluded, so a single day is asked for as that day and the next. The
    // conditions on v drop lines without a matching sale despite the left join.
    const QVariant v = db.QueryValue(
        QStringLiteral(
            "select sum(coalesce(vi.vendaitem_bruto_transmitido,0)-coalesce(vi.vendaitem_desc_transmitido,0)) "
            "from vendaitem vi left join venda v on v.nota_fiscal=vi.nota_fiscal "
            "where vi.vendaitem_qt_transmitida is not null and vi.qtdecancelada is null "
            "and v.status_nota='EMITIDA' and v.dt_venda>=? and v.dt_venda<?"),
        {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))});
    // A sum over no rows is null in SQL and counts as zero here.
    return v.isNull() ? Currency() : Currency(v.toDouble());
}

Currency MonthTransmittedTotal(TDatabase& db, const QDate& today)
{
    // Starting from day 1 keeps addMonths from shortening the date; any day in December gives 1
    // December up to, but excluding, 1 January.
    const QDate first(today.year(), today.month(), 1);
    return TransmittedTotal(db, first, first.addMonths(1));
}

TDebt OpenDebt(TDatabase& db, int customer, const QDate& today)
{
    // Today is a parameter, never a date written into the statement.
    const QString from = QStringLiteral(
        " from receber r left join venda v on v.nota_fiscal=r.nota_fiscal left join juros j on j.pc_mes>0 "
        "where r.cod_cliente=? and r.bo_recebida='N' and r.status is null and r.usuario_excluiu is null "
        "and (v.nota_fiscal is null or (coalesce(v.status,'')<>'DEVOLUÇÃO' and v.excluido is null))");
    TDebt d;
    const QVariant debt = db.QueryValue(QStringLiteral("select sum(r.vl_parcela)") + from, {customer});
    // Simple interest by the day on a 30-day month: 300.00 at 2 percent, 15 days overdue, gives
    // 15*300*2/30/100 = 3.00. The two dates are bound before the customer because their marks
    // stand earlier in the statement.
    const QVariant interest = db.QueryValue(
        QStringLiteral(
            "select sum(case when r.dt_vencimento<? then datediff(day from r.dt_vencimento to cast(? as date))"
            "*r.vl_parcela*coalesce(j.pc_mes,0)/30/100 else 0 end)") +
            from,
        {today, today, customer});
    d.Debt = debt.isNull() ? Currency() : Currency(debt.toDouble());
    d.Interest = interest.isNull() ? Currency() : rtl::RoundCents(Currency(interest.toDouble()));
    return d;
}

TLastSale LastSale(TDatabase& db, int station)
{
    TQuery q(&db);
    // Two sales with the same dt_venda are settled by the higher nota_fiscal.
    q.SQL.Add(QStringLiteral(
        "select first 1 v.nota_fiscal, v.nf_emissor from venda v where v.ecf_codigo=:pEcf and v.total_liquido>0 "
        "and v.bo_orcamento='N' order by v.dt_venda desc, v.nota_fiscal desc"));
    q.ParamByName(QStringLiteral("pEcf")).SetAsInteger(station);
    q.Open();
    TLastSale last;
    // A station without such a sale yields Sale 0 and an empty Issuer.
    if (q.IsEmpty()) return last;
    last.Sale = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    last.Issuer = q.FieldByName(QStringLiteral("NF_EMISSOR"))->AsString();
    return last;
}

QString SoldLinesSql(bool byStation)
{
    // Both variants give the three columns the same names, so the reader of the result need not
    // know which ran. Only the station variant replaces a null by 'NENHUMA'.
    const QString printers =
        byStation ? QStringLiteral("coalesce(i.grupo_impressora,'NENHUMA') as grupo_impressora, "
                                   "coalesce(i.grupo_impressora2,'NENHUMA') as "
                                   "grupo_impressora2, coalesce(i.grupo_impressora3,'NENHUMA') as grupo_impressora3")
                  : QStringLiteral("g.grupo_impressora, g.grupo_impressora2, g.grupo_impressora3");
    // "order by 9, 10, 11" counts columns: eight stand before the three printers, so a column
    // added ahead of them shifts the sort. The parameter pEcf exists only in the byStation text
    // and may be bound only then.
    return QStringLiteral("select vi.cod_vendaitem, vi.nota_fiscal, vi.servico, vi.qtde, v.nf, vi.vl_unit, "
                          "vi.vl_vendido, vi.cod_produto, ") +
           printers +
           QStringLiteral(" from vendaitem vi join venda v on v.nota_fiscal=vi.nota_fiscal join produtos p on "
                          "p.cod_produto=vi.cod_produto "
                          "left join grupo g on g.codigo_grupo=p.codigo_grupo ") +
           (byStation
                ? QStringLiteral("left join cad_impgrupo i on i.codigo_grupo=p.codigo_grupo and i.ecf_codigo=:pEcf ")
                : QString()) +
           QStringLiteral("where vi.nota_fiscal=:pNotafiscal and vi.qtdecancelada is null and "
                          "coalesce(p.prod_imprimeficha,'S')<>'N' "
                          "and coalesce(vi.vendaitem_imprimiu,'N')='N' order by 9, 10, 11");
}

QString Display(Currency v) { return FuncoesU::MoneyDisplay(v); }
QString Plain(Currency v) { return FuncoesU::MoneyText(v); }

namespace {

QString Head36(const QString& text) { return print::Centred(text.left(36).trimmed(), 36); }

// Bold surrounds the title alone and is off again on return, while the size passed in stays set
// until the caller changes it.
void AddSlipHeader(print::TReceipt& r, const TSlipContext& c, int size, const QString& title)
{
    r.Align = print::TAlign::Left;
    r.Bold = false;
    r.Size = size;
    r.Add(Head36(c.TradeName)).Add(Head36(c.Phone));
    r.Bold = true;
    r.Add(QStringLiteral(" ")).Add(title).Add(QStringLiteral("  "));
    r.Bold = false;
}

QString Moment(const QDateTime& when) { return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Sets its own weight and sizes, so it does not depend on what the slip's body left behind. The
// user line comes ready from the caller because the donation slip puts the amount before the
// login.
void AddSlipFooter(print::TReceipt& r, const TSlipContext& c, const QString& userLine)
{
    r.Bold = false;
    r.Size = 4;
    r.Add(QStringLiteral("-"));
    r.Size = 8;
    r.Add(QStringLiteral(" DATA: ") + Moment(c.When));
    r.Add(userLine);
    if (!c.WebAddress.isEmpty()) r.Add(c.WebAddress);
}

} // namespace

bool IsClubCard(const QString& card) { return card.length() == 22 && card.startsWith(QLatin1Char('9')); }

void AddCreditSlipLines(print::TReceipt& r, const TSlipContext& c, const QString& customer, const QString& clubCard,
                        Currency creditUsed, Currency balanceBefore)
{
    AddSlipHeader(r, c, 12, QStringLiteral("      CONSUMO DE CRÉDITO    "));
    r.Size = 10;
    r.Add(QStringLiteral("Data: ") + Moment(c.When));
    r.Add(QStringLiteral("Cliente: ") + customer);
    if (!clubCard.isEmpty()) r.Add(QStringLiteral("Carteirinha: ") + clubCard);
    r.Add(QStringLiteral("Crédito Utilizado: ") + Plain(creditUsed));
    // The balance passed in is the one before this sale: 50.00 with 12.50 used prints 37.50.
    r.Add(QStringLiteral("Saldo Disponível: ") + Plain(balanceBefore - creditUsed));
    // Any card text prints its number and the food court notice, but only a club card gets this
    // line, whose amount is a constant and not taken from the balance.
    if (IsClubCard(clubCard)) r.Add(QStringLiteral("Saldo Disp. Devolução da Carteirinha: ") + Plain(Currency(5)));
    if (!clubCard.isEmpty()) {
        r.Size = 7;
        r.Add(QStringLiteral(" "))
            .Add(QStringLiteral("O crédito deverá ser utilizado apenas na praça de alimentação!"));
    }
    AddSlipFooter(r, c, QStringLiteral(" USUARIO: ") + c.UserLogin);
}

// Line breaks in the text are kept and runs of blanks shrink to one. The width must be at least 1:
// with 0 the splitting loop would never shorten the word.
QStringList WrapWords(const QString& text, int columns)
{
    QStringList lines;
    for (const QString& paragraph : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            QString w = word;
            // A word wider than the box breaks at its edge.
            while (w.length() > columns) {
                // The pending line goes out first to keep the order. At 5 columns, "ab abcdefg"
                // gives "ab", "abcde" and "fg", and "fg" may still be joined by the next word.
                if (!line.isEmpty()) lines << line;
                lines << w.left(columns);
                w = w.mid(columns);
                line.clear();
            }
            // The extra 1 is the joining blank, so a line can fill the width exactly but not pass
            // it.
            if (line.isEmpty()) line = w;
            else if (line.length() + 1 + w.length() <= columns) line += QLatin1Char(' ') + w;
            else {
                lines << line;
                line = w;
            }
        }
        // Also runs for an empty paragraph, which is how blank lines of the message survive.
        lines << line;
    }
    return lines;
}

void AddDonationSlipLines(print::TReceipt& r, const TSlipContext& c, const QString& message, Currency donation,
                          int columns)
{
    AddSlipHeader(r, c, 14, QStringLiteral("      TROCO SOLIDÁRIO      "));
    r.Size = 16;
    // The leading blank is not part of the wrapped width, so a printed line can reach columns + 1
    // characters.
    for (const QString& line : WrapWords(message, columns)) r.Add(QLatin1Char(' ') + line);
    r.Size = 10;
    const QString two = QStringLiteral("  ");
    r.Add(two).Add(two).Add(two);
    r.Add(QStringLiteral(" Nome: ____________________________")).Add(QStringLiteral(" "));
    r.Add(two).Add(two);
    r.Add(QStringLiteral(" Telefone: ________________________")).Add(QStringLiteral(" "));
    AddSlipFooter(r, c,
                  QStringLiteral(" VLR.DOADO: ") + Display(donation) + QStringLiteral(" USUARIO: ") + c.UserLogin);
}

void AddPrizeCouponLines(print::TReceipt& r, const TSlipContext& c, const TPrizeCoupon& p)
{
    // A negative margin counts as none. Lines must go through `add` to receive it, the empty ones
    // included.
    const QString lead(std::max(0, p.Margin), QLatin1Char(' '));
    const auto add = [&](const QString& text) { r.Add(lead + text); };
    // The text is moved right by the blanks and then filled up to the width; leftJustified does
    // not cut a longer text. The clamp covers the trade name's call, which subtracts one from its
    // count.
    const auto padded = [](const QString& text, int blanks, int width) {
        return (QString(std::max(0, blanks), QLatin1Char(' ')) + text).leftJustified(width);
    };
    r.Align = print::TAlign::Left;
    r.Size = 12;
    r.Bold = true;
    add(QString(36, QLatin1Char('$')));
    add(QString(38, QLatin1Char(' ')));
    r.Size = 16;
    const QString name = p.Name.left(38).trimmed();
    add(padded(name, print::CentreBlanks(int(name.size()), 34), 34));
    r.Size = 12;
    const QString trade = FuncoesU::StripAccents(c.TradeName).left(38).trimmed();
    add(padded(trade, print::CentreBlanks(int(trade.size()), 52) - 1, 52));
    add(QString(38, QLatin1Char(' ')));
    add(QString(36, QLatin1Char('$')));
    add(QString());
    r.Size = 10;
    r.Bold = false;
    add(QStringLiteral("DATA SORTEIO: ") + p.Drawing);
    add(QStringLiteral("PRÊMIO: ") + p.Prize);
    add(QString());
    // Labels are read as Latin-1, so they must stay plain ASCII; an accented letter in UTF-8
    // source would turn into two characters.
    const auto field = [&](const char* label, int blanks) {
        add(QLatin1String(label));
        for (int i = 0; i < blanks; ++i) add(QString());
    };
    field("NOME: ", 3);
    field("TELEFONE: ", 3);
    field("ENDERECO: ", 4);
    field("CPF: ", 2);
    add(QStringLiteral("USUARIO: ") + c.UserLogin);
    if (!c.WebAddress.isEmpty()) add(c.WebAddress);
    add(QString(40, QLatin1Char('-')));
    // Zero or a negative count feeds nothing. The dot that follows makes the last line a printed
    // one, after the feed.
    for (int i = 0; i < p.FeedLines; ++i) add(QString());
    add(QStringLiteral("."));
}

namespace {

void AddVoucherHeader(print::TReceipt& r, const TVoucherData& d)
{
    r.Align = print::TAlign::Left;
    r.Bold = true;
    r.Size = 14;
    // Cut to 40 characters before the accents are stripped and the ends trimmed.
    r.Add(FuncoesU::StripAccents(d.TradeName.left(40)).trimmed());
    r.Size = 9;
    // The landline leads when there is one, otherwise the mobile, so the line starts with a number
    // whenever either is filled in.
    if (!d.Phone.trimmed().isEmpty()) r.Add(QStringLiteral("TELEFONE: ") + d.Phone + QLatin1Char(' ') + d.Mobile);
    else r.Add(QStringLiteral("TELEFONE: ") + d.Mobile + QLatin1Char(' ') + d.Phone);
    r.Add(QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(d.Cnpj));
    // A blank house number becomes "S/N", as in "Rua A,S/N,Centro".
    r.Add(d.Address + QLatin1Char(',') + (d.Number.trimmed().isEmpty() ? QStringLiteral("S/N") : d.Number) +
          QLatin1Char(',') + d.District);
    r.Add(d.City + QLatin1Char('/') + d.State);
}

void AddVoucherFooter(print::TReceipt& r, const TVoucherData& d)
{
    r.Size = 10;
    r.Add(QStringLiteral("Operador: ") + d.UserName);
    // The label is printed even when no voucher was handed in, with nothing after it.
    r.Add(QStringLiteral("Vale Utilizado: ") +
          (d.UsedVoucherNumber > 0 ? QString::number(d.UsedVoucherNumber) : QString()));
    r.Add(QStringLiteral("DATA:") + d.When.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// The size stays set on the receipt after the call, so lines added later without Sized inherit it.
void Sized(print::TReceipt& r, int size, const QString& text, int times = 1)
{
    r.Size = size;
    for (int i = 0; i < times; ++i) r.Add(text);
}

} // namespace

// AmountText is printed as it comes, behind "R$ "; formatting it is up to the caller.
void AddVoucherLines(print::TReceipt& r, const TVoucherData& d)
{
    AddVoucherHeader(r, d);
    const QString blank = QStringLiteral(" ");
    Sized(r, 30, QStringLiteral("CONTRA VALE"));
    Sized(r, 20, QStringLiteral("Nº") + d.VoucherNumber);
    Sized(r, 12, blank);
    Sized(r, 12, QString());
    Sized(r, 27, QStringLiteral("R$ ") + d.AmountText);
    Sized(r, 27, blank, 2);
    Sized(r, 14, QStringLiteral("GUARDE ESTE COMPROVANTE"));
    Sized(r, 14, QStringLiteral("ELE É SEU CRÉDITO PARA"));
    Sized(r, 14, QStringLiteral("NOVAS COMPRAS!"));
    Sized(r, 14, blank, 4);
    Sized(r, 14, QString(22, QLatin1Char('_')));
    Sized(r, 10, QStringLiteral("AUTORIZAÇÃO/CARIMBO EMPRESA"));
    Sized(r, 10, blank, 2);
    AddVoucherFooter(r, d);
}

// Sets the amount between two notices that this copy is not a voucher, and leaves out
// VoucherNumber, which only the customer's copy shows.
void AddCounterfoilLines(print::TReceipt& r, const TVoucherData& d)
{
    AddVoucherHeader(r, d);
    const QString blank = QStringLiteral(" ");
    Sized(r, 9, blank);
    Sized(r, 16, QStringLiteral("EMISSÃO DE CONTRAVALE"));
    Sized(r, 16, blank);
    Sized(r, 12, blank);
    Sized(r, 12, QStringLiteral("ISSO NÃO VALE COMO VALE"));
    Sized(r, 20, QStringLiteral("R$ ") + d.AmountText);
    Sized(r, 12, QStringLiteral("ISSO NÃO VALE COMO VALE"));
    Sized(r, 12, blank, 2);
    AddVoucherFooter(r, d);
}

QString PrintVoucher(const TVoucherData& d, const QString& printerName, TPrinter& printer)
{
    print::TReceipt voucher;
    AddVoucherLines(voucher, d);
    QString error = print::PrintReceipt(voucher, QStringLiteral("CONTRA VALE"), printerName, printer);
    // The counterfoil is printed only after the voucher was delivered. A message from the second
    // call therefore means the customer's copy is already out, and repeating the whole call prints
    // it again.
    if (!error.isEmpty()) return error;
    print::TReceipt counterfoil;
    AddCounterfoilLines(counterfoil, d);
    return print::PrintReceipt(counterfoil, QStringLiteral("CONTRA VALE"), printerName, printer);
}

} // namespace cadFinalVendaRules
