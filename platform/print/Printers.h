#pragma once
// The printer layer: the printers of the system plus the virtual printer "Mirav PDF", the current
// printer (one for the whole program), print jobs drawn with a QPainter, plain-text and rich-text
// jobs, and raw jobs sent as bytes to a port.
//
// The virtual printer writes each job as a PDF into $MIRAV_HOME/spool (MIRAV_HOME defaults to
// ~/.local/share/mirav), named after the job title. The setting "ImpressorasVirtuais" of the data
// root's registry.ini (HKEY_LOCAL_MACHINE\Software\Mirav; names separated by ";") adds named
// virtual printers, listed after the system's printers and before "Mirav PDF": each writes its jobs
// as PDF files into its own folder of the spool, named by job title and a sequence number
// ("MIRAV FICHA - 0001.pdf"). Port names of raw jobs are mapped as
// win::ResolvePort says (ports.ini, section [PORTAS]).

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPagedPaintDevice;

enum TPrinterOrientation { poPrinterPortrait, poPrinterLandscape };

class TPrinter {
public:
    static const QString VirtualPrinterName; // "Mirav PDF"

    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Names as the system gives them, the virtual printer last.
    QStringList Printers() const;
    // The system's default printer; the virtual printer when the system has none.
    QString DefaultPrinter() const;
    QString PrinterName() const; // the current printer
    int PrinterIndex() const;    // in Printers()
    // Chooses by name, compared upper-cased; with no match the current printer is kept (false).
    bool SetPrinterByName(const QString& name);
    void SetPrinterIndex(int index);
    bool IsVirtual() const;

    // Settings of the next jobs.
    QString Title;
    int Copies = 1;
    bool Duplex = false;
    TPrinterOrientation Orientation = poPrinterPortrait;
    QSizeF PageSizeMM{210, 297}; // portrait width x height

    // A painted job: BeginDoc, draw on Canvas(), NewPage between pages, EndDoc. Coordinates are device
    // dots: Resolution() per inch, origin at the paper's top-left corner.
    bool BeginDoc();
    QPainter* Canvas() const;
    bool NewPage();
    bool NewPage(const QSizeF& pageSizeMM); // next page with its own size
    bool EndDoc();
    void Abort();
    bool Printing() const;
    int Resolution() const;
    int PageWidth() const; // dots
    int PageHeight() const;

    // Whole jobs on the current printer.
    bool PrintText(const QString& title, const QString& text); // monospaced, wrapped
    bool PrintRichText(const QString& title, const QString& html);

    // Raw bytes to a port name: a name mapped in ports.ini, or an absolute path (file or device), or
    // "host:port" for a network printer. A file is written anew by each job.
    bool PrintRaw(const QString& port, const QByteArray& bytes, const QString& title = QString());

    QString LastError() const { return lastError_; }
    QString LastJobFile() const { return lastJobFile_; } // PDF written by the virtual printer
    QString LastTextJob() const { return lastTextJob_; } // the text of the last plain-text job

    static QString SpoolFolder(); // in the data root
    // What a port name maps to: a path or host:port (empty with LastError when unknown).
    QString ResolvePort(const QString& port);

private:
    bool Fail(const QString& message);
    struct Job;
    std::unique_ptr<Job> job_;
    QString current_;
    QString lastError_;
    QString lastJobFile_;
    QString lastTextJob_;
};

// The program's printer.
TPrinter& Printer();

// The named virtual printers of the setting "ImpressorasVirtuais", and the spool folder of one.
QStringList VirtualPrinters();
QString VirtualPrinterFolder(const QString& name);

// A file name part from a job title: letters, digits, blanks, '-', '_', '.' kept; the rest '_'.
QString SanitizeJobTitle(const QString& title);
