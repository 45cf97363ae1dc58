// The lookup statement of the small code tables: what the user typed reaches the database only
// as a parameter value.
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

namespace FuncoesU {

using namespace rtl;

namespace {

void CheckIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw Exception(QStringLiteral("Nome de tabela ou coluna inválido na pesquisa: \"%1\".").arg(name));
}

bool AllDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

} // namespace

TLookupSelect BuildLookupSelectSql(const QString& search, const QString& table, const QString& codeColumn,
                                   const QString& descriptionColumn, const QString& extraColumn,
                                   const QString& extraKind, const QString& statusColumn, const QString& extraCondition)
{
    CheckIdentifier(table);
    CheckIdentifier(codeColumn);
    CheckIdentifier(descriptionColumn);
    if (!extraColumn.isEmpty()) CheckIdentifier(extraColumn);
    if (!statusColumn.isEmpty()) CheckIdentifier(statusColumn);

    const QString t = table + QLatin1Char('.');
    TLookupSelect result;
    QStringList& sql = result.SQL;
    if (!extraColumn.isEmpty())
        sql << QStringLiteral("SELECT ") + t + codeColumn + QStringLiteral(" AS CODIGO,") + t + descriptionColumn +
                   QStringLiteral(" AS DESCRICAO, ") + t + extraColumn + QStringLiteral(" FROM ") + table;
    else
        sql << QStringLiteral("SELECT ") + t + codeColumn + QStringLiteral(" AS CODIGO,") + t + descriptionColumn +
                   QStringLiteral(" AS DESCRICAO FROM ") + table;

    if (statusColumn == QStringLiteral("ATIVO")) sql << QStringLiteral("WHERE ") + t + QStringLiteral("STATUS='ATIVO'");
    else if (!statusColumn.isEmpty()) sql << QStringLiteral("WHERE ") + t + statusColumn + QStringLiteral("='ATIVO'");
    else sql << QStringLiteral("WHERE ") + t + codeColumn + QStringLiteral(" IS NOT NULL");

    if (!search.isEmpty()) {
        if (!AllDigits(search)) {
            sql << QStringLiteral("and udf_CollateBr(") + t + descriptionColumn + QLatin1Char(')');
            sql << QStringLiteral("LIKE udf_CollateBr(:BUSCA)");
            result.Params.append({QStringLiteral("BUSCA"), QVariant(QLatin1Char('%') + search + QLatin1Char('%'))});
        } else {
            sql << QStringLiteral("and (") + t + codeColumn + QLatin1Char(')');
            sql << QStringLiteral("= (:CODIGO)");
            // Compared as a number, as the code was; too long for a number, it goes as text.
            const QVariant code = search.size() <= 18 ? QVariant(qlonglong(search.toLongLong())) : QVariant(search);
            result.Params.append({QStringLiteral("CODIGO"), code});
        }
    }

    if (!extraCondition.isEmpty()) sql << QLatin1Char(' ') + extraCondition;
    sql << QStringLiteral("ORDER BY ") + t + descriptionColumn;

    if (!extraColumn.isEmpty() && extraKind == QStringLiteral("VALOR")) result.ValueField = extraColumn;
    return result;
}

} // namespace FuncoesU
