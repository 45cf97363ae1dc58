/*
 * Gives receipt numbers to RECEBER rows, reuses the ones already there and clears them again.
 * Number and NumberSettlement follow the same path: they make sure the series row exists, then
 * inside a retried block lock it, settle on a number, write the rows through MoneyRows::Change and
 * record a newly taken number in ULTIMO. The next number is computed from the RECEBER rows and not
 * from ULTIMO, so RECIBO_SERIE serves here as the lock that puts stations in line. Undo locks the
 * selected rows, not the series. The blocks may run more than once, so each starts by resetting
 * its result.
 */
#include "finance/receivables/ReciboRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>

namespace ReciboRules {

using rtl::Currency;
using rtl::TDateTime;

namespace {

struct TColunas {
    QString Numero, Empresa, Serie;
};
// The names returned here are joined straight into SQL text, so they must stay fixed literals and
// never come from input. Serie is the key in RECIBO_SERIE; NumberSettlement writes "N" itself, so
// a change of that key must be made there too or the two paths would lock different rows.
TColunas Colunas(TSerie s)
{
    if (s == TSerie::Fiscal)
        return {QStringLiteral("RECIBO_FISCAL"), QStringLiteral("EMPRESA_RECIBO_FISCAL"), QStringLiteral("F")};
    return {QStringLiteral("RECIBO"), QStringLiteral("EMPRESA_RECIBO"), QStringLiteral("N")};
}

QVariant When(TDateTime d) { return QVariant(rtl::DateTimeToQDateTime(d)); }

const QString kOcupada = QStringLiteral("A numeração de recibos");

// The series' row, created once; a competitor creating it at the same moment is harmless.
void EnsureSeries(TDatabase& db, int empresa, const QString& serie)
{
    try {
        db.ExecSQL(
            QStringLiteral("INSERT INTO RECIBO_SERIE (COD_EMPRESA, SERIE, ULTIMO) SELECT ?, ?, 0 FROM RDB$DATABASE "
                           "WHERE NOT EXISTS (SELECT 1 FROM RECIBO_SERIE WHERE COD_EMPRESA = ? AND SERIE = ?)"),
            {empresa, serie, empresa, serie});
    } catch (const std::exception&) {
        // The failure is swallowed only when the row can be read afterwards, whoever inserted it.
        // Otherwise the error goes on, because LockSeries would find no row and so hold nothing.
        if (db.QueryValue(QStringLiteral("SELECT 1 FROM RECIBO_SERIE WHERE COD_EMPRESA = ? AND SERIE = ?"),
                          {empresa, serie})
                .isValid())
            return;
        throw;
    }
}

// Holds the series until the transaction ends.
void LockSeries(TDatabase& db, int empresa, const QString& serie)
{
    // The value read is dropped on purpose; the statement is run for its WITH LOCK. It needs the
    // row that EnsureSeries creates beforehand.
    db.QueryValue(QStringLiteral("SELECT ULTIMO FROM RECIBO_SERIE WHERE COD_EMPRESA = ? AND SERIE = ? WITH LOCK"),
                  {empresa, serie});
}

// Called only for a number newly taken, so reusing an older receipt number does not move ULTIMO
// back.
void MarkSeries(TDatabase& db, int empresa, const QString& serie, int numero)
{
    db.ExecSQL(QStringLiteral("UPDATE RECIBO_SERIE SET ULTIMO = ? WHERE COD_EMPRESA = ? AND SERIE = ?"),
               {numero, empresa, serie});
}

// What a locked read found. Existe is false when the row is gone; Vista holds either a number and
// company both above 0, or 0 for both.
struct TAtual {
    bool Existe = false;
    TVista Vista;
    bool Excluida = false;
};

// The aliases N and E let one reader serve both series. The lock lasts until the transaction ends,
// so what is compared here still holds when the row is written. Example: RECIBO 57 with an empty
// EMPRESA_RECIBO comes back as number 0, company 0.
TAtual ReadLocked(TDatabase& db, int recCodigo, const TColunas& c)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT ") + c.Numero + QStringLiteral(" AS N, ") + c.Empresa +
                  QStringLiteral(" AS E, USUARIO_EXCLUIU FROM RECEBER WHERE REC_CODIGO = :pCodigo WITH LOCK"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(recCodigo);
    q.Open();
    TAtual a;
    if (q.IsEmpty()) return a;
    a.Existe = true;
    a.Vista.RecCodigo = recCodigo;
    TField* n = q.FieldByName(QStringLiteral("N"));
    TField* e = q.FieldByName(QStringLiteral("E"));
    const int numero = n->IsNull() ? 0 : n->AsInteger();
    const int empresa = e->IsNull() ? 0 : e->AsInteger();
    // A number without its company counts as none.
    if (numero > 0 && empresa > 0) a.Vista = {recCodigo, numero, empresa};
    a.Excluida = !q.FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull();
    return a;
}

bool Numbered(const TVista& v) { return v.Numero > 0 && v.Empresa > 0; }

} // namespace

QString TodasParcelasMessage(int numero)
{
    return QStringLiteral("Favor selecionar todas parcelas do recibo ") + QString::number(numero) + QStringLiteral("!");
}

QString SameReceiptCheck(int numeroCursor, const QList<int>& numeros)
{
    // A cursor row without a number passes whatever else is selected, and so does an empty list.
    if (numeroCursor <= 0) return {};
    for (int n : numeros)
        if (n != numeroCursor) {
            // The message names the first number above 0 in the selection, not the cursor's. With
            // the cursor on 12 and the list 0, 15, 12, the 0 already fails the check and the
            // message names 15.
            int primeiro = 0;
            for (int m : numeros)
                if (m > 0) {
                    primeiro = m;
                    break;
                }
            return TodasParcelasMessage(primeiro);
        }
    return {};
}

// Call it with the series locked, otherwise two stations could read the same maximum. A company
// without numbered rows gets 1. As the maximum comes from the rows, undoing the highest receipt
// frees its number: with 40 cleared and 39 left as the largest, the next is 40 again.
int NextNumber(TDatabase& db, int empresa, TSerie serie)
{
    const TColunas c = Colunas(serie);
    return db
        .QueryValue(QStringLiteral("SELECT COALESCE(MAX(") + c.Numero +
                        QStringLiteral("), 0) + 1 FROM RECEBER WHERE ") + c.Empresa + QStringLiteral(" = ?"),
                    {empresa})
        .toInt();
}

int ReceiptCount(TDatabase& db, int recCodigo)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT RECIBO, EMPRESA_RECIBO, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL FROM RECEBER "
                                 "WHERE REC_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(recCodigo);
    q.Open();
    if (q.IsEmpty()) return 0;
    auto val = [&](const char* n) {
        TField* f = q.FieldByName(QLatin1String(n));
        return f->IsNull() ? 0 : f->AsInteger();
    };
    // Columns, number and company all follow this one flag, so a fiscal number is never looked up
    // in the normal columns or the reverse.
    const bool fiscal = val("RECIBO_FISCAL") > 0;
    const TColunas c = Colunas(fiscal ? TSerie::Fiscal : TSerie::Normal);
    const int numero = fiscal ? val("RECIBO_FISCAL") : val("RECIBO");
    const int empresa = fiscal ? val("EMPRESA_RECIBO_FISCAL") : val("EMPRESA_RECIBO");
    if (numero <= 0) return 0;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NULL AND ") + c.Numero +
                  QStringLiteral(" = ?");
    QVariantList params{numero};
    // Without a company the count is by number alone, across all companies.
    if (empresa > 0) {
        sql += QStringLiteral(" AND ") + c.Empresa + QStringLiteral(" = ?");
        params << empresa;
    }
    return db.QueryValue(sql, params).toInt();
}

// Works in three steps under the series lock: compare the rows with what the screen showed, settle
// the number, then write only the rows that had none. Rows already numbered keep their values.
TNumerado Number(TDatabase& db, const TNumerar& n)
{
    const TColunas c = Colunas(n.Serie);
    TNumerado out;
    EnsureSeries(db, n.Empresa, c.Serie);
    data::RunWithLockRetry(db, QStringLiteral("numeração de recibo"), data::BusyMessage(kOcupada), [&] {
        // A repeated run would otherwise list the same rows twice in Numeradas.
        out = TNumerado();
        LockSeries(db, n.Empresa, c.Serie);
        // The rows again, held: one numbered meanwhile by another station stops the receipt.
        TVista existente;
        QList<int> semNumero;
        for (const TVista& shown : n.Linhas) {
            if (shown.RecCodigo <= 0) continue;
            const TAtual a = ReadLocked(db, shown.RecCodigo, c);
            if (!a.Existe) throw rtl::Exception(kMesmoRecibo);
            // Brings the shown row to the form ReadLocked returns. A row listed with a number but
            // no company would otherwise differ from its own locked read and stop the receipt.
            const TVista seen = Numbered(shown) ? shown : TVista{shown.RecCodigo, 0, 0};
            if (a.Vista.Numero != seen.Numero || a.Vista.Empresa != seen.Empresa) throw rtl::Exception(kMesmoRecibo);
            if (Numbered(a.Vista)) {
                // The first numbered row decides number and company for all the unnumbered ones.
                if (!Numbered(existente)) existente = a.Vista;
            } else {
                semNumero << shown.RecCodigo;
            }
        }
        int empresa = n.Empresa;
        // A reused number keeps its own company, which may differ from n.Empresa; a new one
        // belongs to n.Empresa. If neither branch applies, the number stays 0 and no row is
        // written.
        if (Numbered(existente)) {
            out.Numero = existente.Numero;
            empresa = existente.Empresa;
        } else if (!semNumero.isEmpty()) {
            out.Numero = NextNumber(db, n.Empresa, n.Serie);
            out.Novo = true;
        }
        // Runs even when no row needs a number, and again on a repeated run, so the callback must
        // tolerate repeated calls. An exception raised here leaves the rows untouched.
        if (n.Antes) n.Antes(out.Numero);
        // The declared value spread over the rows, cut to cents; the last row carries the rest, so
        // the rows add up to what was declared.
        const bool comFiscal =
            n.Serie == TSerie::Fiscal && n.VlFiscal && *n.VlFiscal > Currency() && !n.Linhas.isEmpty();
        // Example: 100.00 declared over three unnumbered rows gives a share of 33.33; the last row
        // gets 100.00 - 66.66 = 33.34.
        const Currency parte = comFiscal ? rtl::RoundCents(*n.VlFiscal / Currency(int(n.Linhas.size()))) : Currency();
        const int ultima = n.Linhas.isEmpty() ? 0 : n.Linhas.last().RecCodigo;
        for (int rec : semNumero) {
            // Stays null when no value was declared, which writes VL_FISCAL as empty.
            QVariant fiscal;
            if (comFiscal)
                fiscal = (rec == ultima ? *n.VlFiscal - parte * (int(n.Linhas.size()) - 1) : parte).ToDouble();
            if (n.Serie == TSerie::Fiscal)
                MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                                  MoneyRows::TColumns()
                                      .Set("VL_FISCAL", fiscal)
                                      .Set("EMPRESA_RECIBO_FISCAL", empresa)
                                      .Set("RECIBO_FISCAL", out.Numero));
            else
                MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                                  MoneyRows::TColumns().Set("EMPRESA_RECIBO", empresa).Set("RECIBO", out.Numero));
            // Kept apart from the number because this change applies only where DT_COBRANCA is
            // empty. Joined to the one above, that condition would also keep the number off rows
            // that already have a date.
            MoneyRows::Change(
                db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec, MoneyRows::TState::Any, "DT_COBRANCA"},
                MoneyRows::TColumns().Set("DT_COBRANCA", When(n.Agora)));
            out.Numeradas << rec;
        }
        if (out.Novo) MarkSeries(db, n.Empresa, c.Serie, out.Numero);
    });
    return out;
}

TNumerado NumberSettlement(TDatabase& db, int rectoCodigo, int empresa, const TMantido& mantido, TDateTime cobranca)
{
    TNumerado out;
    if (rectoCodigo <= 0) return out;
    // A kept number needs its company; with either one missing the settlement takes a new number.
    // The company chosen here is also the one whose series is locked.
    const bool kept = mantido.Numero > 0 && mantido.Empresa > 0;
    const int serieEmpresa = kept ? mantido.Empresa : empresa;
    EnsureSeries(db, serieEmpresa, QStringLiteral("N"));
    data::RunWithLockRetry(db, QStringLiteral("numeração de recibo da baixa"), data::BusyMessage(kOcupada), [&] {
        out = TNumerado();
        LockSeries(db, serieEmpresa, QStringLiteral("N"));
        TQuery q(&db);
        // The fixed order makes two runs over the same group take the row locks in the same
        // sequence.
        q.SQL.SetText(
            QStringLiteral("SELECT REC_CODIGO FROM RECEBER WHERE RECTO_CODIGO = :pRecto AND BO_RECEBIDA = 'S' "
                           "ORDER BY REC_CODIGO WITH LOCK"));
        q.ParamByName(QStringLiteral("pRecto")).SetAsInteger(rectoCodigo);
        q.Open();
        QList<int> linhas;
        for (; !q.Eof(); q.Next()) linhas << q.FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        // Leaves the block only. No number is taken when the group has no settled row, and the
        // caller gets an empty result.
        if (linhas.isEmpty()) return;
        if (kept) {
            out.Numero = mantido.Numero;
        } else {
            out.Numero = NextNumber(db, empresa, TSerie::Normal);
            out.Novo = true;
        }
        for (int rec : linhas) {
            // Unlike Number, this overwrites: each settled row gets the number and the date even
            // if it already had others.
            MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                              MoneyRows::TColumns()
                                  .Set("RECIBO", out.Numero)
                                  .Set("EMPRESA_RECIBO", serieEmpresa)
                                  .Set("DT_COBRANCA", When(cobranca)));
            out.Numeradas << rec;
        }
        if (out.Novo) MarkSeries(db, serieEmpresa, QStringLiteral("N"), out.Numero);
    });
    return out;
}

// Locks and counts first, checks every counted receipt next and clears last, so a refusal comes
// before the first write.
int Undo(TDatabase& db, TSerie serie, const QList<int>& recCodigos)
{
    const TColunas c = Colunas(serie);
    int cleared = 0;
    data::RunWithLockRetry(
        db, QStringLiteral("desfazer recibo"), data::BusyMessage(QStringLiteral("Este recibo")), [&] {
            cleared = 0;
            QMap<QPair<int, int>, int> selecionadas; // (company, number) -> rows selected
            QList<int> numeradas;
            QSet<int> vistas;
            for (int rec : recCodigos) {
                // A code passed twice must count once; counted twice, a wholly selected receipt
                // would no longer match its total.
                if (rec <= 0 || vistas.contains(rec)) continue;
                vistas.insert(rec);
                const TAtual a = ReadLocked(db, rec, c);
                if (!a.Existe || !Numbered(a.Vista)) continue;
                numeradas << rec;
                // Excluded rows are cleared with the others but left out of the count, because the
                // total they are compared with leaves them out too.
                if (!a.Excluida) ++selecionadas[{a.Vista.Empresa, a.Vista.Numero}];
            }
            for (auto it = selecionadas.cbegin(); it != selecionadas.cend(); ++it) {
                const int total =
                    db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NULL AND ") +
                                      c.Empresa + QStringLiteral(" = ? AND ") + c.Numero + QStringLiteral(" = ?"),
                                  {it.key().first, it.key().second})
                        .toInt();
                // Example: receipt 57 has three rows not excluded and two were selected, so 3
                // against 2 refuses the whole undo, including other receipts in the selection.
                if (total != it.value()) throw rtl::Exception(kMesmoRecibo);
            }
            for (int rec : numeradas) {
                if (serie == TSerie::Fiscal)
                    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                                      MoneyRows::TColumns()
                                          .Set("VL_FISCAL", QVariant())
                                          .Set("EMPRESA_RECIBO_FISCAL", QVariant())
                                          .Set("RECIBO_FISCAL", QVariant()));
                else
                    MoneyRows::Change(
                        db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                        MoneyRows::TColumns().Set("EMPRESA_RECIBO", QVariant()).Set("RECIBO", QVariant()));
                ++cleared;
            }
        });
    return cleared;
}

// Expects ascending numbers; a repeated or lower one adds nothing. Example: 3, none, 6, 6, 8 gives
// 4, 5, 7. Gaps before the first number or after the last are not reported.
QList<int> MissingNumbers(const QList<std::optional<int>>& numeros)
{
    QList<int> out;
    std::optional<int> anterior;
    for (const std::optional<int>& n : numeros) {
        if (!n) continue;
        if (anterior && *n - *anterior > 1)
            for (int k = *anterior + 1; k < *n; ++k) out << k;
        anterior = n;
    }
    return out;
}

} // namespace ReciboRules
