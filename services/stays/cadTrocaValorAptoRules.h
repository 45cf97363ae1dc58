#pragma once
// The rate, guest and room changes of a stay and its recomputation, without widgets: the current
// room line, the day count, the moment a shortened stay changes, the three kinds of change with
// their refusals, log rows and recomputation, each one transaction.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;

namespace cadTrocaValorAptoRules {

// The stay's current room line: its highest room line, open if one is.
struct TCurrentLine {
    int Sale = 0;
    int Line = 0;
    int Product = 0;
    int Room = 0;
    rtl::Currency Rate; // VL_UNIT
    int Guests = 0;     // QTDE_PESSOAS
    double Qtde = 0;    // QTDE
    rtl::Currency Desconto;
    QVariant Cfop;
    QDateTime CheckIn; // the sale's DT_VENDA
    int Customer = 0;
};
std::optional<TCurrentLine> CurrentLine(TDatabase& db, int sale);

// The days of a stay checked in at `checkIn`, at `now`: whole days since (0 for a future
// check-in), at least 1, one more for a check-in at 04:00 or earlier and one more past the due
// hour plus the tolerance when more than one.
int DayCount(const QDateTime& checkIn, const QDateTime& now, QTime due, QTime tolerance);

// "Qtde diárias" left at `typed` with `remembered` stored: now when it grew, else that many days back.
QDateTime TransactionMoment(int remembered, int typed, const QDateTime& now);

enum class TKind { Guest, NewRoom, Correct };

struct TChange {
    TKind Kind = TKind::Guest;
    QString RoomText; // the typed room ("Novos Valores")
    std::optional<int> Guests;
    rtl::Currency Rate; // the new rate as displayed
    QDateTime When;     // "Data/Hora Transação:"
    QDateTime Now;
    int User = 0;
};

// What the recomputation needs of the company and of the browser.
struct TRecompute {
    QTime Due, Tolerance; // EMPRESA_HR_VENC_DIARIA, EMPRESA_LIMITE_DIARIA
    std::function<bool(TDatabase& db, int sale, int line, const QDateTime& checkIn)> PostCalls;
};

// The refusal of a change, empty when it can be made (reads only).
QString Refusal(TDatabase& db, const TCurrentLine& cur, const TChange& c);

// The change made, its log rows written and the stay recomputed, in one transaction. Returns the
// refusal when there is one (nothing written).
QString Apply(TDatabase& db, const TCurrentLine& cur, const TChange& c, const TRecompute& r);

// The recomputation after a change: the calls, then, unless nothing moved, the current line and
// the stay's totals with its four summaries.
void SomaVenda(TDatabase& db, const TCurrentLine& cur, rtl::Currency newRate, const QDateTime& now,
               const TRecompute& r);

// Texts as the dialog shows them.
QString RateText(rtl::Currency v); // "###,###,##0.00"
QString RoomText(int room);        // "000"
QString GuestsText(int guests);    // "00"

} // namespace cadTrocaValorAptoRules
