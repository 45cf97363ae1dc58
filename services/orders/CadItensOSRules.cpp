/*
 * Works out the money of one order item as the user types and checks it before it is saved. Each
 * edit has its own function, which takes the field just typed as given and derives the others from
 * it on a shared TItem. Parts also carry a TPartEdit, whose running Price and Gross survive
 * between edits so that rounding a unit price does not eat into the total. Before a save,
 * SaveRefusal says whether the item may go, and AtSave brings quantity, unit and gross into line
 * with the kind of billing. The rest loads prices and rates and builds the product search.
 */
#include "services/orders/CadItensOSRules.h"

#include "catalog/CatalogLike.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace CadItensOSRules {

QStringList Kinds() { return {kServico, kMaoDeObra, kDeslocamento, kProduto}; }

// Gives -1 for a kind outside the list, as indexOf does. The order in Kinds() therefore fixes the
// stored indexes, and KindOfIndex reads them back by the same positions.
int KindIndex(const QString& kind) { return int(Kinds().indexOf(kind)); }

// Text that is not a number, or an index outside 0 to 3, falls back to kServico, so at() is not
// reached with a bad position.
QString KindOfIndex(const QString& group1)
{
    bool ok = false;
    const int i = group1.trimmed().toInt(&ok);
    return ok && i >= 0 && i < 4 ? Kinds().at(i) : kServico;
}

QStringList BillingsOf(const QString& kind)
{
    if (kind == kServico || kind == kMaoDeObra) return {kPorServico, kPorHora};
    if (kind == kDeslocamento) return {kPorKm};
    return {};
}

// Hourly billing survives a switch between service and labour, since both offer it. Other values,
// such as the kilometre billing left from travel, become per service; a part has no billing.
QString BillingAfterKindChange(const QString& kind, const QString& billing)
{
    if (kind == kProduto) return QString();
    if (kind == kDeslocamento) return kPorKm;
    return billing == kPorHora ? billing : kPorServico;
}

TItem NewItem(int orderEmployee)
{
    TItem it;
    it.Quantidade = 1;
    it.TipoCobranca = kPorServico;
    if (orderEmployee > 0) it.CodFuncionario = orderEmployee;
    return it;
}

// Unreadable, infinite or NaN input gives 0. Pass ok when the caller must tell that from a typed
// zero.
double ReadNumber(const QString& text, bool* ok)
{
    double v = 0;
    const bool read = rtl::TryStrToFloat(FuncoesU::NumericChars(text), v) && std::isfinite(v);
    if (ok) *ok = read;
    return read ? v : 0;
}

Currency Times(Currency v, double q) { return Currency(v.ToDouble() * q); }

// A zero divisor gives zero, so callers may divide by a quantity, a time or a distance that is not
// filled in yet.
Currency Over(Currency v, double q) { return q == 0 ? Currency() : Currency(v.ToDouble() / q); }

// ---- services per service --------------------------------------------------------------

void ServiceUnitTyped(TItem& it, Currency unit)
{
    it.VlUnit = rtl::RoundCents(unit);
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
    it.Valor = rtl::RoundCents(it.VlBruto);
}

// The typed net is not kept as it stands: it is split into a unit in cents and multiplied back.
// With 100,00 over 3 units, the unit is 33,33 and the net becomes 99,99.
void ServiceNetTyped(TItem& it, Currency net)
{
    it.VlUnit = rtl::RoundCents(Over(net, it.Quantidade));
    it.Valor = Times(it.VlUnit, it.Quantidade);
}

void ServiceQuantityTyped(TItem& it, const QString& quantity)
{
    // An empty box counts as one unit, while unreadable text gives 0; the net then has nothing
    // positive left in it and SaveRefusal turns a service down.
    it.Quantidade = quantity.trimmed().isEmpty() ? 1 : ReadNumber(quantity);
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
    it.Valor = rtl::RoundCents(it.VlBruto - it.Desconto);
}

// ---- hourly work -----------------------------------------------------------------------

rtl::TDateTime ToMinutes(rtl::TDateTime t)
{
    // Whole minutes since the epoch of TDateTime, so that a difference counts whole minutes.
    return std::floor(t * 1440.0 + 1e-6) / 1440.0;
}

// Both ends are cut to the minute before subtracting, so seconds don't count: 08:00:50 to 10:30:10
// gives 02:30. An end before the start is invalid, equal times give a valid 00:00, and hours run
// past 24 for work over several days.
TWorked WorkedTime(rtl::TDateTime start, rtl::TDateTime end)
{
    TWorked w;
    const qint64 minutes = qint64(std::llround((ToMinutes(end) - ToMinutes(start)) * 1440.0));
    if (minutes < 0) {
        w.Text = QStringLiteral("INVÁLIDO");
        return w;
    }
    w.Valid = true;
    w.Hours = int(minutes / 60);
    w.Minutes = int(minutes % 60);
    w.Text = QStringLiteral("%1:%2").arg(w.Hours, 2, 10, QLatin1Char('0')).arg(w.Minutes, 2, 10, QLatin1Char('0'));
    return w;
}

// Reads back the text WorkedTime writes. Hours have no upper limit, minutes must be 0 to 59, and
// text without exactly one colon, such as the invalid marker, is returned with Valid not set.
TWorked ParseWorked(const QString& text)
{
    TWorked w;
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2) return w;
    bool okH = false, okM = false;
    const int h = parts[0].toInt(&okH), m = parts[1].toInt(&okM);
    if (!okH || !okM || h < 0 || m < 0 || m > 59) return w;
    w.Valid = true;
    w.Hours = h;
    w.Minutes = m;
    w.Text = text.trimmed();
    return w;
}

TWorked HourlyChanged(TItem& it)
{
    const TWorked w = WorkedTime(it.DtInicio, it.DtFim);
    // An invalid interval leaves here before the item is changed, so it keeps its earlier time and
    // value; only the returned text tells the caller.
    if (!w.Valid) return w;
    it.DtInicio = ToMinutes(it.DtInicio);
    it.DtFim = ToMinutes(it.DtFim);
    it.TempoBase = it.DtFim - it.DtInicio;
    it.Tempo = w.Text;
    it.Valor = Times(it.ValorPorHora, w.DecimalHours());
    return w;
}

// Keeps the typed net and derives the rate: 250,00 for 02:30 gives 100,00 an hour. Tempo must
// already be set; with no time worked the rate becomes zero.
void HourlyNetTyped(TItem& it, Currency net)
{
    it.Valor = net;
    it.ValorPorHora = rtl::RoundCents(Over(net, ParseWorked(it.Tempo).DecimalHours()));
}

void HourlyAtSave(TItem& it)
{
    // The quantity is the time in hours (2 h 30 min is 2,5), so the gross is the net value.
    it.Quantidade = ParseWorked(it.Tempo).DecimalHours();
    it.VlUnit = it.ValorPorHora;
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
}

// ---- travel by kilometre ---------------------------------------------------------------

void KmChanged(TItem& it)
{
    // From 1200 to 1250 km at 2,00 the distance is 50 and the value 100,00. A final reading below
    // the initial one makes the value negative, which SaveRefusal rejects for travel.
    it.KmRodada = it.KmFinal - it.KmInicial;
    it.Valor = rtl::RoundCents(Times(it.ValorPorHora, it.KmRodada));
}

void KmNetTyped(TItem& it, Currency net)
{
    it.Valor = net;
    it.ValorPorHora = rtl::RoundCents(Over(net, it.KmRodada));
}

void KmAtSave(TItem& it)
{
    it.Quantidade = it.KmRodada;
    it.VlUnit = it.ValorPorHora;
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
}

// ---- parts -----------------------------------------------------------------------------

Currency PartPrice(const TProduct& p, const std::vector<TCostGroup>& groups)
{
    // Only an explicit N has the price worked out from cost; an empty or other flag keeps the
    // registered sale price.
    if (p.ValorFixo.trimmed() != QLatin1String("N")) return p.VlVenda;
    if (groups.empty()) return rtl::RoundCents(p.Custo + Currency(p.Custo.ToDouble() * p.PcLucro / 100.0));
    // The first ceiling that holds the cost wins, so the groups must come in ascending order, as
    // LoadCostGroups reads them. With ceilings 10 at 50% and 100 at 30%, a cost of 20 sells at 26.
    // A cost above the last ceiling gets no margin.
    for (const TCostGroup& g : groups)
        if (p.Custo <= g.Teto) return p.Custo + Currency(p.Custo.ToDouble() * g.PcLucro / 100.0);
    return p.Custo;
}

std::vector<TCostGroup> LoadCostGroups(TDatabase& db)
{
    std::vector<TCostGroup> out;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select teto, pc_lucro from grupocusto order by teto"));
    q.Open();
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("TETO"))->AsCurrency(),
                       q.FieldByName(QStringLiteral("PC_LUCRO"))->AsFloat()});
    return out;
}

namespace {

// The chain of a part's values from its running gross.
void PartChain(TItem& it, const TPartEdit& e)
{
    const double q = it.Quantidade;
    it.Valor = rtl::RoundCents(e.Gross - it.Desconto);
    it.VlUnit = rtl::RoundCents(Over(it.Valor + it.Desconto, q));
    it.VlBruto = Times(it.VlUnit, q);
}

double PercentOf(Currency part, Currency whole)
{
    return whole > Currency() ? rtl::RoundDecimals(part.ToDouble() * 100.0 / whole.ToDouble(), 2) : 0.0;
}

} // namespace

void PartChosen(TItem& it, TPartEdit& e, const TProduct& p, Currency price, const QString& quantity)
{
    // The price is kept even when the quantity is unusable, because PartQuantityTyped multiplies
    // it later. Choosing a part also drops the discount given on the previous one.
    e.Price = price;
    it.Desconto = Currency();
    it.CodProduto = p.Code;
    it.VlCusto = p.Custo;
    bool ok = false;
    const double q = ReadNumber(quantity, &ok);
    // Without a usable quantity the values go to zero and Quantidade keeps what it had.
    if (!ok || q == 0) {
        e.Gross = Currency();
        it.Valor = it.VlUnit = it.VlBruto = Currency();
        return;
    }
    it.Quantidade = q;
    e.Gross = Times(price, q);
    PartChain(it, e);
}

void PartQuantityTyped(TItem& it, TPartEdit& e, const QString& quantity)
{
    bool ok = false;
    double q = ReadNumber(quantity, &ok);
    // Unlike PartChosen, an unreadable, zero or negative quantity becomes 1 here, so the part
    // keeps a price while the user edits.
    if (!ok || q <= 0) q = 1;
    it.Quantidade = q;
    e.Gross = Times(e.Price, q);
    PartChain(it, e);
}

QString DiscountTooLargeMessage() { return QStringLiteral("O desconto não pode ser maior do que o total bruto!"); }

namespace {

TDiscount Supervised(TItem& it, const TPartEdit& e, TDiscount d, Currency maxDiscount, const TAuthorise& authorise)
{
    // The grant is asked for only when the percentage exceeds the limit, and a missing callback
    // counts as a denial. With a limit of 10, a discount of 15,00 on 100,00 needs the grant; if
    // denied, the discount goes to zero and the net returns to 100,00. This refusal sets no
    // message, unlike the one for a discount above the gross.
    if (Currency(d.Percent) > maxDiscount && !(authorise && authorise())) {
        it.Desconto = Currency();
        it.Valor = rtl::RoundCents(e.Gross);
        d.Percent = 0;
        d.Refused = true;
    }
    return d;
}

} // namespace

TDiscount PartDiscountMoney(TItem& it, TPartEdit& e, Currency discount, Currency maxDiscount,
                            const TAuthorise& authorise)
{
    TDiscount d;
    if (discount > it.VlBruto) {
        it.Desconto = Currency();
        d.Refused = true;
        d.Message = DiscountTooLargeMessage();
        return d;
    }
    it.Desconto = discount;
    it.Valor = rtl::RoundCents(e.Gross - discount);
    d.Percent = PercentOf(discount, it.VlBruto);
    return Supervised(it, e, d, maxDiscount, authorise);
}

TDiscount PartDiscountPercent(TItem& it, TPartEdit& e, double percent, Currency maxDiscount,
                              const TAuthorise& authorise)
{
    TDiscount d;
    const Currency discount = Currency(it.VlBruto.ToDouble() * percent / 100.0);
    if (discount > it.VlBruto) {
        it.Desconto = Currency();
        d.Refused = true;
        d.Message = DiscountTooLargeMessage();
        return d;
    }
    it.Desconto = discount;
    PartChain(it, e);
    // The percentage is worked out again from the stored money and the gross PartChain has just
    // rebuilt, so the limit is tested against what the item really holds.
    d.Percent = PercentOf(it.Desconto, it.VlBruto);
    return Supervised(it, e, d, maxDiscount, authorise);
}

// Raises unit and gross to the sale price unless the user may change prices. At 10,00 for 3 units,
// a typed unit of 8,00 goes back to 10,00 and the gross is at least 30,00. Valor is left to the
// caller.
void PriceFloor(TItem& it, const TProduct& p, bool mayChangePrice)
{
    if (mayChangePrice) return;
    if (it.VlUnit < p.VlVenda) it.VlUnit = p.VlVenda;
    const Currency least = Times(p.VlVenda, it.Quantidade);
    if (it.VlBruto < least) it.VlBruto = least;
}

void PartUnitTyped(TItem& it, TPartEdit& e, Currency unit, const TProduct& p, bool mayChangePrice)
{
    it.VlUnit = rtl::RoundCents(unit);
    PriceFloor(it, p, mayChangePrice);
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
    e.Gross = it.VlBruto;
    it.Valor = rtl::RoundCents(it.VlBruto - it.Desconto);
}

void PartGrossTyped(TItem& it, TPartEdit& e, Currency gross, const TProduct& p, bool mayChangePrice)
{
    it.VlBruto = gross;
    PriceFloor(it, p, mayChangePrice);
    e.Gross = it.VlBruto;
    PartChain(it, e);
    // PartChain rounds and can slip below the floor again, so it is applied a second time. For 0,1
    // unit at 0,33 the gross 0,033 becomes a net of 0,03 and a unit of 0,30, which this call puts
    // back to 0,33.
    PriceFloor(it, p, mayChangePrice);
}

void PartNetTyped(TItem& it)
{
    it.VlBruto = Times(it.VlUnit, it.Quantidade);
    it.VlUnit = rtl::RoundCents(Over(it.VlBruto, it.Quantidade));
}

QString BelowMinimumMessage() { return QStringLiteral("Valor abaixo do mínimo permitido!"); }

// Lifts the net to the minimum price and shows the difference as discount. With price 10, minimum
// 8, quantity 2 and a net of 14, the net becomes 16, the gross 20 and the discount 4, or 20%.
// Returns true only when it changed the item; otherwise percent is not written.
bool EnforceMinimum(TItem& it, const TProduct& p, double* percent)
{
    if (it.CodProduto <= 0 || p.Code <= 0 || it.Quantidade <= 0) return false;
    if (!(p.VlVendaMinimo > Over(it.Valor, it.Quantidade))) return false;
    it.Valor = Times(p.VlVendaMinimo, it.Quantidade);
    it.VlBruto = Times(p.VlVenda, it.Quantidade);
    it.VlUnit = p.VlVenda;
    it.Desconto = it.VlBruto - it.Valor;
    if (percent) *percent = PercentOf(it.Desconto, it.VlBruto);
    return true;
}

Currency MinimumPriceOf(TDatabase& db, int product)
{
    // No product, or one not found, gives a minimum of zero.
    if (product <= 0) return Currency();
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("SELECT PRODUTOS.QT_ESTOQUE_FISCAL,PRODUTOS.COD_BARRAS,PRODUTOS.NCM,PRODUTOS.PROD_TIPOITEM,"));
    q.SQL.Add(QStringLiteral(
        "PRODUTOS.NCMINVALIDO,PRODUTOS.GERA_LMC,PRODUTOS.CODIGO,PRODUTOS.VL_VENDA_MINIMO FROM PRODUTOS"));
    q.SQL.Add(QStringLiteral("WHERE PRODUTOS.COD_PRODUTO=:pProduto"));
    q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(product);
    q.Open();
    return q.Eof() ? Currency() : q.FieldByName(QStringLiteral("VL_VENDA_MINIMO"))->AsCurrency();
}

// ---- commission ------------------------------------------------------------------------

TEmployeeRates LoadEmployeeRates(TDatabase& db, int employee)
{
    TEmployeeRates r;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select * from funcionario"));
    q.SQL.Add(QStringLiteral("where cod_funcionario=:pFunc"));
    q.ParamByName(QStringLiteral("pFunc")).SetAsInteger(employee);
    q.Open();
    if (q.Eof()) return r;
    r.Servico = q.FieldByName(QStringLiteral("PC_SERVICO"))->AsFloat();
    r.MaoDeObra = q.FieldByName(QStringLiteral("PC_MAODEOBRA"))->AsFloat();
    r.Deslocamento = q.FieldByName(QStringLiteral("PC_DESLOCAMENTO"))->AsFloat();
    r.Produto = q.FieldByName(QStringLiteral("PC_PRODUTO"))->AsFloat();
    return r;
}

double CommissionPercentOf(const QString& kind, const TEmployeeRates& r)
{
    if (kind == kServico) return r.Servico;
    if (kind == kMaoDeObra) return r.MaoDeObra;
    if (kind == kDeslocamento) return r.Deslocamento;
    if (kind == kProduto) return r.Produto;
    return 0;
}

Currency CommissionOf(Currency valor, double percent)
{
    return rtl::RoundCents(Currency(valor.ToDouble() * percent / 100.0));
}

double CommissionPercent(Currency commission, Currency valor)
{
    return valor == Currency() ? 0.0 : rtl::RoundDecimals(commission.ToDouble() * 100.0 / valor.ToDouble(), 2);
}

double ReadCommissionPercent(const QString& text) { return ReadNumber(text); }

// A positive percentage leads and the money follows the new net: 5% of 200,00 is 10,00. Without
// one, the commission in money stays fixed and its percentage is derived. Call it after Valor has
// changed.
void CommissionAfterPartChange(TItem& it)
{
    if (it.PcComissao > 0) it.Comissao = CommissionOf(it.Valor, it.PcComissao);
    else it.PcComissao = CommissionPercent(it.Comissao, it.Valor);
}

// ---- saving ----------------------------------------------------------------------------

TRefusal SaveRefusal(const TItem& it, const QString& timeBox)
{
    if (it.TipoServico == kProduto) {
        if (it.CodProduto <= 0) return {QStringLiteral("Favor escolher um produto!"), TFocus::Search};
    } else if (!(it.Valor > Currency())) {
        return {QStringLiteral("Favor preencher corretamente o valor!"), TFocus::Value};
    }
    if (it.TipoServico == kMaoDeObra && it.TipoCobranca == kPorServico && !(it.Quantidade > 0))
        return {QStringLiteral("Favor preencher corretamente a quantidade!"), TFocus::Quantity};
    if (it.TipoCobranca == kPorHora) {
        // The box's text is tested rather than it.Tempo, because HourlyChanged does not store an
        // invalid time in the item.
        const QString t = timeBox.trimmed();
        if (t == QStringLiteral("INVÁLIDO") || t == QLatin1String("00:00"))
            return {QStringLiteral("Favor preencher corretamente o tempo do serviço!"), TFocus::Start};
        // The rate is rounded to whole units first, so 0,40 an hour is refused just as zero is.
        if (rtl::RoundDecimals(it.ValorPorHora.ToDouble(), 0) <= 0)
            return {QStringLiteral("Favor preencher corretamente o vaor da hora do serviço!"), TFocus::Rate};
    }
    return {};
}

void AtSave(TItem& it)
{
    // The kind is tested along with the billing so that a billing left on a part cannot replace
    // its quantity with hours or kilometres.
    if (it.TipoCobranca == kPorHora && it.TipoServico != kProduto) HourlyAtSave(it);
    else if (it.TipoCobranca == kPorKm && it.TipoServico != kProduto) KmAtSave(it);
    else it.VlBruto = Times(it.VlUnit, it.Quantidade);
}

// The name is joined into the SQL text, where a bound parameter cannot stand for a column, so only
// listed columns pass; others fall back to the product name.
QString SearchOrderColumn(const QString& wanted)
{
    static const QStringList columns = {QStringLiteral("NOME_PRODUTO"), QStringLiteral("COD_BARRAS"),
                                        QStringLiteral("FABRICANTE"), QStringLiteral("NOME_VULGAR"),
                                        QStringLiteral("COD_PRODUTO")};
    const QString w = wanted.trimmed().toUpper();
    return columns.contains(w) ? w : columns.first();
}

bool DigitsOnly(const QString& text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

TProductSearch ProductSearch(bool contains, const QString& typed, bool afterBackspace, bool omitName,
                             const QString& orderColumn)
{
    TProductSearch s;
    const QString t = typed.toUpper();
    QString digits;
    for (QChar c : t)
        if (c.isDigit()) digits += c;
    // Adds name and value together, so Names and Values stay in step, and returns the placeholder
    // for the SQL text.
    auto param = [&s](const QString& name, const QVariant& value) {
        s.Names << name;
        s.Values << value;
        return QLatin1Char(':') + name;
    };
    QString where;
    if (contains) {
        const QString p = param(QStringLiteral("pTexto"), catalog::LikeEscaped(t));
        const QString like = QStringLiteral(" like '%' || udf_CollateBr(%1) || '%' escape '\\'").arg(p);
        where = QStringLiteral("produtos.status='ATIVO' and (udf_CollateBr(produtos.nome_produto)%1 or "
                               "udf_CollateBr(produtos.fabricante)%1 or udf_CollateBr(produtos.nome_vulgar)%1")
                    .arg(like);
        if (!digits.isEmpty())
            where += QStringLiteral(" or produtos.cod_barras like '%' || %1 || '%' escape '\\'")
                         .arg(param(QStringLiteral("pBarras"), catalog::LikeEscaped(t)));
        where += QLatin1Char(')');
    } else {
        QStringList any;
        any << QStringLiteral("produtos.cod_barras = %1").arg(param(QStringLiteral("pCodigo"), t));
        // Typed separators get a second try: 789-1 also looks for the bar code 7891. Plain digits
        // are already covered by pCodigo.
        if (!digits.isEmpty() && digits != t)
            any << QStringLiteral("produtos.cod_barras = %1").arg(param(QStringLiteral("pDigitos"), digits));
        if (!omitName) {
            // After a backspace the last remaining character is dropped too, so ABC searches for
            // names starting with AB.
            const QString prefix = afterBackspace ? t.left(t.size() - 1) : t;
            any << QStringLiteral("udf_CollateBr(produtos.nome_produto) like udf_CollateBr(%1) || '%' escape '\\'")
                       .arg(param(QStringLiteral("pNome"), catalog::LikeEscaped(prefix)));
        }
        where = QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    s.Sql = QStringLiteral("select cod_produto,cod_barras,nome_produto,nome_vulgar,fabricante,qt_estoque,"
                           "custo,medida,unidade,vl_venda,VALOR_FIXO,pc_lucro,VL_VENDA_MINIMO from produtos where ") +
            where + QStringLiteral(" ORDER BY ") + SearchOrderColumn(orderColumn);
    return s;
}

// An order without items has a null maximum, which toInt turns into 0.
TItemCounter TItemCounter::ForOrder(TDatabase& db, int order)
{
    return TItemCounter(
        db.QueryValue(QStringLiteral("select max(nr_ositem) from ositem where nr_os=?"), {order}).toInt());
}

} // namespace CadItensOSRules
