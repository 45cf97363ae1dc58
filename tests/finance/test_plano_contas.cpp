// The chart of accounts: the folding, the fields of an import line, the import (codes kept,
// accounts retired, a bad line changing nothing), the analytic search with the database's
// accent folding, the ancestors as parameters and the tree.

#include "FinanceStation.h"
#include "finance/cadPlanodeContasRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace PlanoContasRules;

// Pins the text helpers that the import, the search and the tree tests below rely on.
TEST(PlanoContasText, FoldingAndFieldsAndLevel)
{
    EXPECT_EQ(RemoveAcento(QString::fromUtf8("DESPESAS COM ÁGUA")), "DESPESAS COM AGUA");
    // The marks º, ' and ~ each turn into one space, so with the space already there four stand
    // before the x and the text keeps its length.
    EXPECT_EQ(RemoveAcento(QString::fromUtf8("ação º'~x")), "acao    x");
    // Only some accented letters are folded: ñ comes back as it went in.
    EXPECT_EQ(RemoveAcento(QString::fromUtf8("ñ")), QString::fromUtf8("ñ"));
    const QString line = QString::fromUtf8("1.1.2.01\tDESPESAS COM ÁGUA\t\t\t\tA");
    EXPECT_EQ(CopiaCampo(line, 1), "1.1.2.01");
    // Two tabs in a row hold an empty field, so the count does not slip and the type stays in
    // field 6.
    EXPECT_EQ(CopiaCampo(line, 3), "");
    EXPECT_EQ(CopiaCampo(line, 6), "A");
    // A line with too few fields gives an empty text for the absent ones.
    EXPECT_EQ(CopiaCampo("1\tX", 6), "");
    EXPECT_EQ(Level(" 1.1.2.01 "), 3);
    // Prefixes are cut one character at a time, longest first, without stopping at the dots; the
    // number itself is left out.
    EXPECT_EQ(Prefixes("1.1.2.01"), QStringList({"1.1.2.0", "1.1.2.", "1.1.2", "1.1.", "1.1", "1.", "1"}));
    EXPECT_TRUE(Prefixes("1").isEmpty());
}

TEST(PlanoContasTree, LevelsUnderTheLastSyntheticNode)
{
    const QList<TConta> contas = {{1, "1", "ATIVO", "S"},           {2, "1.1", "CIRCULANTE", "S"},
                                  {3, "1.1.01", "CAIXA", "A"},      {4, "1.2", "PERMANENTE", "S"},
                                  {5, "1.2.01", "IMOVEIS", "A"},    {6, "1.1.1.1.1.1.1", "FUNDO", "A"},
                                  {7, "2.1.1.1.1.1", "SOLTA", "S"}, {8, "3.1", QString::fromUtf8("ÁGUA"), "A"}};
    // Eight accounts give seven nodes: 2.1.1.1.1.1 is dropped, so from there on a node's index is
    // no longer its account's position in the list.
    const QList<TNo> nos = BuildTree(contas);
    ASSERT_EQ(nos.size(), 7);
    EXPECT_EQ(nos[0].Texto, "1 - ATIVO");
    EXPECT_EQ(nos[0].Pai, -1);
    EXPECT_EQ(nos[1].Pai, 0);
    // An analytic node also shows its account code in brackets; a synthetic one does not.
    EXPECT_EQ(nos[2].Texto, "1.1.01 - [3] CAIXA");
    EXPECT_EQ(nos[2].Pai, 1);
    EXPECT_EQ(nos[4].Pai, 3);  // under the last synthetic node of level 1
    EXPECT_EQ(nos[5].Pai, -1); // an analytic account of level 6 on top; a synthetic one of level 5 not shown
    EXPECT_EQ(nos[6].Texto, QString::fromUtf8("3.1 - [8] ÁGUA"));
    EXPECT_EQ(nos[6].Pai, 0); // under the last synthetic node of level 0 read
    EXPECT_EQ(FindNode(nos, -1, "agua"), 6);
    // The search begins after the given index and does not wrap round to the top.
    EXPECT_EQ(FindNode(nos, 6, "agua"), -1);
    EXPECT_EQ(FindNode(nos, -1, QString::fromUtf8("ÁGUA")), 6);
}

class PlanoContasDb : public ::testing::Test {
protected:
    TFinanceStation st;
    // Fixed date handed to the import, so that the end date of a retired account can be compared
    // as text.
    const rtl::TDateTime kHoje = rtl::EncodeDate(2025, 6, 1);

    // Replaces the import file with these lines. The file is closed when f goes out of scope, so
    // its content is complete before Run reads it.
    void File(const QStringList& lines)
    {
        QFile f(win::MapFileForWriting(ImportFileName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rtl::EncodeText(lines.join("\r\n") + "\r\n", rtl::TEncoding::Windows1252));
    }
    TImportacao Run() { return Import(st.Db(), win::MapPath(ImportFileName()), kHoje); }
    // The whole chart as text, for comparing before and after. The end date comes before the start
    // date, and an empty column leaves nothing between its bars.
    QString Chart()
    {
        TQuery q(&st.Db());
        q.SQL.SetText(
            "SELECT PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO, PLANOCONTAS_TIPO, PLANOCONTAS_FIM, "
            "PLANOCONTAS_INICIO FROM CAD_PLANOCONTAS ORDER BY PLANOCONTAS_CODIGO");
        q.Open();
        QStringList out;
        // The five texts go into a single arg call, so a percent mark inside a description is not
        // taken for a placeholder.
        for (; !q.Eof(); q.Next())
            out << QString("%1|%2|%3|%4|%5|%6")
                       .arg(q.FieldByName("PLANOCONTAS_CODIGO")->AsInteger())
                       .arg(q.FieldByName("PLANOCONTAS_PLANO")->AsString(),
                            q.FieldByName("PLANOCONTAS_DESCRICAO")->AsString(),
                            q.FieldByName("PLANOCONTAS_TIPO")->AsString(), q.FieldByName("PLANOCONTAS_FIM")->AsString(),
                            q.FieldByName("PLANOCONTAS_INICIO")->AsString());
        return out.join("\n");
    }
    // Reads an open query from its current row to the end; it must be opened again before another
    // call.
    QStringList Rows(TQuery& q, const char* column = "PLANOCONTAS_PLANO")
    {
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName(column)->AsString();
        return out;
    }
};

TEST_F(PlanoContasDb, ImportSkipsEmptyFirstFieldsThenKeepsCodesAndRetires)
{
    File({QString::fromUtf8("1.1\tDESPESAS\t\t01/01/2025\t\tS"), "\tSEM NUMERO\t\t\t\tA",
          QString::fromUtf8("1.1.2.01\tDESPESAS COM ÁGUA\t\t\t\tA")});
    const TImportacao first = Run();
    ASSERT_TRUE(first.Ok) << first.Mensagem.toStdString();
    EXPECT_EQ(first.Mensagem, QString::fromUtf8("Importação efetuada com sucesso!"));
    EXPECT_EQ(Chart(), QString::fromUtf8("1|1.1|DESPESAS|S||01/01/2025\n2|1.1.2.01|DESPESAS COM ÁGUA|A||"));
    EXPECT_TRUE(st.Value("SELECT PLANOCONTAS_ORIENTACOES FROM CAD_PLANOCONTAS WHERE PLANOCONTAS_CODIGO = 2")
                    .toString()
                    .isEmpty());

    // A payable points at account 2; the new file drops 1.1, renames 1.1.2.01 and adds 1.2.
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, PLANOCONTAS_CODIGO) VALUES (1, 1, 2)");
    File({"1.2\tRECEITAS\t\t\t\tS", QString::fromUtf8("1.1.2.01\tÁGUA E ESGOTO\tconta da companhia\t\t\tA")});
    const TImportacao again = Run();
    ASSERT_TRUE(again.Ok) << again.Mensagem.toStdString();
    EXPECT_EQ(again.Novas, 1);
    EXPECT_EQ(again.Alteradas, 1);
    EXPECT_EQ(again.Retiradas, 1);
    EXPECT_EQ(Chart(), QString::fromUtf8(
                           "1|1.1|DESPESAS|S|01/06/2025|01/01/2025\n2|1.1.2.01|ÁGUA E ESGOTO|A||\n3|1.2|RECEITAS|S||"));
}

TEST_F(PlanoContasDb, BadDateOrMissingFileLeavesTheChartUnchanged)
{
    File({"1\tATIVO\t\t\t\tS"});
    ASSERT_TRUE(Run().Ok);
    const QString before = Chart();
    File({"2\tPASSIVO\t\t\t\tS", "2.1\tCIRCULANTE\t\t31/02/2025\t\tS", "3\tRECEITA\t\t\t\tS"});
    const TImportacao bad = Run();
    EXPECT_FALSE(bad.Ok);
    EXPECT_TRUE(bad.Mensagem.startsWith(QString::fromUtf8("Falha na importação, linha 2: ")))
        << bad.Mensagem.toStdString();
    EXPECT_EQ(Chart(), before);
    QFile::remove(win::MapPath(ImportFileName()));
    const TImportacao missing = Run();
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Mensagem.startsWith(QString::fromUtf8("Falha na importação, linha ")))
        << missing.Mensagem.toStdString();
    EXPECT_EQ(Chart(), before);
}

TEST_F(PlanoContasDb, SearchFoldsAccentsAndAncestorsArePrefixesAsParameters)
{
    // The escaped bytes are Á in UTF-8; the G after them is no hex digit, so the escape ends
    // there.
    File({"1\tDESPESAS\t\t\t\tS", "1.\tPONTO\t\t\t\tS", "1.1\tOPERACIONAIS\t\t\t\tS", "1.1.2\tUTILIDADES\t\t\t\tS",
          "1.1.3\tOUTRA\t\t\t\tS", "1.1.2.01\tDESPESAS COM \xC3\x81GUA\t\t\t\tA", "1.9\tRETIRADA\t\t\t01/01/2020\tS",
          "9'1\tCONTA D'AGUA\tpago na boca do caixa\t\t\tA", "1.1.2.02\tLUZ\tcontas de energia\t\t\tA"});
    ASSERT_TRUE(Run().Ok);
    TQuery q(&st.Db());
    OpenAnalytic(q, "agua");
    EXPECT_EQ(Rows(q), QStringList({"1.1.2.01", "9'1"}));
    OpenAnalytic(q, "ENERGIA");
    EXPECT_EQ(Rows(q), QStringList({"1.1.2.02"}));
    OpenAncestors(q, "1.1.2.01");
    // "1." is found because prefixes are cut by character; 1.1.3 is no prefix, and the account
    // itself is not returned.
    EXPECT_EQ(Rows(q), QStringList({"1", "1.", "1.1", "1.1.2"}));
    OpenAncestors(q, "9'1");
    // The quote in the number does not break the query; neither 9' nor 9 is in the chart.
    EXPECT_TRUE(Rows(q).isEmpty());
    OpenAncestors(q, "1");
    // A number of one character has no prefixes, and the query must still open and give no rows.
    EXPECT_TRUE(Rows(q).isEmpty());
    // The tree from the chart in force finds the same account by its folded text.
    const QList<TNo> nos = BuildTree(ReadChart(st.Db()));
    const int i = FindNode(nos, -1, "AGUA");
    // Stops the test here when nothing is found, as -1 must not be used as an index.
    ASSERT_GE(i, 0);
    EXPECT_TRUE(nos[i].Texto.startsWith("1.1.2.01 - ["));
}

} // namespace
