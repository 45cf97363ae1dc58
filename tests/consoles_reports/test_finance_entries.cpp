// The main window's "Movimentação Financeira" (after its keypad), "Produtos Mais Vendidos",
// "Informações de Vendas" and "Fechamentos de Caixa" open their screens, and the sales summary's
// "Imprimir lista de caixas" asks for the opened-shifts list of its calendar's day.

#include "consoles/reports/FinanceirosScreens.h"
#include "consoles/reports/SalesReportsScreens.h"
#include "consoles/reports/cadFechamentosCaixaU.h"
#include "consoles/reports/filMaisVendidosU.h"
#include "consoles/reports/filtroMesAnoU.h"
#include "consoles/reports/filtroVendasPagarU.h"
#include "consoles/reports/relVendaPDVU.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

#include <QAction>
#include <QCalendarWidget>

namespace {

// Clicks through the main window offscreen on a real station database and checks which modal
// screens come up. The setup has to configure and open the station, register the sales screens,
// then build the window and apply the rights of the operator row it has just inserted; the buttons
// are expected to be enabled after that. Screens and the keypad are reached through static
// registries whose entries a test may replace, so the teardown has to put them back.
class FinanceEntries : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        SalesReportsScreens::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, CUSTO_PRODUTO, CAIXA) VALUES (50, 'ANA', "
                "'ATIVO', 'N', 'S', 'S')");
        dadosF->OpenUsuarios("ANA");
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    void TearDown() override
    {
        window.reset();
        // The lambdas placed in these registries capture locals of a test body that has already
        // ended, so they have to be dropped before another test can call them.
        PrincipalScreens::Reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

} // namespace

TEST_F(FinanceEntries, MainWindowEntriesOpenTheirFilters)
{
    for (TButton* b : {window->suiButton41, window->FlatButton26, window->suiButton21, window->FlatButton3})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The financial movement asks the keypad first: refused, nothing opens.
    QStringList asked;
    bool refuse = true;
    // Returning true means refused, and the screen stays shut. The lambda reads refuse by
    // reference, so flipping the variable below changes the answer without installing the hook
    // again.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + " " + text;
        return refuse;
    };
    window->suiButton41->Click();
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    refuse = false;
    vcltest::ExpectModal<TfiltroVendasPagarF>([](TfiltroVendasPagarF& f) { EXPECT_EQ(f.Caption(), "Filtro"); });
    window->suiButton41->Click();
    EXPECT_EQ(asked, (QStringList{"USUARIOS_REL_MOVFINANCEIRA REL.MOV.FINANCEIRA",
                                  "USUARIOS_REL_MOVFINANCEIRA REL.MOV.FINANCEIRA"}));
    vcltest::ExpectModal<TfilMaisVendidosF>([](TfilMaisVendidosF&) {});
    window->FlatButton26->Click();
    vcltest::ExpectModal<TfiltroMesAnoF>([](TfiltroMesAnoF&) {});
    window->suiButton21->Click();
    vcltest::ExpectModal<TcadFechamentosCaixaF>(
        [](TcadFechamentosCaixaF& f) { EXPECT_EQ(f.Caption(), "Lista de Fechamentos de Caixa"); });
    window->FlatButton3->Click();
    // The refused click adds no entry, so four names stand for five clicks, in click order.
    EXPECT_EQ(vcltest::ShownModalForms(),
              (QStringList{"TfiltroVendasPagarF", "TfilMaisVendidosF", "TfiltroMesAnoF", "TcadFechamentosCaixaF"}));
}

TEST_F(FinanceEntries, SummaryAsksForTheOpenedShiftsOfItsDay)
{
    QDate pedido;
    // Takes the place of the list screen: the opener only copies the day found in the pending
    // request at the moment it is called.
    PrincipalScreens::Register("TrelListaCaixaF",
                               [&](TprincipalF&) { pedido = FinanceirosScreens::ListaCaixaPedido().Dia; });
    TrelVendaPDVF summary(nullptr, st.db->Database());
    ASSERT_TRUE(summary.actListaCaixas->isEnabled());
    summary.Calendario->setSelectedDate({2026, 12, 15});
    summary.actListaCaixas->trigger();
    // pedido starts as a null date, so this also fails when the action never reached the opener.
    EXPECT_EQ(pedido, QDate(2026, 12, 15));
}
