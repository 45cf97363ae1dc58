// What the portrait DACTE prints, without the report.

#include "fiscal/prints/DACTeRLRetratoRules.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace dacte {

using namespace CteMdfe;

namespace {

// Decides whether the portrait's stubs are drawn; substitutes are left out here although
// HasDocumentsBand accepts them.
bool NormalOuComplemento(const TCTe& c) { return c.ide.tpCTe == TTpCTe::Normal || c.ide.tpCTe == TTpCTe::Complemento; }

QString Sender(const TCTe& c) { return CnpjCpf(c.rem.CNPJCPF); }

// The result is exactly n characters long, which keeps the columns of DocumentLine aligned: longer
// text loses its end, shorter text gets trailing blanks.
QString PadOrCut(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

} // namespace

// Statuses that came with a protocol: authorised, cancelled and denied. In contingency emission
// they switch the protocol area from the contingency key to the protocol and suppress the
// contingency line in the observations.
bool ComResposta(int cStat) { return cStat == 100 || cStat == 101 || cStat == 110; }

// Line breaks written as "<BR>" (escaped or not, any case) become real ones.
QString QuebraBR(QString s)
{
    // Static, so the pattern is compiled on the first call and reused. The replacement works on
    // the by-value copy and leaves the caller's text alone.
    static const QRegularExpression br(QStringLiteral("&lt;BR&gt;|<BR>"), QRegularExpression::CaseInsensitiveOption);
    return s.replace(br, QStringLiteral("\n"));
}

const QString kDeclaracao = QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO "
                                           "QUE DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE");

const QString kDeclaracaoAereo = QStringLiteral(
    "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica (Lei 7.565 de "
    "19/12/1986), especificamente pelas regras relativas a responsabilidade Civil prevista nos artigos 193, 241, 244, "
    "262 e 264, de cujo teor o Expedidor / Remetente declara concordar e ter plena ciência. O Expedidor / Remetente "
    "aceita como corretas todas as especificações impressas, manuscritas, datilografadas ou carimbadas neste "
    "conhecimento, certificando que os artigos perigosos descritos pela regulamentação da I.C.A.O. foram devidamente "
    "informados e acondicionados para transporte Aéreo.");

QString Fone(const QString& f) { return f.isEmpty() ? QString() : rvd::FormatarFone(f); }
QString Cep(qint64 cep)
{
    // A CEP held as a number has lost its leading zeros, so it is padded back to eight digits
    // before formatting: 1310100 becomes 01310100. Zero stands for no CEP and gives an empty text.
    return cep == 0 ? QString() : rvd::FormatarCEP(QString::number(cep).rightJustified(8, u'0'));
}
QString Lugar(const QString& mun, const QString& uf, const QString& cod)
{
    // The code is padded to three digits, "7" becoming "007"; longer codes stay whole.
    return mun + QStringLiteral(" - ") + uf + QStringLiteral(" - ") + cod.rightJustified(3, u'0');
}
QString NumeroCTe(int nCT) { return rtl::FormatFloat(QStringLiteral("000,000,000"), nCT); }

QString ReportTitle(int nCT) { return QStringLiteral("CT-e: ") + NumeroCTe(nCT); }

QString Money(double v) { return rvd::FormatFloatBr(v, QStringLiteral(",0.00")); }

QString Quantity4(double v) { return rvd::FormatFloatBr(v, QStringLiteral(",0.0000")); }

QString DateTimeBr(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString CnpjCpf(const QString& s)
{
    // Punctuation is dropped first, so formatted and bare numbers give the same result. Text
    // without digits yields an empty string, and 14 digits select the CNPJ format.
    const QString d = rvd::OnlyNumber(s);
    if (d.isEmpty()) return QString();
    return d.size() == 14 ? rvd::FormatarCNPJ(d) : rvd::FormatarCNPJouCPF(d);
}

TDocTitles DocumentTitles(const TCTe& c)
{
    TDocTitles t;
    // The three tests run in rising priority and each overwrites the one before. With infNF alone
    // the series title stays; infNFe or docAnt switch to the key title and clear it; infOutros has
    // the last word on both titles.
    const TCteInfCTeNorm& n = c.infCTeNorm;
    if (!n.infNF.empty() || !n.docAnt.empty()) {
        t.Cnpj = QStringLiteral("CNPJ/CPF EMITENTE");
        t.Serie = QStringLiteral("SÉRIE/NRO. DOCUMENTO");
    }
    if (!n.infNFe.isEmpty() || !n.docAnt.empty()) {
        t.Cnpj = QStringLiteral("CHAVE DO DF-e");
        t.Serie.clear();
    }
    if (!n.infOutros.empty()) {
        t.Cnpj = QStringLiteral("CNPJ/CPF EMITENTE");
        t.Serie.clear();
    }
    return t;
}

std::vector<QVariantList> DocumentRows(const TCTe& c)
{
    std::vector<QVariantList> rows;
    int count = 0;
    // Puts two documents in a row of six cells. An even count opens a row with its right half
    // blank, an odd count fills cells 3 to 5 of the last row, which must exist by then. Three
    // documents thus give two rows, the second half empty.
    auto add = [&](const QString& tipo, const QString& cnpj, const QString& doc) {
        if (count % 2 == 0) rows.push_back({tipo, cnpj, doc, QString(), QString(), QString()});
        else {
            QVariantList& r = rows.back();
            r[3] = tipo;
            r[4] = cnpj;
            r[5] = doc;
        }
        ++count;
    };
    const TCteInfCTeNorm& n = c.infCTeNorm;
    // The paper invoices carry no issuer of their own here, so the sender's CNPJ/CPF fills that
    // column.
    for (const TCteInfNF& nf : n.infNF) add(QStringLiteral("NF"), Sender(c), nf.serie + QLatin1Char('-') + nf.nDoc);
    // In the 44-digit access key the document number takes nine digits from offset 25, after state
    // (2), year and month (4), CNPJ (14), model (2) and series (3).
    for (const QString& chave : n.infNFe)
        add(QStringLiteral("NF-E ") + chave.mid(25, 9), dfe::FormatAccessKey(chave), QString());
    for (const TCteInfOutros& o : n.infOutros) {
        const QString desc = o.descOutros.trimmed();
        switch (o.tpDoc) {
        case TCteTpDocOutros::Declaracao:
            add(QStringLiteral("DECLAR"), Sender(c), QStringLiteral("Declaração Doc.: ") + o.nDoc);
            break;
        case TCteTpDocOutros::Dutoviario:
            add(QStringLiteral("DUTO"), Sender(c), QStringLiteral("Dutoviário Doc.: ") + o.nDoc);
            break;
        case TCteTpDocOutros::CFeSAT:
            add(QStringLiteral("CF-e SAT "), Sender(c), QStringLiteral("CF-e SAT.: ") + o.nDoc);
            break;
        case TCteTpDocOutros::NFCe:
            // For this type descOutros holds the access key, hence the same cut at offset 25.
            // count is still this document's index, so the left half reads "NFC-e" and the right
            // half "NFC-E".
            add((count % 2 == 0 ? QStringLiteral("NFC-e ") : QStringLiteral("NFC-E ")) + desc.mid(25, 9),
                dfe::FormatAccessKey(desc), QString());
            break;
        case TCteTpDocOutros::Outros:
            // The free description is cut to 20 characters to leave room for the number after it.
            add(QStringLiteral("Outros"), Sender(c), desc.left(20) + QStringLiteral(" Doc.: ") + o.nDoc);
            break;
        }
    }
    // Indexed directly by tpDoc, so the order is the code table and the empty entry at 13 must
    // keep its place. A tpDoc outside 0 to 14 prints a blank type instead of reading past the
    // list.
    static const QStringList papel{QStringLiteral("CTRC"),   QStringLiteral("CTAC"),
                                   QStringLiteral("ACT"),    QStringLiteral("NF M7"),
                                   QStringLiteral("NF M27"), QStringLiteral("CAN"),
                                   QStringLiteral("CTMC"),   QStringLiteral("ATRE"),
                                   QStringLiteral("DTA"),    QStringLiteral("CAI"),
                                   QStringLiteral("CCPI"),   QStringLiteral("CA"),
                                   QStringLiteral("TIF"),    QString(),
                                   QStringLiteral("Outros")};
    for (const TCteEmiDocAnt& emi : n.docAnt) {
        // Two passes over the same list put an issuer's paper documents ahead of its electronic
        // ones, even when they sit in different idDocAnt entries.
        for (const TCteIdDocAnt& id : emi.idDocAnt)
            for (const TCteDocAntPap& p : id.idDocAntPap)
                add(p.tpDoc >= 0 && p.tpDoc < papel.size() ? papel[p.tpDoc] : QString(), CnpjCpf(emi.CNPJCPF),
                    p.serie + QLatin1Char('-') + p.nDoc);
        for (const TCteIdDocAnt& id : emi.idDocAnt)
            for (const QString& chave : id.idDocAntEle)
                add(QStringLiteral("CT-E"), dfe::FormatAccessKey(chave), QString());
    }
    return rows;
}

QString DocumentLine(const QString& tipo, const QString& cnpj, const QString& documento)
{
    // The document starts at column 87 (33 + 54) and is neither padded nor cut. The columns line
    // up on paper only in a fixed-width font.
    return PadOrCut(tipo, 33) + PadOrCut(cnpj, 54) + documento;
}

bool HasDocumentsBand(const TCTe& c)
{
    // Model 67 is the CT-e OS, which gets no documents band whatever its type. PageCount relies on
    // this to keep such a CT-e at one page.
    return c.ide.mod != 67 &&
           (c.ide.tpCTe == TTpCTe::Normal || c.ide.tpCTe == TTpCTe::Complemento || c.ide.tpCTe == TTpCTe::Substituto);
}

int PageCount(const TCTe& c, int rows)
{
    if (!HasDocumentsBand(c) || rows <= kFirstPageRows) return 1;
    // Integer division rounded up: one row beyond the first page adds a page, and
    // kContinuationRows + 1 rows beyond it add two, making three in total.
    return 1 + (rows - kFirstPageRows + kContinuationRows - 1) / kContinuationRows;
}

void PageRows(int page, int rows, int& first, int& count)
{
    // Page 3, for example, starts at kFirstPageRows + kContinuationRows. Page numbers below 1 are
    // treated as page 1.
    first = page <= 1 ? 0 : kFirstPageRows + (page - 2) * kContinuationRows;
    const int size = page <= 1 ? kFirstPageRows : kContinuationRows;
    // A page past the end gets count 0 while first already lies beyond the rows, so callers must
    // go by count before using first.
    count = std::max(0, std::min(size, rows - first));
}

TStubs StubsFor(const TCTe& c, dfe::TPosRecibo pos)
{
    TStubs s;
    const bool aereo = c.ide.modal == TModal::Aereo;
    // Top means the stub has its place, TopDrawn that its form is drawn as well; Air and AirDrawn
    // split the same way. Bottom covers both at once. An air CT-e ignores pos.
    s.Top = !aereo && pos == dfe::prCabecalho;
    s.TopDrawn = s.Top && NormalOuComplemento(c);
    s.Air = aereo;
    s.AirDrawn = aereo && NormalOuComplemento(c);
    s.Bottom = NormalOuComplemento(c) && !aereo && pos == dfe::prRodape;
    return s;
}

QString StreetAndNumber(const TEndereco& e)
{
    // A house number of "0" is taken as no number, so the street stands alone without a comma.
    return e.nro.trimmed() == QStringLiteral("0") ? e.xLgr : e.xLgr + QStringLiteral(", ") + e.nro;
}

QStringList IssuerLines(const TParte& issuer, const QString& site, const QString& email)
{
    const TEndereco& e = issuer.ender;
    // Complement and district take a line only when filled, so the position of the lines after
    // them varies; find a line by its label, not by its index.
    QStringList l{StreetAndNumber(e)};
    if (!e.xCpl.isEmpty()) l << e.xCpl;
    if (!e.xBairro.isEmpty()) l << e.xBairro;
    l << QStringLiteral("CEP: ") + rvd::FormatarCEP(QString::number(e.CEP).rightJustified(8, QLatin1Char('0'))) +
             QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    l << QStringLiteral("CNPJ: ") + rvd::FormatarCNPJ(issuer.CNPJCPF);
    l << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + issuer.IE;
    l << QStringLiteral("TELEFONE: ") + rvd::FormatarFone(issuer.fone);
    if (!site.trimmed().isEmpty()) l << QStringLiteral("SITE: ") + site;
    if (!email.trimmed().isEmpty()) l << QStringLiteral("E-MAIL: ") + email;
    return l;
}

THeaderFields HeaderFields(const TCTe& c)
{
    THeaderFields h;
    // From layout 3.00 on, the two boxes no longer show taker and payment. Model 67 uses just the
    // first, with the CFOP and its description, while other models use both for the globalised
    // CT-e.
    if (c.versao.toDouble() >= 3) {
        if (c.ide.mod != 67) {
            h.Caption1 = QStringLiteral("INDICADOR DO CT-E GLOBALIZADO");
            h.Caption2 = QStringLiteral("INFORMAÇÕES DO CT-E GLOBALIZADO");
            h.Value1 = c.ide.indGlobalizado ? QStringLiteral("SIM") : QStringLiteral("NÃO");
            // The information text needs both the flag and a non-blank text; otherwise the second
            // box keeps its caption over an empty value.
            if (c.ide.indGlobalizado && !c.infCTeNorm.xObsGlobalizado.trimmed().isEmpty())
                h.Value2 = c.infCTeNorm.xObsGlobalizado;
        } else {
            h.Caption1 = QStringLiteral("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO");
            h.Value1 =
                QString::number(c.ide.CFOP).rightJustified(4, QLatin1Char('0')) + QStringLiteral(" - ") + c.ide.natOp;
        }
        return h;
    }
    h.Caption1 = QStringLiteral("TOMADOR DO SERVIÇO");
    h.Caption2 = QStringLiteral("FORMA DE PAGAMENTO");
    // A named toma4 party overrides the toma code, which would otherwise select one of the parties
    // already on the CT-e.
    h.Value1 = CteTakerToText(c.ide.toma4.xNome.isEmpty() ? c.ide.toma : TToma::Outros);
    h.Value2 = CtePaymentToText(c.ide.forPag);
    return h;
}

TProtocolArea ProtocolArea(const TCTe& c)
{
    TProtocolArea a;
    const int st = c.protCTe.cStat;
    switch (c.ide.tpEmis) {
    case teNormal:
    case teSCAN:
    case teSVCRS:
    case teSVCSP: a.Form = pfProtocol; break;
    case teContingencia:
    case teFSDA: a.Form = ComResposta(st) ? pfProtocol : pfContingency; break;
    case teDPEC: a.Form = pfContingency; break;
    default: a.Form = pfDesign; break;
    }
    // Form has to be set before this call, because it decides what gets filled. pfDesign matches
    // neither branch there and leaves the area as it is.
    FillProtocolArea(a, c);
    return a;
}

void FillProtocolArea(TProtocolArea& a, const TCTe& c)
{
    const int st = c.protCTe.cStat;
    // The title changes just for the three known statuses; with another one the caller's title
    // stays, which A5ProtocolArea uses for its own default. Number and date are filled whatever
    // the status.
    if (a.Form == pfProtocol) {
        if (st == 100) a.Title = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
        else if (st == 101) a.Title = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
        else if (st == 110) a.Title = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
        a.Protocol = c.protCTe.nProt;
        if (c.protCTe.dhRecbto.isValid()) a.Protocol += QStringLiteral("   ") + DateTimeBr(c.protCTe.dhRecbto);
    } else if (a.Form == pfContingency) {
        // Barcode and printed text come from the same key, so the digits under the bars match
        // them; the barcode takes it unformatted.
        a.Barcode = ContingencyKey(c);
        a.Title = QStringLiteral("DADOS DO CT-E");
        a.Protocol = dfe::FormatAccessKey(a.Barcode);
    }
}

TQuantities Quantities(const TCTe& c)
{
    TQuantities q;
    for (const TCteInfQ& i : c.infCTeNorm.infQ) {
        // The unit code picks the box: 00 is volume in cubic metres, 01 kilograms, 02 tonnes, and
        // 03 to 05 are counted units. Entries with another code are passed over.
        const QString unid = i.cUnid.trimmed();
        const QString med = i.tpMed.trimmed().toUpper();
        if (unid == QStringLiteral("00")) q.Cubagem << Quantity4(i.qCarga);
        else if (unid == QStringLiteral("01") || unid == QStringLiteral("02")) {
            // Tonnes are converted so that the weight boxes are in kilograms throughout: 2.5 with
            // code 02 becomes 2500.
            const double kg = unid == QStringLiteral("02") ? i.qCarga * 1000 : i.qCarga;
            // The measure name, compared trimmed and in upper case, separates gross weight from
            // base weight. Names not listed here fall into PesoAferido.
            if (med == QStringLiteral("PESO BRUTO")) q.PesoBruto << Quantity4(kg);
            else if (med == QStringLiteral("PESO BASE DE CALCULO") || med == QStringLiteral("PESO BC"))
                q.PesoBase << Quantity4(kg);
            else q.PesoAferido << Quantity4(kg);
        } else if (unid == QStringLiteral("03") || unid == QStringLiteral("04") || unid == QStringLiteral("05")) {
            bool ok = false;
            const dfe::TdfeUnidMedCarga u = dfe::CodeToCargoMeasureUnit(ok, unid);
            // Adds two lines per entry, the measure name and then the quantity with its unit, so
            // the list must be read in pairs.
            q.Volumes << i.tpMed
                      << Quantity4(i.qCarga) + QLatin1Char(' ') + (ok ? dfe::CargoMeasureUnitToText(u) : QString());
        }
    }
    return q;
}

TComponents Components(const TCTe& c)
{
    TComponents t;
    // Fills three columns row by row, up to four lines deep: component index 4 goes to the second
    // column (4 % 3 = 1) as its second line. Names and values are added together, so equal
    // positions belong to one component.
    for (size_t i = 0; i < c.Comp.size() && i < 12; ++i) {
        t.Names[i % 3] << c.Comp[i].xNome;
        t.Values[i % 3] << Money(c.Comp[i].vComp);
    }
    return t;
}

TIcmsValues IcmsValues(const TCTe& c)
{
    TIcmsValues v;
    const TCteIcms& i = c.ICMS;
    const QString cst = i.CST.trimmed();
    // An empty CST is treated as Simples Nacional, which is why this is the starting value.
    // "OutraUF" is matched by hand before the code conversion.
    dfe::TdfeCSTIcms t = dfe::cstICMSSN;
    bool ok = true;
    if (cst == QStringLiteral("OutraUF")) t = dfe::cstICMSOutraUF;
    else if (!cst.isEmpty()) t = dfe::CodeToIcmsCst(ok, cst);
    // With an unknown code even the description stays empty, which tells it apart from a known CST
    // that merely has no amounts.
    if (!ok) return v;
    v.Situacao = dfe::IcmsCstToDescription(t);
    // Amounts are set just for the situations that carry them, so a box that does not apply stays
    // blank instead of showing 0,00.
    switch (t) {
    case dfe::cst00:
        v.BaseCalculo = Money(i.vBC);
        v.Aliquota = Money(i.pICMS);
        v.Valor = Money(i.vICMS);
        break;
    case dfe::cst20:
    case dfe::cst90:
    case dfe::cstICMSOutraUF:
        v.RedBC = Money(i.pRedBC);
        v.BaseCalculo = Money(i.vBC);
        v.Aliquota = Money(i.pICMS);
        v.Valor = Money(i.vICMS);
        break;
    // For CST 60 the tax was withheld earlier, so the amount goes to ST and Valor stays empty.
    case dfe::cst60:
        v.BaseCalculo = Money(i.vBC);
        v.Aliquota = Money(i.pICMS);
        v.ST = Money(i.vICMSSTRet);
        break;
    default: break;
    }
    return v;
}

TObservations Observations(const TCTe& c, bool cancelada, bool epecEnviado)
{
    TObservations o;
    QString texto = QuebraBR(c.compl_.xObs);
    QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    const int tpEmis = c.ide.tpEmis;
    const int st = c.protCTe.cStat;
    // Added before the semicolons are turned into breaks, so these lines go through the same split
    // as the remarks. A DPEC emission can get both this line and the EPEC one.
    if ((tpEmis == teContingencia || tpEmis == teDPEC || tpEmis == teFSDA) && !ComResposta(st))
        linhas << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    if (tpEmis == teDPEC && epecEnviado)
        linhas << QStringLiteral("EPEC regularmente recebida pela Receita Federal do Brasil");
    texto = linhas.join(QLatin1Char('\n'));
    texto.replace(QLatin1Char(';'), QLatin1Char('\n'));
    o.Lines = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    if (c.ide.tpAmb == TAmbiente::Homologacao) {
        // Fewer than five lines are filled up with blanks to six: two lines become six, while five
        // stay five.
        if (o.Lines.size() < 5)
            while (o.Lines.size() < 6) o.Lines << QString();
        o.Stamp = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        return o;
    }
    // Without a status neither cancelada nor the protocol's reason text is consulted.
    if (st <= 0) {
        o.Stamp = QStringLiteral("CT-E NÃO ENVIADO PARA SEFAZ");
        return o;
    }
    // The three tests are not exclusive and the last match wins. A cancelada CT-e with status 100
    // is stamped as cancelled, but status 110 overrides that, and so does a status outside 100,
    // 101 and 110 with its reason text.
    if (st == 101 || cancelada) o.Stamp = QStringLiteral("CT-e CANCELADO");
    if (st == 110) o.Stamp = QStringLiteral("CT-e DENEGADO");
    if (!ComResposta(st)) o.Stamp = c.protCTe.xMotivo;
    return o;
}

int ObservationsBandHeight(int memoHeight, bool stamp)
{
    const int h = memoHeight + 24;
    // With a stamp the band is at least 68 high: a memo of 30 gives 54 and is raised to 68, a memo
    // of 50 gives 74 and stays.
    return stamp ? std::max(h, 68) : h;
}

QString ReplacedKeyCaption(const TCTe& c, const QString& what)
{
    const QString palavra = c.ide.mod == 67 ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E");
    return QStringLiteral("NÚMERO").leftJustified(24, QLatin1Char(' ')) + QStringLiteral("CHAVE  ") + palavra +
           QStringLiteral("  ") + what;
}

QString ReplacedKeyLine(const QString& chave)
{
    // The number is the nine digits at offset 25 of the access key, padded to 17 characters so
    // that the formatted keys start in the same column.
    return chave.mid(25, 9).leftJustified(17, QLatin1Char(' ')) + dfe::FormatAccessKey(chave);
}

QString SystemLine(const QString& sistema, const QString& usuario)
{
    // With both names empty nothing is returned, so no lone dash prints; with one of them empty
    // the dash remains.
    if (sistema.isEmpty() && usuario.isEmpty()) return QString();
    return sistema + QStringLiteral(" - ") + usuario;
}

} // namespace dacte
