#pragma once
// What the vehicle register, lookup and search console compute without a screen.

#include <QString>
#include <QStringList>

namespace VeiculosRules {

// The search pattern of a typed text: one character (after trimming) finds what begins with
// it, anything else what contains it; an empty text finds every vehicle.
QString SearchPattern(const QString& text);

// The statement of the lookup (order by internal code) or of the search console (columns of
// the console, ordered by sortColumn). The pattern is the parameter :pBusca; sortColumn must be
// one of the console's columns, anything else raises.
QStringList LookupSql();
QStringList ConsoleSql(const QString& sortColumn);

// The text a caller puts into its field for a chosen vehicle.
QString VehicleText(const QString& vehicle, const QString& plate, const QString& model, const QString& chassis);

// The net capacity shown beside the weights: capacity minus tare when there is a capacity.
double NetCapacity(double capacityKg, double tareKg);

// True when the owner's document must be reported: not empty and not a CPF or CNPJ by its
// check digits, or one of the all-zero numbers.
bool OwnerDocumentInvalid(const QString& text);

// The upper-casing of "Observações": the plain letters and the accented ones of the list;
// other characters (õ, à among them) stay as typed.
QChar UpperObservationChar(QChar c);

} // namespace VeiculosRules
