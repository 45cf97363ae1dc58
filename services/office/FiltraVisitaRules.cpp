/*
 * Supplies the visit filter with its texts, its list of entries and the SQL of its report. The
 * entries are plain display texts, not codes: AvailableEntries builds them and ReportSql later
 * compares the same expressions with them, so both must build a text in the same way. ReportSql
 * returns the statement and fills the parameter list beside it, and the two belong together.
 */
#include "services/office/FiltraVisitaRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QVariant>

namespace FiltraVisitaRules {

QString ListCaption(TChoice choice)
{
    switch (choice) {
    case TChoice::City: return QStringLiteral("Lista de Cidades");
    case TChoice::Employee: return QStringLiteral("Lista de Funcionários");
    // Machine leaves the switch for the final return, so the function returns a text for any
    // value; the two functions below do the same.
    case TChoice::Machine: break;
    }
    return QStringLiteral("Lista de Máquinas");
}

QString SelectedCaption(TChoice choice)
{
    switch (choice) {
    case TChoice::City: return QStringLiteral("Cidades Selecionados");
    case TChoice::Employee: return QStringLiteral("Funcionários Selecionados");
    case TChoice::Machine: break;
    }
    return QStringLiteral("Máquinas Selecionados");
}

QString NoneChosenMessage(TChoice choice)
{
    switch (choice) {
    case TChoice::City: return QStringLiteral("Favor escolher pelo menos 1 cidade!");
    case TChoice::Employee: return QStringLiteral("Favor escolher pelo menos 1 funcionário!");
    case TChoice::Machine: break;
    }
    return QStringLiteral("Favor escolher pelo menos 1 máquina!");
}

// Lists only entries used by a recorded visit, since the join drops the rest. One row comes back
// per visit, so a city with five visits arrives five times.
QStringList AvailableEntries(TDatabase& db, TChoice choice)
{
    TQuery q(&db);
    switch (choice) {
    case TChoice::City:
        q.SQL.Add(QStringLiteral("select municipios.nome_municipio from cad_visita,municipios"));
        q.SQL.Add(QStringLiteral("where cad_visita.cod_ibge=municipios.cod_ibge order by municipios.nome_municipio"));
        break;
    case TChoice::Employee:
        q.SQL.Add(QStringLiteral("select funcionario.nm_funcionario from cad_visita,funcionario"));
        q.SQL.Add(QStringLiteral("where cad_visita.cod_funcionario=funcionario.cod_funcionario order by "
                                 "funcionario.nm_funcionario"));
        break;
    case TChoice::Machine:
        // Joining a text with null gives null in SQL, so products without nome_vulgar are read by
        // a second select that takes nome_produto alone.
        q.SQL.Add(QStringLiteral("select (produtos.nome_produto || ' - ' || produtos.nome_vulgar) as produto from "
                                 "cad_visita,produtos"));
        q.SQL.Add(QStringLiteral("where cad_visita.cod_produto=produtos.cod_produto and produtos.nome_vulgar is not "
                                 "null"));
        q.SQL.Add(QStringLiteral("union all"));
        q.SQL.Add(QStringLiteral("select (produtos.nome_produto) as produto from cad_visita,produtos"));
        q.SQL.Add(QStringLiteral("where cad_visita.cod_produto=produtos.cod_produto and produtos.nome_vulgar is null"));
        // The result of a union is sorted by column position, here the finished text, across both
        // halves.
        q.SQL.Add(QStringLiteral("order by 1"));
        break;
    }
    q.Open();
    QStringList entries;
    while (!q.Eof()) {
        const QString text = q.Fields(0)->AsString();
        // The sorted query puts equal texts side by side, so comparing with the last one is
        // enough: A, A, B becomes A, B.
        if (entries.isEmpty() || entries.last() != text) entries << text;
        q.Next();
    }
    q.Close();
    return entries;
}

// Each ? is matched by position, so values must be appended to params in the order their marks
// enter the text: entries, employee, then the two dates. from and to are copies, so normalising
// them leaves the caller's texts alone.
QString ReportSql(TChoice choice, const QStringList& chosen, const cadVisitasRules::TUserScope& user, QString from,
                  QString to, QVariantList& params)
{
    params.clear();
    cadVisitasRules::NormalisePeriod(from, to);
    QString sql = QStringLiteral("select * from cad_visita\n"
                                 "left join funcionario on (cad_visita.cod_funcionario=funcionario.cod_funcionario)\n"
                                 "left join produtos on (cad_visita.cod_produto=produtos.cod_produto)\n"
                                 "left join municipios on (cad_visita.COD_IBGE=municipios.cod_ibge)\n"
                                 "left join estados on (cad_visita.COD_ESTADO=estados.cod_estado)\n");
    QStringList alternatives;
    for (const QString& entry : chosen) {
        switch (choice) {
        case TChoice::City:
            alternatives << QStringLiteral("(municipios.nome_municipio = ?)");
            params << entry;
            break;
        case TChoice::Employee:
            alternatives << QStringLiteral("(funcionario.nm_funcionario = ?)");
            params << entry;
            break;
        case TChoice::Machine:
            alternatives << QStringLiteral("((produtos.nome_produto || ' - ' || produtos.nome_vulgar = ? and "
                                           "produtos.nome_vulgar is not null) or (produtos.nome_produto = ? and "
                                           "produtos.nome_vulgar is null))");
            // The entry fills two marks, one for each way a machine's text can be built; two
            // chosen machines therefore add four parameters.
            params << entry << entry;
            break;
        }
    }
    // No entry chosen matches nothing: the filter refuses to run then.
    sql += QStringLiteral("where (") + (alternatives.isEmpty() ? QStringLiteral("1=0") : alternatives.join(" or ")) +
           QStringLiteral(")");
    // The entries above stand in parentheses because AND binds tighter than OR: without them this
    // limit and the period would apply only to the last entry.
    if (user.Restricted()) {
        sql += QStringLiteral("\nand CAD_VISITA.COD_FUNCIONARIO = ?");
        params << user.Employee;
    }
    // Only from is tested, so to must also hold a date whenever NormalisePeriod leaves from
    // filled.
    if (!from.isEmpty()) {
        sql += QStringLiteral("\nand CAD_VISITA.VISITA_DATA >= ?\nand CAD_VISITA.VISITA_DATA <= ?");
        params << rtl::DateTimeToQDate(rtl::StrToDate(from)) << rtl::DateTimeToQDate(rtl::StrToDate(to));
    }
    // The chosen kind sorts first, which keeps the visits of one entry together; VISITA_ID settles
    // equal dates and times.
    switch (choice) {
    case TChoice::City:
        sql += QStringLiteral(
            "\norder by municipios.nome_municipio,CAD_VISITA.VISITA_DATA,CAD_VISITA.VISITA_HORA,CAD_VISITA.VISITA_ID");
        break;
    case TChoice::Employee:
        sql += QStringLiteral(
            "\norder by funcionario.nm_funcionario,CAD_VISITA.VISITA_DATA,CAD_VISITA.VISITA_HORA,CAD_VISITA.VISITA_ID");
        break;
    case TChoice::Machine:
        sql += QStringLiteral("\norder by "
                              "produtos.nome_produto,produtos.nome_vulgar,CAD_VISITA.VISITA_DATA,CAD_VISITA.VISITA_"
                              "HORA,CAD_VISITA.VISITA_ID");
        break;
    }
    return sql;
}

QString Title(const QString& from, const QString& to)
{
    if (from.trimmed().isEmpty()) return QStringLiteral("RELATÓRIO DE VISITA - TODOS OS PERÍODOS");
    return QStringLiteral("RELATÓRIO DE VISITA - PERÍODO: ") + from + QStringLiteral(" À ") + to;
}

// Pads with zeros and never cuts: 7 gives "007" and 1234 gives "1234".
QString QuantityText(int count) { return QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0')); }

} // namespace FiltraVisitaRules
