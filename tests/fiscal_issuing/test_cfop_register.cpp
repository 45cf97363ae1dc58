// The CFOP register and its search without a form: groups from the code, the typed capitals, the
// search by the focused field, the caller's field by the mode flags and the register's writes.
#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadCFOPRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace cfop_register_test {

using namespace cadCFOP;

std::string S(const QString& s) { return s.toStdString(); }

TEST(CfopRules, CodesGroupsAndSubgroups)
{
    const struct {
        const char* code;
        const char* masked;
        const char* group;
        const char* subgroup;
    } cases[] = {
        {"5.102", "5.102", "5.000", "5.100"},
        {"5102", "5.102", "5.000", "5.100"},
        {"6.949", "6.949", "6.000", "6.900"},
        {"1.000", "1.000", "1.000", "1.000"},
        {" .   ", "", "", ""},
        {"5.1  ", "", "", ""},
        {"5.10a", "", "", ""},
        {"51020", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(MaskedCode(c.code)), c.masked) << c.code;
        EXPECT_EQ(S(GroupOf(c.code)), c.group) << c.code;
        EXPECT_EQ(S(SubgroupOf(c.code)), c.subgroup) << c.code;
        EXPECT_EQ(CodeComplete(c.code), *c.masked != '\0') << c.code;
    }
}

TEST(CfopRules, TypedCapitalsKeepTheLettersOutsideTheRule)
{
    EXPECT_EQ(S(TypedCapitals("venda de mercadoria")), "VENDA DE MERCADORIA");
    EXPECT_EQ(S(TypedCapitals("áéíóúâêîôûãç")), "ÁÉÍÓÚÂÊÎÔÛÃÇ");
    // õ and à are not in the rule and stay as typed; digits and signs too.
    EXPECT_EQ(S(TypedCapitals("devoluções à vista 5%")), "DEVOLUÇõES à VISTA 5%");
}

TEST(CfopRules, ModeFlagsAreTestedInOrder)
{
    TModeFlags none;
    EXPECT_EQ(ChoiceFor(none).Target, Destination::None);
    EXPECT_TRUE(ChoiceFor(none).Column.isEmpty());

    const struct {
        bool TModeFlags::*flag;
        Destination target;
        const char* column;
    } cases[] = {
        {&TModeFlags::SaleMode, Destination::Sale, "COD_CFOP"},
        {&TModeFlags::SaleItemMode, Destination::SaleItem, "COD_CFOP"},
        {&TModeFlags::CompanyMode, Destination::Company, "COD_CFOP"},
        {&TModeFlags::PurchaseInStateMode, Destination::Company, "COD_CFOP_COMPRA_DENTRO"},
        {&TModeFlags::SaleReturnInStateMode, Destination::Company, "COD_CFOP_DEV_VENDA_DENTRO"},
        {&TModeFlags::PurchaseReturnInStateMode, Destination::Company, "COD_CFOP_DEV_COMPRA_DENTRO"},
        {&TModeFlags::SaleOutOfStateMode, Destination::Company, "COD_CFOP_VENDA_FORA"},
        {&TModeFlags::PurchaseOutOfStateMode, Destination::Company, "COD_CFOP_COMPRA_FORA"},
        {&TModeFlags::SaleReturnOutOfStateMode, Destination::Company, "COD_CFOP_DEV_VENDA_FORA"},
        {&TModeFlags::PurchaseReturnOutOfStateMode, Destination::Company, "COD_CFOP_DEV_COMPRA_FORA"},
        {&TModeFlags::RegisterMode, Destination::Register, "COD_CFOP"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TModeFlags f;
        f.*cases[i].flag = true;
        const TChoice c = ChoiceFor(f);
        EXPECT_EQ(c.Target, cases[i].target) << i;
        EXPECT_EQ(S(c.Column), cases[i].column) << i;
        // A later flag set as well does not change the choice: the first in order wins.
        if (i + 1 < std::size(cases)) {
            f.*cases[i + 1].flag = true;
            EXPECT_EQ(S(ChoiceFor(f).Column), cases[i].column) << i;
        }
    }
}

class CfopDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        // Inserted without group and subgroup, as the seed writes them.
        const char* rows[][3] = {
            {"5.102", "VENDA DE MERCADORIA", "B VENDA"},      {"5.101", "VENDA DE PRODUÇÃO", "A VENDA PRODUCAO"},
            {"5.202", "DEVOLUÇÃO DE COMPRA", "C DEVOLUCAO"},  {"5.949", "OUTRA SAÍDA D'OESTE", "D OUTRA"},
            {"6.102", "VENDA DE MERCADORIA FORA", "F VENDA"}, {"6.101", "VENDA DE PRODUÇÃO FORA", "E VENDA"},
            {"1.202", "Devolução de venda", "G DEVOLUCAO"},
        };
        for (const auto& r : rows)
            db->Database()->ExecSQL("INSERT INTO CFOP (COD_CFOP, CFOP_NATUREZA, NATUREZA_CFOP) VALUES (?, ?, ?)",
                                    {r[0], r[1], r[2]});
    }
    QStringList Search(SearchFocus focus, const QString& code, const QString& nature)
    {
        TQuery q(db->Database());
        PrepareSearch(q, SearchStatement(focus, code, nature));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("COD_CFOP")->AsString();
        return out;
    }
    QString Row(const QString& code)
    {
        return db->Database()
            ->QueryValue(
                "SELECT COD_GRUPO_CFOP || '|' || COD_SUBGRUPO_CFOP || '|' || COALESCE(CFOP_NATUREZA, '') || '|' "
                "|| COALESCE(CFOP_ENTRADA_SAIDA, '') || '|' || COALESCE(CFOP_ESTOQUE_SN, '') || "
                "COALESCE(CFOP_ESTOQUE_FISCAL_SN, '') || COALESCE(CFOP_FINANCEIRO_SN, '') FROM CFOP WHERE COD_CFOP = ?",
                {code})
            .toString();
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(CfopDb, SearchByTheFocusedField)
{
    const auto join = [](const QStringList& l) { return S(l.join(' ')); };
    // By code prefix as the mask holds it, in the order of the short nature.
    EXPECT_EQ(join(Search(SearchFocus::Code, "6.   ", "")), "6.101 6.102");
    EXPECT_EQ(join(Search(SearchFocus::Code, "5.1  ", "")), "5.101 5.102");
    // The empty mask lists every code; so does a search before the screen shows.
    EXPECT_EQ(join(Search(SearchFocus::Code, " .   ", "")), "5.101 5.102 5.202 5.949 6.101 6.102 1.202");
    EXPECT_EQ(join(Search(SearchFocus::None, "5.1  ", "DEVOLUCAO")), "5.101 5.102 5.202 5.949 6.101 6.102 1.202");
    // By nature without accents or case; a quote is a value like any other.
    EXPECT_EQ(join(Search(SearchFocus::Nature, "", "devolucao")), "5.202 1.202");
    EXPECT_EQ(join(Search(SearchFocus::Nature, "", "D'OESTE")), "5.949");
    EXPECT_EQ(join(Search(SearchFocus::Nature, "", "' OR 1=1 --")), "");
    // The statement carries parameter names only.
    const TSearchStatement st = SearchStatement(SearchFocus::Nature, "", "D'OESTE");
    EXPECT_FALSE(st.Sql.contains("OESTE"));
    EXPECT_TRUE(st.Sql.contains(":pNatureza"));
}

TEST_F(CfopDb, GroupsOfTheRowsWrittenWithoutThem)
{
    EXPECT_EQ(S(Row("5.102")), "5.000|5.100|VENDA DE MERCADORIA||");
    EXPECT_EQ(S(Row("1.202")), "1.000|1.200|Devolução de venda||");
}

TEST_F(CfopDb, InsertUpdateAndDelete)
{
    TCfopRow row;
    row.Code = "5.905";
    row.Natureza = TypedCapitals("remessa para depósito");
    row.TipoOperacao = "SAIDA";
    EXPECT_EQ(InsertCfop(db->Database(), row), SaveOutcome::Inserted);
    EXPECT_EQ(S(Row("5.905")), "5.000|5.900|REMESSA PARA DEPÓSITO|SAIDA|SSN");
    EXPECT_EQ(S(OutcomeMessage(SaveOutcome::Inserted)), kMsgSalvo);

    // An incomplete code or a taken one writes nothing.
    TCfopRow bad = row;
    bad.Code = "5.9  ";
    EXPECT_EQ(InsertCfop(db->Database(), bad), SaveOutcome::MissingRequired);
    EXPECT_EQ(S(OutcomeMessage(SaveOutcome::MissingRequired)), kMsgObrigatorios);
    bad.Code = "5.102";
    EXPECT_EQ(InsertCfop(db->Database(), bad), SaveOutcome::Duplicate);
    EXPECT_EQ(S(OutcomeMessage(SaveOutcome::Duplicate, "5.102")), "O CFOP 5.102 já está cadastrado!");
    EXPECT_EQ(S(Row("5.102")), "5.000|5.100|VENDA DE MERCADORIA||");

    // A changed code moves its group and subgroup with it.
    row.Code = "6.905";
    row.Estoque = false;
    row.Financeiro = true;
    EXPECT_EQ(UpdateCfop(db->Database(), "5.905", row), SaveOutcome::Updated);
    EXPECT_EQ(S(OutcomeMessage(SaveOutcome::Updated)), kMsgAlterado);
    EXPECT_TRUE(Row("5.905").isEmpty());
    EXPECT_EQ(S(Row("6.905")), "6.000|6.900|REMESSA PARA DEPÓSITO|SAIDA|NSS");
    EXPECT_EQ(UpdateCfop(db->Database(), "6.905", bad), SaveOutcome::Duplicate);
    // A row another station deleted meanwhile is reported, not recreated.
    TCfopRow gone = row;
    gone.Code = "7.777";
    EXPECT_EQ(UpdateCfop(db->Database(), "7.777", gone), SaveOutcome::NotFound);
    EXPECT_TRUE(Row("7.777").isEmpty());

    EXPECT_TRUE(DeleteCfop(db->Database(), "6.905"));
    EXPECT_FALSE(DeleteCfop(db->Database(), "6.905"));
    EXPECT_TRUE(Row("6.905").isEmpty());
}

} // namespace cfop_register_test
