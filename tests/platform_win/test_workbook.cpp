// The workbook writer: a file the spreadsheet programs open, its cells where they belong.

#include "platform/win/Workbook.h"
#include "tests/platform_win/XlsxReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the bytes of one entry of the archive. An archive that cannot be opened gives an empty
// array rather than an error, so the contains() checks of the callers fail instead of crashing.
// The path goes through QFile::encodeName because libzip takes a plain char path.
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
    // The workbook's path travels as sys.argv[1], never pasted into the script, so spaces or
    // quotes in it need no escaping. The script prints the sheet's title first and then the filled
    // cells row by row, which is the order the expected text follows.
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
    // A failed script gives an empty string, so a comparison with real content fails; it does not
    // skip the check.
    return py.exitCode() == 0 ? QString::fromUtf8(py.readAllStandardOutput()) : QString();
}

TEST(Workbook, CellsBeyondZEscapedTextAndFittedColumns)
{
    // Columns count from 1 and there is no zero digit, so the letters roll over at 26 (Z) to 27
    // (AA). 52 is 1*26 + 26, AZ, and 703 is 1*676 + 1*26 + 1, AAA, the first name of three
    // letters.
    for (auto [column, letters] : {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {703, "AAA"}})
        EXPECT_EQ(win::ColumnLetters(column), letters) << column;

    QTemporaryDir dir;
    const QString path = dir.path() + "/lista.xlsx";
    win::TWorkbook book;
    // The ampersand and angle brackets are markup in XML: the sheet name lands in an attribute and
    // the title in an element, so both places need the escaping checked below.
    book.SheetName = "Clientes & <Cia>";
    book.Title = "Exportando & <dados>";
    book.SetCell(1, 1, "Razão Social");
    book.SetCell(2, 1, "CASA & PÃO <LTDA>");
    // Column 28 is AB, past the single letters. U+0001 is not allowed in XML 1.0 in any form, so
    // the writer has to drop it, and the cell must read back as plain "fim".
    book.SetCell(2, 28, QString("fim") + QChar(0x01));
    book.AutoFit();
    ASSERT_TRUE(book.SaveToFile(path));
    ASSERT_TRUE(book.SaveToFile(path)); // an existing file is replaced
    // No side file with this suffix may stay beside the workbook after either save.
    EXPECT_FALSE(QFile::exists(path + ".parcial"));

    const TXlsxSheet sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.At("A1"), QStringLiteral("Razão Social"));
    EXPECT_EQ(sheet.At("A2"), QStringLiteral("CASA & PÃO <LTDA>"));
    EXPECT_EQ(sheet.At("AB2"), "fim");
    EXPECT_GE(sheet.widths.value(1), 19.0); // "CASA & PÃO <LTDA>" and two more
    // The text has 17 characters, so the width sits between 19 and 20. Measuring the escaped text
    // (27 characters) or its UTF-8 bytes (18, and two more makes 20) would break this bound.
    EXPECT_LT(sheet.widths.value(1), 20.0);
    EXPECT_TRUE(QString::fromUtf8(ZipPart(path, "xl/workbook.xml")).contains("name=\"Clientes &amp; &lt;Cia&gt;\""));
    EXPECT_TRUE(QString::fromUtf8(ZipPart(path, "docProps/core.xml"))
                    .contains("<dc:title>Exportando &amp; &lt;dados&gt;</dc:title>"));

    // An independent reader sees the unescaped name and texts, which shows that the escaping is
    // undone exactly once. B2 to AA2 were never set and must not appear.
    EXPECT_EQ(OpenpyxlCells(path),
              QStringLiteral("Clientes & <Cia>\nA1=Razão Social\nA2=CASA & PÃO <LTDA>\nAB2=fim\n"));

    QString error;
    // The folders sem/pasta do not exist, so the save must return false and fill the message, not
    // create them.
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
    // The range starts at A1 and takes rows first: 2 rows by 4 columns. Column 5, where "fora"
    // stands, is just outside it.
    book.SetBorders(2, 4);
    const QString path = dir.filePath("b.xlsx");
    ASSERT_TRUE(book.SaveToFile(path));
    const QString sheet = QString::fromUtf8(ZipPart(path, "xl/worksheets/sheet1.xml"));
    // 2 * 4 = 8 styled cells, though only A1 and C2 hold text; the other six exist in the file
    // just to carry the border.
    EXPECT_EQ(sheet.count("s=\"1\""), 8);
    // An empty cell in the range is written as an element with a style and no value.
    EXPECT_TRUE(sheet.contains("<c r=\"B2\" s=\"1\"/>"));
    EXPECT_FALSE(sheet.contains(QRegularExpression("<c r=\"E1\"[^>]*s=\"1\"")));
    EXPECT_TRUE(ZipPart(path, "xl/styles.xml").contains("style=\"medium\""));
    EXPECT_EQ(ReadXlsx(path).At("E1"), "fora");
    // The first line printed is the sheet's title: the slash and the colon have each become an
    // underscore.
    EXPECT_EQ(OpenpyxlCells(path).section('\n', 0, 0), "a_b_c");
}

// Runs a script of Debian's python3 with its arguments; its output, or empty when it failed.
QString Python(const QString& script, const QStringList& args)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    py.waitForFinished(30000);
    // Failure and a script that prints nothing look the same here, which is why scripts run only
    // for their effect end with print('ok').
    return py.exitCode() == 0 ? QString::fromUtf8(py.readAllStandardOutput()) : QString();
}

// Numbers, formulas and the looks of cells as another program reads them: fonts, fills,
// alignments, number formats, widths (0 hides the column), and text that looks like a formula.
TEST(Workbook, NumbersFormulasStylesAndWidthsAsOpenpyxlReadsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("estilos.xlsx");
    win::TWorkbook book;
    win::TCellStyle heading;
    heading.Bold = true;
    // Colours are 0xRRGGBB; the file stores them with an opaque alpha in front, so this one is
    // read back as FFFF0000.
    heading.FontColor = 0xFF0000;
    book.SetCell(1, 1, "Código");
    book.SetStyle(1, 1, heading);
    book.SetNumber(2, 1, 1.5);
    win::TCellStyle right;
    right.Align = win::TCellStyle::AlignRight;
    book.SetStyle(2, 1, right);
    // The formula is given without its equals sign; Cell() and openpyxl both show it with one.
    book.SetFormula(2, 2, "IF(A2=1.5,\"UM E MEIO\",\"\")");
    win::TCellStyle code;
    // "@" is the text format of spreadsheets; with it "01" is kept as typed, leading zero
    // included.
    code.NumberFormat = "@";
    code.FillColor = 0x84FF9F;
    book.SetCell(2, 3, "01");
    book.SetStyle(2, 3, code);
    book.SetStyle(3, 3, code); // an empty cell keeps its look
    // SetCell stores text whatever it looks like, so this must come back with data type s
    // (string), while B2, set by SetFormula, comes back as f.
    book.SetCell(2, 4, "=1+1");
    book.SetCell(2, 5, "escondido");
    book.SetColumnWidth(5, 0);
    book.SetColumnWidth(6, 20);
    // AutoFit runs after the explicit widths and must leave them alone: column E stays at 0 and
    // hidden although it holds a text, and F keeps its 20 although it holds nothing.
    book.AutoFit();
    ASSERT_TRUE(book.SaveToFile(path));
    EXPECT_EQ(book.Cell(2, 2), "=IF(A2=1.5,\"UM E MEIO\",\"\")");

    const QString out =
        Python(QStringLiteral("import sys, openpyxl\n"
                              "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                              "for ref in ['A1', 'A2', 'B2', 'C2', 'C3', 'D2']:\n"
                              "    c = ws[ref]\n"
                              "    rgb = c.font.color.rgb if c.font.color is not None and c.font.color.type == 'rgb' "
                              "else None\n"
                              "    print(ref, repr(c.value), c.data_type, c.font.b, rgb, c.fill.fgColor.rgb if "
                              "c.fill.fill_type == 'solid' else None, "
                              "c.alignment.horizontal, c.number_format)\n"
                              "for col in 'EF':\n"
                              "    d = ws.column_dimensions[col]\n"
                              "    print(col, d.width, d.hidden)\n"),
               {path});
    ASSERT_FALSE(out.isEmpty()) << "python3-openpyxl is installed by scripts/setup";
    // The fields of a cell line are reference, value, data type, bold, font colour, solid fill,
    // horizontal alignment and number format. The width of F is 20 + 182/256 = 20.7109375.
    EXPECT_EQ(out, QStringLiteral("A1 'Código' s True FFFF0000 None None General\n"
                                  "A2 1.5 n False None None right General\n"
                                  "B2 '=IF(A2=1.5,\"UM E MEIO\",\"\")' f False None None None General\n"
                                  "C2 '01' s False None FF84FF9F None @\n"
                                  "C3 None n False None FF84FF9F None @\n"
                                  "D2 '=1+1' s False None None None General\n"
                                  "E 0.0 True\n"
                                  "F 20.7109375 False\n")) // 20 characters and the padding the file keeps
        << out.toStdString();
}

// The reader: the block from A1 to the last used cell, numbers as the sheet shows them, texts
// as typed, shared strings (rich ones too) and inline ones, the first sheet wherever the
// package keeps it, entities never loaded, and no workbook refused with a message.
TEST(Workbook, ReaderGivesTheUsedBlockOfTheFirstSheet)
{
    QTemporaryDir dir;
    const QString made = dir.filePath("openpyxl.xlsx");
    ASSERT_FALSE(Python(QStringLiteral("import sys, openpyxl\n"
                                       "wb = openpyxl.Workbook()\n"
                                       "ws = wb.active\n"
                                       "ws['A1'] = 'Empresa'\n"
                                       "ws['B2'] = 1\n"
                                       "ws['C2'] = '01'\n"
                                       "ws['D3'] = 1.650049\n"
                                       "ws['E2'] = \"O'BRIEN\"\n"
                                       "ws['F2'] = 49.0\n"
                                       "wb.create_sheet('Outra')['A1'] = 'outra'\n"
                                       "wb.save(sys.argv[1])\n"
                                       "print('ok')\n"),
                        {made})
                     .isEmpty());
    QList<QStringList> rows;
    ASSERT_TRUE(win::ReadFirstSheet(made, rows));
    // The used block is A1 to F3, so the three rows are padded to six columns. 49.0 loses its
    // empty decimals, 1.650049 gets a decimal comma, the text "01" keeps its zero, and nothing of
    // the second sheet appears.
    const QList<QStringList> expected = {
        {"Empresa", "", "", "", "", ""}, {"", "1", "01", "", "O'BRIEN", "49"}, {"", "", "", "1,650049", "", ""}};
    EXPECT_EQ(rows, expected);

    // A package made by hand: the sheet under another name, an inline string, a rich shared
    // string, a cell without a value, and an external entity that must stay unread.
    QFile secret(dir.filePath("segredo.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    // This word would show up in A2 if the reader followed the external entity of the package
    // below.
    secret.write("SEGREDO");
    secret.close();
    const QString hand = dir.filePath("mao.xlsx");
    ASSERT_FALSE(
        Python(
            QStringLiteral(
                "import sys, zipfile\n"
                "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                "z.writestr('[Content_Types].xml', '<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                "content-types\"/>')\n"
                "z.writestr('xl/workbook.xml', '<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                "<sheet name=\"Dados\" sheetId=\"7\" r:id=\"rId9\"/></sheets></workbook>')\n"
                "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                "package/2006/relationships\"><Relationship Id=\"rId9\" Type=\"x\" Target=\"planilhas/dados.xml\"/>"
                "</Relationships>')\n"
                "z.writestr('xl/sharedStrings.xml', '<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                "2006/main\"><si><r><t>Cód</t></r><r><t>igo</t></r><rPh><t>x</t></rPh></si></sst>')\n"
                "z.writestr('xl/planilhas/dados.xml', '<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e SYSTEM \"file://"
                "' + sys.argv[2] + '\">]><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                "main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                "NCM</t></is></c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&e;</t></is></c><c r=\"C2\" "
                "s=\"1\"/></row></sheetData></worksheet>')\n"
                "z.close()\n"
                "print('ok')\n"),
            {hand, secret.fileName()})
            .isEmpty());
    ASSERT_TRUE(win::ReadFirstSheet(hand, rows));
    // "Código" joins the two rich runs of the shared string and leaves out the phonetic "x". The
    // entity in A2 yields nothing and C2 has only a style, so row 2 and column C are not used and
    // the block ends at B1. The rows of the earlier read must be gone too.
    EXPECT_EQ(rows, (QList<QStringList>{{"Código", "NCM"}}));

    QString error;
    const QString text = dir.filePath("texto.xlsx");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Código;NCM\n");
    t.close();
    // One file exists but is no zip archive, the other does not exist; both must be refused with a
    // message.
    for (const QString& bad : {text, dir.filePath("nao-existe.xlsx")}) {
        // Cleared on each turn, so that the second file cannot pass on the message left by the
        // first.
        error.clear();
        EXPECT_FALSE(win::ReadFirstSheet(bad, rows, &error)) << bad.toStdString();
        // The list still holds the row of the last good read when the loop begins, so a failed
        // read has to empty it.
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
