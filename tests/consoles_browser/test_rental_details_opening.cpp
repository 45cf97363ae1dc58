// The container mode's double click and Enter open "Informações" on the row, with the row's
// columns handed over; what the dialog hands back decides whether the row is brought up to date.
#include "BrowserScreenFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "services/stays/cadInformacoesRules.h"
#include "services/stays/cadInformacoesU.h"

namespace {

namespace InfoBR = cadInformacoesRules;

// Prepares one rental with one container row and registers, under the dialog's name, a function
// that counts the openings and keeps the row handed over. A test can thus check the hand-over
// without showing the dialog.
class RentalDetailsOpening : public BrowserActions {
protected:
    void SetUp() override
    {
        BrowserActions::SetUp();
        LineOfBusiness(QStringLiteral("CAÇAMBAS"));
        ContainerUnit(12, QStringLiteral("5M"), true);
        OpenRental(300, 4410, QDateTime(QDate(2026, 12, 9), QTime(8, 0)));
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO, "
                "VENDAITEM_TIPO_RETIRADA, VENDAITEM_TAMANHO, VENDAITEM_NR_CACAMBA, VENDAITEM_FALARCOM, "
                "VENDAITEM_DIASLOCACAO) VALUES (300, 1, 12, 'CAÇAMBA', 1, ?, 'ENT', '5M', 12, 'JOAO', 10)",
                {QDateTime(QDate(2026, 12, 9), QTime(8, 0))});
        PrincipalScreens::Register("TcadInformacoesF", [this](TprincipalF&) {
            ++aberturas;
            // The row is copied at the moment of opening, because the request it is read from is
            // shared and can be reset afterwards.
            recebida = InfoBR::PedidoInformacoes().Linha;
        });
    }
    void TearDown() override
    {
        // The registered function holds a pointer to this fixture and must be gone before the
        // fixture is destroyed.
        PrincipalScreens::Unregister("TcadInformacoesF");
        // The request outlives the test, so it is emptied to keep this row from reaching the next
        // one.
        InfoBR::PedidoInformacoes() = {};
        BrowserActions::TearDown();
    }
    int aberturas = 0;
    InfoBR::TLinhaNavegador recebida;
};

} // namespace

// Both ways of opening are tried on the same current row. The count tells them apart: 1 after the
// double click and 2 after Enter.
TEST_F(RentalDetailsOpening, DoubleClickAndEnterHandTheRowOver)
{
    PesqVendaPedidos::RegisterScreens();
    PrincipalScreens::Open("TpesqVendaF.Create", *main);
    TpesqVendaF& f = *pesqVendaF;
    // A fixed clock, one day after the start of the rental, keeps the daily charges independent of
    // the day on which the test runs.
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, 1}));
    f.suiDBGrid1->OnDblClick(nullptr);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(recebida.Referencia, 300);
    EXPECT_EQ(recebida.Item, 1);
    EXPECT_EQ(recebida.Cliente, 2);
    EXPECT_EQ(recebida.NomeRazao, "JULIANA PRADO");
    EXPECT_EQ(recebida.FalarCom, "JOAO");
    EXPECT_EQ(recebida.DiasLocacao, "10");
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(aberturas, 2);
}

// Runs the real dialog twice on a row stored with 10 days. Typing 10 again must not start a pass;
// typing 15 must start one that writes one row.
TEST_F(RentalDetailsOpening, ChangedTermsForceTheRowsDailyChargesAndNothingChangedRunsNone)
{
    // The real dialog is needed here in place of the counting function from SetUp, since the test
    // types into its fields.
    cadInformacoesU::RegisterScreens();
    dadosF->IsSupervisor = true; // no password asked
    PesqVendaPedidos::RegisterScreens();
    PrincipalScreens::Open("TpesqVendaF.Create", *main);
    TpesqVendaF& f = *pesqVendaF;
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    vcltest::ShowForm(&f);
    // The day count stands as charged: only a forced pass rewrites the row.
    const struct {
        const char* Name;
        const char* Dias;
        int Gravadas;
    } cases[] = {{"nothing changed", "10", -1}, {"the days changed", "15", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, 1}));
        f.UltimoPasso = {};
        // The value -1 cannot come from counting written rows, so finding it afterwards means that
        // no pass ran; 0 would mean a pass that wrote nothing.
        f.UltimoPasso.Gravadas = -1;
        vcltest::ExpectModal<TcadInformacoesF>([&](TcadInformacoesF& s) {
            // The focus enters the field and leaves it again, with events processed between, so
            // that handlers tied to the focus run as they do for a user.
            s.edtDias->SetFocus();
            vcltest::ProcessEvents();
            s.edtDias->SetText(c.Dias);
            s.btnOk->SetFocus();
            vcltest::ProcessEvents();
            vcltest::Press(s.btnOk);
        });
        f.suiDBGrid1->OnDblClick(nullptr);
        vcltest::Verify();
        EXPECT_EQ(f.UltimoPasso.Gravadas, c.Gravadas);
        // The forcing applies to a single pass; left on, it would also rewrite rows at the next
        // ordinary one.
        EXPECT_FALSE(f.ForcarDiarias);
        EXPECT_EQ(st.Value("SELECT VENDAITEM_DIASLOCACAO FROM VENDAITEM WHERE NOTA_FISCAL = 300").toString(), c.Dias);
    }
    // Counted after both cases: only the change from 10 to 15 leaves a log entry.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOGLOC").toInt(), 1);
}
