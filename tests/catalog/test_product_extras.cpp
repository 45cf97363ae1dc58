// The registration screen's barcodes, photo 1, NCM check and pickers, fiscal presets and
// nutrition caption on a real database.

#include "catalog/cadBuscaANPU.h"
#include "catalog/cadBuscaNCMU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/cadTelaCheiaU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace R = cadProdutosBasicoRules;

namespace {

// Drives the product registration screen over a fresh database that SetUp seeds with one product,
// two NCM rows and the lookup rows the product refers to. Open builds and shows the form; a test
// then presses buttons or types keys and reads the result from the dataset, the captions or SQL.
// Dialogs, file pickers and modal forms are answered by expectations, which have to be registered
// before the action that raises them. The form is given pointers to the fixture's database and
// settings, so it must go away before them.
class ProductExtras : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        db().ExecSQL("INSERT INTO CAD_NCM (NCM_CODIGO, NCM_EXTIPI, NCM_DESCRICAO, NCM_SBST) VALUES ('22021000', '', "
                     "'AGUAS', 1)");
        db().ExecSQL("INSERT INTO CAD_NCM (NCM_CODIGO, NCM_EXTIPI, NCM_DESCRICAO, NCM_SBST) VALUES ('84713012', '02', "
                     "'MAQUINAS', NULL)");
        // The expected values hang on this row: CODIGO 123 ends up in the generated barcode, and
        // the unit CX differs from both UN and KG, so a change of unit shows.
        db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, "
                     "CODIGO_GRUPO, "
                     "COD_DEPARTAMENTO, STATUS, CUSTO, VL_VENDA, QT_ESTOQUE, NCM) "
                     "VALUES (1, 123, '7891', 'PRODUTO 1', 'MERCADORIA PARA REVENDA', 'CX', 1, 1, 'ATIVO', 2, 3, 5, "
                     "'22021000')");
        // Key 1 was inserted by hand, without the sequence; starting it at 1000 keeps generated
        // keys clear of it.
        db().ExecSQL("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 1000");
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
    }
    TDatabase& db() { return *t_->Database(); }
    // Key 0 gives the screen with a new product in insert state; another key opens that product
    // for editing. The mode and code have to be set before ShowForm.
    std::unique_ptr<TCadProdutosBasicoF> Open(int key = 0)
    {
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        if (key) {
            f->OpenProductMode = true;
            f->OpenProductCode = key;
        }
        vcltest::ShowForm(f.get());
        return f;
    }
    static QString Field(TCadProdutosBasicoF& f, const char* name)
    {
        return f.tbProdutos->FieldByName(name)->AsString();
    }
    QString Jpeg(int width, int height)
    {
        // The width alone names the file, so two pictures of the same width in one test would
        // share a path.
        const QString path = dir.filePath(QStringLiteral("foto%1.jpg").arg(width));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    QSize StoredPhoto()
    {
        TQuery q(&db());
        q.SQL.Add("select foto from fotosproduto where cod_produto=1 and seq_produto=1");
        q.Open();
        // A default QSize is invalid (-1 by -1), which is how callers tell that no photo row
        // exists.
        if (q.IsEmpty()) return {};
        const QByteArray bytes = q.Fields(0)->AsBytes();
        EXPECT_TRUE(bytes.startsWith("BM")); // a Windows bitmap
        return QImage::fromData(bytes).size();
    }
    QTemporaryDir dir;
    R::TScreenSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductExtras, GeneratedBarcodesAndUnits)
{
    auto f = Open(1);
    ASSERT_EQ(f->tbProdutos->State(), dsEdit);
    f->btnGerarBarras->Click();
    // CODIGO 123 becomes the 12 digits 100000000123 and the EAN-13 check digit follows: (1 + 2) +
    // 3 * (1 + 3) = 15, and 5 more reach 20.
    EXPECT_EQ(Field(*f, "COD_BARRAS"), "1000000001235");
    EXPECT_EQ(Field(*f, "UNIDADE"), "UN");
    EXPECT_TRUE(f->edtNome->Focused());

    f->btnGerarBalanca->Click(); // no weighed item yet
    EXPECT_EQ(Field(*f, "COD_BARRAS"), "2000001");
    EXPECT_EQ(Field(*f, "UNIDADE"), "KG");
    // Once saved, 2000001 counts as taken, so the next press gives 2000002 even though that
    // barcode belongs to this same product.
    f->btnSalvar->Click();
    f->btnAlterar->Click();
    f->btnGerarBalanca->Click();
    EXPECT_EQ(Field(*f, "COD_BARRAS"), "2000002");
}

TEST_F(ProductExtras, PhotoFromFileScaledStoredDeletedAndShown)
{
    { // A product not saved yet has no photo.
        auto f = Open();
        ASSERT_EQ(f->tbProdutos->State(), dsInsert);
        for (TSpeedButton* b : {f->btnArquivoImagem, f->btnExcluirImagem, f->btnAmpliar}) {
            vcltest::ExpectDialog("Favor Escolher um Produto!");
            b->Click();
        }
        EXPECT_EQ(db().QueryValue("select count(*) from fotosproduto").toInt(), 0);
    }
    auto f = Open(1);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->btnCancelar->Click(); // browsing: refreshing TEM_FOTO posts the row itself
    // Width is what limits the stored size: 1600 x 1200 is divided by 4 to 400 x 300, 300 x 500
    // stays as it is although it is taller than 400, and 1000 x 333 gives a height of 133.2,
    // stored as 133.
    const struct {
        int width, height;
        QSize stored;
    } cases[] = {{1600, 1200, {400, 300}}, {300, 500, {300, 500}}, {1000, 333, {400, 133}}};
    for (const auto& c : cases) {
        vcltest::ExpectOpenFile("Abrir", Jpeg(c.width, c.height));
        f->btnArquivoImagem->Click();
        EXPECT_EQ(StoredPhoto(), c.stored) << c.width;
        EXPECT_EQ(db().QueryValue("select tem_foto from produtos where cod_produto=1").toString(), "SIM");
    }
    EXPECT_EQ(db().QueryValue("select count(*) from fotosproduto").toInt(), 1);
    // An unreadable file leaves the photo as it was.
    const QString broken = dir.filePath("quebrada.jpg");
    // Opening for writing creates the file with no bytes, so it exists but cannot be decoded as a
    // picture.
    QFile(broken).open(QIODevice::WriteOnly);
    vcltest::ExpectOpenFile("Abrir", broken);
    f->btnArquivoImagem->Click();
    EXPECT_EQ(StoredPhoto(), QSize(400, 133));

    // The lambda runs while the viewer is open, which is when KeepEnterKey has to be set. This
    // fixture does not set up dadosF itself, hence the branch for null.
    vcltest::ExpectModal<TcadTelaCheiaF>(
        [](TcadTelaCheiaF&) { EXPECT_TRUE(dadosF == nullptr || dadosF->KeepEnterKey); });
    f->btnAmpliar->Click();

    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    f->btnExcluirImagem->Click();
    EXPECT_TRUE(StoredPhoto().isValid());
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    f->btnExcluirImagem->Click();
    // Invalid here means the row itself is gone: bytes that do not decode would give a 0 x 0 size,
    // which QSize counts as valid.
    EXPECT_FALSE(StoredPhoto().isValid());
    EXPECT_EQ(db().QueryValue("select tem_foto from produtos where cod_produto=1").toString(), "NÃO");
}

TEST_F(ProductExtras, NcmCheckPickerAndCaptions)
{
    auto f = Open(1);
    EXPECT_EQ(f->lblNcmSubst->Caption(), "NCM com subst."); // from the product's NCM
    f->edtNcm->SetFocus();
    vcltest::Type(f->edtNcm, "12345678");
    // Moving the focus away runs the check. 12345678 is not in CAD_NCM, so the field falls back to
    // eight zeros, which pass as valid and without substitution.
    f->edtNome->SetFocus();
    EXPECT_EQ(Field(*f, "NCM"), "00000000");
    EXPECT_EQ(f->lblNcmEstado->Caption(), "Válido");
    EXPECT_EQ(f->lblNcmSubst->Caption(), "NCM sem subst.");

    // Space opens the picker with no search text for zeros; the row taken fills NCM and EX TIPI.
    f->edtNcm->SetFocus();
    vcltest::ExpectModal<TcadBuscaNCMF>([](TcadBuscaNCMF& p) {
        EXPECT_EQ(p.edtPesquisa->Text(), "");
        p.qryNCM->Locate("NCM_CODIGO", "84713012", {});
        p.grdNCM->SetFocus();
        vcltest::PressKey(p.grdNCM, VK_RETURN);
    });
    vcltest::Type(f->edtNcm, " ");
    EXPECT_EQ(Field(*f, "NCM"), "84713012");
    EXPECT_EQ(Field(*f, "EX_TIPI"), "02");
    EXPECT_EQ(f->lblNcmSubst->Caption(), "NCM sem subst."); // a null flag
    // Escape gives the edit back the text it had when entered.
    vcltest::ExpectModal<TcadBuscaNCMF>([](TcadBuscaNCMF& p) { vcltest::PressKey(p.edtPesquisa, VK_ESCAPE); },
                                        mrCancel);
    f->edtNcm->OnDblClick(f->edtNcm);
    // Enter on an empty list marks the NCM invalid.
    vcltest::ExpectModal<TcadBuscaNCMF>([](TcadBuscaNCMF& p) {
        p.SetSearchText("NADA");
        // The search waits for the timer; firing it by hand empties the list before Return is
        // pressed, with no real delay.
        vcltest::FireTimer(p.tmBusca);
        vcltest::PressKey(p.grdNCM, VK_RETURN);
    });
    f->edtNcm->OnDblClick(f->edtNcm);
    EXPECT_EQ(Field(*f, "NCMINVALIDO"), "1");
    EXPECT_EQ(f->lblNcmEstado->Caption(), "Inválido");
}

TEST_F(ProductExtras, AnpPickerPresetsNutritionAndPosters)
{
    db().ExecSQL("INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (320102001, 'GASOLINA C COMUM')");
    db().ExecSQL("INSERT INTO CAD_NUTRICIONAL (NUTRICIONAL_CODIGO, NUTRICIONAL_DESCRICAO) VALUES (4, 'PÃO DE FORMA')");
    auto f = Open(1);
    EXPECT_TRUE(f->btnOfertaA4->Enabled());
    EXPECT_TRUE(f->btnOfertaA4Meia->Enabled());
    // The poster asks for its message first; cancelled, nothing is printed.
    vcltest::ExpectInput("Mensagem", "OFERTA", mrCancel);
    vcltest::Press(f->btnOfertaA4Meia);
    EXPECT_TRUE(f->btnLimpar->Visible());
    EXPECT_FALSE(f->btnBebidas->Visible());

    f->edtAnpCodigo->SetFocus();
    vcltest::ExpectModal<TcadBuscaANPF>([](TcadBuscaANPF& p) {
        EXPECT_EQ(p.edtPesquisa->Text(), "G"); // the first key typed opens it
        vcltest::PressKey(p.grdANP, VK_RETURN);
    });
    vcltest::Type(f->edtAnpCodigo, "g");
    EXPECT_EQ(f->edtAnpCodigo->Text(), "320102001");
    EXPECT_EQ(f->edtAnpDescricao->Text(), "GASOLINA C COMUM");
    f->edtNome->SetFocus();
    f->btnSalvar->Click();
    EXPECT_EQ(db().QueryValue("select anp_codigo from produtos where cod_produto=1").toInt(), 320102001);
    f->btnAlterar->Click();

    // Four fields get a value first, so that the null check after btnLimpar has something to
    // prove; that check then covers the whole list of preset fields.
    for (int i = 0; i < 4; ++i) f->tbProdutos->FieldByName(R::kFiscalPresetFields[i])->SetAsString("5.102");
    f->btnLimpar->Click();
    for (const char* field : R::kFiscalPresetFields) EXPECT_TRUE(f->tbProdutos->FieldByName(field)->IsNull()) << field;
    EXPECT_EQ(R::FiscalPreset("Bebidas Sorvetes e Cigarros").join(" "), "5.405 6.404 1.403 2.403 500 500 060 060");

    f->tbProdutos->FieldByName("NUTRICIONAL_CODIGO")->SetAsInteger(4);
    EXPECT_EQ(f->lblNutricionalNome->Caption(), "PÃO DE FORMA");
    // Code 9 has no row in CAD_NUTRICIONAL. The caption reports it as soon as the field changes,
    // while the field is cleared to null when the edit is left.
    f->tbProdutos->FieldByName("NUTRICIONAL_CODIGO")->SetAsInteger(9);
    EXPECT_EQ(f->lblNutricionalNome->Caption(), "Tabela Nutricional não selecionada.");
    f->edtNutricional->OnExit(f->edtNutricional); // leaving the edit with the caption showing
    EXPECT_TRUE(f->tbProdutos->FieldByName("NUTRICIONAL_CODIGO")->IsNull());
}

} // namespace
