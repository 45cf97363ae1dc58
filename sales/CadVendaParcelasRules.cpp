/*
 * Turns a document's payment figures into instalment rows, due dates and database columns, working
 * only on the values passed in and keeping no state between calls. Receivables and Payables split
 * the amount into numbered rows with raw dates. DueDates then applies the blocked customer's stop,
 * the card date and the weekend answers, and its dates go to ReceivableRow beside the instalment,
 * while PayableRow takes the date from the instalment itself. The remaining functions produce
 * refusal texts, the credit outcome, descriptions and the balancing of edited rows. Refusals come
 * back as text or flags for the caller to act on.
 */
#include "sales/CadVendaParcelasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleLines.h"

#include <QDateTime>

#include <algorithm>

namespace CadVendaParcelasRules {

namespace {


// BalancedLastValue compares amounts through this text too, so changing the number of decimals
// would also change which sums count as equal.
QString ParMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

} // namespace

// An invalid date passes through unchanged. Applied repeatedly, a month end drifts: 31 January
// gives 28 February in a common year, and the next step gives 28 March, not 31.
QDate NextMonth(const QDate& d) { return d.isValid() ? d.addMonths(1) : d; }

// The first failing rule wins, so only one message is returned; an empty string means the figures
// pass.
QString PlanRefusal(const TPlanFigures& f)
{
    if (f.Entrada > 0 && f.Entrada >= f.Restante)
        return f.Sale ? QStringLiteral("O valor da entrada deve ser menor que o valor da venda!")
                      : QStringLiteral("O valor da entrada deve ser menor que o valor da compra!");
    if (f.NrParcelas <= 0) return QStringLiteral("Mínimo 1(uma) parcela!");
    if (f.NrParcelas == 1 && f.Entrada > 0) return QStringLiteral("Mínimo 2(duas) parcelas para ter entrada!");
    // In plan mode the first due date is not checked. Otherwise a date equal to the document date
    // passes, and only an earlier or missing one is refused.
    if (!f.PlanMode && (!f.FirstDue.isValid() || f.FirstDue < f.DocDate))
        return f.Sale ? QStringLiteral("Favor informar a data do 1º Vencimento (obs:Maior que a data da venda)")
                      : QStringLiteral("Favor informar a data do 1º Vencimento (obs:Maior que a data da compra)");
    return QString();
}

// Returns the required minimum itself, not the missing difference, and zero when the entry is
// enough. With a net amount of 100.00 and 20 percent, an entry of 15.00 returns 20.00 and an entry
// of 20.00 returns zero.
rtl::Currency MinimumEntryShortfall(rtl::Currency entrada, rtl::Currency liquido, double percent)
{
    const double minimum = liquido.ToDouble() * percent / 100.0;
    return entrada < rtl::Currency(minimum) ? rtl::Currency(rtl::RoundCents(minimum)) : rtl::Currency();
}

QString MinimumEntryText(rtl::Currency minimum)
{
    return QStringLiteral("Entrada mínima de R$") + rtl::FormatCurr(QStringLiteral("0.00"), minimum) + QLatin1Char('!');
}

TReceivablePlan Receivables(const TReceivableInput& in)
{
    TReceivablePlan plan;
    const bool entry = in.Entrada > 0;
    // The entry counts as one of the NrParcelas, so the rest is spread over one instalment fewer:
    // 1000.00 with an entry of 200.00 in 3 leaves 800.00 over 2.
    const rtl::Currency amount = rtl::RoundCents(entry ? in.Restante - in.Entrada : in.Restante);
    const int count = entry ? in.NrParcelas - 1 : in.NrParcelas;
    // Also covers an entry with a single instalment, which leaves nothing to split. Past this
    // point count is at least 1, which the division and the split indexes rely on.
    if (count < 1) return plan;
    // A financed sale yields one row for the whole financed total, whatever the number of
    // instalments; count only feeds the interest calculation. Three instalments of 110.00 become a
    // single row of 330.00, preceded by the entry when there is one.
    if (in.Financing) {
        const rtl::Currency each = FuncoesU::PriceTableInstalment(count, amount, rtl::Currency(in.TaxaFinan));
        const rtl::Currency financed = rtl::RoundCents(rtl::Currency::FromRaw(each.Raw() * count));
        plan.JurosFinan = in.Entrada + financed - amount;
        plan.ValorFinan = in.Entrada + financed;
        plan.ParcelaFinan = rtl::RoundCents(financed.ToDouble() / count);
        if (entry) {
            plan.Rows.push_back({1, in.Entrada, in.FirstDue, true});
            plan.Rows.push_back({2, financed, NextMonth(in.FirstDue), false});
        } else {
            plan.Rows.push_back({1, financed, in.FirstDue, false});
        }
        return plan;
    }
    const std::vector<rtl::Currency> split = FuncoesU::SplitInstalments(count, amount);
    QDate previous = in.FirstDue;
    // With an entry the rows run from 0 to NrParcelas - 1, otherwise from 1 to NrParcelas, so both
    // cases give NrParcelas rows and number - 1 always indexes the split.
    for (int number = entry ? 0 : 1; in.NrParcelas >= number + (entry ? 1 : 0); ++number) {
        TInstalment row;
        row.Parcela = number;
        if (number == 0) {
            row.Entry = true;
            row.Valor = in.Entrada;
            row.Due = previous;
        } else {
            row.Valor = split[size_t(number - 1)];
            // When the first payment falls on the document date, the next row takes FirstDue: that
            // is row 1 after an entry, row 2 without one.
            if ((number == 1 && in.PrimeiraAVista) || (number == 2 && in.PrimeiraAVista && !entry))
                row.Due = in.FirstDue;
            else if (number == 1) row.Due = previous;
            else if (in.PlanMode && !in.PlanDays.empty())
                row.Due = in.DocDate.addDays(in.PlanDays[std::min(size_t(number - 1), in.PlanDays.size() - 1)]);
            else row.Due = NextMonth(previous);
        }
        // Saved before the document date replaces the row's date, so later months count from
        // FirstDue. Without an entry, a document of 10 January with FirstDue 10 February gives 10
        // January, 10 February and 10 March.
        previous = row.Due;
        if (in.PrimeiraAVista && (number == 0 || (number == 1 && !entry))) row.Due = in.DocDate;
        plan.Rows.push_back(row);
    }
    return plan;
}

// Numbering starts at 1 even with an entry, unlike the unfinanced receivables. An aVista purchase
// puts every row on the document date; otherwise each row falls a month after the one before.
std::vector<TInstalment> Payables(rtl::Currency restante, rtl::Currency entrada, int nrParcelas, const QDate& firstDue,
                                  const QDate& docDate, bool aVista)
{
    std::vector<TInstalment> rows;
    const bool entry = entrada > 0;
    const int count = entry ? nrParcelas - 1 : nrParcelas;
    if (count < 1) return rows;
    const std::vector<rtl::Currency> split =
        FuncoesU::SplitInstalments(count, rtl::RoundCents(restante - (entry ? entrada : rtl::Currency())));
    QDate due = aVista ? docDate : firstDue;
    for (int number = 1; number <= nrParcelas; ++number) {
        if (number > 1) due = aVista ? docDate : NextMonth(due);
        TInstalment row;
        row.Parcela = number;
        row.Due = due;
        row.Entry = entry && number == 1;
        // The entry takes row 1 without using a share of the split, so row 2 must read index 0;
        // without an entry row 1 does.
        row.Valor = row.Entry ? entrada : split[size_t(number - (entry ? 2 : 1))];
        rows.push_back(row);
    }
    return rows;
}

// Both days land on the following Monday, each only if its own flag is set.
QDate WeekendMoved(const QDate& d, bool moveSaturday, bool moveSunday)
{
    if (!d.isValid()) return d;
    if (d.dayOfWeek() == Qt::Saturday && moveSaturday) return d.addDays(2);
    if (d.dayOfWeek() == Qt::Sunday && moveSunday) return d.addDays(1);
    return d;
}

// Only going over a positive limit refuses; the other messages merely inform. Without a limit the
// open balance is reported with its overdue part, unless OpenBalanceUntold silences it.
TCreditOutcome CreditCheck(const TCreditFigures& c)
{
    TCreditOutcome out;
    if (c.Limite > 0) {
        if (SaleLines::OverCreditLimit(c.Limite, c.Aberto, c.Futuro)) {
            out.Refused = true;
            out.Message = QStringLiteral("SALDO INDISPONÍVEL!       Em ") + c.LastDue.toString(QStringLiteral("MM")) +
                          QLatin1Char('/') + c.LastDue.toString(QStringLiteral("yyyy")) + QStringLiteral(".\n") +
                          QStringLiteral("Disponível R$") + ParMoney(rtl::RoundCents(c.Limite - c.Aberto)) +
                          QStringLiteral(".\n") + QStringLiteral("Limite de  R$") + ParMoney(c.Limite) +
                          QLatin1Char('.');
        } else if (c.Aberto > 0) {
            out.Message = QStringLiteral("SALDO EM ABERTO.        \n") + ParMoney(c.Aberto);
        }
    } else if (c.Aberto > 0 && !c.OpenBalanceUntold) {
        out.Message = QStringLiteral("SALDO EM ABERTO:        \n") + ParMoney(c.Aberto) +
                      QStringLiteral("\nTOTAL VENCIDO:        \n") + ParMoney(c.Vencido);
    }
    return out;
}

// Only the last row absorbs a change. Sums that read the same to the cent leave it untouched, and
// an empty list gives zero.
rtl::Currency BalancedLastValue(const std::vector<rtl::Currency>& values, rtl::Currency liquido)
{
    if (values.empty()) return rtl::Currency();
    rtl::Currency sum;
    for (rtl::Currency v : values) sum += v;
    const QString sumText = FuncoesU::NumericChars(ParMoney(sum));
    const QString netText = FuncoesU::NumericChars(ParMoney(liquido));
    if (sumText == netText) return values.back();
    const rtl::Currency difference = rtl::StrToCurr(netText) - rtl::StrToCurr(sumText);
    return rtl::RoundCents(values.back() + difference);
}

// Received wins over overdue, and a row due today already counts as due. A missing date keeps the
// plain colour.
int RowColour(bool received, const QDate& due, const QDate& today, int plain)
{
    if (received) return 0xFF8000;
    if (due.isValid() && due <= today) return 0x0000FF;
    return plain;
}

// The due date is a separate argument because DueDates may have moved it away from row.Due. An
// invalid date is written as null.
TRowValues ReceivableRow(const TRowHeader& h, const TInstalment& row, const QDate& due)
{
    TRowValues v;
    v.Columns = {{"RECEBER_NRPARCELAS", h.NrParcelas},
                 {"USUARIO_CODIGO", h.User},
                 {"STATUS", h.Hidden ? QStringLiteral("OCULTA") : QString()},
                 {"PARCELA", row.Parcela},
                 {"COD_DEPARTAMENTO", h.Department},
                 {"COD_CLIENTE", h.Customer},
                 {"NOTA_FISCAL", h.Document},
                 {"NF", h.Number},
                 {"DT_VENDA", h.DocDate},
                 {"COD_SETOR", -1},
                 {"DT_VENCIMENTO", due.isValid() ? QVariant(QDateTime(due, QTime(0, 0))) : QVariant()}};
    // Needs number 0, so the entry of a financed sale, numbered 1, gets no description here.
    if (row.Entry && row.Parcela == 0) v.Columns.emplace_back("DESCRICAO", QStringLiteral("ENTRADA"));
    // A barter is born settled: it is marked received and its full value goes to VL_REC_DINHEIRO,
    // with the other receipt columns at zero.
    v.Columns.emplace_back("BO_RECEBIDA", h.Barter ? QStringLiteral("S") : QStringLiteral("N"));
    if (h.Card > 0) v.Columns.emplace_back("NR_CARTAO", h.Card);
    v.Money = {{"VL_PARCELA", row.Valor}, {"VL_REC_DINHEIRO", h.Barter ? row.Valor : rtl::Currency()}};
    for (const char* c : {"VL_REC_CHEQUE", "VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_REC_BOLETO", "VL_REC_DEPOSITO"})
        v.Money.emplace_back(c, rtl::Currency());
    return v;
}

// Uses row.Due directly, so a date moved for a weekend must already be in the row.
TRowValues PayableRow(const TRowHeader& h, const TInstalment& row)
{
    TRowValues v;
    v.Columns = {{"TOT_PARCELAS", std::max(h.NrParcelas, 1)},
                 {"STATUS", h.Hidden ? QStringLiteral("OCULTA") : QString()},
                 {"COD_DEPARTAMENTO", h.Department},
                 {"COD_CLIENTE", h.Customer},
                 {"NOTA_FISCAL", h.Document},
                 {"NOTAFISCAL", h.Document},
                 {"NF", h.Number},
                 {"DT_CONTAPAGAR", h.DocDate},
                 {"NR_PARCELA", row.Parcela},
                 {"COD_SETOR", -2},
                 {"DT_VENCIMENTO", row.Due.isValid() ? QVariant(QDateTime(row.Due, QTime(0, 0))) : QVariant()},
                 {"BO_RECEBIDA", QStringLiteral("N")}};
    v.Money = {{"VLR_PARCELA", row.Valor}};
    for (const char* c : {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO"}) v.Money.emplace_back(c, rtl::Currency());
    return v;
}

// Barter replaces the text before the deposit prefix is added, so both together give "DEPÓSITO -
// PERMUTA". Cutting to 150 characters comes last, so the prefix survives and the tail is lost.
QString ReceivableDescription(bool cardRow, double station, const QString& firstService, bool barter, bool deposit)
{
    QString description = cardRow ? QStringLiteral("CAIXA: ") + rtl::FormatFloat(QStringLiteral("00"), station) +
                                        QStringLiteral(" - FILIAL: ") // no branch name is kept anywhere
                                  : firstService;
    if (barter) description = QStringLiteral("PERMUTA");
    if (deposit) description = QStringLiteral("DEPÓSITO - ") + description;
    return description.left(150);
}

TDueDates DueDates(const std::vector<TInstalment>& rows, const TDueRules& r,
                   const std::function<bool(Qt::DayOfWeek)>& moveToMonday)
{
    TDueDates out;
    QDate cardLatest = r.CardLatest;
    int saturday = -1, sunday = -1; // unasked, no, yes
    for (const TInstalment& row : rows) {
        QDate due = row.Due;
        // Tests the row's own date, before any card or weekend change. The first row after today
        // ends the loop, so Due can be shorter than rows and matches them by index only up to its
        // own size.
        if (r.Blocked && due > r.Today) {
            out.Blocked = true;
            break;
        }
        if (r.Card) {
            // Once a valid date is known every card row shares it: CardLatest if given, otherwise
            // the first row's date.
            if (cardLatest.isValid()) due = cardLatest;
            cardLatest = std::max(cardLatest, due);
        }
        if (!r.AVista) {
            // Each question is asked at most once, and only when a row lands on that day; its
            // answer then serves all later rows. The callback must be set unless AVista holds.
            if (due.dayOfWeek() == Qt::Saturday && saturday < 0) saturday = moveToMonday(Qt::Saturday);
            if (due.dayOfWeek() == Qt::Sunday && sunday < 0) sunday = moveToMonday(Qt::Sunday);
            due = WeekendMoved(due, saturday == 1, sunday == 1);
        }
        out.Due.push_back(due);
    }
    return out;
}

// No value means the form is not one of these single-row forms. A cheque keeps the typed date
// unless it is missing or before the document date, which then replaces it.
std::optional<QDate> SingleRowDue(const QString& form, bool laundry, const QDate& validity, const QDate& today,
                                  const QDate& docDate, const QDate& typedFirst)
{
    if (form == QLatin1String("RETIRADA")) return laundry && validity.isValid() ? validity : today;
    if (form == QStringLiteral("ÚLTIMO DIA ÚTIL") || form == QLatin1String("PERMUTA"))
        return rtl::DateTimeToQDate(FuncoesU::LastWorkingDayOfMonth(true, rtl::QDateToDateTime(today)));
    if (form == QStringLiteral("À VISTA")) return docDate;
    if (form == QLatin1String("CHEQUE")) return !typedFirst.isValid() || typedFirst < docDate ? docDate : typedFirst;
    return std::nullopt;
}

} // namespace CadVendaParcelasRules
