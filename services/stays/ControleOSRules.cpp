/*
 * Keeps blocks of form numbers and their number rows, and finds where a number has been used. A
 * series is identified by its letter: the functions that take one normalise it with Letter and
 * match it through SameSeries, so null and blank count as the same "no letter". SaveBlock checks
 * for overlap, writes the block and has FillMissingNumbers create its rows; RegisterUse later
 * fills such a row with customer, employee and rental. OpenBlock, RegisteredNumber and
 * UseInRentalData answer lookups by number and letter, with an empty optional for no match.
 */
#include "services/stays/ControleOSRules.h"

#include "platform/data/DBTables.h"
#include "services/stays/StaysRows.h"

#include <QSet>

namespace ControleOSRules {

namespace {

// The series condition on a column named by the code: the letter, or no letter at all.
QString SameSeries(const char* column, const QString& letter, StaysRows::TParams& params, const char* param)
{
    const QString c = QString::fromLatin1(column);
    // A comparison with an empty string would miss rows whose letter is null, so this case has a
    // condition of its own and adds no parameter.
    if (letter.isEmpty()) return QStringLiteral("(%1 is null or trim(%1) = '')").arg(c);
    // The list grows only here, so the condition must be built before the list goes to ForEach. A
    // statement with two series conditions needs a different parameter name for each.
    params.append({QString::fromLatin1(param), letter});
    return QStringLiteral("%1 = :%2").arg(c, QString::fromLatin1(param));
}

// Shared by the three block queries so that BlockOf finds its columns in each; the aliases b and f
// must therefore exist in any statement that uses the list.
const char* const kBlockColumns =
    "b.controleos_codigo, b.cod_funcionario, b.controleos_dtini, b.controleos_dtfim, b.controleos_osini, "
    "b.controleos_osfim, b.controleos_letra, b.controleos_completo, f.nm_funcionario";
const char* const kBlockFrom = "from cad_controleos b left join funcionario f on f.cod_funcionario = b.cod_funcionario";

TBlock BlockOf(const StaysRows::TRow& r)
{
    TBlock b;
    b.Code = r.Int("CONTROLEOS_CODIGO");
    // -1 stands for a block without an employee, which keeps it apart from a real code 0.
    b.Employee = r.Value("COD_FUNCIONARIO").isNull() ? -1 : r.Int("COD_FUNCIONARIO");
    b.EmployeeName = r.Text("NM_FUNCIONARIO");
    b.Start = r.Date("CONTROLEOS_DTINI");
    b.End = r.Date("CONTROLEOS_DTFIM");
    b.First = r.Int("CONTROLEOS_OSINI");
    b.Last = r.Int("CONTROLEOS_OSFIM");
    b.Letter = r.Text("CONTROLEOS_LETRA").trimmed();
    b.Complete = r.Text("CONTROLEOS_COMPLETO");
    return b;
}

} // namespace

// The one normal form of a letter: " a " becomes "A". Stored letters are compared with it exactly,
// so SaveBlock applies it before writing.
QString Letter(const QString& typed) { return typed.trimmed().toUpper(); }

// A single block of any state is enough; with no row at all the query value is invalid and the
// result false.
bool ControlInForce(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("select first 1 1 from cad_controleos")).isValid();
}

std::optional<TBlock> LoadBlock(TDatabase& db, int code)
{
    std::optional<TBlock> out;
    StaysRows::ForEach(db,
                       QStringLiteral("select %1 %2 where b.controleos_codigo = :pBloco")
                           .arg(QLatin1String(kBlockColumns), QLatin1String(kBlockFrom)),
                       {{"pBloco", code}}, [&](const StaysRows::TRow& r) { out = BlockOf(r); });
    return out;
}

// Open means that the block has no end date. Both ends of the range belong to it, so a block 100
// to 149 matches 100 and 149. Should several match, the lowest code wins.
std::optional<TBlock> OpenBlock(TDatabase& db, int number, const QString& letter)
{
    StaysRows::TParams p{{"pNumero", number}};
    const QString series = SameSeries("b.controleos_letra", Letter(letter), p, "pLetra");
    std::optional<TBlock> out;
    StaysRows::ForEach(
        db,
        QStringLiteral("select first 1 %1 %2 where b.controleos_osini <= :pNumero and b.controleos_osfim >= :pNumero "
                       "and b.controleos_dtfim is null and %3 order by b.controleos_codigo")
            .arg(QLatin1String(kBlockColumns), QLatin1String(kBlockFrom), series),
        p, [&](const StaysRows::TRow& r) { out = BlockOf(r); });
    return out;
}

// Finds the row of a number together with its block. The number must lie in the block's range, and
// the letter must match on the row and on the block.
std::optional<TNumberRow> RegisteredNumber(TDatabase& db, int number, const QString& letter)
{
    const QString l = Letter(letter);
    StaysRows::TParams p{{"pNumero", number}};
    // Row and block each get a condition, under the names pLetra and pLetraBloco because both
    // travel in the same list.
    const QString itemSeries = SameSeries("i.controleositem_letra", l, p, "pLetra");
    const QString blockSeries = SameSeries("b.controleos_letra", l, p, "pLetraBloco");
    std::optional<TNumberRow> out;
    StaysRows::ForEach(
        db,
        QStringLiteral("select first 1 %1, i.controleositem_codigo, i.controleositem_letra, i.cod_cliente, "
                       "i.cod_funcionario as usou, i.nf, i.dt_venda, i.controleositem_justificativa "
                       "from cad_controleositem i join cad_controleos b on b.controleos_codigo = i.controleos_codigo "
                       "left join funcionario f on f.cod_funcionario = b.cod_funcionario "
                       "where i.controleositem_os = :pNumero and b.controleos_osini <= :pNumero and b.controleos_osfim "
                       ">= :pNumero "
                       "and %2 and %3 order by b.controleos_codigo")
            .arg(QLatin1String(kBlockColumns), itemSeries, blockSeries),
        p, [&](const StaysRows::TRow& r) {
            TNumberRow n;
            n.Of = BlockOf(r);
            n.Block = n.Of.Code;
            n.Number = r.Int("CONTROLEOSITEM_CODIGO");
            n.Letter = r.Text("CONTROLEOSITEM_LETRA").trimmed();
            // Customer, employee and rental number stay variants, so the caller can tell an unused
            // number (null) from a value of 0.
            n.Customer = r.Value("COD_CLIENTE");
            n.Employee = r.Value("USOU");
            n.Nf = r.Value("NF");
            n.Used = r.Date("DT_VENDA");
            n.Justification = r.Text("CONTROLEOSITEM_JUSTIFICATIVA");
            out = n;
        });
    return out;
}

// Pads to six digits: 123 gives "000123". A longer number is not cut.
QString NumberText(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }

QStringList NumberRowStatement()
{
    return {QStringLiteral("SELECT * FROM CAD_CONTROLEOSITEM"),
            QStringLiteral("WHERE CAD_CONTROLEOSITEM.CONTROLEOS_CODIGO=:pPai"),
            QStringLiteral("AND CAD_CONTROLEOSITEM.CONTROLEOSITEM_OS=:pFilho")};
}

// Closes first so that the same query object can be used again for another number. On true the
// query stands on the row, as RegisterUse expects.
bool OpenNumberRow(TQuery& live, int block, int number)
{
    live.Close();
    live.ParamByName(QStringLiteral("pPai")).SetAsInteger(block);
    live.ParamByName(QStringLiteral("pFilho")).SetAsInteger(number);
    live.Open();
    return !live.IsEmpty();
}

// Needs an open, editable query standing on the number's row, and overwrites any use already
// recorded there.
void RegisterUse(TQuery& live, const TUse& use)
{
    live.Edit();
    live.FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(use.Customer);
    live.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->SetAsInteger(use.Employee);
    live.FieldByName(QStringLiteral("NF"))->SetAsInteger(use.RentalNumber);
    // Without a given time the use is stamped with the current one.
    live.FieldByName(QStringLiteral("DT_VENDA"))->SetValue(use.When.isNull() ? QDateTime::currentDateTime() : use.When);
    live.Post();
}

// For callers without a query of their own: opens the row, records the use, and returns false with
// nothing written when the block has no such number.
bool RegisterUse(TDatabase& db, int block, int number, const TUse& use)
{
    TQuery live(&db);
    live.SQL.SetText(NumberRowStatement().join(QLatin1Char('\n')));
    // Must be set before opening, since the rows are to be edited through the query itself.
    live.RequestLive = true;
    if (!OpenNumberRow(live, block, number)) return false;
    RegisterUse(live, use);
    return true;
}

// With 100 to 149 stored, a new 149 to 160 overlaps (100 <= 160 and 149 >= 149) while 150 to 160
// does not. Open and finished blocks both count, but only within the same letter. The block being
// edited is left out, or it would clash with itself.
bool Overlaps(TDatabase& db, int first, int last, const QString& letter, int exceptBlock)
{
    // Two ranges share a number when each starts before the other ends.
    StaysRows::TParams p{{"pPrimeiro", first}, {"pUltimo", last}, {"pBloco", exceptBlock}};
    const QString series = SameSeries("b.controleos_letra", Letter(letter), p, "pLetra");
    bool found = false;
    StaysRows::ForEach(
        db,
        QStringLiteral("select first 1 b.controleos_codigo from cad_controleos b where b.controleos_codigo <> :pBloco "
                       "and b.controleos_osini <= :pUltimo and b.controleos_osfim >= :pPrimeiro and %1")
            .arg(series),
        p, [&](const StaysRows::TRow&) { found = true; });
    return found;
}

// Adds the rows the block lacks and returns how many; existing rows keep their recorded use. For a
// block 100 to 104 that has 101 and 103, it inserts 100, 102 and 104 and returns 3.
int FillMissingNumbers(TDatabase& db, int block)
{
    // Range and letter are read back from the database, so the block must be written before this
    // is called. An unknown code gives 0.
    const std::optional<TBlock> b = LoadBlock(db, block);
    if (!b) return 0;
    QSet<int> have;
    StaysRows::ForEach(
        db, QStringLiteral("select controleositem_codigo from cad_controleositem where controleos_codigo = :pBloco"),
        {{"pBloco", block}}, [&](const StaysRows::TRow& r) { have.insert(r.Int("CONTROLEOSITEM_CODIGO")); });
    // No letter is written as a null of string type, one of the two forms SameSeries accepts.
    const QVariant letter = b->Letter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(b->Letter);
    int made = 0;
    TTransactionGuard guard(&db, QStringLiteral("números do bloco de OS"));
    for (int n = b->First; n <= b->Last; ++n) {
        if (have.contains(n)) continue;
        db.ExecSQL(QStringLiteral(
                       "insert into cad_controleositem (controleos_codigo, controleositem_codigo, controleositem_os, "
                       "controleositem_letra) values (?, ?, ?, ?)"),
                   {block, n, n, letter});
        ++made;
    }
    guard.Commit();
    return made;
}

// Saves a new block (Code 0) or an existing one together with its number rows. The normalised
// letter and the new code are written back into the caller's block; message is set only when the
// range overlaps.
bool SaveBlock(TDatabase& db, TBlock& block, QString& message)
{
    block.Letter = Letter(block.Letter);
    TTransactionGuard guard(&db, QStringLiteral("bloco de OS"));
    // A new block still has code 0 here, and passes it as the block to leave out. The return comes
    // before anything is written and without Commit.
    if (Overlaps(db, block.First, block.Last, block.Letter, block.Code)) {
        message = kOverlap;
        return false;
    }
    const bool isNew = block.Code == 0;
    if (isNew) block.Code = int(db.GenId(QStringLiteral("GEN_CONTROLEOS_ID")));
    // The order must follow the columns of both statements below. The code comes last because the
    // update needs it in its where clause, and the insert lists it last to match.
    const QVariantList values{block.Employee,
                              StaysRows::Dt(block.Start),
                              StaysRows::Dt(block.End),
                              block.First,
                              block.Last,
                              block.Letter,
                              block.Complete.isEmpty() ? QStringLiteral("NÃO") : block.Complete,
                              block.Code};
    if (isNew)
        db.ExecSQL(
            QStringLiteral(
                "insert into cad_controleos (cod_funcionario, controleos_dtini, controleos_dtfim, controleos_osini, "
                "controleos_osfim, controleos_letra, controleos_completo, controleos_codigo) values (?, ?, ?, ?, ?, ?, "
                "?, ?)"),
            values);
    else
        db.ExecSQL(
            QStringLiteral("update cad_controleos set cod_funcionario = ?, controleos_dtini = ?, controleos_dtfim = ?, "
                           "controleos_osini = ?, controleos_osfim = ?, controleos_letra = ?, controleos_completo = ? "
                           "where controleos_codigo = ?"),
            values);
    // Runs after the block is written, as it loads the range from there, and before Commit, so
    // that the block and its numbers are kept together.
    FillMissingNumbers(db, block.Code);
    guard.Commit();
    return true;
}

// Searches sale items first and machine rentals only when no item matches. Sales marked as deleted
// are skipped, and the lowest sale and line win.
std::optional<TRentalUse> UseInRentalData(TDatabase& db, int number, const QString& letter, int blockDriver)
{
    const QString l = Letter(letter);
    std::optional<TRentalUse> out;
    {
        StaysRows::TParams p{{"pNumero", number}};
        const QString deliverySeries = SameSeries("i.vendaitem_letra", l, p, "pLetra");
        const QString pickupSeries = SameSeries("i.vendaitem_letraretirada", l, p, "pLetraRet");
        // A pickup form counts only on an item whose delivery letter is the block's too.
        StaysRows::ForEach(
            db,
            QStringLiteral(
                "select first 1 i.nota_fiscal, i.cod_vendaitem, v.cod_cliente, i.vendaitem_os, i.vendaitem_letra, "
                "i.vendaitem_osretirada, i.vendaitem_letraretirada, i.inicio, i.fim, i.cod_funcionario, "
                "i.cod_funcionario2 from vendaitem i join venda v on v.nota_fiscal = i.nota_fiscal "
                "where (v.excluido is null or trim(v.excluido) = '') and i.vendaitem_os is not null and %1 "
                "and (i.vendaitem_os = :pNumero or (i.vendaitem_osretirada = :pNumero and %2)) "
                "order by i.nota_fiscal, i.cod_vendaitem")
                .arg(deliverySeries, pickupSeries),
            p, [&](const StaysRows::TRow& r) {
                TRentalUse u;
                // If the number is not the item's delivery form, the query can only have matched
                // it as the pickup form. With delivery 118A and pickup 120A, looking for 120 and A
                // gives Pickup.
                u.Kind = r.Int("VENDAITEM_OS") == number ? TRentalUse::Delivery : TRentalUse::Pickup;
                u.Sale = r.Int("NOTA_FISCAL");
                u.Line = r.Int("COD_VENDAITEM");
                u.Customer = r.Value("COD_CLIENTE");
                u.DeliveryNumber = r.Text("VENDAITEM_OS") + r.Text("VENDAITEM_LETRA").trimmed();
                // Leaves the pickup text empty when no pickup form was recorded, even if a letter
                // is there.
                if (!r.Value("VENDAITEM_OSRETIRADA").isNull())
                    u.PickupNumber = r.Text("VENDAITEM_OSRETIRADA") + r.Text("VENDAITEM_LETRARETIRADA").trimmed();
                u.Start = r.Date("INICIO");
                u.End = r.Date("FIM");
                u.DeliveryDriver = r.Value("COD_FUNCIONARIO");
                u.PickupDriver = r.Value("COD_FUNCIONARIO2");
                out = u;
            });
    }
    if (out) return out;
    StaysRows::TParams p{{"pNumero", number}};
    const QString series = SameSeries("l.locacao_osletra", l, p, "pLetra");
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select first 1 l.locacao_codigo, l.cod_cliente, l.locacao_osnumero, l.locacao_osletra, l.locacao_data "
            "from cad_locacao l where l.locacao_osnumero = :pNumero and %1 order by l.locacao_codigo")
            .arg(series),
        p, [&](const StaysRows::TRow& r) {
            TRentalUse u;
            u.Kind = TRentalUse::MachineRental;
            u.Sale = r.Int("LOCACAO_CODIGO");
            u.Customer = r.Value("COD_CLIENTE");
            u.DeliveryNumber = r.Text("LOCACAO_OSNUMERO") + r.Text("LOCACAO_OSLETRA").trimmed();
            u.Start = r.Date("LOCACAO_DATA");
            // This query selects no driver, so the one the caller passed for the block is used.
            u.DeliveryDriver = blockDriver;
            out = u;
        });
    return out;
}

} // namespace ControleOSRules
