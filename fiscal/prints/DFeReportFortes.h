#pragma once
// Print, margin, PDF and logo settings of a fiscal print component applied to a report of the
// engine, shared by every DANFE layout. No state: class-level routines only.

#include "fiscal/core/report/RvdDFeReport.h"
#include "platform/report/QRPdfInfo.h"
#include "platform/report/QuickRpt.h"

namespace dfe {

// What a layout's report shows while it works, beside the report itself.
struct TDFeReportSettings {
    bool ShowProgress = false;
    bool ShowPrintDialog = false;
};

// The PDF output of a layout form: file name and document information.
struct TDFePdfFilter {
    QString DisplayName = QStringLiteral("Documento PDF");
    QString FileName;
    bool ShowProgress = false;
    TQRPdfInfo Info{QString(), QString(), QStringLiteral("Mirav"), QStringLiteral("Mirav - impressos fiscais")};
    // Writes the pages and their information; raises rtl::Exception when the file cannot be made.
    void Write(const TQRPages& pages) const;
};

class TDFeReportFortes {
public:
    // Progress and print dialog flags, then the printer by name, simplex, and the copies when
    // NumCopias is above zero.
    static void ApplyPrintSettings(TDFeReportSettings& report, const TRvdDFeReport& dfe);
    static void ApplyMargins(TQuickRep& report, const TRvdDFeReport& dfe);
    // Raises "Erro ao gerar PDF. Arquivo não informado" for an empty name and "Erro ao gerar PDF.
    // Diretório: <folder> não pode ser criado"; a name without folder goes to the program's folder.
    static void ApplyPdfSettings(TDFePdfFilter& filter, const TRvdDFeReport& dfe, const QString& fileName);
    // A picture file, else the text itself read as picture data, else nothing (false).
    static bool LoadLogo(TQRImage& image, const QString& logo);
    // A label, and a word-wrapped growing memo, in Arial on a band of a layout.
    static TQRLabel* AddLabel(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w,
                              double h, double size, bool bold, TQRAlignment align);
    static TQRMemo* AddMemo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size);
};

} // namespace dfe
