/*
 * Applies each small dialog's change to RECEBER or CAD_TPCOBRANCA. RECEBER rows are changed
 * through MoneyRows, while the type register is written with plain SQL. Where a dialog may write
 * several rows or tables, a TTransactionGuard opens first and Commit comes last, so an exception
 * in between leaves without committing. ListBatches and UndoBatch share the kBatch condition, and
 * the DT_VENDA that the first returns is the key that the second expects.
 */
#include "finance/receivables/ReceberDialogosRules.h"

#include "core/DadosU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace ReceberDialogosRules {

using rtl::TDateTime;

namespace {
// A zero date becomes a null value, which is how the callers clear a date column.
QVariant Date(TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }
// The batch rows as the multiple charge writes them.
const char* const kBatch = "COALESCE(NOTA_FISCAL, 0) = 0 AND COD_SETOR = -16 AND USUARIO_EXCLUIU IS NULL";
} // namespace

// GEN_ID moves the generator by the given step and returns the new value, so both queries use up
// keys even when the dialog is cancelled afterwards; gaps in the numbering are normal.
int NextTipoCobranca(TDatabase& db)
{
    int v =
        db.QueryValue(QStringLiteral("SELECT CAST(GEN_ID(GEN_TPCOBRANCA_ID, 1) AS INTEGER) FROM RDB$DATABASE")).toInt();
    // Types written before the generator (largest key plus one) are stepped over.
    const int largest =
        db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(TPCOBRANCA_CODIGO), 0) FROM CAD_TPCOBRANCA")).toInt();
    // With the generator at 5 and a largest key of 8, the step is 8 - 5 + 1 = 4 and GEN_ID returns
    // 9, one past the largest. The generator itself has then caught up, so the next call takes the
    // short way.
    if (v <= largest)
        v = db.QueryValue(QStringLiteral("SELECT CAST(GEN_ID(GEN_TPCOBRANCA_ID, %1) AS INTEGER) FROM RDB$DATABASE")
                              .arg(largest - v + 1))
                .toInt();
    return v;
}

void SaveTipoCobranca(TDatabase& db, int codigo, const QString& descricao, bool novo)
{
    // Trimming comes before the empty check, so a description of blanks alone is refused too.
    // Longer texts are cut to 60 characters without a message.
    const QString d = descricao.trimmed().left(60);
    if (d.isEmpty()) throw rtl::Exception(QStringLiteral("Informe a descrição do tipo de cobrança."));
    if (novo)
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_TPCOBRANCA (TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO) VALUES (?, ?)"),
                   {codigo, d});
    else
        db.ExecSQL(QStringLiteral("UPDATE CAD_TPCOBRANCA SET TPCOBRANCA_DESCRICAO = ? WHERE TPCOBRANCA_CODIGO = ?"),
                   {d, codigo});
}

void DeleteTipoCobranca(TDatabase& db, int codigo)
{
    TTransactionGuard guard(&db, QStringLiteral("exclusão de tipo de cobrança"));
    // The instalments let go of the type before it is deleted, so no row is left naming a key that
    // has gone.
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Collection, codigo},
                      MoneyRows::TColumns().Set("TPCOBRANCA_CODIGO", QVariant()));
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_TPCOBRANCA WHERE TPCOBRANCA_CODIGO = ?"), {codigo});
    guard.Commit();
}

void SetTipoCobranca(TDatabase& db, const QList<int>& recCodigos, std::optional<int> tipo, TDateTime quando,
                     bool withDate)
{
    TTransactionGuard guard(&db, QStringLiteral("tipo de cobrança das parcelas"));
    const QVariant t = tipo ? QVariant(*tipo) : QVariant();
    for (int rec : recCodigos) {
        // Only this branch names DT_COBRANCA. With no type, the date is cleared as well, whatever
        // `quando` holds.
        if (withDate)
            MoneyRows::Change(
                db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                MoneyRows::TColumns().Set("TPCOBRANCA_CODIGO", t).Set("DT_COBRANCA", tipo ? Date(quando) : QVariant()));
        else
            MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                              MoneyRows::TColumns().Set("TPCOBRANCA_CODIGO", t));
    }
    guard.Commit();
}

QString PickerCounter(int selected)
{
    return selected == 1 ? QStringLiteral("1 Tipo de Cobrança selecionado.")
                         : QString::number(selected) + QStringLiteral(" Tipos de Cobrança selecionados.");
}

void ChangeDueDate(TDatabase& db, int recCodigo, const TVencimento& v, int usuario)
{
    TTransactionGuard guard(&db, QStringLiteral("alteração de vencimento"));
    MoneyRows::TColumns due;
    // Int drops the time of day, so both columns hold whole days.
    due.Set("DT_VENCIMENTO", Date(rtl::Int(v.Vencimento))).Set("DT_PROGRAMACAO", Date(rtl::Int(v.Programacao)));
    due.Set("USUARIO_ALTEROU", QString::number(usuario));
    due.SetUnlessNull("PARCELA", v.Parcela ? QVariant(*v.Parcela) : QVariant());
    due.SetUnlessNull("VL_JUROS", v.VlJuros ? QVariant(*v.VlJuros) : QVariant());
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, recCodigo}, due);
    // The boleto date is a second change because it has its own column condition, which must not
    // hold back the dates written above. Both run under the same guard.
    if (v.VencimentoAlterado)
        MoneyRows::Change(db,
                          {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, recCodigo, MoneyRows::TState::Any,
                           nullptr, "DT_VENC_COBRANCA"},
                          MoneyRows::TColumns().Set("DT_VENC_COBRANCA", Date(rtl::Int(v.Vencimento))));
    guard.Commit();
}

void SetGrupo(TDatabase& db, const QList<int>& recCodigos, std::optional<int> grupo)
{
    // Leaves before the guard, so a cancelled lookup does not even open a transaction.
    if (!grupo) return;
    TTransactionGuard guard(&db, QStringLiteral("grupo das parcelas"));
    for (int rec : recCodigos)
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                          MoneyRows::TColumns().Set("COD_SETOR", *grupo));
    guard.Commit();
}

QList<TLote> ListBatches(TDatabase& db)
{
    TQuery q(&db);
    // Rows are grouped by the full DT_VENDA, time included: two batches posted on one day at 10:00
    // and 10:05 are listed apart.
    q.SQL.Add(QStringLiteral("SELECT FIRST 100 DT_VENDA, COUNT(*) FROM RECEBER WHERE %1 AND DT_VENDA IS NOT NULL "
                             "GROUP BY DT_VENDA ORDER BY DT_VENDA DESC")
                  .arg(QLatin1String(kBatch)));
    q.Open();
    QList<TLote> out;
    for (; !q.Eof(); q.Next()) out.append({q.Fields(0)->AsDateTime(), q.Fields(1)->AsInteger()});
    return out;
}

// `dtVenda` must be the exact value from ListBatches, since the settled check compares it for
// equality; a date without its time would miss the batch.
int UndoBatch(TdadosF& dados, TDateTime dtVenda, int usuario, int autorizou, TDateTime quando)
{
    TDatabase& db = *dados.Dados;
    const QVariant batch = rtl::DateTimeToQDateTime(dtVenda);
    TTransactionGuard guard(&db, QStringLiteral("desfazer lançamentos"));
    // Counted inside the transaction and before the exclusion: one settled row among twelve raises
    // here, and the other eleven stay as they are.
    const int settled =
        db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE %1 AND DT_VENDA = ? AND BO_RECEBIDA = 'S'")
                          .arg(QLatin1String(kBatch)),
                      {batch})
            .toInt();
    if (settled > 0)
        throw rtl::Exception(
            QStringLiteral("Existem parcelas recebidas neste lançamento! Desfaça os recebimentos antes."));
    const int n = MoneyRows::ExcludeChargeBatch(db, dtVenda, {usuario, autorizou, quando, true});
    guard.Commit();
    return n;
}

} // namespace ReceberDialogosRules
