#pragma once
// The HTTP back-end chosen by httpIndy (the program's NFS-e component on the company screen):
// the platform's SOAP client here is the libcurl client of this system.

#include "fiscal/core/ssl/RvdDFeHttpCurl.h"

namespace dfe {

class TDFeHttpIndy : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpIndy(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of httpIndy.
    static void Registrar();

    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const override;
    // The HTTP status of the last send (the platform's client gives no other code).
    int HTTPResultCode() const override { return FResultCode; }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                   const QString& AMimeType) override;
    void Abortar() override { FIndyReqResp.Abortar(); }

private:
    TRvdHttpCurl FIndyReqResp;
    TRequisicaoHttp FRequisicao;
    QString FMimeType;
    std::atomic<int> FResultCode{0};
};

} // namespace dfe
