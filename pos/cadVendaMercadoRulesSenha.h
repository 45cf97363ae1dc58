#pragma once
// The small decisions of the point-of-sale screen beside the line posting: the service number of a
// paying sale, the rights marks, the focus after a sale is loaded and the table's free mark. No
// widget, no database: the screen runs the statements and applies the answers.

#include "platform/rtl/Currency.h"
#include "pos/cadVendaMercadoRules.h"

#include <QDateTime>
#include <QString>

namespace cadVendaMercadoRules {

// ---- Service number ------------------------------------------------------------------------

// A number is due with either option set, none given yet and a total above 0.
bool ServiceNumberDue(bool panel, bool ticket, int current, rtl::Currency totalLiquido);
// The largest number of today's paying outgoing sales of the station (ECF_CODIGO) or, with a
// table group above 0, of the group (ECF_CODIGO2); the result has one column.
TSqlText ServiceNumberSql(int tableGroup, int stationEcf, const QDateTime& startOfToday);
// The next number after the largest: at least 20.
int NextServiceNumber(int largest);
// "Senha Painel: N" with the panel option, else "Senha Atendimento: N".
QString ServiceNumberCaption(bool panel, int number);

// ---- Rights marks --------------------------------------------------------------------------

struct TRightsMarks {
    bool Cash = false;        // Panel43: CAIXA is not 'S'
    bool Receivables = false; // Panel44: RECEBER is not 'S'
};
TRightsMarks RightsMarks(const QString& caixa, const QString& receber);

// ---- Focus after a sale is loaded ----------------------------------------------------------

enum class TLoadFocus {
    None,       // the sale row is only browsed
    Phone,      // delivery panel: the phone field, table and code fields white
    Code,       // the code field
    MarkedCode, // the code field, yellow
    TableField, // the table field, code and quantity fields white
    Table,      // the table field alone
    Delivery,   // the delivery panel
    Seller,     // the seller field (suiEdit2)
    // The steps of the header fields' keys as well.
    Quantity,       // the quantity field
    ComandaNumber,  // the comanda number field (suiDBEdit9)
    SelectedCode,   // the code field, yellow, its text selected
    SelectedSeller, // the seller field, yellow, its text selected
    SellerList      // the list of sellers, shown on top
};
TLoadFocus LoadFocus(bool saleEditing, bool deliveryVisible, const QString& onlyTables, const QString& tableText);

// Once the next sale is shown: the table and comanda fields together, a parked table's empty
// field (where the company sells at tables only), the delivery panel, an empty table field of
// such a company, else the code field.
struct TNextSaleView {
    bool TableShown = false, ComandaShown = false, TableEmpty = false;
    bool Parked = false; // a parked table waits
    bool DeliveryShown = false;
    QString OnlyTables; // SOMENTEMESA
};
TLoadFocus NextSaleFocus(const TNextSaleView& v);
// Once a sale closed at another register is left: the free, empty comanda field (or the empty
// table field where the company sells at tables only), else the code field.
TLoadFocus LeftSaleFocus(bool comandaFree, const QString& onlyTables, bool tableEmpty);

} // namespace cadVendaMercadoRules
