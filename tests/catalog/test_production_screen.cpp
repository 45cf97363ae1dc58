// The production control screen on a real database: entries and their stock, the messages of a
// bad entry, the period from month and year, the summed list, and the printed report as text.

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadProducaoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own database with PAO at 20 in stock and BOLO at 5, and the stock figures
// expected further down are counted from these two. The helpers work the form the way a user does:
// Choose picks the product, Save fills in the rest and presses the button, and Stock reads the
// result straight from the table instead of from the screen. The form borrows the database that t_
// owns, so it is a local of the test body and is gone before the fixture releases t_.
class ProductionScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        db().ExecSQL(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE) VALUES (1, 'PAO', 'ATIVO', 20)");
        db().ExecSQL(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE) VALUES (2, 'BOLO', 'ATIVO', 5)");
    }
    TDatabase& db() { return *t_->Database(); }
    double Stock(int code)
    {
        return db().QueryValue("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {code}).toDouble();
    }
    // Setting the text of FlatEdit29 is what opens the search form, so the answer to that modal
    // form has to be registered first. The handler only fills in the code and name that a user
    // would have picked.
    void Choose(TcadProducaoF& f, int code, const char* name)
    {
        vcltest::ExpectModal<TcadBuscaProdutoF>([code, name](TcadBuscaProdutoF& l) {
            l.ProductCode = code;
            l.ProductName = name;
        });
        f.FlatEdit29->SetText("X");
    }
    // Acts on whatever entry the form currently shows, new or existing; the product must already
    // be chosen. The check box is set on every call, so a true from an earlier entry does not
    // carry over.
    void Save(TcadProducaoF& f, const char* date, double qty, bool semMov = false)
    {
        f.FlatEdit10->SetText(date);
        f.FlatEdit5->SetMirav_Value(qty);
        f.suiCheckBox1->SetChecked(semMov);
        vcltest::Press(f.FlatButton10);
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductionScreen, EntriesMoveTheStockOfTheirProduct)
{
    TcadProducaoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.suiComboBox2->SetItemIndex(f.suiComboBox2->Items().IndexOf("2026"));
    // Index 0 stands for the whole year and the months follow, so index 2 is February.
    f.suiComboBox1->SetItemIndex(0);
    f.suiComboBox1Change(nullptr);
    EXPECT_EQ(f.suiMaskEdit1->Text(), "01/01/26");
    EXPECT_EQ(f.suiMaskEdit2->Text(), "31/12/26");
    // February 2026 ends on day 28. This period stays set for the rest of the test and holds the
    // 10/02/26 entries, which is why they show up in the list.
    f.suiComboBox1->SetItemIndex(2);
    f.suiComboBox1Change(nullptr);
    EXPECT_EQ(f.suiMaskEdit2->Text(), "28/02/26");

    // Bad entries write nothing.
    struct Bad {
        const char* date;
        int product;
        double qty;
        const char* message;
    } bad[] = {{"31/02/26", 1, 10, "Data inválida!"},
               {"10/02/26", 0, 10, "Favor informar um produto!"},
               {"10/02/26", 1, 0, "Favor informar a quantidade!"}};
    // Each case starts from a new entry and breaks one field only, so the message can come from
    // just one check. Product 0 means that none is chosen.
    for (const Bad& b : bad) {
        f.FlatButton9Click(nullptr);
        if (b.product) Choose(f, b.product, "PAO");
        vcltest::ExpectDialog(b.message);
        Save(f, b.date, b.qty);
    }
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM CAD_PRODUCAO").toInt(), 0);

    f.FlatButton9Click(nullptr);
    Choose(f, 1, "PAO");
    Save(f, "10/02/26", 10);
    // 20 in stock plus the 10 produced.
    EXPECT_DOUBLE_EQ(Stock(1), 30);
    EXPECT_TRUE(f.NewEntry());
    ASSERT_EQ(f.qryProducao->RecordCount(), 1);
    f.qryProducao->First();
    // Called directly to load the current row into the fields; from then on a save changes that
    // row instead of adding one.
    f.qryProducaoAfterScroll();
    EXPECT_FALSE(f.NewEntry());
    Save(f, "10/02/26", 7);
    // A change first takes back the old quantity: 30 - 10 + 7 = 27. Adding the new one on top
    // would give 37.
    EXPECT_DOUBLE_EQ(Stock(1), 27);

    // Moved to another product: the first is back where it was before the entry.
    f.qryProducao->First();
    f.qryProducaoAfterScroll();
    Choose(f, 2, "BOLO");
    Save(f, "10/02/26", 10);
    // PAO gives back the 7 of the changed entry, 27 - 7 = 20, and BOLO receives the new quantity,
    // 5 + 10 = 15.
    EXPECT_DOUBLE_EQ(Stock(1), 20);
    EXPECT_DOUBLE_EQ(Stock(2), 15);

    f.qryProducao->First();
    f.qryProducaoAfterScroll();
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::Press(f.FlatButton4);
    // Deleting the entry takes its 10 out again: 15 - 10 = 5.
    EXPECT_DOUBLE_EQ(Stock(2), 5);

    // Without stock movement, and the summed list without saving.
    f.FlatButton9Click(nullptr);
    Choose(f, 1, "PAO");
    Save(f, "10/02/26", 3, true);
    f.FlatButton9Click(nullptr);
    Choose(f, 1, "PAO");
    Save(f, "10/02/26", 4);
    // Only the second entry moves the stock, 20 + 4 = 24, while the total below counts both, 3 + 4
    // = 7.
    EXPECT_DOUBLE_EQ(Stock(1), 24);
    EXPECT_DOUBLE_EQ(f.FlatEdit7->Mirav_Value(), 7);
    vcltest::SavePng(&f, "controle_producao");
    f.suiCheckBox2->SetChecked(true);
    // Two entries of the same product and day fold into one row of 7 as soon as the box is
    // checked.
    EXPECT_EQ(f.qryProducao->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.qryProducao->FieldByName("PRODUCAO_QTDE")->AsFloat(), 7);
    f.qryProducao->First();
    f.qryProducaoAfterScroll();
    // A summed row stands for several entries, so there is no single one that a save could change.
    EXPECT_FALSE(f.FlatButton10->Enabled());
}

QString ProducaoPdfText(const QString& pdf)
{
    // The "-" sends the text to standard output, and -layout keeps the columns of the page in
    // place, which the reference text depends on.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    // The page header carries the printing day and time.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression("Data: \\d\\d/\\d\\d/\\d{4}"), "Data: <hoje>")
        .replace(QRegularExpression("Hora: \\d\\d:\\d\\d"), "Hora: <agora>");
}

void CompareProducaoGolden(const QString& text, const QString& name)
{
    // A mismatch is recorded without stopping the test, so one run reports on both groupings.
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_CATALOG_GOLDEN_DIR) + "/" + name, text));
}

TEST_F(ProductionScreen, ReportByProductAndByDate)
{
    // The first two rows share a product and the first and third share a day, so grouping by
    // product and by date gives different reports. The total is 2,5 + 3 + 1000 = 1.005,50 and
    // includes the row without stock movement.
    db().ExecSQL("INSERT INTO CAD_PRODUCAO (PRODUCAO_CODIGO, PRODUCAO_DATA, PRODUCAO_QTDE, COD_PRODUTO) VALUES (1, "
                 "'2026-02-10', 2.5, 1)");
    db().ExecSQL(
        "INSERT INTO CAD_PRODUCAO (PRODUCAO_CODIGO, PRODUCAO_DATA, PRODUCAO_QTDE, COD_PRODUTO, PRODUCAO_SEMMOV)"
        " VALUES (2, '2026-02-11', 3, 1, 'S')");
    db().ExecSQL("INSERT INTO CAD_PRODUCAO (PRODUCAO_CODIGO, PRODUCAO_DATA, PRODUCAO_QTDE, COD_PRODUTO) VALUES (3, "
                 "'2026-02-10', 1000, 2)");
    TcadProducaoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.suiComboBox2->SetItemIndex(f.suiComboBox2->Items().IndexOf("2026"));
    f.suiComboBox1->SetItemIndex(2);
    f.suiComboBox1Change(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(f.PrintToPdf(dir.path() + "/produto.pdf"));
    const QString byProduct = ProducaoPdfText(dir.path() + "/produto.pdf");
    EXPECT_TRUE(byProduct.contains("Total Geral:"));
    EXPECT_TRUE(byProduct.contains("1.005,50"));
    EXPECT_TRUE(byProduct.contains("Página: 1/1"));
    CompareProducaoGolden(byProduct, "producao-por-produto.txt");

    f.suiRadioGroup1->SetItemIndex(1);
    ASSERT_TRUE(f.PrintToPdf(dir.path() + "/data.pdf"));
    CompareProducaoGolden(ProducaoPdfText(dir.path() + "/data.pdf"), "producao-por-data.txt");
    // Printing puts the choice back to by product, so printing by date needs the index set before
    // each print.
    EXPECT_EQ(f.suiRadioGroup1->ItemIndex(), 0);
}

} // namespace
