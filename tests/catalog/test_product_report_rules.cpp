// The statements of the product reports and the stock report's running figures, without a screen.

#include "catalog/relProdutosRules.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

namespace RP = relProdutosRules;

// Calls the statement builders and figure functions of relProdutosRules directly, with no
// database. Options go in, and either a TQueryText with its lines and bound parameters or a
// computed cell comes out. The statement tests compare whole lines or search for fragments in the
// text joined by Text, and read bound values through Param, where an unbound name gives an invalid
// value. The figure tests fill a TStockRow by hand, and the quantity column's result feeds the
// unit column. Spacing and letter case count in these comparisons, so rewording a statement breaks
// them even when its meaning stays the same.
QString Text(const RP::TQueryText& q) { return q.Lines.join('\n'); }

// The window runs from the stock date minus PurchaseDays up to, but not including, the stock date:
// 30 days before 10 May is 10 April, and a document entered on 10 May itself is outside because
// the upper bound is a strict less-than.
TEST(ProductReportQueries, PurchasesModeCountsTheDaysBeforeTheStockDateAndNoOtherFilter)
{
    RP::TFilterOptions o;
    o.Purchases = true;
    o.PurchaseDays = 30;
    o.StockDate = rtl::EncodeDate(2025, 5, 10);
    // Groups, products, supplier and sale value are filled in on purpose. If they were left empty,
    // the missing conditions below would prove nothing about this mode ignoring them.
    o.Groups = {"BEBIDAS"};
    o.Products = {7};
    o.Supplier = 3;
    o.SaleValue = RP::TSaleValue::MaiorZero;
    const RP::TQueryText q = RP::StockReportQuery(o);
    const QString sql = Text(q);
    EXPECT_EQ(q.Param("pData1").toDouble(), rtl::EncodeDate(2025, 4, 10));
    EXPECT_EQ(q.Param("pData2").toDouble(), rtl::EncodeDate(2025, 5, 10));
    EXPECT_TRUE(sql.contains("sum(vendaitem.qtde) as qt_estoque"));
    EXPECT_TRUE(sql.contains("(venda.NOTA_DT_ENTRADA>=:pData1)and(venda.NOTA_DT_ENTRADA<:pData2)"));
    // Columns are grouped by position and 19 is skipped, since SQL does not allow grouping by an
    // aggregate such as the sum. Adding or moving a column in the select list means renumbering
    // this line.
    EXPECT_TRUE(q.Lines.contains("group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,20"));
    for (const char* absent :
         {"(grupo=", "COD_PRODUTO=", "qt_estoque>0", "status='ATIVO'", "COD_CLIENTE", "vl_venda>0"})
        EXPECT_FALSE(sql.contains(absent)) << absent;
    // A leftover binding would be a mistake even with no placeholder in the text, so the
    // parameters are checked apart from the statement.
    EXPECT_FALSE(q.Param("pGrupo1").isValid());
    EXPECT_FALSE(q.Param("pFornecedor").isValid());
}

TEST(ProductReportQueries, OptionsWriteTheirLinesAndBindTheirValues)
{
    struct Case {
        const char* name;
        std::function<void(RP::TFilterOptions&)> set;
        // Entries of present must equal a whole line of the statement, while entries of absent are
        // fragments searched for in the joined text. The search is case-sensitive: the defaults
        // may forbid vl_venda, the filter's spelling, although the select list holds
        // PRODUTOS.VL_VENDA.
        QStringList present, absent;
    };
    const Case cases[] = {
        {"defaults",
         [](RP::TFilterOptions&) {},
         {"TIPO_ENCOMENDA,GRUPO,PRODUTOS.COD_BARRAS,PRODUTOS.VL_VENDA,PRODUTOS.VALOR_FIXO,PRODUTOS.PC_LUCRO,PRODUTOS."
          "QT_ESTOQUE,QT_UND from produtos",
          "and produtos.qt_estoque>0", "and produtos.status='ATIVO'", "and produtos.prod_tipoitem<>'MATÉRIA-PRIMA'",
          "and produtos.prod_tipoitem<>'COMBUSTÍVEL'"},
         {"and produtos.prod_tipoitem<>'KIT'", "MIN_ESTOQUE > 0", "vl_venda", "COD_DEPARTAMENTO", "group by"}},
        {"fiscal",
         [](RP::TFilterOptions& o) { o.Fiscal = true; },
         {"TIPO_ENCOMENDA,GRUPO,PRODUTOS.COD_BARRAS,PRODUTOS.VL_VENDA,PRODUTOS.VALOR_FIXO,PRODUTOS.PC_LUCRO,PRODUTOS."
          "QT_ESTOQUE_FISCAL as QT_ESTOQUE,QT_UND from produtos",
          "and produtos.qt_estoque_fiscal>0"},
         {"and produtos.qt_estoque>0"}},
        {"shopping list",
         [](RP::TFilterOptions& o) {
             // The quantity to buy is the minimum in packs turned into units, less the stock. With
             // MIN_ESTOQUE 2, QT_UND 12 and 6 in stock it is 2*12-6 = 18, and the row qualifies
             // because 6/12 = 0.5 is below 2. The in-stock condition is switched off, as it would
             // drop products that have run out.
             o.ToBuy = true;
             o.OnlyInStock = false;
         },
         {"TIPO_ENCOMENDA,GRUPO,PRODUTOS.COD_BARRAS,PRODUTOS.VL_VENDA,PRODUTOS.VALOR_FIXO,PRODUTOS.PC_LUCRO,((MIN_"
          "ESTOQUE*QT_UND)-PRODUTOS.QT_ESTOQUE) as QT_ESTOQUE,QT_UND from produtos",
          "and round((produtos.QT_ESTOQUE/produtos.QT_UND),2)<round(produtos.MIN_ESTOQUE,2)",
          "and produtos.MIN_ESTOQUE > 0"},
         {"qt_estoque>0"}},
        {"supplier",
         [](RP::TFilterOptions& o) { o.Supplier = 42; },
         {"and produtos.cod_produto in", "(select produtos.cod_produto from produtos",
          "WHERE VENDA.COD_CLIENTE=:pFornecedor", ")"},
         {}},
        {"department",
         [](RP::TFilterOptions& o) { o.Department = 5; },
         {"AND PRODUTOS.COD_DEPARTAMENTO=:pDepartamento"},
         {}},
        {"sale value zero",
         [](RP::TFilterOptions& o) { o.SaleValue = RP::TSaleValue::IgualZero; },
         {"and produtos.vl_venda=0"},
         {}},
        {"sale value positive",
         [](RP::TFilterOptions& o) { o.SaleValue = RP::TSaleValue::MaiorZero; },
         {"and produtos.vl_venda>0"},
         {}},
        {"every kind", [](RP::TFilterOptions& o) { o.Kinds = QList<bool>(12, true); }, {}, {"prod_tipoitem"}},
        {"use and consumption off",
         [](RP::TFilterOptions& o) { o.Kinds[5] = false; },
         {"and produtos.prod_tipoitem<>'MATERIAL PARA USO E CONSUMO'"},
         {}},
    };
    for (const Case& c : cases) {
        // Options start afresh for each case, so a case shows the effect of its own setter on top
        // of the defaults and the two groups.
        RP::TFilterOptions o;
        o.Groups = {"BEBIDAS", "D'AGUA"};
        c.set(o);
        const RP::TQueryText q = RP::StockReportQuery(o);
        // The group block sits at the same position in all these cases, and its last placeholder
        // closes the bracket instead of adding another or. An option that inserted a line before
        // the where would shift the block and fail here.
        EXPECT_EQ(q.Lines.mid(4, 3), (QStringList{" where (", " (grupo=:pGrupo1) or ", " (grupo=:pGrupo2))"}))
            << c.name;
        EXPECT_EQ(q.Param("pGrupo2").toString(), "D'AGUA") << c.name;
        for (const QString& line : c.present)
            EXPECT_TRUE(q.Lines.contains(line)) << c.name << ": " << line.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(Text(q).contains(part)) << c.name << ": " << part.toStdString();
        // The apostrophe in this group name would end a quoted SQL literal early if the name were
        // written into the statement.
        EXPECT_FALSE(Text(q).contains("D'AGUA")) << c.name; // values only as parameters
    }
    RP::TFilterOptions o;
    o.Supplier = 42;
    o.Department = 5;
    const RP::TQueryText q = RP::StockReportQuery(o);
    EXPECT_EQ(q.Param("pFornecedor").toInt(), 42);
    EXPECT_EQ(q.Param("pDepartamento").toInt(), 5);
    // The uso-e-consumo line is written again among the kinds when its box is off.
    o.Kinds[5] = false;
    // Counting exact lines pins the repetition. The condition is the same both times, so the
    // second copy does not change which rows are selected.
    EXPECT_EQ(RP::StockReportQuery(o).Lines.count("and produtos.prod_tipoitem<>'MATERIAL PARA USO E CONSUMO'"), 2);
}

TEST(ProductReportQueries, ChosenProductsAndTheSortingTable)
{
    RP::TFilterOptions o;
    o.Groups = {"A"};
    o.Products = {11, 12};
    const RP::TQueryText q = RP::StockReportQuery(o);
    // indexOf gives -1 when the line is missing, so the assertion stops the test before that value
    // is used as an offset.
    const int at = int(q.Lines.indexOf(" AND ("));
    ASSERT_GT(at, 0);
    // The chosen products stay in one bracket under the leading AND. The last product line carries
    // no OR of its own because the IS NULL alternative, which closes the bracket, brings it.
    EXPECT_EQ(q.Lines.mid(at, 4),
              (QStringList{" AND (", " (PRODUTOS.COD_PRODUTO=:pProduto1) OR", " (PRODUTOS.COD_PRODUTO=:pProduto2)",
                           " OR (PRODUTOS.COD_PRODUTO IS NULL))"}));
    EXPECT_EQ(q.Param("pProduto2").toInt(), 12);

    // ByGroup puts grupo in front of the sort. InternalCode matters when sorting by code, where it
    // picks produtos.codigo over produtos.cod_barras, and the product name then breaks ties
    // between equal codes.
    struct Sort {
        RP::TOrder order;
        bool byGroup, internal;
        const char* line;
    };
    const Sort sorts[] = {
        {RP::TOrder::Nome, true, true, "order by grupo,nome_produto"},
        {RP::TOrder::Nome, false, false, "order by nome_produto"},
        {RP::TOrder::Codigo, true, true, "order by grupo,produtos.codigo,nome_produto"},
        {RP::TOrder::Codigo, true, false, "order by grupo,produtos.cod_barras,nome_produto"},
        {RP::TOrder::Codigo, false, true, "order by produtos.codigo,nome_produto"},
        {RP::TOrder::Codigo, false, false, "order by produtos.cod_barras,nome_produto"},
    };
    for (const Sort& s : sorts) {
        RP::TFilterOptions so;
        so.Order = s.order;
        so.ByGroup = s.byGroup;
        so.InternalCode = s.internal;
        // The sort is checked as the last line, because a condition appended after order by would
        // make the statement invalid.
        EXPECT_EQ(RP::StockReportQuery(so).Lines.last(), s.line);
    }
}

// Three selections joined by two union all lines make up the price list. A where clause covers
// just its own selection, so the group and product conditions have to appear three times.
TEST(ProductReportQueries, PriceListRepeatsGroupsAndChosenProductsInEachSelection)
{
    RP::TFilterOptions o;
    o.Groups = {"A", "B"};
    o.Products = {9};
    const RP::TQueryText q = RP::PriceListQuery(o);
    EXPECT_EQ(q.Lines.count("union all"), 2);
    EXPECT_EQ(q.Lines.count(" and ("), 3);
    EXPECT_EQ(q.Lines.count(" (grupo=:pGrupo1) or "), 3);
    EXPECT_EQ(q.Lines.count(" (grupo=:pGrupo2))"), 3);
    EXPECT_EQ(q.Lines.count(" (PRODUTOS.COD_PRODUTO=:pProduto1)"), 3);
    EXPECT_EQ(q.Lines.count("and produtos.prod_tipoitem<>'EMBALAGEM'"), 3);
    // The sort applies to the joined result of the union, so it names columns by position. The
    // three selections must therefore keep the same column order.
    EXPECT_EQ(q.Lines.last(), "order by 2,6");
    for (const char* kind : {"'UNIDADE' AS TIPO,", "'ATACADO' AS TIPO,", "'MODIFICADO' AS TIPO,"})
        EXPECT_TRUE(q.Lines.contains(kind));
    // Two groups and one product make three parameters, although their placeholders occur nine
    // times in the text.
    EXPECT_EQ(q.Params.size(), 3); // each value bound once
}

// A single letter matches the start of the name, while longer text matches anywhere in it. Spaces
// split the text into words with one pattern apiece, and empty text still yields one pattern, %%,
// which matches any name that is not null. A typed % or _ is escaped so that it stands for itself
// instead of acting as a wildcard.
TEST(ProductReportQueries, ProductSearchPatterns)
{
    struct Case {
        QString text;
        QStringList words; // pPalavra1..n
        bool barcode;
    };
    const Case cases[] = {
        {"A", {"A%"}, false},
        {"AR", {"%AR%"}, false},
        {"", {"%%"}, false},
        {"ARROZ TIPO 1", {"%ARROZ%", "%TIPO%", "%1%"}, false},
        {"50%_OFF", {"%50\\%\\_OFF%"}, false},
        {"7891000", {"%7891000%"}, true},
    };
    for (const Case& c : cases) {
        const RP::TQueryText q = RP::ProductSearchQuery(c.text, true, {});
        for (int i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(q.Param(QString("pPalavra%1").arg(i + 1)).toString(), c.words[i]) << c.text.toStdString();
        // The parameter after the last expected word must be unbound, which shows that the text
        // was not split into more words than listed.
        EXPECT_FALSE(q.Param(QString("pPalavra%1").arg(c.words.size() + 1)).isValid());
        EXPECT_EQ(q.Param("pBarras2").isValid(), c.barcode) << c.text.toStdString();
    }
    // A hyphenated code is bound in three forms: as typed, with digits alone, and as a contains
    // pattern around the typed form. The two products already chosen are excluded through numbered
    // parameters of their own.
    const RP::TQueryText q = RP::ProductSearchQuery("789-1000", false, {4, 5});
    EXPECT_EQ(q.Param("pBarras1").toString(), "789-1000");
    EXPECT_EQ(q.Param("pBarras2").toString(), "7891000");
    EXPECT_EQ(q.Param("pBarras3").toString(), "%789-1000%");
    EXPECT_TRUE(q.Lines.contains("and (produtos.PROD_TIPOITEM<>'MATERIAL PARA USO E CONSUMO')"));
    EXPECT_TRUE(q.Lines.contains("and not produtos.cod_produto=:pEscolhido2"));
}

TEST(ExitCommandSheets, GroupCaption)
{
    // The last name is joined with E, the Portuguese "and", and those before it with commas. A
    // single name stands alone.
    EXPECT_EQ(RP::GroupCaption({"A", "B", "C"}), "A, B E C");
    EXPECT_EQ(RP::GroupCaption({"A", "B", "C", "D"}), "A, B, C E D");
    EXPECT_EQ(RP::GroupCaption({"A", "B"}), "A E B");
    EXPECT_EQ(RP::GroupCaption({"BEBIDAS"}), "BEBIDAS");
    const RP::TQueryText q = RP::CommandSheetQuery({"A", "B"});
    // These group lines differ from the stock report's: the first one qualifies the column as
    // grupo.grupo and ends in or without a trailing space.
    EXPECT_EQ(q.Lines.mid(3, 2), (QStringList{" (grupo.grupo=:pGrupo1) or", " (grupo=:pGrupo2))"}));
    EXPECT_TRUE(q.Lines.contains("and produtos.PROD_GERA_COMANDO='S'"));
}

// With a pack, the quantity is cut down to whole boxes: 30 in packs of 12 prints 02 CX and adds 2
// to the total. Below one box the loose units are printed, so 6 of 12 shows 6,00 but adds 0,
// because that total counts boxes. In the shopping list the remainder moves to the unit column: 30
// gives 02 boxes and 06 units, and 7 without a pack gives 00 and 07.
TEST(StockReportFigures, QuantityAndUnitColumns)
{
    struct Case {
        const char* name;
        double quantity;
        int pack;
        const char* unit;
        const char* purchaseUnit;
        bool toBuy;
        QString quantityText, unitText;
        double quantityTotal, unitTotal;
    };
    const Case cases[] = {
        {"whole boxes", 30, 12, "UN", "", false, "02", "CX", 2, 0},
        {"loose units", 6, 12, "UN", "FD", false, "6,00", "FD", 0, 0},
        {"exact boxes", 24, 12, "UN", "", false, "02", "CX", 2, 0},
        {"no pack", 6, 0, "UN", "", false, "6,00", "UN", 6, 0},
        {"digits in the unit's name", 2.5, 0, "M2", "", false, "2,50", "M2", 2.5, 0},
        {"litres", 3, 0, "L", "", false, "3,00", "UN", 3, 0},
        {"shopping list without a pack", 7, 0, "UN", "", true, "00", "07", 0, 7},
        {"shopping list with a pack", 30, 12, "UN", "", true, "02", "06", 2, 6},
    };
    for (const Case& c : cases) {
        RP::TFilterOptions o;
        o.ToBuy = c.toBuy;
        RP::TStockRow r;
        r.QtEstoque = c.quantity;
        r.QtUnd = 1;
        r.Pack = c.pack;
        r.Unidade = c.unit;
        r.UnidadeCompra = c.purchaseUnit;
        // The unit column needs the RowQuantity worked out by the quantity column, so the two
        // calls must stay in this order.
        const RP::TQuantityCell q = RP::QuantityColumn(r, o, c.quantity);
        const RP::TUnitCell u = RP::UnitColumn(r, o, q.RowQuantity);
        EXPECT_EQ(q.Text, c.quantityText) << c.name;
        EXPECT_EQ(u.Text, c.unitText) << c.name;
        // The printed text and the amount added to the total are separate results and are checked
        // separately. A unit named M2 must not add its digit to the unit total.
        EXPECT_DOUBLE_EQ(q.TotalAdd, c.quantityTotal) << c.name;
        EXPECT_DOUBLE_EQ(u.TotalAdd, c.unitTotal) << c.name;
    }
    RP::TFilterOptions lab;
    // Laboratory mode pads the quantity to three digits, and hiding the quantity leaves an empty
    // text even in that mode.
    lab.Laboratory = true;
    RP::TStockRow r;
    r.QtEstoque = 4;
    r.QtUnd = 1;
    EXPECT_EQ(RP::QuantityColumn(r, lab, 4).Text, "004");
    lab.ShowQuantity = false;
    EXPECT_EQ(RP::QuantityColumn(r, lab, 4).Text, "");
}

TEST(StockReportFigures, PricesAndValueColumn)
{
    // Pairs of cost ceiling and margin, with the ceiling inclusive: cost 8 gives 12 and cost 10
    // still takes 50 percent, giving 15, while cost 50 falls under the next ceiling and gives 60.
    // Cost 150 is above both ceilings and is sold at cost.
    const std::vector<RP::TBracket> brackets = {{10, 50}, {100, 20}};
    RP::TStockRow r;
    r.ValorFixo = "N";
    r.QtUnd = 1;
    struct Price {
        double cost;
        double expected;
    };
    for (const Price p : {Price{8, 12}, Price{10, 15}, Price{50, 60}, Price{150, 150}}) {
        r.Custo = p.cost;
        EXPECT_DOUBLE_EQ(RP::SalePrice(r, brackets), p.expected) << p.cost;
    }
    r.Custo = 10;
    r.PcLucro = 30;
    // Without brackets the product's own margin applies: 10 plus 30 percent is 13. The cost,
    // margin and fixed price set around here stay in the row for the value table below.
    EXPECT_DOUBLE_EQ(RP::SalePrice(r, {}), 13);
    // A fixed price wins over the brackets, which would have given 15 for this cost.
    r.ValorFixo = "S";
    r.VlVenda = 9.9;
    EXPECT_DOUBLE_EQ(RP::SalePrice(r, brackets), 9.9);

    struct Value {
        RP::TValueKind kind;
        const char* fixed;
        bool showTotal, showUnit, brackets;
        double expected;
    };
    // Cost 10, price 9,90 fixed or 13 by margin, 3 units.
    const Value values[] = {
        {RP::TValueKind::Custo, "S", true, true, false, 30},   {RP::TValueKind::Custo, "S", false, true, false, 10},
        {RP::TValueKind::Custo, "S", false, false, false, 30}, {RP::TValueKind::Venda, "S", true, true, false, 29.7},
        {RP::TValueKind::Ambos, "S", true, true, false, 9.9},  {RP::TValueKind::Venda, "N", true, true, false, 39},
        {RP::TValueKind::Venda, "N", true, true, true, 15},    {RP::TValueKind::Venda, "S", false, true, false, 9.9},
    };
    // With the total shown, cost is multiplied by the quantity, 3*10 = 30. With just the unit
    // value shown it stays 10, and with both hidden it is 30 again. Ambos gives the unit sale
    // price, 9.9. The tolerance is there because 3*9.9 has no exact binary value.
    for (const Value& v : values) {
        RP::TFilterOptions o;
        o.ValueKind = v.kind;
        o.ShowTotal = v.showTotal;
        o.ShowUnitValue = v.showUnit;
        r.ValorFixo = v.fixed;
        EXPECT_NEAR(RP::ValueColumn(r, o, 3, v.brackets ? brackets : std::vector<RP::TBracket>{}).Value, v.expected,
                    1e-9)
            << int(v.kind) << v.fixed << v.showTotal << v.showUnit;
    }
    RP::TFilterOptions o;
    // With QtUnd at 0 the row yields a zero value, and Added tells this apart from a row that was
    // counted and happened to be worth zero.
    r.QtUnd = 0;
    const RP::TValueCell none = RP::ValueColumn(r, o, 3, {});
    EXPECT_EQ(none.Value, 0);
    EXPECT_FALSE(none.Added);
}

TEST(StockReportFigures, TitlesTotalsAndTexts)
{
    // The same options object is changed step by step, so each check depends on the settings
    // before it. The width of 371 holds for the unit value, total and quantity all switched off
    // with the shopping list on.
    RP::TFilterOptions o;
    EXPECT_EQ(RP::Titles(o).Value, "Total");
    EXPECT_EQ(RP::Titles(o).UnitValue, "Custo Unit.");
    o.ValueKind = RP::TValueKind::Venda;
    EXPECT_EQ(RP::Titles(o).UnitValue, "Valor Unit.");
    o.ShowUnitValue = false;
    EXPECT_EQ(RP::Titles(o).Value, "Total Venda");
    EXPECT_EQ(RP::Titles(o).UnitValue, "");
    o.ShowTotal = false;
    EXPECT_FALSE(RP::Titles(o).ValueVisible);
    o.ShowQuantity = false;
    o.ToBuy = true;
    EXPECT_EQ(RP::Titles(o).Quantity, "CX");
    EXPECT_EQ(RP::Titles(o).ProductWidth, 371);

    RP::TFilterOptions ambos;
    ambos.ValueKind = RP::TValueKind::Ambos;
    EXPECT_EQ(RP::Titles(ambos).Value, "Vlr.Venda");
    const RP::TTotalsVisibility t = RP::Totals(ambos);
    // The flags are joined with or, so a single visible one fails the check. Ambos prints prices
    // per unit, and a sum of those would not be a stock value; the grand quantity remains.
    EXPECT_FALSE(t.GroupUnitValue || t.GroupValue || t.GrandUnitValue || t.GrandValue || t.GroupUnit || t.GrandUnit);
    EXPECT_TRUE(t.GrandQuantity);

    RP::TStockRow r;
    r.CodProduto = 15;
    r.NomeProduto = "ARROZ";
    r.NomeVulgar = "TIPO 1";
    r.CodBarras = "789";
    r.Fabricante = "CAMIL";
    RP::TFilterOptions p;
    EXPECT_EQ(RP::ProductText(r, p), "789 -> ARROZ - CAMIL");
    p.InternalCode = true;
    p.ShowModel = false;
    EXPECT_EQ(RP::ProductText(r, p), "15 -> ARROZ TIPO 1 - CAMIL");
    // NoCode outranks InternalCode, which is still on from the step above.
    p.NoCode = true;
    r.Fabricante = "OUTROS";
    EXPECT_EQ(RP::ProductText(r, p), "ARROZ");
    EXPECT_EQ(RP::PrintedBy("ADM"), "Relatório Impresso por: Adm");
    // The first letter is kept as typed and the rest is lowered, accented letters included, so a
    // name starting in lower case is not capitalised.
    EXPECT_EQ(RP::PrintedBy("jOSÉ"), "Relatório Impresso por: josé");
}

} // namespace
