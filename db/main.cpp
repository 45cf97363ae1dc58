// mirav-db: creates a database from the schema, or brings an existing one up to date.

#include "db/Schema.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// One buffered stream for the whole process. Its text is written out at the latest when the static
// object is destroyed at normal exit.
QTextStream& Out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& Err()
{
    static QTextStream s(stderr);
    return s;
}

// Returns 2, so a caller can tell a wrong command line from a failed command, which exits with 1.
int Usage()
{
    Err() << "Uso: mirav-db create CAMINHO | update CAMINHO | export-key ARQUIVO | import-key ARQUIVO\n"
             "  create      cria um banco novo com os dados iniciais; a senha do supervisor ADM vem da\n"
             "              variável MIRAV_SUPERVISOR_PASSWORD ou é pedida no terminal\n"
             "  update      leva o banco à estrutura do esquema sem perder linhas: tabelas, colunas,\n"
             "              tipos, renomeações, chaves e restrições, índices, geradores, gatilhos e funções\n"
             "  export-key  grava a chave de segredos desta estação num arquivo novo (modo 0600)\n"
             "  import-key  torna a chave do arquivo a chave de segredos desta estação\n"
             "  CAMINHO é um arquivo local, servidor:caminho ou servidor/porta:caminho; num servidor o\n"
             "  usuário e a senha vêm de MIRAV_DB_USER e MIRAV_DB_PASSWORD\n";
    Err().flush();
    return 2;
}

// Connection parameters in NAME=value form. An unset or empty variable adds no line, so a local
// path can be opened without any login.
QStringList ServerLogin()
{
    QStringList lines;
    QString user = qEnvironmentVariable("MIRAV_DB_USER");
    QString password = qEnvironmentVariable("MIRAV_DB_PASSWORD");
    if (!user.isEmpty()) lines << QStringLiteral("USER NAME=") + user;
    if (!password.isEmpty()) lines << QStringLiteral("PASSWORD=") + password;
    return lines;
}

// Reads one line with the terminal's echo off. The prompt goes to stderr, which keeps it out of
// redirected standard output. At end of input the result is empty.
QString ReadHidden(const char* prompt)
{
    fputs(prompt, stderr);
    fflush(stderr);
    termios old{};
    // Fails when stdin is not a terminal; the settings are then neither changed nor restored.
    bool restore = tcgetattr(STDIN_FILENO, &old) == 0;
    if (restore) {
        termios noEcho = old;
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so stray keys do not end up in
        // the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    QTextStream in(stdin);
    QString line = in.readLine();
    // The setting belongs to the terminal and outlives the process, so without this the user's
    // shell would stay without echo.
    if (restore) tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    // The Enter key was not echoed either, so the line break is written by hand.
    fputs("\n", stderr);
    return line;
}

// The environment variable wins and is taken without a second entry; otherwise the password is
// typed twice.
QString SupervisorPassword()
{
    QString pwd = qEnvironmentVariable("MIRAV_SUPERVISOR_PASSWORD");
    if (!pwd.isEmpty()) return pwd;
    // Without a terminal nobody can answer the prompts, so the command stops instead of taking
    // piped input as the password.
    if (!isatty(STDIN_FILENO))
        throw rtl::Exception(QStringLiteral("Defina MIRAV_SUPERVISOR_PASSWORD ou rode no terminal para informar a senha do supervisor"));
    QString first = ReadHidden("Senha do supervisor ADM: ");
    QString second = ReadHidden("Repita a senha: ");
    // Tested before the comparison, because two empty entries would match each other.
    if (first.isEmpty()) throw rtl::Exception(QStringLiteral("A senha do supervisor não pode ser vazia"));
    if (first != second) throw rtl::Exception(QStringLiteral("As senhas não conferem"));
    return first;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() != 2) return Usage();
    const QString command = args[0];
    // A database location for create and update, but a key file for the two key commands.
    const QString path = args[1];
    try {
        // The supervisor password is obtained while the arguments are evaluated, so a refused one
        // throws before CreateDatabase runs.
        if (command == QLatin1String("create")) {
            // Filled without waiting for the disk at every statement, then made safe: forced
            // writes go on before anyone works in it.
            dbschema::CreateDatabase(path, SupervisorPassword(), dbschema::SchemaDir(), ServerLogin() << QStringLiteral("FORCED WRITES=OFF"));
            TDatabase db;
            db.Params << QStringLiteral("SERVER NAME=") + path << ServerLogin() << QStringLiteral("FORCED WRITES=ON");
            dbsecurity::StoreSecretKeyCheck(db);
            Out() << "Banco criado: " << path << "\n";
            return 0;
        }
        if (command == QLatin1String("update")) {
            TDatabase db;
            db.Params << QStringLiteral("SERVER NAME=") + path << ServerLogin();
            db.Open();
            // Has to precede the update: a station with another key stops here, before the
            // structure changes and before EncryptClearSecrets could write secrets under a second
            // key.
            dbsecurity::CheckSecretKey(db);
            QStringList changes = dbschema::UpdateDatabase(db);
            // For a database that had no check value, where the test above had nothing to prove;
            // from now on other stations are held to this key.
            dbsecurity::StoreSecretKeyCheck(db);
            changes << dbsecurity::EncryptClearSecrets(db);
            if (changes.isEmpty()) Out() << "Nada a fazer: o banco já está atualizado.\n";
            for (auto& c : changes) Out() << c << "\n";
            return 0;
        }
        if (command == QLatin1String("export-key")) {
            dbsecurity::ExportSecretKey(path);
            Out() << "Chave de segredos gravada em " << path << "; leve-a à outra estação e apague esta cópia.\n";
            return 0;
        }
        if (command == QLatin1String("import-key")) {
            dbsecurity::ImportSecretKey(path);
            Out() << "Chave de segredos importada.\n";
            return 0;
        }
        // Two arguments but an unknown command.
        return Usage();
    } catch (const rtl::Exception& e) {
        Err() << "Erro: " << e.Message() << "\n";
        return 1;
    }
}
