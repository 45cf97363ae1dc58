// The money console offscreen: opened from the main window with the station's register and the
// logged user preselected, the period refused with its message, the supervisor keypad in front
// of other users' rows, the running balance in the grid, and a snapshot of the cash tab.

#include "FinanceStation.h"
#include "core/controls/QRPrev.h"
#include "core/principalU.h"
#include "finance/FiltraCaixaU.h"
#include "finance/FinanceRegistration.h"
#include "finance/FinanceScreens.h"
#include "finance/cadCaixaU.h"
#include "finance/cadMovCaixaU.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Used as the console's clock, so "today" is always 10 March 2026 at 15:00, whatever day the tests
// run. The seeded rows are dated around it: one on the 9th, the others on the 10th.
const rtl::TDateTime kHoje = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 0, 0, 0);

// Seeds one station database per test. The form is not built by SetUp, so a test can change rows,
// rights or hooks first and then call Open. `form` is declared after `st`, so it is destroyed
// before the database it reads even without the reset in TearDown.
class CaixaConsoleTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("UPDATE EMPRESA SET CAIXAPORUSUARIO = 'S'");
        // The company row was changed by plain SQL, so the dataset is closed and positioned again.
        // Otherwise it could keep the values it had read before the update.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // OPER1 has the balance right (USUARIOS_SALDOCAIXA) and is the logged user. OPER2 only
        // owns the row that must stay hidden from OPER1.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_SALDOCAIXA) "
                "VALUES (7, 'OPER1', 'ATIVO', 'N', 'S')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (8, 'OPER2', 'ATIVO', 'N')");
        st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_DESCRICAO, ECF_NRCAIXA) VALUES (1, 'CAIXA 1', '01') "
                "MATCHING (ECF_CODIGO)");
        st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_DESCRICAO, ECF_NRCAIXA) VALUES (2, 'CAIXA 2', '02') "
                "MATCHING (ECF_CODIGO)");
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'VENDAS')");
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '1', 1, 'SP', '1', 'X')");
        dadosF->UserCode = 7;
        dadosF->UserLogin = "oper1";
        dadosF->IsSupervisor = false;
        // Opened after the inserts above, because the user's rights are read from this dataset and
        // the row has to exist by then.
        dadosF->OpenUsuarios("OPER1");
        // The register number is matched with ECF_NRCAIXA, not with ECF_CODIGO: "01" is the
        // station with code 1, "CAIXA 1". It is set before ReopenECF so that the reopened dataset
        // uses it.
        dadosF->RegisterNumber = "01";
        dadosF->ReopenECF();
        // Yesterday's cash, today's cash, cheque, bank, an excluded row, another user's and an
        // open instalment.
        Cash(1, "2026-03-09 18:00:00", "ONTEM", 0, 10.25, "DINHEIRO", 1, 7);
        // With the 10,25 of the day before as opening balance, the cash rows give 10,25 + 0,10 =
        // 10,35, then + 0,20 = 10,55, then - 0,30 = 10,25. Changing any of these amounts changes
        // the balances and totals the tests expect.
        Cash(2, "2026-03-10 09:00:00", "VENDA BALCAO", 0, 0.1, "DINHEIRO", 1, 7);
        Cash(3, "2026-03-10 09:10:00", "CHEQUE CLIENTE", 0, 7, "CHEQUE", 1, 7);
        Cash(4, "2026-03-10 09:20:00", "VENDA BALCAO", 0, 0.2, "DINHEIRO", 1, 7);
        Cash(5, "2026-03-10 09:30:00", "SANGRIA", 0.3, 0, "DINHEIRO", 1, 7);
        Cash(6, "2026-03-10 09:40:00", "ESTORNADO", 5, 0, "DINHEIRO", 1, 7);
        // Exclusion is a mark on the row, not a delete: a filled USUARIO_EXCLUIU keeps it out of
        // the default listing, yet the exclusion option can still bring it back.
        st.Exec("UPDATE CAIXA SET USUARIO_EXCLUIU = 8 WHERE COD_CAIXA = 6");
        Cash(7, "2026-03-10 10:00:00", "BENS RECEBIDOS", 0, 40, "BENS", 1, 7);
        Cash(8, "2026-03-10 11:00:00", "DO OUTRO", 0, 99, "DINHEIRO", 1, 8);
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, DEBITO, CREDITO, FORMA_DEPOSITO, "
                "COD_SETOR, ECF_CODIGO, USUARIO_CODIGO, COD_CONTAS_EMPRESA) "
                "VALUES (1, '2026-03-10 09:15:00', 'CARTAO', 0, 9, 'CARTÃO CRÉDITO', 1, 1, 7, 1)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, NF) VALUES (500, '2026-03-10 08:00:00', 9001)");
        // The instalment has no description and takes the sale's hour, 08:00, so it sorts ahead of
        // every cash row of the day and occupies grid row 1 with a blank text.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, BO_RECEBIDA, ECF_CODIGO, "
                "USUARIO_CODIGO, COD_SETOR) VALUES (1, 500, 90, '2026-03-10 08:00:00', 'N', 1, 7, 1)");
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and the database are still in place. Screens and
        // hooks are not members of the fixture, so without the resets a keypad installed by one
        // test would still answer in the next.
        form.reset();
        PrincipalScreens::Reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The station is fixed at 1 in the statement; only the group and the user vary. `descricao`
    // and `forma` are read as UTF-8, so accented literals can be passed.
    void Cash(int cod, const char* at, const char* descricao, double debito, double credito, const char* forma,
              int setor, int usuario)
    {
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, ECF_CODIGO, "
                "USUARIO_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)",
                {cod, QString::fromLatin1(at), QString::fromUtf8(descricao), debito, credito, QString::fromUtf8(forma),
                 setor, usuario});
    }
    static void Start(TcadCaixaF& f)
    {
        // The clock must be replaced before the timer fires, since the first load happens on
        // Timer1 and takes its day from it. The timer is fired by hand so that no test has to wait
        // for it.
        f.Clock = [] { return kHoje; };
        vcltest::ShowForm(&f);
        vcltest::FireTimer(f.Timer1);
    }
    void Open()
    {
        form = std::make_unique<TcadCaixaF>(nullptr);
        Start(*form);
    }
    // Reads the texts the grid shows, not the rows behind it. Row 0 holds the titles, so grid row
    // r shows CashRows()[r - 1]; looking the column up by title keeps the tests free of column
    // positions.
    QStringList Column(const QString& title)
    {
        int col = 0;
        while (col < form->grdCaixa->ColCount() && form->grdCaixa->Cells(col, 0) != title) ++col;
        QStringList out;
        for (int r = 1; r <= form->CashRows().size(); ++r) out << form->grdCaixa->Cells(col, r);
        return out;
    }
    TFinanceStation st;
    std::unique_ptr<TcadCaixaF> form;
};

TEST_F(CaixaConsoleTela, MainWindowOpensTheConsoleOnTheStationAndTheUser)
{
    auto window = std::make_unique<TprincipalF>();
    FinanceScreens::RegisterScreens();
    window->ApplyRights(*dadosF->qryUsuarios);
    // Checked before the click because the rest depends on it: a button left disabled by the
    // user's rights would never open the console.
    ASSERT_TRUE(window->suiButton49->isEnabled());
    bool shown = false;
    // The handler is registered before the click, since the click runs the modal form and returns
    // only after it closes. `shown` proves that the handler really ran.
    vcltest::ExpectModal<TcadCaixaF>([&](TcadCaixaF& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), "Caixa");
        EXPECT_EQ(f.PageControl1->ActivePage()->Caption(), "&Caixa");
        // Start is not used here because the main window has already shown the form. Only the
        // clock and the first timer tick are left, and the station and user are checked after
        // them.
        f.Clock = [] { return kHoje; };
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(f.cbCaixa->Text(), "CAIXA 1");
        EXPECT_EQ(f.cbUsuarios->Text(), "OPER1");
        EXPECT_EQ(f.cbUsuarios->Color(), clRed); // not a supervisor
        for (const auto& l : f.CashRows()) EXPECT_EQ(l.Login, "OPER1") << l.Descricao.toStdString();
    });
    window->suiButton49->Click();
    vcltest::Verify();
    EXPECT_TRUE(shown);
}

TEST_F(CaixaConsoleTela, RunningBalanceColoursAndSnapshot)
{
    Open();
    // The instalment first (its sale's hour), then the day in order: cash, cheque, bank.
    EXPECT_EQ(Column("Descrição"),
              (QStringList{"", "VENDA BALCAO", "CHEQUE CLIENTE", "CARTAO", "VENDA BALCAO", "SANGRIA"}));
    // Only cash rows carry a balance. The instalment, the cheque and the card row leave the cell
    // blank and do not move the sum, so 10,35 on row 2 continues as 10,55 on row 5.
    const QStringList saldo{"", "10,35", "", "", "10,55", "10,25"};
    EXPECT_EQ(Column("Saldo"), saldo);
    // Scrolled to the end and back, the rows show the same balances.
    form->grdCaixa->SetRow(form->CashRows().size());
    form->grdCaixa->scrollToBottom();
    form->grdCaixa->SetRow(1);
    form->grdCaixa->scrollToTop();
    vcltest::ProcessEvents();
    EXPECT_EQ(Column("Saldo"), saldo);
    EXPECT_EQ(form->Box("Saldo Inicial Dinheiro:")->Text(), "10,25");
    // Equal to the opening balance by arithmetic, not by lack of movement: 10,25 + 0,30 in - 0,30
    // out.
    EXPECT_EQ(form->Box("Saldo em Dinheiro:")->Text(), "10,25");
    EXPECT_EQ(form->Box("Aparelhos")->Text(), "40,00");
    EXPECT_EQ(form->Box("Venda à Prazo")->Text(), "90,00");
    // The 0,30 is the cash received, 0,10 + 0,20. The withdrawal of 0,30 is not taken off and the
    // opening 10,25 is not added. Without the instalment of 90 the next box shows 56,30.
    EXPECT_EQ(form->Box("Total c/ Aprazo")->Text(), "146,30"); // 0,30 + 7 + 9 + 90 + 40
    EXPECT_EQ(form->Box("Total s/ Aprazo")->Text(), "56,30");
    EXPECT_EQ(form->lblBloqueioCaixa->Caption(), "Desbloqueado");

    // Every row kind: the cash book alone with the excluded rows too.
    form->chkBanco->SetChecked(false);
    // No click on the filter button follows: changing these controls is enough to reload the rows
    // that `look` reads.
    form->rgExclusao->SetItemIndex(2);
    // Takes the first row with that description, so "VENDA BALCAO" means the earlier of the two. A
    // missing row is recorded as a failure and a default look is returned, which lets the
    // remaining checks run.
    auto look = [this](const QString& descricao) {
        for (const auto& l : form->CashRows())
            if (l.Descricao == descricao) return CaixaConsoleRules::RowLook(l);
        ADD_FAILURE() << descricao.toStdString();
        return CaixaConsoleRules::TRowLook{};
    };
    EXPECT_EQ(look("").Background, 0xC5C5C5u);
    EXPECT_EQ(look("SANGRIA").Background, 0xE4EDFCu);
    EXPECT_FALSE(look("SANGRIA").AmountBlue);
    EXPECT_TRUE(look("VENDA BALCAO").AmountBlue);
    EXPECT_EQ(look("BENS RECEBIDOS").Background, 0xFFD3A8u);
    EXPECT_TRUE(look("ESTORNADO").Struck);
    form->grdCaixa->SetRow(2);
    // Set to normal before resizing so that the window state does not override the size, which
    // keeps the snapshot at fixed dimensions.
    form->SetWindowState(wsNormal);
    form->resize(1280, 760);
    vcltest::ProcessEvents();
    const QString png = vcltest::SavePng(form.get(), QStringLiteral("caixa_console"));
    EXPECT_TRUE(QFileInfo(png).size() > 0) << png.toStdString();
}

TEST_F(CaixaConsoleTela, RefusedKeypadKeepsOtherUsersRowsAway)
{
    QStringList asked;
    // The keypad's answer is inverted: true means the consent was refused, false that it was
    // granted. Each request is recorded as "right/text" to show what was asked and how many times.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + "/" + text;
        return true; // refused
    };
    Open();
    form->cbUsuarios->SetFocus();
    // Focus handlers run through the event queue, so the events are processed before checking.
    // Entering the user list asks for the consent, and the refusal sends the focus to the station
    // list.
    vcltest::ProcessEvents();
    EXPECT_EQ(asked, QStringList{"SUPERVISOR/VER CAIXA OUTRO USUÁRIO"});
    EXPECT_TRUE(form->cbCaixa->Focused());
    // Choosing "TODOS" without the consent changes nothing.
    form->cbUsuarios->SetItemIndex(0);
    // The handler is called directly after the index is set. It puts the logged user back in the
    // list, so both the text and the rows stay with OPER1.
    form->cbUsuarios->OnChange(form->cbUsuarios);
    EXPECT_EQ(form->cbUsuarios->Text(), "OPER1");
    for (const auto& l : form->CashRows()) EXPECT_NE(l.Descricao, "DO OUTRO");

    // Granted, the list takes normal colours and another user can be chosen.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    // The refusal left the focus on the station list, so this enters the user list again and the
    // keypad is asked a second time, now with consent.
    form->cbUsuarios->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_NE(form->cbUsuarios->Color(), clRed);
    form->cbUsuarios->SetItemIndex(0);
    form->cbUsuarios->OnChange(form->cbUsuarios);
    bool other = false;
    for (const auto& l : form->CashRows()) other = other || l.Descricao == "DO OUTRO";
    EXPECT_TRUE(other);
}

TEST_F(CaixaConsoleTela, BadPeriodIsRefusedAndTheListingStays)
{
    Open();
    const int before = form->CashRows().size();
    // With an empty listing the later comparison of sizes would hold even if the refusal had
    // cleared the rows.
    ASSERT_GT(before, 0);
    // February 2026 has 28 days, so the text has the right shape but names no date.
    form->edtDe->SetText("31/02/26");
    vcltest::ExpectDialog("Informe a data corretamente!");
    form->btnFiltrar->Click();
    vcltest::Verify();
    EXPECT_TRUE(form->edtDe->Focused());
    EXPECT_EQ(form->CashRows().size(), before);
    EXPECT_FALSE(form->CashPeriodTyped());

    // A typed month: the period flag is set and the listing covers it.
    form->edtDe->SetText("01/03/26");
    form->edtAte->SetText("31/03/26");
    form->btnFiltrar->Click();
    EXPECT_TRUE(form->CashPeriodTyped());
    EXPECT_EQ(form->CashFilter().Ate, rtl::EncodeDate(2026, 3, 31));
    // Yesterday's 10,25 now falls inside the period and becomes a listed row. Nothing exists
    // before 1 March, so the opening balance is zero.
    EXPECT_EQ(form->Box("Saldo Inicial Dinheiro:")->Text(), "0,00");

    // A title click sorts by that column.
    form->grdCaixa->cellClicked(0, 4);
    EXPECT_EQ(form->SortColumn(), "DESCRICAO");
    EXPECT_EQ(form->CashRows().last().Descricao, "VENDA BALCAO");
}

TEST_F(CaixaConsoleTela, MovementDialogReadsTheConsole)
{
    Open();
    // Row 1 is the instalment, so the first cash entry is on row 2.
    form->grdCaixa->SetRow(2); // "VENDA BALCAO", COD_CAIXA 2
    ASSERT_EQ(form->CurrentCashRow()->CodCaixa, 2);
    // Both changes are made behind the open console, which has already loaded its groups and rows.
    // They can appear in it only through a reload.
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (2, 'AJUSTES')");
    st.Exec("UPDATE CAIXA SET COD_SETOR = 2 WHERE COD_CAIXA = 5");
    vcltest::ExpectModal<TcadMovCaixaF>([](TcadMovCaixaF& f) {
        EXPECT_EQ(f.CodCaixa, 2);
        EXPECT_EQ(f.ConsoleStation, std::optional<int>(1));
        EXPECT_EQ(f.ConsoleDay, rtl::EncodeDate(2026, 3, 10));
        // Asserted before the call because calling an empty std::function throws. The callback
        // runs while the dialog is still open, standing in for a save.
        ASSERT_TRUE(f.ReopenConsole);
        f.ReopenConsole();
    });
    form->OpenMovement("ALTERA");
    vcltest::Verify();
    // Rebuilt after the save: the new group is offered and the listing shows the change.
    EXPECT_GE(form->listagrupo->Items().IndexOf("AJUSTES"), 0);
    bool moved = false;
    for (const auto& l : form->CashRows()) moved = moved || (l.CodCaixa == 5 && l.Setor == "AJUSTES");
    EXPECT_TRUE(moved);
}

TEST_F(CaixaConsoleTela, LineOfBusinessAndBalanceRightShapeTheTab)
{
    // Each case pairs a line of business with the user's balance right. Apto is column 1 and Valor
    // covers columns 6 and 8, which appear or hide together; LeftColumn and Saldo are both off in
    // the case whose right is "N".
    struct TCase {
        const char *Ramo, *SaldoCaixa, *Descricao;
        bool Apto, Valor, LeftColumn, Saldo;
    } cases[] = {
        {"MERCADO", "S", "Descrição", false, true, true, true},
        {"HOTEL", "S", "Check-out", true, false, true, true},
        {"SINDICATO", "N", "Associado / Fornecedor", false, true, false, false},
    };
    for (const TCase& c : cases) {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {c.Ramo});
        st.Exec("UPDATE USUARIOS SET USUARIOS_SALDOCAIXA = ? WHERE CODIGO = 7", {c.SaldoCaixa});
        // Company and user are both read again before the form is built, since the console takes
        // its shape from these datasets and not from the tables directly.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        dadosF->OpenUsuarios("OPER1");
        Open();
        EXPECT_EQ(form->grdCaixa->Cells(4, 0), QString::fromUtf8(c.Descricao)) << c.Ramo;
        EXPECT_EQ(!form->grdCaixa->isColumnHidden(1), c.Apto) << c.Ramo;
        EXPECT_EQ(!form->grdCaixa->isColumnHidden(6), c.Valor) << c.Ramo;
        EXPECT_EQ(!form->grdCaixa->isColumnHidden(8), c.Valor) << c.Ramo;
        EXPECT_EQ(form->pnlSaldosEsquerda->Visible(), c.LeftColumn) << c.Ramo;
        bool anySaldo = false;
        // The balance is optional in each row. Without the right no row has one, so this checks
        // the data itself and not just a hidden column.
        for (const auto& l : form->CashRows()) anySaldo = anySaldo || l.Saldo.has_value();
        EXPECT_EQ(anySaldo, c.Saldo) << c.Ramo;
        // Closes this case's console before the tables change for the next one, so no form is open
        // over datasets being closed.
        form.reset();
    }
}

// The print's text without the moment it was printed.
QString CashPrintText(TrelCaixaF& report)
{
    // A failure to build the pages or to export them gives an empty text, which the caller then
    // sees as a failed comparison.
    if (!report.PreparePages()) return QString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("caixa.pdf");
    if (!report.QuickRep1->Pages().ExportToPDF(pdf)) return QString();
    QProcess p;
    // -layout keeps the columns in their places on the line, so the golden files also catch a
    // shifted column; "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // "Data: 10/03/2026 Hora: 15:00:00" becomes "Data: -- Hora: --". Dates without an hour after
    // them, such as those of the entries, are left alone and still compared.
    text.replace(QRegularExpression("Data: +\\d\\d/\\d\\d/\\d{4} +Hora: +\\d\\d:\\d\\d:\\d\\d"), "Data: -- Hora: --");
    return text;
}

TEST_F(CaixaConsoleTela, CashBookPrintFromTheConsole)
{
    Open();
    struct TCase {
        int Modo;
        bool Agrupar;
        const char* Golden;
    } cases[] = {{0, false, "caixa-livro.txt"}, {2, true, "caixa-livro-grupos.txt"}};
    for (const TCase& c : cases) {
        bool printed = false;
        vcltest::ExpectModal<TFiltraCaixaF>([&](TFiltraCaixaF& f) {
            f.suiRadioGroup1->SetItemIndex(c.Modo);
            f.suiCheckBox1->SetChecked(c.Agrupar);
            // Replaces the showing of the report. It runs inside the click on suiButton7, while
            // the locals it captures by reference are still alive.
            f.ShowReport = [&](TrelCaixaF& report) {
                printed = true;
                // The summary band exists only in the print without grouped totals, so code that
                // reads it has to allow for null.
                EXPECT_EQ(report.SummaryBand1 != nullptr, !c.Agrupar);
                if (c.Agrupar) {
                    // The grouped heads: the group's to the left, every amount's to the right.
                    TQRBand* title = report.QuickRep1->FindBand("TitleBand1");
                    // An ASSERT inside a lambda leaves only the lambda. `printed` is already true
                    // by then, so the failure is reported here and the golden comparison is
                    // skipped.
                    ASSERT_NE(title, nullptr);
                    for (int k = 1; k <= 7; ++k) {
                        auto* head =
                            dynamic_cast<TQRCustomLabel*>(title->FindControl(QStringLiteral("lblCab%1").arg(k)));
                        ASSERT_NE(head, nullptr) << k;
                        EXPECT_EQ(head->Alignment, k == 1 ? taLeftJustify : taRightJustify) << k;
                    }
                }
                EXPECT_TRUE(
                    golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + c.Golden, CashPrintText(report)));
            };
            f.suiButton7->Click();
            EXPECT_TRUE(f.suiButton7->isEnabled());
        });
        form->btnImprimir->Click();
        vcltest::Verify();
        EXPECT_TRUE(printed) << c.Golden;
        // The button must be usable again after the print, and the second case needs it to open
        // the filter once more.
        EXPECT_TRUE(form->btnImprimir->isEnabled());
    }
}

// One print from the console's "&Imprimir": the mode and the grouped totals chosen in the filter,
// `check` run on the report before its text is read.
QString PrintFromConsole(TcadCaixaF& console, int modo, bool agrupar,
                         const std::function<void(TrelCaixaF&)>& check = {})
{
    // Stays empty if the filter never reaches ShowReport, so a print that did not happen fails the
    // callers' checks for expected text.
    QString text;
    vcltest::ExpectModal<TFiltraCaixaF>([&](TFiltraCaixaF& f) {
        f.suiRadioGroup1->SetItemIndex(modo);
        f.suiCheckBox1->SetChecked(agrupar);
        f.ShowReport = [&](TrelCaixaF& report) {
            if (check) check(report);
            text = CashPrintText(report);
        };
        f.suiButton7->Click();
    });
    console.btnImprimir->Click();
    vcltest::Verify();
    return text;
}

TEST_F(CaixaConsoleTela, CashBookPrintCases)
{
    Open();
    const QString dir = QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/";
    // By group: debit and credit at 573 and 645, no balance column, the description 400 wide.
    const QString porGrupo = PrintFromConsole(*form, 2, false, [](TrelCaixaF& r) {
        TQRBand* detail = r.QuickRep1->FindBand("DetailBand1");
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->FindControl("lblDebito")->Left, 573);
        EXPECT_EQ(detail->FindControl("lblCredito")->Left, 645);
        EXPECT_EQ(detail->FindControl("lblDescricao")->Width, 400);
    });
    EXPECT_TRUE(golden::Matches(dir + "caixa-livro-por-grupo.txt", porGrupo));
    // The two spaces aim at the column title with its padding; "Saldo" followed by a single space
    // elsewhere in the print does not count.
    EXPECT_FALSE(porGrupo.contains("Saldo  ")) << porGrupo.toStdString();

    // The console filtered by value: the print lists the same rows (its value is bound too).
    form->edtValor1->SetText("7,00");
    form->btnFiltrar->Click();
    const QString porValor = PrintFromConsole(*form, 0, false);
    EXPECT_TRUE(porValor.contains("CHEQUE CLIENTE")) << porValor.toStdString();
    EXPECT_FALSE(porValor.contains("VENDA BALCAO"));
    EXPECT_FALSE(porValor.contains("SANGRIA"));
    form->edtValor1->SetText("");

    // A period without rows: the header, the title and the summary.
    form->edtDe->SetText("01/02/26");
    form->edtAte->SetText("02/02/26");
    form->btnFiltrar->Click();
    EXPECT_TRUE(golden::Matches(dir + "caixa-livro-vazio.txt", PrintFromConsole(*form, 0, false)));

    // Only cash entries, no opening balance: the final balance is the computed entries, so the
    // summary keeps its first five rows.
    st.Exec("DELETE FROM CAIXA WHERE COD_CAIXA NOT IN (2, 4)");
    st.Exec("DELETE FROM CAIXA_BANCO");
    st.Exec("DELETE FROM RECEBER");
    form->edtDe->SetText("10/03/26");
    form->edtAte->SetText("10/03/26");
    form->btnFiltrar->Click();
    bool curto = false;
    // The check runs before the pages are prepared, so Curto must already be decided when the
    // report is handed over.
    const QString shortText = PrintFromConsole(*form, 0, false, [&](TrelCaixaF& r) { curto = r.Resumo.Curto; });
    EXPECT_TRUE(curto);
    EXPECT_TRUE(golden::Matches(dir + "caixa-livro-curto.txt", shortText));
    EXPECT_FALSE(shortText.contains("Inicial Cheque"));
}

// Two pages: the first generation numbers each page over itself; printing from the preview
// generates again, and then every page shows the total.
TEST_F(CaixaConsoleTela, CashBookPagesCountedWhenPrintedFromThePreview)
{
    // The minutes run from 00 to 59 and then repeat 00 to 09 for the last ten rows, which keeps
    // every hour valid; the codes 100 to 169 stay clear of the seeded ones. Seventy rows are
    // enough to fill a second page.
    for (int i = 0; i < 70; ++i)
        Cash(100 + i, qPrintable(QString("2026-03-10 12:%1:00").arg(i % 60, 2, 10, QChar('0'))), "VENDA BALCAO", 0, 1,
             "DINHEIRO", 1, 7);
    Open();
    // The virtual printer writes the job to a file that can be read back. The assertion stops the
    // test before it could print on another device.
    ASSERT_TRUE(Printer().SetPrinterByName(TPrinter::VirtualPrinterName));
    QString first, printed;
    vcltest::ExpectModal<TFiltraCaixaF>([&](TFiltraCaixaF& f) {
        f.suiRadioGroup1->SetItemIndex(0);
        f.ShowReport = [&](TrelCaixaF& report) {
            TQRPrinter qr(report.QuickRep1);
            TQRStandardPreview preview(nullptr, qr);
            vcltest::ShowForm(&preview);
            const TQRPages& pages = report.QuickRep1->Pages();
            // Built before Print is pressed, because printing generates the pages again and
            // changes their numbers. value(0) gives 0 when the text is not found, so a missing
            // number shows up in the compared string.
            first = QStringLiteral("%1 %2 %3")
                        .arg(pages.Count())
                        .arg(pages.FindText("Página:1/1", true).value(0))
                        .arg(pages.FindText("Página:2/2", true).value(0));
            vcltest::Press(preview.Print);
            QProcess p;
            p.start("pdftotext", {"-layout", Printer().LastJobFile(), "-"});
            p.waitForFinished(30000);
            printed = QString::fromUtf8(p.readAllStandardOutput());
        };
        f.suiButton7->Click();
    });
    form->btnImprimir->Click();
    vcltest::Verify();
    EXPECT_EQ(first, "2 1 2"); // two pages, "1/1" on the first and "2/2" on the second
    // "2/2" looks the same in both generations, so it proves nothing about the total. The first
    // page is what tells them apart: "1/2" must be there and "1/1" must be gone.
    EXPECT_TRUE(printed.contains("Página:1/2")) << printed.left(400).toStdString();
    EXPECT_TRUE(printed.contains("Página:2/2"));
    EXPECT_FALSE(printed.contains("Página:1/1"));
}

} // namespace
