#pragma once
// The fiscal book's file without a form: the register line and its formats, the file and its
// counts in the making (the frame every block writer appends to), the period arithmetic, the
// values the staging of the company's own XML documents writes, and the texts of the e-mails.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace nfe {
class TNFe;
class TDetCollectionItem;
} // namespace nfe

namespace cadSpedRules {

// ---- The register line -----------------------------------------------------------------------
// "|" + register + "|" + each field followed by "|". A "|" or a line break inside a field is
// written as a blank: the layout has no escape for them, and they would shift the later fields.
QString Line(const QString& reg, const QStringList& fields);
// "########0.00" with the decimal comma, rounded by the one rounding routine.
QString Money(rtl::Currency value);
// Plain numbers: the shortest text with the decimal comma and at most four decimals; "0" for zero.
QString Number(double value);
// A register's own numeric mask ("########0.000000", "0000").
QString Masked(const QString& mask, double value);
// DDMMYYYY.
QString Date(rtl::TDateTime value);

// The 1-based position of the first element equal to text (exact, case-sensitive), -1 when none.
int LocalizaArray(const QStringList& values, const QString& text);
// True when every bit of mask is set in value.
bool TemAtributo(int value, int mask);

// ---- The file in the making ------------------------------------------------------------------
// The file's lines in file order and the lines of block 9 being gathered (one "|9900|" line per
// register type). Every block writer appends through it, in file order.
class TSpedFrame {
public:
    QStringList Lines;  // the file
    QStringList Counts; // block 9 in the making

    // Both buffers empty; Counts starts with "|9001|0|" and "|9900|9001|1|".
    void Start();
    // One register line.
    void Add(const QString& reg, const QStringList& fields);
    // The count line of a register type: "|9900|" + reg + "|" + n + "|".
    void Count(const QString& reg, int n);
    // The lines of a register type in the file so far.
    int LinesOf(const QString& reg) const;
    // X001 with "0" when the block has data, "1" when it has none, and its count line.
    void OpenBlock(const QString& block, bool hasData);
    // X990 with the lines of the block from its X001 to the X990 itself, and its count line.
    void CloseBlock(const QString& block);
    // X001 "1" and X990 "2" with their counts.
    void EmptyBlock(const QString& block);
    // 0990: the lines of the file so far plus itself (block 0 opens the file).
    void CloseBlock0();
    // The counts of 9900, 9990 and 9999, then block 9 moved to the file line by line (check runs
    // before each line and may throw to stop), then 9999.
    void Block9(const std::function<void()>& check);

private:
    QMap<QString, int> openedAt_;
};

// The blocks of the file, in file order; K only from a period start of 31/12/2015.
bool HasBlockK(rtl::TDateTime periodStart);

// The file's bytes: ISO 8859-1, each line ended by CR LF, the last included. A character outside
// ISO 8859-1 is written as its base letter, else "?".
QByteArray FileBytes(const QStringList& lines);
// The text as ISO 8859-1 can hold it (the conversion of FileBytes).
QString Latin1Text(const QString& text);

// ---- Period ----------------------------------------------------------------------------------
extern const QStringList kMonths; // "JANEIRO" ... "DEZEMBRO"

struct TPeriod {
    rtl::TDateTime First = 0;
    rtl::TDateTime Last = 0;
};
// Month 1 to 12: that month; 0 (none chosen): the whole year.
TPeriod MonthPeriod(int year, int month);
// "DD/MM/YY", as the date boxes hold the days.
QString ShortDate(rtl::TDateTime day);
// A "DD/MM/YY" text (20YY) or "DD/MM/YYYY"; false when it is not a date.
bool ParseShortDate(const QString& text, rtl::TDateTime& day);
// The folder of a month's XML files: "\\" + host + "\rivurudi\mirav\nfe\" + yyyyMM for a server
// host that is not "LOCALHOST" (any case) and has no ":" as its second character, else
// "c:\rivurudi\mirav\nfe\" + yyyyMM.
QString XmlFolder(const QString& serverHost, rtl::TDateTime day);
// The stock marking's limit: the first day of the month after the stock month.
rtl::TDateTime StockLimit(int year, int month);
// The save dialog's proposal: "SPED " + the month without accents + " - " + year + ".txt".
QString ProposedFileName(const QString& monthName, const QString& year);
// ".txt" appended to a name without an extension.
QString WithTxtExtension(const QString& fileName);

// ---- Staging of the company's own documents -----------------------------------------------
enum class TDocumentUse { Ignored, Authorised, Cancelled };
// Model 55 or 65, status 100 or 101, issued from the first day inclusive to the day after the
// last exclusive, by the company (CNPJ digits).
TDocumentUse DocumentUse(const nfe::TNFe& document, const QString& companyCnpj, rtl::TDateTime first,
                         rtl::TDateTime last);

struct TStagedDocument {
    QString CpfCnpj; // digits; empty for model 65
    int Modelo = 0;
    QString Cancelada; // "S" or empty
    QString Serie;
    int NF = 0;
    QString Chave;
    rtl::TDateTime Data = 0;
    int FormaPgto = 2;
    rtl::Currency TotalNF, TotalDesc, TotalProd, TotalFrete, TotalSeg, TotalOutro;
};
TStagedDocument StagedDocument(const nfe::TNFe& document, bool cancelled);

struct TStagedItem {
    // CAD_SPEDSAIDA170
    int NumItem = 0;
    QString CodItem, DescrCompl;
    double Qtd = 0;
    QString Unid;
    rtl::Currency VlItem, VlDesc;
    QString CstIcms, Cfop, CodNat;
    rtl::Currency VlBcIcms, AliqIcms, VlIcms, VlBcIcmsSt, AliqSt, VlIcmsSt;
    QString CstIpi;
    rtl::Currency VlBcIpi, AliqIpi, VlIpi;
    QString CstPis;
    rtl::Currency VlBcPis, AliqPisPc, AliqPisVl, VlPis;
    QString CstCofins;
    rtl::Currency VlBcCofins, AliqCofinsPc, AliqCofinsVl, VlCofins;
    // CAD_SPEDSAIDA190
    QString AnalyticCst, AnalyticCfop;
    rtl::Currency VlOpr;
};
TStagedItem StagedItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item);

// The item's ICMS situation of C170: the origin digit followed by the CST, or the CSOSN when it
// has three characters.
QString ItemIcmsSituation(const QString& origin, const QString& cst, const QString& csosn);
// The same, replaced by "090" when the first five characters of natOp are not "VENDA" (C190).
QString AnalyticIcmsSituation(const QString& origin, const QString& cst, const QString& csosn, const QString& natOp);

// The key a cancellation event file cancels: the chNFe of an event whose descEvento is
// "Cancelamento"; empty for any other file. The text is parsed (no entities, no network).
QString CancelledKey(const QByteArray& eventFile);

// The nine totals of the screen.
struct TStagingTotals {
    rtl::Currency SaidasNfce, SaidasNfe, TotalSaidas, CancNfce, CancNfe, TotalCanc, TotalListados;
    void Add(int modelo, rtl::Currency vNF, bool cancelled);
};

// The "*.xml" entries of a folder (files and folders whose name ends in ".xml", any case), in name
// order, as full paths.
QStringList XmlEntries(const QString& folder);

// ---- Units, items and the database documents of block C -----------------------------------
// The options of the screen that shape the unit, item and document statements. The statements
// are built from fixed fragments chosen by these flags; every value is a named parameter.
struct TItemOptions {
    bool BlockH = false;      // "Gerar Bloco H" ticked
    bool Compras = false;     // "Compras dias anterior:"
    bool Vendas = false;      // "Vendas dias anterior:" (exclusive with Compras)
    bool ItensSaida = false;  // "Itens da saída"
    bool FiscalStock = false; // the company's EMPRESA_BO_ESTOQUE_FISCAL is 'S'
};
// The unit statement: PDATA1, PDATA2 (both inclusive), with a day option PDATA1NOVO, PDATA2NOVO
// (exclusive end), with the stock rows PTIPO and PDATA; the units of the LMC fuels of the period
// too, which register 0200 lists whether moved or not. Rows ordered by the unit text.
QString UnitStatement(const TItemOptions& o);
// The item statement: PDATA1, PDATA2, with a day option PDATA3, PDATA4, with the stock rows
// PTIPO and PDATA. Every kind of row takes the rates of the product's group, so a product's 0200
// carries the same ALIQ_ICMS whichever of its rows sorts first.
QString ItemStatement(const TItemOptions& o);
// The purchase units of one product with their factor: PPRODUTO, PINICIO, PFIM (exclusive).
QString ConversionStatement();
// The nozzles of the LMC lines of the period: PINICIO, PFIM (both inclusive).
QString NozzleStatement();
// The fuels of the LMC lines of the period with the item columns of the item statement.
QString FuelItemStatement();
// The documents of block C: PDATA1, PDATA2 (exclusive). byCfop puts the CFOP first.
QString DocumentStatement(bool fiscalStock, bool byCfop);

// TIPO_ITEM of a product's item kind.
QString ItemType(const QString& prodTipoItem);
// The bar code when it is a valid GTIN (dots, slashes and hyphens ignored), else empty.
QString ItemBarCode(const QString& codBarras);
// FAT_CONV of 0220: "########0.000000", 1 for an empty or zero factor.
QString ConversionFactor(double factor, bool isNull);

// One row of the item statement, as 0200 reads it.
struct TItemRow {
    QString Code, Kind; // COD_PRODUTO, COLUMN2
    rtl::TDateTime Date = 0, EntryDate = 0;
    bool HasDate = false, HasEntryDate = false;
    QString Direction;
    double Qtde = 0;
    QString Name, BarCode, Unit, ItemKind, Ncm, ExTipi;
    bool HasAliq = false;
    double AliqDentro = 0;
    double Quantidade = 0;
};
// The 0200 fields of an item (REG excluded); CEST from a period start of 01/01/2017.
QStringList ItemFields(const TItemRow& r, const QStringList& units, bool withCest);
// The 0200 fields of a nozzle.
QStringList NozzleFields(const QString& nozzle, bool withCest);

// One row of the document statement.
struct TDocRow {
    QString NF;
    int NotaFiscal = 0;
    rtl::Currency VlVendido, VlFrete, VlSeguro, VlOutras, TotalLiquido;
    bool HasItem = false; // VL_VENDIDO not null
    int CodVendaItem = 0;
    QString CodProduto;
    rtl::Currency BcIcmsSt, VlIcmsSubst;
    QString CodCfop, Status, Cst;
    rtl::Currency VlIpi;
    bool HasVlIpi = false;
    QString CstPisCofins, BoImposto;
    double Incidencia = 0;
    rtl::Currency LiquidoTransmitido, BrutoTransmitido, DescontoTransmitido;
    QString EntradaSaida, CodCliente;
    rtl::Currency TotalDesconto, TotalBruto;
    QString FormaPagamento, CfopFinanceiro, CfopEstoque, CpfCnpj;
    QString NotaModelo, NotaSit, NotaSerie, ChaveNfe, Chave;
    int NfEmissor = 0; // 0 for null
    rtl::TDateTime DtVenda = 0, NotaDtEntrada = 0;
    QString Frete;
    rtl::Currency NotaVlFrete, NotaVlSeguro, NotaVlOutras, NotaBcIcmsSubst, NotaVlIcmsSubst, NotaVlIpi;
    double Qtde = 0, QtdeCompra = 0;
    QString UnidadeCompra, Unidade;
    rtl::Currency Desconto;
    QString IcmsCst, Csosn, Origem;
    int Modelo = 0;
};

// The situation code of a row by its direction (C170) and by its issuer (C190 and the groups).
QString SituationByDirection(const TDocRow& r);
QString SituationByIssuer(const TDocRow& r);

// The pass over the database's documents: fed the rows in statement order, it writes C100 with
// its C170 and C190 lines by a control break with one row of look-ahead.
class TDocumentPass {
public:
    TDocumentPass(TSpedFrame& frame, const QStringList& units, QString companyCnpj, bool itensSaida);
    // False when the row stops the pass (an entry without items); Stopped holds the message.
    bool Feed(const TDocRow& row);
    // The ends of the last row.
    void Finish();

    int C100 = 0, C170 = 0, C190 = 0, Lines = 0;
    rtl::Currency TotalEntradas;
    QString Stopped;

private:
    void ItemEnd();
    void GroupEnd();
    void DocumentEnd();
    void StartItem(const TDocRow& r);

    TSpedFrame& frame_;
    const QStringList& units_;
    QString cnpj_;
    bool itensSaida_;
    bool hasPrev_ = false;
    TDocRow prev_;
    // item
    rtl::Currency vlBcPis_, vlPis_, vlBcCofins_, vlCofins_, vlBcIpi_, aliqIpi_;
    double aliqPis_ = 0, aliqCofins_ = 0;
    QString cstPis_, cstCofins_;
    // group
    bool groupOpen_ = false;
    QString groupCode_, groupCfop_, groupCsosn_;
    rtl::Currency vlOpr_, vlBcIcmsSt_, vlIcmsSt_, vlIpiGroup_;
    // document
    QString codMod_, codSit_, ser_, indOper_, indEmit_, indPgto_;
    rtl::Currency vlDoc_, vlDesc_, vlMerc_, totalPis_, totalCofins_;
    QStringList memo1_, memo2_;
};

// ---- Block C's staged documents ----------------------------------------------------------------
// One analytic group of a staged document (CAD_SPEDSAIDA190 summed by CST, CFOP and rate).
struct TStagedGroup {
    QString Cst, Cfop;
    rtl::Currency Aliq, VlOpr, VlBcIcms, VlIcms, VlBcIcmsSt, VlIcmsSt, VlRedBc, VlIpi;
};
// COD_SIT of a staged document: "00", or "01" (a regular document issued late) when it is dated
// before the period's first day.
QString StagedSituation(rtl::TDateTime issued, rtl::TDateTime periodFirst);
// C100 of a cancelled staged document: COD_SIT "02", its model, series, number and key, then twenty
// empty fields.
QStringList CancelledC100Fields(const TStagedDocument& d);
// C100 of a staged document with the sums of its groups; the ST fields empty when they are zero.
QStringList StagedC100Fields(const TStagedDocument& d, const QString& participant, const QString& situation,
                             const std::vector<TStagedGroup>& groups);
QStringList StagedC170Fields(const TStagedItem& i, const QString& indMov);
// C190 of a group; a CFOP that is not a whole number raises rtl::EConvertError.
QStringList StagedC190Fields(const TStagedGroup& g);

// ---- Block 0 identification ------------------------------------------------------------------
// COD_VER of 0000 by the first day of the period: one row per first day, "007" never.
QString LayoutVersion(rtl::TDateTime periodStart);

// The company row's columns the identification registers read.
struct TCompanyRow {
    QString RazaoSocial, Fantasia, Cnpj, Ie, Im, Cep, Endereco, Nr, Complemento, Bairro, Telefone, FaxSn, Email;
    QString ContNome, ContCpf, ContCrc, ContCnpjEscr, ContCep, ContEndereco, ContNumero, ContComplemento, ContBairro,
        ContTelefone, ContFaxSn, ContEmail, ContCodIbge;
};
// 0000 (fields after REG): the document number in the CPF field when its digits are a valid CPF;
// uf is the company's own state.
QStringList OpeningFields(const TCompanyRow& c, rtl::TDateTime first, rtl::TDateTime limit, bool substitute,
                          const QString& uf);
QStringList CompanyFields(const TCompanyRow& c);    // 0005
QStringList AccountantFields(const TCompanyRow& c); // 0100

// ---- Block E ------------------------------------------------------------------------------------
// One row per state of the participants whose documents of the period (PDATA1 inclusive, PDATA2
// exclusive) carry ICMS paid by substitution, in state order: UF and ST, the state's sum.
QString SubstitutionStatement();
// The fourteen amounts of E110: the credits in the fifth and thirteenth.
QStringList E110Fields(rtl::Currency credits);
// E210: IND_MOV_ST "1" and thirteen amounts, the state's ST in the fifth and thirteenth fields.
QStringList E210Fields(rtl::Currency st);

// ---- Utility bills and block D ----------------------------------------------------------------
// The bill types by their index: "Energia", "Água", "Gás", "Telefone", "Comunicação". The first
// three are reported in block C (C500/C590), the others in block D (D500/D590).
extern const QStringList kBillTypes;
constexpr int kBillEnergy = 0, kBillTelephone = 3;
// COD_CFOP of a bill type: "1.253", "1.949", "1.556", "1.303", "1.303".
QString BillCfop(int type);
// COD_MOD of a bill type: "06", "29", "28", "22", "21".
QString BillModel(int type);
// The ICMS rate of a bill: value x 100 / base as a whole number, halves to the even number; 0 for a
// base of 0.
int BillRate(rtl::Currency value, rtl::Currency base);

// One row of CAD_ENERGIA. Null amounts read as 0, null texts as empty.
struct TBill {
    int Codigo = 0; // 0 for a bill not saved yet
    int CodCliente = 0;
    QString CodCfop;
    rtl::TDateTime Data = 0;
    QString Cst, Situacao, Emitente, Classe, TpLigacao, GrupoTensao;
    QString Documento; // the stored number as text
    QString Serie, SubSerie;
    rtl::Currency VlConsumido, VlDesconto, VlDocumento, BcIcms, VlIcms, BcIcmsSt, VlIcmsSt, VlPis, VlCofins;
    double PcIcms = 0;
    int Tipo = 0;
};
// The fields after REG of C500 and C590 (energy, water, gas) and of D500 and D590 (telephone and
// communication). A bill stores no base reduction, so VL_RED_BC is "0,00".
QStringList C500Fields(const TBill& b);
QStringList C590Fields(const TBill& b);
QStringList D500Fields(const TBill& b);
QStringList D590Fields(const TBill& b);

// One row of CAD_FRETE, the freight documents recorded with the notes.
struct TFreight {
    QString Operacao, TipoEmi, CodCliente, Modelo, Situacao, Serie, Documento, Chave;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor, BcIcms, VlIcms;
    QString TipoFrete, Origem, Cst, Cfop; // Cfop: the stored integer as text ("5352")
};
// D190's CST: a three-character CST as it is, else "0" (origin "BRASIL") or "1" and the CST.
QString FreightCst(const QString& cst, const QString& origin);
// D190's CFOP as an entry: "1" for a first digit 5 or 1, else "2", followed by the rest (6352 ->
// 2352).
QString FreightCfop(const QString& cfop);
QStringList D100Fields(const TFreight& f);
QStringList D190Fields(const TFreight& f);

// ---- The bills screen's code lists ------------------------------------------------------------
struct TCodeList {
    QStringList Codes;        // the combo's items
    QStringList Descriptions; // the label of each item; empty for the voltage groups
};
const TCodeList& BillSituations();  // "00" ... "08"
const TCodeList& BillIssuers();     // "0", "1"
const TCodeList& BillClasses();     // "01" ... "08"
const TCodeList& BillConnections(); // "1", "2", "3"
const TCodeList& VoltageGroups();   // "01 - A1 - ..." ... "14 - B4B - ..."
// The item a typed text selects, tried from the last item to the first: the first whose code (the
// item's first two characters) equals the text's first two characters, or whose code's last digit
// is the text's first character; with twoDigitCodes, codes of 10 and above match on two characters
// only. -1 when none matches.
int TypedCode(const QStringList& items, const QString& typed, bool twoDigitCodes);

// ---- Block 1 ----------------------------------------------------------------------------------------
// Block 1 is written from a period start of 01/07/2012; before it the block is empty.
bool HasFullBlock1(rtl::TDateTime periodStart);
// The thirteen indicators of 1010: the third for fuel, the seventh for cards.
QStringList Indicators1010(bool cards, bool fuel);
// The whole-litre figures of a product's or a tank's day.
struct TFuelDay {
    int64_t Opening = 0, Entries = 0, Outputs = 0, Calibrations = 0;
};
// ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO, each
// made zero when negative.
QStringList FuelDayFields(const TFuelDay& d);
// 1320 of a nozzle's day: no intervention, the counters and the litres sold, each zero when negative.
QStringList NozzleDayFields(const QString& nozzle, int64_t closing, int64_t opening, int64_t calibrations);
// TIPO_MEDICAO of 1350: "0" analogue, "1" digital, else empty.
QString MeterType(const QString& measurement);

// ---- Block H ----------------------------------------------------------------------------------------
// "Somar Qtde Estoque:" (a whole number) and "Somar % Custo:" (a number with the decimal comma);
// false with the message naming the field when one is not.
bool InventoryAdditions(const QString& quantity, const QString& percent, int& addQuantity, double& addPercent,
                        QString& message);
// The stock date: the last day of the stock month.
rtl::TDateTime StockDate(int year, int month);
// H010 after REG: code, the unit's position in 0190, "#########0.000", "############0.000000",
// "########0.00", "0", empty, empty, "0", empty.
QStringList InventoryFields(const QString& code, int unitPosition, double quantity, double unitValue,
                            rtl::Currency itemValue);
// H005 after REG: the stock date, the total and MOT_INV "01" from a period start of 01/07/2012.
QStringList InventoryHeadFields(rtl::TDateTime stockDate, rtl::Currency total, rtl::TDateTime periodStart);
// Consumables and fixed assets are never inventoried.
bool InventoriedKind(const QString& prodTipoItem);

// ---- The inventory workbook's layout -----------------------------------------------------------------
// One cell of the inventory workbook: a text, a number or a formula with its look. Product names are
// text cells; the only formulas are the layout's own.
struct TSheetCell {
    int Row = 0, Column = 0; // 1-based
    QString Text;            // a text, or a formula when Formula is set
    double Number = 0;
    bool IsNumber = false, Formula = false, Bold = false, Blue = false, Fill = false, Right = false;
    QString NumberFormat;
};
// The pages of 50 rows of the inventory: the header, each page's heading row (bold on RGB(132, 255,
// 159)), the carried total under it from the second page on, 47 listing rows (43 on the first page)
// and the page total (blue), the groups by the NCM's substitution flag with their titles and running
// totals, the product rows, and the closing saldos. A group title never stands on a page's last
// listing row: it moves to the next page.
class TInventoryLayout {
public:
    TInventoryLayout(const QString& razaoSocial, const QString& fantasia, const QString& cnpj, const QString& livro,
                     bool estimate);
    // flag: the NCM's substitution flag as text, empty for none.
    void Product(const QString& code, const QString& name, double quantity, const QString& unit, double unitValue,
                 const QString& flag);
    void Finish();
    const std::vector<TSheetCell>& Cells() const { return cells_; }
    // The cell at row and column, null when the layout wrote none.
    const TSheetCell* At(int row, int column) const;
    static const double kWidths[6]; // A to F

private:
    TSheetCell& Put(int row, int column, const QString& text);
    TSheetCell& PutNumber(int row, int column, double value);
    TSheetCell& PutFormula(int row, int column, const QString& formula);
    int NextListingRow(); // closes the page when its listing rows are used up
    void ClosePage();
    bool LastListingRow(int row) const;
    void Heading(int row);

    std::vector<TSheetCell> cells_;
    bool estimate_;
    int page_ = 1, row_ = 6; // the last row written
    int groupAnchor_ = 7, pageAnchor_ = 0, pageTotalRow_ = 0;
    bool started_ = false;
    QString flag_;
    int groupTotalRow_ = 0;
    bool hadTwoGroups_ = false;
};

// ---- E-mail ----------------------------------------------------------------------------------
struct TCompanyMail {
    QString RazaoSocial, Fantasia, Email, Cnpj, Ie, Cidade, Estado, Endereco, Nr, Complemento, Bairro, Cep, Telefone,
        Celular;
};
// The sixteen lines of both messages.
QStringList MailBody(const TCompanyMail& company, const QString& month, const QString& year);
QString XmlMailSubject(const QString& month, const QString& year, const QString& razaoSocial);
QString SpedMailSubject(const QString& month, const QString& year, const QString& razaoSocial);
// The progress text of each step of the mail component (empty for step 2).
QString MailProgressText(int step);
// The SPED file's archive: its name without the folder, the last three characters made "zip".
QString SpedArchiveName(const QString& spedFile);

} // namespace cadSpedRules
