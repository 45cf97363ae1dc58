/*
 * Finds config.ini in a folder, reads its sections MIRAV, FICHA and SERVIDOR into one TSettings
 * value, and turns such a value into the connection's parameter lines. Read goes through
 * ConfigPath, stops with ESettingsError before reading a value when [MIRAV] is absent, and
 * decrypts the password only when it is stored encrypted. The functions share no state beyond the
 * values passed to them.
 */
#include "programs/server/ServerSettings.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"

#include <QDir>

namespace ServerSettings {

QString ConfigPath(const QString& folder)
{
    const QDir dir(folder);
    // Folders are left out of the listing. Where the file system tells case apart and two names
    // match, the first one listed wins.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return dir.filePath(QStringLiteral("config.ini"));
}

TSettings Read(const QString& folder)
{
    const QString path = ConfigPath(folder);
    rtl::TIniFile ini(path);
    const QString mirav = QStringLiteral("MIRAV");
    // Checked first, since every ReadString below would otherwise just answer its default and
    // leave an empty database name.
    if (!ini.SectionExists(mirav))
        throw ESettingsError(QStringLiteral("config.ini sem a seção [MIRAV]: escreva a linha [MIRAV] no início do "
                                            "arquivo, antes das linhas SERVER NAME, USER NAME e PASSWORD (") +
                             QDir::toNativeSeparators(path) + QLatin1Char(')'));
    TSettings s;
    s.ServerName = ini.ReadString(mirav, QStringLiteral("SERVER NAME"), QString()).trimmed();
    // "server:/db/x.fdb" has its first colon at 6 and gives the host "server"; "c:\db\x.fdb" has
    // it at 1 and gives none, as does a value without a colon (-1).
    const int colon = int(s.ServerName.indexOf(QLatin1Char(':')));
    // A drive letter ("c:\...") is no host: the embedded database of a one-machine installation.
    s.Host = colon > 1 ? s.ServerName.left(colon) : QString();
    s.User = ini.ReadString(mirav, QStringLiteral("USER NAME"), QString()).trimmed();
    const QString stored = ini.ReadString(mirav, QStringLiteral("PASSWORD"), QString()).trimmed();
    if (rvd::IsEncryptedSecret(stored)) {
        bool ok = false;
        s.Password = rvd::DecryptSecret(stored, &ok);
        if (!ok)
            throw ESettingsError(QStringLiteral("A senha do banco de dados em config.ini não pode ser lida com a chave "
                                                "desta instalação."));
    } else {
        s.Password = stored;
    }
    s.Import.NrCaixa = ini.ReadString(mirav, QStringLiteral("NR_CAIXA"), QString()).trimmed();
    s.Import.MesaPorCaixa = ini.ReadString(mirav, QStringLiteral("MESAPORCAIXA"), QString()).trimmed();
    s.Import.CaixaDeConta = ini.ReadString(mirav, QStringLiteral("CAIXADECONTA"), QString()).trimmed();
    s.Import.FichaPorFicha =
        ini.ReadString(mirav, QStringLiteral("FICHAPORFICHA"), QString()).trimmed().toUpper() == QLatin1String("SIM");
    const QString ficha = QStringLiteral("FICHA");
    s.Tamanho = ini.ReadInteger(ficha, QStringLiteral("TAMANHO"), 18);
    // The default is the footer the struct already holds, so a missing key keeps it.
    s.Import.Rodape = ini.ReadString(ficha, QStringLiteral("RODAPE"), s.Import.Rodape);
    const QString servidor = QStringLiteral("SERVIDOR");
    s.Certificado = ini.ReadString(servidor, QStringLiteral("CERTIFICADO"), QString()).trimmed();
    s.Chave = ini.ReadString(servidor, QStringLiteral("CHAVE"), QString()).trimmed();
    s.Endereco = ini.ReadString(servidor, QStringLiteral("ENDERECO"), QString()).trimmed();
    s.SemTls =
        ini.ReadString(servidor, QStringLiteral("SEM_TLS"), QString()).trimmed().toUpper() == QLatin1String("SIM");
    const QString porta = ini.ReadString(servidor, QStringLiteral("PORTA"), QString()).trimmed();
    // An empty or missing PORTA keeps the struct's default; the text is not checked as a number
    // here.
    if (!porta.isEmpty()) s.Porta = porta;
    return s;
}

// The PASSWORD line holds the clear password, so this list must not reach a log or a message.
QStringList ConnectionParams(const TSettings& s)
{
    return {QStringLiteral("SERVER NAME=") + s.ServerName, QStringLiteral("USER NAME=") + s.User,
            QStringLiteral("PASSWORD=") + s.Password};
}

} // namespace ServerSettings
