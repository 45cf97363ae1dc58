// The terminals' input and output layer on the simulated switch: keys with their escape rule,
// masked input, decimal alignment, the serial and printer queues, the start and the refresh.

#include "platform/devices/TerminalSwitch.h"
#include "platform/rtl/SysUtils.h"
#include "programs/ventrax/uTerminaisParalelaRules.h"

#include <gtest/gtest.h>

#include <functional>

using devices::TSimulatedSwitch;
using ventrax::TTerminals;

namespace {

// The echoes the terminal got, as text ("\b" for a step back).
QString Echoes(const TSimulatedSwitch& s, int terminal)
{
    // Each echo is logged as "Dll_Echo(2,57)". Cutting the prefix leaves "57)", chopping the
    // bracket leaves 57, which becomes the character 9. The comma belongs to the prefix so that
    // terminal 1 does not also match the calls of terminal 10.
    QString out;
    const QString prefix = QStringLiteral("Dll_Echo(%1,").arg(terminal);
    for (const QString& call : s.Transcript())
        if (call.startsWith(prefix)) {
            const int code = call.mid(prefix.size()).chopped(1).toInt();
            out += code == 8 ? QStringLiteral("\\b") : QString(QChar(code));
        }
    return out;
}

// Steps the input until it ends or the keys run out; true when it ended.
bool Type(TTerminals& t, TSimulatedSwitch& s, int terminal, const QByteArray& keys)
{
    // All keys are queued first and then stepped one at a time. When the input ends early, the
    // keys after the ending one stay queued. A false result means that the keys ran out while the
    // input was still open.
    s.PushKeys(terminal, keys);
    while (s.PendingKeys(terminal) > 0)
        if (t.StepTerminalInput(terminal)) return true;
    return false;
}

} // namespace

TEST(TerminalInput, KeysMasksQueuesAndStart)
{
    // Each case gets its own switch and terminals, so the terminal numbers used below need not
    // differ between cases.
    struct Case {
        const char* name;
        std::function<void(TSimulatedSwitch&, TTerminals&)> check;
    };
    const Case cases[] = {
        {"92, 0x34, 0x2A give 0x3A",
         [](TSimulatedSwitch& s, TTerminals& t) {
             // 0x5c is the 92 that opens the escape. A read that only collects part of it returns
             // 0, the same as no key, and the third read delivers the one combined key. EscapeStep
             // must be back at 0, or the next plain key would be taken as part of an escape.
             s.PushKeys(1, QByteArray("\x5c\x34\x2a"));
             EXPECT_EQ(t.ReadTerminalKey(1), 0);
             EXPECT_EQ(t.ReadTerminalKey(1), 0);
             EXPECT_EQ(t.ReadTerminalKey(1), 0x3A);
             EXPECT_EQ(t.T[1].EscapeStep, 0);
         }},
        {"92, 92, 0x41, 0x42 give 0x42: a second 92 starts the escape again",
         [](TSimulatedSwitch& s, TTerminals& t) {
             // Had the second 92 counted as a value of the first escape, the key would already
             // come out at the third read. Instead the pair is 0x41 and 0x42, and the fourth read
             // delivers.
             s.PushKeys(1, QByteArray("\x5c\x5c\x41\x42"));
             for (int i = 0; i < 3; ++i) EXPECT_EQ(t.ReadTerminalKey(1), 0);
             EXPECT_EQ(t.ReadTerminalKey(1), 0x42);
         }},
        {"the sixth digit of 999999 ends the input",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(2, "999999");
             EXPECT_FALSE(Type(t, s, 2, "99999"));
             // The step runs before the flag is read, so this also checks that a step with no key
             // waiting leaves the input open.
             EXPECT_TRUE(t.StepTerminalInput(2) == false && t.T[2].InputRunning);
             // The full mask ends the input by itself; no Enter is sent.
             EXPECT_TRUE(Type(t, s, 2, "9"));
             EXPECT_EQ(t.T[2].Text, "999999");
             EXPECT_FALSE(t.T[2].InputRunning);
             EXPECT_EQ(Echoes(s, 2), "999999");
         }},
        {"127 on an empty input ends it with the cancel mark",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(3, "99999999");
             EXPECT_TRUE(Type(t, s, 3, "\x7f"));
             // The mark is the character 127 itself in Text, which lets a caller tell a cancel
             // from typed digits.
             EXPECT_EQ(t.T[3].Text, QString(QChar(127)));
         }},
        {"127 on a partly typed input erases it, one 8 per position",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(3, "99999999");
             // Three digits move the cursor from 1 to 4. The 127 takes it back to 1 with three
             // echoes of 8 and leaves the input running, unlike 127 at the first position.
             EXPECT_FALSE(Type(t, s, 3, "123\x7f"));
             EXPECT_TRUE(t.T[3].InputRunning);
             EXPECT_EQ(t.T[3].Text, "");
             EXPECT_EQ(t.T[3].Cursor, 1);
             EXPECT_EQ(Echoes(s, 3), "123\\b\\b\\b");
             // Enter ends the input before the mask is full, here with one of eight positions
             // used.
             EXPECT_TRUE(Type(t, s, 3, "4\r"));
             EXPECT_EQ(t.T[3].Text, "4");
         }},
        {"backspace at the first position does nothing; further on it erases one",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(4, "XXXX");
             EXPECT_FALSE(Type(t, s, 4, "\x08"));
             EXPECT_EQ(Echoes(s, 4), "");
             // Cursor counts from 1, so 1 means that nothing has been typed.
             EXPECT_EQ(t.T[4].Cursor, 1);
             // A and B bring the cursor to 3; the backspace returns it to 2 and takes the B out of
             // Text.
             EXPECT_FALSE(Type(t, s, 4, "AB\x08"));
             EXPECT_EQ(t.T[4].Text, "A");
             EXPECT_EQ(t.T[4].Cursor, 2);
             EXPECT_EQ(Echoes(s, 4), "AB\\b");
         }},
        {"the scale's mask: 2, '1', '.', '5', 3 give 1.5, nothing echoed",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(5, ventrax::ScaleMask());
             // The literal is split because a hex escape takes every hex digit that follows:
             // written together, the 1 of "1.5" would join the 02. The bytes 2 and 3 frame the
             // number and do not enter Text.
             EXPECT_TRUE(Type(t, s, 5,
                              QByteArray("\x02"
                                         "1.5"
                                         "\x03")));
             EXPECT_EQ(t.T[5].Text, "1.5");
             EXPECT_EQ(Echoes(s, 5), "");
         }},
        {"\".\" in a \"9\" mask with a decimal point right-aligns the typed number",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(6, "9999.99");
             // The mask has four places before the point. The 12 moves to places 3 and 4, the
             // point is place 5, and the cursor goes on to 6. The display shows the point, while
             // Text leaves it out.
             EXPECT_FALSE(Type(t, s, 6, "12."));
             EXPECT_EQ(t.T[6].Text, "  12");
             EXPECT_EQ(t.T[6].Cursor, 6);
             EXPECT_EQ(s.DisplayLines(6), QStringList({"  12."}));
             // The two decimals fill places 6 and 7 and end the input. Whoever reads "  1234" must
             // put the point back before the last two digits.
             EXPECT_TRUE(Type(t, s, 6, "34"));
             EXPECT_EQ(t.T[6].Text, "  1234");
         }},
        {"masks A and * take only their characters; * echoes stars",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.BeginTerminalInput(7, "AA**");
             // The A places refuse "a" and "1", so small letters are not turned into capitals; the
             // * places refuse "x". A refused key is not echoed and does not use up a place.
             EXPECT_TRUE(Type(t, s, 7, "a1BC7x9"));
             EXPECT_EQ(t.T[7].Text, "BC79");
             EXPECT_EQ(Echoes(s, 7), "BC**");
         }},
        {"100 queued bytes go 30, 30, 30, 10; the fifth pass resets the queue",
         [](TSimulatedSwitch& s, TTerminals& t) {
             // One pass sends at most 30 bytes, so a long text is spread over several passes.
             t.QueueSerialOut(8, QByteArray(100, 'z'));
             for (int expected : {30, 60, 90, 100}) {
                 t.FlushSerialOut(8);
                 EXPECT_EQ(s.SerialOut(8).size(), expected);
             }
             // SerialEnd is the position after the last byte, counted from 1: 100 bytes give 101.
             // It keeps this value after the last byte has gone, because only a pass that finds
             // nothing left to send resets the queue.
             EXPECT_EQ(t.T[8].SerialEnd, 101);
             t.FlushSerialOut(8);
             EXPECT_EQ(t.T[8].SerialEnd, 1);
             EXPECT_EQ(t.T[8].SerialNext, 1);
             EXPECT_TRUE(t.T[8].SerialQueue.isEmpty());
         }},
        {"50 refusals in a row end a pass and the refused byte waits",
         [](TSimulatedSwitch& s, TTerminals& t) {
             t.T[9].PrintQueue = "abc";
             // PrintEnd also points one past the last byte, so three bytes need 4.
             t.T[9].PrintEnd = 4;
             // Of the 60 refusals the first pass uses 50 and stops. The second uses the other 10
             // and then gets the three bytes accepted, starting with the same "a", which makes 63
             // offers.
             s.RefusePrinter(9, 60);
             t.FlushPrintOut(9);
             EXPECT_EQ(s.PrintOffers(9), 50);
             EXPECT_EQ(s.Printed(9), "");
             t.FlushPrintOut(9);
             EXPECT_EQ(s.Printed(9), "abc");
             EXPECT_EQ(s.PrintOffers(9), 50 + 10 + 3);
         }},
        {"ConfigLpt false shows the message and leaves the started flag false",
         [](TSimulatedSwitch& s, TTerminals& t) {
             QStringList shown;
             t.ShowMessage = [&](const QString& m) { shown << m; };
             s.ConfigResult = false;
             // The odd state is a marker: a reset would turn it to 0.
             t.T[0].State = 6;
             t.StartTerminals("378", "500");
             // The port text is read as hexadecimal and the time-out as decimal: "378" is 888,
             // "500" is 500.
             EXPECT_EQ(s.ConfigPort, 0x378);
             EXPECT_EQ(s.ConfigTimeout, 500);
             EXPECT_EQ(shown, QStringList({"Wtechlpt.dll retornou false\rVeja configuração de arquivo INI\rCaso "
                                           "comutadora paralela teste funcionamento!"}));
             EXPECT_FALSE(t.Started);
             EXPECT_EQ(t.T[0].State, 6) << "no terminal reset";
             EXPECT_EQ(s.ClearCount(0), 0);
         }},
        {"a good start resets every terminal and clears each display twice",
         [](TSimulatedSwitch& s, TTerminals& t) {
             // 31 is the last terminal, so a reset loop that stopped one short would leave these
             // values standing.
             t.T[31].State = 9;
             t.T[31].InputRunning = true;
             t.QueueSerialOut(31, "xy");
             t.StartTerminals("3BC", "20");
             EXPECT_EQ(s.ConfigPort, 0x3BC);
             EXPECT_TRUE(t.Started);
             EXPECT_EQ(t.T[31].State, 0);
             EXPECT_FALSE(t.T[31].InputRunning);
             EXPECT_EQ(t.T[31].SerialEnd, 1);
             for (int i = 0; i < 32; ++i) EXPECT_EQ(s.ClearCount(i), 2) << i;
         }},
        {"a port or time-out that is not a number stops the start before the switch",
         [](TSimulatedSwitch& s, TTerminals& t) {
             EXPECT_THROW(t.StartTerminals("37G", "500"), rtl::EConvertError);
             // The port is valid here, yet ConfigPort keeps its -1: both texts are converted
             // before the switch is configured.
             EXPECT_THROW(t.StartTerminals("378", "x"), rtl::EConvertError);
             EXPECT_EQ(s.ConfigPort, -1);
             EXPECT_FALSE(t.Started);
         }},
        {"a countdown reaching 0 ends the input and moves to the next state",
         [](TSimulatedSwitch&, TTerminals& t) {
             t.BeginTerminalInput(10, "X");
             t.T[10].State = 99;
             t.T[10].NextState = 6;
             // The first tick leaves one to go, the second reaches 0 and switches to NextState.
             // The third must not count below 0 or switch again.
             t.T[10].Countdown = 2;
             t.RefreshTick();
             EXPECT_EQ(t.T[10].State, 99);
             t.RefreshTick();
             EXPECT_EQ(t.T[10].State, 6);
             EXPECT_FALSE(t.T[10].InputRunning);
             t.RefreshTick();
             EXPECT_EQ(t.T[10].Countdown, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is declared first because the terminals work on it and must be destroyed
        // before it.
        TSimulatedSwitch s;
        TTerminals t(s);
        c.check(s, t);
    }
}

TEST(TerminalInput, WeighedQuantityAndItemLine)
{
    // With UN and KG the number comes out divided by 10000, 12340 giving 1,234; with BL it is
    // divided by 10, 30 giving 3,000. Three decimals and a comma are kept even for zero.
    EXPECT_EQ(ventrax::WeighedQuantity("012340", "UN"), "1,234");
    EXPECT_EQ(ventrax::WeighedQuantity("012340", "KG"), "1,234");
    EXPECT_EQ(ventrax::WeighedQuantity("000030", "BL"), "3,000");
    EXPECT_EQ(ventrax::WeighedQuantity("000000", "UN"), "0,000");
    // Quantity and value are handed over as finished text and appear unchanged, decimal comma
    // included.
    EXPECT_EQ(ventrax::ItemLine({3, "2", 17, "12,5"}), "3 Quantidade: 2 Codigo: 17 Valor: 12,5");
}
