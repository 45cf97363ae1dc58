// "Consumos" offscreen: the stay's lines listed, a quantity typed and stored when the row is left,
// the open room refused and a consumption line removed after the question, the rights.

#include "StaysFixture.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/principalU.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/HotelScreens.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadProdutosHotelU.h"

namespace {

// Each test runs the screen on sale 50, which holds one open room line and one line of two AGUA.
// The form takes only the database in its constructor, so the sale reaches it through the shared
// StaysScreens::Consumption() value. The tests set User before showing the form, so the button
// states read afterwards belong to that user.
class ConsumptionScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "S");
        // The stock of 10 is the base of the sums below. The two AGUA already on the sale are
        // inserted directly and do not lower it.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, QT_ESTOQUE, STATUS) VALUES "
             "(21, 'AGUA', 'PRODUTO', 10, 'ATIVO')");
        AddSale(50, "ORÇAMENTO");
        // A start and no end make this the open room that the screen refuses to remove.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO, INICIO) VALUES (50, 1, 11, 'APTO 101', 1, 180, 180, 180, '2026-06-30 12:00')");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO) VALUES (50, 2, 21, 'AGUA', 2, 5, 10, 10)");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ALTERAR_VENDA, EXCLUIR_VENDA) VALUES (7, 'ANA', 'S', 'S')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ALTERAR_VENDA, EXCLUIR_VENDA) VALUES (8, 'BIA', 'N', 'N')");
        StaysScreens::Consumption() = {50, "ANA SOUZA"};
    }
    void TearDown() override
    {
        // The value outlives the form, so it is cleared here or the next test would inherit sale
        // 50.
        StaysScreens::Consumption() = {};
        StaysTest::TearDown();
    }
    double Stock() { return Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 21").toDouble(); }
};

TEST_F(ConsumptionScreen, ListsTheStayAndStoresATypedQuantityWhenTheRowIsLeft)
{
    TcadProdutosHotelF f(nullptr, &db());
    f.User = 7;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.grdConsumo->RowCount(), 3);
    // The first cell is empty because this line was stored without INICIO.
    EXPECT_EQ(f.grdConsumo->Rows(2), (QStringList{"", "AGUA", "5,00", "2", "10,00", "0,00", "10,00"}));
    EXPECT_TRUE(f.btnAlterar->Enabled());
    EXPECT_TRUE(f.btnRemover->Enabled());
    EXPECT_FALSE(vcltest::SavePng(&f, "consumos").isEmpty());
    // setCurrentCell takes row then column, while SetCells and Cells take column then row: both
    // calls here mean row 2, column 3.
    f.grdConsumo->setCurrentCell(2, 3);
    f.grdConsumo->SetCells(3, 2, "3");
    f.grdConsumo->setCurrentCell(1, 3);
    EXPECT_DOUBLE_EQ(Stock(), 9) << "2 back, 3 out";
    EXPECT_EQ(f.grdConsumo->Cells(6, 2), "15,00");
    // 180 for the room plus 3 x 5 for the water gives 195.
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50").toDouble(), 195);
}

TEST_F(ConsumptionScreen, RefusesTheOpenRoomAndRemovesALineAfterTheQuestion)
{
    TcadProdutosHotelF f(nullptr, &db());
    f.User = 7;
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Não é possível excluir APTO em aberto!");
    // No row is chosen first, so the press acts on the row the form starts on, the room.
    vcltest::Press(f.btnRemover);
    f.grdConsumo->setCurrentCell(2, 1);
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR? ", mrNo);
    vcltest::Press(f.btnRemover);
    // After "no" both lines must still be in the table; the same press is then repeated with
    // "yes".
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 50").toInt(), 2);
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR? ", mrYes);
    vcltest::Press(f.btnRemover);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.grdConsumo->RowCount(), 2);
    // The removed line gives its 2 back to the seeded 10.
    EXPECT_DOUBLE_EQ(Stock(), 12);
    EXPECT_EQ(Value("SELECT LOG_TIPO FROM CAD_LOG WHERE LOG_NF = 50").toString(), "EXCLUSÃO CONSUMO");
}

TEST_F(ConsumptionScreen, IsRegisteredForTheBrowserAndItsButtonsFollowTheUsersRights)
{
    HotelScreens::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadProdutosHotelF"));
    TcadProdutosHotelF f(nullptr, &db());
    f.User = 8;
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.btnAlterar->Enabled());
    EXPECT_FALSE(f.btnRemover->Enabled());
    EXPECT_TRUE(f.btnAdicionar->Enabled()); // adding asks no right
}

// "Adicionar": the product from the lookup, the quantity asked (again while it does not read),
// one line with its start, its "CONSUMO" row, the stock and the totals; nothing without a product.
TEST_F(ConsumptionScreen, AddsALineOfTheChosenProductAndQuantity)
{
    TcadProdutosHotelF f(nullptr, &db());
    f.User = 7;
    f.Hotel = true;
    // A fixed clock makes the start shown in the new row exact.
    f.Now = [] { return QDateTime(QDate(2026, 7, 1), QTime(20, 15)); };
    vcltest::ShowForm(&f);
    // No quantity question is queued here: a cancelled lookup has to end the action before it.
    vcltest::ExpectModal<TcadBuscaProdutoF>([](TcadBuscaProdutoF&) {}, mrCancel);
    vcltest::Press(f.btnAdicionar);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 50").toInt(), 2);
    EXPECT_TRUE(f.btnAdicionar->Enabled());

    // The lambda plays the user's choice by filling the fields that the screen reads back from the
    // lookup.
    vcltest::ExpectModal<TcadBuscaProdutoF>([](TcadBuscaProdutoF& b) {
        b.ProductCode = 21;
        b.ProductName = "AGUA";
        b.SalePrice = rtl::Currency(5);
    });
    // Expectations are consumed in order: 0 is refused with the message, then the question returns
    // and 3 is accepted.
    vcltest::ExpectInput("Quantidade", "0");
    vcltest::ExpectDialog("Valor inválido!");
    vcltest::ExpectInput("Quantidade", "3");
    vcltest::Press(f.btnAdicionar);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.grdConsumo->RowCount(), 4);
    EXPECT_EQ(f.grdConsumo->Rows(3), (QStringList{"01/07/2026 20:15", "AGUA", "5,00", "3", "15,00", "0,00", "15,00"}));
    EXPECT_DOUBLE_EQ(Stock(), 7);
    // LOG_APTO carries the room's description, taken from the other line of the same sale.
    EXPECT_EQ(Rows("SELECT LOG_TIPO, LOG_NF, LOG_APTO, LOG_QTDE, USUARIO_CODIGO FROM CAD_LOG"),
              QStringList{"CONSUMO | 50 | APTO 101 | 3 | 7"});
    // 190 before the addition, plus 3 x 5, gives 205.
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50").toDouble(), 205);
    EXPECT_TRUE(f.btnAdicionar->Enabled());
}

// A quantity changed after "Alterar" is logged with the description it had; one typed in the list
// without it is not.
TEST_F(ConsumptionScreen, AChangeThroughAlterarIsLogged)
{
    TcadProdutosHotelF f(nullptr, &db());
    f.User = 7;
    vcltest::ShowForm(&f);
    f.grdConsumo->setCurrentCell(2, 3);
    f.grdConsumo->SetCells(3, 2, "3");
    f.grdConsumo->setCurrentCell(1, 3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);
    // Leaving the row moved the selection to the room, so the water line is selected again before
    // "Alterar" is pressed.
    f.grdConsumo->setCurrentCell(2, 3);
    vcltest::Press(f.btnAlterar);
    f.grdConsumo->SetCells(3, 2, "4");
    f.grdConsumo->setCurrentCell(1, 3);
    // The first change leaves 10 + 2 - 3 = 9, the second 9 + 3 - 4 = 8.
    EXPECT_DOUBLE_EQ(Stock(), 8);
    EXPECT_EQ(Rows("SELECT LOG_TIPO, LOG_DESCRICAO FROM CAD_LOG"),
              QStringList{"ALTERAÇÃO CONSUMO | ALTERAÇÃO AGUA APTO:APTO 101"});
}

} // namespace
