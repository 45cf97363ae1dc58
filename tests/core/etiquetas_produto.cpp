/*
 * Prints product labels to a file in place of a printer port and checks the bytes that arrive. A
 * test calls Configure to write CONFIG.INI, queues the answer to the quantity question, calls
 * Print and reads the port file back; the answer has to be queued first because the question comes
 * up inside Print. The environment set in SetUp leads the printing code to the fixture's printer
 * component and configuration file. That component lives for the whole test, so its state passes
 * from one print to the next.
 */
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A station with its CONFIG.INI and a label printer whose port is a file.
class ProductLabels : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        home_ = qgetenv("MIRAV_HOME");
        qputenv("MIRAV_HOME", dir.path().toUtf8());
        port = dir.filePath("etiqueta.prn");
        // The function captures the fixture, so it must not outlive it; TearDown removes it.
        FuncoesU::SetLabelEnvironment([this] {
            FuncoesU::TLabelEnvironment env;
            env.Printer = &etq;
            env.ConfigFile = dir.filePath("CONFIG.INI");
            env.CompanyLabelName = "MERCADO BOM PRECO";
            return env;
        });
    }
    // Clears the process-wide hooks before the fixture goes, since they refer to its members and
    // to variables of a test body, and puts the former home directory back.
    void TearDown() override
    {
        FuncoesU::SetLabelEnvironment(nullptr);
        FuncoesU::ShelfLabelPrinter() = nullptr;
        qputenv("MIRAV_HOME", home_);
        vcltest::TScreenTest::TearDown();
    }
    // Offsets are passed as text so that a test can write one that is not a number.
    void Configure(const QString& model, const QString& perRow, const QString& semValor, const QString& hor = "0",
                   const QString& vert = "0")
    {
        // Removing the old output lets a test take a missing file as proof that nothing was sent
        // since this call.
        QFile::remove(port);
        QFile f(dir.filePath("CONFIG.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The arguments follow the placeholders, not this method's parameters: semValor comes
        // last. Passing them in one arg call also keeps a percent sign in the path from being
        // taken for a placeholder.
        f.write(QString("[BDE]\r\nSERVER NAME=x\r\n[CONFIG]\r\nPORTA_ETIQUETA=%1\r\nIMPRESSORA_ETIQUETA=%2\r\n"
                        "QTDE_ETIQUETA=%3\r\nHOR_ETIQUETA=%4\r\nVERT_ETIQUETA=%5\r\nSEM_VALOR=%6\r\n")
                    .arg(port, model, perRow, hor, vert, semValor)
                    .toUtf8());
    }
    struct Product {
        QString name = "ARROZ TIPO 1 5KG";
        QString code = "123";
        QString barcode = "7891234567895";
        double price = 12.5;
        int validity = 30;
    };
    // The wholesale quantity 6 and price 2.25 are fixed here and come back in the receipt printer
    // test.
    void Print(const Product& p, bool automatic = false)
    {
        FuncoesU::PrintProductLabels("Mercado Bom Preço", p.name, p.code, p.barcode, "UN", rtl::Currency(6),
                                     rtl::Currency(p.price), rtl::Currency(2.25), p.validity, automatic);
    }
    // Gives an empty array both for a missing and for an empty file; tests that need the
    // difference ask QFile::exists.
    QByteArray Printed() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString port;
    devices::TRvdETQ etq;
    QByteArray home_;
};

QString GoldenPath(const QString& name) { return QString(MIRAV_CORE_GOLDEN_DIR) + "/etiquetas/" + name + ".prn"; }

} // namespace

// The byte streams of the layouts, over model x labels per row x "Sem Valor".
TEST_F(ProductLabels, GoldenByteStreams)
{
    // The offsets come last with defaults, so just the rows that shift the label need to name
    // them.
    struct Case {
        const char* golden;
        const char* model;
        const char* perRow;
        const char* semValor;
        const char* quantity;
        Product product;
        const char* hor = "0";
        const char* vert = "0";
    };
    Product longName;
    longName.name = "CAMISETA POLO MASC AZUL M"; // 25 characters
    Product name24;
    name24.name = "CAMISETA POLO MASC AZULM"; // exactly 24: characters 1-22 and 23-24
    Product weighed;
    weighed.barcode = "2000123"; // a weighed-item code: the other barcode type
    weighed.price = 3.5;
    Product upc;
    upc.barcode = "789123456789"; // 12 characters: a "0" in front
    upc.price = 1234.5;
    Product shortCode;
    shortCode.barcode = "7";
    // All rows print through the same component, so their order is part of the expected bytes: an
    // unknown model takes over the language of the row before.
    const Case cases[] = {
        {"zebra_pequena", "ZEBRA ETQ PEQUENA", "1", "", "1", Product{}},
        {"zebra_pequena_sem_valor", "ZEBRA ETQ PEQUENA", "1", "SIM", "1", Product{}},
        {"zebra_pequena_pesavel", "ZEBRA ETQ PEQUENA", "1", "", "1", weighed},
        {"zebra_pequena_upc", "ZEBRA ETQ PEQUENA", "1", "NÃO", "1", upc},
        {"zebra_roupas_24", "ZEBRA ETQ ROUPAS", "1", "", "1", name24},
        {"zebra_roupas_sem_valor", "ZEBRA ETQ ROUPAS", "1", "SIM", "1", weighed},
        {"zebra_mercado_upc", "ZEBRA MERCADO", "1", "", "2", upc, "10", "5"},
        {"argox", "ARGOX", "1", "", "1", Product{}},
        {"argox_pequena", "ARGOX ETQ PEQUENA", "1", "SIM", "1", Product{}},
        {"bematech_5", "BEMATECH", "1", "", "5", Product{}},
        {"bematech_tres", "BEMATECH", "3", "", "1", weighed},
        // A model outside the table leaves the language as the run before set it (EPL2 here).
        {"desconhecida_uma", "ELGIN", "1", "", "2", Product{}},
        {"desconhecida_tres", "ELGIN", "3", "", "1", longName},
        {"argox_tres_curto", "ARGOX", "3", "SIM", "1", shortCode},
        {"zebra_tres_upc", "ZEBRA ETQ GRANDE", "3", "", "1", upc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Configure(c.model, c.perRow, c.semValor, c.hor, c.vert);
        vcltest::ExpectInput("Qtde", c.quantity);
        Print(c.product);
        const QByteArray bytes = Printed();
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(golden::Matches(GoldenPath(c.golden), bytes));
        // A finished print must release the port, or the next row could not start from an inactive
        // component.
        EXPECT_FALSE(etq.Ativo());
    }
}

// The dated layouts carry today's date and the date the shelf life ends.
TEST_F(ProductLabels, DatedLayoutsPrintManufactureAndExpiryDates)
{
    // Dated layouts change from day to day, so they are checked by fragments and not against a
    // stored file.
    Configure("ARGOX PEQ C/DATA", "1", "");
    vcltest::ExpectInput("Qtde", "1");
    Print(Product{});
    const QByteArray bytes = Printed();
    const QByteArray today = rtl::DateToStr(rtl::Date()).toLatin1();
    // 30 is the default validity of Product, in days.
    const QByteArray expiry = rtl::DateToStr(rtl::IncDay(rtl::Date(), 30)).toLatin1();
    EXPECT_TRUE(bytes.contains("112200000900275Fab.:" + today + "\r")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("112200000600275Val.:" + expiry + "\r"));
    EXPECT_TRUE(bytes.contains("1F42090006500057891234567895\r"));
    // The name is sent with one byte per character, so the cedilla arrives as E7 and not as the
    // two bytes of UTF-8.
    EXPECT_TRUE(bytes.contains("121100000200005Mercado Bom Pre\xE7o\r"));

    Configure("ARGOX GRANDE C/DATA", "1", "SIM");
    vcltest::ExpectInput("Qtde", "1");
    Print(Product{});
    const QByteArray large = Printed();
    EXPECT_TRUE(large.contains("1F63090006500057891234567895\r"));
    // This layout takes the company name from the environment, while the smaller one above prints
    // the name passed to Print.
    EXPECT_TRUE(large.contains("112200000100005MERCADO BOM PRECO\r"));
    EXPECT_TRUE(large.contains("112200000900500Fab.:" + today + "\r"));
    // SEM_VALOR is SIM, so no price is printed.
    EXPECT_FALSE(large.contains("R$"));
}

TEST_F(ProductLabels, QuantityQuestion)
{
    // Automatic printing asks nothing (an unexpected question fails the test) and prints one label.
    Configure("ZEBRA ETQ PEQUENA", "1", "");
    Print(Product{}, true);
    EXPECT_EQ(Printed().count("P1\n"), 1);

    Configure("ZEBRA ETQ PEQUENA", "1", "");
    // The cancel result outweighs the typed 3, and the port is not even created.
    vcltest::ExpectInput("Qtde", "3", mrCancel);
    Print(Product{});
    EXPECT_FALSE(QFile::exists(port));

    Configure("ZEBRA ETQ PEQUENA", "1", "");
    // The text is converted before the port is opened, so a bad quantity leaves no file and an
    // inactive component.
    vcltest::ExpectInput("Qtde", "dois");
    EXPECT_THROW(Print(Product{}), rtl::EConvertError);
    EXPECT_FALSE(QFile::exists(port));
    EXPECT_FALSE(etq.Ativo());

    // An offset that is not a number fails at the first element, with the component active.
    Configure("ZEBRA ETQ PEQUENA", "1", "", "1O");
    vcltest::ExpectInput("Qtde", "1");
    EXPECT_THROW(Print(Product{}), rtl::EConvertError);
    EXPECT_TRUE(etq.Ativo());
    EXPECT_TRUE(Printed().isEmpty());
    // The exception left the component active, so the test closes it itself.
    etq.Desativar();
}

TEST_F(ProductLabels, ReceiptPrinterModel)
{
    Configure("CUPOM", "1", "");
    vcltest::ExpectInput("Qtde", "2");
    // This model goes through the ShelfLabelPrinter hook and not the label port; with no hook set,
    // the user gets this message.
    vcltest::ExpectDialog(FuncoesU::kShelfLabelUnavailable);
    Print(Product{});
    EXPECT_FALSE(QFile::exists(port));

    std::vector<FuncoesU::TShelfLabel> shown;
    FuncoesU::ShelfLabelPrinter() = [&](const FuncoesU::TShelfLabel& l) { shown.push_back(l); };
    vcltest::ExpectInput("Qtde", "4");
    Product p;
    p.price = 1234.5;
    Print(p);
    // One call carries the whole quantity in Count, so the hook is not called once per label.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Count, 4);
    EXPECT_EQ(shown[0].WholesaleQuantity, 6);
    // Prices reach the hook as finished text, with a point for thousands and a comma for decimals.
    EXPECT_EQ(shown[0].Price, "1.234,50");
    EXPECT_EQ(shown[0].WholesalePrice, "2,25");
    EXPECT_EQ(shown[0].Code, "123");
    EXPECT_FALSE(QFile::exists(port));
}
