#pragma once
// The statements and the running figures of the product reports: the stock report and its
// shopping-list and purchases modes, the price list, the product search of the report filter and
// the exit-command sheets. Every value the user chose reaches the statements as a parameter; the
// item kinds and the sorting lines come from the fixed lists below.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TQuery;

namespace relProdutosRules {

enum class TValueKind { Custo = 0, Venda = 1, Ambos = 2 };
enum class TSaleValue { IgualZero = 0, MaiorZero = 1, Todos = 2 };
enum class TOrder { Nome = 0, Codigo = 1 };

struct TItemKind {
    const char* Caption;
    const char* Value;
    bool Default;
};
// The twelve boxes of " Tipo de Mercadoria ", in screen order.
const std::vector<TItemKind>& ItemKinds();
inline const QString kUsoConsumo = QStringLiteral("MATERIAL PARA USO E CONSUMO");

// What the filter screen's controls say, with the screen's defaults.
struct TFilterOptions {
    QStringList Groups;  // "Selecionados"
    QList<int> Products; // the chosen products' COD_PRODUTO
    QVariant Supplier;   // COD_CLIENTE, null when none
    QString SupplierName;
    QVariant Department;     // COD_DEPARTAMENTO, null when none
    bool Fiscal = false;     // "Somente estoque fiscal"
    bool OnlyInStock = true; // "Somente produtos no estoque"
    bool ToBuy = false;      // "Quantidade a comprar"
    bool Purchases = false;  // "Compras dias anterior:"
    int PurchaseDays = 30;
    rtl::TDateTime StockDate; // "Estoque em:"
    bool ShowQuantity = true, ShowUnitValue = true, ShowTotal = true, ShowVehicles = false;
    bool ByGroup = true, ShowModel = true, ShowMaker = true;
    bool TotalQuantity = true, TotalUnitValue = true, TotalValue = true;
    bool InternalCode = false, NoCode = false;
    TValueKind ValueKind = TValueKind::Custo;
    TSaleValue SaleValue = TSaleValue::Todos;
    TOrder Order = TOrder::Nome;
    QList<bool> Kinds = DefaultKinds(); // index for index with ItemKinds()
    bool Laboratory = false;            // the company's line of business is "LABORATÓRIO"

    static QList<bool> DefaultKinds();
    bool KindChecked(const QString& value) const;
};

// A statement as lines and the values of its named parameters.
struct TQueryText {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params;
    void Bind(const QString& name, const QVariant& value) { Params.append({name, value}); }
    QVariant Param(const QString& name) const;
    // Writes the lines into the query and sets its parameters.
    void ApplyTo(TQuery& query) const;
};

// LIKE pattern text with its wildcards taken literally (escape character "\").
QString EscapeLike(const QString& text);

TQueryText StockReportQuery(const TFilterOptions& o);
TQueryText PriceListQuery(const TFilterOptions& o);
// The filter's product search over the typed text; usoConsumo: "Mat.p/ Uso Cons." is checked.
TQueryText ProductSearchQuery(const QString& text, bool usoConsumo, const QList<int>& chosen);
// The stock moved after a date, signed so that adding it to today's stock gives the stock of that
// date: exits add, entries subtract. Parameters pData (the first moment not reported) and
// pProduto (the product's internal code CODIGO).
TQueryText BackdatingQuery(bool fiscal);

// Exit-command sheets: the caption of the chosen groups ("A, B E C") and the statement.
QString GroupCaption(const QStringList& groups);
TQueryText CommandSheetQuery(const QStringList& groups);
TQueryText SingleCommandQuery(int product);

// ---- running figures of the stock report ----

struct TBracket {
    double Teto = 0;
    double PcLucro = 0;
};

struct TStockRow {
    int CodProduto = 0; // the internal code CODIGO
    QString NomeProduto, NomeVulgar, Fabricante, Unidade, UnidadeCompra, CodBarras, ValorFixo;
    double QtEstoque = 0, QtUnd = 0, Custo = 0, VlVenda = 0, PcLucro = 0, MinEstoque = 0;
    int Pack = 0; // PROD_QT_ATACADO
};

// The sale price of a row; brackets in ascending TETO (empty: none exist).
double SalePrice(const TStockRow& r, const std::vector<TBracket>& brackets);
QString ProductText(const TStockRow& r, const TFilterOptions& o);

struct TValueCell {
    double Value = 0;
    bool Added = true; // the amount goes to the value totals
    bool SetsRowCost = false;
};
TValueCell ValueColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity,
                       const std::vector<TBracket>& brackets);
double UnitValueColumn(const TStockRow& r, const TFilterOptions& o, const std::vector<TBracket>& brackets);

struct TQuantityCell {
    QString Text;
    double RowQuantity = 0; // what the later columns see
    double TotalAdd = 0;    // what the quantity totals receive
};
TQuantityCell QuantityColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity);

struct TUnitCell {
    QString Text;
    double TotalAdd = 0; // counts the column prints (never digits of a unit's name)
};
TUnitCell UnitColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity);

// The loose units that the boxes' value leaves out of the row (shopping-list mode).
double LooseUnits(const TStockRow& r);

// Titles and what prints, decided from the options.
struct TLayoutTitles {
    QString Value;                // the value column's title
    QString UnitValue;            // the unit-value column's title
    QString Quantity;             // "Qtde", blank or "CX"
    bool ValueVisible = true;     // value title, column and totals
    bool UnitValueVisible = true; // unit-value column
    double ProductWidth = 410;
};
TLayoutTitles Titles(const TFilterOptions& o);

struct TTotalsVisibility {
    bool GroupCount, GroupQuantity, GroupUnit, GroupUnitValue, GroupValue;
    bool GrandCount, GrandQuantity, GrandUnit, GrandUnitValue, GrandValue, Boxes;
};
TTotalsVisibility Totals(const TFilterOptions& o);

QString ReportTitle(const TFilterOptions& o);
// "Relatório Impresso por: " with the first character as stored and the rest in lower case.
QString PrintedBy(const QString& user);

} // namespace relProdutosRules
