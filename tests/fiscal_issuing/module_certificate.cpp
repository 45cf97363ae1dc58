// The fiscal data module's certificate as the core screens and the point of sale read it: the
// company certificate chosen from the certificate folder by the serial of nfe.ini, its expiry
// (loading it) and, once loaded, its CNPJ.

#include "fiscal/core/ssl/RvdDFeWinCrypt.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/rtl/DateUtils.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Serial(const char* pem)
{
    return ssltest::OpenSSL({"x509", "-in", ssltest::Cert(pem), "-noout", "-serial"}).mid(7);
}

TEST(FiscalModuleCertificate, ExpiryAndCnpjOfTheStoredCertificate)
{
    const QString folder = dfe::TDFeWinCrypt::PastaCertificados();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"empresa.pfx", "vencido.pfx"}) {
        QFile::remove(folder + '/' + name);
        ASSERT_TRUE(QFile::copy(ssltest::Cert(name), folder + '/' + name));
        dfe::TDFeWinCrypt::GravarSenhaCertificado(name, ssltest::kSenha);
    }
    const struct {
        const char* pem;
        bool expired;
    } cases[] = {{"empresa.pem", false}, {"vencido.pem", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pem);
        QTemporaryDir work;
        ssltest::GravarBytes(work.filePath("nfe.ini"),
                             ("[Certificado]\r\nNumSerie=" + Serial(c.pem) + "\r\n").toUtf8());
        issuing::TdmNFEF module(work.path());
        TdmNFEF& core = module;
        EXPECT_EQ(core.NFeSettings().Configuracoes.NumeroSerie, Serial(c.pem));
        EXPECT_TRUE(core.CertificateCnpj().isEmpty()); // nothing loaded yet
        const rtl::TDateTime expiry = core.CertificateExpiry();
        EXPECT_EQ(rtl::DateOf(expiry) <= rtl::Date(), c.expired);
        EXPECT_EQ(core.CertificateCnpj().size(), 14);
    }
    // A serial the folder does not hold: reading the expiry fails.
    QTemporaryDir work;
    ssltest::GravarBytes(work.filePath("nfe.ini"), "[Certificado]\r\nNumSerie=ABCDEF\r\n");
    issuing::TdmNFEF module(work.path());
    EXPECT_ANY_THROW(module.CertificateExpiry());
}

} // namespace
