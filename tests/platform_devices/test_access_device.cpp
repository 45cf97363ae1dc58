// The access device's records as the library takes them, the device that is not there, and the
// fingerprint files kept for their owner only.

#include "DevicesFixture.h"
#include "platform/devices/AccessDevice.h"
#include "platform/devices/Fingerprint.h"

#include <QFile>
#include <QtEndian>

using namespace devices;

namespace {

qint32 At32(const QByteArray& b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }

TEST(AccessDevice, RecordsArePackedAtTheirOffsets)
{
    TAccessDeviceSimulator lib;
    SConfiguracao c;
    c.Address = QStringLiteral(" 192.168.0. 50 ");
    c.Port = 3000;
    const QByteArray conf = PackConfiguracao(c, lib);
    ASSERT_EQ(conf.size(), 227);
    EXPECT_EQ(lib.TextOf(quint32(At32(conf, 0))), QStringLiteral("192.168.0.50"));
    EXPECT_EQ(At32(conf, 4), 3000);
    EXPECT_EQ(conf.at(12), '\0');
    EXPECT_EQ(At32(conf, 17), 0);
    EXPECT_EQ(At32(conf, 21), 0);
    EXPECT_EQ(At32(conf, 33), 1);
    EXPECT_EQ(At32(conf, 37), 0);
    for (int offset : {8, 13, 25, 29}) EXPECT_TRUE(lib.TextOf(quint32(At32(conf, offset))).isEmpty()) << offset;
    EXPECT_EQ(conf.mid(43), QByteArray(227 - 43, '\0'));

    SItemAcesso item;
    item.Registration = QStringLiteral("57");
    const QByteArray access = PackItemAcesso(item, lib);
    ASSERT_EQ(access.size(), 55);
    EXPECT_EQ(lib.TextOf(quint32(At32(access, 0))), QStringLiteral("57"));
    EXPECT_EQ(access.at(4), '\0');
    EXPECT_EQ(At32(access, 5), 126);
    EXPECT_EQ(access.mid(9), QByteArray(55 - 9, '\0'));
}

TEST(AccessDevice, WithoutTheLibraryNothingConnects)
{
    TKernel kernel;
    SConfiguracao c;
    c.Address = QStringLiteral("10.0.0.1");
    const int handle = kernel.RegisterDevice(c);
    EXPECT_FALSE(kernel.OpenDevice(handle));
    THamster hamster;
    QString tpl;
    EXPECT_FALSE(hamster.Capture(tpl));
    EXPECT_FALSE(kernel.SendAccessItems(handle));
}

class FingerprintFiles : public DevicesTest {};

TEST_F(FingerprintFiles, TemplateFilesAreForTheirOwnerOnly)
{
    const QString isdb = Path(QStringLiteral("clientes.ISDB"));
    const QString fid = Path(QStringLiteral("clientes.FID"));
    // Files left wide open by an older version are narrowed too.
    for (const QString& path : {isdb, fid}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    TNBioBSP bio;
    bio.IndexSearch.AddFIR(QString::fromLatin1(QByteArray("dedo").toBase64()), 5);
    bio.IndexSearch.SaveDBToFile(isdb);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, 0);
    EXPECT_TRUE(WriteOwnerOnlyFile(fid, "5\t1\t1\r\n"));
    const QString fresh = Path(QStringLiteral("novo.FID"));
    EXPECT_TRUE(WriteOwnerOnlyFile(fresh, "x"));
    for (const QString& path : {isdb, fid, fresh})
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << path.toStdString();
    EXPECT_FALSE(WriteOwnerOnlyFile(Path(QStringLiteral("sem/pasta.FID")), "x"));
}

} // namespace
