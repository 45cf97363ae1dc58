// The 8X turnstile's frames, the stream decoder, and the client against the loopback controller.

#include "platform/devices/Turnstile8x.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using devices::BuildTurnstileFrame;
using devices::TTurnstileFrameDecoder;

namespace {

// Takes ints so that values above 127 can be listed without narrowing errors; the cast keeps their
// low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// Sockets in this thread make progress only while events are processed, so waiting has to run the
// event loop. The condition is tested before the deadline, so one that already holds passes at
// once.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace

TEST(TurnstileFrame, HeadTextCheckAndTail)
{
    // STX, the length low byte first, the text, the check byte and ETX. The check is the XOR of
    // length and text: 41 ^ 42 ^ 43 gives 40, and with the length 03 it gives 43.
    EXPECT_EQ(BuildTurnstileFrame("ABC"), Bytes({0x02, 0x03, 0x00, 0x41, 0x42, 0x43, 0x43, 0x03}));
    const QByteArray long300 = BuildTurnstileFrame(QString(300, QLatin1Char('x')));
    // Five bytes surround the text. The length 300 is 0x012C, sent as 2C 01.
    ASSERT_EQ(long300.size(), 305);
    EXPECT_EQ(quint8(long300[1]), 0x2C);
    EXPECT_EQ(quint8(long300[2]), 0x01);
    // One byte per character in the Windows code page: "Ã" is 0xC3.
    EXPECT_EQ(BuildTurnstileFrame(QStringLiteral("NÃO")).mid(3, 3), Bytes({'N', 0xC3, 'O'}));
    // 1024 characters is the limit; a longer text throws instead of being cut.
    EXPECT_THROW(BuildTurnstileFrame(QString(1025, QLatin1Char('x'))), rtl::Exception);
}

TEST(TurnstileFrame, DecoderReassemblesSplitsAndDropsBrokenFrames)
{
    const QByteArray a = BuildTurnstileFrame("01+REON+000+0]12345");
    const QByteArray b = BuildTurnstileFrame("01+REON+000+81");
    {
        TTurnstileFrameDecoder d;
        // Four bytes are the head and one character: the decoder keeps them and delivers nothing
        // until the rest arrives.
        EXPECT_TRUE(d.Feed(a.left(4)).isEmpty());
        EXPECT_EQ(d.Feed(a.mid(4)), QStringList({"01+REON+000+0]12345"}));
        EXPECT_EQ(d.Feed(a + b), QStringList({"01+REON+000+0]12345", "01+REON+000+81"}));
        EXPECT_EQ(d.Pending(), 0);
        EXPECT_EQ(d.DroppedFrames() + d.SkippedBytes(), 0);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        int dropped, skipped;
    };
    QByteArray wrongXor = a;
    // The check byte is the last but one; flipping one bit leaves length and ETX intact, so the
    // check alone can reject the frame.
    wrongXor[wrongXor.size() - 2] = char(wrongXor[wrongXor.size() - 2] ^ 0x01);
    QByteArray noEtx = a;
    noEtx[noEtx.size() - 1] = 'x';
    // The length 01 04 reads as 0x0401. It is rejected from the head alone, without waiting for
    // 1025 bytes that may never come.
    const QByteArray tooLong = Bytes({0x02, 0x01, 0x04}); // 1025
    const Case cases[] = {
        // The broken frame's STX is dropped and its other bytes are skipped on the way to b.
        {"wrong check byte", wrongXor + b, 1, int(a.size()) - 1},
        {"no ETX", noEtx + b, 1, int(a.size()) - 1},
        {"length above 1024", tooLong + b, 1, 2},
        {"garbage before STX", QByteArray("lixo") + b, 0, 4},
    };
    for (const Case& c : cases) {
        // A new decoder for each case, so the counters start from zero.
        TTurnstileFrameDecoder d;
        EXPECT_EQ(d.Feed(c.bytes), QStringList({"01+REON+000+81"})) << c.name;
        EXPECT_EQ(d.DroppedFrames(), c.dropped) << c.name;
        EXPECT_EQ(d.SkippedBytes(), c.skipped) << c.name;
    }
}

TEST(TurnstileClient, TalksToTheLoopbackController)
{
    devices::TTurnstile8xSimulator sim;
    devices::TClienteGPRS client;
    client.Host = QStringLiteral("127.0.0.1");
    client.Port = sim.Port();
    bool connected = false;
    QStringList frames;
    // The handlers are set before SetActive, so neither the connection nor an early frame is
    // missed.
    client.OnConnect = [&] { connected = true; };
    client.OnFrame = [&](const QString& t) { frames << t; };
    EXPECT_THROW(client.Send("cedo"), rtl::Exception) << "nothing is sent before the connection";
    client.SetActive(true);
    ASSERT_TRUE(WaitUntil([&] { return connected; }));
    ASSERT_TRUE(sim.WaitConnected());

    // A frame split over two writes and two frames in one write.
    const QByteArray card = BuildTurnstileFrame("01+REON+000+0]00012");
    sim.SendRaw(card.left(5));
    // Waiting until the decoder holds these five bytes ensures that the two writes are not
    // received as one.
    ASSERT_TRUE(WaitUntil([&] { return client.Decoder().Pending() == 5; }));
    sim.SendRaw(card.mid(5) + BuildTurnstileFrame("01+REON+000+81"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(frames, QStringList({"01+REON+000+0]00012", "01+REON+000+81"}));

    client.Send(QStringLiteral("01+REON+00+30]5]BLOQUEADO!}TEMPO ESGOTADO]"));
    ASSERT_TRUE(sim.WaitReceived(1));
    EXPECT_EQ(sim.Received(), QStringList({"01+REON+00+30]5]BLOQUEADO!}TEMPO ESGOTADO]"}));

    client.SetActive(false);
    EXPECT_FALSE(client.Connected());
    // After closing, sending throws just as it did before the connection.
    EXPECT_THROW(client.Send("depois"), rtl::Exception);
}

// Host and port are each left unset in turn, the port as 0. A refused activation must leave the
// client inactive.
TEST(TurnstileClient, RefusesAnUnsetAddressOrPort)
{
    devices::TClienteGPRS client;
    client.Port = 3000;
    EXPECT_THROW(client.SetActive(true), rtl::Exception);
    client.Host = QStringLiteral("127.0.0.1");
    client.Port = 0;
    EXPECT_THROW(client.SetActive(true), rtl::Exception);
    EXPECT_FALSE(client.Active());
}
