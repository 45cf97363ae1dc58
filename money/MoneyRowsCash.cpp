// The register's cash and the company's accounts: money carried between the cash book and an
// account, or between two accounts, as one write of its pair of rows.

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace MoneyRows {

namespace {

// The groups of the cash book these moves post under.
constexpr int kDepositoDinheiro = -13;
// Both rows of a pair carry the same group: a withdrawal writes -20 in the cash row and in the
// account row alike.
constexpr int kSaqueConta = -20;
constexpr int kTransferencia = 13;
constexpr int kEntreUsuarios = -19;

// Day, payment form, user and register come from the move; text, amounts and group come from the
// caller. Unlike BankRow it does not cut the text, so a caller with free text cuts it first, as
// WithdrawToCash does at 122.
TCashMovement CashRow(const TAccountMove& m, const QString& descricao, rtl::Currency credito, rtl::Currency debito,
                      int setor)
{
    TCashMovement c;
    c.Data = m.Data;
    c.Descricao = descricao;
    c.Credito = credito;
    c.Debito = debito;
    c.Forma = m.Forma;
    c.Setor = setor;
    c.Departamento = m.Departamento;
    c.Usuario = m.Usuario;
    c.Ecf = m.Ecf;
    return c;
}

// The amounts are seen from the account: money coming in is credito, money leaving is debito, and
// the unused side is zero. The text is cut here to 100 characters, so callers may pass it at any
// length.
TBankMovement BankRow(const TAccountMove& m, int conta, const QString& descricao, rtl::Currency credito,
                      rtl::Currency debito, int setor)
{
    TBankMovement b;
    b.Conta = conta;
    b.Data = m.Data;
    b.Descricao = descricao.left(100);
    b.Credito = credito;
    b.Debito = debito;
    b.Forma = m.Forma;
    b.Setor = setor;
    b.Departamento = m.Departamento;
    b.Usuario = m.Usuario;
    b.Ecf = m.Ecf;
    return b;
}

// The screens' refusal order: the first lock that holds is the one told.
void CheckLocks(TDatabase& db, rtl::TDateTime data, std::initializer_list<std::optional<int>> books)
{
    // An empty entry stands for the cash book, a number for that account. The order of the list
    // decides which lock is told when several hold.
    for (const std::optional<int>& conta : books) {
        const QString m = conta ? AccountLock(db, *conta, data) : CashLock(db, data);
        if (!m.isEmpty()) throw ELocked(m);
    }
}

} // namespace

// A deposit of 50 is a debit of 50 in the cash book and a credit of 50 in the account, so the two
// books together keep their total.
TPair DepositCash(TDatabase& db, int conta, const TAccountMove& m)
{
    CheckLocks(db, m.Data, {std::nullopt, conta});
    TTransactionGuard guard(&db, QStringLiteral("depósito em conta"));
    TPair p;
    TCashMovement cash = CashRow(m, QStringLiteral("DEPÓSITO ") + m.Forma + QStringLiteral(" EM CONTA"),
                                 rtl::Currency(0), m.Valor, kDepositoDinheiro);
    cash.Conta = conta;
    // The cash row goes first because its key links the pair: AddCash returns it and the bank row
    // carries it in Transacao.
    p.First = AddCash(db, cash);
    TBankMovement bank = BankRow(m, conta, QStringLiteral("DEPÓSITO DE ") + m.Forma + QStringLiteral(" EM CONTA"),
                                 m.Valor, rtl::Currency(0), kDepositoDinheiro);
    bank.Transacao = p.First;
    p.Second = AddBank(db, bank);
    guard.Commit();
    return p;
}

TPair WithdrawToCash(TDatabase& db, int conta, const TAccountMove& m, const QString& descricao)
{
    // The account is tested before the cash book, the reverse of DepositCash: in both, the book
    // the money leaves comes first.
    CheckLocks(db, m.Data, {conta, std::nullopt});
    TTransactionGuard guard(&db, QStringLiteral("saque de conta"));
    TPair p;
    p.First = AddCash(db, CashRow(m, descricao.left(122), m.Valor, rtl::Currency(0), kSaqueConta));
    TAccountMove toBank = m;
    // Only the copy made for the account loses its department; the cash row above has already
    // taken the one in m.
    toBank.Departamento = 0;
    TBankMovement bank =
        BankRow(toBank, conta, QStringLiteral("SAQUE PARA CAIXA"), rtl::Currency(0), m.Valor, kSaqueConta);
    bank.Transacao = p.First;
    p.Second = AddBank(db, bank);
    guard.Commit();
    return p;
}

TPair TransferBetweenAccounts(TDatabase& db, const TAccountTransfer& t)
{
    CheckLocks(db, t.Data, {t.Origem, t.Destino});
    TTransactionGuard guard(&db, QStringLiteral("transferência entre contas"));
    TAccountMove m;
    m.Data = t.Data;
    m.Forma = QStringLiteral("DINHEIRO");
    m.Departamento = 0;
    m.Usuario = t.Usuario;
    TPair p;
    // Rounded once, before either row is built, so that the debit and the credit are the same
    // figure: 10.00004 becomes 10.0000 in both.
    const rtl::Currency valor = rtl::RoundDecimals(t.Valor, 4);
    p.First = AddBank(db, BankRow(m, t.Origem, t.DescricaoSaida, rtl::Currency(0), valor, kTransferencia));
    TBankMovement in = BankRow(m, t.Destino, t.DescricaoEntrada, valor, rtl::Currency(0), kTransferencia);
    in.More.Set("ID_REFCAIXABANCO", p.First);
    p.Second = AddBank(db, in);
    // Each row points at the other, so that excluding one finds its pair.
    TBankMovement ref;
    ref.More.Set("ID_REFCAIXABANCO", p.Second);
    // The first row was written before the second had a key, so its link can only be added now.
    // ref sets nothing but that link, and the change stays ahead of Commit so that it belongs to
    // the same write as the rows.
    ChangeBank(db, p.First, ref);
    guard.Commit();
    return p;
}

TPair TransferBetweenUsers(TDatabase& db, const TRegisterTransfer& t)
{
    // One entry is enough, as both rows go to the same book: the account when t.Conta is set, the
    // cash book when it is empty.
    CheckLocks(db, t.Data, {t.Conta});
    const QString de = QStringLiteral("TRANSFERÊNCIA DE ") + t.DeLogin;
    // With logins A and B the exit reads "TRANSFERÊNCIA DE A PARA B" and the entry only
    // "TRANSFERÊNCIA DE A".
    const QString saida = de + QStringLiteral(" PARA ") + t.ParaLogin;
    TTransactionGuard guard(&db, QStringLiteral("transferência entre usuários"));
    TPair p;
    if (t.Conta) {
        // Both keys first: the exit names the entry as it is written.
        p.First = int(db.GenId(QStringLiteral("GEN_CAIXA_BANCO_ID")));
        p.Second = int(db.GenId(QStringLiteral("GEN_CAIXA_BANCO_ID")));
        TBankMovement out;
        out.Key = p.First;
        out.Data = t.Data;
        out.Descricao = saida.left(100);
        out.Debito = t.Valor;
        out.Credito = rtl::Currency(0);
        out.Forma = t.Forma;
        out.Ecf = t.Ecf;
        out.Usuario = t.De;
        out.Setor = kEntreUsuarios;
        out.Conta = *t.Conta;
        out.More.Set("USUARIO_DESTINO", t.Para).Set("ID_REFCAIXABANCO", p.Second);
        AddBank(db, out);
        // The entry starts as a copy of the exit, so day, form, register, group and account agree.
        // Key, text, amounts, user and More must then be replaced, or the row would repeat the
        // exit's key and point at itself.
        TBankMovement in = out;
        in.Key = p.Second;
        in.Descricao = de.left(100);
        in.Debito = rtl::Currency(0);
        in.Credito = t.Valor;
        in.Usuario = t.Para;
        in.More = TColumns();
        in.More.Set("USUARIO_DESTINO", t.De).Set("ID_REFCAIXABANCO", p.First);
        AddBank(db, in);
    } else {
        TCashMovement out;
        out.Data = t.Data;
        out.Descricao = saida.left(122);
        out.Debito = t.Valor;
        out.Credito = rtl::Currency(0);
        out.Forma = t.Forma;
        out.Ecf = t.Ecf;
        out.Usuario = t.De;
        out.Setor = kEntreUsuarios;
        out.Departamento = t.Departamento;
        out.More.Set("USUARIO_DESTINO", t.Para);
        // The exit is written here without a link, as its key is known only once AddCash returns;
        // the entry alone points back, through ID_REFCAIXA.
        p.First = AddCash(db, out);
        TCashMovement in = out;
        in.Descricao = de.left(122);
        in.Debito = rtl::Currency(0);
        in.Credito = t.Valor;
        in.Usuario = t.Para;
        in.More = TColumns();
        in.More.Set("USUARIO_DESTINO", t.De).Set("ID_REFCAIXA", p.First);
        p.Second = AddCash(db, in);
    }
    guard.Commit();
    return p;
}

TRegisterPosted RecordRegisterMovement(TDatabase& db, const TRegisterMovement& m,
                                       const std::optional<TCounterRow>& counter)
{
    // The counter row can fall on another day than the movement, so both days are tested, and
    // before either row is written.
    if (counter)
        if (const QString msg = CashLock(db, counter->Data); !msg.isEmpty()) throw ELocked(msg);
    if (const QString msg = CashLock(db, m.Data); !msg.isEmpty()) throw ELocked(msg);
    TTransactionGuard guard(&db, QStringLiteral("movimento do caixa"));
    TRegisterPosted posted;
    if (counter) {
        TCashMovement c;
        c.Data = counter->Data;
        c.Descricao = counter->Descricao;
        // What comes into this register leaves the closing one.
        c.Debito = m.Credito;
        // Both sides are swapped: a movement with credit 200 and debit 0 gives a counter row with
        // debit 200 and credit 0.
        c.Credito = m.Debito;
        c.Forma = QStringLiteral("DINHEIRO");
        c.Setor = m.Setor;
        c.Ecf = counter->Ecf;
        c.Usuario = m.Usuario;
        posted.CounterRow = AddCash(db, c);
    }
    TCashMovement row;
    row.Key = m.Key;
    row.Data = m.Data;
    row.Nf = m.Nf;
    row.Descricao = m.Descricao;
    row.Credito = m.Credito;
    row.Debito = m.Debito;
    row.Forma = m.Forma;
    row.Setor = m.Setor;
    row.Departamento = m.Departamento;
    row.Usuario = m.Usuario;
    row.Ecf = m.Ecf;
    row.Cliente = m.Cliente;
    row.Funcionario = m.Funcionario;
    posted.CodCaixa = AddCash(db, row);
    guard.Commit();
    return posted;
}

} // namespace MoneyRows
