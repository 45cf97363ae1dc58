/*
 * Builds the vehicle search statements and holds the small text, weight and document rules of the
 * vehicle screens. Both statements share one condition, whose :pBusca the caller fills with the
 * result of SearchPattern.
 */
#include "people/cadVeiculosRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

namespace VeiculosRules {

QString SearchPattern(const QString& text)
{
    // Trimming serves the length test alone. "A" gives "A%", "AB" gives "%AB%" and an empty text
    // gives "%%".
    if (text.trimmed().size() == 1) return text + QLatin1Char('%');
    return QLatin1Char('%') + text + QLatin1Char('%');
}

namespace {
// Each searched column as text of at most 102 characters, compared with the one pattern.
QStringList VeicSearchCondition()
{
    // The brackets around the ORs keep the status test in force for every column. A null column
    // does not match, but the others still can.
    return {QStringLiteral("WHERE VEIC_STATUS = 'ATIVO'"),
            QStringLiteral("AND (SUBSTRING(VEIC_DESCRICAO FROM 1 FOR 102) LIKE :pBusca"),
            QStringLiteral("  OR SUBSTRING(VEIC_CODINTERNO FROM 1 FOR 102) LIKE :pBusca"),
            QStringLiteral("  OR SUBSTRING(VEIC_FABRICANTE FROM 1 FOR 102) LIKE :pBusca"),
            QStringLiteral("  OR SUBSTRING(VEIC_MODELO FROM 1 FOR 102) LIKE :pBusca"),
            QStringLiteral("  OR SUBSTRING(VEIC_PLACA FROM 1 FOR 102) LIKE :pBusca)")};
}
} // namespace

QStringList LookupSql()
{
    QStringList sql;
    // Joining with a null gives null in SQL, hence the CASE: with one part missing the other
    // stands alone. 253 is 150 for the description, 3 for the dash and 100 for the maker, the
    // lengths the vehicle form accepts.
    sql << QStringLiteral("SELECT VEIC_CODIGO, VEIC_CODINTERNO,")
        << QStringLiteral("  CAST(CASE WHEN VEIC_DESCRICAO IS NOT NULL AND VEIC_FABRICANTE IS NOT NULL")
        << QStringLiteral("         THEN VEIC_DESCRICAO || ' - ' || VEIC_FABRICANTE")
        << QStringLiteral("       WHEN VEIC_DESCRICAO IS NULL THEN VEIC_FABRICANTE")
        << QStringLiteral("       ELSE VEIC_DESCRICAO END AS VARCHAR(253)) AS VEICULO,")
        << QStringLiteral("  VEIC_MODELO, VEIC_PLACA, VEIC_CHASSIS") << QStringLiteral("FROM CAD_VEIC");
    sql << VeicSearchCondition();
    sql << QStringLiteral("ORDER BY VEIC_CODINTERNO");
    return sql;
}

QStringList ConsoleSql(const QString& sortColumn)
{
    static const QStringList columns = {QStringLiteral("VEIC_CODINTERNO"), QStringLiteral("VEIC_DESCRICAO"),
                                        QStringLiteral("VEIC_PLACA"),      QStringLiteral("VEIC_MODELO"),
                                        QStringLiteral("VEIC_ANO"),        QStringLiteral("VEIC_PROP_NOME_RAZAO")};
    // A column name cannot be bound as a parameter and is joined into the statement text, so
    // nothing outside the list may get past this point.
    if (!columns.contains(sortColumn))
        throw rtl::Exception(QStringLiteral("Coluna de ordem desconhecida: ") + sortColumn);
    QStringList sql;
    sql << QStringLiteral("SELECT VEIC_CODIGO, VEIC_CODINTERNO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_PROP_NOME_RAZAO, "
                          "VEIC_MODELO, VEIC_ANO")
        << QStringLiteral("FROM CAD_VEIC");
    sql << VeicSearchCondition();
    sql << QStringLiteral("ORDER BY ") + sortColumn;
    return sql;
}

// The chassis stands in for a missing plate. "TRATOR" with plate "ABC1234" and model "X1" gives
// "ABC1234 - TRATOR - X1"; without the plate and with chassis "99" it gives "TRATOR - X1 - 99".
QString VehicleText(const QString& vehicle, const QString& plate, const QString& model, const QString& chassis)
{
    QString text = vehicle;
    if (!plate.isEmpty()) text = plate + QStringLiteral(" - ") + text;
    if (!model.isEmpty()) text += QStringLiteral(" - ") + model;
    if (!chassis.isEmpty() && plate.isEmpty()) text += QStringLiteral(" - ") + chassis;
    return text;
}

// 1000 with a tare of 300 gives 700. Without a capacity the result is 0, not the tare as a
// negative number.
double NetCapacity(double capacityKg, double tareKg) { return capacityKg > 0 ? capacityKg - tareKg : 0; }

bool OwnerDocumentInvalid(const QString& text)
{
    if (text.isEmpty()) return false;
    // Zeros alone satisfy the check-digit sums, so they are caught before the digits are tested.
    if (text == QLatin1String("00000000000000") || text == QLatin1String("00000000000")) return true;
    return !FuncoesU::IsValidCpfCnpj(text);
}

QChar UpperObservationChar(QChar c)
{
    static const QString lower = QStringLiteral("áéíóúâêîôûãç");
    static const QString upper = QStringLiteral("ÁÉÍÓÚÂÊÎÔÛÃÇ");
    // Both strings list the letters in the same order, so an index in one fits the other: "ç" is
    // at 11, and so is "Ç". A letter added to one must be added to the other at the same place.
    const int at = int(lower.indexOf(c));
    if (at >= 0) return upper.at(at);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return c.toUpper();
    return c;
}

} // namespace VeiculosRules
