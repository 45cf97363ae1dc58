/*
 * Loads a statement into a query and copies each row out by column position, so the result no
 * longer depends on the query.
 */
#include "consoles/reports/RelatoriosDados.h"

#include "platform/data/DBTables.h"

namespace RelatoriosDados {

void Prepara(TQuery& q, const TConsultaRelatorio& c)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& l : c.Linhas) q.SQL.Add(l);
    // Set last, because a parameter can be found by name only once the whole text is in.
    for (const auto& [nome, valor] : c.Parametros) q.ParamByName(nome).SetValue(valor);
}

std::vector<QVariantList> Linhas(TDatabase& db, const TConsultaRelatorio& c)
{
    std::vector<QVariantList> linhas;
    // An empty statement gives no rows and opens no query.
    if (c.Vazia()) return linhas;
    TQuery q(&db);
    Prepara(q, c);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QVariantList l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->Value();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

QString Logo(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("SELECT FIRST 1 IMAGEM FROM EMPRESA ORDER BY COD_EMPRESA")).toString();
}

} // namespace RelatoriosDados
