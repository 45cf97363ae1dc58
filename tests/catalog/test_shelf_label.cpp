// The shelf label on the receipt printer: its lines over a table of names, prices, wholesale
// quantities and trade names, and the box printing through the product label routine's "CUPOM"
// to the virtual printer standing for the station's receipt printer, read back with pdftotext.

#include "catalog/cadEtiquetaGondolaU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace SL = cadEtiquetaGondolaRules;

// Checks the composed lines by text, size and weight against a table whose cases sit on the
// limits: a name of 28 characters and one of 29, a name longer than two lines, and wholesale
// quantities 0, 1 and 2. The wholesale price and the code are the same in every case, so the
// differences come from the table alone.
TEST(ShelfLabelLines, NamePriceWholesaleAndTradeName)
{
    // A name line holds 28 characters after its leading space, so this name just fits on one line
    // and a single extra letter starts a second.
    const QString name28 = "ARROZ TIPO 1 LONGO FINO 5KG."; // 28 characters
    ASSERT_EQ(name28.size(), 28);
    struct Case {
        const char* trace;
        QString name;
        const char* price;
        int wholesale;
        const char* trade;
        std::vector<SL::TLine> lines;
    };
    // A name that goes on ends its first line with a hyphen. The second line takes the next 29
    // characters, up to the 57th, without outer spaces, and the rest is dropped. Quantities 0 and
    // 1 print one large price; 2 prints both prices and their quantities. A shorter price or trade
    // name gets more spaces in front, and a long trade name is trimmed, then cut to 28.
    const Case cases[] = {
        {"28 characters, four-character price",
         name28,
         "9,99",
         0,
         "MERCADO BOM",
         {{" " + name28, 12, true},
          {"  R$ 9,99", 30, true},
          {"         Código: 789", 10, false},
          {"          MERCADO BOM", 12, true}}},
        {"29 characters, three-character price, wholesale quantity 1",
         name28 + "X",
         "1,5",
         1,
         "LOJA",
         {{" " + name28 + "-", 12, true},
          {" X", 12, true},
          {"   R$ 1,5", 30, true},
          {"         Código: 789", 10, false},
          {"             LOJA", 12, true}}},
        {"name past 57 characters, wholesale price, long trade name",
         name28 + "  FEIJAO CARIOCA TIPO 1 PACOTE 1KG SELECIONADO",
         "12,50",
         2,
         "  SUPERMERCADO BOM PRECO DO BAIRRO LTDA",
         {{" " + name28 + "-", 12, true},
          {" FEIJAO CARIOCA TIPO 1 PACOT", 12, true},
          {"    12,50 |    10,00", 18, true},
          {"    1 Unidade   A Partir de 2 Und", 11, true},
          {"         Código: 789", 10, false},
          {"SUPERMERCADO BOM PRECO DO BA", 12, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const auto lines = SL::Compose(c.name, c.price, c.wholesale, "10,00", "789", c.trade);
        // Stops the case on a different count, because the loop reads both lists by the same
        // index.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, c.lines[i].Text) << i;
            EXPECT_EQ(lines[i].Size, c.lines[i].Size) << i;
            EXPECT_EQ(lines[i].Bold, c.lines[i].Bold) << i;
        }
    }
    // Markup in a name stays text of the document.
    EXPECT_TRUE(SL::ToHtml({{"<b>A&B</b>", 12, true}}).contains("&lt;b&gt;A&amp;B&lt;/b&gt;"));
}

namespace {

// Sets up a station whose receipt printer is the virtual "MIRAV PDF" and whose label setting is
// "CUPOM", so printing a product label opens the shelf label box and leaves PDF files in the spool
// folder. Jobs reads those files back as text. The registration made in SetUp is global, and
// TearDown clears it before the base class cleans up.
class ShelfLabelBox : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig({"NR_CAIXA=01"});
        // The setting that sends labels to the receipt printer goes into its own section after the
        // station's usual lines, and has to be written before the station opens.
        st.WriteFile("CONFIG.INI", st.ConfigLines({"NR_CAIXA=01"}) << "[CONFIG]"
                                                                   << "IMPRESSORA_ETIQUETA=CUPOM");
        st.Open();
        catalog::RegisterShelfLabel();
        dadosF->RegisterNumber = "1";
        st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = 'MIRAV PDF' WHERE ECF_NRCAIXA = '1'");
        // The printer was changed directly in the table, so the open data is read again; otherwise
        // dadosF would still hold the old name.
        dadosF->ReopenECF();
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'MERCADO BOM PRECO'");
        // Closed first so that positioning reads the company again with its new trade name, which
        // the label prints at the bottom.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // Jobs from an earlier test would be counted as well, so the folder goes before each test.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
    }
    void TearDown() override
    {
        FuncoesU::ShelfLabelPrinter() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // Returns one text per PDF, sorted by file name. simplified() folds runs of spaces and line
    // breaks into single spaces, so the tests search for "12,50 | 11,25" although the label itself
    // has wider gaps.
    static QStringList Jobs()
    {
        QStringList texts;
        const QDir spool(TPrinter::SpoolFolder());
        for (const QString& f : spool.entryList({"ETIQUETA*.pdf"}, QDir::Files, QDir::Name)) {
            QProcess p;
            p.start("pdftotext", {"-layout", spool.filePath(f), "-"});
            p.waitForFinished(30000);
            texts << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        }
        return texts;
    }
    TStation st;
};

} // namespace

// The label routine's "CUPOM" opens the box: one job "ETIQUETA" per copy on the receipt printer,
// the box closes by its timer, and the program's current printer is the one it had before.
TEST_F(ShelfLabelBox, CopiesGoToTheReceiptPrinter)
{
    const QString before = Printer().PrinterName();
    int shown = 0;
    // Both the box and the question for the quantity are registered ahead of the call that opens
    // them. The counter shows that three copies share a single box.
    vcltest::ExpectModal<TcadEtiquetaGondolaF>([&](TcadEtiquetaGondolaF& box) {
        ++shown;
        EXPECT_EQ(box.Caption(), "Imprimindo");
        EXPECT_EQ(box.Label1->Caption(), "ENVIANDO IMPRESSÃO");
        EXPECT_FALSE(box.Button2->Visible());
        EXPECT_EQ(box.Timer4->Interval(), 1);
        EXPECT_TRUE(box.RichEdit1->Text().contains("    12,50 |    11,25"));
        // Fires the timer by hand to print and close; it has to switch itself off, or the next
        // tick would print again.
        vcltest::FireTimer(box.Timer4);
        EXPECT_FALSE(box.Timer4->Enabled());
    });
    vcltest::ExpectInput("Qtde", "3");
    // From 6 units on the price is 11,25 instead of 12,50, so the label shows both prices.
    FuncoesU::PrintProductLabels("", "OLEO DE SOJA 900ML", "7891000100042", "7891000100042", "UN", rtl::Currency(6),
                                 rtl::Currency(12.5), rtl::Currency(11.25), 0, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dadosF->ReceiptPrinterName, "MIRAV PDF");
    // Printing on the receipt printer switches printers only for the job; later reports must still
    // find the one chosen before.
    EXPECT_EQ(Printer().PrinterName(), before);
    const QStringList jobs = Jobs();
    ASSERT_EQ(jobs.size(), 3);
    for (const QString& job : jobs) {
        EXPECT_TRUE(job.contains("OLEO DE SOJA 900ML")) << job.toStdString();
        EXPECT_TRUE(job.contains("12,50 | 11,25")) << job.toStdString();
        EXPECT_TRUE(job.contains("1 Unidade A Partir de 6 Und")) << job.toStdString();
        EXPECT_TRUE(job.contains("Código: 7891000100042")) << job.toStdString();
        EXPECT_TRUE(job.contains("MERCADO BOM PRECO")) << job.toStdString();
    }
}

// No copies print nothing and the box still closes.
TEST_F(ShelfLabelBox, NoCopiesPrintNothing)
{
    // The timer is fired here too, because closing the box depends on it even when there is
    // nothing to print.
    vcltest::ExpectModal<TcadEtiquetaGondolaF>([](TcadEtiquetaGondolaF& box) { vcltest::FireTimer(box.Timer4); });
    vcltest::ExpectInput("Qtde", "0");
    FuncoesU::PrintProductLabels("", "SAL", "1", "1", "UN", rtl::Currency(0), rtl::Currency(2), rtl::Currency(0), 0,
                                 false);
    // SetUp removed the spool folder, so an empty list means that this call printed nothing.
    EXPECT_TRUE(Jobs().isEmpty());
}
