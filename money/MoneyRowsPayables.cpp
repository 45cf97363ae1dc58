// The payables' operations of the money writer: a payment, and its undo, as one call each.

#include "money/MoneyRows.h"
#include "money/MoneyRowsWhere.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <cmath>

namespace MoneyRows {

namespace {

// A moment as the data layer hands it back: a date, a moment or its day number.
rtl::TDateTime Moment(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble();
}

} // namespace

// Moves the customer credit of each payable back the way it came, then marks the row so that a
// second run over the same keys passes it by. It opens no transaction of its own: UndoPayment and
// Redo call it inside theirs, and the balance and the mark must be committed together. The list
// returned has an entry for each payable whose credit really moved.
QList<TCreditReversal> ReversePaymentCredit(TDatabase& db, const QList<int>& chaves)
{
    QList<TCreditReversal> out;
    for (int chave : chaves) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT p.COD_CLIENTE, p.VL_TROCO_CREDCLI, p.VL_REC_CREDCLI, c.NOME_RAZAO FROM PARCELAS_PAGAR p "
            "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = p.COD_CLIENTE WHERE p.CD_CONTASPAGAR = :pChave "
            "AND p.CREDITO_ESTORNADO IS NULL AND p.COD_CLIENTE IS NOT NULL"));
        q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chave);
        q.Open();
        // No row comes back when the payable has no customer or its credit was reversed before;
        // neither is an error.
        if (q.IsEmpty()) continue;
        TCreditReversal r;
        r.Cliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        r.Estornado = rtl::Currency(q.FieldByName(QStringLiteral("VL_TROCO_CREDCLI"))->AsFloat());
        r.Devolvido = rtl::Currency(q.FieldByName(QStringLiteral("VL_REC_CREDCLI"))->AsFloat());
        r.Nome = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        q.Close();
        // A payable that neither gave nor spent credit is left without the mark and out of the
        // result.
        if (r.Estornado <= rtl::Currency() && r.Devolvido <= rtl::Currency()) continue;
        // The two amounts go in opposite directions. With 30 of change given as credit and 50 of
        // credit spent, 30 is taken from the customer and 50 returned, so the balance ends 20
        // higher.
        if (r.Estornado > rtl::Currency()) TakeCreditBack(db, r.Cliente, r.Estornado, TCreditBalance::Pagar);
        if (r.Devolvido > rtl::Currency()) GiveCredit(db, r.Cliente, r.Devolvido, TCreditBalance::Pagar);
        // The query above takes rows where this mark is null. Settle sets it back to null when the
        // instalment is paid again, so the new payment's credit can be reversed in its turn.
        ChangePayables(db, TPayables::Instalment, chave, TColumns().Set("CREDITO_ESTORNADO", QStringLiteral("S")));
        out << r;
    }
    return out;
}

// Both locks are checked before the transaction opens, so a refusal has nothing to roll back.
// Inside it the credit is reversed before the instalments are reopened, because
// ReversePaymentCredit reads the amounts from the instalments themselves.
TPaymentUndone UndoPayment(TDatabase& db, int pgto, int origem, const TUndoMarks& m)
{
    // The movements it excludes: none inside the cash lock or its account's lock.
    const QVariant first = db.QueryValue(
        QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE PGTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"), {pgto});
    // MIN over no rows is null: a payment with no live cash movement has no cash date to test, and
    // the bank account is still checked below.
    if (!first.isNull()) {
        if (const QString msg = CashLock(db, Moment(first), true); !msg.isEmpty()) throw ELocked(msg);
    }
    if (const QString msg = AccountLockOf(db, {TTable::CaixaBanco, TLink::Payment, pgto}); !msg.isEmpty())
        throw ELocked(msg);

    TTransactionGuard guard(&db, QStringLiteral("pagamento desfeito"));
    // The keys are gathered while the instalments still carry the payment code and the paid flag
    // this query looks for; the steps below work from the list.
    QList<int> chaves;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = :pPgto AND BO_RECEBIDA = 'S' ORDER BY 1"));
        q.ParamByName(QStringLiteral("pPgto")).SetAsInteger(pgto);
        for (q.Open(); !q.Eof(); q.Next()) chaves << q.Fields(0)->AsInteger();
    }
    // The keys come in ascending order from the query, so two undos that share instalments lock
    // them in the same order and do not deadlock on them.
    for (int k : chaves) LockRow(db, TTable::ParcelasPagar, k);
    TPaymentUndone out;
    // An origin of zero or less means there is no chain to search, and Restante keeps its initial
    // value.
    if (origem > 0) out.Restante = DeletePaymentRemainder(db, origem);
    ReleasePaymentCheques(db, pgto);
    TExclusion e;
    e.Usuario = m.Usuario;
    e.Autorizou = m.Autorizou;
    e.Data = m.Agora;
    ExcludePaymentMovements(db, pgto, e);
    // Every instalment of the payment is reopened, so each gives its credit back.
    out.Creditos = ReversePaymentCredit(db, chaves);
    ReopenPayment(db, pgto, m);
    guard.Commit();
    return out;
}

namespace {

// Absent, zero and negative codes all become a null column here, and an empty optional in
// IfPositive, so a stray 0 is not stored as if it were a key.
QVariant PositiveOrNull(std::optional<int> v) { return v && *v > 0 ? QVariant(*v) : QVariant(); }
std::optional<int> IfPositive(std::optional<int> v) { return v && *v > 0 ? v : std::nullopt; }

// A generator that answers 0 yields 1, because the tests in this code read 0 as having no code at
// all.
int PaymentCode(TDatabase& db, const char* generator)
{
    const int v = int(db.GenId(QLatin1String(generator)));
    return v == 0 ? 1 : v;
}

// Serves a single payment. It holds references and no copies, so the database and the payment must
// outlive it, and Run fills in the codes of out_ before the other steps stamp them on their rows.
class TPayment {
public:
    TPayment(TDatabase& db, const TPayablePayment& p) : db_(db), p_(p) {}
    TPayablePaid Run();

private:
    void CheckLocks();
    void Redo();
    void Cheque(const TPaymentCheque& c, bool troco);
    void Posting(const TPayableRow& l, const TPaymentPosting& m);
    void Settle(const TPayableShare& s);
    void Remainder(const TPayableRow& l);

    TDatabase& db_;
    const TPayablePayment& p_;
    TPayablePaid out_;
};

// Every movement in the order it is written; the first inside a lock is the one told.
void TPayment::CheckLocks()
{
    // A bank posting is tested against the account's lock and a cash posting against the cash
    // lock, both at the payment's date. A bank posting with no account passes, as there is no
    // account to ask about.
    auto check = [&](const TPaymentPosting& m) {
        const QString msg =
            m.Banco ? (p_.Conta ? AccountLock(db_, *p_.Conta, p_.Data) : QString()) : CashLock(db_, p_.Data);
        if (!msg.isEmpty()) throw ELocked(msg);
    };
    // A redo excludes the old payment's movements, so their period must be open as well as the new
    // one's. The test is the same as in UndoPayment, on the earlier payment's code.
    if (p_.Redo) {
        const QVariant first = db_.QueryValue(
            QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE PGTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"),
            {p_.Redo->Anterior});
        if (!first.isNull())
            if (const QString msg = CashLock(db_, Moment(first), true); !msg.isEmpty()) throw ELocked(msg);
        if (const QString msg = AccountLockOf(db_, {TTable::CaixaBanco, TLink::Payment, p_.Redo->Anterior});
            !msg.isEmpty())
            throw ELocked(msg);
    }
    // These three loops follow the order in which Run posts; a change to one order needs the same
    // change in the other, or the message would name a later lock first.
    for (const TPaymentPosting& m : p_.ChangeCheques) check(m);
    for (const TPayableShare& s : p_.Shares)
        for (const TPaymentPosting& m : s.Postings) check(m);
    for (const TPaymentPosting& m : p_.PaymentCheques) check(m);
}

// Clears the earlier payment away inside Run's transaction. Run must already have drawn the new
// payment code, since the last step here moves cheques onto it.
void TPayment::Redo()
{
    const int anterior = p_.Redo->Anterior;
    // The old payment's credit comes back first, or the new one would spend it again.
    QList<int> antigas;
    for (const QVariantList& k : data::CachedRows(
             db_, QStringLiteral("SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ?"), {anterior}))
        antigas << k.value(0).toInt();
    ReversePaymentCredit(db_, antigas);
    TExclusion e;
    e.Usuario = p_.Marcou;
    ExcludePaymentMovements(db_, anterior, e);
    // Cheques taken out of the payment are detached before the move to the new code. An entry
    // without a positive NrSeq has no stored row to detach.
    for (const TPaymentRedone::TTaken& t : p_.Redo->Taken)
        if (t.NrSeq > 0) TakeChequeOffPayment(db_, t.NrSeq, t.Own);
    MovePaymentCheques(db_, anterior, out_.PgtoCodigo);
}

// A cheque already held is updated in place, and any other gets a new row. Either way it is tied
// to the first instalment, even when the payment covers several.
void TPayment::Cheque(const TPaymentCheque& c, bool troco)
{
    const TPayableRow& w = p_.Shares.first().Row;
    if (c.EmMaos && c.NrSeq > 0) {
        TChequeRow r;
        // A change cheque of a re-settlement stays received; a payment cheque is passed on.
        if (!troco) {
            r.Status = QStringLiteral("REPASSADO");
            r.More.Set("DT_MOVIMENTO", When(p_.Data))
                .Set("DS_REPASSADO", c.Repassado)
                .Set("COD_CLIENTE_REPASSADO", c.ClienteRepassado ? QVariant(*c.ClienteRepassado) : QVariant());
        }
        // A held cheque given as change gets these links alone; one used to pay also carries the
        // status and the receiver set above.
        r.More.Set("CD_CONTASPAGAR", w.Chave).Set("PGTO_CODIGO", out_.PgtoCodigo).Set("PGTO_ORIGEM", out_.PgtoOrigem);
        ChangeCheque(db_, c.NrSeq, r);
        return;
    }
    TChequeRow r;
    r.Key = PaymentCode(db_, "GEN_CHEQUES_ID");
    r.NrCheque = c.NrCheque;
    r.CodBanco = c.Banco;
    r.Valor = c.Valor;
    // A change cheque without a customer takes the instalment's. A payment cheque without one
    // stays so, and the instalment's customer is recorded further down as the receiver.
    r.Cliente = c.Cliente ? c.Cliente : (troco ? w.Cliente : std::nullopt);
    r.Conta = c.Conta;
    r.Departamento = c.Departamento;
    r.Setor = c.Setor;
    r.Status = troco ? QString() : QStringLiteral("REPASSADO");
    // A zero issue date falls back to the payment date, while a zero predate is stored as null.
    // The floor drops the time of day: 45000.75 becomes 45000.
    r.More.Set("DT_EMISSAO", When(c.Emissao ? c.Emissao : p_.Data))
        .Set("DT_PREDATADO", c.Predatado ? When(std::floor(c.Predatado)) : QVariant())
        .Set("DT_MOVIMENTO", When(std::floor(p_.Data)))
        .Set("CIDADE", c.Cidade)
        .Set("TITULAR", c.Titular)
        .Set("CHEQ_AGENCIA", c.Agencia)
        .Set("CHEQ_DIGITO_A", c.DigitoA)
        .Set("CHEQ_CONTA", c.ContaCorrente)
        .Set("CHEQ_DIGITO_C", c.DigitoC)
        .Set("SN_EMPRESA", c.Empresa)
        .Set("SN_COMPENSADO", QStringLiteral("N"))
        .Set("CHEQUE_TROCO", troco ? QStringLiteral("S") : QStringLiteral("N"))
        .Set("VOLTOU", 0)
        .Set("CD_CONTASPAGAR", w.Chave)
        .Set("PGTO_CODIGO", out_.PgtoCodigo)
        .Set("PGTO_ORIGEM", out_.PgtoOrigem);
    if (!c.CpfCnpj.isEmpty()) r.More.Set("CHEQ_CPF_CNPJ", c.CpfCnpj);
    // The commission payment the instalment belongs to: the commissions find its cheques by it.
    if (w.Comissoes && *w.Comissoes > 0) r.More.Set("CHEQUES_COMISSOES_CODIGO", *w.Comissoes);
    if (!troco) {
        r.More.Set("DS_REPASSADO", c.Repassado);
        if (w.Cliente) r.More.Set("COD_CLIENTE_REPASSADO", *w.Cliente);
        else if (w.Funcionario) r.More.Set("COD_FUNCIONARIO_REPASSADO", *w.Funcionario);
    }
    AddCheque(db_, r);
}

void TPayment::Posting(const TPayableRow& l, const TPaymentPosting& p)
{
    // The account comes from the payment and the classification from the instalment; the movement
    // itself supplies the text, form and amounts.
    if (p.Banco) {
        TBankMovement m;
        m.Conta = IfPositive(p_.Conta);
        m.Data = p_.Data;
        m.Descricao = p.Descricao;
        m.Forma = p.Forma;
        m.Nf = l.Nf;
        m.Debito = p.Debito;
        m.Credito = p.Credito;
        m.Setor = l.Setor;
        m.Departamento = l.Departamento;
        m.Usuario = p_.Usuario;
        m.Ecf = IfPositive(p_.Ecf);
        m.NotaFiscal = l.NotaFiscal;
        m.Cliente = l.Cliente;
        m.Funcionario = l.Funcionario;
        m.More.Set("PGTO_CODIGO", out_.PgtoCodigo);
        if (l.Comissoes) m.More.Set("CAIXABANCO_COMISSOES_CODIGO", *l.Comissoes);
        AddBank(db_, m);
        return;
    }
    // The register is the general one if it is positive, else the payment's own: general 5 and own
    // 2 give 5, general 0 and own 2 give 2, and with neither positive it stays empty.
    TCashMovement m;
    m.Data = p_.Data;
    m.Descricao = p.Descricao;
    m.Forma = p.Forma;
    m.Nf = l.Nf;
    m.Debito = p.Debito;
    m.Credito = p.Credito;
    m.Setor = l.Setor;
    m.Departamento = l.Departamento;
    m.Usuario = p_.Usuario;
    // Every payment is in the general register when the installation has one.
    m.Ecf = IfPositive(IfPositive(p_.CaixaGeral) ? p_.CaixaGeral : p_.Ecf);
    m.Cliente = l.Cliente;
    m.Funcionario = l.Funcionario;
    if (l.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *l.Comissoes);
    if (l.PlanoContas && *l.PlanoContas > 0) m.More.Set("PLANOCONTAS_CODIGO", *l.PlanoContas);
    // A credit line is tied to the instalment's number and invoice and carries no PGTO_CODIGO, so
    // a search by payment code does not return it.
    if (p.CreditLine) {
        m.More.Set("PARCELA", PositiveOrNull(l.Parcela));
        m.NotaFiscal = l.NotaFiscal;
    } else {
        m.More.Set("PGTO_CODIGO", out_.PgtoCodigo);
    }
    AddCash(db_, m);
}

// Writes the instalment first, then the customer's credit, then the postings. When credit was
// spent, one call handles both the spending and the credit change, so the second branch must not
// run as well.
void TPayment::Settle(const TPayableShare& s)
{
    const TPayableAmounts& v = s.Valores;
    TColumns set;
    // Setting USUARIO_DESFEZ and CREDITO_ESTORNADO to null wipes the traces of an earlier undo;
    // with the second left at 'S', ReversePaymentCredit would skip this payment.
    set.Set("BO_RECEBIDA", QStringLiteral("S"))
        .Set("PGTO_CODIGO", out_.PgtoCodigo)
        .Set("PGTO_ORIGEM", out_.PgtoOrigem)
        .Set("DT_PAGAMENTO", When(p_.Data))
        .Set("DIAS_ATRASO", p_.DiasAtraso)
        .Set("USUARIO_CODIGO", p_.UsuarioParcelas)
        .Set("USUARIO_DESFEZ", QVariant())
        .Set("CREDITO_ESTORNADO", QVariant())
        .Set("ECF_CODIGO", PositiveOrNull(p_.Ecf))
        .Set("BANDEIRA", p_.Bandeira.isEmpty() ? QVariant() : QVariant(p_.Bandeira))
        .Set("PARCELAS_CARTAO", p_.ParcelasCartao)
        .Set("VL_RECEBER", Money(v.Receber))
        .Set("VL_REC_DINHEIRO", Money(v.Dinheiro))
        .Set("VL_REC_BANCO", Money(v.Banco))
        .Set("VL_REC_CHEQUE", Money(v.Cheque))
        .Set("VL_REC_CREDCLI", Money(v.CredCli))
        .Set("VL_TROCO_DINHEIRO", Money(v.TrocoDinheiro))
        .Set("VL_TROCO_CREDCLI", Money(v.TrocoCredito))
        .Set("VL_TROCO_CHEQUE", Money(v.TrocoCheque))
        .Set("VL_TROCO_BANCO", Money(rtl::Currency()))
        .Set("VLR_JUROS", Money(v.Juros))
        .Set("VLR_DESCONTO", Money(v.Desconto));
    // Without an account or a new due date the column is left out of the update and keeps its
    // value.
    if (IfPositive(p_.Conta)) set.Set("COD_CONTAS_EMPRESA", *p_.Conta);
    if (s.Vencimento) set.Set("DT_VENCIMENTO", When(*s.Vencimento));
    ChangePayables(db_, TPayables::Instalment, s.Row.Chave, set);
    // The credit spent must be on the balance, whatever change the payment gives back as credit.
    if (s.Row.Cliente && s.Valores.CredCli > rtl::Currency())
        ChangeCoveredCredit(db_, *s.Row.Cliente, s.CreditChange, s.Valores.CredCli, TCreditBalance::Pagar);
    else if (s.Row.Cliente && s.CreditChange != rtl::Currency())
        GiveCredit(db_, *s.Row.Cliente, s.CreditChange, TCreditBalance::Pagar);
    for (const TPaymentPosting& m : s.Postings) Posting(s.Row, m);
}

// Opens a new unpaid payable for what is still owed, built from the last instalment. It carries
// the payment's origin, which is what UndoPayment passes to DeletePaymentRemainder. Run calls it
// after checking that Restante is present and above zero.
void TPayment::Remainder(const TPayableRow& l)
{
    TPayable r;
    r.Moeda = 1;
    r.Restante = 1;
    r.PagarId = IfPositive(l.PagarId);
    r.PgtoOrigem = out_.PgtoOrigem;
    r.Funcionario = IfPositive(l.Funcionario);
    r.Cliente = IfPositive(l.Cliente);
    r.UsuarioLancou = p_.UsuarioNome;
    // A zero date means there is none, and is left unset rather than written as day 0.
    if (l.DataConta > 0) r.DataConta = l.DataConta;
    r.Departamento = l.Departamento;
    r.More.Set("NF", l.Nf);
    r.Setor = l.Setor;
    r.Parcela = l.Parcela;
    r.TotParcelas = l.TotParcelas;
    r.Recebida = QStringLiteral("N");
    if (l.Vencimento > 0) r.Vencimento = l.Vencimento;
    r.Valor = p_.Restante->Valor;
    // With discount and interest at zero, the amount to pay equals the value of the remainder.
    r.More.Set("VL_RECEBER", Money(p_.Restante->Valor))
        .Set("VLR_DESCONTO", Money(rtl::Currency()))
        .Set("VLR_JUROS", Money(rtl::Currency()));
    r.Descricao = p_.Restante->Descricao;
    if (IfPositive(p_.Conta)) r.More.Set("COD_CONTAS_EMPRESA", *p_.Conta);
    if (l.Comissoes && *l.Comissoes > 0) r.More.Set("PARCPAGAR_COMISSOES_CODIGO", *l.Comissoes);
    // Kept with the remainder so that it stays in the same document and classification.
    r.NotaFiscal = l.NotaFiscal;
    r.Empresa = l.Empresa;
    r.PlanoContas = l.PlanoContas;
    r.Ecf = IfPositive(p_.Ecf);
    if (l.Fornecedor) r.More.Set("COD_FORNECEDOR", *l.Fornecedor);
    if (l.NotaFiscalCompra) r.More.Set("NOTAFISCAL", *l.NotaFiscalCompra);
    out_.Restante = AddPayable(db_, r);
}

TPayablePaid TPayment::Run()
{
    // The steps below take the first and last share without a test, which is undefined on an empty
    // list.
    if (p_.Shares.isEmpty()) throw rtl::Exception(QStringLiteral("Pagamento sem parcelas."));
    // Comes before the transaction and before any code is drawn, so a locked period costs neither
    // a row nor a generator number.
    CheckLocks();
    TTransactionGuard guard(&db_, QStringLiteral("pagamento de contas a pagar"));
    out_.PgtoCodigo = PaymentCode(db_, "GEN_PAGAR_PGTO_ID");
    // A remainder keeps the origin of the payment it came from: the undo finds the chain by it.
    const std::optional<int> origem = IfPositive(p_.Shares.last().Row.PgtoOrigem);
    // An instalment that already has origin 7 passes 7 on to this payment and its remainder; an
    // instalment with no origin starts a new chain.
    out_.PgtoOrigem = origem ? *origem : PaymentCode(db_, "GEN_PAGAR_ORIGEM_ID");
    // Must precede Settle: the credit the old payment spent has to be back on the balance before
    // the new one is tested against it.
    if (p_.Redo) Redo();
    for (const TPaymentPosting& m : p_.ChangeCheques) Posting(p_.Shares.first().Row, m);
    for (const TPaymentCheque& c : p_.Given) Cheque(c, false);
    for (const TPaymentCheque& c : p_.Change) Cheque(c, true);
    for (const TPayableShare& s : p_.Shares) Settle(s);
    for (const TPaymentPosting& m : p_.PaymentCheques) Posting(p_.Shares.last().Row, m);
    // A remainder of zero or less creates no payable, and out_.Restante stays as it was.
    if (p_.Restante && p_.Restante->Valor > rtl::Currency()) Remainder(p_.Shares.last().Row);
    guard.Commit();
    return out_;
}

} // namespace

TPayablePaid PayPayable(TDatabase& db, const TPayablePayment& p) { return TPayment(db, p).Run(); }

} // namespace MoneyRows
