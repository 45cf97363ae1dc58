/*
 * Pins the text helpers of the rtl namespace: name=value lists, delimited text, encodings, list
 * files and folder checks. The list and encoding tests work in memory, while each file test
 * creates its own QTemporaryDir, so no state passes between tests. Windows-1252 expectations are
 * spelled as byte escapes, which keeps them independent of the encoder being tested.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(StringList, NameValueLinesAreCaseInsensitive)
{
    // The odd lines are the edge cases: one without an equals sign has no name, one has an empty
    // value, and in a=b=c only the first sign splits, leaving b=c as the value.
    QStringList list{QStringLiteral("Nome=João"), QStringLiteral("CIDADE=São Paulo"), "sem igual", "Vazio=", "a=b=c"};
    EXPECT_EQ(Values(list, "nome"), QStringLiteral("João"));
    EXPECT_EQ(IndexOfName(list, "cidade"), 1);
    EXPECT_EQ(IndexOfName(list, "sem igual"), -1);
    EXPECT_EQ(Values(list, "ausente"), "");
    EXPECT_EQ(Values(list, "A"), "b=c");
    EXPECT_EQ(Names(list, 1), "CIDADE");
    EXPECT_EQ(Names(list, 2), "");
    EXPECT_EQ(ValueFromIndex(list, 4), "b=c");
    EXPECT_THROW(Names(list, 5), Exception);
    EXPECT_THROW(ValueFromIndex(list, -1), Exception);

    // Replacing keeps the position but takes the caller's spelling, so CIDADE becomes cidade at
    // index 1. An unknown name is appended and an empty value removes the line, so the count goes
    // from 5 to 6 and back to 5.
    SetValues(list, "cidade", "Recife");
    EXPECT_EQ(list[1], "cidade=Recife");
    SetValues(list, "Novo", "1");
    EXPECT_EQ(list.back(), "Novo=1");
    SetValues(list, "NOME", "");
    EXPECT_EQ(IndexOfName(list, "nome"), -1);
    EXPECT_EQ(list.size(), 5);
}

TEST(StringList, CommaTextQuotesAsDelphi)
{
    const QStringList items{"a", "b c", "d,e", "f\"g", "", "h"};
    const QString text = CommaText(items);
    // A blank, the delimiter or a quote inside an item forces quoting, and an inner quote is
    // doubled. An empty item between others needs no quotes.
    EXPECT_EQ(text, "a,\"b c\",\"d,e\",\"f\"\"g\",,h");
    EXPECT_EQ(FromCommaText(text), items);
    // A lone empty item must be quoted; bare, it would give the same text as an empty list and be
    // lost on reading back.
    EXPECT_EQ(CommaText({""}), "\"\"");
    EXPECT_EQ(CommaText({}), "");

    // Outside quotes a blank also separates; a trailing comma adds an empty item.
    EXPECT_EQ(FromCommaText("a b,c"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(FromCommaText("a,"), (QStringList{"a", ""}));
    EXPECT_EQ(FromCommaText("  \"x y\" , z "), (QStringList{"x y", "z"}));
    // A quote left open runs to the end of the text instead of raising.
    EXPECT_EQ(FromCommaText("\"aberto"), (QStringList{"aberto"}));
    EXPECT_EQ(FromCommaText(""), QStringList{});

    EXPECT_EQ(DelimitedText({"a b", "c;d"}, ';', '\''), "'a b';'c;d'");
    // The last argument makes the delimiter the only separator: a blank then neither splits when
    // reading nor forces quotes when writing.
    EXPECT_EQ(FromDelimitedText("a b;c", ';', '"', true), (QStringList{"a b", "c"}));
    EXPECT_EQ(DelimitedText({"a b", "c"}, ';', '"', true), "a b;c");
    EXPECT_EQ(Text({"a", "b"}), "a\r\nb\r\n");
}

TEST(Encoding, Windows1252AndUtf8)
{
    // C7 followed by C3 is not valid UTF-8, which is what sends Auto to Windows-1252. Byte 81 has
    // no character in that code page and decodes to the control code U+0081 rather than failing.
    const QByteArray cp1252("A\xC7\xC3O \x80 \x93x\x94 \x81", 12);
    EXPECT_EQ(DecodeText(cp1252, TEncoding::Auto), QStringLiteral("AÇÃO € “x” \u0081"));
    EXPECT_EQ(DecodeText(cp1252, TEncoding::Windows1252), QStringLiteral("AÇÃO € “x” \u0081"));
    EXPECT_EQ(DecodeText("\xC7", TEncoding::Latin1), QStringLiteral("Ç"));
    EXPECT_EQ(DecodeText("\x80", TEncoding::Latin1), QString(QChar(0x80)));

    TEncoding used;
    EXPECT_EQ(DecodeText(QStringLiteral("AÇÃO").toUtf8(), TEncoding::Auto, used), QStringLiteral("AÇÃO"));
    EXPECT_EQ(used, TEncoding::UTF8);
    // The literal is split because a hex escape takes every hex digit after it, and the letter a
    // is one. The byte order mark is dropped from the result.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                         "a",
                         TEncoding::Auto, used),
              "a");
    EXPECT_EQ(used, TEncoding::UTF8);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                         "a",
                         TEncoding::UTF8),
              "a");
    // An overlong form is not UTF-8.
    EXPECT_EQ(DecodeText("\xC0\xAF", TEncoding::Auto, used), QStringLiteral("À¯"));
    EXPECT_EQ(used, TEncoding::Windows1252);

    EXPECT_EQ(EncodeText(QStringLiteral("AÇÃO €“”"), TEncoding::Windows1252), QByteArray("A\xC7\xC3O \x80\x93\x94"));
    // A character without a code becomes one question mark, even the emoji, which takes two UTF-16
    // units in a QString.
    EXPECT_EQ(EncodeText(QStringLiteral("→€😀"), TEncoding::Windows1252), QByteArray("?\x80?"));
    EXPECT_EQ(EncodeText(QStringLiteral("€Ç"), TEncoding::Latin1), QByteArray("?\xC7"));
    EXPECT_EQ(EncodeText(QStringLiteral("Ç"), TEncoding::UTF8), QByteArray("\xC3\x87"));
}

TEST(StringListFiles, LoadAndSaveWithExplicitEncoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lista.txt");

    SaveToFile({QStringLiteral("AÇÃO"), "", "fim"}, path, TEncoding::Windows1252);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last line also ends in CRLF, and the empty item survives as a blank line. Loading must
    // not turn that final break into a fourth item.
    EXPECT_EQ(f.readAll(), QByteArray("A\xC7\xC3O\r\n\r\nfim\r\n"));
    f.close();
    EXPECT_EQ(LoadFromFile(path), (QStringList{QStringLiteral("AÇÃO"), "", "fim"}));

    // The false argument selects LF line ends; the bytes read back also show that no byte order
    // mark is written.
    SaveToFile({QStringLiteral("ação"), "b"}, path, TEncoding::UTF8, false);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QStringLiteral("ação\nb\n").toUtf8());
    f.close();

    // CR, CRLF and LF may be mixed in one file. CRLF counts as one break, while two LFs in a row
    // give an empty item.
    WriteFileBytes(path, "\xEF\xBB\xBF"
                         "a\rb\r\nc\n\nd");
    EXPECT_EQ(LoadFromFile(path), (QStringList{"a", "b", "c", "", "d"}));

    try {
        LoadFromFile(dir.filePath("nao-existe.txt"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("nao-existe.txt"));
    }
    // Saving does not create the folders of the path.
    EXPECT_THROW(SaveToFile({"x"}, dir.filePath("sem/pasta/x.txt")), Exception);
}

// A copy is written in place: a shorter text leaves nothing of the longer one before it, and a
// missing folder is an error naming the file.
TEST(StringListFiles, CopiesAreWrittenInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("copia.txt");
    SaveCopyToFile({QStringLiteral("AÇÃO longa"), "segunda"}, path, TEncoding::Windows1252);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("A\xC7\xC3O longa\r\nsegunda\r\n"));
    SaveCopyToFile({QStringLiteral("ação")}, path, TEncoding::UTF8, false);
    EXPECT_EQ(ReadFileBytes(path), QStringLiteral("ação\n").toUtf8());
    WriteCopyBytes(path, "");
    EXPECT_EQ(ReadFileBytes(path), QByteArray());
    try {
        WriteCopyBytes(dir.filePath("sem/pasta/x.txt"), "x");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("sem/pasta/x.txt"));
    }
}

TEST(Files, ExistenceAndFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sub = dir.filePath("a/b/c");
    EXPECT_FALSE(DirectoryExists(sub));
    EXPECT_TRUE(ForceDirectories(sub));
    EXPECT_TRUE(DirectoryExists(sub));
    // A folder does not count as a file, although the path exists.
    EXPECT_FALSE(FileExists(sub));
    const QString file = sub + "/x.txt";
    SaveToFile({"x"}, file);
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    // Deleting a file that is already gone reports false and does not raise.
    EXPECT_FALSE(DeleteFile(file));
    EXPECT_FALSE(FileExists(""));
}

} // namespace
