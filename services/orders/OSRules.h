#pragma once
// The service-order record as every screen of the service orders reads it: the states, the
// captions of the equipment columns by line of business, the customer's fleet list and the
// order numbering (the largest number plus one, re-tested inside the insert's transaction).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;
namespace rtl {
class Currency;
}

namespace OSRules {

// States of an order by its closing columns.
bool IsOpen(const QVariant& dtSaida);
bool IsClosed(const QVariant& dtSaida, const QString& canceladaSN);
bool IsCancelled(const QVariant& dtSaida, const QString& canceladaSN);

// What the equipment columns hold, by the company's EMPRESA_RAMOATIVIDADE.
enum class TKind { Equipment, Vehicle, Object };
TKind KindOf(const QString& lineOfBusiness);
// The fleet list is offered on the opening screen for "CONCESSIONÁRIA" only.
bool FleetOnOpening(const QString& lineOfBusiness);

enum class TScreen { Opening, View, Edit };
struct TCaptions {
    QString Aparelho, Marca, Modelo, AnoChassis, NrSerie, Asset, DtEntrada, Acessorios;
    bool AssetIsKilometres = false; // the asset box on KILOMETRAGEM instead of NR_PATRIMONIO
};
TCaptions Captions(TKind kind, TScreen screen);

// The customer's fleet vehicles, ordered by name and popular name, with their FROTA_CODIGO.
struct TFleet {
    QStringList Entries;
    QList<int> Codes;
};
QString FleetEntry(const QString& nome, const QString& vulgar, const QString& placa, const QString& chassis);
TFleet LoadFleet(TDatabase& db, int customer);

// The kilometres typed in a vehicle's asset box, thousands dots dropped ("12.345" is 12345): an
// empty box is a null value, a text that is not a whole number of kilometres nullopt (refused
// with kInvalidKilometres, the focus on the box).
std::optional<QVariant> TypedKilometres(const QString& text);
inline const QString kInvalidKilometres = QStringLiteral("Quilometragem inválida!");

// The readiness date of the order editor: an empty box clears it, a text that is not a date is
// refused with this message and the focus on the box.
inline const QString kInvalidReadyDate =
    QStringLiteral("Data de pronto inválida! Informe a data no formato DD/MM/AAAA.");

// Money as the order screens show it ("###,###,##0.00") and read it back (thousands dots dropped).
QString MoneyText(rtl::Currency c);
rtl::Currency ReadMoney(const QString& text);

// Numbering.
int NextNumber(TDatabase& db);
bool NumberTaken(TDatabase& db, int number);
QString NumberTakenMessage(); // "Nº de O.S. já existente!"
QString RenumberedMessage(int number);

// Stores a new order under `wanted` inside one transaction: a number taken by then, or refused by
// the key because another station stored it first, is replaced by the largest plus one and
// `message` names it. `insert` writes the row under the number it is given. Returns the number.
int StoreUnderFreeNumber(TDatabase& db, int wanted, const std::function<void(int number)>& insert, QString* message);

} // namespace OSRules
