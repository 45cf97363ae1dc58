#pragma once
// Opening a service order: the new order's defaults, the default remarks of CONFIG_OS, the
// five-line boxes, the typed capitals, the customer an order keeps and the store under a free
// number. The opening screen collects the values and calls these routines.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TDatabase;

namespace CadAbrirOSRules {

// The four built-in remarks lines selected by "PADRÃO" or "PADRAO".
QStringList BuiltInRemarks();
// The remarks a new order starts with, from CONFIG_OS.OBSERVACOES (empty table: empty remarks).
QString DefaultRemarks(TDatabase& db);
// Stores `remarks` as the default: inserts row 1 when the table is empty, else edits its row.
void StoreDefaultRemarks(TDatabase& db, const QString& remarks);

// Upper case with the accented capitals the boxes type.
QString Capitals(const QString& text);
QChar Capital(QChar c);
// A five-line box left: trimmed, and while it has more than five lines its last three
// characters go and it is trimmed again.
QString CutToFiveLines(const QString& text);
int LineCount(const QString& text);

// The customer the order is stored with: the chosen one; without one, the company's default
// consumer; 0 when there is neither (the store is then refused with CustomerMissingMessage).
int CustomerToStore(int chosen, const QVariant& defaultConsumer);
QString CustomerMissingMessage();

// The new order the screen collected.
struct TNewOrder {
    int Number = 0;
    rtl::TDateTime Entrada = 0;
    int Customer = 0;
    int Employee = 0; // 0: none
    int Department = 0;
    int Fleet = 0; // 0: none
    QString Aparelho, Marca, Modelo, NrSerie, NrPatrimonio, AnoChassis;
    QVariant Kilometragem; // vehicles only
    QString Acessorios, Defeito, Observacoes;
};

// Stores the order inside one transaction under a free number (OSRules::StoreUnderFreeNumber);
// a fleet vehicle leaves the equipment columns empty. Returns the number it was stored under;
// `message` names a number changed on the way.
int Store(TDatabase& db, const TNewOrder& order, QString* message);

} // namespace CadAbrirOSRules
