#pragma once
// The crypto back-end chosen by cryWinCrypt. The certificate store of this system is a folder of
// PKCS#12 files (setting PastaCertificados, default $MIRAV_HOME/certificados), each file's
// password kept encrypted in the secret store (a file without one opens with the configured
// password); a certificate is chosen by its serial number.
// PKCS#12 data or a file name load as well. Keys, digests and signatures are OpenSSL's.

#include "fiscal/core/ssl/RvdDFeSSL.h"

#include <QStringList>

namespace dfe {

enum class TLeituraPFX;

class TDFeWinCrypt : public TDFeSSLCryptClass {
public:
    explicit TDFeWinCrypt(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of cryWinCrypt.
    static void Registrar();
    ~TDFeWinCrypt() override;

    // The certificate folder: the setting PastaCertificados of HKEY_LOCAL_MACHINE\Software\Mirav,
    // else $MIRAV_HOME/certificados.
    static QString PastaCertificados();
    // The password of a file of the folder (by its name), kept encrypted with the installation's
    // key under HKEY_LOCAL_MACHINE\Software\Mirav\Certificados.
    static void GravarSenhaCertificado(const QString& NomeArquivo, const QByteArray& Senha);
    static QByteArray LerSenhaCertificado(const QString& NomeArquivo);
    // A PKCS#12 file chosen by the user with its password: opened with it, copied into the folder
    // (kept as it is when it already lies there) and its password kept; returns the certificate's
    // serial. Raises with the reason (file unreadable, wrong password, no private key) and keeps
    // nothing then.
    static QString InstalarCertificado(const QString& Arquivo, const QByteArray& Senha);

    QByteArray CertPFXData() override;
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    QString SelecionarCertificado() override;
    void LerCertificadosStore() override;
    bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;
    TChaveCertificado ChaveCertificado() const override;

protected:
    // Reads the folder: its PKCS#12 files in name order.
    void AbrirStore();
    void FecharStore();
    // A file of the folder opened with its stored password, else with the configured one (a file
    // placed in the folder by hand keeps none of its own).
    TLeituraPFX LerDoStore(const QString& arquivo, const QByteArray& bytes, TChaveCertificado& c,
                           unsigned long* erro = nullptr);
    // The store offered in the selection dialog; the chosen certificate's serial, or "".
    QString EscolherDoStore(const QString& titulo, const QString& texto);
    // Key and certificate of PKCS#12 bytes, with the messages of this back-end.
    TChaveCertificado PFXDataToCertContextWinApi(const QByteArray& dados, const QByteArray& senha);
    void LerDadosCertificado(TDadosCertificado& dados, X509* cert, bool lerTipo);
    // The OpenSSL digest of the back-end's table, with its messages.
    QString NomeDigest(TSSLDgst Digest);

    TChaveCertificado FpCertContext;
    QByteArray FpPFXData;
    QByteArray FBytesArquivo; // the PKCS#12 file of the folder that was loaded
    bool FStoreAberto = false;
    QStringList FArquivosStore;
};

} // namespace dfe
