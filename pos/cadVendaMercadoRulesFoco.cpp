/*
 * Maps a focus request to the field that takes it and gives the phone field its text on entry,
 * both without touching a widget.
 */
#include "pos/cadVendaMercadoRulesFoco.h"

#include "pos/cadVendaMercadoRulesCampos.h"

namespace cadVendaMercadoRules {

TLoadFocusField LoadFocusField(TLoadFocus focus)
{
    using T = cadVendaMercadoLinha::TFocusTarget;
    switch (focus) {
    case TLoadFocus::Code: return {T::Code};
    case TLoadFocus::MarkedCode: return {T::Code, true};
    case TLoadFocus::SelectedCode: return {T::Code, true, true};
    case TLoadFocus::Table: return {T::Table};
    case TLoadFocus::Seller: return {T::Seller};
    case TLoadFocus::SelectedSeller: return {T::Seller, true, true};
    case TLoadFocus::Quantity: return {T::Quantity};
    case TLoadFocus::ComandaNumber: return {T::Comanda};
    // These have no field in this mapping and give the default result. Naming them instead of
    // using a default label lets compilers warn about an unhandled new value.
    case TLoadFocus::None:
    case TLoadFocus::Phone:
    case TLoadFocus::TableField:
    case TLoadFocus::Delivery:
    case TLoadFocus::SellerList: break;
    }
    return {};
}

TPhoneEntry PhoneOnEnter(const QString& text, const QString& areaCode)
{
    if (text.isEmpty()) return {PhonePrefix(areaCode), 5};
    // A text already there is kept unchanged and paired with its length.
    return {text, int(text.size())};
}

} // namespace cadVendaMercadoRules
