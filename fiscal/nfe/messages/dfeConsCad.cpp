/*
 * Writes the ConsCad registry query for one taxpayer and reads the retConsCad answer into a header
 * and a list of registrations. GerarXML picks the identifier to send from the fields that are
 * filled in. LerXML takes the answer from Leitor.Arquivo, reads the common fields from infCons and
 * then walks its infCad groups. CNPJ and CPF values read from the answer pass through
 * ConsCadDocumento, so they have their full length or are empty.
 */
#include "fiscal/nfe/messages/dfeConsCad.h"

#include "fiscal/core/xml/dfeConsts.h"

#include <exception>

namespace nfe {

using namespace dfe;

namespace {

// Trimmed; a number shorter than its document's size gets zeros in front.
QString ConsCadDocumento(const QString& s, int tamanho)
{
    // With size 14, a CNPJ that came as 13 digits gets one zero in front. An empty text stays
    // empty instead of becoming all zeros, so a missing document can still be told from a real
    // one, and a longer text is not cut.
    const QString t = s.trimmed();
    return !t.isEmpty() && t.size() < tamanho ? t.rightJustified(tamanho, QLatin1Char('0')) : t;
}

} // namespace

// The result tells whether the writer raised no alert. Both lists of output are emptied first, so
// the same object can write several queries one after the other.
bool TConsCad::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("ConsCad xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\" versao=\"") + Versao +
                   QLatin1Char('"'));
    Gerador.wGrupo(QStringLiteral("infCons"));
    Gerador.wCampo(tcStr, QStringLiteral("GP04"), QStringLiteral("xServ"), 8, 8, 1, QStringLiteral("CONS-CAD"),
                   QStringLiteral("Descrição do serviço"));
    Gerador.wCampo(tcStr, QStringLiteral("GP05"), QStringLiteral("UF"), 2, 2, 1, UF, QStringLiteral("Sigla da UF"));
    // Exactly one identifier is written, in the order IE, CNPJ, CPF. With both IE and CNPJ filled
    // in, only IE goes out, so a query by CNPJ needs IE empty; with all three empty the group has
    // none.
    if (!IE.isEmpty())
        Gerador.wCampo(tcStr, QStringLiteral("GP06"), QStringLiteral("IE"), 2, 14, 1, IE,
                       QStringLiteral("Inscrição Estadual"));
    else if (!CNPJ.isEmpty()) Gerador.wCampoCNPJ(QStringLiteral("GP07"), CNPJ, 1058, true);
    else if (!CPF.isEmpty())
        Gerador.wCampo(tcStr, QStringLiteral("GP08"), QStringLiteral("CPF"), 11, 11, 1, CPF, QStringLiteral("CPF"));
    Gerador.wGrupo(QStringLiteral("/infCons"));
    Gerador.wGrupo(QStringLiteral("/ConsCad"));
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TRetConsCad::LerXML()
{
    try {
        TLeitor& l = Leitor;
        l.Grupo = l.Arquivo;
        // The version is read while the whole document is still the current group, because the
        // next step narrows the search to infCons.
        versao = l.rAtributo(QStringLiteral("versao="));
        if (l.rExtrai(1, QStringLiteral("infCons")).isEmpty()) return false;
        CNPJ = ConsCadDocumento(l.rCampo(tcStr, QStringLiteral("CNPJ")).toString(), 14);
        CPF = ConsCadDocumento(l.rCampo(tcStr, QStringLiteral("CPF")).toString(), 11);
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        UF = l.rCampo(tcStr, QStringLiteral("UF")).toString();
        IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
        dhCons = l.rCampo(tcDatHor, QStringLiteral("dhCons")).toDouble();
        cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();

        // Entries of an earlier read are dropped, so the list belongs to one answer only.
        InfCad.clear();
        for (int i = 1;; ++i) {
            // Each call makes the i-th infCad the current group, and the rCampo calls below read
            // from that registration alone. The first empty result ends the list.
            if (l.rExtrai(2, QStringLiteral("infCad"), QString(), i).isEmpty()) break;
            auto c = std::make_unique<TInfCadCollectionItem>();
            c->CNPJ = ConsCadDocumento(l.rCampo(tcStr, QStringLiteral("CNPJ")).toString(), 14);
            c->CPF = ConsCadDocumento(l.rCampo(tcStr, QStringLiteral("CPF")).toString(), 11);
            // The header documents follow the entries: with two registrations they end up holding
            // the CNPJ and CPF of the second.
            CNPJ = c->CNPJ;
            CPF = c->CPF;
            c->IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
            c->UF = l.rCampo(tcStr, QStringLiteral("UF")).toString();
            c->cSit = l.rCampo(tcInt, QStringLiteral("cSit")).toInt();
            c->indCredNFe = l.rCampo(tcInt, QStringLiteral("indCredNFe")).toInt();
            c->indCredCTe = l.rCampo(tcInt, QStringLiteral("indCredCTe")).toInt();
            c->xNome = l.rCampo(tcStr, QStringLiteral("xNome")).toString();
            c->xFant = l.rCampo(tcStr, QStringLiteral("xFant")).toString();
            c->xRegApur = l.rCampo(tcStr, QStringLiteral("xRegApur")).toString();
            c->CNAE = l.rCampo(tcInt, QStringLiteral("CNAE")).toInt();
            c->dIniAtiv = l.rCampo(tcDat, QStringLiteral("dIniAtiv")).toDouble();
            c->dUltSit = l.rCampo(tcDat, QStringLiteral("dUltSit")).toDouble();
            c->dBaixa = l.rCampo(tcDat, QStringLiteral("dBaixa")).toDouble();
            c->IEUnica = l.rCampo(tcStr, QStringLiteral("IEUnica")).toString();
            c->IEAtual = l.rCampo(tcStr, QStringLiteral("IEAtual")).toString();
            c->xLgr = l.rCampo(tcStr, QStringLiteral("xLgr")).toString();
            c->nro = l.rCampo(tcStr, QStringLiteral("nro")).toString();
            c->xCpl = l.rCampo(tcStr, QStringLiteral("xCpl")).toString();
            c->xBairro = l.rCampo(tcStr, QStringLiteral("xBairro")).toString();
            c->cMun = l.rCampo(tcInt, QStringLiteral("cMun")).toInt();
            c->xMun = l.rCampo(tcStr, QStringLiteral("xMun")).toString();
            c->CEP = l.rCampo(tcInt, QStringLiteral("CEP")).toInt();
            InfCad.push_back(std::move(c));
        }
        // Callers read the first entry without checking for one.
        if (InfCad.empty()) InfCad.push_back(std::make_unique<TInfCadCollectionItem>());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace nfe
