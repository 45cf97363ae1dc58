// "Resumo de Vendas" offscreen on the fixture: the query button's two modes, the trees and the
// chart as shown, the filter rules and the snapshots.

#include "catalog/ConsultaPrecoU.h"
#include "catalog/filGrupoSubgrupoU.h"
#include "consoles/reports/relVendaPDVU.h"
#include "core/principalU.h"
#include "platform/vcl/TestingMain.h"
#include "tests/consoles_reports/SummaryFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Flattens a tree into one list in display order, with children indented by two spaces, so that
// one comparison covers texts, nesting and order. It reads two levels, roots and their children.
QStringList Items(QTreeWidget* t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        out << t->topLevelItem(i)->text(0);
        for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j) out << "  " + t->topLevelItem(i)->child(j)->text(0);
    }
    return out;
}

class SummaryScreen : public SummaryDataTest {
protected:
    void TearDown() override
    {
        // Runs before the base class releases the database. The form of a test is a local variable
        // and is already destroyed by now.
        vcltest::Verify();
        SummaryDataTest::TearDown();
    }
    // Gives a form that has already run its first query over December. This name hides the
    // fixture's Open, which takes a statement.
    std::unique_ptr<TrelVendaPDVF> Open()
    {
        auto f = std::make_unique<TrelVendaPDVF>(nullptr, &db());
        f->resize(1280, 800);
        // The period is set explicitly because the fixture's rows have fixed dates in December
        // 2026.
        f->edtData1->setDate(QDate(2026, 12, 1));
        f->edtData2->setDate(QDate(2026, 12, 31));
        // Mode 1 makes the button run the whole query and fill the trees; in mode 2 it would
        // redraw only the chart.
        f->SetModo(1);
        f->FlatButtonConsultar->click();
        return f;
    }
    static void Shot(TrelVendaPDVF& f, const QString& name)
    {
        f.show();
        // Lets the pending layout and paint events run, so that the picture shows the form as
        // finally laid out.
        QCoreApplication::processEvents();
        f.grab().save(vcltest::OutputFolder() + "/" + name);
    }
};

TEST_F(SummaryScreen, ConsultarFillsTheTreesAndTheChartAndAtualizarOnlyTheChart)
{
    auto f = Open();
    EXPECT_EQ(f->FlatButtonConsultar->text(), "Consultar");
    EXPECT_EQ(f->EditTotal->text(), "R$ 120,17");
    // 108,17 / 120,17 = 0,9001, shown as 90,01%.
    EXPECT_EQ(f->EditInformacao->text(), "  Lucro R$ 108,17 (90,01%)");
    const QStringList registers = Items(f->TreeCaixas);
    EXPECT_EQ(registers, (QStringList{"CAIXA 01 - R$ 62,83", "  ANA - R$ 35,50", "  BETO - R$ 27,33",
                                      "CAIXA 02 - R$ 57,34", "  ANA - R$ 12,34", "  CAIO - R$ 45,00"}));
    // isHidden holds the widget's own state. The form has not been shown yet, so isVisible would
    // be false for every widget in it.
    EXPECT_FALSE(f->TreeCidades->isHidden());
    EXPECT_FALSE(f->PanelCusto->isHidden());
    // Counts products, not lines: product 11 was sold twice without cost and product 13 once.
    EXPECT_EQ(f->btnSemCusto->text(), "Produto vendido sem custo (2)");
    EXPECT_FALSE(f->btnExpande->isHidden());
    Shot(*f, "resumo-vendas-caixa.png");

    // Unticking BETO: the tree click gives "Atualizar", which redraws only the chart.
    QTreeWidgetItem* beto = f->TreeCaixas->topLevelItem(0)->child(1);
    beto->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(f->Modo, 2);
    f->FlatButtonConsultar->click();
    // 120,17 less the 27,33 of the unticked user.
    EXPECT_EQ(f->EditTotal->text(), "R$ 92,84");
    EXPECT_EQ(Items(f->TreeCaixas), registers);
    // The pointer is still good because mode 2 keeps the tree's items.
    EXPECT_EQ(beto->checkState(0), Qt::Unchecked);

    // Unticking a register unticks its users.
    QTreeWidgetItem* second = f->TreeCaixas->topLevelItem(1);
    second->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(second->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(second->child(1)->checkState(0), Qt::Unchecked);
    f->FlatButtonConsultar->click();
    // Register 2 is out and user 51 of register 1 is still unticked, which leaves the 35,50 of
    // user 50.
    EXPECT_EQ(f->EditTotal->text(), "R$ 35,50");

    // Back to mode 1 by a filter click: the trees are rebuilt, all ticked.
    f->rbAgrupar[ResumoVendasSql::agRecebido]->click();
    EXPECT_EQ(f->Modo, 1);
    // The payment columns come in a fixed order, so there is nothing to sort.
    EXPECT_FALSE(f->gbOrdenar->isEnabled());
    EXPECT_FALSE(f->btnProdutos->isEnabled());
    f->FlatButtonConsultar->click();
    EXPECT_EQ(f->EditTotal->text(), "R$ 120,17");
    // Fetched again from the tree: the query in mode 1 rebuilt the items, so the earlier pointers
    // must not be used any more.
    EXPECT_EQ(f->TreeCaixas->topLevelItem(0)->child(1)->checkState(0), Qt::Checked);
    Shot(*f, "resumo-vendas-recebido.png");
}

TEST_F(SummaryScreen, TheQueryButtonIsReachedFromTheMonthByTab)
{
    auto f = Open();
    // The form has to be on show before its widgets can take the keyboard focus.
    vcltest::ShowForm(f.get());
    f->cbMes->setFocus();
    // The limit of 40 makes an unreachable button fail the assertion below instead of looping
    // forever.
    for (int i = 0; i < 40 && !f->FlatButtonConsultar->hasFocus(); ++i)
        vcltest::PressKey(QApplication::focusWidget(), VK_TAB);
    ASSERT_TRUE(f->FlatButtonConsultar->hasFocus());
    vcltest::PressKey(f->FlatButtonConsultar, VK_SPACE);
    EXPECT_EQ(f->EditTotal->text(), "R$ 120,17");
}

TEST_F(SummaryScreen, ReceiptsDisableTheProductGroupingsAndShowTheBankOnlyRegister)
{
    auto f = Open();
    // Chosen first on purpose: receipts do not offer this grouping, so the switch has to move the
    // choice to the register.
    f->rbAgrupar[ResumoVendasSql::agProduto]->click();
    f->rbRecebimento->click();
    EXPECT_TRUE(f->rbAgrupar[ResumoVendasSql::agCaixa]->isChecked());
    EXPECT_FALSE(f->rbAgrupar[ResumoVendasSql::agProduto]->isEnabled());
    EXPECT_FALSE(f->btnProdutos->isEnabled());
    f->FlatButtonConsultar->click();
    // 35,50 + 12,34 + 40,00, the instalments received. The 27,33 still due and the excluded 1000
    // stay out.
    EXPECT_EQ(f->EditTotal->text(), "R$ 87,84");
    EXPECT_EQ(Items(f->TreeCaixas),
              (QStringList{"CAIXA 01 - R$ 47,84", "  ANA - R$ 47,84", "CAIXA 03 - R$ 40,00", "  CAIO - R$ 40,00"}));
    EXPECT_TRUE(f->PanelCusto->isHidden());
}

TEST_F(SummaryScreen, TheCostPanelListsTheProductsAndAnEmptyPeriodShowsNothing)
{
    auto f = Open();
    EXPECT_EQ(f->ProdutosSemCusto(), (QList<int>{11, 13}));
    Shot(*f, "resumo-vendas-custo.png");
    // The fixture has no sale on this day.
    f->edtData1->setDate(QDate(2026, 12, 2));
    f->edtData2->setDate(QDate(2026, 12, 2));
    // Asks for the full query again, so that the trees are emptied as well as the chart.
    f->SetModo(1);
    f->FlatButtonConsultar->click();
    EXPECT_EQ(f->EditTotal->text(), "R$ 0,00");
    EXPECT_TRUE(f->EditInformacao->text().isEmpty());
    EXPECT_TRUE(f->btnExpande->isHidden());
    EXPECT_EQ(f->TreeCaixas->topLevelItemCount(), 0);
}

TEST_F(SummaryScreen, ManyProductsWithoutCostAllReachTheList)
{
    Sale(2000, 1, 50, 1, {2026, 12, 15}, {10, 0});
    for (int i = 0; i < 1501; ++i) {
        // The product has a cost of 1 while its sale line below has 0. It must still be listed,
        // because the cost of the line decides and not that of the product.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, CUSTO) VALUES (?, 'P', 'ATIVO', "
             "'MERCADORIA PARA REVENDA', 1)",
             {5000 + i});
        Line(2000, i + 1, 5000 + i, 1, 1, 0);
    }
    auto f = Open();
    // The 1501 added here plus products 11 and 13 of the fixture.
    EXPECT_EQ(f->btnSemCusto->text(), "Produto vendido sem custo (1503)");
    const QList<int> listed = f->ProdutosSemCusto();
    EXPECT_EQ(listed.size(), 1503);
    // The count button opens the product search on exactly those products, every one shown.
    QList<int> shown;
    // Registered before the click because the click opens the search as a modal window: the
    // function runs inside it, and Close lets the click return.
    vcltest::ExpectModal<TConsultaPrecoF>([&](TConsultaPrecoF& s) {
        EXPECT_TRUE(s.TaxFixMode);
        vcltest::FireTimer(s.Timer1); // the search runs once the typing delay has passed
        EXPECT_EQ(s.qryConsulta->RecordCount(), 1503);
        for (s.qryConsulta->First(); !s.qryConsulta->Eof(); s.qryConsulta->Next())
            shown << s.qryConsulta->FieldByName("COD_PRODUTO")->AsInteger();
        s.Close();
    });
    f->btnSemCusto->click();
    // The search may show the products in another order than the list. Sorting both compares the
    // contents, and a product shown twice would still be noticed.
    std::sort(shown.begin(), shown.end());
    QList<int> expected = listed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(SummaryScreen, MonthAndYearSetThePeriodAndZerarFiltroGoesBackToToday)
{
    auto f = Open();
    // The first entry of the year list is two years before the current one.
    f->cbAno->setCurrentIndex(0);
    const int year = QDate::currentDate().year() - 2;
    // Entry 0 stands for the whole year, so the index of a month equals its number.
    f->cbMes->setCurrentIndex(2); // Fevereiro
    f->MesAnoChange();
    EXPECT_EQ(f->edtData1->date(), QDate(year, 2, 1));
    // The day before 1 March is right in leap years too.
    EXPECT_EQ(f->edtData2->date(), QDate(year, 3, 1).addDays(-1));
    f->cbMes->setCurrentIndex(0); // TODOS: the whole year
    f->MesAnoChange();
    EXPECT_EQ(f->edtData1->date(), QDate(year, 1, 1));
    EXPECT_EQ(f->edtData2->date(), QDate(year, 12, 31));
    f->rbAgrupar[ResumoVendasSql::agDia]->click();
    // Leaves mode 1 first, so that the check below proves the reset brings it back.
    f->SetModo(2);
    f->btnZerar->click();
    EXPECT_EQ(f->edtData1->date(), QDate::currentDate());
    EXPECT_EQ(f->edtData2->date(), QDate::currentDate());
    EXPECT_EQ(f->cbAno->currentText().toInt(), QDate::currentDate().year());
    EXPECT_EQ(f->cbMes->currentIndex(), QDate::currentDate().month());
    EXPECT_EQ(f->Modo, 1);
    EXPECT_TRUE(f->rbAgrupar[ResumoVendasSql::agDia]->isChecked()); // the grouping stays
    f->btnExpande->click();
    EXPECT_TRUE(f->PanelFiltro->isHidden());
    EXPECT_EQ(f->btnExpande->text(), "><");
}

TEST_F(SummaryScreen, ApplyingTheCostAsksTheSupervisorAndTheQuestion)
{
    auto f = Open();
    // Counts null and zero costs over the whole table, not just the period. The fixture writes
    // five such lines, three of them counted in December.
    auto untouched = [&] { return Value("select count(*) from vendaitem where coalesce(vl_custo,0) <= 0").toInt(); };
    const int before = untouched();
    const int logs = Value("select count(*) from cad_log").toInt();
    QStringList asked;
    bool refuse = true;
    // The hook replaces the supervisor's keypad for the test; returning true means refused. It
    // captures local variables by reference, so it must be cleared before the test ends.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + "/" + text;
        return refuse;
    };
    f->btnAplicarCusto->click(); // refused keypad
    EXPECT_EQ(asked, (QStringList{"SUPERVISOR/APLICAR CUSTO"}));
    EXPECT_EQ(untouched(), before);
    refuse = false;
    // The question speaks of lines: two of product 11 and one of product 13. Answering no must
    // leave both the costs and the log as they were.
    vcltest::ExpectDialog("Serão alterados 3 itens. Confirma?", mrNo);
    f->btnAplicarCusto->click();
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(Value("select count(*) from cad_log").toInt(), logs);
    vcltest::ExpectDialog("Serão alterados 3 itens. Confirma?", mrYes);
    f->btnAplicarCusto->click();
    EXPECT_EQ(untouched(), before - 3); // the month before and the midnight after keep theirs
    // One log row for the whole correction, not one for each line.
    EXPECT_EQ(Value("select count(*) from cad_log").toInt(), logs + 1);
    EXPECT_TRUE(f->PanelCusto->isHidden()); // the query ran again
    PrincipalHooks::Keypad() = nullptr;
}

TEST_F(SummaryScreen, TheChoiceOfProductsNarrowsTheChartUntilAFilterClearsIt)
{
    auto f = Open();
    vcltest::ExpectModal<TfilGrupoSubgrupoF>([](TfilGrupoSubgrupoF& c) {
        c.ChosenGroups = "1";
        c.ChosenProducts = "10,13";
    });
    f->btnProdutos->click();
    // One group and two products.
    EXPECT_EQ(f->btnProdutos->text(), "Selecionados 3");
    f->SetModo(1);
    f->FlatButtonConsultar->click();
    // 59,67 of product 10 and 5,00 of product 13. Both also belong to group 1, so a line that
    // matches by group and by product counts once.
    EXPECT_EQ(f->EditTotal->text(), "R$ 64,67");
    f->rbAgrupar[ResumoVendasSql::agVendido]->click();
    EXPECT_EQ(f->btnProdutos->text(), "Seleciona Grupos/Produtos");
    EXPECT_TRUE(f->Produtos.isEmpty());
}

} // namespace
