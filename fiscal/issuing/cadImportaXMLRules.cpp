// The supplier XML import without a form: the safe read of the file, the rules of each line and
// the load of one document into CAD_PRECOMPRA.

#include "fiscal/issuing/cadImportaXMLRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/ssl/RvdLibXml2.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeNFeR.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <exception>

namespace ImportaXMLRules {

using rtl::Currency;

// ---- Files ---------------------------------------------------------------------------------

QString SemBarraFinal(const QString& pasta)
{
    // Only one trailing backslash goes, so "C:\XML\" becomes "C:\XML". ListarArquivos relies on
    // this, because it puts the separator back itself.
    return pasta.endsWith(QLatin1Char('\\')) ? pasta.left(pasta.size() - 1) : pasta;
}

// The names come back under the folder as it was given, not under the mapped path, so
// LerArquivoNFe maps each one again when it opens it. Subfolders are not searched, and the order
// is whatever the directory iterator yields.
QStringList ListarArquivos(const QString& pasta, bool ocultarImportados)
{
    QStringList out;
    const QString base = SemBarraFinal(pasta);
    // An empty folder, or a lone backslash, ends here with an empty list before any search starts.
    if (base.isEmpty()) return out;
    // Name filters are case-insensitive, as the Windows "*.XML" search is.
    QDirIterator it(win::MapPath(base), {QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // The mark counts anywhere in the name, but only in its exact case, unlike the extension
        // filter.
        if (ocultarImportados && name.contains(kImportado)) continue;
        out << base + QLatin1Char('\\') + name;
    }
    return out;
}

// A blank folder, or one that no longer exists, falls back to kPastaPadrao, which is created on
// the way. A usable folder comes back without its trailing backslash.
QString PastaValida(const QString& pasta)
{
    const QString base = SemBarraFinal(pasta);
    if (!base.trimmed().isEmpty() && win::DirectoryExists(base)) return base;
    win::ForceDirectories(kPastaPadrao);
    return kPastaPadrao;
}

// The checks run from cheap to costly: size, item count, well-formedness, the infNFe tag, and only
// then the reader. Every refusal returns false, but motivo is filled only for too many items, so a
// caller needs its own text for the other cases. The reader fills nfe in place, so its content
// means nothing after a false.
bool LerTextoNFe(const QByteArray& xml, nfe::TNFe& nfe, QString* motivo)
{
    if (xml.size() > kMaxArquivo || xml.trimmed().isEmpty()) return false;
    // The items are counted on the raw bytes, so an oversized document is refused before anything
    // is parsed. Two patterns are needed because the tag may come with or without attributes; a
    // bare "<det" would also count tags such as "<detPag>".
    const qsizetype itens = xml.count("<det ") + xml.count("<det>");
    if (itens > kMaxItens) {
        if (motivo)
            *motivo = QString::fromUtf8("O arquivo tem %1 itens; uma NF-e tem no máximo %2.").arg(itens).arg(kMaxItens);
        return false;
    }
    // Well-formed and without DOCTYPE, checked by the parser that loads no entity and no network.
    dfe::TErroXml erro;
    if (!dfe::LerXmlSeguro(xml, &erro)) return false;
    QString texto = QString::fromUtf8(xml);
    // The missing ">" is deliberate in effect: the tag normally carries attributes such as Id and
    // versao. Well-formed XML of another kind stops here.
    if (!texto.contains(QLatin1String("<infNFe"))) return false;
    // Every occurrence goes, so a declaration repeated on the outer element and on the inner one
    // leaves neither. The leading space is part of the match, which keeps the tag itself intact.
    texto.remove(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    try {
        nfe::TNFeR reader(nfe);
        reader.Leitor().Arquivo = texto;
        return reader.LerXml();
    } catch (const std::exception&) {
        // An exception from the reader becomes a plain refusal, so callers handle one kind of
        // failure only.
        return false;
    }
}

// The text checks and motivo are those of LerTextoNFe; a file that cannot be opened or is too
// large returns false without a reason.
bool LerArquivoNFe(const QString& caminho, nfe::TNFe& nfe, QString* motivo)
{
    QFile f(win::MapPath(caminho));
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.size() > kMaxArquivo) return false;
    // Reading one byte more than the limit lets LerTextoNFe notice a file that grew after the size
    // check; reading exactly the limit would pass a truncated text on.
    return LerTextoNFe(f.read(kMaxArquivo + 1), nfe, motivo);
}

// ---- Rules of one line ---------------------------------------------------------------------

namespace {

// The NF-e layout's literal for goods without a barcode. It is compared exactly, so another
// spelling is treated as a code.
const QString kSemGtin = QStringLiteral("SEM GTIN");

// A 14-character code loses its first character, so "17891234567895" becomes "7891234567895". Any
// other length passes unchanged.
QString Last13Of14(const QString& s) { return s.size() == 14 ? s.mid(1) : s; }

} // namespace

// This key is both searched and stored in CAD_PRODFOR, so a change in how it is built makes the
// stored mappings unreachable. Zeros are stripped before the cut to 13: cProd "123" with
// "07891234567895" gives "1237891234567895", the zero being gone before Last13Of14 looks at the
// length.
QString SupplierItemKey(const QString& cProd, const QString& cEAN)
{
    if (cEAN == kSemGtin) return cProd;
    return cProd + Last13Of14(FuncoesU::StripLeadingZeros(cEAN));
}

// Unlike the item key, this keeps leading zeros apart from the one a 14-character code may lose:
// "00012345678905" becomes "0012345678905".
QString BarcodeOfEan(const QString& cEAN) { return cEAN == kSemGtin ? QString() : Last13Of14(cEAN); }

// "1102" becomes "1.102". An empty or already dotted code returns as it is, so applying this twice
// does no harm; characters after the fourth are dropped.
QString FormatCfop(const QString& cfop)
{
    if (cfop.isEmpty() || cfop.contains(QLatin1Char('.'))) return cfop;
    return cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 3);
}

// Turns the supplier's outgoing code into the buyer's incoming one, for example "5405" into
// "1.403" and "6102" into "2.102". A code outside the table takes companyDefault whatever its
// first digit, and that default may be stored with or without the dot.
QString EntryCfop(const QString& supplierCfop, const QString& companyDefault)
{
    static const QHash<QString, QString> map = {
        {"5910", "1.910"}, {"5401", "1.403"}, {"5101", "1.102"}, {"5102", "1.102"}, {"5152", "1.152"},
        {"5115", "1.113"}, {"5405", "1.403"}, {"5403", "1.102"}, {"5908", "1.908"}, {"5949", "1.949"},
        {"6910", "2.910"}, {"6101", "2.102"}, {"6102", "2.102"}, {"6405", "2.403"}, {"6404", "2.403"},
        {"6403", "2.403"}, {"6401", "2.403"}, {"6908", "2.908"}, {"6949", "2.949"},
    };
    const auto it = map.constFind(supplierCfop.trimmed());
    return FormatCfop(it != map.constEnd() ? *it : companyDefault);
}

// A CSOSN, when present, is the whole answer. Otherwise the goods origin goes in front of the CST,
// so origin 0 with CST 60 reads "060".
QString IcmsSituation(const nfe::TICMS& icms)
{
    if (icms.CSOSN != dfe::csosnVazio) return dfe::CsosnToCode(icms.CSOSN);
    return dfe::GoodsOriginToCode(icms.orig) + dfe::IcmsCstToCode(icms.CST);
}

// There are only two results: the three units listed sell as "KG" and everything else as "UN". The
// comparison is exact, so the unit must arrive trimmed and in upper case, as MontaLinha passes it.
QString SaleUnit(const QString& u)
{
    return (u == QLatin1String("SC") || u == QLatin1String("KG") || u == QLatin1String("K")) ? QStringLiteral("KG")
                                                                                             : QStringLiteral("UN");
}

// For these purchase units one bought is one sold, so MontaLinha gives them factor 1. "SC" is not
// among them although SaleUnit turns it into "KG": its factor has to come from elsewhere.
bool IsUnitOfOne(const QString& u)
{
    static const QStringList units = {"UN",   "UND", "KG", "UNI", "JG",  "FR", "PEC", "CT",
                                      "JOGO", "UN1", "PR", "PC",  "PCS", "GL", "EX"};
    return units.contains(u);
}

// Only the part after the dot depends on the item type; the first digit is carried over. "2.102"
// for "ATIVO IMOBILIZADO" becomes "2.551", and a type not listed leaves the code alone.
QString CfopForItemType(const QString& cfop, const QString& itemType)
{
    QString last;
    if (itemType == QLatin1String("MATERIAL PARA USO E CONSUMO")) last = QStringLiteral(".556");
    else if (itemType == QStringLiteral("MATÉRIA-PRIMA")) last = QStringLiteral(".102");
    else if (itemType == QLatin1String("ATIVO IMOBILIZADO")) last = QStringLiteral(".551");
    else return cfop;
    return (cfop.startsWith(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("2")) + last;
}

namespace {
// These units are exempt from two rules: SuggestedPrice keeps a price they already have, and
// MontaLinha gives a mapped row of theirs no CustoConjunto.
bool IsLiquid(const QString& u) { return u == QLatin1String("L") || u == QLatin1String("LT"); }
} // namespace

// Cost and margin give the price, then the price rounded to cents gives the margin back, so the
// two agree as stored. Cost 3.333 with margin 50 gives 4.9995, hence 5.00, and the margin becomes
// 50.02.
void SuggestedPrice(double custo, const QString& purchaseUnit, TPreco& p)
{
    const Currency sugerido = rtl::RoundCents(custo + custo * p.Margem / 100);
    if (rtl::RoundCents(p.Venda) != sugerido && !(IsLiquid(purchaseUnit) && p.Venda != Currency())) p.Venda = sugerido;
    // With a cost of zero there is nothing to divide by, so the margin stays as it came in.
    if (p.Venda > Currency() && custo > 0) p.Margem = rtl::RoundDecimals(p.Venda.ToDouble() * 100 / custo - 100, 2);
    p.Sugerido.clear();
}

// The list is walked backwards and later assignments overwrite earlier ones, so for each tax the
// first matching row in list order wins. A tax without a matching row keeps the value r came in
// with.
TPisCofins PisCofinsDaTabela(const QList<TPisCofinsTabela>& rows, TPisCofins r)
{
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const TPisCofinsTabela& row = rows[i];
        if (row.EntradaSaida != QStringLiteral("SAÍDA") || row.ComFim) continue;
        // The column holds a code that may be followed by text; its first two characters count, so
        // "01 - ..." gives 1. Text that is not a number gives 0.
        const int cst = row.Cst.left(2).toInt();
        if (row.Imposto == QLatin1String("COFINS")) {
            r.CstCofins = cst;
            r.AliqCofins = row.Incidencia;
        } else if (row.Imposto == QLatin1String("PIS")) {
            r.CstPis = cst;
            r.AliqPis = row.Incidencia;
        }
    }
    return r;
}

// Builds the row in stages that depend on their order: figures of the document, the supplier's
// mapping, the unit rule when no factor is known, the barcode when there was no mapping, and last
// the CFOP by item type. It writes nothing; each lookup goes through consultas, where an unset
// function counts as "not found".
TLinha MontaLinha(const nfe::TDetCollectionItem& det, const QString& chave, const TEmpresa& empresa,
                  const TConsultas& consultas)
{
    const nfe::TProd& p = det.Prod;
    const nfe::TICMS& icms = det.Imposto.ICMS;
    TLinha l;
    // The name of a product it may create: a "&#13;&#10;" of the supplier's text is no part of it.
    l.Produto = rvd::ControlsToBlanks(p.xProd);
    l.Identificacao = p.cProd;
    l.Chave = chave;
    l.QtdeCompra = p.qCom.ToDouble();
    l.UnidadeCompra = p.uCom.trimmed().toUpper();
    l.Bruto = p.vProd;
    // The cost of the line as it reaches the buyer: goods 100 plus freight 10 plus IPI 5 less
    // discount 15 is 100. Unit costs and margins derive from this total, while Bruto keeps the
    // goods value alone.
    l.Total = p.vProd + p.vFrete + p.vSeg + det.Imposto.IPI.vIPI + p.vOutro + icms.vICMSST - p.vDesc;
    l.UnitarioCompra = l.QtdeCompra > 0 ? l.Total.ToDouble() / l.QtdeCompra : 0;
    l.Cfop = EntryCfop(p.CFOP, empresa.CfopCompraDentro);
    l.Cst = IcmsSituation(icms);
    // This case must stay ahead of the lookups: it fixes CST 4 and zero rates for both taxes even
    // when the company has its own entry for the NCM.
    if (icms.CST == dfe::cst60 && icms.CSOSN == dfe::csosnVazio && empresa.CrtEsp.startsWith(QLatin1Char('8'))) {
        l.PisCofins = {4, 4, 0, 0};
    } else if (const auto own = consultas.PisCofins ? consultas.PisCofins(p.NCM) : std::nullopt) {
        l.PisCofins = *own;
    } else {
        l.PisCofins = PisCofinsDaTabela(empresa.PisCofins);
    }
    l.Ncm = p.NCM;
    l.ExTipi = p.EXTIPI;
    l.BcIcms = icms.vBC;
    l.VlIcms = icms.vICMS;
    l.PcIcms = icms.pICMS;
    l.BcIcmsSt = icms.vBCST;
    l.VlIcmsSt = icms.vICMSST;
    l.PcIcmsSt = icms.pICMSST;
    l.VlIpi = det.Imposto.IPI.vIPI;
    l.PcIpi = det.Imposto.IPI.pIPI;
    l.Desconto = p.vDesc;
    l.Frete = p.vFrete;
    l.Outros = p.vOutro;
    l.Seguro = p.vSeg;
    l.Barras = BarcodeOfEan(p.cEAN);
    l.QtdeVenda = l.QtdeCompra;
    l.UnidadeVenda = SaleUnit(l.UnidadeCompra);
    l.ItemKey = SupplierItemKey(p.cProd, p.cEAN);

    QString tipoItem;
    std::optional<double> fator;
    const std::optional<TMapeamento> map = consultas.Mapeamento ? consultas.Mapeamento(l.ItemKey) : std::nullopt;
    // An unmapped item starts from a margin of 100, so a unit cost of 12.50 suggests 25.00. A
    // product found by barcode further down replaces this price.
    if (!map) {
        TPreco preco{100, Currency(), QString()};
        SuggestedPrice(l.UnitarioCompra, l.UnidadeCompra, preco);
        l.Margem = preco.Margem;
        l.Venda = preco.Venda;
        l.Sugerido = preco.Sugerido;
    } else {
        l.CodProduto = map->Produto;
        tipoItem = map->TipoItem;
        // In the access key the document number takes the nine digits after the first 25 (state,
        // year and month, CNPJ, model, series). "000001234" becomes "1234". The offset holds only
        // for a key reduced to its digits, as CarregaNFe passes it.
        const QString numero = FuncoesU::StripLeadingZeros(chave.mid(25, 9));
        if (!numero.isEmpty() && consultas.Validade) l.Validade = consultas.Validade(map->Produto, numero);
        fator = map->Fator;
        const double f = fator.value_or(0);
        l.Fator = f;
        // With factor 12, five boxes costing 300.00 in all become 60 sale units at 5.0000 each,
        // and CustoConjunto, the cost of one box, is 60.00.
        l.QtdeVenda = rtl::RoundDecimals(f * l.QtdeCompra, 2);
        l.UnitarioCompra =
            rtl::RoundDecimals(l.QtdeVenda > 0 ? l.Total.ToDouble() / l.QtdeVenda : l.Total.ToDouble(), 4);
        l.CustoConjunto = f > 1 && !IsLiquid(l.UnidadeCompra) ? Currency(f * l.UnitarioCompra) : Currency();
        l.Venda = map->VlVenda;
        // The price comes from the product's register here; a price computed by SuggestedPrice
        // leaves this field empty instead.
        l.Sugerido = QStringLiteral("N");
        l.UnidadeVenda = map->Unidade;
        // The register's price is kept and the margin follows from it: a price of 7.50 over a cost
        // of 5.00 gives 50. It turns negative when the new cost exceeds the price.
        l.Margem = l.UnitarioCompra > 0 ? rtl::RoundDecimals(l.Venda.ToDouble() * 100 / l.UnitarioCompra - 100, 2) : 0;
        l.VendaConjunto = map->Atacado;
    }
    // Reached by unmapped rows and by mapped ones whose factor is empty or zero. The company's
    // Fator1 setting is tested first, so it also overrides the "MIL" rule.
    if (!fator) {
        if (IsUnitOfOne(l.UnidadeCompra) || empresa.Fator1) {
            l.QtdeVenda = l.QtdeCompra;
            l.Fator = 1;
        } else if (l.UnidadeCompra == QLatin1String("MIL")) {
            // A line of quantity 0 costs 0 rather than dividing by zero.
            l.Fator = 50;
            // Two MIL costing 100.00 in all become 100 sale units at 1.0000 each, with 50.00 as
            // the cost of one purchase unit.
            l.QtdeVenda = l.QtdeCompra * 50;
            l.UnitarioCompra = l.QtdeVenda > 0 ? rtl::RoundDecimals(l.Total.ToDouble() / l.QtdeVenda, 4) : 0;
            l.CustoConjunto =
                l.QtdeCompra > 0 ? Currency(rtl::RoundCents(l.Total.ToDouble() / l.QtdeCompra)) : Currency();
        } else {
            // Zero stands for a factor not yet known. The barcode lookup below can still supply
            // one; otherwise the row is stored with factor and sale quantity at 0.
            l.Fator = 0;
            l.QtdeVenda = 0;
        }
    }
    // A mapping of the supplier outranks the barcode, so this runs only without one. The search
    // takes the code without leading zeros but not cut to 13 digits, unlike l.Barras.
    if (!map && !p.cEAN.isEmpty() && consultas.Barras) {
        if (const auto found = consultas.Barras(FuncoesU::StripLeadingZeros(p.cEAN))) {
            l.CodProduto = found->Produto;
            tipoItem = found->TipoItem;
            l.Venda = found->Preco;
            l.Sugerido = QStringLiteral("N");
            if (found->Atacado > Currency() && found->QtAtacado > 0) {
                l.VendaConjunto = found->Atacado;
                l.Fator = found->QtAtacado;
            }
            // Equal units mean one bought is one sold, but only while no factor above zero has
            // been set by the rules before.
            if ((l.UnidadeCompra == found->Unidade || l.UnidadeCompra == QLatin1String("UND")) && !(l.Fator > 0)) {
                l.QtdeVenda = l.QtdeCompra;
                l.UnidadeVenda = found->Unidade;
                l.Fator = 1;
            }
            // The suggested price has just been replaced by the product's own, so the margin must
            // be derived again from the new price.
            l.Margem =
                l.UnitarioCompra > 0 ? rtl::RoundDecimals(l.Venda.ToDouble() * 100 / l.UnitarioCompra - 100, 2) : 0;
            // Asks CarregaNFe to store the pair of item key and product, so that the next document
            // finds it through the mapping.
            l.GravarMapeamento = true;
        }
    }
    // The item type is known only for a row tied to a product; other rows keep the code from
    // EntryCfop.
    if (l.CodProduto) l.Cfop = FormatCfop(CfopForItemType(l.Cfop, tipoItem));
    return l;
}

// Proposes a supplier record from the issuer's data and only fills the structure; nothing is
// looked up or stored here.
TFornecedorNovo FornecedorDoEmitente(const nfe::TNFe& nfe)
{
    const nfe::TEmit& e = nfe.Emit;
    TFornecedorNovo f;
    f.CpfCnpj = FuncoesU::OnlyDigits(e.CNPJCPF);
    f.Fisica = f.CpfCnpj.size() == 11;
    // Digits 9 to 12 of a CNPJ number the establishment: "12345678000290" gives "0002", so the
    // name gets " - FL.0002". The head office, "0001", and a CPF get no suffix.
    const QString filial = f.CpfCnpj.size() == 14 ? f.CpfCnpj.mid(8, 4) : QString();
    const QString sufixo =
        !filial.isEmpty() && filial != QLatin1String("0001") ? QStringLiteral(" - FL.") + filial : QString();
    f.Nome = e.xNome.toUpper() + sufixo;
    // An absent trade name stays empty instead of becoming a bare suffix.
    f.Fantasia = e.xFant.isEmpty() ? QString() : e.xFant.toUpper() + sufixo;
    f.Ie = e.IE;
    f.Telefone = FuncoesU::OnlyDigits(e.EnderEmit.fone);
    f.Uf = e.EnderEmit.UF;
    f.Municipio = e.EnderEmit.xMun;
    // The postal code is held as a number and has lost its leading zeros, so it is padded back to
    // eight digits: 1234567 becomes "01234567". Zero means none was given.
    f.Cep = e.EnderEmit.CEP > 0 ? QStringLiteral("%1").arg(e.EnderEmit.CEP, 8, 10, QLatin1Char('0')) : QString();
    f.Endereco = e.EnderEmit.xLgr;
    f.Numero = e.EnderEmit.nro;
    f.Bairro = e.EnderEmit.xBairro;
    f.Complemento = e.EnderEmit.xCpl;
    return f;
}

// ---- The load of one document --------------------------------------------------------------

namespace {

QVariant Number(Currency c) { return c.ToDouble(); }
// Optional texts are stored as NULL rather than as an empty string.
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// No row for the company and NCM returns nullopt, which sends MontaLinha on to the general table;
// a row with zero rates is still an answer.
std::optional<TPisCofins> PisCofinsOf(TDatabase& db, int empresa, const QString& ncm)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS "
                       "FROM CAD_PISCOFINS WHERE COD_EMPRESA = :pEmpresa AND NCM_CODIGO = :pNcm"));
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("pNcm")).SetAsString(ncm);
    q.Open();
    if (q.Eof()) return std::nullopt;
    auto f = [&q](const char* c) { return q.FieldByName(QLatin1String(c)); };
    return TPisCofins{f("PISCOFINS_CSTPIS")->AsInteger(), f("PISCOFINS_CSTCOFINS")->AsInteger(),
                      f("PISCOFINS_ALIQUOTAPIS")->AsFloat(), f("PISCOFINS_ALIQUOTACOFINS")->AsFloat()};
}

// The join and the status test hide mappings to products that are inactive or gone. Such an item
// counts as unmapped, so MontaLinha goes on to try its barcode.
std::optional<TMapeamento> MapeamentoOf(TDatabase& db, int fornecedor, const QString& key)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT CAD_PRODFOR.COD_PRODUTO, CAD_PRODFOR.PRODFOR_FATORCONVERSAO, PRODUTOS.PROD_TIPOITEM, PRODUTOS.UNIDADE, "
        "PRODUTOS.VL_VENDA, PRODUTOS.PROD_VLVENDA_ATACADO FROM CAD_PRODFOR "
        "JOIN PRODUTOS ON (PRODUTOS.COD_PRODUTO = CAD_PRODFOR.COD_PRODUTO) "
        "WHERE CAD_PRODFOR.COD_CLIENTE = :pFornecedor AND CAD_PRODFOR.PRODFOR_IDENTIFICACAO = :pChave AND "
        "PRODUTOS.STATUS = 'ATIVO'"));
    q.ParamByName(QStringLiteral("pFornecedor")).SetAsInteger(fornecedor);
    q.ParamByName(QStringLiteral("pChave")).SetAsString(key);
    q.Open();
    if (q.Eof()) return std::nullopt;
    auto f = [&q](const char* c) { return q.FieldByName(QLatin1String(c)); };
    TMapeamento m;
    m.Produto = f("COD_PRODUTO")->AsInteger();
    // An empty or zero factor counts as none: the unit rule decides.
    if (!f("PRODFOR_FATORCONVERSAO")->IsNull() && f("PRODFOR_FATORCONVERSAO")->AsFloat() != 0)
        m.Fator = f("PRODFOR_FATORCONVERSAO")->AsFloat();
    m.TipoItem = f("PROD_TIPOITEM")->AsString();
    m.Unidade = f("UNIDADE")->AsString();
    m.VlVenda = f("VL_VENDA")->AsFloat();
    m.Atacado = f("PROD_VLVENDA_ATACADO")->AsFloat();
    return m;
}

// The document number is compared as a number, and rows without a date are skipped, so a result is
// always a real date.
std::optional<rtl::TDateTime> ValidadeOf(TDatabase& db, int produto, int fornecedor, const QString& numero)
{
    const QVariant v =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 VALIDADE_DATA FROM CAD_VALIDADE WHERE COD_PRODUTO = ? AND "
                                     "COD_CLIENTE = ? AND VALIDADE_COMPRA = ? AND VALIDADE_DATA IS NOT NULL"),
                      {produto, fornecedor, numero.toLongLong()});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // The driver may deliver the column as a date-time or as a plain number; the number is taken
    // as a TDateTime directly.
    return v.typeId() == QMetaType::QDateTime ? rtl::QDateTimeToDateTime(v.toDateTime()) : v.toDouble();
}

// When several active products share a barcode, the lowest COD_PRODUTO wins, which keeps repeated
// loads consistent.
std::optional<TProdutoBarras> BarrasOf(TDatabase& db, const QString& barcode)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT FIRST 1 COD_PRODUTO, VALOR_FIXO, VL_VENDA, CUSTO, PC_LUCRO, PROD_VLVENDA_ATACADO, "
                       "PROD_QT_ATACADO, UNIDADE, PROD_TIPOITEM FROM PRODUTOS WHERE COD_BARRAS = :pBarras AND "
                       "STATUS = 'ATIVO' ORDER BY COD_PRODUTO"));
    q.ParamByName(QStringLiteral("pBarras")).SetAsString(barcode);
    q.Open();
    if (q.Eof()) return std::nullopt;
    auto f = [&q](const char* c) { return q.FieldByName(QLatin1String(c)); };
    TProdutoBarras b;
    b.Produto = f("COD_PRODUTO")->AsInteger();
    const double custo = f("CUSTO")->AsFloat();
    // A fixed price is taken as stored; otherwise it is cost plus margin, so cost 8.00 with
    // PC_LUCRO 25 gives 10.00.
    b.Preco = f("VALOR_FIXO")->AsString() == QLatin1String("S") ? f("VL_VENDA")->AsFloat()
                                                                : custo + custo * f("PC_LUCRO")->AsFloat() / 100;
    b.Atacado = f("PROD_VLVENDA_ATACADO")->AsFloat();
    b.QtAtacado = f("PROD_QT_ATACADO")->AsInteger();
    b.Unidade = f("UNIDADE")->AsString();
    b.TipoItem = f("PROD_TIPOITEM")->AsString();
    return b;
}

void InsereLinha(TDatabase& db, int codigo, int fornecedor, const TLinha& l)
{
    // The values are bound by position: a new column needs its name, its question mark and its
    // value at the same place in all three lists, or later fields land in the wrong columns.
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, COD_CLIENTE, PRECOMPRA_PRODUTO, PRODFOR_IDENTIFICACAO, "
            "PRECOMPRA_CHAVE, "
            "PRECOMPRA_QTDECOMPRADA, PRECOMPRA_UNIDADE_COMPRA, PRECOMPRA_UNITARIOCOMPRA_BRUTO, "
            "PRECOMPRA_UNITARIOCOMPRA, "
            "PRECOMPRA_TOTALCOMPRA, PRECOMPRA_CFOP, PRECOMPRA_CST, PRECOMPRA_CSTPIS, PRECOMPRA_CSTCOFINS, "
            "PRECOMPRA_ALIQUOTAPIS, PRECOMPRA_ALIQUOTACOFINS, PRECOMPRA_NCM, PRECOMPRA_EXTIPI, PRECOMPRA_BCICMS, "
            "PRECOMPRA_VLICMS, PRECOMPRA_PCICMS, PRECOMPRA_BCICMS_ST, PRECOMPRA_VLICMS_ST, PRECOMPRA_PCICMS_ST, "
            "PRECOMPRA_VLIPI, PRECOMPRA_PCIPI, PRECOMPRA_DESCONTO, PRECOMPRA_FRETE, PRECOMPRA_OUTROS, "
            "PRECOMPRA_SEGURO, "
            "COD_BARRAS, PRECOMPRA_QTDEVENDA, PRECOMPRA_UNIDADE_VENDA, COD_PRODUTO, PRECOMPRA_VALIDADE, "
            "PRECOMPRA_FATORCONVERSAO, PRECOMPRA_VALORCUSTOCONJUNTO, PRECOMPRA_VALORVENDA, PRECOMPRA_VALORSUGERIDO, "
            "PRECOMPRA_MARGEMLUCRO, PRECOMPRA_VALORVENDACONJUNTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo,
         fornecedor,
         l.Produto,
         l.Identificacao,
         l.Chave,
         l.QtdeCompra,
         l.UnidadeCompra,
         Number(l.Bruto),
         l.UnitarioCompra,
         Number(l.Total),
         l.Cfop,
         l.Cst,
         l.PisCofins.CstPis,
         l.PisCofins.CstCofins,
         l.PisCofins.AliqPis,
         l.PisCofins.AliqCofins,
         l.Ncm,
         TextOrNull(l.ExTipi),
         Number(l.BcIcms),
         Number(l.VlIcms),
         Number(l.PcIcms),
         Number(l.BcIcmsSt),
         Number(l.VlIcmsSt),
         Number(l.PcIcmsSt),
         Number(l.VlIpi),
         Number(l.PcIpi),
         Number(l.Desconto),
         Number(l.Frete),
         Number(l.Outros),
         Number(l.Seguro),
         TextOrNull(l.Barras),
         l.QtdeVenda,
         l.UnidadeVenda,
         l.CodProduto ? QVariant(*l.CodProduto) : QVariant(),
         l.Validade ? QVariant(rtl::DateTimeToQDateTime(*l.Validade)) : QVariant(),
         l.Fator,
         Number(l.CustoConjunto),
         Number(l.Venda),
         TextOrNull(l.Sugerido),
         l.Margem,
         Number(l.VendaConjunto)});
}

// The next key: the generator, moved past rows written before it existed.
int NextCodigo(TDatabase& db, bool& checked)
{
    int64_t k = db.GenId(QStringLiteral("GEN_PRECOMPRA_ID"));
    // The caller holds the flag for a whole load, so the table's maximum is read only for the
    // first row; the keys after it come straight from the generator.
    if (!checked) {
        checked = true;
        const QVariant max = db.QueryValue(QStringLiteral("SELECT MAX(PRECOMPRA_CODIGO) FROM CAD_PRECOMPRA"));
        // If the generator gives 5 while the table already reaches 40, it is advanced by 36 and
        // the key becomes 41.
        if (max.isValid() && !max.isNull() && max.toLongLong() >= k)
            k = db.GenId(QStringLiteral("GEN_PRECOMPRA_ID"), max.toLongLong() - k + 1);
    }
    return int(k);
}

} // namespace

// Loads one document and reports the outcome in Estado. The totals and names are filled before the
// supplier is looked up, so they can be shown even when no supplier was found. Loading the same
// document again replaces its rows.
TCarga CarregaNFe(TDatabase& db, const nfe::TNFe& nfe, const TEmpresa& empresa,
                  const std::function<void(int, int)>& progress)
{
    TCarga r;
    // The Id attribute carries letters before the access key; only the digits are kept, and they
    // identify the document's rows in CAD_PRECOMPRA.
    r.Chave = FuncoesU::OnlyDigits(nfe.infNFe.ID);
    if (r.Chave.isEmpty()) {
        r.Estado = TCarga::SemChave;
        return r;
    }
    const nfe::TICMSTot& t = nfe.Total.ICMSTot;
    r.Total = t.vNF;
    r.Frete = t.vFrete;
    r.Seguro = t.vSeg;
    r.Outras = t.vOutro;
    r.Ipi = t.vIPI;
    r.FornecedorXml = nfe.Emit.xNome + QStringLiteral(" (") + nfe.Emit.xFant + QLatin1Char(')');

    // The recipient by digits on both sides: a CNPJ stored with punctuation still matches.
    const QString dest = FuncoesU::OnlyDigits(nfe.Dest.CNPJCPF);
    // A document for another recipient is still loaded; Destinada only reports whether a
    // registered company matched. The loop ends at the first match.
    if (!dest.isEmpty()) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CNPJ IS NOT NULL"));
        for (q.Open(); !q.Eof() && !r.Destinada; q.Next())
            r.Destinada = FuncoesU::OnlyDigits(q.FieldByName(QStringLiteral("CNPJ"))->AsString()) == dest;
    }

    // The supplier: registered with the bare digits or with the tax id's mask.
    const QString emitente = FuncoesU::OnlyDigits(nfe.Emit.CNPJCPF);
    const QString masked = emitente.size() == 14   ? FuncoesU::FormatCnpj(emitente)
                           : emitente.size() == 11 ? FuncoesU::FormatCpf(emitente)
                                                   : emitente;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT FIRST 1 COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_FOR_SN FROM CLIENTES WHERE "
            "CLI_STATUS = 'ATIVO' AND (CPF_CNPJ = :pDigitos OR CPF_CNPJ = :pMascara) ORDER BY COD_CLIENTE"));
        q.ParamByName(QStringLiteral("pDigitos")).SetAsString(emitente);
        q.ParamByName(QStringLiteral("pMascara")).SetAsString(masked);
        q.Open();
        // An empty tax id could match a client registered without one, so a row found that way is
        // ignored.
        if (!emitente.isEmpty() && !q.Eof()) {
            r.Fornecedor = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
            const QString nome = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
            const QString fantasia = q.FieldByName(QStringLiteral("FANTASIA"))->AsString();
            r.FornecedorSistema =
                nome + (fantasia != nome ? QStringLiteral(" (") + fantasia + QLatin1Char(')') : QString());
            // A client who now appears as an issuer is marked as a supplier too. This happens
            // before the guarded load and is not part of it.
            if (q.FieldByName(QStringLiteral("CLI_FOR_SN"))->AsString() != QLatin1String("S"))
                db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET CLI_FOR_SN = 'S' WHERE COD_CLIENTE = ?"),
                           {r.Fornecedor});
        }
    }
    // A negative code means no supplier was found. No line can be built without one, and rows left
    // under this key by an earlier load are removed as well.
    if (r.Fornecedor < 0) {
        db.ExecSQL(QStringLiteral("DELETE FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = ?"), {r.Chave});
        r.Estado = TCarga::SemFornecedor;
        return r;
    }

    // The lookups capture db, r and empresa by reference and need r.Fornecedor already settled, so
    // they must be built after the supplier search and not outlive this call.
    const TConsultas consultas{
        [&](const QString& ncm) { return PisCofinsOf(db, empresa.Codigo, ncm); },
        [&](const QString& key) { return MapeamentoOf(db, r.Fornecedor, key); },
        [&](int produto, const QString& numero) { return ValidadeOf(db, produto, r.Fornecedor, numero); },
        [&](const QString& barcode) { return BarrasOf(db, barcode); },
    };
    const int count = nfe.Det.Count();
    // Each line counts three steps: two once its row is inserted and one after its mapping.
    const int maximum = 3 * count;
    int position = 1;
    auto advance = [&](int by) {
        position += by;
        if (progress) progress(position, maximum);
    };
    if (progress) progress(position, maximum);
    try {
        // The old rows go only with the new ones: a fault on the way keeps them.
        TTransactionGuard guard(&db, QStringLiteral("importa_xml"));
        db.ExecSQL(QStringLiteral("DELETE FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = ?"), {r.Chave});
        bool checked = false;
        for (int i = 0; i < count; ++i) {
            // The lookups see what this load has already written: when an item appears twice, the
            // second line can find the mapping stored for the first.
            const TLinha l = MontaLinha(nfe.Det[i], r.Chave, empresa, consultas);
            InsereLinha(db, NextCodigo(db, checked), r.Fornecedor, l);
            advance(2);
            if (l.GravarMapeamento && l.CodProduto) {
                // A failed insert, such as a mapping that already exists, is undone back to this
                // mark alone, so the rows inserted so far survive and the loop goes on.
                const uint64_t mark = db.SetSavepoint();
                try {
                    db.ExecSQL(
                        QStringLiteral("INSERT INTO CAD_PRODFOR (PRODFOR_IDENTIFICACAO, COD_CLIENTE, COD_PRODUTO, "
                                       "PRODFOR_FATORCONVERSAO) VALUES (?, ?, ?, ?)"),
                        {l.ItemKey, r.Fornecedor, *l.CodProduto, l.Fator});
                    db.ReleaseSavepoint(mark);
                } catch (const std::exception&) {
                    // The mapping is a convenience: the row is written without it.
                    db.RollbackToSavepoint(mark);
                }
            }
            advance(1);
        }
        // Linhas and Estado are set only after the commit, so Carregado means the rows are stored.
        guard.Commit();
        r.Linhas = count;
        r.Estado = TCarga::Carregado;
    } catch (const std::exception& e) {
        // A fault during the load ends here as text in Erro, so the caller must look at Estado.
        // Faults in the company and supplier queries above are outside this block and do
        // propagate.
        r.Erro = QString::fromUtf8(e.what());
        r.Estado = TCarga::Falhou;
    }
    return r;
}

// An unknown company code is no error: the result then has its code and the PIS/COFINS table, with
// the other fields at their defaults.
TEmpresa LeEmpresa(TDatabase& db, int codEmpresa)
{
    TEmpresa e;
    e.Codigo = codEmpresa;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT CNPJ, COD_CFOP_COMPRA_DENTRO, CRT_ESP, FATOR1 FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
        q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(codEmpresa);
        q.Open();
        if (!q.Eof()) {
            e.Cnpj = q.FieldByName(QStringLiteral("CNPJ"))->AsString();
            e.CfopCompraDentro = q.FieldByName(QStringLiteral("COD_CFOP_COMPRA_DENTRO"))->AsString();
            e.CrtEsp = q.FieldByName(QStringLiteral("CRT_ESP"))->AsString();
            e.Fator1 = q.FieldByName(QStringLiteral("FATOR1"))->AsString() == QLatin1String("S");
        }
    }
    TQuery t(&db);
    // The order carries meaning: PisCofinsDaTabela takes the first open row per tax, so among rows
    // of one COD_IMPOSTOS the earliest start comes first.
    t.SQL.SetText(QStringLiteral("SELECT BO_IMPOSTO, BO_ENTRADA_SAIDA, CST, INCIDENCIA, FIM_VIGENCIA FROM PISCOFINS "
                                 "ORDER BY COD_IMPOSTOS, INICIO_VIGENCIA, COD_PISCOFINS"));
    for (t.Open(); !t.Eof(); t.Next())
        e.PisCofins << TPisCofinsTabela{t.FieldByName(QStringLiteral("BO_IMPOSTO"))->AsString(),
                                        t.FieldByName(QStringLiteral("BO_ENTRADA_SAIDA"))->AsString(),
                                        t.FieldByName(QStringLiteral("CST"))->AsString(),
                                        t.FieldByName(QStringLiteral("INCIDENCIA"))->AsFloat(),
                                        !t.FieldByName(QStringLiteral("FIM_VIGENCIA"))->IsNull()};
    return e;
}

// An empty folder is stored as NULL, which clears the company's setting.
void GravaPasta(TDatabase& db, int codEmpresa, const QString& pasta)
{
    db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET EMPRESA_CAMINHO_XML = ? WHERE COD_EMPRESA = ?"),
               {TextOrNull(pasta), codEmpresa});
}

} // namespace ImportaXMLRules
