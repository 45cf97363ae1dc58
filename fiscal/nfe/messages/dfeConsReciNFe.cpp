/*
 * Reads the answer to a sent batch, writes the query for its receipt and reads the result of that
 * query. The nRec that TretEnvNFe stores in infRec is the same field that TConsReciDFe sends and
 * TRetConsReciDFe reads back. The last two build their element names from FGrupo, so one code
 * serves several document kinds. Readers need Leitor.Arquivo filled in beforehand and turn
 * exceptions into false.
 */
#include "fiscal/nfe/messages/dfeConsReciNFe.h"

#include <exception>

namespace nfe {

using namespace dfe;

// Only a missing retEnviNFe root or an exception gives false. A true result means that the answer
// was read, not that the batch was accepted; cStat and xMotivo tell that.
bool TretEnvNFe::LerXml()
{
    try {
        Leitor.Grupo = Leitor.Arquivo;
        if (Leitor.rExtrai(1, QStringLiteral("retEnviNFe")).isEmpty()) return false;
        bool ok = false;
        versao = Leitor.rAtributo(QStringLiteral("versao="), QStringLiteral("retEnviNFe"));
        tpAmb = CodeToEnvironment(ok, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        cUF = Leitor.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        infRec.nRec = Leitor.rCampo(tcStr, QStringLiteral("nRec")).toString();
        infRec.dhRecbto = Leitor.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        infRec.tMed = Leitor.rCampo(tcInt, QStringLiteral("tMed")).toInt();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TConsReciDFe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    // FNamespace goes in as it stands, so it must be a whole xmlns attribute with its name and
    // quotes, not just the address. With FGrupo "NFe" the element is consReciNFe, and the closing
    // tag must use the same suffix.
    Gerador.wGrupo(QStringLiteral("consReci") + FGrupo + QLatin1Char(' ') + FNamespace + QStringLiteral(" versao=\"") +
                   FVersao + QLatin1Char('"'));
    Gerador.wCampo(tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(tcStr, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                   QStringLiteral("Numero do recibo"));
    Gerador.wGrupo(QStringLiteral("/consReci") + FGrupo);
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TRetConsReciDFe::LerXML()
{
    try {
        TLeitor& l = Leitor;
        l.Grupo = l.Arquivo;
        const QString raiz = l.rExtrai(1, QStringLiteral("retConsReci") + FGrupo);
        if (raiz.isEmpty()) return false;
        bool ok = false;
        versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("retConsReci") + FGrupo);
        // The root and each infProt share field names such as tpAmb, cStat and xMotivo. Cutting
        // the group before the first protocol keeps a header field that is absent from being
        // filled with a document's value.
        const qsizetype p = raiz.indexOf(QStringLiteral("<prot") + FGrupo);
        l.Grupo = p > 0 ? raiz.left(p) : raiz;
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        nRec = l.rCampo(tcStr, QStringLiteral("nRec")).toString();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        cMsg = l.rCampo(tcInt, QStringLiteral("cMsg")).toInt();
        xMsg = l.rCampo(tcStr, QStringLiteral("xMsg")).toString();
        // Protocols are read only under this batch status; with any other the header is still
        // filled in and the result is still true.
        if (cStat == 104) {
            for (int i = 1;; ++i) {
                // The header group set above is shorter than the answer, so this relies on rExtrai
                // searching the level 1 extraction and not the current Grupo.
                const QString prot = l.rExtrai(2, QStringLiteral("prot") + FGrupo, QString(), i);
                if (prot.isEmpty()) break;
                auto item = std::make_unique<TProtDFeCollectionItem>();
                // The protocol's XML is kept even when it has no infProt; the entry's other fields
                // then stay at their defaults.
                item->XMLprotDFe = prot;
                if (!l.rExtrai(3, QStringLiteral("infProt")).isEmpty()) {
                    item->Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infProt"));
                    item->tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
                    item->verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
                    // The key's element follows the tag too: "NFe" reads chNFe.
                    item->chDFe = l.rCampo(tcStr, QStringLiteral("ch") + FGrupo).toString();
                    item->dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
                    item->nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
                    item->digVal = l.rCampo(tcStr, QStringLiteral("digVal")).toString();
                    item->cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
                    item->xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
                    item->cMSg = l.rCampo(tcInt, QStringLiteral("cMsg")).toInt();
                    item->xMsg = l.rCampo(tcStr, QStringLiteral("xMsg")).toString();
                }
                ProtDFe.push_back(std::move(item));
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace nfe
