#pragma once
// What the keyboard commands hand to the screens of later subsystems.

#include "core/CaixaPdvMarks.h"
#include "platform/rtl/Currency.h"
#include "sales/SaleLines.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

// Values the point of sale hands to the screens it opens through the main window's registry;
// each is set before the screen opens and read by its opener.
namespace cadVendaMercadoHandOver {

// "Tabela de preço" ("+" with a code typed).
struct TPriceTable {
    QString ProductName;
    QStringList List1, List2; // "01 = " to "10 = ", "11 = " to "20 = "
};
TPriceTable& PriceTable();

// The partial payment (F6): what the dialog returns, and what the checkout answers.
using TPaidLine = SaleLines::TPaidQuantity;
struct TPartial {
    rtl::Currency Amount; // paid in part
    bool FullPayment = false;
    QList<TPaidLine> PaidLines;
    QString Payer; // "Quem pagou:"
};
TPartial& Partial();
struct TCheckout {
    int Customer = -1;         // the sale's customer, or the walk-in customer
    bool HideNoCharge = false; // "NÃO GERAR COB." hidden
    bool Paid = false;         // set by the checkout when it recorded the payment
    int ReceiptCode = 0;       // its RECTO_CODIGO
};
TCheckout& Checkout();

// The cash register screen (S): opened from here, and the marks it leaves for the point of sale.
using TRegister = CaixaPdvMarks::TMarks;
inline TRegister& Register() { return CaixaPdvMarks::Marks(); }

// The receivables console (F4): the customer chosen and shown.
struct TReceivables {
    int Customer = -1;
    QString CustomerText; // code + "-" + name
    bool PosMode = true;
};
TReceivables& Receivables();

} // namespace cadVendaMercadoHandOver
