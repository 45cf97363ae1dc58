/*
 * Drives the receipt printer code and compares what it emits, byte for byte, with literal ESC/POS
 * sequences. A port name is first mapped to a capture file or to a local TCP server, then the
 * drawer pulse or the TMp2032 calls run against that name, and the captured bytes are read once
 * the port has been closed. Calls that must fail are mixed in with ones that succeed, so the
 * capture also shows that a refusal sent nothing. The text conversion and the barcode builders are
 * tested directly, without a port.
 */
#include "DevicesFixture.h"
#include "platform/devices/CashDrawer.h"
#include "platform/devices/EscPos.h"
#include "platform/devices/MP2032.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

using namespace devices;

using ReceiptPrinterTest = DevicesTest;

TEST_F(ReceiptPrinterTest, DrawerPulseBytesPerPrinterModel)
{
    // The mapping has to exist before the first pulse, because PulseDrawer is given just the
    // port's name.
    MapPorts({QStringLiteral("COM5=gaveta.bin")});
    // The explicit length is needed: the third byte is zero, and a plain C string would end after
    // two bytes.
    const QByteArray epson("\x1B\x70\x00\x25\x50\r\n", 7);
    // The two Bematech models differ in the trailing CR LF. The lower-case name with a trailing
    // blank must select the same model as the tidy one, and NENHUMA or an empty name must send
    // nothing.
    struct Case {
        const char* model;
        QByteArray bytes;
    } cases[] = {
        {"EPSON", epson},
        {"BEMATECH MP20", QByteArray("\x1B\x76\x8C\r\n", 5)},
        {"BEMATECH MP2500", QByteArray("\x1B\x76\x8C", 3)},
        {"DARUMA DR700", epson},
        {"bematech mp2500 ", QByteArray("\x1B\x76\x8C", 3)},
        {"NENHUMA", QByteArray()},
        {"", QByteArray()},
    };
    const QString capture = Path(QStringLiteral("gaveta.bin"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Without this, the models that send nothing would be compared with the bytes of the case
        // before them.
        QFile::remove(capture);
        PulseDrawer(QString::fromLatin1(c.model), QStringLiteral("COM5"));
        EXPECT_EQ(ReadAll(capture), c.bytes);
    }
    // The pulse must leave the port closed. The expected model depends on the table's order: its
    // last Bematech entry is an MP2500.
    EXPECT_FALSE(MP2032().PortOpen());
    EXPECT_EQ(MP2032().Model(), mpMP2500);
}

TEST_F(ReceiptPrinterTest, DrawerPulseOnAbsentPortThrowsAndLeavesLibraryClosed)
{
    for (const char* model : {"EPSON", "BEMATECH MP2500"}) {
        SCOPED_TRACE(model);
        try {
            PulseDrawer(QString::fromLatin1(model), QStringLiteral("GAVETA"));
            // ADD_FAILURE lets the loop go on to the next model, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("não está configurada"))) << e.what();
        }
        EXPECT_FALSE(MP2032().PortOpen());
    }
}

TEST_F(ReceiptPrinterTest, LibraryCallsProduceEscPosOnNetworkPrinter)
{
    QTcpServer server;
    // Port 0 lets the system choose a free port, so the mapping below can be written only after
    // listen has succeeded.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    MapPorts({QStringLiteral("USB=127.0.0.1:%1").arg(server.serverPort())});

    TMp2032 lib;
    ASSERT_EQ(lib.ConfiguraModeloImpressora(mpMP4200), 1);
    ASSERT_EQ(lib.IniciaPorta(QStringLiteral("USB")), 1) << lib.LastError().toStdString();
    EXPECT_EQ(lib.ComandoTX(QByteArray("\x1B\x40\x1B\x76\x8C", 5), 5), 1);
    EXPECT_EQ(lib.BematechTX(QStringLiteral("AÇÃO nº 1\n")), 1);
    // The last two arguments switch on double width (0x20) and emphasis (0x08), so the style byte
    // before the text is 0x28. A second ESC ! with 0 resets the style after it.
    EXPECT_EQ(lib.FormataTX(QStringLiteral("Total"), 2, 0, 0, 1, 1), 1);
    EXPECT_EQ(lib.AcionaGuilhotina(1), 1);
    EXPECT_EQ(lib.AcionaGuilhotina(0), 1);
    EXPECT_EQ(lib.FechaPorta(), 1);

    // The connection is accepted only now, after FechaPorta. The system has queued it and buffered
    // its bytes, so one thread can play both ends.
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray got;
    while (peer->waitForReadyRead(2000) || peer->bytesAvailable()) got += peer->readAll();
    delete peer;
    // In code page 850 Ç is 80, Ã is C7 and º is A7. The cutter's argument is passed through as
    // the last byte of GS V: first 1, then 0.
    const QByteArray expected = QByteArray("\x1B\x40\x1B\x76\x8C", 5) + "A\x80\xC7O n\xA7 1\n" +
                                QByteArray("\x1B\x21\x28Total\x1B\x21\x00", 11) +
                                QByteArray("\x1D\x56\x01\x1D\x56\x00", 6);
    EXPECT_EQ(got.toHex(' '), expected.toHex(' '));
}

TEST_F(ReceiptPrinterTest, LibraryFailuresAnswerZeroWithReason)
{
    TMp2032 lib;
    EXPECT_EQ(lib.ComandoTX("abc", 3), 0);
    EXPECT_EQ(lib.LastError(), QStringLiteral("A porta da impressora não está aberta."));
    EXPECT_EQ(lib.IniciaPorta(QStringLiteral("IMPRESSORA7")), 0);
    EXPECT_TRUE(lib.LastError().contains(QStringLiteral("não está configurada")));
    EXPECT_FALSE(lib.PortOpen());
    EXPECT_EQ(lib.ConfiguraModeloImpressora(42), 0);

    MapPorts({QStringLiteral("LPT1=cupom.bin")});
    ASSERT_EQ(lib.IniciaPorta(QStringLiteral("LPT1")), 1);
    // Together with the refused cut below, this must leave no trace: the capture holds just the
    // two bytes of the accepted command.
    EXPECT_EQ(lib.ComandoTX("abc", 4), 0); // longer than the command
    EXPECT_EQ(lib.ComandoTX("abc", 2), 1);
    EXPECT_EQ(lib.AcionaGuilhotina(2), 0);
    lib.FechaPorta();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("cupom.bin"))), QByteArray("ab"));
}

TEST(EscPosText, PortugueseTextInCodePage850)
{
    EXPECT_EQ(escpos::ToCp850(QStringLiteral("ÇçÃãÕõÉéÁáÍíÓóÚúÂâÊêÔôÀà°ªº")).toHex(' '),
              QByteArray("80 87 c7 c6 e5 e4 90 82 b5 a0 d6 a1 e0 a2 e9 a3 b6 83 d2 88 e2 93 b7 85 f8 a6 a7"));
    // The euro sign has no place in code page 850 and becomes one question mark, so the text keeps
    // its length.
    EXPECT_EQ(escpos::ToCp850(QStringLiteral("R$ 5€ ok")), QByteArray("R$ 5? ok"));
    QByteArray high;
    // The whole upper half must survive the round trip, which proves that no two codes share a
    // character.
    for (int i = 0x80; i < 0x100; ++i) high.append(char(i));
    EXPECT_EQ(escpos::ToCp850(escpos::FromCp850(high)), high);
}

TEST(EscPosBarcode, CodabarSymbolsAndTheirSettings)
{
    // A code without letters gets A as start and stop: "123" becomes "A123A", length 5. Small
    // letters are raised. The literals are split after the length byte because an A right behind
    // it would be read as part of the hex escape.
    struct Case {
        const char* code;
        QByteArray bytes; // empty: refused
    } cases[] = {
        {"123", QByteArray("\x1D\x6B\x47\x05"
                           "A123A",
                           9)},
        {"a12-3b", QByteArray("\x1D\x6B\x47\x06"
                              "A12-3B",
                              10)},
        {"C$:/.+D", QByteArray("\x1D\x6B\x47\x07"
                               "C$:/.+D",
                               11)},
        {"A123", QByteArray()}, // a start without a stop
        {"AB", QByteArray()},
        {"12X4", QByteArray()},
        {"", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(escpos::Codabar(QString::fromLatin1(c.code)).toHex(' '), c.bytes.toHex(' '));
        // The check and the builder must agree: a code is valid exactly when the builder returns
        // bytes.
        EXPECT_EQ(escpos::IsCodabar(QString::fromLatin1(c.code)), !c.bytes.isEmpty());
    }
    // The margin takes two bytes, low byte first: 20 is sent as 14 00.
    EXPECT_EQ(escpos::BarcodeSettings(50, 1, 2, 0, 20).toHex(' '),
              QByteArray("\x1D\x68\x32\x1D\x77\x01\x1D\x48\x02\x1D\x66\x00\x1D\x4C\x14\x00", 16).toHex(' '));
    // Values out of range are corrected, not refused: 999 becomes 255, 9 becomes 6, 7 becomes 3,
    // and both font 5 and margin -1 become 0.
    EXPECT_EQ(escpos::BarcodeSettings(999, 9, 7, 5, -1).toHex(' '),
              QByteArray("\x1D\x68\xFF\x1D\x77\x06\x1D\x48\x03\x1D\x66\x00\x1D\x4C\x00\x00", 16).toHex(' '));
}

TEST_F(ReceiptPrinterTest, VoucherCallsPrintPictureTextAndCodabar)
{
    MapPorts({QStringLiteral("USB=vale.bin")});
    // Three black dots fill one byte from the left, padded with zeros: 11100000, the E0 in the
    // expected bytes. The raster head gives a width of one byte and a height of one row.
    QImage logo(3, 1, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(Path(QStringLiteral("Corvel.bmp"))));

    TMp2032 lib;
    ASSERT_EQ(lib.IniciaPorta(QStringLiteral("USB")), 1);
    EXPECT_EQ(lib.ImprimeBitmap(Path(QStringLiteral("Corvel.bmp")), 1), 1) << lib.LastError().toStdString();
    EXPECT_EQ(lib.ImprimeBitmap(Path(QStringLiteral("outro.bmp")), 0), 0);
    EXPECT_TRUE(lib.LastError().startsWith(QStringLiteral("Arquivo não encontrado: ")));
    EXPECT_EQ(lib.BematechTX(QStringLiteral("VALE\n")), 1);
    EXPECT_EQ(lib.ConfiguraCodigoBarras(50, 1, 2, 0, 20), 1);
    EXPECT_EQ(lib.ImprimeCodigoBarrasCODABAR(QStringLiteral("42")), 1);
    EXPECT_EQ(lib.ImprimeCodigoBarrasCODABAR(QStringLiteral("4X")), 0);
    lib.FechaPorta();
    // The picture is framed by centring on and off. The missing picture and the refused code "4X"
    // add nothing between the pieces.
    const QByteArray expected = QByteArray("\x1B\x61\x01\x1D\x76\x30\x00\x01\x00\x01\x00\xE0\x1B\x61\x00", 15) +
                                "VALE\n" + escpos::BarcodeSettings(50, 1, 2, 0, 20) +
                                QByteArray("\x1D\x6B\x47\x04"
                                           "A42A",
                                           8);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("vale.bin"))).toHex(' '), expected.toHex(' '));
}
