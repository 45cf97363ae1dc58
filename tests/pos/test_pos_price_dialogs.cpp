// The point-of-sale line dialogs over the database: the price dialog "Alterar" (rights, the cap
// of a line without price, fuel sold by amount through its nozzles), the price-table chooser in
// pick mode and on the kiosk, the line change "Altera Itens da venda" and the scale settings.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoAlphaU.h"
#include "platform/devices/Scale.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "pos/PointOfSaleScreens.h"
#include "pos/PosScale.h"
#include "pos/cadAlteraItemU.h"
#include "pos/cadBalancaU.h"
#include "pos/cadBuscaPrecoU.h"
#include "pos/cadPrecoVendaRules.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"

#include <QFile>

#include <gtest/gtest.h>

namespace PVR = cadPrecoVendaRules;

namespace {

// Shares the products, nozzles and the open line table among the dialog tests. The tests put the
// line into insert state and hand it to a dialog, which writes into its fields without posting;
// the tests then read the fields and never post either.
class PosDialogsTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Both products are of the fuel type and sold by the litre. They differ in GERA_LMC, so
        // whatever the dialog does for product 20 and not for 21 hangs on that column and not on
        // the type.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, STATUS, VALOR_FIXO, UNIDADE, "
                "PROD_TIPOITEM, "
                "GERA_LMC) VALUES (20, 20, 'GASOLINA COMUM', 5.899, 'ATIVO', 'S', 'L', 'COMBUSTÍVEL', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, STATUS, VALOR_FIXO, UNIDADE, "
                "PROD_TIPOITEM, "
                "GERA_LMC) VALUES (21, 21, 'QUEROSENE', 6.5, 'ATIVO', 'S', 'L', 'COMBUSTÍVEL', 'N')");
        // Nozzle 5 is inserted before 2, so a list reading "2", "5" proves the sorting. Nozzle 7
        // belongs to the other fuel and must not turn up for product 20.
        for (const auto& [nozzle, product] : {std::pair{5, 20}, {2, 20}, {7, 21}})
            st.Exec("INSERT INTO CAD_BICOS (BICOS_CODIGO, COD_PRODUTO) VALUES (?, ?)", {nozzle, product});
        line = std::make_unique<TTable>(dadosF->Dados);
        line->TableName = "VENDAITEM";
        line->Open();
    }
    // The order matters: the pending insert is cancelled and the table freed while the connection
    // it was opened on still exists, and only then does the base class take down its own part.
    void TearDown() override
    {
        if (line->State() != dsBrowse) line->Cancel();
        line.reset();
        // Put back here as well, so that a test which stops halfway after setting it does not pass
        // it on.
        dadosF->PlateLookup = false;
        PosTest::TearDown();
    }
    // Reads the product back from the database, so the dialog gets the price and type as stored
    // and the numbers are not repeated in each test.
    PVR::TProduct ProductRow(int key)
    {
        PVR::TProduct p;
        p.CodProduto = key;
        p.TipoItem = st.Value("SELECT PROD_TIPOITEM FROM PRODUTOS WHERE COD_PRODUTO = ?", {key}).toString();
        p.VlVenda = st.Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = ?", {key}).toDouble();
        p.GeraLmc = st.Value("SELECT GERA_LMC FROM PRODUTOS WHERE COD_PRODUTO = ?", {key}).toString();
        return p;
    }
    // Changing the stored right is not enough: the user's row is opened again so that the dialog
    // works with the new value.
    void Right(const char* alterarValor)
    {
        st.Exec("UPDATE USUARIOS SET ALTERAR_VL_PRODUTO = ? WHERE CODIGO = 50", {alterarValor});
        dadosF->OpenUsuarios("CAIXA");
    }
    // A new line as the posting hands it over: quantity 1.
    void NewLine()
    {
        // The line of the case before is still being inserted, as nothing posts it. It has to be
        // dropped before another one can be appended.
        if (line->State() != dsBrowse) line->Cancel();
        line->Append();
        line->FieldByName("QTDE")->SetAsFloat(1);
        // A price that no case expects. If the dialog failed to clear it on opening, 99 would show
        // up in the checks.
        line->FieldByName("VL_UNIT")->SetAsFloat(99);
    }
    double Num(const char* field) { return line->FieldByName(field)->AsFloat(); }

    std::unique_ptr<TTable> line;
};

TEST_F(PosDialogsTest, ThePriceDialogWritesPriceQuantityDescriptionAndNozzle)
{
    // Each case gives what the dialog opens with, what is typed and what the line holds
    // afterwards. Lowering needs the right and raising does not: from 10, a typed 8,00 goes back
    // to 10 without the right, while 12,00 stays.
    const struct {
        const char* name;
        int product;
        const char* right; // ALTERAR_VL_PRODUTO
        bool zeroPrice;
        // The cap works only together with zeroPrice: with a cap of 100, a typed 150,00 becomes
        // 100 in that mode and stays 150 without it.
        double cap;   // EMPRESA_MAXIMODIVERSOS
        double price; // pre-filled
        const char* typed;
        const char* description;
        // A third value is used as well: -2 presses Delete in the list, which leaves the line
        // without a nozzle.
        int nozzle; // the index chosen in "Bicos", -1: as it opens
        // For fuel with LMC the typed figure is an amount and not a price. The unit price stays
        // 5.899 and the quantity becomes 50 / 5.899 = 8.476, to three decimals; for the other fuel
        // the 50 is simply the price and the quantity stays 1.
        double vlUnit, qtde;
        const char* servico;
        QVariant bicos;
        // The screen's quantity field starts at "3". It changes only in the case where the cap is
        // applied, which sets it back to "1".
        const char* quantityField;
    } cases[] = {
        {"ordinary, raised with the right", 1, "S", false, 0, 10, "12,50", "ARROZ 5KG", -1, 12.5, 1, "ARROZ 5KG",
         QVariant(), "3"},
        {"ordinary, lowered with the right", 1, "S", false, 0, 10, "8,00", "ARROZ 5KG", -1, 8, 1, "ARROZ 5KG",
         QVariant(), "3"},
        {"lowered without the right: put back", 1, "N", false, 0, 10, "8,00", "ARROZ 5KG", -1, 10, 1, "ARROZ 5KG",
         QVariant(), "3"},
        {"raised without the right: kept", 1, "N", false, 0, 10, "12,00", "ARROZ 5KG", -1, 12, 1, "ARROZ 5KG",
         QVariant(), "3"},
        {"no price, over the cap", 1, "S", true, 100, 0, "150,00", "DIVERSOS LIMPEZA", -1, 100, 1, "DIVERSOS LIMPEZA",
         QVariant(), "1"},
        {"no price, under the cap", 1, "S", true, 100, 0, "40,00", "", -1, 40, 1, "DIVERSOS", QVariant(), "3"},
        {"cap without the no-price mode", 1, "S", false, 100, 0, "150,00", "X", -1, 150, 1, "X", QVariant(), "3"},
        {"fuel with LMC: litres of the amount", 20, "S", false, 0, 0, "50,00", "GASOLINA COMUM", -1, 5.899, 8.476,
         "GASOLINA COMUM", 2, "3"},
        {"fuel with LMC, second nozzle", 20, "S", false, 0, 0, "50,00", "GASOLINA COMUM", 1, 5.899, 8.476,
         "GASOLINA COMUM", 5, "3"},
        {"fuel with LMC, nozzle cleared", 20, "S", false, 0, 0, "50,00", "GASOLINA COMUM", -2, 5.899, 8.476,
         "GASOLINA COMUM", QVariant(), "3"},
        {"fuel without LMC: a price", 21, "S", false, 0, 0, "50,00", "QUEROSENE", -1, 50, 1, "QUEROSENE", QVariant(),
         "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Company(QStringLiteral("EMPRESA_MAXIMODIVERSOS = %1").arg(c.cap));
        Right(c.right);
        NewLine();
        TEdit quantity(nullptr);
        quantity.SetText("3");
        cadPrecoVenda::TRequest request;
        request.Line = line.get();
        request.Product = ProductRow(c.product);
        request.QuantityField = &quantity;
        request.Price = c.price;
        request.Description = c.description;
        request.ZeroPriceMode = c.zeroPrice;
        // The script has to be registered before the dialog is opened, because opening blocks
        // until it is closed. Capturing by reference is sound for the same reason: the script runs
        // within this pass of the loop.
        vcltest::ExpectModal<TcadPrecoVendaF>([&](TcadPrecoVendaF& d) {
            EXPECT_DOUBLE_EQ(Num("VL_UNIT"), 0); // the price comes from the dialog only
            const bool fuel = c.product == 20;
            EXPECT_EQ(d.cbBicos->isVisible(), fuel);
            EXPECT_EQ(d.lblBicos->isVisible(), fuel);
            if (fuel) {
                EXPECT_EQ(d.cbBicos->Items().ToStringList(), QStringList({"2", "5"}));
                // The first nozzle is already selected, which is why a case that leaves the list
                // alone still stores nozzle 2.
                EXPECT_EQ(d.cbBicos->ItemIndex(), 0);
            }
            // The focus is set explicitly because the dialog may open on the description, and
            // Return has to be pressed in the price field for its own handling to run.
            d.FlatEdit1->SetFocus();
            d.FlatEdit1->SetText(c.typed);
            vcltest::PressKey(d.FlatEdit1, VK_RETURN); // to the nozzles or the description
            if (fuel) {
                EXPECT_TRUE(d.cbBicos->Focused());
                if (c.nozzle == -2) {
                    vcltest::PressKey(d.cbBicos, VK_DELETE);
                } else if (c.nozzle >= 0) {
                    // An index in the list, not a nozzle number: 1 stands for nozzle 5.
                    d.cbBicos->SetItemIndex(c.nozzle);
                }
                vcltest::PressKey(d.cbBicos, VK_RETURN);
            }
            EXPECT_TRUE(d.FlatEdit2->Focused());
            // One case leaves this empty, and the line then gets "DIVERSOS" as its description.
            d.FlatEdit2->SetText(c.description);
            vcltest::PressKey(d.FlatEdit2, VK_RETURN); // saves
        });
        const cadPrecoVenda::TAnswer answer = cadPrecoVenda::Dialog()(request);
        EXPECT_TRUE(answer.Confirmed);
        EXPECT_DOUBLE_EQ(Num("VL_UNIT"), c.vlUnit);
        EXPECT_DOUBLE_EQ(Num("QTDE"), c.qtde);
        EXPECT_EQ(line->FieldByName("SERVICO")->AsString(), c.servico);
        // Whether the field is null is compared first, so that a missing nozzle is told apart from
        // a number; the number is read only where one is expected.
        EXPECT_EQ(line->FieldByName("BICOS_CODIGO")->IsNull(), c.bicos.isNull());
        if (!c.bicos.isNull()) { EXPECT_EQ(line->FieldByName("BICOS_CODIGO")->AsInteger(), c.bicos.toInt()); }
        EXPECT_EQ(quantity.Text(), c.quantityField);
    }
}

TEST_F(PosDialogsTest, ThePriceDialogOpeningKeysAndKeyboard)
{
    Right("S");
    // A snack bar is warned of drinks; a priced description gets a blank for the typing to come.
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    NewLine();
    cadPrecoVenda::TRequest request;
    request.Line = line.get();
    request.Product = ProductRow(1);
    request.Price = 10;
    request.Description = "X-SALADA";
    // The flag stays set for all the openings in this test. The box is therefore hidden in the
    // second part because of the company's line of business, not because the request has no drink.
    request.HasDrink = true;
    vcltest::ExpectModal<TcadPrecoVendaF>([&](TcadPrecoVendaF& d) {
        EXPECT_TRUE(d.CheckBox1->isVisible());
        EXPECT_TRUE(d.CheckBox1->Checked());
        EXPECT_EQ(d.FlatEdit2->Text(), "X-SALADA ");
        EXPECT_TRUE(d.FlatEdit2->Focused());
        // The flag holds while the dialog is open and has to be off again once it has closed,
        // which is checked after the second opening.
        EXPECT_TRUE(dadosF->KeepEnterKey);
        // The keyboard's text replaces the description when confirmed and not empty.
        vcltest::ExpectModal<TTecladoAlphaF>([](TTecladoAlphaF& k) {
            k.FlatEdit1->SetText("x-tudo sem cebola");
            k.KeyOK->Click();
        });
        // The keyboard is a second modal dialog inside the first, so its script is registered in
        // the running one, right before the click that opens it. The text goes in as lower case
        // and comes back in capitals.
        d.btnTeclado->Click();
        EXPECT_EQ(d.FlatEdit2->Text(), "X-TUDO SEM CEBOLA");
        // Closed by its X, the keyboard leaves the description as it was.
        vcltest::ExpectModal<TTecladoAlphaF>([](TTecladoAlphaF& k) { k.KeyX->Click(); });
        d.btnTeclado->Click();
        EXPECT_EQ(d.FlatEdit2->Text(), "X-TUDO SEM CEBOLA");
        d.CheckBox1->SetChecked(false);
        vcltest::PressKey(d.FlatEdit2, VK_RETURN);
    });
    cadPrecoVenda::TAnswer answer = cadPrecoVenda::Dialog()(request);
    EXPECT_TRUE(answer.Confirmed);
    // The request said there was a drink, but the answer follows the box as the cashier left it.
    EXPECT_FALSE(answer.HasDrink);
    EXPECT_EQ(line->FieldByName("SERVICO")->AsString(), "X-TUDO SEM CEBOLA");
    // Nobody touched the price in this dialog, so the 10 it was opened with is what the line
    // receives.
    EXPECT_DOUBLE_EQ(Num("VL_UNIT"), 10);

    // Elsewhere no drink box; by plate the price takes the focus; Escape in the description goes
    // back to the price, Escape there closes unconfirmed.
    Company("EMPRESA_RAMOATIVIDADE = 'MERCADO'");
    dadosF->PlateLookup = true;
    NewLine();
    vcltest::ExpectModal<TcadPrecoVendaF>([&](TcadPrecoVendaF& d) {
        EXPECT_FALSE(d.CheckBox1->isVisible());
        EXPECT_TRUE(d.FlatEdit1->Focused());
        d.FlatEdit2->SetFocus();
        vcltest::PressKey(d.FlatEdit2, VK_ESCAPE);
        EXPECT_TRUE(d.FlatEdit1->Focused());
        vcltest::PressKey(d.FlatEdit1, VK_ESCAPE);
    });
    answer = cadPrecoVenda::Dialog()(request);
    EXPECT_FALSE(answer.Confirmed);
    // The price was cleared on opening and a cancelled dialog does not bring the old 99 back. A
    // caller has to look at Confirmed before it uses the line.
    EXPECT_DOUBLE_EQ(Num("VL_UNIT"), 0);
    EXPECT_FALSE(dadosF->KeepEnterKey);

    // The description alone (price disabled): Escape in the description closes.
    dadosF->PlateLookup = false;
    NewLine();
    // With the price disabled there is no field to go back to, so a single Escape closes the
    // dialog where the case above needed two.
    request.PriceEnabled = false;
    vcltest::ExpectModal<TcadPrecoVendaF>([&](TcadPrecoVendaF& d) {
        EXPECT_TRUE(d.FlatEdit2->Focused());
        vcltest::PressKey(d.FlatEdit2, VK_ESCAPE);
    });
    EXPECT_FALSE(cadPrecoVenda::Dialog()(request).Confirmed);

    // Registered, the main window opens it on the pending request.
    PointOfSaleScreens::RegisterScreens();
    NewLine();
    // A screen opened by name takes no arguments, so the request goes in through Pending
    // beforehand and the result comes back through LastAnswer.
    cadPrecoVenda::Pending() = request;
    cadPrecoVenda::Pending().Description = "AVULSO";
    vcltest::ExpectModal<TcadPrecoVendaF>([](TcadPrecoVendaF& d) { d.btnSalvar->Click(); });
    ASSERT_TRUE(PrincipalScreens::Open("TcadPrecoVendaF", *main));
    EXPECT_TRUE(cadPrecoVenda::LastAnswer().Confirmed);
    EXPECT_EQ(line->FieldByName("SERVICO")->AsString(), "AVULSO");
    // The request holds a plain pointer to this test's line, which is freed on tear-down; clearing
    // it keeps a later opening from using a dead table.
    cadPrecoVenda::Pending() = {};
    vcltest::Verify();
}

TEST_F(PosDialogsTest, FuelDialogPicture)
{
    Right("S");
    NewLine();
    // Built directly instead of through Dialog(), so what the request would supply has to be set
    // by hand: the line, the product, the description and the prompt. The line and product go in
    // before the form is shown.
    TcadPrecoVendaF d(nullptr);
    d.Line = line.get();
    d.Product = ProductRow(20);
    d.FlatEdit2->SetText("GASOLINA COMUM");
    d.Label4->SetCaption("FAVOR INFORMAR O VALOR ABASTECIDO!");
    vcltest::ShowForm(&d);
    d.FlatEdit1->SetText("50,00");
    // The faults are printed when there are any, so a failure names the controls concerned.
    EXPECT_TRUE(vcltest::LayoutFaults(&d).isEmpty()) << vcltest::LayoutFaults(&d).join("\n").toStdString();
    EXPECT_FALSE(vcltest::SavePng(&d, "alterar-combustivel").isEmpty());
    d.Close();
}

// ---- The price-table chooser --------------------------------------------------------------------

class PosChooserTest : public PosDialogsTest {
protected:
    // Adds price tables to the products of the base fixture: two for product 1 and one for product
    // 3, which is there so that a statement forgetting the product would show a row too many.
    void SetUp() override
    {
        PosDialogsTest::SetUp();
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) VALUES "
                "(1, 1, 'FARDO', 95.1234, '17891000000001')");
        // This row has no barcode at all. It must still be found by the statement for other than
        // the barcode, although a plain SQL inequality drops rows where the column is null.
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (2, 1, "
                "'ATACADO', 18)");
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (3, 3, "
                "'OUTRO', 1)");
    }
};

TEST_F(PosChooserTest, PickModeReturnsTheChosenRowAndEscapeNothing)
{
    // The statements are told apart by the rows they show: both tables by product, FARDO by its
    // barcode and ATACADO for the rest. Each choice then has to return that row's own description,
    // price and code.
    const struct {
        const char* name;
        PVR::TPriceStatement statement;
        QStringList rows;
        std::function<void(TcadSelecionaTabelaPrecoF&)> choose;
        bool confirmed;
        const char* description;
        // The currency's whole number counts ten-thousandths: 95.1234 is 951234 and 18 is 180000.
        // Comparing it shows that all four decimals survive, with no rounding to cents.
        int64_t priceRaw;
        // Without a choice the code is -1 and not 0, so nothing chosen cannot be mistaken for a
        // code.
        int code;
    } cases[] = {
        {"Enter on the second row",
         PVR::TPriceStatement::ByProduct,
         {"ATACADO", "FARDO"},
         [](TcadSelecionaTabelaPrecoF& d) {
             // The rows are ordered by description and not by code: ATACADO, code 2, comes first,
             // so one step down reaches FARDO, code 1.
             d.qryPreco->Next();
             vcltest::PressKey(d.DBGrid1, VK_RETURN);
         },
         true,
         "FARDO",
         951234,
         1},
        {"the button on the first",
         PVR::TPriceStatement::ByProduct,
         {"ATACADO", "FARDO"},
         [](TcadSelecionaTabelaPrecoF& d) { d.btnSelecionar->Click(); },
         true,
         "ATACADO",
         180000,
         2},
        {"by barcode",
         PVR::TPriceStatement::ByBarcode,
         {"FARDO"},
         [](TcadSelecionaTabelaPrecoF& d) { d.btnSelecionar->Click(); },
         true,
         "FARDO",
         951234,
         1},
        {"other than the barcode",
         PVR::TPriceStatement::OtherThanBarcode,
         {"ATACADO"},
         [](TcadSelecionaTabelaPrecoF& d) { d.btnSelecionar->Click(); },
         true,
         "ATACADO",
         180000,
         2},
        {"Escape",
         PVR::TPriceStatement::ByProduct,
         {"ATACADO", "FARDO"},
         [](TcadSelecionaTabelaPrecoF& d) { vcltest::PressKey(d.DBGrid1, VK_ESCAPE); },
         false,
         "",
         0,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcltest::ExpectModal<TcadSelecionaTabelaPrecoF>(
            [&](TcadSelecionaTabelaPrecoF& d) {
                EXPECT_EQ(d.Caption(), "Tabela de Preço");
                // The product's name from the request serves as the title of the first column.
                EXPECT_EQ(d.DBGrid1->Columns(0)->TitleCaption(), "ARROZ 5KG");
                QStringList shown;
                for (d.qryPreco->First(); !d.qryPreco->Eof(); d.qryPreco->Next())
                    shown << d.qryPreco->FieldByName("PRECO_DESCRICAO")->AsString();
                EXPECT_EQ(shown, c.rows);
                // Reading the rows ran the cursor past the end. It has to go back to the first
                // row, as the choices count from there.
                d.qryPreco->First();
                c.choose(d);
            },
            mrCancel);
        const cadSelecionaTabelaPreco::TPick pick =
            cadSelecionaTabelaPreco::Picker()({1, c.statement, "17891000000001", "ARROZ 5KG"});
        EXPECT_EQ(pick.Confirmed, c.confirmed);
        EXPECT_EQ(pick.Description, c.description);
        EXPECT_EQ(pick.Price.Raw(), c.priceRaw);
        EXPECT_EQ(pick.Code, c.code);
    }
    // On a touch station one click chooses.
    Station("ECF_TOUCH = 'S'");
    vcltest::ExpectModal<TcadSelecionaTabelaPrecoF>(
        [&](TcadSelecionaTabelaPrecoF& d) {
            // Moves to FARDO first, so that the result shows the current row was taken and not the
            // one the list opened on.
            d.qryPreco->Last();
            // Calls the grid's handler directly, without a mouse event; the station's touch
            // setting read beforehand is what makes a single click choose.
            d.DBGrid1->OnCellClick(d.DBGrid1->Columns(0));
        },
        mrCancel);
    EXPECT_EQ(cadSelecionaTabelaPreco::Picker()({1, PVR::TPriceStatement::ByProduct, {}, {}}).Description, "FARDO");
}

TEST_F(PosChooserTest, TheKioskOffersTheTablesOfAProduct)
{
    // The kiosk reaches the chooser through the registered screens, so registration has to come
    // first; the assertion stops the test if the name is not known.
    PointOfSaleScreens::RegisterScreens();
    ASSERT_TRUE(PrincipalScreens::Available("TcadSelecionaTabelaPrecoF"));
    TcadBuscaPrecoF kiosk(nullptr);
    vcltest::ShowForm(&kiosk);
    vcltest::ExpectModal<TcadSelecionaTabelaPrecoF>([&](TcadSelecionaTabelaPrecoF& d) {
        EXPECT_TRUE(d.PickMode);
        // Two of the three stored tables: the one of product 3 is left out.
        EXPECT_EQ(d.qryPreco->RecordCount(), 2);
        d.qryPreco->Last();
        vcltest::PressKey(d.DBGrid1, VK_RETURN);
    });
    kiosk.suiEdit1->SetFocus();
    kiosk.suiEdit1->SetText("789100000001");
    vcltest::PressKey(kiosk.suiEdit1, VK_RETURN);
    EXPECT_EQ(kiosk.Label4->Text(), "ARROZ 5KG - FARDO");
    EXPECT_EQ(kiosk.ChosenPriceTable, 1);
    // The label shows cents: 95.1234 appears as 95,12, while the row keeps its four decimals.
    EXPECT_EQ(kiosk.Label1->Caption(), "PREÇO R$: 95,12");
    // Escape in the chooser: nothing shown, the code emptied.
    vcltest::ExpectModal<TcadSelecionaTabelaPrecoF>(
        [&](TcadSelecionaTabelaPrecoF& d) { vcltest::PressKey(d.DBGrid1, VK_ESCAPE); }, mrCancel);
    kiosk.suiEdit1->SetText("789100000001");
    vcltest::PressKey(kiosk.suiEdit1, VK_RETURN);
    // The emptied field is what shows that the code was handled; after a choice the product's text
    // would stand in the label.
    EXPECT_TRUE(kiosk.suiEdit1->Text().isEmpty());
    kiosk.Close();
}

// ---- "Altera Itens da venda" ----------------------------------------------------------------------

TEST_F(PosDialogsTest, TheLineChangeStoresTheEntriesAndTheWaiterOnly)
{
    // BRUNO has the lower code but ANA comes first by name, so the list's order shows what it is
    // sorted by. CARLA is inactive and must not be offered.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (4, 'BRUNO', 'ATIVO')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'ANA', 'ATIVO')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (6, 'CARLA', 'INATIVO')");
    st.Exec(
        "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, TOTAL_BRUTO, TOTAL_LIQUIDO) VALUES (300, 300, 1, 30, 28)");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
            "DESCONTO, VL_VENDIDO, "
            "COD_FUNCIONARIO) VALUES (31, 300, 1, 'ARROZ 5KG', 3, 10, 30, 2, 28, 4)");
    // Another sale's line of the same number stays as it is.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, TOTAL_BRUTO, TOTAL_LIQUIDO) VALUES (301, 301, 1, 7, 7)");
    // It shares the number 31 with the line under test. An update that looked for the line's
    // number without the sale's would change this row too, and the checks on sale 301 would fail.
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
            "DESCONTO, VL_VENDIDO) "
            "VALUES (31, 301, 1, 'LIGAÇÃO', 1, 7, 7, 0, 7)");
    TQuery items(dadosF->Dados);
    items.SQL.Add("select * from vendaitem where nota_fiscal=300");
    const struct {
        const char* name;
        std::function<void(TcadAlteraItemF&)> waiter;
        QVariant stored;
    } cases[] = {
        {"another waiter", [](TcadAlteraItemF& d) { d.cbGarcom->SetItemIndex(1); }, 5}, // ANA, the first by name
        {"Delete: no waiter", [](TcadAlteraItemF& d) { vcltest::PressKey(d.cbGarcom, VK_DELETE); }, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has changed the row, so it is put back to 3 x 10 - 2 = 28 with BRUNO
        // before each one; the query is then reopened, as it would still hold the older values.
        st.Exec("UPDATE VENDAITEM SET QTDE = 3, VL_UNIT = 10, VL_BRUTO = 30, DESCONTO = 2, VL_VENDIDO = 28, "
                "COD_FUNCIONARIO = 4 "
                "WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31");
        items.Close();
        items.Open();
        TcadAlteraItemF d(nullptr, &items);
        vcltest::ExpectModal<TcadAlteraItemF>([&](TcadAlteraItemF& f) {
            EXPECT_EQ(f.edtQtde->Text(), "3,00");
            EXPECT_EQ(f.edtLiquido->Text(), "28,00");
            // The blank first entry means no waiter and shifts the names by one, which is why
            // index 1 is ANA.
            EXPECT_EQ(f.cbGarcom->Items().ToStringList(), QStringList({"", "ANA", "BRUNO"}));
            EXPECT_EQ(f.cbGarcom->Text(), "BRUNO");
            // The field needs the focus before its text is set, because the amounts are worked out
            // when the focus leaves it.
            f.edtQtde->SetFocus();
            f.edtQtde->SetText("4");
            f.edtUnitario->SetFocus(); // leaving runs Calcula
            // 4 x 10 = 40: the gross follows the new quantity while the unit price is still the
            // old one.
            EXPECT_EQ(f.edtBruto->Text(), "40,00");
            f.edtUnitario->SetText("12,50");
            f.edtDesconto->SetFocus();
            f.edtDesconto->SetText("5");
            // Moving on to the waiter leaves the discount field and so triggers the last
            // calculation: 4 x 12,50 = 50, less 5 is 45.
            f.cbGarcom->SetFocus();
            c.waiter(f);
            EXPECT_EQ(f.edtLiquido->Text(), "45,00");
            // F4 stores the entries and closes the form, which lets ShowModal return.
            vcltest::PressKey(f.cbGarcom, VK_F4);
        });
        d.ShowModal();
        EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = 301").toDouble(), 1);
        EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 301").toDouble(), 7);
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31").toDouble(), 4);
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31").toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31").toDouble(), 50);
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT DESCONTO FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31").toDouble(), 5);
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31").toDouble(), 45);
        // Compared as a variant, so that a cleared waiter has to be null in the database and not
        // code 0.
        EXPECT_EQ(st.Value("SELECT COD_FUNCIONARIO FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 31"),
                  c.stored);
        // The list is read again; the sale's totals are left alone.
        EXPECT_DOUBLE_EQ(items.FieldByName("VL_VENDIDO")->AsFloat(), 45);
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 28);
    }
}

// ---- "Balança" ------------------------------------------------------------------------------------

// A list entry chosen as the user does.
void Pick(TDBComboBox* list, const QString& entry)
{
    const int at = list->Items().IndexOf(entry);
    // Setting the index from code does not send Qt's activated signal, which is meant for a choice
    // by the user. It is sent by hand so that the dialog's handler runs. An entry that is not in
    // the list gives index -1.
    list->setCurrentIndex(at);
    emit list->activated(at);
}

TEST_F(PosDialogsTest, TheScaleRowIsCreatedOnlyBySaving)
{
    // Counts afresh on each call, so the same check can be repeated after every dialog.
    auto rows = [this] { return st.Value("SELECT COUNT(*) FROM CAD_BALANCA").toInt(); };
    // Closed without saving: nothing.
    {
        TcadBalancaF d(nullptr, 1);
        vcltest::ExpectModal<TcadBalancaF>(
            [](TcadBalancaF& f) {
                EXPECT_EQ(f.cbModelo->Items().Count(), 21);
                EXPECT_EQ(f.cbPorta->Items().ToStringList().last(), "COM12");
                EXPECT_EQ(f.cbVelocidade->Items().ToStringList(),
                          QStringList({"1200", "2400", "4800", "9600", "19200", "38400"}));
                // The port and speed are shown although no row exists yet: the defaults live in
                // the form, and looking at them must not write anything.
                EXPECT_EQ(f.cbPorta->Text(), "COM1");
                EXPECT_EQ(f.cbVelocidade->Text(), "9600");
                f.Close();
            },
            mrCancel);
        d.ShowModal();
    }
    EXPECT_EQ(rows(), 0);
    // Saved on the first opening: the defaults.
    {
        TcadBalancaF d(nullptr, 1);
        vcltest::ExpectModal<TcadBalancaF>([](TcadBalancaF& f) { f.btnSalvar->Click(); });
        d.ShowModal();
    }
    ASSERT_EQ(rows(), 1);
    // Joining with a null gives null in SQL, so this one comparison also shows that none of the
    // four columns was left empty.
    EXPECT_EQ(st.Value("SELECT BALANCA_PORTA || '|' || BALANCA_VELOCIDADE || '|' || BALANCA_PORTA_SERIAL || '|' || "
                       "BALANCA_PORTA_IP "
                       "FROM CAD_BALANCA WHERE CODIGO = 1")
                  .toString(),
              "SERIAL|9600|COM1|0");
    // The model has no default. Saving without choosing one stores null, unlike the port and the
    // speed.
    EXPECT_TRUE(st.Value("SELECT BALANCA_MODELO FROM CAD_BALANCA").isNull());
    // In edit: every protocol is stored as chosen; Delete clears the model; closing leaves it.
    for (const QString& model : PVR::ScaleModels()) {
        // A new form for each model, so that each one opens on the row the last one saved and has
        // to update it rather than add another.
        TcadBalancaF d(nullptr, 1);
        vcltest::ExpectModal<TcadBalancaF>([&](TcadBalancaF& f) {
            f.cbModelo->SetFocus();
            Pick(f.cbModelo, model);
            vcltest::PressKey(f.cbModelo, VK_RETURN);
            EXPECT_TRUE(f.cbPorta->Focused());
            vcltest::PressKey(f.cbPorta, VK_ESCAPE);
            EXPECT_TRUE(f.cbModelo->Focused());
            f.btnSalvar->Click();
        });
        d.ShowModal();
        EXPECT_EQ(st.Value("SELECT BALANCA_MODELO FROM CAD_BALANCA WHERE CODIGO = 1").toString(), model);
    }
    {
        TcadBalancaF d(nullptr, 1);
        vcltest::ExpectModal<TcadBalancaF>(
            [](TcadBalancaF& f) {
                f.cbVelocidade->SetFocus();
                // Delete is pressed in the speed list, yet it is the model that is cleared.
                vcltest::PressKey(f.cbVelocidade, VK_DELETE);
                EXPECT_EQ(f.cbModelo->ItemIndex(), -1);
                f.Close();
            },
            mrCancel);
        d.ShowModal();
    }
    // The last model of the loop is still stored: the clearing happened in the form and was given
    // up on closing.
    EXPECT_EQ(st.Value("SELECT BALANCA_MODELO FROM CAD_BALANCA WHERE CODIGO = 1").toString(), "URANOPOP");
    EXPECT_EQ(rows(), 1);
    // A model just chosen and then deleted is stored empty.
    {
        TcadBalancaF d(nullptr, 1);
        vcltest::ExpectModal<TcadBalancaF>([](TcadBalancaF& f) {
            Pick(f.cbModelo, "TOLEDO");
            vcltest::PressKey(f.cbModelo, VK_DELETE);
            f.btnSalvar->Click();
        });
        d.ShowModal();
    }
    // Stored as null, the same as a model that was never chosen, and not as an empty text.
    EXPECT_TRUE(st.Value("SELECT BALANCA_MODELO FROM CAD_BALANCA WHERE CODIGO = 1").isNull());
}

TEST_F(PosDialogsTest, APointOfSaleReadsTheScaleItWasJustGiven)
{
    // Two simulated scales with different weights, so the weight on the screen tells which port
    // was read.
    devices::TScaleSimulator first, second;
    first.SetAnswer(devices::TScaleSimulator::WeightFrame(1.25));
    second.SetAnswer(devices::TScaleSimulator::WeightFrame(2.5));
    {
        // The inner block closes the file at its end, which writes its contents out before the
        // point of sale opens a port.
        QFile ports(st.home + "/ports.ini");
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("[PORTAS]\nCOM3=" + first.SlavePath().toUtf8() + "\nCOM7=" + second.SlavePath().toUtf8() + "\n");
    }
    // The row has to exist before the screen is opened, so that the first reading already uses
    // COM3.
    st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE) VALUES (1, "
            "'FILIZOLA', 'COM3', '9600')");
    PointOfSaleScreens::RegisterScreens();
    Open();
    screen->Scale->Toggle();
    EXPECT_EQ(screen->suiDBEdit2->Text(), "1,25");
    // The scale is turned off before the settings are opened, so the next toggle turns it on
    // again.
    screen->Scale->Toggle(); // off
    // Ctrl+P: the scale moves to COM7.
    vcltest::ExpectModal<TcadBalancaF>([](TcadBalancaF& f) {
        Pick(f.cbPorta, "COM7");
        Pick(f.cbModelo, "TOLEDO");
        vcltest::SavePng(&f, "balanca");
        EXPECT_TRUE(vcltest::LayoutFaults(&f).isEmpty());
        f.btnSalvar->Click();
    });
    screen->suiEdit1->SetFocus();
    vcltest::PressKey(screen->suiEdit1, 'P', {ssCtrl});
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // The port has to be closed after saving: the toggle below then opens it anew with the stored
    // settings instead of switching off a scale still running on COM3.
    EXPECT_FALSE(dadosF->RvdBAL1->Active());
    screen->Scale->Toggle();
    EXPECT_EQ(screen->suiDBEdit2->Text(), "2,5");
    // The weight proves the port; these two prove that the model went along with it, in the device
    // and in the name kept beside it.
    EXPECT_EQ(dadosF->RvdBAL1->Model, devices::balToledo);
    EXPECT_EQ(dadosF->ScaleModelName, "TOLEDO");
}

} // namespace
