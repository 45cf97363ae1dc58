/*
 * Turns report options into SQL with named parameters, and one stock row into the texts and
 * amounts its columns print. The query builders collect lines and bindings in a TQueryText, which
 * ApplyTo later loads into a real query; nothing here opens one. Several helpers add fragments
 * that close a parenthesis opened by their caller, so the order of the calls is part of the SQL.
 * The column functions are pure calculations that return the cell together with what it adds to
 * the totals, and Titles and Totals decide from the same options which captions and sums appear.
 */
#include "catalog/relProdutosRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace relProdutosRules {

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

// Expects the caller to have just opened a parenthesis, which the last group's line closes, so the
// list needs at least one group. Two groups give "(grupo=:pGrupo1) or" and "(grupo=:pGrupo2))".
void AddGroupLines(TQueryText& q, const QStringList& groups)
{
    for (int i = 0; i < groups.size(); ++i) {
        const QString name = QStringLiteral("pGrupo%1").arg(i + 1);
        q.Lines << (i + 1 < groups.size() ? QStringLiteral(" (grupo=:%1) or ").arg(name)
                                          : QStringLiteral(" (grupo=:%1))").arg(name));
        // The names are bound once; the price list repeats the same lines in its three selections.
        if (!q.Param(name).isValid()) q.Bind(name, groups[i]);
    }
}

// An empty list means no restriction. The last product carries no OR of its own because the
// closing line starts with one.
void AddChosenProducts(TQueryText& q, const QList<int>& products)
{
    if (products.isEmpty()) return;
    q.Lines << QStringLiteral(" AND (");
    for (int i = 0; i < products.size(); ++i) {
        const QString name = QStringLiteral("pProduto%1").arg(i + 1);
        q.Lines << (i + 1 < products.size() ? QStringLiteral(" (PRODUTOS.COD_PRODUTO=:%1) OR").arg(name)
                                            : QStringLiteral(" (PRODUTOS.COD_PRODUTO=:%1)").arg(name));
        if (!q.Param(name).isValid()) q.Bind(name, products[i]);
    }
    q.Lines << QStringLiteral(" OR (PRODUTOS.COD_PRODUTO IS NULL))");
}

// Kinds are excluded one by one instead of listing the wanted ones, so a kind that is not in the
// table still appears. A null kind fails every <> comparison in SQL, so such rows drop out as soon
// as one kind is switched off. A position with no stored choice uses the kind's default.
void AddKindLines(TQueryText& q, const TFilterOptions& o)
{
    const auto& kinds = ItemKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (!o.Kinds.value(int(i), kinds[i].Default))
            q.Lines << QStringLiteral("and produtos.prod_tipoitem<>'%1'").arg(QString::fromUtf8(kinds[i].Value));
}

// A zero or negative divisor gives 0, so products without a usable unit count print 0 instead of
// stopping the report.
double Div(double a, double b) { return b > 0 ? a / b : 0; }

} // namespace

// The position in this table is the index into TFilterOptions::Kinds, so inserting or reordering
// entries changes what existing choices mean. The second text is compared with prod_tipoitem and
// must match the stored value exactly.
const std::vector<TItemKind>& ItemKinds()
{
    static const std::vector<TItemKind> kinds = {
        {"Mercad. p/Revenda", "MERCADORIA PARA REVENDA", true},
        {"Matéria-Prima", "MATÉRIA-PRIMA", false},
        {"Embalagem", "EMBALAGEM", false},
        {"Prod. em Processo", "PRODUTO EM PROCESSO", false},
        {"Produto Acabado", "PRODUTO ACABADO", true},
        {"Mat.p/ Uso Cons.", "MATERIAL PARA USO E CONSUMO", true},
        {"Ativo Imobilizado", "ATIVO IMOBILIZADO", false},
        {"Apartamento", "APARTAMENTO", false},
        {"KIT", "KIT", true},
        {"Serviço", "SERVIÇO", false},
        {"Locação", "LOCAÇÃO", false},
        {"Combustível", "COMBUSTÍVEL", false},
    };
    return kinds;
}

QList<bool> TFilterOptions::DefaultKinds()
{
    QList<bool> out;
    for (const auto& k : ItemKinds()) out << k.Default;
    return out;
}

// A value that is not in the table counts as checked, so it is never the reason for a filter.
bool TFilterOptions::KindChecked(const QString& value) const
{
    const auto& kinds = ItemKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (QString::fromUtf8(kinds[i].Value) == value) return Kinds.value(int(i), kinds[i].Default);
    return true;
}

// Returns an invalid QVariant for an unbound name; the helpers above test for that to avoid
// binding a name twice.
QVariant TQueryText::Param(const QString& name) const
{
    for (const auto& p : Params)
        if (p.first == name) return p.second;
    return {};
}

// Replaces text and parameters and leaves the query closed; opening it is up to the caller.
void TQueryText::ApplyTo(TQuery& query) const
{
    query.Close();
    query.SQL.Clear();
    for (const QString& line : Lines) query.SQL.Add(line);
    for (const auto& p : Params) {
        // The lines must be in place before this, since the parameters are taken from the SQL
        // text.
        TParam& param = query.ParamByName(p.first);
        // Dates travel as plain doubles, so the name prefix is what marks them. A new date
        // parameter must start with pData and hold a double, or it is sent as an ordinary number.
        if (p.second.typeId() == QMetaType::Double && p.first.startsWith(QLatin1String("pData")))
            param.SetAsDateTime(p.second.toDouble());
        else param.SetValue(p.second);
    }
}

// Makes typed wildcards literal: "50%_A" becomes "50\%\_A". The backslash is escaped as well, and
// the result only works in a LIKE that declares escape '\'.
QString EscapeLike(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

TQueryText StockReportQuery(const TFilterOptions& o)
{
    TQueryText q;
    q.Lines << QStringLiteral("select PRODUTOS.CODIGO AS COD_PRODUTO,PRODUTOS.COD_GRUPO,PRODUTOS.NOME_PRODUTO,")
            << QStringLiteral(
                   "PRODUTOS.NOME_VULGAR,PRODUTOS.FABRICANTE,PRODUTOS.UNIDADE,PRODUTOS.MEDIDA,PRODUTOS.CUSTO,"
                   "PRODUTOS.CODIGO_GRUPO,PRODUTOS.MIN_ESTOQUE,PRODUTOS.UNIDADE_COMPRA,PRODUTOS.PROD_QT_ATACADO,");
    const QString head = QStringLiteral(
        "TIPO_ENCOMENDA,GRUPO,PRODUTOS.COD_BARRAS,PRODUTOS.VL_VENDA,PRODUTOS.VALOR_FIXO,PRODUTOS.PC_LUCRO,");
    // The first option that is set wins: purchases, then fiscal stock, then the buying list, then
    // plain stock. Each variant delivers its quantity under the name QT_ESTOQUE, so the report
    // reads one field. For the buying list, a minimum of 10, QT_UND 12 and a stock of 100 give 10
    // * 12 - 100 = 20.
    if (o.Purchases) q.Lines << head + QStringLiteral("sum(vendaitem.qtde) as qt_estoque,QT_UND from produtos");
    else if (o.Fiscal)
        q.Lines << head + QStringLiteral("PRODUTOS.QT_ESTOQUE_FISCAL as QT_ESTOQUE,QT_UND from produtos");
    else if (o.ToBuy)
        q.Lines << head +
                       QStringLiteral("((MIN_ESTOQUE*QT_UND)-PRODUTOS.QT_ESTOQUE) as QT_ESTOQUE,QT_UND from produtos");
    else q.Lines << head + QStringLiteral("PRODUTOS.QT_ESTOQUE,QT_UND from produtos");
    q.Lines << QStringLiteral("left join grupo on (produtos.codigo_grupo=grupo.codigo_grupo)");
    // The purchases variant filters by document only; of the options handled below, just the kinds
    // and the department still apply. Its conditions on venda also discard products without a
    // matching document, despite the left joins.
    if (o.Purchases) {
        q.Lines << QStringLiteral("left join vendaitem on (vendaitem.cod_produto=produtos.cod_produto)")
                << QStringLiteral("left join venda on (venda.nota_fiscal=vendaitem.nota_fiscal)")
                << QStringLiteral(
                       "where ((venda.excluido is null)and(venda.entrada_saida='ENTRADA')and(venda.bo_orcamento='N') "
                       "and(venda.NOTA_DT_ENTRADA>=:pData1)and(venda.NOTA_DT_ENTRADA<:pData2)and(venda.nota_gerar_sped="
                       "'S'))");
        const rtl::TDateTime day = rtl::DateOf(o.StockDate);
        // The window is half open and leaves out the stock date itself: 31 March with 30 days
        // covers 1 March up to and including 30 March.
        q.Bind(QStringLiteral("pData1"), double(rtl::IncDay(day, -o.PurchaseDays)));
        q.Bind(QStringLiteral("pData2"), double(day));
    } else {
        // This parenthesis is closed inside AddGroupLines, so that call must come next.
        q.Lines << QStringLiteral(" where (");
        AddGroupLines(q, o.Groups);
        AddChosenProducts(q, o.Products);
        // Tests the fiscal or the normal stock column according to the same option that chose the
        // quantity.
        if (o.OnlyInStock)
            q.Lines << (o.Fiscal ? QStringLiteral("and produtos.qt_estoque_fiscal>0")
                                 : QStringLiteral("and produtos.qt_estoque>0"));
        q.Lines << QStringLiteral("and produtos.status='ATIVO'");
        if (!o.KindChecked(kUsoConsumo))
            q.Lines << QStringLiteral("and produtos.prod_tipoitem<>'MATERIAL PARA USO E CONSUMO'");
        // Compares in units of QT_UND: with a stock of 100, QT_UND 12 and a minimum of 10, 100/12
        // is below 10 and the product is listed. Products without a minimum are left out.
        if (o.ToBuy)
            q.Lines << QStringLiteral(
                           "and round((produtos.QT_ESTOQUE/produtos.QT_UND),2)<round(produtos.MIN_ESTOQUE,2)")
                    << QStringLiteral("and produtos.MIN_ESTOQUE > 0");
        // A subquery is used because a product bought several times from the supplier would appear
        // once per document line if these tables were joined directly.
        if (!o.Supplier.isNull()) {
            q.Lines << QStringLiteral("and produtos.cod_produto in")
                    << QStringLiteral("(select produtos.cod_produto from produtos")
                    << QStringLiteral("left join vendaitem on (produtos.cod_produto=vendaitem.cod_produto)")
                    << QStringLiteral("left join venda on (vendaitem.nota_fiscal=venda.nota_fiscal)")
                    << QStringLiteral("WHERE VENDA.COD_CLIENTE=:pFornecedor") << QStringLiteral(")");
            q.Bind(QStringLiteral("pFornecedor"), o.Supplier);
        }
        if (o.SaleValue == TSaleValue::IgualZero) q.Lines << QStringLiteral("and produtos.vl_venda=0");
        if (o.SaleValue == TSaleValue::MaiorZero) q.Lines << QStringLiteral("and produtos.vl_venda>0");
    }
    AddKindLines(q, o);
    if (!o.Department.isNull()) {
        q.Lines << QStringLiteral("AND PRODUTOS.COD_DEPARTAMENTO=:pDepartamento");
        q.Bind(QStringLiteral("pDepartamento"), o.Department);
    }
    // Column 19 is the sum and is the one number missing here. Adding, removing or moving a
    // selected column means renumbering this list.
    if (o.Purchases) q.Lines << QStringLiteral("group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,20");
    const bool code = o.Order == TOrder::Codigo;
    // With ByGroup the group name always leads the sort, which keeps the rows of a group together
    // for its header and totals.
    if (!code)
        q.Lines << (o.ByGroup ? QStringLiteral("order by grupo,nome_produto")
                              : QStringLiteral("order by nome_produto"));
    else if (o.ByGroup)
        q.Lines << (o.InternalCode ? QStringLiteral("order by grupo,produtos.codigo,nome_produto")
                                   : QStringLiteral("order by grupo,produtos.cod_barras,nome_produto"));
    else
        q.Lines << (o.InternalCode ? QStringLiteral("order by produtos.codigo,nome_produto")
                                   : QStringLiteral("order by produtos.cod_barras,nome_produto"));
    return q;
}

// Joins three selections into one list: unit prices, wholesale prices and the individual prices in
// cad_preco. All three must keep the same nine columns in the same order, since union all matches
// them by position. A product with entries in cad_preco has no unit row, but may have a wholesale
// row.
TQueryText PriceListQuery(const TFilterOptions& o)
{
    TQueryText q;
    // Adds the shared filters to each selection. The parenthesis opened here is closed by
    // AddGroupLines, and the repeated parameter names are bound only the first time.
    auto tail = [&] {
        q.Lines << QStringLiteral(" and (");
        AddGroupLines(q, o.Groups);
        AddChosenProducts(q, o.Products);
        AddKindLines(q, o);
    };
    q.Lines << "select"
            << "'UNIDADE' AS TIPO,"
            << "grupo.grupo,"
            << "produtos.cod_barras,"
            << "produtos.codigo,"
            << "produtos.cod_produto,"
            << "produtos.nome_produto,"
            << "produtos.unidade,"
            << "produtos.vl_venda,"
            << "cast(null as float) as qt_atacado"
            << "from produtos"
            << "left join grupo on (produtos.codigo_grupo=grupo.codigo_grupo)"
            << "where produtos.status='ATIVO'"
            << "and produtos.vl_venda>0"
            << "and produtos.cod_produto not in (select cad_preco.cod_produto from cad_preco where "
               "cad_preco.cod_produto=produtos.cod_produto)";
    tail();
    q.Lines << "union all";
    // The wholesale price is shown per unit: 120.00 for a quantity of 12 prints as 10.00. The name
    // gets a suffix to tell the row from the product's other rows.
    q.Lines << "select"
            << "'ATACADO' AS TIPO,"
            << "grupo.grupo,"
            << "cod_barras_caixa,produtos.codigo,"
            << "produtos.cod_produto,"
            << "cast(produtos.nome_produto||' - ATACADO' as varchar(150)),"
            << "produtos.unidade,"
            << "round(produtos.PROD_VLVENDA_ATACADO/produtos.prod_qt_atacado,2),"
            << "produtos.prod_qt_atacado"
            << "from produtos"
            << "left join grupo on (produtos.codigo_grupo=grupo.codigo_grupo)"
            << "where produtos.status='ATIVO'"
            << "AND produtos.PROD_VLVENDA_ATACADO>0";
    tail();
    q.Lines << "union all";
    // Starts from cad_preco, so a product with three prices above zero gives three rows, each with
    // its price description added to the name.
    q.Lines << "select"
            << "'MODIFICADO' AS TIPO,"
            << "grupo.grupo,"
            << "produtos.cod_barras,produtos.codigo,"
            << "produtos.cod_produto,"
            << "cast(produtos.nome_produto||' - '||cad_preco.preco_descricao as varchar(150)),"
            << "produtos.unidade,"
            << "cad_preco.preco_valor,"
            << "cast(null as float)"
            << "from cad_preco"
            << "left join produtos on (cad_preco.cod_produto=produtos.cod_produto)"
            << "left join grupo on (produtos.codigo_grupo=grupo.codigo_grupo)"
            << "where produtos.status='ATIVO'"
            << "and cad_preco.preco_valor>0";
    tail();
    // Sorts the whole union by position: column 2 is the group and column 6 the name as printed,
    // suffix included.
    q.Lines << "order by 2,6";
    return q;
}

// Finds active products whose name contains every typed word, in any order, or whose barcode
// matches. Products already chosen are left out.
TQueryText ProductSearchQuery(const QString& text, bool usoConsumo, const QList<int>& chosen)
{
    TQueryText q;
    q.Lines << QStringLiteral(
                   "select produtos.cod_produto,produtos.cod_barras,coalesce(produtos.nome_produto,'') || ' ' || "
                   "coalesce(produtos.PROD_APTO,'') as nome_produto")
            << QStringLiteral("from produtos");
    // A single character matches only names beginning with it; longer text matches anywhere in the
    // name.
    const QString prefix = text.size() == 1 ? QString() : QStringLiteral("%");
    QStringList words;
    QString rest = text;
    // Splits at each blank and adds a word before testing for the end, so words[0] exists even for
    // empty text. Two blanks in a row give an empty word, whose pattern "%%" excludes no product
    // that has a name.
    for (;;) {
        const int blank = rest.indexOf(QLatin1Char(' '));
        words << (blank < 0 ? rest : rest.left(blank)).trimmed();
        if (blank < 0) break;
        rest = rest.mid(blank + 1);
    }
    // The name and the barcode alternatives are one condition: the status, kind and chosen
    // products below apply to both.
    q.Lines << QStringLiteral("where ((udf_CollateBr(nome_produto)")
            << QStringLiteral("LIKE udf_CollateBr(:pPalavra1) escape '\\'");
    q.Bind(QStringLiteral("pPalavra1"), prefix + EscapeLike(words[0]) + QLatin1Char('%'));
    for (int i = 1; i < words.size(); ++i) {
        const QString name = QStringLiteral("pPalavra%1").arg(i + 1);
        q.Lines << QStringLiteral("and (udf_CollateBr(nome_produto))")
                << QStringLiteral("LIKE :%1 escape '\\'").arg(name);
        q.Bind(name, prefix + EscapeLike(words[i]) + QLatin1Char('%'));
    }
    q.Lines << QStringLiteral(")");
    const QString digits = FuncoesU::OnlyDigits(text);
    // The barcode is tried only from four digits on: "5kg" searches names alone, while "7891234"
    // searches both. Either branch closes the outer parenthesis opened after where.
    if (digits.size() > 3) {
        q.Lines << QStringLiteral("or ((cod_barras") << QStringLiteral("=:pBarras1)")
                << QStringLiteral("or (cod_barras") << QStringLiteral("=:pBarras2)") << QStringLiteral("or (cod_barras")
                << QStringLiteral("like :pBarras3 escape '\\')))");
        q.Bind(QStringLiteral("pBarras1"), text.toUpper());
        q.Bind(QStringLiteral("pBarras2"), digits);
        q.Bind(QStringLiteral("pBarras3"), QLatin1Char('%') + EscapeLike(text) + QLatin1Char('%'));
    } else {
        q.Lines << QStringLiteral(")");
    }
    q.Lines << QStringLiteral(" and (produtos.status='ATIVO')");
    if (!usoConsumo) q.Lines << QStringLiteral("and (produtos.PROD_TIPOITEM<>'MATERIAL PARA USO E CONSUMO')");
    // Each product already chosen adds a "not" condition joined by and; an empty list adds
    // nothing, not even the parentheses.
    if (!chosen.isEmpty()) {
        q.Lines << QStringLiteral("and (");
        for (int i = 0; i < chosen.size(); ++i) {
            const QString name = QStringLiteral("pEscolhido%1").arg(i + 1);
            q.Lines << (i == 0 ? QStringLiteral("not produtos.cod_produto=:%1")
                               : QStringLiteral("and not produtos.cod_produto=:%1"))
                           .arg(name);
            q.Bind(name, chosen[i]);
        }
        q.Lines << QStringLiteral(")");
    }
    q.Lines << QStringLiteral("ORDER BY PRODUTOS.NOME_PRODUTO");
    return q;
}

TQueryText BackdatingQuery(bool fiscal)
{
    // As the stock journal moves stock: the direction by the CFOP's first digit and its stock flag,
    // live documents that are not quotes, lines not cancelled, the main stock only, kit lines
    // through their components and exits by the product's referenced quantity.
    const QString line =
        fiscal ? QStringLiteral("(vendaitem.qt_fiscal*coalesce(kit.kit_qtde,1))")
               : QStringLiteral("coalesce(vendaitem.qtde_baixar,vendaitem.qtde*coalesce(kit.kit_qtde,1))");
    TQueryText q;
    // A line without a kit entry keeps its own product and a factor of 1. Two kits holding 3 of a
    // component count as 6 of it, unless qtde_baixar is filled, which then replaces that product
    // when normal stock is asked for. The outer coalesce turns "no movement" into 0 instead of
    // null.
    q.Lines << QStringLiteral("select coalesce(sum(case")
            << QStringLiteral(" when substring(vendaitem.cod_cfop from 1 for 1) in ('5','6','7') then "
                              "%1*coalesce(prod2.prod_qtreferenciada,1)")
                   .arg(line)
            << QStringLiteral(" when substring(vendaitem.cod_cfop from 1 for 1) in ('1','2','3') then -%1").arg(line)
            << QStringLiteral(" else 0 end),0) as qtde") << QStringLiteral("from vendaitem")
            << QStringLiteral("join venda on (venda.nota_fiscal=vendaitem.nota_fiscal)")
            << QStringLiteral("join cfop on (vendaitem.cod_cfop=cfop.cod_cfop)")
            << QStringLiteral("left join kit on (vendaitem.cod_produto=kit.cod_produto_kit)")
            << QStringLiteral(
                   "join produtos prod2 on (prod2.cod_produto=coalesce(kit.cod_produto,vendaitem.cod_produto))")
            << QStringLiteral("where venda.dt_venda>=:pData")
            << (fiscal ? QStringLiteral("and cfop.cfop_estoque_fiscal_sn='S'")
                       : QStringLiteral("and cfop.cfop_estoque_sn='S'"))
            << QStringLiteral("and venda.excluido is null") << QStringLiteral("and venda.bo_orcamento='N'")
            << QStringLiteral("and vendaitem.qtdecancelada is null")
            << QStringLiteral("and vendaitem.depestoque_codigo is null")
            << QStringLiteral("and prod2.codigo=:pProduto");
    return q;
}

// Joins names as a Portuguese list: three groups give "A, B E C", two give "A E B", one stands
// alone and an empty list gives empty text.
QString GroupCaption(const QStringList& groups)
{
    QString caption;
    for (int i = 0; i < groups.size(); ++i) {
        const int remaining = int(groups.size()) - i;
        caption += groups[i];
        if (remaining > 2) caption += QStringLiteral(", ");
        else if (remaining == 2) caption += QStringLiteral(" E ");
    }
    return caption;
}

// Needs at least one group, as the last one's line closes the parenthesis opened after where. Only
// products marked with PROD_GERA_COMANDO are listed.
TQueryText CommandSheetQuery(const QStringList& groups)
{
    TQueryText q;
    q.Lines << QStringLiteral("select * from produtos")
            << QStringLiteral("left join grupo on (grupo.codigo_grupo=produtos.codigo_grupo)")
            << QStringLiteral(" where (");
    for (int i = 0; i < groups.size(); ++i) {
        const QString name = QStringLiteral("pGrupo%1").arg(i + 1);
        q.Lines << (i + 1 < groups.size() ? QStringLiteral(" (grupo.grupo=:%1) or").arg(name)
                                          : QStringLiteral(" (grupo=:%1))").arg(name));
        q.Bind(name, groups[i]);
    }
    q.Lines << QStringLiteral("and produtos.PROD_GERA_COMANDO='S'") << QStringLiteral("order by produtos.nome_produto");
    return q;
}

// Looks at the code only: neither status nor the command mark is checked, so a product chosen by
// hand prints whatever its settings.
TQueryText SingleCommandQuery(int product)
{
    TQueryText q;
    q.Lines << QStringLiteral("select * from produtos") << QStringLiteral(" where produtos.cod_produto=:pProduto");
    q.Bind(QStringLiteral("pProduto"), product);
    return q;
}

// Any ValorFixo other than "N", an empty one included, means the stored price. Otherwise the price
// is the cost plus a margin: the product's own without brackets (cost 50 and 30% give 65), else
// that of the first bracket whose ceiling is not below the cost. Brackets must therefore come in
// ascending order: with 20 at 100% and 100 at 60%, a cost of 50 gives 80. A cost above the last
// ceiling is returned without margin.
double SalePrice(const TStockRow& r, const std::vector<TBracket>& brackets)
{
    if (r.ValorFixo != QLatin1String("N")) return r.VlVenda;
    if (brackets.empty()) return r.Custo + r.Custo * (r.PcLucro / 100);
    for (const TBracket& b : brackets)
        if (r.Custo <= b.Teto) return r.Custo + r.Custo * (b.PcLucro / 100);
    return r.Custo;
}

QString ProductText(const TStockRow& r, const TFilterOptions& o)
{
    QString text;
    const QString model = o.ShowModel ? QString() : QStringLiteral(" ") + r.NomeVulgar;
    // Without InternalCode the barcode leads, and a product that has none shows just its name.
    if (o.InternalCode) text = QString::number(r.CodProduto) + QStringLiteral(" -> ") + r.NomeProduto + model;
    else if (!r.CodBarras.isEmpty()) text = r.CodBarras + QStringLiteral(" -> ") + r.NomeProduto + model;
    else text = r.NomeProduto;
    // NoCode replaces the text built so far, so it must come before the maker is added, which can
    // still follow the bare name.
    if (o.NoCode) text = r.NomeProduto;
    if (!r.Fabricante.isEmpty() && r.Fabricante != QLatin1String("OUTROS") && o.ShowMaker)
        text += QStringLiteral(" - ") + r.Fabricante;
    return text;
}

TValueCell ValueColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity,
                       const std::vector<TBracket>& brackets)
{
    TValueCell c;
    const bool notFixed = r.ValorFixo == QLatin1String("N");
    if (o.ValueKind == TValueKind::Custo) {
        // The cost is that of QT_UND units, so it is divided down: cost 24, quantity 30 and QT_UND
        // 12 give 60. Without a positive QT_UND the value is 0 and is not marked as added.
        if (o.ShowTotal || !o.ShowUnitValue) {
            c.Added = r.QtUnd > 0;
            c.Value = Div(r.Custo * rowQuantity, r.QtUnd);
            c.SetsRowCost = true;
        } else {
            c.Value = r.Custo;
        }
        return c;
    }
    const double price = SalePrice(r, brackets);
    // The order of these tests decides the result: bracket pricing comes first and yields a unit
    // price, and the multiplication by the quantity applies only to the cases further down.
    if (notFixed && !brackets.empty()) c.Value = price;
    else if (!o.ShowTotal) c.Value = price;
    else if (notFixed) c.Value = price * rowQuantity;
    else if (o.ValueKind == TValueKind::Venda) c.Value = r.VlVenda * rowQuantity;
    else c.Value = r.VlVenda;
    return c;
}

// Only the pure sale kind shows a selling price here; with Ambos this column holds the cost,
// matching the "Valor Custo" caption in Titles.
double UnitValueColumn(const TStockRow& r, const TFilterOptions& o, const std::vector<TBracket>& brackets)
{
    return o.ValueKind == TValueKind::Venda ? SalePrice(r, brackets) : r.Custo;
}

// Splits the quantity into whole packs when Pack is at least 1, and returns the text, the amount
// for the total and the converted quantity separately, since they can differ.
TQuantityCell QuantityColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity)
{
    TQuantityCell c;
    double q = rowQuantity;
    // For unit "L" the passed quantity is ignored and worked out again from the stock, rounded to
    // a whole number.
    if (r.Unidade == QLatin1String("L")) q = double(rtl::Round(Div(r.QtEstoque, r.QtUnd)));
    if (o.ToBuy) {
        if (r.Pack >= 1) {
            // Only whole packs are listed: 30 with a pack of 12 is 2.5, printed as "02" and added
            // as 2. The remainder is left to UnitColumn.
            q = q / r.Pack;
            c.Text = rtl::FormatFloat(QStringLiteral("00"), double(rtl::Trunc(q)));
            c.TotalAdd = double(rtl::Trunc(q));
        } else {
            c.Text = QStringLiteral("00");
        }
    } else if (r.Pack >= 1) {
        q = q / r.Pack;
        const double whole = double(rtl::Trunc(q));
        // With a pack of 12, 30 prints "02" and adds 2. A quantity of 6 is less than one pack, so
        // the 6 loose units are printed with two decimals and nothing is added. The tolerance
        // keeps tiny division residues from counting as a remainder.
        if (!rtl::IsZero(rtl::Frac(q), 1e-9))
            c.Text = whole >= 1 ? rtl::FormatFloat(QStringLiteral("00"), whole)
                                : rtl::FormatFloat(kMoney, rtl::Frac(q) * r.Pack);
        else c.Text = rtl::FormatFloat(QStringLiteral("00"), q);
        c.TotalAdd = whole;
    } else {
        c.Text = rtl::FormatFloat(kMoney, q);
        c.TotalAdd = q;
    }
    // These two lines change only the text; the amount added to the total stays as worked out
    // above, even when the quantity is hidden.
    if (o.Laboratory) c.Text = rtl::FormatFloat(QStringLiteral("000"), q);
    if (!o.ShowQuantity) c.Text.clear();
    // From here on the quantity is in packs if Pack is at least 1, so 30 is returned as 2.5. The
    // fractions taken in UnitColumn rely on that.
    c.RowQuantity = q;
    return c;
}

TUnitCell UnitColumn(const TStockRow& r, const TFilterOptions& o, double rowQuantity)
{
    TUnitCell c;
    c.Text = r.Unidade;
    if (r.Pack >= 1) {
        if (!r.UnidadeCompra.isEmpty()) c.Text = r.UnidadeCompra;
        // One whole pack or more always reads "CX", overriding the purchase unit; below that, the
        // purchase unit is used if there is one.
        if (rtl::Trunc(rowQuantity) >= 1) c.Text = QStringLiteral("CX");
    }
    if (c.Text == QLatin1String("L")) c.Text = QStringLiteral("UN");
    // In the buying list the column holds a count instead of a unit name. With 2.25 packs of 12,
    // unit "L" gives the loose part, 3, and other units what is missing to fill the pack, 9.
    if (o.ToBuy) {
        double count = 0;
        if (r.Pack < 1) count = rowQuantity;
        else if (r.Unidade == QLatin1String("L")) count = rtl::Frac(rowQuantity) * r.Pack;
        else count = r.Pack - rtl::Frac(rowQuantity) * r.Pack;
        c.Text = rtl::FormatFloat(QStringLiteral("00"), count);
        // Added from the printed text, so that the total equals the sum of the rounded figures on
        // paper.
        c.TotalAdd = rtl::StrToFloatDef(c.Text, 0);
    }
    return c;
}

// Same split as in UnitColumn, but starting from the stock: 27 with QT_UND 1 and a pack of 12 is
// 2.25 packs, giving 3 for unit "L" and 9 otherwise. A pack of 0 gives 0.
double LooseUnits(const TStockRow& r)
{
    double q = rtl::RoundDecimals(Div(r.QtEstoque, r.QtUnd), 4, rtl::Half::ToEven);
    if (r.Pack > 0) q = q / r.Pack;
    const double loose = r.Unidade == QLatin1String("L") ? rtl::Frac(q) * r.Pack : r.Pack - rtl::Frac(q) * r.Pack;
    return double(rtl::Trunc(loose));
}

// Later assignments override earlier ones, so the order of the blocks sets the priority: the total
// and unit options first, then Ambos, then the laboratory layout.
TLayoutTitles Titles(const TFilterOptions& o)
{
    TLayoutTitles t;
    const bool sale = o.ValueKind != TValueKind::Custo;
    t.UnitValue = QStringLiteral("Custo Unit.");
    t.Value = QStringLiteral("Total");
    if (o.ShowTotal) {
        t.Value = QStringLiteral("Total");
        if (o.ShowUnitValue) t.UnitValue = sale ? QStringLiteral("Valor Unit.") : QStringLiteral("Custo Unit.");
        else t.Value = sale ? QStringLiteral("Total Venda") : QStringLiteral("Total Custo");
        if (o.ValueKind == TValueKind::Ambos) t.UnitValue = QStringLiteral("Valor Custo");
        if (o.Laboratory) t.UnitValue = QStringLiteral("Qtde.Mín.");
    } else if (sale) {
        t.Value = o.ShowQuantity ? QStringLiteral("Valor Unit.") : QStringLiteral("Venda");
    } else {
        t.Value = QStringLiteral("Custo Unit.");
    }
    if (!o.ShowTotal && !o.ShowUnitValue) t.ValueVisible = false;
    t.Quantity = QStringLiteral("Qtde");
    if (!o.ShowQuantity) {
        t.ProductWidth = 371;
        t.Quantity = o.ToBuy ? QStringLiteral("CX") : QString();
    }
    if (o.ValueKind == TValueKind::Ambos) t.Value = QStringLiteral("Vlr.Venda");
    // The unit value has its own column only beside a total; without the total, the unit figure is
    // shown in the value column.
    t.UnitValueVisible = o.ShowUnitValue && o.ShowTotal;
    if (!t.UnitValueVisible) t.UnitValue.clear();
    // Comes after the visibility rules because the laboratory layout overrides them: the minimum
    // quantity takes the unit value column and the value column disappears.
    if (o.Laboratory) {
        t.UnitValueVisible = true;
        t.UnitValue = QStringLiteral("Qtde.Mín.");
        t.ValueVisible = false;
    }
    // Hidden columns also lose their caption, so no heading is left over an empty column.
    if (!t.ValueVisible) t.Value.clear();
    return t;
}

// Decides which sums print at group and report level. Apart from the row count, each group figure
// uses its report-level condition plus ByGroup, so a change to one usually belongs in the other
// too.
TTotalsVisibility Totals(const TFilterOptions& o)
{
    const bool ambos = o.ValueKind == TValueKind::Ambos;
    const bool noUnitTotals = !o.ShowTotal && o.ValueKind == TValueKind::Custo; // switched off with the title
    // The same condition under which Titles hides the value column; keep the two in step, or a
    // total would print under a column that is not there.
    const bool valueOff = (!o.ShowTotal && !o.ShowUnitValue) || o.Laboratory;
    TTotalsVisibility t{};
    t.GroupCount = o.ByGroup;
    t.GroupQuantity = o.TotalQuantity && o.ByGroup;
    t.GroupUnit = o.ByGroup && !ambos;
    // With Ambos the money totals are off at both levels.
    t.GroupUnitValue =
        o.TotalUnitValue && o.ShowUnitValue && o.ShowTotal && o.ByGroup && !ambos && !noUnitTotals && !o.Laboratory;
    t.GroupValue = (o.TotalValue || o.ShowUnitValue) && o.TotalUnitValue && o.ByGroup && !ambos && !valueOff;
    t.GrandCount = o.TotalQuantity;
    t.GrandQuantity = o.TotalQuantity;
    t.GrandUnit = !ambos;
    t.GrandUnitValue = o.TotalUnitValue && o.ShowUnitValue && o.ShowTotal && !ambos && !noUnitTotals && !o.Laboratory;
    t.GrandValue = (o.TotalValue || o.ShowUnitValue) && o.TotalUnitValue && !ambos && !valueOff;
    t.Boxes = o.ToBuy;
    return t;
}

// A supplier takes precedence over the plain buying list, and the stock date appears only when
// neither applies.
QString ReportTitle(const TFilterOptions& o)
{
    if (!o.Supplier.isNull()) return QStringLiteral("LISTA DE COMPRA - FORNEC.: ") + o.SupplierName;
    if (o.ToBuy) return QStringLiteral("LISTA DE COMPRA");
    return QStringLiteral("ESTOQUE EM ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), o.StockDate);
}

// The first character is kept as it is and the rest put in lower case: "MARIA" becomes "Maria" and
// "ANA PAULA" becomes "Ana paula". An empty name leaves just the label.
QString PrintedBy(const QString& user)
{
    return QStringLiteral("Relatório Impresso por: ") + user.left(1) + user.mid(1).toLower();
}

} // namespace relProdutosRules
