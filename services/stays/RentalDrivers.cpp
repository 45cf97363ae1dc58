/*
 * Writes drivers, vehicles, times and container data to rental lines, each public function in its
 * own transaction that counts only once Commit is reached. AssignDrivers reads each line's pair
 * and swap links, writes the line by its key, then carries the driver to the linked lines through
 * RentalLineEdits. The other functions touch only the line or sale they are given. Codes below 1
 * are turned into typed nulls on the way.
 */
#include "services/stays/RentalDrivers.h"

#include "platform/data/DBTables.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleLines.h"
#include "sales/SaleLinesMarks.h"
#include "services/stays/RentalLineEdits.h"

#include <QVariant>

namespace {

QVariant DriversCode(int code) { return code > 0 ? QVariant(code) : QVariant(QMetaType(QMetaType::Int)); }

// The time is stored only with a driver: clearing the driver also clears the time, even when a
// valid one is passed.
QVariant DriversTime(int driver, const QDateTime& t)
{
    return driver > 0 && t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant DriversText(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}

int DriversInt(TQuery& q, const char* field)
{
    TField* f = q.FieldByName(QLatin1String(field));
    return f->IsNull() ? 0 : f->AsInteger();
}

// The links of one line: its own combination and, in the Ref fields, the line or combination it
// replaces. 0 stands for null, so callers test for values above 0.
struct TDriversRow {
    int Combined = 0;
    bool Ended = false;
    QString Kind;
    int RefSale = 0, RefItem = 0, RefCombined = 0;
};

TDriversRow DriversReadRow(TDatabase& db, const RentalDrivers::TLine& l)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT VENDAITEM_CODCOMBINADA, FIM, VENDAITEM_TIPO_RETIRADA, VENDAITEM_REF_NOTAFISCAL, "
                       "VENDAITEM_REF_COD_VENDAITEM, VENDAITEM_REF_COMBINADA FROM VENDAITEM "
                       "WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(l.Sale);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(l.Item);
    q.Open();
    TDriversRow r;
    // A missing line gives the defaults, which look like a line without links; the write by key
    // that follows in AssignDrivers reports it as gone.
    if (q.Eof()) return r;
    r.Combined = DriversInt(q, "VENDAITEM_CODCOMBINADA");
    r.Ended = !q.FieldByName(QStringLiteral("FIM"))->IsNull();
    r.Kind = q.FieldByName(QStringLiteral("VENDAITEM_TIPO_RETIRADA"))->AsString().trimmed();
    r.RefSale = DriversInt(q, "VENDAITEM_REF_NOTAFISCAL");
    r.RefItem = DriversInt(q, "VENDAITEM_REF_COD_VENDAITEM");
    r.RefCombined = DriversInt(q, "VENDAITEM_REF_COMBINADA");
    return r;
}

// The pair follows this line unless its other container already ended and this one did not.
bool DriversPairFollows(TDatabase& db, const RentalDrivers::TLine& l, const TDriversRow& r)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM <> "
                                 ":pItem AND VENDAITEM_CODCOMBINADA = :pComb ORDER BY COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(l.Sale);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(l.Item);
    q.ParamByName(QStringLiteral("pComb")).SetAsInteger(r.Combined);
    q.Open();
    // Only the first other line by item number is looked at. Other ended and this one running
    // gives false; both ended, the other still running, or no other line gives true.
    const bool otherEnded = !q.Eof() && !q.FieldByName(QStringLiteral("FIM"))->IsNull();
    return !(otherEnded && !r.Ended);
}

// The line the screen names, by its key: gone since it was read raises EUpdateConflict.
void DriversLine(TDatabase& db, const RentalDrivers::TLine& l, const SaleLines::TColumns& columns)
{
    SaleLines::TLineEdit e = SaleLines::LineEditFrom(false, SaleDocumentSave::LineByKey(l.Sale, l.Item).Read, columns);
    SaleLines::WriteLineEdit(db, e);
}

} // namespace

namespace RentalDrivers {

void AssignDrivers(TDatabase& db, const TDriverAssignment& a)
{
    // Also guarantees that a last line exists for the header write at the end.
    if (a.Lines.empty()) return;
    const QVariant d = DriversCode(a.DeliveryDriver);
    const QVariant p = DriversCode(a.PickupDriver);
    const QVariant dTime = DriversTime(a.DeliveryDriver, a.Time);
    const QVariant pTime = DriversTime(a.PickupDriver, a.Time);
    const QVariant vehicle = DriversCode(a.Vehicle);
    TTransactionGuard guard(&db, QStringLiteral("INFORMA_MOTORISTA"));
    for (const TLine& l : a.Lines) {
        const TDriversRow r = DriversReadRow(db, l);
        // Both drivers and both times are written whatever the mode, so the caller must pass the
        // driver of the other mode too or it is cleared. Only the vehicle column depends on the
        // mode, and the other vehicle is left alone.
        SaleLines::TColumns own{
            {QStringLiteral("COD_FUNCIONARIO"), d},
            {QStringLiteral("HORA_PASSOUENTREGAR"), dTime},
            {QStringLiteral("COD_FUNCIONARIO2"), p},
            {QStringLiteral("HORA_PASSOURETIRAR"), pTime},
            {a.Pickup ? QStringLiteral("VEIC_CODIGO_RETIRADA") : QStringLiteral("VEIC_CODIGO_ENTREGA"), vehicle}};
        // The depot belongs to the shown line only; the other marked lines keep theirs.
        if (l.Sale == a.Shown.Sale && l.Item == a.Shown.Item)
            own.append({QStringLiteral("DEPOSITO_CODIGO"), DriversCode(a.Depot)});
        DriversLine(db, l, own);
        // Delivery mode sets the delivery driver on the pair within this sale, then makes the same
        // driver the pickup driver of what a swap replaces. A replaced combination takes
        // precedence over a single replaced line and is matched by its code alone.
        if (!a.Pickup) {
            if (r.Combined > 0 && DriversPairFollows(db, l, r))
                RentalLineEdits::Set(db, QStringLiteral("NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ?"),
                                     {l.Sale, r.Combined}, {{QStringLiteral("COD_FUNCIONARIO"), d}});
            // The driver who brings the new container collects the old one.
            if (r.RefSale > 0 && r.RefCombined <= 0)
                RentalLineEdits::Set(db, RentalLineEdits::OneLine(), {r.RefSale, r.RefItem},
                                     {{QStringLiteral("COD_FUNCIONARIO2"), d}});
            else if (r.RefCombined > 0)
                RentalLineEdits::Set(db, QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {r.RefCombined},
                                     {{QStringLiteral("COD_FUNCIONARIO2"), d}});
        } else if (r.Combined > 0 && DriversPairFollows(db, l, r)) {
            // Pickup reaches only the lines of the pair with the same kind of withdrawal. COALESCE
            // is needed because a null kind was read as empty text, and null never equals '' in
            // SQL.
            RentalLineEdits::Set(db,
                                 QStringLiteral("NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? AND "
                                                "COALESCE(VENDAITEM_TIPO_RETIRADA, '') = ?"),
                                 {l.Sale, r.Combined, r.Kind}, {{QStringLiteral("COD_FUNCIONARIO2"), p}});
        }
        // On a first assignment the mode's time also goes to the lines sharing the combination,
        // even where the pair test above held the driver back.
        if (a.FirstAssignment) {
            const SaleLines::TColumns time{
                {a.Pickup ? QStringLiteral("HORA_PASSOURETIRAR") : QStringLiteral("HORA_PASSOUENTREGAR"),
                 a.Pickup ? pTime : dTime}};
            if (r.Combined > 0)
                RentalLineEdits::Set(db, RentalLineEdits::LineAndCombination(), {l.Sale, l.Item, r.Combined}, time);
            else DriversLine(db, l, time);
        }
    }
    // One header write after the loop: with marked lines from sales 10 and 12, in that order, only
    // sale 12 gets the user.
    SaleDocumentSave::TKindSale k;
    k.Sale = a.Lines.back().Sale;
    k.Header = {{QStringLiteral("USUARIO_ENCERROU"), DriversCode(a.User)}};
    SaleDocumentSave::StoreKindSale(db, k);
    guard.Commit();
}

void ClearAttendance(TDatabase& db, int sale)
{
    if (sale <= 0) return;
    TTransactionGuard guard(&db, QStringLiteral("LIBERA_ATENDIMENTO"));
    // A null mark on every line of the sale, not just the one the dialog was opened for.
    SaleLines::MarkLines(db, {sale, QStringLiteral("USUARIO_INICIOU"), QVariant(QMetaType(QMetaType::Int)),
                              SaleLines::TMarkWhere::Every, QVariant()});
    guard.Commit();
}

bool ChangeContainer(TDatabase& db, const TContainerChange& c)
{
    bool number = false;
    // Text that is not a whole number, blank included, ends here before a transaction is opened.
    // "007" is read as 7.
    const int unit = c.Unit.trimmed().toInt(&number);
    if (!number) return false;
    TTransactionGuard guard(&db, QStringLiteral("ALTERA_CACAMBA"));
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT FIRST 1 COD_PRODUTO, PROD_APTO FROM PRODUTOS WHERE PROD_APTO = :pApto ORDER BY "
                       "COD_PRODUTO"));
    q.ParamByName(QStringLiteral("pApto")).SetAsInteger(unit);
    q.Open();
    // Leaving without Commit is harmless here, as nothing has been written yet.
    if (q.Eof()) return false;
    const QVariant product = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    // The service text is the number padded to three digits: 7 becomes "007", and 1234 stays
    // whole. If several products share the number, the query's order takes the lowest product
    // code.
    const QString text =
        q.FieldByName(QStringLiteral("PROD_APTO"))->AsString().trimmed().rightJustified(3, QLatin1Char('0'));
    q.Close();
    DriversLine(db, c.Line,
                {{QStringLiteral("COD_PRODUTO"), product},
                 {QStringLiteral("SERVICO"), text},
                 {QStringLiteral("VENDAITEM_OS"), DriversText(c.Os)},
                 {QStringLiteral("VENDAITEM_LETRA"), DriversText(c.Letra)},
                 {QStringLiteral("VENDAITEM_OSRETIRADA"), DriversText(c.OsRetirada)},
                 {QStringLiteral("VENDAITEM_LETRARETIRADA"), DriversText(c.LetraRetirada)}});
    guard.Commit();
    return true;
}

// Sets all five columns of this one line, so a code the caller leaves at its default erases the
// stored one. Times, pair and swapped lines are not touched, unlike in AssignDrivers.
void CorrectDrivers(TDatabase& db, const TDriverCorrection& c)
{
    TTransactionGuard guard(&db, QStringLiteral("ALTERA_MOTORISTA"));
    DriversLine(db, c.Line,
                {{QStringLiteral("COD_FUNCIONARIO"), DriversCode(c.DeliveryDriver)},
                 {QStringLiteral("COD_FUNCIONARIO2"), DriversCode(c.PickupDriver)},
                 {QStringLiteral("VEIC_CODIGO_ENTREGA"), DriversCode(c.DeliveryVehicle)},
                 {QStringLiteral("VEIC_CODIGO_RETIRADA"), DriversCode(c.PickupVehicle)},
                 {QStringLiteral("TPCOMISSAO_CODIGO"), DriversCode(c.CommissionType)}});
    guard.Commit();
}

} // namespace RentalDrivers
