/*
 * Carries a request from the public properties to the libcurl client. The two-argument Execute
 * stores the body in Data and calls the virtual Execute, which a derived class implements with
 * Trocar and CaptureLastError; the base version only throws. Trocar reads the properties when it
 * runs, so they must be set before Execute.
 */
#include "fiscal/core/ssl/RvdWinReqRespClass.h"

#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Forms.h"

#include <QUrl>

namespace dfe {

TRvdWinReqResp::TRvdWinReqResp() = default;

// Inside a destructor the virtual call resolves to this class's Abortar, not to an override in a
// derived class.
TRvdWinReqResp::~TRvdWinReqResp() { Abortar(); }

QString TRvdWinReqResp::ClassName() const { return ClassNameOf(typeid(*this)); }

QString TRvdWinReqResp::DescribeError(int codigo) { return DescricaoErroHttp(codigo); }

void TRvdWinReqResp::CaptureLastError(const TRespostaHttp& r)
{
    FpInternalErrorCode = r.CodigoErro;
    FpHTTPResultCode = r.HTTPResultCode;
}

void TRvdWinReqResp::Execute(const QByteArray& DataMsg, QByteArray& resposta)
{
    Data = DataMsg;
    Execute(resposta);
}

void TRvdWinReqResp::Execute(QByteArray&)
{
    throw ERvdWinReqResp(QStringLiteral("Metodo \"Execute\" não implementado em ") + ClassName());
}

void TRvdWinReqResp::Abortar() { FHttp.Abortar(); }

bool TRvdWinReqResp::EhHTTPS() const { return QUrl(Url).scheme().toUpper() == QLatin1String("HTTPS"); }

TRespostaHttp TRvdWinReqResp::Trocar(const QByteArray& agente)
{
    TRequisicaoHttp r;
    r.URL = Url;
    // Only the body is converted here. Charsets is just the label written in the headers, so the
    // two settings have to agree.
    r.Corpo = EncodeDataToUTF8 ? rvd::AnsiToNativeString(Data).toUtf8() : Data;
    r.UserAgent = agente;
    r.Cabecalhos << ("Content-Type: " + MimeType + QStringLiteral("; charset=") + Charsets).toUtf8()
                 << ("Accept-Charset: " + Charsets).toUtf8();
    if (!SOAPAction.isEmpty()) r.Cabecalhos << "SOAPAction: \"" + SOAPAction.toUtf8() + '"';
    r.Config.SSLType = SSLType;
    r.Config.ProxyHost = ProxyHost;
    r.Config.ProxyPort = ProxyPort;
    r.Config.ProxyUser = ProxyUser;
    r.Config.ProxyPass = ProxyPass;
    r.Config.TimeOut = TimeOut;
    r.Config.ArquivoCA = ArquivoCA;
    r.Config.LimiteResposta = LimiteResposta;
    if (EhHTTPS()) r.Config.Certificado = CertContext;
    return FHttp.Executar(r);
}

} // namespace dfe
