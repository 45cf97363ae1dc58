// The product reports over a fixture database: the filter's product search, the stock report in
// its modes with the stock brought back to the report date, the price list and the exit-command
// sheets, compared as text (pdftotext) with their reviewed references (MIRAV_UPDATE_GOLDEN=1
// writes them again).

#include "ProductReportCapture.h"
#include "catalog/relComandoU.h"
#include "catalog/relProdutosRules.h"
#include "catalog/relProdutosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RP = relProdutosRules;

// Runs the product reports and the product search against a small fixture database and checks the
// printed text. The ProductReports fixture sets up its data before each test; its helpers add
// products and stock movements, and Stock and Search turn one run into page text or product names.
// Page checks rely on print order: a printed text is one line of the page's Text, so a figure is
// found by its distance from a known text. Three reports are also exported to PDF and compared
// with references. CaptureProductReports stands apart, filling a caller's list through the preview
// hook.
void CaptureProductReports(QStringList* firstPageTexts, std::function<void()> failure)
{
    // A null list removes the hook. The hook keeps the caller's pointer, so it has to be removed
    // before that list goes out of scope.
    if (!firstPageTexts) {
        SetPreviewHook(nullptr);
        return;
    }
    SetPreviewHook([firstPageTexts, failure](TQRPrinter& printer) {
        // The failure callback runs before the pages are generated, so an exception thrown from it
        // leaves the list unchanged.
        if (failure) failure();
        // A report that fails to generate or has no pages adds nothing, so the size of the list is
        // the number of previews that produced a page.
        if (printer.Generate() && printer.PageCount() > 0) *firstPageTexts << printer.Pages().pages.front().Text();
    });
}

namespace {

QString PdfText(const TQRPages& pages)
{
    // The directory and the PDF in it are deleted when the function returns, so the text has to be
    // read back before then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    // A failed export comes back as an empty text and shows up at the comparison with the
    // reference.
    if (!pages.ExportToPDF(pdf)) return QString();
    QProcess p;
    // The -layout switch keeps the columns side by side as on the page, and the final dash sends
    // the text to standard output, where it is read below.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void CompareGolden(const QString& text, const QString& name)
{
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_CATALOG_GOLDEN_DIR) + "/" + name, text));
}

// The lines printed after a product's text on the page, in print order: quantity, unit, unit
// value, value.
QStringList RowAfter(const QString& pageText, const QString& product)
{
    const QStringList lines = pageText.split('\n');
    // The first line containing the product counts, so a name that is part of an earlier text
    // would match there. Columns that are not printed leave no line, which shifts the later
    // figures forward. An absent product gives an empty list, and callers using value() then get
    // an empty string.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(product)) return lines.mid(i + 1, 4);
    return {};
}

class ProductReports : public ::testing::Test {
protected:
    std::unique_ptr<TestDatabase> t_;
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    const rtl::TDateTime stockDate = rtl::EncodeDate(2025, 5, 10);
    // The print time is fixed because a report stamped with the current time would differ from its
    // reference on each run.
    const rtl::TDateTime printedAt = rtl::EncodeDate(2025, 5, 20) + rtl::EncodeTime(9, 30, 0, 0);
    // Number of the next document. GoogleTest builds a new fixture object for each test, so the
    // count starts again at 1.
    int doc_ = 1;

    // Stock goes into both the ordinary and the fiscal quantity, and pack into PROD_QT_ATACADO,
    // while QT_UND stays 1. The minimum stock is 0, which keeps a product off the shopping list
    // until a test raises it. The group is looked up by name, so it must already exist or the
    // product gets a null group. An empty purchase unit is stored as null.
    void Product(int key, int code, const QString& barcode, const QString& name, const QString& group, double stock,
                 int pack, const QString& unit, double cost, const QString& fixed, double price,
                 const QString& status = "ATIVO", const QString& purchaseUnit = QString())
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, STATUS, CODIGO_GRUPO, QT_ESTOQUE, "
             "QT_ESTOQUE_FISCAL, QT_UND, PROD_QT_ATACADO, UNIDADE, UNIDADE_COMPRA, CUSTO, VALOR_FIXO, VL_VENDA, "
             "PC_LUCRO, "
             "PROD_TIPOITEM, MIN_ESTOQUE, PROD_GERA_COMANDO) "
             "VALUES (?, ?, ?, ?, ?, (SELECT CODIGO_GRUPO FROM GRUPO WHERE GRUPO = ?), ?, ?, 1, ?, ?, ?, ?, ?, ?, 0, "
             "'MERCADORIA PARA REVENDA', 0, 'S')",
             {key, code, barcode, name, status, group, stock, stock, pack, unit,
              purchaseUnit.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(purchaseUnit), cost, fixed,
              price});
    }
    // One document with one line of `product`.
    void Movement(int product, double quantity, const QString& when, const QString& cfop,
                  const QString& direction = "SAÍDA",
                  const QVariant& excluded = QVariant(QMetaType(QMetaType::QString)),
                  const QVariant& cancelled = QVariant(QMetaType(QMetaType::Double)), const QString& quote = "N")
    {
        // The number is taken once and used in both inserts, as it ties the item line to its
        // document. The same moment fills the sale date and the entry date, and client 9 is the
        // supplier created in SetUp.
        const int doc = doc_++;
        Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, EXCLUIDO, BO_ORCAMENTO, DT_VENDA, NOTA_DT_ENTRADA, "
             "NOTA_GERAR_SPED, "
             "COD_CLIENTE) VALUES (?, ?, ?, ?, ?, ?, 'S', 9)",
             {doc, direction, excluded, quote, when, when});
        // The quantity is written as both ordinary and fiscal. A null QTDECANCELADA, the default,
        // stands for a line that was not cancelled.
        Exec(
            "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, QT_FISCAL, QTDECANCELADA, COD_CFOP) "
            "VALUES (1, ?, ?, ?, ?, ?, ?)",
            {doc, product, quantity, quantity, cancelled, cfop});
    }

    // Groups come before the products, whose insert looks them up by name. The products each cover
    // a case: water has more than one pack, juice less than one, rice costs more than the bracket
    // ceilings, the tile is sold in M2, AGUA ANTIGA is inactive, ABACAXI has no stock, and the cup
    // has a five-digit key and an apostrophe.
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'MERCEARIA')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'LIMPEZA')");
        Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 10, 50)");
        Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (2, 100, 20)");
        // 5.102 and 1.102 move stock, and 5.949 does not; the backdating test needs both sorts.
        Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
        Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.949', 'N', 'N')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_FOR_SN) VALUES (9, 'DISTRIBUIDORA SOL', 'S')");
        Product(1, 101, "7891000100103", "AGUA MINERAL", "BEBIDAS", 30, 12, "UN", 1, "S", 2, "ATIVO", "FD");
        Product(2, 102, "7891000100202", "SUCO UVA", "BEBIDAS", 6, 12, "UN", 3, "S", 5);
        Product(3, 103, "7891000100301", "ARROZ 5KG", "MERCEARIA", 10, 0, "UN", 150, "N", 0);
        Product(4, 104, "", "PISO CERAMICO", "MERCEARIA", 2.5, 0, "M2", 40, "S", 60);
        Product(5, 105, "7891000999999", "AGUA ANTIGA", "BEBIDAS", 3, 0, "UN", 1, "S", 2, "INATIVO");
        Product(6, 106, "7891000100600", "ABACAXI", "MERCEARIA", 0, 0, "UN", 2, "S", 4);
        Product(10234, 107, "", "COPO D'AGUA", "LIMPEZA", 4, 0, "UN", 1, "S", 1.5);
        Exec("UPDATE PRODUTOS SET PROD_GERA_COMANDO = 'N' WHERE COD_PRODUTO = 2");
        // The wholesale price is for the whole pack: 45 over 12 units is the 3,75 expected in the
        // price list.
        Exec(
            "UPDATE PRODUTOS SET PROD_VLVENDA_ATACADO = 45, COD_BARRAS_CAIXA = '17891000100209' WHERE COD_PRODUTO = 2");
        // Two named prices for the water, which the price list prints in place of its plain price.
        Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 1, 'FARDO "
             "12', 20)");
        Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (2, 1, 'FARDO 6', "
             "11)");
    }

    RP::TFilterOptions StockOptions()
    {
        RP::TFilterOptions o;
        o.Groups = {"BEBIDAS", "MERCEARIA", "LIMPEZA"};
        o.StockDate = stockDate;
        return o;
    }
    // The first page's text and, when name is given, the pdftotext text compared with its reference.
    QString Stock(const RP::TFilterOptions& o, bool laboratory = false, const QString& golden = QString())
    {
        TrelProdutosF report(&db());
        report.PrintedAt = printedAt;
        report.UserName = "ADM";
        if (laboratory) report.SetupLaboratory();
        report.Options = o;
        // The rows are opened after the options are set and before Prepare lays out the pages.
        report.OpenRows();
        EXPECT_TRUE(report.Prepare()) << report.ErrorText().toStdString();
        // Without this check, front() would be called on an empty page list, which is undefined
        // behaviour.
        if (report.QuickRep1->PageCount() == 0) return QString();
        if (!golden.isEmpty()) {
            CompareGolden(PdfText(report.QuickRep1->Pages()), golden);
            QDir().mkpath("test-output");
            // The picture is for looking at and is not compared with anything.
            report.QuickRep1->Pages().PageImage(0, 96).save("test-output/relatorio-estoque.png");
        }
        return report.QuickRep1->Pages().pages.front().Text();
    }
    QStringList Search(const QString& text, const QList<int>& chosen = {})
    {
        TQuery q(&db());
        RP::ProductSearchQuery(text, true, chosen).ApplyTo(q);
        q.Open();
        QStringList names;
        // Names are trimmed so that padding from the database does not affect the comparison.
        for (; !q.Eof(); q.Next()) names << q.FieldByName("NOME_PRODUTO")->AsString().trimmed();
        return names;
    }
};

TEST_F(ProductReports, ProductSearchOverTheDatabase)
{
    // A single letter is matched at the start of the name. AGUA ANTIGA also starts with A but is
    // inactive.
    EXPECT_EQ(Search("A"), (QStringList{"ABACAXI", "AGUA MINERAL", "ARROZ 5KG"}));
    EXPECT_EQ(Search("UV"), (QStringList{"SUCO UVA"}));
    // Both words have to occur in the name, though neither needs to be complete.
    EXPECT_EQ(Search("AG MIN"), (QStringList{"AGUA MINERAL"}));
    EXPECT_EQ(Search("").size(), 6); // every active product
    EXPECT_EQ(Search("D'AGUA"), (QStringList{"COPO D'AGUA"}));
    // The percent sign is searched for as a character, and no product name has one. Taken as a
    // wildcard it would list the active products.
    EXPECT_EQ(Search("%"), QStringList());
    // Through its barcode an inactive or already chosen product stays out.
    EXPECT_EQ(Search("7891000999999"), QStringList());
    EXPECT_EQ(Search("7891000100103"), (QStringList{"AGUA MINERAL"}));
    EXPECT_EQ(Search("7891000100103", {1}), QStringList());
    // Six active products less the two already chosen leave four.
    EXPECT_EQ(Search("", {1, 3}).size(), 4);
}

TEST_F(ProductReports, StockReportGoldenTextPacksAndBrackets)
{
    const QString page = Stock(StockOptions(), false, "relatorio-estoque.txt");
    // 30 units in packs of 12 make two whole boxes, and the remaining 6 units are not shown in
    // this mode.
    EXPECT_EQ(RowAfter(page, "AGUA MINERAL").mid(0, 2), (QStringList{"02", "CX"}));
    EXPECT_EQ(RowAfter(page, "SUCO UVA").mid(0, 2), (QStringList{"6,00", "UN"}));
    EXPECT_FALSE(page.contains("AGUA ANTIGA"));
    EXPECT_FALSE(page.contains("ABACAXI")); // no stock
    EXPECT_TRUE(page.contains("ESTOQUE EM 10/05/25"));
    EXPECT_TRUE(page.contains("Relatório Impresso por: Adm"));
    EXPECT_TRUE(page.contains("Total de Produtos do Grupo: 002"));
    // Group BEBIDAS: 2 whole boxes of water, the 6 loose units of juice count 0 boxes.
    const QStringList lines = page.split('\n');
    const int footer = int(lines.indexOf("Total de Produtos do Grupo: 002"));
    // indexOf gives -1 for a missing text, and the lines after the footer would then be read from
    // the wrong place.
    ASSERT_GE(footer, 0);
    EXPECT_EQ(lines[footer + 1], "2,00");
    EXPECT_EQ(lines[footer + 2], "00"); // no digits of "M2" or "UN" are counted

    // Rice has no fixed price, so its sale price comes from the bracket table in the database and
    // not from the VL_VENDA of 0 in its row.
    RP::TFilterOptions sale = StockOptions();
    sale.ValueKind = RP::TValueKind::Venda;
    sale.ShowTotal = false;
    // Cost 150 passes every bracket ceiling: priced at its cost.
    const QString priced = Stock(sale);
    EXPECT_EQ(RowAfter(priced, "ARROZ 5KG").value(2), "150,00"); // no unit-value column without the total
    EXPECT_EQ(RowAfter(Stock(sale), "PISO CERAMICO").value(1), "M2");
}

// The report starts from today's stock and undoes the movements made after the report date: later
// exits are added back and later entries taken off. So 10 plus an exit of 2.6 gives 12,60, and an
// entry of 0.5 then brings it to 12,10.
TEST_F(ProductReports, BackdatingFollowsTheStockRules)
{
    const QString after = rtl::FormatDateTime("yyyy-mm-dd", stockDate + 2) + " 10:00:00";
    RP::TFilterOptions o = StockOptions();
    o.Groups = {"MERCEARIA"};
    // Each call prints the report again, so it reflects the movements inserted up to that moment.
    auto quantity = [&] { return RowAfter(Stock(o), "ARROZ 5KG").value(0); };
    EXPECT_EQ(quantity(), "10,00");
    Movement(3, 2.6, after, "5.102");
    EXPECT_EQ(quantity(), "12,60");                                                        // exactly, not rounded
    // A movement made during the report date already belongs to that day's stock, so it is not
    // undone.
    Movement(3, 1, rtl::FormatDateTime("yyyy-mm-dd", stockDate) + " 18:00:00", "5.102");   // on the report date
    Movement(3, 1, after, "5.102", "SAÍDA", QVariant(QMetaType(QMetaType::QString)), 1.0); // cancelled line
    Movement(3, 1, after, "5.102", "SAÍDA", "S");                                          // excluded document
    Movement(3, 1, after, "5.949");                                                        // moves no stock
    Movement(3, 1, after, "5.102", "SAÍDA", QVariant(QMetaType(QMetaType::QString)),
             QVariant(QMetaType(QMetaType::Double)), "S"); // quote
    // Five movements of 1 unit were added since the last check. One of them counted by mistake
    // would show as a change of 1,00.
    EXPECT_EQ(quantity(), "12,60");
    Movement(3, 0.5, after, "1.102", "ENTRADA");
    EXPECT_EQ(quantity(), "12,10");
}

TEST_F(ProductReports, StockReportModes)
{
    RP::TFilterOptions buy = StockOptions();
    buy.ToBuy = true;
    buy.OnlyInStock = false;
    // A minimum of 40 against a stock of 30 puts the water on the list with 10 units missing. The
    // other products keep a minimum of 0 and stay off it.
    Exec("UPDATE PRODUTOS SET MIN_ESTOQUE = 40 WHERE COD_PRODUTO = 1");
    const QString shopping = Stock(buy);
    EXPECT_TRUE(shopping.contains("LISTA DE COMPRA"));
    EXPECT_TRUE(shopping.contains("Valor Caixas: "));
    EXPECT_TRUE(shopping.contains("AGUA MINERAL"));
    EXPECT_FALSE(shopping.contains("SUCO UVA")); // no minimum stock

    buy.Supplier = 9;
    buy.SupplierName = "DISTRIBUIDORA SOL";
    EXPECT_FALSE(Stock(buy).contains("AGUA MINERAL")); // no document of the supplier
    // The supplier filter looks for documents of client 9, which Movement writes. This one is
    // dated before the report date, so backdating leaves the stock as it was.
    Movement(1, 12, "2025-01-01 10:00:00", "1.102", "ENTRADA");
    EXPECT_TRUE(Stock(buy).contains("LISTA DE COMPRA - FORNEC.: DISTRIBUIDORA SOL"));
    EXPECT_TRUE(Stock(buy).contains("AGUA MINERAL"));

    RP::TFilterOptions ambos = StockOptions();
    ambos.ValueKind = RP::TValueKind::Ambos;
    const QString both = Stock(ambos);
    EXPECT_TRUE(both.contains("Vlr.Venda"));
    const QStringList lines = both.split('\n');
    const int footer = int(lines.indexOf("Total de Produtos do Grupo: 002"));
    ASSERT_GE(footer, 0);
    // The next group begins two lines below the footer, which leaves room for one total, the
    // quantity, between them.
    EXPECT_TRUE(lines[footer + 2].startsWith("GRUPO:")) << lines[footer + 1].toStdString(); // quantity total only

    const QString lab = Stock(StockOptions(), true);
    EXPECT_TRUE(lab.contains("Qtde.Mín."));
    // Laboratory mode prints quantities as three digits, so the 10 in stock appears as 010.
    EXPECT_EQ(RowAfter(lab, "ARROZ 5KG").mid(0, 3), (QStringList{"010", "UN", "000"}));

    RP::TFilterOptions vehicles = StockOptions();
    vehicles.ShowVehicles = true;
    Exec("INSERT INTO CAD_IDENTIFICACAO (IDENTIFICACAO_CODIGO, COD_PRODUTO, IDENTIFICACAO_CHASSIS, "
         "IDENTIFICACAO_NR_MOTOR, "
         "IDENTIFICACAO_ANO, IDENTIFICACAO_OBS) VALUES (1, 3, '9BWZZZ377VT004251', 'MTR-1', '2024/2025', 'PRATA')");
    const QStringList withVehicles = Stock(vehicles).split('\n');
    const int chassis = int(withVehicles.indexOf("Chassis"));
    ASSERT_GT(chassis, 0);
    // Five lines back, because the product text is followed by quantity, unit, unit value and
    // value before the vehicle block starts.
    EXPECT_TRUE(withVehicles[chassis - 5].contains("ARROZ 5KG")); // under its product, once
    EXPECT_EQ(withVehicles.mid(chassis, 8), (QStringList{"Chassis", "9BWZZZ377VT004251", "Nº Motor", "MTR-1",
                                                         "Ano Fab/Mod", "2024/2025", "Observações", "PRATA"}));
    EXPECT_EQ(withVehicles.count("Chassis"), 1);

    RP::TFilterOptions purchases = StockOptions();
    purchases.Purchases = true;
    // This moves the one document of the test into the purchase window, 20 days before the stock
    // date. Its 12 units then make exactly one pack.
    Exec("UPDATE VENDA SET NOTA_DT_ENTRADA = '2025-04-20'");
    const QString bought = Stock(purchases);
    EXPECT_TRUE(bought.contains("Total de Produtos do Grupo: 000"));
    EXPECT_EQ(RowAfter(bought, "AGUA MINERAL").value(0), "01"); // 12 bought, packs of 12
}

TEST_F(ProductReports, GroupHeaderOnEveryPage)
{
    // Sixty more products in one group are enough to run over the first page. The number is padded
    // to two digits so that sorting by name follows it, and a stock of 1 keeps them past the
    // in-stock condition.
    for (int i = 0; i < 60; ++i)
        Product(100 + i, 1000 + i, QString(), QString("REFRIGERANTE %1").arg(i, 2, 10, QChar('0')), "BEBIDAS", 1, 0,
                "UN", 1, "S", 2);
    TrelProdutosF report(&db());
    report.Options = StockOptions();
    report.OpenRows();
    ASSERT_TRUE(report.Prepare());
    ASSERT_GE(report.QuickRep1->PageCount(), 2);
    // The group starts on the first page, so finding its header and the column titles here shows
    // that they are repeated after a page break.
    const QString second = report.QuickRep1->Pages().pages[1].Text();
    EXPECT_TRUE(second.contains("GRUPO: BEBIDAS"));
    EXPECT_TRUE(second.contains("Custo Unit."));
}

TEST_F(ProductReports, PriceListGoldenText)
{
    TrelListaPrecoF list(&db());
    list.PrintedAt = printedAt;
    list.UserName = "ADM";
    // The groups are given out of alphabetical order on purpose; the check on their positions
    // below shows that the list sorts them itself.
    list.Options.Groups = {"MERCEARIA", "BEBIDAS"};
    list.OpenRows();
    ASSERT_TRUE(list.Prepare()) << list.ErrorText().toStdString();
    const QString text = PdfText(list.QuickRep1->Pages());
    CompareGolden(text, "lista-precos.txt");
    const QString page = list.QuickRep1->Pages().pages.front().Text();
    EXPECT_TRUE(page.contains("AGUA MINERAL - FARDO 12"));
    EXPECT_TRUE(page.contains("AGUA MINERAL - FARDO 6"));
    // Whole lines are compared here, because the plain name is also part of the two FARDO lines.
    EXPECT_FALSE(page.split('\n').contains("AGUA MINERAL")); // not with its plain price
    EXPECT_EQ(RowAfter(page, "SUCO UVA - ATACADO").value(1), "3,75");
    EXPECT_LT(page.indexOf("GRUPO: BEBIDAS"), page.indexOf("GRUPO: MERCEARIA"));
    EXPECT_FALSE(page.contains("COPO D'AGUA")); // group not chosen
}

TEST_F(ProductReports, ExitCommandSheets)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("titulo.png");
    // The title picture is made on the spot, so the test needs no image file of its own.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));

    TrelComandoHorizontalF sheet(&db());
    const QStringList groups = {"BEBIDAS", "LIMPEZA", "MERCEARIA"};
    sheet.SetGroupCaption(RP::GroupCaption(groups));
    sheet.Open(RP::CommandSheetQuery(groups));
    sheet.LoadTitlePicture(picture);
    ASSERT_TRUE(sheet.Prepare()) << sheet.ErrorText().toStdString();
    const QString text = PdfText(sheet.QuickRep1->Pages());
    CompareGolden(text, "comando-saidas.txt");
    QString all;
    // The sheets run over several pages, so the counts below need the text of all of them.
    for (const TQRPage& p : sheet.QuickRep1->Pages().pages) all += p.Text();
    EXPECT_TRUE(all.contains("BEBIDAS, LIMPEZA E MERCEARIA"));
    // The number printed is COD_PRODUTO padded to four digits, not CODIGO, which is 101 for this
    // product. A longer key is printed whole.
    EXPECT_TRUE(all.contains("0001 - AGUA MINERAL"));
    EXPECT_TRUE(all.contains("10234 - COPO D'AGUA")); // not cut to four digits
    EXPECT_FALSE(all.contains("SUCO UVA"));           // not marked
    // Seven products less the juice, whose PROD_GERA_COMANDO is N, leave six, with twelve slips
    // for each. The inactive product and the one without stock are among them.
    EXPECT_EQ(all.count("Qtde: _________"), 6 * 12);  // the six marked products, whatever their status

    TrelComandoAvulsoF single(&db());
    // The single sheet is asked for by product key, so the juice prints here although the group
    // sheets leave it out.
    single.Open(RP::SingleCommandQuery(2));
    single.LoadTitlePicture(picture);
    ASSERT_TRUE(single.Prepare());
    const QString alone = single.QuickRep1->Pages().pages.front().Text();
    EXPECT_TRUE(alone.contains("0002 - SUCO UVA"));
    EXPECT_EQ(alone.count("Data ___/___/___"), 42);

    TrelComandoAvulsoF missing(&db());
    // A picture that cannot be found raises an exception instead of leaving the sheet without its
    // title picture.
    EXPECT_THROW(missing.LoadTitlePicture(dir.filePath("nao-existe.png")), rtl::Exception);
}

} // namespace
