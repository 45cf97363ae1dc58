/*
 * Reads and writes rentals and their work lines, and computes the measures, commissions and totals
 * that go with them. The calculations are plain functions on a line's values; the database
 * functions go through StaysRows for reading rows and through data::CachedValue and
 * data::CachedExec for single values and writes. A line's kind decides which of its measures
 * counts as the quantity. Saving or deleting a line recomputes the header's total from the stored
 * lines inside the same transaction, while a header save writes the total its caller hands over.
 */
#include "services/stays/LocacaoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "services/stays/StaysRows.h"

#include <cmath>

namespace LocacaoRules {

// The list is built on the first call and lives until the program ends, so the references handed
// out here and by Info stay valid.
const QList<TKindInfo>& Kinds()
{
    // The first text of an entry is also what SaveLine stores and KindOf looks up. Changing one
    // would leave the stored lines without a match, and Lines would then read them as hourly.
    static const QList<TKindInfo> kinds{
        {TKind::Diaria, QStringLiteral("DIÁRIA"), QStringLiteral("Vlr.Diária"), QStringLiteral("Comissão por Dia:")},
        {TKind::Hora, QStringLiteral("HORA"), QStringLiteral("Vlr.Hora"), QStringLiteral("Comissão por Hora:")},
        {TKind::Horimetro, QStringLiteral("HORÍMETRO"), QStringLiteral("Vlr.Hora"),
         QStringLiteral("Comissão por Hora:")},
        {TKind::Km, QStringLiteral("KM"), QStringLiteral("Vlr.KM"), QStringLiteral("Comissão por KM:")},
        {TKind::Produto, QStringLiteral("PRODUTO"), QStringLiteral("Vlr.Unit"), QStringLiteral("Comissão por Carga")},
    };
    return kinds;
}

std::optional<TKind> KindOf(const QString& name)
{
    // Only outer blanks of the argument are forgiven. Case and accents must match: " KM " is
    // found, "km" and "DIARIA" are not.
    for (const TKindInfo& k : Kinds())
        if (k.Name == name.trimmed()) return k.Kind;
    return std::nullopt;
}

const TKindInfo& Info(TKind kind)
{
    for (const TKindInfo& k : Kinds())
        if (k.Kind == kind) return k;
    // Reached only by a value that has no entry in the list; the reference returned must refer to
    // something, so the daily entry stands in.
    return Kinds().front();
}

// Number 120 with letter "B" gives "120B", and without a letter "120". A form without a number
// gives an empty text even when a letter is set.
QString TFormNumber::Text() const { return Empty() ? QString() : QString::number(Number) + Letter; }

TFormNumber SplitForm(const QString& typed)
{
    TFormNumber f;
    // Nine digits at most are kept, which always fit the 64-bit number. Typing "0045a" gives 45
    // and "A", so the text becomes "45A" and the leading zeros are gone; without digits the number
    // is 0 and the form counts as empty.
    f.Number = FuncoesU::OnlyDigits(typed).left(9).toLongLong();
    f.Letter = FuncoesU::StripDigits(typed).trimmed().toUpper().left(2);
    return f;
}

// Returns nothing when no rental has this code. LOCACAO_OS is not read, because TFormNumber::Text
// builds it again from the number and the letter.
std::optional<THeader> LoadHeader(TDatabase& db, int code)
{
    std::optional<THeader> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select locacao_codigo, locacao_osnumero, locacao_osletra, locacao_data, locacao_vencimento, "
            "cod_cliente, cod_funcionario, cod_departamento, locacao_total, locacao_totalrecebido, locacao_obs "
            "from cad_locacao where locacao_codigo = :pCodigo"),
        {{"pCodigo", code}}, [&](const StaysRows::TRow& r) {
            THeader h;
            h.Code = r.Int("LOCACAO_CODIGO");
            h.Form.Number = r.Value("LOCACAO_OSNUMERO").toLongLong();
            h.Form.Letter = r.Text("LOCACAO_OSLETRA").trimmed();
            h.Data = r.Date("LOCACAO_DATA");
            h.Vencimento = r.Date("LOCACAO_VENCIMENTO");
            h.Customer = r.Value("COD_CLIENTE");
            h.Seller = r.Value("COD_FUNCIONARIO");
            h.Department = r.Value("COD_DEPARTAMENTO");
            h.Total = r.Money("LOCACAO_TOTAL");
            h.TotalRecebido = r.Money("LOCACAO_TOTALRECEBIDO");
            h.Obs = r.Text("LOCACAO_OBS");
            out = h;
        });
    return out;
}

bool FormTaken(TDatabase& db, const TFormNumber& form, int exceptRental)
{
    // A rental without a form number is stored with null there, so several may go without one and
    // none of them counts as a duplicate.
    if (form.Empty()) return false;
    // The comparison is on the joined text, so "45" and "45A" are different forms. A header being
    // edited passes its own code, or it would be found as its own duplicate; the default 0 is the
    // code of an unsaved header.
    return data::CachedValue(
               db, QStringLiteral("select first 1 1 from cad_locacao where locacao_os = ? and locacao_codigo <> ?"),
               {form.Text(), exceptRental})
        .isValid();
}

// The total is written as the header holds it. SaveLine and DeleteLine change the stored total
// without touching a THeader in memory, so bring h.Total up to date before saving a header loaded
// earlier, or the older figure goes back into the table.
int SaveHeader(TDatabase& db, THeader& h)
{
    // The nulls carry a type, text or 64-bit integer, matching what the same parameter holds when
    // it is filled.
    const QVariant letter = h.Form.Letter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(h.Form.Letter);
    const QVariant number = h.Form.Empty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(h.Form.Number);
    const QVariant os = h.Form.Empty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(h.Form.Text());
    // Parameters are bound by position, and this one list serves both statements below: a new
    // column has to go into the same place in the list, the insert and the update. The remarks are
    // stored in upper case while h.Obs keeps them as typed.
    QVariantList values{os,
                        number,
                        letter,
                        StaysRows::Dt(h.Data),
                        StaysRows::Dt(h.Vencimento),
                        StaysRows::Nullable(h.Customer),
                        StaysRows::Nullable(h.Seller),
                        StaysRows::Nullable(h.Department),
                        StaysRows::Money(h.Total),
                        StaysRows::Money(h.TotalRecebido),
                        h.Obs.toUpper()};
    if (h.Code == 0) {
        // The key the insert was given, not the largest key afterwards: another station may have
        // inserted in between.
        h.Code =
            data::CachedValue(
                db,
                QStringLiteral("insert into cad_locacao (locacao_os, locacao_osnumero, locacao_osletra, locacao_data, "
                               "locacao_vencimento, cod_cliente, cod_funcionario, cod_departamento, locacao_total, "
                               "locacao_totalrecebido, locacao_obs) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "returning locacao_codigo"),
                values)
                .toInt();
        return h.Code;
    }
    // The key goes last because the update's where clause holds the last placeholder; the insert
    // must not receive it.
    values << h.Code;
    data::CachedExec(
        db,
        QStringLiteral(
            "update cad_locacao set locacao_os = ?, locacao_osnumero = ?, locacao_osletra = ?, locacao_data = ?, "
            "locacao_vencimento = ?, cod_cliente = ?, cod_funcionario = ?, cod_departamento = ?, locacao_total = ?, "
            "locacao_totalrecebido = ?, locacao_obs = ? where locacao_codigo = ?"),
        values);
    return h.Code;
}

QString WorkedTime(const QTime& start, const QTime& end)
{
    // A missing time gives "00:00", which is different from two equal times, and DecimalHours
    // turns it into 0.
    if (!start.isValid() || !end.isValid()) return QStringLiteral("00:00");
    // Both times are counted in milliseconds from midnight and the division drops a started
    // minute: 08:00:00 to 09:10:40 is 70 minutes, "01:10".
    int minutes = (end.msecsSinceStartOfDay() - start.msecsSinceStartOfDay()) / 60000;
    // From 22:00 to 06:00 the difference is 360 - 1320 = -960, and with 1440 added 480 minutes,
    // "08:00". The result thus lies between 1 and 1440 minutes.
    if (minutes <= 0) minutes += 24 * 60; // past midnight; equal times are a whole day
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Works from the text of WorkedTime, so the decimal hours follow the same midnight and
// missing-time rules as the time shown: 22:00 to 06:00 gives 8.
double DecimalHours(const QTime& start, const QTime& end)
{
    const QStringList parts = WorkedTime(start, end).split(QLatin1Char(':'));
    return DecimalHours(parts[0].toInt(), parts[1].toInt());
}

double DecimalHours(int hours, int minutes)
{
    if (minutes == 0) return hours;
    // The fraction at four decimals, then cut to two: 10 minutes are 0,1667 and give 0,16.
    const qint64 tenThousandths = std::llround(minutes * 10000.0 / 60.0);
    // The integer division does the cutting. For 7 h 40 min, 40 minutes are 6667 ten-thousandths,
    // 6667 / 100 is 66, and the result is 7.66 where rounding would give 7.67.
    return hours + double(tenThousandths / 100) / 100.0;
}

// An end reading not yet filled in, or below the start, counts as 0 and never as a negative
// quantity: 1200 to 1260.5 gives 60.5, 1200 to 0 gives 0.
double ReadingDifference(double start, double end) { return end > start ? end - start : 0; }

// Only the fields of the line's own kind count, since a line may still hold values entered for
// another kind. Days come from TotalDiaria as given and are not worked out from the two dates.
double Quantity(const TLine& l)
{
    switch (l.Kind) {
    case TKind::Hora: return DecimalHours(l.EntradaHora, l.SaidaHora);
    case TKind::Diaria: return l.TotalDiaria;
    case TKind::Horimetro:
    case TKind::Km: return ReadingDifference(l.EntradaValor, l.SaidaValor);
    case TKind::Produto: return l.Qtde;
    }
    return 0;
}

// Product lines pay the driver by load, not by amount carried: 3 loads of 10 units have quantity
// 30 but commission quantity 3.
double CommissionQuantity(const TLine& l) { return l.Kind == TKind::Produto ? l.Cargas : Quantity(l); }

// 3 loads of 12.5 give 37.5 whatever was typed; when loads or capacity is 0 or less, the typed
// quantity stands.
double ProductQuantity(double loads, double capacity, double typed)
{
    return loads > 0 && capacity > 0 ? loads * capacity : typed;
}

// A per-unit amount of 3.35 on an hourly line of 7 h 40 min is 3.35 x 7.66 = 25.661, rounded to
// 25.66.
rtl::Currency DriverCommission(const TLine& l)
{
    return rtl::RoundCents(rtl::Currency(l.ComissaoPorTipo.ToDouble() * CommissionQuantity(l)));
}

double CommissionPercent(rtl::Currency commission, rtl::Currency total)
{
    // Keeps a line without a total from dividing by zero. Otherwise 45 on a total of 600 gives
    // 7.5, and 10 on 30 gives 33.33333, at five decimals.
    if (total == rtl::Currency(0)) return 0;
    return rtl::RoundDecimals(commission.ToDouble() * 100 / total.ToDouble(), 5);
}

// The company's own rentals pass with any total, zero included. SaveLine does not ask this, so the
// check belongs to its caller, before the save.
bool TotalAccepted(rtl::Currency total, bool companyCustomer) { return companyCustomer || total > rtl::Currency(0); }

// Compares the digits only, so a document stored with dots and dashes matches one stored without
// them. A line without a customer is answered before any query.
bool IsCompanyCustomer(TDatabase& db, const QVariant& customer)
{
    if (!customer.isValid() || customer.isNull()) return false;
    const QString own =
        FuncoesU::OnlyDigits(data::CachedValue(db, QStringLiteral("select first 1 cnpj from empresa")).toString());
    const QString theirs = FuncoesU::OnlyDigits(
        data::CachedValue(db, QStringLiteral("select cpf_cnpj from clientes where cod_cliente = ?"), {customer})
            .toString());
    // Without the check for an empty number, a company with no CNPJ on record would match each
    // customer with no document.
    return !own.isEmpty() && own == theirs;
}

// Each line is rounded to cents before it is added, so the sum agrees with the amounts shown line
// by line: two lines of 10.004 give 20.00, not 20.008.
rtl::Currency Total(const QList<TLine>& lines)
{
    rtl::Currency sum{};
    for (const TLine& l : lines) sum += rtl::RoundCents(l.VlTotal);
    return sum;
}

namespace {

// Clock times are written from their "HH:MM" text.
QVariant TimeValue(const QTime& t) { return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("HH:mm")); }

} // namespace

QList<TLine> Lines(TDatabase& db, int rental)
{
    QList<TLine> out;
    StaysRows::ForEach(
        db,
        QStringLiteral("select * from cad_locacaoitem where locacao_codigo = :pLocacao order by locacaoitem_codigo"),
        {{"pLocacao", rental}}, [&](const StaysRows::TRow& r) {
            TLine l;
            l.Rental = r.Int("LOCACAO_CODIGO");
            l.Code = r.Int("LOCACAOITEM_CODIGO");
            l.Data = r.Date("LOCACAOITEM_DATA");
            // A type text that is not in Kinds is read as hourly, and saving that line again
            // stores "HORA" in its place.
            l.Kind = KindOf(r.Text("LOCACAOITEM_TIPO")).value_or(TKind::Hora);
            l.EntradaHora = r.Time("LOCACAOITEM_ENTRADAHORA");
            l.SaidaHora = r.Time("LOCACAOITEM_SAIDAHORA");
            l.EntradaData = r.Date("LOCACAOITEM_ENTRADADATA");
            l.SaidaData = r.Date("LOCACAOITEM_SAIDADATA");
            l.TotalDiaria = r.Double("LOCACAOITEM_TOTALDIARIA");
            l.EntradaValor = r.Double("LOCACAOITEM_ENTRADAVALOR");
            l.SaidaValor = r.Double("LOCACAOITEM_SAIDAVALOR");
            l.Product = r.Value("COD_PRODUTO");
            l.Unidade = r.Text("LOCACAOITEM_UNIDADE");
            l.Qtde = r.Double("LOCACAOITEM_QTDE");
            // This column and the capacity below are spelled LOCAOITEM_, unlike their neighbours,
            // and SaveLine's statements use the same spelling. The names have to stay alike in all
            // these places.
            l.Cargas = r.Double("LOCAOITEM_QTDECARGAS");
            l.Capacidade = r.Double("LOCAOITEM_CAPACIDADE");
            l.Origin = r.Value("ORIGEM_CODIGO");
            l.Driver = r.Value("COD_FUNCIONARIO");
            l.Vehicle = r.Value("VEIC_CODIGO");
            l.Seller = r.Value("COD_VENDEDOR");
            l.VlUnitario = r.Money("LOCACAOITEM_VLUNITARIO");
            l.VlTotal = r.Money("LOCACAOITEM_VLTOTAL");
            l.ComissaoPorTipo = r.Money("LOCACAOITEM_COMISSAOPORTIPO");
            l.VlComissao = r.Money("LOCACAOITEM_VLCOMISSAO");
            l.PcComissao = r.Double("LOCACAOITEM_PCCOMISSAO");
            l.PcComissaoVendedor = r.Double("LOCACAOITEM_PCCOMISSAOVENDEDOR");
            l.VlComissaoVendedor = r.Money("LOCACAOITEM_VLCOMISSAOVENDEDOR");
            out << l;
        });
    return out;
}

int NextLineNumber(TDatabase& db, int rental)
{
    return data::CachedValue(
               db,
               QStringLiteral(
                   "select coalesce(max(locacaoitem_codigo), 0) + 1 from cad_locacaoitem where locacao_codigo = ?"),
               {rental})
        .toInt();
}

// Sums what the table holds, so it must run after the line has been written or deleted. A rental
// without lines gets 0, as the sum over no rows would otherwise be null.
rtl::Currency RecomputeTotal(TDatabase& db, int rental)
{
    const rtl::Currency total(
        data::CachedValue(
            db,
            QStringLiteral(
                "select coalesce(sum(locacaoitem_vltotal), 0) from cad_locacaoitem where locacao_codigo = ?"),
            {rental})
            .toDouble());
    data::CachedExec(db, QStringLiteral("update cad_locacao set locacao_total = ? where locacao_codigo = ?"),
                     {total.ToDouble(), rental});
    return total;
}

// The number, the line and the header's total are handled under one guard, and the commit comes
// last, so a line is not stored without its total.
int SaveLine(TDatabase& db, TLine& l)
{
    TTransactionGuard guard(&db, QStringLiteral("linha da locação"));
    // Must be read before the next statement gives the line its number; the choice between insert
    // and update below depends on it.
    const bool isNew = l.Code == 0;
    if (isNew) l.Code = NextLineNumber(db, l.Rental);
    const bool daily = l.Kind == TKind::Diaria;
    // The clock times count on hourly lines only; the other kinds keep no worked time.
    const bool hourly = l.Kind == TKind::Hora;
    // Every column is written; the measures of the other kinds keep what the entry held.
    const QVariantList values{StaysRows::Dt(l.Data),
                              Info(l.Kind).Name,
                              TimeValue(l.EntradaHora),
                              TimeValue(l.SaidaHora),
                              hourly ? WorkedTime(l.EntradaHora, l.SaidaHora) : QStringLiteral("00:00"),
                              hourly ? DecimalHours(l.EntradaHora, l.SaidaHora) : 0.0,
                              daily ? StaysRows::Dt(l.EntradaData) : StaysRows::Dt(QDateTime()),
                              daily ? StaysRows::Dt(l.SaidaData) : StaysRows::Dt(QDateTime()),
                              l.TotalDiaria,
                              l.EntradaValor,
                              l.SaidaValor,
                              ReadingDifference(l.EntradaValor, l.SaidaValor),
                              StaysRows::Nullable(l.Product),
                              l.Unidade,
                              l.Qtde,
                              l.Cargas,
                              l.Capacidade,
                              StaysRows::Nullable(l.Origin),
                              StaysRows::Money(l.VlUnitario),
                              StaysRows::Money(l.VlTotal),
                              StaysRows::Nullable(l.Driver),
                              StaysRows::Nullable(l.Vehicle),
                              StaysRows::Money(l.ComissaoPorTipo),
                              StaysRows::Money(l.VlComissao),
                              l.PcComissao,
                              StaysRows::Nullable(l.Seller),
                              l.PcComissaoVendedor,
                              StaysRows::Money(l.VlComissaoVendedor),
                              l.Rental,
                              l.Code};
    // One list fits both statements because the rental and the line number come last: they are the
    // insert's last two columns and the two conditions of the update's where clause. Any new
    // column goes before them, in the same place in all three.
    if (isNew)
        data::CachedExec(
            db,
            QStringLiteral(
                "insert into cad_locacaoitem (locacaoitem_data, locacaoitem_tipo, locacaoitem_entradahora, "
                "locacaoitem_saidahora, locacaoitem_totalhora, locacaoitem_totalhoradecimal, locacaoitem_entradadata, "
                "locacaoitem_saidadata, locacaoitem_totaldiaria, locacaoitem_entradavalor, locacaoitem_saidavalor, "
                "locacaoitem_totalvalor, cod_produto, locacaoitem_unidade, locacaoitem_qtde, locaoitem_qtdecargas, "
                "locaoitem_capacidade, origem_codigo, locacaoitem_vlunitario, locacaoitem_vltotal, cod_funcionario, "
                "veic_codigo, locacaoitem_comissaoportipo, locacaoitem_vlcomissao, locacaoitem_pccomissao, "
                "cod_vendedor, "
                "locacaoitem_pccomissaovendedor, locacaoitem_vlcomissaovendedor, locacao_codigo, locacaoitem_codigo) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    else
        data::CachedExec(
            db,
            QStringLiteral(
                "update cad_locacaoitem set locacaoitem_data = ?, locacaoitem_tipo = ?, locacaoitem_entradahora = ?, "
                "locacaoitem_saidahora = ?, locacaoitem_totalhora = ?, locacaoitem_totalhoradecimal = ?, "
                "locacaoitem_entradadata = ?, locacaoitem_saidadata = ?, locacaoitem_totaldiaria = ?, "
                "locacaoitem_entradavalor = ?, locacaoitem_saidavalor = ?, locacaoitem_totalvalor = ?, cod_produto = "
                "?, "
                "locacaoitem_unidade = ?, locacaoitem_qtde = ?, locaoitem_qtdecargas = ?, locaoitem_capacidade = ?, "
                "origem_codigo = ?, locacaoitem_vlunitario = ?, locacaoitem_vltotal = ?, cod_funcionario = ?, "
                "veic_codigo = ?, locacaoitem_comissaoportipo = ?, locacaoitem_vlcomissao = ?, locacaoitem_pccomissao "
                "= ?, "
                "cod_vendedor = ?, locacaoitem_pccomissaovendedor = ?, locacaoitem_vlcomissaovendedor = ? "
                "where locacao_codigo = ? and locacaoitem_codigo = ?"),
            values);
    RecomputeTotal(db, l.Rental);
    guard.Commit();
    return l.Code;
}

// The remaining lines keep their numbers. Deleting the last one left brings the header's total to
// 0, and a line number that does not exist deletes nothing but still refreshes the total.
void DeleteLine(TDatabase& db, int rental, int line)
{
    TTransactionGuard guard(&db, QStringLiteral("linha da locação"));
    data::CachedExec(db,
                     QStringLiteral("delete from cad_locacaoitem where locacao_codigo = ? and locacaoitem_codigo = ?"),
                     {rental, line});
    RecomputeTotal(db, rental);
    guard.Commit();
}

} // namespace LocacaoRules
