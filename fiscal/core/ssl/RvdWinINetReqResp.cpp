#include "fiscal/core/ssl/RvdWinINetReqResp.h"

#include <curl/curl.h>

namespace dfe {

void TRvdWinINetReqResp::Execute(QByteArray& resposta)
{
    resposta.clear();
    // The transport keeps the system's protocol choice, which here is TLS 1.2 or later.
    const TRespostaHttp r = Trocar("Rvd SOAP 1.2");
    CaptureLastError(r);
    if (r.CodigoErro == CURLE_ABORTED_BY_CALLBACK) throw ERvdWinReqResp(QStringLiteral("Conexão foi abortada"));
    if (!r.Trocou || r.Corpo.isEmpty())
        throw ERvdWinReqResp(QStringLiteral("Erro: Requisição não enviada.\r\n") + DescribeError(r.CodigoErro) +
                             (r.Erro.isEmpty() ? QString() : QStringLiteral(" - ") + r.Erro));
    resposta = r.Corpo;
}

} // namespace dfe
