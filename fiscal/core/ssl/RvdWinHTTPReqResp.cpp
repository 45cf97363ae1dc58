/*
 * Sends one request through the base class's Trocar and turns a failed exchange into an
 * ERvdWinReqResp whose text depends on the libcurl code. An answer with an empty body still counts
 * as a success here.
 */
#include "fiscal/core/ssl/RvdWinHTTPReqResp.h"

#include <curl/curl.h>

namespace dfe {

void TRvdWinHTTPReqResp::Execute(QByteArray& resposta)
{
    resposta.clear();
    // Refused before anything is sent; for a plain HTTP address SSLType is not looked at.
    if (EhHTTPS()) {
        const QString recusa = ProtocoloNaoSuportado(SSLType);
        if (!recusa.isEmpty()) throw ERvdWinReqResp(recusa);
    }
    const TRespostaHttp r = Trocar("WinHTTP Rvd/1.0");
    // Stored before the throws below, so a caller that catches the exception can still read both
    // codes.
    CaptureLastError(r);
    if (r.Trocou) {
        resposta = r.Corpo;
        return;
    }
    const QString descricao =
        DescribeError(r.CodigoErro) + (r.Erro.isEmpty() ? QString() : QStringLiteral(" - ") + r.Erro);
    switch (r.CodigoErro) {
    case CURLE_ABORTED_BY_CALLBACK: throw ERvdWinReqResp(QStringLiteral("Conexão foi abortada"));
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: throw ERvdWinReqResp(QStringLiteral("Falha ao conectar no Host. Erro:") + descricao);
    case CURLE_RECV_ERROR:
    case CURLE_OPERATION_TIMEDOUT: throw ERvdWinReqResp(QStringLiteral("Falha Recebendo Dados. Erro:") + descricao);
    default: throw ERvdWinReqResp(QStringLiteral("Falha no Envio da Requisição.\r\n") + descricao);
    }
}

} // namespace dfe
