/*
 * Tests ini access on real files in a temporary directory: bytes are planted with WriteFileBytes,
 * a TIniFile reads or changes them, and the result is checked as raw bytes through ReadAll or
 * through a second TIniFile on the same path. A write reaches the disk at once, with no save call,
 * so the bytes can be compared right after WriteString. TMemIniFile is tested without the fixture
 * and meets a file just in SaveToFile and LoadFromFile. Names match without regard to case, while
 * the file keeps its own spelling and order.
 */
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rtl;

namespace {

// Gives the undecoded bytes, so a comparison sees the encoding and the line ends. A file that
// cannot be opened gives the same empty array as an empty file, so absence is checked with
// QFile::exists instead.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// gtest builds a new object for each TEST_F, so every test here starts with its own empty
// directory, which QTemporaryDir removes with the object.
class IniFile : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running on paths built from an invalid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Builds the path and creates nothing, which lets a test start from a missing file or folder.
    QString Path(const char* name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(IniFile, Windows1252FileRoundTripKeepsTheOtherLines)
{
    const QString path = Path("CONFIG.INI");
    // Windows-1252 bytes: E7 is ç and E3 is ã. The comments, the quotes and the odd blanks around
    // Cidade are there to show that a write leaves the lines it does not own byte for byte as they
    // were.
    WriteFileBytes(path, "; configura\xE7\xE3o da loja\r\n"
                         "[Empresa]\r\n"
                         "Nome=A\xC7\xC3O LTDA\r\n"
                         "  Cidade = \"S\xE3o Paulo\"  \r\n"
                         "\r\n"
                         "[Outros]\r\n"
                         "# nota\r\n"
                         "x=1\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("EMPRESA", "nome", ""), QStringLiteral("AÇÃO LTDA"));
    // The value comes back without the blanks around it and without its pair of quotes.
    EXPECT_EQ(ini.ReadString("empresa", "CIDADE", ""), QStringLiteral("São Paulo"));
    EXPECT_EQ(ini.ReadString("Empresa", "Fone", "nenhum"), "nenhum");
    EXPECT_EQ(ini.ReadString("Nada", "Nome", "d"), "d");

    // The line is changed in place and keeps the file's spelling, Nome, though the call says NOME.
    ini.WriteString("empresa", "NOME", QStringLiteral("AÇÃO S/A"));
    // A new key goes after the last key of its section, before the blank line that parts it from
    // [Outros]. A new section goes to the end of the file.
    ini.WriteString("Empresa", "Fone", "123");
    ini.WriteString("Nova", "Chave", QStringLiteral("é"));
    EXPECT_EQ(ReadAll(path), QByteArray("; configura\xE7\xE3o da loja\r\n"
                                        "[Empresa]\r\n"
                                        "Nome=A\xC7\xC3O S/A\r\n"
                                        "  Cidade = \"S\xE3o Paulo\"  \r\n"
                                        "Fone=123\r\n"
                                        "\r\n"
                                        "[Outros]\r\n"
                                        "# nota\r\n"
                                        "x=1\r\n"
                                        "[Nova]\r\n"
                                        "Chave=\xE9\r\n"));

    TIniFile again(path);
    EXPECT_EQ(again.ReadString("nova", "chave", ""), QStringLiteral("é"));
    EXPECT_EQ(again.ReadSections(), (QStringList{"Empresa", "Outros", "Nova"}));
    EXPECT_EQ(again.ReadSection("EMPRESA"), (QStringList{"Nome", "Cidade", "Fone"}));
}

TEST_F(IniFile, MissingFileIsEmptyAndWritesCreateIt)
{
    const QString path = Path("novo.ini");
    TIniFile ini(path);
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadInteger("A", "n", 9), 9);
    // Checked before the first write: opening and reading must not create the file.
    EXPECT_FALSE(QFile::exists(path));

    ini.WriteInteger("A", "n", 5);
    ini.WriteBool("A", "ativo", true);
    ini.WriteFloat("A", "taxa", 1.5);
    // True is stored as 1, the float with a decimal comma, and a file that did not exist gets CRLF
    // line ends.
    EXPECT_EQ(ReadAll(path), QByteArray("[A]\r\nn=5\r\nativo=1\r\ntaxa=1,5\r\n"));

    TIniFile other(path);
    EXPECT_EQ(other.ReadInteger("a", "N", 0), 5);
    EXPECT_TRUE(other.ReadBool("a", "ATIVO", false));
    EXPECT_DOUBLE_EQ(other.ReadFloat("a", "taxa", 0), 1.5);
    EXPECT_TRUE(other.ValueExists("A", "n"));
    EXPECT_FALSE(other.ValueExists("A", "m"));

    // The folders sem/pasta do not exist. The constructor accepts the path all the same, and the
    // failure comes as an exception from the write.
    TIniFile bad(Path("sem/pasta/x.ini"));
    EXPECT_THROW(bad.WriteString("A", "b", "c"), Exception);
}

TEST_F(IniFile, TypedReadsFallBackToTheDefault)
{
    const QString path = Path("tipos.ini");
    WriteFileBytes(path, "[S]\nsim=1\nnao=0\nmenos=-1\ntexto=abc\nvazio=\nhex=$10\nreal=2,5\nponto=2.5\n");
    TIniFile ini(path);
    EXPECT_TRUE(ini.ReadBool("S", "sim", false));
    EXPECT_FALSE(ini.ReadBool("S", "nao", true));
    // A number other than 0 is true, so -1 counts. Text that is no number gives the default, which
    // is why texto is read with both defaults.
    EXPECT_TRUE(ini.ReadBool("S", "menos", false));
    EXPECT_TRUE(ini.ReadBool("S", "texto", true));
    EXPECT_FALSE(ini.ReadBool("S", "texto", false));
    EXPECT_EQ(ini.ReadInteger("S", "texto", 7), 7);
    // An empty value is no integer, so the default is used. As a string it is present, and
    // ReadString returns the empty text, not "d".
    EXPECT_EQ(ini.ReadInteger("S", "vazio", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 16);
    EXPECT_EQ(ini.ReadString("S", "vazio", "d"), "");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "real", 0), 2.5);
    // Just the comma is a decimal sign: 2.5 is refused and gives the default -1, not 2.5 or 25.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "ponto", -1), -1);

    // LF files stay LF.
    ini.WriteString("S", "novo", "x");
    EXPECT_TRUE(ReadAll(path).endsWith("ponto=2.5\nnovo=x\n"));
}

TEST_F(IniFile, Utf8WithBomStaysUtf8)
{
    const QString path = Path("utf8.ini");
    WriteFileBytes(path, QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Seção]\r\nNome=Ação\r\n").toUtf8());
    TIniFile ini(path);
    // The name match folds accented letters too, so SEÇÃO finds Seção.
    EXPECT_EQ(ini.ReadString(QStringLiteral("SEÇÃO"), "nome", ""), QStringLiteral("Ação"));
    // The arrow has no code in Windows-1252, so its bytes also prove that the file is still
    // written as UTF-8, behind the same three-byte mark.
    ini.WriteString(QStringLiteral("Seção"), "Outro", QStringLiteral("→"));
    EXPECT_EQ(ReadAll(path),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Seção]\r\nNome=Ação\r\nOutro=→\r\n").toUtf8());
}

TEST_F(IniFile, EraseDeleteAndSharedFile)
{
    const QString path = Path("x.ini");
    // Section A comes in two parts, [A] and [a], so that erasing it has to take both.
    WriteFileBytes(path, "[A]\r\nk=1\r\nj=2\r\n[B]\r\nk=3\r\n[a]\r\nz=9\r\n");
    TIniFile one(path);
    // Both objects stay open on one path. Each must see what the other wrote, and neither may
    // write back an older copy.
    TIniFile two(path);
    one.DeleteKey("a", "K");
    EXPECT_EQ(two.ReadString("A", "k", "-"), "-");
    two.WriteString("B", "novo", "1");
    one.WriteString("A", "j", "22");
    EXPECT_EQ(one.ReadString("B", "novo", ""), "1"); // one's write kept two's
    one.EraseSection("A");
    EXPECT_EQ(ReadAll(path), QByteArray("[B]\r\nk=3\r\nnovo=1\r\n"));
    EXPECT_FALSE(two.SectionExists("a"));
}

TEST_F(IniFile, LineBreaksInAValueCannotAddLines)
{
    const QString path = Path("y.ini");
    TIniFile ini(path);
    // Written as it stands, this value would add section X and key b. CR and LF become one blank
    // each, so every CRLF pair leaves two blanks in the text read back.
    ini.WriteString("S", "k", "a\r\n[X]\r\nb=c");
    EXPECT_FALSE(ini.SectionExists("X"));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "a  [X]  b=c");
}

TEST_F(IniFile, NamesAndValuesReadBackAsWrittenOrAreRefused)
{
    const QString path = Path("nomes.ini");
    WriteFileBytes(path, "[S]\r\nantes=1\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
        bool refused;
    } cases[] = {
        {"S", "[X", "1", true},    // would open section "X"
        {"S", "a=b", "1", true},   // would be key "a" with value "b=1"
        {"S", ";nota", "1", true}, // would be a comment
        {"S", "", "1", true},
        {"A]B", "k", "1", true}, // would be section "A"
        {"S", "k", " com brancos ", false},
        {"S", "k", "\"entre aspas\"", false},
        {"S", "k", "'simples'", false},
        {"S", "k", "a=b;c[d]", false},
        {"S", "k]", "x", false},
        {"S", "k[", "x", false},
        {"[S2", "k", "x", false},
    };
    // The rows share one file and write key k several times, so each row also runs on what the
    // earlier ones left.
    for (const auto& c : cases) {
        TIniFile ini(path);
        if (c.refused) {
            EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), Exception) << c.section << "/" << c.key;
            continue;
        }
        ini.WriteString(c.section, c.key, c.value);
        TIniFile again(path);
        // Reading drops outer blanks and a pair of quotes, as Cidade showed, so the rows with such
        // ends hold just if the write protects them.
        EXPECT_EQ(again.ReadString(c.section, c.key, "?"), QString(c.value)) << c.section << "/" << c.key;
    }
    // Nothing refused changed the file's structure.
    TIniFile after(path);
    EXPECT_EQ(after.ReadString("S", "antes", ""), "1");
    EXPECT_EQ(after.ReadSections(), (QStringList{"S", "[S2"}));
}

TEST_F(IniFile, Windows1252FileTakesEveryCharacterWritten)
{
    const QString path = Path("cp.ini");
    WriteFileBytes(path, "[Loja]\r\nNome=Jo\xE3o\r\n");
    {
        TIniFile ini(path);
        ini.WriteString("Loja", "Moeda", QStringLiteral("€")); // in Windows-1252: stays so
    }
    EXPECT_EQ(ReadAll(path), QByteArray("[Loja]\r\nNome=Jo\xE3o\r\nMoeda=\x80\r\n"));
    // "Ã©" is the bytes C3 A9 in Windows-1252, and those two are also the UTF-8 form of "é". The
    // other three hold characters that Windows-1252 lacks.
    const QString lacking[] = {QStringLiteral("Łódź"), QStringLiteral("→ ✓"), QStringLiteral("😀"),
                               QStringLiteral("Ã©")}; // the last would read back as "é" in Windows-1252
    for (const QString& v : lacking) {
        // Planted again in each round, so that every value meets a Windows-1252 file and not the
        // result of the previous one.
        WriteFileBytes(path, "[Loja]\r\nNome=Jo\xE3o\r\nMoeda=\x80\r\n");
        TIniFile ini(path);
        ini.WriteString("Loja", "Outro", v);
        TIniFile again(path);
        EXPECT_EQ(again.ReadString("Loja", "Outro", ""), v);
        // The lines already there must read the same, whatever encoding the file has after the
        // write.
        EXPECT_EQ(again.ReadString("Loja", "Nome", ""), QStringLiteral("João"));
        EXPECT_EQ(again.ReadString("Loja", "Moeda", ""), QStringLiteral("€"));
    }
}

TEST_F(IniFile, OneStrayByteDoesNotRecodeTheOtherLines)
{
    const QString path = Path("misto.ini");
    // UTF-8 lines, and one line saved by an old Windows editor.
    WriteFileBytes(path, "[Loja]\r\nNome=A\xC3\xA7\xC3\xA3o\r\nCidade=S\xE3o Paulo\r\nRua=Jos\xC3\xA9\r\n");
    TIniFile ini(path);
    // C3 A7 C3 A3 is valid UTF-8 for "çã", but the lone E3 in Cidade is not. Reading the whole
    // file as Windows-1252 would turn Ação into "AÃ§Ã£o", so the stray byte must not decide for
    // the other lines.
    EXPECT_EQ(ini.ReadString("Loja", "Nome", ""), QStringLiteral("Ação"));
    EXPECT_EQ(ini.ReadString("Loja", "Cidade", ""), QStringLiteral("São Paulo"));
    EXPECT_EQ(ini.ReadString("Loja", "Rua", ""), QStringLiteral("José"));
    ini.WriteString("Loja", "Fone", "1");
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("Loja", "Nome", ""), QStringLiteral("Ação"));
    EXPECT_EQ(again.ReadString("Loja", "Cidade", ""), QStringLiteral("São Paulo"));
    EXPECT_EQ(again.ReadString("Loja", "Rua", ""), QStringLiteral("José"));
}

} // namespace

TEST(MemIniFile, ReadsCaseInsensitivelyInFileOrderAndRoundTrips)
{
    const TMemIniFile ini(
        QStringLiteral("; comentário\r\n[Secao_A]\nZeta=1\nalfa = 2\n;x=9\n[secao_b]\nk=v\n[SECAO_A]\nzeta=3\n"));
    // The repeated section lists no second zeta: a key appears once, in the spelling and place
    // where it was first seen.
    EXPECT_EQ(ini.ReadSection("SECAO_A"), (QStringList{"Zeta", "alfa"}));
    EXPECT_EQ(ini.ReadInteger("secao_a", "ZETA", 0), 3); // a repeated section continues the first
    EXPECT_EQ(ini.ReadString("SECAO_B", "K", ""), "v");
    EXPECT_FALSE(ini.ValueExists("Secao_A", "x"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Secao_A", "secao_b"}));

    QTemporaryDir tmp;
    TMemIniFile escrito;
    escrito.WriteBool("S", "Ligado", true);
    // The value holds a "=" itself. The line is split at the first one, so the rest comes back
    // whole.
    escrito.WriteString("S", "Texto", QString::fromUtf8("ação=1"));
    escrito.SaveToFile(tmp.filePath("a.ini"));
    TMemIniFile lido;
    ASSERT_TRUE(lido.LoadFromFile(tmp.filePath("a.ini")));
    EXPECT_EQ(lido.ReadString("s", "ligado", ""), "1");
    EXPECT_TRUE(lido.ReadBool("s", "ligado", false));
    EXPECT_EQ(lido.ReadString("s", "texto", ""), QString::fromUtf8("ação=1"));
    // A failed load also empties the object: lido held section S until this call.
    EXPECT_FALSE(lido.LoadFromFile(tmp.filePath("nao-existe.ini")));
    EXPECT_TRUE(lido.ReadSections().isEmpty());
}
