#pragma once
// Linear barcodes and QR codes encoded by libzint and painted as filled rectangles, so they stay
// sharp on printers and in PDFs. Coordinates and sizes are in the painter's own units: the report
// engine paints in millimetres, an image in pixels.

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QImage;

enum class TBarcodeKind {
    Code128,         // code sets A/B/C chosen automatically (shortest symbol)
    Code128B,        // code set B only
    Code128C,        // code set C only: an even number of digits (DANFE access key)
    Interleaved2of5, // digits in pairs; wide bars are 3 thin modules (boleto)
    EAN13,           // 12 digits (check digit added) or 13 digits (check digit verified)
    EAN8,            // 7 digits (check digit added) or 8 digits (check digit verified)
    Code39,          // 0-9 A-Z space - . $ / + % (lower case is raised)
    Codabar,         // 0-9 - $ : / . +, start/stop A-D added as "A" when absent
    QRCode
};

enum class TQRErrorLevel { L, M, Q, H };

// How the text of a QR code becomes bytes: Auto lets the encoder pick ISO 8859-1 where the text
// fits it (UTF-8 with its ECI marker otherwise); Utf8 and Latin1 write those bytes as they are.
enum class TQRTextEncoding { Auto, Utf8, Latin1 };

struct TBarcodeOptions {
    TQRErrorLevel qrLevel = TQRErrorLevel::M;
    TQRTextEncoding qrEncoding = TQRTextEncoding::Auto;
    // Interleaved 2 of 5 with an odd number of digits gets a leading zero instead of an error.
    bool padOddLength = false;
    // Width of one (thin) module and height of the bars, in painter units; 0 fits the rectangle.
    // With a fixed module width the symbol starts at the rectangle's left edge.
    double moduleWidth = 0;
    double barHeight = 0;
    bool showText = false; // human-readable text under linear symbols
    double textHeight = 0; // 0: a fifth of the rectangle's height, at most 4 mm worth
    QColor foreground = Qt::black;
    QColor background = Qt::transparent;
};

class TBarcode {
public:
    TBarcode() = default;
    TBarcode(TBarcodeKind kind, const QString& text, const TBarcodeOptions& options = {});

    TBarcodeKind Kind() const { return kind_; }
    const QString& Text() const { return text_; }
    const TBarcodeOptions& Options() const { return options_; }

    bool IsValid() const { return error_.isEmpty() && columns_ > 0; }
    // Portuguese reason why the text cannot be encoded; empty when valid.
    const QString& ErrorText() const { return error_; }
    // The text printed under the bars (with the computed check digit for EAN).
    const QString& HumanReadable() const { return humanText_; }

    int Columns() const { return columns_; } // modules across
    int Rows() const { return rows_; }       // 1 for linear symbols
    bool IsMatrix() const { return kind_ == TBarcodeKind::QRCode; }
    bool Module(int row, int column) const;

    // Paints into rect; paints nothing and returns false when the text is invalid.
    bool Paint(QPainter& painter, const QRectF& rect) const;
    // A picture with quiet zones: modulePixels per module, barHeightPixels for linear symbols.
    QImage ToImage(int modulePixels = 3, int barHeightPixels = 80) const;
    // Writes ToImage() as PNG; false with errorText set when invalid or the file cannot be written.
    bool SaveToPng(const QString& path, int modulePixels = 3, int barHeightPixels = 80,
                   QString* errorText = nullptr) const;

private:
    void Encode();

    TBarcodeKind kind_ = TBarcodeKind::Code128;
    QString text_;
    TBarcodeOptions options_;
    QString error_ = QStringLiteral("Código de barras sem conteúdo.");
    QString humanText_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<bool> modules_; // rows_ x columns_
};

QString BarcodeKindName(TBarcodeKind kind);
