#pragma once
// The one door of the fiscal documents to certificates, XML signatures and HTTP: the facade
// TDFeSSL, the certificate record, and the three kinds of back-end it delegates to (crypto, HTTP,
// XML signing), each replaced by choosing its library.

#include "fiscal/core/xml/dfeSignature.h"
#include "platform/rtl/DateUtils.h"

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;

namespace dfe {

// Ordinals are stored by the configuration: keep the order.
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomWinSoap, libWinCrypt, libCustom };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLHashOutput { outHexa, outBase64, outBinary };
enum TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

QString SSLTypeName(TSSLType t); // "LT_SSLv3"
QString SSLDgstName(TSSLDgst d); // "dgstSHA1"

// The combined choice of the configuration: the three libraries of a choice, and the choice a
// triple makes (libCustom when no row matches). libCustom leaves the triple as it is.
void SSLLibParaBibliotecas(TSSLLib lib, TSSLCryptLib& cry, TSSLHttpLib& http, TSSLXmlSignLib& xs);
TSSLLib SSLLibDasBibliotecas(TSSLCryptLib cry, TSSLHttpLib http, TSSLXmlSignLib xs);

// True when the first 50 characters declare the UTF-8 encoding ("encoding", then "utf-8").
bool XmlDeclaraUTF8(const QString& xml);

class TDadosCertificado {
public:
    QString ThumbPrint; // SHA-1 of the certificate, upper-case hexadecimal
    QString CNPJ;       // also a CPF, for a person's certificate
    rtl::TDateTime DataVenc = 0;
    QString NumeroSerie; // upper-case hexadecimal
    QString RazaoSocial;
    TSSLTipoCertificado Tipo = tpcDesconhecido;
    QString DERBase64;

    const QString& SubjectName() const { return FSubjectName; }
    // Also sets RazaoSocial and CNPJ from the name.
    void SetSubjectName(const QString& value);
    const QString& IssuerName() const { return FIssuerName; }
    // Also sets Certificadora from the name.
    void SetIssuerName(const QString& value);
    const QString& Certificadora() const { return FCertificadora; }

    void Clear();

private:
    QString FSubjectName;
    QString FIssuerName;
    QString FCertificadora;
};

class TListaCertificados {
public:
    TDadosCertificado& New();
    void Add(std::unique_ptr<TDadosCertificado> item);
    int Count() const { return int(FItens.size()); }
    TDadosCertificado& operator[](int i) { return *FItens.at(size_t(i)); }
    const TDadosCertificado& operator[](int i) const { return *FItens.at(size_t(i)); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> FItens;
};

// A loaded key and its certificate, shared by whoever uses them (the TLS client side of a send
// running on a worker thread keeps them alive after the back-end that loaded them is gone).
struct TChaveCertificado {
    std::shared_ptr<X509> Certificado;
    std::shared_ptr<EVP_PKEY> Chave;
    explicit operator bool() const { return Certificado && Chave; }
};

// What an HTTP back-end takes from the facade for one send.
struct TConfiguracaoHttp {
    TSSLType SSLType = LT_all;
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;
    QString ArquivoCA;
    bool UseCertificateHTTP = true;
    TChaveCertificado Certificado;
    qint64 LimiteResposta = 0;   // bytes of an answer body; 0: no cap
    bool RespostaUmByte = false; // the answer is Windows-1252 text, not UTF-8
};

// An answer body as text: UTF-8, or, for a peer that answers in the single-byte code page,
// Windows-1252.
QString TextoDaResposta(const QByteArray& corpo, const TConfiguracaoHttp& config);

class TDFeSSL;

class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLCryptClass();
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    QString ClassName() const;

    // No Windows certificate context exists on this system: always nullptr.
    virtual void* CertContextWinApi();
    virtual QByteArray CertPFXData();
    virtual void Clear();
    virtual QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
    virtual void CarregarCertificado();
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
    // The key and certificate for the TLS client side; empty when not loaded.
    virtual TChaveCertificado ChaveCertificado() const;

    void CarregarCertificadoSeNecessario();
    rtl::TDateTime CertDataVenc();
    QString CertCNPJ();
    bool CertificadoLido() const { return FpCertificadoLido; }
    TDadosCertificado& DadosCertificado() { return FpDadosCertificado; }
    TListaCertificados& ListaCertificados() { return FpListaCertificados; }

protected:
    TDadosCertificado FpDadosCertificado;
    TListaCertificados FpListaCertificados;
    TDFeSSL* FpDFeSSL;
    bool FpCertificadoLido = false;
};

class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLHttpClass();
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    QString ClassName() const;

    // A new back-end of the same class (the send thread's own).
    virtual std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const;
    virtual int HTTPResultCode() const;
    virtual int InternalErrorCode() const;
    virtual void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType);
    virtual QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                           const QString& AMimeType);
    // Stops a running send; may be called from another thread.
    virtual void Abortar();

    // Takes the facade's settings now and never reads the facade again: a send thread's back-end
    // is fixed on the caller's thread before it starts. folgaTimeOut is added to a positive
    // TimeOut (the caller's wait decides; the transport's own limit only backs it up).
    void FixarConfiguracao(int folgaTimeOut = 0);

protected:
    // The settings of this send: the fixed ones, or the facade's now.
    TConfiguracaoHttp Configuracao() const;

    TDFeSSL* FpDFeSSL;

private:
    std::unique_ptr<TConfiguracaoHttp> FConfiguracaoFixa;
};

class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLXmlSignClass();
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    QString ClassName() const;

    virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                            const QString& SignatureNode, const QString& SelectionNamespaces,
                            const QString& IdSignature, const QString& IdAttr);
    // The same on UTF-8 bytes, so that a document is converted once on its way through signing
    // and validation. The base converts and calls Assinar.
    virtual QByteArray AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                                   const QString& SignatureNode, const QString& SelectionNamespaces,
                                   const QString& IdSignature, const QString& IdAttr);
    virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    // The base converts and calls Validar.
    virtual bool ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature, const QString& IdAttr);

    QString InserirModeloAssinatura(const QString& ConteudoXML, bool AddX509Data, const QString& docElement,
                                    const QString& IdSignature, const QString& IdAttr);
    static QString NormalizarXmlAssinado(const QString& XmlAssinado, const QString& CertificadoBase64);
    static TSSLDgst LerAlgoritmoAssinatura(const QString& ConteudoXML);

protected:
    TDFeSSL* FpDFeSSL;
};

// The facade knows its back-ends only through registration: each library's class registers the
// choices it serves (its Registrar), and RegistrarBibliotecas, beside them in
// RvdDFeSSLBibliotecas.cpp, makes those calls; the first facade runs it once. A choice nothing
// registered gets the plain class, as cryNone, httpNone and xsNone do.
using TCriaSSLCrypt = std::unique_ptr<TDFeSSLCryptClass> (*)(TDFeSSL*);
using TCriaSSLHttp = std::unique_ptr<TDFeSSLHttpClass> (*)(TDFeSSL*);
using TCriaSSLXmlSign = std::unique_ptr<TDFeSSLXmlSignClass> (*)(TDFeSSL*);
void RegistrarSSLCrypt(TSSLCryptLib lib, TCriaSSLCrypt cria);
void RegistrarSSLHttp(TSSLHttpLib lib, TCriaSSLHttp cria);
void RegistrarSSLXmlSign(TSSLXmlSignLib lib, TCriaSSLXmlSign cria);
void RegistrarBibliotecas();
// The creator of a back-end class, for its Registrar.
template <class Classe, class Base> std::unique_ptr<Base> CriarBackEnd(TDFeSSL* ssl)
{
    return std::make_unique<Classe>(ssl);
}

using TDFeSSLAntesDeAssinar =
    std::function<void(QString& ConteudoXML, QString& docElement, QString& infElement, QString& SignatureNode,
                       QString& SelectionNamespaces, QString& IdSignature)>;

class TDFeSSL {
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    void Clear();

    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                    const QString& IdSignature = QString(), const QString& IdAttr = QString());
    // Assinar on UTF-8 bytes (see TDFeSSLXmlSignClass::AssinarUTF8).
    QByteArray AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                           const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                           const QString& IdSignature = QString(), const QString& IdAttr = QString());
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                   const QString& AMimeType = QString());
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    bool ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa, bool Assina = false);
    QByteArray CalcHash(const QByteArray& AString, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                        bool Assina = false);
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    bool ValidarHash(const QByteArray& AString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    QString SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
    void ValidarCNPJCertificado(const QString& CNPJDocumento);

    // ---- Library choices (the only way the back-ends are replaced) ----
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    // ---- Certificate source: the last one set wins ----
    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& value);
    // Kept scrambled with a key from the clock; read back unscrambled.
    QByteArray Senha() const;
    void SetSenha(const QByteArray& value);

    // ---- Other settings ----
    TSSLType SSLType = LT_all;
    TSSLDgst SSLDgst = dgstSHA1;
    TSSLStoreLocation StoreLocation = slCurrentUser;
    QString StoreName = QStringLiteral("My");
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000; // milliseconds
    bool TimeOutPorThread = false;
    QString NameSpaceURI;
    bool UseCertificateHTTP = true;
    // The CA bundle the servers are verified against; empty: the system's store. The default is
    // the setting ArquivoCA of HKEY_LOCAL_MACHINE\Software\Mirav.
    QString ArquivoCA;
    // The largest answer body taken, in bytes; a larger one fails the send. 0: no cap.
    qint64 LimiteResposta = 0;
    // The peer answers in the single-byte code page (Windows-1252) instead of UTF-8.
    bool RespostaUmByte = false;
    TDFeSSLAntesDeAssinar AntesDeAssinar;

    // ---- Read-only state ----
    bool CertificadoLido() const;
    rtl::TDateTime CertDataVenc();
    QString CertCNPJ();
    void* CertContextWinApi();
    TDadosCertificado& DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
    int HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode(); }
    int InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode(); }

    TDFeSSLCryptClass& SSLCryptClass() { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FSSLXmlSignClass; }

    // The default of ArquivoCA (the setting, read now).
    static QString ArquivoCAPadrao();

private:
    friend class TDFeSendThread;
    void CriarBackEnds();

    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    QByteArray FSenha; // scrambled with FK
    QByteArray FK;
    // Shared with send threads, which may outlive the facade.
    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
};

// One send on a worker thread, so that the caller can stop waiting. The thread owns its own
// HTTP back-end (fixed on the caller's thread) and shares the facade's lock, so the facade may
// be destroyed while an abandoned send is still running.
class TDFeSendThread {
public:
    // Raises "TDFeSendThread, parâmetros inválidos" without a facade, XML or URL.
    TDFeSendThread(TDFeSSL* ADFeSSL, const TDFeSSLHttpClass& AHttpClass, const QString& ConteudoXML,
                   const QString& AURL, const QString& ASoapAction, const QString& AMimeType);
    // Waits for a thread that is Done; one that is not must have been abandoned with Abort.
    ~TDFeSendThread();
    TDFeSendThread(const TDFeSendThread&) = delete;
    TDFeSendThread& operator=(const TDFeSendThread&) = delete;

    QString Response() const;
    QString ExceptMessage() const;
    bool Done() const;
    // Gives the send up: it is aborted, and the thread frees what it holds when it ends.
    void Abort();

    // Send threads of the process still running (abandoned ones included).
    static int EmAndamento();

private:
    struct TEstado;
    std::shared_ptr<TEstado> FEstado;
};

} // namespace dfe
