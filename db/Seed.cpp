/*
 * Fills the public reference tables from semicolon-separated files, driven by one list that pairs
 * each table with its file, its columns and a function turning a file record into column values.
 * Loading and counting walk the same list and call the same functions, so both agree on which file
 * rows a table takes. The loader parses a file, asks the database which columns and keys it
 * already has, and inserts the rows whose key is missing, all under one transaction committed at
 * the end. An unreadable or malformed file throws, which leaves before that commit.
 */
#include "db/Seed.h"

#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QVariant>

#include <vector>

namespace dbseed {

namespace {

using TRecord = QMap<QString, QString>;

// One public table: the file it comes from, its columns (the first is the key) and the values
// of one file row in that order; a row the table does not take gives an empty list.
struct TSeedTable {
    const char* file;
    const char* table;
    const char* what; // shown while it loads
    QStringList columns;
    // A taken row must return one value per entry of columns, in the same order, because the
    // loader picks values by column position.
    std::function<QVariantList(const TRecord&)> row;
};

// The code's group of operations (x.100, x.150, x.200, ...): purchases and sales of goods,
// transfers, returns, the tax-substitution and the fuel operations move stock; services,
// energy, communication, fixed assets, credits and the "other" operations do not.
bool CfopMovesStock(const QString& digits)
{
    // The first digit is dropped: 5102 gives 102 and moves stock, 1253 gives 253 and does not.
    // Text that is not a number gives 0, which also answers false.
    const int rest = digits.mid(1).toInt();
    // These three lie inside the 200 to 250 range accepted below, so they have to be refused
    // first; 5206 would otherwise count as a return of goods.
    if (rest >= 205 && rest <= 207) return false; // annulment of a service's value
    // Both ends of each range are excluded, so a group heading such as 5.100 or 5.150 answers
    // false.
    return (rest > 100 && rest < 150) || (rest > 150 && rest < 200) || (rest > 200 && rest < 250) ||
           (rest > 400 && rest < 450) || (rest > 650 && rest < 700);
}

// The list's order is the loading order, with the states ahead of the municipalities that carry
// their codes. It is built on the first call and shared by reference afterwards.
const std::vector<TSeedTable>& Tables()
{
    static const std::vector<TSeedTable> tables = {
        {"estados.csv",
         "ESTADOS",
         "estados",
         {"COD_ESTADO", "NOME_ESTADO", "UF", "COD_PAIS"},
         [](const TRecord& r) -> QVariantList {
             return {r.value("codigo_uf"), r.value("nome").toUpper(), r.value("sigla"), kBrasil};
         }},
        {"municipios.csv",
         "MUNICIPIOS",
         "municípios",
         {"COD_IBGE", "COD_ESTADO", "NOME_MUNICIPIO", "COD_PAIS", "COD_TOM"},
         [](const TRecord& r) -> QVariantList {
             return {r.value("codigo_ibge"), r.value("codigo_uf"), r.value("nome").toUpper(), kBrasil,
                     r.value("codigo_tom")};
         }},
        {"bancos.csv",
         "BANCOS",
         "bancos",
         {"COD_BANCO", "BANCO"},
         [](const TRecord& r) -> QVariantList {
             // The conversion drops leading zeros: "001" becomes 1, and its key is then compared
             // with the database's as the text "1".
             return {r.value("compe").toInt(), r.value("nome_curto").left(60)};
         }},
        {"cnae.csv",
         "CNAE",
         "atividades (CNAE)",
         {"COD_CNAE", "DESC_CNAE"},
         [](const TRecord& r) -> QVariantList {
             return {r.value("subclasse_formatada"), r.value("descricao")};
         }},
        {"cnae.csv",
         "CNAE_FISCAL",
         "atividades fiscais (CNAE)",
         {"CNAE_FISCAL_CODIGO", "CNAE_FISCAL_DESCRICAO"},
         [](const TRecord& r) -> QVariantList {
             return {r.value("subclasse_formatada"), r.value("descricao")};
         }},
        {"ncm.csv",
         "CAD_NCM",
         "NCM",
         {"NCM_CODIGO", "NCM_DESCRICAO"},
         [](const TRecord& r) -> QVariantList {
             // Only records flagged with exactly "1" become NCM rows; an empty or other value
             // skips the record.
             if (r.value("item_nfe") != QLatin1String("1")) return {};
             return {r.value("codigo"), r.value("descricao")};
         }},
        {"ncm.csv",
         "GRUPONCM",
         "grupos de NCM",
         {"COD_GRUPO", "COD_CAPITULO", "DESCRICAO"},
         [](const TRecord& r) -> QVariantList {
             const QString code = r.value("codigo");
             // The same file also feeds the groups: codes of 4 to 6 characters are taken, so
             // "0101" gives group 0101 in chapter 01, while shorter chapters and full eight-digit
             // codes are skipped.
             if (code.size() < 4 || code.size() > 6) return {};
             return {code, code.left(2), r.value("descricao")};
         }},
        {"cfop.csv",
         "CFOP",
         "CFOP",
         {"COD_CFOP", "NATUREZA_CFOP", "CFOP_NATUREZA", "DESCRICAO", "CFOP_ESTOQUE_SN", "CFOP_ESTOQUE_FISCAL_SN"},
         [](const TRecord& r) -> QVariantList {
             // Records of another type, such as headings, are left out by their tipo field.
             if (r.value("tipo") != QLatin1String("codigo")) return {};
             const QString digits = r.value("cfop");
             const QString stock = CfopMovesStock(digits) ? QStringLiteral("S") : QStringLiteral("N");
             // The nature of the operation goes into the NF-e's natOp, at most 60 characters; the CFOP
             // register shows and searches the same text.
             const QString nature = r.value("descricao").left(60).trimmed();
             // The key is stored with a dot after the first digit, 5102 as 5.102, and keys already
             // in the table are compared in that form.
             return {
                 digits.left(1) + QLatin1Char('.') + digits.mid(1), nature, nature, r.value("descricao"), stock, stock};
         }},
    };
    return tables;
}

// Splits one line at the semicolons outside quotes. For example a;"b;""c"""; gives three fields:
// a, then b;"c", then an empty one.
QStringList SplitLine(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote character; the extra step
                // skips its second half, which would otherwise end the quoted part.
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no semicolon after it, so it is added here; n separators always give n +
    // 1 fields, empty ones included.
    out << cur;
    return out;
}

// Must give the same form as the keys read from the database, which are trimmed too because CHAR
// columns come back padded with blanks.
QString KeyText(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

QString SeedDir()
{
    const QString env = qEnvironmentVariable("MIRAV_SEED_DIR");
    if (!env.isEmpty()) return env;
    return QStringLiteral(MIRAV_SEED_SOURCE_DIR);
}

QList<TRecord> ReadSeedFile(const QString& path)
{
    // A record is one physical line, since the text is cut at line breaks before quotes are looked
    // at; a quoted field cannot span lines.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível ler o arquivo de dados iniciais %1").arg(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<TRecord> out;
    QStringList header;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        if (header.isEmpty()) {
            // Only checked until the header is found, so a data row may begin with '#'.
            if (line.startsWith(QLatin1Char('#'))) continue;
            header = SplitLine(line);
            continue;
        }
        const QStringList fields = SplitLine(line);
        // A cut line or a stray semicolon stops the load here instead of shifting values into the
        // wrong columns.
        if (fields.size() != header.size())
            throw EDatabaseError(QStringLiteral("%1: linha com %2 campos em vez de %3: %4")
                                     .arg(QFileInfo(path).fileName())
                                     .arg(fields.size())
                                     .arg(header.size())
                                     .arg(line.left(80)));
        TRecord r;
        for (int i = 0; i < header.size(); ++i) r.insert(header[i], fields[i]);
        out << r;
    }
    return out;
}

QMap<QString, int> SeedRowCounts(const QString& dir)
{
    QMap<QString, int> counts;
    for (const TSeedTable& t : Tables()) {
        int n = 0;
        for (const TRecord& r : ReadSeedFile(QDir(dir).filePath(QLatin1String(t.file))))
            if (!t.row(r).isEmpty()) ++n;
        counts[QLatin1String(t.table)] = n;
    }
    return counts;
}

QStringList SeedPublicTables(TDatabase& db, const QString& dir, const TProgress& progress)
{
    QStringList changes;
    // Parsed files are kept by name, because the CNAE and NCM files each feed two tables.
    QMap<QString, QList<TRecord>> files;
    TTransactionGuard guard(&db, QStringLiteral("dados públicos"));
    for (const TSeedTable& t : Tables()) {
        const QString table = QLatin1String(t.table);
        if (progress) progress(QStringLiteral("Carregando %1...").arg(QString::fromUtf8(t.what)));
        const QString file = QLatin1String(t.file);
        if (!files.contains(file)) files.insert(file, ReadSeedFile(QDir(dir).filePath(file)));

        // A schema without the table or one of its columns (a folder of another schema) gets what it can hold.
        QSet<QString> have;
        {
            TQuery cols(&db);
            cols.SQL.SetText(QStringLiteral(
                "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :pTabela"));
            // Firebird stores unquoted names in upper case, so the names in the list must be upper
            // case to match here.
            cols.ParamByName(QStringLiteral("pTabela")).SetAsString(table);
            cols.Open();
            for (; !cols.Eof(); cols.Next()) have.insert(cols.Fields(0)->AsString().trimmed());
        }
        // A missing table yields no columns and ends here too. Without the key column there is no
        // telling which rows are already present.
        if (!have.contains(t.columns.first())) continue;
        // Positions in the full value list of the columns that exist. If MUNICIPIOS lacked
        // COD_PAIS, kept would be 0, 1, 2, 4 and parameter p3 would take value 4.
        QList<int> kept;
        QStringList columns;
        for (int i = 0; i < t.columns.size(); ++i)
            if (have.contains(t.columns[i])) {
                kept << i;
                columns << t.columns[i];
            }

        QSet<QString> present;
        {
            TQuery keys(&db);
            keys.SQL.SetText(QStringLiteral("SELECT %1 FROM %2").arg(t.columns.first(), table));
            keys.UniDirectional = true;
            keys.Open();
            for (; !keys.Eof(); keys.Next()) present.insert(keys.Fields(0)->AsString().trimmed());
            keys.Close();
        }

        QStringList names;
        for (int i = 0; i < columns.size(); ++i) names << QStringLiteral(":p%1").arg(i);
        TQuery insert(&db);
        insert.SQL.SetText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), names.join(QLatin1Char(','))));
        // Prepared once per table and run again for each row with new parameter values.
        insert.Prepare();
        int added = 0;
        for (const TRecord& r : files.value(file)) {
            const QVariantList values = t.row(r);
            if (values.isEmpty()) continue;
            const QString key = KeyText(values.first());
            if (present.contains(key)) continue;
            // Adding the key at once makes a later file row with the same key count as present, so
            // the first one wins and no duplicate is inserted.
            present.insert(key);
            for (int i = 0; i < kept.size(); ++i)
                insert.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(values[kept[i]]);
            insert.ExecSQL();
            ++added;
        }
        if (added > 0) changes << QStringLiteral("linhas públicas adicionadas: %1 (%2)").arg(table).arg(added);
    }
    // Reached only when every table went through; an exception on the way skips it.
    guard.Commit();
    return changes;
}

} // namespace dbseed
