// The cash movement screen and the change dialog offscreen: a fund from the cash register
// screen, the console's entry that stays open, the purchase panel with the product lookup,
// the withdrawal receipt on the virtual printer, and exclusion and correction from the dialog.

#include "FinanceStation.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/principalU.h"
#include "finance/cadAlteraCaixaU.h"
#include "finance/cadMovCaixaU.h"
#include "platform/print/Printers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Handed to the forms through their Clock, so dates they propose or save do not depend on when the
// test runs.
const rtl::TDateTime kTelaNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);

// Forms work on the global dadosF, so the fixture points it at the station's data and logs user 7
// in before any form is opened.
class MovCaixaTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        // User 7 starts without the right to move the cash, which is what makes the change dialog
        // ask for the keypad. User 60 is the supervisor who can authorise.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, MOV_CAIXA) VALUES (7, 'OPER1', 'ATIVO', 'N')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (60, 'CHEFE', 'ATIVO', 'S')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_FOR_SN, CLI_STATUS) "
                "VALUES (40, 'DISTRIBUIDORA', 'S', 'ATIVO')");
        dadosF->UserCode = 7;
        dadosF->UserLogin = QStringLiteral("OPER1");
        // Loads the user's row with its rights. A test that changes USUARIOS afterwards must call
        // this again, or the screens go on with the old rights.
        dadosF->OpenUsuarios("OPER1");
    }
    // The form goes while the station's data still exists. The hooks are global and may hold
    // references to a test's local variables, so they are reset before another test can call them.
    void TearDown() override
    {
        form.reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Kind and Clock are set before the form is shown, because the caption, the proposed
    // description and the proposed date depend on them.
    void Open(const char* kind)
    {
        form = std::make_unique<TcadMovCaixaF>(nullptr);
        form->Kind = QString::fromLatin1(kind);
        form->Clock = [] { return kTelaNow; };
        vcltest::ShowForm(form.get());
    }
    static int Index(TComboBox* box, const QString& text) { return int(box->Items().IndexOf(text)); }
    // Declared before the form, so the form is destroyed first if it is still alive when the
    // fixture goes.
    TFinanceStation st;
    std::unique_ptr<TcadMovCaixaF> form;
};

// The operator types just the amount: the form proposes the description, the user and the date,
// and F4 saves. The proposed TROCO, left as it is, puts the row in group -18.
TEST_F(MovCaixaTela, FundStartsOnTrocoAndSavesTheChangeEntry)
{
    Open("FUNDOS");
    EXPECT_EQ(form->Caption(), QStringLiteral("Movimentação de Caixa - ENTRADA (SUPRIMENTO)"));
    EXPECT_EQ(form->suiDBEdit3->Text(), "TROCO");
    EXPECT_TRUE(form->suiDBEdit4->hasFocus());
    // Lookup, check boxes and payment forms depend on the kind of movement; these checks hold the
    // set that a fund gets.
    EXPECT_FALSE(form->suiDBLookupComboBox2->Enabled());
    EXPECT_TRUE(form->suiCheckBox2->Checked());
    EXPECT_FALSE(form->suiCheckBox3->Visible());
    EXPECT_EQ(form->cbForma->Items().Count(), 2);
    EXPECT_EQ(form->cbUsuario->Text(), "OPER1");
    EXPECT_EQ(vcltest::LayoutFaults(form.get()), QStringList());
    EXPECT_FALSE(vcltest::SavePng(form.get(), "mov_caixa_fundos").isEmpty());
    form->suiDBEdit4->SetText("50,00");
    vcltest::PressKey(form->suiDBEdit4, VK_F4);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(st.Value("SELECT COD_SETOR FROM CAIXA").toInt(), -18);
    EXPECT_EQ(st.Value("SELECT CREDITO FROM CAIXA").toDouble(), 50.0);
    // A fund is logged under the word ENTRADA, as it brings money into the cash.
    EXPECT_EQ(st.Value("SELECT LOG_DESCRICAO FROM CAD_LOG").toString(), "ENTRADA - TROCO");
}

TEST_F(MovCaixaTela, ConsoleEntryStaysOpenForTheNext)
{
    Open("ENTRADA");
    EXPECT_EQ(form->lblFornecedor->Caption(), "Cliente");
    // Taken before the first save, to show that refilling the list after a save does not add the
    // users a second time.
    const int users = form->cbUsuario->Items().Count();
    // The first item is blank and stands for no user; the refusal test below picks it.
    EXPECT_EQ(form->cbUsuario->Items()[0], "");
    // Two rounds, because the second is typed into the form as the first save left it: still open,
    // with its description cleared.
    for (int i = 0; i < 2; ++i) {
        form->suiDBEdit3->SetText("APORTE");
        form->suiDBEdit4->SetText("10,00");
        // The expected dialog is queued before the click, since the click does not return until
        // the dialog has been answered. Verify then checks that it did appear.
        vcltest::ExpectDialog("Salvo com sucesso!");
        form->suiButton1->Click();
        vcltest::Verify();
        EXPECT_EQ(form->suiDBEdit3->Text(), "");
        EXPECT_EQ(form->cbUsuario->Items().Count(), users); // one entry per user, refilled
    }
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 2);
    // The entry/exit choice moves the amount.
    form->suiDBEdit4->SetText("10,00");
    // Index 1 is the exit. The test runs the change handler itself after setting the index, and
    // that handler moves the 10,00 from credit to debit.
    form->suiComboBox1->SetItemIndex(1);
    form->suiComboBox1Change(nullptr);
    // The purchase option is offered for an exit; on a fund it stays hidden.
    EXPECT_TRUE(form->suiCheckBox3->Visible());
    form->suiDBEdit3->SetText("SAIDA");
    vcltest::ExpectDialog("Salvo com sucesso!");
    form->suiButton1->Click();
    vcltest::Verify();
    // Found by its description, because the two entries saved earlier are in the same table.
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE DESCRICAO = 'SAIDA'").toDouble(), 10.0);
}

TEST_F(MovCaixaTela, SaveWithoutUserIsRefused)
{
    Open("SANGRIA");
    // Selects the blank item, which takes away the user the form had filled in.
    form->cbUsuario->SetItemIndex(0);
    form->suiDBEdit3->SetText("SANGRIA");
    form->suiDBEdit4->SetText("5,00");
    vcltest::ExpectDialog("Favor informar um usuário!");
    form->suiButton1->Click();
    vcltest::Verify();
    // The log is counted to show that the refusal came before anything was written.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);
    EXPECT_NE(form->ModalResult(), mrOk);
}

// A withdrawal with letters in its amount is refused with a word, not saved as 0,00; closing the
// typed form (Alt+F4, its close box) asks first, and an untouched one closes at once.
TEST_F(MovCaixaTela, ATypedWithdrawalIsNotDroppedNorSavedAsNothing)
{
    // First the untouched form: no dialog is expected, so a question here would fail the test.
    Open("SANGRIA");
    form->close();
    EXPECT_FALSE(form->isVisible());

    Open("SANGRIA");
    form->suiDBEdit3->SetText("SANGRIA");
    form->suiDBEdit4->SetText("abc");
    const QString question = "Deseja salvar as alterações?";
    // Cancel leaves the form open with what was typed, ready for the next answer.
    vcltest::ExpectDialog(question, mrCancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    // Yes goes on to save, and the save refuses "abc" as an amount. Two dialogs therefore follow
    // in this order, and the form stays open with the focus on the amount.
    vcltest::ExpectDialog(question, mrYes);
    vcltest::ExpectDialog("Favor informar um valor maior que zero!");
    form->close();
    vcltest::Verify();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->suiDBEdit4->hasFocus());
    // No drops the movement: the form closes and neither the cash nor the log gets a row.
    vcltest::ExpectDialog(question, mrNo);
    form->close();
    vcltest::Verify();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);
}

// A date typed so that it does not read is refused in its box, not saved as no date.
TEST_F(MovCaixaTela, ATypedDateThatDoesNotReadIsRefusedInItsBox)
{
    // A day that February lacks, a minute above 59, zeros throughout and an empty box: each must
    // be refused and must not fall back to the proposed date.
    for (const char* typed : {"31/02/2026 10:00:00", "10/03/2026 15:61:00", "00/00/0000 00:00:00", ""}) {
        SCOPED_TRACE(typed);
        Open("FUNDOS");
        // A valid amount is typed so that the date is the one thing left to refuse.
        form->suiDBEdit4->SetText("100,00");
        form->suiDBEdit1->SetText(QString::fromLatin1(typed));
        vcltest::ExpectDialog(QString::fromUtf8("Data inválida! Informe a data no formato DD/MM/AAAA HH:MM:SS."));
        form->suiButton1->Click();
        vcltest::Verify();
        EXPECT_TRUE(form->suiDBEdit1->hasFocus());
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }
}

// A movement left on the proposed date is dated with the moment it is saved, not with the
// opening of its form read back to the second (which can fall before a register shift opened in
// the same second, and out of that shift's totals).
TEST_F(MovCaixaTela, AMovementOnTheProposedDateIsDatedWhenSaved)
{
    // A second as a fraction of a day, the unit that dates are added in.
    const rtl::TDateTime second = rtl::EncodeTime(0, 0, 1, 0);
    // The form opens at 15:30:00.6, but its box shows whole seconds. Reading the text back would
    // give 15:30:00, which is before the opening.
    rtl::TDateTime now = kTelaNow + second * 0.6;
    form = std::make_unique<TcadMovCaixaF>(nullptr);
    form->Kind = "FUNDOS";
    // Held by reference, so the form sees the new time when the test moves the clock.
    form->Clock = [&now] { return now; };
    vcltest::ShowForm(form.get());
    // Five seconds pass before the save. The row must carry 15:30:05, so the clock is read again
    // when saving and the untouched text is not used.
    now = kTelaNow + second * 5;
    form->suiDBEdit4->SetText("100,00");
    vcltest::PressKey(form->suiDBEdit4, VK_F4);
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", st.Value("SELECT DT_CAIXA FROM CAIXA").toDouble()),
              "10/03/2026 15:30:05");
}

TEST_F(MovCaixaTela, PurchasePanelAsksItsChoicesAndSumsTheLines)
{
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (0, 'LOJA')");
    // Works whether or not station 1 already exists, and gives it the name looked for in the list
    // below.
    st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_DESCRICAO) VALUES (1, '1', 'CAIXA 1') "
            "MATCHING (ECF_CODIGO)");
    Open("SANGRIA");
    vcltest::ExpectDialog("Favor informar um fornecedor!");
    // Without a supplier the tick is refused and taken back, so the panel stays closed.
    form->suiCheckBox3->SetChecked(true);
    vcltest::Verify();
    EXPECT_FALSE(form->suiCheckBox3->Checked());
    form->suiDBLookupComboBox2->SetItemIndex(Index(form->suiDBLookupComboBox2, "DISTRIBUIDORA"));
    form->cbCaixa->SetItemIndex(Index(form->cbCaixa, "CAIXA 1"));
    form->suiCheckBox3->SetChecked(true);
    ASSERT_TRUE(form->pnlProdutos->Visible());
    // With the panel open the amount is the sum of the lines, so it can't be typed.
    EXPECT_FALSE(form->suiDBEdit4->Enabled());

    vcltest::ExpectDialog("Favor informar um produto!");
    form->suiButton9->Click();
    vcltest::Verify();
    EXPECT_TRUE(form->Purchase().Lines.isEmpty());

    // Queues the answer of the product lookup, then types two letters, which is enough to open it.
    // The answer copies its values because it runs later, from inside the form.
    auto choose = [&](int code, const char* name, double price) {
        vcltest::ExpectModal<TcadBuscaProdutoF>([=](TcadBuscaProdutoF& f) {
            f.ProductCode = code;
            f.InternalCode = code;
            f.ProductName = QString::fromUtf8(name);
            f.Unit = "UN";
            f.SalePrice = rtl::Currency(price);
        });
        form->FlatEdit29->SetText(QString::fromUtf8(name).left(2));
        vcltest::Verify();
    };
    choose(1, "ARROZ", 2.5);
    EXPECT_EQ(form->FlatEdit29->Text(), "ARROZ");
    form->FlatEdit24->SetText("3,00");
    // Leaving the quantity box works out the line: 3 x 2,50 = 7,50. The test calls the handler
    // directly.
    form->FlatEdit24->OnExit(nullptr);
    EXPECT_EQ(form->FlatEdit2->Text(), "7,50");
    form->suiButton9->Click();
    choose(2, "FEIJÃO", 4);
    // The quantity is not typed for this product, and the total of 11,50 (7,50 + 4,00) shows that
    // it counts as 1 and does not keep the earlier 3.
    form->suiButton9->Click();
    EXPECT_EQ(form->suiDBEdit4->Text(), "11,50");
    // The grid's title row is counted too: one title and two lines.
    EXPECT_EQ(form->suiDBGrid4->RowCount(), 3);
    vcltest::ExpectDialog("Tem certeza que deseja remover este item?", mrYes);
    // Row 0 is the title, so row 2 is the second product. Removing it takes 4,00 off and leaves
    // 7,50.
    form->suiDBGrid4->SetRow(2);
    form->Remover1Click(nullptr);
    vcltest::Verify();
    EXPECT_EQ(form->suiDBEdit4->Text(), "7,50");
    // Closing without saving ("Não" to the question) writes nothing.
    vcltest::ExpectDialog("Deseja salvar as alterações?", mrNo);
    form->Close();
    vcltest::Verify();
    for (const char* table : {"CAIXA", "VENDA", "VENDAITEM"})
        EXPECT_EQ(st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

// The receipt of a withdrawal and of a fund: the text job on the station's printer, and the
// printed page as pdftotext reads it against its golden file.
TEST_F(MovCaixaTela, WithdrawalAndFundReceiptsOnTheStationsPrinter)
{
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'Mercado Bom Preço'");
    st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_DESCRICAO, ECF_NRCAIXA, ECF_IMPRESSORA_NFCE, "
            "ECF_MARGEM_ESQ, ECF_LINHAS_SALTAR, ECF_GAVETAFISCAL) VALUES (1, 'CAIXA 1', '01', ?, 0, 0, 'S') "
            "MATCHING (ECF_CODIGO)",
            {Printer().Printers().last()});
    // The company's row was read before its name was changed, so it is closed and positioned
    // again. The station is reopened below for the same reason, to take up its printer and
    // margins.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    // The titles are filled with dashes to 30 columns around the word, so the shorter FUNDOS gets
    // one more dash on the left.
    struct TCase {
        const char *Kind, *Descricao, *Valor, *Title, *Golden;
    } cases[] = {
        {"SANGRIA", "RETIRADA DO MEIO-DIA", "120,00", " ---------- SANGRIA -----------", "recibo-sangria.txt"},
        {"FUNDOS", "FUNDO DA MANHA", "50,00", " ----------- FUNDOS -----------", "recibo-fundo.txt"},
    };
    for (const TCase& c : cases) {
        Open(c.Kind);
        form->suiDBEdit3->SetText(c.Descricao);
        form->suiDBEdit4->SetText(c.Valor);
        vcltest::ExpectDialog("Deseja imprimir?", mrYes);
        form->suiButton1->Click();
        vcltest::Verify();
        const QStringList lines = Printer().LastTextJob().split('\n');
        // An assertion that stops the test, since the checks below read lines by position and a
        // short job would be read past its end.
        ASSERT_GE(lines.size(), 12) << c.Kind;
        EXPECT_EQ(lines[1], c.Title);
        // With a margin of 0 one leading space remains. The 17 letters leave 6 columns on the left
        // of 30, which makes 7 spaces.
        EXPECT_EQ(lines[3], "       Mercado Bom Preco");
        EXPECT_EQ(lines[5], QString(" ") + c.Descricao);
        // The amount is at position 9 because the description fits on one line; a wrapped one
        // would push it to 10.
        EXPECT_EQ(lines[9], QString(" VALOR   : ") + c.Valor);
        EXPECT_EQ(lines.last(), " .");
        QProcess p;
        // The final "-" sends the text to standard output, where it is read for the comparison,
        // and -layout keeps the columns in place.
        p.start("pdftotext", {"-layout", Printer().LastJobFile(), "-"});
        p.waitForFinished(30000);
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + c.Golden,
                                    QString::fromUtf8(p.readAllStandardOutput())))
            << c.Kind;
        // Destroyed here, because Open builds the new form before it lets go of the old one and
        // two would be alive together.
        form.reset();
    }
}

// Adds the change dialog to the movement screen's fixture, keeping its users and login.
class AlteraCaixaTela : public MovCaixaTela {
protected:
    // Written with user 7 and without a sale or payment, so the dialog takes it for a manual
    // movement and the time alone decides whether it is in the shift.
    void Row(int code, const char* when, double debito, double credito)
    {
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, "
                "USUARIO_CODIGO) VALUES (?, ?, 'MOV', ?, ?, 'DINHEIRO', 0, 7)",
                {code, QString::fromLatin1(when), debito, credito});
    }
    // The shift opens at 08:00 and belongs to user 7. Both are set before the dialog is shown,
    // since its list is filled from them.
    void OpenDialog()
    {
        dialog = std::make_unique<TcadAlteraCaixaF>(nullptr);
        dialog->ShiftOpening = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(8, 0, 0, 0);
        dialog->ShiftUser = 7;
        dialog->Clock = [] { return kTelaNow; };
        vcltest::ShowForm(dialog.get());
    }
    // The dialog goes first, while the data it has open still exists; the base then does its own
    // part.
    void TearDown() override
    {
        dialog.reset();
        MovCaixaTela::TearDown();
    }
    std::unique_ptr<TcadAlteraCaixaF> dialog;
};

TEST_F(AlteraCaixaTela, SupervisorAuthorisesTheExclusionOfAnEntry)
{
    Row(1, "2026-03-10 09:00:00", 0, 20);
    Row(2, "2026-03-10 07:00:00", 5, 0); // before the opening
    OpenDialog();
    ASSERT_EQ(dialog->Query1->RecordCount(), 1);
    QStringList asked;
    // The hook answers false when the authorisation is given and true when it is refused. On
    // success it also leaves the supervisor's code in dadosF, where the dialog picks it up.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& reason) {
        asked << right + "/" + reason;
        dadosF->AuthorisingUserCode = 60;
        return false;
    };
    vcltest::ExpectDialog("Tem certeza que deseja cancelar esta excluir?", mrYes);
    dialog->FlatButton1->Click();
    vcltest::Verify();
    EXPECT_EQ(asked, QStringList{"MOV_CAIXA/EXCLUIR ENTRADA CAIXA"});
    // Two users are recorded: 7, who excluded the movement, and 60, who authorised it.
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 1").toInt(), 7);
    EXPECT_EQ(st.Value("SELECT USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = 1").toInt(), 60);
    EXPECT_TRUE(dialog->Query1->IsEmpty());
}

TEST_F(AlteraCaixaTela, ARefusedKeypadLeavesTheRowAndARightNeedsNone)
{
    Row(1, "2026-03-10 09:00:00", 10, 0);
    OpenDialog();
    // Refused at the keypad. No confirmation is queued, as the dialog must stop before it asks,
    // and the row stays unmarked.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return true; };
    dialog->FlatButton1->Click();
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 1").isNull());

    st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S' WHERE CODIGO = 7");
    // The new right takes effect after the user's row is loaded again, and the dialog is then
    // built afresh.
    dadosF->OpenUsuarios("OPER1");
    dialog.reset();
    OpenDialog();
    // Fails the test if the keypad is asked at all, since a user with the right must get straight
    // to the confirmation.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) -> bool {
        ADD_FAILURE() << "keypad asked";
        return true;
    };
    vcltest::ExpectDialog("Tem certeza que deseja cancelar esta excluir?", mrYes);
    dialog->FlatButton1->Click();
    vcltest::Verify();
    // With no one else asked, the user who has the right is recorded as the authoriser too.
    EXPECT_EQ(st.Value("SELECT USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = 1").toInt(), 7);
}

TEST_F(AlteraCaixaTela, CorrectionTurnsAnEntryIntoAnExit)
{
    st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S' WHERE CODIGO = 7");
    dadosF->OpenUsuarios("OPER1");
    Row(1, "2026-03-10 09:00:00", 0, 20);
    OpenDialog();
    // The steps run inside the movement form while the dialog's click is still waiting for it, so
    // they must be queued before that click.
    vcltest::ExpectModal<TcadMovCaixaF>([](TcadMovCaixaF& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Movimentação de Caixa"));
        // The amount comes from the row's credit of 20. Choosing the exit moves it to the debit,
        // and the save changes row 1 in place.
        EXPECT_EQ(f.suiDBEdit4->Text(), "20,00");
        EXPECT_TRUE(f.suiDBEdit2->hasFocus()); // after the keypad: "Doc"
        f.suiComboBox1->SetItemIndex(1);
        f.suiComboBox1Change(nullptr);
        f.suiButton1->Click();
    });
    dialog->FlatButton2->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE COD_CAIXA = 1").toDouble(), 20.0);
    EXPECT_EQ(st.Value("SELECT CREDITO FROM CAIXA WHERE COD_CAIXA = 1").toDouble(), 0.0);
    // Stops the test if the list came back empty, as there would be no row to read. The type shown
    // is the new one, so the dialog has read its list again after the correction.
    ASSERT_FALSE(dialog->Query1->IsEmpty());
    EXPECT_EQ(dialog->Query1->FieldByName("TIPO")->AsString(), QStringLiteral("SAÍDA"));
}

} // namespace
