/*
 * Turns the product and sale tables into the rows and counts of a printed listing, in two steps.
 * Linhas reads the database once, and Monta works on its result alone, so numbering, days and
 * counts need no further query. Resumo then words the counts that Monta left in the listing.
 */
#include "services/stays/relCacambasLocadasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

namespace relCacambasLocadasRules {

std::vector<TLinha> Linhas(TDatabase& db)
{
    // An open rental: the sale is not excluded and the line has a start and no end.
    static const char* const kAberta = "V.EXCLUIDO IS NULL AND I.FIM IS NULL AND I.INICIO IS NOT NULL";
    TQuery q(&db);
    // Both halves take the same kAberta condition, as arg replaces both %1 markers, so a unit
    // counts as free exactly when it has no open rental. Ordering by unit and then by start puts
    // rows of one unit next to each other, which Monta relies on.
    q.SQL.SetText(QStringLiteral("SELECT I.INICIO, P.PROD_APTO, C.NOME_RAZAO FROM VENDAITEM I LEFT JOIN VENDA V ON "
                                 "V.NOTA_FISCAL = I.NOTA_FISCAL LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO "
                                 "LEFT JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE WHERE %1 AND P.PROD_APTO > 0 "
                                 "UNION ALL SELECT CAST(NULL AS TIMESTAMP), U.PROD_APTO, CAST(NULL AS VARCHAR(60)) "
                                 "FROM PRODUTOS U WHERE U.PROD_APTO > 0 AND NOT EXISTS (SELECT 1 FROM VENDAITEM I "
                                 "LEFT JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.COD_PRODUTO = "
                                 "U.COD_PRODUTO AND %1) ORDER BY 2, 1")
                      .arg(QLatin1String(kAberta)));
    q.Open();
    std::vector<TLinha> out;
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        if (!q.Fields(0)->IsNull()) l.Inicio = rtl::DateTimeToQDateTime(q.Fields(0)->AsDateTime());
        l.Cacamba = q.Fields(1)->AsInteger();
        // Trimmed because Monta takes an empty name as the mark of a free unit.
        l.Cliente = q.Fields(2)->AsString().trimmed();
        out.push_back(l);
    }
    return out;
}

TListagem Monta(const std::vector<TLinha>& linhas, const QDate& hoje)
{
    TListagem t;
    // Only the row just before is compared: units 3, 3, 5 give three rows in Total and one in
    // Repetidas. Linhas returns units above 0, so -1 matches no first row.
    int anterior = -1;
    // Days end at midnight of hoje, so the hour of printing does not change them.
    const rtl::TDateTime inicioDoDia = rtl::QDateTimeToDateTime(QDateTime(hoje, QTime(0, 0)));
    for (const TLinha& l : linhas) {
        TImpressa r;
        if (l.Cliente.isEmpty()) ++t.Livres;
        else ++t.Locadas;
        r.Seq = ++t.Total;
        r.Repetida = l.Cacamba == anterior;
        if (r.Repetida) ++t.Repetidas;
        anterior = l.Cacamba;
        if (l.Inicio.isValid()) {
            r.Locacao = l.Inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            r.Diarias = FuncoesU::WholeDaysBetweenText(rtl::QDateTimeToDateTime(l.Inicio), inicioDoDia);
        }
        r.Cacamba = QString::number(l.Cacamba);
        r.Cliente = l.Cliente.isEmpty() ? QStringLiteral("**** LIVRE ****") : l.Cliente;
        t.Linhas.push_back(r);
    }
    return t;
}

QString TListagem::Resumo() const
{
    QString s = QStringLiteral("Locadas: %1  Livres:%2  Total:%3").arg(Locadas).arg(Livres).arg(Total);
    if (Repetidas > 0) s += QStringLiteral("  Repetidas:%1").arg(Repetidas);
    return s;
}

} // namespace relCacambasLocadasRules
