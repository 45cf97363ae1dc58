/*
 * Builds the statements of the sales summary as lines of SQL with named parameters: the register
 * and city trees, the charts, and the lines without cost. Helpers return fragments for an alias
 * suffix, so the same joins and conditions serve the main read (suffix 1) and the payment
 * subqueries (suffix 2). Values travel as parameters, each name stored once and shared by both
 * suffixes. Every full statement adds the period and ends in SemJuncoesNaoLidas, which drops joins
 * that nothing reads; FiltroCaixas and FiltroCidades return only a condition to append.
 */
#include "consoles/reports/ResumoVendasSql.h"

#include "consoles/reports/VendaContada.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace ResumoVendasSql {

namespace {

// The received amount of an instalment, each term null as 0.
QString Recebido(const QString& s)
{
    const QString r = QStringLiteral("rec") + s + QLatin1Char('.');
    auto c = [&](const char* col) { return QStringLiteral("coalesce(%1%2,0)").arg(r, QLatin1String(col)); };
    // Change is taken off the cash, whichever payment form it was given for: 100 in cash with 20
    // of change and 50 on a card give 130. The first arg call fills the nine lowest markers and
    // the second fills %10 to %16, so the order of the arguments has to follow the markers.
    return QStringLiteral("(%1-(%2+%3+%4+%5+%6)+%7+%8+%9+%10+%11+%12+%13+%14+%15+%16)")
        .arg(c("vl_rec_dinheiro"), c("vl_troco_dinheiro"), c("vl_troco_cheque"), c("vl_troco_banco"),
             c("vl_troco_credito"), c("vl_troco_contravale"), c("vl_rec_banco"), c("vl_cartao_credito"),
             c("vl_rec_cheque"))
        .arg(c("vl_rec_contravale"), c("vl_rec_outros"), c("vl_rec_deposito"), c("vl_rec_credcli"), c("vl_rec_boleto"),
             c("vl_rec_permuta"), c("vl_rec_aparelho"));
}

// The period runs from the first day inclusive to the day after the last day exclusive.
QString WhereBase(TBase base, const QString& s)
{
    // The text starts without "and" and ends in a complete condition, so callers put "where" or
    // "and" before it and may append more. For receipts the period tests the payment date, which
    // also leaves out instalments whose dt_pgto is null.
    if (base == TBase::Venda)
        return QStringLiteral("vda%1.dt_venda >= :pData1 and vda%1.dt_venda < :pData2 and vda%1.ecf_codigo > 0 and ")
                   .arg(s) +
               VendaContada::Venda(QStringLiteral("vda") + s);
    return QStringLiteral("rec%1.dt_pgto >= :pData1 and rec%1.dt_pgto < :pData2 and rec%1.usuario_excluiu is null")
        .arg(s);
}

// The order matters: the city's condition reads the customer and the state's reads the city. As
// outer joins they keep a row without customer or city, with nulls in those columns.
QString JoinCliente(const QString& owner, const QString& s)
{
    return QStringLiteral("left join clientes cli%1 on cli%1.cod_cliente = %2.cod_cliente "
                          "left join municipios mun%1 on mun%1.cod_ibge = cli%1.cod_ibge "
                          "left join estados est%1 on est%1.cod_estado = mun%1.cod_estado")
        .arg(s, owner);
}

// The test on usuario_excluiu belongs to the join. In the where clause it would act after the
// join, and an instalment whose movements are all deleted would vanish instead of staying with
// nulls.
QString JoinMovimento(const QString& table, const QString& alias, const QString& s)
{
    return QStringLiteral("left join %1 %2%3 on %2%3.nota_fiscal = rec%3.nota_fiscal and %2%3.parcela = rec%3.parcela "
                          "and %2%3.recto_codigo = rec%3.recto_codigo and %2%3.usuario_excluiu is null")
        .arg(table, alias, s);
}

// Sales ignore kind. For receipts, 1 joins the customer alone, and another value also brings the
// movements with their register and user.
QString JoinBase(TBase base, int kind, const QString& s)
{
    if (base == TBase::Venda)
        return QStringLiteral("left join cad_ecf ecf%1 on ecf%1.ecf_codigo = vda%1.ecf_codigo "
                              "left join usuarios usu%1 on usu%1.codigo = vda%1.usuario_codigo ")
                   .arg(s) +
               JoinCliente(QStringLiteral("vda") + s, s);
    if (kind == 1) return JoinCliente(QStringLiteral("rec") + s, s);
    // An instalment may have its movement in caixa or in caixa_banco; the coalesce takes the
    // register and user from caixa first and from caixa_banco when that is null.
    return JoinMovimento(QStringLiteral("caixa"), QStringLiteral("cai"), s) + QLatin1Char(' ') +
           JoinMovimento(QStringLiteral("caixa_banco"), QStringLiteral("ban"), s) +
           QStringLiteral(
               " left join cad_ecf ecf%1 on ecf%1.ecf_codigo = coalesce(cai%1.ecf_codigo, ban%1.ecf_codigo) "
               "left join usuarios usu%1 on usu%1.codigo = coalesce(cai%1.usuario_codigo, ban%1.usuario_codigo) ")
               .arg(s) +
           JoinCliente(QStringLiteral("rec") + s, s);
}

// The product is cod_produto2 when it is filled and not 0, otherwise cod_produto: 0 and 57 join
// product 57. Group and subgroup hang on that product, so their joins must follow it.
QString JoinVendaItem(const QString& s)
{
    return QStringLiteral("left join vendaitem vdi%1 on vdi%1.nota_fiscal = vda%1.nota_fiscal "
                          "left join produtos pro%1 on pro%1.cod_produto = coalesce(nullif(vdi%1.cod_produto2, 0), "
                          "vdi%1.cod_produto) "
                          "left join grupo gru%1 on gru%1.codigo_grupo = pro%1.codigo_grupo "
                          "left join cad_subgrupo sgr%1 on sgr%1.subgrupo_codigo = pro%1.subgrupo_codigo")
        .arg(s);
}

// The first value of a name stays and later ones are ignored. This lets the suffix 1 and suffix 2
// fragments name the same parameters, and requires that a name stand for one value throughout a
// statement.
void Add(TComando& c, const QString& name, const QVariant& value)
{
    for (const auto& p : c.Parametros)
        if (p.first == name) return;
    c.Parametros.emplace_back(name, value);
}

void Merge(TComando& c, const TComando& part)
{
    for (const auto& [name, value] : part.Parametros) Add(c, name, value);
}

// The product condition; the lists reach the database as one list parameter each.
QString WhereProduto(TComando& c, const TOpcoes& o, const QString& s)
{
    QString out;
    auto list = [&](const QString& codes, const QString& column, const char* param) {
        // A blank list means no restriction, so neither a condition nor a parameter is added.
        if (codes.trimmed().isEmpty()) return;
        out += QStringLiteral(" and %1 in (select codigo from lista_codigos(:%2))").arg(column, QLatin1String(param));
        Add(c, QLatin1String(param), codes);
    };
    list(o.Grupos, QStringLiteral("gru%1.codigo_grupo").arg(s), "pGrupos");
    list(o.Subgrupos, QStringLiteral("sgr%1.subgrupo_codigo").arg(s), "pSubgrupos");
    list(o.Produtos, QStringLiteral("vdi%1.cod_produto").arg(s), "pProdutos");
    // The result starts with " and ", so it has to follow another condition, in a statement that
    // holds the JoinVendaItem of the same suffix.
    return out + QStringLiteral(" and ") + VendaContada::Linha(QStringLiteral("vdi") + s);
}

void Periodo(TComando& c, const TOpcoes& o)
{
    Add(c, QStringLiteral("pData1"), QDateTime(o.Inicio, QTime(0, 0)));
    // The end is midnight after the last day: for a period ending on the 31st, a sale at 23:59
    // that day is still inside.
    Add(c, QStringLiteral("pData2"), QDateTime(o.Fim.addDays(1), QTime(0, 0)));
}

// The two filters of the trees for suffix s, parameters merged into c.
QString Filtros(TComando& c, const TOpcoes& o, const QString& s)
{
    const TComando caixas = FiltroCaixas(o.Caixas, s);
    const TComando cidades = FiltroCidades(o.Cidades, s);
    // The filters' parameter names carry no suffix, so a second call for suffix 2 finds them
    // stored with the same values.
    Merge(c, caixas);
    Merge(c, cidades);
    QString out;
    if (!caixas.Linhas.isEmpty()) out += QLatin1Char(' ') + caixas.Sql();
    if (!cidades.Linhas.isEmpty()) out += QLatin1Char(' ') + cidades.Sql();
    return out;
}

// Terms per level-0 node, each with the list of its unticked children.
TComando Filtro(const std::vector<TNoFiltro>& nos, const std::function<QString(const TNoFiltro&, int)>& abre,
                const QString& lista, const char* prefixo)
{
    // Register 3 with user 9 unticked gives "((ecf1.ecf_codigo = :fCaixaC0) and (usu1.codigo not
    // in (select codigo from lista_codigos(:fCaixaL0))))", with 3 and "9" as values. The terms are
    // joined by "or", so once anything is unticked only rows of the listed roots can pass.
    TComando c;
    bool todos = true;
    for (const TNoFiltro& n : nos) todos = todos && n.Marcado;
    // All ticked, or no nodes at all, gives an empty command: no condition, and rows that match no
    // node stay in the result.
    if (todos) return c;
    QStringList termos;
    QString termo;
    QStringList excluidos;
    QVariant anterior;
    bool aberto = false;
    int k = 0;
    auto fecha = [&]() {
        if (!aberto) return;
        if (!excluidos.isEmpty()) {
            const QString name = QStringLiteral("%1L%2").arg(QLatin1String(prefixo)).arg(k);
            // The opening text leaves one parenthesis open; both branches close it here. The
            // unticked codes travel as one comma-separated value.
            termo += QStringLiteral(" and (%1 not in (select codigo from lista_codigos(:%2))))").arg(lista, name);
            Add(c, name, excluidos.join(QLatin1Char(',')));
        } else {
            termo += QLatin1Char(')');
        }
        termos << termo;
        excluidos.clear();
        aberto = false;
        ++k;
    };
    for (const TNoFiltro& n : nos) {
        if (n.Nivel == 0) {
            // A repeated level-0 entry with the same code continues the open term, so its children
            // add to the same list.
            if (aberto && n.Codigo1 == anterior) continue;
            // The previous term has to be closed first: that advances k, which numbers the
            // parameters of the new one.
            fecha();
            anterior = n.Codigo1;
            termo = abre(n, k);
            aberto = true;
            // A term for "no state" is an "is null" test without a parameter; adding one anyway
            // would leave a name the statement does not have.
            if (termo.contains(QLatin1Char(':')))
                Add(c, QStringLiteral("%1C%2").arg(QLatin1String(prefixo)).arg(k), n.Codigo1);
        } else if (!n.Marcado && aberto) {
            // A ticked child adds nothing, since the root's term already lets it in. A child that
            // comes before any root is ignored.
            excluidos << n.Codigo2.toString();
        }
    }
    fecha();
    c.Linhas << QStringLiteral("and (") + termos.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    return c;
}

// A sum over no rows, or over nulls alone, is null in SQL; the coalesce makes it 0.
QString Soma(const QString& e) { return QStringLiteral("coalesce(sum(%1),0)").arg(e); }

// The statement without the outer joins it never reads. Only joins that meet a table's primary key
// go (the registers, users, customers, cities, states, products, groups and subgroups): each meets
// at most one row, so leaving it out changes neither the rows nor their number. An alias is read
// when it stands anywhere outside the joins that make it (the derived tables of one statement make
// the same aliases), another join's condition included; the joins of an alias never read are left
// out, from the last, until none is left to leave out.
TComando SemJuncoesNaoLidas(TComando c)
{
    // Only these tables may go. A join to vendaitem, caixa or caixa_banco can match several rows,
    // so removing it could change the sums. The pattern depends on the exact spelling the join
    // helpers use, and a join written otherwise is simply kept.
    static const QRegularExpression join(QStringLiteral(
        "left join (cad_ecf|usuarios|clientes|municipios|estados|produtos|grupo|cad_subgrupo) (\\w+) on "));
    struct TJuncao {
        qsizetype Inicio, Fim;
        QString Alias;
    };
    QString sql = c.Sql();
    // One alias goes per round, and the text is then scanned again because its positions have
    // shifted. A removal can also free an earlier join: est1 reads mun1, which reads cli1, so the
    // three go in that order when nothing else uses them.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<TJuncao> found;
        for (auto it = join.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A join runs to the next join, the next condition or the end of its line.
            qsizetype end = sql.size();
            for (const QString& stop :
                 {QStringLiteral(" left join "), QStringLiteral(" where "), QStringLiteral("\n")}) {
                const qsizetype at = sql.indexOf(stop, m.capturedEnd());
                if (at >= 0) end = std::min(end, at);
            }
            // With the blank before it, so that leaving it out leaves the text as it was without it.
            const qsizetype start = m.capturedStart() > 0 && sql.at(m.capturedStart() - 1) == QLatin1Char(' ')
                                        ? m.capturedStart() - 1
                                        : m.capturedStart();
            found.push_back({start, end, m.captured(2)});
        }
        for (auto j = found.rbegin(); j != found.rend() && !changed; ++j) {
            QString rest = sql;
            // Every join of this alias is cut before the test, so its own conditions do not count
            // as a use. Cutting from the last to the first keeps the positions of the earlier ones
            // valid.
            for (auto k = found.rbegin(); k != found.rend(); ++k)
                if (k->Alias == j->Alias) rest.remove(k->Inicio, k->Fim - k->Inicio);
            // A use is the alias followed by a dot; the word boundary stops a longer name that
            // ends in the same letters from matching.
            if (rest.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(j->Alias)))) continue;
            sql = rest;
            changed = true;
        }
    }
    // Parameters need no change, because the removed join conditions contain none.
    c.Linhas = sql.split(QLatin1Char('\n'));
    return c;
}

// The sum of e over every group of a grouped read that shares the partition's value, taken from
// the groups' own sums, so the total needs no second read of the period.
QString SomaPor(const QString& e, const QString& partition)
{
    // The inner sum is the group's, the outer one runs over the groups of the partition: users
    // with 300 and 200 at one register both get 500 as its total.
    return QStringLiteral("coalesce(sum(sum(%1)) over (partition by %2),0)").arg(e, partition);
}

QString Grupo(const TOpcoes& o, int ag)
{
    // Receipts are split by the date of the sale as well, although their period is tested on the
    // payment date.
    const QString data = o.Base == TBase::Venda ? QStringLiteral("vda1.dt_venda") : QStringLiteral("rec1.dt_venda");
    switch (ag) {
    case agUsuario: return QStringLiteral("usu1.login");
    case agSemana: return QStringLiteral("extract(weekday from %1)").arg(data);
    case agDia: return QStringLiteral("extract(day from %1)").arg(data);
    case agMes: return QStringLiteral("extract(month from %1)").arg(data);
    case agAno: return QStringLiteral("extract(year from %1)").arg(data);
    case agGrupo: return QStringLiteral("gru1.grupo");
    case agProduto: return QStringLiteral("pro1.nome_produto");
    case agCidade: return QStringLiteral("mun1.nome_municipio");
    // The payment charts have no grouping, so a typed null fills the column and keeps the layout
    // of the other charts.
    case agRecebido:
    case agVendido: return QStringLiteral("cast(null as varchar(1))");
    case agTipoVenda: return QStringLiteral("vda1.venda_entregar");
    default: return QStringLiteral("ecf1.ecf_nrcaixa");
    }
}

// The base of the payment subqueries of suffix 2: the instalments of the period's sales, or the
// period's instalments.
QString BasePagamentos(TComando& c, const TOpcoes& o, bool mesmaData)
{
    // The sale's lines are not joined, as they would repeat each instalment once per line and
    // inflate the sums. A sale without instalments stays as a row of nulls, which the sums read as
    // 0.
    QString from;
    if (o.Base == TBase::Venda)
        from = QStringLiteral(" from venda vda2 left join receber rec2 on rec2.nota_fiscal = vda2.nota_fiscal ") +
               JoinBase(TBase::Venda, 1, QStringLiteral("2"));
    else from = QStringLiteral(" from receber rec2 ") + JoinBase(TBase::Recebimento, 2, QStringLiteral("2"));
    from += QStringLiteral(" where rec2.usuario_excluiu is null");
    // Keeps the instalments paid on the day of the sale. Both sides are cast to a date so that the
    // time of day does not matter.
    if (mesmaData) from += QStringLiteral(" and cast(rec2.dt_venda as date) = cast(rec2.dt_pgto as date)");
    return from + QStringLiteral(" and ") + WhereBase(o.Base, QStringLiteral("2")) + Filtros(c, o, QStringLiteral("2"));
}

} // namespace

// Graficos and MontaGrafico both go through here, so the statement and its labels agree. Numbers
// out of range become agCaixa, and so do the product, group and agVendido groupings for receipts,
// whose statement joins no sale lines.
int AgrupamentoEfetivo(TBase base, int agrupar)
{
    if (agrupar < 0 || agrupar >= kAgrupamentos) return agCaixa;
    if (base == TBase::Recebimento && (agrupar == agGrupo || agrupar == agProduto || agrupar == agVendido))
        return agCaixa;
    return agrupar;
}

bool PorPagamento(int agrupar) { return agrupar == agRecebido || agrupar == agVendido; }

TComando FiltroCaixas(const std::vector<TNoFiltro>& nos, const QString& s)
{
    // The number k in the text must match the name under which Filtro stores the register's code,
    // built from the same prefix.
    return Filtro(
        nos, [&](const TNoFiltro&, int k) { return QStringLiteral("((ecf%1.ecf_codigo = :fCaixaC%2)").arg(s).arg(k); },
        QStringLiteral("usu%1.codigo").arg(s), "fCaixa");
}

TComando FiltroCidades(const std::vector<TNoFiltro>& nos, const QString& s)
{
    return Filtro(
        nos,
        [&](const TNoFiltro& n, int k) {
            const QString code = n.Codigo1.toString().trimmed();
            bool ok = false;
            const int number = code.toInt(&ok);
            // "-1", the code MontaCidades gives to customers without a city, ends here, as does an
            // empty code; "35" takes the parameter below. If "-1" is then listed as unticked, the
            // null city compared with that list is not true, so those rows drop out.
            if (code.isEmpty() || (ok && number <= 0)) return QStringLiteral("((mun%1.cod_estado is null)").arg(s);
            return QStringLiteral("((mun%1.cod_estado = :fCidadeC%2)").arg(s).arg(k);
        },
        QStringLiteral("mun%1.cod_ibge").arg(s), "fCidade");
}

// The ticks are not applied, since this statement fills the tree that holds them. For sales banco
// has no effect; for receipts it picks the movement table, so the whole tree takes one statement
// for each.
TComando Caixas(const TOpcoes& o, bool banco)
{
    TComando c;
    if (o.Base == TBase::Venda) {
        c.Linhas << QStringLiteral(
                        "select ecf1.ecf_nrcaixa, usu1.login, vda1.ecf_codigo, usu1.codigo as codigousuario, ") +
                        Soma(QStringLiteral("vdi1.vl_vendido")) + QStringLiteral(" as totalusuario,");
        // The register's total over the same rows, summed from its users' groups in the one read.
        c.Linhas << SomaPor(QStringLiteral("vdi1.vl_vendido"), QStringLiteral("vda1.ecf_codigo")) +
                        QStringLiteral(" as totalcaixa");
        c.Linhas << QStringLiteral("from venda vda1 ") + JoinBase(o.Base, 1, QStringLiteral("1")) + QLatin1Char(' ') +
                        JoinVendaItem(QStringLiteral("1"));
        c.Linhas << QStringLiteral("where ") + WhereBase(o.Base, QStringLiteral("1")) +
                        WhereProduto(c, o, QStringLiteral("1"));
    } else {
        const QString table = banco ? QStringLiteral("caixa_banco") : QStringLiteral("caixa");
        auto from = [&](const QString& s) {
            return QStringLiteral("from receber rec%1 ").arg(s) + JoinMovimento(table, QStringLiteral("mov"), s) +
                   QStringLiteral(" left join cad_ecf ecf%1 on ecf%1.ecf_codigo = mov%1.ecf_codigo "
                                  "left join usuarios usu%1 on usu%1.codigo = mov%1.usuario_codigo")
                       .arg(s);
        };
        c.Linhas << QStringLiteral(
                        "select ecf1.ecf_nrcaixa, usu1.login, mov1.ecf_codigo, usu1.codigo as codigousuario, ") +
                        Soma(QStringLiteral("mov1.credito")) + QStringLiteral(" as totalusuario,");
        // The movements without a register have no register total.
        c.Linhas << QStringLiteral("case when mov1.ecf_codigo is null then 0 else ") +
                        SomaPor(QStringLiteral("mov1.credito"), QStringLiteral("mov1.ecf_codigo")) +
                        QStringLiteral(" end as totalcaixa");
        c.Linhas << from(QStringLiteral("1"));
        c.Linhas << QStringLiteral("where ") + WhereBase(o.Base, QStringLiteral("1"));
    }
    c.Linhas << QStringLiteral("group by 1, 2, 3, 4");
    // AdicionaCaixas depends on this order: rows of one register number have to stand together for
    // its total to be taken once.
    c.Linhas << QStringLiteral("order by 1, 3, 2");
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

// As in Caixas, no ticks are applied. The local part returns the amount to sum and the from and
// where text that goes with it, so both always speak of the same suffix.
TComando Cidades(const TOpcoes& o)
{
    TComando c;
    auto part = [&](const QString& s) {
        if (o.Base == TBase::Venda)
            return std::pair(QStringLiteral("vdi%1.vl_vendido").arg(s),
                             QStringLiteral("from venda vda%1 ").arg(s) + JoinBase(o.Base, 1, s) + QLatin1Char(' ') +
                                 JoinVendaItem(s) + QStringLiteral(" where ") + WhereBase(o.Base, s) +
                                 WhereProduto(c, o, s));
        // Receipts use the instalment's own amounts and join only the customer, so several
        // movements of one instalment cannot repeat it.
        return std::pair(Recebido(s), QStringLiteral("from receber rec%1 ").arg(s) + JoinBase(o.Base, 1, s) +
                                          QStringLiteral(" where ") + WhereBase(o.Base, s));
    };
    const auto [m1, f1] = part(QStringLiteral("1"));
    c.Linhas << QStringLiteral("select mun1.cod_estado, est1.uf, mun1.cod_ibge, mun1.nome_municipio, ") + Soma(m1) +
                    QStringLiteral(" as totalcidade,");
    // A partition holds its nulls together: the customers without a city have their own state total.
    c.Linhas << SomaPor(m1, QStringLiteral("mun1.cod_estado")) + QStringLiteral(" as totalestado");
    c.Linhas << f1;
    c.Linhas << QStringLiteral("group by 1, 2, 3, 4");
    // Sorting by state first keeps its cities together, which MontaCidades needs to open each
    // state once.
    c.Linhas << QStringLiteral("order by 1, 3");
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

TComando Graficos(const TOpcoes& o)
{
    TComando c;
    // The mapped grouping, not the one asked for, decides the columns, the joins and the derived
    // tables from here on.
    const int ag = AgrupamentoEfetivo(o.Base, o.Agrupar);
    const bool pagamento = PorPagamento(ag);
    // The payment sums are read once each in a one-row derived table beside the period's own read
    // (the outer columns keep their order: agrupamento, payments, juros and desconto, total, lucro).
    QStringList outer{QStringLiteral("tot.agrupamento")};
    QStringList derived;
    if (pagamento) {
        auto r = [](const char* col) { return QStringLiteral("coalesce(rec2.%1,0)").arg(QLatin1String(col)); };
        // These names are the fields MontaGrafico reads, so a change has to be made in both. The
        // last one is the instalment with interest less what is still open: 100 plus 5 less 30
        // gives 75.
        const std::pair<const char*, QString> columns[] = {
            {"dinheiro", QStringLiteral("(%1-(%2+%3+%4+%5+%6))")
                             .arg(r("vl_rec_dinheiro"), r("vl_troco_dinheiro"), r("vl_troco_cheque"),
                                  r("vl_troco_banco"), r("vl_troco_credito"), r("vl_troco_contravale"))},
            {"cartaodebito", r("vl_rec_banco")},
            {"cartaocredito", r("vl_cartao_credito")},
            {"cheque", r("vl_rec_cheque")},
            {"contravale", r("vl_rec_contravale")},
            {"online", r("vl_rec_outros")},
            {"deposito", r("vl_rec_deposito")},
            {"creditocliente", r("vl_rec_credcli")},
            {"boleto", r("vl_rec_boleto")},
            {"permuta", r("vl_rec_permuta")},
            {"bens", r("vl_rec_aparelho")},
            {"valorParcela", QStringLiteral("(%1+%2-%3)").arg(r("vl_parcela"), r("vl_juros"), r("vl_restante"))},
        };
        QStringList sums;
        for (const auto& [name, e] : columns) {
            sums << Soma(e) + QStringLiteral(" as ") + QLatin1String(name);
            outer << QStringLiteral("pag.") + QLatin1String(name);
        }
        // Only agVendido limits the payments to those made on the day of the sale.
        derived << QStringLiteral("(select ") + sums.join(QStringLiteral(", ")) +
                       BasePagamentos(c, o, ag == agVendido) + QStringLiteral(") pag");
    }
    if (pagamento || o.Base == TBase::Recebimento) {
        // An aggregate without grouping gives exactly one row, so the cross joins below repeat it
        // beside each group without multiplying the groups.
        derived << QStringLiteral("(select ") + Soma(QStringLiteral("rec2.vl_juros")) + QStringLiteral(" as juros, ") +
                       Soma(QStringLiteral("rec2.vl_desconto")) + QStringLiteral(" as desconto") +
                       BasePagamentos(c, o, false) + QStringLiteral(") jde");
        outer << QStringLiteral("jde.juros") << QStringLiteral("jde.desconto");
    }
    QStringList cols;
    cols << Grupo(o, ag) + QStringLiteral(" as agrupamento");
    QString from;
    if (o.Base == TBase::Venda) {
        cols << Soma(QStringLiteral("vdi1.vl_vendido")) + QStringLiteral(" as total");
        cols << Soma(
                    QStringLiteral("coalesce(vdi1.vl_vendido,0) - coalesce(vdi1.qtde,0) * coalesce(vdi1.vl_custo,0)")) +
                    QStringLiteral(" as lucro");
        from = QStringLiteral("from venda vda1 ") + JoinBase(o.Base, 1, QStringLiteral("1")) + QLatin1Char(' ') +
               JoinVendaItem(QStringLiteral("1"));
    } else {
        cols << Soma(Recebido(QStringLiteral("1"))) + QStringLiteral(" as total");
        // Receipts carry no cost, so the profit is a fixed 0 that keeps the column in place.
        cols << QStringLiteral("cast(0 as double precision) as lucro");
        from = QStringLiteral("from receber rec1 ") + JoinBase(o.Base, 2, QStringLiteral("1"));
        // The sale type is a column of venda, which the receipts' joins do not bring. It is joined
        // only for this grouping.
        if (ag == agTipoVenda) from += QStringLiteral(" left join venda vda1 on vda1.nota_fiscal = rec1.nota_fiscal");
    }
    outer << QStringLiteral("tot.total") << QStringLiteral("tot.lucro");
    QString where =
        QStringLiteral("where ") + WhereBase(o.Base, QStringLiteral("1")) + Filtros(c, o, QStringLiteral("1"));
    if (o.Base == TBase::Venda) where += WhereProduto(c, o, QStringLiteral("1"));
    QStringList grouped{QStringLiteral("select ") + cols.join(QStringLiteral(",\n")), from, where};
    // Without "group by" the payment charts come as a single row, which MontaGrafico splits into
    // bars by column.
    if (!pagamento) grouped << QStringLiteral("group by 1 ");
    if (derived.isEmpty()) {
        c.Linhas = grouped;
    } else {
        c.Linhas << QStringLiteral("select ") + outer.join(QStringLiteral(", "));
        c.Linhas << QStringLiteral("from ") + derived.join(QStringLiteral(" cross join ")) +
                        QStringLiteral(" cross join (");
        c.Linhas << grouped;
        c.Linhas << QStringLiteral(") tot");
    }
    // The total is next to last in outer, so its position is the size less one: 2 of 3 columns for
    // plain sales, 4 of 5 for receipts with interest and discount. A payment chart has one row and
    // needs no order.
    if (!pagamento)
        c.Linhas << (o.OrdenarPorValor ? QStringLiteral("order by %1 desc").arg(outer.size() - 1)
                                       : QStringLiteral("order by 1"));
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

namespace {

// The lines without cost of the sales of the period, the filters and the product choice.
QString SemCustoBase(TComando& c, const TOpcoes& o)
{
    // Shared by the four statements below, so counts and lists cover the same lines. A null cost
    // counts as 0. It reads sales whatever o.Base says. The line break before "where" also marks
    // the end of the last join for SemJuncoesNaoLidas.
    return QStringLiteral("from venda vda1 ") + JoinBase(TBase::Venda, 1, QStringLiteral("1")) + QLatin1Char(' ') +
           JoinVendaItem(QStringLiteral("1")) + QStringLiteral("\nwhere coalesce(vdi1.vl_custo,0) <= 0 and ") +
           WhereBase(TBase::Venda, QStringLiteral("1")) + Filtros(c, o, QStringLiteral("1")) +
           WhereProduto(c, o, QStringLiteral("1"));
}

} // namespace

// Counts products, not lines: three lines of one product without cost count 1 here and 3 in
// CorrecaoCustoContagem.
TComando SemCustoContagem(const TOpcoes& o)
{
    TComando c;
    c.Linhas << QStringLiteral("select count(distinct vdi1.cod_produto) as semcusto ") + SemCustoBase(c, o);
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

TComando SemCustoLista(const TOpcoes& o)
{
    TComando c;
    c.Linhas << QStringLiteral("select vdi1.cod_produto ") + SemCustoBase(c, o);
    // Grouping lists a product once, however many of its lines lack a cost.
    c.Linhas << QStringLiteral("Group By 1");
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

TComando CorrecaoCustoContagem(const TOpcoes& o)
{
    TComando c;
    c.Linhas << QStringLiteral("select count(*) as linhas ") + SemCustoBase(c, o);
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

TComando CorrecaoCusto(const TOpcoes& o)
{
    TComando c;
    // AplicaCusto reads these two columns by position, so their order is part of the contract.
    c.Linhas << QStringLiteral("select vdi1.nota_fiscal, vdi1.cod_vendaitem ") + SemCustoBase(c, o);
    Periodo(c, o);
    return SemJuncoesNaoLidas(std::move(c));
}

} // namespace ResumoVendasSql
