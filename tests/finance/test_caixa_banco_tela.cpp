// The money console's "Conta Corrente" tab offscreen: the balance boxes, the "TOTAL " line, the
// exclusion views and a typed period on a fixture account; the posting date dialog in its modes;
// the lock dialog behind the supervisor gate and its refusal of a date that is not one; the bank
// statement as pdftotext reads it; and snapshots of the tab and of the lock dialog.

#include "FinanceStation.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/FinanceRegistration.h"
#include "finance/FinanceScreens.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadBloqueioU.h"
#include "finance/cadCaixaBancoU.h"
#include "finance/cadCaixaU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/relCaixaBancoU.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so accented text such as "DEPÓSITO" or "CARTÃO DÉBITO" compares
// equal to what the screen and the database give back.
QString T8(const char* s) { return QString::fromUtf8(s); }
// Saturday 06/06/2020, in the afternoon.
const rtl::TDateTime kSabado = rtl::EncodeDate(2020, 6, 6) + rtl::EncodeTime(15, 0, 0, 0);

// Each test gets its own database station, two bank accounts with eight movements, and a console
// that Open builds on demand. The figures in the tests are sums over the rows of SetUp, so a
// changed amount, date or account there moves expected values in nearly every test below. The
// console reads through the global dadosF, which points into st, so st has to outlive form.
class CaixaBancoTela : public vcltest::TScreenTest {
protected:
    // The order matters: dadosF is set first, then the user and parent rows go in, then the
    // movements that refer to them by code.
    void SetUp() override
    {
        dadosF = st.dados.get();
        // Code 7 is the user written on each movement by Bank. The row goes in before OpenUsuarios
        // asks for its login below.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_SALDOCAIXA) "
                "VALUES (7, 'OPER1', 'ATIVO', 'N', 'S')");
        dadosF->UserCode = 7;
        dadosF->UserLogin = "oper1";
        dadosF->IsSupervisor = false;
        dadosF->OpenUsuarios("OPER1");
        // MATCHING turns the insert into an update when the bank code is already there, so the
        // line works on an empty or a filled table.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'ITAU') MATCHING (COD_BANCO)");
        // Account i belongs to bank i. The arg call fills every %1 of the pattern, so account 1
        // gets agency 1111 and number 551, account 2 gets 2222 and 552; the texts of the account
        // lists are checked against these.
        for (int i = 1; i <= 2; ++i)
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                    "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CORRENTE', ?, '', ?, "
                    "'1', 1, 'SP', '1', 'LOJA')",
                    {i, i, QStringLiteral("%1%1%1%1").arg(i), QStringLiteral("55%1").arg(i)});
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'JOAO')");
        // Guarantees a row for the later UPDATE CONFIGURACOES statements, which would otherwise
        // change nothing and leave the cash without a lock.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // Openings: money 800, cheque 200; on the day: an entry of 150, an exit of 49,99 to an
        // employee, a card receipt, a deposited cheque and an excluded deposit; the other account.
        Bank(1, "2020-05-20 10:00:00", "DEPOSITO ANTIGO", 0, 800, "DEPÓSITO", 1);
        // Dated before the day, so it isn't listed but opens the cheque box at 200, as the row
        // above opens the money box at 800.
        Bank(2, "2020-05-30 10:00:00", "CHEQUE ANTIGO", 0, 200, "CHEQUE", 1);
        Bank(3, "2020-06-06 09:00:00", "TED RECEBIDA", 0, 150, "DEPÓSITO", 1);
        // The only row with an employee: column 2 of the listing shows it as FUNC-JOAO. The 49.99
        // gives the balances their odd cents.
        Bank(4, "2020-06-06 10:00:00", "ADIANTAMENTO", 49.99, 0, "DINHEIRO", 1, 3);
        Bank(5, "2020-06-06 11:00:00", "CARTAO", 0, 80, "CARTÃO DÉBITO", 1);
        // A cheque counts in the cheque boxes and not in the money entries, which is why the two
        // sets of boxes differ by this row.
        Bank(6, "2020-06-06 12:00:00", "CHEQUE DEPOSITADO", 0, 50, "CHEQUE", 1);
        Bank(7, "2020-06-06 13:00:00", "ESTORNADO", 0, 1000, "DEPÓSITO", 1);
        st.Exec("UPDATE CAIXA_BANCO SET USUARIO_EXCLUIU = 7 WHERE COD_CAIXA_BANCO = 7");
        // It belongs to account 2 and falls four days later, so it shows up just when every
        // account and a longer period are chosen together.
        Bank(8, "2020-06-10 13:00:00", "OUTRA CONTA", 0, 25, "DEPÓSITO", 2);
    }
    // Destroys the console while the station and the hooks it may use still exist, and then clears
    // the shared state.
    void TearDown() override
    {
        form.reset();
        // The screen registry and the hooks are static and outlive a test. Without these resets a
        // keypad replaced by one test would answer in the next.
        PrincipalScreens::Reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Writes one movement for user 7 in sector 1. A row is an entry or an exit by which of debito
    // and credito is not zero; funcionario may be left out, which passes an empty value for the
    // employee.
    void Bank(int cod, const char* at, const char* descricao, double debito, double credito, const char* forma,
              int conta, QVariant funcionario = {})
    {
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, DEBITO, CREDITO, FORMA_DEPOSITO, "
                "COD_SETOR, USUARIO_CODIGO, COD_CONTAS_EMPRESA, COD_FUNCIONARIO) VALUES (?, ?, ?, ?, ?, ?, 1, 7, ?, ?)",
                {cod, QString::fromLatin1(at), T8(descricao), debito, credito, T8(forma), conta, funcionario});
    }
    // The console on the bank tab with the first account.
    TcadCaixaBancoTab& Open(int account = 1)
    {
        form = std::make_unique<TcadCaixaF>(nullptr);
        // Fixes today at 06/06/2020 before the form is shown, since the opening period comes from
        // this clock. Set later, the console would open on the real day and list nothing of the
        // fixture.
        form->Clock = [] { return kSabado; };
        vcltest::ShowForm(form.get());
        // Runs the timer's handler at once, so the test doesn't depend on waiting for the
        // interval.
        vcltest::FireTimer(form->Timer1);
        form->PageControl1->SetActivePage(form->tsContaCorrente);
        // The page's change handler is called by hand after the page is set, as a click on the tab
        // would do; the combo below is treated the same way.
        form->PageControl1->OnChange(form->PageControl1);
        // The tab belongs to the form, so the reference that Open returns is good until form is
        // reset or replaced.
        TcadCaixaBancoTab& tab = *form->tabBanco;
        // Index 0 stands for every account, so account 1 is the item at index 1.
        tab.cbConta->SetItemIndex(account);
        tab.cbConta->OnChange(tab.cbConta);
        return tab;
    }
    // Reads one grid column as the user sees it. Grid row 0 is the heading, so the data starts at
    // row 1 and the list's index 0 is the first movement.
    QStringList Column(TcadCaixaBancoTab& tab, int col)
    {
        QStringList out;
        for (int r = 1; r <= tab.Rows().size(); ++r) out << tab.grdBanco->Cells(col, r);
        return out;
    }
    TFinanceStation st;
    std::unique_ptr<TcadCaixaF> form;
};

TEST_F(CaixaBancoTela, BoxesTotalLineViewsAndPeriod)
{
    TcadCaixaBancoTab& tab = Open();
    EXPECT_EQ(form->tsContaCorrente->Caption(), "Conta Corrente");
    EXPECT_FALSE(tab.lblSelecione->Visible());
    EXPECT_EQ(tab.cbConta->Text(), T8("BANCO DO BRASIL - LOJA - AG:1111 CONTA:551 DÍG:1"));
    EXPECT_EQ(tab.edtDinInicial->Text(), "800,00");
    // The deposit of 150 plus the card's 80. The cheque of 50 has its own box and the excluded
    // 1000 isn't counted.
    EXPECT_EQ(tab.edtDinEntradas->Text(), "230,00");
    EXPECT_EQ(tab.edtDinSaidas->Text(), "49,99");
    // 800 + 230 - 49.99 = 980.01.
    EXPECT_EQ(tab.edtDinFinal->Text(), "980,01");
    EXPECT_EQ(tab.edtChqInicial->Text(), "200,00");
    EXPECT_EQ(tab.edtChqEntradas->Text(), "50,00");
    EXPECT_EQ(tab.edtChqFinal->Text(), "250,00");
    // Money and cheque together: 980.01 + 250 = 1230.01, the same figure on which the running
    // balance ends below.
    EXPECT_EQ(tab.edtSaldoFinal->Text(), "1.230,01");
    // Credits summed by form of deposit. The employee's exit has no credit, so its form DINHEIRO
    // doesn't appear.
    EXPECT_EQ(tab.lblTotal->Caption(), T8("TOTAL CARTÃO DÉBITO: 80,00 | DEPÓSITO: 150,00 | CHEQUE: 50,00 | "));
    EXPECT_EQ(Column(tab, 3), (QStringList{"TED RECEBIDA", "ADIANTAMENTO", "CARTAO", "CHEQUE DEPOSITADO"}));
    // The running balance starts from both openings, 800 + 200 = 1000: +150 gives 1150, -49.99
    // gives 1100.01, +80 gives 1180.01 and +50 gives 1230.01.
    const QStringList saldo{"1.150,00", "1.100,01", "1.180,01", "1.230,01"};
    EXPECT_EQ(Column(tab, 5), saldo);
    // Index 1 is the second movement, the exit to the employee.
    EXPECT_EQ(Column(tab, 2)[1], "FUNC-JOAO");
    // Scrolling draws the rows again. The balances must come out unchanged, so drawing may not add
    // to a running sum.
    tab.grdBanco->scrollToBottom();
    tab.grdBanco->scrollToTop();
    vcltest::ProcessEvents();
    EXPECT_EQ(Column(tab, 5), saldo);

    // "Todos": the excluded deposit is listed, struck out.
    tab.rgExclusao->SetItemIndex(2);
    tab.rgExclusao->OnClick(tab.rgExclusao);
    ASSERT_EQ(tab.Rows().size(), 5);
    // The excluded row is the latest of the day, at 13:00, so it comes fifth, at index 4.
    EXPECT_TRUE(CaixaBancoRules::RowLook(tab.Rows()[4]).Struck);
    // 230 + 1000: the boxes follow the view, not just the listing.
    EXPECT_EQ(tab.edtDinEntradas->Text(), "1.230,00");
    tab.grdBanco->SetRow(1);
    // Leaves the maximized state first so that the fixed size takes effect and the picture has the
    // same dimensions each time.
    form->SetWindowState(wsNormal);
    form->resize(1280, 760);
    vcltest::ProcessEvents();
    // Checks just that a picture was written; its content isn't compared here.
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("caixa_banco"))).size(), 0);

    // A typed period starts at its own openings; an unreadable date is refused.
    tab.rgExclusao->SetItemIndex(0);
    tab.rgExclusao->OnClick(tab.rgExclusao);
    tab.edtDe->SetText("07/06/20");
    tab.edtAte->SetText("30/06/20");
    // The period now begins the day after the fixture's movements, so they all turn into openings:
    // 980.01 in money and 250 in cheques. Nothing of account 1 is left to list.
    tab.btnOK->Click();
    EXPECT_TRUE(tab.PeriodTyped());
    EXPECT_EQ(tab.edtDinInicial->Text(), "980,01");
    EXPECT_EQ(tab.edtChqInicial->Text(), "250,00");
    EXPECT_TRUE(tab.Rows().isEmpty());
    tab.edtDe->SetText("99/99/99");
    // The expected dialog is announced before the click that raises it, and Verify then fails if
    // it didn't come. The same order holds for every dialog in these tests.
    vcltest::ExpectDialog("Informe a data corretamente!");
    tab.btnOK->Click();
    vcltest::Verify();
    // The refused date left the figures of the last good period in place.
    EXPECT_EQ(tab.edtDinInicial->Text(), "980,01");

    // Every account: the other account's deposit is summed in.
    tab.edtDe->SetText("01/06/20");
    tab.btnOK->Click();
    tab.cbConta->SetItemIndex(0);
    tab.cbConta->OnChange(tab.cbConta);
    // The four rows of account 1 since 01/06 plus the deposit of account 2 on 10/06; the excluded
    // row stays out.
    EXPECT_EQ(tab.Rows().size(), 5);
    // 150 + 80 + 25.
    EXPECT_EQ(tab.edtDinEntradas->Text(), "255,00");
}

// Walks the focus through the tab by keyboard: Enter goes from the listing to the Hoje button and
// from the account list to the listing, while Escape steps back to the account list and from there
// closes the console.
TEST_F(CaixaBancoTela, KeysFocusAndTheUserGate)
{
    // A hook that returns true means the right was not granted. It is installed before Open so
    // that the real keypad can't appear at any step.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return true; }; // refused
    TcadCaixaBancoTab& tab = Open();
    EXPECT_TRUE(tab.grdBanco->hasFocus()); // switching to the tab focuses the listing
    vcltest::PressKey(tab.grdBanco, VK_RETURN);
    EXPECT_TRUE(tab.btnHoje->hasFocus());
    tab.grdBanco->SetFocus();
    vcltest::PressKey(tab.grdBanco, VK_ESCAPE);
    EXPECT_TRUE(tab.cbConta->hasFocus());
    vcltest::PressKey(tab.cbConta, VK_RETURN);
    EXPECT_TRUE(tab.grdBanco->hasFocus());
    // Another user's rows: the refused keypad sends the focus to the account list.
    tab.cbUsuario->SetFocus();
    // Lets the pending focus change run; the jump back to the account list is checked after it.
    vcltest::ProcessEvents();
    EXPECT_TRUE(tab.cbConta->hasFocus());
    // Picking another user by index meets the same gate, and the choice falls back to item 0.
    tab.cbUsuario->SetItemIndex(1);
    tab.cbUsuario->OnChange(tab.cbUsuario);
    EXPECT_EQ(tab.cbUsuario->ItemIndex(), 0);
    // The line under the listing follows its panel.
    form->tsContaCorrente->resize(1000, 600);
    // The resize reaches the child controls through the event loop, so their widths are read after
    // it has run.
    vcltest::ProcessEvents();
    // The label keeps 24 pixels less than its panel at any width, here after a change to 1000.
    EXPECT_EQ(tab.lblTotal->Width(), tab.pnlTotal->Width() - 24);
    EXPECT_LT(tab.grdBanco->Width(), 1000 - tab.pnlDireita->Width());
    vcltest::PressKey(tab.cbConta, VK_ESCAPE);
    EXPECT_FALSE(form->isVisible());
}

// One dialog serves several callers. With no mode set it moves the rows selected in the console's
// bank tab; ReturnDateOnly hands the date back, and SettlementMode moves the entries of one
// settlement.
TEST_F(CaixaBancoTela, DateDialogMovesTheSelectedRowsAndHonoursTheLocks)
{
    TcadCaixaBancoTab& tab = Open();
    tab.grdBanco->selectRow(1);
    // Adds grid row 2 to the selection without dropping row 1, which gives the movements 3 and 4.
    tab.grdBanco->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, tab.grdBanco->ColCount() - 1), true);
    ASSERT_EQ(tab.SelectedCodes(), (QList<int>{3, 4}));
    {
        TcadAlteraDataBancoF dialog(form.get(), form.get());
        EXPECT_EQ(dialog.Caption(), T8("Alteração de data"));
        EXPECT_EQ(dialog.btnOK->Caption(), "F4 - OK");
        // A date without a time is stored at midnight, as the count below expects.
        dialog.edtData->SetText("05/05/2020");
        // F4 is passed straight to the key handler and must do the same as the OK button.
        Word key = VK_F4;
        dialog.FormKeyDown(&dialog, key, {});
    }
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE DT_CAIXA_BANCO = '2020-05-05 00:00:00'").toInt(), 2);
    // The moved rows now lie in May, outside the listed day, which leaves the card and the cheque.
    EXPECT_EQ(tab.Rows().size(), 2); // the listing was rebuilt

    // The account's lock refuses, with the message, and changes nothing.
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2020-05-31' WHERE COD_CONTAS_EMPRESA = 1");
    // After the rebuild grid row 1 is movement 5, no longer 3.
    tab.grdBanco->selectRow(1);
    {
        TcadAlteraDataBancoF dialog(form.get(), form.get());
        // The lock day itself is still locked: 31/05 is refused with a lock until 31/05.
        dialog.edtData->SetText("31/05/2020");
        vcltest::ExpectDialog(T8("Impossível salvar. Conta bloqueada até dia 31/05/2020!"));
        dialog.btnOK->Click();
        vcltest::Verify();
    }
    // Movements 3 and 4 were moved to May before the lock, so the count looks at the codes above
    // them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE DT_CAIXA_BANCO < '2020-06-01' AND COD_CAIXA_BANCO > 4")
                  .toInt(),
              0);

    // A text that is not a date changes nothing; the cheque console's mode only confirms.
    TcadAlteraDataBancoF only(form.get(), form.get());
    // In this mode OK just sets Confirmed; the caller takes the date from there.
    only.ReturnDateOnly = true;
    // February has no day 31, so OK leaves Confirmed false and the dialog can be used again.
    only.edtData->SetText("31/02/2020");
    only.btnOK->Click();
    EXPECT_FALSE(only.Confirmed);
    only.edtData->SetText("10/06/2020");
    only.btnOK->Click();
    EXPECT_TRUE(only.Confirmed);

    // A settlement's date with a time, into the locked cash period: refused.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2020-05-31'");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, RECTO_CODIGO) VALUES "
            "(1, '2020-06-03 09:00:00', 'BAIXA', 0, 60, 'DINHEIRO', 900)");
    TcadAlteraDataBancoF settle(form.get(), form.get());
    settle.SettlementMode = true;
    // The settlement's movements are found by RECTO_CODIGO, the 900 of the cash row above.
    settle.SettlementCode = 900;
    // Switches the field to date and time before the text is set, so that 14:30 is kept and
    // stored.
    settle.UseDateTime();
    // One day before the cash lock. This is the lock in CONFIGURACOES and not the account's, hence
    // the other message.
    settle.edtData->SetText("30/05/2020 14:30");
    vcltest::ExpectDialog(T8("Impossível salvar. Bloqueado caixa até dia 31/05/2020!"));
    settle.btnOK->Click();
    vcltest::Verify();
    settle.edtData->SetText("10/06/2020 14:30");
    vcltest::ExpectDialog("Data alterada com sucesso!");
    settle.btnOK->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DT_CAIXA = '2020-06-10 14:30:00'").toInt(), 1);
}

// The lock dialog opens after the supervisor keypad agrees. Inside it a wrong date must neither be
// saved nor be taken for "no lock", because that would free a locked period.
TEST_F(CaixaBancoTela, LockDialogBehindTheGateKeepsAStoredLockAgainstABadDate)
{
    // Collects what the gate is asked for, to show that it was asked once, for the right
    // SUPERVISOR and with this title.
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + "/" + text;
        return true; // cancelled
    };
    Open();
    form->btnBloquear->Click();
    EXPECT_EQ(asked, QStringList{T8("SUPERVISOR/BLOQUEIO DE PERÍODO")});
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());

    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2020-05-31'");
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2020-04-30' WHERE COD_CONTAS_EMPRESA = 1");
    // Now the hook returns false, which lets the user through.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    bool shown = false;
    // The function runs inside the modal loop while the click further down is still waiting, so it
    // has to be registered before that click.
    vcltest::ExpectModal<TcadBloqueioF>([&](TcadBloqueioF& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), T8("Bloqueio de período"));
        // The bank tab's account, its lock and the cash lock.
        EXPECT_EQ(f.cbConta->ItemIndex(), 1);
        EXPECT_EQ(f.cbConta->Text(), T8("BANCO DO BRASIL - LOJA - AG.:1111 CONTA:551 DÍG.:1"));
        EXPECT_EQ(f.edtConta->Text(), "30/04/2020");
        EXPECT_FALSE(f.chkContaLiberada->Checked());
        EXPECT_EQ(f.edtCaixa->Text(), "31/05/2020");
        // A text that is not a date: refused on leaving and on saving; the stored lock stays.
        f.edtCaixa->SetText("45/13/2020");
        vcltest::ExpectDialog("Informe a data corretamente!");
        // Leaving the field and saving each check the date, so both ways are tried.
        f.edtCaixa->OnExit(f.edtCaixa);
        vcltest::Verify();
        // The unreadable text didn't tick the free box.
        EXPECT_FALSE(f.chkCaixaLiberado->Checked());
        vcltest::ExpectDialog("Informe a data corretamente!");
        f.btnSalvar->Click();
        vcltest::Verify();
        // Read back from the database: the refused save left 31/05 as it was.
        EXPECT_EQ(CaixaRules::CashLockDate(st.Db()), rtl::EncodeDate(2020, 5, 31));
        f.SetWindowState(wsNormal);
        vcltest::ProcessEvents();
        EXPECT_GT(QFileInfo(vcltest::SavePng(&f, QStringLiteral("bloqueio_periodo"))).size(), 0);
        // "Tudo Liberado" for the account, a new cash date; the reload keeps the account.
        f.chkContaLiberada->SetChecked(true);
        // Ticking the box empties the date field down to its mask; trimming leaves the two
        // slashes.
        EXPECT_EQ(f.edtConta->Text().trimmed(), "/  /");
        f.edtCaixa->SetText("15/06/2020");
        vcltest::ExpectDialog("Salvo com sucesso!");
        f.btnSalvar->Click();
        vcltest::Verify();
        // Saving reloads the dialog, which must return to the same account and show the values
        // just stored.
        EXPECT_EQ(f.cbConta->ItemIndex(), 1);
        EXPECT_TRUE(f.chkContaLiberada->Checked());
        EXPECT_EQ(f.edtCaixa->Text(), "15/06/2020");
    });
    form->btnBloquear->Click();
    vcltest::Verify();
    // Proves that the checks inside the function really ran.
    EXPECT_TRUE(shown);
    // A lock date of 0 means that the account has no lock; the stored 30/04 is gone.
    EXPECT_EQ(CaixaRules::AccountLockDate(st.Db(), 1), 0);
    EXPECT_EQ(CaixaRules::CashLockDate(st.Db()), rtl::EncodeDate(2020, 6, 15));
    // The console refreshed its own label after the dialog closed.
    EXPECT_EQ(form->lblBloqueioCaixa->Caption(), "15/06/2020");
}

// Reaches the date dialog through the receivables menu and checks that it gets its mode and codes
// from the selected instalment, and that each change lands in both tables holding that date.
TEST_F(CaixaBancoTela, ReceivablesConsoleChangesASettlementsDateAndASaleDate)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'MARIA', 'ATIVO')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA) VALUES (500, '2020-06-01 08:00:00')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, DT_PGTO, "
            "PARCELA, VL_PARCELA, RECTO_CODIGO) VALUES (1, 8, 500, 'S', '2020-06-05', '2020-06-01', '2020-06-03 "
            "09:00:00', 1, "
            "60, 900)");
    // Ties the card movement to settlement 900, so that moving the settlement must move a bank row
    // as well as the instalment.
    st.Exec("UPDATE CAIXA_BANCO SET RECTO_CODIGO = 900 WHERE COD_CAIXA_BANCO = 5");
    // The receivables console opens the dialog through the screen registry, so it has to be
    // registered first.
    FinanceScreens::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadAlteraDataBancoF"));
    TcadConsultaReceberF console(nullptr);
    console.Hoje = kSabado;
    vcltest::ShowForm(&console);
    // The instalment is already settled and is listed once this box is ticked.
    console.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    console.Filtrar();
    // The menu items act on the current row of the query.
    ASSERT_TRUE(console.qryReceber->Locate("REC_CODIGO", 1));
    vcltest::ExpectModal<TcadAlteraDataBancoF>([&](TcadAlteraDataBancoF& d) {
        EXPECT_TRUE(d.SettlementMode);
        EXPECT_EQ(d.SettlementCode, 900);
        EXPECT_EQ(d.SaleNumber, 500);
        EXPECT_EQ(d.InstalmentCode, 1);
        d.edtData->SetText("10/06/2020 14:30");
        vcltest::ExpectDialog("Data alterada com sucesso!");
        d.btnOK->Click();
    });
    // The menu map is keyed by the caption with its ampersand.
    console.ItensMenu["Data &Baixa"]->OnClick(nullptr);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE DT_PGTO = '2020-06-10 14:30:00'").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE DT_CAIXA_BANCO = '2020-06-10 14:30:00'").toInt(), 1);
    vcltest::ExpectModal<TcadAlteraDataBancoF>([&](TcadAlteraDataBancoF& d) {
        EXPECT_TRUE(d.SaleDateMode);
        d.edtData->SetText("02/06/2020");
        vcltest::ExpectDialog("Data alterada com sucesso!");
        d.btnOK->Click();
    });
    console.ItensMenu["&Data Venda"]->OnClick(nullptr);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE DT_VENDA = '2020-06-02 00:00:00'").toInt(), 1);
    // The instalment carries its own copy of the sale date, which has to follow the one in VENDA.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE DT_VENDA = '2020-06-02 00:00:00'").toInt(), 1);
}

// The statement's text without the moment it was printed.
QString StatementText(TRelCaixaBancoExtrato& job)
{
    // The folder and the PDF in it are deleted when the function returns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("extrato.pdf");
    // On failure the error text takes the place of the statement and shows up in the comparison.
    if (!job.ExportToPDF(pdf)) return job.ErrorText();
    QProcess p;
    // The layout option keeps the columns side by side, and the final dash sends the text to
    // standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression("Data: +\\d\\d/\\d\\d/\\d{4} +Hora: +\\d\\d:\\d\\d:\\d\\d"), "Data: -- Hora: --");
    return text;
}

// Prints the statement for one day of one account and for a month of every account, and compares
// each text with its stored file.
TEST_F(CaixaBancoTela, StatementOfADayAndOfAPeriod)
{
    TcadCaixaBancoTab& tab = Open();
    // The cases share one tab and run in order, so the second starts from the state the first
    // left.
    struct TCase {
        const char* Golden;
        std::function<void()> Setup;
    } cases[] = {
        {"extrato-dia.txt", [] {}},
        {"extrato-periodo.txt",
         [&tab] {
             tab.cbConta->SetItemIndex(0); // every account
             tab.cbConta->OnChange(tab.cbConta);
             tab.edtDe->SetText("01/06/20");
             tab.edtAte->SetText("30/06/20");
             tab.btnOK->Click();
         }},
    };
    for (const TCase& c : cases) {
        c.Setup();
        bool printed = false;
        // Takes the place of the preview and receives the finished job. It is set anew for each
        // case because it refers to that case's local variables.
        tab.ShowReport = [&](TRelCaixaBancoExtrato& job) {
            printed = true;
            // The print button is off while the report is up, so a second click can't start
            // another, and on again afterwards.
            EXPECT_FALSE(tab.btnImprimir->isEnabled());
            const QString first = StatementText(job);
            // Drawn twice, the pages show the same figures.
            EXPECT_EQ(StatementText(job), first);
            EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + c.Golden, first.toUtf8()));
        };
        tab.btnImprimir->Click();
        EXPECT_TRUE(printed) << c.Golden;
        EXPECT_TRUE(tab.btnImprimir->isEnabled());
    }
}

} // namespace
