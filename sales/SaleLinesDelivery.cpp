/*
 * Writes drivers, vehicles, passing hours, depot and container changes to stored sale lines. Each
 * public function opens its own transaction guard and reaches Commit() only after its last
 * statement. The small converters at the top turn codes that are not positive, blank texts and
 * unusable times into NULL. AssignDrivers() does the most: for each line it first reads the links
 * to other lines, writes the line itself, and then carries the driver or the hour along those
 * links.
 */
#include "sales/SaleLinesDelivery.h"

#include "platform/data/DBTables.h"

#include <QVariant>

namespace {

// A code of 0 or below becomes a typed null, so passing 0 clears the column instead of storing a
// 0.
QVariant DeliveryCode(int code) { return code > 0 ? QVariant(code) : QVariant(QMetaType(QMetaType::Int)); }

QVariant DeliveryTime(int driver, const QDateTime& t)
{
    // The hour depends on the driver: with driver 0 even a valid time becomes null, so removing a
    // driver also removes the hour.
    return driver > 0 && t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant DeliveryText(const QString& s)
{
    // Blank text is stored as null, and other text without its outer spaces.
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}

int DeliveryInt(TQuery& q, const char* field)
{
    TField* f = q.FieldByName(QLatin1String(field));
    // A null column reads as 0, which the callers' "> 0" tests take as no link.
    return f->IsNull() ? 0 : f->AsInteger();
}

// A line's links as stored: Combined is the number it shares with the other line of its pair,
// RefSale and RefItem point to one line, and RefCombined points to a pair. A 0 means no such link.
struct TDeliveryRow {
    int Combined = 0;
    bool Ended = false;
    QString Kind;
    int RefSale = 0, RefItem = 0, RefCombined = 0;
};

TDeliveryRow DeliveryReadRow(TDatabase& db, const SaleLinesDelivery::TLine& l)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT VENDAITEM_CODCOMBINADA, FIM, VENDAITEM_TIPO_RETIRADA, VENDAITEM_REF_NOTAFISCAL, "
                       "VENDAITEM_REF_COD_VENDAITEM, VENDAITEM_REF_COMBINADA FROM VENDAITEM "
                       "WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(l.Sale);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(l.Item);
    q.Open();
    TDeliveryRow r;
    // A line that is not found keeps the defaults, so the caller has no pair or reference to carry
    // the driver to.
    if (q.Eof()) return r;
    r.Combined = DeliveryInt(q, "VENDAITEM_CODCOMBINADA");
    r.Ended = !q.FieldByName(QStringLiteral("FIM"))->IsNull();
    r.Kind = q.FieldByName(QStringLiteral("VENDAITEM_TIPO_RETIRADA"))->AsString().trimmed();
    r.RefSale = DeliveryInt(q, "VENDAITEM_REF_NOTAFISCAL");
    r.RefItem = DeliveryInt(q, "VENDAITEM_REF_COD_VENDAITEM");
    r.RefCombined = DeliveryInt(q, "VENDAITEM_REF_COMBINADA");
    return r;
}

// The pair follows this line unless its other container already ended and this one did not.
bool DeliveryPairFollows(TDatabase& db, const SaleLinesDelivery::TLine& l, const TDeliveryRow& r)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM <> "
                                 ":pItem AND VENDAITEM_CODCOMBINADA = :pComb ORDER BY COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(l.Sale);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(l.Item);
    q.ParamByName(QStringLiteral("pComb")).SetAsInteger(r.Combined);
    q.Open();
    // Without another line in the pair this is false and the pair follows. It also follows when
    // both have ended; only an ended other line beside an open one stops it.
    const bool otherEnded = !q.Eof() && !q.FieldByName(QStringLiteral("FIM"))->IsNull();
    return !(otherEnded && !r.Ended);
}

} // namespace

namespace SaleLinesDelivery {

void AssignDrivers(TDatabase& db, const TDriverAssignment& a)
{
    // Besides saving an empty transaction, this keeps Lines.back() after the loop valid, since
    // calling it on an empty vector is undefined.
    if (a.Lines.empty()) return;
    const QVariant d = DeliveryCode(a.DeliveryDriver);
    const QVariant p = DeliveryCode(a.PickupDriver);
    const QVariant dTime = DeliveryTime(a.DeliveryDriver, a.Time);
    const QVariant pTime = DeliveryTime(a.PickupDriver, a.Time);
    const QVariant vehicle = DeliveryCode(a.Vehicle);
    TTransactionGuard guard(&db, QStringLiteral("INFORMA_MOTORISTA"));
    for (const TLine& l : a.Lines) {
        const TDeliveryRow r = DeliveryReadRow(db, l);
        // Both drivers and both hours are written on a delivery and on a pickup alike; a.Pickup
        // only picks the vehicle column. A driver left at 0 is therefore cleared, so the caller
        // must pass both.
        db.ExecSQL(a.Pickup ? QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO = ?, HORA_PASSOUENTREGAR = ?, "
                                             "COD_FUNCIONARIO2 = ?, HORA_PASSOURETIRAR = ?, VEIC_CODIGO_RETIRADA = ? "
                                             "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?")
                            : QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO = ?, HORA_PASSOUENTREGAR = ?, "
                                             "COD_FUNCIONARIO2 = ?, HORA_PASSOURETIRAR = ?, VEIC_CODIGO_ENTREGA = ? "
                                             "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                   {d, dTime, p, pTime, vehicle, l.Sale, l.Item});
        // The depot goes only to the line given as Shown; the other lines of the list keep theirs.
        if (l.Sale == a.Shown.Sale && l.Item == a.Shown.Item)
            db.ExecSQL(
                QStringLiteral("UPDATE VENDAITEM SET DEPOSITO_CODIGO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                {DeliveryCode(a.Depot), l.Sale, l.Item});
        if (!a.Pickup) {
            if (r.Combined > 0 && DeliveryPairFollows(db, l, r))
                db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO = ? WHERE NOTA_FISCAL = ? AND "
                                          "VENDAITEM_CODCOMBINADA = ?"),
                           {d, l.Sale, r.Combined});
            // The driver who brings the new container collects the old one.
            if (r.RefSale > 0 && r.RefCombined <= 0)
                db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = ? WHERE NOTA_FISCAL = ? AND "
                                          "COD_VENDAITEM = ?"),
                           {d, r.RefSale, r.RefItem});
            else if (r.RefCombined > 0)
                db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = ? WHERE VENDAITEM_CODCOMBINADA = ?"),
                           {d, r.RefCombined});
        } else if (r.Combined > 0 && DeliveryPairFollows(db, l, r)) {
            // On a pickup the driver reaches only the lines of the pair with this line's
            // VENDAITEM_TIPO_RETIRADA, while the delivery branch above takes the pair whatever
            // that column holds.
            db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = ? WHERE NOTA_FISCAL = ? AND "
                                      "VENDAITEM_CODCOMBINADA = ? AND COALESCE(VENDAITEM_TIPO_RETIRADA, '') = ?"),
                       {p, l.Sale, r.Combined, r.Kind});
        }
        if (a.FirstAssignment) {
            const QVariant t = a.Pickup ? pTime : dTime;
            // A column name cannot be a bound parameter, so it is put into the text, from these
            // two literals only.
            const QString column =
                a.Pickup ? QStringLiteral("HORA_PASSOURETIRAR") : QStringLiteral("HORA_PASSOUENTREGAR");
            if (r.Combined > 0)
                db.ExecSQL(
                    QStringLiteral("UPDATE VENDAITEM SET %1 = ? WHERE (NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR "
                                   "VENDAITEM_CODCOMBINADA = ?")
                        .arg(column),
                    {t, l.Sale, l.Item, r.Combined});
            else
                db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET %1 = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?")
                               .arg(column),
                           {t, l.Sale, l.Item});
        }
    }
    // The loop may pass through several sales, but the user is recorded on one: the sale of the
    // last line in the list.
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET USUARIO_ENCERROU = ? WHERE NOTA_FISCAL = ?"),
               {DeliveryCode(a.User), a.Lines.back().Sale});
    guard.Commit();
}

void ClearAttendance(TDatabase& db, int sale)
{
    // A sale number of 0 or below opens no transaction and changes nothing.
    if (sale <= 0) return;
    TTransactionGuard guard(&db, QStringLiteral("LIBERA_ATENDIMENTO"));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE NOTA_FISCAL = ?"), {sale});
    guard.Commit();
}

bool ChangeContainer(TDatabase& db, const TContainerChange& c)
{
    bool number = false;
    // An empty text or one such as "12A" leaves `number` false and ends the call before a
    // transaction starts; "007" is read as 7.
    const int unit = c.Unit.trimmed().toInt(&number);
    if (!number) return false;
    TTransactionGuard guard(&db, QStringLiteral("ALTERA_CACAMBA"));
    TQuery q(&db);
    // Where several products carry the same number, the order makes the lowest COD_PRODUTO the one
    // taken.
    q.SQL.SetText(
        QStringLiteral("SELECT FIRST 1 COD_PRODUTO, PROD_APTO FROM PRODUTOS WHERE PROD_APTO = :pApto ORDER BY "
                       "COD_PRODUTO"));
    q.ParamByName(QStringLiteral("pApto")).SetAsInteger(unit);
    q.Open();
    // Leaving without Commit() loses nothing here, because nothing has been written yet.
    if (q.Eof()) return false;
    const QVariant product = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    // Padded to at least three digits: 7 becomes "007", while 1234 stays whole because
    // rightJustified does not cut by default.
    const QString text =
        q.FieldByName(QStringLiteral("PROD_APTO"))->AsString().trimmed().rightJustified(3, QLatin1Char('0'));
    // All four texts are written each time, and a blank one clears its column, so the caller must
    // pass the values it wants kept.
    db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET COD_PRODUTO = ?, SERVICO = ?, VENDAITEM_OS = ?, VENDAITEM_LETRA = ?, "
                       "VENDAITEM_OSRETIRADA = ?, VENDAITEM_LETRARETIRADA = ? WHERE NOTA_FISCAL = ? AND "
                       "COD_VENDAITEM = ?"),
        {product, text, DeliveryText(c.Os), DeliveryText(c.Letra), DeliveryText(c.OsRetirada),
         DeliveryText(c.LetraRetirada), c.Line.Sale, c.Line.Item});
    guard.Commit();
    return true;
}

void CorrectDrivers(TDatabase& db, const TDriverCorrection& c)
{
    TTransactionGuard guard(&db, QStringLiteral("ALTERA_MOTORISTA"));
    // All five columns are replaced together, a 0 clearing its column. Unlike AssignDrivers(),
    // this leaves the hours and the linked lines as they are.
    db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO = ?, COD_FUNCIONARIO2 = ?, VEIC_CODIGO_ENTREGA = ?, "
                       "VEIC_CODIGO_RETIRADA = ?, TPCOMISSAO_CODIGO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {DeliveryCode(c.DeliveryDriver), DeliveryCode(c.PickupDriver), DeliveryCode(c.DeliveryVehicle),
         DeliveryCode(c.PickupVehicle), DeliveryCode(c.CommissionType), c.Line.Sale, c.Line.Item});
    guard.Commit();
}

} // namespace SaleLinesDelivery
