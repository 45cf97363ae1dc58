#pragma once
// The payables console's grid without its widgets: the designed columns, the colours of a row,
// the last-instalment icon, the selection sum, the report preview's orderings, the column layout
// file, the zoom steps and the exported sheet.

#include "finance/payables/cadConsultaPagarRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Workbook.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace rtl {
class TIniFile;
}

namespace ConsultaPagarGridRules {

// ---- Columns -----------------------------------------------------------------------------------
struct TColuna {
    QString Campo, Titulo;
    int Largura = 80;
    bool Visivel = true;
    bool operator==(const TColuna& o) const = default;
};
// The 33 columns in their designed order.
const QList<TColuna>& DesignedColumns();
// The display format of a field of the listing; empty: as it comes.
QString DisplayFormat(const QString& field);
QColor TitleColour();       // RGB(81,142,210)
QColor SortedTitleColour(); // RGB(35,83,135)
// The currency columns, hidden when the register holds one currency or none.
bool IsCurrencyColumn(const QString& field);

// ---- Colours -----------------------------------------------------------------------------------
struct TLinhaCor {
    rtl::TDateTime DtVencimento = 0; // 0: empty
    bool Paga = false;               // BO_RECEBIDA 'S'
    bool Orcamento = false;          // BO_ORCAMENTO 'S'
    bool Excluida = false;           // USUARIO_EXCLUIU set, else the purchase's EXCLUIDO 'S'
    bool Reparcelada = false;        // REPARCELAMENTO set
};
struct TCor {
    QColor Texto, Fundo; // invalid: the grid's own
    bool Riscado = false;
    bool operator==(const TCor& o) const = default;
};
// The rules applied in order, a later one over an earlier one.
TCor CellColour(const TLinhaCor& r, bool selecionada, rtl::TDateTime hoje);
// The icon of "Tot.Parc.": the last instalment of an account split in two or more.
bool LastInstalmentIcon(int parcela, int totalParcelas);

// ---- Selection sum -----------------------------------------------------------------------------
struct TValorLinha {
    std::optional<double> MoedaValor; // "Valor R$"; empty without a currency
    double VlrParcela = 0;
};
// A row without a currency counts at its own value (rate 1).
rtl::Currency RowValue(const TValorLinha& v);
rtl::Currency SelectionSum(const QList<TValorLinha>& rows);
QString Money(rtl::Currency c); // "###,###,##0.00"

// ---- Report preview ----------------------------------------------------------------------------
struct TPreview {
    bool AgruparFornecedor = false, ImprimirGrupo = false, OrdenarPorValor = false;
    ConsultaPagarRules::TTipoData TipoData = ConsultaPagarRules::TTipoData::Vencimento;
};
// Step 1: the ordering before the first search, or none when it keeps the sort column.
std::optional<QString> PreviewFirstSort(const TPreview& p, const QString& sortColumn);
// Step 2: the date ordering of a list without groups, or none.
std::optional<QString> PreviewSecondSort(const TPreview& p, const QString& savedSortColumn);

// ---- Column layout file ------------------------------------------------------------------------
inline constexpr const char* kLayoutFile = "colunaspagar.ini";
inline constexpr const char* kLayoutSection = "ContasPagar";
inline constexpr const char* kFontSection = "ContasPagar-fonte";
inline constexpr int kMinFont = 10;
inline constexpr int kMaxFont = 18;
// The columns as the file has them: its columns in its order (unknown and repeated fields left
// out, a missing title or width as designed), then the designed columns it does not name. The
// currency columns are hidden with one currency or none.
QList<TColuna> ReadLayout(const rtl::TIniFile& ini, const QList<TColuna>& designed, int currencyCount);
// The font size stored, or none.
std::optional<int> ReadFontSize(const rtl::TIniFile& ini);
// The three keys of every column, or none of them after "Reordenar Colunas"; the size always.
void WriteLayout(rtl::TIniFile& ini, const QList<TColuna>& columns, int fontSize, bool reset);
// One wheel step away from the user (delta > 0) grows the font, towards the user shrinks it.
int ZoomStep(int size, int delta);

// ---- Period ------------------------------------------------------------------------------------
// The second date from the first: one month later less one day.
rtl::TDateTime PeriodEnd(rtl::TDateTime start);

// ---- Export ------------------------------------------------------------------------------------
// Row 1 the labels, one row per listed instalment from row 2, columns fitted.
win::TWorkbook Export(const QStringList& labels, const QList<QStringList>& rows);

} // namespace ConsultaPagarGridRules
