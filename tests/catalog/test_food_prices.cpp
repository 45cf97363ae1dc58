// The pizza price table, the ingredients and the açaí prices on a real database: single rows
// created by the first save and read back, the columns each entry writes, the columns left
// alone, empty entries stored as 0, and the ingredient register's defaults, order and messages.

#include "catalog/cadIngredientesU.h"
#include "catalog/cadPrecoPizzaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Runs the price and ingredient screens against a test database that SetUp creates anew for each
// test. A test opens a form on that database, fills its entries or sends keys, and then reads the
// stored rows back with plain SQL through Value, so the check does not rely on the form's own
// reading. Opening a second form on the same database shows what the next opening would load.
// Dialogs are announced with ExpectDialog before the key or press that raises them.
class FoodPrices : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    QVariant Value(const QString& sql) { return db().QueryValue(sql); }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(FoodPrices, PizzaRowCreatedByTheFirstSaveAndReadBack)
{
    const QStringList counter = TcadPrecoPizzaF::PriceColumns(false), delivery = TcadPrecoPizzaF::PriceColumns(true);
    ASSERT_EQ(counter.size(), 26);
    ASSERT_EQ(delivery.size(), 26);
    // Each set drops repeats, so 26 + 26 = 52 holds only when neither list names a column twice.
    EXPECT_EQ(QSet<QString>(counter.begin(), counter.end()).size() +
                  QSet<QString>(delivery.begin(), delivery.end()).size(),
              52);
    {
        // The inner block destroys this form before the database is queried, so the second form
        // below starts from stored values alone.
        TcadPrecoPizzaF f(nullptr, &db());
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.Caption(), "Preço PIZZA");
        EXPECT_EQ(f.Entry("PRECOPIZZA_M")->Text(), "0,00");
        // A column the screen does not show has no entry, and Entry answers with a null pointer
        // for it. The same column is used below to prove that a save leaves it alone.
        EXPECT_EQ(f.Entry("PRECOPIZZA_2M"), nullptr);
        // Every entry a distinct price, so that a mixed-up column shows.
        for (int i = 0; i < 26; ++i) {
            // Counter prices run from 10 to 35 and delivery prices from 100 to 125. The ranges do
            // not meet, so a counter price written to a delivery column is as visible as two
            // swapped neighbours.
            f.Entry(counter[i])->SetMirav_Value(10 + i);
            f.Entry(delivery[i])->SetMirav_Value(100 + i);
        }
        // Typed text replaces two of the loop's numbers, so the path from a decimal comma to a
        // stored number is covered too: "45,50" must arrive as 45.5.
        f.Entry("PRECOPIZZA_ENT_M_DOCE")->SetText("45,50");
        f.Entry("PRECOPIZZA_ENT_E")->SetText("29,90");
        vcltest::Press(f.suiButton2);
        EXPECT_FALSE(f.isVisible()); // closed after the save
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PRECOPIZZA").toInt(), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOPIZZA_ENT_M_DOCE FROM CAD_PRECOPIZZA").toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOPIZZA_ENT_E FROM CAD_PRECOPIZZA").toDouble(), 29.9);
    // The expected price is worked out from the column's place in the list, so reordering the list
    // does not break the test. A name that is not in the list would give indexOf -1 and expect 9,
    // which is below every price the loop wrote.
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOPIZZA_M_DOCE FROM CAD_PRECOPIZZA").toDouble(),
                     10 + counter.indexOf("PRECOPIZZA_M_DOCE"));
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOPIZZA_BORDAMETRO_E FROM CAD_PRECOPIZZA").toDouble(),
                     10 + counter.indexOf("PRECOPIZZA_BORDAMETRO_E"));

    // The columns the screen does not show keep their values; the next opening shows the saved prices.
    db().ExecSQL("UPDATE CAD_PRECOPIZZA SET PRECOPIZZA_2M = 70, PRECOPIZZA_3M = 95");
    TcadPrecoPizzaF again(nullptr, &db());
    vcltest::ShowForm(&again);
    EXPECT_EQ(again.Entry("PRECOPIZZA_ENT_M_DOCE")->Text(), "45,50");
    // This is the first counter column, i = 0, so it holds 10 + 0 and is shown with two decimals.
    EXPECT_EQ(again.Entry("PRECOPIZZA_EP")->Text(), "10,00");
    again.Entry("PRECOPIZZA_G")->SetText(""); // an emptied price is stored as 0
    vcltest::Press(again.suiButton2);
    // Still one row: the second save has to update the row the first one created, not add another.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PRECOPIZZA").toInt(), 1);
    EXPECT_EQ(Value("SELECT PRECOPIZZA_2M FROM CAD_PRECOPIZZA").toDouble(), 70);
    EXPECT_EQ(Value("SELECT PRECOPIZZA_3M FROM CAD_PRECOPIZZA").toDouble(), 95);
    EXPECT_EQ(Value("SELECT PRECOPIZZA_G FROM CAD_PRECOPIZZA").toDouble(), 0);
    EXPECT_FALSE(vcltest::SavePng(&again, "preco-pizza").isEmpty());
}

TEST_F(FoodPrices, AcaiRowEmptyEntriesAndLimits)
{
    TcadIngredientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.AcaiEntry("VLACAI_COPO300")->Text(), "0,00");
    // This entry holds a whole number, so its zero has no decimals, unlike the price above.
    EXPECT_EQ(f.AcaiEntry("VLACAI_LIVRES")->Text(), "0");
    f.AcaiEntry("VLACAI_COPO300")->SetText("");
    f.AcaiEntry("VLACAI_COPO300_FIT")->SetText("12,50"); // "Sorvete"
    f.AcaiEntry("VLACAI_LIVRES_SORVETE")->SetText("");
    f.AcaiEntry("VLACAI_LIVRES_BARCA")->SetText("4");
    f.AcaiEntry("VLACAI_SFRUTA_383")->SetText("9,00");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(f.AcaiEntry("VLACAI_COPO300")->Text(), "0,00");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VLACAI").toInt(), 1);
    // The last column was never touched on the screen, yet it is expected as a stored 0, like the
    // entries that were emptied.
    const std::pair<const char*, double> stored[] = {{"VLACAI_COPO300", 0},        {"VLACAI_COPO300_FIT", 12.5},
                                                     {"VLACAI_LIVRES_SORVETE", 0}, {"VLACAI_LIVRES_BARCA", 4},
                                                     {"VLACAI_SFRUTA_383", 9},     {"VLACAI_TIGELA200", 0}};
    for (const auto& [column, value] : stored) {
        const QVariant v = Value(QStringLiteral("SELECT %1 FROM CAD_VLACAI").arg(QLatin1String(column)));
        // The null check is needed beside the value check, because a null QVariant also converts
        // to 0.
        EXPECT_FALSE(v.isNull()) << column;
        EXPECT_DOUBLE_EQ(v.toDouble(), value) << column;
    }

    // A second save changes the same row.
    f.AcaiEntry("VLACAI_COPO300")->SetText("7,25");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VLACAI").toInt(), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT VLACAI_COPO300 FROM CAD_VLACAI").toDouble(), 7.25);
    TcadIngredientesF again(nullptr, &db());
    vcltest::ShowForm(&again);
    EXPECT_EQ(again.AcaiEntry("VLACAI_COPO300")->Text(), "7,25");
    EXPECT_EQ(again.AcaiEntry("VLACAI_LIVRES_BARCA")->Text(), "4");
}

TEST_F(FoodPrices, IngredientRegister)
{
    // The insertion order matters: the codes are expected to rise in the order MORANGO, GRANOLA,
    // BANANA, and the ordering checks further down rest on that.
    db().ExecSQL("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES ('MORANGO', 'FRUTAS')");
    db().ExecSQL("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES ('GRANOLA', 'LIVRES')");
    db().ExecSQL("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES ('BANANA', 'FRUTAS')");
    TcadIngredientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString(), "BANANA"); // by description
    EXPECT_FALSE(f.suiDBEdit3->Enabled());
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");

    vcltest::PressKey(nullptr, VK_F2);
    // F4 and F5 change meaning with the state. While a row is pending they save and cancel; while
    // browsing, F4 starts a change and F5 deletes.
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
    EXPECT_FALSE(f.suiButton3->Enabled());
    EXPECT_FALSE(f.suiDBGrid1->Enabled());
    vcltest::Type(f.suiDBEdit3, "LEITE NINHO");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    // One string checks all defaults at once. COALESCE is needed because joining a NULL with ||
    // makes the whole result NULL; the empty kind therefore appears as nothing before the first
    // slash, and K stands for a code above 0.
    EXPECT_EQ(Value("SELECT COALESCE(INGREDIENTE_TIPO, '') || '/' || INGREDIENTE_FITNESS || '/' || "
                    "INGREDIENTE_BARCA || '/' || "
                    "IIF(INGREDIENTE_CODIGO > 0, 'K', '-') FROM CAD_INGREDIENTE WHERE INGREDIENTE_DESCRICAO "
                    "= 'LEITE NINHO'")
                  .toString(),
              "/NÃO/NÃO/K");
    EXPECT_EQ(f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString(), "LEITE NINHO");

    // Delete in "Tipo" empties the kind of the row being changed.
    vcltest::Press(f.suiButton2);
    // Gives the field a value first, so that the Delete key has something to clear.
    f.tbCadastro->FieldByName("INGREDIENTE_TIPO")->SetAsString("CREMES");
    vcltest::PressKey(f.suiDBComboBox3, VK_DELETE);
    EXPECT_TRUE(f.tbCadastro->FieldByName("INGREDIENTE_TIPO")->IsNull());
    vcltest::PressKey(f.suiDBComboBox3, VK_ESCAPE); // back to "Descrição"
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);
    // Cancelling drops the edit, so LEITE NINHO keeps its NULL kind in the table. That is why it
    // comes first when the list is ordered by kind.
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");

    // "Tipo" orders by kind, ties by code; "Cód." by code.
    f.suiDBGrid1TitleClick(f.suiDBGrid1->ColumnByField("INGREDIENTE_TIPO"));
    QStringList order;
    for (f.tbCadastro->First(); !f.tbCadastro->Eof(); f.tbCadastro->Next())
        order << f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString();
    // NULL kind first, then the two FRUTAS with MORANGO before BANANA because of its lower code,
    // then LIVRES.
    EXPECT_EQ(order, (QStringList{"LEITE NINHO", "MORANGO", "BANANA", "GRANOLA"}));
    f.suiDBGrid1TitleClick(f.suiDBGrid1->ColumnByField("INGREDIENTE_CODIGO"));
    // The loop above ran to the end of the data, so the first row has to be made current
    // explicitly.
    f.tbCadastro->First();
    EXPECT_EQ(f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString(), "MORANGO");

    // First-letter type-ahead, case ignored.
    vcltest::Type(f.suiDBGrid1, "g");
    EXPECT_EQ(f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString(), "GRANOLA");

    // Both dialogs are queued in the order they appear: the question, answered with yes, and then
    // the confirmation. The row deleted is GRANOLA, which the type-ahead made current.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_INGREDIENTE WHERE INGREDIENTE_DESCRICAO = 'GRANOLA'").toInt(), 0);

    // One that other rows still refer to stays, with the message.
    db().ExecDirect("CREATE TABLE T_USO_INGREDIENTE (ING INTEGER REFERENCES CAD_INGREDIENTE (INGREDIENTE_CODIGO))");
    // The foreign key in the helper table now points at whichever row is current, so the database
    // itself refuses its deletion.
    db().ExecSQL("INSERT INTO T_USO_INGREDIENTE (ING) VALUES (?)",
                 {f.tbCadastro->FieldByName("INGREDIENTE_CODIGO")->AsInteger()});
    const QString kept = f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString();
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::Press(f.suiButton4);
    EXPECT_EQ(f.tbCadastro->FieldByName("INGREDIENTE_DESCRICAO")->AsString(), kept);
    // Four rows existed and only GRANOLA went.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_INGREDIENTE").toInt(), 3);
    EXPECT_FALSE(vcltest::SavePng(&f, "ingredientes").isEmpty());
}

} // namespace
