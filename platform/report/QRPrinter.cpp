// The printer object of a previewed report, the export filters and the preview hook.

#include "platform/report/QRPrinter.h"

#include <QFileInfo>

#include <algorithm>

// Stands between a report, its prepared pages and the program's windows. TQRPrinter wraps a single
// report, a composite or ready pages: Generate prepares the report and keeps a copy of its pages,
// Print generates a report again and sends the chosen range to PrintPages, and Save writes the
// copy as it stands, picking the writer by the file extension. The preview and print setup windows
// are reached through two hooks shared by the whole program, which stay empty until set.
const QString QRReportFileExtension = QStringLiteral("QRP");

namespace {

TQRPreviewHook& PreviewHookRef()
{
    // Made on first use, so a hook may be set at any time, even while other globals are still
    // being built.
    static TQRPreviewHook hook;
    return hook;
}

const QString kNoPreview = QStringLiteral("Nenhuma janela de visualização de relatórios foi instalada.");

} // namespace

void SetPreviewHook(TQRPreviewHook hook) { PreviewHookRef() = std::move(hook); }

bool HasPreviewHook() { return bool(PreviewHookRef()); }

namespace {

// Opens the installed preview on a printer object of `report`; false with `error` when none is.
template <class Report> bool PreviewThroughHook(Report* report, QString& error)
{
    error.clear();
    // A copy runs, so that the window may install another hook while it is open.
    const TQRPreviewHook hook = PreviewHookRef();
    if (!hook) {
        error = kNoPreview;
        return false;
    }
    // The printer object lives until the hook returns, so the window must not keep a reference to
    // it.
    TQRPrinter printer(report);
    hook(printer);
    return true;
}

} // namespace

bool PreviewPrinter(TQRPrinter& printer, QString* error)
{
    const TQRPreviewHook hook = PreviewHookRef();
    if (!hook) {
        if (error) *error = kNoPreview;
        return false;
    }
    hook(printer);
    return true;
}

namespace {

TQRPrintSetupHook& PrintSetupHookRef()
{
    static TQRPrintSetupHook hook;
    return hook;
}

} // namespace

void SetPrintSetupHook(TQRPrintSetupHook hook) { PrintSetupHookRef() = std::move(hook); }

bool HasPrintSetupHook() { return bool(PrintSetupHookRef()); }

bool PrintThroughSetup(TQRPrinter& printer, QString& error, bool& cancelled)
{
    error.clear();
    cancelled = false;
    // A copy runs, as for the preview.
    const TQRPrintSetupHook hook = PrintSetupHookRef();
    // Prepared before the setup is asked, so the hook can read the page count. Print below
    // prepares the report once more, so the report's handlers run again.
    if (!printer.Generate()) {
        error = printer.ErrorText();
        return false;
    }
    // Without a hook the job prints at once. A refusal returns true with cancelled set, so a
    // caller must test both.
    if (hook && !hook(printer)) {
        cancelled = true;
        return true;
    }
    if (!printer.Print()) {
        error = printer.ErrorText();
        return false;
    }
    return true;
}

bool TQuickRep::Preview() { return PreviewThroughHook(this, error_); }

bool TQRCompositeReport::Preview() { return PreviewThroughHook(this, error_); }

// ---- Export filters ---------------------------------------------------------------------------

const std::vector<TQRExportFilter>& ExportFilters()
{
    static const std::vector<TQRExportFilter> filters = {
        {QStringLiteral("Arquivo PDF"), QStringLiteral("PDF"),
         [](const TQRPages& pages, const QString& path, QString* error) { return pages.ExportToPDF(path, error); }},
    };
    return filters;
}

const TQRExportFilter* FindExportFilter(const QString& extension)
{
    QString ext = extension.trimmed();
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    for (const TQRExportFilter& f : ExportFilters())
        if (f.Extension.compare(ext, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// ---- Printer object ---------------------------------------------------------------------------

TQRPrinter::TQRPrinter(TQuickRep* report) : report_(report) {}

TQRPrinter::TQRPrinter(TQRCompositeReport* report) : composite_(report) {}

// There is no report to prepare, so the pages count as generated from the start, and a later
// Generate keeps them and just notifies.
TQRPrinter::TQRPrinter(TQRPages pages) : pages_(std::move(pages)), generated_(true) {}

QString TQRPrinter::Title() const
{
    if (report_) return report_->ReportTitle;
    if (composite_) return composite_->ReportTitle;
    return pages_.title;
}

bool TQRPrinter::Fail(const QString& message)
{
    error_ = message;
    return false;
}

bool TQRPrinter::Prepare()
{
    if (report_) {
        // The report reports to this object too while this object prepares it.
        auto progress = report_->OnProgress;
        auto newPage = report_->OnNewPage;
        // The wrapper calls a copy of the report's own handler; calling report_->OnProgress here
        // would call the wrapper itself without end.
        report_->OnProgress = [this, progress](int percent) {
            if (progress) progress(percent);
            if (OnProgress) OnProgress(percent);
        };
        report_->OnNewPage = [this, newPage](int page) {
            if (newPage) newPage(page);
            if (OnPageAvailable) OnPageAvailable(page);
        };
        // Put back also when preparing raises.
        struct TRestore {
            TQuickRep* report;
            std::function<void(int)> progress, newPage;
            ~TRestore()
            {
                report->OnProgress = progress;
                report->OnNewPage = newPage;
            }
        } restore{report_, progress, newPage};
        const bool ok = report_->Prepare();
        if (!ok) return Fail(report_->ErrorText());
        pages_ = report_->Pages();
        return true;
    }
    // A composite's progress is not passed on: listeners hear just the closing calls in Generate.
    if (composite_) {
        if (!composite_->Prepare()) return Fail(composite_->ErrorText());
        pages_ = composite_->Pages();
        return true;
    }
    return true;
}

bool TQRPrinter::Generate()
{
    // Reached when a handler called during preparation asks for the pages again.
    if (generating_) return Fail(QStringLiteral("O relatório já está sendo gerado."));
    error_.clear();
    generating_ = true;
    generated_ = false;
    bool ok = false;
    try {
        ok = Prepare();
    } catch (...) {
        generating_ = false;
        throw;
    }
    generating_ = false;
    if (!ok) {
        pages_.pages.clear();
        return false;
    }
    generated_ = true;
    if (OnProgress) OnProgress(100);
    if (OnPageAvailable) OnPageAvailable(PageCount());
    if (OnGenerated) OnGenerated();
    return true;
}

bool TQRPrinter::Print()
{
    error_.clear();
    // A report prints as it prepares now, as printing always has.
    if ((report_ || composite_) && !Generate()) return false;
    const int count = PageCount();
    if (count == 0) return Fail(QStringLiteral("O relatório não tem páginas para imprimir."));
    // With 5 pages, 0..0 prints 1..5 and 4..9 prints 4..5, while 4..2 fails below.
    const int first = std::clamp(FirstPage, 1, count);
    const int last = LastPage <= 0 ? count : std::min(LastPage, count);
    if (first > last)
        return Fail(QStringLiteral("Nenhuma página entre %1 e %2 para imprimir.").arg(FirstPage).arg(LastPage));
    TQRPages chosen;
    chosen.units = pages_.units;
    chosen.title = Title().isEmpty() ? pages_.title : Title();
    // Page numbers are 1-based and the end iterator is exclusive: 2..3 copies indexes 1 and 2.
    chosen.pages.assign(pages_.pages.begin() + (first - 1), pages_.pages.begin() + last);
    return PrintPages(chosen, &error_);
}

// Writes the pages last prepared, without preparing the report again.
bool TQRPrinter::Save(const QString& path)
{
    error_.clear();
    const QString ext = QFileInfo(path).suffix();
    if (ext.isEmpty() || ext.compare(QRReportFileExtension, Qt::CaseInsensitive) == 0)
        return pages_.SaveToFile(path, &error_);
    if (PdfSaveFilter && ext.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0)
        return PdfSaveFilter(pages_, path, &error_);
    const TQRExportFilter* filter = FindExportFilter(ext);
    if (!filter) return Fail(QStringLiteral("Não há como gravar arquivos do tipo \"%1\".").arg(ext));
    return filter->Write(pages_, path, &error_);
}
