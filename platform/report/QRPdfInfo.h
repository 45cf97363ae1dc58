#pragma once
// The document information of a PDF written by the engine: title, keywords, author and creator,
// set after the pages are written, and the height of a wrapped text for layouts that measure
// before they place.

#include "platform/report/QuickRpt.h"

#include <QString>

struct TQRPdfInfo {
    QString Title;
    QString Keywords;
    QString Author;
    QString Creator;
};

// Replaces the information dictionary of the PDF at path by an incremental update (the pages stay
// as written). False with a message when the file cannot be read or is not a PDF of this engine.
bool WritePdfInfo(const QString& path, const TQRPdfInfo& info, QString* error = nullptr);

// Height of text word-wrapped at width, in report units of unitsPerInch (a line per line break).
double QRTextHeight(const TQRFont& font, const QString& text, double width, double unitsPerInch = 96);
// Width of text on one line.
double QRTextLineWidth(const TQRFont& font, const QString& text, double unitsPerInch = 96);
