// The 7X device's records as the vendor's server takes them, and the fake behind TKernel.

#include "platform/devices/Kernel7x.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace K = devices::kernel7x;

namespace {
qint32 At(const QByteArray& b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }
} // namespace

TEST(Kernel7xRecords, PackedInTheServersOrder)
{
    K::TFakeKernel7x fake;
    const QByteArray c = K::PackComConfig({QStringLiteral(" 10.0.0.5 "), 3000}, fake);
    ASSERT_EQ(c.size(), K::kSComConfigSize);
    EXPECT_EQ(fake.TextOf(quint32(At(c, 0))), "10.0.0.5");
    EXPECT_EQ(At(c, 4), 3000);
    // The fixed members: 0 at 12, 17 and 37, 1 at 21 and 33, a 16-bit 0 at 41.
    EXPECT_EQ(c[12], 0);
    EXPECT_EQ(At(c, 17), 0);
    EXPECT_EQ(At(c, 21), 1);
    EXPECT_EQ(At(c, 33), 1);
    EXPECT_EQ(At(c, 37), 0);
    EXPECT_EQ(c[41], 0);
    EXPECT_EQ(c[42], 0);
    for (int textAt : {8, 13, 25, 29}) EXPECT_EQ(fake.TextOf(quint32(At(c, textAt))), "") << textAt;

    const QByteArray reply = K::PackResposta({2, QStringLiteral("Acesso Liberado DIVIRTA-SE!"), 10}, fake);
    ASSERT_EQ(reply.size(), K::kSRespostaSize);
    EXPECT_EQ(At(reply, 0), 2);
    EXPECT_EQ(fake.TextOf(quint32(At(reply, 4))), "Acesso Liberado DIVIRTA-SE!");
    EXPECT_EQ(quint8(reply[8]), 10);
    const QByteArray release = K::PackRelease({2, 10});
    ASSERT_EQ(release.size(), K::kReleaseCommandSize);
    EXPECT_EQ(At(release, 0), 2);
    EXPECT_EQ(quint8(release[4]), 10);
}

TEST(Kernel7xRecords, EventsReachTheComponentOnTheirThread)
{
    auto fake = std::make_shared<K::TFakeKernel7x>();
    K::SetDriverFactory([fake] { return fake; });
    {
        K::TKernel kernel;
        QList<K::SRegistro> read;
        kernel.OnRegistro = [&](K::TKernel* sender, int thread) {
            read << sender->ReadEvent(thread);
            sender->SendReply(thread, {0, QStringLiteral("Criança"), 10});
        };
        fake->Fire(0, QStringLiteral("000123"), 4);
        fake->Fire(9, QString(), 5);
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0].Card, "000123");
        EXPECT_EQ(read[0].Event, 0);
        EXPECT_EQ(read[1].Event, 9);
        EXPECT_EQ(fake->Calls, (QStringList{"ReadEvent 4", "SendReply 4 0 10", "ReadEvent 5", "SendReply 5 0 10"}));
        EXPECT_EQ(fake->Replies[0].Text, QStringLiteral("Criança"));
    }
    K::SetDriverFactory(nullptr);
    K::TKernel bare;
    int device = -1;
    EXPECT_FALSE(bare.OpenDevice({QStringLiteral("10.0.0.5"), 3000}, device)) << "no vendor server here";
    EXPECT_FALSE(bare.ReadDeviceConfiguration(device));
    EXPECT_ANY_THROW(bare.ReleaseTurnstile(0, {1, 10}));
}
