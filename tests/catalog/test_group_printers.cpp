// The order-ticket printers of a group, from the group row or per cash-register station.

#include "catalog/GroupPrinters.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

using catalog::GroupPrinters;

// Checks that GroupPrinters yields three names, read from the group's own row or, once the company
// setting is 'S', from the row for that group and station. An empty or NULL printer comes back as
// NENHUMA.
TEST(GroupPrinters, GroupRowOrStationRows)
{
    auto t = TestDatabase::Create();
    TDatabase& db = *t->Database();
    db.ExecSQL("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (2, '2')");
    db.ExecSQL("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (3, '3')");
    db.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2) VALUES (5, 'BEBIDAS', "
               "'BAR', '')");
    EXPECT_EQ(GroupPrinters(db, 5, 1), (QStringList{"BAR", "NENHUMA", "NENHUMA"}));

    // From here on the group row no longer counts. Its BAR must not appear for any station.
    db.ExecSQL("UPDATE EMPRESA SET EMPRESA_IMPGRUPOCAIXA = 'S'");
    db.ExecSQL(
        "INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, "
        "GRUPO_IMPRESSORA3) VALUES (1, 5, 1, 'COZINHA', 'NENHUMA', NULL)");
    db.ExecSQL(
        "INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, "
        "GRUPO_IMPRESSORA3) VALUES (2, 5, 2, 'BAR 2', 'Mirav PDF', 'NENHUMA')");
    EXPECT_EQ(GroupPrinters(db, 5, 1), (QStringList{"COZINHA", "NENHUMA", "NENHUMA"}));
    EXPECT_EQ(GroupPrinters(db, 5, 2), (QStringList{"BAR 2", "Mirav PDF", "NENHUMA"}));
    // Station 3 has no row for this group, so it gets no printer at all instead of falling back to
    // BAR.
    EXPECT_EQ(GroupPrinters(db, 5, 3), (QStringList{"NENHUMA", "NENHUMA", "NENHUMA"}));
    // The surrounding blanks do not turn the "no printer" word into a printer name.
    EXPECT_FALSE(catalog::IsPrinterName(" NENHUMA "));
    EXPECT_TRUE(catalog::IsPrinterName("BAR"));
}

} // namespace
