#pragma once
// Pure rules of the sale document: the state a VENDA row carries and the kind of document it is,
// the transitions every writer of VENDA keeps, and the document screen's command-bar geometry.
// Nothing here touches a dataset or a control.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentTotals.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

class TDataSet;

namespace CadVendaRules {

// ---- Literal values of the state columns (stored and searched exactly as written) -------------
namespace Valor {
inline const QString Saida = QStringLiteral("SAÍDA");
inline const QString Entrada = QStringLiteral("ENTRADA");
inline const QString Normal = QStringLiteral("NORMAL");
inline const QString Devolucao = QStringLiteral("DEVOLUÇÃO");
inline const QString Cancelado = QStringLiteral("CANCELADO");
// STATUS_NOTA
inline const QString Venda = QStringLiteral("VENDA");
inline const QString Compra = QStringLiteral("COMPRA");
inline const QString Orcamento = QStringLiteral("ORÇAMENTO");
inline const QString OrcamentoPdv = QStringLiteral("ORÇAMENTO PDV");
inline const QString Pdv = QStringLiteral("PDV");
inline const QString VendaPdv = QStringLiteral("VENDA PDV");
inline const QString Pendente = QStringLiteral("PENDENTE");
inline const QString Emitida = QStringLiteral("EMITIDA");
} // namespace Valor

// Conditions of the readers of live documents.
inline const QString LiveDocuments = QStringLiteral("venda.excluido is null");
inline const QString OpenBillCondition = QStringLiteral("coalesce(VENDA.bo_orcamento,'')=''");

// ---- The state of one document ------------------------------------------------------------------
// The state columns of a VENDA row. BoOrcamento keeps null apart from '' only so that a row is
// written back as it was read; every rule treats the two alike.
struct TDocumentState {
    QVariant BoOrcamento; // 'S' open, 'N' closed, '' or null an open counter bill
    QString EntradaSaida;
    QString Devolucao;
    QString StatusNota;
    QString Status;
    QString TipoNota;
    QString Excluido;

    // Reads the state columns of the current row (absent columns read as null).
    static TDocumentState FromRow(const TDataSet& row);
    // Writes them into the current row (edit or insert state); null stays null.
    void ToRow(TDataSet& row) const;

    QString Orcamento() const { return BoOrcamento.isNull() ? QString() : BoOrcamento.toString().trimmed(); }
    bool IsExcluded() const { return Excluido.trimmed() == QLatin1String("S"); }
    bool IsOpenForm() const { return Orcamento() == QLatin1String("S"); } // quote, conditional, check-in, rental
    bool IsOpenCounterBill() const { return Orcamento().isEmpty(); }      // '' and null alike
    bool IsIncoming() const { return EntradaSaida.trimmed() == Valor::Entrada; }
    bool IsReturn() const { return Devolucao.trimmed() == QLatin1String("S"); }
    bool IsIssued() const { return StatusNota == Valor::Emitida; }
};

enum class TDocumentKind { Sale, Purchase, Return, Quote, Conditional, CheckIn, OpenCounterBill, Excluded };

// The kind of a document by its state and the company's line of business (EMPRESA_RAMOATIVIDADE):
// excluded whatever else it holds; an empty or null BO_ORCAMENTO an open counter bill; DEVOLUCAO
// 'S' a return; an open form a conditional (a business whose open document takes stock), a
// check-in (a stay's) or a quote; a closed incoming document a purchase, else a sale.
TDocumentKind Classify(const TDocumentState& state, const QString& lineOfBusiness);
QString KindName(TDocumentKind kind);

// ---- Transitions --------------------------------------------------------------------------------
// A new row of the document screen: NORMAL kind and status, "COMPRA" in purchase mode (incoming)
// or "VENDA" (outgoing); startsOpen gives BO_ORCAMENTO 'S' (hotel, rentals, "INICIAORCAMENTO").
TDocumentState NewScreenRow(bool purchaseMode, bool startsOpen);
// A new counter sale or table bill of the point of sale.
TDocumentState NewCounterBill();
// STATUS_NOTA of a save of the document screen: an issued or counter document keeps its value,
// an open form becomes "ORÇAMENTO", anything else "VENDA".
QString StatusNotaOnSave(const TDocumentState& state);
// What the document screen tells once a document of the kind is saved.
QString SaveSuccessText(bool openForm, bool exit, const QString& lineOfBusiness);
// A fiscal number given to the sale: "PENDENTE" only over a value other than "EMITIDA".
void FiscalNumberGiven(TDocumentState& state);
// The authorised fiscal document cancelled: STATUS "CANCELADO", STATUS_NOTA stays.
void FiscalDocumentCancelled(TDocumentState& state);
// Giving up an unauthorised fiscal document: back to "ORÇAMENTO" for an open form, else "VENDA".
void FiscalDocumentGivenUp(TDocumentState& state);
// Closing (delivery, check-out, saving a sale): BO_ORCAMENTO 'N' and "VENDA".
void Close(TDocumentState& state);
// The sales browser's undo of a closing: BO_ORCAMENTO 'S' and "ORÇAMENTO".
void Reopen(TDocumentState& state);
void Exclude(TDocumentState& state);

// A key drawn from a generator: a drawn 0 gives 1.
int KeyFromDrawn(qint64 drawn);

// ---- Command bar --------------------------------------------------------------------------------
struct TBarSlot {
    int Left;
    int Width;
};
// One row of the command bar for a screen (client) width: row 1 has ten buttons of
// (width - 63) / 10, row 2 eleven of (width - 67) / 11, to the nearest pixel, 4 pixels apart, the
// last of each row 2 pixels wider; the first starts at `left`.
std::vector<TBarSlot> BarRow(int screenWidth, int row, int left = 4);

// The header's customer row for a screen (client) width, in this order: the customer's lookup,
// its three buttons beside it, its warning on the caption's line, then, when the company names a
// supplier on the sale, the supplier's lookup, caption and two buttons. The lookups share what the
// row leaves (width - 817), never narrower than 60; the lookup starts at left, top.
struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TBounds&) const = default;
};
std::vector<TBounds> CustomerRow(int screenWidth, bool supplier, int left, int top, int height);

// The access key applies to these models (the model list's text starts with the model number).
bool ModelHasAccessKey(const QString& modelText);

// ---- Captions by kind and line of business -------------------------------------------------------
// What the captions depend on: the header columns of the kind, the screen's modes and the company.
struct TCaptionInput {
    bool PurchaseMode = false;   // the main window's purchase mode
    bool StayMode = false;       // the data module's stay mode
    QString Cfop;                // COD_CFOP
    QString BoOrcamento;         // 'S' the open form
    QString Devolucao;           // 'S' a return
    QString LineOfBusiness;      // EMPRESA_RAMOATIVIDADE
    bool SellsServices = false;  // EMPRESA_SERVICO 'S'
    bool WalkIn = false;         // NOTA_IDENTIFICACAO filled and the customer is the consumer
    bool ReceiptPrinted = false; // VENDA_CUPOMIMPRESSO 'S'
    QString ModelText;           // the model list's text
    QVariant FinanceiroSN;       // CFOP_FINANCEIRO_SN of the CFOP's row (null when not read)
    // The header's columns (none while it shows no row) and the company's; the walk-in by the
    // company's consumer code.
    static TCaptionInput FromRows(const TDataSet* header, const TDataSet* empresa);
};

// The captioned controls and the data fields of the number, days and date edits.
struct TCaptions {
    QString Caption;       // the screen's caption
    QString ReceiveButton; // "Receber" / "Pagar"
    QString Label1;        // number label
    QString Label4;        // customer label
    QString Label16;       // validity date label
    QString Label22;       // date label
    QString Label28;       // quote check box label
    QString Label47;       // validity days label
    QString LineTab;
    QString InstalmentTab;
    QString PrintButton;
    QString ReceiptButton = QStringLiteral("F9 - Imp.Cupom");
    QString NumberField = QStringLiteral("NF");
    QString DaysField = QStringLiteral("VENDA_VALIDADE_ORC_DIAS");
    QString DateField = QStringLiteral("VALIDADE_ORC");
    bool FiscalEntryPanel = false; // shown 100 pixels high for a purchase
    bool InstalmentTabVisible = true;
    bool PaymentTabVisible = false;
    bool HotelHeader = false;  // validity, freight, employee and department hidden
    bool DeliveryDate = false; // "Dt.Retirar*": the date edit takes the days edit's place
    bool ValidityRequired = false;
    bool AccessKeyEnabled = false;
    bool NeedsCfopRow = false;         // the purchase captions read CFOP_FINANCEIRO_SN
    bool StoppedAfterPurchase = false; // a purchase without digits in its CFOP keeps the kind captions
};

// True when the purchase captions apply: the CFOP's first character is no exit digit, purchase
// mode, and no return.
bool PurchaseCaptions(const TCaptionInput& in);
// True when the CFOP holds at least one digit.
bool CfopHasDigits(const QString& cfop);
// Applies the captions for `in` over `previous` (captions the rules leave alone keep their value).
TCaptions Captions(const TCaptionInput& in, TCaptions previous = {});

// ---- Document numbers -----------------------------------------------------------------------------
// The highest sale number in use, over exit sales and returns of VENDA and the service orders of OS:
// two rows, the caller takes the larger (an empty maximum counts as 0). With a blocked range the
// bounds are four '?' markers (lower and upper for the sales, then for OS): sales from lower to upper
// inclusive are left out, service orders strictly between them.
QString HighestSaleSql(bool blockedRange);
QString HighestQuoteSql();
QString HighestRentalSql();
QString GeneratorProposalSql();
qint64 LargerOf(const std::vector<QVariant>& values);

// How a document's definitive number is drawn when it is posted.
enum class TNumberSource { None, Generator, Rental, Quote };
// A new closed outgoing document (or return) draws NF from GEN_NF_ID, or the rental sequence when
// "Fatura de Locação" is ticked; a new open document takes NR_ORCAMENTO; a typed or filled number
// stays. The screen's first check box ("Com essência" and the like) never decides it.
TNumberSource DefinitiveNumberSource(const TDocumentState& state, bool inserting, bool rentalInvoice,
                                     bool numberFilled);

// ---- Line commissions -----------------------------------------------------------------------------
// The employee's percentage column a line of this kind (VENDAITEM.TIPO) takes when the document's
// employee changes: PC_PRODUTO for "PRODUTO" and "PRODUTO SEM CADASTRO", PC_SERVICO, PC_MAODEOBRA,
// PC_DESLOCAMENTO; empty for any other kind ("KIT" and the like only take the employee).
QString CommissionPercentColumn(const QString& lineKind);
// The commission of a line: sold value times the percentage / 100, to the cent.
rtl::Currency LineCommission(rtl::Currency sold, double percent);

// ---- Header posting ---------------------------------------------------------------------------------
// Credit approval of an outgoing document under APROVARAPRAZO: 'S' for exactly one instalment due
// today or earlier, else 'N'.
QString CreditApproval(int instalments, const QDate& firstDue, const QDate& today);
// DEVOLUCAO of a posted header: null while the purchase fiscal block is shown; else 'S' for an
// incoming document and null for an outgoing one.
QVariant DevolucaoOnPost(bool purchaseBlockVisible, bool incoming);

// The pending stay document of a user: open, a quote or pending, live, without an issued or
// cancelled CT-e or MDF-e, marked NOTA_SONFE; :pUsuario the user's code; the lowest key first.
QString PendingStaySql();

// ---- Layout at show time by line of business --------------------------------------------------------
// One column of the line grid: the field it shows, its title and width (-1 the design width).
struct TLineColumn {
    QString Field;
    QString Title;
    int Width = -1;
    bool Visible = true;
    QString DisplayFormat; // empty: the field's own
};
// The line grid's columns as designed, in order; the layout addresses them by their design field.
std::vector<TLineColumn> LineGridColumns();

struct TLayoutInput {
    QString LineOfBusiness;
    bool StayMode = false; // the screen's stay mode
    bool PurchaseMode = false;
    bool Entry = false;         // the shown document is an entry
    bool SellsServices = false; // EMPRESA_SERVICO 'S'
    bool FiscalStock = false;   // EMPRESA_BO_ESTOQUE_FISCAL 'S'
    bool HideValues = false;    // "OCULTARVALORES=SIM"
    bool OpenedAsSale = false;
    // The company's columns and the direction of the document shown.
    static TLayoutInput FromRows(const TDataSet* header, const TDataSet* empresa);
};

struct TShowLayout {
    bool RemovedItems = false; // tab "Itens Removidos", "Remover Selecionado", the return buttons; opened
    QString EmployeeLabel;     // empty: unchanged
    bool RentalStay = false;   // a containers' rental in stay mode
    bool InstalmentTab = true; // "Receber"
    bool PaymentTab = false;   // "Forma de Pagamento"
    QString QuoteBoxField = QStringLiteral("BO_ORCAMENTO");
    bool HeaderLookups = true; // validity, employee and department controls
    bool ClearCheckIn = false; // the check-in start modes are cleared
    bool GridEditing = true;
    std::vector<TLineColumn> Columns; // in design order, keyed by LineGridColumns()' fields
    bool ValueEdits = true;           // remaining, gross and net total edits
    QString ValidityFormat, ValidityMask;
    bool CelularTab = false, VeiculoTab = false, ColunasTab = false;
    bool StaySummary = false; // 95 pixels; the totals panel (132) otherwise
    QString SaleDateFormat;   // DT_VENDA and NOTA_DT_ENTRADA; empty: unchanged
    QString SaleDateMask;     // DT_VENDA's edit mask
};
TShowLayout ShowLayout(const TLayoutInput& in);
// The column of the layout that stands for a design field (nullptr when none).
const TLineColumn* LayoutColumn(const TShowLayout& layout, const QString& designField);

} // namespace CadVendaRules

namespace CadVendaRules {

// ---- Line posting: the header totals kept in step line by line ----------------------------------------
// The document's rule (SaleDocument); the screen reads and shows them on its rows (CadVendaMoneyRows).
using SaleDocument::DiscountPercent;
using SaleDocument::IsGoodsLine;
using SaleDocument::LineCancelled;
using SaleDocument::LineChanged;
using SaleDocument::LineInserted;
using SaleDocument::LineRemoved;
using SaleDocument::RecomputeNet;
using SaleDocument::ServiceDiscountPercent;
using SaleDocument::THeaderTotals;
using SaleDocument::TLineValues;

// The box conversion of a line sold by the box: quantity times the box, "UN", the unit price from
// the net value to four decimals and the description without its "UNIDADE/CAIXA - " head.
struct TBoxLine {
    double Qtde;
    double VlUnit;
    QString Unidade;
    QString Servico;
};
TBoxLine BoxConversion(double qtde, int boxQuantity, rtl::Currency vlVendido, const QString& servico);

// ICMS substitution of a line. S = sold + freight + insurance + other expenses; rate R by the CFOP.
struct TStInput {
    rtl::Currency VlVendido, VlFrete, VlSeguro, VlOutrasDesp;
    double Rate = 0;      // ALIQ_DENTRO for a CFOP beginning with 5, else ALIQ_FORA
    double Mva = 0;       // EMPRESA_MVA
    bool HasCnae = false; // the customer's activity row was found
    double AnexoXI = 0, AnexoXIII = 0, Art50AnexoVIII = 0;
};
struct TStResult {
    rtl::Currency BcIcmsSt;
    rtl::Currency VlIcmsSubst;
};
TStResult IcmsSt(const TStInput& in);
// Whether the substitution applies to a line.
bool StApplies(const QString& taxRowCst, bool semIcmsSt, bool substituteCustomer, const QString& lineCst,
               const QString& prodTipoItem);

// Displayed decimals of a unit price (2 to 5) and of a quantity being edited (2 to 4).
int UnitPriceDecimals(double v);
int QuantityDecimals(double v);
// "###,###,##0.00" with `decimals` decimals.
QString DecimalsMask(int decimals, bool thousands = true);

// The grid text of SERVICO: a container number of a containers' rental reads "CAÇAMBA " + it.
QString ServicoText(const QString& lineOfBusiness, const QString& servico);

// The stay summary group of a line: 0 lodging, 1 laundry, 2 telephone, 3 minibar, -1 none.
int StayGroup(const QString& servico, bool hasProduct, const QVariant& prodApto);

} // namespace CadVendaRules

namespace CadVendaRules {

// ---- Customer and supplier picking ----------------------------------------------------------------------
// ByCode: the one customer named by :pCliente (the header's customer). RegisterByCode: the list's
// columns of that one register whatever its status.
enum class TCustomerListMode { FullActive, SupplierCode, Search, ByCode, RegisterByCode };
// The customer list's statement for a mode; `supplierSide` adds the supplier condition to a search.
QString CustomerListSql(TCustomerListMode mode, bool supplierSide);
// The search parameters of a typed text: pCodigo the digits when the text is all digits and fits
// a 32-bit integer (first 12 digits), else null; pRazao and pFantasia "%" + 58 characters + "%";
// pTelefone, pCPF and pCelular "%" + 18 characters + "%".
struct TCustomerSearch {
    QVariant Codigo;
    QString Razao, Telefone;
};
TCustomerSearch CustomerSearchParams(const QString& text);
bool AllDigits(const QString& text);

// The credit panel's three figures ("######0.00"; "0,00" where the rule gives nothing).
struct TCreditFigures {
    QString Limite, Disponivel, Debito;
};
TCreditFigures CreditFigures(double limit, double remaining);

// The tax warning of a picked customer: empty, "CPF/CNPJ INVÁLIDO" (red) or "CLIENTE COM
// SUBSTITUIÇÃO TRIBUTÁRIA" (blue), and whether "Sem ICMS ST" is ticked.
struct TTaxWarning {
    QString Text;
    bool Red = false;
    bool SemIcmsSt = false;
};
TTaxWarning TaxWarning(const QString& substitute, const QString& cpfCnpj, bool isConsumer, const QString& crt);
// The same for the customer list's row under the company's (EMPRESA_COD_CONSUMIDOR, CRT).
TTaxWarning TaxWarning(const TDataSet* lista, const TDataSet* empresa);

// The pre-fill of a new customer from the observation memo: the thirteen texts (name, CPF/CNPJ,
// mobile, phone, RG/IE, UF, municipality, CEP, street, number, district, complement, e-mail) and
// the lines left in the memo. Nothing is taken when the first line does not begin with "CLIENTE:".
struct TObservationPrefill {
    bool Taken = false;
    std::array<QString, 13> Data;
    QStringList Remaining;
};
TObservationPrefill ObservationPrefill(const QStringList& lines);

} // namespace CadVendaRules
