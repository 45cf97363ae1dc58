// The CT-e web-service calls and the component operations that use them.

#include "fiscal/cte_mdfe/RvdCTeWebServices.h"

#include "fiscal/cte_mdfe/RvdCTe.h"
#include "platform/rvd/RvdCompress.h"

#include <QDateTime>

namespace dfe {

using CteMdfe::Digitos;

namespace {

QString Ambiente(const TConfiguracoes& c) { return QString::number(c.WebServices().AmbienteCodigo()); }

} // namespace

// ---- Status ---------------------------------------------------------------------------------------

TCTeStatusServico::TCTeStatusServico(TRvdCTe& cte)
    : TTransporteWebService(cte, QStringLiteral("CTe"), QStringLiteral("CTeStatusServico"), 4.0, stCTeStatusServico,
                            QStringLiteral("TCTeStatusServico"))
{
}

void TCTeStatusServico::DefinirDadosMsg()
{
    DadosMsg = QStringLiteral("<consStatServCTe xmlns=\"") + CteMdfe::kNsCte + QStringLiteral("\" versao=\"") +
               VersaoTexto() + QStringLiteral("\"><tpAmb>") + Ambiente(*FPConfiguracoes) +
               QStringLiteral("</tpAmb><cUF>") + QString::number(FPConfiguracoes->WebServices().UFCodigo()) +
               QStringLiteral("</cUF><xServ>STATUS</xServ></consStatServCTe>");
}

bool TCTeStatusServico::TratarResposta()
{
    LerStatus(ExtrairResposta({"retConsStatServCTe"}));
    return cStat == 107;
}

// ---- Reception ------------------------------------------------------------------------------------

TCTeRecepcao::TCTeRecepcao(TRvdCTe& cte, TCTeRetRecepcao& ret, bool os)
    : TTransporteWebService(cte, QStringLiteral("CTe"),
                            os ? QStringLiteral("CTeRecepcaoOS") : QStringLiteral("CTeRecepcaoSinc"), 4.0,
                            stCTeRecepcao, os ? QStringLiteral("TCTeRecepcaoOS") : QStringLiteral("TCTeRecepcao")),
      FRet(ret), FOS(os)
{
}

void TCTeRecepcao::DefinirDadosMsg()
{
    if (!Documento) RaiseError(QStringLiteral("Nenhum CT-e para enviar"));
    const QByteArray xml = SemDeclaracao(Documento->XML()).toUtf8();
    DadosMsg = QString::fromLatin1(rvd::GZipCompress(xml).toBase64());
}

bool TCTeRecepcao::TratarResposta()
{
    const QString ret = FOS ? ExtrairResposta({"retCTeOS"}) : ExtrairResposta({"retCTe"});
    LerStatus(ret);
    FRet.Clear();
    FRet.cStat = cStat;
    FRet.xMotivo = xMotivo;
    FRet.Recibo = CteMdfe::CampoXml(ret, QStringLiteral("nRec"));
    const QString prot = CteMdfe::GrupoXml(ret, QStringLiteral("protCTe"));
    if (prot.isEmpty() || !CteMdfe::LerProtocolo(prot, FRet.protCTe)) return false;
    FRet.cStat = FRet.protCTe.cStat;
    FRet.xMotivo = FRet.protCTe.xMotivo;
    Msg = FRet.xMotivo;
    if (!TRvdCTe::CstatConfirmada(FRet.protCTe.cStat)) return false;
    FRet.Protocolo = FRet.protCTe.nProt;
    Documento->CTe().protCTe = FRet.protCTe;
    return true;
}

// ---- Consultation ---------------------------------------------------------------------------------

TCTeConsulta::TCTeConsulta(TRvdCTe& cte)
    : TTransporteWebService(cte, QStringLiteral("CTe"), QStringLiteral("CTeConsulta"), 4.0, stCTeConsulta,
                            QStringLiteral("TCTeConsulta"))
{
}

void TCTeConsulta::DefinirDadosMsg()
{
    DadosMsg = QStringLiteral("<consSitCTe xmlns=\"") + CteMdfe::kNsCte + QStringLiteral("\" versao=\"") +
               VersaoTexto() + QStringLiteral("\"><tpAmb>") + Ambiente(*FPConfiguracoes) +
               QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chCTe>") + Digitos(Chave) +
               QStringLiteral("</chCTe></consSitCTe>");
}

bool TCTeConsulta::TratarResposta()
{
    LerConsulta("retConsSitCTe", QStringLiteral("protCTe"), protCTe, Protocolo);
    return cStat == 100 || cStat == 101 || cStat == 110 || cStat == 150;
}

// ---- Events ---------------------------------------------------------------------------------------

TCTeEnvEvento::TCTeEnvEvento(TRvdCTe& cte)
    : TTransporteEnvEvento(cte, QStringLiteral("CTe"), 4.0, stCTeEvento, QStringLiteral("TCTeEnvEvento"))
{
}

TCTeWebServices::TCTeWebServices(TRvdCTe& cte)
    : FStatus(cte), FRecepcao(cte, FRet), FRecepcaoOS(cte, FRet, true), FConsulta(cte), FEvento(cte)
{
}

// ---- The component's operations -------------------------------------------------------------------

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
