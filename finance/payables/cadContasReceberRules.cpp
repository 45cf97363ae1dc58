/*
 * Turns one entry, held in a plain struct, into dated instalments and then into database rows. The
 * calculations touch no database: CheckGeneration vets the entry, Generate combines CalcParcelas
 * with DueDates, and CheckSums compares the resulting rows with the total. Save takes the entry
 * and the rows separately and checks neither, so the caller has to run the checks first. Payables
 * and receivables both get a CONTASPAGAR header whose key ties the instalments to it; only the
 * instalment table differs.
 */
#include "finance/payables/cadContasReceberRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/payables/PagarRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace ContasReceberRules {

using rtl::Currency;

// A setting that is empty or not a whole number falls back to kGrupoAcertoSalario; a value that
// parses is taken as it is, even 0.
int SalaryGroup()
{
    bool ok = false;
    const int g = FuncoesU::MiravSetting(QStringLiteral("GrupoAcertoSalario")).trimmed().toInt(&ok);
    return ok ? g : kGrupoAcertoSalario;
}

// 100,00 in 3 is 10000 cents with a base of 3333, giving 33,33, 33,33 and 33,34, so the values add
// up to the rounded total exactly.
QList<Currency> CalcParcelas(int count, Currency total)
{
    QList<Currency> out;
    if (count < 1) return out;
    // In whole cents: the base cut toward zero, the last value taking the remainder.
    const int64_t cents = rtl::RoundCents(total).Raw() / 100;
    const int64_t base = cents / count;
    for (int i = 0; i < count - 1; ++i) out << Currency::FromRaw(base * 100);
    out << Currency::FromRaw((cents - base * (count - 1)) * 100);
    return out;
}

QList<rtl::TDateTime> DueDates(rtl::TDateTime first, int count)
{
    QList<rtl::TDateTime> out;
    rtl::TDateTime d = first;
    for (int i = 0; i < count; ++i) {
        out << d;
        // Steps from the previous date, not from `first`: 31/01 gives 28/02 in a common year and
        // then 28/03.
        d = rtl::IncMonth(d, 1);
    }
    return out;
}

// The first failing check wins, so the order decides which message and focus the user gets.
std::optional<TRecusa> CheckGeneration(const TEntrada& e)
{
    if (e.Descricao.trimmed().isEmpty())
        return TRecusa{QStringLiteral("Favor informar uma descrição!"), TCampo::Descricao};
    // Compared with exactly -1, as the group is below, because other negative codes can be real
    // ones: kGrupoVendaManual is -14.
    if (e.Empresa == -1) return TRecusa{QStringLiteral("Favor informar uma empresa!"), TCampo::Empresa};
    if (e.Receber && e.Parte < 0) return TRecusa{QStringLiteral("Favor informar um cliente!"), TCampo::Parte};
    // A payable may be owed to an employee instead of a supplier, so either code is enough.
    if (!e.Receber && e.Parte < 0 && e.Funcionario < 0)
        return TRecusa{QStringLiteral("Favor informar um fornecedor ou um funcionário!"), TCampo::Parte};
    if (e.Grupo == -1) return TRecusa{QStringLiteral("Favor informar um grupo!"), TCampo::Grupo};
    if (e.Total <= Currency())
        return TRecusa{QStringLiteral("O valor total deve ser maior do que 0(zero)!"), TCampo::Total};
    // An entry equal to the total is refused too, since nothing would be left to split over the
    // other instalments.
    if (e.Entrada >= e.Total)
        return TRecusa{QStringLiteral("O valor da entrada deve ser menor que o valor total!"), TCampo::Entrada};
    if (e.Parcelas < 1) return TRecusa{QString(), TCampo::Parcelas};
    return std::nullopt;
}

QString YearQuestion(rtl::TDateTime vencimento1, rtl::TDateTime today)
{
    const int year = rtl::YearOf(vencimento1);
    if (year == rtl::YearOf(today)) return QString();
    return QStringLiteral("Tem certeza que o 1º vencimento é para %1?").arg(year);
}

// An entry of 50,00 with 1 instalment gives 2, one for the entry and one for the rest; with 3 it
// stays 3.
int CountWithDownPayment(Currency entrada, int parcelas)
{
    return entrada > Currency() && parcelas <= 1 ? 2 : parcelas;
}

// A total of 100,00 with 40,00 down in 3 instalments splits the remaining 60,00 over 2 and gives
// 40,00, 30,00 and 30,00. The down payment falls on Vencimento1 and the rest follow month by
// month.
QList<TParcela> Generate(const TEntrada& e)
{
    QList<TParcela> out;
    const int n = e.Parcelas;
    if (n < 1) return out;
    const bool entrada = e.Entrada > Currency();
    const QList<Currency> values = entrada ? CalcParcelas(n - 1, e.Total - e.Entrada) : CalcParcelas(n, e.Total);
    const QList<rtl::TDateTime> due = DueDates(e.Vencimento1, n);
    for (int k = 0; k < n; ++k) {
        TParcela p;
        p.Numero = k + 1;
        p.Vencimento = due[k];
        p.Entrada = entrada && k == 0;
        // With a down payment the split values start at row 1, so the index shifts back by one.
        p.Valor = p.Entrada ? e.Entrada : values.value(entrada ? k - 1 : k);
        out << p;
    }
    return out;
}

Currency Sum(const QList<TParcela>& rows)
{
    Currency s;
    for (const TParcela& p : rows) s += p.Valor;
    return s;
}

QString CheckSums(Currency total, const QList<TParcela>& rows)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    // Compares the amounts as displayed, to the cent, so a difference the mask does not show is
    // not refused.
    if (rtl::FormatCurr(mask, total) == rtl::FormatCurr(mask, Sum(rows))) return QString();
    return QStringLiteral("Parcelas a pagar diferente do valor da conta!");
}

// A document that is not a whole number matches nothing; WriteReceivable makes the same conversion
// and sets NF only when it succeeds.
bool NotaJaLancada(TDatabase& db, const QString& nf)
{
    bool ok = false;
    const qlonglong n = nf.trimmed().toLongLong(&ok);
    if (!ok) return false;
    return db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NF = ?"), {n}).toInt() > 0;
}

bool DocumentoJaLancado(TDatabase& db, const QString& nf, int parte)
{
    return db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE NF = ? AND COD_CLIENTE = ?"),
                         {nf, parte})
               .toInt() > 0;
}

namespace {

// `from` is the lowest code that counts; anything below is stored as null. Code(0, 0) stores 0,
// while Code(0, 1) stores null.
QVariant Code(int code, int from) { return code >= from ? QVariant(code) : QVariant(); }

// The user's name as the header column holds it.
QString UserColumn(const QString& user) { return user.left(18); }

// The key is drawn before the insert because the instalments need it as their link. The values are
// positional, so a new column needs its placeholder and its value at the same position.
int WriteHeader(TDatabase& db, const TEntrada& e)
{
    const int key = PagarRules::NextCode(db, QStringLiteral("GEN_PAGAR_ID"));
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CONTASPAGAR (CD_CONTASPAGAR, NR_PARCELAS, DT_CONTAPAGAR, DT_VENCIMENTO1, VLR_CONTAPAGAR, "
            "VL_ENTRADA, DESCRICAO, NF, DS_USUARIO_C, ECF_CODIGO, COD_SETOR, COD_DEPARTAMENTO, COD_CLIENTE, "
            "COD_FUNCIONARIO, VEIC_CODIGO, PLANOCONTAS_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"),
        {key, e.Parcelas, MoneyRows::When(e.DataConta), MoneyRows::When(e.Vencimento1), MoneyRows::Money(e.Total),
         MoneyRows::Money(e.Entrada), e.Descricao, e.Nf.isEmpty() ? QVariant() : QVariant(e.Nf), UserColumn(e.Usuario),
         e.Ecf ? QVariant(*e.Ecf) : QVariant(), e.Grupo == -1 ? kGrupoVendaManual : e.Grupo, e.CodDepartamento,
         Code(e.Parte, 0), Code(e.Funcionario, 0), Code(e.Veiculo, 1), Code(e.PlanoContas, 1)});
    return key;
}

int WritePayable(TDatabase& db, const TEntrada& e, int header, const TParcela& p)
{
    MoneyRows::TPayable r;
    r.PagarId = header;
    r.Parcela = p.Numero;
    r.TotParcelas = e.Parcelas;
    r.DataConta = e.DataConta;
    r.Vencimento = p.Vencimento;
    r.Valor = p.Valor;
    r.Recebida = QStringLiteral("N");
    r.Descricao = e.Descricao;
    r.Nf = MoneyRows::Text(e.Nf);
    r.Ecf = e.Ecf;
    // Fields are set only for codes that stand for something; 0 counts as a party or employee but
    // not as a vehicle or account plan.
    if (e.Parte >= 0) r.Cliente = e.Parte;
    if (e.Funcionario >= 0) r.Funcionario = e.Funcionario;
    if (e.Grupo >= 0) r.Setor = e.Grupo;
    if (e.Departamento >= 0) r.Departamento = e.Departamento;
    if (e.Empresa >= 0) r.Empresa = e.Empresa;
    if (e.Veiculo > 0) r.Veiculo = e.Veiculo;
    if (e.PlanoContas > 0) r.PlanoContas = e.PlanoContas;
    r.Moeda = e.Moeda;
    if (e.Orcamento) r.Orcamento = QStringLiteral("S");
    r.UsuarioLancou = UserColumn(e.Usuario);
    const QVariant zero = MoneyRows::Money(Currency());
    r.More.Set("VLR_JUROS", zero)
        .Set("VLR_DESCONTO", zero)
        .Set("VL_REC_DINHEIRO", zero)
        .Set("VL_REC_CHEQUE", zero)
        .Set("VL_REC_BANCO", zero);
    return MoneyRows::AddPayable(db, r);
}

int WriteReceivable(TDatabase& db, const TEntrada& e, int header, const TParcela& p, rtl::TDateTime agora,
                    TdadosF* replica)
{
    MoneyRows::TReceivable r;
    r.Parcela = p.Numero;
    r.Venda = e.DataConta;
    r.Vencimento = p.Vencimento;
    r.Valor = p.Valor;
    r.Recebida = QStringLiteral("N");
    r.Descricao = e.Descricao;
    if (e.Parte >= 0) r.Cliente = e.Parte;
    if (e.Grupo >= 0) r.Setor = e.Grupo;
    if (e.Departamento >= 0) r.Departamento = e.Departamento;
    // The station's register, the user code and the time of the save go only on the regular
    // instalments; the down payment's row keeps the plain account date.
    if (!p.Entrada) {
        r.Ecf = e.EcfEstacao;
        if (e.UsuarioCodigo >= 0) r.Usuario = e.UsuarioCodigo;
        if (rtl::DateOf(e.DataConta) == rtl::DateOf(agora)) r.Venda = agora;
    }
    const QVariant zero = MoneyRows::Money(Currency());
    // CD_CONTASPAGAR links the receivable to its header, as PagarId does for a payable.
    r.More.Set("CD_CONTASPAGAR", header)
        .Set("RECEBER_NRPARCELAS", e.Parcelas)
        .Set("DT_PROGRAMACAO", MoneyRows::When(p.Vencimento))
        .Set("VL_JUROS", zero)
        .Set("VL_DESCONTO", zero)
        .Set("VL_REC_DINHEIRO", zero)
        .Set("VL_REC_CHEQUE", zero)
        .Set("VL_REC_BANCO", zero);
    bool ok = false;
    const qlonglong nf = e.Nf.trimmed().toLongLong(&ok);
    if (ok) r.More.Set("NF", nf);
    if (e.Empresa >= 0) r.More.Set("CD_EMPRESA", e.Empresa);
    return MoneyRows::AddReceivable(db, r, replica);
}

} // namespace

// The header goes first because its key is written into every instalment. The returned keys follow
// the order of `rows`, so the first key belongs to the first instalment.
TSalvo Save(TDatabase& db, const TEntrada& e, const QList<TParcela>& rows, rtl::TDateTime agora, TdadosF* replica)
{
    TTransactionGuard guard(&db, QStringLiteral("lançamento de conta"));
    TSalvo out;
    out.Cabecalho = WriteHeader(db, e);
    for (const TParcela& p : rows)
        out.Parcelas << (e.Receber ? WriteReceivable(db, e, out.Cabecalho, p, agora, replica)
                                   : WritePayable(db, e, out.Cabecalho, p));
    // Reached only when every insert succeeded; an exception before this point leaves the guard
    // uncommitted.
    guard.Commit();
    return out;
}

} // namespace ContasReceberRules
