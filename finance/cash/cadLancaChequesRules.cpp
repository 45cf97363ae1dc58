/*
 * Holds the rules and database work behind entering a cheque: default values, commissions, lists
 * to pick from, reading and saving. Save() is the centre: Prepare() checks and completes the input
 * without touching the database, then one transaction writes the cheque row and brings its cash
 * and bank rows into line. ReadEntry() and ChequeRow() are the two directions between a table row
 * and TEntry. Refusals, and database errors raised while writing, come back in TSaveResult with
 * the field to focus.
 */
#include "finance/cash/cadLancaChequesRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

#include <cmath>
#include <memory>

namespace cadLancaChequesRules {

using rtl::Currency;

namespace {

// Keeps null apart from 0, since AsInteger() alone would give 0 for both.
std::optional<int> LcOptInt(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}
// The value passes through a double, so it is rounded to four decimals; without that, Save() could
// miss that a posted row equals the old cheque value.
Currency LcAmount(TField* f) { return f->IsNull() ? Currency() : rtl::RoundDecimals(Currency(f->AsFloat()), 4); }
// This helper and the next two turn empty text, a missing code and date 0 into null, so that the
// columns do not hold a blank or a zero instead.
QVariant LcTextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant LcIntOrNull(std::optional<int> v) { return v ? QVariant(*v) : QVariant(); }
QVariant LcWhenOrNull(rtl::TDateTime d) { return d == 0 ? QVariant() : MoneyRows::When(d); }

// Binds the parameters by position, so params must follow the order of the placeholders, whether
// these are written as ? or by name. The caller owns the open query.
std::unique_ptr<TQuery> LcOpen(TDatabase& db, const QString& sql, const QVariantList& params)
{
    auto q = std::make_unique<TQuery>(&db);
    q->SQL.Add(sql);
    for (int i = 0; i < params.size(); ++i) q->Params()[i].SetValue(params[i]);
    q->Open();
    return q;
}

} // namespace

// ---- The previous cheque ------------------------------------------------------------------

TRepeat Repeat(const TPrevious& p)
{
    // Proposes the next cheque of a run: number 120 predated 10/03 becomes 121 predated 10/04,
    // with the same value and sector. A date of 0 stays 0, because adding a month would turn it
    // into a real date.
    TRepeat r;
    r.NrCheque = p.NrCheque + 1;
    r.Valor = p.Valor;
    r.Predatado = p.Predatado == 0 ? 0 : rtl::IncMonth(std::floor(p.Predatado), 1);
    r.Setor = p.Setor;
    return r;
}

// ---- Commissions --------------------------------------------------------------------------

Currency CommissionValue(Currency valor, Currency pct) { return rtl::RoundCents(valor * pct / Currency(100)); }

// The inverse of CommissionValue(): 30.00 on 1200.00 gives 2.50 percent. A zero cheque value
// returns 0 before the division. As both ways round to cents, going there and back can shift the
// figure: 10.00 on 300.00 gives 3.33 percent, and that gives 9.99.
Currency CommissionPct(Currency valor, Currency vlComissao)
{
    if (valor == Currency()) return Currency();
    return rtl::RoundCents(vlComissao * Currency(100) / valor);
}

TEmployeeRates EmployeeRates(TDatabase& db, int codFuncionario)
{
    auto q = LcOpen(
        db, QStringLiteral("SELECT PC_CHEQUE, PC_SERVICO, PC_PRODUTO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = :pFunc"),
        {codFuncionario});
    TEmployeeRates r;
    // An unknown employee gets the default rates rather than an error.
    if (q->IsEmpty()) return r;
    r.Cheque = LcAmount(q->Fields(0));
    r.Servico = LcAmount(q->Fields(1));
    r.Produto = LcAmount(q->Fields(2));
    return r;
}

bool AsksKind(const TEmployeeRates& r) { return r.Servico > Currency() || r.Produto > Currency(); }

// 0 means nothing was chosen: with a cheque rate of 2, a choice of 0 applies 2 and a choice of 3
// applies 3.
Currency AppliedPct(Currency chosen, Currency pcCheque) { return chosen > Currency() ? chosen : pcCheque; }

QList<TKind> Kinds(const TEmployeeRates& r)
{
    return {{QStringLiteral("CHEQUE"), r.Cheque},
            {QStringLiteral("PRODUTO"), r.Produto},
            {QStringLiteral("SERVICO"), r.Servico},
            {QStringLiteral("OUTROS"), Currency()}};
}

// Unreadable text counts as 0, which AppliedPct() takes as no choice.
Currency ConfirmedPct(const QString& typed)
{
    Currency c;
    if (!rtl::TryStrToCurr(typed.trimmed(), c)) return Currency();
    return rtl::RoundDecimals(c, 4);
}

// Derives the amount from the percentage. Without an employee all three parts are cleared, so no
// commission stays behind without someone to receive it.
TCommission FromPct(Currency valor, TCommission c)
{
    if (!c.Funcionario) return {std::nullopt, Currency(), Currency()};
    c.Valor = CommissionValue(valor, c.Pct);
    return c;
}

// Derives the percentage from the amount: 25.00 on a cheque of 1000.00 gives 2.50. While the
// cheque has no value that cannot be worked out, so an existing percentage is kept and the amount
// follows it, giving 0.00 on a value of 0. Without an employee nothing is changed, unlike in
// FromPct().
TCommission FromValue(Currency valor, TCommission c)
{
    if (!c.Funcionario) return c;
    if (valor > Currency()) c.Pct = CommissionPct(valor, c.Valor);
    else if (c.Pct > Currency()) c.Valor = CommissionValue(valor, c.Pct);
    return c;
}

// ---- Company accounts ---------------------------------------------------------------------

QString AccountText(const TAccount& a)
{
    QString s = a.Banco + QStringLiteral(" - ") + a.Titular + QStringLiteral(" - AG:") + a.Agencia;
    // The first digit is left out with its label when blank, while the second label is always
    // written, as in AG:0012 CONTA:345 DÍG:6.
    if (!a.Digito.trimmed().isEmpty()) s += QStringLiteral(" DÍG:") + a.Digito;
    s += QStringLiteral(" CONTA:") + a.Conta + QStringLiteral(" DÍG:") + a.Digito2;
    return s;
}

QList<TAccount> Accounts(TDatabase& db)
{
    // The inner join leaves out accounts whose bank is not in BANCOS. The account code breaks
    // ties, so accounts at one bank keep a stable order.
    auto q = LcOpen(
        db,
        QStringLiteral("SELECT C.COD_CONTAS_EMPRESA, B.BANCO, C.TITULAR, C.AGENCIA, C.DIGITO, C.CONTA, C.DIGITO2 "
                       "FROM CONTAS_EMPRESAS C JOIN BANCOS B ON B.COD_BANCO = C.COD_BANCO "
                       "ORDER BY B.BANCO, C.COD_CONTAS_EMPRESA"),
        {});
    QList<TAccount> out;
    for (; !q->Eof(); q->Next())
        out.append({q->Fields(0)->AsInteger(), q->Fields(1)->AsString(), q->Fields(2)->AsString(),
                    q->Fields(3)->AsString(), q->Fields(4)->AsString(), q->Fields(5)->AsString(),
                    q->Fields(6)->AsString()});
    return out;
}

// Gives -1 for an empty list, else a valid index: the previous account if it is still listed,
// otherwise 0.
int PreviousAccountIndex(const QList<TAccount>& accounts, std::optional<int> previous)
{
    if (accounts.isEmpty()) return -1;
    int found = 0;
    for (int i = 0; i < accounts.size(); ++i)
        if (previous && accounts[i].Codigo == *previous) found = i;
    return found;
}

std::optional<TAccountCopy> ReadAccount(TDatabase& db, int codContasEmpresa)
{
    auto q =
        LcOpen(db,
               QStringLiteral(
                   "SELECT COD_CONTAS_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, DIGITO2, TITULAR, CPF_CNPJ, "
                   "COD_PAIS, COD_ESTADO, COD_IBGE FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"),
               {codContasEmpresa});
    if (q->IsEmpty()) return std::nullopt;
    TAccountCopy a;
    a.Codigo = q->Fields(0)->AsInteger();
    a.CodBanco = LcOptInt(q->Fields(1));
    a.TipoConta = q->Fields(2)->AsString();
    a.Agencia = q->Fields(3)->AsString();
    a.DigitoA = q->Fields(4)->AsString();
    a.Conta = q->Fields(5)->AsString();
    a.DigitoC = q->Fields(6)->AsString();
    a.Titular = q->Fields(7)->AsString();
    // Reduced to digits, the same form in which ChequeRow() stores it on the cheque.
    a.CpfCnpj = FuncoesU::OnlyDigits(q->Fields(8)->AsString());
    a.CodPais = LcOptInt(q->Fields(9));
    a.CodEstado = q->Fields(10)->AsString();
    a.CodIbge = q->Fields(11)->AsString();
    return a;
}

// ---- Fleet ---------------------------------------------------------------------------------

QList<TVehicle> Fleet(TDatabase& db, int codCliente)
{
    auto q =
        LcOpen(db,
               QStringLiteral("SELECT F.FROTA_CODIGO, P.NOME_PRODUTO, P.NOME_VULGAR, F.FROTA_CHASSIS FROM CAD_FROTA F "
                              "JOIN PRODUTOS P ON P.COD_PRODUTO = F.FROTA_PRODUTOS_CODIGO "
                              "WHERE F.FROTA_CLIENTES_CODIGO = ? ORDER BY P.NOME_PRODUTO, P.NOME_VULGAR"),
               {codCliente});
    QList<TVehicle> out;
    for (; !q->Eof(); q->Next())
        out.append({q->Fields(0)->AsInteger(), q->Fields(1)->AsString() + QStringLiteral(" - ") +
                                                   q->Fields(2)->AsString() + QStringLiteral(" - ") +
                                                   q->Fields(3)->AsString()});
    return out;
}

// ---- The cheque ----------------------------------------------------------------------------

std::optional<TEntry> ReadEntry(TDatabase& db, int nrSeq)
{
    // A row whose CHEQUE_TROCO is not N gives nullopt, just like an unknown NR_SEQ. The fields are
    // read by position below, so a column inserted in the middle of the SELECT would shift every
    // later index.
    auto q = LcOpen(
        db,
        QStringLiteral("SELECT NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_EMISSAO, DT_PREDATADO, CIDADE, TITULAR, "
                       "CHEQ_CPF_CNPJ, CHEQ_AGENCIA, CHEQ_DIGITO_A, CHEQ_CONTA, CHEQ_DIGITO_C, COD_CLIENTE, "
                       "COD_CONTAS_EMPRESA, COD_DEPARTAMENTO, COD_SETOR, SN_EMPRESA, DT_MOVIMENTO, CHEQ_TP_CONTA, "
                       "CHEQUE_DESDE, COD_ESTADO, COD_IBGE, CHEQ_OBS, COD_PAIS, FROTA_CODIGO, "
                       "COD_CLIENTE_REPASSADO, STATUS, DS_REPASSADO, COD_FUNCIONARIO, PC_COMISSAO, VL_COMISSAO, "
                       "COD_FUNCIONARIO2, PC_COMISSAO2, VL_COMISSAO2, CHEQ_VL_NEGOCIADO, CHEQ_TX_JUROS "
                       "FROM CHEQUES WHERE NR_SEQ = ? AND CHEQUE_TROCO = 'N'"),
        {nrSeq});
    if (q->IsEmpty()) return std::nullopt;
    TEntry e;
    ChequesRules::TCheque& c = e.Base;
    auto F = [&](int i) { return q->Fields(i); };
    c.NrSeq = F(0)->AsInteger();
    c.NrCheque = F(1)->AsInteger();
    c.CodBanco = LcOptInt(F(2));
    c.Valor = LcAmount(F(3));
    // Null dates become 0, the value that Prepare() and Save() test as no date.
    c.Emissao = F(4)->IsNull() ? 0 : F(4)->AsDateTime();
    c.Predatado = F(5)->IsNull() ? 0 : F(5)->AsDateTime();
    c.Cidade = F(6)->AsString();
    c.Titular = F(7)->AsString();
    c.CpfCnpj = F(8)->AsString();
    c.Agencia = F(9)->AsString();
    c.DigitoA = F(10)->AsString();
    c.Conta = F(11)->AsString();
    c.DigitoC = F(12)->AsString();
    c.CodCliente = LcOptInt(F(13));
    c.CodContasEmpresa = LcOptInt(F(14));
    c.CodDepartamento = F(15)->AsInteger();
    c.CodSetor = F(16)->IsNull() ? 0 : F(16)->AsInteger();
    c.SnEmpresa = F(17)->AsString();
    e.Movimento = F(18)->IsNull() ? 0 : F(18)->AsDateTime();
    e.TipoConta = F(19)->AsString();
    e.Desde = F(20)->AsString();
    e.CodEstado = F(21)->AsString();
    e.CodIbge = F(22)->AsString();
    e.Obs = F(23)->AsString();
    e.CodPais = LcOptInt(F(24));
    e.Frota = LcOptInt(F(25));
    e.ClienteRepassado = LcOptInt(F(26));
    e.Status = F(27)->AsString();
    e.DsRepassado = F(28)->AsString();
    e.Comissao1 = {LcOptInt(F(29)), LcAmount(F(30)), LcAmount(F(31))};
    e.Comissao2 = {LcOptInt(F(32)), LcAmount(F(33)), LcAmount(F(34))};
    e.Negociado = LcAmount(F(35));
    e.TxJuros = LcAmount(F(36));
    return e;
}

// COD_CLIENTE and NOME_RAZAO appear twice, for the issuer and for the recipient, so the fields are
// read by position. Outer joins keep the row when one of the names is missing; an unknown cheque
// gives an empty TNames.
TNames ReadNames(TDatabase& db, int nrSeq)
{
    auto q =
        LcOpen(db,
               QStringLiteral(
                   "SELECT E.COD_CLIENTE, E.NOME_RAZAO, D.COD_CLIENTE, D.NOME_RAZAO, F.NM_FUNCIONARIO FROM CHEQUES C "
                   "LEFT OUTER JOIN CLIENTES E ON E.COD_CLIENTE = C.COD_CLIENTE "
                   "LEFT OUTER JOIN CLIENTES D ON D.COD_CLIENTE = C.COD_CLIENTE_REPASSADO "
                   "LEFT OUTER JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = C.COD_FUNCIONARIO_REPASSADO "
                   "WHERE C.NR_SEQ = :pCheque"),
               {nrSeq});
    TNames n;
    if (q->IsEmpty()) return n;
    n.Emitente = LcOptInt(q->Fields(0));
    n.NomeEmitente = q->Fields(1)->AsString();
    n.Destinatario = LcOptInt(q->Fields(2));
    n.NomeDestinatario = q->Fields(3)->AsString();
    n.Funcionario = q->Fields(4)->AsString();
    return n;
}

// ---- Save ----------------------------------------------------------------------------------

TSaveResult Prepare(const TSaveInput& in)
{
    // Works on a copy of the cheque and returns at the first failed check, so the order of the
    // checks decides which message and focus the user sees. A refused result still carries the
    // changes made up to that point.
    TSaveResult r;
    r.Cheque = in.Cheque;
    TEntry& e = r.Cheque;
    ChequesRules::TCheque& c = e.Base;
    if (in.Emitente >= 0) c.CodCliente = in.Emitente;
    else c.CodCliente.reset();
    // Recipient code, status and text are set or cleared together, so the cheque cannot keep the
    // passed-on status without a recipient. A negative code means none; 0 is a valid code.
    if (in.Destinatario >= 0) {
        e.ClienteRepassado = in.Destinatario;
        e.Status = ChequesRules::Status::Repassado;
        e.DsRepassado = in.DestinatarioTexto;
    } else {
        e.ClienteRepassado.reset();
        e.Status.clear();
        e.DsRepassado.clear();
    }
    // An unset vehicle leaves the one already on the cheque.
    if (in.Veiculo) e.Frota = in.Veiculo;
    auto refuse = [&](const QString& text, TFoco f) {
        r.Refusal = text;
        r.Focus = f;
        return r;
    };
    if (in.EmpresaMode && in.AccountText.trimmed().isEmpty()) return refuse(kObrigatorios, TFoco::Conta);
    if (c.Valor <= Currency()) return refuse(kValorZero, TFoco::Valor);
    c.CodContasEmpresa = in.Conta;
    // The columns the cheque requires, each named as the post names it.
    struct TRequired {
        bool Missing;
        const char* Column;
        TFoco Field;
    } required[] = {
        {c.NrCheque <= 0, "NR_CHEQUE", TFoco::NrCheque},
        {!c.CodBanco, "COD_BANCO", TFoco::Banco},
        {c.Titular.trimmed().isEmpty(), "TITULAR", TFoco::Titular},
        {c.CodDepartamento <= 0, "COD_DEPARTAMENTO", TFoco::Departamento},
        {c.Predatado == 0, "DT_PREDATADO", TFoco::Predatado},
    };
    // Only the first missing column is reported: a cheque with neither number nor bank is refused
    // for NR_CHEQUE.
    for (const TRequired& q : required)
        if (q.Missing)
            return refuse(QStringLiteral("O campo '%1' deve ter um valor").arg(QLatin1String(q.Column)), q.Field);
    return r;
}

namespace {

// Expects an entry that passed Prepare(): DT_PREDATADO and TITULAR are written without a null case
// because both were checked there.
MoneyRows::TChequeRow ChequeRow(const TEntry& e, bool novo)
{
    const ChequesRules::TCheque& c = e.Base;
    MoneyRows::TChequeRow row;
    row.NrCheque = c.NrCheque;
    row.CodBanco = c.CodBanco;
    row.Valor = c.Valor;
    row.Departamento = c.CodDepartamento;
    row.Setor = c.CodSetor;
    MoneyRows::TColumns& m = row.More;
    m.Set("COD_CLIENTE", LcIntOrNull(c.CodCliente)).Set("COD_CONTAS_EMPRESA", LcIntOrNull(c.CodContasEmpresa));
    m.Set("COD_CLIENTE_REPASSADO", LcIntOrNull(e.ClienteRepassado)).Set("STATUS", LcTextOrNull(e.Status));
    m.Set("DS_REPASSADO", LcTextOrNull(e.DsRepassado)).Set("FROTA_CODIGO", LcIntOrNull(e.Frota));
    m.Set("DT_EMISSAO", LcWhenOrNull(c.Emissao)).Set("DT_PREDATADO", MoneyRows::When(std::floor(c.Predatado)));
    m.Set("TITULAR", c.Titular).Set("CIDADE", LcTextOrNull(c.Cidade));
    m.Set("CHEQ_CPF_CNPJ", LcTextOrNull(FuncoesU::OnlyDigits(c.CpfCnpj)));
    m.Set("CHEQ_TP_CONTA", LcTextOrNull(e.TipoConta)).Set("CHEQ_AGENCIA", LcTextOrNull(c.Agencia));
    m.Set("CHEQ_DIGITO_A", LcTextOrNull(c.DigitoA)).Set("CHEQ_CONTA", LcTextOrNull(c.Conta));
    m.Set("CHEQ_DIGITO_C", LcTextOrNull(c.DigitoC)).Set("CHEQUE_DESDE", LcTextOrNull(e.Desde));
    m.Set("COD_PAIS", LcIntOrNull(e.CodPais))
        .Set("COD_ESTADO", LcTextOrNull(e.CodEstado))
        .Set("COD_IBGE", LcTextOrNull(e.CodIbge));
    m.Set("COD_FUNCIONARIO", LcIntOrNull(e.Comissao1.Funcionario))
        .Set("PC_COMISSAO", MoneyRows::Money(e.Comissao1.Pct));
    m.Set("VL_COMISSAO", MoneyRows::Money(e.Comissao1.Valor));
    m.Set("COD_FUNCIONARIO2", LcIntOrNull(e.Comissao2.Funcionario))
        .Set("PC_COMISSAO2", MoneyRows::Money(e.Comissao2.Pct));
    m.Set("VL_COMISSAO2", MoneyRows::Money(e.Comissao2.Valor));
    m.Set("CHEQ_VL_NEGOCIADO", MoneyRows::Money(e.Negociado)).Set("CHEQ_TX_JUROS", MoneyRows::Money(e.TxJuros));
    m.Set("CHEQ_OBS", LcTextOrNull(e.Obs));
    // Set on insert only. An edit does not pass these columns on, so saving a correction does not
    // reset SN_COMPENSADO, VOLTOU or DT_MOVIMENTO.
    if (novo) {
        m.Set("SN_EMPRESA", c.SnEmpresa.isEmpty() ? QStringLiteral("N") : c.SnEmpresa);
        m.Set("SN_COMPENSADO", QStringLiteral("N")).Set("CHEQUE_TROCO", QStringLiteral("N")).Set("VOLTOU", 0);
        m.Set("DT_MOVIMENTO", LcWhenOrNull(e.Movimento));
    }
    return row;
}

struct TPosted {
    int Key = 0;
    rtl::TDateTime Data = 0;
    Currency Debito, Credito;
    std::optional<int> Setor;
};

// Reads the rows with no USUARIO_EXCLUIU, in key order; Save() relies on that order when it takes
// the first cash row as the entry row.
QList<TPosted> PostedRows(TDatabase& db, bool banco, int nrSeq)
{
    auto q = LcOpen(
        db,
        banco ? QStringLiteral("SELECT COD_CAIXA_BANCO, DT_CAIXA_BANCO, DEBITO, CREDITO, COD_SETOR FROM CAIXA_BANCO "
                               "WHERE NR_SEQ_CHEQUE = ? AND USUARIO_EXCLUIU IS NULL ORDER BY COD_CAIXA_BANCO")
              : QStringLiteral("SELECT COD_CAIXA, DT_CAIXA, DEBITO, CREDITO, COD_SETOR FROM CAIXA "
                               "WHERE NR_SEQ_CHEQUE = :pCheq AND USUARIO_EXCLUIU IS NULL ORDER BY COD_CAIXA"),
        {nrSeq});
    QList<TPosted> out;
    for (; !q->Eof(); q->Next())
        out.append({q->Fields(0)->AsInteger(), q->Fields(1)->IsNull() ? 0 : q->Fields(1)->AsDateTime(),
                    LcAmount(q->Fields(2)), LcAmount(q->Fields(3)), LcOptInt(q->Fields(4))});
    return out;
}

QString BankName(TDatabase& db, std::optional<int> codBanco)
{
    if (!codBanco) return QString();
    return db.QueryValue(QStringLiteral("SELECT BANCO FROM BANCOS WHERE COD_BANCO = ?"), {*codBanco}).toString();
}

} // namespace

// Returns before any write when Prepare() refuses or when Settlement is set; in the second case
// the caller gets the checked cheque and nothing is stored.
TSaveResult Save(TDatabase& db, const TSaveInput& in, const TContext& ctx)
{
    TSaveResult r = Prepare(in);
    if (!r.Ok() || in.Settlement) return r;
    const TEntry& e = r.Cheque;
    const ChequesRules::TCheque& c = e.Base;
    const bool terceiro = c.SnEmpresa != QLatin1String("S");
    const rtl::TDateTime dataCaixa = c.Emissao == 0 ? ctx.Now : c.Emissao;
    try {
        TTransactionGuard guard(&db, QStringLiteral("LancaCheque"));
        Currency antigo;
        if (in.Novo) {
            MoneyRows::TChequeRow row = ChequeRow(e, true);
            // A number reserved earlier, as by CompanyChangeCheque(), is kept; otherwise one is
            // drawn here. e and c refer into r.Cheque, so the number assigned below reaches them
            // too.
            row.Key = c.NrSeq > 0 ? c.NrSeq : ChequesRules::NextNrSeq(db);
            r.Cheque.Base.NrSeq = MoneyRows::AddCheque(db, row);
            if (r.Cheque.Base.NrSeq <= 0) r.Cheque.Base.NrSeq = *row.Key;
        } else {
            // The row is locked before the old value is read, and that value is read before
            // ChangeCheque() overwrites it; the loops below need it to recognise the rows to
            // change.
            MoneyRows::LockRow(db, MoneyRows::TTable::Cheques, c.NrSeq);
            antigo = rtl::RoundDecimals(
                Currency(db.QueryValue(QStringLiteral("SELECT VL_CHEQUE FROM CHEQUES WHERE NR_SEQ = ?"), {c.NrSeq})
                             .toDouble()),
                4);
            MoneyRows::ChangeCheque(db, c.NrSeq, ChequeRow(e, false));
        }
        const int nrSeq = r.Cheque.Base.NrSeq;
        // The rows posted before: only those carrying the old face value follow the new one (a
        // custody fee or an exchange row keeps its own amount).
        const QList<TPosted> caixa = in.Novo ? QList<TPosted>() : PostedRows(db, false, nrSeq);
        const QList<TPosted> banco = in.Novo ? QList<TPosted>() : PostedRows(db, true, nrSeq);
        // skip means that no entry row has to be written. It starts true when cash rows exist,
        // since the entry is then already posted; the emission date and LancarCaixa can still
        // change that.
        bool skip = !caixa.isEmpty();
        if (!in.Novo && antigo != c.Valor) {
            for (const TPosted& p : caixa) {
                MoneyRows::TCashMovement m;
                // With an old value of 500.00 and a new one of 650.00, a credit of 500.00 becomes
                // 650.00 and a debit of 12.00 is left alone.
                if (p.Debito > Currency() && p.Debito == antigo) m.Debito = c.Valor;
                if (p.Credito > Currency() && p.Credito == antigo) m.Credito = c.Valor;
                if (m.Debito || m.Credito) MoneyRows::ChangeCash(db, p.Key, m);
            }
        }
        for (const TPosted& p : banco) {
            MoneyRows::TBankMovement m;
            if (antigo != c.Valor) {
                if (p.Debito > Currency() && p.Debito == antigo) m.Debito = c.Valor;
                if (p.Credito > Currency() && p.Credito == antigo) m.Credito = c.Valor;
            }
            // A bank row follows the emission date only if it has the cheque's own sector; rows
            // under other sectors, or none, keep their dates.
            if (c.Emissao != 0 && p.Setor && *p.Setor == c.CodSetor && p.Data != c.Emissao) m.Data = c.Emissao;
            if (m.Debito || m.Credito || m.Data != 0) MoneyRows::ChangeBank(db, p.Key, m);
        }
        // A new emission date moves the cheque's own entry row (its first cash row); the rows of
        // its later movements keep their dates.
        std::optional<int> entrada;
        // With no cash row yet a new one is to be added; a first row with another date is to be
        // rewritten through entrada; a first row with the same date leaves skip true.
        if (c.Emissao != 0 && (caixa.isEmpty() || caixa.first().Data != c.Emissao)) {
            skip = false;
            if (!caixa.isEmpty()) entrada = caixa.first().Key;
        }
        if (!in.LancarCaixa) skip = true;
        // Only a cheque whose SnEmpresa is not S gets a cash entry; for a company cheque this step
        // is passed over even when skip is false.
        if (!skip && terceiro) {
            MoneyRows::TCashMovement m;
            m.Data = dataCaixa;
            m.Descricao = ChequesRules::CashDescription(c.NrCheque, BankName(db, c.CodBanco));
            m.Credito = c.Valor;
            m.Debito = Currency();
            m.Forma = QStringLiteral("CHEQUE");
            m.Setor = c.CodSetor;
            m.Departamento = c.CodDepartamento;
            m.Cliente = c.CodCliente;
            m.NrSeqCheque = nrSeq;
            m.Nf = QString::number(nrSeq);
            m.Usuario = ctx.Usuario;
            m.Ecf = ctx.Ecf;
            if (entrada) {
                MoneyRows::ChangeCash(db, *entrada, m);
                r.CodCaixa = *entrada;
            } else {
                r.CodCaixa = MoneyRows::AddCash(db, m);
            }
        }
        guard.Commit();
        // A written cash row has its own message. Failing that, an edit gets kSalvo only when skip
        // is false, and a new cheque only when it is the company's; otherwise Message stays empty.
        if (r.CodCaixa > 0) r.Message = kNoCaixa;
        else if (!in.Novo ? !skip : !terceiro) r.Message = kSalvo;
    } catch (const rtl::Exception& ex) {
        // The error text becomes the refusal, and Message and CodCaixa are cleared so that the
        // result does not speak of a cash row from a failed transaction.
        r.Refusal = ex.Message();
        r.Focus = TFoco::Nenhum;
        r.Message.clear();
        r.CodCaixa = 0;
    }
    return r;
}

TChangeCheque CompanyChangeCheque(TDatabase& db, rtl::TDateTime data, int departamento, Currency troco,
                                  Currency trocoDinheiro, int cliente, const QString& cidade)
{
    // The part of the change not paid in cash becomes a company cheque: 100.00 with 30.00 in cash
    // gives 70.00. Equal amounts would leave a cheque of 0, so the cash part is then set to 0 and
    // the cheque covers the full 100.00.
    TChangeCheque t;
    t.TrocoDinheiro = trocoDinheiro;
    if (troco == trocoDinheiro) t.TrocoDinheiro = Currency();
    ChequesRules::TCheque& c = t.Cheque;
    // The number is drawn already here, before anything is stored, and Save() keeps it because it
    // is above 0.
    c.NrSeq = ChequesRules::NextNrSeq(db);
    c.Emissao = data;
    c.Predatado = std::floor(data);
    c.CodDepartamento = departamento;
    c.SnEmpresa = QStringLiteral("S");
    c.Valor = rtl::RoundCents(troco - t.TrocoDinheiro);
    c.CodSetor = -7;
    c.CodCliente = cliente;
    c.Cidade = cidade;
    return t;
}

} // namespace cadLancaChequesRules
