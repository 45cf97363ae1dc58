#pragma once
// The sale receipt of the queue program without widgets: the receipt as a list of lines with
// running attributes (Lucida Console, a size, bold or regular, a bold prefix), the formatting
// rules, the receipt's rows and payment sums as read from the database, the derived amounts, and
// the sections from the station message to the payment summary.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace SaleDocument {
struct TSaleDocument;
struct TQueueReceiptNames;
} // namespace SaleDocument

namespace fila::recibo {

// ---- The document ------------------------------------------------------------------------------

struct TLine {
    QString Text;
    int Size = 9;
    bool Bold = false;  // the whole line
    int BoldPrefix = 0; // its first characters bold (the margin counted)
    QString Picture;    // a picture line: the logo's local file (Text is then empty)
};

class TReceipt {
public:
    // Attributes of the lines added from now on; they stay until changed.
    int Size = 9;
    bool Bold = false;
    int Indent = 0; // paragraph indent of the whole receipt, in points

    void Add(const QString& text);
    // Adds the line, makes its first k characters bold and resets the running attributes to regular.
    void AddPrefix(const QString& text, int k);
    // The same effect on the last line written.
    void PrefixLast(int k);
    void AddPicture(const QString& file);
    void Clear() { lines_.clear(); }
    const QList<TLine>& Lines() const { return lines_; }
    QStringList Texts() const; // a picture line is "[LOGO]"
    // One line per receipt line: size, "B" (bold) or "bN" (bold prefix), "|", the text.
    QString Dump() const;
    // Rich text for the printer.
    QString Html() const;

private:
    QList<TLine> lines_;
};

// ---- Formatting ---------------------------------------------------------------------------------

QString Fmt(const QString& mask, double value);  // Brazilian separators
QString Money(rtl::Currency value);              // "###,###,##0.00"
QString RightTo(const QString& text, int n);     // blanks in front up to n
QString LeftTo(const QString& text, int n);      // blanks after up to n
QString Centred(const QString& text, int width); // Round((w - len) / 2) blanks in front, halves to even
QString Blanks(int n);                           // none when n < 1
// "DD/MM/YYYY HH:MM:SS", the time left out at exactly midnight; empty for no date.
QString DateTimeText(rtl::TDateTime value);
// The customer's or company's document from its digits: 11 digits as a CPF, otherwise a CNPJ.
QString FormattedDocument(const QString& stored);
QString formataCPF(const QString& digits);
QString formatacnpj(const QString& digits);
// Word of the table number: 'M' "MESA", 'C' "COMANDA", 'P' "PULSEIRA"; another value as stored.
QString TableWord(const QString& empresaMesa);
// "0045" for 45: at least four characters.
QString DocumentNumber(const QString& code);
// The discount's percentage text: "12,5" for 12,50, "10" for 10,00.
QString PercentText(double percent);

// ---- Inputs ------------------------------------------------------------------------------------

struct TCompany {
    QString Fantasia, Cnpj, Telefone, Endereco, Nr, Bairro, Cidade, Estado;
    QString Ramo;          // EMPRESA_RAMOATIVIDADE
    QString Mesa;          // EMPRESA_MESA
    QString CodConsumidor; // EMPRESA_COD_CONSUMIDOR
    QString ObsProcon;
    bool Laundry() const { return Ramo == QStringLiteral("LAVANDERIA"); }
    bool Market() const { return Ramo == QStringLiteral("MERCADO"); }
};

struct TStation {
    QString ImpressoraNfce; // ECF_IMPRESSORA_NFCE
    int MargemEsq = 0;
    int LinhasSaltar = 0;
    QString MsgCupom;
    QString Aprazo1Via;
    QString Comissao; // ECF_COMISSAO
    double Taxa = 0;  // ECF_TAXA
    bool NfcePrinterConfigured() const;
};

// The job kind groups of the receipt.
struct TJobKind {
    QString Tipo;
    bool QrCode = false;
    bool Nfce() const;
    bool NfcePrinting() const;
    bool ItemLines() const;
    bool ItemHeading() const;
    bool ProductionTicket() const { return Tipo == QStringLiteral("P"); }
};

struct TGarment {
    double Qtde = 0;
    QString Descricao;
};

// One row of the receipt query: one group of equal sale lines, with the sale's own columns.
struct TRow {
    QString TipoCliente, CpfCnpj, RgIe, NomeRazao, Celular, TelefoneResidencial, Convenio;
    QString EnderecoResidencial, NrResidencial, BairroResidencial;
    QString VendaMercadoCodigo;
    QString Codigo, CodFuncionario;
    double Qtde = 0;
    rtl::Currency CliCredito, TotRecParcial;
    QString TrocoCredito; // NOTA_TROCO_CREDITO
    QString EntregarObs, Observacao;
    QString Unidade;
    double Medida = 0, QtUnd = 0;
    rtl::Currency VlCusto, VlUnit, VlTotal, VlDesconto, VlTotalLiquido;
    QString CodProduto, Grupo;
    QString NomeProduto, InfAdicional;
    rtl::Currency TotalBruto, TotalLiquido, DescontoProdutos, TotalJuros;
    QString NotaMesa, FormaPagamento;
    QString CelComplementares, CelDefeito, CelModelo, CelCor, CelFabricante, CelImei, CelAcessorios;
    QString BoOrcamento;
    rtl::TDateTime ValidadeOrc = 0, DtVenda = 0;
    QString ComEssencia;
    double Altura = 0, Largura = 0;
    bool LarguraNull = true;
    QString MaterialDescricao, CorDescricao;
    QString CodCliente;
    QString NomeMunicipio, Uf;
    QString SenhaPainel, NotaIdentificacao;
    QString EntregarTelefone, EntregarLocal, EntregarPara, BairroNome;
    QList<TGarment> Garments; // of every sale line the row merges
};

// The payment sums over the sale's receivables (null sums as 0).
struct TPaid {
    rtl::Currency Dinheiro, TrocoCredito, CredCli, TrocoBanco, TrocoCheque, TrocoDinheiro, Banco, CartaoCredito, Cheque,
        Online, ContraVale, TrocoContraVale, Aparelho, Boleto, Desconto, Permuta;
    int TotParcelas = 0;
};

struct TParcela {
    int Parcela = 0;
    rtl::Currency TrocoBanco, TrocoCheque, TrocoDinheiro, TrocoCredito, Banco, Cheque, VlParcela, Dinheiro, Restante;
    QString Aprazo; // RECEBER_APRAZO: 'S' on credit
    int NrParcelas = 0;
    rtl::TDateTime Vencimento = 0;
};

struct TData {
    QList<TRow> Rows;
    TPaid Paid;
    QList<TParcela> Parcelas;
    const TRow& Sale() const; // the first row, or an empty one when every line is cancelled
};

// ---- Derived amounts ----------------------------------------------------------------------------

struct TAmounts {
    rtl::Currency P1, P2;
    rtl::Currency Aprazo;       // the amount on credit of the receipt
    rtl::Currency AprazoAceite; // of the acknowledgement: 0 unless BO_ORCAMENTO is 'N'
    QString NomeEmpresaAceite;  // first 40 characters of the name, accents stripped, trimmed
    QString Documento;          // four digits at least
    QString DocumentoCliente;   // formatted CPF/CNPJ
};
TAmounts Derive(const TData& data, const TCompany& company);

// ---- Queries ------------------------------------------------------------------------------------

// The receipt's rows of a loaded sale: its lines not cancelled summed by code, seller, product,
// name, note, measures, material and colour, in that order; a supermarket's only those of a
// product with a group. A sale with no line gives one row of its own where a line needs no product.
// A laundry's row lists the garments of every line of its code, name, cost, measures, material and
// colour.
QList<TRow> Rows(const SaleDocument::TSaleDocument& sale, const SaleDocument::TQueueReceiptNames& names,
                 const TCompany& company);
// The sale through the document, with every RECEBER row of it, and the names beside it, then the
// payments and the open instalments; the tray picture after each of the three steps (4, 0, 4).
TData Load(TDatabase* db, int sale, const TCompany& company, const std::function<void(int)>& tray = {});

// ---- Sections -----------------------------------------------------------------------------------

struct TContext {
    TCompany Company;
    TStation Station;
    TJobKind Job;
    QString Logo; // local file of the logo, empty for none
};

QString Margin(const TStation& station);
// Station message between two lines of 40 asterisks.
void StationMessage(TReceipt& r, const TContext& c);
// Logo (not for an NFC-e printing job), heading and company block.
void Header(TReceipt& r, const TContext& c);
void CustomerBlock(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a);
void DatesAndDocument(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a);

// What the item walk leaves for the later sections.
struct TItemCounts {
    int Items = 0, Pieces = 0, Sewing = 0;
    QString Seller;
};
TItemCounts Items(TReceipt& r, const TContext& c, const TData& d);
void Totals(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TItemCounts& n);
// What the closing sections read besides the receipt's rows.
struct TClosing {
    bool SenhaAtendimento = false; // CONFIG.INI "SENHAATENDIMENTO=SIM"
    rtl::Currency Debts, Limit;    // the customer's open instalments and monthly limit
    QString SellerName;            // NM_FUNCIONARIO of the seller code
    rtl::TDateTime Today = 0;
    QString WebAddress; // accents stripped
};
// The customer's open debts and monthly limit, and the seller's name.
void LoadClosing(TDatabase* db, const TRow& sale, const QString& seller, TClosing& out);

// Today's date in capitals: "SEGUNDA-FEIRA, 14 DE DEZEMBRO DE 2026."
QString DateText(rtl::TDateTime today);
// The text cut at word boundaries into lines of at most `width` characters (a longer word is cut);
// its own line breaks kept.
QStringList Wrap(const QString& text, int width);
// The five lines of the credit acceptance.
QStringList AcceptanceLines();
// A sale on credit: the amount on credit, formatted, is neither empty nor "0,00".
bool OnCredit(rtl::Currency aprazo);

// The closing sections after the payment summary (the whole list for every job but a production ticket).
void Closing(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TItemCounts& n,
             const TClosing& k);
// The consumer-protection notice and the web address.
void Notice(TReceipt& r, const TContext& c, const TClosing& k);
// Whether the credit-sale acknowledgement prints before the receipt.
bool AcknowledgementDue(const TContext& c, const TAmounts& a);
void Acknowledgement(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TClosing& k);

// ---- The NFC-e consumer receipt's fiscal block -------------------------------------------------

// What the receipt reads of the sale's own issued document.
struct TNfceDocument {
    int nNF = 0;
    QString serie;
    QString Id; // "NFe" + the access key
    rtl::Currency vTotTrib;
};
// Reads the document file (a local path); raises when it cannot be read or holds no NFC-e.
TNfceDocument ReadNfceDocument(const QString& file);
QString NfceKey(const QString& id);            // the key: the first "NFe" removed, at most 99 characters
QString NfceConsultLine(const QString& state); // the production consult address without its first "http://"
// The seven lines at 17 blanks: number and series, emission, protocol and its date, taxes (the
// document's own vTotTrib, as transmitted).
QStringList NfceFiscalLines(const TNfceDocument& doc, rtl::TDateTime emitted, const QString& protocol,
                            const QString& authorised);

// The whole receipt from the station message to the closing sections.
TItemCounts Compose(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TClosing& k = {});

} // namespace fila::recibo
