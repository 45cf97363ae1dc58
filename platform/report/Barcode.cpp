/*
 * Turns a text into a grid of dark and light modules with the zint library and draws that grid
 * with a QPainter, into an image or into a PNG file. The constructor runs Encode once, which
 * checks and completes the text for its kind and fills either the modules or an error message.
 * Module, Paint, ToImage and SaveToPng then only read that result. Zint supplies just the pattern:
 * bars, squares and the readable text are drawn here, so they scale to whatever units the painter
 * uses.
 */
#include "platform/report/Barcode.h"

#include "platform/vcl/Fonts.h"

#include <QImage>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

// Accepts ASCII digits only, which the check digit arithmetic relies on when it subtracts '0'. An
// empty string passes, so emptiness has to be tested separately.
bool AllDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// GS1 check digit: weights 3 and 1 alternating from the rightmost data digit.
int Gs1CheckDigit(const QString& data)
{
    int sum = 0;
    int weight = 3;
    for (int i = data.size() - 1; i >= 0; --i) {
        sum += (data[i].unicode() - u'0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    // The outer remainder turns 10 into 0: for 1234567 the weighted sum is 21+6+15+4+9+2+3 = 60,
    // and the check digit is 0.
    return (10 - sum % 10) % 10;
}

// Lets a unique_ptr release the symbol on the early returns of Encode.
struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Draws text scaled to fit rect, whatever the painter's units are.
void DrawFittedText(QPainter& painter, const QRectF& rect, const QString& text)
{
    if (rect.height() <= 0 || rect.width() <= 0 || text.isEmpty()) return;
    // The font is laid out at a fixed size and the painter is scaled instead, because font pixel
    // sizes are whole numbers and too coarse when a unit is, say, a millimetre.
    constexpr int kBase = 100;
    QFont font(fonts::Fallback().family);
    font.setPixelSize(kBase);
    const QFontMetricsF fm(font);
    const double textWidth = fm.horizontalAdvance(text);
    // The height sets the scale and the width may reduce it. For a 30 x 5 rectangle and text
    // measuring 900 x 120, the height gives 0.0417, which would be 37.5 wide, so 30/900 = 0.0333
    // is used.
    double scale = rect.height() / fm.height();
    if (textWidth * scale > rect.width()) scale = rect.width() / textWidth;
    painter.save();
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.setFont(font);
    // The origin now lies at the centre of the rectangle, and dividing by the scale makes this box
    // cover exactly the original area.
    const QRectF box(-rect.width() / scale / 2, -rect.height() / scale / 2, rect.width() / scale,
                     rect.height() / scale);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace

QString BarcodeKindName(TBarcodeKind kind)
{
    switch (kind) {
    case TBarcodeKind::Code128: return QStringLiteral("Code 128");
    case TBarcodeKind::Code128B: return QStringLiteral("Code 128B");
    case TBarcodeKind::Code128C: return QStringLiteral("Code 128C");
    case TBarcodeKind::Interleaved2of5: return QStringLiteral("Interleaved 2 of 5");
    case TBarcodeKind::EAN13: return QStringLiteral("EAN-13");
    case TBarcodeKind::EAN8: return QStringLiteral("EAN-8");
    case TBarcodeKind::Code39: return QStringLiteral("Code 39");
    case TBarcodeKind::Codabar: return QStringLiteral("Codabar");
    case TBarcodeKind::QRCode: return QStringLiteral("QR Code");
    }
    return QString();
}

TBarcode::TBarcode(TBarcodeKind kind, const QString& text, const TBarcodeOptions& options)
    : kind_(kind), text_(text), options_(options)
{
    Encode();
}

// Clears the earlier result first, so a refusal on the way leaves a message in error_ and no
// modules. The order is: check and complete the text by kind, choose the readable text, run zint,
// then unpack its bits.
void TBarcode::Encode()
{
    error_.clear();
    humanText_.clear();
    columns_ = rows_ = 0;
    modules_.clear();

    const QString name = BarcodeKindName(kind_);
    if (text_.isEmpty()) {
        error_ = QStringLiteral("Código de barras %1 sem conteúdo.").arg(name);
        return;
    }

    QString data = text_;
    int symbology = BARCODE_CODE128;
    switch (kind_) {
    case TBarcodeKind::Code128: symbology = BARCODE_CODE128; break;
    case TBarcodeKind::Code128B: symbology = BARCODE_CODE128B; break;
    case TBarcodeKind::Code128C:
        // Automatic selection encodes an even run of digits wholly in code set C.
        if (!AllDigits(data)) {
            error_ = QStringLiteral("O código de barras %1 aceita apenas dígitos: \"%2\".").arg(name, text_);
            return;
        }
        if (data.size() % 2 != 0) {
            error_ = QStringLiteral("O código de barras %1 exige uma quantidade par de dígitos (recebidos %2).")
                         .arg(name)
                         .arg(data.size());
            return;
        }
        symbology = BARCODE_CODE128;
        break;
    case TBarcodeKind::Interleaved2of5:
        if (!AllDigits(data)) {
            error_ = QStringLiteral("O código de barras %1 aceita apenas dígitos: \"%2\".").arg(name, text_);
            return;
        }
        if (data.size() % 2 != 0) {
            if (!options_.padOddLength) {
                error_ = QStringLiteral("O código de barras %1 exige uma quantidade par de dígitos (recebidos %2).")
                             .arg(name)
                             .arg(data.size());
                return;
            }
            // The symbology encodes digits in pairs, so "12345" becomes "012345". The readable
            // text is taken from the padded data and shows the zero as well.
            data.prepend(u'0');
        }
        symbology = BARCODE_C25INTER;
        break;
    case TBarcodeKind::EAN13:
    case TBarcodeKind::EAN8: {
        const int full = kind_ == TBarcodeKind::EAN13 ? 13 : 8;
        if (!AllDigits(data)) {
            error_ = QStringLiteral("O código de barras %1 aceita apenas dígitos: \"%2\".").arg(name, text_);
            return;
        }
        // The number may come with or without its check digit: 12 or 13 digits for EAN-13, 7 or 8
        // for EAN-8.
        if (data.size() != full && data.size() != full - 1) {
            error_ = QStringLiteral("O código de barras %1 exige %2 ou %3 dígitos (recebidos %4).")
                         .arg(name)
                         .arg(full - 1)
                         .arg(full)
                         .arg(data.size());
            return;
        }
        const QString body = data.left(full - 1);
        const int check = Gs1CheckDigit(body);
        // A check digit that was supplied must agree with the computed one; it is refused, not
        // silently corrected.
        if (data.size() == full && data.back().unicode() - u'0' != check) {
            error_ = QStringLiteral("Dígito verificador do %1 inválido em \"%2\": o correto é %3.")
                         .arg(name, text_)
                         .arg(check);
            return;
        }
        // Zint receives the number without the check digit and adds it itself, telling EAN-13 from
        // EAN-8 by the length. The readable text is set here because it must show the complete
        // number.
        data = body;
        humanText_ = body + QString::number(check);
        symbology = BARCODE_EANX;
        break;
    }
    case TBarcodeKind::Code39:
        // Plain Code 39 has no lower-case letters.
        data = data.toUpper();
        symbology = BARCODE_CODE39;
        break;
    case TBarcodeKind::Codabar: {
        data = data.toUpper();
        auto isStartStop = [](QChar c) { return c >= u'A' && c <= u'D'; };
        // Codabar needs a start and a stop letter from A to D. Without a leading one, both ends
        // get an A: "123" is encoded and shown as "A123A".
        if (!isStartStop(data.front())) data = QStringLiteral("A") + data + QStringLiteral("A");
        symbology = BARCODE_CODABAR;
        break;
    }
    case TBarcodeKind::QRCode: symbology = BARCODE_QRCODE; break;
    }
    // Only the EAN kinds have set the text by now; the others show the data as completed above,
    // not as passed in.
    if (humanText_.isEmpty()) humanText_ = data;

    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        error_ = QStringLiteral("Sem memória para gerar o código de barras %1.").arg(name);
        return;
    }
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    // Paint draws the readable text, so zint is told to leave it out.
    symbol->show_hrt = 0;
    // Zint numbers the QR error correction levels from 1 (L) to 4 (H), hence the shift by one. The
    // order of the qrLevel enumerators therefore matters.
    if (kind_ == TBarcodeKind::QRCode) symbol->option_1 = static_cast<int>(options_.qrLevel) + 1;

    QByteArray bytes = data.toUtf8();
    if (kind_ == TBarcodeKind::QRCode && options_.qrEncoding != TQRTextEncoding::Auto) {
        // In data mode zint takes the bytes as given, without converting a character set. The
        // chosen encoding thus decides them: "é" is the single byte E9 in Latin-1 and the pair C3
        // A9 in UTF-8.
        symbol->input_mode = DATA_MODE;
        if (options_.qrEncoding == TQRTextEncoding::Latin1) {
            // The conversion to Latin-1 would replace characters beyond FF without notice, so they
            // are refused beforehand.
            for (QChar c : data)
                if (c.unicode() > 0xFF) {
                    error_ = QStringLiteral("Não foi possível gerar o código de barras %1 de \"%2\": "
                                            "caractere fora do ISO 8859-1.")
                                 .arg(name, text_);
                    return;
                }
            bytes = data.toLatin1();
        }
    }
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    // Codes below ZINT_ERROR are warnings; the symbol is still usable and is kept.
    if (rc >= ZINT_ERROR) {
        error_ = QStringLiteral("Não foi possível gerar o código de barras %1 de \"%2\": %3")
                     .arg(name, text_, QString::fromUtf8(symbol->errtxt));
        return;
    }
    rows_ = symbol->rows;
    columns_ = symbol->width;
    if (rows_ <= 0 || columns_ <= 0) {
        error_ = QStringLiteral("Não foi possível gerar o código de barras %1 de \"%2\".").arg(name, text_);
        rows_ = columns_ = 0;
        return;
    }
    modules_.assign(size_t(rows_) * size_t(columns_), false);
    // Zint packs eight modules into a byte, lowest bit first, so column 10 is bit 2 of byte 1. The
    // copy is stored row by row, and Module must use the same index formula.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            modules_[size_t(r) * size_t(columns_) + size_t(c)] = (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1;
}

bool TBarcode::Module(int row, int column) const
{
    // Positions outside the grid count as light.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
    return modules_[size_t(row) * size_t(columns_) + size_t(column)];
}

bool TBarcode::Paint(QPainter& painter, const QRectF& rect) const
{
    // Returns before touching the painter, so a refused call draws nothing, not even the
    // background.
    if (!IsValid() || rect.width() <= 0 || rect.height() <= 0) return false;

    painter.save();
    painter.setPen(Qt::NoPen);
    if (options_.background.alpha() > 0) painter.fillRect(rect, options_.background);
    painter.setBrush(options_.foreground);

    // Runs of dark modules become one rectangle each: fewer shapes and no seams between modules.
    auto paintRow = [&](int row, double x0, double y, double moduleWidth, double height) {
        // Skips light modules and then extends over the dark run. With modules 1 1 0 1, each 2
        // wide, it draws one rectangle 4 wide at x0 and one 2 wide at x0 + 6.
        int c = 0;
        while (c < columns_) {
            if (!Module(row, c)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns_ && Module(row, c)) ++c;
            painter.drawRect(QRectF(x0 + start * moduleWidth, y, (c - start) * moduleWidth, height));
        }
    };

    if (IsMatrix()) {
        // Modules stay square, so the tighter side decides: 25 x 25 modules in a 100 x 50
        // rectangle are 2 wide each.
        double module =
            options_.moduleWidth > 0 ? options_.moduleWidth : std::min(rect.width() / columns_, rect.height() / rows_);
        double x0 = rect.left();
        double y0 = rect.top();
        // Only a fitted symbol is centred; in that example it moves 25 to the right. With a set
        // module width it stays at the top-left corner and may extend beyond the rectangle.
        if (options_.moduleWidth <= 0) {
            x0 += (rect.width() - module * columns_) / 2;
            y0 += (rect.height() - module * rows_) / 2;
        }
        for (int r = 0; r < rows_; ++r) paintRow(r, x0, y0 + r * module, module, module);
    } else {
        // By default the text takes a fifth of the height: of 50, the bars get 40 and the text 10.
        const double textHeight =
            !options_.showText ? 0 : (options_.textHeight > 0 ? options_.textHeight : rect.height() / 5);
        const double module = options_.moduleWidth > 0 ? options_.moduleWidth : rect.width() / columns_;
        const double barHeight = options_.barHeight > 0 ? options_.barHeight : rect.height() - textHeight;
        // A linear code is drawn from its first row alone, stretched to the bar height. The lower
        // bound covers a text height larger than the rectangle.
        paintRow(0, rect.left(), rect.top(), module, std::max(0.0, barHeight));
        if (options_.showText) {
            // The pen was switched off to draw bars without outlines, and text needs it back. The
            // text box is as wide as the bars, so it stays centred under them even when they are
            // narrower than the rectangle.
            painter.setPen(options_.foreground);
            DrawFittedText(painter, QRectF(rect.left(), rect.top() + barHeight, module * columns_, textHeight),
                           humanText_);
        }
    }
    painter.restore();
    return true;
}

QImage TBarcode::ToImage(int modulePixels, int barHeightPixels) const
{
    if (!IsValid()) return QImage();
    modulePixels = std::max(1, modulePixels);
    barHeightPixels = std::max(1, barHeightPixels);
    // Paint takes its sizes and colours from the options, so they are changed on a copy and this
    // object keeps its own.
    TBarcode copy = *this;
    copy.options_.moduleWidth = modulePixels;
    copy.options_.foreground = Qt::black;
    copy.options_.background = Qt::white;

    // The light margin readers need is 4 modules around a matrix code and 10 at each side of a
    // linear one. A linear code 95 modules wide at 2 pixels gives 190 + 2 x 20 = 230 pixels.
    const int quiet = (IsMatrix() ? 4 : 10) * modulePixels;
    QSize size;
    QRectF symbolRect;
    if (IsMatrix()) {
        size = QSize(columns_ * modulePixels + 2 * quiet, rows_ * modulePixels + 2 * quiet);
        symbolRect = QRectF(quiet, quiet, columns_ * modulePixels, rows_ * modulePixels);
    } else {
        // Both heights are set explicitly so that Paint fills the rectangle computed here. With 80
        // pixel bars and 2 pixel modules the text gets 20 and the margins 10 each, 120 in total.
        const int textHeight = options_.showText ? std::max(10, barHeightPixels / 4) : 0;
        copy.options_.barHeight = barHeightPixels;
        copy.options_.textHeight = textHeight;
        const int margin = 5 * modulePixels;
        size = QSize(columns_ * modulePixels + 2 * quiet, barHeightPixels + textHeight + 2 * margin);
        symbolRect = QRectF(quiet, margin, columns_ * modulePixels, barHeightPixels + textHeight);
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    copy.Paint(painter, symbolRect);
    // Painting must be finished before the image is handed out.
    painter.end();
    return image;
}

bool TBarcode::SaveToPng(const QString& path, int modulePixels, int barHeightPixels, QString* errorText) const
{
    // Passes on the message from encoding, so the caller can tell an invalid code from a file that
    // could not be written. The error pointer may be null.
    if (!IsValid()) {
        if (errorText) *errorText = error_;
        return false;
    }
    if (!ToImage(modulePixels, barHeightPixels).save(path, "PNG")) {
        if (errorText)
            *errorText = QStringLiteral("Não foi possível gravar a imagem do código de barras em \"%1\".").arg(path);
        return false;
    }
    return true;
}
