/*
 * Builds a database from the SQL files of the schema folder, or brings an existing one up to them.
 * Both paths split the files into statements; a create runs them in order, while an update builds
 * a scratch database from them, reads its structure as the wanted model and changes the real
 * database where the two differ. Rows that would break a change are looked for first and either
 * stop the run or are repaired and logged. Table MIRAV_SCHEMA carries hashes and notes from one
 * run to the next, so a later update can tell what is in place.
 */
#include "db/Schema.h"

#include "db/EmpresaU.h"
#include "db/SchemaModel.h"
#include "db/SchemaSteps.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace dbschema {

namespace {

const auto kCi = QRegularExpression::CaseInsensitiveOption;
// Lets "." match line breaks too: a CREATE TABLE body or an added column may span several lines.
const auto kDot = QRegularExpression::DotMatchesEverythingOption;

// Collapses runs of whitespace, so indenting or rewrapping a statement does not change its hash
// and does not make an update run it again.
QString Normalized(const QString& s) { return s.simplified(); }

QString Hash(const QString& s)
{
    // SHA-256 in hex is 64 characters, the width of the HASH column in MIRAV_SCHEMA.
    return QString::fromLatin1(QCryptographicHash::hash(Normalized(s).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Top-level comma split of a column list, respecting parentheses and quotes.
QStringList SplitDefinitions(const QString& body)
{
    // "A NUMERIC(10,2), B CHAR(1)" gives two pieces: the comma inside the parentheses is met at
    // depth 1 and stays in its piece.
    QStringList out;
    int depth = 0;
    QString cur;
    QChar quote;
    for (QChar c : body) {
        // Inside quotes just the same quote character has a meaning, so a comma or parenthesis in
        // a default text does not split. A doubled quote closes and reopens at once, which leaves
        // the state as it was.
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last definition has no comma after it. A blank tail adds nothing, so an empty body gives
    // an empty list.
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

// Gives a name as the engine's catalogue stores it: a quoted one keeps its case and loses its
// quotes, an unquoted one is folded to upper case. "Abc" in quotes stays Abc, while abc becomes
// ABC and so compares equal to names read from the catalogue.
QString IdentifierOf(const QString& token)
{
    if (token.startsWith(QLatin1Char('"'))) return token.mid(1, token.size() - 2);
    return token.toUpper();
}

// What a statement makes. Other takes the rest, such as ADD CONSTRAINT and the upserts of code
// rows: a create runs them as they stand, while an update gets their effect from the compared
// models or from the schema rows.
enum class Kind { Table, AddColumn, Index, Sequence, Psql, Other };

// The parts of a statement the later steps need. For Other the name stays empty; objectType is set
// for Psql, and body for Table and AddColumn.
struct Classified {
    Kind kind = Kind::Other;
    QString name;
    QString objectType; // TRIGGER, PROCEDURE, FUNCTION, VIEW
    QString body;       // column list of a table, or the definition of an added column
};

// Sorts a statement by its opening words. The patterns are anchored at the first character, so the
// text must come trimmed and free of leading comments, as SplitScript delivers it.
Classified Classify(const QString& sql)
{
    Classified c;
    // The body is matched greedily up to the last closing parenthesis, so parentheses of types,
    // defaults and constraints inside the list stay in it.
    static const QRegularExpression table(
        QStringLiteral("^CREATE\\s+TABLE\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)\\s*\\((.*)\\)\\s*$"), kCi | kDot);
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?((ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+([A-Za-z0-9_$]+)"), kCi);
    static const QRegularExpression seq(QStringLiteral("^CREATE\\s+(SEQUENCE|GENERATOR)\\s+([A-Za-z0-9_$]+)"), kCi);
    static const QRegularExpression psql(
        QStringLiteral(
            "^(CREATE\\s+OR\\s+ALTER|CREATE|RECREATE|ALTER)\\s+(TRIGGER|PROCEDURE|FUNCTION|VIEW)\\s+([A-Za-z0-9_$]+)"),
        kCi);
    // A later file may widen a table owned by an earlier one, one column per statement.
    static const QRegularExpression addColumn(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)\\s+ADD\\s+(?!CONSTRAINT\\b)(.*)$"), kCi | kDot);
    if (auto m = table.match(sql); m.hasMatch()) {
        c.kind = Kind::Table;
        c.name = IdentifierOf(m.captured(1));
        c.body = m.captured(2);
    } else if (auto ma = addColumn.match(sql); ma.hasMatch() && SplitDefinitions(ma.captured(2)).size() == 1) {
        // Reached when what follows ADD is a single definition. "ALTER TABLE T ADD A INTEGER, ADD
        // B INTEGER" splits into two and falls through to Other, since its body could not be filed
        // under one column name.
        c.kind = Kind::AddColumn;
        c.name = IdentifierOf(ma.captured(1));
        c.body = ma.captured(2).trimmed();
    } else if (auto mi = index.match(sql); mi.hasMatch()) {
        c.kind = Kind::Index;
        // Group 4 is the name, after the optional UNIQUE and direction groups: "CREATE UNIQUE DESC
        // INDEX IX_A" gives IX_A.
        c.name = mi.captured(4).toUpper();
    } else if (auto ms = seq.match(sql); ms.hasMatch()) {
        c.kind = Kind::Sequence;
        c.name = ms.captured(2).toUpper();
    } else if (auto mp = psql.match(sql); mp.hasMatch()) {
        c.kind = Kind::Psql;
        c.objectType = mp.captured(2).toUpper();
        c.name = mp.captured(3).toUpper();
    }
    return c;
}

// The queries passed here select the constant 1, so a valid value means that a row was found.
bool Exists(TDatabase& db, const QString& sql, const QString& name) { return db.QueryValue(sql, {name}).isValid(); }

bool TableExists(TDatabase& db, const QString& name)
{
    // RDB$RELATIONS lists views beside tables, which is why PsqlExists can use this for a view.
    // The name must be in the catalogue's own case, as IdentifierOf gives it.
    return Exists(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), name);
}

bool PsqlExists(TDatabase& db, const QString& type, const QString& name)
{
    if (type == QLatin1String("TRIGGER"))
        return Exists(db, QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"), name);
    if (type == QLatin1String("PROCEDURE"))
        return Exists(db, QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"), name);
    if (type == QLatin1String("FUNCTION"))
        return Exists(db, QStringLiteral("SELECT 1 FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = ?"), name);
    return TableExists(db, name);
}

// OBJETO holds three families of keys, told apart by their first word: "TRIGGER X" and the other
// routine types with the hash of their text, "LINHAS T" with the hash of a table's schema rows,
// and "NULO T.C" without a hash for a column left nullable.
const char* const kMetaTable =
    "CREATE TABLE MIRAV_SCHEMA (OBJETO VARCHAR(100) NOT NULL PRIMARY KEY, TIPO VARCHAR(20), HASH VARCHAR(64))";
// What `update --repair` did to each row it made fit, with the value it had.
const char* const kRepairTable = "CREATE TABLE MIRAV_REPARO (REPARO_ID INTEGER NOT NULL PRIMARY KEY, REPARO_DATA "
                                 "TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
                                 "TABELA VARCHAR(63), CHAVE VARCHAR(1000), COLUNA VARCHAR(200), VALOR_ANTIGO BLOB "
                                 "SUB_TYPE TEXT, VALOR_NOVO BLOB SUB_TYPE TEXT, "
                                 "REPARO VARCHAR(1000))";

// Notes which text of a routine is in the database. The hash is taken from the statement as the
// file has it, not from its CREATE OR ALTER form, because Psql() compares against the file's text.
void RecordPsql(TDatabase& db, const Classified& c, const QString& sql)
{
    db.ExecSQL(
        QStringLiteral("UPDATE OR INSERT INTO MIRAV_SCHEMA (OBJETO, TIPO, HASH) VALUES (?, ?, ?) MATCHING (OBJETO)"),
        {c.objectType + QLatin1Char(' ') + c.name, c.objectType, Hash(sql)});
}

// Runs a PSQL definition so that it replaces an existing object.
QString AsCreateOrAlter(const QString& sql)
{
    // The longest alternative has to come first: with plain CREATE tried before it, "CREATE OR
    // ALTER TRIGGER" would lose just its first word and come out with OR ALTER twice.
    static const QRegularExpression head(QStringLiteral("^(CREATE\\s+OR\\s+ALTER|CREATE|RECREATE|ALTER)\\s+"), kCi);
    QString s = sql;
    s.replace(head, QStringLiteral("CREATE OR ALTER "));
    return s;
}

// A column added to a table that already has rows. With a default, NOT NULL stays: the engine
// gives the existing rows the default, as a new database would hold them. Without one, the
// existing rows would have no value, so the column is added nullable.
QString AddableColumn(const QString& definition)
{
    // The key words are taken off because the rows have no values for the new column yet;
    // AddConstraints makes the key afterwards. "QTD INTEGER NOT NULL" becomes "QTD INTEGER", while
    // "QTD INTEGER DEFAULT 0 NOT NULL" is kept whole.
    static const QRegularExpression notNull(QStringLiteral("\\bNOT\\s+NULL\\b"), kCi);
    static const QRegularExpression primary(QStringLiteral("\\bPRIMARY\\s+KEY\\b"), kCi);
    static const QRegularExpression unique(QStringLiteral("\\bUNIQUE\\b"), kCi);
    static const QRegularExpression withDefault(QStringLiteral("\\bDEFAULT\\b"), kCi);
    QString added = definition;
    added.replace(primary, QString()).replace(unique, QString());
    if (!withDefault.match(added).hasMatch()) added.replace(notNull, QString());
    return added.simplified();
}

// Names a statement for error messages as file and line, for example "010_tabelas.sql:42".
QString Where(const Statement& st) { return QStringLiteral("%1:%2").arg(QFileInfo(st.file).fileName()).arg(st.line); }

// Puts the place in the schema files in front of the engine's message. It does not return, so a
// caller's catch block ends with it.
[[noreturn]] void Rethrow(const Statement& st, const rtl::Exception& e)
{
    throw EDatabaseError(QStringLiteral("%1: %2").arg(Where(st), e.Message()));
}

// Runs every statement of the schema on a new database.
void RunStatements(TDatabase& db, const std::vector<Statement>& statements);

// The keypad's digit hash beside SENHA, for a password of 1 to 8 digits.
void WriteKeypadHash(TDatabase& db, int userCode, const QString& password)
{
    const QString keypad = dbsecurity::HashKeypadPassword(password);
    // An empty hash means the password does not qualify for the keypad; SENHA_TECLADO is then left
    // as it is.
    if (keypad.isEmpty()) return;
    db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET SENHA_TECLADO = ? WHERE CODIGO = ?"), {keypad, userCode});
}

} // namespace

QString SchemaDir()
{
    // The environment variable wins over the folder compiled into the program; set but empty, it
    // counts as not set.
    QString env = qEnvironmentVariable("MIRAV_SCHEMA_DIR");
    if (!env.isEmpty()) return env;
    return QStringLiteral(MIRAV_SCHEMA_SOURCE_DIR);
}

// Walks the text once, collecting the current statement in cur and handing it over at the
// terminator in force. Comments are dropped on the way, so they reach neither the database nor the
// hashes; the notes written as comments (renomear, vínculo, chave) are therefore read from the raw
// files by their own loaders.
std::vector<Statement> SplitScript(const QString& text, const QString& file)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"), kCi);
    std::vector<Statement> out;
    // SET TERM changes this for the lines that follow, so that the semicolons inside a trigger or
    // procedure body do not end it.
    QString term = QStringLiteral(";");
    QString cur;
    int line = 1, startLine = 1;
    const int n = int(text.size());
    auto emitStatement = [&] {
        QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty()) return;
        // SET TERM is itself closed by the old terminator: "SET TERM ^ ;" arrives here as "SET
        // TERM ^" and makes ^ the new one, and "SET TERM ; ^" brings the semicolon back. It is an
        // instruction to this splitter and is not passed on as a statement.
        if (auto m = setTerm.match(s); m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.push_back({s, file, startLine});
    };
    for (int i = 0; i < n;) {
        QChar c = text[i];
        // While nothing but blanks has been collected the start moves along, so a statement is
        // reported at its first real character and not at the end of the one before.
        if (cur.trimmed().isEmpty()) startLine = line;
        if (c == QLatin1Char('\n')) ++line;
        // Stops at the line break without taking it: the main loop then counts the line and keeps
        // the break as a separator between words.
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            while (i < n && text[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            // A comment that is not closed runs to the end of the text. Its line breaks are
            // counted here because the loop jumps over them.
            int end = text.indexOf(QLatin1String("*/"), i + 2);
            int stop = end < 0 ? n : end + 2;
            for (int k = i; k < stop; ++k)
                if (text[k] == QLatin1Char('\n')) ++line;
            // A block comment leaves a blank behind, otherwise the words on both sides of it would
            // join.
            cur += QLatin1Char(' ');
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text is copied as it stands, so a terminator or "--" inside it has no
            // effect. A doubled quote is a character of the text: in 'd''água' the scan skips the
            // pair and stops at the last quote.
            int j = i + 1;
            while (j < n) {
                if (text[j] == QLatin1Char('\n')) ++line;
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // When the quote is not closed, j equals n and the rest of the text is taken; i then
            // passes n and the loop ends.
            cur += text.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // A terminator may be several characters long, so the text is compared over its whole
        // length.
        if (text.mid(i, term.size()) == term) {
            emitStatement();
            i += int(term.size());
            continue;
        }
        cur += c;
        ++i;
    }
    // The last statement of a file needs no terminator.
    emitStatement();
    return out;
}

QStringList SchemaFiles(const QString& dir)
{
    QStringList files = QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // The digits a name starts with, as a number. A name without any gives 0 and so sorts before
    // the numbered files.
    auto number = [](const QString& name) {
        int i = 0;
        while (i < name.size() && name[i].isDigit()) ++i;
        return name.left(i).toLongLong();
    };
    // Sorting by number puts 9_x.sql before 10_x.sql, which the order by name would not. The sort
    // is stable, so files with the same number stay in name order. The order matters, since later
    // files alter tables that earlier ones make.
    std::stable_sort(files.begin(), files.end(),
                     [&](const QString& a, const QString& b) { return number(a) < number(b); });
    return files;
}

// The statements of the folder's files as one list, in the order they have to run. A folder that
// does not exist or yields no statement is an error, because an empty schema would otherwise be
// taken as the wanted structure.
std::vector<Statement> LoadSchema(const QString& dir)
{
    QDir d(dir);
    if (!d.exists()) throw EDatabaseError(QStringLiteral("Pasta do esquema não encontrada: %1").arg(dir));
    const QStringList files = SchemaFiles(dir);
    std::vector<Statement> all;
    for (auto& f : files) {
        QFile file(d.filePath(f));
        // An unreadable file stops the load. Skipping it would compare the database with an
        // incomplete schema, and constraints declared in that file would look unwanted.
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("Não foi possível ler %1").arg(file.fileName()));
        auto part = SplitScript(QString::fromUtf8(file.readAll()), file.fileName());
        all.insert(all.end(), part.begin(), part.end());
    }
    if (all.empty()) throw EDatabaseError(QStringLiteral("Nenhum comando em %1").arg(dir));
    return all;
}

namespace {

// Holds the path of the local database being built, or an empty string when there is none.
char gPartial[4096]; // read by a signal handler: a plain buffer

// A local file, not a server's: a server names its host before the path, "host:path" or
// "host/port:path" (a single letter before the colon is a drive, as in "c:\dados").
bool IsLocalFile(const QString& path)
{
    // Two or more characters that are no slash, backslash or colon, then an optional "/port", then
    // a colon: "srv:/dados/a.fdb" and "srv/3050:/dados/a.fdb" match, while "/dados/a.fdb" does
    // not.
    static const QRegularExpression server(QStringLiteral("^[^/\\\\:]{2,}(/[0-9]+)?:"));
    return !server.match(path).hasMatch();
}

// The name a local database is built under until it is complete.
QString PartialName(const QString& path)
{
    // "/dados/loja.fdb" is built as "/dados/.loja.fdb.criando". It stays in the folder of the
    // final file, so taking the real name is a rename within one directory.
    QFileInfo f(path);
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".criando");
}

} // namespace

// The result points at the static buffer itself, so its content changes as a create starts and
// ends. It is an empty string while no local database is being built, and also when the path was
// too long to be recorded.
const char* PartialDatabaseFile() { return gPartial; }

// Makes a new database with the schema, one company, one cash register and the user ADM. What can
// be refused beforehand (an empty password, a bad schema folder, an existing file) is checked
// before a file is made; after that, a failure removes the local file under construction.
void CreateDatabase(const QString& path, const QString& supervisorPassword, const QString& dir,
                    const QStringList& extraParams)
{
    if (supervisorPassword.isEmpty()) throw EDatabaseError(QStringLiteral("A senha do supervisor não pode ser vazia"));
    auto statements = LoadSchema(dir);
    if (QFileInfo::exists(path)) throw EDatabaseError(QStringLiteral("O arquivo já existe: %1").arg(path));
    QString hash = dbsecurity::HashPassword(supervisorPassword);
    // A local database is made under a hidden name and takes its own only when complete, so an
    // interrupted create never leaves a file that looks like a database; one left by a killed
    // create goes now.
    const bool local = IsLocalFile(path);
    const QString building = local ? PartialName(path) : path;
    if (local) {
        QFile::remove(building);
        const QByteArray native = QFile::encodeName(building);
        // Copies the terminating zero as well, hence the size plus one. A path of 4095 bytes still
        // fits the 4096 of the buffer; a longer one is not recorded, rather than cut to the name
        // of some other file.
        if (native.size() < qsizetype(sizeof gPartial)) memcpy(gPartial, native.constData(), size_t(native.size() + 1));
    }
    // A zero in the first byte makes the buffer read as an empty string.
    auto forget = [] { gPartial[0] = 0; };
    TDatabase db;
    db.Params << QStringLiteral("SERVER NAME=") + building << extraParams;
    try {
        db.CreateDatabase();
    } catch (...) {
        forget();
        throw;
    }
    try {
        // The structure comes first and outside the guard; the seed rows below then go in together
        // as one transaction.
        RunStatements(db, statements);
        TTransactionGuard guard(&db, QStringLiteral("dados iniciais"));
        {
            TQuery empresa(&db);
            empresa.SQL.SetText(QStringLiteral("SELECT * FROM EMPRESA"));
            // Makes the query's result editable, so that the row can be appended and posted
            // through its fields instead of by an INSERT.
            empresa.RequestLive = true;
            empresa.Open();
            empresa.Append();
            // The table has just been made and is empty, so this gives 1, the same number the
            // other seed rows use.
            empresa.FieldByName(QStringLiteral("COD_EMPRESA"))->SetAsInteger(EmpresaU::NextCompanyCode(db));
            // The defaults go in first and the seed company's own values after them, so a value
            // set below would win if both named the same column.
            EmpresaU::SetNewRowDefaults(empresa, QStringLiteral("ADM"));
            empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetAsString(QStringLiteral("EMPRESA"));
            empresa.FieldByName(QStringLiteral("FANTASIA"))->SetAsString(QStringLiteral("EMPRESA"));
            empresa.FieldByName(QStringLiteral("EMPRESA_USAFILA"))->SetAsString(QStringLiteral("N"));
            empresa.Post();
            empresa.Close();
        }
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMP_NRCAIXA) VALUES (1, '1', '1')"));
        db.ExecSQL(QStringLiteral("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) "
                                  "VALUES (1, 'ADM', ?, 'ATIVO', 'S')"),
                   {hash});
        // Runs after the INSERT because it updates the row with CODIGO 1, which has to exist by
        // then.
        WriteKeypadHash(db, 1, supervisorPassword);
        // The administrator may keep working despite a cash-session conflict, as an updated
        // database grants it to its administrator logins.
        if (db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS' "
                                         "AND RDB$FIELD_NAME = 'USUARIOS_CONFLITOCAIXA'"))
                .isValid())
            db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET USUARIOS_CONFLITOCAIXA = 'S' WHERE CODIGO = 1"));
        // The rows are committed before the generators are altered with statements of their own.
        guard.Commit();
        // The seed rows wrote key 1 directly, without drawing it from a generator, so the
        // generators are brought in line afterwards. One that the schema does not define is passed
        // over, as ALTER SEQUENCE on it would fail.
        for (const char* gen : {"GEN_EMPRESA_ID", "GEN_CAD_ECF_ID", "GEN_USUARIOS_ID"})
            if (db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                              {QString::fromLatin1(gen)})
                    .isValid())
                db.ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1").arg(QLatin1String(gen)));
        // The connection has to let go of the file before it takes its final name.
        db.Close();
        // QFile::rename does not replace an existing file. If one has appeared under this name in
        // the meantime, the create fails here, that file stays, and the one just built is removed
        // below.
        if (local && !QFile::rename(building, path))
            throw EDatabaseError(QStringLiteral("Não foi possível gravar o banco em %1").arg(path));
        forget();
    } catch (...) {
        // Closing comes before the removal, since the file may still be held open. The recorded
        // name is cleared after the file is gone.
        db.Close();
        if (local) QFile::remove(building);
        forget();
        throw;
    }
}

// Reads the notes that declare a column renamed: "-- renomear: clientes.fone -> telefone" gives
// CLIENTES, FONE, TELEFONE. Without such a note an update could only see a column missing and
// another one too many, and the values would stay behind in the old one.
std::vector<Rename> LoadRenames(const QString& dir)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*--\\s*renomear:\\s*([A-Za-z0-9_$]+)\\.([A-Za-z0-9_$]+)\\s*->\\s*([A-Za-z0-9_$]+)\\s*$"),
        kCi | QRegularExpression::MultilineOption);
    std::vector<Rename> out;
    QDir d(dir);
    for (auto& f : SchemaFiles(dir)) {
        QFile file(d.filePath(f));
        // UpdateDatabase loads the statements of the same folder first, and that load stops on an
        // unreadable file, so skipping one here does not hide it.
        if (!file.open(QIODevice::ReadOnly)) continue;
        auto it = form.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            auto m = it.next();
            out.push_back({m.captured(1).toUpper(), m.captured(2).toUpper(), m.captured(3).toUpper()});
        }
    }
    return out;
}

namespace {

// None needs no statement, Widen is one ALTER ... TYPE, and Convert goes through a second column
// and a copy of the values.
enum class TypeChange { None, Widen, Convert };

bool IsExact(const ColumnInfo& c) { return c.type == 7 || c.type == 8 || c.type == 16; }
// A whole number and a decimal can share a field type; the decimal is told by a scale below zero
// (two decimal places are stored as -2) or by its subtype.
bool IsNumeric(const ColumnInfo& c) { return IsExact(c) && (c.scale < 0 || c.subType != 0); }

// The changes the engine makes in place without touching a value: longer text, a larger integer,
// more digits on either side of a decimal point, a float to a double.
TypeChange ChangeOfType(const ColumnInfo& from, const ColumnInfo& to)
{
    // Equal type keys end the comparison, so the rules below see just real differences.
    if (from.TypeKey() == to.TypeKey()) return TypeChange::None;
    // A text of another character set or collation, or one that gets shorter, is left for Convert
    // even though it stays text.
    if (from.IsText() && from.type == to.type && from.charset == to.charset && from.collation == to.collation &&
        to.charLength >= from.charLength)
        return TypeChange::Widen;
    // Integers may only grow: from type 8 to 16 widens, from 16 to 8 converts. An integer that
    // becomes a decimal matches neither this rule nor the next and converts as well.
    if (IsExact(from) && IsExact(to) && !IsNumeric(from) && !IsNumeric(to) && to.type != 7 &&
        (from.type == 7 || (from.type == 8 && to.type == 16)))
        return TypeChange::Widen;
    // Neither side of the decimal point may lose digits. NUMERIC(10,2) to NUMERIC(12,4) widens: 4
    // decimals against 2, and 8 whole digits against 8. To NUMERIC(10,4) just 6 whole digits would
    // be left, so that one converts.
    if (IsNumeric(from) && IsNumeric(to) && -to.scale >= -from.scale &&
        to.precision + to.scale >= from.precision + from.scale)
        return TypeChange::Widen;
    if (from.type == 10 && to.type == 27) return TypeChange::Widen;
    return TypeChange::Convert;
}

// A column is made by its type, default and nullability; ADD and ALTER take the same pieces.
QString DefaultValue(const QString& source)
{
    // The catalogue keeps the default with its keyword, "DEFAULT 0". The statements below write
    // SET DEFAULT themselves and need just the "0".
    static const QRegularExpression head(QStringLiteral("^DEFAULT\\s+"), kCi);
    return QString(source).remove(head);
}

QStringList FirstColumn(TDatabase& db, const QString& sql)
{
    QStringList out;
    // Names in the catalogue tables are padded with blanks, which would spoil a comparison.
    for (auto& r : QueryRows(db, sql)) out << r.value(0).toString().trimmed();
    return out;
}

// The name under which Convert fills the new column. It is the same in each table, so a leftover
// of an interrupted run can be recognised and dropped.
const char* const kTemporaryColumn = "MIRAV$NOVO";
// At two formats for each conversion, 80 of them use 160 of the engine's 255 and leave room for
// the other changes to the table.
const int kMostConversionsPerTable = 80;

// The schema's own rows (UPDATE OR INSERT ... MATCHING, or MERGE INTO for rows derived from other
// tables) by table, with the hash of their text.
struct SchemaRows {
    // Points into the statement list the map was built from, which has to live as long as the map
    // and must not be resized meanwhile.
    std::vector<const Statement*> statements;
    QString hash;
};

QMap<QString, SchemaRows> SchemaRowsByTable(const std::vector<Statement>& statements)
{
    static const QRegularExpression upsert(
        QStringLiteral("^(?:UPDATE\\s+OR\\s+INSERT|MERGE)\\s+INTO\\s+([A-Za-z0-9_$]+)"), kCi);
    QMap<QString, SchemaRows> out;
    QMap<QString, QString> text;
    for (auto& st : statements)
        if (auto m = upsert.match(st.text); m.hasMatch()) {
            // Upper case, so statements that write the same table in different cases are gathered
            // under one entry.
            const QString table = m.captured(1).toUpper();
            out[table].statements.push_back(&st);
            text[table] += st.text + QLatin1Char('\n');
        }
    // The hash covers a table's statements joined in file order: editing, adding, removing or
    // reordering one changes it, and the whole group is written again.
    for (auto it = out.begin(); it != out.end(); ++it) it->hash = Hash(text.value(it.key()));
    return out;
}

// Keeps the hash under "LINHAS " and the table's name, where Rows() looks it up in the next
// update.
void RecordSchemaRows(TDatabase& db, const QString& table, const QString& hash)
{
    db.ExecSQL(QStringLiteral(
                   "UPDATE OR INSERT INTO MIRAV_SCHEMA (OBJETO, TIPO, HASH) VALUES (?, 'LINHAS', ?) MATCHING (OBJETO)"),
               {QStringLiteral("LINHAS ") + table, hash});
}

// How a row that a change cannot take is made fit by --repair.
enum class Fix {
    None,   // by hand
    Cut,    // the column gets `fixed` (a text cut to the new width, the digits of a number, or NULL)
    Null,   // a reference to no row is emptied
    Remove, // an orphan link row goes
    Merge,  // repeated link rows become the first one, their quantities summed
};

// One row that stands in the way of a change, with what the report shows of it and what the repair
// needs. Which of the later fields count depends on fix: Cut uses old, fixed and fixedNull, Null
// uses nulled, and Merge uses keeper and summed.
struct Offence {
    QString table, key, column, value, why;
    Fix fix = Fix::None;
    QString note;       // the repair, as the list shows it
    QString old, fixed; // Cut: the value now and the one it gets
    bool fixedNull = false;
    QVariant rowKey; // value of the single-column primary key
    QString keyColumn;
    QStringList nulled; // Null: the referencing columns
    QVariant keeper;    // Merge: the row the repeated ones join
    QStringList summed;
    bool named = false; // `value` names its columns already ("A=1, B=2")

    // The row as one line of the report, such as "  CLIENTES ID=5 (FONE=123): reason; reparo:
    // note". Without a column the part in parentheses is left out, as for a CHECK, which is about
    // the whole row.
    QString Line() const
    {
        QString what = column.isEmpty() ? QString()
                       : named          ? QStringLiteral(" (%1)").arg(value)
                                        : QStringLiteral(" (%1=%2)").arg(column, value);
        return QStringLiteral("  %1 %2%3: %4; %5")
            .arg(table, key, what, why,
                 fix == Fix::None ? QStringLiteral("sem reparo automático") : QStringLiteral("reparo: ") + note);
    }
};

// One change that rows or dependents stop: rows empty when the cause is no row (a dependent view).
struct Problem {
    QString heading;
    std::vector<Offence> rows;
};

// True when the listed problems can go away without manual work. A problem without rows is about a
// dependent object, which no change to rows can cure, and a single row marked None is enough to
// refuse the whole list.
bool Repairable(const std::vector<Problem>& problems)
{
    for (auto& p : problems) {
        if (p.rows.empty()) return false;
        for (auto& o : p.rows)
            if (o.fix == Fix::None) return false;
    }
    return true;
}

QString Report(const std::vector<Problem>& problems, bool repair, bool unchanged = true)
{
    QStringList lines{QStringLiteral("O banco tem linhas ou objetos que esta versão do esquema não aceita:")};
    for (auto& p : problems) {
        lines << p.heading;
        for (auto& o : p.rows) lines << o.Line();
    }
    // Used after a repair that left something over. The rows repaired are already stored by then,
    // so the closing lines about an untouched database and about running the repair do not apply.
    if (!unchanged) return lines.join(QLatin1Char('\n'));
    lines << QStringLiteral("Nada foi alterado no banco.");
    if (Repairable(problems))
        lines << QStringLiteral(
            "Rode \"mirav-db update --repair\" para aplicar os reparos indicados; cada linha reparada fica "
            "registrada, com o valor antigo, na tabela MIRAV_REPARO.");
    else if (repair)
        lines << QStringLiteral("Há linhas sem reparo automático: corrija-as e rode a atualização de novo.");
    return lines.join(QLatin1Char('\n'));
}

// Carries out one update of one database: it plans from the two models, checks the rows, and then
// changes the structure step by step. The plan (recreate_, converted_, renamed_, typesKept_) is
// made once and read by the later steps, so an object serves a single Run. The constructor's
// arguments are kept as references and have to outlive it.
class Updater {
public:
    Updater(TDatabase& db, const std::vector<Statement>& statements, const std::vector<Rename>& renames,
            const std::vector<Link>& links, const DatabaseModel& want, bool repair, QStringList& changes)
        : db_(db), statements_(statements), renames_(renames), links_(links), want_(want), repair_(repair),
          changes_(changes)
    {
    }

    // The order of the steps is part of the logic. Checks come before changes, keys are dropped
    // before their columns change and made again after, and the model is read again wherever the
    // following step compares against what the step before has just made.
    void Run()
    {
        // Loaded before the planning, because the comparison of nullability consults it; otherwise
        // a column left nullable by an earlier update would count as a difference again.
        for (auto& o : FirstColumn(db_, QStringLiteral("SELECT OBJETO FROM MIRAV_SCHEMA WHERE TIPO = 'NULO'")))
            relaxed_.insert(o);
        have_ = ReadModel(db_);
        // Comes before PlanTables, which would otherwise take a renamed column for one the schema
        // has given up.
        PlanRenames();
        PlanTables();
        std::vector<Problem> problems = Validate();
        if (!problems.empty()) {
            // All or nothing: one row that cannot be repaired stops the run even with the repair
            // asked for, so that no row is altered for an update that would not go through.
            if (!repair_ || !Repairable(problems)) throw EDatabaseError(Report(problems, repair_));
            Repair(problems);
            // Checked again from the rows as they are now, since a repair can bring out a new
            // conflict. Two texts cut to the same ten characters may now repeat in a unique key.
            problems = Validate();
            if (!problems.empty())
                throw EDatabaseError(
                    QStringLiteral("Os reparos foram gravados (veja MIRAV_REPARO), mas ainda restam:\n") +
                    Report(problems, repair_, false));
        }
        ApplyRenames();
        RecreateTables();
        CreateTables();
        // The steps so far added and removed tables, and the renames are real from here on; the
        // model held before this line describes the old state.
        have_ = ReadModel(db_);
        DropConstraints();
        Columns();
        have_ = ReadModel(db_);
        AddConstraints();
        Indices();
        Sequences();
        // Follows the tables and columns because the routines refer to them, and restores the
        // triggers that were dropped to let a column change.
        Psql();
        Rows();
        // Added and converted columns stand at the end of their tables, so their order is read
        // afresh before it is compared.
        have_ = ReadModel(db_);
        Positions();
    }

private:
    // A declared rename that applies to this database; renames_ holds the whole list from the
    // files, including those carried out long ago.
    struct PendingRename {
        QString table, from, to;
    };

    // ---- planning -------------------------------------------------------------------------

    void PlanRenames()
    {
        for (auto& r : renames_) {
            auto it = have_.tables.find(r.table);
            if (it == have_.tables.end()) continue;
            ColumnInfo* c = it->Find(r.from);
            // With the old column gone or the new one already there, the rename has been done or
            // does not concern this database. The note can therefore stay in the schema files for
            // good.
            if (!c || it->Find(r.to)) continue;
            const TableInfo* w = want_.Table(r.table);
            // A new name the schema does not have would leave a column that nothing else in the
            // update knows.
            if (!w || !w->Find(r.to)) continue;
            c->name = r.to; // the plan sees the new name; SQL over today's rows uses the old one
            // Keyed "TABLE.NEW" with the old name as the value; Now() looks it up when SQL has to
            // address the rows before the rename.
            oldName_[r.table + QLatin1Char('.') + r.to] = r.from;
            renamed_.push_back({r.table, r.from, r.to});
            // Keys and indices take the new name too, otherwise they would differ from the
            // schema's and be judged as new. The pattern is anchored at both ends, so renaming COD
            // leaves COD_CLIENTE alone.
            for (auto& k : have_.constraints) {
                if (k.table == r.table)
                    k.columns.replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(r.from)), r.to);
                if (k.refTable == r.table)
                    k.refColumns.replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(r.from)), r.to);
            }
            for (auto& i : have_.indices)
                if (i.table == r.table)
                    i.columns.replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(r.from)), r.to);
        }
    }

    // Tables whose columns the schema redefines (types, nullability, columns gone) and that hold
    // no row may be made again; the others change column by column.
    void PlanTables()
    {
        for (auto& w : want_.tables) {
            const TableInfo* h = have_.Table(w.name);
            // A table the database lacks is a matter for CreateTables.
            if (!h) continue;
            bool redefined = false;
            for (auto& hc : h->columns) {
                const ColumnInfo* wc = w.Find(hc.name);
                // Columns that only the database has count as well; a column that only the schema
                // has does not, since adding it needs no new table.
                if (!wc || ChangeOfType(hc, *wc) != TypeChange::None || NullabilityDiffers(w.name, hc, *wc))
                    redefined = true;
            }
            for (auto& wc : w.columns) {
                const ColumnInfo* hc = h->Find(wc.name);
                if (!hc) continue;
                TypeChange t = ChangeOfType(*hc, wc);
                // Noted for tables with rows and without; the decision below may take the entry
                // out again.
                if (t == TypeChange::Convert) converted_[w.name] << wc.name;
            }
            // Making the table again is a shortcut that costs nothing when there are no rows, but
            // it needs a DROP TABLE, which a view or procedure reading the table would prevent.
            if (redefined && IsEmpty(w.name) && OnlyOwnDependents(w.name)) {
                recreate_.insert(w.name);
                // The table made again has the right types from the start. Left in the list, its
                // columns would be checked and cast for nothing.
                converted_.remove(w.name);
            } else if (converted_.value(w.name).size() > kMostConversionsPerTable) {
                // Each conversion makes the table two formats older and the engine keeps 255: a
                // table with rows and this many columns to convert keeps its types, still readable.
                typesKept_.insert(w.name, converted_.take(w.name));
                // Moving the columns out of converted_ makes the checks and the key handling treat
                // them as unchanged; Columns() finds them in typesKept_ and passes them over.
                changes_ << QStringLiteral("tipos mantidos (tabela com linhas e %1 colunas a converter): %2")
                                .arg(typesKept_.value(w.name).size())
                                .arg(w.name);
            }
        }
    }

    bool IsEmpty(const QString& table)
    {
        // "FIRST 1 1" asks for the constant 1 from the first row, so the engine need not count the
        // table.
        return !db_.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(Quoted(table))).isValid();
    }

    bool OnlyOwnDependents(const QString& table)
    {
        // The table's own triggers disappear with it and do not count, and that includes those the
        // engine keeps for its CHECKs. Foreign keys of other tables are not looked at here;
        // RecreateTables drops them.
        return db_
            .QueryValue(
                QStringLiteral(
                    "SELECT FIRST 1 1 FROM RDB$DEPENDENCIES d WHERE d.RDB$DEPENDED_ON_NAME = ? AND "
                    "d.RDB$DEPENDED_ON_TYPE = 0 "
                    "AND NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS t WHERE t.RDB$TRIGGER_NAME = d.RDB$DEPENDENT_NAME "
                    "AND t.RDB$RELATION_NAME = d.RDB$DEPENDED_ON_NAME)"),
                {table})
            .isNull();
    }

    // Name of a column in the rows as they are now (before the declared renames).
    QString Now(const QString& table, const QString& column) const
    {
        // A column that is not renamed is its own old name, so callers can pass each column
        // through here.
        return oldName_.value(table + QLatin1Char('.') + column, column);
    }

    // A column's value as it will be after the update: converted columns read through the cast.
    QString Value(const QString& table, const QString& column, const QString& alias = QString()) const
    {
        // Used where values are compared as they will be after the update. When a text column
        // becomes an integer, '01' and '1' differ today but both turn into 1, and only the cast
        // shows that they will repeat in a key.
        QString ref = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + Quoted(Now(table, column));
        if (converted_.value(table).contains(column))
            if (const ColumnInfo* w = want_.Table(table)->Find(column))
                return QStringLiteral("CAST(%1 AS %2)").arg(ref, w->TypeText(want_.charset));
        return ref;
    }

    // Text naming a row: its primary key as it is now.
    QString RowName(const QString& table, const QString& alias = QString()) const
    {
        // The result is an SQL expression, not a text: for the key ID it reads 'ID=' ||
        // COALESCE(CAST("ID" AS VARCHAR(100)), 'NULL'), so the engine builds the name for each row
        // it returns. A table without a primary key gives '?'.
        const ConstraintInfo* pk = have_.PrimaryKey(table);
        QStringList parts;
        QStringList columns = pk ? pk->columns : QStringList();
        for (auto& c : columns)
            parts << QStringLiteral("'%1=' || COALESCE(CAST(%2 AS VARCHAR(100)), 'NULL')")
                         .arg(c, (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + Quoted(Now(table, c)));
        return parts.isEmpty() ? QStringLiteral("'?'") : parts.join(QStringLiteral(" || ', ' || "));
    }

    // The objects that keep a column from being renamed or converted, which means those the update
    // cannot drop and make again by itself. Views and procedures block even when the schema
    // defines them.
    QStringList DependentsBlocking(const QString& table, const QString& column)
    {
        QStringList blocking;
        for (auto& r : QueryRows(db_, QStringLiteral("SELECT RDB$DEPENDENT_NAME, RDB$DEPENDENT_TYPE FROM "
                                                     "RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = '%1' "
                                                     "AND RDB$FIELD_NAME = '%2' AND RDB$DEPENDED_ON_TYPE = 0")
                                          .arg(table, Now(table, column)))) {
            QString name = r[0].toString().trimmed();
            if (r[1].toInt() == 2 && SchemaTriggers().contains(name)) continue; // made again from the schema
            if (r[1].toInt() == 2 && CheckOfTrigger(name).isValid()) continue;  // a CHECK, carried like the keys
            blocking << name;
        }
        // An object that uses the column in several places is recorded several times, and the
        // report should name it once.
        blocking.removeDuplicates();
        return blocking;
    }

    // The engine enforces a CHECK through triggers of its own making. This gives the name of the
    // constraint behind such a trigger, or no value when the trigger is an ordinary one.
    QVariant CheckOfTrigger(const QString& trigger)
    {
        return db_.QueryValue(
            QStringLiteral("SELECT c.RDB$CONSTRAINT_NAME FROM RDB$CHECK_CONSTRAINTS c JOIN RDB$RELATION_CONSTRAINTS rc "
                           "ON rc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME WHERE c.RDB$TRIGGER_NAME = ? "
                           "AND rc.RDB$CONSTRAINT_TYPE = 'CHECK'"),
            {trigger});
    }

    // The CHECKs over a column go before it changes and come back with the schema's constraints.
    void DropChecksOn(const QString& table, const QString& column)
    {
        for (auto& r : QueryRows(
                 db_, QStringLiteral(
                          "SELECT DISTINCT RDB$DEPENDENT_NAME FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = '%1' "
                          "AND RDB$FIELD_NAME = '%2' AND RDB$DEPENDED_ON_TYPE = 0 AND RDB$DEPENDENT_TYPE = 2")
                          .arg(table, column))) {
            // A CHECK can own more than one trigger. Once it is dropped with the first, its
            // catalogue rows are gone, so the next trigger yields an empty name and is passed
            // over.
            const QString name = CheckOfTrigger(r[0].toString().trimmed()).toString().trimmed();
            if (name.isEmpty()) continue;
            for (auto& k : have_.constraints)
                if (k.name == name) {
                    DropConstraint(k);
                    break;
                }
            // Removed from the model as well, so that a later step does not try to drop it a
            // second time. This is done after the loop, since k refers into the same list.
            std::erase_if(have_.constraints, [&](auto& h) { return h.name == name; });
        }
    }

    const QSet<QString>& SchemaTriggers()
    {
        // Collected at the first call and kept, because classifying the statements again for each
        // dependent would repeat the same work.
        if (schemaTriggers_.isEmpty())
            for (auto& st : statements_) {
                Classified c = Classify(st.text);
                if (c.kind == Kind::Psql && c.objectType == QLatin1String("TRIGGER")) schemaTriggers_.insert(c.name);
            }
        return schemaTriggers_;
    }

    // True for a table whose rows go through the update. One that is new or made again has no
    // rows, so the checks leave it out.
    bool Kept(const QString& table) const { return have_.Table(table) && !recreate_.contains(table); }

    // A NOT NULL column without a default that an update added to rows that have no value for
    // it stays nullable: the difference is recorded and no longer counts.
    static QString RelaxedKey(const QString& table, const QString& column)
    {
        // Builds the key under which MIRAV_SCHEMA remembers such a column: "NULO CLIENTES.FONE".
        return QStringLiteral("NULO %1.%2").arg(table, column);
    }
    bool NullabilityDiffers(const QString& table, const ColumnInfo& h, const ColumnInfo& w) const
    {
        // The exception works in one direction: it covers a column the schema requires and the
        // database leaves nullable. A column that is required here and optional in the schema
        // still counts as different.
        return h.notNull != w.notNull && !(w.notNull && relaxed_.contains(RelaxedKey(table, w.name)));
    }

    // Columns this update adds hold no value yet, so no row can break a rule over them.
    bool HasColumns(const QString& table, const QStringList& columns) const
    {
        const TableInfo* h = have_.Table(table);
        // One missing column is enough for false, and so is a table the database does not have.
        for (auto& c : columns)
            if (!h || !h->Find(c)) return false;
        return true;
    }

    bool TouchesConverted(const ConstraintInfo& k) const
    {
        // A constraint over a converted column has to go and come back even if its definition is
        // the same, because the column under it is replaced. For a foreign key either side is
        // enough.
        for (auto& c : k.columns)
            if (converted_.value(k.table).contains(c)) return true;
        if (k.kind == QLatin1String("FOREIGN KEY"))
            for (auto& c : k.refColumns)
                if (converted_.value(k.refTable).contains(c)) return true;
        return false;
    }

    bool HaveMatching(const ConstraintInfo& k) const
    {
        // Compared by signature, not by name, so a constraint that is called something else in
        // this database is still recognised.
        for (auto& h : have_.constraints)
            if (h.Signature() == k.Signature()) return true;
        return false;
    }

    // ---- validation: every check runs over today's rows, before anything changes -----------

    std::vector<Problem> Validate()
    {
        // The problems are gathered rather than thrown at the first one, so a single run shows the
        // full list to be worked through.
        std::vector<Problem> problems;
        // A problem without rows, which Repairable answers with false.
        auto structural = [&](const QString& text) { problems.push_back({text, {}}); };
        // A check that found no rows adds no heading.
        auto withRows = [&](const QString& heading, std::vector<Offence> rows) {
            if (!rows.empty()) problems.push_back({heading, std::move(rows)});
        };
        // The new name is passed because the plan already uses it; DependentsBlocking turns it
        // back into the old one for the catalogue.
        for (auto& r : renamed_)
            for (auto& d : DependentsBlocking(r.table, r.to))
                structural(QStringLiteral("A coluna %1.%2 não pode ser renomeada para %3: %4 depende dela.")
                               .arg(r.table, r.from, r.to, d));
        for (auto it = converted_.constBegin(); it != converted_.constEnd(); ++it) {
            const QString& table = it.key();
            for (auto& column : it.value()) {
                const ColumnInfo* h = have_.Table(table)->Find(column);
                const ColumnInfo* w = want_.Table(table)->Find(column);
                for (auto& d : DependentsBlocking(table, column))
                    structural(QStringLiteral("A coluna %1.%2 não pode mudar de tipo: %3 depende dela.")
                                   .arg(table, column, d));
                withRows(QStringLiteral(
                             "A coluna %1.%2 não pode ser convertida de %3 para %4; linhas cujo valor não converte:")
                             .arg(table, column, h->TypeText(have_.charset), w->TypeText(want_.charset)),
                         Unconvertible(table, *h, *w));
            }
        }
        for (auto& w : want_.tables) {
            if (!Kept(w.name)) continue;
            for (auto& wc : w.columns) {
                const ColumnInfo* hc = have_.Table(w.name)->Find(wc.name);
                // Only the step from optional to required can fail on existing rows. A column the
                // database lacks has no values to check, and Columns() settles how it is added.
                if (!hc || !NullabilityDiffers(w.name, *hc, wc) || !wc.notNull) continue;
                std::vector<Offence> rows;
                // These rows keep Fix::None, since no value can be derived for them, and so they
                // have to be filled by hand.
                for (auto& r : QueryRows(db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL")
                                                  .arg(RowName(w.name), Quoted(w.name), Quoted(Now(w.name, wc.name)))))
                    rows.push_back(Row(w.name, r[0].toString(), wc.name, QStringLiteral("NULL"),
                                       QStringLiteral("sem valor numa coluna que passa a ser obrigatória")));
                withRows(QStringLiteral("A coluna %1.%2 passa a ser obrigatória, mas estas linhas não têm valor:")
                             .arg(w.name, wc.name),
                         std::move(rows));
            }
        }
        // A table keyed by other columns now: when the new key is over columns the rows already
        // have, the rows are checked against it below like against every other key, and the old
        // key goes first; a key over a column still to come cannot be carried over row by row.
        for (auto& k : want_.constraints) {
            if (k.kind != QLatin1String("PRIMARY KEY") || !Kept(k.table) || IsEmpty(k.table)) continue;
            const TableInfo* table = have_.Table(k.table);
            bool columnsExist = true;
            for (auto& c : k.columns) {
                QString before = c;
                for (auto& r : renames_)
                    if (r.table == k.table && r.to == c) before = r.from;
                columnsExist = columnsExist && table->Find(before);
            }
            if (columnsExist) continue;
            for (auto& h : have_.constraints) {
                if (h.kind != QLatin1String("PRIMARY KEY") || h.table != k.table) continue;
                QStringList now;
                for (auto& c : h.columns) {
                    QString name = c;
                    for (auto& r : renames_)
                        if (r.table == k.table && r.from == c) name = r.to;
                    now << name;
                }
                if (now != k.columns)
                    structural(
                        QStringLiteral("A tabela %1 passou a ter a chave (%2) em lugar de (%3) e já tem linhas; "
                                       "ela só é substituída enquanto estiver vazia.")
                            .arg(k.table, k.columns.join(QStringLiteral(", ")), h.columns.join(QStringLiteral(", "))));
            }
        }
        for (auto& k : want_.constraints) {
            // A constraint already in force needs no look at the rows, unless a conversion will
            // change the values it was checked with. One over a column still to be added is passed
            // over, as its columns are not there to be queried.
            if (!Kept(k.table) || (HaveMatching(k) && !TouchesConverted(k)) || !HasColumns(k.table, k.columns))
                continue;
            withRows(QStringLiteral("A restrição %1 da tabela %2 não pode ser criada: as linhas existentes a violam:")
                         .arg(k.Label(), k.table),
                     Violations(k));
        }
        for (auto& i : want_.indices) {
            // An expression index is checked by the engine when it is made.
            if (!i.unique || !i.expression.isEmpty() || !Kept(i.table) || !HasColumns(i.table, i.columns)) continue;
            auto h = have_.indices.constFind(i.name);
            if (h != have_.indices.constEnd() && h->Signature() == i.Signature()) continue;
            withRows(QStringLiteral("O índice único %1 da tabela %2 não pode ser criado: valores repetidos:")
                         .arg(i.name, i.table),
                     Duplicates(i.table, i.columns, QStringLiteral("valor repetido no índice único %1").arg(i.name)));
        }
        return problems;
    }

    Offence Row(const QString& table, const QString& key, const QString& column, const QString& value,
                const QString& why) const
    {
        // The repair stays at None until the caller chooses one, so a kind of conflict without a
        // rule of its own is reported for manual work.
        Offence o;
        o.table = table;
        o.key = key;
        o.column = column;
        o.value = value;
        o.why = why;
        return o;
    }

    // The primary key columns of a table as they are now, when it has one of one column: rows
    // are repaired by it.
    QString SingleKey(const QString& table) const
    {
        const ConstraintInfo* pk = have_.PrimaryKey(table);
        // Empty for a table without a primary key or with one of several columns. The repairs
        // Null, Remove and Merge address a single row and are not offered then; Cut works by value
        // and does not need it.
        return pk && pk->columns.size() == 1 ? Now(table, pk->columns[0]) : QString();
    }

    QString KeySelect(const QString& table, const QString& alias) const
    {
        const QString key = SingleKey(table);
        // The literal NULL holds the place in the column list, so the reader finds the key at the
        // same position either way.
        return key.isEmpty() ? QStringLiteral("NULL") : alias + QLatin1Char('.') + Quoted(key);
    }

    const Link* LinkOf(const QString& table) const
    {
        // Null when the table is not declared as a link. The pointer refers into the caller's
        // list.
        for (auto& l : links_)
            if (l.table == table) return &l;
        return nullptr;
    }

    std::vector<Offence> Unconvertible(const QString& table, const ColumnInfo& h, const ColumnInfo& w)
    {
        // Each value goes through the cast on its own, so the rows that fail can be named.
        QString block =
            QStringLiteral("EXECUTE BLOCK RETURNS (K VARCHAR(1000), V VARCHAR(4000)) AS\n"
                           "DECLARE X %1;\nDECLARE Y %2;\nBEGIN\n"
                           "  FOR SELECT %3, %4 FROM %5 WHERE %4 IS NOT NULL INTO K, X DO\n"
                           "  BEGIN\n    BEGIN\n      Y = CAST(X AS %2);\n"
                           "      WHEN ANY DO BEGIN V = CAST(X AS VARCHAR(4000)); SUSPEND; END\n    END\n  END\nEND")
                .arg(h.TypeText(have_.charset), w.TypeText(want_.charset), RowName(table), Quoted(Now(table, h.name)),
                     Quoted(table));
        // The block returns a row just when its cast raised an error: the handler sits inside the
        // loop, so one bad value is reported and the next row is tried. Each row read below is
        // therefore an offence.
        const QString type = w.TypeText(want_.charset);
        std::vector<Offence> out;
        for (auto& r : QueryRows(db_, block)) {
            const QString value = r[1].toString();
            Offence o = Row(table, r[0].toString(), h.name, value, QStringLiteral("não converte para %1").arg(type));
            o.old = value;
            // A text that is too long keeps its first characters: with 14 characters for a width
            // of 10 the last four go, and the old value is kept in the repair log.
            if (h.IsText() && w.IsText()) {
                o.why =
                    QStringLiteral("tem %1 caracteres e a coluna passa a ter %2").arg(value.size()).arg(w.charLength);
                o.fix = Fix::Cut;
                o.fixed = value.left(w.charLength);
                o.note = QStringLiteral("cortado para \"%1\"").arg(o.fixed);
            } else if (h.IsText() && IsExact(w)) {
                // For a text that becomes a number the plain digits are kept, so "12.345-6"
                // becomes 123456. QChar::isDigit also accepts digits of other scripts, which is
                // why the code point is limited as well.
                QString digits;
                for (QChar c : value)
                    if (c.isDigit() && c.unicode() < 128) digits += c;
                // Nothing is left to convert: an optional column becomes NULL, a required one
                // cannot, and the row stays without an automatic repair.
                if (digits.isEmpty() && !w.notNull) {
                    o.fix = Fix::Cut;
                    o.fixedNull = true;
                    o.note = QStringLiteral("sem dígitos: fica vazio");
                } else if (!digits.isEmpty() && Casts(digits, type)) {
                    // The digits were tried against the real type before this is offered, so a
                    // string of digits too long for an integer is left for manual work.
                    o.fix = Fix::Cut;
                    o.fixed = digits;
                    o.note = QStringLiteral("ficam os dígitos (%1)").arg(digits);
                }
            }
            out.push_back(o);
        }
        return out;
    }

    bool Casts(const QString& value, const QString& type)
    {
        try {
            // The inner cast gives the parameter a type, the outer one is the conversion being
            // tested. RDB$DATABASE has a single row, so the expression is evaluated once.
            db_.QueryValue(QStringLiteral("SELECT CAST(CAST(? AS VARCHAR(4000)) AS %1) FROM RDB$DATABASE").arg(type),
                           {value});
            return true;
        } catch (const rtl::Exception&) {
            // The refusal is the answer asked for, not a failure of the run.
            return false;
        }
    }

    // Every row of a repeated key, the rows of one value together, the lowest key first. The
    // repeated values are found by grouping (one pass), then their rows one value at a time.
    std::vector<Offence> Duplicates(const QString& table, const QStringList& columns, const QString& why)
    {
        // Three pieces for each column: the value as it will be, the condition that leaves NULLs
        // out, and the comparison with one group's value through the parameters g0, g1 and so on.
        QStringList values, notNull, same;
        for (int i = 0; i < columns.size(); ++i) {
            values << Value(table, columns[i]);
            notNull << Quoted(Now(table, columns[i])) + QStringLiteral(" IS NOT NULL");
            same << Value(table, columns[i]) + QStringLiteral(" = :g%1").arg(i);
        }
        const auto groups = QueryRows(
            db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1")
                     .arg(values.join(QStringLiteral(", ")), Quoted(table), notNull.join(QStringLiteral(" AND "))));
        std::vector<Offence> out;
        if (groups.empty()) return out;
        const QString key = SingleKey(table);
        const Link* link = LinkOf(table);
        // Rows may be merged only when the repeated columns are exactly those that define the
        // link; with fewer or other columns the rows could be different links. They are compared
        // as sets, so the order in which the note lists them does not matter.
        const bool merge =
            link && !key.isEmpty() &&
            QSet<QString>(link->columns.begin(), link->columns.end()) == QSet<QString>(columns.begin(), columns.end());
        for (const QVariantList& group : groups) {
            QStringList shown;
            for (int i = 0; i < columns.size(); ++i) shown << columns[i] + QLatin1Char('=') + group.value(i).toString();
            QVariant keeper;
            bool first = true;
            TQuery q(&db_);
            // Ordered by key so that the first row read is the one with the lowest key, which
            // becomes the keeper. A table without a single key is read unordered, and its rows are
            // listed without a repair.
            q.SQL.SetText(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%5")
                              .arg(RowName(table), key.isEmpty() ? QStringLiteral("NULL") : Quoted(key), Quoted(table),
                                   same.join(QStringLiteral(" AND ")),
                                   key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + Quoted(key)));
            for (int i = 0; i < columns.size(); ++i)
                q.ParamByName(QStringLiteral("g%1").arg(i)).SetValue(group.value(i));
            for (q.Open(); !q.Eof(); q.Next()) {
                Offence o = Row(table, q.Fields(0)->AsString(), columns.join(QStringLiteral(", ")),
                                shown.join(QStringLiteral(", ")), why);
                o.named = true;
                o.rowKey = q.Fields(1)->Value();
                o.keyColumn = key;
                // With keys 3, 7 and 9 holding the same values, 3 is the keeper, and the offences
                // for 7 and 9 carry it as the row to join.
                if (first) keeper = o.rowKey;
                first = false;
                // The keeper is listed too, with a note of its own, so the report and the log show
                // where the quantities end up.
                if (merge) {
                    o.fix = Fix::Merge;
                    o.keeper = keeper;
                    o.summed = link->summed;
                    o.note = o.rowKey == keeper
                                 ? QStringLiteral("fica, somando as repetidas (%1)")
                                       .arg(link->summed.join(QStringLiteral(", ")))
                                 : QStringLiteral("somada à linha %1=%2 e removida").arg(key, keeper.toString());
                }
                out.push_back(o);
            }
        }
        return out;
    }

    // Finds the rows that would make the engine refuse the constraint, in three ways: the negated
    // condition for a CHECK, grouping for a unique or primary key, and a search for missing
    // parents for a foreign key.
    std::vector<Offence> Violations(const ConstraintInfo& k)
    {
        if (k.kind == QLatin1String("CHECK")) {
            // Takes off the word CHECK and leaves the condition in its parentheses, ready to stand
            // after NOT. A row for which the condition is unknown because of a NULL is not listed,
            // which agrees with the engine: a CHECK accepts it.
            static const QRegularExpression head(QStringLiteral("^CHECK\\s*"), kCi);
            std::vector<Offence> out;
            try {
                for (auto& r :
                     QueryRows(db_, QStringLiteral("SELECT %1 FROM %2 WHERE NOT %3")
                                        .arg(RowName(k.table), Quoted(k.table), QString(k.check).remove(head))))
                    out.push_back(Row(k.table, r[0].toString(), QString(), QString(),
                                      QStringLiteral("não atende a %1").arg(k.check)));
            } catch (const rtl::Exception&) {
                // a condition over columns this update renames or makes: the engine holds it from now on
            }
            return out;
        }
        if (k.kind != QLatin1String("FOREIGN KEY")) {
            std::vector<Offence> out =
                Duplicates(k.table, k.columns, QStringLiteral("valor repetido na chave %1").arg(k.Label()));
            // Grouping leaves NULLs out, and a primary key does not admit them, so rows with an
            // empty key column are looked for separately.
            if (k.kind == QLatin1String("PRIMARY KEY")) {
                QStringList nulls;
                for (auto& c : k.columns) nulls << Quoted(Now(k.table, c)) + QStringLiteral(" IS NULL");
                for (auto& r :
                     QueryRows(db_, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                        .arg(RowName(k.table), Quoted(k.table), nulls.join(QStringLiteral(" OR ")))))
                    out.push_back(Row(k.table, r[0].toString(), k.columns.join(QStringLiteral(", ")),
                                      QStringLiteral("NULL"), QStringLiteral("linha sem chave")));
            }
            return out;
        }
        QStringList notNull, match, shown;
        for (int i = 0; i < k.columns.size(); ++i) {
            // A reference with an empty column points at nothing and is not checked.
            notNull << QStringLiteral("C.") + Quoted(Now(k.table, k.columns[i])) + QStringLiteral(" IS NOT NULL");
            // Both sides are compared as they will be after the conversions, since parent and
            // child columns may change type in the same update.
            match << QStringLiteral("%1 = %2").arg(Value(k.refTable, k.refColumns[i], QStringLiteral("P")),
                                                   Value(k.table, k.columns[i], QStringLiteral("C")));
            shown << QStringLiteral("'%1=' || CAST(C.%2 AS VARCHAR(100))")
                         .arg(k.columns[i], Quoted(Now(k.table, k.columns[i])));
        }
        QString missingParent = Kept(k.refTable) && HasColumns(k.refTable, k.refColumns)
                                    ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 P WHERE %2)")
                                          .arg(Quoted(k.refTable), match.join(QStringLiteral(" AND ")))
                                    : QString(); // a parent made by this update has no rows yet
        const Link* link = LinkOf(k.table);
        bool linkColumns = link != nullptr;
        // True when the reference is wholly part of what makes up the link. Such a row says
        // nothing once its partner is gone, so it is removed instead of being emptied.
        for (auto& c : k.columns) linkColumns = linkColumns && link->columns.contains(c);
        bool nullable = true;
        // Judged by the schema's columns, not by today's: a reference can be emptied just where
        // the column may be NULL after the update.
        for (auto& c : k.columns) nullable = nullable && !want_.Table(k.table)->Find(c)->notNull;
        const QString key = SingleKey(k.table);
        std::vector<Offence> out;
        for (auto& r :
             QueryRows(db_, QStringLiteral("SELECT %1, %2, %3 FROM %4 C WHERE %5%6")
                                .arg(RowName(k.table, QStringLiteral("C")), shown.join(QStringLiteral(" || ', ' || ")),
                                     KeySelect(k.table, QStringLiteral("C")), Quoted(k.table),
                                     notNull.join(QStringLiteral(" AND ")), missingParent))) {
            Offence o = Row(k.table, r[0].toString(), k.columns.join(QStringLiteral(", ")), r[1].toString(),
                            QStringLiteral("aponta para uma linha de %1 que não existe").arg(k.refTable));
            o.named = true;
            o.rowKey = r[2];
            o.keyColumn = key;
            // The reference in readable form, such as "COD_CLIENTE=17", which the log keeps as the
            // old value.
            o.old = r[1].toString();
            if (!key.isEmpty() && linkColumns) {
                o.fix = Fix::Remove;
                o.note = QStringLiteral("vínculo órfão removido");
            } else if (!key.isEmpty() && nullable) {
                o.fix = Fix::Null;
                o.nulled = k.columns;
                o.note = QStringLiteral("a referência fica vazia");
            }
            out.push_back(o);
        }
        return out;
    }

    // ---- repair -----------------------------------------------------------------------------

    // The documented repair of every listed row, in one transaction, each row logged in
    // MIRAV_REPARO with its old value.
    void Repair(const std::vector<Problem>& problems)
    {
        // The log table is made before the transaction opens, so that the rows written inside it
        // find it in place.
        if (!TableExists(db_, QStringLiteral("MIRAV_REPARO"))) Exec(QString::fromLatin1(kRepairTable));
        TTransactionGuard guard(&db_, QStringLiteral("reparo das linhas"));
        // Holds "TABLE.COLUMN=value" for the texts and numbers already replaced.
        QSet<QString> done;    // a value repaired once serves every row holding it
        QSet<QString> removed; // rows already gone
        // Identifies a row across problems, for example "ITENS|7", since one row can break several
        // rules.
        auto rowId = [](const Offence& o) { return o.table + QLatin1Char('|') + o.rowKey.toString(); };
        auto log = [&](const Offence& o, const QString& oldValue, const QString& newValue) {
            db_.ExecSQL(
                QStringLiteral(
                    "INSERT INTO MIRAV_REPARO (REPARO_ID, TABELA, CHAVE, COLUNA, VALOR_ANTIGO, VALOR_NOVO, REPARO) "
                    "VALUES ((SELECT COALESCE(MAX(REPARO_ID), 0) + 1 FROM MIRAV_REPARO), ?, ?, ?, ?, ?, ?)"),
                {o.table, o.key, o.column, oldValue, newValue, o.why + QStringLiteral("; ") + o.note});
        };
        // The whole row as text, "ID=7, QTD=2, ...", taken before it is deleted or changed so that
        // it could be written again by hand. A row that is no longer there gives an empty text.
        auto dump = [&](const Offence& o) {
            QStringList cells;
            TQuery q(&db_);
            q.SQL.SetText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :k").arg(Quoted(o.table), Quoted(o.keyColumn)));
            q.ParamByName(QStringLiteral("k")).SetValue(o.rowKey);
            q.Open();
            if (!q.Eof())
                for (int i = 0; i < q.FieldCount(); ++i)
                    cells << q.Fields(i)->FieldName() + QLatin1Char('=') +
                                 (q.Fields(i)->IsNull() ? QStringLiteral("NULL") : q.Fields(i)->AsString());
            return cells.join(QStringLiteral(", "));
        };
        // Orphans go first, so a merge never counts a row that is removed.
        std::vector<const Offence*> order;
        for (auto& p : problems)
            for (auto& o : p.rows)
                if (o.fix != Fix::Merge) order.push_back(&o);
        for (auto& p : problems)
            for (auto& o : p.rows)
                if (o.fix == Fix::Merge) order.push_back(&o);
        for (const Offence* po : order) {
            const Offence& o = *po;
            switch (o.fix) {
            case Fix::Cut: {
                const QString column = Quoted(Now(o.table, o.column));
                const QString id = o.table + QLatin1Char('.') + o.column + QLatin1Char('=') + o.old;
                // The UPDATE goes by value and reaches each row that holds it, so it runs once
                // even if fifty rows are listed. The log still gets a line for each of them.
                if (!done.contains(id)) {
                    done.insert(id);
                    db_.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(Quoted(o.table), column),
                                {o.fixedNull ? QVariant() : QVariant(o.fixed), o.old});
                }
                log(o, o.old, o.fixedNull ? QString() : o.fixed);
                break;
            }
            case Fix::Null: {
                QStringList sets;
                // The columns of the reference are emptied together, since half of a key would be
                // no reference either.
                for (auto& c : o.nulled) sets << Quoted(Now(o.table, c)) + QStringLiteral(" = NULL");
                db_.ExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(Quoted(o.table), sets.join(QStringLiteral(", ")), Quoted(o.keyColumn)),
                            {o.rowKey});
                log(o, o.old, QString());
                break;
            }
            case Fix::Remove: {
                // A link row can lack both its partners and then appears under two foreign keys;
                // the second time there is nothing left to delete.
                if (removed.contains(rowId(o))) break;
                // Logged before the DELETE, because dump reads the row from the table.
                log(o, dump(o), QString());
                db_.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Quoted(o.table), Quoted(o.keyColumn)),
                            {o.rowKey});
                removed.insert(rowId(o));
                break;
            }
            case Fix::Merge: {
                if (removed.contains(rowId(o))) break;
                if (o.rowKey == o.keeper) {
                    log(o, dump(o), QString()); // the sums arrive with the rows merged into it
                    break;
                }
                const QString before = dump(o);
                // The same offence seen from the row that stays: with the key exchanged it serves
                // to look up and to dump the keeper.
                Offence keeperRow = o;
                keeperRow.rowKey = o.keeper;
                // The keeper may have been an orphan itself and been deleted by the pass over the
                // other repairs. This row then keeps its values, and the log shows the same
                // content before and after.
                if (removed.contains(rowId(keeperRow))) { // the row it merges into is gone: it stays as it is
                    log(o, before, before);
                    break;
                }
                QStringList sets;
                // Adds this row's quantity to the keeper's and takes NULL as 0: if row 3 holds 5
                // and row 7 holds 2, row 3 ends with 7. The rows of a group come one after
                // another, so a third adds to the sum so far.
                for (auto& s : o.summed)
                    sets << QStringLiteral("%1 = COALESCE(%1, 0) + COALESCE((SELECT %1 FROM %2 WHERE %3 = ?), 0)")
                                .arg(Quoted(Now(o.table, s)), Quoted(o.table), Quoted(o.keyColumn));
                QVariantList params;
                // The placeholders in order: this row's key once for each summed column, then the
                // keeper's key for the WHERE. With two sums, row 7 and keeper 3 that is 7, 7, 3.
                for (int i = 0; i < o.summed.size(); ++i) params << o.rowKey;
                params << o.keeper;
                // A link declared without quantities has nothing to add up, and the repeated row
                // is simply deleted.
                if (!sets.isEmpty())
                    db_.ExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(Quoted(o.table), sets.join(QStringLiteral(", ")), Quoted(o.keyColumn)),
                                params);
                // Must follow the UPDATE, which reads the quantities from this very row.
                db_.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Quoted(o.table), Quoted(o.keyColumn)),
                            {o.rowKey});
                removed.insert(rowId(o));
                log(o, before, dump(keeperRow));
                break;
            }
            // Not reached in practice, because Run repairs only lists in which each row has a
            // repair.
            case Fix::None: break;
            }
        }
        guard.Commit();
        int count = 0;
        // Counts the listed offences, so a row that stands under two headings counts twice.
        for (auto& p : problems) count += int(p.rows.size());
        changes_ << QStringLiteral("linhas reparadas: %1 (registradas em MIRAV_REPARO)").arg(count);
    }

    // ---- changes ----------------------------------------------------------------------------

    void Exec(const QString& sql) { db_.ExecDirect(sql); }

    // Triggers of the schema that read a column are dropped before the column changes and made
    // again from their definitions at the end of the run.
    void DropSchemaTriggersOn(const QString& table, const QString& column)
    {
        // Assumes that the triggers of the CHECKs are already gone, so DropChecksOn runs before
        // it. Triggers the schema does not define were reported by Validate and stop the run
        // before this point.
        for (auto& r : QueryRows(
                 db_, QStringLiteral(
                          "SELECT DISTINCT RDB$DEPENDENT_NAME FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = '%1' "
                          "AND RDB$FIELD_NAME = '%2' AND RDB$DEPENDED_ON_TYPE = 0 AND RDB$DEPENDENT_TYPE = 2")
                          .arg(table, column)))
            Exec(QStringLiteral("DROP TRIGGER %1").arg(Quoted(r[0].toString().trimmed())));
    }

    void ApplyRenames()
    {
        for (auto& r : renamed_) {
            // The catalogue still knows the column by its old name, hence r.from here and below,
            // while DropKeysOver searches the planned model and takes r.to.
            DropChecksOn(r.table, r.from);
            DropSchemaTriggersOn(r.table, r.from);
            DropKeysOver(r.table, r.to);
            Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(Quoted(r.table), Quoted(r.from), Quoted(r.to)));
            changes_ << QStringLiteral("coluna renomeada: %1.%2 -> %3").arg(r.table, r.from, r.to);
        }
    }

    // The engine renames no column of a key: the keys over the column and the foreign keys that
    // point at it go first, and come back under the new name with the schema's constraints.
    // (The plan already calls the column by its new name.)
    void DropKeysOver(const QString& table, const QString& column)
    {
        // Copies are collected first, since the loop below removes entries from the list being
        // searched.
        std::vector<ConstraintInfo> drop;
        for (auto& k : have_.constraints)
            if ((k.table == table && k.columns.contains(column)) ||
                (k.kind == QLatin1String("FOREIGN KEY") && k.refTable == table && k.refColumns.contains(column)))
                drop.push_back(k);
        // A key cannot be dropped while a foreign key points at it, so the foreign keys go first.
        std::stable_partition(drop.begin(), drop.end(), [](auto& k) { return k.kind == QLatin1String("FOREIGN KEY"); });
        for (auto& k : drop) {
            DropConstraint(k);
            std::erase_if(have_.constraints, [&](auto& h) { return h.name == k.name; });
        }
    }

    void DropConstraint(const ConstraintInfo& k)
    {
        // Dropped by the name it has in this database, which may differ from the schema's.
        Exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(Quoted(k.table), Quoted(k.name)));
        changes_ << QStringLiteral("restrição removida: %1 %2").arg(k.table, k.Label());
    }

    void RecreateTables()
    {
        for (auto& table : recreate_) {
            // Foreign keys from other tables would stop the DROP TABLE. AddConstraints makes them
            // again, because the model read afterwards no longer has them. A table's references to
            // itself go with the table.
            for (auto& k : have_.constraints)
                if (k.kind == QLatin1String("FOREIGN KEY") && k.refTable == table && k.table != table)
                    DropConstraint(k);
            Exec(QStringLiteral("DROP TABLE %1").arg(Quoted(table)));
            // The columns the schema adds later go in one statement: a table that grew over the
            // years takes hundreds, each a commit and a new format of the table. Refused, they go
            // one at a time, to name the statement the engine refuses.
            std::vector<std::pair<const Statement*, QString>> added;
            auto addPending = [&] {
                if (added.empty()) return;
                QStringList bodies;
                for (auto& a : added) bodies << a.second;
                try {
                    // The joined form reads "ALTER TABLE T ADD A INTEGER, ADD B VARCHAR(10)".
                    Exec(QStringLiteral("ALTER TABLE %1 ADD %2")
                             .arg(Quoted(table), bodies.join(QStringLiteral(", ADD "))));
                } catch (const rtl::Exception&) {
                    // The engine refused the joined statement as a whole, so the columns are tried
                    // again from the first one on.
                    for (auto& a : added) {
                        try {
                            Exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(Quoted(table), a.second));
                        } catch (const rtl::Exception& e) {
                            Rethrow(*a.first, e);
                        }
                    }
                }
                added.clear();
            };
            for (auto& st : statements_) {
                Classified c = Classify(st.text);
                // Other kinds of statement can carry the same name, so the kind is checked as
                // well.
                if (c.name != table) continue;
                if (c.kind == Kind::AddColumn) {
                    added.emplace_back(&st, c.body);
                    continue;
                }
                if (c.kind != Kind::Table) continue;
                // Columns collected so far go in before the next CREATE TABLE, which keeps the
                // order of the files.
                addPending();
                try {
                    Exec(st.text);
                } catch (const rtl::Exception& e) {
                    Rethrow(st, e);
                }
            }
            addPending();
            changes_ << QStringLiteral("tabela recriada (estava vazia): %1").arg(table);
        }
    }

    void CreateTables()
    {
        for (auto& st : statements_) {
            Classified c = Classify(st.text);
            // Just the CREATE TABLE is run here. Columns that later files add to the table are
            // missing in the model read next, and Columns() adds them while the table is still
            // empty.
            if (c.kind != Kind::Table || have_.Table(c.name) || recreate_.contains(c.name)) continue;
            try {
                Exec(st.text);
            } catch (const rtl::Exception& e) {
                Rethrow(st, e);
            }
            changes_ << QStringLiteral("tabela criada: %1").arg(c.name);
        }
    }

    void DropConstraints()
    {
        std::vector<ConstraintInfo> drop;
        for (auto& k : have_.constraints) {
            // Tables the schema does not know keep their constraints, unless one of their foreign
            // keys points at a key that goes.
            if (!want_.Table(k.table)) continue;
            bool wanted = false;
            for (auto& w : want_.constraints)
                if (w.Signature() == k.Signature()) wanted = true;
            // A constraint leaves when the schema has no equal one, or when a column under it is
            // converted; in the second case AddConstraints puts it back.
            if (!wanted || TouchesConverted(k)) drop.push_back(k);
        }
        // A key that goes takes the foreign keys that point at it along.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& k : have_.constraints) {
                if (k.kind != QLatin1String("FOREIGN KEY")) continue;
                bool listed = std::any_of(drop.begin(), drop.end(), [&](auto& d) { return d.name == k.name; });
                bool orphan = std::any_of(drop.begin(), drop.end(), [&](auto& d) {
                    return d.kind != QLatin1String("FOREIGN KEY") && d.table == k.refTable && d.columns == k.refColumns;
                });
                // Each foreign key is added at most once, so the loop ends; the names keep one
                // from being dropped twice.
                if (!listed && orphan) {
                    drop.push_back(k);
                    grew = true;
                }
            }
        }
        std::stable_partition(drop.begin(), drop.end(), [](auto& k) { return k.kind == QLatin1String("FOREIGN KEY"); });
        for (auto& k : drop) DropConstraint(k);
        for (auto& i : have_.indices) {
            // An expression index names no column: it goes whenever a column of its table converts.
            bool onConverted = !i.expression.isEmpty() && !converted_.value(i.table).isEmpty();
            for (auto& c : i.columns) onConverted = onConverted || converted_.value(i.table).contains(c);
            auto w = want_.indices.constFind(i.name);
            // An index of which only the definition changed is dropped here and made by Indices(),
            // which goes by name. An index the schema does not have is left alone unless a
            // converted column is under it.
            bool changed = w != want_.indices.constEnd() && w->Signature() != i.Signature();
            if (onConverted || changed) {
                Exec(QStringLiteral("DROP INDEX %1").arg(Quoted(i.name)));
                changes_ << QStringLiteral("índice removido: %1").arg(i.name);
            }
        }
    }

    // The text that defines a column in the schema files, for adding it to an existing table.
    // Empty if no statement defines it.
    QString DefinitionOf(const QString& table, const QString& column)
    {
        // The column definitions of every table, by column name, read once: the first statement
        // that defines a column holds.
        if (!definitionsRead_) {
            // Entries of the list that are constraints of the table, not columns. The word
            // boundary keeps a column called CHECKED from being taken for one.
            static const QRegularExpression constraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                                       kCi);
            static const QRegularExpression space(QStringLiteral("\\s+"));
            for (auto& st : statements_) {
                Classified c = Classify(st.text);
                QStringList defs;
                if (c.kind == Kind::Table) defs = SplitDefinitions(c.body);
                else if (c.kind == Kind::AddColumn) defs << c.body;
                else continue;
                auto& columns = definitions_[c.name];
                for (auto& def : defs) {
                    if (constraint.match(def).hasMatch()) continue;
                    // The first word of a definition is its name; it is folded like the
                    // catalogue's names so that the lookup by model name finds it.
                    const QString name = IdentifierOf(def.section(space, 0, 0));
                    if (!columns.contains(name)) columns.insert(name, def);
                }
            }
            definitionsRead_ = true;
        }
        return definitions_.value(table).value(column);
    }

    void Columns()
    {
        for (auto& w : want_.tables) {
            const TableInfo* h = have_.Table(w.name);
            // A table made again already has the schema's columns.
            if (!h || recreate_.contains(w.name)) continue;
            const QString table = Quoted(w.name);
            // Consecutive added columns go in one statement: an old database lacks hundreds, and
            // each statement is a commit of its own. Adding columns leaves the table's rows as they were.
            int empty = -1;
            // added holds the definitions waiting for one ALTER, required the columns to be set
            // NOT NULL after it, and relaxed the keys of columns that have to stay nullable
            // because the existing rows have no value for them.
            QStringList added, relaxed, required;
            auto addPending = [&] {
                if (added.isEmpty()) return;
                // The statements depend on this order: a column has to exist before it can be made
                // required, and the note about a nullable column is written once it is really
                // there.
                Exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, added.join(QStringLiteral(", ADD "))));
                for (auto& c : required) Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(table, c));
                for (auto& key : relaxed)
                    db_.ExecSQL(
                        QStringLiteral(
                            "UPDATE OR INSERT INTO MIRAV_SCHEMA (OBJETO, TIPO) VALUES (?, 'NULO') MATCHING (OBJETO)"),
                        {key});
                added.clear();
                relaxed.clear();
                required.clear();
            };
            static const QRegularExpression requiredAlready(QStringLiteral("\\b(NOT\\s+NULL|PRIMARY\\s+KEY)\\b"), kCi);
            for (auto& wc : w.columns) {
                const ColumnInfo* hc = h->Find(wc.name);
                const QString column = Quoted(wc.name);
                if (!hc) {
                    QString def = DefinitionOf(w.name, wc.name);
                    // Asked at the first missing column and remembered for the table, so a table
                    // that lacks none is not queried.
                    if (empty < 0) empty = IsEmpty(w.name) ? 1 : 0;
                    added << (empty ? def : AddableColumn(def));
                    // A later statement of the schema makes the column required: an empty table
                    // takes that at once, as a new database has it (a key column is required already).
                    if (empty && wc.notNull && !requiredAlready.match(def).hasMatch()) required << column;
                    // With rows, NOT NULL and no default the column goes in nullable. The key
                    // noted here keeps the next update from reporting the missing NOT NULL as a
                    // conflict.
                    if (!empty && wc.notNull && wc.defaultSource.isEmpty()) relaxed << RelaxedKey(w.name, wc.name);
                    changes_ << QStringLiteral("coluna adicionada: %1.%2").arg(w.name, wc.name);
                    continue;
                }
                // An existing column interrupts the run of new ones, so what has been collected is
                // added before this column is changed.
                addPending();
                TypeChange t = ChangeOfType(*hc, wc);
                if (t == TypeChange::Convert) {
                    if (!typesKept_.value(w.name).contains(wc.name)) Convert(w.name, *hc, wc);
                    // Convert has given the new column its nullability and default already. A
                    // column whose type is kept is left entirely as it is.
                    continue;
                }
                if (t == TypeChange::Widen) {
                    Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3")
                             .arg(table, column, wc.TypeText(want_.charset)));
                    changes_ << QStringLiteral("tipo ampliado: %1.%2 de %3 para %4")
                                    .arg(w.name, wc.name, hc->TypeText(have_.charset), wc.TypeText(want_.charset));
                }
                // Also reached after a widening, so one column can get a new type, nullability and
                // default in the same pass.
                if (NullabilityDiffers(w.name, *hc, wc)) {
                    Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 %3 NOT NULL")
                             .arg(table, column, wc.notNull ? QStringLiteral("SET") : QStringLiteral("DROP")));
                    changes_ << QStringLiteral("%1: %2.%3")
                                    .arg(wc.notNull ? QStringLiteral("coluna obrigatória")
                                                    : QStringLiteral("coluna opcional"),
                                         w.name, wc.name);
                }
                // The sources are compared as text; an empty one means that the column has no
                // default.
                if (wc.defaultSource != hc->defaultSource) {
                    Exec(wc.defaultSource.isEmpty()
                             ? QStringLiteral("ALTER TABLE %1 ALTER %2 DROP DEFAULT").arg(table, column)
                             : QStringLiteral("ALTER TABLE %1 ALTER %2 SET DEFAULT %3")
                                   .arg(table, column, DefaultValue(wc.defaultSource)));
                    changes_ << QStringLiteral("valor padrão alterado: %1.%2").arg(w.name, wc.name);
                }
            }
            // The new columns at the end of the table have no existing column after them to
            // trigger the statement.
            addPending();
        }
    }

    // A type the engine cannot change in place: a new column takes the converted values, and the
    // copy, the drop of the old column and the rename are one transaction.
    void Convert(const QString& tableName, const ColumnInfo& from, const ColumnInfo& to)
    {
        const QString table = Quoted(tableName), column = Quoted(to.name);
        const QString temp = Quoted(QString::fromLatin1(kTemporaryColumn));
        const QString type = to.TypeText(want_.charset);
        // A run cut off between adding the column and the end of the copy leaves it behind, and
        // the ADD below would fail on the name.
        if (have_.Table(tableName)->Find(QString::fromLatin1(kTemporaryColumn))) // left by an interrupted run
            Exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, temp));
        DropChecksOn(tableName, to.name);
        DropSchemaTriggersOn(tableName, to.name);
        // Added before the transaction opens: the engine has to know the new column before the
        // UPDATE inside can write to it.
        Exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, temp, type));
        try {
            TTransactionGuard guard(&db_, QStringLiteral("conversão de %1.%2").arg(tableName, to.name));
            Exec(QStringLiteral("UPDATE %1 SET %2 = CAST(%3 AS %4)").arg(table, temp, column, type));
            // Set after the copy, since before it each row has NULL in the new column.
            if (to.notNull) Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(table, temp));
            if (!to.defaultSource.isEmpty())
                Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 SET DEFAULT %3")
                         .arg(table, temp, DefaultValue(to.defaultSource)));
            // The old column has to go first, so that its name is free for the new one. Both
            // happen in the transaction of the copy, and a failure leaves the old column with its
            // values.
            Exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, column));
            Exec(QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(table, temp, column));
            guard.Commit();
        } catch (...) {
            try {
                // The column was added outside the transaction and is therefore not undone with
                // it.
                Exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, temp));
            } catch (const rtl::Exception&) {
                // The conversion's own error, rethrown below, is the one to show.
            }
            throw;
        }
        changes_ << QStringLiteral("tipo convertido: %1.%2 de %3 para %4")
                        .arg(tableName, to.name, from.TypeText(have_.charset), type);
    }

    void AddConstraints()
    {
        std::vector<const ConstraintInfo*> add;
        for (auto& k : want_.constraints)
            if (have_.Table(k.table) && !HaveMatching(k)) add.push_back(&k);
        // A foreign key needs the key it points at, so primary and unique keys and the CHECKs are
        // made first.
        std::stable_partition(add.begin(), add.end(), [](auto* k) { return k->kind != QLatin1String("FOREIGN KEY"); });
        for (auto* k : add) {
            Exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(Quoted(k->table), k->Definition()));
            changes_ << QStringLiteral("restrição criada: %1 %2").arg(k->table, k->Label());
        }
    }

    void Indices()
    {
        // Read again because indices were dropped on the way and the constraints just added bring
        // indices of their own.
        have_ = ReadModel(db_);
        for (auto& i : want_.indices) {
            // The name is enough here: an index whose definition differs from the schema's was
            // dropped by DropConstraints.
            if (have_.indices.contains(i.name)) continue;
            Exec(i.CreateStatement());
            changes_ << QStringLiteral("índice criado: %1").arg(i.name);
        }
    }

    void Sequences()
    {
        for (auto& st : statements_) {
            Classified c = Classify(st.text);
            // An existing generator is not touched, so its current value stays. A new one is
            // raised to the largest key afterwards by AdjustKeyGenerators where the schema
            // declares the pair.
            if (c.kind != Kind::Sequence || have_.sequences.contains(c.name)) continue;
            try {
                Exec(st.text);
            } catch (const rtl::Exception& e) {
                Rethrow(st, e);
            }
            changes_ << QStringLiteral("gerador criado: %1").arg(c.name);
        }
    }

    void Psql()
    {
        for (auto& st : statements_) {
            Classified c = Classify(st.text);
            if (c.kind != Kind::Psql) continue;
            try {
                QVariant stored = db_.QueryValue(QStringLiteral("SELECT HASH FROM MIRAV_SCHEMA WHERE OBJETO = ?"),
                                                 {c.objectType + QLatin1Char(' ') + c.name});
                bool exists = PsqlExists(db_, c.objectType, c.name);
                // Both conditions are needed. A trigger dropped to let its column change still has
                // its hash on record, and a routine that exists may have an older text or one that
                // was never recorded.
                if (exists && stored.toString() == Hash(st.text)) continue;
                Exec(AsCreateOrAlter(st.text));
                // Recorded after the definition was accepted; if it is refused, the old hash stays
                // and the next update tries again.
                RecordPsql(db_, c, st.text);
                changes_ << QStringLiteral("%1 %2: %3")
                                .arg(exists ? QStringLiteral("atualizado") : QStringLiteral("criado"),
                                     c.objectType.toLower(), c.name);
            } catch (const rtl::Exception& e) {
                Rethrow(st, e);
            }
        }
    }

    // Rows that belong to the schema (code tables); a table's rows are written again only when
    // their statements changed.
    void Rows()
    {
        const auto rows = SchemaRowsByTable(statements_);
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
            const QString object = QStringLiteral("LINHAS ") + it.key();
            // A table without a record gives an empty text, which no hash equals, so its rows are
            // written at the first update that knows them.
            if (db_.QueryValue(QStringLiteral("SELECT HASH FROM MIRAV_SCHEMA WHERE OBJETO = ?"), {object}).toString() ==
                it->hash)
                continue;
            // The statements insert or update by key, so writing the group again does not double
            // its rows. A row whose statement was taken out of the schema stays in the database.
            for (auto* st : it->statements) {
                try {
                    db_.ExecDirect(st->text);
                } catch (const rtl::Exception& e) {
                    Rethrow(*st, e);
                }
            }
            // Written after the whole group, so a failure half way leaves the old hash and the
            // next run repeats the group.
            RecordSchemaRows(db_, it.key(), it->hash);
            changes_ << QStringLiteral("linhas do esquema gravadas: %1").arg(it.key());
        }
    }

    // Columns in the order of the schema, as a new database has them.
    void Positions()
    {
        for (auto& w : want_.tables) {
            const TableInfo* h = have_.Table(w.name);
            if (!h) continue;
            QStringList now, wanted;
            // A converted column leaves a gap in the numbering, which a new database has not.
            bool numbered = true;
            for (auto& c : h->columns)
                if (w.Find(c.name)) {
                    // The stored position is compared with the count so far: columns at 0, 1 and 3
                    // are in the right order, but the third is expected at 2, so the table is
                    // renumbered.
                    numbered = numbered && c.position == int(now.size());
                    now << c.name;
                }
            for (auto& c : w.columns) wanted << c.name;
            if (now == wanted && numbered) continue;
            QStringList moves;
            // POSITION counts from 1, while the stored positions compared above count from 0.
            for (int i = 0; i < wanted.size(); ++i)
                moves << QStringLiteral("ALTER %1 POSITION %2").arg(Quoted(wanted[i])).arg(i + 1);
            // One statement carries the moves, so the table is altered once.
            Exec(QStringLiteral("ALTER TABLE %1 %2").arg(Quoted(w.name), moves.join(QStringLiteral(", "))));
            changes_ << QStringLiteral("ordem das colunas ajustada: %1").arg(w.name);
        }
    }

    TDatabase& db_;
    const std::vector<Statement>& statements_;
    const std::vector<Rename>& renames_;
    const std::vector<Link>& links_;
    // The structure a new database would have, read from the scratch database; it is the goal of
    // each comparison and is not changed.
    const DatabaseModel& want_;
    const bool repair_;
    QStringList& changes_;
    // The structure of the real database as last read. Between PlanRenames and the next reading it
    // calls renamed columns by names they do not have yet, and Now() bridges that.
    DatabaseModel have_;
    QMap<QString, QString> oldName_;
    std::vector<PendingRename> renamed_;
    // Empty tables that are dropped and made again from the schema.
    QSet<QString> recreate_;
    // For each table, the columns whose values go through a cast. Value(), Validate() and
    // DropConstraints() rely on it.
    QMap<QString, QStringList> converted_;
    QMap<QString, QStringList> typesKept_;
    QSet<QString> schemaTriggers_;
    // Keys in the form of RelaxedKey, as stored by earlier updates.
    QSet<QString> relaxed_;
    QHash<QString, QHash<QString, QString>> definitions_;
    bool definitionsRead_ = false;
};

void RunStatements(TDatabase& db, const std::vector<Statement>& statements)
{
    // Made before the first statement, because runOne records each routine in it.
    db.ExecDirect(QString::fromLatin1(kMetaTable));
    auto runOne = [&](const Statement& st, const Classified& c) {
        try {
            db.ExecDirect(st.text);
            // With the hash on record from the start, the first update of a new database leaves
            // its routines alone.
            if (c.kind == Kind::Psql) RecordPsql(db, c, st.text);
        } catch (const rtl::Exception& e) {
            Rethrow(st, e);
        }
    };
    // The step is taken inside the body, since one pass may use up several statements.
    for (size_t i = 0; i < statements.size();) {
        const Classified c = Classify(statements[i].text);
        // Consecutive statements adding columns to one table run as one: the schema adds hundreds,
        // each a commit and a new format of the table. Refused, they run one at a time, to name
        // the statement the engine refuses.
        if (c.kind == Kind::AddColumn) {
            QStringList bodies{c.body};
            size_t end = i + 1;
            for (; end < statements.size(); ++end) {
                const Classified next = Classify(statements[end].text);
                // Only neighbours are joined. A statement in between may depend on the columns
                // before it or be needed by those after it.
                if (next.kind != Kind::AddColumn || next.name != c.name) break;
                bodies << next.body;
            }
            if (end - i > 1) {
                try {
                    db.ExecDirect(QStringLiteral("ALTER TABLE %1 ADD %2")
                                      .arg(Quoted(c.name), bodies.join(QStringLiteral(", ADD "))));
                    i = end;
                    continue;
                } catch (const rtl::Exception&) {
                    // The joined form failed, so the statements run singly. Either one of them is
                    // refused and reported with its place, or i reaches end and the loop goes on
                    // behind the group.
                    for (; i < end; ++i) runOne(statements[i], Classify(statements[i].text));
                    continue;
                }
            }
        }
        runOne(statements[i], c);
        ++i;
    }
    // The rows themselves were written above with the other statements; what is noted here keeps
    // the first update from writing them again.
    const auto rows = SchemaRowsByTable(statements);
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) RecordSchemaRows(db, it.key(), it->hash);
}

// Where a scratch database built from these statements is kept between runs: only when the
// caller names a folder (MIRAV_SCHEMA_CACHE; the tests do, as they update many databases to the
// same schema). The key holds the statements and this program's file, so a rebuilt tool, whose
// statements may build another structure, never reads a scratch of an older one.
QString KeptScratch(const std::vector<Statement>& statements)
{
    const QString folder = qEnvironmentVariable("MIRAV_SCHEMA_CACHE");
    if (folder.isEmpty()) return {};
    // The link points at the program's own file. Where it cannot be resolved there is no way to
    // tell builds apart, and no scratch is kept.
    const QFileInfo self(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (!self.exists()) return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(self.absoluteFilePath().toUtf8());
    // Size and time of change stand for the content of the program file, which saves reading it.
    h.addData(QByteArray::number(self.size()) + ' ' + QByteArray::number(self.lastModified().toMSecsSinceEpoch()));
    for (auto& st : statements) {
        h.addData(st.text.toUtf8());
        // A separator after each text, so that moving the border between two statements gives
        // another key.
        h.addData(QByteArrayLiteral("\n;\n"));
    }
    if (!QDir().mkpath(folder)) return {};
    return folder + QStringLiteral("/esquema-") + QString::fromLatin1(h.result().toHex().left(20)) +
           QStringLiteral(".fdb");
}

// The structure a new database gets from the schema, read from a scratch database built from it.
// A kept scratch is copied, never opened where it lies: another process may be copying it.
DatabaseModel WantedModel(const std::vector<Statement>& statements)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mirav-esquema-XXXXXX"));
    if (!dir.isValid()) throw EDatabaseError(QStringLiteral("Não foi possível criar a pasta temporária do esquema"));
    const QString scratch = dir.path() + QStringLiteral("/esquema.fdb");
    const QString kept = KeptScratch(statements);
    TDatabase ref;
    ref.Params << QStringLiteral("SERVER NAME=") + scratch;
    // Without a kept file, or when copying it fails, the scratch is built from the statements.
    const bool reused = !kept.isEmpty() && QFile::copy(kept, scratch);
    if (reused) {
        // A copied file takes over the permissions of its source; the engine has to be able to
        // write to the database it opens.
        QFile::setPermissions(scratch, QFile::ReadOwner | QFile::WriteOwner);
        ref.Open();
    } else {
        // Writing through to the disk is given up for speed: the file is thrown away with its
        // folder, and a crash would lose nothing of value.
        ref.Params << QStringLiteral("FORCED WRITES=OFF");
        ref.CreateDatabase();
        RunStatements(ref, statements);
    }
    DatabaseModel m = ReadModel(ref);
    // Closed before it is copied below, so that the kept file is complete.
    ref.Close();
    if (!reused && !kept.isEmpty()) {
        // Under a name of this process first, so a reader never copies half a file.
        const QString partial = kept + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
        QFile::remove(partial);
        // QFile::rename does not replace an existing file. If another process has stored its
        // scratch first, that one stays and this copy is removed.
        if (!QFile::copy(scratch, partial) || !QFile::rename(partial, kept)) QFile::remove(partial);
    }
    return m;
}

} // namespace

// Brings an existing database to the schema in dir and returns the list of changes, in the order
// they were made. The schema is loaded and its model built before the database is opened, so a
// faulty script stops the run without a connection to it.
QStringList UpdateDatabase(TDatabase& db, const QString& dir, bool repair)
{
    auto statements = LoadSchema(dir);
    auto renames = LoadRenames(dir);
    auto links = LoadLinks(dir);
    DatabaseModel want = WantedModel(statements);
    db.Open();
    QStringList changes;
    // A database that has not been updated this way lacks the table, and the Updater reads from it
    // at once.
    if (!TableExists(db, QStringLiteral("MIRAV_SCHEMA"))) db.ExecDirect(QString::fromLatin1(kMetaTable));
    // These three steps come before the Updater, so its checks see the rows as they leave them.
    changes << CarryServiceOrderKeys(db);
    changes << ClearDanglingRentalCodes(db);
    changes << CompleteReservations(db);
    Updater(db, statements, renames, links, want, repair, changes).Run();
    // Comes last, when the generators and key columns of the schema exist.
    changes << AdjustKeyGenerators(db, dir);
    return changes;
}

// A generator that feeds a key never hands out one the table already holds.
void RefreshIndexStatistics(TDatabase& db)
{
    // Recomputes the selectivity the engine keeps for each active index that is not its own, which
    // its optimizer uses to choose among them. The names are read to the end and the query is gone
    // before the first SET STATISTICS runs.
    QStringList names;
    {
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                           "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 ORDER BY 1"));
        for (q.Open(); !q.Eof(); q.Next()) names << q.Fields(0)->AsString();
    }
    // A name from the engine's own catalogue, quoted as an identifier: no value reaches the text.
    for (const QString& name : names)
        db.ExecDirect(QStringLiteral("SET STATISTICS INDEX \"%1\"")
                          .arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
}

// Raises the generators that the schema ties to a key column up to the largest key in use. Keys
// written without the generator would otherwise be handed out a second time.
QStringList AdjustKeyGenerators(TDatabase& db, const QString& dir)
{
    QStringList changes;
    for (auto& k : LoadKeyGenerators(dir)) {
        if (!db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {k.generator})
                 .isValid())
            continue;
        // An empty table counts as 0, which leaves its generator where it is.
        const qint64 largest =
            db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(k.column, k.table)).toLongLong();
        // GEN_ID with a step of 0 reads the value without moving it.
        const qint64 now =
            db.QueryValue(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(k.generator)).toLongLong();
        // A generator that is ahead is left alone: setting it back could hand out keys of deleted
        // rows again.
        if (now >= largest) continue;
        // Moves by the difference: at 12 with a largest key of 40 it is stepped by 28 and stands
        // at 40, so the next number drawn is above it.
        db.QueryValue(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(k.generator).arg(largest - now));
        changes << QStringLiteral("gerador ajustado à maior chave: %1 = %2").arg(k.generator).arg(largest);
    }
    return changes;
}

// Reads the notes that declare a table as a link between others: "-- vínculo: itens (pedido,
// produto) soma qtd" gives ITENS, the columns PEDIDO and PRODUTO that identify the link, and QTD
// to be summed. Such tables are the ones whose orphans may be deleted and whose repeated rows may
// be merged.
std::vector<Link> LoadLinks(const QString& dir)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*--\\s*vínculo:\\s*([A-Za-z0-9_$]+)\\s*\\(([^)]*)\\)(?:\\s*soma\\s+(.*?))?\\s*$"),
        kCi | QRegularExpression::MultilineOption);
    auto names = [](const QString& list) {
        QStringList out;
        // Without the "soma" part the captured text is empty and so is the list, because empty
        // parts are skipped.
        for (auto& n : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << n.trimmed().toUpper();
        return out;
    };
    std::vector<Link> out;
    QDir d(dir);
    for (auto& f : SchemaFiles(dir)) {
        QFile file(d.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        auto it = form.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            auto m = it.next();
            out.push_back({m.captured(1).toUpper(), names(m.captured(2)), names(m.captured(3))});
        }
    }
    return out;
}

// Reads the notes that tie a generator to a key, with the generator first: "-- chave: gen_itens_id
// -> itens.codigo" gives GEN_ITENS_ID, ITENS, CODIGO. The names go into SQL without quotes, and
// the pattern admits only letters, digits, "_" and "$" in them.
std::vector<KeyGenerator> LoadKeyGenerators(const QString& dir)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*--\\s*chave:\\s*([A-Za-z0-9_$]+)\\s*->\\s*([A-Za-z0-9_$]+)\\.([A-Za-z0-9_$]+)\\s*$"),
        kCi | QRegularExpression::MultilineOption);
    std::vector<KeyGenerator> out;
    QDir d(dir);
    for (auto& f : SchemaFiles(dir)) {
        QFile file(d.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        auto it = form.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            auto m = it.next();
            out.push_back({m.captured(1).toUpper(), m.captured(2).toUpper(), m.captured(3).toUpper()});
        }
    }
    return out;
}
} // namespace dbschema
