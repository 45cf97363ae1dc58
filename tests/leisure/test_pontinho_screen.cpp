// The card table on the screen over a test database: seating through the customer lookup, the
// start of a match with its question and buy-in, a scored round, the function keys, the layout,
// the value dialog in its modes, and the resume of a stored state.

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/pontinho/cadGanhadorU.h"
#include "leisure/pontinho/cadPontinhoU.h"
#include "leisure/pontinho/cadPontosU.h"
#include "leisure/pontinho/cadRebuyU.h"
#include "leisure/pontinho/cadRemoverJogadorU.h"
#include "leisure/pontinho/cadValorBuyinU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cadPontinhoRules;

// Drives the real card table form against a fresh test database, so each check reads what a user
// would see together with the rows stored in CAD_PONTINHO. The helpers queue an answer for a modal
// dialog first and then send the function key that opens it, because the dialog runs inside that
// key press. Seats are 1-based on the board and 0-based in the form's control arrays: Slot(3) goes
// with D[2].
class PontinhoScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The settings are written before the station is opened, and the customers exist before
        // the form does.
        st.WriteConfig({"NR_CAIXA=01", "PONTINHO=SIM"});
        st.Open();
        // Codes 501 to 510 pair with JOGADOR 1 to JOGADOR 10. Seat() rebuilds the name as code
        // minus 500, so the two numberings have to stay in step.
        for (int i = 1; i <= 10; ++i)
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, 'ATIVO')",
                    {500 + i, QStringLiteral("JOGADOR %1").arg(i)});
        f = std::make_unique<TcadPontinhoF>(nullptr, st.db->Database());
        // The window is made normal before it is sized, so that the 1382 by 768 bounds apply; the
        // layout test computes its column widths from that 1382.
        f->SetWindowState(wsNormal);
        f->SetBounds(0, 0, 1382, 768);
        vcltest::ShowForm(f.get());
        // The stored state is loaded on this timer's tick, not on showing the form. Firing it by
        // hand puts the table in its loaded state before a test body begins.
        vcltest::FireTimer(f->Timer2);
    }
    void TearDown() override
    {
        // The form works on the station's database, so it goes first, while `st` is still alive.
        f.reset();
        vcltest::TScreenTest::TearDown();
    }
    // A stored action adds one row, so the difference between two counts tells whether an action
    // was recorded.
    int Rows() { return st.Value("SELECT COUNT(*) FROM CAD_PONTINHO").toInt(); }
    // F2 with the lookup choosing customer `code` (-1: closed without a choice).
    void Seat(int code)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([code](TcadBuscaClienteF& l) {
            l.CustomerCode = code;
            l.CustomerName = code < 0 ? QString() : QStringLiteral("JOGADOR %1").arg(code - 500);
        });
        vcltest::PressKey(f.get(), VK_F2);
    }
    // F5 with the buy-in dialog confirming `buyIn` (or closed when `confirm` is false).
    void Start(double buyIn, bool confirm = true)
    {
        // The amount is filled in either way; without the press on FlatButton3 the dialog ends
        // with mrCancel and the typed value must have no effect.
        vcltest::ExpectModal<TcadValorBuyinF>(
            [=](TcadValorBuyinF& d) {
                d.FlatEdit1->SetMirav_Value(buyIn);
                if (confirm) vcltest::Press(d.FlatButton3);
            },
            mrCancel);
        vcltest::PressKey(f.get(), VK_F5);
    }
    void Score(const QStringList& points)
    {
        // points[i] goes into the field of seat i + 1. A list shorter than the table leaves the
        // remaining fields as the dialog set them up.
        vcltest::ExpectModal<TcadPontosF>([points](TcadPontosF& d) {
            for (int i = 0; i < points.size(); ++i) d.Edits[size_t(i)]->SetText(points[i]);
            vcltest::Press(d.FlatButton1);
        });
        vcltest::PressKey(f.get(), VK_F3);
    }
    TStation st;
    std::unique_ptr<TcadPontinhoF> f;
};

TEST_F(PontinhoScreen, AnEmptyTableLoadsNothingAndSeatsFromTheLookup)
{
    EXPECT_TRUE(f->FlatButton4->Enabled());
    EXPECT_FALSE(f->FlatButton6->Enabled());
    EXPECT_FALSE(f->J[0]->Visible());
    EXPECT_EQ(f->Label16->Caption(), "R$ ");

    Seat(-1); // closed without a choice
    EXPECT_EQ(f->Board.Players, 0);
    EXPECT_EQ(Rows(), 0);

    // The amount in this field is charged on seating: with 20 in it, the fourth player's debit
    // reads -20,00.
    f->FlatEdit1->SetMirav_Value(20);
    for (int i = 1; i <= 4; ++i) Seat(500 + i);
    EXPECT_EQ(f->Nome[3]->Caption(), QStringLiteral(" 04º- JOGADOR 4"));
    EXPECT_EQ(f->NomeTela[3]->Caption(), QStringLiteral(" JOGADOR 4"));
    EXPECT_EQ(f->D[3]->Caption(), "-20,00");
    EXPECT_EQ(f->Label5->Caption(), "04");
    EXPECT_EQ(Rows(), 4);
    // The highest PONTINHO_CODIGO is the newest state. Its columns carry the 1-based seat number,
    // so the fourth seat is COD_CLIENTE4.
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE4 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toInt(), 504);

    // Ten seats fill the table: the seating button disappears and F2 must be inert too, leaving
    // ten players and ten rows, one per seating.
    for (int i = 5; i <= 10; ++i) Seat(500 + i);
    EXPECT_FALSE(f->FlatButton13->Visible());
    vcltest::PressKey(f.get(), VK_F2); // no lookup opens
    EXPECT_EQ(f->Board.Players, 10);
    EXPECT_EQ(Rows(), 10);
}

TEST_F(PontinhoScreen, ABuyInThatIsNotAnAmountChargesNothing)
{
    vcltest::Type(f->FlatEdit1, "abc");
    // Leaving the field is what turns the text into a number; "abc" becomes 0.
    vcltest::PressKey(f->FlatEdit1, VK_TAB);
    EXPECT_EQ(f->FlatEdit1->Mirav_Value(), 0.0);
    Seat(501);
    // The minus sign belongs to the caption format, so a zero debit still reads -0,00.
    EXPECT_EQ(f->D[0]->Caption(), "-0,00");
    EXPECT_EQ(st.Value("SELECT PONTINHO_DEBITO1 FROM CAD_PONTINHO").toDouble(), 0.0);
}

TEST_F(PontinhoScreen, BackAndForwardWalkTheStoredStates)
{
    f->FlatEdit1->SetMirav_Value(20);
    Seat(501);
    Seat(502);
    Seat(503);
    // Three seatings stored three states. Two steps back show the first one, with a single player,
    // and the forward button FlatButton6 becomes available.
    vcltest::Press(f->FlatButton4);
    vcltest::Press(f->FlatButton4);
    EXPECT_EQ(f->Label5->Caption(), "01");
    EXPECT_FALSE(f->J[1]->Visible());
    EXPECT_TRUE(f->FlatButton13->Enabled()); // one seated player is no finished game
    EXPECT_FALSE(f->FlatButton5->Enabled());
    EXPECT_TRUE(f->FlatButton6->Enabled());
    Seat(504); // the two later states go; the new one follows the first
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(f->Nome[1]->Caption(), QStringLiteral(" 02º- JOGADOR 4"));
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE2 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toInt(), 504);
}

TEST_F(PontinhoScreen, StartingAMatchAsksAboutOpenDebits)
{
    f->FlatEdit1->SetMirav_Value(20);
    Seat(501);
    Seat(502);
    const int rows = Rows();

    struct Case {
        const char* name;
        TModalResult answer;
        bool confirm;
        // Seat 2 owes 20 and the new buy-in is 10: keeping the debt gives 30, dropping it gives
        // 10, and a cancelled start must give back the original 20.
        QString debit2;
        int newRows;
    } cases[] = {
        {"Não keeps the debit and adds the buy-in", mrNo, true, "-30,00", 1},
        {"Sim drops the debits", mrYes, true, "-10,00", 1},
        {"Sim, then the buy-in closed: the debits come back", mrYes, false, "-20,00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one debt, 20 on seat 2, whatever the previous case charged. The
        // settled flag is cleared as well, so that the question comes up again.
        for (TSlot& s : f->Board.Slots) s.Debito = {};
        f->Board.Slot(2).Debito = rtl::Currency(20);
        f->Board.ContasAcertadas = false;
        const int before = Rows();
        // Two dialogs are queued for one F5: the question about the debts comes first, then the
        // buy-in that Start() answers.
        vcltest::ExpectDialog("Iniciar jogo sem acertar contas?", c.answer);
        Start(10, c.confirm);
        EXPECT_EQ(f->D[1]->Caption(), c.debit2);
        EXPECT_EQ(Rows() - before, c.newRows);
    }
    EXPECT_GT(Rows(), rows);
    // The cancelled start left the question to be asked again.
    EXPECT_FALSE(f->Board.ContasAcertadas);
}

TEST_F(PontinhoScreen, AMatchStartsScoresAndStoresEachAction)
{
    f->FlatEdit1->SetMirav_Value(20);
    Seat(501);
    Seat(502);
    Seat(503);
    // Points left over from an earlier game; starting the match must replace them with the single
    // opening "00".
    f->Board.Slot(1).Lista = QStringList{"00", "50"};
    // Seating at 20 left each player with a debit, which is why the start asks.
    vcltest::ExpectDialog("Iniciar jogo sem acertar contas?", mrNo);
    Start(20);
    for (TListBox* l : f->FlatListBox) EXPECT_EQ(l->Items().Text(), "00\r\n");
    EXPECT_EQ(f->Label13->Caption(), "01");
    EXPECT_EQ(f->Label7->Caption(), "00");
    // Three buy-ins of 20 make 60,00; the prize shown is 54,00, ten percent less.
    EXPECT_EQ(f->Label9->Caption(), "60,00");
    EXPECT_EQ(f->Label16->Caption(), "R$ 54,00");

    Score({"", "15", "x"}); // an empty field is "00"; a field without a digit counts 0
    EXPECT_EQ(f->FlatListBox[0]->Items().Text(), "00\r\n00\r\n");
    EXPECT_EQ(f->FlatListBox[1]->Items().Text(), "00\r\n15\r\n");
    // P is the seat's total and B what it can still take without reaching 100: 99 - 15 = 84.
    EXPECT_EQ(f->P[1]->Caption(), "P15");
    EXPECT_EQ(f->B[1]->Caption(), "B84");
    EXPECT_EQ(f->Label13->Caption(), "02");
    EXPECT_EQ(f->Label15->Caption(), "15");
    // The row is stored after the round counter has moved on, so scoring round 1 stores 2.
    EXPECT_EQ(st.Value("SELECT PONTINHO_RODADA FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT PONTINHO_PONTOS2 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toInt(), 15);

    // All fields at zero: nothing is recorded and the dialog stays.
    const int rows = Rows();
    vcltest::ExpectModal<TcadPontosF>(
        [](TcadPontosF& d) {
            vcltest::Press(d.FlatButton1);
            EXPECT_FALSE(d.Pontuou);
            EXPECT_TRUE(d.Edits[0]->Focused());
        },
        mrCancel);
    vcltest::PressKey(f.get(), VK_F3);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(f->Label13->Caption(), "02");

    // A header click gives the folha to the seat and stores the board.
    vcltest::Press(f->NomeTela[2]);
    EXPECT_EQ(f->Board.Folha, 3);
    EXPECT_EQ(Rows(), rows + 1);

    vcltest::FireTimer(f->Timer1);
    vcltest::SavePng(f.get(), "pontinho_mesa");
}

TEST_F(PontinhoScreen, LayoutOfTheColumnsAndThePrize)
{
    for (int i = 1; i <= 3; ++i) f->Board.Slot(i).Lista = QStringList{"00"};
    f->Board.Players = 3;
    f->Calcular();
    EXPECT_EQ(f->Width(), 1382);
    EXPECT_EQ(f->Panel14->Width(), 119);
    // The three visible columns share what Panel14 leaves of the form: (1382 - 119) / 3 = 421, and
    // the second column starts where the first ends.
    EXPECT_EQ(f->J[0]->Width(), 421);
    EXPECT_EQ(f->J[1]->Left(), 421);
    EXPECT_FALSE(f->J[3]->Visible());
    vcltest::FireTimer(f->Timer1);
    // The prize panel is sized on the timer's tick and from the screen's width, not the form's.
    EXPECT_EQ(f->Panel4->Width(), PrizePanelWidth(Screen->Width()));
    EXPECT_EQ(PrizePanelWidth(1366), 256);
    EXPECT_EQ(f->RR[0]->Width(), f->R[0]->Width());
}

TEST_F(PontinhoScreen, AStoredFinishedGameDisablesTheTable)
{
    // The form from SetUp has already loaded an empty table, so it is replaced by one that finds
    // the stored row.
    f.reset();
    // Five players with four eliminated leave one, which is a finished game. The rebuys sit on two
    // separate seats, and their sum, 2 + 1, is the 03 expected in Label7.
    st.Exec("INSERT INTO CAD_PONTINHO (PONTINHO_PLAYERS, PONTINHO_ELIMINADOS, PONTINHO_REBUY2, PONTINHO_REBUY5) "
            "VALUES (5, 4, 2, 1)");
    f = std::make_unique<TcadPontinhoF>(nullptr, st.db->Database());
    vcltest::ShowForm(f.get());
    // Loading a finished game opens the winner dialog from within the timer's tick, so the
    // expectation has to be in place before the timer fires.
    vcltest::ExpectModal<TcadGanhadorF>([](TcadGanhadorF&) {}, mrCancel);
    vcltest::FireTimer(f->Timer2);
    EXPECT_FALSE(f->FlatButton13->Enabled());
    EXPECT_FALSE(f->FlatButton3->Enabled());
    EXPECT_FALSE(f->FlatButton1->Enabled());
    EXPECT_TRUE(f->FlatButton5->Enabled());
    EXPECT_EQ(f->Label7->Caption(), "03");
    vcltest::PressKey(f.get(), VK_F3); // disabled: no point entry opens
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadPontosF"));
}

// ---- The value dialog ---------------------------------------------------------------------

class PontinhoValue : public vcltest::TScreenTest {
protected:
    // The dialogs hold a pointer to this board and are tested without the table form or a
    // database. It outlives the dialogs, which are local to the test bodies, and keeps its values
    // from one block to the next.
    TBoard board;
};

TEST_F(PontinhoValue, ModesCeilingAndDebit)
{
    {
        TcadValorBuyinF d(nullptr, &board);
        // The mode is chosen before the form is shown, and the caption checked below follows from
        // it.
        d.ModoPago = true;
        d.Limite = rtl::Currency(50);
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.Label1->Caption(), "Vlr.Pago");
        // 80 exceeds the limit of 50: on leaving, the field is cut to 50 and keeps the focus, so
        // the user sees the corrected amount before confirming.
        d.FlatEdit1->SetMirav_Value(80);
        vcltest::PressKey(d.FlatEdit1, VK_TAB);
        EXPECT_EQ(d.FlatEdit1->Mirav_Value(), 50.0);
        EXPECT_TRUE(d.FlatEdit1->Focused());
        vcltest::Press(d.FlatButton3);
        EXPECT_TRUE(d.Confirmado);
        EXPECT_EQ(d.FlatEdit1->Mirav_Value(), 50.0);
        vcltest::SavePng(&d, "pontinho_valor");
    }
    {
        board.Slot(3).Debito = rtl::Currency(40);
        TcadValorBuyinF d(nullptr, &board);
        d.ModoDebito = true;
        d.Posicao = 3;
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.Label1->Caption(), "Débito Atual");
        // The entered amount replaces the debt instead of being added or subtracted: 40 becomes
        // 15.
        d.FlatEdit1->SetMirav_Value(15);
        vcltest::Press(d.FlatButton3);
        EXPECT_EQ(board.Slot(3).DebitCaption(), "-15,00");
    }
    {
        // With neither mode set the dialog edits the buy-in. Closing it discards the 25, and the
        // board keeps its 20.
        board.BuyIn = 20;
        TcadValorBuyinF d(nullptr, &board);
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.Label1->Caption(), "Buy-in");
        d.FlatEdit1->SetMirav_Value(25);
        d.Close();
        EXPECT_FALSE(d.Confirmado);
        EXPECT_EQ(board.BuyIn, 20.0);
    }
}

TEST_F(PontinhoValue, PointEntryPicture)
{
    board.Players = 3;
    for (int i = 1; i <= kSlots; ++i) board.Slot(i).Lista = QStringList{"00"};
    // Seat 3 has reached 100 points, and LinhaEstourada holds 1, the index of that "100" in the
    // list; its field must therefore be locked.
    board.Slot(3).Lista = QStringList{"00", "100"};
    board.Slot(3).LinhaEstourada = 1;
    TcadPontosF d(nullptr, &board);
    // Three names for three players; a seat beyond them shows the default JOGADOR with its number.
    d.Prepare({"ANA", "BRUNO", "CARLA"});
    vcltest::ShowForm(&d);
    EXPECT_TRUE(d.Edits[0]->Enabled());
    EXPECT_FALSE(d.Edits[2]->Enabled()); // out of the game
    EXPECT_EQ(d.jg[2]->Caption(), "CARLA");
    EXPECT_EQ(d.jg[3]->Caption(), "JOGADOR 4");
    // The array follows the seats, not the button names: index 5 is FlatButton11 and index 9 is
    // FlatButton7, so a name can't be worked out from an index.
    EXPECT_EQ(d.Marcar[5]->Name(), "FlatButton11");
    EXPECT_EQ(d.Marcar[9]->Name(), "FlatButton7");
    vcltest::SavePng(&d, "pontinho_pontos");
}

// ---- Rebuys and the removal dialog on the table -------------------------------------------

TEST_F(PontinhoScreen, ARebuyIsChargedOnlyWhenConfirmed)
{
    // No amount is entered before seating, so nobody owes anything, the start asks no question,
    // and the later -20,00 comes from the buy-in alone.
    for (int i = 1; i <= 3; ++i) Seat(500 + i);
    Start(20);
    Score({"60", "10", "10"});
    // 60 + 45 = 105 takes seat 1 past the limit and opens its rebuy offer; the other two stand at
    // 20.
    Score({"45", "10", "10"});
    ASSERT_TRUE(f->RR[0]->Enabled());
    const int rows = Rows();

    // The window's close: nothing bought, the offer still open.
    vcltest::ExpectModal<TcadRebuyF>(
        [](TcadRebuyF& d) {
            EXPECT_EQ(d.Caption(), "Rebuy");
            // The rebuy costs the match's buy-in and can't be edited.
            EXPECT_EQ(d.FlatEdit1->Text(), "20,00");
            EXPECT_FALSE(d.FlatEdit1->Enabled());
        },
        mrCancel);
    vcltest::Press(f->RR[0]);
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(f->RR[0]->Enabled());
    EXPECT_EQ(f->D[0]->Caption(), "-20,00");

    vcltest::ExpectModal<TcadRebuyF>([](TcadRebuyF& d) {
        vcltest::SavePng(&d, "pontinho_rebuy");
        vcltest::Press(d.FlatButton3);
    });
    vcltest::Press(f->RR[0]);
    EXPECT_EQ(Rows(), rows + 1);
    EXPECT_EQ(f->RR[0]->Caption(), "Rebuy(1)");
    EXPECT_FALSE(f->RR[0]->Enabled());
    // The buy-in of 20 plus the rebuy of 20. The same rebuy raises the total in Label10 from 60,00
    // to 80,00.
    EXPECT_EQ(f->D[0]->Caption(), "-40,00");
    EXPECT_EQ(f->Label7->Caption(), "01");
    EXPECT_EQ(f->Label10->Caption(), "80,00");
    // The buyer comes back with 20 points, the total the others hold, and the earlier 105 no
    // longer counts in P. The other seats get a "00" on the same line, which keeps the lists
    // equally long.
    EXPECT_EQ(f->FlatListBox[0]->Items().Text(), "00\r\n60\r\n45\r\n20-Rebuy\r\n");
    EXPECT_EQ(f->FlatListBox[1]->Items().Text(), "00\r\n10\r\n10\r\n00\r\n");
    EXPECT_EQ(f->P[0]->Caption(), "P20");
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT PONTINHO_VLREBUY1 FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO DESC ROWS 1").toDouble(), 20);
}

TEST_F(PontinhoScreen, TheRemovalDialogWorksOnTheTable)
{
    f->FlatEdit1->SetMirav_Value(20);
    for (int i = 1; i <= 10; ++i) Seat(500 + i);
    ASSERT_FALSE(f->FlatButton13->Visible());
    const int rows = Rows();
    {
        // "+" and "-" alone, then the window's close: nothing changes.
        TcadRemoverJogadorF d(f.get(), f.get());
        d.ShowSeated();
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.J[0]->Caption(), "JOGADOR 1");
        // "+" on the last position wraps round to the first and pushes the others down: seat 10
        // takes 01, seat 1 takes 02, seat 2 takes 03. "-" on seat 1 then trades places with seat
        // 10, giving 01 and 02.
        vcltest::Press(d.Mais[9]);
        vcltest::Press(d.Menos[0]);
        EXPECT_EQ(d.posicao[9]->Text(), "02");
        EXPECT_EQ(d.posicao[0]->Text(), "01");
        EXPECT_EQ(d.posicao[1]->Text(), "03");
        vcltest::SavePng(&d, "pontinho_remover");
        d.Close();
        EXPECT_FALSE(d.Alterou);
    }
    EXPECT_EQ(f->Board.Slot(1).NomeJogador, "JOGADOR 1");
    {
        TcadRemoverJogadorF d(f.get(), f.get());
        d.ShowSeated();
        vcltest::ShowForm(&d);
        // Removal acts on the table at once, without FlatButton21. The later players move up one
        // seat, and the freed tenth seat brings the seating button back.
        vcltest::Press(d.R[0]);
        EXPECT_TRUE(d.Alterou);
        EXPECT_EQ(f->Board.Players, 9);
        EXPECT_TRUE(f->FlatButton13->Visible());
        EXPECT_FALSE(f->J[9]->Visible());
        EXPECT_EQ(f->Nome[0]->Caption(), QStringLiteral(" 01º- JOGADOR 2"));
        EXPECT_EQ(f->Label5->Caption(), "09");
        EXPECT_EQ(d.J[0]->Caption(), "JOGADOR 2");
        EXPECT_EQ(d.J[9]->Caption(), "JOGADOR");
        EXPECT_FALSE(d.R[9]->Enabled());
        EXPECT_FALSE(d.posicao[9]->Visible());
        // The dialog stays for a second removal: the last seat, nobody moves.
        vcltest::Press(d.R[8]);
        EXPECT_EQ(f->Board.Players, 8);
        EXPECT_EQ(f->Board.Slot(8).NomeJogador, "JOGADOR 9");
        // Eight players remain, JOGADOR 2 to JOGADOR 9. The wrap puts JOGADOR 9 first and shifts
        // the rest down by one, and FlatButton21 then applies that order to the board.
        vcltest::Press(d.Mais[7]); // the last seat first
        vcltest::Press(d.FlatButton21);
        EXPECT_EQ(f->Board.Slot(1).NomeJogador, "JOGADOR 9");
        EXPECT_EQ(f->Board.Slot(2).NomeJogador, "JOGADOR 2");
        EXPECT_EQ(f->Board.Slot(8).NomeJogador, "JOGADOR 8");
    }
    // The dialog writes nothing itself; the removed debts are gone with their players.
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 0);
}
