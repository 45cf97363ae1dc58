/*
 * Decides whether a posting's date falls in a locked period, stores the lock dates and moves the
 * dates of postings already made. Refusal picks the cash lock, the account lock or both by
 * operation, and the date changes reach it through CashMove and BankMove, which test the old date
 * as well as the new one. An empty text means "go ahead" throughout. The changes that can be
 * refused finish their checks before the first write, and a transaction guard that is left without
 * Commit keeps nothing.
 */
#include "finance/cash/BloqueioRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentKindSale.h"

namespace BloqueioRules {

using rtl::TDateTime;

namespace {

QVariant When(TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// The cash rows or bank rows a date change moves: their dates (and accounts).
struct TRow {
    TDateTime Data = 0;
    int Conta = 0;
};
// The statement must select the date first and the account second, and name its parameter pID.
// Cash rows have no account, so their statements select a constant 0 in that place. A null date or
// account also becomes 0.
QList<TRow> Rows(TDatabase& db, const QString& sql, const QVariant& id)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("pID")).SetValue(id);
    q.Open();
    QList<TRow> out;
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.Data = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsDateTime();
        r.Conta = q.Fields(1)->IsNull() ? 0 : q.Fields(1)->AsInteger();
        out << r;
    }
    return out;
}

// A cash row may not leave nor enter the locked cash period.
QString CashMove(TDatabase& db, const QList<TRow>& rows, TDateTime to)
{
    // A document without cash rows skips the test of the new date too: with nothing to move in the
    // cash book, its lock has no say.
    if (rows.isEmpty()) return QString();
    for (const TRow& r : rows)
        if (const QString m = Refusal(db, TOperacao::MovimentoCaixa, r.Data); !m.isEmpty()) return m;
    // The cash lock is common to all rows, so one test of the new date is enough, after the old
    // date of each row has passed.
    return Refusal(db, TOperacao::MovimentoCaixa, to);
}

// Nor a bank row its account's locked period.
QString BankMove(TDatabase& db, const QList<TRow>& rows, TDateTime to)
{
    for (const TRow& r : rows) {
        // A row without an account has no account lock to break.
        if (r.Conta <= 0) continue;
        if (QString m = AccountRefusal(db, r.Conta, r.Data); !m.isEmpty()) return m;
        // The new date is tested inside the loop because each row may belong to another account
        // with its own lock date. With rows on accounts 3 and 7, a date free on 3 can still be
        // refused by 7.
        if (QString m = AccountRefusal(db, r.Conta, to); !m.isEmpty()) return m;
    }
    return QString();
}

// A date of the money rows of a document, through their writer.
void Move(TDatabase& db, MoneyRows::TTable table, const char* column, const QVariant& data, MoneyRows::TLink link,
          const QVariant& id)
{
    MoneyRows::Change(db, {table, link, id}, MoneyRows::TColumns().Set(column, data));
}

// For plain updates with exactly the two parameters pData and pID; it opens no transaction, so it
// takes part in its caller's.
void Run(TDatabase& db, const QString& sql, const QVariant& data, const QVariant& id)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("pData")).SetValue(data);
    q.ParamByName(QStringLiteral("pID")).SetValue(id);
    q.ExecSQL();
}

} // namespace

// ---- The lock rule ---------------------------------------------------------------------------

QString AccountRefusal(TDatabase& db, int conta, TDateTime data) { return MoneyRows::AccountLock(db, conta, data); }

// Without an account, the account's lock is skipped: MovimentoBanco is then free, and
// DepositoCaixa depends on the cash lock alone. A caller that knows the account must pass it.
QString Refusal(TDatabase& db, TOperacao op, TDateTime data, std::optional<int> conta)
{
    switch (op) {
    case TOperacao::MovimentoCaixa: return CaixaRules::CashLockMessage(db, data);
    case TOperacao::ExclusaoCaixa: return CaixaRules::CashLockMessage(db, data, true);
    case TOperacao::DepositoCaixa:
        // The cash lock is asked first, so its message is the one shown when both periods are
        // locked.
        if (QString m = CaixaRules::CashLockMessage(db, data); !m.isEmpty()) return m;
        return conta ? AccountRefusal(db, *conta, data) : QString();
    case TOperacao::MovimentoBanco: return conta ? AccountRefusal(db, *conta, data) : QString();
    }
    return QString();
}

// ---- The lock dialog's save ------------------------------------------------------------------

void SaveLocks(TDatabase& db, std::optional<int> conta, std::optional<TDateTime> contaAte,
               std::optional<TDateTime> caixaAte)
{
    TTransactionGuard guard(&db, QStringLiteral("bloqueio de período"));
    // No account leaves the account locks as they are; an account without a date clears its lock.
    // The cash lock has no such "leave alone" case: a missing caixaAte below clears it, so the
    // caller must pass the present date to keep it.
    if (conta) {
        TQuery q(&db);
        if (contaAte) {
            q.SQL.SetText(QStringLiteral("update contas_empresas set contas_empresas.dt_bloqueio=:pData "
                                         "where contas_empresas.cod_contas_empresa=:pConta"));
            // Cut to midnight, since the lock counts in whole days.
            q.ParamByName(QStringLiteral("pData")).SetValue(When(rtl::DateOf(*contaAte)));
        } else {
            q.SQL.SetText(QStringLiteral("update contas_empresas set contas_empresas.dt_bloqueio=null "
                                         "where contas_empresas.cod_contas_empresa=:pConta"));
        }
        q.ParamByName(QStringLiteral("pConta")).SetValue(*conta);
        q.ExecSQL();
    }
    TQuery q(&db);
    if (caixaAte) {
        q.SQL.SetText(QStringLiteral("update configuracoes set configuracoes.dt_bloqueio=:pData"));
        // Bound as a pure date, while the account's lock above is bound as a date with a midnight
        // time.
        q.ParamByName(QStringLiteral("pData"))
            .SetValue(QVariant(rtl::DateTimeToQDateTime(rtl::DateOf(*caixaAte)).date()));
    } else {
        q.SQL.SetText(QStringLiteral("update configuracoes set configuracoes.dt_bloqueio=null"));
    }
    q.ExecSQL();
    guard.Commit();
}

// ---- Date changes ----------------------------------------------------------------------------

void ChangeSaleDate(TdadosF& dados, int venda, int locacao, int recCodigo, TDateTime data)
{
    TDatabase& db = *dados.Dados;
    const QVariant day = When(rtl::DateOf(data));
    TTransactionGuard guard(&db, QStringLiteral("alteração da data da venda"));
    // Only the DT_VENDA column is handed over, so the sale's other columns are not part of this
    // save. A code of 0 means the receivable has no sale, and likewise no rental below.
    if (venda > 0) SaleDocumentSave::StoreKindSale(db, {venda, {{QStringLiteral("DT_VENDA"), day}}, {}, {}, {}});
    if (locacao > 0)
        Run(db,
            QStringLiteral(
                "update cad_locacao set cad_locacao.locacao_data=:pData where cad_locacao.locacao_codigo=:pID"),
            day, locacao);
    // The receivable carries its own copy of the sale date, so it moves in the same transaction;
    // otherwise the sale and its instalment could show different days.
    Move(db, MoneyRows::TTable::Receber, "DT_VENDA", day, MoneyRows::TLink::Row, recCodigo);
    // Recorded before the commit, so that a fault here also undoes the date change.
    DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("U"), recCodigo,
                               QStringLiteral("REC_CODIGO"));
    guard.Commit();
}

QString ChangeSettlementDate(TdadosF& dados, int rectoCodigo, TDateTime data)
{
    TDatabase& db = *dados.Dados;
    TTransactionGuard guard(&db, QStringLiteral("alteração da data da baixa"));
    // Cash rows first, bank rows only if those pass: a settlement may have rows in both books, and
    // one locked row in either refuses the whole change.
    QString refusal = CashMove(
        db, Rows(db, QStringLiteral("select dt_caixa, 0 from caixa where caixa.recto_codigo=:pID"), rectoCodigo), data);
    if (refusal.isEmpty())
        refusal = BankMove(
            db,
            Rows(db,
                 QStringLiteral(
                     "select dt_caixa_banco, cod_contas_empresa from caixa_banco where caixa_banco.recto_codigo=:pID"),
                 rectoCodigo),
            data);
    // Nothing has been written yet, so leaving without Commit changes no row.
    if (!refusal.isEmpty()) return refusal;
    // The instalment codes are gathered first because the replica is recorded per REC_CODIGO,
    // while the update below goes by settlement and may touch several instalments at once. The
    // inner block also ends the query before the writes start.
    QList<int> instalments;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("select rec_codigo from receber where receber.recto_codigo=:pID"));
        q.ParamByName(QStringLiteral("pID")).SetValue(rectoCodigo);
        q.Open();
        for (; !q.Eof(); q.Next()) instalments << q.Fields(0)->AsInteger();
    }
    // The time of day is kept here, unlike in ChangeSaleDate and ChangeBankRowsDate, which cut it
    // off.
    const QVariant when = When(data);
    Move(db, MoneyRows::TTable::Receber, "DT_PGTO", when, MoneyRows::TLink::Settlement, rectoCodigo);
    Move(db, MoneyRows::TTable::Caixa, "DT_CAIXA", when, MoneyRows::TLink::Settlement, rectoCodigo);
    Move(db, MoneyRows::TTable::CaixaBanco, "DT_CAIXA_BANCO", when, MoneyRows::TLink::Settlement, rectoCodigo);
    for (int code : instalments)
        DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("U"), code,
                                   QStringLiteral("REC_CODIGO"));
    guard.Commit();
    return QString();
}

// Same course as ChangeSettlementDate, but keyed by PGTO_CODIGO: old and new dates are tested in
// both books, then the payable instalments, the cash rows and the bank rows take the date
// together.
QString ChangePaymentDate(TDatabase& db, int pgtoCodigo, TDateTime data)
{
    TTransactionGuard guard(&db, QStringLiteral("alteração da data do pagamento"));
    QString refusal = CashMove(
        db, Rows(db, QStringLiteral("select dt_caixa, 0 from caixa where caixa.pgto_codigo=:pID"), pgtoCodigo), data);
    if (refusal.isEmpty())
        refusal = BankMove(
            db,
            Rows(db,
                 QStringLiteral(
                     "select dt_caixa_banco, cod_contas_empresa from caixa_banco where caixa_banco.pgto_codigo=:pID"),
                 pgtoCodigo),
            data);
    // Past this point no lock is asked again, so a new kind of row to be moved needs its check
    // above this line.
    if (!refusal.isEmpty()) return refusal;
    const QVariant when = When(data);
    Move(db, MoneyRows::TTable::ParcelasPagar, "DT_PAGAMENTO", when, MoneyRows::TLink::Payment, pgtoCodigo);
    Move(db, MoneyRows::TTable::Caixa, "DT_CAIXA", when, MoneyRows::TLink::Payment, pgtoCodigo);
    Move(db, MoneyRows::TTable::CaixaBanco, "DT_CAIXA_BANCO", when, MoneyRows::TLink::Payment, pgtoCodigo);
    guard.Commit();
    return QString();
}

QString ChangeBankRowsDate(TDatabase& db, const QList<int>& codCaixaBanco, TDateTime data)
{
    if (codCaixaBanco.isEmpty()) return QString();
    const TDateTime day = rtl::DateOf(data);
    TTransactionGuard guard(&db, QStringLiteral("alteração da data no banco"));
    // All rows are tested in a first pass and moved in a second. With codes 10, 11 and 12 and a
    // lock on the account of 12, the run ends here before 10 has been moved. A code that finds no
    // row yields no refusal.
    for (int code : codCaixaBanco) {
        const QString refusal = BankMove(db,
                                         Rows(db,
                                              QStringLiteral("select dt_caixa_banco, cod_contas_empresa from "
                                                             "caixa_banco where caixa_banco.cod_caixa_banco=:pID"),
                                              code),
                                         day);
        if (!refusal.isEmpty()) return refusal;
    }
    for (int code : codCaixaBanco)
        Move(db, MoneyRows::TTable::CaixaBanco, "DT_CAIXA_BANCO", When(day), MoneyRows::TLink::Row, code);
    guard.Commit();
    return QString();
}

} // namespace BloqueioRules
