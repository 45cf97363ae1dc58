// The cheques' operations of the money writer: a cheque received, one in hand deposited into an
// account, and the states after: cleared, back unpaid, paid in cash, passed on.

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

#include <cmath>
#include <vector>

namespace MoneyRows {

namespace {

constexpr int kChequeDepositado = -8; // the cash book's group of a deposited cheque

} // namespace

// Moves one cheque from the cash book to an account in a single transaction: the cheque's row is
// re-read, its status and account are changed, then a cash debit and a bank credit of the same
// value are added. The commit is reached only after all three writes; the returned pair holds the
// cash row first and the bank row second.
TPair DepositCheque(TDatabase& db, const TChequeDeposit& d)
{
    // The account's lock first, then the cash lock the cheque's exit row obeys.
    if (const QString m = AccountLock(db, d.Conta, d.Data); !m.isEmpty()) throw ELocked(m);
    if (const QString m = CashLock(db, d.Data); !m.isEmpty()) throw ELocked(m);
    TTransactionGuard guard(&db, QStringLiteral("cheque depositado em conta"));
    // The comparison with the listed status is optional. When the caller passes none, neither the
    // row lock nor the status test runs, and the deposit goes by whatever the row holds.
    if (d.ListedStatus) {
        // The lock first, so that what is read next is the last committed state.
        try {
            LockRow(db, TTable::Cheques, d.NrSeq);
        } catch (const std::exception& e) {
            // Only a lock conflict means that somebody else holds the cheque and becomes EChanged;
            // any other database error goes on to the caller unchanged.
            if (!data::IsLockConflict(e)) throw;
            throw EChanged(QString::fromUtf8(e.what()));
        }
    }
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT NR_CHEQUE, VL_CHEQUE, COD_CLIENTE, COD_FUNCIONARIO_REPASSADO, "
                       "CHEQUES_COMISSOES_CODIGO, COD_DEPARTAMENTO, STATUS FROM CHEQUES WHERE NR_SEQ = :pID"));
    q.ParamByName(QStringLiteral("pID")).SetValue(d.NrSeq);
    q.Open();
    if (q.Eof()) throw ENotFound(QStringLiteral("Cheque %1 não encontrado.").arg(d.NrSeq));
    // Both sides are trimmed, so padding blanks do not count as a change made at another station.
    if (d.ListedStatus && q.Fields(6)->AsString().trimmed() != d.ListedStatus->trimmed())
        throw EChanged(QStringLiteral("Cheque %1 alterado em outra estação.").arg(d.NrSeq));
    const int numero = q.Fields(0)->AsInteger();
    // The column is read as a floating-point number, so it is rounded to four decimals before it
    // is used as money in both rows.
    const rtl::Currency valor = rtl::RoundDecimals(rtl::Currency(q.Fields(1)->AsFloat()), 4);
    // Kept as variants so that an empty column does not have to pass through a number such as 0 on
    // its way to the new rows.
    const QVariant cliente = q.Fields(2)->AsVariant(), funcionario = q.Fields(3)->AsVariant(),
                   comissao = q.Fields(4)->AsVariant(), departamento = q.Fields(5)->AsVariant();
    q.Close();
    const QString descricao = QStringLiteral("CHQ. TERCEIRO Nº%1 DEPOSITADO").arg(numero, 2, 10, QLatin1Char('0'));
    TChequeRow chq;
    chq.Conta = d.Conta;
    chq.Status = QStringLiteral("DEPOSITADO EM CONTA");
    chq.More.Set("DT_MOVIMENTO", When(d.Data));
    ChangeCheque(db, d.NrSeq, chq);
    TPair p;
    TCashMovement cash;
    cash.More.Set("COD_CLIENTE", cliente).Set("COD_FUNCIONARIO", funcionario).Set("CAIXA_COMISSOES_CODIGO", comissao);
    cash.More.Set("COD_DEPARTAMENTO", departamento);
    // The day comes from the chosen date and the time from the present moment: a deposit dated on
    // the 3rd and typed on the 5th at 14:20 is stored as the 3rd, 14:20. The bank row reuses this
    // value, so the two rows carry the same instant.
    cash.Data = rtl::DateOf(d.Data) + rtl::TimeOf(d.Now);
    cash.Forma = QStringLiteral("CHEQUE");
    cash.Setor = kChequeDepositado;
    cash.NrSeqCheque = d.NrSeq;
    cash.Descricao = descricao;
    // The cheque leaves the cash book here as a debit and enters the account below as a credit. A
    // cheque of 200 gives a debit of 200 and a credit of 200, so the two books together stay
    // level.
    cash.Credito = rtl::Currency(0);
    cash.Debito = valor;
    cash.Conta = d.Conta;
    cash.Nf = QString::number(numero);
    cash.Usuario = d.Usuario;
    p.First = AddCash(db, cash);
    TBankMovement bank;
    bank.More.Set("COD_CLIENTE", cliente)
        .Set("COD_FUNCIONARIO", funcionario)
        .Set("CAIXABANCO_COMISSOES_CODIGO", comissao);
    bank.More.Set("COD_DEPARTAMENTO", departamento);
    bank.Data = cash.Data;
    bank.Forma = QStringLiteral("CHEQUE");
    bank.Setor = kChequeDepositado;
    bank.NrSeqCheque = d.NrSeq;
    bank.Descricao = descricao;
    bank.Credito = valor;
    bank.Debito = rtl::Currency(0);
    bank.Conta = d.Conta;
    bank.Nf = QString::number(numero);
    bank.Usuario = d.Usuario;
    p.Second = AddBank(db, bank);
    guard.Commit();
    return p;
}

// Adds a received cheque and, when the caller gives one, its cash entry. The cash lock is checked
// before the transaction opens, so a closed day refuses the cheque as well, not just the entry.
TRecordedCheque RecordCheque(TDatabase& db, const TChequeRow& cheque, const std::optional<TCashMovement>& cash)
{
    if (cash)
        if (const QString m = CashLock(db, cash->Data); !m.isEmpty()) throw ELocked(m);
    TTransactionGuard guard(&db, QStringLiteral("cheque recebido"));
    TRecordedCheque r;
    // The cheque goes first because its new key is needed to link the cash row to it.
    r.NrSeq = AddCheque(db, cheque);
    if (cash) {
        // Worked on as a copy, since the caller's movement is const and lacks the cheque's key.
        TCashMovement m = *cash;
        m.NrSeqCheque = r.NrSeq;
        r.CodCaixa = AddCash(db, m);
    }
    guard.Commit();
    return r;
}

namespace {

using rtl::Currency;

// These texts are both written to STATUS and compared with the trimmed status read back, so a
// change of wording would stop existing rows from being recognised.
const QString kStRepassado = QStringLiteral("REPASSADO");
const QString kStDepositado = QStringLiteral("DEPOSITADO EM CONTA");
// Values for the Setor of the rows written below, negative like the deposit's group.
constexpr int kGrCompensacao = -4, kGrEmDinheiro = -5, kGrPagoEmDinheiro = -6, kGrRepasse = -7, kGrTaxaTroca = -15;

// A snapshot of one cheque as it stood under the lock. The operations build their rows from it
// even after the table row has been changed. Empty optionals stand for columns without a usable
// key, and money columns that are NULL read as zero.
struct TStateCheque {
    bool Found = false;
    int NrSeq = 0, NrCheque = 0;
    QString Banco, Status, Agencia, ContaCheque;
    Currency Valor, Recebido, Juros;
    bool Empresa = false;
    rtl::TDateTime Predatado = 0;
    std::optional<int> Conta, Pgto, Recto, Cliente, Repassado, Funcionario, Comissoes, Departamento, ContasPagar;
};

// Keeps NULL apart from 0: a NULL gives an empty value, a stored 0 stays 0.
std::optional<int> ChqKey(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}
// Treats 0 and negative codes as no code at all: 5 stays 5, while 0, -1 and an empty value all
// come out empty.
std::optional<int> ChqPositive(const std::optional<int>& v)
{
    if (v.value_or(0) >= 1) return v;
    return std::nullopt;
}

// The cheque read under its lock; EChanged when it is held elsewhere, gone or not as listed.
TStateCheque CurrentCheque(TDatabase& db, const TListedCheque& l)
{
    // The callers open their transaction before coming here, so the lock is taken in the same
    // transaction that later writes the cheque. Reading first and locking after would let the
    // status change in between.
    try {
        LockRow(db, TTable::Cheques, l.NrSeq);
    } catch (const std::exception& e) {
        if (!data::IsLockConflict(e)) throw;
        throw EChanged(QString::fromUtf8(e.what()));
    }
    TQuery q(&db);
    // The fields are read below by position, 0 to 18, so a new column belongs at the end or the
    // indexes after it must be renumbered. The left join keeps a cheque whose bank is not found;
    // an inner join would make it look deleted.
    q.SQL.SetText(QStringLiteral(
        "SELECT c.NR_CHEQUE, b.BANCO, c.STATUS, c.VL_CHEQUE, c.SN_EMPRESA, c.COD_CONTAS_EMPRESA, c.PGTO_CODIGO, "
        "c.RECTO_CODIGO, c.COD_CLIENTE, c.COD_CLIENTE_REPASSADO, c.COD_FUNCIONARIO_REPASSADO, "
        "c.CHEQUES_COMISSOES_CODIGO, c.COD_DEPARTAMENTO, c.CD_CONTASPAGAR, c.CHEQ_AGENCIA, c.CHEQ_CONTA, "
        "c.DT_PREDATADO, c.CHEQ_VL_RECEBIDO, c.CHEQ_VL_JUROS FROM CHEQUES c LEFT JOIN BANCOS b ON b.COD_BANCO = "
        "c.COD_BANCO WHERE c.NR_SEQ = :pSeq"));
    q.ParamByName(QStringLiteral("pSeq")).SetValue(l.NrSeq);
    q.Open();
    if (q.Eof()) throw EChanged(QStringLiteral("Cheque %1 não encontrado.").arg(l.NrSeq));
    TStateCheque c;
    c.Found = true;
    c.NrSeq = l.NrSeq;
    c.NrCheque = q.Fields(0)->AsInteger();
    c.Banco = q.Fields(1)->AsString().trimmed();
    c.Status = q.Fields(2)->AsString().trimmed();
    c.Valor = q.Fields(3)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(3)->AsFloat()), 4);
    c.Empresa = q.Fields(4)->AsString().trimmed() == QLatin1String("S");
    // Account, payment and receipt are tested later simply for being present, so a stored 0 must
    // become empty here. The keys further down keep a 0, which is why the payable's code is
    // compared with 0 where it is used.
    c.Conta = ChqPositive(ChqKey(q.Fields(5)));
    c.Pgto = ChqPositive(ChqKey(q.Fields(6)));
    c.Recto = ChqPositive(ChqKey(q.Fields(7)));
    c.Cliente = ChqKey(q.Fields(8));
    c.Repassado = ChqKey(q.Fields(9));
    c.Funcionario = ChqKey(q.Fields(10));
    c.Comissoes = ChqKey(q.Fields(11));
    c.Departamento = ChqKey(q.Fields(12));
    c.ContasPagar = ChqKey(q.Fields(13));
    c.Agencia = q.Fields(14)->AsString().trimmed();
    c.ContaCheque = q.Fields(15)->AsString().trimmed();
    c.Predatado = q.Fields(16)->AsDateTime();
    c.Recebido = q.Fields(17)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(17)->AsFloat()), 4);
    c.Juros = q.Fields(18)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(18)->AsFloat()), 4);
    // The status is the only column compared with the listing; a change to another column alone is
    // not reported, but its new value is used, as all of them were read under the lock.
    if (c.Status != l.Status.trimmed())
        throw EChanged(QStringLiteral("Cheque %1 alterado em outra estação.").arg(l.NrSeq));
    return c;
}

// The customer of a row: the issuer, else whom the cheque was passed to.
std::optional<int> ChqRowCustomer(const TStateCheque& ch) { return ch.Cliente ? ch.Cliente : ch.Repassado; }

// The company account of an own cheque that names none: the one of its agency and account.
std::optional<int> OwnChequeAccount(TDatabase& db, const TStateCheque& ch)
{
    // The account named on the cheque wins; the lookup by agency and account number runs only when
    // there is none.
    if (ch.Conta) return ch.Conta;
    const QVariant v = db.QueryValue(
        QStringLiteral("SELECT FIRST 1 COD_CONTAS_EMPRESA FROM CONTAS_EMPRESAS WHERE AGENCIA = ? AND CONTA = ?"),
        {ch.Agencia, ch.ContaCheque});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// Pads to at least two digits for the descriptions: 7 becomes 07 and 1234 stays 1234. The Nf of
// the rows takes the plain number instead.
QString ChqNumber(const TStateCheque& ch) { return QStringLiteral("%1").arg(ch.NrCheque, 2, 10, QLatin1Char('0')); }
// Starts with a blank because it is appended straight after the cheque's number.
QString ChqDoBanco(const TStateCheque& ch) { return QStringLiteral(" DO BANCO ") + ch.Banco; }

// A movement the state calls for, on the cash book or an account.
struct TChequeMove {
    // Chooses the book: true writes a bank row, false a cash row.
    bool Bank = false;
    // Not owned. The snapshot must outlive the move, so the moves are built, checked and written
    // within the scope of the cheque they point to.
    const TStateCheque* Cheque = nullptr;
    rtl::TDateTime Data = 0;
    QString Descricao, Forma;
    Currency Credito, Debito;
    int Setor = 0;
    // Conta counts only for bank rows, and Funcionario and Comissoes are written only to cash
    // rows.
    std::optional<int> Cliente, Funcionario, Comissoes, Conta;
    bool Refs = true; // PGTO_CODIGO and RECTO_CODIGO of the cheque
};

// Builds a credit and fills the customer with the issuer or, failing that, the one the cheque was
// passed to. Callers that want another customer overwrite it afterwards.
TChequeMove MoveIn(bool bank, const TStateCheque& ch, rtl::TDateTime when, QString descricao, QString forma,
                   Currency valor, int setor, std::optional<int> conta = {})
{
    TChequeMove r;
    r.Bank = bank;
    r.Cheque = &ch;
    r.Data = when;
    r.Descricao = std::move(descricao);
    r.Forma = std::move(forma);
    r.Credito = valor;
    r.Setor = setor;
    r.Cliente = ChqRowCustomer(ch);
    r.Conta = conta;
    return r;
}
// Goes through MoveIn with a zero credit and then sets the debit, so both directions share the
// same defaults.
TChequeMove MoveOut(bool bank, const TStateCheque& ch, rtl::TDateTime when, QString descricao, QString forma,
                    Currency valor, int setor, std::optional<int> conta = {})
{
    TChequeMove r = MoveIn(bank, ch, when, std::move(descricao), std::move(forma), Currency(), setor, conta);
    r.Debito = valor;
    return r;
}

// The rows of a state: every lock is checked before the first is written.
void CheckMoveLocks(TDatabase& db, const std::vector<TChequeMove>& rows)
{
    for (const TChequeMove& r : rows) {
        // Cash rows obey the lock of their date, bank rows the lock of their account at that date.
        // A bank row without an account has no lock to ask for.
        const QString m = r.Bank ? (r.Conta ? AccountLock(db, *r.Conta, r.Data) : QString()) : CashLock(db, r.Data);
        if (!m.isEmpty()) throw ELocked(m);
    }
}

// Writes the moves in list order and adds to the counters in d instead of resetting them, so a
// caller handling several cheques gets the total. CheckMoveLocks must have run on the same list
// before, because no lock is tested here.
void WriteMoves(TDatabase& db, const std::vector<TChequeMove>& rows, int usuario, std::optional<int> ecf,
                TChequeMoved& d)
{
    for (const TChequeMove& r : rows) {
        const TStateCheque& ch = *r.Cheque;
        if (!r.Bank) {
            TCashMovement m;
            m.Data = r.Data;
            // Bank and receiver names make the length unpredictable, so the text is cut: of 130
            // characters the last 30 are dropped.
            m.Descricao = r.Descricao.left(100);
            m.Forma = r.Forma;
            m.Nf = QString::number(ch.NrCheque);
            m.Credito = r.Credito;
            m.Debito = r.Debito;
            m.Setor = r.Setor;
            m.Departamento = ch.Departamento;
            m.Usuario = usuario;
            m.Ecf = ecf;
            m.Cliente = r.Cliente;
            m.Funcionario = r.Funcionario;
            m.NrSeqCheque = ch.NrSeq;
            if (r.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *r.Comissoes);
            // With Refs off, the row is not tied to the payment or receipt the cheque belongs to.
            if (r.Refs) {
                if (ch.Pgto) m.More.Set("PGTO_CODIGO", *ch.Pgto);
                m.RectoCodigo = ch.Recto;
            }
            AddCash(db, m);
            ++d.Caixa;
            continue;
        }
        TBankMovement m;
        m.Conta = r.Conta;
        m.Data = r.Data;
        m.Descricao = r.Descricao.left(100);
        m.Forma = r.Forma;
        m.Nf = QString::number(ch.NrCheque);
        m.Credito = r.Credito;
        m.Debito = r.Debito;
        m.Setor = r.Setor;
        m.Departamento = ch.Departamento;
        m.Usuario = usuario;
        m.Ecf = ecf;
        m.Cliente = r.Cliente;
        m.NrSeqCheque = ch.NrSeq;
        if (r.Refs) {
            if (ch.Pgto) m.More.Set("PGTO_CODIGO", *ch.Pgto);
            m.RectoCodigo = ch.Recto;
        }
        AddBank(db, m);
        ++d.Banco;
    }
}

} // namespace

// ReturnCheque recognises these states by their first ten characters, COMPENSADO or CUSTODIADO,
// and tests some by their full text. Rewording one here means changing the tests there too.
QString ClearedStatus(TClearedBy c)
{
    switch (c) {
    case TClearedBy::Dinheiro: return QStringLiteral("COMPENSADO DINHEIRO");
    case TClearedBy::Custodia: return QStringLiteral("CUSTODIADO BANCO");
    default: return QStringLiteral("COMPENSADO BANCO");
    }
}

// Tells whether the caller must supply an account. Custody always needs one. A clearing at the
// bank needs one only for a third party's cheque that names no account and was neither passed on
// nor deposited: with an empty status the answer is true, with REPASSADO it is false. Clearing in
// cash never asks.
bool ClearingNeedsAccount(TClearedBy c, bool empresa, const QString& previous, bool chequeHasAccount)
{
    if (c == TClearedBy::Custodia) return true;
    const QString p = previous.trimmed();
    return c == TClearedBy::Banco && !empresa && !chequeHasAccount && p != kStRepassado && p != kStDepositado;
}

// Works in two phases: first the rows are gathered from the choice, the cheque's owner and its
// previous status, with nothing written; then the locks are checked and the cheque, the moves and
// the payable's date are saved in one transaction.
TChequeMoved ClearCheque(TDatabase& db, const TChequeClearing& k)
{
    TTransactionGuard guard(&db, QStringLiteral("compensação de cheque"));
    const TStateCheque ch = CurrentCheque(db, k.Cheque);
    TChequeMoved d;
    d.Previous = ch.Status;
    d.Empresa = ch.Empresa;
    const QString& previous = ch.Status;
    if (ClearingNeedsAccount(k.Choice, ch.Empresa, previous, bool(ch.Conta)) && !k.Conta)
        throw EAccountNeeded(QStringLiteral("Informar o banco!"));
    const QString nn = ChqNumber(ch);
    TChequeRow saved;
    saved.Status = ClearedStatus(k.Choice);
    saved.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", When(k.Data));
    std::vector<TChequeMove> rows;
    bool payable = false;
    if (k.Choice == TClearedBy::Custodia) {
        const Currency taxa = k.Taxa;
        // The fee as a percentage of the cheque, to two decimals: a fee of 5 on 200 gives 2.5. A
        // cheque of zero value gets 0, which avoids the division by zero.
        const double rate = ch.Valor.Raw() ? rtl::RoundDecimals(taxa.ToDouble() * 100.0 / ch.Valor.ToDouble(), 2) : 0.0;
        // Dereferenced without a test because custody always needs an account, so a missing one
        // has already thrown above.
        saved.Conta = *k.Conta;
        // The fee and the net value are stored for a later return, which reverses these two
        // columns instead of working them out again. With a fee of 5 on 200 they hold 5 and 195.
        saved.More.Set("CHEQ_VL_JUROS", Money(taxa))
            .Set("CHEQ_VL_RECEBIDO", Money(ch.Valor - taxa))
            .Set("CHEQ_TX_JUROS_TROCA", rate);
        // A zero fee adds no row. Otherwise the fee is debited and the full value credited below:
        // 200 in and 5 out leave 195 in the account, the same as the net value saved on the
        // cheque.
        if (taxa > Currency())
            rows.push_back(MoveOut(true, ch, k.Data, QStringLiteral("CHQ.CUSTODIADO Nº") + nn, QStringLiteral("TAXA"),
                                   taxa, kGrTaxaTroca, k.Conta));
        rows.push_back(MoveIn(
            true, ch, k.Data,
            (ch.Empresa ? QStringLiteral("CHQ.CUSTODIADO EMPRESA Nº") : QStringLiteral("CHQ.CUSTODIADO TERCEIRO Nº")) +
                nn,
            QStringLiteral("DINHEIRO"), ch.Valor, kGrCompensacao, k.Conta));
    } else {
        // These clearings charge no fee, so figures left by an earlier exchange are overwritten
        // with zeros.
        saved.More.Set("CHEQ_VL_JUROS", 0).Set("CHEQ_VL_RECEBIDO", 0).Set("CHEQ_TX_JUROS_TROCA", 0);
        const bool repassado = previous == kStRepassado;
        // This branch takes third-party cheques that were not deposited; own cheques and deposited
        // ones go to the other.
        if (!ch.Empresa && previous != kStDepositado) {
            // A cheque without an account that was not passed on still counts in the cash book, so
            // it is taken out. A passed-on one was already debited by PassOnCheques, and a second
            // debit would count it twice.
            if (!ch.Conta && !repassado)
                rows.push_back(MoveOut(false, ch, k.Data,
                                       QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn + ChqDoBanco(ch),
                                       QStringLiteral("CHEQUE"), ch.Valor, kGrCompensacao));
            // The cheque's own account comes before the one chosen by the caller.
            const TChequeMove credit =
                MoveIn(true, ch, k.Data, QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn, QStringLiteral("CHEQUE"),
                       ch.Valor, kGrCompensacao, ch.Conta ? ch.Conta : k.Conta);
            if (k.Choice == TClearedBy::Banco) {
                // The money of a cheque cleared at the bank is in the bank, not in the cash.
                if (ch.Conta || !repassado) rows.push_back(credit);
            } else {
                if (ch.Conta) rows.push_back(credit);
                // Together with the debit above, this turns the cheque into money within the cash
                // book: for 200, out 200 as CHEQUE and in 200 as DINHEIRO.
                if (!repassado)
                    rows.push_back(MoveIn(false, ch, k.Data,
                                          QStringLiteral("SAQUE CHQ. TERCEIRO Nº") + nn + ChqDoBanco(ch),
                                          QStringLiteral("DINHEIRO"), ch.Valor, kGrCompensacao));
            }
        } else {
            // The deposit already credited the account, so clearing adds a credit and a debit of
            // the same value: the balance stays and only the form moves from CHEQUE to DEPÓSITO.
            if (previous == kStDepositado) {
                const QString desc = QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn;
                rows.push_back(
                    MoveIn(true, ch, k.Data, desc, QStringLiteral("DEPÓSITO"), ch.Valor, kGrCompensacao, ch.Conta));
                rows.push_back(
                    MoveOut(true, ch, k.Data, desc, QStringLiteral("CHEQUE"), ch.Valor, kGrCompensacao, ch.Conta));
            } else {
                // An own cheque cleared in cash is a withdrawal: the money enters the cash book
                // here and leaves the account in the debit below. Cleared at the bank, only that
                // debit is written.
                if (k.Choice == TClearedBy::Dinheiro)
                    rows.push_back(MoveIn(false, ch, k.Data,
                                          QStringLiteral("SAQUE CHQ. EMPRESA Nº") + nn + ChqDoBanco(ch),
                                          QStringLiteral("DINHEIRO"), ch.Valor, kGrCompensacao));
                // Own cheques may name no account, so it is looked up by the agency and account
                // number printed on them.
                rows.push_back(MoveOut(true, ch, k.Data, QStringLiteral("BAIXA. CHQ. EMPRESA Nº") + nn,
                                       QStringLiteral("DINHEIRO"), ch.Valor, kGrCompensacao, OwnChequeAccount(db, ch)));
            }
            // An empty code counts as 0, so a true value here also guarantees that the code can be
            // dereferenced when the payable is dated.
            payable = ch.ContasPagar.value_or(0) > 0;
        }
    }
    // Must stay ahead of ChangeCheque, so that a closed day or account stops the operation before
    // its first write.
    CheckMoveLocks(db, rows);
    ChangeCheque(db, ch.NrSeq, saved);
    WriteMoves(db, rows, k.Usuario, k.Ecf, d);
    if (payable)
        Change(db, {TTable::ParcelasPagar, TLink::Row, *ch.ContasPagar}, TColumns().Set("DT_PAGAMENTO", When(k.Data)));
    guard.Commit();
    return d;
}

// Changes only the cheque's own row. It posts nothing to the cash book or an account, so no date
// or account lock is checked.
void SetChequeState(TDatabase& db, const TChequeState& s)
{
    TTransactionGuard guard(&db, QStringLiteral("situação de cheque"));
    const TStateCheque ch = CurrentCheque(db, s.Cheque);
    TChequeRow saved;
    saved.Status = s.Status;
    saved.More.Set("DT_MOVIMENTO", When(s.Data));
    // Voltou is written only when given, and the cleared mark is only ever set to S here; without
    // them both columns keep what they hold.
    if (s.Voltou) saved.More.Set("VOLTOU", *s.Voltou);
    if (s.Compensado) saved.More.Set("SN_COMPENSADO", QStringLiteral("S"));
    ChangeCheque(db, ch.NrSeq, saved);
    guard.Commit();
}

// Settles a cheque in cash. An own cheque gives one cash debit, the money paid out; a third
// party's gives a debit as CHEQUE and a credit as DINHEIRO of the same value, so the total stays
// and only the form changes.
TChequeMoved ChequePaidInCash(TDatabase& db, const TListedCheque& l, rtl::TDateTime data, int usuario,
                              std::optional<int> ecf)
{
    TTransactionGuard guard(&db, QStringLiteral("cheque em dinheiro"));
    const TStateCheque ch = CurrentCheque(db, l);
    TChequeMoved d;
    d.Previous = ch.Status;
    d.Empresa = ch.Empresa;
    TChequeRow saved;
    saved.Status = ch.Empresa ? QStringLiteral("PAGO EM DINHEIRO") : QStringLiteral("RECEBIDO EM DINHEIRO");
    saved.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", When(data));
    const QString nn = ChqNumber(ch);
    // Undoes the defaults of MoveIn: the customer is the issuer alone, without falling back on the
    // receiver. For a cheque with no issuer passed to customer 12, MoveOut fills in 12 and this
    // empties it again.
    auto own = [&](TChequeMove r) {
        r.Cliente = ch.Cliente;
        r.Funcionario = ch.Funcionario;
        r.Refs = false;
        return r;
    };
    std::vector<TChequeMove> rows;
    if (ch.Empresa) {
        rows.push_back(own(MoveOut(false, ch, data, QStringLiteral("PAGO CHQ. EMPRESA Nº") + nn,
                                   QStringLiteral("DINHEIRO"), ch.Valor, kGrPagoEmDinheiro)));
    } else {
        rows.push_back(own(MoveOut(false, ch, data, QStringLiteral("BAIXA CHQ. TERCEIRO Nº") + nn + ChqDoBanco(ch),
                                   QStringLiteral("CHEQUE"), ch.Valor, kGrEmDinheiro)));
        rows.push_back(own(MoveIn(false, ch, data, QStringLiteral("RECEB. CHQ. TERCEIRO Nº") + nn + ChqDoBanco(ch),
                                  QStringLiteral("DINHEIRO"), ch.Valor, kGrEmDinheiro)));
    }
    CheckMoveLocks(db, rows);
    ChangeCheque(db, ch.NrSeq, saved);
    WriteMoves(db, rows, usuario, ecf, d);
    guard.Commit();
    return d;
}

// Dates count in days, so the difference is already the number of days. It is rounded to the
// nearest whole day, 14.6 giving 15, and a date already reached gives 0, so the discount never
// turns into a gain.
int DaysToPredated(rtl::TDateTime predatado, rtl::TDateTime movimento)
{
    const double days = predatado - movimento;
    return days <= 0 ? 0 : int(std::lround(days));
}

// Discounts the value by a monthly rate compounded over months of 30 days. For 1000 at 3% and 60
// days the factor is 0.97, its square 0.9409, and the result 940.90. With 0 days the exponent is 0
// and the full value is returned.
Currency ExchangeReceived(Currency valor, double taxa, int dias)
{
    const double factor = rtl::RoundDecimals(1.0 - taxa / 100.0, 4);
    return rtl::RoundDecimals(Currency(valor.ToDouble() * std::pow(factor, dias / 30.0)), 2);
}

// Passes on the whole list in one transaction, so a cheque that fails keeps the commit from being
// reached for all of them. The row counts add up over the list, while Previous and Empresa end up
// with those of the last cheque.
TChequeMoved PassOnCheques(TDatabase& db, const TChequePassOn& p)
{
    TTransactionGuard guard(&db, QStringLiteral("repasse de cheques"));
    TChequeMoved d;
    for (const TListedCheque& l : p.Cheques) {
        const TStateCheque ch = CurrentCheque(db, l);
        d.Previous = ch.Status;
        d.Empresa = ch.Empresa;
        const Currency recebido =
            p.Trocado ? ExchangeReceived(ch.Valor, p.Taxa, DaysToPredated(ch.Predatado, p.Data)) : Currency();
        TChequeRow saved;
        saved.Status = kStRepassado;
        saved.More.Set("COD_CLIENTE_REPASSADO", p.Recebedor)
            .Set("DS_REPASSADO", p.Nome.left(60))
            .Set("DT_MOVIMENTO", When(p.Data));
        // The amount received and the interest add up to the cheque: 940.90 and 59.10 for 1000.
        // Without an exchange the three columns are emptied, so that figures of an earlier one do
        // not stay on the cheque.
        if (p.Trocado)
            saved.More.Set("CHEQ_TX_JUROS_TROCA", p.Taxa)
                .Set("CHEQ_VL_RECEBIDO", Money(recebido))
                .Set("CHEQ_VL_JUROS", Money(ch.Valor - recebido));
        else
            saved.More.Set("CHEQ_TX_JUROS_TROCA", QVariant())
                .Set("CHEQ_VL_RECEBIDO", QVariant())
                .Set("CHEQ_VL_JUROS", QVariant());
        const QString kind = ch.Empresa ? QStringLiteral("CHQ. EMPRESA Nº") : QStringLiteral("CHQ. TERCEIRO Nº");
        std::vector<TChequeMove> rows;
        TChequeMove out = MoveOut(false, ch, p.Data,
                                  kind + ChqNumber(ch) + ChqDoBanco(ch) + QStringLiteral(" REPASSADO PARA ") + p.Nome,
                                  QStringLiteral("CHEQUE"), ch.Valor, p.Trocado ? kGrTaxaTroca : kGrRepasse);
        // Replaces the default of MoveOut, which would fall back on the receiver read before this
        // change; the new receiver is the one that belongs on this row.
        out.Cliente = ch.Cliente ? ch.Cliente : std::optional<int>(p.Recebedor);
        out.Funcionario = ch.Funcionario;
        out.Comissoes = ch.Comissoes;
        out.Refs = false;
        rows.push_back(out);
        // In an exchange the money received comes back into the cash book. With 1000 out as CHEQUE
        // and 940.90 in as DINHEIRO, the book falls by 59.10, the interest.
        if (p.Trocado) {
            TChequeMove in =
                MoveIn(false, ch, p.Data, QStringLiteral("TROCA. ") + kind + ChqNumber(ch) + ChqDoBanco(ch),
                       QStringLiteral("DINHEIRO"), recebido, kGrTaxaTroca);
            in.Cliente = ch.Cliente;
            in.Funcionario = ch.Funcionario;
            in.Refs = false;
            rows.push_back(in);
        }
        // Checked cheque by cheque, so rows of earlier cheques may already be written when a lock
        // refuses a later one; the exception then leaves before the commit.
        CheckMoveLocks(db, rows);
        ChangeCheque(db, ch.NrSeq, saved);
        WriteMoves(db, rows, p.Usuario, p.Ecf, d);
    }
    guard.Commit();
    return d;
}

namespace {

// Two of these repeat groups used when the money was first posted: -4 is that of a clearing and
// -15 that of the fee, so the reversal falls into the same group as the original.
constexpr int kGrCustodiaVoltou = -15, kGrChequeVoltou = -9, kGrDesfazCompensacao = -4;

// A row of a cheque's return, on the cash book or on the cheque's account.
struct TReturnRow {
    QString Descricao, Forma;
    Currency Credito, Debito;
    int Setor = 0;
    // Pgto and Recto are written for cash rows only; the loop over the bank rows does not read
    // them.
    std::optional<int> Cliente, Funcionario, Comissoes, Pgto, Recto;
};

} // namespace

// Brings a cheque back unpaid. The status it had decides which rows are reversed, the rows are
// collected in two lists, the locks of the books concerned are checked, and only then are rows
// written and the cheque put back to no status.
TChequeMoved ReturnCheque(TDatabase& db, const TListedCheque& l, rtl::TDateTime data, const TChequeStateBy& by)
{
    const rtl::TDateTime dated = rtl::DateOf(data) + rtl::TimeOf(by.Now);
    TTransactionGuard guard(&db, QStringLiteral("retorno de cheque"));
    const TStateCheque ch = CurrentCheque(db, l);
    TChequeMoved d;
    d.Previous = ch.Status;
    d.Empresa = ch.Empresa;
    const QString n = ChqNumber(ch);
    // The first ten characters cover every form of clearing, whether in cash, at the bank or
    // without movement; that last one is singled out next.
    const bool compensado = ch.Status.left(10) == QLatin1String("COMPENSADO");
    const bool custodiado = ch.Status.left(10) == QLatin1String("CUSTODIADO");
    // A clearing without movement posted no money, so there is nothing to reverse.
    const bool semMov = ch.Status == QLatin1String("COMPENSADO S/ MOV.");

    QList<TReturnRow> cash, bank;
    if (compensado && !semMov) {
        TReturnRow r;
        r.Descricao = QStringLiteral("EXTORNO CHQ. COMPENSADO Nº") + n + ChqDoBanco(ch);
        r.Forma = QStringLiteral("DINHEIRO");
        r.Debito = ch.Valor;
        r.Setor = kGrDesfazCompensacao;
        r.Pgto = ch.Pgto;
        r.Recto = ch.Recto;
        cash << r;
    }
    // Uses the amounts saved at the custody: for 200 with a fee of 5, the 195 received is debited
    // and the fee of 5 is credited back.
    if (custodiado) {
        TReturnRow r;
        r.Descricao = QStringLiteral("EXTORNO CHQ.CUSTODIADO Nº") + n + ChqDoBanco(ch);
        r.Forma = QStringLiteral("DINHEIRO");
        r.Debito = ch.Recebido;
        r.Setor = kGrCustodiaVoltou;
        r.Pgto = ch.Pgto;
        r.Recto = ch.Recto;
        cash << r;
        TReturnRow b;
        b.Cliente = ch.Cliente;
        b.Funcionario = ch.Funcionario;
        b.Comissoes = ch.Comissoes;
        b.Forma = QStringLiteral("TAXA");
        b.Setor = kGrCustodiaVoltou;
        b.Credito = ch.Juros;
        b.Descricao = QStringLiteral("RETORNO CHQ. CUSTODIADO Nº") + n + QStringLiteral(" DEPOSITADO");
        bank << b;
    } else {
        // A third party's cheque is in hand again, so it re-enters the cash book as CHEQUE. An own
        // cheque was never held there as an asset and gets no such row.
        if (!ch.Empresa) {
            TReturnRow r;
            r.Cliente = ch.Cliente;
            r.Funcionario = ch.Funcionario;
            r.Comissoes = ch.Comissoes;
            r.Forma = QStringLiteral("CHEQUE");
            r.Setor = kGrChequeVoltou;
            r.Descricao = QStringLiteral("CHQ. TERCEIRO Nº") + n + QStringLiteral(" RETORNADO P/EMPRESA");
            r.Credito = ch.Valor;
            cash << r;
        }
        // Touches the account only if the cheque names one and was not cleared in cash.
        if (ch.Conta && ch.Status != QLatin1String("COMPENSADO DINHEIRO") &&
            ch.Status != QLatin1String("CUSTODIADO BANCO")) {
            TReturnRow b;
            b.Cliente = ch.Cliente;
            b.Funcionario = ch.Funcionario;
            b.Comissoes = ch.Comissoes;
            b.Forma = QStringLiteral("CHEQUE");
            b.Setor = kChequeDepositado;
            // The direction depends on the owner: an own cheque had drawn money from the account,
            // which is credited back; a third party's had added money, which is debited.
            if (ch.Empresa) {
                b.Credito = ch.Valor;
                b.Descricao = QStringLiteral("RETORNO CHQ. EMPRESA Nº") + n + QStringLiteral(" SACADO");
            } else {
                b.Debito = ch.Valor;
                b.Descricao = QStringLiteral("RETORNO CHQ. Nº") + n + QStringLiteral(" DEPOSITADO");
            }
            bank << b;
        }
    }
    // Only a book that will receive a row has its lock checked, so a return without cash rows is
    // not stopped by a closed cash day.
    if (!cash.isEmpty())
        if (const QString m = CashLock(db, dated); !m.isEmpty()) throw ELocked(m);
    if (!bank.isEmpty() && ch.Conta)
        if (const QString m = AccountLock(db, *ch.Conta, dated); !m.isEmpty()) throw ELocked(m);

    for (const TReturnRow& r : cash) {
        TCashMovement m;
        m.Cliente = r.Cliente;
        m.Funcionario = r.Funcionario;
        if (r.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *r.Comissoes);
        m.Departamento = ch.Departamento;
        m.Data = dated;
        m.Forma = r.Forma;
        m.Descricao = r.Descricao.left(100);
        m.Debito = r.Debito;
        m.Credito = r.Credito;
        m.Setor = r.Setor;
        if (r.Pgto) m.More.Set("PGTO_CODIGO", *r.Pgto);
        m.RectoCodigo = r.Recto;
        m.NrSeqCheque = ch.NrSeq;
        m.Nf = QString::number(ch.NrCheque);
        m.Usuario = by.Usuario;
        m.Ecf = by.Ecf;
        AddCash(db, m);
        ++d.Caixa;
    }
    for (const TReturnRow& r : bank) {
        TBankMovement m;
        m.Cliente = r.Cliente;
        m.Funcionario = r.Funcionario;
        // The commission column has another name here than in the cash book, where it is
        // CAIXA_COMISSOES_CODIGO.
        if (r.Comissoes) m.More.Set("CAIXABANCO_COMISSOES_CODIGO", *r.Comissoes);
        m.Departamento = ch.Departamento;
        m.Data = dated;
        m.Forma = r.Forma;
        m.Setor = r.Setor;
        m.NrSeqCheque = ch.NrSeq;
        m.Conta = ch.Conta;
        m.Credito = r.Credito;
        m.Debito = r.Debito;
        m.Descricao = r.Descricao.left(100);
        m.Nf = QString::number(ch.NrCheque);
        m.Usuario = by.Usuario;
        m.Ecf = by.Ecf;
        AddBank(db, m);
        ++d.Banco;
    }
    // Kept as the payables read it: the own cheque's instalments paid on the cheque's emission day.
    if (ch.Empresa && ch.ContasPagar.value_or(0) > 0)
        Change(db, {TTable::ParcelasPagar, TLink::Row, *ch.ContasPagar},
               TColumns().Set(
                   "DT_PAGAMENTO",
                   db.QueryValue(QStringLiteral("SELECT DT_EMISSAO FROM CHEQUES WHERE NR_SEQ = ?"), {ch.NrSeq})));
    // Puts the cheque back as if still in hand: no status, not cleared, no receiver if it is a
    // third party's. The rows above took their account and amounts from the snapshot, so emptying
    // those columns does not affect them.
    TChequeRow back;
    if (!ch.Empresa) back.More.Set("DS_REPASSADO", QVariant()).Set("COD_CLIENTE_REPASSADO", QVariant());
    back.More.Set("STATUS", QVariant())
        .Set("SN_COMPENSADO", QStringLiteral("N"))
        .Set("CHEQUE_TROCO", QStringLiteral("N"));
    // With the account emptied, a third party's cheque cleared again at the bank needs an account
    // from the caller once more.
    back.More.Set("COD_ROMANEIO", QVariant()).Set("COD_CONTAS_EMPRESA", QVariant()).Set("CHEQ_VL_JUROS", QVariant());
    back.More.Set("CHEQ_VL_RECEBIDO", QVariant()).Set("CHEQ_TX_JUROS_TROCA", QVariant());
    ChangeCheque(db, ch.NrSeq, back);
    guard.Commit();
    return d;
}

// Removes a cheque with its cash and bank rows. It first refuses a cheque tied to a live
// settlement, then checks the lock of each row still in force, and excludes only when nothing
// stands in the way.
TChequeMoved ReverseCheque(TDatabase& db, const TListedCheque& l, const TExclusion& marks)
{
    TTransactionGuard guard(&db, QStringLiteral("exclusão de cheque"));
    const TStateCheque ch = CurrentCheque(db, l);
    // Receivables already excluded do not count, so a cheque whose settlement was undone can be
    // removed. The flag tells the caller which side holds it: false for a receivable, true for a
    // payment.
    if (ch.Recto && db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ? AND "
                                                 "USUARIO_EXCLUIU IS NULL"),
                                  {*ch.Recto})
                            .toInt() > 0)
        throw EChequeSettled(QStringLiteral("cheque de uma baixa a receber"), false);
    // An instalment blocks only while it is marked as paid with S and is not excluded.
    if (ch.Pgto && db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ? AND "
                                                "BO_RECEBIDA = 'S' AND USUARIO_EXCLUIU IS NULL"),
                                 {*ch.Pgto})
                           .toInt() > 0)
        throw EChequeSettled(QStringLiteral("cheque de um pagamento"), true);
    {
        // The cheque may have passed through several operations on different days, so the date of
        // each remaining cash row is checked and not just the latest.
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT DT_CAIXA FROM CAIXA WHERE NR_SEQ_CHEQUE = :pSeq AND USUARIO_EXCLUIU IS NULL"));
        q.ParamByName(QStringLiteral("pSeq")).SetValue(ch.NrSeq);
        for (q.Open(); !q.Eof(); q.Next())
            if (const QString m = CashLock(db, q.Fields(0)->AsDateTime(), true); !m.isEmpty()) throw ELocked(m);
    }
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT DT_CAIXA_BANCO, COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = "
                                     ":pSeq AND USUARIO_EXCLUIU IS NULL"));
        q.ParamByName(QStringLiteral("pSeq")).SetValue(ch.NrSeq);
        for (q.Open(); !q.Eof(); q.Next()) {
            // A bank row without an account has no account lock to obey.
            if (q.Fields(1)->IsNull()) continue;
            if (const QString m = AccountLock(db, q.Fields(1)->AsInteger(), q.Fields(0)->AsDateTime()); !m.isEmpty())
                throw ELocked(m);
        }
    }
    TChequeMoved d;
    d.Previous = ch.Status;
    d.Empresa = ch.Empresa;
    // The money rows are found through the cheque's key, so they are excluded before the cheque
    // itself is deleted. The results go into the row counts returned to the caller.
    d.Caixa = Exclude(db, {TTable::Caixa, TLink::Cheque, ch.NrSeq}, marks);
    d.Banco = Exclude(db, {TTable::CaixaBanco, TLink::Cheque, ch.NrSeq}, marks);
    DeleteCheque(db, ch.NrSeq);
    guard.Commit();
    return d;
}

} // namespace MoneyRows
