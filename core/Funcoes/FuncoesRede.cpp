// Routines that reach the network, the file system and other programs.
#include "core/Funcoes/FuncoesU.h"
#include "platform/report/Barcode.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdDownload.h"
#include "platform/rvd/RvdFtp.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/SystemInfo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <limits>
#include <memory>

namespace FuncoesU {

using namespace rtl;

// ---- Messages -----------------------------------------------------------------------------

namespace {

TMessageHandler& MessageHandler()
{
    // Created on first use, so a handler can be set while other files are still initialising.
    static TMessageHandler handler;
    return handler;
}

// Without a handler the text goes to the log, so these routines also work in a program that has no
// windows.
void ShowMessageText(const QString& text)
{
    if (MessageHandler()) MessageHandler()(text);
    else qWarning("%s", qUtf8Printable(text));
}

// The last component of a Windows or local file name.
QString FileNamePart(const QString& name)
{
    // Both separators count, as the names may come from Windows or from the local system. A name
    // without either gives -1, and mid(0) returns it whole; one that ends in a separator gives an
    // empty text.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

} // namespace

void SetMessageHandler(TMessageHandler handler) { MessageHandler() = std::move(handler); }

void WriteSupportFile(const QString& fileName, const QString& text)
{
    // The fixed Windows path is mapped to a local one first, and the folders are created from the
    // mapped path. When the file cannot be opened the routine returns quietly.
    const QString path = win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\") + fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Owner-only before the first byte is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(text.toUtf8());
}

QString ReceiptWebAddress()
{
    return MiravSetting(QStringLiteral("EnderecoWebRecibo"), QStringLiteral("www.mirav.com.br"));
}

// Reads the registry at each call, so a changed setting counts from the next use on. A value that
// is missing, empty or only blanks gives defaultValue, and the text comes back trimmed.
QString MiravSetting(const QString& valueName, const QString& defaultValue)
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    if (registry.OpenKeyReadOnly(QStringLiteral("Software\\Mirav")) && registry.ValueExists(valueName)) {
        const QString value = registry.ReadString(valueName).trimmed();
        if (!value.isEmpty()) return value;
    }
    return defaultValue;
}

QString CaBundle() { return MiravSetting(QStringLiteral("CABundle")); }

bool SettingOn(const QString& valueName)
{
    // Upper-cased first, so "sim" and "s" count as on too. Any other text, "TRUE" included, is
    // off.
    const QString v = MiravSetting(valueName).toUpper();
    return v == QLatin1String("1") || v == QLatin1String("S") || v == QLatin1String("SIM");
}

namespace {

// Largest download kept (bytes); a larger one fails.
qint64 DownloadLimit()
{
    bool ok = false;
    // The whole text must be a number: "5000000" is taken, while "5 MB", "0" and negative values
    // fall back to the built-in limit.
    const qint64 v = MiravSetting(QStringLiteral("DownloadMaxBytes")).toLongLong(&ok);
    return ok && v > 0 ? v : rvd::kDefaultDownloadLimit;
}

} // namespace

// ---- FTP ----------------------------------------------------------------------------------

namespace {

// Upload and delete both take their login from here, so the plain-text and certificate settings
// apply to the two alike.
rvd::TFtpLogin FtpLogin(const QString& host, const QString& user, const QString& password, int port)
{
    rvd::TFtpLogin login;
    login.Host = host;
    login.User = user;
    login.Password = password;
    login.Port = port;
    // A local server without TLS needs the setting FtpAllowPlainTextLogin.
    login.AllowPlainTextLogin = SettingOn(QStringLiteral("FtpAllowPlainTextLogin"));
    login.CABundle = CaBundle();
    return login;
}

} // namespace

// Sends the content of localFile under the last component of nameSource, so the two names may
// differ. An empty remote name, a file that does not open and a failed transfer all leave done
// false and show the same message.
bool FtpUploadFile(const QString& host, const QString& user, const QString& password, int port,
                   const QString& remoteFolder, const QString& localFile, const QString& nameSource)
{
    bool done = false;
    QFile file(win::MapPath(localFile));
    const QString name = FileNamePart(nameSource);
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly))
        done = rvd::FtpUpload(FtpLogin(host, user, password, port), remoteFolder, name, file);
    if (!done) ShowMessageText(QStringLiteral("Falha ao enviar o arquivo!"));
    return done;
}

// Only the last component of nameSource names the remote file, as in FtpUploadFile: the nameSource
// used for the upload also finds the file here.
bool FtpDeleteFile(const QString& host, const QString& user, const QString& password, int port,
                   const QString& remoteFolder, const QString& nameSource)
{
    const bool done = rvd::FtpDelete(FtpLogin(host, user, password, port), remoteFolder, FileNamePart(nameSource));
    if (!done) ShowMessageText(QStringLiteral("Falha ao remover o arquivo!"));
    return done;
}

// ---- Downloads and QR codes ---------------------------------------------------------------

void DownloadUrlToStream(const QString& address, QIODevice& stream)
{
    // The download goes to a temporary file first, so a transfer that fails or passes the limit
    // leaves the caller's stream untouched. The folder is removed with this object; the file below
    // is declared later and therefore closed before that.
    QTemporaryDir folder;
    if (!folder.isValid()) return;
    const QString fileName = folder.filePath(QStringLiteral("download"));
    if (!rvd::DownloadUrlToFile(address, fileName, 60, nullptr, CaBundle(), DownloadLimit())) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    // Written after what the stream already holds, never over it.
    if (!stream.isSequential()) stream.seek(stream.size());
    // Copied a megabyte at a time, so memory use does not grow with the size of the download.
    while (!file.atEnd()) {
        const QByteArray block = file.read(1024 * 1024);
        if (block.isEmpty() || stream.write(block) != block.size()) break;
    }
}

// Draws the QR code locally and appends it to the stream as a PNG. A bad level or size raises an
// exception, while a text that gives no valid code writes nothing, which callers can detect by the
// stream not having grown.
void FetchQrChart(int width, int height, int level, const QString& text, QIODevice& stream)
{
    static const TQRErrorLevel levels[] = {TQRErrorLevel::L, TQRErrorLevel::M, TQRErrorLevel::Q, TQRErrorLevel::H};
    // Must come before levels is indexed, which has exactly the entries 0 to 3.
    if (level < 0 || level > 3)
        throw Exception(QStringLiteral("Nível de correção do QR Code inválido: %1.").arg(level));
    if (width <= 0 || height <= 0) throw Exception(QStringLiteral("Tamanho do QR Code inválido."));
    TBarcodeOptions options;
    options.qrLevel = levels[level];
    const TBarcode code(TBarcodeKind::QRCode, text, options);
    if (!code.IsValid()) return;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // A quiet zone of four modules around the symbol, whole pixels per module when possible.
        const int modules = code.Columns() + 8;
        // For 300 by 300 and a symbol of 21 modules, modules is 29, module is floor(300 / 29) = 10
        // and size is 210, which leaves a margin of 45 on each side. Whole pixels keep the module
        // edges sharp. An image with fewer pixels than modules gets a fractional module so that
        // the symbol still fits.
        const double side = std::min(width, height);
        const double module = side >= modules ? std::floor(side / modules) : side / modules;
        const double size = module * code.Columns();
        QPainter painter(&image);
        code.Paint(painter, QRectF((width - size) / 2, (height - size) / 2, size, size));
    }
    // Encoded in memory first, so a failed encoding adds nothing to the stream.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return;
    if (!stream.isSequential()) stream.seek(stream.size());
    stream.write(png);
}

void SaveQrCodePng(const QString& text)
{
    try {
        QByteArray bytes;
        QBuffer memory(&bytes);
        memory.open(QIODevice::ReadWrite);
        // Level 0 is the lowest error correction, L.
        FetchQrChart(300, 300, 0, text, memory);
        // FetchQrChart returns without writing when the text gives no valid code, and then no
        // image is saved.
        if (bytes.isEmpty()) return;
        QImage image;
        if (!image.loadFromData(bytes, "PNG")) return;
        const QString target = win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\mirav\\qrcode.png"));
        if (!target.isEmpty()) image.save(target, "PNG");
    } catch (const std::exception&) {
        // No QR code image: the print goes without it.
    }
}

// ---- NFC-e consultation pages -------------------------------------------------------------

namespace {

// The tax authorities' hosts are settings, values "NfceConsulta" + UF (and
// "NfceConsultaHomologacao" + UF), with the official sites as defaults.
QString ConsultHost(const QString& valueName, const QString& defaultHost)
{
    return MiravSetting(valueName, defaultHost);
}

} // namespace

// Environment "1" uses the table; any other value is taken as the test environment, which knows
// only MT. The state must be given in capitals, as in the table. An empty result means there is no
// page for that state, so callers must check for it.
QString NfceConsultUrl(const QString& environment, const QString& state)
{
    struct Page {
        const char* state;
        const char* host;
        const char* path;
    };
    static const Page production[] = {
        {"MT", "www.sefaz.mt.gov.br", "/nfce/consultanfce?"},
        {"AC", "www.sefaznet.ac.gov.br", "/nfe/NFe.jsp?opc=3"},
        {"AM", "sistemas.sefaz.am.gov.br", "/nfceweb/consultarNFCe.jsp?"},
        {"MA", "www.nfce.sefaz.ma.gov.br", "/portal/consultarNFCe.jsp"},
        {"RN", "nfce.set.rn.gov.br", "/portal/consultarNFCe.jsp?"},
        {"RS", "www.sefaz.rs.gov.br", "/NFCE/NFCE-COM.aspx"},
        {"SE", "www.nfce.se.gov.br", "/portal/consultarNFCe.jsp?"},
    };
    if (environment == QStringLiteral("1")) {
        for (const Page& page : production) {
            if (state != QLatin1String(page.state)) continue;
            const QString scheme =
                state == QStringLiteral("RS") ? QStringLiteral("https://") : QStringLiteral("http://");
            // The setting replaces the host alone; scheme and path stay those of the state.
            return scheme + ConsultHost(QStringLiteral("NfceConsulta") + state, QLatin1String(page.host)) +
                   QLatin1String(page.path);
        }
        return QString();
    }
    if (state == QStringLiteral("MT"))
        return QStringLiteral("http://") +
               ConsultHost(QStringLiteral("NfceConsultaHomologacaoMT"), QStringLiteral("homologacao.sefaz.mt.gov.br")) +
               QStringLiteral("/portal/consultarNFCe.jsp");
    return QString();
}

// ---- This computer ------------------------------------------------------------------------

bool IsInternetConnected() { return win::IsInternetConnected(); }

// The Windows queries fail when the name does not fit their buffers (31 and 255 characters,
// the terminating zero included).
QString ComputerName()
{
    const QString name = win::ComputerName();
    return name.size() <= 30 ? name : QString();
}

QString MachineName()
{
    const QString name = win::MachineName();
    return name.size() <= 254 ? name : QString();
}

// ---- Files --------------------------------------------------------------------------------

int32_t FileSizeOf(const QString& fileName)
{
    const QString pattern = FileNamePart(fileName);
    // A name that ends in a separator has no file part and gives -1, the same result as a file
    // that is not found.
    if (pattern.isEmpty()) return -1;
    const QString prefix = fileName.left(fileName.size() - pattern.size());
    const QString folder = prefix.isEmpty() ? QDir::currentPath() : win::MapPath(prefix);
    QDir dir(folder);
    // The name serves as a filter, which makes the match ignore case on file systems that don't,
    // and lets wildcards through: "*.txt" gives the size of the first match by name. Hidden and
    // system files are included, folders are not.
    const QFileInfoList found = dir.entryInfoList(QStringList{pattern}, QDir::Files | QDir::Hidden | QDir::System,
                                                  QDir::Name | QDir::IgnoreCase);
    if (found.isEmpty()) return -1;
    const qint64 size = found.first().size();
    // The result is 32 bits wide, so larger files are capped: one of 3 GB gives 2147483647 instead
    // of a negative number.
    return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(size);
}

void CopyFileToFolder(const QString& sourceFile, const QString& destinationFolder)
{
    const QString destination = win::MapPath(destinationFolder);
    // A destination that is an existing file cannot serve as a folder.
    if (destination.isEmpty() || QFileInfo(destination).isFile()) return;
    QDir dir(destination);
    // Creates only the last level; when the parent folder is missing nothing is copied.
    if (!dir.exists() && !QDir().mkdir(destination)) return;
    const QString source = win::MapPath(sourceFile);
    const QString target = dir.filePath(FileNamePart(sourceFile));
    // This must come before the removal below: copying a file onto itself would otherwise delete
    // the only copy. Canonical paths also recognise the same file through links or a different
    // spelling of the path.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return;
    if (!QFileInfo::exists(source)) return;
    // QFile::copy does not overwrite, so an older copy has to go first. The source is known to
    // exist by now, so a missing one does not cost the old copy.
    QFile::remove(target);
    QFile::copy(source, target);
}

// ---- Bitmap as RTF ------------------------------------------------------------------------

namespace {

// Writes the lowest byte first whatever the processor's own order: 40 in four bytes gives 28 00 00
// 00 in hexadecimal.
void PutLE(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

} // namespace

// Writes the image as a bitmap header, an optional colour table and the pixels, all as hexadecimal
// digits inside an RTF picture group. A null image gives a group without data.
QString BitmapToRtf(const QImage& bitmap)
{
    if (bitmap.isNull()) return QStringLiteral("{\\rtf1 {\\pict\\dibitmap  }}");

    // Device-independent bitmap: bottom-up rows padded to 4 bytes, a colour table for the
    // 1- and 8-bit forms, 24-bit BGR otherwise.
    QImage image;
    int bits = 24;
    if (bitmap.format() == QImage::Format_Mono || bitmap.format() == QImage::Format_MonoLSB) {
        // Also turns the MonoLSB form round, since the bitmap format wants the leftmost pixel in
        // the highest bit.
        image = bitmap.convertToFormat(QImage::Format_Mono);
        bits = 1;
    } else if (bitmap.format() == QImage::Format_Indexed8) {
        image = bitmap;
        bits = 8;
    } else {
        image = bitmap.convertToFormat(QImage::Format_RGB888);
    }
    const int w = image.width();
    const int h = image.height();
    // Rounds the row up to whole 32-bit words. Five pixels at 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes for 15 of data; ten pixels at 1 bit take 4 bytes for 2 of data.
    const int stride = ((w * bits + 31) / 32) * 4;

    QByteArray header;
    PutLE(header, 40, 4);
    PutLE(header, quint32(w), 4);
    // A positive height announces rows stored from the bottom up, which the pixel loop below must
    // match.
    PutLE(header, quint32(h), 4);
    PutLE(header, 1, 2);
    PutLE(header, quint32(bits), 2);
    PutLE(header, 0, 4);
    PutLE(header, quint32(stride * h), 4);
    PutLE(header, 0, 4);
    PutLE(header, 0, 4);
    PutLE(header, 0, 4);
    PutLE(header, 0, 4);
    if (bits <= 8) {
        const QList<QRgb> table = image.colorTable();
        // The header gives 0 as the number of colours used, which means a full table: 2 entries at
        // 1 bit, 256 at 8. Entries the image lacks are filled with black, because a shorter table
        // would make readers take pixels for colours.
        for (int i = 0; i < (1 << bits); ++i) {
            const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            header += char(qBlue(c));
            header += char(qGreen(c));
            header += char(qRed(c));
            header += char(0);
        }
    }

    QByteArray pixels;
    pixels.reserve(stride * h);
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        QByteArray row;
        if (bits == 24) {
            for (int x = 0; x < w; ++x) {
                // Format_RGB888 holds red, green, blue; the bitmap wants blue first.
                row += char(line[3 * x + 2]);
                row += char(line[3 * x + 1]);
                row += char(line[3 * x]);
            }
        } else {
            // Takes only the bytes that hold pixels, as the image's own row padding need not match
            // stride.
            row = QByteArray(reinterpret_cast<const char*>(line), (w * bits + 7) / 8);
        }
        // Zero padding up to stride keeps each row at the length the header's image size is based
        // on.
        row.resize(stride, '\0');
        pixels += row;
    }

    return QStringLiteral("{\\rtf1 {\\pict\\dibitmap ") + QString::fromLatin1((header + pixels).toHex().toUpper()) +
           QStringLiteral(" }}");
}

// ---- Banks and programs -------------------------------------------------------------------

int BankCodeByName(const QString& bankName)
{
    // The names are compared exactly, capitals and accents included, so an entry must be spelled
    // as the callers pass it. A name outside the table gives 0, which differs from the -1 one
    // entry carries.
    struct Bank {
        const char16_t* name;
        int number;
    };
    static const Bank banks[] = {
        {u"BANCO BANESTES", 21},
        {u"BANCO BANRISUL", 41},
        {u"BANCO BICBANCO", -1},
        {u"BANCO BRADESCO", 237},
        {u"BANCO COOPERATIVO DO BRASIL", 756},
        {u"BANCO DO BRASIL", 1},
        {u"BANCO DO NORDESTE", 4},
        {u"BANCO MERCANTIL", 389},
        {u"BANCO SANTANDER", 33},
        {u"BANCO SICREDI", 748},
        {u"BRB BANCO DE BRASÍLIA", 70},
        {u"CAIXA ECONÔNICA", 104},
        {u"CAIXA SICOB", 473},
        {u"HSBC", 399},
        {u"ITAÚ", 184},
    };
    for (const Bank& bank : banks)
        if (bankName == QStringView(bank.name)) return bank.number;
    return 0;
}

void RunHidden(const QString& program, const QString& parameters)
{
    // Copy counts from 1, so each text is cut to its first 1024 characters; shorter ones pass
    // unchanged.
    win::RunHidden(Copy(program, 1, 1024), Copy(parameters, 1, 1024));
}

} // namespace FuncoesU
