#pragma once
// The card table's board without widgets: the ten seats and the match's counters, the recount of
// the point lines, the passing of the folha, the counters panel, the seating and the start of a
// match, and the board's history in CAD_PONTINHO (one row per stored state).

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class TDatabase;

namespace cadPontinhoRules {

constexpr int kSlots = 10;

// The card-game money: a double (reais) in ten-thousandths, halves to even.
rtl::Currency MoneyFromDouble(double value);
// "########0.00" with the decimal comma.
QString MoneyText(rtl::Currency value);
QString MoneyText(double value);
// At least two digits: 5 gives "05", 105 gives "105".
QString Fmt00(int value);
// What a point line counts: its digits alone as a whole number (no digit: 0).
int LineValue(const QString& line);
// A line holding a capital "R" is a rebuy line.
bool IsRebuyLine(const QString& line);
// " 01º- " for slot 1, and so on: the six characters before the name in a seat's caption.
QString SlotPrefix(int slot);

struct TSlot {
    int CodCliente = 0;
    QString NomeJogador;
    QString NameCaption; // prefix and name, as stored
    QStringList Lista;   // the round list
    int Total = 0;
    int Pontos = 0;                         // the number the points label shows
    QString Margem = QStringLiteral("B99"); // the margin label: "B" + points left, or "FIM"
    int Rebuy = 0;
    bool RebuyAllowed = false;
    int LinhaEstourada = 0;
    rtl::Currency Debito, AbatidoDebito, AbatidoFinanceiro, CreditoDeixado, PremioPago;
    // The money of the seat's rebuys in this match, as each was charged: what leaves the pot
    // when the player is removed, whatever the buy-in is by then.
    rtl::Currency VlRebuy;

    QString HeaderCaption() const { return NameCaption.mid(5); }
    QString PointsLabel() const { return QStringLiteral("P") + Fmt00(Pontos); }
    QString DebitCaption() const { return QStringLiteral("-") + MoneyText(Debito); }
    // The rebuy button's caption: "Rebuy (0)" on a fresh table and after a new match, "Rebuy(n)"
    // once a rebuy is taken or the state is loaded; a removal does not move it.
    QString RebuyText = QStringLiteral("Rebuy (0)");
    QString RebuyCaption() const { return RebuyText; }
    // Still playing: never bust, or bust on a line before the last one (a rebuy followed).
    bool PlayerIn() const { return LinhaEstourada == 0 || LinhaEstourada < Lista.size() - 1; }
    // Skipped by the folha: bust once, and standing at 0 or over the limit.
    bool OutForFolha() const { return LinhaEstourada > 0 && (Pontos == 0 || Pontos >= 100); }
};

struct TBoard {
    std::array<TSlot, kSlots> Slots;
    int Players = 0;
    int Eliminados = 0;
    int NumRebuys = 0;
    rtl::Currency SomaRebuys;
    double BuyIn = 0; // the value of the buy-in edit
    int Rodada = 1;
    int PontuacaoMaior = 0;
    int PontuacaoMenor = 0;
    int Folha = 1;
    int FolhaRebuy = 1;
    bool ContasAcertadas = false;

    // Slot 1..10.
    TSlot& Slot(int i) { return Slots[size_t(i - 1)]; }
    const TSlot& Slot(int i) const { return Slots[size_t(i - 1)]; }
    bool AnyDebit() const;
    // A table of two or more with at most one player in: the match is over. A single seated
    // player is a table still filling, not a finished game (a stored state of one player must
    // not lock the seating when it is loaded again).
    bool MatchOver() const { return Players > 1 && Players - Eliminados <= 1; }
};

// The recount of the ten lists: totals, busts, players out, rebuy offers, the highest and lowest
// totals and the points and margin labels.
void SomaPontos(TBoard& board);
// Passes the folha to the next slot still in, from `start`.
void AvancaFolha(TBoard& board, int start);

// How a list line is drawn: white on red up to the latest bust row, black on lime for a rebuy
// line, otherwise as the list draws it.
enum class TLineLook { Normal, Bust, Rebuy };
TLineLook LineLook(const TSlot& slot, int row);

// Column width of the player area: (window - counters panel) / players, halves to even; 0 with
// nobody seated.
int ColumnWidth(int windowWidth, int panelWidth, int players);
// The prize panel's width on a display (none on a display narrower than the bar's buttons).
inline int PrizePanelWidth(int displayWidth) { return displayWidth > 1110 ? displayWidth - 1110 : 0; }

struct TCounters {
    QString Entradas, Jogando, Rebuys, Inicial, Final, Premio;
    double Pot = 0;
};
TCounters Calcular(const TBoard& board);
// The prize as the prize panel shows it (90 % of the pot, to the cent): what the end of the game
// settles.
rtl::Currency PrizeOf(const TBoard& board);

// One points field of the scoring dialog.
struct TPointsEntry {
    enum Kind { Vacant, Playing, Out } kind = Vacant;
    QString text;
};
// Appends the round (after the dialog's "OK" passed its all-zero check), counts it and passes the
// folha.
void RecordRound(TBoard& board, const std::array<TPointsEntry, kSlots>& entries);

// Seats a customer in the next slot and charges the buy-in; false when ten are seated.
bool SeatPlayer(TBoard& board, int customer, const QString& name);
// The reset of a new match and the charge of `buyIn` to every seat in use, then the recount.
void StartMatch(TBoard& board, double buyIn);

// ---- Rebuys --------------------------------------------------------------------------------

// The price of a seat's next rebuy: the buy-in doubled once per rebuy already taken.
double RebuyPrice(double buyIn, int taken);
// What `count` rebuys cost at `buyIn` (buy-in, twice it, four times...): the amount of a row
// stored before the rebuy money was kept.
rtl::Currency RebuyMoney(double buyIn, int count);
// A confirmed rebuy of seat k at `price`: the charge, the rebuy line ("+ Pontos" then "-Rebuy")
// and the "00" of every other seat one line short and not waiting on a rebuy of its own. The
// table then recounts and passes the folha again (RecalculaFolhaRebuy).
void TakeRebuy(TBoard& board, int k, double price);
inline void RecalculaFolhaRebuy(TBoard& board) { AvancaFolha(board, board.FolhaRebuy + 1); }

// ---- Removing and reordering --------------------------------------------------------------

// Takes the player of seat s off the table: his rebuys leave the counters, the seats behind move
// up with everything they hold (but the prize paid, which stays with the seat number), the last
// one is emptied, and every list is filled with "00" up to the round. Nothing is settled. The
// table recounts afterwards.
void RemovePlayer(TBoard& board, int s);

// The position boxes of the removal dialog: a value per seat, shown while the seat is taken.
struct TPositions {
    std::array<double, kSlots> Value{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<bool, kSlots> Shown{true, true, true, true, true, true, true, true, true, true};
    int MaiorPosicao = kSlots;

    double& At(int k) { return Value[size_t(k - 1)]; }
    void PosicaoMaior();
    void ArrumaPosicao();
    void Up(int k);   // "+"
    void Down(int k); // "-"
    // After a removal: the shown boxes take 1 .. n in the order of their values, so that the
    // positions stay a permutation and "Ordenar" seats nobody twice.
    void Renumber();
};
// "Ordenar": each position shown takes the seat whose box shows it, with its list, name,
// captions, debit, total, rebuys and their money, bust line, customer and settlement figures.
void Ordenar(TBoard& board, const TPositions& positions);

// ---- The history ----------------------------------------------------------------------------

// Every column of CAD_PONTINHO but the key, in the order ToRow gives them.
const QStringList& Columns();
QVariantList ToRow(const TBoard& board);
// Rebuilds the board from a row of Columns() (NULLs as their defaults).
void FromRow(TBoard& board, const QVariantList& row);

// The stored states of the table, walked one row at a time by key; every statement is prepared
// once per connection.
class THistory {
public:
    explicit THistory(TDatabase* db) : db_(db) {}
    // The key of the shown row; 0 when the history is empty.
    int Current() const { return current_; }
    // Moves to the last row and loads it into `board`; false (board untouched) when empty.
    bool Last(TBoard& board);
    // One row back or on; false when there is none (nothing loaded, the position kept).
    bool Back(TBoard& board);
    bool Forward(TBoard& board);
    // Loads the shown row again; false when there is none.
    bool Reload(TBoard& board);
    // Deletes the rows after the shown one and appends the board, in one transaction with what
    // `before` writes (the money of the action being stored): a failure leaves the history and
    // those writes as they were. The board then stands on the new row.
    void Save(TBoard& board, const std::function<void()>& before = {});

    // Back and Forward as the table's buttons do them: Back enables Forward and, with no earlier
    // row, disables itself; Forward the other way round; either then reloads the row it stands
    // on. A save leaves both as they are.
    bool BackEnabled = true;
    bool ForwardEnabled = false;
    void StepBack(TBoard& board);
    void StepForward(TBoard& board);

private:
    bool LoadWhere(const QString& where, const QString& order, int key, TBoard& board);
    TDatabase* db_;
    int current_ = 0;
};

} // namespace cadPontinhoRules
