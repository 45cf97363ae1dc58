// Runs the lookup statement on a query of the data layer.
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

namespace FuncoesU {

void BuildLookupSelect(TQuery& query, const QString& search, const QString& table, const QString& codeColumn,
                       const QString& descriptionColumn, const QString& extraColumn, const QString& extraKind,
                       const QString& statusColumn, const QString& extraCondition)
{
    const TLookupSelect select = BuildLookupSelectSql(search, table, codeColumn, descriptionColumn, extraColumn,
                                                      extraKind, statusColumn, extraCondition);
    query.Close();
    query.SQL.Clear();
    for (const QString& line : select.SQL) query.SQL.Add(line);
    for (const auto& param : select.Params) query.ParamByName(param.first).SetValue(param.second);
    query.Open();
    if (!select.ValueField.isEmpty()) {
        TField* field = query.FieldByName(select.ValueField);
        field->DisplayFormat = QStringLiteral("###,###,##0.00");
        field->EditFormat = QStringLiteral("########0.00");
    }
}

} // namespace FuncoesU
