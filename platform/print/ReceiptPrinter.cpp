/*
 * Composes receipts line by line and delivers each as one job, either as ESC/POS bytes to a mapped
 * port or as rich text to a system printer. Add and AddImage copy the current Size, Bold and Align
 * into each line, so attributes must be set before the line is added. Html and EscPos are two
 * renderings of the same stored lines, and PrintReceipt picks one by the printer name. Failures
 * come back as message strings, and an empty string means success. BreakToWidth and Centred lay
 * out text beforehand and share no state with a receipt.
 */
#include "platform/print/ReceiptPrinter.h"

#include "platform/devices/EscPos.h"
#include "platform/devices/Ports.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Fonts.h"
#include "platform/win/Paths.h"
#include "platform/win/PortNames.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QUrl>

#include <cmath>

namespace print {

namespace {

unsigned char ModeOf(const TReceiptLine& line)
{
    unsigned char mode = 0;
    // The larger size is tested first, since 14 pt would also pass the second test. A bold 12 pt
    // line gives double height plus emphasized.
    if (line.Size >= 14) mode |= devices::escpos::pmDoubleHeight | devices::escpos::pmDoubleWidth;
    else if (line.Size >= 10) mode |= devices::escpos::pmDoubleHeight;
    if (line.Bold) mode |= devices::escpos::pmEmphasized;
    return mode;
}

int AlignOf(TAlign a) { return a == TAlign::Center ? 1 : a == TAlign::Right ? 2 : 0; }

const char* HtmlAlign(TAlign a) { return a == TAlign::Center ? "center" : a == TAlign::Right ? "right" : "left"; }

} // namespace

TReceipt& TReceipt::Add(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Empty parts are kept, so an empty text adds one blank line and "a\n\nb" adds three lines.
    for (const QString& part : t.split(u'\n')) lines_.append(TReceiptLine{part, Size, Bold, Align, QString()});
    return *this;
}

bool TReceipt::AddImage(const QString& file)
{
    const QString path = win::MapPath(file);
    if (!QFileInfo(path).isFile() || QImage(path).isNull()) return false;
    // The path is stored absolute because the picture is loaded again from it at print time. Of
    // the attributes, only the alignment affects a picture.
    lines_.append(TReceiptLine{QString(), Size, Bold, Align, QFileInfo(path).absoluteFilePath()});
    return true;
}

void TReceipt::Clear() { lines_.clear(); }

void TReceipt::MapText(const std::function<QString(const QString&)>& f)
{
    // The result replaces the line as it is; a line break returned by f does not create a new
    // line.
    for (TReceiptLine& l : lines_)
        if (l.Image.isEmpty()) l.Text = f(l.Text);
}

QString TReceipt::Text() const
{
    QStringList out;
    for (const TReceiptLine& l : lines_)
        if (l.Image.isEmpty()) out << l.Text;
    return out.join(u'\n');
}

QString TReceipt::Html() const
{
    // Courier New, through the font table: the same face wherever the receipt prints.
    QString html = QStringLiteral("<html><body style=\"font-family:'%1',monospace\">")
                       .arg(fonts::Family(QStringLiteral("Courier New")));
    for (const TReceiptLine& l : lines_) {
        html += QStringLiteral("<div align=\"%1\" style=\"margin:0\">").arg(QLatin1String(HtmlAlign(l.Align)));
        if (!l.Image.isEmpty()) {
            html += QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(l.Image).toString().toHtmlEscaped());
        } else {
            QString text = l.Text.toHtmlEscaped();
            // A block without content would collapse, so a blank line holds one space to keep its
            // height.
            if (text.isEmpty()) text = QStringLiteral("&nbsp;");
            // The text is filled in last, so a "%1" within a receipt line is not taken for a
            // placeholder.
            html += QStringLiteral("<span style=\"font-size:%1pt;font-weight:%2;white-space:pre\">%3</span>")
                        .arg(l.Size)
                        .arg(l.Bold ? 700 : 400)
                        .arg(text);
        }
        html += QStringLiteral("</div>");
    }
    return html + QStringLiteral("</body></html>");
}

QByteArray TReceipt::EscPos() const
{
    namespace e = devices::escpos;
    QByteArray out = e::Initialize() + e::SelectCodePage850();
    // These mirror the printer's state after initialization: left aligned, normal mode. Commands
    // are sent only when a line differs from that state, so both must change together with the
    // bytes emitted.
    int align = 0;
    unsigned char mode = 0;
    for (const TReceiptLine& l : lines_) {
        if (AlignOf(l.Align) != align) {
            align = AlignOf(l.Align);
            out += e::Justify(align);
        }
        // The alignment command above applies to pictures too, while the print mode is left
        // untouched for the next text line.
        if (!l.Image.isEmpty()) {
            out += e::RasterImage(QImage(l.Image));
            continue;
        }
        if (ModeOf(l) != mode) {
            mode = ModeOf(l);
            out += e::SelectPrintMode(mode);
        }
        out += e::ToCp850(l.Text) + '\n';
    }
    // Puts mode and alignment back to their defaults before the cut.
    if (mode != 0) out += e::SelectPrintMode(0);
    if (align != 0) out += e::Justify(0);
    return out + e::Cut(false);
}

// On 48 columns, 5 characters leave 21.5 blanks, rounded to 22, and 7 characters leave 20.5,
// rounded to 20.
int CentreBlanks(int length, int columns) { return std::max<int>(0, int(rtl::Round((columns - length) / 2.0))); }

QString Centred(const QString& text, int columns)
{
    // Cutting comes before trimming, so the blanks are computed from what is really left of the
    // text.
    const QString t = text.left(columns).trimmed();
    return QString(CentreBlanks(int(t.size()), columns), QLatin1Char(' ')) + t;
}

QStringList BreakToWidth(const QString& text, int points, int pixels, const QString& family)
{
    fonts::Load();
    // The pixel size must be positive, hence the minimum of 1 below; 9 pt becomes 12 pixels.
    QFont font(fonts::Family(family));
    // The box is measured on the screen: 96 pixels to the inch.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    const QFontMetricsF fm(font);
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= pixels; };
    QStringList out;
    for (const QString& paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (int i = 0; i < words.size(); ++i) {
            QString word = words[i];
            const QString joined = i == 0 ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            // An overflowing first word has no line before it, so nothing is emitted then.
            if (i > 0) out << line;
            // A word wider than the box is cut where it overflows.
            while (!fits(word) && word.size() > 1) {
                // The whole word is known not to fit, so the search starts one character shorter.
                // It stops at 1, so each pass consumes something and the loop ends even for a box
                // of zero width.
                int n = int(word.size()) - 1;
                while (n > 1 && !fits(word.left(n))) --n;
                out << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        // Also emits an empty paragraph as an empty line.
        out << line;
    }
    return out;
}

bool NoReceiptPrinter(const QString& printerName)
{
    const QString n = printerName.trimmed();
    return n.isEmpty() || n.toUpper() == QLatin1String("NENHUMA");
}

bool IsPortPrinter(const QString& printerName) { return win::IsMappedPort(printerName); }

QString PrintReceipt(const TReceipt& receipt, const QString& title, const QString& printerName)
{
    return PrintReceipt(receipt, title, printerName, Printer());
}

QString PrintReceipt(const TReceipt& receipt, const QString& title, const QString& printerName, TPrinter& printer)
{
    // A picture may have vanished since it was added. Checking before either route starts means no
    // partial receipt is sent.
    for (const TReceiptLine& l : receipt.Lines())
        if (!l.Image.isEmpty() && QImage(l.Image).isNull()) return QStringLiteral("Arquivo não encontrado: ") + l.Image;
    if (IsPortPrinter(printerName)) {
        try {
            devices::WriteToPort(printerName.trimmed(), receipt.EscPos());
        } catch (const rtl::Exception& e) {
            return QStringLiteral("Falha ao imprimir \"%1\" em %2: %3").arg(title, printerName.trimmed(), e.Message());
        }
        return QString();
    }
    const QString wanted = printerName.trimmed().toUpper();
    // An empty name keeps the current printer. A switch made here outlasts the job, as the printer
    // object is not set back.
    if (!wanted.isEmpty() && printer.PrinterName().toUpper() != wanted) printer.SetPrinterByName(wanted);
    if (!printer.PrintRichText(title, receipt.Html())) {
        // The printer's own message is preferred; the general one ensures that a failure is not
        // answered with an empty string.
        const QString why = printer.LastError();
        return why.isEmpty() ? QStringLiteral("Falha ao imprimir \"%1\".").arg(title) : why;
    }
    return QString();
}

} // namespace print
