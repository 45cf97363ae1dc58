// The card table's board: the recount of the point lines, the folha, the counters, seating and
// the start of a match, and the history of stored states in CAD_PONTINHO.

#include "db/testing/TestDatabase.h"
#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cadPontinhoRules;

namespace {

// A match at `players` seats with a buy-in of 20,00, then the rounds (the points of the seats in
// use; a seat out of the game gets nothing, whatever its text).
TBoard Played(int players, const std::vector<std::vector<QString>>& rounds)
{
    // Each player owes 40,00 after this helper: 20,00 from taking the seat and 20,00 from
    // StartMatch. The debit figures in the tests below start from that.
    TBoard b;
    b.BuyIn = 20;
    for (int i = 1; i <= players; ++i) SeatPlayer(b, 100 + i, QStringLiteral("JOGADOR %1").arg(i));
    StartMatch(b, 20);
    for (const auto& round : rounds) {
        // Built anew for each round, because whether a seat plays depends on the recount of the
        // round before.
        std::array<TPointsEntry, kSlots> e;
        for (int i = 1; i <= kSlots; ++i) {
            TPointsEntry& x = e[size_t(i - 1)];
            if (i > players) x.kind = TPointsEntry::Vacant;
            else if (!b.Slot(i).PlayerIn()) x.kind = TPointsEntry::Out;
            else {
                x.kind = TPointsEntry::Playing;
                // A round needs a text for each seat still playing, as the index is not checked.
                // For a seat already out the text is not read.
                x.text = round[size_t(i - 1)];
            }
        }
        // RecordRound also recounts and moves on the round and the folha, which is why callers
        // read totals and margins without a SomaPontos of their own.
        RecordRound(b, e);
    }
    return b;
}

} // namespace

TEST(PontinhoLines, DigitsAloneCountAndAnRMarksARebuy)
{
    struct Case {
        QString line;
        int value;
        bool rebuy;
    } cases[] = {
        {"87-Rebuy", 87, true}, {"1,5", 15, false}, {"-07", 7, false},   {"", 0, false},
        {"abc", 0, false},      {"00", 0, false},   {"100", 100, false},
    };
    for (const Case& c : cases) {
        // Characters other than digits are dropped, not interpreted: "1,5" counts 15 and "-07"
        // counts 7.
        EXPECT_EQ(LineValue(c.line), c.value) << c.line.toStdString();
        EXPECT_EQ(IsRebuyLine(c.line), c.rebuy) << c.line.toStdString();
    }
    EXPECT_EQ(Fmt00(5), "05");
    // Two digits are a minimum width, so a total above 99 is not cut.
    EXPECT_EQ(Fmt00(105), "105");
    EXPECT_EQ(MoneyText(rtl::Currency(20)), "20,00");
    // Raw counts ten-thousandths. 0.00005 is half of one and goes to the even 0, while 0.00015 is
    // one and a half and goes to the even 2.
    EXPECT_EQ(MoneyFromDouble(0.00005).Raw(), 0); // half to even
    EXPECT_EQ(MoneyFromDouble(0.00015).Raw(), 2);
}

TEST(PontinhoRecount, RoundSequences)
{
    struct Case {
        const char* name;
        int players;
        std::vector<std::vector<QString>> rounds;
        QStringList points, margins;
        std::vector<bool> rebuy;
        // Expected players out, folha, and the highest and lowest totals. Busted seats do not
        // enter the last two: after 100, 99 and 10 they are 99 and 10.
        int eliminados, folha, maior, menor;
    } cases[] = {
        {"100 busts, 99 does not",
         3,
         {{"100", "99", "10"}},
         {"P100", "P99", "P10"},
         {"FIM", "B00", "B89"},
         {true, false, false},
         0,
         2,
         99,
         10},
        {"60 then 45 offers a rebuy",
         3,
         {{"60", "10", "10"}, {"45", "10", "10"}},
         {"P105", "P20", "P20"},
         {"FIM", "B79", "B79"},
         {true, false, false},
         0,
         3,
         20,
         20},
        {"no rebuy before the next round: out",
         3,
         {{"60", "10", "10"}, {"45", "10", "10"}, {"", "10", "10"}},
         {"P105", "P30", "P30"},
         {"FIM", "B69", "B69"},
         {false, false, false},
         1,
         2,
         30,
         30},
        {"two players: the first bust ends the match",
         2,
         {{"100", "20"}},
         {"P100", "P20"},
         {"FIM", "B79"},
         {false, false},
         1,
         2,
         20,
         20},
        {"a bust leaving one player in ends the match",
         3,
         {{"10", "10", "100"}, {"10", "10", ""}, {"100", "10", ""}},
         {"P120", "P30", "P100"},
         {"FIM", "B69", "FIM"},
         {true, false, false},
         2,
         2,
         30,
         30},
        {"an empty field is a round of 00",
         3,
         {{"", "15", "40"}},
         {"P00", "P15", "P40"},
         {"B99", "B84", "B59"},
         {false, false, false},
         0,
         2,
         40,
         0},
        {"nobody seated: - Pontos 00", 0, {}, {}, {}, {}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard b = Played(c.players, c.rounds);
        for (int i = 1; i <= c.players; ++i) {
            // The shown points are the plain sum of the lines, so 60 and 45 read P105.
            EXPECT_EQ(b.Slot(i).PointsLabel(), c.points[i - 1]) << "slot " << i;
            // The margin is 99 minus the total, "B89" for 10 points, and becomes "FIM" from 100
            // on.
            EXPECT_EQ(b.Slot(i).Margem, c.margins[i - 1]) << "slot " << i;
            // A busted seat may rebuy until the next round is recorded. In a match of two the
            // offer is not made, because the first bust ends it.
            EXPECT_EQ(b.Slot(i).RebuyAllowed, c.rebuy[size_t(i - 1)]) << "slot " << i;
        }
        // A bust with its offer still open does not count as out, unless it leaves one player in.
        // In that case it counts although the offer still stands, as seat 1 at 120 shows.
        EXPECT_EQ(b.Eliminados, c.eliminados);
        // The folha starts at seat 1 and passes once a round over the seats that are out. In the
        // third case it goes 1, 2, 3 and then skips seat 1 to reach 2.
        EXPECT_EQ(b.Folha, c.folha);
        EXPECT_EQ(Fmt00(b.PontuacaoMaior), Fmt00(c.maior));
        EXPECT_EQ(Fmt00(b.PontuacaoMenor), Fmt00(c.menor));
        // A match starts on round 1, and each recorded round adds one.
        EXPECT_EQ(b.Rodada, int(c.rounds.size()) + 1);
    }
    // The empty field was written as "00"; the first line of every list is the match's "00".
    TBoard b = Played(3, {{"", "15", "40"}});
    EXPECT_EQ(b.Slot(1).Lista, (QStringList{"00", "00"}));
    // A vacant seat gets its line as well, which keeps all the lists at one length.
    EXPECT_EQ(b.Slot(10).Lista, (QStringList{"00", "00"}));
}

TEST(PontinhoRecount, ARebuyLineCountsItsDigitsAndRestartsTheShownTotal)
{
    // Seat 2 went over on row 1 and came back on row 2 with 87 points; the others were aligned.
    TBoard b;
    b.Players = 3;
    b.Rodada = 3;
    b.Slot(1).Lista = QStringList{"00", "50", "00", "10"};
    // The 100 on row 1 is the bust. The rebuy line then restarts the sum at 87, and the 05 after
    // it makes 92, not 192.
    b.Slot(2).Lista = QStringList{"00", "100", "87-Rebuy", "05"};
    b.Slot(2).Rebuy = 1;
    b.Slot(3).Lista = QStringList{"00", "37", "00", "20"};
    for (int i = 4; i <= kSlots; ++i) b.Slot(i).Lista = QStringList{"00", "00", "00", "00"};
    SomaPontos(b);
    EXPECT_EQ(b.Slot(2).PointsLabel(), "P92");
    // 99 - 92 gives the 7 left.
    EXPECT_EQ(b.Slot(2).Margem, "B07");
    // The row of the bust is remembered after the rebuy, since the table colours its lines by it.
    EXPECT_EQ(b.Slot(2).LinhaEstourada, 1);
    EXPECT_FALSE(b.Slot(2).RebuyAllowed);
    EXPECT_EQ(b.Eliminados, 0);
    // The seat that came back counts again among the players in, and its 92 is above the 60 and 57
    // of the others.
    EXPECT_EQ(b.PontuacaoMaior, 92);
}

TEST(PontinhoTable, LineColoursAndColumnWidths)
{
    TSlot s;
    s.Lista = QStringList{"00", "60", "45", "87-Rebuy", "10"};
    // Row 2 took the total to 105. Rows 0 to 2 are therefore red, the rebuy line has its own look,
    // and what follows is normal.
    s.LinhaEstourada = 2;
    const TLineLook looks[] = {TLineLook::Bust, TLineLook::Bust, TLineLook::Bust, TLineLook::Rebuy, TLineLook::Normal};
    for (int n = 0; n < s.Lista.size(); ++n) EXPECT_EQ(LineLook(s, n), looks[n]) << n;
    s.LinhaEstourada = 0; // never bust: no red rows, not even row 0
    EXPECT_EQ(LineLook(s, 0), TLineLook::Normal);

    // The width is what the window leaves beside 119, shared among the players: (1382 - 119) / 3
    // is 421. Halves go to the even number, so 1247 / 2 gives 624 and 1250 / 4 gives 312. No
    // players gives 0 instead of a division by zero.
    struct Case {
        int window, players, width;
    } cases[] = {{1382, 3, 421}, {1382, 0, 0}, {1382, 1, 1263}, {1366, 2, 624}, {1369, 4, 312}, {1371, 4, 313}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnWidth(c.window, 119, c.players), c.width) << c.window << " / " << c.players;
}

TEST(PontinhoFolha, PassesToTheNextSeatStillIn)
{
    struct Case {
        const char* name;
        int players;
        std::vector<int> out;  // bust seats over the limit
        std::vector<int> zero; // seats back by a rebuy still at 0 points
        int from, expected;
    } cases[] = {
        {"skips a run of players out", 5, {3, 4}, {}, 2, 5}, {"wraps from the last seat", 5, {}, {}, 5, 1},
        {"wraps skipping seat 1 out", 5, {1}, {}, 5, 2},     {"wraps over a run crossing the end", 5, {5, 1}, {}, 4, 2},
        {"a rebuy at P00 is skipped", 4, {}, {2}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard b;
        b.Players = c.players;
        b.Folha = c.from;
        // Everyone starts at 30 points with no busted row, which is a plain seat still in.
        for (int i = 1; i <= c.players; ++i) b.Slot(i).Pontos = 30;
        for (int s : c.out) {
            b.Slot(s).LinhaEstourada = 2;
            b.Slot(s).Pontos = 104;
        }
        for (int s : c.zero) {
            // These seats carry a busted row like the ones out, but stand at 0 points. The folha
            // passes over them too.
            b.Slot(s).LinhaEstourada = 2;
            b.Slot(s).Pontos = 0;
        }
        // The caller hands in the next seat as a candidate, possibly one past the last. From seat
        // 4 of 5 with 5 and 1 out, the search starts at 5, wraps and stops at 2.
        AvancaFolha(b, b.Folha + 1);
        EXPECT_EQ(b.Folha, c.expected);
    }
}

TEST(PontinhoTable, SeatingStartingAndCounters)
{
    TBoard b;
    b.BuyIn = 20;
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(SeatPlayer(b, i, QStringLiteral("PESSOA %1").arg(i)));
    // The name caption carries the seat number in a prefix of six characters, while the header
    // shows the name after a single blank.
    EXPECT_EQ(b.Slot(4).NameCaption, QStringLiteral(" 04º- PESSOA 4"));
    EXPECT_EQ(b.Slot(4).HeaderCaption(), QStringLiteral(" PESSOA 4"));
    // Taking a seat charges the buy-in at once.
    EXPECT_EQ(b.Slot(4).DebitCaption(), "-20,00");
    EXPECT_EQ(Calcular(b).Entradas, "04");
    EXPECT_FALSE(SeatPlayer(b, -1, "NINGUEM")); // a lookup closed without a choice
    for (int i = 5; i <= 10; ++i) ASSERT_TRUE(SeatPlayer(b, i, "X"));
    // The table holds ten, so an eleventh player is refused and the count stays at 10.
    EXPECT_FALSE(SeatPlayer(b, 11, "ONZE"));
    EXPECT_EQ(b.Players, 10);

    TBoard m = Played(3, {{"30", "20", "10"}});
    // Rebuys are left over from the match just played, to show that starting the next one clears
    // them.
    m.Slot(2).Rebuy = 1;
    m.NumRebuys = 1;
    m.SomaRebuys = rtl::Currency(20);
    StartMatch(m, 10);
    // The loop covers the vacant seats as well: after the start each list is back to its first
    // "00".
    for (const TSlot& s : m.Slots) EXPECT_EQ(s.Lista, QStringList{"00"});
    EXPECT_EQ(m.Slot(2).RebuyCaption(), "Rebuy (0)"); // with its blank, as on a fresh table
    const TCounters c = Calcular(m);
    EXPECT_EQ(Fmt00(m.Rodada), "01");
    EXPECT_EQ(c.Rebuys, "00");
    // Three players at the new buy-in of 10,00. The old 20,00 no longer counts.
    EXPECT_EQ(c.Inicial, "30,00");
    EXPECT_EQ(m.Slot(1).DebitCaption(), "-50,00"); // seated at 20,00, the first match 20,00, this one 10,00
    // A vacant seat is not charged for the new match.
    EXPECT_EQ(m.Slot(4).DebitCaption(), "-0,00");

    TBoard p;
    p.Players = 3;
    p.BuyIn = 20;
    // The pot is 3 x 20,00 plus 35,00 of rebuys, 95,00 in all. The prize is 90 % of it, 85,50.
    p.SomaRebuys = rtl::Currency(35);
    const TCounters pc = Calcular(p);
    EXPECT_EQ(pc.Final, "95,00");
    EXPECT_EQ(pc.Premio, "R$ 85,50");
    EXPECT_EQ(pc.Jogando, "03");
}

// ---- Rebuys -------------------------------------------------------------------------------

TEST(PontinhoRebuy, PriceDoublesAndChargesThePotAndTheDebit)
{
    // Seat 1 stands at 105 with a rebuy on offer and owes 40,00 from the seating and the start of
    // the match.
    TBoard b = Played(3, {{"60", "10", "10"}, {"45", "10", "10"}});
    struct Step {
        double price;
        const char* soma;
        const char* debit;
        const char* final;
    } steps[] = {
        {20, "20,00", "-60,00", "80,00"}, {40, "60,00", "-100,00", "120,00"}, {80, "140,00", "-180,00", "200,00"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.price);
        // The price is the buy-in doubled once for each rebuy already taken, so it has to be read
        // before TakeRebuy raises the count: 20, 40, 80.
        const double price = RebuyPrice(b.BuyIn, b.Slot(1).Rebuy);
        EXPECT_EQ(price, step.price);
        // The same amount goes to the pot and to the seat's debit: 40,00 owed becomes 60,00, then
        // 100,00, then 180,00. The final pot is the 60,00 of buy-ins plus the rebuys.
        TakeRebuy(b, 1, price);
        EXPECT_EQ(MoneyText(b.SomaRebuys), step.soma);
        EXPECT_EQ(b.Slot(1).DebitCaption(), step.debit);
        EXPECT_EQ(Calcular(b).Final, step.final);
    }
    EXPECT_EQ(b.NumRebuys, 3);
    EXPECT_EQ(b.Slot(1).RebuyCaption(), "Rebuy(3)");
    // The seat keeps the sum of what its own rebuys cost, which a later removal takes back out of
    // the pot.
    EXPECT_EQ(MoneyText(b.Slot(1).VlRebuy), "140,00");
    // A price that is no whole number of ten-thousandths: halves to even.
    TBoard odd = Played(3, {});
    TakeRebuy(odd, 2, 0.00005);
    EXPECT_EQ(odd.SomaRebuys.Raw(), 0);
    TakeRebuy(odd, 2, 0.00015);
    EXPECT_EQ(odd.SomaRebuys.Raw(), 2);
}

TEST(PontinhoRebuy, TheRebuyLineAndTheAlignmentOfTheOthers)
{
    struct Case {
        const char* name;
        // Seat 1 busts in each case with 60 + 45. The value of its rebuy line is the highest total
        // among the players still in, for example 5 + 2 = 07 against 2 + 3.
        std::vector<QStringList> start; // the lists of the seats in use, on round 3
        int seat;
        std::vector<QStringList> lists; // after the rebuy
        // The second seat busted on the same row keeps its own offer after the first one rebuys.
        std::vector<bool> offer;        // their rebuy buttons after the recount
        std::vector<int> totals;
    } cases[] = {
        {"the line is + Pontos, the others one line short get 00",
         {{"00", "60", "45"}, {"00", "5", "2"}, {"00", "2", "3"}},
         1,
         {{"00", "60", "45", "07-Rebuy"}, {"00", "5", "2", "00"}, {"00", "2", "3", "00"}},
         {false, false, false},
         {7, 7, 5}},
        {"a seat two lines short gets none",
         {{"00", "60", "45"}, {"00", "5"}, {"00", "2", "3"}},
         1,
         {{"00", "60", "45", "05-Rebuy"}, {"00", "5"}, {"00", "2", "3", "00"}},
         {false, false, false},
         {5, 5, 5}},
        {"two busts on one row: the second keeps its offer and gets no 00",
         {{"00", "60", "45"}, {"00", "60", "45"}, {"00", "5", "2"}, {"00", "5", "3"}},
         1,
         {{"00", "60", "45", "08-Rebuy"}, {"00", "60", "45"}, {"00", "5", "2", "00"}, {"00", "5", "3", "00"}},
         {false, true, false, false},
         {8, 105, 7, 8}},
    };
    // Builds a board on round 3 directly from the lists. Seating comes first, since the lists it
    // leaves are then replaced by those of the case.
    auto board = [](const std::vector<QStringList>& lists) {
        TBoard b;
        b.BuyIn = 20;
        for (size_t i = 0; i < lists.size(); ++i) SeatPlayer(b, 101 + int(i), QStringLiteral("JOGADOR %1").arg(i + 1));
        b.Rodada = 3;
        for (int i = 1; i <= kSlots; ++i)
            b.Slot(i).Lista = size_t(i) <= lists.size() ? lists[size_t(i - 1)] : QStringList{"00", "00", "00"};
        // The recount works out the offers and the highest total, and TakeRebuy needs both.
        SomaPontos(b);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard b = board(c.start);
        // Stops the test at once if the start position does not offer the rebuy, since the checks
        // below would mean nothing.
        ASSERT_TRUE(b.Slot(c.seat).RebuyAllowed);
        TakeRebuy(b, c.seat, RebuyPrice(b.BuyIn, 0));
        // The recount follows the rebuy so that the new line enters the totals before the folha is
        // worked out again.
        SomaPontos(b);
        RecalculaFolhaRebuy(b);
        for (int i = 1; i <= b.Players; ++i) {
            EXPECT_EQ(b.Slot(i).Lista, c.lists[size_t(i - 1)]) << "seat " << i;
            EXPECT_EQ(b.Slot(i).RebuyAllowed, c.offer[size_t(i - 1)]) << "seat " << i;
            EXPECT_EQ(b.Slot(i).Total, c.totals[size_t(i - 1)]) << "seat " << i;
        }
        EXPECT_EQ(b.Slot(c.seat).RebuyCaption(), "Rebuy(1)");
        // A player who comes back at 7 has 92 points left, as anyone else at 7 would.
        EXPECT_EQ(b.Slot(c.seat).Margem, QStringLiteral("B") + Fmt00(99 - c.totals[size_t(c.seat - 1)]));
        // Neither the seat that came back nor the one that may still do so counts as out.
        EXPECT_EQ(b.Eliminados, 0);
    }

    // The second of the two then rebuys: its line fills the row the first one opened.
    TBoard b = board(cases[2].start);
    TakeRebuy(b, 1, 20);
    SomaPontos(b);
    // The highest total is still 8, because the first rebuy came in at 8 and the others gained a
    // 00.
    TakeRebuy(b, 2, 20);
    SomaPontos(b);
    EXPECT_EQ(b.Slot(2).Lista, (QStringList{"00", "60", "45", "08-Rebuy"}));
    // The others already received their 00 for this row at the first rebuy, so the second adds no
    // line.
    EXPECT_EQ(b.Slot(3).Lista.size(), 4);
    EXPECT_FALSE(b.Slot(2).RebuyAllowed);
    EXPECT_EQ(b.Slot(2).PointsLabel(), "P08");
    // 99 - 8 leaves 91, the same as for the player who rebought first.
    EXPECT_EQ(b.Slot(2).Margem, "B91");
}

// ---- Removing and reordering --------------------------------------------------------------

namespace {
// Five players seated at 20,00; seat 3 rebought once at 20,00 and seat 5 once at 30,00 (the
// buy-in changed in between).
TBoard FiveWithRebuys()
{
    TBoard b = Played(5, {{"10", "20", "30", "40", "50"}});
    TakeRebuy(b, 3, 20);
    // The buy-in goes up between the two rebuys, so the pot holds 20,00 + 30,00 = 50,00 and a
    // seat's rebuy money cannot be worked out from the current buy-in.
    b.BuyIn = 30;
    TakeRebuy(b, 5, RebuyPrice(b.BuyIn, 0));
    // The amounts differ from seat to seat, so a value that ends up in the wrong place shows up.
    for (int i = 1; i <= 5; ++i) {
        b.Slot(i).AbatidoDebito = rtl::Currency(i);
        b.Slot(i).CreditoDeixado = rtl::Currency(10 * i);
        b.Slot(i).PremioPago = rtl::Currency(100 * i);
    }
    SomaPontos(b);
    return b;
}
QStringList Names(const TBoard& b)
{
    QStringList n;
    // Vacant seats are included as empty names, so a comparison also proves that nothing was left
    // behind them.
    for (const TSlot& s : b.Slots) n << s.NomeJogador;
    return n;
}
} // namespace

TEST(PontinhoRemoval, TheSeatsBehindMoveUpWithEverythingTheyHold)
{
    struct Case {
        const char* name;
        int players, removed;
        QStringList names;
        const char* soma;
        int rebuys;
    } cases[] = {
        {"seat 3 of 5: his rebuy alone leaves the pot",
         5,
         3,
         {"JOGADOR 1", "JOGADOR 2", "JOGADOR 4", "JOGADOR 5", "", "", "", "", "", ""},
         "30,00",
         1},
        {"seat 5 of 5: the last seat moves nobody",
         5,
         5,
         {"JOGADOR 1", "JOGADOR 2", "JOGADOR 3", "JOGADOR 4", "", "", "", "", "", ""},
         "20,00",
         1},
        {"seat 1 of 5", 5, 1, {"JOGADOR 2", "JOGADOR 3", "JOGADOR 4", "JOGADOR 5", "", "", "", "", "", ""}, "50,00", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard b = FiveWithRebuys();
        // Kept to compare each moved seat with the one it came from.
        const TBoard before = b;
        RemovePlayer(b, c.removed);
        SomaPontos(b);
        EXPECT_EQ(b.Players, 4);
        EXPECT_EQ(Names(b), c.names);
        // The removed player's rebuys leave the pot at the price he paid: 50,00 - 20,00 for seat
        // 3, 50,00 - 30,00 for seat 5, and nothing for seat 1, which took none.
        EXPECT_EQ(MoneyText(b.SomaRebuys), c.soma);
        EXPECT_EQ(b.NumRebuys, c.rebuys);
        // Seat k must now hold what seat k + 1 held. When the last seat is removed the range is
        // empty, since nobody moves.
        for (int k = c.removed; k <= 4; ++k) {
            const TSlot& was = before.Slot(k + 1);
            const TSlot& now = b.Slot(k);
            EXPECT_EQ(now.Lista, was.Lista) << k;
            EXPECT_EQ(now.CodCliente, was.CodCliente) << k;
            EXPECT_EQ(now.Debito, was.Debito) << k;
            EXPECT_EQ(now.Rebuy, was.Rebuy) << k;
            EXPECT_EQ(now.VlRebuy, was.VlRebuy) << k;
            EXPECT_EQ(now.LinhaEstourada, was.LinhaEstourada) << k;
            EXPECT_EQ(now.AbatidoDebito, was.AbatidoDebito) << k;
            EXPECT_EQ(now.CreditoDeixado, was.CreditoDeixado) << k;
            // The name moves with its player, but the number in front is the new seat's.
            EXPECT_EQ(now.NameCaption, SlotPrefix(k) + was.NomeJogador) << k;
            EXPECT_EQ(now.PremioPago, before.Slot(k).PremioPago) << "the prize paid stays with the seat";
        }
        // The seat left empty: nothing of anybody, its list level with the round.
        const TSlot& empty = b.Slot(5);
        EXPECT_EQ(empty.CodCliente, 0);
        EXPECT_EQ(empty.Debito, rtl::Currency());
        EXPECT_EQ(empty.NameCaption, "");
        // One round was played, so the table is on round 2 and a vacant list has two lines.
        EXPECT_EQ(empty.Lista, (QStringList{"00", "00"}));
        EXPECT_EQ(Calcular(b).Entradas, "04");
    }

    // The only player: seat 1 empty, its list refilled with the round's lines.
    TBoard one = Played(1, {});
    // The round is moved on by hand, so the refilled list must grow to three lines.
    one.Rodada = 3;
    RemovePlayer(one, 1);
    EXPECT_EQ(one.Players, 0);
    EXPECT_EQ(one.Slot(1).Lista, (QStringList{"00", "00", "00"}));
    EXPECT_EQ(one.Slot(1).NomeJogador, "");

    // Ten seated, seat 1 out: each keeps his own debit and rebuy count.
    TBoard ten = Played(10, {});
    TakeRebuy(ten, 2, 20);
    TakeRebuy(ten, 10, 20);
    // Player 10 pays 20,00 and 40,00 for his two rebuys. With the 40,00 from the start he owes
    // 100,00, and the debit, count and pot have to follow him to seat 9.
    TakeRebuy(ten, 10, 40);
    RemovePlayer(ten, 1);
    EXPECT_EQ(ten.Players, 9);
    EXPECT_EQ(ten.Slot(1).NomeJogador, "JOGADOR 2");
    EXPECT_EQ(ten.Slot(1).DebitCaption(), "-60,00");
    EXPECT_EQ(ten.Slot(9).Rebuy, 2);
    EXPECT_EQ(ten.Slot(9).DebitCaption(), "-100,00");
    EXPECT_EQ(ten.NumRebuys, 3);
    // Seat 1 had no rebuy, so the pot keeps 20,00 + 20,00 + 40,00.
    EXPECT_EQ(MoneyText(ten.SomaRebuys), "80,00");
    EXPECT_EQ(ten.Slot(10).NomeJogador, "");
}

TEST(PontinhoPositions, PlusMinusAndOrder)
{
    auto seated = [](int n) {
        // A new TPositions numbers the seats in order. The boxes past the last player are hidden,
        // and that is how the clicks know where to wrap.
        TPositions p;
        for (int k = n + 1; k <= kSlots; ++k) p.Shown[size_t(k - 1)] = false;
        return p;
    };
    auto shown = [](const TPositions& p, int n) {
        std::vector<double> v;
        for (int k = 1; k <= n; ++k) v.push_back(p.Value[size_t(k - 1)]);
        return v;
    };
    struct Case {
        const char* name;
        int players;
        // Clicks given as sign and seat. The seat names the box that is pressed, not the number it
        // shows.
        std::vector<std::pair<char, int>> clicks;
        std::vector<double> expected;
    } cases[] = {
        {"+ on the last gives it 1, the others follow", 4, {{'+', 4}}, {2, 3, 4, 1}},
        {"- on the first gives it the last, the others move up", 4, {{'-', 1}}, {4, 1, 2, 3}},
        {"+ elsewhere swaps two neighbours", 4, {{'+', 2}}, {1, 3, 2, 4}},
        {"- elsewhere swaps two neighbours", 4, {{'-', 3}}, {1, 3, 2, 4}},
        {"one player stays at 1", 1, {{'+', 1}, {'-', 1}, {'-', 1}}, {1}},
        {"ten seated: + on 10 wraps", 10, {{'+', 10}}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPositions p = seated(c.players);
        // The positions have to stay a permutation after each click: the number a box takes is
        // given up by the box that had it, or the whole row shifts when it wraps.
        for (auto [sign, k] : c.clicks) sign == '+' ? p.Up(k) : p.Down(k);
        EXPECT_EQ(shown(p, c.players), c.expected);
    }

    // "Ordenar" with 2, 1, 3: the first two exchange seats with all they hold; the folha stays.
    TBoard b = FiveWithRebuys();
    // Cutting the table to three keeps the check to the seats that are ordered.
    b.Players = 3;
    b.Folha = 2;
    const TBoard before = b;
    TPositions p = seated(3);
    // A minus on seat 2 swaps it with seat 1 and gives 2, 1, 3.
    p.Down(2);
    ASSERT_EQ(shown(p, 3), (std::vector<double>{2, 1, 3}));
    Ordenar(b, p);
    EXPECT_EQ(b.Slot(1).NameCaption, before.Slot(2).NameCaption); // " 02º- ", unchanged
    // Everything moves with the player: lines, debit, customer and credit left.
    EXPECT_EQ(b.Slot(1).Lista, before.Slot(2).Lista);
    EXPECT_EQ(b.Slot(1).Debito, before.Slot(2).Debito);
    EXPECT_EQ(b.Slot(2).CodCliente, before.Slot(1).CodCliente);
    EXPECT_EQ(b.Slot(2).CreditoDeixado, before.Slot(1).CreditoDeixado);
    EXPECT_EQ(b.Slot(3).NameCaption, before.Slot(3).NameCaption);
    // The prize paid belongs to the seat and not to the player, as it does when a player is
    // removed.
    EXPECT_EQ(b.Slot(1).PremioPago, before.Slot(1).PremioPago);
    // The folha is a seat number and does not follow the player who sat there.
    EXPECT_EQ(b.Folha, 2);
}

TEST(PontinhoPositions, AfterARemovalOrderingSeatsNobodyTwice)
{
    TBoard b = FiveWithRebuys();
    TPositions p;
    for (int k = 6; k <= kSlots; ++k) p.Shown[size_t(k - 1)] = false;
    p.Up(5); // seat 5 first: 2, 3, 4, 5, 1
    p.Up(2); // 2, 4, 3, 5, 1
    // Seat 3 leaves: the boxes of seats 1 to 4 would read 2, 4, 3, 5 (no 1), so "Ordenar" would
    // seat the first player twice and lose the last; they become 1, 3, 2, 4.
    RemovePlayer(b, 3);
    // The fifth box is hidden before Renumber, which ranks the boxes still shown. Their order
    // among themselves is kept: 2, 4, 3, 5 becomes 1, 3, 2, 4.
    p.Shown[4] = false;
    p.Renumber();
    EXPECT_EQ((std::array<double, 4>{p.Value[0], p.Value[1], p.Value[2], p.Value[3]}),
              (std::array<double, 4>{1, 3, 2, 4}));
    const QStringList seatedBefore = Names(b).mid(0, 4);
    // JOGADOR 4 sits on seat 3 after the removal and holds position 2, so he changes places with
    // JOGADOR 2.
    Ordenar(b, p);
    QStringList after = Names(b).mid(0, 4);
    EXPECT_EQ(after, (QStringList{"JOGADOR 1", "JOGADOR 4", "JOGADOR 2", "JOGADOR 5"}));
    after.sort();
    QStringList expected = seatedBefore;
    expected.sort();
    // Once sorted, the names before and after must match, which rules out a player seated twice or
    // lost.
    EXPECT_EQ(after, expected);
}

// ---- History ------------------------------------------------------------------------------

class PontinhoHistory : public ::testing::Test {
protected:
    // Each test gets its own database, so row counts start from zero.
    void SetUp() override { db = TestDatabase::Create(); }
    TDatabase* Db() const { return db->Database(); }
    int Rows() const { return Db()->QueryValue("SELECT COUNT(*) FROM CAD_PONTINHO").toInt(); }
    // The stored rounds in the order the states were saved. They identify the rows left after a
    // save without relying on generated codes.
    QList<int> Rounds() const
    {
        TQuery q(Db());
        q.SQL.Add("SELECT PONTINHO_RODADA FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO");
        q.Open();
        QList<int> r;
        for (; !q.Eof(); q.Next()) r << q.FieldByName("PONTINHO_RODADA")->AsInteger();
        return r;
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(PontinhoHistory, LoadsStoredColumnsWithTheirDefaults)
{
    // The stored caption may have 60 characters and the " 01º- " in front takes 6, so a name of 54
    // fills it exactly.
    const QString longName = QString(60 - 6, QLatin1Char('N'));
    struct Case {
        const char* name;
        QString columns;
        QVariantList values;
        std::function<void(const TBoard&)> check;
    } cases[] = {
        {"points 100, 7 and 0",
         "PONTINHO_PLAYERS, PONTINHO_PONTOS1, PONTINHO_PONTOS2, PONTINHO_PONTOS3",
         {3, 100, 7, 0},
         [](const TBoard& b) {
             // No lists are stored in this row, so points and margins come from the PONTOS columns
             // alone.
             EXPECT_EQ(b.Slot(1).PointsLabel(), "P100");
             EXPECT_EQ(b.Slot(1).Margem, "FIM");
             EXPECT_EQ(b.Slot(2).PointsLabel(), "P07");
             EXPECT_EQ(b.Slot(2).Margem, "B92");
             EXPECT_EQ(b.Slot(3).PointsLabel(), "P00");
             EXPECT_EQ(b.Slot(3).Margem, "B99");
             EXPECT_FALSE(b.MatchOver());
         }},
        {"NULL columns",
         "PONTINHO_PLAYERS",
         {QVariant()},
         [](const TBoard& b) {
             // A missing folha becomes seat 1, while the other numbers become 0.
             EXPECT_EQ(b.Folha, 1);
             EXPECT_EQ(b.FolhaRebuy, 1);
             EXPECT_EQ(b.Players, 0);
             EXPECT_EQ(b.Rodada, 0);
             EXPECT_TRUE(b.Slot(1).Lista.isEmpty());
             EXPECT_FALSE(b.Slot(1).RebuyAllowed);
             EXPECT_EQ(b.Slot(1).Debito, rtl::Currency());
             // An empty table is not a finished match, although it has no more than one player in.
             EXPECT_FALSE(b.MatchOver());
         }},
        {"the folha and a name of 60 characters",
         "PONTINHO_PLAYERS, PONTINHO_FOLHA, PONTINHO_NOME1, PONTINHO_DEBITO1, PONTINHO_FAZERREBUY1",
         {1, 4, " 01º- " + longName, 20.0, 1},
         [&](const TBoard& b) {
             EXPECT_EQ(b.Folha, 4);
             // The folha used by a rebuy starts from the stored one.
             EXPECT_EQ(b.FolhaRebuy, 4);
             // The name is recovered by taking the prefix off the caption.
             EXPECT_EQ(b.Slot(1).NomeJogador, longName);
             EXPECT_EQ(b.Slot(1).NomeJogador.size(), 54);
             EXPECT_EQ(b.Slot(1).HeaderCaption(), " " + longName);
             EXPECT_EQ(b.Slot(1).DebitCaption(), "-20,00");
             EXPECT_TRUE(b.Slot(1).RebuyAllowed);
         }},
        {"rebuys of the seats in use",
         "PONTINHO_PLAYERS, PONTINHO_REBUY2, PONTINHO_REBUY5, PONTINHO_REBUY7",
         {5, 2, 1, 4},
         [](const TBoard& b) {
             // 2 + 1 from seats 2 and 5. The 4 stored for seat 7 is ignored because the table has
             // five players.
             EXPECT_EQ(Fmt00(b.NumRebuys), "03");
             EXPECT_EQ(b.Slot(2).RebuyCaption(), "Rebuy(2)");
             EXPECT_EQ(b.Slot(1).RebuyCaption(), "Rebuy(0)");
         }},
        {"three players, two out",
         "PONTINHO_PLAYERS, PONTINHO_ELIMINADOS",
         {3, 2},
         [](const TBoard& b) { EXPECT_TRUE(b.MatchOver()); }},
        {"one player seated",
         "PONTINHO_PLAYERS, PONTINHO_ELIMINADOS",
         {1, 0},
         [](const TBoard& b) { EXPECT_FALSE(b.MatchOver()); }},
        {"rebuy money stored, and missing from an older row",
         "PONTINHO_PLAYERS, PONTINHO_BUYIN, PONTINHO_REBUY1, PONTINHO_REBUY2, PONTINHO_VLREBUY2",
         {2, 20.0, 2, 1, 30.0},
         [](const TBoard& b) {
             EXPECT_EQ(MoneyText(b.Slot(1).VlRebuy), "60,00"); // 20,00 then 40,00 at the row's buy-in
             // A stored amount is kept as it is. Working it out from one rebuy at the buy-in would
             // give 20,00.
             EXPECT_EQ(MoneyText(b.Slot(2).VlRebuy), "30,00");
             EXPECT_EQ(b.Slot(3).VlRebuy, rtl::Currency());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first, so the row under test is the only one the history can load.
        Db()->ExecSQL("DELETE FROM CAD_PONTINHO");
        QStringList marks;
        for (int i = 0; i < c.values.size(); ++i) marks << "?";
        Db()->ExecSQL(QString("INSERT INTO CAD_PONTINHO (%1) VALUES (%2)").arg(c.columns, marks.join(",")), c.values);
        THistory h(Db());
        TBoard b;
        ASSERT_TRUE(h.Last(b));
        c.check(b);
    }
}

TEST_F(PontinhoHistory, SavedBoardComesBackAsItWas)
{
    TBoard b = Played(3, {{"15", "40", "100"}});
    // With its prefix this caption has 76 characters. The column takes 60, which leaves 54 for the
    // name that comes back.
    b.Slot(2).NameCaption = SlotPrefix(2) + QString(70, QLatin1Char('M'));
    // 12,3456, an amount that uses all four decimals and would show any rounding on the way.
    b.Slot(1).CreditoDeixado = rtl::Currency::FromRaw(123456);
    THistory h(Db());
    h.Save(b);
    EXPECT_EQ(Db()->QueryValue("SELECT CHAR_LENGTH(PONTINHO_NOME2) FROM CAD_PONTINHO").toInt(), 60);
    // A list is stored as text with a line end after each entry, the last one included.
    EXPECT_EQ(Db()->QueryValue("SELECT PONTINHO_LISTA2 FROM CAD_PONTINHO").toString(), "00\r\n40\r\n");
    // A seat without an offer stores NULL and not 0. Seat 3, busted at 100, stores 1.
    EXPECT_EQ(Db()->QueryValue("SELECT PONTINHO_FAZERREBUY1 FROM CAD_PONTINHO").isNull(), true);
    EXPECT_EQ(Db()->QueryValue("SELECT PONTINHO_FAZERREBUY3 FROM CAD_PONTINHO").toInt(), 1);
    TBoard back;
    // A second history object starts with nothing in memory, so what it returns comes from the
    // table.
    THistory other(Db());
    ASSERT_TRUE(other.Last(back));
    EXPECT_EQ(other.Current(), h.Current());
    for (int i = 1; i <= kSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.Slot(i).Lista, b.Slot(i).Lista);
        EXPECT_EQ(back.Slot(i).PointsLabel(), b.Slot(i).PointsLabel());
        EXPECT_EQ(back.Slot(i).Margem, b.Slot(i).Margem);
        EXPECT_EQ(back.Slot(i).RebuyAllowed, b.Slot(i).RebuyAllowed);
        EXPECT_EQ(back.Slot(i).Debito, b.Slot(i).Debito);
        EXPECT_EQ(back.Slot(i).CodCliente, b.Slot(i).CodCliente);
        EXPECT_EQ(back.Slot(i).LinhaEstourada, b.Slot(i).LinhaEstourada);
    }
    EXPECT_EQ(back.Slot(1).CreditoDeixado.Raw(), 123456);
    EXPECT_EQ(back.Slot(2).NomeJogador.size(), 54);
    // One round was played, so the saved state is already on round 2.
    EXPECT_EQ(back.Rodada, 2);
    EXPECT_EQ(back.Folha, b.Folha);
    EXPECT_EQ(back.BuyIn, 20.0);
}

TEST_F(PontinhoHistory, BackForwardAndASaveThatDropsTheLaterRows)
{
    THistory h(Db());
    TBoard b;
    EXPECT_FALSE(h.Last(b)); // an empty table loads nothing
    // The starting state of the two buttons: back is on even with nothing stored, because a button
    // goes off only after a press that finds no row.
    EXPECT_TRUE(h.BackEnabled);
    EXPECT_FALSE(h.ForwardEnabled);
    for (int r = 1; r <= 3; ++r) {
        b.Rodada = r;
        h.Save(b);
    }
    // From the third state, two steps reach the first. Back stays on, since no press has yet
    // failed to find an earlier row.
    h.StepBack(b);
    h.StepBack(b);
    EXPECT_EQ(b.Rodada, 1);
    EXPECT_TRUE(h.BackEnabled);
    EXPECT_TRUE(h.ForwardEnabled);
    h.StepForward(b);
    h.StepForward(b);
    EXPECT_EQ(b.Rodada, 3);
    EXPECT_TRUE(h.ForwardEnabled); // until pressed at the end
    // This press finds nothing further. The board stays on round 3 and the button goes off.
    h.StepForward(b);
    EXPECT_FALSE(h.ForwardEnabled);
    EXPECT_EQ(b.Rodada, 3);
    h.StepBack(b);
    h.StepBack(b);
    h.StepBack(b); // already on the first row
    EXPECT_FALSE(h.BackEnabled);
    EXPECT_EQ(b.Rodada, 1);

    // The table shows the first state at this point, so saving from here replaces the later ones:
    // rounds 2 and 3 go and 9 follows 1.
    b.Rodada = 9;
    h.Save(b);
    EXPECT_EQ(Rounds(), (QList<int>{1, 9}));
    EXPECT_FALSE(h.BackEnabled); // a save leaves the buttons as they were
    TBoard last;
    THistory other(Db());
    ASSERT_TRUE(other.Last(last));
    EXPECT_EQ(last.Rodada, 9);
    EXPECT_EQ(other.Current(), h.Current());
}

TEST_F(PontinhoHistory, AFailedSaveKeepsEveryRow)
{
    Db()->ExecDirect("CREATE EXCEPTION E_PONTINHO_TESTE 'falha forçada'");
    // The trigger rejects round 99 alone, so the same history can save before and after the
    // failure.
    Db()->ExecDirect("CREATE TRIGGER PONTINHO_FALHA FOR CAD_PONTINHO BEFORE INSERT AS BEGIN "
                     "IF (NEW.PONTINHO_RODADA = 99) THEN EXCEPTION E_PONTINHO_TESTE; END");
    THistory h(Db());
    TBoard b;
    for (int r = 1; r <= 3; ++r) {
        b.Rodada = r;
        h.Save(b);
    }
    // Going back to the first state gives the next save later rows to drop, which makes a
    // half-done save visible.
    h.StepBack(b);
    h.StepBack(b);
    const int shown = h.Current();
    b.Rodada = 99;
    EXPECT_ANY_THROW(h.Save(b));
    // Rows 2 and 3 are still there, so their removal was undone together with the failed insert.
    EXPECT_EQ(Rounds(), (QList<int>{1, 2, 3}));
    // The history still points at the state on screen and not at a row that was never stored.
    EXPECT_EQ(h.Current(), shown);
    b.Rodada = 4;
    h.Save(b);
    // The next save works as usual from that state and now drops rounds 2 and 3.
    EXPECT_EQ(Rounds(), (QList<int>{1, 4}));
}

// A stored state with lists shorter than its round and no rebuy counts: a removal fills the lists
// and a rebuy counts from 0, as on any other state.
TEST_F(PontinhoHistory, AShortRowTakesARemovalAndARebuy)
{
    // The row is on round 4, but its lists have three lines, one line and NULL, and it stores no
    // points.
    Db()->ExecSQL("INSERT INTO CAD_PONTINHO (PONTINHO_PLAYERS, PONTINHO_RODADA, PONTINHO_BUYIN, PONTINHO_NOME1, "
                  "PONTINHO_NOME2, PONTINHO_NOME3, PONTINHO_LISTA1, PONTINHO_LISTA2, PONTINHO_LISTA3) VALUES "
                  "(3, 4, 20, ' 01º- ANA', ' 02º- BIA', ' 03º- CAIO', ?, ?, NULL)",
                  {QStringLiteral("00\r\n60\r\n45\r\n"), QStringLiteral("00\r\n")});
    THistory h(Db());
    TBoard b;
    ASSERT_TRUE(h.Last(b));
    // The recount takes the points from the lists: 60 + 45 busts seat 1 at 105, which puts the
    // rebuy on offer.
    SomaPontos(b);
    ASSERT_TRUE(b.Slot(1).RebuyAllowed);
    TakeRebuy(b, 1, RebuyPrice(b.BuyIn, b.Slot(1).Rebuy));
    SomaPontos(b);
    EXPECT_EQ(b.Slot(1).Rebuy, 1);
    EXPECT_EQ(MoneyText(b.SomaRebuys), "20,00");
    // The two others have 0 points, so the rebuy line comes in at 00.
    EXPECT_EQ(b.Slot(1).Lista.last(), "00-Rebuy");

    // BIA leaves and CAIO moves up to seat 2, bringing a list that was never stored.
    RemovePlayer(b, 2);
    SomaPontos(b);
    EXPECT_EQ(b.Players, 2);
    EXPECT_EQ(b.Slot(2).NomeJogador, "CAIO");
    // The removal fills the lists up to the round, so each has at least four lines.
    for (const TSlot& s : b.Slots) EXPECT_GE(s.Lista.size(), 4);
    EXPECT_EQ(b.Slot(2).Lista, (QStringList{"00", "00", "00", "00"}));
    h.Save(b);
    TBoard again;
    ASSERT_TRUE(h.Last(again));
    EXPECT_EQ(again.Slot(1).VlRebuy, b.Slot(1).VlRebuy);
    // The caption was stored with the new seat number, so it loads as " 02º- " and not the old "
    // 03º- ".
    EXPECT_EQ(again.Slot(2).NameCaption, QStringLiteral(" 02º- CAIO"));
}
