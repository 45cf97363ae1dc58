// The laundry board with a fixed clock: which lines it lists, the cell colours, starting and
// finishing marked rows for one employee, undoing, and the refresh after the last input.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "services/laundry/cadProducaoLavanderiaRules.h"
#include "services/laundry/cadProducaoLavanderiaU.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace cadProducaoLavanderiaRules;

// Date-times count in days, so 10.0 / 24 is ten in the morning. The stamps and the refresh caption
// checked below come from this value.
const rtl::TDateTime kAgora = rtl::EncodeDate(2026, 5, 5) + 10.0 / 24;

class LaundryBoard : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The clock is shared by the whole process, so TearDown has to put the real one back for
        // the tests that follow.
        Clock() = [] { return kAgora; };
        // The lambda reads employee_ when it is called, so a test changes the answer by assigning
        // the field, even after the form exists. It holds this fixture's address and must be
        // removed before the fixture goes.
        TcadProducaoLavanderiaF::EmployeeLookup() = [this](TDatabase*) { return employee_; };
        db().ExecSQL("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (4, 'MARIA')");
        db().ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, FANTASIA) VALUES (1, 'JOAO')");
        int g = 0;
        // Groups are numbered 1 to 4 and each gets one product with the same number, so the
        // product passed to Line also picks the group: 3 is COMPLETO, 4 is OUTRO.
        for (const char* group : {"LAVAR", "PASSAR", "COMPLETO", "OUTRO"}) {
            ++g;
            db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (?, ?)", {g, group});
            db().ExecSQL(
                "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (?, ?, 'ATIVO', ?)",
                {g, QString::fromLatin1(group), g});
        }
        // Pick-up is 3 hours ahead for sale 100 and 5 hours for sale 101, which puts CAMISA before
        // the lines of 101.
        Sale(100, 3.0 / 24, QVariant());
        Sale(101, 5.0 / 24, QVariant());
        Sale(102, 1, "S"); // deleted
        Line(100, 1, 1, "CAMISA");
        Line(101, 1, 2, "CALCA");
        Line(101, 2, 3, "EDREDOM");
        // The cancelled quantity of 1 equals the line's quantity, so nothing of it is left to
        // launder.
        Line(101, 3, 1, "CANCELADO", 1);
        Line(101, 4, 4, "SABAO");
        Line(102, 1, 1, "EXCLUIDA");
    }
    void TearDown() override
    {
        Clock() = [] { return rtl::Now(); };
        TcadProducaoLavanderiaF::EmployeeLookup() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // pickupIn is in days counted from kAgora, and a null deleted leaves the sale in force. The
    // sale itself is dated one day earlier.
    void Sale(int nf, double pickupIn, QVariant deleted)
    {
        db().ExecSQL(
            "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, VALIDADE_ORC, EXCLUIDO) VALUES (?, 1, ?, ?, ?)",
            {nf, rtl::DateTimeToQDateTime(kAgora - 1), rtl::DateTimeToQDateTime(kAgora + pickupIn), deleted});
    }
    void Line(int nf, int line, int product, const char* text, QVariant cancelled = QVariant())
    {
        db().ExecSQL("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, SERVICO, QTDECANCELADA)"
                     " VALUES (?, ?, ?, 1, ?, ?)",
                     {nf, line, product, text, cancelled});
    }
    TDatabase& db() { return *t_->Database(); }
    // Walks the form's own dataset and leaves it on the first row, so a test that needs another
    // current row must move there after this call.
    QStringList Listed(TcadProducaoLavanderiaF& f)
    {
        QStringList out;
        for (f.qryProducao->First(); !f.qryProducao->Eof(); f.qryProducao->Next())
            out << f.qryProducao->FieldByName("SERVICO")->AsString();
        f.qryProducao->First();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
    int employee_ = 4;
};

TEST(LaundryRules, StageAndPickupWarning)
{
    const rtl::TDateTime now = rtl::EncodeDate(2026, 5, 5) + 0.5;
    // Three hours ahead warns and five does not, so the limit lies between them. A pick-up time
    // already past warns too.
    EXPECT_TRUE(PickupNear(now + 3.0 / 24, now));
    EXPECT_FALSE(PickupNear(now + 5.0 / 24, now));
    EXPECT_TRUE(PickupNear(now - 1, now));
    EXPECT_EQ(Stage(false, false), TStage::Aguardando);
    // A finish without a start still counts as waiting; the last colour case below expects the
    // same.
    EXPECT_EQ(Stage(false, true), TStage::Aguardando);
    EXPECT_EQ(Stage(true, false), TStage::EmProducao);
    EXPECT_EQ(Stage(true, true), TStage::Concluido);
}

TEST(LaundryColours, WaitingStartedAndDone)
{
    // The waiting rows give -1 when the pick-up is 5 hours away or the cell is not the pick-up
    // cell. A started or finished row keeps its own colour whatever the hours.
    struct Case {
        bool start, finish, pickupCell;
        double hours;
        int color;
    } cases[] = {{false, false, true, 3, 0x0000FF}, {false, false, true, 5, -1},      {false, false, false, 3, -1},
                 {true, false, true, 3, 0xFFFF00},  {true, true, true, -2, 0x00FF00}, {false, true, true, 3, 0x0000FF}};
    for (const Case& c : cases)
        EXPECT_EQ(CellColor(c.start, c.finish, c.pickupCell, kAgora + c.hours / 24, kAgora), c.color) << c.hours;
}

TEST_F(LaundryBoard, ListsOpenLaundryLinesAndStampsMarkedRows)
{
    TcadProducaoLavanderiaF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenList();
    // Waiting lines by pick-up time; cancelled lines, deleted sales and other groups never appear.
    EXPECT_EQ(Listed(f), QStringList({"CAMISA", "CALCA", "EDREDOM"}));

    // One marked row: only the current row is started.
    f.qryProducao->SetRecNo(2);
    // The mark is on grid row 0 while the dataset stands on record 2. CALCA being stamped shows
    // that with a single mark the current record decides, not the marked row.
    f.suiDBGrid1->SelectRow(0, true);
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU = 4").toInt(), 1);
    EXPECT_EQ(db().QueryValue("SELECT SERVICO FROM VENDAITEM WHERE USUARIO_INICIOU = 4").toString(), "CALCA");
    EXPECT_EQ(f.qryProducao->FieldByName("SERVICO")->AsString(), "CALCA"); // back on the same line
    EXPECT_EQ(f.qryProducao->FieldByName("FUNC_INICIOU")->AsString(), "MARIA");

    // Three marked rows are finished for one employee, each with the clock's time.
    for (int i = 0; i < 3; ++i) f.suiDBGrid1->SelectRow(i, true);
    // CAMISA and EDREDOM were never started, yet they are finished along with CALCA, so finishing
    // does not require a start.
    vcltest::Press(f.FlatButton2);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_CONCLUIU = 4 AND USUARIO_CONCLUIU_HORA = ?",
                              {rtl::DateTimeToQDateTime(kAgora)})
                  .toInt(),
              3);
    vcltest::SavePng(&f, "producao_lavanderia");

    // A cancelled lookup changes nothing; undoing clears the stamps of the current row.
    employee_ = -1;
    // The marks are taken off again, so the next press concerns just the current row, CAMISA.
    for (int i = 0; i < 3; ++i) f.suiDBGrid1->SelectRow(i, false);
    f.qryProducao->First();
    vcltest::Press(f.FlatButton1);
    // The one start still counted is CALCA's from the first press.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU IS NOT NULL").toInt(), 1);
    // The menu handler is called directly. Three lines were finished and one is undone, which
    // leaves two.
    f.DesfazerFim1Click(nullptr);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_CONCLUIU IS NOT NULL").toInt(), 2);
}

TEST_F(LaundryBoard, RefreshAfterTheLastInputAndNeverWhenEmpty)
{
    TcadProducaoLavanderiaF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenList();
    // Opening the list does not start the countdown; it takes an input.
    EXPECT_FALSE(f.Timer3->Enabled());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the timer can be checked on the next line
    // without running the event loop.
    QCoreApplication::sendEvent(f.suiDBGrid1, &key);
    EXPECT_TRUE(f.Timer3->Enabled());
    EXPECT_EQ(f.Timer3->Interval(), 4000);
    // Written straight to the table, past the form, so the change has to come in through the
    // refresh. EDREDOM shares sale 101, and so its pick-up time, with CALCA.
    db().ExecSQL("UPDATE VENDAITEM SET USUARIO_INICIOU_HORA = ? WHERE SERVICO = 'EDREDOM'",
                 {rtl::DateTimeToQDateTime(kAgora)});
    vcltest::FireTimer(f.Timer3);
    // The caption shows the fixed clock's ten o'clock, not the machine's time.
    EXPECT_EQ(f.lblAtualizacao->Caption(), "10:00:00");
    EXPECT_EQ(Listed(f), QStringList({"CAMISA", "CALCA", "EDREDOM"})); // items not started come first

    db().ExecSQL("DELETE FROM VENDAITEM");
    f.OpenList();
    // This line belongs to an open sale and a laundry group, so the board would list it if the
    // timer did reload the empty list.
    db().ExecSQL(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, SERVICO) VALUES (100, 9, 1, 1, 'NOVA')");
    vcltest::FireTimer(f.Timer3);
    EXPECT_TRUE(f.qryProducao->IsEmpty()); // an empty board waits for the next opening

    // The handler is called directly with the new width; the window itself is not resized here.
    f.FormCanResize(1322);
    EXPECT_EQ(f.suiDBGrid1->Columns(1)->Width(), 200);
    EXPECT_EQ(f.suiDBGrid1->Columns(3)->Width(), 300);
}

} // namespace
