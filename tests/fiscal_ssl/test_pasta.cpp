// The Windows back-ends over the certificate folder: choosing by serial number, the listing, the
// selection dialog, the stored passwords, and the CAPICOM signer and WinHTTP transport with it.

#include "SslFixture.h"
#include "fiscal/core/ssl/DFeSelecionarCertificadoU.h"
#include "fiscal/core/ssl/RvdDFeWinCrypt.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/win/Registry.h"

#include <QSet>

using namespace dfe;
using namespace ssltest;

namespace {

// openssl prints "serial=" followed by upper-case hexadecimal. The prefix has seven characters, so
// mid(7) leaves the form in which the facade keeps a serial.
QString Serie(const char* pem) { return OpenSSL({"x509", "-in", Cert(pem), "-noout", "-serial"}).mid(7); }

// Each test starts with a folder of three certificates whose passwords are stored, and with a
// facade set to the CAPICOM crypto back-end, its signer and WinHTTP. No certificate is chosen yet;
// that is left to the test.
class PastaCertificados : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = TDFeWinCrypt::PastaCertificados();
        // Files left by a run that was cut short would add entries to the listing and make
        // QFile::copy fail, since it does not overwrite.
        QDir(pasta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta));
        for (const char* nome : {"empresa.pfx", "pessoa.pfx", "vencido.pfx"}) {
            ASSERT_TRUE(QFile::copy(Cert(nome), pasta + '/' + nome));
            // Passwords are stored by file name, apart from the folder, so deleting the folder
            // does not reset them. Writing them again here undoes what an earlier test stored,
            // such as "errada" or an empty text.
            TDFeWinCrypt::GravarSenhaCertificado(nome, kSenha);
        }
        ssl.SetSSLCryptLib(cryCapicom);
        ssl.SetSSLXmlSignLib(xsMsXmlCapicom);
        ssl.SetSSLHttpLib(httpWinHttp);
        ssl.ArquivoCA = Cert("ca.pem");
    }
    void TearDown() override
    {
        vcltest::Verify();
        QDir(pasta).removeRecursively();
    }
    QString pasta;
    TDFeSSL ssl;
};

} // namespace

TEST_F(PastaCertificados, TheCompanyCertificateChosenBySerialSignsAndSends)
{
    // Given in lower case on purpose: the serial is normalised when set, so it still finds the
    // file.
    ssl.SetNumeroSerie(Serie("empresa.pem").toLower());
    ssl.CarregarCertificadoSeNecessario();
    ASSERT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, "EMPRESA TESTE LTDA");
    EXPECT_EQ(ssl.DadosCertificado().Tipo, tpcA1);
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    // The same serial again, written otherwise, changes nothing.
    ssl.SetNumeroSerie(Serie("empresa.pem").insert(2, ' '));
    EXPECT_TRUE(ssl.CertificadoLido());

    const QString assinado = ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe");
    EXPECT_EQ(XmlsecErros(assinado, {kIdNFe}), "");
    EXPECT_FALSE(assinado.contains('\n'));
    const QString caminho = NovoCaminho();
    // The echo action sends the request body back, so an equal answer shows that the signed text
    // travelled unchanged in both directions.
    EXPECT_EQ(ssl.Enviar(assinado, Url(caminho), "urn:mirav:teste:eco"), assinado);
    const QList<QJsonObject> r = Requisicoes(caminho);
    ASSERT_EQ(r.size(), 1);
    // The serial the server saw in the TLS handshake proves that the certificate chosen from the
    // folder was also the one presented by the transport.
    EXPECT_EQ(r[0]["client_serial"].toString(), Serie("empresa.pem"));
}

// An unknown serial raises nothing, unlike a wrong password. A caller that goes on after the load
// must look at CertificadoLido to learn that there is no certificate.
TEST_F(PastaCertificados, ASerialNoFileHoldsLeavesTheCertificateNotLoaded)
{
    ssl.SetNumeroSerie("0102030405");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificadoSeNecessario(); }), "(nada foi levantado)");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().NumeroSerie, "");
}

TEST_F(PastaCertificados, TheListingShowsEveryFile)
{
    ssl.SSLCryptClass().LerCertificadosStore();
    const TListaCertificados& lista = ssl.SSLCryptClass().ListaCertificados();
    // A set, because the test relies on no order of the files. The expired certificate is expected
    // in it as well: listing does not filter by validity.
    QSet<QString> series;
    for (int i = 0; i < lista.Count(); ++i) {
        series << lista[i].NumeroSerie;
        // Listed entries carry no type. The same company certificate reports tpcA1 once it is
        // loaded.
        EXPECT_EQ(lista[i].Tipo, tpcDesconhecido);
    }
    EXPECT_EQ(series, (QSet<QString>{Serie("empresa.pem"), Serie("pessoa.pem"), Serie("vencido.pem")}));
}

TEST_F(PastaCertificados, AWrongStoredPasswordIsReported)
{
    TDFeWinCrypt::GravarSenhaCertificado("empresa.pfx", "errada");
    ssl.SetNumeroSerie(Serie("empresa.pem"));
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificadoSeNecessario(); }),
              "PFXDataToCertContextWinApi: Senha informada está errada");
    EXPECT_FALSE(ssl.CertificadoLido());
}

// A file chosen in the company settings with its typed password: a wrong password keeps nothing;
// the right one puts the file into the folder, its password encrypted (never in clear in the
// settings), and the serial it returns loads the certificate.
TEST_F(PastaCertificados, AChosenFileIsInstalledWithItsPassword)
{
    // Without the folder, the installation has to create it before it can copy the file.
    QDir(pasta).removeRecursively();
    const QString fora = Cert("empresa.pfx");
    EXPECT_EQ(Mensagem([&] { TDFeWinCrypt::InstalarCertificado(fora, "errada"); }),
              "PFXDataToCertContextWinApi: Senha informada está errada");
    // The file is opened with the typed password before anything is copied, so a failed attempt
    // leaves no file behind.
    EXPECT_FALSE(QFile::exists(pasta + "/empresa.pfx"));
    EXPECT_EQ(Mensagem([&] { TDFeWinCrypt::InstalarCertificado(fora + ".nada", kSenha); }),
              "Arquivo: " + fora + ".nada não encontrado");

    // A password stored earlier under the same file name must be overwritten; otherwise the new
    // copy would be opened with "antiga" and fail to load.
    TDFeWinCrypt::GravarSenhaCertificado("empresa.pfx", "antiga");
    const QString serie = TDFeWinCrypt::InstalarCertificado(fora, kSenha);
    EXPECT_EQ(serie, Serie("empresa.pem"));
    EXPECT_TRUE(QFile::exists(pasta + "/empresa.pfx"));
    // The copy of the key is the owner's alone.
    EXPECT_EQ(QFile(pasta + "/empresa.pfx").permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TDFeWinCrypt::LerSenhaCertificado("empresa.pfx"), QByteArray(kSenha));
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Mirav\\Certificados"));
    // Read straight from the registry, where the value is named after the file.
    // LerSenhaCertificado has just returned the clear text, so decryption happens on reading and
    // the stored form stays encrypted.
    EXPECT_TRUE(rvd::IsEncryptedSecret(reg.ReadString("empresa.pfx")));
    ssl.SetNumeroSerie(serie);
    ssl.CarregarCertificadoSeNecessario();
    EXPECT_TRUE(ssl.CertificadoLido());
    // Chosen again from the folder itself: kept as it is.
    EXPECT_EQ(TDFeWinCrypt::InstalarCertificado(pasta + "/empresa.pfx", kSenha), serie);
}

TEST_F(PastaCertificados, TheSelectionDialogOffersTheFolder)
{
    // The handler must be registered before SelecionarCertificado, because the dialog is modal and
    // the call does not return until it is closed.
    vcltest::ExpectModal<TDFeSelecionarCertificadoF>([](TDFeSelecionarCertificadoF& f) {
        EXPECT_EQ(f.Caption(), "Certificado(s) Digital(is) disponível(is)");
        EXPECT_EQ(f.lblTexto->Caption(), "Selecione o Certificado Digital para uso no aplicativo");
        ASSERT_EQ(f.lbCertificados->Items().Count(), 3);
        // The entry is found by its text and not by a fixed index, since the order of the list is
        // not part of the contract.
        for (int i = 0; i < 3; ++i)
            if (f.lbCertificados->Items()[i].startsWith("FULANO DE TAL")) f.lbCertificados->SetItemIndex(i);
    });
    EXPECT_EQ(ssl.SelecionarCertificado(), Serie("pessoa.pem"));
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, "FULANO DE TAL");

    vcltest::ExpectModal<TDFeSelecionarCertificadoF>([](TDFeSelecionarCertificadoF&) {}, mrCancel);
    // Cancelling gives an empty serial and raises nothing.
    EXPECT_EQ(ssl.SelecionarCertificado(), "");
}

// A file an installation put into the folder keeps no password of its own: the configured
// password opens it for the listing, the selection and the load by serial; without it the file
// is not offered and its load says the password is wrong.
TEST_F(PastaCertificados, AFileWithoutItsOwnPasswordOpensWithTheConfiguredOne)
{
    // Storing an empty text leaves the file without a password of its own, undoing what SetUp
    // stored.
    TDFeWinCrypt::GravarSenhaCertificado("empresa.pfx", "");
    // The store is read again on every call, because which files can be opened depends on the
    // password configured at that moment.
    const auto listed = [&] {
        ssl.SSLCryptClass().LerCertificadosStore();
        QSet<QString> series;
        const TListaCertificados& lista = ssl.SSLCryptClass().ListaCertificados();
        for (int i = 0; i < lista.Count(); ++i) series << lista[i].NumeroSerie;
        return series;
    };
    // The listing skips a file it cannot open without raising, whereas a load by its serial
    // reports the password.
    EXPECT_FALSE(listed().contains(Serie("empresa.pem")));
    ssl.SetNumeroSerie(Serie("empresa.pem"));
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificadoSeNecessario(); }),
              "PFXDataToCertContextWinApi: Senha informada está errada");

    ssl.SetSenha(kSenha);
    // The other two files open with their stored passwords, and the configured one adds only
    // empresa.pfx.
    EXPECT_EQ(listed(), (QSet<QString>{Serie("empresa.pem"), Serie("pessoa.pem"), Serie("vencido.pem")}));
    vcltest::ExpectModal<TDFeSelecionarCertificadoF>([](TDFeSelecionarCertificadoF& f) {
        for (int i = 0; i < f.lbCertificados->Items().Count(); ++i)
            if (f.lbCertificados->Items()[i].contains("Série: " + Serie("empresa.pem")))
                f.lbCertificados->SetItemIndex(i);
    });
    EXPECT_EQ(ssl.SelecionarCertificado(), Serie("empresa.pem"));
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    // The stored password still comes first: the other files open with theirs.
    ssl.SetSenha("outra");
    // The configured password is now wrong for this file, so the load succeeds only if the stored
    // one is used.
    ssl.SetNumeroSerie(Serie("pessoa.pem"));
    ssl.CarregarCertificadoSeNecessario();
    EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, "FULANO DE TAL");
}

TEST_F(PastaCertificados, SourcesAndMessagesOfTheWindowsBackEnds)
{
    struct {
        TSSLCryptLib lib;
        std::function<void(TDFeSSL&)> fonte;
        const char* mensagem; // "" loads
    } casos[] = {
        {cryWinCrypt, [](TDFeSSL&) {}, "DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"},
        {cryWinCrypt, [](TDFeSSL& s) { s.SetDadosPFX(LerBytes(Cert("empresa.pfx"))); }, ""},
        {cryWinCrypt, [](TDFeSSL& s) { s.SetArquivoPFX(Cert("empresa.pfx")); }, ""},
        {cryWinCrypt, [](TDFeSSL& s) { s.SetDadosPFX("lixo"); },
         "PFXDataToCertContextWinApi: DadosPFX informado não são válidos"},
        {cryWinCrypt,
         [](TDFeSSL& s) {
             s.SetDadosPFX(LerBytes(Cert("empresa.pfx")));
             s.SetSenha("errada");
         },
         "PFXDataToCertContextWinApi: Senha informada está errada"},
        {cryWinCrypt, [](TDFeSSL& s) { s.SetArquivoPFX("/nao/existe.pfx"); },
         "Arquivo: /nao/existe.pfx não encontrado"},
        {cryCapicom, [](TDFeSSL& s) { s.SetArquivoPFX(Cert("empresa.pfx")); }, ""},
        {cryCapicom, [](TDFeSSL& s) { s.SetDadosPFX(LerBytes(Cert("empresa.pfx"))); },
         "TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\nUtilize \"NumeroSerie\" ou "
         "\"ArquivoPFX\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TDFeSSL s;
        s.SetSSLCryptLib(c.lib);
        s.SetSenha(kSenha);
        // The source is applied after the default password, so a row can replace that password
        // with its own, as the one with "errada" does.
        c.fonte(s);
        EXPECT_EQ(Mensagem([&] { s.CarregarCertificadoSeNecessario(); }),
                  *c.mensagem ? QString::fromUtf8(c.mensagem) : QStringLiteral("(nada foi levantado)"));
        // An empty expected message means the certificate must be loaded; any other must leave it
        // unloaded.
        EXPECT_EQ(s.CertificadoLido(), !*c.mensagem);
    }
    // A file loaded by the CAPICOM back-end loads again from its bytes.
    TDFeSSL s;
    s.SetSSLCryptLib(cryCapicom);
    s.SetSenha(kSenha);
    s.SetArquivoPFX(Cert("empresa.pfx"));
    s.CarregarCertificadoSeNecessario();
    // Unloading drops the certificate but keeps its source, so the second load needs no new
    // SetArquivoPFX.
    s.DescarregarCertificado();
    s.CarregarCertificadoSeNecessario();
    EXPECT_TRUE(s.CertificadoLido());
}

TEST_F(PastaCertificados, TheCapicomSignerWantsTheCapicomBackEnd)
{
    ConfigurarOpenSSL(ssl);
    // Set after ConfigurarOpenSSL, which makes its own choice of signer and would otherwise
    // replace this one.
    ssl.SetSSLXmlSignLib(xsMsXmlCapicom);
    EXPECT_EQ(Mensagem([&] { ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe"); }),
              "Erro de configuração. SSLCryptClass não é TDFeCapicom");
    // The plain MSXML signer does not insist on CAPICOM and signs with the certificate held by the
    // OpenSSL back-end.
    ssl.SetSSLXmlSignLib(xsMsXml);
    EXPECT_EQ(XmlsecErros(ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe"), {kIdNFe}), "");
}
