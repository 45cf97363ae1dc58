// Prepared pages on the current printer.

#include "platform/print/Printers.h"
#include "platform/report/QuickRpt.h"

#include <QPainter>

// Sends prepared pages to the current printer as one job, each drawn by RenderPage at the
// printer's resolution. The first page's size is set before BeginDoc; each later page hands its
// own to NewPage. A failed page change aborts the job.
bool PrintPages(const TQRPages& pages, QString* error)
{
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (pages.pages.empty()) return fail(QStringLiteral("O relatório não tem páginas para imprimir."));
    TPrinter& printer = Printer();
    if (printer.Printing()) return fail(QStringLiteral("A impressora está ocupada com outra impressão."));
    printer.Title = pages.title.isEmpty() ? QStringLiteral("Relatório") : pages.title;
    // The page sizes already have their sides swapped for a landscape report, so the printer's
    // orientation stays portrait.
    printer.Orientation = poPrinterPortrait;
    printer.PageSizeMM = pages.pages.front().sizeMM;
    if (!printer.BeginDoc()) return fail(printer.LastError());
    for (int i = 0; i < pages.Count(); ++i) {
        if (i > 0 && !printer.NewPage(pages.pages[size_t(i)].sizeMM)) {
            printer.Abort();
            return fail(QStringLiteral("Falha ao mudar de página na impressão."));
        }
        pages.RenderPage(i, *printer.Canvas(), printer.Resolution());
    }
    if (!printer.EndDoc()) return fail(printer.LastError());
    return true;
}
