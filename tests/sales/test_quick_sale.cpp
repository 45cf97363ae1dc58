// "Venda Rápida": the kinds and keys of the dialog, the main window's flags while the document
// screen runs, and the dialog ready for the next customer afterwards.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "sales/VendaRapidaU.h"

namespace {

// The document screen's first line as the item entry takes it from the dialog.
class TQuickLineForm : public TLinhaForm {
public:
    // One entry for each Mostra call: item flag, kind, then the texts of suiEdit1 and suiEdit2,
    // joined by bars.
    QStringList Seen;
    // This and the overrides down to MostraProduto are inert answers; what a test looks at is
    // recorded by Mostra.
    bool Salvando() const override { return false; }
    QString BotaoSalvar() const override { return QStringLiteral("F4 - Salvar"); }
    void PressionaSalvar() override {}
    bool GradeComFoco() const override { return false; }
    int QuantidadeCaixa() const override { return 0; }
    double FatorEstoque() const override { return 0; }
    int MaiorItem() const override { return -1; }
    void SetMaiorItem(int) override {}
    void MostraProduto(int) override {}
    // Reads the dialog through the global VendaRapidaF, so a test has to set that pointer before
    // it starts a sale.
    TModalResult Mostra(TDataSource*) override
    {
        Seen << QStringLiteral("%1|%2|%3|%4")
                    .arg(principalF->VendaRapidaItem)
                    .arg(VendaRapidaF->Produto() ? "PRODUTO" : "SERVIÇO")
                    .arg(VendaRapidaF->suiEdit1->Text(), VendaRapidaF->suiEdit2->Text());
        // Lowered after the entry is written, so Seen keeps the value the flag had on arrival.
        principalF->VendaRapidaItem = false;
        return mrCancel;
    }
};

// Puts a recording function in the place of the document screen under the name TcadVendaF. A sale
// started in the dialog reaches that function, which logs the main window's flags in runs and
// shows the real screen with lines as its item entry. The two lists thus show what arrived at each
// stage of a sale.
class QuickSale : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        // Customer 1 becomes the default consumer, which ExpectDocumentScreen looks for in the
        // header. The company query is closed and positioned again so that the loaded row shows
        // the change.
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = '1'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        SalesScreens::RegisterSatelliteScreens();
        // The document screen as the main window shows it, with the item entry above.
        PrincipalScreens::Register("TcadVendaF", [this](TprincipalF& m) {
            // Item, document and first-line flags in that order: "110" means the first two are up
            // and the third is down.
            runs << QStringLiteral("%1%2%3")
                        .arg(m.VendaRapidaItem)
                        .arg(m.VendaRapidaDocumento)
                        .arg(m.VendaRapidaPrimeiraLinha);
            // Built at the first sale and used again for later ones in the same test.
            if (!screen) {
                Screen();
                screen->LinhaForm = &lines;
            }
            screen->ShowModal();
        });
    }
    void TearDown() override
    {
        // The registered function captures this fixture, so it has to be unregistered before the
        // fixture is destroyed.
        for (const char* s : {"TcadVendaF", "TVendaRapidaF", "TcadListaPecasF"}) PrincipalScreens::Unregister(s);
        SalesScreenTest::TearDown();
    }
    // Must be called before the key that starts the sale, because the screen runs modally inside
    // that key's handler.
    void ExpectDocumentScreen()
    {
        vcltest::ExpectModal<TcadVendaF>([this](TcadVendaF& f) {
            EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
            EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 1);
            // Queued before the modal result is set, since leaving the screen is what raises the
            // question.
            vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrYes);
            f.SetModalResult(mrCancel);
        });
    }
    QStringList runs;
    TQuickLineForm lines;
};

TEST_F(QuickSale, AProductStartsAtOnceAServiceAsksForItsValueAndTheDialogIsReadyAgain)
{
    TVendaRapidaF d(nullptr);
    VendaRapidaF = &d;
    vcltest::ShowForm(&d);
    EXPECT_TRUE(d.suiRadioButton2->Checked());
    EXPECT_TRUE(d.suiEdit2->Visible());
    EXPECT_EQ(d.suiRadioGroup1->ItemIndex(), 4);
    EXPECT_TRUE(d.suiEdit1->Focused());

    // A service: Enter moves to "Valor" first, Enter there starts the sale.
    d.suiEdit1->SetText("CONSERTO");
    Word enter = VK_RETURN;
    d.suiEdit1KeyDown(nullptr, enter, {});
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(d.suiEdit2->Focused());
    d.suiEdit2->SetText("50,00");
    // Choosing an option sends the focus back to suiEdit1. The key below goes straight to the
    // suiEdit2 handler, so it does not depend on the focus.
    d.suiRadioGroup1->SetItemIndex(2);
    EXPECT_TRUE(d.suiEdit1->Focused());
    ExpectDocumentScreen();
    // Set again because a VCL key handler takes the key by reference and may have changed it.
    enter = VK_RETURN;
    d.suiEdit2KeyDown(nullptr, enter, {});
    EXPECT_EQ(runs, QStringList({"110"}));
    EXPECT_EQ(lines.Seen, QStringList({"1|SERVIÇO|CONSERTO|50,00"}));
    // Ready for the next customer: flags down, edits empty, "&Informar Depois", the kind kept.
    EXPECT_FALSE(main->VendaRapidaItem);
    EXPECT_FALSE(main->VendaRapidaDocumento);
    EXPECT_TRUE(d.suiButton1->Enabled());
    EXPECT_EQ(d.suiEdit1->Text(), "");
    EXPECT_EQ(d.suiEdit2->Text(), "");
    EXPECT_EQ(d.suiRadioGroup1->ItemIndex(), 4);
    EXPECT_TRUE(d.suiRadioButton2->Checked());

    // A product hides "Valor": Enter in the code starts the sale at once.
    d.suiRadioButton1->SetChecked(true);
    EXPECT_FALSE(d.suiEdit2->Visible());
    d.suiEdit1->SetText("7891234567895");
    ExpectDocumentScreen();
    enter = VK_RETURN;
    d.suiEdit1KeyDown(nullptr, enter, {});
    EXPECT_EQ(runs.size(), 2);
    // The last part is empty: the first sale cleared the edits and "Valor" is hidden for a
    // product.
    EXPECT_EQ(lines.Seen.last(), "1|PRODUTO|7891234567895|");
    EXPECT_TRUE(d.suiRadioButton1->Checked());
    EXPECT_FALSE(vcltest::SavePng(&d, "venda_rapida").isEmpty());
    // The dialog is a local of this test, so the global must not keep pointing at it.
    VendaRapidaF = nullptr;
}

TEST_F(QuickSale, TheThreeServiceKindsAreServicesAndACompanyWithoutServicesStartsOnProducts)
{
    TVendaRapidaF d(nullptr);
    for (TRadioButton* kind : {d.suiRadioButton2, d.suiRadioButton4, d.suiRadioButton3}) {
        kind->SetChecked(true);
        EXPECT_FALSE(d.Produto());
        EXPECT_TRUE(d.suiEdit2->Visible());
    }
    st.Exec("UPDATE EMPRESA SET EMPRESA_SERVICO = 'N'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    // A new dialog is needed here, as the first one was created before the company row changed.
    TVendaRapidaF products(nullptr);
    vcltest::ShowForm(&products);
    EXPECT_TRUE(products.Produto());
    EXPECT_FALSE(products.suiEdit2->Visible());
}

TEST_F(QuickSale, TheMainWindowsEntryOpensTheDialog)
{
    EXPECT_TRUE(PrincipalScreens::Available("TVendaRapidaF"));
    // Raised beforehand, so that the check inside the dialog proves that opening it lowers the
    // flag.
    main->VendaRapidaPrimeiraLinha = true;
    vcltest::ExpectModal<TVendaRapidaF>(
        [](TVendaRapidaF& d) {
            EXPECT_EQ(VendaRapidaF, &d);
            EXPECT_FALSE(principalF->VendaRapidaPrimeiraLinha);
        },
        mrCancel);
    main->suiButton35Click(nullptr);
    EXPECT_EQ(VendaRapidaF, nullptr);
}

} // namespace
