/*
 * Ties a combo box of commission types to a label showing the chosen type's value. The box holds
 * names only; the parallel list of codes, filled in the same loop, turns an index back into a
 * code.
 */
#include "services/stays/StaysCommissionBox.h"

#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadEntregaRules.h"

namespace StaysCommissionBox {

void Fill(TDatabase& db, TComboBox* box, TLabel* value, QList<int>& types, const QVariant& stored)
{
    box->Items().Clear();
    types.clear();
    for (const auto& [code, name] : cadEntregaRules::CommissionTypes(db)) {
        types << code;
        box->Items().Add(name);
    }
    // A stored code that is no longer listed gives index -1 as well, so nothing is selected.
    box->SetItemIndex(stored.isNull() ? -1 : int(types.indexOf(stored.toInt())));
    value->SetCaption(cadEntregaRules::CommissionValue(db, stored));
}

QVariant Chosen(const TComboBox* box, const QList<int>& types)
{
    const int i = box->ItemIndex();
    return i >= 0 && i < types.size() ? QVariant(types[i]) : QVariant();
}

void ShowValueOnChange(TDatabase& db, TComboBox* box, TLabel* value, const QList<int>& types)
{
    // The handler keeps references to db and types, so both must outlive the box's use of it.
    box->OnChange = [&db, box, value, &types](TObject*) {
        value->SetCaption(cadEntregaRules::CommissionValue(db, Chosen(box, types)));
    };
}

void Clear(TComboBox* box, TLabel* value)
{
    box->SetItemIndex(-1);
    value->SetCaption(QStringLiteral("0,00"));
}

} // namespace StaysCommissionBox
