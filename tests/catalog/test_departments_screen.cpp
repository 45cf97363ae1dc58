// The departments screen on a real database: keys from the generator, the colour stored by name,
// type-ahead in the list and the database's refusal to delete a department in use.

#include "catalog/cadDepartamentoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests that need a database. GoogleTest builds a new fixture for each test, so
// rows left by one test are not carried over in t_. The tests count on DEPARTAMENTOS starting
// empty: the first generated key is expected to be 1. Forms declared in a test body are destroyed
// before t_, so the database outlives them.
class DepartmentsScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    std::unique_ptr<TestDatabase> t_;
};

TEST(ColorNames, TheSixteenStandardColoursByName)
{
    // Starts as a colour other than the expected one, so the check on clFuchsia passes only if
    // IdentToColor really wrote its result.
    TColor c = clBlack;
    EXPECT_TRUE(IdentToColor("clFuchsia", c));
    EXPECT_EQ(c, clFuchsia);
    EXPECT_FALSE(IdentToColor("clPink", c));
    EXPECT_EQ(ColorToIdent(clWhite), "clWhite");
    // A colour outside the sixteen has no name here and gives an empty string rather than a
    // number.
    EXPECT_TRUE(ColorToIdent(clMoneyGreen).isEmpty());
}

TEST_F(DepartmentsScreen, NewDepartmentsStoreTheirColourByName)
{
    TcadDepartamentosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(nullptr, VK_F2);
    // The key is already in the record while the insert is pending, before anything is saved.
    EXPECT_EQ(f.tbDepartamentos->FieldByName("COD_DEPARTAMENTO")->AsInteger(), 1);
    vcltest::Type(f.suiDBEdit3, "loja");
    // An expected dialog has to be announced before the key that raises it, because the dialog is
    // answered while PressKey is still running.
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    // No colour was picked, so this also fixes the default that a new department is stored with.
    EXPECT_EQ(db().QueryValue("SELECT COR FROM DEPARTAMENTOS WHERE COD_DEPARTAMENTO = 1").toString(), "clWhite");

    vcltest::PressKey(nullptr, VK_F2);
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::PressKey(nullptr, VK_F3); // no name: refused and still pending
    EXPECT_EQ(f.suiButton2->Caption(), "F3 - Salvar");
    // Typing continues in the same pending record, without a second F2. The lower-case name is
    // found below as DEPOSITO, so names are stored in capitals.
    vcltest::Type(f.suiDBEdit3, "deposito");
    f.suiColorBox1->SetSelected(clRed);
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(db().QueryValue("SELECT COR FROM DEPARTAMENTOS WHERE DEPARTAMENTO = 'DEPOSITO'").toString(), "clRed");
    vcltest::SavePng(&f, "departamentos");
}

TEST_F(DepartmentsScreen, TypeAheadAndRefusedDelete)
{
    // The lower-case name in row 2 shows that type-ahead ignores case. ALMOXARIFADO contains an M
    // but does not begin with one, so typing M must pass over it and stop at key 2.
    for (auto* row : {"(1, 'ALMOXARIFADO')", "(2, 'manutencao')", "(3, 'NOVIDADES')", "(4, 'PADARIA')"})
        db().ExecSQL(QStringLiteral("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES %1").arg(row));
    // REFERENCES without a column points at the primary key of DEPARTAMENTOS. The row inserted
    // next uses department 4, which is what makes the database refuse that delete.
    db().ExecDirect("CREATE TABLE T_USA_DEPARTAMENTO (ID INTEGER, COD_DEPARTAMENTO INTEGER REFERENCES DEPARTAMENTOS)");
    db().ExecSQL("INSERT INTO T_USA_DEPARTAMENTO (ID, COD_DEPARTAMENTO) VALUES (1, 4)");
    TcadDepartamentosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiDBGrid1, "M");
    EXPECT_EQ(f.tbDepartamentos->FieldByName("COD_DEPARTAMENTO")->AsInteger(), 2);

    f.tbDepartamentos->Locate("COD_DEPARTAMENTO", 4);
    // Two dialogs are expected from one key press, in this order: the confirmation, answered with
    // yes, then the outcome.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Departamento relacionado em outras telas!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM DEPARTAMENTOS").toInt(), 4);

    // Nothing refers to department 1, so the same steps succeed and the count drops from 4 to 3.
    f.tbDepartamentos->Locate("COD_DEPARTAMENTO", 1);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Departamento excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM DEPARTAMENTOS").toInt(), 3);
}

TEST_F(DepartmentsScreen, RowsArePaintedInTheirColours)
{
    for (auto* row :
         {"(1, 'ADEGA', 'clRed')", "(2, 'BAR', 'clBlack')", "(3, 'CAIXA', NULL)", "(4, 'DEPOSITO', 'clLime')"})
        db().ExecSQL(
            QStringLiteral("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO, COR) VALUES %1").arg(row));
    TcadDepartamentosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // Making the last row current keeps the selection off the first three, whose own colours are
    // checked below. The colour box must follow the record and turn the stored name back into a
    // colour.
    f.tbDepartamentos->Locate("COD_DEPARTAMENTO", 4);
    EXPECT_EQ(f.suiColorBox1->Selected(), clLime);
    vcltest::SavePng(&f, "departamentos-cores");
    TDBGrid* grid = f.suiDBGrid1;
    const QImage shot = grid->viewport()->grab().toImage();
    auto cell = [&](int row) { return grid->visualRect(grid->Model()->index(row, 1)); };
    // Samples a point near the top right corner of the cell, 4 pixels in and 3 down, to read the
    // fill and not the short name.
    auto background = [&](int row) { return shot.pixelColor(cell(row).topRight() + QPoint(-4, 3)); };
    EXPECT_EQ(background(0), QColor(Qt::red));
    EXPECT_EQ(background(1), QColor(Qt::black));
    EXPECT_EQ(background(2), ColorToQColor(clWindow)); // no colour: white
    // clLime and Qt::green are the same RGB value, so equality would mean the row's own colour had
    // replaced the selection.
    EXPECT_NE(background(3), QColor(Qt::green));       // the current row shows the selection
    // The name on black is written in a light colour.
    int lightest = 0;
    // Scans the whole cell because the position of the letters is not known. The black fill has
    // lightness 0, so only the text can raise the maximum.
    for (int y = cell(1).top(); y <= cell(1).bottom(); ++y)
        for (int x = cell(1).left(); x <= cell(1).right(); ++x)
            lightest = std::max(lightest, shot.pixelColor(x, y).lightness());
    EXPECT_GT(lightest, 200);
}

TEST_F(DepartmentsScreen, TwoConnectionsInsertingAtOnceGetDifferentKeys)
{
    // A second connection to the same database stands for another workstation. It is declared
    // before the forms so that it outlives the one using it.
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    TcadDepartamentosF a(nullptr, &db()), b(nullptr, &other);
    vcltest::ShowForm(&a);
    vcltest::ShowForm(&b);
    // Calling the handlers directly starts an insert in each form whichever has the focus. Both
    // records are pending together, so a key worked out from the saved rows alone would come out
    // the same twice.
    a.suiButton3Click(nullptr);
    b.suiButton3Click(nullptr);
    EXPECT_NE(a.tbDepartamentos->FieldByName("COD_DEPARTAMENTO")->AsInteger(),
              b.tbDepartamentos->FieldByName("COD_DEPARTAMENTO")->AsInteger());
    a.tbDepartamentos->Cancel();
    b.tbDepartamentos->Cancel();
}

} // namespace
