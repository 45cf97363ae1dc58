/*
 * Counts deliveries, exchanges and pickups per driver and turns the counts into a text summary.
 * SqlMotoristas assembles one UNION ALL statement with its parameters, LeMotoristas runs it, and
 * ResumoMotoristas walks the rows once, closing a block whenever the driver code changes. That
 * walk relies on the ORDER BY of the statement: rows of one driver must be adjacent. The last two
 * functions give the filter states that go with the counter.
 */
#include "consoles/browser/PesqVendaMotoristas.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace PesqVendaLocacao {

namespace {

// One part of the union: the kind, the driver column, the table with its joins and the condition.
struct TParte {
    const char* Tipo;
    const char* Motorista;
    // Empty means the sale items in kItens. Otherwise the text must end in an open join condition,
    // because the driver column is appended to it.
    const char* De;
    const char* Onde;
    bool Periodo; // the condition takes d1 and d2
};

// Ends in the middle of the join on purpose: with "I.COD_FUNCIONARIO2" appended, the name comes
// from the pickup driver.
const char* kItens = "VENDAITEM I LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = ";

} // namespace

TSqlMotoristas SqlMotoristas(const TPeriodoMotoristas& p)
{
    // A half-open range, so the whole last day counts whatever the time: from the 1st to the 3rd
    // gives >= the 1st at 00:00 and < the 4th at 00:00.
    const QDateTime d1(p.De, QTime(0, 0)), d2(p.Ate.addDays(1), QTime(0, 0));
    // Whole deliveries require an empty VENDAITEM_REF_COMBINADA and exchanges a filled one, so an
    // item is never counted as both. Partial deliveries come from their own table under the same
    // kind, and ResumoMotoristas adds them up.
    std::vector<TParte> partes = {
        {"ENTREGA", "I.COD_FUNCIONARIO", "",
         "I.HORA_ENTREGOU >= ? AND I.HORA_ENTREGOU < ? AND "
         "I.VENDAITEM_REF_COMBINADA IS NULL AND COALESCE(I.VENDAITEM_VAZIA, '') = ''",
         true},
        {"ENTREGA", "P.COD_FUNCIONARIO", "CAD_ENTREGAPARC P LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = ",
         "P.ENTREGAPARC_DTENTREGA >= ? AND P.ENTREGAPARC_DTENTREGA < ?", true},
        {"TROCAS", "I.COD_FUNCIONARIO", "",
         "I.HORA_ENTREGOU >= ? AND I.HORA_ENTREGOU < ? AND "
         "I.VENDAITEM_NR_CACAMBA IS NOT NULL AND I.VENDAITEM_REF_COMBINADA IS NOT NULL",
         true},
    };
    // Work still open. Only "A ENTREGAR" is limited to the period; the other two count every open
    // item whatever its date, hence no parameters.
    if (p.Hoje) {
        partes.push_back({"A ENTREGAR", "I.COD_FUNCIONARIO", "",
                          "I.INICIO >= ? AND I.INICIO < ? AND I.FIM IS NULL AND I.VENDAITEM_TIPO_RETIRADA = 'ENT' AND "
                          "NOT EXISTS (SELECT 1 FROM PRODUTOS PR WHERE PR.COD_PRODUTO = I.COD_PRODUTO AND PR.PROD_APTO "
                          "IS NOT NULL)",
                          true});
        partes.push_back({"A RETIRAR", "I.COD_FUNCIONARIO2", "",
                          "I.VENDAITEM_TIPO_RETIRADA = 'RET' AND I.VENDAITEM_DT_RETIRADA IS NULL AND I.HORA_RETIRIU IS "
                          "NULL AND COALESCE(I.TROCA, '') = '' AND I.FIM IS NOT NULL AND COALESCE(I.VENDAITEM_TROCOU, "
                          "'') = ''",
                          false});
        partes.push_back({"A TROCAR", "I.COD_FUNCIONARIO", "",
                          "I.FIM IS NULL AND I.VENDAITEM_NR_CACAMBA IS NULL AND I.VENDAITEM_TIPO_RETIRADA = 'TRC'",
                          false});
    }
    partes.push_back({"RETIRADAS", "I.COD_FUNCIONARIO2", "",
                      p.RetiradasSemTrocadas
                          ? "I.VENDAITEM_DT_RETIRADA >= ? AND I.VENDAITEM_DT_RETIRADA < ? AND I.VENDAITEM_NR_CACAMBA "
                            "IS NOT NULL AND COALESCE(I.VENDAITEM_TROCOU, '') = ''"
                          : "I.VENDAITEM_DT_RETIRADA >= ? AND I.VENDAITEM_DT_RETIRADA < ? AND I.VENDAITEM_NR_CACAMBA "
                            "IS NOT NULL",
                      true});
    TSqlMotoristas s;
    QStringList uniao;
    for (const TParte& t : partes) {
        const QString de = *t.De ? QLatin1String(t.De) + QLatin1String(t.Motorista)
                                 : QLatin1String(kItens) + QLatin1String(t.Motorista);
        // Grouped by the driver's code: two drivers of one name stay apart.
        uniao << QStringLiteral("SELECT CAST('%1' AS VARCHAR(12)) AS TIPO, COUNT(1) AS TOTAL, COALESCE(%2, 0) AS "
                                "MOTORISTA, MAX(F.NM_FUNCIONARIO) AS NOME FROM %3 WHERE %4 GROUP BY 3")
                     .arg(QLatin1String(t.Tipo), QLatin1String(t.Motorista), de, QLatin1String(t.Onde));
        // The placeholders are positional: parameters must be added in the order of the parts, two
        // for each part whose condition has two question marks. A wrong Periodo would shift all
        // the later ones.
        if (t.Periodo) s.Params << d1 << d2;
    }
    // Name, then code, then kind: this keeps each driver's rows together, and the two "ENTREGA"
    // rows next to each other.
    s.Sql = uniao.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4, 3, 1");
    return s;
}

// Columns are read by position, in the order of the SELECT list. A null name becomes an empty
// string, which the summary shows as waiting for a driver.
std::vector<TLinhaMotorista> LeMotoristas(TDatabase& db, const TPeriodoMotoristas& p)
{
    const TSqlMotoristas s = SqlMotoristas(p);
    std::vector<TLinhaMotorista> out;
    for (const QVariantList& r : data::CachedRows(db, s.Sql, s.Params))
        out.push_back(
            {r.value(0).toString().trimmed(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toString().trimmed()});
    return out;
}

TResumoMotoristas ResumoMotoristas(const std::vector<TLinhaMotorista>& linhas)
{
    TResumoMotoristas r;
    int entregas = 0, trocas = 0;
    // No increment here: the inner loop moves the index, and it always advances because the first
    // row matches its own driver.
    for (size_t i = 0; i < linhas.size();) {
        const TLinhaMotorista& primeira = linhas[i];
        r.Linhas << (primeira.Nome.isEmpty() ? QStringLiteral("MOTORISTA: AGUARDANDO")
                                             : QStringLiteral("MOTORISTA:") + primeira.Nome);
        int total = 0;
        for (; i < linhas.size() && linhas[i].Motorista == primeira.Motorista; ++i) {
            const TLinhaMotorista& l = linhas[i];
            total += l.Total;
            if (l.Tipo == QLatin1String("ENTREGA")) {
                // The whole and the partial deliveries of the driver in one line.
                int soma = l.Total;
                // Stops on the last merged row, and the inner loop's own step then leaves it. Rows
                // ENTREGA 3, ENTREGA 2 and TROCAS 1 give "ENTREGAS:5", "TROCAS:1" and "TOTAL:6".
                while (i + 1 < linhas.size() && linhas[i + 1].Motorista == l.Motorista &&
                       linhas[i + 1].Tipo == QLatin1String("ENTREGA")) {
                    ++i;
                    soma += linhas[i].Total;
                    total += linhas[i].Total;
                }
                entregas += soma;
                r.Linhas << QStringLiteral("ENTREGAS:") + QString::number(soma);
            } else if (l.Tipo == QLatin1String("TROCAS")) {
                trocas += l.Total;
                r.Linhas << QStringLiteral("TROCAS:") + QString::number(l.Total);
            } else r.Linhas << l.Tipo + QLatin1Char(':') + QString::number(l.Total);
        }
        r.Linhas << QStringLiteral("TOTAL:") + QString::number(total) << QString(45, QLatin1Char('-'));
    }
    // The general total holds deliveries and exchanges only. With RETIRADAS 4 added to that
    // driver, the block's TOTAL is 10 but Tot.Geral stays 6.
    r.Totais = QStringLiteral("Tot.Entregas: %1 / Tot.Trocas: %2 / Tot.Geral: %3")
                   .arg(entregas)
                   .arg(trocas)
                   .arg(entregas + trocas);
    return r;
}

// Every state is switched off except the one for rows with a driver; SemProdutos alone keeps the
// user's current choice.
std::array<bool, 7> EstadosDoContador(const std::array<bool, 7>& atuais)
{
    std::array<bool, 7> e{};
    e[PesqVendaRules::ComMotorista] = true;
    e[PesqVendaRules::SemProdutos] = atuais[PesqVendaRules::SemProdutos];
    return e;
}

PesqVendaRules::TTipoLocacao TipoDoContador(bool retiradas)
{
    return retiradas ? PesqVendaRules::TTipoLocacao::Retirada : PesqVendaRules::TTipoLocacao::EntregaTroca;
}

} // namespace PesqVendaLocacao
