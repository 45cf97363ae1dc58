/*
 * Holds the rules and the database access of visit control: it builds the list query, fills the
 * employee and machine lists, and stores or deletes visits. The user scope runs through the
 * reading side, where a restricted user's own employee replaces whatever the filter asks for.
 * Saving turns blank input into NULL and gives the visit a number counted per employee, trying
 * again when another station took that number. The database passed in is the only state shared
 * between calls.
 */
#include "services/office/cadVisitasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rtl/DateUtils.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace cadVisitasRules {

namespace {

// Blank text becomes a typed NULL, so a required column refuses it instead of storing an empty
// string. Pass false for `upper` where the case must stay as given, as Save does for the state and
// municipality codes.
QVariant TextOrNull(const QString& s, bool upper = true)
{
    const QString t = s.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return upper ? t.toUpper() : t;
}

// A phone shown as its bare mask holds no phone.
QVariant PhoneOrNull(const QString& s)
{
    QString digits = s;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return digits.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}

} // namespace

QString PeriodEnd(const QString& first)
{
    if (!FuncoesU::IsDateTimeText(first)) return {};
    // Adding a month and taking off a day makes both ends inclusive without overlap: 10/03/24
    // gives 09/04/24.
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::IncMonth(rtl::StrToDate(first), 1) - 1);
}

void NormalisePeriod(QString& from, QString& to)
{
    // Half a period is no period: one invalid end clears the other too, and the list then runs
    // without a date condition.
    if (!FuncoesU::IsDateTimeText(from) || !FuncoesU::IsDateTimeText(to)) {
        from.clear();
        to.clear();
    }
}

// The values in `params` must stand in the order of the question marks in the text, so a new
// condition has to add its SQL and its values together. `filter` is a copy, so clearing its period
// leaves the caller's fields as typed.
QString ListSql(const TUserScope& user, TListFilter filter, QVariantList& params)
{
    params.clear();
    // The "where 1=1" lets each optional condition start with "and". The left joins keep visits
    // whose municipality, state or product is missing.
    QString sql =
        QStringLiteral("select cad_visita.*, funcionario.nm_funcionario, municipios.nome_municipio, estados.uf, "
                       "produtos.nome_produto, produtos.nome_vulgar from cad_visita\n"
                       "left join funcionario on (funcionario.cod_funcionario=cad_visita.cod_funcionario)\n"
                       "left join municipios on (municipios.cod_ibge=cad_visita.cod_ibge)\n"
                       "left join estados on (estados.cod_estado=cad_visita.cod_estado)\n"
                       "left join produtos on (produtos.cod_produto=cad_visita.cod_produto)\n"
                       "where 1=1");
    NormalisePeriod(filter.From, filter.To);
    if (!filter.From.isEmpty()) {
        // Both days are included, so equal dates list a single day.
        sql += QStringLiteral("\nand cad_visita.visita_data >= ? and cad_visita.visita_data <= ?");
        params << rtl::DateTimeToQDate(rtl::StrToDate(filter.From)) << rtl::DateTimeToQDate(rtl::StrToDate(filter.To));
    }
    // The scope wins over the filter: a restricted user of employee 7 who passes 3 or -1 still
    // gets 7. For others, -1 leaves the condition out and lists all employees.
    const int employee = user.Restricted() ? user.Employee : filter.Employee;
    if (employee > 0 || user.Restricted()) {
        sql += QStringLiteral("\nand cad_visita.cod_funcionario = ?");
        params << employee;
    }
    // The id settles ties between visits of the same day and hour, which keeps their order stable.
    sql += QStringLiteral("\norder by cad_visita.visita_data, cad_visita.visita_hora, cad_visita.visita_id");
    return sql;
}

std::vector<TEntry> EmployeeEntries(TDatabase& db, const TUserScope& user, const QString& ownName)
{
    if (user.Restricted()) return {{ownName, user.Employee}};
    std::vector<TEntry> entries{{QStringLiteral("TODOS"), -1}};
    TQuery q(&db);
    // The order by name and then code puts employees of one name next to each other; the
    // comparison with the previous row below depends on it.
    q.SQL.Add(QStringLiteral("select distinct funcionario.cod_funcionario, funcionario.nm_funcionario from "
                             "cad_visita, funcionario where cad_visita.cod_funcionario=funcionario.cod_funcionario "
                             "order by funcionario.nm_funcionario, funcionario.cod_funcionario"));
    q.Open();
    QString previous;
    bool first = true;
    while (!q.Eof()) {
        const QString name = q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
        const int code = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        // With codes 3 and 7 both named Ana, the entries read "Ana" and "Ana - 7". `first` keeps
        // an empty name in the first row from counting as a repeat of the initial empty
        // `previous`.
        const bool repeated = !first && name == previous;
        entries.push_back({repeated ? name + QStringLiteral(" - ") + QString::number(code) : name, code});
        // Keeps the bare name, not the text with the code, so a third employee of that name is
        // recognised as well.
        previous = name;
        first = false;
        q.Next();
    }
    q.Close();
    return entries;
}

QString MachineText(const QString& name, const QString& model)
{
    // Trimming serves only this test; a model that is not blank is joined as stored.
    if (model.trimmed().isEmpty()) return name;
    return name + QStringLiteral(" - ") + model;
}

std::vector<TEntry> MachineEntries(TDatabase& db, int own)
{
    std::vector<TEntry> entries{{QString(), 0}};
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cod_produto, nome_produto, nome_vulgar from produtos"));
    q.SQL.Add(QStringLiteral("where status = 'ATIVO' or cod_produto = :pProprio order by nome_vulgar, cod_produto"));
    // The parameter needs a value even when no product is to be kept, so -1 is bound for an `own`
    // of 0 or less.
    q.ParamByName(QStringLiteral("pProprio")).SetAsInteger(own > 0 ? own : -1);
    q.Open();
    while (!q.Eof()) {
        entries.push_back({MachineText(q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                                       q.FieldByName(QStringLiteral("NOME_VULGAR"))->AsString()),
                           q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()});
        q.Next();
    }
    q.Close();
    return entries;
}

QString Refusal(const TVisit& v)
{
    // Save does not call this check, so the caller has to make it first.
    return v.Employee > 0 ? QString() : QStringLiteral("Favor informar um funcionário!");
}

int Save(TDatabase& db, TVisit v, const std::function<void(int number)>& numbered)
{
    const QVariant product = v.Product > 0 ? QVariant(v.Product) : QVariant(QMetaType(QMetaType::Int));
    const QVariant date = v.Date.isValid() ? QVariant(v.Date) : QVariant(QMetaType(QMetaType::QDate));
    // Both statements below share this order of columns: the insert appends the number, the update
    // the number and the visit's id. A column added here must take the same place in both.
    const QVariantList values{v.Employee,
                              v.Country,
                              TextOrNull(v.State, false),
                              TextOrNull(v.Municipality, false),
                              product,
                              TextOrNull(v.Company),
                              PhoneOrNull(v.CompanyPhone),
                              TextOrNull(v.Responsible),
                              PhoneOrNull(v.ResponsiblePhone),
                              TextOrNull(v.Negotiation),
                              date,
                              TextOrNull(v.Hour)};
    // Read once before the loop, because StartTransaction would change the answer. Within a
    // caller's transaction only a savepoint is used, so a failed attempt undoes its own work and
    // not the caller's.
    const bool own = !db.InTransaction();
    int tried = 0;
    // Each conflict means another station stored a number: the attempts are bounded by the
    // stations that can save at once, and a save that still meets one gives up with the error.
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        uint64_t mark = 0;
        if (own) db.StartTransaction();
        else mark = db.SetSavepoint();
        int number = 0;
        try {
            // For an employee without visits max() is NULL, which converts to 0, so the first
            // number is 1. A changed visit is renumbered too: with 1, 2 and 3 stored, changing
            // visit 2 stores it as 4.
            number = db.QueryValue(QStringLiteral("select max(visita_codigo) from cad_visita where "
                                                  "cod_funcionario = ?"),
                                   {v.Employee})
                         .toInt() +
                     1;
            // A snapshot may not see the number that beat the last attempt.
            number = std::max(number, tried + 1);
            // Called on each attempt, so it can run several times in one save, each time with a
            // higher number.
            if (numbered) numbered(number);
            if (v.Id == -1) {
                db.ExecSQL(QStringLiteral("insert into cad_visita (cod_funcionario, cod_pais, cod_estado, cod_ibge, "
                                          "cod_produto, visita_empresa, visita_foneempresa, visita_responsavel, "
                                          "visita_foneresponsavel, visita_negociacao, visita_data, visita_hora, "
                                          "visita_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           values + QVariantList{number});
            } else {
                db.ExecSQL(QStringLiteral("update cad_visita set cod_funcionario = ?, cod_pais = ?, cod_estado = ?, "
                                          "cod_ibge = ?, cod_produto = ?, visita_empresa = ?, visita_foneempresa = ?, "
                                          "visita_responsavel = ?, visita_foneresponsavel = ?, visita_negociacao = ?, "
                                          "visita_data = ?, visita_hora = ?, visita_codigo = ? where visita_id = ?"),
                           values + QVariantList{number, v.Id});
            }
            if (own) db.Commit();
            else db.ReleaseSavepoint(mark);
            return number;
        } catch (const EFirebirdError& e) {
            if (own) db.Rollback();
            else db.RollbackToSavepoint(mark);
            // The attempt is undone before this test, so neither a retry nor a final error leaves
            // part of it behind. Only a duplicate key or an update conflict is tried again; other
            // database errors go straight to the caller, as does a conflict on the twentieth
            // attempt.
            if (!(e.IsUniqueViolation() || e.IsUpdateConflict()) || attempt >= kAttempts) throw;
            // If 5 was refused while the query still sees 4 as the highest, the next attempt
            // computes 5 again and is raised to 6.
            tried = std::max(tried, number);
        } catch (...) {
            // Covers errors that are not the database's own, such as one thrown by `numbered`;
            // they are undone in the same way and never retried.
            if (own) db.Rollback();
            else db.RollbackToSavepoint(mark);
            throw;
        }
    }
}

// An id that matches no row deletes nothing.
void Delete(TDatabase& db, int id) { db.ExecSQL(QStringLiteral("delete from cad_visita where visita_id = ?"), {id}); }

} // namespace cadVisitasRules
