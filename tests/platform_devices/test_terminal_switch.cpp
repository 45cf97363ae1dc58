// The microterminal switch: the simulator's terminals, its socket for other processes, and the
// loader of a switch library.

#include "platform/devices/TerminalSwitch.h"
#include "platform/devices/TerminalSwitchSocket.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLibrary>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using devices::TSimulatedSwitch;

// Display text is split into lines at CR LF, and echoed keys are appended to the last line.
TEST(TerminalSimulator, DisplayKeepsLinesAndClears)
{
    TSimulatedSwitch s;
    s.Dll_Display(4, "Comanda: 12\r\nMesa: 3\r\nProduto:");
    s.Dll_Echo(4, '7');
    s.Dll_Echo(4, '8');
    // Key 8 is a backspace: it takes the 8 echoed before it off the line, leaving "Produto:7".
    s.Dll_Echo(4, 8);
    EXPECT_EQ(s.DisplayLines(4), QStringList({"Comanda: 12", "Mesa: 3", "Produto:7"}));
    EXPECT_TRUE(s.DisplayLines(5).isEmpty()) << "terminals keep their own displays";
    s.Dll_Clear(4);
    s.Dll_Display(4, "Produto nao");
    // Moving to row 1 makes the next text a line of its own, although neither text holds a line
    // break.
    s.Dll_PosCur(4, 1, 2);
    s.Dll_Display(4, "Localizado!");
    EXPECT_EQ(s.DisplayLines(4), QStringList({"Produto nao", "Localizado!"}));
    EXPECT_EQ(s.LastPosCur(4), qMakePair(1, 2));
    // Checked before the next Dll_Clear, which would raise the count to 2.
    EXPECT_EQ(s.ClearCount(4), 1);
    // Latin-1 bytes read back as their characters.
    s.Dll_Clear(4);
    s.Dll_Display(4, QByteArray("P\xe3o"));
    EXPECT_EQ(s.DisplayLines(4), QStringList({QStringLiteral("Pão")}));
}

TEST(TerminalSimulator, KeysEscapedFormAndTranscript)
{
    TSimulatedSwitch s;
    s.PushKeys(2, "12");
    s.PushEscaped(2, 0x5C);
    s.PushEscaped(2, 0x00);
    QByteArray got;
    // Dll_Get answers 0 when no key is waiting, so 0 cannot travel as a key. That is why a zero
    // byte needs the escaped form.
    for (uint8_t k = s.Dll_Get(2); k != 0; k = s.Dll_Get(2)) got.append(char(k));
    // Two plain keys plus three bytes for each of the two escaped values: 2 + 3 + 3. The escapes
    // therefore begin at positions 2 and 5.
    ASSERT_EQ(got.size(), 8);
    EXPECT_EQ(got.left(2), "12");
    // Each escaped byte: 92, then halves that are never 0 nor 92, carrying the byte's halves.
    for (int at : {2, 5}) {
        EXPECT_EQ(uint8_t(got[at]), 92);
        EXPECT_NE(uint8_t(got[at + 1]), 92);
        EXPECT_NE(uint8_t(got[at + 1]), 0);
        EXPECT_NE(uint8_t(got[at + 2]), 92);
    }
    // The value is rebuilt from the high half of the first byte and the low half of the second:
    // 0x50 + 0x0C gives 0x5C. The remaining halves are filler that keeps the bytes off 0 and 92.
    EXPECT_EQ((uint8_t(got[3]) & 0xF0) + (uint8_t(got[4]) & 0x0F), 0x5C);
    EXPECT_EQ((uint8_t(got[6]) & 0xF0) + (uint8_t(got[7]) & 0x0F), 0x00);
    EXPECT_EQ(s.Dll_Get(40), 0) << "a terminal past 31 has nothing";
    s.ConfigResult = false;
    // The scripted refusal still records the port and the transcript entry; the transcript writes
    // 0x378 in decimal, 888.
    EXPECT_FALSE(s.ConfigLpt(0x378, 500));
    EXPECT_EQ(s.ConfigPort, 0x378);
    EXPECT_EQ(s.Transcript().back(), "ConfigLpt(888,500)");
    // Key '1' is 49. Pushing keys leaves no entry, so the first one is the first Dll_Get.
    EXPECT_EQ(s.Transcript().front(), "Dll_Get(2)=49");
}

TEST(TerminalSimulator, PrinterAndSerialAcceptAsScripted)
{
    TSimulatedSwitch s;
    // Terminal 1 refuses twice and then accepts. Refused offers are counted but not printed: four
    // offers, two characters on paper.
    s.RefusePrinter(1, 2);
    EXPECT_FALSE(s.Dll_Print(1, 'a'));
    EXPECT_FALSE(s.Dll_Print(1, 'a'));
    EXPECT_TRUE(s.Dll_Print(1, 'a'));
    EXPECT_TRUE(s.Dll_Print(1, 'b'));
    EXPECT_EQ(s.Printed(1), "ab");
    EXPECT_EQ(s.PrintOffers(1), 4);
    // A count of -1 refuses without end, until a new count replaces it.
    s.RefuseSerial(1, -1);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(s.Dll_Serial(1, 'x'));
    s.RefuseSerial(1, 0);
    EXPECT_TRUE(s.Dll_Serial(1, 'y'));
    EXPECT_EQ(s.SerialOut(1), "y");
}

TEST(TerminalSimulator, ScaleAnswersAfterItsPolls)
{
    TSimulatedSwitch s;
    // Two polls must come back empty after the request before the answer starts.
    s.SetScale(3, "1.5", 2);
    EXPECT_EQ(s.Dll_Get(3), 0) << "no request yet";
    // The byte 0x05 sent to the serial line is the request; before it the scale puts nothing among
    // the keys.
    ASSERT_TRUE(s.Dll_Serial(3, 0x05));
    EXPECT_EQ(s.Dll_Get(3), 0);
    EXPECT_EQ(s.Dll_Get(3), 0);
    // The digits come framed by 02 and 03, then 0 again. The expected literal is split because the
    // digit 1 would otherwise join the hex escape.
    QByteArray got;
    for (uint8_t k = s.Dll_Get(3); k != 0; k = s.Dll_Get(3)) got.append(char(k));
    EXPECT_EQ(got, QByteArray("\x02"
                              "1.5"
                              "\x03"));
    // A scale that never answers.
    s.SetScale(3, "2.0", -1);
    ASSERT_TRUE(s.Dll_Serial(3, 0x05));
    for (int i = 0; i < 500; ++i) ASSERT_EQ(s.Dll_Get(3), 0);
}

// The simulator is touched by the server in the test's own thread; the client thread just carries
// a line out and an answer back.
class TerminalSocket : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TSimulatedSwitch simulator;
    // A client in another thread, as another process would be; the server answers in this one.
    QJsonObject Send(const QString& line)
    {
        QJsonObject answer;
        // Set after the answer is stored, it ends the event loop below. That loop must keep
        // running meanwhile, because the server answers from it.
        std::atomic<bool> done{false};
        std::thread client([&] {
            answer = devices::SwitchSocketCommand(dir.path() + "/s.sock", line);
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Joined before the answer is returned, since the thread refers to locals of this call.
        client.join();
        return answer;
    }
};

TEST_F(TerminalSocket, CommandsReachTheTerminals)
{
    devices::TSwitchSocketServer server(simulator, dir.path() + "/s.sock");
    // Key codes are decimal: 49, 50 and 13 are '1', '2' and carriage return.
    EXPECT_TRUE(Send("TECLAS 7 49 50 13")["ok"].toBool());
    EXPECT_TRUE(Send("TEXTO 7 ab c")["ok"].toBool());
    EXPECT_TRUE(Send("ESCAPADO 7 200")["ok"].toBool());
    // Three key codes, the four characters of "ab c" with its blank, and one escaped value of
    // three bytes.
    EXPECT_EQ(simulator.PendingKeys(7), 3 + 4 + 3);
    EXPECT_TRUE(Send("BALANCA 2 1.250 5")["ok"].toBool());
    simulator.Dll_Display(7, "Mirav Rivurudi\r\n\r\n\r\nBem Vindo -> ENTER");
    const QJsonObject shown = Send("VISOR 7");
    EXPECT_TRUE(shown["ok"].toBool());
    EXPECT_EQ(shown["linhas"].toArray().last().toString(), "Bem Vindo -> ENTER");
}

TEST_F(TerminalSocket, WhatItDoesNotUnderstandChangesNothing)
{
    devices::TSwitchSocketServer server(simulator, dir.path() + "/s.sock");
    struct Case {
        const char* line;
        const char* error;
    };
    // Commands are case-sensitive, terminals run from 0 to 31 and key codes from 1 to 255. In
    // "TECLAS 3 49 256" a good code comes before the bad one, so the line must be checked whole
    // before a key is queued. A backslash is refused in the weight: it is byte 92, the escape
    // mark.
    const Case cases[] = {
        {"APAGA 3", "Comando desconhecido"},
        {"teclas 3 49", "Comando desconhecido"},
        {"TECLAS 32 49", "Terminal inválido"},
        {"TECLAS x 49", "Terminal inválido"},
        {"TECLAS 3 49 256", "Código de tecla inválido"},
        {"TECLAS 3 49 0", "Código de tecla inválido"},
        {"TECLAS 3 4a", "Código de tecla inválido"},
        {"TECLAS 3", "Uso: TECLAS"},
        {"TEXTO 3 caf\u00e9\u20ac", "fora do ISO-8859-1"},
        {"ESCAPADO 3 300", "Uso: ESCAPADO"},
        {"BALANCA 3 1\\2 4", "Dígitos de peso inválidos"},
        {"", "Comando desconhecido"},
    };
    for (const Case& c : cases) {
        const QJsonObject answer = Send(QString::fromUtf8(c.line));
        EXPECT_FALSE(answer["ok"].toBool()) << c.line;
        EXPECT_TRUE(answer["erro"].toString().contains(QString::fromUtf8(c.error)))
            << c.line << ": " << answer["erro"].toString().toStdString();
    }
    // Run after the whole table, over every terminal, so a key queued by any refused line shows up
    // here.
    for (int t = 0; t < 32; ++t) EXPECT_EQ(simulator.PendingKeys(t), 0) << t;
}

TEST(TerminalLibrary, LoadsTheNineCallsOfALibrary)
{
    TSimulatedSwitch simulator;
    devices::TLibrarySwitch library(QStringLiteral(SWITCH_LIBRARY));
    // A second handle on the same file reaches the copy already loaded by the switch above, so
    // what is bound through it serves the calls of that switch.
    QLibrary binder(QStringLiteral(SWITCH_LIBRARY));
    auto bind = reinterpret_cast<void (*)(devices::TTerminalSwitch*)>(binder.resolve("SwitchLibrary_Bind"));
    ASSERT_NE(bind, nullptr);
    // From here on the library forwards to the simulator, so this has to come before the first
    // call through it.
    bind(&simulator);
    simulator.ConfigResult = true;
    EXPECT_TRUE(library.ConfigLpt(0x378, 500));
    simulator.PushKey(5, 'k');
    EXPECT_EQ(library.Dll_Get(5), 'k');
    EXPECT_EQ(library.Dll_Get(5), 0);
    library.Dll_Display(5, "Mesa:");
    library.Dll_Echo(5, '4');
    library.Dll_PosCur(5, 1, 2);
    library.Dll_Display(5, "x");
    // The same display rules as on the simulator itself, now observed through the library's calls.
    EXPECT_EQ(simulator.DisplayLines(5), QStringList({"Mesa:4", "x"}));
    library.Dll_Clear(5);
    EXPECT_TRUE(simulator.DisplayLines(5).isEmpty());
    simulator.RefusePrinter(5, 1);
    EXPECT_FALSE(library.Dll_Print(5, 'p'));
    EXPECT_TRUE(library.Dll_Print(5, 'p'));
    EXPECT_TRUE(library.Dll_Serial(5, 0x05));
    EXPECT_EQ(simulator.SerialOut(5), QByteArray(1, 0x05));
    library.Dll_Close();
    EXPECT_TRUE(simulator.Closed);
}

TEST(TerminalLibrary, AMissingLibraryOrCallIsNamed)
{
    try {
        devices::TLibrarySwitch missing(QStringLiteral("/nenhum/libwtechlpt.so"));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "loaded a library that does not exist";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().contains("/nenhum/libwtechlpt.so")) << e.Message().toStdString();
    }
    // A library without the switch's calls (the C library itself).
    try {
        // This one loads, so the error must come from looking up the calls, and it names
        // ConfigLpt.
        devices::TLibrarySwitch other(QStringLiteral("libc.so.6"));
        FAIL() << "took a library without the calls";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().contains("ConfigLpt")) << e.Message().toStdString();
    }
}
