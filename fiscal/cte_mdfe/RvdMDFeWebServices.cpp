// The MDF-e web-service calls and the component operations that use them.

#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"

#include "fiscal/cte_mdfe/RvdMDFe.h"

namespace dfe {

using CteMdfe::Digitos;

namespace {

QString Ambiente(const TConfiguracoes& c) { return QString::number(c.WebServices().AmbienteCodigo()); }

QString Abre(const QString& nome, const QString& versao)
{
    return QLatin1Char('<') + nome + QStringLiteral(" xmlns=\"") + CteMdfe::kNsMdfe + QStringLiteral("\" versao=\"") +
           versao + QStringLiteral("\">");
}

} // namespace

TMDFeStatusServico::TMDFeStatusServico(TRvdMDFe& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeStatusServico"), 3.0, stMDFeStatusServico,
                            QStringLiteral("TMDFeStatusServico"))
{
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    DadosMsg = Abre(QStringLiteral("consStatServMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
}

bool TMDFeStatusServico::TratarResposta()
{
    LerStatus(ExtrairResposta({"retConsStatServMDFe"}));
    return cStat == 107;
}

TMDFeRecepcao::TMDFeRecepcao(TRvdMDFe& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeRecepcao"), 3.0, stMDFeRecepcao,
                            QStringLiteral("TMDFeRecepcao"))
{
}

void TMDFeRecepcao::DefinirDadosMsg()
{
    if (!Documento) RaiseError(QStringLiteral("Nenhum MDF-e para enviar"));
    DadosMsg = Abre(QStringLiteral("enviMDFe"), VersaoTexto()) + QStringLiteral("<idLote>") + QString::number(Lote) +
               QStringLiteral("</idLote>") + SemDeclaracao(Documento->XML()) + QStringLiteral("</enviMDFe>");
}

bool TMDFeRecepcao::TratarResposta()
{
    const QString ret = ExtrairResposta({"retEnviMDFe"});
    LerStatus(ret);
    Recibo = CteMdfe::CampoXml(ret, QStringLiteral("nRec"));
    // 103: batch received.
    return cStat == 103;
}

TMDFeRetRecepcao::TMDFeRetRecepcao(TRvdMDFe& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeRetRecepcao"), 3.0, stMDFeRetRecepcao,
                            QStringLiteral("TMDFeRetRecepcao"))
{
}

void TMDFeRetRecepcao::DefinirDadosMsg()
{
    DadosMsg = Abre(QStringLiteral("consReciMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><nRec>") + Recibo.trimmed() +
               QStringLiteral("</nRec></consReciMDFe>");
}

bool TMDFeRetRecepcao::TratarResposta()
{
    const QString ret = ExtrairResposta({"retConsReciMDFe"});
    LerStatus(ret);
    protMDFe = CteMdfe::TProtocolo();
    Protocolo.clear();
    if (!CteMdfe::LerProtocolo(CteMdfe::GrupoXml(ret, QStringLiteral("protMDFe")), protMDFe)) return false;
    cStat = protMDFe.cStat;
    xMotivo = protMDFe.xMotivo;
    Msg = xMotivo;
    if (!TRvdMDFe::CstatConfirmada(cStat)) return false;
    Protocolo = protMDFe.nProt;
    if (Documento) Documento->MDFe().protMDFe = protMDFe;
    return true;
}

TMDFeConsulta::TMDFeConsulta(TRvdMDFe& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeConsulta"), 3.0, stMDFeConsulta,
                            QStringLiteral("TMDFeConsulta"))
{
}

void TMDFeConsulta::DefinirDadosMsg()
{
    DadosMsg = Abre(QStringLiteral("consSitMDFe"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chMDFe>") +
               Digitos(Chave) + QStringLiteral("</chMDFe></consSitMDFe>");
}

bool TMDFeConsulta::TratarResposta()
{
    LerConsulta("retConsSitMDFe", QStringLiteral("protMDFe"), protMDFe, Protocolo);
    return cStat == 100 || cStat == 101 || cStat == 132;
}

TMDFeEnvEvento::TMDFeEnvEvento(TRvdMDFe& mdfe)
    : TTransporteEnvEvento(mdfe, QStringLiteral("MDFe"), 3.0, stMDFeEvento, QStringLiteral("TMDFeEnvEvento"))
{
}

TMDFeConsNaoEnc::TMDFeConsNaoEnc(TRvdMDFe& mdfe)
    : TTransporteWebService(mdfe, QStringLiteral("MDFe"), QStringLiteral("MDFeConsNaoEnc"), 3.0, stMDFeNaoEncerrados,
                            QStringLiteral("TMDFeConsNaoEnc"))
{
}

void TMDFeConsNaoEnc::DefinirDadosMsg()
{
    const QString doc = Digitos(CNPJCPF);
    const QString tag = doc.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    DadosMsg = Abre(QStringLiteral("consMDFeNaoEnc"), VersaoTexto()) + QStringLiteral("<tpAmb>") +
               Ambiente(*FPConfiguracoes) + QStringLiteral("</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ><") + tag +
               QLatin1Char('>') + doc + QStringLiteral("</") + tag + QStringLiteral("></consMDFeNaoEnc>");
}

bool TMDFeConsNaoEnc::TratarResposta()
{
    InfMDFe.clear();
    const QString ret = ExtrairResposta({"retConsMDFeNaoEnc"});
    LerStatus(ret);
    for (int k = 1;; ++k) {
        const QString inf = CteMdfe::GrupoXml(ret, QStringLiteral("infMDFe"), k);
        if (inf.isEmpty()) break;
        InfMDFe.push_back(
            {CteMdfe::CampoXml(inf, QStringLiteral("chMDFe")), CteMdfe::CampoXml(inf, QStringLiteral("nProt"))});
    }
    // 111: manifests found; 112: none.
    return cStat == 111 || cStat == 112;
}

// ---- The component's operations -------------------------------------------------------------------

bool TRvdMDFe::SendWithBatchNumber(int lote, bool imprimir, bool sincrono)
{
    Q_UNUSED(sincrono);
    RvdMDFeWebServices::TWebServices& ws = WebServices();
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
    Manifestos().Assinar();
    Manifestos().Validar();
    Manifesto& m = Manifestos().ItemAt(0);
    TMDFeRecepcao& envio = ws.Recepcao();
    envio.Lote = lote;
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
    ret.Documento = &m;
    const bool ok = ret.Executar();
    ret.Documento = nullptr;
    if (!ok) {
        GerarException(QStringLiteral("Rejeição: ") + QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo);
        return false;
    }
    const QString proc = CteMdfe::GerarProc(m.XMLAssinado(), m.MDFe().protMDFe, true, m.MDFe().versao);
    m.NomeArq = SalvarEm(PathMDFe, m.NumID() + QStringLiteral("-mdfe.xml"), proc);
    m.LerXML(proc);
    if (imprimir && DAMDFE()) m.Imprimir();
    return true;
}

bool TRvdMDFe::QueryProtocol(const QString& chave)
{
    return ConsultarProtocolo(Manifestos(), WebServices().Consulta(), chave,
                              QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"),
                              [](Manifesto& doc, TMDFeConsulta& c) {
                                  if (c.protMDFe.cStat != 0) doc.MDFe().protMDFe = c.protMDFe;
                              });
}

bool TRvdMDFe::SendEvent(int idLote)
{
    EventoMDFe().idLote = idLote;
    return EnviarEventos(EventoMDFe().Evento, 1, WebServices().EnvEvento(), [this](CteMdfe::TInfEventoMDFe& e) {
        return CompletarEvento(Manifestos(), e, e.chMDFe, e.tpEvento == teCancelamento || e.tpEvento == teEncerramento,
                               WebServices().Consulta(), QStringLiteral("Não existe MDFe com a chave ["),
                               [](const Manifesto& doc) { return doc.MDFe().protMDFe.nProt; });
    });
}

} // namespace dfe

namespace RvdMDFeWebServices {

TWebServices::TWebServices(dfe::TRvdMDFe& mdfe)
    : FStatus(mdfe), FRecepcao(mdfe), FRet(mdfe), FConsulta(mdfe), FEvento(mdfe), FNaoEnc(mdfe)
{
}

bool TWebServices::QueryNotClosed(const QString& CNPJCPF)
{
    FNaoEnc.CNPJCPF = CNPJCPF;
    const bool ok = FNaoEnc.Executar();
    if (!ok)
        static_cast<dfe::TRvdMDFe*>(FNaoEnc.Owner())
            ->GerarException(QString::number(FNaoEnc.cStat) + QStringLiteral(" - ") + FNaoEnc.xMotivo);
    return ok;
}

} // namespace RvdMDFeWebServices
