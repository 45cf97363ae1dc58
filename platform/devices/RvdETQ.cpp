/*
 * Collects texts and bar codes for one label and turns them into a single block of printer
 * commands. Ativar opens the port and starts an empty list, the two placing methods append to it,
 * and Imprimir encodes the list through LabelCommands, empties it and sends the bytes. Nothing
 * reaches the printer before Imprimir. PPLA records are fields of fixed width without separators,
 * hence the clamping and padding helpers; the EPL form separates plain numbers with commas and
 * quotes its texts.
 */
#include "platform/devices/RvdETQ.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace devices {

namespace {

constexpr char kLabelStx = '\x02';

// A text as the printer receives it: Windows-1252, control characters as blanks.
QByteArray LabelPrinterText(const QString& text)
{
    QByteArray bytes = rtl::EncodeText(text, rtl::TEncoding::Windows1252);
    for (char& c : bytes) {
        // Where char is signed, accented letters are negative (ç is 0xE7) and would pass as below
        // 0x20, turning into blanks.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return bytes;
}

QByteArray LabelDigits(int value, int width)
{
    // A field must never outgrow its width, or every field after it would shift. With width 3, 50
    // gives "050", 1200 gives "999" and -5 gives "000".
    const int top = width >= 4 ? 9999 : 999;
    return QByteArray::number(std::clamp(value, 0, top)).rightJustified(width, '0');
}

// PPLA multipliers and widths: one character, 1 to 9, then A (10) to O (24).
char PplaScale(int value)
{
    value = std::clamp(value, 0, 24);
    // 9 stays '9', 12 becomes 'C', and 30 is first held to 24 and becomes 'O'.
    return value < 10 ? char('0' + value) : char('A' + value - 10);
}

char PplaRotation(int orientation)
{
    switch (orientation) {
    case 1: return '4'; // 270°
    case 2: return '3'; // 180°
    case 3: return '2'; // 90°
    default: return '1';
    }
}

int EplRotation(int orientation)
{
    // The result counts quarter turns while Orientation runs the other way round: 1, meaning 270°,
    // becomes 3. Unknown values print unrotated.
    switch (orientation) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
    }
}

QByteArray Ppla(const std::vector<TLabelElement>& elements, bool clearMemory, int copies, int feed)
{
    QByteArray out;
    // Clearing and form stop are STX commands and must precede the "L" that opens the label;
    // inside the label, a "Q" without STX sets the copies instead.
    if (clearMemory) out += QByteArray(1, kLabelStx) + "Q\r";
    if (feed > 0) out += QByteArray(1, kLabelStx) + "f" + LabelDigits(feed, 3) + "\r";
    out += QByteArray(1, kLabelStx) + "L\r";
    out += "D11\r";
    for (const TLabelElement& e : elements) {
        out += PplaRotation(e.Orientation);
        if (e.Barcode) {
            QByteArray type = e.Type.toLatin1();
            // Lower case is the same symbology without the digits under the bars.
            if (e.ShowCode == 2 && !type.isEmpty()) type[0] = char(QChar::fromLatin1(type[0]).toLower().toLatin1());
            out += type;
            // A bar code of type "F" with wide bar 6, narrow bar 2 and height 50 begins "1F62050",
            // or "1f62050" with its digits hidden. PPLA takes the wide bar first, EPL the narrow
            // one.
            out += PplaScale(e.WideBar);
            out += PplaScale(e.NarrowBar);
            out += LabelDigits(e.Height, 3);
        } else {
            out += char('0' + std::clamp(e.Font, 0, 9));
            out += PplaScale(e.MultH);
            out += PplaScale(e.MultV);
            // Subfont fills the three digits that hold a bar code's height. "ABC" at vertical 50,
            // horizontal 100, with the other fields at their defaults, gives "111100000500100ABC".
            out += LabelDigits(e.SubFont, 3);
        }
        out += LabelDigits(e.Vertical, 4);
        out += LabelDigits(e.Horizontal, 4);
        out += LabelPrinterText(e.Text);
        out += '\r';
    }
    out += "Q" + LabelDigits(copies, 4) + "\r";
    out += "E\r";
    return out;
}

QByteArray EplQuoted(const QString& text)
{
    QByteArray data = LabelPrinterText(text);
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would itself be doubled and the quote would end the text. 5" becomes "5\"".
    data.replace("\\", "\\\\");
    data.replace("\"", "\\\"");
    return '"' + data + '"';
}

QByteArray Epl(const std::vector<TLabelElement>& elements, bool clearMemory, int copies)
{
    // The blank line ends whatever a previous job left half sent.
    QByteArray out = "\n";
    if (clearMemory) out += "N\n";
    for (const TLabelElement& e : elements) {
        const QByteArray place = QByteArray::number(e.Horizontal) + ',' + QByteArray::number(e.Vertical) + ',' +
                                 QByteArray::number(EplRotation(e.Orientation)) + ',';
        if (e.Barcode) {
            out += 'B' + place + e.Type.toLatin1() + ',' + QByteArray::number(e.NarrowBar) + ',' +
                   QByteArray::number(e.WideBar) + ',' + QByteArray::number(e.Height) + ',' +
                   (e.ShowCode == 2 ? 'N' : 'B') + ',' + EplQuoted(e.Text) + '\n';
        } else {
            // "ABC" at horizontal 100, vertical 50, with defaults elsewhere, gives
            // A100,50,0,1,1,1,N,"ABC".
            out += 'A' + place + QByteArray::number(e.Font) + ',' + QByteArray::number(e.MultH) + ',' +
                   QByteArray::number(e.MultV) + ',' + (e.Reverse ? 'R' : 'N') + ',' + EplQuoted(e.Text) + '\n';
        }
    }
    out += "P" + QByteArray::number(std::max(copies, 1)) + "\n";
    return out;
}

} // namespace

QByteArray LabelCommands(TLabelLanguage language, const std::vector<TLabelElement>& elements, bool clearMemory,
                         int copies, int feed)
{
    switch (language) {
    // PPLA alone receives feed. Copies below 1 become 1 here, and inside Epl for the other
    // languages.
    case etqPPLA: return Ppla(elements, clearMemory, std::max(copies, 1), feed);
    case etqPPLB:
    case etqEPL2: return Epl(elements, clearMemory, copies);
    case etqZPL: break;
    }
    throw rtl::Exception(QStringLiteral("Linguagem de etiqueta não suportada."));
}

TRvdETQ::TRvdETQ(TPortOpener opener) : printer_(std::move(opener)) {}

TRvdETQ::~TRvdETQ() = default;

void TRvdETQ::Ativar()
{
    if (Ativo()) return;
    // Model and port are copied only on activation, so changing Modelo or Porta on an active
    // component has no effect until it is deactivated and activated again.
    printer_.Model = Modelo;
    printer_.Port = Porta;
    elements_.clear();
    printer_.SetActive(true);
}

void TRvdETQ::Desativar()
{
    elements_.clear();
    printer_.SetActive(false);
}

void TRvdETQ::CheckActive() const
{
    if (!Ativo()) throw rtl::Exception(QStringLiteral("O componente de etiquetas não está ativo."));
}

void TRvdETQ::ImprimirTexto(int orientacao, int fonte, int multH, int multV, int vertical, int horizontal,
                            const QString& texto, int subFonte, bool reverso)
{
    CheckActive();
    TLabelElement e;
    e.Orientation = orientacao;
    e.Font = fonte;
    e.MultH = multH;
    e.MultV = multV;
    e.Vertical = vertical;
    e.Horizontal = horizontal;
    e.Text = texto;
    e.SubFont = subFonte;
    e.Reverse = reverso;
    elements_.push_back(e);
}

void TRvdETQ::ImprimirBarras(int orientacao, const QString& tipo, int larguraBarraLarga, int larguraBarraFina,
                             int vertical, int horizontal, const QString& texto, int altura, int exibeCodigo)
{
    // A bar code joins the same list as the texts, so the order of the calls is the order of the
    // commands.
    CheckActive();
    TLabelElement e;
    e.Barcode = true;
    e.Orientation = orientacao;
    e.Type = tipo;
    e.WideBar = larguraBarraLarga;
    e.NarrowBar = larguraBarraFina;
    e.Vertical = vertical;
    e.Horizontal = horizontal;
    e.Text = texto;
    e.Height = altura;
    e.ShowCode = exibeCodigo;
    elements_.push_back(e);
}

void TRvdETQ::Imprimir(int copias, int avanco)
{
    CheckActive();
    const QByteArray bytes = LabelCommands(printer_.Model, elements_, LimparMemoria, copias, avanco);
    // Cleared after encoding but before sending: an unsupported language leaves the elements in
    // place, while a failed send drops them, so the next label does not repeat them.
    elements_.clear();
    printer_.Send(bytes);
}

} // namespace devices
