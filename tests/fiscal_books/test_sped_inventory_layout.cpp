// The inventory workbook's layout: the header, pages of 50 rows with their heading, carried and
// page totals, the groups by the substitution flag with their running totals, the closing saldos,
// the looks of the cells, a group title moved off a page's last listing row, and a product name
// that looks like a formula kept as text; the layout written as a workbook and read back by openpyxl.

#include "fiscal/books/sped/cadSpedRules.h"
#include "fiscal/books/sped/cadSpedU.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace R = cadSpedRules;

namespace {

std::string Cell(const R::TInventoryLayout& l, int row, int column)
{
    const R::TSheetCell* c = l.At(row, column);
    if (!c) return "";
    return (c->IsNumber ? QString::number(c->Number) : c->Text).toStdString();
}

R::TInventoryLayout Layout(int without, int with, bool estimate = false)
{
    R::TInventoryLayout l("MERCEARIA LTDA", "MERCEARIA", "12.345.678/0001-95", "7", estimate);
    for (int i = 0; i < without; ++i) l.Product(QString::number(100 + i), "PRODUTO", 2, "UN", 1.5, "");
    for (int i = 0; i < with; ++i) l.Product(QString::number(200 + i), "BEBIDA", 1, "UN", 3, "1");
    l.Finish();
    return l;
}

TEST(SpedInventoryLayout, FortyTwoProductsOfOneGroupFillTheFirstPage)
{
    const R::TInventoryLayout l = Layout(42, 0);
    struct Case {
        int row, column;
        const char* text;
    } cases[] = {
        {1, 1, "Razão Social:"},
        {1, 2, "MERCEARIA LTDA"},
        {2, 1, "Fantasia:"},
        {3, 1, "CNPJ:"},
        {3, 2, "12.345.678/0001-95"},
        {1, 5, "Livro:"},
        {1, 6, "7"},
        {6, 1, "CÓDIGO"},
        {6, 6, "TOTAL"},
        {7, 1, "PRODUTOS SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {8, 1, "100"},
        {8, 3, "2"},
        {8, 5, "1.5"},
        {8, 6, "=ROUND(E8*C8,2)"},
        {49, 1, "141"},
        {50, 5, "TOTAL ATÉ ESTA PÁGINA:"},
        {50, 6, "=SUM(F8:F49)"},
        {51, 2, "DESCRIÇÃO"},
        {52, 5, "TOTAL ATÉ PÁGINA ANTERIOR:"},
        {52, 6, "=F50"},
        {53, 5, "SALDO FINAL ESTOQUE SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {53, 6, "=SUM(F52:F52)"},
        {54, 5, "SALDO FINAL ESTOQUE:"},
        {54, 6, "=F53"},
        {55, 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Cell(l, c.row, c.column), c.text) << c.row << "," << c.column;
    // The looks: the heading bold on its fill, the totals and closing rows blue, the labels right.
    EXPECT_TRUE(l.At(51, 3)->Bold && l.At(51, 3)->Fill);
    EXPECT_TRUE(l.At(7, 1)->Bold && !l.At(7, 1)->Fill);
    for (int row : {50, 52, 53, 54}) EXPECT_TRUE(l.At(row, 5)->Blue && l.At(row, 6)->Blue && l.At(row, 5)->Right);
    EXPECT_FALSE(l.At(8, 6)->Blue);
    EXPECT_TRUE(l.At(8, 3)->IsNumber && l.At(8, 3)->NumberFormat.isEmpty());
    EXPECT_EQ(std::vector<double>(std::begin(R::TInventoryLayout::kWidths), std::end(R::TInventoryLayout::kWidths)),
              (std::vector<double>{7.57, 44.86, 5.29, 4.43, 12.29, 13.29}));
    // A 43rd product moves the closing rows down by one.
    const R::TInventoryLayout more = Layout(43, 0);
    EXPECT_EQ(Cell(more, 53, 1), "142");
    EXPECT_EQ(Cell(more, 54, 6), "=SUM(F52:F53)");
    EXPECT_EQ(Cell(more, 55, 6), "=F54");
}

TEST(SpedInventoryLayout, TwoGroupsWithTheirTotalsAndSaldos)
{
    const R::TInventoryLayout l = Layout(10, 5, true);
    struct Case {
        int row, column;
        const char* text;
    } cases[] = {
        {7, 1, "PRODUTOS SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {17, 1, "109"},
        {18, 5, "TOTAL PRODUTOS SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {18, 6, "=SUM(F7:F17)"},
        {19, 1, "PRODUTOS COM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {20, 1, "200"},
        {24, 1, "204"},
        {25, 5, "SALDO FINAL ESTOQUE COM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {25, 6, "=SUM(F18:F24)-F18"},
        {26, 5, "SALDO FINAL ESTOQUE SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
        {26, 6, "=F18"},
        {27, 5, "SALDO FINAL ESTOQUE:"},
        {27, 6, "=F26+F25"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cell(l, c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_TRUE(l.At(18, 5)->Bold && l.At(18, 6)->Bold && l.At(18, 5)->Right);
    EXPECT_EQ(l.At(20, 3)->NumberFormat.toStdString(), "0"); // the estimate shows whole quantities
}

// A group change whose title would fall on the page's last listing row: the total stands at 48,
// row 49 stays empty and the title opens the next page; the page total sums from the group total.
TEST(SpedInventoryLayout, AGroupTitleNeverStandsOnAPagesLastListingRow)
{
    const R::TInventoryLayout l = Layout(40, 2);
    EXPECT_EQ(Cell(l, 48, 6), "=SUM(F7:F47)");
    EXPECT_EQ(Cell(l, 49, 1), "");
    EXPECT_EQ(Cell(l, 50, 6), "=SUM(F48:F49)");
    EXPECT_EQ(Cell(l, 53, 1), "PRODUTOS COM SUBSTITUIÇÃO TRIBUTÁRIA");
    EXPECT_EQ(Cell(l, 54, 1), "200");
    EXPECT_EQ(Cell(l, 56, 6), "=SUM(F52:F55)-F48");
    EXPECT_EQ(Cell(l, 57, 6), "=F48");
}

TEST(SpedInventoryLayout, AProductNamedLikeAFormulaIsText)
{
    R::TInventoryLayout l("", "", "", "", false);
    l.Product("1", "=SUM(A1)", 1, "UN", 1, "");
    l.Finish();
    EXPECT_EQ(Cell(l, 8, 2), "=SUM(A1)");
    EXPECT_FALSE(l.At(8, 2)->Formula);
    EXPECT_TRUE(l.At(8, 6)->Formula);
}

} // namespace

// Headings, numbers, formulas, a formula-like name, looks and widths as the spreadsheet program
// finds them in the saved file.
TEST(SpedInventoryLayout, WorkbookReadsBackInTheSpreadsheet)
{
    R::TInventoryLayout l("MERCEARIA LTDA", "MERCEARIA", "12.345.678/0001-95", "7", false);
    l.Product("100", "=2+2", 2, "UN", 1.5, "");
    l.Product("101", "ARROZ", 3, "KG", 4.25, "");
    l.Product("200", "BEBIDA", 1, "UN", 3, "1");
    l.Finish();
    QTemporaryDir dir;
    const QString path = dir.filePath("inventario.xlsx");
    QString error;
    ASSERT_TRUE(InventoryWorkbook(l).SaveToFile(path, &error)) << error.toStdString();

    const QString script =
        QStringLiteral("import sys, openpyxl\n"
                       "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                       "a6 = ws['A6']\n"
                       "print(a6.value, a6.font.b, a6.fill.fgColor.rgb[-6:], sep='|')\n"
                       "print(ws['C8'].value, ws['C8'].data_type, ws['E9'].value, sep='|')\n"
                       "print(ws['F8'].value, ws['F8'].data_type, sep='|')\n"
                       "print(ws['B8'].value, ws['B8'].data_type, sep='|')\n"
                       "print(ws['F1'].value, ws['F1'].data_type, ws['E1'].alignment.horizontal, sep='|')\n"
                       "print(ws.column_dimensions['B'].width, ws.column_dimensions['F'].width, sep='|')\n");
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, path});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0].toStdString(), "CÓDIGO|True|84FF9F");
    EXPECT_EQ(lines[1].toStdString(), "2|n|4.25");
    EXPECT_EQ(lines[2].toStdString(), "=ROUND(E8*C8,2)|f");
    EXPECT_EQ(lines[3].toStdString(), "=2+2|s");
    EXPECT_EQ(lines[4].toStdString(), "7|s|right");
    // 44.86 and 13.29 characters with the padding the file keeps.
    EXPECT_EQ(lines[5].toStdString(), "45.5703125|14.0");
}

// The two page shapes of the layout as the spreadsheet program reads them in the saved file: one
// group filling the first page, and two groups with their running totals and closing saldos.
TEST(SpedInventoryLayout, BothPageShapesReadBackInTheSpreadsheet)
{
    struct Shape {
        int without, with;
        std::vector<std::pair<const char*, const char*>> cells;
    } shapes[] = {
        {42,
         0,
         {{"A7", "PRODUTOS SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
          {"A8", "100"},
          {"A49", "141"},
          {"F50", "=SUM(F8:F49)"},
          {"B51", "DESCRIÇÃO"},
          {"F52", "=F50"},
          {"F53", "=SUM(F52:F52)"},
          {"E54", "SALDO FINAL ESTOQUE:"},
          {"F54", "=F53"}}},
        {10,
         5,
         {{"A7", "PRODUTOS SEM SUBSTITUIÇÃO TRIBUTÁRIA"},
          {"F18", "=SUM(F7:F17)"},
          {"A19", "PRODUTOS COM SUBSTITUIÇÃO TRIBUTÁRIA"},
          {"A20", "200"},
          {"A24", "204"},
          {"F25", "=SUM(F18:F24)-F18"},
          {"F26", "=F18"},
          {"F27", "=F26+F25"}}},
    };
    for (const Shape& s : shapes) {
        const R::TInventoryLayout l = Layout(s.without, s.with);
        QTemporaryDir dir;
        const QString path = dir.filePath("inventario.xlsx");
        QString error;
        ASSERT_TRUE(InventoryWorkbook(l).SaveToFile(path, &error)) << error.toStdString();
        QString script = QStringLiteral("import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n");
        for (const auto& [cell, text] : s.cells)
            script += QStringLiteral("print(ws['%1'].value)\n").arg(QString::fromLatin1(cell));
        QProcess py;
        py.start("/usr/bin/python3", {"-c", script, path});
        ASSERT_TRUE(py.waitForFinished(60000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n');
        ASSERT_GE(lines.size(), qsizetype(s.cells.size()));
        for (size_t i = 0; i < s.cells.size(); ++i)
            EXPECT_EQ(lines[qsizetype(i)].toStdString(), s.cells[i].second)
                << s.without << "+" << s.with << " " << s.cells[i].first;
    }
}
