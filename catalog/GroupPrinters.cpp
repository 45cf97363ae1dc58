/*
 * Reads the three printer names of a product group from one of two tables, chosen by a company
 * setting, and tells a real name from the no-printer mark. GroupPrinters turns blanks into that
 * mark, so each entry of its result can go straight to IsPrinterName.
 */
#include "catalog/GroupPrinters.h"

#include "platform/data/DBTables.h"

namespace catalog {

bool IsPrinterName(const QString& value)
{
    const QString v = value.trimmed();
    return !v.isEmpty() && v != kNoPrinter;
}

QStringList GroupPrinters(TDatabase& db, int group, int station)
{
    const bool perStation =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_IMPGRUPOCAIXA FROM EMPRESA")).toString().trimmed() ==
        QLatin1String("S");
    TQuery q(&db);
    if (perStation) {
        q.SQL.SetText(QStringLiteral("SELECT GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3 FROM CAD_IMPGRUPO "
                                     "WHERE CODIGO_GRUPO = :pGrupo AND ECF_CODIGO = :pEcf"));
        q.ParamByName(QStringLiteral("pEcf")).SetValue(station);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3 FROM GRUPO "
                                     "WHERE CODIGO_GRUPO = :pGrupo"));
    }
    q.ParamByName(QStringLiteral("pGrupo")).SetValue(group);
    q.Open();
    // The list starts as three marks, so a group without a row still yields three entries and
    // callers can index 0 to 2.
    QStringList out{kNoPrinter, kNoPrinter, kNoPrinter};
    if (!q.Eof())
        for (int i = 0; i < 3; ++i) {
            const QString v = q.Fields(i)->Value().toString().trimmed();
            out[i] = v.isEmpty() ? kNoPrinter : v;
        }
    return out;
}

} // namespace catalog
