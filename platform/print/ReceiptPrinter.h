#pragma once
// Receipts and tickets printed from the screens: lines of text, each with a size, bold and an
// alignment, and picture lines (a logo), printed as one job on the station's receipt printer.
//
// Compose a TReceipt (set Size/Bold/Align, then Add lines, as one sets the attributes of a rich-text
// box before adding text), keep its Text() or Html() in the form's hidden box if the form shows it,
// and hand it to PrintReceipt with the job title and the station's printer name
// (CAD_ECF.ECF_IMPRESSORA_NFCE). Where the job goes is decided by that name:
//   - a name mapped in ports.ini (section [PORTAS], e.g. TERMICA=/dev/usb/lp0 or TERMICA=host:9100)
//     is a receipt printer on a port: the receipt goes out as ESC/POS through platform/devices
//     (ESC @, code page 850, per line its alignment and print mode and a line feed, the full cut);
//   - any other name is a printer of the system: the printer whose upper-cased name equals it becomes
//     the program's current printer (with none, the current printer stays) and the receipt is printed
//     there as rich text in a monospaced font.
// Print modes on a port, by the line's size: below 10 pt normal, 10 to 13 pt double height, 14 pt and
// over double height and double width; bold lines are emphasized.
//
// Errors are answered, never swallowed: PrintReceipt gives the message of a job that was not
// delivered (an unknown or unreachable port, a printer that refused the job).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TPrinter;

namespace print {

enum class TAlign { Left, Center, Right };

struct TReceiptLine {
    QString Text;
    int Size = 9; // points
    bool Bold = false;
    TAlign Align = TAlign::Left;
    QString Image; // a picture line: the picture's local file (Text is then empty)
};

class TReceipt {
public:
    // Attributes of the lines added from now on.
    int Size = 9;
    bool Bold = false;
    TAlign Align = TAlign::Left;

    // One line (a text with line breaks gives one line per part).
    TReceipt& Add(const QString& text);
    // A picture line; the file may be a Windows path (mapped into the data root). False, and nothing
    // added, when the file is missing or no picture: the caller reports it and goes on.
    bool AddImage(const QString& file);
    void Clear();
    // Applies f to the text of every line (e.g. the accent stripping of a receipt).
    void MapText(const std::function<QString(const QString&)>& f);

    const QList<TReceiptLine>& Lines() const { return lines_; }
    bool IsEmpty() const { return lines_.isEmpty(); }
    // The text lines joined by "\n" (picture lines left out): what the box shows as plain text.
    QString Text() const;
    // The receipt as rich text: one block per line, monospaced, with its size, weight and alignment.
    QString Html() const;
    // The receipt as ESC/POS bytes, as a receipt printer on a port receives it.
    QByteArray EscPos() const;

private:
    QList<TReceiptLine> lines_;
};

// The blanks that centre a text of `length` characters on a receipt `columns` wide (half a blank
// rounds to even); none for a text as wide as the receipt or wider.
int CentreBlanks(int length, int columns);
// The text cut to `columns` characters, trimmed and led by the blanks that centre it.
QString Centred(const QString& text, int columns);

// The lines a word-wrapping box `pixels` wide shows a text in, in `family` at `points` (measured
// at 96 pixels to the inch, in the program's own face for the family): words move to the next
// line whole, a word wider than the box is cut where it overflows, line breaks start new lines.
QStringList BreakToWidth(const QString& text, int points, int pixels, const QString& family = QStringLiteral("Tahoma"));

// True when the station names no receipt printer ("NENHUMA" or empty).
bool NoReceiptPrinter(const QString& printerName);
// True when the name is mapped to a port in ports.ini (the receipt then goes out as ESC/POS).
bool IsPortPrinter(const QString& printerName);

// Prints the receipt as one job titled `title` on `printerName` as described above. Answers the
// error message; empty when the job was delivered.
[[nodiscard]] QString PrintReceipt(const TReceipt& receipt, const QString& title, const QString& printerName);
[[nodiscard]] QString PrintReceipt(const TReceipt& receipt, const QString& title, const QString& printerName,
                                   TPrinter& printer);

} // namespace print
