// The receivables console, the collection type register and the type picker offscreen, with
// scripted answers, on a real database; and the console opened through the main window's registry.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadDesfazerLctoU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "finance/receivables/cadTpCobrancaU.h"
#include "finance/receivables/relReceberU.h"
#include "people/PeopleScreens.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/SalesScreens.h"
#include "tests/support/Golden.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// The fixed "today" that Console() hands to the screen, so that days late, and the interest from
// them, do not depend on when the test runs. Against 15 March, row 1 (due 5 March) is 10 days
// late, row 3 (due 10 March) is 5 days late and row 2 (due 5 April) is not due yet. Moving this
// date changes the interest figures expected below.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

// Fixture shared by the screen tests: SetUp fills a fresh station database with a user, two
// customers, an interest rate, one collection type and four receivables, and the tests open the
// console through Console() and read its listing through Listed(). The expected codes and sums
// come from these rows, so changing one of them means recomputing expectations in several tests.
class ConsultaReceberTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // dadosF is a global pointer that the screens use too; it is aimed at the station's data
        // module and does not own it. The code 7 given to it below has to match the USUARIOS row,
        // because tests look for 7 in the columns that record who undid, changed or excluded a
        // row.
        dadosF = st.dados.get();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        dadosF->UserCode = 7;
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (8, 'MARIA DA SILVA', "
                "'MARIA', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (9, 'JOSE SOUZA', 'JOSE', "
                "'ATIVO')");
        // The rate behind the expected interest: 3 per cent a month, simple, plus a fine of 2 per
        // cent once the due date has passed. Row 1 on 15 March gives 150 x 3% x 10/30 = 1,50 and
        // 150 x 2% = 3,00, so it is worth 154,50. Row 3 gives 80 x 3% x 5/30 = 0,40 and 80 x 2% =
        // 1,60.
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, "
                "3, 'S', 0, 2)");
        st.Exec("INSERT INTO CAD_TPCOBRANCA (TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO) VALUES (1, 'VISITA')");
        // Each row stands for a case: 1 is overdue and has a collection type, 2 is not yet due and
        // has neither type nor label, 3 is overdue and has a collection label but no type, 4 is
        // already settled. Rows 1 and 2 belong to customer 8 and share document 77; rows 3 and 4
        // belong to customer 9 and have no document. Values follow the column order of the INSERT
        // below.
        const char* rows[] = {
            "(1, 8, 'N', '2024-03-05', 1, 150, 'MENSALIDADE MARÇO', 1, '2024-02-20', NULL, 77)",
            "(2, 8, 'N', '2024-04-05', 2, 150, 'MENSALIDADE ABRIL', NULL, NULL, NULL, 77)",
            "(3, 9, 'N', '2024-03-10', 1, 80, 'CONSERTO', NULL, NULL, 'COBRADOR', NULL)",
            "(4, 9, 'S', '2024-03-01', 1, 60, 'PEÇAS', NULL, NULL, NULL, NULL)",
        };
        for (const char* r : rows)
            st.Exec(QString("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, "
                            "VL_PARCELA, DESCRICAO, "
                            "TPCOBRANCA_CODIGO, DT_COBRANCA, REC_COBRANCA, NF) VALUES %1")
                        .arg(r));
    }
    void TearDown() override
    {
        // The console goes first, while the station, its database and the hooks still exist. The
        // registries and hooks cleared after it are static, so whatever a test registered would
        // otherwise be seen by the next one, and a Keypad lambda would keep references to locals
        // of a finished test.
        console.reset();
        PrincipalScreens::Reset();
        PeopleScreens::ReceivablesConsole() = nullptr;
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Builds a new console, destroying the one from an earlier call, and fixes its date before it
    // is shown. The reference stays valid until the next call or TearDown. The form is returned
    // unshown, so that a test can set opening options such as FiltrarAoAbrir before ShowForm.
    TcadConsultaReceberF& Console()
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        console->Hoje = kHoje;
        return *console;
    }
    // Returns the receivable codes in the order the query gives them, which is also the grid's row
    // order. It walks the console's own query, so the current record moves during the walk and is
    // put back by record number at the end.
    QList<int> Listed()
    {
        QList<int> out;
        TQuery* q = console->qryReceber;
        const int keep = q->RecNo();
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("REC_CODIGO")->AsInteger();
        // On an empty listing there is no record to go back to, so a record number of zero or less
        // is not restored.
        if (keep > 0) q->SetRecNo(keep);
        return out;
    }
    // Declared before the console, so that even without TearDown the console would be destroyed
    // first: members go in reverse order, and the screen works on the station's data.
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
};

TEST_F(ConsultaReceberTela, FiltersListsAndTotals)
{
    TcadConsultaReceberF& f = Console();
    // Both options are set before the form is shown because they act on opening: the listing is
    // expected right after ShowForm with no press of "Filtrar", and the settled row 4 is left out.
    f.FiltrarAoAbrir = true;
    f.SemRecebidas = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Contas a Receber");
    // Due-date order, not code order: 5 March, 10 March, 5 April.
    EXPECT_EQ(Listed(), (QList<int>{1, 3, 2}));
    EXPECT_TRUE(f.edtEmpresa->Enabled()); // the company lookup
    EXPECT_EQ(f.edtEmpresa->Text(), "TODAS");
    for (TButton* b : f.LaterButtons) EXPECT_FALSE(b->Enabled()) << b->Caption().toStdString();
    // The totals wait for the first page to be on screen.
    EXPECT_EQ(f.lblJuros->Caption(), "Juros:");
    // Fires the timer by hand instead of waiting for it. Before this the label still holds its
    // bare caption. Afterwards the totals cover the three open rows: 150 + 80 + 150 = 380,00, from
    // two distinct customers, a count shown with two digits.
    vcltest::FireTimer(f.tmTotais);
    EXPECT_EQ(f.lblJuros->Caption(), "Juros: 6,50"); // 1: 1,50 + 3,00 of fine; 3: 0,40 + 1,60
    EXPECT_EQ(f.lblTotalContas->Caption(), "Total Contas 3: 380,00");
    EXPECT_EQ(f.lblQtdClientes->Caption(), "Qtd.Clientes: 02");

    // One row: its own values on the "Selecionados ->" line.
    f.qryReceber->First();
    f.Soma();
    EXPECT_EQ(f.lblSelLiqui->Caption(), "Líqui: 154,50");

    // Typed text, accents and case aside; quotes find nothing rather than everything.
    f.edtDescricao->SetText("MARCO");
    vcltest::Press(f.btnFiltrar);
    EXPECT_EQ(Listed(), QList<int>{1});
    // The quotes have to reach the search as plain characters. Were they to end the SQL literal,
    // the condition would hold for every row and the listing would come back full instead of
    // empty.
    f.edtDescricao->SetText("x' or '1'='1");
    vcltest::Press(f.btnFiltrar);
    EXPECT_EQ(Listed(), QList<int>());

    // "Início" fills "Fim"; "Zerar Filtro" puts the defaults back.
    f.edtInicio->SetText("01/03/2024");
    // The handler is called directly because SetText does not move the focus, and leaving the box
    // is what fills the end date. The start 01/03/2024 gives the last day of the same month,
    // 31/03/2024.
    f.edtInicio->OnExit(nullptr);
    EXPECT_EQ(f.edtFim->Text(), "31/03/2024");
    f.cbItem[ConsultaReceberRules::Excluidos]->SetChecked(true);
    vcltest::Press(f.btnZerar);
    EXPECT_EQ(f.edtInicio->Text(), "");
    EXPECT_EQ(f.edtDescricao->Text(), "");
    EXPECT_FALSE(f.cbItem[ConsultaReceberRules::Excluidos]->Checked());
    EXPECT_TRUE(f.cbItem[ConsultaReceberRules::AReceber]->Checked());
    vcltest::Press(f.btnFiltrar);
    vcltest::FireTimer(f.tmTotais);
    EXPECT_FALSE(vcltest::SavePng(&f, "consulta_receber").isEmpty());

    // A date that does not convert fails the listing and leaves "Filtrar" enabled.
    f.edtInicio->SetText("31/02/2024");
    EXPECT_ANY_THROW(f.Filtrar());
    EXPECT_TRUE(f.btnFiltrar->Enabled());

    // "Travar CTRL" is the grid's own toggle.
    vcltest::Press(f.btnTravarCtrl);
    EXPECT_TRUE(f.CtrlTravado());
    EXPECT_EQ(f.btnTravarCtrl->Caption(), "Destravar CTRL");
}

TEST_F(ConsultaReceberTela, PickerWithOnlyEmBrancoListsRowsWithoutTypeOrLabel)
{
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    // The answer is scripted before the button is pressed, since the picker is modal and Press
    // does not return until it closes. "EM BRANCO" is the first entry and stands for rows with
    // neither a type nor a label.
    vcltest::ExpectModal<TSelecionaTpCobrancaF>([](TSelecionaTpCobrancaF& p) {
        EXPECT_EQ(p.lbDisponiveis->Items().Strings(0), "EM BRANCO");
        p.lbDisponiveis->SetItemIndex(0);
        vcltest::Press(p.btnIncluir);
        vcltest::Press(p.btnConfirmar);
    });
    vcltest::Press(f.btnSelecionarTipos);
    EXPECT_EQ(f.lblTiposSelecionados->Caption(), "1 Tipo de Cobrança selecionado.");
    // Confirming the picker lists by itself; "Filtrar" is not pressed. Row 1 drops out for its
    // type, row 3 for its label "COBRADOR" and row 4 because it is settled.
    EXPECT_EQ(Listed(), QList<int>{2});
}

TEST_F(ConsultaReceberTela, RegisterDeletesATypeInUse)
{
    TcadTpCobrancaF f(nullptr);
    vcltest::ShowForm(&f);
    // F5 has two meanings here, and the caption tells which one applies: cancel while a new
    // description is being entered, delete once an existing type is in the box, as seen further
    // down after Locate.
    EXPECT_EQ(f.btnExcluir->Caption(), "F5 - Cancelar");
    vcltest::Type(f.edtDescricao, "telefone");
    vcltest::PressKey(f.edtDescricao, VK_F4);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TPCOBRANCA WHERE TPCOBRANCA_DESCRICAO = 'TELEFONE'").toInt(), 1);
    EXPECT_FALSE(vcltest::SavePng(&f, "tipos_cobranca").isEmpty());

    // Empty description: nothing saved, the focus on the box.
    vcltest::PressKey(f.edtDescricao, VK_F4);
    EXPECT_TRUE(f.edtDescricao->hasFocus());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TPCOBRANCA").toInt(), 2);

    // The focus is moved to the grid and a record is chosen there, which brings its description
    // into the box and turns F5 into a delete. Type 1 is the one receivable 1 uses.
    f.suiDBGrid1->SetFocus();
    f.qryTipos->Locate("TPCOBRANCA_CODIGO", 1, {});
    EXPECT_EQ(f.edtDescricao->Text(), "VISITA");
    EXPECT_EQ(f.btnExcluir->Caption(), "F5 - Excluir");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(f.suiDBGrid1, VK_F5);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TPCOBRANCA WHERE TPCOBRANCA_CODIGO = 1").toInt(), 0);
    // Deleting a type in use is allowed: the receivables that pointed at it lose the code, so none
    // is left with a reference to a deleted type, while their collection date stays.
    EXPECT_TRUE(st.Value("SELECT TPCOBRANCA_CODIGO FROM RECEBER WHERE REC_CODIGO = 1").isNull());
    EXPECT_FALSE(st.Value("SELECT DT_COBRANCA FROM RECEBER WHERE REC_CODIGO = 1").isNull());
}

TEST_F(ConsultaReceberTela, CallersOpenTheRegisteredConsole)
{
    TprincipalF window;
    cadConsultaReceberU::RegisterScreen();
    ASSERT_TRUE(PrincipalScreens::Available("TcadConsultaReceberF"));
    // The sale screen: its number and FiltrarAoAbrir.
    SalesScreens::ConsoleRequest() = {};
    SalesScreens::ConsoleRequest().DocumentMode = true;
    SalesScreens::ConsoleRequest().NumberFilter = "77";
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_EQ(c.edtNumero1->Text(), "77");
        EXPECT_TRUE(c.FiltrarAoAbrir);
        EXPECT_TRUE(c.qryReceber->Active());
        EXPECT_TRUE(c.cbItem[ConsultaReceberRules::Recebidas]->Checked());
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadConsultaReceberF", window));
    EXPECT_FALSE(SalesScreens::ConsoleRequest().DocumentMode); // spent
    // The point of sale's F4: one customer, the filter side hidden.
    SalesScreens::ConsoleRequest().PorCliente = true;
    SalesScreens::ConsoleRequest().CustomerText = "9-JOSE SOUZA";
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_TRUE(c.PorCliente);
        EXPECT_FALSE(c.PageControl1->Visible());
        EXPECT_FALSE(c.cbTodosClientes->Checked());
        // Customer 9 also has row 4, settled and due on 1 March, which would come ahead of row 3
        // in due-date order. Finding row 3 first therefore shows that the settled row is not
        // listed in this mode.
        EXPECT_EQ(c.qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 3);
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadConsultaReceberF", window));
    // The customer screen: the customer, listed at once with the settled rows.
    ASSERT_TRUE(PeopleScreens::ReceivablesConsole());
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_TRUE(c.FiltrarAoAbrir);
        EXPECT_EQ(c.edtCliente->Text(), "8-MARIA DA SILVA");
        QList<int> codes;
        for (c.qryReceber->First(); !c.qryReceber->Eof(); c.qryReceber->Next())
            codes << c.qryReceber->FieldByName("REC_CODIGO")->AsInteger();
        EXPECT_EQ(codes, (QList<int>{1, 2}));
    });
    PeopleScreens::ReceivablesConsole()("8-MARIA DA SILVA");
    // The sales browser's container mode: the customer and, with Ctrl, the document and the
    // first eight options; listed at once.
    SalesScreens::ConsoleRequest().FromBrowser = true;
    SalesScreens::ConsoleRequest().CustomerText = "9-JOSE SOUZA";
    SalesScreens::ConsoleRequest().NumberFilter = "77";
    SalesScreens::ConsoleRequest().AllKinds = true;
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_TRUE(c.DaPesquisa);
        EXPECT_EQ(c.edtNumero1->Text(), "77");
        EXPECT_EQ(c.edtCliente->Text(), "9-JOSE SOUZA");
        EXPECT_FALSE(c.cbTodosClientes->Checked());
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(c.cbItem[i]->Checked()) << i;
        // Document 77 is on rows of customer 8 while this request names customer 9, so the check
        // is that the query was opened at once, not which rows it holds.
        EXPECT_TRUE(c.qryReceber->Active());
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadConsultaReceberF", window));
    EXPECT_FALSE(SalesScreens::ConsoleRequest().FromBrowser); // spent
    // The main window's button: no settings.
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_FALSE(c.qryReceber->Active());
        EXPECT_TRUE(c.PageControl1->Visible());
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadConsultaReceberF", window));
}

TEST_F(ConsultaReceberTela, BatchUndoAsksTheKeypadAndRefusesASettledBatch)
{
    // Rows 20 and 21 share the same moment in DT_VENDA and so form one batch, though their
    // customers differ; row 22, a day later and settled, is a second batch. The fixture's own rows
    // have no DT_VENDA and do not appear.
    const char* rows[] = {"(20, 8, 'N', '2024-02-01 10:00:00', -16)", "(21, 9, 'N', '2024-02-01 10:00:00', -16)",
                          "(22, 9, 'S', '2024-02-02 10:00:00', -16)"};
    for (const char* r : rows)
        st.Exec(QString("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENDA, COD_SETOR) VALUES %1")
                    .arg(r));
    dadosF->OpenUsuarios("OPER1");
    TcadDesfazerLctoF f(nullptr);
    vcltest::ShowForm(&f);
    // Row 0 of the grid holds the titles, so three rows mean two batches. Cells takes the column
    // first: column 1 of row 2 is the number of instalments in the older batch, which is 2.
    ASSERT_EQ(f.grdLotes->RowCount(), 3);
    EXPECT_EQ(f.grdLotes->Cells(1, 2), "2");
    // The settled batch (the newest, first): refused, nothing excluded.
    f.grdLotes->SetRow(1);
    int asked = 0;
    // The hook stands in for the supervisor's keypad. It returns true when the keypad was
    // cancelled, so false means "go on", and it leaves the supervisor's code in
    // AuthorisingUserCode for the screen to record. It captures locals by reference and must not
    // be called once the test body has ended.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        ++asked;
        EXPECT_EQ(right + "/" + title, "EXCLUIR_RECEBER/EXCLUIR CONTAS RECEBER");
        dadosF->AuthorisingUserCode = 60;
        return false;
    };
    // The dialogs are expected in this order: confirmation, then the refusal. The keypad is asked
    // as well, even for a batch that turns out to be settled, which is why the count below reaches
    // 2 after two presses.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer estes lançamentos?", mrOk);
    vcltest::ExpectDialog("Existem parcelas recebidas neste lançamento! Desfaça os recebimentos antes.");
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NOT NULL").toInt(), 0);
    f.grdLotes->SetRow(2);
    vcltest::ExpectDialog("Tem certeza que deseja desfazer estes lançamentos?", mrOk);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(asked, 2);
    // Both users are recorded: 7, who is logged in, as the one who excluded, and 60, from the
    // keypad, as the one who authorised. The batch then leaves the grid, so its rows fall from 3
    // to 2, titles included.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU = 7 AND USUARIO_AUTORIZOU = 60").toInt(), 2);
    EXPECT_EQ(f.grdLotes->RowCount(), 2);
    // A cancelled keypad stops without change.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return true; };
    // Row 1 is again the settled batch, yet no refusal is scripted this time: a cancelled keypad
    // ends the action before the check for settled instalments is reached.
    f.grdLotes->SetRow(1);
    vcltest::ExpectDialog("Tem certeza que deseja desfazer estes lançamentos?", mrOk);
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NOT NULL").toInt(), 2);
}


// The grid: a right click on the first rows gives the row menu (the column toggles only over the
// titles); a plain click selects its row alone, Ctrl adds; "Filtrar" drops the old selection's sums.
TEST_F(ConsultaReceberTela, GridClicksMenuAndSelectionSums)
{
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.Filtrar();
    // The clicks below use rows 0 to 2, so fewer than three records would leave a click without a
    // row to land on.
    ASSERT_GE(f.qryReceber->RecordCount(), 3);
    TDBGrid* grid = f.suiDBGrid1;
    QAbstractItemView* view = grid;
    auto rowPoint = [&](int row) { return view->visualRect(view->model()->index(row, 3)).center(); };
    // The popup handler decides between row actions and column toggles from where the mouse
    // pointer is, not from an argument. The pointer therefore has to be placed, in screen
    // coordinates, before the handler is called.
    auto menuAt = [&](const QPoint& globalPoint) {
        QCursor::setPos(globalPoint);
        f.pmParcelas->OnPopup(nullptr);
    };
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        menuAt(view->viewport()->mapToGlobal(rowPoint(row)));
        EXPECT_TRUE(f.ItensMenu["&Baixar Parcela"]->Visible());
        EXPECT_TRUE(f.ItensMenu["&Excluir"]->Visible());
    }
    menuAt(grid->horizontalHeader()->mapToGlobal(grid->horizontalHeader()->rect().center()));
    EXPECT_FALSE(f.ItensMenu["&Excluir"]->Visible());
    EXPECT_TRUE(f.ItensMenu["Vlr.Juros"]->Visible());

    // Sends a real press and release to the viewport, the widget that receives a grid's mouse
    // events, with the modifiers carried by the events themselves. On the release the button state
    // is NoButton, as Qt reports it once the last button is up.
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        const QPointF at = rowPoint(row);
        const QPointF global = view->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(view->viewport(), &release);
    };
    click(0, Qt::NoModifier);
    click(1, Qt::NoModifier);
    EXPECT_EQ(grid->SelectedRows().size(), 1u);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows().size(), 2u);
    f.Soma();
    EXPECT_NE(f.lblSelBruto->Caption(), "Bruto: 0,00");
    // Listing again drops the selection, so the sums of the old selection must go back to zero
    // too; otherwise the line would show amounts of rows that are no longer selected.
    f.Filtrar();
    EXPECT_EQ(f.lblSelBruto->Caption(), "Bruto: 0,00");
}

TEST_F(ConsultaReceberTela, RowMenuUndoAndExclusion)
{
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    // Row 4 is settled, and the undo further down needs it listed both before and after it becomes
    // open again.
    f.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    f.Filtrar();
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 4));

    // Over the titles: the sixteen column toggles instead of the row actions.
    f.PrepararMenu(true);
    for (const QString& t : ConsultaReceberGridRules::ColumnToggles())
        EXPECT_TRUE(f.ItensMenu[t]->Visible()) << t.toStdString();
    EXPECT_FALSE(f.ItensMenu["&Excluir"]->Visible());
    f.ItensMenu["Vlr.Juros"]->Click();
    EXPECT_TRUE(f.ItensMenu["Vlr.Juros"]->Checked());
    f.PrepararMenu(false);
    EXPECT_TRUE(f.ItensMenu["&Excluir"]->Visible());
    EXPECT_FALSE(f.ItensMenu["Vlr.Juros"]->Visible());
    EXPECT_FALSE(f.ItensMenu["&Baixar Parcela"]->Enabled()); // settled, and no settlement screen here

    // Without the right "Alterar" carries the padlock until a supervisor opens it, once.
    EXPECT_EQ(f.ItensMenu["Alterar"]->Tag(), 1);
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        dadosF->AuthorisingUserCode = 60;
        return false;
    };
    f.ItensMenu["Alterar"]->Click();
    // PrepararMenu is what the popup runs each time it opens. After the supervisor's approval the
    // next call shows the item unlocked (tag 0) and uses the approval up, so the call after that
    // has the padlock back (tag 1) and "Nº V&enda" disabled.
    f.PrepararMenu(false);
    EXPECT_EQ(f.ItensMenu["Alterar"]->Tag(), 0);
    f.PrepararMenu(false);
    EXPECT_EQ(f.ItensMenu["Alterar"]->Tag(), 1);
    EXPECT_FALSE(f.ItensMenu["Nº V&enda"]->Enabled());

    // Undo of the settled row, authorised by the keypad's user.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer recebimentos?", mrOk);
    f.ItensMenu["&Desfazer Recebimentos"]->Click();
    // In SQL, joining text with a NULL gives NULL, so the comparison also proves that all three
    // columns were written: "N" for open again, 7 for the user who undid it, 60 for the
    // supervisor.
    EXPECT_EQ(
        st.Value("SELECT BO_RECEBIDA || USUARIO_DESFEZ || '/' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = 4")
            .toString(),
        "N7/60");
    EXPECT_EQ(f.qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 4);

    // "Nº V&enda" and the archive mark, back on the row afterwards.
    f.ItensMenu["Alterar"]->Click();
    f.PrepararMenu(false);
    EXPECT_TRUE(f.ItensMenu["Nº V&enda"]->Enabled());
    vcltest::ExpectInput("Nº", "555");
    f.ItensMenu["Nº V&enda"]->Click();
    EXPECT_EQ(st.Value("SELECT NF FROM RECEBER WHERE REC_CODIGO = 4").toInt(), 555);
    EXPECT_EQ(f.qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 4);
    vcltest::ExpectDialog("Tem certeza que deseja arquivar?", mrOk);
    f.ItensMenu["Arquivar Conta (Guardar)"]->Click();
    EXPECT_EQ(st.Value("SELECT REC_ARQUIVADA FROM RECEBER WHERE REC_CODIGO = 4").toString(), "S");

    // Delete in the grid excludes the current row.
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 3));
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    EXPECT_EQ(
        st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = 3").toString(),
        "7/60");
    // The exact sequence of rights and titles asked for. Undoing a settlement uses a different
    // right from changing or excluding, and changing the number and archiving add no request of
    // their own.
    EXPECT_EQ(asked, (QStringList{"EXCLUIR_RECEBER/ALTERAR CONTA RECEBER", "EXCLUIR_VENDA/DESFAZER BAIXA RECEBER",
                                  "EXCLUIR_RECEBER/ALTERAR CONTA RECEBER", "EXCLUIR_RECEBER/EXCLUIR CONTAS RECEBER"}));
    // A double click on an order's row: its viewer comes later.
    st.Exec("UPDATE RECEBER SET NR_OS = 5 WHERE REC_CODIGO = 1");
    f.Filtrar();
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 1));
    vcltest::ExpectDialog("A tela \"Visualizando O.S.\" ainda não está disponível.");
    f.AbrirOrigem();
    EXPECT_FALSE(vcltest::SavePng(&f, "consulta_receber_cores").isEmpty());
}

// "* Visualizar Cheques *" opens the cheque console on the row's receipt, and only on a row paid
// partly by cheque.
TEST_F(ConsultaReceberTela, ChequesOfTheRowsReceipt)
{
    cadChequesU::RegisterScreen();
    // Row 4 gets receipt 55 with 40 paid by cheque, matched by cheques 101 and 102 of 20 each. Row
    // 5 gets receipt 56 paid wholly in cash.
    st.Exec("UPDATE RECEBER SET RECTO_CODIGO = 55, VL_REC_CHEQUE = 40 WHERE REC_CODIGO = 4");
    st.Exec(
        "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, RECTO_CODIGO, "
        "VL_REC_DINHEIRO) VALUES (5, 9, 'S', '2024-03-02', 1, 30, 56, 30)");
    // Cheque 103 is put on receipt 56 on purpose. It must not show up for row 4, although the
    // customer is the same, and it does not enable the menu item on row 5, which shows that the
    // item follows the amount paid by cheque on the receivable itself.
    for (int nr : {101, 102, 103})
        st.Exec(
            "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, COD_CLIENTE, RECTO_CODIGO, VL_CHEQUE, DT_PREDATADO, "
            "DT_EMISSAO, COD_DEPARTAMENTO) VALUES (?, ?, 237, 9, ?, 20, '2024-04-01', '2024-03-01', 1)",
            {nr, nr, nr == 103 ? QVariant(56) : QVariant(55)});
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    f.Filtrar();
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 5));
    f.PrepararMenu(false);
    EXPECT_FALSE(f.ItensMenu["* Visualizar Cheques *"]->Enabled()); // paid in cash
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 4));
    f.PrepararMenu(false);
    ASSERT_TRUE(f.ItensMenu["* Visualizar Cheques *"]->Enabled());
    std::set<int> listed;
    vcltest::ExpectModal<TcadChequesF>([&](TcadChequesF& c) {
        TQuery* q = c.qryCheques;
        for (q->First(); !q->Eof(); q->Next()) listed.insert(q->FieldByName("NR_CHEQUE")->AsInteger());
    });
    f.ItensMenu["* Visualizar Cheques *"]->Click();
    EXPECT_EQ(listed, (std::set<int>{101, 102}));
}

// The printed list's pages as pdftotext reads them, without the moment they were printed.
QString ListText(TrelReceberF& report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lista.pdf");
    if (!report.QuickRep1->Pages().ExportToPDF(pdf)) return QString();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression("Data: \\d\\d/\\d\\d/\\d{4} +Hora: \\d\\d:\\d\\d:\\d\\d"), "Data: -- Hora: --");
    return text;
}

// "Imprimir": the list by customer with the console's figures, "Imprimir &Juros" on and off, all
// periods and a period with a customer; a second render prints the same sums.
TEST_F(ConsultaReceberTela, PrintedListByCustomer)
{
    dadosF->UserLogin = "OPER1";
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'CENTRO')");
    st.Exec("UPDATE CLIENTES SET ENDERECO_RESIDENCIAL = 'RUA DAS FLORES', BAIRRO_CODIGO = 3, EMAIL = "
            "'maria@exemplo.com.br', "
            "CLI_CREDITO = 15 WHERE COD_CLIENTE = 8");
    st.Exec("UPDATE CLIENTES SET ENDERECO_RESIDENCIAL = 'AV. BRASIL', NR_RESIDENCIAL = '120', BAIRRO_RESIDENCIAL = "
            "'VILA NOVA' "
            "WHERE COD_CLIENTE = 9");
    // Part of the second instalment received, the rest still open: struck through.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 100, VL_RESTANTE = 50, DT_PGTO = '2024-03-12 "
            "10:30:00', "
            "RECTO_CODIGO = 31 WHERE REC_CODIGO = 2");
    // More discount than interest: a negative interest-minus-discount.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_JUROS = 2, VL_DESCONTO = 5, VL_REC_DINHEIRO = 57, "
            "DT_PGTO = '2024-03-02 09:00:00' WHERE REC_CODIGO = 4");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    f.cbTotalizar->SetChecked(true);
    f.Filtrar();
    struct TCase {
        bool Juros;
        const char *Inicio, *Fim, *Cliente, *Golden;
    } cases[] = {
        {true, "", "", nullptr, "lista-receber.txt"},
        {false, "", "", nullptr, "lista-receber-sem-juros.txt"},
        {true, "01/03/2024", "31/03/2024", "9 - JOSE SOUZA", "lista-receber-cliente.txt"},
    };
    for (const TCase& c : cases) {
        f.cbImprimirJuros->SetChecked(c.Juros);
        f.edtInicio->SetText(c.Inicio);
        f.edtFim->SetText(c.Fim);
        f.cbTodosClientes->SetChecked(!c.Cliente);
        f.edtCliente->SetText(c.Cliente ? c.Cliente : "TODOS");
        bool shown = false;
        f.ShowReport = [&](TrelReceberF& report) {
            // Set before the assertions: a failed ASSERT inside the lambda leaves just the lambda,
            // and the check after the press should tell whether the report was shown at all, apart
            // from whether its content was right.
            shown = true;
            ASSERT_TRUE(report.PreparePages()) << report.QuickRep1->ErrorText().toStdString();
            const QString first = ListText(report);
            EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + c.Golden, first)) << c.Golden;
            // The preview renders again to print: the same figures.
            ASSERT_TRUE(report.PreparePages());
            EXPECT_EQ(ListText(report), first) << c.Golden;
            if (c.Juros && !c.Cliente) {
                // Groups come in name order, so JOSE SOUZA is 0 and MARIA DA SILVA is 1. The -3 is
                // row 4's 2 - 5; the open row 3 adds nothing to it. A group's Linhas holds indexes
                // into the report's own Linhas, hence the double lookup; Maria's second line is
                // the part-paid row 2.
                ASSERT_EQ(report.Grupos.size(), 2);
                EXPECT_EQ(report.Grupos[0].Cliente, "JOSE SOUZA");
                EXPECT_EQ(report.Grupos[0].JurosDesc, rtl::Currency(-3));
                EXPECT_TRUE(RelReceberRules::StruckThrough(report.Linhas[report.Grupos[1].Linhas[1]]));
                EXPECT_FALSE(RelReceberRules::StruckThrough(report.Linhas[report.Grupos[1].Linhas[0]]));
                QDir().mkpath(vcltest::OutputFolder());
                EXPECT_TRUE(report.QuickRep1->Pages().PageImage(0, 96).save(
                    QDir(vcltest::OutputFolder()).filePath("lista_receber.png")));
            }
        };
        vcltest::Press(f.btnImprimir);
        EXPECT_TRUE(shown) << c.Golden;
        EXPECT_TRUE(f.btnImprimir->Enabled());
    }
    // The console keeps the print's sort.
    EXPECT_EQ(f.CampoOrdem, "NOME_RAZAO,DT_VENDA");
}

// The row states as the grid paints them: the background (or the text) of a cell of each row.
TEST_F(ConsultaReceberTela, GridPaintsTheRowStates)
{
    namespace G = ConsultaReceberGridRules;
    st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, BOLETO_EMAILENVIADO) VALUES (5, 1)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, STATUS_NOTA) VALUES (600, '2024-03-01 10:00:00', 'EMITIDA')");
    // One case for each painted state: Estado is the list of assignments that puts the row in that
    // state, Campo the column whose cell is looked at. A default QColor is invalid and means that
    // side is not checked, so case 12 is judged by its text and the others by their background.
    // Case 23 carries both receipt numbers and shows that the fiscal one decides the colour.
    struct TCase {
        int Codigo;
        const char* Estado; // the columns that give the row its state
        const char* Campo;  // the cell looked at
        QColor Fundo, Texto;
    } cases[] = {
        {11, "USUARIO_EXCLUIU = 7", "DESCRICAO", G::CorExcluida(), {}},
        {12, "BO_RECEBIDA = 'S', DT_VENCIMENTO = '2024-03-01', VL_REC_DINHEIRO = 10", "DESCRICAO", {}, G::CorBaixada()},
        {13, "REC_REPARCELAMENTO = 1", "DESCRICAO", G::CorReparcelamento(), {}},
        {14, "BOLETO_CODIGO = 5", "PARCELA", G::CorBoletoEmail(), {}},
        {15, "REC_DEBAUTO = 1", "CLI_FANTASIA", G::CorDebAut(), {}},
        {16, "VL_REC_DINHEIRO = 3", "VL_RECEBIDO", G::CorRecebidoParcial(), {}},
        {17, "REC_ARQUIVADA = 'S'", "DESCRICAO", G::CorArquivadas(), {}},
        {18, "NFSE_NR = 44, NFSE_CAMINHO = 'nfse.xml'", "NF", G::CorNfse(), {}},
        {19, "NOTA_FISCAL = 600", "NF", G::CorNotaEmitida(), {}},
        {22, "RECIBO = 9, DT_VENDA = '2024-03-01'", "DT_VENDA", G::CorRecebidoParcial(), {}},
        {23, "RECIBO = 9, RECIBO_FISCAL = 4, DT_VENDA = '2024-03-01'", "DT_VENDA", G::CorReciboFiscal(), {}},
        {24, "NFSE_NR = 45, DT_VENDA = '2024-03-01'", "DT_VENDA", G::CorNfse(), {}},
    };
    for (const TCase& c : cases) {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
                "DESCRICAO, NF) "
                "VALUES (?, 9, 'N', '2024-04-20', 1, 10, 'ESTADO', 700)",
                {c.Codigo});
        // Estado is spliced into the statement because it holds whole assignments, which cannot be
        // bound as a parameter; the code is bound as usual.
        st.Exec(QString("UPDATE RECEBER SET %1 WHERE REC_CODIGO = ?").arg(c.Estado), {c.Codigo});
    }
    // Excluded and archived rows are listed on their own: a second row of each to stand on.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, DESCRICAO, "
            "REC_ARQUIVADA) VALUES (20, 9, 'N', '2024-04-20', 1, 10, 'OUTRA', 'S')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, DESCRICAO, "
            "USUARIO_EXCLUIU) VALUES (21, 9, 'N', '2024-04-20', 1, 10, 'OUTRA', 7)");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    f.resize(1800, 760); // every column in view
    TDBGrid* grid = f.suiDBGrid1;
    // The listing is run once for each group of rows that can appear together. In each pass Parada
    // is a row with no case of its own to be current: row 1 in the ordinary listing, 21 among the
    // excluded and 20 among the archived.
    const struct {
        int Parada; // the plain row the grid stands on
        bool Excluidos, Arquivadas;
        QList<int> Casos;
    } passes[] = {
        {1, false, false, {12, 13, 14, 15, 16, 18, 19, 22, 23, 24}}, {21, true, false, {11}}, {20, false, true, {17}}};
    for (const auto& pass : passes) {
        f.cbItem[ConsultaReceberRules::Excluidos]->SetChecked(pass.Excluidos);
        f.cbArquivadas->SetChecked(pass.Arquivadas);
        f.Filtrar();
        const QList<int> listed = Listed();
        // The current row is painted as selected: keep it on a plain one.
        ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", pass.Parada));
        grid->viewport()->repaint();
        // One picture serves all the cases of a pass. Cell rectangles from visualRect are in
        // viewport coordinates, so they can be used on the picture directly as long as one widget
        // pixel is one picture pixel.
        const QImage shot = grid->viewport()->grab().toImage();
        for (const TCase& c : cases) {
            if (!pass.Casos.contains(c.Codigo)) continue;
            // Listed() follows the query's order, so the position of a code in it is the row in
            // the grid. A code that is not listed gives -1 and stops the test at the next line
            // instead of sampling a wrong cell.
            const int row = int(listed.indexOf(c.Codigo));
            ASSERT_GE(row, 0) << c.Codigo << " not listed";
            int col = 0;
            while (col < grid->ColumnCount() && grid->Columns(col)->FieldName() != c.Campo) ++col;
            ASSERT_LT(col, grid->ColumnCount()) << c.Campo;
            const QRect cell = grid->visualRect(grid->Model()->index(row, col));
            ASSERT_TRUE(shot.rect().contains(cell.center())) << c.Codigo;
            // The background is read three pixels in from the top right corner, inside the border
            // and away from the middle of the cell, where the text runs. A cell whose top right is
            // at (200, 40) is read at (197, 43).
            if (c.Fundo.isValid()) { EXPECT_EQ(shot.pixelColor(cell.topRight() + QPoint(-3, 3)), c.Fundo) << c.Codigo; }
            if (c.Texto.isValid()) {
                // Smoothed letters blend with the background at their edges, so the position of a
                // pure text pixel cannot be known beforehand. The cell is scanned until one pixel
                // has exactly the expected colour.
                bool found = false;
                for (int y = cell.top(); y <= cell.bottom() && !found; ++y)
                    for (int x = cell.left(); x <= cell.right() && !found; ++x)
                        found = shot.pixelColor(x, y) == c.Texto;
                EXPECT_TRUE(found) << c.Codigo << ": no text in " << c.Texto.name().toStdString();
            }
        }
    }
}

// The row menu's small dialogs over a real database: the collection type set and cleared on every
// selected row (a bad date writes nothing), the due date with its boleto date moving only when
// "Alterado" is ticked, a cancelled group lookup and the description.
TEST_F(ConsultaReceberTela, SmallDialogsOverTheSelectedRows)
{
    // The right is granted before OpenUsuarios reads the user. No Keypad hook is set in this test,
    // so the menu actions have to run on the user's own right.
    st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S' WHERE CODIGO = 7");
    dadosF->OpenUsuarios("OPER1");
    st.Exec("UPDATE RECEBER SET TPCOBRANCA_CODIGO = 1, DT_COBRANCA = '2024-02-21 08:00:00' WHERE REC_CODIGO IN (2, 3)");
    st.Exec("UPDATE RECEBER SET DT_VENC_COBRANCA = '2024-03-10' WHERE REC_CODIGO = 3");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.Filtrar();
    ASSERT_EQ(Listed(), (QList<int>{1, 3, 2}));
    auto typeAndDate = [&](int rec) {
        return st
            .Value("SELECT COALESCE(TPCOBRANCA_CODIGO, 0) || '/' || COALESCE(CAST(DT_COBRANCA AS VARCHAR(30)), '-') "
                   "FROM RECEBER WHERE REC_CODIGO = ?",
                   {rec})
            .toString();
    };

    // The lookup cleared with Delete: "SALVAR" takes type and date from every selected row.
    f.SelecionarTodos();
    vcltest::ExpectModal<TcadTipoCobrancaF>([](TcadTipoCobrancaF& d) {
        EXPECT_EQ(d.cbxTipo->Text(), "VISITA"); // the current row's type
        vcltest::PressKey(d.cbxTipo, VK_DELETE);
        d.btnSalvar->Click();
    });
    f.ItensMenu["&Tipo de Cobrança"]->Click();
    for (int rec : {1, 2, 3}) EXPECT_EQ(typeAndDate(rec), "0/-") << rec;
    // A type and its date on every selected row; a date that does not convert writes nothing.
    f.SelecionarTodos();
    // Salvar() is called directly so that the exception reaches EXPECT_THROW. The failed save
    // leaves the dialog open, so the script ends it with mrCancel. The rows must still read "0/-",
    // which shows that the date is converted before any row is written.
    vcltest::ExpectModal<TcadTipoCobrancaF>(
        [](TcadTipoCobrancaF& d) {
            d.cbxTipo->SetItemIndex(1);
            d.edtDtCobranca->SetText("31/02/2024 10:00:00");
            EXPECT_THROW(d.Salvar(), rtl::EConvertError);
        },
        mrCancel);
    f.ItensMenu["&Tipo de Cobrança"]->Click();
    for (int rec : {1, 2, 3}) EXPECT_EQ(typeAndDate(rec), "0/-") << rec;
    f.SelecionarTodos();
    vcltest::ExpectModal<TcadTipoCobrancaF>([](TcadTipoCobrancaF& d) {
        d.cbxTipo->SetItemIndex(1);
        d.edtDtCobranca->SetText("01/03/2024 10:00:00");
        d.btnSalvar->Click();
    });
    f.ItensMenu["&Tipo de Cobrança"]->Click();
    for (int rec : {1, 2, 3}) EXPECT_EQ(typeAndDate(rec), "1/2024-03-01 10:00:00.0000") << rec;

    // The due date of the boleto instalment: its boleto date follows only a typed ("Alterado") date.
    struct {
        bool Typed;
        const char* BoletoDate;
    } dueCases[] = {{false, "2024-03-10"}, {true, "2024-04-20"}};
    for (const auto& c : dueCases) {
        ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 3));
        vcltest::ExpectModal<TalteraVencimentoF>([&](TalteraVencimentoF& d) {
            EXPECT_EQ(d.edtVencimento->Text(), c.Typed ? "25/03/24" : "10/03/24");
            // The box is emptied first so that the typed keys make up the whole date. SetText
            // leaves "Alterado" unticked while typing ticks it, and this difference is what the
            // two cases compare.
            d.edtVencimento->SetText(QString());
            if (c.Typed) vcltest::Type(d.edtVencimento, "20/04/24");
            else d.edtVencimento->SetText("25/03/24");
            EXPECT_EQ(d.cbVencimento->Checked(), c.Typed);
            vcltest::ExpectDialog("Vencimento alterado com sucesso!");
            d.btnOK->Click();
        });
        f.ItensMenu["V&encimento"]->Click();
        EXPECT_EQ(
            st.Value("SELECT CAST(CAST(DT_VENC_COBRANCA AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 3")
                .toString(),
            c.BoletoDate);
        EXPECT_EQ(st.Value("SELECT USUARIO_ALTEROU FROM RECEBER WHERE REC_CODIGO = 3").toString(), "7");
    }
    EXPECT_EQ(st.Value("SELECT CAST(CAST(DT_VENCIMENTO AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 3")
                  .toString(),
              "2024-04-20");

    // The group: a cancelled lookup leaves every row in its group.
    st.Exec("UPDATE RECEBER SET COD_SETOR = 4");
    f.SelecionarTodos();
    vcltest::ExpectModal<TcadAlteraGrupoReceberF>([](TcadAlteraGrupoReceberF& d) {
        // The lookup opens from inside the dialog, so its answer is scripted within the outer
        // script and just before Busca(). Cancelling leaves GrupoCodigo at -1, and "OK" must then
        // leave the groups alone. All four rows, the unlisted row 4 included, still have group 4.
        vcltest::ExpectModal<TcadBuscaGrupoF>([](TcadBuscaGrupoF&) {}, mrCancel);
        d.Busca("VEN");
        EXPECT_EQ(d.GrupoCodigo, -1);
        d.btnOK->Click();
    });
    f.ItensMenu["&Grupo"]->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE COD_SETOR = 4").toInt(), 4);

    // The description, on every selected row.
    f.Filtrar();
    f.SelecionarTodos();
    vcltest::ExpectModal<TcadAlteraDescricaoF>([](TcadAlteraDescricaoF& d) {
        d.edtDescricao->SetText("ACORDO DE MARÇO");
        d.btnSalvar->Click();
    });
    f.ItensMenu["Descrição"]->Click();
    // Three and not four: the settled row 4 is not in the listing, so selecting everything does
    // not reach it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE DESCRICAO = 'ACORDO DE MARÇO'").toInt(), 3);
    vcltest::Verify();
}

// Skip rentals: "Apenas Mensalistas" lists the monthly instalments and "Lista &Mensalista" the
// customers with an agreed monthly value and their last monthly due date.
TEST_F(ConsultaReceberTela, MonthlyPayersOfSkipRentals)
{
    // The line of business has to be stored before the console opens, because the console decides
    // on the monthly payer controls from it. isHidden() looks at the button's own flag, so the
    // check does not depend on whether its parent is on screen.
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'CAÇAMBAS'");
    st.Exec("UPDATE CLIENTES SET CLI_VLCOMBINADO = 250, CLI_MAXTROCA = 4, CLI_DIAVENC = 5 WHERE COD_CLIENTE = 8");
    st.Exec("UPDATE RECEBER SET MENSALISTA = 'S' WHERE REC_CODIGO IN (1, 2)");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.btnListaMensalista->isHidden());
    f.cbApenasMensalistas->SetChecked(true);
    f.Filtrar();
    EXPECT_EQ(Listed(), (QList<int>{1, 2}));
    QStringList row;
    vcltest::ExpectModal<TcadMensalistasF>([&](TcadMensalistasF& m) {
        // Titles plus one customer: JOSE SOUZA has no agreed value and is left out. The last cell
        // is the later of Maria's two monthly due dates, 5 April rather than 5 March.
        ASSERT_EQ(m.grdMensalistas->RowCount(), 2);
        for (int c = 0; c < 6; ++c) row << m.grdMensalistas->Cells(c, 1);
    });
    vcltest::Press(f.btnListaMensalista);
    EXPECT_EQ(row, (QStringList{"MARIA DA SILVA", "MARIA", "250,00", "4", "5", "05/04/2024"}));
}

// The customer search panel: entering the customer box, a search 300 ms after typing (a member card's number too),
// F4 taking the customer into the filter, and a search without result putting "Todos" back.
TEST_F(ConsultaReceberTela, CustomerSearchPanel)
{
    st.Exec(
        "INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE) VALUES (1, 9, '5566')");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.Filtrar();
    f.edtCliente->SetFocus(); // entering the customer box
    ASSERT_TRUE(f.pnlBuscaCliente->isVisible());
    auto found = [&] {
        QList<int> out;
        for (f.qryBuscaCliente->First(); !f.qryBuscaCliente->Eof(); f.qryBuscaCliente->Next())
            out << f.qryBuscaCliente->FieldByName("COD_CLIENTE")->AsInteger();
        // Leaves the cursor on the first match, since F4 takes the current customer into the
        // filter and the walk above ends past the last record.
        f.qryBuscaCliente->First();
        return out;
    };
    vcltest::Type(f.edtBuscaCliente, "silva");
    EXPECT_TRUE(f.tmBuscaCliente->Enabled());
    // Typing starts the timer and the search runs when it fires; firing it by hand avoids the
    // wait. The two radio buttons further down are different: "begins with" searches again as soon
    // as it is clicked.
    vcltest::FireTimer(f.tmBuscaCliente);
    EXPECT_EQ(found(), QList<int>{8});
    EXPECT_TRUE(f.lblBuscaCliente->Caption().startsWith("MARIA DA SILVA"));
    f.rbIniciaCom->Click(); // "silva" does not begin a name
    EXPECT_EQ(found(), QList<int>{});
    f.rbContenha->Click();
    f.edtBuscaCliente->SetText("cart. 5566");
    vcltest::FireTimer(f.tmBuscaCliente);
    EXPECT_EQ(found(), QList<int>{9});
    vcltest::PressKey(f.grdBuscaCliente, VK_F4);
    EXPECT_FALSE(f.pnlBuscaCliente->isVisible());
    EXPECT_EQ(f.edtCliente->Text(), "9 - JOSE SOUZA");
    EXPECT_FALSE(f.cbTodosClientes->Checked());
    // F4 both fills the filter and lists again, with no press of "Filtrar". Row 4 of the same
    // customer stays out because it is settled.
    EXPECT_EQ(Listed(), QList<int>{3});
    // Nothing found: every customer again.
    f.AbrirBuscaCliente();
    f.edtBuscaCliente->SetText("ninguém");
    // The timer is not fired here, so the button has to search for the text just typed instead of
    // using the previous result.
    vcltest::Press(f.btnBuscaOK);
    EXPECT_TRUE(f.cbTodosClientes->Checked());
    EXPECT_EQ(Listed(), (QList<int>{1, 3, 2}));
    // F3 closes it without a change.
    f.AbrirBuscaCliente();
    vcltest::PressKey(f.edtBuscaCliente, VK_F3);
    EXPECT_FALSE(f.pnlBuscaCliente->isVisible());
}

// Ctrl+Tab and Ctrl+Shift+Tab change the side pages from the grid, where the focus stays.
TEST_F(ConsultaReceberTela, CtrlTabChangesThePageFromTheGrid)
{
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.Filtrar();
    f.suiDBGrid1->SetFocus();
    ASSERT_EQ(f.PageControl1->ActivePage(), f.tsFiltro);
    vcltest::PressKey(f.suiDBGrid1, VK_TAB, {ssCtrl});
    EXPECT_EQ(f.PageControl1->ActivePage(), f.tsRemessa);
    vcltest::PressKey(f.suiDBGrid1, VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(f.PageControl1->ActivePage(), f.tsFiltro);
    EXPECT_TRUE(f.suiDBGrid1->Focused());
}

// Alt+C opens the customer search, though "&Conveniados" has the same letter.
TEST_F(ConsultaReceberTela, AltCOpensTheCustomerSearch)
{
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    f.Filtrar();
    f.suiDBGrid1->SetFocus();
    // The key goes to the window and not to the grid that has the focus, as shortcuts are resolved
    // for the whole form. Both outcomes are checked: the panel opens, and the checkbox with the
    // same letter stays unticked.
    vcltest::PressWindowKey(&f, 'C', {ssAlt});
    vcltest::ProcessEvents();
    EXPECT_TRUE(f.pnlBuscaCliente->isVisible());
    EXPECT_FALSE(f.cbConveniados->Checked());
}

// The filter's lists: an entry unticks its "Todos" and narrows the listing; "Zerar Filtro" puts
// every list back on "TODOS".
TEST_F(ConsultaReceberTela, FilterListsNarrowTheListing)
{
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (5, 'ANA VENDEDORA')");
    st.Exec("UPDATE CLIENTES SET COD_FUNCIONARIO = 5 WHERE COD_CLIENTE = 9");
    st.Exec("UPDATE CLIENTES SET CLI_TIPOCOBRANCA = 'BOLETO' WHERE COD_CLIENTE = 8");
    TcadConsultaReceberF& f = Console();
    vcltest::ShowForm(&f);
    // Each case names a filter list, the entry to choose and the rows that remain. Seller 5
    // belongs to customer 9, whose open row is 3; "BOLETO" belongs to customer 8, with rows 1 and
    // 2.
    struct {
        TcadConsultaReceberF::TListaFiltro* Lista;
        const char* Entrada;
        QList<int> Listadas;
    } cases[] = {
        {&f.lstFuncionarios, "ANA VENDEDORA", {3}},
        {&f.lstCobrancaCliente, "BOLETO", {1, 2}},
        {&f.lstCobrancaManual, "EM BRANCO", {2}}, // 1 has a type, 3 a collection label
    };
    for (const auto& c : cases) {
        const int i = c.Lista->Lista->Items().IndexOf(c.Entrada);
        ASSERT_GT(i, 0) << c.Entrada;
        c.Lista->Lista->SetItemIndex(i);
        c.Lista->Lista->OnChange(nullptr);
        EXPECT_FALSE(c.Lista->Todos->Checked()) << c.Entrada;
        f.Filtrar();
        EXPECT_EQ(Listed(), c.Listadas) << c.Entrada;
        c.Lista->Todos->SetChecked(true);
        c.Lista->Todos->OnClick(nullptr);
        EXPECT_EQ(c.Lista->Lista->ItemIndex(), 0);
    }
    f.lstDepartamentos.Lista->SetItemIndex(0);
    // Unticks one list without choosing an entry, so that "Zerar Filtro" has something to put
    // back. The full listing after it shows that no filter from the cases above was left behind.
    f.lstGrupoCliente.Todos->SetChecked(false);
    vcltest::Press(f.btnZerar);
    EXPECT_TRUE(f.lstGrupoCliente.Todos->Checked());
    f.Filtrar();
    EXPECT_EQ(Listed(), (QList<int>{1, 3, 2}));
}

} // namespace
