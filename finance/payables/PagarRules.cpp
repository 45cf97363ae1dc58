/*
 * Expresses each rule on a payable instalment twice, as an SQL fragment for queries and as a test
 * or sum on a TParcela filled by ReadParcela. The two forms have to give the same answer, nulls
 * included, so a change to StateSql, PaidAmountSql, TotalsValueSql or the deletion marks belongs
 * in its C++ twin as well. The fragments rely on the table names fixed in the header and leave
 * joins and parameter values to the query that embeds them. Only CountInstalment and NextCode go
 * to the database themselves.
 */
#include "finance/payables/PagarRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace PagarRules {

using rtl::Currency;
using rtl::TDateTime;

namespace {

TField* Field(TDataSet& ds, const char* name)
{
    // A column absent from the query and a null one both give nullptr; this is what lets
    // ReadParcela accept datasets that select only some of the columns.
    TField* f = ds.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f : nullptr;
}
std::optional<int> OptInt(TDataSet& ds, const char* name)
{
    TField* f = Field(ds, name);
    return f ? std::optional<int>(f->AsInteger()) : std::nullopt;
}
QString Text(TDataSet& ds, const char* name)
{
    TField* f = Field(ds, name);
    return f ? f->AsString().trimmed() : QString();
}
Currency Money(TDataSet& ds, const char* name)
{
    TField* f = Field(ds, name);
    return f ? f->AsCurrency() : Currency();
}
TDateTime Moment(TDataSet& ds, const char* name)
{
    TField* f = Field(ds, name);
    return f ? f->AsDateTime() : 0;
}

// A single null operand would turn a whole SQL sum into null; 0 matches what Money returns for a
// null column.
QString M(const char* column) { return QStringLiteral("COALESCE(parcelas_pagar.%1, 0)").arg(QLatin1String(column)); }

bool Excluded(const TParcela& p) { return p.UsuarioExcluiu.has_value() || p.VendaExcluido == QLatin1String("S"); }
bool Hidden(const TParcela& p) { return p.Status == QLatin1String("OCULTA"); }
// BO_RECEBIDA has to be exactly "N": a row where it is empty is neither open nor paid.
bool Open(const TParcela& p) { return p.BoRecebida == QLatin1String("N") && !Excluded(p) && !Hidden(p); }

const char* const kGenerators[] = {"GEN_PAGAR_ID", "GEN_PARCELASPAGAR_ID", "GEN_PAGAR_PGTO_ID", "GEN_PAGAR_ORIGEM_ID",
                                   "GEN_REPARCELAMENTO_PAGAR_ID"};

} // namespace

TParcela ReadParcela(TDataSet& ds)
{
    TParcela p;
    p.Chave = OptInt(ds, "CD_CONTASPAGAR");
    p.PagarId = OptInt(ds, "PAGAR_ID");
    p.Parcela = OptInt(ds, "NR_PARCELA");
    p.NotaFiscal = OptInt(ds, "NOTA_FISCAL");
    p.MoedaId = OptInt(ds, "MOEDA_ID");
    p.Restante = OptInt(ds, "RESTANTE");
    p.Reparcelamento = OptInt(ds, "REPARCELAMENTO");
    p.PgtoCodigo = OptInt(ds, "PGTO_CODIGO");
    p.PgtoOrigem = OptInt(ds, "PGTO_ORIGEM");
    p.UsuarioCodigo = OptInt(ds, "USUARIO_CODIGO");
    p.UsuarioExcluiu = OptInt(ds, "USUARIO_EXCLUIU");
    p.UsuarioAutorizou = OptInt(ds, "USUARIO_AUTORIZOU");
    p.UsuarioDesfez = OptInt(ds, "USUARIO_DESFEZ");
    p.Status = Text(ds, "STATUS");
    p.BoRecebida = Text(ds, "BO_RECEBIDA");
    p.BoOrcamento = Text(ds, "BO_ORCAMENTO");
    p.DtVencimento = Moment(ds, "DT_VENCIMENTO");
    p.DtPagamento = Moment(ds, "DT_PAGAMENTO");
    p.DtExclusao = Moment(ds, "PAGAR_DTEXCLUSAO");
    p.VlrParcela = Money(ds, "VLR_PARCELA");
    p.VlrJuros = Money(ds, "VLR_JUROS");
    p.VlrDesconto = Money(ds, "VLR_DESCONTO");
    p.VlRecDinheiro = Money(ds, "VL_REC_DINHEIRO");
    p.VlRecCheque = Money(ds, "VL_REC_CHEQUE");
    p.VlRecBanco = Money(ds, "VL_REC_BANCO");
    p.VlRecCredcli = Money(ds, "VL_REC_CREDCLI");
    p.VlTrocoDinheiro = Money(ds, "VL_TROCO_DINHEIRO");
    p.VlTrocoCheque = Money(ds, "VL_TROCO_CHEQUE");
    p.VlTrocoBanco = Money(ds, "VL_TROCO_BANCO");
    p.VlTrocoCredcli = Money(ds, "VL_TROCO_CREDCLI");
    // Left empty rather than 0 when there is no rate, so that TotalsValue can fall back to 1
    // instead of multiplying the instalment away.
    if (TField* f = Field(ds, "MOEDA_REAL")) p.MoedaReal = f->AsFloat();
    p.VendaExcluido = Text(ds, "VENDA_EXCLUIDO");
    p.VendaDtExclusao = Moment(ds, "VENDA_DTEXCLUSAO");
    p.VendaUsuarioCancelou = OptInt(ds, "VENDA_USUARIO_CANCELOU");
    p.VendaUsuarioAutorizou = OptInt(ds, "VENDA_USUARIO_AUTORIZOU");
    return p;
}

// ---- States --------------------------------------------------------------------------------

const QList<TEstado>& AllStates()
{
    // Kept by hand: a new TEstado value needs an entry here and a case in StateName, StateSql and
    // InState.
    static const QList<TEstado> all = {TEstado::Aberta,    TEstado::Vencida,  TEstado::Paga,
                                       TEstado::Restante,  TEstado::Desfeita, TEstado::Excluida,
                                       TEstado::Orcamento, TEstado::Oculta,   TEstado::Reparcelada};
    return all;
}

QString StateName(TEstado e)
{
    switch (e) {
    case TEstado::Aberta: return QStringLiteral("aberta");
    case TEstado::Vencida: return QStringLiteral("vencida");
    case TEstado::Paga: return QStringLiteral("paga");
    case TEstado::Restante: return QStringLiteral("restante");
    case TEstado::Desfeita: return QStringLiteral("pagamento desfeito");
    case TEstado::Excluida: return QStringLiteral("excluída");
    case TEstado::Orcamento: return QStringLiteral("orçamento");
    case TEstado::Oculta: return QStringLiteral("oculta");
    case TEstado::Reparcelada: return QStringLiteral("reparcelada");
    }
    return QString();
}

QString NotHiddenSql()
{
    // The null test is needed because STATUS <> 'OCULTA' is unknown for a null STATUS, which would
    // lose ordinary rows.
    return QStringLiteral("(parcelas_pagar.STATUS <> 'OCULTA' OR parcelas_pagar.STATUS IS NULL)");
}
// USUARIO_EXCLUIU holds a user code: null while the row is not deleted.
QString NotExcludedSql()
{
    // Without a purchase the outer join leaves venda.EXCLUIDO null, and such an instalment must
    // still count as not deleted.
    return QStringLiteral(
        "(parcelas_pagar.USUARIO_EXCLUIU IS NULL AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S'))");
}
QString ExcludedSql() { return QStringLiteral("(parcelas_pagar.USUARIO_EXCLUIU IS NOT NULL OR venda.EXCLUIDO = 'S')"); }

QString StateSql(TEstado e)
{
    // Shared by the three states that are narrower or equal forms of open, so that they exclude
    // deleted and hidden rows alike.
    const QString open =
        QStringLiteral("parcelas_pagar.BO_RECEBIDA = 'N' AND %1 AND %2").arg(NotExcludedSql(), NotHiddenSql());
    switch (e) {
    case TEstado::Aberta: return QStringLiteral("(%1)").arg(open);
    case TEstado::Vencida:
        // Both sides are cut to the day, so an instalment due today counts whatever its time. A
        // null due date makes the condition unknown and the row is not overdue.
        return QStringLiteral("(%1 AND CAST(parcelas_pagar.DT_VENCIMENTO AS DATE) <= CAST(:pHoje AS DATE))").arg(open);
    case TEstado::Paga: return QStringLiteral("(parcelas_pagar.BO_RECEBIDA = 'S')");
    case TEstado::Restante: return QStringLiteral("(%1 AND parcelas_pagar.RESTANTE = 1)").arg(open);
    case TEstado::Desfeita: return QStringLiteral("(parcelas_pagar.USUARIO_DESFEZ IS NOT NULL)");
    case TEstado::Excluida: return ExcludedSql();
    case TEstado::Orcamento: return QStringLiteral("(parcelas_pagar.BO_ORCAMENTO = 'S')");
    case TEstado::Oculta: return QStringLiteral("(parcelas_pagar.STATUS = 'OCULTA')");
    case TEstado::Reparcelada: return QStringLiteral("(parcelas_pagar.REPARCELAMENTO IS NOT NULL)");
    }
    // Reached only by a value outside the enum; it matches no row, as InState returns false.
    return QStringLiteral("(1 = 0)");
}

bool InState(TEstado e, const TParcela& p, TDateTime today)
{
    switch (e) {
    case TEstado::Aberta: return Open(p);
    // The test against 0 stands in for SQL's null handling: an empty date would otherwise lie
    // before any present day and count as overdue. With `today` left at 0, no due date after day 0
    // is overdue.
    case TEstado::Vencida: return Open(p) && p.DtVencimento != 0 && rtl::DateOf(p.DtVencimento) <= rtl::DateOf(today);
    // States overlap: deletion is not looked at here, so a settled row with UsuarioExcluiu set is
    // in both Paga and Excluida.
    case TEstado::Paga: return p.BoRecebida == QLatin1String("S");
    case TEstado::Restante: return Open(p) && p.Restante == 1;
    case TEstado::Desfeita: return p.UsuarioDesfez.has_value();
    case TEstado::Excluida: return Excluded(p);
    case TEstado::Orcamento: return p.BoOrcamento == QLatin1String("S");
    case TEstado::Oculta: return Hidden(p);
    case TEstado::Reparcelada: return p.Reparcelamento.has_value();
    }
    return false;
}

// ---- Amounts -------------------------------------------------------------------------------

Currency PaidAmount(const TParcela& p)
{
    // For example, 100 in cash and 50 by cheque with 20 of cash change give 130.
    return p.VlRecDinheiro + p.VlRecCheque + p.VlRecBanco - p.VlTrocoDinheiro - p.VlTrocoCheque - p.VlTrocoBanco;
}

QString PaidAmountSql()
{
    return QStringLiteral("(%1 + %2 + %3 - %4 - %5 - %6)")
        .arg(M("VL_REC_DINHEIRO"), M("VL_REC_CHEQUE"), M("VL_REC_BANCO"), M("VL_TROCO_DINHEIRO"), M("VL_TROCO_CHEQUE"),
             M("VL_TROCO_BANCO"));
}

Currency TotalsValue(const TParcela& p)
{
    const Currency paid = PaidAmount(p);
    // Taking interest out and putting the discount back returns to the value settled: 105 paid
    // with 5 of interest gives 100, and so does 90 paid with a discount of 10.
    if (paid > Currency()) return paid + p.VlrDesconto - p.VlrJuros;
    // Also taken by a settled instalment whose paid amount is 0, such as one covered by credit
    // alone, since PaidAmount leaves credit out. An open 100 at rate 5 counts as 500.
    return p.VlrParcela * Currency(p.MoedaReal.value_or(1.0));
}

QString TotalsValueSql()
{
    return QStringLiteral("(CASE WHEN %1 > 0 THEN %1 + %2 - %3 ELSE %4 * COALESCE(cad_moeda.MOEDA_REAL, 1) END)")
        .arg(PaidAmountSql(), M("VLR_DESCONTO"), M("VLR_JUROS"), M("VLR_PARCELA"));
}

QString ConvertedValueSql()
{
    // The rate has no COALESCE here, so an unsettled row without a currency gives null. SUM would
    // skip that row, hence the separate variant for sums.
    return QStringLiteral("(CASE WHEN parcelas_pagar.BO_RECEBIDA = 'S' THEN parcelas_pagar.VLR_PARCELA "
                          "ELSE cad_moeda.MOEDA_REAL * parcelas_pagar.VLR_PARCELA END)");
}

QString ConvertedValueForSumsSql()
{
    return QStringLiteral("(CASE WHEN parcelas_pagar.BO_RECEBIDA = 'S' THEN parcelas_pagar.VLR_PARCELA "
                          "ELSE COALESCE(cad_moeda.MOEDA_REAL, 1) * parcelas_pagar.VLR_PARCELA END)");
}

// ---- Deletion marks ------------------------------------------------------------------------

TDateTime DeletionDate(const TParcela& p) { return p.DtExclusao != 0 ? p.DtExclusao : p.VendaDtExclusao; }
std::optional<int> DeletingUser(const TParcela& p)
{
    // Presence decides, not the number, as with COALESCE in the SQL form. Each mark falls back by
    // itself, so the date may come from the instalment and the user from the purchase.
    return p.UsuarioExcluiu ? p.UsuarioExcluiu : p.VendaUsuarioCancelou;
}
std::optional<int> AuthorisingUser(const TParcela& p)
{
    return p.UsuarioAutorizou ? p.UsuarioAutorizou : p.VendaUsuarioAutorizou;
}
// The purchase's column is NOTA_DTEXCLUSAO in SQL, while ReadParcela looks for the alias
// VENDA_DTEXCLUSAO; a query feeding it has to rename the column.
QString DeletionDateSql() { return QStringLiteral("COALESCE(parcelas_pagar.PAGAR_DTEXCLUSAO, venda.NOTA_DTEXCLUSAO)"); }
QString DeletingUserSql() { return QStringLiteral("COALESCE(parcelas_pagar.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU)"); }
QString AuthorisingUserSql()
{
    return QStringLiteral("COALESCE(parcelas_pagar.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU)");
}

// ---- One instalment ------------------------------------------------------------------------

QString OneInstalmentSql()
{
    return QStringLiteral("(parcelas_pagar.CD_CONTASPAGAR = :pChave AND parcelas_pagar.NR_PARCELA = :pParcela)");
}

int CountInstalment(TDatabase& db, int key, int parcela)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS N FROM PARCELAS_PAGAR parcelas_pagar WHERE ") + OneInstalmentSql());
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(key);
    q.ParamByName(QStringLiteral("pParcela")).SetAsInteger(parcela);
    q.Open();
    // COUNT returns a row even when nothing matches, so N can be read without testing for an empty
    // result.
    return q.FieldByName(QStringLiteral("N"))->AsInteger();
}

// ---- Generators ----------------------------------------------------------------------------

int NextCode(TDatabase& db, const QString& generator)
{
    const char* known = nullptr;
    for (const char* g : kGenerators)
        if (generator == QLatin1String(g)) known = g;
    // A generator name cannot be bound as a parameter and is put into the SQL text, so only names
    // from kGenerators get through. GEN_ID is not undone by a rollback, so codes may have gaps.
    if (!known) throw rtl::Exception(QStringLiteral("Gerador desconhecido: %1").arg(generator));
    // The name comes from the fixed list above.
    const int value =
        db.QueryValue(
              QStringLiteral("SELECT CAST(GEN_ID(%1, 1) AS INTEGER) FROM RDB$DATABASE").arg(QLatin1String(known)))
            .toInt();
    return value == 0 ? 1 : value;
}

} // namespace PagarRules
