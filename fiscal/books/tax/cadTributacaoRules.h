#pragma once
// The tax classification by NCM without a form: the statements of the counters and lists, the
// CST items, the three workbook layouts, the sorting of a read workbook into the analysis lists,
// and the writes of the settings and of the analysed lines, each in one transaction.

#include "platform/win/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDatabase;

namespace cadTributacaoRules {

// " Grupo de Produtos ": "Produtos p/ Revenda" (0) or "Outros produtos" (1).
enum class TGroup { Resale = 0, Others = 1 };

// ---- Statements (every value a parameter; the fragments chosen from fixed texts) ----------

// The three counters of VerificaNCM in one row, for :pEmpresa.
QString CountersSql(TGroup group);
// The NCM list of :pEmpresa; with all the settings' columns and the CEST for the sheet.
QString NcmListSql(TGroup group, bool forSheet = false);
// The sortable columns of the product list, in grid order.
const QStringList& ProductColumns();
// The product list of :pNCM ordered by one of ProductColumns() (any other name: by the name);
// leaveOutKits as the sorted list does.
QString ProductListSql(TGroup group, const QString& sortField = QStringLiteral("NOME_PRODUTO"),
                       bool leaveOutKits = false);
// The headings of an NCM for :p6, :p5, :p4 and :p3, the widest first.
QString GroupHeadingsSql();
// Its prefixes of 6, 5, 4 and 3 characters, as the headings' statement takes them.
QVariantList GroupPrefixes(const QString& ncm);
// The memo of the headings: "-" before the first, two blanks more before each next.
QString GroupMemo(const QStringList& descriptions);

struct TCounts {
    int Invalid = 0;       // active products whose NCM is unknown (not 00000000)
    int Zeros = 0;         // resale products with 00000000
    int NotConfigured = 0; // distinct NCMs of the filter without a row of the company
};
TCounts Counts(TDatabase& db, int company, TGroup group);

// ---- CST editors --------------------------------------------------------------------------

// The combo items: the empty one, then "01" to "09", "49" and "99".
const QStringList& CstItems();
QString CstDescription(const QString& item);
// The item index of a stored CST (0, the empty item, for none or any other value).
int CstIndex(const QVariant& stored);
// What the item stores: NULL for the empty item, the code as a number otherwise.
QVariant CstValue(const QString& item);
// The profit shown for a product: 100 when the cost or the price is 0.
double ProfitPercent(double cost, double price);

// ---- Settings of the screen ---------------------------------------------------------------

struct TSettings {
    QVariant CstPis, CstCofins; // NULL or the code
    double RatePis = 0, RateCofins = 0;
};
// Writes the settings to each NCM for the company in one transaction: a row that exists keeps
// its incoming and ICMS columns and gets the two CSTs and rates; a missing one is inserted.
void SaveSettings(TDatabase& db, int company, const QStringList& ncms, const TSettings& settings);
// Deletes the company's rows of the NCMs in one transaction.
void RemoveSettings(TDatabase& db, int company, const QStringList& ncms);

// ---- Workbooks written --------------------------------------------------------------------

// The RGB of the cells to fill in (the Windows colour 10485636).
constexpr int kFillColor = 0x84FF9F;

struct TProductRow {
    int Code = 0; // COD_PRODUTO
    QString Ncm, Cest, Name;
    QString Description;  // NCM_DESCRICAO (all-products sheet)
    QStringList Headings; // GRUPONCM descriptions (all-products sheet)
};
// The product NCM sheet: A to D; with allProducts, the hidden E and the formulas of F to K.
win::TWorkbook ProductSheet(const QList<TProductRow>& rows, bool allProducts);
// "=IF(B<row>=E<row>,"<text>","")" with every double quote of the text removed.
QString DescriptionFormula(int row, const QString& text);

struct TParamRow {
    QString Ncm, Cest;
    int Substitution = 0; // NCM_SBST
    QVariant CstPis, AliqPis, CstCofins, AliqCofins;
    QVariant CstPisIn, CstCofinsIn, CstIcmsIn, CstIcmsOut;
    QVariant BaseIn, AliqIn, BaseOut, AliqOut;
    QString ProductName; // of the first active product of the NCM
};
struct TParamSheetSettings {
    int Company = 0;
    QString Crt;                          // "1..." is the simplified regime
    double TaxInside = 0, TaxOutside = 0; // ALIQ_DENTRO and ALIQ_FORA of the tax table's row
};
win::TWorkbook ParametrisationSheet(const QList<TParamRow>& rows, const TParamSheetSettings& s);

// ---- Workbooks read -----------------------------------------------------------------------

// progress gets the number of rows read or lines written so far.
using TProgress = std::function<void(int done)>;

// One list line: its values in order, shown joined by " | ".
using TLine = QStringList;
struct TAnalysis {
    QList<TLine> Unchanged; // "Não Alterados"
    QList<TLine> Invalid;   // "Inválidos"
    QList<TLine> Ready;     // "Prontos p/ Atualizar"
};
QString MemoText(const QList<TLine>& lines);

using TKnownNcm = std::function<bool(const QString& ncm)>;
// The product NCM sheet (A1 "Código"): false when the heading or the block is not that sheet's.
bool ReadProductSheet(const QList<QStringList>& rows, const TKnownNcm& known, TAnalysis& out);
// The parametrisation sheet (A1 "Empresa") for the company chosen on the screen.
bool ReadParametrisationSheet(const QList<QStringList>& rows, int company, const TKnownNcm& known, TAnalysis& out,
                              const TProgress& progress = {});
// Whether the NCM has a CAD_NCM row, asked once per code.
TKnownNcm KnownNcmOf(TDatabase& db);

// ---- Ready lines applied ------------------------------------------------------------------

// The products' NCMs (and the NCMs' CESTs) of the ready lines, in one transaction. A line whose
// product code is not a number stops it before anything is written (rtl::Exception naming it).
void ApplyProductLines(TDatabase& db, const QList<TLine>& ready, const TProgress& progress = {});
// Each ready line's settings replace the company's rows of its NCM, in one transaction; rates
// and bases rounded to four decimals, halves to even. A line whose number field is empty or no
// number stops it before anything is written.
void ApplyPisCofinsLines(TDatabase& db, const QList<TLine>& ready, const TProgress& progress = {});

} // namespace cadTributacaoRules
