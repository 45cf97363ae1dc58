#pragma once
// The one HTTP client under every HTTP back-end: a POST over libcurl, the peer always verified
// (certificate and host name) against the configured CA bundle or the system's store, TLS 1.2
// or later, the client certificate handed to TLS from memory, aborted from another thread.

#include "fiscal/core/ssl/RvdDFeSSL.h"

#include <QList>

#include <atomic>

namespace dfe {

struct TRequisicaoHttp {
    QString URL;
    QByteArray Corpo;
    QList<QByteArray> Cabecalhos; // "Name: value"
    QByteArray UserAgent;
    TConfiguracaoHttp Config; // its Certificado is presented when set
};

struct TRespostaHttp {
    bool Trocou = false; // an HTTP exchange took place
    int HTTPResultCode = 0;
    int CodigoErro = 0; // libcurl's code (0 when the exchange took place)
    QString Erro;       // libcurl's text of the failure
    QByteArray Corpo;
};

// "" when the protocol may be used; else "<OpenSSL version>, não suporta <value's name>".
QString ProtocoloNaoSuportado(TSSLType t);
// The failure of an answer above the cap: "Resposta do provedor excede o limite de N MB.".
QString MensagemLimiteResposta(qint64 limite);
// "Erro: <code> - <libcurl's text>".
QString DescricaoErroHttp(int codigo);
// A transport failure (its internal code) that leaves no doubt the request never reached the
// server: a bad address, a name or proxy not found, no connection, the TLS handshake refused.
bool FalhaAntesDoEnvio(int codigo);

class TRvdHttpCurl {
public:
    TRespostaHttp Executar(const TRequisicaoHttp& r);
    // Ends the running exchange, or the next one when none runs yet.
    void Abortar() { FAbortado = true; }

private:
    std::atomic<bool> FAbortado{false};
};

} // namespace dfe
