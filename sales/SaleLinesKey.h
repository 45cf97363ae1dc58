#pragma once
// A stored line's key: its sale and its number (another sale may hold a line of the same number).

namespace SaleLines {

struct TLineKey {
    int Sale = 0; // NOTA_FISCAL
    int Item = 0; // COD_VENDAITEM
    friend bool operator==(const TLineKey&, const TLineKey&) = default;
    friend auto operator<=>(const TLineKey&, const TLineKey&) = default;
};

} // namespace SaleLines
