// The payables console offscreen on a real database: the listing and its openers, the colours,
// the selection sum, the layout file and the zoom, the export; and the banks and currencies
// registers and the company lookup.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/FinanceRegistration.h"
#include "finance/FinanceScreens.h"
#include "finance/cadBancoU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadCaixaMenuU.h"
#include "finance/cadMoedasU.h"
#include "finance/cash/CaixaMenuRules.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "finance/payables/PayablesScreens.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Shell.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

namespace G = ConsultaPagarGridRules;
// Every console the fixture opens takes this as today, so the due dates below keep their meaning
// whatever the real date: 10 March is overdue, 15 March falls due today, 20 March is still to
// come.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

// Each test starts from the eleven instalments seeded in SetUp, one per state the listing must
// tell apart. Expected counts, sums and orders are worked out from those rows, so changing an
// amount, a due date or a flag there shifts figures in several tests at once.
class ConsultaPagarTela : public vcltest::TScreenTest {
protected:
    // Members are destroyed in reverse order, so a console still alive goes before the folder
    // holding its files and the station whose database it was given.
    TFinanceStation st;
    QTemporaryDir folder;
    std::unique_ptr<TcadConsultaPagarF> console;

    static QDate D(int m, int d) { return QDate(2024, m, d); }
    // Inserts one instalment. The placeholders are counted from values, so the names in columns
    // must match them in number and order; the key and instalment number are bound first. For row
    // 3 that gives six extra marks after the first two.
    void Row(int key, int parcela, const QString& columns, const QVariantList& values)
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) marks << "?";
        st.Exec(QString("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, %1) VALUES (?, ?, %2)")
                    .arg(columns, marks.join(", ")),
                QVariantList{key, parcela} + values);
    }
    void SetUp() override
    {
        // The global is pointed at the station's data module before any form is built; two tests
        // also read KeepEnterKey through it.
        dadosF = st.dados.get();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'ELETRICA LUZ', 'ATIVO')");
        st.Exec("INSERT INTO CAD_MOEDA (MOEDA_ID, MOEDA_DESCRICAO, MOEDA_REAL) VALUES (2, 'U$ - DOLAR', 5)");
        // A sale document flagged as excluded. Row 9 refers to it by number, which is what makes
        // that instalment belong to a cancelled purchase.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO) VALUES (900, 'S')");
        const QString c = "BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA, MOEDA_ID, TOT_PARCELAS, COD_CLIENTE";
        Row(1, 1, c + ", NF", {"N", D(3, 20), 100, 1, 2, 8, "4512"});       // to fall due
        Row(2, 2, c + ", NF", {"N", D(4, 20), 100, 1, 2, 8, "4512"});       // last of two
        Row(3, 1, c, {"N", D(3, 10), 40, 1, 1, 8});                         // overdue
        Row(4, 1, c, {"N", D(3, 15), 30, 2, 1, 8});                         // due today, dollars
        Row(5, 1, c + ", BO_ORCAMENTO", {"N", D(3, 25), 20, 1, 1, 8, "S"}); // quotation
        Row(6, 1, "BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA, TOT_PARCELAS", {"N", D(3, 26), 70, 1}); // no currency
        Row(7, 1, c + ", DT_PAGAMENTO, VL_REC_DINHEIRO, PGTO_CODIGO",
            {"S", D(3, 1), 50, 1, 1, 8, QDateTime(D(3, 2), QTime(9, 0)), 50, 33}); // settled by payment 33
        Row(8, 1, c + ", USUARIO_EXCLUIU", {"N", D(3, 27), 60, 1, 1, 8, 1});       // deleted
        Row(9, 1, c + ", NOTA_FISCAL", {"N", D(3, 28), 10, 1, 1, 8, 900});         // of a cancelled purchase
        Row(10, 1, c + ", REPARCELAMENTO", {"N", D(3, 29), 15, 1, 1, 8, 4});       // made by a renegotiation
        Row(11, 1, c + ", STATUS", {"N", D(3, 30), 99, 1, 1, 8, "OCULTA"});        // hidden
        // Files the program would hand to the desktop are only recorded in opened, so no
        // spreadsheet program starts during a test. Returning true reports the opening as done.
        win::SetDesktopOpener([this](const QUrl& u, int) {
            opened << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The console goes first, while the database, the hooks and the base class's state that it
        // may use while closing are still in place.
        console.reset();
        // The opener captured this fixture, so leaving it installed would give later tests a
        // dangling pointer.
        win::SetDesktopOpener(nullptr);
        PrincipalScreens::Reset();
        // Opening requests are shared state outside the fixture. One left unspent by a failed test
        // would otherwise preset the console of the next test.
        PayablesScreens::ConsoleRequest() = {};
        SalesScreens::ConsoleRequest() = {};
        vcltest::TScreenTest::TearDown();
    }
    // Builds and shows a console, setting the date and both folders before it appears so that
    // nothing is read from or written to the real ones. If a console is already held, the new one
    // is constructed before the assignment destroys the old one.
    TcadConsultaPagarF& Open()
    {
        console = std::make_unique<TcadConsultaPagarF>(nullptr, &st.Db());
        console->Hoje = kHoje;
        console->ProgramFolder = folder.path();
        console->ExportFolder = folder.path();
        vcltest::ShowForm(console.get());
        return *console;
    }
    // Closing comes first so that the layout of the old console is on disk before the new one
    // looks for it.
    void Reopen()
    {
        console->Close();
        Open();
    }
    // Gives the (account, instalment) pairs in listing order, or an empty list when no search has
    // run. It moves the dataset's cursor and leaves it on the first record, which later assertions
    // on the current row rely on.
    static QList<QPair<int, int>> Listed(TcadConsultaPagarF& c)
    {
        QList<QPair<int, int>> out;
        if (!c.qryReceber->Active()) return out;
        for (c.qryReceber->First(); !c.qryReceber->Eof(); c.qryReceber->Next())
            out << qMakePair(c.qryReceber->FieldByName("CD_CONTASPAGAR")->AsInteger(),
                             c.qryReceber->FieldByName("NR_PARCELA")->AsInteger());
        c.qryReceber->First();
        return out;
    }
    // Finds the zero-based row of an account, or -1. Everything is fetched first, because a count
    // taken over a partly fetched result could miss the row.
    static int RowOf(TcadConsultaPagarF& c, int key)
    {
        c.qryReceber->FetchAll();
        for (int r = 0; r < c.qryReceber->RecordCount(); ++r)
            if (c.qryReceber->RecordValue(r, c.qryReceber->FieldByName("CD_CONTASPAGAR")).toInt() == key) return r;
        return -1;
    }
    // Field names in the order of the grid's column collection. A column dragged in the header
    // shows up here once the layout has been saved and loaded again.
    static QStringList Fields(TcadConsultaPagarF& c)
    {
        QStringList out;
        for (int i = 0; i < c.suiDBGrid1->ColumnCount(); ++i) out << c.suiDBGrid1->Columns(i)->FieldName();
        return out;
    }
    QStringList opened;
};

// Covers one search from the empty grid to its totals, then the reset of the filter, then the two
// date errors. The steps share one console, so each starts from what the previous one left.
TEST_F(ConsultaPagarTela, EmptyUntilFiltrarThenOpenVisibleUndeletedWithTotals)
{
    TcadConsultaPagarF& c = Open();
    // -1 stands for no company chosen; the reset further down must bring it back together with the
    // text TODAS.
    EXPECT_EQ(c.CompanyFilter, -1);
    EXPECT_FALSE(c.qryReceber->Active());
    EXPECT_EQ(c.suiDBGrid1->ColumnCount(), 33);
    EXPECT_EQ(c.suiDBGrid1->Columns(0)->TitleCaption(), "Dt. Conta");
    EXPECT_EQ(c.suiDBGrid1->Columns(32)->TitleCaption(), "Usuário Lançou");
    vcltest::Press(c.suiButton13);
    // Open, not hidden, not deleted, by due date; quotations shown by default.
    EXPECT_EQ(Listed(c), (QList<QPair<int, int>>{{3, 1}, {4, 1}, {1, 1}, {5, 1}, {6, 1}, {10, 1}, {2, 2}}));
    // Seven rows, padded to two digits.
    EXPECT_EQ(c.lblTotalContas->Caption(), "07");
    // 40 + 30 x 5 + 100 + 20 + 70 + 15 + 100 = 495, in listing order.
    EXPECT_EQ(c.lblSomaParcelas->Caption(), "495,00"); // the dollars at 5, no currency at 1
    EXPECT_EQ(c.lblAPagar->Caption(), "495,00");
    // Listed went back to the first record, so this reads row 3, the earliest due date.
    EXPECT_EQ(c.qryReceber->FieldByName("VLR_PARCELA")->DisplayText(), "40,00");
    // "&Zerar Filtro" keeps the receipt number and the exclusion choice.
    c.edtRecibo->SetText("12");
    c.suiRadioGroup3->SetItemIndex(1);
    // Set directly, without the lookup, to give the reset a company to clear.
    c.CompanyFilter = 3;
    vcltest::Press(c.zerar);
    EXPECT_EQ(c.suiMaskEdit5->Text(), "  /  /  ");
    EXPECT_EQ(c.edtRecibo->Text(), "12");
    EXPECT_EQ(c.suiRadioGroup3->ItemIndex(), 1);
    EXPECT_EQ(c.CompanyFilter, -1);
    EXPECT_EQ(c.suiEdit20->Text(), "TODAS");
    EXPECT_TRUE(c.rbVencimento->Checked());
    // A bad period stops the search with its message and the focus in the date at fault.
    c.suiMaskEdit5->SetText("32/13/24");
    // The second date is valid, so the message can only come from the first.
    c.suiMaskEdit6->SetText("01/04/24");
    vcltest::ExpectDialog("Data inicial inválida!");
    vcltest::Press(c.suiButton13);
    // A listing was open earlier in this test; a refused search must not leave those rows on
    // screen as if they answered the new filter.
    EXPECT_FALSE(c.qryReceber->Active());
    EXPECT_TRUE(c.suiMaskEdit5->hasFocus());
    c.suiMaskEdit5->SetText("01/03/24");
    c.suiMaskEdit6->SetFocus(); // leaving the first date proposes the second
    // Typed only after the focus has moved, since the date proposed on leaving the first field
    // would overwrite it.
    c.suiMaskEdit6->SetText("31/02/24");
    vcltest::ExpectDialog("Data final inválida!");
    vcltest::Press(c.suiButton13);
    EXPECT_FALSE(c.qryReceber->Active());
    EXPECT_TRUE(c.suiMaskEdit6->hasFocus());
}

TEST_F(ConsultaPagarTela, FilterControlsAndThePeriod)
{
    TcadConsultaPagarF& c = Open();
    // The first date fills the second with one month less one day; the calendar fills both.
    vcltest::Type(c.suiMaskEdit5, "310124");
    // Moving the focus away is what triggers the proposal; typing alone does not end the edit.
    c.suiEdit6->SetFocus();
    EXPECT_EQ(c.suiMaskEdit6->Text(), "28/02/24");
    c.MonthCalendar1->SetDate(rtl::EncodeDate(2024, 3, 9));
    // The handler is called directly with a null sender, so it has to take the date from the
    // calendar itself.
    c.MonthCalendar1->OnChange(nullptr);
    EXPECT_EQ(c.suiMaskEdit5->Text(), "09/03/24");
    EXPECT_EQ(c.suiMaskEdit6->Text(), "09/03/24");
    // A settling user checks "   Pagas"; its "Todos" unchecks it.
    ASSERT_GE(c.lstUsuarios.Lista->Items().Count(), 2);
    c.lstUsuarios.Lista->SetItemIndex(1);
    c.lstUsuarios.Lista->OnChange(nullptr);
    EXPECT_TRUE(c.cbPagas->Checked());
    EXPECT_FALSE(c.lstUsuarios.Todos->Checked());
    c.lstUsuarios.Todos->SetChecked(true);
    EXPECT_FALSE(c.cbPagas->Checked());
    EXPECT_EQ(c.lstUsuarios.Lista->ItemIndex(), 0);
    // Enter in a list runs the search.
    vcltest::PressKey(c.lstGrupos.Lista, VK_RETURN);
    EXPECT_TRUE(c.qryReceber->Active());
}

// Runs the real opening routes from the main window and checks that each request is used once: a
// preset meant for one console must not filter the next.
TEST_F(ConsultaPagarTela, OpenersPresetsThroughTheRegistry)
{
    TprincipalF window;
    FinanceScreens::RegisterScreens();
    ASSERT_TRUE(PrincipalScreens::Available("TcadConsultaPagarF"));
    // The sale screen: the purchase's NF_ENTRADA, listed at once.
    SalesScreens::ConsoleRequest().DocumentMode = true;
    SalesScreens::ConsoleRequest().NumberFilter = "4512";
    // The expectation is registered before the form is opened, since a modal form holds the
    // calling line until it closes and could not be examined afterwards.
    vcltest::ExpectModal<TcadConsultaPagarF>([](TcadConsultaPagarF& c) {
        EXPECT_TRUE(c.OpenedFromSale);
        EXPECT_EQ(cadConsultaPagarF, &c);
        EXPECT_EQ(Listed(c), (QList<QPair<int, int>>{{1, 1}, {2, 2}}));
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadConsultaPagarF", window));
    // Opening has spent the request, so a later console starts without the document filter.
    EXPECT_FALSE(SalesScreens::ConsoleRequest().DocumentMode);
    // The global pointer is valid only while the modal console is up; code that uses it outside
    // that time must expect null.
    EXPECT_EQ(cadConsultaPagarF, nullptr);
    // The cash console on a payment's movement: that payment's instalments, settled included.
    vcltest::ExpectModal<TcadConsultaPagarF>([](TcadConsultaPagarF& c) {
        EXPECT_TRUE(c.cbPagas->Checked());
        // Row 7 is the one seeded with payment 33. It is settled, so it would be left out if the
        // route did not also tick cbPagas.
        EXPECT_EQ(Listed(c), (QList<QPair<int, int>>{{7, 1}}));
        // The cheque listing spent the code: the next search lists them all.
        vcltest::Press(c.suiButton13);
        EXPECT_GT(Listed(c).size(), 1);
    });
    cadCaixaMenuU::OpenRoute(CaixaMenuRules::TRoute::Pagar, std::nullopt, std::nullopt, 33);
    // "&K - Pagar", the picture: no preset, an empty grid; "Reordenar Colunas" opens a fresh one once.
    vcltest::ExpectModal<TcadConsultaPagarF>([](TcadConsultaPagarF& c) {
        EXPECT_FALSE(c.qryReceber->Active());
        c.ItensMenu.value("Reordenar Colunas")->Click();
    });
    // Expectations are met in the order given: this one is for the console reopened after the
    // click above. Its flag must start false, or the two would reopen each other without end.
    vcltest::ExpectModal<TcadConsultaPagarF>([](TcadConsultaPagarF& c) { EXPECT_FALSE(c.ReopenRequested); });
    window.suiButton5Click(nullptr);
    // One from the sale, one from the cash route, and two from the button, the second being the
    // reopened console.
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadConsultaPagarF"), 4);
    // Stopped first, so that finding it enabled afterwards proves the click on the picture
    // restarted it.
    window.timerPagar->SetEnabled(false);
    vcltest::ExpectModal<TcadConsultaPagarF>([](TcadConsultaPagarF&) {});
    window.Image9Click(nullptr);
    EXPECT_TRUE(window.timerPagar->Enabled());
}

// Settled and deleted instalments are let into the listing so that one search holds every colour
// case.
TEST_F(ConsultaPagarTela, RowColoursAndTheLastInstalmentIcon)
{
    TcadConsultaPagarF& c = Open();
    c.cbPagas->SetChecked(true);
    c.suiRadioGroup3->SetItemIndex(2); // deleted rows too
    vcltest::Press(c.suiButton13);
    const QColor black(Qt::black), red(Qt::red), blue(0, 128, 255), navy(0, 0, 128), white(Qt::white);
    // Each case gives the expected colours with the text colour first and the background second. A
    // default QColor is invalid and means the rule sets no background of its own.
    const struct {
        const char* name;
        int key;
        bool selected;
        G::TCor colour;
    } cases[] = {
        {"to fall due", 1, false, {black, QColor(), false}},
        {"overdue", 3, false, {red, QColor(), false}},
        {"due today", 4, false, {red, QColor(), false}},
        {"settled", 7, false, {blue, QColor(), false}},
        {"quotation", 5, false, {black, QColor(255, 255, 174), false}},
        {"deleted", 8, false, {black, red, true}},
        {"cancelled purchase", 9, false, {black, red, true}},
        {"renegotiated", 10, false, {black, QColor(199, 199, 199), false}},
        {"selected", 8, true, {white, navy, true}},
    };
    // Today counts as late: row 4, due on 15 March, is red like row 3, due on the 10th. Selection
    // replaces both colours of deleted row 8 but keeps its third value true.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int row = RowOf(c, k.key);
        // RowOf gives -1 for a row the search left out, which must not reach CorDaLinha as an
        // index.
        ASSERT_GE(row, 0);
        EXPECT_EQ(c.CorDaLinha(row, k.selected), k.colour);
    }
    // Only the last instalment of an account split in two or more.
    c.qryReceber->FetchAll();
    QList<QPair<int, int>> icons;
    // Instalment 2 of 2 gets the icon. Instalment 1 of 2 does not, and neither do the accounts
    // with 1 of 1, although those are also the last of their account.
    for (int r = 0; r < c.qryReceber->RecordCount(); ++r)
        if (c.IconeUltimaParcela(r))
            icons << qMakePair(c.qryReceber->RecordValue(r, c.qryReceber->FieldByName("CD_CONTASPAGAR")).toInt(),
                               c.qryReceber->RecordValue(r, c.qryReceber->FieldByName("NR_PARCELA")).toInt());
    EXPECT_EQ(icons, (QList<QPair<int, int>>{{2, 2}}));
    for (int key : {1, 2, 3}) c.suiDBGrid1->SelectRow(RowOf(c, key), true);
    // Called directly, without the timer that normally runs it: 100 + 100 + 40 = 240.
    c.Soma();
    EXPECT_EQ(c.suiEdit6->Text(), "240,00");
    vcltest::SavePng(&c, "contas_pagar");
}

// The sum is delayed by a timer so that moving through the grid stays quick. Firing the timer by
// hand lets the test count the sums without waiting.
TEST_F(ConsultaPagarTela, SelectionSumFromItsTimer)
{
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    // One row: its value in reais.
    c.qryReceber->SetRecNo(RowOf(c, 4) + 1);
    c.suiDBGrid1->OnCellClick(nullptr);
    EXPECT_EQ(c.Timer1->Interval(), 1000);
    vcltest::FireTimer(c.Timer1);
    // Row 4 is 30 in a currency worth 5, so 150 in reais.
    EXPECT_EQ(c.suiEdit6->Text(), "150,00");
    // The timer runs once per request; left enabled, it would repeat the sum every second.
    EXPECT_FALSE(c.Timer1->Enabled());
    // Three rows, one without a currency: that one at its own value.
    for (int key : {3, 4, 6}) c.suiDBGrid1->SelectRow(RowOf(c, key), true);
    c.suiDBGrid1->OnCellClick(nullptr);
    vcltest::FireTimer(c.Timer1);
    // 40 + 30 x 5 + 70 = 260, with the progress bar at one step per selected row.
    EXPECT_EQ(c.suiEdit6->Text(), "260,00");
    EXPECT_EQ(c.ProgressBar1->Position(), 3);
    EXPECT_TRUE(c.suiDBGrid1->isEnabled());
    // The arrows restart the timer instead of summing at every row.
    const int before = c.SomasFeitas;
    c.suiDBGrid1->SetFocus();
    for (int i = 0; i < 3; ++i) vcltest::PressKey(c.suiDBGrid1, VK_DOWN);
    EXPECT_EQ(c.SomasFeitas, before);
    EXPECT_TRUE(c.Timer1->Enabled());
    EXPECT_EQ(c.Timer1->Interval(), 1000);
    vcltest::FireTimer(c.Timer1);
    EXPECT_EQ(c.SomasFeitas, before + 1);
    // Ctrl+A: every row, the menu, one sum at once.
    vcltest::PressKey(c.suiDBGrid1, 'A', TShiftState{ssCtrl});
    EXPECT_EQ(int(c.suiDBGrid1->SelectedRows().size()), 7);
    // A single millisecond here against 1000 for a click or an arrow: selecting everything is one
    // finished action, with no further key to wait for.
    EXPECT_EQ(c.Timer1->Interval(), 1);
    vcltest::FireTimer(c.Timer1);
    EXPECT_EQ(c.SomasFeitas, before + 2);
    EXPECT_EQ(c.suiEdit6->Text(), "495,00");
    // The actions without their screens wait for them; Delete runs "&Excluir", which asks for the
    // right, and refused at the keypad deletes nothing.
    // "* Visualizar Cheques *" only on a row paid by cheque.
    for (const char* entry : {"&Baixar Parcela", "* Visualizar Cheques *"})
        EXPECT_FALSE(c.ItensMenu.value(entry)->Enabled()) << entry;
    for (const char* entry : {"&Excluir", "&Desfazer Pagamento", "Alterar"})
        EXPECT_TRUE(c.ItensMenu.value(entry)->Enabled()) << entry;
    QString asked;
    // Replaces the keypad and keeps the text of the right being asked for, which is compared
    // below.
    PrincipalHooks::Keypad() = [&](const QString&, const QString& text) {
        asked = text;
        return true;
    };
    vcltest::PressKey(c.suiDBGrid1, VK_DELETE);
    // Removed at once, because the hook refers to the local variable asked.
    PrincipalHooks::Reset();
    EXPECT_EQ(asked, "EXCLUIR PARCELA PAGAR");
    // The one row counted is row 8, seeded as deleted; the Delete key has added none.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE USUARIO_EXCLUIU IS NOT NULL").toInt(), 1);
}

// First the sort as used on screen and through a preview, then the two functions that choose the
// preview's order, tried on their own with a table of cases.
TEST_F(ConsultaPagarTela, SortingAndThePreviewOrders)
{
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    c.suiDBGrid1->OnTitleClick(c.suiDBGrid1->ColumnByField("VLR_PARCELA"));
    EXPECT_EQ(c.SortColumn, "VLR_PARCELA");
    // The smallest amount in the listing is the 15 of row 10, so a first click on the title sorts
    // upwards.
    EXPECT_EQ(c.qryReceber->FieldByName("CD_CONTASPAGAR")->AsInteger(), 10); // 15,00 first
    EXPECT_EQ(c.suiDBGrid1->ColumnByField("VLR_PARCELA")->TitleColor(), QColorToColor(G::SortedTitleColour()));
    EXPECT_EQ(c.suiDBGrid1->ColumnByField("NF")->TitleColor(), QColorToColor(G::TitleColour()));
    // The preview prepares its order, prints the payables report and restores the sort.
    c.cbImprimirGrupo->SetChecked(true);
    c.cbOrdenarValor->SetChecked(true);
    int printed = 0;
    // Takes the place of the preview window. It runs in the middle of the printing, which is the
    // only moment when the button can be seen disabled.
    c.ShowReport = [&](TQuickRep& report) {
        EXPECT_EQ(report.ReportTitle, "RELATÓRIO DE CONTAS A PAGAR");
        EXPECT_FALSE(c.suiButton3->Enabled());
        ++printed;
    };
    c.suiCheckBox6->SetChecked(false); // no cheque panel: the payables report at once
    vcltest::Press(c.suiButton3);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(c.SavedSortColumn, "VLR_PARCELA");
    // The preview sorts by its own order while it prints; the user's column has to be back when it
    // ends.
    EXPECT_EQ(c.SortColumn, "VLR_PARCELA");
    EXPECT_TRUE(c.suiButton3->Enabled());

    G::TPreview p;
    // An empty optional means the current order is kept. That happens when grouping by supplier,
    // even with the group option ticked, and when the listing is already sorted by SETOR. Only the
    // third case, by value without group, asks for a second sort.
    const struct {
        bool agrupar, grupo, valor;
        ConsultaPagarRules::TTipoData tipo;
        const char* sort;
        std::optional<QString> first, second;
    } cases[] = {
        {false, true, true, ConsultaPagarRules::TTipoData::Pagamento, "X", "SETOR,54,DT_PAGAMENTO", std::nullopt},
        {false, true, false, ConsultaPagarRules::TTipoData::Vencimento, "X", "SETOR,DT_VENCIMENTO", std::nullopt},
        {false, false, true, ConsultaPagarRules::TTipoData::Vencimento, "X", "54,DT_VENCIMENTO", "DT_VENCIMENTO"},
        {false, false, false, ConsultaPagarRules::TTipoData::Pagamento, "DT_PAGAMENTO", "DT_VENCIMENTO", std::nullopt},
        {true, true, false, ConsultaPagarRules::TTipoData::Vencimento, "X", std::nullopt, std::nullopt},
        {false, true, false, ConsultaPagarRules::TTipoData::Vencimento, "SETOR", std::nullopt, std::nullopt},
    };
    for (const auto& k : cases) {
        p.AgruparFornecedor = k.agrupar, p.ImprimirGrupo = k.grupo, p.OrdenarPorValor = k.valor, p.TipoData = k.tipo;
        EXPECT_EQ(G::PreviewFirstSort(p, k.sort), k.first) << k.sort;
        EXPECT_EQ(G::PreviewSecondSort(p, k.sort), k.second) << k.sort;
    }
}

// The layout travels between consoles only through the file in the temporary folder, so each part
// changes a console or the file and then opens a new console to see what it makes of it.
TEST_F(ConsultaPagarTela, LayoutFileRoundTripResetFewerColumnsCurrenciesAndZoom)
{
    TcadConsultaPagarF& c = Open();
    // Two currencies: their columns show.
    EXPECT_TRUE(c.suiDBGrid1->ColumnByField("MOEDA_VALOR")->Visible());
    c.suiDBGrid1->ColumnByField("DESCRICAO")->SetWidth(333);
    c.suiDBGrid1->ColumnByField("NF")->SetTitleCaption("Documento");
    QHeaderView* h = c.suiDBGrid1->horizontalHeader();
    // moveSection works with positions on screen, while Index gives the column's logical number,
    // hence the conversion.
    h->moveSection(h->visualIndex(c.suiDBGrid1->ColumnByField("NOME_RAZAO")->Index()), 0);
    // More steps than the range holds, so the size must stop at its upper end, 18.
    for (int i = 0; i < 12; ++i) c.Zoom(120);
    EXPECT_EQ(c.FontSize(), 18);
    Reopen();
    EXPECT_EQ(Fields(*console).first(), "NOME_RAZAO");
    // The moved column pushes the others one place to the right without changing their order.
    EXPECT_EQ(Fields(*console).at(1), "DT_CONTAPAGAR");
    EXPECT_EQ(console->suiDBGrid1->ColumnByField("DESCRICAO")->Width(), 333);
    EXPECT_EQ(console->suiDBGrid1->ColumnByField("NF")->TitleCaption(), "Documento");
    EXPECT_EQ(console->FontSize(), 18);
    // Ctrl+wheel over the grid zooms down to 10 and no further.
    for (int i = 0; i < 12; ++i) {
        // One notch downwards with Ctrl held, delivered to the viewport because that is where a Qt
        // scroll area receives its wheel events.
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(console->suiDBGrid1->viewport(), &wheel);
    }
    EXPECT_EQ(console->FontSize(), 10);

    // "Reordenar Colunas": the keys go, the size stays, the next console is as designed.
    console->ItensMenu.value("Reordenar Colunas")->Click();
    EXPECT_TRUE(console->ReopenRequested);
    {
        // The block ends the life of the file object before another console opens the same file.
        rtl::TIniFile ini(console->LayoutFile());
        EXPECT_FALSE(ini.ValueExists("ContasPagar", "FieldColuna0"));
        // The size is kept in a section of its own, so clearing the column keys does not touch it.
        EXPECT_EQ(ini.ReadInteger("ContasPagar-fonte", "Size", 0), 10);
    }
    Open();
    QStringList designed;
    for (const G::TColuna& d : G::DesignedColumns()) designed << d.Campo;
    EXPECT_EQ(Fields(*console), designed);
    // No console is left alive while the file is rewritten, so none can save its own layout over
    // the lines below.
    console.reset();

    // A file naming two columns: they come first, the rest as designed.
    {
        rtl::TIniFile ini(QDir(folder.path()).filePath("colunaspagar.ini"));
        // Without this, keys from an earlier layout could mix with the two columns written here.
        ini.EraseSection("ContasPagar");
        ini.WriteString("ContasPagar", "FieldColuna0", "DESCRICAO");
        ini.WriteString("ContasPagar", "FieldColuna1", "VLR_PARCELA");
        ini.WriteString("ContasPagar", "TitleColuna1", "Valor");
    }
    st.Exec("DELETE FROM CAD_MOEDA WHERE MOEDA_ID = 2"); // one currency: its columns hide
    Open();
    const QStringList f = Fields(*console);
    // After the two named columns comes DT_CONTAPAGAR, the first of the designed order not yet
    // placed.
    EXPECT_EQ(f.mid(0, 3), (QStringList{"DESCRICAO", "VLR_PARCELA", "DT_CONTAPAGAR"}));
    EXPECT_EQ(f.size(), 33);
    EXPECT_EQ(console->suiDBGrid1->ColumnByField("VLR_PARCELA")->TitleCaption(), "Valor");
    // The file gives no width for this column, so it has 200 again and not the 333 set earlier.
    EXPECT_EQ(console->suiDBGrid1->ColumnByField("DESCRICAO")->Width(), 200);
    EXPECT_FALSE(console->suiDBGrid1->ColumnByField("MOEDA_DESCRICAO")->Visible());
    EXPECT_FALSE(console->suiDBGrid1->ColumnByField("MOEDA_VALOR")->Visible());
}

// The cells as openpyxl reads them, one row per line, cells separated by '|'.
QStringList OpenpyxlRows(const QString& path)
{
    QProcess py;
    // Needs python3 at this path with openpyxl installed. Only the first sheet is read, and empty
    // cells become empty text so that positions stay aligned; a '|' inside a cell would shift the
    // ones after it.
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, openpyxl\n"
                                  "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                  "for row in ws.iter_rows(values_only=True):\n"
                                  "    print('|'.join('' if v is None else str(v) for v in row))\n",
                                  path});
    py.waitForFinished(60000);
    // Not fatal: on failure the test goes on with whatever was printed, and Python's own error
    // appears in the message.
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Reads the workbook with a different library, so a mistake shared by the program's own writing
// and reading code could not hide.
TEST_F(ConsultaPagarTela, ExportReadBackByAnIndependentReader)
{
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    QHeaderView* h = c.suiDBGrid1->horizontalHeader();
    // Dragged on screen only. The export must follow the visible order, which the first label
    // below confirms.
    h->moveSection(h->visualIndex(c.suiDBGrid1->ColumnByField("VLR_PARCELA")->Index()), 0);
    vcltest::Press(c.btnExportar);
    ASSERT_EQ(opened, QStringList{c.ExportFile()});
    const QStringList rows = OpenpyxlRows(c.ExportFile());
    // One line of headings and the seven listed rows.
    ASSERT_EQ(rows.size(), 8);
    const QStringList labels = rows.first().split('|');
    EXPECT_EQ(labels.size(), 33);
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"Vlr.Parcela", "Dt. Conta", "Recibo"}));
    // Row 3 is first by due date. Its amount arrives as text with the decimal comma, not as a
    // number.
    EXPECT_EQ(rows.at(1).split('|').first(), "40,00"); // first listed row, as shown
    EXPECT_EQ(rows.at(1).split('|').at(3), "");        // no document number
    // A folder that cannot take the file: the message, and no file left behind.
    c.ExportFolder = folder.path() + "/missing/deeper";
    // The parent folder does not exist, so the file cannot be created. ExportFile now points into
    // that folder, so the last check looks at the failed target and not at the earlier export.
    vcltest::ExpectDialog("Não foi possível exportar a planilha: ");
    EXPECT_FALSE(c.Exportar());
    EXPECT_FALSE(QFile::exists(c.ExportFile()));
}

// ---- Registers and lookups -------------------------------------------------------------------------

TEST_F(ConsultaPagarTela, BanksTakeGeneratorCodesUpperCaseAndKeepTheirReferences)
{
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
    // This cheque is the reference that later blocks the deletion of bank 237.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, COD_BANCO) VALUES (1, 237)");
    // Two stations at once: two codes, above the seeded numbers.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    const int a = NextBankCode(st.Db()), b = NextBankCode(other);
    EXPECT_NE(a, b);
    // 341 is the highest code inserted by hand; a generator that ignored existing rows could hand
    // out a number already taken.
    EXPECT_GT(std::min(a, b), 341);

    TcadBancoF f(nullptr, &st.Db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiEdit1, "sicredi");
    vcltest::Press(f.suiButton1);
    // The form draws the number after the two taken above, which shows that it uses the same
    // source as NextBankCode.
    EXPECT_EQ(st.Value("SELECT COD_BANCO FROM BANCOS WHERE BANCO = 'SICREDI'").toInt(), std::max(a, b) + 1);
    // Edited in place: upper case.
    ASSERT_TRUE(f.tbBancos->Locate("BANCO", "ITAU"));
    f.tbBancos->Edit();
    f.tbBancos->FieldByName("BANCO")->SetAsString("itaú unibanco");
    f.tbBancos->Post();
    // The accented letter must change as well: ú becomes Ú.
    EXPECT_EQ(st.Value("SELECT BANCO FROM BANCOS WHERE COD_BANCO = 341").toString(), "ITAÚ UNIBANCO");
    // Delete: refused while a cheque names the bank, done at once otherwise.
    ASSERT_TRUE(f.tbBancos->Locate("COD_BANCO", 237));
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    // No dialog is expected for this bank: it goes without a confirmation.
    ASSERT_TRUE(f.tbBancos->Locate("COD_BANCO", 341));
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    // Three banks existed, 341, 237 and the new SICREDI; only 341 has gone.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM BANCOS").toInt(), 2);
    vcltest::SavePng(&f, "bancos");
    vcltest::Press(f.suiButton2);
    EXPECT_FALSE(f.Visible());
}

// The number on screen is only a forecast. If another station takes it before the save, the record
// must get the next one instead of clashing.
TEST_F(ConsultaPagarTela, CurrencyCodeIsAForecastAndTheKeyComesFromTheGenerator)
{
    TcadMoedasF f(nullptr, &st.Db());
    vcltest::ShowForm(&f);
    // A step of 0 reads the generator without moving it.
    const int gen = st.Value("SELECT GEN_ID(GEN_MOEDA_ID, 0) FROM RDB$DATABASE").toInt();
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_EQ(f.suiDBEdit1->Text(), QString::number(gen + 1));
    EXPECT_EQ(f.suiButton3->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiButton2->Caption(), "F3 - Cancelar");
    EXPECT_FALSE(f.suiButton1->Enabled());
    EXPECT_TRUE(dadosF->KeepEnterKey); // the code has the focus
    // Another station takes a key meanwhile.
    st.Value("SELECT GEN_ID(GEN_MOEDA_ID, 1) FROM RDB$DATABASE");
    vcltest::Type(f.suiDBEdit2, "eu - euro");
    vcltest::Type(f.suiDBEdit3, "6");
    vcltest::ExpectDialog("Salvo com sucesso!");
    // Enter in the last field saves, without F4.
    vcltest::PressKey(f.suiDBEdit3, VK_RETURN);
    EXPECT_EQ(st.Value("SELECT MOEDA_ID FROM CAD_MOEDA WHERE MOEDA_DESCRICAO = 'EU - EURO'").toInt(), gen + 2);
    EXPECT_EQ(f.suiButton3->Caption(), "F4 - Alterar");
    // An empty code is refused.
    vcltest::PressKey(nullptr, VK_F2);
    f.suiDBEdit1->SetText(QString());
    // Both the control and the field behind it are emptied, so the check cannot pass on a value
    // left in either.
    f.tbMoedas->FieldByName("MOEDA_ID")->Clear();
    vcltest::ExpectDialog("Favor preencher os campos obrigatórios!");
    vcltest::PressKey(nullptr, VK_F4);
    // F3 cancels while a record is being edited and deletes while browsing. This press has to come
    // first, or the next F3 would not be a deletion.
    vcltest::PressKey(nullptr, VK_F3); // cancels
    // Deleting: refused while an instalment is in it, done otherwise.
    ASSERT_TRUE(f.tbMoedas->Locate("MOEDA_ID", 2));
    // Two dialogs in order: the confirmation is answered yes, then the refusal appears because row
    // 4 is in currency 2.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(nullptr, VK_F3);
    ASSERT_TRUE(f.tbMoedas->Locate("MOEDA_ID", gen + 2));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_MOEDA").toInt(), 2);
    vcltest::Type(f.suiDBGrid1, "u");
    // A letter typed in the grid moves to the matching description without regard to case: "u"
    // finds U$ - DOLAR.
    EXPECT_EQ(f.tbMoedas->FieldByName("MOEDA_ID")->AsInteger(), 2);
    vcltest::SavePng(&f, "moedas");
    f.suiDBEdit1->SetFocus();
    vcltest::PressKey(f.suiDBEdit1, VK_ESCAPE);
    EXPECT_FALSE(f.Visible());
    // The flag lives in the shared data module, so closing the form must release it or Enter would
    // stay changed for other screens.
    EXPECT_FALSE(dadosF->KeepEnterKey);
}

TEST_F(ConsultaPagarTela, CompanyLookupAndApostrophesInEveryLookup)
{
    // The number 12 is placed in a different column of three companies: the company name of 3, the
    // code of 12 and the trade name of 14. Company 20 matches only a text with an apostrophe,
    // doubled here as SQL requires.
    const char* rows[] = {"(3, 'LOJA 12 LTDA', 'LOJA DOZE')", "(12, 'ZETA COMERCIO', 'ZETA')",
                          "(14, 'ALFA', 'ALFA 120')", "(20, 'D''AVILA MODAS', 'D''AVILA')"};
    for (const char* r : rows)
        st.Exec(QString("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES %1").arg(r));
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (30, 'D''OESTE')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (30, 'D''OESTE')");
    // Collects one field over the whole result and leaves the query past its last record.
    auto codes = [](TQuery* q, const char* field) {
        QList<int> out;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(field)->AsInteger();
        return out;
    };
    {
        TcadBuscaEmpresaF f(nullptr, &st.Db());
        // The text is set before the form is shown, so the list must already be filtered when it
        // appears.
        f.FlatEdit8->SetText("12");
        vcltest::ShowForm(&f);
        // All three columns are searched. By company name the order is ALFA, LOJA 12 LTDA, ZETA
        // COMERCIO, hence 14, 3, 12.
        EXPECT_EQ(codes(f.qryBusca, "COD_EMPRESA"), (QList<int>{14, 3, 12})); // by company name
        vcltest::PressKey(f.FlatEdit8, VK_ESCAPE);
        // Leaving with Escape reports -1, which callers can tell from a real company code.
        EXPECT_EQ(f.CompanyCode, -1);
    }
    {
        TcadBuscaEmpresaF f(nullptr, &st.Db());
        f.FlatEdit8->SetText("D'AV");
        vcltest::ShowForm(&f);
        EXPECT_EQ(codes(f.qryBusca, "COD_EMPRESA"), (QList<int>{20}));
        // Down goes from the search box into the grid, where Enter takes the current row and fills
        // in the code and the trade name.
        vcltest::PressKey(f.FlatEdit8, VK_DOWN);
        vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
        EXPECT_EQ(f.CompanyCode, 20);
        EXPECT_EQ(f.TradeName, "D'AVILA");
    }
    TcadBuscaGrupoF g(nullptr, &st.Db());
    g.FlatEdit8->SetText("D'OE");
    vcltest::ShowForm(&g);
    // The row was inserted in SETORES under COD_SETOR; the lookup returns that code as
    // CODIGO_GRUPO.
    EXPECT_EQ(codes(g.qryBusca, "CODIGO_GRUPO"), (QList<int>{30}));
    TcadBuscaDepartamentoF d(nullptr, &st.Db());
    d.FlatEdit8->SetText("D'OE");
    vcltest::ShowForm(&d);
    EXPECT_EQ(codes(d.qryBusca, "COD_DEPARTAMENTO"), (QList<int>{30}));
}

// Checks the ways into these screens from the rest of the program: the registry, the cheque
// registration and the receivables console.
TEST_F(ConsultaPagarTela, StandInsReplaced)
{
    TprincipalF window;
    FinanceScreens::RegisterScreens();
    for (const char* screen : {"TcadConsultaPagarF", "TcadBancoF", "TcadMoedasF", "TcadBuscaEmpresaF"})
        EXPECT_TRUE(PrincipalScreens::Available(screen)) << screen;
    // The cheque registration's "&Novo" opens the bank register.
    {
        TcadChequesRecebidosF cheques(nullptr, &st.Db());
        // A disabled button would not open the register, and the expected modal form would be
        // missed for a less obvious reason.
        ASSERT_TRUE(cheques.btnNovoBanco->Enabled());
        vcltest::ExpectModal<TcadBancoF>([](TcadBancoF& b) { EXPECT_TRUE(b.tbBancos->Active()); });
        cheques.btnNovoBanco->Click();
    }
    // The receivables console's "Empresa" opens the company lookup and filters by its choice.
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (77, 'FILIAL NORTE', 'NORTE')");
    TcadConsultaReceberF receber(nullptr, &st.Db());
    vcltest::ShowForm(&receber);
    ASSERT_TRUE(receber.edtEmpresa->Enabled());
    // Registered before the text is set, because the change of text itself opens the lookup.
    vcltest::ExpectModal<TcadBuscaEmpresaF>([](TcadBuscaEmpresaF& e) {
        // The lookup receives what was typed in the console, so its list is already narrowed when
        // the keys below choose a row.
        EXPECT_EQ(e.FlatEdit8->Text(), "NORTE");
        vcltest::PressKey(e.FlatEdit8, VK_DOWN);
        vcltest::PressKey(e.suiDBGrid1, VK_RETURN);
    });
    receber.edtEmpresa->SetText("NORTE");
    EXPECT_EQ(receber.CodigoEmpresa, 77);
    EXPECT_EQ(receber.edtEmpresa->Text(), "NORTE");
    // The choice must reach the filter used by the search, not just the text on the form.
    EXPECT_EQ(receber.Filtro().CodigoEmpresa, 77);
}

} // namespace
