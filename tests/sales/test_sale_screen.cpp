// The document screen offscreen on a real database with the scripted dialogs: the start modes a
// caller hands over, the right to add documents, datasets that fail alone, the key map, leaving
// an unsaved document, and the commands whose screens belong to later subsystems.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaRules.h"
#include "sales/ImportaItensU.h"
#include "sales/SalesScreens.h"
#include "tests/support/LayoutCheck.h"

namespace {

using SaleScreen = SalesScreenTest;

// Reads the key of the row the header dataset stands on, so it is meaningful only once a document
// has been opened.
int Key(TcadVendaF& f) { return f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(); }

// Covers both ways into the same instance: a show with a handed-over number, then a plain show
// after closing, which must not reopen the old document.
TEST_F(SaleScreen, AHandedOverDocumentOpensInBrowseStateAndTheNextShowStartsANewOne)
{
    LogIn();
    // The A4 print (F8 waits for the compact layout of the other setting).
    st.Exec("UPDATE EMPRESA SET EMPRESA_BO_SEMLOGO = 'N'");
    Business("COMÉRCIO");
    Document(10);
    Document(11);
    // Inserted as 3 and then 1, so the later check on the first line proves sorting by key and not
    // just the order of insertion.
    Line(11, 3);
    Line(11, 1);
    TcadVendaF& f = Screen();
    EXPECT_EQ(f.tbClientes->RecordCount(), 0); // no document until one is chosen

    // The request and its number are read when the form is shown, so both have to be set before
    // ShowForm.
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 11;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbClientes->RecordCount(), 1);
    EXPECT_EQ(Key(f), 11);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    // The show has used up the request. If it stayed set, the second show below would open
    // document 11 again instead of starting a new one.
    EXPECT_FALSE(main->OpenDocumentRequest);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 2);
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger(), 1); // key order
    EXPECT_TRUE(f.btnImpVenda->Enabled());
    vcltest::SavePng(&f, "venda-consulta");
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));

    f.Close();
    EXPECT_FALSE(f.isVisible());
    vcltest::ShowForm(&f);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
    EXPECT_TRUE(f.edtCfop->Enabled());
    // The new header has none of its required values yet. The count of 2 on the next line shows
    // that the refused save left no row behind.
    EXPECT_ANY_THROW(f.GravaVenda(TcadVendaF::TGravacao{})); // a document without customer, date, CFOP ... is refused
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 2);
    vcltest::SavePng(&f, "venda-edicao");
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));
}

// A parking business gets the screen in browse state, where other businesses would have a new
// document started for them. The funrural button depends on the company's setting and is checked
// both ways.
TEST_F(SaleScreen, ParkingStartsNoNewDocumentAtShow)
{
    LogIn();
    Business("ESTACIONAMENTO");
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.btnFunrural->Visible());
    f.Close();
    st.Exec("UPDATE EMPRESA SET EMPRESA_FUNRURAL = 'S'");
    // The company row is held by an open query, so the update above would go unnoticed. Closing it
    // and positioning again reads the new 'S' before the next show.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.btnFunrural->Visible());
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_TRUE(f.btnNovo->Enabled());
    EXPECT_TRUE(f.gridItens->ColumnByField("FIM")->Visible());
}

// Either mark is enough for the right to add: only the pair N and N leaves the screen without a
// new document.
TEST_F(SaleScreen, WithoutTheRightToAddNoNewDocument)
{
    const struct {
        const char* include;
        const char* restricted;
        bool adds;
    } cases[] = {{"N", "N", false}, {"S", "N", true}, {"N", "S", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.include) + c.restricted);
        // Clears the user before logging in again with other marks, so the rights of an earlier
        // round cannot decide this one.
        st.Exec("DELETE FROM USUARIOS WHERE CODIGO = 50");
        LogIn(c.include, c.restricted);
        Business("COMÉRCIO");
        TcadVendaF& f = Screen();
        // The import buttons follow the supplier import screen's registration.
        PrincipalScreens::Register(ImportaItens::kScreen, [](TprincipalF&) {});
        vcltest::ShowForm(&f);
        // The registration matters only while the show sets the buttons, which is why they are
        // still expected enabled below. Taking it back at once keeps it out of the next round.
        PrincipalScreens::Unregister(ImportaItens::kScreen);
        // With the right the show starts a document, whose edit-state set turns "F2 - Novo" off.
        EXPECT_FALSE(f.btnNovo->Enabled());
        EXPECT_EQ(f.btnSalvar->Enabled(), c.adds);
        EXPECT_EQ(HeaderState(*f.tbClientes), c.adds ? THeaderState::New : THeaderState::Shown);
        // The import buttons are looked at only without a new document, when the header is in
        // browse state.
        if (!c.adds) {
            EXPECT_TRUE(f.btnImportarXml->Enabled());
            EXPECT_TRUE(f.btnImportarChave->Enabled());
        }
        // Only the rounds with the right have a started document, and it is given up before the
        // screen goes.
        if (c.adds) GiveUpHeader(*f.tbClientes);
        // Drops this round's screen, so the next one is created under its own login and not shown
        // again with the old rights.
        screen.reset();
    }
}

TEST_F(SaleScreen, ADatasetThatCannotOpenLeavesTheOthersOpen)
{
    LogIn();
    // The table has to be gone before Screen(), because creating the screen already opens the
    // datasets.
    st.Exec("DROP TABLE CAD_FINAN");
    TcadVendaF& f = Screen();
    EXPECT_FALSE(f.tbFinancimentos->Active());
    // The datasets expected to survive the failed one. The name printed with each check tells
    // which of them did not open.
    for (TDataSet* d : std::initializer_list<TDataSet*>{f.tbClientes, f.tbVendaItem, f.tbVendaitemCompl, f.tbParcelas,
                                                        f.tbPagar, f.tbFuncionarios, f.tbDepartamentos,
                                                        f.qryTransportadoras, f.qryUsuarios, f.tbFrete})
        EXPECT_TRUE(d->Active()) << d->Name.toStdString();
    // The busy mark must be cleared on the failing path too, not only when every dataset opens.
    EXPECT_FALSE(f.Ocupado);
}

TEST_F(SaleScreen, KeyMap)
{
    LogIn();
    Business("COMÉRCIO");
    Document(10);
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    // The first Esc check relies on a document in progress, so the test ends here if the show did
    // not start one.
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::New);

    // Esc closes only in browse state (pressed in the line grid: on an edit the main window's
    // Enter navigation takes it as a move to the previous control).
    vcltest::PressKey(f.gridItens->Widget(), VK_ESCAPE);
    EXPECT_TRUE(f.isVisible());

    // F4 saves only when its button is enabled and Alt is not held.
    int saves = 0;
    // Replaces the real save with a counter, so the key's routing can be tested without writing a
    // document.
    f.btnSalvar->OnClick = [&](TObject*) { ++saves; };
    // Enabled by hand, so that Alt is the only thing that can hold back the first F4.
    f.btnSalvar->SetEnabled(true);
    vcltest::PressKey(nullptr, VK_F4, TShiftState{ssAlt});
    EXPECT_EQ(saves, 0);
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(saves, 1);
    f.btnSalvar->SetEnabled(false);
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(saves, 1);

    // Ctrl+Tab walks the visible pages and wraps; Ctrl+Shift+Tab goes back.
    for (int hidden : {1, 2, 3, 5, 8}) f.suiPageControl1->Pages(hidden)->SetTabVisible(false);
    // Together with the pages hidden above this leaves 0, 4, 6 and 7 to walk, with gaps that a
    // plain step to the next index would land in.
    for (int shown : {4, 6, 7}) f.suiPageControl1->Pages(shown)->SetTabVisible(true);
    f.suiPageControl1->SetActivePageIndex(0);
    std::vector<int> forward;
    for (int i = 0; i < 5; ++i) {
        vcltest::PressKey(nullptr, VK_TAB, TShiftState{ssCtrl});
        forward.push_back(f.suiPageControl1->ActivePageIndex());
    }
    // Five steps from page 0 pass 4, 6 and 7, wrap to 0 and reach 4 again.
    EXPECT_EQ(forward, (std::vector<int>{4, 6, 7, 0, 4}));
    vcltest::PressKey(nullptr, VK_TAB, TShiftState{ssCtrl, ssShift});
    vcltest::PressKey(nullptr, VK_TAB, TShiftState{ssCtrl, ssShift});
    // From page 4, one step back gives 0 and the second wraps to 7, the last visible page.
    EXPECT_EQ(f.suiPageControl1->ActivePageIndex(), 7);

    // Giving up the header and resetting the buttons brings the screen to browse state, where the
    // same Esc on the same grid now closes it.
    GiveUpHeader(*f.tbClientes);
    f.DesabilitaTodos();
    vcltest::PressKey(f.gridItens->Widget(), VK_ESCAPE);
    EXPECT_FALSE(f.isVisible());
}

// Prepares the hardest case for leaving: unsaved changes in the header, the lines, the instalments
// and the payables at once. Each test picks its line of business before calling Editing, since
// that decides whether closing asks.
class SaleScreenClosing : public SalesScreenTest {
protected:
    // Document 10 in edit state with cached changes in its lines, instalments and payables.
    TcadVendaF& Editing()
    {
        LogIn();
        Document(10);
        Line(10, 1);
        Line(10, 2);
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        TcadVendaF& f = Screen();
        vcltest::ShowForm(&f);
        // Enabled by hand, so the click goes through whatever state the show left the button in.
        f.btnAlterar->SetEnabled(true);
        f.btnAlterar->Click();
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
        WriteHeader(*f.tbClientes, "OBSERVACAO", QStringLiteral("ALTERADA"));
        // A line as the line form posts it, and the first line's quantity changed with its rules.
        f.ItemEmEdicao = true;
        // The new line gets code 3, after the two stored ones. The editing mark is set just around
        // this call and cleared before the next change.
        LinhasInclui(*f.tbVendaItem, &f.Linhas,
                     {{{"COD_VENDAITEM", 3}, {"SERVICO", "NOVO"}, {"TIPOVENDAITEM", "PRODUTO SEM CADASTRO"}}});
        f.ItemEmEdicao = false;
        // The change below takes its key from the current row, so the cursor has to be on the
        // first line and not on the one just added.
        f.tbVendaItem->First();
        LinhasAltera(*f.tbVendaItem, &f.Linhas,
                     {{f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), {{"QTDE", 7.0}}}}, false);
        CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
            r.FieldByName("REC_CODIGO")->SetAsInteger(90);
            r.FieldByName("VALOR")->SetAsFloat(20);
        });
        CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar,
                                            [&](TDataSet& r) { r.FieldByName("CD_CONTASPAGAR")->SetAsInteger(91); });
        return f;
    }
};

// Closes the same screen twice. The answer No must leave every count and pending mark as it was,
// and only then does Yes show that the same changes are dropped.
TEST_F(SaleScreenClosing, NoKeepsEveryCachedChangeAndYesDiscardsThem)
{
    Business("COMÉRCIO");
    TcadVendaF& f = Editing();
    // The lines' and the money rows' changes are the document's.
    const std::vector<TDataSet*> details{f.tbParcelas, f.tbPagar};
    // Asks the document's own draft for a dataset, which is separate from the dataset's
    // UpdatesPending. After the discard both have to be clear.
    const auto held = [&f](TDataSet* d) { return f.Rascunhos.De(d)->Pending(); };
    EXPECT_TRUE(f.Linhas.Pending());
    std::vector<int> counts{f.tbVendaItem->RecordCount()};
    for (TDataSet* d : details) {
        EXPECT_TRUE(held(d)) << d->Name.toStdString();
        counts.push_back(d->RecordCount());
    }
    // Two stored lines and one added make 3, next to one instalment and one payable that exist
    // only as unsaved rows.
    EXPECT_EQ(counts, (std::vector<int>{3, 1, 1}));

    // The answer has to be queued before Close, because the question is put while Close is still
    // running.
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrNo);
    f.Close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    EXPECT_EQ(f.tbClientes->FieldByName("OBSERVACAO")->AsString(), "ALTERADA");
    EXPECT_TRUE(f.Linhas.Pending());
    EXPECT_EQ(f.tbVendaItem->RecordCount(), counts[0]);
    for (size_t i = 0; i < details.size(); ++i) {
        EXPECT_TRUE(held(details[i])) << details[i]->Name.toStdString();
        // The first count belongs to the lines, so each detail's own count sits one place further
        // on.
        EXPECT_EQ(details[i]->RecordCount(), counts[i + 1]) << details[i]->Name.toStdString();
    }
    // One close, one question. The test stops here otherwise, because the next line reads the
    // first entry.
    ASSERT_EQ(vcltest::ShownDialogs().size(), 1u);
    EXPECT_EQ(vcltest::ShownDialogs()[0].Caption, "ATENÇÃO");

    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrYes);
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_FALSE(f.Linhas.Pending());
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    for (TDataSet* d : details) {
        EXPECT_FALSE(d->UpdatesPending()) << d->Name.toStdString();
        EXPECT_FALSE(held(d)) << d->Name.toStdString();
        // The dataset must also stop holding the rows it showed for the draft, or the discarded
        // ones could stay on screen.
        EXPECT_FALSE(d->HoldsShown()) << d->Name.toStdString();
    }
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 2);
    // The stored quantities still add up to 2 for the two lines. Had the changed quantity of 7
    // reached the table, the sum would be higher.
    EXPECT_EQ(st.Value("SELECT SUM(QTDE) FROM VENDAITEM WHERE NOTA_FISCAL = 10").toInt(), 2);
    EXPECT_TRUE(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
}

// With the same unsaved changes as above, a hotel's screen closes without a question and goes
// straight to the document browser.
TEST_F(SaleScreenClosing, AHotelNeverAsks)
{
    Business("HOTEL");
    int browserShown = 0;
    PrincipalScreens::Register("TpesqVendaF", [&](TprincipalF&) { ++browserShown; });
    TcadVendaF& f = Editing();
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(browserShown, 1);
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleScreen, CommandsOfScreensNotBuiltStayDisabledAndTheBrowserGetsItsHandOver)
{
    LogIn();
    Business("CAÇAMBAS");
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    // No browser screen is registered yet, and its button follows that.
    EXPECT_FALSE(f.btnPesquisar->Enabled());
    int opened = 0;
    vcltest::PressKey(nullptr, VK_F7);
    // Ends the started document and resets the buttons, so the close further down asks nothing.
    // The count of one dialog at the end depends on that.
    GiveUpHeader(*f.tbClientes);
    f.DesabilitaTodos();

    SalesScreens::TBrowserRequest seen;
    PrincipalScreens::Register("TpesqVendaF", [&](TprincipalF&) {
        ++opened;
        // The request is shared, so it is copied before the pick is written into it. The copy
        // shows what the document screen handed over, and the later check on the shared one shows
        // the answer.
        seen = SalesScreens::BrowserRequest();
        SalesScreens::BrowserRequest().Picked = true;
        SalesScreens::BrowserRequest().PickedKey = 77;
    });
    // The button's state is set at show time, so the screen is closed and shown again for the new
    // registration to count.
    f.Close();
    f.ModoEstadia = true;
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.btnPesquisar->Enabled());
    GiveUpHeader(*f.tbClientes);
    vcltest::PressKey(nullptr, VK_F7);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen.ModeText, "SONFE");
    EXPECT_TRUE(seen.FromDocumentScreen);
    EXPECT_TRUE(seen.TickAllKinds);
    EXPECT_FALSE(seen.Picked);
    // -1 stands for no document picked. It shows that the request is handed over without an
    // earlier choice in it.
    EXPECT_EQ(seen.PickedKey, -1);
    EXPECT_TRUE(SalesScreens::BrowserRequest().Picked);

    // The letter T: the printer settings, or a notice until that screen exists.
    vcltest::ExpectDialog("Impressoras");
    QChar t('t');
    f.FormKeyPress(&f, t);
    int printers = 0;
    PrincipalScreens::Register("TcadECFF", [&](TprincipalF&) { ++printers; });
    // The capital letter has to work like the small one. With the printer screen registered it
    // opens that screen, and the dialog count below stays at the one notice from before.
    QChar upper('T');
    f.FormKeyPress(&f, upper);
    EXPECT_EQ(printers, 1);
    ASSERT_EQ(vcltest::ShownDialogs().size(), 1u);
    EXPECT_EQ(vcltest::ShownDialogs()[0].Caption, "ATENÇÃO");
}

TEST_F(SaleScreen, TheCommandBarFollowsTheScreenWidth)
{
    LogIn();
    TcadVendaF& f = Screen();
    // Narrower screens make a button grow to its caption (the look of every screen).
    for (int width : {1366, 1600, 1920}) {
        SCOPED_TRACE(width);
        f.SetClientSize(width, 700);
        // Called directly, so the bar is laid out for the new width without waiting for a resize
        // event.
        f.FormCanResize();
        // The expected values come from the same rule the screen uses. The test therefore checks
        // that each button is tied to its row and place, not the widths themselves.
        const auto one = CadVendaRules::BarRow(width, 1), two = CadVendaRules::BarRow(width, 2);
        EXPECT_EQ(f.btnNovo->Width(), one[0].Width);
        EXPECT_EQ(f.btnLocalizarKit->Left(), one[9].Left);
        EXPECT_EQ(f.btnLocalizarKit->Width(), one[9].Width);
        EXPECT_EQ(f.btnConsProdutos->Width(), two[10].Width);
        EXPECT_EQ(f.btnReceber->Left(), two[7].Left);
    }
}

} // namespace

namespace {

// The start-up creates one instance after the login and keeps it; a marker run (no instance)
// creates the screen, shows it modally and frees it.
TEST_F(SaleScreen, OneInstanceAfterTheLoginAndAFreedOneForAMarkerRun)
{
    LogIn();
    SalesScreens::RegisterScreens();
    // The test tells the two ways of opening apart by this global pointer, so it has to start out
    // empty.
    ASSERT_EQ(cadVendaF, nullptr);
    int shown = 0;
    // The handler runs while the form is shown modally, the only moment at which the short-lived
    // instance can be examined.
    vcltest::ExpectModal("TcadVendaF", [&](TForm& form) {
        ++shown;
        EXPECT_EQ(&form, cadVendaF);
        EXPECT_TRUE(cadVendaF->tbClientes->Active());
        GiveUpHeader(*cadVendaF->tbClientes); // the new document the show started
    });
    PrincipalScreens::Open("TcadVendaF", *main);
    EXPECT_EQ(shown, 1);
    // With no instance kept beforehand, the run frees its own and clears the global, so nothing is
    // left pointing at a dead screen.
    EXPECT_EQ(cadVendaF, nullptr);

    PrincipalScreens::Open("TcadVendaF.Create", *main);
    TcadVendaF* instance = cadVendaF;
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->tbVendaItem->Active());
    // A second start-up call must keep the existing instance. Replacing it would leave pointers to
    // the first one behind.
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    EXPECT_EQ(cadVendaF, instance);
    vcltest::ExpectModal("TcadVendaF", [&](TForm& form) {
        EXPECT_EQ(&form, instance);
        GiveUpHeader(*instance->tbClientes);
    });
    PrincipalScreens::Open("TcadVendaF", *main);
    // An instance that existed before the modal show outlives it, unlike the one created for the
    // first run.
    EXPECT_EQ(cadVendaF, instance);
    screen.reset(instance); // freed with the fixture
    // Both names are taken out of the shared registry, so later tests do not find this screen
    // registered.
    PrincipalScreens::Unregister("TcadVendaF");
    PrincipalScreens::Unregister("TcadVendaF.Create");
}

} // namespace

namespace {

// Captions of the document handed over to the screen, by kind and line of business.
TEST_F(SaleScreen, CaptionsFollowTheKindOfTheOpenDocument)
{
    LogIn();
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_FINANCEIRO_SN) VALUES ('1.102', 'N')");
    const struct {
        const char* business;
        bool purchaseMode;
        const char *orcamento, *direction, *cfop;
        const char *caption, *label1, *numberField, *print;
        bool instalmentTab;
        const char* png;
    } cases[] = {
        {"COMÉRCIO", false, "N", "SAÍDA", "5.102", "SAÍDA", "Nº Venda*", "NF", "F8 - Imp.Venda", true,
         "venda-rotulos-venda"},
        {"COMÉRCIO", true, "N", "ENTRADA", "1.102", "ENTRADA", "Nº Compra", "NF_ENTRADA", "F8 - Imp.Compra", false,
         "venda-rotulos-compra"},
        {"HOTEL", false, "S", "SAÍDA", "5.102", "SAÍDA", "Check-In*", "NR_ORCAMENTO", "F8 - Impr.Check-In", true,
         "venda-rotulos-checkin"},
    };
    int key = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
        Business(c.business);
        // One key fills the document number, NF and NR_ORCAMENTO, so the bound field is checked by
        // its name and not by the value it shows.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (?, ?, ?, 1, CURRENT_TIMESTAMP, 1, "
                "?, 50, ?, ?, 'VENDA')",
                {key, key, key, c.cfop, c.direction, c.orcamento});
        TcadVendaF& f = Screen();
        // The purchase mode belongs to the main window and has to be set before the show, which
        // chooses the captions.
        main->PurchaseMode = c.purchaseMode;
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        // The hotel row keeps "SAÍDA" in the title although it is an open check-in; only its
        // label, number field and print button follow the open form.
        EXPECT_EQ(f.Caption(), c.caption);
        EXPECT_EQ(f.Label1->Caption(), c.label1);
        EXPECT_EQ(f.DBEdit1->DataField(), c.numberField);
        EXPECT_EQ(f.btnImpVenda->Caption(), c.print);
        EXPECT_EQ(f.tsReceber->TabVisible(), c.instalmentTab);
        vcltest::SavePng(&f, c.png);
        f.Close();
        // Reset at the end of each round, as the hotel row comes right after the purchase.
        main->PurchaseMode = false;
        ++key;
    }
}

} // namespace

namespace {

// A saved sale turned into its open form and back: the open instalments and the payables hide and
// show again with the new number; a partly received instalment is left alone.
TEST_F(SaleScreen, SaleToQuoteAndBackHidesAndShowsItsInstalments)
{
    LogIn();
    for (const char* business : {"COMÉRCIO", "CAÇAMBAS"}) {
        SCOPED_TRACE(business);
        // Clears the previous round's rows, because both lines of business insert the same keys.
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM PARCELAS_PAGAR");
        st.Exec("DELETE FROM VENDA");
        Business(business);
        Document(11);
        // The open form's number is 5 and the sale's is 11, so the checks can tell which of the
        // two ended up in which column.
        st.Exec("UPDATE VENDA SET NR_ORCAMENTO = 5 WHERE NOTA_FISCAL = 11");
        for (int p : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, NF, STATUS, VL_PARCELA, VL_RECEBER) "
                    "VALUES (?, 11, ?, 11, ?, 10, 10)",
                    {p, p, p == 3 ? QVariant("PARCIAL") : QVariant()});
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, NF) VALUES (1, 11, 1, 11)");
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 11;
        vcltest::ShowForm(&f);
        ASSERT_EQ(Key(f), 11);
        const bool rental = QString(business) == "CAÇAMBAS";

        // Lists each instalment as number, status and NF. The filter is removed first, since a
        // filtered walk would skip the rows whose status is being checked.
        auto statuses = [&] {
            QStringList out;
            f.tbParcelas->SetFilter(QString());
            f.tbParcelas->SetFiltered(false);
            for (f.tbParcelas->First(); !f.tbParcelas->Eof(); f.tbParcelas->Next())
                out << f.tbParcelas->FieldByName("PARCELA")->AsString() + ":" +
                           f.tbParcelas->FieldByName("STATUS")->AsString() + ":" +
                           f.tbParcelas->FieldByName("NF")->AsString();
            return out;
        };
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
        // The number the document had in its open form when the change began. DefineOrcamento is
        // expected to give it back and not to draw a new one.
        f.OrcamentoAoAlterar = "5";
        f.DefineOrcamento();
        EXPECT_TRUE(f.tbClientes->FieldByName("NF")->IsNull());
        EXPECT_EQ(f.tbClientes->FieldByName("NR_ORCAMENTO")->AsInteger(), 5);
        EXPECT_EQ(f.tbPagar->FieldByName("STATUS")->AsString(), "OCULTA");
        // A rental keeps its instalments visible.
        const QStringList hidden = rental ? QStringList{"1::11", "2::11", "3:PARCIAL:11"}
                                          : QStringList{"1:OCULTA:11", "2:OCULTA:11", "3:PARCIAL:11"};
        EXPECT_EQ(statuses(), hidden);
        // Reading the statuses removed the filter, so it is set again before turning the document
        // back. It lets instalments 1 and 2 through and leaves out the partly received third.
        f.tbParcelas->SetFiltered(true);
        f.tbParcelas->SetFilter(QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='')"));

        WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("N"));
        f.DefineOrcamento();
        EXPECT_EQ(f.tbClientes->FieldByName("NF")->AsInteger(), 1); // the generator's proposal
        EXPECT_EQ(f.tbPagar->FieldByName("STATUS")->AsString(), "");
        EXPECT_EQ(f.tbPagar->FieldByName("NF")->AsInteger(), 1);
        f.tbParcelas->SetFiltered(false);
        // The first two have an empty status and the new number 1. The third still has 11, because
        // money was already received under that number. A rental ends up the same.
        EXPECT_EQ(statuses(), (QStringList{"1::1", "2::1", "3:PARCIAL:11"}));
        GiveUpHeader(*f.tbClientes);
        // The instalments and payables keep their own cached changes, which are dropped along with
        // the header so that closing finds nothing unsaved.
        f.tbParcelas->CancelUpdates();
        f.tbPagar->CancelUpdates();
        f.Close();
    }
}

} // namespace

namespace {

TEST_F(SaleScreen, EmployeeChangeReSpreadsTheLineCommissionsByKind)
{
    LogIn();
    Business("COMÉRCIO");
    // Four different rates, one for each kind of line, so a line given the wrong kind's rate shows
    // a wrong commission.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO, PC_SERVICO, PC_MAODEOBRA, "
            "PC_DESLOCAMENTO) "
            "VALUES (5, 'ANA', 1, 2, 3, 4)");
    // A product rate of 50 would turn a commission of 2 into 100, so a change applied in spite of
    // the answer No could not be missed.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO) VALUES (6, 'RUI', 50)");
    Document(10);
    int code = 1;
    for (const char* kind : {"PRODUTO", "PRODUTO SEM CADASTRO", "SERVIÇO", "MÃO DE OBRA", "DESLOCAMENTO", "KIT"}) {
        Line(10, code);
        // Every line starts at 9 percent of 200, which is 18. None of the employee's rates gives
        // that, so an untouched line is easy to recognise.
        st.Exec("UPDATE VENDAITEM SET TIPOVENDAITEM = ?, VL_VENDIDO = 200, PC_COMISSAO = 9, COMISSAO = 18 "
                "WHERE NOTA_FISCAL = 10 AND COD_VENDAITEM = ?",
                {kind, code});
        ++code;
    }
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    auto lines = [&] {
        QStringList out;
        for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next())
            out << f.tbVendaItem->FieldByName("COD_FUNCIONARIO")->AsString() + " " +
                       f.tbVendaItem->FieldByName("PC_COMISSAO")->AsString() + " " +
                       QString::number(f.tbVendaItem->FieldByName("COMISSAO")->AsFloat());
        return out;
    };
    // The change of the header's employee asks by itself.
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    vcltest::ExpectDialog("Deseja alterar a comissão de todos os itens vendidos?", mrYes);
    WriteHeader(*f.tbClientes, "COD_FUNCIONARIO", 5);
    // On 200 each, 1 percent gives 2, 2 gives 4, 3 gives 6 and 4 gives 8. A product without
    // registration uses the product rate. The kit has no rate of its own, so it takes the new
    // employee but keeps 9 and 18.
    const QStringList spread{"5 1 2", "5 1 2", "5 2 4", "5 3 6", "5 4 8", "5 9 18"};
    EXPECT_EQ(lines(), spread);

    vcltest::ExpectDialog("Deseja alterar a comissão de todos os itens vendidos?", mrNo);
    WriteHeader(*f.tbClientes, "COD_FUNCIONARIO", 6);
    // After No the lines keep employee 5 as well as their commissions, although the header now
    // names employee 6.
    EXPECT_EQ(lines(), spread);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

} // namespace
