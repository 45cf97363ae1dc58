/*
 * Turns the console's filter into SQL with bound parameters, runs the totals and formats them for
 * the panel. Build collects conditions and parameters in one TBuilder, and the listing, its paged
 * form and the totals share that same WHERE text and parameter list. It either sets Erro and
 * returns no statements or fills them, so Erro must be checked first. ApplyListing then loads a
 * query with the paged or the plain listing, while RunTotals runs the totals twice, as filtered
 * and for open instalments only. Sorting works by position in the select list, which ties it to
 * the column table.
 */
#include "finance/payables/cadConsultaPagarRules.h"

#include "catalog/CatalogLike.h"
#include "finance/JoinsRead.h"
#include "finance/payables/PagarRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace ConsultaPagarRules {

using rtl::Currency;
using rtl::TDateTime;

namespace {

// The select list: output name and expression, in the console's order. Repeated columns carry
// a suffix, as the grid's fields name them.
struct TColuna {
    // The output name must be unique in the list, which is why the same expression can appear as
    // EXCLUIDO, EXCLUIDO_1 and EXCLUIDO_2.
    const char* Nome;
    QString Expr;
};

// Qualifies a column with the instalment table. Without it, names that joined tables share, such
// as NOTA_FISCAL or COD_CLIENTE, would be ambiguous.
QString Pp(const char* column) { return QStringLiteral("parcelas_pagar.") + QLatin1String(column); }

// The one source for the select list, the field names and the sort positions. Names are looked up
// at run time and follow a reordering, but a sort given as a plain number means whatever column
// stands at that place.
const QList<TColuna>& Colunas()
{
    // In the first column an empty NF is listed as '0'. A null NF does not satisfy the comparison,
    // so it goes through the cast and stays null.
    static const QList<TColuna> all = {
        {"NF",
         QStringLiteral("CASE WHEN parcelas_pagar.NF = '' THEN '0' ELSE CAST(parcelas_pagar.NF AS VARCHAR(60)) END")},
        {"DIAS_ATRASO", Pp("DIAS_ATRASO")},
        {"NR_PARCELA", Pp("NR_PARCELA")},
        {"CD_CONTASPAGAR", Pp("CD_CONTASPAGAR")},
        {"NOTAFISCAL", Pp("NOTAFISCAL")},
        {"COD_FORNECEDOR", Pp("COD_FORNECEDOR")},
        {"COD_SETOR", Pp("COD_SETOR")},
        {"DT_VENCIMENTO", Pp("DT_VENCIMENTO")},
        {"DT_PAGAMENTO", Pp("DT_PAGAMENTO")},
        {"VLR_PARCELA", Pp("VLR_PARCELA")},
        {"VLR_JUROS", Pp("VLR_JUROS")},
        {"VLR_DESCONTO", Pp("VLR_DESCONTO")},
        {"DS_USUARIO_C", Pp("DS_USUARIO_C")},
        {"DS_USUARIO_A", Pp("DS_USUARIO_A")},
        {"BO_RECEBIDA", Pp("BO_RECEBIDA")},
        {"VL_RECEBER", Pp("VL_RECEBER")},
        {"VL_REC_DINHEIRO", Pp("VL_REC_DINHEIRO")},
        {"VL_REC_CHEQUE", Pp("VL_REC_CHEQUE")},
        {"VL_REC_BANCO", Pp("VL_REC_BANCO")},
        {"VL_TROCO_DINHEIRO", Pp("VL_TROCO_DINHEIRO")},
        {"VL_TROCO_CHEQUE", Pp("VL_TROCO_CHEQUE")},
        {"VL_TROCO_BANCO", Pp("VL_TROCO_BANCO")},
        {"DT_CONTAPAGAR", Pp("DT_CONTAPAGAR")},
        {"COD_FUNCIONARIO", QStringLiteral("funcionario.COD_FUNCIONARIO")},
        {"NM_FUNCIONARIO", QStringLiteral("funcionario.NM_FUNCIONARIO")},
        {"DEPARTAMENTO", QStringLiteral("departamentos.DEPARTAMENTO")},
        {"COD_DEPARTAMENTO", Pp("COD_DEPARTAMENTO")},
        {"COD_CLIENTE", Pp("COD_CLIENTE")},
        {"NOTA_FISCAL", Pp("NOTA_FISCAL")},
        {"NOME_RAZAO", QStringLiteral("clientes.NOME_RAZAO")},
        {"CPF_CNPJ", QStringLiteral("clientes.CPF_CNPJ")},
        {"NR_SEQ", Pp("NR_SEQ")},
        {"DESCRICAO", Pp("DESCRICAO")},
        {"ENDERECO_RESIDENCIAL", QStringLiteral("clientes.ENDERECO_RESIDENCIAL")},
        {"BAIRRO_RESIDENCIAL", QStringLiteral("clientes.BAIRRO_RESIDENCIAL")},
        {"REFERENCIA_RESIDENCIAL", QStringLiteral("clientes.REFERENCIA_RESIDENCIAL")},
        {"CEP_RESIDENCIAL", QStringLiteral("clientes.CEP_RESIDENCIAL")},
        {"EXCLUIDO", QStringLiteral("venda.EXCLUIDO")},
        {"LOGIN_DESFEZ", QStringLiteral("u_desfez.LOGIN")},
        {"LOGIN_RECEBEU", QStringLiteral("u_recebeu.LOGIN")},
        {"SETOR", QStringLiteral("setores.SETOR")},
        {"EXCLUIDO_1", QStringLiteral("venda.EXCLUIDO")},
        {"USUARIO_EXCLUIU", Pp("USUARIO_EXCLUIU")},
        {"USUARIO_AUTORIZOU", Pp("USUARIO_AUTORIZOU")},
        {"USUARIO_EXCLUIU_1", Pp("USUARIO_EXCLUIU")},
        {"LOGIN_AUTORIZOU", QStringLiteral("COALESCE(u_autorizou.LOGIN, u_venda_autorizou.LOGIN)")},
        {"LOGIN_EXCLUIU", QStringLiteral("COALESCE(u_excluiu.LOGIN, u_cancelou.LOGIN)")},
        {"EXCLUIDO_2", QStringLiteral("venda.EXCLUIDO")},
        {"DTEXCLUSAO", PagarRules::DeletionDateSql()},
        {"USUARIO_CODIGO", Pp("USUARIO_CODIGO")},
        {"NUMERODEPARCELAS", Pp("TOT_PARCELAS")},
        {"MOEDA_ID", Pp("MOEDA_ID")},
        {"MOEDA_DESCRICAO", QStringLiteral("cad_moeda.MOEDA_DESCRICAO")},
        {"MOEDA_VALOR", PagarRules::ConvertedValueSql()},
        {"PLANOCONTAS_DESCRICAO", QStringLiteral("CAST(cad_planocontas.PLANOCONTAS_DESCRICAO AS VARCHAR(255))")},
        {"BO_ORCAMENTO", Pp("BO_ORCAMENTO")},
        {"BANDEIRA", Pp("BANDEIRA")},
        {"CD_EMPRESA", Pp("CD_EMPRESA")},
        {"RAZAO_SOCIAL", QStringLiteral("empresa.RAZAO_SOCIAL")},
        {"PGTO_CODIGO", Pp("PGTO_CODIGO")},
        {"PAGAR_ID", Pp("PAGAR_ID")},
        {"PGTO_CODIGO_1", Pp("PGTO_CODIGO")},
        {"NR_RECIBO", Pp("NR_RECIBO")},
        {"REPARCELAMENTO", Pp("REPARCELAMENTO")},
        {"VL_TROCO_CREDCLI", Pp("VL_TROCO_CREDCLI")},
        {"ECF_NRCAIXA", QStringLiteral("cad_ecf.ECF_NRCAIXA")},
        {"VL_REC_CREDCLI", Pp("VL_REC_CREDCLI")},
        // The converted value counted at rate 1 without a currency: what the selection sums add.
        {"MOEDA_VALOR_SOMA", PagarRules::ConvertedValueForSumsSql()},
    };
    return all;
}

// All joins are LEFT, so an instalment without a purchase, creditor or sector is still listed.
// USUARIOS is joined six times, once for each role a user plays. The aliases are part of the
// contract: columns, conditions and the ordering refer to them, and JoinsRead picks joins out of
// this text.
const QString kFrom = QStringLiteral(
    "FROM PARCELAS_PAGAR parcelas_pagar\n"
    "LEFT JOIN CAD_ECF cad_ecf ON cad_ecf.ECF_CODIGO = parcelas_pagar.ECF_CODIGO\n"
    "LEFT JOIN EMPRESA empresa ON empresa.COD_EMPRESA = parcelas_pagar.CD_EMPRESA\n"
    "LEFT JOIN CAD_MOEDA cad_moeda ON cad_moeda.MOEDA_ID = parcelas_pagar.MOEDA_ID\n"
    "LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = parcelas_pagar.NOTA_FISCAL\n"
    "LEFT JOIN USUARIOS u_recebeu ON u_recebeu.CODIGO = parcelas_pagar.USUARIO_CODIGO\n"
    "LEFT JOIN USUARIOS u_excluiu ON u_excluiu.CODIGO = parcelas_pagar.USUARIO_EXCLUIU\n"
    "LEFT JOIN USUARIOS u_autorizou ON u_autorizou.CODIGO = parcelas_pagar.USUARIO_AUTORIZOU\n"
    "LEFT JOIN USUARIOS u_cancelou ON u_cancelou.CODIGO = venda.USUARIO_CANCELOU\n"
    "LEFT JOIN USUARIOS u_venda_autorizou ON u_venda_autorizou.CODIGO = venda.USUARIO_AUTORIZOU\n"
    "LEFT JOIN USUARIOS u_desfez ON u_desfez.CODIGO = parcelas_pagar.USUARIO_DESFEZ\n"
    "LEFT JOIN CLIENTES clientes ON clientes.COD_CLIENTE = parcelas_pagar.COD_CLIENTE\n"
    "LEFT JOIN FORNECEDORES fornecedores ON fornecedores.COD_FORNECEDOR = parcelas_pagar.COD_FORNECEDOR\n"
    "LEFT JOIN SETORES setores ON setores.COD_SETOR = parcelas_pagar.COD_SETOR\n"
    "LEFT JOIN DEPARTAMENTOS departamentos ON departamentos.COD_DEPARTAMENTO = parcelas_pagar.COD_DEPARTAMENTO\n"
    "LEFT JOIN FUNCIONARIO funcionario ON funcionario.COD_FUNCIONARIO = parcelas_pagar.COD_FUNCIONARIO\n"
    "LEFT JOIN CAD_PLANOCONTAS cad_planocontas ON cad_planocontas.PLANOCONTAS_CODIGO = "
    "parcelas_pagar.PLANOCONTAS_CODIGO\n");

// Counts a null amount as 0, so a column that is null in every row found still sums to 0 and not
// to null.
QString M(const char* column) { return QStringLiteral("COALESCE(parcelas_pagar.%1, 0)").arg(QLatin1String(column)); }

// Builds the aggregate select that yields one row. The aliases are the names RunSums reads, so
// both have to change together.
QString TotalsSelect()
{
    // Card payments are the part of VL_REC_BANCO whose BANDEIRA matches, so they are already
    // contained in BANCO. Rows with another or no BANDEIRA add 0.
    auto card = [](const char* flag) {
        return QStringLiteral("SUM(CASE WHEN parcelas_pagar.BANDEIRA = '%1' THEN COALESCE(parcelas_pagar.VL_REC_BANCO, "
                              "0) ELSE 0 END)")
            .arg(QString::fromUtf8(flag));
    };
    // The first arg call fills %1 to %9 in one pass, which leaves %10 and %11 as the lowest
    // markers for the second. Filling them one by one would search the inserted SQL for markers as
    // well.
    return QStringLiteral(
               "SELECT COUNT(*) AS CONTAS, SUM(%1) AS JUROS, SUM(%2) AS DESCONTOS, SUM(%3) AS PARCELAS, "
               "SUM(%4) AS DINHEIRO, SUM(%5) AS CHEQUE, SUM(%6) AS BANCO, SUM(%7) AS TROCO_BANCO, "
               "SUM(%8) AS TROCO_CHEQUE, SUM(%9) AS TROCO_DINHEIRO, %10 AS CARTAO_DEBITO, %11 AS CARTAO_CREDITO\n")
        .arg(M("VLR_JUROS"), M("VLR_DESCONTO"), PagarRules::TotalsValueSql(), M("VL_REC_DINHEIRO"), M("VL_REC_CHEQUE"),
             M("VL_REC_BANCO"), M("VL_TROCO_BANCO"), M("VL_TROCO_CHEQUE"), M("VL_TROCO_DINHEIRO"))
        .arg(card("CARTÃO DÉBITO"), card("CARTÃO CRÉDITO"));
}

// Gathers conditions and parameters side by side while Build walks the filter, so the text and its
// values cannot be put together separately.
class TBuilder {
public:
    // Records the value and returns the marker for the text. A name is recorded once per build,
    // even where its marker occurs several times in a condition.
    QString P(const QString& name, const QVariant& v)
    {
        params_.append({name, v});
        return QLatin1Char(':') + name;
    }
    void Where(const QString& cond) { where_ << cond; }
    // Conditions are joined with AND, so one that contains OR must bring its own parentheses. At
    // least one condition has to exist, or a bare WHERE would remain.
    QString WhereText() const { return QStringLiteral("WHERE ") + where_.join(QStringLiteral("\n  AND ")); }
    const QList<QPair<QString, QVariant>>& Params() const { return params_; }

private:
    QList<QPair<QString, QVariant>> params_;
    QStringList where_;
};

// One digit is enough to count as filled. An untouched mask such as "  /  /    " has none and is
// taken as empty.
bool Filled(const QString& date)
{
    for (QChar c : date)
        if (c.isDigit()) return true;
    return false;
}

// A date field as typed ("dd/mm/yyyy" or "dd/mm/yy"), 0 when it is not a date.
TDateTime DateOfField(const QString& text)
{
    TDateTime d = 0;
    return rtl::TryStrToDate(text.trimmed(), d) ? d : 0;
}

// "Valor": digits, ',' and '-' kept, the first ',' a decimal point; empty when it is no number.
std::optional<double> ValueOfField(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-')) kept += c;
    const int comma = kept.indexOf(QLatin1Char(','));
    if (comma >= 0) kept[comma] = QLatin1Char('.');
    bool ok = false;
    const double v = kept.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The deletion date also falls through to the due date, but Build does not use that result: it
// writes its own condition for deletions.
QString DateColumn(TTipoData t)
{
    switch (t) {
    case TTipoData::Conta: return Pp("DT_CONTAPAGAR");
    case TTipoData::Pagamento: return Pp("DT_PAGAMENTO");
    case TTipoData::Vencimento:
    case TTipoData::Exclusao: break;
    }
    return Pp("DT_VENCIMENTO");
}

// The longest text a field hands to a statement; the parameters are cast to it, so that a longer
// typed text finds nothing instead of overflowing the column's own width.
constexpr int kTyped = 150;

// The cast makes the parameter a DATE, so that adding 1 in the conditions means the next day.
QString Day(const char* param) { return QStringLiteral("CAST(:%1 AS DATE)").arg(QLatin1String(param)); }

} // namespace

// Gives the output names in select order, built once. The SQL position of a name is its index here
// plus 1.
const QStringList& ListingColumns()
{
    static const QStringList names = [] {
        QStringList out;
        for (const TColuna& c : Colunas()) out << QLatin1String(c.Nome);
        return out;
    }();
    return names;
}

// Translates a sort list into positions: "parcelas_pagar.nr_parcela, 4" gives "3,4". A single
// unknown item discards the whole list in favour of the due date, position 8. That includes "NF
// DESC", since a direction is not part of any name.
QString SortExpression(const QString& sortColumn)
{
    // Each item becomes a position of the select list, so that no typed name reaches the text.
    const QStringList& names = ListingColumns();
    QStringList out;
    for (const QString& raw : sortColumn.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString item = raw.trimmed().toUpper();
        // Drops a table prefix, so "clientes.NOME_RAZAO" is looked up as NOME_RAZAO.
        const int dot = item.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) item = item.mid(dot + 1);
        bool number = false;
        const int position = item.toInt(&number);
        // A number must lie within the list: 0 or a number past the last column is not tried as a
        // name and ends in the due date fallback.
        if (number && position >= 1 && position <= names.size()) out << QString::number(position);
        else if (!number && names.contains(item)) out << QString::number(names.indexOf(item) + 1);
        else return QString::number(names.indexOf(QStringLiteral("DT_VENCIMENTO")) + 1);
    }
    // An empty text or one made only of commas and no items sorts by the due date.
    return out.isEmpty() ? QString::number(names.indexOf(QStringLiteral("DT_VENCIMENTO")) + 1)
                         : out.join(QLatin1Char(','));
}

// Applies the filter step by step, then assembles the statements at the end. An error return in
// the middle therefore leaves every statement in the result empty.
TBusca Build(const TFiltro& f)
{
    TBusca r;
    TBuilder b;
    // The initial date decides whether there is a period at all. A final date typed alone is
    // ignored, while an initial date without a final one is an error.
    const bool filled = Filled(f.DataInicial);
    TDateTime inicio = 0, fim = 0;
    if (filled) {
        inicio = DateOfField(f.DataInicial);
        if (inicio == 0) {
            r.Erro = QStringLiteral("Data inicial inválida!");
            return r;
        }
        fim = Filled(f.DataFinal) ? DateOfField(f.DataFinal) : 0;
        if (fim == 0) {
            r.Erro = QStringLiteral("Data final inválida!");
            return r;
        }
    }
    // Today comes from the filter and not from the clock, so one build uses the same day
    // throughout.
    const QVariant hoje = rtl::DateTimeToQDate(f.Hoje);
    // The period is half open: 01/03 to 31/03 means from 01/03 up to but not including 01/04, so a
    // payment on 31/03 at 18:00 is found. It binds pData and pData2, so it may run only once per
    // build.
    auto range = [&](const QString& column) {
        b.P(QStringLiteral("pData"), rtl::DateTimeToQDate(inicio));
        b.P(QStringLiteral("pData2"), rtl::DateTimeToQDate(fim));
        b.Where(QStringLiteral("%1 >= %2 AND %1 < %3 + 1").arg(column, Day("pData"), Day("pData2")));
    };

    // Applies to every search, and also guarantees that the WHERE text is never without a
    // condition.
    b.Where(PagarRules::NotHiddenSql());
    const bool exclusao = f.TipoData == TTipoData::Exclusao;
    const QString col = DateColumn(f.TipoData);
    // 1: the four boxes.
    if (!exclusao) {
        // Ticking both boxes or neither leaves paid and open instalments together; only a single
        // tick restricts.
        if (f.Pagas && !f.APagar) b.Where(QStringLiteral("parcelas_pagar.BO_RECEBIDA = 'S'"));
        if (f.APagar && !f.Pagas) b.Where(QStringLiteral("parcelas_pagar.BO_RECEBIDA = 'N'"));
        // A day compared with today covers the whole of that day (a payment at 14:30 today is
        // "today or earlier").
        if (f.Vencidas) {
            // With both Vencidas and AVencer ticked, only the period restricts. With Vencidas
            // alone, today closes the range: on 10/05 the limit is before 11/05, so a row dated
            // 10/05 is included.
            if (filled) {
                range(col);
                if (!f.AVencer) {
                    b.P(QStringLiteral("pData3"), hoje);
                    b.Where(QStringLiteral("parcelas_pagar.DT_VENCIMENTO < %1 + 1").arg(Day("pData3")));
                }
            } else if (!f.AVencer) {
                // pData can carry today here because no period was bound in this branch.
                b.P(QStringLiteral("pData"), hoje);
                b.Where(QStringLiteral("%1 < %2 + 1").arg(col, Day("pData")));
            }
        } else if (f.AVencer) {
            // Starts where the other box ends: on 10/05 it takes rows from 11/05 onward, so no day
            // falls into both.
            if (filled) {
                range(col);
                b.P(QStringLiteral("pData3"), hoje);
                b.Where(QStringLiteral("%1 >= %2 + 1").arg(col, Day("pData3")));
            } else {
                b.P(QStringLiteral("pData"), hoje);
                b.Where(QStringLiteral("%1 >= %2 + 1").arg(col, Day("pData")));
            }
        }
    }
    // 2: the deletion date, the row's own or its purchase's.
    if (exclusao && filled) {
        // Each parameter is bound once although its marker appears twice below. For an instalment
        // without a purchase the venda columns are null, and only its own deletion date can match.
        b.P(QStringLiteral("pData"), rtl::DateTimeToQDate(inicio));
        b.P(QStringLiteral("pData2"), rtl::DateTimeToQDate(fim));
        b.Where(
            QStringLiteral("((parcelas_pagar.PAGAR_DTEXCLUSAO >= %1 AND parcelas_pagar.PAGAR_DTEXCLUSAO < %2 + 1) OR "
                           "(venda.NOTA_DTEXCLUSAO >= %1 AND venda.NOTA_DTEXCLUSAO < %2 + 1))")
                .arg(Day("pData"), Day("pData2")));
    }
    // 3: the period alone.
    if (!exclusao && !f.Pagas && !f.APagar && !f.Vencidas && !f.AVencer && filled) range(col);
    // 4 to 7: the typed fields, as parameters.
    const QString nf = f.Nf.trimmed();
    // Searches by beginning: "12" finds 12 and 123. Typed wildcards are escaped to count as plain
    // characters. The width of 301 allows for 150 characters that each gain an escape, plus the
    // closing '%'.
    if (!nf.isEmpty())
        b.Where(QStringLiteral("parcelas_pagar.NF LIKE CAST(%1 AS VARCHAR(%2)) ESCAPE '\\'")
                    .arg(b.P(QStringLiteral("pNf"), catalog::LikeEscaped(nf.left(kTyped)) + QLatin1Char('%')))
                    .arg(2 * kTyped + 1));
    const QString recibo = f.Recibo.trimmed();
    if (!recibo.isEmpty()) {
        // Text such as "12a" or a number too large for an int stops the search with a message, so
        // the user does not get a listing that silently ignores the field.
        bool ok = false;
        const int n = recibo.toInt(&ok);
        if (!ok) {
            r.Erro = QStringLiteral("Número de recibo inválido!");
            return r;
        }
        b.Where(QStringLiteral("parcelas_pagar.NR_RECIBO = %1").arg(b.P(QStringLiteral("pRecibo"), n)));
    }
    const QString pgto = f.CodigoPagamento.trimmed();
    if (!pgto.isEmpty()) {
        bool ok = false;
        const int n = pgto.toInt(&ok);
        if (!ok) {
            r.Erro = QStringLiteral("Código de pagamento inválido!");
            return r;
        }
        b.Where(QStringLiteral("parcelas_pagar.PGTO_CODIGO = %1").arg(b.P(QStringLiteral("pPgto"), n)));
    }
    // Searches anywhere in the description, with the same collation function on both sides so that
    // they compare alike. The wildcards are added outside the cast, which is why 300 is enough
    // here.
    if (!f.Descricao.trimmed().isEmpty())
        b.Where(
            QStringLiteral(
                "(udf_CollateBr(parcelas_pagar.DESCRICAO) LIKE udf_CollateBr('%' || CAST(%1 AS VARCHAR(%2)) || '%') "
                "ESCAPE '\\')")
                .arg(b.P(QStringLiteral("pDescricao"), catalog::LikeEscaped(f.Descricao.trimmed().left(kTyped))))
                .arg(2 * kTyped));
    // 8 to 13: the lists.
    if (f.Credor) b.Where(QStringLiteral("clientes.COD_CLIENTE = %1").arg(b.P(QStringLiteral("pCredor"), *f.Credor)));
    // A negative code means all companies; 0 is treated as a code and does restrict.
    if (f.Empresa >= 0)
        b.Where(QStringLiteral("parcelas_pagar.CD_EMPRESA = %1").arg(b.P(QStringLiteral("pEmpresa"), f.Empresa)));
    if (f.Grupo) b.Where(QStringLiteral("parcelas_pagar.COD_SETOR = %1").arg(b.P(QStringLiteral("pGrupo"), *f.Grupo)));
    if (f.UsuarioPagou)
        b.Where(
            QStringLiteral("parcelas_pagar.USUARIO_CODIGO = %1").arg(b.P(QStringLiteral("pUsuario"), *f.UsuarioPagou)));
    if (f.Veiculo)
        b.Where(QStringLiteral("parcelas_pagar.VEIC_CODIGO = %1").arg(b.P(QStringLiteral("pVeiculo"), *f.Veiculo)));
    // Compares the full name and not a part of it, unlike the description search.
    if (!f.Funcionario.isEmpty())
        b.Where(QStringLiteral("funcionario.NM_FUNCIONARIO = CAST(%1 AS VARCHAR(%2))")
                    .arg(b.P(QStringLiteral("pFuncionario"), f.Funcionario.left(kTyped)))
                    .arg(kTyped));
    // 14 to 16: quotations, expenses, deleted rows.
    if (f.Orcamento == TOrcamento::Somente) b.Where(QStringLiteral("parcelas_pagar.BO_ORCAMENTO = 'S'"));
    // Not being a quotation can be stored as null or as an empty string, so both are accepted. The
    // remaining setting adds no condition.
    if (f.Orcamento == TOrcamento::NaoMostrar)
        b.Where(QStringLiteral("(parcelas_pagar.BO_ORCAMENTO IS NULL OR parcelas_pagar.BO_ORCAMENTO = '')"));
    if (f.Despesa && !f.Cheques) b.Where(QStringLiteral("parcelas_pagar.NR_SEQ IS NULL"));
    // Searching by deletion date implies deleted rows, whatever the Exclusao setting says. With
    // the other date types, a setting that is neither of the two named here lists deleted and kept
    // rows together.
    if (f.Exclusao == TExclusao::NaoExcluidos && !exclusao) b.Where(PagarRules::NotExcludedSql());
    else if (f.Exclusao == TExclusao::Excluidos || exclusao) b.Where(PagarRules::ExcludedSql());
    // 17: the value range.
    const QString v1 = f.Valor1.trimmed(), v2 = f.Valor2.trimmed();
    // The range needs both ends, and "0,00" counts as not filled in. Both limits are inclusive.
    if (!v1.isEmpty() && !v2.isEmpty() && v1 != QLatin1String("0,00") && v2 != QLatin1String("0,00")) {
        // A value that is no number drops the range without a message. The two parameters may be
        // recorded in either order, which does no harm because Apply binds them by name.
        const auto a = ValueOfField(v1), z = ValueOfField(v2);
        if (a && z)
            b.Where(QStringLiteral("parcelas_pagar.VLR_PARCELA >= %1 AND parcelas_pagar.VLR_PARCELA <= %2")
                        .arg(b.P(QStringLiteral("pValor1"), *a), b.P(QStringLiteral("pValor2"), *z)));
    }
    // 18, 19: the department and the chosen groups, one parameter per name.
    if (f.Departamento)
        b.Where(QStringLiteral("parcelas_pagar.COD_DEPARTAMENTO = %1")
                    .arg(b.P(QStringLiteral("pDepartamento"), *f.Departamento)));
    // Each chosen group gets its own parameter, pSetor0, pSetor1 and so on. The alternatives are
    // wrapped in parentheses because the result is joined to the other conditions with AND.
    if (!f.GruposEscolhidos.isEmpty()) {
        QStringList any;
        for (int i = 0; i < f.GruposEscolhidos.size(); ++i)
            any << QStringLiteral("setores.SETOR = CAST(%1 AS VARCHAR(%2))")
                       .arg(b.P(QStringLiteral("pSetor%1").arg(i), f.GruposEscolhidos[i].left(kTyped)))
                       .arg(kTyped);
        b.Where(QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))));
    }

    QStringList select;
    for (const TColuna& c : Colunas()) select << QStringLiteral("%1 AS %2").arg(c.Expr, QLatin1String(c.Nome));
    const QString where = b.WhereText();
    // Kept without its ORDER BY for now, because the paged statement below has to insert the page
    // range between the WHERE text and the ordering.
    r.Listagem.Sql =
        QStringLiteral("SELECT ") + select.join(QStringLiteral(",\n  ")) + QLatin1Char('\n') + kFrom + where;
    // 20: the ordering; none for the deletion date.
    if (!exclusao) {
        // The date the user searches by becomes a late tie-breaker, after the creditor-side name
        // and before the instalment number.
        const QString tail = f.TipoData == TTipoData::Conta       ? Pp("DT_CONTAPAGAR")
                             : f.TipoData == TTipoData::Pagamento ? Pp("DT_PAGAMENTO")
                                                                  : Pp("DT_VENCIMENTO");
        const QString sort = SortExpression(f.SortColumn);
        // Positions of the select list stand for SETOR.
        const QString setor = QString::number(ListingColumns().indexOf(QStringLiteral("SETOR")) + 1);
        // The chosen order leads unless the groups are to be printed and none of the other options
        // applies; in that case SETOR leads, which keeps the rows of a group together.
        const bool sortFirst = !f.ImprimirGrupo || f.AgruparFornecedor || f.AgruparPlano || f.VisualizarHabilitado;
        // Sorted by due date this reads ORDER BY 8, 41, then the supplier's name, the tail date
        // and the instalment number. With the groups first, it starts 41, 8.
        const QString orderBy = QStringLiteral("\nORDER BY %1, %2, fornecedores.RAZAO, %3, parcelas_pagar.NR_PARCELA")
                                    .arg(sortFirst ? sort : setor, sortFirst ? setor : sort, tail);
        // Ordered by the due date first, the first page needs only the rows up to its last due
        // date, found through the date's index, instead of every row joined and sorted.
        const QString dueDate = QString::number(ListingColumns().indexOf(QStringLiteral("DT_VENCIMENTO")) + 1);
        // Only the due date as the sole sort item qualifies. A list such as "8,3" does not match
        // and takes the plain listing.
        if (sortFirst && sort == dueDate) {
            const QString key = Pp("DT_VENCIMENTO");
            r.Pagina.Sql = r.Listagem.Sql + QLatin1Char('\n') + TQuery::kPageRange + orderBy;
            r.Pagina.Params = b.Params();
            // Reads nothing but due dates, with just the joins its conditions mention. It carries
            // the same conditions and page range as the page, so that both see the same rows.
            r.Chaves.Sql = QStringLiteral("SELECT %1 ").arg(key) + finance::JoinsRead(kFrom, where) + where +
                           QLatin1Char('\n') + TQuery::kPageRange + QStringLiteral("\nORDER BY ") + key;
            r.Chaves.Params = b.Params();
        }
        r.Listagem.Sql += orderBy;
    }
    // The same parameters serve every statement, since each contains the full WHERE text.
    r.Listagem.Params = b.Params();
    // Every join of kFrom meets a primary key: the totals join only what they read.
    r.Totais.Sql = TotalsSelect() + finance::JoinsRead(kFrom, TotalsSelect() + where) + where;
    r.Totais.Params = b.Params();
    return r;
}

// Narrows a totals statement to unpaid instalments by appending to its end, so the text must
// finish with the WHERE clause and have no ordering. If the filter already asks for paid ones
// only, the two conditions exclude each other and the sums come back empty.
TStatement OpenOnly(const TStatement& totais)
{
    TStatement s = totais;
    s.Sql += QStringLiteral("\n  AND parcelas_pagar.BO_RECEBIDA = 'N'");
    return s;
}

// Loads the text first, because the parameters are looked up by the names it contains.
void Apply(const TStatement& st, TQuery& q)
{
    q.SQL.Clear();
    q.SQL.Add(st.Sql);
    for (const auto& [name, value] : st.Params) {
        TParam& p = q.ParamByName(name);
        // The type stored by Build selects the setter, so numbers and dates reach the database
        // typed and are not converted from text. Anything else goes as a string.
        switch (value.typeId()) {
        case QMetaType::Int: p.SetAsInteger(value.toInt()); break;
        case QMetaType::Double: p.SetAsFloat(value.toDouble()); break;
        case QMetaType::QDate: p.SetAsDate(rtl::QDateToDateTime(value.toDate())); break;
        default: p.SetAsString(value.toString()); break;
        }
    }
}

// A key statement exists only when Build chose the due date order. In the other case KeyPages is
// cleared, so a query used again does not keep the paging of an earlier search.
void ApplyListing(const TBusca& b, TQuery& q)
{
    const bool paged = !b.Chaves.Sql.isEmpty();
    Apply(paged ? b.Pagina : b.Listagem, q);
    q.KeyPages = paged ? TQuery::TKeyPages{Pp("DT_VENCIMENTO"), b.Chaves.Sql, 64} : TQuery::TKeyPages{};
}

// Reads the single row that an aggregate without grouping returns, even when no instalment
// matched.
TSomas RunSums(TDatabase& db, const TStatement& st)
{
    TQuery q(&db);
    Apply(st, q);
    q.Open();
    // A sum over no rows is null and becomes zero money; the count needs no such care, as it is 0.
    auto money = [&](const char* name) {
        TField* f = q.FieldByName(QLatin1String(name));
        return f->IsNull() ? Currency() : Currency(f->AsFloat());
    };
    TSomas s;
    s.Contas = q.FieldByName(QStringLiteral("CONTAS"))->AsInteger();
    s.Juros = money("JUROS");
    s.Descontos = money("DESCONTOS");
    s.Parcelas = money("PARCELAS");
    s.Dinheiro = money("DINHEIRO");
    s.Cheque = money("CHEQUE");
    s.Banco = money("BANCO");
    s.TrocoBanco = money("TROCO_BANCO");
    s.TrocoCheque = money("TROCO_CHEQUE");
    s.TrocoDinheiro = money("TROCO_DINHEIRO");
    s.CartaoDebito = money("CARTAO_DEBITO");
    s.CartaoCredito = money("CARTAO_CREDITO");
    return s;
}

// Formats two sets of sums: everything shown comes from the full filter except APagar, which is
// the total of the open instalments.
TPainel Panel(const TSomas& all, const TSomas& open)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    auto shown = [&](Currency c) { return rtl::FormatCurr(mask, c); };
    TPainel p;
    p.SomaParcelas = shown(all.Parcelas);
    p.Juros = shown(all.Juros);
    p.Descontos = shown(all.Descontos);
    // What was handed over less the change given: 100 in cash and 50 in cheques with 20 of cash
    // change shows 130. Card amounts are not added, since the bank sum already includes them.
    p.Pagas = shown(all.Dinheiro + all.Cheque + all.Banco - all.TrocoBanco - all.TrocoCheque - all.TrocoDinheiro);
    p.CartaoDeb = shown(all.CartaoDebito);
    p.CartaoCred = shown(all.CartaoCredito);
    p.TotCartao = shown(all.CartaoDebito + all.CartaoCredito);
    // Padded to two digits: 7 shows as "07", while 123 stays "123".
    p.TotalContas = QStringLiteral("%1").arg(all.Contas, 2, 10, QLatin1Char('0'));
    p.APagar = shown(open.Parcelas);
    return p;
}

// Needs a search that was built without an error, because the totals statement is empty otherwise.
// The open amount costs a second query over the same conditions.
TPainel RunTotals(TDatabase& db, const TBusca& b)
{
    return Panel(RunSums(db, b.Totais), RunSums(db, OpenOnly(b.Totais)));
}

} // namespace ConsultaPagarRules
