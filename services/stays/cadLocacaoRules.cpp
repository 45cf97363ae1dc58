/*
 * Builds the rental search, reads typed times, dates and readings, works out line totals and
 * commissions, looks up customers, drivers and form numbers, and saves or deletes rentals with
 * their receivables. The commission functions change one TDriver in place, each treating the field
 * just left as given and deriving the others from it. SaveLine and SaveRental share one path
 * inside a transaction: CheckHeader, WriteHeader, then UpdateReceivable, which weighs the rental's
 * total against what Amounts finds open and settled. CheckHeader and WriteHeader change the header
 * they are given, so both saves keep a copy and put it back when they refuse.
 */
#include "services/stays/cadLocacaoRules.h"

#include "catalog/CatalogLike.h"
#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "people/cadVeiculosRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/StaysRows.h"

#include <cmath>

namespace cadLocacaoRules {

using LocacaoRules::TKind;

// ---- Rental search ---------------------------------------------------------------------------

const QStringList& SearchColumns()
{
    // This list is also what OrderLine accepts, so a column missing here can't be sorted by.
    static const QStringList columns{QStringLiteral("LOCACAO_OS"), QStringLiteral("NOME_RAZAO"),
                                     QStringLiteral("LOCACAO_DATA"), QStringLiteral("LOCACAO_TOTAL")};
    return columns;
}

// The column name goes into the SQL as text, since a parameter can't stand for a column, so only
// names from SearchColumns pass. The comparison is case-sensitive: "locacao_os" in small letters
// falls back to NOME_RAZAO.
QString OrderLine(const QString& column, bool ascending)
{
    const QString c = SearchColumns().contains(column) ? column : QStringLiteral("NOME_RAZAO");
    return QStringLiteral("order by %1%2").arg(c, ascending ? QStringLiteral(" asc") : QStringLiteral(" desc"));
}

namespace {

// SearchLines and BindSearch both test this text for emptiness. They must agree, or parameters
// would be bound that the SQL doesn't contain.
QString SearchText(const TSearch& s) { return s.Text.toUpper(); }

// The slash is required as well, so that a plain number doesn't bring in the date condition.
bool WithDate(const QString& text) { return text.contains(QLatin1Char('/')) && FuncoesU::IsDateTimeText(text); }

} // namespace

// An empty text leaves out the WHERE and lists every rental; otherwise the caller must bind the
// parameters with BindSearch and the same TSearch. The left join keeps rentals that have no
// customer.
QStringList SearchLines(const TSearch& s)
{
    QStringList l{
        QStringLiteral("SELECT CAD_LOCACAO.LOCACAO_CODIGO, CAD_LOCACAO.LOCACAO_OS, CAD_LOCACAO.LOCACAO_DATA, "
                       "CLIENTES.NOME_RAZAO, CAD_LOCACAO.LOCACAO_TOTAL"),
        QStringLiteral("FROM CAD_LOCACAO LEFT JOIN CLIENTES ON CLIENTES.COD_CLIENTE = CAD_LOCACAO.COD_CLIENTE")};
    const QString t = SearchText(s);
    // The bracket opened in the first condition closes in the last one, the total's, so a
    // condition added between them has to start with OR.
    if (!t.isEmpty()) {
        // What was typed is matched literally: its own "%" and "_" are no wildcards.
        l << QStringLiteral("WHERE (CAD_LOCACAO.LOCACAO_OS LIKE CAST(:pTexto AS VARCHAR(250)) ESCAPE '\\'")
          << QStringLiteral("OR CAST(SOUNDEXPTBR(CLIENTES.NOME_RAZAO) AS VARCHAR(102)) LIKE CAST(:pFonetico AS "
                            "VARCHAR(250)) ESCAPE '\\'");
        if (WithDate(t))
            l << QStringLiteral(
                "OR CAST(CAD_LOCACAO.LOCACAO_DATA AS VARCHAR(30)) LIKE CAST(:pTexto AS VARCHAR(250)) ESCAPE '\\'");
        l << QStringLiteral(
            "OR CAST(CAD_LOCACAO.LOCACAO_TOTAL AS VARCHAR(40)) LIKE CAST(:pTexto AS VARCHAR(250)) ESCAPE '\\')");
    }
    l << OrderLine(s.OrderColumn, s.Ascending);
    return l;
}

// IniciaCom turns "AB" into the pattern "AB%", other matches into "%AB%". The name is compared by
// phonetic key, so its pattern is built from the key and not from the typed text.
void BindSearch(TQuery& q, const TSearch& s)
{
    const QString t = SearchText(s);
    // Without text SearchLines wrote no parameters, so there is nothing to bind.
    if (t.isEmpty()) return;
    const bool starts = s.Match == TMatch::IniciaCom;
    const QString front = starts ? QString() : QStringLiteral("%");
    q.ParamByName(QStringLiteral("pTexto")).SetAsString(front + catalog::LikeEscaped(t) + QLatin1Char('%'));
    // A text with no phonetic key (digits, signs) matches no name, rather than every name.
    const QString key = FuncoesU::PhoneticKey(t);
    // A LIKE against null is unknown, so this arm of the OR adds no rows while the number, date
    // and total conditions still work.
    if (key.isEmpty()) q.ParamByName(QStringLiteral("pFonetico")).SetValue(QVariant(QMetaType(QMetaType::QString)));
    else q.ParamByName(QStringLiteral("pFonetico")).SetAsString(front + catalog::LikeEscaped(key) + QLatin1Char('%'));
}

// ---- Times, days, readings -------------------------------------------------------------------

std::optional<QTime> ParseTime(const QString& text)
{
    // Accepts exactly "HH:MM" after trimming. "7:30" fails on its length and "24:00" fails as a
    // QTime, so a result is a time within one day.
    const QString t = text.trimmed();
    if (t.size() != 5 || t[2] != QLatin1Char(':')) return std::nullopt;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(3, 2).toInt(&okM);
    // toInt also takes a sign, so without the digit tests "+7:30" would pass as 07:30.
    if (!okH || !okM || !t[0].isDigit() || !t[1].isDigit() || !t[3].isDigit() || !t[4].isDigit()) return std::nullopt;
    const QTime time(h, m);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// Fills up a partly typed time by its length: "1" becomes "10:00", "12" and "12:" become "12:00",
// "12:3" becomes "12:30". Empty text and text of five or more characters come back unchanged, and
// nothing here checks that the hour exists.
QString CompleteTime(const QString& text)
{
    static const QStringList tails{QStringLiteral("0:00"), QStringLiteral(":00"), QStringLiteral("00"),
                                   QStringLiteral("0")};
    const int n = int(text.size());
    if (n >= 1 && n <= 4) return text + tails[n - 1];
    return text;
}

// Overwrites one digit of a five-character time and moves the cursor on. Typing 1 into an empty
// field at position 0 gives "10:00" with the cursor at 1. The hour isn't checked while typing: 9
// at position 0 gives "90:00", which ParseTime refuses later.
TTimeEdit TypeTimeDigit(const QString& text, int pos, QChar digit)
{
    TTimeEdit e{CompleteTime(text.isEmpty() ? QStringLiteral("0") : text).left(5), pos};
    if (e.Text.size() < 5) e.Text = QStringLiteral("00:00");
    // Another character changes no digit, but the completed text is still returned.
    if (!digit.isDigit()) return e;
    // Position 2 holds the colon, so a digit typed there goes to the first minute digit.
    if (e.Pos == 2) e.Pos = 3;
    if (e.Pos < 0) e.Pos = 0;
    // Position 5 lies behind the last digit, and writing there would run past the text.
    if (e.Pos > 4) return e;
    e.Text[e.Pos] = digit;
    // The cursor stops at 4 here although TimeStepForward allows 5, so further digits keep
    // replacing the last one.
    e.Pos = std::min(TimeStepForward(e.Pos), 4);
    return e;
}

// Skips the colon, so 3 goes to 1, and stops at 0.
int TimeStepBack(int pos)
{
    int p = pos - 1;
    if (p == 2) p = 1;
    return std::max(p, 0);
}

// Skips the colon, so 1 goes to 3, and stops at 5, the place behind the last digit.
int TimeStepForward(int pos)
{
    int p = pos + 1;
    if (p == 2) p = 3;
    return std::min(p, 5);
}

// Ok is set only when both times can be read; otherwise the result comes back as constructed, so
// callers should test Ok before using the hours.
THours WorkedHours(const QString& start, const QString& end)
{
    THours h;
    const std::optional<QTime> s = ParseTime(start);
    const std::optional<QTime> e = ParseTime(end);
    if (!s || !e) return h;
    // From 22:00 to 02:00 the difference is -1200 minutes; adding 1440 gives 240, shown as
    // "04:00". From 08:00 to 08:00 it is 0 and becomes 1440, shown as "24:00".
    int minutes = (e->msecsSinceStartOfDay() - s->msecsSinceStartOfDay()) / 60000;
    if (minutes <= 0) minutes += 24 * 60; // past midnight; equal times are a whole day
    h.Ok = true;
    h.Worked =
        QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    h.Decimal = LocacaoRules::DecimalHours(minutes / 60, minutes % 60);
    return h;
}

// An invalid day counts as not after today, so a blank date needs its own check.
bool DayAfterToday(const QDate& day, const QDate& today) { return day.isValid() && day > today; }

// Both ends count: the 1st to the 3rd is 3 days, and a single day is 1. Nothing stops reversed
// dates: a last day one before the first gives 0, and earlier ones go negative.
double Days(const QDate& first, const QDate& last) { return double(first.daysTo(last) + 1); }

std::optional<double> LoadsQuantity(double loads, double capacity)
{
    // No value, rather than 0, tells the caller that loads or capacity is missing and no quantity
    // can be derived.
    if (loads > 0 && capacity > 0) return loads * capacity;
    return std::nullopt;
}

std::optional<double> ReadNumber(const QString& text)
{
    // An empty result means blank or unreadable text, which keeps it apart from a typed 0.
    const QString n = FuncoesU::NumericChars(text);
    if (n.isEmpty()) return std::nullopt;
    double v = 0;
    if (!rtl::TryStrToFloat(n, v)) return std::nullopt;
    return v;
}

// The line's kind picks the one quantity that counts, and the others are ignored even when filled.
// For Hora, a rate of 90.00 and 1.5 decimal hours give 135.00; for Diaria, 150.00 and 3 days give
// 450.00.
Currency LineTotal(const TMeasure& m)
{
    double quantity = 0;
    switch (m.Kind) {
    case TKind::Hora: quantity = m.DecimalHours; break;
    case TKind::Diaria: quantity = m.Days; break;
    case TKind::Horimetro:
    case TKind::Km:
        // Only the metered kinds look at RateBlank; they give a total of 0 without reading the
        // meter values.
        if (m.RateBlank) return Currency(0);
        quantity = LocacaoRules::ReadingDifference(m.Start, m.End);
        break;
    case TKind::Produto: quantity = m.Quantity; break;
    }
    // Rounding once, after the multiplication, keeps the total in whole cents.
    return rtl::RoundCents(m.Rate * Currency(quantity));
}

// ---- Commissions ---------------------------------------------------------------------------

Currency SellerValue(double pct, Currency total, Currency current)
{
    // 5 percent of 1,000.00 gives 50.00. Without a percentage or a total the current value is
    // returned, so an amount typed by hand isn't wiped out.
    if (pct > 0 && total > Currency(0)) return rtl::RoundCents(total * Currency(pct) / Currency(100));
    return current;
}

// The reverse of SellerValue. A total of zero or less gives 0 and avoids the division. Five
// decimals are enough to get typical amounts back: 10.00 of 300.00 is 3.33333 percent, and that
// percentage of 300.00 rounds to 10.00 again.
double SellerPct(Currency value, Currency total)
{
    if (!(total > Currency(0))) return 0;
    return rtl::RoundDecimals(value.ToDouble() * 100 / total.ToDouble(), 5);
}

namespace {

const Currency kZero(0);

// The quantities the per-unit amount multiplies, in their order: the last that applies decides.
std::optional<double> AnyQuantity(const TDriver& d)
{
    // The line's kind isn't consulted: with 8 hours and 2 days both set, the result is 2. It is
    // empty when no quantity is above zero.
    std::optional<double> q;
    if (d.DecimalHours > 0) q = d.DecimalHours;
    if (d.Days > 0) q = d.Days;
    if (d.Difference > 0) q = d.Difference;
    if (d.Loads > 0) q = d.Loads;
    return q;
}

// 100.00 over 8 hours gives 12.50 a unit. Without a quantity the per-unit amount becomes 0, as
// there is nothing to divide by.
void PerUnitFromValue(TDriver& d)
{
    const std::optional<double> q = AnyQuantity(d);
    d.PerUnit = q ? rtl::RoundCents(d.Value / Currency(*q)) : kZero;
}

// With no total the percentage becomes 0, so callers that want to keep the old one must test the
// total first.
void PctFromValue(TDriver& d) { d.Pct = SellerPct(d.Value, d.Total); }

} // namespace

// The per-unit amount is given; the value follows from it and the percentage from the value. For 4
// days at 20.00 on a total of 800.00, the value becomes 80.00 and the percentage 10.
void LeavePerUnit(TDriver& d, bool perUnitBlank)
{
    if (perUnitBlank) {
        d.Value = kZero;
    } else {
        std::optional<double> q;
        if (d.DecimalHours > 0) q = d.DecimalHours;
        if (d.Days > 0) q = d.Days;
        // Metered and product lines take their own quantity even when it is 0, which sets the
        // value to 0. For the other kinds a missing quantity leaves q empty and the value as it
        // was.
        if (d.Kind == TKind::Horimetro || d.Kind == TKind::Km) q = d.Difference;
        if (d.Kind == TKind::Produto) q = d.Loads;
        if (q) d.Value = rtl::RoundCents(d.PerUnit * Currency(*q));
    }
    // Without a total the earlier percentage stays, where PctFromValue would reset it to 0.
    if (d.Total > kZero) PctFromValue(d);
}

// The typed value is given and isn't changed; percentage and per-unit amount are both recalculated
// from it.
void LeaveValue(TDriver& d)
{
    PctFromValue(d);
    PerUnitFromValue(d);
}

// The percentage is given: 10 percent of 800.00 makes the value 80.00, and over 4 days the
// per-unit amount 20.00.
void LeavePct(TDriver& d)
{
    // A percentage of 0 clears the value only when there is a total; with neither, a value typed
    // earlier survives.
    if (d.Pct > 0) d.Value = rtl::RoundCents(d.Total * Currency(d.Pct) / Currency(100));
    else if (d.Total > kZero) d.Value = kZero;
    PerUnitFromValue(d);
}

// Refits the commission after the line's total has changed, with the percentage taking precedence.
// With 10 percent, a new total of 600.00 and 3 days, a value of 50.00 becomes 60.00 and the
// per-unit amount 20.00.
void LeaveRate(TDriver& d)
{
    // A value already present is kept as the starting point; only a missing one is rebuilt from
    // the per-unit amount.
    if (!(d.Value > kZero)) {
        const std::optional<double> q = AnyQuantity(d);
        d.Value = q ? rtl::RoundCents(d.PerUnit * Currency(*q)) : kZero;
    }
    if (d.Total > kZero) {
        // A set percentage overrides the value, including the one just rebuilt above; only without
        // one does the value decide the percentage.
        if (d.Pct != 0) d.Value = rtl::RoundCents(d.Total * Currency(d.Pct) / Currency(100));
        else PctFromValue(d);
    } else {
        // A percentage has no meaning without a total, so it is cleared while the value stays.
        d.Pct = 0;
    }
    // Unlike AnyQuantity, this takes only the quantity that belongs to the line's kind, so
    // leftovers from another kind don't affect the per-unit amount.
    double own = 0;
    switch (d.Kind) {
    case TKind::Diaria: own = d.Days; break;
    case TKind::Horimetro:
    case TKind::Km: own = d.Difference; break;
    case TKind::Produto: own = d.Loads; break;
    case TKind::Hora:
        // An hourly line with a value but no hours ends with a per-unit amount of 0; with no value
        // the per-unit amount is left alone.
        if (d.Value > kZero) {
            d.PerUnit = kZero;
            if (d.DecimalHours > 0) d.PerUnit = rtl::RoundCents(d.Value / Currency(d.DecimalHours));
        }
        return;
    }
    // Without a quantity of its own the line keeps its per-unit amount.
    if (own > 0) d.PerUnit = rtl::RoundCents(d.Value / Currency(own));
}

// 3 loads at 25.00 make a value of 75.00, which is 5 percent of a total of 1,500.00. No loads
// clear the value, and the percentage with it.
void LeaveLoads(TDriver& d)
{
    d.Value = d.Loads > 0 ? rtl::RoundCents(d.PerUnit * Currency(d.Loads)) : kZero;
    PctFromValue(d);
}

std::optional<TLastSeller> LastSellerCommission(TDatabase& db, const QString& kind, int seller, int product)
{
    // Without a kind or a seller there is no history to look up, so the query isn't run.
    if (kind.isEmpty() || seller <= 0) return std::nullopt;
    StaysRows::TParams p{{"pTipo", kind}, {"pVendedor", seller}};
    QString sql = QStringLiteral(
        "select first 1 locacaoitem_pccomissaovendedor from cad_locacaoitem where locacaoitem_tipo = :pTipo "
        "and cod_vendedor = :pVendedor and locacaoitem_pccomissaovendedor > 0");
    // The product narrows the search only when known. The condition and its parameter are added
    // together, so the SQL and the parameter list stay in step.
    if (product > 0) {
        sql += QStringLiteral(" and cod_produto = :pProduto");
        p << qMakePair(QStringLiteral("pProduto"), QVariant(product));
    }
    // The newest date comes first, and the two codes decide between lines of the same day, so the
    // same data gives the same answer.
    sql += QStringLiteral(" order by locacaoitem_data desc, locacao_codigo desc, locacaoitem_codigo desc");
    std::optional<TLastSeller> out;
    // "first 1" means the callback runs at most once; if it doesn't run, the result stays empty.
    StaysRows::ForEach(
        db, sql, p, [&](const StaysRows::TRow& r) { out = TLastSeller{r.Double("LOCACAOITEM_PCCOMISSAOVENDEDOR")}; });
    return out;
}

std::optional<TLastDriver> LastDriverCommission(TDatabase& db, const QString& kind, int driver, int vehicle,
                                                int product)
{
    // The same lookup as for the seller, but keyed on the driver.
    if (kind.isEmpty() || driver <= 0) return std::nullopt;
    StaysRows::TParams p{{"pTipo", kind}, {"pMotorista", driver}};
    // Only the per-unit amount has to be above zero, so a line that paid by percentage alone isn't
    // found, and the percentage returned may be 0.
    QString sql = QStringLiteral(
        "select first 1 locacaoitem_comissaoportipo, locacaoitem_pccomissao from cad_locacaoitem "
        "where locacaoitem_tipo = :pTipo and cod_funcionario = :pMotorista and locacaoitem_comissaoportipo > 0");
    // Vehicle and product narrow the search independently; either may be missing. With both given,
    // a line must match both, and there is no second, wider attempt here.
    if (vehicle > 0) {
        sql += QStringLiteral(" and veic_codigo = :pVeiculo");
        p << qMakePair(QStringLiteral("pVeiculo"), QVariant(vehicle));
    }
    if (product > 0) {
        sql += QStringLiteral(" and cod_produto = :pProduto");
        p << qMakePair(QStringLiteral("pProduto"), QVariant(product));
    }
    sql += QStringLiteral(" order by locacaoitem_data desc, locacao_codigo desc, locacaoitem_codigo desc");
    std::optional<TLastDriver> out;
    StaysRows::ForEach(db, sql, p, [&](const StaysRows::TRow& r) {
        out = TLastDriver{r.Money("LOCACAOITEM_COMISSAOPORTIPO"), r.Double("LOCACAOITEM_PCCOMISSAO")};
    });
    return out;
}

// ---- The customer ---------------------------------------------------------------------------

std::optional<TCustomer> LoadCustomer(TDatabase& db, int code)
{
    std::optional<TCustomer> out;
    // An empty result stands both for no code and for a code that isn't in clientes.
    if (code <= 0) return out;
    StaysRows::ForEach(db,
                       QStringLiteral("select cod_cliente, nome_razao, cpf_cnpj, observacao, cli_vl_limite_mensal, "
                                      "cli_credito from clientes where cod_cliente = :pCliente"),
                       {{"pCliente", code}}, [&](const StaysRows::TRow& r) {
                           TCustomer c;
                           c.Code = r.Int("COD_CLIENTE");
                           c.Name = r.Text("NOME_RAZAO");
                           c.TaxId = r.Text("CPF_CNPJ");
                           c.Remarks = r.Text("OBSERVACAO");
                           c.MonthlyLimit = r.Money("CLI_VL_LIMITE_MENSAL");
                           c.Credit = r.Money("CLI_CREDITO");
                           out = c;
                       });
    return out;
}

// Sums the unpaid instalments of the customer. The left join with its null test keeps instalments
// that belong to no sale, and drops those whose sale was excluded.
Currency OverdueDebt(TDatabase& db, int customer, const QDate& today)
{
    if (customer <= 0) return kZero;
    // The bound is midnight of the next day, so an instalment due at any time today already
    // counts.
    return Currency(data::CachedValue(db,
                                      QStringLiteral("select coalesce(sum(r.vl_parcela), 0) from receber r "
                                                     "left join venda v on v.nota_fiscal = r.nota_fiscal "
                                                     "where r.cod_cliente = ? and r.bo_recebida = 'N' and "
                                                     "r.dt_vencimento < ? and r.usuario_excluiu is null "
                                                     "and (v.excluido is null or v.excluido = '')"),
                                      {customer, QDateTime(today.addDays(1), QTime(0, 0))})
                        .toDouble());
}

// Counts sale items that have no form number yet, leaving out excluded sales; a null and a blank
// excluido both mean the sale stands.
int OpenOrders(TDatabase& db, int customer)
{
    if (customer <= 0) return 0;
    return data::CachedValue(
               db,
               QStringLiteral("select count(*) from vendaitem i join venda v on v.nota_fiscal = i.nota_fiscal "
                              "where v.cod_cliente = ? and (v.excluido is null or v.excluido = '') "
                              "and i.vendaitem_os is null"),
               {customer})
        .toInt();
}

std::optional<TSeller> LatestSeller(TDatabase& db, int customer)
{
    std::optional<TSeller> out;
    // An unknown customer has no lines, so the query is skipped.
    if (customer <= 0) return out;
    // Only lines with a seller and a positive percentage qualify, so a newer line without
    // commission doesn't hide an older one with it. The left join still returns the seller's code
    // when the employee row is gone.
    StaysRows::ForEach(
        db,
        QStringLiteral("select first 1 i.cod_vendedor, f.nm_funcionario, i.locacaoitem_pccomissaovendedor "
                       "from cad_locacaoitem i join cad_locacao l on l.locacao_codigo = i.locacao_codigo "
                       "left join funcionario f on f.cod_funcionario = i.cod_vendedor "
                       "where l.cod_cliente = :pCliente and i.cod_vendedor > 0 "
                       "and i.locacaoitem_pccomissaovendedor > 0 "
                       "order by i.locacaoitem_data desc, l.locacao_codigo desc"),
        {{"pCliente", customer}}, [&](const StaysRows::TRow& r) {
            out = TSeller{r.Int("COD_VENDEDOR"), r.Text("NM_FUNCIONARIO"), r.Double("LOCACAOITEM_PCCOMISSAOVENDEDOR")};
        });
    return out;
}

// Zero and negative sums both read as no debt.
QString DebtText(Currency debt)
{
    if (debt > kZero) return QStringLiteral("Débito Atual: ") + rtl::FormatCurr(QStringLiteral("########0.00"), debt);
    return QStringLiteral("Cliente sem débitos.");
}

// Without credit the text is empty, so nothing is shown rather than a zero amount.
QString CreditText(Currency credit)
{
    if (credit > kZero)
        return QStringLiteral("Crédito Atual: ") + rtl::FormatCurr(QStringLiteral("########0.00"), credit);
    return QString();
}

// A limit of zero or less means no limit at all. Reaching the limit isn't exceeding it: with
// 1,000.00 allowed, a debt of 1,000.00 passes and 1,000.01 doesn't.
bool LimitExceeded(Currency debt, Currency limit) { return limit > kZero && debt > limit; }

QString LimitQuestion(Currency limit)
{
    return QStringLiteral("LIMITE EXCEDIDO!\n\nLimite disponível: ") +
           rtl::FormatCurr(QStringLiteral("###,###,##0.00"), limit) + QStringLiteral("\nDESEJA AUTORIZAR?");
}

// ---- Drivers and vehicles -----------------------------------------------------------------------

QString VehicleText(const QString& description, const QString& maker, const QString& model, const QString& plate,
                    const QString& chassis)
{
    // Description and maker are joined with a dash only when both are filled, as in "description -
    // maker"; otherwise whichever exists stands alone, and plate, model and chassis are added by
    // VeiculosRules.
    QString vehicle = maker.trimmed();
    if (!description.trimmed().isEmpty())
        vehicle = maker.trimmed().isEmpty() ? description.trimmed()
                                            : description.trimmed() + QStringLiteral(" - ") + maker.trimmed();
    return VeiculosRules::VehicleText(vehicle, plate.trimmed(), model.trimmed(), chassis.trimmed());
}

std::optional<TVehicle> EmployeeVehicle(TDatabase& db, int employee)
{
    std::optional<TVehicle> out;
    if (employee <= 0) return out;
    // The status condition means an employee whose linked vehicle isn't 'ATIVO' gets no vehicle,
    // as if none were linked.
    StaysRows::ForEach(db,
                       QStringLiteral("select v.veic_codigo, v.veic_descricao, v.veic_fabricante, v.veic_modelo, "
                                      "v.veic_placa, v.veic_chassis from funcionario f "
                                      "join cad_veic v on v.veic_codigo = f.veic_codigo "
                                      "where f.cod_funcionario = :pFuncionario and v.veic_status = 'ATIVO'"),
                       {{"pFuncionario", employee}}, [&](const StaysRows::TRow& r) {
                           out = TVehicle{r.Int("VEIC_CODIGO"),
                                          VehicleText(r.Text("VEIC_DESCRICAO"), r.Text("VEIC_FABRICANTE"),
                                                      r.Text("VEIC_MODELO"), r.Text("VEIC_PLACA"),
                                                      r.Text("VEIC_CHASSIS"))};
                       });
    return out;
}

// Empty text stands both for no employee and for a code not found, so callers can't tell the two
// apart.
QString EmployeeName(TDatabase& db, int employee)
{
    if (employee <= 0) return QString();
    return data::CachedValue(db, QStringLiteral("select nm_funcionario from funcionario where cod_funcionario = ?"),
                             {employee})
        .toString();
}

// ---- The form number -----------------------------------------------------------------------------

std::optional<QString> ContainerUse(TDatabase& db, qint64 number, const QString& letter)
{
    // An empty result means the number is free; a text, even an empty one, means it is in use.
    if (number <= 0) return std::nullopt;
    // A blank letter is no letter: it equals nothing, so a number without letter is never found.
    const QVariant l =
        letter.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(letter.trimmed());
    // Searches deliveries, pick-ups and partial deliveries at once, and ordem makes a delivery win
    // when several match. Each of the three parts takes its own pair of number and letter, in the
    // order of the placeholders.
    const QVariant name =
        data::CachedValue(db,
                          QStringLiteral("select first 1 nome from ("
                                         "select f.nm_funcionario as nome, 1 as ordem from vendaitem i "
                                         "left join funcionario f on f.cod_funcionario = i.cod_funcionario "
                                         "where i.vendaitem_os = ? and i.vendaitem_letra = ? and i.cod_funcionario > 0 "
                                         "union all select f.nm_funcionario, 2 from vendaitem i "
                                         "left join funcionario f on f.cod_funcionario = i.cod_funcionario2 "
                                         "where i.vendaitem_osretirada = ? and i.vendaitem_letraretirada = ? "
                                         "union all select f.nm_funcionario, 3 from cad_entregaparc e "
                                         "left join funcionario f on f.cod_funcionario = e.cod_funcionario "
                                         "where e.os = ? and e.letra = ?) order by ordem"),
                          {number, l, number, l, number, l});
    // Tested for validity and not for null, so that a row whose employee has no name can still
    // count as a use.
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

// Runs two checks whose results share one structure: the number's block, when control is in force,
// and its use in container rentals. A newly typed number takes the place of the current one for
// the first check.
TFormCheck CheckForm(TDatabase& db, const TFormCheckInput& in)
{
    TFormCheck c;
    const bool byNew = !in.NovaOs.trimmed().isEmpty();
    // Nine digits fit an int, the largest being 999,999,999, so the conversion further down can't
    // overflow.
    const QString digits = FuncoesU::OnlyDigits(byNew ? in.NovaOs : in.Os).left(9);
    const QString letter = ControleOSRules::Letter(byNew ? in.NovaLetra : in.Letra);
    std::optional<ControleOSRules::TNumberRow> row;
    if (in.ControlInForce && !digits.isEmpty()) row = ControleOSRules::RegisteredNumber(db, digits.toInt(), letter);
    if (row) {
        const ControleOSRules::TBlock& b = row->Of;
        // The block's employee is offered as driver for a new number, a new rental or a line
        // without driver; in other cases a driver already chosen isn't replaced.
        if (b.Employee >= 1 && (byNew || !in.LineDriverSet || in.NewRental)) {
            c.Driver = b.Employee;
            c.DriverName = b.EmployeeName;
        }
        if (row->Justified()) c.Justification = row->Justification;
        c.Line1 = QStringLiteral("Data: ") +
                  (b.Start.isNull() ? QString() : b.Start.toString(QStringLiteral("dd/MM/yyyy"))) +
                  QStringLiteral(" Início: ") + ControleOSRules::NumberText(b.First) + QStringLiteral(" Fim: ") +
                  ControleOSRules::NumberText(b.Last);
        c.Line2 = QStringLiteral("Responsável: ") + b.EmployeeName;
        c.Block = b.Code;
    } else if (in.ControlInForce) {
        // Also reached with no digits at all, because the lookup is then skipped and row stays
        // empty.
        c.Line1 = QStringLiteral("ATENÇÃO!");
        c.Line2 = ControleOSRules::kNotRegistered;
        c.Red = true;
        c.FocusNumber = true;
    }
    // Without blocks the number stands on its own; the container rentals are searched always.
    if (const std::optional<QString> used =
            ContainerUse(db, FuncoesU::OnlyDigits(in.Os).left(9).toLongLong(), in.Letra)) {
        // Comes last on purpose: it overwrites the two lines of the block check, while the driver,
        // justification and block found there remain set.
        c.Line1 = QStringLiteral("Utilizada por ") + *used;
        c.Line2 = QStringLiteral("OS JÁ UTILIZADA!");
        c.Red = true;
        c.UsedMessage = QStringLiteral("OS já utilizada nas locações!");
        c.FocusNumber = true;
    }
    return c;
}

QStringList FoundLines()
{
    // Several rentals can come back for one number; the order by code keeps their sequence stable,
    // and the left join keeps those without a customer.
    return {QStringLiteral("select l.locacao_codigo, l.locacao_osnumero, l.locacao_osletra, c.fantasia, "
                           "l.locacao_total from cad_locacao l left join clientes c on c.cod_cliente = l.cod_cliente"),
            QStringLiteral("where l.locacao_os = :pOS order by l.locacao_codigo")};
}

// ---- The meter check -------------------------------------------------------------------------------

std::optional<QString> MeterWarning(TDatabase& db, int vehicle, int exceptRental, double start, double end)
{
    // Without a vehicle or a forward difference between the readings there is nothing to compare.
    if (vehicle <= 0 || LocacaoRules::ReadingDifference(start, end) <= 0) return std::nullopt;
    // The start is tested before the end, and the first reading that hits ends the search, so one
    // warning at most is returned.
    for (double reading : {start, end}) {
        std::optional<QString> out;
        // Both bounds are strict, so readings may join end to end. Against a stored 100 to 150, a
        // line from 150 to 180 passes, while one from 140 to 180 is reported for its 140. The
        // rental's own lines are left out through exceptRental.
        StaysRows::ForEach(
            db,
            QStringLiteral("select first 1 l.locacao_os, i.locacaoitem_entradavalor, i.locacaoitem_saidavalor "
                           "from cad_locacaoitem i join cad_locacao l on l.locacao_codigo = i.locacao_codigo "
                           "where i.locacao_codigo <> :pLocacao and i.veic_codigo = :pVeiculo "
                           "and i.locacaoitem_entradavalor < :pLeitura and i.locacaoitem_saidavalor > :pLeitura "
                           "order by i.locacao_codigo, i.locacaoitem_codigo"),
            {{"pLocacao", exceptRental}, {"pVeiculo", vehicle}, {"pLeitura", reading}}, [&](const StaysRows::TRow& r) {
                out = QStringLiteral("Sequencia de Horímetro encontrado na OS: ") + r.Text("LOCACAO_OS") +
                      QStringLiteral("\n\nInício: ") + rtl::FloatToStr(r.Double("LOCACAOITEM_ENTRADAVALOR")) +
                      QStringLiteral(" Fim: ") + rtl::FloatToStr(r.Double("LOCACAOITEM_SAIDAVALOR"));
            });
        if (out) return out;
    }
    return std::nullopt;
}

// ---- Lines list --------------------------------------------------------------------------------------

TListTexts ListTexts(const QString& kind, const QString& startTime, const QString& endTime, const QString& worked,
                     const QDate& firstDay, const QDate& lastDay, double days, double start, double end,
                     double difference, double quantity)
{
    // An unrecognised kind gives no value, which equals none of the kinds tested below, so it is
    // shown like a metered line with start, end and difference.
    const std::optional<TKind> k = LocacaoRules::KindOf(kind);
    auto two = [](double v) { return rtl::FormatFloat(QStringLiteral("0.00"), v); };
    // An invalid date is shown as blank.
    auto day = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    if (k == TKind::Hora) return {startTime, endTime, worked};
    if (k == TKind::Diaria) return {day(firstDay), day(lastDay), rtl::FloatToStr(days)};
    if (k == TKind::Produto) return {two(start), two(end), two(quantity)};
    return {two(start), two(end), two(difference)};
}

// ---- Deleting a rental ---------------------------------------------------------------------------------

namespace {

// What was really taken in: the sum of the payment means less the change given, so 200.00 in cash
// with 50.00 change counts as 150.00. Each column needs its coalesce, since one null would make
// the whole sum null. The names carry no table alias, so the expression suits queries on receber
// alone.
const char* const kReceived =
    "coalesce(vl_rec_dinheiro, 0) + coalesce(vl_rec_cheque, 0) + coalesce(vl_rec_banco, 0) + "
    "coalesce(vl_rec_boleto, 0) + coalesce(vl_rec_deposito, 0) + coalesce(vl_rec_credcli, 0) + "
    "coalesce(vl_cartao_credito, 0) - coalesce(vl_troco_dinheiro, 0) - coalesce(vl_troco_cheque, 0) - "
    "coalesce(vl_troco_banco, 0) - coalesce(vl_troco_credito, 0)";

} // namespace

// A partly paid instalment isn't marked 'S' but has an amount, so both signs are tested. Excluded
// rows don't count.
bool HasReceived(TDatabase& db, int rental)
{
    return data::CachedValue(
               db,
               QStringLiteral("select first 1 1 from receber where locacao_codigo = ? and usuario_excluiu is null "
                              "and (bo_recebida = 'S' or (%1) > 0)")
                   .arg(QLatin1String(kReceived)),
               {rental})
        .isValid();
}

bool DeleteRental(TDatabase& db, int rental, int user, int authorising)
{
    // Opened before the test for received money, so the test and the deletions belong to one
    // transaction.
    TTransactionGuard guard(&db, QStringLiteral("exclusão da locação %1").arg(rental));
    // Leaves without Commit and before anything was changed; false tells the caller that money
    // stands against the rental.
    if (HasReceived(db, rental)) return false;
    MoneyRows::TExclusion e;
    e.Usuario = user;
    // Set only when someone authorised the deletion, so no code of 0 is recorded.
    if (authorising > 0) e.Autorizou = authorising;
    e.Data = rtl::Now();
    // The receivables are excluded under the user's name and the time rather than deleted, while
    // the rental is still there.
    MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Rental, rental}, e);
    // The lines go before the header they refer to.
    StaysRows::Exec(db, QStringLiteral("delete from cad_locacaoitem where locacao_codigo = :pLocacao"),
                    {{"pLocacao", rental}});
    StaysRows::Exec(db, QStringLiteral("delete from cad_locacao where locacao_codigo = :pLocacao"),
                    {{"pLocacao", rental}});
    guard.Commit();
    return true;
}

// ---- Saving ----------------------------------------------------------------------------------------

std::optional<QDate> Day(const QString& text)
{
    rtl::TDateTime d = 0;
    // Six digits are required first, so an empty mask or a date without year, such as "01/02" with
    // its four digits, isn't accepted with an assumed year.
    if (FuncoesU::OnlyDigits(text).size() < 6 || !rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return rtl::DateTimeToQDate(d);
}

namespace {

const QString kInvalidDay = QStringLiteral("Favor informar uma data válida!");
const QString kTaken = QStringLiteral("OS já cadastrada!");

// A code of zero or less becomes an empty value, so no customer, seller or department is stored as
// null and not as 0 or -1.
QVariant Code(int code) { return code > 0 ? QVariant(code) : QVariant(); }

// A missing day becomes a null date and time, which CheckLine later tests with isNull.
QDateTime At(const std::optional<QDate>& d) { return d ? QDateTime(*d, QTime(0, 0)) : QDateTime(); }

bool Taken(TDatabase& db, const QString& number, const QString& letter)
{
    // Number and letter are joined and split again by the same routine WriteHeader uses, so the
    // form looked up is the form that will be stored. An empty form is never taken.
    const LocacaoRules::TFormNumber f = LocacaoRules::SplitForm(number.trimmed() + letter.trimmed());
    return !f.Empty() && LocacaoRules::FormTaken(db, f);
}

} // namespace

std::optional<TRefusal> CheckHeader(TDatabase& db, THeaderEntry& h)
{
    // The first failing field decides both the message and where the focus goes, so the order here
    // is the order in which the user is sent through the fields.
    if (h.Os.trimmed().isEmpty()) return TRefusal{QStringLiteral("Favor informar uma OS!"), TFocus::Os};
    if (!Day(h.Data)) return TRefusal{kInvalidDay, TFocus::Data};
    if (!Day(h.Vencimento)) return TRefusal{kInvalidDay, TFocus::Vencimento};
    // A new letter alone means the same number under another letter: with Os 1500 and NovaLetra B,
    // NovaOs becomes 1500 and 1500B is checked. This changes the caller's header, even if a later
    // check refuses.
    if (!h.NovaLetra.trimmed().isEmpty() && h.NovaOs.trimmed().isEmpty()) h.NovaOs = h.Os;
    if (!h.NovaOs.trimmed().isEmpty() && Taken(db, h.NovaOs, h.NovaLetra)) return TRefusal{kTaken, TFocus::NovaOs};
    // Checked for new rentals only, because a stored one would find its own number and refuse
    // itself.
    if (h.NewRental && Taken(db, h.Os, h.Letra)) return TRefusal{kTaken, TFocus::Os};
    return std::nullopt;
}

// Expects a header that CheckHeader accepted: a date that can't be read would be written as null.
void WriteHeader(TDatabase& db, THeaderEntry& h)
{
    LocacaoRules::THeader x;
    // Code 0 marks a new rental; its real code is read back from x after SaveHeader.
    x.Code = h.NewRental ? 0 : h.Rental;
    // Renumbering applies to a stored rental only. The new number moves into Os and Letra and its
    // fields are cleared, since the next CheckHeader would otherwise find it taken by this very
    // rental.
    if (!h.NewRental && !h.NovaOs.trimmed().isEmpty()) {
        x.Form = LocacaoRules::SplitForm(h.NovaOs.trimmed() + h.NovaLetra.trimmed());
        h.Os = QString::number(x.Form.Number);
        h.Letra = x.Form.Letter;
        h.NovaOs.clear();
        h.NovaLetra.clear();
    } else {
        x.Form = LocacaoRules::SplitForm(h.Os.trimmed() + h.Letra.trimmed());
    }
    x.Data = At(Day(h.Data));
    x.Vencimento = At(Day(h.Vencimento));
    x.Customer = Code(h.Customer);
    x.Seller = Code(h.Seller);
    x.Department = Code(h.Department);
    x.Total = h.Total;
    x.TotalRecebido = h.Received;
    x.Obs = h.Obs;
    LocacaoRules::SaveHeader(db, x);
    // From here on the header counts as stored, so a second write in the same save goes to this
    // rental instead of adding another.
    h.Rental = x.Code;
    h.NewRental = false;
    // The remarks belong to the customer, not to the rental. They are written only if they differ
    // from what was read, so an unchanged screen doesn't overwrite an edit made elsewhere in the
    // meantime.
    if (h.Customer > 0 && h.CustomerRemarks != h.RemarksRead) {
        StaysRows::Exec(
            db,
            QStringLiteral("update clientes set clientes.observacao = :pOBS where clientes.cod_cliente = :pCliente"),
            {{"pOBS", h.CustomerRemarks}, {"pCliente", h.Customer}});
        // Takes the saved text as the new basis, so the next write doesn't repeat the update.
        h.RemarksRead = h.CustomerRemarks;
    }
}

std::optional<TRefusal> CheckLine(LocacaoRules::TLine& line, const QString& dataItem, const QString& dtEntrada,
                                  const QString& dtSaida, bool companyCustomer)
{
    // Fills in the percentage when only the commission's value was given; the total must be above
    // zero for a ratio to exist.
    if (line.VlComissao > Currency(0) && line.PcComissao == 0 && line.VlTotal > Currency(0))
        line.PcComissao = LocacaoRules::CommissionPercent(line.VlComissao, line.VlTotal);
    const std::optional<QDate> day = Day(dataItem);
    if (!day) return TRefusal{kInvalidDay, TFocus::DataItem};
    if (!LocacaoRules::TotalAccepted(line.VlTotal, companyCustomer))
        return TRefusal{QStringLiteral("O valor deve ser maior do que zero!"), TFocus::TotalItem};
    // The dates are put into the line as soon as the item's date and total have passed, even if
    // the period is refused below.
    line.Data = At(day);
    line.EntradaData = At(Day(dtEntrada));
    line.SaidaData = At(Day(dtSaida));
    // Only daily lines need both days of the period; for other kinds an unreadable or blank day is
    // stored as null.
    if (line.Kind == TKind::Diaria) {
        if (line.EntradaData.isNull()) return TRefusal{kInvalidDay, TFocus::DtEntrada};
        if (line.SaidaData.isNull()) return TRefusal{kInvalidDay, TFocus::DtSaida};
    }
    return std::nullopt;
}

// Names each kind of line once, in alphabetical order and joined by " - ", for the description of
// the receivables.
QString KindsText(TDatabase& db, int rental)
{
    QStringList kinds;
    for (const QVariantList& row :
         data::CachedRows(db,
                          QStringLiteral("select distinct locacaoitem_tipo from cad_locacaoitem where locacao_codigo = "
                                         "? order by 1"),
                          {rental}))
        kinds << row.value(0).toString().trimmed();
    return kinds.join(QStringLiteral(" - "));
}

// Adds up whatever came in on the rental's kept receivables, paid in full or in part, so the
// bo_recebida mark isn't asked for.
Currency Received(TDatabase& db, int rental)
{
    if (rental <= 0) return kZero;
    return Currency(
        data::CachedValue(db,
                          QStringLiteral("select coalesce(sum(%1), 0) from receber where locacao_codigo = ? "
                                         "and usuario_excluiu is null")
                              .arg(QLatin1String(kReceived)),
                          {rental})
            .toDouble());
}

// Splits the kept receivables into what is still open and what is settled, for UpdateReceivable to
// compare with the rental's total.
TAmounts Amounts(TDatabase& db, int rental)
{
    TAmounts a;
    auto money = [&db, rental](const QString& sql) {
        return Currency(data::CachedValue(db, sql, {rental}).toDouble());
    };
    // Rows marked receber_restante hold what was left over from a partial payment.
    const Currency remainders =
        money(QStringLiteral("select coalesce(sum(vl_parcela), 0) from receber where locacao_codigo = ? and "
                             "usuario_excluiu is null and bo_recebida = 'N' and dt_cobranca is null and "
                             "receber_restante = 'S'"));
    // With remainders, the sum received on the paid rows is added back. If 400.00 was paid and a
    // remainder of 600.00 is due, Open is 1,000.00; it then covers more than the unpaid part.
    // Without remainders it is simply the sum of the unpaid instalments.
    if (remainders > kZero)
        a.Open = remainders + money(QStringLiteral("select coalesce(sum(%1), 0) from receber where locacao_codigo = ? "
                                                   "and usuario_excluiu is null and bo_recebida = 'S' and dt_cobranca "
                                                   "is null and receber_restante is null")
                                        .arg(QLatin1String(kReceived)));
    else
        a.Open = money(QStringLiteral("select coalesce(sum(vl_parcela), 0) from receber where locacao_codigo = ? and "
                                      "usuario_excluiu is null and bo_recebida = 'N' and receber_restante is null"));
    // Measures how much of the instalments was covered, not the cash taken: 480.00 received with a
    // discount of 20.00 settles 500.00, and so does 510.00 that includes 10.00 of interest.
    // Remainder rows are left out.
    const QVariantList row = data::CachedRow(
        db,
        QStringLiteral("select coalesce(sum(%1 + coalesce(vl_desconto, 0) - coalesce(vl_juros, 0)), 0), count(*) "
                       "from receber where locacao_codigo = ? and (bo_recebida = 'S' or dt_cobranca is not null) and "
                       "receber_restante is null and usuario_excluiu is null")
            .arg(QLatin1String(kReceived)),
        {rental});
    a.Settled = Currency(row.value(0).toDouble());
    a.SettledRows = row.value(1).toInt();
    return a;
}

namespace {

// Adds a single unpaid instalment for the rental; missing customer, department, form number or
// station are left unset.
void AddOpenRow(TDatabase& db, const TReceivableEntry& r, Currency value, const QString& kinds)
{
    MoneyRows::TReceivable row;
    // The number comes from a generator, which isn't rolled back with the transaction, so a
    // refused save can leave a gap.
    row.NotaFiscal = data::CachedValue(db, QStringLiteral("select gen_id(gen_venda_id, 1) from rdb$database")).toInt();
    if (r.Customer > 0) row.Cliente = r.Customer;
    row.Parcela = 1;
    row.Vencimento = rtl::QDateToDateTime(r.Due);
    row.Valor = value;
    row.Descricao = kinds;
    row.Recebida = QStringLiteral("N");
    row.Venda = rtl::QDateToDateTime(r.Day);
    if (r.Department > 0) row.Departamento = r.Department;
    if (!r.FormNumber.isEmpty()) row.Nf = r.FormNumber;
    row.Setor = -11;
    if (r.Station > 0) row.Ecf = r.Station;
    // LOCACAO_CODIGO ties the row to the rental; the queries in Amounts, Received and HasReceived
    // find it by that column alone.
    row.More.Set("LOCACAO_CODIGO", r.Rental).Set("SUBPARCELA", 1).Set("VL_RECEBER", MoneyRows::Money(value));
    for (const char* zero :
         {"VL_DESCONTO", "VL_JUROS", "VL_CARTAO_CREDITO", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO",
          "VL_REC_BANCO", "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO"})
        row.More.Set(zero, 0.0);
    MoneyRows::AddReceivable(db, row);
}

} // namespace

// Brings the rental's instalments into line with its total. It runs after the header is written,
// within the caller's transaction, and ends in one of four ways: the open amount is gathered on
// one row, a first row is added, a row for the difference is added, or the amounts stay.
void UpdateReceivable(TDatabase& db, const TReceivableEntry& r)
{
    using MoneyRows::TTable;
    if (r.Rental <= 0) return;
    // The joined kinds are cut to 100 characters before being used as the description.
    const QString kinds = KindsText(db, r.Rental).left(100);
    MoneyRows::TColumns owner;
    // A rental without customer leaves its instalments without one, not -1.
    owner.Set("COD_CLIENTE", Code(r.Customer)).Set("COD_DEPARTAMENTO", Code(r.Department));
    // Done first, because the search for the carrying row below matches on the customer just
    // written.
    MoneyRows::Change(db, {TTable::Receber, MoneyRows::TLink::Rental, r.Rental, MoneyRows::TState::Kept}, owner);
    // Read before any instalment is set to 0, since that would change the open sum.
    const TAmounts a = Amounts(db, r.Rental);
    if (a.Open > kZero) {
        MoneyRows::TColumns open;
        // The due instalments are emptied first and the whole balance is then put on one of them,
        // so no old split survives a changed total.
        open.Set("VL_PARCELA", 0.0);
        if (!r.FormNumber.isEmpty()) open.Set("NF", r.FormNumber);
        MoneyRows::Change(
            db, {TTable::Receber, MoneyRows::TLink::Rental, r.Rental, MoneyRows::TState::KeptDue, "DT_COBRANCA"}, open);
        // Takes the oldest code among the open rows. "is not distinct from" also matches null with
        // null, which a plain equals would miss for a rental without customer.
        const QVariant first = data::CachedValue(
            db,
            QStringLiteral("select min(rec_codigo) from receber where locacao_codigo = ? and bo_recebida = 'N' and "
                           "usuario_excluiu is null and dt_cobranca is null and cod_cliente is not distinct from ?"),
            {r.Rental, Code(r.Customer)});
        // min() returns a row even when nothing matches, with null in it, so both tests are
        // needed.
        if (first.isValid() && !first.isNull()) {
            MoneyRows::TColumns carry;
            // With a total of 1,200.00 and 400.00 settled, 800.00 stays due. If the total fell to
            // 300.00 the result would be -100.00, and the next line makes it 0.
            const Currency due = a.Settled > kZero ? r.Total - a.Settled : r.Total;
            carry.Set("VL_PARCELA", MoneyRows::Money(due > kZero ? due : kZero)).Set("DESCRICAO", kinds);
            MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, first}, carry);
        }
        MoneyRows::SettleCoveredRentalInstalments(db, r.Rental);
    } else if (a.Settled == kZero && r.Total > kZero) {
        // Nothing open and nothing settled: the rental gets its first instalment, for the full
        // total.
        AddOpenRow(db, r, r.Total, kinds);
    } else if (a.Settled > kZero && a.Settled < r.Total) {
        // Paid in full, then raised: the difference is billed on a row of its own.
        AddOpenRow(db, r, r.Total - a.Settled, kinds);
    }
    // A row brought to 0 is excluded, as the receivables console excludes rows.
    MoneyRows::TExclusion e;
    if (r.User > 0) e.Usuario = r.User;
    e.Data = rtl::Now();
    // Has to come last: the instalments emptied above and not chosen to carry the balance are
    // still at 0 at this point.
    MoneyRows::ExcludeEmptyRentalInstalments(db, r.Rental, e);
}

namespace {

// Called after WriteHeader, when the rental has its code and a new number has already moved into
// Os.
TReceivableEntry ReceivableOf(const THeaderEntry& h, int station, int user)
{
    TReceivableEntry r;
    r.Rental = h.Rental;
    r.Total = h.Total;
    r.Customer = h.Customer;
    r.Department = h.Department;
    r.Station = station;
    r.User = user;
    // Only the digits go into the receivable; the form's letter is dropped.
    r.FormNumber = FuncoesU::OnlyDigits(h.NovaOs.trimmed().isEmpty() ? h.Os : h.NovaOs);
    r.Due = Day(h.Vencimento).value_or(QDate());
    r.Day = Day(h.Data).value_or(QDate());
    return r;
}

} // namespace

std::optional<TRefusal> SaveLine(TDatabase& db, TLineSave& s)
{
    THeaderEntry& h = s.Header;
    // A company customer may have a line without value, so this is settled before the total is
    // tested.
    const bool company = LocacaoRules::IsCompanyCustomer(db, Code(h.Customer));
    if (!company && !(s.Line.VlTotal > kZero)) return TRefusal{QStringLiteral("Valor inválido!"), TFocus::Valor};
    if (!Day(h.Vencimento)) return TRefusal{kInvalidDay, TFocus::Vencimento};
    TTransactionGuard guard(&db, QStringLiteral("linha da locação"));
    // The copy matters most for a new rental: WriteHeader gives h a code and clears NewRental, and
    // after a refusal that code would point to a rental that was never committed.
    const THeaderEntry before = h;
    // A new rental's header is checked before the line and written after it, so neither of these
    // two refusals comes after a write.
    if (h.NewRental) {
        if (std::optional<TRefusal> refusal = CheckHeader(db, h)) {
            h = before;
            return refusal;
        }
    }
    if (std::optional<TRefusal> refusal = CheckLine(s.Line, s.DataItem, s.DtEntrada, s.DtSaida, company)) {
        h = before;
        return refusal;
    }
    // A line needs the code of its rental, so a new header is stored before it.
    if (h.NewRental) WriteHeader(db, h);
    s.Line.Rental = h.Rental;
    LocacaoRules::SaveLine(db, s.Line);
    // The line's write brought the header's total up to date.
    h.Total =
        Currency(data::CachedValue(db, QStringLiteral("select locacao_total from cad_locacao where locacao_codigo = ?"),
                                   {h.Rental})
                     .toDouble());
    // For a stored rental this is the header's first check. For a new one it is the second, with
    // NewRental now false, so its own number isn't reported as taken. A refusal here also gives up
    // the line already written, as Commit isn't reached.
    if (std::optional<TRefusal> refusal = CheckHeader(db, h)) {
        h = before;
        return refusal;
    }
    // Writes the header with the fresh total and, for a stored rental, any new number; it must
    // precede ReceivableOf, which reads both.
    WriteHeader(db, h);
    UpdateReceivable(db, ReceivableOf(h, s.Station, s.User));
    // Read again because UpdateReceivable may have changed or excluded instalments.
    h.Received = Received(db, h.Rental);
    guard.Commit();
    return std::nullopt;
}

std::optional<TRefusal> SaveRental(TDatabase& db, THeaderEntry& h, int station, int user)
{
    // The save without a line: the same steps as SaveLine, under a transaction of its own.
    TTransactionGuard guard(&db, QStringLiteral("locação"));
    const THeaderEntry before = h;
    if (std::optional<TRefusal> refusal = CheckHeader(db, h)) {
        h = before;
        return refusal;
    }
    // A new rental has no stored lines to add up, so it keeps the total it came with.
    if (!h.NewRental) h.Total = LocacaoRules::RecomputeTotal(db, h.Rental);
    WriteHeader(db, h);
    // The receivables follow the written header, whose code and total they depend on.
    UpdateReceivable(db, ReceivableOf(h, station, user));
    h.Received = Received(db, h.Rental);
    guard.Commit();
    return std::nullopt;
}

} // namespace cadLocacaoRules
