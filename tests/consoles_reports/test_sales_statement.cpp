// The report statement: option sets checked as text and parameters, and run on a fixture of
// purchases, sales, quotes and the odd cases around them.

#include "consoles/reports/VendaGrupoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace VendaGrupoRules;
using Keys = std::set<QString>;

namespace {

// The day comes before the month, as in the printed dates: At(1, 6, 5, 0) is 1 June at 05:00.
QDateTime At(int d, int m, int h, int min = 0, int s = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min, s)); }

// Holds a database filled before each test, the helpers that insert rows, and the two ways to run
// a statement: Open for its lines and Notas for the set of sales. The expected sets in the tests
// are the sale keys given in SetUp, so a sale added or moved there can change many of them.
class SalesStatement : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3550308', 'SÃO PAULO')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3304557', 'RIO DE JANEIRO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (1, 'CENTRO')");
        // The quote and the percent sign are deliberate: they would break or widen a statement
        // that pasted the name into its text or used it as a pattern. The doubled quote is SQL's
        // way of writing one.
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (2, 'D''ÁVILA %')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE, BAIRRO_CODIGO) VALUES "
             "(1, 'CONSUMIDOR', 'ATIVO', '3550308', 1)");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE, BAIRRO_CODIGO) VALUES "
             "(2, 'EMPRESA TITULAR', 'ATIVO', '3304557', 2)");
        // Customer 3 points to customer 2 as its agreement holder and has no city. Choosing
        // customer 2 must therefore find sale 10, while a city filter must miss it.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CODIGO_CONVENIO, BAIRRO_CODIGO) VALUES "
             "(3, 'CONVENIADO', 'ATIVO', 2, 2)");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'LANCHES')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'O''BRIEN %')");
        Product(10, 1, "REFRIGERANTE", 5);
        // Stock 0 makes this the one product that the shortage option reports.
        Product(11, 2, "X-TUDO", 0);
        Product(12, 3, "CERVEJA IRLANDESA", 8);
        // The invalid QVariant becomes a null group, which gives the tests a line without a group.
        Product(13, QVariant(), "SACOLA", 3);

        // key, moment, extra columns
        Sale(1, At(1, 5, 5, 0), 1);                           // opens the business day
        Sale(2, At(1, 5, 4, 59), 1);                          // the night before
        Sale(3, At(31, 5, 23, 0), 1);                         // last day
        Sale(4, At(1, 6, 4, 59), 1);                          // end of the last business day
        Sale(5, At(1, 6, 5, 0), 1);                           // next business day
        Sale(6, At(15, 5, 18, 0), 1);                         // night window start
        Sale(7, At(16, 5, 6, 0, 30), 1);                      // night window end, inside the minute
        Sale(8, At(16, 5, 6, 1), 1);                          // just after
        Sale(9, At(10, 5, 12, 0), 2, "BO_ORCAMENTO", "S");    // quote
        Sale(10, At(10, 5, 12, 0), 3);                        // customer of an agreement holder
        Sale(11, At(10, 5, 12, 0), 1, "STATUS", "DEVOLUÇÃO"); // return
        Sale(12, At(10, 5, 12, 0), 1, "EXCLUIDO", "S");
        Sale(13, At(10, 5, 12, 0), 1, "COD_UNIFICANDO", -1); // merged away
        Sale(14, At(10, 5, 12, 0), 1, "VENDA_ENTREGAR", "B");
        Sale(15, At(10, 5, 12, 0), 1, "COD_EMPRESA", 2);
        Sale(16, At(10, 5, 12, 0), 1, "ENTRADA_SAIDA", "ENTRADA");
        // Sold inside the window, its NFC-e issued after it.
        Sale(17, At(15, 5, 20, 0), 1, "DT_TRANSMISSAO", At(16, 5, 9, 0));
        // The fiscal option reads the issue status and the transmission time. Sales 6, 7 and 11
        // count as issued at the moment of sale, while sale 17 keeps the later time given above.
        Exec("UPDATE VENDA SET STATUS_NOTA='EMITIDA', DT_TRANSMISSAO=DT_VENDA WHERE NOTA_FISCAL IN (6, 7, 11)");
        Exec("UPDATE VENDA SET STATUS_NOTA='EMITIDA' WHERE NOTA_FISCAL=17");
        Exec("UPDATE VENDA SET VENDA_ENTREGAR='N' WHERE NOTA_FISCAL<>14");
        // Must come after the update above, which would otherwise overwrite the null of sale 10
        // with 'N'.
        Exec("UPDATE VENDA SET VENDA_ENTREGAR=NULL WHERE NOTA_FISCAL=10");

        // Each sale gets one REFRIGERANTE line of quantity 1 and value 10, so sums over that
        // product count the sales: ten sales give quantity 10 and value 100.
        for (int nota = 1; nota <= 17; ++nota) Line(nota, 1, 10, 10);
        Line(1, 2, 11, 20);
        Line(1, 3, 13, 1);                     // no group
        Line(1, 4, 12, 7, "QTDECANCELADA", 1); // cancelled
        // This is the one live line of product 12, since the one in sale 1 is cancelled. A filter
        // on that product must return sale 3 alone.
        Line(3, 2, 12, 30);
    }
    void TearDown() override { t_.reset(); }

    int Exec(const QString& sql, const QVariantList& p = {}) { return t_->Database()->ExecSQL(sql, p); }
    // A missing group is bound as a null of integer type, so the parameter still has a type
    // although it has no value.
    void Product(int code, const QVariant& grupo, const QString& name, double stock)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, QT_ESTOQUE, CUSTO) VALUES "
             "(?, ?, 'ATIVO', ?, ?, 1)",
             {code, name, grupo.isValid() ? grupo : QVariant(QMetaType(QMetaType::Int)), stock});
    }
    // Inserts a plain outgoing sale of company 1, then changes at most one column. The column name
    // is joined into the text because SQL takes no parameter for an identifier; the value itself
    // is bound.
    void Sale(int key, const QDateTime& when, int customer, const QString& col = {}, const QVariant& value = {})
    {
        QString cols = "NOTA_FISCAL, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, COD_EMPRESA";
        QString marks = "?, ?, ?, 'SAÍDA', 'N', 1";
        QVariantList values{key, customer, when};
        Exec("INSERT INTO VENDA (" + cols + ") VALUES (" + marks + ")", values);
        if (!col.isEmpty()) Exec("UPDATE VENDA SET " + col + "=? WHERE NOTA_FISCAL=?", {value, key});
    }
    // The quantity is fixed at 1, so the unit value and the sold value are the same number. An
    // optional column is set afterwards on the line found by sale and item number.
    void Line(int nota, int item, int product, double value, const QString& col = {}, const QVariant& v = {})
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
             "TIPOVENDAITEM, QT_FISCAL) VALUES (?, ?, ?, 'ITEM', 1, ?, ?, 'PRODUTO', 1)",
             {nota, item, product, value, value});
        if (!col.isEmpty())
            Exec("UPDATE VENDAITEM SET " + col + "=? WHERE NOTA_FISCAL=? AND COD_VENDAITEM=?", {v, nota, item});
    }

    // Binds parameters after the whole text has been added, since they are looked up by name in
    // it. The caller owns the query, which works on the fixture's database and so must not outlive
    // the test.
    std::unique_ptr<TQuery> Open(const TConsulta& c)
    {
        auto q = std::make_unique<TQuery>(t_->Database());
        for (const QString& l : c.Linhas) q->SQL.Add(l);
        for (const auto& [n, v] : c.Parametros) q->ParamByName(n).SetValue(v);
        q->Open();
        return q;
    }
    // The sales of the result (NOTA_FISCAL), one per sale.
    Keys Notas(const TOpcoes& o)
    {
        // The statement returns lines, so a sale with several of them comes back repeatedly; the
        // set reduces these to one key.
        auto q = Open(Monta(o));
        Keys out;
        for (; !q->Eof(); q->Next()) out.insert(q->FieldByName("NOTA_FISCAL")->AsString());
        return out;
    }
    // The base case that most tests vary. With 00:00 at both ends the days count whole, including
    // the last: sale 3, at 23:00 on 31 May, belongs to it.
    static TOpcoes Maio()
    {
        TOpcoes o;
        o.Agrupamento = TAgrupamento::PorPedido;
        o.Data1 = QDate(2026, 5, 1);
        o.Data2 = QDate(2026, 5, 31);
        o.Hora1 = o.Hora2 = "00:00";
        return o;
    }

    std::unique_ptr<TestDatabase> t_;
};

TEST_F(SalesStatement, TimeWindowsCoverTheirBusinessDays)
{
    // When the closing hour is not later than the opening one, the window ends on the day after
    // Data2. 05:00 to 05:00 over May runs into 1 June: sale 4 at 04:59 is in, sale 5 at 05:00 is
    // out, and so is sale 2, before the opening on 1 May. The night of the 15th closes at 06:00
    // with that minute included, so 06:00:30 is in and 06:01 is out.
    auto window = [](int d1, int d2, const char* h1, const char* h2) {
        TOpcoes o = Maio();
        o.Data1 = QDate(2026, 5, d1);
        o.Data2 = QDate(2026, 5, d2);
        o.Hora1 = h1;
        o.Hora2 = h2;
        return o;
    };
    // With the fiscal option the period applies to the transmission time. Sale 17 was sold at
    // 20:00 inside the window but issued at 09:00 the next morning, so it drops out.
    TOpcoes fiscal = window(15, 15, "18:00", "06:00");
    fiscal.ApenasFiscal = true;
    // One missing date removes the whole period condition rather than leaving it open at one end,
    // and no date parameter may remain.
    TOpcoes semData = Maio();
    semData.Data2 = QDate();
    const struct {
        const char* name;
        TOpcoes o;
        Keys expected;
    } cases[] = {
        {"05:00-05:00 over May",
         window(1, 31, "05:00", "05:00"),
         {"1", "3", "4", "6", "7", "8", "10", "14", "15", "17"}},
        {"18:00-06:00 one night", window(15, 15, "18:00", "06:00"), {"6", "7", "17"}},
        {"whole days", window(1, 31, "00:00", "00:00"), {"1", "2", "3", "6", "7", "8", "10", "14", "15", "17"}},
        {"fiscal: issued after the window is out", fiscal, {"6", "7"}},
        {"no second date: no period", semData, {"1", "2", "3", "4", "5", "6", "7", "8", "10", "14", "15", "17"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Notas(c.o), c.expected) << c.name << "\n" << Monta(c.o).Sql().toStdString();
    EXPECT_TRUE(Monta(semData).Parametros.empty());
}

TEST_F(SalesStatement, HotelLinesCountByTheirStart)
{
    // Sale 5 was made on 1 June, outside the period, but its line starts on 20 May. In the hotel
    // trade that start decides; without the trade the sale date does.
    Exec("UPDATE VENDAITEM SET INICIO=? WHERE NOTA_FISCAL=5", {At(20, 5, 14)});
    TOpcoes o = Maio();
    o.Ramo = "HOTEL";
    EXPECT_TRUE(Notas(o).count("5"));
    o.Ramo.clear();
    EXPECT_FALSE(Notas(o).count("5"));
}

TEST_F(SalesStatement, ConditionsKeepWhatTheOptionsName)
{
    // Starts from the May options and applies one change, so each case below differs from the
    // plain sales in what it names.
    auto with = [](auto f) {
        TOpcoes o = Maio();
        f(o);
        return o;
    };
    // The May sales that pass the standing conditions. Sales 4 and 5 fall in June, 9 is a quote,
    // 11 a return, 12 deleted, 13 merged away and 16 an incoming purchase.
    const Keys sales{"1", "2", "3", "6", "7", "8", "10", "14", "15", "17"};
    Keys withQuote = sales;
    withQuote.insert("9");
    // Some results depend on details of the fixture. The fiscal option lets return 11 in, because
    // it was issued, and drops sales never issued. With the counter channel off, sale 14 goes but
    // sale 10 with its null channel stays. Product 12 yields sale 3 alone, as the line in sale 1
    // is cancelled.
    const struct {
        const char* name;
        TOpcoes o;
        Keys expected;
    } cases[] = {
        {"sales", Maio(), sales},
        {"sales and quotes", with([](TOpcoes& o) { o.Movimento = TMovimento::VendaOrcamento; }), withQuote},
        {"quotes", with([](TOpcoes& o) { o.Movimento = TMovimento::Orcamento; }), {"9"}},
        {"containers: no quote condition", with([](TOpcoes& o) { o.Ramo = "CAÇAMBAS"; }), withQuote},
        {"purchases",
         with([](TOpcoes& o) {
             o.Movimento = TMovimento::Compra;
             o.BaseData = TBaseData::Compra;
         }),
         {"16"}},
        {"returns with the fiscal option", with([](TOpcoes& o) { o.ApenasFiscal = true; }), {"6", "7", "11", "17"}},
        {"agreement holder brings its customers", with([](TOpcoes& o) { o.Cliente = 2; }), {"10"}},
        {"null channel is a table sale",
         with([](TOpcoes& o) { o.CanalBalcao = false; }),
         {"1", "2", "3", "6", "7", "8", "10", "15", "17"}},
        {"table channel off", with([](TOpcoes& o) { o.CanalMesa = false; }), {"14"}},
        {"city", with([](TOpcoes& o) { o.Lugares = {"3550308"}; }), {"1", "2", "3", "6", "7", "8", "14", "15", "17"}},
        {"hostile neighbourhood",
         with([](TOpcoes& o) {
             // With LugarCidade off the places are neighbourhood names instead of city codes.
             // Customers 2 and 3 both live in this one, but customer 2 has just a quote, which
             // leaves sale 10.
             o.LugarCidade = false;
             o.Lugares = {"D'ÁVILA %"};
         }),
         {"10"}},
        {"a percent sign is no pattern",
         with([](TOpcoes& o) {
             // Used as a pattern, this name would match every neighbourhood; compared as a name it
             // matches none.
             o.LugarCidade = false;
             o.Lugares = {"%"};
         }),
         {}},
        {"products", with([](TOpcoes& o) { o.Produtos = {12}; }), {"3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Notas(c.o), c.expected) << c.name << "\n" << Monta(c.o).Sql().toStdString();
}

TEST_F(SalesStatement, LinesOfTheResultAndTheirSums)
{
    // Cancelled lines never appear; two groups chosen keep the lines without a group.
    TOpcoes o = Maio();
    o.Grupos = {"LANCHES", "O'BRIEN %"};
    auto q = Open(Monta(o));
    std::set<QString> lines;
    double sum = 0;
    for (; !q->Eof(); q->Next()) {
        lines.insert(q->FieldByName("NOTA_FISCAL")->AsString() + "/" + q->FieldByName("COD_VENDAITEM")->AsString());
        sum += q->FieldByName("VL_VENDIDO")->AsFloat();
    }
    EXPECT_EQ(lines, (Keys{"1/2", "1/3", "3/2"}));
    EXPECT_DOUBLE_EQ(sum, 51);
    // A group name holding a quote or a percent sign names only itself.
    o.Grupos = {"O'BRIEN %"};
    // Sale 1 is here through its line without a group, sale 3 through the group itself. The next
    // case matches no group name, so just the line without a group remains.
    EXPECT_EQ(Notas(o), (Keys{"1", "3"}));
    o.Grupos = {"%"};
    EXPECT_EQ(Notas(o), (Keys{"1"}));
    for (const QString& l : Monta(o).Linhas)
        EXPECT_FALSE(l.contains("O'BRIEN") || l.contains("'%'")) << l.toStdString();
}

TEST_F(SalesStatement, ContainerLineValueIsItsOwnFirstInstalment)
{
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, VL_PARCELA) VALUES (1, 3, 2, 99)");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, VL_PARCELA) VALUES (2, 3, 2, 50)");
    TOpcoes o = Maio();
    o.Ramo = "CAÇAMBAS";
    // Both products are chosen so that both lines of sale 3 come back, the one with instalments
    // and the one without.
    o.Produtos = {10, 12};
    auto q = Open(Monta(o));
    std::map<QString, double> values;
    for (; !q->Eof(); q->Next())
        if (q->FieldByName("NOTA_FISCAL")->AsInteger() == 3)
            values[q->FieldByName("COD_VENDAITEM")->AsString()] = q->FieldByName("VL_VENDIDO")->AsFloat();
    EXPECT_EQ(values, (std::map<QString, double>{{"1", 10}, {"2", 99}}));
}

TEST_F(SalesStatement, AggregatedCostModeGroupsLikeLines)
{
    TOpcoes o = Maio();
    o.Agrupamento = TAgrupamento::PorGrupo;
    o.VerCusto = true;
    // Both cost sources must give the same quantities. They are added up here because a product
    // may come back in more than one row.
    for (bool atual : {false, true}) {
        o.CustoAtual = atual;
        auto q = Open(Monta(o));
        std::map<QString, double> byProduct;
        for (; !q->Eof(); q->Next())
            byProduct[q->FieldByName("NOME_PRODUTO")->AsString()] += q->FieldByName("QTDE")->AsFloat();
        EXPECT_EQ(byProduct["REFRIGERANTE"], 10);
        EXPECT_EQ(byProduct["CERVEJA IRLANDESA"], 1);
    }
    // Shortage means no stock left, not less stock than was sold: REFRIGERANTE sold 10 with 5 in
    // stock and is not listed, while X-TUDO stands at 0.
    o.SomenteFalta = true;
    const TConsulta c = Monta(o);
    EXPECT_EQ(c.Linhas.last(), "order by PRODUTOS.NOME_PRODUTO");
    // The grouping names its columns by position, so it depends on the order of the select list.
    // It must come just before the closing order clause.
    EXPECT_TRUE(c.Linhas[c.Linhas.size() - 2].startsWith("GROUP BY 1,2,3,"));
    auto q = Open(c);
    Keys names;
    for (; !q->Eof(); q->Next()) names.insert(q->FieldByName("NOME_PRODUTO")->AsString());
    EXPECT_EQ(names, (Keys{"X-TUDO"}));
}

TEST_F(SalesStatement, SalesOfBothCompaniesAreReported)
{
    // The report filters on no company: the second company's sales stand beside the first's, in
    // the lines and in the aggregated totals.
    Exec("UPDATE VENDA SET COD_EMPRESA=2 WHERE NOTA_FISCAL IN (3, 15)");
    TOpcoes o = Maio();
    const Keys notas = Notas(o);
    for (const char* n : {"1", "2", "3", "15"}) EXPECT_TRUE(notas.count(n)) << n;
    o.Agrupamento = TAgrupamento::PorGrupo;
    o.VerCusto = true;
    const TConsulta c = Monta(o);
    // The column may not occur at all, so neither a condition nor a grouping can split the totals
    // by company.
    for (const QString& l : c.Linhas) EXPECT_FALSE(l.contains("COD_EMPRESA", Qt::CaseInsensitive)) << l.toStdString();
    auto q = Open(c);
    std::map<QString, double> qtde, valor;
    for (; !q->Eof(); q->Next()) {
        qtde[q->FieldByName("NOME_PRODUTO")->AsString()] += q->FieldByName("QTDE")->AsFloat();
        valor[q->FieldByName("NOME_PRODUTO")->AsString()] += q->FieldByName("VL_VENDIDO")->AsFloat();
    }
    EXPECT_EQ(qtde["REFRIGERANTE"], 10); // eight sales of the first company, two of the second
    EXPECT_EQ(valor["REFRIGERANTE"], 100);
    EXPECT_EQ(qtde["CERVEJA IRLANDESA"], 1); // the second company's only
    EXPECT_EQ(valor["CERVEJA IRLANDESA"], 30);
}

TEST_F(SalesStatement, EveryOrderingRowIsAccepted)
{
    const TAgrupamento groupings[] = {TAgrupamento::Nenhum,    TAgrupamento::PorGrupo,  TAgrupamento::PorProduto,
                                      TAgrupamento::PorDia,    TAgrupamento::PorMes,    TAgrupamento::PorPedido,
                                      TAgrupamento::PorCidade, TAgrupamento::PorBairro, TAgrupamento::PorDepartamento};
    int runs = 0;
    // Runs 4 movements x 9 groupings x 5 orders x 8 flag sets, 1440 statements. Order clauses name
    // columns by position or by table, so a clause that does not fit its select list or grouping
    // shows up when the database opens it, not in the text.
    for (int mov = 0; mov < 4; ++mov)
        for (TAgrupamento g : groupings)
            for (int ordem = 0; ordem < 5; ++ordem)
                for (int flags = 0; flags < 8; ++flags) {
                    TOpcoes o = Maio();
                    o.Movimento = TMovimento(mov);
                    // Movement 0 alone gets a base date. Bit 4 of the flags also drives the
                    // current cost and the observation, so these change together and are not tried
                    // separately.
                    o.BaseData = mov == 0 ? (flags & 4 ? TBaseData::Entrada : TBaseData::Compra) : TBaseData::Nenhuma;
                    o.Agrupamento = g;
                    o.Ordem = TOrdem(ordem);
                    o.ApenasFiscal = flags & 1;
                    o.VerCusto = flags & 2;
                    o.CustoAtual = flags & 4;
                    o.MostrarObservacao = flags & 4;
                    // The remainder plus one gives item types 1 to 3 and leaves out 0.
                    if (g == TAgrupamento::Nenhum) o.TipoItem = TTipoItem(1 + flags % 3);
                    EXPECT_NO_THROW(Open(Monta(o))) << Monta(o).Sql().toStdString();
                    ++runs;
                }
    // Keeps the test from passing with loops that never ran.
    EXPECT_GT(runs, 0);
}

TEST_F(SalesStatement, ProductSearchMatchesWordsAndBarcodes)
{
    // The three barcodes all begin with 7891. Product 21 equals it, 20 contains it, and 22
    // contains it too but is inactive, so a search for it tells the three apart.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, COD_BARRAS) VALUES (20, 'ÁGUA MINERAL 100%', "
         "'ATIVO', "
         "'7891000')");
    Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, COD_BARRAS) VALUES (21, 'GUARANÁ', 'ATIVO', '7891')");
    Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, COD_BARRAS) VALUES (22, 'COPO', 'INATIVO', '78910')");
    auto found = [&](const QString& text, const QList<int>& chosen = {}) {
        auto q = Open(BuscaProdutos(text, chosen));
        Keys out;
        for (; !q->Eof(); q->Next()) out.insert(q->FieldByName("COD_PRODUTO")->AsString());
        return out;
    };
    // GUARANÁ also contains an A, but not at the start, so one character does not find it.
    EXPECT_EQ(found("a"), (Keys{"20"}));  // one character: the start of the name
    EXPECT_EQ(found("ag"), (Keys{"20"})); // two: anywhere, accents ignored
    EXPECT_EQ(found("gua"), (Keys{"20", "21"}));
    EXPECT_EQ(found("gua min"), (Keys{"20"}));    // every word must occur
    EXPECT_EQ(found("7891"), (Keys{"20", "21"})); // equal to or containing, active only
    EXPECT_EQ(found("gua", {20}), (Keys{"21"}));  // chosen products leave the result
    EXPECT_EQ(found("100%"), (Keys{"20"}));
    EXPECT_EQ(found("%"), (Keys{})); // a percent sign is no wildcard
    EXPECT_EQ(found("O'BRIEN"), (Keys{}));
    // The typed text must travel as a parameter, which is also why its quote cannot end a string
    // in the statement.
    EXPECT_FALSE(BuscaProdutos("O'BRIEN %", {}).Sql().contains("BRIEN"));
}

// Needs no database: it compares the text and the parameters that Monta returns for options
// without a period.
TEST(SalesStatementText, ValuesAreParametersAndClausesComeFromTheTable)
{
    TOpcoes o;
    o.Usuario = 7;
    o.Caixa = 3;
    o.Funcionario = 9;
    // Each CFOP gets its own numbered parameter joined by OR, whereas the product list goes as one
    // parameter, "4,5", split up by LISTA_CODIGOS.
    o.Cfops = {"5102", "5'405"};
    o.Produtos = {4, 5};
    o.CanalApp = false;
    const TConsulta c = Monta(o);
    const QString sql = c.Sql();
    EXPECT_TRUE(sql.contains("AND VENDA.USUARIO_CODIGO=:pUsuario"));
    EXPECT_TRUE(sql.contains("AND (VENDA.COD_CFOP=:pCfop1 OR VENDA.COD_CFOP=:pCfop2)"));
    EXPECT_TRUE(sql.contains("LISTA_CODIGOS(:pProdutos)"));
    // The coalesce matters for a null channel: a bare comparison would give null, NOT of null is
    // null again, and the condition would drop sales that have no channel.
    EXPECT_TRUE(sql.contains("AND NOT (coalesce(VENDA.VENDA_ENTREGAR,'')='I')"));
    EXPECT_FALSE(sql.contains("5'405"));
    std::map<QString, QVariant> params(c.Parametros.begin(), c.Parametros.end());
    EXPECT_EQ(params["pProdutos"].toString(), "4,5");
    EXPECT_EQ(params["pCfop2"].toString(), "5'405");
    EXPECT_EQ(params["pCaixa"].toInt(), 3);

    // Each row pairs a grouping and an order with the exact closing clause. With the fiscal option
    // the transmission time takes the place of the sale date. The 19 is a position in the select
    // list, so inserting a column before it changes the order without any error.
    const struct {
        TAgrupamento g;
        TOrdem ordem;
        bool fiscal;
        const char* clause;
    } rows[] = {
        {TAgrupamento::PorPedido, TOrdem::Cliente, false, "order by 19"},
        {TAgrupamento::PorPedido, TOrdem::Data, true,
         "order by VENDA.dt_transmissao,VENDA.NF_EMISSOR,VENDA.NF_EMISSOR2"},
        {TAgrupamento::PorGrupo, TOrdem::Produto, false,
         "order by GRUPO.GRUPO,produtos.nome_produto,vendaitem.servico,VENDA.DT_VENDA"},
        {TAgrupamento::PorDia, TOrdem::Data, false,
         "order by VENDA.DT_VENDA,vendaitem.vendaitem_os,venda.nf,vendaitem.servico"},
        {TAgrupamento::PorCidade, TOrdem::Data, false, "order by MUNICIPIOS.NOME_MUNICIPIO,19,VENDA.DT_VENDA"},
        {TAgrupamento::PorMes, TOrdem::Data, true, "order by ANO,MES,VENDA.dt_transmissao"},
    };
    for (const auto& r : rows) {
        TOpcoes x;
        x.Agrupamento = r.g;
        x.Ordem = r.ordem;
        x.ApenasFiscal = r.fiscal;
        EXPECT_EQ(Monta(x).Linhas.last(), r.clause);
    }
    // The two variants group by different positions: 35 appears only with the flag on, and 36 is
    // skipped there. A change to the aggregated select list has to be carried into both.
    EXPECT_FALSE(GroupByAgregado(false).contains(",35,"));
    EXPECT_TRUE(GroupByAgregado(true).contains(",34,35,37,"));
}

} // namespace
