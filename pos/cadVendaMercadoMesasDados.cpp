/*
 * Connects the open sale row with the routines that work on the database directly. Where a routine
 * reads or writes VENDA by SQL, the row's pending changes are posted first, and a number it stored
 * is then shown in the row. Some steps post what they write while others leave the row in edit for
 * a later post, so callers must know which they use. StoreRowChange can wrap such steps: it posts
 * their result or cancels it, and reopens the datasets. The service number alone leaves a
 * transaction open, which CommitServiceNumber ends.
 */
#include "pos/cadVendaMercadoMesasDados.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "pos/PdvNumeracao.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosRungLine.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesSenha.h"

namespace TM = cadVendaMercadoMesas;

namespace cadVendaMercadoMesasDados {

namespace {

TField* Column(TDataSet& d, const char* name) { return d.FieldByName(QString::fromLatin1(name)); }

void PostChanges(TDataSet& sale) { PosHeaderWriter::Post(sale); }

} // namespace

// ---- Numbers --------------------------------------------------------------------------------

cadVendaMercadoPlanos::TParkInput ParkRow(TDataSet& sale)
{
    // Only these three members come from the row. TableText and TableFieldVisible, which StorePark
    // reads, are the caller's to fill.
    cadVendaMercadoPlanos::TParkInput in;
    in.Total = Column(sale, "TOTAL_LIQUIDO")->AsFloat();
    // Tested as text, so a stored 0 still counts as a table and only an empty column does not.
    in.HasTable = !Column(sale, "NOTA_MESA")->AsString().isEmpty();
    in.Customer = Column(sale, "COD_CLIENTE")->AsInteger();
    return in;
}

int ParkSale(TDatabase& db, TDataSet& sale, int number, bool tableFieldVisible, const TM::TNumberScope& scope)
{
    // The numbering counts sales by their stored total and name, so values still pending in the
    // row would be missed.
    PostChanges(sale);
    const int table = TM::ParkSale(db, number, tableFieldVisible, scope);
    // The number went in by SQL behind the dataset's back; without this the row would go on
    // showing the old one.
    PosHeaderWriter::ShowStoredValue(sale, QStringLiteral("NOTA_MESA"), table);
    return table;
}

void StorePark(TDatabase& db, TDataSet& sale, cadVendaMercadoPlanos::TPark step,
               const cadVendaMercadoPlanos::TParkInput& in, const TM::TNumberScope& scope)
{
    using P = cadVendaMercadoPlanos::TPark;
    if (step == P::TypedNumber || step == P::NoNumber) {
        // A null value empties the column, which is how a sale loses its number.
        PosHeaderWriter::PostColumns(
            sale, {{QStringLiteral("NOTA_MESA"), step == P::NoNumber ? QVariant() : QVariant(in.TableText)}});
    } else if (step == P::NextNumber) {
        // The returned number is not needed, as ParkSale has already shown it in the row.
        ParkSale(db, sale, Column(sale, "NOTA_FISCAL")->AsInteger(), in.TableFieldVisible, scope);
    }
}

TM::TDeliveryNumber NumberDelivery(TDatabase& db, TDataSet& sale, int number, bool provisional,
                                   const TM::TNumberScope& scope)
{
    // The row's own changes are stored first: the number is written by the routine.
    PostChanges(sale);
    const TM::TDeliveryNumber n = TM::NumberDelivery(db, number, provisional, scope);
    // A kept number was read from this sale's stored row and nothing new was written, so there is
    // nothing to show.
    if (!n.Kept) PosHeaderWriter::ShowStoredValue(sale, QStringLiteral("NOTA_MESA"), n.Number);
    return n;
}

// ---- Marks of an edit and the delivery change ------------------------------------------------

void KindOnEdit(TDataSet& sale)
{
    TField* kind = Column(sale, "VENDA_ENTREGAR");
    const QString edited = TM::KindOnEdit(kind->AsString(), Column(sale, "NOTA_MESA")->AsInteger());
    // Writing only on a difference leaves an unaffected row alone. A row without a table reads as
    // 0, outside 1-499, and keeps its kind.
    if (edited != kind->AsString()) PosHeaderWriter::WriteColumn(sale, QStringLiteral("VENDA_ENTREGAR"), edited);
}

void DrinkOnEdit(TDataSet& sale)
{
    if (Column(sale, "VENDA_BEBIDA")->AsString().isEmpty())
        PosHeaderWriter::WriteColumn(sale, QStringLiteral("VENDA_BEBIDA"), QStringLiteral("N"));
}

void ForgetNeighbourhood(TDataSet& sale)
{
    if (!sale.Active() || sale.IsEmpty()) return;
    PosHeaderWriter::Write(
        sale, {{QStringLiteral("BAIRRO_CODIGO"), QVariant()}, {QStringLiteral("BAIRRO_NOME"), QVariant()}});
}

void DeliveryChange(TDataSet& sale, const QString& payment, const QString& paidForText, bool post)
{
    if (!sale.Active() || sale.IsEmpty()) return;
    TM::TChangeInput in;
    in.Payment = payment;
    // The kind comes from the row, so a change of kind has to be written there before this is
    // called.
    in.DeliveryKind = TM::IsDelivery(Column(sale, "VENDA_ENTREGAR")->AsString());
    // The amounts become Currency before they are added and subtracted, so the change is not
    // worked out in floating point.
    in.PaidFor = rtl::Currency(Column(sale, "NOTA_TROCOPARA")->AsFloat());
    in.PaidFor2 = rtl::Currency(Column(sale, "NOTA_TROCOPARA2")->AsFloat());
    in.Remaining = rtl::Currency(Column(sale, "NOTA_TOT_RESTANTE")->AsFloat());
    in.PaidForText = paidForText;
    // The whole text goes in, generated part included; FreeText separates the operator's words
    // from it.
    in.Description = Column(sale, "VENDA_ENTREGAR_PARA")->AsString();
    PosHeaderWriter::Write(sale, cadVendaMercadoPlanos::DeliveryChangeColumns(in));
    if (post) PosHeaderWriter::Post(sale);
}

void StoreOrderDate(TDataSet& sale, const QString& typed, double now)
{
    if (!sale.Active() || sale.IsEmpty()) return;
    PosHeaderWriter::PostColumns(sale, {{QStringLiteral("DT_VENDA"), cadVendaMercadoPlanos::OrderDate(typed, now)}});
}

// ---- Kind of sale ----------------------------------------------------------------------------

TKindStep ChangeKind(TDatabase& db, TDataSet& sale, TDataSet& items, int number, int position, bool startingUp,
                     double now, bool numberWanted)
{
    // The edit's own changes come first: the kind's change reads the row they leave.
    PosHeaderWriter::Touch(sale);
    // The total read here decides together with the position whether the sale is discarded, so it
    // must be the edited row's value.
    const cadVendaMercadoConta::TKindChange change =
        cadVendaMercadoConta::KindChange(position, startingUp, Column(sale, "TOTAL_LIQUIDO")->AsFloat(),
                                         !Column(sale, "DT_VENDA")->IsNull(), now, numberWanted);
    // The columns are written even when a discard follows; GiveUp then cancels them with the rest
    // of the edit.
    PosHeaderWriter::Write(sale, change.Columns);
    TKindStep step;
    // A sale about to be discarded must not take a delivery number.
    step.Number = change.Number && !change.Discard;
    if (!change.Discard) return step;
    step.Discarded = true;
    // The order matters: the edit is cancelled and both datasets closed before the sale is deleted
    // or marked, so no pending change is left for a row that may be gone.
    PosHeaderWriter::GiveUp(sale);
    items.Close();
    sale.Close();
    // The failure comes back as text, not as an exception, so the row is opened again either way.
    // The lines stay closed here; StoreRowChange opens them through OpenSaleTables.
    step.Failure = TM::DiscardEmptySaleFailure(db, number);
    sale.Open();
    return step;
}

QString StoreRowChange(TDataSet& sale, TDataSet& items, const std::function<QString()>& steps)
{
    QString failure;
    try {
        // A failure returned as text does not stop the post below; only an exception cancels the
        // row's changes. If the post itself throws, its message replaces the returned one.
        failure = steps();
        // The steps may have closed the row, and a closed dataset has nothing to post.
        if (sale.Active()) PostChanges(sale);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        PosHeaderWriter::GiveUp(sale);
    }
    // Whatever failed, the screen keeps open datasets.
    cadVendaMercadoEntrada::OpenSaleTables(sale, items);
    return failure;
}

// ---- Credit and merge ---------------------------------------------------------------------------

rtl::Currency PendingLineAmount(const TPosRungLine* line) { return line ? line->VlVendido : rtl::Currency(); }

std::optional<cadVendaMercadoRules::TMergeReload> MergeIntoSale(TDatabase& db, TDataSet& sale, bool byComanda,
                                                                qint64 key, int cash, int consumer,
                                                                const std::function<void()>& pause)
{
    PostChanges(sale);
    // Stays 0 when the dataset is closed or empty, which ends the merge before any search.
    const int current = sale.Active() && !sale.IsEmpty() ? Column(sale, "NOTA_FISCAL")->AsInteger() : 0;
    // The newest open bill other than the current one.
    if (current <= 0) return std::nullopt;
    return cadVendaMercadoConta::MergeOpenBill(db, byComanda, key, current, cash, consumer, pause);
}

// ---- Identified bill and service number -------------------------------------------------------

void IdentifyBill(TDatabase& db, TDataSet& sale, const TBillIdentity& who)
{
    // The bill's number among the identified bills; by name a bill without one always takes it.
    PosHeaderWriter::Touch(sale);
    const TField* mesa = Column(sale, "NOTA_MESA");
    const int number = cadVendaMercadoDados::IdentifiedBillNumber(db, who.ByFingerprint, mesa->AsInteger(),
                                                                  who.HeaderVisible, who.OnlyTables, who.TableGroup);
    // Here a missing table is told apart from table 0, while the numbering above receives 0 for
    // both.
    PosHeaderWriter::PostColumns(sale, cadVendaMercadoConta::IdentifiedBillColumns(
                                           who.ByFingerprint,
                                           mesa->IsNull() ? std::nullopt : std::optional<int>(mesa->AsInteger()),
                                           number, who.Customer, who.Name));
}

bool GiveServiceNumber(TDatabase& db, TDataSet& sale, const TServiceNumberScope& scope, double now,
                       std::unique_ptr<TTransactionGuard>& store)
{
    TField* number = Column(sale, "SENHA_PAINEL");
    // When no number is due the function leaves before touching `store`, so a store held from
    // earlier stays with the caller.
    if (!cadVendaMercadoRules::ServiceNumberDue(scope.Panel, scope.Ticket, number->AsInteger(),
                                                Column(sale, "TOTAL_LIQUIDO")->AsCurrency()))
        return false;
    // The earlier transaction is let go before the next number is locked, so the two are not held
    // at once.
    store.reset();
    PdvNumeracao::TServiceNumber service =
        PdvNumeracao::LockServiceNumber(db, scope.TableGroup, scope.StationEcf, rtl::DateTimeToQDateTime(now));
    // If this throws, the new store is still owned by `service` and is destroyed with it, and the
    // caller's `store` stays empty.
    PosHeaderWriter::WriteColumn(sale, QStringLiteral("SENHA_PAINEL"), service.Number);
    store = std::move(service.Store);
    return true;
}

void CommitServiceNumber(std::unique_ptr<TTransactionGuard>& store)
{
    if (!store) return;
    // Taken out before the commit, so `store` is empty even when Commit throws, and a second call
    // does nothing.
    auto held = std::move(store);
    held->Commit();
}

} // namespace cadVendaMercadoMesasDados
