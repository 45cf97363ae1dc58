#pragma once
// The commission type box of the rental dialogs ("Comissão diferenciada"): the types by
// description, the value of the chosen one in the label beside it, Delete clearing the choice.
// The dialog keeps the types' codes in the order of the box.

#include <QList>
#include <QVariant>

class TComboBox;
class TDatabase;
class TLabel;

namespace StaysCommissionBox {

// The types into the box (their codes into `types`), the stored type chosen and its value shown.
void Fill(TDatabase& db, TComboBox* box, TLabel* value, QList<int>& types, const QVariant& stored);
// The type chosen in the box; null when none.
QVariant Chosen(const TComboBox* box, const QList<int>& types);
// The value follows the choice.
void ShowValueOnChange(TDatabase& db, TComboBox* box, TLabel* value, const QList<int>& types);
// Delete: no type and a value of "0,00".
void Clear(TComboBox* box, TLabel* value);

} // namespace StaysCommissionBox
