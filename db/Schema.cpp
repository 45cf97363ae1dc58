#include "db/Schema.h"

#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace dbschema {

namespace {

const auto kCi = QRegularExpression::CaseInsensitiveOption;
const auto kDot = QRegularExpression::DotMatchesEverythingOption;

QString Normalized(const QString& s) { return s.simplified(); }

QString Hash(const QString& s)
{
    return QString::fromLatin1(QCryptographicHash::hash(Normalized(s).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Top-level comma split of a column list, respecting parentheses and quotes.
QStringList SplitDefinitions(const QString& body)
{
    QStringList out;
    int depth = 0;
    QString cur;
    QChar quote;
    for (QChar c : body) {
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
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

QString IdentifierOf(const QString& token)
{
    if (token.startsWith(QLatin1Char('"'))) return token.mid(1, token.size() - 2);
    return token.toUpper();
}

enum class Kind { Table, AddColumn, Index, Sequence, Psql, Other };

struct Classified {
    Kind kind = Kind::Other;
    QString name;
    QString objectType;   // TRIGGER, PROCEDURE, FUNCTION, VIEW
    QString body;         // column list of a table, or the definition of an added column
};

Classified Classify(const QString& sql)
{
    Classified c;
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)\\s*\\((.*)\\)\\s*$"), kCi | kDot);
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?((ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+([A-Za-z0-9_$]+)"), kCi);
    static const QRegularExpression seq(QStringLiteral("^CREATE\\s+(SEQUENCE|GENERATOR)\\s+([A-Za-z0-9_$]+)"), kCi);
    static const QRegularExpression psql(QStringLiteral("^(CREATE\\s+OR\\s+ALTER|CREATE|RECREATE|ALTER)\\s+(TRIGGER|PROCEDURE|FUNCTION|VIEW)\\s+([A-Za-z0-9_$]+)"), kCi);
    // A later file may widen a table owned by an earlier one, one column per statement.
    static const QRegularExpression addColumn(QStringLiteral("^ALTER\\s+TABLE\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)\\s+ADD\\s+(?!CONSTRAINT\\b)(.*)$"), kCi | kDot);
    if (auto m = table.match(sql); m.hasMatch()) {
        c.kind = Kind::Table;
        c.name = IdentifierOf(m.captured(1));
        c.body = m.captured(2);
    } else if (auto ma = addColumn.match(sql); ma.hasMatch() && SplitDefinitions(ma.captured(2)).size() == 1) {
        c.kind = Kind::AddColumn;
        c.name = IdentifierOf(ma.captured(1));
        c.body = ma.captured(2).trimmed();
    } else if (auto mi = index.match(sql); mi.hasMatch()) {
        c.kind = Kind::Index;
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

bool Exists(TDatabase& db, const QString& sql, const QString& name)
{
    return db.QueryValue(sql, {name}).isValid();
}

bool TableExists(TDatabase& db, const QString& name)
{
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

const char* const kMetaTable =
    "CREATE TABLE MIRAV_SCHEMA (OBJETO VARCHAR(100) NOT NULL PRIMARY KEY, TIPO VARCHAR(20), HASH VARCHAR(64))";

void RecordPsql(TDatabase& db, const Classified& c, const QString& sql)
{
    db.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO MIRAV_SCHEMA (OBJETO, TIPO, HASH) VALUES (?, ?, ?) MATCHING (OBJETO)"),
               {c.objectType + QLatin1Char(' ') + c.name, c.objectType, Hash(sql)});
}

// Runs a PSQL definition so that it replaces an existing object.
QString AsCreateOrAlter(const QString& sql)
{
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
    static const QRegularExpression notNull(QStringLiteral("\\bNOT\\s+NULL\\b"), kCi);
    static const QRegularExpression primary(QStringLiteral("\\bPRIMARY\\s+KEY\\b"), kCi);
    static const QRegularExpression unique(QStringLiteral("\\bUNIQUE\\b"), kCi);
    static const QRegularExpression withDefault(QStringLiteral("\\bDEFAULT\\b"), kCi);
    QString added = definition;
    added.replace(primary, QString()).replace(unique, QString());
    if (!withDefault.match(added).hasMatch()) added.replace(notNull, QString());
    return added.simplified();
}

QString Where(const Statement& st)
{
    return QStringLiteral("%1:%2").arg(QFileInfo(st.file).fileName()).arg(st.line);
}

[[noreturn]] void Rethrow(const Statement& st, const rtl::Exception& e)
{
    throw EDatabaseError(QStringLiteral("%1: %2").arg(Where(st), e.Message()));
}

}  // namespace

QString SchemaDir()
{
    QString env = qEnvironmentVariable("MIRAV_SCHEMA_DIR");
    if (!env.isEmpty()) return env;
    return QStringLiteral(MIRAV_SCHEMA_SOURCE_DIR);
}

std::vector<Statement> SplitScript(const QString& text, const QString& file)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"), kCi);
    std::vector<Statement> out;
    QString term = QStringLiteral(";");
    QString cur;
    int line = 1, startLine = 1;
    const int n = int(text.size());
    auto emitStatement = [&] {
        QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty()) return;
        if (auto m = setTerm.match(s); m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.push_back({s, file, startLine});
    };
    for (int i = 0; i < n;) {
        QChar c = text[i];
        if (cur.trimmed().isEmpty()) startLine = line;
        if (c == QLatin1Char('\n')) ++line;
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            while (i < n && text[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            int end = text.indexOf(QLatin1String("*/"), i + 2);
            int stop = end < 0 ? n : end + 2;
            for (int k = i; k < stop; ++k)
                if (text[k] == QLatin1Char('\n')) ++line;
            cur += QLatin1Char(' ');
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (text[j] == QLatin1Char('\n')) ++line;
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            cur += text.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (text.mid(i, term.size()) == term) {
            emitStatement();
            i += int(term.size());
            continue;
        }
        cur += c;
        ++i;
    }
    emitStatement();
    return out;
}

std::vector<Statement> LoadSchema(const QString& dir)
{
    QDir d(dir);
    if (!d.exists()) throw EDatabaseError(QStringLiteral("Pasta do esquema não encontrada: %1").arg(dir));
    QStringList files = d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    std::vector<Statement> all;
    for (auto& f : files) {
        QFile file(d.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("Não foi possível ler %1").arg(file.fileName()));
        auto part = SplitScript(QString::fromUtf8(file.readAll()), file.fileName());
        all.insert(all.end(), part.begin(), part.end());
    }
    if (all.empty()) throw EDatabaseError(QStringLiteral("Nenhum comando em %1").arg(dir));
    return all;
}

void CreateDatabase(const QString& path, const QString& supervisorPassword, const QString& dir)
{
    if (supervisorPassword.isEmpty()) throw EDatabaseError(QStringLiteral("A senha do supervisor não pode ser vazia"));
    auto statements = LoadSchema(dir);
    if (QFileInfo::exists(path)) throw EDatabaseError(QStringLiteral("O arquivo já existe: %1").arg(path));
    QString hash = dbsecurity::HashPassword(supervisorPassword);
    TDatabase db;
    db.Params << QStringLiteral("SERVER NAME=") + path;
    db.CreateDatabase();
    try {
        db.ExecDirect(QString::fromLatin1(kMetaTable));
        for (auto& st : statements) {
            try {
                db.ExecDirect(st.text);
                Classified c = Classify(st.text);
                if (c.kind == Kind::Psql) RecordPsql(db, c, st.text);
            } catch (const rtl::Exception& e) {
                Rethrow(st, e);
            }
        }
        TTransactionGuard guard(&db, QStringLiteral("dados iniciais"));
        db.ExecSQL(QStringLiteral("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, EMPRESA_USAFILA) "
                                  "VALUES (1, ?, ?, 'N')"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")});
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMP_NRCAIXA) VALUES (1, '1', '1')"));
        db.ExecSQL(QStringLiteral("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) "
                                  "VALUES (1, 'ADM', ?, 'ATIVO', 'S')"),
                   {hash});
        guard.Commit();
        for (const char* gen : {"GEN_EMPRESA_ID", "GEN_CAD_ECF_ID", "GEN_USUARIOS_ID"})
            if (db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                              {QString::fromLatin1(gen)}).isValid())
                db.ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1").arg(QLatin1String(gen)));
        db.Close();
    } catch (...) {
        db.Close();
        QFile::remove(path);
        throw;
    }
}

QStringList UpdateDatabase(TDatabase& db, const QString& dir)
{
    auto statements = LoadSchema(dir);
    db.Open();
    QStringList changes;
    if (!TableExists(db, QStringLiteral("MIRAV_SCHEMA"))) {
        db.ExecDirect(QString::fromLatin1(kMetaTable));
    }
    static const QRegularExpression constraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"), kCi);
    for (auto& st : statements) {
        Classified c = Classify(st.text);
        try {
            switch (c.kind) {
            case Kind::Table: {
                if (!TableExists(db, c.name)) {
                    db.ExecDirect(st.text);
                    changes << QStringLiteral("tabela criada: %1").arg(c.name);
                    break;
                }
                for (const QString& def : SplitDefinitions(c.body)) {
                    if (constraint.match(def).hasMatch()) continue;
                    QString token = def.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
                    QString column = IdentifierOf(token);
                    bool present = db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                                                "RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                                                 {c.name, column}).isValid();
                    if (present) continue;
                    db.ExecDirect(QStringLiteral("ALTER TABLE \"%1\" ADD %2").arg(c.name, AddableColumn(def)));
                    changes << QStringLiteral("coluna adicionada: %1.%2").arg(c.name, column);
                }
                break;
            }
            case Kind::AddColumn: {
                QString column = IdentifierOf(c.body.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
                bool present = db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                                            "RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                                             {c.name, column}).isValid();
                if (present) break;
                db.ExecDirect(QStringLiteral("ALTER TABLE \"%1\" ADD %2").arg(c.name, AddableColumn(c.body)));
                changes << QStringLiteral("coluna adicionada: %1.%2").arg(c.name, column);
                break;
            }
            case Kind::Index:
                if (!Exists(db, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), c.name)) {
                    db.ExecDirect(st.text);
                    changes << QStringLiteral("índice criado: %1").arg(c.name);
                }
                break;
            case Kind::Sequence:
                if (!Exists(db, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), c.name)) {
                    db.ExecDirect(st.text);
                    changes << QStringLiteral("gerador criado: %1").arg(c.name);
                }
                break;
            case Kind::Psql: {
                QVariant stored = db.QueryValue(QStringLiteral("SELECT HASH FROM MIRAV_SCHEMA WHERE OBJETO = ?"),
                                                {c.objectType + QLatin1Char(' ') + c.name});
                bool exists = PsqlExists(db, c.objectType, c.name);
                if (exists && stored.toString() == Hash(st.text)) break;
                db.ExecDirect(AsCreateOrAlter(st.text));
                RecordPsql(db, c, st.text);
                changes << QStringLiteral("%1 %2: %3")
                               .arg(exists ? QStringLiteral("atualizado") : QStringLiteral("criado"),
                                    c.objectType.toLower(), c.name);
                break;
            }
            case Kind::Other: break;   // data and other statements belong to a new database only
            }
        } catch (const rtl::Exception& e) {
            Rethrow(st, e);
        }
    }
    return changes;
}

}  // namespace dbschema
