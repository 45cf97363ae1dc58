#include "fiscal/issuing/cadImportaNFERules.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ImportaNFERules {

namespace {

// Only a to z become capitals, as the page headings are matched.
QString UpperAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

int FindAZ(const QString& text, const QString& label, int from = 0)
{
    return UpperAZ(text).indexOf(UpperAZ(label), from);
}

int IntOf(const QString& s, int def = 0) { return rtl::StrToIntDef(s.trimmed(), def); }

[[noreturn]] void Falha(const QString& msg) { throw rtl::Exception(msg); }

int NumberOrFail(const QString& s, const QString& what)
{
    int v = 0;
    if (!rtl::TryStrToInt(s.trimmed(), v))
        Falha(what + QStringLiteral(" inválido na página: \"") + s + QLatin1Char('"'));
    return v;
}

// The part of an address before its first ","; an address without one is the street itself.
QString StreetOf(const QString& endereco)
{
    const int i = endereco.indexOf(QLatin1Char(','));
    return (i < 0 ? endereco : endereco.left(i)).trimmed();
}

rtl::TDateTime DateTimeOrZero(const QString& s)
{
    rtl::TDateTime d = 0;
    const QString t = s.trimmed();
    if (rtl::TryStrToDateTime(t, d) || rtl::TryStrToDateTime(t.left(19), d) || rtl::TryStrToDate(t.left(10), d))
        return d;
    return 0;
}

rtl::TDateTime DateOrZero(const QString& s)
{
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(s.trimmed().left(10), d) ? d : 0;
}

template <typename T, typename F> void Code(T& field, const QString& value, F conv)
{
    bool ok = false;
    const T v = conv(ok, value.trimmed());
    if (ok) field = v;
}

// The number of an item's quantity or price, read again with its digits, "," and "-" only.
double ItemValue(const QString& text, const QString& label)
{
    const QString raw = PageField(text, label);
    QString kept;
    for (QChar c : raw)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-')) kept += c;
    double v = 0;
    if (!rtl::TryStrToFloat(kept, v))
        Falha(QStringLiteral("Valor do item inválido na página (") + label.left(label.size() - kSep.size()) +
              QStringLiteral("): \"") + raw + QLatin1Char('"'));
    return v;
}

void ReadAddress(const QString& block, nfe::TEndereco& e, bool emitente)
{
    const QString endereco = PageField(block, QStringLiteral("Endereço|&|"));
    e.xLgr = StreetOf(endereco);
    if (emitente) {
        // The number is the digits from the first blank after the street up to "Bairro".
        const int at = FindAZ(block, QStringLiteral("Endereço|&|"));
        QString after = at < 0 ? QString() : block.mid(at + 11);
        const int street = after.indexOf(e.xLgr);
        if (street >= 0) after = after.mid(street + e.xLgr.size());
        const int blank = after.indexOf(QLatin1Char(' '));
        after = blank < 0 ? QString() : after.mid(blank);
        const int bairro = after.indexOf(QStringLiteral("Bairro"));
        e.nro = rvd::OnlyNumber(bairro < 0 ? after : after.left(bairro));
    } else {
        e.nro = PageField(block, QStringLiteral("Endereço|&|") + endereco + kSep);
    }
    e.xBairro = PageField(block, QStringLiteral("Bairro / Distrito|&|"));
    e.CEP = IntOf(rvd::OnlyNumber(PageField(block, QStringLiteral("|&|CEP|&|"))));
    const QString mun = PageField(block, QStringLiteral("Município|&|"));
    e.cMun = IntOf(mun.left(7));
    e.xMun = emitente ? mun.mid(9, 60).trimmed() : mun.mid(9, 60);
    e.fone = rvd::OnlyAlphaNum(PageField(block, QStringLiteral("Telefone|&|")));
    e.UF = PageField(block, QStringLiteral("UF|&|"));
    const QString pais = PageField(block, QStringLiteral("País|&|"));
    e.cPais = IntOf(pais.left(4), 1058);
    e.xPais = pais.mid(7, 60);
}

bool ItemsVersion(const QString& versao)
{
    if (versao == QStringLiteral("2,00")) return true;
    auto is34 = [&](int i) {
        return versao.size() > i && (versao[i] == QLatin1Char('3') || versao[i] == QLatin1Char('4'));
    };
    return is34(0) || is34(3);
}

void ReadItems(const QString& text, nfe::TNFe& nfe)
{
    const QString marker = QStringLiteral("Código do Produto|&|");
    int start = FindAZ(text, QStringLiteral("Dados dos Produtos e Serviços"));
    if (start < 0) return;
    QString block = text.mid(start);
    const int end = FindAZ(block, QStringLiteral("Exibir Autorização de Uso"));
    if (end >= 0) block = block.left(end);

    const int count = qMin(int(block.count(marker)), 990);
    if (count == 0) return;
    const int valor = block.indexOf(QStringLiteral("Valor(R$)"));
    QString rest = valor < 0 ? block : block.mid(valor + 12);
    const QString next = QStringLiteral("|&||&||&|COFINS|&||&|CST|&|");
    for (int n = 1; n <= count; ++n) {
        if (n > 1) {
            const int at = rest.indexOf(next);
            if (at < 0) break;
            rest = rest.mid(at + next.size());
        }
        if (rest.trimmed().size() < 50) break;
        const int p = rest.indexOf(QStringLiteral("Código do Produto|"));
        if (p < 0) break;
        // Back over seven separators from the product code to the item's first fields.
        int steps = 0, hits = 0;
        while (hits < 7 && p - steps > 0) {
            const int last = p - steps;
            if (last >= 2 && rest.mid(last - 2, 2) == QStringLiteral("|&")) ++hits;
            ++steps;
        }
        const QString it = rest.mid(qMax(0, p - steps + (hits < 7 ? 0 : 1)));

        auto& det = nfe.Det.New();
        auto& prod = det.Prod;
        prod.nItem = n;
        prod.xProd = PageField(it, kSep);
        prod.cProd = PageField(it, marker);
        prod.NCM = PageField(it, QStringLiteral("Código NCM|&|"));
        prod.CFOP = PageField(it, QStringLiteral("CFOP|&|"));
        prod.cEAN = PageField(it, QStringLiteral("Código EAN Comercial|&|"));
        prod.uCom = PageField(it, QStringLiteral("Unidade Comercial|&|"));
        prod.qCom = PageNumber(PageField(it, QStringLiteral("Quantidade Comercial|&|")));
        prod.cEANTrib = PageField(it, QStringLiteral("Código EAN Tributável|&|"));
        prod.uTrib = PageField(it, QStringLiteral("Unidade Tributável|&|"));
        prod.qTrib = PageNumber(PageField(it, QStringLiteral("Quantidade Tributável|&|")));
        prod.vUnCom = PageNumber(PageField(it, QStringLiteral("Valor unitário de comercialização|&|")));
        prod.vUnTrib = PageNumber(PageField(it, QStringLiteral("Valor unitário de tributação|&|")));
        prod.vDesc = PageNumber(PageField(it, QStringLiteral("Valor do Desconto|&|")));
        prod.vOutro = PageNumber(PageField(it, QStringLiteral("Outras despesas acessórias|&|")));
        prod.vFrete = 0; // the page's item freight has no label that can be read
        det.infAdProd = PageField(it, QStringLiteral("Informações adicionais do produto|&|"));
        prod.vProd = rtl::RoundDecimals(ItemValue(it, QStringLiteral("Quantidade Comercial|&|")) *
                                            ItemValue(it, QStringLiteral("Valor unitário de comercialização|&|")),
                                        4);

        auto& ipi = det.Imposto.IPI;
        const int ipiAt = FindAZ(it, QStringLiteral("Imposto Sobre Produtos Industrializados"));
        if (ipiAt >= 0) {
            const QString t = it.mid(ipiAt);
            ipi.cEnq = PageField(t, QStringLiteral("Código de Enquadramento|&|"));
            ipi.vBC = PageNumber(PageField(t, QStringLiteral("Base de Cálculo|&|")));
            ipi.pIPI = PageNumber(PageField(t, QStringLiteral("Alíquota|&|")));
            ipi.vIPI = PageNumber(PageField(t, QStringLiteral("Valor IPI|&|")));
            Code(ipi.CST, PageField(t, QStringLiteral("CST|&|")), dfe::CodeToIpiCst);
        }

        auto& icms = det.Imposto.ICMS;
        Code(icms.orig, PageField(it, QStringLiteral("Origem da Mercadoria|&|"), kSep, 1), dfe::CodeToGoodsOrigin);
        const QString sn = QStringLiteral("Código de Situação da Operação - Simples Nacional");
        if (FindAZ(it, sn) >= 0) {
            nfe.Emit.CRT = dfe::crtSimplesNacional;
            Code(icms.CSOSN, PageField(it, sn + kSep, kSep, 3), dfe::CodeToCsosn);
        } else {
            Code(icms.CST, PageField(it, QStringLiteral("Tributação do ICMS|&|"), kSep, 3), dfe::CodeToIcmsCst);
        }
        icms.vBC = PageNumber(PageField(it, QStringLiteral("Base de Cálculo do ICMS Normal|&|")));
        icms.pICMS = PageNumber(PageField(it, QStringLiteral("Alíquota do ICMS Normal|&|")));
        icms.vICMS = PageNumber(PageField(it, QStringLiteral("Valor do ICMS Normal|&|")));
        Code(icms.modBC, PageField(it, QStringLiteral("Modalidade Definição da BC ICMS NORMAL|&|"), kSep, 1),
             dfe::CodeToIcmsBaseMode);
        Code(icms.modBCST, PageField(it, QStringLiteral("Modalidade Definição da BC ICMS ST|&|"), kSep, 1),
             dfe::CodeToIcmsStBaseMode);
        icms.pMVAST = PageNumber(PageField(it, QStringLiteral("Percentual do MVA do ICMS ST|&|")));
        icms.pRedBCST = PageNumber(PageField(it, QStringLiteral("Percentual Redução de BC do ICMS ST|&|")));
        icms.vBCST = PageNumber(PageField(it, QStringLiteral("Base de Cálculo do ICMS ST|&|")));
        icms.pICMSST = PageNumber(PageField(it, QStringLiteral("Alíquota do ICMS ST|&|")));
        icms.vICMSST = PageNumber(PageField(it, QStringLiteral("Valor do ICMS ST|&|")));
    }
}

void ReadInstalments(const QString& block, nfe::TNFe& nfe)
{
    const QString up = UpperAZ(block);
    if (block.trimmed().isEmpty() || !up.contains(QStringLiteral("DUPLICATAS"))) return;
    QString rest = block.mid(up.indexOf(QStringLiteral("DUPLICATAS")) + 13);
    const int valor = UpperAZ(rest).indexOf(QStringLiteral("VALOR"));
    rest = valor < 0 ? QString() : rest.mid(valor + 5);
    if (up.contains(QStringLiteral("FORMAS DE PAGAMENTO"))) {
        const int formas = UpperAZ(rest).indexOf(QStringLiteral("FORMAS DE PAGAMENTO"));
        rest = formas < 0 ? QString() : rest.left(formas);
    }
    auto after = [&](const QString& value) {
        const int at = value.isEmpty() ? -1 : rest.indexOf(value);
        if (at >= 0) rest = rest.mid(at + value.size());
    };
    // A round is read only while something is left for it: an empty instalment is never added.
    while (rest.size() > 15) {
        const int before = rest.size();
        auto& dup = nfe.Cobr.Dup.New();
        dup.nDup = PageField(rest, QStringLiteral("|&||&|"));
        after(dup.nDup);
        const QString venc = PageField(rest, kSep);
        dup.dVenc = DateOrZero(venc);
        after(venc);
        const QString valorDup = PageField(rest, kSep);
        dup.vDup = PageNumber(valorDup);
        after(valorDup);
        if (rest.size() == before) break;
    }
}

void ReadObservations(const QString& text, nfe::TNFe& nfe)
{
    int start = FindAZ(text, QStringLiteral("Exibir Autorização de Uso"));
    if (start < 0) start = FindAZ(text, QStringLiteral("Dados dos Produtos e Serviços"));
    if (start < 0) return;
    QString block = text.mid(start);
    const int end = FindAZ(block, QStringLiteral("Dados de Nota Fiscal Avulsa"));
    if (end >= 0) block = block.left(end);
    const QString heading = QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE");
    const int at = UpperAZ(block).indexOf(heading);
    if (at < 0) return;
    QString rest = block.mid(at + heading.size() + 3);
    const int texto = UpperAZ(rest).indexOf(QStringLiteral("TEXTO"));
    if (texto < 0) return;
    rest = rest.mid(texto + 5);
    if (rest.startsWith(kSep)) rest = rest.mid(kSep.size());
    auto take = [&]() {
        const int i = rest.indexOf(kSep);
        const QString v = i < 0 ? rest : rest.left(i);
        rest = i < 0 ? QString() : rest.mid(i + kSep.size());
        return v.trimmed();
    };
    while (rest.size() > 4) {
        auto& obs = nfe.InfAdic.obsCont.New();
        obs.xCampo = take();
        obs.xTexto = take();
    }
}

// The two complementary texts: from the fourth character after the heading to the next separator.
QString Complement(const QString& block, const QString& heading)
{
    const int at = UpperAZ(block).indexOf(heading);
    if (at < 0) return QString();
    const QString rest = block.mid(at + heading.size() + 3);
    const int end = rest.indexOf(kSep);
    return (end < 0 ? rest : rest.left(end)).trimmed();
}

} // namespace

QString CapturedText(const QString& bodyText)
{
    QString s = bodyText;
    return s.remove(QStringLiteral("&nbsp;"), Qt::CaseInsensitive);
}

QString PreparePageText(const QString& pageText)
{
    QString s = rvd::ChangeLineBreak(pageText, kSep);
    // QString::replace walks left to right and never rescans what it wrote.
    return s.replace(QStringLiteral("|&||&|"), kSep);
}

QString SplitAtMarker(const QString& marker, QString& text)
{
    const int at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    const QString block = text.left(at);
    text = text.mid(at);
    return block;
}

QString PageField(const QString& text, const QString& label, const QString& endMarker, int fixedLength)
{
    const int at = FindAZ(text, label);
    if (at < 0) return QString();
    const int from = at + label.size();
    if (fixedLength > 0) return text.mid(from, fixedLength).trimmed();
    const int end = text.indexOf(endMarker, from);
    return (end < 0 ? text.mid(from, 300) : text.mid(from, end - from)).trimmed();
}

double PageNumber(const QString& text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char('.'));
    double v = 0;
    return rtl::TryStrToFloat(s, v) ? v : 0;
}

QString KeyDigits(const QString& typed) { return rvd::OnlyNumber(typed); }

bool IsValidKey(const QString& digits)
{
    return digits.size() == 44 && rvd::OnlyNumber(digits) == digits &&
           dfe::IsValidDfeAccessKey(QStringLiteral("NFe") + digits);
}

TDecisao Decide(const QString& pageText)
{
    if (pageText.contains(QStringLiteral("Cancelamento pelo emitente"))) return TDecisao::Cancelada;
    if (pageText.contains(QStringLiteral("INEXISTENTE na base nacional"))) return TDecisao::Inexistente;
    return TDecisao::Converter;
}

QString DecisionMessage(TDecisao d)
{
    switch (d) {
    case TDecisao::Cancelada: return kNotaCancelada;
    case TDecisao::Inexistente: return kNotaInexistente;
    case TDecisao::Converter: break;
    }
    return QString();
}

bool KeyAlreadyEntered(TDatabase& db, const QString& typedKey)
{
    if (typedKey.trimmed().isEmpty()) return false;
    return db
        .QueryValue(
            QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE VENDA.EXCLUIDO IS NULL AND VENDA.NOTA_CHAVE_NFE = ?"),
            {typedKey})
        .isValid();
}

QString KeyBoxLeft(TDatabase& db, const QString& typed, bool purchaseInserting)
{
    if (!IsValidKey(KeyDigits(typed))) return kChaveInvalida;
    if (purchaseInserting && KeyAlreadyEntered(db, typed)) return kChaveCadastrada;
    return QString();
}

QString SubmitKey(QString& typed)
{
    typed = KeyDigits(typed);
    return IsValidKey(typed) ? QString() : kChaveFalha;
}

TProgresso ProgressFor(qint64 progress, qint64 total)
{
    TProgresso p;
    if (total <= 0 || progress < 0 || progress >= total) {
        p.Position = p.Max = 100;
        return p;
    }
    p.BarVisible = true;
    p.ContinuarEnabled = false;
    // Shown in hundredths of the total, so a zero or huge total never divides wrongly.
    p.Max = 100;
    p.Position = int(progress * 100 / total);
    return p;
}

QString PortalUrl(const QString& host, const QString& path)
{
    QString h = host.trimmed();
    if (h.isEmpty()) return QString();
    // A host given with its scheme keeps only the name: the screens never go by plain http.
    const int scheme = h.indexOf(QStringLiteral("://"));
    if (scheme >= 0) h = h.mid(scheme + 3);
    while (h.endsWith(QLatin1Char('/'))) h.chop(1);
    return QStringLiteral("https://") + h + path;
}

TNavegacao NavigationFor(const QString& address)
{
    const QUrl url(address);
    if (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) return TNavegacao::Nada;
    QString pathQuery = url.path();
    if (url.hasQuery()) pathQuery += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    if (url.path() == kViewPath) return TNavegacao::ParaImpressao;
    if (pathQuery == kCheckPath) return TNavegacao::PreencherChave;
    if (pathQuery == kConsultaPath) return TNavegacao::Capturar;
    return TNavegacao::Nada;
}

QString PortalPageToNFe(const QString& pageText, const QString& folder, nfe::TNFe& nfe)
{
    const QString text = PreparePageText(pageText);
    QString rest = text;

    // Page header: key, number and layout version.
    const QString head = SplitAtMarker(QStringLiteral("Dados da NF-e|&|"), rest);
    const QString chave = rvd::OnlyNumber(PageField(head, QStringLiteral("Chave de acesso|&|")));
    nfe.infNFe.ID = chave;
    const int emissores = FindAZ(head, QStringLiteral("Número de Emissores"));
    nfe.Ide.nNF =
        IntOf(rvd::OnlyNumber(PageField(head.mid(emissores < 0 ? 0 : emissores + 19), QStringLiteral("Número|&|"))));
    nfe.procNFe.chNFe = chave;
    const QString versaoTxt =
        PageField(head, QStringLiteral("Versão XML|&|")).replace(QLatin1Char('.'), QLatin1Char(','));
    double versao = 0;
    if (!rtl::TryStrToFloat(versaoTxt, versao))
        Falha(QStringLiteral("Versão XML inválida na página: \"") + versaoTxt + QLatin1Char('"'));
    if (!ItemsVersion(versaoTxt))
        Falha(QStringLiteral("A versão ") + versaoTxt +
              QStringLiteral(" da NF-e não pode ser importada pela chave; importe o arquivo XML da nota."));
    nfe.infNFe.SetVersao(versao);
    nfe.Ide.cNF = NumberOrFail(chave.mid(35, 8), QStringLiteral("Código numérico da chave"));

    const QString dados = SplitAtMarker(QStringLiteral("EMITENTE"), rest);
    const QString emissao = PageField(dados, QStringLiteral("Data de emissão|&|"));
    if (!emissao.isEmpty()) {
        const int d = NumberOrFail(emissao.mid(0, 2), QStringLiteral("Dia da emissão"));
        const int m = NumberOrFail(emissao.mid(3, 2), QStringLiteral("Mês da emissão"));
        const int y = NumberOrFail(emissao.mid(6, 4), QStringLiteral("Ano da emissão"));
        rtl::TDateTime dt = 0;
        if (!rtl::TryEncodeDate(y, m, d, dt)) Falha(QStringLiteral("Data de emissão inválida na página: ") + emissao);
        nfe.Ide.dEmi = dt;
    }
    nfe.Total.ICMSTot.vNF = PageNumber(PageField(dados, QStringLiteral("Valor Total da Nota Fiscal  |&|")));
    nfe.Ide.modelo = NumberOrFail(chave.mid(20, 2), QStringLiteral("Modelo da chave"));
    nfe.Ide.serie = NumberOrFail(chave.mid(22, 3), QStringLiteral("Série da chave"));

    const QString emitBlk = SplitAtMarker(QStringLiteral("DESTINATÁRIO"), rest);
    nfe.Emit.CNPJCPF = rvd::OnlyNumber(PageField(emitBlk, QStringLiteral("CNPJ|&|")));
    nfe.Emit.xNome = PageField(emitBlk, QStringLiteral("Nome/Razão Social|&|"));
    if (nfe.Emit.xNome.isEmpty()) nfe.Emit.xNome = PageField(emitBlk, QStringLiteral("Nome / Razão Social|&|"));
    nfe.Emit.IE = rvd::OnlyAlphaNum(PageField(emitBlk, QStringLiteral("Inscrição Estadual|&|")));
    nfe.Emit.EnderEmit.UF = PageField(emitBlk, QStringLiteral("UF|&|"));

    const QString dest = SplitAtMarker(QStringLiteral("EMISSÃO"), rest);
    nfe.Dest.CNPJCPF = rvd::OnlyNumber(PageField(dest, QStringLiteral("CNPJ|&|")));
    if (nfe.Dest.CNPJCPF.isEmpty()) nfe.Dest.CNPJCPF = rvd::OnlyNumber(PageField(dest, QStringLiteral("CPF|&|")));
    nfe.Dest.xNome = PageField(dest, QStringLiteral("Nome/Razão Social|&|"));
    if (nfe.Dest.xNome.isEmpty()) nfe.Dest.xNome = PageField(dest, QStringLiteral("Nome / Razão Social|&|"));
    nfe.Dest.IE = rvd::OnlyAlphaNum(PageField(dest, QStringLiteral("Inscrição Estadual|&|")));
    nfe.Dest.EnderDest.UF = PageField(dest, QStringLiteral("UF|&|"));

    const QString emi = SplitAtMarker(QStringLiteral("Dados do Emitente"), rest);
    Code(nfe.Ide.procEmi, PageField(emi, QStringLiteral("Processo|&|"), kSep, 1), dfe::CodeToEmissionProcess);
    nfe.Ide.verProc = PageField(emi, QStringLiteral("Versão do Processo|&|"));
    Code(nfe.Ide.tpEmis, PageField(emi, QStringLiteral("Tipo de Emissão|&|"), kSep, 1), dfe::CodeToEmissionType);
    Code(nfe.Ide.finNFe, PageField(emi, QStringLiteral("Finalidade|&|"), kSep, 1), nfe::CodeToNFePurpose);
    nfe.Ide.natOp = PageField(emi, QStringLiteral("Natureza da Operação|&|"));
    Code(nfe.Ide.tpNF, PageField(emi, QStringLiteral("Tipo da Operação|&|"), kSep, 1), dfe::CodeToOperationType);
    Code(nfe.Ide.indPag, PageField(emi, QStringLiteral("Forma de Pagamento|&|"), kSep, 1), dfe::CodeToPaymentIndicator);
    nfe.procNFe.digVal = PageField(emi, QStringLiteral("Digest Value da NF-e |&|"));
    nfe.procNFe.nProt = PageField(emi, QStringLiteral("Autorização de Uso |&|"));
    nfe.procNFe.dhRecbto = DateTimeOrZero(PageField(emi, QStringLiteral("às ")));

    QString emitente;
    for (const QString& m : {QStringLiteral("Dados do Destinatário"), QStringLiteral("Dados do Remetente"),
                             QStringLiteral("Destinatário")}) {
        if (rest.indexOf(m, 0, Qt::CaseInsensitive) < 0) continue;
        emitente = SplitAtMarker(m, rest);
        break;
    }
    nfe.Emit.xNome = rvd::XmlDecodeEntities(PageField(emitente, QStringLiteral("Nome / Razão Social|&|")));
    nfe.Emit.xFant = rvd::XmlDecodeEntities(PageField(emitente, QStringLiteral("Nome Fantasia|&|")));
    nfe.Emit.CNPJCPF = rvd::OnlyNumber(PageField(emitente, QStringLiteral("CNPJ|&|")));
    ReadAddress(emitente, nfe.Emit.EnderEmit, true);
    nfe.Ide.cUF = IntOf(PageField(emitente, QStringLiteral("Município|&|")).left(2));
    nfe.Emit.IE = rvd::OnlyAlphaNum(PageField(emitente, QStringLiteral("Inscrição Estadual|&|")));
    nfe.Ide.cMunFG = IntOf(PageField(emitente, QStringLiteral("Município da Ocorrência do Fato Gerador do ICMS|&|")));

    const QString destino = SplitAtMarker(QStringLiteral("Dados do Transporte"), rest);
    auto& tot = nfe.Total.ICMSTot;
    tot.vFrete = PageNumber(PageField(destino, QStringLiteral("Valor do Frete|&|")));
    tot.vSeg = PageNumber(PageField(destino, QStringLiteral("Valor do Seguro|&|")));
    // The items' own "Outras despesas acessórias" come first in this block and differ only in case.
    const QString outro = QStringLiteral("Outras Despesas Acessórias|&|");
    const int outroAt = destino.indexOf(outro);
    tot.vOutro = outroAt < 0 ? 0 : PageNumber(PageField(destino.mid(outroAt), outro));
    tot.vIPI = PageNumber(PageField(destino, QStringLiteral("Valor Total do IPI|&|")));
    ReadAddress(destino, nfe.Dest.EnderDest, false);
    nfe.Dest.IE =
        rvd::OnlyAlphaNum(PageField(destino, QStringLiteral("Inscrição estadual|&|"), QStringLiteral("Inscri")));

    const QString transp = SplitAtMarker(QStringLiteral("Dados de Cobrança"), rest);
    auto& t = nfe.Transp;
    Code(t.modFrete, PageField(transp, QStringLiteral("Modalidade do Frete|&|"), kSep, 1), nfe::CodeToFreightMode);
    t.Transporta.CNPJCPF = rvd::OnlyNumber(PageField(transp, QStringLiteral("CNPJ|&|")));
    t.Transporta.xNome = PageField(transp, QStringLiteral("Razão Social / Nome|&|"));
    t.Transporta.IE = PageField(transp, QStringLiteral("Inscrição Estadual|&|"));
    t.Transporta.xEnder = PageField(transp, QStringLiteral("Endereço Completo|&|"));
    t.Transporta.xMun = PageField(transp, QStringLiteral("Município|&|"));
    t.Transporta.UF = PageField(transp, QStringLiteral("UF|&|"));
    t.veicTransp.placa = PageField(transp, QStringLiteral("Placa|&|"));
    t.veicTransp.UF = t.Transporta.UF;
    if (UpperAZ(transp).contains(QStringLiteral("VOLUMES"))) {
        auto& vol = t.Vol.New();
        vol.qVol = IntOf(PageField(transp, QStringLiteral("Quantidade|&|")));
        vol.esp = PageField(transp, QStringLiteral("Espécie|&|"));
        vol.marca = PageField(transp, QStringLiteral("Marca dos Volumes|&|"));
        vol.nVol = PageField(transp, QStringLiteral("Numeração|&|"));
        vol.pesoL = PageNumber(PageField(transp, QStringLiteral("Peso Líquido|&|")));
        vol.pesoB = PageNumber(PageField(transp, QStringLiteral("Peso Bruto|&|")));
    }

    ReadInstalments(SplitAtMarker(QStringLiteral("Informações Adicionais"), rest), nfe);
    const int adic = FindAZ(text, QStringLiteral("Informações Adicionais"));
    if (adic >= 0) {
        const QString info = text.mid(adic);
        nfe.InfAdic.infAdFisco = Complement(info, QStringLiteral("INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO FISCO"));
        nfe.InfAdic.infCpl =
            Complement(info, QStringLiteral("INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO CONTRIBUINTE"));
    }
    ReadItems(text, nfe);
    ReadObservations(text, nfe);

    nfe::TNFeW writer(nfe);
    writer.GerarXml();
    QString dir = win::MapPath(folder);
    while (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))) dir.chop(1);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + nfe.infNFe.ID.right(44) + QStringLiteral("-NFe.xml");
    writer.Gerador().SalvarArquivo(path);
    return path;
}

QString ParsedSummary(const nfe::TNFe& nfe)
{
    QStringList l;
    l << QStringLiteral("Emitente: ") + nfe.Emit.xNome + QStringLiteral(" (") + nfe.Emit.CNPJCPF + QLatin1Char(')');
    l << QStringLiteral("Chave: ") + dfe::FormatAccessKey(rvd::OnlyNumber(nfe.infNFe.ID));
    l << QStringLiteral("Número: ") + QString::number(nfe.Ide.nNF);
    l << QStringLiteral("Emissão: ") + (nfe.Ide.dEmi == 0 ? QString() : rtl::DateToStr(nfe.Ide.dEmi));
    l << QStringLiteral("Total: ") + rtl::FormatFloat(QStringLiteral(",0.00"), nfe.Total.ICMSTot.vNF.ToDouble());
    l << QStringLiteral("Itens: ") + QString::number(nfe.Det.Count());
    return l.join(QLatin1Char('\n'));
}

QString SupplierCaption(const nfe::TNFe& nfe)
{
    QString s = nfe.Emit.xNome + QStringLiteral(" (") + nfe.Emit.xFant + QLatin1Char(')');
    if (nfe.signature.SignatureValue.trimmed().isEmpty()) s += kNaoVerificada;
    return s;
}

TResultadoChave GenerateFromPage(const QString& pageText, const QString& folder)
{
    TResultadoChave r;
    r.Decisao = Decide(pageText);
    if (r.Decisao != TDecisao::Converter) {
        r.CloseRequested = true;
        r.Message = DecisionMessage(r.Decisao);
        return r;
    }
    nfe::TNFe model;
    try {
        r.Path = PortalPageToNFe(pageText, folder, model);
    } catch (const std::exception& e) {
        r.Message = QString::fromUtf8(e.what());
        return r;
    }
    r.FileName = QFileInfo(r.Path).fileName();
    r.Summary = ParsedSummary(model);
    return r;
}

} // namespace ImportaNFERules
