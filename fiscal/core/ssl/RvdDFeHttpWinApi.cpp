/*
 * Serves two library choices with one class: the constructor picks the WinINet or the WinHTTP
 * transport, and everything after goes through their common interface. Enviar copies the
 * configuration into that transport, executes, and reports a transport exception or a status
 * outside 200 to 202 as the same kind of error.
 */
#include "fiscal/core/ssl/RvdDFeHttpWinApi.h"

#include "fiscal/core/ssl/RvdDFeHttpOpenSSL.h"
#include "fiscal/core/ssl/RvdWinHTTPReqResp.h"
#include "fiscal/core/ssl/RvdWinINetReqResp.h"

namespace dfe {

TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL* ADFeSSL) : TDFeSSLHttpClass(ADFeSSL)
{
    // The choice is made once, at construction; a null owner or any value but httpWinINet gets the
    // WinHTTP transport.
    if (ADFeSSL && ADFeSSL->SSLHttpLib() == httpWinINet) FWinHTTPReqResp = std::make_unique<TRvdWinINetReqResp>();
    else FWinHTTPReqResp = std::make_unique<TRvdWinHTTPReqResp>();
}

TDFeHttpWinHttp::~TDFeHttpWinHttp() = default;

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpWinHttp::NovaInstancia(TDFeSSL* ADFeSSL) const
{
    return std::make_unique<TDFeHttpWinHttp>(ADFeSSL);
}

void TDFeHttpWinHttp::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    const TConfiguracaoHttp c = Configuracao();
    TRvdWinReqResp& r = *FWinHTTPReqResp;
    // The transport object outlives each send, so an empty certificate must overwrite the one a
    // former send may have left.
    r.CertContext = c.UseCertificateHTTP ? c.Certificado : TChaveCertificado{};
    r.SSLType = c.SSLType;
    r.ProxyHost = c.ProxyHost;
    r.ProxyPort = c.ProxyPort;
    r.ProxyUser = c.ProxyUser;
    r.ProxyPass = c.ProxyPass;
    r.TimeOut = c.TimeOut;
    r.ArquivoCA = c.ArquivoCA;
    r.LimiteResposta = c.LimiteResposta;
    r.Url = AURL;
    r.SOAPAction = ASoapAction;
    r.MimeType = AMimeType;
}

QString TDFeHttpWinHttp::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                const QString& AMimeType)
{
    QByteArray resposta;
    QString erro;
    bool falhou = false;
    try {
        ConfigurarHTTP(AURL, ASoapAction, AMimeType);
        FWinHTTPReqResp->Execute(ConteudoXML.toUtf8(), resposta);
    } catch (const rtl::Exception& e) {
        falhou = true;
        // Only the text is kept, so that the exception thrown below can join it with the codes and
        // the URL.
        erro = e.Message();
    }
    const int status = HTTPResultCode();
    // A body never comes back together with a failure.
    if (falhou || status < 200 || status > 202)
        throw ERvdDFeException(MensagemFalhaEnvio(InternalErrorCode(), status, AURL, erro));
    return TextoDaResposta(resposta, Configuracao());
}

void TDFeHttpWinHttp::Registrar()
{
    // Both values create the same class, which tells them apart by reading SSLHttpLib() in its
    // constructor.
    RegistrarSSLHttp(httpWinINet, CriarBackEnd<TDFeHttpWinHttp, TDFeSSLHttpClass>);
    RegistrarSSLHttp(httpWinHttp, CriarBackEnd<TDFeHttpWinHttp, TDFeSSLHttpClass>);
}

} // namespace dfe
