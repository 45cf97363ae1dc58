/*
 * Adds title, keywords, author and creator to a finished PDF, and measures text for callers.
 * WritePdfInfo appends an incremental update: a new object, a one-entry xref table and a trailer
 * whose /Prev leads back to the old table. The existing bytes are not rewritten, so their offsets
 * stay valid.
 */
#include "platform/report/QRPdfInfo.h"

#include "platform/report/QRContext.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// A PDF text string as UTF-16BE with its byte-order mark, in hex: any character survives.
QByteArray PdfText(const QString& s)
{
    QByteArray out("<FEFF");
    // Four hex digits per UTF-16 unit: "A" becomes 0041. Without the zero padding the digits would
    // pair up wrongly.
    for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

} // namespace

bool WritePdfInfo(const QString& path, const TQRPdfInfo& info, QString* error)
{
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("Não foi possível abrir o arquivo PDF \"%1\".").arg(path));
    const QByteArray pdf = f.readAll();
    // The last trailer is the one in force, since updates are appended. A file without the
    // "trailer" keyword is refused.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (!pdf.startsWith("%PDF") || trailerAt < 0 || startAt < trailerAt)
        return fail(QStringLiteral("O arquivo \"%1\" não é um PDF legível.").arg(path));
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QString tail = QString::fromLatin1(pdf.mid(startAt));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return fail(QStringLiteral("O arquivo \"%1\" não é um PDF legível.").arg(path));
    // /Size is one above the highest object number, so it is the first free one: with /Size 12 the
    // new object is 12 and the new /Size 13.
    const int object = size.captured(1).toInt();

    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    // Counts the line break that may have been added, because the xref entry must point at the
    // object's first digit.
    const qsizetype objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n/Title " + PdfText(info.Title) + "\n/Keywords " +
              PdfText(info.Keywords) + "\n/Author " + PdfText(info.Author) + "\n/Creator " + PdfText(info.Creator) +
              "\n/Producer " + PdfText(info.Creator) + "\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    // An xref entry is exactly 20 bytes, hence the ten-digit offset and the blank before the line
    // break.
    update += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
              " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
              root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
              prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (!f.seek(pdf.size()) || f.write(update) != update.size())
        return fail(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(path));
    return true;
}

double QRTextHeight(const TQRFont& font, const QString& text, double width, double unitsPerInch)
{
    // Empty text takes no height at all, not that of one line.
    if (text.isEmpty()) return 0;
    return QRBreakLines(font, text, width, unitsPerInch).size() * QRLineHeight(font, unitsPerInch);
}

double QRTextLineWidth(const TQRFont& font, const QString& text, double unitsPerInch)
{
    return QRTextWidth(font, text, unitsPerInch);
}
