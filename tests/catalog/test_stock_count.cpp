// The stock count by department on a real database: preparing a sheet twice, the count of every
// product under department 3, the editing rules of a row, the stock written as the change since
// the edit began, and the exported workbook read back as another program would.

#include "catalog/cadEstoqueDeptoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"
#include "tests/platform_win/XlsxReader.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace ER = cadEstoqueDeptoRules;

// The station st owns the database connection and writes to it directly, whilst the form works
// through dadosF->Dados. Changes made with st.Exec therefore reach the tables without the form's
// query taking part.
class StockCount : public vcltest::TScreenTest {
protected:
    // ARROZ has 50 in PRODUTOS, 10 in department 5 and 1 in department 3. The figures differ so
    // that a column filled from the wrong place shows up. FEIJAO has no department row and can
    // appear only in the count of every product. VELHO is inactive but does have a row in
    // department 5, so leaving it out has to come from its status.
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (5, 'LOJA')");
        st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (6, 'ARMAZEM')");
        st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (3, 'GERAL')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, QT_ESTOQUE, STATUS) VALUES (1, "
                "11, '789', 'ARROZ', 50, 'ATIVO')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, QT_ESTOQUE, STATUS) VALUES (2, "
                "12, '790', 'FEIJAO', 20, 'ATIVO')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, QT_ESTOQUE, STATUS) VALUES (3, "
                "13, '791', 'VELHO', 9, 'INATIVO')");
        st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUEPROD_CODIGO, DEPESTOQUE_CODIGO, COD_PRODUTO, QT_ESTOQUE) "
                "VALUES (1, 5, 1, 10)");
        st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUEPROD_CODIGO, DEPESTOQUE_CODIGO, COD_PRODUTO, QT_ESTOQUE) "
                "VALUES (2, 5, 3, 4)");
        st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUEPROD_CODIGO, DEPESTOQUE_CODIGO, COD_PRODUTO, QT_ESTOQUE) "
                "VALUES (3, 3, 1, 1)");
    }
    // Opens the form, picks the department by its text and presses the button that prepares the
    // sheet. UserCode is set before that press because the prepared rows carry it, shown as u7 in
    // the checks. The caller owns the form, which stays open.
    std::unique_ptr<TcadEstoqueDeptoF> Open(const QString& department)
    {
        auto f = std::make_unique<TcadEstoqueDeptoF>(nullptr, dadosF->Dados);
        f->UserCode = 7;
        vcltest::ShowForm(f.get());
        f->cbDepto->SetItemIndex(f->cbDepto->Items().IndexOf(department));
        vcltest::Press(f->btnConferir);
        return f;
    }
    // Gives the stored sheet of a department as one string, read from the table and not from the
    // form's query. A row reads product:current/deposit/counted/difference/user, so
    // "1:10/50/0/10/u7" is product 1 with 10 in the department, 50 in the deposit, nothing
    // counted, a difference of 10 and user 7. Rows are sorted by product, and a department without
    // a sheet gives an empty string. The field indexes follow the order of the SELECT.
    QString Sheet(int department)
    {
        TQuery q(st.db->Database());
        q.SQL.Add("SELECT COD_PRODUTO, CONFERENCIA_QTDEATUAL, CONFERENCIA_QTDEDEPOSITO, CONFERENCIA_QTDECONFERIDA, "
                  "CONFERENCIA_DIFERENCA, "
                  "USUARIO_CODIGO FROM CAD_CONFERENCIA WHERE DEPESTOQUE_CODIGO = :d ORDER BY COD_PRODUTO");
        q.ParamByName("d").SetAsInteger(department);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1:%2/%3/%4/%5/u%6")
                       .arg(q.Fields(0)->AsInteger())
                       .arg(q.Fields(1)->AsFloat())
                       .arg(q.Fields(2)->AsFloat())
                       .arg(q.Fields(3)->AsFloat())
                       .arg(q.Fields(4)->AsFloat())
                       .arg(q.Fields(5)->AsInteger());
        return out.join(" ");
    }
    TStation st;
};

TEST_F(StockCount, PreparingTwiceKeepsWhatWasCounted)
{
    auto f = Open("LOJA");
    EXPECT_EQ(Sheet(5), "1:10/50/0/10/u7"); // the inactive product is left out
    EXPECT_TRUE(f->btnExportar->Enabled());
    EXPECT_FALSE(f->btnLancarPerca->Enabled());
    // The count is written under the open form, so the next preparing meets a row that already
    // holds figures.
    st.Exec("UPDATE CAD_CONFERENCIA SET CONFERENCIA_QTDECONFERIDA = 8, CONFERENCIA_QTDEFURO = 1");
    st.Exec("UPDATE CAD_DEPESTOQUEPROD SET QT_ESTOQUE = 12 WHERE DEPESTOQUE_CODIGO = 5 AND COD_PRODUTO = 1");
    vcltest::Press(f->btnSomar);
    // Preparing again reads the current quantity afresh, 10 becoming 12, and keeps the counted 8.
    EXPECT_EQ(Sheet(5), "1:12/50/8/10/u7");
    EXPECT_EQ(st.Value("SELECT CONFERENCIA_QTDEFURO FROM CAD_CONFERENCIA").toDouble(), 1);
    // Counted 8 plus deposit 50.
    EXPECT_EQ(st.Value("SELECT CONFERENCIA_QTDECONFERIDADEP FROM CAD_CONFERENCIA").toDouble(), 58);
    EXPECT_EQ(f->qryConferencia->RecordCount(), 1);
    EXPECT_EQ(f->qryConferencia->FieldByName("NOME_PRODUTO")->AsString(), "ARROZ");

    // Every product, stored under 3 beside the department's own row.
    auto all = Open("TODOS");
    // Here the current quantity comes from the product's own stock: ARROZ shows 50 and not the 1
    // that department 3 keeps. The inactive VELHO is left out here too.
    EXPECT_EQ(Sheet(3), "1:50/50/0/50/u7 2:20/20/0/20/u7");
    EXPECT_EQ(all->qryConferencia->RecordCount(), 2);
    EXPECT_FALSE(vcltest::SavePng(all.get(), "stock_count").isEmpty());
}

// Works on the one row of LOJA, which starts at 10 in the department and 50 in the deposit. A
// change to the current quantity moves units between the two, so their sum stays 60.
TEST_F(StockCount, EditingRulesOfARow)
{
    auto f = Open("LOJA");
    TQuery* q = f->qryConferencia;
    // Raising the current quantity by 2 lowers the deposit by 2.
    q->Edit();
    q->FieldByName("CONFERENCIA_QTDEATUAL")->SetAsFloat(12);
    // The deposit follows as soon as the field is set, before Post: 50 - (12 - 10) = 48.
    EXPECT_EQ(q->FieldByName("CONFERENCIA_QTDEDEPOSITO")->AsFloat(), 48);
    q->FieldByName("CONFERENCIA_QTDECONFERIDA")->SetAsFloat(9);
    q->Post();
    // Post works out the derived columns: 12 - 9 = 3 for the difference, 12 + 48 = 60 for current
    // with deposit, and 9 + 48 = 57 for counted with deposit.
    EXPECT_EQ(q->FieldByName("CONFERENCIA_DIFERENCA")->AsFloat(), 3);
    EXPECT_EQ(q->FieldByName("CONFERENCIA_QTDEATUALDEP")->AsFloat(), 60);
    EXPECT_EQ(q->FieldByName("CONFERENCIA_QTDECONFERIDADEP")->AsFloat(), 57);
    // The same Post carries the move into the stock itself, 12 in the department's row and 48 in
    // the product's.
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM CAD_DEPESTOQUEPROD WHERE DEPESTOQUE_CODIGO = 5 AND COD_PRODUTO = 1")
                  .toDouble(),
              12);
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 48);

    // Shortage and loss beyond the difference: the whole change goes, silently.
    const struct {
        const char* field;
        double value;
    } broken[] = {{"CONFERENCIA_QTDEFURO", 4}, {"CONFERENCIA_QTDEATUAL", 10}};
    // Both cases start from current 12, counted 9, difference 3. In the first, loss 2 and shortage
    // 4 make 6, more than 3. In the second, a current quantity of 10 brings the difference down to
    // 1, less than the loss of 2. The second case needs the first to have put the row back to 12.
    for (const auto& b : broken) {
        q->Edit();
        q->FieldByName("CONFERENCIA_QTDEPERCA")->SetAsFloat(2);
        q->FieldByName(b.field)->SetAsFloat(b.value);
        // Lets queued events run, so that the checks see the state in which the form settles.
        vcltest::ProcessEvents();
        EXPECT_NE(q->State(), dsEdit) << b.field;
        EXPECT_EQ(q->FieldByName("CONFERENCIA_QTDEPERCA")->AsFloat(), 0) << b.field;
        EXPECT_EQ(q->FieldByName("CONFERENCIA_QTDEATUAL")->AsFloat(), 12) << b.field;
    }
}

// While the row is being edited the screen holds 7 and 53, but the sale has already left 8 and 48
// in the tables. Post applies the change since Edit, 3 fewer and 3 more, which gives 5 and 51.
// Writing the screen's figures instead would bring the two sold units back.
TEST_F(StockCount, KeepsTheSalesOfOtherStationsWhilstARowIsEdited)
{
    auto f = Open("LOJA");
    TQuery* q = f->qryConferencia;
    q->Edit();
    q->FieldByName("CONFERENCIA_QTDEATUAL")->SetAsFloat(7); // 3 fewer in the department, 3 more in the deposit
    // A sale of 2 on another connection meanwhile.
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = QT_ESTOQUE - 2 WHERE COD_PRODUTO = 1");
    st.Exec(
        "UPDATE CAD_DEPESTOQUEPROD SET QT_ESTOQUE = QT_ESTOQUE - 2 WHERE DEPESTOQUE_CODIGO = 5 AND COD_PRODUTO = 1");
    q->Post();
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 51);
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM CAD_DEPESTOQUEPROD WHERE DEPESTOQUE_CODIGO = 5 AND COD_PRODUTO = 1")
                  .toDouble(),
              5);
}

// Unpacks the first worksheet of the book to standard output and hands it to xmllint, which
// evaluates the expression on its standard input. Both programs must be installed. If either fails
// to start the result is an empty string, which makes the callers' comparisons fail.
QString SheetXPath(const QString& book, const QString& xpath)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", book, "xl/worksheets/sheet1.xml"});
    unzip.waitForFinished();
    QProcess lint;
    lint.start("xmllint", {"--xpath", xpath, "-"});
    lint.waitForStarted();
    lint.write(unzip.readAllStandardOutput());
    // xmllint reads up to the end of its input, so without this it would go on waiting and
    // waitForFinished would run into its timeout.
    lint.closeWriteChannel();
    lint.waitForFinished();
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

TEST_F(StockCount, WorkbookHoldsTheColumnsOfTheTypeAndTheHeadings)
{
    // In each row the deposit quantity comes before the current one: 50, 10 and their sum 60. The
    // three count types each pick a different one of them for column D, under a different title.
    const QList<ER::TSheetRow> rows = {{"11", "789", "ARROZ", 50, 10, 60}, {"12", "790", "FEIJAO", 20, 3, 23}};
    const struct {
        ER::TCountType type;
        const char* title;
        const char* first;
    } cases[] = {{ER::TCountType::Department, "Qtde.Atual", "10"},
                 {ER::TCountType::Deposit, "Qtde Depósito", "50"},
                 {ER::TCountType::Both, "Atual+Dep.", "60"}};
    QTemporaryDir dir;
    // The elements of a worksheet belong to a default namespace, so a plain name in the XPath
    // would match nothing. Comparing local-name() avoids registering that namespace.
    const QString ns = "*[local-name()='%1']";
    for (const auto& c : cases) {
        // The type's number goes into the file name, so each case reads a book it has written
        // itself.
        const QString book = dir.filePath(QStringLiteral("c%1.xlsx").arg(int(c.type)));
        ASSERT_TRUE(ER::ExportSheet(rows, c.type, book));
        const TXlsxSheet sheet = ReadXlsx(book);
        QStringList heading;
        for (const char* ref : {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1"}) heading << sheet.At(ref);
        EXPECT_EQ(heading.join("|"),
                  QString("Código|Barras|Produto|%1|Qtde.Perca|Qtde.Furo|Qtde.Conferida|Motivo Percas").arg(c.title));
        EXPECT_EQ(sheet.At("D2"), c.first);
        EXPECT_EQ(sheet.At("C3"), "FEIJAO");
        EXPECT_FALSE(sheet.cells.contains("I1"));
        // Every cell of A1:H3 bordered, nothing past it.
        EXPECT_EQ(SheetXPath(book, QStringLiteral("count(//%1[@s='1'])").arg(ns.arg("c"))), "24");
        EXPECT_EQ(SheetXPath(book, QStringLiteral("count(//%1)").arg(ns.arg("col"))), "8");
    }
}

} // namespace
