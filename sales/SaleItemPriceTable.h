#pragma once
// The price-table chooser as the sale item form asks it ("F5 - Tabela Preço"): the product's
// alternative prices, and what the chosen rows make of the line. The chooser is one of the point
// of sale's dialogs, opened through the main window's registry; the form writes its own line.

#include "platform/rtl/Currency.h"

#include <QString>

#include <optional>

class QWidget;

namespace SaleItemPriceTable {

struct TRequest {
    QWidget* Owner = nullptr; // the form the chooser opens over
    int Product = 0;          // none: nothing to choose
    QString ProductName;
};

// The line's description and unit price, its code when the chosen row names one, and the sum the
// form recomputes the line with as its floor.
struct TChoice {
    QString Servico;
    double VlUnit = 0;
    std::optional<QString> Codigo;
    rtl::Currency Sum;
};

// What the form hands the chooser ("TcadSelecionaTabelaPrecoF" in the main window's registry)
// before opening it, and what it answered (none: closed without a choice).
inline TRequest& Pending()
{
    static TRequest request;
    return request;
}
inline std::optional<TChoice>& Answer()
{
    static std::optional<TChoice> answer;
    return answer;
}

} // namespace SaleItemPriceTable
