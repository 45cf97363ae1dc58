// What the sale screen's handlers decide, on plain values: the reaction to a header column's
// change, the focus of a shown tab, the header's entry switched on and the card administrators'
// list.

#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaTeclasRules.h"

#include <gtest/gtest.h>

// DT_VENDA and NOTA_DT_ENTRADA are tried in both directions because they swap roles. With saida
// true the first gives Data and the second Nenhuma; with saida false it is the other way round.
TEST(HeaderColumnChange, EachColumnStartsItsReactionAndTheDateFollowsTheDirection)
{
    namespace H = CadVendaCabecalho;
    using enum H::TReacao;
    // OBSERVACAO stands for a column without a rule of its own: it must come back as Nenhuma, not
    // as the reaction of some neighbour.
    const struct {
        const char* column;
        bool saida;
        H::TReacao want;
    } cases[] = {
        {"COD_CLIENTE", true, Cliente},
        {"cod_cliente", false, Cliente}, // the name in any case
        {"ENTRADA_SAIDA", true, Direcao},
        {"COD_FUNCIONARIO", false, Funcionario},
        {"BO_ORCAMENTO", true, Orcamento},
        {"DT_VENDA", true, Data},
        {"DT_VENDA", false, Nenhuma}, // a purchase's date is its entry date
        {"NOTA_DT_ENTRADA", false, Data},
        {"NOTA_DT_ENTRADA", true, Nenhuma},
        {"FUNC_PC_VENDA", true, Comissao},
        {"FUNC_PC_INDICACAO", false, Comissao},
        {"TOTAL_LIQUIDO", true, ComissaoDoTotal},
        {"FUNC_COMISSAO_VENDA", true, PcDoFuncionario},
        {"FUNC_COMISSAO_INDICACAO", false, PcDoFuncionario},
        {"OBSERVACAO", true, Nenhuma},
    };
    for (const auto& c : cases)
        EXPECT_EQ(H::ReacaoAoCampo(QString::fromLatin1(c.column), c.saida), c.want) << c.column << " " << c.saida;
}

TEST(DocumentPages, AShownTabFocusesItsFirstEditAndTheHardwareColumnsTakeTheLineMenu)
{
    namespace K = CadVendaTeclas;
    using enum K::TFocoAba;
    // The line menu needs page 1 and FERRAGENS together: page 1 with MERCADO and page 0 with
    // FERRAGENS both stay without columns. Pages -1 and 9 have no tab rule and must still answer
    // Nenhum and false.
    const struct {
        int page;
        const char* business;
        K::TFocoAba focus;
        bool columns;
    } cases[] = {
        {0, "FERRAGENS", Nenhum, false},  {1, "FERRAGENS", Nenhum, true}, {1, "MERCADO", Nenhum, false},
        {3, "MERCADO", Celular, false},   {4, "", Veiculo, false},        {6, "FERRAGENS", Pagamento, false},
        {7, "", Referenciada, false},     {8, "", PgtoNfe, false},        {5, "", Nenhum, false},
        {-1, "FERRAGENS", Nenhum, false}, {9, "", Nenhum, false},
    };
    for (const auto& c : cases) {
        const K::TAba a = K::Aba(c.page, QString::fromLatin1(c.business));
        EXPECT_EQ(a.Foco, c.focus) << c.page;
        EXPECT_EQ(a.Colunas, c.columns) << c.page << " " << c.business;
    }
}

TEST(HeaderEntry, SwitchingTheEntryOnFollowsModelDirectionCommissionAndBusiness)
{
    namespace E = CadVendaEstado;
    // Inputs are filled by position, so a change in the member order of THabilitaIn changes what
    // these rows mean. Neighbouring rows isolate one rule: the first two differ in the model
    // alone, and Chave goes from true to false; the last two differ in -3 against -2, and
    // LimpaBoletoEntrada goes from true to false.
    const struct {
        E::THabilitaIn in;
        bool key, department, employee, stay, blankEntryBoleto;
    } cases[] = {
        {{"55 - NF-e", 1, false, false, true, "MERCADO"}, true, true, true, false, false},
        {{"01 - Nota Fiscal", 1, false, false, true, "MERCADO"}, false, true, true, false, false},
        {{"55 - NF-e", 1, true, false, true, "HOTEL"}, true, false, true, true, false}, // a saved sale altered
        {{"", 0, false, true, true, ""}, false, true, false, false, false},             // a purchase
        {{"", 0, false, false, false, ""}, false, true, false, false, false},           // no commissions kept
        {{"", -3, false, false, false, ""}, false, true, false, false, true},
        {{"", -2, false, false, false, ""}, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        const E::THabilita h = E::Habilita(c.in);
        EXPECT_EQ(h.Chave, c.key) << c.in.Modelo.toStdString();
        EXPECT_EQ(h.Departamento, c.department);
        EXPECT_EQ(h.Funcionario, c.employee);
        EXPECT_EQ(h.Estadia, c.stay);
        // Modalidade has no column in the table because it must be the opposite of Estadia: on in
        // the MERCADO rows, off in the HOTEL one.
        EXPECT_EQ(h.Modalidade, !c.stay);
        EXPECT_EQ(h.LimpaBoletoEntrada, c.blankEntryBoleto) << c.in.NrParcelas;
    }
}

TEST(CardAdministrators, TheListKeepsTheOrderAndFindsTheOneChosenBefore)
{
    namespace ID = CadVendaItemDados;
    // CIELO appears twice to fix the rule for duplicates: the last match wins, so remembering
    // CIELO gives position 2, not 0.
    const QList<ID::TAdministradora> list{{"CIELO", "111"}, {"REDE", "222"}, {"CIELO", "333"}};
    const struct {
        const char* remembered;
        int position;
    } cases[] = {{"REDE", 1}, {"CIELO", 2}, {"STONE", -1}, {"", -1}};
    for (const auto& c : cases) {
        const ID::TListaAdministradoras l = ID::ListaAdministradoras(list, QString::fromLatin1(c.remembered));
        // Duplicate names are kept, not merged. Names and CNPJs stay index for index, so Posicao 2
        // means CIELO with 333; dropping one CIELO would pair the remaining names with the wrong
        // CNPJs.
        EXPECT_EQ(l.Nomes, QStringList({"CIELO", "REDE", "CIELO"}));
        EXPECT_EQ(l.Cnpjs, QStringList({"111", "222", "333"}));
        EXPECT_EQ(l.Posicao, c.position) << c.remembered;
    }
    EXPECT_TRUE(ID::ListaAdministradoras({}, "CIELO").Nomes.isEmpty());
}
