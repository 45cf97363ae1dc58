/*
 * Builds, rewrites, charges and checks out the sale behind a parking entry. InsertParking and
 * UpdateParking share the helpers for header columns, line columns and totals, and hand the result
 * to StoreKindSale as one TKindSale, so a new and an edited entry stay alike. WriteParkingCharge
 * goes through the stay-charge writes instead, and ParkingCheckout sends only the discount and the
 * exit time. The sale's parking line is number 1, the key the later edits look for. No function
 * here opens a transaction.
 */
#include "services/stays/SaleDocumentParking.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace SaleDocumentSave {

namespace {

// An invalid date becomes a null that still carries the date-time type, so the parameter is typed
// even without a value.
QVariant Moment(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }
// Only a null is replaced, by one of the given type; a value that is present passes through
// unconverted.
QVariant Or(const QVariant& v, QMetaType::Type type) { return v.isNull() ? QVariant(QMetaType(type)) : v; }
QVariant Text(const QVariant& v) { return Or(v, QMetaType::QString); }
QVariant Int(const QVariant& v) { return Or(v, QMetaType::Int); }
double Money(const rtl::Currency& c) { return c.ToDouble(); }

} // namespace

namespace {

// The columns a parking entry writes on its sale, new or stored.
QList<QPair<QString, QVariant>> EntryColumns(const TParkingSale& s)
{
    // Sent on every save, so an edit also sets the percentages, the department and the tax columns
    // back to 0. Whatever an edit must leave alone, such as the number or the status, belongs in
    // InsertParking and not in this list.
    QList<QPair<QString, QVariant>> c = {{QStringLiteral("COD_CLIENTE"), Int(s.Customer)},
                                         {QStringLiteral("DT_VENDA"), Moment(s.Entrada)},
                                         {QStringLiteral("PC_DESCONTO"), 0},
                                         {QStringLiteral("PC_JUROS"), 0},
                                         {QStringLiteral("COD_DEPARTAMENTO"), 0},
                                         {QStringLiteral("OBSERVACAO"), Text(s.Observacao)}};
    // No taxes.
    for (const char* zero : {"NOTA_BC_ICMS", "NOTA_VL_ICMS", "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST",
                             "NOTA_VL_FRETE", "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI"})
        c.append({QLatin1String(zero), 0});
    c.append({QStringLiteral("ECF_CODIGO"), Int(s.Ecf)});
    c.append({QStringLiteral("PLACA"), Text(s.Placa)});
    c.append({QStringLiteral("USUARIO_CODIGO"), Int(s.User)});
    c.append({QStringLiteral("NOTA_DT_ENTRADA"), Moment(s.Volta)});
    return c;
}

// The entry's one line as the header counts it: a service, nothing off and nothing on top.
SaleDocument::TRuleLine EntryLine(rtl::Currency quantity, rtl::Currency value)
{
    // Gross and sold value are the same amount because the line carries no discount. Service is
    // set so that the rule can count the value as a service.
    SaleDocument::TRuleLine l;
    l.Values.Qtde = quantity;
    l.Values.VlBruto = value;
    l.VlVendido = value;
    l.Service = true;
    return l;
}

// The sale's totals: the rule over its one line, the header counting one item whatever the
// units charged, and no interest.
SaleDocument::TTotalsWrite EntryTotals(const SaleDocument::TRuleLine& line)
{
    using SaleDocument::TTotal;
    // The item count is fixed here instead of following the quantity: 3 units at 10.00 give a line
    // of 30.00 and still one item.
    SaleDocument::THeaderOnly only;
    only.Items = 1;
    const SaleDocument::THeaderTotals t = SaleDocument::Rule({line}, only);
    // TotalJuros is set explicitly to zero, while DescontoProdutos is not set at all, so an edit
    // does not overwrite the product discount that a check-out stored.
    return SaleDocument::TTotalsWrite()
        .SetItems(t.TotItens.ToDouble())
        .Set(TTotal::TotalBruto, t.TotalBruto)
        .Set(TTotal::NotaTotRestante, t.TotRestante)
        .Set(TTotal::TotalServico, t.TotalServico)
        .Set(TTotal::TotalDesconto, t.TotalDesconto)
        .Set(TTotal::TotalJuros, {})
        .Set(TTotal::TotalLiquido, t.TotalLiquido);
}

// The line's other columns: its start, description, place and tax codes, no taxes.
SaleLines::TColumns LineColumns(const TParkingSale& s)
{
    // Used for the new line and for the edited one. NR_VAGA goes in as a plain number, so 0 is
    // written as 0 and not as null. FIM is not in the list, so editing an entry does not send an
    // exit time.
    SaleLines::TColumns c = {{QStringLiteral("INICIO"), Moment(s.Entrada)},
                             {QStringLiteral("SERVICO"), Text(s.Servico)},
                             {QStringLiteral("COD_CFOP"), Text(s.Cfop)},
                             {QStringLiteral("NCM"), QStringLiteral("00000000")},
                             {QStringLiteral("NR_VAGA"), s.Vaga}};
    for (const char* zero : {"JUROS", "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP", "BC_ICMS_ST", "VL_ICMS_SUBST",
                             "BC_ICMS", "PC_ICMS", "VL_ICMS", "PC_IPI", "VL_IPI"})
        c.push_back({QLatin1String(zero), 0});
    return c;
}

} // namespace

// Draws the number first, because the header needs it twice, then stores header, totals and line
// in a single StoreKindSale call.
TParkingNew InsertParking(TDatabase& db, const TParkingSale& s)
{
    TParkingNew n;
    n.Number = CadVendaNumbers::DrawSaleNumber(db);
    const double rate = Money(s.Rate);
    TKindSale k;
    k.Header = EntryColumns(s);
    // Columns only a new sale receives. UpdateParking does not send them, which is how the number,
    // the open state and the freight survive an edit.
    k.Header << QList<QPair<QString, QVariant>>{
        {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("S")},
        {QStringLiteral("DESCONTO_PRODUTOS"), 0},
        {QStringLiteral("NF"), n.Number},
        {QStringLiteral("NR_ORCAMENTO"), n.Number},
        {QStringLiteral("FRETE"), QStringLiteral("1 - POR CONTA DO DESTINATÁRIO/REMETENTE")},
        {QStringLiteral("COD_CFOP"), Text(s.Cfop)},
        {QStringLiteral("STATUS_NOTA"), QStringLiteral("ORÇAMENTO")},
        {QStringLiteral("ENTRADA_SAIDA"), QStringLiteral("SAÍDA")},
        {QStringLiteral("STATUS"), QStringLiteral("NORMAL")},
        {QStringLiteral("TIPO_NOTA"), QStringLiteral("NORMAL")}};
    k.Totals = EntryTotals(EntryLine(rtl::Currency(1), s.Rate));
    // The parking line: one unit of the rate, its place, no taxes.
    SaleLines::TNewLine l;
    // Must be 1: UpdateParking and ParkingCheckout find the line by COD_VENDAITEM = 1.
    l.Item = 1;
    l.Tipovendaitem = QStringLiteral("SERVIÇO");
    l.Unidade = QStringLiteral("UN");
    l.Qtde = 1;
    l.VlUnit = rate;
    l.VlBruto = rtl::Currency(rate);
    l.VlVendido = rtl::Currency(rate);
    l.VlCusto = 0;
    l.Desconto = rtl::Currency();
    l.Cst = QStringLiteral("090");
    l.Columns = LineColumns(s);
    k.Lines << l;
    // k.Sale is left unset for a new sale; the key comes back from the call.
    n.Sale = StoreKindSale(db, k);
    return n;
}

bool UpdateParking(TDatabase& db, int sale, const TParkingSale& s)
{
    const QVariantList line = data::CachedRow(
        db, QStringLiteral("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1"), {sale});
    const QVariant stored = line.value(0);
    // A line without a quantity is charged one unit, as a new entry is.
    const rtl::Currency quantity = stored.isNull() ? rtl::Currency(1) : rtl::Currency(stored.toDouble());
    // The rate times the stored quantity, rounded to cents: 12.50 at 3 units gives 37.50. The line
    // and the totals both use this one value, so they agree.
    const rtl::Currency value = rtl::RoundCents(s.Rate * quantity);
    TKindSale k;
    k.Sale = sale;
    k.Header = EntryColumns(s);
    k.Totals = EntryTotals(EntryLine(quantity, value));
    // Line 1 rewritten when the sale has it.
    if (!line.isEmpty()) {
        SaleLines::TLineEdit e = LineByKey(sale, 1);
        e.Qtde = quantity.ToDouble();
        e.VlUnit = Money(s.Rate);
        e.VlBruto = value;
        e.VlVendido = value;
        e.VlCusto = 0;
        e.Desconto = rtl::Currency();
        // The edit passes these three as plain columns, where the new line has fields of its own
        // for them.
        e.Columns = {{QStringLiteral("TIPOVENDAITEM"), QStringLiteral("SERVIÇO")},
                     {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
                     {QStringLiteral("CST"), QStringLiteral("090")}};
        e.Columns << LineColumns(s);
        k.LineEdits << e;
    }
    return StoreKindSale(db, k) > 0;
}

// The value is taken as given and not recomputed from the quantity. The line has to be stored
// before the totals, which are summed from the stored lines.
void WriteParkingCharge(TDatabase& db, int sale, int item, rtl::Currency quantity, rtl::Currency value)
{
    // The same writes as the daily pass's: the line, then the totals as the sum of the lines.
    TStayLineAmounts a;
    a.Qtde = quantity.ToDouble();
    a.VlBruto = value;
    a.VlVendido = value;
    StoreStayLine(db, sale, item, a);
    StoreParkingTotals(db, sale);
}

void ParkingCheckout(TDatabase& db, int sale, rtl::Currency discount, const QDateTime& exit)
{
    const QVariantList stored = data::CachedRow(
        db,
        QStringLiteral("SELECT V.DESCONTO_PRODUTOS, I.COD_VENDAITEM FROM VENDA V LEFT JOIN VENDAITEM I ON "
                       "I.NOTA_FISCAL = V.NOTA_FISCAL AND I.COD_VENDAITEM = 1 WHERE V.NOTA_FISCAL = ?"),
        {sale});
    if (stored.isEmpty()) return;
    TKindSale k;
    k.Sale = sale;
    // A stored null counts as different even from a discount of 0, so the column ends up with a
    // real 0. The new discount replaces the stored one and is not added to it.
    if (stored.value(0).isNull() || rtl::Currency(stored.value(0).toDouble()) != discount)
        k.Totals.Set(SaleDocument::TTotal::DescontoProdutos, discount);
    // The exit time on line 1.
    if (!stored.value(1).isNull()) {
        // FIM is the only column in this edit; quantity and values are not part of it.
        SaleLines::TLineEdit e = LineByKey(sale, 1);
        e.Columns = {{QStringLiteral("FIM"), Moment(exit)}};
        k.LineEdits << e;
    }
    StoreKindSale(db, k);
}

} // namespace SaleDocumentSave
