// The workbook writer: a file the spreadsheet programs open, its cells where they belong.

#include "platform/win/Workbook.h"
#include "tests/platform_win/XlsxReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ZipPart(const QString& archive, const char* part)
{
    QByteArray data;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    if (!za) return data;
    data = XlsxPart(za, part);
    zip_close(za);
    return data;
}

// The cells as openpyxl reads them, "A1=text" per line; empty when Debian's openpyxl is missing.
QString OpenpyxlCells(const QString& path)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "print(ws.title)\n"
                             "for row in ws.iter_rows():\n"
                             "    for c in row:\n"
                             "        if c.value is not None: print(c.coordinate + '=' + str(c.value))\n"),
              path});
    py.waitForFinished(30000);
    return py.exitCode() == 0 ? QString::fromUtf8(py.readAllStandardOutput()) : QString();
}

TEST(Workbook, CellsBeyondZEscapedTextAndFittedColumns)
{
    for (auto [column, letters] : {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {703, "AAA"}})
        EXPECT_EQ(win::ColumnLetters(column), letters) << column;

    QTemporaryDir dir;
    const QString path = dir.path() + "/lista.xlsx";
    win::TWorkbook book;
    book.SheetName = "Clientes & <Cia>";
    book.Title = "Exportando & <dados>";
    book.SetCell(1, 1, "Razão Social");
    book.SetCell(2, 1, "CASA & PÃO <LTDA>");
    book.SetCell(2, 28, QString("fim") + QChar(0x01));
    book.AutoFit();
    ASSERT_TRUE(book.SaveToFile(path));
    ASSERT_TRUE(book.SaveToFile(path)); // an existing file is replaced
    EXPECT_FALSE(QFile::exists(path + ".parcial"));

    const TXlsxSheet sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.At("A1"), QStringLiteral("Razão Social"));
    EXPECT_EQ(sheet.At("A2"), QStringLiteral("CASA & PÃO <LTDA>"));
    EXPECT_EQ(sheet.At("AB2"), "fim");
    EXPECT_GE(sheet.widths.value(1), 19.0); // "CASA & PÃO <LTDA>" and two more
    EXPECT_LT(sheet.widths.value(1), 20.0);
    EXPECT_TRUE(QString::fromUtf8(ZipPart(path, "xl/workbook.xml")).contains("name=\"Clientes &amp; &lt;Cia&gt;\""));
    EXPECT_TRUE(QString::fromUtf8(ZipPart(path, "docProps/core.xml"))
                    .contains("<dc:title>Exportando &amp; &lt;dados&gt;</dc:title>"));

    EXPECT_EQ(OpenpyxlCells(path),
              QStringLiteral("Clientes & <Cia>\nA1=Razão Social\nA2=CASA & PÃO <LTDA>\nAB2=fim\n"));

    QString error;
    EXPECT_FALSE(book.SaveToFile(dir.path() + "/sem/pasta/lista.xlsx", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Borders: every cell of the range styled, empty ones included, and a styles part beside it.
TEST(Workbook, BordersCoverTheRangeOnly)
{
    QTemporaryDir dir;
    win::TWorkbook book;
    book.SheetName = "a/b:c"; // characters a sheet name cannot hold
    book.SetCell(1, 1, "A");
    book.SetCell(2, 3, "C");
    book.SetCell(1, 5, "fora");
    book.SetBorders(2, 4);
    const QString path = dir.filePath("b.xlsx");
    ASSERT_TRUE(book.SaveToFile(path));
    const QString sheet = QString::fromUtf8(ZipPart(path, "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(sheet.count("s=\"1\""), 8);
    EXPECT_TRUE(sheet.contains("<c r=\"B2\" s=\"1\"/>"));
    EXPECT_FALSE(sheet.contains(QRegularExpression("<c r=\"E1\"[^>]*s=\"1\"")));
    EXPECT_TRUE(ZipPart(path, "xl/styles.xml").contains("style=\"medium\""));
    EXPECT_EQ(ReadXlsx(path).At("E1"), "fora");
    EXPECT_EQ(OpenpyxlCells(path).section('\n', 0, 0), "a_b_c");
}

} // namespace
