// The stock-taking, price update and cost recomputation screens on a real database, with a second
// connection for changes made elsewhere.

#include "catalog/AtualizaPrecoU.h"
#include "catalog/cadBalancoEstoqueU.h"
#include "catalog/cadLogProdutoU.h"
#include "catalog/cadRecalcularCustoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fixture for the tests below. Each test gets its own database in t_, and the keypad hook is
// replaced by a lambda that records the request and answers with refuse_, so a test can decide
// whether a right is granted without any real prompt.
class StockScreens : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // Assigned through a static accessor and capturing this, so the hook would outlive the
        // fixture if TearDown did not reset it. Returning true means the right is refused.
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& action) {
            keypad_ << right + "/" + action;
            return refuse_;
        };
    }
    void TearDown() override
    {
        // The hooks go first, while the fixture the lambda points to still exists.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Usable only after SetUp, because t_ is null until then.
    TDatabase& db() { return *t_->Database(); }
    // The values are bound in column order, so status goes in before stock although stock comes
    // first in the signature. Fiscal stock is fixed at 2, and the product starts as not counted:
    // CONFERIDO 'NÃO', quantity and difference 0.
    void Product(int code, const char* barcode, int shortCode, const char* name, double stock,
                 const char* status = "ATIVO")
    {
        db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, CODIGO, NOME_PRODUTO, STATUS, QT_ESTOQUE, "
                     "QT_ESTOQUE_FISCAL,"
                     " CONFERIDO, QTDE_CONFERIDA, DIFERENCA) VALUES (?, ?, ?, ?, ?, ?, 2, 'NÃO', 0, 0)",
                     {code, barcode, shortCode, name, status, stock});
    }
    // A null result converts to 0, so a check against 0 relies on the row being known to exist.
    double Value(const QString& sql) { return db().QueryValue(sql).toDouble(); }
    std::unique_ptr<TestDatabase> t_;
    // One "right/action" entry per request, in call order. Tests compare the whole list, so an
    // unexpected extra request fails as well.
    QStringList keypad_;
    bool refuse_ = false;
};

// One long walk through the count screen: find, count, mark, correct the stock, then zero it. The
// steps build on each other, so the stocks of 8, 4 and 3 and the marks set early decide the
// numbers checked later.
TEST_F(StockScreens, CountCorrectAndZero)
{
    Product(1, "7891000000011", 11, "ARROZ", 8);
    Product(2, "7891000000028", 123456, "FEIJAO", 4);
    Product(3, "7891000000035", 13, "VELHO", 3, "INATIVO");
    TcadBalancoEstoqueF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenCount();
    EXPECT_EQ(f.qryProdutos->RecordCount(), 3); // every product, by barcode
    EXPECT_EQ(f.FlatComboBox1->Items()[0], "TODOS");

    // Found by barcode: count 5 against 8.
    vcltest::Type(f.FlatEdit2, "7891000000011");
    EXPECT_EQ(f.FlatEdit3->Text(), "ARROZ");
    vcltest::PressKey(f.FlatEdit2, VK_RETURN);
    EXPECT_EQ(f.qryProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    EXPECT_TRUE(f.FlatEdit2->Text().isEmpty());
    f.qryProdutos->Edit();
    f.qryProdutos->FieldByName("QTDE_CONFERIDA")->SetAsFloat(5);
    f.qryProdutos->Post();
    // Difference is stock minus count, 8 - 5 = 3. It is shown with a decimal comma and stored by
    // the same Post.
    EXPECT_EQ(f.qryProdutos->FieldByName("DIFERENCA")->DisplayText(), "3,00");
    EXPECT_EQ(Value("SELECT DIFERENCA FROM PRODUTOS WHERE COD_PRODUTO = 1"), 3);
    EXPECT_EQ(f.edQtdeConferidos->Text(), "1");
    // One product counted out of the two active ones gives 50,00. With the inactive VELHO in the
    // total it would be 33,33, although the list itself shows all three.
    EXPECT_EQ(f.edPercentual->Text(), "50,00");

    // A 6-digit text is tried as the short code; a count of 0 stays 'NÃO' until Space marks it.
    vcltest::Type(f.FlatEdit2, "123456");
    vcltest::PressKey(f.FlatEdit2, VK_RETURN);
    EXPECT_EQ(f.qryProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 2);
    f.qryProdutos->Edit();
    f.qryProdutos->FieldByName("QTDE_CONFERIDA")->SetAsFloat(0);
    f.qryProdutos->Post();
    EXPECT_EQ(f.qryProdutos->FieldByName("CONFERIDO")->AsString(), "NÃO");
    vcltest::PressKey(f.suiDBGrid2, VK_SPACE);
    // The timer is fired by hand, so the test does not wait for its interval. Afterwards the mark
    // must be in the table and the dataset back in browse state, with no edit left open.
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(db().QueryValue("SELECT CONFERIDO FROM PRODUTOS WHERE COD_PRODUTO = 2").toString(), "SIM");
    EXPECT_EQ(f.qryProdutos->State(), dsBrowse);

    // A long text not found is never tried as a code.
    vcltest::Type(f.FlatEdit2, "1234567890");
    // Expected dialogs are registered before the action that opens them, because they are answered
    // while that action is still running.
    vcltest::ExpectDialog("NÃO ENCONTRADO!");
    vcltest::PressKey(f.FlatEdit2, VK_RETURN);
    vcltest::SavePng(&f, "balanco_estoque");

    // Two dialogs in the order they appear: the question, answered with yes, and then the success
    // message.
    vcltest::ExpectDialog("Corrigir apenas os conferidos!", mrYes);
    vcltest::ExpectDialog("Estoque Atualizado com Sucesso!");
    vcltest::Press(f.FlatButton1);
    // The list holds a single entry, so finding, counting and marking asked for no right; only the
    // correction did.
    EXPECT_EQ(keypad_, QStringList{"USUARIOS_QTDE/BALANÇO ESTOQUE"});
    // Only marked products take their counted quantity: product 1 goes from 8 to 5, product 2 from
    // 4 to 0 because Space marked it, and the unmarked product 3 keeps its 3.
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1"), 5);
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 2"), 0);
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 3"), 3);
    // The log keeps the signed change and the resulting stock: 5 - 8 = -3, leaving 5.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM LOG_PRODUTOS WHERE LOG_TIPO = 'NORMAL' AND LOG_QTDE = -3"
                              " AND LOG_QTDE_ATUAL = 5 AND COD_PRODUTO = 1")
                  .toInt(),
              1);

    // A refused keypad changes nothing.
    refuse_ = true;
    // The question is answered with yes and the keypad then refuses, so no success dialog is
    // registered here.
    vcltest::ExpectDialog("Tem certeza que deseja zerar todo o estoque?", mrYes);
    vcltest::Press(f.FlatButton3);
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1"), 5);
    refuse_ = false;
    // Marked beforehand so that the check after the zeroing can tell that CONFERIDO is left as it
    // was.
    db().ExecSQL("UPDATE PRODUTOS SET CONFERIDO = 'SIM' WHERE COD_PRODUTO = 3");
    vcltest::ExpectDialog("Tem certeza que deseja zerar todo o estoque?", mrYes);
    vcltest::ExpectDialog("Estoque Atualizado com Sucesso!");
    vcltest::Press(f.FlatButton3);
    // All three rows must match, the inactive one included. The fiscal stock was 2 in each, so
    // this also shows that both stock columns are cleared.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE QT_ESTOQUE = 0 AND QT_ESTOQUE_FISCAL = 0").toInt(),
              3);
    EXPECT_EQ(db().QueryValue("SELECT CONFERIDO FROM PRODUTOS WHERE COD_PRODUTO = 3").toString(), "SIM");
    // Only the beginning of the trace is compared, so the file has to open with the stock update.
    // Its user is a named parameter there, not a literal in the text.
    QFile trace(win::MapPath("c:\\rivurudi\\busca.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(trace.readAll()).startsWith("UPDATE PRODUTOS SET USUARIO_LOG = :pUsuario"));
}

// Types three texts into the same form, one after the other, and compares the names listed after
// each.
TEST_F(StockScreens, NameListFoldsAccentsAndTakesTheTextAsAParameter)
{
    Product(1, "789", 11, "AÇÚCAR CRISTAL", 8);
    // Matches "acucar" even without folding, but it is inactive. Its absence from the first
    // expected list shows that the list is limited by status too.
    Product(2, "790", 12, "ACUCAR VELHO", 8, "INATIVO");
    Product(3, "791", 13, "O'BRIEN CAFE", 8);
    TcadBalancoEstoqueF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenCount();
    // The apostrophe in "o'b" would end a string literal if the text were pasted into the SQL, and
    // "zz" covers a search with no match.
    struct Case {
        const char* typed;
        QStringList names;
    } cases[] = {{"acucar", {"AÇÚCAR CRISTAL"}}, {"o'b", {"O'BRIEN CAFE"}}, {"zz", {}}};
    for (const Case& c : cases) {
        // Setting the text is enough to filter again; the list is read straight afterwards with no
        // other call.
        f.FlatEdit3->SetText(c.typed);
        QStringList names;
        // On an empty result First leaves the dataset at Eof, so the loop body does not run and
        // names stays empty, as "zz" expects.
        for (f.qryListaProdutos->First(); !f.qryListaProdutos->Eof(); f.qryListaProdutos->Next())
            names << f.qryListaProdutos->FieldByName("NOME_PRODUTO")->AsString();
        EXPECT_EQ(names, c.names) << c.typed;
    }
}

// Checks two ways a Post can fail on the count screen: the row was changed by another connection
// after it was read, or its name is blank.
TEST_F(StockScreens, ARowChangedElsewhereIsRefused)
{
    Product(1, "789", 11, "ARROZ", 8);
    TcadBalancoEstoqueF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenCount();
    TDatabase other;
    // Same parameters, so this is a second connection to the same test database and not a new one.
    other.Params = t_->Params();
    other.Open();
    other.ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = 7 WHERE COD_PRODUTO = 1"); // a sale at another station
    // The form still holds the stock of 8 it read in OpenCount, while the table now has 7. Post
    // has to notice this instead of writing a count based on the old value.
    f.qryProdutos->Edit();
    f.qryProdutos->FieldByName("QTDE_CONFERIDA")->SetAsFloat(5);
    EXPECT_THROW(f.qryProdutos->Post(), EUpdateConflict);
    // Drops the failed edit so that the dataset can be used again. The query below needs no
    // condition, as the table has a single product.
    f.qryProdutos->Cancel();
    EXPECT_EQ(Value("SELECT QTDE_CONFERIDA FROM PRODUTOS"), 0);

    // A blank name is never posted, silently.
    db().ExecSQL("UPDATE PRODUTOS SET NOME_PRODUTO = ' '");
    f.FlatComboBox1->SetItemIndex(0);
    // The handler is called directly after the index is set. The edit that follows is meant to
    // meet the blank name, not the conflict left over from the first half.
    f.FlatComboBox1Change(nullptr);
    f.qryProdutos->Edit();
    f.qryProdutos->FieldByName("QTDE_CONFERIDA")->SetAsFloat(5);
    // The exception type is left open; what matters is that the post is stopped. The next check
    // proves it was silent, since no dialog text was shown.
    EXPECT_ANY_THROW(f.qryProdutos->Post());
    EXPECT_TRUE(vcltest::ShownTexts().isEmpty());
}

// Raises the price of a group by a percentage. The keypad stands in for a user who lacks the
// right, so exactly one request is expected, and it is granted because refuse_ is false.
TEST_F(StockScreens, PriceUpdateAsksForTheRightOnlyWhenMissing)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, VL_VENDA, CODIGO_GRUPO) VALUES (1, 'A', "
                 "'ATIVO', 19.99, 1)");
    TAtualizaPrecoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // The combo gets the focus and events are processed before its items are counted. Two entries
    // are expected although only one group exists.
    f.suiDBComboBox2->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(f.suiDBComboBox2->Items().Count(), 2);
    f.suiNumberEdit1->SetMirav_Value(10);
    vcltest::ExpectDialog("Preço atualizado com sucesso!");
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(keypad_, QStringList{"PRODUTOS/ALTERAR PREÇO"});
    // 19.99 raised by 10 percent is 21.989, stored rounded to cents as 21.99.
    EXPECT_DOUBLE_EQ(Value("SELECT VL_VENDA FROM PRODUTOS"), 21.99);
    // The percentage returns to zero after a run, so a second press would not raise the price
    // again by the same 10.
    EXPECT_EQ(f.suiNumberEdit1->Text(), "0,00");
    vcltest::SavePng(&f, "atualiza_preco");
}

// Runs the recomputation over two finished products, one built from components and one whose
// update the database refuses, and checks that a failure is listed without stopping the run.
TEST_F(StockScreens, CostRunListsUpdatedAndFailedProducts)
{
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO) VALUES (1, 'A', 'ATIVO', 2)");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO) VALUES (2, 'B', 'ATIVO', 0.5)");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM) VALUES (3, 'BOLO', 'ATIVO', "
                 "'PRODUTO ACABADO')");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM) VALUES (4, 'TORTA', 'ATIVO', "
                 "'PRODUTO ACABADO')");
    // Product 3 is made of 3 units of product 1 at 2 and 4 units of product 2 at 0.5.
    db().ExecSQL("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (3, 1, 1, 3)");
    db().ExecSQL("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (3, 2, 2, 4)");
    db().ExecDirect("CREATE EXCEPTION E_TESTE_CUSTO 'cost refused'");
    // Fails every update of product 4 inside the database, which gives the run a real error to
    // handle. The inserts above are not affected, because the trigger fires on update only.
    db().ExecDirect("CREATE TRIGGER T_TESTE_CUSTO FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                    "IF (NEW.COD_PRODUTO = 4) THEN EXCEPTION E_TESTE_CUSTO; END");
    TcadRecalcularCustoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Atualização concluída!");
    vcltest::Press(f.FlatButton3);
    // 3 x 2 + 4 x 0.5 = 8, shown with six decimals. The components A and B are not listed, as they
    // are not of type PRODUTO ACABADO.
    EXPECT_EQ(f.Memo1->Text(), "BOLO - Custo: R$ 8,000000");
    EXPECT_EQ(f.Memo2->Text(), "TORTA");
    // The bar counts the failed product too: one updated plus one failed makes 2.
    EXPECT_EQ(f.suiProgressBar1->Position(), 2);
    vcltest::SavePng(&f, "recalcular_custo");
}

} // namespace

namespace {

// Waits for the feed to reach a number of lines (events arrive through the event loop).
bool WaitForRows(TStringGrid* grid, int rows)
{
    // Gives up after 10 seconds. The condition is evaluated once more for the result, so a timeout
    // comes back as false.
    testsupport::WaitUntil([&] { return grid->RowCount() >= rows; }, 10000);
    return grid->RowCount() >= rows;
}

// Follows the live feed while a second connection changes stock, then switches to the day browser,
// which reads the same movements from the log table.
TEST_F(StockScreens, LogFeedFollowsMovementsCommittedElsewhere)
{
    Product(1, "789", 11, "ARROZ", 8);
    Product(2, "790", 12, "FEIJAO", 8);
    // Logged as 8 to 9. The feed must not show it, but the day browser must.
    db().ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = 9 WHERE COD_PRODUTO = 1"); // before the opening
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    {
        TcadLogProdutoF f(nullptr, &db());
        vcltest::ShowForm(&f);
        // An empty feed already has two rows, the header and one blank line.
        EXPECT_EQ(f.StringGrid1->RowCount(), 2);
        other.ExecSQL(
            "UPDATE PRODUTOS SET QT_ESTOQUE = 6, USUARIO_LOG = 1, PROD_TIPOLOG = 'VENDA' WHERE COD_PRODUTO = 1");
        // Waits for a cell and not for a row count: the first movement fills the blank line, so
        // the count stays at 2 and waiting for it would end at once.
        testsupport::WaitUntil([&] { return !f.StringGrid1->Cells(5, 1).isEmpty(); }, 10000);
        EXPECT_EQ(f.StringGrid1->Cells(5, 1), "ARROZ");
        EXPECT_EQ(f.StringGrid1->Cells(2, 1), "VENDA");
        // Stock went from 9 to 6, hence -3 with 6 left.
        EXPECT_EQ(f.StringGrid1->Cells(6, 1), "-3");
        EXPECT_EQ(f.StringGrid1->Cells(7, 1), "6");
        EXPECT_EQ(f.StringGrid1->RowCount(), 2);

        // A fiscal movement adds nothing while "Normal" is chosen; a physical one of a deleted product
        // shows with an empty name.
        f.RadioGroup2->SetItemIndex(0);
        other.ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE_FISCAL = 1 WHERE COD_PRODUTO = 2");
        other.ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = 1, USUARIO_LOG = 999 WHERE COD_PRODUTO = 2");
        // Nothing runs the event loop between these three statements, so the form handles the
        // movement only after the product is gone and finds no name for it.
        other.ExecSQL("DELETE FROM PRODUTOS WHERE COD_PRODUTO = 2");
        ASSERT_TRUE(WaitForRows(f.StringGrid1, 3));
        // Lets any further events through before the exact count, so that a line wrongly added for
        // the fiscal movement would be seen.
        vcltest::ProcessEvents();
        EXPECT_EQ(f.StringGrid1->RowCount(), 3);
        EXPECT_EQ(f.StringGrid1->Cells(5, 2), "");
        EXPECT_EQ(f.StringGrid1->Cells(4, 2), "");
        EXPECT_EQ(f.StringGrid1->Cells(3, 2), "NORMAL");
        vcltest::SavePng(&f, "log_movimentacao");

        // The day browser lists the day from its first movement, the one before the opening too.
        f.RadioGroup1->SetItemIndex(1);
        EXPECT_FALSE(f.StringGrid1->isVisible());
        f.suiButton13Click(nullptr);
        f.qryLog->First();
        EXPECT_DOUBLE_EQ(f.qryLog->FieldByName("LOG_QTDE")->AsFloat(), 1); // 8 -> 9
        // The three physical movements are 8 to 9, 9 to 6 and 8 to 1. The fiscal one is left out,
        // as "Normal" is still chosen.
        EXPECT_EQ(f.qryLog->RecordCount(), 3);
        // The database was created within this test, so the day before has no movements.
        f.MonthCalendar1->SetDate(rtl::Date() - 1);
        f.suiButton13Click(nullptr);
        EXPECT_TRUE(f.qryLog->IsEmpty());
        f.Close();
        // Checked while the form object still exists: closing it, not destroying it, must end the
        // event registration.
        EXPECT_FALSE(f.IBEvents->Registered());
    }
}

} // namespace
