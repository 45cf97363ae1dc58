#pragma once
// The printer object of a report being previewed: it prepares the pages, prints them, saves them
// in the engine's own report file or through an export filter. The program installs the preview
// window with SetPreviewHook; TQuickRep::Preview hands it a printer object of its report.

#include "platform/report/QuickRpt.h"

#include <QString>

#include <functional>
#include <vector>

class TQRPrinter {
public:
    explicit TQRPrinter(TQuickRep* report);
    explicit TQRPrinter(TQRCompositeReport* report);
    // Pages prepared elsewhere (a report file read back): ready as they are.
    explicit TQRPrinter(TQRPages pages);
    TQRPrinter(const TQRPrinter&) = delete;
    TQRPrinter& operator=(const TQRPrinter&) = delete;

    QString Title() const;
    // The report when the printer object belongs to a single report, else nullptr.
    TQuickRep* Report() const { return report_; }

    // Prepares the pages. Progress in percent goes to OnProgress, each new page to
    // OnPageAvailable (with the pages so far) and the end to OnGenerated. False with ErrorText().
    bool Generate();
    bool Generating() const { return generating_; }
    bool Generated() const { return generated_; }
    const TQRPages& Pages() const { return pages_; }
    int PageCount() const { return pages_.Count(); }

    // Pages to print, 1-based; LastPage 0 means up to the last page.
    int FirstPage = 1;
    int LastPage = 0;
    // Prepares a report again and sends FirstPage..LastPage to the current printer as one job.
    bool Print();
    // The file type goes by the extension: "QRP" (or none) is the engine's own report file, any
    // other the export filter of that extension.
    bool Save(const QString& path);
    // When set, PDF files saved from this printer object (the preview's save) are written by it
    // instead of the registered PDF filter: a report's own title and keywords.
    std::function<bool(const TQRPages& pages, const QString& path, QString* error)> PdfSaveFilter;
    QString ErrorText() const { return error_; }

    std::function<void(int percent)> OnProgress;
    std::function<void(int pageCount)> OnPageAvailable;
    std::function<void()> OnGenerated;

private:
    bool Prepare();
    bool Fail(const QString& message);

    TQuickRep* report_ = nullptr;
    TQRCompositeReport* composite_ = nullptr;
    TQRPages pages_;
    bool generating_ = false;
    bool generated_ = false;
    QString error_;
};

// A file type the prepared pages can be written as, besides the engine's own report file.
struct TQRExportFilter {
    QString Description; // shown in the save dialog
    QString Extension;   // without the dot, upper case
    std::function<bool(const TQRPages& pages, const QString& path, QString* error)> Write;
};

// The extension of the engine's own report file.
extern const QString QRReportFileExtension;
// The registered export filters, in the order the save dialog lists them after the report file.
const std::vector<TQRExportFilter>& ExportFilters();
// The filter of an extension (case-insensitive, with or without the dot); nullptr when none.
const TQRExportFilter* FindExportFilter(const QString& extension);

// The window that previews a printer object; it returns once the window is closed.
using TQRPreviewHook = std::function<void(TQRPrinter& printer)>;
void SetPreviewHook(TQRPreviewHook hook);
bool HasPreviewHook();
// Opens the installed preview on a printer object made by the caller; false with a message when
// no preview is installed.
bool PreviewPrinter(TQRPrinter& printer, QString* error = nullptr);

// The print setup asked before a report with ShowPrintDialog prints: it may choose the printer
// and the copies (on the current printer) and the pages (on the printer object, whose pages are
// prepared), and answers whether to print.
using TQRPrintSetupHook = std::function<bool(TQRPrinter& printer)>;
void SetPrintSetupHook(TQRPrintSetupHook hook);
bool HasPrintSetupHook();
// Prepares the printer object's report, asks the print setup, then prints what it chose; a
// refusal prints nothing and sets cancelled. False with error when preparing or printing fails.
bool PrintThroughSetup(TQRPrinter& printer, QString& error, bool& cancelled);
