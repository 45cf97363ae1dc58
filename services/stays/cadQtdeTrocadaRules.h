#pragma once
// The pickup of one or both containers of a combined pair, free of widgets: the reference a new
// value is compared with, the master password's rights, and the confirm in one transaction (both
// ended; or the collected one out of the pair at its single price, the sale's totals and the
// receivables following the new values).

#include "platform/rtl/Currency.h"
#include "services/stays/cadAdiarEntregaRules.h"

#include <QDateTime>
#include <QString>

class TDatabase;

namespace cadQtdeTrocadaRules {

// A value lowered below its reference by a user who is not a supervisor needs the master password
// of a user who may move cash and exclude receivables.
bool NeedsPassword(rtl::Currency typed, rtl::Currency reference, bool supervisor);
// The text a refused value goes back to: the reference, "0,00" when it is not positive.
QString RestoredText(rtl::Currency reference);
inline const char* const kPasswordRight = "MOV_CAIXA";
inline const char* const kPasswordAlsoRight = "EXCLUIR_RECEBER";

// The pickup moment as typed ("10/03/26 09:30"; a two-digit year is of this century); invalid
// when it does not read.
QDateTime ReadMoment(const QString& text);

struct TConfirm {
    QDateTime Fim;
    QString Selector = QStringLiteral("2"); // "1": only this container collected
    QString OtherValue, ThisValue;          // the single prices as typed
};
// Everything the confirm writes, in one transaction: a fault leaves every row as it was.
void Confirm(TDatabase& db, const cadAdiarEntregaRules::TRow& r, const cadAdiarEntregaRules::TOther& other,
             const TConfirm& c);

// An item's receivables brought up to its value (VL_BRUTO - DESCONTO): what the rows not excluded
// fall short of it goes to its first open row by due date. Returns the amount added.
rtl::Currency FollowValue(TDatabase& db, int sale, int item);

} // namespace cadQtdeTrocadaRules
