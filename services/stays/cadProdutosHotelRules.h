#pragma once
// The consumption lines of a stay, without widgets: the list, what may be removed, and the
// add, store and remove of a line with the product's stock kept in step, its log row and the
// stay's totals, each one transaction.

#include "core/SenhaMasterU.h"
#include "platform/rtl/Currency.h"
#include "services/stays/SaleDocumentHotel.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TDatabase;

namespace cadProdutosHotelRules {

// One line of the stay as the list shows it.
struct TLine {
    int Line = 0;    // COD_VENDAITEM
    int Product = 0; // COD_PRODUTO, 0 without
    QString Kind;    // the product's PROD_TIPOITEM
    QDateTime Start, End;
    QString Servico;
    rtl::Currency Unit, Bruto, Desconto, Total;
    double Qtde = 0;
};
std::vector<TLine> Lines(TDatabase& db, int sale);

// Why a line cannot be removed (an open room line, a line "INFORMAR..."), empty when it can.
QString RemoveRefusal(const TLine& l, bool containers);

// Who removes or changes, and the browser's customer name for the log text.
struct TActor {
    int Sale = 0;
    int User = 0;
    QDateTime Now;
    QString Customer;
};

// The stay's first "APTO" line not after `line` (its SERVICO), empty when none.
QString RoomOf(TDatabase& db, int sale, int line);

// The "EXCLUSÃO CONSUMO" row, the quantity back to stock, the line deleted and the totals.
void Remove(TDatabase& db, const TLine& l, const TActor& a);

// A new line for the stay, then the totals. Returns its number.
int Add(TDatabase& db, int sale, const QDateTime& start);

// A new line of a chosen product and quantity, in one transaction: the line with its start, its
// "CONSUMO" row, the quantity taken from stock, the totals. A line without product is refused
// (nothing written); `line` receives its number.
QString AddLine(TDatabase& db, const SaleDocumentSave::TConsumption& c, const TActor& a, int* line = nullptr);

// A line stored: the quantity it had goes back to the product it had, the new quantity is taken
// from the new product, and, when `logChange`, the "ALTERAÇÃO CONSUMO" row with the description
// before the change; then the totals. A line without product is refused (nothing written).
struct TStore {
    TLine Before; // as read when the edit began
    SaleDocumentSave::TConsumption After;
    bool LogChange = false;
};
QString Store(TDatabase& db, const TStore& s, const TActor& a);

// Who the master password of a restricted user's change may belong to: a user with MOV_CAIXA and
// EXCLUIR_RECEBER.
SenhaMaster::TCheck MasterCheck();

// The user's USARIOS_RESTRITO = 'S', ALTERAR_VENDA = 'S' and EXCLUIR_VENDA = 'S'.
struct TRights {
    bool Restricted = false, Change = false, Remove = false;
};
TRights Rights(TDatabase& db, int user);

} // namespace cadProdutosHotelRules
