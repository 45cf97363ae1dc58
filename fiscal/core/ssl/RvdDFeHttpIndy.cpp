/*
 * Sends a SOAP message through the shared libcurl client and returns the answer's text, or throws
 * for a failed exchange or a status outside 200 to 202. Enviar rebuilds the whole request through
 * ConfigurarHTTP before adding the body.
 */
#include "fiscal/core/ssl/RvdDFeHttpIndy.h"

#include "fiscal/core/ssl/RvdDFeHttpOpenSSL.h"
#include "fiscal/core/util/RvdDFeException.h"

namespace dfe {

TDFeHttpIndy::TDFeHttpIndy(TDFeSSL* ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpIndy::NovaInstancia(TDFeSSL* ADFeSSL) const
{
    return std::make_unique<TDFeHttpIndy>(ADFeSSL);
}

void TDFeHttpIndy::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    // Starting from an empty request keeps the headers, which are appended below, from piling up
    // over repeated sends.
    FRequisicao = TRequisicaoHttp();
    FRequisicao.Config = Configuracao();
    // The client presents whatever certificate the configuration holds, so it is emptied here when
    // HTTP is to go without one.
    if (!FRequisicao.Config.UseCertificateHTTP) FRequisicao.Config.Certificado = {};
    // The platform's client keeps the system's protocol choice, which here is TLS 1.2 or later.
    FRequisicao.Config.SSLType = LT_all;
    FMimeType = AMimeType;
    FRequisicao.URL = AURL;
    FRequisicao.UserAgent = "Rvd SOAP 1.2";
    FRequisicao.Cabecalhos << QStringLiteral("Content-Type: %1").arg(FMimeType).toUtf8();
    if (!ASoapAction.isEmpty()) FRequisicao.Cabecalhos << "SOAPAction: \"" + ASoapAction.toUtf8() + '"';
}

QString TDFeHttpIndy::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                             const QString& AMimeType)
{
    ConfigurarHTTP(AURL, ASoapAction, AMimeType);
    FRequisicao.Corpo = ConteudoXML.toUtf8();
    const TRespostaHttp r = FIndyReqResp.Executar(FRequisicao);
    // Stored before the check, so HTTPResultCode() still tells the status after the throw.
    FResultCode = r.HTTPResultCode;
    if (!r.Trocou || r.HTTPResultCode < 200 || r.HTTPResultCode > 202)
        throw ERvdDFeException(
            MensagemFalhaEnvio(InternalErrorCode(), r.HTTPResultCode, AURL, r.Trocou ? QString() : r.Erro));
    return TextoDaResposta(r.Corpo, FRequisicao.Config);
}

void TDFeHttpIndy::Registrar() { RegistrarSSLHttp(httpIndy, CriarBackEnd<TDFeHttpIndy, TDFeSSLHttpClass>); }

} // namespace dfe
