// The printed report's rules without a database: formats, titles, the filter line, the texts of a
// row and the preparation pass over rows made here.

#include "consoles/reports/RelVendaPorGrupoRules.h"

#include <gtest/gtest.h>

using namespace RelVendaPorGrupo;
using rtl::Currency;
using VendaGrupoRules::TAgrupamento;
using VendaGrupoRules::TBaseData;
using VendaGrupoRules::TMovimento;

namespace {

// The shared starting row: a sale of 3 May 2026 at 10:30 with both note numbers at 41. Tests
// overwrite just the fields they are about, so a changed default here moves expected texts such as
// "03/05/2026" and "VENDA Nº: 41" in several tests at once.
TLinha Linha(const QString& grupo, double qtde, double valor, double custo = 0)
{
    TLinha l;
    l.Grupo = grupo;
    l.Codigo = "7";
    l.Servico = "REFRIGERANTE";
    l.NomeProduto = "REFRIGERANTE";
    l.TipoVendaItem = "PRODUTO";
    l.Qtde = qtde;
    l.VlVendido = Currency(valor);
    l.VlCusto = Currency(custo);
    l.DtVenda = QDateTime(QDate(2026, 5, 3), QTime(10, 30));
    l.Ano = 2026;
    l.Mes = 5;
    l.Dia = 3;
    l.Nf = 41;
    l.NotaFiscal = 41;
    l.NomeRazao = "MARIA";
    return l;
}

TEST(ReportRules, NumberFormats)
{
    // A whole quantity prints without decimals. Any other gets at least two and at most four,
    // rounded: 1.5 gives "1,50", 1.125 keeps its third digit and 0.12345 becomes "0,1235".
    const struct {
        double v;
        const char* quantidade;
    } q[] = {{1.125, "1,125"},    {1.5, "1,50"},        {3, "3"},  {2.25, "2,25"},
             {0.12345, "0,1235"}, {1234.5, "1.234,50"}, {-2, "-2"}};
    for (const auto& c : q) EXPECT_EQ(Quantidade(c.v), QString::fromUtf8(c.quantidade)) << c.v;
    EXPECT_EQ(Quantidade(std::optional<double>()), "0");
    EXPECT_EQ(Dinheiro(Currency(1234567.891)), "1.234.567,89");
    EXPECT_EQ(Dinheiro(std::optional<Currency>()), "0,00");
    EXPECT_EQ(Tres(7), "007");
    EXPECT_EQ(Tres(1234), "1234");
    // The percentage is profit over cost, not over the sale: cost 80 sold at 100 earns 20, and
    // 20/80 is 25%. Zero cost would divide by zero and reads 100%. A loss or a sale of zero reads
    // 0%, never a negative number.
    const struct {
        double custo, venda;
        const char* texto;
    } p[] = {{80, 100, "25%"}, {60, 100, "66,67%"}, {0, 100, "100%"}, {120, 100, "0%"},
             {80, 0, "0%"},    {40, 50, "25%"},     {80, 90, "12,5%"}};
    for (const auto& c : p)
        EXPECT_EQ(Percentual(Lucro(Currency(c.custo), Currency(c.venda))), QString::fromUtf8(c.texto)) << c.custo;
}

TEST(ReportRules, UnitValueAndLineTexts)
{
    TOpcoes o;
    o.AgruparProdutos = false;
    // The unit value is the total divided by the quantity, 10 / 2 = 5,00. The second row has
    // quantity 0, where the total stands undivided as 10,00.
    const TModelo m = Prepara(o, {}, {Linha("BEBIDAS", 2, 10), Linha("BEBIDAS", 0, 10), Linha("", 1.125, 3.3)});
    ASSERT_EQ(m.Linhas.size(), 3u);
    EXPECT_EQ(m.Linhas[0].Valor, "5,00");
    EXPECT_EQ(m.Linhas[1].Valor, "10,00");
    EXPECT_EQ(m.Linhas[0].Total, "10,00");
    EXPECT_EQ(m.Linhas[2].Qtde, "1,125");
    EXPECT_EQ(m.Linhas[0].Item, "7 - REFRIGERANTE");
    EXPECT_EQ(m.Linhas[0].Data, "03/05/2026");
    // Neighbouring rows with the same group share one heading, and the row with an empty group
    // name gets the heading SERVIÇOS. The totals follow: 10 + 10 = 20,00 for BEBIDAS, and 3,30
    // more for the whole report.
    ASSERT_EQ(m.Grupos.size(), 2u);
    EXPECT_EQ(m.Grupos[0].Titulo, "GRUPO: BEBIDAS");
    EXPECT_EQ(m.Grupos[1].Titulo, "GRUPO: SERVIÇOS");
    EXPECT_EQ(m.Grupos[0].Totais.TTotal, "20,00");
    EXPECT_EQ(m.Geral.TTotal, "23,30");
    // This counts rows. The quantities would add up to 3,125.
    EXPECT_EQ(m.Geral.TItens, "3");

    // In the CAÇAMBAS trade a rental line shows DIAS after the quantity, while another item type
    // shows its own unit.
    TLinha c = Linha("", 2, 10);
    c.ProdTipoItem = "LOCAÇÃO";
    o.Ramo = "CAÇAMBAS";
    EXPECT_EQ(QtdeLinha(o, c), "2/DIAS");
    c.ProdTipoItem = "APARTAMENTO";
    c.Unidade = "UN";
    EXPECT_EQ(QtdeLinha(o, c), "2/UN");
    EXPECT_EQ(TextoItem(o, c), "CAÇAMBA Nº 7 - REFRIGERANTE");
    o.Ramo.clear();
    o.Agrupamento = TAgrupamento::PorDepartamento;
    // By department the item text has a fixed width of 60. The item part is cut at 25 characters,
    // "APARTAMENTO Nº 7 - REFRIG", then come " | " and the customer, and the rest is filled up.
    EXPECT_EQ(TextoItem(o, c).size(), 60);
    EXPECT_TRUE(TextoItem(o, c).startsWith("APARTAMENTO Nº 7 - REFRIG | MARIA"));
}

TEST(ReportRules, TitleAndFilterLine)
{
    TTextos t;
    t.Data1 = "01/05/26";
    t.Data2 = "31/05/26";
    TOpcoes o;
    EXPECT_EQ(Titulo(o, t), "RELATÓRIO DE VENDAS POR GRUPO - PERÍODO: 01/05/26 a 31/05/26");
    o.Movimento = TMovimento::Compra;
    o.BaseData = TBaseData::Entrada;
    o.Agrupamento = TAgrupamento::PorMes;
    EXPECT_EQ(Titulo(o, t), "RELATÓRIO DE COMPRAS POR MÊS - PERÍODO: 01/05/26 a 31/05/26 - POR DATA DE ENTRADA");
    o.BaseData = TBaseData::Compra;
    o.Agrupamento = TAgrupamento::PorDepartamento;
    EXPECT_EQ(Titulo(o, t),
              "RELATÓRIO DE COMPRAS POR DEPARTAMENTO - PERÍODO: 01/05/26 a 31/05/26 - POR DATA DE COMPRA");
    // The movement is still a purchase with a base date here, yet this trade's title says SAÍDAS
    // and drops the date suffix.
    o.Ramo = "LABORATÓRIO";
    o.Agrupamento = TAgrupamento::PorPedido;
    EXPECT_EQ(Titulo(o, t), "RELATÓRIO DE SAÍDAS POR NOTA - PERÍODO: 01/05/26 a 31/05/26");
    // Grouping by city has no title of its own, so the plain title appears without the period,
    // even though both dates are set.
    o.Agrupamento = TAgrupamento::PorCidade;
    EXPECT_EQ(Titulo(o, t), "RELATÓRIO DE VENDAS");
    EXPECT_EQ(Titulo(TOpcoes(), TTextos()), "RELATÓRIO DE VENDAS");

    TOpcoes f;
    f.Grupos = {"BEBIDAS", "LANCHES"};
    TTextos c;
    c.Cliente = "MARIA";
    // No separator follows the customer. List entries are divided by " /", which stays after the
    // CFOP because the groups follow it, but does not trail the last entry of the line.
    EXPECT_EQ(LinhaFiltro(f, c), "CLIENTE: MARIAGRUPO(S):BEBIDAS /LANCHES");
    c.Cfops = {"5102 - VENDA"};
    EXPECT_EQ(LinhaFiltro(f, c), "CLIENTE: MARIACFOP(S):5102 - VENDA /GRUPO(S):BEBIDAS /LANCHES");
    // The label takes 9 characters, so 209 would be needed. The text is cut to 173 characters, 9 +
    // 164, and "..." brings it to 176.
    f.Grupos = {QString(200, 'G')};
    const QString longa = LinhaFiltro(f, {});
    EXPECT_EQ(longa.size(), 176);
    EXPECT_EQ(longa, "GRUPO(S):" + QString(164, 'G') + "...");
}

TEST(ReportRules, GroupAndNoteTexts)
{
    TLinha l = Linha("BEBIDAS", 1, 10);
    l.NrOrcamento = 9;
    l.NfEmissor = 1201;
    l.Transportadora = "SINDICATO X";
    l.Cliente.Endereco = "RUA A ";
    l.Cliente.Referencia = "PERTO DA PRAÇA";
    l.Cliente.Bairro = "CENTRO";
    l.Cliente.Celular = "99999-0000";
    TOpcoes o;
    o.Agrupamento = TAgrupamento::PorPedido;
    // One row is printed under different options: titulo is the group heading, nota the longer
    // note line. A quote takes its number from NrOrcamento (9), the fiscal option from NfEmissor
    // (1201), the others from the note (41). LABORATÓRIO changes the note line but not the
    // heading, and SINDICATO keeps the names on the same line.
    const struct {
        TMovimento mov;
        const char* ramo;
        bool fiscal;
        const char* titulo;
        const char* nota;
    } cases[] = {
        {TMovimento::Venda, "", false, "VENDA Nº: 41", "VENDA Nº: 41 DT.VENDA: 03/05/2026\nCLIENTE: MARIA"},
        {TMovimento::Venda, "", true, "NF-E Nº: 1201", "NF-E Nº: 1201 DT.VENDA: 03/05/2026\nCLIENTE: MARIA"},
        {TMovimento::Orcamento, "", false, "OSº: 9", "OSº: 9 DT.VENDA: 03/05/2026\n CLIENTE: MARIA"},
        {TMovimento::Venda, "CAÇAMBAS", false, "OS Nº: 41", "OS Nº: 41 DT.OS: 03/05/2026\nCLIENTE: MARIA"},
        {TMovimento::Compra, "", false, "COMPRA Nº: 41", "COMPRA Nº: 41 DT.COMPRA: 03/05/2026\nFORNECEDOR: MARIA"},
        {TMovimento::Venda, "LABORATÓRIO", false, "VENDA Nº: 41", "SAÍDA Nº: 41 DT.SAÍDA: 03/05/2026\nCLIENTE: MARIA"},
        {TMovimento::Venda, "SINDICATO", false, "VENDA Nº: 41",
         "VENDA Nº: 41 DT.VENDA: 03/05/2026 ASSOCI.: SINDICATO X - MARIA"},
    };
    for (const auto& c : cases) {
        // All three options are set in each pass, so no case inherits a value from the one before.
        o.Movimento = c.mov;
        o.Ramo = QString::fromUtf8(c.ramo);
        o.ApenasFiscal = c.fiscal;
        EXPECT_EQ(TituloGrupo(o, l), QString::fromUtf8(c.titulo)) << c.titulo;
        EXPECT_EQ(LinhaNota(o, l), QString::fromUtf8(c.nota)) << c.nota;
    }
    // The trailing space of "RUA A " is trimmed and the missing house number becomes S/N.
    EXPECT_EQ(EnderecoNota(l), "ENDEREÇO: RUA A, S/N - PERTO DA PRAÇA - CENTRO - 99999-0000");
    // Without a street the reference and the neighbourhood disappear as well, and the phone
    // remains after the dots.
    l.Cliente.Endereco.clear();
    EXPECT_EQ(EnderecoNota(l), "ENDEREÇO: ... - 99999-0000");
    EXPECT_EQ(ClienteGrupo(l), "SINDICATO X - MARIA");

    TOpcoes m;
    m.Agrupamento = TAgrupamento::PorMes;
    EXPECT_EQ(TituloGrupo(m, l), "MÊS/ANO: 05/2026");
    EXPECT_EQ(LinhaTotal(m, l), "MÊS/ANO: 05/2026");
    TOpcoes d;
    d.Agrupamento = TAgrupamento::PorDia;
    // With this option the day's total line starts with the payment form taken from the row.
    d.ApenasBaixadas = true;
    l.NotaFormaPgto = "DINHEIRO";
    EXPECT_EQ(LinhaTotal(d, l), "DINHEIRO - DT.VENDA: 03/05/2026");
    TOpcoes g;
    g.VerCusto = true;
    EXPECT_EQ(TituloCusto(g, Linha("", 1, 1)), "GRUPO: SERVIÇOS");
    // By day the cost heading carries a two-digit year and the time, unlike the total line above
    // with its four-digit year.
    g.Agrupamento = TAgrupamento::PorDia;
    EXPECT_EQ(TituloCusto(g, l), "DT.VENDA: 03/05/26 10:30");
}

TEST(ReportRules, LayoutsAndHeadings)
{
    TOpcoes o; // "Por Grupo", totals only
    TLayout y = Layout(o);
    EXPECT_TRUE(y.SomenteTotal);
    EXPECT_FALSE(y.Itens);
    o.Agrupamento = TAgrupamento::PorCidade;
    y = Layout(o);
    EXPECT_TRUE(y.Lugares);
    EXPECT_FALSE(y.SomenteTotal);
    EXPECT_TRUE(Cabecalhos(o).Item.isEmpty());
    o.Agrupamento = TAgrupamento::PorPedido;
    // Payments need both this option and a suitable grouping: they appear by order, but not by
    // product and not while costs are shown.
    o.MostrarPgto = true;
    EXPECT_TRUE(Layout(o).Pagamentos);
    o.VerCusto = true;
    EXPECT_FALSE(Layout(o).Pagamentos) << "not under the cost footers";
    o.VerCusto = false;
    o.Agrupamento = TAgrupamento::PorProduto;
    EXPECT_FALSE(Layout(o).Pagamentos);
    TOpcoes c;
    c.VerCusto = true;
    c.AgruparProdutos = false;
    const TCabecalhos h = Cabecalhos(c);
    EXPECT_EQ(h.Valor1, "Tot.Custo");
    EXPECT_EQ(h.Total, "Tot.Lucro");
    TOpcoes compra;
    compra.Movimento = TMovimento::Compra;
    compra.BaseData = TBaseData::Entrada;
    EXPECT_EQ(Cabecalhos(compra).Data, "Dt.Entrada");
    EXPECT_EQ(Cabecalhos(compra).DtGrupo, "DT.ENTRADA:");
    // By day the date stands in the group heading, so the column is reused for the note's number.
    compra.Agrupamento = TAgrupamento::PorDia;
    EXPECT_EQ(Cabecalhos(compra).Data, "Compra nº");
}

TEST(ReportRules, DaysApartWithNothingBetweenAreTwoGroups)
{
    TOpcoes o;
    o.Agrupamento = TAgrupamento::PorDia;
    // The June row keeps the same group name, so the date alone must separate it. DtVenda, Mes and
    // Dia are changed together to keep the row consistent.
    TLinha junho = Linha("X", 1, 10);
    junho.DtVenda = QDateTime(QDate(2026, 6, 2), QTime(9, 0));
    junho.Mes = 6;
    junho.Dia = 2;
    const TModelo m = Prepara(o, {}, {Linha("X", 1, 10), Linha("X", 1, 5), junho});
    ASSERT_EQ(m.Grupos.size(), 2u);
    // Both rows of 3 May fall in one group: 10 + 5 = 15.
    EXPECT_EQ(m.Grupos[0].Totais.Total, Currency(15));
    EXPECT_EQ(m.Grupos[1].DtGrupo, "02/06/2026");
    EXPECT_EQ(m.Linhas[0].Data, "41") << "the note's number by day";
}

TEST(ReportRules, BreakdownTotalsAreTheSumOfTheGroups)
{
    TOpcoes o;
    o.Agrupamento = TAgrupamento::PorPedido;
    o.MostrarPgto = true;
    std::vector<TLinha> linhas;
    // The two rows of note 5 are neighbours and form one group, so four rows make three groups.
    for (int nota : {5, 5, 3, 8}) {
        TLinha l = Linha("X", 1, 10);
        l.NotaFiscal = nota;
        linhas.push_back(l);
    }
    int consultas = 0;
    // The callback stands in for the payment lookup and returns the note number as cash, which
    // makes each group's share recognisable in the sum.
    const TModelo m = Prepara(o, {}, linhas, [&](const TLinha& l) {
        ++consultas;
        TPagamentos p{};
        p[pgDinheiro] = Currency(*l.NotaFiscal);
        return p;
    });
    // The lookup runs once per group. The total is 5 + 3 + 8 = 16; a lookup per row would count
    // note 5 twice and give 21.
    EXPECT_EQ(consultas, 3);
    EXPECT_EQ(m.Pagamentos[pgDinheiro], Currency(16));
    // The note number must reach the statement as a parameter, so the 5 of this row may not occur
    // in the text.
    const TConsulta c = ConsultaPagamentos(o, linhas[0]);
    EXPECT_TRUE(c.Sql().contains(":pNotaFiscal"));
    EXPECT_FALSE(c.Sql().contains("5"));
}

} // namespace
