/*
 * Runs the queries and plain rules behind tables, parked sales, deliveries and the change.
 * Numbering follows one path: the scope's PDV_NUMERACAO row is written first, then VENDA is read
 * for the highest or lowest number, and the new number is stored before that transaction ends. The
 * fragments kOpen and kContent keep the idea of an open sale with content the same across queries.
 * The remaining functions take plain values and return plain results, so a caller can chain them,
 * as TableCount feeds TableButtons and OccupiedTables.
 */
#include "pos/cadVendaMercadoMesas.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/print/ReceiptPrinter.h"
#include "sales/SaleDocumentPos.h"

namespace cadVendaMercadoMesas {

namespace {

// Null and blank count alike: a sale is open while it has neither a payment form nor an exclusion
// mark. The columns carry the full table name, so a query using this must not give venda an alias.
const QString kOpen = QStringLiteral("coalesce(venda.forma_pagamento,'')='' and coalesce(venda.excluido,'')=''");
// An open number that holds something: a total, a partial payment, a name or a phone.
const QString kContent =
    QStringLiteral("(coalesce(venda.total_liquido,0)+coalesce(venda.nota_tot_rec_parcial,0)<>0 "
                   "or venda.nota_identificacao is not null or coalesce(venda.venda_entregar_telefone,'')<>'')");

// Parked and delivery numbers share NOTA_MESA, so they share one PDV_NUMERACAO row per table group
// (key 0: the stations without one).
const QString kTableKind = QStringLiteral("MESA");

// The scope's row exists before any station waits on it; a competitor that made it first is fine.
void EnsureLockRow(TDatabase& db, int key)
{
    // This insert has a transaction of its own, so a duplicate key fails here alone and leaves the
    // numbering transaction untouched.
    try {
        TTransactionGuard guard(&db, QStringLiteral("PDV: numeração"));
        // In Firebird rdb$database has exactly one row, so the select yields the new row once, or
        // nothing when the key exists. A row another station has not yet committed is invisible to
        // it, hence the catch below.
        db.ExecSQL(QStringLiteral("insert into pdv_numeracao (numeracao_tipo,numeracao_escopo,numeracao_chave) "
                                  "select ?,'G',? from rdb$database where not exists (select 1 from pdv_numeracao "
                                  "where numeracao_tipo=? and numeracao_escopo='G' and numeracao_chave=?)"),
                   {kTableKind, key, kTableKind, key});
        guard.Commit();
    } catch (const std::exception&) {
        // Made by another station meanwhile: the update below waits on it.
    }
}

// Runs `body` in one transaction that first writes the scope's numbering row: a second station
// numbering in the same scope waits until this one has stored its number.
void UnderNumberingLock(TDatabase& db, const TNumberScope& scope, const std::function<void()>& body)
{
    // The same test (> 0) decides the ecf_codigo2 filter in the callers, so the row locked and the
    // sales searched belong to one group.
    const int key = scope.TableGroup > 0 ? scope.TableGroup : 0;
    // This must come before the locking update: an update that matches no row locks nothing, and
    // two stations could then number at once.
    EnsureLockRow(db, key);
    data::RunWithLockRetry(
        db, QStringLiteral("PDV: numeração da venda"), data::BusyMessage(QStringLiteral("A numeração das vendas")),
        [&] {
            // The timestamp itself is not read here. The write matters because it holds the row
            // until the transaction ends, so it has to precede the reads in `body`.
            db.ExecSQL(QStringLiteral("update pdv_numeracao set numeracao_uso=current_timestamp "
                                      "where numeracao_tipo=? and numeracao_escopo='G' and numeracao_chave=?"),
                       {kTableKind, key});
            body();
        });
}

QVariant Value(TDatabase& db, const QString& sql, const QVariantList& params) { return db.QueryValue(sql, params); }

} // namespace

int ParkSale(TDatabase& db, int sale, bool tableFieldVisible, const TNumberScope& scope)
{
    int number = 0;
    UnderNumberingLock(db, scope, [&] {
        // A sale at zero counts only when it has a name, and one with a null total never does. The
        // %1 is filled in last, after the filters have been appended.
        QString sql = QStringLiteral("select %1 from venda where venda.bo_orcamento='' and ") + kOpen +
                      QStringLiteral(" and (venda.total_liquido>0 or (venda.total_liquido=0 and "
                                     "coalesce(venda.nota_identificacao,'')<>''))");
        QVariantList params;
        // Only negative numbers remain here, so table and delivery numbers cannot disturb the
        // minimum.
        if (tableFieldVisible) sql += QStringLiteral(" and venda.nota_mesa<0");
        if (scope.TableGroup > 0) {
            sql += QStringLiteral(" and venda.ecf_codigo2=?");
            params << scope.TableGroup;
        }
        const QVariant found = Value(db,
                                     sql.arg(tableFieldVisible ? QStringLiteral("min(venda.nota_mesa)")
                                                               : QStringLiteral("max(venda.nota_mesa)")),
                                     params);
        // The minimum or maximum over no rows is null, which starts the series. With -3 and -1
        // parked the next is -4; with the field hidden and 12 the largest, it is 13.
        if (tableFieldVisible) number = found.isNull() ? -1 : found.toInt() - 1;
        else number = found.isNull() ? 1 : found.toInt() + 1;
        // Stored while the lock is still held; after it, a waiting station could read the same
        // extreme and give the number twice.
        SaleDocumentSave::SetTableNumber(db, sale, number);
    });
    return number;
}

TDeliveryNumber NumberDelivery(TDatabase& db, int sale, bool provisional, const TNumberScope& scope)
{
    TDeliveryNumber result;
    UnderNumberingLock(db, scope, [&] {
        // The body can run again after a lock conflict. A `Kept` left over from the failed attempt
        // would skip the search and the store below.
        result = {};
        // Both searches below put their own select in front of this text. Its placeholders are
        // positional, so each condition added needs its value appended in the same order.
        QString where =
            QStringLiteral(" from venda where ") + kOpen + QStringLiteral(" and venda.nota_mesa>=500 and ") + kContent;
        QVariantList params;
        if (scope.TableGroup > 0) {
            where += QStringLiteral(" and venda.ecf_codigo2=?");
            params << scope.TableGroup;
        }
        const QVariant current = Value(db, QStringLiteral("select nota_mesa from venda where nota_fiscal=?"), {sale});
        // The sale itself is left out, or its own provisional number would look taken.
        if (provisional) {
            where += QStringLiteral(" and venda.nota_fiscal<>?");
            params << sale;
            // A table or parked number, below 500, is not a delivery number and is replaced by a
            // new one.
            if (!current.isNull() && current.toInt() >= 500) {
                // A copy, because the extra value belongs to this query alone; `params` must still
                // match the search for the largest number.
                QVariantList held = params;
                held << current.toInt();
                const QVariant other = Value(db,
                                             QStringLiteral("select max(venda.nota_mesa)") + where +
                                                 QStringLiteral(" and venda.total_liquido>0 and venda.nota_mesa=?"),
                                             held);
                // Null means no other open sale with a total has the number. If the sale holds 503
                // and another one with a total holds it too, this sale moves on to the largest
                // plus 1.
                if (other.isNull()) {
                    result.Number = current.toInt();
                    result.Kept = true;
                }
            }
        }
        if (!result.Kept) {
            const QVariant largest = Value(db, QStringLiteral("select max(venda.nota_mesa)") + where, params);
            // With 507 as the largest the sale gets 508; with no open delivery it gets 500.
            result.Number = largest.isNull() || largest.toInt() < 500 ? 500 : largest.toInt() + 1;
            SaleDocumentSave::SetTableNumber(db, sale, result.Number);
        }
        const double total =
            Value(db, QStringLiteral("select coalesce(total_liquido,0) from venda where nota_fiscal=?"), {sale})
                .toDouble();
        // Both branches above leave a number of 500 or more, so in practice the total decides.
        result.Provisional = total == 0 && result.Number >= 500;
    });
    return result;
}

TDiscard DiscardEmptySale(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: descartar venda vazia"));
    // Cancelled lines are counted too, as nothing filters them; a sale holding only those is
    // marked, not deleted.
    const int lines =
        db.QueryValue(QStringLiteral("select count(*) from vendaitem where vendaitem.nota_fiscal=?"), {sale}).toInt();
    TDiscard done = TDiscard::Deleted;
    if (lines == 0) {
        SaleDocumentSave::DeleteEmptySale(db, sale);
    } else {
        // Cancelled lines stay for the audit: the sale is only marked.
        SaleDocumentSave::MarkExcluded(db, sale);
        done = TDiscard::Excluded;
    }
    guard.Commit();
    return done;
}

QString DiscardEmptySaleFailure(TDatabase& db, int sale)
{
    try {
        DiscardEmptySale(db, sale);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Blanks around the number are ignored: " 12 " gives 12 and "abc" gives 50. Zero and negative
// numbers pass through as typed, and TableButtons and OccupiedTables then return nothing.
std::optional<int> TableCount(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 50;
}

QList<TTableButton> TableButtons(int count, int panelWidth, const QMap<int, int>& occupied)
{
    QList<TTableButton> out;
    int left = 6, top = 6;
    for (int n = 1; n <= count; ++n) {
        // The first button keeps the starting corner; the list is still empty then, so there is no
        // last entry to read.
        if (n > 1) {
            const int previous = out.last().Left;
            // The 104 is the step of 52 to the next button plus 52 for that button itself. In a
            // panel 200 wide the lefts are 6, 58 and 110; the fourth would need 214 and starts a
            // new row. Below 110 there is one button per row.
            if (previous + 104 > panelWidth) {
                left = 6;
                top += 52;
            } else {
                left = previous + 52;
            }
        }
        TTableButton b;
        b.Number = n;
        b.Name = QStringLiteral("flatMesa") + QString::number(n);
        b.Caption = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        b.Left = left;
        b.Top = top;
        b.Sale = occupied.value(n, 0);
        out << b;
    }
    return out;
}

QMap<int, int> OccupiedTables(TDatabase& db, int count)
{
    QMap<int, int> out;
    if (count < 1) return out;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT VENDA.NOTA_MESA, VENDA.NOTA_FISCAL FROM VENDA"));
    q.SQL.Add(QStringLiteral("where coalesce(venda.forma_pagamento,'')='' and venda.nota_mesa between 1 and :pTotal"));
    q.SQL.Add(QStringLiteral("and coalesce(venda.excluido,'')='' and venda.mesa_desocupada is null"));
    q.SQL.Add(QStringLiteral("and coalesce(venda.total_liquido,0)+coalesce(venda.nota_tot_rec_parcial,0)<>0"));
    q.SQL.Add(QStringLiteral("and venda.conferencia_codigo_perca is null and venda.conferencia_codigo_furo is null"));
    q.ParamByName(QStringLiteral("pTotal")).SetAsInteger(count);
    q.Open();
    // Where two open sales share a table, the one read last replaces the other.
    for (q.First(); !q.Eof(); q.Next()) out.insert(q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger());
    q.Close();
    return out;
}

std::optional<int> LowestOpenTable(TDatabase& db)
{
    // Ascending order puts negative numbers first: of -4, 7 and 502 the answer is -4. Null and 0
    // mean no number and are left out.
    const QVariant v = db.QueryValue(
        QStringLiteral("SELECT first 1 venda.nota_mesa FROM VENDA where coalesce(venda.nota_mesa,0)<>0 and ") + kOpen +
        QStringLiteral(" and ") + kContent + QStringLiteral(" order by venda.nota_mesa"));
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// A line counts while it has no cancelled quantity and its printed mark is anything but "S", null
// included.
int UnprintedLines(TDatabase& db, int sale)
{
    return db
        .QueryValue(
            QStringLiteral("select count(1) from vendaitem where vendaitem.nota_fiscal=? "
                           "and vendaitem.qtdecancelada is null and coalesce(vendaitem.vendaitem_imprimiu,'N')<>'S'"),
            {sale})
        .toInt();
}

bool LeavingAsks(TDatabase& db, const QString& lineOfBusiness, const QString& receiptPrinter, const QString& kind,
                 int sale)
{
    if (lineOfBusiness != QLatin1String("LANCHONETE") || print::NoReceiptPrinter(receiptPrinter)) return false;
    // The kind is tested first, so a table sale never costs a query.
    return kind != QLatin1String("N") && UnprintedLines(db, sale) > 0;
}

QString KindLetter(int position)
{
    switch (position) {
    case 0: return QStringLiteral("S");
    case 1: return QStringLiteral("B");
    case 2: return QStringLiteral("I");
    // Position 3 and any other value, such as -1 for no selection, end here.
    default: return QStringLiteral("N");
    }
}

QString KindOnEdit(const QString& kind, int table)
{
    // "B" with table 12 becomes "N"; with 500 or a negative parked number it stays "B".
    if (kind == QLatin1String("B") && table >= 1 && table <= 499) return QStringLiteral("N");
    return kind;
}

QList<TDeliveryPerson> DeliveryPeople(TDatabase& db)
{
    QList<TDeliveryPerson> out;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select funcionario.cod_funcionario,funcionario.nm_funcionario from funcionario"));
    q.SQL.Add(QStringLiteral("where funcionario.func_status='ATIVO'"));
    q.SQL.Add(QStringLiteral("and funcionario.func_entregador=1"));
    q.SQL.Add(QStringLiteral("order by 2"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) out << TDeliveryPerson{q.Fields(0)->AsInteger(), q.Fields(1)->AsString()};
    q.Close();
    return out;
}

QVariant ChosenPersonCode(const QString& shown, int index, const QStringList& codes)
{
    // The row must exist in `codes`, which runs parallel to the names shown; the null result
    // stands for no person.
    if (shown.isEmpty() || index < 0 || index >= codes.size()) return {};
    return codes[index].toInt();
}

TDeliveryLists DeliveryLists(const QList<TDeliveryPerson>& people)
{
    TDeliveryLists out;
    for (const TDeliveryPerson& p : people) {
        out.Names << p.Name;
        out.Codes << QString::number(p.Code);
    }
    return out;
}

QString FreeText(const QString& description)
{
    const int bar = description.indexOf(QLatin1Char('|'));
    if (bar < 0) return description;
    // The size test keeps at() in range when the bar is the last character; the result is then
    // empty. Only one blank is dropped, so "PIX |  gate" keeps the second.
    const int from = bar + 1 < description.size() && description.at(bar + 1) == QLatin1Char(' ') ? bar + 2 : bar + 1;
    return description.mid(from);
}

TChange DeliveryChange(const TChangeInput& in)
{
    TChange out;
    // The old generated part is cut off before a new one is put in front, so repeated calls
    // replace it and do not pile up.
    const QString kept = FreeText(in.Description);
    QString generated;
    if (in.Payment == QLatin1String("DINHEIRO") && in.DeliveryKind) {
        // Paying with 50 and 0 for a remaining 38 gives a change of 12.
        out.Change = in.PaidFor + in.PaidFor2 - in.Remaining;
        generated = in.Payment + QStringLiteral(" TROCO P/") + in.PaidForText + QStringLiteral(" = ") +
                    rtl::FormatCurr(QStringLiteral("0.00"), out.Change) + QStringLiteral(" | ");
    } else {
        out.Change = rtl::Currency();
        generated = in.Payment + QStringLiteral(" | ");
    }
    out.Description = generated + kept;
    return out;
}

} // namespace cadVendaMercadoMesas
