/*
 * Holds the cheque's states, the check of its holder's number, the list of cheques still being
 * typed and the saving of a hand-typed cheque. A manual cheque starts from ManualDefaults, which
 * already draws its key, and ends in SaveManual. That runs Check, the required columns and the
 * cash lock before it opens a transaction, then records the cheque and its optional cash row
 * together. Refusals come back as a text with the field to focus.
 */
#include "finance/cash/ChequesRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

#include <cmath>

namespace ChequesRules {

using rtl::Currency;

namespace {

// Day 0 stands for "no date" in these records and is stored as NULL, not as a real day in 1899.
QVariant When(rtl::TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// ---- States --------------------------------------------------------------------------------

const QList<TState>& States()
{
    // Built once on the first call, so the returned reference stays valid while the program runs.
    static const QList<TState> states = {
        {Status::EmAberto, false, 0},
        {Status::Repassado, false, -1},
        {Status::Depositado, false, -1},
        {Status::CompensadoBanco, true, -1},
        {Status::CompensadoDinheiro, true, -1},
        {Status::CustodiadoBanco, true, -1},
        {Status::CompensadoSemMov, true, -1},
        {Status::RecebidoDinheiro, true, -1},
        {Status::PagoDinheiro, true, -1},
        {Status::Voltou1, false, 1},
        {Status::Voltou2, false, 2},
    };
    return states;
}

QString StatusCaption(const QString& status)
{
    // Blank or all spaces reads as open; any other status comes back unchanged, spaces included.
    return status.trimmed().isEmpty() ? QStringLiteral("EM ABERTO") : status;
}

// The three tests compare the beginning only, so "COMPENSADO S/ MOV." belongs to the COMPENSADO
// family. They are case-sensitive, and a leading space makes them fail.
bool IsCompensadoFamily(const QString& status) { return status.left(10) == QLatin1String("COMPENSADO"); }
bool IsCustodiadoFamily(const QString& status) { return status.left(10) == QLatin1String("CUSTODIADO"); }
bool IsVoltouFamily(const QString& status) { return status.left(6) == QLatin1String("VOLTOU"); }

bool IsPassedOn(const QString& status, std::optional<int> codClienteRepassado, int consumidor, bool withDeposit)
{
    if (status == Status::Repassado || (withDeposit && status == Status::Depositado)) return true;
    // A recipient alone is enough, whatever the status, unless it is the consumer code or below 1.
    // With consumidor 1, recipient 7 counts as passed on and recipient 1 does not.
    return codClienteRepassado && *codClienteRepassado >= 1 && *codClienteRepassado != consumidor;
}

// ---- Key -----------------------------------------------------------------------------------

int NextNrSeq(TDatabase& db)
{
    // A Firebird generator advances outside transactions: each call uses up a number even if the
    // cheque is never saved, so gaps in NR_SEQ are normal.
    const int v =
        db.QueryValue(QStringLiteral("SELECT CAST(GEN_ID(GEN_CHEQUES_ID, 1) AS INTEGER) FROM RDB$DATABASE")).toInt();
    // 0 must not get out as a key, because SaveManual takes a key of 0 or less as missing.
    return v == 0 ? 1 : v;
}

// ---- CPF / CNPJ ----------------------------------------------------------------------------

QString CpfCnpjMask(const QString& digits)
{
    // Exactly eleven digits choose the CPF mask; any other count, an empty field included, gets
    // the CNPJ mask.
    return FuncoesU::OnlyDigits(digits).size() == 11 ? QStringLiteral("999.999.999-99;0;_")
                                                     : QStringLiteral("99.999.999/9999-99;0;_");
}

QString CpfCnpjRefusal(const QString& digits)
{
    const QString d = FuncoesU::OnlyDigits(digits);
    // Zeros satisfy the check-digit sum, so both all-zero numbers are refused whatever
    // IsValidCpfCnpj answers.
    const bool zeros = d == QLatin1String("00000000000") || d == QLatin1String("00000000000000");
    if (!zeros && FuncoesU::IsValidCpfCnpj(d)) return QString();
    return d.size() == 11 ? QStringLiteral("C.P.F. Inválido!") : QStringLiteral("C.N.P.J. Inválido!");
}

THolderFill FillFromCustomer(TDatabase& db, const QString& digits, const QString& titular, const QString& cidade)
{
    // Starts from the typed values, which win: the customer found fills only the blank ones. Found
    // tells a missing customer from one that had nothing to fill in.
    THolderFill f{titular, cidade, false};
    const QString d = FuncoesU::OnlyDigits(digits);
    // No digits means no search, so customers registered without a number are not matched.
    if (d.isEmpty()) return f;
    // The register keeps the number with or without its punctuation.
    const QString formatted = d.size() == 11 ? FuncoesU::FormatCpf(d) : FuncoesU::FormatCnpj(d);
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT FIRST 1 C.NOME_RAZAO, M.NOME_MUNICIPIO, E.UF FROM CLIENTES C "
                             "LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE "
                             "LEFT JOIN ESTADOS E ON E.COD_ESTADO = C.COD_ESTADO "
                             "WHERE C.CPF_CNPJ = :pDigitos OR C.CPF_CNPJ = :pFormatado"));
    q.ParamByName("pDigitos").SetAsString(d);
    q.ParamByName("pFormatado").SetAsString(formatted);
    q.Open();
    if (q.IsEmpty()) return f;
    f.Found = true;
    if (f.Titular.trimmed().isEmpty()) f.Titular = q.FieldByName("NOME_RAZAO")->AsString();
    if (f.Cidade.trimmed().isEmpty())
        f.Cidade =
            q.FieldByName("NOME_MUNICIPIO")->AsString() + QStringLiteral(" - ") + q.FieldByName("UF")->AsString();
    return f;
}

// ---- The cheque ----------------------------------------------------------------------------

std::optional<TMode> ParseMode(const QString& word)
{
    // The words must match exactly, in capitals; anything else gives nullopt, which the caller has
    // to handle.
    if (word == QLatin1String("RECEBER")) return TMode::Receber;
    if (word == QLatin1String("MANUAL")) return TMode::Manual;
    if (word == QLatin1String("VALE")) return TMode::Vale;
    return std::nullopt;
}

void TPendingCheques::Insert(const TCheque& c)
{
    // The row joins the list at once, before Post. Cancel relies on that and takes it out again.
    Rows << c;
    Current = int(Rows.size()) - 1;
    State = Inserting;
}

void TPendingCheques::Edit(int index)
{
    // An index outside the list is ignored, and the state and current row stay as they were.
    if (index < 0 || index >= Rows.size()) return;
    Current = index;
    // Cancel puts this copy back, so it has to be taken before the row changes.
    saved_ = Rows[index];
    State = Modifying;
}

void TPendingCheques::Post(const TCheque& c)
{
    // Without a preceding Insert or Edit nothing is written; Current may not point to a row then.
    if (State == Browse) return;
    Rows[Current] = c;
    State = Browse;
}

void TPendingCheques::Cancel()
{
    if (State == Inserting) {
        Rows.removeAt(Current);
        // After a cancelled insert the last remaining row becomes current. With three rows, Insert
        // makes Current 3 and Cancel brings it to 2; with none left it is -1.
        Current = int(Rows.size()) - 1;
    } else if (State == Modifying) {
        Rows[Current] = saved_;
    }
    State = Browse;
}

TCheque ManualDefaults(TDatabase& db, rtl::TDateTime now)
{
    TCheque c;
    c.Emissao = now;
    // The predated day carries no time, while the issue keeps the moment of entry, which
    // SaveManual later uses as the cash date.
    c.Predatado = std::floor(now);
    c.CodDepartamento = db.QueryValue(QStringLiteral("SELECT MIN(COD_DEPARTAMENTO) FROM DEPARTAMENTOS")).toInt();
    c.CodSetor = -3;
    c.NrSeq = NextNrSeq(db);
    return c;
}

TRefusal Check(TDatabase& db, TMode mode, const TCheque& c, const QString& emitente)
{
    // The first failure decides the message and the focus. The amount is checked in every mode,
    // and for RECEBER it is the only check.
    if (c.Valor <= Currency(0)) return {kValorZero, TFocus::Valor};
    if (mode == TMode::Vale) {
        if (!c.CodContasEmpresa) return {kSemConta, TFocus::Conta};
        // An own cheque's number may appear only once per account. NR_SEQ <> ? leaves out the
        // cheque itself, so saving it again is not taken for a repeat. The values must follow the
        // order of the question marks.
        const QVariant found =
            db.QueryValue(QStringLiteral("SELECT FIRST 1 NR_SEQ FROM CHEQUES "
                                         "WHERE COD_CONTAS_EMPRESA = ? AND NR_CHEQUE = ? AND NR_SEQ <> ?"),
                          {*c.CodContasEmpresa, c.NrCheque, c.NrSeq});
        if (found.isValid() && !found.isNull()) return {kRepetido, TFocus::NrCheque};
    }
    if (mode == TMode::Manual) {
        if (!c.CodBanco) return {kSemBanco, TFocus::Banco};
        if (emitente.trimmed().isEmpty()) return {kSemCliente, TFocus::Emitente};
    }
    return {};
}

// ---- Save of a hand-typed cheque -----------------------------------------------------------

QString CashDescription(int nrCheque, const QString& banco)
{
    // The number is padded to two digits: 7 gives "CHEQ. TERCEIRO Nº07 DO BANCO X", and 123 stays
    // 123.
    return QStringLiteral("CHEQ. TERCEIRO Nº") + QStringLiteral("%1").arg(nrCheque, 2, 10, QLatin1Char('0')) +
           QStringLiteral(" DO BANCO ") + banco;
}

TManualResult SaveManual(TDatabase& db, TCheque c, const QString& emitente, const TManualContext& ctx)
{
    TManualResult r;
    // Has to come first: it guarantees the CodBanco that is dereferenced further down for the
    // bank's name.
    r.Refusal = Check(db, TMode::Manual, c, emitente);
    if (!r.Refusal.Ok()) return r;
    // The columns the table requires, refused as the post refuses them.
    const char* missing = c.NrCheque <= 0                 ? "NR_CHEQUE"
                          : c.Cidade.trimmed().isEmpty()  ? "CIDADE"
                          : c.Predatado == 0              ? "DT_PREDATADO"
                          : c.Titular.trimmed().isEmpty() ? "TITULAR"
                                                          : nullptr;
    // Names only the first missing column, in the order of the chain above. With both CIDADE and
    // TITULAR blank, CIDADE is reported.
    if (missing) {
        r.Refusal = {QStringLiteral("O campo '%1' deve ter um valor").arg(QLatin1String(missing)), TFocus::Nenhum};
        return r;
    }
    // One date serves both the lock check and the cash row, so the day tested is the day written.
    // An empty issue date becomes now for the cash only; DT_EMISSAO itself stays NULL.
    const rtl::TDateTime dataCaixa = c.Emissao == 0 ? ctx.Now : c.Emissao;
    if (ctx.LancarCaixa) {
        const QString lock = CaixaRules::CashLockMessage(db, dataCaixa);
        if (!lock.isEmpty()) {
            r.Refusal = {lock, TFocus::Nenhum};
            return r;
        }
    }

    TTransactionGuard guard(&db, QStringLiteral("ChequeTerceiro"));
    // A cheque from ManualDefaults keeps its key. `c` is a copy, so a key drawn here reaches the
    // caller only through the result's NrSeq.
    if (c.NrSeq <= 0) c.NrSeq = NextNrSeq(db);
    MoneyRows::TChequeRow row;
    row.Key = c.NrSeq;
    row.NrCheque = c.NrCheque;
    row.CodBanco = c.CodBanco;
    row.Valor = c.Valor;
    row.Cliente = c.CodCliente;
    row.Conta = c.CodContasEmpresa;
    row.Departamento = c.CodDepartamento;
    row.Setor = c.CodSetor;
    // Any time in the predated value is cut off again here, since the caller may have changed the
    // default.
    row.More.Set("DT_EMISSAO", When(c.Emissao)).Set("DT_PREDATADO", When(std::floor(c.Predatado)));
    row.More.Set("CIDADE", c.Cidade)
        .Set("TITULAR", c.Titular)
        .Set("CHEQ_CPF_CNPJ", TextOrNull(FuncoesU::OnlyDigits(c.CpfCnpj)));
    row.More.Set("CHEQ_AGENCIA", TextOrNull(c.Agencia)).Set("CHEQ_DIGITO_A", TextOrNull(c.DigitoA));
    row.More.Set("CHEQ_CONTA", TextOrNull(c.Conta)).Set("CHEQ_DIGITO_C", TextOrNull(c.DigitoC));
    row.More.Set("SN_EMPRESA", c.SnEmpresa)
        .Set("SN_COMPENSADO", QStringLiteral("N"))
        .Set("CHEQUE_TROCO", QStringLiteral("N"));
    row.More.Set("VOLTOU", 0);
    // Stays empty when no cash entry is wanted, and RecordCheque then gets no movement to write.
    std::optional<MoneyRows::TCashMovement> cash;
    if (ctx.LancarCaixa) {
        const QString banco =
            db.QueryValue(QStringLiteral("SELECT BANCO FROM BANCOS WHERE COD_BANCO = ?"), {*c.CodBanco}).toString();
        MoneyRows::TCashMovement m;
        m.Data = dataCaixa;
        m.Descricao = CashDescription(c.NrCheque, banco);
        // The full amount enters the cash as a credit; Check has already ensured that it is above
        // zero.
        m.Credito = c.Valor;
        m.Debito = rtl::Currency(0);
        m.Forma = QStringLiteral("CHEQUE");
        m.Setor = c.CodSetor;
        m.Departamento = c.CodDepartamento;
        m.Usuario = ctx.Usuario;
        m.Ecf = ctx.Ecf;
        cash = m;
    }
    const MoneyRows::TRecordedCheque recorded = MoneyRows::RecordCheque(db, row, cash);
    r.NrSeq = recorded.NrSeq;
    r.CodCaixa = recorded.CodCaixa;
    // An exception before this line leaves the guard uncommitted, so neither the cheque nor its
    // cash row remains.
    guard.Commit();
    return r;
}

} // namespace ChequesRules
