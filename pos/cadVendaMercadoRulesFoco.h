#pragma once
// Where a focus step of the point-of-sale screen lands among the entry fields, and how the field
// is shown there. No widget: the screen finds the field by its target.

#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <QString>

namespace cadVendaMercadoRules {

struct TLoadFocusField {
    cadVendaMercadoLinha::TFocusTarget Target = cadVendaMercadoLinha::TFocusTarget::None;
    bool Marked = false;   // yellow
    bool Selected = false; // its text selected
};
// The entry field of a focus step; no target for the steps that land elsewhere (the phone, the
// table field with its neighbours white, the delivery panel, the sellers' list) and for None.
TLoadFocusField LoadFocusField(TLoadFocus focus);

// The delivery phone field as entering it leaves it: an empty one takes the company's area code
// (PhonePrefix) with the cursor after it, a typed one keeps its text with the cursor at its end.
struct TPhoneEntry {
    QString Text;
    int Cursor = 0;
};
TPhoneEntry PhoneOnEnter(const QString& text, const QString& areaCode);

} // namespace cadVendaMercadoRules
