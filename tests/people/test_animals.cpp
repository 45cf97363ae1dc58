// The customers' animals and the registers of their classifications on a real database: the
// tables the generic register may edit, keys, refusals, type-ahead, picks in the drop-down grid,
// dates and photos written as bitmaps.

#include "PeopleFixture.h"
#include "people/cadCriacaoU.h"
#include "people/cadGenericoU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QDir>
#include <QImage>

namespace {

class Animals : public PeopleTest {
protected:
    void AddRow(const QString& table, int code, const QString& description)
    {
        // The key and description columns come from the same list the register uses, and a table
        // outside that list throws before any SQL is built.
        const TGenericTable t = GenericTableOf(table);
        Exec("INSERT INTO " + t.Table + " (" + t.Key + ", " + t.Description + ") VALUES (?, ?)", {code, description});
    }
    // A null result counts as 0, since QVariant::toInt gives 0 for it.
    int Count(const QString& sql, const QVariantList& params = {}) { return Value(sql, params).toInt(); }
    // Writes a one-colour picture and returns its path. The size is part of the file name, so
    // pictures of different sizes do not overwrite each other.
    QString Jpeg(int w, int h)
    {
        const QString path = QDir(vcltest::OutputFolder()).filePath(QString("animal-%1x%2.jpg").arg(w).arg(h));
        QDir().mkpath(vcltest::OutputFolder());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
};

TEST(GenericRegisterTables, OnlyTheFiveTablesWithTheirFixedColumns)
{
    struct Case {
        const char* table;
        const char* key;
        const char* description;
    };
    for (const Case& c :
         {Case{"CAD_RACA", "RACA_CODIGO", "RACA_DESCRICAO"}, Case{"CAD_PORTE", "PORTE_CODIGO", "PORTE_DESCRICAO"},
          Case{"CAD_COMPORTAMENTO", "COMPORTAMENTO_CODIGO", "COMPORTAMENTO_DESCRICAO"},
          Case{"CAD_PELAGEM", "PELAGEM_CODIGO", "PELAGEM_DESCRICAO"}, Case{"CAD_COR", "COR_CODIGO", "COR_DESCRICAO"}}) {
        const TGenericTable t = GenericTableOf(c.table);
        EXPECT_EQ(t.Key, c.key);
        EXPECT_EQ(t.Description, c.description);
    }
    // Names cannot be bound as SQL parameters, so the lookup must match a listed name exactly.
    // Another case, appended SQL, the empty string and the species table, which has a form of its
    // own, all throw.
    for (const char* bad : {"CLIENTES", "cad_raca", "CAD_RACA; DELETE FROM CLIENTES", "", "CAD_ESPECIE"})
        EXPECT_THROW(GenericTableOf(bad), rtl::Exception) << bad;
}

TEST(AnimalPhotoSize, TwoStepsOf500Pixels)
{
    struct Case {
        QSize in, out;
    };
    // Width is limited to 500 first, then height, and the other side follows in proportion with
    // the fraction dropped. 2000x3000 becomes 500x750 and then 333x500 (500*500/750 = 333.3).
    // 501x333 gives 332 because 333*500/501 is 332.3. A picture within both limits, 300x200, is
    // not enlarged.
    for (const Case& c : {Case{{1000, 800}, {500, 400}}, Case{{400, 1000}, {200, 500}}, Case{{300, 200}, {300, 200}},
                          Case{{2000, 3000}, {333, 500}}, Case{{501, 333}, {500, 332}}})
        EXPECT_EQ(CriacaoRules::ScaledPhotoSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST_F(Animals, GenericRegisterOnCoatsInInsertMode)
{
    TcadGenericoF f(nullptr, &db());
    // The table, captions and mode are set before the form is shown, because the show handler is
    // where the table name is looked up.
    f.TargetTable = "CAD_PELAGEM";
    f.FormCaption = "Cadastro Pelagem";
    f.FieldLabel = "Pelagem";
    f.InsertMode = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Cadastro Pelagem");
    EXPECT_EQ(f.lblDescricao->Caption(), "Pelagem*");
    EXPECT_EQ(f.dbgLista->Columns(1)->TitleCaption(), "Pelagem");
    EXPECT_EQ(f.tbCadastro->State(), dsInsert);
    // While a row is being inserted the buttons mean save and cancel. Outside an insert the same
    // F3 deletes, as the breed test below shows.
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiButton3->Caption(), "F3 - Cancelar");
    EXPECT_FALSE(f.suiButton1->Enabled());

    // Blanks alone do not fill a required field. The expected message is scripted before the key
    // press, because the dialog opens while that key is being handled.
    vcltest::Type(f.edtDescricao, "   ");
    vcltest::ExpectDialog("Favor preencher os campos obrigatórios!");
    vcltest::PressKey(f.edtDescricao, VK_RETURN);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PELAGEM"), 0);

    // Empties the field so that the stored description is exactly the word typed next.
    f.edtDescricao->SetText("");
    vcltest::Type(f.edtDescricao, "curta");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(f.edtDescricao, VK_RETURN); // Enter saves
    // The first key in an empty table is 1, and the lower-case text is stored in capitals. Joining
    // both columns checks them in one comparison.
    EXPECT_EQ(Value("SELECT PELAGEM_CODIGO || ':' || PELAGEM_DESCRICAO FROM CAD_PELAGEM").toString(), "1:CURTA");
    EXPECT_EQ(f.tbCadastro->State(), dsInsert); // the next row is started
    vcltest::Type(f.edtDescricao, "longa");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Count("SELECT MAX(PELAGEM_CODIGO) FROM CAD_PELAGEM"), 2);
    vcltest::SavePng(&f, "cadastro-generico");
    vcltest::PressKey(f.edtDescricao, VK_ESCAPE); // Escape in the description closes
    EXPECT_FALSE(f.isVisible());
    // Escape came while the row started after the second save was still open, so the count of 2
    // shows that this unfinished row was not written.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PELAGEM"), 2);
}

TEST_F(Animals, GenericRegisterRefusesATableOutsideTheList)
{
    TcadGenericoF f(nullptr, &db());
    f.TargetTable = "CLIENTES";
    // The handler is called directly so that its exception reaches the assertion. The table must
    // also stay closed, which shows that the name is refused before anything is opened.
    EXPECT_THROW(f.FormShow(nullptr), rtl::Exception);
    EXPECT_FALSE(f.tbCadastro->Active());
}

TEST_F(Animals, UsedBreedIsRefusedAndTypeAheadTakesOneLetter)
{
    AddRow("CAD_RACA", 1, "GOLDEN");
    AddRow("CAD_RACA", 2, "OVELHEIRO");
    AddRow("CAD_RACA", 3, "PASTOR");
    AddRow("CAD_RACA", 4, "POODLE");
    AddCustomer(1, "ANA");
    // REX refers to breed 3, which makes PASTOR a breed in use and leaves POODLE (4) free to be
    // deleted.
    Exec("INSERT INTO CAD_CRIACAO (CRIACAO_CODIGO, CRIACAO_NOME, RACA_CODIGO, CLIENTE_CODIGO) VALUES (1, 'REX', 3, 1)");

    TcadGenericoF f(nullptr, &db());
    f.TargetTable = "CAD_RACA";
    f.FieldLabel = "Raça";
    vcltest::ShowForm(&f);
    // The letter P stops at PASTOR, the first match by name. Had the letters been gathered, the O
    // that follows would have made PO and moved to POODLE.
    vcltest::Type(f.dbgLista, "p");
    EXPECT_EQ(f.tbCadastro->FieldByName("RACA_DESCRICAO")->AsString(), "PASTOR");
    vcltest::Type(f.dbgLista, "o"); // O alone, not PO
    EXPECT_EQ(f.tbCadastro->FieldByName("RACA_DESCRICAO")->AsString(), "OVELHEIRO");

    f.tbCadastro->Locate("RACA_CODIGO", 3);
    // Two dialogs are scripted in the order they appear: the question, then the refusal. The row
    // must survive, and the cursor must still be on it afterwards.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_RACA WHERE RACA_CODIGO = 3"), 1);
    EXPECT_EQ(f.tbCadastro->FieldByName("RACA_CODIGO")->AsInteger(), 3);

    f.tbCadastro->Locate("RACA_CODIGO", 4);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_RACA"), 3);
}

TEST_F(Animals, SpeciesRegisterCaptionsAndKeys)
{
    // This form is given no TargetTable or captions: it brings its own table, title and field
    // label.
    TcadEspecieF f(nullptr, &db());
    f.InsertMode = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Espécies");
    EXPECT_EQ(f.lblDescricao->Caption(), "Espécie*");
    EXPECT_EQ(f.dbgLista->Columns(1)->TitleCaption(), "Espécie");
    vcltest::Type(f.edtDescricao, "cão");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Value("SELECT ESPECIE_DESCRICAO FROM CAD_ESPECIE WHERE ESPECIE_CODIGO = 1").toString(), "CÃO");
    // Saving in insert mode has already begun another row, so F3 cancels here and deletes nothing.
    // The cursor returns to the saved species, whose code 1 is displayed with two digits.
    vcltest::PressKey(nullptr, VK_F3); // cancels the next row
    EXPECT_EQ(f.tbCadastro->FieldByName("ESPECIE_CODIGO")->DisplayText(), "01");
}

TEST_F(Animals, NewAnimalPicksAndTypedTextInTheClassifications)
{
    AddCustomer(7, "CLARA");
    AddRow("CAD_RACA", 1, "LABRADOR");
    AddRow("CAD_RACA", 3, "BEAGLE");
    AddRow("CAD_COR", 5, "CARAMELO");
    TcadCriacaoF f(nullptr, &db());
    f.CustomerCode = 7;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Mode, "INCLUINDO");
    EXPECT_EQ(f.lblModo->Caption(), "INCLUINDO");
    EXPECT_FALSE(f.btnExcluir->Enabled());
    EXPECT_FALSE(f.btnAlterar->Enabled());
    EXPECT_TRUE(f.qryAnimais->IsEmpty());
    EXPECT_EQ(f.cbStatus->Text(), "ATIVO");
    EXPECT_EQ(f.cbSexo->Text(), "NÃO IDENTIF.");
    EXPECT_EQ(f.cbCastrado->Text(), "NI");
    EXPECT_EQ(QApplication::focusWidget(), f.edtNome);

    // The name is the one field missing from the otherwise default form, and its absence stops the
    // save before a row is written.
    vcltest::ExpectDialog("Favor informar o nome do animal!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CRIACAO"), 0);

    // Each classification keeps its edit box and the picked code side by side in Classes. Only the
    // code is stored with the animal, and -1 means that nothing is picked.
    TEdit* raca = f.Classes[TcadCriacaoF::cfRaca].Edit;
    vcltest::Type(raca, "3");
    EXPECT_TRUE(f.dbgLookup->isVisible());
    ASSERT_EQ(f.qryLookup->RecordCount(), 1); // digits: the row of that code
    EXPECT_EQ(f.qryLookup->FieldByName("DESCRICAO")->AsString(), "BEAGLE");
    vcltest::PressKey(raca, VK_DOWN);
    EXPECT_EQ(QApplication::focusWidget(), f.dbgLookup);
    vcltest::PressKey(f.dbgLookup, VK_RETURN);
    EXPECT_EQ(raca->Text(), "BEAGLE");
    EXPECT_EQ(f.Classes[TcadCriacaoF::cfRaca].Code, 3);
    vcltest::Type(raca, "X"); // typing after the pick drops it
    EXPECT_EQ(f.Classes[TcadCriacaoF::cfRaca].Code, -1);
    // Moving the focus away ends the edit. Text that no longer has a code behind it is cleared, so
    // the screen never shows a breed that would not be saved.
    f.edtDono->SetFocus();
    EXPECT_EQ(raca->Text(), "");
    EXPECT_FALSE(f.dbgLookup->isVisible());

    // LAB would match LABRADOR, but no row is picked, so the text is dropped when the focus moves
    // to the colour field and RACA_CODIGO is NULL in the saved row.
    vcltest::Type(raca, "LAB"); // typed without a pick
    TEdit* cor = f.Classes[TcadCriacaoF::cfCor].Edit;
    vcltest::Type(cor, "cara");
    // The first Enter moves from the edit box into the drop-down grid and the second one takes the
    // row there, just as Down and Enter did for the breed.
    vcltest::PressKey(cor, VK_RETURN);
    vcltest::PressKey(f.dbgLookup, VK_RETURN);
    EXPECT_EQ(f.Classes[TcadCriacaoF::cfCor].Code, 5);
    EXPECT_EQ(raca->Text(), "");

    vcltest::Type(f.edtNome, "rex");
    vcltest::Type(f.memObservacao, "não morde");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    // One count over all the conditions checks the whole row at once. Fields left blank must be
    // NULL, since an empty string would fail IS NULL, and the combo defaults must be stored as
    // shown.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM CAD_CRIACAO WHERE CRIACAO_NOME = 'REX' AND RACA_CODIGO IS NULL AND COR_CODIGO = 5 "
              "AND CLIENTE_CODIGO = 7 AND CRIACAO_STATUS = 'ATIVO' AND CRIACAO_SEXO = 'NÃO IDENTIF.' AND "
              "CRIACAO_APELIDO IS NULL "
              "AND CRIACAO_DTNASCIMENTO IS NULL AND CRIACAO_FOTO IS NULL"),
        1);
    EXPECT_EQ(Value("SELECT CRIACAO_OBSERVACAO FROM CAD_CRIACAO").toString(), "NÃO MORDE");
    // Ready for the next animal; the list shows the saved one.
    EXPECT_EQ(f.Mode, "INCLUINDO");
    EXPECT_EQ(f.edtNome->Text(), "");
    EXPECT_EQ(f.qryAnimais->RecordCount(), 1);
    EXPECT_EQ(f.qryAnimais->FieldByName("COR_DESCRICAO")->AsString(), "CARAMELO");
    vcltest::SavePng(&f, "cadastro-animais");
}

TEST_F(Animals, InvalidBirthDateStopsTheSaveAndAValidOneIsKept)
{
    AddCustomer(7, "CLARA");
    TcadCriacaoF f(nullptr, &db());
    f.CustomerCode = 7;
    vcltest::ShowForm(&f);
    vcltest::Type(f.edtNome, "mimi");
    // The text has the shape of a date, but February has no 31st. The save must stop with the
    // focus on this field and the other entries kept.
    f.edtNascimento->SetText("31/02/24");
    vcltest::ExpectDialog("Data inválida!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CRIACAO"), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edtNascimento);
    EXPECT_EQ(f.edtNome->Text(), "MIMI"); // nothing lost

    f.edtNascimento->SetText("15/03/24");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    // Folds the date into one number so that day, month and year are checked together: 2024*10000
    // + 3*100 + 15 = 20240315. It also shows that the two-digit year 24 is read as 2024.
    EXPECT_EQ(
        Value(
            "SELECT EXTRACT(YEAR FROM CRIACAO_DTNASCIMENTO) * 10000 + EXTRACT(MONTH FROM CRIACAO_DTNASCIMENTO) * 100 + "
            "EXTRACT(DAY FROM CRIACAO_DTNASCIMENTO) FROM CAD_CRIACAO")
            .toInt(),
        20240315);
}

TEST_F(Animals, PhotoFromAFileIsKeptByAChangeAndRemovedByExcluirImagem)
{
    AddCustomer(7, "CLARA");
    TcadCriacaoF f(nullptr, &db());
    f.CustomerCode = 7;
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Nenhuma foto encontrada!");
    vcltest::Press(f.btnAmpliar);
    EXPECT_TRUE(f.btnCapturar->Enabled());

    // The picture is 1000x800 so that loading has to shrink it. Halving the width to 500 gives the
    // expected 500x400.
    vcltest::ExpectOpenFile("Foto", Jpeg(1000, 800));
    vcltest::Press(f.btnArquivo);
    ASSERT_TRUE(f.HasPhoto);
    EXPECT_EQ(f.PhotoBitmap.size(), QSize(500, 400));
    vcltest::Type(f.edtNome, "bidu");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    const QByteArray stored = Value("SELECT CRIACAO_FOTO FROM CAD_CRIACAO").toByteArray();
    // BM is the signature that opens a BMP file, so the chosen JPEG was converted before it was
    // stored. Decoding it again shows that the reduced size was written too.
    EXPECT_TRUE(stored.startsWith("BM"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(stored, "BMP"));
    EXPECT_EQ(back.size(), QSize(500, 400));

    // Chosen from the list: changed and saved, the photo stays.
    f.PageControl1->SetActivePage(f.tsAnimais);
    // Focusing the grid loads the current animal and turns the form from INCLUINDO to ALTERANDO,
    // which is also what enables deletion.
    f.dbgAnimais->SetFocus();
    EXPECT_EQ(f.Mode, "ALTERANDO");
    EXPECT_TRUE(f.HasPhoto);
    EXPECT_TRUE(f.btnExcluir->Enabled());
    f.edtApelido->SetText("BI");
    vcltest::ExpectDialog("Alterado com sucesso!");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Value("SELECT CRIACAO_APELIDO FROM CAD_CRIACAO").toString(), "BI");
    // Comparing the bytes, and not just the size, shows that changing another field leaves the
    // stored picture exactly as it was.
    EXPECT_EQ(Value("SELECT CRIACAO_FOTO FROM CAD_CRIACAO").toByteArray(), stored);

    f.PageControl1->SetActivePage(f.tsAnimais);
    f.dbgAnimais->SetFocus();
    f.PageControl1->SetActivePage(f.tsIdentificacao);
    // With a photo loaded, the same button that earlier showed a message opens the full-screen
    // viewer. The script does nothing in it and closes it with mrOk.
    vcltest::ExpectModal(
        "TcadTelaCheiaF", [](TForm&) {}, mrOk);
    vcltest::Press(f.btnAmpliar);
    QApplication::setActiveWindow(&f); // the scripted viewer hands the window back
    vcltest::Press(f.btnExcluirImagem);
    vcltest::ExpectDialog("Alterado com sucesso!");
    vcltest::PressKey(&f, VK_F4);
    // Removing the image and saving sets the column to NULL, and the count below shows that the
    // animal itself remains.
    EXPECT_TRUE(Value("SELECT CRIACAO_FOTO FROM CAD_CRIACAO").isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CRIACAO"), 1);

    // Deleted after its question.
    f.PageControl1->SetActivePage(f.tsAnimais);
    f.dbgAnimais->SetFocus();
    EXPECT_TRUE(f.btnExcluir->Enabled());
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CRIACAO"), 0);
}

} // namespace
