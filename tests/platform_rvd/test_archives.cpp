/*
 * Checks the gzip, zlib and raw deflate helpers and the zip archive functions, largely by packing
 * bytes and unpacking them again. The decompressors report failure with an empty result and an ok
 * flag, and can take an error text and a size cap. TRvdZip collects entries and writes the archive
 * in Save; ZipList, ZipExtract and ZipReadEntry then open it by its path.
 */
#include "platform/rvd/RvdCompress.h"
#include "platform/rvd/RvdZip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;

namespace {

// Random bytes hardly compress and the run of 'a' shrinks to almost nothing, so both cases are
// covered and the total still gets smaller. The fixed seed gives the same bytes on each call.
QByteArray Sample()
{
    QByteArray data;
    QRandomGenerator gen(42);
    for (int i = 0; i < 20000; ++i) data += char(gen.bounded(256));
    data += QByteArray(50000, 'a'); // compressible part
    return data;
}

// A failed ASSERT returns from this helper alone: the test is marked as failed, but its body goes
// on.
void WriteFile(const QString& path, const QByteArray& data)
{
    // QFile::open does not create folders, so they must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(RvdCompress, RoundTrips)
{
    const QByteArray data = Sample();
    bool ok = false;
    const QByteArray gz = GZipCompress(data);
    EXPECT_EQ(uchar(gz[0]), 0x1f);
    EXPECT_EQ(uchar(gz[1]), 0x8b);
    EXPECT_LT(gz.size(), data.size());
    EXPECT_EQ(GZipDecompress(gz, &ok), data);
    EXPECT_TRUE(ok);
    const QByteArray z = ZLibCompress(data, 9);
    EXPECT_EQ(ZLibDecompress(z, &ok), data);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DeflateRawDecompress(DeflateRawCompress(data), &ok), data);
    // UnZipAuto is not told the format and has to tell gzip, zlib and raw deflate apart by the
    // data.
    EXPECT_EQ(UnZipAuto(gz), data);
    EXPECT_EQ(UnZipAuto(z), data);
    EXPECT_EQ(UnZipAuto(DeflateRawCompress(data)), data);
    // An empty result is also the right answer for empty content, so callers need ok to tell it
    // from a failure.
    EXPECT_EQ(GZipDecompress(GZipCompress(QByteArray()), &ok), QByteArray());
    // Two gzip members in one file read as one text, as gzip itself does.
    EXPECT_EQ(GZipDecompress(GZipCompress("abc") + GZipCompress("def"), &ok), QByteArray("abcdef"));
    EXPECT_TRUE(ok);
}

TEST(RvdCompress, DamagedInputFails)
{
    const QByteArray gz = GZipCompress(Sample());
    // Starts as true, so the check below proves that the call itself cleared it.
    bool ok = true;
    EXPECT_TRUE(GZipDecompress(gz.left(gz.size() / 2), &ok).isEmpty());
    EXPECT_FALSE(ok);
    QByteArray flipped = gz;
    // A gzip member ends with four CRC bytes and four length bytes, so size - 6 falls inside the
    // CRC. The data still inflates without an error, and just the checksum shows the damage.
    flipped[flipped.size() - 6] = char(flipped[flipped.size() - 6] ^ 0x55); // CRC
    EXPECT_TRUE(GZipDecompress(flipped, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ZLibDecompress("not zlib", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

// An independent reader finds format errors that a round trip through our own pair of functions
// would hide.
TEST(RvdCompress, GzipReadableByGzipTool)
{
    const QString gzip = QStandardPaths::findExecutable("gzip");
    if (gzip.isEmpty()) GTEST_SKIP() << "gzip not installed";
    const QByteArray data = Sample();
    QProcess p;
    p.start(gzip, {"-dc"});
    ASSERT_TRUE(p.waitForStarted(5000));
    p.write(GZipCompress(data));
    // gzip reads until its input ends. With the channel left open it would keep waiting, and
    // waitForFinished would time out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), data);
}

TEST(RvdCompress, OutputStopsAtTheSizeCap)
{
    const QByteArray zeros(1024 * 1024, '\0'); // a thousand to one: the shape of a bomb
    // The unpackers share one signature, so the table can call them through a pointer. Default
    // arguments do not apply through a pointer, so each call passes all four.
    const struct {
        const char* kind;
        QByteArray packed;
        QByteArray (*unpack)(const QByteArray&, bool*, QString*, qint64);
    } cases[] = {
        {"gzip", GZipCompress(zeros), &GZipDecompress},
        {"gzip members", GZipCompress(zeros.left(600 * 1024)) + GZipCompress(zeros.left(600 * 1024)), &GZipDecompress},
        {"zlib", ZLibCompress(zeros), &ZLibDecompress},
        {"deflate", DeflateRawCompress(zeros), &DeflateRawDecompress},
        {"auto", GZipCompress(zeros), &UnZipAuto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bool ok = true;
        QString error;
        // The cap is one byte below 1 MiB. In the members row each part is 614400 bytes and fits,
        // but together they make 1228800, so the cap has to count the whole output.
        EXPECT_TRUE(c.unpack(c.packed, &ok, &error, 1024 * 1024 - 1).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QString::fromUtf8("Conteúdo descompactado passa do limite de 1048575 bytes"));
        // A cap equal to the size must pass. The std::string makes this a comparison of text and
        // not of two pointers.
        const qint64 whole = c.kind == std::string("gzip members") ? 1200 * 1024 : 1024 * 1024;
        EXPECT_EQ(c.unpack(c.packed, &ok, &error, whole).size(), whole);
        EXPECT_TRUE(ok);
    }
}

TEST(RvdZip, ExtractionStopsAtTheSizeCap)
{
    QTemporaryDir tmp;
    TRvdZip zip;
    zip.ZipFileName = tmp.filePath("grande.zip");
    zip.AddData(QByteArray(300 * 1024, 'a'), "a.txt");
    zip.AddData(QByteArray(300 * 1024, 'b'), "b.txt");
    ASSERT_TRUE(zip.Save());
    const struct {
        qint64 cap;
        bool ok;
        bool a, b;
    } cases[] = {
        {600 * 1024, true, true, true},
        {500 * 1024, false, true, false}, // the whole extraction counts
        {100 * 1024, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        // Each cap gets its own folder, so files from an earlier round cannot satisfy the checks.
        const QString dest = tmp.filePath(QString::number(c.cap));
        QString error;
        // With a cap of 500 KiB, a.txt uses 300 and leaves 200, too little for b.txt. The finished
        // a.txt stays, and the entry that failed leaves no file behind.
        EXPECT_EQ(ZipExtract(zip.ZipFileName, dest, "*", &error, c.cap), c.ok) << error.toStdString();
        if (!c.ok) { EXPECT_TRUE(error.contains("passa do limite")) << error.toStdString(); }
        EXPECT_EQ(QFile::exists(dest + "/a.txt"), c.a);
        EXPECT_EQ(QFile::exists(dest + "/b.txt"), c.b);
        bool ok = true;
        // Here the cap applies to the one entry read, so b.txt plays no part.
        EXPECT_EQ(ZipReadEntry(zip.ZipFileName, "a.txt", &ok, c.cap).size(), c.a ? 300 * 1024 : 0);
        EXPECT_EQ(ok, c.a);
    }
}

TEST(RvdZip, WriteListReadBack)
{
    QTemporaryDir tmp;
    const QByteArray big = Sample();
    const QByteArray xml = QString::fromUtf8("<nfe>ação</nfe>").toUtf8();
    WriteFile(tmp.filePath("src/a.bin"), big);
    WriteFile(tmp.filePath("src/sub/b.xml"), xml);
    WriteFile(tmp.filePath("src/sub/c.txt"), "ignorado");

    TRvdZip zip;
    zip.ZipFileName = tmp.filePath("out.zip");
    zip.CompressionLevel = 9;
    // Names are stored relative to the folder, giving sub/b.xml, and the mask leaves out c.txt.
    // AddFile keeps the file name alone.
    zip.AddFolder(tmp.filePath("src"), "*.xml");
    zip.AddFile(tmp.filePath("src/a.bin"));
    zip.AddData("em memória", QString::fromUtf8("memória.txt"));
    ASSERT_TRUE(zip.Save()) << zip.LastError().toStdString();
    // Save clears the collected entries, so the object can be used again below without adding the
    // old ones twice.
    EXPECT_EQ(zip.Count(), 0);

    QStringList names;
    for (const TZipEntryInfo& e : ZipList(zip.ZipFileName)) names << e.Name;
    // Sorted because the order inside the archive is not what is being checked.
    names.sort();
    EXPECT_EQ(names, QStringList({"a.bin", QString::fromUtf8("memória.txt"), "sub/b.xml"}));

    ASSERT_TRUE(ZipExtract(zip.ZipFileName, tmp.filePath("dest/novo")));
    QFile a(tmp.filePath("dest/novo/a.bin"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), big);
    QFile b(tmp.filePath("dest/novo/sub/b.xml"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), xml);
    bool ok = false;
    EXPECT_EQ(ZipReadEntry(zip.ZipFileName, QString::fromUtf8("memória.txt"), &ok),
              QString::fromUtf8("em memória").toUtf8());
    EXPECT_TRUE(ok);

    // Updating an archive replaces the entry of the same name.
    zip.AddData("novo", "a.bin");
    ASSERT_TRUE(zip.Save());
    EXPECT_EQ(ZipReadEntry(zip.ZipFileName, "a.bin"), QByteArray("novo"));
    // Still three: the second Save kept the other entries and did not store a.bin twice.
    EXPECT_EQ(ZipList(zip.ZipFileName).size(), 3);

    // Extracting with a mask only writes the matching files.
    ASSERT_TRUE(ZipExtract(zip.ZipFileName, tmp.filePath("mask"), "*.xml"));
    EXPECT_TRUE(QFile::exists(tmp.filePath("mask/sub/b.xml")));
    EXPECT_FALSE(QFile::exists(tmp.filePath("mask/a.bin")));
}

TEST(RvdZip, EntriesCannotLeaveTheTarget)
{
    QTemporaryDir tmp;
    TRvdZip zip;
    zip.ZipFileName = tmp.filePath("evil.zip");
    zip.AddData("fora", "../fora.txt");
    // This name begins with a plain folder but climbs two levels, ending above the target, so a
    // look at the start of the name is not enough.
    zip.AddData("fora2", "ok/../../fora2.txt");
    zip.AddData("dentro", "dentro.txt");
    ASSERT_TRUE(zip.Save());
    QString error;
    // The result is false, yet dentro.txt is written: a refused entry does not stop the others.
    EXPECT_FALSE(ZipExtract(zip.ZipFileName, tmp.filePath("dest"), "*", &error));
    EXPECT_TRUE(error.contains("../fora.txt"));
    // The target is tmp/dest, so a file that got out through ../ would appear here.
    EXPECT_FALSE(QFile::exists(tmp.filePath("fora.txt")));
    EXPECT_FALSE(QFile::exists(tmp.filePath("fora2.txt")));
    EXPECT_TRUE(QFile::exists(tmp.filePath("dest/dentro.txt")));
}

TEST(RvdZip, MissingOrDamagedArchive)
{
    QTemporaryDir tmp;
    QString error;
    EXPECT_TRUE(ZipList(tmp.filePath("nao-existe.zip"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    WriteFile(tmp.filePath("lixo.zip"), "isto não é zip");
    EXPECT_FALSE(ZipExtract(tmp.filePath("lixo.zip"), tmp.filePath("d"), "*", &error));
    TRvdZip zip;
    zip.ZipFileName = tmp.filePath("x.zip");
    zip.AddFile(tmp.filePath("nao-existe.txt"));
    // A missing source file shows up as a failed Save, and LastError names it.
    EXPECT_FALSE(zip.Save());
    EXPECT_TRUE(zip.LastError().contains("nao-existe.txt"));
}
