// The MDF-e component: its web services and the sends through them.

#include "fiscal/cte_mdfe/RvdMDFe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"

namespace dfe {

// Sends one manifest in a batch, queries a manifest's protocol and sends events, using the
// web-service objects it owns and the manifest list of its base. A send makes two calls in a fixed
// order: reception yields a receipt, and the query of that receipt yields the protocol, which is
// stored in the manifest's model and then in the saved file. The query and event methods supply
// only the MDF-e specifics to routines shared with other transport documents.
TRvdMDFe::TRvdMDFe(rvd::TRvdComponent* AOwner)
    : TRvdMDFeBase(AOwner), FWebServices(std::make_unique<RvdMDFeWebServices::TWebServices>(*this))
{
}

TRvdMDFe::~TRvdMDFe()
{
    // The print link is undone first, while this object is still whole. The web services hold a
    // reference to the base of this component, so they go before the base is destroyed.
    SetDAMDFE(nullptr);
    FWebServices.reset();
}

bool TRvdMDFe::SendWithBatchNumber(int lote, bool imprimir, bool sincrono)
{
    Q_UNUSED(sincrono);
    RvdMDFeWebServices::TWebServices& ws = WebServices();
    // Clears what an earlier send left, so a send that stops early does not show an old receipt or
    // protocol as its own.
    ws.RetRecepcao().Recibo.clear();
    ws.RetRecepcao().Protocolo.clear();
    const int n = Manifestos().Count();
    if (n <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
        return false;
    }
    if (n > 1) {
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(n));
        return false;
    }
    // Signing comes first, so the XML that is validated is the signed text that Recepcao then
    // sends.
    Manifestos().Assinar();
    Manifestos().Validar();
    Manifesto& m = Manifestos().ItemAt(0);
    TMDFeRecepcao& envio = ws.Recepcao();
    envio.Lote = lote;
    // The call only borrows the manifest: the pointer is set for Executar, which needs it to build
    // the message, and is cleared again afterwards.
    envio.Documento = &m;
    const bool recebido = envio.Executar();
    envio.Documento = nullptr;
    if (!recebido) {
        GerarException(QStringLiteral("Rejeição: ") + QString::number(envio.cStat) + QStringLiteral(" - ") +
                       envio.xMotivo);
        return false;
    }
    TMDFeRetRecepcao& ret = ws.RetRecepcao();
    ret.Recibo = envio.Recibo;
    // With Documento set, a confirmed result writes its protocol into m.MDFe().protMDFe; GerarProc
    // below reads it from there.
    ret.Documento = &m;
    const bool ok = ret.Executar();
    ret.Documento = nullptr;
    if (!ok) {
        // cStat is the manifest's own code when the answer held a protocol, otherwise that of the
        // batch.
        GerarException(QStringLiteral("Rejeição: ") + QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo);
        return false;
    }
    const QString proc = CteMdfe::GerarProc(m.XMLAssinado(), m.MDFe().protMDFe, true, m.MDFe().versao);
    m.NomeArq = SalvarEm(PathMDFe, m.NumID() + QStringLiteral("-mdfe.xml"), proc);
    // Reloads the item from the joined document, so model and XML carry the protocol before
    // printing.
    m.LerXML(proc);
    // Without a print component the printing is skipped and the send still succeeds.
    if (imprimir && DAMDFE()) m.Imprimir();
    return true;
}

bool TRvdMDFe::QueryProtocol(const QString& chave)
{
    return ConsultarProtocolo(Manifestos(), WebServices().Consulta(), chave,
                              QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"),
                              [](Manifesto& doc, TMDFeConsulta& c) {
                                  // A protocol with cStat 0 is not copied, so the manifest keeps
                                  // the protocol it had.
                                  if (c.protMDFe.cStat != 0) doc.MDFe().protMDFe = c.protMDFe;
                              });
}

bool TRvdMDFe::SendEvent(int idLote)
{
    // The event itself must already be in EventoMDFe().Evento; the lambda completes it from the
    // loaded manifests or through Consulta.
    EventoMDFe().idLote = idLote;
    return EnviarEventos(EventoMDFe().Evento, 1, WebServices().EnvEvento(), [this](CteMdfe::TInfEventoMDFe& e) {
        return CompletarEvento(Manifestos(), e, e.chMDFe, e.tpEvento == teCancelamento || e.tpEvento == teEncerramento,
                               WebServices().Consulta(), QStringLiteral("Não existe MDFe com a chave ["),
                               [](const Manifesto& doc) { return doc.MDFe().protMDFe.nProt; });
    });
}

} // namespace dfe
