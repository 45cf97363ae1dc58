// The sales summary's statements as a table of cases, checked as text and run on the fixture, with
// their trees and chart as the screen fills them.

#include "consoles/reports/ResumoVendasModelos.h"
#include "tests/consoles_reports/SummaryFixture.h"

using namespace ResumoVendasSql;
using namespace ResumoVendasModelos;
using rtl::Currency;

namespace {

// Amounts are written with a decimal comma. They are compared as Currency, without a tolerance.
Currency C(const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); }

// Runs the statements without the screen. SalesSum is the yardstick: it is written by hand and
// shares no code with the statements under test, so an error in their filters cannot hide in both.
class SummaryStatements : public SummaryDataTest {
protected:
    // The sum of the December sale lines written directly, with an extra condition.
    Currency SalesSum(const QString& extra = {})
    {
        // The extra text goes behind the last condition, so it must begin with "and" and use the
        // aliases v, i, c and m. The left joins keep sales whose customer has no city, and
        // "ecf_codigo > 0" drops a null register as well as 0.
        return Money(
            "select sum(i.vl_vendido) from venda v join vendaitem i on i.nota_fiscal = v.nota_fiscal "
            "left join clientes c on c.cod_cliente = v.cod_cliente left join municipios m on m.cod_ibge = c.cod_ibge "
            "where v.dt_venda >= '2026-12-01' and v.dt_venda < '2027-01-01' and v.excluido is null "
            "and v.ecf_codigo > 0 and v.entrada_saida = 'SAÍDA' and v.bo_orcamento = 'N' "
            "and i.excluido is null and i.qtdecancelada is null " +
            extra);
    }
    TGrafico Chart(const TOpcoes& o)
    {
        // The same options go to the statement and to the function that reads its rows; the two
        // must not be given different ones.
        auto q = Open(Graficos(o));
        return MontaGrafico(o, *q);
    }
    // Keeps the label and value of each bar in chart order, so a comparison also checks the
    // sorting.
    static std::vector<std::pair<QString, Currency>> Bars(const TGrafico& g)
    {
        std::vector<std::pair<QString, Currency>> out;
        for (const TBarra& b : g.Barras) out.emplace_back(b.Rotulo, b.Valor);
        return out;
    }
    TArvore Registers(const TOpcoes& o)
    {
        TArvore a;
        auto q = Open(Caixas(o));
        AdicionaCaixas(a, *q);
        // Receipts come from two movement tables, so a second statement is added to the same tree.
        // Rows of a register and user already present go into the existing node: 35,50 + 12,34
        // gives one node of 47,84.
        if (o.Base == TBase::Recebimento) {
            auto b = Open(Caixas(o, true));
            AdicionaCaixas(a, *b);
        }
        return a;
    }
    // Gives the same layout as the list the screen tests take from the widget: roots first,
    // children indented by two spaces.
    static QStringList Labels(const TArvore& a)
    {
        QStringList out;
        for (const auto& r : a.Raizes) {
            out << r->Texto;
            for (const auto& f : r->Filhos) out << "  " + f->Texto;
        }
        return out;
    }
};

using BarList = std::vector<std::pair<QString, Currency>>;

TEST_F(SummaryStatements, SalesChartByEachGroupingSumsTheCountedLinesOnly)
{
    // The bars are expected from the largest value down. User 50 has 35,50 at register 1 and 12,34
    // at register 2, which make one bar of 47,84. The customer without a city becomes
    // "Indefinido", and the long product name is cut to 30 characters.
    const struct {
        int grouping;
        BarList bars;
    } cases[] = {
        {agCaixa, {{"Caixa 1", C("62,83")}, {"Caixa 2", C("57,34")}}},
        {agUsuario, {{"ANA", C("47,84")}, {"CAIO", C("45")}, {"BETO", C("27,33")}}},
        {agDia, {{"Dia 20", C("45")}, {"Dia 5", C("35,5")}, {"Dia 10", C("27,33")}, {"Dia 31", C("12,34")}}},
        {agProduto, {{"ARROZ", C("59,67")}, {"AGUA MINERAL EM GARRAFAO DE VI", C("55,5")}, {"FEIJAO", C("5")}}},
        {agGrupo, {{"MERCEARIA", C("64,67")}, {"BEBIDAS", C("55,5")}}},
        {agCidade,
         {{"Indefinido", C("45")}, {"SÃO PAULO", C("35,5")}, {"CAMPINAS", C("27,33")}, {"BELO HORIZONTE", C("12,34")}}},
        {agSemana,
         {{"Domingo", C("45")}, {"Quinta", C("39,67")}, {"Sábado", C("35,5")}}}, // the 10th and 31st: Thursdays
    };
    const Currency direct = SalesSum();
    // Checks the yardstick itself first. If the fixture's amounts change, the test stops here
    // instead of failing once for each grouping.
    ASSERT_EQ(direct, C("120,17"));
    for (const auto& c : cases) {
        // Starts from fresh options, so nothing carries over from the case before.
        TOpcoes o = December();
        o.Agrupar = c.grouping;
        const TGrafico g = Chart(o);
        EXPECT_EQ(g.Total, direct) << c.grouping;
        EXPECT_EQ(Bars(g), c.bars) << c.grouping << " " << Graficos(o).Sql().toStdString();
        EXPECT_EQ(g.EditTotal, "R$ 120,17");
        // Profit: 16 + 15,50 + 21,33 + 10,34 + 40 + 5 = 108,17, 90,01% of the total.
        EXPECT_EQ(g.Informacao, "  Lucro R$ 108,17 (90,01%)") << c.grouping;
    }
    // Ordered by the grouping, ascending.
    TOpcoes o = December();
    o.Agrupar = agDia;
    // The order follows the number of the day and not its label: as text, "Dia 10" would come
    // before "Dia 5".
    o.OrdenarPorValor = false;
    EXPECT_EQ(Bars(Chart(o)),
              (BarList{{"Dia 5", C("35,5")}, {"Dia 10", C("27,33")}, {"Dia 20", C("45")}, {"Dia 31", C("12,34")}}));
}

TEST_F(SummaryStatements, PaymentColumnsOfReceivedAndSoldOnTheSameDay)
{
    TOpcoes o = December();
    o.Agrupar = agRecebido;
    TGrafico g = Chart(o);
    // The total remains that of the sales. The bars split it up, with what is due and what was
    // never charged filling the gap to the money received.
    EXPECT_EQ(g.Total, SalesSum());
    // Instalments 115,17 of which 87,84 received: 27,33 due ("Prazo"); 120,17 - 115,17 uncharged.
    EXPECT_EQ(Bars(g), (BarList{{"Dinheiro", C("15,5")},
                                {"Débito", C("40")},
                                {"Crédito", C("10")},
                                {"Cheque", C("10")},
                                {"Deposito", C("12,34")},
                                {"Prazo", C("27,33")},
                                {"Sem Cobrança", C("5")}}));
    EXPECT_EQ(g.Informacao, "  Lucro R$ 108,17 (90,01%)  Juros R$ 0,00  Desc. R$ 0,00");
    // The payment columns are sums side by side in one row, so there is nothing to group.
    EXPECT_FALSE(Graficos(o).Sql().contains("group by"));

    o.Agrupar = agVendido; // the card of the 21st paid a sale of the 20th; the due one is unpaid
    // Only money received on the day of the sale keeps its column. The rest is 120,17 - 47,84 =
    // 72,33, made of 27,33 due, 40,00 paid a day later and 5,00 never charged.
    g = Chart(o);
    EXPECT_EQ(Bars(g), (BarList{{"Dinheiro", C("15,5")},
                                {"Crédito", C("10")},
                                {"Cheque", C("10")},
                                {"Deposito", C("12,34")},
                                {"Sem Cobrança", C("72,33")}}));

    // Nothing received but an instalment due: only "Prazo".
    o.Agrupar = agRecebido;
    // Only sale 1002 falls on this day. Columns that sum to zero give no bar.
    o.Inicio = o.Fim = QDate(2026, 12, 10);
    EXPECT_EQ(Bars(Chart(o)), (BarList{{"Prazo", C("27,33")}}));
}

TEST_F(SummaryStatements, ReceiptsCountTheReceivedAmountOfThePeriodsInstalments)
{
    TOpcoes o = December();
    o.Base = TBase::Recebimento;
    // Written by hand like SalesSum, but chosen by the date of payment. Change is taken off the
    // cash, and each column is coalesced because one null would make the whole sum of its row
    // null.
    const Currency direct =
        Money("select sum(coalesce(vl_rec_dinheiro,0) - coalesce(vl_troco_dinheiro,0) + coalesce(vl_rec_banco,0) + "
              "coalesce(vl_cartao_credito,0) + coalesce(vl_rec_cheque,0) + coalesce(vl_rec_deposito,0)) from receber "
              "where dt_pgto >= '2026-12-01' and dt_pgto < '2027-01-01' and usuario_excluiu is null");
    ASSERT_EQ(direct, C("87,84"));
    // The 40,00 paid on the 21st stands under "Dia 20": the period goes by the payment, the day
    // bar by the sale.
    const struct {
        int grouping;
        BarList bars;
    } cases[] = {
        {agCaixa, {{"Caixa 1", C("47,84")}, {"Caixa 3", C("40")}}},
        {agUsuario, {{"ANA", C("47,84")}, {"CAIO", C("40")}}},
        {agDia, {{"Dia 20", C("40")}, {"Dia 5", C("35,5")}, {"Dia 31", C("12,34")}}},
        {agProduto, {{"Caixa 1", C("47,84")}, {"Caixa 3", C("40")}}}, // not offered: falls back to "Caixa"
        {agTipoVenda, {{"Indefinido", C("87,84")}}},                  // no delivery kind written
    };
    for (const auto& c : cases) {
        o.Agrupar = c.grouping;
        const TGrafico g = Chart(o);
        EXPECT_EQ(g.Total, direct) << c.grouping;
        EXPECT_EQ(Bars(g), c.bars) << c.grouping;
        EXPECT_EQ(g.Informacao, "  Juros R$ 0,00  Desc. R$ 0,00");
    }
    // With receipts as the base there is neither "Prazo" nor "Sem Cobrança", as the total is the
    // received amount itself.
    o.Agrupar = agRecebido;
    EXPECT_EQ(Bars(Chart(o)), (BarList{{"Dinheiro", C("15,5")},
                                       {"Débito", C("40")},
                                       {"Crédito", C("10")},
                                       {"Cheque", C("10")},
                                       {"Deposito", C("12,34")}}));
}

TEST_F(SummaryStatements, RegisterTreeOfSalesAndOfCashAndBankReceipts)
{
    TOpcoes o = December();
    // User 50 sold at both registers and so appears under each, with the amount of that register
    // only.
    EXPECT_EQ(Labels(Registers(o)), (QStringList{"CAIXA 01 - R$ 62,83", "  ANA - R$ 35,50", "  BETO - R$ 27,33",
                                                 "CAIXA 02 - R$ 57,34", "  ANA - R$ 12,34", "  CAIO - R$ 45,00"}));
    o.Base = TBase::Recebimento;
    // ANA's cash and bank movements on register 1 make one node; register 3 has bank only.
    EXPECT_EQ(Labels(Registers(o)),
              (QStringList{"CAIXA 01 - R$ 47,84", "  ANA - R$ 47,84", "CAIXA 03 - R$ 40,00", "  CAIO - R$ 40,00"}));
    // A period with bank movements only still shows its register.
    o.Inicio = o.Fim = QDate(2026, 12, 21);
    EXPECT_EQ(Labels(Registers(o)), (QStringList{"CAIXA 03 - R$ 40,00", "  CAIO - R$ 40,00"}));
}

TEST_F(SummaryStatements, CityTreeWithStateTotalsAndTheCustomersWithoutACity)
{
    TArvore a;
    auto q = Open(Cidades(December()));
    MontaCidades(a, *q);
    EXPECT_EQ(Labels(a),
              (QStringList{"EX - R$ 45,00", "  Exterior - R$ 45,00", "MG - R$ 12,34", "  BELO HORIZONTE - R$ 12,34",
                           "SP - R$ 62,83", "  CAMPINAS - R$ 27,33", "  SÃO PAULO - R$ 35,50"}));
    // The node for customers without a city counts as a city too: three real ones and "Exterior".
    EXPECT_EQ(a.Cidades(), 4);
    // "-1" is the code that stands for no state and no city. The filter turns it into a test for
    // null, since no row holds that value.
    EXPECT_EQ(a.Raizes[0]->Dados.Codigo1.toString(), "-1");
    EXPECT_EQ(a.Raizes[0]->Filhos[0]->Dados.Codigo2.toString(), "-1");
}

TEST_F(SummaryStatements, TickPatternsOfTheTreesNarrowTheChart)
{
    TOpcoes base = December();
    TArvore caixas = Registers(base);
    TArvore cidades;
    auto q = Open(Cidades(base));
    MontaCidades(cidades, *q);
    // Without a child index it gives the root itself. The positions follow the trees' order:
    // register 1 is root 0 with user 51 as child 1, while in the city tree EX is root 0, SP root 2
    // and CAMPINAS the first child of SP.
    auto node = [](TArvore& a, int root, int child = -1) -> TNo& {
        return child < 0 ? *a.Raizes[size_t(root)] : *a.Raizes[size_t(root)]->Filhos[size_t(child)];
    };
    const struct {
        const char* name;
        std::function<void(TArvore&, TArvore&)> untick;
        // Must describe the same rows as the ticks. The last case uses "is distinct from" because
        // a plain <> would also lose the customers without a city, whose node is still ticked.
        QString direct; // the remaining rows, written directly
        const char* term;
    } cases[] = {
        {"everything ticked", [](TArvore&, TArvore&) {}, "", nullptr},
        {"BETO of register 1", [&](TArvore& c, TArvore&) { TArvore::Marca(node(c, 0, 1), false); },
         "and not (v.ecf_codigo = 1 and v.usuario_codigo = 51)", "usu1.codigo not in"},
        {"ANA of register 2 only", [&](TArvore& c, TArvore&) { TArvore::Marca(node(c, 1, 0), false); },
         "and not (v.ecf_codigo = 2 and v.usuario_codigo = 50)", "usu1.codigo not in"},
        {"register 1 with its users", [&](TArvore& c, TArvore&) { TArvore::Marca(node(c, 0), false); },
         "and v.ecf_codigo <> 1", "ecf1.ecf_codigo"},
        {"customers without a city", [&](TArvore&, TArvore& t) { TArvore::Marca(node(t, 0), false); },
         "and m.cod_estado is not null", "mun1.cod_estado is null"},
        {"CAMPINAS", [&](TArvore&, TArvore& t) { TArvore::Marca(node(t, 2, 0), false); },
         "and m.cod_ibge is distinct from '3509502'", "mun1.cod_ibge not in"},
    };
    for (const auto& c : cases) {
        TArvore& a = caixas;
        // The trees are shared by all the cases, so each case starts with everything ticked.
        // Marking a root reaches its children as well.
        for (auto& r : a.Raizes) TArvore::Marca(*r, true);
        for (auto& r : cidades.Raizes) TArvore::Marca(*r, true);
        c.untick(caixas, cidades);
        TOpcoes o = base;
        o.Caixas = caixas.Filtro();
        o.Cidades = cidades.Filtro();
        const TComando g = Graficos(o);
        // Takes the condition by its position, third from the end. Another line added after it in
        // the chart's statement would shift this index.
        const QString where = g.Linhas[g.Linhas.size() - 3];
        // Fully ticked trees must add no condition at all.
        if (!c.term) {
            EXPECT_FALSE(where.contains(" or ") || where.contains("ecf1.ecf_codigo =") || where.contains("mun1."))
                << c.name;
        } else {
            EXPECT_TRUE(where.contains(c.term)) << c.name << where.toStdString();
        }
        // The text alone does not prove the filter, so the statement is run too. Without user 51
        // at register 1, for example, both sides give 120,17 - 27,33 = 92,84.
        EXPECT_EQ(Chart(o).Total, SalesSum(c.direct)) << c.name;
    }
}

TEST_F(SummaryStatements, ValuesReachTheStatementAsParametersOnly)
{
    TOpcoes o = December();
    o.Produtos = "10,13";
    // An entry holds the level, the code of the root, the code of the child and the tick. Here
    // register 1 is ticked except for user 51, and register 2 is ticked in full.
    o.Caixas = {{0, 1, {}, true}, {1, 1, 51, false}, {0, 2, {}, true}};
    o.Cidades = {{0, "35", {}, true}, {1, "35", "3509502", false}, {0, "-1", {}, true}};
    for (const TComando& c :
         {Caixas(o), Cidades(o), Graficos(o), SemCustoContagem(o), SemCustoLista(o), CorrecaoCusto(o)}) {
        const QString sql = c.Sql();
        // The values set above must not occur in the text of the statement, whichever of the six
        // it is.
        for (const char* value : {"2026", "3509502", "51", "10,13", "'35'"})
            EXPECT_FALSE(sql.contains(value)) << sql.toStdString();
        // The end is compared with "<", so the time of day on the last day does not matter.
        EXPECT_TRUE(sql.contains(":pData1") && sql.contains(":pData2") && sql.contains("< :pData2"));
    }
    // The register term with its excluded user, the state term and the city list.
    const TComando f = FiltroCaixas(o.Caixas, "2");
    // The second argument is the number at the end of the table aliases. The unticked users travel
    // as one list parameter, so the text does not grow with their number, and a fully ticked
    // register needs only its own code.
    EXPECT_EQ(f.Sql(), "and (((ecf2.ecf_codigo = :fCaixaC0) and (usu2.codigo not in (select codigo from "
                       "lista_codigos(:fCaixaL0)))) or ((ecf2.ecf_codigo = :fCaixaC1))) ");
    EXPECT_EQ(FiltroCidades(o.Cidades, "1").Sql(),
              "and (((mun1.cod_estado = :fCidadeC0) and (mun1.cod_ibge not in (select codigo from "
              "lista_codigos(:fCidadeL0)))) or ((mun1.cod_estado is null))) ");
    // BETO's sale in CAMPINAS is out, and so is MG, a state the tree did not list.
    EXPECT_EQ(Chart(o).Total, C("59,67") - C("27,33") - C("12,34") + C("5"));
    o.Caixas.clear();
    o.Cidades.clear();
    o.Produtos.clear();
    o.Grupos = "2";
    // Product 11 is the only one of group 2 that was sold: 15,50 + 40,00.
    EXPECT_EQ(Chart(o).Total, C("55,5"));
}

TEST_F(SummaryStatements, ProductsWithoutCostAndTheirCorrection)
{
    TOpcoes o = December();
    // Two products, but three lines to correct further down, because product 11 appears in two
    // sales.
    EXPECT_EQ(Open(SemCustoContagem(o))->FieldByName("SEMCUSTO")->AsInteger(), 2);
    auto list = Open(SemCustoLista(o));
    QStringList codes;
    for (list->First(); !list->Eof(); list->Next()) codes << list->FieldByName("COD_PRODUTO")->AsString();
    EXPECT_EQ(codes, (QStringList{"11", "13"}));
    EXPECT_EQ(Open(CorrecaoCustoContagem(o))->FieldByName("LINHAS")->AsInteger(), 3);

    // Only register 2's lines with the filter of the screen.
    TOpcoes narrow = o;
    // Register 1 is unticked together with its users, so only the two lines of sale 1004 remain.
    narrow.Caixas = {{0, 1, {}, false}, {1, 1, 50, false}, {1, 1, 51, false}, {0, 2, {}, true}};
    EXPECT_EQ(Open(CorrecaoCustoContagem(narrow))->FieldByName("LINHAS")->AsInteger(), 2);

    const int logs = Value("select count(*) from cad_log").toInt();
    // Returns the number of lines changed, the same 3 that the count announced.
    EXPECT_EQ(AplicaCusto(db(), o, 50), 3);
    EXPECT_EQ(Value("select count(*) from cad_log").toInt(), logs + 1);
    // The log keeps the period with its last day as the user sees it, not the exclusive end used
    // in the comparison, followed by the number of lines.
    EXPECT_EQ(Value("select log_anterior || ' ' || log_atual from cad_log where log_tipo = 'APLICAR CUSTO'").toString(),
              "01/12/2026 a 31/12/2026 3");
    auto cost = [&](int nota, int line) {
        return Value("select vl_custo from vendaitem where nota_fiscal = ? and cod_vendaitem = ?", {nota, line})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(cost(1001, 3), 18); // 3 x the 6 of its container
    EXPECT_DOUBLE_EQ(cost(1004, 1), 18);
    EXPECT_DOUBLE_EQ(cost(1004, 2), 2.5); // null cost takes the current one
    EXPECT_DOUBLE_EQ(cost(1011, 1), 0);   // the month before keeps its 0
    EXPECT_DOUBLE_EQ(cost(1010, 1), 0);   // so does the midnight after the period
    // A line that already had a cost is not touched.
    EXPECT_DOUBLE_EQ(cost(1001, 1), 2);
    EXPECT_EQ(Open(SemCustoContagem(o))->FieldByName("SEMCUSTO")->AsInteger(), 0);
}

TEST_F(SummaryStatements, EmptyChartAndAZeroTotalWithRows)
{
    TOpcoes o = December();
    // A day without sales: no row comes back, and the chart is reported as empty.
    o.Inicio = o.Fim = QDate(2026, 12, 2);
    TGrafico g = Chart(o);
    EXPECT_TRUE(g.Vazio);
    EXPECT_EQ(g.EditTotal, "R$ 0,00");
    EXPECT_TRUE(g.Informacao.isEmpty());
    Sale(1020, 1, 50, 1, {2026, 12, 2}, {8, 0});
    // Sold for 0 with a cost of 2. Whether the chart is empty depends on there being rows, not on
    // the total.
    Line(1020, 1, 10, 1, 0, 2);
    g = Chart(o);
    EXPECT_FALSE(g.Vazio);
    // The profit is 0 - 2 = -2. With a total of 0 there is nothing to divide by, and the
    // percentage is given as 0.
    EXPECT_EQ(g.Informacao, "  Lucro R$ -2,00 (0,00%)");
}

} // namespace
