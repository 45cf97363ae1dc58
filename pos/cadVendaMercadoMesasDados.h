#pragma once
// The point of sale's steps on its sale row without the screen: the numbers of a parked or
// delivery sale stored into the row, the marks an edit gives, the neighbourhood typed anew, the
// delivery change and the order's date, the kind of sale with the discard of an empty one, the
// line pending for the credit, the merge, the identified bill and the service number. Each takes
// the database, the datasets and plain values; nothing here reads a widget or asks the operator.

#include "platform/rtl/Currency.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TDatabase;
class TDataSet;
class TPosRungLine;
class TTransactionGuard;

namespace cadVendaMercadoMesasDados {

// ---- Numbers --------------------------------------------------------------------------------

// What the parking reads of the row: its total, whether it holds a table, its customer.
cadVendaMercadoPlanos::TParkInput ParkRow(TDataSet& sale);
// The row's own changes stored, then the number '/' gives sale `number`, shown in NOTA_MESA.
int ParkSale(TDatabase& db, TDataSet& sale, int number, bool tableFieldVisible,
             const cadVendaMercadoMesas::TNumberScope& scope);
// The row's own changes stored, then the delivery number of sale `number`, shown in NOTA_MESA
// unless the provisional one was kept.
cadVendaMercadoMesas::TDeliveryNumber NumberDelivery(TDatabase& db, TDataSet& sale, int number, bool provisional,
                                                     const cadVendaMercadoMesas::TNumberScope& scope);

// The number '/' leaves in the row by its step: the typed table or none, posted; the next number
// of the parking routine; nothing for the other steps.
void StorePark(TDatabase& db, TDataSet& sale, cadVendaMercadoPlanos::TPark step,
               const cadVendaMercadoPlanos::TParkInput& in, const cadVendaMercadoMesas::TNumberScope& scope);

// ---- Marks of an edit and the delivery change ------------------------------------------------

// A counter sale with a table becomes a table sale.
void KindOnEdit(TDataSet& sale);
// An empty drink notice mark becomes "N".
void DrinkOnEdit(TDataSet& sale);
// A neighbourhood typed anew: the row's BAIRRO_CODIGO and BAIRRO_NOME emptied (nothing posted),
// when the row holds a sale.
void ForgetNeighbourhood(TDataSet& sale);
// NOTA_TROCO and VENDA_ENTREGAR_PARA of the row from its amounts, the payment combo's text and the
// change field's text, posted when asked; nothing when the row holds no sale.
void DeliveryChange(TDataSet& sale, const QString& payment, const QString& paidForText, bool post);
// The order's date typed in the delivery panel into DT_VENDA (see OrderDate), posted; nothing when
// the row holds no sale.
void StoreOrderDate(TDataSet& sale, const QString& typed, double now);

// ---- Kind of sale ----------------------------------------------------------------------------

struct TKindStep {
    bool Discarded = false; // "Mesa" on a sale without total: the sale went (or failed to)
    bool Number = false;    // the sale wants its delivery number
    QString Failure;        // why the discard failed, empty when it did not
};
// The kind at `position` for the row of sale `number` (put in edit): its columns set; a discard
// cancels the row's changes, closes the lines and the row, deletes or excludes the sale and opens
// the row again.
TKindStep ChangeKind(TDatabase& db, TDataSet& sale, TDataSet& items, int number, int position, bool startingUp,
                     double now, bool numberWanted);
// Runs `steps` (their failure as the answer) and stores what they left in the row; an error in
// either is the answer, the row's changes cancelled. The row and, for a sale, its lines are open
// at the end whatever happened.
QString StoreRowChange(TDataSet& sale, TDataSet& items, const std::function<QString()>& steps);

// ---- Credit and merge ---------------------------------------------------------------------------

// The net value of the line being rung up (`line`); 0 when none is.
rtl::Currency PendingLineAmount(const TPosRungLine* line);
// The row's own changes stored, then the newest open bill of the comanda (byComanda) or customer
// `key` merged into the row's sale (see cadVendaMercadoConta::MergeOpenBill); nothing without a sale.
std::optional<cadVendaMercadoRules::TMergeReload> MergeIntoSale(TDatabase& db, TDataSet& sale, bool byComanda,
                                                                qint64 key, int cash, int consumer,
                                                                const std::function<void()>& pause);

// ---- Identified bill and service number -------------------------------------------------------

struct TBillIdentity {
    bool ByFingerprint = false;
    bool HeaderVisible = false;
    bool OnlyTables = false;
    int TableGroup = 0;
    int Customer = 0;
    QString Name;
};
// The bill's number among the identified bills and the customer into the row, posted.
void IdentifyBill(TDatabase& db, TDataSet& sale, const TBillIdentity& who);

struct TServiceNumberScope {
    bool Panel = false, Ticket = false;
    int TableGroup = 0;
    int StationEcf = 0;
};
// The next service number into SENHA_PAINEL when one is due (true): `store`, given back first,
// takes the store that locked the number's row, still open for the after-post to commit.
bool GiveServiceNumber(TDatabase& db, TDataSet& sale, const TServiceNumberScope& scope, double now,
                       std::unique_ptr<TTransactionGuard>& store);
// Commits the store a service number left (given back empty), when there is one.
void CommitServiceNumber(std::unique_ptr<TTransactionGuard>& store);

} // namespace cadVendaMercadoMesasDados
