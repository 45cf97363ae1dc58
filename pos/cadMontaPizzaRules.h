#pragma once
// The pizza builder's pure rules: the price of a composition from the one row of CAD_PRECOPIZZA,
// the flavour search statement and what the sale line keeps of a pizza.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace cadMontaPizzaRules {

// The choices the price reads. Size is the selected size button's caption ("P", "M", "G", "EG",
// "EP", or by the metre "1/2m", "1m"); empty when none is selected.
struct TPizzaChoice {
    bool Metro = false;
    bool Doce = false;
    bool Borda = false;
    bool Especial = false;
    bool Promocional = false;
    QString Size;
    int Quantity = 1;
    bool DeliveryPrices = false;
};

// Reads one price column of the price row by its full name ("PRECOPIZZA_G"); 0 when empty.
using TPriceColumn = std::function<double(const QString& column)>;

// The full column name of a short price name for the counter or the delivery set.
QString PriceColumn(const QString& shortName, bool deliveryPrices);
// The total of the composition, quantity included; nullopt when nothing is priced yet (no size
// and not promotional), so that the shown total stays as it is.
std::optional<rtl::Currency> PizzaTotal(const TPizzaChoice& choice, const TPriceColumn& price);

// The flavour search: the statement and its one parameter pRazao (invalid when none).
struct TFlavourSearch {
    QString Sql;
    QVariant Param;
};
TFlavourSearch FlavourSearch(const QString& text);

// What the sale line stores of a confirmed pizza.
struct TPizzaLine {
    double Quantity = 1;
    double UnitPrice = 0;
    rtl::Currency Sold{}; // VL_VENDIDO and VL_BRUTO
    QString Metro;        // "S" / "N"
    QString Borda;        // "S" / "N"
    int FlavourCount = 0;
    QStringList Flavours;  // PIZZA_SABOR1..5, only as many as there are
    QString Size;          // PIZZA_TAMANHO
    QString Promotional;   // "PIZZA PROMOCIONAL" or empty
    QString BorderFlavour; // empty: the column stays as it is
    QString Observations;
};
// firstSizeButton: the size is the caption of the first size button ("P" or "1/2m"), of which
// only the first three characters are kept.
TPizzaLine LineOf(const TPizzaChoice& choice, const QStringList& flavours, rtl::Currency total, bool firstSizeButton,
                  const QString& borderFlavour, const QString& observations);

} // namespace cadMontaPizzaRules
