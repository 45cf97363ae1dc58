/*
 * Exercises the helpers that reach outside the process: consultation addresses, file copies,
 * downloads, FTP and generated images. Servers run on loopback for the length of a test, and files
 * go to temporary folders or to the data root that Windows-style names are mapped to. Failures
 * reach the user through a message handler, which the FTP tests replace to collect the texts. Some
 * behaviour depends on registry settings, which have to be written before the call that reads
 * them.
 */
#include "LoopbackServer.h"
#include "ZbarHelper.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdDownload.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/SystemInfo.h"
#include "tests/support/MiniFtp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

using namespace FuncoesU;

namespace {

// A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
// goes on.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A missing file reads as empty, so tests that need to tell the two apart ask QFile::exists.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects what the routines would show in their message box.
struct MessageCatcher {
    // Texts in the order they were shown. Tests clear the list between steps to tie a message to
    // one call.
    QStringList shown;
    MessageCatcher()
    {
        // The handler holds a pointer to this object, so the destructor has to remove it before
        // the list goes away.
        SetMessageHandler([this](const QString& m) { shown << m; });
    }
    ~MessageCatcher() { SetMessageHandler({}); }
};

} // namespace

TEST(FuncoesRede, ConsultPagesAndBanks)
{
    EXPECT_EQ(NfceConsultUrl(QStringLiteral("1"), QStringLiteral("MT")),
              QStringLiteral("http://www.sefaz.mt.gov.br/nfce/consultanfce?"));
    EXPECT_EQ(NfceConsultUrl(QStringLiteral("1"), QStringLiteral("RS")),
              QStringLiteral("https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx"));
    EXPECT_TRUE(
        NfceConsultUrl(QStringLiteral("1"), QStringLiteral("AC")).endsWith(QStringLiteral("/nfe/NFe.jsp?opc=3")));
    EXPECT_TRUE(NfceConsultUrl(QStringLiteral("2"), QStringLiteral("MT")).startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(NfceConsultUrl(QStringLiteral("2"), QStringLiteral("MT"))
                    .endsWith(QStringLiteral("/portal/consultarNFCe.jsp")));
    // A combination without an address gives an empty string and not an error.
    EXPECT_EQ(NfceConsultUrl(QStringLiteral("1"), QStringLiteral("SP")), QString());
    EXPECT_EQ(NfceConsultUrl(QStringLiteral("2"), QStringLiteral("RS")), QString());
    EXPECT_EQ(NfceConsultUrl(QString(), QString()), QString());
    {
        // The address for SE takes its host from this setting, so the value must be in place
        // before the call.
        win::TRegistry registry;
        registry.RootKey = win::HKEY_LOCAL_MACHINE;
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Mirav"), true));
        ASSERT_TRUE(registry.WriteString(QStringLiteral("NfceConsultaSE"), QStringLiteral("nfce.exemplo.se")));
    }
    EXPECT_EQ(NfceConsultUrl(QStringLiteral("1"), QStringLiteral("SE")),
              QStringLiteral("http://nfce.exemplo.se/portal/consultarNFCe.jsp?"));

    struct Case {
        const char* name;
        int number;
    };
    // The name must match exactly: Banco do Brasil differs only in case and ITAU only by its
    // accent, and both give 0. The -1 of BANCO BICBANCO is a different answer from the 0 for a
    // name that is not found.
    for (const Case& c : {Case{"BANCO DO BRASIL", 1}, Case{"BANCO BICBANCO", -1}, Case{"ITAÚ", 184},
                          Case{"CAIXA ECONÔNICA", 104}, Case{"BRB BANCO DE BRASÍLIA", 70}, Case{"BANCO SICREDI", 748},
                          Case{"Banco do Brasil", 0}, Case{"ITAU", 0}, Case{"", 0}}) {
        EXPECT_EQ(BankCodeByName(QString::fromUtf8(c.name)), c.number) << c.name;
    }
}

TEST(FuncoesRede, ComputerNames)
{
    const QString name = win::ComputerName();
    // A name over the limit gives an empty string and is not cut. One of 31 characters would still
    // come from MachineName, but ComputerName would return nothing. The expected value is worked
    // out from the real name because it differs between machines.
    EXPECT_EQ(MachineName(), name.size() <= 254 ? name : QString());
    EXPECT_EQ(ComputerName(), name.size() <= 30 ? name : QString());
}

TEST(FuncoesRede, FileSizeAndCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Different sizes, 7 and 12, show which file a pattern found. The mixed-case extension tests
    // matching on systems where file names are case-sensitive.
    WriteFile(dir.filePath(QStringLiteral("a1.txt")), QByteArray(7, 'x'));
    WriteFile(dir.filePath(QStringLiteral("b2.TXT")), QByteArray(12, 'y'));
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("a1.txt"))), 7);
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("B2.txt"))), 12); // any case
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("*.txt"))), 7);   // first match
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("b?.txt"))), 12);
    // No match is -1, which cannot be confused with the size of an empty file.
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("none*.txt"))), -1);
    EXPECT_EQ(FileSizeOf(QString()), -1);

    // Into a new folder (one level), then over a file of the same name.
    const QString dest = dir.filePath(QStringLiteral("saida")) + QLatin1Char('/');
    // The folder does not exist yet and is created by the copy.
    CopyFileToFolder(dir.filePath(QStringLiteral("a1.txt")), dest);
    EXPECT_EQ(ReadFile(dest + QStringLiteral("a1.txt")), QByteArray(7, 'x'));
    // New content under the same name shows that the second copy replaces the first.
    WriteFile(dir.filePath(QStringLiteral("a1.txt")), QByteArrayLiteral("novo"));
    CopyFileToFolder(dir.filePath(QStringLiteral("a1.txt")), dest);
    EXPECT_EQ(ReadFile(dest + QStringLiteral("a1.txt")), QByteArrayLiteral("novo"));
    // Two missing levels, a file as destination and a missing source: nothing happens.
    CopyFileToFolder(dir.filePath(QStringLiteral("a1.txt")), dir.filePath(QStringLiteral("x/y/")));
    // Checking the upper level shows that no part of the path was created.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("x"))).exists());
    CopyFileToFolder(dir.filePath(QStringLiteral("a1.txt")), dir.filePath(QStringLiteral("b2.TXT")));
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("b2.TXT"))), QByteArray(12, 'y'));
    CopyFileToFolder(dir.filePath(QStringLiteral("nada.txt")), dest);
    EXPECT_FALSE(QFile::exists(dest + QStringLiteral("nada.txt")));

    // Windows names go to the data root.
    ASSERT_FALSE(win::MapFolder(QStringLiteral("c:\\")).isEmpty());
    CopyFileToFolder(dir.filePath(QStringLiteral("a1.txt")), QStringLiteral("c:\\rivurudi\\"));
    EXPECT_EQ(ReadFile(win::MapPath(QStringLiteral("c:\\rivurudi\\a1.txt"))), QByteArrayLiteral("novo"));
}

// The picture is written as hexadecimal digits inside an RTF group. The test turns them back into
// bytes and checks header, palette and pixels separately.
TEST(FuncoesRede, BitmapToRtf)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 1, qRgb(0x12, 0x34, 0x56)); // bottom-left: first pixel of the DIB
    const QString rtf = BitmapToRtf(image);
    const QString prefix = QStringLiteral("{\\rtf1 {\\pict\\dibitmap ");
    ASSERT_TRUE(rtf.startsWith(prefix));
    ASSERT_TRUE(rtf.endsWith(QStringLiteral(" }}")));
    // The 3 taken off is the closing blank and the two braces.
    const QString hex = rtf.mid(prefix.size(), rtf.size() - prefix.size() - 3);
    EXPECT_EQ(hex, hex.toUpper());
    const QByteArray dib = QByteArray::fromHex(hex.toLatin1());
    ASSERT_EQ(dib.size(), 40 + 2 * 12); // 3 pixels x 3 bytes, rows padded to 12
    // Little-endian header fields: 0x28 is its size of 40, then width 3, height 2, one plane and
    // 0x18 = 24 bits per pixel. The 32-bit source is thus stored with three bytes per pixel.
    EXPECT_EQ(dib.left(16).toHex(), QByteArray("28000000030000000200000001001800"));
    // Rows run from bottom to top and colours as blue, green, red, so the pixel 12 34 56 comes
    // first as 56 34 12. Two white pixels follow, then three bytes of padding.
    EXPECT_EQ(dib.mid(40, 12).toHex(), QByteArray("563412ffffffffffff000000"));

    // Nine pixels at one bit each need two bytes, one more than eight would, and the row is then
    // padded to four.
    QImage mono(9, 1, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    mono.setPixel(0, 0, 1);
    const QString monoHex = BitmapToRtf(mono).mid(prefix.size());
    const QByteArray monoDib = QByteArray::fromHex(monoHex.left(monoHex.size() - 3).toLatin1());
    // 40 bytes of header, two palette entries of 4 bytes and one padded row.
    ASSERT_EQ(monoDib.size(), 40 + 8 + 4);
    EXPECT_EQ(monoDib.mid(14, 2).toHex(), QByteArray("0100"));
    EXPECT_EQ(monoDib.mid(40, 8).toHex(), QByteArray("ffffff0000000000"));
    // The leftmost pixel is the highest bit of the first byte, hence 80.
    EXPECT_EQ(monoDib.mid(48, 4).toHex(), QByteArray("80000000"));
}

TEST(FuncoesRede, QrCodeRenderedLocally)
{
    const QString text = QStringLiteral(
        "http://www.sefaz.mt.gov.br/nfce/consultanfce?p=51210301234567000190650010000000011000000010|2|1|1|ABC");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadWrite);
    // The PNG is written through the buffer into the byte array, which is loaded back as an image
    // below.
    FetchQrChart(300, 300, 2, text, buffer);
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    EXPECT_EQ(image.size(), QSize(300, 300));
    // A third argument of 4 is refused, while the 2 used above is accepted.
    EXPECT_THROW(FetchQrChart(300, 300, 4, text, buffer), rtl::Exception);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("qr.png"))));
    const auto decoded = DecodeWithZbar(dir.filePath(QStringLiteral("qr.png")));
    // The skip ends the whole test, so the saved file further down is checked only where the
    // decoder exists.
    if (!decoded) GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*decoded, text);

    SaveQrCodePng(QStringLiteral("MIRAV"));
    const QString saved = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\qrcode.png"));
    // The file is written under a fixed Windows name, looked up here through the same mapping. If
    // nothing is decoded, value_or turns that into a failed comparison instead of an access to an
    // empty optional.
    EXPECT_EQ(DecodeWithZbar(saved).value_or(QString()), QStringLiteral("MIRAV"));
}

TEST(FuncoesRede, DownloadToStream)
{
    // The extra 300 bytes keep the length off a round block size, so losing a short last block
    // would show in the size.
    const std::string body(1024 * 1024 + 300, 'z');
    LoopbackServer server([&](int fd) {
        std::string line;
        // The request is read up to its blank line before the answer goes out.
        while (ReadLine(fd, line) && !line.empty()) {}
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
    });
    ASSERT_TRUE(server.Ok());
    // A QBuffer opened for reading and writing starts at position 0, so the download itself has to
    // go to the end to keep these six bytes. The expected size is 6 + 1048876 = 1048882.
    QByteArray data("antes:");
    QBuffer stream(&data);
    stream.open(QIODevice::ReadWrite);
    DownloadUrlToStream(QStringLiteral("http://127.0.0.1:%1/arquivo").arg(server.Port()), stream);
    EXPECT_EQ(data.size(), qsizetype(6 + body.size()));
    EXPECT_TRUE(data.startsWith("antes:zzz"));

    // Nobody listening: the stream stays as it was, nothing is raised.
    int port = 0;
    // Listening and closing again yields a port number that was free a moment ago, so the
    // connection is refused at once.
    const int fd = ListenLoopback(port);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QByteArray none;
    QBuffer empty(&none);
    empty.open(QIODevice::ReadWrite);
    DownloadUrlToStream(QStringLiteral("http://127.0.0.1:%1/").arg(port), empty);
    EXPECT_TRUE(none.isEmpty());
}

TEST(FuncoesRede, DownloadStopsAtItsCap)
{
    const std::string body(300 * 1024, 'z');
    // With a length header the excess is known before the body arrives; without it, only counting
    // the received bytes can reveal it. Both ways must end alike.
    for (const bool withLength : {true, false}) {
        SCOPED_TRACE(withLength);
        LoopbackServer server([&](int fd) {
            std::string line;
            while (ReadLine(fd, line) && !line.empty()) {}
            SendAll(fd, "HTTP/1.1 200 OK\r\n" +
                            (withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) +
                            "Connection: close\r\n\r\n" + body);
        });
        ASSERT_TRUE(server.Ok());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pacote.zip"));
        QString error;
        // The body of 307200 bytes is three times the limit of 100 * 1024 = 102400, the number
        // quoted in the message.
        EXPECT_FALSE(rvd::DownloadUrlToFile(QStringLiteral("http://127.0.0.1:%1/x").arg(server.Port()), file, 20,
                                            &error, QString(), 100 * 1024));
        EXPECT_EQ(error, QStringLiteral("Falha no download: o arquivo passa do limite de 102400 bytes"));
        // No partial file may stay behind, or it could be taken for a complete package.
        EXPECT_FALSE(QFile::exists(file));
    }
}

namespace {

// Writes one value under the key that the routines read their settings from. It stays there after
// the test unless it is written again.
void SetMiravSetting(const QString& name, const QString& value)
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Mirav"), true));
    ASSERT_TRUE(registry.WriteString(name, value));
}


} // namespace

TEST(FuncoesRede, FtpUploadAndDelete)
{
    QTemporaryDir root, local;
    ASSERT_TRUE(root.isValid() && local.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("boletos")));
    // The blank in the name has to survive the transfer commands.
    const QString file = local.filePath(QStringLiteral("remessa 01.txt"));
    WriteFile(file, QByteArrayLiteral("conteudo da remessa"));
    // A file of the same name is already on the server, so the upload has to replace its content.
    WriteFile(root.filePath(QStringLiteral("boletos/remessa 01.txt")), QByteArrayLiteral("antigo e mais longo"));

    MiniFtp ftp(root.path());
    ASSERT_TRUE(ftp.Ok());
    MessageCatcher messages;
    const QString host = QStringLiteral("127.0.0.1");
    const QString user = QStringLiteral("mirav");
    const QString password = QStringLiteral("segredo");
    // The server offers no TLS: by default the password is not sent at all.
    EXPECT_FALSE(FtpUploadFile(host, user, password, ftp.Port(), QStringLiteral("boletos"), file, file));
    // rfind with position 0 returns 0 only when the command starts with PASS.
    for (const std::string& c : ftp.Commands()) EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Falha ao enviar o arquivo!")});
    // Emptied so that the check after the successful calls sees only messages from those.
    messages.shown.clear();

    // A local server without TLS is allowed by its setting.
    SetMiravSetting(QStringLiteral("FtpAllowPlainTextLogin"), QStringLiteral("1"));
    EXPECT_TRUE(FtpUploadFile(host, user, password, ftp.Port(), QStringLiteral("boletos"), file, file));
    EXPECT_EQ(ReadFile(root.filePath(QStringLiteral("boletos/remessa 01.txt"))),
              QByteArrayLiteral("conteudo da remessa"));
    // The local path is passed, but it is the file of that name in the remote folder that is
    // removed.
    EXPECT_TRUE(FtpDeleteFile(host, user, password, ftp.Port(), QStringLiteral("boletos"), file));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("boletos/remessa 01.txt"))));
    EXPECT_TRUE(messages.shown.isEmpty());
    bool triedTls = false;
    // Even with plain login allowed, an encrypted connection has to be asked for, which shows as
    // an AUTH command in the server's log.
    for (const std::string& c : ftp.Commands()) triedTls = triedTls || c.rfind("AUTH", 0) == 0;
    EXPECT_TRUE(triedTls);

    // The file is gone, a wrong password is refused: each failure shows its message.
    EXPECT_FALSE(FtpDeleteFile(host, user, password, ftp.Port(), QStringLiteral("boletos"), file));
    EXPECT_FALSE(
        FtpUploadFile(host, user, QStringLiteral("errada"), ftp.Port(), QStringLiteral("boletos"), file, file));
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Falha ao remover o arquivo!"),
                                           QStringLiteral("Falha ao enviar o arquivo!")}));
    // The setting outlives this test, so it is put back to refusing plain logins for those that
    // follow.
    SetMiravSetting(QStringLiteral("FtpAllowPlainTextLogin"), QStringLiteral("0"));
}

TEST(FuncoesRede, FtpFailuresWithoutServer)
{
    int port = 0;
    // The port is released again right away, so the calls below find nobody listening.
    const int fd = ListenLoopback(port);
    ASSERT_GE(fd, 0);
    ::close(fd);
    MessageCatcher messages;
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("x.txt"));
    WriteFile(file, "x");
    EXPECT_FALSE(FtpUploadFile(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), port,
                               QStringLiteral("/"), file, file));
    // Here the local file is missing as well, and the failure is still reported by return value
    // and message, not by an exception.
    EXPECT_FALSE(FtpUploadFile(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), port,
                               QStringLiteral("/"), local.filePath(QStringLiteral("falta.txt")),
                               local.filePath(QStringLiteral("falta.txt"))));
    EXPECT_FALSE(FtpDeleteFile(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), port,
                               QStringLiteral("/"), file));
    // One message for each failed call, neither fewer nor repeated.
    EXPECT_EQ(messages.shown.size(), 3);
}
