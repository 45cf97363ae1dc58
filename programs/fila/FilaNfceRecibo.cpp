/*
 * Draws the consumer receipt from top to bottom as one print job. PrintNfceReceipt keeps a running
 * y in device units and passes it to TPage, which scales the dots, holds the current font with its
 * height and starts a new page when a line would not fit. The QR picture is resolved before the
 * job begins, so a missing one leaves nothing started, while a failure during drawing aborts the
 * job. When the caller passes an ink record, it is filled as the texts and the code are drawn.
 */
#include "programs/fila/FilaNfceRecibo.h"

#include "platform/print/Printers.h"
#include "platform/vcl/Fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace fila {

namespace {

// Font has to run before H, Text or Check: the height they use starts at 0 and changes only there.
class TPage {
public:
    TPage(TPrinter& printer, TNfceInk* ink)
        : printer_(printer), p_(printer.Canvas()), scale_(printer.Resolution() / 203.0), ink_(ink)
    {
    }

    // At 203 dpi the factor is 1; at 406 dpi S(25) gives 50 device units.
    double S(double dots) const { return dots * scale_; }
    void Font(const QString& face, int points, bool bold)
    {
        QFont f(fonts::Family(face));
        f.setPointSize(points);
        f.setBold(bold);
        p_->setFont(f);
        // Measured on the painter's device, so that the height is in the printer's units.
        h_ = QFontMetricsF(f, p_->device()).height();
    }
    double H() const { return h_; }
    // The width of a text in the current font.
    double Width(const QString& text) const { return QFontMetricsF(p_->font(), p_->device()).horizontalAdvance(text); }
    void Text(double x, double y, const QString& text)
    {
        // QPainter places text by its baseline; adding the ascent lets callers pass the top of the
        // line.
        p_->drawText(QPointF(x, y + QFontMetricsF(p_->font(), p_->device()).ascent()), text);
        // An all-blank line leaves no box, and leading blanks move the box right by their width.
        const QString inked = text.trimmed();
        if (ink_ && !inked.isEmpty())
            ink_->Texts.append({page_, QRectF(x + Width(text.left(LeadingBlanks(text))), y, Width(inked), h_)});
    }
    void Picture(const QImage& image, const QRectF& target) { p_->drawImage(target, image); }
    void Qr(const QImage& image, const QRectF& target)
    {
        Picture(image, target);
        if (ink_) ink_->Qr = {page_, target};
    }
    static int LeadingBlanks(const QString& text)
    {
        int n = 0;
        while (n < text.size() && text[n].isSpace()) ++n;
        return n;
    }
    double Height() const { return printer_.PageHeight(); }
    // Here reset is in device units, whereas Check takes dots and scales them before calling.
    void NewPage(double& y, double reset)
    {
        if (!printer_.NewPage()) throw rtl::Exception(printer_.LastError());
        p_ = printer_.Canvas();
        ++page_;
        y = reset;
    }
    // A new page when the line with its allowance does not fit.
    void Check(double& y, double allowance, double reset)
    {
        if (y + h_ + S(allowance) > Height()) NewPage(y, S(reset));
    }

private:
    TPrinter& printer_;
    QPainter* p_;
    double scale_;
    TNfceInk* ink_;
    int page_ = 0;
    double h_ = 0;
};

const QString kLucida = QStringLiteral("Lucida Console");

} // namespace

bool PrintNfceReceipt(TPrinter& printer, const recibo::TReceipt& receipt, const TNfcePrint& x, QString& error,
                      TNfceInk* ink)
{
    const QImage qr = x.Qr.isNull() ? QImage(x.QrPicture) : x.Qr;
    if (qr.isNull()) {
        error = QStringLiteral("Imagem do QR Code não encontrada: %1").arg(x.QrPicture);
        return false;
    }
    if (!printer.BeginDoc()) {
        error = printer.LastError();
        return false;
    }
    try {
        if (ink) *ink = {};
        TPage page(printer, ink);
        // Each unit of MargemEsq is 3 dots on top of a fixed 10, so 4 gives 22 dots; a negative
        // setting counts as 0.
        const double x0 = page.S(3 * std::max(0, x.MargemEsq) + 10);
        double y = 0;
        page.Font(kLucida, 9, false);
        // An unreadable logo gives a null image and is left out without an error, unlike the QR
        // picture.
        const QImage logo = x.Logo.isEmpty() ? QImage() : QImage(x.Logo);
        if (!logo.isNull()) {
            page.Picture(logo, QRectF(x0, 0, page.S(2 * logo.width()), page.S(2 * logo.height())));
            y = page.S(logo.height() + 92);
        }
        for (const recibo::TLine& line : receipt.Lines()) {
            if (!line.Picture.isEmpty()) continue;
            // A line with only a bold prefix is drawn wholly in bold.
            page.Font(kLucida, line.Size, line.Bold || line.BoldPrefix > 0);
            y += page.H() + page.S(5);
            if (y + page.H() > page.Height()) page.NewPage(y, 0);
            page.Text(x0, y, line.Text);
        }
        if (y + page.H() + page.S(665) > page.Height()) page.NewPage(y, 0);
        else y += page.S(25);
        // The reset of -15 cancels the 15 dots added when the text is drawn, so on a new page this
        // line sits at the very top.
        page.Check(y, 15, -15);
        page.Font(kLucida, 8, receipt.Lines().isEmpty() ? false : receipt.Lines().last().Bold);
        page.Text(x0, y + page.S(15), QStringLiteral("CONSULTE PELA CHAVE EM"));
        y += page.S(40);
        if (y + page.H() > page.Height()) page.NewPage(y, 0);
        page.Font(kLucida, 7, false);
        page.Text(x0, y, x.ConsultLine);
        y += page.S(25);
        page.Check(y, 15, 0);
        page.Text(x0, y, x.Key);
        y += page.S(25);
        page.Check(y, 15, 0);
        page.Font(kLucida, 8, false);
        page.Text(x0 - page.S(3), y, QString(15, QLatin1Char(' ')));
        y += page.S(25);
        page.Check(y, 15, 0);
        page.Text(x0 - page.S(4), y, QStringLiteral("               VIA CONSUMIDOR"));
        y += page.S(25);
        page.Font(kLucida, 7, false);
        // The QR code stands left of the fiscal lines, in the room their leading blanks leave, from
        // the first of them down; narrower lines shrink it, and without room it goes below them.
        // The block is kept on one page, and what follows starts below the code.
        const double gap = page.S(6);
        // A MargemEsq of 2 puts x0 at 16 dots, and 16 - 18 would fall off the page; the clamp
        // makes it 0.
        const double left = std::max(0.0, x0 - page.S(18));
        QSizeF size(page.S(2 * qr.width()), page.S(232));
        double textLeft = -1;
        for (const QString& line : x.FiscalLines)
            if (!line.trimmed().isEmpty()) {
                const double at = x0 + page.Width(line.left(TPage::LeadingBlanks(line)));
                textLeft = textLeft < 0 ? at : std::min(textLeft, at);
            }
        if (textLeft < 0) textLeft = x0 + page.Width(QString(17, QLatin1Char(' ')));
        const double room = textLeft - gap - left;
        // Example at 203 dpi with a code of 232 by 232 dots: a room of 150 is at least 116, so the
        // code stands beside the lines, shrunk to 150 by 150; a room of 100 sends it below them at
        // full size.
        const bool beside = room >= size.width() / 2;
        if (beside && room < size.width()) size *= room / size.width();
        const double lines = x.FiscalLines.size() * page.S(25);
        // Check scales its allowance itself, so the height in device units is divided by S(1) to
        // get dots. Beside the lines the taller of the two counts, below them their sum.
        page.Check(
            y, beside ? std::max(lines, size.height() + gap) / page.S(1) : (lines + size.height() + gap) / page.S(1),
            0);
        // Taken after Check, which may have moved y to a new page, so the code and the first line
        // share their top edge.
        const double qrTop = y;
        for (int i = 0; i < x.FiscalLines.size(); ++i) {
            page.Check(y, 15, i == 3 ? 4 : 0);
            page.Text(x0, y, x.FiscalLines[i]);
            y += page.S(25);
        }
        if (beside) {
            page.Qr(qr, QRectF(QPointF(left, qrTop), size));
            y = std::max(y, qrTop + size.height() + gap);
        } else {
            page.Qr(qr, QRectF(QPointF(left, y), size));
            y += size.height() + gap;
        }
        page.Check(y, 15, 0);
        page.Font(kLucida, 9, true);
        page.Text(x0, y, QStringLiteral("------------- PROCON --------------"));
        y += page.S(5);
        for (const QString& line : x.Notice) {
            y += page.S(25);
            page.Check(y, 15, 0);
            page.Text(x0, y, line);
        }
        y += page.S(25);
        page.Check(y, 15, 0);
        page.Font(QStringLiteral("Arial"), 12, true);
        page.Text(x0, y, x.WebAddress);
    } catch (const std::exception& e) {
        // A failed page change arrives here too, since TPage::NewPage raises the printer's error.
        printer.Abort();
        error = QString::fromUtf8(e.what());
        return false;
    }
    if (!printer.EndDoc()) {
        error = printer.LastError();
        return false;
    }
    return true;
}

} // namespace fila
