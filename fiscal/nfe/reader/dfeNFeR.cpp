/*
 * Fills a TNFe from the XML text held in FLeitor.Arquivo. LerXml checks the Id and the version,
 * keeps the version in FVersao for the later branches, and then runs the group methods in a fixed
 * order. Those methods share the cursor in FLeitor: rExtrai selects a group at a nesting level and
 * the short getters read fields from the group selected last, so the order of extractions and
 * reads matters. For the items, LerItens swaps Arquivo for one item at a time and puts the
 * document back at the end.
 */
#include "fiscal/nfe/reader/dfeNFeR.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

#include <cmath>

namespace nfe {

namespace {

// The ok flag is not looked at: an unknown code gives the table's first member.
template <typename E> E Codigo(E (*conversao)(bool&, const QString&), const QString& texto)
{
    // The conversion functions demand a bool for the flag, so one is passed and dropped. A caller
    // that has to tell an unknown code from the first member must call the conversion itself.
    bool ok = false;
    return conversao(ok, texto);
}

// An item's start tag: "<det" followed by a blank or the end of the tag, whatever the attributes.
const QRegularExpression& InicioItem()
{
    // The lookahead keeps longer names out: a det tag with or without nItem matches, detPag and
    // detExport do not. The character it looks at is not part of the match, and the static object
    // is built once for all calls.
    static const QRegularExpression re(QStringLiteral("<det(?=[\\s>/])"));
    return re;
}

} // namespace

// AOwner is the document that LerXml fills, so it has to stay alive as long as the reader is used.
TNFeR::TNFeR(TNFe& AOwner) : FNFe(AOwner) {}

// These getters read from the group FLeitor holds at the moment, not from a fixed place: a call
// for xNome means the issuer's or the recipient's name depending on the last rExtrai. Str and Esp
// differ only in the field type handed to rCampo; Esp serves keys and codes such as refNFe, AAMM
// and CFOP.
QString TNFeR::Str(const QString& tag) { return FLeitor.rCampo(dfe::tcStr, tag).toString(); }
QString TNFeR::Esp(const QString& tag) { return FLeitor.rCampo(dfe::tcEsp, tag).toString(); }
// The number is read as 64 bits and then narrowed to int, which holds up to 2147483647; a
// nine-digit nNF such as 999999999 fits.
int TNFeR::Int(const QString& tag) { return int(FLeitor.rCampo(dfe::tcInt, tag).toLongLong()); }
double TNFeR::Dec(const QString& tag) { return FLeitor.rCampo(dfe::tcDe2, tag).toDouble(); }
// Dates come back as a double, the form in which dhRecbto and the other date members are assigned.
double TNFeR::Data(const QString& tag) { return FLeitor.rCampo(dfe::tcDat, tag).toDouble(); }
double TNFeR::DataHora(const QString& tag) { return FLeitor.rCampo(dfe::tcDatHor, tag).toDouble(); }

// Expects the XML in FLeitor.Arquivo. There is no false result: a document that lacks a usable Id
// or version raises ERvdDFeException before any group is read, and otherwise true comes back after
// the last group. What earlier steps set in the model is not undone when a later one raises.
bool TNFeR::LerXml()
{
    FLeitor.Grupo = FLeitor.Arquivo;

    FNFe.infNFe.ID = FLeitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infNFe"));
    static const QRegularExpression kDigito(QStringLiteral("[0-9]"));
    // One digit anywhere is the whole test: an Id of NFe alone is refused, NFe followed by a key
    // passes, and neither length nor check digit is looked at.
    if (!FNFe.infNFe.ID.contains(kDigito)) throw ERvdDFeException(S("Não encontrei o atributo: Id"));

    QString versao = FLeitor.rAtributo(QStringLiteral("versao"), QStringLiteral("infNFe"));
    versao.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = versao.toDouble(&ok);
    if (versao.isEmpty() || !ok) throw ERvdDFeException(S("Não encontrei o atributo: versao"));
    FNFe.infNFe.SetVersao(v);
    // The later methods compare this copy with 3 and 4, so it has to be set before the first of
    // them runs: 3.10 is 3.1, passes >= 3 and fails >= 4, while 1.10 and 2.00 fail both.
    FVersao = v;

    // LerIde has to come before LerItens: LerItemImposto looks at Ide.tpNF when an IPI group has
    // no code of its own.
    LerIde();
    LerEmit();
    LerAvulsa();
    LerDest();
    LerLocais();
    LerAutXML();
    LerItens();
    LerTotal();
    LerTransp();
    LerCobr();
    LerPag();
    LerInfAdic();
    LerTail();
    LerAssinatura();
    LerProtNFe();
    return true;
}

void TNFeR::LerIde()
{
    if (FLeitor.rExtrai(1, QStringLiteral("ide")).isEmpty()) return;
    TIde& ide = FNFe.Ide;
    const bool v3 = FVersao >= 3;
    ide.cUF = Int(QStringLiteral("cUF"));
    ide.cNF = Int(QStringLiteral("cNF"));
    // A code of 0 is stored as -2, so after this line cNF is never 0.
    if (ide.cNF == 0) ide.cNF = -2;
    ide.natOp = Str(QStringLiteral("natOp"));
    ide.indPag = Codigo(dfe::CodeToPaymentIndicator, Str(QStringLiteral("indPag")));
    ide.modelo = Int(QStringLiteral("mod"));
    ide.serie = Int(QStringLiteral("serie"));
    ide.nNF = Int(QStringLiteral("nNF"));
    // From 3.10 date and time share one tag; older documents have only a date for the emission and
    // give the departure hour in hSaiEnt, a member that stays untouched on the newer path.
    if (v3) {
        ide.dEmi = DataHora(QStringLiteral("dhEmi"));
        ide.dSaiEnt = DataHora(QStringLiteral("dhSaiEnt"));
    } else {
        ide.dEmi = Data(QStringLiteral("dEmi"));
        ide.dSaiEnt = Data(QStringLiteral("dSaiEnt"));
        ide.hSaiEnt = FLeitor.rCampo(dfe::tcHor, QStringLiteral("hSaiEnt")).toDouble();
    }
    ide.tpNF = Codigo(dfe::CodeToOperationType, Str(QStringLiteral("tpNF")));
    if (v3) ide.idDest = Codigo(dfe::CodeToDestination, Str(QStringLiteral("idDest")));
    ide.cMunFG = Int(QStringLiteral("cMunFG"));
    ide.tpImp = Codigo(dfe::CodeToDanfePrintFormat, Str(QStringLiteral("tpImp")));
    ide.tpEmis = Codigo(dfe::CodeToEmissionType, Str(QStringLiteral("tpEmis")));
    ide.cDV = Int(QStringLiteral("cDV"));
    ide.tpAmb = Codigo(dfe::CodeToEnvironment, Str(QStringLiteral("tpAmb")));
    ide.finNFe = Codigo(CodeToNFePurpose, Str(QStringLiteral("finNFe")));
    if (v3) {
        ide.indFinal = Codigo(dfe::CodeToFinalConsumer, Str(QStringLiteral("indFinal")));
        ide.indPres = Codigo(dfe::CodeToBuyerPresence, Str(QStringLiteral("indPres")));
        ide.indIntermed = Codigo(CodeToIntermediaryIndicator, Str(QStringLiteral("indIntermed")));
    }
    ide.procEmi = Codigo(dfe::CodeToEmissionProcess, Str(QStringLiteral("procEmi")));
    ide.verProc = Str(QStringLiteral("verProc"));
    ide.dhCont = DataHora(QStringLiteral("dhCont"));
    ide.xJust = Str(QStringLiteral("xJust"));
    // Last, because it selects ide and NFref groups of its own and so moves the cursor off the
    // fields read above.
    LerNFref();
}

// Makes one list entry for each NFref, whatever kind of reference it holds; refNF and refNFP
// members are filled only when their group is there. The list is emptied first, so a second read
// does not double it.
void TNFeR::LerNFref()
{
    // Level 2 searches work inside the group selected at level 1, so ide is selected again here
    // and the method does not depend on where LerIde left the cursor.
    FLeitor.rExtrai(1, QStringLiteral("ide"));
    TNFrefCollection& lista = FNFe.Ide.NFref;
    lista.Clear();
    for (int k = 1;; ++k) {
        // The occurrence index starts at 1 and the first empty extraction ends the list. The text
        // is kept because the level 3 extractions below change the current group.
        const QString texto = FLeitor.rExtrai(2, QStringLiteral("NFref"), QString(), k);
        if (texto.isEmpty()) break;
        TNFrefCollectionItem& r = lista.New();
        // refNFe is read while the whole NFref is still the current group; after the first level 3
        // extraction the getters would look elsewhere.
        r.refNFe = Esp(QStringLiteral("refNFe"));
        if (!rtl::Trim(FLeitor.rExtrai(3, QStringLiteral("refNF"))).isEmpty()) {
            r.RefNF.cUF = Int(QStringLiteral("cUF"));
            r.RefNF.AAMM = Esp(QStringLiteral("AAMM"));
            r.RefNF.CNPJ = Esp(QStringLiteral("CNPJ"));
            r.RefNF.modelo = Int(QStringLiteral("mod"));
            r.RefNF.serie = Int(QStringLiteral("serie"));
            r.RefNF.nNF = Int(QStringLiteral("nNF"));
        }
        if (!rtl::Trim(FLeitor.rExtrai(3, QStringLiteral("refNFP"))).isEmpty()) {
            r.RefNFP.cUF = Int(QStringLiteral("cUF"));
            r.RefNFP.AAMM = Esp(QStringLiteral("AAMM"));
            r.RefNFP.CNPJCPF = FLeitor.rCampoCNPJCPF();
            r.RefNFP.IE = Esp(QStringLiteral("IE"));
            // modelo is text here but passes through Int, which drops leading zeros: 04 is stored
            // as "4".
            r.RefNFP.modelo = QString::number(Int(QStringLiteral("mod")));
            r.RefNFP.serie = Int(QStringLiteral("serie"));
            r.RefNFP.nNF = Int(QStringLiteral("nNF"));
        }
        // Goes back to the full NFref, since refCTe lies directly in it. The ECF fields are read
        // from there too, without selecting a refECF group.
        FLeitor.Grupo = texto;
        r.refCTe = Esp(QStringLiteral("refCTe"));
        r.RefECF.modelo = Codigo(dfe::CodeToRefEcfModel, Str(QStringLiteral("mod")));
        r.RefECF.nECF = Str(QStringLiteral("nECF"));
        r.RefECF.nCOO = Str(QStringLiteral("nCOO"));
    }
}

void TNFeR::LerEmit()
{
    if (FLeitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) return;
    TEmit& e = FNFe.Emit;
    e.CNPJCPF = FLeitor.rCampoCNPJCPF();
    e.xNome = Str(QStringLiteral("xNome"));
    e.xFant = Str(QStringLiteral("xFant"));
    e.IE = Str(QStringLiteral("IE"));
    e.IEST = Str(QStringLiteral("IEST"));
    e.IM = Str(QStringLiteral("IM"));
    e.CNAE = Str(QStringLiteral("CNAE"));
    e.CRT = Codigo(dfe::CodeToTaxRegime, Str(QStringLiteral("CRT")));
    // The address is a level 2 group, looked for inside emit, which is therefore selected once
    // more at level 1. Without an address the method ends here and EnderEmit keeps its values,
    // without the country defaults below.
    FLeitor.rExtrai(1, QStringLiteral("emit"));
    if (FLeitor.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) return;
    TEndereco& d = e.EnderEmit;
    d.xLgr = Str(QStringLiteral("xLgr"));
    d.nro = Str(QStringLiteral("nro"));
    d.xCpl = Str(QStringLiteral("xCpl"));
    d.xBairro = Str(QStringLiteral("xBairro"));
    d.cMun = Int(QStringLiteral("cMun"));
    d.xMun = Str(QStringLiteral("xMun"));
    d.UF = Str(QStringLiteral("UF"));
    d.CEP = Int(QStringLiteral("CEP"));
    d.cPais = Int(QStringLiteral("cPais"));
    // Code and name are completed separately: a document without either gets 1058 and BRASIL, one
    // with only a name keeps that name and gets the code 1058.
    if (d.cPais == 0) d.cPais = 1058;
    d.xPais = Str(QStringLiteral("xPais"));
    if (d.xPais.isEmpty()) d.xPais = QStringLiteral("BRASIL");
    d.fone = Str(QStringLiteral("fone"));
}

void TNFeR::LerAvulsa()
{
    if (FLeitor.rExtrai(1, QStringLiteral("avulsa")).isEmpty()) return;
    TAvulsa& a = FNFe.Avulsa;
    a.CNPJ = Str(QStringLiteral("CNPJ"));
    a.xOrgao = Str(QStringLiteral("xOrgao"));
    a.matr = Str(QStringLiteral("matr"));
    a.xAgente = Str(QStringLiteral("xAgente"));
    a.fone = Str(QStringLiteral("fone"));
    a.UF = Str(QStringLiteral("UF"));
    a.nDAR = Str(QStringLiteral("nDAR"));
    a.dEmi = Data(QStringLiteral("dEmi"));
    a.vDAR = Dec(QStringLiteral("vDAR"));
    a.repEmi = Str(QStringLiteral("repEmi"));
    a.dPag = Data(QStringLiteral("dPag"));
}

void TNFeR::LerDest()
{
    TDest& d = FNFe.Dest;
    if (FLeitor.rExtrai(1, QStringLiteral("dest")).isEmpty()) {
        // With no recipient there is no indIEDest to read, so the member is set to
        // inNaoContribuinte instead of keeping its previous value. This holds for every version,
        // while a document that has a recipient sets the member only from 3.10 on.
        d.indIEDest = dfe::inNaoContribuinte;
        return;
    }
    const bool v3 = FVersao >= 3;
    d.CNPJCPF = FLeitor.rCampoCNPJCPF();
    if (v3) d.idEstrangeiro = Str(QStringLiteral("idEstrangeiro"));
    d.xNome = Str(QStringLiteral("xNome"));
    if (v3) d.indIEDest = Codigo(dfe::CodeToRecipientIeIndicator, Str(QStringLiteral("indIEDest")));
    d.IE = Str(QStringLiteral("IE"));
    d.ISUF = Str(QStringLiteral("ISUF"));
    if (v3) d.IM = Str(QStringLiteral("IM"));
    d.Email = Str(QStringLiteral("email"));
    FLeitor.rExtrai(1, QStringLiteral("dest"));
    if (FLeitor.rExtrai(2, QStringLiteral("enderDest")).isEmpty()) return;
    TEndereco& e = d.EnderDest;
    e.xLgr = Str(QStringLiteral("xLgr"));
    e.nro = Str(QStringLiteral("nro"));
    e.xCpl = Str(QStringLiteral("xCpl"));
    e.xBairro = Str(QStringLiteral("xBairro"));
    e.cMun = Int(QStringLiteral("cMun"));
    e.xMun = Str(QStringLiteral("xMun"));
    e.UF = Str(QStringLiteral("UF"));
    e.CEP = Int(QStringLiteral("CEP"));
    e.cPais = Int(QStringLiteral("cPais"));
    if (e.cPais == 0) e.cPais = 1058;
    e.xPais = Str(QStringLiteral("xPais"));
    if (e.xPais.isEmpty()) e.xPais = QStringLiteral("BRASIL");
    e.fone = Str(QStringLiteral("fone"));
}

// One lambda reads both places, as they have the same fields, and no version test is made. The
// country defaults that the issuer's and recipient's addresses get are not applied here.
void TNFeR::LerLocais()
{
    auto ler = [this](TLocal& l, const QString& grupo) {
        if (FLeitor.rExtrai(1, grupo).isEmpty()) return;
        l.CNPJCPF = FLeitor.rCampoCNPJCPF();
        l.xNome = Str(QStringLiteral("xNome"));
        l.xLgr = Str(QStringLiteral("xLgr"));
        l.nro = Str(QStringLiteral("nro"));
        l.xCpl = Str(QStringLiteral("xCpl"));
        l.xBairro = Str(QStringLiteral("xBairro"));
        l.cMun = Int(QStringLiteral("cMun"));
        l.xMun = Str(QStringLiteral("xMun"));
        l.UF = Str(QStringLiteral("UF"));
        l.CEP = Int(QStringLiteral("CEP"));
        l.cPais = Int(QStringLiteral("cPais"));
        l.xPais = Str(QStringLiteral("xPais"));
        l.fone = Str(QStringLiteral("fone"));
        l.Email = Str(QStringLiteral("email"));
        l.IE = Str(QStringLiteral("IE"));
    };
    ler(FNFe.Retirada, QStringLiteral("retirada"));
    ler(FNFe.Entrega, QStringLiteral("entrega"));
}

// Each extraction both tests for the next autXML and selects it, so rCampoCNPJCPF in the loop body
// reads from that occurrence. The index starts at 1 and the loop stops at the first empty result.
void TNFeR::LerAutXML()
{
    FNFe.autXML.Clear();
    for (int k = 1; !FLeitor.rExtrai(1, QStringLiteral("autXML"), QString(), k).isEmpty(); ++k)
        FNFe.autXML.New().CNPJCPF = FLeitor.rCampoCNPJCPF();
}

// Each item is cut out of the item region by its own start tag, so an item tag with odd blanks
// or attributes does not hide the items after it; without a total group the region ends with
// infNFe. Items are numbered by position.
void TNFeR::LerItens()
{
    // Kept as a copy because the loop overwrites FLeitor.Arquivo; QString shares its data, so the
    // copy costs little.
    const QString documento = FLeitor.Arquivo;
    FNFe.Det.Clear();
    const int inicio = int(documento.indexOf(InicioItem()));
    if (inicio < 0) return;
    // The end is tried in three steps: the total group, the end of infNFe, the end of the text.
    // The limit keeps a last det without an end tag from swallowing the totals and what follows.
    int fim = int(documento.indexOf(QStringLiteral("<total"), inicio));
    if (fim < 0) fim = int(documento.indexOf(QStringLiteral("</infNFe>"), inicio));
    if (fim < 0) fim = int(documento.length());
    QString regiao = documento.mid(inicio, fim - inicio);
    regiao.remove(QStringLiteral("\r\n"));

    static const QRegularExpression kNItem(QStringLiteral("nItem\\s*=\\s*[\"']([^\"']*)[\"']"));
    static const QString kFimItem = QStringLiteral("</det>");
    int de = int(regiao.indexOf(InicioItem()));
    while (de >= 0) {
        // fimTag is the bracket that ends the start tag. When there is none the pass stops,
        // keeping the items read so far.
        const int fimTag = int(regiao.indexOf(QLatin1Char('>'), de));
        if (fimTag < 0) break;
        // Without an end tag the item runs to the end of the region, and the next search, starting
        // at ate, finds nothing more.
        const int fechamento = int(regiao.indexOf(kFimItem, fimTag));
        // ate points just past the item. For a start tag of 15 characters at 0, one character of
        // content and the 6 of the end tag, fimTag is 14 and ate is 22; the slice below then
        // starts at 15 and takes 22 - 14 - 1 = 7 characters, content and end tag.
        const int ate = fechamento < 0 ? int(regiao.length()) : fechamento + int(kFimItem.length());
        const QString abertura = regiao.mid(de, fimTag - de + 1);
        const QRegularExpressionMatch m = kNItem.match(abertura);
        rtl::StrToInt(m.hasMatch() ? m.captured(1) : QString()); // a number that is none ends the pass

        // The reader sees the item with a plain start tag.
        FLeitor.Arquivo = QStringLiteral("<det>") + regiao.mid(fimTag + 1, ate - fimTag - 1);
        // Arquivo holds a single item now, which is why the item methods can select det without an
        // index; the document's other groups are out of reach until the restore after the loop.
        FLeitor.rExtrai(1, QStringLiteral("det"));
        TDetCollectionItem& det = FNFe.Det.New();
        // Count already includes the new entry, so numbering starts at 1. The attribute's own
        // value is not stored: nItem="7" on the first det still gives 1.
        det.Prod.nItem = FNFe.Det.Count();
        LerItem(det);
        de = int(regiao.indexOf(InicioItem(), ate));
    }
    // The groups after the items, total and beyond, are looked for in Arquivo, so the whole
    // document has to be back before LerTotal runs.
    FLeitor.Arquivo = documento;
    FLeitor.Grupo = documento;
}

// Expects det selected at level 1. infAdProd belongs to det itself and is read before prod is
// selected; the taxes are read even when prod is missing.
void TNFeR::LerItem(TDetCollectionItem& det)
{
    det.infAdProd = Str(QStringLiteral("infAdProd"));
    TProd& p = det.Prod;
    if (!FLeitor.rExtrai(2, QStringLiteral("prod")).isEmpty()) {
        p.cProd = Str(QStringLiteral("cProd"));
        p.cEAN = Str(QStringLiteral("cEAN"));
        p.xProd = Str(QStringLiteral("xProd"));
        p.NCM = Str(QStringLiteral("NCM"));
        p.CEST = Str(QStringLiteral("CEST"));
        // These three are read from 4.00 on; CEST above has no version test, as 3.10 documents
        // carry it in prod too.
        if (FVersao >= 4) {
            p.indEscala = Codigo(CodeToScaleIndicator, Str(QStringLiteral("indEscala")));
            p.CNPJFab = Str(QStringLiteral("CNPJFab"));
            p.cBenef = Str(QStringLiteral("cBenef"));
        }
        p.EXTIPI = Str(QStringLiteral("EXTIPI"));
        p.CFOP = Esp(QStringLiteral("CFOP"));
        p.uCom = Str(QStringLiteral("uCom"));
        p.qCom = Dec(QStringLiteral("qCom"));
        p.vUnCom = Dec(QStringLiteral("vUnCom"));
        p.vProd = Dec(QStringLiteral("vProd"));
        p.cEANTrib = Str(QStringLiteral("cEANTrib"));
        p.uTrib = Str(QStringLiteral("uTrib"));
        p.qTrib = Dec(QStringLiteral("qTrib"));
        p.vUnTrib = Dec(QStringLiteral("vUnTrib"));
        p.vFrete = Dec(QStringLiteral("vFrete"));
        p.vSeg = Dec(QStringLiteral("vSeg"));
        p.vDesc = Dec(QStringLiteral("vDesc"));
        p.vOutro = Dec(QStringLiteral("vOutro"));
        // A value no integer holds (a supplier's 1e40) is a code the table does not list.
        const double indTot = Dec(QStringLiteral("indTot"));
        // The limit is tested before the cast because converting a double outside the int range is
        // undefined in C++; 1e9 lies below 2147483647. NaN fails the comparison as well and takes
        // the "?" path. A value of 1.00 becomes "1".
        p.IndTot = Codigo(dfe::CodeToTotalIndicator,
                          std::fabs(indTot) < 1e9 ? QString::number(int(indTot)) : QStringLiteral("?"));
        p.xPed = Str(QStringLiteral("xPed"));
        p.nItemPed = Str(QStringLiteral("nItemPed"));
        p.nRECOPI = Str(QStringLiteral("nRECOPI"));
        p.nFCI = Str(QStringLiteral("nFCI"));
        LerItemProdGrupos(det);
    }
    LerItemImposto(det);
    // impostoDevol stands beside imposto in det, so the search starts again from det. Its IPI
    // group is at level 3 there and supplies only vIPIDevol, apart from the IPI tax read by
    // LerItemImposto.
    FLeitor.rExtrai(1, QStringLiteral("det"));
    if (!FLeitor.rExtrai(2, QStringLiteral("impostoDevol")).isEmpty()) {
        det.pDevol = Dec(QStringLiteral("pDevol"));
        if (!FLeitor.rExtrai(3, QStringLiteral("IPI")).isEmpty()) det.vIPIDevol = Dec(QStringLiteral("vIPIDevol"));
    }
}

// Reads the repeated and the special product groups below prod. The searches start at level 3,
// inside the prod that LerItem selected at level 2, so that selection has to be valid on entry.
// Each list is cleared before it is filled, and prod is made the current group again at the end.
void TNFeR::LerItemProdGrupos(TDetCollectionItem& det)
{
    TProd& p = det.Prod;
    const QString prod = FLeitor.Nivel(2);
    // Runs ler once per occurrence, with that occurrence as the current group. ler may select
    // level 4 groups, as DI does for adi, because the next round searches level 3 again by index.
    auto repetido = [this](const QString& grupo, int nivel, auto&& ler) {
        for (int k = 1; !FLeitor.rExtrai(nivel, grupo, QString(), k).isEmpty(); ++k) ler();
    };

    p.NVE.Clear();
    repetido(QStringLiteral("NVE"), 3, [&] { p.NVE.New().NVE = Str(QStringLiteral("NVE")); });

    p.DI.Clear();
    repetido(QStringLiteral("DI"), 3, [&] {
        TDICollectionItem& di = p.DI.New();
        di.nDi = Str(QStringLiteral("nDI"));
        di.dDi = Data(QStringLiteral("dDI"));
        di.xLocDesemb = Str(QStringLiteral("xLocDesemb"));
        di.UFDesemb = Str(QStringLiteral("UFDesemb"));
        di.dDesemb = Data(QStringLiteral("dDesemb"));
        // Going through Int turns 07 into "7" before the lookup, so both spellings hand over the
        // same text.
        di.tpViaTransp = Codigo(dfe::CodeToImportTransportWay, QString::number(Int(QStringLiteral("tpViaTransp"))));
        di.vAFRMM = Dec(QStringLiteral("vAFRMM"));
        di.tpIntermedio = Codigo(dfe::CodeToImportIntermediation, QString::number(Int(QStringLiteral("tpIntermedio"))));
        di.CNPJ = FLeitor.rCampoCNPJCPF();
        di.UFTerceiro = Str(QStringLiteral("UFTerceiro"));
        di.cExportador = Str(QStringLiteral("cExportador"));
        di.adi.Clear();
        for (int a = 1; !FLeitor.rExtrai(4, QStringLiteral("adi"), QString(), a).isEmpty(); ++a) {
            TAdiCollectionItem& ad = di.adi.New();
            ad.nAdicao = Int(QStringLiteral("nAdicao"));
            ad.nSeqAdi = Int(QStringLiteral("nSeqAdic"));
            ad.cFabricante = Str(QStringLiteral("cFabricante"));
            ad.vDescDI = Dec(QStringLiteral("vDescDI"));
            ad.nDraw = Str(QStringLiteral("nDraw"));
        }
    });

    p.detExport.Clear();
    repetido(QStringLiteral("detExport"), 3, [&] {
        TdetExportCollectionItem& e = p.detExport.New();
        e.nDraw = Str(QStringLiteral("nDraw"));
        if (!FLeitor.rExtrai(4, QStringLiteral("exportInd")).isEmpty()) {
            e.nRE = Str(QStringLiteral("nRE"));
            e.chNFe = Str(QStringLiteral("chNFe"));
            e.qExport = Dec(QStringLiteral("qExport"));
        }
    });

    p.rastro.Clear();
    repetido(QStringLiteral("rastro"), 3, [&] {
        TRastroCollectionItem& r = p.rastro.New();
        r.nLote = Str(QStringLiteral("nLote"));
        r.qLote = Dec(QStringLiteral("qLote"));
        r.dFab = Data(QStringLiteral("dFab"));
        r.dVal = Data(QStringLiteral("dVal"));
        r.cAgreg = Str(QStringLiteral("cAgreg"));
    });

    if (!FLeitor.rExtrai(3, QStringLiteral("veicProd")).isEmpty()) {
        TveicProd& v = p.veicProd;
        v.tpOP = Codigo(CodeToVehicleOperation, Str(QStringLiteral("tpOp")));
        v.chassi = Str(QStringLiteral("chassi"));
        v.cCor = Str(QStringLiteral("cCor"));
        v.xCor = Str(QStringLiteral("xCor"));
        v.pot = Str(QStringLiteral("pot"));
        v.Cilin = Str(QStringLiteral("cilin"));
        v.pesoL = Str(QStringLiteral("pesoL"));
        v.pesoB = Str(QStringLiteral("pesoB"));
        v.nSerie = Str(QStringLiteral("nSerie"));
        v.tpComb = Str(QStringLiteral("tpComb"));
        v.nMotor = Str(QStringLiteral("nMotor"));
        v.CMT = Str(QStringLiteral("CMT"));
        v.dist = Str(QStringLiteral("dist"));
        v.anoMod = Int(QStringLiteral("anoMod"));
        v.anoFab = Int(QStringLiteral("anoFab"));
        v.tpPint = Str(QStringLiteral("tpPint"));
        v.tpVeic = Int(QStringLiteral("tpVeic"));
        v.espVeic = Int(QStringLiteral("espVeic"));
        v.VIN = Str(QStringLiteral("VIN"));
        v.condVeic = Codigo(CodeToVehicleCondition, Str(QStringLiteral("condVeic")));
        v.cMod = Str(QStringLiteral("cMod"));
        v.cCorDENATRAN = Str(QStringLiteral("cCorDENATRAN"));
        v.lota = Int(QStringLiteral("lota"));
        v.tpRest = Int(QStringLiteral("tpRest"));
    }

    // Old and new layouts meet in one read: cProdANVISA and xMotivoIsencao come with 4.00, the lot
    // fields with earlier versions, and rastro takes the place of the latter in 4.00.
    p.med.Clear();
    repetido(QStringLiteral("med"), 3, [&] {
        TmedCollectionItem& m = p.med.New();
        m.cProdANVISA = Str(QStringLiteral("cProdANVISA"));
        m.xMotivoIsencao = Str(QStringLiteral("xMotivoIsencao"));
        m.nLote = Str(QStringLiteral("nLote"));
        m.qLote = Dec(QStringLiteral("qLote"));
        m.dFab = Data(QStringLiteral("dFab"));
        m.dVal = Data(QStringLiteral("dVal"));
        m.vPMC = Dec(QStringLiteral("vPMC"));
    });

    p.arma.Clear();
    repetido(QStringLiteral("arma"), 3, [&] {
        TarmaCollectionItem& a = p.arma.New();
        a.tpArma = Codigo(CodeToWeaponType, Str(QStringLiteral("tpArma")));
        a.nSerie = Str(QStringLiteral("nSerie"));
        a.nCano = Str(QStringLiteral("nCano"));
        a.descr = Str(QStringLiteral("descr"));
    });

    if (!FLeitor.rExtrai(3, QStringLiteral("comb")).isEmpty()) {
        TComb& c = p.comb;
        c.cProdANP = Int(QStringLiteral("cProdANP"));
        c.pMixGN = Dec(QStringLiteral("pMixGN"));
        c.descANP = Str(QStringLiteral("descANP"));
        c.pGLP = Dec(QStringLiteral("pGLP"));
        c.pGNn = Dec(QStringLiteral("pGNn"));
        c.pGNi = Dec(QStringLiteral("pGNi"));
        c.vPart = Dec(QStringLiteral("vPart"));
        c.CODIF = Esp(QStringLiteral("CODIF"));
        c.qTemp = Dec(QStringLiteral("qTemp"));
        c.UFcons = Str(QStringLiteral("UFCons"));
        // The state from comb serves as a preset; when the ICMSCons group is present, its own
        // UFCons replaces it below.
        c.ICMSCons.UFcons = c.UFcons;
        if (!FLeitor.rExtrai(4, QStringLiteral("CIDE")).isEmpty()) {
            c.CIDE.qBCProd = Dec(QStringLiteral("qBCProd"));
            c.CIDE.vAliqProd = Dec(QStringLiteral("vAliqProd"));
            c.CIDE.vCIDE = Dec(QStringLiteral("vCIDE"));
        }
        if (!FLeitor.rExtrai(4, QStringLiteral("encerrante")).isEmpty()) {
            c.encerrante.nBico = Int(QStringLiteral("nBico"));
            c.encerrante.nBomba = Int(QStringLiteral("nBomba"));
            c.encerrante.nTanque = Int(QStringLiteral("nTanque"));
            c.encerrante.vEncIni = Dec(QStringLiteral("vEncIni"));
            c.encerrante.vEncFin = Dec(QStringLiteral("vEncFin"));
        }
        if (!FLeitor.rExtrai(4, QStringLiteral("ICMSComb")).isEmpty()) {
            c.ICMS.vBCICMS = Dec(QStringLiteral("vBCICMS"));
            c.ICMS.vICMS = Dec(QStringLiteral("vICMS"));
            c.ICMS.vBCICMSST = Dec(QStringLiteral("vBCICMSST"));
            c.ICMS.vICMSST = Dec(QStringLiteral("vICMSST"));
        }
        if (!FLeitor.rExtrai(4, QStringLiteral("ICMSInter")).isEmpty()) {
            c.ICMSInter.vBCICMSSTDest = Dec(QStringLiteral("vBCICMSSTDest"));
            c.ICMSInter.vICMSSTDest = Dec(QStringLiteral("vICMSSTDest"));
        }
        if (!FLeitor.rExtrai(4, QStringLiteral("ICMSCons")).isEmpty()) {
            c.ICMSCons.vBCICMSSTCons = Dec(QStringLiteral("vBCICMSSTCons"));
            c.ICMSCons.vICMSSTCons = Dec(QStringLiteral("vICMSSTCons"));
            c.ICMSCons.UFcons = Str(QStringLiteral("UFCons"));
        }
    }
    FLeitor.Grupo = prod;
}

// Reads the tax groups of one item. Each tax is selected at level 3 under imposto, and its fields
// are read without first selecting the variant inside, such as ICMS00 or PISAliq: the getters look
// in the whole text of the tax group, so one list of fields covers the variants.
void TNFeR::LerItemImposto(TDetCollectionItem& det)
{
    TImposto& imp = det.Imposto;
    FLeitor.rExtrai(1, QStringLiteral("det"));
    FLeitor.rExtrai(2, QStringLiteral("imposto"));
    imp.vTotTrib = Dec(QStringLiteral("vTotTrib"));
    // An extraction that finds nothing leaves the current group empty, so this tells that imposto
    // is missing; the item then keeps its tax members except vTotTrib, which was just assigned.
    if (FLeitor.Grupo.isEmpty()) return;

    if (!FLeitor.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
        TICMS& c = imp.ICMS;
        c.orig = Codigo(dfe::CodeToGoodsOrigin, Str(QStringLiteral("orig")));
        c.CST = Codigo(dfe::CodeToIcmsCst, Str(QStringLiteral("CST")));
        c.CSOSN = Codigo(dfe::CodeToCsosn, QString::number(Int(QStringLiteral("CSOSN"))));
        c.modBC = Codigo(dfe::CodeToIcmsBaseMode, Str(QStringLiteral("modBC")));
        auto dec = [this](Currency& membro, const char* tag) { membro = Dec(QLatin1String(tag)); };
        dec(c.pRedBC, "pRedBC");
        dec(c.vBC, "vBC");
        dec(c.pICMS, "pICMS");
        dec(c.vICMSOp, "vICMSOp");
        dec(c.pDif, "pDif");
        dec(c.vICMSDif, "vICMSDif");
        dec(c.vICMS, "vICMS");
        dec(c.vBCFCP, "vBCFCP");
        dec(c.pFCP, "pFCP");
        dec(c.vFCP, "vFCP");
        c.modBCST = Codigo(dfe::CodeToIcmsStBaseMode, Str(QStringLiteral("modBCST")));
        dec(c.pMVAST, "pMVAST");
        dec(c.pRedBCST, "pRedBCST");
        dec(c.vBCST, "vBCST");
        dec(c.pICMSST, "pICMSST");
        dec(c.vICMSST, "vICMSST");
        dec(c.vBCFCPST, "vBCFCPST");
        dec(c.pFCPST, "pFCPST");
        dec(c.vFCPST, "vFCPST");
        c.UFST = Str(QStringLiteral("UFST"));
        dec(c.pBCOp, "pBCOp");
        dec(c.vBCSTRet, "vBCSTRet");
        dec(c.vICMSSTRet, "vICMSSTRet");
        dec(c.vICMSDeson, "vICMSDeson");
        dec(c.vBCFCPSTRet, "vBCFCPSTRet");
        dec(c.pFCPSTRet, "pFCPSTRet");
        dec(c.vFCPSTRet, "vFCPSTRet");
        dec(c.pST, "pST");
        c.motDesICMS = Codigo(dfe::CodeToIcmsReliefReason, Str(QStringLiteral("motDesICMS")));
        dec(c.pCredSN, "pCredSN");
        dec(c.vCredICMSSN, "vCredICMSSN");
        dec(c.vBCSTDest, "vBCSTDest");
        dec(c.vICMSSTDest, "vICMSSTDest");
        dec(c.pRedBCEfet, "pRedBCEfet");
        dec(c.vBCEfet, "vBCEfet");
        dec(c.pICMSEfet, "pICMSEfet");
        dec(c.vICMSEfet, "vICMSEfet");
        dec(c.vICMSSubstituto, "vICMSSubstituto");
        // The CST alone cannot tell these cases apart, as ICMSPart uses 10 and 90 like the
        // ordinary groups; the name of the inner group decides. A 90 inside ICMSPart becomes
        // cstPart90, and a 41 inside ICMSST becomes cstRep41. This step needs the CST already
        // read, and it comes last because it moves the cursor.
        if (!FLeitor.rExtrai(4, QStringLiteral("ICMSPart")).isEmpty()) {
            if (c.CST == dfe::cst10) c.CST = dfe::cstPart10;
            if (c.CST == dfe::cst90) c.CST = dfe::cstPart90;
        } else if (!FLeitor.rExtrai(4, QStringLiteral("ICMSST")).isEmpty()) {
            if (c.CST == dfe::cst41) c.CST = dfe::cstRep41;
            if (c.CST == dfe::cst60) c.CST = dfe::cstRep60;
        }
    }

    if (!FLeitor.rExtrai(3, QStringLiteral("ICMSUFDest")).isEmpty()) {
        TICMSUFDest& d = imp.ICMSUFDest;
        d.vBCUFDest = Dec(QStringLiteral("vBCUFDest"));
        d.vBCFCPUFDest = Dec(QStringLiteral("vBCFCPUFDest"));
        d.pFCPUFDest = Dec(QStringLiteral("pFCPUFDest"));
        d.pICMSUFDest = Dec(QStringLiteral("pICMSUFDest"));
        d.pICMSInter = Dec(QStringLiteral("pICMSInter"));
        d.pICMSInterPart = Dec(QStringLiteral("pICMSInterPart"));
        d.vFCPUFDest = Dec(QStringLiteral("vFCPUFDest"));
        d.vICMSUFDest = Dec(QStringLiteral("vICMSUFDest"));
        d.vICMSUFRemet = Dec(QStringLiteral("vICMSUFRemet"));
    }

    if (!FLeitor.rExtrai(3, QStringLiteral("IPI")).isEmpty()) {
        TIPI& ipi = imp.IPI;
        ipi.clEnq = Str(QStringLiteral("clEnq"));
        ipi.CNPJProd = Str(QStringLiteral("CNPJProd"));
        ipi.cSelo = Str(QStringLiteral("cSelo"));
        ipi.qSelo = Int(QStringLiteral("qSelo"));
        ipi.cEnq = Str(QStringLiteral("cEnq"));
        // Without IPITrib or IPINT the code follows the operation type.
        ipi.CST = FNFe.Ide.tpNF == dfe::tnEntrada ? dfe::ipi53 : dfe::ipi03;
        // IPITrib replaces that preset with its own CST, and IPINT is looked at afterwards, so its
        // code wins when both are present. The preset relies on tpNF, which LerIde has filled by
        // now.
        if (!FLeitor.rExtrai(4, QStringLiteral("IPITrib")).isEmpty()) {
            ipi.CST = Codigo(dfe::CodeToIpiCst, Str(QStringLiteral("CST")));
            ipi.vBC = Dec(QStringLiteral("vBC"));
            ipi.qUnid = Dec(QStringLiteral("qUnid"));
            ipi.vUnid = Dec(QStringLiteral("vUnid"));
            ipi.pIPI = Dec(QStringLiteral("pIPI"));
            ipi.vIPI = Dec(QStringLiteral("vIPI"));
        }
        if (!FLeitor.rExtrai(4, QStringLiteral("IPINT")).isEmpty())
            ipi.CST = Codigo(dfe::CodeToIpiCst, Str(QStringLiteral("CST")));
    }

    if (!FLeitor.rExtrai(3, QStringLiteral("II")).isEmpty()) {
        imp.II.vBc = Dec(QStringLiteral("vBC"));
        imp.II.vDespAdu = Dec(QStringLiteral("vDespAdu"));
        imp.II.vII = Dec(QStringLiteral("vII"));
        imp.II.vIOF = Dec(QStringLiteral("vIOF"));
    }
    // The tax is given either as vBC with pPIS or as qBCProd with vAliqProd; both pairs are read
    // and no check is made that only one is filled.
    if (!FLeitor.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
        TPIS& p = imp.PIS;
        p.CST = Codigo(dfe::CodeToPisCst, Str(QStringLiteral("CST")));
        p.vBC = Dec(QStringLiteral("vBC"));
        p.pPIS = Dec(QStringLiteral("pPIS"));
        p.vPIS = Dec(QStringLiteral("vPIS"));
        p.qBCProd = Dec(QStringLiteral("qBCProd"));
        p.vAliqProd = Dec(QStringLiteral("vAliqProd"));
    }
    if (!FLeitor.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
        TPISST& p = imp.PISST;
        p.vBc = Dec(QStringLiteral("vBC"));
        p.pPis = Dec(QStringLiteral("pPIS"));
        p.qBCProd = Dec(QStringLiteral("qBCProd"));
        p.vAliqProd = Dec(QStringLiteral("vAliqProd"));
        p.vPIS = Dec(QStringLiteral("vPIS"));
    }
    if (!FLeitor.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
        TCOFINS& c = imp.COFINS;
        c.CST = Codigo(dfe::CodeToCofinsCst, Str(QStringLiteral("CST")));
        c.vBC = Dec(QStringLiteral("vBC"));
        c.pCOFINS = Dec(QStringLiteral("pCOFINS"));
        c.qBCProd = Dec(QStringLiteral("qBCProd"));
        c.vAliqProd = Dec(QStringLiteral("vAliqProd"));
        c.vCOFINS = Dec(QStringLiteral("vCOFINS"));
    }
    if (!FLeitor.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
        TCOFINSST& c = imp.COFINSST;
        c.vBC = Dec(QStringLiteral("vBC"));
        c.pCOFINS = Dec(QStringLiteral("pCOFINS"));
        c.qBCProd = Dec(QStringLiteral("qBCProd"));
        c.vAliqProd = Dec(QStringLiteral("vAliqProd"));
        c.vCOFINS = Dec(QStringLiteral("vCOFINS"));
    }
    // cSitTrib belongs to the 2.00 layout and indISS to the later ones; both are read whatever the
    // version, and a code that is missing goes to Codigo as the getter returns it.
    if (!FLeitor.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
        TISSQN& s = imp.ISSQN;
        s.vBC = Dec(QStringLiteral("vBC"));
        s.vAliq = Dec(QStringLiteral("vAliq"));
        s.vISSQN = Dec(QStringLiteral("vISSQN"));
        s.cMunFG = Int(QStringLiteral("cMunFG"));
        s.cListServ = Str(QStringLiteral("cListServ"));
        s.cSitTrib = Codigo(dfe::CodeToIssTaxSituation, Str(QStringLiteral("cSitTrib")));
        s.vDeducao = Dec(QStringLiteral("vDeducao"));
        s.vOutro = Dec(QStringLiteral("vOutro"));
        s.vDescIncond = Dec(QStringLiteral("vDescIncond"));
        s.vDescCond = Dec(QStringLiteral("vDescCond"));
        s.vISSRet = Dec(QStringLiteral("vISSRet"));
        s.indISS = Codigo(dfe::CodeToIssEnforceability, Str(QStringLiteral("indISS")));
        s.cServico = Str(QStringLiteral("cServico"));
        s.cMun = Int(QStringLiteral("cMun"));
        s.cPais = Int(QStringLiteral("cPais"));
        s.nProcesso = Str(QStringLiteral("nProcesso"));
        s.indIncentivo = Codigo(dfe::CodeToTaxIncentive, Str(QStringLiteral("indIncentivo")));
    }
}

void TNFeR::LerTotal()
{
    if (FLeitor.rExtrai(1, QStringLiteral("total")).isEmpty()) return;
    if (!FLeitor.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
        TICMSTot& t = FNFe.Total.ICMSTot;
        auto dec = [this](Currency& membro, const char* tag) { membro = Dec(QLatin1String(tag)); };
        dec(t.vBC, "vBC");
        dec(t.vICMS, "vICMS");
        dec(t.vICMSDeson, "vICMSDeson");
        dec(t.vFCPUFDest, "vFCPUFDest");
        dec(t.vICMSUFDest, "vICMSUFDest");
        dec(t.vICMSUFRemet, "vICMSUFRemet");
        dec(t.vFCP, "vFCP");
        dec(t.vBCST, "vBCST");
        dec(t.vST, "vST");
        dec(t.vFCPST, "vFCPST");
        dec(t.vFCPSTRet, "vFCPSTRet");
        dec(t.vProd, "vProd");
        dec(t.vFrete, "vFrete");
        dec(t.vSeg, "vSeg");
        dec(t.vDesc, "vDesc");
        dec(t.vII, "vII");
        dec(t.vIPI, "vIPI");
        dec(t.vIPIDevol, "vIPIDevol");
        dec(t.vPIS, "vPIS");
        dec(t.vCOFINS, "vCOFINS");
        dec(t.vOutro, "vOutro");
        dec(t.vNF, "vNF");
        dec(t.vTotTrib, "vTotTrib");
    }
    if (!FLeitor.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
        TISSQNtot& t = FNFe.Total.ISSQNtot;
        t.vServ = Dec(QStringLiteral("vServ"));
        t.vBC = Dec(QStringLiteral("vBC"));
        t.vISS = Dec(QStringLiteral("vISS"));
        t.vPIS = Dec(QStringLiteral("vPIS"));
        t.vCOFINS = Dec(QStringLiteral("vCOFINS"));
        // Before 3.10 these members keep their values; the W17 record of the older TXT layouts
        // stops at VCOFINS too.
        if (FVersao >= 3) {
            t.dCompet = Data(QStringLiteral("dCompet"));
            t.vDeducao = Dec(QStringLiteral("vDeducao"));
            t.vOutro = Dec(QStringLiteral("vOutro"));
            t.vDescIncond = Dec(QStringLiteral("vDescIncond"));
            t.vDescCond = Dec(QStringLiteral("vDescCond"));
            t.vISSRet = Dec(QStringLiteral("vISSRet"));
            t.cRegTrib = Codigo(dfe::CodeToIssSpecialRegime, Str(QStringLiteral("cRegTrib")));
        }
    }
    if (!FLeitor.rExtrai(2, QStringLiteral("retTrib")).isEmpty()) {
        TretTrib& r = FNFe.Total.retTrib;
        r.vRetPIS = Dec(QStringLiteral("vRetPIS"));
        r.vRetCOFINS = Dec(QStringLiteral("vRetCOFINS"));
        r.vRetCSLL = Dec(QStringLiteral("vRetCSLL"));
        r.vBCIRRF = Dec(QStringLiteral("vBCIRRF"));
        r.vIRRF = Dec(QStringLiteral("vIRRF"));
        r.vBCRetPrev = Dec(QStringLiteral("vBCRetPrev"));
        r.vRetPrev = Dec(QStringLiteral("vRetPrev"));
    }
}

void TNFeR::LerTransp()
{
    if (FLeitor.rExtrai(1, QStringLiteral("transp")).isEmpty()) return;
    TTransp& t = FNFe.Transp;
    t.modFrete = Codigo(CodeToFreightMode, Str(QStringLiteral("modFrete")));
    // vagao and balsa are read straight from transp, before a subgroup becomes current.
    t.vagao = Str(QStringLiteral("vagao"));
    t.balsa = Str(QStringLiteral("balsa"));
    if (!FLeitor.rExtrai(2, QStringLiteral("transporta")).isEmpty()) {
        t.Transporta.CNPJCPF = FLeitor.rCampoCNPJCPF();
        t.Transporta.xNome = Str(QStringLiteral("xNome"));
        t.Transporta.IE = Str(QStringLiteral("IE"));
        t.Transporta.xEnder = Str(QStringLiteral("xEnder"));
        t.Transporta.xMun = Str(QStringLiteral("xMun"));
        t.Transporta.UF = Str(QStringLiteral("UF"));
    }
    if (!FLeitor.rExtrai(2, QStringLiteral("retTransp")).isEmpty()) {
        t.retTransp.vServ = Dec(QStringLiteral("vServ"));
        t.retTransp.vBCRet = Dec(QStringLiteral("vBCRet"));
        t.retTransp.pICMSRet = Dec(QStringLiteral("pICMSRet"));
        t.retTransp.vICMSRet = Dec(QStringLiteral("vICMSRet"));
        t.retTransp.CFOP = Esp(QStringLiteral("CFOP"));
        const QString cMunFG = Str(QStringLiteral("cMunFG"));
        // StrToInt ends the read on text that is no number, as for nItem; an empty result is
        // caught first and gives 0.
        t.retTransp.cMunFG = cMunFG.isEmpty() ? 0 : rtl::StrToInt(cMunFG);
    }
    if (!FLeitor.rExtrai(2, QStringLiteral("veicTransp")).isEmpty()) {
        t.veicTransp.placa = Str(QStringLiteral("placa"));
        t.veicTransp.UF = Str(QStringLiteral("UF"));
        t.veicTransp.RNTC = Str(QStringLiteral("RNTC"));
    }
    t.Reboque.Clear();
    for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("reboque"), QString(), k).isEmpty(); ++k) {
        TreboqueCollectionItem& r = t.Reboque.New();
        r.placa = Str(QStringLiteral("placa"));
        r.UF = Str(QStringLiteral("UF"));
        r.RNTC = Str(QStringLiteral("RNTC"));
    }
    t.Vol.Clear();
    for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("vol"), QString(), k).isEmpty(); ++k) {
        TVolCollectionItem& v = t.Vol.New();
        v.qVol = Int(QStringLiteral("qVol"));
        v.esp = Str(QStringLiteral("esp"));
        v.marca = Str(QStringLiteral("marca"));
        v.nVol = Str(QStringLiteral("nVol"));
        v.pesoL = Dec(QStringLiteral("pesoL"));
        v.pesoB = Dec(QStringLiteral("pesoB"));
        // The seals are level 3 groups inside the vol selected by the outer loop; the next volume
        // is found by its index at level 2, so the inner selection does not disturb it.
        for (int l = 1; !FLeitor.rExtrai(3, QStringLiteral("lacres"), QString(), l).isEmpty(); ++l)
            v.Lacres.New().nLacre = Str(QStringLiteral("nLacre"));
    }
}

void TNFeR::LerCobr()
{
    if (FLeitor.rExtrai(1, QStringLiteral("cobr")).isEmpty()) return;
    TCobr& c = FNFe.Cobr;
    // fat and dup are selected at level 1, like cobr itself, so each takes the place of cobr as
    // the level 1 group; cobr serves as the test that billing data exist.
    if (!FLeitor.rExtrai(1, QStringLiteral("fat")).isEmpty()) {
        c.Fat.nFat = Str(QStringLiteral("nFat"));
        c.Fat.vOrig = Dec(QStringLiteral("vOrig"));
        c.Fat.vDesc = Dec(QStringLiteral("vDesc"));
        c.Fat.vLiq = Dec(QStringLiteral("vLiq"));
    }
    c.Dup.Clear();
    for (int k = 1; !FLeitor.rExtrai(1, QStringLiteral("dup"), QString(), k).isEmpty(); ++k) {
        TDupCollectionItem& d = c.Dup.New();
        d.nDup = Str(QStringLiteral("nDup"));
        d.dVenc = Data(QStringLiteral("dVenc"));
        d.vDup = Dec(QStringLiteral("vDup"));
    }
}

// Payments have no place in the layouts before 3.10, and the list is then not even cleared. In
// 3.10 each pag is one payment; in 4.00 a single pag holds the change and a detPag for each
// payment, so the name to repeat on is switched.
void TNFeR::LerPag()
{
    if (FVersao < 3) return;
    TpagCollection& lista = FNFe.pag;
    lista.Clear();
    QString ocorrencia = QStringLiteral("pag");
    if (FVersao >= 4) {
        // vTroco sits directly in pag, so it is read before the loop makes detPag the current
        // group.
        FLeitor.rExtrai(1, QStringLiteral("pag"));
        lista.vTroco = Dec(QStringLiteral("vTroco"));
        ocorrencia = QStringLiteral("detPag");
    }
    for (int k = 1; !FLeitor.rExtrai(1, ocorrencia, QString(), k).isEmpty(); ++k) {
        TpagCollectionItem& p = lista.New();
        p.indPag = Codigo(dfe::CodeToPaymentIndicator, Str(QStringLiteral("indPag")));
        p.tPag = Codigo(dfe::CodeToPaymentMeans, Str(QStringLiteral("tPag")));
        p.xPag = Str(QStringLiteral("xPag"));
        p.vPag = Dec(QStringLiteral("vPag"));
        if (!FLeitor.rExtrai(2, QStringLiteral("card")).isEmpty()) {
            p.tpIntegra = Codigo(dfe::CodeToPaymentIntegration, Str(QStringLiteral("tpIntegra")));
            p.CNPJ = Str(QStringLiteral("CNPJ"));
            p.tBand = Codigo(dfe::CodeToCardBrand, Str(QStringLiteral("tBand")));
            p.cAut = Str(QStringLiteral("cAut"));
        }
    }
}

void TNFeR::LerInfAdic()
{
    if (FLeitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) return;
    TInfAdic& a = FNFe.InfAdic;
    a.infAdFisco = Str(QStringLiteral("infAdFisco"));
    a.infCpl = Str(QStringLiteral("infCpl"));
    a.obsCont.Clear();
    for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("obsCont"), QString(), k).isEmpty(); ++k) {
        TobsContCollectionItem& o = a.obsCont.New();
        // xCampo is an attribute of the obsCont tag, so it is taken with rAtributo from the
        // current group, while xTexto is an element.
        o.xCampo = FLeitor.rAtributo(QStringLiteral("xCampo"));
        o.xTexto = Str(QStringLiteral("xTexto"));
    }
    a.obsFisco.Clear();
    for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("obsFisco"), QString(), k).isEmpty(); ++k) {
        TobsFiscoCollectionItem& o = a.obsFisco.New();
        o.xCampo = FLeitor.rAtributo(QStringLiteral("xCampo"));
        o.xTexto = Str(QStringLiteral("xTexto"));
    }
    a.procRef.Clear();
    for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("procRef"), QString(), k).isEmpty(); ++k) {
        TprocRefCollectionItem& p = a.procRef.New();
        p.nProc = Str(QStringLiteral("nProc"));
        p.indProc = Codigo(dfe::CodeToProcessOrigin, Str(QStringLiteral("indProc")));
    }
}

// Reads the optional closing groups, each tested on its own so that one missing group does not
// hide the next.
void TNFeR::LerTail()
{
    if (!FLeitor.rExtrai(1, QStringLiteral("exporta")).isEmpty()) {
        TExporta& e = FNFe.exporta;
        // Names of both layouts are read: UFEmbarq and xLocEmbarq up to 2.00, the other three from
        // 3.10 on.
        e.UFembarq = Str(QStringLiteral("UFEmbarq"));
        e.xLocEmbarq = Str(QStringLiteral("xLocEmbarq"));
        e.UFSaidaPais = Str(QStringLiteral("UFSaidaPais"));
        e.xLocExporta = Str(QStringLiteral("xLocExporta"));
        e.xLocDespacho = Str(QStringLiteral("xLocDespacho"));
    }
    if (!FLeitor.rExtrai(1, QStringLiteral("compra")).isEmpty()) {
        FNFe.compra.xNEmp = Str(QStringLiteral("xNEmp"));
        FNFe.compra.xPed = Str(QStringLiteral("xPed"));
        FNFe.compra.xCont = Str(QStringLiteral("xCont"));
    }
    if (!FLeitor.rExtrai(1, QStringLiteral("cana")).isEmpty()) {
        TCana& c = FNFe.cana;
        c.safra = Str(QStringLiteral("safra"));
        c.ref = Str(QStringLiteral("ref"));
        c.qTotMes = Dec(QStringLiteral("qTotMes"));
        c.qTotAnt = Dec(QStringLiteral("qTotAnt"));
        c.qTotGer = Dec(QStringLiteral("qTotGer"));
        c.vFor = Dec(QStringLiteral("vFor"));
        c.vTotDed = Dec(QStringLiteral("vTotDed"));
        c.vLiqFor = Dec(QStringLiteral("vLiqFor"));
        c.fordia.Clear();
        for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("forDia"), QString(), k).isEmpty(); ++k) {
            TForDiaCollectionItem& f = c.fordia.New();
            // dia is an attribute; toInt gives 0 for text that is not a number, so nothing is
            // raised here.
            f.dia = FLeitor.rAtributo(QStringLiteral("dia")).toInt();
            f.qtde = Dec(QStringLiteral("qtde"));
        }
        c.deduc.Clear();
        for (int k = 1; !FLeitor.rExtrai(2, QStringLiteral("deduc"), QString(), k).isEmpty(); ++k) {
            TDeducCollectionItem& d = c.deduc.New();
            d.xDed = Str(QStringLiteral("xDed"));
            d.vDed = Dec(QStringLiteral("vDed"));
        }
    }
    if (!FLeitor.rExtrai(1, QStringLiteral("infRespTec")).isEmpty()) {
        TinfRespTec& r = FNFe.infRespTec;
        r.CNPJ = Str(QStringLiteral("CNPJ"));
        r.xContato = Str(QStringLiteral("xContato"));
        r.email = Str(QStringLiteral("email"));
        r.fone = Str(QStringLiteral("fone"));
        r.idCSRT = Int(QStringLiteral("idCSRT"));
        r.hashCSRT = Str(QStringLiteral("hashCSRT"));
    }
}

void TNFeR::LerAssinatura()
{
    // The signature and infNFeSupl lie outside infNFe, so the current group is widened to the
    // whole document before the tags are looked up by name.
    FLeitor.Grupo = FLeitor.Arquivo;
    TSignature& s = FNFe.signature;
    s.URI = FLeitor.rAtributo(QStringLiteral("URI"), QStringLiteral("Reference"));
    s.DigestValue = Str(QStringLiteral("DigestValue"));
    s.SignatureValue = Str(QStringLiteral("SignatureValue"));
    s.X509Certificate = Str(QStringLiteral("X509Certificate"));
    if (!FLeitor.rExtrai(1, QStringLiteral("infNFeSupl")).isEmpty()) {
        FNFe.infNFeSupl.qrCode = Str(QStringLiteral("qrCode"));
        FNFe.infNFeSupl.urlChave = Str(QStringLiteral("urlChave"));
    }
}

// The protocol is present only in a processed document, where protNFe stands beside the NFe. This
// fills the protocol fields of TProcNFe and leaves its paths, Versao and the XML texts alone; a
// document without a protocol changes nothing.
void TNFeR::LerProtNFe()
{
    if (FLeitor.rExtrai(1, QStringLiteral("protNFe")).isEmpty()) return;
    TProcNFe& p = FNFe.procNFe;
    p.tpAmb = Codigo(dfe::CodeToEnvironment, Str(QStringLiteral("tpAmb")));
    p.verAplic = Str(QStringLiteral("verAplic"));
    p.chNFe = Str(QStringLiteral("chNFe"));
    p.dhRecbto = DataHora(QStringLiteral("dhRecbto"));
    p.nProt = Str(QStringLiteral("nProt"));
    p.digVal = Str(QStringLiteral("digVal"));
    p.cStat = Int(QStringLiteral("cStat"));
    p.xMotivo = Str(QStringLiteral("xMotivo"));
    p.cMsg = Int(QStringLiteral("cMsg"));
    p.xMsg = Str(QStringLiteral("xMsg"));
}

} // namespace nfe
