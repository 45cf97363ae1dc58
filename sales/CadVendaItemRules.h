#pragma once
// The pure routines of the sale item form: rounding by a fixed pattern, the value rules of one
// line, the product lookup statement, the weighed-product label, the stock check against the
// quantities already in the document, the kit's discount shares and the line's CFOP.

#include "catalog/ConsultaPrecoRules.h"
#include "platform/rtl/Currency.h"
#include "sales/SaleLinesEdit.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace CadVendaItemRules {

// ---- Numbers ---------------------------------------------------------------------------------
// A number typed as text: only digits, "," and "-" are kept, then read with the decimal comma;
// 0 when nothing is left.
double TypedNumber(const QString& text);
// "###,###,##0.00" with the decimal comma.
QString PercentText(double percent);
// The unit price as the line's field shows it for the retyped-price test.
QString UnitText(double unitPrice);

// ---- Line kinds ------------------------------------------------------------------------------
namespace Kind {
inline const QString Deslocamento = QStringLiteral("DESLOCAMENTO");
inline const QString MaoDeObra = QStringLiteral("MÃO DE OBRA");
inline const QString Produto = QStringLiteral("PRODUTO");
inline const QString SemCadastro = QStringLiteral("PRODUTO SEM CADASTRO");
inline const QString Servico = QStringLiteral("SERVIÇO");
} // namespace Kind
QStringList LineKinds();
// The two PRODUTO kinds (first seven letters "PRODUTO").
bool IsProductKind(const QString& kind);
// The product search is open for "PRODUTO" and "SERVIÇO" only.
bool SearchEnabled(const QString& kind);
// The fixed unit lists of the sale and purchase panels.
QStringList SaleUnits();
QStringList PurchaseEntryUnits();
QStringList PurchaseCommercialUnits();

// ---- The value rules -------------------------------------------------------------------------
// The money columns of the line being edited, as the document's price change takes them.
using TValues = SaleLines::TPricedLine;
// What the chosen product row of the lookup brings.
struct TProduct {
    bool Chosen = false;
    int CodProduto = 0;
    double VlVenda = 0, VlVendaMinimo = 0, FatorConversao = 0;
    QVariant QtUnd; // null when the product has none
    int ProdQtAtacado = 0;
    QString Unidade;
};
// The form's state kept between the events of one line.
struct TState {
    rtl::Currency ListPrice;
    rtl::Currency InitialNetValue;
    double InitialUnitPrice = 0;
    QString UnitPriceText; // UnitText of the unit price when a price field was entered
    QString PercentText = QStringLiteral("0,00");
    bool UnitPriceEntered = false, PriceTableOpen = false, GrossEditEntered = false;
};
// The context of a recompute.
struct TContext {
    QString LineKind;
    bool PurchaseMode = false, UsingReservation = false;
    rtl::Currency ReservaValor;
    bool MayLowerPrice = true; // the user's ALTERAR_VL_PRODUTO is not "N"
    bool PurchasePanelVisible = false;
    QString EntryUnitCombo, CommercialUnitCombo;
    bool DiscountTextEmpty = false;
    rtl::Currency MaxDiscount;
};

// Leaving a value field (floor, gross-driven unit price, the product and other
// kinds' recompute); the discount ceiling and the minimum price are separate, since they ask.
void Recompute(TValues& v, TState& s, const TProduct& p, const TContext& c);
// The typed percentage lies above the user's ceiling (strictly, at 4 decimals).
bool CeilingExceeded(const QString& percentText, rtl::Currency maxDiscount);
// The supervisor refused the discount.
void RefuseDiscount(TValues& v, TState& s);
// The net lies below the product's minimum unit price: true, and the line forced to it.
bool ApplyMinimumPrice(TValues& v, TState& s, const TProduct& p);
// The quantity was left.
void QuantityChanged(TValues& v, TState& s, const TProduct& p, const TContext& c, bool entryDocument, bool lineOpen);
// The net was typed: the unit price follows, the discount is kept.
void NetTyped(TValues& v);
// A percentage was typed: the discount is that share of the gross.
void PercentTyped(TValues& v, TState& s, const QString& typed);
// The purchase panel's gross was typed.
void PurchaseGrossTyped(TValues& v);
// A sale unit was chosen: selling by the package multiplies the reference price.
void SaleUnitChosen(TValues& v, const TState& s, const TProduct& p, const QString& unit);

// ---- Stock -----------------------------------------------------------------------------------
// The quantity of a product in "product=quantity" lines, at 4 decimals.
rtl::Currency PendingQuantity(const QStringList& lines, const QString& productCode);
// The shortage itself is the document's: SaleLines::StockShort.
// QTDE_BAIXAR / QTDE when QTDE_BAIXAR is above 0, else 0.
double BaixarRatio(double qtdeBaixar, double qtde);
// The other lines' quantity of a changed line: -own quantity plus the pending lines of the
// same product.
rtl::Currency OtherLinesQuantity(const QStringList& lines, const QString& productCode, double ownQuantity);
// The stock check of a sale applies: not a quote, or a quote of a clothing shop.
bool StockCheckApplies(bool exitDocument, bool quote, const QString& lineOfBusiness, bool noSaleWithoutStock,
                       bool hasProduct);

// ---- CFOP ------------------------------------------------------------------------------------
// The line's CFOP after leaving its field: the document's direction digit, then the ST
// purchase codes 1.405 and 2.405 as 1.403 and 2.403.
QString LineCfop(const QString& lineCfop, const QString& documentCfop);
// The field's digits are neither empty nor exactly 4 (the search opens).
bool CfopIncomplete(const QString& fieldText);

// ---- The product lookup ----------------------------------------------------------------------
using TStatement = ConsultaPrecoRules::TSearchStatement;
// The query head: name with size and colour (the wholesale prefix for boxes of more than one),
// stock 0 for rooms, kits and services, the container's cost, the computed price, the group's
// tax row and the NCM row; products without a group are never listed.
QStringList InicioSelect();
inline const QString WholesalePrefix = QStringLiteral("UNIDADE/ATACADO - ");

struct TLookup {
    QString Text; // the search edit
    bool Contains = true, Incremental = true;
    QString Legend; // "Todos", "Fiscal", "Normal"
    QString LineKind;
    QString LineOfBusiness;
    bool EntryDocument = false;
    QString Size;
    bool AptoOnlyCaption = false, AptoChecked = false; // the box reads "Somente Apto"
    int UserGroup = 0;                                 // 0 or less: none
    bool OrderActive = true;
    QString OrderColumn = QStringLiteral("NOME_PRODUTO");
};
// The columns the list may be sorted by (the grid's fields); any other name sorts by the name.
QString SortColumn(const QString& field);
TStatement LookupStatement(const TLookup& in);
// The list of one product (the changed line, the weighed label).
TStatement ProductStatement(int productCode, const QString& orderColumn = QStringLiteral("NOME_PRODUTO"));

// The weighed-product label: 13 characters starting with "2" (leading zeros removed).
bool IsWeighedLabel(const QString& text);
QString WeighedLabelCode(const QString& text); // the first 7 characters

// ---- Save ------------------------------------------------------------------------------------
// The message of an empty description by line kind.
QString MissingDescriptionMessage(const QString& kind);
// The hotel's apartment name: the description up to the first "-", trimmed.
QString ApartmentName(const QString& servico);
// The conversion factor QTDE / QTDE_COMPRA to 4 decimals, 0 when it cannot be taken.
double ConversionFactor(double qtde, double qtdeCompra);
// The consumption log's description, at most the column's 150 characters.
QString ConsumptionLogText(const QString& servico, const QString& apto, double qtde, rtl::Currency vlVendido,
                           const QString& customer);

// ---- Commissions -----------------------------------------------------------------------------
// What the amount of a commission rate is taken on.
struct TCommissionBase {
    bool ConsumptionMode = false; // the hotel products screen: the document's rates are ignored
    bool PanelVisible = false;    // the sale screen shows the document's own commissions
    double DocumentRates = 0;     // FUNC_PC_VENDA + FUNC_PC_INDICACAO of the document
    // The document's own commissions reduce the line's base.
    bool Reduced() const { return !ConsumptionMode && PanelVisible && DocumentRates > 0; }
};
// The amount of a percentage on the net value, less the document's own commissions when shown.
rtl::Currency CommissionAmount(double rate, rtl::Currency vlVendido, const TCommissionBase& base);
// An employee's rates by line kind and per cubic metre.
struct TEmployeeRates {
    double Produto = 0, Servico = 0, MaoDeObra = 0, Deslocamento = 0, M3 = 0;
};
struct TCommission {
    bool Set = false; // the kind has a rate
    double Rate = 0;
    rtl::Currency Amount;
    bool PerCubicMetre = false; // Rate is money per cubic metre ("R$ po M³")
};
// The employee's rate for the line's kind (a product group's rate above 0 beating the
// employee's on product lines), or money per cubic metre for a product sold in "M3".
TCommission LookupCommission(const QString& kind, const TEmployeeRates& employee, double groupRate,
                             const QString& productUnit, double qtde, rtl::Currency vlVendido,
                             const TCommissionBase& base);
// A typed amount's rate, to 2 decimals; 0 on a net of 0 or less.
double RateFromAmount(rtl::Currency amount, rtl::Currency vlVendido);
// The keys a commission edit takes: digits, Backspace, Ctrl+C, Ctrl+V, Ctrl+X and ",".
bool CommissionKey(QChar key);
// A pasted commission: the clipboard's digits and its first comma.
QString PastedCommission(const QString& clipboard);

// ---- Tax codes -------------------------------------------------------------------------------
// The company's CFOP and CST columns for sales.
struct TCompanyTaxes {
    QString Estado;
    QString Cfop, CfopSbst, CfopFora, CfopForaSbst;
    QString CstVenda, CstVendaNormal, CstSbt, CstSbtNormal;
    QString CstFora, CstForaNormal, CstForaSbt, CstForaSbtNormal;
};
struct TTaxCustomer {
    QString Uf;
    bool Substituto = false, Simples = false;
};
struct TTaxProduct {
    bool NcmSbst = false;
    QString CfopDentro, CstDentro, CfopFora, CstFora;
};
struct TTaxCodes {
    bool CfopSet = false; // false: the line keeps its CFOP
    QString Cfop, Cst;
};
// The CFOP and CST of a sale line: interstate when the customer's state is given and differs
// from the company's, under substitution for the customer or the product's NCM, the CST by the
// customer's regime; the product's own codes override (also when the document's CFOP was
// changed, which otherwise keeps the line's CFOP).
TTaxCodes LineTaxCodes(const TCompanyTaxes& company, const TTaxCustomer& customer, const TTaxProduct& product,
                       bool cfopChanged);
// A CFOP's digits laid into "9.999" (6102 and 6.102 both give 6.102).
QString CfopMasked(const QString& code);
// An empty NCM is "00000000"; a short one gets zeros appended up to 8.
QString NcmCompleted(const QString& ncm);

// The tax values of the line that the tax fields' exits complete.
struct TTaxValues {
    rtl::Currency BcIcms;
    double PcIcms = 0;
    rtl::Currency VlIcms, VlIcmsSt, BcIcmsSt;
    double PcIpi = 0;
    rtl::Currency VlIpi, VlBruto;
};
// "Vlr. ICMS" left: a missing base from the gross, a missing rate from the amount (2 decimals;
// left as it was on a base of 0).
void IcmsAmountLeft(TTaxValues& t);
// "Vlr. ICMS ST" left: a missing substitution base from the gross.
void IcmsStAmountLeft(TTaxValues& t);
// "Valor IPI" left: a missing rate from the amount on the gross (2 decimals; none on a gross of 0).
void IpiAmountLeft(TTaxValues& t);
// "%ICMS" left: a missing amount from the rate on the base.
void IcmsRateLeft(TTaxValues& t);
// "%IPI" left: a missing amount from the rate on the gross.
void IpiRateLeft(TTaxValues& t);

// ---- The purchase panel ----------------------------------------------------------------------
// The product's new cost: the purchase price under the last-cost rule or without stock, else
// the weighted average of the stock and the purchase, to 2 decimals.
double PurchaseCost(bool lastCost, double stock, double cost, double qtde, double vlUnit);
// The markup of a sale price over a cost, to 2 decimals; 0 on a cost of 0 or less.
double MarkupFromPrice(double price, double cost);
// The sale price of a markup over a cost.
double PriceFromMarkup(double markup, double cost);
// The description with the swapped side's ending: item 1 ("ESQUERDO") ". TROCADO->LE", item 0
// ("DIREITO") ". TROCADO->LD", any other none; an earlier ending is cut first.
QString SwappedSideDescription(const QString& servico, int sideIndex);

// ---- Typing --------------------------------------------------------------------------------
// The complement memo's upper case: the accented vowels with acute, circumflex and tilde on a,
// and the cedilla, then a to z; every other character (à, õ) as typed.
QChar ComplementChar(QChar c);

} // namespace CadVendaItemRules
