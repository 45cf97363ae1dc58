#pragma once
// The HTTP back-end chosen by httpWinINet or httpWinHttp: a request object of the transport the
// choice names, given the certificate the crypto back-end loaded.

#include "fiscal/core/ssl/RvdWinReqRespClass.h"

namespace dfe {

class TDFeHttpWinHttp : public TDFeSSLHttpClass {
public:
    // WinINet for httpWinINet, WinHTTP for any other choice.
    explicit TDFeHttpWinHttp(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of httpWinINet and httpWinHttp.
    static void Registrar();
    ~TDFeHttpWinHttp() override;

    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const override;
    int HTTPResultCode() const override { return FWinHTTPReqResp->HTTPResultCode(); }
    int InternalErrorCode() const override { return FWinHTTPReqResp->InternalErrorCode(); }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                   const QString& AMimeType) override;
    void Abortar() override { FWinHTTPReqResp->Abortar(); }

    TRvdWinReqResp& ReqResp() { return *FWinHTTPReqResp; }

private:
    std::unique_ptr<TRvdWinReqResp> FWinHTTPReqResp;
};

} // namespace dfe
