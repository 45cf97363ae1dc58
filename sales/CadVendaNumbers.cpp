#include "sales/CadVendaNumbers.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaRules.h"

#include <vector>

namespace CadVendaNumbers {

qint64 HighestSaleNumber(TDatabase& db, const TBlockedRange& range)
{
    // Asked at every save: kept prepared.
    const QVariantList bounds =
        range.Active() ? QVariantList{range.Lower, range.Upper, range.Lower, range.Upper} : QVariantList{};
    std::vector<QVariant> values;
    for (const QVariantList& row : data::CachedRows(db, CadVendaRules::HighestSaleSql(range.Active()), bounds))
        values.push_back(row.value(0));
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
