/*
 * Decides what state a receivable instalment is in, what is owed on it and what interest it has
 * earned, and writes its partial settlement or exclusion. Most rules exist twice, as an SQL
 * fragment for list queries and as C++ over a TParcela filled by ReadParcela; the two forms must
 * change together, or a list and a settlement would disagree on the same row. The fragments expect
 * the aliases receber, venda and juros, and the date ones the parameter :pHoje. The writers hold
 * one transaction over all their rows and replication entries, and commit last.
 */
#include "finance/receivables/ReceberRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace ReceberRules {

using rtl::Currency;
using rtl::TDateTime;

namespace {

// A column missing from the query and a null one both give an empty optional, which is what lets
// ReadParcela work on partial selects.
std::optional<int> OptInt(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QLatin1String(name));
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsInteger();
}

std::optional<qint64> OptBig(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QLatin1String(name));
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsLargeInt();
}

// Trimming removes the blanks that pad fixed-length columns, so the exact comparisons with 'N',
// 'S' or 'OCULTA' further down hold.
QString Text(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

Currency Money(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Null becomes 0, the empty date that ReferenceDueDate and the overdue tests look for.
TDateTime Moment(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// Zero counts as no link, just like null: used for the boleto, the sale number and the remainder
// chain.
bool Positive(const std::optional<int>& v) { return v && *v > 0; }

// A money column as the console reads it.
QString M(const char* column) { return QStringLiteral("COALESCE(receber.%1, 0)").arg(QLatin1String(column)); }

// These nine columns less the five of kChange make the received amount. ReceivedAmount adds the
// same fields by hand, and CarryRemainder zeroes both lists on the new row, so a new means of
// payment needs a column here, a TParcela field read in ReadParcela and a term in ReceivedAmount.
const char* const kReceived[] = {"VL_REC_DINHEIRO", "VL_REC_CHEQUE",  "VL_REC_BANCO",
                                 "VL_REC_BOLETO",   "VL_REC_OUTROS",  "VL_REC_CONTRAVALE",
                                 "VL_REC_DEPOSITO", "VL_REC_CREDCLI", "VL_CARTAO_CREDITO"};
const char* const kChange[] = {"VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CONTRAVALE",
                               "VL_TROCO_CREDITO"};
// What simple interest is charged on: the face value less what was paid of it.
const char* const kPaidOfFace[] = {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO",
                                   "VL_REC_DEPOSITO", "VL_REC_BOLETO", "VL_REC_CREDCLI"};

const QString kExcludedSale = QStringLiteral("venda.EXCLUIDO = 'S'");
const QString kHidden = QStringLiteral("receber.STATUS = 'OCULTA'");

// The IS NULL arm is needed because NULL <> 'OCULTA' is unknown in SQL, which would drop rows
// without a status from the result.
QString NotHiddenSql() { return QStringLiteral("(receber.STATUS <> 'OCULTA' OR receber.STATUS IS NULL)"); }
// An instalment without a sale has a null venda.EXCLUIDO through the outer join and must still
// pass, hence the IS NULL test.
QString NotExcludedSql()
{
    return QStringLiteral("(receber.USUARIO_EXCLUIU IS NULL AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S'))");
}

// Either mark is enough: the instalment's own excluding user, or the exclusion of the whole sale.
bool Excluded(const TParcela& p) { return p.UsuarioExcluiu.has_value() || p.VendaExcluido == QLatin1String("S"); }
// The flag must be exactly 'N'. A row with an empty BO_RECEBIDA is neither open nor settled, in
// SQL as well.
bool Open(const TParcela& p)
{
    return p.BoRecebida == QLatin1String("N") && !Excluded(p) && p.Status != QLatin1String("OCULTA");
}

// Exponent of the compound rule: days / 30.00000000 as the database divides exact numbers (eight
// decimals, the rest cut off).
double MonthsLate(int days) { return double((qint64(days) * 100000000) / 30) / 100000000.0; }

// A generator name cannot be a bound parameter of GEN_ID, so NextKey puts it into the statement
// text; only names in this list get that far.
const char* const kGenerators[] = {"GEN_RECEBER_ID", "GEN_RECTO_CODIGO_ID", "GEN_RECTO_ORIGEM_ID", "GEN_CAIXA_ID",
                                   "GEN_CAIXA_BANCO_ID"};

} // namespace

// A column left out of the select is indistinguishable from an empty one. Without BO_RECEBIDA, for
// instance, the row tests as neither open nor settled, so callers must select what the rules they
// apply will read.
TParcela ReadParcela(TDataSet& ds)
{
    TParcela p;
    p.RecCodigo = OptInt(ds, "REC_CODIGO");
    p.NotaFiscal = OptInt(ds, "NOTA_FISCAL");
    p.Nf = OptInt(ds, "NF");
    p.Parcela = OptInt(ds, "PARCELA");
    p.Subparcela = OptInt(ds, "SUBPARCELA");
    p.UsuarioExcluiu = OptInt(ds, "USUARIO_EXCLUIU");
    p.UsuarioDesfez = OptInt(ds, "USUARIO_DESFEZ");
    p.RecCodigoRestante = OptInt(ds, "REC_CODIGO_RESTANTE");
    p.RecReparcelamento = OptInt(ds, "REC_REPARCELAMENTO");
    p.BoletoCodigo = OptInt(ds, "BOLETO_CODIGO");
    p.RecDebauto = OptInt(ds, "REC_DEBAUTO");
    p.NfseNr = OptBig(ds, "NFSE_NR");
    p.NrCartao = OptBig(ds, "NR_CARTAO");
    p.Status = Text(ds, "STATUS");
    p.BoRecebida = Text(ds, "BO_RECEBIDA");
    p.ReceberRestante = Text(ds, "RECEBER_RESTANTE");
    p.RecArquivada = Text(ds, "REC_ARQUIVADA");
    p.DtVencimento = Moment(ds, "DT_VENCIMENTO");
    p.DtVencCobranca = Moment(ds, "DT_VENC_COBRANCA");
    p.VlParcela = Money(ds, "VL_PARCELA");
    p.VlDesconto = Money(ds, "VL_DESCONTO");
    p.VlJuros = Money(ds, "VL_JUROS");
    p.VlRestante = Money(ds, "VL_RESTANTE");
    p.VlRecDinheiro = Money(ds, "VL_REC_DINHEIRO");
    p.VlRecCheque = Money(ds, "VL_REC_CHEQUE");
    p.VlRecBanco = Money(ds, "VL_REC_BANCO");
    p.VlRecBoleto = Money(ds, "VL_REC_BOLETO");
    p.VlRecOutros = Money(ds, "VL_REC_OUTROS");
    p.VlRecContravale = Money(ds, "VL_REC_CONTRAVALE");
    p.VlRecDeposito = Money(ds, "VL_REC_DEPOSITO");
    p.VlRecCredcli = Money(ds, "VL_REC_CREDCLI");
    p.VlCartaoCredito = Money(ds, "VL_CARTAO_CREDITO");
    p.VlTrocoDinheiro = Money(ds, "VL_TROCO_DINHEIRO");
    p.VlTrocoCheque = Money(ds, "VL_TROCO_CHEQUE");
    p.VlTrocoBanco = Money(ds, "VL_TROCO_BANCO");
    p.VlTrocoContravale = Money(ds, "VL_TROCO_CONTRAVALE");
    p.VlTrocoCredito = Money(ds, "VL_TROCO_CREDITO");
    p.VendaExcluido = Text(ds, "VENDA_EXCLUIDO");
    p.VendaOrcamento = Text(ds, "VENDA_BO_ORCAMENTO");
    return p;
}

// ---- States --------------------------------------------------------------------------------

const QList<TEstado>& AllStates()
{
    // States overlap: a settled row may also be archived and carry a service invoice, so a row can
    // match several entries. A new enumerator has to be added to this list by hand, besides the
    // three switches below.
    static const QList<TEstado> all = {TEstado::Oculta,           TEstado::Excluida,
                                       TEstado::Aberta,           TEstado::RecebidaParcial,
                                       TEstado::Baixada,          TEstado::BaixadaParcial,
                                       TEstado::Desfeita,         TEstado::Arquivada,
                                       TEstado::Reparcelada,      TEstado::ComBoleto,
                                       TEstado::DebitoAutomatico, TEstado::ComNfse,
                                       TEstado::CartaoLoja,       TEstado::DaOS};
    return all;
}

QString StateName(TEstado e)
{
    switch (e) {
    case TEstado::Oculta: return QStringLiteral("oculta");
    case TEstado::Excluida: return QStringLiteral("excluída");
    case TEstado::Aberta: return QStringLiteral("aberta");
    case TEstado::RecebidaParcial: return QStringLiteral("recebida em parte");
    case TEstado::Baixada: return QStringLiteral("baixada");
    case TEstado::BaixadaParcial: return QStringLiteral("baixada com restante");
    case TEstado::Desfeita: return QStringLiteral("baixa desfeita");
    case TEstado::Arquivada: return QStringLiteral("arquivada");
    case TEstado::Reparcelada: return QStringLiteral("reparcelada");
    case TEstado::ComBoleto: return QStringLiteral("com boleto");
    case TEstado::DebitoAutomatico: return QStringLiteral("débito automático");
    case TEstado::ComNfse: return QStringLiteral("com NFS-e");
    case TEstado::CartaoLoja: return QStringLiteral("cartão da loja");
    case TEstado::DaOS: return QStringLiteral("de O.S.");
    }
    return QString();
}

// Each case must accept the same rows as its counterpart in InState. The parentheses let callers
// join conditions with AND, OR or NOT without changing their meaning.
QString StateSql(TEstado e)
{
    const QString open =
        QStringLiteral("receber.BO_RECEBIDA = 'N' AND %1 AND %2").arg(NotExcludedSql(), NotHiddenSql());
    switch (e) {
    case TEstado::Oculta: return QStringLiteral("(%1)").arg(kHidden);
    case TEstado::Excluida: return QStringLiteral("(receber.USUARIO_EXCLUIU IS NOT NULL OR %1)").arg(kExcludedSale);
    case TEstado::Aberta: return QStringLiteral("(%1)").arg(open);
    case TEstado::RecebidaParcial: return QStringLiteral("(%1 AND %2 > 0)").arg(open, ReceivedAmountSql());
    case TEstado::Baixada: return QStringLiteral("(receber.BO_RECEBIDA = 'S')");
    // A null VL_RESTANTE makes the comparison unknown, so the row fails, just as InState reads
    // null money as 0.
    case TEstado::BaixadaParcial: return QStringLiteral("(receber.BO_RECEBIDA = 'S' AND receber.VL_RESTANTE > 0)");
    case TEstado::Desfeita: return QStringLiteral("(receber.USUARIO_DESFEZ IS NOT NULL)");
    case TEstado::Arquivada: return QStringLiteral("(receber.REC_ARQUIVADA = 'S')");
    case TEstado::Reparcelada: return QStringLiteral("(receber.REC_REPARCELAMENTO IS NOT NULL)");
    case TEstado::ComBoleto: return QStringLiteral("(receber.BOLETO_CODIGO > 0)");
    case TEstado::DebitoAutomatico: return QStringLiteral("(receber.REC_DEBAUTO = 1)");
    // Any number that is not null counts here, 0 included, whereas the boleto and store-card tests
    // ask for a value above 0.
    case TEstado::ComNfse: return QStringLiteral("(receber.NFSE_NR IS NOT NULL)");
    case TEstado::CartaoLoja: return QStringLiteral("(receber.NR_CARTAO > 0)");
    case TEstado::DaOS: return QStringLiteral("(receber.STATUS = 'OS')");
    }
    // A value outside the enumeration selects no rows, matching the false that InState returns.
    return QStringLiteral("(1 = 0)");
}

bool InState(TEstado e, const TParcela& p)
{
    switch (e) {
    case TEstado::Oculta: return p.Status == QLatin1String("OCULTA");
    case TEstado::Excluida: return Excluded(p);
    case TEstado::Aberta: return Open(p);
    case TEstado::RecebidaParcial: return Open(p) && ReceivedAmount(p) > Currency();
    case TEstado::Baixada: return p.BoRecebida == QLatin1String("S");
    case TEstado::BaixadaParcial: return p.BoRecebida == QLatin1String("S") && p.VlRestante > Currency();
    case TEstado::Desfeita: return p.UsuarioDesfez.has_value();
    case TEstado::Arquivada: return p.RecArquivada == QLatin1String("S");
    case TEstado::Reparcelada: return p.RecReparcelamento.has_value();
    case TEstado::ComBoleto: return Positive(p.BoletoCodigo);
    // An empty optional never equals 1, so a null REC_DEBAUTO fails without a separate test.
    case TEstado::DebitoAutomatico: return p.RecDebauto == 1;
    case TEstado::ComNfse: return p.NfseNr.has_value();
    case TEstado::CartaoLoja: return p.NrCartao && *p.NrCartao > 0;
    case TEstado::DaOS: return p.Status == QLatin1String("OS");
    }
    return false;
}

// ---- Derived values ------------------------------------------------------------------------

Currency ReceivedAmount(const TParcela& p)
{
    return p.VlRecDinheiro + p.VlRecCheque + p.VlRecBanco + p.VlRecBoleto + p.VlRecOutros + p.VlRecContravale +
           p.VlRecDeposito + p.VlRecCredcli + p.VlCartaoCredito - p.VlTrocoDinheiro - p.VlTrocoCheque - p.VlTrocoBanco -
           p.VlTrocoContravale - p.VlTrocoCredito;
}

// The discount reduces the debt only until settlement: a face value of 100 with a discount of 10
// gives 90 while open and 100 once BO_RECEBIDA is 'S'.
Currency Debt(const TParcela& p)
{
    return p.BoRecebida == QLatin1String("S") ? p.VlParcela : p.VlParcela - p.VlDesconto;
}

// A settled row shows its stored remainder. Otherwise the value is computed, and of the payments
// only the boleto one is taken off: 100 face, 5 interest, 10 discount and 20 by boleto give 75.
Currency ShownRemaining(const TParcela& p)
{
    if (p.BoRecebida == QLatin1String("S")) return p.VlRestante;
    return p.VlParcela + p.VlJuros - p.VlDesconto - p.VlRecBoleto;
}

TDateTime ReferenceDueDate(const TParcela& p) { return p.DtVencCobranca != 0 ? p.DtVencCobranca : p.DtVencimento; }

QString ReceivedAmountSql()
{
    QStringList plus, minus;
    for (const char* c : kReceived) plus << M(c);
    for (const char* c : kChange) minus << M(c);
    // Joining the change columns with " - " makes the text a + b - c - d, so each one is
    // subtracted without inner parentheses.
    return QStringLiteral("(%1 - %2)").arg(plus.join(QStringLiteral(" + ")), minus.join(QStringLiteral(" - ")));
}

QString DebtSql()
{
    return QStringLiteral("(CASE WHEN receber.BO_RECEBIDA = 'S' THEN %1 ELSE %1 - %2 END)")
        .arg(M("VL_PARCELA"), M("VL_DESCONTO"));
}

QString ShownRemainingSql()
{
    return QStringLiteral("(CASE WHEN receber.BO_RECEBIDA = 'S' THEN %1 ELSE %2 + %3 - %4 - %5 END)")
        .arg(M("VL_RESTANTE"), M("VL_PARCELA"), M("VL_JUROS"), M("VL_DESCONTO"), M("VL_REC_BOLETO"));
}

QString ReferenceDueDateSql() { return QStringLiteral("COALESCE(receber.DT_VENC_COBRANCA, receber.DT_VENCIMENTO)"); }

// A blank identification falls back to the trade name. Trimming serves the test only; the
// identification is returned as stored.
QString DisplayName(int customer, const QString& saleIdentification, const QString& tradeName)
{
    return customer == 0 && !saleIdentification.trimmed().isEmpty() ? saleIdentification : tradeName;
}

QString DisplayNameSql(const QString& customerAlias)
{
    return QStringLiteral("(CASE WHEN receber.COD_CLIENTE = 0 AND TRIM(COALESCE(venda.NOTA_IDENTIFICACAO, '')) <> '' "
                          "THEN venda.NOTA_IDENTIFICACAO ELSE %1.FANTASIA END)")
        .arg(customerAlias);
}

// ---- Interest and fine ---------------------------------------------------------------------

namespace {
// COALESCE keeps a null rate from counting as positive. ReadJuros and JoinJuros share this text so
// that both settle on the same JUROS row.
const QString kPositiveRate = QStringLiteral(
    "(COALESCE(%1.PC_MES, 0) > 0 OR COALESCE(%1.JUROS_APOSVENCIMENTO, 0) > 0 OR COALESCE(%1.JUROS_APRAZO, 0) > 0)");
}

// Takes the qualifying row with the lowest JUROS_CODIGO, the one the MIN in JoinJuros finds. With
// none, Joined stays false and InterestAmount returns only the interest stored on the instalment.
TJuros ReadJuros(TDatabase& db)
{
    TJuros j;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "SELECT FIRST 1 PC_MES, JUROS_APOSVENCIMENTO, JUROS_APRAZO, JUROS_APOS, JUROS_SIMPLES FROM JUROS j"));
    q.SQL.Add(QStringLiteral("WHERE ") + kPositiveRate.arg(QStringLiteral("j")) +
              QStringLiteral(" ORDER BY JUROS_CODIGO"));
    q.Open();
    if (q.IsEmpty()) return j;
    auto opt = [&](const char* name) -> std::optional<double> {
        TField* f = q.FieldByName(QLatin1String(name));
        if (f->IsNull()) return std::nullopt;
        return f->AsFloat();
    };
    j.Joined = true;
    j.PcMes = opt("PC_MES");
    j.AposVencimento = opt("JUROS_APOSVENCIMENTO");
    j.Aprazo = opt("JUROS_APRAZO");
    j.Apos = q.FieldByName(QStringLiteral("JUROS_APOS"))->AsInteger();
    j.Simples = q.FieldByName(QStringLiteral("JUROS_SIMPLES"))->AsString().trimmed();
    return j;
}

// The MIN subquery ties the join to a single code, so several JUROS rows do not multiply the
// instalments. When no row qualifies MIN is null, the juros columns come out null, and InterestSql
// tests for that.
QString JoinJuros()
{
    return QStringLiteral(
               "LEFT JOIN JUROS juros ON juros.JUROS_CODIGO = (SELECT MIN(j.JUROS_CODIGO) FROM JUROS j WHERE %1)")
        .arg(kPositiveRate.arg(QStringLiteral("j")));
}

// Interest stored on the row wins over calculation, and is also the answer for rows that take
// none: settled, from a quotation, undated or still within the grace days.
double InterestAmount(const TParcela& p, const TJuros& j, TDateTime today)
{
    const int grace = j.Apos;
    const TDateTime due = ReferenceDueDate(p);
    // Whole days are compared, so the time of day has no effect. The comparison is strict: with 3
    // grace days, an instalment due on the 10th takes nothing up to the 13th and its first day on
    // the 14th.
    const bool takes = j.Joined && p.BoRecebida == QLatin1String("N") &&
                       (p.VendaOrcamento.isEmpty() || p.VendaOrcamento == QLatin1String("N")) && due != 0 &&
                       rtl::Floor(due) < rtl::Floor(today) - grace;
    if (!takes || p.VlJuros > Currency()) return p.VlJuros.ToDouble();
    // Grace days are deducted, not merely waited out: due on the 10th, 3 grace days, today the
    // 15th gives 2 days.
    const int days = int(rtl::Floor(today) - grace - rtl::Floor(due));
    const double face = p.VlParcela.ToDouble();
    // Simple interest runs on the face value less payments, while the fine is a percentage of the
    // full face. With 1000 face, 200 paid in cash, 3% a month, 15 days and a 2% fine: 0.001 * 800
    // * 15 = 12, plus 20, gives 32.
    if (j.Simples == QLatin1String("S")) {
        double base = face;
        for (Currency paid :
             {p.VlRecDinheiro, p.VlRecCheque, p.VlRecBanco, p.VlRecDeposito, p.VlRecBoleto, p.VlRecCredcli})
            base -= paid.ToDouble();
        // Without a monthly rate the interest part is 0, but the fine below still applies.
        const double interest = j.PcMes ? ((*j.PcMes / 30) / 100) * base * days : 0;
        return interest + face * (j.AposVencimento.value_or(0) / 100);
    }
    if (!j.PcMes) return 0;
    // The compound rule uses the whole face value and adds no fine: 1000 at 3% for 30 days gives
    // 30. For 10 days the exponent is 0.33333333, cut as the database cuts it, so that both forms
    // agree.
    return face * std::pow(1 + *j.PcMes / 100, MonthsLate(days)) - face;
}

Currency Interest(const TParcela& p, const TJuros& j, TDateTime today) { return Currency(InterestAmount(p, j, today)); }

Currency SettlementInterest(const TParcela& p, const TJuros& j, TDateTime today)
{
    return Currency(rtl::RoundCents(InterestAmount(p, j, today)));
}

// Mirrors InterestAmount branch by branch. The casts to DATE do the work of Floor, and the outer
// COALESCE calls turn a null monthly rate into 0 instead of a null result. The placeholders stand
// for due date, today less grace, unpaid base, days late and face value, in that order.
QString InterestSql()
{
    const QString due = QStringLiteral("CAST(%1 AS DATE)").arg(ReferenceDueDateSql());
    const QString start = QStringLiteral("(CAST(:pHoje AS DATE) - COALESCE(juros.JUROS_APOS, 0))");
    const QString days = QStringLiteral("(%1 - %2)").arg(start, due);
    QStringList base{M("VL_PARCELA")};
    for (const char* c : kPaidOfFace) base << M(c);
    return QStringLiteral("(CASE WHEN juros.JUROS_CODIGO IS NOT NULL AND receber.BO_RECEBIDA = 'N' "
                          "AND COALESCE(NULLIF(TRIM(venda.BO_ORCAMENTO), ''), 'N') = 'N' AND %1 < %2 THEN "
                          "CASE WHEN COALESCE(receber.VL_JUROS, 0) > 0 THEN receber.VL_JUROS "
                          "WHEN juros.JUROS_SIMPLES = 'S' THEN "
                          "COALESCE(((juros.PC_MES / 30) / 100) * (%3) * %4, 0) + %5 * "
                          "(COALESCE(juros.JUROS_APOSVENCIMENTO, 0) / 100) "
                          "ELSE COALESCE(%5 * POWER(1 + juros.PC_MES / 100, %4 / 30.00000000) - %5, 0) END "
                          "ELSE COALESCE(receber.VL_JUROS, 0) END)")
        .arg(due, start, base.join(QStringLiteral(" - ")), days, M("VL_PARCELA"));
}

// Due today already counts as overdue, although InterestAmount charges nothing until a later day.
// A row without a due date is never overdue; in OverdueSql the null comparison has the same
// effect.
bool IsOverdue(const TParcela& p, TDateTime today)
{
    const TDateTime due = ReferenceDueDate(p);
    return Open(p) && due != 0 && rtl::Floor(due) <= rtl::Floor(today);
}

QString OverdueSql()
{
    return QStringLiteral("(%1 AND CAST(%2 AS DATE) <= CAST(:pHoje AS DATE))")
        .arg(StateSql(TEstado::Aberta), ReferenceDueDateSql());
}

// ---- Remainder -----------------------------------------------------------------------------

TRestante BuildRemainder(const TParcela& settled, Currency unpaid, int sameInstalmentRows,
                         const QString& lineOfBusiness)
{
    TRestante r;
    r.ChainHead = Positive(settled.RecCodigoRestante) ? *settled.RecCodigoRestante : settled.RecCodigo.value_or(0);
    r.Subparcela = sameInstalmentRows + 1;
    r.Valor = unpaid;
    // The service-order wording applies to this line of business only, and ends after the colon
    // when the row has no NF.
    r.Descricao = lineOfBusiness == QStringLiteral("CAÇAMBAS")
                      ? QStringLiteral("RESTANTE OS:") + (settled.Nf ? QString::number(*settled.Nf) : QString())
                      : QStringLiteral("REST.");
    return r;
}

// The caller works out `unpaid`. For a row of 100 settled with 40 missing, the old row becomes 'S'
// with VL_RESTANTE 40, and the new one is open with a face value of 40.
int CarryRemainder(TdadosF& dados, int recCodigo, Currency unpaid, const QString& lineOfBusiness)
{
    if (unpaid <= Currency()) throw rtl::Exception(QStringLiteral("Valor restante inválido!"));
    TDatabase& db = *dados.Dados;
    TTransactionGuard guard(&db, QStringLiteral("restante da parcela"));
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT * FROM RECEBER WHERE REC_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(recCodigo);
    q.Open();
    if (q.IsEmpty()) throw rtl::Exception(QStringLiteral("Parcela %1 não encontrada!").arg(recCodigo));
    const TParcela settled = ReadParcela(q);
    q.Close();
    // A standalone charge has no sale to count by: its chain is the count.
    const int head = Positive(settled.RecCodigoRestante) ? *settled.RecCodigoRestante : recCodigo;
    // IS NOT DISTINCT FROM lets a null PARCELA match other nulls, which a plain equals would not;
    // the typed null QVariant passes that case on. Excluded rows are counted too, so their
    // subparcel numbers are not handed out again. For a chain of 100 and 101 the count is 2 and
    // the next row gets 3.
    const int rows =
        Positive(settled.NotaFiscal)
            ? db.QueryValue(
                    QStringLiteral(
                        "SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND PARCELA IS NOT DISTINCT FROM ?"),
                    {*settled.NotaFiscal,
                     settled.Parcela ? QVariant(*settled.Parcela) : QVariant(QMetaType(QMetaType::Int))})
                  .toInt()
            : db.QueryValue(
                    QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO = ? OR REC_CODIGO_RESTANTE = ?"),
                    {head, head})
                  .toInt();
    const TRestante r = BuildRemainder(settled, unpaid, rows, lineOfBusiness);

    // Flag and remainder are set together, because BaixadaParcial needs both 'S' and a VL_RESTANTE
    // above 0.
    MoneyRows::TSettlement done;
    done.Recebida = QStringLiteral("S");
    done.More.Set("VL_RESTANTE", unpaid.ToDouble());
    MoneyRows::ChangeReceivable(db, recCodigo, done, &dados);

    // Copied from the settled row: the customer, the sale and its numbers, the plan, the links
    // and the chain keys; the payment, change, discount and interest start at 0.
    MoneyRows::TReceivable rest;
    rest.More.Set("REC_CODIGO_RESTANTE", r.ChainHead)
        .Set("RECEBER_RESTANTE", QStringLiteral("S"))
        .Set("SUBPARCELA", r.Subparcela);
    rest.Recebida = QStringLiteral("N");
    rest.Valor = r.Valor;
    rest.More.Set("VL_RECEBER", r.Valor.ToDouble());
    rest.Descricao = r.Descricao;
    // With every payment and change column at 0, ReceivedAmount gives 0 for the new row, so it is
    // open but not partly received, and simple interest runs on its full value.
    for (const char* c : kReceived) rest.More.Set(c, 0);
    for (const char* c : kChange) rest.More.Set(c, 0);
    for (const char* c : {"VL_REC_PROMISSORIA", "VL_REC_APARELHO", "VL_REC_PERMUTA", "VL_TROCO_SOLIDARIO",
                          "VL_DESCONTO", "VL_JUROS", "VL_RESTANTE"})
        rest.More.Set(c, 0);
    const int key = MoneyRows::CopyReceivable(db, recCodigo, MoneyRows::TCopied::PartPaymentRemainder, rest);
    // The entry needs the key of the inserted row, so it follows the copy; it comes before Commit
    // so that a failure here stops the commit as well.
    DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("I"), key,
                               QStringLiteral("REC_CODIGO"));
    guard.Commit();
    return key;
}

// One transaction covers the whole list, so an exception at any code leaves the loop before
// Commit. An empty list returns 0.
int ExcludeInstalments(TdadosF& dados, const QList<int>& codes, int user, int authorising, TDateTime when)
{
    TDatabase& db = *dados.Dados;
    TTransactionGuard guard(&db, QStringLiteral("exclusão de parcelas"));
    int excluded = 0;
    for (int code : codes) {
        const int n = MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code},
                                         {user, authorising, when});
        // Nothing changed for this code, so it is neither counted nor logged for replication; a
        // code repeated in the list is therefore counted once.
        if (n == 0) continue;
        ++excluded;
        DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("D"), code,
                                   QStringLiteral("REC_CODIGO"));
    }
    guard.Commit();
    return excluded;
}

// ---- Keys ----------------------------------------------------------------------------------

int NextKey(TDatabase& db, const QString& generator)
{
    // Ends up pointing at the list's own text, so the statement is built from that constant and
    // not from the caller's string. The match is case-sensitive.
    const char* known = nullptr;
    for (const char* g : kGenerators)
        if (generator == QLatin1String(g)) known = g;
    if (!known) throw rtl::Exception(QStringLiteral("Gerador desconhecido: %1").arg(generator));
    // The name comes from the fixed list above.
    const int value =
        data::CachedValue(db,
                          QStringLiteral("SELECT FIRST 1 CAST(GEN_ID(%1, 1) AS INTEGER) AS NOVOID FROM RDB$DATABASE")
                              .arg(QLatin1String(known)))
            .toInt();
    return value == 0 ? 1 : value;
}

} // namespace ReceberRules
