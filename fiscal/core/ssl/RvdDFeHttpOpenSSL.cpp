/*
 * Posts a SOAP message with the loaded certificate and keeps both the HTTP status and libcurl's
 * code of the send. Enviar prepares the request, runs it, records the codes and only then decides
 * between returning text and throwing. The failure text built here also serves the other HTTP
 * back-ends.
 */
#include "fiscal/core/ssl/RvdDFeHttpOpenSSL.h"

#include "fiscal/core/util/RvdDFeException.h"

namespace dfe {

QString MensagemFalhaEnvio(int erroInterno, int resultadoHttp, const QString& url, const QString& texto)
{
    // The URL is the last argument and the text is appended afterwards, so a sequence such as %20
    // in either is not taken for a place marker.
    return QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3").arg(erroInterno).arg(resultadoHttp).arg(url) +
           QStringLiteral("\r\n") + texto;
}

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL* ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpOpenSSL::NovaInstancia(TDFeSSL* ADFeSSL) const
{
    return std::make_unique<TDFeHttpOpenSSL>(ADFeSSL);
}

void TDFeHttpOpenSSL::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FRequisicao = TRequisicaoHttp();
    FRequisicao.Config = Configuracao();
    if (!FRequisicao.Config.UseCertificateHTTP) FRequisicao.Config.Certificado = {};
    // A protocol the client cannot honour stops the call here, before any connection is tried.
    const QString recusa = ProtocoloNaoSuportado(FRequisicao.Config.SSLType);
    if (!recusa.isEmpty()) throw ERvdDFeException(recusa);
    FRequisicao.URL = AURL;
    FRequisicao.UserAgent = "Synapse OpenSSL Rvd/1.0";
    FRequisicao.Cabecalhos << "Content-Type: " + AMimeType.toUtf8();
    if (!ASoapAction.isEmpty()) FRequisicao.Cabecalhos << "SOAPAction: \"" + ASoapAction.toUtf8() + '"';
}

QString TDFeHttpOpenSSL::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                const QString& AMimeType)
{
    ConfigurarHTTP(AURL, ASoapAction, AMimeType);
    FRequisicao.Corpo = ConteudoXML.toUtf8();
    const TRespostaHttp r = FHTTP.Executar(FRequisicao);
    FResultCode = r.HTTPResultCode;
    FErroInterno = r.CodigoErro;
    // A refused connection gives internal code 7 and HTTP 0; an answer of 500 gives 0 and 500,
    // with no transport text.
    if (!r.Trocou || r.HTTPResultCode < 200 || r.HTTPResultCode > 202)
        throw ERvdDFeException(MensagemFalhaEnvio(r.CodigoErro, r.HTTPResultCode, AURL, r.Erro));
    return TextoDaResposta(r.Corpo, FRequisicao.Config);
}

void TDFeHttpOpenSSL::Registrar() { RegistrarSSLHttp(httpOpenSSL, CriarBackEnd<TDFeHttpOpenSSL, TDFeSSLHttpClass>); }

} // namespace dfe
