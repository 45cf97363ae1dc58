/*
 * Supplies the key, the default values and a lookup column for company rows of table EMPRESA. The
 * values are built as a list of column and value pairs, apart from any dataset, and a second step
 * writes that list into the row a dataset is inserting. The key is not part of the list, so the
 * caller sets COD_EMPRESA itself from the next-code query. Nothing is posted here: the caller
 * appends the row before and posts it after.
 */
#include "db/EmpresaU.h"

#include "platform/data/DB.h"
#include "platform/data/DBTables.h"

namespace EmpresaU {

int NextCompanyCode(TDatabase& db)
{
    // MAX over no rows is NULL, which toInt turns into 0. With codes 1, 2 and 7 the result is 8:
    // gaps are not filled.
    return db.QueryValue(QStringLiteral("SELECT MAX(COD_EMPRESA) FROM EMPRESA")).toInt() + 1;
}

QList<QPair<QString, QVariant>> NewRowValues(const QString& userLogin)
{
    QList<QPair<QString, QVariant>> values;
    auto text = [&](const char* column, const char* value) {
        values.append({QString::fromLatin1(column), QString::fromLatin1(value)});
    };
    text("COD_CFOP", "5.102");
    text("COD_CFOP_SBST", "5.405");
    text("COD_CFOP_IND", "5.101");
    text("COD_CFOP_IND_SBST", "5.401");
    text("COD_CFOP_VENDA_FORA", "6.102");
    text("COD_CFOP_VENDA_FORA_SBST", "6.401");
    text("COD_CFOP_VENDA_FORA_IND", "6.101");
    text("COD_CFOP_VENDA_FORA_IND_SBST", "6.403");
    text("COD_CFOP_COMPRA_DENTRO", "1.102");
    text("COD_CFOP_COMPRA_DENTRO_SBT", "1.401");
    text("COD_CFOP_COMPRA_DENTRO_IND", "1.101");
    text("COD_CFOP_COMPRA_DENTRO_IND_SBT", "1.403");
    text("COD_CFOP_COMPRA_FORA", "2.102");
    text("COD_CFOP_COMPRA_FORA_SBST", "2.102");
    text("COD_CFOP_COMPRA_FORA_IND", "2.101");
    text("COD_CFOP_COMPRA_FORA_IND_SBST", "2.101");
    text("COD_CFOP_DEV_VENDA_DENTRO", "1.202");
    text("COD_CFOP_DEV_VENDA_FORA", "2.202");
    text("COD_CFOP_DEV_COMPRA_DENTRO", "5.202");
    text("COD_CFOP_DEV_COMPRA_FORA", "6.202");
    text("CST_VENDA", "102");
    text("CST_VENDA_SBT", "202");
    text("CST_VENDA_IND", "102");
    text("CST_VENDA_IND_SBT", "202");
    text("CST_VENDA_FORA", "102");
    text("CST_VENDA_FORA_SBT", "202");
    text("CST_VENDA_FORA_IND", "102");
    text("CST_VENDA_FORA_IND_SBT", "202");
    for (const char* column :
         {"CST_COMPRA", "CST_COMPRA_SBT", "CST_COMPRA_IND", "CST_COMPRA_IND_SBT", "CST_COMPRA_FORA",
          "CST_COMPRA_FORA_SBT", "CST_COMPRA_FORA_IND", "CST_COMPRA_FORA_IND_SBT"})
        text(column, "900");

    // The normal-regime codes start as copies of their Simples Nacional twins.
    auto copy = [&](const char* column, const char* from) {
        // The search sees what has been appended so far, so a copy has to stand after the text
        // call of its source; a source not found adds no pair.
        for (const auto& v : std::as_const(values))
            if (v.first == QLatin1String(from)) {
                // Appending may move the list's storage, so the loop is left at once instead of
                // going on with its iterators.
                values.append({QString::fromLatin1(column), v.second});
                return;
            }
    };
    copy("CST_VENDA_REGIMENORMAL", "CST_VENDA");
    copy("CST_VENDA_SBT_REGIMENORMAL", "CST_VENDA_SBT");
    copy("CST_VENDA_FORA_REGIMENORMAL", "CST_VENDA_FORA");
    copy("CST_VENDA_FORA_SBT_REGIMENORMAL", "CST_VENDA_FORA_SBT");

    text("FAX_SN", "N");
    values.append({QStringLiteral("BALANCA_SETOR"), 1});
    values.append({QStringLiteral("RECIBO"), 0});
    text("EMPRESA_FORN_VENDA", "S");
    values.append({QStringLiteral("USUARIO_CADASTROU"), userLogin});
    return values;
}

void SetNewRowDefaults(TDataSet& empresa, const QString& userLogin)
{
    for (const auto& [column, value] : NewRowValues(userLogin))
        if (TField* f = empresa.FindField(column)) f->SetValue(value);
}

TField* AddCnaeLookup(TDataSet& empresa, TDataSet& cnaeFiscal)
{
    return empresa.AddLookupField(QStringLiteral("CNAE"), &cnaeFiscal, QStringLiteral("CNAE_FISCAL_CODIGO"),
                                  QStringLiteral("CNAE_FISCAL_CODIGO"), QStringLiteral("CNAE_FISCAL_DESCRICAO"),
                                  ftString, 150);
}

} // namespace EmpresaU
