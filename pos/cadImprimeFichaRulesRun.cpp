// The run of order tickets: which items share a ticket, where and under which title each prints,
// the claim of the items and the order-pad numbers.

#include "catalog/GroupPrinters.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "pos/cadImprimeFichaRules.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "sales/SaleDocumentPos.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <tuple>

namespace cadImprimeFichaRules {

namespace {

// Names are compared as stored, case and blanks included. A ticket split by printers covers one
// unbroken stretch of rows with the same three names: rows routed A, A, B, A give three tickets.
bool SameTicketPrinters(const TItemRow& a, const TItemRow& b)
{
    return a.Printer[0] == b.Printer[0] && a.Printer[1] == b.Printer[1] && a.Printer[2] == b.Printer[2];
}

const QString kTicketTitles[3] = {QStringLiteral("MIRAV FICHA"), QStringLiteral("MIRAV FICHA 2"),
                                  QStringLiteral("MIRAV FICHA 3")};

} // namespace

// Only a reference to the context is kept, so the caller's object must outlive the run.
TRun::TRun(const TRunContext& context, THooks hooks) : c_(context), h_(std::move(hooks)) {}

void TRun::Execute()
{
    // An item enters a ticket only once this station holds it: of two stations sending the same
    // items, each prints what it claimed.
    const bool claims = !c_.Reimpressao || c_.ImprimeTodos;
    for (const TItemRow& r : c_.Rows) {
        // A single chosen item of a reprint skips the claim, so it prints even when it is already
        // marked as printed.
        if (claims && h_.Claim) {
            if (!h_.Claim(r.Item)) continue;
            claimed_ << r.Item;
        }
        rows_ << r;
    }
    try {
        if (!rows_.isEmpty()) {
            if (c_.Reimpressao) Reprint();
            else if (c_.Options.TicketsByGroup) CheckoutRouted();
            else CheckoutPlain();
        }
    } catch (...) {
        Finish(false);
        throw;
    }
    Finish(true);
}

// Compares the claimed items with the printed ones. An item counts as printed after its first
// successful job, so with three unit tickets and a failure on the second it stays claimed. An item
// without units is kept only after a whole run; a run that stopped gives it back too.
void TRun::Finish(bool done)
{
    // What did not print is pending again; after a whole run an item that gets no ticket by the
    // unit rules is done with.
    QList<int> back;
    for (int item : claimed_)
        if (!printedItems_.contains(item) && !(done && noUnits_.contains(item))) back << item;
    claimed_.clear();
    if (!back.isEmpty() && h_.GiveBack) h_.GiveBack(back);
}

// The job takes a copy of the working ticket, which the callers clear and refill afterwards. Items
// are booked as printed only when the hook answers an empty text; otherwise the throw ends the run
// and Finish returns what is still open. Without a Print hook the job counts as printed.
void TRun::Print(const QString& title, const QString& printer, const QList<int>& items)
{
    TJob job;
    job.Title = title;
    job.Printer = printer;
    job.Ticket = t_;
    job.Items = items;
    const QString failure = h_.Print ? h_.Print(job) : QString();
    if (!failure.isEmpty()) throw EPrintFailed(failure.toStdString());
    printed_ << job;
    for (int item : items)
        if (!printedItems_.contains(item)) printedItems_ << item;
}

// Builds one ticket in t_ and closes it when the printers change, after each unit with
// TicketPerUnit, or after the last row. Rows routed A, A, B give two tickets: the first A row ends
// in a separator, the second meets a different neighbour and closes, and B closes as the last row.
void TRun::Reprint()
{
    TBlocks b{c_, t_, h_.Break, h_.OrderPad, h_.ImprimeMacarrao, h_.ImprimeAcai};
    const TOptions& o = c_.Options;
    const bool all = c_.ImprimeTodos;
    t_.Clear();
    b.ReprintHeader(true);
    // Set by any row that names a second printer and not reset between tickets. With the single
    // printer and TwoCopies it decides whether a ticket goes to the delivery printer twice.
    bool second = Named(rows_.front().Printer[1]);
    QList<int> onTicket;
    const int last = int(all ? rows_.size() : 1) - 1;
    for (int i = 0; i <= last; ++i) {
        const TItemRow& r = rows_[i];
        const int tickets = o.TicketPerUnit ? Units(r.Qtde) : 1;
        if (tickets == 0) noUnits_ << r.Item;
        for (int k = 0; k < tickets; ++k) {
            b.ItemBlock(r);
            if (Named(r.Printer[1])) second = true;
            bool complete = false;
            // The test for the last row must come before the comparison, which reads the row after
            // this one. On a single printer the routing does not split tickets, so complete stays
            // false there.
            if (!o.SinglePrinter) complete = !all || i == last || !SameTicketPrinters(rows_[i + 1], r);
            if (!onTicket.contains(r.Item)) onTicket << r.Item;
            if (!(complete || o.TicketPerUnit || i == last || !all)) {
                b.Separator();
                continue;
            }
            b.OrderInfo(i == last);
            b.ReprintFooter();
            if (o.SinglePrinter) {
                Print(kTicketTitles[0], c_.Station.DeliveryPrinter, onTicket);
                if (o.TwoCopies && second) Print(kTicketTitles[0], c_.Station.DeliveryPrinter, onTicket);
            } else {
                for (int p = 0; p < 3; ++p)
                    if (Named(r.Printer[p])) Print(kTicketTitles[p], r.Printer[p], onTicket);
            }
            // A chosen item reprinted on the single printer is marked here; the item screen marks
            // the others itself.
            if (!all && o.SinglePrinter && h_.Mark)
                for (int item : onTicket) h_.Mark(item);
            onTicket.clear();
            t_.Clear();
            b.ReprintHeader(false);
        }
    }
}

// Sends everything to the receipt printer, whatever the rows' own printers are. Halves round to
// even, so 2.5 gives two unit lines and 0.5 none, which puts the item in noUnits_. With
// TicketPerUnit each unit line has its own header and job; otherwise all share the ticket started
// before the loop.
void TRun::CheckoutPlain()
{
    TBlocks b{c_, t_, h_.Break, h_.OrderPad};
    const TOptions& o = c_.Options;
    const QString printer = c_.Station.ReceiptPrinter;
    QList<int> onTicket;
    if (!o.TicketPerUnit) {
        t_.Clear();
        b.CheckoutHeader();
    }
    for (const TItemRow& r : rows_) {
        const int units = RoundedUnits(r.Qtde);
        if (units == 0) noUnits_ << r.Item;
        for (int u = 0; u < units; ++u) {
            if (o.TicketPerUnit) {
                t_.Clear();
                b.CheckoutHeader();
            }
            b.CheckoutUnitLine(r);
            if (o.TicketPerUnit) {
                Print(kTicketTitles[0], printer, {r.Item});
            } else {
                if (!onTicket.contains(r.Item)) onTicket << r.Item;
                t_.Cur.Size = 8;
                t_.Add(LongRule());
            }
        }
    }
    if (!o.TicketPerUnit) Print(kTicketTitles[0], printer, onTicket);
}

// Expects rows already sorted by their printers, as CheckoutRows returns them, since a ticket ends
// where the next row's printers differ from those of its first row.
void TRun::CheckoutRouted()
{
    TBlocks b{c_, t_, h_.Break, h_.OrderPad};
    const TOptions& o = c_.Options;
    const auto printGroup = [&](const TItemRow& group, const QList<int>& items) {
        // Only NENHUMA is skipped here, while Named in Reprint also rejects an empty name. An
        // empty name still makes a job, which PrintTicket sends to the printer that is current.
        for (int p = 0; p < 3; ++p)
            if (group.Printer[p].trimmed().toUpper() != QStringLiteral("NENHUMA"))
                Print(kTicketTitles[p], ShareName(group.Printer[p]), items);
    };
    TItemRow group = rows_.front();
    QList<int> onTicket;
    t_.Clear();
    if (!o.TicketPerUnit) b.CheckoutLogoHeader();
    for (int i = 0; i < rows_.size(); ++i) {
        const TItemRow& r = rows_[i];
        const int units = Units(r.Qtde);
        if (units == 0) noUnits_ << r.Item;
        for (int u = 0; u < units; ++u) {
            if (o.TicketPerUnit) {
                t_.Clear();
                b.CheckoutLogoHeader();
            }
            b.RoutedUnitLine(r);
            if (o.SinglePrinter) continue;
            if (o.TicketPerUnit) {
                b.CheckoutFooter();
                printGroup(r, {r.Item});
                t_.Clear();
            } else {
                t_.Cur.Size = 8;
                t_.Add(ShortRule());
            }
        }
        // An item without units stays off the list, so it is judged by noUnits_ and not booked as
        // printed along with its neighbours.
        if (units > 0 && !onTicket.contains(r.Item)) onTicket << r.Item;
        // Also after a row without units, so that the last group always prints.
        if (!o.TicketPerUnit && (i + 1 == rows_.size() || !SameTicketPrinters(rows_[i + 1], group))) {
            b.CheckoutFooter();
            printGroup(group, onTicket);
            onTicket.clear();
            t_.Clear();
            b.CheckoutLogoHeader();
            if (i + 1 < rows_.size()) group = rows_[i + 1];
        }
    }
}

// ---- Database routines --------------------------------------------------------------------------

QList<TItemRow> CheckoutRows(TDatabase& db, int sale, int station)
{
    // The sale's lines not cancelled nor printed yet whose product prints a ticket, in their order.
    QList<TItemRow> rows;
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, sale);
    if (!document) return rows;
    const QHash<int, SaleDocument::TLineNames> names = SaleDocument::LineNames(db, *document);
    QHash<int, QStringList> printers;
    for (const SaleDocument::TLine& l : document->Lines) {
        const SaleDocument::TLineNames n = names.value(l.CodVendaitem);
        if (!l.Qtdecancelada.isNull() || n.ProdImprimeficha == QLatin1String("N")) continue;
        if (!l.VendaitemImprimiu.isNull() && l.VendaitemImprimiu != QLatin1String("N")) continue;
        TItemRow r;
        r.Item = l.CodVendaitem;
        r.Sale = sale;
        r.Servico = l.Servico;
        r.Qtde = l.Qtde;
        r.VlUnit = l.VlUnit;
        r.VlVendido = l.VlVendido;
        r.Funcionario = n.NmFuncionario;
        const int group = n.CodigoGrupo;
        // Cached by group, so lines of the same group cost one lookup. Reading with value(i)
        // leaves a name empty when the list holds fewer than three.
        if (!printers.contains(group)) printers.insert(group, catalog::GroupPrinters(db, group, station));
        for (int i = 0; i < 3; ++i) r.Printer[i] = printers[group].value(i);
        rows << r;
    }
    // Rows with equal printers end up adjacent, which CheckoutRouted needs to put them on one
    // ticket. The stable sort keeps their order within the sale.
    std::stable_sort(rows.begin(), rows.end(), [](const TItemRow& a, const TItemRow& b) {
        return std::tie(a.Printer[0], a.Printer[1], a.Printer[2]) < std::tie(b.Printer[0], b.Printer[1], b.Printer[2]);
    });
    return rows;
}

int OrderPadNumber(TDatabase& db, bool highest, bool negative, int tableRegisterCode, int ecfCodigo)
{
    QStringList sql;
    sql << (highest ? QStringLiteral("select max(venda.nota_mesa) as nota_mesa from venda")
                    : QStringLiteral("select min(venda.nota_mesa) as nota_mesa from venda"));
    sql << QStringLiteral("where venda.bo_orcamento=''") << QStringLiteral("and venda.excluido is null");
    if (negative) sql << QStringLiteral("and venda.nota_mesa < 0");
    sql << QStringLiteral("and VENDA.FORMA_PAGAMENTO is null")
        << QStringLiteral("and (venda.total_liquido>0 and coalesce(venda.nota_identificacao,'')='')");
    sql << QStringLiteral("and VENDA.ECF_CODIGO=?");
    // A positive table register code replaces the station's own: codes 3 and 1 query register 3,
    // codes 0 and 1 query register 1. The minimum or maximum over no rows is null, answered as 0.
    const QVariant v =
        db.QueryValue(sql.join(QLatin1Char('\n')), {tableRegisterCode > 0 ? tableRegisterCode : ecfCodigo});
    return v.isNull() || !v.isValid() ? 0 : v.toInt();
}

bool Claim(TDatabase& db, int item, bool pendingN)
{
    bool claimed = false;
    data::RunWithLockRetry(db, QStringLiteral("ficha: item impresso"), data::BusyMessage(QStringLiteral("O item")),
                           [&] { claimed = SaleDocumentSave::ClaimTicket(db, item, pendingN); });
    return claimed;
}

void GiveBack(TDatabase& db, const QList<int>& items)
{
    // The loop sits inside the retried block, so another attempt starts over from the first item.
    data::RunWithLockRetry(db, QStringLiteral("ficha: item devolvido"), data::BusyMessage(QStringLiteral("O item")),
                           [&] {
                               for (int item : items) SaleDocumentSave::GiveTicketBack(db, item);
                           });
}

void Mark(TDatabase& db, int item) { SaleDocumentSave::MarkTicketPrinted(db, item); }

} // namespace cadImprimeFichaRules
