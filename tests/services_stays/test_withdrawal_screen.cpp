// "Alterar data" and "Retirar" offscreen on a real database: the swap of a pair with its panel
// and the check-in it hands over to, the pickup with its extra days and empty container, the
// confirmed pickup with its block panel, the monthly layout, and the pair pickup with the master
// password.

#include "RentalPickupFixture.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadAdiarEntregaU.h"
#include "services/stays/cadCheckinU.h"
#include "services/stays/cadQtdeTrocadaU.h"

#include <QApplication>

namespace {

namespace ScreenR = cadAdiarEntregaRules;
using rentalpickup::kWhen;
using rentalpickup::Line;

// The format stops at minutes, so screen texts are compared to the minute and any seconds are lost
// on the way through a field.
const char* const kScreenFormat = "dd/MM/yyyy HH:mm";

// Builds the dialog on the fixture's database. The tests set what differs by mode between Screen()
// and ShowForm(), then drive the handlers directly and read the result back from the tables.
class WithdrawalScreen : public rentalpickup::RentalPickupTest {
public:
    // Gives the dialog the sale, item, mode, dates and user a caller would set before showing it.
    // The form comes back unshown, so a test can still change a field, as the date-change test
    // does by emptying FirstDate.
    std::unique_ptr<TcadAdiarEntregaF> Screen(const QString& mode, int sale = 1, int item = 1)
    {
        auto f = std::make_unique<TcadAdiarEntregaF>(nullptr, &db());
        f->Sale = sale;
        f->Item = item;
        f->Mode = mode;
        f->FirstDate = kWhen;
        f->ControlInForce = ControleOSRules::ControlInForce(db());
        f->UserCode = 9;
        // The dialog's "now" is fixed at ten minutes after kWhen, so a limit against the present
        // gives the same text on every run.
        f->Clock = [] { return kWhen.addSecs(600); };
        return f;
    }
    // Registers forms 300 to 310 dated 01/03/2026. The tests use 305 as a number inside the block
    // and 999 as one outside it.
    int Block() { return AddFormBlock(300, 310, QDateTime(QDate(2026, 3, 1), QTime(0, 0))); }
    // The date field moved as a user does: entered, changed, left.
    void MoveDate(TcadAdiarEntregaF& f, const QDateTime& to)
    {
        // Setting the text does not enter or leave the field, so both handlers are called by hand
        // around it.
        f.edtData->OnEnter(f.edtData);
        f.edtData->SetText(to.toString(kScreenFormat));
        f.edtData->OnExit(f.edtData);
    }
};

TEST_F(WithdrawalScreen, TheSwapOfOneOfAPairWithItsPanel)
{
    // The whole price of pair 40 sits on item 1 and item 2 is stored at 0, which is why the labels
    // first show 300,00 and 0,00.
    AddItem(Line(1).Price(300).Plan(3).Pair(40));
    AddItem(Line(2).Unit(16).Size("3M3").Price(0).Plan(3).Pair(40));
    auto f = Screen(ScreenR::kTrocar);
    f->Titulo = "TROCA";
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->Caption(), "TROCA");
    EXPECT_EQ(f->lblData->Caption(), "Data Troca");
    EXPECT_TRUE(f->suiComboBox3->Visible());
    EXPECT_FALSE(f->edtDataRetirada->Visible());
    EXPECT_EQ(f->ClientHeight(), ScreenR::kFullHeight);
    EXPECT_EQ(f->lblOutraValor->Caption(), "Valor na troca: 0,00");
    EXPECT_EQ(f->lblEstaValor->Caption(), "Valor na troca: 300,00");
    EXPECT_FALSE(f->edtEstaValor->Enabled());
    // The handler is called after the index is set. Only then are the containers named and values
    // suggested: 140 and 180, together 320 and not a split of the pair's 300.
    f->suiComboBox3->SetItemIndex(0);
    f->suiComboBox3Change();
    EXPECT_EQ(f->lblOutraNumero->Caption(), "016 3M3");
    EXPECT_EQ(f->lblEstaNumero->Caption(), "012 5M3");
    EXPECT_EQ(f->edtOutraValor->Text(), "140,00");
    EXPECT_EQ(f->edtEstaValor->Text(), "180,00");
    EXPECT_TRUE(f->edtEstaValor->Enabled());
    EXPECT_FALSE(f->lblAviso1->Visible());
    vcltest::SavePng(f.get(), "cadAdiarEntrega-troca");

    // The check-in gets the swap: the old sale, pair and item, one container of two.
    vcltest::ExpectModal<TcadCheckinF>([](TcadCheckinF& c) {
        EXPECT_TRUE(c.SwapMode);
        EXPECT_EQ(c.SwapSale, 1);
        EXPECT_EQ(c.SwapPair, 40);
        EXPECT_EQ(c.SwapItem, 1);
        EXPECT_TRUE(c.SwapSingle);
        EXPECT_EQ(c.CustomerCode, 1);
        EXPECT_LE(std::abs(c.SwapDateTime.secsTo(kWhen)), 5);
        // The flag plays the part of a saved check-in, since nothing is filled in on the modal.
        // The dialog's own save depends on it, as the cancelled case in the next test shows.
        c.CheckinSaved = true;
    });
    // Both callbacks write to one list, with -1 for the restore, so a single comparison proves
    // that sale 1 was listed first, the list restored after it, and each done once.
    QList<int> listed;
    f->ListSale = [&](int sale) { listed << sale; };
    f->RestoreList = [&] { listed << -1; };
    f->suiButton2Click();
    EXPECT_TRUE(f->Saved && f->CheckinSaved);
    EXPECT_EQ(listed, (QList<int>{1, -1}));
    // Both items take their new values, but only item 1 is marked as swapped and gets an end date.
    // The empty last column of item 2 is a null FIM: that container stays out.
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_VENDIDO, VENDAITEM_RETIROU1, COALESCE(VENDAITEM_TROCOU, '-'), "
                   "CAST(FIM AS DATE) FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 180 | S | S | 10/03/2026", "2 | 140 | S | - | "}));
}

TEST_F(WithdrawalScreen, ACancelledCheckinKeepsTheDialogAndClosingTakesTheMarksBack)
{
    const int block = Block();
    // An assertion that stops the test, because form 305 must exist for the checks on its block
    // item to mean anything.
    ASSERT_GT(block, 0);
    AddItem(Line(1));
    // What "Fazer Troca" stored before opening the dialog.
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 90, TROCA = 'S'");
    auto f = Screen(ScreenR::kTrocar);
    // The same code the row was given above, 90 here and 91 in the second half.
    f->NewCombinationCode = 90;
    f->OsRetirada = "305";
    vcltest::ShowForm(f.get());
    // An item outside a pair has nothing to choose, so the selector is hidden and the form is 180
    // high instead of kFullHeight.
    EXPECT_FALSE(f->suiComboBox3->Visible());
    EXPECT_EQ(f->ClientHeight(), 180);
    // The check-in ends with mrCancel and CheckinSaved is left unset, so the dialog must stay open
    // with neither the item ended nor the form's block item taken.
    vcltest::ExpectModal<TcadCheckinF>([](TcadCheckinF& c) { EXPECT_TRUE(c.SwapMode); }, mrCancel);
    f->suiButton2Click();
    EXPECT_FALSE(f->Saved);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Value("SELECT COD_CLIENTE FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 305").isNull());
    EXPECT_EQ(Rows("SELECT VENDAITEM_CODCOMBINADA, TROCA, COALESCE(FIM, '') FROM VENDAITEM"), QStringList{"90 | S | "});
    // Closing is what takes the marks back. The row was read just before and still held 90 and S,
    // so the order of these two checks matters.
    f->Close();
    EXPECT_EQ(Rows("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0), COALESCE(TROCA, '-') FROM VENDAITEM"),
              QStringList{"0 | -"});

    // Saved this time: the form's block item marked, the code kept.
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 91, TROCA = 'S'");
    auto g = Screen(ScreenR::kTrocar);
    g->NewCombinationCode = 91;
    g->OsRetirada = "305";
    vcltest::ShowForm(g.get());
    vcltest::ExpectModal<TcadCheckinF>([](TcadCheckinF& c) { c.CheckinSaved = true; });
    g->suiButton2Click();
    EXPECT_TRUE(g->Saved);
    // Closed before the rows are read, to prove that the take-back does not run after a save: code
    // 91 and its mark must survive.
    g->Close();
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, NF FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 305"),
              QStringList{"1 | 501"});
    EXPECT_EQ(Rows("SELECT VENDAITEM_CODCOMBINADA, TROCA, VENDAITEM_TROCOU, VENDAITEM_TIPO_RETIRADA FROM VENDAITEM"),
              QStringList{"91 | S | S | RET"});
}

TEST_F(WithdrawalScreen, ThePickupWithExtraDaysAndAnEmptyContainer)
{
    AddItem(Line(1).Price(80).Empty());
    Exec("UPDATE VENDAITEM SET DIARIASCOBRADAS = 2");
    auto f = Screen(ScreenR::kRetirar);
    f->Titulo = "RETIRADA CAÇAMBA 12";
    // Counts the calls of Receber over both clicks on save. A final 1 shows that the click stopped
    // by the empty count did not call it.
    int received = 0;
    f->Receber = [&] { ++received; };
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->lblData->Caption(), "Data Retirada");
    EXPECT_EQ(f->edtData->Text(), kWhen.toString(kScreenFormat));
    EXPECT_EQ(f->edtExtra->Text(), "2");
    EXPECT_TRUE(f->cbVazia->Visible() && f->cbVazia->Checked());
    EXPECT_EQ(f->edtValorCombinado->Text(), "80,00");
    // The extra days move with the date: 2 and three days later gives 5.
    MoveDate(*f, kWhen.addDays(3));
    EXPECT_EQ(f->edtExtra->Text(), "5");
    // The count is put back to 2 while the date stays at three days after kWhen. The next move
    // goes four days back, and 2 - 4 is shown as 0, not as -2.
    f->edtExtra->SetText("2");
    MoveDate(*f, kWhen.addDays(-1)); // four days before the last date
    EXPECT_EQ(f->edtExtra->Text(), "0");
    // The date goes back first and the count is typed after it, because moving the date would
    // change the count again.
    MoveDate(*f, kWhen);
    f->edtExtra->SetText("2");
    // The value goes from 80 to 180 and back to 80, so ticking the box again undoes exactly the
    // 100 that clearing it added.
    f->cbVazia->SetChecked(false);
    EXPECT_EQ(f->edtValorCombinado->Text(), "180,00");
    f->cbVazia->SetChecked(true);
    EXPECT_EQ(f->edtValorCombinado->Text(), "80,00");
    // Left clear for the save, which is why the row below has no VENDAITEM_VAZIA and a VL_UNIT of
    // 180. VL_BRUTO is 50 more, with 2 extra days counted.
    f->cbVazia->SetChecked(false);
    vcltest::SavePng(f.get(), "cadAdiarEntrega-retirada");
    f->edtExtra->SetText("");
    f->suiButton2Click(); // an empty count stops the save, without a word
    EXPECT_FALSE(f->Saved);
    f->edtExtra->SetText("2");
    f->suiButton2Click();
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(Rows("SELECT VENDAITEM_DIASLOCACAO, COALESCE(VENDAITEM_VAZIA, '-'), VL_UNIT, VL_BRUTO, DIARIASCOBRADAS, "
                   "VENDAITEM_TIPO_RETIRADA FROM VENDAITEM"),
              QStringList{"5 | - | 180 | 230 | 2 | RET"});
}

TEST_F(WithdrawalScreen, TheConfirmedPickupWithTheBlockPanel)
{
    Block();
    AddItem(Line(1).Ended(kWhen.addDays(-1)));
    Exec("UPDATE VENDAITEM SET HORA_PASSOURETIRAR = ?", {kWhen.addDays(-1)});
    auto f = Screen(ScreenR::kConfirmarRetirada);
    f->OsRetirada = "305";
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->ClientHeight(), 246);
    EXPECT_TRUE(f->pcControle->Visible());
    EXPECT_TRUE(f->edtOsRet->Enabled() && f->edtLetra->Enabled());
    EXPECT_EQ(f->tsControle->Caption(), "Controle de OS");
    EXPECT_EQ(f->lblPainel1->Caption(), "Data: 01/03/2026 Início: 000300 Fim: 000310");
    EXPECT_EQ(f->lblPainel2->Caption(), "Responsável: MOTORISTA");
    vcltest::SavePng(f.get(), "cadAdiarEntrega-confirmar-retirada");
    // A number outside the block changes the panel as soon as the text is set, with no exit
    // handler called.
    f->edtOsRet->SetText("999");
    EXPECT_EQ(f->lblPainel2->Caption(), ControleOSRules::kNotRegistered);
    // The expected message is registered before the click, since the click itself opens the
    // dialog.
    vcltest::ExpectDialog("Favor informar uma OS disponível!");
    f->suiButton2Click();
    EXPECT_FALSE(f->Saved);
    // The valid number is put back so that the next refusal can only come from the date.
    f->edtOsRet->SetText("305");
    // Two days before kWhen is earlier than HORA_PASSOURETIRAR, set to one day before. The field's
    // exit handler is not run, so the check met here is the one made on saving.
    f->edtData->SetText(kWhen.addDays(-2).toString(kScreenFormat));
    vcltest::ExpectDialog("A data da retirada nao pode ser menor que a data que passou para retirar!");
    f->suiButton2Click();
    EXPECT_FALSE(f->Saved);
    f->edtData->SetText(kWhen.addDays(1).toString(kScreenFormat));
    // One day after kWhen is past the fixed clock, so leaving the field pulls the date back to
    // kWhen plus ten minutes. The row therefore holds 10/03/2026, not the 11th.
    f->edtData->OnExit(f->edtData); // never later than now
    EXPECT_EQ(f->edtData->Text(), kWhen.addSecs(600).toString(kScreenFormat));
    f->suiButton2Click();
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(f->OsRetirada, "305");
    EXPECT_EQ(Rows("SELECT VENDAITEM_OSRETIRADA, CAST(VENDAITEM_DT_RETIRADA AS DATE) FROM VENDAITEM"),
              QStringList{"305 | 10/03/2026"});
    EXPECT_EQ(Rows("SELECT STATUS_NOTA, NF FROM VENDA"), QStringList{"VENDA | 501"});
    EXPECT_EQ(Rows("SELECT COD_CLIENTE FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 305"), QStringList{"1"});

    // A legal name starting with the installation's word: only the letter is typed.
    auto g = Screen(ScreenR::kConfirmarRetirada);
    g->LegalName = "TORDAN LOCAÇÕES LTDA";
    vcltest::ShowForm(g.get());
    EXPECT_FALSE(g->edtOsRet->Enabled());
    EXPECT_TRUE(g->edtLetra->Enabled());
}

TEST_F(WithdrawalScreen, TheDateChangeAndTheMonthlyLayout)
{
    AddItem(Line(1).Ended(kWhen.addDays(-1)));
    AddReceivable(1, 1, 1, 200);
    auto f = Screen(ScreenR::kAdiar);
    // With no first date given, the dialog shows the item's own delivery date, five days before
    // kWhen.
    f->FirstDate = {};
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->lblData->Caption(), "Data Entrega");
    EXPECT_EQ(f->edtData->Text(), kWhen.addDays(-5).toString(kScreenFormat));
    EXPECT_TRUE(f->edtDataRetirada->Visible());
    EXPECT_EQ(f->edtDataRetirada->Text(), kWhen.addDays(-1).toString(kScreenFormat)); // FIM, the item has one
    EXPECT_FALSE(f->edtExtra->Visible() || f->cbVazia->Visible() || f->pcControle->Visible());
    EXPECT_EQ(f->ClientHeight(), 180);
    // Moving the pickup to 20/03 opens the item again: its FIM is emptied and the receivable's due
    // date follows to the same day.
    f->edtDataRetirada->SetText(QDateTime(QDate(2026, 3, 20), QTime(8, 0)).toString(kScreenFormat));
    f->suiButton2Click();
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(Rows("SELECT COALESCE(FIM, '') FROM VENDAITEM"), QStringList{""});
    EXPECT_EQ(Rows("SELECT CAST(DT_VENCIMENTO AS DATE) FROM RECEBER"), QStringList{"20/03/2026"});

    // Without an end the pickup date is the planned one.
    AddItem(Line(1).Sale(2));
    auto planned = Screen(ScreenR::kAdiar, 2);
    vcltest::ShowForm(planned.get());
    EXPECT_EQ(planned->edtDataRetirada->Text(), kWhen.addDays(2).toString(kScreenFormat));

    // The same item in the smaller monthly layout: only the delivery date remains of the two
    // dates, and the button moves left to fit a width of 330.
    auto m = Screen(ScreenR::kAdiar);
    m->MonthlyMode = true;
    vcltest::ShowForm(m.get());
    EXPECT_EQ(m->ClientWidth(), 330);
    EXPECT_EQ(m->ClientHeight(), 130);
    EXPECT_EQ(m->suiButton2->Left(), 183);
    EXPECT_FALSE(m->edtDataRetirada->Visible() || m->cbComissao->Visible() || m->edtOsRet->Visible());
    EXPECT_TRUE(m->edtData->Visible());
}

TEST_F(WithdrawalScreen, ThePairPickupWithTheMasterPassword)
{
    AddPasswordUsers();
    AddItem(Line(1).Price(300).Plan(3).Pair(40));
    AddItem(Line(2).Unit(16).Size("3M3").Price(0).Plan(3).Pair(40));
    // Each case gets a new dialog with the first choice already made. No case confirms, so the
    // rows still hold the unsplit pair when the next one opens.
    auto open = [&] {
        auto f = std::make_unique<TcadQtdeTrocadaF>(nullptr, &db());
        f->Sale = 1;
        f->Item = 1;
        f->Fim = kWhen;
        vcltest::ShowForm(f.get());
        f->suiComboBox1->SetItemIndex(0);
        f->SelectorChange();
        return f;
    };
    for (const TPasswordCase& c : PasswordCases("180,00", "150,00")) {
        auto f = open();
        EXPECT_EQ(f->Caption(), "Retirar");
        EXPECT_EQ(f->edtEstaValor->Text(), "180,00");
        EXPECT_EQ(f->edtOutraValor->Text(), "140,00");
        // The password dialogs are registered before ValueExit, which opens them when 180,00 has
        // been lowered to 150,00. The case's Shown says which text must remain.
        ExpectPasswordDialogs(c);
        f->edtEstaValor->SetText("150,00");
        f->ValueExit(f->edtEstaValor);
        EXPECT_EQ(f->edtEstaValor->Text(), c.Shown) << c.Password;
        vcltest::Verify();
    }
    auto f = open();
    vcltest::SavePng(f.get(), "cadQtdeTrocada-1");
    // Confirmed with the suggested values untouched. Item 1 leaves the pair, item 2 keeps code 40,
    // and the sale's gross becomes 180 + 140 = 320 instead of 300.
    f->btnConfirmarClick();
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_VENDIDO, COALESCE(VENDAITEM_CODCOMBINADA, 0) FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 180 | 0", "2 | 140 | 40"}));
    EXPECT_EQ(Rows("SELECT TOTAL_BRUTO FROM VENDA"), QStringList{"320"});
}

// From the keyboard: the digit-only fields, the extra days of a pickup and the pickup form number
// of its confirmation, take digits only and are left with Tab as the window system gives it.
TEST_F(WithdrawalScreen, TabLeavesTheDigitOnlyFields)
{
    Block();
    AddItem(Line(1).Ended(kWhen.addDays(-1)));
    auto pickup = Screen(ScreenR::kRetirar);
    auto confirm = Screen(ScreenR::kConfirmarRetirada);
    // Each form is paired with the field to test, and is shown only when its turn in the loop
    // comes.
    const std::pair<TcadAdiarEntregaF*, TEdit*> fields[] = {{pickup.get(), pickup->edtExtra},
                                                            {confirm.get(), confirm->edtOsRet}};
    for (const auto& [f, edit] : fields) {
        SCOPED_TRACE(edit->Name().toStdString());
        vcltest::ShowForm(f);
        edit->SetFocus();
        // Emptied first, so the text checked is only what was typed: "3a0" loses its letter and
        // keeps the digits on both sides.
        edit->SetText(QString());
        vcltest::Type(edit, "3a0");
        EXPECT_EQ(edit->Text(), "30");
        // The key is sent to the form and not to the edit, so the test covers the window's own
        // handling of Tab.
        vcltest::PressWindowKey(f, VK_TAB);
        EXPECT_NE(QApplication::focusWidget(), edit);
    }
}

} // namespace
