// The people of a holder: their membership rows, the guests' monthly count, the charges of
// relatives and guests, the kinship, the free day and the cash check of a removal.

#include "leisure/club/cadContratoClubeRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

namespace cadContratoClubeRules {

namespace {

// Both lookups share one column list and differ in order and join. For a person with rows 10 and
// 25, newest gives 25 and the other gives 10. The newest lookup uses a LEFT JOIN, so a row whose
// holder has no CLIENTES record is still found, with an empty HolderName; the first lookup passes
// over such a row.
TMembershipRow Membership(TDatabase& db, int person, bool newest)
{
    const QString sql =
        newest ? QStringLiteral("SELECT FIRST 1 d.DEPENDENTESCLUB_CODIGO, d.COD_CLIENTE, d.DEPENDENTESCLUB_CONVIDADO, "
                                "d.DEPENDENTESCLUB_PARENTESTO, c.NOME_RAZAO FROM CAD_DEPENDENTESCLUB d "
                                "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = d.COD_CLIENTE "
                                "WHERE d.COD_CLIENTE_DEP = ? ORDER BY d.DEPENDENTESCLUB_CODIGO DESC")
               : QStringLiteral("SELECT FIRST 1 d.DEPENDENTESCLUB_CODIGO, d.COD_CLIENTE, d.DEPENDENTESCLUB_CONVIDADO, "
                                "d.DEPENDENTESCLUB_PARENTESTO, c.NOME_RAZAO FROM CAD_DEPENDENTESCLUB d "
                                "JOIN CLIENTES c ON c.COD_CLIENTE = d.COD_CLIENTE "
                                "WHERE d.COD_CLIENTE_DEP = ? ORDER BY d.DEPENDENTESCLUB_CODIGO");
    // With no row the defaults go back: Found false and Key -1, which WriteInclusion, given it as
    // ExistingRow, takes as a new row.
    TMembershipRow m;
    const QList<QVariantList> rows = data::CachedRows(db, sql, {person});
    if (rows.isEmpty()) return m;
    // The indexes follow the column order of both SELECTs, so change the three together. A null
    // DEPENDENTESCLUB_CONVIDADO reads as 0, a dependant.
    const QVariantList& r = rows.first();
    m.Found = true;
    m.Key = r[0].toInt();
    m.Holder = r[1].toInt();
    m.Convidado = r[2].toInt();
    m.Kinship = r[3].toString();
    m.HolderName = r[4].toString();
    return m;
}

QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A date or moment as the data layer hands it: a date, a date and time, or a day number.
rtl::TDateTime Moment(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble();
}

} // namespace

TMembershipRow NewestMembership(TDatabase& db, int person) { return Membership(db, person, true); }
TMembershipRow FirstMembership(TDatabase& db, int person) { return Membership(db, person, false); }

// Meant for a row with Found true; on a default row the kinship and the name come out blank.
QString ExistingMembershipQuestion(const TMembershipRow& row)
{
    return QStringLiteral("CLIENTE JÁ INFORMADO COMO ") + QLatin1Char('\n') + row.Kinship + QStringLiteral(" DE ") +
           row.HolderName + QLatin1Char('\n') + QStringLiteral("DESEJA CONTINUAR?");
}

QString ReturningGuestQuestion(const QString& holderName, rtl::TDateTime entry)
{
    return QStringLiteral("Convidado já entrou com") + QLatin1Char('\n') + holderName + QLatin1Char('\n') +
           QStringLiteral("dia ") + rtl::DateToStr(entry) + QLatin1Char('\n') +
           QStringLiteral("Autorizar com senha administradora?");
}

std::optional<rtl::TDateTime> LatestEntry(TDatabase& db, int person)
{
    const QVariant v = data::CachedValue(
        db, QStringLiteral("SELECT MAX(ACESSOCLUB_DATA) FROM CAD_ACESSOCLUB WHERE COD_CLIENTE = ?"), {person});
    // MAX over no entries still returns one row, holding null, so null is the sign of a person who
    // never entered.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return Moment(v);
}

rtl::TDateTime BirthDateOrAdult(TDatabase& db, int person)
{
    const QVariant v =
        data::CachedValue(db, QStringLiteral("SELECT DT_NASCIMENTO FROM CLIENTES WHERE COD_CLIENTE = ?"), {person});
    // The 1900 date makes a person without a birth date pass as an adult in an age comparison.
    if (v.isNull() || !v.isValid()) return rtl::EncodeDate(1900, 1, 1);
    return rtl::DateOf(Moment(v));
}

int MonthlyGuests(TDatabase& db, int holder, rtl::TDateTime today)
{
    // Example for 15/03/2024: the month runs from 01/03 up to but excluding 01/04, so an entry at
    // any hour of 31/03 counts. The birth limit is 15/03/2020: a guest born on 14/03/2020 counts,
    // one born on the 15th does not.
    const rtl::TDateTime month = rtl::StartOfTheMonth(rtl::DateOf(today));
    // The count is by name, so two guests with the same name count once. The test for 'NÃO' leaves
    // out relatives ('SIM') and rows where the column is null. The parameters go in the order of
    // the question marks: holder, birth limit, month start, next month start.
    return data::CachedValue(
               db,
               QStringLiteral(
                   "SELECT COUNT(DISTINCT c.NOME_RAZAO) FROM CAD_DEPENDENTESCLUB d "
                   "JOIN CLIENTES c ON c.COD_CLIENTE = d.COD_CLIENTE_DEP "
                   "WHERE d.COD_CLIENTE = ? AND d.DEPENDENTESCLUB_PARENTE = 'NÃO' "
                   "AND (c.DT_NASCIMENTO IS NULL OR c.DT_NASCIMENTO < ?) "
                   "AND (EXISTS (SELECT 1 FROM CAD_ACESSOCLUB a WHERE a.COD_CLIENTE = d.COD_CLIENTE_DEP "
                   "AND a.ACESSOCLUB_DATA >= ? AND a.ACESSOCLUB_DATA < ?) "
                   "OR NOT EXISTS (SELECT 1 FROM CAD_ACESSOCLUB a WHERE a.COD_CLIENTE = d.COD_CLIENTE_DEP))"),
               {holder, MoneyRows::When(rtl::IncYear(rtl::DateOf(today), -4)), MoneyRows::When(month),
                MoneyRows::When(rtl::IncMonth(month, 1))})
        .toInt();
}

// With a limit of 3, a count of 2 passes and 3 stops. Testing limit first keeps an empty optional
// from being dereferenced.
bool GuestLimitReached(std::optional<int> limit, int count) { return limit && count >= *limit; }

QString RoleChangeMessage(const TMembershipRow& row, bool guestInclusion)
{
    if (!row.Found) return {};
    if (row.Convidado == 1 && !guestInclusion) return QStringLiteral("Convidado Remanejado para Associado");
    if (row.Convidado == 0 && guestInclusion) return QStringLiteral("Associado Remanejado para Convidado");
    return {};
}

QString KinshipStored(const QString& typed) { return typed.trimmed().toUpper(); }

TInclusionResult WriteInclusion(TDatabase& db, const TInclusion& in, const TWriter& w)
{
    TInclusionResult out;
    const bool dependant = in.Convidado == 0;
    TClubAction action(db, QStringLiteral("inclusão no clube"));
    // Both steps capture this variable by reference: the first sets it to the key of the row
    // written, the second links the charge to it.
    int row = in.ExistingRow;
    // The order matches the columns of the three statements below; the UPDATE adds the key at the
    // end, the INSERT with a generated key puts it in front.
    const QVariantList values = {in.Holder, in.Person, TextOrNull(in.Kinship), in.Convidado, TextOrNull(in.Parente)};
    // The site tells which kind of inclusion failed: 2 for a dependant, 61 for a relative, 42 for
    // another guest. Their charges use 62 and 43.
    action.Step(dependant ? 2 : (in.Parente == QLatin1String("SIM") ? 61 : 42), [&] {
        // A person already registered keeps his row and key; holder, kinship and role are
        // overwritten, so he leaves the former holder.
        if (row > 0) {
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_DEPENDENTESCLUB SET COD_CLIENTE = ?, COD_CLIENTE_DEP = ?, "
                                            "DEPENDENTESCLUB_PARENTESTO = ?, DEPENDENTESCLUB_CONVIDADO = ?, "
                                            "DEPENDENTESCLUB_PARENTE = ? WHERE DEPENDENTESCLUB_CODIGO = ?"),
                             QVariantList(values) << row);
            return;
        }
        if (in.KeyFromGenerator) {
            // Drawing the key first makes it known without reading the row back. Firebird
            // generators are not rolled back, so a failed action leaves a gap in the keys.
            row = int(db.GenId(QStringLiteral("GEN_DEPENDENTESCLUB_ID")));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_DEPENDENTESCLUB (DEPENDENTESCLUB_CODIGO, COD_CLIENTE, "
                                            "COD_CLIENTE_DEP, DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, "
                                            "DEPENDENTESCLUB_PARENTE) VALUES (?, ?, ?, ?, ?, ?)"),
                             QVariantList{row} << values);
            return;
        }
        // The database gives a dependant's row its key.
        data::CachedExec(db,
                         QStringLiteral("INSERT INTO CAD_DEPENDENTESCLUB (COD_CLIENTE, COD_CLIENTE_DEP, "
                                        "DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, "
                                        "DEPENDENTESCLUB_PARENTE) VALUES (?, ?, ?, ?, ?)"),
                         values);
        // The INSERT names no key, so it is read back as the highest one for this holder and
        // person, within the same action.
        row = data::CachedValue(db,
                                QStringLiteral("SELECT MAX(DEPENDENTESCLUB_CODIGO) FROM CAD_DEPENDENTESCLUB "
                                               "WHERE COD_CLIENTE = ? AND COD_CLIENTE_DEP = ?"),
                                {in.Holder, in.Person})
                  .toInt();
    });
    // Without a charge text only the membership row is written. When the row's step failed this
    // one does not run, so no charge is made for a row that was not written.
    if (!in.Charge.isEmpty()) {
        action.Step(in.Parente == QLatin1String("SIM") ? 62 : 43, [&] {
            MoneyRows::TReceivable r;
            r.Cliente = in.Person;
            r.Parcela = 1;
            r.Vencimento = rtl::DateOf(w.Now);
            r.Valor = in.Price;
            r.Descricao = in.Charge;
            r.Recebida = QStringLiteral("N");
            r.Venda = w.Now;
            // The charge names the person's own row.
            r.Nf = QString::number(row);
            r.Setor = -1;
            r.Departamento = 0;
            r.Usuario = w.User;
            r.Ecf = w.Ecf;
            // VL_RECEBER starts at the full price, matching Recebida 'N': nothing has been paid
            // yet.
            r.More.Set("DEPENDENTESCLUB_CODIGO", row)
                .Set("SUBPARCELA", 1)
                .Set("VL_RECEBER", MoneyRows::Money(in.Price));
            // The amounts are stored as 0 because in SQL a sum with a null operand is null.
            for (const char* zero :
                 {"VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO",
                  "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_CARTAO_CREDITO"})
                r.More.Set(zero, 0);
            MoneyRows::AddReceivable(db, r);
        });
    }
    out.Action = action.Finish();
    // The key goes out only after the commit; after a rollback the local variable may hold the key
    // of a row that does not exist.
    if (out.Action.Ok) out.Row = row;
    return out;
}

// The time is dropped, so the entry stands at the start of its day. LatestEntry and MonthlyGuests
// read it like the others.
void AddGuestEntry(TDatabase& db, int person, rtl::TDateTime day, int user)
{
    data::CachedExec(db,
                     QStringLiteral("INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA, "
                                    "ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, USUARIO_CODIGO) "
                                    "VALUES (GEN_ID(GEN_ACESSOCLUB_ID, 1), ?, ?, 'ENTRADA', 'CONVIDADO', ?)"),
                     {person, MoneyRows::When(rtl::DateOf(day)), user});
}

void SetKinship(TDatabase& db, int row, const QString& typed)
{
    // " filha " is stored as "FILHA"; a text of spaces becomes empty and then null.
    data::CachedExec(
        db,
        QStringLiteral(
            "UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_PARENTESTO = ? WHERE DEPENDENTESCLUB_CODIGO = ?"),
        {TextOrNull(KinshipStored(typed)), row});
}

void GrantFreeDay(TDatabase& db, int row, rtl::TDateTime today)
{
    data::CachedExec(
        db,
        QStringLiteral(
            "UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_NOVAENTRADA = ? WHERE DEPENDENTESCLUB_CODIGO = ?"),
        {MoneyRows::When(rtl::DateOf(today)), row});
}

std::optional<TCashMovementSeen> FirstCashMovement(TDatabase& db, int row)
{
    // The lowest COD_CAIXA counts as the first movement. COALESCE keeps the sum from turning null
    // when one side is empty: a credit of 30 and a null debit give 30.
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral("SELECT FIRST 1 DT_CAIXA, COALESCE(CREDITO, 0) + COALESCE(DEBITO, 0) FROM CAIXA "
                       "WHERE DEPENDENTESCLUB_CODIGO = ? ORDER BY COD_CAIXA"),
        {row});
    if (rows.isEmpty()) return std::nullopt;
    TCashMovementSeen m;
    // A movement without a date is still reported, with day 0.
    m.Day = rows.first()[0].isNull() ? 0 : Moment(rows.first()[0]);
    // The sum arrives as a double; rounding to four decimals, the scale of Currency, removes
    // binary residue.
    m.Amount = rtl::Currency(rtl::RoundDecimals(rows.first()[1].toDouble(), 4));
    return m;
}

QString CashMovementQuestion(const TCashMovementSeen& m)
{
    // The day as its field shows it: with the time when it has one.
    const QString day = m.Day == rtl::DateOf(m.Day) ? rtl::DateToStr(m.Day) : rtl::DateTimeToStr(m.Day);
    // The mask shows at least one digit before the decimals and two after, so half a unit appears
    // as 0,50 with Brazilian separators.
    return QStringLiteral("Exite movimento no caixa do dia ") + day + QStringLiteral(" de ") +
           rtl::FormatCurr(QStringLiteral("###,###,##0.00"), m.Amount);
}

} // namespace cadContratoClubeRules
