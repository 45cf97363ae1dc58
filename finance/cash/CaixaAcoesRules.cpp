/*
 * Writes user-to-user transfers and excludes cash and bank lines together with the rows linked to
 * them. A transfer is checked for its required entries, then handed to MoneyRows, which writes the
 * pair. An exclusion run prechecks its first row, then takes the rows one at a time inside one
 * transaction: reasons to refuse, the waiting step for a second administrator, then the marks. The
 * first refusal ends the run and rolls back what it had marked, so the result holds either a
 * refusal or final counts.
 */
#include "finance/cash/CaixaAcoesRules.h"

#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace CaixaAcoesRules {

using BloqueioRules::TOperacao;
using rtl::Currency;

using CaixaRules::Money;
using CaixaRules::Optional;
using CaixaRules::When;

namespace {


QString Check(const TUserTransfer& t)
{
    // The giving user is tested first because it has its own message; the remaining entries share
    // one.
    if (!t.De) return kNoGivingUser;
    // A date of 0 is what the dialog returns for text it could not read, so it counts as not
    // filled in.
    if (!t.Para || t.Valor <= Currency(0) || t.Data == 0 || t.Forma.trimmed().isEmpty())
        return QStringLiteral("Favor Preencher os Campos Obrigatórios!");
    return QString();
}

// One row of either book, as the exclusion needs it.
struct TRow {
    bool Found = false;
    rtl::TDateTime Data = 0;
    std::optional<int> Usuario, UsuarioExcluiu, PrimeiroAutorizador, Recto, Pgto, Transacao, Ref, Conta;
};
std::optional<int> Int(TField* f) { return f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger()); }
// Both statements list their columns in the same order, so one set of field positions serves both
// books. The cash book has no transaction or account column to offer and selects NULL there. A
// change in one list has to be made in the other.
TRow Read(TDatabase& db, bool banco, int codigo)
{
    TQuery q(&db);
    q.SQL.SetText(
        banco ? QStringLiteral("SELECT DT_CAIXA_BANCO, USUARIO_CODIGO, USUARIO_EXCLUIU, USUARIO_CODIGO_EXCLUIU, "
                               "RECTO_CODIGO, PGTO_CODIGO, TRANSACAO_CODIGO, ID_REFCAIXABANCO, "
                               "COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = :pID")
              : QStringLiteral("SELECT DT_CAIXA, USUARIO_CODIGO, USUARIO_EXCLUIU, USUARIO_CODIGO_EXCLUIU, "
                               "RECTO_CODIGO, PGTO_CODIGO, NULL, ID_REFCAIXA, NULL FROM CAIXA "
                               "WHERE COD_CAIXA = :pID"));
    q.ParamByName(QStringLiteral("pID")).SetValue(codigo);
    q.Open();
    TRow r;
    // Found stays false for a code without a row; callers test it before they rely on the other
    // fields.
    if (q.Eof()) return r;
    r.Found = true;
    r.Data = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsDateTime();
    r.Usuario = Int(q.Fields(1));
    r.UsuarioExcluiu = Int(q.Fields(2));
    r.PrimeiroAutorizador = Int(q.Fields(3));
    r.Recto = Int(q.Fields(4));
    r.Pgto = Int(q.Fields(5));
    r.Transacao = Int(q.Fields(6));
    r.Ref = Int(q.Fields(7));
    r.Conta = Int(q.Fields(8));
    return r;
}

int Count(TDatabase& db, const char* sql, int id) { return db.QueryValue(QString::fromLatin1(sql), {id}).toInt(); }

// The marks, on the rows named not yet excluded; the bank rows among them must be outside their
// account's lock (every set is checked before any is marked).
QString Mark(TDatabase& db, const QList<MoneyRows::TRowsOf>& sets, const TExclusionContext& c)
{
    // Checked in a pass of its own: sets marked before a locked one is met would otherwise depend
    // on the caller's rollback.
    for (const MoneyRows::TRowsOf& rows : sets)
        if (const QString m = MoneyRows::AccountLockOf(db, rows); !m.isEmpty()) return m;
    for (const MoneyRows::TRowsOf& rows : sets) MoneyRows::Exclude(db, rows, {c.Usuario, c.Autorizou, c.Now});
    return QString();
}

// A cash or bank row by its key, with its copies.
MoneyRows::TRowsOf WithCopies(MoneyRows::TTable table, int codigo)
{
    MoneyRows::TRowsOf rows{table, MoneyRows::TLink::Row, codigo};
    rows.WithCopies = true;
    return rows;
}

QString MarkCash(TDatabase& db, int codigo, const TRow& r, const TExclusionContext& c)
{
    // The bank rows that name this cash row as their transaction go first, since their account's
    // lock can refuse them before the cash side is marked.
    if (QString m = Mark(db, {{MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Transaction, codigo}}, c); !m.isEmpty())
        return m;
    QList<MoneyRows::TRowsOf> cash{WithCopies(MoneyRows::TTable::Caixa, codigo)};
    // A transfer's entry names its exit in ID_REFCAIXA, so excluding the entry takes the exit
    // along; otherwise one half of the pair would still count.
    if (r.Ref) cash.append({MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, *r.Ref});
    return Mark(db, cash, c);
}

QString MarkBank(TDatabase& db, int codigo, const TRow& r, const TExclusionContext& c)
{
    QList<MoneyRows::TRowsOf> bank{WithCopies(MoneyRows::TTable::CaixaBanco, codigo)};
    // Each bank half of a transfer names the other, so the pair goes together from whichever half
    // was chosen.
    if (r.Ref) bank.append({MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Row, *r.Ref});
    if (QString m = Mark(db, bank, c); !m.isEmpty()) return m;
    // A bank row made from a cash row carries that row's code here, and both sides must go. If
    // this is refused, the bank rows are already marked, and the caller has to leave without
    // Commit.
    if (r.Transacao) return Mark(db, {{MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, *r.Transacao}}, c);
    return QString();
}

// The two-administrator step: true when the row was only marked as waiting.
bool FirstAuthoriser(TDatabase& db, bool banco, int codigo, const TRow& r, const TExclusionContext& c)
{
    // With the two-administrator setting off, the row goes straight on to its exclusion.
    if (!c.DoisAdm) return false;
    // A mark by another authoriser means this is the second one, so the exclusion may proceed. Say
    // 5 authorises first: the row is marked 5 and waits. If 5 tries again, it is marked 5 again
    // and still waits; when 8 comes, the result is false and the row is excluded.
    if (r.PrimeiroAutorizador && *r.PrimeiroAutorizador != c.Autorizou) return false;
    MoneyRows::TColumns waiting;
    waiting.Set("USUARIO_CODIGO_EXCLUIU", c.Autorizou);
    if (banco) MoneyRows::Change(db, {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Row, codigo}, waiting);
    else MoneyRows::Change(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, codigo}, waiting);
    return true;
}

} // namespace

// ---- Transfers between users -----------------------------------------------------------------

namespace {

// De and Para are read without a test, so Check must have passed first. The account decides the
// book: none for the cash, a value for that account.
TTransferResult Transfer(TDatabase& db, const TUserTransfer& t, std::optional<int> conta)
{
    TTransferResult r;
    MoneyRows::TRegisterTransfer w;
    w.De = *t.De;
    w.Para = *t.Para;
    w.DeLogin = t.DeLogin;
    w.ParaLogin = t.ParaLogin;
    w.Data = t.Data;
    w.Valor = t.Valor;
    w.Forma = t.Forma;
    w.Ecf = t.Ecf;
    w.Departamento = t.Departamento;
    w.Conta = conta;
    try {
        const MoneyRows::TPair p = MoneyRows::TransferBetweenUsers(db, w);
        r.Saida = p.First;
        r.Entrada = p.Second;
    } catch (const MoneyRows::ELocked& e) {
        r.Refusal = e.Message();
    }
    return r;
}

} // namespace

TTransferResult CashUserTransfer(TDatabase& db, const TUserTransfer& t)
{
    if (const QString refusal = Check(t); !refusal.isEmpty()) return {refusal};
    return Transfer(db, t, std::nullopt);
}

TTransferResult BankUserTransfer(TDatabase& db, const TUserTransfer& t)
{
    // Asked before the common entries, so a missing account is reported first. Zero and negative
    // codes count as no account.
    if (!t.Conta || *t.Conta <= 0) return {QStringLiteral("Favor informar a conta bancária!")};
    if (const QString refusal = Check(t); !refusal.isEmpty()) return {refusal};
    return Transfer(db, t, *t.Conta);
}

// ---- Exclusions ------------------------------------------------------------------------------

QString OnlyUserMayExclude(const QString& login)
{
    return QStringLiteral("Somente ") + login + QLatin1Char('\n') + QStringLiteral("pode excluir este registro!");
}

QString PrecheckCash(TDatabase& db, const TAlvo& current)
{
    // A term-sale line is never excluded from here, so there is nothing to check, and
    // ExcludeCashTab skips it as well.
    if (current.Tipo == TTipo::APrazo) return QString();
    const TRow r = Read(db, current.Tipo == TTipo::Banco, current.Codigo);
    // A row that can't be found raises no objection; the run skips it in the same way.
    if (!r.Found) return QString();
    if (r.UsuarioExcluiu) return kAlreadyExcluded;
    // Applies to a bank line of the cash listing too, by that line's own date.
    return BloqueioRules::Refusal(db, TOperacao::ExclusaoCaixa, r.Data);
}

QString PrecheckBank(TDatabase& db, int codCaixaBanco)
{
    const TRow r = Read(db, true, codCaixaBanco);
    return r.Found && r.UsuarioExcluiu ? kAlreadyExcluded : QString();
}

TExclusionResult ExcludeCashTab(TDatabase& db, const QList<TAlvo>& rows, const TExclusionContext& c)
{
    TExclusionResult res;
    if (rows.isEmpty()) return res;
    // Repeats the precheck of the current row, because time may have passed while the console
    // asked for rights and confirmation.
    res.Refusal = PrecheckCash(db, rows.first());
    if (!res.Ok()) return res;
    TTransactionGuard guard(&db, QStringLiteral("exclusão no caixa"));
    for (const TAlvo& a : rows) {
        if (a.Tipo == TTipo::APrazo) continue;
        const bool banco = a.Tipo == TTipo::Banco;
        // Read afresh inside the transaction: the precheck looked at the first row only, and
        // marking an earlier row may have changed a linked one.
        const TRow r = Read(db, banco, a.Codigo);
        if (!r.Found) continue;
        if (res.Refusal = BloqueioRules::Refusal(db, TOperacao::ExclusaoCaixa, r.Data); !res.Ok()) break;
        // A line that came from a settlement can't go while an instalment of it still stands, or
        // the instalment would be paid with no money behind it. A code of 0 counts as no
        // settlement.
        if (r.Recto.value_or(0) > 0 &&
            Count(db, "SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL", *r.Recto) >
                0) {
            res.Refusal = kUndoReceivable;
            break;
        }
        if (r.Pgto.value_or(0) > 0 &&
            Count(db, "SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ?", *r.Pgto) > 0) {
            res.Refusal = kUndoPayableCash;
            break;
        }
        if (FirstAuthoriser(db, banco, a.Codigo, r, c)) {
            // The waiting mark is the whole result for this row in this run; it is kept by the
            // same Commit as the exclusions.
            ++res.Aguardando;
            continue;
        }
        // With per-user cash, the row's owner is compared with the logged-in user, not with the
        // authoriser from the keypad. A row without a user is open to everyone.
        if (c.CaixaPorUsuario && r.Usuario && *r.Usuario != c.Usuario) {
            res.Refusal = OnlyUserMayExclude(
                db.QueryValue(QStringLiteral("SELECT LOGIN FROM USUARIOS WHERE CODIGO = ?"), {*r.Usuario}).toString());
            break;
        }
        res.Refusal = banco ? MarkBank(db, a.Codigo, r, c) : MarkCash(db, a.Codigo, r, c);
        if (!res.Ok()) break;
        ++res.Excluidos;
    }
    if (!res.Ok()) {
        // Rows handled before the refusal are undone, so their counts must not be reported.
        res.Excluidos = res.Aguardando = 0;
        return res; // the guard rolls the run back
    }
    guard.Commit();
    return res;
}

TExclusionResult ExcludeBankTab(TDatabase& db, const QList<int>& codCaixaBanco, const TExclusionContext& c)
{
    TExclusionResult res;
    if (codCaixaBanco.isEmpty()) return res;
    // Only "already excluded" is tested up front; the account locks are tested row by row in
    // MarkBank.
    res.Refusal = PrecheckBank(db, codCaixaBanco.first());
    if (!res.Ok()) return res;
    TTransactionGuard guard(&db, QStringLiteral("exclusão no banco"));
    for (int codigo : codCaixaBanco) {
        const TRow r = Read(db, true, codigo);
        if (!r.Found) continue;
        // Any instalment still tied to the payment blocks the row, because this count has no
        // condition on exclusion, unlike the one for receivables.
        if (r.Pgto.value_or(0) > 0 &&
            Count(db, "SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ?", *r.Pgto) > 0) {
            res.Refusal = kUndoPayableBank;
            break;
        }
        // A settlement's bank row goes only once its instalments are undone, as on the cash tab.
        if (r.Recto.value_or(0) > 0 &&
            Count(db, "SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL", *r.Recto) >
                0) {
            res.Refusal = kUndoReceivable;
            break;
        }
        if (FirstAuthoriser(db, true, codigo, r, c)) {
            ++res.Aguardando;
            continue;
        }
        // Neither the cash lock nor CaixaPorUsuario is consulted on this tab; what can still
        // refuse here is an account's lock.
        res.Refusal = MarkBank(db, codigo, r, c);
        if (!res.Ok()) break;
        ++res.Excluidos;
    }
    if (!res.Ok()) {
        res.Excluidos = res.Aguardando = 0;
        return res;
    }
    guard.Commit();
    return res;
}

} // namespace CaixaAcoesRules
