// "Impressão Check Out" against the test database: the lodging summary line over the stay's
// lines, and what the dialog hands to the stay print.

#include "StaysFixture.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/SalesScreens.h"
#include "services/stays/cadTrocaProdutosU.h"

namespace {

// Each test runs over one stay, sale 70. The dialog gets only the database through its
// constructor, while the sale to print and the choices made travel through the shared
// SalesScreens::CheckoutPrint() record, so that record is reset around each test.
class CheckoutPrint : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "S");
        AddUnit(15, 105, "APARTAMENTO", "S");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (20, 'AGUA', 'ATIVO')");
        AddSale(70, "ORÇAMENTO");
        const char* linhas[] = {"(70, 1, 11, 'APTO 101', 2)", "(70, 2, 11, 'APTO 101', 1)", "(70, 3, 20, 'AGUA', 3)",
                                "(70, 4, 15, 'APTO 105', 1)", "(70, 5, NULL, 'LAVANDERIA', 1)"};
        for (const char* l : linhas)
            Exec(QString("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE) VALUES %1")
                     .arg(l));
        SalesScreens::CheckoutPrint() = {};
        // Set once and after the reset, which would otherwise wipe it; the dialogs opened one
        // after another in a test all rely on it.
        SalesScreens::CheckoutPrint().Sale = 70;
    }
    void TearDown() override
    {
        SalesScreens::CheckoutPrint() = {};
        StaysTest::TearDown();
    }
};

TEST_F(CheckoutPrint, TheSummaryLineListsEachRoomLineAndCountsTheLodgingDays)
{
    EXPECT_EQ(cadTrocaProdutosRules::Abreviar(db(), 70), "Hospedagem: 04 diárias, apto 101, 101, 105");
    // A daily-rate line without a product adds its quantity to the days, 4 + 1 = 5, but no room to
    // the list.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE) VALUES (70, 6, 'DIÁRIA EXTRA', 1)");
    EXPECT_EQ(cadTrocaProdutosRules::Abreviar(db(), 70), "Hospedagem: 05 diárias, apto 101, 101, 105");
}

TEST_F(CheckoutPrint, TheChoiceIsHandedOverOnlyWhenPrinted)
{
    struct Caso {
        bool resumido, somente;
        bool lodgingOnly;
        const char* summary;
    };
    // The summary is left empty only when both boxes are off; lodging only brings it even with
    // cbResumido unticked.
    const Caso casos[] = {
        {true, false, false, "Hospedagem: 04 diárias, apto 101, 101, 105"},
        {false, false, false, ""},
        {false, true, true, "Hospedagem: 04 diárias, apto 101, 101, 105"},
    };
    for (const Caso& c : casos) {
        TcadTrocaProdutosF f(nullptr, &db());
        vcltest::ShowForm(&f);
        EXPECT_TRUE(f.cbResumido->Checked());
        EXPECT_FALSE(f.cbSomenteHosp->Checked());
        f.cbResumido->SetChecked(c.resumido);
        f.cbSomenteHosp->SetChecked(c.somente);
        vcltest::Press(f.btnImprimir);
        const SalesScreens::TCheckoutPrint& p = SalesScreens::CheckoutPrint();
        EXPECT_TRUE(p.Confirmed);
        EXPECT_EQ(p.LodgingOnly, c.lodgingOnly);
        EXPECT_EQ(p.Summary, c.summary);
    }
    // Closed with the window's box: not confirmed, so nothing is printed.
    TcadTrocaProdutosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::SavePng(&f, "impressao_check_out");
    f.Close();
    // The last pass of the loop left Confirmed true, so this also proves that a dialog closed
    // without printing does not keep an earlier confirmation.
    EXPECT_FALSE(SalesScreens::CheckoutPrint().Confirmed);
}

} // namespace
