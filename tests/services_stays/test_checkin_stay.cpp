// A hotel's check-in handed to the real sale screen: the stay started with the customer, the
// check-in and planned exit and the guests' names, its room line with the guests and the rate,
// both stored by the sale screen through the sale document and the room marked occupied; an
// occupied room refused; a failing save writing nothing and leaving the check-in as it was.

#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SalesScreens.h"
#include "services/stays/cadCheckinU.h"
#include "services/stays/cadProdutosHotelRules.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/SaleScreens.h"
#include "tests/support/SaleTotalsRule.h"
#include "tests/support/Station.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CheckinStay : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA) VALUES (50, 'CAIXA', "
                "'ATIVO', 'N', 'S')");
        dadosF->UserLogin = "CAIXA";
        dadosF->OpenUsuarios("CAIXA");
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', EMPRESA_HR_VENC_DIARIA = '12:00', CRT = '1 - "
                "SIMPLES NACIONAL', ESTADO = 'SP', COD_CFOP = '5.102', CST_VENDA = '102'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'HOTEL')");
        dadosF->DepartmentCode = 1;
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (2, 'MARIA DA SILVA', "
                "'ATIVO', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, PROD_APTO, PROD_TIPOITEM, "
                "PROD_APTO_OCUPADO, VL_VENDA, VL_2PESSOAS, STATUS) VALUES (20, 'APARTAMENTO 101', 'UN', 101, "
                "'APARTAMENTO', 'N', 80, 100, 'ATIVO')");
        SalesScreens::RegisterScreens();
        screen = std::make_unique<TcadVendaF>();
        cadVendaF = screen.get();
        screen->OpenDataSets();
        SalesScreens::AttachLineForm(*screen);
    }
    void TearDown() override
    {
        screen.reset();
        cadVendaF = nullptr;
        delete CadVendaItemF;
        PrincipalScreens::Reset();
        main.reset();
        vcltest::TScreenTest::TearDown();
    }
    // The check-in of room 101 for two, typed as the reception types it.
    std::unique_ptr<TcadCheckinF> Filled()
    {
        auto f = std::make_unique<TcadCheckinF>(nullptr);
        f->RoomChoice = "101";
        vcltest::ShowForm(f.get());
        f->edtCliente->SetFocus();
        vcltest::Type(f->edtCliente, "MARIA");
        vcltest::FireTimer(f->tmBusca);
        vcltest::PressKey(f->grdClientes, VK_RETURN);
        f->edtPessoas->SetText("2");
        f->edtHospedes->SetText("MARIA DA SILVA E JOÃO DA SILVA");
        f->edtDtEntrada->SetText("28/12/26");
        f->edtHrEntrada->SetText("10:30");
        f->edtDtSaida->SetText("30/12/26");
        f->edtHrSaida->SetText("12:00");
        return f;
    }
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    QString Text(const QString& sql) { return st.Value(sql).toString(); }

    TStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TcadVendaF> screen;
};

TEST_F(CheckinStay, TheSaleScreenStoresTheStayAndItsRoomLine)
{
    st.Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE COD_PRODUTO = 20");
    auto f = Filled();
    EXPECT_EQ(f->CustomerCode, 2);
    EXPECT_EQ(f->edtValor->Text(), "100,00");
    // An occupied room: refused, the focus on the room, nothing shown or written.
    vcltest::ExpectDialog("Apartamento Ocupado.\rEscolha outro!");
    vcltest::Press(f->btnConcluir);
    EXPECT_EQ(QApplication::focusWidget(), f->edtApartamento);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_EQ(Count("VENDA"), 0);

    st.Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = 20");
    int searched = 0;
    f->AfterStay = [&] { ++searched; };
    vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) {
        EXPECT_TRUE(item.CheckInSaved); // the preset saved the line by itself
        vcltest::FireTimer(item.Timer4);
    });
    // The stored stay is shown with its payment page, which asks for the card administrators.
    vcltest::ExpectDialog("Favor cadastrar uma administradora de cartão!");
    vcltest::ExpectModal<TcadVendaF>([](TcadVendaF& v) {
        EXPECT_GT(SalesScreens::CheckinStay().Stored, 0);
        EXPECT_TRUE(v.TimerClose->Enabled());
        vcltest::FireTimer(v.TimerClose);
    });
    vcltest::Press(f->btnConcluir);
    ASSERT_EQ(Count("VENDA"), 1);
    const int sale = st.Value("SELECT NOTA_FISCAL FROM VENDA").toInt();
    EXPECT_EQ(f->SavedSales, QList<int>{sale});
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(Text("SELECT COD_CLIENTE || '/' || BO_ORCAMENTO || '/' || STATUS_NOTA || '/' || ENTRADA_SAIDA FROM "
                   "VENDA"),
              "2/S/ORÇAMENTO/SAÍDA");
    EXPECT_EQ(Text("SELECT CAST(DT_VENDA AS VARCHAR(24)) || ' / ' || CAST(NOTA_DT_ENTRADA AS VARCHAR(24)) FROM "
                   "VENDA"),
              "2026-12-28 10:30:00.0000 / 2026-12-30 12:00:00.0000");
    EXPECT_EQ(Text("SELECT OBSERVACAO FROM VENDA"), "MARIA DA SILVA E JOÃO DA SILVA");
    ASSERT_EQ(Count("VENDAITEM"), 1);
    EXPECT_EQ(Text("SELECT COD_PRODUTO || '/' || SERVICO || '/' || QTDE_PESSOAS || '/' || TIPOVENDAITEM FROM "
                   "VENDAITEM"),
              "20/APTO 101/2/PRODUTO");
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM").toDouble(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_UNIT FROM VENDAITEM").toDouble(), 100);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM").toDouble(), 100);
    EXPECT_EQ(Text("SELECT CAST(INICIO AS VARCHAR(24)) FROM VENDAITEM"), "2026-12-28 10:30:00.0000");
    EXPECT_EQ(Text("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 20"), "S");
    // The hand-over is over.
    EXPECT_FALSE(SalesScreens::CheckinStay().Active);
    EXPECT_FALSE(principalF->ModoCheckIn);
    EXPECT_DOUBLE_EQ(principalF->DataVendaEntregue, 0);
}

// Every row a stay writes: the check-in of room 101 for two stored by the sale screen, then two
// waters and a juice taken as its consumption; compared column for column with the dump made
// before the sale document owned the sale.
TEST_F(CheckinStay, AStayWithItsConsumptionLeavesTheRowsOfTheReference)
{
    const salerows::TRun run;
    salerows::FixKeys(*st.db->Database());
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, PROD_TIPOITEM, VL_VENDA, QT_ESTOQUE, STATUS) "
            "VALUES (21, 'AGUA', 'UN', 'PRODUTO', 5, 10, 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, PROD_TIPOITEM, VL_VENDA, QT_ESTOQUE, STATUS) "
            "VALUES (22, 'SUCO', 'UN', 'PRODUTO', 6, 10, 'ATIVO')");
    auto f = Filled();
    vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) { vcltest::FireTimer(item.Timer4); });
    vcltest::ExpectDialog("Favor cadastrar uma administradora de cartão!");
    vcltest::ExpectModal<TcadVendaF>([](TcadVendaF& v) { vcltest::FireTimer(v.TimerClose); });
    vcltest::Press(f->btnConcluir);
    vcltest::Verify();
    const int sale = st.Value("SELECT NOTA_FISCAL FROM VENDA").toInt();
    ASSERT_GT(sale, 0);
    namespace H = cadProdutosHotelRules;
    const H::TActor actor{sale, 50, QDateTime(QDate(2026, 12, 29), QTime(10, 0)), "MARIA DA SILVA"};
    EXPECT_EQ(H::AddLine(*st.db->Database(),
                         {21, "AGUA", QDateTime(QDate(2026, 12, 28), QTime(21, 0)), rtl::Currency(5.0), 2, {}}, actor),
              "");
    EXPECT_EQ(H::AddLine(*st.db->Database(),
                         {22, "SUCO", QDateTime(QDate(2026, 12, 29), QTime(8, 0)), rtl::Currency(6.0), 1, {}}, actor),
              "");
    EXPECT_TRUE(golden::Matches(
        QStringLiteral(MIRAV_SALE_ROWS_GOLDEN_DIR) + "/hospedagem-com-consumo.txt",
        salerows::Dump(*st.db->Database(), salerows::SaleTables() + QList<salerows::TTable>{{"CAD_LOG", ""}}, run)
            .toUtf8()));
    // The stay's header counts its room in TOT_ITENS as the check-in wrote it (the consumption is
    // counted in NOTA_QT_FRIG); every other total is the rule over its lines.
    SaleDocument::THeaderOnly rooms;
    rooms.Items = 1;
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*st.db->Database(), sale, rooms)), "");
}

TEST_F(CheckinStay, ASaveThatFailsWritesNothingAndTheCheckinStaysAsItWas)
{
    st.Exec("CREATE EXCEPTION E_TESTE_FALHA 'falha forçada na gravação da estadia'");
    st.Exec("CREATE TRIGGER VENDA_TESTE_FALHA FOR VENDA ACTIVE BEFORE INSERT POSITION 10 AS BEGIN EXCEPTION "
            "E_TESTE_FALHA; END");
    auto f = Filled();
    bool searched = false;
    f->AfterStay = [&] { searched = true; };
    vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) { vcltest::FireTimer(item.Timer4); });
    vcltest::ExpectDialog("falha forçada na gravação da estadia");
    vcltest::ExpectModal<TcadVendaF>([](TcadVendaF& v) {
        // The stay is still on the screen, to be saved again or given up.
        EXPECT_TRUE(v.HeaderEditing());
        EXPECT_EQ(v.tbVendaItem->RecordCount(), 1);
        testsupport::GiveUpHeader(*v.tbClientes);
        v.tbVendaItem->CancelUpdates();
    });
    vcltest::Press(f->btnConcluir);
    EXPECT_EQ(Count("VENDA"), 0);
    EXPECT_EQ(Count("VENDAITEM"), 0);
    EXPECT_EQ(Text("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 20"), "N");
    EXPECT_FALSE(searched);
    EXPECT_TRUE(f->SavedSales.isEmpty());
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_TRUE(f->btnConcluir->Enabled());
    EXPECT_EQ(f->edtHospedes->Text(), "MARIA DA SILVA E JOÃO DA SILVA");
    EXPECT_FALSE(SalesScreens::CheckinStay().Active);
    EXPECT_FALSE(principalF->ModoCheckIn);
}

} // namespace
