#pragma once
// The user's login badge: the Code 39 bars of a badge code ("*" + code + "*") above the name
// line, previewed on A4; the same badge as one label for the Argox label printers.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TQRBarcode;
class TQRLabel;
class TQuickRep;

namespace devices {
class TRvdETQ;
}

class TrelSenhaEtiquetaF {
public:
    TrelSenhaEtiquetaF();
    ~TrelSenhaEtiquetaF();
    TrelSenhaEtiquetaF(const TrelSenhaEtiquetaF&) = delete;
    TrelSenhaEtiquetaF& operator=(const TrelSenhaEtiquetaF&) = delete;

    TQuickRep* QuickRep1;
    TQRBarcode* QRBarras; // the bars, twice as tall as one line of the barcode font
    TQRLabel* QRLabel3;   // the name line

    // The code is a badge code, never a password.
    void SetBadge(const QString& code, const QString& name);
    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;
};

namespace SenhaEtiqueta {

// "ARGOX", "ARGOX ETQ PEQUENA" and "ARGOX COM DATA" print the badge on the label printer.
bool IsLabelModel(const QString& model);
// Places the badge on the label and prints it: the bars of "*" + code + "*", the name below and,
// for "ARGOX COM DATA", the date of issue under the name.
void PrintLabel(devices::TRvdETQ& etq, const QString& model, const QString& code, const QString& name,
                rtl::TDateTime issued);

} // namespace SenhaEtiqueta
