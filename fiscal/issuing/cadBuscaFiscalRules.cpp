/*
 * Builds the lookups' SELECT statements as lists of SQL lines plus named parameters, without
 * touching a database. The typed text goes into parameters, never into the SQL itself, and only
 * decides which conditions are added. Apply then loads such a statement into a query, ready to be
 * opened.
 */
#include "fiscal/issuing/cadBuscaFiscalRules.h"

#include "platform/data/DBTables.h"

#include <QRegularExpression>

namespace cadBuscaFiscal {

namespace {

QString Contained(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

} // namespace

FuncoesU::TLookupSelect MunicipioSelect(const QString& text)
{
    FuncoesU::TLookupSelect s;
    s.SQL << QStringLiteral("select municipios.cod_ibge, municipios.nome_municipio, estados.uf")
          << QStringLiteral("from municipios left join estados on (estados.cod_estado = municipios.cod_estado)");
    const QString trimmed = text.trimmed();
    // Blank text adds no condition, so the whole table is listed. The parenthesis opened below is
    // closed after the optional state test, keeping both alternatives in one group.
    if (!trimmed.isEmpty()) {
        // Cut rather than cast: a cast of a longer name would fail the statement.
        s.SQL << QStringLiteral("where (udf_CollateBr(substring(upper(municipios.nome_municipio) from 1 for 102)) "
                                "like udf_CollateBr(:pNome)");
        s.Params << qMakePair(QStringLiteral("pNome"), QVariant(Contained(text.left(60))));
        // Two characters may also be a state code. "SP" finds names containing SP and, as pDoc
        // carries no wildcards, every municipality whose state is exactly SP.
        if (trimmed.size() == 2) {
            s.SQL << QStringLiteral("or estados.uf like :pDoc");
            s.Params << qMakePair(QStringLiteral("pDoc"), QVariant(trimmed));
        }
        s.SQL << QStringLiteral(")");
    }
    s.SQL << QStringLiteral("order by 2");
    return s;
}

FuncoesU::TLookupSelect SeguradoraSelect(const QString& text)
{
    FuncoesU::TLookupSelect s;
    // The left join with coalesce keeps rows that have no sale at all and drops only those whose
    // sale has a non-empty excluido. DISTINCT folds the repeated insurer and policy combinations
    // into one row.
    s.SQL << QStringLiteral("select distinct cad_mdfe.mdfe_seg_xseg, cad_mdfe.mdfe_seg_cnpj, cad_mdfe.mdfe_seg_napol, "
                            "cad_mdfe.mdfe_seg_nver")
          << QStringLiteral("from cad_mdfe left join venda on (venda.nota_fiscal = cad_mdfe.nota_fiscal)")
          << QStringLiteral("where coalesce(venda.excluido, '') = ''")
          << QStringLiteral("and substring(soundexPTBR(upper(cad_mdfe.mdfe_seg_xseg)) from 1 for 28) like :pFonetico")
          << QStringLiteral("order by 1");
    // The typed text and the column are both compared by sound and both cut to 28 characters; a
    // longer key on this side could never be contained in the column's.
    s.Params << qMakePair(QStringLiteral("pFonetico"),
                          QVariant(Contained(FuncoesU::PhoneticKey(text.toUpper()).left(28))));
    return s;
}

FuncoesU::TLookupSelect ChaveSelect(const QString& text)
{
    // One set per source of a key; each row carries the sale and the customer's municipality.
    auto set = [](const QString& key, const QString& from, const QString& condition) {
        return QStringLiteral(
                   "select venda.dt_venda, venda.nf, clientes.fantasia, municipios.nome_municipio, "
                   "cast(%1 as varchar(100)) as chave, venda.total_liquido, municipios.cod_ibge, estados.uf, "
                   "venda.nota_fiscal from %2 "
                   "left join clientes on (clientes.cod_cliente = venda.cod_cliente) "
                   "left join municipios on (municipios.cod_ibge = clientes.cod_ibge) "
                   "left join estados on (estados.cod_estado = municipios.cod_estado) "
                   "where %3 and coalesce(venda.excluido, '') = ''")
            .arg(key, from, condition);
    };
    FuncoesU::TLookupSelect s;
    // The union is wrapped as busca so that one condition and one ordering cover all three
    // sources. UNION ALL removes nothing: a sale that qualifies through both chave and chave2
    // appears twice, once with each key.
    s.SQL << QStringLiteral("select * from (")
          << set(QStringLiteral("venda.chave"), QStringLiteral("venda"),
                 QStringLiteral("venda.modelo = 55 and venda.status_nota = 'EMITIDA'"))
          << QStringLiteral("union all")
          << set(QStringLiteral("venda.chave2"), QStringLiteral("venda"),
                 QStringLiteral("venda.modelo2 = 55 and venda.status_nota = 'EMITIDA'"))
          << QStringLiteral("union all")
          << set(QStringLiteral("cad_cte.cte_chave"),
                 QStringLiteral("cad_cte join venda on (venda.nota_fiscal = cad_cte.nota_fiscal)"),
                 QStringLiteral("cad_cte.cte_status = 'EMITIDA'"))
          << QStringLiteral(") busca");
    const QString trimmed = text.trimmed();
    static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
    QString digits = trimmed;
    // Separators are dropped only for this test, so a key pasted in groups still counts as digits:
    // "3524 0112-3" becomes "352401123". Text with any other character falls to the name search,
    // which uses the trimmed text with its separators intact.
    digits.remove(separators);
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    if (!digits.isEmpty() && onlyDigits.match(digits).hasMatch()) {
        s.SQL << QStringLiteral("where (busca.chave like :pChave or cast(busca.nf as varchar(20)) like :pChave)");
        // One parameter serves both comparisons. "123" finds keys containing 123 as well as sale
        // numbers such as 1234; digits past the 44 of an access key are cut.
        s.Params << qMakePair(QStringLiteral("pChave"), QVariant(Contained(digits.left(44))));
    } else if (!trimmed.isEmpty()) {
        s.SQL << QStringLiteral("where (udf_CollateBr(busca.fantasia) like udf_CollateBr(:pNome) "
                                "or udf_CollateBr(busca.nome_municipio) like udf_CollateBr(:pNome))");
        s.Params << qMakePair(QStringLiteral("pNome"), QVariant(Contained(trimmed.left(60))));
    }
    s.SQL << QStringLiteral("order by busca.dt_venda desc");
    return s;
}

void Apply(const FuncoesU::TLookupSelect& statement, TQuery& query)
{
    // The old lines must go first, or the new statement would be appended to them. Parameters
    // follow the SQL because they are looked up by the names it contains, and each value is passed
    // as a string.
    query.SQL.Clear();
    for (const QString& line : statement.SQL) query.SQL.Add(line);
    for (const auto& [name, value] : statement.Params) query.ParamByName(name).SetAsString(value.toString());
}

// The parameters appear by name here, without their values.
QString StatementText(const FuncoesU::TLookupSelect& statement) { return statement.SQL.join(QLatin1Char('\n')); }

} // namespace cadBuscaFiscal
