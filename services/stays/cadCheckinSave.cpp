/*
 * Turns a filled rental order into VENDA and VENDAITEM rows and holds the checks meant to run
 * before that. WriteRentals drives the write: for each container, then for each row of the user's
 * list, it draws a key, takes the next quote number, builds the columns and inserts the header
 * ahead of its lines. The column builders start from StayModel's fixed values and change them
 * through Set, touching no database. The quote number is read from sales already stored, so one
 * sale must be inserted before the next is numbered. WriteRentals does not call Validate; that is
 * left to the caller.
 */
#include "services/stays/cadCheckinSave.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentMarks.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleDocumentTotalsEdits.h"
#include "services/stays/StayModel.h"
#include "services/stays/StaysRows.h"
#include "services/stays/cadCheckinRules.h"

namespace cadCheckinRules {

namespace {

using TColumns = StayModel::TColumns;

// Stores the trimmed text, or a typed null when nothing is left: " A " becomes "A", while three
// spaces become null.
QVariant TextOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
// Codes start at 1, so both unset markers of TRentalOrder end as null: Neighbourhood = -1 and
// PriceCode = 0.
QVariant IntOrNull(int v) { return v >= 1 ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); }
// The nulls keep a type: the variant reports isNull() and still says which kind of value the
// column takes.
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant NullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant NullDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }
QVariant NullDouble() { return QVariant(QMetaType(QMetaType::Double)); }

// Overwrites the column where it stands, or appends it when it is new. A column is therefore
// listed once, the order stays stable, and the last Set for a name wins. That lets the builders
// below replace StayModel's fixed values.
void Set(TColumns& c, const QString& column, const QVariant& value)
{
    for (auto& [name, v] : c)
        if (name == column) {
            v = value;
            return;
        }
    c << qMakePair(column, value);
}

// Wraps the columns as one pending insert for the sale document's row writer. It opens no
// transaction itself and relies on the one WriteRentals holds.
void Insert(TDatabase& db, const QString& table, const TColumns& columns)
{
    TPendingChange change;
    change.Kind = usInserted;
    change.Values = columns;
    SaleDocumentSave::WriteRows(db, {table, {change}});
}

} // namespace

// A Firebird generator advances outside transaction control, so a key drawn for an order that
// later rolls back is not handed out again and leaves a gap in the numbers.
int DrawSale(TDatabase& db)
{
    return data::CachedValue(
               db, QStringLiteral("select first 1 cast(gen_id(GEN_VENDA_ID, 1) as integer) from RDB$DATABASE"))
        .toInt();
}

namespace {
// The statements of one order run several times each: prepared once per connection.
qint64 NextQuote(TDatabase& db)
{
    // As the sale screen numbers quotes.
    return data::CachedValue(db,
                             CadVendaRules::HighestQuoteSql() + QStringLiteral(" and ") + CadVendaRules::LiveDocuments)
               .toLongLong() +
           1;
}
// Called once per sale, not once per line: the two lines of a combined pair must share the number
// it returns.
QVariant NextPair(TDatabase& db)
{
    return data::CachedValue(db, QStringLiteral("select gen_id(GEN_CODCOMBINADA_ID, 1) from RDB$DATABASE"));
}
} // namespace

// Builds one VENDA row. `lines` and `total` must describe the VENDAITEM rows that follow, because
// the stored totals are worked out from these two arguments and not from the lines.
TColumns HeaderColumns(const TRentalOrder& o, int sale, qint64 quote, int lines, rtl::Currency total, bool withCredit)
{
    TColumns h = StayModel::RentalHeaderFixed(o.Now);
    Set(h, QStringLiteral("NOTA_FISCAL"), sale);
    Set(h, QStringLiteral("VENDA_LETRA"), TextOrNull(o.Letter));
    Set(h, QStringLiteral("DT_VENDA"), RentalStart(o));
    for (const auto& [column, value] : SaleDocument::StoredColumns(SaleDocument::NewSaleTotals(lines, total)))
        Set(h, column, value);
    Set(h, QStringLiteral("VENDEDOR"), o.UserName.left(60));
    Set(h, QStringLiteral("NR_ORCAMENTO"), quote);
    Set(h, QStringLiteral("USUARIO_CODIGO"), o.User);
    Set(h, QStringLiteral("NOTA_DT_ENTRADA"), StaysRows::Dt(o.PlannedExit));
    Set(h, QStringLiteral("COD_CLIENTE"), o.Customer);
    // The customer got the credit once: the first sale records it.
    Set(h, QStringLiteral("VL_CREDITO"),
        withCredit && o.Credit > rtl::Currency(0) ? StaysRows::Money(o.Credit) : NullDouble());
    return h;
}

namespace {

// What every line of the order carries: form, dates, address, movement and swap.
void Common(TColumns& l, const TRentalOrder& o, int sale)
{
    // A blank form number is stored as null and not as 0, which would read like a real number.
    Set(l, QStringLiteral("VENDAITEM_OS"),
        o.FormNumber.trimmed().isEmpty() ? NullInt() : QVariant(o.FormNumber.toInt()));
    Set(l, QStringLiteral("VENDAITEM_LETRA"), TextOrNull(o.Letter));
    Set(l, QStringLiteral("NOTA_FISCAL"), sale);
    Set(l, QStringLiteral("INICIO"), RentalStart(o));
    Set(l, QStringLiteral("VENDAITEM_DT_ENTREGAR"), RentalStart(o));
    Set(l, QStringLiteral("VENDAITEM_LOCALENTREGA"), o.Address.left(150));
    Set(l, QStringLiteral("VENDAITEM_BAIRROENTREGA"), o.NeighbourhoodText.left(150));
    Set(l, QStringLiteral("VENDAITEM_CEP"), o.Cep.left(10));
    Set(l, QStringLiteral("VENDAITEM_FALARCOM"), o.Contact.left(150));
    Set(l, QStringLiteral("VENDAITEM_TELEFONE"), o.Phone);
    Set(l, QStringLiteral("VENDAITEM_TELEFONE2"), o.Phone2);
    Set(l, QStringLiteral("VENDAITEM_OBSERVACAO"), o.Remarks2.left(150));
    Set(l, QStringLiteral("BAIRRO_CODIGO"), IntOrNull(o.Neighbourhood));
    const bool swap = o.SwapSale > 0;
    // A swap overrides whatever movement the order carries. Without one, an empty movement falls
    // back to ENT.
    Set(l, QStringLiteral("VENDAITEM_TIPO_RETIRADA"),
        swap ? QString::fromLatin1(StayModel::kSwap) : (o.Movement.isEmpty() ? QStringLiteral("ENT") : o.Movement));
    Set(l, QStringLiteral("TROCA"), swap ? QVariant(QStringLiteral("S")) : NullText());
    Set(l, QStringLiteral("VENDAITEM_REF_COMBINADA"), IntOrNull(o.SwapPair));
    Set(l, QStringLiteral("VENDAITEM_DT_LCTO"), o.Now);
}

// Writes customer, quote and date onto the numbered form. It does nothing, and leaves partial
// deliveries alone too, when form control is off, there is no quote or the form number is blank.
void MarkFormNumber(TDatabase& db, const TRentalOrder& o, qint64 quote, int sale, int line)
{
    if (!o.FormNumberControl || quote <= 0 || o.FormNumber.trimmed().isEmpty()) return;
    const QString letter = o.Letter.trimmed();
    const QString mark = QStringLiteral("update cad_controleositem set cod_cliente=?, nf=?, dt_venda=? where "
                                        "cad_controleositem.controleositem_os=?");
    // Bound by position, so the order must follow the question marks: customer, nf, date, form
    // number. The letter, when there is one, goes last because its condition is appended to the
    // end of the statement.
    QVariantList params{o.Customer, quote, o.Now, o.FormNumber.toInt()};
    if (letter.isEmpty()) {
        data::CachedExec(db, mark, params);
    } else {
        params << letter;
        data::CachedExec(db, mark + QStringLiteral(" and cad_controleositem.controleositem_letra=?"), params);
    }
    SaleDocumentMarks::RemovePartialDeliveries(db, sale, line);
}

} // namespace

// Reads the user's list in the order the rows were entered. The left join keeps a row whose
// product no longer exists; it then has an empty name and unit and a cost of 0. Fields are taken
// by position, so the select list and the indexes below must change together.
QList<TListRow> ListRows(TDatabase& db, int user)
{
    QList<TListRow> out;
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral("select cad_tempentrega.cod_produto, cad_tempentrega.tempentrega_qtde, "
                       "cad_tempentrega.tempentrega_unit, cad_tempentrega.tempentrega_total, produtos.nome_produto, "
                       "produtos.unidade, produtos.custo from cad_tempentrega left join produtos on "
                       "(cad_tempentrega.cod_produto=produtos.cod_produto) where cad_tempentrega.ecf_codigo=? "
                       "order by cad_tempentrega.tempentrega_codigo"),
        {user});
    for (const QVariantList& r : rows) {
        TListRow row;
        row.Product = r.value(0).toInt();
        row.Qtde = r.value(1).toDouble();
        row.Unit = rtl::Currency(r.value(2).toDouble());
        row.Total = rtl::Currency(r.value(3).toDouble());
        row.Name = r.value(4).toString();
        row.Und = r.value(5).toString().trimmed();
        row.Cost = rtl::Currency(r.value(6).toDouble());
        out << row;
    }
    return out;
}

QDateTime RentalStart(const TRentalOrder& o) { return o.Delivery.isValid() ? o.Delivery : o.Entry; }

QVariant FirstPickup(const TRentalOrder& o)
{
    if (!o.Rental) return NullDate();
    // Counted from the entry even when a later delivery is given: an entry on 10/03 at 14:00 gives
    // 15/03 at 14:00.
    if (o.Days == 0) return o.Entry.addDays(5);
    return StaysRows::Dt(o.PlannedExit);
}

TColumns ContainerColumns(const TRentalOrder& o, int sale, int line, const QVariant& pair)
{
    TColumns l = StayModel::ContainerLineFixed(line, o.Now);
    Common(l, o, sale);
    const bool first = line == 1;
    // Both containers of a pair are picked up together: the first line's date.
    Set(l, QStringLiteral("VENDAITEM_DT_RETIRAR"), FirstPickup(o));
    const QVariant empty = first && o.Empty ? QVariant(QStringLiteral("S")) : NullText();
    Set(l, QStringLiteral("VENDAITEM_VAZIA"), empty);
    Set(l, QStringLiteral("VENDAITEM_ANTESVAZIA"), empty);
    for (const char* column : {"VL_VENDIDO", "VL_UNIT", "VL_BRUTO", "VENDAITEM_VLANTERIOR"})
        Set(l, QLatin1String(column), StaysRows::Money(first ? o.Value : o.Value2));
    Set(l, QStringLiteral("SERVICO"), QString(QLatin1String("")));
    Set(l, QStringLiteral("QTDE_PESSOAS"), o.Days);
    Set(l, QStringLiteral("VENDAITEM_DIASLOCACAO"), o.Days);
    Set(l, QStringLiteral("VENDAITEM_TAMANHO"), first ? o.Size : o.Size2);
    Set(l, QStringLiteral("PGTO_CODIGO"), IntOrNull(o.PriceCode));
    // Set on the first line alone, so a combined pair carries the quota mark once and not twice.
    Set(l, QStringLiteral("MENSALISTA"), first && o.Quota ? QVariant(QStringLiteral("S")) : NullText());
    Set(l, QStringLiteral("VENDAITEM_COMBINADA"), o.Combined ? QVariant(QStringLiteral("COMB")) : NullText());
    Set(l, QStringLiteral("VENDAITEM_CODCOMBINADA"), pair);
    return l;
}

// Builds the single line of a list row's sale. The line number is fixed at 1 because each row gets
// a sale of its own.
TColumns ServiceColumns(const TRentalOrder& o, int sale, const TListRow& row, const QVariant& pair)
{
    TColumns l = StayModel::ContainerLineFixed(1, o.Now);
    Common(l, o, sale);
    Set(l, QStringLiteral("UNIDADE"), row.Und.isEmpty() ? QStringLiteral("UN") : row.Und);
    Set(l, QStringLiteral("QTDE"), row.Qtde);
    Set(l, QStringLiteral("VENDAITEM_DT_RETIRAR"), o.Rental ? StaysRows::Dt(o.PlannedExit) : NullDate());
    // Sold and gross values take the row's total, the unit columns its unit price: 3 units at
    // 10,00 store 30,00 and 10,00.
    Set(l, QStringLiteral("VL_VENDIDO"), StaysRows::Money(row.Total));
    Set(l, QStringLiteral("VL_BRUTO"), StaysRows::Money(row.Total));
    Set(l, QStringLiteral("VL_UNIT"), StaysRows::Money(row.Unit));
    Set(l, QStringLiteral("VENDAITEM_VLANTERIOR"), StaysRows::Money(row.Unit));
    Set(l, QStringLiteral("VL_CUSTO"), StaysRows::Money(row.Cost));
    Set(l, QStringLiteral("SERVICO"), row.Name.left(200));
    Set(l, QStringLiteral("COD_PRODUTO"), row.Product);
    Set(l, QStringLiteral("TIPOVENDAITEM"), QStringLiteral("PRODUTO"));
    // The quantity goes into a whole-number column here, so it is rounded: 2.4 gives 2 and 2.5
    // gives 3. QTDE above keeps the fraction.
    Set(l, QStringLiteral("QTDE_PESSOAS"), o.Rental ? QVariant(qRound(row.Qtde)) : NullInt());
    Set(l, QStringLiteral("VENDAITEM_DIASLOCACAO"), o.Rental ? QVariant(o.Days) : NullInt());
    Set(l, QStringLiteral("VENDAITEM_COMBINADA"), o.Combined ? QVariant(QStringLiteral("COMB")) : NullText());
    Set(l, QStringLiteral("VENDAITEM_CODCOMBINADA"), pair);
    return l;
}

// Everything runs under one guard that is committed on the last step, so an exception on the way
// leaves the guard uncommitted. With Rental set, 3 containers and 2 list rows yield 5 sales,
// containers first in `Sales`. A customer code below 1 skips remarks and credit, but the sales are
// still written.
TRentalResult WriteRentals(TDatabase& db, const TRentalOrder& o, const std::function<void(const QString&)>& status)
{
    auto say = [&status](const QString& text) {
        if (status) status(text);
    };
    TRentalResult result;
    TTransactionGuard guard(&db, QStringLiteral("gravar locação"));
    if (o.Customer >= 1) {
        if (o.Remarks)
            StaysRows::Exec(
                db,
                QStringLiteral("update clientes set clientes.observacao=:pOBS where clientes.cod_cliente=:pCliente"),
                {{QStringLiteral("pOBS"), *o.Remarks}, {QStringLiteral("pCliente"), o.Customer}});
        if (o.Credit > rtl::Currency(0)) {
            MoneyRows::KeepCreditForNextRental(db, o.Customer, true);
            MoneyRows::GiveCredit(db, o.Customer, o.Credit);
        }
    }
    // True until the first header is written, whichever loop writes it. With no container rental,
    // the first list row records the credit instead.
    bool credit = true;
    for (int i = 1; i <= o.Containers; ++i) {
        say(QStringLiteral("Salvando Caçambas %1/%2").arg(i).arg(o.Containers));
        // Without a rental the loop still reports its progress but draws no key and writes
        // nothing.
        if (!o.Rental) continue;
        const int sale = DrawSale(db);
        // Must come after the previous sale's header insert, which raises the highest quote;
        // numbering several sales in advance would give them the same number.
        const qint64 quote = NextQuote(db);
        result.LastQuote = quote;
        // The header covers both lines of a pair: 200,00 and 150,00 give a total of 350,00 over 2
        // lines.
        const rtl::Currency total = o.Combined ? o.Value + o.Value2 : o.Value;
        Insert(db, QStringLiteral("VENDA"), HeaderColumns(o, sale, quote, o.Combined ? 2 : 1, total, credit));
        credit = false;
        const QVariant pair = o.Combined ? NextPair(db) : NullInt();
        Insert(db, QStringLiteral("VENDAITEM"), ContainerColumns(o, sale, 1, pair));
        result.Sales << sale;
        if (o.Combined) {
            Insert(db, QStringLiteral("VENDAITEM"), ContainerColumns(o, sale, 2, pair));
            MarkFormNumber(db, o, result.LastQuote, sale, 2);
        }
    }
    const QList<TListRow> rows = ListRows(db, o.User);
    int n = 0;
    for (const TListRow& row : rows) {
        say(QStringLiteral("Salvando Produtos %1/%2").arg(++n).arg(rows.size()));
        const int sale = DrawSale(db);
        const qint64 quote = NextQuote(db);
        Insert(db, QStringLiteral("VENDA"), HeaderColumns(o, sale, quote, 1, row.Total, credit));
        credit = false;
        // In a combined order each list row draws a pair number of its own, distinct from the
        // containers' numbers.
        const QVariant pair = o.Combined ? NextPair(db) : NullInt();
        Insert(db, QStringLiteral("VENDAITEM"), ServiceColumns(o, sale, row, pair));
        result.Sales << sale;
    }
    guard.Commit();
    return result;
}

namespace {
// Tells an untouched masked field from a filled one: "__/__/__" has separators but no letter or
// digit, so it counts as blank.
bool Blank(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber()) return false;
    return true;
}
// Covers both ways of giving no value: "" is blank, and "0,00" has digits but reads as zero.
bool ZeroMoney(const QString& text) { return Blank(text) || ReadMoney(text) == rtl::Currency(0); }
} // namespace

// Returns at the first failing check, so the order of the tests decides which message and field
// the user sees. Nothing here writes.
std::optional<TRefusal> Validate(const TSaveCheck& c, const std::function<bool(int room)>& roomFree)
{
    using F = TCheckField;
    if (c.CustomerCode < 0 || c.CustomerText.trimmed().isEmpty())
        return TRefusal{QStringLiteral("Favor escolher um cliente!"), F::Customer};
    if (c.Containers && !c.Rental && !c.Others)
        return TRefusal{QStringLiteral("Favor informar o tipo de locação!"), F::Kind};
    if (c.Containers && c.Rental) {
        if (c.Size.isEmpty()) return TRefusal{QStringLiteral("Favor informar o tamanho!"), F::Size};
        if (c.Size2Shown && c.Size2.isEmpty()) return TRefusal{QStringLiteral("Favor informar o tamanho!"), F::Size2};
        if (c.Form.isEmpty()) return TRefusal{QStringLiteral("Favor informar a forma de pagamento!"), F::Form};
        if (c.Days.isEmpty()) return TRefusal{QStringLiteral("Favor informar a quantidade de dias!"), F::Days};
    }
    // The value may be zero when the container is taken back empty or the days are "0"; other
    // rentals need an amount.
    if (c.Rental && !c.Empty && c.Days != QLatin1String("0") && ZeroMoney(c.Value))
        return TRefusal{QStringLiteral("Favor informar o valor!"), F::Value};
    // The empty mark does not excuse the second value; only "0" days does, or the field not being
    // shown.
    if (c.Rental && c.Days != QLatin1String("0") && c.Value2Shown && ZeroMoney(c.Value2))
        return TRefusal{QStringLiteral("Favor informar o valor!"), F::Value2};
    if (c.Rental && Blank(c.PlannedExitDate))
        return TRefusal{QStringLiteral("Favor escolher a previsão de saída!"), F::PlannedExit};
    if (!c.Containers) {
        if (c.Room.trimmed().isEmpty()) return TRefusal{QStringLiteral("Favor escolher um apartamento!"), F::Room};
        if (c.Guests.trimmed().isEmpty())
            return TRefusal{QStringLiteral("Favor informar a quantidade de pessoas!"), F::Guests};
        // A missing callback counts as an occupied room. The query runs only after the room and
        // guest texts are known to be filled.
        if (!roomFree || !roomFree(c.Room.trimmed().toInt()))
            return TRefusal{QStringLiteral("Apartamento Ocupado.\rEscolha outro!"), F::Room};
    }
    return std::nullopt;
}

// When several products share the room, the first positive code is kept and later rows are
// ignored.
int FreeRoomProduct(TDatabase& db, int room)
{
    int product = 0;
    StaysRows::ForEach(db,
                       QStringLiteral("select produtos.cod_produto, produtos.nome_produto, produtos.prod_apto from "
                                      "produtos where produtos.prod_apto=:pApto and produtos.prod_apto_ocupado='N'"),
                       {{QStringLiteral("pApto"), room}}, [&](const StaysRows::TRow& r) {
                           if (product <= 0) product = r.Int("COD_PRODUTO");
                       });
    return product;
}

bool RoomFree(TDatabase& db, int room) { return FreeRoomProduct(db, room) > 0; }

// Both parts have to parse; a readable date with an unreadable time gives no moment, not midnight.
std::optional<QDateTime> Moment(const QString& date, const QString& time)
{
    const auto d = ParseDate(date);
    const auto t = ParseTime(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t);
}

} // namespace cadCheckinRules
