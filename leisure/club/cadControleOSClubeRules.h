#pragma once
// Rules of the club's numbered service orders without their widgets: a range saved with its items
// trimmed and created in one transaction, the automatic states worked out from the contracts and
// cards before a list or a report, the list's statement from the status ticks, the sellers, and
// the report's title and summary.

#include "leisure/club/cadContratoClubeRules.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TDatabase;

namespace cadControleOSClubeRules {

// The states of an item, in the pick list's order.
const QStringList& States();

// The letter as stored: upper case, at most the 2 characters of its columns; empty for none.
QString Letter(const QString& typed);
// The two contract numbers of an item: "0003A" and "0003-A" (a card names only the first).
QString ContractNumber(int os, const QString& letter);
QString ContractNumberWithDash(int os, const QString& letter);

struct TRange {
    std::optional<int> Key; // a change of the selected range; none for a new one
    rtl::TDateTime Start = 0;
    QString First, Last; // "OS Inicial:", "OS Final:" as typed
    QString Letter;
};
struct TSaved {
    cadContratoClubeRules::TActionResult Action;
    QString Message; // a refusal of the fields, shown instead of saving
    int Key = 0;
};
// The range, then its items outside the new bounds deleted and the numbers no range has yet
// created "ABERTO", all in one transaction; an empty or non-numeric number writes nothing.
TSaved SaveRange(TDatabase& db, const TRange& r);
// The items of a range (key, first, letter, last): trimmed and the missing ones created, in the
// caller's transaction.
void CreateItems(TDatabase& db, int range, int first, const QString& letter, int last);
// The range and its items.
void DeleteRange(TDatabase& db, int range);

// The status ticks of the list, in the order of their boxes.
enum TTick { EmAberto, Vendido, Cancelado, Retido, NB, Pendente, TickCount };
using TTicks = std::array<bool, TickCount>;
// The items of a range (:pID) by number, without the states whose box is unticked.
QString ItemsSql(const TTicks& ticks);
// "Total de registros encontrados: " + the count ("00").
QString CountText(int count);

// What a list or a report shows of an item beside its own columns.
struct TItemView {
    QString Titular, Passaporte;
    std::optional<rtl::TDateTime> DataContrato, Validade;
};
// Works out the automatic states of a range's items (VENDIDO by a contract of the number,
// ABERTO again without one, PENDENTE by a card naming it) and writes the changed ones, in one
// transaction; answers what each item shows, by its key.
QMap<int, TItemView> RefreshStates(TDatabase& db, int range);

// The seller of the items; none removes it.
void SetSeller(TDatabase& db, const QList<int>& items, std::optional<int> seller);

// "RELATÓRIO DE O.S. - FILTRO: " + the ticked states ("Em Aberto", "Vendido", "Retido",
// "Cancelado", "Pendente", "N.B.") joined by " / ".
QString ReportTitle(const TTicks& ticks);
// The summary's counts, from 0 at every rendering.
struct TSummary {
    int Aberto = 0, Vendido = 0, Retido = 0, Cancelado = 0, Pendente = 0, NB = 0;
    void Count(const QString& state);
    int Total() const { return Aberto + Vendido + Retido + Cancelado + Pendente + NB; }
    // "Total: 000   Em aberto: 000 ..."
    QStringList Texts() const;
};

} // namespace cadControleOSClubeRules
