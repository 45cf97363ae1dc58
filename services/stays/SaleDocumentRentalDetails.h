#pragma once
// The corrections of a rental item's details written to the sale: the item's delivery data, its
// agreed terms and prices, the price-table row, the sale's customer with its credit and the sale's
// totals. Runs in the caller's transaction; the receivables are the caller's (finance/MoneyRows).

#include "platform/rtl/Currency.h"

#include <QString>

#include <optional>

class TDatabase;

namespace SaleDocumentSave {

struct TRentalDetails {
    int Sale = 0, Item = 0; // VENDAITEM (NOTA_FISCAL, COD_VENDAITEM)
    // The delivery columns the operator changed (none: the column stays).
    std::optional<QString> LocalEntrega, Cep, Observacao, FalarCom, Telefone, Telefone2, Tamanho;
    bool WriteBairro = false; // VENDAITEM_BAIRROENTREGA and BAIRRO_CODIGO
    QString BairroEntrega;
    std::optional<int> BairroCodigo;         // null when none was picked
    std::optional<rtl::Currency> VlAnterior; // the agreed value, when changed
    bool WriteDiarias = false;               // DIARIASCOBRADAS
    std::optional<int> Diarias;
    std::optional<int> DiasLocacao; // the agreed days, when changed
    int DaysShift = 0;              // VENDAITEM_DT_RETIRAR moved by these days with a new day count
    // The prices: a container is the agreed value plus the extra days at the company's price; goods
    // are the quantity at the agreed value.
    bool Container = true;
    rtl::Currency AgreedValue;
    int ExtraDays = 0;
    rtl::Currency ExtraDayPrice;
    QString TipoRetirada;
    std::optional<int> PgtoCodigo;   // the price-table row the item now points to
    std::optional<int> CustomerFrom; // the customer of the sale until now ...
    std::optional<int> CustomerTo;   // ... and the one it moves to, with the sale's credit
};

// Writes the item, the customers' credit and the sale (customer, totals). Returns whether the
// item exists.
bool WriteRentalDetails(TDatabase& db, const TRentalDetails& d);
// The neighbourhood picked for the item (VENDAITEM.BAIRRO_CODIGO).
void WriteRentalBairro(TDatabase& db, int sale, int item, int bairro);

} // namespace SaleDocumentSave
