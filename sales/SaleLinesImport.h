#pragma once
// A supplier's NF-e turned into a purchase's new lines. Each item keeps the note's own quantities,
// prices, CFOP and taxes: it goes through the one preparation of a line (Prepare) as a note's line,
// priced as given, so the document's line rules are the same for it as for any other line.

#include "platform/rtl/Currency.h"
#include "sales/SaleLines.h"

#include <QString>
#include <QVariant>

#include <vector>

class TDatabase;

namespace SaleLines {

// An item of the note as the import screen staged it (CAD_PRECOMPRA), with its product when the
// screen referenced one (by its code, barcode or the supplier's code).
struct TNoteItem {
    QVariant Product;                // COD_PRODUTO; null: not referenced
    QString Description;             // the note's own description of the item
    QVariant ProductName;            // the product's name (null: no such product row)
    QString ProductKind;             // its PROD_TIPOITEM (a kit stays one line of the kit)
    QString ProductNcm, Ncm;         // the product's NCM; the note's
    bool Fuel = false;               // the product keeps a fuel book (GERA_LMC "S")
    QVariant Tank;                   // the tank the item goes into (null: none)
    QVariant Cst, Cfop;              // the note's
    QVariant UnidadeCompra, Unidade; // as bought, as sold
    double Qtde = 0, QtdeCompra = 0; // in the units sold, in the units bought
    double TotalCompra = 0;          // what the item cost in all (the cost's base)
    double BrutoCompra = 0;          // the item's gross as the note gives it
    double Desconto = 0;             // the note's discount
    rtl::Currency Seguro{}, Outros{}, Frete{};
    double PcIcmsSt = 0, PcIcms = 0;
    rtl::Currency BcIcmsSt{}, VlIcmsSt{}, BcIcms{}, VlIcms{}, VlIpi{};
};

// A line of the note, prepared: the line's product, name, quantity, unit price, gross, discount,
// net, cost, unit and CFOP (its CST among the line's columns), and what the note carries besides.
struct TNoteLine {
    TStoredLine Line;
    QVariant QtdeCompra, UnidadeCompra;
    rtl::Currency Seguro{}, Outros{}, Frete{};
    double PcIcmsSt = 0, PcIcms = 0;
    rtl::Currency BcIcmsSt{}, VlIcmsSt{}, BcIcms{}, VlIcms{}, VlIpi{};
};

struct TNoteLines {
    std::vector<TNoteLine> Lines; // in the note's order, up to a refused item
    QString Refusal;              // the first item that cannot be taken; empty when all can
    bool HideProgress = false;    // the refusal hides the import screen's progress bar
    int Count = 0;                // the items of the note
};

// The request of a note's item: its product as the caller read it, its quantity as given, and
// the line priced as the note has it: the unit price and cost from what it cost per unit sold
// (none without a quantity), the gross, the discount, the net, the unit and the CFOP.
TLineRequest NoteLineRequest(const TNoteItem& item);

// The note's items, in their order, as lines of a purchase. A fuel item must go into a
// tank that exists and every item must have its product referenced: the first that does not
// refuses the rest (the lines before it are returned). A product whose NCM is all zeros takes the
// note's at once (an update of the product, in the caller's transaction).
TNoteLines NoteLines(TDatabase& db, const std::vector<TNoteItem>& items);

// The items staged for the note of the access key (its digits), in their staged order.
std::vector<TNoteItem> StagedItems(TDatabase& db, const QString& key);

} // namespace SaleLines
