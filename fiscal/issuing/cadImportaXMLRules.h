#pragma once
// The supplier XML import without a form: reading a supplier's NF-e file safely, the rules that
// turn each of its lines into a pre-entry row (CAD_PRECOMPRA) and the load of one document, which
// finds the supplier, replaces the document's rows in one transaction and matches each line to an
// own product through CAD_PRODFOR or the barcode. The import screen shows what the load answers
// and writes the header totals into the purchase.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace nfe {
class TNFe;
class TDetCollectionItem;
class TICMS;
} // namespace nfe

namespace ImportaXMLRules {

inline const QString kPastaPadrao = QStringLiteral("c:\\rivurudi\\entradas");
inline const QString kArquivoInvalido = QStringLiteral("Arquivo NFe Inválido");
inline const QString kNaoDestinada = QStringLiteral("Atenção! Está nota não é destinada à sua empresa.");
inline const QString kImportarFornecedor = QStringLiteral("FAVOR IMPORTAR O FORNECEDOR (F12)");
inline const QString kImportado = QStringLiteral("IMPORTADO)");
// A supplier file far above any real NF-e is refused before it is read.
inline constexpr qint64 kMaxArquivo = 16 * 1024 * 1024;

// ---- Files ---------------------------------------------------------------------------------
// The folder text with one trailing "\" removed.
QString SemBarraFinal(const QString& pasta);
// The XML files of a folder (not of its sub-folders) as full paths (folder + "\" + name), in the
// order the file system gives them; names holding "IMPORTADO)" are left out when asked.
QStringList ListarArquivos(const QString& pasta, bool ocultarImportados);
// The folder itself when it exists, else the default folder, created when missing.
QString PastaValida(const QString& pasta);
// Reads a supplier NF-e into the model: refused (false) when the file is missing, above
// kMaxArquivo, not well-formed, declares a DOCTYPE (no entity is ever expanded or fetched) or is
// no NF-e.
// False for what is no NF-e; `motivo`, when given, gets the reason the screen adds to its message
// (more items than the 990 the layout allows, refused before the reading).
bool LerArquivoNFe(const QString& caminho, nfe::TNFe& nfe, QString* motivo = nullptr);
bool LerTextoNFe(const QByteArray& xml, nfe::TNFe& nfe, QString* motivo = nullptr);
inline constexpr int kMaxItens = 990;

// ---- Rules of one line ---------------------------------------------------------------------
// cProd alone for "SEM GTIN", else cProd + the GTIN without leading zeros (its last 13 of 14).
QString SupplierItemKey(const QString& cProd, const QString& cEAN);
// The row's barcode: empty for "SEM GTIN", the last 13 characters of a 14-character GTIN.
QString BarcodeOfEan(const QString& cEAN);
// "1102" -> "1.102"; a text with a "." stays as it is.
QString FormatCfop(const QString& cfop);
// The entry CFOP for the supplier's CFOP, else the company default; always in the "1.102" form.
QString EntryCfop(const QString& supplierCfop, const QString& companyDefault);
// The CSOSN when the line carries one, else the origin digit and the CST ("0" + "60" -> "060").
QString IcmsSituation(const nfe::TICMS& icms);
// "KG" for purchases in "SC", "KG" or "K", else "UN".
QString SaleUnit(const QString& purchaseUnit);
// Units whose sale quantity is the purchase quantity when no factor is known.
bool IsUnitOfOne(const QString& purchaseUnit);
// The item type's CFOP ("MATÉRIA-PRIMA" -> 1.102/2.102 ...), keeping the 1 or 2 series.
QString CfopForItemType(const QString& cfop, const QString& itemType);

// The suggested price for unit cost C and margin M: sale price round2(C + C*M/100) unless a
// liquid ("L", "LT") already has one; the margin follows the price; the suggestion mark cleared.
struct TPreco {
    double Margem = 0;
    rtl::Currency Venda;
    QString Sugerido;
};
void SuggestedPrice(double custo, const QString& purchaseUnit, TPreco& p);

struct TPisCofins {
    int CstPis = 0, CstCofins = 0;
    double AliqPis = 0, AliqCofins = 0;
};
// One row of the PIS/COFINS table in the order the main data module offers them.
struct TPisCofinsTabela {
    QString Imposto;      // "PIS" or "COFINS"
    QString EntradaSaida; // "SAÍDA" for outgoing rates
    QString Cst;          // code and description
    double Incidencia = 0;
    bool ComFim = false; // an end of validity is set
};
// The walk of the table from last to first: the first qualifying row of each tax wins.
TPisCofins PisCofinsDaTabela(const QList<TPisCofinsTabela>& rows, TPisCofins start = {});

// What the load knows of the company.
struct TEmpresa {
    int Codigo = 0;
    QString Cnpj;                      // as stored, maybe punctuated
    QString CfopCompraDentro;          // COD_CFOP_COMPRA_DENTRO
    QString CrtEsp;                    // special tax regime text
    bool Fator1 = false;               // FATOR1 'S'
    QList<TPisCofinsTabela> PisCofins; // tbPisCofins, in its own order
};

// The CAD_PRODFOR mapping of a line, with its active product.
struct TMapeamento {
    int Produto = 0;
    std::optional<double> Fator;
    QString TipoItem, Unidade;
    rtl::Currency VlVenda, Atacado;
};
// An active product found by barcode.
struct TProdutoBarras {
    int Produto = 0;
    rtl::Currency Preco; // VL_VENDA when fixed, else cost plus its margin
    rtl::Currency Atacado;
    int QtAtacado = 0;
    QString Unidade, TipoItem;
};
// The lookups one line needs; the load answers them from the database, tests from tables.
struct TConsultas {
    std::function<std::optional<TPisCofins>(const QString& ncm)> PisCofins;
    std::function<std::optional<TMapeamento>(const QString& itemKey)> Mapeamento;
    std::function<std::optional<rtl::TDateTime>(int produto, const QString& numero)> Validade;
    std::function<std::optional<TProdutoBarras>(const QString& barcode)> Barras;
};

// One pre-entry row as the load writes it.
struct TLinha {
    QString Produto, Identificacao, Chave, Barras, Ncm, ExTipi, Cfop, Cst;
    QString UnidadeCompra, UnidadeVenda, Sugerido;
    std::optional<int> CodProduto;
    double QtdeCompra = 0, QtdeVenda = 0, Fator = 0;
    double UnitarioCompra = 0; // cost of one sale unit
    rtl::Currency Bruto, Total, CustoConjunto, VendaConjunto, Desconto, Frete, Seguro, Outros;
    rtl::Currency Venda;
    double Margem = 0;
    rtl::Currency BcIcms, VlIcms, PcIcms, BcIcmsSt, VlIcmsSt, PcIcmsSt, VlIpi, PcIpi;
    TPisCofins PisCofins;
    std::optional<rtl::TDateTime> Validade;
    // A barcode match to record in CAD_PRODFOR (supplier item key, product, factor).
    bool GravarMapeamento = false;
    QString ItemKey;
};
// Builds the row of one document line (steps of the load inside the loop, without writing).
TLinha MontaLinha(const nfe::TDetCollectionItem& det, const QString& chave, const TEmpresa& empresa,
                  const TConsultas& consultas);

// What "F12 - Importar Fornecedor" fills a new supplier with, from the document's emitter: the
// name upper-cased, with " - FL." and the branch digits when they are not "0001".
struct TFornecedorNovo {
    QString Nome, Fantasia, CpfCnpj, Ie, Telefone, Uf, Municipio, Cep, Endereco, Numero, Bairro, Complemento;
    bool Fisica = false; // an 11-digit tax id
};
TFornecedorNovo FornecedorDoEmitente(const nfe::TNFe& nfe);

// ---- The load of one document --------------------------------------------------------------
struct TCarga {
    enum TEstado { Invalido, SemChave, SemFornecedor, Carregado, Falhou };
    TEstado Estado = Invalido;
    QString Chave;
    // Header totals taken from the document (only those above 0 are written to the purchase).
    rtl::Currency Total, Frete, Seguro, Outras, Ipi;
    bool Destinada = false; // the recipient is this company: NOTA_GERAR_SPED "S"
    QString FornecedorXml;  // xNome + " (" + xFant + ")"
    int Fornecedor = -1;
    QString FornecedorSistema;
    int Linhas = 0;
    QString Erro; // the fault that stopped the loop; the document's previous rows are kept
};
// Loads a read document: the supplier (marked as supplier when found), then the document's rows
// replaced in one transaction. progress(position, maximum) follows the loop.
TCarga CarregaNFe(TDatabase& db, const nfe::TNFe& nfe, const TEmpresa& empresa,
                  const std::function<void(int, int)>& progress = {});
// The company row's settings the load needs, with the PIS/COFINS table in its offered order.
TEmpresa LeEmpresa(TDatabase& db, int codEmpresa);
// Stores the import folder of the company.
void GravaPasta(TDatabase& db, int codEmpresa, const QString& pasta);

} // namespace ImportaXMLRules
