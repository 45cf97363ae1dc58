/*
 * Turns bank-movement requests into rows of the bank account and, where asked, of the cash, after
 * checking them in a fixed order. SaveMovement makes its own checks and holds its own transaction,
 * while the deposit, withdrawal, transfer and cheque functions only screen the input and hand the
 * paired writes to MoneyRows, turning its lock exceptions into refusal text. An empty Refusal
 * means success, and the keys in a result count only then. No state is kept between calls:
 * station, time and user come in with each request.
 */
#include "finance/cash/MovBancoRules.h"

#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

namespace MovBancoRules {

using BloqueioRules::TOperacao;
using rtl::Currency;

using CaixaRules::Money;
using CaixaRules::NextKey;
using CaixaRules::Optional;
using CaixaRules::TextOrNull;
using CaixaRules::When;

namespace {


// An empty optional and a code of zero or below both count as no account. Callers dereference the
// optional only after this test has passed.
bool HasAccount(const std::optional<int>& conta) { return conta && *conta > 0; }

// Adds one cash row and gives back its key. It opens no transaction, so the row is undone with the
// bank row only because the caller's guard is already open.
int InsertCash(TDatabase& db, rtl::TDateTime data, const QString& nf, const QString& descricao, Currency credito,
               Currency debito, const QString& forma, int setor, std::optional<int> departamento,
               std::optional<int> usuario, std::optional<int> ecf, std::optional<int> conta)
{
    MoneyRows::TCashMovement m;
    m.Data = data;
    m.Nf = MoneyRows::Text(nf);
    m.Descricao = descricao;
    m.Credito = credito;
    m.Debito = debito;
    m.Forma = forma;
    m.Setor = setor;
    m.Departamento = departamento;
    m.Usuario = usuario;
    m.Ecf = ecf;
    m.Conta = conta;
    return MoneyRows::AddCash(db, m);
}

} // namespace

// ---- Registers -------------------------------------------------------------------------------

std::optional<int> FormRegister(const TEstacao& s, std::optional<int> departamento, std::optional<int> current)
{
    if (s.Fechamento > 0) return s.Fechamento;
    if (s.Ecf) return s.Ecf;
    if (s.CaixaDepartamento) {
        // No department reads as 0 and so lands on register 1.
        const int dep = departamento.value_or(0);
        if (dep == 0) return 1;
        if (dep == 1) return 2;
    }
    // Departments other than 0 and 1 end here too: department 4 keeps a stored register 7 on a
    // change and gives no register on a new row.
    return current;
}

std::optional<int> PanelRegister(const TEstacao& s, std::optional<int> painel)
{
    // Zero is a real choice here, unlike the closing register below, where zero means none.
    if (painel && *painel >= 0) return painel;
    if (s.Fechamento > 0) return s.Fechamento;
    return s.Ecf;
}

// ---- The bank movement form ------------------------------------------------------------------

void MoveAmount(TMovement& m, const QString& entradaSaida)
{
    // The sum is taken before either side is cleared, which makes the switch repeatable: credit 0
    // and debit 50 stay as they are on "S" and become 50 and 0 otherwise.
    const Currency value = rtl::RoundDecimals(m.Credito + m.Debito, 4);
    m.Credito = Currency(0);
    m.Debito = Currency(0);
    if (entradaSaida == QLatin1String("S")) m.Debito = value;
    else m.Credito = value;
}

// Refusals come first, then the locks, then the writes in the order advance, cash copy, bank row,
// because the bank row stores the keys of the other two. The movement is taken by value since a
// change overwrites its account.
TMovementResult SaveMovement(TDatabase& db, TMovement m, const TMovementContext& c)
{
    TMovementResult r;
    const bool altera = m.Kind == TKind::Altera;
    // A plan code of zero or below counts as missing. Only the Saida kind is held to this rule.
    if (c.RequirePlan && m.Kind == TKind::Saida && m.PlanoContas.value_or(0) <= 0) {
        r.Refusal = kNoPlan;
        return r;
    }
    // What the changed row held before: its account is kept, its date is tested against the lock,
    // and its user and register serve as fallbacks.
    struct TStored {
        int Conta = 0;
        rtl::TDateTime Data = 0;
        std::optional<int> Usuario, Ecf;
    } stored;
    if (altera) {
        if (!m.CodCaixaBanco) {
            r.Refusal = kRequired;
            return r;
        }
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, USUARIO_CODIGO, ECF_CODIGO "
                                     "FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = :pID"));
        q.ParamByName(QStringLiteral("pID")).SetValue(*m.CodCaixaBanco);
        q.Open();
        // A row that no longer exists is refused with the same text as a missing field.
        if (q.Eof()) {
            r.Refusal = kRequired;
            return r;
        }
        stored.Conta = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
        // A null date becomes 0, which skips the lock test of the old day further down.
        stored.Data = q.Fields(1)->IsNull() ? 0 : q.Fields(1)->AsDateTime();
        if (!q.Fields(2)->IsNull()) stored.Usuario = q.Fields(2)->AsInteger();
        if (!q.Fields(3)->IsNull()) stored.Ecf = q.Fields(3)->AsInteger();
        // A change cannot move the row to another account: the stored one replaces whatever the
        // form sent. It also gives m.Conta the value dereferenced below.
        m.Conta = stored.Conta;
    } else if (!HasAccount(m.Conta)) {
        r.Refusal = kNoAccount;
        return r;
    }
    // Text made only of spaces counts as empty. A group code of 0 is accepted, since only an empty
    // optional is missing.
    if (m.Data == 0 || m.Descricao.trimmed().isEmpty() || m.Forma.trimmed().isEmpty() || !m.Setor) {
        r.Refusal = kRequired;
        return r;
    }
    // The account's lock: a row may neither be written into nor moved out of a locked period.
    if (altera && stored.Data != 0)
        r.Refusal = BloqueioRules::Refusal(db, TOperacao::MovimentoBanco, stored.Data, stored.Conta);
    // Both days are tested on a change: moving a row from a locked 10th to an open 20th fails on
    // the old day, the reverse move fails here.
    if (r.Ok()) r.Refusal = BloqueioRules::Refusal(db, TOperacao::MovimentoBanco, m.Data, *m.Conta);
    // The cash copy obeys the cash lock as every cash row does.
    if (r.Ok() && !altera && m.ReplicarCaixa) r.Refusal = MoneyRows::CashLock(db, m.Data);
    if (!r.Ok()) return r;

    // A blank user on a change keeps the stored one, so the clearing loop below nulls
    // USUARIO_CODIGO only when the row had none either.
    const std::optional<int> usuario = m.Usuario ? m.Usuario : (altera ? stored.Usuario : std::nullopt);
    // The stored register is the last resort: a closing or station register replaces it on a
    // change.
    const std::optional<int> ecf = FormRegister(c.Station, m.Departamento, altera ? stored.Ecf : std::nullopt);

    TTransactionGuard guard(&db, QStringLiteral("movimentação de caixa banco"));
    // The advance is written once, when the exit is entered; a later change leaves it alone.
    if (!altera && m.Funcionario && *m.Funcionario > 0 && m.Debito > Currency(0)) {
        // The key is drawn beforehand, not inside the INSERT, because the bank row has to store
        // it.
        r.SeqVales = NextKey(db, "GEN_VALES_ID");
        // The amount goes to one column and the other stays null: 200.00 in "CHEQUE" fills
        // VL_CHEQUE, any other form fills VL_DINHEIRO.
        const bool cheque = m.Forma == QLatin1String("CHEQUE");
        db.ExecSQL(QStringLiteral("INSERT INTO VALES (SEQ_VALES, DT_VALE, COD_FUNCIONARIO, MOTIVO, VALOR, "
                                  "VL_DINHEIRO, VL_CHEQUE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {r.SeqVales, When(m.Data), *m.Funcionario, m.Descricao, Money(m.Debito),
                    cheque ? QVariant() : Money(m.Debito), cheque ? Money(m.Debito) : QVariant()});
    }
    // The copy takes the movement's day and the time of saving: dated the 5th and saved at 14:30,
    // it stands in the cash on the 5th at 14:30. Its form is DINHEIRO whatever the bank row's form
    // is.
    if (!altera && m.ReplicarCaixa)
        r.CodCaixa = InsertCash(db, rtl::DateOf(m.Data) + rtl::TimeOf(c.Now), m.Nf, m.Descricao, m.Credito, m.Debito,
                                QStringLiteral("DINHEIRO"), *m.Setor, m.Departamento, usuario, ecf, std::nullopt);
    MoneyRows::TBankMovement row;
    row.Data = m.Data;
    row.Nf = MoneyRows::Text(m.Nf);
    // Only the bank row's text is cut at 100 characters; the advance and the cash copy above
    // received it whole.
    row.Descricao = m.Descricao.left(100);
    row.Credito = m.Credito;
    row.Debito = m.Debito;
    row.Forma = m.Forma;
    row.Setor = *m.Setor;
    row.Departamento = m.Departamento;
    row.Usuario = usuario;
    row.Ecf = ecf;
    row.Funcionario = m.Funcionario;
    row.Cliente = m.Cliente;
    if (m.PlanoContas) row.More.Set("PLANOCONTAS_CODIGO", *m.PlanoContas);
    if (altera) {
        // A change clears what the form left empty.
        for (const auto& [column, set] : {std::pair{"NF", bool(row.Nf)},
                                          {"COD_DEPARTAMENTO", bool(row.Departamento)},
                                          {"USUARIO_CODIGO", bool(row.Usuario)},
                                          {"ECF_CODIGO", bool(row.Ecf)},
                                          {"COD_FUNCIONARIO", bool(row.Funcionario)},
                                          {"COD_CLIENTE", bool(row.Cliente)},
                                          {"PLANOCONTAS_CODIGO", bool(m.PlanoContas)}})
            if (!set) row.More.Set(column, QVariant());
        MoneyRows::ChangeBank(db, *m.CodCaixaBanco, row);
        r.CodCaixaBanco = *m.CodCaixaBanco;
    } else {
        row.Conta = *m.Conta;
        // A key of 0 means that the row was not written, so no link is stored.
        if (r.CodCaixa) row.Transacao = r.CodCaixa;
        if (r.SeqVales) row.More.Set("SEQ_VALES", r.SeqVales);
        r.CodCaixaBanco = MoneyRows::AddBank(db, row);
    }
    guard.Commit();
    return r;
}

// ---- Deposit, withdrawal, transfer -----------------------------------------------------------

TPairResult Deposit(TDatabase& db, const TDeposit& d)
{
    TPairResult r;
    if (!HasAccount(d.Conta)) {
        r.Refusal = kNoAccount;
        return r;
    }
    if (d.Data == 0 || d.Forma.trimmed().isEmpty()) {
        r.Refusal = kRequired;
        return r;
    }
    if (d.Valor <= Currency(0)) {
        r.Refusal = kNoAmount;
        return r;
    }
    // Only the lock exception becomes a refusal; a database fault passes through to the caller.
    try {
        const MoneyRows::TPair p =
            MoneyRows::DepositCash(db, *d.Conta, {d.Data, d.Valor, d.Forma, d.Departamento, d.Usuario, d.Ecf});
        r.First = p.First, r.Second = p.Second;
    } catch (const MoneyRows::ELocked& e) {
        r.Refusal = e.Message();
    }
    return r;
}

TPairResult Withdraw(TDatabase& db, const TWithdrawal& w)
{
    TPairResult r;
    if (!HasAccount(w.Conta)) {
        r.Refusal = kNoAccount;
        return r;
    }
    if (w.Data == 0 || w.Forma.trimmed().isEmpty()) {
        r.Refusal = kRequired;
        return r;
    }
    // The account list is read only when no description was given. For an unknown account the
    // label is empty and the text is just "SAQUE ".
    const QString descricao =
        w.Descricao.isEmpty() ? QStringLiteral("SAQUE ") + AccountLabel(db, *w.Conta) : w.Descricao;
    try {
        const MoneyRows::TPair p = MoneyRows::WithdrawToCash(
            db, *w.Conta, {w.Data, w.Valor, w.Forma, w.Departamento, w.Usuario, w.Ecf}, descricao);
        r.First = p.First, r.Second = p.Second;
    } catch (const MoneyRows::ELocked& e) {
        r.Refusal = e.Message();
    }
    return r;
}

TPairResult Transfer(TDatabase& db, const TTransfer& t)
{
    TPairResult r;
    if (!HasAccount(t.Origem) || !HasAccount(t.Destino)) {
        r.Refusal = kNoAccount;
        return r;
    }
    // Both optionals hold a value here, because HasAccount has accepted them.
    if (*t.Origem == *t.Destino) {
        r.Refusal = kSameAccount;
        return r;
    }
    if (t.Data == 0) {
        r.Refusal = kRequired;
        return r;
    }
    MoneyRows::TAccountTransfer move;
    move.Origem = *t.Origem, move.Destino = *t.Destino;
    move.Data = t.Data, move.Valor = t.Valor, move.Usuario = t.Usuario;
    // Each side names the opposite account: the exit carries the destination's label, the entry
    // the origin's.
    move.DescricaoSaida = QStringLiteral("TRANSFERÊNCIA PARA CONTA ") + AccountLabel(db, *t.Destino);
    move.DescricaoEntrada = QStringLiteral("TRANSFERÊNCIA DA CONTA ") + AccountLabel(db, *t.Origem);
    try {
        const MoneyRows::TPair p = MoneyRows::TransferBetweenAccounts(db, move);
        r.First = p.First, r.Second = p.Second;
    } catch (const MoneyRows::ELocked& e) {
        r.Refusal = e.Message();
    }
    return r;
}

QString ChequeDescription(int nrCheque)
{
    // The number is padded, never cut: 7 gives "CHQ. TERCEIRO Nº07 DEPOSITADO", while 1234 stays
    // 1234.
    return QStringLiteral("CHQ. TERCEIRO Nº") + QStringLiteral("%1").arg(nrCheque, 2, 10, QLatin1Char('0')) +
           QStringLiteral(" DEPOSITADO");
}

TPairResult DepositCheque(TDatabase& db, const TChequeDeposit& d)
{
    TPairResult r;
    if (!HasAccount(d.Conta)) {
        r.Refusal = kNoAccount;
        return r;
    }
    if (d.Data == 0) {
        r.Refusal = kRequired;
        return r;
    }
    try {
        const MoneyRows::TPair p =
            MoneyRows::DepositCheque(db, {d.NrSeq, *d.Conta, d.Data, d.Now, d.Usuario, d.ListedStatus});
        r.First = p.First, r.Second = p.Second;
    } catch (const MoneyRows::ELocked& e) {
        r.Refusal = e.Message();
    } catch (const MoneyRows::EChanged&) {
        r.Refusal = ChequeAcoesRules::kChanged;
    } catch (const MoneyRows::ENotFound&) {
        // With a listed status, a cheque that is not found means the caller's list is out of date;
        // without one, it is treated as missing input.
        r.Refusal = d.ListedStatus ? ChequeAcoesRules::kChanged : kRequired;
    }
    return r;
}

QString AccountLabel(TDatabase& db, int conta)
{
    // The accounts are read again on each call, so a transfer reads them twice.
    for (const CaixaBancoRules::TConta& c : CaixaBancoRules::Accounts(db))
        if (c.Codigo == conta) return CaixaBancoRules::ConsoleLabel(c);
    return QString();
}

} // namespace MovBancoRules
