#pragma once
// The figures of three satellites of the document screen, callable without a form: the supplier
// NF-e import (a staged row's line values, the entry date, the NCM repair), goods on approval
// (the split of a line's tax and expense columns, the removed items' total) and partial
// deliveries (the quantity checks, the document's state, the receipt's quantities).

#include "platform/rtl/Currency.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace CadVendaEntregasRules {

// ---- Supplier NF-e import ---------------------------------------------------------------------

// What a staged item gives its line; unit price and cost per sale unit, three decimals.
struct TImportLine {
    rtl::Currency VlCusto{}, VlUnit{}, VlBruto{}, VlVendido{};
};
TImportLine ImportLine(double qtdeVenda, double totalCompra, double brutoCompra, double desconto);
// The entry date of a purchase from an NF-e issued on `emission`: today when it was issued in
// today's month of today's year, else the emission date (days since 1899-12-30).
double EntradaDate(double emission, double today);
// The XML's NCM when the product's NCM, as digits, is "00000000" and the XML's is exactly eight
// digits; empty otherwise (nothing to repair).
QString NcmRepair(const QString& productNcm, const QString& xmlNcm);

// ---- Goods on approval ------------------------------------------------------------------------

// A value divided in proportion to a part of the quantity, to the cent; the rest takes the
// remainder, so the two add up to the value.
struct TSplit {
    rtl::Currency Part{}, Rest{};
};
TSplit Split(rtl::Currency value, double partQtde, double wholeQtde);
// A line on approval as plain values, by column: the columns a moved quantity takes from it.
using TCondicional = QMap<QString, QVariant>;
const std::vector<const char*>& CondicionalColunas();
// A row that takes `qtde` of a line on approval of quantity `whole`, written columns first, money
// after: the value and the tax situation lead, so the line's own tax handling runs before the
// copied taxes are set; a null employee is not copied; the divided columns take the moved
// quantity's share (part) or the rest's.
struct TCondLinha {
    std::vector<std::pair<const char*, QVariant>> Columns;
    std::vector<std::pair<const char*, rtl::Currency>> Money;
};
TCondLinha CondicionalLinha(const TCondicional& from, double qtde, double whole, bool part);
// The same row as a removed line: its own key first, cancelled, outside the approval, removed at
// `inicio`.
TCondLinha CondicionalRemovida(qint64 key, const TCondicional& from, double qtde, double whole, bool part,
                               const QVariant& inicio);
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
