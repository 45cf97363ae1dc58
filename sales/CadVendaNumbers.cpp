#include "sales/CadVendaNumbers.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaRules.h"

#include <vector>

namespace CadVendaNumbers {

qint64 HighestSaleNumber(TDatabase& db, const TBlockedRange& range)
{
    TQuery q(&db);
    q.SQL.SetText(CadVendaRules::HighestSaleSql(range.Active()));
    if (range.Active()) {
        q.ParamByName("pBloq1").SetValue(range.Lower);
        q.ParamByName("pBloq2").SetValue(range.Upper);
        q.ParamByName("pBloqOs1").SetValue(range.Lower);
        q.ParamByName("pBloqOs2").SetValue(range.Upper);
    }
    q.Open();
    std::vector<QVariant> values;
    for (q.First(); !q.Eof(); q.Next()) values.push_back(q.Fields(0)->Value());
    q.Close();
    return CadVendaRules::LargerOf(values);
}

qint64 ProposedSaleNumber(TDatabase& db)
{
    return db.QueryValue(CadVendaRules::GeneratorProposalSql()).toLongLong() + 1;
}

qint64 NextRentalNumber(TDatabase& db) { return db.QueryValue(CadVendaRules::HighestRentalSql()).toLongLong() + 1; }

qint64 ProposedQuoteNumber(TDatabase& db) { return db.QueryValue(CadVendaRules::HighestQuoteSql()).toLongLong() + 1; }

qint64 DefinitiveQuoteNumber(TDatabase& db)
{
    return db.QueryValue(CadVendaRules::HighestQuoteSql() + QStringLiteral(" and ") + CadVendaRules::LiveDocuments)
               .toLongLong() +
           1;
}

qint64 DrawSaleNumber(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("select gen_id(GEN_NF_ID, 1) from RDB$DATABASE")).toLongLong();
}

int PendingStayDocument(TDatabase& db, int userCode)
{
    TQuery q(&db);
    q.SQL.SetText(CadVendaRules::PendingStaySql());
    q.ParamByName("pUsuario").SetValue(userCode);
    q.Open();
    int key = -1;
    if (!q.Eof()) {
        const int first = q.Fields(0)->AsInteger();
        if (first > 0) key = first;
    }
    q.Close();
    return key;
}

} // namespace CadVendaNumbers
