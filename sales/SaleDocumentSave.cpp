/*
 * Writes a sale or purchase with its lines, money, stock and header as one unit, and also excludes
 * a document or stores header and detail changes on their own. A save goes through a lock retry
 * into one body that draws the number, gives old stock back, writes lines and money, then the
 * header, and moves stock last. Columns the save decides itself are gathered on the way and
 * written with the header, so steps that set them must come before it. Changes to rows that were
 * read compare the stored row with the read one and raise a conflict when it differs. Totals take
 * a separate path from the other header columns.
 */
#include "sales/SaleDocumentSave.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentParts.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QDateTime>

#include <algorithm>

namespace SaleDocumentSave {

namespace {

namespace R = CadVendaRules;

using TColumnValues = QList<QPair<QString, QVariant>>;

// ValueOf returns an invalid variant for a column the row lacks, so through this test an absent
// column and a null one read alike.
bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A letter, then letters, digits, '_' or '$': checked by hand, since every column of every row
// written passes here.
bool ColumnName(const QString& column)
{
    if (column.isEmpty()) return false;
    for (qsizetype i = 0; i < column.size(); ++i) {
        const char16_t c = column.at(i).unicode();
        // The name goes into the SQL text between double quotes, where a quote inside it would end
        // the identifier. NR_PARCELAS passes; 1NF and _NF are refused, because the first character
        // has to be a letter.
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'_' || c == u'$'))) return false;
    }
    return true;
}

// Firebird takes a quoted identifier with its exact case, hence the upper-casing. A name that
// fails ColumnName raises instead of reaching the statement.
QString Quoted(const QString& column)
{
    if (!ColumnName(column))
        throw EDatabaseError(QStringLiteral("coluna inválida na gravação do documento: %1").arg(column));
    return QLatin1Char('"') + column.toUpper() + QLatin1Char('"');
}

// A column's value in a row; the last one given wins.
QVariant ValueOf(const TColumnValues& row, const QString& column)
{
    for (qsizetype i = row.size() - 1; i >= 0; --i)
        if (row[i].first.compare(column, Qt::CaseInsensitive) == 0) return row[i].second;
    return {};
}

// Replaces the value where the column already stands, comparing names without regard to case, and
// appends it otherwise. Setting a column twice through here therefore leaves one entry with the
// later value.
void Put(TColumnValues& row, const QString& column, const QVariant& value)
{
    for (auto& [c, v] : row)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    row.append({column, value});
}

// The where clause of a row as it was read: a change that finds it changed writes nothing.
QString WhereRead(const TColumnValues& read, QVariantList& params)
{
    // A null needs IS NULL, since "= ?" is not true for a null. A row read as NF null and FRETE
    // '1' gives "NF" IS NULL AND "FRETE" = ? with one parameter. The values are appended to
    // params, so the caller must already have added those of its SET part.
    QStringList conds;
    for (const auto& [column, value] : read) {
        if (IsNull(value)) {
            conds << Quoted(column) + QStringLiteral(" IS NULL");
        } else {
            conds << Quoted(column) + QStringLiteral(" = ?");
            params << value;
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

// Writes one pending row. An insert needs just its values; an update or a delete also needs the
// row as read, which becomes its where clause. The table name is put into the text as given, so
// callers pass a fixed name or one checked against DocumentTables.
void WriteChange(TDatabase& db, const QString& table, const TPendingChange& c)
{
    const QString target = QLatin1Char('"') + table + QLatin1Char('"');
    QVariantList params;
    QString sql;
    if (c.Kind == usInserted) {
        const qsizetype n = c.Values.size();
        // An INSERT with an empty column list is not valid SQL, so a row without values takes the
        // database's defaults.
        if (n == 0) {
            data::CachedExec(db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target));
            return;
        }
        // Sized first and filled in place: a rental or a stay writes several rows of some fifty
        // columns each, and this text is built for every one of them.
        static const QString head = QStringLiteral("INSERT INTO "), values = QStringLiteral(") VALUES (");
        // The 2 is " (", the 1 the closing parenthesis, the 4 the two ", " separators each further
        // column brings, and the last n the question marks; the loop adds the names with their
        // quotes. For "VENDA" with NF and FRETE: 12 + 7 + 2 + 10 + 1 + 4 + 2 = 38, then 4 + 7 for
        // the names, 49 characters in all.
        qsizetype size = head.size() + target.size() + 2 + values.size() + 1 + (n - 1) * 4 + n;
        for (const auto& [column, value] : c.Values) {
            if (!ColumnName(column))
                throw EDatabaseError(QStringLiteral("coluna inválida na gravação do documento: %1").arg(column));
            size += column.size() + 2;
        }
        // The buffer starts uninitialised and is filled through a raw pointer, so the size above
        // must match exactly what is written below. A change to the text's shape has to be made in
        // both places, or the statement ends in garbage or the writes run past the buffer.
        sql = QString(size, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(sql.data());
        auto put = [&out](const QString& text) {
            std::copy(text.utf16(), text.utf16() + text.size(), out);
            out += text.size();
        };
        put(head);
        put(target);
        *out++ = u' ';
        *out++ = u'(';
        params.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            if (i) *out++ = u',', *out++ = u' ';
            *out++ = u'"';
            // Upper-casing by arithmetic is enough because ColumnName has already limited the
            // letters to A to Z and a to z; it also keeps the length unchanged, which the computed
            // size relies on.
            for (const QChar ch : c.Values[i].first) {
                const char16_t u = ch.unicode();
                *out++ = (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
            }
            *out++ = u'"';
            params << c.Values[i].second;
        }
        put(values);
        for (qsizetype i = 0; i < n; ++i) {
            if (i) *out++ = u',', *out++ = u' ';
            *out++ = u'?';
        }
        *out++ = u')';
        data::CachedExec(db, sql, params);
        return;
    }
    // An empty read row would leave the WHERE without a condition, so the change is refused.
    if (c.Read.isEmpty()) throw EDatabaseError(QStringLiteral("%1: alteração sem a linha lida").arg(table));
    if (c.Kind == usModified) {
        // Nothing to set means no statement at all, and so no check that the row is still as read.
        if (c.Values.isEmpty()) return;
        QStringList sets;
        for (const auto& [column, value] : c.Values) {
            sets << Quoted(column) + QStringLiteral(" = ?");
            params << value;
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(target, sets.join(QStringLiteral(", ")));
    } else if (c.Kind == usDeleted) {
        sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(target);
    } else {
        return;
    }
    sql += WhereRead(c.Read, params);
    // No row matched: it is gone, or one of the compared columns holds another value now. The
    // exception stops the caller's remaining writes.
    if (data::CachedExecCount(db, sql, params) == 0)
        throw EUpdateConflict(
            QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (%1)").arg(table));
}

// The header as it was read, locked for this transaction; gone or changed since raises
// EUpdateConflict.
void HoldAsRead(TDatabase& db, const TColumnValues& read)
{
    if (read.isEmpty()) throw EDatabaseError(QStringLiteral("VENDA: alteração sem a linha lida"));
    QVariantList params;
    // WITH LOCK keeps the row from being changed by another transaction until this one ends, which
    // matters here because the totals are written by a separate statement afterwards.
    const QString sql =
        QStringLiteral("SELECT 1 FROM \"VENDA\" WHERE ") + WhereRead(read, params) + QStringLiteral(" WITH LOCK");
    // The statement selects the constant 1, so a null can come from no row but not from a stored
    // value.
    if (IsNull(data::CachedValue(db, sql, params)))
        throw EUpdateConflict(
            QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (VENDA)"));
}

// The header with the save's own columns: its change, or an update of those columns alone.
void WriteHeader(TDatabase& db, const TDocument& in, const TColumnValues& own)
{
    // With a header edit, the screen's values and the save's own are merged into one change.
    // Without one, the own columns are updated by the document's key alone, with no comparison
    // against a read row.
    if (in.Header) {
        TPendingChange c{in.Header->New ? usInserted : usModified, in.Header->Read, in.Header->Values()};
        // The save's own columns are the last word on a total the screen changed too.
        SaleDocument::TTotalsWrite totals = in.Totals;
        // SetNamed tells whether a column is one of the totals and, if so, records it in the
        // probe. The screen's change to that same total is then dropped, so that the save's own
        // value is the one left when the totals are collected below.
        for (const auto& [column, value] : own) {
            SaleDocument::TTotalsWrite probe;
            if (!probe.SetNamed(column, value)) continue;
            totals.Changes.removeIf(
                [&](const SaleDocument::TTotalsWrite::TChange& t) { return t.Column == probe.Changes.front().Column; });
        }
        for (const auto& [column, value] : own) {
            if (c.Kind == usInserted) {
                // A null is left out of the insert, and a value the screen gave for that column
                // goes with it, so the column gets the database's default.
                if (IsNull(value)) {
                    c.Values.removeIf([&](const QPair<QString, QVariant>& p) {
                        return p.first.compare(column, Qt::CaseInsensitive) == 0;
                    });
                    continue;
                }
            } else {
                const QVariant read = ValueOf(c.Read, column);
                // An own value equal to the one read needs no write, and the screen's change to
                // the column is dropped as well. If NF was read as 120 and the save sets 120, NF
                // leaves the update; if it sets 121, Put below replaces whatever the screen had.
                if (IsNull(read) == IsNull(value) && (IsNull(value) || read == value)) {
                    c.Values.removeIf([&](const QPair<QString, QVariant>& p) {
                        return p.first.compare(column, Qt::CaseInsensitive) == 0;
                    });
                    continue;
                }
            }
            Put(c.Values, column, value);
        }
        // The totals go through the sale's one write of them. The other columns are written as
        // read, and a change of totals alone still finds the header as read (and holds it), so a
        // header another station changed since is refused either way.
        c.Values.removeIf([&](const QPair<QString, QVariant>& p) { return totals.SetNamed(p.first, p.second); });
        // This has to come before StoreTotals: the row as read may include totals, and once these
        // are rewritten the comparison would no longer match. An inserted header also has to exist
        // before its totals can be stored.
        if (c.Kind == usModified && c.Values.isEmpty() && !totals.Changes.isEmpty()) HoldAsRead(db, c.Read);
        else WriteChange(db, QStringLiteral("VENDA"), c);
        if (!totals.Changes.isEmpty() && !SaleDocument::StoreTotals(db, in.Document, totals))
            throw EUpdateConflict(
                QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (VENDA)"));
        return;
    }
    // No header edit and no own column: the header stays untouched.
    if (own.isEmpty()) return;
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : own) {
        sets << Quoted(column) + QStringLiteral(" = ?");
        params << value;
    }
    params << in.Document;
    data::CachedExec(
        db, QStringLiteral("UPDATE VENDA SET %1 WHERE NOTA_FISCAL = ?").arg(sets.join(QStringLiteral(", "))), params);
}

// The whole write, inside the caller's transaction.
void Body(TDatabase& db, const TDocument& in, const TAnswers& answers, TResult& out)
{
    // The order matters throughout: answers, number, return of old stock, lines, money, header,
    // delivery state, the kinds' rows, fiscal quantities, new stock. It can run more than once for
    // one save, so what it leaves in `out` must be reset by Save or be fit to reuse.
    const QVariant key = in.Document;
    TColumnValues row = in.HeaderRow; // the header as it will be stored
    TColumnValues own;                // the columns the save sets itself
    // Both copies are needed: `row` lets later steps read the value through ValueOf, and `own` is
    // what WriteHeader stores. A value put in `row` alone would not be stored by WriteHeader.
    auto set = [&](const QString& column, const QVariant& value) {
        Put(row, column, value);
        Put(own, column, value);
    };
    // The kinds' parts check the document before anything is written.
    const QList<SaleDocumentParts::TPart> parts = SaleDocumentParts::Parts();
    // The parts see the header row before the number and the received totals are set in it.
    for (const SaleDocumentParts::TPart& part : parts)
        if (part.Validate) part.Validate(db, SaleDocumentParts::TSaving{in, row, key});
    // The answers.
    if (answers.ClienteMarcado > 0)
        db.ExecSQL(QStringLiteral("update clientes set cli_cli_sn='S' where clientes.cod_cliente=?"),
                   {answers.ClienteMarcado});
    if (answers.ClienteCredito > 0) MoneyRows::GiveCredit(db, answers.ClienteCredito, rtl::Currency(answers.Credito));
    if (answers.ApagarBaixas) {
        // The old cash movements go before the new money is written further down; the flag lets
        // the caller know that they were removed.
        SaleDocumentMoney::DropOldMovements(db, in.Document);
        out.CashDeleted = true;
    }
    // The definitive number now, so that the journal and the instalments carry it.
    const bool numberedWhenSold =
        std::any_of(in.Kinds.begin(), in.Kinds.end(), [](const auto& k) { return k && k->NumberedWhenSold(); });
    // Each source fills its own column: NR_ORCAMENTO for a quote, NF for the generator and for a
    // rental.
    switch (in.NumberSource) {
    case R::TNumberSource::Generator:
        // A number is drawn once per document. If the first attempt draws 1501 and then meets a
        // lock conflict, the second finds 1501 here and uses it instead of drawing another.
        if (out.DrawnNumber <= 0) out.DrawnNumber = CadVendaNumbers::DrawSaleNumber(db);
        set(QStringLiteral("NF"), out.DrawnNumber);
        break;
    case R::TNumberSource::Rental: set(QStringLiteral("NF"), CadVendaNumbers::NextRentalNumber(db)); break;
    case R::TNumberSource::Quote:
        set(QStringLiteral("NR_ORCAMENTO"), CadVendaNumbers::DefinitiveQuoteNumber(db));
        break;
    // The draw depends on the stored row still being a quote ('S') without a number while the row
    // to be written says 'N'. Once the sale is stored, that query finds nothing, so a later save
    // keeps its number. A number typed by the user is left alone.
    case R::TNumberSource::None:
        // A stored proposal of such a kind (a stay checked out) becomes a sale now: its number
        // comes from the generator, as a new sale's does, not from the proposal the screen
        // showed, which another document could draw.
        if (numberedWhenSold && in.Exit && !in.NumberTyped &&
            ValueOf(row, QStringLiteral("BO_ORCAMENTO")) == QStringLiteral("N") &&
            db.QueryValue(QStringLiteral("SELECT 1 FROM VENDA WHERE NOTA_FISCAL = ? AND BO_ORCAMENTO = 'S' AND "
                                         "COALESCE(NF, 0) = 0"),
                          {in.Document})
                .isValid()) {
            if (out.DrawnNumber <= 0) out.DrawnNumber = CadVendaNumbers::DrawSaleNumber(db);
            set(QStringLiteral("NF"), out.DrawnNumber);
        }
        break;
    }
    // Read after the switch, so that a number just set is seen. The column is the document's own
    // NumberColumn, or NF when none is named; a null leaves the log text without a number.
    const QVariant numberValue = ValueOf(row, in.NumberColumn.isEmpty() ? QStringLiteral("NF") : in.NumberColumn);
    const QString logNumber = IsNull(numberValue) ? QString() : numberValue.toString().trimmed();
    const QVariant nf = ValueOf(row, QStringLiteral("NF"));
    // Used twice, to give the old stock back and to take the new. An exit leaves Direction empty;
    // an entry names it.
    auto moveStock = [&](const QString& log, bool reverse) {
        if (!in.StockControlled) return;
        DadosEstoque::TStockRequest r = in.Stock;
        r.Document = in.Document;
        r.Direction = in.Exit ? QString() : R::Valor::Entrada;
        r.LogText = log;
        r.Reverse = reverse;
        // The flag tells Save's caller that stock was what failed; the exception goes on so that
        // the save does not continue without its stock movement.
        try {
            DadosEstoque::Apply(db, DadosEstoque::Record(db, r));
        } catch (...) {
            out.StockFailure = true;
            throw;
        }
    };
    // The old stock of an altered document goes back before its lines are written; so does that of
    // a stored quote whose exits move stock (a stay saved again at its changes and its check-out),
    // which would otherwise be taken once more at each save.
    const bool storedQuote = in.Exit && in.Stock.QuotesMoveExits && !(in.Header && in.Header->New);
    // An altered sale with number 120 logs "EXTORNO VENDA 120" here and "ALTERAÇÃO VENDA 120" at
    // the end. A stored quote that was not altered logs the same return, then "VENDA 120". A
    // document without a header edit counts as stored.
    if (in.Altered || storedQuote)
        moveStock((in.Exit ? QStringLiteral("EXTORNO VENDA ") : QStringLiteral("EXTORNO COMPRA ")) + logNumber, true);
    for (const SaleLines::TLineEdit& edit : in.LineEdits) SaleLines::WriteLineEdit(db, edit);
    for (const SaleLines::TNewLine& line : in.Lines) SaleLines::InsertLine(db, line);
    for (const TRows& rows : in.Details) {
        // The lines are the document's typed ones, never a dataset's changes.
        if (rows.Table.compare(QLatin1String("VENDAITEM"), Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("VENDAITEM: as linhas do documento vão como linhas tipadas"));
        WriteRows(db, rows);
    }
    // Takes the number found above, so it has to follow the switch that draws it.
    SaleDocumentMoney::Write(db, in.Document, in.Money, in.Exit, nf);
    // The receipt totals of an exit, from the stored partial receipts.
    if (in.Exit) {
        // Each amount is coalesced on its own, as one null would make the row's whole sum null.
        // Partial receipts of 50 in cash and 30 by card with 10 of change give 70; with
        // TOTAL_LIQUIDO 200 the remainder stored is 130. Without partial receipts the sum is null
        // and reads as 0.
        const rtl::Currency received(
            data::CachedValue(db,
                              QStringLiteral("select "
                                             "sum(coalesce(vl_rec_dinheiro,0)+coalesce(vl_rec_banco,0)+"
                                             "coalesce(vl_cartao_credito,0)+"
                                             "coalesce(vl_rec_cheque,0)-coalesce(vl_troco_dinheiro,0)-"
                                             "coalesce(vl_troco_banco,0)-"
                                             "coalesce(vl_troco_cheque,0)) as SomaParcial from receber "
                                             "where receber.status='PARCIAL' "
                                             "and receber.nota_fiscal=?"),
                              {key})
                .toDouble());
        // Both columns are set together, and just when the received amount differs from the
        // header's; a null there counts as 0.
        if (received != rtl::Currency(ValueOf(row, QStringLiteral("NOTA_TOT_REC_PARCIAL")).toDouble())) {
            set(QStringLiteral("NOTA_TOT_REC_PARCIAL"), received.ToDouble());
            set(QStringLiteral("NOTA_TOT_RESTANTE"),
                ValueOf(row, QStringLiteral("TOTAL_LIQUIDO")).toDouble() - received.ToDouble());
        }
    }
    // Comes after the last call of `set`, because `own` has to be complete when the header is
    // written.
    WriteHeader(db, in, own);
    // The delivery state from the stored lines.
    const QVariant delivered = SaleLines::StoreDeliveryState(db, key);
    // Gives the caller the values the save chose, so that they can be shown without reading the
    // sale again. ENTREGUE is added here and not to `own`, since StoreDeliveryState has dealt with
    // it after the header.
    out.Stored = own;
    Put(out.Stored, QStringLiteral("ENTREGUE"), delivered);
    // The kinds' own rows (a stay's check-out, the rooms of a stay or a rental).
    for (const SaleDocumentParts::TPart& part : parts)
        if (part.Write) part.Write(db, SaleDocumentParts::TSaving{in, row, key});
    // Every instalment carries the document's number.
    if (!IsNull(nf) && !nf.toString().isEmpty())
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, key},
                          MoneyRows::TColumns().Set("NF", nf));
    // The fiscal quantities and the stock of the document.
    if (in.FiscalQuantities)
        data::CachedExec(
            db, QStringLiteral("update vendaitem set vendaitem.qt_fiscal=vendaitem.qtde where vendaitem.nota_fiscal=?"),
            {key});
    else
        data::CachedExec(db,
                         QStringLiteral("update vendaitem set vendaitem.qt_fiscal=null where vendaitem.nota_fiscal=? "
                                        "and vendaitem.qt_fiscal is not null"),
                         {key});
    // The wording depends on direction and on whether the document was altered; the number is
    // appended when the stock is moved.
    const QString log = in.Exit ? (in.Altered ? QStringLiteral("ALTERAÇÃO VENDA ") : QStringLiteral("VENDA "))
                                : (in.Altered ? QStringLiteral("ALTERAÇÃO COMPRA ") : QStringLiteral("COMPRA "));
    moveStock(log + logNumber, false);
}

} // namespace

// An unset field is absent from the result, which means the column is left as it is. The typed
// fields come first and the free columns after them.
QList<QPair<QString, QVariant>> THeaderEdit::Values() const
{
    TColumnValues v;
    if (CodCliente) v.append({QStringLiteral("COD_CLIENTE"), *CodCliente});
    if (NrParcelas) v.append({QStringLiteral("NR_PARCELAS"), *NrParcelas});
    if (CodTransportadora) v.append({QStringLiteral("COD_TRANSPORTADORA"), *CodTransportadora});
    if (FormaPagamento) v.append({QStringLiteral("FORMA_PAGAMENTO"), *FormaPagamento});
    if (Frete) v.append({QStringLiteral("FRETE"), *Frete});
    return v + Columns;
}

// Splits changed columns into the typed fields and the free list; Values joins them again. Names
// are upper-cased so that the comparisons below match whatever case the screen used.
THeaderEdit HeaderEditFrom(bool isNew, const QList<QPair<QString, QVariant>>& read,
                           const QList<QPair<QString, QVariant>>& changed)
{
    THeaderEdit e;
    e.New = isNew;
    e.Read = read;
    for (const auto& [name, value] : changed) {
        const QString column = name.toUpper();
        // A typed field can say "not changed" or hold a value, but not "set to null", so a null
        // goes to the free list under its name. FRETE changed to null ends as "FRETE" = ? with a
        // null parameter; FRETE changed to '1' goes to the typed field.
        if (IsNull(value)) e.Columns.append({column, value});
        else if (column == QLatin1String("COD_CLIENTE")) e.CodCliente = value.toInt();
        else if (column == QLatin1String("NR_PARCELAS")) e.NrParcelas = value.toInt();
        else if (column == QLatin1String("COD_TRANSPORTADORA")) e.CodTransportadora = value.toInt();
        else if (column == QLatin1String("FORMA_PAGAMENTO")) e.FormaPagamento = value.toString();
        else if (column == QLatin1String("FRETE")) e.Frete = value.toString();
        else e.Columns.append({column, value});
    }
    return e;
}

// The tables WriteRows accepts. Their names are placed in the SQL text, so the list is also what
// keeps other text out of it; a new detail table has to be added here before its rows can be
// written.
const QStringList& DocumentTables()
{
    static const QStringList tables{
        QStringLiteral("VENDA"),      QStringLiteral("VENDAITEM"),       QStringLiteral("CAD_VENDAITEMCOMPL"),
        QStringLiteral("CAD_FRETE"),  QStringLiteral("CAD_ODONTOGRAMA"), QStringLiteral("CAD_FORMAPGTONFE"),
        QStringLiteral("CAD_ROUPAS"), QStringLiteral("CAD_NFREF"),       QStringLiteral("CAD_CTE"),
        QStringLiteral("CAD_MDFE"),   QStringLiteral("CAD_COLUNAS")};
    return tables;
}

// Opens no transaction: Body calls it inside the save's, StoreRows inside its own. Rows are
// written in the order given, and the first that fails raises and leaves the rest unwritten.
void WriteRows(TDatabase& db, const TRows& rows)
{
    const QString table = rows.Table.toUpper();
    if (!DocumentTables().contains(table))
        throw EDatabaseError(QStringLiteral("tabela inválida na gravação do documento: %1").arg(rows.Table));
    // Sale lines are turned into their typed form and written by SaleLines, so they do not pass
    // through WriteChange as the other tables' rows do.
    const bool lines = table == QLatin1String("VENDAITEM");
    for (const TPendingChange& c : rows.Changes) {
        if (!lines) WriteChange(db, table, c);
        else if (c.Kind == usInserted) SaleLines::StoreGivenLine(db, SaleLines::NewLineFrom(c.Values));
        else if (c.Kind == usModified || c.Kind == usDeleted)
            SaleLines::WriteLineEdit(db, SaleLines::LineEditFrom(c.Kind == usDeleted, c.Read, c.Values));
    }
}

// WriteRows in a transaction of its own, for rows stored apart from a document. The commit comes
// after the last row, so a row that raises leaves it unreached.
void StoreRows(TDatabase& db, const TRows& rows)
{
    if (rows.Changes.empty()) return;
    TTransactionGuard guard(&db, QStringLiteral("gravar ") + rows.Table);
    WriteRows(db, rows);
    guard.Commit();
}

// Turns a dataset's pending changes into header edits for StoreHeader. Of the row as read it keeps
// just the key, so these updates do not compare the other columns: the last writer of a column
// wins.
QList<THeaderEdit> HeaderEditsByKey(const std::vector<TPendingChange>& changes)
{
    QList<THeaderEdit> out;
    for (const TPendingChange& c : changes) {
        if (c.Kind == usDeleted) throw EDatabaseError(QStringLiteral("VENDA: uma venda não se apaga; ela é excluída"));
        if (c.Kind == usInserted) {
            out << HeaderEditFrom(true, {}, c.Values);
            continue;
        }
        if (c.Kind != usModified || c.Values.isEmpty()) continue;
        // When the row read has no NOTA_FISCAL the edit keeps an empty Read, which StoreHeader
        // refuses.
        TColumnValues key;
        if (const QVariant k = ValueOf(c.Read, QStringLiteral("NOTA_FISCAL")); !IsNull(k))
            key.append({QStringLiteral("NOTA_FISCAL"), k});
        out << HeaderEditFrom(false, key, c.Values);
    }
    return out;
}

// All edits share one transaction: a conflict on the third leaves the first two uncommitted. An
// inserted header goes to WriteChange with its totals among the other columns; a changed one has
// them split off.
void StoreHeader(TDatabase& db, const QList<THeaderEdit>& edits)
{
    if (edits.isEmpty()) return;
    TTransactionGuard guard(&db, QStringLiteral("gravar VENDA"));
    for (const THeaderEdit& e : edits) {
        const TColumnValues values = e.Values();
        if (e.New) {
            WriteChange(db, QStringLiteral("VENDA"), TPendingChange{usInserted, {}, values});
            continue;
        }
        if (values.isEmpty()) continue;
        const QVariant key = ValueOf(e.Read, QStringLiteral("NOTA_FISCAL"));
        if (IsNull(key)) throw EDatabaseError(QStringLiteral("VENDA: alteração sem a linha lida"));
        // The totals go through the sale's one write of them; the other columns in one update.
        SaleDocument::TTotalsWrite totals;
        QStringList sets;
        QVariantList params;
        for (const auto& [column, value] : values) {
            // SetNamed takes the column into `totals` when it is one of them and returns false
            // otherwise, so each column ends in exactly one of the two writes.
            if (totals.SetNamed(column, value)) continue;
            sets << Quoted(column) + QStringLiteral(" = ?");
            params << value;
        }
        // Last, to match the final placeholder, the key in the WHERE.
        params << key;
        // Either half is skipped when it has nothing to write. A change of FRETE alone runs the
        // update and no totals write; a change of totals alone the reverse. When the update finds
        // no row, the totals are not tried.
        const bool found = (sets.isEmpty() || data::CachedExecCount(db,
                                                                    QStringLiteral("UPDATE \"VENDA\" SET %1 WHERE "
                                                                                   "\"NOTA_FISCAL\" = ?")
                                                                        .arg(sets.join(QStringLiteral(", "))),
                                                                    params) > 0) &&
                           (totals.Changes.isEmpty() || SaleDocument::StoreTotals(db, key.toInt(), totals));
        if (!found)
            throw EUpdateConflict(
                QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (VENDA)"));
    }
    guard.Commit();
}

// Failures do not leave as exceptions: the result carries Saved or the captured Failure, so the
// caller has to look at it. DrawnNumber is filled even then, and a later call given it in the
// document uses it again.
TResult Save(TDatabase& db, const TDocument& document, const TAnswers& answers)
{
    TResult out;
    out.DrawnNumber = document.DrawnNumber;
    try {
        // A lock conflict rolls the whole save back and runs it again from the same document; a
        // number already drawn is kept.
        data::RunWithLockRetry(db, QStringLiteral("salvar documento"),
                               data::BusyMessage(QStringLiteral("Este documento ou um de seus produtos")), [&] {
                                   // Reset at each attempt, or a flag set by a run that was rolled
                                   // back would describe the one that succeeded. DrawnNumber is
                                   // left out of this on purpose of the retry.
                                   out.CashDeleted = false;
                                   out.StockFailure = false;
                                   out.Stored.clear();
                                   Body(db, document, answers, out);
                               });
        out.Saved = true;
    } catch (...) {
        // Kept as an exception pointer, so that the caller can rethrow it with its original type,
        // such as a conflict.
        out.Failure = std::current_exception();
    }
    return out;
}

namespace {
// An empty text becomes a null of string type; a longer one is cut to the column's width, so 120
// characters given a width of 100 keep their first 100.
QVariant Nullable(const QString& text, int width)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.left(width));
}
} // namespace

// Adds up the instalments that used credit or carry a card number, for the refund made when a sale
// is excluded.
rtl::Currency CreditUsed(TDatabase& db, int document)
{
    // A card instalment paid partly with credit gives back the credit, not its whole value.
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select coalesce(VL_REC_CREDCLI,0) as CREDITO, coalesce(VL_PARCELA,0) as PARCELA, "
                             "coalesce(NR_CARTAO,0) as CARTAO from RECEBER where NOTA_FISCAL=:pNota "
                             "and (VL_REC_CREDCLI>0 or NR_CARTAO>0)"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(document);
    rtl::Currency used{};
    for (q.Open(); !q.Eof(); q.Next()) {
        // With a credit of 30 on an instalment of 100 the row adds 30; a card row with credit 0
        // and the same instalment adds 100. Each amount is rounded to cents before it is added, so
        // the total is a sum of rounded amounts.
        const rtl::Currency credit = rtl::Currency(q.FieldByName(QStringLiteral("CREDITO"))->AsFloat());
        if (credit > rtl::Currency()) used += rtl::RoundCents(credit);
        else used += rtl::RoundCents(rtl::Currency(q.FieldByName(QStringLiteral("PARCELA"))->AsFloat()));
    }
    return used;
}

namespace {
// Marks the document and its lines excluded and undoes what hangs on it: untransmitted fiscal
// notes, stock, credit and merge marks. The header and lines themselves stay stored.
void ExcludeBody(TDatabase& db, const TExclusion& x, TExcluded& out)
{
    const int nota = x.Document;
    // Read with a lock, so that of two stations excluding the same sale the second waits or
    // conflicts instead of also reading it as not excluded. Stock and credit depend on this value.
    const QVariant stored =
        db.QueryValue(QStringLiteral("select coalesce(EXCLUIDO,'N') from VENDA where NOTA_FISCAL=? with lock"), {nota});
    // The body may run again after a lock conflict, so the results of the earlier attempt are
    // cleared first.
    out = {};
    out.Before = stored.isValid() && stored.toString() == QLatin1String("S");
    const QDateTime now = QDateTime::currentDateTime();
    // The log entry names the rooms, found as the lines whose SERVICO begins with APTO. The
    // description is cut to 150 characters and the room list to 100; an empty list is stored as
    // null.
    if (x.StayLog) {
        QStringList rooms;
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select SERVICO from VENDAITEM where NOTA_FISCAL=:pNota and SERVICO like 'APTO%'"));
        q.ParamByName(QStringLiteral("pNota")).SetAsInteger(nota);
        for (q.Open(); !q.Eof(); q.Next()) rooms << q.FieldByName(QStringLiteral("SERVICO"))->AsString();
        q.Close();
        const QString list = RoomList(rooms);
        const QString text =
            (x.CheckIn ? QStringLiteral("EXCLUSÃO CHECK-IN ") : QStringLiteral("EXCLUSÃO CHECK-OUT ")) +
            QStringLiteral("APTO(S) ") + list + QStringLiteral(" - VLR.: ") +
            rtl::FormatCurr(QStringLiteral("######0.00"), x.Total);
        db.ExecSQL(QStringLiteral("insert into CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DESCRICAO, LOG_APTO, "
                                  "COD_CLIENTE, LOG_DATA, LOG_ANTERIOR) "
                                  "values (?,?,?,?,?,?,?)"),
                   {x.User, QStringLiteral("EXCLUSÃO"), text.left(150), Nullable(list, 100), x.Customer, now,
                    QString::number(x.Total.ToDouble(), 'f', 2)});
    }
    db.ExecSQL(QStringLiteral("delete from CAD_ODONTOGRAMA where NOTA_FISCAL=?"), {nota});
    // A merely numbered document has these columns empty: it goes too.
    db.ExecSQL(
        QStringLiteral("delete from CAD_NFE where VENDA_NOTAFISCAL=? and coalesce(NFE_TRANSMITIDA,'')<>'SIM' and "
                       "coalesce(NFE_CANCELADA,'')<>'SIM'"),
        {nota});
    // Has to follow the delete above: the issuer is cleared when no CAD_NFE row is left for the
    // sale. A transmitted or cancelled note survives that delete, and the sale then keeps its
    // issuer.
    db.ExecSQL(QStringLiteral("update VENDA set NF_EMISSOR=null where NOTA_FISCAL=? and NOTA_FISCAL not in "
                              "(select VENDA_NOTAFISCAL from CAD_NFE where VENDA_NOTAFISCAL=?)"),
               {nota, nota});
    db.ExecSQL(QStringLiteral(
                   "update VENDAITEM set USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=?, EXCLUIDO='S' where NOTA_FISCAL=?"),
               {x.User, x.Authorising, nota});
    // An empty reason becomes null, and the coalesce then keeps the reason already stored.
    // COD_CFOP has no such fallback: an empty one is stored as null.
    db.ExecSQL(
        QStringLiteral("update VENDA set EXCLUIDO='S', USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=?, NOTA_DTEXCLUSAO=?, "
                       "NOTA_MOTIVOCANC=coalesce(?, NOTA_MOTIVOCANC), COD_CFOP=? where NOTA_FISCAL=?"),
        {x.User, x.Authorising, now, Nullable(x.Reason, 100), Nullable(x.Cfop, 10), nota});
    // A sale that was already excluded gets neither its stock nor its credit returned a second
    // time.
    if (x.Stock && !out.Before) DadosEstoque::Apply(db, DadosEstoque::Record(db, *x.Stock));
    if (x.RefundCredit && !out.Before) {
        const rtl::Currency used = CreditUsed(db, nota);
        if (used > rtl::Currency() && !x.Customer.isNull()) {
            const int customer = x.Customer.toInt();
            // Refunded is filled only when the credit was really given, so the caller can tell a
            // refund from an attempt that changed nothing.
            if (x.CardHoldersOnly ? MoneyRows::GiveCardHolderCredit(db, customer, used)
                                  : MoneyRows::GiveCredit(db, customer, used))
                out.Refunded = used;
        }
    }
    // Releases the sales that carry this merge code in either column, then the excluded sale's own
    // COD_UNIFICANDO, whatever code it holds.
    if (x.UndoMerge) {
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICA=null where COD_UNIFICA=?"), {x.Merge});
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICANDO=null where COD_UNIFICANDO=?"), {x.Merge});
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICANDO=null where NOTA_FISCAL=?"), {nota});
    }
}
} // namespace

// Unlike Save, it lets a failure reach the caller as an exception. The result describes the last
// attempt, the one that went through.
TExcluded Exclude(TDatabase& db, const TExclusion& x)
{
    TExcluded out;
    data::RunWithLockRetry(db, QStringLiteral("excluir documento"),
                           data::BusyMessage(QStringLiteral("Este documento ou um de seus produtos")),
                           [&] { ExcludeBody(db, x, out); });
    return out;
}

// Removes notes of model NF-E that were neither transmitted nor cancelled, then clears NF_EMISSOR
// if the sale has no note of any model left. The coalesce matters: a null mark compared with 'SIM'
// would be unknown, and the draft would stay.
void DropNfeDrafts(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("NF-e drafts of the sale"));
    db.ExecSQL(QStringLiteral("delete from CAD_NFE where VENDA_NOTAFISCAL=? and coalesce(NFE_TRANSMITIDA,'')<>'SIM' "
                              "and coalesce(NFE_CANCELADA,'')<>'SIM' and NFE_MODELO='NF-E'"),
               {sale});
    db.ExecSQL(QStringLiteral("update VENDA set NF_EMISSOR=null where NOTA_FISCAL=? and not exists "
                              "(select 1 from CAD_NFE where CAD_NFE.VENDA_NOTAFISCAL=VENDA.NOTA_FISCAL)"),
               {sale});
    guard.Commit();
}

// NFSE_CANCELADA is cleared too, so a sale sent again after a cancellation no longer reads as
// cancelled.
void NfseSent(TDatabase& db, const QVariant& sale, const QString& protocol, const QString& file)
{
    db.ExecSQL(QStringLiteral("update VENDA set NFSE_PROTOCOLO=?, NFSE_TRANSMITIDA='SIM', NFSE_CANCELADA=null, "
                              "NFSE_CAMINHO=? where NOTA_FISCAL=?"),
               {protocol, file, sale});
}

// The protocol, the file and the transmitted mark stay, so a cancelled note still shows what was
// sent.
void NfseCancelled(TDatabase& db, const QVariant& sale)
{
    db.ExecSQL(QStringLiteral("update VENDA set NFSE_CANCELADA='SIM' where NOTA_FISCAL=?"), {sale});
}

// True when the sale has a row in the cash, bank or cheque table; the search stops at the first
// hit. Cheques are tied to the sale by COD_ROMANEIO. Each query selects the column it filters on,
// so a null result means no row.
bool HasSettlements(TDatabase& db, const QVariant& sale)
{
    return !db.QueryValue(QStringLiteral("SELECT first 1 caixa.nota_fiscal from caixa where caixa.nota_fiscal=?"),
                          {sale})
                .isNull() ||
           !db.QueryValue(QStringLiteral("SELECT first 1 caixa_banco.nota_fiscal from caixa_banco where "
                                         "caixa_banco.nota_fiscal=?"),
                          {sale})
                .isNull() ||
           !db.QueryValue(
                  QStringLiteral("select first 1 cheques.cod_romaneio from cheques where cheques.cod_romaneio=?"),
                  {sale})
                .isNull();
}

// The order is that of text, not of numbers: "APTO 10" comes before "APTO 2". The list is taken by
// value, so the caller's stays as it was, and repeated rooms are kept.
QString RoomList(QStringList rooms)
{
    rooms.sort();
    return rooms.join(QStringLiteral(", "));
}

// Strictly earlier: a payment at exactly `moment` does not count. An unpaid instalment has a null
// DT_PGTO, which fails the comparison and is passed over.
bool PaidBefore(TDatabase& db, int document, const QDateTime& moment)
{
    const QVariant paid = db.QueryValue(
        QStringLiteral(
            "select first 1 receber.dt_pgto from receber where (receber.dt_pgto<? and receber.nota_fiscal=?)"),
        {moment, document});
    return paid.isValid() && !paid.isNull();
}

} // namespace SaleDocumentSave
