#pragma once
// The restaurant turnstile without its widgets: what a tab card read is answered, what the
// diner's turn writes (in one transaction), and the keeping of the courtesy and free cards and of
// the two meal products.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QVariant>

class TDatabase;

namespace cadCatracaRestauranteRules {

// The card read that the next turn belongs to.
struct TCardRead {
    bool Pending = false; // a read waits for its turn; a turn consumes it
    QString Card;
    QString Type; // "LIVRE", "CORTESIA", "CONVÊNIO", "PRÉ-PAGO" or "POPULAR"
    int Customer = 0;
    QString Name;
    rtl::Currency Price{};
    QString Balance;
};

struct TReply {
    int Action = 0; // 0 refuse, 1 left, 2 right
    QString Text;
    quint8 Time = 7;
    QStringList Log; // the lines of "Log da Catraca"
};

// A card read: the card text without leading zeros; `right` the side combo on "Direita".
TReply ReadCard(TDatabase& db, const QString& cardText, bool right, TCardRead& last);

// Who writes the meal.
struct TContext {
    rtl::TDateTime Now = 0;
    int User = 0;
    QVariant Ecf, Department, Cfop, Cst;
    int Consumer = 0; // the company's default consumer
};
struct TTurn {
    bool Done = false; // false: no card read waited, nothing written
    QString Log;
    int Sale = 0;
};
// The diner turned the arm: the popular sale marked used, the passage, and for the courtesy,
// agreement and pre-paid cards the meal sale (with its receivable and the credit), all in one
// transaction.
TTurn Turn(TDatabase& db, TCardRead& last, const TContext& ctx);

// Another card holds the number (`key` is the card being saved, 0 for a new one).
bool NumberTaken(TDatabase& db, const QString& number, int key);
// A card of the screen: saved under the default consumer; its key.
int SaveCard(TDatabase& db, int key, const QString& number, const QString& type, int consumer);
// False when the database refuses (the card is referred to elsewhere).
bool DeleteCard(TDatabase& db, int key);
// The cards the screen keeps, by number.
QString CardsSql();

struct TMealProducts {
    QVariant Courtesy;  // CONFIGURACOES.COD_PRODUTO
    QVariant Agreement; // CONFIGURACOES.COD_PRODUTO_CONVENIO
};
TMealProducts ReadMealProducts(TDatabase& db);
void SaveMealProducts(TDatabase& db, const TMealProducts& p);

// The device address of "Catraca 1 - " + address: characters 13 to 32.
QString DeviceAddress(const QString& item);

} // namespace cadCatracaRestauranteRules
