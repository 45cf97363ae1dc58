// The product search screen offscreen over the search fixture: what each mode hands back, the
// Escape key by mode, the list fonts and the stored column layout, and the exported workbook.

#include "SearchFixture.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"
#include "tests/platform_win/XlsxReader.h"

#include <gtest/gtest.h>

namespace {

namespace R = ConsultaPrecoRules;

// Each test runs the real screen against a database of its own, with a main window behind it,
// because some modes hand their result back through principalF. The settings are shared by
// pointer, so a test changes a right or the line of business first and then opens the screen.
class PriceSearchScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The order matters: the station is configured and opened first, since the catalogue goes
        // into its database and the window is created on top of it.
        st.WriteConfig();
        st.Open();
        window = std::make_unique<TprincipalF>();
        LoadSearchFixture(*st.db->Database());
        // The column layout is stored in this folder, which is where the font test looks for
        // colunas.ini.
        settings.ProgramFolder = st.work;
        // Takes the place of opening the workbook in a program, and keeps the path for the test to
        // compare.
        ConsultaPrecoHooks::OpenExport() = [this](const QString& f) { opened = f; };
    }
    void TearDown() override
    {
        // The point-of-sale test installs a function that refers to its own local variable, which
        // no longer exists at this point.
        ConsultaPrecoHooks::PosCodeField() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // The setter runs after construction and before the form is shown, so the mode is already in
    // place when the screen sets itself up.
    std::unique_ptr<TConsultaPrecoF> Open(const std::function<void(TConsultaPrecoF&)>& set = {})
    {
        auto f = std::make_unique<TConsultaPrecoF>(nullptr, st.db->Database(), &settings);
        if (set) set(*f);
        vcltest::ShowForm(f.get());
        return f;
    }
    // Types a search and runs it as the delay would.
    static void Search(TConsultaPrecoF& f, const QString& text)
    {
        f.suiEdit1->SetText(text);
        // Called directly, so the tests don't have to wait for the typing delay.
        f.Atualiza();
    }
    // Chooses the row of a product (and price-table row) with a double-click.
    static void Choose(TConsultaPrecoF& f, int product, int priceRow = 0)
    {
        // A null PRECO_CODIGO reads as 0, so the default priceRow finds the product's own row and
        // not one of its price rows.
        for (f.qryConsulta->First(); !f.qryConsulta->Eof(); f.qryConsulta->Next())
            if (f.qryConsulta->FieldByName("COD_PRODUTO")->AsInteger() == product &&
                f.qryConsulta->FieldByName("PRECO_CODIGO")->AsInteger() == priceRow)
                break;
        // Ends this function only and not the test that called it, but it keeps the double-click
        // from acting when no row was found.
        ASSERT_FALSE(f.qryConsulta->Eof()) << product;
        f.suiDBGrid1DblClick(nullptr);
    }
    // Declared first and so destroyed last: the main window goes before the station whose database
    // it works on.
    TStation st;
    std::unique_ptr<TprincipalF> window;
    R::TScreenSettings settings;
    QString opened;
};

TEST_F(PriceSearchScreen, LabelModeHandsTheBarcodeOrTheCode)
{
    // The barcode is a character short of the usual 13, and the screen then hands over the code,
    // 13, in its place. COCA has all 13 digits and hands over its barcode.
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS = '789123456789' WHERE COD_PRODUTO = 2"); // 12 characters
    const struct {
        const char* text;
        int product;
        const char* code;
    } cases[] = {{"COCA", 1, "7891234567895"}, {"CAMISA", 2, "13"}, {"CORTE", 6, ""}, {"PAPEL", 10, "000021"}};
    for (const auto& c : cases) {
        // Values that no case expects, so a callback that never ran shows up. This matters for
        // CORTE, whose expected code is an empty string.
        QString code = "unset";
        int id = -1;
        auto f = Open([&](TConsultaPrecoF& s) {
            s.LabelMode = true;
            // Product 10 is not a resale product and would not be listed with this box checked.
            s.suiCheckBox5->SetChecked(false);
            s.OnLabelChosen = [&](const QString& lc, int pid) {
                code = lc;
                id = pid;
            };
        });
        Search(*f, c.text);
        Choose(*f, c.product);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(id, c.product) << c.text;
        EXPECT_TRUE(f->ProductChosen);
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(PriceSearchScreen, PointOfSaleGetsThePriceRowBarcodeOrTheCode)
{
    // This line of business puts the price rows in the list, which the first two cases choose
    // from.
    settings.LineOfBusiness = "LANCHONETE";
    const struct {
        const char* text;
        int product, priceRow;
        const char* handed;
        const char* name;
    } cases[] = {{"PASTEL", 8, 1, "7890000000017", "PASTEL - CARNE"},
                 {"PASTEL", 8, 2, "19", "PASTEL - QUEIJO"}, // no barcode of its own: the product's
                 {"CORTE", 6, 0, "17", "CORTE DE CABELO   "}};
    for (const auto& c : cases) {
        QString handed;
        // Set again for each case, as the variable it fills belongs to one pass of the loop.
        ConsultaPrecoHooks::PosCodeField() = [&](const QString& code) { handed = code; };
        auto f = Open([](TConsultaPrecoF& s) { s.PosMode = true; });
        Search(*f, c.text);
        Choose(*f, c.product, c.priceRow);
        EXPECT_EQ(handed, c.handed) << c.text;
        EXPECT_FALSE(f->isVisible());
        // The row stays readable by the point of sale until it frees the screen.
        EXPECT_EQ(f->qryConsulta->FieldByName("NOME_PRODUTO")->AsString(), c.name);
        // The row must be the one chosen and not just one of the same product: PASTEL has three.
        EXPECT_EQ(f->qryConsulta->FieldByName("PRECO_CODIGO")->AsInteger(), c.priceRow);
    }
}

TEST_F(PriceSearchScreen, PriceCheckAndImportHandBackThroughTheMainWindow)
{
    // Starts at a value that is no product, so the test can see that Escape left it alone.
    principalF->ChosenProductCode = -1;
    auto f = Open([](TConsultaPrecoF& s) { s.PriceCheckMode = true; });
    Search(*f, "COCA");
    vcltest::PressKey(f->suiEdit1, VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->ProductChosen);
    EXPECT_EQ(principalF->ChosenProductCode, -1);

    f = Open([](TConsultaPrecoF& s) { s.PriceCheckMode = true; });
    Search(*f, "COCA");
    // Enter in the list takes the current row. COCA lists one product, so no row needs to be
    // looked up first.
    vcltest::PressKey(f->suiDBGrid1, VK_RETURN);
    EXPECT_TRUE(f->ProductChosen);
    EXPECT_EQ(principalF->ChosenProductCode, 1);
    EXPECT_EQ(f->ChosenCode, "12");
    EXPECT_EQ(f->ChosenBarcode, "7891234567895");

    f = Open([](TConsultaPrecoF& s) {
        s.ImportMode = true;
        // Without this PAPEL, which is not for resale, would not be in the list to choose from.
        s.suiCheckBox5->SetChecked(false);
    });
    Search(*f, "PAPEL");
    Choose(*f, 10);
    EXPECT_EQ(principalF->ChosenProductCode, 10);
    EXPECT_TRUE(principalF->ChosenIsForOwnUse);
}

TEST_F(PriceSearchScreen, WithoutModeTheProductFormOpensOnThatProductForAUserWithTheRight)
{
    int formProduct = 0;
    // Has to be registered before the double-click, because the modal form holds up that call
    // until it is closed. The values are copied out here, while the form is open.
    vcltest::ExpectModal<TCadProdutosBasicoF>([&](TCadProdutosBasicoF& p) {
        EXPECT_TRUE(p.OpenProductMode);
        formProduct = p.OpenProductCode;
        p.SetModalResult(mrCancel);
    });
    auto f = Open();
    Search(*f, "LARANJA");
    Choose(*f, 9);
    EXPECT_EQ(formProduct, 9);
    // Outside the modes that hand a product back, the search stays open after the form closes, and
    // on the same row.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->qryConsulta->FieldByName("COD_PRODUTO")->AsInteger(), 9);

    // The right is changed before a new screen is opened, so the new one starts without it.
    settings.ProductsRight = "N";
    f = Open();
    Search(*f, "LARANJA");
    Choose(*f, 9); // nothing happens: no modal form was expected
    EXPECT_TRUE(f->isVisible());
}

TEST_F(PriceSearchScreen, EscapeClosesOrMovesToTheCodeFieldByBrowseMode)
{
    auto f = Open();
    vcltest::PressKey(f->suiEdit1, VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());

    // Assigning the new screen straight to f would create and show it before the old one is freed,
    // hence the separate reset.
    f.reset(); // a screen being freed lets go of the Enter and Escape keys
    f = Open([](TConsultaPrecoF& s) { s.BrowseMode = true; });
    // In browse mode Escape steps through the fields: from the description to the code field, from
    // the list back to the description, and only from the code field does it close the screen.
    vcltest::PressKey(f->suiEdit1, VK_ESCAPE);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->suiEdit2->Focused());
    EXPECT_TRUE(f->CodeFieldActive);
    vcltest::PressKey(f->suiDBGrid1, VK_ESCAPE); // the list goes back to the description
    EXPECT_TRUE(f->suiEdit1->Focused());
    vcltest::PressKey(f->suiEdit2, VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(PriceSearchScreen, FontsStayBetweenTenAndEighteenAndReorderKeepsTheSize)
{
    auto f = Open();
    EXPECT_EQ(f->ListFontSize(), 12);
    EXPECT_EQ(f->TitleFontSize(), 10);
    EXPECT_FALSE(f->ListWheel(120, false)); // without Ctrl the wheel scrolls
    // Each notch adds one point. The list needs 6 to go from 12 to 18 and the titles 8 from 10, so
    // 12 notches pass both limits. The wheel still counts as handled once the limit is reached.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(f->ListWheel(120, true));
    EXPECT_EQ(f->ListFontSize(), 18);
    EXPECT_EQ(f->TitleFontSize(), 18);
    for (int i = 0; i < 12; ++i) f->ListWheel(-120, true);
    EXPECT_EQ(f->ListFontSize(), 10);
    EXPECT_EQ(f->TitleFontSize(), 10);
    f->ListWheel(120, true);
    f->ListWheel(120, true);
    f->ListWheel(120, true); // 13
    f->suiDBGrid1->Columns(3)->SetWidth(222);
    // Closing is what writes the widths and the font size, so the file is read only after this.
    f->Close();

    rtl::TIniFile ini(st.work + "/colunas.ini");
    EXPECT_EQ(ini.ReadString("ContasReceber", "FieldColuna3", ""), "NOME_PRODUTO");
    EXPECT_EQ(ini.ReadInteger("ContasReceber", "WidthColuna3", 0), 222);
    EXPECT_EQ(ini.ReadInteger("ContasReceber-fonte", "Size", 0), 13);
    // A layout with the name first and a field the list does not have.
    ini.WriteString("ContasReceber", "FieldColuna0", "NOME_PRODUTO");
    // A stored title goes with its field, so it must show up on the column that now comes first.
    ini.WriteString("ContasReceber", "TitleColuna0", "Descrição");
    ini.WriteString("ContasReceber", "FieldColuna1", "SENHA");
    // CODIGO takes the place the name had. The slot with the unknown field must simply yield no
    // column and not stop the rest of the layout from loading.
    ini.WriteString("ContasReceber", "FieldColuna3", "CODIGO");

    f = Open();
    EXPECT_EQ(f->suiDBGrid1->Columns(0)->FieldName(), "NOME_PRODUTO");
    EXPECT_EQ(f->suiDBGrid1->Columns(0)->TitleCaption(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(f->suiDBGrid1->ColumnByField("SENHA"), nullptr);
    EXPECT_EQ(f->ListFontSize(), 13);
    // Discards the stored order and titles and closes the screen. The next one opened has the
    // standard columns again, but the font stays at 13.
    f->ReordenarColunas1Click(nullptr);
    EXPECT_FALSE(f->isVisible());

    f = Open();
    EXPECT_EQ(f->suiDBGrid1->Columns(0)->FieldName(), "CODIGO");
    EXPECT_EQ(f->suiDBGrid1->Columns(3)->FieldName(), "NOME_PRODUTO");
    EXPECT_EQ(f->suiDBGrid1->Columns(3)->TitleCaption(), "Produto");
    EXPECT_EQ(f->ListFontSize(), 13);
}

TEST_F(PriceSearchScreen, ExportWritesTitlesRowsAndCutScaleBarcodes)
{
    auto f = Open();
    // An empty text lists everything the filters let through, so the export has more than one row
    // to write.
    Search(*f, "");
    f->FlatButton39Click(nullptr);
    EXPECT_EQ(opened, f->ExportedFile);
    TXlsxSheet s = ReadXlsx(f->ExportedFile);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.At("A1"), QString::fromUtf8("Código"));
    EXPECT_EQ(s.At("D1"), "Produto");
    EXPECT_EQ(s.At("G1"), "Custo"); // hidden columns are exported too
    // One row more than the list, for the titles.
    EXPECT_EQ(s.Rows(), 1 + f->qryConsulta->RecordCount());
    EXPECT_EQ(s.At("A2"), "13"); // CAMISA POLO comes first
    EXPECT_EQ(s.At("B2"), "91234567890123");
    // Written as formatted text, with a decimal comma.
    EXPECT_EQ(s.At("H2"), "59,90");

    // Checking the box also narrows the list to the single scale product, so the second workbook
    // has the titles and one row, and its barcode is cut down to the item number.
    f->suiCheckBox4->SetChecked(true); // "Produtos da balança": the scale's item number
    f->FlatButton39Click(nullptr);
    s = ReadXlsx(f->ExportedFile);
    EXPECT_EQ(s.Rows(), 2);
    EXPECT_EQ(s.At("B2"), "123");
}

TEST_F(PriceSearchScreen, NoCostForAUserWithoutTheRightEvenWithProductKeys)
{
    settings.CostRight = "N";
    // Product keys make the cost visible for a user who has the right, so both ways of opening
    // must be tried without it.
    for (bool keys : {false, true}) {
        auto f = Open([&](TConsultaPrecoF& s) {
            s.HasProductKeyFilter = keys;
            s.ProductKeyFilter = {1, 9};
        });
        EXPECT_FALSE(f->suiCheckBox3->Enabled());
        // Runs the delayed search now instead of waiting for the timer.
        vcltest::FireTimer(f->Timer1);
        // With an empty list the checks below would say little about what the user gets to see.
        EXPECT_GT(f->qryConsulta->RecordCount(), 0);
        // The column has to be absent and not just hidden, because the export writes hidden
        // columns as well.
        EXPECT_EQ(f->suiDBGrid1->ColumnByField("CUSTO"), nullptr);
        f->FlatButton39Click(nullptr);
        const TXlsxSheet s = ReadXlsx(f->ExportedFile);
        ASSERT_TRUE(s.ok);
        // Looks through every cell, so the title is found wherever the export might put it.
        for (auto it = s.cells.begin(); it != s.cells.end(); ++it)
            EXPECT_NE(it.value(), "Custo") << it.key().toStdString();
    }
    settings.CostRight = "S";
    auto f = Open([&](TConsultaPrecoF& s) {
        s.HasProductKeyFilter = true;
        s.ProductKeyFilter = {1, 9};
    });
    // The counterpart of the loop above: the same keys, but now with the right.
    EXPECT_TRUE(f->suiDBGrid1->ColumnByField("CUSTO")->Visible()); // the keys show the cost
    EXPECT_TRUE(f->suiCheckBox8->Checked());
    EXPECT_FALSE(f->suiCheckBox5->Checked());
}

TEST_F(PriceSearchScreen, TouchLayoutLabelsGroupButtonsAndHidesColumns)
{
    // Marks the station only. The first screen still opens in the normal layout; the touch layout
    // comes from SetTouchLayout.
    settings.TouchStation = true;
    auto normal = Open();
    Search(*normal, "");
    vcltest::SavePng(normal.get(), "pesquisa-produtos");
    normal->Close();

    // Called from the setter, so the layout is in place before the form is shown.
    auto f = Open([](TConsultaPrecoF& s) { s.SetTouchLayout(); });
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_TRUE(f->Panel6->isVisible());
    EXPECT_TRUE(f->Panel5->isVisible());
    EXPECT_EQ(f->ListFontSize(), 14);
    EXPECT_FALSE(f->suiDBGrid1->ColumnByField("COD_BARRAS")->Visible());
    EXPECT_TRUE(f->suiDBGrid1->ColumnByField("VL_VENDA")->Visible());
    // Groups with resale or finished products that are not weighed, by name.
    EXPECT_EQ(f->GroupButtons[0]->Caption(), "BEBIDAS");
    EXPECT_EQ(f->GroupButtons[1]->Caption(), "LANCHES");
    // The scale product's group gets no button, so the third one stays without a caption.
    EXPECT_EQ(f->GroupButtons[2]->Caption(), "");
    // The hint carries the group's key, which the click turns into the group filter.
    EXPECT_EQ(f->GroupButtons[1]->Hint(), "2");
    f->GroupButtonClick(f->GroupButtons[1]);
    EXPECT_EQ(f->GroupFilter, 2);
    // This group has one product and no subgroups, so no picker opens and none is announced.
    EXPECT_EQ(f->qryConsulta->RecordCount(), 1);
    EXPECT_TRUE(f->suiDBGrid1->Focused());
    // Announced before the click that opens it. Cancelling counts as no choice: the subgroup
    // becomes -1 and all three products of the group are listed.
    vcltest::ExpectModal("TcadSelecionaSubGrupoF", [](TForm& p) { p.SetModalResult(mrCancel); });
    f->GroupButtonClick(f->GroupButtons[0]); // three products in its subgroups: the picker
    EXPECT_EQ(f->SubgroupFilter, -1);
    EXPECT_EQ(f->qryConsulta->RecordCount(), 3);
    // Five rows down in a list of three must stop at the last one.
    f->ScrollList(5);
    EXPECT_EQ(f->qryConsulta->RecNo(), 3);
    // Starts a drag at 100. Moving to 120 leaves the last row current, and moving back past the
    // start to 60 goes up one row, to 2.
    f->Panel5Click(100);
    f->Panel5MouseMove(120);
    EXPECT_EQ(f->qryConsulta->RecNo(), 3);
    f->Panel5MouseMove(60);
    EXPECT_EQ(f->qryConsulta->RecNo(), 2);
    vcltest::SavePng(f.get(), "pesquisa-produtos-toque");
}

} // namespace
