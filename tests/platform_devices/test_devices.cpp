#include "DevicesFixture.h"
#include "platform/devices/CashDrawer.h"
#include "platform/devices/Fingerprint.h"
#include "platform/devices/LabelPrinter.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/SysUtils.h"

using namespace devices;

namespace {

// A drawer on a serial line: the sensor goes up once the open command arrives.
struct TSimulatedDrawer {
    QStringList opened;
    QByteArray received;
    TPortOpener Opener()
    {
        return [this](const QString& name) {
            opened << name;
            auto port = std::make_unique<TMemoryPort>(name);
            TMemoryPort* raw = port.get();
            raw->onWrite = [this, raw](const QByteArray& data) {
                received += data;
                if (data == QByteArray("\x1B\x76\x8C", 3)) raw->SetDataSetReady(true);
            };
            return port;
        };
    }
};

} // namespace

TEST(CashDrawerDriver, CommandNotation)
{
    EXPECT_EQ(TCashDrawer::ParseCommand(QStringLiteral("#027,v,#140 | Bematech")), QByteArray("\x1B\x76\x8C", 3));
    EXPECT_EQ(TCashDrawer::ParseCommand(QStringLiteral("#27,p,#0,#25,#250")), QByteArray("\x1Bp\x00\x19\xFA", 5));
    EXPECT_EQ(TCashDrawer::ParseCommand(QStringLiteral("AB,#300,#x")), QByteArray("AB#300#x"));
}

TEST(CashDrawerDriver, OpensOnItsOwnPortWhenNotAlreadyOpen)
{
    TSimulatedDrawer sim;
    TCashDrawer drawer(sim.Opener());
    EXPECT_EQ(drawer.Port(), QStringLiteral("COM4"));
    EXPECT_FALSE(drawer.Active());

    drawer.SetPort(QStringLiteral("COM2"));
    if (!drawer.IsOpen()) drawer.Open();
    EXPECT_TRUE(drawer.IsOpen());
    EXPECT_EQ(sim.opened, QStringList{QStringLiteral("COM2")});
    EXPECT_EQ(sim.received, QByteArray("\x1B\x76\x8C", 3));

    drawer.SetPort(QStringLiteral("COM3")); // a new port closes the old one
    EXPECT_FALSE(drawer.Active());
    EXPECT_FALSE(drawer.IsOpen());
    EXPECT_EQ(sim.opened.last(), QStringLiteral("COM3"));
}

using DeviceErrorsTest = DevicesTest;

TEST_F(DeviceErrorsTest, DevicesOnAbsentPortsReportNotConnected)
{
    MapPorts({QStringLiteral("COM1=/dev/mirav-sem-balanca"), QStringLiteral("COM4=/dev/mirav-sem-gaveta")});
    TScale scale;
    TLabelPrinter labels;
    TCashDrawer drawer;
    EXPECT_TRUE(ErrorOf([&] { scale.SetActive(true); }).startsWith(QStringLiteral("Balança não conectada.")));
    EXPECT_FALSE(scale.Active());
    EXPECT_TRUE(
        ErrorOf([&] { labels.SetActive(true); }).startsWith(QStringLiteral("Impressora de etiquetas não conectada.")));
    EXPECT_EQ(ErrorOf([&] { labels.Send("N\n"); }), QStringLiteral("A impressora de etiquetas não está ativa."));
    EXPECT_TRUE(ErrorOf([&] { drawer.IsOpen(); }).contains(QStringLiteral("não foi encontrada")));
    EXPECT_FALSE(drawer.Active());
}

TEST(FingerprintReader, NoReaderOnThisMachine)
{
    EXPECT_FALSE(FingerprintScanner().Connected());
    TNBioBSP bio;
    bio.Device.Open(255);
    EXPECT_NE(bio.Device.ErrorCode, 0);
    bio.Extraction.Capture(1);
    EXPECT_NE(bio.Extraction.ErrorCode, 0);
    EXPECT_TRUE(bio.Extraction.TextEncodeFIR.isEmpty());
}

class FingerprintSimulator : public DevicesTest {
protected:
    void SetUp() override
    {
        DevicesTest::SetUp();
        auto scanner = std::make_unique<TFileFingerprintScanner>();
        scanner_ = scanner.get();
        SetFingerprintScanner(std::move(scanner));
    }
    void TearDown() override
    {
        SetFingerprintScanner(nullptr);
        DevicesTest::TearDown();
    }
    QString Finger(const char* name, const QByteArray& ridges)
    {
        const QString path = Path(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ridges);
        return path;
    }
    // Opens the device, captures the presented finger, closes; the FIR text.
    QString Capture(TNBioBSP& bio, const QString& finger)
    {
        scanner_->PresentFinger(finger);
        bio.Device.Open(255);
        EXPECT_EQ(bio.Device.ErrorCode, 0);
        bio.Extraction.Capture(1);
        bio.Device.Close(255);
        return bio.Extraction.ErrorCode == 0 ? bio.Extraction.TextEncodeFIR : QString();
    }
    TFileFingerprintScanner* scanner_ = nullptr;
};

TEST_F(FingerprintSimulator, EnrolledTemplatesIdentifyTheirUserAfterReload)
{
    const QString ana = Finger("ana.fir", QByteArray("\x01\x02ana\x00", 6));
    const QString bia = Finger("bia.fir", QByteArray("bia\xFF", 4));
    const QString isdb = Path(QStringLiteral("digital.ISDB"));
    {
        TNBioBSP bio;
        bio.IndexSearch.AddFIR(Capture(bio, ana), 7);
        bio.IndexSearch.AddFIR(Capture(bio, ana), 7);
        EXPECT_EQ(bio.IndexSearch.SampleNumber, 2);
        bio.IndexSearch.AddFIR(Capture(bio, bia), 9, 3);
        bio.IndexSearch.SaveDBToFile(isdb);
        ASSERT_EQ(bio.IndexSearch.ErrorCode, 0);
    }
    TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(isdb);
    ASSERT_EQ(bio.IndexSearch.ErrorCode, 0);
    ASSERT_EQ(bio.IndexSearch.Entries().size(), 3);

    bio.IndexSearch.IdentifyUser(Capture(bio, bia), 5);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, 0);
    EXPECT_EQ(bio.IndexSearch.UserID, 9);
    EXPECT_EQ(bio.IndexSearch.FingerID, 3);

    bio.IndexSearch.IdentifyUser(Capture(bio, Finger("outro.fir", "desconhecido")), 5);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, bioNoMatch);
    EXPECT_EQ(bio.IndexSearch.UserID, 0);

    bio.IndexSearch.RemoveData(9, 3, 1);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, 0);
    bio.IndexSearch.IdentifyUser(Capture(bio, bia), 5);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, bioNoMatch);
}

// An index written elsewhere whose finger already has the largest sample number: the next
// enrolment takes a free number instead of overflowing into a negative one.
TEST_F(FingerprintSimulator, LargestSampleNumberInTheIndexDoesNotOverflow)
{
    const QString ana = Finger("ana.fir", "ana");
    const QString isdb = Finger("cheio.ISDB", "7\t1\t2147483647\t" + QByteArray("antiga").toBase64() + "\n");
    TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(isdb);
    ASSERT_EQ(bio.IndexSearch.ErrorCode, 0);
    for (int expected : {1, 2}) {
        bio.IndexSearch.AddFIR(Capture(bio, ana), 7, 1);
        EXPECT_EQ(bio.IndexSearch.ErrorCode, 0);
        EXPECT_EQ(bio.IndexSearch.SampleNumber, expected);
    }
    bio.IndexSearch.SaveDBToFile(isdb);
    TNBioBSP again;
    again.IndexSearch.LoadDBFromFile(isdb);
    ASSERT_EQ(again.IndexSearch.ErrorCode, 0);
    QList<int> samples;
    for (const auto& e : again.IndexSearch.Entries()) samples << e.SampleNumber;
    EXPECT_EQ(samples, (QList<int>{2147483647, 1, 2}));
}

TEST_F(FingerprintSimulator, UnreadableFingerAndIndexFileAreErrors)
{
    TNBioBSP bio;
    EXPECT_TRUE(Capture(bio, Path(QStringLiteral("nenhum.fir"))).isEmpty());
    EXPECT_EQ(bio.Extraction.ErrorCode, bioCaptureFailed);

    bio.IndexSearch.LoadDBFromFile(Path(QStringLiteral("ausente.ISDB")));
    EXPECT_EQ(bio.IndexSearch.ErrorCode, bioFileError);
    const QString bad = Finger("ruim.ISDB", "7\t1\t1\tAAEC\n7\tum\t1\tAAEC\n");
    bio.IndexSearch.LoadDBFromFile(bad);
    EXPECT_EQ(bio.IndexSearch.ErrorCode, bioFileError);
    EXPECT_TRUE(bio.IndexSearch.Entries().isEmpty());
}

TEST(Integrador, NotConnectedHereAndTheSimulatorSplitsItsReplies)
{
    rvd::TRvdIntegrador real;
    real.SetParametro("cUF", "35");
    try {
        real.Enviar(1);
        FAIL() << "o envio sem aparelho devia falhar";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Integrador fiscal não conectado"));
    }

    rvd::TRvdIntegradorSimulado sim;
    sim.RespostasRoteiro = {"a|b|c", "x"};
    sim.SetNomeMetodo("EnviarDados", true);
    sim.SetParametro("dados", "AAA");
    sim.SetParametro("DADOS", "BBB"); // names without letter case: replaced
    EXPECT_EQ(sim.Enviar(7), "a|b|c");
    EXPECT_EQ(sim.Respostas(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(sim.Pedidos.value(0), "Rvd|EnviarDados|7|H|dados=BBB");
    sim.Enviar(8);
    sim.Enviar(9);
    EXPECT_EQ(sim.Respostas(), QStringList{"x"}); // the last scripted reply repeats
    sim.Clear();
    EXPECT_TRUE(sim.Parametros().isEmpty());
    EXPECT_TRUE(sim.Respostas().isEmpty());
}
