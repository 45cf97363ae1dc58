#pragma once
// The edits of a sale's unsaved lines, worked out on typed values: a line posted after its price,
// discount or commission changed (the header totals following it), a line's price recomputed after
// a value, its quantity or its net was typed, lines cancelled, and the header's discounts spread
// over the lines. The document screen reads its line into these values
// and writes back only what they return.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentTotals.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace SaleLines {

// ---- A line posted --------------------------------------------------------------------------------

// A line as it is posted, with what it held when it was reached.
struct TLinePost {
    bool Inserted = false; // a new line; else a line changed since it was reached
    QString Tipo, Produto; // TIPOVENDAITEM, COD_PRODUTO
    double Qtde = 0, QtdeCancelada = 0;
    SaleDocument::TLineValues Before; // when reached (a new line: nothing)
    SaleDocument::TLineValues Now;
    // The header's running totals, when they follow the line (none: a line posted while the header
    // is not edited, or by a command that moves the header itself).
    std::optional<SaleDocument::THeaderTotals> Header;
    // The commission figures, when the line has them: the percentage (null: none) and the amount
    // as posted, both as they were when the line was reached, and what the line sells for.
    bool HasCommission = false;
    QVariant PcComissao;
    double Comissao = 0;
    std::pair<double, double> CommissionBefore{}; // percentage, amount
    rtl::Currency VlVendido{};
    // The CFOP: the line's own, the header's for a line without one.
    QString Cfop;
    QVariant HeaderCfop;
    // A purchase line bought by the litre is kept in litres (QTDE_COMPRA: null when the line has none).
    bool Purchase = false;
    QString UnidadeCompra;
    QVariant QtdeCompra;
};

// What the post changes: the header's totals, the journal entry of the product's quantity
// ("product=quantity": the whole quantity of a new line, the difference less the cancelled quantity
// of a changed one) and the header's discount percentages (null: left as they are), when the header
// follows; the line's commission figures made to agree (the amount follows the percentage unless
// the amount was the figure edited; then the percentage follows it, unless nothing was sold); the
// header's CFOP on a line without one; the litres of a purchase.
struct TLinePosted {
    std::optional<SaleDocument::THeaderTotals> Totals;
    QString Pending;
    QVariant Pc, PcServico;
    std::optional<double> PcComissao;
    std::optional<rtl::Currency> Comissao;
    std::optional<QVariant> Cfop;
    std::optional<QVariant> Litres; // QTDE in litres; UNIDADE becomes "L"
};
TLinePosted PostLine(const TLinePost& line);

// ---- A line's discount ------------------------------------------------------------------------------

// A line's discount set as a percentage of its gross, over the net it had before any discount.
struct TDiscountChange {
    rtl::Currency VlBruto{}, NetBefore{};
    double Percent = 0;
};
// The discount to the cent (none on a line without gross), the net less it, and the percentage it
// makes of the gross (0 without gross). A discount refused is the change to 0%.
struct TDiscountChanged {
    rtl::Currency Desconto{}, VlVendido{};
    double Percent = 0;
};
TDiscountChanged ChangeDiscount(const TDiscountChange& line);

// ---- A line's price ---------------------------------------------------------------------------------

// The value columns of the line being typed; the unit price keeps its ten decimals.
struct TPricedLine {
    double Qtde = 1, QtdeCompra = 0, VlUnit = 0;
    rtl::Currency VlBruto, Desconto, VlVendido;
    QString Unidade, UnidadeCompra;
};
// What the line's product brings to its price (Chosen false: no product looked up).
struct TPricedProduct {
    bool Chosen = false;
    int CodProduto = 0;
    double VlVenda = 0, VlVendaMinimo = 0, FatorConversao = 0;
    std::optional<double> QtUnd; // the package's content; none when the product has none
    int ProdQtAtacado = 0;
    QString Unidade;
};
// The edit that moves the price: a value field left, the quantity left, the net typed.
enum class TPriceEdit { Value, Quantity, Net };
// A line's price recomputed after an edit, with what the line held since it was reached.
struct TPriceChange {
    TPriceEdit Edit = TPriceEdit::Value;
    TPricedLine Line;
    TPricedProduct Product;
    QString Tipo;                             // TIPOVENDAITEM
    bool Purchase = false;                    // a purchase document: no price floor
    bool PurchasePanel = false;               // the purchase figures are typed beside the sale ones
    bool EntryDocument = false;               // an entry document (the quantity follows the litres bought)
    bool LineOpen = true;                     // the line is being edited
    std::optional<rtl::Currency> Reservation; // the reservation's price, when the line takes it
    bool MayLowerPrice = true;                // the user may sell below the list price
    QString EntryUnit, CommercialUnit;        // the purchase panel's units
    bool DiscountEmpty = false;               // the discount field was left empty
    // The list price (0: not yet taken, the product's then), the unit price when a price field
    // was entered (none: not entered; compared as the field shows it, to five decimals), and
    // which of the line's price fields were reached.
    rtl::Currency ListPrice;
    std::optional<double> UnitWhenEntered;
    bool UnitPriceEntered = false, PriceTableOpen = false, GrossEditEntered = false;
};
// The line's new values; the list price it used; its net before any discount (none: unchanged);
// the percentage its discount makes of the gross (none: unchanged; 0 without gross); the unit
// price the line now shows (none: unchanged).
struct TPriceChanged {
    TPricedLine Line;
    rtl::Currency ListPrice;
    std::optional<rtl::Currency> NetBefore;
    std::optional<double> Percent;
    std::optional<double> UnitShown;
};
// A value field left: the price floor (the list price unless the user may lower it or a price
// table is open), a unit price taken from the gross unless it was typed, a line sold by value in
// litres keeping its unit price (the quantity follows), then the line's figures to the cent. The
// quantity left: the gross and the net follow it (a purchase of litres in packages: the quantity
// from the litres). The net typed: the unit price follows, the discount is kept. A quantity of 0
// has no unit price.
TPriceChanged ChangePrice(const TPriceChange& change);
// The net below the product's minimum unit price: the line forced to it, at the list price, the
// rest as discount. None when it is not below (no product, no quantity, nothing sold).
std::optional<TPriceChanged> MinimumPrice(const TPricedLine& line, const TPricedProduct& product,
                                          rtl::Currency listPrice);

// ---- Lines cancelled -------------------------------------------------------------------------------

// A line the cancel command takes, as it stands.
struct TCancelLine {
    QVariant Key;                        // COD_VENDAITEM
    QString Tipo;                        // TIPOVENDAITEM
    QVariant Qtde;                       // as stored (null: no quantity)
    std::optional<double> QtdeCancelada; // none: an active line
    SaleDocument::TLineValues Values;
};
// A line cancelled: its whole quantity cancelled and the header's totals once it has left them.
struct TLineCancelled {
    QVariant Key;
    QVariant QtdeCancelada;
    SaleDocument::THeaderTotals Totals;
};
// The lines in their order, each once; a line already cancelled is passed over and moves nothing.
// Each leaves the header's totals (quantity, cost, gross, taxes, expenses, its discount).
std::vector<TLineCancelled> CancelLines(SaleDocument::THeaderTotals header, const std::vector<TCancelLine>& lines);

// ---- The header's discounts spread over the lines --------------------------------------------------

// The four discount-entry flags of the totals panel.
struct TDiscountFlags {
    bool ProductValue = false, ProductPercent = false, ServiceValue = false, ServicePercent = false;
    bool Product() const { return ProductValue || ProductPercent; }
    bool Service() const { return ServiceValue || ServicePercent; }
};

struct TDiscountHeader {
    rtl::Currency TotalBruto, TotalServico, TotalDesconto, DescontoServico;
    double PcDesconto = 0, PcDescontoServico = 0;
    rtl::Currency DescontoProdutos, NotaVlIcmsSubst, NotaVlIpi, NotaVlFrete, NotaVlSeguro, NotaVlOutrasDesp;
    rtl::Currency TotalLiquido, NotaTotRecParcial, NotaTotRestante;
};

struct TDiscountLine {
    QString Tipo;                                   // TIPOVENDAITEM
    bool HasProduct = false;                        // COD_PRODUTO filled
    double VlUnit = 0, Qtde = 0, VlVendaMinimo = 0; // unit prices keep their decimals
    rtl::Currency Juros, VlBruto;
    rtl::Currency Desconto, VlVendido; // as stored
};

struct TDiscountSpread {
    TDiscountHeader Header;
    std::vector<TDiscountLine> Lines;
};
// The header's discounts spread over the lines (in COD_VENDAITEM order), then the header totals.
// A percentage is applied to each line at its exact rate, each line's discount to the cent; the
// rounding remainder goes to one line. A line of quantity 0 skips the minimum price.
// headerEditable false (a header not being edited) skips the figures computed from the flags.
TDiscountSpread SpreadDiscount(TDiscountHeader header, std::vector<TDiscountLine> lines, const TDiscountFlags& flags,
                               bool headerEditable = true);
// A line's discount or value sold differs.
bool DiscountChanged(const TDiscountLine& a, const TDiscountLine& b);
// The net total of the discount figures.
rtl::Currency NetTotal(const TDiscountHeader& h);

} // namespace SaleLines
