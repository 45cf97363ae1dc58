#pragma once
// What the employee expenses screen ("Despesas") decides without a widget: the kinds and the
// layout of the seven value slots per kind, applying a kind and computing an entry from its
// slots, the texts the slots show, the period totals, and the save and delete of an entry with
// its payable.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

class TDatabase;

namespace cadComissoesRules {

enum class TKind {
    Adiantamentos,
    Avulsa,
    CombustivelKm,
    CombustivelLt,
    Diarias,
    Horas,
    Proventos,
    Refeicoes,
    Extracao
};

struct TKindInfo {
    TKind Kind;
    const char* Button; // the caption in the group " Tipo* "
    const char* Value;  // COMISSOES_TP_COMISSAO
};
// The nine kinds in the group's order.
const std::array<TKindInfo, 9>& Kinds();
int KindIndex(TKind kind);
QString KindValue(TKind kind);
// The kind of a stored value; AVULSA for an unknown one.
TKind KindOf(const QString& value);

// The value line, left to right.
enum TSlot { slUnit, slLitres, slKmStart, slKmEnd, slQuantity, slCost, slTotal, kSlotCount };

// The column a slot shows.
enum class TValueColumn {
    None,
    VlUnitario,
    QtdeLt,
    KmInicial,
    KmFinal,
    Qtde,
    CustoKm,
    VlTotal,
    HrInicial,
    HrFinal,
    HrTotal
};
QString ColumnName(TValueColumn c);

struct TSlotLayout {
    QString Caption; // "..." for a slot the kind does not use
    TValueColumn Column = TValueColumn::None;
    bool Typed = false; // false: locked (computed or unused)
    bool Used = false;  // false: painted in the form's colour
    QString DisplayFormat, EditFormat;
};
std::array<TSlotLayout, kSlotCount> Layout(TKind kind);
// PROVENTOS: the description line above the value line, and the events registry's "&Novo".
bool DescriptionFirst(TKind kind);

// An entry of CAD_COMISSOES as the screen edits it; empty slots are nullopt.
struct TEntry {
    int Codigo = 0; // 0: new
    QString Kind = QStringLiteral("AVULSA");
    rtl::TDateTime Emissao = 0, Comissao = 0;
    std::optional<int> Departamento;
    std::optional<rtl::Currency> Unit, Total;
    std::optional<double> Litres, Quantity, Cost;
    std::optional<int> KmStart, KmEnd;
    std::optional<rtl::TDateTime> HrStart, HrEnd, HrTotal; // times of day
    QString Description;
    std::optional<int> Os, Cliente, Frota;
    QString Tipo = QStringLiteral("PAGAR");
    QString Pago = QStringLiteral("NÃO");
};

// The text of a column as its slot shows it in that kind (display format); empty when null.
QString ColumnText(const TEntry& e, TKind kind, TValueColumn c);
// The text of a column for typing (edit format; "HH:MM" for the times).
QString ColumnEditText(const TEntry& e, TKind kind, TValueColumn c);
// Stores a typed text into the column: empty (or the time mask "  :  ") makes it null. False,
// changing nothing, when the text is not a number or time.
bool SetColumnText(TEntry& e, TValueColumn c, const QString& text);

// The entry being edited, with what the screen keeps between events.
class TEntryModel {
public:
    TEntry E;
    bool Editing = false;
    TKind LastApplied = TKind::Avulsa;
    // Set by F3: the first application of the kind then leaves every value as it is.
    bool KeepValues = false;

    // F2: a new entry on `today`.
    void New(rtl::TDateTime today);
    // F3 on a stored entry.
    void Edit(const TEntry& stored);
    // The focus enters the kind group: the unit value and quantity kept for the next kind.
    void EnterKindGroup();
    // A kind selected (by the group, by scrolling, or by F2/F3): the resets while editing.
    void ApplyKind(TKind kind);
    // The focus leaves a value slot other than the total (slot of the line, by index).
    void LeaveSlot(int slot);
    // The focus leaves the total or "OS".
    void LeaveTotal();
    // "Tipo" chosen: "DESCONTAR" makes "Pago" "NÃO" (and the screen locks it).
    void SetTipo(const QString& tipo);
    // Leaving the emission date: a changed date is copied into the commission date.
    void LeaveEmissao(rtl::TDateTime onEntering);

private:
    rtl::Currency keptUnit_;
    double keptQuantity_ = 0;
    void Compute(TKind kind);
    void Describe(TKind kind);
};

// ---- The list and the period -------------------------------------------------------------

// The period the screen opens on: the first and last day of the month of `today`.
std::pair<rtl::TDateTime, rtl::TDateTime> MonthOf(rtl::TDateTime today);

// The employee's entries with COMISSOES_DT_COMISSAO from the first day to before the day after
// the last (an entry with a time on the last day counts), by emission date.
struct TListStatement {
    QString Sql;
    QVariantList Params;
};
TListStatement ListSql(int employee, rtl::TDateTime first, rtl::TDateTime last);

struct TTotals {
    rtl::Currency Pagar, Descontar, Salario, Total, AReceber;
};
// Sums the listed entries' totals: "PAGAR" into Pagar, any other into Descontar.
struct TListRow {
    QString Tipo;
    rtl::Currency Total;
};
TTotals Totals(const QList<TListRow>& rows, rtl::Currency salary);
TTotals PeriodTotals(TDatabase& db, int employee, rtl::TDateTime first, rtl::TDateTime last, rtl::Currency salary);

// A stored entry.
std::optional<TEntry> LoadEntry(TDatabase& db, int codigo);

// ---- Save and delete ---------------------------------------------------------------------

extern const char* const kTotalMessage;      // "O valor da comissão deve ser maior do que zero!"
extern const char* const kReportOnlyMessage; // no payables for the employee
extern const char* const kPayableMessage;    // "A comissão foi lançada no contas a pagar!"
extern const char* const kPaidEditMessage;   // an edit of an entry whose payable was settled
extern const char* const kPaidDeleteMessage; // "Para excluir deve desfazer ou excluir no contas a pagar/cheque!"

struct TSaveContext {
    int Employee = 0;
    QString UserName; // DS_USUARIO_C of the payable
    int Company = 0;  // CD_EMPRESA
    // A salary settlement's entry: the console's payable pays it, so it gets none of its own.
    bool WithoutPayable = false;
};
enum class TOutcome {
    Saved,
    Warning, // the total
    Refused, // a required column, a settled payable
};
struct TSaveResult {
    TOutcome Outcome = TOutcome::Refused;
    QString Message;
    int Codigo = 0;
};
// Checks the total and the required columns, then writes the entry and, for an employee with
// CONTAS_PAGAR 'S', its payable (new) or brings the open payable up to date (edit), in one
// transaction. An edit whose payable holds a settlement is refused, changing nothing.
TSaveResult Save(TDatabase& db, const TEntry& e, const TSaveContext& c);

// True when a payable of the entry was settled (wholly or in part), or a cash, bank or cheque
// row of its settlement still stands.
bool HasSettlement(TDatabase& db, int codigo);

struct TDeleteResult {
    bool Deleted = false;
    QString Message;
};
// Excludes the entry's open payables and deletes the entry, in one transaction; refused when
// the payable holds a settlement.
TDeleteResult Delete(TDatabase& db, int codigo, int user, int authorised);

} // namespace cadComissoesRules
