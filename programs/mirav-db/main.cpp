// mirav-db: creates a database from the schema, or brings an existing one up to date.

#include "db/Schema.h"
#include "db/Security.h"
#include "db/Seed.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "programs/mirav-db/DemoSeed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Built at the first call and then shared, so the progress lines and the final message leave
// through one buffer in the order they were written.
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

// Returns 2, which main passes on as the exit code; a command that failed while running gives 1
// instead, so a script can tell the two apart.
int Usage()
{
    Err() << "Uso: mirav-db create [--demo] CAMINHO | update [--repair] CAMINHO | export-key ARQUIVO | import-key "
             "ARQUIVO\n"
             "  create      cria um banco novo com os dados iniciais e as tabelas públicas (estados,\n"
             "              municípios, bancos, CNAE, NCM, CFOP); a senha do supervisor ADM vem da\n"
             "              variável MIRAV_SUPERVISOR_PASSWORD ou é pedida no terminal\n"
             "  --demo      acrescenta a loja de demonstração; a senha do teclado do supervisor (1 a 8\n"
             "              dígitos) vem da variável MIRAV_KEYPAD_PASSWORD\n"
             "  update      leva o banco à estrutura do esquema sem perder linhas: tabelas, colunas,\n"
             "              tipos, renomeações, chaves e restrições, índices, geradores, gatilhos e funções;\n"
             "              linhas que uma mudança não aceita são listadas e nada muda; acrescenta as\n"
             "              linhas públicas que faltam, sem mudar as que existem\n"
             "  --repair    aplica antes o reparo de cada linha listada (dígitos de um número, texto cortado,\n"
             "              referência esvaziada, vínculo órfão removido, vínculos repetidos somados),\n"
             "              registrando o valor antigo na tabela MIRAV_REPARO\n"
             "  export-key  grava a chave de segredos desta estação num arquivo novo (modo 0600)\n"
             "  import-key  torna a chave do arquivo a chave de segredos desta estação\n"
             "  CAMINHO é um arquivo local, servidor:caminho ou servidor/porta:caminho; num servidor o\n"
             "  usuário e a senha vêm de MIRAV_DB_USER e MIRAV_DB_PASSWORD\n";
    Err().flush();
    return 2;
}

// Only variables with a value add a line, so a local file needs neither and gets an empty list.
// Callers append this list to the connection's other parameters.
QStringList ServerLogin()
{
    QStringList lines;
    QString user = qEnvironmentVariable("MIRAV_DB_USER");
    QString password = qEnvironmentVariable("MIRAV_DB_PASSWORD");
    if (!user.isEmpty()) lines << QStringLiteral("USER NAME=") + user;
    if (!password.isEmpty()) lines << QStringLiteral("PASSWORD=") + password;
    return lines;
}

// The prompt goes to stderr and so stays out of redirected output. When stdin is no terminal,
// tcgetattr fails and the line is read with no change of mode.
QString ReadHidden(const char* prompt)
{
    fputs(prompt, stderr);
    fflush(stderr);
    termios old{};
    bool restore = tcgetattr(STDIN_FILENO, &old) == 0;
    if (restore) {
        termios noEcho = old;
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    QTextStream in(stdin);
    QString line = in.readLine();
    // Puts back the exact settings read at the start. The line break after it is written by hand,
    // because the user's Enter was not echoed.
    if (restore) tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    fputs("\n", stderr);
    return line;
}

// The local file being filled with the public tables after its structure was made.
char gSeeding[4096];

// Keeps the path in a plain array so that the signal handler can use it without allocating. An
// empty path clears it, and a path with a colon is on a server and leaves it empty. At most 4095
// bytes are accepted, since the closing zero takes one more.
void RememberSeeding(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    gSeeding[0] = 0;
    if (!path.contains(QLatin1Char(':')) && native.size() < qsizetype(sizeof gSeeding))
        memcpy(gSeeding, native.constData(), size_t(native.size() + 1));
}

// Stopped while creating: the half-made file goes with the process.
void OnStopSignal(int sig)
{
    // Two stages, two names: the schema library knows the file while the structure is being made,
    // and gSeeding holds it while the tables are filled. An empty first character means there is
    // nothing to delete for that stage.
    const char* partial = dbschema::PartialDatabaseFile();
    if (partial[0]) unlink(partial);
    if (gSeeding[0]) unlink(gSeeding);
    // The default action is restored and the signal raised again, so the process ends by that
    // signal and its parent sees it as interrupted rather than as a normal exit.
    signal(sig, SIG_DFL);
    raise(sig);
}

// The environment variable wins and is taken without a second entry. Without it and without a
// terminal this throws at once instead of waiting for input that nobody can type. A typed password
// must be entered twice, because the first typing was not visible.
QString SupervisorPassword()
{
    QString pwd = qEnvironmentVariable("MIRAV_SUPERVISOR_PASSWORD");
    if (!pwd.isEmpty()) return pwd;
    if (!isatty(STDIN_FILENO))
        throw rtl::Exception(
            QStringLiteral("Defina MIRAV_SUPERVISOR_PASSWORD ou rode no terminal para informar a senha do supervisor"));
    QString first = ReadHidden("Senha do supervisor ADM: ");
    QString second = ReadHidden("Repita a senha: ");
    if (first.isEmpty()) throw rtl::Exception(QStringLiteral("A senha do supervisor não pode ser vazia"));
    if (first != second) throw rtl::Exception(QStringLiteral("As senhas não conferem"));
    return first;
}

// Flushed at each step, otherwise the text would sit in the buffer through the long work it
// announces. It is also the callback that SeedPublicTables receives.
void Progress(const QString& step)
{
    Out() << step << "\n";
    Out().flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Taken out wherever it stands, so "update --repair X" and "update X --repair" both become
    // "update" and "X".
    const bool repair = args.removeAll(QStringLiteral("--repair")) > 0;
    // Accepted only as the second of three words. "create --demo X" shrinks to two words below,
    // while "create X --demo" keeps three and ends in the usage text.
    const bool demo = args.size() == 3 && args[0] == QLatin1String("create") && args[1] == QLatin1String("--demo");
    if (demo) args.removeAt(1);
    if (args.size() != 2 || (repair && args[0] != QLatin1String("update"))) return Usage();
    const QString command = args[0];
    const QString path = args[1];
    try {
        if (command == QLatin1String("create")) {
            const QString keypad = demo ? qEnvironmentVariable("MIRAV_KEYPAD_PASSWORD") : QString();
            // Checked before anything is created, so a bad keypad password does not cost a whole
            // run that SeedDemo would refuse at its end.
            if (demo && !dbsecurity::KeypadEligible(keypad))
                throw rtl::Exception(
                    QStringLiteral("Defina MIRAV_KEYPAD_PASSWORD com 1 a 8 dígitos para a senha do teclado"));
            const QString password = SupervisorPassword();
            // Installed once the passwords are in hand and before the first file is made, so the
            // handler is in place for the whole time a partial file can exist.
            for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, OnStopSignal);
            QElapsedTimer clock;
            clock.start();
            Progress(QStringLiteral("Criando a estrutura do banco..."));
            // Filled without waiting for the disk at every statement, then made safe: forced
            // writes go on before anyone works in it.
            dbschema::CreateDatabase(path, password, dbschema::SchemaDir(),
                                     ServerLogin() << QStringLiteral("FORCED WRITES=OFF"));
            // From here until it is cleared, a stop signal deletes this file: the structure is
            // complete, but its tables are not yet filled.
            RememberSeeding(path);
            try {
                {
                    // The inner block ends this connection and destroys its object before the next
                    // one asks for forced writes.
                    TDatabase db;
                    db.Params << QStringLiteral("SERVER NAME=") + path << ServerLogin();
                    db.Open();
                    dbseed::SeedPublicTables(db, dbseed::SeedDir(), Progress);
                    dbschema::AdjustKeyGenerators(db); // above the seeded keys (the bank numbers)
                    if (demo) {
                        Progress(QStringLiteral("Criando a loja de demonstração..."));
                        dbseed::SeedDemo(db, keypad);
                    }
                    // The public tables and the demo went in after their indexes were made.
                    dbschema::RefreshIndexStatistics(db);
                    db.Close();
                }
                TDatabase db;
                db.Params << QStringLiteral("SERVER NAME=") + path << ServerLogin()
                          << QStringLiteral("FORCED WRITES=ON");
                db.Open();
                dbsecurity::StoreSecretKeyCheck(db);
                db.Close();
                // The database is complete now; without this a late signal would delete a finished
                // file.
                RememberSeeding(QString());
            } catch (...) {
                // A half-filled database is no installation: a local file goes.
                RememberSeeding(QString());
                // Only a local file can be removed from here. For a server path the colon skips
                // this step, and the error is rethrown all the same.
                if (!path.contains(QLatin1Char(':'))) QFile::remove(path);
                throw;
            }
            Out() << "Banco criado: " << path << " (" << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s)\n";
            return 0;
        }
        if (command == QLatin1String("update")) {
            TDatabase db;
            db.Params << QStringLiteral("SERVER NAME=") + path << ServerLogin();
            db.Open();
            // Comes before any change, so a problem with this station's key shows up while the
            // structure is still as it was.
            dbsecurity::CheckSecretKey(db);
            // The order matters: the structure comes first, then the public rows that need its
            // tables, then the generators above the keys of those rows. Each step adds what it did
            // to one list, and an empty list at the end means there was nothing to do.
            QStringList changes = dbschema::UpdateDatabase(db, dbschema::SchemaDir(), repair);
            changes << dbseed::SeedPublicTables(db);
            changes << dbschema::AdjustKeyGenerators(db);
            dbsecurity::StoreSecretKeyCheck(db);
            changes << dbsecurity::EncryptClearSecrets(db);
            changes << dbsecurity::HashClearPasswords(db);
            dbschema::RefreshIndexStatistics(db);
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
        // Reached by two words whose first is no known command.
        return Usage();
    } catch (const rtl::Exception& e) {
        Err() << "Erro: " << e.Message() << "\n";
        return 1;
    }
}
