#pragma once
// The HTTP back-end chosen by httpOpenSSL: the SOAP POST over libcurl and OpenSSL, presenting
// the loaded certificate as the TLS client certificate.

#include "fiscal/core/ssl/RvdDFeHttpCurl.h"

namespace dfe {

class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpOpenSSL(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of httpOpenSSL.
    static void Registrar();

    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const override;
    int HTTPResultCode() const override { return FResultCode; }
    int InternalErrorCode() const override { return FErroInterno; }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                   const QString& AMimeType) override;
    void Abortar() override { FHTTP.Abortar(); }

private:
    TRvdHttpCurl FHTTP;
    TRequisicaoHttp FRequisicao;
    std::atomic<int> FResultCode{0};
    std::atomic<int> FErroInterno{0};
};

// "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s" and, on the next line, the transport's text.
QString MensagemFalhaEnvio(int erroInterno, int resultadoHttp, const QString& url, const QString& texto);

} // namespace dfe
