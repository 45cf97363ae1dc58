// The flavour, material and colour registers and the repeat-entry dialog on a real database:
// proposed codes, codes typed over or already used, blank descriptions, moves in the list and the
// code handed back.

#include "catalog/cadCoresU.h"
#include "catalog/cadMaterialU.h"
#include "catalog/cadQtdeTapeteU.h"
#include "catalog/cadSaboresU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Every test gets a database of its own from SetUp, and the forms are built on it through &db(). A
// form declared in a test body is destroyed at the end of that body, before the fixture lets go of
// t_, so no form outlives its database.
class SmallRegisters : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    // Reads the first value straight from the database, apart from the form's own data set, so a
    // check sees what was stored and not what is on the screen.
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    int Count(const QString& sql) { return Value(sql).toInt(); }
    std::unique_ptr<TestDatabase> t_;
};

// One form stays open through the whole test, so each step starts from the codes and the pending
// row that the step before it left. The box proposes one past the highest stored code: 1 on the
// empty table, 2 after code 1, 51 after code 50.
TEST_F(SmallRegisters, ColoursProposeTheNextCodeAndRefuseOneInUse)
{
    TcadCoresF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Cores");
    EXPECT_EQ(f.lblDescricao->Caption(), "cor*");
    EXPECT_EQ(f.FlatEdit1->Text(), "1"); // empty table
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);

    vcltest::Type(f.suiDBEdit3, "   ");
    vcltest::PressKey(nullptr, VK_F4); // blanks only: nothing stored
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR"), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);

    // Typing adds to what the box holds, and the three blanks are still there, so the box is
    // emptied first.
    f.suiDBEdit3->SetText("");
    vcltest::Type(f.suiDBEdit3, "azul");
    vcltest::PressKey(nullptr, VK_F4, TShiftState{ssAlt}); // the window's key, not the bar's
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR"), 0);
    vcltest::PressKey(nullptr, VK_F4);
    // The row is joined into one string, so a null in any of the three columns makes the whole
    // value null and the comparison fail. "azul" comes back in capitals, and the status is filled
    // in although nobody typed it.
    EXPECT_EQ(Value("SELECT COR_CODIGO || ':' || COR_DESCRICAO || ':' || COR_STATUS FROM CAD_COR").toString(),
              "1:AZUL:ATIVO");
    EXPECT_EQ(f.LastSavedCode, 1);
    EXPECT_EQ(f.FlatEdit1->Text(), "2");

    // Typing over the proposed 2 leaves a gap from 2 to 49. The next proposal goes on from 50 and
    // does not return to the gap.
    f.FlatEdit1->SetText("50");
    vcltest::Type(f.suiDBEdit3, "verde");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Value("SELECT COR_DESCRICAO FROM CAD_COR WHERE COR_CODIGO = 50").toString(), "VERDE");
    EXPECT_EQ(f.FlatEdit1->Text(), "51");

    f.FlatEdit1->SetText("50");
    vcltest::Type(f.suiDBEdit3, "roxo");
    // The dialog is announced before the key that raises it, because the answer must be waiting
    // when the save opens it.
    vcltest::ExpectDialog("Código já cadastrado!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR"), 2);
    EXPECT_EQ(Value("SELECT COR_DESCRICAO FROM CAD_COR WHERE COR_CODIGO = 50").toString(), "VERDE");
    // A refused save leaves the code of the last successful one, here the 50 of VERDE.
    EXPECT_EQ(f.LastSavedCode, 50);

    f.FlatEdit1->SetText("5X");
    // The handler is called directly, so the conversion error rises through this call to
    // EXPECT_THROW and does not pass through the event loop.
    EXPECT_THROW(f.suiButton2Click(nullptr), rtl::EConvertError);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR"), 2);

    // A colour of 100 characters, as the animals' coat colours.
    f.FlatEdit1->SetText("51");
    f.suiDBEdit3->SetText(QString(100, QChar('C')));
    vcltest::PressKey(nullptr, VK_F4);
    // CHAR_LENGTH counts characters, so 100 shows that nothing was cut off.
    EXPECT_EQ(Value("SELECT CHAR_LENGTH(COR_DESCRICAO) FROM CAD_COR WHERE COR_CODIGO = 51").toInt(), 100);
    vcltest::SavePng(&f, "cadastro-cores");

    // A colour an animal uses is refused by the database and stays.
    db().ExecSQL("INSERT INTO CAD_CRIACAO (CRIACAO_CODIGO, CRIACAO_NOME, COR_CODIGO) VALUES (1, 'REX', 1)");
    // Moving to a stored row drops the pending entry, and the same button then deletes instead of
    // cancelling. That is why its caption is checked before F5.
    ASSERT_TRUE(f.tbCadastro->Locate("COR_CODIGO", 1));
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Excluir");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR WHERE COR_CODIGO = 1"), 1);
    ASSERT_TRUE(f.tbCadastro->Locate("COR_CODIGO", 50));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F5);
    // Codes 1, 50 and 51 were stored. 1 was refused and 50 went, which leaves two.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COR"), 2);
}

// The caller reads LastSavedCode after the form closes, and 0 tells it that nothing was saved.
TEST_F(SmallRegisters, MaterialsHandBackTheSavedCodeOrZero)
{
    {
        TcadMaterialF f(nullptr, &db());
        vcltest::ShowForm(&f);
        vcltest::Type(f.suiDBEdit3, "algodao");
        f.close();
        EXPECT_EQ(f.LastSavedCode, 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_MATERIAL"), 0); // closing drops the pending row
    }
    TcadMaterialF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiDBEdit3, "seda");
    vcltest::PressKey(nullptr, VK_F4);
    // The abandoned "algodao" used up no code: the table is still empty, so "seda" gets 1.
    EXPECT_EQ(f.LastSavedCode, 1);
    EXPECT_EQ(Value("SELECT MATERIAL_STATUS FROM CAD_MATERIAL WHERE MATERIAL_CODIGO = 1").toString(), "ATIVO");
    // Escape in the list goes to the description.
    f.suiDBGrid1->SetFocus();
    vcltest::PressKey(f.suiDBGrid1, VK_ESCAPE);
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);
}

TEST_F(SmallRegisters, FlavoursMovesInTheListDropThePendingRowAndEnterSaves)
{
    db().ExecSQL("INSERT INTO CAD_SABOR (SABOR_CODIGO, SABOR_DESCRICAO) VALUES (3, 'CALABRESA')");
    db().ExecSQL("INSERT INTO CAD_SABOR (SABOR_CODIGO, SABOR_DESCRICAO) VALUES (7, 'MUSSARELA')");
    TcadSaboresF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Tabela de Preço");
    EXPECT_EQ(f.FlatEdit1->Text(), "8");
    // The new entry with no description is dropped by the move, which proceeds.
    ASSERT_TRUE(f.tbCadastro->Locate("SABOR_CODIGO", 7));
    // The move itself opens the row it lands on for editing, so Pending is pEdit before anything
    // has been typed.
    EXPECT_EQ(f.Pending(), TCodeDescRegisterF::pEdit);
    EXPECT_EQ(f.FlatEdit1->Text(), "7");
    EXPECT_EQ(f.suiDBEdit3->Text(), "MUSSARELA");
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Excluir");
    vcltest::Type(f.suiDBEdit3, " BUFALA");
    // The caption turns on the first typed change. Pending was already pEdit while it still read
    // "F5 - Excluir".
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Value("SELECT SABOR_DESCRICAO FROM CAD_SABOR WHERE SABOR_CODIGO = 7").toString(), "MUSSARELA BUFALA");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_SABOR"), 2);

    // Down drops the typed new row; Enter in the list stores the current row as it is.
    vcltest::Type(f.suiDBEdit3, "portuguesa");
    vcltest::PressKey(f.suiDBEdit3, VK_DOWN);
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBGrid1);
    // Going down into the list opens no row in place of the dropped one, unlike the Locate above,
    // which ended in pEdit.
    EXPECT_EQ(f.Pending(), TCodeDescRegisterF::pNone);
    vcltest::PressKey(f.suiDBGrid1, VK_ESCAPE); // nothing in this register
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBGrid1);
    ASSERT_TRUE(f.tbCadastro->Locate("SABOR_CODIGO", 3));
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_SABOR"), 2);
    EXPECT_EQ(Value("SELECT SABOR_DESCRICAO FROM CAD_SABOR WHERE SABOR_CODIGO = 3").toString(), "CALABRESA");
}

// RepeatCount stays 0 until a valid number is confirmed, so a caller can tell a closed dialog from
// an accepted one. The box proposes 1, but that proposal does not count until the button is
// pressed.
TEST_F(SmallRegisters, RepeatDialogCount)
{
    {
        TcadQtdeTapeteF f;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.RepeatCount, 0);
        EXPECT_EQ(f.FlatEdit1->Text(), "1");
        f.FlatEdit1->SetText("");
        vcltest::Type(f.FlatEdit1, "3");
        vcltest::Press(f.FlatButton2);
        EXPECT_EQ(f.RepeatCount, 3);
        EXPECT_EQ(f.ModalResult(), mrOk);
    }
    TcadQtdeTapeteF f;
    vcltest::ShowForm(&f);
    // A fraction is no whole number of repeats. The conversion error leaves the dialog open, and
    // closing it afterwards still hands back 0.
    f.FlatEdit1->SetText("2,5");
    EXPECT_THROW(f.FlatButton2Click(nullptr), rtl::EConvertError);
    EXPECT_TRUE(f.isVisible());
    f.close(); // the window's close box
    EXPECT_EQ(f.RepeatCount, 0);
}

} // namespace
