/*
 * Provides two switches behind one interface: a scripted simulator held in memory and a thin
 * forwarder to functions looked up in a shared library. In the simulator, input waits in a byte
 * queue for each terminal that Dll_Get empties one byte at a time, while display, printer and
 * serial output pile up for tests to read. A scale request accepted by Dll_Serial starts a
 * countdown that later Dll_Get calls run down, after which the answer joins the same queue as the
 * keys. Calls are also written to a bounded transcript. The library switch resolves its functions
 * on construction, so an existing object has them all.
 */
#include "platform/devices/TerminalSwitch.h"

#include "platform/rtl/SysUtils.h"

#include <QLibrary>

namespace devices {

// ---- Simulator ------------------------------------------------------------------------------

TSimulatedSwitch::Terminal& TSimulatedSwitch::At(int terminal) { return terminals_[size_t(terminal) % kTerminals]; }
// The modulo keeps the index inside the array; callers check ValidTerminal first, so for them it
// changes nothing.
const TSimulatedSwitch::Terminal& TSimulatedSwitch::At(int terminal) const
{
    return terminals_[size_t(terminal) % kTerminals];
}

void TSimulatedSwitch::Log(const QString& call)
{
    transcript_.push_back(call);
    while (transcript_.size() > size_t(kTranscriptKept)) transcript_.pop_front();
}

bool TSimulatedSwitch::Offer(int& refuse)
{
    // A negative count is never changed, so refusal lasts until a new count is set. A count of 2
    // refuses two bytes, reaches 0 and accepts the third.
    if (refuse < 0) return false;
    if (refuse > 0) {
        --refuse;
        return false;
    }
    return true;
}

bool TSimulatedSwitch::ConfigLpt(int port, int timeout)
{
    // The arguments are recorded even when ConfigResult makes the call fail.
    ConfigPort = port;
    ConfigTimeout = timeout;
    Log(QStringLiteral("ConfigLpt(%1,%2)").arg(port).arg(timeout));
    return ConfigResult;
}

uint8_t TSimulatedSwitch::Dll_Get(uint8_t terminal)
{
    if (!ValidTerminal(terminal)) return 0;
    Terminal& t = At(terminal);
    // The countdown runs on each poll, even while keys are waiting. With SetScale(3, "00125", 2),
    // an accepted request sets it to 2, two polls bring it to 0, and the third queues 2, "00125",
    // 3. The answer goes behind keys already queued, so those are handed out first.
    if (t.scaleCountdown >= 0) {
        if (t.scaleCountdown == 0) {
            t.keys.append(char(2)).append(t.weight).append(char(3));
            t.scaleCountdown = -1;
        } else {
            --t.scaleCountdown;
        }
    }
    // Returns before logging, so idle polling does not push useful calls out of the transcript.
    if (t.keys.isEmpty()) return 0;
    const uint8_t key = uint8_t(t.keys.at(0));
    t.keys.remove(0, 1);
    Log(QStringLiteral("Dll_Get(%1)=%2").arg(terminal).arg(key));
    return key;
}

void TSimulatedSwitch::Dll_Display(uint8_t terminal, const QByteArray& text)
{
    // Logged before the terminal check, so a call with a bad number still shows in the transcript
    // although it changes nothing.
    Log(QStringLiteral("Dll_Display(%1,\"%2\")").arg(terminal).arg(QString::fromLatin1(text)));
    if (ValidTerminal(terminal)) At(terminal).display.append(text);
}

void TSimulatedSwitch::Dll_Echo(uint8_t terminal, uint8_t c)
{
    Log(QStringLiteral("Dll_Echo(%1,%2)").arg(terminal).arg(c));
    if (!ValidTerminal(terminal)) return;
    QByteArray& d = At(terminal).display;
    if (c != 8) {
        d.append(char(c));
        return;
    }
    // Back one position on the current line; a line break is not a position.
    if (!d.isEmpty() && d.at(d.size() - 1) != '\n') d.chop(1);
}

void TSimulatedSwitch::Dll_Clear(uint8_t terminal)
{
    Log(QStringLiteral("Dll_Clear(%1)").arg(terminal));
    if (!ValidTerminal(terminal)) return;
    At(terminal).display.clear();
    // Counted even when the display was already empty.
    ++At(terminal).clears;
}

void TSimulatedSwitch::Dll_PosCur(uint8_t terminal, int a, int b)
{
    Log(QStringLiteral("Dll_PosCur(%1,%2,%3)").arg(terminal).arg(a).arg(b));
    if (!ValidTerminal(terminal)) return;
    Terminal& t = At(terminal);
    t.posCur = {a, b};
    // The position is only recorded and does not place the text: whatever the arguments, later
    // text goes on a fresh line at the end. The check for an existing break avoids a blank line
    // between the two.
    if (!t.display.isEmpty() && !t.display.endsWith("\r\n")) t.display.append("\r\n");
}

bool TSimulatedSwitch::Dll_Print(uint8_t terminal, uint8_t b)
{
    if (!ValidTerminal(terminal)) return false;
    Terminal& t = At(terminal);
    // Counted before the refusal is decided, so a caller that retries a refused byte raises the
    // count each time.
    ++t.printOffers;
    const bool accepted = Offer(t.refusePrinter);
    if (accepted) t.printed.append(char(b));
    Log(QStringLiteral("Dll_Print(%1,%2)=%3").arg(terminal).arg(b).arg(accepted ? 1 : 0));
    return accepted;
}

bool TSimulatedSwitch::Dll_Serial(uint8_t terminal, uint8_t b)
{
    if (!ValidTerminal(terminal)) return false;
    Terminal& t = At(terminal);
    const bool accepted = Offer(t.refuseSerial);
    if (accepted) {
        t.serial.append(char(b));
        // Only an accepted 0x05 reaches the scale. A request made while another is pending does
        // not restart the countdown, so repeated requests cannot delay the answer.
        if (b == 0x05 && t.scalePolls >= 0 && t.scaleCountdown < 0) t.scaleCountdown = t.scalePolls;
    }
    Log(QStringLiteral("Dll_Serial(%1,%2)=%3").arg(terminal).arg(b).arg(accepted ? 1 : 0));
    return accepted;
}

void TSimulatedSwitch::Dll_Close()
{
    // Sets a flag only; the terminals and their contents stay readable afterwards.
    Closed = true;
    Log(QStringLiteral("Dll_Close()"));
}

void TSimulatedSwitch::PushKeys(int terminal, const QByteArray& keys)
{
    if (ValidTerminal(terminal)) At(terminal).keys.append(keys);
}

void TSimulatedSwitch::PushEscaped(int terminal, uint8_t byte)
{
    // The halves never read as 0 or as the escape code itself.
    QByteArray keys;
    // Byte 0x41 is sent as 92, 0x4A, 0x41. The first half always ends in A and the second always
    // starts with 4, so neither can be 0, which Dll_Get uses for "nothing waiting", or 92 (0x5C).
    keys.append(char(92)).append(char((byte & 0xF0) | 0x0A)).append(char(0x40 | (byte & 0x0F)));
    PushKeys(terminal, keys);
}

int TSimulatedSwitch::PendingKeys(int terminal) const
{
    // A scale answer counts only once its countdown has ended and its bytes are in the queue.
    return ValidTerminal(terminal) ? int(At(terminal).keys.size()) : 0;
}

void TSimulatedSwitch::RefusePrinter(int terminal, int count)
{
    // Replaces the count in force, rather than adding to it.
    if (ValidTerminal(terminal)) At(terminal).refusePrinter = count;
}

void TSimulatedSwitch::RefuseSerial(int terminal, int count)
{
    if (ValidTerminal(terminal)) At(terminal).refuseSerial = count;
}

void TSimulatedSwitch::SetScale(int terminal, const QByteArray& weightDigits, int polls)
{
    if (!ValidTerminal(terminal)) return;
    At(terminal).weight = weightDigits;
    At(terminal).scalePolls = polls;
    // Drops a request still pending, so the new weight is sent only after another 0x05.
    At(terminal).scaleCountdown = -1;
}

QStringList TSimulatedSwitch::DisplayLines(int terminal) const
{
    if (!ValidTerminal(terminal)) return {};
    QByteArray text = At(terminal).display;
    if (text.isEmpty()) return {};
    // A closing line break ends the last line and does not open an empty one: "A", CR LF, "B", CR
    // LF gives two lines, "A" and "B".
    if (text.endsWith("\r\n")) text.chop(2);
    QStringList lines;
    for (const QByteArray& line : text.split('\n')) {
        QByteArray l = line;
        // The split is at LF, so the CR before it is removed here; a line ended by LF alone is
        // read as well.
        if (l.endsWith('\r')) l.chop(1);
        lines << QString::fromLatin1(l);
    }
    return lines;
}

QByteArray TSimulatedSwitch::DisplayBytes(int terminal) const
{
    return ValidTerminal(terminal) ? At(terminal).display : QByteArray();
}
QByteArray TSimulatedSwitch::Printed(int terminal) const
{
    return ValidTerminal(terminal) ? At(terminal).printed : QByteArray();
}
QByteArray TSimulatedSwitch::SerialOut(int terminal) const
{
    return ValidTerminal(terminal) ? At(terminal).serial : QByteArray();
}
int TSimulatedSwitch::PrintOffers(int terminal) const { return ValidTerminal(terminal) ? At(terminal).printOffers : 0; }
int TSimulatedSwitch::ClearCount(int terminal) const { return ValidTerminal(terminal) ? At(terminal).clears : 0; }
QPair<int, int> TSimulatedSwitch::LastPosCur(int terminal) const
{
    return ValidTerminal(terminal) ? At(terminal).posCur : QPair<int, int>(0, 0);
}

// ---- A library of the switch ----------------------------------------------------------------

struct TLibrarySwitch::Impl {
    QLibrary library;
    // Each pointer must have the exact C signature of its library function, since the lookup
    // returns an untyped address and nothing checks the match at run time.
    int (*configLpt)(int, int) = nullptr;
    unsigned char (*get)(unsigned char) = nullptr;
    void (*display)(unsigned char, const char*) = nullptr;
    void (*echo)(unsigned char, unsigned char) = nullptr;
    void (*clear)(unsigned char) = nullptr;
    void (*posCur)(unsigned char, int, int) = nullptr;
    int (*print)(unsigned char, unsigned char) = nullptr;
    int (*serial)(unsigned char, unsigned char) = nullptr;
    void (*close)() = nullptr;
};

namespace {
// Looks up one function and stores it in target, whose own type decides the cast; a name the
// library lacks raises an exception instead of leaving a null pointer to be called later.
template <class F> void Resolve(QLibrary& library, const char* name, F& target)
{
    target = reinterpret_cast<F>(library.resolve(name));
    if (!target)
        throw rtl::Exception(QStringLiteral("A biblioteca da comutadora %1 não tem a função %2.")
                                 .arg(library.fileName(), QString::fromLatin1(name)));
}
} // namespace

TLibrarySwitch::TLibrarySwitch(const QString& fileName) : d(std::make_unique<Impl>())
{
    d->library.setFileName(fileName);
    // Loaded explicitly first, so a file that cannot be loaded is reported with the loader's
    // reason and not as a missing function.
    if (!d->library.load())
        throw rtl::Exception(QStringLiteral("Não foi possível carregar a biblioteca da comutadora %1: %2")
                                 .arg(fileName, d->library.errorString()));
    Resolve(d->library, "ConfigLpt", d->configLpt);
    Resolve(d->library, "Dll_Get", d->get);
    Resolve(d->library, "Dll_Display", d->display);
    Resolve(d->library, "Dll_Echo", d->echo);
    Resolve(d->library, "Dll_Clear", d->clear);
    Resolve(d->library, "Dll_PosCur", d->posCur);
    Resolve(d->library, "Dll_Print", d->print);
    Resolve(d->library, "Dll_Serial", d->serial);
    Resolve(d->library, "Dll_Close", d->close);
}

// Defined here because deleting Impl needs its full type. It makes no Dll_Close call, so closing
// the switch is a separate step for the owner.
TLibrarySwitch::~TLibrarySwitch() = default;

// Any nonzero int counts as success, here and in the print and serial calls.
bool TLibrarySwitch::ConfigLpt(int port, int timeout) { return d->configLpt(port, timeout) != 0; }
uint8_t TLibrarySwitch::Dll_Get(uint8_t terminal) { return d->get(terminal); }
void TLibrarySwitch::Dll_Display(uint8_t terminal, const QByteArray& text)
{
    const QByteArray z = text; // QByteArray keeps a terminating zero
    // The pointer is valid only while z lives, that is, until this call returns.
    d->display(terminal, z.constData());
}
void TLibrarySwitch::Dll_Echo(uint8_t terminal, uint8_t c) { d->echo(terminal, c); }
void TLibrarySwitch::Dll_Clear(uint8_t terminal) { d->clear(terminal); }
void TLibrarySwitch::Dll_PosCur(uint8_t terminal, int a, int b) { d->posCur(terminal, a, b); }
bool TLibrarySwitch::Dll_Print(uint8_t terminal, uint8_t b) { return d->print(terminal, b) != 0; }
bool TLibrarySwitch::Dll_Serial(uint8_t terminal, uint8_t b) { return d->serial(terminal, b) != 0; }
void TLibrarySwitch::Dll_Close() { d->close(); }

} // namespace devices
