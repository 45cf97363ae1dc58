#pragma once
// The parts of a service order as lines of a sale: which items are parts, their CFOP and CST by
// the company's defaults, and the sale line each becomes.

#include "services/orders/SaleDocumentOrders.h"

#include <QList>
#include <QString>

class TDatabase;

namespace OSExportRules {

// An item of the order that is a part: a product above 0, VALOR and QUANTIDADE above 0, of a kind
// other than "SERVIÇO", "LOCAÇÃO" and "APARTAMENTO" (a product without a kind is none).
struct TProductLine {
    int Product = 0;
    double Quantity = 0;
    rtl::Currency Value{}, Discount{};
    QString Unit, TipoItem, Name, NameOnInvoice;
    double Cost = 0;
    bool Substitution = false; // PROD_SUBST 'S'
};
// The order's parts in the database's order.
QList<TProductLine> ProductLines(TDatabase& db, int order);

// The company's CFOP and CST pairs.
struct TTaxDefaults {
    QString Cfop, Cst;                     // COD_CFOP, CST_VENDA
    QString CfopSubst, CstSubst;           // COD_CFOP_SBST, CST_VENDA_SBT
    QString CfopIndustrial, CstIndustrial; // COD_CFOP_IND, CST_VENDA_IND
    QString CfopResale, CstResale;         // COD_CFOP_IND_REVENDA, CST_VENDA_IND_REVENDA
};

// "PRODUTO EM PROCESSO", "PRODUTO ACABADO" and "MATÉRIA-PRIMA": the resale question is asked.
bool Industrial(const QString& tipoItem);

// The sale line of a part: the industrial pair (for resale or not), else the substitution pair,
// else the ordinary one; the text is the invoice name when not blank, else the product's name.
SaleDocumentSave::TOrderPart Part(const TProductLine& line, const TTaxDefaults& tax, bool resale);

} // namespace OSExportRules
