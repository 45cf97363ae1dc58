#pragma once
// Lines of a point-of-sale sale without a screen: add a line by its code, expand a kit, cancel a
// line, post the losses of a stock count. Each routine is one transaction (the line, the sale's
// running totals and the product's stock commit together or not at all), reads no widget and
// opens no dialog: questions (the pizza builder, the credit override, the master password) are
// asked before and their answers passed in. Refusals carry the texts the screen shows.

#include "catalog/ProductByCode.h"
#include "core/DadosEstoque.h"
#include "platform/rtl/Currency.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentTotals.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class TDatabase;

namespace SaleLines {

// The company's settings the lines use, read once per sale.
struct TSaleSettings {
    ProductByCode::TLabelRule Label;
    bool WeightLabel = false;      // the label's amount is a weight in grams (else a price in cents)
    bool NoStockControl = false;   // NAOCONTROLAESTOQUE = "S"
    bool DepartmentOnSale = false; // CAIXA_DEPARTAMENTO = "S"
    bool NoStockSale = false;      // EMPRESA_SEMESTOQUE = "S": nothing is sold beyond the stock
    QString Cfop;                  // EMPRESA.COD_CFOP
    bool CostBands = false;        // GRUPOCUSTO has rows
    // EMPRESA's CFOP and CST by kind: industrial (COD_CFOP_IND, CST_VENDA_IND), tax substitution
    // (COD_CFOP_SBST, CST_VENDA_SBT) and ordinary (CST_VENDA with COD_CFOP above).
    QString CfopInd, CstInd, CfopSbst, CstSbst, Cst;
    int Consumer = 0;        // EMPRESA_COD_CONSUMIDOR: the anonymous customer, with no price list
    QString VariousProducts; // EMPRESA_PRODUTODIVERSOS: the code of the item whose quantity typed is its amount
    static TSaleSettings Read(TDatabase& db, bool weightLabel);
};

// The station and user the lines are written for.
struct TStationContext {
    int Depot = 0;      // CAD_ECF.DEPESTOQUE_CODIGO, 0 for the main stock
    int UserCode = 0;   // USUARIO_LOG of the stock moves
    int Department = 0; // the station's department, for promotions restricted to some
};

// The product columns a line takes, as the one product read gives them to every caller.
struct TProductRow {
    int Key = 0;
    QString Codigo, Nome, Unidade, TipoItem, Restrito, InfAdicional, ValorFixo;
    QString NcmSbst, CfopDentro, CstDentro; // its NCM's substitution mark, its own CFOP and CST
    QString SomenteAcompanhante, GeraLmc, Barras, BarrasCaixa, ImprimeFicha;
    // A product sold in a container (COD_VASILHAME) costs the container's cost times its quantity.
    double VlVenda = 0, Custo = 0, PcLucro = 0, QtAtacado = 0, VlVendaAtacado = 0;
    double QtUnd = 0; // units per package
    double Fichas = 0, QtReferenciada = 0, PcComissao = 0;
    int Vasilhame = 0;  // COD_VASILHAME
    int Grupo = 0;      // GRUPO.GRUPO_PRODUTO of its group (1: a drink)
    int PriceTable = 0; // its first CAD_PRECO row, 0 for none
    QVariant Depot;     // the station's depot when the product is kept in it
    bool Photo = false; // it has a photo
    // The stock in the units a line sells: a container's product by its bottles, a product sold
    // by the package in packages.
    double Estoque = 0;
    QVariant Departamento;
    int Promotion = 0;        // an ordinary promotion of the day with no department restriction
    bool NcmInvalido = false; // NCMINVALIDO = 1 (the price preview's read)
};

// ---- The unit price, for every caller ----------------------------------------------------

struct TPriceProduct {
    QString ValorFixo; // "N": priced by cost and margin
    double Custo = 0, PcLucro = 0, VlVenda = 0, QtAtacado = 0, VlVendaAtacado = 0;
};
TPriceProduct PriceOf(const TProductRow& p);
// An active product's row by its key, with its ordinary promotion of `today` and its link to
// the station's `depot` (0: none), as a screen shows it (its photo, its group's kind, its first
// price table); none when there is no such active product. The statement of the routine's own
// read with those columns, prepared once per connection.
std::optional<TProductRow> ReadProductRow(TDatabase& db, int product, const QDate& today = QDate::currentDate(),
                                          int depot = 0);
// That statement's text (the activity log writes it for support).
QString ProductRowStatement();
// The row the price preview shows: the product's own cost (VALOR_FIXO, CUSTO, PC_LUCRO, the sale
// and pack prices), its unit, box barcode, name and restricted mark, its own stock per package
// (not a container's) and its NCM mark; none when there is no such active product.
std::optional<TProductRow> ReadPreviewRow(TDatabase& db, int product);
// The statement of the line routine's own product read (with the stock, for a company that sells
// nothing beyond it): its markers the day twice and the product's key; its first columns CODIGO,
// NOME_PRODUTO, UNIDADE. The engine-floor benchmark runs it as the routine does.
QString LineProductStatement(bool stock);

// A row of a product's price table (CAD_PRECO): its price to 7 decimals and its description,
// which a line priced by it shows after the product's name.
struct TPriceTableRow {
    double Price = 0;
    QString Description;
    QString LineName(const QString& productName) const { return productName + QStringLiteral(" - ") + Description; }
};
std::optional<TPriceTableRow> ReadPriceTable(TDatabase& db, int row);
// The row a scale label's code names (PRECO_BARRAS).
std::optional<TPriceTableRow> ReadLabelPriceTable(TDatabase& db, const QString& code);
// The quantity reaches the pack quantity of a product with a pack price.
bool Wholesale(const TPriceProduct& p, double qtde);

struct TPriceContext {
    bool CostBands = false;              // GRUPOCUSTO has rows
    std::optional<double> BandMargin;    // PC_LUCRO of the first band with TETO >= the cost
    std::optional<double> CustomerPrice; // CAD_PRECOCLIENTE of the sale's customer (with a price list)
};
// In their order: a product priced by cost takes its cost band's margin where the company keeps
// bands (its cost when no band covers it); else the customer's own price; cost and margin;
// wholesale from the pack quantity; the sale price. Cost prices to 2 decimals, others to 7.
double UnitPrice(const TPriceProduct& p, double qtde, const TPriceContext& c);
// What the rules read of other tables: the cost band of a product priced by cost where the
// company keeps bands, else the price of a customer with a price list (0: none).
TPriceContext ReadPriceContext(TDatabase& db, int product, const TPriceProduct& p, bool costBands,
                               int priceListCustomer);

// ---- Promotions, for every caller ----------------------------------------------------------

// A line's amounts as the promotion rules see them.
struct TAmounts {
    double Qtde = 0, VlUnit = 0;
    rtl::Currency VlVendido{}, VlBruto{}, Desconto{};
    double PcDesconto = 0;
};

enum class TPromotionKind { None, Box, PriceTable, Ordinary };
TPromotionKind PromotionKindOf(bool boxLine, double qtAtacado, double vlVendaAtacado, bool wholesale,
                               bool priceTableLine, int lookupPromotion);

struct TPromotionInput {
    TPromotionKind Kind = TPromotionKind::None;
    double Valor = 0, Maximo = 0; // PROMOCAO_VALOR, PROMOCAO_MAXIMO
    double Sold = 0;              // the sale's uncancelled quantity of the product
    bool Split = false;           // the line is a half of a split
    bool CashTicked = false;      // "À Vista"
    bool ScaleLabel = false;
    bool BoxOrWholesale = false;
    double QtAtacado = 0;
};
struct TPromotionOutcome {
    enum TKind { Unchanged, Applied, Split } Kind = Unchanged;
    TAmounts Line;
    double Inside = 0, Outside = 0; // the split's quantities
    bool DisableCash = false;       // "À Vista" ticked: it is disabled
};
// The promotion of the day on a line: over its maximum, the part still inside it (Split).
TPromotionOutcome ApplyPromotion(const TPromotionInput& in, TAmounts line);

struct TPromotionRow {
    double Valor = 0, Maximo = 0; // PROMOCAO_VALOR, PROMOCAO_MAXIMO
};
// The product's promotion of the day of that kind (a box's, a price table row's, or an ordinary
// one), unrestricted or open to the station's department.
std::optional<TPromotionRow> ReadPromotion(TDatabase& db, int product, TPromotionKind kind, int priceTable,
                                           int department, const QDate& today);
// The sale's quantity of the product in lines not cancelled: what a promotion's maximum counts.
double SoldInSale(TDatabase& db, int sale, int product);

// The promotion of the day on a line, as every caller finds and applies it: its kind from the
// line (a box or wholesale, a price table row, an ordinary promotion the lookup saw), its row,
// the sale's quantity a maximum counts, and the rule.
struct TPromotionQuery {
    int Product = 0;     // whose promotion it is
    int Sale = 0;        // the sale a maximum counts in
    int SoldProduct = 0; // the product it counts there (the line's own, a container's)
    int PriceTable = 0;  // the CAD_PRECO row of a price table line
    int Department = 0;  // the station's department
    QDate Today;
    bool Box = false;       // rung up by its box barcode
    bool Wholesale = false; // the quantity reaches the pack quantity
    bool PriceTableLine = false;
    int LookupPromotion = 0; // the ordinary promotion the product's lookup saw
    double QtAtacado = 0, VlVendaAtacado = 0;
    bool Split = false, CashTicked = false, ScaleLabel = false;
    double SoldMore = 0; // this line's quantity counted before it (the inside part of a split)
};
// `sold` holds what the sale held of the product before the line once it was read.
TPromotionOutcome PromotionOfTheDay(TDatabase& db, const TPromotionQuery& q, const TAmounts& line,
                                    std::optional<double>& sold);

// ---- The amounts of a line, for every caller ------------------------------------------------

// Whose rule prices a scale label; the two sale screens price it differently and each keeps its
// own: the point of sale's (packs, weight labels, the quantity to 7 decimals, one unit at the
// label's price without a unit price) or the back-office item form's (a price label only: the
// product's sale price as the unit price, the quantity to 3 decimals, the gross that quantity
// times the price, one unit without a price).
enum class TLabelRule { Counter, BackOffice };

struct TLabelLine {
    QString Label;             // the 13 characters as typed (BackOffice: leading zeros dropped)
    QString Unit;              // the product's unit ("BL" a pack)
    bool WeightLabels = false; // the station's option "ETIQUETAPESO"
    bool Wholesale = false;    // the wholesale rule holds
    double VlVenda = 0;        // the product's sale price
    double Qtde = 0, VlUnit = 0;
    rtl::Currency VlVendido;
    double VlCusto = 0; // the line's cost, to 7 decimals
    TLabelRule Rule = TLabelRule::Counter;
    rtl::Currency VlBruto; // BackOffice: the quantity times the unit price
};
// The label's quantity, price and total written into the line, by the line's Rule.
TLabelLine LabelContents(TLabelLine l);
// The various-products item takes the quantity typed as its amount.
TAmounts LineTotals(TAmounts a, bool variousProducts);
// The units per package, the gross total, no discount yet.
TAmounts PerPackage(TAmounts a, double qtUnd);

struct TAmountsInput {
    double Qtde = 0, VlUnit = 0;  // as decided: typed, weighed or by the box, and priced or answered
    bool VariousProducts = false; // the company's various-products item
    QString Label;                // a scale label as read; empty for none
    QString Unit;                 // the product's
    bool WeightLabels = false, Wholesale = false;
    double VlVenda = 0, VlCusto = 0, QtUnd = 0; // the product's (BackOffice: VlVenda the label's row's price)
    TLabelRule LabelRule = TLabelRule::Counter;
};
struct TPricedAmounts {
    TAmounts Line;
    double VlCusto = 0;
    // What the stock gives when it is not the quantity decided: a label's quantity, the
    // various-products item's one unit.
    std::optional<double> StockQuantity;
};
// A line's amounts from its quantity and unit price, in this order: the various-products item,
// a scale label's contents, the units per package. A back-office label is the line whole: its
// gross the label's quantity times its price, no units per package.
TPricedAmounts PriceAmounts(const TAmountsInput& in);

// ---- The cashier's rules of a line's price ------------------------------------------------------

// The chooser's rows: those for the box barcode or the code typed (true), or the rest.
bool ChooserBoxRows(bool typedBoxBarcode, bool wholesale);

struct TChosenRow {
    double Qtde = 0, VlUnit = 0;
    QString QuantityField; // the quantity field afterwards
    QString Servico;
};
// A chosen price-table row: sacks are sold whole, the price per unit of a box or wholesale.
TChosenRow ChosenRow(const TPriceProduct& p, double price, const QString& rowDescription, const QString& productName,
                     const QString& quantityField, double qtde, bool typedBoxBarcode);

struct TConfirmInput {
    QString Servico, ProductName, TipoItem, GeraLmc, LineOfBusiness;
    double VlUnit = 0, Qtde = 0;
    QString Codigo, FeeProduct; // CODIGO and EMPRESA.COD_PRODUTO_TAXA
    bool FixedPrice = false, NoItemConfirmation = false;
    int DeliveryIndex = -1;
    bool Shift = false;
};
// Whether the price is confirmed, by the rules in their order; a kit never.
bool NeedsConfirmation(const TConfirmInput& in);

// The seller's commission percentage: the product's own above 0, else the seller's for a
// service or a product.
double SellerCommission(bool service, double pcServico, double pcProduto, double prodPcComissao);

struct TTokens {
    std::optional<double> Fichas, VlBonus, PcBonus; // none: cleared
};
TTokens Tokens(double prodFichas, double qtde, rtl::Currency vlVendido);

// ---- The stock and the customer's credit, for both sale screens -------------------------------

// Whether the stock lacks a quantity on top of what the sale's other lines not saved yet take
// (pending), compared at 4 decimals so a float's noise refuses nothing.
bool StockShort(double stock, rtl::Currency pending, double quantity);
// "QTDE INSUFICIENTE DE " CR description "!".
QString StockMessage(const QString& servico);
// StockMessage, or empty when the line may be sold: a kit, a company that sells beyond its stock,
// a return or a quantity the stock holds.
QString StockRefusal(bool kit, bool noStockSale, bool returnTicked, double qtde, double stock, const QString& servico);
// StockMessage when a line's quantity going from `before` (0 for a new line) to `qtde` takes more
// than the stock holds beside what the sale's other lines not saved yet take of it (others), or
// empty: a decrease or no change takes nothing more and is never refused, however short the
// stock already is.
QString QuantityRefusal(double stock, rtl::Currency others, double before, double qtde, const QString& servico);
// The same for the back office's line of a product whose line takes another's stock: a kit its
// components' (KIT_QTDE of each for one kit, each by its own QT_ESTOQUE and name), a product sold
// by its container (COD_VASILHAME) the container's (PROD_QTREFERENCIADA of it for one unit, by the
// line's description); each beside what `pending` says the sale's lines not saved yet take of it
// by its code, the first refused. None for a product whose line takes its own stock.
std::optional<QString> TakenStockRefusal(TDatabase& db, int product, double before, double qtde, const QString& servico,
                                         const std::function<rtl::Currency(const QString& code)>& pending);

// Whether what the customer owes plus this purchase passes the customer's monthly limit. A limit
// of 0 is none and is never passed; exactly at the limit is within it.
bool OverCreditLimit(rtl::Currency limit, rtl::Currency owed, rtl::Currency purchase);

// ---- An unsaved line's quantity, as the document screen changes it -----------------------------

// A line not saved yet, as its quantity change needs it.
struct TQuantityChange {
    double Qtde = 0, QtdeBaixar = 0; // as the line holds them
    double Anterior = 0;             // the quantity the change starts from, as shown to the user
    double VlUnit = 0;
    rtl::Currency Desconto{};
    QString Servico;             // named by a refusal
    std::optional<double> Stock; // QT_ESTOQUE, when the stock is checked
    rtl::Currency Pending{};     // what the sale's lines not saved yet take of the product
    double PcMaoDeObra = 0;      // the document's salesperson's labour percentage
};
// What the line becomes: its amounts from its unit price and discount, the share it takes from the
// stock in the same proportion as before, the salesperson's commission on what it sells for; or
// the refusal when the quantity grows by more than the stock holds (the line unchanged); a
// decrease or no change is never refused.
struct TQuantityChanged {
    QString Refusal;
    double Qtde = 0;
    std::optional<double> QtdeBaixar; // none: the line takes no share of its own
    rtl::Currency VlBruto{}, VlVendido{};
    double PcComissao = 0;
    rtl::Currency Comissao{};
};
TQuantityChanged ChangeQuantity(const TQuantityChange& line, double qtde);

// ---- The tax fields of a line, for every caller ----------------------------------------------

struct TTaxInput {
    QString TipoItem, NcmSbst, CfopDentro, CstDentro;
    QString CfopInd, CstInd, CfopSbst, CstSbst, Cfop, Cst; // EMPRESA
};
struct TTax {
    QString Cfop, Cst;
};
// By the product's kind (made here: the industrial pair), its NCM's substitution (the
// substitution pair), else the ordinary pair; the product's own CFOP and CST over them.
TTax TaxFields(const TTaxInput& in);
// The digits of a CFOP in the mask "9.999": "5102" → "5.102".
QString CfopMask(const QString& text);

// ---- A kit's components, for every caller ------------------------------------------------------

// One component of a kit as every caller sells it: its product, its quantity in one kit
// (KIT_QTDE), its price inside the kit (KIT_VL_UNIT), its value in one kit (KIT_VL_VENDA), its
// own tax codes and the CFOP and CST the one tax rule gives it in the state.
struct TKitComponent {
    int Product = 0;
    QString Codigo, Nome, Ncm, Unidade, TipoItem;
    double KitQtde = 0, KitVlUnit = 0, KitVlVenda = 0;
    bool NcmSbst = false;
    QString CfopDentro, CstDentro, CfopFora, CstFora;
    TTax Tax;
};
// In the kit's order (KIT_ITEM).
QList<TKitComponent> KitComponents(TDatabase& db, int kit, const TSaleSettings& settings);
// How a kit's components are priced, which each sale screen decides its own way: the back office
// sells each at its kit value (KIT_VLVENDA) and spreads the kit line's discount over them at the
// kit's discount rate, the remainder on the last (a gross of 0 gives every share 0 and the whole
// discount to the last); the point of sale sells each at its kit unit price (KIT_VLUNIT) as a line
// of its own, priced by the line's rules (its amounts are left 0 here).
enum class TKitPricing { KitDiscountShared, ComponentPrice };
struct TKitLine {
    double Qtde = 0, VlUnit = 0;
    rtl::Currency VlBruto, Desconto, VlVendido;
};
// The component lines of a kit sold `quantity` times, in the components' order; `gross` and
// `discount` are the kit line's, used by KitDiscountShared.
std::vector<TKitLine> KitLines(const QList<TKitComponent>& components, double quantity, TKitPricing pricing,
                               rtl::Currency gross = {}, rtl::Currency discount = {});
// What a kit sold `quantity` times adds to its sale at the point of sale: its components' totals
// to the cent, as its commit stores them. The customer's credit is asked for it before the kit's
// plan is committed.
rtl::Currency KitTotal(TDatabase& db, int kit, double quantity, const TSaleSettings& settings);

// Columns written with a line or its sale besides those the routine fills; the names come from
// the caller's code (the pizza's composition, the sale's drink and commission marks).
using TColumns = QList<std::pair<QString, QVariant>>;

struct TSaleTotals;

struct TLineRequest {
    int Sale = 0;                   // VENDA.NOTA_FISCAL
    QString Code;                   // as scanned or typed; or
    int Product = 0;                // a product already known (a kit's component, a line priced by its caller)
    std::optional<TProductRow> Row; // that product's row as the caller has just read it, not read again
    double Quantity = 1;
    std::optional<rtl::Currency> UnitPrice; // a price decided before (preset, search, kit); else the product's
    int PriceListCustomer = 0;              // the sale's customer when they have a price list of their own
    int PriceTable = 0;                     // a row of CAD_PRECO chosen for the line: its price and description
    bool CashTicked = false;                // "À Vista": a promotion applies at once
    // How the code is looked up: a sale's line, the price preview (no scale label), or the back
    // office's weighed label (WeighedLabel: a product's or a price table's barcode in its first seven
    // characters), priced by the back office's rule (TLabelRule::BackOffice) at the product's sale
    // price or its row's, named after the row, with no promotion.
    ProductByCode::TMode Lookup = ProductByCode::TMode::Sale;
    // The caller checks the stock by rules of its own (the sale document's item form): Prepare
    // does not refuse a line beyond it.
    bool OwnStockRule = false;
    // The quantity is the line's as a form shows it and gives it back: not the various-products
    // item's amount nor packages to be counted in units again.
    bool QuantityAsShown = false;
    // How a kit's components are priced; KitDiscountShared spreads the kit line's gross and
    // discount as the caller shows them.
    TKitPricing KitPricing = TKitPricing::ComponentPrice;
    rtl::Currency KitGross{}, KitDiscount{};
    // A line its caller priced whole by rules of its own (a label's price, a box by its pack):
    // stored as given, in the columns' own precision.
    struct TPriced {
        double UnitPrice = 0; // ten decimals, as the column keeps it
        rtl::Currency Gross{};
        double StockQuantity = 0;            // QTDE_BAIXAR, 0 for none
        rtl::Currency Discount{};            // DESCONTO (a promotion's)
        std::optional<rtl::Currency> Sold{}; // VL_VENDIDO when it is not the gross total
        std::optional<QVariant> Cfop{};      // COD_CFOP as the caller decided it, else the company's
        bool TaxByRule = false;              // no CFOP given: COD_CFOP and CST by the one tax rule (TaxFields)
        std::optional<QVariant> Depot{};     // DEPESTOQUE_CODIGO when the product is kept in the station's depot
        QString Unit{};                      // UNIDADE when not the product's ("KG" for a scale label)
        std::optional<double> Cost{};        // VL_CUSTO when not the product's (a weighed label's), seven decimals
    };
    std::optional<TPriced> Priced;
    // A line of a supplier's note (Priced, its product's Row given): kept as the note has it, a
    // kit included and any quantity, with no department, stock or question of its own.
    bool NoteLine = false;
    TColumns Columns;         // more columns of the line
    TColumns SaleColumns;     // more columns of the sale, written with its totals
    QString Description;      // replaces the product's name when not empty
    QDateTime Start;          // INICIO as the caller read the clock for the line; else the clock when prepared
    bool MarkPrinted = false; // VENDAITEM_IMPRIMIU = "S"
    bool ReturnSale = false;  // the sale is a return: the stock goes back
    // The identified customer's credit: checked when a limit is given and not overridden.
    std::optional<rtl::Currency> CreditLimit;
    bool CreditOverridden = false;
    // A line rung up by the point of sale's cashier: what the screen set up front, and the answers
    // to the questions of its price (the scale, the price-table chooser, the confirmation) as they
    // come. With it the line is priced as the cashier's screen prices it, and takes what that
    // screen writes with it (the seller's commission, the tokens, a container, the drink mark).
    struct TCashier {
        QString QuantityText;              // as typed: a sack chosen with a decimal comma is sold whole
        bool SplitHalf = false;            // a half of a line over its promotion's maximum, rung up again
        bool PriceTables = true;           // the chooser may open (no customer price list, no search price)
        std::optional<double> PresetPrice; // a price set before the code
        std::optional<std::pair<double, QString>> Search;    // the search's price and name
        std::optional<std::pair<double, QString>> PlayTimer; // the play area's price and text
        QString FeeProduct; // EMPRESA.COD_PRODUTO_TAXA, never confirmed for its zero price
        bool NoItemConfirmation = false;
        int DeliveryIndex = -1;    // VENDA_ENTREGAR's item
        bool Shift = false;        // held: the price is confirmed
        std::optional<int> Seller; // the seller identified for the line's commission
        bool SaleHasDrink = false; // VENDA_BEBIDA already "S"
        // The answers, once asked.
        std::optional<double> Weight; // the scale's, or the quantity the screen keeps
        struct TChosen {
            int Code = 0; // PRECO_CODIGO
            double Price = 0;
            QString Description;
        };
        std::optional<TChosen> Chosen;
        struct TConfirmed {
            double Price = 0, Quantity = 0;
            QString Description;
            bool HasDrink = false;
        };
        std::optional<TConfirmed> Confirmed;
    };
    std::optional<TCashier> Cashier;
    // More columns of the sale decided inside the line's transaction from its totals after the
    // line (the point of sale's service number, whose counter is locked there); written with
    // those totals. Run again when a lock conflict runs the transaction again.
    std::function<TColumns(TDatabase&, const TSaleTotals& after)> SaleColumnsAfter;
};

enum class TRefusal { None, NotFound, BadQuantity, CreditLimit, Kit, Busy, Failed, Department, Stock, Unanswered };

struct TSaleTotals {
    rtl::Currency TotalBruto{};
    double TotItens = 0;
    rtl::Currency DescontoProdutos{}, TotalLiquido{}, TotRestante{}, TotalCancelado{};
    rtl::Currency RecParcial{}; // received in part: the remainder is the net less it (not written)
};

// The amounts of one line that move the sale's running totals.
struct TLineAmounts {
    rtl::Currency VlBruto{};
    double Qtde = 0;
    rtl::Currency Desconto{}, VlVendido{};
    double QtdeCancelada = 0;
};
// The totals after a line stored (or, with QtdeCancelada, cancelled), moved by the line's share
// as the header totals' rule counts it (sales/SaleDocumentTotals).
TSaleTotals AfterLine(TSaleTotals t, const TLineAmounts& line);
// The write of a sale's running totals, as a line's routines store them.
SaleDocument::TTotalsWrite TotalsWrite(const TSaleTotals& t);
// The totals after a stored line changed from `before` to `after` (a builder's line reopened):
// they move by what the line moved.
TSaleTotals AfterChangedLine(TSaleTotals t, const TLineAmounts& before, const TLineAmounts& after);

// One stock movement of a line; components first for a finished product.
struct TStockStep {
    bool Components = false;
    bool Depot = false;
    double Quantity = 0; // signed: positive puts back
    QString LogText;
    bool WithReason = false;
};
// A line's movements: out when sold, back when cancelled or sold in a return (a cancelled line
// of a return goes out again).
QList<TStockStep> StockSteps(bool cancelled, bool returnSale, const QString& kind, bool depotLine, double qtdeBaixar,
                             bool hasQtdeBaixar, double qtde, int nf);

// A line as written: what a screen needs to show it without reading it again.
struct TStoredLine {
    int Item = 0; // COD_VENDAITEM
    int Product = 0;
    QString Codigo, Servico, Unidade, TipoItem, Restrito, InfAdicional;
    double Qtde = 0, QtdeBaixar = 0, QtdeCancelada = 0;
    bool QtdeBaixarSet = false; // QTDE_BAIXAR written even when 0 (a weighed unit not taken from the stock)
    double VlUnit = 0;          // ten decimals
    rtl::Currency VlBruto{}, Desconto{}, VlVendido{};
    double VlCusto = 0; // seven decimals
    QDateTime Inicio;
    QVariant Depot, Cfop, Printed; // DEPESTOQUE_CODIGO, COD_CFOP, VENDAITEM_IMPRIMIU as written (null when none)
    TColumns Columns;              // the request's further columns
};

// ---- The one write of a new line --------------------------------------------------------------

// A new VENDAITEM row as every document writes it (the point of sale's line, the document
// screen's, a stay's room, a parking entry, an order's part): the columns set are written, the
// others keep the table's defaults. Money is rtl::Currency; quantities and unit prices stay
// doubles as the columns keep them.
struct TNewLine {
    int Sale = 0;            // NOTA_FISCAL; 0 is written empty (and refused)
    std::optional<int> Item; // COD_VENDAITEM; none: the table's generator
    std::optional<int> Product;
    std::optional<QString> Codigo, Servico, Unidade, TipoItem, Tipovendaitem, Restrito, InfAdicional, Cfop, Cst;
    std::optional<double> Qtde, QtdeBaixar, VlUnit, VlCusto;
    std::optional<rtl::Currency> VlBruto, Desconto, VlVendido;
    std::optional<QDateTime> Inicio;
    TColumns Columns; // the further columns a kind of document writes, each once
};
// Inside the caller's transaction; the line's key (COD_VENDAITEM).
int InsertLine(TDatabase& db, const TNewLine& line);
// A stored line copied to another sale (part of a table's line moved to another table): every
// column as stored but its key, which the table's generator gives, and the amounts given.
struct TLineCopy {
    int FromSale = 0, Item = 0; // the line copied
    int ToSale = 0;
    double Qtde = 0, VlUnit = 0;
    rtl::Currency VlVendido{};
    // A part in proportion: its quantity to take from the stock, its gross and its discount.
    std::optional<double> QtdeBaixar;
    std::optional<rtl::Currency> VlBruto, Desconto;
};
void CopyLine(TDatabase& db, const TLineCopy& copy);
// A service the sale is charged (a waiter's fee) as the document holds it while the customer is
// asked, not stored: the key after the sale's largest, one unit at the amount, already printed.
TNewLine ServiceChargeLine(TDatabase& db, int sale, rtl::Currency amount, const QString& description);
// A new line from a row's columns as a document screen holds it: the columns named above typed
// (a null one stays among the further columns), the rest as given; its sale the row's NOTA_FISCAL
// (none: written empty, and refused).
TNewLine NewLineFrom(const TColumns& row);
// The row of a new line, each column it sets once by name, as NewLineFrom reads it back: its sale
// (empty for 0), the typed columns set, then its further columns.
TColumns ColumnsOf(const TNewLine& line);

// A stored line changed or removed, as the document holds it: the line as it was read (every
// column the conflict check compares) and what changes, the amounts and quantities typed.
struct TLineEdit {
    int Item = 0;         // COD_VENDAITEM
    bool Removed = false; // the line goes
    TColumns Read;        // the line as it was read
    std::optional<double> Qtde, QtdeBaixar, Qtdecancelada, VlUnit, VlCusto;
    std::optional<rtl::Currency> VlBruto, Desconto, VlVendido;
    std::optional<QString> Servico, Motivocanc;
    TColumns Columns; // the other columns changed, each once (a typed one cleared among them)
    bool Empty() const;
};
// Inside the caller's transaction: the change or the removal over the line as it was read; a line
// changed or removed since (another station's save) raises EUpdateConflict and writes nothing.
void WriteLineEdit(TDatabase& db, const TLineEdit& edit);
// The edit from a row as a document screen changed it: the columns named above typed (a null one
// among the further columns), the rest as given; its key the one read.
TLineEdit LineEditFrom(bool removed, const TColumns& read, const TColumns& changed);

struct TLineResult {
    TRefusal Refusal = TRefusal::None;
    QString Message;          // the text the screen shows for a refusal
    QList<TStoredLine> Lines; // the written lines (several for a kit)
    TSaleTotals Totals;       // the sale's totals after them
    QString SaleCfop;         // the CFOP the sale took with its first line; empty when unchanged
    QStringList Skipped;      // the losses: the refusal of each code not stored, in order
    int KitProduct = 0;       // a kit: expand it with ExpandKit
    double KitQuantity = 0;
    bool Stored() const { return Refusal == TRefusal::None; }
};

// ---- A line in two phases -----------------------------------------------------------------
// Prepare looks the product up and prices the line without writing; Commit stores it. Every
// caller (the point of sale, the sale document's item form, the quote, the queue program, the
// order intake) adds a line this way, asking what the plan still needs between the two.

enum class TQuestionKind {
    TakeFromStock,  // a product sold by the kilogram or the unit: "Baixar do estoque?" (one unit, or none)
    PizzaBuilder,   // "PIZZA" / "PIZZA ENTREGA": the flavours, size and price are built
    PastaBuilder,   // a "MACARRÃO..." dish at a snack bar or a shop
    AcaiBuilder,    // "AÇAÍ PERSONALIZADO"
    Restricted,     // a restricted product: a supervisor's password, once per sale
    CreditOverride, // a supervisor's password lets the sale pass the customer's limit
    // The cashier's questions of the price, answered in the request (TCashier) and prepared again:
    Weight,     // a product sold by the kilogram: the scale's weight
    PriceTable, // the product's price tables: the chooser's row
    Confirm,    // the price and description confirmed
};

struct TQuestion {
    TQuestionKind Kind;
    QString Text;    // as the screen shows it
    QString Refusal; // the line's refusal when it is left unanswered; empty: the text
};

// A line looked up and priced, not stored yet.
struct TLinePlan {
    TLineRequest Request; // its sale is the document's
    TRefusal Refusal = TRefusal::None;
    QString Message;     // the text the screen shows for a refusal
    TProductRow Product; // the product as read for the line
    TStoredLine Line;    // priced: every column but its key and its start
    // Over a promotion's maximum the line is two: Line the part still inside it, Rest the
    // quantity beyond, at the price outside it; Commit stores both or neither.
    std::optional<TStoredLine> Rest;
    double ListPrice = 0;     // the unit price before any promotion
    bool DisableCash = false; // a promotion took "À Vista": the screen disables it
    bool Kit = false;         // a kit: Commit stores its components
    double KitQuantity = 0;   // the kits sold
    // A line its caller decided whole (GivenLine): written as it is given; Line is its view.
    std::optional<TNewLine> Given;
    QList<TQuestion> Questions;
    bool ScaleLabel = false; // the code was a scale label
    bool Drink = false;      // the cashier's drink mark: a drink's group, or as confirmed
    // The chooser's rows of a PriceTable question: by the barcode (a box, a wholesale quantity)
    // or the rest.
    struct TChooser {
        bool ByBarcode = false;
        QString Barcode;
    } Chooser;
    // The proposal of a Confirm question: the line as priced so far, and what the dialog shows.
    struct TConfirmation {
        double Qtde = 0, VlUnit = 0;
        QString Servico;
        double Price = 0; // shown in the dialog
        QString Description;
        bool ZeroPrice = false;
    } Confirmation;
    bool Refused() const { return Refusal != TRefusal::None; }
    // The first question of the price still open (Weight, PriceTable, Confirm), or none.
    const TQuestion* PriceQuestion() const;
};

struct TAnswers {
    bool CreditOverridden = false;     // a supervisor allowed the limit to be passed
    std::optional<bool> TakeFromStock; // "Baixar do estoque?": one unit from the stock, or none
    bool Built = false;                // the builder built the line (its amounts and columns are the request's)
    bool RestrictedAuthorised = false; // a supervisor authorised the sale's restricted products
    // What a builder made of the line (its quantity and amounts), when it changed them.
    struct TBuiltLine {
        double Qtde = 0, VlUnit = 0;
        rtl::Currency VlBruto{}, VlVendido{};
    };
    std::optional<TBuiltLine> BuiltLine;
    TColumns Columns; // more columns the caller's screens put on the line (a builder's), over the plan's
    // The line takes the stock its plan says, unasked: a line stored again or counted, not rung up.
    bool StockAsPlanned = false;
};
// The answers for a line no one is asked about, stored as its plan has it (the rest of a line
// cancelled in part, a stock count's loss): its stock, a builder's product and a restricted one.
TAnswers Unasked();

// The one lookup (catalog/ProductByCode, Sale mode) and the one pricing of a line of the
// document: label weight or price (or the label's price-table row), box barcode by its pack,
// wholesale quantity, cost and margin, the product's price, or the caller's price; for the
// cashier (TLineRequest::Cashier) first the questions of the price, one at a time and each
// answered in the request before the line is prepared again: the scale's weight, the
// price-table chooser's row, the price confirmation. A sale's line (not the preview's) is
// refused, with the cashier's texts, for a product of another department than the sale's
// (where the company keeps one department a sale) and beyond the stock (where the company sells
// nothing it lacks); a kit is planned before the stock is looked at. Then the questions in the
// order the cashier is asked them: the stock of a product sold by the kilogram or the unit, the
// builders, a restricted product, and the credit limit, checked against the document's own
// totals.
TLinePlan Prepare(TDatabase& db, const SaleDocument::TSaleDocument& document, const TLineRequest& request,
                  const TSaleSettings& settings, const TStationContext& station);
// Where each line a plan makes goes: stored (Commit) or held by the document until its save (the
// back office's lines). It comes as a plan of its own, with no rest: its request (the sale, the
// stock, the credit), its product and its priced line; the result its line as kept.
using TLineStore = std::function<TLineResult(const TLinePlan& line)>;
// The one routine of what a plan and its answers make, for every caller: a question left
// unanswered refuses with its text; a builder's quantity and amounts, the answers' columns over
// the plan's (a column the routine fills among them: the answer's value; over a promotion's rest
// all but its key and its amounts), and the stock answer; then each line in its order to `store`:
// the line, then the quantity beyond a promotion's maximum as a second line; a kit as its
// components, each priced as a line of its own by the request's KitPricing (the answers' columns
// are not theirs). The first refusal ends it and is the result.
TLineResult MakeLines(TDatabase& db, const SaleDocument::TSaleDocument& document, const TLinePlan& plan,
                      const TAnswers& answers, const TSaleSettings& settings, const TStationContext& station,
                      const TLineStore& store);
// A line its caller decided whole (a meal at its price, a night of a stay, a service, a line
// copied) as a plan of the routine, priced as given: no product read, no price, no promotion, no
// kit, no question. Stored, it is written with its columns exactly (nothing added: no start from
// the clock), the sale's totals move by its amounts as for any line, and the stock moves only by
// its own QTDE_BAIXAR (none: no move); one already cancelled (QTDECANCELADA above 0) is refused
// there, nothing written. Over it MakeLines lays the answers' columns only (not a builder's
// amounts nor a stock answer); its sale is the document's.
TLinePlan GivenLine(const TNewLine& line);
// The same from a row's columns as a document screen holds them (NewLineFrom).
TLinePlan GivenLine(const TColumns& row);
// The store of a caller that keeps the sale's totals and the stock by rules of its own (a copy of
// a document moves its stock whole): each line written as made, inside the caller's transaction,
// nothing else.
TLineStore Inserts(TDatabase& db);
// A given line made by the routine and written by Inserts inside the caller's transaction, for a
// caller that keeps the sale's totals and the stock by rules of its own (a kind's own lines, a
// stay's nights, a copy of a document): the row InsertLine writes for it. Its key.
int StoreGivenLine(TDatabase& db, const TNewLine& line);
// The quantity beyond a promotion's maximum as a plan of its own, as MakeLines hands it over (a
// plan without a rest: itself).
TLinePlan RestOf(const TLinePlan& plan);
// The columns a line MakeLines hands over is written with, each once by name: those the routine
// fills, then the line's further columns over them; its start the line's or the request's, else
// the clock now. A given line's are its own (ColumnsOf).
TColumns LineColumns(const TLinePlan& line);
// Stores a plan in one transaction through MakeLines (a kit as its components, all or none), the
// limit checked again on the sale as stored unless the answers pass it. On success the document
// takes the stored lines and the sale's new totals.
TLineResult Commit(TDatabase& db, SaleDocument::TSaleDocument& document, const TLinePlan& plan, const TAnswers& answers,
                   const TSaleSettings& settings, const TStationContext& station);

// ---- Stored lines changed from a screen ------------------------------------------------------

// "F4 - Alterar" of the point of sale's line list: the line's amounts and waiter, stored on the
// line alone (its sale's totals are their own routines').
struct TLineChange {
    double Qtde = 0, VlUnit = 0, VlBruto = 0, Desconto = 0, VlVendido = 0;
    int Funcionario = 0; // 0: no waiter (stored as null)
};
// A line is keyed by its sale and its number: another sale may hold a line of the same number.
// In a transaction of its own, through the line's typed edit; a line gone raises EUpdateConflict.
void ChangeLine(TDatabase& db, int sale, int item, const TLineChange& change);
// A table's bill paid in part: each paid quantity added to its line with the receipt, in one
// transaction.
struct TPaidQuantity {
    int Sale = 0;
    int Item = 0;        // COD_VENDAITEM
    double Quantity = 0; // added to QTDE_PAGA
};
void MarkPaid(TDatabase& db, const QList<TPaidQuantity>& lines, int receiptCode);
// A line whose order ticket or voucher was delivered to its printer: VENDAITEM_IMPRIMIU "S".
void MarkPrinted(TDatabase& db, int sale, int item);
// A purchase line checked on the last-purchases screen (VENDAITEM_CONFERIDO "S", or cleared),
// with the sale price or the margin proposed for its product when one was typed.
struct TPurchaseCheck {
    bool Checked = true;
    std::optional<double> Price;  // VENDAITEM_PRECOVENDA
    std::optional<double> Margin; // VENDAITEM_PCLUCRO
};
void CheckPurchaseLine(TDatabase& db, int sale, int item, const TPurchaseCheck& check);
// ---- A point-of-sale sale cancelled whole ----------------------------------------------------

// The stock step of one line of a cancelled sale (a return's cancel takes the stock out again).
struct TCancelStep {
    bool Components = false; // the kit's components of a "PRODUTO ACABADO"
    double Quantity = 0;     // signed: positive puts back
    QString LogText;
};
QList<TCancelStep> CancelStockSteps(bool returnSale, const QString& kind, double qtdeBaixar, bool hasQtdeBaixar,
                                    double qtde, const QString& nf);
struct TSaleCancellation {
    int Sale = 0;
    QString Reason;
    bool ReturnSale = false;
    bool StockControlled = true; // NAOCONTROLAESTOQUE is not "S"
    int User = 0, Authorising = 0;
    int Consumer = 0; // the anonymous customer the sale passes to
};
// In one transaction, the sale row locked first: each line not cancelled gives its stock back
// (a return's takes it out again), and the sale is marked excluded with its reason and users.
// False, with nothing written, for a sale already cancelled or not there.
bool CancelSale(TDatabase& db, const TSaleCancellation& c);

// ---- The checkout's corrections of an open sale ----------------------------------------------

// Removes the deferred interest from the sale and its lines in one transaction: each line not
// cancelled loses its JUROS from VL_VENDIDO and VL_BRUTO and JUROS / QTDE from VL_UNIT (to four
// decimals; a quantity of 0 or 1 the whole JUROS), then JUROS becomes 0; with
// `interest` above 0 the header's TOTAL_LIQUIDO, TOTAL_BRUTO and NOTA_TOT_RESTANTE become the
// totals' rule over the lines then, and NOTA_COBROUJUROS 'N'. Raises with everything rolled back.
void RemoveSaleInterest(TDatabase& db, int sale, rtl::Currency interest);
// Undoes the loyalty prices of the sale's lines (products with PROD_FIDELIDADE above 0, not
// cancelled) and returns the sum S of the discounts given back; withHeader, the sale's
// TOTAL_LIQUIDO gains S and DESCONTO_PRODUTOS and TOTAL_DESCONTO lose it in the same transaction.
rtl::Currency UndoLoyaltyPrices(TDatabase& db, int sale, bool withHeader);

// ---- Deliveries and weighing of a document's lines -------------------------------------------
// Each in one transaction; what they need of the screen comes in, read before.

struct TDelivery {
    double Quantity = 0;
    int Employee = 0; // COD_FUNCIONARIO, 0: none
    QDateTime When;
    QString Place;
};
// A delivery of part of a line: its row, a finished product's quantity out of the stock (product
// 0: none) and the line's delivered quantity, now `delivered`.
void AddDelivery(TDatabase& db, const QVariant& sale, const QVariant& item, int product, const TDelivery& delivery,
                 double delivered);
// Every delivery of a line undone: their rows gone, a finished product's `delivered` quantity
// back in the stock (product 0 or nothing delivered: none) and the line's delivered quantity
// cleared.
void UndoDeliveries(TDatabase& db, const QVariant& sale, const QVariant& item, int product, double delivered);
// The line's delivered quantity summed again from its deliveries and stored; the sum (null: none).
QVariant StoreDelivered(TDatabase& db, const QVariant& sale, const QVariant& item);
// The document's delivery state (VENDA.ENTREGUE) from its lines not cancelled, stored; the state
// (null: none).
QVariant StoreDeliveryState(TDatabase& db, const QVariant& sale);
// The weighing correction of a document: each weighed quantity (QTDE_PESAGEM) becomes its line's
// quantity, the gross and the net follow and the weighed mark is cleared; with a stock request
// (the company keeps stock) the old exit is reversed first ("EXTORNO VENDA nf") and taken again
// after ("CORRIGIR PESO nf").
void ApplyWeighing(TDatabase& db, int sale, const QString& nf, const std::optional<DadosEstoque::TStockRequest>& stock);
// A partial delivery of a line undone, in one transaction: a finished product's quantity back
// in the stock (product 0: none), the delivery row gone and the line's delivered total summed
// again from the deliveries left.
void DropPartialDelivery(TDatabase& db, int sale, int item, int delivery, int finishedProduct, double quantity);

// Every routine below runs again whole when it meets a row another station holds (a lock
// conflict rolls it back first) and then refuses with TRefusal::Busy; inside a transaction of the
// caller it runs once under a savepoint.
// Adds one line. A kit is not stored: the result names it for ExpandKit.
TLineResult AddLine(TDatabase& db, const TLineRequest& request, const TSaleSettings& settings,
                    const TStationContext& station);
// Stores every component of a kit (KIT_QTDE times the quantity, at KIT_VL_UNIT), all or none; a
// component that cannot be sold refuses the kit with its code and name.
TLineResult ExpandKit(TDatabase& db, int sale, int kit, double quantity, const TSaleSettings& settings,
                      const TStationContext& station, bool returnSale = false);
// Cancels a stored line: its quantity becomes QTDECANCELADA, the totals drop and the stock goes back.
TLineResult CancelLine(TDatabase& db, int sale, int item, const QString& reason, const TSaleSettings& settings,
                       const TStationContext& station);
// A stored line a builder changed (the açaí cup, the pasta dish reopened): the columns it set,
// its quantity and amounts among them.
struct TBuiltChange {
    int Sale = 0;
    int Item = 0; // COD_VENDAITEM
    TColumns Columns;
    TColumns SaleColumns; // the sale's columns written with it (its header's stamp)
};
// Stores that change: the line takes the columns (a quantity of its own to take from stock,
// QTDE_BAIXAR, in proportion to its new quantity), the sale's totals move by what its amounts
// moved, with SaleColumns, and the stock by what it now takes more or less. Lines holds the line
// with the columns as written.
TLineResult ChangeBuiltLine(TDatabase& db, const TBuiltChange& change, const TSaleSettings& settings,
                            const TStationContext& station);
// The losses of a stock count: one line of quantity 1 for each code (a kit as its components), in
// one transaction; codes that cannot be sold are skipped with their refusal in Skipped. The sale
// then carries the last count row's key.
TLineResult PostLosses(TDatabase& db, int sale, const QStringList& codes, int lastCountRow,
                       const TSaleSettings& settings, const TStationContext& station);

} // namespace SaleLines
