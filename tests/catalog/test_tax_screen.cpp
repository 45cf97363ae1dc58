// The tax-table screen on a real database: button states, the rate check, PIS/COFINS rows held
// on the screen and written at each row save, and the delete that takes the rows along.

#include "catalog/TaxLists.h"
#include "catalog/cadTabelaImpostosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Fixture with an empty database for each test. Rows() reads PISCOFINS directly, so it counts what
// is stored and not what the screen still holds.
class TaxScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Rows(int table)
    {
        return db().QueryValue("SELECT COUNT(*) FROM PISCOFINS WHERE COD_IMPOSTOS = ?", {table}).toInt();
    }
    std::unique_ptr<TestDatabase> t_;
};

// Follows one tax table from creation to deletion. The rows below it are saved one at a time, so
// their stored count is checked between steps, while a refused row stays pending on the screen.
TEST_F(TaxScreen, NewTableWithItsRowsSavedAndDeletedTogether)
{
    TcadTabelaImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // Nothing is open until a table is created or shown, so only creating and one other button are
    // available.
    EXPECT_FALSE(f.tbImpostos->Active());
    EXPECT_TRUE(f.suiButton1->Enabled() && f.suiButton10->Enabled());
    EXPECT_FALSE(f.suiButton3->Enabled() || f.suiButton7->Enabled() || f.suiButton8->Enabled());

    // F2 opens the dataset and starts a new record with the next key and default values already
    // filled in.
    vcltest::PressKey(nullptr, VK_F2);
    ASSERT_TRUE(f.tbImpostos->Active());
    EXPECT_EQ(f.tbImpostos->FieldByName("COD_IMPOSTOS")->AsInteger(), 1);
    EXPECT_EQ(f.tbImpostos->FieldByName("TIPO_ITEM")->AsString(), "00 - MERCADORIA");
    EXPECT_FALSE(f.suiButton1->Enabled() || f.suiButton2->Enabled() || f.suiButton4->Enabled() ||
                 f.suiButton10->Enabled());
    vcltest::Type(f.suiDBEdit1, "tributado");
    // Above 100 percent, so it is rejected on leaving the field: both the text and the dataset
    // field go back to 0.
    vcltest::Type(f.suiDBEdit11, "150");
    f.suiDBEdit9->SetFocus(); // leaving the field checks the rate
    EXPECT_EQ(f.suiDBEdit11->Text().toDouble(), 0);
    EXPECT_EQ(f.tbImpostos->FieldByName("ALIQ_FORA")->AsFloat(), 0);

    // Five rows: four with defaults, the fifth refused until it is filled.
    for (int n = 0; n < 4; ++n) {
        // The first button starts a row with defaults and the second stores it. The four rows are
        // in the table before F4 has saved the screen.
        vcltest::Press(f.suiButton16);
        vcltest::Press(f.suiButton17);
    }
    EXPECT_EQ(Rows(1), 4);
    vcltest::Press(f.suiButton16);
    // The defaults cover four rows only; the fifth starts without a tax but still gets the
    // starting date.
    EXPECT_TRUE(f.cbImposto->Text().isEmpty());
    EXPECT_EQ(f.edInicio->Text(), "01/01/2009");
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::Press(f.suiButton17);
    // An enabled save button means that the row is still waiting, with nothing written.
    EXPECT_TRUE(f.suiButton17->Enabled()); // still pending
    EXPECT_EQ(Rows(1), 4);
    f.cbImposto->SetItemIndex(f.cbImposto->Items().IndexOf("PIS"));
    f.suiDBComboBox8->SetItemIndex(f.suiDBComboBox8->Items().IndexOf("SAÍDA"));
    // Called by hand after the index is set. The direction has to come before the CST, because it
    // decides which CST list is offered.
    f.suiDBComboBox8Change(f.suiDBComboBox8);
    f.cbCst->SetItemIndex(f.cbCst->Items().IndexOf("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"));
    // A year of two digits. The date is later than the 01/01/2009 start of the stored rows, and
    // the period is expected to be taken already.
    f.edInicio->SetText("01/01/15");
    vcltest::ExpectDialog("O período informado já esta em uso!");
    vcltest::Press(f.suiButton17);
    EXPECT_EQ(Rows(1), 4);
    vcltest::SavePng(&f, "tabela-impostos");

    vcltest::ExpectDialog("O período informado já esta em uso!");
    vcltest::PressKey(nullptr, VK_F4); // the table is stored; the refused row keeps the screen editing
    EXPECT_TRUE(f.suiButton3->Enabled());
    f.suiDBComboBox8->SetItemIndex(f.suiDBComboBox8->Items().IndexOf("ENTRADA"));
    f.suiDBComboBox8Change(f.suiDBComboBox8);
    // The outgoing code is gone from the list and an incoming one is there, so the items were
    // replaced, not added to.
    EXPECT_EQ(f.cbCst->Items().IndexOf("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"), -1); // incoming list
    EXPECT_GE(f.cbCst->Items().IndexOf("98 - OUTRAS OPERAÇÕES DE ENTRADA"), 0);

    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    // Cancels the pending row only. The table saved by F4 and its four rows stay, and with nothing
    // pending the next F4 can finish.
    vcltest::Press(f.suiButton20);
    EXPECT_EQ(db().QueryValue("SELECT DESCRICAO FROM IMPOSTOS WHERE COD_IMPOSTOS = 1").toString(), "TRIBUTADO");
    EXPECT_EQ(Rows(1), 4);
    vcltest::ExpectDialog("Salvo com Sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_TRUE(f.suiButton2->Enabled() && f.suiButton4->Enabled() && f.suiButton1->Enabled());
    EXPECT_FALSE(f.suiDBEdit1->Enabled());

    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(nullptr, VK_F6);
    EXPECT_EQ(Rows(1), 0);
    // An invalid value means that the query returned no row, so the table itself is gone along
    // with its PISCOFINS rows.
    EXPECT_FALSE(db().QueryValue("SELECT 1 FROM IMPOSTOS").isValid());
}

// The CFOP lists: chosen items are stored whole up to the column's 255 characters, and a cut
// text still shows its item when the table is shown again.
TEST_F(TaxScreen, CfopTextsAreCutToTheirColumnAndShownAgain)
{
    // Takes the first title with this code, or an empty string if there is none. The size check
    // below then fails, which also guarantees a text that really has to be cut.
    const QString longTitle =
        catalog::TaxList("CFOP_ENTRADA_DENTRO").filter(QRegularExpression("^1\\.931 - ")).value(0);
    ASSERT_GT(longTitle.size(), 255);
    {
        // Lives in its own block so that it is destroyed before the second form opens; what that
        // one shows must come from the database.
        TcadTabelaImpostosF f(nullptr, &db());
        vcltest::ShowForm(&f);
        vcltest::PressKey(nullptr, VK_F2);
        vcltest::Type(f.suiDBEdit1, "revenda");
        auto choose = [](TDBComboBox* box, const QString& item) {
            // Index 0 is the empty item and -1 means not found, so only a real entry passes. The
            // signal is emitted because setting the index alone does not count as a choice.
            const int i = box->Items().IndexOf(item);
            ASSERT_GT(i, 0) << item.toStdString();
            box->SetItemIndex(i);
            emit box->activated(i);
        };
        choose(f.suiDBComboBox11, "5.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
        choose(f.suiDBComboBox14, longTitle);
        choose(f.suiDBComboBox12, "6.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
        vcltest::PressKey(f.suiDBComboBox12, VK_DELETE); // back to the empty item
        EXPECT_EQ(f.tbImpostos->FieldByName("CFOP_SAIDA_FORA")->AsString(), "");
        vcltest::PressKey(f.suiDBComboBox12, VK_ESCAPE);
        EXPECT_NE(QApplication::focusWidget(), f.suiDBComboBox12);
        // Written to the field directly, since no list item has this text. 300 characters must be
        // stored as the first 255 without an error.
        f.tbImpostos->FieldByName("CFOP_SAIDA_PAIS")->SetAsString(QString(300, 'A'));
        vcltest::ExpectDialog("Salvo com Sucesso!");
        vcltest::PressKey(nullptr, VK_F4);
    }
    auto stored = [this](const char* column) {
        return db().QueryValue(QStringLiteral("SELECT %1 FROM IMPOSTOS WHERE COD_IMPOSTOS = 1").arg(column)).toString();
    };
    EXPECT_EQ(stored("CFOP_SAIDA_DENTRO"), "5.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
    EXPECT_EQ(stored("CFOP_ENTRADA_DENTRO"), longTitle.left(255));
    EXPECT_EQ(stored("CFOP_SAIDA_PAIS"), QString(255, 'A'));
    EXPECT_EQ(stored("CFOP_SAIDA_FORA"), "");

    TcadTabelaImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.ShowTaxTable(1);
    // Only 255 characters were stored, yet the whole title is shown: the cut text is matched to
    // the item it came from.
    EXPECT_EQ(f.suiDBComboBox14->Text(), longTitle);
    EXPECT_EQ(f.suiDBComboBox11->Text(), "5.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
    EXPECT_EQ(f.suiDBComboBox13->ItemIndex(), -1); // no item holds that text
}

// Changes one value of a row that is already stored and checks that the same row is updated in
// place.
TEST_F(TaxScreen, AStoredRowIsChangedInItsFields)
{
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
    db().ExecSQL(
        "INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
        "INICIO_VIGENCIA) VALUES (1, 1, 'PIS', 'SAÍDA', 1, '01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA', 0.65, "
        "'2009-01-01')");
    TcadTabelaImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.edIncidencia->Enabled()); // until the tables open
    f.ShowTaxTable(1);
    // The grid shows just the leading code of the CST, not its full text.
    EXPECT_EQ(f.suiDBGrid4->Model()->data(f.suiDBGrid4->Model()->index(0, 2)).toString(), "01");
    EXPECT_EQ(f.edIncidencia->Text(), "0,65");
    EXPECT_FALSE(f.suiButton17->Enabled());
    f.edIncidencia->SetFocus();
    // Selected first so that the typed value replaces 0,65 instead of being added to it.
    f.edIncidencia->SelectAll();
    vcltest::Type(f.edIncidencia, "1,65");
    EXPECT_EQ(f.edIncidencia->Text(), "1,65");
    EXPECT_TRUE(f.suiButton17->Enabled());
    // While the change is pending, adding or removing a row is blocked until it is saved or
    // cancelled.
    EXPECT_FALSE(f.suiButton16->Enabled() || f.suiButton18->Enabled());
    // The period check has to leave out the row being saved, or its unchanged dates would clash
    // with its own stored copy.
    vcltest::Press(f.suiButton17); // same dates: no collision with itself
    EXPECT_EQ(db().QueryValue("SELECT INCIDENCIA FROM PISCOFINS WHERE COD_PISCOFINS = 1").toDouble(), 1.65);
    // Still one row, so the save updated it and did not insert another.
    EXPECT_EQ(Rows(1), 1);
    EXPECT_FALSE(f.suiButton17->Enabled());

    f.suiDBGrid4->SetFocus();
    // Enter moves the focus on from the grid.
    vcltest::PressKey(f.suiDBGrid4, VK_RETURN);
    EXPECT_NE(QApplication::focusWidget(), f.suiDBGrid4);
}

// Saves a row while its new tax table exists only on the screen. The row refers to the table's
// key, so the table has to be written first.
TEST_F(TaxScreen, ARowTypedForANewTableStoresTheTableFirst)
{
    TcadTabelaImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::PressKey(nullptr, VK_F2);
    vcltest::Type(f.suiDBEdit1, "isento");
    auto choose = [](TComboBox* box, const QString& item) {
        const int i = box->Items().IndexOf(item);
        ASSERT_GT(i, 0) << item.toStdString();
        box->SetItemIndex(i);
        emit box->activated(i);
    };
    choose(f.cbImposto, "COFINS"); // typed straight into the row fields, without "&Incluir"
    EXPECT_TRUE(f.suiButton17->Enabled());
    // The direction is chosen before the CST, as the code 98 used next belongs to the incoming
    // list.
    choose(f.suiDBComboBox8, "ENTRADA");
    choose(f.cbCst, "98 - OUTRAS OPERAÇÕES DE ENTRADA");
    f.edIncidencia->SetText("7,6");
    f.edInicio->SetText("01/01/2009");
    vcltest::Press(f.suiButton17);
    EXPECT_EQ(db().QueryValue("SELECT DESCRICAO FROM IMPOSTOS WHERE COD_IMPOSTOS = 1").toString(), "ISENTO");
    // The number is taken from the front of the chosen text: "98 - ..." is stored as 98.
    EXPECT_EQ(db().QueryValue("SELECT COD_CST FROM PISCOFINS WHERE COD_IMPOSTOS = 1").toInt(), 98);
    EXPECT_EQ(db().QueryValue("SELECT INCIDENCIA FROM PISCOFINS WHERE COD_IMPOSTOS = 1").toDouble(), 7.6);
}

} // namespace
