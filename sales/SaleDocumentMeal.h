#pragma once
// The meal of a restaurant turnstile: a closed sale of one item written as the diner turns the
// arm, and the sales bought beforehand for a tab card (a "popular" meal) found and marked used.
// Each runs inside the caller's transaction.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace SaleDocumentSave {

struct TMealSale {
    QVariant Customer;     // COD_CLIENTE
    QDateTime At;          // DT_VENDA and the item's INICIO
    int Product = 0;       // the item's COD_PRODUTO
    QString Name;          // the item's SERVICO
    rtl::Currency Price{}; // the totals and the item's values
    double Cost = 0;       // VL_CUSTO
    QVariant Unit;         // UNIDADE
    QString FormaPagamento, NotaFormaPgto;
    QVariant Cfop, Cst, Department, Ecf, User;
};
struct TMealNew {
    int Sale = 0;  // NOTA_FISCAL, from GEN_VENDA_ID
    qint64 Nf = 0; // NF, from GEN_NF_ID
};
TMealNew InsertMeal(TDatabase& db, const TMealSale& m);

// The open sale bought for a tab card: not excluded, NOTA_MESA the card, not used yet.
struct TCardSale {
    int Sale = 0;
    QVariant Customer;
    QString Name;
};
std::optional<TCardSale> OpenCardSale(TDatabase& db, const QString& card);
// Every such sale marked used (VENDA_USOUCARTAO 'S').
void MarkCardSalesUsed(TDatabase& db, const QString& card);

} // namespace SaleDocumentSave
