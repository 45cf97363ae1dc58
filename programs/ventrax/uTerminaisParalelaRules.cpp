/*
 * Runs the order dialogue of the terminals as one state machine per terminal, and reads the
 * program's settings. Pass gives each terminal a turn: queued bytes go out, then Step draws a
 * prompt or feeds at most one key code to the masked input, whose finished text picks the next
 * state. Entered items wait in Pending, one list tagged by terminal, until Send writes them as one
 * order. RefreshTick moves timed messages on. Nothing waits in a loop for a key, so an idle
 * terminal does not hold up the others.
 */
#include "programs/ventrax/uTerminaisParalelaRules.h"

#include "platform/data/DBTables.h"
#include "platform/devices/TerminalSwitch.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "programs/ventrax/VendaMobile.h"

#include <algorithm>

namespace ventrax {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Mask characters the input echoes by itself when the cursor reaches them; they are not added to
// Text.
bool IsLiteral(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('.'); }

// The mask's character at a position from 1; none outside it.
QChar MaskAt(const QString& mask, int position)
{
    return position >= 1 && position <= mask.size() ? mask.at(position - 1) : QChar();
}

// Characters `from` (1-based) on, at most `count`, as Delphi's Copy.
QString Copy(const QString& s, int from, int count) { return s.mid(from - 1, count); }

// A quantity as the terminal typed or weighed it: the point is the decimal separator when the
// text holds one, the comma otherwise.
double ReadQuantity(const QString& text)
{
    QString t = text.trimmed();
    // The text is brought to a decimal comma before conversion: "1.250" becomes "1,250" and reads
    // as 1.25, not 1250. With both marks, as in "1.250,5", the meaning is unclear and it raises.
    if (t.contains(QLatin1Char('.'))) {
        if (t.contains(QLatin1Char(',')))
            throw rtl::EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return rtl::StrToFloat(t);
}

} // namespace

const QString TTerminals::kConfigFalseMessage = QStringLiteral(
    "Wtechlpt.dll retornou false\rVeja configuração de arquivo INI\rCaso comutadora paralela teste funcionamento!");

QString ItemLine(const TEnteredItem& item)
{
    return QStringLiteral("%1 Quantidade: %2 Codigo: %3 Valor: %4")
        .arg(item.Terminal)
        .arg(item.Quantidade)
        .arg(item.Produto)
        .arg(item.Preco);
}

// Takes the six digits LookUp prepares, the label's five and an added 0. "012500" gives 12500 /
// 10000 = 1.250; for the unit "BL" only the first five count, as a whole number, so the same
// digits give 1250.000. Text that is not a number raises.
QString WeighedQuantity(const QString& digits, const QString& unit)
{
    const double quantity = unit == QLatin1String("BL") ? double(rtl::StrToInt(Copy(digits, 1, 5)))
                                                        : double(rtl::StrToInt(digits)) / 10000.0;
    return rtl::FormatFloat(QStringLiteral("########0.000"), quantity);
}

TTerminals::TTerminals(devices::TTerminalSwitch& terminalSwitch) : switch_(terminalSwitch) {}

// ---- Output ---------------------------------------------------------------------------------

void TTerminals::TerminalDisplay(int terminal, const QString& text)
{
    // The switch takes one byte per character, so characters outside Latin-1 do not survive.
    switch_.Dll_Display(uint8_t(terminal), text.toLatin1());
}
void TTerminals::TerminalEcho(int terminal, uint8_t code) { switch_.Dll_Echo(uint8_t(terminal), code); }
void TTerminals::TerminalPosCur(int terminal, int a, int b) { switch_.Dll_PosCur(uint8_t(terminal), a, b); }
void TTerminals::TerminalClear(int terminal) { switch_.Dll_Clear(uint8_t(terminal)); }
void TTerminals::Close() { switch_.Dll_Close(); }

// ---- Input ----------------------------------------------------------------------------------

uint8_t TTerminals::ReadTerminalKey(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // Reads at most one code per call and returns 0 both when none waits and when a sequence is
    // unfinished. After kEscape the next two codes make one key, the high half from the first and
    // the low half from the second: 0x41 then 0x32 give 0x40 + 0x02 = 0x42. EscapeStep keeps the
    // place, so a sequence may spread over several passes.
    const uint8_t code = switch_.Dll_Get(uint8_t(terminal));
    if (code == 0) return 0;
    // Tested before the steps below, so an escape in mid-sequence starts a new one.
    if (code == kEscape) {
        r.EscapeStep = 1;
        return 0;
    }
    if (r.EscapeStep == 1) {
        r.HeldCode = code;
        r.EscapeStep = 2;
        return 0;
    }
    if (r.EscapeStep == 2) {
        r.EscapeStep = 0;
        return uint8_t((r.HeldCode & 0xF0) + (code & 0x0F));
    }
    return code;
}

void TTerminals::BeginTerminalInput(int terminal, const QString& mask)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // An input already running keeps its mask, cursor and text. Code that abandons an input must
    // therefore clear InputRunning first, or the next prompt would go on with the old mask.
    if (r.InputRunning) return;
    r.InputRunning = true;
    r.Cursor = 1;
    r.Mask = mask;
    r.Text.clear();
}

// Returns true once, in the call that ends the input: on Enter, on cancel at the first position,
// on a full mask or on the end code of the scale's mask. Text then holds what was typed, nothing,
// or CancelMark. With no input running it returns false and reads no key.
bool TTerminals::StepTerminalInput(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    if (!r.InputRunning) return false;
    const uint8_t key = ReadTerminalKey(terminal);
    if (key == kEnter) {
        r.InputRunning = false;
        return true;
    }
    if (key == kCancel) {
        // Cancel works in two stages. With "12" typed the cursor is at 3, so two backspaces clear
        // the display and the input starts over; a second cancel, now at position 1, leaves the
        // prompt with CancelMark.
        if (r.Cursor == 1) {
            r.Text = CancelMark();
            r.InputRunning = false;
            return true;
        }
        for (int i = 1; i < r.Cursor; ++i) TerminalEcho(terminal, kBackspace);
        r.Cursor = 1;
        r.Text.clear();
        return false;
    }
    if (key == 0) return false;
    if (key == kBackspace) {
        if (r.Cursor == 1) return false;
        // A literal was not typed, so the backspace takes it back together with the character
        // before it.
        if (IsLiteral(MaskAt(r.Mask, r.Cursor - 1))) {
            --r.Cursor;
            TerminalEcho(terminal, kBackspace);
            if (r.Cursor == 1) return false;
        }
        --r.Cursor;
        // With "123" typed the cursor was at 4 and is now 3, so left(2) keeps "12".
        r.Text = r.Text.left(r.Cursor - 1);
        TerminalEcho(terminal, kBackspace);
        return false;
    }
    // An empty mask accepts no characters, only Enter or cancel; stAskQuantity uses this to have a
    // label's quantity confirmed but not edited.
    if (r.Mask.isEmpty() || r.Cursor > r.Mask.size()) return false;
    const QChar m = r.Mask.at(r.Cursor - 1);
    const QChar c = QChar(key);
    // The echo may differ from the character stored: under '*' the display shows a star while Text
    // gets the digit.
    const auto take = [&](uint8_t echo) {
        r.Text += c;
        TerminalEcho(terminal, echo);
        ++r.Cursor;
    };
    // One mask position takes a text of any length: the cursor stays put and nothing is echoed.
    // Code 3 ends the text, code 2 is dropped.
    if (m == QChar(3)) {
        if (key == 3) {
            r.InputRunning = false;
            return true;
        }
        if (key != 2) r.Text += c;
        return false;
    }
    if (m == QLatin1Char('X')) {
        take(key);
    } else if (m == QLatin1Char('9')) {
        // A '9' also takes '-' and '/', so a finished text is not sure to be a number; the
        // conversions in Send raise on one such as "12/3".
        if ((key >= '0' && key <= '9') || key == '-' || key == '/') take(key);
        else if (key == '.') AlignDecimalInput(terminal);
        else return false;
    } else if (m == QLatin1Char('A')) {
        if (key < 'A' || key > 'Z') return false;
        take(key);
    } else if (m == QLatin1Char('*')) {
        if (key < '0' || key > '9') return false;
        take('*');
    } else {
        return false;
    }
    // A full mask ends the input without Enter. This is how the one-character mask "X" lets an
    // ordinary key dismiss a message.
    if (r.Cursor == r.Mask.size() + 1) {
        r.InputRunning = false;
        return true;
    }
    const QChar next = MaskAt(r.Mask, r.Cursor);
    if (IsLiteral(next)) {
        TerminalEcho(terminal, uint8_t(next.unicode()));
        ++r.Cursor;
    }
    return false;
}

void TTerminals::AlignDecimalInput(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // Aligns what was typed against the mask's decimal point. Under "9999.99" with "12" typed,
    // point is 5: two spaces go in front, the text becomes "  12" and the cursor moves to 5, where
    // the caller echoes the point and steps to 6. The mask's last character is left out of the
    // search; without a point before it the key does nothing.
    const int point = int(r.Mask.left(r.Mask.size() - 1).indexOf(QLatin1Char('.'))) + 1;
    if (point < 1) return;
    const QString aligned = QString(std::max(0, int(point - 1 - r.Text.size())), QLatin1Char(' ')) + r.Text;
    for (int i = 1; i < r.Cursor; ++i) TerminalEcho(terminal, kBackspace);
    r.Cursor = point;
    TerminalDisplay(terminal, aligned);
    r.Text = aligned;
}

// ---- Queues ---------------------------------------------------------------------------------

void TTerminals::QueueSerialOut(int terminal, const QByteArray& bytes)
{
    TTerminalRecord& r = T[size_t(terminal)];
    r.SerialQueue.append(bytes);
    // SerialEnd is the position after the last byte, counted from 1: one byte in an empty queue
    // moves it from 1 to 2.
    r.SerialEnd += int(bytes.size());
}

// Positions count from 1: next is the byte to send, end the one after the last, and equal values
// mean all is sent. The two references are the terminal's own fields, so sending resumes there on
// the next pass. The queue is emptied on the call after its last byte went out, and only such a
// call returns true.
bool TTerminals::Flush(int terminal, QByteArray& queue, int& end, int& next, bool printer)
{
    if (next == end) {
        queue.clear();
        end = next = 1;
        return true;
    }
    int sent = 0, refusals = 0;
    // Both limits keep one terminal from using up the pass. A refused byte is offered again, not
    // skipped, so the order of bytes holds; any accepted byte sets the count of refusals back to
    // zero.
    while (sent < kBytesPerFlush && next != end) {
        const uint8_t b = uint8_t(queue.at(next - 1));
        const bool accepted =
            printer ? switch_.Dll_Print(uint8_t(terminal), b) : switch_.Dll_Serial(uint8_t(terminal), b);
        if (accepted) {
            ++next;
            ++sent;
            refusals = 0;
        } else if (++refusals >= kRefusalsPerFlush) {
            break;
        }
    }
    return false;
}

void TTerminals::FlushPrintOut(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    Flush(terminal, r.PrintQueue, r.PrintEnd, r.PrintNext, true);
}

void TTerminals::FlushSerialOut(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    Flush(terminal, r.SerialQueue, r.SerialEnd, r.SerialNext, false);
}

// ---- Start and refresh ----------------------------------------------------------------------

void TTerminals::StartTerminals(const QString& portText, const QString& timeoutText)
{
    // The "$" makes StrToInt read hexadecimal, as in Delphi. Both texts are converted before the
    // switch is touched, so a bad one raises with nothing changed.
    const int port = rtl::StrToInt(QStringLiteral("$") + portText);
    const int timeout = rtl::StrToInt(timeoutText);
    // When the switch refuses, the terminals' records stay as they were.
    if (!switch_.ConfigLpt(port, timeout)) {
        if (ShowMessage) ShowMessage(kConfigFalseMessage);
        return;
    }
    for (int t = 0; t < kTerminals; ++t) {
        // Half-typed input and unsent bytes are dropped. Items still in Pending go when the
        // welcome state runs.
        TTerminalRecord& r = T[size_t(t)];
        r.EscapeStep = 0;
        r.State = stWelcome;
        r.Mask.clear();
        r.Cursor = 1;
        r.InputRunning = false;
        r.PrintQueue.clear();
        r.PrintEnd = r.PrintNext = 1;
        r.SerialQueue.clear();
        r.SerialEnd = r.SerialNext = 1;
        TerminalClear(t);
        TerminalClear(t);
    }
    Started = true;
}

void TTerminals::RefreshTick()
{
    for (TTerminalRecord& r : T) {
        // Zero means no time limit.
        if (r.Countdown == 0) continue;
        if (--r.Countdown == 0) {
            // Expiry does what a key press would do, but the message's input is still open. Left
            // running, it would make the next prompt's BeginTerminalInput return without effect.
            r.InputRunning = false;
            r.State = r.NextState;
        }
    }
}

void TTerminals::Farewell()
{
    // Without a successful start the switch was not configured, so nothing is sent to it.
    if (!Started) return;
    for (int t = 0; t < kTerminals; ++t) {
        TerminalClear(t);
        TerminalDisplay(t, QStringLiteral("Sistema Desativado!"));
    }
}

// ---- The dialogue ---------------------------------------------------------------------------

void TTerminals::Pass()
{
    for (int t = 0; t < kTerminals; ++t) {
        try {
            // The queues go before the step, so a byte queued by Step, such as the scale request,
            // leaves on the next pass.
            FlushSerialOut(t);
            FlushPrintOut(t);
            Step(t);
        } catch (const std::exception& e) {
            // One terminal's fault never stops the others; a send that fails is undone whole.
            if (T[size_t(t)].State == stSend) FailSend(t, QString::fromUtf8(e.what()));
            else if (SendFailed) SendFailed(t, QString::fromUtf8(e.what()));
        }
    }
}

void TTerminals::RemovePending(int terminal)
{
    // The other terminals' items keep their order.
    Pending.erase(std::remove_if(Pending.begin(), Pending.end(),
                                 [terminal](const TEnteredItem& i) { return i.Terminal == terminal; }),
                  Pending.end());
}

void TTerminals::AddItem(int terminal, bool lengthRule)
{
    const TTerminalRecord& r = T[size_t(terminal)];
    TEnteredItem item;
    item.Terminal = terminal;
    // With lengthRule, a text over eight characters is not taken as a quantity: a 13-digit barcode
    // scanned at that prompt counts as 1, while "12345.67", exactly eight, stands. Weights from
    // the scale come without the rule.
    item.Quantidade = lengthRule && r.Quantidade.size() > 8 ? QStringLiteral("1") : r.Quantidade;
    item.Produto = r.Produto;
    // The price is fixed at entry, because the next lookup overwrites r.Preco.
    item.Preco = rtl::CurrToStr(r.Preco);
    Pending.push_back(item);
}

void TTerminals::LookUp(int terminal, const QString& text)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // A 13-character code beginning with 2 is a weighed label. In 2000123012505 the product is
    // looked up as "2000123", the digits are "01250" with a 0 added, and the last digit is not
    // used. The product's barcode must therefore be stored as those seven characters.
    const bool weighed = text.size() == 13 && text.startsWith(QLatin1Char('2'));
    if (weighed) {
        r.PesoChave = Copy(text, 1, 7);
        r.PesoDigitos = Copy(text, 8, 5) + QStringLiteral("0");
    }
    const std::optional<TTerminalProduct> p = FindTerminalProduct(Database, weighed ? r.PesoChave : text);
    // The items entered so far stay. No countdown is set, so the message waits for a key and then
    // the product is asked again.
    if (!p) {
        r.Produto = -1;
        TerminalClear(terminal);
        TerminalDisplay(terminal, QStringLiteral("Produto nao"));
        TerminalPosCur(terminal, 1, 2);
        TerminalDisplay(terminal, QStringLiteral("Localizado!"));
        r.State = stWait;
        r.NextState = stAskProduct;
        BeginTerminalInput(terminal, QStringLiteral("X"));
        return;
    }
    r.Produto = p->Codigo;
    r.Unidade = p->Unidade;
    r.Nome = p->Nome;
    r.Preco = p->Preco;
    // Any unit but "KG" (an empty one too) goes on to the quantity.
    r.State = r.Unidade == QLatin1String("KG") && !weighed ? stAskWeight : stAskQuantity;
}

void TTerminals::Step(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // One state per call. An stAsk state draws its prompt once, opens the input and moves to the
    // state that reads it; that one is entered on each pass until the input ends.
    switch (r.State) {
    case stWelcome:
        TerminalClear(terminal);
        TerminalDisplay(terminal, QStringLiteral("Mirav Rivurudi") + kCrLf + kCrLf + kCrLf);
        TerminalDisplay(terminal, QStringLiteral("Bem Vindo -> ENTER"));
        r.State = stWait;
        r.NextState = stAskComanda;
        BeginTerminalInput(terminal, QStringLiteral("X"));
        r.Mesa.clear();
        // Each way back to the welcome screen, cancelling included, drops the items entered and
        // not sent.
        RemovePending(terminal);
        break;
    case stAskComanda:
        TerminalClear(terminal);
        TerminalDisplay(terminal, QStringLiteral("Comanda:"));
        BeginTerminalInput(terminal, QStringLiteral("99999999"));
        r.State = stComanda;
        r.Itens = 0;
        break;
    case stComanda:
        if (!StepTerminalInput(terminal)) break;
        if (r.Text.isEmpty() || r.Text == CancelMark()) {
            r.State = stWelcome;
        } else {
            r.Comanda = r.Text;
            r.State = stAskMesa;
        }
        break;
    case stAskMesa:
        TerminalClear(terminal);
        TerminalDisplay(terminal, QStringLiteral("Mesa:"));
        BeginTerminalInput(terminal, QStringLiteral("999999"));
        r.State = stMesa;
        r.Itens = 0;
        break;
    case stMesa:
        if (!StepTerminalInput(terminal)) break;
        // A sixth character fills the mask and ends the input by itself, and such a text is
        // refused: 12345 with Enter passes, 123456 is asked again.
        if (r.Text.size() == 6) {
            r.Mesa.clear();
            r.Text.clear();
            r.State = stAskMesa;
        } else {
            // No table is a valid answer; the order is then stored without MesaComanda.
            if (r.Text.isEmpty() || r.Text == CancelMark()) r.Mesa.clear();
            else r.Mesa = r.Text;
            r.State = stAskProduct;
        }
        break;
    case stAskProduct:
        // Digits left from an earlier label would make stAskQuantity take that weight for the next
        // product.
        r.PesoChave.clear();
        r.PesoDigitos.clear();
        TerminalClear(terminal);
        TerminalDisplay(terminal, QStringLiteral("Comanda: ") + r.Comanda + kCrLf);
        if (!r.Mesa.isEmpty()) TerminalDisplay(terminal, QStringLiteral("Mesa: ") + r.Mesa + kCrLf);
        TerminalDisplay(terminal, QStringLiteral("Produto:"));
        BeginTerminalInput(terminal, QStringLiteral("99999999999999"));
        r.State = stProduct;
        // A countdown still running would pull the terminal out of this prompt.
        r.Countdown = 0;
        break;
    case stProduct:
        if (!StepTerminalInput(terminal)) break;
        // Enter on an empty line ends the order: it is sent if it has items, otherwise the
        // terminal returns to the welcome screen. Cancel abandons it even with items entered.
        if (r.Text == CancelMark() || (r.Text.isEmpty() && r.Itens == 0)) r.State = stWelcome;
        else if (r.Text.isEmpty()) r.State = stSend;
        else LookUp(terminal, r.Text);
        break;
    case stAskQuantity:
        if (!r.PesoDigitos.isEmpty()) {
            r.Quantidade = WeighedQuantity(r.PesoDigitos, r.Unidade);
            TerminalClear(terminal);
            TerminalDisplay(terminal, QStringLiteral("Quantidade: ") + r.Quantidade);
            BeginTerminalInput(terminal, QString());
            // Set after BeginTerminalInput, which empties Text; Enter then returns this quantity
            // as if it had been typed.
            r.Text = r.Quantidade;
            r.PesoChave.clear();
            r.PesoDigitos.clear();
        } else {
            TerminalClear(terminal);
            TerminalDisplay(terminal, QStringLiteral("Quantidade:"));
            BeginTerminalInput(terminal, QStringLiteral("XXXXXXXXXXXXX"));
        }
        r.State = stQuantity;
        break;
    case stQuantity:
        if (!StepTerminalInput(terminal)) break;
        if (r.Text == CancelMark()) {
            r.State = stAskProduct;
        } else if (r.Text.isEmpty()) {
            r.State = stAskQuantity;
        } else {
            // Counted together with AddItem, so Itens matches the terminal's items in Pending.
            ++r.Itens;
            r.Quantidade = r.Text;
            TerminalClear(terminal);
            TerminalDisplay(terminal, QStringLiteral("Quantidade:") + r.Quantidade + kCrLf + kCrLf);
            // The label's 8 characters and 12 of the name make 20; the name goes on from its 13th
            // character.
            TerminalDisplay(terminal, QStringLiteral("Produto:") + Copy(r.Nome, 1, 12));
            TerminalDisplay(terminal, Copy(r.Nome, 13, 20));
            BeginTerminalInput(terminal, QStringLiteral("X"));
            AddItem(terminal, true);
            r.State = stWait;
            r.NextState = stAskProduct;
            r.Countdown = 4;
        }
        break;
    case stAskWeight:
        TerminalClear(terminal);
        // Needed on a retry: the input is still running then, BeginTerminalInput changes nothing,
        // and half an answer would run into the next.
        r.Text.clear();
        TerminalDisplay(terminal, QStringLiteral("Aguardando Peso..."));
        QueueSerialOut(terminal, QByteArray(1, char(kScaleRequest)));
        BeginTerminalInput(terminal, ScaleMask());
        r.State = stWeight;
        r.PesoEspera = 0;
        break;
    case stWeight:
        // Counts passes, not time, so the wait grows when passes are slow.
        ++r.PesoEspera;
        if (StepTerminalInput(terminal)) {
            // An empty answer or a cancel falls back to typing the quantity.
            if (r.Text.isEmpty() || r.Text == CancelMark()) {
                r.State = stAskQuantity;
            } else {
                ++r.Itens;
                r.Quantidade = r.Text;
                TerminalClear(terminal);
                TerminalDisplay(terminal, QStringLiteral("Produto:") + r.Nome);
                TerminalPosCur(terminal, 1, 0);
                TerminalDisplay(terminal, QStringLiteral("Quantidade:") + r.Quantidade);
                BeginTerminalInput(terminal, QStringLiteral("X"));
                AddItem(terminal, false);
                r.State = stWait;
                r.NextState = stAskProduct;
                r.Countdown = 4;
            }
        } else if (r.PesoEspera >= kWeightPasses) {
            // No complete answer within kWeightPasses passes: the scale is asked again.
            r.State = stAskWeight;
        }
        break;
    case stSend: Send(terminal); break;
    case stWait:
        // Shared by all messages: a key goes on to NextState, and RefreshTick does the same when a
        // countdown runs out.
        if (!StepTerminalInput(terminal)) break;
        r.State = r.NextState;
        r.Countdown = 0;
        break;
    default: break;
    }
}

void TTerminals::Send(int terminal)
{
    TTerminalRecord& r = T[size_t(terminal)];
    // The terminal's items leave the pending list; what fails below is entered again.
    std::vector<TEnteredItem> staged;
    // Copied in the order of entry, which becomes the order of the item numbers.
    for (const TEnteredItem& i : Pending)
        if (i.Terminal == terminal) staged.push_back(i);
    RemovePending(terminal);

    TMobileOrder order;
    // The number typed at "Comanda:" goes into Mesa, the one at "Mesa:" into MesaComanda. Text
    // that is not a number raises and ends in FailSend.
    order.Mesa = rtl::StrToInt(r.Comanda.trimmed());
    if (!r.Mesa.isEmpty()) order.MesaComanda = rtl::StrToInt(r.Mesa.trimmed());
    for (const TEnteredItem& i : staged) {
        TOrderLine line;
        line.Produto = i.Produto;
        line.Qtde = rtl::RoundDecimals(ReadQuantity(i.Quantidade), 3);
        line.Unit = rtl::RoundDecimals(rtl::StrToCurr(i.Preco.trimmed()), 3);
        // Worked out from the rounded quantity and price, so the stored figures agree: 1.25 x 3.99
        // = 4.9875 is stored as 4.99.
        line.Valor = rtl::Currency(rtl::RoundDecimals(line.Qtde * line.Unit.ToDouble(), 2));
        // Exactly 1000 passes. One line above it refuses the whole order, as nothing has been
        // written yet.
        if (line.Valor > rtl::Currency(1000))
            throw rtl::Exception(QStringLiteral("Total da linha acima de 1000,00: %1").arg(rtl::CurrToStr(line.Valor)));
        order.Lines.push_back(line);
    }
    // Comes after all conversions, so a bad line raises before the database is touched.
    WriteMobileOrder(Database, order);

    TerminalClear(terminal);
    TerminalDisplay(terminal, QStringLiteral("Enviado com Sucesso!") + kCrLf);
    TerminalDisplay(terminal, QStringLiteral("Comanda: ") + r.Comanda + kCrLf);
    if (r.Mesa != QLatin1String("0")) TerminalDisplay(terminal, QStringLiteral("Mesa: ") + r.Mesa + kCrLf);
    TerminalDisplay(terminal, kCrLf);
    // With a single item the record still holds its quantity and name; with more it holds only the
    // last one's, so the count is shown.
    if (r.Itens == 1) {
        TerminalDisplay(terminal, QStringLiteral("Quantidade: ") + r.Quantidade + kCrLf);
        TerminalDisplay(terminal, QStringLiteral("Produto: ") + Copy(r.Nome, 1, 11) + QStringLiteral("\r"));
        TerminalDisplay(terminal, Copy(r.Nome, 12, 20));
    } else {
        TerminalDisplay(terminal, QString::number(r.Itens) + kCrLf);
        TerminalDisplay(terminal, QStringLiteral("Produtos Enviados"));
    }
    // The state changes only now, so Pass treats an exception raised earlier in this method as a
    // failed send.
    r.State = stWait;
    BeginTerminalInput(terminal, QStringLiteral("X"));
    r.Countdown = 4;
    r.NextState = stWelcome;
}

void TTerminals::FailSend(int terminal, const QString& cause)
{
    TTerminalRecord& r = T[size_t(terminal)];
    RemovePending(terminal);
    if (SendFailed) SendFailed(terminal, cause);
    // A connection the error left broken is opened again, so that the next lookups and orders work.
    if (Database) {
        try {
            // RDB$DATABASE always has a row, so this query fails only when something is wrong with
            // the connection or its use. A working connection, which the other terminals share, is
            // left open.
            Database->QueryValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        } catch (const std::exception&) {
            try {
                Database->Close();
                Database->Open();
            } catch (const std::exception& e) {
                // A failed reopening is reported too, and the terminal still gets its message
                // below.
                if (SendFailed) SendFailed(terminal, QString::fromUtf8(e.what()));
            }
        }
    }
    TerminalClear(terminal);
    TerminalDisplay(terminal, QStringLiteral("Falha transmitir.") + kCrLf);
    TerminalDisplay(terminal, QStringLiteral("Lance novamente!") + kCrLf);
    r.State = stWait;
    // Cleared first, since BeginTerminalInput ignores a call while an input is running.
    r.InputRunning = false;
    BeginTerminalInput(terminal, QStringLiteral("X"));
    r.Countdown = 4;
    r.NextState = stWelcome;
}

// ---- Settings -------------------------------------------------------------------------------

QString SettingsKey() { return QStringLiteral("Software\\Mirav\\Ventrax"); }

TVentraxSettings ReadVentraxSettings()
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    const bool open = reg.OpenKeyReadOnly(SettingsKey());
    // If the key cannot be opened, each value reads as empty and the defaults below apply.
    const auto value = [&](const char* name) {
        return open ? reg.ReadString(QString::fromLatin1(name)).trimmed() : QString();
    };
    QString server = value("Servidor");
    QString path = value("Banco");
    const QString user = value("Usuario");
    // Not trimmed like the others: spaces at either end belong to the password.
    QString stored = open ? reg.ReadString(QStringLiteral("Senha")) : QString();
    TVentraxSettings s;
    s.Switch = value("Comutadora");
    if (path.isEmpty()) path = win::DataRoot() + QStringLiteral("/dados/MIRAV.FDB");
    QString password;
    if (!stored.isEmpty()) {
        if (rvd::IsEncryptedSecret(stored)) {
            bool ok = false;
            password = rvd::DecryptSecret(stored, &ok);
            // Stops here instead of trying to connect with a password that could not be read.
            if (!ok)
                throw rtl::Exception(QStringLiteral("A senha do banco de dados do Ventrax não pode ser lida com a "
                                                    "chave desta instalação."));
        } else {
            // A password typed into the registry file is kept encrypted from its first use on.
            password = stored;
            // A second registry object, because reg was opened for reading only. If the key cannot
            // be opened for writing, the password still serves this run.
            win::TRegistry writer;
            writer.RootKey = win::HKEY_LOCAL_MACHINE;
            if (writer.OpenKey(SettingsKey(), true))
                writer.WriteString(QStringLiteral("Senha"), rvd::EncryptSecret(stored));
        }
    }
    // With a server named, the database is "server:path", as in "caixa:/dados/MIRAV.FDB"; without
    // one the path stands alone.
    s.DatabaseParams << QStringLiteral("SERVER NAME=") + (server.isEmpty() ? path : server + QStringLiteral(":") + path)
                     << QStringLiteral("lc_ctype=UTF8") << QStringLiteral("sqldialect=3");
    if (!user.isEmpty()) s.DatabaseParams << QStringLiteral("USER NAME=") + user;
    if (!password.isEmpty()) s.DatabaseParams << QStringLiteral("PASSWORD=") + password;
    return s;
}

// Spaces and case do not matter: " simulador " also selects the simulator.
bool IsSimulatedSwitch(const QString& setting)
{
    return setting.trimmed().compare(QLatin1String("SIMULADOR"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<devices::TTerminalSwitch> OpenSwitch(const QString& setting)
{
    // Tested before the library case, which would take the word as a file name. The caller owns
    // the switch and must keep it as long as the TTerminals that uses it.
    if (IsSimulatedSwitch(setting)) return std::make_unique<devices::TSimulatedSwitch>();
    if (setting.trimmed().isEmpty())
        throw rtl::Exception(
            QStringLiteral("Comutadora não configurada: informe em %1 (HKEY_LOCAL_MACHINE\\%2) o valor "
                           "Comutadora, SIMULADOR ou o arquivo da biblioteca da comutadora.")
                .arg(win::RegistryFileName(), SettingsKey()));
    return std::make_unique<devices::TLibrarySwitch>(setting.trimmed());
}

// Follows the data root, so installations with different roots do not share the socket.
QString SimulatorSocketPath() { return win::DataRoot() + QStringLiteral("/ventrax-terminais.sock"); }

} // namespace ventrax
