#pragma once
// The request objects of the WinINet and WinHTTP transports: their properties, errors and
// abort. Both send through the libcurl client of this system, with the peer verified.

#include "fiscal/core/ssl/RvdDFeHttpCurl.h"
#include "fiscal/core/util/RvdDFeException.h"

namespace dfe {

class ERvdWinReqResp : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

class TRvdWinReqResp {
public:
    TRvdWinReqResp();
    virtual ~TRvdWinReqResp();
    TRvdWinReqResp(const TRvdWinReqResp&) = delete;
    TRvdWinReqResp& operator=(const TRvdWinReqResp&) = delete;

    QString ClassName() const;

    TChaveCertificado CertContext; // client certificate, HTTPS only
    bool EncodeDataToUTF8 = false; // Data is Windows-1252 text to be sent as UTF-8
    QString SOAPAction;
    QString MimeType = QStringLiteral("application/soap+xml");
    QString Method = QStringLiteral("POST");
    QString Charsets = QStringLiteral("utf-8");
    QByteArray Data;
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    TSSLType SSLType = LT_all;
    int TimeOut = 0; // milliseconds; 0 or less: the transport's own
    QString Url;
    QString ArquivoCA;
    qint64 LimiteResposta = 0; // bytes of an answer; 0: no cap

    int HTTPResultCode() const { return FpHTTPResultCode; }
    int InternalErrorCode() const { return FpInternalErrorCode; }

    virtual QString DescribeError(int codigo);
    virtual void CaptureLastError(const TRespostaHttp& r);
    void Execute(const QByteArray& DataMsg, QByteArray& resposta);
    virtual void Execute(QByteArray& resposta);
    virtual void Abortar();

protected:
    // The exchange with this object's properties; the agent is the transport's.
    TRespostaHttp Trocar(const QByteArray& agente);
    bool EhHTTPS() const;

    std::atomic<int> FpHTTPResultCode{0};
    std::atomic<int> FpInternalErrorCode{0};
    TRvdHttpCurl FHttp;
};

} // namespace dfe
