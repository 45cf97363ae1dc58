#include "core/Funcoes/IniFiscal.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QRegularExpression>

namespace FuncoesU {

namespace {

// A stored secret as the readers want it: decrypted, or a plain value of an older file as it is.
// One encrypted with another installation's key reads as empty.
QString SecretRead(const rtl::TIniFile& ini, const QString& section, const QString& key)
{
    const QString stored = ini.ReadString(section, key, QString());
    return rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
}

void SecretWrite(rtl::TIniFile& ini, const QString& section, const QString& key, const QString& value)
{
    ini.WriteString(section, key, rvd::EncryptSecret(value));
}

// A secret this writer does not own keeps its value, encrypted once it was found in clear.
void SecretKeep(rtl::TIniFile& ini, const QString& section, const QString& key)
{
    const QString stored = ini.ReadString(section, key, QString());
    if (!stored.isEmpty() && !rvd::IsEncryptedSecret(stored)) SecretWrite(ini, section, key, stored);
}

} // namespace

QString IniFiscalFileName(int companyCode)
{
    return companyCode < 2 ? QStringLiteral("nfe.ini") : QStringLiteral("nfe%1.ini").arg(companyCode);
}

QString IniFiscalPath(const QString& folder, int companyCode)
{
    return win::MapPath(QDir::cleanPath(folder) + QLatin1Char('/') + IniFiscalFileName(companyCode));
}

TIniFiscal ReadIniFiscal(const QString& fileName)
{
    const rtl::TIniFile ini(fileName);
    TIniFiscal s;
    auto text = [&](const char* section, const char* key) {
        return ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QString());
    };
    s.CertificadoCaminho = text("Certificado", "Caminho");
    s.CertificadoSenha = SecretRead(ini, QStringLiteral("Certificado"), QStringLiteral("Senha"));
    s.CertificadoNumSerie = text("Certificado", "NumSerie");
    s.UF = text("WebService", "UF");
    s.Ambiente = ini.ReadInteger(QStringLiteral("WebService"), QStringLiteral("Ambiente"), 0);
    s.Visualizar = ini.ReadBool(QStringLiteral("WebService"), QStringLiteral("Visualizar"), false);
    s.ProxyHost = text("Proxy", "Host");
    s.ProxyPorta = text("Proxy", "Porta");
    s.ProxyUser = text("Proxy", "User");
    s.ProxyPass = SecretRead(ini, QStringLiteral("Proxy"), QStringLiteral("Pass"));
    s.DANFE = ini.ReadInteger(QStringLiteral("Geral"), QStringLiteral("DANFE"), 0);
    s.LogoMarca = text("Geral", "LogoMarca");
    s.LogoMarca3 = text("Geral", "LogoMarca3");
    s.LogoMarca4 = text("Geral", "LogoMarca4");
    s.LogoMarca5 = text("Geral", "LogoMarca5");
    s.LogoMarca6 = text("Geral", "LogoMarca6");
    s.LogoMarca7 = text("Geral", "LogoMarca7");
    s.LogoMarca8 = text("Geral", "LogoMarca8");
    s.EmailHost = text("Email", "Host");
    s.EmailPort = text("Email", "Port");
    s.EmailUser = text("Email", "User");
    s.EmailPass = SecretRead(ini, QStringLiteral("Email"), QStringLiteral("Pass"));
    s.EmailAssunto = text("Email", "Assunto");
    s.EmailSSL = ini.ReadBool(QStringLiteral("Email"), QStringLiteral("SSL"), false);
    s.EmailMensagem = DecodeMensagem(text("Email", "Mensagem"));
    s.NfceToken = SecretRead(ini, QStringLiteral("NFC-E"), QStringLiteral("Token"));
    s.NfceID = text("NFC-E", "ID");
    return s;
}

TIniFiscal CarregaIniFiscal(const QString& folder, int companyCode)
{
    TIniFiscal s = ReadIniFiscal(IniFiscalPath(folder, companyCode));
    if (s.UF.isEmpty()) s.UF = QStringLiteral("SP");
    if (s.EmailHost.isEmpty()) {
        const TDefaultMailAccount account = DefaultMailAccount();
        s.EmailHost = account.Host;
        s.EmailUser = account.User;
        s.EmailPass = account.Pass;
        s.EmailPort = QStringLiteral("465");
        s.EmailAssunto = QStringLiteral("XML/PDF de Compra");
        s.EmailSSL = true;
    }
    return s;
}

void GravaIniFiscal(const QString& folder, int companyCode, const TIniFiscal& s)
{
    rtl::TIniFile ini(IniFiscalPath(folder, companyCode));
    ini.WriteString(QStringLiteral("Certificado"), QStringLiteral("NumSerie"), s.CertificadoNumSerie);
    SecretKeep(ini, QStringLiteral("Certificado"), QStringLiteral("Senha"));
    const QString geral = QStringLiteral("Geral");
    ini.WriteString(geral, QStringLiteral("LogoMarca3"), s.LogoMarca3);
    ini.WriteString(geral, QStringLiteral("LogoMarca4"), s.LogoMarca4);
    ini.WriteString(geral, QStringLiteral("LogoMarca5"), s.LogoMarca5);
    ini.WriteString(geral, QStringLiteral("LogoMarca6"), s.LogoMarca6);
    ini.WriteString(geral, QStringLiteral("LogoMarca7"), s.LogoMarca7);
    ini.WriteString(geral, QStringLiteral("LogoMarca8"), s.LogoMarca8);
    ini.WriteString(QStringLiteral("WebService"), QStringLiteral("UF"), s.UF);
    ini.WriteInteger(QStringLiteral("WebService"), QStringLiteral("Ambiente"), s.Ambiente);
    const QString email = QStringLiteral("Email");
    ini.WriteString(email, QStringLiteral("Host"), s.EmailHost);
    ini.WriteString(email, QStringLiteral("Port"), s.EmailPort);
    ini.WriteString(email, QStringLiteral("User"), s.EmailUser);
    SecretWrite(ini, email, QStringLiteral("Pass"), s.EmailPass);
    ini.WriteString(email, QStringLiteral("Assunto"), s.EmailAssunto);
    ini.WriteBool(email, QStringLiteral("SSL"), s.EmailSSL);
    SecretWrite(ini, QStringLiteral("NFC-E"), QStringLiteral("Token"), s.NfceToken);
    ini.WriteString(QStringLiteral("NFC-E"), QStringLiteral("ID"), s.NfceID);
    ini.WriteString(email, QStringLiteral("Mensagem"), EncodeMensagem(s.EmailMensagem));
    SecretKeep(ini, QStringLiteral("Proxy"), QStringLiteral("Pass"));
}

QString EncodeMensagem(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return QString::fromLatin1(rtl::EncodeText(text, rtl::TEncoding::Windows1252).toHex().toUpper());
}

QStringList DecodeMensagem(const QString& hex)
{
    const QString text = rtl::DecodeText(QByteArray::fromHex(hex.trimmed().toLatin1()), rtl::TEncoding::Auto);
    if (text.isEmpty()) return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast(); // the end of the last line
    return lines;
}

QString InstallationSettingsFileName() { return win::DataRoot() + QStringLiteral("/mirav.ini"); }

TDefaultMailAccount DefaultMailAccount()
{
    rtl::TIniFile ini(InstallationSettingsFileName());
    const QString section = QStringLiteral("Email");
    TDefaultMailAccount account;
    account.Host = ini.ReadString(section, QStringLiteral("Host"), QString()).trimmed();
    account.User = ini.ReadString(section, QStringLiteral("User"), QString()).trimmed();
    const QString stored = ini.ReadString(section, QStringLiteral("Pass"), QString());
    account.Pass = rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
    if (!stored.isEmpty() && !rvd::IsEncryptedSecret(stored)) {
        try {
            SecretWrite(ini, section, QStringLiteral("Pass"), stored);
        } catch (const rtl::Exception&) {
            // A read-only settings file keeps its clear line; the account still works.
        }
    }
    return account;
}

} // namespace FuncoesU
