// The vehicle dealers' product screen: its seven photos (JPEG files and webcam pictures stored as bitmaps), the
// identified units and their dialog, and pictures of the screen.

#include "catalog/CadProdutosU.h"
#include "catalog/WebCamU.h"
#include "catalog/cadIdentificacoesU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Camera.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/LayoutCheck.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace R = CadProdutosRules;

namespace {

// Pictures wider than 400 are brought to 400 and the height follows in proportion, rounded to a
// whole number: 1200 * 400 / 1600 = 300, and 3 * 400 / 401 = 2.99 gives 3. The exact half 333 *
// 400 / 800 = 166.5 gives 166. Height alone never shrinks a picture, so 400x900 stays as it is.
TEST(DealerPhotoSize, WidePicturesAreNarrowedToFourHundred)
{
    const struct {
        QSize picture, stored;
    } cases[] = {{{1600, 1200}, {400, 300}}, {{800, 333}, {400, 166}}, {{800, 334}, {400, 167}},
                 {{400, 900}, {400, 900}},   {{120, 80}, {120, 80}},   {{401, 3}, {400, 3}}};
    for (const auto& c : cases)
        EXPECT_EQ(R::PhotoSize(c.picture), c.stored) << c.picture.width() << "x" << c.picture.height();
}

// Fixture with one group and one product, key 1, that starts with TEM_FOTO = 'NÃO'. Because it is
// the only product, several checks read PRODUTOS without a WHERE. Pictures are generated into a
// temporary directory that disappears with the fixture.
class DealerPhotos : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'MAQUINAS', 'S')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, UNIDADE, MEDIDA, "
             "FABRICANTE, "
             "CODIGO_GRUPO, STATUS, PROD_TIPOITEM, CUSTO, QT_ESTOQUE, VALOR_FIXO, VL_VENDA, TEM_FOTO, "
             "NOME_VULGAR) "
             "VALUES (1, 1, '7891', 'ESCAVADEIRA HIDRAULICA', 'UN', 1, 'CATERPILLAR', 1, 'ATIVO', "
             "'MERCADORIA PARA REVENDA', 250000, 2, 'S', 310000, 'NÃO', '320D')");
        // The product above was inserted with a fixed key. Starting the sequence at 100 keeps the
        // keys of products added on the screen away from it.
        Exec("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 100");
        ASSERT_TRUE(dir_.isValid());
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& p = {}) { return db().ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return db().QueryValue(sql, p); }
    // The form comes up with no record loaded. A test that needs the product must click suiButton5
    // first, and suiButton1 starts a new one. The form is given the address of settings, which
    // outlives it as a member of the fixture.
    std::unique_ptr<TCadProdutosF> Open()
    {
        auto f = std::make_unique<TCadProdutosF>(nullptr, &db(), &settings);
        vcltest::ShowForm(f.get());
        return f;
    }
    // Writes a one-colour JPEG of the given size and returns its full path. It uses EXPECT because
    // ASSERT can't be used in a function that returns a value.
    QString Jpeg(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    // The answer to the file dialog is queued before the click, because the dialog opens during
    // the click. Slots count from 1 and the buttons from 0, so slot 3 is btnAbrir[2].
    void Load(TCadProdutosF& f, int slot, const QString& path)
    {
        vcltest::ExpectOpenFile("Abrir", path);
        f.btnAbrir[slot - 1]->Click();
    }
    // Reads the picture back from the table and not from the screen. "BM" is the signature of a
    // bitmap file, so a JPEG stored unconverted fails here. A missing row gives an empty array and
    // fails as well.
    QImage Stored(int product, int slot)
    {
        const QByteArray blob =
            Value("select foto from fotosproduto where cod_produto=? and seq_produto=?", {product, slot}).toByteArray();
        EXPECT_TRUE(blob.startsWith("BM"));
        return QImage::fromData(blob, "BMP");
    }

    TCadProdutosF::TSettings settings;
    std::unique_ptr<TestDatabase> t_;
    QTemporaryDir dir_;
};

TEST_F(DealerPhotos, LoadedFilesAreStoredAsBitmapsAndReplaceTheirSlot)
{
    auto f = Open();
    // No product shown yet.
    vcltest::ExpectDialog("Favor Escolher um Produto!");
    // Only the message is queued here, no file answer: without a product the button must stop
    // before the file dialog.
    f->btnAbrir[0]->Click();
    f->suiButton5->Click();
    Load(*f, 3, Jpeg("grande.jpg", 1600, 1200));
    EXPECT_EQ(Stored(1, 3).size(), QSize(400, 300));
    // Loading a photo in browse also updates the product row, without a click on the save button.
    EXPECT_EQ(Value("select tem_foto from produtos").toString(), "SIM");
    Load(*f, 3, Jpeg("estreita.jpg", 400, 250));
    EXPECT_EQ(Stored(1, 3).size(), QSize(400, 250));
    // The second load went into slot 3 again, so one row means the first picture was replaced and
    // not joined by another.
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 1);
    EXPECT_FALSE(f->imgFoto[2]->Picture().Empty());
    // An unreadable file says so and stores nothing.
    QFile bad(dir_.filePath("quebrada.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    vcltest::ExpectOpenFile("Abrir", bad.fileName());
    vcltest::ExpectDialog("Não foi possível abrir a imagem");
    f->btnAbrir[4]->Click();
    // The one row left is still slot 3; the failed load into slot 5 added nothing.
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 1);
    // A photo the database refuses is reported and nothing is stored.
    Exec("ALTER TABLE FOTOSPRODUTO ADD CONSTRAINT CHK_TESTE_SLOT CHECK (SEQ_PRODUTO < 7)");
    vcltest::ExpectOpenFile("Abrir", Jpeg("recusada.jpg", 200, 100));
    vcltest::ExpectDialog("A foto não foi gravada");
    // Button 6 is slot 7, the one the new constraint refuses. The photo in slot 3 satisfies it, so
    // the constraint can be added while that row exists.
    f->btnAbrir[6]->Click();
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 1);
    // Deleting the last photo in browse saves TEM_FOTO at once.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    // Slot 3 holds the only photo, so removing it must also turn TEM_FOTO back to "NÃO".
    f->btnExcluirFoto[2]->Click();
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 0);
    EXPECT_EQ(Value("select tem_foto from produtos").toString(), "NÃO");
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
    EXPECT_TRUE(f->btnCapturar[0]->Enabled());
}

TEST_F(DealerPhotos, AWebcamCaptureIsStoredUnscaledInItsSlot)
{
    // The frame is wider than 400 on purpose: a loaded file of this size would be stored as
    // 400x300, a webcam picture keeps its 800x600. PNG loses no colour, which lets the pixel be
    // compared exactly further down.
    QImage frame(800, 600, QImage::Format_RGB32);
    frame.fill(QColor(20, 160, 60));
    ASSERT_TRUE(frame.save(dir_.filePath("camera.png"), "PNG"));
    // The camera is set for the whole program, not for this form. It is taken away again after the
    // capture so that later tests don't find it.
    devices::SetCamera(std::make_unique<devices::TFileCamera>(
        QList<devices::TFileCamera::TDevice>{{"Câmera USB", dir_.filePath("camera.png")}}));
    auto f = Open();
    vcltest::ExpectDialog("Favor Escolher um Produto!");
    f->btnCapturar[0]->Click();
    // Without a product the capture button gives the message and must not open the webcam screen.
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    f->suiButton5->Click();
    // The lambda runs while the webcam form is open, inside the click below, so it has to be
    // queued first.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF& w) { vcltest::Press(w.btnCapturar); });
    f->btnCapturar[4]->Click();
    devices::SetCamera(nullptr);
    // btnCapturar[4] belongs to slot 5, the number used both in PhotoSlot and in the table.
    EXPECT_EQ(f->PhotoSlot, 5);
    EXPECT_EQ(Stored(1, 5).size(), QSize(800, 600));
    EXPECT_EQ(Stored(1, 5).pixelColor(10, 10), QColor(20, 160, 60));
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 1);
    EXPECT_EQ(Value("select tem_foto from produtos").toString(), "SIM");
    EXPECT_FALSE(f->imgFoto[4]->Picture().Empty());
    // TEM_FOTO was changed, yet the record must not be left in edit.
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
}

TEST_F(DealerPhotos, ACancelledInsertLeavesNoPhotoNorUnit)
{
    auto f = Open();
    f->suiButton1->Click();
    // The new product has its key as soon as the insert starts. Photos and units use it before the
    // product row itself is saved.
    const int key = f->tbClientes->FieldByName("COD_PRODUTO")->AsInteger();
    Load(*f, 1, Jpeg("nova.jpg", 800, 333));
    // The photo is already in the table while its product is still pending. That is why cancelling
    // has to remove it explicitly. 333 * 400 / 800 = 166.5 is stored as 166.
    EXPECT_EQ(Stored(key, 1).size(), QSize(400, 166));
    EXPECT_EQ(f->tbClientes->FieldByName("TEM_FOTO")->AsString(), "SIM");
    vcltest::ExpectModal<TcadIdentificacoesF>([](TcadIdentificacoesF& d) {
        d.edtChassis->Field()->SetAsString("9BWZZZ");
        d.btnSalvar->Click();
    });
    // The handler is called directly, without going through the popup menu.
    f->mnuIncluirClick(nullptr);
    EXPECT_EQ(Value("select count(*) from cad_identificacao where cod_produto=?", {key}).toInt(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->suiButton9->Click();
    // Cancelling the insert closes the table, takes the photo and the unit with it, and leaves no
    // record that the edit button could work on.
    EXPECT_FALSE(f->tbClientes->Active());
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from cad_identificacao").toInt(), 0);
    EXPECT_FALSE(f->suiButton2->Enabled());
    // Closing the screen during an insert asks; "Não" cancels it the same way.
    f->suiButton1->Click();
    Load(*f, 2, Jpeg("outra.jpg", 300, 200));
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 1);
    vcltest::ExpectDialog("Deseja salvar as alterações?", mrNo);
    f->Close();
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 0);
    // Only the product from SetUp is left; the abandoned one was never written.
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 1);
}

TEST_F(DealerPhotos, IdentifiedUnitsAreWrittenAtOnceWithFreshKeys)
{
    Exec("INSERT INTO CAD_IDENTIFICACAO (IDENTIFICACAO_CODIGO, COD_PRODUTO, IDENTIFICACAO_CHASSIS) VALUES "
         "(40, 9, 'OUTRO')");
    // The sequence is put at 40, a key that a unit of product 9 already has. The screen must still
    // find a free one, checked below as greater than 40.
    Exec("ALTER SEQUENCE GEN_IDENTIFICACAO_ID RESTART WITH 40");
    auto f = Open();
    // The items are enabled or disabled in OnPopup, so it has to run before their state is read.
    // The order is include, change, delete.
    auto menu = [&] {
        f->PopupMenu1->OnPopup(nullptr);
        return std::vector<bool>{f->mnuIncluir->Enabled(), f->mnuAlterar->Enabled(), f->mnuExcluir->Enabled()};
    };
    EXPECT_EQ(menu(), std::vector<bool>({false, false, false}));
    f->suiButton5->Click();
    EXPECT_EQ(menu(), std::vector<bool>({true, false, false}));
    // Only queues the answers; the dialog opens at the next menu click. The inner lambda captures
    // by copy because it runs after this one has returned. With save = false the fields are filled
    // but the save button isn't pressed.
    auto dialog = [&](const char* chassis, const char* motor, const char* year, const char* obs, bool save = true) {
        vcltest::ExpectModal<TcadIdentificacoesF>([=](TcadIdentificacoesF& d) {
            EXPECT_EQ(d.Caption(), "Identificações");
            d.edtChassis->Field()->SetAsString(chassis);
            d.edtMotor->Field()->SetAsString(motor);
            // The year is typed into the control and not set on the field: the eight digits
            // 20192020 have to come out as 2019/2020. An empty year types nothing.
            if (*year) vcltest::Type(d.edtAno, year);
            d.edtObs->Field()->SetAsString(obs);
            if (save) d.btnSalvar->Click();
        });
    };
    // Only remarks: dropped.
    dialog("", "", "", "SEM DADOS");
    f->mnuIncluir->Click();
    EXPECT_EQ(Value("select count(*) from cad_identificacao where cod_produto=1").toInt(), 0);
    // Added in browse: written at once.
    dialog("9BWAA", "M123", "20192020", "");
    f->mnuIncluir->Click();
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
    EXPECT_EQ(Value("select identificacao_ano from cad_identificacao where cod_produto=1").toString(), "2019/2020");
    EXPECT_EQ(menu(), std::vector<bool>({true, true, true}));
    const int firstKey = Value("select identificacao_codigo from cad_identificacao where cod_produto=1").toInt();
    EXPECT_GT(firstKey, 40);
    dialog("9BWBB", "M456", "", "");
    f->mnuIncluir->Click();
    // A changed unit gets a key above every other.
    ASSERT_TRUE(f->tbIdentificacoes->Locate("IDENTIFICACAO_CHASSIS", "9BWAA"));
    // The dialog works on the current unit, so the cursor was first moved back to 9BWAA; 9BWBB had
    // been added after it.
    dialog("9BWAA", "M999", "", "REVISADO");
    f->mnuAlterar->Click();
    const int maxKey = Value("select max(identificacao_codigo) from cad_identificacao").toInt();
    EXPECT_EQ(Value("select identificacao_codigo from cad_identificacao where identificacao_chassis='9BWAA'").toInt(),
              maxKey);
    EXPECT_EQ(
        Value("select identificacao_nr_motor from cad_identificacao where identificacao_chassis='9BWAA'").toString(),
        "M999");
    // Two units of product 1 and the one of product 9: the change replaced its row and added none.
    EXPECT_EQ(Value("select count(*) from cad_identificacao").toInt(), 3);
    // Closed by its window button: the pending row is discarded.
    dialog("9BWCC", "", "", "", false);
    f->mnuIncluir->Click();
    EXPECT_EQ(Value("select count(*) from cad_identificacao").toInt(), 3);
    EXPECT_EQ(f->tbIdentificacoes->State(), dsBrowse);
    // Deleting every unit disables "&Alterar" and "&Excluir" again.
    for (int i = 0; i < 2; ++i) {
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        f->mnuExcluir->Click();
    }
    EXPECT_EQ(menu(), std::vector<bool>({true, false, false}));
    // The unit of product 9 must survive.
    EXPECT_EQ(Value("select count(*) from cad_identificacao").toInt(), 1);
}

TEST_F(DealerPhotos, Snapshots)
{
    Exec("INSERT INTO CAD_IDENTIFICACAO (IDENTIFICACAO_CODIGO, COD_PRODUTO, IDENTIFICACAO_CHASSIS, "
         "IDENTIFICACAO_NR_MOTOR, "
         "IDENTIFICACAO_ANO, IDENTIFICACAO_OBS) VALUES (1, 1, '9BWZZZ377VT004251', 'C7.1-2231', '2019/2020', "
         "'REVISADA')");
    Exec("UPDATE PRODUTOS SET PROD_ESP_PESO_OPERACIONAL='21.500 KG', PROD_ESP_MOTOR='CAT C7.1' WHERE "
         "COD_PRODUTO=1");
    auto f = Open();
    f->suiButton5->Click();
    // Loaded before the first picture is taken, so the photo appears on the screen.
    Load(*f, 1, Jpeg("foto.jpg", 800, 600));
    // An empty result means no picture was saved. Each picture is followed by a layout check of
    // the same screen.
    EXPECT_FALSE(vcltest::SavePng(f.get(), "dealer_product_browse").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(f.get()));
    f->suiButton2->Click();
    EXPECT_FALSE(vcltest::SavePng(f.get(), "dealer_product_edit").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(f.get()));
    f->pcPrincipal->SetActivePage(f->tsEspecificacoes);
    EXPECT_FALSE(vcltest::SavePng(f.get(), "dealer_product_sheet").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(f.get()));
    f->pcPrincipal->SetActivePage(f->tsIdentificacoes);
    EXPECT_FALSE(vcltest::SavePng(f.get(), "dealer_product_units").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(f.get()));
    // The record is still in edit, so the test leaves it by cancelling, which asks first.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->suiButton9->Click();
}

} // namespace
