// The product report filter and the exit-command group filter on screen: the group lists and
// their buttons, the option couplings, the chosen products, a second report, errors while a
// report is previewed, and the registration screen's exit-command menu.

#include "ProductReportCapture.h"
#include "catalog/FiltraComandoU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/filProdutosU.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// These tests press the buttons of the two report filter screens and of the registration screen's
// exit-command menu, against a station database with four products in three groups. Printing is
// replaced by a capture that adds the text of each report to a string list, so the size of the
// list shows whether a report was made and its text shows which groups went in. A test that prints
// installs the capture before pressing a button, and TearDown removes it.
class ProductReportFilter : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'MERCEARIA')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'LIMPEZA')");
        // The products differ only in key, name, group and barcode. Group 2 has two of them and
        // the others one each, so a name found in a report tells which group was printed.
        auto product = [&](int key, const char* name, int group, const char* barcode) {
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, STATUS, CODIGO_GRUPO, "
                    "QT_ESTOQUE, QT_UND, "
                    "CUSTO, VALOR_FIXO, VL_VENDA, PROD_TIPOITEM, PROD_GERA_COMANDO, UNIDADE) "
                    "VALUES (?, ?, ?, ?, 'ATIVO', ?, 5, 1, 1, 'S', 2, 'MERCADORIA PARA REVENDA', 'S', 'UN')",
                    {key, key, barcode, name, group});
        };
        product(1, "AGUA", 1, "111");
        product(2, "BOLACHA", 2, "222");
        product(3, "CAFE", 2, "333");
        product(4, "DETERGENTE", 3, "444");
    }
    void TearDown() override
    {
        // The capture holds the address of a list local to the test, so it is detached as soon as
        // the test body has ended.
        CaptureProductReports(nullptr);
        vcltest::TScreenTest::TearDown();
    }
    // The row is changed behind the dataset's back, so the query is closed and positioned again to
    // make the screens see the new line of business and picture.
    void Company(const QString& line, const QString& picture)
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?, IMAGEM_INICIAL = ?", {line, picture});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // Selecting by text keeps the tests independent of positions, which shift as groups move
    // between the two lists.
    static void Select(TListBox* list, const QString& item) { list->SetItemIndex(list->Items().IndexOf(item)); }
    TStation st;
};

TEST_F(ProductReportFilter, GroupsEnableTheReportAndAreChosenAgainAfterIt)
{
    QStringList pages;
    CaptureProductReports(&pages);
    TfilProdutosF f(nullptr);
    vcltest::ShowForm(&f);
    // The groups were inserted as BEBIDAS, MERCEARIA, LIMPEZA, so this order shows that the list
    // is sorted by name.
    EXPECT_EQ(f.lstGrupos->Items().ToStringList(), (QStringList{"BEBIDAS", "LIMPEZA", "MERCEARIA"}));
    EXPECT_FALSE(f.btnGerar->Enabled());
    Select(f.lstGrupos, "MERCEARIA");
    vcltest::Press(f.btnIncluir);
    EXPECT_TRUE(f.btnGerar->Enabled());
    EXPECT_EQ(f.lstSelecionados->Items().ToStringList(), QStringList{"MERCEARIA"});
    Select(f.lstSelecionados, "MERCEARIA");
    vcltest::Press(f.btnRetirar);
    EXPECT_FALSE(f.btnGerar->Enabled());
    // Moving everything over and back must leave both lists usable, so that the report below holds
    // BEBIDAS alone.
    vcltest::Press(f.btnIncluirTodos);
    vcltest::Press(f.btnRetirarTodos);
    Select(f.lstGrupos, "BEBIDAS");
    vcltest::Press(f.btnIncluir);
    vcltest::SavePng(&f, "filtro-produtos");

    vcltest::Press(f.btnGerar);
    // This is an ASSERT because pages[0] is read next and would be out of range if nothing had
    // been printed.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("AGUA"));
    EXPECT_FALSE(pages[0].contains("BOLACHA"));
    // The lists are reset: the next report needs its groups again, and with none it takes them all.
    EXPECT_EQ(f.lstSelecionados->Items().Count(), 0);
    EXPECT_EQ(f.lstGrupos->Items().Count(), 3);
    EXPECT_TRUE(f.btnGerar->Enabled());
    vcltest::Press(f.btnLista);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("LISTA PREÇO EM"));
    EXPECT_TRUE(pages[1].contains("BOLACHA") && pages[1].contains("DETERGENTE"));
    EXPECT_TRUE(f.btnLista->Enabled());
}

TEST_F(ProductReportFilter, AFailingPreviewShowsItsErrorAndLeavesTheButtonEnabled)
{
    QStringList pages;
    // The second argument runs while the report is previewed, and throwing there imitates a
    // printer failure in the middle of the button's work.
    CaptureProductReports(&pages, [] { throw rtl::Exception("Impressora indisponível."); });
    TfilProdutosF f(nullptr);
    vcltest::ShowForm(&f);
    Select(f.lstGrupos, "BEBIDAS");
    vcltest::Press(f.btnIncluir);
    vcltest::ExpectDialog("Impressora indisponível.");
    vcltest::Press(f.btnGerar);
    // No pending expectation means that the dialog really appeared; without this check a swallowed
    // error would go unnoticed.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(f.btnGerar->Enabled());
    EXPECT_EQ(f.lstSelecionados->Items().ToStringList(), QStringList{"BEBIDAS"}); // kept for another try
}

TEST_F(ProductReportFilter, OptionCouplings)
{
    TfilProdutosF f(nullptr);
    vcltest::ShowForm(&f);
    // The options form a chain: the grand total needs the total column, which needs the quantity,
    // and each column's sum needs its column. Clearing an option clears what depends on it, and
    // checking one switches on what it needs. The steps share one form, so each begins with the
    // boxes as the previous step left them.
    f.chkTotal->SetChecked(false);
    EXPECT_FALSE(f.chkTotTotal->Checked());
    f.chkTotTotal->SetChecked(true);
    EXPECT_TRUE(f.chkTotal->Checked());
    f.chkQuantidade->SetChecked(false);
    EXPECT_FALSE(f.chkTotQtde->Checked() || f.chkTotal->Checked() || f.chkTotTotal->Checked());
    f.chkTotQtde->SetChecked(true);
    EXPECT_TRUE(f.chkQuantidade->Checked());
    f.chkUnitario->SetChecked(false);
    EXPECT_FALSE(f.chkTotUnitario->Checked());
    f.chkTotUnitario->SetChecked(true);
    EXPECT_TRUE(f.chkUnitario->Checked());
    // The total is set again first, since clearing the quantity earlier had already switched it
    // off and the next check would pass without testing anything.
    f.chkTotal->SetChecked(true);
    f.chkQuantidade->SetChecked(false);
    EXPECT_FALSE(f.chkTotal->Checked());
    f.chkTotal->SetChecked(true);
    EXPECT_TRUE(f.chkQuantidade->Checked());
    EXPECT_FALSE(f.chkChassis->Enabled()); // only for vehicle dealers
}

TEST_F(ProductReportFilter, ChosenProductsLeaveTheSearchAndKeepTheNeighbour)
{
    TfilProdutosF f(nullptr);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.qryBusca->RecordCount(), 4);
    f.qryBusca->Locate("COD_PRODUTO", 2);
    vcltest::Press(f.btnIncluirProduto);
    EXPECT_EQ(f.lstProdutos->Items().ToStringList(), QStringList{"BOLACHA (222)"});
    EXPECT_EQ(f.ChosenCodes, QList<int>{2});
    EXPECT_EQ(f.qryBusca->RecordCount(), 3);
    EXPECT_EQ(f.qryBusca->FieldByName("COD_PRODUTO")->AsInteger(), 3); // the next row
    // The last row is DETERGENTE. It has no following row, so the cursor must fall back to CAFE.
    f.qryBusca->Last();
    vcltest::Press(f.btnIncluirProduto);
    EXPECT_EQ(f.qryBusca->FieldByName("COD_PRODUTO")->AsInteger(), 3); // the previous row of the last
    // BOLACHA also contains a C, so a count of 1 shows that chosen products stay out while the
    // search text changes.
    f.edtBusca->SetText("C");
    EXPECT_EQ(f.qryBusca->RecordCount(), 1); // CAFE; BOLACHA is chosen
    // Index 0 is BOLACHA, the first one chosen. Removing it must drop code 2 and keep 4, so the
    // list and ChosenCodes have to stay in the same order.
    f.lstProdutos->SetItemIndex(0);
    vcltest::Press(f.btnRetirarProduto);
    EXPECT_EQ(f.ChosenCodes, QList<int>{4});
    vcltest::Press(f.btnRetirarTodosProdutos);
    EXPECT_TRUE(f.ChosenCodes.isEmpty());
    EXPECT_EQ(f.lstProdutos->Items().Count(), 0);
}

TEST_F(ProductReportFilter, ExitCommandFilterPrintsTheChosenGroupsOrRaisesThePictureError)
{
    QStringList pages;
    CaptureProductReports(&pages);
    const QString picture = st.home + "/titulo.png";
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    Company("MERCADO", picture);
    TFiltraComandoF f(nullptr);
    vcltest::ShowForm(&f);
    f.SetClientSize(700, 330);
    // Half of the client width less 69 gives 281, so the list must follow the resize instead of
    // keeping its design width.
    EXPECT_EQ(f.lstGrupos->Width(), 700 / 2 - 69);
    Select(f.lstGrupos, "MERCEARIA");
    vcltest::Press(f.btnIncluir);
    Select(f.lstGrupos, "LIMPEZA");
    vcltest::Press(f.btnIncluir);
    vcltest::Press(f.btnVisualizar);
    ASSERT_EQ(pages.size(), 1);
    // The title names the groups in the order they were chosen, not alphabetically, and joins the
    // last with "E". With none chosen, the later report names all three in list order.
    EXPECT_TRUE(pages[0].contains("MERCEARIA E LIMPEZA"));
    EXPECT_TRUE(pages[0].contains("0002 - BOLACHA"));
    EXPECT_FALSE(pages[0].contains("AGUA"));
    EXPECT_EQ(f.lstGrupos->Items().Count(), 3);
    EXPECT_EQ(f.lstSelecionados->Items().Count(), 0);
    vcltest::Press(f.btnVisualizar); // no group chosen: every group
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("BEBIDAS, LIMPEZA E MERCEARIA"));
    EXPECT_TRUE(pages[1].contains("0001 - AGUA"));

    // The path points to a file that was never created. The error must name it, add no page to the
    // two already captured and leave the button enabled.
    Company("MERCADO", st.home + "/nao-existe.png");
    vcltest::ExpectDialog("nao-existe.png");
    vcltest::Press(f.btnVisualizar);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(pages.size(), 2);
    EXPECT_TRUE(f.btnVisualizar->Enabled());
}

TEST_F(ProductReportFilter, RegistrationScreenPrintsTheShownProductOrOpensTheGroupFilter)
{
    QStringList pages;
    CaptureProductReports(&pages);
    const QString picture = st.home + "/titulo.png";
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    Company("LABORATÓRIO", picture);
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
    st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
    cadProdutosBasicoRules::TScreenSettings settings;
    // The line of business is given twice: Company puts it in the company row, and the
    // registration form takes it from its own settings.
    settings.LineOfBusiness = "LABORATÓRIO";
    settings.CostRight = "S";
    TCadProdutosBasicoF f(nullptr, dadosF->Dados, &settings);
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.btnImpComando->Visible());
    ASSERT_TRUE(f.btnImpComando->Enabled());
    vcltest::Press(f.btnImpComando);
    // The menu item is checked only after the button has been pressed, and with an ASSERT because
    // it is dereferenced next.
    ASSERT_NE(f.mnuUnicoProduto, nullptr);
    ASSERT_TRUE(f.mnuUnicoProduto->Enabled());
    // The form is opened without a product code, so the expected name is read from the record it
    // shows instead of being assumed.
    const QString shown = f.tbProdutos->FieldByName("NOME_PRODUTO")->AsString();
    f.mnuUnicoProduto->Click();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(" - " + shown));
    // One product fills the page by repetition: its quantity line appears 42 times.
    EXPECT_EQ(pages[0].count("Qtde: _________"), 42);

    vcltest::ExpectModal<TFiltraComandoF>(
        [](TFiltraComandoF& filter) { EXPECT_EQ(filter.lstGrupos->Items().Count(), 3); });
    f.mnuVariosProdutos->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

} // namespace
