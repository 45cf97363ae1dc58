/*
 * Builds the SQL for the block list and the number grid, and holds the check and the deletion that
 * go with them. BlockList gathers conditions and their parameters side by side, so a parameter
 * exists exactly when its condition is in the text. NumberRows returns lines with :pPai still to
 * be bound by the caller.
 */
#include "services/stays/cadControleOSRules.h"

#include "catalog/CatalogLike.h"
#include "platform/data/DBTables.h"
#include "services/stays/cadCheckinRules.h"

namespace cadControleOSRules {

namespace {
// A masked date box that nobody filled still returns its separators, so an emptiness test would
// not do; the presence of a digit shows that something was typed.
bool HasDigits(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit()) return true;
    return false;
}
} // namespace

TStatement BlockList(const TSearch& s)
{
    TStatement st;
    st.Lines << QStringLiteral(
                    "select cad_controleos.*, funcionario.nm_funcionario, funcionario.cpf from cad_controleos")
             << QStringLiteral("left join funcionario on (funcionario.cod_funcionario=cad_controleos.cod_funcionario)");
    QStringList where;
    // The typed text matches anywhere in the name: JO becomes %JO%. Wildcards typed by the user
    // are escaped, which is why the condition names the escape character.
    if (!s.Driver.trimmed().isEmpty()) {
        where << QStringLiteral("funcionario.nm_funcionario like :pMotorista escape '\\'");
        st.Params.append({QStringLiteral("pMotorista"),
                          QLatin1Char('%') + catalog::LikeEscaped(s.Driver.trimmed()) + QLatin1Char('%')});
    }
    // Blank text adds nothing. Text that is not a number converts to 0 and still adds its
    // condition.
    auto number = [&](const QString& typed, const char* condition, const char* param) {
        if (typed.trimmed().isEmpty()) return;
        where << QLatin1String(condition);
        st.Params.append({QLatin1String(param), typed.trimmed().toInt()});
    };
    number(s.First, "cad_controleos.controleos_osini=:pIni", "pIni");
    number(s.Last, "cad_controleos.controleos_osfim=:pFim", "pFim");
    if (!s.Letter.trimmed().isEmpty()) {
        where << QStringLiteral("cad_controleos.controleos_letra=:pLetra");
        st.Params.append({QStringLiteral("pLetra"), s.Letter.trimmed().toUpper()});
    }
    // Finds the block whose range holds the number: 150 matches a block running from 101 to 200,
    // both ends included.
    number(s.Number,
           "cast(:pOS as integer) between cad_controleos.controleos_osini and cad_controleos.controleos_osfim", "pOS");
    // The period counts only when both dates parse; one date alone adds no condition. The upper
    // bound is 23:59:59, so a start time during the last day is still inside.
    const auto from = cadCheckinRules::ParseDate(s.From), to = cadCheckinRules::ParseDate(s.To);
    if (HasDigits(s.From) && HasDigits(s.To) && from && to) {
        where << QStringLiteral("cad_controleos.controleos_dtini between :pDe and :pAte");
        st.Params.append({QStringLiteral("pDe"), QDateTime(*from, QTime(0, 0))});
        st.Params.append({QStringLiteral("pAte"), QDateTime(*to, QTime(23, 59, 59))});
    }
    if (!where.isEmpty()) st.Lines << QStringLiteral("where ") + where.join(QStringLiteral(" and "));
    st.Lines << QStringLiteral("order by funcionario.nm_funcionario, cad_controleos.controleos_dtini desc");
    return st;
}

QStringList NumberRows(const TStatuses& s)
{
    QStringList any;
    // The coalesce turns a null justification into an empty one. Without it the negated test in
    // the third status would yield null, and unused numbers without a justification would drop out
    // of the list.
    const QString justified = QStringLiteral("coalesce(trim(controleositem_justificativa), '')<>''");
    const QString used = QStringLiteral("cod_cliente is not null");
    if (s.Justified) any << justified;
    if (s.Used) any << used;
    if (s.Available) any << QStringLiteral("(not (%1) and not (%2))").arg(justified, used);
    // Keeps the bracket below from being empty, so the statement still opens with its columns.
    if (any.isEmpty()) any << QStringLiteral("1=0");
    return {QStringLiteral("select * from cad_controleositem where controleos_codigo=:pPai"),
            QStringLiteral("and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')'),
            QStringLiteral("order by controleositem_os")};
}

bool Unjustified(int number, const QVariant& customer, const QString& justification)
{
    // The number test also covers an empty grid, where the number reads as 0 and nothing should be
    // flagged.
    return number > 0 && (!customer.isValid() || customer.isNull()) && justification.trimmed().isEmpty();
}

void DeleteBlock(TDatabase& db, int block)
{
    // The number rows go first, so no row is left pointing at a block that is already gone.
    TTransactionGuard guard(&db, QStringLiteral("excluir bloco de OS"));
    db.ExecSQL(QStringLiteral("delete from cad_controleositem where controleos_codigo=?"), {block});
    db.ExecSQL(QStringLiteral("delete from cad_controleos where controleos_codigo=?"), {block});
    guard.Commit();
}

} // namespace cadControleOSRules
