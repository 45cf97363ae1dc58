// The browser offscreen on a station over a real database: the showings per mode, the sale
// screen's "F7 - Pesquisar", opening a document, the refresh and a refused statement.

#include "consoles/browser/PesqVendaPedidos.h"
#include "consoles/browser/pesqVendaU.h"
#include "consoles/reports/BuscaSuporte.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/data/StatementCache.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadValorFinalU.h"
#include "tests/support/SaleScreens.h"
#include "tests/support/Station.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Fixture of the browser tests. `st` is the station with its database and `main` the main form
// that PrincipalScreens::Open takes; the browser and the sale screen live in the globals
// pesqVendaF and cadVendaF. A test sets the line of business and writes its documents first, then
// makes the browser through Browser, Searched or Rentals. Timers, keys and dialogs are driven by
// hand through vcltest, so no test waits for real time.
class BrowserScreen : public vcltest::TScreenTest {
protected:
    // Leaves a station on register "01" with one department, two customers and user 50 signed in.
    // Nothing is listed yet: documents come from Document, and the browser exists only after
    // Browser or an Open of its own.
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        // The main form has to exist before a screen is opened, since each PrincipalScreens::Open
        // call takes it, and tests read flags such as EncerrarVendaPedido and BrowserOnDocument
        // from it.
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'JULIANA PRADO', 'ATIVO')");
        // User 50 starts as no supervisor and without USUARIOS_ALTERARFORMAPGTO or a right over
        // receivables. The tests of refused rights count on that; those that grant something
        // update this row.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA, USUARIOS_PROPRIAVENDA) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', 'S', 'S')");
        dadosF->UserLogin = "CAIXA";
        dadosF->UserCode = 50;
        // The user row is read here, after the insert. A later UPDATE of USUARIOS has an effect on
        // the checks only once OpenUsuarios is called again, which is why tests repeat this call
        // after changing a right.
        dadosF->OpenUsuarios("CAIXA");
    }
    // Takes the screens down from the inside out: the browser, then the sale screens, then the
    // main form they were opened with. The base class comes last. Deleting pesqVendaF is harmless
    // when it is null.
    void TearDown() override
    {
        delete pesqVendaF;
        testsupport::CloseSaleScreens();
        main.reset();
        // Registrations outlive a test unless they are dropped here. Several tests expect a
        // command to be off because its screen is not registered, and a registration left by an
        // earlier test would turn it on.
        PrincipalScreens::Reset();
        // The request is shared state outside the fixture. Without this, a Picked key or an
        // AskInstalmentTab set by one test would still be there in the next one.
        SalesScreens::BrowserRequest() = {};
        vcltest::TScreenTest::TearDown();
    }
    // Changes the line of business of the company, which decides the browser's mode. The update
    // alone is not enough: qryEmpresa is closed and positioned again so that the new value is
    // read. Call it before Browser; tests that switch the mode of a browser already made also set
    // its Ramo.
    void Business(const QString& line)
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {line});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // Writes one sale of customer 2, dated now, with a single line of quantity 1 at 10. The key
    // serves as both NOTA_FISCAL and NF. `total` goes to the header only: Document(101,
    // "ORÇAMENTO", "S", 50) has a total of 50 over a line of 10. `bo` is "S" for a document still
    // open as a quote and "N" for a closed sale.
    void Document(int key, const QString& statusNota, const QString& bo = "N", double total = 10)
    {
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_LIQUIDO) VALUES (?, ?, 2, CURRENT_TIMESTAMP, 1, '5.102', "
            "50, "
            "'SAÍDA', ?, ?, ?)",
            {key, key, bo, statusNota, total});
        // The line has no product, start, end or gross value. Tests about stays, rentals and
        // parking fill in COD_PRODUTO, INICIO, VL_BRUTO or NR_VAGA with an UPDATE after this call.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
                "VENDAITEM_TIPO_RETIRADA) "
                "VALUES (?, 1, 'ITEM', 1, 10, 10, 'ENT')",
                {key});
    }
    // Makes the browser without showing it and returns the global form. The screens must be
    // registered before Open, which finds them by name. Tests that need focus or visibility call
    // ShowForm themselves.
    TpesqVendaF& Browser()
    {
        PesqVendaPedidos::RegisterScreens();
        PrincipalScreens::Open("TpesqVendaF.Create", *main);
        return *pesqVendaF;
    }
    // The browser shown with `text` typed and searched.
    TpesqVendaF& Searched(const QString& text = "juliana")
    {
        // Enter does not search by itself: it arms Timer6, and the search runs when that timer
        // fires. Firing it by hand makes the result ready when this method returns.
        TpesqVendaF& f = Browser();
        vcltest::ShowForm(&f);
        vcltest::Type(f.edtPesquisa, text);
        vcltest::PressKey(f.edtPesquisa, VK_RETURN);
        vcltest::FireTimer(f.Timer6);
        return f;
    }
    // The stand-alone rental browser with every kind of document listed.
    TpesqVendaF& Rentals()
    {
        // Browser registers and makes the form; the second Open then turns the same form into the
        // rental browser. That opening checks only the second status box, so the loop below checks
        // them all and the search is run again, otherwise closed rentals would be missing from the
        // list.
        Browser();
        main->BrowserOnDocument = true;
        PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
        for (TCheckBox* b : pesqVendaF->Filtros->cbStatus) b->SetChecked(true);
        pesqVendaF->ExecutaPesquisa();
        return *pesqVendaF;
    }
    // One string of what a sale could lose or gain: key, status, total, partial receipts and
    // exclusion flag of each sale, followed by the number of receivables. Tests compare it before
    // and after an action that must write nothing. The coalesce calls matter, as one null would
    // make the whole row's text null and LIST would leave that sale out. Changes inside a
    // receivable are not seen, only their count.
    QString Snapshot()
    {
        return st.Value("select list(nota_fiscal||':'||coalesce(status_nota,'')||':'||coalesce(total_liquido,0)||':'||"
                        "coalesce(nota_tot_rec_parcial,0)||':'||coalesce(excluido,''), ',') from venda")
                   .toString() +
               st.Value("select count(*) from receber").toString();
    }
    TStation st;
    // Owned by the fixture and released in TearDown after the browser and the sale screens, so
    // that it outlives the forms opened with it.
    std::unique_ptr<TprincipalF> main;
};

// A generic shop opens the browser with an empty, inactive result, even with a document to find.
// The search starts only with Enter in the text, and Esc afterwards hides the form and keeps both
// the form and its result.
TEST_F(BrowserScreen, TheFirstShowingOfTheGenericModeRunsNoSearch)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.qryLocaliza->Active());
    EXPECT_TRUE(f.Filtros->tvMeses->isVisible());
    EXPECT_FALSE(f.pnlApartamentos->isVisible());
    EXPECT_EQ(f.Filtros->cbStatus[1]->Caption(), "  Orçamentos");
    vcltest::SavePng(&f, "sales_browser_generic_empty");
    // Enter in the search text lists the documents of the typed customer.
    vcltest::Type(f.edtPesquisa, "juliana");
    // The key and the timer are two steps: the key arms Timer6, and firing the timer runs the
    // search that makes qryLocaliza active.
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    vcltest::FireTimer(f.Timer6);
    ASSERT_TRUE(f.qryLocaliza->Active());
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    vcltest::SavePng(&f, "sales_browser_generic");
    // The wait window of the search took the activation; the text gets the focus back.
    vcltest::ShowForm(&f);
    // Esc is handled by the focused control, so the focus must be back in the text before the key
    // is sent.
    f.edtPesquisa->SetFocus();
    // Esc closes; the form is only hidden and its result stays.
    vcltest::PressKey(f.edtPesquisa, VK_ESCAPE);
    // The form is hidden, not destroyed, which is why `f` may still be read here and why the
    // result is still open.
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Fechada());
    EXPECT_TRUE(f.qryLocaliza->Active());
}

// Opening the rental mode searches at once, unlike the generic one. Of the two documents only 200,
// an open quote, is listed; 201 is a closed sale and stays out because just the second status box
// is checked.
TEST_F(BrowserScreen, TheRentalPictureOfAContainerCompanySearchesTheOpenRentals)
{
    Business("CAÇAMBAS");
    Document(200, "ORÇAMENTO", "S");
    Document(201, "VENDA", "N");
    Browser();
    main->BrowserOnDocument = true;
    PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
    TpesqVendaF& g = *pesqVendaF;
    EXPECT_EQ(g.TipoJanela, "LOCAÇÃO");
    ASSERT_TRUE(g.qryLocaliza->Active());
    // Only the box at index 1 is checked. It is the one captioned "  Orçamentos" in the generic
    // mode and "  Locadas" here.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(g.Filtros->cbStatus[size_t(i)]->Checked(), i == 1) << i;
    EXPECT_EQ(g.qryLocaliza->RecordCount(), 1);
    EXPECT_EQ(g.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 200);
    EXPECT_EQ(g.Ordem, "7");
    EXPECT_EQ(g.Filtros->cbStatus[1]->Caption(), "  Locadas");
    EXPECT_TRUE(g.pnlApartamentos->isVisible());
    EXPECT_EQ(g.btnIncluir->Caption(), "Incluir Locação");
    EXPECT_EQ(g.suiDBGrid1->Columns(11)->TitleColor(), TColor(PesqVendaRules::CorTituloChave));
    EXPECT_EQ(g.suiDBGrid1->Columns(11)->FieldName(), "FANTASIA");
    // Its receivables' flag: 'N' wins over 'S'; none, empty.
    EXPECT_EQ(g.BoRecebida(), "");
    // Two receivables of the same rental, one received and one not. The search is run again after
    // the inserts, and the pending one decides: a rental counts as received only when none of its
    // receivables is 'N'.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA) VALUES (1, 200, 2, 'S')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA) VALUES (2, 200, 2, 'N')");
    g.ExecutaPesquisa();
    EXPECT_EQ(g.BoRecebida(), "N");
    vcltest::SavePng(&g, "sales_browser_rental");
    main->BrowserOnDocument = false;
}

// The check-in opening lists the open stays at once. The apartment number shown comes from the
// product of the sale's line, not from the sale.
TEST_F(BrowserScreen, TheHotelModeShowsItsStays)
{
    Business("HOTEL");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO) VALUES (20, 'APTO 101', 'ATIVO', 101)");
    Document(300, "ORÇAMENTO", "S");
    // Ties the line to product 20, whose PROD_APTO is 101. Without this link the row would have no
    // apartment to show.
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 20 WHERE NOTA_FISCAL = 300");
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    ASSERT_TRUE(f.qryLocaliza->Active());
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    EXPECT_EQ(f.qryLocaliza->FieldByName("PROD_APTO")->AsInteger(), 101);
    EXPECT_EQ(f.btnEncerrar->Caption(), "Efetuar Check-Out");
    EXPECT_EQ(f.Ordem, "12");
    vcltest::SavePng(&f, "sales_browser_hotel");
}

// The whole way from F7 to a loaded document: the key shows the browser modally, Enter on a row
// picks it, the browser closes, and the sale screen moves to the picked key. The search writes
// nothing, while loading the order brings its partial receipts up to date.
TEST_F(BrowserScreen, F7OpensTheBrowserModallyAndAPickedRowLoadsThatDocument)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    Document(101, "ORÇAMENTO", "S", 50);
    // Two partial receipts of the order: 12 in cash, 8 by card less 1 of change.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, STATUS, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) "
            "VALUES (1, 101, 2, 'PARCIAL', 12, 0)");
    // The change is taken off: 12 + 8 - 1 = 19 received in part. The order's total is 50, so 50 -
    // 19 = 31 remains, the two values expected at the end.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, STATUS, VL_CARTAO_CREDITO, VL_TROCO_DINHEIRO) "
            "VALUES (2, 101, 2, 'PARCIAL', 8, 1)");
    SalesScreens::RegisterScreens();
    PesqVendaPedidos::RegisterScreens();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    PrincipalScreens::Open("TpesqVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    TcadVendaF& sale = *cadVendaF;
    vcltest::ShowForm(&sale);
    // The new sale screen may open with its header being edited. That edit is given up first,
    // because the search button, checked next, has to be enabled for F7.
    if (CadVendaCabecalhoEscrita::Editando(*sale.tbClientes)) testsupport::GiveUpHeader(*sale.tbClientes);
    ASSERT_TRUE(sale.btnPesquisar->Enabled());
    const QString before = Snapshot();
    // The expectation is set before the key is pressed: F7 does not return until the modal browser
    // closes, so the steps inside it have to be waiting already.
    vcltest::ExpectModal<TpesqVendaF>([&](TpesqVendaF& f) {
        ASSERT_TRUE(f.qryLocaliza->Active());
        EXPECT_EQ(f.qryLocaliza->RecordCount(), 2);
        EXPECT_EQ(Snapshot(), before); // a search writes nothing
        ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 101));
        // The grid's key handler takes the key by reference, so it needs a variable. Character 13
        // is Enter, which picks the current row and ends the modal showing.
        QChar enter(13);
        f.suiDBGrid1->OnKeyPress(f.suiDBGrid1, enter);
    });
    vcltest::PressKey(nullptr, VK_F7);
    EXPECT_TRUE(pesqVendaF->VendaCarregada);
    EXPECT_TRUE(SalesScreens::BrowserRequest().Picked);
    EXPECT_EQ(SalesScreens::BrowserRequest().PickedKey, 101);
    EXPECT_EQ(sale.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), 101);
    // The header is written when the document is loaded, not by the search, since the snapshot
    // inside the browser was still unchanged. The open dataset of the sale screen must show the
    // new value too.
    EXPECT_DOUBLE_EQ(st.Value("select nota_tot_rec_parcial from venda where nota_fiscal=101").toDouble(), 19);
    EXPECT_DOUBLE_EQ(st.Value("select nota_tot_restante from venda where nota_fiscal=101").toDouble(), 31);
    EXPECT_DOUBLE_EQ(sale.tbClientes->FieldByName("NOTA_TOT_REC_PARCIAL")->AsFloat(), 19);
}

// A refresh has to return to the same document by its key, not by its position in the grid. Row
// 102 moves and changes its total, and is found again; once deleted, the refresh lists the
// remaining three rows and shows no dialog.
TEST_F(BrowserScreen, TheRefreshFindsAChangedRowAgainAndSaysNothingOfAGoneOne)
{
    Business("COMÉRCIO");
    for (int k = 100; k < 104; ++k) Document(k, "VENDA");
    // The documents and the browser's clock at one moment, so that the row moved stays in the
    // period shown whatever the day.
    st.Exec("UPDATE VENDA SET DT_VENDA = '2026-12-10 10:00:00'");
    TpesqVendaF& f = Browser();
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 30)); };
    f.Filtros->MontaArvore(); // the month tree of that clock, as the browser builds it when it opens
    vcltest::ShowForm(&f);
    f.ExecutaPesquisa();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 102));
    // Another station moves it to the top of the date order.
    auto other = std::make_unique<TDatabase>();
    // A second connection to the same database plays the other station, so the change reaches the
    // browser only when it runs its search again.
    other->Params = st.db->Params();
    other->Open();
    // 10:20 is later than the 10:00 of the other rows and still before the browser's clock of
    // 10:30, so the row changes its place without leaving the period.
    other->ExecSQL("UPDATE VENDA SET DT_VENDA = '2026-12-10 10:20:00', TOTAL_LIQUIDO = 99 WHERE NOTA_FISCAL = 102");
    f.AtualizaPesquisa();
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 102);
    EXPECT_DOUBLE_EQ(f.qryLocaliza->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 99);
    // The saved key lives only during the refresh. Left filled, it would still point at this row
    // in later searches.
    EXPECT_TRUE(f.ReferenciaSalva.isEmpty());
    // The line goes before its sale, so that no line is left without a document.
    other->ExecSQL("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 102");
    other->ExecSQL("DELETE FROM VENDA WHERE NOTA_FISCAL = 102");
    f.AtualizaPesquisa();
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 3);
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
}

// The first request lists both documents of customer 2. The second must replace it entirely: 101
// is then read as a document number and gives one row, not as a customer or as a filter added to
// the first request.
TEST_F(BrowserScreen, ADocumentNumberAfterACustomerRequestIsADocument)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    Document(101, "VENDA");
    TpesqVendaF& f = Browser();
    PesqVendaPedidos::AbrirCliente(f, 2);
    f.ExecutaPesquisa();
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 2);
    PesqVendaPedidos::AbrirDocumento(f, 101);
    f.ExecutaPesquisa();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 1);
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 101);
}

// A statement the database refuses must not stop the browser: the user gets the message, the grid
// is left closed instead of showing the previous rows, and UltimoErro keeps the text in upper
// case.
TEST_F(BrowserScreen, ARefusedStatementShowsItsMessageInUpperCaseWithTheGridClosed)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    TpesqVendaF& f = Browser();
    f.ExecutaPesquisa();
    ASSERT_TRUE(f.qryLocaliza->Active());
    // The search names this column, so dropping it makes the next new statement fail. The expected
    // dialog text is only a part of the message, the column's name.
    dadosF->Dados->ExecSQL("ALTER TABLE VENDA DROP NOTA_MESA");
    f.edtPesquisa->SetText("JULIANA"); // a statement not prepared before
    vcltest::ExpectDialog("NOTA_MESA");
    f.ExecutaPesquisa();
    EXPECT_FALSE(f.qryLocaliza->Active());
    EXPECT_FALSE(f.UltimoErro.isEmpty());
    EXPECT_EQ(f.UltimoErro, f.UltimoErro.toUpper());
}

} // namespace

namespace {

// The receivables console leaves a request and opens the browser on it. The request holds a
// document, a customer and a flag that says which of the two to use: {201, 3, false} finds
// document 201, and {0, 2, true} finds what customer 2 has, document 200.
TEST_F(BrowserScreen, TheReceivablesConsoleOpensTheDocumentOrTheCustomer)
{
    Business("CAÇAMBAS");
    Document(200, "ORÇAMENTO", "S");
    Document(201, "ORÇAMENTO", "S");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (3, 'OUTRA', 'ATIVO')");
    // Document gives both rentals to customer 2. Moving 201 to customer 3 leaves one document for
    // each, so a row count of one tells that the right key was used.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 3 WHERE NOTA_FISCAL = 201");
    TpesqVendaF& f = Browser();
    SalesScreens::BrowserConsoleRequest() = {201, 3, false};
    PrincipalScreens::Open("TpesqVendaF.ContasReceber", *main);
    ASSERT_TRUE(f.qryLocaliza->Active());
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 201);
    EXPECT_TRUE(main->BrowserOnDocument);
    EXPECT_TRUE(f.DoContasReceber);
    // The customer state: the customer's code is read as a customer, not as a document number.
    f.Close();
    // If this 2 were read as a document number nothing would be found, as the documents are 200
    // and 201.
    SalesScreens::BrowserConsoleRequest() = {0, 2, true};
    PrincipalScreens::Open("TpesqVendaF.ContasReceber", *main);
    ASSERT_TRUE(f.qryLocaliza->Active());
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 200);
    main->BrowserOnDocument = false;
}

} // namespace

namespace {

// The support copy of a search is written only while the activity log is on, and holds the
// statement with its parameter names, so what the user typed does not reach the file.
TEST_F(BrowserScreen, TheSupportCopyIsWrittenOnlyWithTheActivityLogAndWithoutValues)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    TpesqVendaF& f = Browser();
    f.edtPesquisa->SetText("JULIANA");
    dadosF->ActivityLogOn = false;
    f.ExecutaPesquisa();
    EXPECT_FALSE(QFile::exists(BuscaSuporte::Caminho()));
    dadosF->ActivityLogOn = true;
    f.ExecutaPesquisa();
    QFile file(BuscaSuporte::Caminho());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The parameter's name is in the text and its value "JULIANA" is not. Writing the value into
    // the statement instead of binding it would break both checks.
    EXPECT_TRUE(text.contains(":pTexto"));
    EXPECT_FALSE(text.contains("JULIANA"));
    dadosF->ActivityLogOn = false;
}

} // namespace

namespace {

// The open shift is looked up by user. The row is on register 7 while the station is "01", and it
// is found all the same; with PerRegisterCash on, the register counts too and the same row no
// longer matches.
TEST_F(BrowserScreen, TheOpenRegisterIsTheUsersOwnOnAnyRegisterOfAStation)
{
    Business("COMÉRCIO");
    TpesqVendaF& f = Browser();
    f.qryCaixaAberto->Open();
    EXPECT_TRUE(f.qryCaixaAberto->IsEmpty());
    // An open query keeps the rows it fetched, so it is closed and opened again after each change
    // to see the new row or the new setting.
    f.qryCaixaAberto->Close();
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) "
            "VALUES (1, 50, 7, CURRENT_TIMESTAMP)");
    f.qryCaixaAberto->Open();
    EXPECT_EQ(f.qryCaixaAberto->RecordCount(), 1); // not this station's register, and no "PDV" line
    f.qryCaixaAberto->Close();
    dadosF->PerRegisterCash = true;
    f.qryCaixaAberto->Open();
    EXPECT_TRUE(f.qryCaixaAberto->IsEmpty());
    dadosF->PerRegisterCash = false;
}

} // namespace

namespace {

// Reads one value out of a workbook: unzip writes the named part to its output, and xmllint
// evaluates the expression on it from its input. The result is trimmed because xmllint ends it
// with a line break. A part or node that is not there gives an empty string, so callers compare
// with the text they expect.
QString XPath(const QString& book, const QString& part, const QString& xpath)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", book, part});
    unzip.waitForFinished();
    QProcess lint;
    lint.start("xmllint", {"--xpath", xpath, "-"});
    lint.waitForStarted();
    lint.write(unzip.readAllStandardOutput());
    // Closing the input tells xmllint that the document is complete. Without it the tool would go
    // on waiting for more and give no result.
    lint.closeWriteChannel();
    lint.waitForFinished();
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

// A text cell of the first sheet ("A1"), through the shared strings.
QString Cell(const QString& book, const QString& ref)
{
    // Matching by local name avoids declaring the spreadsheet's XML namespace, which a plain
    // element name in the expression would not match.
    const QString c = "*[local-name()='c'][@r='" + ref + "']";
    const QString v = XPath(book, "xl/worksheets/sheet1.xml", "string(//" + c + "/*[local-name()='v'])");
    // A cell of type "s" holds an index into the shared strings, not its text. Other cells return
    // their value as it stands, and so does a missing cell, whose value and type are both empty.
    if (XPath(book, "xl/worksheets/sheet1.xml", "string(//" + c + "/@t)") != "s") return v;
    // The index counts from zero and XPath positions from one, hence the + 1: a cell holding 0
    // takes the first shared string.
    return XPath(book, "xl/sharedStrings.xml",
                 QStringLiteral("string((//*[local-name()='si'])[%1])").arg(v.toInt() + 1));
}

// Turns the seven boxes into a list of "1" and "0", so that one comparison covers them all and a
// failure prints the whole pattern.
QStringList Checked(const std::array<TCheckBox*, 7>& boxes)
{
    QStringList out;
    for (TCheckBox* b : boxes) out << (b->Checked() ? "1" : "0");
    return out;
}

} // namespace

// Pressing a status box, a preset or "Filtro" searches at once, with no Enter. "Filtro" follows
// the seven boxes: it is off when they are cleared and on again when all are checked, and pressing
// it checks them all.
TEST_F(BrowserScreen, StatusBoxesPresetsAndFilterSearchAtOnce)
{
    Document(100, "VENDA");
    Document(101, "ORÇAMENTO", "S");
    Document(102, "ORÇAMENTO PDV", "S");
    Document(103, "PDV");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.Filtros->cbFiltro->Checked());
    // Each press toggles one box that was checked. After the seventh none is left and the search
    // finds nothing, rather than dropping the status condition and listing everything.
    for (TCheckBox* b : f.Filtros->cbStatus) vcltest::Press(b);
    ASSERT_TRUE(f.qryLocaliza->Active());
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 0);
    EXPECT_FALSE(f.Filtros->cbFiltro->Checked());
    for (TCheckBox* b : f.Filtros->cbStatus) vcltest::Press(b);
    EXPECT_TRUE(f.Filtros->cbFiltro->Checked()) << "all seven checked again";
    std::set<int> listed;
    for (f.qryLocaliza->First(); !f.qryLocaliza->Eof(); f.qryLocaliza->Next())
        listed.insert(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger());
    // Document 102, with status "ORÇAMENTO PDV", is not listed even with all seven boxes checked.
    EXPECT_EQ(listed, (std::set<int>{100, 101, 103}));
    // A preset checks only its box; "Filtro" sets them all.
    const int before = f.Pesquisas;
    // A preset changes several boxes but must count as one search, which Pesquisas proves. Without
    // that, each box changed by it would run a search of its own.
    vcltest::Press(f.Filtros->rbPreset[1]);
    EXPECT_EQ(Checked(f.Filtros->cbStatus), (QStringList{"0", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(f.Pesquisas, before + 1);
    // Of the four documents only 101 is a quote that this box lists.
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    vcltest::Press(f.Filtros->cbFiltro);
    EXPECT_EQ(Checked(f.Filtros->cbStatus), (QStringList{"1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(f.Pesquisas, before + 2);
}

// "Ok" checks the period before searching: a final date before the initial one and a date that
// cannot be read each give their message and run no search. A good period, or two empty fields,
// runs one. The month tree and the search text follow each other.
TEST_F(BrowserScreen, PeriodOkRefusesABadPeriodAndTheTreeFollowsTheText)
{
    Document(100, "VENDA");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    const QDate hoje = QDate::currentDate();
    ASSERT_NE(f.Filtros->tvMeses->Selected(), nullptr);
    // The tree opens on the month of today. The document is dated now, so it falls in the month
    // selected at the start.
    EXPECT_EQ(f.Filtros->tvMeses->Selected()->Text(), hoje.toString("MM/yyyy"));
    EXPECT_EQ(f.Filtros->tvMeses->Item(0)->Text(), "TODOS");
    // A reversed period: the message, no search.
    vcltest::Type(f.Filtros->edtData1, "10/12/26");
    EXPECT_FALSE(f.Filtros->cbTodosOsDias->Checked());
    vcltest::Type(f.Filtros->edtData2, "01/12/26");
    int before = f.Pesquisas;
    vcltest::ExpectDialog("Data final deve ser maior ou igual a data inicial!");
    vcltest::Press(f.Filtros->btnOk);
    EXPECT_EQ(f.Pesquisas, before);
    // The initial date is still there, so only the unreadable final one can cause this message.
    f.Filtros->edtData2->SetText("1x/12/26");
    vcltest::ExpectDialog("Data inválida!");
    vcltest::Press(f.Filtros->btnOk);
    EXPECT_EQ(f.Pesquisas, before);
    f.Filtros->edtData1->SetText("01/12/26");
    f.Filtros->edtData2->SetText("10/12/26");
    vcltest::Press(f.Filtros->btnOk);
    // Two-digit years are accepted in the fields and written out in full in the period text:
    // 01/12/26 becomes 01/12/2026.
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), "01/12/2026 A 10/12/2026");
    EXPECT_EQ(f.Pesquisas, before + 1);
    // Both fields empty: no period, and the tree's month again once "Todos os dias" is back.
    f.Filtros->edtData1->Clear();
    f.Filtros->edtData2->Clear();
    vcltest::Press(f.Filtros->btnOk);
    // Two empty fields mean no limit of dates, not an error, and the search does run.
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), "");
    EXPECT_EQ(f.Pesquisas, before + 2);
    vcltest::Press(f.Filtros->cbTodosOsDias);
    EXPECT_TRUE(f.Filtros->cbTodosOsDias->Checked());
    EXPECT_EQ(f.Pesquisas, before + 3);
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    // Typing selects "TODOS"; emptying the text returns to the current month.
    vcltest::Type(f.edtPesquisa, "J");
    EXPECT_EQ(f.Filtros->tvMeses->Selected()->Text(), "TODOS");
    f.edtPesquisa->Clear();
    EXPECT_EQ(f.Filtros->tvMeses->Selected()->Text(), hoje.toString("MM/yyyy"));
}

// Two timers stand between the keyboard and the search. Timer4 follows typing and searches only in
// the incremental mode; Timer6 follows Enter and searches in both, after 1 ms normally and after
// 1000 ms when incremental.
TEST_F(BrowserScreen, IncrementalTimersSearchOnlyWhenAsked)
{
    Document(100, "VENDA");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    int before = f.Pesquisas;
    vcltest::Type(f.edtPesquisa, "JULIANA");
    EXPECT_TRUE(f.Timer4->Enabled());
    EXPECT_EQ(f.Timer4->Interval(), 800);
    // Fired outside the incremental mode, Timer4 only remembers the text in UltimaPesquisa; the
    // search count stays as it was.
    vcltest::FireTimer(f.Timer4);
    EXPECT_EQ(f.Pesquisas, before) << "not incremental: typing runs no search";
    EXPECT_EQ(f.UltimaPesquisa, "JULIANA");
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    EXPECT_EQ(f.Timer6->Interval(), 1);
    // Enter moves the focus to the grid, and that stops Timer4. Otherwise the typing timer could
    // still fire after the search asked for with Enter.
    EXPECT_TRUE(f.suiDBGrid1->hasFocus());
    EXPECT_FALSE(f.Timer4->Enabled()) << "the grid's focus stops it";
    vcltest::FireTimer(f.Timer6);
    EXPECT_EQ(f.Pesquisas, before + 1);
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 1);
    // Incremental: 800 ms after the last key, Enter after 1000 ms.
    vcltest::Press(f.Filtros->cbIncremental);
    vcltest::ShowForm(&f);
    // The earlier Enter left the focus in the grid, so it is brought back to the text before
    // typing again.
    f.edtPesquisa->SetFocus();
    vcltest::Type(f.edtPesquisa, "X");
    vcltest::FireTimer(f.Timer4);
    EXPECT_EQ(f.Pesquisas, before + 2);
    EXPECT_EQ(f.qryLocaliza->RecordCount(), 0);
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    EXPECT_EQ(f.Timer6->Interval(), 1000);
}

// The rental state boxes share one delayed search, and the minutes field keeps its value between
// showings only when it was left in the normal way.
TEST_F(BrowserScreen, RentalStateBoxesAndTheLateMinutes)
{
    Business("CAÇAMBAS");
    Document(200, "ORÇAMENTO", "S");
    Browser();
    main->BrowserOnDocument = true;
    PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
    TpesqVendaF& g = *pesqVendaF;
    vcltest::ShowForm(&g);
    g.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    ASSERT_TRUE(g.qryLocaliza->Active());
    ASSERT_EQ(g.qryLocaliza->RecordCount(), 1);
    EXPECT_TRUE(g.Filtros->cbEstados[PesqVendaRules::ComProdutos]->isVisible());
    for (auto s : {PesqVendaRules::AguardInfMot, PesqVendaRules::ComMotorista, PesqVendaRules::DentroDoPrazo,
                   PesqVendaRules::LocacaoVencida, PesqVendaRules::AgInfMotRetirar, PesqVendaRules::ComProdutos}) {
        // Each press sets Timer6 to 750 ms instead of searching, so a run of clicks over several
        // boxes costs one search, the one fired after the loop.
        vcltest::Press(g.Filtros->cbEstados[size_t(s)]);
        EXPECT_EQ(g.Timer6->Interval(), 750);
    }
    vcltest::FireTimer(g.Timer6);
    EXPECT_EQ(g.qryLocaliza->RecordCount(), 0);
    // Press toggles, so only the boxes that are off are pressed; pressing all of them would clear
    // those still on.
    for (TCheckBox* b : g.Filtros->cbEstados)
        if (!b->Checked()) vcltest::Press(b);
    vcltest::FireTimer(g.Timer6);
    EXPECT_EQ(g.qryLocaliza->RecordCount(), 1);
    vcltest::SavePng(&g, "sales_browser_rental_states");
    // The minutes go to config.ini when the field is left and come back at the next showing.
    vcltest::ShowForm(&g);
    g.edtMinutos->SetFocus();
    g.edtMinutos->SetText("45");
    // Moving the focus away is what saves the 45. The pending events are then processed so that
    // the field's exit has been handled before the next step.
    g.edtPesquisa->SetFocus();
    vcltest::ProcessEvents();
    // This value is set while the focus is elsewhere, so the field is never left with it and it is
    // not saved. The next showing has to bring back 45, not 0.
    g.edtMinutos->SetText("0");
    g.Close();
    PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
    // The same form is shown again, which proves that the value was read at the showing and not
    // when the form was made.
    ASSERT_EQ(pesqVendaF, &g);
    EXPECT_EQ(pesqVendaF->edtMinutos->Text(), "45");
}

// "Somar" shows the whole totals bar to a supervisor and hides it from everyone else; "Mostrar/
// Ocultar CPF" puts the grid's last column at the sixth place as the CPF/CNPJ one, then toggles its
// width, the number of columns unchanged.
TEST_F(BrowserScreen, TheTotalsBarAndTheCpfColumn)
{
    Document(100, "VENDA", "N", 10.10);
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    vcltest::Type(f.edtPesquisa, "JULIANA");
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    vcltest::FireTimer(f.Timer6);
    // The parts of the totals bar that must appear and disappear together. A list built at each
    // call keeps the two loops below on the same widgets.
    const auto bar = [&] {
        return QList<QWidget*>{f.btnSomar, f.btnExportar, f.btnControleOS, f.btnFiltro1, f.btnFiltro2,
                               f.lblTotal, f.edtTotal,    f.lblQtde,       f.edtQtde};
    };
    for (const bool supervisor : {true, false}) {
        SCOPED_TRACE(supervisor ? "supervisor" : "cashier");
        st.Exec("UPDATE USUARIOS SET SUPERVISOR = ? WHERE CODIGO = 50", {supervisor ? "S" : "N"});
        dadosF->OpenUsuarios("CAIXA");
        // Sets the opposite of what is expected first, so that SomaGrade has to change each
        // widget; one it forgot would keep the wrong state and be named in the failure.
        for (QWidget* w : bar()) w->setVisible(!supervisor);
        f.SomaGrade();
        // isVisibleTo looks at the widget's own state up to the form, so the check does not depend
        // on whether the window itself is on screen.
        for (QWidget* w : bar()) EXPECT_EQ(w->isVisibleTo(&f), supervisor) << w->objectName().toStdString();
    }

    const int columns = f.suiDBGrid1->ColumnCount();
    const QString last = f.suiDBGrid1->Columns(columns - 1)->FieldName();
    // The column must not be in its place beforehand, or the first click would prove nothing.
    ASSERT_NE(f.suiDBGrid1->Columns(5)->FieldName(), "CPF_CNPJ");
    const struct {
        int Width;
    } steps[] = {{95}, {0}, {95}};
    // The first click makes the column at width 95, the second hides it by width 0, and the third
    // shows it again. It is never removed, so the count and the sixth place hold after each click.
    for (const auto& step : steps) {
        f.miMostrarCpf->Click();
        EXPECT_EQ(f.suiDBGrid1->ColumnCount(), columns);
        EXPECT_EQ(f.suiDBGrid1->Columns(5)->FieldName(), "CPF_CNPJ");
        EXPECT_EQ(f.suiDBGrid1->Columns(5)->TitleCaption(), "CPF/CNPJ");
        EXPECT_EQ(f.suiDBGrid1->Columns(5)->Width(), step.Width);
    }
    EXPECT_EQ(f.suiDBGrid1->ColumnByField(last), nullptr) << "the last column became the CPF/CNPJ one";
}

// Follows one result of two documents through the grid: display formats, painting, totals, sorting
// and the export to a workbook. Painting has its own rule: it must not touch the database and must
// read the clock once.
TEST_F(BrowserScreen, TheGridPaintsWithoutStatementsAndSumsAndExports)
{
    Document(100, "VENDA", "N", 10.10);
    Document(101, "VENDA", "N", 41.70);
    st.Exec("UPDATE CLIENTES SET CPF_CNPJ = '98765432100' WHERE COD_CLIENTE = 2");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    vcltest::Type(f.edtPesquisa, "JULIANA");
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    vcltest::FireTimer(f.Timer6);
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 2);
    EXPECT_EQ(f.lblRegistros->Caption(), "Registro encontrados: CLIQUE P/ SOMAR");
    EXPECT_EQ(f.qryLocaliza->FieldByName("CPF_CNPJ")->Text(), "987.654.321-00");
    // The mode's display formats and title colours: money with two decimals, no key title.
    {
        const int col = f.suiDBGrid1->ColumnByField("TOTAL_LIQUIDO")->Index();
        QStringList totals;
        for (int r = 0; r < 2; ++r)
            totals << f.suiDBGrid1->Model()->data(f.suiDBGrid1->Model()->index(r, col)).toString();
        // The two totals are sorted before comparing, because this block is about the format of
        // the values and not about the order of the rows.
        totals.sort();
        EXPECT_EQ(totals, (QStringList{"10,10", "41,70"}));
        for (int i = 0; i < f.suiDBGrid1->ColumnCount(); ++i)
            EXPECT_EQ(f.suiDBGrid1->Columns(i)->TitleColor(), TColor(PesqVendaRules::CorTitulo)) << i;
    }
    // The engine's call counter is read before painting and compared after it. A cell that looked
    // something up while being drawn would raise it, once for each cell on each repaint.
    const uint64_t calls = data::EngineCalls();
    int relogio = 0;
    f.Relogio = [&] {
        ++relogio;
        return QDateTime::currentDateTime();
    };
    // Grabbing the grid paints it at once, so both counters can be read on the next lines without
    // processing events.
    f.suiDBGrid1->grab();
    EXPECT_EQ(data::EngineCalls(), calls) << "painting ran a statement";
    EXPECT_EQ(relogio, 1) << "the clock is read once a paint, not once a cell";
    vcltest::Press(f.btnSomar);
    // 10.10 + 41.70 = 51.80, shown with a decimal comma. The count of two is padded to three
    // digits.
    EXPECT_EQ(f.edtTotal->Text(), "51,80");
    EXPECT_EQ(f.edtQtde->Text(), "002");
    vcltest::SavePng(&f, "sales_browser_generic_totals");
    // Sorting by a title: the document date newest first; an unmapped field keeps the order.
    f.TituloClick("NOME_RAZAO");
    EXPECT_EQ(f.Ordem, "6");
    f.TituloClick("CPF_CNPJ");
    EXPECT_EQ(f.Ordem, "6");
    f.TituloClick("DT_VENDA");
    // A click on the date title orders by column 8 from the newest down, while NOME_RAZAO gave a
    // plain "6". CPF_CNPJ in between has no order of its own and left "6" in force.
    EXPECT_EQ(f.Ordem, "8 DESC");
    // Exportar: the header labels and the rows in grid order, handed to the desktop.
    QStringList opened;
    // The opener is replaced so that the test records which file was handed over and no program
    // starts. Returning true reports it as opened. It is put back right after the export.
    win::SetDesktopOpener([&](const QUrl& u, int) {
        opened << u.toLocalFile();
        return true;
    });
    QTemporaryDir dir;
    const QString file = f.ExportaExcel(dir.path());
    win::SetDesktopOpener({});
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(XPath(file, "docProps/core.xml", "string(//*[local-name()='title'])"),
              "Exportando dados do dbGrid para o Excel");
    const int n = f.suiDBGrid1->ColumnCount();
    // The export covers the grid's columns, hidden ones included, so the cell positions below
    // depend on this number and on the order of the columns.
    ASSERT_EQ(n, 47);
    // Turns a column index from zero and a row into a cell name. Letters count from one with no
    // zero digit, hence the c - 1 at each step: index 0 gives A, index 11 gives L, and index 27
    // gives c = 28, first B, then c = 1 and A in front, so AB.
    auto ref = [](int col, int row) {
        QString letters;
        for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
        return letters + QString::number(row);
    };
    EXPECT_EQ(Cell(file, ref(0, 1)), "VENDAITEM_TIPO_RETIRADA") << "hidden columns too";
    EXPECT_EQ(Cell(file, ref(11, 1)), "NOME_RAZAO");
    // Row 1 holds the labels, so the data starts at row 2 and both counters advance together. The
    // texts compared are the formatted ones of the grid's fields.
    int row = 2;
    for (f.qryLocaliza->First(); !f.qryLocaliza->Eof(); f.qryLocaliza->Next(), ++row)
        for (int c : {2, 11, 15})
            EXPECT_EQ(Cell(file, ref(c, row)), f.suiDBGrid1->Columns(c)->Field()->Text()) << ref(c, row).toStdString();
    // Two documents fill rows 2 and 3, so row 4 must be empty.
    EXPECT_EQ(Cell(file, ref(2, 4)), "");
    // A folder that cannot be written: the message and no file.
    vcltest::ExpectDialog("Não foi possível exportar os dados: ");
    // A folder that does not exist gives the message and an empty name, and no file is left
    // behind. Callers can tell failure by the empty string.
    EXPECT_EQ(f.ExportaExcel(dir.path() + "/nao/existe"), "");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nao/existe/pesquisa_vendas.xlsx"));
}

// A layout saved for the user replaces the columns of the mode, in the saved order and with its
// titles and visibility. It is applied when Timer1 fires, not when the form is shown.
TEST_F(BrowserScreen, ASavedLayoutReplacesTheModesColumns)
{
    Document(100, "VENDA");
    // Three saved columns cover three cases: one shown with a width, one hidden, and one whose
    // field does not exist in the result.
    st.Exec("INSERT INTO COLUNAS_PESQVENDA (USUARIOS_CODIGO, COLUNA01_FIELD, COLUNA01_TITULO, COLUNA01_LARGURA, "
            "COLUNA01_VISIVEL, COLUNA02_FIELD, COLUNA02_TITULO, COLUNA02_VISIVEL, COLUNA03_FIELD, COLUNA03_TITULO, "
            "COLUNA03_VISIVEL) VALUES (50, 'NOME_RAZAO', 'Cliente', 200, 1, 'DT_VENDA', 'Data', 0, 'NAO_HA', 'X', 1)");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.suiDBGrid1->Columns(0)->FieldName(), "NOME_RAZAO");
    EXPECT_EQ(f.suiDBGrid1->Columns(0)->TitleCaption(), "Cliente");
    EXPECT_TRUE(f.suiDBGrid1->Columns(0)->Visible());
    EXPECT_FALSE(f.suiDBGrid1->Columns(1)->Visible());
    vcltest::Press(f.btnContenha);
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 1);
    // The column of the unknown field stays in the grid with no field behind it, so code that goes
    // through the columns must allow for a null Field.
    EXPECT_EQ(f.suiDBGrid1->Columns(2)->Field(), nullptr);
    f.suiDBGrid1->grab(); // an empty column, no error
}

namespace {

// AtualizaUm refreshes the current row alone and first brings its receivables in line with the
// value of the rental. Afterwards the browser is on the same row and its single-row state is
// cleared.
TEST_F(BrowserScreen, AtualizaUmBringsAClosedRowsReceivablesInLineAndKeepsTheRow)
{
    Business("CAÇAMBAS");
    Document(200, "ORÇAMENTO", "S");
    Document(201, "VENDA", "N");
    st.Exec("UPDATE VENDAITEM SET VL_BRUTO = 40, DESCONTO = 0, SERVICO = '7' WHERE NOTA_FISCAL = 201");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, "
            "VL_REC_DINHEIRO) "
            "VALUES (9000, 201, 1, 2, 20, 'S', 20)");
    Browser();
    main->BrowserOnDocument = true;
    PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
    TpesqVendaF& g = *pesqVendaF;
    // Rental 201 is closed and the rental opening lists only the open ones, so all the boxes are
    // checked before the row is looked for.
    for (TCheckBox* b : g.Filtros->cbStatus) b->SetChecked(true);
    g.ExecutaPesquisa();
    ASSERT_TRUE(g.qryLocaliza->Locate("REFERENCIA", 201));
    g.AtualizaUm();
    // The line is worth 40 and 20 of it is already received in 9000, so one new pending receivable
    // of 40 - 20 = 20 must appear. The LIST would show a second row, and the cast fixes the two
    // decimals for the comparison.
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_PARCELA AS NUMERIC(15,2)) || ':' || BO_RECEBIDA || ':' || COD_SETOR, ',') "
                       "FROM RECEBER WHERE REC_CODIGO <> 9000")
                  .toString(),
              "20.00:N:-11");
    EXPECT_EQ(g.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 201);
    EXPECT_FALSE(g.SomenteUm);
    EXPECT_TRUE(g.ReferenciaSalva.isEmpty());

    // A negative value is shown and changes nothing.
    st.Exec("UPDATE VENDAITEM SET DESCONTO = 50 WHERE NOTA_FISCAL = 201");
    // The discount of 50 over a gross value of 40 makes the rental -10. Keys and values are listed
    // before Receber and must be the same after its message.
    const QString before = st.Value("SELECT LIST(REC_CODIGO || ':' || VL_PARCELA, ',') FROM RECEBER").toString();
    vcltest::ExpectDialog("Valor da locação negativo: contas a receber não alteradas.");
    g.Receber();
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO || ':' || VL_PARCELA, ',') FROM RECEBER").toString(), before);
    main->BrowserOnDocument = false;
}

} // namespace

namespace {

// Undoing a closing has two gates in order: the question, then the right EXCLUIR_RECEBER or a
// password at the keypad. Each refusal must leave the sale and its receipt as they were, and the
// log names who authorised it, not who is signed in.
TEST_F(BrowserScreen, DesfazerFechamentoAsksThenNeedsTheRightOrTheKeypad)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO) "
            "VALUES (9000, 100, 2, 10, 'S', 10)");
    TpesqVendaF& f = Browser();
    vcltest::ShowForm(&f);
    vcltest::Type(f.edtPesquisa, "juliana");
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    vcltest::FireTimer(f.Timer6);
    ASSERT_TRUE(f.qryLocaliza->Active());
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 1);
    // An excluded receivable stays in the table and is marked by USUARIO_EXCLUIU, so the check
    // counts marks and not missing rows.
    const auto excluded = [&] {
        return st.Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NOT NULL").toInt();
    };
    int asked = 0;
    int authoriser = 0;
    // Takes the place of the password keypad. It returns the code of the user who authorised, or 0
    // for a refusal. `authoriser` is captured by reference, so changing it later changes the next
    // answer.
    f.PedeSenha = [&](const QString& right, const QString&) {
        ++asked;
        EXPECT_EQ(right, "EXCLUIR_RECEBER");
        return authoriser;
    };
    // "Não": nothing, no keypad.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer o fechamento?", mrNo);
    f.DesfazerFechamento();
    // "Não" ends it before the keypad, so the counter is still 0.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(excluded(), 0);
    // The keypad refused: nothing.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer o fechamento?", mrYes);
    f.DesfazerFechamento();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(excluded(), 0);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 100").toString(), "VENDA");
    // Granted: reopened, the receipt excluded, logged by the authoriser.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (77, 'GERENTE', 'ATIVO', 'S')");
    authoriser = 77;
    vcltest::ExpectDialog("Tem certeza que deseja desfazer o fechamento?", mrYes);
    f.DesfazerFechamento();
    EXPECT_EQ(excluded(), 1);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 100").toString(), "ORÇAMENTO PDV");
    // The log carries user 77 from the keypad, although user 50 is the one signed in.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_NF = 100 AND USUARIO_CODIGO = 77").toInt(), 1);
    // The menu: "Desfazer Fechamento" only for hotels and parking.
    f.MenuVendaPopup();
    EXPECT_FALSE(f.miDesfazerFechamento->Visible());
}

} // namespace

namespace {

// The delivery-state item arrives with its own actions; the menu's rule finds it by its caption.
TEST_F(BrowserScreen, TheSaleMenuShowsWhatTheModeTheStationAndTheRowAllow)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    Document(101, "VENDA");
    // Only 101 comes from a table. That number is what enables "voltar como mesa"; 100 shows the
    // item without being able to use it.
    st.Exec("UPDATE VENDA SET NOTA_MESA = 4 WHERE NOTA_FISCAL = 101");
    TpesqVendaF& f = Searched();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 2);
    TMenuItem* entregue = f.miEntregueDescartado;
    // Each line gives the mode, whether the point of sale is behind, the document, and the four
    // results expected. Undoing the closing follows the mode; the delivery item shows only away
    // from the point of sale; the table item shows only behind it and is enabled only for a sale
    // with a table.
    const struct {
        const char* ramo;
        bool doPdv;
        int venda;
        bool desfazer, entregue, mesa, mesaAtiva;
    } cases[] = {
        {"COMÉRCIO", false, 101, false, true, false, false},    {"COMÉRCIO", true, 100, false, false, true, false},
        {"COMÉRCIO", true, 101, false, false, true, true},      {"HOTEL", false, 100, true, true, false, false},
        {"ESTACIONAMENTO", true, 101, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ramo) + (c.doPdv ? " pdv " : " ") + std::to_string(c.venda));
        f.Ramo = c.ramo;
        // The call returns the shared flag itself, so it can be assigned. It is cleared after the
        // loop because it does not belong to the form.
        SalesScreens::SaleScreenFromPos() = c.doPdv;
        ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", c.venda));
        f.MenuVendaPopup();
        EXPECT_EQ(f.miDesfazerFechamento->Visible(), c.desfazer);
        EXPECT_EQ(entregue->Visible(), c.entregue);
        EXPECT_EQ(f.miVoltarMesa->Visible(), c.mesa);
        EXPECT_EQ(f.miVoltarMesa->Enabled(), c.mesaAtiva);
        EXPECT_TRUE(f.miAlterarFormaPgto->Visible());
        EXPECT_FALSE(f.miAlterarFormaPgtoPdv->Enabled()) << "the checkout is not registered";
    }
    SalesScreens::SaleScreenFromPos() = false;
    // The point-of-sale screen marks its own showing of the sale screen, and only that.
    {
        // A guard made with false leaves the flag as it is. The one made with true raises it until
        // the end of the block, and the check after the block sees it lowered again.
        const SalesScreens::TSaleScreenFromPos outra(false);
        EXPECT_FALSE(SalesScreens::SaleScreenFromPos());
        const SalesScreens::TSaleScreenFromPos pdv(true);
        EXPECT_TRUE(SalesScreens::SaleScreenFromPos());
    }
    EXPECT_FALSE(SalesScreens::SaleScreenFromPos());
    // The installation that hides "Alterar Forma Pgto" is the one whose trade name holds the name
    // its settings give; hidden once, it stays hidden for the run.
    {
        QFile ini(st.home + "/mirav.ini");
        // The file is written inside its own block, so it is closed and complete before the menu
        // reads the setting.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[CONFIG]\nOcultarAlterarFormaPgtoFantasia=Loja Azul\n");
    }
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'MERCADO CENTRAL'");
    dadosF->qryEmpresa->Close();
    f.MenuVendaPopup();
    EXPECT_TRUE(f.miAlterarFormaPgto->Visible()) << "another trade name";
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA AZUL CENTRO'");
    // Closing the company query makes the next popup read the new trade name. "Loja Azul" matches
    // inside "LOJA AZUL CENTRO", so neither case nor the rest of the name counts.
    dadosF->qryEmpresa->Close();
    f.MenuVendaPopup();
    EXPECT_FALSE(f.miAlterarFormaPgto->Visible());
    // With the setting gone the item does not come back: the decision, once taken, is kept and not
    // read again.
    QFile::remove(st.home + "/mirav.ini");
    f.MenuVendaPopup();
    EXPECT_FALSE(f.miAlterarFormaPgto->Visible());
}

// On a closed hotel stay the menu offers to undo the closing, and the payment change of the
// checkout becomes available as soon as that screen is registered.
TEST_F(BrowserScreen, TheSaleMenuOnAClosedHotelStay)
{
    Business("HOTEL");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO) VALUES (20, 'APTO 101', 'ATIVO', 101)");
    Document(300, "VENDA", "N", 180);
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 20, SERVICO = 'DIÁRIA APTO 101' WHERE NOTA_FISCAL = 300");
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    // The check-in opening lists open stays only. Stay 300 is closed, so all the boxes are checked
    // and the search repeated before it can be found.
    for (TCheckBox* b : f.Filtros->cbStatus) b->SetChecked(true);
    f.ExecutaPesquisa();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    // An empty action is enough: the menu asks only whether the screen is registered, and the test
    // does not open it.
    PrincipalScreens::Register("TcadFecharVendaF.FormaPgto", [](TprincipalF&) {});
    f.MenuVendaPopup();
    EXPECT_TRUE(f.miDesfazerFechamento->Visible());
    EXPECT_TRUE(f.miAlterarFormaPgtoPdv->Enabled());
    EXPECT_FALSE(vcltest::SaveMenuPng(*f.suiPopupMenu2, "sales_browser_sale_menu_hotel").isEmpty());
}

// The payment change through the checkout depends on one right alone. Whoever lacks it, a
// supervisor included, goes to the keypad. Once allowed, the browser closes its result, opens the
// checkout on the row's sale and searches again.
TEST_F(BrowserScreen, AlterarFormaPgtoPdvNeedsTheRightOrTheKeypadAndOpensTheCheckoutOnTheSale)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    TpesqVendaF& f = Searched();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 1);
    int opened = 0, sale = 0;
    bool resultOpen = true;
    // The registered screen records what it finds when opened: the sale in the request and whether
    // the browser's result is still open. It also leaves KeepEnterKey on, which the browser has to
    // turn off afterwards.
    PrincipalScreens::Register("TcadFecharVendaF.FormaPgto", [&](TprincipalF&) {
        ++opened;
        sale = SalesScreens::PaymentChangeRequest().Sale;
        resultOpen = f.qryLocaliza->Active();
        dadosF->KeepEnterKey = true; // as the checkout's fields leave it
    });
    int asked = 0, authoriser = 0;
    f.PedeSenha = [&](const QString& right, const QString& title) {
        ++asked;
        EXPECT_EQ(right, "USUARIOS_ALTERARFORMAPGTO");
        EXPECT_EQ(title, "ALTERAR FORMA DE PGTO");
        return authoriser;
    };
    // Taken before the first click and compared at the very end, so none of the four attempts may
    // change a sale by itself.
    const QString before = Snapshot();
    // The keypad refused: nothing opens, the result stays.
    f.miAlterarFormaPgtoPdv->Click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(f.qryLocaliza->Active());
    // Granted: the checkout on the row's sale, with the result closed meanwhile; the keys'
    // navigation back on and the search again afterwards.
    authoriser = 77;
    const int searches = f.Pesquisas;
    f.miAlterarFormaPgtoPdv->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(sale, 100);
    EXPECT_FALSE(resultOpen);
    EXPECT_FALSE(dadosF->KeepEnterKey);
    EXPECT_EQ(f.Pesquisas, searches + 1);
    EXPECT_TRUE(f.qryLocaliza->Active());
    // A supervisor without the right still needs the keypad; the right alone does not.
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    authoriser = 0;
    f.miAlterarFormaPgtoPdv->Click();
    // The count goes 1 for the refusal, 2 for the grant and 3 for the supervisor without the
    // right, who is refused here. The last attempt, with the right, leaves it at 3.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(opened, 1);
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'N', USUARIOS_ALTERARFORMAPGTO = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    f.miAlterarFormaPgtoPdv->Click();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Snapshot(), before);
}

// The other way to change the payment uses the sale screen. Its rules differ from the checkout's:
// without the right the user is first asked whether to type an administrator's password, and a
// supervisor passes with no question.
TEST_F(BrowserScreen, AlterarFormaPgtoOpensTheSaleScreenOnItsReceivables)
{
    Business("COMÉRCIO");
    Document(100, "VENDA");
    SalesScreens::RegisterScreens();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    // The sale screen's "F7 - Pesquisar" shows the browser over it.
    vcltest::ShowForm(cadVendaF);
    // The header in edition is given up before the browser is used, so that the sale screen is
    // free to move to another sale.
    if (CadVendaCabecalhoEscrita::Editando(*cadVendaF->tbClientes)) testsupport::GiveUpHeader(*cadVendaF->tbClientes);
    TpesqVendaF& f = Searched();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 1);
    int asked = 0;
    // The keypad here refuses each time. It checks the right and the title it is asked for and
    // counts the calls.
    f.PedeSenha = [&](const QString& right, const QString& title) {
        ++asked;
        EXPECT_EQ(right, "USUARIOS_ALTERARFORMAPGTO");
        EXPECT_EQ(title, "ALTERAR FORMA DE PGTO");
        return 0;
    };
    const QString question = "Acesso negado! Deseja digitar a senha de um administrador?";
    const QString before = Snapshot();
    // "Não": no keypad; the keypad refused: nothing either.
    vcltest::ExpectDialog(question, mrNo);
    f.AlterarFormaPgto();
    EXPECT_EQ(asked, 0);
    vcltest::ExpectDialog(question, mrYes);
    f.AlterarFormaPgto();
    EXPECT_EQ(asked, 1);
    // Both questions must have been shown. One still pending would mean that a refusal skipped its
    // dialog.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_FALSE(SalesScreens::BrowserRequest().AskInstalmentTab);
    EXPECT_TRUE(f.isVisible());
    // A supervisor without the right: no question and no keypad; the sale screen on the sale,
    // changing it, asked for its "Receber" page; the browser closed.
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    f.AlterarFormaPgto();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cadVendaF->tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), 100);
    // The sale screen is on sale 100 in the state of changing a saved sale, and the request asks
    // it for its instalment page. None of this has written anything yet, as the snapshot shows.
    EXPECT_TRUE(cadVendaF->AlterandoSalvo);
    EXPECT_TRUE(SalesScreens::BrowserRequest().AskInstalmentTab);
    EXPECT_TRUE(cadVendaF->isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Snapshot(), before);
}

// Once the parking screens register, the entry command is on and the closing waits for "Valor
// Final": closed without "SALVAR" it stops, accepted it stores the discount and the exit time.
TEST_F(BrowserScreen, TheParkingClosingWaitsForTheFinalValue)
{
    // The document is an open entry worth 40. Its line has no end time, and that missing FIM is
    // how the test tells whether the closing went through.
    Business("ESTACIONAMENTO");
    Document(300, "ORÇAMENTO", "S", 40);
    SalesScreens::RegisterScreens();
    EntradaVeiculosScreens::RegisterScreens();
    TpesqVendaF& f = Browser();
    // The sale screen has to exist before the check-out, because an accepted closing goes on in
    // it.
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    ASSERT_FALSE(f.qryLocaliza->IsEmpty());
    EXPECT_TRUE(f.btnIncluir->Enabled());
    TMenuItem* checkOut = f.pmEstacionamento->Items()->Items(3);
    // The dialog must offer the entry's total, 40, and is then closed without saving. mrCancel is
    // the result the closing receives, and it has to stop there.
    vcltest::ExpectModal<TcadValorFinalF>(
        [](TcadValorFinalF& d) {
            EXPECT_EQ(d.TotalLiquido(), rtl::Currency(40));
            d.Close();
        },
        mrCancel);
    checkOut->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Stopped means nothing half done: no exit time, the sale screen not shown, and the main form
    // not told to close a sale.
    EXPECT_TRUE(st.Value("SELECT FIM FROM VENDAITEM WHERE NOTA_FISCAL = 300").isNull());
    EXPECT_FALSE(cadVendaF->isVisible());
    EXPECT_FALSE(main->EncerrarVendaPedido);

    // The second time a discount of 5,00 is saved. The closing then stores it in the header,
    // writes the exit time and shows the sale screen.
    vcltest::ExpectModal<TcadValorFinalF>([](TcadValorFinalF& d) {
        d.edtDesconto->SetText("5,00");
        vcltest::Press(d.btnSalvar);
    });
    checkOut->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(st.Value("SELECT DESCONTO_PRODUTOS FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 5);
    EXPECT_FALSE(st.Value("SELECT FIM FROM VENDAITEM WHERE NOTA_FISCAL = 300").isNull());
    EXPECT_TRUE(cadVendaF->isVisible());
}

// The entry form from the parking menu's "Imprimir" and "Imprimir ficha vazia", from "Visualizar
// Check-in" and from the sale screen's "F8 - Imp.Venda" on the entry it shows.
TEST_F(BrowserScreen, TheParkingFormPrintsTheSelectedTheBlankAndTheShownEntry)
{
    namespace E = EntradaVeiculosRules;
    Business("ESTACIONAMENTO");
    E::TEntry e = E::NewEntry(QDateTime::currentDateTime());
    e.Customer = 2;
    e.Placa = "ABC1D23";
    e.Rate = rtl::Currency(40);
    // Save writes the entry as a sale and returns its key, which is needed later to check the
    // entry screen and to filter the sale screen.
    const int sale = E::Save(*st.db->Database(), e, {});
    QStringList printed;
    QTemporaryDir dir;
    // Each preview is exported to its own file, named by how many came before it, and reduced to
    // one word: the plate for a filled form, "vazia" for one without it, and "?" when the heading
    // is not that of the entry form. The final list then shows both what was printed and in which
    // order.
    SetPreviewHook([&](TQRPrinter& p) {
        const QString pdf = dir.filePath(QString("ficha%1.pdf").arg(printed.size()));
        ASSERT_TRUE(p.Report()->ExportToPDF(pdf));
        QProcess t;
        t.start("pdftotext", {"-layout", pdf, "-"});
        t.waitForFinished(30000);
        const QString text = QString::fromUtf8(t.readAllStandardOutput());
        printed << (!text.contains("FICHA DE ENTRADA DE VEÍCULO") ? "?"
                    : text.contains("ABC1D23")                    ? "ABC1D23"
                                                                  : "vazia");
    });
    SalesScreens::RegisterScreens();
    EntradaVeiculosScreens::RegisterScreens();
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    ASSERT_FALSE(f.qryLocaliza->IsEmpty());
    // "Alterar dados de entrada" opens the entry screen in edit mode on the selected entry.
    f.pmEstacionamento->OnPopup(nullptr);
    EXPECT_TRUE(f.pmEstacionamento->Items()->Items(0)->Enabled());
    // The two print items are hidden from the menu; their handlers print.
    for (int i : {1, 2}) EXPECT_FALSE(f.pmEstacionamento->Items()->Items(i)->Visible()) << i;
    vcltest::ExpectModal<TcadEntradaVeiculosF>(
        [sale](TcadEntradaVeiculosF& d) {
            EXPECT_TRUE(d.EditMode);
            EXPECT_EQ(d.EditSale, sale);
            EXPECT_EQ(d.edtPlaca->Text(), "ABC1D23");
            EXPECT_EQ(d.edtCliente->Text(), "JULIANA PRADO");
            d.Close();
        },
        mrCancel);
    f.pmEstacionamento->Items()->Items(0)->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // These items are hidden, so their handlers are called directly: first the form of the
    // selected entry, then the blank one.
    f.pmEstacionamento->Items()->Items(1)->OnClick(nullptr);
    f.pmEstacionamento->Items()->Items(2)->OnClick(nullptr);
    f.btnProdutos->Click();
    // The sale screen's dataset is closed, filtered to the new entry and opened again, so that the
    // print command acts on exactly that record.
    cadVendaF->tbClientes->Close();
    cadVendaF->tbClientes->SetFilter(QString("NOTA_FISCAL=%1").arg(sale));
    cadVendaF->tbClientes->SetFiltered(true);
    cadVendaF->tbClientes->Open();
    cadVendaF->Impressao->ImprimeVenda();
    // The hook refers to the list and the folder of this test, so it has to be removed before they
    // go out of scope.
    SetPreviewHook(nullptr);
    // In order: the selected entry, the blank form, the button "Visualizar Check-in", and the sale
    // screen's own print.
    EXPECT_EQ(printed, (QStringList{"ABC1D23", "vazia", "ABC1D23", "ABC1D23"}));
    EXPECT_EQ(vcltest::ShownDialogs().size(), 0u);
}

// The same check-out on two modes. Parking, with its screens not registered, is told so and stops;
// the hotel goes on to load the stay, after offering to open a cash shift when the user has none.
TEST_F(BrowserScreen, TheParkingAndHotelCheckOutItemsCloseTheStay)
{
    Business("ESTACIONAMENTO");
    Document(300, "ORÇAMENTO", "S");
    SalesScreens::RegisterScreens();
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    cadVendaF->AlterandoSalvo = true; // left by the change of a closed sale
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    ASSERT_TRUE(f.qryLocaliza->Active());
    ASSERT_FALSE(f.qryLocaliza->IsEmpty());
    // The vehicle entry is not registered: its command is off and says so.
    EXPECT_FALSE(f.btnIncluir->Enabled());
    vcltest::ExpectDialog("A tela \"Entrada de Veículos\" ainda não está disponível.");
    f.IncluirVenda();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    TMenuItem* checkOut = f.pmEstacionamento->Items()->Items(3);
    EXPECT_EQ(checkOut->Caption(), "Check-out (Encerrar)");
    // The closing asks the final value first, on a screen that is not there yet.
    vcltest::ExpectDialog("A tela \"Valor Final\" ainda não está disponível.");
    checkOut->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_FALSE(main->EncerrarVendaPedido);
    // Even though the closing stopped, the mark left by an earlier change of a closed sale is
    // cleared, so it cannot affect the next sale loaded.
    EXPECT_FALSE(cadVendaF->AlterandoSalvo);
    // The hotel's item opens the stay for its closing as the button does. Without a shift of the
    // user open, the money would fall outside the day's closing: the manual opening is offered
    // first, and declined the closing goes on.
    f.Ramo = "HOTEL";
    // Cleared before each click, so that finding it true afterwards proves that this click loaded
    // the stay.
    f.VendaCarregada = false;
    EXPECT_EQ(f.miEncerrarHotel->Caption(), "Facher Check-Out (ENCERRAR)");
    const QString noShift = "Nenhum caixa aberto para este usuário: o recebimento irá para o caixa geral, fora do "
                            "fechamento do dia.\nDeseja abrir o caixa agora?";
    vcltest::ExpectDialog(noShift, mrNo);
    f.miEncerrarHotel->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(f.VendaCarregada);
    EXPECT_FALSE(main->EncerrarVendaPedido);
    // Accepted, the manual opening opens the user's shift; the next closing asks nothing.
    std::optional<int> handed;
    // Does what the manual opening would do: notes the user it was handed and inserts an open
    // shift for that user. `handed` is optional, so a screen that was never opened differs from
    // one opened with a wrong user.
    PrincipalScreens::Register("TcadAbrirManualF", [&](TprincipalF&) {
        handed = cadCaixaNovoU::ManualOpening().Usuario;
        st.Exec("INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) VALUES (?, 1, "
                "CURRENT_TIMESTAMP)",
                {dadosF->UserCode});
    });
    f.VendaCarregada = false;
    vcltest::ExpectDialog(noShift, mrYes);
    f.miEncerrarHotel->Click();
    EXPECT_EQ(handed, std::optional<int>(dadosF->UserCode));
    EXPECT_TRUE(f.VendaCarregada);
    f.VendaCarregada = false;
    // The shift now exists, so no dialog is expected and the stay is loaded at once.
    f.miEncerrarHotel->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(f.VendaCarregada);
}

} // namespace

namespace {

// Sending a sale back to its table undoes only the last receipt. The sale is reopened, the receipt
// and its cash movement are marked as excluded together, and the earlier receipt stays. A sale
// with no receipts is just reopened.
TEST_F(BrowserScreen, VoltarComoMesaBehindThePointOfSaleUndoesTheLastReceipt)
{
    Business("COMÉRCIO");
    Document(100, "VENDA", "N", 30);
    Document(101, "VENDA", "N", 10);
    st.Exec("UPDATE VENDA SET NOTA_MESA = 4 WHERE NOTA_FISCAL IN (100, 101)");
    // Paid in two receipts, 20 and 10 in cash.
    for (const auto& [rec, recto, value] : {std::tuple{9000, 71, 20}, std::tuple{9001, 72, 10}}) {
        // RECEBER and CAIXA are tied by RECTO_CODIGO: 71 for the 20 and 72 for the 10. The same
        // number serves as key in both tables, so the checks below can expect the same value from
        // each.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO, "
                "RECTO_CODIGO) "
                "VALUES (?, 100, 2, ?, 'S', ?, ?)",
                {rec, value, value, recto});
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, RECTO_CODIGO) VALUES (?, "
                "CURRENT_TIMESTAMP, ?, 0, "
                "100, ?)",
                {rec, value, recto});
    }
    TpesqVendaF& f = Searched();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 2);
    f.PedeSenha = [](const QString&, const QString&) { return 50; };
    // Stays in force to the end of the test, as the table item is visible only while the point of
    // sale is behind the browser.
    const SalesScreens::TSaleScreenFromPos pdv(true);
    // Lists the keys of the rows marked as excluded in the given table, an empty text when there
    // are none.
    const auto excluded = [&](const char* table, const char* key) {
        return st
            .Value(QStringLiteral("SELECT LIST(%2, ',') FROM %1 WHERE USUARIO_EXCLUIU IS NOT NULL").arg(table, key))
            .toString();
    };
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 100));
    f.MenuVendaPopup();
    ASSERT_TRUE(f.miVoltarMesa->Visible() && f.miVoltarMesa->Enabled());
    // "Não" changes nothing.
    vcltest::ExpectDialog("Tem certeza que deseja voltar como mesa?", mrNo);
    f.miVoltarMesa->Click();
    EXPECT_EQ(excluded("RECEBER", "REC_CODIGO"), "");
    vcltest::ExpectDialog("Tem certeza que deseja voltar como mesa?", mrYes);
    vcltest::ExpectDialog("Operação realizada com sucesso!");
    f.miVoltarMesa->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Only 9001, of receipt 72, is excluded; the 20 of receipt 71 is still counted as received.
    EXPECT_EQ(excluded("RECEBER", "REC_CODIGO"), "9001");
    EXPECT_EQ(excluded("CAIXA", "COD_CAIXA"), "9001");
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 100").toString(), "ORÇAMENTO PDV");
    // A sale without receivables is only reopened, with no error.
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 101));
    vcltest::ExpectDialog("Tem certeza que deseja voltar como mesa?", mrYes);
    vcltest::ExpectDialog("Operação realizada com sucesso!");
    f.miVoltarMesa->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 101").toString(), "ORÇAMENTO PDV");
    EXPECT_EQ(excluded("RECEBER", "REC_CODIGO"), "9001");
}

// The rental being closed is not itself the obstacle: another open rental of the same customer is.
// Document gives both to customer 2, and that is enough for the refusal, which leaves nothing
// loaded and no closing asked of the main form.
TEST_F(BrowserScreen, EncerrarLocacaoIsRefusedWhileTheCustomerHasAContainerOut)
{
    Business("CAÇAMBAS");
    Document(200, "VENDA", "N");
    // Another rental of the same customer, its container not withdrawn.
    Document(201, "ORÇAMENTO", "S");
    // Rental 200 is already a closed sale, so it can be found only in the list with all the status
    // boxes checked.
    TpesqVendaF& g = Rentals();
    ASSERT_TRUE(g.qryLocaliza->Locate("REFERENCIA", 200));
    vcltest::ExpectDialog("Existem caçambas não retiradas. Apenas recebimentos parcial!");
    g.EncerrarVenda();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_FALSE(main->EncerrarVendaPedido);
    EXPECT_FALSE(g.VendaCarregada);
    main->BrowserOnDocument = false;
}

} // namespace

// The daily charges are counted from the start of the stay, the due hour and the tolerance. The
// button runs the count when asked; the timer runs it as a pass of its own and notes the day, and
// must not add a charge already there.
TEST_F(BrowserScreen, DailyChargesOfTheHotelFromTheButtonAndTheTimer)
{
    Business("HOTEL");
    const QDateTime agora(QDate::currentDate(), QTime(15, 0));
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM) VALUES (20, 'APTO "
            "101', 'ATIVO', 101, "
            "'APARTAMENTO')");
    Document(300, "ORÇAMENTO", "S");
    // One day and one hour before 15:00, so the stay started yesterday at 14:00. The line's start
    // is set to the same moment.
    st.Exec("UPDATE VENDA SET DT_VENDA = ? WHERE NOTA_FISCAL = 300", {agora.addDays(-1).addSecs(-3600)});
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 20, QTDE = 1, VL_UNIT = 100, VL_BRUTO = 100, DESCONTO = 0, INICIO = ? "
            "WHERE NOTA_FISCAL = 300",
            {agora.addDays(-1).addSecs(-3600)});
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    f.Relogio = [agora] { return agora; };
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    const QString qtde = "SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = 300";

    // Without the due hour nothing is counted, and the user is told.
    vcltest::ExpectDialog("Favor informar o vencimento da diária no cadastro de empresa!");
    vcltest::Press(f.btnAtualizarDiarias);
    EXPECT_EQ(st.Value(qtde).toDouble(), 1.0);

    // Due at 12:00 with 02:00 of tolerance, so the limit is 14:00 and the clock says 15:00. The
    // second day is due: the quantity goes from 1 to 2 and the total to 2 x 100 = 200.
    st.Exec("UPDATE EMPRESA SET EMPRESA_HR_VENC_DIARIA = '12:00', EMPRESA_LIMITE_DIARIA = '02:00'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    vcltest::Press(f.btnAtualizarDiarias);
    EXPECT_EQ(f.UltimoPasso.Erro, QString());
    EXPECT_EQ(f.UltimoPasso.Gravadas, 1);
    EXPECT_EQ(st.Value(qtde).toDouble(), 2.0);
    EXPECT_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 200.0);
    EXPECT_FALSE(f.ForcarDiarias);

    // The timer takes the day once; with nothing changed its pass writes nothing.
    st.Exec("UPDATE CONFIGURACOES SET ATUALIZOU_DIARIA = ?, PASSOU_MEIODIA = NULL",
            {QDateTime(agora.date().addDays(-1), QTime(0, 0))});
    // The result of the button's pass is cleared, so what is read below can come only from the
    // timer.
    f.UltimoPasso = {};
    f.Filtros->rbPreset[1]->SetChecked(true); // the open stays
    f.activateWindow();
    QApplication::processEvents();
    // The timer's pass is tried with the browser as the active window; this stops the test here if
    // the activation did not happen.
    ASSERT_EQ(Application->ActiveForm(), &f);
    vcltest::FireTimer(f.TimerDiarias);
    EXPECT_EQ(f.UltimoPasso.Erro, QString());
    EXPECT_EQ(st.Value(qtde).toDouble(), 2.0);
    // The quantity is already 2, so the pass finds nothing to write, yet it still records that
    // noon has passed and that today was taken.
    EXPECT_EQ(f.UltimoPasso.Gravadas, 0);
    EXPECT_EQ(st.Value("SELECT PASSOU_MEIODIA FROM CONFIGURACOES").toString(), "S"); // 15:00 is past noon plus grace
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CONFIGURACOES WHERE ATUALIZOU_DIARIA = ?",
                       {QDateTime(agora.date(), QTime(0, 0))}),
              1);
}

// Two commands of the hotel's menu, each tried first with a refusal and then with an
// authorisation. They ask in a different order: changing the customer goes to the keypad first,
// while undoing the check-out asks its question first.
TEST_F(BrowserScreen, TheHotelPopupUndoesACheckoutAndChangesTheCustomerOnlyWithTheKeypad)
{
    Business("HOTEL");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5555, 'PEDRO', 'ATIVO')");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO) VALUES (20, 'APTO 101', 'ATIVO', 101)");
    Document(300, "VENDA", "N", 180);
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 20 WHERE NOTA_FISCAL = 300");
    // The receivable and the cash movement share receipt 7 and customer 2, so both have to follow
    // the sale when its customer changes.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, RECTO_CODIGO) VALUES "
            "(1, 300, 2, 180, 'S', 7)");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, RECTO_CODIGO, COD_CLIENTE) VALUES "
            "(1, CURRENT_TIMESTAMP, 180, 0, "
            "300, 7, 2)");
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    for (TCheckBox* b : f.Filtros->cbStatus) b->SetChecked(true);
    f.ExecutaPesquisa();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    QStringList pedidos;
    int senha = 0;
    // Records each right with its title, in order, and answers with `senha`: 0 refuses, and 77 set
    // later authorises.
    f.PedeSenha = [&](const QString& direito, const QString& titulo) {
        pedidos << direito + ":" + titulo;
        return senha;
    };
    bool buscou = false;
    f.BuscaCliente = [&](QString& nome) {
        buscou = true;
        nome = "PEDRO";
        return 5555;
    };
    // One text with the sale's customer, its open flag and the number of cash movements still
    // valid for that customer. "2:N:1" is the closed stay of customer 2 with its one movement.
    const QString estado =
        "SELECT V.COD_CLIENTE || ':' || COALESCE(V.BO_ORCAMENTO, '') || ':' || (SELECT COUNT(*) FROM CAIXA WHERE "
        "USUARIO_EXCLUIU IS NULL AND COD_CLIENTE = V.COD_CLIENTE) FROM VENDA V WHERE V.NOTA_FISCAL = 300";
    EXPECT_EQ(st.Value(estado).toString(), "2:N:1");

    // Refused at the keypad: nothing asked further, nothing changed.
    f.miTrocarCliente->Click();
    EXPECT_FALSE(buscou);
    vcltest::ExpectDialog("desfazer checkout do registro selecionado", mrYes);
    f.miDesfazerCheckout->Click();
    EXPECT_EQ(pedidos, QStringList({"SUPERVISOR:TROCAR CLIENTE", "EXCLUIR_RECEBER:DESFAZER CHECKOUT"}));
    EXPECT_EQ(st.Value(estado).toString(), "2:N:1");

    // With the supervisor: the customer and the money move together.
    senha = 77;
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    vcltest::ExpectDialog("Deseja trocar o cliente 2 - JULIANA PRADO pelo cliente 5555 - PEDRO?", mrYes);
    f.miTrocarCliente->Click();
    // The count is taken for the new customer, so the 1 proves that the movement moved too; left
    // with customer 2 it would give 0.
    EXPECT_EQ(st.Value(estado).toString(), "5555:N:1");
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 5555);

    // The check-out undone: the stay open, its receipt excluded from the cash.
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    vcltest::ExpectDialog("desfazer checkout do registro selecionado", mrYes);
    vcltest::ExpectDialog("Favor informar o vencimento da diária");
    f.miDesfazerCheckout->Click();
    // The flag back at S means that the stay is open again, and the 0 that its movement is now
    // excluded.
    EXPECT_EQ(st.Value(estado).toString(), "5555:S:0");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_NF = 300").toInt(), 2);
}

namespace {

// The colour of the units grid's cell (row, column) at `offset` from its corner, as painted.
QColor UnitPixel(TpesqVendaF& f, int row, int column, QPoint offset)
{
    // visualRect gives coordinates inside the viewport, so the viewport is what gets painted to
    // the image, not the whole grid with its header and frame.
    QTableView* grid = f.Unidades->suiDBGrid2;
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    const QImage img = grid->viewport()->grab().toImage();
    return img.pixelColor(cell.topLeft() + offset);
}

} // namespace

// The panel lists units next to the stays. For the hotel it shows apartments with their occupation
// and reservations; for parking, the spaces of the open entries. What is painted, the hint, the
// menu and the check-in all follow the current unit.
TEST_F(BrowserScreen, TheUnitsPanelOfTheHotelAndOfTheParking)
{
    Business("HOTEL");
    const QDate hoje = QDate::currentDate();
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO) VALUES "
        "(20, 'APTO 101', 'ATIVO', 101, 'APARTAMENTO', 'N')");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO) VALUES "
        "(21, 'APTO 102', 'ATIVO', 102, 'APARTAMENTO', 'N')");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO) VALUES "
        "(22, 'APTO 103', 'INATIVO', 103, 'APARTAMENTO', 'N')");
    Document(300, "ORÇAMENTO", "S");
    // The line is put on apartment 102 with no end and no cancelled quantity, which makes it an
    // open stay and the apartment occupied.
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 21, FIM = NULL, QTDECANCELADA = NULL WHERE NOTA_FISCAL = 300");
    st.Exec("INSERT INTO CAD_RESERVA (RESERVA_CODIGO, COD_PRODUTO, RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_DESCRICAO, "
            "COD_CLIENTE, RESERVA_DATA, RESERVA_VALOR) VALUES "
            "(1, 20, ?, ?, 'FAMÍLIA SOUZA', 2, ?, 0)",
            {QDateTime(hoje.addDays(1), QTime(14, 0)), QDateTime(hoje.addDays(3), QTime(12, 0)),
             QDateTime(hoje, QTime(9, 0))});
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    ASSERT_TRUE(f.Unidades->pnlUnidades->Visible());
    EXPECT_EQ(f.Unidades->lblTituloUnidades->Caption(), "Apartamentos");

    // "Atualizar" marks the stay's apartment; the inactive one is counted, not listed.
    vcltest::Press(f.Unidades->btnAtualizarUnidades);
    ASSERT_EQ(f.Unidades->qryApartamentos->RecordCount(), 2);
    // Three apartments exist and one is occupied, so 3 - 1 = 2 are counted as available, the
    // inactive 103 among them, although the list has only two rows.
    EXPECT_EQ(f.lblOcupadosQtde->Caption(), "001");
    EXPECT_EQ(f.lblDisponiveisQtde->Caption(), "002");
    f.Unidades->qryApartamentos->First();
    EXPECT_EQ(f.Unidades->qryApartamentos->FieldByName("PROD_APTO")->AsInteger(), 101); // free first
    QApplication::processEvents();
    // Free: lime with a green house; occupied: red with white text and a red house.
    EXPECT_EQ(UnitPixel(f, 0, 1, {2, 2}), QColor(0, 255, 0));
    EXPECT_EQ(UnitPixel(f, 1, 1, {2, 2}), QColor(255, 0, 0));
    EXPECT_EQ(UnitPixel(f, 0, 0, {5 + 8, 3 + 5}), QColor(0, 160, 0));
    EXPECT_EQ(UnitPixel(f, 1, 0, {5 + 8, 3 + 5}), QColor(210, 0, 0));
    // The reservation from tomorrow shows the flag and its hint.
    EXPECT_EQ(UnitPixel(f, 0, 0, {4 + 6, 0 + 3}), QColor(210, 0, 0));
    const QRect icone = f.Unidades->suiDBGrid2->visualRect(f.Unidades->suiDBGrid2->model()->index(0, 0));
    // The hint depends on the cell under the pointer, so the centre of the icon cell of the first
    // row is passed, where the reserved apartment 101 is.
    f.Unidades->HintDaUnidade(icone.center().x(), icone.center().y());
    EXPECT_EQ(f.Unidades->HintUnidade,
              "ENTRADA:" + QDateTime(hoje.addDays(1), QTime(14, 0)).toString("dd/MM/yyyy HH:mm") +
                  " SAÍDA:" + QDateTime(hoje.addDays(3), QTime(12, 0)).toString("dd/MM/yyyy HH:mm") +
                  "\nFAMÍLIA SOUZA\n----------------------------------");
    // The hint window is the browser's own, inside the form: the picture shows it.
    ASSERT_TRUE(f.Unidades->JanelaHint->isVisible());
    EXPECT_EQ(f.Unidades->JanelaHint->text(), f.Unidades->HintUnidade);
    // The hint must lie inside the form, whatever the position of the cell it belongs to.
    EXPECT_TRUE(f.rect().contains(f.Unidades->JanelaHint->geometry()));
    vcltest::SavePng(&f, "sales_browser_hotel_units");
    vcltest::FireTimer(f.Unidades->Timer3);
    EXPECT_EQ(f.Unidades->HintUnidade, QString());
    EXPECT_FALSE(f.Unidades->JanelaHint->isVisible());

    // Popup 4 from the list: everything but the check-in; from a free unit only the check-in.
    f.MenuHotelPopup();
    EXPECT_FALSE(f.miCheckinHotel->Enabled());
    EXPECT_TRUE(f.miTrocarCliente->Enabled());
    f.activateWindow();
    // The menu looks at which grid has the focus. With the units grid focused it judges the
    // current unit, and with any other control the selected stay, so the focus is set and checked
    // first.
    f.Unidades->suiDBGrid2->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(Application->FocusedControl(), f.Unidades->suiDBGrid2);
    f.Unidades->qryApartamentos->First();
    f.MenuHotelPopup();
    EXPECT_TRUE(f.miCheckinHotel->Enabled());
    EXPECT_FALSE(f.miTrocarCliente->Enabled());
    // Free units come first, so Last is the occupied 102. The menu switches to the commands of a
    // stay, and the main result moves to that unit's stay, 300.
    f.Unidades->qryApartamentos->Last();
    f.MenuHotelPopup();
    EXPECT_FALSE(f.miCheckinHotel->Enabled());
    EXPECT_TRUE(f.miTrocarCliente->Enabled());
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 300); // the unit's stay

    // An occupied apartment opens nothing.
    f.Unidades->qryApartamentos->Last();
    vcltest::ExpectDialog("Apartamento Ocupado!");
    f.CheckinUnidade();
    // The refusal must leave no apartment set aside for a later check-in.
    EXPECT_EQ(f.AptoCheckin, QString());

    // Parking: the spaces of the open entries, each a car, all occupied.
    Business("ESTACIONAMENTO");
    st.Exec("UPDATE VENDAITEM SET NR_VAGA = 7 WHERE NOTA_FISCAL = 300");
    // The form was made as a hotel, so its mode is changed along with the company's before it is
    // opened again and the units are read anew.
    f.Ramo = "ESTACIONAMENTO";
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    f.AbreUnidades();
    ASSERT_EQ(f.Unidades->qryApartamentos->RecordCount(), 1);
    EXPECT_EQ(f.lblOcupados->Caption(), "Ocupado(s)");
    EXPECT_EQ(f.lblOcupadosQtde->Caption(), "001");
    QApplication::processEvents();
    // Here the text cell is lime although the space is occupied, unlike the red of an occupied
    // apartment; the first cell has the blue of the car.
    EXPECT_EQ(UnitPixel(f, 0, 1, {2, 2}), QColor(0, 255, 0));
    EXPECT_EQ(UnitPixel(f, 0, 0, {3 + 2, 1 + 8}), QColor(30, 80, 200));
    vcltest::ExpectDialog("Apartamento Ocupado!");
    f.CheckinUnidade();
    vcltest::SavePng(&f, "sales_browser_parking_units");
}

// A button whose screen is not registered is off and says so in its hint. "Check-out de hoje" and
// "Visualizar Check-in" are shortcuts that set preset, boxes and period together, and each must
// give the same result however the filters were left.
TEST_F(BrowserScreen, TheStayButtonsWaitForTheirScreensAndCheckoutOfTodayFilters)
{
    Business("HOTEL");
    TpesqVendaF& f = Browser();
    PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
    for (TButton* b : {f.btnReservas, f.btnDataEntrada, f.btnOutrosServicos, f.btnContasReceber}) {
        EXPECT_FALSE(b->Enabled()) << b->Caption().toStdString();
        EXPECT_TRUE(b->Hint().contains("ainda não está disponível")) << b->Caption().toStdString();
    }
    ASSERT_TRUE(f.btnCheckoutHoje->Visible());
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(9, 0)); };
    // The period takes its day from the browser's clock, so the fixed 10/12/2026 appears and not
    // the day of the run.
    vcltest::Press(f.btnCheckoutHoje);
    EXPECT_TRUE(f.Filtros->rbPreset[0]->Checked());
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), "10/12/2026");
    EXPECT_FALSE(f.Filtros->cbTodosOsDias->Checked());
    vcltest::Press(f.btnProdutos); // "Visualizar Check-in": the open stays of every day
    EXPECT_TRUE(f.Filtros->rbPreset[1]->Checked());
    EXPECT_TRUE(f.Filtros->cbTodosOsDias->Checked());
    EXPECT_EQ(f.edtPesquisa->Text(), QString());
    // Pressed again, with the boxes changed by hand under its radio: the check-outs of today
    // again, not the check-ins.
    vcltest::Press(f.btnCheckoutHoje);
    // Changing the boxes directly leaves the first preset's radio still checked. Pressing the
    // button again then changes no radio, so the boxes have to be set in spite of that.
    f.Filtros->cbStatus[1]->SetChecked(true);
    f.Filtros->cbStatus[0]->SetChecked(false);
    ASSERT_TRUE(f.Filtros->rbPreset[0]->Checked());
    vcltest::Press(f.btnCheckoutHoje);
    // Only the first box may be checked again, the state of the preset before the change by hand.
    for (size_t k = 0; k < f.Filtros->cbStatus.size(); ++k) EXPECT_EQ(f.Filtros->cbStatus[k]->Checked(), k == 0) << k;
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), "10/12/2026");
    EXPECT_FALSE(f.Filtros->cbTodosOsDias->Checked());
}
