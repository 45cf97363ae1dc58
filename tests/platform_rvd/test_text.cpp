/*
 * Pins the text, number, date, mask and secret helpers by comparing their results for literal
 * input with exact expected values. The text tests need no setup and share no state. The secret
 * test depends on a key file under the directory named by MIRAV_HOME, so it sets that variable
 * before the first encryption, switches it to change the key and clears it at the end. Failures
 * show up as a default value, a false flag or an exception, depending on the helper.
 */
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/rvd/RvdUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace rvd;

TEST(RvdText, DigitsAndPadding)
{
    EXPECT_EQ(OnlyNumber("12.345/0001-9x"), "1234500019");
    EXPECT_EQ(OnlyNumber(QString::fromUtf8("١٢3")), "3"); // only 0-9 count as digits
    EXPECT_EQ(PadLeft("123", 6, '0'), "000123");
    // PadLeft cuts too long a text from the right, keeping 1234, while ZeroFillDigits below keeps
    // the last digits, 4567. IntToStrZero does not cut, and counts the minus sign in the width.
    EXPECT_EQ(PadLeft("1234567", 4), "1234");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadCenter("ab", 5, '*'), "*ab**");
    EXPECT_EQ(IntToStrZero(42, 6), "000042");
    EXPECT_EQ(IntToStrZero(1234567, 3), "1234567");
    EXPECT_EQ(IntToStrZero(-12, 5), "-0012");
    EXPECT_EQ(ZeroFillDigits("1.234.567", 4), "4567");
    EXPECT_TRUE(CharIsRepeated("0000"));
    EXPECT_FALSE(CharIsRepeated("0001"));
}

TEST(RvdText, AccentsAndControls)
{
    const QString in = QString::fromUtf8("ÁÉÍÓÚ àèìòù ÇçÑñ ÃÕãõ ÂÊÔâêô Øø×÷ÞþßÐðÿý €");
    EXPECT_EQ(TiraAcentos(in), QString::fromUtf8("AEIOU aeiou CcNn AOao AEOaeo 00x/bbBDoyy €"));
    // The literal is split because c is a hex digit and would otherwise be read as part of \x01.
    // Tab, control character and no-break space each become a blank, while CR LF stays.
    EXPECT_EQ(BlankNonPrintable(QString::fromUtf8("a\tb\x01"
                                                  "c\r\nd\u00A0e")),
              "a b c\r\nd e");
    EXPECT_EQ(RemoveDoubleBlanks("a    b  c d"), "a b c d");
    EXPECT_EQ(ChangeLineBreak("a\r\nb\rc\nd"), "a;b;c;d");
}

TEST(RvdText, XmlEntities)
{
    EXPECT_EQ(XmlEncodeEntities("a&b<c>\"d'&amp;"), "a&amp;b&lt;c&gt;&quot;d&#39;&amp;amp;");
    // What XML 1.0 forbids is dropped; tab, line breaks and characters beyond the BMP stay.
    const char16_t forbidden[] = {'a',  0x01, 'b', 0x08,   'c',    0x0B,   0x0C, 0x1F,   0x00, '\t',   'd',
                                  '\r', '\n', 'e', 0xFFFE, 0xFFFF, 0xD800, 'f',  0xDC00, 'g',  0xD83D, 0xDE00};
    // The length is passed because the array holds a NUL, which would end a terminated string. The
    // lone surrogates D800 and DC00 go, while the pair D83D DE00 stays as one emoji.
    EXPECT_EQ(XmlEncodeEntities(QString(reinterpret_cast<const QChar*>(forbidden), std::size(forbidden))),
              QStringLiteral("abc\td\r\nefg😀"));
    // Decoding makes one pass: &amp;lt; yields &lt; and is not decoded further, and the unknown
    // &foo; is kept as it stands.
    EXPECT_EQ(XmlDecodeEntities("a&amp;b&lt;c&gt;&quot;&apos;&#39;&#231;&#xE3;&amp;lt;&foo;"),
              QString::fromUtf8("a&b<c>\"''çã&lt;&foo;"));
    const QString s = QString::fromUtf8("Pão & <Café> \"x\" 'y'");
    EXPECT_EQ(ParseText(ParseText(s), false), s);

    const QString xml = "<ns2:Resposta xmlns:ns2=\"u\"><ns2:Numero a=\"1\">123</ns2:Numero>"
                        "<Vazio/><NUMEROLOTE>9</numerolote></ns2:Resposta>";
    // The lookup ignores prefix and case, and copes with NUMEROLOTE closing in another case, which
    // an XML parser would reject. An empty and a missing element both give an empty string, so
    // callers cannot tell them apart.
    EXPECT_EQ(ElementText(xml, "numero"), "123");
    EXPECT_EQ(ElementText(xml, "Numero", true), "<ns2:Numero a=\"1\">123</ns2:Numero>");
    EXPECT_EQ(ElementText(xml, "NumeroLote"), "9");
    EXPECT_EQ(ElementText(xml, "Vazio"), "");
    EXPECT_EQ(ElementText(xml, "Ausente"), "");
    EXPECT_EQ(StripHtmlTags("<p>Olá <b>mundo</b></p>"), QString::fromUtf8("Olá mundo"));
    EXPECT_EQ(RemoveXmlDeclaration("  <?xml version=\"1.0\"?><a/>"), "<a/>");
}

TEST(RvdText, EncodingsAndBase64)
{
    const QString s = QString::fromUtf8("Ação €");
    EXPECT_EQ(UTF8ToNativeString(NativeStringToUTF8(s)), s);
    // € is byte 80 in Windows-1252 and does not exist in Latin-1, so this fixes which code page
    // Ansi means.
    EXPECT_EQ(NativeStringToAnsi(s), QByteArray("A\xE7\xE3o \x80"));
    EXPECT_EQ(AnsiToNativeString(QByteArray("A\xE7\xE3o \x80")), s);
    EXPECT_TRUE(IsUTF8(s.toUtf8()));
    EXPECT_FALSE(IsUTF8(QByteArray("A\xE7\xE3o")));
    // E7 opens a three-byte UTF-8 sequence but E3 is no continuation byte, so the text fails as
    // UTF-8 and is read as Ansi.
    EXPECT_EQ(DecodeToString(QByteArray("A\xE7\xE3o")), QString::fromUtf8("Ação"));
    EXPECT_EQ(DecodeToString(s.toUtf8()), s);

    // The explicit 6 is needed because the first byte is NUL, where a plain literal would end.
    const QByteArray bin("\x00\x01\xFFxyz", 6);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bin)), bin);
    EXPECT_EQ(DecodeBase64("AAH/\r\neHl6"), bin);
    bool ok = false;
    EXPECT_EQ(DecodeBase64(" AAH/\teHl6\n", &ok), bin);
    EXPECT_TRUE(ok);
    // Characters outside the alphabet are refused, never folded to bytes or skipped.
    for (const QString& bad :
         {QStringLiteral("AAH\u0141eHl6"), QStringLiteral("AAH/eHl\u0136"), QStringLiteral("AAH-eHl6"),
          QStringLiteral("AAH_eHl6"), QStringLiteral("AAH/.eHl6"), QStringLiteral("AAH/eH*l6"),
          QStringLiteral("YQ==YQ=="), QStringLiteral("Y=Q="), QStringLiteral("AAH/eHl6\u00A0x"), QStringLiteral("A")}) {
        // ok is set to true so that false has to come from this call. U+0141 and U+0136 end in
        // bytes 41 and 36, A and 6, so cutting them to 8 bits would make them look valid.
        ok = true;
        EXPECT_TRUE(DecodeBase64(bad, &ok).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(ok) << bad.toStdString();
    }
    EXPECT_TRUE(IsBase64("AAH/eHl6"));
    EXPECT_TRUE(IsBase64("YQ=="));
    EXPECT_FALSE(IsBase64("YQ="));
    EXPECT_FALSE(IsBase64("Y=Q="));
    EXPECT_FALSE(IsBase64("<xml>"));
    EXPECT_FALSE(IsBase64(""));
}

TEST(RvdText, Scrambler)
{
    const QByteArray key = "093015123";
    const QByteArray text = "segredo-do-certificado";
    const QByteArray scrambled = StrCrypt(text, key);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(StrCrypt(scrambled, key), text);
    // Equal characters stay: "0" against key "0".
    EXPECT_EQ(StrCrypt(QByteArray("0"), QByteArray("0")), QByteArray("0"));
    // Different characters are XORed: 41 with 42 gives 03. XOR undoes itself, which is why the
    // same call with the same key restores the text above.
    EXPECT_EQ(StrCrypt(QByteArray("A"), QByteArray("B")), QByteArray(1, char('A' ^ 'B')));
    // Key wraps: character 3 meets key character 1 for a 2-character key.
    const char wrapped[] = {char('a' ^ 'b'), char('a' ^ 'c'), char('a' ^ 'b')};
    EXPECT_EQ(StrCrypt(QByteArray("aaa"), QByteArray("bc")), QByteArray(wrapped, 3));
    EXPECT_EQ(StrCrypt(text, QByteArray()), text);
    EXPECT_EQ(StrCrypt(QString("texto"), QString("k")), QString(StrCrypt(QByteArray("texto"), QByteArray("k"))));
}

TEST(RvdText, Numbers)
{
    EXPECT_EQ(FloatToString(1234.5, 2), "1234.50");
    EXPECT_EQ(FloatToString(1234.5), "1234.5");
    EXPECT_EQ(FloatToString(-0.001, 2), "0.00");
    EXPECT_EQ(FloatToString(0.1 + 0.2, 2), "0.30");
    EXPECT_EQ(FormatFloatBr(1234567.891), "1.234.567,89");
    EXPECT_EQ(FormatFloatBr(0.5, FloatMask(3)), "0,500");
    EXPECT_EQ(FloatMask(0, false), "0");
    // With both separators present the last one is the decimal mark; a lone comma or point is
    // decimal too. Two points and no comma give the default.
    EXPECT_DOUBLE_EQ(StringToFloatDef("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(StringToFloatDef("1,234.56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(StringToFloatDef("12,5", -1), 12.5);
    EXPECT_DOUBLE_EQ(StringToFloatDef("12.5", -1), 12.5);
    EXPECT_DOUBLE_EQ(StringToFloatDef("1.2.3", -1), -1);
    EXPECT_DOUBLE_EQ(StringToFloatDef("abc", -1), -1);
}

TEST(RvdText, Masks)
{
    EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCNPJ(""), "00.000.000/0000-00");
    EXPECT_EQ(FormatarCPF("1144477735"), "011.444.777-35");
    EXPECT_EQ(FormatarCNPJouCPF("11144477735"), "111.444.777-35");
    // Short input is taken as the left part: 123 becomes 00123 and then gets 000, while seven
    // digits are filled to eight, 01234567.
    EXPECT_EQ(FormatarCEP("123"), "00123-000");
    EXPECT_EQ(FormatarCEP("12345"), "12345-000");
    EXPECT_EQ(FormatarCEP("1234567"), "01234-567");
    EXPECT_EQ(FormatarCEP("88.015-100"), "88015-100");
    EXPECT_EQ(FormatarFone("4833334444"), "(48)3333-4444");
    EXPECT_EQ(FormatarFone("(48) 99999-4444"), "(48)99999-4444");
    EXPECT_EQ(FormatarFone("33334444"), "33334444");
}

TEST(RvdText, DateTimeWithMask)
{
    using rtl::EncodeDate;
    using rtl::EncodeTime;
    const rtl::TDateTime d = EncodeDate(2024, 1, 31);
    EXPECT_DOUBLE_EQ(StringToDateTime("31/01/2024", "DD/MM/YYYY"), d);
    EXPECT_DOUBLE_EQ(StringToDateTime("31-01-2024", "DD/MM/YYYY"), d);
    // A date counts in days, so the time is added as a fraction: 10:20:30 is 37230 of 86400
    // seconds, about 0.431.
    EXPECT_DOUBLE_EQ(StringToDateTime("01/31/2024 10:20:30", "MM/DD/YYYY hh:nn:ss"), d + EncodeTime(10, 20, 30, 0));
    // The -03:00 beyond the end of the mask is ignored, not applied to the time.
    EXPECT_DOUBLE_EQ(StringToDateTime("2024-01-31T10:20:30-03:00", "YYYY-MM-DDThh:nn:ss"),
                     d + EncodeTime(10, 20, 30, 0));
    EXPECT_DOUBLE_EQ(StringToDateTime("31/01/2024 10:20", "DD/MM/YYYY hh:nn:ss"), d + EncodeTime(10, 20, 0, 0));
    EXPECT_DOUBLE_EQ(StringToDateTime("", "DD/MM/YYYY"), 0);
    EXPECT_DOUBLE_EQ(StringToDateTime("0", "DD/MM/YYYY"), 0);
    EXPECT_THROW(StringToDateTime("31/02/2024", "DD/MM/YYYY"), rtl::EConvertError);
    EXPECT_THROW(StringToDateTime("31/01", "DD/MM/YYYY"), rtl::EConvertError);
    EXPECT_THROW(StringToDateTime("31/01/2024 25:00", "DD/MM/YYYY hh:nn:ss"), rtl::EConvertError);
    EXPECT_DOUBLE_EQ(StringToDateTimeDef("xx", -1, "DD/MM/YYYY"), -1);
}

TEST(RvdSecret, EncryptedWithTheInstallationKey)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toLocal8Bit());
    const QString secret = QString::fromUtf8("senha-çã-123");
    const QString stored = EncryptSecret(secret);
    EXPECT_TRUE(IsEncryptedSecret(stored));
    EXPECT_FALSE(stored.contains("senha"));
    EXPECT_NE(EncryptSecret(secret), stored); // fresh nonce each time
    bool ok = false;
    EXPECT_EQ(DecryptSecret(stored, &ok), secret);
    EXPECT_TRUE(ok);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SecretKeyFileName()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // An altered text or another installation's key does not decrypt.
    QString altered = stored;
    altered[altered.size() - 3] = altered[altered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(DecryptSecret(altered, &ok), QString());
    EXPECT_FALSE(ok);
    QTemporaryDir other;
    qputenv("MIRAV_HOME", other.path().toLocal8Bit());
    EXPECT_EQ(DecryptSecret(stored, &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(DecryptSecret("texto qualquer", &ok), QString());
    EXPECT_FALSE(ok);

    // A key file others can read is refused rather than used.
    qputenv("MIRAV_HOME", home.path().toLocal8Bit());
    ::chmod(QFile::encodeName(SecretKeyFileName()).constData(), 0644);
    // 0644 lets group and others read the key. The first home is set again beforehand so that the
    // change hits the key file already there.
    EXPECT_THROW(EncryptSecret("x"), rtl::Exception);
    // The variable belongs to the whole process, and the directory it names is deleted when the
    // test ends.
    qunsetenv("MIRAV_HOME");
}
