#pragma once
// The cheque console without its widgets: the filters and the list statement they give (every
// typed value a parameter), the totals over the listed rows, the row colours, the sort columns
// and which entries of the list's menu are enabled.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class TDatabase;
class TQuery;

namespace cadChequesRules {

inline const QString kTodos = QStringLiteral("TODOS");

// "Tipo de Movimentação", in the list's order.
const QStringList& MovementTypes();

struct TFilters {
    bool Repassado = false;
    bool Empresa = true;   // "Cheques da Empresa   "
    bool Terceiros = true; // "Cheques de Terceiros"
    QString NrCheque;
    QString Banco = kTodos;
    QString Emitente = kTodos;
    int ChosenCustomerCode = -1;
    QString Funcionario = kTodos;
    QString Tipo = kTodos;
    rtl::TDateTime PredatadoDe = 0, PredatadoAte = 0; // 0: empty
    rtl::TDateTime EmissaoDe = 0, EmissaoAte = 0;
    bool Vencidos = true, Compensados = false, AVencer = true, ACompensar = true;
    bool SemMarcacao = true;
    bool Marcacao[3] = {true, true, true};
    // Act once, on the next statement, and are reset by it.
    int ReceiptCodeFilter = 0;
    int PaymentCodeFilter = 0;
    QString SortColumn = QStringLiteral("DT_PREDATADO"); // a list field name
};
// Starts of "Filtrar Cheques": ticked, unticked, ticked, ticked.
void ResetClearingBoxes(TFilters& f);
// The last date of a period from its first: one month later, less one day.
rtl::TDateTime PeriodEnd(rtl::TDateTime first);

struct TStatement {
    QString From;              // FROM, joins and WHERE
    QString Order;             // ORDER BY, or empty
    QVariantList Params;       // :p1, :p2, ... in order
    QString ListSql() const;   // the list's select
    QString TotalsSql() const; // the sums over exactly the same rows
};
// Builds the statement; applies to `f` what the building changes (the boxes a cheque number or a
// "Tipo de Movimentação" ticks, the cleared period, the one-shot code filters reset).
// `consumidor`: EMPRESA.EMPRESA_COD_CONSUMIDOR; `today`: the current date.
TStatement Build(TFilters& f, int consumidor, rtl::TDateTime today);
// Gives the query the statement's list text and parameters.
void Prepare(TQuery& q, const TStatement& s, bool totals = false);
// The statement text (without values) into c:\rivurudi\busca.txt, replaced each time.
void WriteStatementFile(const TStatement& s);

struct TTotals {
    int Qtde = 0;
    rtl::Currency Bruto, Descontado, Liquido, Comissao;
};
TTotals Totals(TDatabase& db, const TStatement& s);
QString QtdeText(int n); // at least two digits

// The sort expression of a list field; the fields outside the list fall back to DT_PREDATADO.
QString SortExpression(const QString& field);

// ---- One listed cheque ---------------------------------------------------------------------
struct TRow {
    QString Status;
    bool Compensado = false; // SN_COMPENSADO 'S'
    bool Empresa = false;    // SN_EMPRESA 'S'
    int Voltou = 0;
    std::optional<int> CodClienteRepassado;
    QString DsRepassado;
    rtl::TDateTime Predatado = 0;
    int Marcacao = 0; // 0: none
};

inline const QColor kTitleSorted(35, 83, 135);
inline const QColor kTitleOther(81, 142, 210);
inline const QColor kTextCleared(0, 128, 255);
inline const QColor kOwnBackground(202, 235, 255);
inline const QColor kPassedOnBackground(206, 255, 157);
// The colours a mark can take, by the name they are stored by ("clYellow", ...).
struct TNamedColor {
    const char* Name;
    const char* Caption;
    QColor Color;
};
const QList<TNamedColor>& MarkColors();
// The three mark colours at start: yellow, lime and fuchsia.
const QList<QColor>& DefaultMarkColors();
// The stored name of a colour of the list (its "#rrggbb" form otherwise), and back; an unknown
// or empty name gives the fallback.
QString ColorName(const QColor& c);
QColor ColorFromName(const QString& name, const QColor& fallback);

// The marks' captions and colours in CONFIGURACOES (its first row).
struct TMarks {
    QString Captions[3];
    QList<QColor> Colors = DefaultMarkColors();
};
TMarks LoadMarks(TDatabase& db);
void StoreMarks(TDatabase& db, const TMarks& m);

struct TColours {
    std::optional<QColor> Text; // nullopt: the normal window text
    QColor Background;
};
TColours RowColours(const TRow& r, int consumidor, rtl::TDateTime today, const QList<QColor>& marks);

// ---- Menu ----------------------------------------------------------------------------------
enum TEntry {
    eAlterar,
    eSacar,
    eCompensarSemMov,
    eVoltou1,
    eVoltou2,
    eEmDinheiro,
    eDepositado,
    eRepassado,
    eRetornou,
    eMarcacao1,
    eMarcacao2,
    eMarcacao3,
    eLimparMarcacao,
    eExcluir,
    eEntryCount
};
// Captions in the menu's order; two depend on whether the cheque is an own one.
QString EntryCaption(TEntry e, bool empresa);
struct TMenu {
    bool Enabled[eEntryCount] = {};
};
// `row` is the current cheque, nullopt when the list is closed or empty.
TMenu Menu(const std::optional<TRow>& row, bool listOpen, int listed, int consumidor);

} // namespace cadChequesRules
