// The per-company fiscal settings file: names, the message encoding, what a write keeps, the
// defaults of a new file and the secrets, as other programs find them in the file.
#include "core/Funcoes/IniFiscal.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace FuncoesU;

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The installation's mirav.ini of this run's data root, written for one test and removed after it.
class InstallationSettings {
public:
    explicit InstallationSettings(const QByteArray& text) { WriteBytes(InstallationSettingsFileName(), text); }
    ~InstallationSettings() { QFile::remove(InstallationSettingsFileName()); }
};

// What the company screen fills in before saving.
TIniFiscal ScreenSettings()
{
    TIniFiscal s;
    s.CertificadoNumSerie = "3A0F22";
    s.UF = "MG";
    s.Ambiente = 1;
    s.LogoMarca3 = "c:\\logos\\nfe.bmp";
    s.LogoMarca8 = "c:\\logos\\verso.bmp";
    s.EmailHost = "smtp.loja.test";
    s.EmailPort = "587";
    s.EmailUser = "loja@loja.test";
    s.EmailPass = "S3nha de e-mail!";
    s.EmailAssunto = "Sua nota";
    s.EmailSSL = true;
    s.EmailMensagem = {"Prezado cliente,", "segue a nota fiscal."};
    s.NfceToken = "A1B2C3D4-CSC";
    s.NfceID = "000002";
    return s;
}

TEST(IniFiscal, FileNameByCompany)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {{0, "nfe.ini"}, {1, "nfe.ini"}, {2, "nfe2.ini"}, {15, "nfe15.ini"}, {-1, "nfe.ini"}};
    for (const auto& c : cases) EXPECT_EQ(IniFiscalFileName(c.code), c.name) << c.code;

    QTemporaryDir dir;
    WriteBytes(dir.filePath("NFE2.INI"), "[WebService]\r\nUF=RJ\r\n");
    EXPECT_EQ(IniFiscalPath(dir.path(), 2), dir.filePath("NFE2.INI")); // found whatever its case
    EXPECT_EQ(ReadIniFiscal(IniFiscalPath(dir.path(), 2)).UF, "RJ");
    EXPECT_EQ(IniFiscalPath(dir.path(), 1), dir.filePath("nfe.ini"));
}

TEST(IniFiscal, MessageAsHexBothWays)
{
    const struct {
        QStringList lines;
        const char* hex;
    } cases[] = {
        {{"A", "B"}, "410D0A420D0A"},
        {{"Ok"}, "4F6B0D0A"},
        {{}, ""},
        {{"", "x"}, "0D0A780D0A"},
        {{QString::fromUtf8("Ação")}, "41E7E36F0D0A"}, // the file's code page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeMensagem(c.lines), c.hex) << c.hex;
        EXPECT_EQ(DecodeMensagem(c.hex), c.lines) << c.hex;
    }
    EXPECT_EQ(DecodeMensagem("410d0a420d0a"), (QStringList{"A", "B"}));
    EXPECT_EQ(DecodeMensagem("410A42"), (QStringList{"A", "B"})); // a bare line feed, no end
}

TEST(IniFiscal, WriteKeepsWhatTheScreenDoesNotOwn)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("nfe.ini"),
               "; arquivo da instalação\r\n"
               "[CERTIFICADO]\r\nCaminho=c:\\cert\\loja.pfx\r\nSenha=senha-do-pfx\r\nNumSerie=velho\r\n"
               "[webservice]\r\nUF=SP\r\nAmbiente=0\r\nVisualizar=1\r\n"
               "[Proxy]\r\nHost=proxy.local\r\nPorta=3128\r\nUser=px\r\nPass=senha-do-proxy\r\n"
               "[Geral]\r\nDANFE=2\r\nLogoMarca=c:\\logos\\danfe.bmp\r\n"
               "[Outra]\r\nChave=valor\r\n");
    GravaIniFiscal(dir.path(), 1, ScreenSettings());

    const TIniFiscal read = ReadIniFiscal(dir.filePath("nfe.ini"));
    EXPECT_EQ(read.CertificadoCaminho, "c:\\cert\\loja.pfx");
    EXPECT_EQ(read.CertificadoSenha, "senha-do-pfx");
    EXPECT_EQ(read.CertificadoNumSerie, "3A0F22");
    EXPECT_TRUE(read.Visualizar);
    EXPECT_EQ(read.ProxyHost, "proxy.local");
    EXPECT_EQ(read.ProxyPorta, "3128");
    EXPECT_EQ(read.ProxyUser, "px");
    EXPECT_EQ(read.ProxyPass, "senha-do-proxy");
    EXPECT_EQ(read.DANFE, 2);
    EXPECT_EQ(read.LogoMarca, "c:\\logos\\danfe.bmp");
    EXPECT_EQ(read.UF, "MG");
    EXPECT_EQ(read.Ambiente, 1);

    const rtl::TIniFile ini(dir.filePath("nfe.ini"));
    EXPECT_EQ(ini.ReadString("Outra", "Chave", ""), "valor");
    // One section per name, whatever case the file had it in.
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{"CERTIFICADO", "webservice", "Proxy", "Geral", "Outra", "Email", "NFC-E"}));
    // The section written as "NFC-E" is what the readers asking for "NFC-e" find.
    EXPECT_EQ(ini.ReadString("NFC-e", "ID", ""), "000002");
    EXPECT_TRUE(FileBytes(dir.filePath("nfe.ini")).startsWith("; arquivo da instalação\r\n"));
}

TEST(IniFiscal, SecretsNeverInTheClear)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("nfe3.ini"), "[Certificado]\r\nSenha=senha-do-pfx\r\n[Proxy]\r\nPass=senha-do-proxy\r\n");
    const TIniFiscal written = ScreenSettings();
    GravaIniFiscal(dir.path(), 3, written);

    const QByteArray bytes = FileBytes(dir.filePath("nfe3.ini"));
    for (const char* secret : {"S3nha de e-mail!", "A1B2C3D4-CSC", "senha-do-pfx", "senha-do-proxy"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    const rtl::TIniFile ini(dir.filePath("nfe3.ini"));
    EXPECT_TRUE(rvd::IsEncryptedSecret(ini.ReadString("Email", "Pass", "")));
    EXPECT_TRUE(rvd::IsEncryptedSecret(ini.ReadString("NFC-e", "Token", "")));

    TIniFiscal read = ReadIniFiscal(dir.filePath("nfe3.ini"));
    EXPECT_EQ(read.EmailPass, written.EmailPass);
    EXPECT_EQ(read.NfceToken, written.NfceToken);
    EXPECT_EQ(read.CertificadoSenha, "senha-do-pfx");
    EXPECT_EQ(read.ProxyPass, "senha-do-proxy");
    // Everything the screen wrote reads back as it was.
    read.CertificadoSenha.clear();
    read.ProxyPass.clear();
    EXPECT_EQ(read, written);
}

TEST(IniFiscal, NewCompanyFileShowsTheDefaults)
{
    QTemporaryDir dir;
    {
        // No default account set for the installation: nothing built in takes its place.
        const TIniFiscal s = CarregaIniFiscal(dir.path(), 4);
        EXPECT_EQ(s.UF, "SP");
        EXPECT_EQ(s.Ambiente, 0);
        EXPECT_TRUE(s.EmailHost.isEmpty());
        EXPECT_TRUE(s.EmailUser.isEmpty());
        EXPECT_TRUE(s.EmailPass.isEmpty());
        EXPECT_EQ(s.EmailPort, "465");
        EXPECT_EQ(s.EmailAssunto, "XML/PDF de Compra");
        EXPECT_TRUE(s.EmailSSL);
        EXPECT_TRUE(s.EmailMensagem.isEmpty());
        EXPECT_TRUE(s.NfceID.isEmpty());
    }
    InstallationSettings installation(
        "[Email]\r\nHost=smtp.revenda.test\r\nUser=nfe@revenda.test\r\nPass=senha-padrao\r\n");
    const TIniFiscal s = CarregaIniFiscal(dir.path(), 4);
    EXPECT_EQ(s.EmailHost, "smtp.revenda.test");
    EXPECT_EQ(s.EmailUser, "nfe@revenda.test");
    EXPECT_EQ(s.EmailPass, "senha-padrao");
    EXPECT_EQ(s.EmailPort, "465");
    EXPECT_EQ(s.EmailAssunto, "XML/PDF de Compra");
    EXPECT_FALSE(QFile::exists(dir.filePath("nfe4.ini"))); // reading writes nothing
    // The clear password of the installation's file is now kept encrypted, and still reads.
    EXPECT_FALSE(FileBytes(InstallationSettingsFileName()).contains("senha-padrao"));
    EXPECT_EQ(DefaultMailAccount().Pass, "senha-padrao");

    // A company with its own SMTP server keeps its account.
    WriteBytes(dir.filePath("nfe4.ini"), "[Email]\r\nHost=smtp.loja.test\r\nPort=25\r\nSSL=0\r\n");
    const TIniFiscal own = CarregaIniFiscal(dir.path(), 4);
    EXPECT_EQ(own.EmailHost, "smtp.loja.test");
    EXPECT_EQ(own.EmailPort, "25");
    EXPECT_FALSE(own.EmailSSL);
}

} // namespace
