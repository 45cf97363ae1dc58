// The product-group screen on a real database: keys from the generator, the tax table of a new
// group, the default mark, both refusals, the opener's result and the printers per station.

#include "catalog/CadGrupospU.h"
#include "catalog/CatalogScreens.h"
#include "catalog/GroupPrinters.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Works the product-group screen with keys and menu handlers on a test database created for each
// test, then compares the form's fields, captions and SavedGroupCode with the stored rows. The
// form receives the database and a station number, and its option flags are set before it is
// shown. The default mark is checked twice, in the table through Defaults and on the screen by
// looking at the pixels the grid painted.
class GroupsScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    QString Defaults()
    {
        // LIST joins the codes with commas, so "2" proves that exactly one group is marked. With
        // none marked the value is NULL, which reads as an empty string.
        return db().QueryValue("SELECT LIST(CODIGO_GRUPO) FROM GRUPO WHERE GRUPO_PADRAO = 'S'").toString();
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(GroupsScreen, NewGroupsTakeGeneratorKeysAndTheLowestTaxTable)
{
    TCadGrupospF f(nullptr, &db(), 1);
    // Opens the form directly on a new row; the flag below keeps it open after F4 so that a second
    // group can be added. Without that second flag a save closes the form.
    f.InsertOnShow = true;
    f.StayOpenAfterSave = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbGrupos->FieldByName("CODIGO_GRUPO")->AsInteger(), 1);
    // No tax table exists yet, so the new group gets 0.
    EXPECT_EQ(f.tbGrupos->FieldByName("COD_IMPOSTOS")->AsInteger(), 0);
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiDBComboBox3->Items()[0], "NENHUMA");
    // NENHUMA holds index 0, so a real printer stands at 1 or later; a missing one would give -1
    // and fail as well.
    EXPECT_GE(f.suiDBComboBox3->Items().IndexOf("Mirav PDF"), 1);
    vcltest::Type(f.suiDBEdit3, "bebidas");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(f.SavedGroupCode, 1);
    EXPECT_EQ(f.suiButton2->Caption(), "F3 - Alterar");

    // The higher code is inserted first, so taking the first inserted table instead of the lowest
    // code would give 7 and fail.
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (7, 'B')");
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (4, 'A')");
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_EQ(f.tbGrupos->FieldByName("CODIGO_GRUPO")->AsInteger(), 2);
    EXPECT_EQ(f.tbGrupos->FieldByName("COD_IMPOSTOS")->AsInteger(), 4);
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::PressKey(nullptr, VK_F4); // no name: refused, still pending
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    vcltest::Type(f.suiDBEdit3, "lanches");
    vcltest::PressKey(nullptr, VK_F4);
    // The refused save did not use up the key: the same pending row is saved with code 2.
    EXPECT_EQ(f.SavedGroupCode, 2);
    vcltest::SavePng(&f, "grupos");
}

// Rows of the list that show the default mark in "Pd." (its green), by group name.
QStringList MarkedRows(TCadGrupospF& f)
{
    QStringList marked;
    TDBGrid* grid = f.suiDBGrid1;
    // The picture is taken once from what is painted, so only rows visible in the viewport can be
    // judged.
    const QImage shot = grid->viewport()->grab().toImage();
    for (int row = 0; row < grid->Model()->rowCount(); ++row) {
        const QRect cell = grid->visualRect(grid->Model()->index(row, 0));
        // Gathers the distinct colours of the first column's cell. One pixel of exactly clGreen
        // counts as the mark; an unmarked cell may have two colours at most, so text in another
        // colour is noticed too.
        QSet<QRgb> colours;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) colours << shot.pixel(x, y);
        if (colours.contains(ColorToQColor(clGreen).rgb()))
            marked << grid->Model()->data(grid->Model()->index(row, 2)).toString();
        else EXPECT_LE(colours.size(), 2) << "no text in Pd."; // its background, maybe a grid line
    }
    return marked;
}

TEST_F(GroupsScreen, DefaultMarkMovesAndIsRemoved)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'A', 'S')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (2, 'B', 'N')");
    // The mark is left NULL here, which must count as unmarked just like 'N'.
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'C')");
    TCadGrupospF f(nullptr, &db(), 1);
    vcltest::ShowForm(&f);
    EXPECT_EQ(MarkedRows(f), QStringList{"A"});
    vcltest::SavePng(&f, "grupos-padrao");
    EXPECT_EQ(f.suiDBGrid1->Model()->data(f.suiDBGrid1->Model()->index(1, 1)).toString(), "02");
    f.tbGrupos->Locate("CODIGO_GRUPO", 2);
    // The popup handler sets the menu caption from the current row, so it must run after Locate
    // and before the caption is read.
    f.suiPopupMenu1Popup(nullptr);
    EXPECT_EQ(f.Definircomopadro1->Caption(), "&Definir como padrão");
    f.Definircomopadro1Click(nullptr);
    // Only "2" is left, so setting the new default also took the mark from group 1.
    EXPECT_EQ(Defaults(), "2");
    EXPECT_EQ(MarkedRows(f), QStringList{"B"});
    f.suiPopupMenu1Popup(nullptr);
    EXPECT_EQ(f.Definircomopadro1->Caption(), "&Remover do padrão");
    // The same menu item is a toggle: on the group that is already the default it removes the
    // mark, leaving no default at all.
    f.Definircomopadro1Click(nullptr);
    EXPECT_EQ(Defaults(), "");
    EXPECT_TRUE(MarkedRows(f).isEmpty());
}

TEST_F(GroupsScreen, SystemGroupsAndGroupsInUseAreNotDeleted)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (0, 'SISTEMA')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'USADO')");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO_GRUPO) VALUES (1, 'REFRIGERANTE COLA', 3)");
    TCadGrupospF f(nullptr, &db(), 1);
    vcltest::ShowForm(&f);
    f.tbGrupos->Locate("CODIGO_GRUPO", 0);
    // Group 0 is refused at once, without the question that comes first for group 3.
    vcltest::ExpectDialog("Grupo padrão do sistema. Não pode ser excluído!");
    vcltest::PressKey(nullptr, VK_F5);
    f.tbGrupos->Locate("CODIGO_GRUPO", 3);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    // The refusal comes after the yes and names the product that still belongs to the group.
    vcltest::ExpectDialog("REFRIGERANTE COLA Contém este grupo. Favor alterar o grupo do produto!");
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM GRUPO").toInt(), 2);
}

TEST_F(GroupsScreen, OpenedFromTheProductFormSaveClosesAndCancelLeavesZero)
{
    {
        TCadGrupospF f(nullptr, &db(), 1);
        f.InsertOnShow = true;
        vcltest::ShowForm(&f);
        vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
        vcltest::PressKey(nullptr, VK_F4);
        // After the refused save the row is still pending, so F5 cancels it here and does not
        // delete.
        vcltest::PressKey(nullptr, VK_F5);
        EXPECT_EQ(f.SavedGroupCode, 0);
    }
    TCadGrupospF f(nullptr, &db(), 1);
    f.InsertOnShow = true;
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiDBEdit3, "padaria");
    vcltest::PressKey(nullptr, VK_F4);
    // The exact code is not checked, since the cancelled row before may have taken a key from the
    // generator.
    EXPECT_GT(f.SavedGroupCode, 0);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(GroupsScreen, PrintersPerStationAreKeptApart)
{
    db().ExecSQL("UPDATE EMPRESA SET EMPRESA_IMPGRUPOCAIXA = 'S'");
    db().ExecSQL("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (2, '2')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (5, 'BEBIDAS')");
    for (int station : {1, 2}) {
        TCadGrupospF f(nullptr, &db(), station);
        f.StayOpenAfterSave = true;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.suiDBComboBox3->Text(), "NENHUMA");
        vcltest::PressKey(nullptr, VK_F3);
        // Station 1 saves "no printer" and station 2 saves a real one, so a value leaking from one
        // station to the other would show.
        f.suiDBComboBox3->SetItemIndex(station == 1 ? 0 : f.suiDBComboBox3->Items().IndexOf("Mirav PDF"));
        vcltest::PressKey(nullptr, VK_F4);
    }
    EXPECT_EQ(catalog::GroupPrinters(db(), 5, 1), (QStringList{"NENHUMA", "NENHUMA", "NENHUMA"}));
    EXPECT_EQ(catalog::GroupPrinters(db(), 5, 2), (QStringList{"Mirav PDF", "NENHUMA", "NENHUMA"}));
    EXPECT_EQ(catalog::GroupPrinters(db(), 5, 3), (QStringList{"NENHUMA", "NENHUMA", "NENHUMA"}));
    // Station 1 has its own row even though it chose NENHUMA, and asking for station 3 above
    // created none.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM CAD_IMPGRUPO").toInt(), 2);
}

TEST(CatalogRegistration, MainWindowOpensTheRegisters)
{
    catalog::RegisterScreens();
    for (const char* screen : {"TCadGrupospF", "TcadSubGrupoF", "TcadDepartamentosF", "TCadProdutosBasicoF",
                               "TcadPrecoPizzaF", "TcadIngredientesF", "TcadDeptoEstoqueF", "TconsultaValidadeF"}) {
        EXPECT_TRUE(PrincipalScreens::Available(screen)) << screen;
        // Takes each screen out of the registry again, so that the registration does not reach
        // other tests in the same process.
        PrincipalScreens::Unregister(screen);
    }
}

} // namespace
