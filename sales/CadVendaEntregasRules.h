#pragma once
// The figures of three satellites of the document screen, callable without a form: the supplier
// NF-e import (a staged row's line values, the entry date, the NCM repair), goods on approval
// (the split of a line's tax and expense columns, the removed items' total) and partial
// deliveries (the quantity checks, the document's state, the receipt's quantities).

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace CadVendaEntregasRules {

// ---- Supplier NF-e import ---------------------------------------------------------------------

// What a staged item gives its line; unit price and cost per sale unit, three decimals.
struct TImportLine {
    rtl::Currency VlCusto{}, VlUnit{}, VlBruto{}, VlVendido{};
};
TImportLine ImportLine(double qtdeVenda, double totalCompra, double brutoCompra, double desconto);
// The entry date of a purchase from an NF-e issued on `emission`: today when the month number is
// today's, else the emission date (days since 1899-12-30).
double EntradaDate(double emission, double today);
// The XML's NCM when the product's NCM, as digits, is "00000000" and the XML's is exactly eight
// digits; empty otherwise (nothing to repair).
QString NcmRepair(const QString& productNcm, const QString& xmlNcm);

// ---- Goods on approval ------------------------------------------------------------------------

// The columns of a line divided between a part of its quantity and the rest.
inline const QStringList& SplitColumns()
{
    static const QStringList c{QStringLiteral("BC_ICMS"),    QStringLiteral("VL_ICMS"),
                               QStringLiteral("BC_ICMS_ST"), QStringLiteral("VL_ICMS_SUBST"),
                               QStringLiteral("VL_IPI"),     QStringLiteral("VL_FRETE"),
                               QStringLiteral("VL_SEGURO"),  QStringLiteral("VL_OUTRAS_DESP")};
    return c;
}
// A value divided in proportion to a part of the quantity, to the cent; the rest takes the
// remainder, so the two add up to the value.
struct TSplit {
    rtl::Currency Part{}, Rest{};
};
TSplit Split(rtl::Currency value, double partQtde, double wholeQtde);
// "Total Itens:": every quantity rounded to a whole number, halves to the even one, then added.
qint64 TotalItens(const std::vector<double>& quantities);
// The removal dialog's check, in ten-thousandths: above zero and at most the line's quantity.
bool RemovalQuantityValid(rtl::Currency typed, rtl::Currency lineQtde);

// ---- Partial deliveries -----------------------------------------------------------------------

// "Qtde.Entregue" against "À Entreguar", in ten-thousandths: above zero (a negative delivery is
// refused too) and at most what is left.
bool DeliveredQuantityValid(double typed, double left);
// ENTREGUE of a document from its live lines' sums (NULL sums given as 0): "ENTREGUE" when the
// delivered sum's text equals the quantities', "PARCIAL" when something was delivered, else empty.
QString DeliveryState(double quantities, double delivered);
// A receipt quantity: "###,###,##0.00" without trailing zeros and without a trailing comma.
QString ReceiptQuantity(double v);
// "Alterar OS": the number (the digits) and the letter (the rest, trimmed) of the typed text.
struct TOsLetra {
    QString Os, Letra;
};
TOsLetra SplitOs(const QString& text);
// "Março" for 3.
QString MonthName(int month);
// "São José" for "SÃO JOSÉ".
QString ProperCase(const QString& text);

} // namespace CadVendaEntregasRules
