/*
 * Merges several sale documents into one new document and supplies the queries of the screen where
 * they are chosen. A document passes through three states: free, chosen (cod_unificando holds the
 * merge code) and merged (cod_unifica is filled). Abertura supplies the code, SqlLista lists free
 * documents, Marca changes their mark, and SqlSelecionados and Totais read those carrying the
 * code. Unifica then groups their lines, stores the new document and marks the sources, all in one
 * transaction. The lists, the totals and the merge share the kVivos conditions, so a change there
 * affects them all.
 */
#include "sales/cadUnificarNotasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentMerge.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace UnificarNotas {

namespace {

// The conditions of a document that may be listed; the lower list adds its merge code.
const char* const kVivos = "venda.total_liquido>0 and venda.excluido is null and venda.cod_unifica is null "
                           "and coalesce(venda.status,'')<>'CANCELADO' ";

// Builds the order clause from ColunaOrdem's fixed names, so the caller's text itself does not
// enter the SQL. "nf" gives "order by venda.nf desc"; an unknown field falls back to the sale
// date, newest first.
QString Ordem(const QString& field)
{
    const QString c = ColunaOrdem(field);
    if (c.isEmpty() || c == QLatin1String("venda.dt_venda")) return QStringLiteral("order by venda.dt_venda desc");
    return QStringLiteral("order by ") + c + QStringLiteral(" desc");
}

// Returns no date for a text that fails either check, which SqlLista takes as a filter not set.
// The time part is dropped.
std::optional<QDate> DataDe(const QString& text)
{
    if (!FuncoesU::IsDateTimeText(text)) return std::nullopt;
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return rtl::DateTimeToQDateTime(d).date();
}

QVariant Nulo(const QVariant& v) { return v.isValid() ? v : QVariant(); }

} // namespace

// Decides which merge code the screen works with. Documents chosen but not yet merged are taken up
// again under their code; otherwise a new code is formed.
TAbertura Abertura(TDatabase& db)
{
    TAbertura a;
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select coalesce(max(venda.cod_unificando),0) as codigo, max(venda.cod_cliente) as cliente "
                       "from venda where venda.cod_unifica is null and venda.cod_unificando>0"));
    // Both columns are aggregates without grouping, so there is always one row; with nothing
    // pending the code reads 0.
    q.Open();
    const int pendente = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    const QVariant cliente = q.FieldByName(QStringLiteral("CLIENTE"))->Value();
    q.Close();
    if (pendente != 0) {
        a.Codigo = pendente;
        // -1 stands for no customer, which SqlLista treats as no customer filter.
        a.Cliente = cliente.isNull() ? -1 : cliente.toInt();
        return a;
    }
    // Merged documents are the ones Unifica stores with cod_unificando negative. If the highest
    // code among them is 7, the new one is 8; with none yet, it is 1.
    a.Codigo = db.QueryValue(QStringLiteral(
                                 "select coalesce(max(venda.cod_unifica),0) from venda where venda.cod_unificando<0"))
                   .toInt() +
               1;
    return a;
}

// The closed list of sortable columns, compared without regard to case or surrounding blanks. Any
// other name returns an empty text, and Ordem then uses its default.
QString ColunaOrdem(const QString& field)
{
    const QString f = field.trimmed().toUpper();
    if (f == QLatin1String("DT_VENDA")) return QStringLiteral("venda.dt_venda");
    if (f == QLatin1String("NF")) return QStringLiteral("venda.nf");
    if (f == QLatin1String("TOTAL_LIQUIDO")) return QStringLiteral("venda.total_liquido");
    if (f == QLatin1String("FANTASIA")) return QStringLiteral("clientes.fantasia");
    if (f == QLatin1String("NOTA_FISCAL")) return QStringLiteral("venda.nota_fiscal");
    return QString();
}

// Builds the list of documents still free to choose and adds to params exactly the parameters that
// the returned SQL names, so the caller has to bind them all.
QString SqlLista(const TFiltro& f, QVariantMap& params)
{
    QString sql = QStringLiteral("select first 1000 venda.nota_fiscal,venda.nf,venda.dt_venda,venda.total_liquido,"
                                 "venda.cod_cliente,clientes.fantasia from venda "
                                 "left join clientes on (clientes.cod_cliente=venda.cod_cliente) where ") +
                  QLatin1String(kVivos) + QStringLiteral("and venda.cod_unificando is null ");
    const QString nf = f.NfCupom.trimmed();
    // A typed document number takes precedence over the customer, so the document is found
    // whichever customer it belongs to. The date filter still applies.
    if (nf.isEmpty() && f.Cliente >= 0) {
        sql += QStringLiteral("and venda.cod_cliente=:pCliente ");
        params.insert(QStringLiteral("pCliente"), f.Cliente);
    }
    const auto d1 = DataDe(f.Data1), d2 = DataDe(f.Data2);
    // The period counts only when both dates are valid; a single date filters nothing.
    if (d1 && d2) {
        // The cast removes the time of day; without it, sales made during the last day would fall
        // after :pData2 and be missed.
        sql += QStringLiteral("and cast(venda.dt_venda as date) between :pData1 and :pData2 ");
        params.insert(QStringLiteral("pData1"), *d1);
        params.insert(QStringLiteral("pData2"), *d2);
    }
    if (!nf.isEmpty()) {
        // NF is a number: a text that is none matches no document.
        bool ok = false;
        const qlonglong n = nf.toLongLong(&ok);
        sql += QStringLiteral("and venda.nf=:pNF ");
        params.insert(QStringLiteral("pNF"), ok ? QVariant(n) : QVariant(qlonglong(-1)));
    }
    return sql + Ordem(f.Ordem);
}

// Lists the documents chosen under one merge code. The caller binds :pCodigo.
QString SqlSelecionados(const QString& ordem)
{
    return QStringLiteral(
               "select venda.nota_fiscal,venda.nf,venda.dt_venda,venda.total_liquido,clientes.fantasia from venda "
               "left join clientes on (clientes.cod_cliente=venda.cod_cliente) where ") +
           QLatin1String(kVivos) + QStringLiteral("and venda.cod_unificando=:pCodigo ") + Ordem(ordem);
}

// Counts and sums the documents chosen under the code. It also leaves out those with a transmitted
// NF-e, as Unifica does, so its figures can be lower than the list built by SqlSelecionados.
TTotais Totais(TDatabase& db, int codigo)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select count(*) as qtde, coalesce(sum(venda.total_liquido),0) as total from venda where ") +
        QLatin1String(kVivos) + QStringLiteral("and venda.cod_unificando=:pCodigo and venda.nfe_transmitida is null"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(codigo);
    q.Open();
    // Read before the query is closed, and valid for an empty selection too: the count is 0 and
    // coalesce turns the missing sum into 0.
    TTotais t{q.FieldByName(QStringLiteral("QTDE"))->AsInteger(), q.FieldByName(QStringLiteral("TOTAL"))->AsCurrency()};
    q.Close();
    return t;
}

// Applies one mark to a list of documents in a single transaction. The commit is reached only
// after every document was marked, so a failure midway does not commit half a selection.
void Marca(TDatabase& db, const QList<int>& notas, const QVariant& codigo)
{
    TTransactionGuard guard(&db, QStringLiteral("marcar unificação"));
    for (int nota : notas) SaleDocumentMerge::MarkChosen(db, nota, codigo);
    guard.Commit();
}

// Reduces the group's CSOSN to its digits; a null value, or one without digits, gives "500".
QString CstDoGrupo(const QVariant& csosn)
{
    const QString digits = csosn.isNull() ? QString() : FuncoesU::OnlyDigits(csosn.toString());
    return digits.isEmpty() ? QStringLiteral("500") : digits;
}

// Unit value of a merged line: a gross value of 53.00 over 5 units gives 10.60. A quantity of 0
// gives 0 instead of a division by zero.
double ValorUnitario(double vlBruto, double qtde) { return qtde == 0 ? 0 : vlBruto / qtde; }

// Creates the merged document and returns its NOTA_FISCAL. It throws when nothing is selected; any
// exception leaves before the commit at the end.
int Unifica(TDatabase& db, const TUnificacao& u)
{
    // Added to the queries below so that they agree on the selection. It contains :pCodigo, which
    // abre binds, so a statement given to abre has to include it.
    const QString selecao = QStringLiteral("venda.cod_unificando=:pCodigo and venda.nfe_transmitida is null");
    TTransactionGuard guard(&db, QStringLiteral("unificar notas"));
    auto abre = [&](TQuery& q, const QString& sql) {
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(u.Codigo);
        q.Open();
    };
    // The documents that pass the lower list's conditions.
    TQuery b(&db);
    abre(b, QStringLiteral("select count(distinct venda.nota_fiscal) from venda where ") + QLatin1String(kVivos) +
                QStringLiteral("and ") + selecao);
    const bool nenhum = b.Fields(0)->AsInteger() == 0;
    b.Close();
    // Raised before any number is drawn or row written, so an empty selection uses up no document
    // number.
    if (nenhum) throw rtl::Exception(kNadaSelecionado);

    // D: the live lines grouped on product, description, line type, unit, CSOSN and CFOP.
    TQuery d(&db);
    // Lines equal in all six leading columns become one, with amounts summed and percentages taken
    // as the maximum: 2 units for 20.00 and 3 for 33.00 give 5 units for 53.00. An empty line type
    // counts as PRODUTO, so it joins the lines typed that way. The left joins keep lines whose
    // product, group or tax record is missing. The group by numbers refer to select positions, so
    // a column inserted among the first six changes the grouping.
    abre(d, QStringLiteral(
                "select vendaitem.cod_produto,vendaitem.servico,"
                "case when vendaitem.tipovendaitem='' then 'PRODUTO' else vendaitem.tipovendaitem end as tipo,"
                "produtos.unidade,impostos.csosn,vendaitem.cod_cfop,"
                "sum(coalesce(vendaitem.vl_vendido,0)) as vl_vendido,sum(coalesce(vendaitem.desconto,0)) as desconto,"
                "sum(coalesce(vendaitem.vl_custo,0)) as vl_custo,sum(coalesce(vendaitem.juros,0)) as juros,"
                "sum(coalesce(vendaitem.qtde,0)) as qtde,sum(coalesce(vendaitem.vl_bruto,0)) as vl_bruto,"
                "sum(coalesce(vendaitem.comissao,0)) as comissao,sum(coalesce(vendaitem.bc_icms,0)) as bc_icms,"
                "sum(coalesce(vendaitem.bc_icms_st,0)) as bc_icms_st,"
                "sum(coalesce(vendaitem.vl_comissao_bonus,0)) as vl_comissao_bonus,"
                "sum(coalesce(vendaitem.vl_frete,0)) as vl_frete,sum(coalesce(vendaitem.vl_icms,0)) as vl_icms,"
                "sum(coalesce(vendaitem.vl_icms_subst,0)) as vl_icms_subst,sum(coalesce(vendaitem.vl_ipi,0)) as vl_ipi,"
                "sum(coalesce(vendaitem.vl_outras_desp,0)) as vl_outras_desp,sum(coalesce(vendaitem.vl_seguro,0)) as "
                "vl_seguro,"
                "max(vendaitem.pc_icms) as pc_icms,max(vendaitem.pc_ipi) as pc_ipi "
                "from vendaitem join venda on (venda.nota_fiscal=vendaitem.nota_fiscal) "
                "left join produtos on (produtos.cod_produto=vendaitem.cod_produto) "
                "left join grupo on (grupo.codigo_grupo=produtos.codigo_grupo) "
                "left join impostos on (impostos.cod_impostos=grupo.cod_impostos) "
                "where vendaitem.qtdecancelada is null and ") +
                QLatin1String(kVivos) + QStringLiteral("and ") + selecao +
                QStringLiteral(" group by 1,2,3,4,5,6 order by 1,2,3,4,5,6"));
    // A generator does not take part in the transaction: a number drawn for a merge that fails is
    // not given back.
    const int nota = int(db.GenId(QStringLiteral("GEN_VENDA_ID")));
    // Paired by index with valores in the loop below; a column added, removed or moved here needs
    // the same change there.
    static const QStringList columns{
        QStringLiteral("NOTA_FISCAL"),    QStringLiteral("COD_VENDAITEM"),     QStringLiteral("COD_PRODUTO"),
        QStringLiteral("QTDE"),           QStringLiteral("VL_BRUTO"),          QStringLiteral("VL_VENDIDO"),
        QStringLiteral("DESCONTO"),       QStringLiteral("VL_CUSTO"),          QStringLiteral("JUROS"),
        QStringLiteral("COMISSAO"),       QStringLiteral("VL_UNIT"),           QStringLiteral("BC_ICMS"),
        QStringLiteral("BC_ICMS_ST"),     QStringLiteral("VL_ICMS"),           QStringLiteral("VL_ICMS_SUBST"),
        QStringLiteral("VL_IPI"),         QStringLiteral("VL_FRETE"),          QStringLiteral("VL_SEGURO"),
        QStringLiteral("VL_OUTRAS_DESP"), QStringLiteral("VL_COMISSAO_BONUS"), QStringLiteral("PC_ICMS"),
        QStringLiteral("PC_IPI"),         QStringLiteral("COD_CFOP"),          QStringLiteral("SERVICO"),
        QStringLiteral("TIPOVENDAITEM"),  QStringLiteral("UNIDADE"),           QStringLiteral("CST")};
    SaleDocumentSave::TKindSale merged;
    // The merged document's header is the totals' rule over its lines, as the same lines typed
    // into an ordinary document leave it: the lines' freight, insurance, other expenses, ST and
    // IPI on top of their sold values.
    std::vector<SaleDocument::TRuleLine> regra;
    // Interest and commission are summed apart because the totals' rule lines built below do not
    // carry them.
    rtl::Currency juros, comissao;
    int item = 0;
    for (; !d.Eof(); d.Next()) {
        // Three ways to read a column: v keeps null, n gives a number with null as 0, and m gives
        // that number as money.
        auto v = [&](const char* col) { return d.FieldByName(QLatin1String(col))->Value(); };
        auto n = [&](const char* col) { return d.FieldByName(QLatin1String(col))->AsFloat(); };
        auto m = [&](const char* col) { return rtl::Currency(n(col)); };
        const QVariant produto = v("COD_PRODUTO");
        const QVariant servico = v("SERVICO");
        const QString unidade = v("UNIDADE").toString().trimmed();
        // One new line per group, in the order of columns. Lines are numbered from 1, a blank
        // description is stored as null, and a missing unit becomes "UN".
        const QVariantList valores{nota,
                                   ++item,
                                   produto.isNull() ? QVariant() : produto,
                                   n("QTDE"),
                                   n("VL_BRUTO"),
                                   n("VL_VENDIDO"),
                                   n("DESCONTO"),
                                   n("VL_CUSTO"),
                                   n("JUROS"),
                                   n("COMISSAO"),
                                   ValorUnitario(n("VL_BRUTO"), n("QTDE")),
                                   n("BC_ICMS"),
                                   n("BC_ICMS_ST"),
                                   n("VL_ICMS"),
                                   n("VL_ICMS_SUBST"),
                                   n("VL_IPI"),
                                   n("VL_FRETE"),
                                   n("VL_SEGURO"),
                                   n("VL_OUTRAS_DESP"),
                                   n("VL_COMISSAO_BONUS"),
                                   Nulo(v("PC_ICMS")),
                                   Nulo(v("PC_IPI")),
                                   Nulo(v("COD_CFOP")),
                                   servico.toString().trimmed().isEmpty() ? QVariant() : servico,
                                   Nulo(v("TIPO")),
                                   unidade.isEmpty() ? QStringLiteral("UN") : unidade,
                                   CstDoGrupo(v("CSOSN"))};
        SaleLines::TColumns row;
        // Joins each column name to the value at the same index.
        for (qsizetype i = 0; i < columns.size(); ++i) row.push_back({columns[i], valores.value(i)});
        merged.Lines.append(SaleLines::NewLineFrom(row));
        // The same group again, this time as input for the header totals, so header and stored
        // lines come from the same sums.
        SaleDocument::TRuleLine l;
        l.Values = {.VlBruto = m("VL_BRUTO"),
                    .Desconto = m("DESCONTO"),
                    .VlCusto = m("VL_CUSTO"),
                    .Qtde = m("QTDE"),
                    .BcIcms = m("BC_ICMS"),
                    .VlIcms = m("VL_ICMS"),
                    .BcIcmsSt = m("BC_ICMS_ST"),
                    .VlIcmsSubst = m("VL_ICMS_SUBST"),
                    .VlIpi = m("VL_IPI"),
                    .VlOutrasDesp = m("VL_OUTRAS_DESP"),
                    .VlSeguro = m("VL_SEGURO"),
                    .VlFrete = m("VL_FRETE")};
        l.VlVendido = m("VL_VENDIDO");
        // The type decides whether the totals' rule treats the line as a service or as goods.
        l.Service = !SaleDocument::IsGoodsLine(v("TIPO").toString());
        regra.push_back(l);
        juros += m("JUROS");
        comissao += m("COMISSAO");
    }
    d.Close();

    // A: department, observation and CFOP of one selected document; C: its freight and direction.
    TQuery a(&db);
    abre(a, QStringLiteral("select first 1 venda.cod_departamento,venda.observacao,venda.cod_cfop from venda where ") +
                selecao);
    TQuery c(&db);
    abre(c, QStringLiteral("select first 1 venda.frete,venda.entrada_saida from venda where ") + QLatin1String(kVivos) +
                QStringLiteral("and ") + selecao);

    // The visible sale number is separate from the NOTA_FISCAL drawn above; it is taken only once
    // the lines have been read and grouped.
    const qint64 nf = CadVendaNumbers::DrawSaleNumber(db);
    // Fields are read by select position: in a, 0 is the department, 1 the observation and 2 the
    // CFOP; in c, 0 is the freight and 1 the direction. A filled cod_unifica keeps the new
    // document out of the selection lists, and the negative cod_unificando lets Abertura recognise
    // it: code 7 is stored as 7 and -7.
    merged.Header = {
        {QStringLiteral("nota_fiscal"), nota},
        {QStringLiteral("nf"), nf},
        {QStringLiteral("cod_cliente"), u.Cliente},
        {QStringLiteral("dt_venda"), QDateTime::currentDateTime()},
        {QStringLiteral("bo_orcamento"), QStringLiteral("N")},
        {QStringLiteral("status_nota"), QStringLiteral("VENDA")},
        {QStringLiteral("tipo_nota"), QStringLiteral("NORMAL")},
        {QStringLiteral("status"), QStringLiteral("NORMAL")},
        {QStringLiteral("entrada_saida"), Nulo(c.Fields(1)->Value())},
        {QStringLiteral("frete"), Nulo(c.Fields(0)->Value())},
        {QStringLiteral("observacao"), Nulo(a.Fields(1)->Value())},
        {QStringLiteral("cod_cfop"), Nulo(a.Fields(2)->Value())},
        {QStringLiteral("cod_departamento"), Nulo(a.Fields(0)->Value())},
        {QStringLiteral("tot_comissao"), comissao.ToDouble()},
        {QStringLiteral("pc_juros"), 0},
        {QStringLiteral("forma_pagamento"), QStringLiteral("NÃO GERAR COBRANÇA")},
        {QStringLiteral("vendedor"), u.UsuarioLogin},
        {QStringLiteral("usuario_codigo"), u.UsuarioCodigo},
        {QStringLiteral("cod_unifica"), u.Codigo},
        {QStringLiteral("cod_unificando"), -u.Codigo},
    };
    a.Close();
    c.Close();
    merged.Totals = SaleDocument::HeaderTotalsWrite(SaleDocument::Rule(regra));
    // Has to follow the assignment above, which replaces all the totals and would discard the
    // interest set before it.
    merged.Totals.Set(SaleDocument::TTotal::TotalJuros, juros);
    // The new document and the marks on its sources share the transaction, so neither is committed
    // without the other.
    SaleDocumentSave::StoreKindSale(db, merged);
    // The sources: every selected document whose NF-e was not transmitted.
    SaleDocumentMerge::MarkMerged(db, u.Codigo);
    // Everything before this point is provisional; an exception on the way here skips the commit.
    guard.Commit();
    return nota;
}

} // namespace UnificarNotas
