// The CT-e and MDF-e XML of the models.

#include "fiscal/cte_mdfe/CteMdfeXml.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <tuple>

namespace CteMdfe {

using namespace dfe;

// Keeps the ASCII digits 0 to 9 in their order and drops everything else, including digits of
// other scripts, which QChar::isDigit would accept. Text without digits gives an empty string.
QString Digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

namespace {

// The generator with the options every document here uses: accents kept (the layouts take UTF-8,
// and a document read back must give the same names), blanks collapsed.
struct Escritor {
    // Collects the text and the alerts of one output. A fresh Escritor is made for each document
    // or protocol, so nothing carries over from one to the next.
    TGerador g;
    Escritor()
    {
        g.Opcoes.RetirarAcentos = false;
        g.Opcoes.RetirarEspacos = true;
        g.Opcoes.IdentarXML = false;
    }
    // The argument may carry attributes after the name, as in the calls that open infCte, while
    // Fecha takes the bare name and adds the slash. No stack of open groups is kept here, so
    // callers must close groups in the reverse order of opening.
    void Abre(const QString& tag) { g.wGrupo(tag); }
    void Fecha(const QString& tag) { g.wGrupo(QLatin1Char('/') + tag); }
    // min and max are the size limits of the text and obrigatorio becomes the occurrence, 1 for
    // required and 0 for optional. The wrapper itself neither checks nor rejects the value; what
    // the generator notes is collected by Fim.
    void Str(const QString& tag, const QString& v, int min, int max, bool obrigatorio = true)
    {
        g.wCampo(tcStr, QString(), tag, min, max, obrigatorio ? 1 : 0, v);
    }
    void Int(const QString& tag, qint64 v, int min, int max, bool obrigatorio = true)
    {
        g.wCampo(tcInt, QString(), tag, min, max, obrigatorio ? 1 : 0, v);
    }
    // Only casas equal to 4 selects the four-decimal type. Any other number, 3 included, is
    // written with the two-decimal type.
    void Dec(const QString& tag, double v, int casas, bool obrigatorio = true)
    {
        g.wCampo(casas == 4 ? tcDe4 : tcDe2, QString(), tag, 1, 15, obrigatorio ? 1 : 0, v);
    }
    // No tag name is passed, because the same call serves a company and a person: the generator's
    // own method for CNPJ or CPF picks it from the number.
    void Doc(const QString& doc, bool obrigatorio = true) { g.wCampoCNPJCPF(QString(), QString(), doc, obrigatorio); }
    // Ends the writing. The alerts replace what the caller's list held instead of being appended,
    // and a null pointer means the caller does not want them.
    QString Fim(QStringList* alertas)
    {
        if (alertas) *alertas = g.ListaDeAlertas;
        return g.ArquivoFormatoXML;
    }
};

// Writes an address under the given tag for both models of the CT-e. comPais selects the tail: the
// country fields for the parties and the taker, or the phone for the issuer, whose layout keeps it
// inside the address. With comPais true the fone argument is ignored.
void Endereco(Escritor& w, const QString& tag, const TEndereco& e, bool comPais, const QString& fone = QString())
{
    w.Abre(tag);
    w.Str(QStringLiteral("xLgr"), e.xLgr, 2, 255);
    w.Str(QStringLiteral("nro"), e.nro, 1, 60);
    w.Str(QStringLiteral("xCpl"), e.xCpl, 1, 60, false);
    w.Str(QStringLiteral("xBairro"), e.xBairro, 2, 60);
    w.Str(QStringLiteral("cMun"), e.cMun, 7, 7);
    w.Str(QStringLiteral("xMun"), e.xMun, 2, 60);
    w.Int(QStringLiteral("CEP"), e.CEP, 8, 8, false);
    w.Str(QStringLiteral("UF"), e.UF, 2, 2);
    if (comPais) {
        w.Str(QStringLiteral("cPais"), e.cPais, 1, 4, false);
        w.Str(QStringLiteral("xPais"), e.xPais, 1, 60, false);
    } else w.Str(QStringLiteral("fone"), fone, 6, 14, false);
    w.Fecha(tag);
}

// Writes one of the cargo parties, or nothing at all when the name is blank, which is how the
// model marks an absent party. The phone goes before the address and the email after it, outside
// the address group. LerParte is the reverse of this.
void Parte(Escritor& w, const QString& tag, const QString& tagEndereco, const TParte& p, bool fantasia)
{
    if (p.xNome.trimmed().isEmpty()) return;
    w.Abre(tag);
    w.Doc(p.CNPJCPF);
    w.Str(QStringLiteral("IE"), p.IE, 0, 14, false);
    w.Str(QStringLiteral("xNome"), p.xNome, 2, 60);
    if (fantasia) w.Str(QStringLiteral("xFant"), p.xFant, 2, 60, false);
    w.Str(QStringLiteral("fone"), p.fone, 6, 14, false);
    // Decided by the tag, so a value left in ISUF of another party is not written.
    if (tag == QLatin1String("dest")) w.Str(QStringLiteral("ISUF"), p.ISUF, 8, 9, false);
    Endereco(w, tagEndereco, p.ender, true);
    w.Str(QStringLiteral("email"), p.email, 1, 60, false);
    w.Fecha(tag);
}

// Indexed by the number of TModal, which starts at 1, so slot 0 is an empty filler: Dutoviario is
// 5 and gives "05". The index must stay within 0 to 6, and a new modal needs its entry here.
const char* const kModalCodigo[] = {"", "01", "02", "03", "04", "05", "06"};

} // namespace

// ---- Keys ---------------------------------------------------------------------------------------

QString ChaveDoId(const QString& id)
{
    // Accepts an identifier with or without its prefix: "CTe" plus 44 digits leaves 44 digits and
    // is returned bare. Any other count gives an empty string, which SalvarXml takes as a key
    // still to be built.
    const QString d = Digitos(id);
    return d.size() == 44 ? d : QString();
}

// Builds the access key from the state, emission date, issuer's document, series, number, emission
// type, random code and model, then stores it in Id and its last digit in cDV. All those fields
// must be filled before the call, and changing one later needs another call. GerarXml writes Id
// and cDV as it finds them, so this comes first.
QString CompletaChave(TCTe& cte)
{
    const TCteIde& i = cte.ide;
    const QString chave = BuildAccessKey(i.cUF, rtl::QDateTimeToDateTime(i.dhEmi), cte.emit_.CNPJCPF, i.serie, i.nCT,
                                         i.tpEmis, i.cCT, i.mod);
    cte.Id = QStringLiteral("CTe") + chave;
    cte.ide.cDV = chave.right(1).toInt();
    return chave;
}

// The manifest's counterpart: the same key builder fed with nMDF and cMDF, and the prefix "MDFe"
// in Id. It has the same precondition, that the fields the key is made of are already final.
QString CompletaChave(TMDFe& mdfe)
{
    const TMdfeIde& i = mdfe.ide;
    const QString chave = BuildAccessKey(i.cUF, rtl::QDateTimeToDateTime(i.dhEmi), mdfe.emit_.CNPJCPF, i.serie, i.nMDF,
                                         i.tpEmis, i.cMDF, i.mod);
    mdfe.Id = QStringLiteral("MDFe") + chave;
    mdfe.ide.cDV = chave.right(1).toInt();
    return chave;
}

// ---- Dates --------------------------------------------------------------------------------------

QString DataHoraXml(const QDateTime& d)
{
    // An unset date gives empty text, not a made-up moment.
    if (!d.isValid()) return QString();
    // The offset comes in seconds and is reduced to minutes. For three hours behind UTC, -10800
    // gives -180, the sign is '-', a is 180, and the division and remainder by 60 give "-03:00".
    // The result has 19 + 6 = 25 characters, the size the dhEmi and dhRecbto fields ask for.
    const int off = d.offsetFromUtc() / 60;
    // The sign is taken from the whole offset before it is split. Half an hour behind UTC is -30,
    // whose hour part is 0 and would show no sign; this way it comes out as "-00:30".
    const QChar sinal = off < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int a = off < 0 ? -off : off;
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + sinal +
           QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
}

QDateTime LerDataHoraXml(const QString& s)
{
    // Blank or unparsable text gives an invalid date, which DataHoraXml turns back into empty
    // text. Nineteen characters are a date and time without offset, which Qt takes as local time;
    // a longer text, such as the 25 characters with "-03:00", carries its own offset.
    const QString t = s.trimmed();
    if (t.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) return {};
    // Kept at the offset it was written with, so that writing it again gives the same text.
    if (t.size() > 19) d = d.toOffsetFromUtc(d.offsetFromUtc());
    return d;
}

// ---- Writer -------------------------------------------------------------------------------------

namespace {

// The identification up to the service type, alike in both models of the CT-e.
void IdeInicio(Escritor& w, const TCteIde& i, bool os)
{
    // The schema fixes the sequence of the tags, so a new field has to be inserted at its layout
    // position and not just appended.
    w.Int(QStringLiteral("cUF"), i.cUF, 2, 2);
    w.Int(QStringLiteral("cCT"), i.cCT, 8, 8);
    w.Int(QStringLiteral("CFOP"), i.CFOP, 4, 4);
    w.Str(QStringLiteral("natOp"), i.natOp, 1, 60);
    w.Int(QStringLiteral("mod"), i.mod, 2, 2);
    w.Int(QStringLiteral("serie"), i.serie, 1, 3);
    w.Int(QStringLiteral("nCT"), i.nCT, 1, 9);
    w.Str(QStringLiteral("dhEmi"), DataHoraXml(i.dhEmi), 25, 25);
    w.Int(QStringLiteral("tpImp"), i.tpImp, 1, 1);
    w.Int(QStringLiteral("tpEmis"), i.tpEmis, 1, 1);
    w.Int(QStringLiteral("cDV"), i.cDV, 1, 1);
    w.Int(QStringLiteral("tpAmb"), int(i.tpAmb), 1, 1);
    w.Int(QStringLiteral("tpCTe"), int(i.tpCTe), 1, 1);
    w.Int(QStringLiteral("procEmi"), i.procEmi, 1, 1);
    w.Str(QStringLiteral("verProc"), i.verProc, 1, 20);
    // Written only when set, and only in model 57. The reader compares with "1", so a missing tag
    // comes back as false.
    if (!os && i.indGlobalizado) w.Str(QStringLiteral("indGlobalizado"), QStringLiteral("1"), 1, 1);
    w.Str(QStringLiteral("cMunEnv"), i.cMunEnv, 7, 7);
    w.Str(QStringLiteral("xMunEnv"), i.xMunEnv, 2, 60);
    w.Str(QStringLiteral("UFEnv"), i.UFEnv, 2, 2);
    // The modal goes out as text because the layout wants two digits, "01" and not 1. On the way
    // back Enum converts "01" to 1 again.
    w.Str(QStringLiteral("modal"), QLatin1String(kModalCodigo[int(i.modal)]), 2, 2);
    w.Int(QStringLiteral("tpServ"), int(i.tpServ), 1, 1);
}

// Writes the taxes for both models. The ICMSSN group has fixed contents; only the total of taxes
// and the note to the tax authority come from the model.
void Tributos(Escritor& w, const TCTe& cte)
{
    w.Abre(QStringLiteral("imp"));
    w.Abre(QStringLiteral("ICMS"));
    w.Abre(QStringLiteral("ICMSSN"));
    w.Str(QStringLiteral("CST"), QStringLiteral("90"), 2, 2);
    w.Int(QStringLiteral("indSN"), 1, 1, 1);
    w.Fecha(QStringLiteral("ICMSSN"));
    w.Fecha(QStringLiteral("ICMS"));
    w.Dec(QStringLiteral("vTotTrib"), cte.vTotTrib, 2, false);
    w.Str(QStringLiteral("infAdFisco"), cte.infAdFisco, 1, 2000, false);
    w.Fecha(QStringLiteral("imp"));
}

// Writes the issuer for both models. The state registration is required in model 67 and optional
// in 57, and the phone goes inside the address group. CRT is the tag from which LerXml recovers
// indSN: 1 is written for indSN 1 and read back as 1, while 3 is read back as 0.
void Emitente(Escritor& w, const TCTe& cte)
{
    const TParte& e = cte.emit_;
    w.Abre(QStringLiteral("emit"));
    w.Doc(e.CNPJCPF);
    w.Str(QStringLiteral("IE"), e.IE, 2, 14, cte.ide.mod == 67);
    w.Str(QStringLiteral("xNome"), e.xNome, 2, 60);
    w.Str(QStringLiteral("xFant"), e.xFant, 2, 60, false);
    Endereco(w, QStringLiteral("enderEmit"), e.ender, false, e.fone);
    // The regime follows the Simples Nacional flag of the taxes.
    w.Int(QStringLiteral("CRT"), cte.indSN == 1 ? 1 : 3, 1, 1);
    w.Fecha(QStringLiteral("emit"));
}

// Writes the service total, the amount to receive and then the components in their order. Nothing
// is added up here, so the caller must have made the total agree with its components. An empty
// list simply writes no Comp group.
void Prestacao(Escritor& w, const TCTe& cte)
{
    w.Abre(QStringLiteral("vPrest"));
    w.Dec(QStringLiteral("vTPrest"), cte.vTPrest, 2);
    w.Dec(QStringLiteral("vRec"), cte.vRec, 2);
    for (const TCteComp& comp : cte.Comp) {
        w.Abre(QStringLiteral("Comp"));
        w.Str(QStringLiteral("xNome"), comp.xNome, 1, 15);
        w.Dec(QStringLiteral("vComp"), comp.vComp, 2);
        w.Fecha(QStringLiteral("Comp"));
    }
    w.Fecha(QStringLiteral("vPrest"));
}

// Must be called after infCte is closed: the supplement is a sibling of infCte, not a part of it.
// Without a QR code the whole group is left out.
void Suplemento(Escritor& w, const TCTe& cte)
{
    if (cte.qrCodCTe.isEmpty()) return;
    w.Abre(QStringLiteral("infCTeSupl"));
    w.Str(QStringLiteral("qrCodCTe"), cte.qrCodCTe, 50, 1000);
    w.Fecha(QStringLiteral("infCTeSupl"));
}

// The taker of the other-services model: the party the taker code names, or the other taker.
TToma4 TomadorOS(const TCTe& cte)
{
    // The result is a copy, so the party and the model stay as they are. After a round trip
    // through LerXml the taker is held in toma4 with the code Outros, whichever party was named
    // before, because the written group carries the taker's data and no code.
    const TCteIde& i = cte.ide;
    if (i.toma == TToma::Outros) return i.toma4;
    // The recipient is the starting value, so it answers for Destinatario and for any code the
    // tests below do not match.
    const TParte* p = &cte.dest;
    if (i.toma == TToma::Remetente) p = &cte.rem;
    if (i.toma == TToma::Expedidor) p = &cte.exped;
    if (i.toma == TToma::Recebedor) p = &cte.receb;
    TToma4 t;
    t.CNPJCPF = p->CNPJCPF;
    t.IE = p->IE;
    t.xNome = p->xNome;
    t.xFant = p->xFant;
    t.fone = p->fone;
    t.enderToma = p->ender;
    t.email = p->email;
    return t;
}

// Shared by the toma4 group of model 57, which states its code 4 inside ide, and the toma group of
// model 67, which has no code. Unlike Parte it has no test for a blank name, so the group is
// written whenever it is called.
void TomadorGrupo(Escritor& w, const QString& tag, const TToma4& t, bool codigo)
{
    w.Abre(tag);
    if (codigo) w.Str(QStringLiteral("toma"), QStringLiteral("4"), 1, 1);
    w.Doc(t.CNPJCPF);
    w.Str(QStringLiteral("IE"), t.IE, 0, 14, false);
    w.Str(QStringLiteral("xNome"), t.xNome, 2, 60);
    w.Str(QStringLiteral("xFant"), t.xFant, 2, 60, false);
    w.Str(QStringLiteral("fone"), t.fone, 6, 14, false);
    Endereco(w, QStringLiteral("enderToma"), t.enderToma, true);
    w.Str(QStringLiteral("email"), t.email, 1, 60, false);
    w.Fecha(tag);
}

// An unset date becomes empty text, which then reaches a field of exactly ten characters.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// The group of the document's modal inside infModal.
void Modal(Escritor& w, const TCTe& cte)
{
    const TCteInfCTeNorm& n = cte.infCTeNorm;
    // Exactly one group is written per document, chosen by ide.modal and not by which fields are
    // filled. Data left in the groups of other modals is ignored.
    switch (cte.ide.modal) {
    case TModal::Aquaviario:
        w.Abre(QStringLiteral("aquav"));
        w.Dec(QStringLiteral("vPrest"), n.aquav.vPrest, 2);
        w.Dec(QStringLiteral("vAFRMM"), n.aquav.vAFRMM, 2);
        w.Str(QStringLiteral("xNavio"), n.aquav.xNavio, 1, 60);
        w.Str(QStringLiteral("direc"), n.aquav.direc, 1, 1);
        w.Str(QStringLiteral("irin"), n.aquav.irin, 1, 10);
        w.Fecha(QStringLiteral("aquav"));
        break;
    case TModal::Ferroviario:
        w.Abre(QStringLiteral("ferrov"));
        w.Int(QStringLiteral("tpTraf"), n.ferrov.tpTraf, 1, 1);
        w.Str(QStringLiteral("fluxo"), n.ferrov.fluxo, 1, 10);
        w.Fecha(QStringLiteral("ferrov"));
        break;
    case TModal::Dutoviario:
        w.Abre(QStringLiteral("duto"));
        w.Str(QStringLiteral("dIni"), Data(n.duto.dIni), 10, 10);
        w.Str(QStringLiteral("dFim"), Data(n.duto.dFim), 10, 10);
        w.Fecha(QStringLiteral("duto"));
        break;
    case TModal::Multimodal:
        w.Abre(QStringLiteral("multimodal"));
        w.Str(QStringLiteral("COTM"), n.multimodal.COTM, 1, 20);
        // False is written out as "0" here, unlike indGlobalizado, whose tag is omitted when
        // false.
        w.Str(QStringLiteral("indNegociavel"), n.multimodal.indNegociavel ? QStringLiteral("1") : QStringLiteral("0"),
              1, 1);
        w.Fecha(QStringLiteral("multimodal"));
        break;
    case TModal::Aereo:
        // An air CT-e without its air group keeps the road group, as before.
        if (n.aereo.Informado()) {
            const TCteAereo& a = n.aereo;
            w.Abre(QStringLiteral("aereo"));
            w.Str(QStringLiteral("nMinu"), a.nMinu, 9, 9, false);
            w.Str(QStringLiteral("nOCA"), a.nOCA, 11, 11, false);
            // Informado is satisfied by any one of the date, the tariff class, nOCA or nMinu, so
            // the date may still be unset at this point. It then formats as empty text under a
            // required tag.
            w.Str(QStringLiteral("dPrevAereo"), a.dPrevAereo.toString(QStringLiteral("yyyy-MM-dd")), 10, 10);
            // The group is opened even when there are neither dimensions nor handling codes, since
            // both kinds of field inside it may be missing.
            w.Abre(QStringLiteral("natCarga"));
            w.Str(QStringLiteral("xDime"), a.xDime, 5, 14, false);
            for (const QString& m : a.cInfManu) w.Str(QStringLiteral("cInfManu"), m, 2, 2);
            w.Fecha(QStringLiteral("natCarga"));
            w.Abre(QStringLiteral("tarifa"));
            w.Str(QStringLiteral("CL"), a.tarifa.CL, 1, 1);
            w.Str(QStringLiteral("cTar"), a.tarifa.cTar, 1, 4, false);
            w.Dec(QStringLiteral("vTar"), a.tarifa.vTar, 2);
            w.Fecha(QStringLiteral("tarifa"));
            w.Fecha(QStringLiteral("aereo"));
            break;
        }
        [[fallthrough]];
    // Road is the normal case here, and also takes the air document without its group and any
    // modal value without a case of its own.
    default:
        w.Abre(QStringLiteral("rodo"));
        w.Str(QStringLiteral("RNTRC"), n.RNTRC, 8, 8);
        w.Fecha(QStringLiteral("rodo"));
        break;
    }
}

// Model 67: the service carries no cargo, sender or recipient; the taker has a group of its own.
QString GerarXmlOS(const TCTe& cte, QStringList* alertas)
{
    Escritor w;
    const TCteIde& i = cte.ide;
    // The element name and its attributes are passed as one string, while the closing call names
    // the element alone. In this model the version stands on the root as well as on infCte; in
    // model 57 the root has only the namespace.
    w.Abre(QStringLiteral("CTeOS versao=\"") + cte.versao + QStringLiteral("\" xmlns=\"") + kNsCte + QLatin1Char('"'));
    w.Abre(QStringLiteral("infCte versao=\"") + cte.versao + QStringLiteral("\" Id=\"") + cte.Id + QLatin1Char('"'));
    w.Abre(QStringLiteral("ide"));
    IdeInicio(w, i, true);
    // Here the taker's indicator precedes the places of start and end, while in model 57 it
    // follows retira. That is why IdeInicio stops before it and both callers write the rest
    // themselves.
    w.Int(QStringLiteral("indIEToma"), i.indIEToma, 1, 1);
    // The places are optional in this model because a service need not run between two cities;
    // GerarXml requires them for model 57.
    w.Str(QStringLiteral("cMunIni"), i.cMunIni, 7, 7, false);
    w.Str(QStringLiteral("xMunIni"), i.xMunIni, 2, 60, false);
    w.Str(QStringLiteral("UFIni"), i.UFIni, 2, 2, false);
    w.Str(QStringLiteral("cMunFim"), i.cMunFim, 7, 7, false);
    w.Str(QStringLiteral("xMunFim"), i.xMunFim, 2, 60, false);
    w.Str(QStringLiteral("UFFim"), i.UFFim, 2, 2, false);
    w.Fecha(QStringLiteral("ide"));
    const TCteCompl& c = cte.compl_;
    // Of the complement only the observation is written here, so the other fields of compl_ do not
    // open the group.
    if (!c.xObs.trimmed().isEmpty()) {
        w.Abre(QStringLiteral("compl"));
        w.Str(QStringLiteral("xObs"), c.xObs, 1, 2000, false);
        w.Fecha(QStringLiteral("compl"));
    }
    Emitente(w, cte);
    // The taker always goes out with its full data, even when the code names one of the four
    // parties, since this document has no group for those parties.
    TomadorGrupo(w, QStringLiteral("toma"), TomadorOS(cte), false);
    Prestacao(w, cte);
    Tributos(w, cte);
    w.Abre(QStringLiteral("infCTeNorm"));
    w.Abre(QStringLiteral("infServico"));
    // The description of the service is taken from proPred. LerXml puts the same tag in both
    // proPred and xDescServ, so a document that was read can be written again from proPred.
    w.Str(QStringLiteral("xDescServ"), cte.infCTeNorm.proPred, 1, 30);
    w.Fecha(QStringLiteral("infServico"));
    w.Fecha(QStringLiteral("infCTeNorm"));
    w.Fecha(QStringLiteral("infCte"));
    Suplemento(w, cte);
    w.Fecha(QStringLiteral("CTeOS"));
    return w.Fim(alertas);
}

} // namespace

// Turns the model into the unsigned text of a CT-e, in the order of the layout, handing model 67
// to GerarXmlOS. It changes nothing in the model and computes no key, so CompletaChave must have
// filled Id and cDV before. Problems with the fields do not stop it; the caller learns of them
// through alertas, if given.
QString GerarXml(const TCTe& cte, QStringList* alertas)
{
    if (cte.ide.mod == 67) return GerarXmlOS(cte, alertas);
    Escritor w;
    const TCteIde& i = cte.ide;
    w.Abre(QStringLiteral("CTe xmlns=\"") + kNsCte + QLatin1Char('"'));
    w.Abre(QStringLiteral("infCte versao=\"") + cte.versao + QStringLiteral("\" Id=\"") + cte.Id + QLatin1Char('"'));
    w.Abre(QStringLiteral("ide"));
    IdeInicio(w, i, false);
    w.Str(QStringLiteral("cMunIni"), i.cMunIni, 7, 7);
    w.Str(QStringLiteral("xMunIni"), i.xMunIni, 2, 60);
    w.Str(QStringLiteral("UFIni"), i.UFIni, 2, 2);
    w.Str(QStringLiteral("cMunFim"), i.cMunFim, 7, 7);
    w.Str(QStringLiteral("xMunFim"), i.xMunFim, 2, 60);
    w.Str(QStringLiteral("UFFim"), i.UFFim, 2, 2);
    // 0: the recipient collects the goods.
    w.Str(QStringLiteral("retira"), i.retira ? QStringLiteral("0") : QStringLiteral("1"), 1, 1);
    w.Str(QStringLiteral("xDetRetira"), i.xDetRetira, 1, 160, false);
    w.Int(QStringLiteral("indIEToma"), i.indIEToma, 1, 1);
    // The two groups exclude each other. toma4 carries the full data of an outside taker, while
    // toma3 holds just a code from 0 to 3 that points to a party written further on.
    if (i.toma == TToma::Outros) {
        TomadorGrupo(w, QStringLiteral("toma4"), i.toma4, true);
    } else {
        w.Abre(QStringLiteral("toma3"));
        w.Int(QStringLiteral("toma"), int(i.toma), 1, 1);
        w.Fecha(QStringLiteral("toma3"));
    }
    w.Fecha(QStringLiteral("ide"));

    const TCteCompl& c = cte.compl_;
    // The four texts are joined just to test them together: if all are blank, no empty compl group
    // is left in the document.
    if (!(c.xOrig + c.origCalc + c.destCalc + c.xObs).trimmed().isEmpty()) {
        w.Abre(QStringLiteral("compl"));
        // The flow has its own test because the complement may be open for an observation alone.
        if (!c.xOrig.trimmed().isEmpty()) {
            w.Abre(QStringLiteral("fluxo"));
            w.Str(QStringLiteral("xOrig"), c.xOrig, 1, 60, false);
            w.Fecha(QStringLiteral("fluxo"));
        }
        w.Str(QStringLiteral("origCalc"), c.origCalc, 2, 40, false);
        w.Str(QStringLiteral("destCalc"), c.destCalc, 2, 40, false);
        w.Str(QStringLiteral("xObs"), c.xObs, 1, 2000, false);
        w.Fecha(QStringLiteral("compl"));
    }

    Emitente(w, cte);

    // The order of the four is the layout's. A party without a name disappears from the document,
    // and only the sender carries a trade name.
    Parte(w, QStringLiteral("rem"), QStringLiteral("enderReme"), cte.rem, true);
    Parte(w, QStringLiteral("exped"), QStringLiteral("enderExped"), cte.exped, false);
    Parte(w, QStringLiteral("receb"), QStringLiteral("enderReceb"), cte.receb, false);
    Parte(w, QStringLiteral("dest"), QStringLiteral("enderDest"), cte.dest, false);

    Prestacao(w, cte);
    Tributos(w, cte);

    const TCteInfCTeNorm& n = cte.infCTeNorm;
    w.Abre(QStringLiteral("infCTeNorm"));
    w.Abre(QStringLiteral("infCarga"));
    w.Dec(QStringLiteral("vCarga"), n.vCarga, 2, false);
    w.Str(QStringLiteral("proPred"), n.proPred, 1, 60);
    w.Str(QStringLiteral("xOutCat"), n.xOutCat, 1, 30, false);
    // A quantity of cargo has four decimals, while the money values around it have two. Several
    // measures may stand side by side, such as weight and volumes.
    for (const TCteInfQ& q : n.infQ) {
        w.Abre(QStringLiteral("infQ"));
        w.Str(QStringLiteral("cUnid"), q.cUnid, 2, 2);
        w.Str(QStringLiteral("tpMed"), q.tpMed, 1, 20);
        w.Dec(QStringLiteral("qCarga"), q.qCarga, 4);
        w.Fecha(QStringLiteral("infQ"));
    }
    w.Dec(QStringLiteral("vCargaAverb"), n.vCargaAverb, 2, false);
    w.Fecha(QStringLiteral("infCarga"));
    // Without NF-e keys the group is left out altogether. Otherwise each key gets an infNFe of its
    // own and must have the 44 digits of an access key.
    if (!n.infNFe.isEmpty()) {
        w.Abre(QStringLiteral("infDoc"));
        for (const QString& chave : n.infNFe) {
            w.Abre(QStringLiteral("infNFe"));
            w.Str(QStringLiteral("chave"), chave, 44, 44);
            w.Fecha(QStringLiteral("infNFe"));
        }
        w.Fecha(QStringLiteral("infDoc"));
    }
    // The modal part declares the same version as the document, so a change of versao moves both.
    w.Abre(QStringLiteral("infModal versaoModal=\"") + cte.versao + QLatin1Char('"'));
    Modal(w, cte);
    w.Fecha(QStringLiteral("infModal"));
    w.Fecha(QStringLiteral("infCTeNorm"));
    w.Fecha(QStringLiteral("infCte"));
    Suplemento(w, cte);
    w.Fecha(QStringLiteral("CTe"));
    return w.Fim(alertas);
}

namespace {

// Writes nothing when the vehicle has neither the owner's RNTRC nor a tax number, which means that
// it belongs to the issuer. Once the group is opened the RNTRC is required, even if the tax number
// alone opened it.
void Proprietario(Escritor& w, const TProprietario& p)
{
    if (!p.Informado()) return;
    w.Abre(QStringLiteral("prop"));
    w.Doc(p.CNPJCPF);
    w.Str(QStringLiteral("RNTRC"), p.RNTRC, 8, 8);
    w.Str(QStringLiteral("xNome"), p.xNome, 2, 60);
    // Registration and state go together or not at all: an owner with an IE and no UF is written
    // without either.
    if (!p.IE.isEmpty() && !p.UF.isEmpty()) {
        w.Str(QStringLiteral("IE"), p.IE, 0, 14);
        w.Str(QStringLiteral("UF"), p.UF, 2, 2);
    }
    w.Int(QStringLiteral("tpProp"), p.tpProp, 1, 1);
    w.Fecha(QStringLiteral("prop"));
}

// The list of vouchers decides. If it is empty nothing is written, not even a vehicle category
// that was filled in.
void ValePedagio(Escritor& w, const TValePed& v)
{
    if (v.disp.empty()) return;
    w.Abre(QStringLiteral("valePed"));
    for (const TValePedDisp& d : v.disp) {
        w.Abre(QStringLiteral("disp"));
        w.Str(QStringLiteral("CNPJForn"), d.CNPJForn, 14, 14);
        // The payer is identified by one number. A company number takes precedence, and if both
        // are filled the CPF is not written.
        if (!d.CNPJPg.isEmpty()) w.Str(QStringLiteral("CNPJPg"), d.CNPJPg, 14, 14);
        else w.Str(QStringLiteral("CPFPg"), d.CPFPg, 11, 11, false);
        w.Str(QStringLiteral("nCompra"), d.nCompra, 1, 20, false);
        w.Dec(QStringLiteral("vValePed"), d.vValePed.ToDouble(), 2);
        w.Str(QStringLiteral("tpValePed"), d.tpValePed, 2, 2, false);
        w.Fecha(QStringLiteral("disp"));
    }
    w.Str(QStringLiteral("categCombVeic"), v.categCombVeic, 2, 2, false);
    w.Fecha(QStringLiteral("valePed"));
}

// Writes the road group: the ANTT data, the towing vehicle with its drivers, then the trailers.
// The RNTRC and vouchers come from infANTT; those that LerXml finds directly under rodo in older
// documents are not written back.
void Rodoviario(Escritor& w, const TMdfeRodo& r)
{
    w.Abre(QStringLiteral("rodo"));
    const TInfANTT& antt = r.infANTT;
    // Either the RNTRC or a voucher is enough to open the group, so a carrier without RNTRC can
    // still declare its tolls.
    if (!antt.RNTRC.isEmpty() || !antt.valePed.disp.empty()) {
        w.Abre(QStringLiteral("infANTT"));
        w.Str(QStringLiteral("RNTRC"), antt.RNTRC, 8, 8, false);
        ValePedagio(w, antt.valePed);
        w.Fecha(QStringLiteral("infANTT"));
    }
    // Both kinds of vehicle share this code. tracao switches on what belongs to the towing vehicle
    // alone, the drivers and the wheel type. The drivers come from the captured r, because the
    // model keeps them with the road data and not in TVeiculo.
    auto veiculo = [&](const QString& tag, const TVeiculo& v, bool tracao) {
        w.Abre(tag);
        w.Str(QStringLiteral("cInt"), v.cInt, 1, 10, false);
        w.Str(QStringLiteral("placa"), v.placa, 7, 7);
        w.Str(QStringLiteral("RENAVAM"), v.RENAVAM, 9, 11, false);
        w.Int(QStringLiteral("tara"), v.tara, 1, 6);
        // The load capacity is required for a trailer and optional for the towing vehicle, which
        // may carry no load itself.
        w.Int(QStringLiteral("capKG"), v.capKG, 1, 6, !tracao);
        w.Int(QStringLiteral("capM3"), v.capM3, 1, 3, false);
        Proprietario(w, v.prop);
        if (tracao) {
            for (const TCondutor& c : r.condutor) {
                w.Abre(QStringLiteral("condutor"));
                w.Str(QStringLiteral("xNome"), c.xNome, 2, 60);
                w.Str(QStringLiteral("CPF"), c.CPF, 11, 11);
                w.Fecha(QStringLiteral("condutor"));
            }
            w.Str(QStringLiteral("tpRod"), v.tpRod, 2, 2);
        }
        w.Str(QStringLiteral("tpCar"), v.tpCar, 2, 2);
        w.Str(QStringLiteral("UF"), v.UF, 2, 2, false);
        w.Fecha(tag);
    };
    // The towing vehicle is written without testing whether it was filled, whereas an empty
    // trailer list writes nothing.
    veiculo(QStringLiteral("veicTracao"), r.veicTracao, true);
    for (const TVeiculo& v : r.veicReboque) veiculo(QStringLiteral("veicReboque"), v, false);
    w.Fecha(QStringLiteral("rodo"));
}

// Writes the waterway group in the place the road group would take. The terminals come last, first
// those of loading and then those of unloading.
void Aquaviario(Escritor& w, const TMdfeAquav& a)
{
    w.Abre(QStringLiteral("aquav"));
    w.Str(QStringLiteral("irin"), a.irin, 1, 10);
    w.Str(QStringLiteral("tpEmb"), a.tpEmb, 2, 2);
    w.Str(QStringLiteral("cEmbar"), a.cEmbar, 1, 10);
    w.Str(QStringLiteral("xEmbar"), a.xEmbar, 1, 60);
    w.Str(QStringLiteral("nViag"), a.nViag, 1, 10);
    w.Str(QStringLiteral("cPrtEmb"), a.cPrtEmb, 1, 5);
    w.Str(QStringLiteral("cPrtDest"), a.cPrtDest, 1, 5);
    w.Str(QStringLiteral("prtTrans"), a.prtTrans, 1, 60, false);
    w.Str(QStringLiteral("tpNav"), a.tpNav, 1, 1, false);
    // The two terminal lists differ only in the suffix of their tags: "TermCarreg" gives
    // infTermCarreg, cTermCarreg and xTermCarreg. The pairs hold pointers, so the lists themselves
    // are not copied.
    for (const auto& [nome, lista] : {std::pair{QStringLiteral("TermCarreg"), &a.infTermCarreg},
                                      std::pair{QStringLiteral("TermDescarreg"), &a.infTermDescarreg}})
        for (const TTerminal& t : *lista) {
            w.Abre(QStringLiteral("inf") + nome);
            w.Str(QLatin1Char('c') + nome, t.codigo, 1, 8);
            w.Str(QLatin1Char('x') + nome, t.nome, 1, 60);
            w.Fecha(QStringLiteral("inf") + nome);
        }
    w.Fecha(QStringLiteral("aquav"));
}

} // namespace

// Writes the manifest in the order of its layout: identification, issuer, modal, documents per
// unloading city, insurance, totals and the optional closing groups. As with the CT-e, Id and cDV
// must be ready before the call and the result is unsigned.
QString GerarXml(const TMDFe& m, QStringList* alertas)
{
    Escritor w;
    const TMdfeIde& i = m.ide;
    w.Abre(QStringLiteral("MDFe xmlns=\"") + kNsMdfe + QLatin1Char('"'));
    w.Abre(QStringLiteral("infMDFe versao=\"") + m.versao + QStringLiteral("\" Id=\"") + m.Id + QLatin1Char('"'));
    w.Abre(QStringLiteral("ide"));
    w.Int(QStringLiteral("cUF"), i.cUF, 2, 2);
    w.Int(QStringLiteral("tpAmb"), int(i.tpAmb), 1, 1);
    w.Int(QStringLiteral("tpEmit"), int(i.tpEmit), 1, 1);
    w.Int(QStringLiteral("mod"), i.mod, 2, 2);
    w.Int(QStringLiteral("serie"), i.serie, 1, 3);
    w.Int(QStringLiteral("nMDF"), i.nMDF, 1, 9);
    w.Int(QStringLiteral("cMDF"), i.cMDF, 8, 8);
    w.Int(QStringLiteral("cDV"), i.cDV, 1, 1);
    // One digit in the manifest, so 1 and not the "01" that the CT-e uses.
    w.Int(QStringLiteral("modal"), i.modal, 1, 1);
    w.Str(QStringLiteral("dhEmi"), DataHoraXml(i.dhEmi), 25, 25);
    w.Int(QStringLiteral("tpEmis"), i.tpEmis, 1, 1);
    w.Int(QStringLiteral("procEmi"), i.procEmi, 1, 1);
    w.Str(QStringLiteral("verProc"), i.verProc, 1, 20);
    w.Str(QStringLiteral("UFIni"), i.UFIni, 2, 2);
    w.Str(QStringLiteral("UFFim"), i.UFFim, 2, 2);
    w.Abre(QStringLiteral("infMunCarrega"));
    w.Str(QStringLiteral("cMunCarrega"), i.cMunCarrega, 7, 7);
    w.Str(QStringLiteral("xMunCarrega"), i.xMunCarrega, 2, 60);
    w.Fecha(QStringLiteral("infMunCarrega"));
    // The states crossed are written in the order of the list, which should be the order of the
    // route. Each one has a group of its own.
    for (const QString& uf : i.infPercurso) {
        w.Abre(QStringLiteral("infPercurso"));
        w.Str(QStringLiteral("UFPer"), uf, 2, 2);
        w.Fecha(QStringLiteral("infPercurso"));
    }
    if (i.indCarregaPosterior) w.Str(QStringLiteral("indCarregaPosterior"), QStringLiteral("1"), 1, 1);
    w.Fecha(QStringLiteral("ide"));

    const TParte& e = m.emit_;
    w.Abre(QStringLiteral("emit"));
    w.Doc(e.CNPJCPF);
    w.Str(QStringLiteral("IE"), e.IE, 2, 14, false);
    w.Str(QStringLiteral("xNome"), e.xNome, 2, 60);
    w.Str(QStringLiteral("xFant"), e.xFant, 1, 60, false);
    // The address is written here instead of through Endereco because the manifest's limits and
    // contents differ: 60 characters for the street against 255, 7 to 12 for the phone against 6
    // to 14, and the email inside the address.
    w.Abre(QStringLiteral("enderEmit"));
    w.Str(QStringLiteral("xLgr"), e.ender.xLgr, 2, 60);
    w.Str(QStringLiteral("nro"), e.ender.nro, 1, 60);
    w.Str(QStringLiteral("xCpl"), e.ender.xCpl, 1, 60, false);
    w.Str(QStringLiteral("xBairro"), e.ender.xBairro, 2, 60);
    w.Str(QStringLiteral("cMun"), e.ender.cMun, 7, 7);
    w.Str(QStringLiteral("xMun"), e.ender.xMun, 2, 60);
    w.Int(QStringLiteral("CEP"), e.ender.CEP, 8, 8, false);
    w.Str(QStringLiteral("UF"), e.ender.UF, 2, 2);
    w.Str(QStringLiteral("fone"), e.fone, 7, 12, false);
    w.Str(QStringLiteral("email"), e.email, 1, 60, false);
    w.Fecha(QStringLiteral("enderEmit"));
    w.Fecha(QStringLiteral("emit"));

    const TMdfeRodo& r = m.rodo;
    w.Abre(QStringLiteral("infModal versaoModal=\"") + m.versao + QLatin1Char('"'));
    // Only 3 selects the waterway group; any other number gives the road group, including the 0
    // that LerXml leaves when the tag is missing.
    if (i.modal == 3) Aquaviario(w, m.aquav);
    else Rodoviario(w, r);
    w.Fecha(QStringLiteral("infModal"));

    w.Abre(QStringLiteral("infDoc"));
    for (const TInfMunDescarga& d : m.infMunDescarga) {
        w.Abre(QStringLiteral("infMunDescarga"));
        w.Str(QStringLiteral("cMunDescarga"), d.cMunDescarga, 7, 7);
        w.Str(QStringLiteral("xMunDescarga"), d.xMunDescarga, 2, 60);
        // The three kinds of document differ just in group, field and list, so one loop writes
        // them, CT-e before NF-e before transported MDF-e. A city without documents of a kind
        // writes nothing for that kind.
        for (const auto& [grupo, campo, chaves] :
             {std::tuple{QStringLiteral("infCTe"), QStringLiteral("chCTe"), &d.chCTe},
              std::tuple{QStringLiteral("infNFe"), QStringLiteral("chNFe"), &d.chNFe},
              std::tuple{QStringLiteral("infMDFeTransp"), QStringLiteral("chMDFe"), &d.chMDFe}})
            for (const QString& k : *chaves) {
                w.Abre(grupo);
                w.Str(campo, k, 44, 44);
                w.Fecha(grupo);
            }
        w.Fecha(QStringLiteral("infMunDescarga"));
    }
    w.Fecha(QStringLiteral("infDoc"));

    // Each policy is written as a group of its own. The insurer's part appears only with a name
    // and then requires the insurer's CNPJ too; the policy number is independent of it.
    for (const TMdfeSeg& s : m.seg) {
        w.Abre(QStringLiteral("seg"));
        w.Abre(QStringLiteral("infResp"));
        w.Int(QStringLiteral("respSeg"), s.respSeg, 1, 1);
        w.Doc(s.CNPJCPF);
        w.Fecha(QStringLiteral("infResp"));
        if (!s.xSeg.isEmpty()) {
            w.Abre(QStringLiteral("infSeg"));
            w.Str(QStringLiteral("xSeg"), s.xSeg, 1, 30);
            w.Str(QStringLiteral("CNPJ"), s.CNPJ, 14, 14);
            w.Fecha(QStringLiteral("infSeg"));
        }
        w.Str(QStringLiteral("nApol"), s.nApol, 1, 20, false);
        // The endorsement numbers repeat directly under seg, without a group around them.
        for (const QString& a : s.nAver) w.Str(QStringLiteral("nAver"), a, 1, 40);
        w.Fecha(QStringLiteral("seg"));
    }

    w.Abre(QStringLiteral("tot"));
    // The counts are written as given. They are not derived from the keys in infMunDescarga, so
    // whoever adds or removes a document must also update tot.
    w.Int(QStringLiteral("qCTe"), m.tot.qCTe, 1, 6, false);
    w.Int(QStringLiteral("qNFe"), m.tot.qNFe, 1, 6, false);
    w.Int(QStringLiteral("qMDFe"), m.tot.qMDFe, 1, 6, false);
    w.Dec(QStringLiteral("vCarga"), m.tot.vCarga, 2);
    w.Str(QStringLiteral("cUnid"), m.tot.cUnid == TCUnidMdfe::KG ? QStringLiteral("01") : QStringLiteral("02"), 2, 2);
    w.Dec(QStringLiteral("qCarga"), m.tot.qCarga, 4);
    w.Fecha(QStringLiteral("tot"));

    if (!(m.infAdFisco + m.infCpl).trimmed().isEmpty()) {
        w.Abre(QStringLiteral("infAdic"));
        w.Str(QStringLiteral("infAdFisco"), m.infAdFisco, 1, 2000, false);
        w.Str(QStringLiteral("infCpl"), m.infCpl, 1, 5000, false);
        w.Fecha(QStringLiteral("infAdic"));
    }
    const TRespTec& t = m.infRespTec;
    // The CNPJ decides whether the technical contact appears at all. Once it does, its other three
    // fields are required.
    if (!t.CNPJ.isEmpty()) {
        w.Abre(QStringLiteral("infRespTec"));
        w.Str(QStringLiteral("CNPJ"), t.CNPJ, 14, 14);
        w.Str(QStringLiteral("xContato"), t.xContato, 2, 60);
        w.Str(QStringLiteral("email"), t.email, 1, 60);
        w.Str(QStringLiteral("fone"), t.fone, 7, 12);
        w.Fecha(QStringLiteral("infRespTec"));
    }
    w.Fecha(QStringLiteral("infMDFe"));
    // The QR code stands after infMDFe is closed, as a sibling of it. LerXml therefore looks for
    // it in the whole document and not in infMDFe.
    if (!m.qrCodMDFe.isEmpty()) {
        w.Abre(QStringLiteral("infMDFeSupl"));
        w.Str(QStringLiteral("qrCodMDFe"), m.qrCodMDFe, 50, 1000);
        w.Fecha(QStringLiteral("infMDFeSupl"));
    }
    w.Fecha(QStringLiteral("MDFe"));
    return w.Fim(alertas);
}

namespace {

// Writes the text with an XML declaration in front and creates missing folders. Any failure is
// thrown as rtl::Exception with the path in the message, so a normal return means that the file is
// complete on disk.
void GravarArquivo(const QString& arquivo, const QString& xml)
{
    const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
    // The declaration promises UTF-8, so the conversion is made explicitly. The length is later
    // compared in bytes, which differ from characters: an accented letter takes two.
    const QByteArray bytes = texto.toUtf8();
    if (arquivo.trimmed().isEmpty()) throw rtl::Exception(QStringLiteral("Nome de arquivo não informado"));
    if (!QDir().mkpath(QFileInfo(arquivo).path()))
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + QFileInfo(arquivo).path());
    // QSaveFile writes to a temporary file and puts it in place on commit. If something fails
    // before that, a file already at this path keeps its former contents.
    QSaveFile f(arquivo);
    // The order of the tests matters: commit is reached only after the file was opened and all
    // bytes were written. On any earlier failure the temporary file is discarded when f goes out
    // of scope.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") +
                             f.errorString());
}

} // namespace

// Works on a copy, so a key built here goes into the file but not into the caller's model. An Id
// that already has 44 digits is kept, even if the fields it was made from have changed since. The
// alerts of the writer are not collected.
void SalvarXml(const TCTe& cte, const QString& arquivo)
{
    TCTe c = cte;
    if (ChaveDoId(c.Id).isEmpty()) CompletaChave(c);
    GravarArquivo(arquivo, GerarXml(c));
}

// Follows the same rule for the manifest: the key is built on a copy and only when Id does not
// hold one.
void SalvarXml(const TMDFe& mdfe, const QString& arquivo)
{
    TMDFe m = mdfe;
    if (ChaveDoId(m.Id).isEmpty()) CompletaChave(m);
    GravarArquivo(arquivo, GerarXml(m));
}

// Writes the authority's answer as a fragment without declaration, ready to be placed after the
// signed document. The two kinds differ in the name of the outer element and of the key's tag.
// Protocol number and digest are optional, so an answer without them can still be written.
QString GerarProtocolo(const TProtocolo& p, bool mdfe, const QString& versao)
{
    Escritor w;
    const QString nome = mdfe ? QStringLiteral("protMDFe") : QStringLiteral("protCTe");
    w.Abre(nome + QStringLiteral(" versao=\"") + versao + QLatin1Char('"'));
    w.Abre(QStringLiteral("infProt"));
    w.Int(QStringLiteral("tpAmb"), int(p.tpAmb), 1, 1);
    w.Str(QStringLiteral("verAplic"), p.verAplic, 1, 20);
    w.Str(mdfe ? QStringLiteral("chMDFe") : QStringLiteral("chCTe"), p.chave, 44, 44);
    w.Str(QStringLiteral("dhRecbto"), DataHoraXml(p.dhRecbto), 25, 25);
    w.Str(QStringLiteral("nProt"), p.nProt, 15, 15, false);
    w.Str(QStringLiteral("digVal"), p.digVal, 28, 28, false);
    w.Int(QStringLiteral("cStat"), p.cStat, 3, 3);
    w.Str(QStringLiteral("xMotivo"), p.xMotivo, 1, 255);
    w.Fecha(QStringLiteral("infProt"));
    w.Fecha(nome);
    return w.Fim(nullptr);
}

// Joins the signed document and its protocol in the distribution envelope. The document goes in as
// the text received, not generated again from the model, because a changed character inside the
// signed part would break the signature.
QString GerarProc(const QString& documentoAssinado, const TProtocolo& p, bool mdfe, const QString& versao)
{
    QString doc = documentoAssinado.trimmed();
    // An XML declaration may stand only at the very start of a text, and the envelope has its own,
    // so the document's is cut off. This must happen before the test below, which looks at how the
    // text begins.
    if (doc.startsWith(QStringLiteral("<?"))) doc = doc.mid(doc.indexOf(QStringLiteral("?>")) + 2).trimmed();
    // Told by the root element, since there is no model here to ask. Anything that is neither a
    // manifest nor a CTeOS gets the cteProc envelope.
    const bool os = !mdfe && doc.startsWith(QStringLiteral("<CTeOS"));
    const QString nome = mdfe ? QStringLiteral("mdfeProc")
                         : os ? QStringLiteral("cteOSProc")
                              : QStringLiteral("cteProc");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + nome + QStringLiteral(" xmlns=\"") +
           (mdfe ? kNsMdfe : kNsCte) + QStringLiteral("\" versao=\"") + versao + QStringLiteral("\">") + doc +
           GerarProtocolo(p, mdfe, versao) + QStringLiteral("</") + nome + QLatin1Char('>');
}

// ---- Reader -------------------------------------------------------------------------------------

namespace {

// Position of the opening tag <tag> or <tag ...> at or after de; -1 when none.
qsizetype Abertura(const QString& xml, const QString& tag, qsizetype de)
{
    // The character after the name must end it, otherwise a shorter name would match a longer one:
    // "CTe" inside "CTeOS", or "infNF" inside "infNFe". Such a hit is passed over and the search
    // goes on from the next character. Names are compared with case, and one with a namespace
    // prefix is not found.
    const QString alvo = QLatin1Char('<') + tag;
    for (qsizetype p = xml.indexOf(alvo, de); p >= 0; p = xml.indexOf(alvo, p + 1)) {
        const qsizetype depois = p + alvo.size();
        // The text ends right after the name, so the tag is incomplete and nothing can follow it.
        if (depois >= xml.size()) return -1;
        const QChar c = xml.at(depois);
        if (c == QLatin1Char('>') || c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\t') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return p;
    }
    return -1;
}

// The next group of that tag at or after de: its start, and in fim the position after its end;
// -1 when none.
qsizetype ProximoGrupo(const QString& xml, const QString& tag, qsizetype de, qsizetype& fim)
{
    const qsizetype p = Abertura(xml, tag, de);
    if (p < 0) return -1;
    const qsizetype gt = xml.indexOf(QLatin1Char('>'), p);
    if (gt < 0) return -1;
    // A self-closed element has no closing tag to look for; it ends at this bracket.
    if (xml.at(gt - 1) == QLatin1Char('/')) {
        fim = gt + 1;
        return p;
    }
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    // The group ends at the first closing tag of the same name, so the method is meant for tags
    // that do not contain themselves. An opening tag without its closing one counts as no group.
    const qsizetype f = xml.indexOf(fecha, gt);
    if (f < 0) return -1;
    // fim is set only when a group is found; on -1 it keeps its former value.
    fim = f + fecha.size();
    return p;
}

// Every group of that tag, in order.
QStringList Grupos(const QString& xml, const QString& tag)
{
    QStringList grupos;
    qsizetype fim = 0;
    // fim serves as both the start and the result of the next search. That works because the start
    // is passed by value, before the call changes fim. Searching on from the end of the last group
    // goes through the text once, while GrupoXml with a rising item starts again from the top each
    // time.
    for (qsizetype p = ProximoGrupo(xml, tag, 0, fim); p >= 0; p = ProximoGrupo(xml, tag, fim, fim))
        grupos << xml.mid(p, fim - p);
    return grupos;
}

} // namespace

QString GrupoXml(const QString& xml, const QString& tag, int item)
{
    // Groups are counted from 1, and an item of 0 or beyond the last gives an empty string. The
    // search goes to any depth, not just to direct children, so callers first cut out the
    // enclosing group and then look for names that occur in several places, such as xNome or UF.
    qsizetype de = 0;
    for (int n = 1;; ++n) {
        qsizetype fim = 0;
        const qsizetype p = ProximoGrupo(xml, tag, de, fim);
        if (p < 0) return QString();
        if (n == item) return xml.mid(p, fim - p);
        de = fim;
    }
}

QString CampoXml(const QString& xml, const QString& tag)
{
    // A missing tag and an empty one give the same empty string. The group returned includes its
    // own opening tag, so an element already cut out can be passed in again to get its text.
    const QString g = GrupoXml(xml, tag);
    if (g.isEmpty()) return QString();
    // The text lies between the first '>' and the last '<'. For an element nro holding 15, gt is 4
    // and fim is 7, so two characters from position 5 are taken. In a self-closed element the last
    // '<' is at 0, before gt, and the result is empty.
    const qsizetype gt = g.indexOf(QLatin1Char('>'));
    const qsizetype fim = g.lastIndexOf(QLatin1Char('<'));
    if (fim <= gt) return QString();
    // Entities are decoded after the cut. Decoding sooner could create brackets in the text that
    // would be mistaken for tags.
    return DecodeXmlEntities(g.mid(gt + 1, fim - gt - 1));
}

namespace {

// Looks only in the opening tag, so attributes of inner elements do not count. The space before
// the name keeps it from matching the end of a longer attribute name, and the value must be in
// double quotes. A missing attribute gives an empty string.
QString Atributo(const QString& grupo, const QString& nome)
{
    const qsizetype gt = grupo.indexOf(QLatin1Char('>'));
    const QString abre = grupo.left(gt);
    const QString alvo = QLatin1Char(' ') + nome + QStringLiteral("=\"");
    const qsizetype p = abre.indexOf(alvo);
    if (p < 0) return QString();
    const qsizetype de = p + alvo.size();
    return abre.mid(de, abre.indexOf(QLatin1Char('"'), de) - de);
}

// A missing or non-numeric tag gives 0, which replaces the default of the model: a document
// without tpImp is read as 0 and not as 1. Where the default has to survive, Enum is used instead.
int Int(const QString& g, const char* tag) { return CampoXml(g, QLatin1String(tag)).toInt(); }
double Dec(const QString& g, const char* tag) { return CampoXml(g, QLatin1String(tag)).toDouble(); }
QString Str(const QString& g, const char* tag) { return CampoXml(g, QLatin1String(tag)); }
// A party has one of the two numbers; the CNPJ is tried first. The caller passes text without
// inner groups that might hold a number of their own.
QString Doc(const QString& g)
{
    const QString cnpj = Str(g, "CNPJ");
    return cnpj.isEmpty() ? Str(g, "CPF") : cnpj;
}

TEndereco LerEndereco(const QString& g)
{
    TEndereco e;
    e.xLgr = Str(g, "xLgr");
    e.nro = Str(g, "nro");
    e.xCpl = Str(g, "xCpl");
    e.xBairro = Str(g, "xBairro");
    e.cMun = Str(g, "cMun");
    e.xMun = Str(g, "xMun");
    // The postal code is a number in the model, so 01001000 is held as 1001000 and its size of 8
    // is stated again when it is written.
    e.CEP = Str(g, "CEP").toLongLong();
    e.UF = Str(g, "UF");
    e.cPais = Str(g, "cPais");
    e.xPais = Str(g, "xPais");
    return e;
}

// Reads a party of either document. A missing group gives a default party, whose empty name means
// absent, so Parte leaves it out again when writing.
TParte LerParte(const QString& xml, const char* tag, const char* tagEndereco)
{
    TParte p;
    QString g = GrupoXml(xml, QLatin1String(tag));
    if (g.isEmpty()) return p;
    const QString ender = GrupoXml(g, QLatin1String(tagEndereco));
    const QString fora = QString(g).remove(ender); // the party's own fields, not its address's
    p.CNPJCPF = Doc(fora);
    p.IE = Str(fora, "IE");
    p.xNome = Str(fora, "xNome");
    p.xFant = Str(fora, "xFant");
    p.fone = Str(fora, "fone");
    p.email = Str(fora, "email");
    p.ISUF = Str(fora, "ISUF");
    p.ender = LerEndereco(ender);
    // The issuer's phone is inside the address, and in the manifest the email too, while the other
    // parties have them outside. The outer value wins and the address is the second choice.
    if (p.fone.isEmpty()) p.fone = Str(ender, "fone");
    if (p.email.isEmpty()) p.email = Str(ender, "email");
    return p;
}

// Unlike Int it keeps a sensible value when the tag is missing. Text that is present is converted
// and cast as it stands, so "02" read as TModal becomes Aereo.
template <class E> E Enum(const QString& g, const char* tag, E padrao)
{
    const QString t = Str(g, tag);
    return t.isEmpty() ? padrao : static_cast<E>(t.toInt());
}

} // namespace

// Serves both documents, trying the CT-e's key tag and then the manifest's. If there is no infProt
// it returns false and leaves p as it was, so a protocol freshly reset keeps cStat 0, meaning no
// answer.
bool LerProtocolo(const QString& xml, TProtocolo& p)
{
    const QString g = GrupoXml(xml, QStringLiteral("infProt"));
    if (g.isEmpty()) return false;
    p.tpAmb = Enum(g, "tpAmb", TAmbiente::Homologacao);
    p.verAplic = Str(g, "verAplic");
    p.chave = Str(g, "chCTe");
    if (p.chave.isEmpty()) p.chave = Str(g, "chMDFe");
    p.dhRecbto = LerDataHoraXml(Str(g, "dhRecbto"));
    p.nProt = Str(g, "nProt");
    p.digVal = Str(g, "digVal");
    p.cStat = Int(g, "cStat");
    p.xMotivo = Str(g, "xMotivo");
    return true;
}

// Reads a CT-e of either model, bare or inside its distribution envelope, since the element is
// found at any depth. It returns false, with cte untouched, when the text is too long or has no
// document or infCte. Absent optional groups are not an error. The model it fills can be passed to
// GerarXml.
bool LerXml(const QString& xml, TCTe& cte)
{
    if (xml.size() > kMaxXml) return false;
    QString doc = GrupoXml(xml, QStringLiteral("CTe"));
    // The root element decides the model here, not the tag mod. CTe can be tried first because
    // Abertura does not take CTeOS for it.
    const bool os = doc.isEmpty();
    if (os) doc = GrupoXml(xml, QStringLiteral("CTeOS"));
    if (doc.isEmpty()) return false;
    const QString inf = GrupoXml(doc, QStringLiteral("infCte"));
    if (inf.isEmpty()) return false;
    // The reset comes after the last test that can fail, so a rejected text does not destroy the
    // caller's data. It also clears the lists, to which the code below appends.
    cte = TCTe();
    cte.Id = Atributo(inf, QStringLiteral("Id"));
    cte.versao = Atributo(inf, QStringLiteral("versao"));
    const QString ide = GrupoXml(inf, QStringLiteral("ide"));
    TCteIde& i = cte.ide;
    i.cUF = Int(ide, "cUF");
    i.cCT = Int(ide, "cCT");
    i.CFOP = Int(ide, "CFOP");
    i.natOp = Str(ide, "natOp");
    i.mod = Int(ide, "mod");
    i.serie = Int(ide, "serie");
    i.nCT = Int(ide, "nCT");
    i.dhEmi = LerDataHoraXml(Str(ide, "dhEmi"));
    i.tpImp = Int(ide, "tpImp");
    i.tpEmis = Int(ide, "tpEmis");
    i.cDV = Int(ide, "cDV");
    i.tpAmb = Enum(ide, "tpAmb", TAmbiente::Homologacao);
    i.tpCTe = Enum(ide, "tpCTe", TTpCTe::Normal);
    i.procEmi = Int(ide, "procEmi");
    i.verProc = Str(ide, "verProc");
    i.indGlobalizado = Str(ide, "indGlobalizado") == QLatin1String("1");
    i.cMunEnv = Str(ide, "cMunEnv");
    i.xMunEnv = Str(ide, "xMunEnv");
    i.UFEnv = Str(ide, "UFEnv");
    i.modal = Enum(ide, "modal", TModal::Rodoviario);
    i.tpServ = Enum(ide, "tpServ", TTpServ::Normal);
    i.cMunIni = Str(ide, "cMunIni");
    i.xMunIni = Str(ide, "xMunIni");
    i.UFIni = Str(ide, "UFIni");
    i.cMunFim = Str(ide, "cMunFim");
    i.xMunFim = Str(ide, "xMunFim");
    i.UFFim = Str(ide, "UFFim");
    // The layout's sense is inverted: "0" means that the goods are collected. A missing tag
    // therefore gives false.
    i.retira = Str(ide, "retira") == QLatin1String("0");
    i.xDetRetira = Str(ide, "xDetRetira");
    i.indIEToma = Int(ide, "indIEToma");
    // The other-services model has its taker in a group of its own, beside the issuer.
    const QString toma4 = GrupoXml(os ? inf : ide, os ? QStringLiteral("toma") : QStringLiteral("toma4"));
    // The presence of the group settles the taker. Its address is removed before its own fields
    // are read, so that a field missing in the taker is not found in the address.
    if (!toma4.isEmpty()) {
        i.toma = TToma::Outros;
        const QString ender = GrupoXml(toma4, QStringLiteral("enderToma"));
        const QString fora = QString(toma4).remove(ender);
        i.toma4.CNPJCPF = Doc(fora);
        i.toma4.IE = Str(fora, "IE");
        i.toma4.xNome = Str(fora, "xNome");
        i.toma4.xFant = Str(fora, "xFant");
        i.toma4.fone = Str(fora, "fone");
        i.toma4.email = Str(fora, "email");
        i.toma4.enderToma = LerEndereco(ender);
    } else i.toma = Enum(GrupoXml(ide, QStringLiteral("toma3")), "toma", TToma::Destinatario);

    const QString complemento = GrupoXml(inf, QStringLiteral("compl"));
    cte.compl_.xOrig = Str(GrupoXml(complemento, QStringLiteral("fluxo")), "xOrig");
    cte.compl_.origCalc = Str(complemento, "origCalc");
    cte.compl_.destCalc = Str(complemento, "destCalc");
    cte.compl_.xObs = Str(complemento, "xObs");

    cte.emit_ = LerParte(inf, "emit", "enderEmit");
    cte.rem = LerParte(inf, "rem", "enderReme");
    cte.exped = LerParte(inf, "exped", "enderExped");
    cte.receb = LerParte(inf, "receb", "enderReceb");
    cte.dest = LerParte(inf, "dest", "enderDest");

    // The waterway modal has a field of the same name, but infModal comes later in the document,
    // so the first hit in infCte is the group of totals.
    const QString vPrest = GrupoXml(inf, QStringLiteral("vPrest"));
    cte.vTPrest = Dec(vPrest, "vTPrest");
    cte.vRec = Dec(vPrest, "vRec");
    // Groups are numbered from 1 and the first missing number ends the loop. An empty Comp element
    // still returns its tags, so it does not end the list early.
    for (int k = 1;; ++k) {
        const QString comp = GrupoXml(vPrest, QStringLiteral("Comp"), k);
        if (comp.isEmpty()) break;
        cte.Comp.push_back({Str(comp, "xNome"), Dec(comp, "vComp")});
    }
    const QString imp = GrupoXml(inf, QStringLiteral("imp"));
    cte.ICMSSN = !GrupoXml(imp, QStringLiteral("ICMSSN")).isEmpty();
    // The flag has no tag of its own among the taxes read here; it is derived from the issuer's
    // regime, as Emitente wrote it.
    cte.indSN = Str(GrupoXml(inf, QStringLiteral("emit")), "CRT") == QLatin1String("1") ? 1 : 0;
    cte.vTotTrib = Dec(imp, "vTotTrib");
    cte.infAdFisco = Str(imp, "infAdFisco");

    const QString norm = GrupoXml(inf, QStringLiteral("infCTeNorm"));
    TCteInfCTeNorm& n = cte.infCTeNorm;
    const QString carga = GrupoXml(norm, QStringLiteral("infCarga"));
    n.vCarga = Dec(carga, "vCarga");
    n.proPred = Str(carga, "proPred");
    n.xOutCat = Str(carga, "xOutCat");
    n.vCargaAverb = Dec(carga, "vCargaAverb");
    for (int k = 1;; ++k) {
        const QString q = GrupoXml(carga, QStringLiteral("infQ"), k);
        if (q.isEmpty()) break;
        n.infQ.push_back({Str(q, "cUnid"), Str(q, "tpMed"), Dec(q, "qCarga")});
    }
    const QString docs = GrupoXml(norm, QStringLiteral("infDoc"));
    for (int k = 1;; ++k) {
        const QString d = GrupoXml(docs, QStringLiteral("infNFe"), k);
        if (d.isEmpty()) break;
        n.infNFe << Str(d, "chave");
    }
    // The modal groups are looked up by name without asking ide.modal. Those the document lacks
    // give empty texts, zeros and invalid dates.
    n.RNTRC = Str(GrupoXml(norm, QStringLiteral("rodo")), "RNTRC");
    const QString aquav = GrupoXml(norm, QStringLiteral("aquav"));
    n.aquav.vPrest = Dec(aquav, "vPrest");
    n.aquav.vAFRMM = Dec(aquav, "vAFRMM");
    n.aquav.xNavio = Str(aquav, "xNavio");
    n.aquav.direc = Str(aquav, "direc");
    n.aquav.irin = Str(aquav, "irin");
    const QString ferrov = GrupoXml(norm, QStringLiteral("ferrov"));
    n.ferrov.tpTraf = Int(ferrov, "tpTraf");
    n.ferrov.fluxo = Str(ferrov, "fluxo");
    const QString duto = GrupoXml(norm, QStringLiteral("duto"));
    // A missing or malformed date becomes an invalid QDate, which Data writes as empty text.
    n.duto.dIni = QDate::fromString(Str(duto, "dIni"), Qt::ISODate);
    n.duto.dFim = QDate::fromString(Str(duto, "dFim"), Qt::ISODate);
    const QString multimodal = GrupoXml(norm, QStringLiteral("multimodal"));
    n.multimodal.COTM = Str(multimodal, "COTM");
    n.multimodal.indNegociavel = Str(multimodal, "indNegociavel") == QLatin1String("1");
    // Filled only if the group exists. Otherwise Informado stays false, and an air CT-e that was
    // written with the road group is written that way again.
    if (const QString aereo = GrupoXml(norm, QStringLiteral("aereo")); !aereo.isEmpty()) {
        TCteAereo& a = n.aereo;
        a.nMinu = Str(aereo, "nMinu");
        a.nOCA = Str(aereo, "nOCA");
        a.dPrevAereo = QDate::fromString(Str(aereo, "dPrevAereo"), QStringLiteral("yyyy-MM-dd"));
        const QString nat = GrupoXml(aereo, QStringLiteral("natCarga"));
        a.xDime = Str(nat, "xDime");
        for (int k = 1;; ++k) {
            const QString m = GrupoXml(nat, QStringLiteral("cInfManu"), k);
            if (m.isEmpty()) break;
            // m is the cInfManu element itself and not a group around it; Str works because the
            // text still has its own tags.
            a.cInfManu << Str(m, "cInfManu");
        }
        const QString tarifa = GrupoXml(aereo, QStringLiteral("tarifa"));
        a.tarifa = {Str(tarifa, "CL"), Str(tarifa, "cTar"), Dec(tarifa, "vTar")};
    }
    if (os) {
        // What the other-services print shows: the service, its quantity, the states crossed and the taker.
        const QString servico = GrupoXml(norm, QStringLiteral("infServico"));
        // Model 67 has no cargo group, so proPred was left empty above and is filled from the
        // service. GerarXmlOS writes from it, while xDescServ holds the same text for the print.
        n.proPred = Str(servico, "xDescServ");
        cte.xDescServ = n.proPred;
        cte.qCargaServico = Dec(GrupoXml(servico, QStringLiteral("infQ")), "qCarga");
        for (const QString& p : Grupos(ide, QStringLiteral("infPercurso"))) cte.infPercurso << Str(p, "UFPer");
        cte.tomaOS = i.toma4;
    }
    // Taken from doc and not from inf, because the supplement is a sibling of infCte.
    cte.qrCodCTe = Str(GrupoXml(doc, QStringLiteral("infCTeSupl")), "qrCodCTe");
    // Searched in the whole text, since the protocol stands beside the document in the envelope.
    // The return value is not needed: without a protocol cStat stays 0.
    LerProtocolo(GrupoXml(xml, QStringLiteral("protCTe")), cte.protCTe);
    return true;
}

namespace {

// The text without the groups named (each occurrence, with its contents).
QString SemGrupos(QString xml, std::initializer_list<const char*> tags)
{
    // xml is the function's own copy, so the caller's text is not changed. Each pass removes the
    // group it has just found, which shortens the text until none of that name is left.
    for (const char* tag : tags)
        for (QString g = GrupoXml(xml, QLatin1String(tag)); !g.isEmpty(); g = GrupoXml(xml, QLatin1String(tag)))
            xml.remove(g);
    return xml;
}

// Reads the vouchers of infANTT and, for older layouts, those directly under rodo. An empty group
// gives an empty list, which ValePedagio does not write.
TValePed LerValePed(const QString& g)
{
    TValePed v;
    for (const QString& d : Grupos(g, QStringLiteral("disp"))) {
        TValePedDisp disp;
        disp.CNPJForn = Str(d, "CNPJForn");
        disp.CNPJPg = Str(d, "CNPJPg");
        disp.CPFPg = Str(d, "CPFPg");
        disp.nCompra = Str(d, "nCompra");
        disp.vValePed = rtl::Currency(Dec(d, "vValePed"));
        disp.tpValePed = Str(d, "tpValePed");
        v.disp.push_back(disp);
    }
    v.categCombVeic = Str(g, "categCombVeic");
    return v;
}

} // namespace

bool LerXml(const QString& xml, TMDFe& m)
{
    // Works like the CT-e reader: the manifest may be bare or in its envelope, and false leaves m
    // untouched.
    if (xml.size() > kMaxXml) return false;
    const QString doc = GrupoXml(xml, QStringLiteral("MDFe"));
    if (doc.isEmpty()) return false;
    const QString inf = GrupoXml(doc, QStringLiteral("infMDFe"));
    if (inf.isEmpty()) return false;
    // Nothing after this point can fail, so the previous contents are given up only once the
    // manifest and its infMDFe were found.
    m = TMDFe();
    m.Id = Atributo(inf, QStringLiteral("Id"));
    m.versao = Atributo(inf, QStringLiteral("versao"));
    const QString ide = GrupoXml(inf, QStringLiteral("ide"));
    TMdfeIde& i = m.ide;
    i.cUF = Int(ide, "cUF");
    i.tpAmb = Enum(ide, "tpAmb", TAmbiente::Homologacao);
    i.tpEmit = Enum(ide, "tpEmit", TTpEmit::PrestadorServico);
    i.mod = Int(ide, "mod");
    i.serie = Int(ide, "serie");
    i.nMDF = Int(ide, "nMDF");
    i.cMDF = Int(ide, "cMDF");
    i.cDV = Int(ide, "cDV");
    i.modal = Int(ide, "modal");
    i.dhEmi = LerDataHoraXml(Str(ide, "dhEmi"));
    i.tpEmis = Int(ide, "tpEmis");
    i.procEmi = Int(ide, "procEmi");
    i.verProc = Str(ide, "verProc");
    i.UFIni = Str(ide, "UFIni");
    i.UFFim = Str(ide, "UFFim");
    i.cMunCarrega = Str(ide, "cMunCarrega");
    i.xMunCarrega = Str(ide, "xMunCarrega");
    for (const QString& p : Grupos(ide, QStringLiteral("infPercurso"))) { i.infPercurso << Str(p, "UFPer"); }
    i.indCarregaPosterior = Str(ide, "indCarregaPosterior") == QLatin1String("1");

    m.emit_ = LerParte(inf, "emit", "enderEmit");

    const QString rodo = GrupoXml(inf, QStringLiteral("rodo"));
    const QString antt = GrupoXml(rodo, QStringLiteral("infANTT"));
    m.rodo.infANTT.RNTRC = Str(antt, "RNTRC");
    m.rodo.infANTT.valePed = LerValePed(GrupoXml(antt, QStringLiteral("valePed")));
    // What the rodo holds outside its groups: the earlier layouts' own RNTRC and toll vouchers.
    const QString rodoProprio = SemGrupos(rodo, {"infANTT", "veicTracao", "veicReboque"});
    // The owner of a vehicle also has an RNTRC. Without the removal above, a document lacking one
    // under rodo would get an owner's number here.
    m.rodo.RNTRC = Str(rodoProprio, "RNTRC");
    m.rodo.valePed = LerValePed(GrupoXml(rodoProprio, QStringLiteral("valePed")));
    // Reads a towing vehicle or a trailer alike; fields that a trailer lacks stay empty. The
    // drivers are read separately below, since they belong to the road data in the model.
    auto veiculo = [](const QString& g) {
        TVeiculo v;
        v.cInt = Str(g, "cInt");
        v.placa = Str(g, "placa");
        v.RENAVAM = Str(g, "RENAVAM");
        v.tara = Str(g, "tara").toLongLong();
        v.capKG = Str(g, "capKG").toLongLong();
        v.capM3 = Str(g, "capM3").toLongLong();
        v.tpRod = Str(g, "tpRod");
        v.tpCar = Str(g, "tpCar");
        const QString prop = GrupoXml(g, QStringLiteral("prop"));
        if (!prop.isEmpty()) {
            v.prop.CNPJCPF = Doc(prop);
            v.prop.RNTRC = Str(prop, "RNTRC");
            v.prop.xNome = Str(prop, "xNome");
            v.prop.IE = Str(prop, "IE");
            v.prop.UF = Str(prop, "UF");
            v.prop.tpProp = Int(prop, "tpProp");
        }
        // The owner's group has a UF too and comes before the vehicle's. With an owner from SP and
        // a vehicle registered in PR, a direct search would give SP; removing the group first
        // gives PR.
        v.UF = Str(SemGrupos(g, {"condutor", "prop"}), "UF");
        return v;
    };
    const QString tracao = GrupoXml(rodo, QStringLiteral("veicTracao"));
    m.rodo.veicTracao = veiculo(tracao);
    for (const QString& c : Grupos(tracao, QStringLiteral("condutor"))) {
        m.rodo.condutor.push_back({Str(c, "xNome"), Str(c, "CPF")});
    }
    for (const QString& r : Grupos(rodo, QStringLiteral("veicReboque"))) { m.rodo.veicReboque.push_back(veiculo(r)); }

    const QString aquav = GrupoXml(inf, QStringLiteral("aquav"));
    // Without the group the model keeps its defaults. The modal number is not consulted here; only
    // the writer goes by it.
    if (!aquav.isEmpty()) {
        TMdfeAquav& a = m.aquav;
        // Each pair ties a field's address to its tag, so the loop fills the model through the
        // pointer. A new text field of this group needs just one more pair.
        for (const auto& [campo, tag] :
             {std::pair{&a.irin, "irin"}, std::pair{&a.tpEmb, "tpEmb"}, std::pair{&a.cEmbar, "cEmbar"},
              std::pair{&a.xEmbar, "xEmbar"}, std::pair{&a.nViag, "nViag"}, std::pair{&a.cPrtEmb, "cPrtEmb"},
              std::pair{&a.cPrtDest, "cPrtDest"}, std::pair{&a.prtTrans, "prtTrans"}, std::pair{&a.tpNav, "tpNav"}})
            *campo = Str(aquav, tag);
        for (const QString& t : Grupos(aquav, QStringLiteral("infTermCarreg"))) {
            a.infTermCarreg.push_back({Str(t, "cTermCarreg"), Str(t, "xTermCarreg")});
        }
        for (const QString& t : Grupos(aquav, QStringLiteral("infTermDescarreg"))) {
            a.infTermDescarreg.push_back({Str(t, "cTermDescarreg"), Str(t, "xTermDescarreg")});
        }
    }

    const QString docs = GrupoXml(inf, QStringLiteral("infDoc"));
    for (const QString& d : Grupos(docs, QStringLiteral("infMunDescarga"))) {
        TInfMunDescarga item;
        item.cMunDescarga = Str(d, "cMunDescarga");
        item.xMunDescarga = Str(d, "xMunDescarga");
        for (const QString& c : Grupos(d, QStringLiteral("infCTe"))) { item.chCTe << Str(c, "chCTe"); }
        for (const QString& c : Grupos(d, QStringLiteral("infNFe"))) { item.chNFe << Str(c, "chNFe"); }
        for (const QString& c : Grupos(d, QStringLiteral("infMDFeTransp"))) { item.chMDFe << Str(c, "chMDFe"); }
        // The paper documents of older layouts have names that begin like the current ones, infCT
        // beside infCTe and infNF beside infNFe. They stay apart because Abertura demands that the
        // name end there.
        for (const QString& c : Grupos(d, QStringLiteral("infCT"))) {
            item.infCT.push_back({Str(c, "nCT"), Str(c, "serie")});
        }
        for (const QString& c : Grupos(d, QStringLiteral("infNF"))) {
            item.infNF.push_back({Str(c, "CNPJ"), Str(c, "UF"), Str(c, "serie"), Str(c, "nNF")});
        }
        m.infMunDescarga.push_back(item);
    }
    // The responsible party and the insurer both have a CNPJ, so each is read from its own inner
    // group and not from seg as a whole.
    for (const QString& s : Grupos(inf, QStringLiteral("seg"))) {
        TMdfeSeg seg;
        const QString resp = GrupoXml(s, QStringLiteral("infResp"));
        seg.respSeg = Int(resp, "respSeg");
        seg.CNPJCPF = Doc(resp);
        const QString infSeg = GrupoXml(s, QStringLiteral("infSeg"));
        seg.xSeg = Str(infSeg, "xSeg");
        seg.CNPJ = Str(infSeg, "CNPJ");
        seg.nApol = Str(s, "nApol");
        for (const QString& a : Grupos(s, QStringLiteral("nAver"))) {
            // Grupos returns the nAver elements themselves, and the same tag is then used to take
            // the text out of each.
            seg.nAver << CampoXml(a, QStringLiteral("nAver"));
        }
        m.seg.push_back(seg);
    }
    const QString tot = GrupoXml(inf, QStringLiteral("tot"));
    // The totals are those the document states; they are not compared with the keys just read.
    m.tot.qCTe = Int(tot, "qCTe");
    m.tot.qNFe = Int(tot, "qNFe");
    m.tot.qMDFe = Int(tot, "qMDFe");
    m.tot.vCarga = Dec(tot, "vCarga");
    // Only "01" means kilograms. Any other text, or none, gives tons, which matches the model's
    // default and the choice made in the writer.
    m.tot.cUnid = Str(tot, "cUnid") == QLatin1String("01") ? TCUnidMdfe::KG : TCUnidMdfe::TON;
    m.tot.qCarga = Dec(tot, "qCarga");
    const QString adic = GrupoXml(inf, QStringLiteral("infAdic"));
    m.infAdFisco = Str(adic, "infAdFisco");
    m.infCpl = Str(adic, "infCpl");
    const QString resp = GrupoXml(inf, QStringLiteral("infRespTec"));
    m.infRespTec = {Str(resp, "CNPJ"), Str(resp, "xContato"), Str(resp, "email"), Str(resp, "fone")};
    // As in the CT-e, the QR code is searched outside infMDFe and the protocol outside the
    // document.
    m.qrCodMDFe = Str(GrupoXml(doc, QStringLiteral("infMDFeSupl")), "qrCodMDFe");
    LerProtocolo(GrupoXml(xml, QStringLiteral("protMDFe")), m.protMDFe);
    return true;
}

// Gives the name of the root element GerarXml writes for this model. The test for 67 must stay the
// same in both places, or the name would not be found in the generated text.
QString ElementoDoc(const TCTe& cte) { return cte.ide.mod == 67 ? QStringLiteral("CTeOS") : QStringLiteral("CTe"); }
QString ElementoDoc(const TMDFe&) { return QStringLiteral("MDFe"); }
// The element that carries the Id attribute, which is the same in both models of the CT-e.
QString ElementoInf(const TCTe&) { return QStringLiteral("infCte"); }
QString ElementoInf(const TMDFe&) { return QStringLiteral("infMDFe"); }

} // namespace CteMdfe
