/*
 * Keeps the club's order ranges (CAD_OSCLUBE) and their numbered items (CAD_OSITEMCLUBE) in step,
 * and works out the items' states from contracts and cards. SaveRange stores a range and has
 * CreateItems trim and fill its items in the same action. RefreshStates writes the states back to
 * the items, and the statement from ItemsSql filters on that stored column, so the refresh has to
 * come before the list for the ticks to act on current states. Items are tied to contracts and
 * cards only by the text of their number, which ContractNumber and ContractNumberWithDash build.
 */
#include "leisure/club/cadControleOSClubeRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

namespace cadControleOSClubeRules {

namespace R = cadContratoClubeRules;

namespace {

// No letter is stored as NULL, not as an empty string. In SQL "= NULL" matches no row, which is
// why CreateItems needs a separate IS NULL form of its statements.
QVariant LetterOrNull(const QString& letter) { return letter.isEmpty() ? QVariant() : QVariant(letter); }

// Accepts a date, a date with time, or a number already counted in days. A null would come out as
// 0, a real date, so callers test for null first.
rtl::TDateTime Moment(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble();
}

// Spaces around the number are accepted; an empty text, "12a" or a number too large for an int
// gives none.
std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Pads a numeric passport to eight digits: "1234" becomes "00001234". Longer numbers keep all
// their digits, and a text such as "AB12" is only trimmed.
QString Passport(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : t;
}

} // namespace

// TTick numbers the same six states in a different order, so a tick must not be used as an index
// into this list.
const QStringList& States()
{
    static const QStringList states = {QStringLiteral("ABERTO"),   QStringLiteral("VENDIDO"),
                                       QStringLiteral("RETIDO"),   QStringLiteral("CANCELADO"),
                                       QStringLiteral("PENDENTE"), QStringLiteral("N.B.")};
    return states;
}

// Trimmed before it is cut, so leading spaces don't use up the two characters: " abc" gives "AB".
QString Letter(const QString& typed) { return typed.trimmed().toUpper().left(2); }

// Four digits is a minimum, not a limit: 3 with "A" gives "0003A" and 12345 gives "12345A".
// RefreshStates compares this text for equality, so other padding would stop contracts and cards
// from being found.
QString ContractNumber(int os, const QString& letter)
{
    return QStringLiteral("%1").arg(os, 4, 10, QLatin1Char('0')) + letter;
}

QString ContractNumberWithDash(int os, const QString& letter)
{
    return QStringLiteral("%1").arg(os, 4, 10, QLatin1Char('0')) + QLatin1Char('-') + letter;
}

// Leaves the surviving items untouched, so they keep their state and seller. Changing a range from
// 1-10 to 3-12 deletes 1 and 2, keeps 3 to 10 and inserts 11 and 12 as ABERTO. It opens no
// transaction of its own; the caller must hold one so that trimming and filling stand or fall
// together.
void CreateItems(TDatabase& db, int range, int first, const QString& letter, int last)
{
    const QVariant l = LetterOrNull(letter);
    if (letter.isEmpty())
        data::CachedExec(db,
                         QStringLiteral("DELETE FROM CAD_OSITEMCLUBE WHERE OSCLUBE_CODIGO = ? AND OSITEMCLUBE_LETRA IS "
                                        "NULL AND (OSITEMCLUBE_OS < ? OR OSITEMCLUBE_OS > ?)"),
                         {range, first, last});
    else
        data::CachedExec(
            db,
            QStringLiteral("DELETE FROM CAD_OSITEMCLUBE WHERE OSCLUBE_CODIGO = ? AND OSITEMCLUBE_LETRA = ? "
                           "AND (OSITEMCLUBE_OS < ? OR OSITEMCLUBE_OS > ?)"),
            {range, letter, first, last});
    for (int os = first; os <= last; ++os) {
        // Looks for the number and letter in all ranges, not just this one. A number that already
        // belongs to another range stays there, and this range goes without it.
        const QVariant exists =
            letter.isEmpty()
                ? data::CachedValue(db,
                                    QStringLiteral("SELECT FIRST 1 1 FROM CAD_OSITEMCLUBE WHERE OSITEMCLUBE_OS = ? AND "
                                                   "OSITEMCLUBE_LETRA IS NULL"),
                                    {os})
                : data::CachedValue(db,
                                    QStringLiteral("SELECT FIRST 1 1 FROM CAD_OSITEMCLUBE WHERE OSITEMCLUBE_OS = ? AND "
                                                   "OSITEMCLUBE_LETRA = ?"),
                                    {os, letter});
        if (exists.isValid() && !exists.isNull()) continue;
        data::CachedExec(
            db,
            QStringLiteral("INSERT INTO CAD_OSITEMCLUBE (OSCLUBE_CODIGO, OSITEMCLUBE_OS, OSITEMCLUBE_LETRA, "
                           "OSITEMCLUBE_STATUS) VALUES (?, ?, ?, 'ABERTO')"),
            {range, os, l});
    }
}

TSaved SaveRange(TDatabase& db, const TRange& r)
{
    TSaved out;
    const auto first = Number(r.First);
    const auto last = Number(r.Last);
    // Both refusals return before the action is created, so nothing has been written and Key stays
    // 0.
    if (!first) {
        out.Message = QStringLiteral("Favor informar a OS inicial corretamente!");
        return out;
    }
    if (!last) {
        out.Message = QStringLiteral("Favor informar a OS final corretamente!");
        return out;
    }
    const QString letter = Letter(r.Letter);
    R::TClubAction action(db, QStringLiteral("faixa de OS"));
    // Captured by reference in both steps: for a new range step 1 puts the generated key here, and
    // step 2 needs it to attach the items.
    int key = r.Key.value_or(0);
    action.Step(1, [&] {
        // Listed in the column order of both statements below. The key is the last placeholder of
        // the UPDATE but the first of the INSERT, so it is added at opposite ends.
        const QVariantList values = {MoneyRows::When(rtl::DateOf(r.Start)), *first, *last, LetterOrNull(letter)};
        if (r.Key) {
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_OSCLUBE SET OSCLUBE_DTINI = ?, OSCLUBE_OSINI = ?, "
                                            "OSCLUBE_OSFIM = ?, OSCLUBE_LETRA = ? WHERE OSCLUBE_CODIGO = ?"),
                             QVariantList(values) << key);
        } else {
            key = int(db.GenId(QStringLiteral("GEN_OSCLUBE_ID")));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_OSCLUBE (OSCLUBE_CODIGO, OSCLUBE_DTINI, OSCLUBE_OSINI, "
                                            "OSCLUBE_OSFIM, OSCLUBE_LETRA) VALUES (?, ?, ?, ?, ?)"),
                             QVariantList{key} << values);
        }
    });
    action.Step(2, [&] { CreateItems(db, key, *first, letter, *last); });
    out.Action = action.Finish();
    // The key is handed out only on success, since a generated key whose range was not stored
    // would point at nothing.
    if (out.Action.Ok) out.Key = key;
    return out;
}

// The items go before the range they point at, and both deletes share one transaction, so no items
// are left behind without their range.
void DeleteRange(TDatabase& db, int range)
{
    TTransactionGuard guard(&db, QStringLiteral("exclusão de faixa de OS"));
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_OSITEMCLUBE WHERE OSCLUBE_CODIGO = ?"), {range});
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_OSCLUBE WHERE OSCLUBE_CODIGO = ?"), {range});
    guard.Commit();
}

QString ItemsSql(const TTicks& ticks)
{
    // Must follow the order of TTick, because the tick's index picks the text; a swapped pair
    // would hide the wrong state.
    static const char* const kState[TickCount] = {"ABERTO", "VENDIDO", "CANCELADO", "RETIDO", "N.B.", "PENDENTE"};
    // Each fragment ends in a space so that the next can be appended directly. With only Cancelado
    // unticked a single AND NOT is added. An item whose status is null drops out as soon as one
    // box is unticked, because the comparison is then neither true nor false.
    QString sql = QStringLiteral("SELECT * FROM CAD_OSITEMCLUBE WHERE CAD_OSITEMCLUBE.OSCLUBE_CODIGO = :pID ");
    // Fixed fragments, one per unticked box.
    for (int i = 0; i < TickCount; ++i)
        if (!ticks[size_t(i)])
            sql += QStringLiteral("AND NOT CAD_OSITEMCLUBE.OSITEMCLUBE_STATUS = '%1' ").arg(QLatin1String(kState[i]));
    return sql + QStringLiteral("ORDER BY CAD_OSITEMCLUBE.OSITEMCLUBE_OS");
}

QString CountText(int count)
{
    return QStringLiteral("Total de registros encontrados: ") +
           QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'));
}

// An item's contract is looked up first and a card only when there is no contract. The rows are
// read up front, and the changed states are written one by one within the same transaction.
QMap<int, TItemView> RefreshStates(TDatabase& db, int range)
{
    QMap<int, TItemView> views;
    TTransactionGuard guard(&db, QStringLiteral("situação das OS"));
    const QList<QVariantList> items = data::CachedRows(
        db,
        QStringLiteral("SELECT OSITEMCLUBE_CODIGO, OSITEMCLUBE_OS, OSITEMCLUBE_LETRA, OSITEMCLUBE_STATUS FROM "
                       "CAD_OSITEMCLUBE WHERE OSCLUBE_CODIGO = ?"),
        {range});
    for (const QVariantList& item : items) {
        const int key = item[0].toInt();
        const int os = item[1].toInt();
        // Trimmed because a padded letter would end up inside the contract number and match
        // nothing.
        const QString letter = item[2].toString().trimmed();
        const QString was = item[3].toString().trimmed();
        QString state = was;
        TItemView v;
        // A contract may carry the number with or without the dash, so both spellings are
        // searched. The subselect takes the holder's card with the latest validity for the
        // passport.
        const QList<QVariantList> contracts = data::CachedRows(
            db,
            QStringLiteral("SELECT c.NOME_RAZAO, k.CONTRATOCLUB_DATA, k.CONTRATOCLUB_VENCIMENTO, "
                           "(SELECT FIRST 1 t.CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA t WHERE t.COD_CLIENTE = "
                           "k.COD_CLIENTE ORDER BY t.CARTEIRINHA_VALIDADE DESC) "
                           "FROM CAD_CONTRATOCLUB k LEFT JOIN CLIENTES c ON c.COD_CLIENTE = k.COD_CLIENTE "
                           "WHERE k.CONTRATOCLUB_CREDENCIAL = ? OR k.CONTRATOCLUB_CREDENCIAL = ?"),
            {ContractNumber(os, letter), ContractNumberWithDash(os, letter)});
        // Takes the first contract whose client has a name; the LEFT JOIN gives a null name when
        // the client is not found. If none has one, the item counts as having no contract. The
        // pointer refers into contracts, which must stay alive and unchanged while it is used.
        const QVariantList* contract = nullptr;
        for (const QVariantList& c : contracts)
            if (!c[0].isNull()) {
                contract = &c;
                break;
            }
        if (contract) {
            v.Titular = (*contract)[0].toString();
            if (!(*contract)[1].isNull()) v.DataContrato = Moment((*contract)[1]);
            if (!(*contract)[2].isNull()) v.Validade = Moment((*contract)[2]);
            if (!(*contract)[3].isNull()) v.Passaporte = Passport((*contract)[3]);
            // A contract overrides whatever state was stored, including one such as RETIDO or
            // CANCELADO.
            state = QStringLiteral("VENDIDO");
        } else {
            // This must come before the card test: a VENDIDO item that lost its contract becomes
            // ABERTO here and can still turn PENDENTE in the same pass. RETIDO, CANCELADO and N.B.
            // match neither test and stay as they are.
            if (state == QLatin1String("VENDIDO")) state = QStringLiteral("ABERTO");
            if (state == QLatin1String("ABERTO") || state == QLatin1String("PENDENTE")) {
                const QList<QVariantList> cards = data::CachedRows(
                    db,
                    QStringLiteral("SELECT FIRST 1 c.NOME_RAZAO, t.CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA t "
                                   "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = t.COD_CLIENTE "
                                   "WHERE t.CARTEIRINHA_CONTRATO = ?"),
                    {ContractNumber(os, letter)});
                if (!cards.isEmpty()) {
                    v.Titular = cards.first()[0].toString();
                    if (!cards.first()[1].isNull()) v.Passaporte = Passport(cards.first()[1]);
                    state = QStringLiteral("PENDENTE");
                }
            }
        }
        // Compared with the trimmed stored text, so padding in the column alone causes no write.
        if (state != was)
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_OSITEMCLUBE SET OSITEMCLUBE_STATUS = ? WHERE "
                                            "OSITEMCLUBE_CODIGO = ?"),
                             {state, key});
        // Added even when neither contract nor card was found, so each item of the range has an
        // entry, possibly with empty fields.
        views.insert(key, v);
    }
    guard.Commit();
    return views;
}

// An empty QVariant binds as NULL, which is how the seller is removed. The items share one
// transaction, so the change applies to the whole selection together.
void SetSeller(TDatabase& db, const QList<int>& items, std::optional<int> seller)
{
    TTransactionGuard guard(&db, QStringLiteral("vendedor das OS"));
    for (int item : items)
        data::CachedExec(db,
                         QStringLiteral("UPDATE CAD_OSITEMCLUBE SET COD_FUNCIONARIO = ? WHERE OSITEMCLUBE_CODIGO = ?"),
                         {seller ? QVariant(*seller) : QVariant(), item});
    guard.Commit();
}

QString ReportTitle(const TTicks& ticks)
{
    // The title has its own order, with Retido before Cancelado, unlike TTick; each caption is
    // therefore paired with its tick instead of found by position. Ticks on Pendente and Vendido
    // give "Vendido / Pendente", and with no ticks the title ends after "FILTRO: ".
    const std::pair<TTick, const char*> order[] = {{EmAberto, "Em Aberto"},  {Vendido, "Vendido"},   {Retido, "Retido"},
                                                   {Cancelado, "Cancelado"}, {Pendente, "Pendente"}, {NB, "N.B."}};
    QStringList parts;
    for (const auto& [tick, caption] : order)
        if (ticks[size_t(tick)]) parts << QString::fromUtf8(caption);
    return QStringLiteral("RELATÓRIO DE O.S. - FILTRO: ") + parts.join(QStringLiteral(" / "));
}

// A state outside these six is counted nowhere, so Total() can be lower than the number of items
// passed in.
void TSummary::Count(const QString& state)
{
    const QString s = state.trimmed();
    if (s == QLatin1String("ABERTO")) ++Aberto;
    else if (s == QLatin1String("VENDIDO")) ++Vendido;
    else if (s == QLatin1String("RETIDO")) ++Retido;
    else if (s == QLatin1String("CANCELADO")) ++Cancelado;
    else if (s == QLatin1String("PENDENTE")) ++Pendente;
    else if (s == QLatin1String("N.B.")) ++NB;
}

QStringList TSummary::Texts() const
{
    // Three digits is a minimum: 7 gives "007" and 1234 stays "1234".
    auto n = [](int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); };
    return {QStringLiteral("Total: ") + n(Total()),
            QStringLiteral("Em aberto: ") + n(Aberto),
            QStringLiteral("Vendido: ") + n(Vendido),
            QStringLiteral("Retido: ") + n(Retido),
            QStringLiteral("Cancelado: ") + n(Cancelado),
            QStringLiteral("Pendente: ") + n(Pendente),
            QStringLiteral("N.B.: ") + n(NB)};
}

} // namespace cadControleOSClubeRules
