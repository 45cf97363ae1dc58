/*
 * Turns a confirmed payable settlement into one database write that can be repeated when a lock is
 * refused. Post wraps the caller's data in a TPosting, whose Run reads the instalments under lock,
 * checks the customers' cheques, builds the payment record and hands it to MoneyRows::PayPayable.
 * The amounts and descriptions come from the planning functions of cadBaixaPagarRules; the code
 * here translates their results into the writer's types. The locks must come before the record is
 * built, because descriptions and codes are copied from the locked rows, not from what the screen
 * last read.
 */
#include "finance/payables/cadBaixaPagarGrava.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <QVariant>

#include <optional>

using rtl::Currency;
namespace R = cadBaixaPagarRules;

namespace cadBaixaPagarGrava {

namespace {

// The instalment read under its lock: its state, and what the payment copies.
struct TLida {
    // Recebida, PgtoCodigo and Excluiu serve to decide whether the settlement may go on; Row is
    // what travels on to the writer.
    QString Recebida;
    std::optional<int> PgtoCodigo, Excluiu;
    MoneyRows::TPayableRow Row;
};

// A null column stays an empty optional, so a missing code is not confused with a stored 0.
std::optional<int> IntOf(TField* f) { return f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger()); }

// Must run inside the transaction that writes the payment: WITH LOCK holds the row until that
// transaction ends, so the state judged here is still true at the write. A key that no longer
// finds a row is refused with the same message as an instalment changed by somebody else.
TLida ReadLocked(TDatabase& db, int chave)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT BO_RECEBIDA, DESCRICAO, NF, PGTO_CODIGO, PGTO_ORIGEM, COD_CLIENTE, "
                                 "COD_FUNCIONARIO, COD_DEPARTAMENTO, COD_SETOR, NR_PARCELA, "
                                 "TOT_PARCELAS, PAGAR_ID, PARCPAGAR_COMISSOES_CODIGO, PLANOCONTAS_CODIGO, NOTA_FISCAL, "
                                 "COD_FORNECEDOR, NOTAFISCAL, "
                                 "CD_EMPRESA, USUARIO_EXCLUIU, DT_VENCIMENTO, DT_CONTAPAGAR FROM PARCELAS_PAGAR WHERE "
                                 "CD_CONTASPAGAR = :pChave WITH LOCK"));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chave);
    q.Open();
    if (q.IsEmpty()) throw rtl::Exception(R::kContaAlterada);
    auto f = [&](const char* n) { return q.FieldByName(QLatin1String(n)); };
    TLida l;
    MoneyRows::TPayableRow& r = l.Row;
    r.Chave = chave;
    // Trimmed because Run compares the flag with exactly "S", and padding would make a settled
    // instalment look open.
    l.Recebida = f("BO_RECEBIDA")->AsString().trimmed();
    r.Descricao = f("DESCRICAO")->AsString();
    r.Nf = f("NF")->AsString();
    l.PgtoCodigo = IntOf(f("PGTO_CODIGO"));
    r.PgtoOrigem = IntOf(f("PGTO_ORIGEM"));
    r.Cliente = IntOf(f("COD_CLIENTE"));
    r.Funcionario = IntOf(f("COD_FUNCIONARIO"));
    r.Departamento = IntOf(f("COD_DEPARTAMENTO"));
    r.Setor = IntOf(f("COD_SETOR"));
    r.Parcela = IntOf(f("NR_PARCELA"));
    r.TotParcelas = IntOf(f("TOT_PARCELAS"));
    r.PagarId = IntOf(f("PAGAR_ID"));
    r.Comissoes = IntOf(f("PARCPAGAR_COMISSOES_CODIGO"));
    r.PlanoContas = IntOf(f("PLANOCONTAS_CODIGO"));
    r.NotaFiscal = IntOf(f("NOTA_FISCAL"));
    r.Fornecedor = IntOf(f("COD_FORNECEDOR"));
    r.NotaFiscalCompra = IntOf(f("NOTAFISCAL"));
    r.Empresa = IntOf(f("CD_EMPRESA"));
    l.Excluiu = IntOf(f("USUARIO_EXCLUIU"));
    // A null date becomes 0, the value that stands for "no date" throughout the settlement.
    r.Vencimento = f("DT_VENCIMENTO")->IsNull() ? 0 : f("DT_VENCIMENTO")->AsDateTime();
    r.DataConta = f("DT_CONTAPAGAR")->IsNull() ? 0 : f("DT_CONTAPAGAR")->AsDateTime();
    return l;
}

// The cheques of the payment in the writer's terms.
MoneyRows::TPaymentCheque PaymentCheque(const ChequesRules::TCheque& c)
{
    MoneyRows::TPaymentCheque w;
    w.NrSeq = c.NrSeq;
    w.EmMaos = c.EmMaos;
    w.NrCheque = c.NrCheque;
    w.Banco = c.CodBanco;
    w.Cliente = c.CodCliente;
    // Two different accounts are carried: Conta takes the code of the company account, while
    // ContaCorrente further down takes the account written on the cheque.
    w.Conta = c.CodContasEmpresa;
    w.Departamento = c.CodDepartamento;
    w.Setor = c.CodSetor;
    w.Valor = c.Valor;
    w.Emissao = c.Emissao;
    w.Predatado = c.Predatado;
    w.Cidade = c.Cidade;
    w.Titular = c.Titular;
    w.CpfCnpj = c.CpfCnpj;
    w.Agencia = c.Agencia;
    w.DigitoA = c.DigitoA;
    w.ContaCorrente = c.Conta;
    w.DigitoC = c.DigitoC;
    w.Empresa = c.SnEmpresa;
    w.Repassado = c.DsRepassado;
    w.ClienteRepassado = c.CodClienteRepassado;
    return w;
}

// The first member of each posting is a flag: true sends the row to the bank ledger, false to the
// cash-book. The initialiser is positional, so its order must follow TPaymentPosting.
QList<MoneyRows::TPaymentPosting> Postings(const QList<R::TLancamento>& plan)
{
    QList<MoneyRows::TPaymentPosting> out;
    for (const R::TLancamento& l : plan)
        out.append({l.Tabela == R::TTabela::CaixaBanco, l.Forma, l.Descricao, l.Debito, l.Credito, l.LinhaCredito});
    return out;
}

// Reduces the cached cheques to what the planning functions need: number as text, value, and
// whether the cheque is the company's own.
QList<R::TChequePlano> Planned(const QList<ChequesRules::TCheque>& cheques)
{
    QList<R::TChequePlano> out;
    for (const ChequesRules::TCheque& c : cheques)
        out.append({QString::number(c.NrCheque), c.Valor, c.SnEmpresa == QLatin1String("S")});
    return out;
}

// Keeps references to the caller's objects, so it must not outlive them; Post creates it as a
// temporary and runs it within one expression.
class TPosting {
public:
    TPosting(TDatabase& db, const TBaixa& b, const TAmbiente& a) : db_(db), b_(b), a_(a) {}
    TResultado Run();

private:
    void CheckCheques();
    MoneyRows::TPayableShare Share(const MoneyRows::TPayableRow& l, const R::TValores& v) const;
    MoneyRows::TPayablePayment Payment(const QList<MoneyRows::TPayableRow>& rows) const;

    TDatabase& db_;
    const TBaixa& b_;
    const TAmbiente& a_;
};

// Refuses the settlement when a customers' cheque taken from hand has been used or cleared
// meanwhile. Cheques not in hand, or without a stored NR_SEQ, are passed over. Needs the same
// transaction as the write, as ReadLocked does.
void TPosting::CheckCheques()
{
    for (const ChequesRules::TCheque& c : b_.ChequesPagos) {
        if (!c.EmMaos || c.NrSeq <= 0) continue;
        // Locked before it is queried, so that the answer below cannot go stale before the payment
        // is written.
        MoneyRows::LockRow(db_, MoneyRows::TTable::Cheques, c.NrSeq);
        // Free: not passed on, or passed on by the payment being altered.
        const QVariant pgto = db_.QueryValue(
            QStringLiteral("SELECT COALESCE(PGTO_CODIGO, 0) FROM CHEQUES WHERE NR_SEQ = ? AND SN_COMPENSADO = 'N'"),
            {c.NrSeq});
        // COALESCE already turns a null payment code into 0, so a null result means that no row
        // matched: the cheque is gone or is cleared. It becomes -1, which is never accepted as
        // free.
        const int codigo = pgto.isNull() ? -1 : pgto.toInt();
        // When payment 57 is being altered, a cheque with code 0 or 57 passes and one with 58 is
        // refused. Outside an alteration just 0 passes.
        const bool livre =
            codigo == 0 || (b_.Alteracao && b_.PgtoCodigoAnterior > 0 && codigo == b_.PgtoCodigoAnterior);
        if (!livre) throw rtl::Exception(R::kChequeAlterado);
    }
}

// Joins one locked row with its part of the amounts and with the credit change and rows planned
// for it. The v passed in is this instalment's share in a console settlement and the full amounts
// otherwise.
MoneyRows::TPayableShare TPosting::Share(const MoneyRows::TPayableRow& l, const R::TValores& v) const
{
    MoneyRows::TPayableShare s;
    s.Row = l;
    // Positional, so the order must match the writer's structure. Receber is taken from the
    // payment as a whole, the other nine amounts from v.
    s.Valores = {b_.Valores.Receber, v.Dinheiro,     v.Banco,       v.Cheque, v.CredCli,
                 v.TrocoDinheiro,    v.TrocoCredito, v.TrocoCheque, v.Juros,  v.Desconto};
    // The due date brought by the console goes to the first selected instalment alone, found by
    // its key.
    if (b_.Console && b_.VencimentoConsole > 0 && l.Chave == b_.Parcelas.first().Chave)
        s.Vencimento = b_.VencimentoConsole;
    R::TInstalmentPost p;
    p.Valores = v;
    p.Tipo = b_.Tipo;
    p.Descricao = l.Descricao;
    p.NrParcela = l.Parcela.value_or(0);
    p.Caixa = b_.Caixa;
    const R::TPostagem plano = R::PlanInstalment(p);
    s.CreditChange = plano.CreditoDelta;
    s.Postings = Postings(plano.Linhas);
    return s;
}

// Needs at least one row, since it uses first() and last(), and the rows in the order of
// b_.Parcelas, since the shares are matched by index. Run guarantees both.
MoneyRows::TPayablePayment TPosting::Payment(const QList<MoneyRows::TPayableRow>& rows) const
{
    MoneyRows::TPayablePayment p;
    p.Data = b_.DtPagamento;
    p.Usuario = b_.Usuario;
    // The instalments are marked with the logged-in user when nobody was named as the payer.
    p.UsuarioParcelas = b_.Usuario > 0 ? b_.Usuario : a_.UsuarioLogado;
    p.Marcou = a_.UsuarioLogado;
    p.Ecf = b_.Ecf;
    p.CaixaGeral = a_.CaixaGeral;
    // Left unset when no account was chosen, so that code 0 is not passed on as an account.
    if (b_.Conta > 0) p.Conta = b_.Conta;
    p.Bandeira = b_.Tipo;
    p.ParcelasCartao = b_.ParcelasCartao;
    p.DiasAtraso = b_.DiasAtraso;
    p.UsuarioNome = a_.NomeUsuario;
    if (b_.Alteracao && b_.PgtoCodigoAnterior > 0) {
        MoneyRows::TPaymentRedone redo;
        redo.Anterior = b_.PgtoCodigoAnterior;
        // Taken off the payment: an own cheque is void, a customers' cheque is in hand again.
        for (const ChequesRules::TCheque& c : b_.ChequesRetirados)
            redo.Taken.append({c.NrSeq, c.SnEmpresa == QLatin1String("S")});
        p.Redo = redo;
    }
    // Change cheques are described by the first instalment, while the payment cheques and the
    // remainder below use the last one.
    p.ChangeCheques =
        Postings(R::PlanChangeCheques(Planned(b_.ChequesTroco), b_.Valores.TrocoCheque, rows.first().Descricao));
    for (const ChequesRules::TCheque& c : b_.ChequesPagos) p.Given << PaymentCheque(c);
    for (const ChequesRules::TCheque& c : b_.ChequesTroco) p.Change << PaymentCheque(c);
    if (b_.Console) {
        QList<Currency> pesos;
        for (const TParcela& x : b_.Parcelas) pesos.append(x.Convertido);
        const R::TValores& t = b_.Valores;
        // Gives one part per weight, in the same order, so partes[i] belongs to rows[i]. The parts
        // add up exactly to the payment's amounts.
        const QList<R::TParte> partes = R::Split(
            pesos, b_.Base,
            {t.Dinheiro, t.Banco, t.Cheque, t.TrocoDinheiro, t.TrocoCredito, t.TrocoCheque, t.Juros, t.Desconto});
        for (int i = 0; i < rows.size(); ++i) {
            // Starts as a copy of the whole payment; the eight amounts that Split divides are then
            // replaced, and whatever it does not divide keeps the full value unless reset below.
            R::TValores v = t;
            const R::TParte& s = partes[i];
            v.Dinheiro = s.Dinheiro;
            v.Banco = s.Banco;
            v.Cheque = s.Cheque;
            v.TrocoDinheiro = s.TrocoDinheiro;
            v.TrocoCredito = s.TrocoCredito;
            v.TrocoCheque = s.TrocoCheque;
            v.Juros = s.Juros;
            v.Desconto = s.Desconto;
            // The creditor's credit is used once, on the first instalment.
            if (i > 0) v.CredCli = Currency();
            p.Shares << Share(rows[i], v);
        }
    } else {
        p.Shares << Share(rows.first(), b_.Valores);
    }
    p.PaymentCheques =
        Postings(R::PlanPaymentCheques(Planned(b_.ChequesPagos), b_.Valores.Cheque, rows.last().Descricao));
    if (b_.Restante > Currency())
        p.Restante = {b_.Restante, R::RemainderDescription(rows.last().Descricao, rows.last().Nf)};
    return p;
}

// An empty selection is refused before any database work, which also protects the first() and
// last() calls in Payment.
TResultado TPosting::Run()
{
    if (b_.Parcelas.isEmpty()) throw rtl::Exception(R::kContaAlterada);
    TResultado out;
    data::RunWithLockRetry(db_, QStringLiteral("baixa de contas a pagar"), R::kContaAlterada, [&] {
        // Declared inside the lambda so that a repeated attempt starts with an empty list instead
        // of adding the rows twice.
        QList<MoneyRows::TPayableRow> rows;
        for (const TParcela& p : b_.Parcelas) {
            const TLida l = ReadLocked(db_, p.Chave);
            // Open means not settled and with no excluding user; a stored user code of any value
            // counts as excluded.
            const bool aberta = l.Recebida != QLatin1String("S") && !l.Excluiu;
            // An alteration expects the reverse of an open row: it must still belong to the
            // payment being replaced. An empty PGTO_CODIGO compares unequal to any number, so a
            // row already released from that payment is refused.
            const bool daAlteracao = b_.Alteracao && b_.PgtoCodigoAnterior > 0 && l.PgtoCodigo == b_.PgtoCodigoAnterior;
            if (!(b_.Alteracao ? daAlteracao : aberta)) throw rtl::Exception(R::kContaAlterada);
            rows.append(l.Row);
        }
        CheckCheques();
        const MoneyRows::TPayablePaid paid = MoneyRows::PayPayable(db_, Payment(rows));
        out = {paid.PgtoCodigo, paid.PgtoOrigem, paid.Restante};
    });
    return out;
}

} // namespace

TResultado Post(TDatabase& db, const TBaixa& b, const TAmbiente& a) { return TPosting(db, b, a).Run(); }

} // namespace cadBaixaPagarGrava
