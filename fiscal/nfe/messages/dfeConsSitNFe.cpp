/*
 * Writes the service status and document status queries and reads their answers. Each writer
 * empties its Gerador, adds the fields in order and reports whether no alert came up; each reader
 * starts from Leitor.Arquivo and gives false for a missing root or an exception. The document
 * answer is the involved one: its header is read first, then, depending on cStat, the protocol and
 * the cancellation, and last the events, each handed to a reader of its own.
 */
#include "fiscal/nfe/messages/dfeConsSitNFe.h"

#include "fiscal/core/xml/dfeConsts.h"

#include <exception>

namespace nfe {

using namespace dfe;

// AGrupo is the suffix of the root element and ANamespace a whole xmlns attribute, because
// GerarXML joins both into the opening tag unchanged. AGerarcUF decides whether the query carries
// cUF.
TConsStatServ::TConsStatServ(const QString& AVersao, const QString& ANamespace, const QString& AGrupo, bool AGerarcUF)
    : FVersao(AVersao), FNamespace(ANamespace), FGrupo(AGrupo), FGerarcUF(AGerarcUF)
{
}

bool TConsStatServ::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("consStatServ") + FGrupo + QLatin1Char(' ') + FNamespace +
                   QStringLiteral(" versao=\"") + FVersao + QLatin1Char('"'));
    Gerador.wCampo(tcStr, QStringLiteral("FP03"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    // Without the flag the cUF member is ignored, even when it is set.
    if (FGerarcUF)
        Gerador.wCampo(tcInt, QStringLiteral("FP04"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                       QStringLiteral("Código do UF (Unidade da Federação)"));
    Gerador.wCampo(tcStr, QStringLiteral("FP05"), QStringLiteral("xServ"), 6, 6, 1, QStringLiteral("STATUS"),
                   QStringLiteral("Descrição do serviço"));
    Gerador.wGrupo(QStringLiteral("/consStatServ") + FGrupo);
    return Gerador.ListaDeAlertas.isEmpty();
}

// FGrupo must match the suffix used in the query: the answer is found only under retConsStatServ
// followed by it, and otherwise nothing is filled in. True means that the answer was read; the
// state of the service is in cStat and xMotivo.
bool TRetConsStatServ::LerXml()
{
    try {
        Leitor.Grupo = Leitor.Arquivo;
        if (Leitor.rExtrai(1, QStringLiteral("retConsStatServ") + FGrupo).isEmpty()) return false;
        bool ok = false;
        versao = Leitor.rAtributo(QStringLiteral("versao="), QStringLiteral("retConsStatServ") + FGrupo);
        tpAmb = CodeToEnvironment(ok, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        cUF = Leitor.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        dhRecbto = Leitor.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        tMed = Leitor.rCampo(tcInt, QStringLiteral("tMed")).toInt();
        dhRetorno = Leitor.rCampo(tcDatHor, QStringLiteral("dhRetorno")).toDouble();
        xObs = Leitor.rCampo(tcStr, QStringLiteral("xObs")).toString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TConsSitNFe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("consSitNFe xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\" versao=\"") + Versao +
                   QLatin1Char('"'));
    Gerador.wCampo(tcStr, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(tcStr, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9, 1, QStringLiteral("CONSULTAR"),
                   QStringLiteral("Descrição do serviço"));
    // The key is asked for with exactly 44 characters, the full length of an NF-e access key.
    Gerador.wCampo(tcStr, QStringLiteral("EP05"), QStringLiteral("chNFe"), 44, 44, 1, chNFe,
                   QStringLiteral("Chave da NFe"));
    Gerador.wGrupo(QStringLiteral("/consSitNFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

// Copies from o to d the same ten fields that LerXml fills in from infProt. Anything else in d
// keeps its value, so a protocol field added to the reader needs a line here too.
void CopiarProtocolo(const TProcNFe& o, TProcNFe& d)
{
    d.tpAmb = o.tpAmb;
    d.verAplic = o.verAplic;
    d.chNFe = o.chNFe;
    d.dhRecbto = o.dhRecbto;
    d.nProt = o.nProt;
    d.digVal = o.digVal;
    d.cStat = o.cStat;
    d.xMotivo = o.xMotivo;
    d.cMsg = o.cMsg;
    d.xMsg = o.xMsg;
}

// The order of the steps matters: cStat must be read from the header before it can choose which of
// the later groups are looked at. True says that the answer was read, whatever status it carries.
bool TRetConsSitNFe::LerXml()
{
    try {
        TLeitor& l = Leitor;
        l.Grupo = l.Arquivo;
        const QString raiz = l.rExtrai(1, QStringLiteral("retConsSitNFe"));
        if (raiz.isEmpty()) return false;
        bool ok = false;
        versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("retConsSitNFe"));
        // The answer's own fields stand before its protocol, cancellation and events.
        qsizetype corte = raiz.size();
        // The earliest of the three marks wins, whatever their order in the answer. With the
        // protocol at 300 and an event at 600 the cut falls at 300; a mark that is absent gives -1
        // and is skipped, and with none of them the whole root is used.
        for (const char* t : {"<protNFe", "<retCancNFe", "<procEventoNFe"}) {
            const qsizetype p = raiz.indexOf(QLatin1String(t));
            if (p > 0 && p < corte) corte = p;
        }
        // Without this cut a header field missing from the answer, such as dhRecbto, could be
        // taken from the protocol or an event. Only the field search is narrowed; the level 2
        // extractions below still have to find what lies after the cut.
        l.Grupo = raiz.left(corte);
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        nRec = l.rCampo(tcStr, QStringLiteral("nRec")).toString();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        chNfe = l.rCampo(tcStr, QStringLiteral("chNFe")).toString();

        switch (cStat) {
        case 100:
        case 101:
        case 104:
        case 110:
        case 150:
        case 151:
        case 155:
        case 301:
        case 302:
        case 303:
            if (!l.rExtrai(2, QStringLiteral("protNFe")).isEmpty()) {
                // Grupo holds the whole protNFe only at this point, as the extraction of infProt
                // on the next line narrows it. The XML must therefore be saved first.
                XMLprotNFe = l.Grupo;
                if (!l.rExtrai(3, QStringLiteral("infProt")).isEmpty()) {
                    protNFe.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
                    protNFe.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
                    protNFe.chNFe = l.rCampo(tcStr, QStringLiteral("chNFe")).toString();
                    protNFe.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
                    protNFe.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
                    protNFe.digVal = l.rCampo(tcStr, QStringLiteral("digVal")).toString();
                    protNFe.cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
                    protNFe.xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
                    protNFe.cMsg = l.rCampo(tcInt, QStringLiteral("cMsg")).toInt();
                    protNFe.xMsg = l.rCampo(tcStr, QStringLiteral("xMsg")).toString();
                }
            }
            break;
        default: break;
        }

        // Zero marks that no cancellation was read, also when the object is used for a second
        // answer. The other cancellation fields are not reset, so check cStat before using them.
        retCancNFe.cStat = 0;
        // The status is tested first, so for any other cStat an infCanc in the answer is not even
        // searched for.
        if ((cStat == 101 || cStat == 151 || cStat == 155) && !l.rExtrai(2, QStringLiteral("infCanc")).isEmpty()) {
            retCancNFe.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
            retCancNFe.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
            retCancNFe.cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
            retCancNFe.xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
            retCancNFe.cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
            retCancNFe.chNFE = l.rCampo(tcStr, QStringLiteral("chNFe")).toString();
            retCancNFe.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
            retCancNFe.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
        }

        // Events are read for every cStat, and those of an earlier read are dropped first.
        procEventoNFe.clear();
        for (int i = 1;; ++i) {
            const QString ev = l.rExtrai(2, QStringLiteral("procEventoNFe"), QString(), i);
            if (ev.isEmpty()) break;
            auto item = std::make_unique<TRetEventoNFeCollectionItem>();
            // The event reader parses its own copy of the event's XML, so it does not disturb the
            // current group of this reader. Arquivo has to be set before LerXml is called.
            item->RetEventoNFe->Leitor.Arquivo = ev;
            item->RetEventoNFe->XML = ev;
            // The result is not looked at: an event that cannot be read stays in the list with its
            // XML, so the list matches the events in the answer one to one.
            item->RetEventoNFe->LerXml();
            procEventoNFe.push_back(std::move(item));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace nfe
