#pragma once
// Display rules of the nutrition-facts table: energy in kcal and kJ, the amounts of the other
// nutrients with their zero thresholds and caps, and the percentages of the daily values.

#include <QString>
#include <QStringList>

namespace nutricional {

struct TEnergyResult {
    double Kcal = 0;  // the value the kcal edit keeps (0 below the floor, 2000 at most)
    QString KcalText; // "00" below the floor, "2000" above the cap, else the value
    int KJ = 0;       // from the value before the cap
    int Percent = 0;  // from the value before the cap
};
TEnergyResult Energy(double kcal);

// The nutrients in screen order.
enum TNutrient {
    Carboidratos,
    Proteinas,
    GordurasTotais,
    GordurasSaturadas,
    GordurasTrans,
    Fibra,
    Sodio,
    NutrientCount
};

struct TNutrientRule {
    double Threshold;  // not above this the amount shows "0,0"
    double Cap;        // above this the amount becomes the cap
    double DailyValue; // 0: none (no percentage)
};
const TNutrientRule& Rule(TNutrient n);

struct TNutrientResult {
    double Amount = 0;   // after the threshold, the rounding and the cap
    QString Text;        // what the amount edit shows
    QString PercentText; // "***" where there is no daily value
};
TNutrientResult Nutrient(TNutrient n, double amount);

// The list texts, stored as shown.
QStringList PortionUnits();
QStringList Fractions(); // the first item is empty
QStringList HouseholdMeasures();

} // namespace nutricional
