// Nutrition facts: the display rules of the daily values, and the table screen on a real
// database (required description, duplicates by facts, the loaded row saved again, removal).

#include "catalog/cadNutricionalU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

using namespace nutricional;

namespace {

// Two plain tests run tables of amounts through Energy and Nutrient, which turn a raw amount into
// the text and percentage to display. The NutritionScreen tests then check that the form applies
// the same rules when facts are typed or loaded, and that the normalised values reach the
// database. There the usual path is Fill, which ends in Calcula, then a press of the save button,
// with each expected dialog registered before the press that raises it.
TEST(NutritionRules, EnergyFloorKilojoulesAndCap)
{
    struct Case {
        double kcal;
        QString text;
        int kj;
        int percent;
        double kept;
    };
    // Up to 4 kcal counts as nothing; 5 is kept. Kilojoules are kcal times 4.2 (5 gives 21) and
    // the percentage is taken of 2000. The cap touches just the text and the kept value: 2500
    // shows 2000, yet its 10500 kJ and 125 % still come from the full 2500.
    const Case cases[] = {
        {3, "00", 0, 0, 0},
        {4, "00", 0, 0, 0},
        {5, "5", 21, 0, 5},
        {250, "250", 1050, 12, 250}, // 12,5 % rounds to even
        {2500, "2000", 10500, 125, 2000},
    };
    for (const Case& c : cases) {
        const TEnergyResult r = Energy(c.kcal);
        EXPECT_EQ(r.KcalText, c.text) << c.kcal;
        EXPECT_EQ(r.KJ, c.kj) << c.kcal;
        EXPECT_EQ(r.Percent, c.percent) << c.kcal;
        EXPECT_EQ(r.Kcal, c.kept) << c.kcal;
    }
}

TEST(NutritionRules, ThresholdsRoundingCapsAndDailyValues)
{
    struct Case {
        TNutrient n;
        double amount;
        QString text;
        QString percent;
    };
    // The percentage follows the rounded amount: 12.5 of protein becomes 12, and 12 of 75 is 16 %,
    // where 12.5 would give 17. Halves go to the even number, so 13.5 becomes 14 and 19 %. Small
    // amounts such as 2.5 of fibre keep their decimal. Unlike energy, a capped nutrient also caps
    // its percentage: 80 of protein gives 100, not 107. GordurasTrans shows asterisks whatever the
    // amount.
    const Case cases[] = {
        {GordurasSaturadas, 0.4, "0,4", "2"},
        {GordurasSaturadas, 0.2, "0,0", "0"},
        {Carboidratos, 0.4, "0,0", "0"},
        {Carboidratos, 0.5, "0,0", "0"},
        {Proteinas, 12.5, "12,0", "16"},
        {Proteinas, 13.5, "14,0", "19"},
        {Proteinas, 9.96, "10,0", "13"},
        {Proteinas, 80, "75", "100"},
        {Sodio, 3, "0,0", "0"},
        {Sodio, 2500, "2400", "100"},
        {GordurasTrans, 0.3, "0,3", "***"},
        {GordurasTrans, 40, "33", "***"},
        {Fibra, 2.5, "2,5", "10"},
        {GordurasTotais, 60, "55", "100"},
    };
    for (const Case& c : cases) {
        const TNutrientResult r = Nutrient(c.n, c.amount);
        EXPECT_EQ(r.Text, c.text) << int(c.n) << " " << c.amount;
        EXPECT_EQ(r.PercentText, c.percent) << int(c.n) << " " << c.amount;
    }
    for (const QString& s : HouseholdMeasures() + Fractions() + PortionUnits())
        EXPECT_LE(s.size(), 18) << s.toStdString();
    EXPECT_EQ(HouseholdMeasures().size(), 27);
}

class NutritionScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    // The condition is pasted into the statement as it stands, so callers pass complete SQL with
    // quoted literals; without one, every row counts.
    int Count(const QString& where = "1=1")
    {
        return db().QueryValue("SELECT COUNT(*) FROM CAD_NUTRICIONAL WHERE " + where).toInt();
    }
    // List entries are picked by index: unit 1 is 'ml', fraction 2 is 'Para 1/3' and measure 15 is
    // 'Copo(s)'. The first save test looks for these texts in the stored row, so reordering a list
    // breaks it.
    void Fill(TcadNutricionalF& f, const QString& description, const QString& kcal, const QString& protein)
    {
        f.edtDescricao->SetText(description);
        f.edtPorcao->SetText("200");
        f.cbPorcaoUn->SetItemIndex(1);
        f.edtParte->SetText("1");
        f.cbParteDecimal->SetItemIndex(2);
        f.cbMedidaCaseira->SetItemIndex(15);
        f.edtKcal->SetText(kcal);
        f.edtQtde[Proteinas]->SetText(protein);
        f.Calcula();
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(NutritionScreen, SavesRefusesDuplicatesAndWritesTheProductRow)
{
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (1, 'SUCO')");
    TTable products(&db());
    products.TableName = "PRODUTOS";
    products.Open();
    // The product row is already in edit state when the form receives it, and saving puts the new
    // table's code into it.
    products.Edit();

    {
        TcadNutricionalF f(nullptr, &db());
        f.ProductRow = &products;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.edtCodigo->Text(), "1");
        // A description of blanks counts as missing, and the refused save must leave the table
        // empty.
        Fill(f, "  ", "3", "12,5");
        EXPECT_EQ(f.edtKcal->Text(), "00");
        EXPECT_EQ(f.edtQtde[Proteinas]->Text(), "12,0");
        EXPECT_EQ(f.edtVD[Proteinas]->Text(), "16");
        EXPECT_EQ(f.edtVD[GordurasTrans]->Text(), "***");
        vcltest::ExpectDialog("Favor informar a descrição!");
        vcltest::Press(f.btnSalvar);
        EXPECT_EQ(Count(), 0);

        // The facts stay in the form after the refusal, so correcting the description is enough to
        // save.
        f.edtDescricao->SetText("SUCO DE UVA");
        vcltest::ExpectDialog("Salvo com sucesso!");
        vcltest::Press(f.btnSalvar);
    }
    // The stored values are the normalised ones: 3 kcal is saved as 0 and 12.5 of protein as 12.
    EXPECT_EQ(Count("NUTRICIONAL_VALORENERGETICO = 0 AND NUTRICIONAL_PROTEINAS = 12 AND NUTRICIONAL_PORCAO_UN = 'ml' "
                    "AND NUTRICIONAL_MEDIDA_CASEIRA = 'Copo(s)' AND NUTRICIONAL_PARTE_DECIMAL = 'Para 1/3'"),
              1);
    EXPECT_EQ(products.FieldByName("NUTRICIONAL_CODIGO")->AsInteger(), 1);

    // The same facts under another name are a duplicate.
    TcadNutricionalF g(nullptr, &db());
    vcltest::ShowForm(&g);
    EXPECT_EQ(g.edtCodigo->Text(), "2");
    Fill(g, "SUCO DE MAÇÃ", "3", "12,5");
    vcltest::ExpectDialog("Informações nutricionais ja existentes!");
    vcltest::Press(g.btnSalvar);
    EXPECT_EQ(Count(), 1);
    // An empty entry is a null, which equals nothing: no duplicate.
    g.edtParte->SetText("");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(g.btnSalvar);
    // The refused save did not use up the code, so this row still gets 2.
    EXPECT_EQ(Count("NUTRICIONAL_CODIGO = 2 AND NUTRICIONAL_PARTE IS NULL"), 1);
}

TEST_F(NutritionScreen, ALoadedTableSavesWithANewDescriptionAndIsRemovedFromItsProducts)
{
    // Energy and sodium are inserted above their caps directly in SQL, so loading the row has to
    // apply the display rules.
    db().ExecSQL(
        "INSERT INTO CAD_NUTRICIONAL (NUTRICIONAL_CODIGO, NUTRICIONAL_DESCRICAO, NUTRICIONAL_PORCAO, "
        "NUTRICIONAL_PORCAO_UN,"
        " NUTRICIONAL_PARTE, NUTRICIONAL_PARTE_DECIMAL, NUTRICIONAL_MEDIDA_CASEIRA, NUTRICIONAL_VALORENERGETICO,"
        " NUTRICIONAL_CARBOIDRATOS, NUTRICIONAL_PROTEINAS, NUTRICIONAL_GORDURAS_TOTAIS, NUTRICIONAL_GORDURAS_SATURADAS,"
        " NUTRICIONAL_GORDURAS_TRANS, NUTRICIONAL_FIBRA, NUTRICIONAL_SODIO)"
        " VALUES (5, 'BISCOITO', 30, 'g', 3, 'Para 1/2', 'Biscoito(s)', 2500, 20, 2, 5, 0.4, 0, 1, 2500)");
    // Two products share the table, so the removal must clear more than one reference.
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NUTRICIONAL_CODIGO) VALUES (1, 'A', 5)");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NUTRICIONAL_CODIGO) VALUES (2, 'B', 5)");

    TcadNutricionalF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.btnRemover->Enabled());
    // The handler runs while the search window is open, so it has to be registered before the
    // button is pressed; Enter then takes the only row.
    vcltest::ExpectModal<TpesqNutricionalF>([](TpesqNutricionalF& p) {
        ASSERT_EQ(p.qryNutricional->RecordCount(), 1);
        vcltest::PressKey(nullptr, VK_RETURN);
    });
    vcltest::Press(f.btnBusca);
    EXPECT_TRUE(f.Editando);
    EXPECT_EQ(f.edtCodigo->Text(), "5");
    EXPECT_EQ(f.cbParteDecimal->Text(), "Para 1/2");
    EXPECT_EQ(f.cbMedidaCaseira->Text(), "Biscoito(s)");
    // The text is capped, but kilojoules and percentage still come from the stored 2500.
    EXPECT_EQ(f.edtKcal->Text(), "2000");
    EXPECT_EQ(f.edtKJ->Text(), "10500");
    EXPECT_EQ(f.edtVDKcal->Text(), "125");
    EXPECT_EQ(f.edtQtde[GordurasSaturadas]->Text(), "0,4");
    EXPECT_EQ(f.edtQtde[Sodio]->Text(), "2400");
    EXPECT_EQ(f.edtVD[Sodio]->Text(), "100");
    vcltest::SavePng(&f, "nutricional");

    // Only the description changed: the row is no duplicate of itself.
    f.edtDescricao->SetText("BISCOITO INTEGRAL");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.btnSalvar);
    // Saving rewrites the loaded row under its own code, and the stored sodium drops from 2500 to
    // the capped 2400. The total count below rules out a second row.
    EXPECT_EQ(
        Count("NUTRICIONAL_CODIGO = 5 AND NUTRICIONAL_DESCRICAO = 'BISCOITO INTEGRAL' AND NUTRICIONAL_SODIO = 2400"),
        1);
    EXPECT_EQ(Count(), 1);

    TcadNutricionalF g(nullptr, &db());
    vcltest::ShowForm(&g);
    // Loading by code skips the search window and also makes the row removable.
    g.Carrega(5);
    // Answering no must leave the row in place.
    vcltest::ExpectDialog("Tem certeza que deseja remover?", mrNo);
    vcltest::Press(g.btnRemover);
    EXPECT_EQ(Count(), 1);
    // One press raises both dialogs, the question and then the notice, so both are registered
    // first.
    vcltest::ExpectDialog("Tem certeza que deseja remover?", mrYes);
    vcltest::ExpectDialog("Removido com Sucesso!");
    vcltest::Press(g.btnRemover);
    EXPECT_EQ(Count(), 0);
    // The products themselves survive; just their reference becomes null.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE NUTRICIONAL_CODIGO IS NULL").toInt(), 2);
    EXPECT_FALSE(g.btnRemover->Enabled());
    EXPECT_FALSE(g.Editando);
    // After the removal the form is back to a new entry, and with the table empty the next code is
    // 1 again.
    EXPECT_EQ(g.edtCodigo->Text(), "1");
}

} // namespace
