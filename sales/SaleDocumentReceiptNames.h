#pragma once
// What the point of sale's receipt shows beside a loaded sale: the customer's registration and
// the name of their agreement partner, and each line's product with its group and the group's
// taxes, read by their keys.

#include "platform/rtl/Currency.h"

#include <QHash>
#include <QString>

class TDatabase;

namespace SaleDocument {

struct TSaleDocument;

// The customer's CLIENTES row; empty when the sale has none, or the code no row.
struct TReceiptCustomer {
    QString TipoCliente, CpfCnpj, RgIe, NomeRazao;
    rtl::Currency CliCredito{};
    QString Convenio; // NOME_RAZAO of the customer named by CLI_CODIGO_CONVENIO
};

// A product as the receipt prints and groups it: its PRODUTOS.UNIDADE, MEDIDA and
// PROD_IMPRIMEFICHA, its group's GRUPO_IMPRESSORA and COD_IMPOSTOS, and that row's ALIQ_CUPOM.
struct TReceiptProduct {
    QString Unidade, ProdImprimeficha, GrupoImpressora, AliqCupom;
    double Medida = 0;
    int CodImpostos = 0;
};

struct TReceiptNames {
    TReceiptCustomer Customer;
    // By COD_PRODUTO, each product of the sale's lines that has a group with its taxes on the
    // register: a line whose product has none is not a line of the receipt.
    QHash<int, TReceiptProduct> Products;
};

TReceiptNames ReceiptNames(TDatabase& db, const TSaleDocument& sale);

} // namespace SaleDocument
