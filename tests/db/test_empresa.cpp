// The company record on a real database: a new row's values, its key, and the lookup column of
// its fiscal activity.

#include "db/EmpresaU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Every column a new company row fills, as the record defines it.
const QMap<QString, QString> kNewRow = {
    {"COD_CFOP", "5.102"},
    {"COD_CFOP_SBST", "5.405"},
    {"COD_CFOP_IND", "5.101"},
    {"COD_CFOP_IND_SBST", "5.401"},
    {"COD_CFOP_VENDA_FORA", "6.102"},
    {"COD_CFOP_VENDA_FORA_SBST", "6.401"},
    {"COD_CFOP_VENDA_FORA_IND", "6.101"},
    {"COD_CFOP_VENDA_FORA_IND_SBST", "6.403"},
    {"COD_CFOP_COMPRA_DENTRO", "1.102"},
    {"COD_CFOP_COMPRA_DENTRO_SBT", "1.401"},
    {"COD_CFOP_COMPRA_DENTRO_IND", "1.101"},
    {"COD_CFOP_COMPRA_DENTRO_IND_SBT", "1.403"},
    {"COD_CFOP_COMPRA_FORA", "2.102"},
    {"COD_CFOP_COMPRA_FORA_SBST", "2.102"},
    {"COD_CFOP_COMPRA_FORA_IND", "2.101"},
    {"COD_CFOP_COMPRA_FORA_IND_SBST", "2.101"},
    {"COD_CFOP_DEV_VENDA_DENTRO", "1.202"},
    {"COD_CFOP_DEV_VENDA_FORA", "2.202"},
    {"COD_CFOP_DEV_COMPRA_DENTRO", "5.202"},
    {"COD_CFOP_DEV_COMPRA_FORA", "6.202"},
    {"CST_VENDA", "102"},
    {"CST_VENDA_REGIMENORMAL", "102"},
    {"CST_VENDA_SBT", "202"},
    {"CST_VENDA_SBT_REGIMENORMAL", "202"},
    {"CST_VENDA_IND", "102"},
    {"CST_VENDA_IND_SBT", "202"},
    {"CST_VENDA_FORA", "102"},
    {"CST_VENDA_FORA_REGIMENORMAL", "102"},
    {"CST_VENDA_FORA_SBT", "202"},
    {"CST_VENDA_FORA_SBT_REGIMENORMAL", "202"},
    {"CST_VENDA_FORA_IND", "102"},
    {"CST_VENDA_FORA_IND_SBT", "202"},
    {"CST_COMPRA", "900"},
    {"CST_COMPRA_SBT", "900"},
    {"CST_COMPRA_IND", "900"},
    {"CST_COMPRA_IND_SBT", "900"},
    {"CST_COMPRA_FORA", "900"},
    {"CST_COMPRA_FORA_SBT", "900"},
    {"CST_COMPRA_FORA_IND", "900"},
    {"CST_COMPRA_FORA_IND_SBT", "900"},
    {"FAX_SN", "N"},
    {"BALANCA_SETOR", "1"},
    {"RECIBO", "0"},
    {"EMPRESA_FORN_VENDA", "S"},
    {"USUARIO_CADASTROU", "MARIA"},
};

// Column -> value of a company row, null columns left out.
QMap<QString, QString> FilledColumns(TDatabase* db, int code)
{
    TQuery q(db);
    // Selecting every column lets a value in an unexpected column show up in the comparison,
    // including a column added to the table later.
    q.SQL.SetText("SELECT * FROM EMPRESA WHERE COD_EMPRESA = :pCodigo");
    q.ParamByName("pCodigo").SetAsInteger(code);
    q.Open();
    QMap<QString, QString> out;
    // Values are taken as text, so codes and numbers compare with the literals of kNewRow.
    for (int i = 0; i < q.FieldCount(); ++i)
        if (!q.Fields(i)->IsNull()) out.insert(q.Fields(i)->FieldName(), q.Fields(i)->AsString());
    return out;
}

// Compares the whole row with a map, so a default that is missing and a column filled without
// being expected both fail.
TEST(EmpresaRecord, NewRowHoldsExactlyItsDefaults)
{
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    // A new database already has its seed company; it is removed to see the code given on an empty
    // table.
    d->ExecSQL("DELETE FROM EMPRESA");
    EXPECT_EQ(EmpresaU::NextCompanyCode(*d), 1); // the first company

    // Code 7 on a single row separates the highest code plus one, 8, from the number of rows plus
    // one, 2.
    d->ExecSQL("INSERT INTO EMPRESA (COD_EMPRESA, FANTASIA) VALUES (7, 'OUTRA')");
    TQuery empresa(d);
    empresa.SQL.SetText("SELECT * FROM EMPRESA");
    // Asked for before Open, so that the query's result can be edited and Post can write the row
    // to the table.
    empresa.RequestLive = true;
    empresa.Open();
    empresa.Append();
    // The appended row has not been posted yet, so the highest code in the table is still 7.
    const int code = EmpresaU::NextCompanyCode(*d);
    EXPECT_EQ(code, 8);
    empresa.FieldByName("COD_EMPRESA")->SetAsInteger(code);
    // Fills the open row and does not store it; the user name given here is expected in
    // USUARIO_CADASTROU.
    EmpresaU::SetNewRowDefaults(empresa, "MARIA");
    empresa.Post();

    QMap<QString, QString> expected = kNewRow;
    expected.insert("COD_EMPRESA", "8");
    EXPECT_EQ(FilledColumns(d, 8), expected);
}

// Ties the seed company to the defaults of a new row: both tests start from kNewRow, so changing
// the values on one side alone makes one of them fail. Assigning through the brackets replaces the
// user, and the inserts add what only the seed fills.
TEST(EmpresaRecord, SeedCompanyOfANewDatabase)
{
    auto db = TestDatabase::Create();
    QMap<QString, QString> expected = kNewRow;
    expected["USUARIO_CADASTROU"] = "ADM";
    expected.insert("COD_EMPRESA", "1");
    expected.insert("RAZAO_SOCIAL", "EMPRESA");
    expected.insert("FANTASIA", "EMPRESA");
    expected.insert("EMPRESA_USAFILA", "N");
    EXPECT_EQ(FilledColumns(db->Database(), 1), expected);
}

// Checks the lookup column on two companies, one whose activity code exists in the table and one
// whose code does not.
TEST(EmpresaRecord, CnaeColumnShowsTheActivityDescription)
{
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    d->ExecSQL("INSERT INTO CNAE_FISCAL (CNAE_FISCAL_CODIGO, CNAE_FISCAL_DESCRICAO) VALUES (?, ?)",
               {"4711-3/02", QString::fromUtf8("Comércio varejista de mercadorias em geral")});
    // With a second activity in the table, the description has to be found by its code and not
    // merely be the only one there.
    d->ExecSQL(
        "INSERT INTO CNAE_FISCAL (CNAE_FISCAL_CODIGO, CNAE_FISCAL_DESCRICAO) VALUES ('5611-2/01', 'Restaurantes')");
    // Has no WHERE because the seed company is still the only row; it must run before company 2 is
    // inserted, or that row's code would be at risk of being overwritten.
    d->ExecSQL("UPDATE EMPRESA SET CNAE_FISCAL_CODIGO = '4711-3/02'");
    d->ExecSQL("INSERT INTO EMPRESA (COD_EMPRESA, CNAE_FISCAL_CODIGO) VALUES (2, '9999-9/99')");

    TQuery cnae(d);
    cnae.SQL.SetText("SELECT * FROM CNAE_FISCAL");
    TQuery empresa(d);
    // The order fixes which company is read first: 1 with the known code, then 2 with the unknown
    // one.
    empresa.SQL.SetText("SELECT * FROM EMPRESA ORDER BY COD_EMPRESA");
    // The lookup column is added while both queries are closed, and the activities are opened
    // before the companies so that they can be searched when a company row is read.
    EmpresaU::AddCnaeLookup(empresa, cnae);
    cnae.Open();
    empresa.Open();
    EXPECT_EQ(empresa.FieldByName("CNAE")->AsString(), QString::fromUtf8("Comércio varejista de mercadorias em geral"));
    // Moving to company 2 must also clear the description shown for company 1.
    empresa.Next();
    EXPECT_TRUE(empresa.FieldByName("CNAE")->AsString().isEmpty()); // a code the table lacks
}

} // namespace
