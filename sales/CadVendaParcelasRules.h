#pragma once
// The instalment plan of a document worked out on plain values: the refusals of the typed plan,
// the receivable rows of a sale (entry, split, month-by-month or plan dates, financing), the
// payable rows of a purchase, the weekend move, the credit check's messages and the balancing of
// the last row when a value is edited. The screen reads the header into these values, asks the
// weekend questions and writes the rows into its cached datasets.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace CadVendaParcelasRules {

// One calendar month after a date, the day held at the month's end (31 January -> 28/29 February).
QDate NextMonth(const QDate& d);

// The refusal of the typed figures, in the order the generation checks them; empty when they pass.
struct TPlanFigures {
    rtl::Currency Entrada;  // VL_ENTRADA
    rtl::Currency Restante; // NOTA_TOT_RESTANTE
    int NrParcelas = 0;
    bool Sale = true;      // "SAÍDA"
    bool PlanMode = false; // a payment plan drives the dates
    QDate DocDate, FirstDue;
};
QString PlanRefusal(const TPlanFigures& f);

// The minimum entry of a plan that asks one: the net amount times the percentage, to cents;
// 0 when the entry typed reaches it.
rtl::Currency MinimumEntryShortfall(rtl::Currency entrada, rtl::Currency liquido, double percent);
// "Entrada mínima de R$25,00!"
QString MinimumEntryText(rtl::Currency minimum);

struct TReceivableInput {
    rtl::Currency Restante;
    rtl::Currency Entrada;
    int NrParcelas = 0;
    QDate DocDate, FirstDue;
    bool PrimeiraAVista = false;
    // Plan mode: the days (from the document date) of the plan's items that date the rows after
    // the first, in order; the last repeats when they run out.
    bool PlanMode = false;
    std::vector<int> PlanDays;
    // Financing (VENDA_FINAN_CODIGO >= 1) at TAXA_FINAN percent per period.
    bool Financing = false;
    double TaxaFinan = 0;
};
struct TInstalment {
    int Parcela = 0;
    rtl::Currency Valor;
    QDate Due;
    bool Entry = false;
};
struct TReceivablePlan {
    std::vector<TInstalment> Rows;
    // The financing figures (valid with Financing): VENDA_JUROS_FINAN, VENDA_VALOR_FINAN,
    // VENDA_PARCELA_FINAN.
    rtl::Currency JurosFinan, ValorFinan, ParcelaFinan;
};
// The rows of a sale. With an entry row 0 is the entry and the rest splits the remainder; each
// split value is truncated to cents with the remainder on the last. A financing plan gives one
// row of the financed total (number 1), or with an entry the entry (1) and the financed total (2,
// one month later).
TReceivablePlan Receivables(const TReceivableInput& in);

// The payables of a purchase, numbers 1 to NR_PARCELAS: the entry first when there is one, one
// month between due dates; "À VISTA" dates every row on the document date.
std::vector<TInstalment> Payables(rtl::Currency restante, rtl::Currency entrada, int nrParcelas, const QDate& firstDue,
                                  const QDate& docDate, bool aVista);

// The columns of a generated row of the document's cache: the receivable of a sale, the payable
// of a purchase. Header holds the document's values the rows repeat.
struct TRowHeader {
    int NrParcelas = 0;
    bool Hidden = false;                                      // STATUS "OCULTA": the rows of an open document
    QVariant Department, Customer, Document, Number, DocDate; // Number: NF, or an entry's NF_ENTRADA
    QVariant User;                                            // a receivable's USUARIO_CODIGO
    bool Barter = false;                                      // "PERMUTA": received at once in cash
    qint64 Card = 0;                                          // the customer's card; 0 none
};
struct TRowValues {
    std::vector<std::pair<const char*, QVariant>> Columns;
    std::vector<std::pair<const char*, rtl::Currency>> Money;
};
TRowValues ReceivableRow(const TRowHeader& h, const TInstalment& row, const QDate& due);
TRowValues PayableRow(const TRowHeader& h, const TInstalment& row);

// The description of a receivable row at its post: a card row names the station ("CAIXA: 01 -
// FILIAL: "), another the first line's service; a barter is "PERMUTA"; a deposit is prefixed
// "DEPÓSITO - "; at most 150 characters.
QString ReceivableDescription(bool cardRow, double station, const QString& firstService, bool barter, bool deposit);

// A Saturday (moveSaturday) or a Sunday (moveSunday) moved to the next Monday.
QDate WeekendMoved(const QDate& d, bool moveSaturday, bool moveSunday);

// The first due date of the payment forms that make a single row at once: "RETIRADA" (a
// laundry's on the quote's validity when it has one, else today), "ÚLTIMO DIA ÚTIL" and "PERMUTA"
// (the month's last working day), "À VISTA" (the document's date) and "CHEQUE" (the typed first
// due date, never before the document's). None for another form.
std::optional<QDate> SingleRowDue(const QString& form, bool laundry, const QDate& validity, const QDate& today,
                                  const QDate& docDate, const QDate& typedFirst);

// The due dates a sale's rows are stored with. A blocked customer stops at the first row due after
// today (Blocked: the dates before it are kept). A card's rows take the latest due date of the
// card's other receivables and of the rows before them. Outside "À VISTA" a row on a Saturday or
// a Sunday moves to Monday as moveToMonday answers, asked once per day of the week when a row
// first falls on it.
struct TDueRules {
    bool Blocked = false;
    QDate Today;
    bool Card = false;
    QDate CardLatest; // invalid: no other receivable of the card
    bool AVista = false;
};
struct TDueDates {
    std::vector<QDate> Due;
    bool Blocked = false;
};
TDueDates DueDates(const std::vector<TInstalment>& rows, const TDueRules& r,
                   const std::function<bool(Qt::DayOfWeek)>& moveToMonday);

// The credit check of a sale: the customer's open receivables outside the document (and the part
// of them overdue), the monthly limit (0 = none) and this document's rows due after today.
struct TCreditFigures {
    rtl::Currency Limite, Aberto, Vencido, Futuro;
    QDate LastDue; // due date of the document's last row
    // Without a limit, the open balance is not told.
    bool OpenBalanceUntold = false;
};
struct TCreditOutcome {
    bool Refused = false;
    QString Message; // empty: nothing to say
};
TCreditOutcome CreditCheck(const TCreditFigures& c);

// The value the last row takes so that the rows add up to the remaining amount, or the row's own
// value when they already do (compared as the displayed texts).
rtl::Currency BalancedLastValue(const std::vector<rtl::Currency>& values, rtl::Currency liquido);

// The grid colour of a receivable or payable row (BGR): received light blue, due today or earlier
// red, later the grid's plain colour.
int RowColour(bool received, const QDate& due, const QDate& today, int plain = 0);

} // namespace CadVendaParcelasRules
