// The card table's money over a test database: a player's debit paid at "Recebimento" (the
// receivables, the cash and bank movements, the change, the refusals), the winner's settlement at
// "Fim de Jogo" (the debit and the receivables taken off the credit balance, the prize left as
// credit or paid out, "NOVO JOGO"), the table's side of both, and a fault in the middle of each
// action, which leaves nothing of it.

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "leisure/pontinho/cadGanhadorU.h"
#include "leisure/pontinho/cadPontinhoU.h"
#include "leisure/pontinho/cadRecebPontinhoU.h"
#include "leisure/pontinho/cadRemoverJogadorU.h"
#include "leisure/pontinho/cadValorBuyinU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace cadPontinhoRules;

namespace {

// 2025-06-15 10:00, the moment of every posting.
const rtl::TDateTime kAgoraMesa = rtl::EncodeDate(2025, 6, 15) + rtl::EncodeTime(10, 0, 0, 0);

// Types into the emptied edit, key by key, and leaves it, as the operator does.
void Leave(TFlatEdit* e, const QString& text)
{
    // The value is typed and left with Tab, so the edit's key and exit handling runs as it would
    // for an operator. The discount test reads the recomputed fields straight after this Tab.
    e->SetFocus();
    e->SetText(QString());
    vcltest::Type(e, text);
    vcltest::PressKey(e, VK_TAB);
}

// Fixture with a station database, ten active customers and a shown table. The end-of-game fixture
// further down derives from it, so a change to this set-up reaches the settlement tests too.
class PontinhoMoney : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The settings are written before Open, so the station starts with its till number and the
        // table option already in place.
        st.WriteConfig({"NR_CAIXA=01", "PONTINHO=SIM"});
        st.Open();
        // This operator code comes back as the last figure of the prize's cash row,
        // "130.00/.../501/5".
        dadosF->UserCode = 5;
        // Customers 501 to 510 are JOGADOR 1 to 10. Seat() rebuilds the name from the code, so
        // both must keep the offset of 500.
        for (int i = 1; i <= 10; ++i)
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, 'ATIVO')",
                    {500 + i, QStringLiteral("JOGADOR %1").arg(i)});
        f = std::make_unique<TcadPontinhoF>(nullptr, st.db->Database());
        // The clock is fixed before the form is shown, so due dates can be compared as text:
        // 2025-06-15 for a debit settled at once, 2025-07-15 where something stays open.
        f->Agora = kAgoraMesa;
        f->SetWindowState(wsNormal);
        f->SetBounds(0, 0, 1382, 768);
        vcltest::ShowForm(f.get());
        // Timer2 is fired by hand instead of waited for. Its handler loads the last stored state,
        // as the test at the end of this file shows, so the table has finished starting before a
        // test touches it.
        vcltest::FireTimer(f->Timer2);
    }
    void TearDown() override
    {
        // The form holds a plain pointer to the station's database, so it is destroyed first,
        // while that database is still open and before the base class tears down.
        f.reset();
        vcltest::TScreenTest::TearDown();
    }
    // Two company accounts; the first in bank-name order is 8 (BANCO ALFA).
    void Accounts()
    {
        // Name order is the reverse of code order here: account 7 belongs to BANCO ZETA and
        // account 8 to BANCO ALFA. A choice by lowest code would therefore give 7 and fail the
        // card case.
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (901, 'BANCO ZETA')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (902, 'BANCO ALFA')");
        const int company = st.Value("SELECT FIRST 1 COD_EMPRESA FROM EMPRESA").toInt();
        for (auto [code, bank] : {std::pair{7, 901}, std::pair{8, 902}})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                    "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, ?, ?, 'CORRENTE', '1000', '', "
                    "'9901', '3', 1, 'SP', '1', 'CLUBE')",
                    {code, company, bank});
    }
    // Seats a customer through the F2 lookup. The handler is registered before the key press,
    // because the press returns only after the modal lookup has closed.
    void Seat(int code)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([code](TcadBuscaClienteF& l) {
            l.CustomerCode = code;
            l.CustomerName = QStringLiteral("JOGADOR %1").arg(code - 500);
        });
        vcltest::PressKey(f.get(), VK_F2);
    }
    // Counts the stored table states. Tests compare the count before and after an action, since an
    // action that is carried through adds one state and a refused one adds none.
    int Rows() { return st.Value("SELECT COUNT(*) FROM CAD_PONTINHO").toInt(); }
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    std::string Text(const QString& sql, const QVariantList& params = {})
    {
        // Trimming drops blank padding, and the std::string result lets a failed comparison print
        // readable text.
        return st.Value(sql, params).toString().trimmed().toStdString();
    }
    // Declared ahead of the form, so that on destruction, which runs in reverse order, the form
    // goes before the station.
    TStation st;
    std::unique_ptr<TcadPontinhoF> f;
};

// ---- Recebimento ----------------------------------------------------------------------------

TEST_F(PontinhoMoney, PaymentsOfADebit)
{
    // The accounts are needed by the card case alone, which has to find one to post its bank
    // movement to.
    Accounts();
    // The buy-in is set before the seating because taking a seat charges it: seat 1 starts with a
    // debit of 50,00.
    f->FlatEdit1->SetMirav_Value(50);
    Seat(501);
    struct Case {
        const char* name;
        // Alters the dialog before "Finalizar". It opens with the whole debit already proposed as
        // cash, so an empty function pays 50,00 in cash.
        std::function<void(TcadRecebPontinhoF&)> fill;
        // Each instalment: value/paid/due/a-prazo/cash/change; then each movement.
        QStringList receivables, cash, bank;
    } cases[] = {
        {"50,00 in cash", [](TcadRecebPontinhoF&) {}, {"50/S/2025-06-15/N/50/0"}, {"50/DINHEIRO/paid"}, {}},
        {"20,00 in cash leaves 30,00 open a month ahead",
         [](TcadRecebPontinhoF& d) { d.editDinheiro->SetMirav_Value(20); },
         {"20/S/2025-07-15/S/20/0", "30/N/2025-07-15/S/0/0"},
         {"20/DINHEIRO/paid"},
         {}},
        {"10 % discount",
         [](TcadRecebPontinhoF& d) {
             // 10 % of 50,00 is 5,00, which leaves 45,00 to pay. Cash of 45,00 then settles
             // everything, so there is one instalment of 45 due the same day and no open rest.
             Leave(d.FlatEdit6, "10");
             EXPECT_EQ(d.FlatEdit8->Text(), "5,00");
             EXPECT_EQ(d.FlatEdit11->Text(), "45,00");
             d.editDinheiro->SetMirav_Value(45);
         },
         {"45/S/2025-06-15/N/45/0"},
         {"45/DINHEIRO/paid"},
         {}},
        {"60,00 in cash: 10,00 of change",
         [](TcadRecebPontinhoF& d) {
             // 60,00 against 50,00 leaves nothing open and 10,00 to hand back. The cash movement
             // is still 50, the amount kept, and the change is recorded on the receivable.
             Leave(d.editDinheiro, "60,00");
             EXPECT_EQ(d.EditAprazo->Text(), "0,00");
             EXPECT_EQ(d.Label14->Caption(), "TROCO: 10,00");
             vcltest::SavePng(&d, "pontinho_recebimento");
         },
         {"50/S/2025-06-15/N/50/10"},
         {"50/DINHEIRO/paid"},
         {}},
        {"a card on the first account by bank name",
         [](TcadRecebPontinhoF& d) {
             // The proposed cash is cleared first, otherwise the card's 50,00 would come on top of
             // it. A card leaves the cash table empty and goes to the bank movements.
             d.editDinheiro->SetMirav_Value(0);
             d.EditCredito->SetMirav_Value(50);
         },
         {"50/S/2025-06-15/N/0/0"},
         {},
         {"50/CARTÃO CRÉDITO/8"}},
        {"nothing paid: the rest alone",
         [](TcadRecebPontinhoF& d) { d.editDinheiro->SetMirav_Value(0); },
         {"50/N/2025-07-15/S/0/0"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table and one seat, so the money tables are emptied to let the lists
        // below hold the rows of a single payment.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM RECEBER");
        // The previous case left the debit at zero. It is put back on the board and ShowBoard
        // repaints the button, which would not open a payment for a seat owing nothing.
        f->Board.Slot(1).Debito = rtl::Currency(50);
        f->ShowBoard();
        // Taken inside the loop, since each payment stores one more state.
        const int rows = Rows();
        vcltest::ExpectModal<TcadRecebPontinhoF>([&](TcadRecebPontinhoF& d) {
            // The dialog proposes the full debit before the case changes anything.
            EXPECT_EQ(d.editDinheiro->Text(), "50,00");
            c.fill(d);
            vcltest::Press(d.FlatButton1);
        });
        // The debit buttons count from 0 and the board's slots from 1, so D[0] belongs to seat 1.
        // The press returns once the payment dialog has closed.
        vcltest::Press(f->D[0]);
        QStringList receivables;
        // Descending order on BO_RECEBIDA puts 'S' before 'N', so the paid instalment is listed
        // ahead of the open rest, as the expected lists are written.
        for (const QVariantList& r :
             data::CachedRows(*st.db->Database(), "SELECT VL_PARCELA, BO_RECEBIDA, CAST(CAST(DT_VENCIMENTO AS DATE) AS "
                                                  "VARCHAR(10)), RECEBER_APRAZO, VL_REC_DINHEIRO, "
                                                  "VL_TROCO_DINHEIRO, DESCRICAO, COD_SETOR, COD_CLIENTE, VL_DESCONTO "
                                                  "FROM RECEBER ORDER BY BO_RECEBIDA DESC")) {
            receivables << QStringLiteral("%1/%2/%3/%4/%5/%6")
                               .arg(r[0].toDouble())
                               .arg(r[1].toString(), r[2].toString(), r[3].toString())
                               .arg(r[4].toDouble())
                               .arg(r[5].toDouble());
            EXPECT_EQ(r[6].toString(), "PONTINHO");
            EXPECT_EQ(r[7].toInt(), -16);
            EXPECT_EQ(r[8].toInt(), 501);
            EXPECT_EQ(r[9].toDouble(), 0.0); // the discount is written nowhere
        }
        EXPECT_EQ(receivables, c.receivables);
        // The code of the paid instalment, which the cash and bank movements must carry. When
        // nothing was paid there is no such row, and both movement lists are expected to be empty.
        const QVariant paid = st.Value("SELECT REC_CODIGO FROM RECEBER WHERE BO_RECEBIDA = 'S'");
        QStringList cash;
        for (const QVariantList& r : data::CachedRows(
                 *st.db->Database(),
                 "SELECT CREDITO, FORMAPGTO, RECTO_CODIGO, COD_SETOR, DESCRICAO FROM CAIXA ORDER BY COD_CAIXA")) {
            // A matching code is shown as the word "paid" because its number changes from case to
            // case. A wrong code stays in the text and so appears in the failure message.
            cash << QStringLiteral("%1/%2/%3")
                        .arg(r[0].toDouble())
                        .arg(r[1].toString(), r[2] == paid ? QStringLiteral("paid") : r[2].toString());
            EXPECT_EQ(r[3].toInt(), -16);
            EXPECT_EQ(r[4].toString(), "PONTINHO");
        }
        EXPECT_EQ(cash, c.cash);
        QStringList bank;
        for (const QVariantList& r :
             data::CachedRows(*st.db->Database(),
                              "SELECT CREDITO, FORMA_DEPOSITO, COD_CONTAS_EMPRESA, RECTO_CODIGO FROM CAIXA_BANCO")) {
            bank << QStringLiteral("%1/%2/%3").arg(r[0].toDouble()).arg(r[1].toString()).arg(r[2].toInt());
            EXPECT_EQ(r[3], paid);
        }
        EXPECT_EQ(bank, c.bank);
        // After a payment the button reads "Débito 0,00", whereas a debit taken off the credit at
        // the end of the game leaves "-0,00".
        EXPECT_EQ(f->D[0]->Caption(), "Débito 0,00");
        // The seat owes nothing even where 20,00 or nothing was paid, because the rest has become
        // a receivable of the customer.
        EXPECT_EQ(f->Board.Slot(1).Debito, rtl::Currency());
        EXPECT_EQ(Rows(), rows + 1);
        // The highest PONTINHO_CODIGO is the state just stored, and it must already hold the
        // cleared debit.
        EXPECT_DOUBLE_EQ(
            st.Value("SELECT PONTINHO_DEBITO1 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toDouble(), 0);
    }
}

// Accounts() is not called here, and the card case depends on that.
TEST_F(PontinhoMoney, RefusedPaymentsWriteNothing)
{
    f->FlatEdit1->SetMirav_Value(50);
    Seat(501);
    // Read once before the loop, because none of the refusals may add a state.
    const int rows = Rows();
    struct Case {
        const char* name;
        std::function<void(TcadRecebPontinhoF&)> fill;
        const char* message;
        // Object name of the edit that must receive the focus after the refusal; empty where the
        // focus is not checked.
        QString focus;
    } cases[] = {
        {"no customer", [](TcadRecebPontinhoF& d) { d.CodCliente = -1; }, "Favor informar um cliente!", ""},
        {"no amount at all",
         [](TcadRecebPontinhoF& d) {
             // A discount equal to the gross of 50,00 leaves nothing to pay, and with the cash at
             // zero there is no amount of any kind.
             d.editDinheiro->SetMirav_Value(0);
             d.FlatEdit8->SetMirav_Value(50);
         },
         "Favor informar um valor!", "editDinheiro"},
        {"a card with no company account",
         [](TcadRecebPontinhoF& d) {
             // The whole 50,00 goes on a debit card, which would have to be posted to a company
             // account.
             d.editDinheiro->SetMirav_Value(0);
             d.EditDebito->SetMirav_Value(50);
         },
         "Favor cadastrar uma conta bancária da empresa!", ""},
        {"a discount above the gross",
         [](TcadRecebPontinhoF& d) {
             // 150 % of 50,00 is 75,00, more than the gross. The message comes twice: here on
             // leaving the percentage, then again at "Finalizar", where the loop expects it.
             d.editDinheiro->SetMirav_Value(0);
             vcltest::ExpectDialog("Desconto inválido!");
             Leave(d.FlatEdit6, "150");
             EXPECT_EQ(d.FlatEdit8->Text(), "75,00");
         },
         "Desconto inválido!", "FlatEdit8"},
        {"an amount that is not money is 0,00",
         [](TcadRecebPontinhoF& d) {
             Leave(d.editDinheiro, "abc");
             EXPECT_EQ(d.editDinheiro->Mirav_Value(), 0.0);
             d.CodCliente = -1; // and then refused, so that nothing is written
         },
         "Favor informar um cliente!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal leaves the dialog open, so the expectation ends it with mrCancel once the
        // checks are done.
        vcltest::ExpectModal<TcadRecebPontinhoF>(
            [&](TcadRecebPontinhoF& d) {
                c.fill(d);
                vcltest::ExpectDialog(c.message);
                vcltest::Press(d.FlatButton1);
                // Checked inside the handler, while the dialog is still open and holds the focus.
                if (!c.focus.isEmpty()) { EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus); }
            },
            mrCancel);
        vcltest::Press(f->D[0]);
        // Counts cannot be negative, so a sum of zero proves all three tables empty.
        EXPECT_EQ(Count("RECEBER") + Count("CAIXA") + Count("CAIXA_BANCO"), 0);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(f->D[0]->Caption(), "-50,00");
    }
    // A seat that owes nothing opens no payment.
    const auto shown = vcltest::ShownModalForms().count("TcadRecebPontinhoF");
    f->Board.Slot(1).Debito = {};
    // No dialog is expected here. The count of shown payment dialogs, compared with the one taken
    // before the debit was cleared, proves that none opened.
    vcltest::Press(f->D[0]);
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadRecebPontinhoF"), shown);
}

// ---- Faults in the middle of an action ------------------------------------------------------

TEST_F(PontinhoMoney, AFaultMidActionLeavesNothingOfIt)
{
    f->FlatEdit1->SetMirav_Value(50);
    Seat(501);
    Seat(502);
    // The credit of 150,00 covers the first receivable of 100,00 and 50,00 of the second. That
    // 50,00 is the movement the trigger below rejects, so the fault comes after the first
    // settlement has been written.
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 150 WHERE COD_CLIENTE = 501");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, NF) VALUES "
            "(901, 501, 100, 'N', '2025-06-01', '77')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, NF) VALUES "
            "(902, 501, 80, 'N', '2025-06-20', '78')");
    // The faults are raised by the database itself, so the program's own statements run unchanged
    // up to the failing insert.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_PONTINHO_FALHA 'falha forçada'");
    // The second cash row of an action fails: after the paid instalment's or the first settled one's.
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER PONTINHO_FALHA_CAIXA FOR CAIXA BEFORE INSERT AS BEGIN IF (NEW.FORMAPGTO = 'CHEQUE' OR "
        "(NEW.DESCRICAO = 'ABATIMENTO EM DÉBITOS' AND NEW.CREDITO = 50)) THEN EXCEPTION E_PONTINHO_FALHA; END");
    // The prize's history row fails after its cash row.
    st.db->Database()->ExecDirect("CREATE TRIGGER PONTINHO_FALHA_PREMIO FOR CAD_PONTINHO BEFORE INSERT AS BEGIN IF "
                                  "(NEW.PONTINHO_PREMIOPAGO1 > 0) THEN EXCEPTION E_PONTINHO_FALHA; END");
    // Joins the row counts, the credit balance and the paid flags into one text, so a single
    // comparison shows whether the database is back where it was.
    auto state = [&] {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(Count("RECEBER"))
            .arg(Count("CAIXA"))
            .arg(Rows())
            .arg(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 501").toDouble())
            .arg(QString::fromStdString(Text("SELECT LIST(BO_RECEBIDA) FROM RECEBER")))
            .toStdString();
    };
    const std::string before = state();

    // "Finalizar": cash, then a cheque whose movement fails.
    vcltest::ExpectModal<TcadRecebPontinhoF>(
        [](TcadRecebPontinhoF& d) {
            // 20,00 and 30,00 make up the whole debit. The cash movement is inserted first and the
            // cheque's insert then fails, so the instalment and the cash row must be undone with
            // it.
            d.editDinheiro->SetMirav_Value(20);
            d.EditCheque->SetMirav_Value(30);
            vcltest::ExpectDialog("Não foi possível finalizar o recebimento; nada foi gravado.");
            vcltest::Press(d.FlatButton1);
        },
        mrCancel);
    vcltest::Press(f->D[0]);
    EXPECT_EQ(state(), before);
    // The board in memory must keep the debit as well, or the table would show as paid what the
    // database does not hold.
    EXPECT_EQ(f->Board.Slot(1).Debito, rtl::Currency(50));

    // The end of the game: the receivables' "Abater" and "Pagar Prêmio".
    f->Board.Slot(2).Lista = QStringList{"00", "100"};
    f->Board.Slot(1).Lista = QStringList{"00", "10"};
    // The lists are written straight to the board, so the recount has to run before MatchOver can
    // be asked. Seat 2's 100 is a bust, and with two players that ends the match.
    f->Board.Rodada = 2;
    f->SomaPontos();
    ASSERT_TRUE(f->Board.MatchOver());
    vcltest::ExpectModal<TcadGanhadorF>(
        [&](TcadGanhadorF& d) {
            EXPECT_EQ(d.Posicao, 1);
            vcltest::Press(d.FlatButton7);
            // Dialogs are queued in the order they appear: the confirmation, answered yes, then
            // the failure message.
            vcltest::ExpectDialog("Tem certeza que deseja continuar?", mrYes);
            vcltest::ExpectDialog("Não foi possível gravar; nada foi alterado.");
            vcltest::Press(d.FlatButton5);
            EXPECT_EQ(state(), before);
            // The dialog's own running total must stay at zero too, not just the tables.
            EXPECT_EQ(d.Label6->Caption(), "Valor Abatido: 0,00");
            // The proposed amount is accepted as it stands. The cash row goes in, and the history
            // insert fails because PONTINHO_PREMIOPAGO1 is above zero.
            vcltest::ExpectModal<TcadValorBuyinF>([](TcadValorBuyinF& v) { vcltest::Press(v.FlatButton3); });
            vcltest::ExpectDialog("Não foi possível gravar; nada foi alterado.");
            vcltest::Press(d.FlatButton3);
            EXPECT_EQ(state(), before);
            EXPECT_EQ(d.Label9->Caption(), "Prêmio Pago: 0,00");
            EXPECT_EQ(f->Board.Slot(1).PremioPago, rtl::Currency());
        },
        mrCancel);
    f->Ganhador();
}

// ---- Fim de Jogo ------------------------------------------------------------------------------

class PontinhoEndOfGame : public PontinhoMoney {
protected:
    // Seat 1 (JOGADOR 1, customer 501) wins a match of two at 50,00: the prize 90,00, his debit
    // 50,00.
    void Finish()
    {
        // Two buy-ins of 50,00 make a pot of 100,00, of which 90,00 is the prize.
        f->FlatEdit1->SetMirav_Value(50);
        Seat(501);
        Seat(502);
        f->Board.Slot(1).Lista = QStringList{"00", "10"};
        f->Board.Slot(2).Lista = QStringList{"00", "100"};
        f->Board.Rodada = 2;
        // The recount settles who is out, and Calcular then refreshes the pot and the prize from
        // that result.
        f->SomaPontos();
        f->Calcular();
    }
    // The dialog as the winner step opens it, driven by `action`.
    void EndOfGame(std::function<void(TcadGanhadorF&)> action)
    {
        // The action is captured by value and runs inside the modal dialog. mrCancel closes the
        // dialog for actions that leave it open.
        vcltest::ExpectModal<TcadGanhadorF>(
            [action](TcadGanhadorF& d) {
                vcltest::Press(d.FlatButton7);
                action(d);
            },
            mrCancel);
        f->Ganhador();
    }
    double Credit(int customer = 501)
    {
        // A customer whose row is gone reads as 0, because an empty result converts to zero.
        return st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?", {customer}).toDouble();
    }
};

TEST_F(PontinhoEndOfGame, SettlementsFromTheCreditBalance)
{
    Finish();
    // Set before the dialog opens, since the dialog shows this balance as soon as it appears.
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 150 WHERE COD_CLIENTE = 501");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, NF, "
            "PARCELA, SUBPARCELA, COD_SETOR) VALUES (901, 501, 100, 'N', '2025-06-01', '2025-05-01', '77', 1, 1, 3)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, NF, "
            "PARCELA, SUBPARCELA, COD_SETOR) VALUES (902, 501, 80, 'N', '2025-06-20', '2025-05-02', '78', 2, 1, 3)");
    const int rows = Rows();
    EndOfGame([&](TcadGanhadorF& d) {
        EXPECT_EQ(d.Label2->Caption(), "JOGADOR 1");
        EXPECT_EQ(d.Label16->Caption(), "R$ 90,00");
        // The open receivables add up to 100,00 + 80,00.
        EXPECT_EQ(d.FlatEdit2->Text(), "180,00");
        EXPECT_EQ(d.Label7->Caption(), "Crédito Disponível: 150,00");
        vcltest::ExpectDialog("Tem certeza que deseja continuar?", mrYes);
        vcltest::Press(d.FlatButton5);
        // All 150,00 of the credit is used: 100,00 on 901 and the remaining 50,00 on 902, which
        // leaves 30,00 of the 180,00 owed.
        EXPECT_EQ(d.Label6->Caption(), "Valor Abatido: 150,00");
        EXPECT_EQ(d.Label7->Caption(), "Crédito Disponível: 0,00");
        vcltest::SavePng(&d, "pontinho_fim_de_jogo");
    });
    // Receivable 902 is marked as received with 50,00 of its 80,00, and the missing 30,00 is noted
    // in VL_RESTANTE. The inner ORDER BY fixes the order in which LIST joins the rows.
    EXPECT_EQ(Text("SELECT LIST(REC_CODIGO || '/' || BO_RECEBIDA || '/' || CAST(VL_REC_DINHEIRO AS NUMERIC(15,2)) || "
                   "'/' || CAST(COALESCE(VL_RESTANTE, 0) AS NUMERIC(15,2)), ' ') FROM (SELECT * FROM RECEBER WHERE "
                   "REC_CODIGO IN (901, 902) ORDER BY REC_CODIGO)"),
              "901/S/100.00/0.00 902/S/50.00/30.00");
    // The 30,00 lives on as a new open receivable that points back to 902 and keeps its due date,
    // sale date and NF, so the debt does not look newer than it is.
    EXPECT_EQ(Text("SELECT CAST(VL_PARCELA AS NUMERIC(15,2)) || '/' || BO_RECEBIDA || '/' || DESCRICAO || '/' || "
                   "REC_CODIGO_RESTANTE || '/' || "
                   "RECEBER_RESTANTE || '/' || CAST(DT_VENCIMENTO AS DATE) || '/' || CAST(DT_VENDA AS DATE) || '/' || "
                   "NF FROM RECEBER WHERE REC_CODIGO NOT IN (901, 902)"),
              "30.00/N/RESTANTE O PONTINHO 78/902/S/2025-06-20/2025-05-02/78");
    // There is one cash row per receivable touched, with that receivable's own COD_SETOR and
    // PARCELA and not the -16 used for the table's own postings.
    EXPECT_EQ(Text("SELECT LIST(CAST(CREDITO AS NUMERIC(15,2)) || '/' || DESCRICAO || '/' || COD_SETOR || '/' || "
                   "PARCELA, ' ') FROM (SELECT * "
                   "FROM CAIXA ORDER BY COD_CAIXA)"),
              "100.00/ABATIMENTO EM DÉBITOS/3/1 50.00/ABATIMENTO EM DÉBITOS/3/2");
    EXPECT_EQ(Credit(), 0.0);
    // Two receivables were settled, yet the action stores a single state.
    EXPECT_EQ(Rows(), rows + 1);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT PONTINHO_ABATIDO_FINANCEIRO1 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1")
            .toDouble(),
        150);
}

TEST_F(PontinhoEndOfGame, TheDebitThePrizeAndNovoJogo)
{
    Finish();
    struct Case {
        const char* name;
        // Credit balance given to the customer before the dialog opens.
        double credit;
        std::function<void(TcadGanhadorF&)> action;
        // Runs after the dialog has closed and looks at what was written.
        std::function<void()> check;
    } cases[] = {
        {"a credit above the debit leaves the debit 0,00 and the rest as credit", 80,
         [](TcadGanhadorF& d) {
             // The debit of 50,00 is taken from the credit of 80,00, so 30,00 stays with the
             // customer. With no debit left, the button goes off.
             vcltest::Press(d.FlatButton1);
             EXPECT_EQ(d.FlatEdit1->Text(), "0,00");
             EXPECT_EQ(d.Label5->Caption(), "Valor Abatido: 50,00");
             EXPECT_FALSE(d.FlatButton1->Enabled());
         },
         [&] {
             EXPECT_EQ(Credit(), 30.0);
             EXPECT_EQ(f->D[0]->Caption(), "-0,00");
             // Abating the debit moves no money, so it leaves neither a cash row nor a receivable.
             EXPECT_EQ(Count("CAIXA") + Count("RECEBER"), 0);
         }},
        {"a credit below the debit", 20,
         [](TcadGanhadorF& d) {
             // The credit of 20,00 runs out first, and 50,00 - 20,00 leaves a debit of 30,00.
             vcltest::Press(d.FlatButton1);
             EXPECT_EQ(d.FlatEdit1->Text(), "30,00");
         },
         [&] { EXPECT_EQ(Credit(), 0.0); }},
        {"Pagar Prêmio offers the prize and the credit, the excess from the credit", 40,
         [](TcadGanhadorF& d) {
             // The offer is the prize of 90,00 plus the credit of 40,00. Paying out the full
             // 130,00 uses up both.
             vcltest::ExpectModal<TcadValorBuyinF>([](TcadValorBuyinF& v) {
                 EXPECT_EQ(v.Label1->Caption(), "Vlr.Pago");
                 EXPECT_EQ(v.FlatEdit1->Text(), "130,00");
                 vcltest::Press(v.FlatButton3);
             });
             vcltest::Press(d.FlatButton3);
             EXPECT_EQ(d.Label9->Caption(), "Prêmio Pago: 130,00");
             EXPECT_EQ(d.Label16->Caption(), "R$ 0,00");
         },
         [&] {
             // Money handed out is posted on the DEBITO side, under the operator code the fixture
             // set.
             EXPECT_EQ(Text("SELECT CAST(DEBITO AS NUMERIC(15,2)) || '/' || CAST(CREDITO AS NUMERIC(15,2)) || '/' || "
                            "DESCRICAO || '/' || COD_SETOR || '/' || "
                            "FORMAPGTO || '/' || COD_CLIENTE || '/' || USUARIO_CODIGO FROM CAIXA"),
                       "130.00/0.00/PAGAMENTO PONTINHO/-16/DINHEIRO/501/5");
             EXPECT_EQ(Credit(), 0.0);
         }},
        {"the whole prize left as credit", 0,
         [](TcadGanhadorF& d) {
             vcltest::ExpectModal<TcadValorBuyinF>([](TcadValorBuyinF& v) {
                 EXPECT_EQ(v.Label1->Caption(), "Vlr.Deixado");
                 // Above the ceiling: put back to it.
                 v.FlatEdit1->SetMirav_Value(120);
                 // The amount is corrected when the edit is left: 120,00 comes back to the 90,00
                 // of the prize.
                 vcltest::PressKey(v.FlatEdit1, VK_TAB);
                 EXPECT_EQ(v.FlatEdit1->Text(), "90,00");
                 vcltest::Press(v.FlatButton3);
             });
             vcltest::Press(d.FlatButton4);
             EXPECT_EQ(d.Label16->Caption(), "R$ 0,00");
             EXPECT_FALSE(d.FlatButton4->Enabled());
             // "Pagar Prêmio" stays available because it pays out credit too, and the customer now
             // has 90,00 of it.
             EXPECT_TRUE(d.FlatButton3->Enabled());
             EXPECT_EQ(d.Label8->Caption(), "Crédito Deixado: 90,00");
             // "NOVO JOGO" with "Não": nothing left to negotiate, it closes; the table then starts
             // the next match, which asks about the debits and the buy-in (closed here).
             vcltest::ExpectDialog("Iniciar jogo sem acertar contas?", mrNo);
             vcltest::Press(d.FlatButton6);
             EXPECT_TRUE(d.Encerrado);
             // The match is closed, but not as one started without settling accounts, since the
             // question was answered "Não".
             EXPECT_FALSE(d.SemAcertar);
             // These two belong to the table, which goes on as soon as the dialog closes, so they
             // have to be queued before this handler returns.
             vcltest::ExpectDialog("Iniciar jogo sem acertar contas?", mrNo);
             vcltest::ExpectModal<TcadValorBuyinF>([](TcadValorBuyinF&) {}, mrCancel);
         },
         [&] {
             EXPECT_EQ(Credit(), 90.0);
             // A prize left as credit raises the balance and takes no money out of the till.
             EXPECT_EQ(Count("CAIXA"), 0);
         }},
        {"NOVO JOGO with Não and a prize left", 0,
         [](TcadGanhadorF& d) {
             vcltest::ExpectDialog("Iniciar jogo sem acertar contas?", mrNo);
             vcltest::ExpectDialog("Favor negociar o prêmio");
             vcltest::Press(d.FlatButton6);
             EXPECT_FALSE(d.Encerrado);
         },
         [] {}},
    };
    // A copy of the finished match. The actions change debits, prize and abated amounts on the
    // live board, so each case starts from this one.
    const TBoard board = f->Board;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM CAIXA");
        st.Exec("UPDATE CLIENTES SET CLI_CREDITO = ? WHERE COD_CLIENTE = 501", {c.credit});
        f->Board = board;
        f->ShowBoard();
        EndOfGame(c.action);
        c.check();
    }
}

TEST_F(PontinhoEndOfGame, AMissingCustomerAndTheReceivablesRight)
{
    Finish();
    // The customer is deleted after the seating, so the seat still carries a code that no longer
    // has a row.
    st.Exec("DELETE FROM CLIENTES WHERE COD_CLIENTE = 501");
    int keypad = 0;
    // Stands in for the permission prompt and counts how often it is asked.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        ++keypad;
        EXPECT_EQ(permission, "RECEBER");
        EXPECT_EQ(text, "CONTAS A RECEBER");
        return true; // refused
    };
    EndOfGame([&](TcadGanhadorF& d) {
        EXPECT_EQ(d.Label7->Caption(), "Crédito Disponível: 0,00");
        EXPECT_FALSE(d.FlatButton5->Enabled());
        vcltest::Press(d.FlatButton1); // no credit: nothing to abate
        EXPECT_EQ(d.FlatEdit1->Text(), "50,00");
        // The right is withdrawn just before the press, so opening the receivables has to go
        // through the prompt.
        d.ReceberRight = false;
        vcltest::Press(d.FlatButton2);
    });
    // The hook refers to a local counter of this test, so it must be removed before the function
    // ends.
    PrincipalHooks::Reset();
    EXPECT_EQ(keypad, 1);
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadConsultaReceberF"));
    EXPECT_EQ(Count("CAIXA") + Count("RECEBER"), 0);
}

// ---- The table's side -----------------------------------------------------------------------

TEST_F(PontinhoMoney, TheTablesSideOfItsDialogs)
{
    f->FlatEdit1->SetMirav_Value(20);
    for (int i = 1; i <= 7; ++i) Seat(500 + i);

    // A right press selects the seat whose debit "Alterar Valor" changes.
    vcltest::ExpectModal<TcadRecebPontinhoF>([](TcadRecebPontinhoF&) {}, mrCancel);
    // An ordinary press on seat 7 comes first, so a selection left over from it would show. The
    // new value has to land on seat 4 while seat 7 keeps its -20,00.
    vcltest::Press(f->D[6]);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so an event on the stack is enough
    // and the selection can be read on the next line.
    QApplication::sendEvent(f->D[3], &right);
    EXPECT_EQ(f->DebitoSelecionado, 4);
    const int rows = Rows();
    vcltest::ExpectModal<TcadValorBuyinF>([](TcadValorBuyinF& v) {
        EXPECT_EQ(v.Label1->Caption(), "Débito Atual");
        EXPECT_EQ(v.FlatEdit1->Text(), "20,00");
        v.FlatEdit1->SetMirav_Value(5);
        vcltest::Press(v.FlatButton3);
    });
    f->AlterarValor1->Click();
    EXPECT_EQ(f->D[3]->Caption(), "-5,00");
    EXPECT_EQ(f->D[6]->Caption(), "-20,00");
    EXPECT_EQ(Rows(), rows + 1);

    // F4 with a removal: recounted and stored once.
    vcltest::ExpectModal<TcadRemoverJogadorF>([](TcadRemoverJogadorF& d) {
        // Both arrays count from 0: J[6] names seat 7, and R[1] removes seat 2.
        EXPECT_EQ(d.J[6]->Caption(), "JOGADOR 7");
        vcltest::Press(d.R[1]);
    });
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_EQ(Rows(), rows + 2);
    EXPECT_EQ(f->Label5->Caption(), "06");
    EXPECT_EQ(st.Value("SELECT PONTINHO_PLAYERS FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toInt(), 6);

    // Two seats on "+ Pontos": the higher one wins.
    for (int i = 1; i <= 6; ++i) f->Board.Slot(i).Lista = QStringList{"00", i == 2 || i == 5 ? "40" : "100"};
    // The vacant seats get lists of the same length as the players', level with round 2.
    for (int i = 7; i <= kSlots; ++i) f->Board.Slot(i).Lista = QStringList{"00", "00"};
    f->Board.Rodada = 2;
    f->SomaPontos();
    f->Calcular();
    vcltest::ExpectModal<TcadGanhadorF>(
        [](TcadGanhadorF& d) {
            EXPECT_EQ(d.Posicao, 5);
            // Seat 2's removal moved everyone behind it up one, so seat 5 now belongs to JOGADOR
            // 6.
            EXPECT_EQ(d.Label2->Caption(), "JOGADOR 6");
        },
        mrCancel);
    f->Ganhador();
    EXPECT_FALSE(f->FlatButton3->Enabled());
    for (TButton* b : f->RR) EXPECT_FALSE(b->Enabled());
}

TEST_F(PontinhoMoney, AFinishedStateFromTheHistoryOpensTheEndOfTheGameAgain)
{
    // The fixture's form is dropped so that a new one finds the row below when it loads the
    // history.
    f.reset();
    // Two players with one out is a finished match. No lists are stored, so the winner must come
    // from the loaded columns.
    st.Exec("INSERT INTO CAD_PONTINHO (PONTINHO_PLAYERS, PONTINHO_ELIMINADOS, PONTINHO_PONTUACAOMAIOR, "
            "PONTINHO_PONTOS1, PONTINHO_NOME1, COD_CLIENTE1, PONTINHO_NOME2, COD_CLIENTE2) VALUES (2, 1, 87, 87, "
            "' 01º- JOGADOR 1', 501, ' 02º- JOGADOR 2', 502)");
    f = std::make_unique<TcadPontinhoF>(nullptr, st.db->Database());
    vcltest::ShowForm(f.get());
    // The dialog has to be expected before the timer is fired, because it opens from within the
    // timer's handler.
    vcltest::ExpectModal<TcadGanhadorF>([](TcadGanhadorF& d) { EXPECT_EQ(d.Label2->Caption(), "JOGADOR 1"); },
                                        mrCancel);
    vcltest::FireTimer(f->Timer2);
    EXPECT_TRUE(vcltest::ShownModalForms().contains("TcadGanhadorF"));
    EXPECT_TRUE(f->FlatButton5->Enabled());
    // F6 opens the same dialog again after it was cancelled.
    vcltest::ExpectModal<TcadGanhadorF>([](TcadGanhadorF&) {}, mrCancel);
    vcltest::PressKey(f.get(), VK_F6);
}

} // namespace
