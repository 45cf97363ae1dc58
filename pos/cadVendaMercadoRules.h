#pragma once
// Pure routines of the point-of-sale screen: the open-sale search, the station texts, the lines
// of the item list, the running totals, the stock movement of a line, the price preview, the
// quantity syntax, the scale states and the cash checks. Nothing here touches a widget or the
// database, so the tests call them with tables of cases.

#include "people/ClientesDigitais.h"
#include "sales/SaleLines.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace cadVendaMercadoRules {

using TColor = int32_t; // BGR, as the controls take it

// A statement as lines with its named parameters, in the order they are set.
struct TSqlText {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params;
    QString Text() const { return Lines.join(QLatin1Char('\n')); }
};

// ---- The open sale ---------------------------------------------------------------------------

struct TOpenSaleSearch {
    int LookupCustomer = -1;   // 1 or more: the customer's open bill
    bool LookupBySale = false; // the sale LookupSaleNumber itself
    int LookupSaleNumber = 0;
    int LookupTable = 0;       // not 0: the open sale of that table
    int PartnerCashNumber = 0; // MESAPORCAIXA; 0: none
    int StationEcf = 0;        // CAD_ECF.ECF_CODIGO of this station
    bool Parking = false;
    bool TableFieldVisible = true;
    bool Numbered = false; // EMPRESA.PDVNUMERADO = "S"
    bool StockCountMode = false, StockCountLoss = false, StockCountShortage = false;
};

enum class TOpenSaleKind { Customer, Sale, Table, Station };
TOpenSaleKind OpenSaleKind(const TOpenSaleSearch& s);
// The search of the current sale, in the precedence customer, sale, table, station.
TSqlText OpenSaleSql(const TOpenSaleSearch& s);
// The count of vacated but unpaid sales of a table (the warning of a table search).
TSqlText TableWarningSql(const TOpenSaleSearch& s, const QString& tableText);
QString TableWarningText(int count, const QString& tableCaption, const QString& tableText);

// ---- Station texts ---------------------------------------------------------------------------

// The shared data folder from the SERVER NAME value (the customers' fingerprint files lie there).
using ClientesDigitais::DataFolder;
QString EffectiveCashNumber(const QString& cashNumber);   // empty: "1"
QString CashLabel(const QString& cashNumber, int series); // "CAIXA: 007 SÉRIE: 1"
QString TableKind(const QString& empresaMesa, bool noTables);

// The header's table field as the company's kind of table has it: its caption and width (empty
// and 0: as laid out), whether the field, its caption and the transfer button may be used, whether
// the comanda field shows beside it, and the seller field's caption where a table company sells.
struct TTableFieldLook {
    QString Caption;
    int Width = 0;
    bool FieldEnabled = true, CaptionEnabled = true, TransferEnabled = true;
    bool ComandaShown = false;
    QString SellerCaption; // empty: as laid out
};
TTableFieldLook TableFieldLook(const QString& tableKind, const QString& lineOfBusiness);

// ---- The item list ---------------------------------------------------------------------------

struct TListLine {
    QString Text;
    int Size = 13;
    TColor Color = 0;
    bool Bold = false; // besides the sizes of 18 and more, which are always bold
    bool operator==(const TListLine& o) const
    {
        return Text == o.Text && Size == o.Size && Color == o.Color && Bold == o.Bold;
    }
};

// What the list reads of one VENDAITEM row.
struct TItemView {
    QString Codigo, Servico, Observacao, Seller, Printed;
    int NotaFiscal = 0, CodVendaItem = 0, AcaiCodigo = 0; // the keys of its composition rows
    int BonusEmployee = 0;                                // COD_FUNCIONARIO_BONUS
    double Qtde = 0, VlUnit = 0;                          // the unit price to ten decimals
    rtl::Currency VlVendido{}, Desconto{};
    double PcComissao = 0, QtdeCancelada = 0;
    double Inicio = 0; // TDateTime
    QString PizzaTamanho, PizzaBorda, PizzaSaborBorda, PizzaObs, PizzaPromocional;
    QStringList PizzaSabores; // up to five
    bool Cancelled() const { return QtdeCancelada > 0; }
};

struct TListContext {
    bool Market = false;   // EMPRESA_RAMOATIVIDADE = "MERCADO"
    QString Margin;        // the receipt's left margin (pizza promotion on a reload)
    QString BonusEmployee; // the bonus employee's name, or empty
};

// The lines of one row when the whole list is rebuilt, and when a stored line is appended.
QList<TListLine> ReloadLines(const TItemView& item, const TListContext& ctx);
QList<TListLine> PostedLines(const TItemView& item, const TListContext& ctx);
// The status panel for the last line: "ITEM CANCELADO" or description + " R$ " + net value.
QString LastLinePanel(const TItemView& item);

// ---- Totals ----------------------------------------------------------------------------------

// The running totals of a line, shared with the line routines.
using SaleLines::AfterLine;
using SaleLines::TLineAmounts;
using SaleLines::TSaleTotals;
// label22: what is left to pay, with the service charge of a table bill below 500.
QString RestToPay(rtl::Currency totalLiquido, rtl::Currency paidInPart, double mesa, bool hasMesa, bool serviceCharge,
                  double serviceRate);

// ---- Stock -----------------------------------------------------------------------------------

// The movements of a stored line, shared with the line routines.
using SaleLines::StockSteps;
using SaleLines::TStockStep;

// ---- Entry -----------------------------------------------------------------------------------

// Ctrl+Enter: a weighed product's internal code, "2" and the text padded to six digits.
QString WeighedCode(const QString& text);
// What the quantity field's exit does with its text.
struct TQuantityExit {
    QString Quantity;  // the text it keeps
    QString MovedCode; // not empty: a code typed in the wrong field
};
TQuantityExit QuantityExit(const QString& text);
// "-1" / "+1": the new text, the text unchanged when the result would not stay above 0.
QString StepQuantity(const QString& text, int delta);
// Key presses of the code field: true when the character passes.
bool CodeKeyPasses(QChar key, const QString& fieldText);
bool QuantityKeyPasses(QChar key, const QString& codeFieldText);

// The kind a new sale starts in (VENDA_ENTREGAR): "N" ("Mesa") where the line of business serves
// at tables, "B" ("Balcão") for every other shop.
QString SaleKindOf(const QString& lineOfBusiness);

// The product of a scale label on a "MERCADO" or "LANCHONETE" company; empty when the code is none.
QString ScaleLabelProduct(const QString& code, const QString& lineOfBusiness, bool firstDigitCode, bool zeroRight);

// ---- Preview ---------------------------------------------------------------------------------

// The stock per package: divided by QT_UND only when that is above 0.
double StockPerUnit(double stock, double qtUnd);
QString PreviewStockText(double stockPerUnit, const QString& unidade);
// The value of `quantity` of the product: by cost and margin, by the pack price, by the box
// barcode typed, or at the sale price; not rounded.
double PreviewValue(const SaleLines::TProductRow& p, double quantity, const QString& typed);
QString PreviewValueText(const SaleLines::TProductRow& p, double quantity, const QString& typed);
// What the preview shows of the product found for `typed`: its name, its stock and, when the
// quantity field holds a number, the value of that quantity.
struct TPreviewTexts {
    QString Name, Stock;
    std::optional<QString> Value;
};
TPreviewTexts PreviewTexts(const SaleLines::TProductRow& row, const QString& quantityText, const QString& typed);

// ---- Scale -----------------------------------------------------------------------------------

struct TScaleStatus {
    QString Text;
    TColor Color = 0;
    bool Stable = false;
};
TScaleStatus ScaleStatus(double weight);

// ---- Cash checks -----------------------------------------------------------------------------

rtl::Currency CashInDrawer(const QVariant& fundos, const QVariant& sangria, const QVariant& dinheiro,
                           const QVariant& devolucao);
// The cash-limit sums of one user from :pData1 to :pData2; the user is a parameter.
TSqlText CashLimitSql(int userCode);
// The user's sessions open at other registers (otherUsers false) or other users' at this one.
TSqlText SessionConflictSql(bool otherUsers, int userCode, const QString& cashNumber);
struct TSessionRow {
    QString Login, Opened, Cash;
};
QString OtherRegistersMessage(const QList<TSessionRow>& rows);
QString OtherUsersMessage(const QList<TSessionRow>& rows);
// The change a new session starts with: the last closed session of this register or user.
TSqlText OpeningChangeSql(const QString& cashNumber, int userCode);

} // namespace cadVendaMercadoRules

#include "pos/cadVendaMercadoRulesTeclas.h"
