/*
 * Checks and stores the tanks, pumps, nozzles and seals of a fuel station, and keeps the daily
 * fuel book computed from them. A save checks the typed text, converts it, looks for a conflicting
 * number and then goes through Write, which turns a late duplicate into the same message. The book
 * chains by nozzle and day: a line opens on the closing of the day before, so BuildLines works in
 * date order and ChangeClosing carries a correction forward. The printed page is derived on demand
 * from those lines, the tank records and the receipts. Stocks are held in ten-thousandths of a
 * litre, while receipts and nozzle rows on the page are whole litres.
 */
#include "fiscal/books/fuel/cadLMCRules.h"

#include "core/Funcoes/ExtensoU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace cadLMCRules {

// The four "taken" messages are used twice: by the lookup before a save and by Write when the
// database itself refuses the duplicate, so the user reads the same text in both cases.
const char* const kTankTaken = "Número de tanque já cadastrado!";
const char* const kPumpTaken = "Número de bomba já cadastrado!";
const char* const kNozzleTaken = "Número de bico já cadastrado!";
const char* const kSealTaken = "Número de lacre já cadastrado!";
const char* const kTankHasNozzles = "Exite(m) bico(s) relacionado(s) a esse tanque!";
const char* const kPumpHasNozzles = "Exite(m) bico(s) relacionado(s) a essa bomba!";

// Runs inside Write, after the duplicate lookups and just before the statement, which leaves room
// to act between the two. Deletes and book writes do not go through it; when empty it is skipped.
std::function<void()> BeforeWrite;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
TFault Fail(const char* message, TFocus focus) { return {QString::fromUtf8(message), focus}; }
bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

// Throws on blank text as well as on an impossible date, because DayOf returns nothing for both.
// The saves call it after their field check has refused a blank date, so there the exception means
// digits that form no date.
QDate ToDay(const QString& text)
{
    const std::optional<QDate> d = DayOf(text);
    if (!d) throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text.trimmed()));
    return *d;
}
int ToInt(const QString& text) { return rtl::StrToInt(text.trimmed()); }

// The queries passed in select a constant, so only the presence of a row matters, not its content.
bool Exists(TDatabase& db, const QString& sql, const QVariant& value)
{
    return !data::CachedRow(db, sql, {value}).isEmpty();
}

// Runs the write; a number another station stored first comes back as its message.
TFault Write(const std::function<void()>& write, const char* taken, TFocus focus)
{
    // This point lies after the caller's lookup, so a row stored from here on is caught by the
    // unique violation below and not by the lookup.
    if (BeforeWrite) BeforeWrite();
    try {
        write();
    } catch (const EFirebirdError& e) {
        // Only a duplicate key becomes a message with a field to focus. Other database errors
        // leave as exceptions, so a caller must not take a returned fault as the sole sign of
        // failure.
        if (e.IsUniqueViolation()) return Fail(taken, focus);
        throw;
    }
    return {};
}

// Day and Start give the two parameter forms of the queries: a plain date for the book's and the
// records' day columns, and midnight of the day for the sale and receipt columns, which are
// compared as half-open ranges.
QVariant Day(const QDate& d) { return d; }
QVariant Start(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A date as the database layer hands it (a day number, or a Qt date).
QDate DateV(const QVariant& v)
{
    // Null becomes an invalid QDate, not day zero. BuildLines and TankStock test isValid() to tell
    // a nozzle or tank that has no starting day.
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return rtl::DateTimeToQDate(v.toDouble());
}

double ToDouble(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Rounds to the nearest whole number with halves away from zero, where a plain cast would cut:
// 1249.9999 read from the database becomes 1250, not 1249.
int ToIntV(const QVariant& v) { return v.isNull() ? 0 : int(std::llround(v.toDouble())); }

// A figure taken in ten-thousandths of a litre (the money type's scale), counting only when above 0.
int64_t Positive(double litres)
{
    // Raw() carries four decimals, so 12.5 litres gives 125000, and -3 litres gives 0.
    const int64_t t = rtl::Currency(litres).Raw();
    return t > 0 ? t : 0;
}

// The value of litres at a price, in cents (as formatting it with two decimals does).
rtl::Currency ValueOf(double litres, rtl::Currency price) { return rtl::RoundCents(rtl::Currency(litres) * price); }

// LineFrom reads these columns by position. A column added, removed or moved here needs the same
// change in its indexes, and the three queries that use the list follow along.
const QString kLineColumns = QStringLiteral(
    "LMC_CODIGO, LMC_DIA, BICOS_CODIGO, TANQUES_CODIGO, COD_PRODUTO, LMC_ABERTURA, LMC_FECHAMENTO, LMC_AFERICOES, "
    "LMC_TOTAL_LITROS, LMC_TOTAL_VALOR, LMC_VL_LITRO");

TLine LineFrom(const QVariantList& r)
{
    TLine l;
    l.Code = r[0].toInt();
    l.Day = DateV(r[1]);
    l.Nozzle = ToIntV(r[2]);
    l.Tank = ToIntV(r[3]);
    l.Product = ToIntV(r[4]);
    l.Opening = ToIntV(r[5]);
    l.Closing = ToIntV(r[6]);
    l.Afericoes = ToDouble(r[7]);
    l.Litres = ToDouble(r[8]);
    l.Value = rtl::Currency(ToDouble(r[9]));
    l.Price = rtl::Currency(ToDouble(r[10]));
    return l;
}

// Writes back only the figures that can be corrected. Day, nozzle, tank and product stay as
// stored, so changing those in the TLine has no effect. Value and price are rounded to cents here,
// whatever the caller computed.
void StoreLine(TDatabase& db, const TLine& l)
{
    data::CachedExec(db,
                     QStringLiteral("UPDATE CAD_LMC SET LMC_ABERTURA = ?, LMC_FECHAMENTO = ?, LMC_AFERICOES = ?, "
                                    "LMC_TOTAL_LITROS = ?, LMC_TOTAL_VALOR = ?, LMC_VL_LITRO = ? WHERE LMC_CODIGO = ?"),
                     {l.Opening, l.Closing, l.Afericoes, l.Litres, rtl::RoundCents(l.Value).ToDouble(),
                      rtl::RoundCents(l.Price).ToDouble(), l.Code});
}

// Runs a write of the book in one transaction; a station that wrote the same lines at the same
// moment makes it run again over what that one committed.
void InBookTransaction(TDatabase& db, const QString& name, const std::function<void()>& work)
{
    // At most three runs. The work must therefore read what it depends on inside the callback and
    // keep no result from an earlier run; both callers start from a fresh query.
    for (int attempt = 0;; ++attempt) {
        try {
            // The guard lives inside the try block, so it is already destroyed when the handler
            // below runs and the next attempt opens a new one.
            TTransactionGuard guard(&db, name);
            work();
            guard.Commit();
            return;
        } catch (const EFirebirdError& e) {
            // With the local guard gone, InTransaction() being true means a transaction opened by
            // the caller. Repeating only this part inside it would not give a fresh start, so the
            // error is passed up. Errors other than a duplicate or an update conflict are not
            // repeated either.
            if (attempt >= 2 || db.InTransaction() || !(e.IsUniqueViolation() || e.IsUpdateConflict())) throw;
        }
    }
}

} // namespace

// An edit mask with nothing typed, such as "  /  /    ", still holds separators, so blank is
// judged by the absence of digits and not by an empty string.
bool BlankDate(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Nothing is returned both for a blank date and for one that does not parse. A caller that must
// tell them apart asks BlankDate first, as the field checks do.
std::optional<QDate> DayOf(const QString& text)
{
    if (BlankDate(text)) return std::nullopt;
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    const QDate day = rtl::DateTimeToQDate(d);
    if (!day.isValid()) return std::nullopt;
    return day;
}

// ---- Field checks ----------------------------------------------------------------------------

TFault CheckTank(const TTank& t)
{
    if (Blank(t.Number)) return Fail("Favor informar o número do tanque!", TFocus::Number);
    if (Blank(t.Capacity)) return Fail("Favor informar a capacidade do tanque!", TFocus::Capacity);
    if (BlankDate(t.Date)) return Fail("Favor informar a data inicial!", TFocus::Date);
    if (Blank(t.Balance)) return Fail("Favor informar o saldo inicial!", TFocus::Balance);
    return {};
}

// Serial and meter may stay empty, and SavePump stores them as they come.
TFault CheckPump(const TPump& p)
{
    if (Blank(p.Number)) return Fail("Favor informar o número da bomba!", TFocus::Number);
    // One of the two is enough; the focus ends on the maker.
    if (Blank(p.Maker) && Blank(p.Model))
        return Fail("Favor informar o fabricante ou o modelo da bomba!", TFocus::Maker);
    return {};
}

// The pump is not tested here: it comes as a number from the caller, not from a typed field.
TFault CheckNozzle(const TNozzle& n)
{
    if (Blank(n.Number)) return Fail("Favor informar o número do bico!", TFocus::Number);
    if (Blank(n.Tank)) return Fail("Favor informar o número do tanque!", TFocus::Tank);
    if (Blank(n.Counter)) return Fail("Favor informar o contador do bico!", TFocus::Counter);
    if (Blank(n.Fuel)) return Fail("Favor informar o combustível!", TFocus::Fuel);
    if (BlankDate(n.Date)) return Fail("Favor informar a data em que fez a contagem!", TFocus::Date);
    return {};
}

TFault CheckSeal(const TSeal& s)
{
    if (Blank(s.Number)) return Fail("Favor informar o número do lacre!", TFocus::Number);
    if (BlankDate(s.Date)) return Fail("Favor informar a data da aplicação!", TFocus::Date);
    return {};
}

// ---- Saves -----------------------------------------------------------------------------------

TSaved SaveTank(TDatabase& db, const TTank& t, std::optional<int> before)
{
    if (TFault f = CheckTank(t); !f.Ok()) return {f};
    // All conversions come before the first query, so text that does not convert ends the save by
    // exception with nothing written.
    const int number = ToInt(t.Number);
    const double capacity = rtl::StrToFloat(t.Capacity.trimmed());
    const QDate day = ToDay(t.Date);
    const int balance = ToInt(t.Balance);
    // An edit that keeps its number skips the lookup, since it would find its own row. Changing
    // tank 3 to 5 does look for 5.
    if (!before || *before != number) {
        if (Exists(db, QStringLiteral("SELECT 1 FROM CAD_TANQUES WHERE TANQUES_CODIGO = ?"), number))
            return {Fail(kTankTaken, TFocus::Number)};
    }
    // Its nozzles name the tank by its number.
    if (before && *before != number &&
        Exists(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_BICOS WHERE TANQUES_CODIGO = ?"), *before))
        return {Fail(kTankHasNozzles, TFocus::Number)};
    TFault f = Write(
        [&] {
            // The row is found by its old number because the statement may be changing that very
            // column.
            if (before)
                data::CachedExec(
                    db,
                    QStringLiteral("UPDATE CAD_TANQUES SET TANQUES_CODIGO = ?, TANQUES_CAPACIDADE = ?, "
                                   "TANQUES_DATAINICIAL = ?, TANQUES_SALDOINICIAL = ? WHERE TANQUES_CODIGO = ?"),
                    {number, capacity, Day(day), balance, *before});
            else
                data::CachedExec(db,
                                 QStringLiteral("INSERT INTO CAD_TANQUES (TANQUES_CODIGO, TANQUES_CAPACIDADE, "
                                                "TANQUES_DATAINICIAL, TANQUES_SALDOINICIAL) VALUES (?, ?, ?, ?)"),
                                 {number, capacity, Day(day), balance});
        },
        kTankTaken, TFocus::Number);
    return {f, number};
}

// Follows the order of SaveTank: check, convert, look for the new number, then refuse to renumber
// a pump whose nozzles still name the old number. Other fields of such a pump can be edited
// freely, as the last test applies only when the number changes.
TSaved SavePump(TDatabase& db, const TPump& p, std::optional<int> before)
{
    if (TFault f = CheckPump(p); !f.Ok()) return {f};
    const int number = ToInt(p.Number);
    if (!before || *before != number) {
        if (Exists(db, QStringLiteral("SELECT 1 FROM CAD_BOMBAS WHERE BOMBAS_CODIGO = ?"), number))
            return {Fail(kPumpTaken, TFocus::Number)};
    }
    if (before && *before != number &&
        Exists(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_BICOS WHERE BOMBAS_CODIGO = ?"), *before))
        return {Fail(kPumpHasNozzles, TFocus::Number)};
    const QVariantList values = {number, p.Maker.trimmed(), p.Model.trimmed(), p.Serial.trimmed(), p.Meter};
    TFault f = Write(
        [&] {
            if (before) {
                // The values are copied so that the old number can be added for the WHERE clause;
                // the insert uses the list as it is, and its column order must match the update's.
                QVariantList v = values;
                v << *before;
                data::CachedExec(db,
                                 QStringLiteral("UPDATE CAD_BOMBAS SET BOMBAS_CODIGO = ?, BOMBAS_FABRICANTE = ?, "
                                                "BOMBAS_MODELO = ?, BOMBAS_SERIE = ?, BOMBAS_MEDICAO = ? "
                                                "WHERE BOMBAS_CODIGO = ?"),
                                 v);
            } else {
                data::CachedExec(
                    db,
                    QStringLiteral("INSERT INTO CAD_BOMBAS (BOMBAS_CODIGO, BOMBAS_FABRICANTE, BOMBAS_MODELO, "
                                   "BOMBAS_SERIE, BOMBAS_MEDICAO) VALUES (?, ?, ?, ?, ?)"),
                    values);
            }
        },
        kPumpTaken, TFocus::Number);
    return {f, number};
}

// Unlike tanks and pumps, a nozzle may be renumbered without a test for rows that name it. The
// pump is written only on insert, so an edit never moves a nozzle to another pump.
TSaved SaveNozzle(TDatabase& db, const TNozzle& n, std::optional<int> before)
{
    if (TFault f = CheckNozzle(n); !f.Ok()) return {f};
    const int number = ToInt(n.Number);
    const int tank = ToInt(n.Tank);
    const int counter = ToInt(n.Counter);
    // The fuel arrives as a list item such as "12 - GASOLINA", and the code in front of the dash
    // is what gets stored.
    const int product = FuelCode(n.Fuel);
    const QDate day = ToDay(n.Date);
    if (!before || *before != number) {
        if (Exists(db, QStringLiteral("SELECT 1 FROM CAD_BICOS WHERE BICOS_CODIGO = ?"), number))
            return {Fail(kNozzleTaken, TFocus::Number)};
    }
    TFault f = Write(
        [&] {
            if (before)
                data::CachedExec(db,
                                 QStringLiteral("UPDATE CAD_BICOS SET BICOS_CODIGO = ?, TANQUES_CODIGO = ?, "
                                                "COD_PRODUTO = ?, BICOS_CONTADOR = ?, BICOS_DATAINICIAL = ? "
                                                "WHERE BICOS_CODIGO = ?"),
                                 {number, tank, product, counter, Day(day), *before});
            else
                data::CachedExec(db,
                                 QStringLiteral("INSERT INTO CAD_BICOS (BICOS_CODIGO, BOMBAS_CODIGO, TANQUES_CODIGO, "
                                                "COD_PRODUTO, BICOS_CONTADOR, BICOS_DATAINICIAL) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 {number, n.Pump, tank, product, counter, Day(day)});
        },
        kNozzleTaken, TFocus::Number);
    return {f, number};
}

// A seal has two identities: key is its row, 0 or less for a new one, and before is the printed
// number when the edit began. The key selects update or insert, while before only decides whether
// the number must be looked up again. The number is text, so "007" and "7" are different seals.
TSaved SaveSeal(TDatabase& db, const TSeal& s, int key, std::optional<QString> before)
{
    if (TFault f = CheckSeal(s); !f.Ok()) return {f};
    const QString number = s.Number.trimmed();
    const QDate day = ToDay(s.Date);
    if (!before || *before != number) {
        // The lookup has no pump condition, so a number used on one pump is refused on the others
        // as well.
        if (Exists(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_LACRES WHERE LACRES_NUMERO = ?"), number))
            return {Fail(kSealTaken, TFocus::Number)};
    }
    // Starts as the given key, which is the right answer for an update; only an insert replaces it
    // with the key the database returns.
    int saved = key;
    TFault f = Write(
        [&] {
            if (key > 0) {
                data::CachedExec(
                    db,
                    QStringLiteral("UPDATE CAD_LACRES SET LACRES_NUMERO = ?, LACRES_DATA = ? WHERE LACRES_CODIGO = ?"),
                    {number, Day(day), key});
            } else {
                // The database numbers the seal (its generator is kept above the stored keys).
                const QVariantList r = data::CachedRow(db,
                                                       QStringLiteral("INSERT INTO CAD_LACRES (BOMBAS_CODIGO, "
                                                                      "LACRES_NUMERO, LACRES_DATA) VALUES (?, ?, ?) "
                                                                      "RETURNING LACRES_CODIGO"),
                                                       {s.Pump, number, Day(day)});
                saved = r.value(0).toInt();
            }
        },
        kSealTaken, TFocus::Number);
    return {f, saved};
}

// ---- Deletes ---------------------------------------------------------------------------------

TFault DeleteTank(TDatabase& db, int number)
{
    if (Exists(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_BICOS WHERE TANQUES_CODIGO = ?"), number))
        return Fail(kTankHasNozzles, TFocus::None);
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_TANQUES WHERE TANQUES_CODIGO = ?"), {number});
    return {};
}

TFault DeletePump(TDatabase& db, int number)
{
    if (Exists(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_BICOS WHERE BOMBAS_CODIGO = ?"), number))
        return Fail(kPumpHasNozzles, TFocus::None);
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_BOMBAS WHERE BOMBAS_CODIGO = ?"), {number});
    return {};
}

void DeleteNozzle(TDatabase& db, int number)
{
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_BICOS WHERE BICOS_CODIGO = ?"), {number});
}

void DeleteSeal(TDatabase& db, int key)
{
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_LACRES WHERE LACRES_CODIGO = ?"), {key});
}

// The " - " between code and name is a contract with FuelCode, which cuts the item there again.
// Only active products marked for the book are offered.
QStringList FuelItems(TDatabase& db)
{
    QStringList items;
    for (const QVariantList& r :
         data::CachedRows(db, QStringLiteral("SELECT COD_PRODUTO, NOME_PRODUTO FROM PRODUTOS WHERE STATUS = 'ATIVO' "
                                             "AND GERA_LMC = 'S' ORDER BY NOME_PRODUTO")))
        items << r[0].toString() + QStringLiteral(" - ") + r[1].toString().trimmed();
    return items;
}

// Cuts at the first separator, so a name containing another one does no harm: "12 - DIESEL - S10"
// gives 12. A bare code is accepted too, and text that is not a number gives 0.
int FuelCode(const QString& item)
{
    const int at = item.indexOf(QStringLiteral(" - "));
    return (at < 0 ? item : item.left(at)).trimmed().toInt();
}

QStringList TankNumbers(TDatabase& db)
{
    QStringList items;
    for (const QVariantList& r :
         data::CachedRows(db, QStringLiteral("SELECT TANQUES_CODIGO FROM CAD_TANQUES ORDER BY TANQUES_CODIGO")))
        items << r[0].toString();
    return items;
}

// ---- The book's lines ------------------------------------------------------------------------

TDaySales SalesOfDay(TDatabase& db, int nozzle, const QDate& day)
{
    // Whatever the sale's other state; a line with a cancelled quantity does not count.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("SELECT SUM(I.QTDE), SUM(I.VL_VENDIDO), MIN(I.VL_UNIT) FROM VENDAITEM I "
                       "JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.BICOS_CODIGO = ? AND "
                       "(I.QTDECANCELADA IS NULL OR I.QTDECANCELADA = 0) AND V.DT_VENDA >= ? AND V.DT_VENDA < ?"),
        {nozzle, Start(day), Start(day.addDays(1))});
    TDaySales s;
    if (r.isEmpty()) return s;
    // The book counts whole litres, with a half going to the even side: 120.5 becomes 120 and
    // 121.5 becomes 122. Value is the sum of the lines sold, and the price is the lowest of the
    // day, so litres times price need not equal the value.
    s.Litres = rtl::RoundDecimals(ToDouble(r[0]), 0, rtl::Half::ToEven);
    s.Value = rtl::RoundCents(rtl::Currency(ToDouble(r[1])));
    s.Price = rtl::RoundCents(rtl::Currency(ToDouble(r[2])));
    return s;
}

QStringList NozzleItems(TDatabase& db)
{
    QStringList items{QStringLiteral("TODOS")};
    for (const QVariantList& r : data::CachedRows(
             db, QStringLiteral("SELECT B.BICOS_CODIGO, P.NOME_PRODUTO FROM CAD_BICOS B JOIN PRODUTOS P ON "
                                "P.COD_PRODUTO = B.COD_PRODUTO WHERE P.STATUS = 'ATIVO' AND P.GERA_LMC = 'S' "
                                "ORDER BY B.BICOS_CODIGO")))
        items << QStringLiteral("BICO ") + r[0].toString() + QStringLiteral(" - ") + r[1].toString().trimmed();
    return items;
}

std::optional<int> NozzleOfItem(const QString& item)
{
    if (!item.startsWith(QStringLiteral("BICO "))) return std::nullopt;
    // Skips the five characters of "BICO ", so "BICO 3 - ETANOL" leaves "3 - ETANOL" and yields 3.
    // The ok flag keeps a number that does not parse from passing as nozzle 0.
    const QString rest = item.mid(5);
    const int at = rest.indexOf(QStringLiteral(" - "));
    bool ok = false;
    const int n = (at < 0 ? rest : rest.left(at)).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// Index 0 stands for the whole year and 1 to 12 for the months. Both ends are included.
TPeriod PeriodOf(int monthIndex, int year)
{
    if (monthIndex <= 0) return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const QDate first(year, monthIndex, 1);
    // Going to the next month and one day back finds the month's length: for index 2 of 2024, 1
    // March less a day is 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

// Writes one line per day, and replaces a line already there, setting its aferições back to 0 and
// losing values corrected by hand. As a day opens on the stored closing of the day before, periods
// have to be built in date order, beginning no later than the counter day.
void BuildLines(TDatabase& db, int nozzle, const QDate& first, const QDate& last)
{
    InBookTransaction(db, QStringLiteral("livro de combustíveis"), [&] {
        const QVariantList n = data::CachedRow(
            db,
            QStringLiteral("SELECT BICOS_CONTADOR, BICOS_DATAINICIAL, COD_PRODUTO, TANQUES_CODIGO FROM CAD_BICOS "
                           "WHERE BICOS_CODIGO = ?"),
            {nozzle});
        const int counter = n.isEmpty() ? 0 : ToIntV(n[0]);
        // A nozzle without a counter day starts before every day.
        const QDate reading = n.isEmpty() ? QDate() : DateV(n[1]);
        const QVariant product = n.isEmpty() ? QVariant() : n[2];
        const QVariant tank = n.isEmpty() ? QVariant() : n[3];
        // The order of days matters: each pass reads the closing that the previous pass has just
        // written in this same transaction.
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            int opening = 0, closing = 0;
            TDaySales s;
            // Before the counter day the line is stored with zeros, so the book has no gap there.
            if (reading.isValid() && d < reading) {
            } else if (reading.isValid() && d == reading) {
                // On the counter day the line closes on the counter with no sales taken in. With a
                // counter of 1000 and 250 litres sold the next day, that next day opens at 1000
                // and closes at 1250.
                closing = counter;
            } else {
                const QVariantList before = data::CachedRow(
                    db, QStringLiteral("SELECT LMC_FECHAMENTO FROM CAD_LMC WHERE BICOS_CODIGO = ? AND LMC_DIA = ?"),
                    {nozzle, Day(d.addDays(-1))});
                // Without a line for the day before, the day opens at 0.
                opening = before.isEmpty() ? 0 : ToIntV(before[0]);
                s = SalesOfDay(db, nozzle, d);
                closing = opening + int(s.Litres);
            }
            // MATCHING pairs nozzle and day, so a second build updates the same line and it keeps
            // its LMC_CODIGO, by which the corrections find it.
            data::CachedExec(
                db,
                QStringLiteral("UPDATE OR INSERT INTO CAD_LMC (LMC_DIA, BICOS_CODIGO, TANQUES_CODIGO, "
                               "COD_PRODUTO, LMC_ABERTURA, LMC_FECHAMENTO, LMC_AFERICOES, "
                               "LMC_TOTAL_LITROS, LMC_TOTAL_VALOR, LMC_VL_LITRO) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?) MATCHING (BICOS_CODIGO, LMC_DIA)"),
                {Day(d), nozzle, tank, product, opening, closing, s.Litres, s.Value.ToDouble(), s.Price.ToDouble()});
        }
    });
}

// Both days are included; the queries reach the last one by asking for less than the day after it.
// No nozzle means all nozzles, and dayOrder only changes the sorting.
QList<TLine> Lines(TDatabase& db, std::optional<int> nozzle, const QDate& first, const QDate& last, bool dayOrder)
{
    const QString order = dayOrder ? QStringLiteral(" ORDER BY LMC_DIA, BICOS_CODIGO")
                                   : QStringLiteral(" ORDER BY BICOS_CODIGO, LMC_DIA");
    QList<QVariantList> rows;
    if (nozzle)
        rows = data::CachedRows(db,
                                QStringLiteral("SELECT ") + kLineColumns +
                                    QStringLiteral(" FROM CAD_LMC WHERE BICOS_CODIGO = ? AND LMC_DIA >= ? AND "
                                                   "LMC_DIA < ?") +
                                    order,
                                {*nozzle, Day(first), Day(last.addDays(1))});
    else
        rows = data::CachedRows(db,
                                QStringLiteral("SELECT ") + kLineColumns +
                                    QStringLiteral(" FROM CAD_LMC WHERE LMC_DIA >= ? AND LMC_DIA < ?") + order,
                                {Day(first), Day(last.addDays(1))});
    QList<TLine> lines;
    for (const QVariantList& r : rows) lines << LineFrom(r);
    return lines;
}

// An unknown code gives a default TLine, and the change methods take a zero Code as the sign to do
// nothing.
TLine LineOf(TDatabase& db, int code)
{
    const QVariantList r = data::CachedRow(
        db, QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM CAD_LMC WHERE LMC_CODIGO = ?"), {code});
    return r.isEmpty() ? TLine{} : LineFrom(r);
}

// Recomputes the value from the stored litres, replacing a value typed through ChangeValue. With
// 100 litres, a price of 5.49 gives 549.00.
void ChangePrice(TDatabase& db, int code, rtl::Currency price)
{
    TLine l = LineOf(db, code);
    if (!l.Code) return;
    l.Price = rtl::RoundCents(price);
    l.Value = ValueOf(l.Litres, l.Price);
    StoreLine(db, l);
}

// Changes the value alone, so it may then differ from litres times price. It lasts until the price
// or closing of this line, or the closing of an earlier line of the same nozzle, is changed.
void ChangeValue(TDatabase& db, int code, rtl::Currency value)
{
    TLine l = LineOf(db, code);
    if (!l.Code) return;
    l.Value = rtl::RoundCents(value);
    StoreLine(db, l);
}

// Keeps closing = opening + litres + aferições true on the edited line and on those after it. The
// edited line solves for litres, as its closing was typed; later lines keep their litres and solve
// for closing. All of it is one transaction, so a half-shifted chain is not committed.
void ChangeClosing(TDatabase& db, int code, int closing, double afericoes)
{
    InBookTransaction(db, QStringLiteral("correção do livro de combustíveis"), [&] {
        TLine edited = LineOf(db, code);
        if (!edited.Code) return;
        edited.Closing = closing;
        edited.Afericoes = afericoes;
        // Opening 1000, closing 1300 and aferições 20 leave 280 litres sold, as the aferições
        // moved the counter without being a sale.
        edited.Litres = closing - edited.Opening - afericoes;
        edited.Value = ValueOf(edited.Litres, edited.Price);
        StoreLine(db, edited);
        // Every later line of the nozzle, in or out of the period shown.
        int previous = edited.Closing;
        for (const QVariantList& r : data::CachedRows(
                 db,
                 QStringLiteral("SELECT ") + kLineColumns +
                     QStringLiteral(" FROM CAD_LMC WHERE BICOS_CODIGO = ? AND LMC_DIA > ? ORDER BY LMC_DIA"),
                 {edited.Nozzle, Day(edited.Day)})) {
            TLine l = LineFrom(r);
            // Continuing with the edited closing of 1300, a next line of 150 litres and no
            // aferições becomes 1300 to 1450, and 1450 opens the line after it. The loop depends
            // on the rows coming in day order.
            l.Opening = previous;
            l.Closing = int(std::llround(l.Opening + l.Litres + l.Afericoes));
            l.Value = ValueOf(l.Litres, l.Price);
            StoreLine(db, l);
            previous = l.Closing;
        }
    });
}

// ---- The printed book ------------------------------------------------------------------------

int64_t TankStock(TDatabase& db, int tank, const QDate& day)
{
    const QVariantList t = data::CachedRow(
        db,
        QStringLiteral("SELECT TANQUES_SALDOINICIAL, TANQUES_DATAINICIAL FROM CAD_TANQUES WHERE TANQUES_CODIGO = ?"),
        {tank});
    double initial = 0, received = 0;
    if (!t.isEmpty()) {
        const QDate opened = DateV(t[1]);
        // The balance counts from the opening day itself; for an earlier day it is 0, and the
        // receipt range below is then empty.
        if (opened.isValid() && opened <= day) initial = ToDouble(t[0]);
        // Receipts after the opening day (that day excluded) and before the day.
        if (opened.isValid()) {
            const QVariantList r = data::CachedRow(
                db,
                QStringLiteral("SELECT SUM(I.QTDE) FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL "
                               "WHERE I.TANQUES_CODIGO = ? AND V.ENTRADA_SAIDA = 'ENTRADA' AND V.BO_ORCAMENTO = 'N' "
                               "AND V.NOTA_DT_ENTRADA < ? AND V.NOTA_DT_ENTRADA >= ?"),
                {tank, Start(day), Start(opened.addDays(1))});
            if (!r.isEmpty()) received = ToDouble(r[0]);
        }
    }
    const QVariantList s = data::CachedRow(
        db, QStringLiteral("SELECT SUM(LMC_TOTAL_LITROS) FROM CAD_LMC WHERE TANQUES_CODIGO = ? AND LMC_DIA < ?"),
        {tank, Day(day)});
    const double sold = s.isEmpty() ? 0 : ToDouble(s[0]);
    // Each part is limited to 0 or more by itself, but the result is not: more sold than held
    // gives a negative stock, which PlainLitres can print.
    return Positive(initial) + Positive(received) - Positive(sold);
}

int64_t TPage::OpeningTotal() const
{
    int64_t t = 0;
    for (int64_t v : Opening) t += v;
    return t;
}

int64_t TPage::ClosingTotal() const
{
    int64_t t = 0;
    for (int64_t v : Closing) t += v;
    return t;
}

int TPage::Received() const
{
    int t = 0;
    for (const TReceipt& r : Receipts) t += r.Litres;
    return t;
}

// Stocks are in ten-thousandths and receipts in whole litres, hence the factor. The cast must come
// before the multiplication, since an int would overflow above 214748 litres.
int64_t TPage::Available() const { return OpeningTotal() + int64_t(Received()) * 10000; }

int TPage::Sold() const
{
    int t = 0;
    for (const TNozzleRow& r : Rows) t += r.Litres;
    return t;
}

// The stock the book expects at the day's end, from opening, receipts and sales. It is independent
// of Closing, which ComputePage takes from TankStock.
int64_t TPage::Book() const { return Available() - int64_t(Sold()) * 10000; }

rtl::Currency TPage::DayValue() const
{
    rtl::Currency t;
    for (const TNozzleRow& r : Rows) t += r.Value;
    return t;
}

// One key for each distinct day and product, so several nozzles of one fuel share a page. The name
// is asked for only when a pair is first met, and stays empty when no function is given.
std::vector<TPageKey> PageKeys(const QList<TLine>& lines, const std::function<QString(int)>& productName)
{
    std::vector<TPageKey> keys;
    for (const TLine& l : lines) {
        const bool known = std::any_of(keys.begin(), keys.end(),
                                       [&](const TPageKey& k) { return k.Day == l.Day && k.Product == l.Product; });
        if (!known) keys.push_back({l.Day, l.Product, productName ? productName(l.Product) : QString()});
    }
    // Pages run by day and, within a day, by product code, whatever order the lines came in.
    std::stable_sort(keys.begin(), keys.end(), [](const TPageKey& a, const TPageKey& b) {
        return a.Day != b.Day ? a.Day < b.Day : a.Product < b.Product;
    });
    return keys;
}

TPage ComputePage(TDatabase& db, const TPageKey& key)
{
    TPage p;
    p.Day = key.Day;
    p.Product = key.Product;
    p.ProductName = key.ProductName;
    // Tanks are taken by number, tank k going to slot k - 1. A closing is the stock at the start
    // of the next day, so it equals that tank's opening on the next day's page.
    for (int k = 1; k <= kPageTanks; ++k) {
        p.Opening[size_t(k - 1)] = TankStock(db, k, key.Day);
        p.Closing[size_t(k - 1)] = TankStock(db, k, key.Day.addDays(1));
    }
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("SELECT V.NF_ENTRADA, I.TANQUES_CODIGO, SUM(I.QTDE) FROM VENDAITEM I JOIN VENDA V ON "
                            "V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.COD_PRODUTO = ? AND V.ENTRADA_SAIDA = 'ENTRADA' "
                            "AND V.BO_ORCAMENTO = 'N' AND V.NOTA_DT_ENTRADA >= ? AND V.NOTA_DT_ENTRADA < ? "
                            "GROUP BY V.NF_ENTRADA, I.TANQUES_CODIGO"),
             {key.Product, Start(key.Day), Start(key.Day.addDays(1))})) {
        // Tested before the row is read, so receipts without an invoice number, skipped just
        // below, do not use up a place. An invoice unloaded into two tanks takes two places,
        // because the query groups by both.
        if (int(p.Receipts.size()) >= kPageReceipts) break;
        const QString invoice = r[0].toString().trimmed();
        if (invoice.isEmpty()) continue;
        p.Receipts.push_back({invoice, ToIntV(r[1]), ToIntV(r[2])});
    }
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("SELECT TANQUES_CODIGO, BICOS_CODIGO, LMC_FECHAMENTO, LMC_ABERTURA, LMC_AFERICOES, "
                            "LMC_TOTAL_LITROS, LMC_TOTAL_VALOR FROM CAD_LMC WHERE LMC_DIA = ? AND COD_PRODUTO = ? "
                            "ORDER BY BICOS_CODIGO"),
             {Day(key.Day), key.Product})) {
        if (int(p.Rows.size()) >= kPageRows) break;
        // Filled by position, with closing before opening as in the query above; the two orders
        // have to change together. Sold() and DayValue() add up just the rows kept here.
        p.Rows.push_back({ToIntV(r[0]), ToIntV(r[1]), ToIntV(r[2]), ToIntV(r[3]), ToIntV(r[4]), ToIntV(r[5]),
                          rtl::Currency(ToDouble(r[6]))});
    }
    return p;
}

// Prints with a decimal comma and no needless zeros: 125000 gives "12,5", 10000 gives "1" and 5
// gives "0,0005".
QString PlainLitres(int64_t tenThousandths)
{
    // The sign is set aside because the integer division would lose it for small amounts: -5000 /
    // 10000 is 0, yet the text must be "-0,5".
    const bool negative = tenThousandths < 0;
    const int64_t a = negative ? -tenThousandths : tenThousandths;
    QString text = QString::number(a / 10000);
    int64_t fraction = a % 10000;
    if (fraction) {
        // Padding to four digits keeps the zeros after the comma, so a fraction of 500 becomes
        // "0500" and then "05". It is not zero here, so the trimming stops at a digit.
        QString f = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        text += QLatin1Char(',') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

// Text that is not a whole number, blank included, counts as sheet 1.
int FirstSheet(const QString& typed)
{
    int n = 0;
    return rtl::TryStrToInt(typed.trimmed(), n) ? n : 1;
}

// Borrows the routine that spells money amounts and cuts the currency word, plural or singular,
// from the end, since sheets are being counted.
QString SheetWords(int n)
{
    QString w = ExtensoU::AmountInWords(double(n)).toUpper().trimmed();
    for (const QString& currency : {QStringLiteral("REAIS"), QStringLiteral("REAL")})
        if (w.endsWith(currency)) {
            w.chop(currency.size());
            break;
        }
    return w.trimmed();
}

// One text for both terms of the book; closing only picks the past tense "serviu" over the future
// "servirá". The first sheet is printed as typed, without passing through FirstSheet.
QString TermText(int lastSheet, const QString& firstTyped, bool closing)
{
    return QStringLiteral("      Contém este livro ") + QString::number(lastSheet) + QStringLiteral("(") +
           SheetWords(lastSheet) + QStringLiteral(")") + QStringLiteral(" folhas numeradas eletronicamente, do nº ") +
           firstTyped + QStringLiteral(" ao nº ") + QString::number(lastSheet) +
           (closing ? QStringLiteral(", e serviu") : QStringLiteral(", e servirá")) +
           QStringLiteral(" para o lançamento das operações do estabelecimento do contribuinte abaixo identificado:");
}

// The day must be valid: an invalid QDate has month 0, which would index before the table.
QString PlaceAndDate(const QString& city, const QDate& day)
{
    static const char* const months[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return FuncoesU::ProperCase(city) + QStringLiteral(", ") + QString::number(day.day()) + QStringLiteral(" de ") +
           U(months[day.month() - 1]) + QStringLiteral(" de ") + QString::number(day.year());
}

} // namespace cadLMCRules
