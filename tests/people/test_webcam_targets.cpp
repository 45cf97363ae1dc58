// The webcam form's pictures reaching the customer's photo and the animal's photo, over the
// simulated camera.

#include "PeopleFixture.h"
#include "catalog/WebCamU.h"
#include "people/CadClientesRules.h"
#include "people/CadClientesU.h"
#include "people/cadCriacaoU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Camera.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class WebCamTargets : public PeopleTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down runs last, so the camera lives wholly
        // inside the fixture that the rows and forms depend on.
        PeopleTest::SetUp();
        // The frame is one flat colour in a lossless format, so a single pixel is enough to show
        // that the stored picture is this one, and a size other than 640 x 480 would show that
        // something scaled it on the way.
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(QColor(200, 150, 20));
        ASSERT_TRUE(frame.save(dir.filePath("camera.png"), "PNG"));
        devices::SetCamera(std::make_unique<devices::TFileCamera>(
            QList<devices::TFileCamera::TDevice>{{"Câmera USB", dir.filePath("camera.png")}}));
        // Customer 57 names state '31', municipality '3106200' and department 1, so these rows go
        // in before it. Its TEM_FOTO starts as "NÃO", which leaves a later "SIM" to come from a
        // capture.
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', "
             "'MG', 1058)");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO "
             "HORIZONTE')");
        AddCustomer(57, "CLIENTE FOTO", "ATIVO", "COD_ESTADO, COD_IBGE, COD_DEPARTAMENTO, TIPO_CLIENTE, TEM_FOTO",
                    {"31", "3106200", 1, "FÍSICA", "NÃO"});
    }
    void TearDown() override
    {
        // The camera was handed to a free function and is not held by the fixture, so it is taken
        // back here, before the base class tears down.
        devices::SetCamera(nullptr);
        PeopleTest::TearDown();
    }
    // Queues the answer to the webcam form and must be called before the press that opens it,
    // because the modal call does not return until the form has been dealt with.
    static void Capture()
    {
        vcltest::ExpectModal<TWebCamF>([](TWebCamF& w) { vcltest::Press(w.btnCapturar); });
    }
    // Decodes a stored photo after checking for "BM", the signature a BMP file begins with. That
    // check is not fatal: bytes that do not decode give a null image, whose size then fails the
    // caller's comparison.
    static QImage Bitmap(const QByteArray& bytes)
    {
        EXPECT_TRUE(bytes.startsWith("BM"));
        return QImage::fromData(bytes, "BMP");
    }
    // Holds camera.png, which the simulated camera was given by path, and deletes it with the
    // fixture.
    QTemporaryDir dir;
};

TEST_F(WebCamTargets, ACaptureReachesTheCustomersPhoto)
{
    TCadClientesF f(nullptr, &db());
    // Set before the form is shown, so that it opens already editing this customer, as the state
    // assertion below confirms.
    f.CustomerToEdit = 57;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.tbClientes->State(), dsEdit);
    ASSERT_TRUE(f.btnCapturar->Enabled());

    // Being edited: the picture waits in the row for its save.
    Capture();
    vcltest::Press(f.btnCapturar);
    EXPECT_EQ(Bitmap(f.tbClientes->FieldByName("CLI_FOTO")->AsBytes()).size(), QSize(640, 480));
    EXPECT_EQ(f.tbClientes->FieldByName("TEM_FOTO")->AsString(), "SIM");
    EXPECT_TRUE(f.imgFoto->isVisibleTo(&f));
    // Asked of the database and not of the dataset, since the form already shows the picture while
    // the stored column is still null.
    EXPECT_TRUE(Value("SELECT CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").isNull());
    // The answer is queued ahead of the click because the question is asked from inside the
    // cancel. Cancelling takes the unsaved picture out of the row, so the next half starts without
    // a photo.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    ASSERT_EQ(f.tbClientes->State(), dsBrowse);
    EXPECT_TRUE(f.tbClientes->FieldByName("CLI_FOTO")->IsNull());

    // Browsed: the row is saved at once.
    Capture();
    vcltest::Press(f.btnCapturar);
    EXPECT_EQ(f.tbClientes->State(), dsBrowse);
    const QImage stored = Bitmap(Value("SELECT CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").toByteArray());
    EXPECT_EQ(stored.size(), QSize(640, 480)); // the camera's size
    EXPECT_EQ(stored.pixelColor(10, 10), QColor(200, 150, 20));
    EXPECT_EQ(Value("SELECT TEM_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").toString(), "SIM");

    // Closing without a capture keeps the photo.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF&) {}, mrCancel);
    vcltest::Press(f.btnCapturar);
    EXPECT_FALSE(Value("SELECT CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").isNull());
    EXPECT_EQ(Value("SELECT TEM_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").toString(), "SIM");
}

TEST_F(WebCamTargets, TheCustomersCaptureNeedsACustomerAndInThePhotoFolderVariantAnEdit)
{
    QTemporaryDir home;
    // The variable belongs to the whole process, so its old value is kept for putting back once
    // the form's scope has ended.
    const QByteArray oldHome = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    Exec("UPDATE CONFIGURACOES SET VARIANTE_PASTA_FOTOS = 'ÓTICA'");
    Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'ÓTICA'");
    // The folder exists beforehand, so that a photo file missing at the end means none was
    // written, not that there was nowhere to write it.
    ASSERT_TRUE(QDir().mkpath(home.filePath("c/rivurudi/mirav/imagens")));
    {
        TCadClientesF f(nullptr, &db());
        vcltest::ShowForm(&f);
        ASSERT_TRUE(f.tbClientes->IsEmpty());
        vcltest::ExpectDialog("Favor Escolher um Cliente!");
        // Calling the handler directly reaches its own checks whatever state the button is in.
        // Here no customer is loaded.
        f.btnCapturarClick(nullptr);

        // Opening for change and then cancelling leaves customer 57 current but out of edit, which
        // is the state the next message is about.
        f.OpenForChange(57);
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
        f.btnCancelar->Click();
        vcltest::ExpectDialog("Favor alterar para o modo de edição!");
        f.btnCapturarClick(nullptr);
        EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());

        // In an edit the picture is taken and, unlike a loaded file, not written to the folder.
        f.btnAlterarClick(nullptr);
        Capture();
        f.btnCapturarClick(nullptr);
        EXPECT_FALSE(f.tbClientes->FieldByName("CLI_FOTO")->IsNull());
        EXPECT_FALSE(QFile::exists(CadClientesRules::PhotoFolderFile(57)));
    }
    // qgetenv returns an empty value both for an unset variable and for an empty one, so either
    // ends up unset here.
    if (oldHome.isEmpty()) qunsetenv("MIRAV_HOME");
    else qputenv("MIRAV_HOME", oldHome);
}

TEST_F(WebCamTargets, ACaptureIsTheAnimalsPhotoAtTheCamerasSize)
{
    TcadCriacaoF f(nullptr, &db());
    f.CustomerCode = 57;
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.btnCapturar->Enabled());
    Capture();
    vcltest::Press(f.btnCapturar);
    ASSERT_TRUE(f.HasPhoto);
    EXPECT_EQ(f.PhotoBitmap.size(), QSize(640, 480));
    EXPECT_FALSE(f.imgFoto->Picture().Empty());
    // Closing without a capture keeps the photo there is.
    vcltest::ExpectModal<TWebCamF>([](TWebCamF&) {}, mrCancel);
    vcltest::Press(f.btnCapturar);
    EXPECT_TRUE(f.HasPhoto);
    EXPECT_EQ(f.PhotoBitmap.size(), QSize(640, 480));
    // The photo stays in the form's own members until the save. F4 writes the record, and the
    // picture is then read back from the only animal row there is.
    vcltest::Type(f.edtNome, "bidu");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(&f, VK_F4);
    const QImage stored = Bitmap(Value("SELECT CRIACAO_FOTO FROM CAD_CRIACAO").toByteArray());
    EXPECT_EQ(stored.size(), QSize(640, 480));
    EXPECT_EQ(stored.pixelColor(10, 10), QColor(200, 150, 20));
}

} // namespace
