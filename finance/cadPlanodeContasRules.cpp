/*
 * Searches the chart of accounts in CAD_PLANOCONTAS, turns it into a tree and rewrites it from a
 * text file. Two functions open a caller's query: one with the analytic accounts that match a
 * text, the other with the synthetic accounts above a number, found through its prefixes. For the
 * tree, ReadChart delivers the accounts sorted by number, and BuildTree depends on that order
 * because it hangs a node under the last parent it has met. FindNode then searches the texts
 * BuildTree made. Import works line by line inside one transaction and puts the failures it
 * catches into the returned record.
 */
#include "finance/cadPlanodeContasRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace PlanoContasRules {

// Looks each character up in one table and takes the character at the same position in the other,
// so the result keeps the input's length. The tables must stay aligned: "ç" is at index 12 of the
// first and "c" at index 12 of the second.
QString RemoveAcento(const QString& s)
{
    static const QString from = QString::fromUtf8("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª'´\"^~");
    // The seven blanks at the end pair with the seven signs that close the other table; with fewer
    // of them at(i) would run past the end.
    static const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU       ");
    QString out = s;
    for (QChar& c : out) {
        const int i = from.indexOf(c);
        if (i >= 0) c = to.at(i);
    }
    return out;
}

// The bounds test covers a field number of 0 as well as one past the last tab, so Import can ask
// for field 6 of a short line without checking its length first.
QString CopiaCampo(const QString& line, int n)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

int CountChar(const QString& s, QChar c) { return int(s.count(c, Qt::CaseInsensitive)); }

// "1" gives 0 and "1.2.3" gives 2; the result is never negative.
int Level(const QString& plano) { return CountChar(plano.trimmed(), QLatin1Char('.')); }

// Binds the text once for the three places that name :pConsulta. "caixa" is bound as "%CAIXA%"; an
// empty text becomes "%%", which matches any account that has a description.
void OpenAnalytic(TQuery& q, const QString& text)
{
    q.Close();
    q.SQL.SetText(QStringLiteral(
        "SELECT PLANOCONTAS_CODIGO, PLANOCONTAS_TIPO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO FROM CAD_PLANOCONTAS "
        "WHERE PLANOCONTAS_FIM IS NULL AND PLANOCONTAS_TIPO = 'A' AND (UPPER(PLANOCONTAS_DESCRICAO) LIKE :pConsulta "
        "OR UPPER(PLANOCONTAS_ORIENTACOES) LIKE :pConsulta "
        "OR udf_CollateBr(UPPER(PLANOCONTAS_DESCRICAO)) LIKE udf_CollateBr(:pConsulta)) ORDER BY PLANOCONTAS_PLANO"));
    q.ParamByName(QStringLiteral("pConsulta")).SetValue(QStringLiteral("%") + text.toUpper() + QStringLiteral("%"));
    q.Open();
}

// Cuts by character, not by level: "1.02" gives "1.0", "1." and "1". Pieces that are no account's
// number do no harm, as they match no row. An empty or one-character number gives an empty list.
QStringList Prefixes(const QString& plano)
{
    QStringList out;
    for (int n = int(plano.size()) - 1; n > 0; --n) out << plano.left(n);
    return out;
}

void OpenAncestors(TQuery& q, const QString& plano)
{
    q.Close();
    const QStringList prefixes = Prefixes(plano);
    // One parameter per prefix: the numbers come from an imported file.
    QStringList alternatives;
    // The parameters are named :p0, :p1 and so on by list position; the binding loop further down
    // must build the same names from the same indexes.
    for (int i = 0; i < prefixes.size(); ++i) alternatives << QStringLiteral("PLANOCONTAS_PLANO = :p%1").arg(i);
    // Without prefixes, "1 = 0" keeps the statement valid and opens an empty result. The
    // parentheses are needed because AND binds tighter than OR: without them the later
    // alternatives would escape the filters on end date and type.
    const QString where = alternatives.isEmpty()
                              ? QStringLiteral("1 = 0")
                              : QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    q.SQL.SetText(
        QStringLiteral("SELECT PLANOCONTAS_CODIGO, PLANOCONTAS_TIPO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO FROM "
                       "CAD_PLANOCONTAS "
                       "WHERE PLANOCONTAS_FIM IS NULL AND PLANOCONTAS_TIPO = 'S' AND %1 ORDER BY PLANOCONTAS_PLANO")
            .arg(where));
    for (int i = 0; i < prefixes.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(prefixes.at(i));
    q.Open();
}

QList<TConta> ReadChart(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO, PLANOCONTAS_TIPO FROM CAD_PLANOCONTAS "
        "WHERE PLANOCONTAS_FIM IS NULL ORDER BY PLANOCONTAS_PLANO"));
    q.Open();
    QList<TConta> out;
    for (; !q.Eof(); q.Next())
        out << TConta{q.FieldByName(QStringLiteral("PLANOCONTAS_CODIGO"))->AsInteger(),
                      q.FieldByName(QStringLiteral("PLANOCONTAS_PLANO"))->AsString(),
                      q.FieldByName(QStringLiteral("PLANOCONTAS_DESCRICAO"))->AsString(),
                      q.FieldByName(QStringLiteral("PLANOCONTAS_TIPO"))->AsString()};
    return out;
}

// Makes one pass and remembers in `last` where the latest synthetic node of a level sits. For "1"
// (S), "1.1" (S) and "1.1.1" (A) the nodes get indexes 0, 1 and 2 and the parents -1, 0 and 1. A
// parent is appended before its children, so Pai is smaller than the node's own index; the code
// that fills the tree view relies on this.
QList<TNo> BuildTree(const QList<TConta>& contas)
{
    QList<TNo> out;
    int last[6] = {-1, -1, -1, -1, -1, -1}; // the last synthetic node of each level
    for (const TConta& c : contas) {
        const int level = Level(c.Plano);
        const QString plano = c.Plano.trimmed();
        // Accounts outside the two level ranges get no node, for example an analytic account
        // without a dot or a synthetic one with five.
        if (c.Tipo == QLatin1String("S") && level >= 0 && level <= 4) {
            out << TNo{plano + QStringLiteral(" - ") + c.Descricao, level == 0 ? -1 : last[level - 1]};
            last[level] = int(out.size()) - 1;
        } else if (c.Tipo == QLatin1String("A") && level >= 1 && level <= 6) {
            const QString text =
                plano + QStringLiteral(" - [") + QString::number(c.Codigo) + QStringLiteral("] ") + c.Descricao;
            // Synthetic nodes stop at level 4, so last[5] is never set; level 6 goes straight to
            // the top.
            out << TNo{text, level == 6 ? -1 : last[level - 1]};
        }
    }
    return out;
}

// Passing -1 as `after` starts at the first node. The search does not wrap round: past the last
// node it returns -1.
int FindNode(const QList<TNo>& nos, int after, const QString& text)
{
    // An empty string is contained in any text, so without this test the next node would count as
    // a hit.
    if (text.isEmpty()) return -1;
    const QString wanted = RemoveAcento(text).toUpper();
    for (int i = after + 1; i < nos.size(); ++i)
        if (RemoveAcento(nos.at(i).Texto).toUpper().contains(wanted)) return i;
    return -1;
}

QString ImportFileName() { return QStringLiteral("C:\\mirav\\plano de contas\\PLANO DE CONTAS.txt"); }

namespace {

struct TLinha {
    QString Plano, Descricao, Orientacoes, Tipo;
    QVariant Inicio, Fim;
};

// A blank field becomes a null value and is stored as NULL; for the end date that means the
// account is in force. The error text carries its own line number and the prefix that Import's
// outer handler looks for, so it is passed on unchanged.
QVariant DateField(const QString& text, int line)
{
    if (text.trimmed().isEmpty()) return QVariant();
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(text.trimmed(), d))
        throw rtl::Exception(
            QStringLiteral("Falha na importação, linha %1: '%2' não é uma data válida").arg(line).arg(text.trimmed()));
    return rtl::DateTimeToQDate(d);
}

} // namespace

// Loads the existing numbers, updates or inserts an account per line, then retires what the file
// did not mention. A line with an empty first field is skipped but still counted, so line numbers
// in messages match the file.
TImportacao Import(TDatabase& db, const QString& path, rtl::TDateTime today,
                   const std::function<void(int, int)>& progress)
{
    TImportacao r;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        r.Mensagem = QStringLiteral("Falha na importação, linha 0: arquivo não encontrado: %1").arg(path);
        return r;
    }
    const QStringList lines = rtl::TextToLines(rtl::DecodeText(file.readAll(), rtl::TEncoding::Windows1252));
    file.close();
    const int maximum = std::max(0, int(lines.size()) - 1);
    int n = 0;
    try {
        TTransactionGuard guard(&db, QStringLiteral("importação do plano de contas"));
        // Retired accounts are loaded too, so a number that returns in the file with a blank end
        // date comes back into force under its old code.
        QHash<QString, int> codes; // number -> code of the accounts in the chart
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO FROM CAD_PLANOCONTAS"));
        q.Open();
        for (; !q.Eof(); q.Next())
            codes.insert(q.FieldByName(QStringLiteral("PLANOCONTAS_PLANO"))->AsString(),
                         q.FieldByName(QStringLiteral("PLANOCONTAS_CODIGO"))->AsInteger());
        q.Close();
        // The maximum is taken over retired rows as well, so a new code cannot collide: with 120
        // as the highest, the first new account gets 121.
        int next =
            db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(PLANOCONTAS_CODIGO), 0) FROM CAD_PLANOCONTAS")).toInt();
        QSet<QString> seen;
        for (const QString& line : lines) {
            ++n;
            const QString plano = CopiaCampo(line, 1);
            if (!plano.isEmpty()) {
                TLinha l{plano,
                         CopiaCampo(line, 2),
                         CopiaCampo(line, 3),
                         CopiaCampo(line, 6),
                         DateField(CopiaCampo(line, 4), n),
                         DateField(CopiaCampo(line, 5), n)};
                // The order must match the column order of both statements below, which share this
                // list.
                const QVariantList values{l.Descricao, l.Orientacoes, l.Inicio, l.Fim, l.Tipo};
                try {
                    if (codes.contains(plano)) {
                        db.ExecSQL(
                            QStringLiteral(
                                "UPDATE CAD_PLANOCONTAS SET PLANOCONTAS_DESCRICAO = ?, PLANOCONTAS_ORIENTACOES = ?, "
                                "PLANOCONTAS_INICIO = ?, PLANOCONTAS_FIM = ?, PLANOCONTAS_TIPO = ? WHERE "
                                "PLANOCONTAS_CODIGO = ?"),
                            values + QVariantList{codes.value(plano)});
                        // A number repeated in the file is counted once: if the first line
                        // inserted it, the second updates the row but leaves Alteradas alone.
                        if (!seen.contains(plano)) ++r.Alteradas;
                    } else {
                        codes.insert(plano, ++next);
                        db.ExecSQL(QStringLiteral("INSERT INTO CAD_PLANOCONTAS (PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO, "
                                                  "PLANOCONTAS_DESCRICAO, "
                                                  "PLANOCONTAS_ORIENTACOES, PLANOCONTAS_INICIO, PLANOCONTAS_FIM, "
                                                  "PLANOCONTAS_TIPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   QVariantList{next, plano} + values);
                        ++r.Novas;
                    }
                } catch (const std::exception& e) {
                    throw rtl::Exception(
                        QStringLiteral("Falha na importação, linha %1: %2").arg(n).arg(QString::fromUtf8(e.what())));
                }
                seen.insert(plano);
            }
            // The position is capped because `maximum` is one less than the line count: three
            // lines report 1, 2 and 2 of 2.
            if (progress) progress(std::min(n, maximum), maximum);
        }
        // Accounts the file no longer holds are retired, not deleted: rows point at them.
        for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
            if (seen.contains(it.key())) continue;
            // The test on PLANOCONTAS_FIM keeps the earlier end date of an account that was
            // already retired.
            r.Retiradas += db.ExecSQL(QStringLiteral("UPDATE CAD_PLANOCONTAS SET PLANOCONTAS_FIM = ? WHERE "
                                                     "PLANOCONTAS_CODIGO = ? AND PLANOCONTAS_FIM IS NULL"),
                                      {rtl::DateTimeToQDate(today), it.value()});
        }
        guard.Commit();
    } catch (const std::exception& e) {
        // The guard's scope has ended by now without a commit, so the counts gathered so far are
        // dropped too.
        r = TImportacao();
        const QString what = QString::fromUtf8(e.what());
        // Errors from outside the line loop lack the prefix and get the last line reached, or 0
        // when none was read.
        r.Mensagem = what.startsWith(QStringLiteral("Falha na importação"))
                         ? what
                         : QStringLiteral("Falha na importação, linha %1: %2").arg(n).arg(what);
        return r;
    }
    if (progress) progress(maximum, maximum);
    r.Ok = true;
    r.Mensagem = QStringLiteral("Importação efetuada com sucesso!");
    return r;
}

} // namespace PlanoContasRules
