#pragma once
// The lines of a kit or a recipe in KIT without the form: the mode by item kind, the lines and
// their totals, the recipe's revaluation at the components' cost, and the writes of a line.

#include <QString>
#include <QStringList>

class TDatabase;

namespace cadComposicaoRules {

// Recipe mode for finished and in-process products, kit mode for every other kind.
bool RecipeMode(const QString& itemKind);

// The lines of a product with the component's short code, name and unit (:pProduto).
QStringList LinesStatement();

struct TTotals {
    double Value = 0;    // sum of KIT_VL_VENDA
    double Quantity = 0; // sum of KIT_QTDE
};
TTotals ReadTotals(TDatabase& db, int product);

// Every line of a recipe valued at its component's current cost; a failure is ignored.
void Revalue(TDatabase& db, int product);
// A new line: the next number, quantity 1, line value = unit value. Returns its number.
int AddLine(TDatabase& db, int product, int component, double unitValue);

enum class TColumn { UnitValue, Quantity, LineValue };
// Writes the column of one line and keeps the line value equal to unit value times quantity.
void UpdateLine(TDatabase& db, int product, int item, TColumn column, double value);
void DeleteLine(TDatabase& db, int product, int item);

} // namespace cadComposicaoRules
