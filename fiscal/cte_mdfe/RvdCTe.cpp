// The CT-e component: its web services and the sends through them.

#include "fiscal/cte_mdfe/RvdCTe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"

namespace dfe {

TRvdCTe::TRvdCTe(rvd::TRvdComponent* AOwner)
    : TRvdCTeBase(AOwner), FWebServices(std::make_unique<TCTeWebServices>(*this))
{
}

TRvdCTe::~TRvdCTe()
{
    SetDACTE(nullptr);
    FWebServices.reset();
}

bool TRvdCTe::SendWithBatchNumber(int lote, bool imprimir, bool sincrono)
{
    Q_UNUSED(lote);
    TCTeWebServices& ws = WebServices();
    ws.RetRecepcao().Clear();
    const int n = Conhecimentos().Count();
    if (n <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
        return false;
    }
    const int maximo = sincrono ? 1 : 50;
    if (n > maximo) {
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de ") + QString::number(maximo) +
                       QStringLiteral(" CT-e) excedido. Quantidade atual: ") + QString::number(n));
        return false;
    }
    Conhecimentos().Assinar();
    Conhecimentos().Validar();
    // Layout 4.00 authorises each CT-e at once: the batch goes one document per call, the CT-e OS
    // to its own reception.
    for (int i = 0; i < n; ++i) {
        Conhecimento& c = Conhecimentos().ItemAt(i);
        TCTeRecepcao& recepcao = c.CTe().ide.mod == 67 ? ws.RecepcaoOS() : ws.Recepcao();
        recepcao.Documento = &c;
        const bool ok = recepcao.Executar();
        recepcao.Documento = nullptr;
        if (!ok) {
            const TCTeRetRecepcao& r = ws.RetRecepcao();
            GerarException(QStringLiteral("Rejeição: ") + QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo);
            return false;
        }
        const QString proc = CteMdfe::GerarProc(c.XMLAssinado(), c.CTe().protCTe, false, c.CTe().versao);
        c.NomeArq = SalvarEm(PathCTe, c.NumID() + QStringLiteral("-cte.xml"), proc);
        c.LerXML(proc);
    }
    if (imprimir && DACTE())
        for (int i = 0; i < n; ++i)
            if (CstatConfirmada(Conhecimentos().ItemAt(i).CTe().protCTe.cStat)) Conhecimentos().ItemAt(i).Imprimir();
    return true;
}

bool TRvdCTe::QueryProtocol(const QString& chave)
{
    return ConsultarProtocolo(Conhecimentos(), WebServices().Consulta(), chave,
                              QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"),
                              [](Conhecimento& doc, TCTeConsulta& c) {
                                  if (c.protCTe.cStat != 0) doc.CTe().protCTe = c.protCTe;
                              });
}

bool TRvdCTe::SendEvent(int idLote)
{
    EventoCTe().idLote = idLote;
    return EnviarEventos(EventoCTe().Evento, 20, WebServices().EnvEvento(), [this](CteMdfe::TInfEventoCTe& e) {
        return CompletarEvento(Conhecimentos(), e, e.chCTe, e.tpEvento == teCancelamento, WebServices().Consulta(),
                               QStringLiteral("Não existe CTe com a chave ["),
                               [](const Conhecimento& doc) { return doc.CTe().protCTe.nProt; });
    });
}

} // namespace dfe
