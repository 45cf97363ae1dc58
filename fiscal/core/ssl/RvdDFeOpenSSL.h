#pragma once
// The crypto back-end on OpenSSL 3 (PKCS#12 data or file), and the OpenSSL routines every
// back-end of this system shares: reading PKCS#12 data, the certificate record, digests and RSA
// signatures by digest name.

#include "fiscal/core/ssl/RvdDFeSSL.h"

#include <QString>

#include <mutex>
#include <optional>

namespace dfe {

// Loads, once per process, the legacy provider beside the default one, so that PKCS#12 files
// encrypted with RC2 or 3DES still open.
void IniciarOpenSSL();
QString VersaoOpenSSL(); // "OpenSSL 3.0.x ..."

enum class TLeituraPFX { Ok, DadosInvalidos, SenhaErrada, FalhaImportacao, SemChavePrivada };
// Key and certificate of PKCS#12 bytes (further certificates of the file are not used).
// erroOpenSSL receives OpenSSL's error code of a failed import.
TLeituraPFX LerPFX(const QByteArray& dados, const QByteArray& senha, TChaveCertificado& saida,
                   unsigned long* erroOpenSSL = nullptr);
// The certificate of DER bytes; empty when they are not one.
std::shared_ptr<X509> LerX509DER(const QByteArray& der);

// The serial number as upper-case hexadecimal, most significant byte first.
QString NumeroSerieX509(X509* cert);
// Fills the record from the certificate (Tipo is left as it is). nomesInvertidos prints the
// subject and issuer from the last component to the first, as the Windows store gives them.
void LerDadosCertificadoOpenSSL(TDadosCertificado& dados, X509* cert, bool nomesInvertidos = false);
QString NomeX509ParaTexto(const X509_NAME* nome, bool invertido = false);
// NotAfter in local time; 0 when unreadable.
rtl::TDateTime LerValidadeOpenSSL(X509* cert);
// CNPJ (otherName 2.16.76.1.3.3) or CPF (from 2.16.76.1.3.1) of the subject alternative name.
QString LerCNPJDaExtensaoOpenSSL(X509* cert);

// OpenSSL's name of a digest ("sha1"); rmd160, sha (SHA-0) and md2 included even when OpenSSL
// offers no such digest.
QString NomeDigestOpenSSL(TSSLDgst d);
// The digest of the whole stream, or with a key its RSA signature. nullptr when OpenSSL does not
// offer the digest; other failures raise.
std::optional<QByteArray> CalcHashOpenSSL(QIODevice* AStream, const QString& digest, EVP_PKEY* chave);
// With a certificate: the RSA signature Hash verifies against the stream; without: the stream's
// digest equals Hash exactly (compared in constant time). nullopt when the digest is not offered.
std::optional<bool> ValidarHashOpenSSL(QIODevice* AStream, const QString& digest, const QByteArray& Hash, X509* cert);

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of cryOpenSSL.
    static void Registrar();
    ~TDFeOpenSSL() override;

    X509* Certificado() const { return FCert.get(); }

    void* CertContextWinApi() override;
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;
    TChaveCertificado ChaveCertificado() const override;

private:
    std::shared_ptr<X509> FCert;
    std::shared_ptr<EVP_PKEY> FPrivKey;
    // An RSA key's signing context for the digest last used, made once and released with the key:
    // making it searches OpenSSL's providers on every signature. One signature at a time over it.
    std::mutex FAssinando;
    std::shared_ptr<EVP_PKEY_CTX> FContextoAssinatura;
    QString FDigestAssinatura;
};

} // namespace dfe
