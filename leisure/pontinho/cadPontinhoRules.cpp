/*
 * Works on a TBoard the caller owns, with no widgets. Rounds, rebuys, removals and reorderings
 * edit the seats' point lists, and SomaPontos derives totals, busts, players out and labels from
 * those lists, so an edit leaves the derived fields stale until a recount. RecordRound and
 * StartMatch recount by themselves; after TakeRebuy, RemovePlayer or Ordenar the caller has to.
 * The folha passes after the recount, because skipping a seat depends on its new points. THistory
 * turns the board into one database row and back through ToRow and FromRow, which share the column
 * order of Columns().
 */
#include "leisure/pontinho/cadPontinhoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cadPontinhoRules {

// The double is rounded to four decimals before it becomes a Currency, so charges, prizes and
// amounts read back from a row go through the same half-to-even step.
rtl::Currency MoneyFromDouble(double value) { return rtl::Currency(rtl::RoundDecimals(value, 4, rtl::Half::ToEven)); }

QString MoneyText(rtl::Currency value) { return rtl::FormatCurr(QStringLiteral("########0.00"), value); }

QString MoneyText(double value) { return rtl::FormatFloat(QStringLiteral("########0.00"), value); }

QString Fmt00(int value)
{
    return value < 0 ? QString::number(value) : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Rebuy lines count too: "87-Rebuy" gives 87, the score the player comes back with. A minus sign
// is lost with the other non-digits, and a number too large for an int gives 0.
int LineValue(const QString& line)
{
    bool ok = false;
    const int v = FuncoesU::OnlyDigits(line).toInt(&ok);
    return ok ? v : 0;
}

bool IsRebuyLine(const QString& line) { return line.contains(QLatin1Char('R')); }

QString SlotPrefix(int slot) { return QStringLiteral(" %1º- ").arg(slot, 2, 10, QLatin1Char('0')); }

bool TBoard::AnyDebit() const
{
    return std::any_of(Slots.begin(), Slots.end(), [](const TSlot& s) { return s.Debito > rtl::Currency(); });
}

// Replays the lists from their first line. RebuyAllowed, LinhaEstourada and Margem are not reset
// at the start, so what an earlier recount left in them still plays a part. Example with three
// players in round 3 and the list 00, 40, 65: row 2 reaches 105, a rebuy is offered,
// LinhaEstourada becomes 2, and the labels end as P105 and FIM.
void SomaPontos(TBoard& b)
{
    // total runs down the list and falls back to 0 at a bust, shown holds a bust total for
    // display, and bust holds the last bust that no rebuy line follows.
    std::array<int, kSlots> total{}, shown{}, bust{};
    b.PontuacaoMaior = 0;
    b.PontuacaoMenor = 0;
    b.Eliminados = 0;

    int current = 0;
    for (const TSlot& s : b.Slots) current = std::max(current, int(s.Lista.size()) - 1);
    // A rebuy line is added after the round it answers, so one such line at the end of a list
    // moves current back to the round's own row. A second player who bust in that round then still
    // has his bust on row current and keeps his offer.
    for (const TSlot& s : b.Slots) {
        if (!s.Lista.isEmpty() && IsRebuyLine(s.Lista.last())) {
            --current;
            break;
        }
    }

    // Every test of players in reads Eliminados as the pass has left it so far.
    for (int i = 0; i < kSlots; ++i) {
        TSlot& s = b.Slots[size_t(i)];
        const int rows = int(s.Lista.size());
        for (int u = 0; u < rows; ++u) {
            const QString& line = s.Lista[u];
            total[i] += LineValue(line);
            // The last line is its own follower: a list ending in a plain line has no rebuy after
            // it, and a list ending in a rebuy line counts as having one.
            const QString& follower = u + 1 < rows ? s.Lista[u + 1] : line;
            const bool followerRebuy = IsRebuyLine(follower);
            // The rebuy answers the bust above it, so that bust's total is no longer shown.
            if (IsRebuyLine(line)) shown[i] = 0;

            if (total[i] >= 100 && !followerRebuy && b.Players - b.Eliminados >= 2) {
                bust[i] = total[i];
                // With two seated no rebuy is offered and the bust counts as an elimination at
                // once. With more seated, the offer is made only for a bust on the latest round's
                // row.
                if (b.Players == 2) {
                    s.LinhaEstourada = u;
                    ++b.Eliminados;
                } else if (u == current) {
                    s.RebuyAllowed = true;
                }
            } else {
                // Ordinary lines come through here as well, so an offer lapses when a later line,
                // or the rebuy line itself, is replayed.
                s.RebuyAllowed = false;
            }

            if (total[i] >= 100) {
                shown[i] = total[i];
                // A bust with neither an offer nor a rebuy after it puts the player out; on a row
                // before the latest one he is added to Eliminados here.
                if (!s.RebuyAllowed && !followerRebuy) {
                    if (u < current) ++b.Eliminados;
                    // While two or more are still in, a player who is out keeps nothing in shown,
                    // and the number on his label comes from bust instead.
                    if (b.Players - b.Eliminados >= 2) shown[i] = 0;
                    // Each rebuy adds one row, so u less the rebuys is the round the row belongs
                    // to. In round 5 with one rebuy the last row is 5, and 5 - 1 = 4 = Rodada - 1:
                    // a bust in the latest round stays shown once two or fewer are in.
                    if (u - s.Rebuy == b.Rodada - 1 && b.Players - b.Eliminados <= 2) shown[i] = total[i];
                }
                // Starting again from 0 lets the rebuy line set the new score: after a bust at
                // 105, "87-Rebuy" gives 87 and not 192.
                total[i] = 0;
                s.LinhaEstourada = u;
            }
        }
    }

    // The lowest total among the shown columns of players still in.
    b.PontuacaoMenor = 99999;
    for (int i = kSlots - 1; i >= 0; --i) {
        const TSlot& s = b.Slots[size_t(i)];
        const bool visible = i < b.Players;
        const int count = int(s.Lista.size());
        // A seat that has bust counts again only with a full list for the round and points above
        // 0, as after a rebuy. A player who is out stands at 0 and would otherwise pull the lowest
        // total down to 0.
        if (total[i] < b.PontuacaoMenor && visible &&
            (s.LinhaEstourada == 0 || count <= s.LinhaEstourada || (count >= b.Rodada + s.Rebuy && total[i] > 0)))
            b.PontuacaoMenor = total[i];
    }
    // The starting value is left only when no seat qualified, for example with nobody seated.
    if (b.PontuacaoMenor == 99999) b.PontuacaoMenor = 0;
    // Taken before shown is merged back into total, so a bust at 105 does not raise it. This is
    // the score that TakeRebuy writes into the rebuy line.
    b.PontuacaoMaior = *std::max_element(total.begin(), total.end());

    // A round that left at most one player in ends the match.
    int fresh = 0;
    // Margem still holds the previous recount's label here, which tells new busts from old ones,
    // so this count must come before the loop that rewrites it. With three players and two bust in
    // the same round, fresh is 2 and 3 - (0 + 2) = 1, so Eliminados becomes 2 and MatchOver turns
    // true.
    for (int i = 0; i < kSlots; ++i)
        if (shown[i] >= 100 && b.Slots[size_t(i)].Margem != QLatin1String("FIM")) ++fresh;
    if (b.Players - (b.Eliminados + fresh) < 2 && b.Players > 0 && fresh > 0) b.Eliminados = b.Players - 1;

    for (int i = 0; i < kSlots; ++i) {
        TSlot& s = b.Slots[size_t(i)];
        total[i] = std::max(total[i], shown[i]);
        s.Total = total[i];
        // bust can be 0 here when the total reached 100 with fewer than two players in. Pontos is
        // then 0, which OutForFolha also treats as out for a seat that has bust.
        if (total[i] >= 100 || bust[i] >= 100) {
            s.Pontos = bust[i];
            s.Margem = QStringLiteral("FIM");
        } else {
            s.Pontos = total[i];
            s.Margem = QStringLiteral("B") + Fmt00(99 - total[i]);
        }
    }
}

// One pass skips neighbouring seats in rising order; the second is needed when the folha wraps
// past the last player onto seats that are out too. With four players, start 4 and seats 4 and 1
// out, the first pass goes 4, 5, 1 and the second moves 1 to 2. The fixed number of passes ends
// the search even if everybody is out.
void AvancaFolha(TBoard& b, int start)
{
    b.Folha = start;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k <= kSlots; ++k) {
            if (b.Folha > b.Players) b.Folha = 1;
            if (b.Folha == k && b.Slot(k).OutForFolha()) ++b.Folha;
        }
    }
    if (b.Folha > b.Players) b.Folha = 1;
}

// The rebuy test comes first, so a rebuy line above a later bust keeps its own look. With the
// latest bust on row 3, rows 0 to 3 are Bust except for rebuy lines. A row past the end of the
// list reads as an empty line.
TLineLook LineLook(const TSlot& s, int row)
{
    if (IsRebuyLine(s.Lista.value(row))) return TLineLook::Rebuy;
    if (s.LinhaEstourada >= row && s.LinhaEstourada > 0) return TLineLook::Bust;
    return TLineLook::Normal;
}

int ColumnWidth(int windowWidth, int panelWidth, int players)
{
    // Nobody seated would divide by zero. With 1247 pixels left for two players the quotient 623.5
    // rounds to the even 624.
    if (players <= 0) return 0;
    return int(std::nearbyint(double(windowWidth - panelWidth) / players));
}

// SomaRebuys holds what the rebuys were charged, so changing the buy-in moves only the entry part
// of the pot. Five players at 20 and one rebuy at 20 make a pot of 120 and a prize of 108.
TCounters Calcular(const TBoard& b)
{
    TCounters c;
    c.Entradas = Fmt00(b.Players);
    c.Jogando = Fmt00(b.Players - b.Eliminados);
    c.Rebuys = Fmt00(b.NumRebuys);
    const double initial = b.Players * b.BuyIn;
    c.Pot = b.Players * b.BuyIn + b.SomaRebuys.ToDouble();
    c.Inicial = MoneyText(initial);
    c.Final = MoneyText(c.Pot);
    c.Premio = QStringLiteral("R$ ") + MoneyText(c.Pot - c.Pot * 10 / 100);
    return c;
}

// Uses the same expression as the Premio text in Calcular; change the two together, or the settled
// prize parts from the one on the panel.
rtl::Currency PrizeOf(const TBoard& b)
{
    const double pot = Calcular(b).Pot;
    return rtl::RoundCents(MoneyFromDouble(pot - pot * 10 / 100));
}

// An Out entry adds no line, so that player's list falls behind the others. SomaPontos and
// TakeRebuy compare list lengths and depend on this.
void RecordRound(TBoard& b, const std::array<TPointsEntry, kSlots>& entries)
{
    for (int i = 1; i <= kSlots; ++i) {
        const TPointsEntry& e = entries[size_t(i - 1)];
        TSlot& s = b.Slot(i);
        switch (e.kind) {
        case TPointsEntry::Playing: s.Lista.append(e.text.isEmpty() ? QStringLiteral("00") : e.text); break;
        case TPointsEntry::Vacant: s.Lista.append(QStringLiteral("00")); break;
        case TPointsEntry::Out:
            // A rebuy not taken before the next round is no longer offered.
            s.RebuyAllowed = false;
            break;
        }
    }
    // Counted before the recount, which matches a list's last row against Rodada - 1: the first
    // round adds row 1 while Rodada becomes 2.
    ++b.Rodada;
    SomaPontos(b);
    // Keeps the folha as it stood before passing, so that a rebuy taken in this round can repeat
    // the pass from the same seat.
    b.FolhaRebuy = b.Folha;
    AvancaFolha(b, b.Folha + 1);
}

// BuyIn must be set beforehand, as it is what gets charged. The charge is added to any debit on
// the seat, and the seat's list is left alone. A negative customer code is refused like a full
// table, with the board unchanged.
bool SeatPlayer(TBoard& b, int customer, const QString& name)
{
    if (b.Players >= kSlots || customer < 0) return false;
    ++b.Players;
    TSlot& s = b.Slot(b.Players);
    s.CodCliente = customer;
    s.NomeJogador = name;
    s.NameCaption = SlotPrefix(b.Players) + name;
    s.Debito += MoneyFromDouble(b.BuyIn);
    return true;
}

// Seats and folha stay as they are. Old debits stay as well and the new charge is added to them,
// so a caller that wants them gone clears them first. All ten lists start with one "00", so a
// player seated during the first round is level with the rest.
void StartMatch(TBoard& b, double buyIn)
{
    b.BuyIn = buyIn;
    b.NumRebuys = 0;
    b.SomaRebuys = {};
    b.Rodada = 1;
    b.Eliminados = 0;
    b.PontuacaoMaior = 0;
    b.PontuacaoMenor = 0;
    b.ContasAcertadas = false;
    const rtl::Currency charge = MoneyFromDouble(buyIn);
    for (int i = 1; i <= kSlots; ++i) {
        TSlot& s = b.Slot(i);
        s.Rebuy = 0;
        s.RebuyText = QStringLiteral("Rebuy (0)");
        s.RebuyAllowed = false;
        s.Total = 0;
        s.LinhaEstourada = 0;
        s.Lista = QStringList{QStringLiteral("00")};
        if (i <= b.Players) s.Debito += charge;
        s.AbatidoDebito = s.AbatidoFinanceiro = s.CreditoDeixado = s.PremioPago = {};
        s.VlRebuy = {};
    }
    SomaPontos(b);
}

// ---- Rebuys ---------------------------------------------------------------------------------

double RebuyPrice(double buyIn, int taken)
{
    // At a buy-in of 20 the first rebuy costs 20, the second 40 and the third 80.
    double price = buyIn;
    for (int n = 0; n < taken; ++n) price *= 2;
    return price;
}

// Each price is rounded by itself, as TakeRebuy does when it charges one. Three rebuys at 20 come
// to 20 + 40 + 80 = 140.
rtl::Currency RebuyMoney(double buyIn, int count)
{
    rtl::Currency sum;
    for (int n = 0; n < count; ++n) sum += MoneyFromDouble(RebuyPrice(buyIn, n));
    return sum;
}

// PontuacaoMaior must still be the value of the last recount, since it becomes the player's new
// score. RebuyAllowed is not cleared here; the recount does that when it reads the new line.
void TakeRebuy(TBoard& b, int k, double price)
{
    TSlot& s = b.Slot(k);
    const rtl::Currency charge = MoneyFromDouble(price);
    ++b.NumRebuys;
    ++s.Rebuy;
    s.RebuyText = QStringLiteral("Rebuy(%1)").arg(s.Rebuy);
    b.SomaRebuys += charge;
    s.Debito += charge;
    s.VlRebuy += charge;
    s.Lista.append(Fmt00(b.PontuacaoMaior) + QStringLiteral("-Rebuy"));
    // The others keep their rows level; one waiting on its own rebuy fills the row with it.
    for (int j = 1; j <= kSlots; ++j) {
        TSlot& o = b.Slot(j);
        // s already has its new line, so a difference of one marks a seat that was level with it
        // before the rebuy. A seat two or more lines short gets nothing.
        if (j != k && !o.RebuyAllowed && s.Lista.size() - o.Lista.size() == 1) o.Lista.append(QStringLiteral("00"));
    }
}

// ---- Removing and reordering ----------------------------------------------------------------

namespace {

// What moves with a player from seat to seat (the prize paid and the labels do not).
void TakePlayer(TSlot& to, const TSlot& from)
{
    // RebuyAllowed, Pontos and Margem are left for the recount to set. NameCaption is left to the
    // caller, because RemovePlayer builds it anew and Ordenar carries it over.
    to.Lista = from.Lista;
    to.NomeJogador = from.NomeJogador;
    to.Debito = from.Debito;
    to.Total = from.Total;
    to.Rebuy = from.Rebuy;
    to.LinhaEstourada = from.LinhaEstourada;
    to.CodCliente = from.CodCliente;
    to.AbatidoDebito = from.AbatidoDebito;
    to.AbatidoFinanceiro = from.AbatidoFinanceiro;
    to.CreditoDeixado = from.CreditoDeixado;
    to.VlRebuy = from.VlRebuy;
}

void EmptySeat(TSlot& s)
{
    s.Lista.clear();
    s.NomeJogador.clear();
    s.NameCaption.clear();
    s.Total = s.Rebuy = s.LinhaEstourada = s.CodCliente = 0;
    s.Debito = s.AbatidoDebito = s.AbatidoFinanceiro = s.CreditoDeixado = s.VlRebuy = {};
}

} // namespace

// With four seated and seat 2 removed, 3 moves to 2, 4 moves to 3, and the seats from 4 on are
// emptied. The loop runs upwards so that a seat is copied before it is overwritten. A seat number
// outside the players in use changes nothing.
void RemovePlayer(TBoard& b, int s)
{
    if (s < 1 || s > b.Players) return;
    const int seated = b.Players;
    --b.Players;
    // The rebuys are read now, because the loop below puts another player's figures into this
    // seat.
    b.NumRebuys -= b.Slot(s).Rebuy;
    b.SomaRebuys -= b.Slot(s).VlRebuy;
    // The seats taken are 1 .. Players: the one behind moves up while there is one.
    for (int k = s; k < kSlots; ++k) {
        if (k + 1 <= seated) {
            TSlot& to = b.Slot(k);
            TSlot& from = b.Slot(k + 1);
            TakePlayer(to, from);
            to.NameCaption = SlotPrefix(k) + to.NomeJogador;
            from.Lista.clear();
            from.NomeJogador.clear();
            from.CodCliente = 0;
        } else {
            EmptySeat(b.Slot(k));
        }
    }
    // The loop stops before the last seat, which has none behind it to copy from.
    EmptySeat(b.Slot(kSlots));
    for (TSlot& slot : b.Slots)
        while (slot.Lista.size() < b.Rodada) slot.Lista.append(QStringLiteral("00"));
}

// Walking down leaves the number below the lowest hidden box: with boxes 7 to 10 hidden the result
// is 6. This takes the shown boxes to be the first ones, without gaps.
void TPositions::PosicaoMaior()
{
    MaiorPosicao = kSlots;
    for (int k = kSlots; k >= 1; --k)
        if (!Shown[size_t(k - 1)]) MaiorPosicao = k - 1;
}

// Values wrap round: one above the highest position becomes 1, one below 1 becomes the highest.
// Hidden boxes are changed as well, but Renumber and Ordenar skip them.
void TPositions::ArrumaPosicao()
{
    PosicaoMaior();
    for (double& v : Value)
        if (v > MaiorPosicao) v = 1;
    for (double& v : Value)
        if (v < 1) v = MaiorPosicao;
}

// Within range this is a swap: going from 3 to 4 sends the box that held 4 to 3. Past the end it
// is a rotation: with four boxes, the one at 4 becomes 1 and 1, 2, 3 become 2, 3, 4. Either way
// the shown boxes remain a permutation.
void TPositions::Up(int k)
{
    const double v = ++At(k);
    PosicaoMaior();
    if (v <= MaiorPosicao) {
        for (int j = 1; j <= kSlots; ++j)
            if (j != k && At(j) == v) At(j) = v - 1;
    } else {
        At(k) = 1;
        for (int j = 1; j <= kSlots; ++j)
            if (j != k) At(j) += 1;
    }
    ArrumaPosicao();
}

// The mirror of Up. With four boxes, the one at 1 becomes 4 and 2, 3, 4 become 1, 2, 3, so the
// shown boxes are in range without ArrumaPosicao.
void TPositions::Down(int k)
{
    const double v = --At(k);
    PosicaoMaior();
    if (v >= 1) {
        for (int j = 1; j <= kSlots; ++j)
            if (j != k && At(j) == v) At(j) = v + 1;
        ArrumaPosicao();
    } else {
        At(k) = MaiorPosicao;
        for (int j = 1; j <= kSlots; ++j)
            if (j != k) At(j) -= 1;
    }
}

void TPositions::Renumber()
{
    std::vector<int> shown;
    for (int k = 1; k <= kSlots; ++k)
        if (Shown[size_t(k - 1)]) shown.push_back(k);
    // Boxes left at 1, 3 and 4 become 1, 2 and 3; equal values keep their seat order.
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int c) { return At(a) < At(c); });
    for (size_t n = 0; n < shown.size(); ++n) At(shown[n]) = double(n + 1);
}

// Reads from copies, because a seat written early may be the source for a later position. If two
// shown boxes hold the same position the higher seat is taken, and a position no shown box holds
// leaves its seat unchanged.
void Ordenar(TBoard& b, const TPositions& positions)
{
    const std::array<TSlot, kSlots> copies = b.Slots;
    for (int p = 1; p <= kSlots; ++p) {
        int chosen = 0;
        for (int k = 1; k <= kSlots; ++k)
            if (positions.Shown[size_t(k - 1)] && positions.Value[size_t(k - 1)] == p) chosen = k;
        if (chosen == 0) continue;
        const TSlot& from = copies[size_t(chosen - 1)];
        TSlot& to = b.Slot(p);
        TakePlayer(to, from);
        to.NameCaption = from.NameCaption; // the caption moves unchanged, its seat number with it
    }
}

// ---- Row mapping ----------------------------------------------------------------------------

namespace {

// FromRow reads these by index and ToRow writes them in the same order, so a new column has to go
// into all three places.
const QStringList kTableColumns = {QStringLiteral("PONTINHO_PLAYERS"),        QStringLiteral("PONTINHO_ELIMINADOS"),
                                   QStringLiteral("PONTINHO_RODADA"),         QStringLiteral("PONTINHO_PONTUACAOMAIOR"),
                                   QStringLiteral("PONTINHO_PONTUACAOMENOR"), QStringLiteral("PONTINHO_SOMAREBUYS"),
                                   QStringLiteral("PONTINHO_BUYIN"),          QStringLiteral("PONTINHO_FOLHA"),
                                   QStringLiteral("PONTINHO_FOLHAREBUY")};
// The place in this list is the kind number that FromRow passes to slotCol.
const QStringList kSlotColumns = {QStringLiteral("COD_CLIENTE"),
                                  QStringLiteral("PONTINHO_LISTA"),
                                  QStringLiteral("PONTINHO_DEBITO"),
                                  QStringLiteral("PONTINHO_REBUY"),
                                  QStringLiteral("PONTINHO_NOME"),
                                  QStringLiteral("PONTINHO_LINHAESTOURADA"),
                                  QStringLiteral("PONTINHO_FAZERREBUY"),
                                  QStringLiteral("PONTINHO_PONTOS"),
                                  QStringLiteral("PONTINHO_ABATIDO_DEBITO"),
                                  QStringLiteral("PONTINHO_ABATIDO_FINANCEIRO"),
                                  QStringLiteral("PONTINHO_CREDITODEIXADO"),
                                  QStringLiteral("PONTINHO_PREMIOPAGO"),
                                  QStringLiteral("PONTINHO_VLREBUY")};
constexpr int kNameLength = 60;

QVariant Money(rtl::Currency c) { return c.ToDouble(); }
int Int(const QVariant& v, int def = 0) { return v.isNull() || !v.isValid() ? def : v.toInt(); }
rtl::Currency ReadMoney(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? rtl::Currency() : MoneyFromDouble(v.toDouble());
}
QString Text(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    // Text that arrives from the database as bytes is read as UTF-8.
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}
QString ListText(const QStringList& lines)
{
    QString t;
    for (const QString& l : lines) t += l + QStringLiteral("\r\n");
    return t;
}
// The inverse of ListText: "00\r\n25\r\n" splits into 00, 25 and an empty tail, and the tail is
// dropped. Empty text gives an empty list rather than one blank line.
QStringList ListLines(const QString& text)
{
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

// The seat columns are grouped by kind, not by seat: COD_CLIENTE1 to COD_CLIENTE10, then
// PONTINHO_LISTA1 and so on. That makes 9 + 13 * 10 = 139 names.
const QStringList& Columns()
{
    static const QStringList columns = [] {
        QStringList c = kTableColumns;
        for (const QString& base : kSlotColumns)
            for (int i = 1; i <= kSlots; ++i) c << base + QString::number(i);
        return c;
    }();
    return columns;
}

// NumRebuys, Total, Margem and ContasAcertadas have no column. FromRow rebuilds the first three
// and leaves ContasAcertadas as it is in memory.
QVariantList ToRow(const TBoard& b)
{
    QVariantList row = {b.Players,           b.Eliminados, b.Rodada, b.PontuacaoMaior, b.PontuacaoMenor,
                        Money(b.SomaRebuys), b.BuyIn,      b.Folha,  b.FolhaRebuy};
    auto each = [&](auto get) {
        for (const TSlot& s : b.Slots) row << get(s);
    };
    each([](const TSlot& s) { return QVariant(s.CodCliente); });
    each([](const TSlot& s) { return QVariant(ListText(s.Lista)); });
    each([](const TSlot& s) { return Money(s.Debito); });
    each([](const TSlot& s) { return QVariant(s.Rebuy); });
    // The limit covers the six-character prefix too, so up to 54 characters of the name are kept.
    each([](const TSlot& s) { return QVariant(s.NameCaption.left(kNameLength)); });
    each([](const TSlot& s) { return QVariant(s.LinhaEstourada); });
    // No offer is stored as NULL instead of 0, which FromRow reads back as not allowed.
    each([](const TSlot& s) { return s.RebuyAllowed ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)); });
    each([](const TSlot& s) { return QVariant(s.Pontos); });
    each([](const TSlot& s) { return Money(s.AbatidoDebito); });
    each([](const TSlot& s) { return Money(s.AbatidoFinanceiro); });
    each([](const TSlot& s) { return Money(s.CreditoDeixado); });
    each([](const TSlot& s) { return Money(s.PremioPago); });
    each([](const TSlot& s) { return Money(s.VlRebuy); });
    return row;
}

void FromRow(TBoard& b, const QVariantList& row)
{
    auto col = [&](int table) { return row.value(table); };
    // Kind 3 (the rebuys) of seat 2 is at 9 + 3 * 10 + 1 = 40.
    auto slotCol = [&](int kind, int i) { return row.value(kTableColumns.size() + kind * kSlots + (i - 1)); };
    b.Players = Int(col(0));
    b.Eliminados = Int(col(1));
    b.Rodada = Int(col(2));
    b.PontuacaoMaior = Int(col(3));
    b.PontuacaoMenor = Int(col(4));
    b.SomaRebuys = ReadMoney(col(5));
    b.BuyIn = col(6).isNull() ? 0.0 : col(6).toDouble();
    b.Folha = Int(col(7), 1);
    // Falls back on the folha, so it has to be read after it.
    b.FolhaRebuy = Int(col(8), b.Folha);
    b.NumRebuys = 0;
    for (int i = 1; i <= kSlots; ++i) {
        TSlot& s = b.Slot(i);
        s.CodCliente = Int(slotCol(0, i));
        s.Lista = ListLines(Text(slotCol(1, i)));
        s.Debito = ReadMoney(slotCol(2, i));
        s.Rebuy = Int(slotCol(3, i));
        s.RebuyText = QStringLiteral("Rebuy(%1)").arg(s.Rebuy);
        s.NameCaption = Text(slotCol(4, i));
        s.NomeJogador = s.NameCaption.mid(6).left(kNameLength);
        s.LinhaEstourada = Int(slotCol(5, i));
        s.RebuyAllowed = Int(slotCol(6, i)) == 1;
        const int points = Int(slotCol(7, i));
        s.Pontos = points;
        s.Total = points;
        s.Margem = points >= 100 ? QStringLiteral("FIM") : QStringLiteral("B") + Fmt00(99 - points);
        s.AbatidoDebito = ReadMoney(slotCol(8, i));
        s.AbatidoFinanceiro = ReadMoney(slotCol(9, i));
        s.CreditoDeixado = ReadMoney(slotCol(10, i));
        s.PremioPago = ReadMoney(slotCol(11, i));
        // A row stored before the rebuy money was kept: what the rule charged at its buy-in.
        const QVariant paid = slotCol(12, i);
        // RebuyMoney needs BuyIn, which is why the table columns are read before the seats.
        s.VlRebuy = paid.isNull() || !paid.isValid() ? RebuyMoney(b.BuyIn, s.Rebuy) : ReadMoney(paid);
        if (i <= b.Players) b.NumRebuys += s.Rebuy;
    }
}

// ---- History --------------------------------------------------------------------------------

namespace {
// The key is selected first; LoadWhere takes it off and hands the rest to FromRow.
QString SelectText(const QString& where, const QString& order)
{
    return QStringLiteral("SELECT FIRST 1 PONTINHO_CODIGO, %1 FROM CAD_PONTINHO %2 ORDER BY PONTINHO_CODIGO %3")
        .arg(Columns().join(QStringLiteral(", ")), where, order);
}
} // namespace

// The position and the board change only once a row is found, so a failed step leaves both alone.
// An empty condition runs without a parameter, and key is then ignored.
bool THistory::LoadWhere(const QString& where, const QString& order, int key, TBoard& board)
{
    const QVariantList row = where.isEmpty() ? data::CachedRow(*db_, SelectText(where, order))
                                             : data::CachedRow(*db_, SelectText(where, order), {key});
    if (row.isEmpty()) return false;
    current_ = row.first().toInt();
    FromRow(board, row.mid(1));
    return true;
}

bool THistory::Last(TBoard& board) { return LoadWhere({}, QStringLiteral("DESC"), 0, board); }

bool THistory::Back(TBoard& board)
{
    return LoadWhere(QStringLiteral("WHERE PONTINHO_CODIGO < ?"), QStringLiteral("DESC"), current_, board);
}

bool THistory::Forward(TBoard& board)
{
    return LoadWhere(QStringLiteral("WHERE PONTINHO_CODIGO > ?"), QStringLiteral("ASC"), current_, board);
}

bool THistory::Reload(TBoard& board)
{
    return LoadWhere(QStringLiteral("WHERE PONTINHO_CODIGO = ?"), QStringLiteral("ASC"), current_, board);
}

// At the first row the reload puts that row back into the board, replacing anything changed since
// it was loaded.
void THistory::StepBack(TBoard& board)
{
    ForwardEnabled = true;
    if (!Back(board)) {
        BackEnabled = false;
        Reload(board);
    }
}

void THistory::StepForward(TBoard& board)
{
    BackEnabled = true;
    if (!Forward(board)) {
        ForwardEnabled = false;
        Reload(board);
    }
}

void THistory::Save(TBoard& board, const std::function<void()>& before)
{
    // The last seat's labels follow its total, as the stored row has always shown them.
    TSlot& last = board.Slot(kSlots);
    last.Pontos = last.Total;
    last.Margem = last.Total >= 100 ? QStringLiteral("FIM") : QStringLiteral("B") + Fmt00(99 - last.Total);

    static const QString insert = [] {
        QStringList marks;
        for (int i = 0; i < Columns().size(); ++i) marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO CAD_PONTINHO (%1) VALUES (%2) RETURNING PONTINHO_CODIGO")
            .arg(Columns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }();
    TTransactionGuard guard(db_, QStringLiteral("Pontinho"));
    if (before) before();
    // Storing after stepping back drops the states that followed. While current_ is 0 this deletes
    // all rows with a positive key, so Last has to run before the first save if a history exists.
    data::CachedExec(*db_, QStringLiteral("DELETE FROM CAD_PONTINHO WHERE PONTINHO_CODIGO > ?"), {current_});
    const QVariantList key = data::CachedRow(*db_, insert, ToRow(board));
    guard.Commit();
    // Moved only after the commit, so an exception before it leaves the position on the old row.
    current_ = key.value(0).toInt();
}

} // namespace cadPontinhoRules
