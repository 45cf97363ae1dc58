// The queue program's fiscal stock journal on the test database, and its own QR picture and file
// copy.

#include "FilaFixture.h"
#include "core/DadosEstoque.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaFuncoes.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <thread>

using namespace fila;

namespace {

class FilaEstoque : public FilaTest {
protected:
    void SetUp() override
    {
        FilaTest::SetUp();
        WriteConfig({"NR_CAIXA=3"});
        for (int p : {1, 2, 3, 4, 9})
            Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, QT_ESTOQUE_FISCAL, QT_UND) VALUES (?, ?, ?, 1)",
                 {p, "P" + QString::number(p), p == 3 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(10.0)});
        // Product 9 is a kit of 2 x product 1 and 3 x product 4.
        Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (9, 1, 1, 2)");
        Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (9, 2, 4, 3)");
        // The journal moves the fiscal stock under the CFOPs flagged for it.
        for (const char* cfop : {"5102", "1102", "6102", "9999"})
            Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP, CFOP_ESTOQUE_FISCAL_SN) VALUES (?, 'X', 'S')", {cfop});
        Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (40, 'N')");
        Item(1, 9, 1, "5102"); // the kit: 2 of product 1, 3 of product 4
        Item(2, 2, 4, "5102"); // an exit lowers
        Item(3, 2, 1, "1102"); // an entry of the same product raises
        Item(4, 3, 2, "6102"); // an empty stock counts from 0
        Item(5, 1, 5, "9999"); // another CFOP moves nothing
    }
    void Item(int key, int product, double qty, const QString& cfop)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, QT_FISCAL, COD_CFOP) "
             "VALUES (40, ?, ?, ?, ?, ?)",
             {key, product, qty, qty, cfop});
    }
    QString Stocks()
    {
        return Value("SELECT LIST(COD_PRODUTO || '=' || COALESCE(CAST(QT_ESTOQUE_FISCAL AS INTEGER), -99), ' ') FROM "
                     "(SELECT * FROM PRODUTOS ORDER BY COD_PRODUTO)")
            .toString();
    }
    void Run()
    {
        TDadosF dados(work);
        dados.Connect();
        dados.OpenCompany();
        dados.EstoqueFISCAL = "SOMENTE";
        dados.VendaEstoque = "40";
        dados.Estoque();
        EXPECT_EQ(dados.EstoqueFISCAL, "");
    }
};

} // namespace

TEST_F(FilaEstoque, TheSaleMovesTheFiscalStockThroughTheJournal)
{
    Run();
    // 1: 10 - 2 x 1 (kit); 2: 10 - 4 + 1 (entry); 3: 0 - 2; 4: 10 - 3 x 1 (kit); the kit itself and
    // the other CFOP untouched.
    EXPECT_EQ(Stocks(), "1=8 2=7 3=-2 4=7 9=10");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
}

TEST_F(FilaEstoque, ACompanyWithoutStockWritesNothing)
{
    Exec("UPDATE EMPRESA SET NAOCONTROLAESTOQUE = 'S'");
    Run();
    EXPECT_EQ(Stocks(), "1=10 2=10 3=-99 4=10 9=10");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
}

TEST_F(FilaEstoque, ALockedProductWaitsForALaterReplayAndTwoReplaysApplyEachRowOnce)
{
    // Another station holds product 1 while the queue program writes and replays the sale.
    TDatabase other;
    other.Params = db->Params();
    other.Open();
    other.StartTransaction();
    other.ExecSQL("UPDATE PRODUTOS SET MIN_ESTOQUE = 1 WHERE COD_PRODUTO = 1");
    TDadosF dados(work);
    dados.Connect();
    dados.OpenCompany();
    dados.Dados->SetParamValue("LOCK TIMEOUT", "1");
    dados.EstoqueFISCAL = "SOMENTE";
    dados.VendaEstoque = "40";
    dados.Estoque();
    EXPECT_EQ(Stocks(), "1=10 2=10 3=-99 4=10 9=10");
    EXPECT_EQ(Value("SELECT LIST(UPDATE_TIPO) FROM CAD_UPDATE WHERE UPDATE_STATUS IS NULL").toString(), "FISCAL");
    EXPECT_EQ(ErrorFiles(), QStringList{});
    other.Commit();
    dados.ReplayStock();
    EXPECT_EQ(Stocks(), "1=8 2=7 3=-2 4=7 9=10");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);

    // Mirav's replay on its own connection and the queue program's at the same moment.
    constexpr int kSales = 20;
    for (int i = 0; i < kSales; ++i) {
        dados.EstoqueFISCAL = "SOMENTE";
        dados.VendaEstoque = "40";
        ASSERT_TRUE(dados.RecordStock());
    }
    std::thread mirav([&] { DadosEstoque::Replay(other); });
    dados.ReplayStock();
    mirav.join();
    dados.ReplayStock(); // a row either found held is applied now
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
    // Each replay of the sale: 1 and 3 down by 2, 2 and 4 down by 3.
    EXPECT_EQ(Stocks(),
              QString("1=%1 2=%2 3=%3 4=%2 9=10").arg(8 - 2 * kSales).arg(7 - 3 * kSales).arg(-2 - 2 * kSales));
    EXPECT_EQ(ErrorFiles(), QStringList{});
}

TEST_F(FilaTest, CopyToAFolderNeverReplacesAndCreatesOneLevel)
{
    auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(win::MapPath("c:\\rivurudi\\mirav\\nfe\\a.xml"), "novo");
    QDir().mkpath(win::MapPath("c:\\rivurudi\\share"));
    CopyFileToFolder("c:\\rivurudi\\mirav\\nfe\\a.xml", "c:\\rivurudi\\share\\202612\\");
    EXPECT_EQ(FileLines("c:\\rivurudi\\share\\202612\\a.xml"), QStringList{"novo"});
    write(win::MapPath("c:\\rivurudi\\mirav\\nfe\\a.xml"), "outro");
    CopyFileToFolder("c:\\rivurudi\\mirav\\nfe\\a.xml", "c:\\rivurudi\\share\\202612\\");
    EXPECT_EQ(FileLines("c:\\rivurudi\\share\\202612\\a.xml"), QStringList{"novo"});
    CopyFileToFolder("c:\\rivurudi\\mirav\\nfe\\a.xml", "c:\\rivurudi\\falta\\202612\\");
    EXPECT_FALSE(QFileInfo::exists(win::MapPath("c:\\rivurudi\\falta")));
}

TEST_F(FilaTest, QrPictureOfTheTextOrNone)
{
    const QString file = win::MapPath(QrCodeFile());
    const QImage kept = SaveQrCodePng(
        "https://www.sefaz.mt.gov.br/nfce/consultanfce?p=5126121122233300018165001000000001100004321|2|2|1");
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(110, 110));
    // The picture handed back is the one written, so the receipt need not read the file.
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    if (!QStandardPaths::findExecutable("zbarimg").isEmpty()) {
        QProcess zbar;
        zbar.start("zbarimg", {"--raw", "-q", file});
        ASSERT_TRUE(zbar.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
                  "https://www.sefaz.mt.gov.br/nfce/consultanfce?p=5126121122233300018165001000000001100004321|2|2|1");
    }
    // A text no QR code holds: no picture, not the previous one.
    EXPECT_TRUE(SaveQrCodePng(QString(8000, 'x')).isNull());
    EXPECT_FALSE(QFileInfo::exists(file));
}
