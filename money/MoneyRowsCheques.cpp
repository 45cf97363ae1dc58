// The cheques' operations of the money writer: a cheque received, and one in hand deposited into
// an account.

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

namespace MoneyRows {

namespace {

constexpr int kChequeDepositado = -8; // the cash book's group of a deposited cheque

} // namespace

TPair DepositCheque(TDatabase& db, const TChequeDeposit& d)
{
    // The account's lock first, then the cash lock the cheque's exit row obeys.
    if (const QString m = AccountLock(db, d.Conta, d.Data); !m.isEmpty()) throw ELocked(m);
    if (const QString m = CashLock(db, d.Data); !m.isEmpty()) throw ELocked(m);
    TTransactionGuard guard(&db, QStringLiteral("cheque depositado em conta"));
    if (d.ListedStatus) {
        // The lock first, so that what is read next is the last committed state.
        try {
            LockRow(db, TTable::Cheques, d.NrSeq);
        } catch (const std::exception& e) {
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
    if (d.ListedStatus && q.Fields(6)->AsString().trimmed() != d.ListedStatus->trimmed())
        throw EChanged(QStringLiteral("Cheque %1 alterado em outra estação.").arg(d.NrSeq));
    const int numero = q.Fields(0)->AsInteger();
    const rtl::Currency valor = rtl::RoundDecimals(rtl::Currency(q.Fields(1)->AsFloat()), 4);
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
    cash.Data = rtl::DateOf(d.Data) + rtl::TimeOf(d.Now);
    cash.Forma = QStringLiteral("CHEQUE");
    cash.Setor = kChequeDepositado;
    cash.NrSeqCheque = d.NrSeq;
    cash.Descricao = descricao;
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

TRecordedCheque RecordCheque(TDatabase& db, const TChequeRow& cheque, const std::optional<TCashMovement>& cash)
{
    if (cash)
        if (const QString m = CashLock(db, cash->Data); !m.isEmpty()) throw ELocked(m);
    TTransactionGuard guard(&db, QStringLiteral("cheque recebido"));
    TRecordedCheque r;
    r.NrSeq = AddCheque(db, cheque);
    if (cash) {
        TCashMovement m = *cash;
        m.NrSeqCheque = r.NrSeq;
        r.CodCaixa = AddCash(db, m);
    }
    guard.Commit();
    return r;
}

} // namespace MoneyRows
