#pragma once
// The product search console and its multiple change without their forms: the grid's columns
// (the only columns a search may sort by), the search and totals statements with every typed
// text as a parameter, the price shown by cost band, the general stock adjustment, the NCM check
// and the multiple change of many products in one transaction.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class TDatabase;
class TQuery;

namespace pesqProdutosRules {

// A grid column: its field, title and the qualified column a title click sorts and searches by.
struct TGridColumn {
    const char* Field;
    const char* Title;
    const char* SortColumn;
    int Width;
};
// The 24 columns in the grid's order.
const QList<TGridColumn>& GridColumns();
// The qualified sort column of a grid field; empty for a field outside the grid.
QString SortColumnOf(const QString& field);

inline const char* const kDefaultSort = "PRODUTOS.NOME_PRODUTO";

enum class TLegend { All, Wholesale, Fiscal, Retail };

struct TProductSearch {
    QString SortColumn = QLatin1String(kDefaultSort); // one of GridColumns()' sort columns
    QString Text;                                     // already reduced by SearchText
    bool WithoutNcm = false;                          // "Apenas sem NCM"
    TLegend Legend = TLegend::All;                    // " Legenda "
    bool Inactive = false;                            // " Produtos Inativos"
};

// What is searched for: digits 2 to 7 of a 13-digit text beginning with "2" in a "MERCADO" (the
// product code inside a weighed-item label), the typed text otherwise.
QString SearchText(const QString& typed, const QString& lineOfBusiness);

struct TStatement {
    QStringList SQL;
    QList<QPair<QString, QVariant>> Params;
};
void ApplyStatement(const TStatement& statement, TQuery& query);

// The result rows; a sort column outside the grid's list sorts by name.
TStatement SearchStatement(const TProductSearch& search);
// "qtde" and "custo" of the same products with positive stock, at their stored stock.
TStatement TotalsStatement(const TProductSearch& search);

// Cost bands of GRUPOCUSTO: ceiling and margin, by ascending ceiling.
using TCostBands = QList<QPair<double, double>>;
TCostBands LoadCostBands(TDatabase& db);
// The price the footer shows: by band (0 % above every band) or by the product's own margin for
// a price that is not fixed, the stored price otherwise.
double ShownPrice(const QString& fixedPrice, double cost, double margin, double storedPrice, const TCostBands& bands);

// "+1 Estoque" / "-1 Estoque": every product, in one statement, logged as the user's.
void AdjustAllStock(TDatabase& db, int userCode, int delta);

// True when the code is in CAD_NCM.
bool NcmExists(TDatabase& db, const QString& digits);

// ---- Multiple change ---------------------------------------------------------------------------
struct TBulkChange {
    bool Ncm = false;
    QString NcmDigits;
    bool Ficha = false;
    bool FichaYes = false;
    bool Stock = false;
    double StockValue = 0;
    bool FiscalStock = false;
    double FiscalStockValue = 0;
    bool Price = false;
    double PriceValue = 0;
    bool Group = false;
    QVariant GroupValue; // null: cleared
    bool SubGroup = false;
    QVariant SubGroupValue;
    bool Department = false;
    QVariant DepartmentValue;
    bool Linked = false;
    QVariant LinkedValue; // COD_VASILHAME; null: cleared
    bool Status = false;
    QString StatusValue; // "ATIVO" or "INATIVO"
    bool Taxes = false;
    // CFOP and CST of exits inside and outside the state, then of entries; empty: null.
    QString TaxValues[8];
};
// The tax columns in the order of TBulkChange::TaxValues.
const char* const* TaxColumns();

// Writes the change into every product in one transaction: a refusal of any product rolls every
// product back and raises the database's error. A group change clears a subgroup of another
// group; a stock change is logged as the user's "ALTERAÇÃO MANUAL". `step` runs after each one.
void ApplyBulkChange(TDatabase& db, const QList<int>& products, const TBulkChange& change, int userCode,
                     const QDate& today, const std::function<void()>& step = {});

} // namespace pesqProdutosRules
