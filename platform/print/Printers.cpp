/*
 * Runs one print job at a time, from BeginDoc through drawing on Canvas and NewPage to EndDoc or
 * Abort, on either a system printer or a virtual printer that writes a PDF into the spool folder.
 * The job object holds the device, the painter and the file names, and its presence is what marks
 * printing as active. Printer choice is kept as a name and checked against a freshly built list
 * when it is needed. PrintText and PrintRichText wrap the whole sequence for one document, while
 * PrintRaw skips the job and the painter and sends bytes straight to a port.
 */
#include "platform/print/Printers.h"

#include "platform/print/PdfDevice.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Fonts.h"
#include "platform/win/Paths.h"
#include "platform/win/PortNames.h"
#include "platform/win/Registry.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTcpSocket>
#include <QTextDocument>

const QString TPrinter::VirtualPrinterName = QStringLiteral("Mirav PDF");

namespace {
constexpr int kVirtualDpi = 600;
constexpr int kNetworkTimeoutMs = 5000;

// ".MIRAV FICHA - 0001.pdf.part" beside "MIRAV FICHA - 0001.pdf": hidden, and no "*.pdf".
QString PartialName(const QString& file)
{
    const QFileInfo info(file);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}
} // namespace

// Members are destroyed in reverse order, so the painter goes before the devices declared above
// it. Keep that order: a QPainter must not outlive the device it is painting on.
struct TPrinter::Job {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<print::TPdfDevice> pdf; // the virtual printer's
    QPaintDevice* Device() const { return pdf ? static_cast<QPaintDevice*>(pdf.get()) : printer.get(); }
    QPainter painter;
    QString file;
    QString partial; // where a virtual printer's job is written until it is complete
    int resolution = 0;
};

TPrinter::TPrinter() = default;

// Ends a job left open, so its partial file is removed.
TPrinter::~TPrinter() { Abort(); }

TPrinter& Printer()
{
    static TPrinter printer;
    return printer;
}

// Turns a title into a usable file name. Characters outside letters, digits, space, "-", "_" and
// "." become "_", so "..NF 12/24" gives "NF 12_24". Leading dots are dropped because they would
// hide the file.
QString SanitizeJobTitle(const QString& title)
{
    QString out;
    for (QChar c : title.trimmed()) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.') out += c;
        else out += u'_';
    }
    while (out.startsWith(u'.')) out.remove(0, 1);
    // The second trim removes a space that the cut at 100 characters may leave at the end.
    out = out.left(100).trimmed();
    return out.isEmpty() ? QStringLiteral("documento") : out;
}

QString TPrinter::SpoolFolder() { return win::DataRoot() + QStringLiteral("/spool"); }

bool TPrinter::Fail(const QString& message)
{
    lastError_ = message;
    return false;
}

// Reads the semicolon-separated list of extra virtual printers; a missing key gives an empty list.
// Blank entries, the built-in name and repeats are skipped regardless of case, so "A; a ;B" gives
// A and B.
QStringList VirtualPrinters()
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    QStringList names;
    if (!registry.OpenKeyReadOnly(QStringLiteral("Software\\Mirav"))) return names;
    for (const QString& part : registry.ReadString(QStringLiteral("ImpressorasVirtuais")).split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && name.compare(TPrinter::VirtualPrinterName, Qt::CaseInsensitive) != 0 &&
            !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

// The name is sanitized because a slash in it would otherwise open a subfolder.
QString VirtualPrinterFolder(const QString& name) { return TPrinter::SpoolFolder() + u'/' + SanitizeJobTitle(name); }

QStringList TPrinter::Printers() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Removed here and appended last, so the built-in printer is listed once and at the end.
    names.removeAll(VirtualPrinterName);
    // A system printer wins over a configured virtual one of the same name.
    for (const QString& v : VirtualPrinters())
        if (!names.contains(v, Qt::CaseInsensitive)) names << v;
    names << VirtualPrinterName;
    return names;
}

QString TPrinter::DefaultPrinter() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? VirtualPrinterName : name;
}

QString TPrinter::PrinterName() const
{
    // current_ is left alone when its printer is gone, so the choice takes effect again if the
    // printer comes back.
    if (current_.isEmpty() || !Printers().contains(current_)) return DefaultPrinter();
    return current_;
}

int TPrinter::PrinterIndex() const { return Printers().indexOf(PrinterName()); }

bool TPrinter::SetPrinterByName(const QString& name)
{
    const QString wanted = name.trimmed().toUpper();
    for (const QString& p : Printers())
        if (p.toUpper() == wanted) {
            // Keeps the list's own spelling, since PrinterName and IsVirtualName compare
            // case-sensitively. When nothing matches, the earlier choice stays.
            current_ = p;
            return true;
        }
    return false;
}

void TPrinter::SetPrinterIndex(int index)
{
    const QStringList list = Printers();
    // A negative index goes back to the default printer; one past the end changes nothing.
    if (index < 0) current_.clear();
    else if (index < list.size()) current_ = list[index];
}

namespace {
bool IsVirtualName(const QString& name)
{
    return name == TPrinter::VirtualPrinterName ||
           (!QPrinterInfo::availablePrinterNames().contains(name) && VirtualPrinters().contains(name));
}
} // namespace

bool TPrinter::IsVirtual() const { return IsVirtualName(PrinterName()); }

// Builds the job in a local and hands it to job_ once the painter has begun, so a failed start
// leaves no job behind.
bool TPrinter::BeginDoc()
{
    lastError_.clear();
    if (job_) return Fail(QStringLiteral("Já existe uma impressão em andamento."));
    auto job = std::make_unique<Job>();
    // Asked of the system once: each question lists its printers anew.
    const QString name = PrinterName();
    QPageSize pageSize(PageSizeMM, QPageSize::Millimeter);
    const QPageLayout::Orientation orientation =
        Orientation == poPrinterLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (IsVirtualName(name)) {
        const bool own = name != VirtualPrinterName;
        const QString folder = own ? VirtualPrinterFolder(name) : SpoolFolder();
        if (!QDir().mkpath(folder))
            return Fail(QStringLiteral("Não foi possível criar a pasta de impressão \"%1\".").arg(folder));
        if (own) {
            // Jobs of a named virtual printer keep their order: title and a sequence number.
            int next = 1;
            // Jobs still being written count too, so that two printing at once take two numbers.
            for (QString f : QDir(folder).entryList({QStringLiteral("*.pdf"), QStringLiteral(".*.pdf.part")},
                                                    QDir::Files | QDir::Hidden)) {
                // Gives a job still being written its final name: ".FICHA - 0007.pdf.part" loses
                // the dot and the five characters of ".part" and becomes "FICHA - 0007.pdf".
                if (f.endsWith(QLatin1String(".part"))) f = f.mid(1).chopped(5);
                const int dash = int(f.lastIndexOf(QStringLiteral(" - ")));
                // From "FICHA - 0007.pdf" this takes "0007" and raises next to 8. Text that is no
                // number counts as 0 and leaves next as it was. The sequence runs over the whole
                // folder, whatever the title, and gaps are not filled.
                if (dash >= 0) next = std::max(next, f.mid(dash + 3).chopped(4).toInt() + 1);
            }
            job->file = folder + u'/' + SanitizeJobTitle(Title) +
                        QStringLiteral(" - %1.pdf").arg(next, 4, 10, QLatin1Char('0'));
        } else {
            const QString base = folder + u'/' + SanitizeJobTitle(Title);
            job->file = base + QStringLiteral(".pdf");
            // A second job titled "X" becomes "X (2).pdf". The partial name is tested too, because
            // a running job has no file under its final name yet.
            for (int n = 2; QFileInfo::exists(job->file) || QFileInfo::exists(PartialName(job->file)); ++n)
                job->file = base + QStringLiteral(" (%1).pdf").arg(n);
        }
        // The job is written under a hidden name and takes its own at EndDoc, so whoever watches
        // the folder never reads half a document.
        job->partial = PartialName(job->file);
        job->pdf = std::make_unique<print::TPdfDevice>(job->partial, kVirtualDpi,
                                                       QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)));
        job->pdf->SetTitle(Title);
        job->pdf->SetCreator(QStringLiteral("Mirav"));
        job->resolution = kVirtualDpi;
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(name);
        printer->setDocName(Title);
        printer->setCopyCount(std::max(1, Copies));
        printer->setDuplex(Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
        // Puts the origin at the paper's corner instead of the printable area, matching the zero
        // margins of the PDF device.
        printer->setFullPage(true);
        printer->setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)));
        if (!printer->isValid()) return Fail(QStringLiteral("Impressora \"%1\" indisponível.").arg(name));
        job->resolution = printer->resolution();
        job->printer = std::move(printer);
    }
    if (!job->painter.begin(job->Device())) {
        if (!job->partial.isEmpty()) QFile::remove(job->partial);
        return Fail(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(name));
    }
    job_ = std::move(job);
    return true;
}

// The pointer is valid until EndDoc or Abort destroys the job.
QPainter* TPrinter::Canvas() const { return job_ ? &job_->painter : nullptr; }

bool TPrinter::NewPage()
{
    if (!job_) return Fail(QStringLiteral("Nenhuma impressão em andamento."));
    return job_->pdf ? job_->pdf->NewPage() : job_->printer->newPage();
}

bool TPrinter::NewPage(const QSizeF& pageSizeMM)
{
    if (!job_) return Fail(QStringLiteral("Nenhuma impressão em andamento."));
    const QPageSize size(pageSizeMM, QPageSize::Millimeter);
    if (job_->pdf) {
        // Must come before NewPage, as the new size applies to the pages that follow.
        job_->pdf->SetPageSize(size);
        return job_->pdf->NewPage();
    }
    job_->printer->setPageSize(size);
    return job_->printer->newPage();
}

bool TPrinter::EndDoc()
{
    if (!job_) return Fail(QStringLiteral("Nenhuma impressão em andamento."));
    // The order matters: ending the painter completes the document, resetting the job closes the
    // file, and then the file can be renamed. The names are copied first because they die with the
    // job.
    bool ok = job_->painter.end();
    const QString partial = job_->partial;
    lastJobFile_ = job_->file;
    job_.reset(); // closes the file
    if (!partial.isEmpty()) {
        // QFile::rename does not overwrite, so a file that has taken the name meanwhile makes the
        // job fail and the partial is deleted.
        if (ok) ok = QFile::rename(partial, lastJobFile_);
        if (!ok) QFile::remove(partial);
    }
    if (!ok) return Fail(QStringLiteral("Falha ao concluir a impressão em \"%1\".").arg(PrinterName()));
    return true;
}

void TPrinter::Abort()
{
    if (!job_) return;
    // Comes before the painter ends, so the system job is cancelled instead of being completed.
    if (job_->printer) job_->printer->abort();
    job_->painter.end();
    const QString partial = job_->partial;
    job_.reset();
    if (!partial.isEmpty()) QFile::remove(partial);
}

bool TPrinter::Printing() const { return job_ != nullptr; }

int TPrinter::Resolution() const
{
    return job_ ? job_->resolution : (IsVirtual() ? kVirtualDpi : QPrinter(QPrinter::HighResolution).resolution());
}

int TPrinter::PageWidth() const
{
    if (job_) return job_->Device()->width();
    // PageSizeMM is held in portrait form, so landscape swaps the sides. At 600 dpi, 210 mm gives
    // 210 / 25.4 * 600 = 4960.6, rounded to 4961.
    const double w = Orientation == poPrinterLandscape ? PageSizeMM.height() : PageSizeMM.width();
    return int(w / 25.4 * Resolution() + 0.5);
}

int TPrinter::PageHeight() const
{
    if (job_) return job_->Device()->height();
    const double h = Orientation == poPrinterLandscape ? PageSizeMM.width() : PageSizeMM.height();
    return int(h / 25.4 * Resolution() + 0.5);
}

bool TPrinter::PrintText(const QString& title, const QString& text)
{
    Title = title;
    lastTextJob_ = text;
    if (!BeginDoc()) return false;
    QPainter& p = *Canvas();
    QFont font(fonts::Family(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(10);
    p.setFont(font);
    // Measured against the job's device, so widths are in its dots and not the screen's.
    const QFontMetricsF fm(font, p.device());
    const double dpmm = Resolution() / 25.4;
    const QRectF area(15 * dpmm, 15 * dpmm, PageWidth() - 30 * dpmm, PageHeight() - 30 * dpmm);
    const double lh = fm.lineSpacing();
    double y = area.top();
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString line : normalized.split(u'\n')) {
        // Runs at least once per line, so an empty line still takes up its height.
        do {
            // Shortens the piece one character at a time until it fits, but keeps at least one, so
            // the loop moves on even when a single character is too wide.
            int n = line.size();
            while (n > 1 && fm.horizontalAdvance(line.left(n)) > area.width()) --n;
            // The second test prevents a page break on a page that has no text yet.
            if (y + lh > area.bottom() && y > area.top()) {
                NewPage();
                y = area.top();
            }
            // drawText takes the baseline, hence the ascent added to the top of the line.
            p.drawText(QPointF(area.left(), y + fm.ascent()), line.left(n));
            y += lh;
            line = line.mid(n);
        } while (!line.isEmpty());
    }
    return EndDoc();
}

bool TPrinter::PrintRichText(const QString& title, const QString& html)
{
    Title = title;
    if (!BeginDoc()) return false;
    QPainter& p = *Canvas();
    const double dpmm = Resolution() / 25.4;
    const QRectF area(15 * dpmm, 15 * dpmm, PageWidth() - 30 * dpmm, PageHeight() - 30 * dpmm);
    QTextDocument doc;
    // Makes the layout work at the printer's resolution, so its sizes agree with the area computed
    // in dots.
    doc.documentLayout()->setPaintDevice(p.device());
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setPageSize(area.size());
    const int pages = std::max(1, doc.pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0) NewPage();
        p.save();
        // Shifts strip i of the document up to the top margin. With an area 6000 dots high, the
        // second page shows 6000 to 12000, moved up by 6000. Save and restore keep the shifts from
        // adding up.
        p.translate(area.left(), area.top() - i * area.height());
        doc.drawContents(&p, QRectF(0, i * area.height(), area.width(), area.height()));
        p.restore();
    }
    return EndDoc();
}

QString TPrinter::ResolvePort(const QString& port)
{
    try {
        return win::ResolvePort(port).Describe();
    } catch (const rtl::Exception& e) {
        // The error goes to lastError_, and the caller sees an empty string.
        Fail(e.Message());
        return QString();
    }
}

// Leaves job_ untouched, so it does not depend on BeginDoc.
bool TPrinter::PrintRaw(const QString& port, const QByteArray& bytes, const QString& title)
{
    Q_UNUSED(title);
    lastError_.clear();
    win::TPortTarget target;
    try {
        target = win::ResolvePort(port);
    } catch (const rtl::Exception& e) {
        return Fail(e.Message());
    }

    const QString where = target.Describe();
    if (target.kind == win::TPortKind::Tcp) {
        QTcpSocket socket;
        socket.connectToHost(target.host, target.tcpPort);
        if (!socket.waitForConnected(kNetworkTimeoutMs))
            return Fail(
                QStringLiteral("Não foi possível conectar à impressora em %1: %2").arg(where, socket.errorString()));
        if (socket.write(bytes) != bytes.size())
            return Fail(QStringLiteral("Falha ao enviar dados para %1: %2").arg(where, socket.errorString()));
        // write has merely queued the bytes; this loop pushes them out. The timeout applies to
        // each wait, so a slow printer that keeps accepting data may take longer in total.
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(kNetworkTimeoutMs))
                return Fail(QStringLiteral("Falha ao enviar dados para %1: %2").arg(where, socket.errorString()));
        socket.disconnectFromHost();
        // The socket may already be closed at this point, and then there is nothing to wait for.
        if (socket.state() != QAbstractSocket::UnconnectedState) socket.waitForDisconnected(kNetworkTimeoutMs);
        return true;
    }

    QFile file(target.path);
    // A plain file is replaced by the new content; a port is written unbuffered.
    const QIODevice::OpenMode mode = target.kind == win::TPortKind::File
                                         ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                         : (QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!file.open(mode))
        return Fail(
            QStringLiteral("Não foi possível abrir a porta \"%1\" (%2): %3").arg(port, where, file.errorString()));
    // The flush is checked as well, since a buffered write can fail as late as that.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Fail(QStringLiteral("Falha ao gravar na porta \"%1\" (%2): %3").arg(port, where, file.errorString()));
    file.close();
    return true;
}
