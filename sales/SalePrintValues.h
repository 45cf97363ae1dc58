#pragma once
// A sale's values by the column names its prints read (the A4 and the column print): the header's,
// its customer's and its supplier's (FORNECEDOR_...) from the document and the names beside it,
// and a line's with its product's and seller's. Text reads a value as the print shows it.

#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"

#include <QHash>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SalePrintValues {

using TValues = QHash<QString, QVariant>;

// NOTA_FISCAL, NF, NF_ENTRADA, NR_ORCAMENTO, DT_VENDA, VALIDADE_ORC, NOTA_DT_ENTRADA (moments), the
// delivery's, the vehicle block's, the totals (doubles), COD_CLIENTE, USUARIO_IN, the customer's
// CLIENTES columns and the supplier's. A null column, an unset date or a code of 0 is a null value.
TValues Header(TDatabase& db, const SaleDocument::TSaleDocument& d);
// COD_VENDAITEM, SERVICO, QTDE, UNIDADE, VL_UNIT, VL_VENDIDO, DESCONTO, TIPOVENDAITEM (a product
// without registration as "PRODUTO"), OS_CACAMBA (the service order and its letter), NM_FUNCIONARIO,
// PROD_TIPOITEM, COD_BARRAS, NOME_VULGAR, CODIGO (the product's).
TValues Line(const SaleDocument::TLine& l, const SaleDocument::TLineNames& n);
// The line's kind as the prints group it.
QString Kind(const SaleDocument::TLine& l);
// The value's text, trimmed; empty for a null value.
QString Text(const QVariant& v);

} // namespace SalePrintValues
