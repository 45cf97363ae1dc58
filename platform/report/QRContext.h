#pragma once
// State of one preparing pass (internal to the report engine).

#include "platform/report/QuickRpt.h"

#include <QHash>

// A copy of the main source's current row, so that a group footer still sees the group's last row
// after the source has moved on to the next group.
struct TQRRecord {
    QVariantList values;
    QStringList texts;
    bool valid = false;
};

struct TQRContext {
    TQuickRep* report = nullptr;
    TQRRowSource* source = nullptr;
    QStringList fieldNames;
    QHash<QString, int> fieldIndex; // upper-case name -> column
    const TQRRecord* record = nullptr;
    TQRPages* pages = nullptr;
    TQRPage* page = nullptr;
    int pageNumber = 0;
    int pageCount = 0; // known in the second pass
    int recordNumber = 0;
    bool countOnly = false;
    int bandSerial = 0; // changes for each band printed: controls cache their text per band
    double printableLeft = 0, printableTop = 0, printableWidth = 0, printableBottom = 0;
    double y = 0;
    double footerReserve = 0;
    double unitsPerInch = 96;
    QString error;
    QStringList* warnings = nullptr;

    void Capture(TQRRecord& rec) const;
    QVariant FieldValue(const QString& sourceName, const QString& field, bool& found) const;
    QVariant FieldValue(TQRRowSource* own, const QString& field, bool& found) const;
    QString FieldText(TQRRowSource* own, const QString& field, bool& found) const;
    void Warn(const QString& text) const;
    void AddItem(TQRPageItem item);
};

// Text measurement in report units, independent of the output device.
double QRTextWidth(const TQRFont& font, const QString& text, double unitsPerInch);
double QRLineHeight(const TQRFont& font, double unitsPerInch);
// With cutLongWords false a word wider than the line keeps a line of its own, whole.
QStringList QRBreakLines(const TQRFont& font, const QString& text, double width, double unitsPerInch,
                         bool cutLongWords = true);
// Justified lines: as QRBreakLines without cutting words, each paragraph's last line marked
// with a trailing '\n' (see TQRPageItem::JustifiedLines).
QStringList QRJustifiedLines(const TQRFont& font, const QString& text, double width, double unitsPerInch);
double QRRichTextHeight(const QString& html, const TQRFont& font, double width, double unitsPerInch);
