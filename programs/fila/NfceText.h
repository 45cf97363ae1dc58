#pragma once
// The NFC-e of a queued sale as lines of the NF-e text import layout 2.00, free of widgets and of
// the database: the numbering, the nature of the operation, the payment indicator, the recipient
// test, the item selection and declared quantities, the line values and every line of the file.
// The issue routine reads the rows, fills these structures and writes what they return.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

namespace fila {

// ---- nfe.ini ---------------------------------------------------------------------------------

// What the queue program reads of nfe.ini, once at creation of its fiscal data module.
struct TNfeIni {
    bool Exists = false;
    QString NumSerie;
    QString UF;
    bool AmbienteSet = false; // the key Ambiente is written in [WebService]
    int Ambiente = 0;         // 0 production, 1 homologation
    bool Visualizar = false;
    QString ProxyHost, ProxyPorta, ProxyUser, ProxyPass; // the password decrypted
    QString Token;                                       // decrypted
    QString IdCSC;                                       // leading zeros removed, "1" when missing
};
// nfe.ini beside CONFIG.INI in the working folder.
QString NfeIniPath(const QString& workingFolder);
TNfeIni ReadNfeIni(const QString& fileName);
// The environment code of the key and of line B: 2 for Ambiente 1, else 1.
int TpAmb(int ambiente);
// Written to the error file when nfe.ini does not choose the environment: nothing is issued.
extern const QString kNoAmbienteMessage; // "NFC-E NÃO EMITIDA: AMBIENTE NÃO CONFIGURADO EM NFE.INI"

// ---- Header values ---------------------------------------------------------------------------

// The number to issue: the greatest authorised one + 1 + the duplicate refusals of this number.
int NfceNumber(int sequencia, int duplicidade);
// NATUREZA_CFOP without accents, upper-cased, 57 characters and "..." above 60; the fixed
// reversal text for a reversal sale.
QString NatOp(const QString& naturezaCfop, bool estorno);
// 0 cash, 2 term. firstDueOnSaleDay: DT_1VENCIMENTO equals DT_VENDA.
int IndPag(int nrParcelas, const QString& formaPagamento, bool firstDueOnSaleDay, int unpaidReceivables);

// ---- Text cleaning ---------------------------------------------------------------------------

// "&", "<", ">", '"' and "'" as XML references (the reader turns them back).
QString XmlRefs(const QString& text);
// Without "|", so that no value shifts the fields of its line.
QString NoPipe(const QString& text);
// Accents stripped and no "|".
QString Clean(const QString& text);

// ---- Recipient -------------------------------------------------------------------------------

struct TRecipient {
    QString NomeRazao, Fantasia, Email;
    QString CpfCnpj, TipoCliente;
    QString Endereco, Nr, Referencia, Bairro, CodIbge, Municipio, UF, Cep, NomePais, Telefone, Celular;
    QString CodPais;
};
// Identified with address only with a CPF or CNPJ that passes its check digits, is not all zeros,
// and a CEP, address and neighbourhood that are not blank.
bool RecipientIdentified(const TRecipient& r);
// "E", then "E03" or "E02" and "E05" when identified.
QStringList RecipientLines(const TRecipient& r);

// ---- Issuer ----------------------------------------------------------------------------------

struct TIssuer {
    QString RazaoSocial, Fantasia, IE, IM, Cnae, Crt, Cnpj;
    QString Endereco, Nr, Complemento, Bairro, CodIbge, Cidade, Estado, Cep, Telefone;
};
QStringList IssuerLines(const TIssuer& e); // "C", "C02", "C05"

// ---- Header lines ----------------------------------------------------------------------------

struct THeader {
    QString Chave; // the access key, 44 digits
    int cUF = 0;
    QString natOp;
    int indPag = 0;
    int Serie = 1;
    int nNF = 0;
    rtl::TDateTime Emissao = 0;
    QString CodIbge; // the company's municipality code
    int tpAmb = 1;
    QString ChaveReferenciada;
};
int CNFOfKey(const QString& chave);        // characters 39 to 46
int CDVOfKey(const QString& chave);        // the last one
QStringList HeaderLines(const THeader& h); // "NOTAFISCAL|1", "A", "B", "B13"

// ---- Items -----------------------------------------------------------------------------------

// Whether a row of the sale is an item of the document at all: a product line of a product that
// is not a service.
bool ItemCandidate(const QString& tipoVendaItem, const QString& prodTipoItem, const QString& codProduto);
// No valid NCM when the company forbids items without one (SEMNCM "N").
bool NcmMissing(const QString& semNcm, const QString& ncm);

// The four transmitted columns of an item.
struct TDeclared {
    double Qt = 0;
    double Bruto = 0;
    double Desc = 0;
};
enum class TDeclare {
    Included, // the columns are Columns (written when Write)
    LeftOut,  // not in the document, columns untouched
};
struct TDeclaration {
    TDeclare Outcome = TDeclare::Included;
    bool Write = false;
    TDeclared Columns;
};
struct TDeclareInput {
    bool FiscalOnly = false; // ECF_SOFISCAL "S"
    bool Saida = false;      // ENTRADA_SAIDA "SAÍDA"
    bool SaleCpf = false;    // NOTA_CPFCNPJ filled
    double Qtde = 0, VlUnit = 0, VlBruto = 0, Desconto = 0;
    double EstoqueFiscal = 0;
    TDeclared Current; // the columns as stored
};
TDeclaration Declare(const TDeclareInput& in);

// The values of one item line from its declared quantity and discount.
struct TLineValues {
    QString qCom, vUnCom, vProd, vDesc;
    rtl::Currency Prod;     // vProd
    rtl::Currency Discount; // the discount stored in the totals
    rtl::Currency Net;      // the item's share of the net products total
};
TLineValues LineValues(double vlUnit, double quantity, double discount);

struct TItem {
    int nItem = 0;
    QString CodProduto, CodBarras, Servico, Ncm, ExTipi, CodCfop, Unidade;
    bool NcmInvalido = false;
    bool ExTipiSet = false;
    TLineValues Values;
    rtl::Currency Frete, Outras;
    // ICMS from the tax table of the product's group.
    QString Origem, Csosn, Cst, CstIpi, ModBC, ModBCST;
    double AliqDentro = 0, AliqFora = 0;
    bool CustomerInState = false; // the customer's UF is the company's ESTADO
    bool CliSubstituto = false;
    rtl::Currency PCredSN; // the company's Simples credit rate
};
// The ICMS of an item: the rate's text, vICMS and its value.
struct TItemIcms {
    QString pICMS, vICMS;
    rtl::Currency Value;
};
TItemIcms ItemIcms(const TItem& item);
rtl::Currency TotTrib(rtl::Currency vProd); // 18,45 %, two decimals
// "H", "I", "M", "N", the ICMS variant and the IPI lines.
QStringList ItemLines(const TItem& item);

// ---- Totals ----------------------------------------------------------------------------------

struct TTotals {
    rtl::Currency Net, Discount, IcmsBase, Icms, TotTrib;
    int Items = 0;
    // The tax table after the last row exists and has no CSOSN, or one starting with 1 or 2.
    bool IcmsTotals = false;
    QString InfFisco;
};
void AddItem(TTotals& totals, const TItem& item);
QStringList TotalLines(const TTotals& t); // "W", "W02", "Z07"

// The text file: EMPRESA_CAMINHONFE + "\NF-" + number + "-HH_MM_SS.TXT".
QString TextFileName(const QString& folder, int number, rtl::TDateTime now);

} // namespace fila
