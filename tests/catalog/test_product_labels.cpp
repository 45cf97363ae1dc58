// Labels of the registration screen, the label printer settings dialog and the purchase picker,
// on a real database and a label printer whose port is a file.

#include "catalog/EtiquetasCadastro.h"
#include "catalog/cadCompraEtiquetaU.h"
#include "catalog/cadConfiguraEtiquetaU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/pesqProdutosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace R = cadProdutosBasicoRules;
using EtiquetasCadastro::TRun;

namespace {

// Prints labels into a temporary file used as the printer port and checks its bytes, or the
// elements placed on the printer object. SetLabelEnvironment ties the label code to this fixture's
// printer and CONFIG.INI. A test that prints with the screen's own settings keeps to an order:
// Configure writes the settings and removes old output, CapturaEtiqueta loads them into the open
// screen, a button or method prints, and Read fetches the result. The settings dialog and the
// purchase picker are also tested alone, without the product screen.
class ProductLabelsScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        config = dir.filePath("CONFIG.INI");
        port = dir.filePath("etiqueta.prn");
        FuncoesU::SetLabelEnvironment([this] {
            FuncoesU::TLabelEnvironment env;
            env.Printer = &etq;
            env.ConfigFile = config;
            env.CompanyLabelName = "MERCADO";
            return env;
        });
    }
    // Both hooks are global and outlive a test: one captures this fixture, the other can hold a
    // reference to a test's local list. Left in place, they would let a later test call into
    // destroyed objects.
    void TearDown() override
    {
        FuncoesU::SetLabelEnvironment(nullptr);
        FuncoesU::ShelfLabelPrinter() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *t_->Database(); }
    // Bytes are written as given, with no text mode, so CRLF ends and single Windows-1252 bytes
    // reach the file unchanged.
    void WriteConfig(const QByteArray& bytes)
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same here.
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Configure(const QString& model, const QString& perRow)
    {
        // Labels are counted over the whole port file, so the output of an earlier case has to go
        // first.
        QFile::remove(port);
        WriteConfig(QString("[CONFIG]\r\nPORTA_ETIQUETA=%1\r\nIMPRESSORA_ETIQUETA=%2\r\nQTDE_ETIQUETA=%3\r\n")
                        .arg(port, model, perRow)
                        .toUtf8());
    }
    // Two suppliers' purchases under the note number "123", with two items each; a deleted
    // purchase and an exit with the same number.
    void Purchases()
    {
        db().ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA) VALUES (1, 'A', 'FORNECEDOR A')");
        db().ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA) VALUES (2, 'B', 'FORNECEDOR B')");
        auto product = [&](int key, const char* barcode, const char* name, double price) {
            db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, VL_VENDA) VALUES (?, ?, ?, ?)",
                         {key, barcode, name, price});
        };
        product(1, "7891234567895", "ARROZ", 12.5);
        product(2, "2000123", "QUEIJO", 30);
        auto doc = [&](int number, int supplier, const char* direction, const QVariant& excluded, const char* when) {
            db().ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, EXCLUIDO, COD_CLIENTE, NF_ENTRADA, DT_VENDA, "
                         "TOTAL_LIQUIDO) "
                         "VALUES (?, ?, ?, ?, '123', ?, 100)",
                         {number, direction, excluded, supplier, when});
            // Keys are spaced by document: 10 gets items 100 and 101, 11 gets 110 and 111. That
            // keeps them unique for two items per document and leaves 999 free for the cancelled
            // line.
            int item = number * 10;
            for (int p : {1, 2})
                db().ExecSQL(
                    "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE) VALUES (?, ?, ?, 1)",
                    {item++, number, p});
        };
        doc(10, 1, "ENTRADA", QVariant(), "2025-03-01 10:00:00");
        doc(11, 2, "ENTRADA", QVariant(), "2025-03-02 10:00:00");
        // This document and the exit after it are newer than 11, so a picker that let one through
        // would change the row Last() lands on.
        doc(12, 2, "ENTRADA", "S", "2025-03-03 10:00:00");
        doc(13, 1, "SAÍDA", QVariant(), "2025-03-04 10:00:00");
        // It repeats product 1 in document 11, the purchase that PurchaseLabels prints; if it were
        // included, it would add four labels to the expected eight.
        db().ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, QTDECANCELADA) VALUES "
                     "(999, 11, 1, 1, 1)");
    }
    std::unique_ptr<TCadProdutosBasicoF> ProductScreen()
    {
        settings.LineOfBusiness = "COMÉRCIO";
        settings.Supervisor = true;
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        f->SearchFirst = true;
        // The search console comes first; left without a choice, the screen browses.
        vcltest::ExpectModal<TpesqProdutosF>([](TpesqProdutosF&) {});
        vcltest::ShowForm(f.get());
        f->tbProdutos->Cancel();
        return f;
    }

    std::unique_ptr<TestDatabase> t_;
    QTemporaryDir dir;
    QString config, port;
    devices::TRvdETQ etq;
    R::TScreenSettings settings;
};

} // namespace

// The barcode element of each layout: EAN-13 for a 13-character barcode, the other type for a
// weighed item's 7 characters; three per row prints no price.
TEST_F(ProductLabelsScreen, LayoutsByModelAndLabelsPerRow)
{
    // The run tells a label printed after a save from one of a purchase: for ARGOX with one per
    // row, that alone changes the EAN-13 type from F to E. ean13 and other are the types expected
    // for the 13-character and the 7-character barcode.
    struct Case {
        const char* model;
        const char* perRow;
        TRun run;
        const char* ean13;
        const char* other;
        bool price;
    } cases[] = {
        {"BEMATECH", "1", TRun::AfterSave, "E30", "1A", true},
        {"ARGOX", "1", TRun::AfterSave, "F", "O", true},
        {"ARGOX", "1", TRun::Purchase, "E", "O", true},
        {"ZEBRA ETQ ROUPAS", "1", TRun::Purchase, "E", "O", true},
        {"ARGOX", "3", TRun::AfterSave, "E30", "1A", false},
        {"ZEBRA ETQ GRANDE", "3", TRun::Purchase, "E30", "1A", false},
    };
    for (const Case& c : cases) {
        const EtiquetasCadastro::TSettings s{port, c.model, c.perRow, "0", "0"};
        for (const char* barcode : {"7891234567895", "2000123"}) {
            etq.Porta = port;
            etq.Ativar();
            EtiquetasCadastro::Place(etq, s, c.run, "ARROZ", 12.5, barcode);
            QStringList types, texts;
            for (const devices::TLabelElement& e : etq.Elementos())
                (e.Barcode ? types : texts) << (e.Barcode ? e.Type : e.Text);
            etq.Desativar();
            const QString expected = QString(barcode).size() == 13 ? c.ean13 : c.other;
            // Without this, an empty list would let the loop below pass with nothing checked.
            EXPECT_FALSE(types.isEmpty()) << c.model;
            for (const QString& t : types) EXPECT_EQ(t, expected) << c.model << " " << c.perRow << " " << barcode;
            // A string list's contains wants an equal entry, so the price has to stand as a text
            // of its own: 12.5 printed as 12,50.
            EXPECT_EQ(texts.contains("12,50"), c.price) << c.model << " " << c.perRow;
        }
    }
    // The small Argox layout is the saved product's only; a purchase prints it with the standard one.
    etq.Ativar();
    EtiquetasCadastro::Place(etq, {port, "ARGOX ETQ PEQUENA", "1", "0", "0"}, TRun::AfterSave, "ARROZ", 12.5,
                             "7891234567895");
    EXPECT_EQ(etq.Elementos().size(), 5u);
    EXPECT_EQ(etq.Elementos()[1].Text, "Mirav");
    etq.Desativar();
}

TEST_F(ProductLabelsScreen, SettingsDialogKeepsTheRestOfTheFile)
{
    // Connection lines, option lines, a Windows-1252 byte and a last line without its end.
    const QByteArray rest = "[BDE]\r\nSERVER NAME=/dados/MIRAV.FDB\r\nPASSWORD=mrv1:abc\nNR_CAIXA=01\r\n\r\n"
                            "[OPCOES]\r\nLOJA=S\xE3o Jo\xE3o\r\nULTIMA=1";
    WriteConfig(rest);
    {
        TcadConfiguraEtiquetaF f(nullptr, config);
        vcltest::ShowForm(&f);
        // The file has no [CONFIG] section yet, so these are the dialog's defaults; the model has
        // none and is saved as an empty value.
        EXPECT_EQ(f.cbPorta->Text(), "LPT1");
        EXPECT_EQ(f.cbModelo->ItemIndex(), -1);
        EXPECT_EQ(f.cbQtde->Text(), "1");
        EXPECT_FALSE(f.chkSemValor->Checked());
        EXPECT_EQ(f.edtHorizontal->Text(), "");
        vcltest::SavePng(&f, "configura-etiqueta");
        vcltest::Press(f.btnSalvar);
    }
    // What was there stays byte for byte, the one-byte letters of LOJA included. The unfinished
    // last line gets its end before the new section starts, and NÃO is written in the same
    // one-byte encoding.
    EXPECT_EQ(Read(config), rest + "\r\n[CONFIG]\r\nPORTA_ETIQUETA=LPT1\r\nIMPRESSORA_ETIQUETA=\r\nQTDE_ETIQUETA=1\r\n"
                                   "HOR_ETIQUETA=\r\nVERT_ETIQUETA=\r\nSEM_VALOR=N\xC3O\r\n");

    // An older market Zebra is saved as the large Zebra; the keys change in place.
    const QByteArray before =
        "[BDE]\r\nUSER NAME=SYSDBA\r\n[CONFIG]\r\nIMPRESSORA_ETIQUETA=ZEBRA MERCADO\r\nSEM_VALOR=SIM\r\n"
        "qtde_etiqueta=3\r\nOUTRA=x\r\n\r\n[FIM]\r\nA=1\r\n";
    WriteConfig(before);
    {
        TcadConfiguraEtiquetaF f(nullptr, config);
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.cbModelo->Text(), "ZEBRA ETQ GRANDE");
        EXPECT_EQ(f.cbQtde->Text(), "3");
        EXPECT_TRUE(f.chkSemValor->Checked());
        f.edtHorizontal->SetText("15");
        vcltest::Press(f.btnSalvar);
    }
    // Known keys are replaced where they stand, whatever their case: qtde_etiqueta=3 comes back as
    // QTDE_ETIQUETA=3 in the same place. The three missing ones are added at the end of the
    // section, ahead of the blank line before [FIM], and OUTRA, which is not a key of the dialog,
    // is kept.
    EXPECT_EQ(Read(config),
              QByteArray("[BDE]\r\nUSER NAME=SYSDBA\r\n[CONFIG]\r\nIMPRESSORA_ETIQUETA=ZEBRA ETQ GRANDE\r\n"
                         "SEM_VALOR=SIM\r\nQTDE_ETIQUETA=3\r\nOUTRA=x\r\nPORTA_ETIQUETA=LPT1\r\nHOR_ETIQUETA=15\r\n"
                         "VERT_ETIQUETA=\r\n\r\n[FIM]\r\nA=1\r\n"));
    const FuncoesU::TLabelSettings read = FuncoesU::ReadLabelSettings(config);
    EXPECT_EQ(read.Impressora, "ZEBRA ETQ GRANDE");
    EXPECT_EQ(read.Vert, "0"); // empty reads as no offset
}

TEST_F(ProductLabelsScreen, PurchasePicker)
{
    Purchases();
    auto open = [&](TcadCompraEtiquetaF& f) {
        // The number is set and the query opened before the picker is shown, so it comes up with
        // its list filled.
        f.qryNotas->ParamByName("pNF").SetAsString("123");
        f.qryNotas->Open();
        vcltest::ShowForm(&f);
    };
    {
        TcadCompraEtiquetaF f(nullptr, &db());
        open(f);
        QStringList listed;
        for (f.qryNotas->First(); !f.qryNotas->Eof(); f.qryNotas->Next())
            listed << f.qryNotas->FieldByName("NOTA_FISCAL")->AsString() + " " +
                          f.qryNotas->FieldByName("FANTASIA")->AsString();
        // Four documents carry note 123. Number 12 is excluded and 13 is an exit, which leaves one
        // purchase from each supplier.
        EXPECT_EQ(listed, (QStringList{"10 FORNECEDOR A", "11 FORNECEDOR B"}));
        f.qryNotas->Last();
        vcltest::PressKey(f.DBGrid1, VK_RETURN);
        // The choice is the NOTA_FISCAL key, not the note number 123 that both rows share; 0
        // stands for no choice.
        EXPECT_EQ(f.ChosenDocument, 11);
    }
    TcadCompraEtiquetaF f(nullptr, &db());
    open(f);
    vcltest::PressKey(f.DBGrid1, VK_ESCAPE);
    EXPECT_EQ(f.ChosenDocument, 0);
}

// "Etq.Compra" prints the chosen purchase's items, as many of each as asked, whatever the model.
TEST_F(ProductLabelsScreen, PurchaseLabels)
{
    Purchases();
    auto f = ProductScreen();
    ASSERT_TRUE(f->btnEtqCompra->Enabled());
    struct Case {
        const char* model;
        const char* perRow;
        QByteArray printed; // what ends each label
    } cases[] = {{"ARGOX", "1", "Q0001\rE\r"}, {"BEMATECH", "1", "P1\n"}, {"ZEBRA ETQ ROUPAS", "3", "P1\n"}};
    for (const Case& c : cases) {
        Configure(c.model, c.perRow);
        // The screen stays open across the cases, so the rewritten settings have to be loaded
        // again each time.
        f->CapturaEtiqueta();
        vcltest::ExpectInput("Nr.Compra", "123");
        vcltest::ExpectModal<TcadCompraEtiquetaF>([](TcadCompraEtiquetaF& p) {
            p.qryNotas->Last();
            vcltest::PressKey(p.DBGrid1, VK_RETURN);
        });
        vcltest::ExpectInput("Qtde", "4");
        vcltest::Press(f->btnEtqCompra);
        const QByteArray bytes = Read(port);
        EXPECT_EQ(bytes.count(c.printed), 8) << c.model; // the cancelled line prints nothing
        // Four copies of the item, with its name once, or three times when three labels share a
        // row: 4 x 3 = 12. The endings still number 2 items x 4 = 8, because a row of three is
        // ended once.
        EXPECT_EQ(bytes.count("QUEIJO"), c.perRow == QByteArray("3") ? 12 : 4) << c.model;
    }

    // Cancelling the number, or a picker left without a choice, prints nothing.
    Configure("ARGOX", "1");
    vcltest::ExpectInput("Nr.Compra", "123", mrCancel);
    vcltest::Press(f->btnEtqCompra);
    vcltest::ExpectInput("Nr.Compra", "123");
    vcltest::ExpectModal<TcadCompraEtiquetaF>([](TcadCompraEtiquetaF&) {}, mrCancel);
    vcltest::Press(f->btnEtqCompra);
    // Configure removed the file, so its absence shows that the port was not even opened.
    EXPECT_FALSE(QFile::exists(port));
}

TEST_F(ProductLabelsScreen, SavedProductAndSharedRoutine)
{
    db().ExecSQL(
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, CODIGO_GRUPO, "
        "COD_DEPARTAMENTO, STATUS, VL_VENDA, PROD_QT_ATACADO, PROD_VLVENDA_ATACADO) "
        "VALUES (5, 5, '7891234567895', 'ARROZ', ?, 'UN', 1, 1, 'ATIVO', 12.5, 0, 10)",
        {R::kMerchandise});
    auto f = ProductScreen();
    Configure("ARGOX", "3");
    f->CapturaEtiqueta();
    f->PrintSavedProductLabel("ARROZ TIPO 1", rtl::Currency(12.5), "7891234567895");
    const QByteArray three = Read(port);
    EXPECT_EQ(three.count("Mirav Rivurudi"), 3);
    EXPECT_FALSE(three.contains("12,50"));

    // A port that cannot be opened is ignored after a save.
    f->LabelPort = dir.filePath("nao/existe.prn");
    f->PrintSavedProductLabel("ARROZ TIPO 1", rtl::Currency(12.5), "7891234567895");
    EXPECT_FALSE(etq.Ativo());

    // "Etiqueta Cupom/Zebra/Argox" hands the shared routine a wholesale unit price of 0 for a
    // product without a wholesale quantity.
    ASSERT_EQ(f->tbProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 5);
    std::vector<FuncoesU::TShelfLabel> shown;
    // The hook receives the label in place of a printer. It holds a reference to shown, so it must
    // not be called once this test has ended.
    FuncoesU::ShelfLabelPrinter() = [&](const FuncoesU::TShelfLabel& l) { shown.push_back(l); };
    Configure("CUPOM", "1");
    vcltest::ExpectInput("Qtde", "2");
    vcltest::Press(f->btnEtiquetaCupom);
    // Two labels are one call with Count 2, not two calls. ASSERT stops the test here because
    // shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Count, 2);
    // The row has a wholesale price of 10, but its wholesale quantity of 0 makes the price go out
    // as 0,00.
    EXPECT_EQ(shown[0].WholesalePrice, "0,00");
    EXPECT_EQ(shown[0].Price, "12,50");
}

// "&Etiqueta" of the save question prints one label of the product as saved and asks again.
TEST_F(ProductLabelsScreen, LabelAfterASave)
{
    settings.LineOfBusiness = "COMÉRCIO";
    settings.Supervisor = true;
    settings.CostRight = "S";
    // Built directly, because this test needs a new product in insert state and ProductScreen
    // leaves the screen browsing.
    TCadProdutosBasicoF f(nullptr, &db(), &settings);
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.tbProdutos->State(), dsInsert);
    Configure("ARGOX", "1");
    f.CapturaEtiqueta();
    f.tbProdutos->FieldByName("NOME_PRODUTO")->SetAsString("FEIJAO CARIOCA");
    f.tbProdutos->FieldByName("VL_VENDA")->SetAsFloat(7.5);
    f.tbProdutos->FieldByName("COD_BARRAS")->SetAsString("7891234567895");
    // The question is put twice: the label answer prints and returns to it, so a second answer has
    // to be waiting or the save would not come to an end.
    vcltest::ExpectDialog("Salvo com sucesso. O que deseja fazer agora?", mrIgnore); // "&Etiqueta"
    vcltest::ExpectDialog("Salvo com sucesso. O que deseja fazer agora?", mrYes);    // "&Novo"
    f.btnSalvar->Click();
    const QByteArray bytes = Read(port);
    EXPECT_EQ(bytes.count("Q0001\rE\r"), 1);
    EXPECT_TRUE(bytes.contains("122200001900005FEIJAO CARIOCA\r"));
    EXPECT_TRUE(bytes.contains("1F22090003200007891234567895\r"));
    EXPECT_TRUE(bytes.contains("134400000150450"
                               "7,50\r"));
    EXPECT_EQ(f.tbProdutos->State(), dsInsert); // "&Novo" started the next product
}
