#pragma once
// What the receipts show beside a loaded sale, read by their keys: for the point of sale's, the
// customer's registration and the name of their agreement partner, and each line's product with
// its group and the group's taxes; for the queue program's, the customer with their town and
// state, each product with its group, the lines' materials, colours and garments, and the sale's
// district.

#include "platform/rtl/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocument {

struct TSaleDocument;

// The customer's CLIENTES row; empty when the sale has none, or the code no row.
struct TReceiptCustomer {
    QString TipoCliente, CpfCnpj, RgIe, NomeRazao;
    rtl::Currency CliCredito{};
    QString Convenio; // NOME_RAZAO of the customer named by CLI_CODIGO_CONVENIO
    // What the queue program's receipt prints besides.
    bool Found = false; // the code has a row
    QString Fantasia, Celular, TelefoneResidencial, EnderecoResidencial, NrResidencial, BairroResidencial;
    QString ConvenioFantasia; // the partner's FANTASIA
    QString NomeMunicipio;    // of COD_IBGE
    QString Uf;               // of the customer's own COD_ESTADO
};
// That row, with the partner's names and the town and state.
TReceiptCustomer ReceiptCustomer(TDatabase& db, int codCliente);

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

// A product as the queue program's receipt prints and groups it: PRODUTOS.UNIDADE, MEDIDA,
// QT_ESTOQUE_FISCAL and QT_UND, and its group's COD_IMPOSTOS and GRUPO.
struct TQueueProduct {
    QString Unidade, Grupo;
    double Medida = 0, QtEstoqueFiscal = 0, QtUnd = 0;
    QVariant CodImpostos; // null when none
    bool Grouped = false; // CODIGO_GRUPO names a GRUPO row
};
struct TGarment {
    double Qtde = 0; // ROUPAS_QTDE
    QString Descricao;
};
struct TQueueReceiptNames {
    TReceiptCustomer Customer;
    QHash<int, TQueueProduct> Products;     // by COD_PRODUTO, the lines' products on the register
    QHash<int, QString> Materials, Colours; // MATERIAL_DESCRICAO and COR_DESCRICAO by their codes
    // By COD_VENDAITEM, each line's CAD_ROUPAS rows in the order of their descriptions.
    QHash<int, QList<TGarment>> Garments;
    QString BairroNome; // CAD_BAIRRO's of the sale's BAIRRO_CODIGO
};
// The garments are read only when asked (a laundry's receipt).
TQueueReceiptNames QueueReceiptNames(TDatabase& db, const TSaleDocument& sale, bool garments);

} // namespace SaleDocument
