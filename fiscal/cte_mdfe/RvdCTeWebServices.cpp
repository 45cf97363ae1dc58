// The CT-e web-service calls.

#include "fiscal/cte_mdfe/RvdCTeWebServices.h"

#include "fiscal/cte_mdfe/RvdCTeBase.h"
#include "platform/rvd/RvdCompress.h"

#include <QDateTime>

namespace dfe {

using CteMdfe::Digitos;

namespace {

QString Ambiente(const TConfiguracoes& c) { return QString::number(c.WebServices().AmbienteCodigo()); }

} // namespace

// ---- Status ---------------------------------------------------------------------------------------

TCTeStatusServico::TCTeStatusServico(TRvdCTeBase& cte)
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

TCTeRecepcao::TCTeRecepcao(TRvdCTeBase& cte, TCTeRetRecepcao& ret, bool os)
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
    if (!TRvdCTeBase::CstatConfirmada(FRet.protCTe.cStat)) return false;
    FRet.Protocolo = FRet.protCTe.nProt;
    Documento->CTe().protCTe = FRet.protCTe;
    return true;
}

// ---- Consultation ---------------------------------------------------------------------------------

TCTeConsulta::TCTeConsulta(TRvdCTeBase& cte)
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

TCTeEnvEvento::TCTeEnvEvento(TRvdCTeBase& cte)
    : TTransporteEnvEvento(cte, QStringLiteral("CTe"), 4.0, stCTeEvento, QStringLiteral("TCTeEnvEvento"))
{
}

TCTeWebServices::TCTeWebServices(TRvdCTeBase& cte)
    : FStatus(cte), FRecepcao(cte, FRet), FRecepcaoOS(cte, FRet, true), FConsulta(cte), FEvento(cte)
{
}

} // namespace dfe
