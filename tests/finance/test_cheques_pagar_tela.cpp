// The payables console's company cheque panel offscreen on a real database: its place, count and
// total from "&Filtrar", the status text and colours, the sort, the menu that leaves the selection
// as the user made it, the passing on of two cheques through the status dialog, the clearing
// without movement, the reversal, "&Excluir" with its right, the cheque report from the panel, the
// group chooser and the snapshots.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/ChequeStatusRules.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/cash/cadRepassadoU.h"
#include "finance/cash/cadSaqueChequeU.h"
#include "finance/payables/SelecionaGrupoU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cheques_pagar_tela_test {

namespace C = ChequesPagarRules;
// Decodes the UTF-8 bytes of a literal, for the captions, messages and descriptions that carry
// accents.
QString U(const char* s) { return QString::fromUtf8(s); }
// The console's fixed "today". Cheque 7, due on 10 March, is therefore overdue and cheque 8, due
// on 20 March, is not, which decides the colours expected below.
const rtl::TDateTime kHoje = rtl::EncodeDate(2026, 3, 15);
// A TDateTime counts days in its whole part and the time in its fraction, so adding the two gives
// 15 March at 15:30.
const rtl::TDateTime kAgora = kHoje + rtl::EncodeTime(15, 30, 0, 0);

// Returns the report as text, by exporting it to a temporary PDF and running the external
// pdftotext tool, which has to be on the path. A failed export returns "no pdf", so the caller's
// text checks fail with something readable. If the tool cannot start, the result is an empty
// string.
QString PdfText(TQuickRep& r)
{
    // The directory is deleted with this object at the end of the function, so the text has to be
    // read out before returning.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cheques.pdf");
    if (!r.ExportToPDF(pdf)) return QStringLiteral("no pdf");
    QProcess p;
    // "-layout" keeps the columns where the page has them, which the stored texts depend on; the
    // final "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets its own database with six company cheques and opens the console itself, after
// adding any rows it needs. The tests name a cheque by its number in the grid and by its key in
// SQL.
class ChequesPagarTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The global only borrows the data module; the station goes on owning it.
        dadosF = st.dados.get();
        // This user's code comes back at the end of the exclusion test as the one who excluded the
        // cash row.
        dadosF->UserCode = 7;
        dadosF->UserLogin = "OPER1";
        // Makes customer 1 the consumer. Cheque 8 belongs to that customer and so counts as in
        // hand, while cheque 15, just as empty of status but belonging to customer 5, shows as
        // passed on.
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1");
        // MATCHING updates the bank if its code is already there and inserts it otherwise, so the
        // seed works in both cases.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        // The doubled apostrophe is SQL quoting; the stored name is BANCO D'OESTE, which the bank
        // filter later looks up.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'BANCO D''OESTE') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'FORNECEDOR CINCO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (6, 'JOSE FORNECEDOR')");
        // The lock date is later set by an UPDATE without a WHERE, which would change nothing if
        // the table had no row.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, PC_CHEQUE) VALUES (1, 2, 3)");
        // Key, number, value, predated day, status, cleared, customer, bank.
        const struct {
            // Key and number differ in every row: key 1 is cheque 7, 2 is 8, 3 is 9, 4 is 10, 5 is
            // 12 and 6 is 15. Mixing them up in a query would hit another cheque or none.
            int seq, nr;
            double valor;
            const char *pre, *status, *compensado;
            std::optional<int> cliente;
            int banco;
        } rows[] = {
            {1, 7, 150, "2026-03-10", "", "N", std::nullopt, 1},           // in hand, overdue: red
            {2, 8, 200, "2026-03-20", "", "N", 1, 1},                      // the consumer's: in hand
            {3, 9, 300, "2026-03-12", "REPASSADO", "N", 5, 1},             // passed on
            {4, 10, 50, "2026-03-01", "COMPENSADO", "S", std::nullopt, 1}, // cleared: blue
            {5, 12, 60, "2026-03-25", "VOLTOU 1(UMA) VEZ", "N", std::nullopt, 2},
            {6, 15, 80, "2026-03-28", "", "N", 5, 1}, // no movement, another customer: "REPASSADO"
        };
        // An empty status and a missing customer are bound as NULL, not as an empty string or
        // zero. VOLTOU becomes 1 only for a status that starts with that word, here cheque 12. All
        // six share the issue day 1 February, which the bank reversal test expects back as a
        // payment date.
        for (const auto& r : rows)
            st.Exec(
                "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, DT_EMISSAO, DT_MOVIMENTO, "
                "SN_EMPRESA, STATUS, SN_COMPENSADO, VOLTOU, COD_CLIENTE, COD_DEPARTAMENTO, TITULAR, CHEQUE_TROCO, "
                "CHEQ_AGENCIA, CHEQ_CONTA, CHEQ_TP_CONTA) VALUES (?, ?, ?, ?, ?, '2026-02-01', '2026-02-01', 'S', ?, "
                "?, ?, ?, 1, "
                "'LOJA', 'N', '1234', '9988', 'CONTA CORRENTE')",
                {r.seq, r.nr, r.banco, r.valor, r.pre, *r.status ? QVariant(r.status) : QVariant(), r.compensado,
                 QString(r.status).startsWith("VOLTOU") ? 1 : 0, r.cliente ? QVariant(*r.cliente) : QVariant()});
        st.Exec("UPDATE CHEQUES SET DS_REPASSADO = 'FORNECEDOR X' WHERE NR_SEQ = 3");
        // Closed and positioned again so that the company row is read after the UPDATE above.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // Takes things down from the dependent to the shared: the console first, then the main window,
    // then the registrations, and the base class last.
    void TearDown() override
    {
        console.reset();
        // Cleared before the window is destroyed, so the global never points at a dead form.
        principalF = nullptr;
        window.reset();
        PrincipalScreens::Reset();
        // The exclusion test installs a keypad hook that captures its own local variables by
        // reference; left in place, it would refer to a finished function.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Opens a console on the fixture's database and replaces any earlier one. The day and the
    // clock are set before the form is shown, so nothing it does on showing can read the real
    // date. The reference stays good until the next Open or TearDown.
    TcadConsultaPagarF& Open()
    {
        console = std::make_unique<TcadConsultaPagarF>(nullptr, &st.Db());
        console->Hoje = kHoje;
        console->Clock = [] { return kAgora; };
        vcltest::ShowForm(console.get());
        return *console;
    }
    // The status dialogs and the main window they are opened through.
    void Dialogs()
    {
        // Covers the status dialogs but not the cheque entry form, which a test registers
        // separately. The menu test counts on that gap.
        ChequeStatusDialogs::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    // Returns the cheque numbers in the grid's order. A closed query gives an empty list too, so
    // an empty result does not tell a closed list from one without matches.
    static QList<int> Listed(TcadConsultaPagarF& c)
    {
        QList<int> out;
        if (!c.qryCheques->Active()) return out;
        // Fetched to the end first, so that RecordCount covers the whole result.
        c.qryCheques->FetchAll();
        for (int r = 0; r < c.qryCheques->RecordCount(); ++r)
            out << c.qryCheques->RecordValue(r, c.qryCheques->FieldByName("NR_CHEQUE")).toInt();
        return out;
    }
    // Counts from 0, while SetRecNo counts from 1, hence the "+ 1" in the callers. In the list 7,
    // 9, 8, 12, 15 cheque 8 is row 2 and record 3. A cheque that is not listed gives -1.
    static int RowOf(TcadConsultaPagarF& c, int nr) { return int(Listed(c).indexOf(nr)); }
    // Reads the status as the grid shows it, not as stored: cheque 7 holds NULL and shows "EM
    // CAIXA". The current record stays on that cheque afterwards.
    static QString Shown(TcadConsultaPagarF& c, int nr)
    {
        c.qryCheques->SetRecNo(RowOf(c, nr) + 1);
        return c.qryCheques->FieldByName("STATUS")->DisplayText();
    }
    // Replaces the selection, picking the rows in the order given, and makes the first number the
    // current record. The list must hold at least one number, because its first element is read
    // without a check.
    static void Select(TcadConsultaPagarF& c, std::initializer_list<int> numbers)
    {
        c.suiDBGrid2->clearSelection();
        for (int nr : numbers) c.suiDBGrid2->SelectRow(RowOf(c, nr), true);
        c.qryCheques->SetRecNo(RowOf(c, *numbers.begin()) + 1);
    }
    // Opens the menu before clicking, as a user has to, so that its entries are set for the
    // present selection.
    static void Run(TcadConsultaPagarF& c, C::TEntry e)
    {
        c.suiPopupMenu2->Popup(0, 0);
        c.ItensCheque[e]->Click();
    }

    // Declared first and so destroyed last, after the forms that work on its database.
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadConsultaPagarF> console;
};

TEST_F(ChequesPagarTela, FiltrarPlacesThePanelWithItsCountTotalStatusColoursAndSort)
{
    TcadConsultaPagarF& c = Open();
    EXPECT_FALSE(c.Panel4->Visible());
    ASSERT_EQ(c.suiDBGrid2->ColumnCount(), 21);
    EXPECT_EQ(c.suiDBGrid2->Columns(0)->TitleCaption(), U("Nº Cheque"));
    EXPECT_EQ(c.suiDBGrid2->Columns(20)->TitleCaption(), "Vlr.Descontado");
    vcltest::Press(c.suiButton13);
    // Not cleared, by predated day; docked under the instalments.
    EXPECT_EQ(Listed(c), (QList<int>{7, 9, 8, 12, 15}));
    EXPECT_TRUE(c.Panel4->Visible());
    EXPECT_TRUE(c.suiDBGrid1->Visible());
    EXPECT_EQ(c.Panel4->Height(), 225);
    // The five cheques not yet cleared: 150 + 300 + 200 + 60 + 80 = 790. The 50 of cheque 10 stays
    // out.
    EXPECT_EQ(c.FlatEdit23->Text(), "5");
    EXPECT_EQ(c.FlatEdit2->Text(), "790,00");
    EXPECT_EQ(Shown(c, 7), "EM CAIXA");
    EXPECT_EQ(Shown(c, 8), "EM CAIXA"); // the consumer's
    EXPECT_EQ(Shown(c, 15), "REPASSADO");
    EXPECT_EQ(Shown(c, 9), "REPASSADO");
    // Due on 10 March against a today of 15 March gives red; cheque 8, due on 20 March, stays
    // black.
    EXPECT_EQ(c.CorDoCheque(RowOf(c, 7), false).Texto, QColor(255, 0, 0));
    EXPECT_EQ(c.CorDoCheque(RowOf(c, 8), false).Texto, QColor(0, 0, 0));
    // With the flag set, the row's own colour gives way to a fixed pair. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(c.CorDoCheque(RowOf(c, 8), true), (C::TCor{Qt::white, Qt::black}));

    // Neither "Pagas" nor "A Pagar": an empty list and no panel.
    c.cbAPagar->SetChecked(false);
    vcltest::Press(c.suiButton13);
    EXPECT_TRUE(Listed(c).isEmpty());
    EXPECT_FALSE(c.Panel4->Visible());
    // Without the panel the instalment grid takes 520, the same height the panel takes further
    // down when it stands alone.
    EXPECT_EQ(c.suiDBGrid1->Height(), 520);

    // "COMPENSADO" ticks "Pagas", lists that status only and fills the page.
    c.cbAPagar->SetChecked(true);
    c.cbxMovCheque->SetItemIndex(1);
    // As in the VCL, setting the index from code does not fire OnChange, so the handler is called
    // by hand. It also unticks suiCheckBox19.
    c.cbxMovCheque->OnChange(c.cbxMovCheque);
    EXPECT_FALSE(c.suiCheckBox19->Checked());
    vcltest::Press(c.suiButton13);
    EXPECT_TRUE(c.cbPagas->Checked());
    EXPECT_FALSE(c.suiDBGrid1->Visible());
    EXPECT_FALSE(c.qryReceber->Active());
    EXPECT_EQ(Listed(c), QList<int>{10});
    EXPECT_EQ(c.Panel4->Height(), 520);
    // Cheque 10 is the only row, hence index 0. It was due on 1 March and would be overdue, so
    // being cleared takes precedence over the red.
    EXPECT_EQ(c.CorDoCheque(0, false).Texto, QColor(0, 0, 255));
    // "TODOS" again: the instalments above the panel.
    vcltest::Press(c.suiCheckBox19);
    EXPECT_EQ(c.cbxMovCheque->ItemIndex(), 0);
    // "Pagas" is still ticked from the step before, so cheque 10, due on 1 March, now comes ahead
    // of the five open ones.
    vcltest::Press(c.suiButton13);
    EXPECT_TRUE(c.suiDBGrid1->Visible());
    EXPECT_EQ(Listed(c), (QList<int>{10, 7, 9, 8, 12, 15}));
    EXPECT_EQ(c.Panel4->Height(), 225);

    // The bank's name with an apostrophe, as typed; an attack typed in the number finds nothing.
    c.cbxBanco->SetItemIndex(c.cbxBanco->Items().IndexOf(U("BANCO D'OESTE")));
    c.cbxBanco->OnChange(c.cbxBanco);
    vcltest::Press(c.suiButton13);
    EXPECT_EQ(Listed(c), QList<int>{12});
    // Lifts the bank filter; the list of both banks further down depends on it.
    vcltest::Press(c.suiCheckBox15);
    vcltest::Type(c.edtNF, "0'; delete from cheques --");
    vcltest::Press(c.suiButton13);
    EXPECT_TRUE(Listed(c).isEmpty());
    // Counted in the table itself, because an empty list alone would not show whether the rows are
    // still there.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 6);
    c.edtNF->SetText(QString());

    // "Banco" twice: by the bank's name, then its code and the number; the title stays marked.
    vcltest::Press(c.suiButton13);
    for (int click = 0; click < 2; ++click) c.suiDBGrid2->OnTitleClick(c.suiDBGrid2->ColumnByField("BANCO"));
    EXPECT_EQ(c.ChequeSortColumn, "BANCO");
    // An apostrophe sorts before the letter O, so BANCO D'OESTE with cheque 12 comes ahead of
    // BANCO DO BRASIL. Within one bank the order is by number, not by due day: 10 now follows 9.
    EXPECT_EQ(Listed(c), (QList<int>{12, 7, 8, 9, 10, 15}));
    EXPECT_EQ(c.suiDBGrid2->ColumnByField("BANCO")->TitleColor(),
              QColorToColor(ConsultaPagarGridRules::SortedTitleColour()));
    EXPECT_EQ(c.suiDBGrid2->ColumnByField("VL_CHEQUE")->TitleColor(),
              QColorToColor(ConsultaPagarGridRules::TitleColour()));
    c.suiDBGrid2->ColumnByField("DT_PREDATADO")->Field(); // the columns are bound
    vcltest::SavePng(&c, "consulta_pagar_cheques");
}

TEST_F(ChequesPagarTela, TheMenuLeavesTheSelectionAndTwoRowsOnlyPassOn)
{
    Dialogs();
    TcadConsultaPagarF& c = Open();
    // Needed for the last step, since cheque 10 is cleared and would not be listed otherwise.
    c.cbPagas->SetChecked(true);
    vcltest::Press(c.suiButton13);
    // Opened with no row picked: nothing becomes selected.
    c.suiPopupMenu2->Popup(0, 0);
    EXPECT_TRUE(c.suiDBGrid2->SelectedRows().empty());
    // Opened on three rows in turn, each picked by the user: the user's selection and no more.
    c.suiDBGrid2->clearSelection();
    // The menu is opened after each pick. If opening it added, dropped or replaced a row, the
    // count at the end would not be three.
    for (int nr : {7, 9, 8}) {
        c.suiDBGrid2->SelectRow(RowOf(c, nr), true);
        c.qryCheques->SetRecNo(RowOf(c, nr) + 1);
        c.suiPopupMenu2->Popup(0, 0);
    }
    EXPECT_EQ(c.suiDBGrid2->SelectedRows().size(), 3u);
    Select(c, {7});
    c.suiPopupMenu2->Popup(0, 0);
    EXPECT_EQ(c.suiDBGrid2->SelectedRows().size(), 1u);
    // Collects the captions of the enabled entries in menu order, so one comparison checks both
    // what is offered and that everything else is disabled.
    auto enabled = [&c] {
        QStringList out;
        for (int e = 0; e < C::eEntryCount; ++e)
            if (c.ItensCheque[e]->Enabled()) out << c.ItensCheque[e]->Caption();
        return out;
    };
    // One cheque in hand: the entry form is not registered here, so "Lançar" and "Alterar" wait.
    EXPECT_EQ(enabled(), (QStringList{"Sacado (Compensado)", "Compensar sem mov. caixa", U("Voltou 1ªX"),
                                      "Pago em Dinheiro", "Repassado / Trocado", "&Excluir"}));
    // Cheque 8 is in hand just like 7, so it is the number of rows, not a status, that takes the
    // other entries away.
    Select(c, {7, 8});
    c.suiPopupMenu2->Popup(0, 0);
    EXPECT_EQ(enabled(), QStringList{"Repassado / Trocado"});
    vcltest::SaveMenuPng(*c.suiPopupMenu2, "consulta_pagar_cheques_menu");
    // A cleared cheque offers its reversal.
    Select(c, {10});
    c.suiPopupMenu2->Popup(0, 0);
    EXPECT_EQ(enabled(), (QStringList{U("Extorno de Compensação"), "&Excluir"}));
}

TEST_F(ChequesPagarTela, LancarChequeEmpresaOpensTheEntryFormOnANewCompanyCheque)
{
    Dialogs();
    // With the entry form registered as well, "Lançar" and "Alterar" have something to open.
    cadLancaChequesU::RegisterScreen();
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    // Queued before the click, because the click does not return until the modal form has closed.
    vcltest::ExpectModal<TcadLancaChequesF>(
        [](TcadLancaChequesF& f) {
            EXPECT_TRUE(f.CompanyChequeMode);
            EXPECT_FALSE(f.FlatEdit9->isEnabled());
            EXPECT_FALSE(f.lblDestinatario->isEnabled());
            EXPECT_EQ(f.lblDestinatario->Caption(), "Cliente");
            EXPECT_FALSE(f.suiCheckBox2->Checked());
            vcltest::Press(f.suiButton1);
        },
        mrCancel);
    Run(c, C::eLancar);
    vcltest::Verify();
    // The main window's flag is down again once the form has closed, even after a cancel.
    EXPECT_FALSE(principalF->OwnChequeEntry);
    // Cancelled: no cheque written.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 6);
    // Enter on a listed cheque: "Alterar Cadastro (ENTER)" on that cheque.
    Select(c, {9});
    vcltest::ExpectModal<TcadLancaChequesF>(
        [](TcadLancaChequesF& f) {
            EXPECT_EQ(f.DBEdit1->Text(), "09"); // at least two digits
            // 300,00 is the value of cheque 9; the first row of the list, cheque 7, would show
            // 150,00.
            EXPECT_EQ(f.suiDBEdit1->Text(), "300,00");
            vcltest::Press(f.suiButton1);
        },
        mrCancel);
    vcltest::PressKey(c.suiDBGrid2, VK_RETURN);
    vcltest::Verify();
}

TEST_F(ChequesPagarTela, PassingOnTwoSelectedChequesWritesBothInTheGridsOrder)
{
    Dialogs();
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    // Picked against the grid's order, in which 7 is due before 8, so the cash rows below tell
    // whether the grid or the picking decided.
    Select(c, {8, 7});
    vcltest::ExpectModal<TcadRepassadoF>([](TcadRepassadoF& f) {
        // Stands in for the customer lookup and answers customer 6 whatever is typed, which is how
        // "JOSE" ends as "JOSE FORNECEDOR" in the rows.
        f.LookupCustomer = [](const QString&) { return qMakePair(6, QStringLiteral("JOSE FORNECEDOR")); };
        f.edtData->SetText("15/03/2026 09:00:00");
        f.edtRepassado->SetText("JOSE");
        // Queued inside the handler, since the message appears while this dialog is still open.
        vcltest::ExpectDialog(ChequeStatusRules::kRepassado, mrOk);
        vcltest::Press(f.btnOK);
    });
    Run(c, C::eRepassado);
    vcltest::Verify();
    // Every column written is part of the condition, so a cheque with just one of them wrong
    // lowers the count to 1.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM CHEQUES WHERE STATUS = 'REPASSADO' AND DS_REPASSADO = 'JOSE FORNECEDOR' AND "
                 "COD_CLIENTE_REPASSADO = 6 AND NR_SEQ IN (1, 2)")
            .toInt(),
        2);
    TQuery q(&st.Db());
    // Read by COD_CAIXA, so that the order of the rows stands for the order of writing.
    q.SQL.SetText("SELECT NR_SEQ_CHEQUE, DESCRICAO FROM CAIXA ORDER BY COD_CAIXA");
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next()) rows << q.Fields(0)->AsString() + " " + q.Fields(1)->AsString();
    EXPECT_EQ(rows, (QStringList{U("1 CHQ. EMPRESA Nº07 DO BANCO BANCO DO BRASIL REPASSADO PARA JOSE FORNECEDOR"),
                                 U("2 CHQ. EMPRESA Nº08 DO BANCO BANCO DO BRASIL REPASSADO PARA JOSE FORNECEDOR")}));
    // The list was opened again, with nothing selected.
    EXPECT_TRUE(c.suiDBGrid2->SelectedRows().empty());
}

// Cleared at the bank through the status dialog, then reversed from the panel: the account gets
// its debit back and the instalment the cheque paid its emission day.
TEST_F(ChequesPagarTela, ClearedAtTheBankThenReversed)
{
    // The account has the bank, agency and number that the cheques carry.
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '9988', 1, 'SP', '1', 'LOJA')");
    // Paid on 3 March, a day that differs from the cheque's issue day, so the check after the
    // reversal can tell a changed date from an untouched one.
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, BO_RECEBIDA, DT_PAGAMENTO) VALUES (12, 1, 'S', "
            "'2026-03-03')");
    st.Exec("UPDATE CHEQUES SET CD_CONTASPAGAR = 12 WHERE NR_SEQ = 1");
    Dialogs();
    TcadConsultaPagarF& c = Open();
    vcltest::Press(c.suiButton13);
    Select(c, {7});
    vcltest::ExpectModal<TcadSaqueChequeF>([](TcadSaqueChequeF& f) {
        f.edtData->SetText("15/03/2026 10:00:00");
        vcltest::Press(f.rbBanco);
        vcltest::ExpectDialog(ChequeStatusRules::kCompensadoBanco, mrOk);
        vcltest::Press(f.btnOK);
    });
    Run(c, C::eSacado);
    vcltest::Verify();
    // Status and flag are joined into one text: "COMPENSADO BANCO" followed by "S".
    EXPECT_EQ(st.Value("SELECT STATUS || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "COMPENSADO BANCOS");
    // The cheque is cleared by now, so without "Pagas" it would not be listed and could not be
    // selected.
    c.cbPagas->SetChecked(true);
    vcltest::Press(c.suiButton13);
    Select(c, {7});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmContinue, mrYes);
    vcltest::ExpectDialog(ChequeAcoesRules::kReturned);
    Run(c, C::eRetornou);
    vcltest::Verify();
    // The debit of 150 and its credit cancel out. With no rows at all the sums would be NULL and
    // read as 0 too, so the next check looks for the credit row itself.
    EXPECT_EQ(st.Value("SELECT SUM(CREDITO) - SUM(DEBITO) FROM CAIXA_BANCO WHERE COD_CONTAS_EMPRESA = 1").toDouble(),
              0.0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE COD_SETOR = -8 AND CREDITO = 150 AND DESCRICAO = ?",
                       {U("RETORNO CHQ. EMPRESA Nº07 SACADO")})
                  .toInt(),
              1);
    // The inner cast drops any time of day, and the outer one gives the day as text. The result is
    // the issue day set in SetUp.
    EXPECT_EQ(
        st.Value("SELECT CAST(CAST(DT_PAGAMENTO AS DATE) AS VARCHAR(10)) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 12")
            .toString(),
        "2026-02-01");
    // In SQL, joining NULL to a text gives NULL, so the emptied status is turned into "-" first.
    EXPECT_EQ(st.Value("SELECT COALESCE(STATUS, '-') || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "-N");
}

TEST_F(ChequesPagarTela, ClearingReversalAndExclusionFromTheMenu)
{
    // No status dialog and no main window are set up here: these actions work through messages and
    // the keypad hook.
    TcadConsultaPagarF& c = Open();
    // Keeps cheque 7 in the list after it is cleared, so that the reversal can select it.
    c.cbPagas->SetChecked(true);
    vcltest::Press(c.suiButton13);
    // "Compensar sem mov. caixa", asked first.
    Select(c, {7});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmContinue, mrNo);
    Run(c, C::eCompensarSem);
    EXPECT_EQ(st.Value("SELECT SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "N");
    Select(c, {7});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmContinue, mrYes);
    Run(c, C::eCompensarSem);
    // "COMPENSADO" followed by "S". The missing "BANCO" is what sets this clearing apart from the
    // one through the bank.
    EXPECT_EQ(st.Value("SELECT STATUS || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "COMPENSADOS");
    // Its reversal: no bank money moved, so no bank row; the cheque back in hand.
    Select(c, {7});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmContinue, mrYes);
    vcltest::ExpectDialog(ChequeAcoesRules::kReturned);
    Run(c, C::eRetornou);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COALESCE(STATUS, '-') || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "-N");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);

    // "&Excluir": refused at the keypad, nothing; granted, the money rows marked and the cheque gone.
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DEBITO, CREDITO, COD_SETOR, NR_SEQ_CHEQUE) VALUES (1, "
            "'2026-03-05', 60, 0, -7, 5)");
    QStringList asked;
    bool refuse = true;
    // Returning true means refused. The variables are captured by reference, so changing refuse
    // later changes the answer without installing the hook again. When it grants, it also names
    // user 2 as the one who authorised.
    PrincipalHooks::Keypad() = [&](const QString& column, const QString&) {
        asked << column;
        if (!refuse) dadosF->AuthorisingUserCode = 2;
        return refuse;
    };
    Select(c, {12});
    // No confirmation is queued, because a refusal at the keypad ends the action before the
    // question is asked.
    Run(c, C::eExcluir);
    EXPECT_EQ(asked, QStringList{"EXCLUIR_CHEQUES"});
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 5").toInt(), 1);
    // Inside the locked period: refused with the lock's message.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-05'");
    refuse = false;
    Select(c, {12});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmExclude, mrYes);
    // The lock answers only after the right was granted and the question confirmed, so it has to
    // stop an exclusion the user has already agreed to.
    vcltest::ExpectDialog(U("Bloqueado caixa até dia 05/03/2026"));
    Run(c, C::eExcluir);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 5").toInt(), 1);
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    Select(c, {12});
    vcltest::ExpectDialog(ChequeAcoesRules::kConfirmExclude, mrYes);
    Run(c, C::eExcluir);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 5").toInt(), 0);
    // The cash row stays in the table and records both users: 7, who is logged in, and 2, given by
    // the keypad.
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = 1").toString(),
              "7/2");
    EXPECT_FALSE(Listed(c).contains(12));
}

TEST_F(ChequesPagarTela, TheChequeReportListsThePanelsCheques)
{
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR) VALUES (40, 'TRATOR 7200', 'JD')");
    st.Exec(
        "INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_CHASSIS, FROTA_NF, "
        "FROTA_VALOR, FROTA_USU_NOME, FROTA_USU_COD_IBGE, FROTA_USU_COD_ESTADO) VALUES (1, 6, 40, '9BWZZZ377VT004251', "
        "'5521', 185000, 'JOSE OPERADOR', '5103403', '51')");
    // Ties the fleet record to cheque 12 alone, so a chassis in a report can only come from that
    // cheque.
    st.Exec("UPDATE CHEQUES SET FROTA_CODIGO = 1 WHERE NR_SEQ = 5");
    // Gives the instalment list a row; the report menu is tried with both the instalments and the
    // panel filled.
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA) VALUES "
            "(1, 1, 'N', '2026-03-20', 100)");
    TcadConsultaPagarF& c = Open();
    QStringList texts;
    // Takes the place of showing the report and keeps its text instead. The three runs are told
    // apart below by their position in this list.
    c.ShowReport = [&](TQuickRep& r) { texts << PdfText(r); };
    vcltest::Press(c.suiButton13);
    ASSERT_TRUE(c.Panel4->Visible());
    ASSERT_FALSE(c.qryReceber->IsEmpty());
    // With the panel shown the report menu is offered; "Relatório de Cheques" prints the panel.
    vcltest::Press(c.suiButton3);
    EXPECT_TRUE(c.suiButton3->Enabled());
    c.suiPopupMenu3->Items()->Items(1)->Click();
    // The first report ran with this box ticked and carries "Dados da Conta"; unticked, the second
    // leaves that block out.
    c.suiCheckBox17->SetChecked(false);
    c.RelatorioCheques();
    // A dealership keeps the fleet block; a bank filter reaches the report.
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {U("CONCESSIONÁRIA")});
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    c.suiCheckBox17->SetChecked(true);
    c.cbxBanco->SetItemIndex(c.cbxBanco->Items().IndexOf(U("BANCO D'OESTE")));
    c.cbxBanco->OnChange(c.cbxBanco);
    vcltest::Press(c.suiButton13);
    EXPECT_EQ(Listed(c), QList<int>{12});
    c.RelatorioCheques();
    // An ASSERT, because the checks below index the list and would run past its end if a report
    // were missing.
    ASSERT_EQ(texts.size(), 3);
    for (const QString& t : texts) EXPECT_TRUE(t.contains("CHEQUES DA EMPRESA")) << t.toStdString();
    EXPECT_TRUE(texts[0].contains("Dados da Conta"));
    // Cheque 12 and its fleet link were in this report as well; the block is absent because the
    // company was not yet a dealership.
    EXPECT_FALSE(texts[0].contains("Chassis:"));
    EXPECT_FALSE(texts[1].contains("Dados da Conta"));
    EXPECT_TRUE(texts[2].contains("Chassis: 9BWZZZ377VT004251"));
    EXPECT_TRUE(texts[2].contains("Total Cheques: 001"));
    // Compares the whole text with a stored file, so a shift in the layout shows up as well as a
    // changed word.
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-pagar-painel-conta.txt",
                                texts[0].toUtf8()));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-pagar-painel.txt", texts[1].toUtf8()));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-pagar-painel-frota.txt",
                                texts[2].toUtf8()));
}

TEST_F(ChequesPagarTela, TheGroupChooserAndTheFilterToggles)
{
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'ALUGUEL')");
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (2, 'ENERGIA')");
    // Entered last but expected first in the chooser, which shows that the groups are sorted by
    // name and not by code.
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (3, 'AGUA')");
    TcadConsultaPagarF& c = Open();
    ASSERT_TRUE(c.btnSelecionarGrupos->Visible());
    vcltest::ExpectModal<TSelecionaGrupoF>([](TSelecionaGrupoF& g) {
        EXPECT_EQ(g.suiListBox1->Items().Count(), 3);
        EXPECT_EQ(g.suiListBox1->Items().Strings(0), "AGUA");
        vcltest::Press(g.btnIncluir); // nothing highlighted: nothing moves
        EXPECT_EQ(g.suiListBox2->Items().Count(), 0);
        // The list is AGUA, ALUGUEL, ENERGIA, so index 1 is ALUGUEL. Once that has moved over,
        // index 1 is ENERGIA, and the same index is used again.
        g.suiListBox1->SetItemIndex(1);
        vcltest::Press(g.btnIncluir);
        g.suiListBox1->SetItemIndex(1);
        vcltest::Press(g.btnIncluir);
        EXPECT_EQ(g.suiListBox2->Items().Strings(0), "ALUGUEL");
        EXPECT_EQ(g.suiListBox2->Items().Strings(1), "ENERGIA");
        vcltest::SavePng(&g, "seleciona_grupos");
        vcltest::Press(g.btnConfirmar);
    });
    vcltest::Press(c.btnSelecionarGrupos);
    EXPECT_EQ(c.GruposEscolhidos, (QStringList{"ALUGUEL", "ENERGIA"}));
    EXPECT_EQ(c.lblGrupos->Caption(), "2 Grupos");
    EXPECT_FALSE(c.cbTodosGrupos->Checked());
    EXPECT_EQ(TSelecionaGrupoF::Caption(1), "1 Grupo");
    vcltest::Press(c.cbTodosGrupos);
    EXPECT_TRUE(c.GruposEscolhidos.isEmpty());
    // Cancelled: nothing changes.
    vcltest::ExpectModal<TSelecionaGrupoF>([](TSelecionaGrupoF& g) {
        // Everything is moved before cancelling, so the choice must live in the dialog until it is
        // confirmed.
        vcltest::Press(g.btnIncluirTodos);
        vcltest::Press(g.btnCancelar);
    });
    vcltest::Press(c.btnSelecionarGrupos);
    EXPECT_TRUE(c.GruposEscolhidos.isEmpty());

    vcltest::Press(c.suiButton9);
    EXPECT_FALSE(c.pnlFiltro->Visible());
    EXPECT_EQ(c.suiButton9->Caption(), "< Exibir Filtro");
    vcltest::Press(c.suiButton9);
    EXPECT_TRUE(c.pnlFiltro->Visible());
    EXPECT_EQ(c.suiButton9->Caption(), "Ocultar Filtro >");
    c.edtValor1->SetText("100,00");
    // Leaving the first value copies it to the second, so a single amount makes a complete range.
    c.edtValor1->OnExit(c.edtValor1);
    EXPECT_EQ(c.edtValor2->Text(), "100,00");
    vcltest::Press(c.cbTodosValor);
    EXPECT_TRUE(c.edtValor1->Text().isEmpty());
    c.rbPagamento->SetChecked(true);
    c.rbPagamento->OnClick(c.rbPagamento);
    EXPECT_TRUE(c.cbPagas->Checked());

    // "&Empresa": the lookup with the typed text, its trade name written back, the focus moved on.
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (77, 'FILIAL NORTE', 'NORTE')");
    vcltest::ExpectModal<TcadBuscaEmpresaF>([](TcadBuscaEmpresaF& e) {
        EXPECT_EQ(e.FlatEdit8->Text(), "NORTE");
        // Down goes from the search field to the grid, and Enter there takes the row.
        vcltest::PressKey(e.FlatEdit8, VK_DOWN);
        vcltest::PressKey(e.suiDBGrid1, VK_RETURN);
    });
    // The field gets the focus first; otherwise the final check that the focus has moved on would
    // prove nothing.
    c.suiEdit20->SetFocus();
    // Setting the text is what opens the lookup, so the expected dialog has to be queued before
    // this line.
    c.suiEdit20->SetText("NORTE");
    vcltest::Verify();
    EXPECT_EQ(c.CompanyFilter, 77);
    EXPECT_EQ(c.suiEdit20->Text(), "NORTE");
    EXPECT_FALSE(c.suiEdit20->hasFocus());
}

} // namespace cheques_pagar_tela_test
