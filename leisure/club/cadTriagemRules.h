#pragma once
// Rules of the club's fee dialogs without their widgets: the skin screening ("Triagem de Pele"),
// the member card ("Carteirinha") and the paid access ("Acesso Pago"). Each save runs in one
// transaction: a failure writes nothing.

#include "leisure/club/cadContratoClubeRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace cadTriagemRules {

// The whole days from start to end as the days field shows them ("0" when the end is earlier).
QString DaysText(rtl::TDateTime start, rtl::TDateTime end);
// The card's validity: start + years in whole years, capped at the contract's due date (0: none).
rtl::TDateTime CardValidity(rtl::TDateTime start, int years, rtl::TDateTime contractDue);
// The card's years: whole days from start to validity / 365, halves to even.
int CardYears(rtl::TDateTime start, rtl::TDateTime validity);
// DT_VENDA of a fee: the date itself, or now when the date is today.
rtl::TDateTime FeeSaleDate(rtl::TDateTime date, rtl::TDateTime now);

// Who writes: the station and the user, and the clock.
struct TContext {
    int User = 0;
    std::optional<int> Ecf;
    rtl::TDateTime Now = 0;
};

struct TResult {
    bool Ok = false;
    QString Message; // what the dialog shows when not Ok
    int Key = 0;     // the exam's, card's or receivable's key
};

struct TScreening {
    std::optional<int> Key; // edit mode: the exam changed
    int Member = 0;         // COD_CLIENTE; 0 the walk-in customer
    QString Nurse, Result;  // empty: null
    rtl::TDateTime Exam = 0, Validity = 0;
    rtl::Currency Fee;
    QString Approved; // 'SIM', 'NÃO' or empty (awaiting)
};
TResult SaveScreening(TDatabase& db, const TScreening& s, const TContext& ctx);

struct TCard {
    std::optional<int> Key; // edit mode: the card changed
    int Member = 0;
    QString Number; // as typed; its digits are stored without leading zeros, blank as null
    rtl::TDateTime Start = 0, Validity = 0;
    rtl::Currency Fee;
    bool Pending = false;
    QString Contract;
};
// The number as stored: digits without leading zeros; empty for a blank number.
QString CardNumber(const QString& typed);
TResult SaveCard(TDatabase& db, const TCard& c, const TContext& ctx);

struct TPaidAccess {
    int Member = 0;    // the console's current member (COD_CLIENTE_DEP)
    int MemberRow = 0; // his CAD_DEPENDENTESCLUB row
    rtl::Currency Value;
};
// "CONVIDADO PAGO" for the member and his new entry today; Key the receivable written.
TResult GrantPaidAccess(TDatabase& db, const TPaidAccess& a, const TContext& ctx);

// ---- The console's removals and states -----------------------------------------------------

enum class TRemoved { Contrato, Triagem, Carteirinha, Dependente };
// The row's cash and bank movements, its receivables and then the row itself, in one transaction;
// a movement inside the cash lock or its account's lock stops it ("Impossível excluir. Bloqueado
// caixa até dia ...") and nothing is deleted. A contract's removal leaves the holder's people; a
// person's (Dependente) deletes his membership row.
cadContratoClubeRules::TActionResult RemoveClubRow(TDatabase& db, TRemoved what, int key);
// TRIAGEM_APROVADO of the screenings: 'SIM', 'NÃO' or empty for null.
void SetScreeningState(TDatabase& db, const QList<int>& keys, const QString& state);
// CARTEIRINHA_RETIRADA of a card: 'SIM' when handed over, else null.
void SetCardHandedOver(TDatabase& db, int key, bool handedOver);

} // namespace cadTriagemRules
