// "Informar Motorista" over the rows marked in the browser's rental grid: the driver screen,
// opened by name as the program registers it, saves the same drivers, time and vehicle on every
// marked row and stamps the sale of the last one.
#include "BrowserScreenFixture.h"
#include "consoles/browser/PesqVendaLocacao.h"
#include "platform/vcl/Menus.h"
#include "services/stays/RentalDialogs.h"
#include "services/stays/cadInformaMotoristaU.h"

namespace {

namespace DrvSelL = PesqVendaLocacao;
using DrvSelE = PesqVendaLocacao::TEntrada;

// Sets up driver 9 with vehicle 100 and three container rows on two sales, so that a test can tell
// what is written on each row from what is written once, on the header of the last sale.
class RentalDriverSelection : public RentalActions {
protected:
    void SetUp() override
    {
        RentalActions::SetUp();
        st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_STATUS) VALUES (100, 'CAMINHAO', "
                "'ABC1D23', 'ATIVO')");
        st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_STATUS) VALUES (101, 'VELHO', 'ATIVO')");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_TRANSPORTADOR_SN, "
                "VEIC_CODIGO) VALUES (9, 'ZECA', 'ATIVO', 'S', 100)");
        // Three containers ordered by the same customer on two sales, no driver yet.
        for (int unit : {12, 13, 14}) ContainerUnit(unit, QStringLiteral("M"), false);
        for (int sale : {300, 301}) OpenRental(sale, sale + 4000, kInicio);
        // Two rows on sale 300 and one on 301: the last marked row then belongs to another sale
        // than the first, which shows which header is stamped.
        const struct {
            int Sale, Item, Unit;
        } lines[] = {{300, 1, 12}, {300, 2, 13}, {301, 1, 14}};
        for (const auto& l : lines)
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO, "
                    "VENDAITEM_TIPO_RETIRADA, VENDAITEM_TAMANHO) VALUES (?, ?, ?, 'CAÇAMBA', 1, ?, 'ENT', 'M')",
                    {l.Sale, l.Item, l.Unit, kInicio});
        // A vehicle stored on one row before: the one chosen on the screen replaces it.
        st.Exec("UPDATE VENDAITEM SET VEIC_CODIGO_ENTREGA = 101 WHERE NOTA_FISCAL = 301");
        // As the program registers it, with the browser's hand-over.
        DrvSelL::RegisterDriverAndContainerDialogs();
    }
    void TearDown() override
    {
        // The request is shared between the browser and the driver screen and outlives both, so
        // the selection is emptied after each test.
        DrvSelL::PedidoMotorista() = {};
        RentalActions::TearDown();
    }
    TpesqVendaF& Rental() { return RentalListing(3); }
    // Moves the query to the row as well as returning its place: RecNo counts from 1 and the grid
    // from 0. A row not found is reported with ADD_FAILURE, because ASSERT cannot be used in a
    // function that returns a value.
    int RowOf(TpesqVendaF& f, int sale, int item)
    {
        if (!f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{sale, item})) ADD_FAILURE() << sale;
        return f.qryLocaliza->RecNo() - 1;
    }
    // A moment without seconds, because the screen's field is filled as "dd/MM/yyyy HH:mm" and the
    // stored value is compared exactly.
    const QDateTime kSaiu{QDate(2026, 12, 10), QTime(9, 30)};
};

} // namespace

TEST_F(RentalDriverSelection, ThreeMarkedRowsGetTheSameDriverTimeAndVehicleAndTheLastSaleItsClosingUser)
{
    TpesqVendaF& f = Rental();
    // Each call moves the current row, so after these three the query stands on 301/1 and has to
    // be brought back.
    const int a = RowOf(f, 300, 1), b = RowOf(f, 300, 2), c = RowOf(f, 301, 1);
    // The menu opens on the first of the three, marked in this order.
    RowOf(f, 300, 1);
    for (int r : {a, b, c}) f.suiDBGrid1->SelectRow(r, true);
    // The popup handler prepares the captions and the enabled state from the marks, so it has to
    // run before they are read or clicked.
    f.pmLocacao->OnPopup(nullptr);
    EXPECT_EQ(f.EntradaLocacao(DrvSelE::Titulo)->Caption(), "3 Iten(s) selecionados");
    ASSERT_EQ(f.EntradaLocacao(DrvSelE::InformarMotorista)->Caption(), "Informar Motorista");
    ASSERT_TRUE(f.EntradaLocacao(DrvSelE::InformarMotorista)->Enabled());

    std::vector<DrvSelL::TItemLocacao> entregues;
    vcltest::ExpectDialog("Encontrado outros serviços p/ este cliente. Verifique com atenção!");
    // The expectations are set before the click, because the click does not return until the
    // screen is closed.
    vcltest::ExpectModal<TcadInformaMotoristaF>([&](TcadInformaMotoristaF& s) {
        entregues = DrvSelL::PedidoMotorista().Selecao;
        EXPECT_FALSE(s.Pickup());
        s.cbMotorista->SetItemIndex(0); // ZECA, with his own vehicle
        // Setting the index from code does not raise the change event, so the handler is called
        // directly; it is what brings in the driver's vehicle 100.
        s.cbMotoristaChange(s.cbMotorista);
        EXPECT_EQ(s.ChosenVehicle(), 100);
        s.edtHora->SetText(kSaiu.toString("dd/MM/yyyy HH:mm"));
        vcltest::Press(s.btnSalvar);
    });
    f.EntradaLocacao(DrvSelE::InformarMotorista)->Click();
    vcltest::Verify();
    ASSERT_EQ(entregues.size(), 3u);
    // The selection keeps the order of the marks, and its last entry decides which sale gets the
    // closing user.
    EXPECT_EQ(entregues.back().Venda, 301);
    EXPECT_TRUE(DrvSelL::PedidoMotorista().Confirmado);

    // All conditions must hold on the same row. The count of 3 includes 301/1, whose vehicle 101
    // was therefore replaced, and shows that no pickup driver was written.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_FUNCIONARIO = 9 AND HORA_PASSOUENTREGAR = ? AND "
                       "VEIC_CODIGO_ENTREGA = 100 AND COD_FUNCIONARIO2 IS NULL",
                       {kSaiu})
                  .toInt(),
              3);
    // COALESCE keeps the unstamped sale in the list: joining with NULL gives NULL, which LIST
    // would skip. The result says that 300 has no closing user and 301 has user 50.
    EXPECT_EQ(st.Value("SELECT LIST(NOTA_FISCAL || ':' || COALESCE(USUARIO_ENCERROU, '-'), ',') FROM (SELECT "
                       "NOTA_FISCAL, USUARIO_ENCERROU FROM VENDA ORDER BY NOTA_FISCAL)")
                  .toString(),
              "300:-,301:50");
    // The attendance marks are released once the drivers have been saved.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU IS NOT NULL").toInt(), 0);
}

TEST_F(RentalDriverSelection, WithoutMarksOnlyTheCurrentRowIsSaved)
{
    TpesqVendaF& f = Rental();
    RowOf(f, 300, 2);
    f.pmLocacao->OnPopup(nullptr);
    vcltest::ExpectDialog("Encontrado outros serviços p/ este cliente. Verifique com atenção!");
    vcltest::ExpectModal<TcadInformaMotoristaF>([&](TcadInformaMotoristaF& s) {
        s.cbMotorista->SetItemIndex(0);
        s.cbMotoristaChange(s.cbMotorista);
        s.edtHora->SetText(kSaiu.toString("dd/MM/yyyy HH:mm"));
        vcltest::Press(s.btnSalvar);
    });
    f.EntradaLocacao(DrvSelE::InformarMotorista)->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT LIST(NOTA_FISCAL || '/' || COD_VENDAITEM) FROM VENDAITEM WHERE COD_FUNCIONARIO = 9")
                  .toString(),
              "300/2");
    EXPECT_EQ(st.Value("SELECT USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 300").toInt(), 50);
}
