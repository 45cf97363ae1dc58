// The webcam form over the simulated camera: its device menu, the preview, a capture handed to
// the screen that opened it, a machine without a camera, and the registration screen's photo 1.

#include "catalog/WebCamU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "catalog/cadProdutosBasicoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Camera.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A target that keeps what it was given.
struct TKeepingTarget : TWebCamTarget {
    // The list keeps its own QImage, so the pictures can still be examined after the form that
    // sent them is gone.
    void WebCamPicture(const QImage& picture) override { Pictures << picture; }
    QList<QImage> Pictures;
};

// Replaces the program's camera with one that serves PNG files from a temporary folder. Each
// simulated device has its own colour and size, so a test can tell from a picture which device it
// came from.
class WebCam : public vcltest::TScreenTest {
protected:
    void TearDown() override
    {
        // The camera is shared by the whole program, so it is taken out after each test.
        // References returned by TwoDevices end here.
        devices::SetCamera(nullptr);
        vcltest::TScreenTest::TearDown();
    }
    QString Picture(const QString& name, QSize size, QColor colour, const QString& text = QString())
    {
        // RGB32 has no transparency and PNG loses nothing, so the fill colour can later be
        // compared exactly.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        if (!text.isEmpty()) {
            // The painter lives only in this block, so it has finished with the image before the
            // image is saved.
            QPainter p(&image);
            p.setPen(Qt::white);
            QFont font = p.font();
            // The text height follows the picture: 480 rows give letters of 60 pixels.
            font.setPixelSize(size.height() / 8);
            p.setFont(font);
            p.drawText(image.rect(), Qt::AlignCenter, text);
        }
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Two devices: a red 640x480 one and a blue 320x240 one.
    devices::TFileCamera& TwoDevices()
    {
        auto camera = std::make_unique<devices::TFileCamera>(QList<devices::TFileCamera::TDevice>{
            {"Câmera USB HD", Picture("usb.png", {640, 480}, QColor(180, 30, 30), "Câmera USB HD")},
            {"Câmera integrada", Picture("int.png", {320, 240}, QColor(30, 30, 180))}});
        // The reference must be taken before the move, which leaves the pointer null. Tests use it
        // to read what was started and to make the device fail, while the camera itself belongs to
        // the platform.
        devices::TFileCamera& kept = *camera;
        devices::SetCamera(std::move(camera));
        return kept;
    }
    // Reads the middle column but row 4, close to the top edge, because the text is drawn across
    // the middle of the red picture and would give white pixels there.
    static QColor Centre(const QImage& image) { return image.pixelColor(image.width() / 2, 4); }
    QTemporaryDir dir;
};

TEST_F(WebCam, EveryDeviceHasAMenuEntryAndTheFirstIsPreviewed)
{
    devices::TFileCamera& camera = TwoDevices();
    {
        // The form has a block of its own so that it is destroyed before the last check, which
        // looks at the camera after the screen has gone.
        TWebCamF f(nullptr);
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.Caption(), "Web Cam");
        ASSERT_EQ(f.mnuDispositivos->Count(), 2);
        EXPECT_EQ(f.mnuDispositivos->Items(0)->Caption(), "Câmera USB HD");
        EXPECT_EQ(f.mnuDispositivos->Items(1)->Caption(), "Câmera integrada");
        // The tag of an entry is the index of its device, here 1 for the second.
        EXPECT_EQ(f.mnuDispositivos->Items(1)->Tag(), 1);
        // Started records device indexes in the order they were started, so this also shows that
        // opening the form does not try the second device.
        EXPECT_EQ(camera.Started, QList<int>{0});
        EXPECT_EQ(f.DeviceIndex(), 0);
        EXPECT_TRUE(f.mnuDispositivos->Items(0)->Checked());
        EXPECT_EQ(f.imgVideo->Picture().Image().size(), QSize(640, 480));
        EXPECT_EQ(Centre(f.imgVideo->Picture().Image()), QColor(180, 30, 30));
        EXPECT_FALSE(f.lblAviso->isVisibleTo(&f));
        EXPECT_TRUE(f.btnCapturar->Enabled());
        EXPECT_EQ(f.btnCapturar->Caption(), "&Capturar Agora");
        EXPECT_FALSE(vcltest::SavePng(&f, "webcam").isEmpty());

        // The second entry previews its device instead.
        f.mnuDispositivos->Items(1)->Click();
        EXPECT_EQ(camera.Started, (QList<int>{0, 1}));
        EXPECT_EQ(f.DeviceIndex(), 1);
        EXPECT_EQ(Centre(f.imgVideo->Picture().Image()), QColor(30, 30, 180));
        EXPECT_FALSE(f.mnuDispositivos->Items(0)->Checked());
        EXPECT_TRUE(f.mnuDispositivos->Items(1)->Checked());

        // A device that fails while previewing says so and captures nothing more.
        TKeepingTarget target;
        f.TargetForm = &target;
        // Plays a device lost in the middle of the preview; its text must appear after the form's
        // own words.
        camera.Fail("dispositivo removido");
        EXPECT_TRUE(f.lblAviso->isVisibleTo(&f));
        EXPECT_EQ(f.lblAviso->Caption(), "A câmera parou de responder: dispositivo removido");
        EXPECT_FALSE(f.btnCapturar->Enabled());
        // Calls the handler directly, as a disabled button would not pass on a click: the handler
        // itself must refuse to capture.
        f.btnCapturarClick(nullptr);
        EXPECT_TRUE(target.Pictures.isEmpty());
        // Choosing the device again brings the preview back.
        f.mnuDispositivos->Items(1)->Click();
        EXPECT_FALSE(f.lblAviso->isVisibleTo(&f));
        EXPECT_TRUE(f.btnCapturar->Enabled());
    }
    // The capture ends with the screen.
    EXPECT_EQ(camera.Running(), -1);
}

TEST_F(WebCam, ACaptureGoesToTheTargetAtTheCamerasSizeAndCloses)
{
    TwoDevices();
    TKeepingTarget target;
    // The button, a click on the picture and the key 1 all capture.
    const std::vector<std::function<void(TWebCamF&)>> ways = {
        [](TWebCamF& f) { vcltest::Press(f.btnCapturar); },
        [](TWebCamF& f) { vcltest::Press(f.imgVideo); },
        [](TWebCamF& f) { vcltest::Type(f.btnCapturar, "1"); },
    };
    for (const auto& capture : ways) {
        // The action has to be registered before ShowModal, which does not return until the form
        // closes. mrCancel is the answer for a form still open after the action, so the mrOk below
        // proves that the capture closed the form by itself.
        vcltest::ExpectModal<TWebCamF>([&](TWebCamF& f) { capture(f); }, mrCancel);
        TWebCamF f(nullptr);
        f.TargetForm = &target;
        EXPECT_EQ(f.ShowModal(), mrOk);
    }
    ASSERT_EQ(target.Pictures.size(), 3);
    for (const QImage& picture : target.Pictures) {
        EXPECT_EQ(picture.size(), QSize(640, 480));
        EXPECT_EQ(Centre(picture), QColor(180, 30, 30));
    }
    // The bitmap the photo columns hold.
    const QByteArray bitmap = cadProdutosBasicoRules::BitmapBytes(target.Pictures.at(0));
    // "BM" are the first two bytes of every BMP file.
    EXPECT_TRUE(bitmap.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bitmap, "BMP").size(), QSize(640, 480));

    // Closing without capturing hands nothing over; without a target the picture is dropped.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF&) {}, mrCancel);
    {
        TWebCamF f(nullptr);
        f.TargetForm = &target;
        f.ShowModal();
    }
    vcltest::ExpectModal<TWebCamF>([](TWebCamF& f) { vcltest::Press(f.btnCapturar); }, mrCancel);
    {
        TWebCamF f(nullptr);
        // The capture still closes the form with mrOk when nobody is there to receive the picture.
        EXPECT_EQ(f.ShowModal(), mrOk);
    }
    // Still the three pictures from the loop: neither of the two later forms added one.
    EXPECT_EQ(target.Pictures.size(), 3);
}

TEST_F(WebCam, WithoutACameraItSaysSoAndCapturesNothing)
{
    // Each case gives the devices, how the warning starts and the number of menu entries. A device
    // whose picture file does not exist stands for one that is listed but cannot be opened, so it
    // has an entry and still no preview.
    const struct {
        const char* name;
        QList<devices::TFileCamera::TDevice> devices;
        const char* warning;
        int entries;
    } cases[] = {
        {"no device", {}, "Nenhuma câmera foi encontrada neste computador.", 0},
        {"a device that does not open",
         {{"Câmera desligada", "/nao/existe.png"}},
         "Não foi possível abrir a câmera \"Câmera desligada\".",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devices::SetCamera(std::make_unique<devices::TFileCamera>(c.devices));
        TKeepingTarget target;
        TWebCamF f(nullptr);
        f.TargetForm = &target;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.mnuDispositivos->Count(), c.entries);
        EXPECT_TRUE(f.lblAviso->isVisibleTo(&f));
        EXPECT_TRUE(f.lblAviso->Caption().startsWith(QString::fromUtf8(c.warning)))
            << f.lblAviso->Caption().toStdString();
        // -1 is the index while nothing is previewed, even when the menu does have an entry.
        EXPECT_EQ(f.DeviceIndex(), -1);
        EXPECT_TRUE(f.imgVideo->Picture().Empty());
        EXPECT_FALSE(f.btnCapturar->Enabled());
        f.btnCapturarClick(nullptr);
        QChar one('1');
        // The key 1 reaches the capture by another way than the button, so it is tried separately
        // with no picture to hand over.
        f.FormKeyPress(&f, one);
        EXPECT_TRUE(target.Pictures.isEmpty());
        if (c.entries == 0) { EXPECT_FALSE(vcltest::SavePng(&f, "webcam-sem-camera").isEmpty()); }
    }
}

TEST_F(WebCam, OnAComputerWithoutACameraTheSystemsCamerasSaySo)
{
    devices::SetCamera(devices::CreateSystemCamera());
    // The checks below hold only where the system reports no camera, so a computer that has one
    // skips them.
    if (!devices::Camera().DeviceNames().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    TKeepingTarget target;
    TWebCamF f(nullptr);
    f.TargetForm = &target;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.mnuDispositivos->Count(), 0);
    EXPECT_EQ(f.lblAviso->Caption(), "Nenhuma câmera foi encontrada neste computador.");
    EXPECT_FALSE(f.btnCapturar->Enabled());
    f.btnCapturarClick(nullptr);
    EXPECT_TRUE(target.Pictures.isEmpty());
}

// ---- The registration screen's photo 1 ----------------------------------------------------

class WebCamProduct : public WebCam {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The department, group and tax table come first because the product below refers to them.
        db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, "
                     "UNIDADE, CODIGO_GRUPO, "
                     "COD_DEPARTAMENTO, STATUS, CUSTO, VL_VENDA, QT_ESTOQUE, TEM_FOTO) "
                     "VALUES (1, 123, '7891', 'PRODUTO 1', 'MERCADORIA PARA REVENDA', 'UN', 1, 1, 'ATIVO', "
                     "2, 3, 5, 'NÃO')");
        // Product 1 was inserted with a fixed key, so the generator is moved well past it and new
        // products cannot receive the same one.
        db().ExecSQL("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 1000");
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
    }
    TDatabase& db() { return *t_->Database(); }
    // Reads a photo of product 1 back from the database. The first bytes are checked as well, so a
    // picture stored in another format is noticed even if it could be decoded.
    QImage Stored(int slot)
    {
        const QByteArray bytes =
            db().QueryValue("select foto from fotosproduto where cod_produto=1 and seq_produto=?", {slot})
                .toByteArray();
        EXPECT_TRUE(bytes.startsWith("BM"));
        return QImage::fromData(bytes, "BMP");
    }
    // The form receives a pointer to these settings, so they belong to the fixture and outlive
    // each form.
    cadProdutosBasicoRules::TScreenSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(WebCamProduct, ACaptureStoresABitmapInTheChosenPhotoSlot)
{
    TwoDevices();
    TCadProdutosBasicoF f(nullptr, &db(), &settings);
    // Mode and product code must be set before the form is shown; without them it starts on a new
    // product, as the last test relies on.
    f.OpenProductMode = true;
    f.OpenProductCode = 1;
    vcltest::ShowForm(&f);
    // The answer is registered before the click, because the question is asked during the click.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click(); // browsing: TEM_FOTO is saved at once
    ASSERT_TRUE(f.btnCapturarImagem->Enabled());

    // Closing without a capture stores nothing.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF&) {}, mrCancel);
    vcltest::Press(f.btnCapturarImagem);
    EXPECT_EQ(db().QueryValue("select count(*) from fotosproduto").toInt(), 0);
    EXPECT_EQ(db().QueryValue("select tem_foto from produtos where cod_produto=1").toString(), "NÃO");

    vcltest::ExpectModal<TWebCamF>([&](TWebCamF& w) {
        // The screen passes itself as target. The cast gives the address of its TWebCamTarget
        // part, which may differ from that of the form.
        EXPECT_EQ(w.TargetForm, static_cast<TWebCamTarget*>(&f));
        vcltest::Press(w.btnCapturar);
    });
    vcltest::Press(f.btnCapturarImagem);
    EXPECT_EQ(f.PhotoSlot, 1);
    EXPECT_EQ(Stored(1).size(), QSize(640, 480)); // the camera's size, not narrowed
    EXPECT_EQ(Centre(Stored(1)), QColor(180, 30, 30));
    // Storing the photo also turns the product's flag from NÃO to SIM.
    EXPECT_EQ(db().QueryValue("select tem_foto from produtos where cod_produto=1").toString(), "SIM");
    EXPECT_FALSE(f.imgFoto->Picture().Empty());

    // A second capture, from the other device, replaces the photo of the slot.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF& w) {
        w.mnuDispositivos->Items(1)->Click();
        vcltest::Press(w.btnCapturar);
    });
    vcltest::Press(f.btnCapturarImagem);
    // One row before and after: the slot is overwritten, not joined by a second photo. The size
    // and colour below show that it now holds the other device's picture.
    EXPECT_EQ(db().QueryValue("select count(*) from fotosproduto").toInt(), 1);
    EXPECT_EQ(Stored(1).size(), QSize(320, 240));
    EXPECT_EQ(Centre(Stored(1)), QColor(30, 30, 180));
}

TEST_F(WebCamProduct, ANewProductMustBeSavedFirst)
{
    TwoDevices();
    TCadProdutosBasicoF f(nullptr, &db(), &settings);
    vcltest::ShowForm(&f);
    // Opened without a product code, the screen is inserting, so there is no stored product yet to
    // which a photo could belong.
    ASSERT_EQ(f.tbProdutos->State(), dsInsert);
    vcltest::ExpectDialog("Favor Escolher um Produto!");
    vcltest::Press(f.btnCapturarImagem);
    // The message comes instead of the webcam form, which must not open at all.
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_EQ(db().QueryValue("select count(*) from fotosproduto").toInt(), 0);
}

} // namespace
