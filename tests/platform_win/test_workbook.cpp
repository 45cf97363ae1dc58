// The workbook writer: a file the spreadsheet programs open, its cells where they belong.

#include "platform/win/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

QByteArray ZipPart(const QString& archive, const char* part)
{
    QByteArray data;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    if (!za) return data;
    zip_stat_t st;
    if (zip_stat(za, part, 0, &st) == 0)
        if (zip_file_t* f = zip_fopen(za, part, 0)) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    zip_close(za);
    return data;
}

TEST(Workbook, CellsBeyondZEscapedTextAndFittedColumns)
{
    for (auto [column, letters] : {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {703, "AAA"}})
        EXPECT_EQ(win::ColumnLetters(column), letters) << column;

    QTemporaryDir dir;
    const QString path = dir.path() + "/lista.xlsx";
    win::TWorkbook book;
    book.SheetName = "Clientes & <Cia>";
    book.SetCell(1, 1, "Razão Social");
    book.SetCell(2, 1, "CASA & PÃO <LTDA>");
    book.SetCell(2, 28, QString("fim") + QChar(0x01));
    book.AutoFit();
    ASSERT_TRUE(book.SaveToFile(path));
    ASSERT_TRUE(book.SaveToFile(path));   // an existing file is replaced

    const QString sheet = QString::fromUtf8(ZipPart(path, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Razão Social</t>"));
    EXPECT_TRUE(sheet.contains("CASA &amp; PÃO &lt;LTDA&gt;"));
    EXPECT_TRUE(sheet.contains("<c r=\"AB2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">fim</t>"));
    EXPECT_TRUE(sheet.contains("<col min=\"1\" max=\"1\" width=\"19\""));
    EXPECT_TRUE(QString::fromUtf8(ZipPart(path, "xl/workbook.xml")).contains("name=\"Clientes &amp; &lt;Cia&gt;\""));
    EXPECT_FALSE(ZipPart(path, "[Content_Types].xml").isEmpty());

    QString error;
    EXPECT_FALSE(book.SaveToFile(dir.path() + "/sem/pasta/lista.xlsx", &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace

namespace {

// Borders: every cell of the range styled, empty ones included, and a styles part beside it.
TEST(Workbook, BordersCoverTheRangeOnly)
{
    QTemporaryDir dir;
    win::TWorkbook book;
    book.SetCell(1, 1, "A");
    book.SetCell(2, 3, "C");
    book.SetCell(1, 5, "fora");
    book.SetBorders(2, 4);
    const QString path = dir.filePath("b.xlsx");
    ASSERT_TRUE(book.SaveToFile(path));
    const QString sheet = QString::fromUtf8(ZipPart(path, "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(sheet.count("s=\"1\""), 8);
    EXPECT_TRUE(sheet.contains("<c r=\"B2\" s=\"1\"/>"));
    EXPECT_TRUE(sheet.contains("<c r=\"E1\" t=\"inlineStr\">"));
    EXPECT_TRUE(ZipPart(path, "xl/styles.xml").contains("style=\"medium\""));
    EXPECT_TRUE(ZipPart(path, "[Content_Types].xml").contains("/xl/styles.xml"));
    win::TWorkbook plain;
    plain.SetCell(1, 1, "A");
    ASSERT_TRUE(plain.SaveToFile(dir.filePath("p.xlsx")));
    EXPECT_TRUE(ZipPart(dir.filePath("p.xlsx"), "xl/styles.xml").isEmpty());
}

}  // namespace
