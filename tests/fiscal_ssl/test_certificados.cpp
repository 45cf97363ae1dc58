// Certificate data read by OpenSSL against the openssl command line, and the certificate sources.

#include "SslFixture.h"
#include "fiscal/core/ssl/RvdDFeOpenSSL.h"

#include <QDateTime>
#include <QTimeZone>

using namespace dfe;
using namespace ssltest;

namespace {

// Loads PKCS#12 files through TDFeSSL and compares the resulting record with what the openssl
// program prints for the matching PEM file. Depois and ValidadeLocal turn that printed text into
// comparable values, while the names and tax numbers come from the case table. The remaining tests
// cover how a certificate source is kept, how it fails, and how a public certificate replaces a
// loaded one.
struct TCaso {
    const char* pfx;
    const char* pem;
    const char* razao;
    const char* cnpj;
};

// The CN's CNPJ, the otherName 2.16.76.1.3.3 of a CN without ":", and a person's CPF from
// 2.16.76.1.3.1; both PKCS#12 encodings.
const TCaso kCasos[] = {
    {"empresa.pfx", "empresa.pem", "EMPRESA TESTE LTDA", "11222333000181"},
    {"empresa_legacy.pfx", "empresa.pem", "EMPRESA TESTE LTDA", "11222333000181"},
    {"empresa_san.pfx", "empresa_san.pem", "EMPRESA SAN LTDA", "11444777000161"},
    {"pessoa.pfx", "pessoa.pem", "FULANO DE TAL", "11144477735"},
    {"vencido.pfx", "vencido.pem", "EMPRESA TESTE LTDA", "11222333000181"},
};

// Cuts at the first equals sign, so a subject such as "subject=CN=X" keeps the ones inside its
// value and gives "CN=X". A wrong label is recorded as a failure but does not stop the test; with
// no equals sign the whole line is returned.
QString Depois(const QString& linha, const char* marca)
{
    const int p = int(linha.indexOf(QLatin1Char('=')));
    EXPECT_TRUE(linha.startsWith(QLatin1String(marca))) << linha.toStdString();
    return linha.mid(p + 1);
}

rtl::TDateTime ValidadeLocal(const QString& pem)
{
    // openssl pads a one-digit day with a second blank, as in "Jan  1 12:00:00 2021 GMT";
    // simplified reduces it to one, which the date format below needs.
    QString fim = Depois(OpenSSL({"x509", "-in", pem, "-noout", "-enddate"}), "notAfter").simplified();
    fim.remove(QStringLiteral(" GMT"));
    QDateTime utc = QDateTime::fromString(fim, QStringLiteral("MMM d hh:mm:ss yyyy"));
    // Relabels the parsed clock time as UTC without shifting it. Left out, toLocalTime would have
    // nothing to convert and the expiry would be off by the local offset.
    utc.setTimeZone(QTimeZone::utc());
    return rtl::QDateTimeToDateTime(utc.toLocalTime());
}

} // namespace

TEST(Certificado, DataOfEachFileMatchesTheOpensslCommandLine)
{
    for (const TCaso& c : kCasos) {
        SCOPED_TRACE(c.pfx);
        const QString pem = Cert(c.pem);
        TDFeSSL ssl;
        ConfigurarOpenSSL(ssl, c.pfx);
        ssl.CarregarCertificadoSeNecessario();
        ASSERT_TRUE(ssl.CertificadoLido());
        const TDadosCertificado& d = ssl.DadosCertificado();
        EXPECT_EQ(d.NumeroSerie, Depois(OpenSSL({"x509", "-in", pem, "-noout", "-serial"}), "serial"));
        // openssl prints the fingerprint as pairs separated by colons, while the record holds it
        // without them.
        EXPECT_EQ(d.ThumbPrint,
                  Depois(OpenSSL({"x509", "-in", pem, "-noout", "-fingerprint", "-sha1"}), "sha1").remove(':'));
        EXPECT_EQ(
            d.SubjectName(),
            Depois(OpenSSL({"x509", "-in", pem, "-noout", "-subject", "-nameopt", "sep_comma_plus_space"}), "subject"));
        EXPECT_EQ(d.RazaoSocial, QString::fromUtf8(c.razao));
        EXPECT_EQ(d.CNPJ, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(ssl.CertCNPJ(), QString::fromLatin1(c.cnpj));
        EXPECT_EQ(d.Certificadora(), "AC TESTE MIRAV");
        // Dates are counted in days, so 1/86400 allows a difference of one second for rounding.
        EXPECT_NEAR(d.DataVenc, ValidadeLocal(pem), 1.0 / 86400);
        // Uses Rodar because the OpenSSL helper decodes its output as UTF-8 and trims it, which
        // would damage binary DER.
        EXPECT_EQ(d.DERBase64, Rodar("openssl", {"x509", "-in", pem, "-outform", "DER"}).saida.toBase64());
        // A file, once read, is held as data.
        EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
        EXPECT_EQ(ssl.DadosPFX(), LerBytes(Cert(c.pfx)));
    }
}

// Expects a fixed hour, so the process has to run in São Paulo time, unlike ValidadeLocal, which
// follows whatever zone is set.
TEST(Certificado, ExpiryIsLocalTime)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl, QStringLiteral("vencido.pfx"));
    // 2021-01-01 12:00 UTC is 09:00 in São Paulo.
    EXPECT_DOUBLE_EQ(ssl.CertDataVenc(), rtl::EncodeDate(2021, 1, 1) + rtl::EncodeTime(9, 0, 0, 0));
}

// The file is read before the password is tried, so a failed load still leaves its bytes in
// DadosPFX and the path emptied.
TEST(Certificado, WrongPasswordKeepsTheFileBytesAsData)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    ssl.SetSenha("errada");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificadoSeNecessario(); }),
              "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosPFX(), LerBytes(Cert("empresa.pfx")));
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
}

TEST(Certificado, SourceErrorsOfTheOpenSSLBackEnd)
{
    // fonte applies one certificate source to a new facade; the first row applies none.
    struct {
        std::function<void(TDFeSSL&)> fonte;
        const char* mensagem;
    } casos[] = {
        {[](TDFeSSL&) {}, "Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""},
        {[](TDFeSSL& s) { s.SetNumeroSerie("9A3F000002"); },
         "TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\nUtilize \"ArquivoPFX\" ou "
         "\"DadosPFX\""},
        {[](TDFeSSL& s) { s.SetArquivoPFX("/nao/existe.pfx"); },
         "Arquivo: /nao/existe.pfx não encontrado, e DadosPFX não informado"},
        {[](TDFeSSL& s) { s.SetDadosPFX("isto não é PKCS#12"); },
         "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TDFeSSL ssl;
        // ConfigurarOpenSSL is not used here, as it would set a PFX file and hide the case with no
        // source.
        ssl.SetSSLCryptLib(cryOpenSSL);
        c.fonte(ssl);
        EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificadoSeNecessario(); }), QString::fromUtf8(c.mensagem));
    }
}

TEST(Certificado, PublicCertificateFillsTheRecordWithoutLoading)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    ssl.CarregarCertificadoSeNecessario();
    // Copied out first, because the call below fills the same record again.
    const QString der = ssl.DadosCertificado().DERBase64;
    const QString serie = ssl.DadosCertificado().NumeroSerie;
    EXPECT_TRUE(ssl.CarregarCertificadoPublico(der));
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().NumeroSerie, serie);
    // Valid Base64 that holds no certificate must give false, not an exception, and so must an
    // empty text.
    EXPECT_FALSE(ssl.CarregarCertificadoPublico(QStringLiteral("AAAA")));
    EXPECT_FALSE(ssl.CarregarCertificadoPublico(QString()));
}
