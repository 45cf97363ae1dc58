#include "DevicesFixture.h"
#include "platform/devices/RvdETQ.h"

using devices::TLabelElement;
using devices::TRvdETQ;

namespace {

TLabelElement Text(int orientation, int font, int h, int v, int vertical, int horizontal, const QString& text)
{
    TLabelElement e;
    e.Orientation = orientation;
    e.Font = font;
    e.MultH = h;
    e.MultV = v;
    e.Vertical = vertical;
    e.Horizontal = horizontal;
    e.Text = text;
    return e;
}

TLabelElement Bars(int orientation, const QString& type, int wide, int narrow, int vertical, int horizontal,
                   const QString& text, int height, int show)
{
    TLabelElement e;
    e.Barcode = true;
    e.Orientation = orientation;
    e.Type = type;
    e.WideBar = wide;
    e.NarrowBar = narrow;
    e.Vertical = vertical;
    e.Horizontal = horizontal;
    e.Text = text;
    e.Height = height;
    e.ShowCode = show;
    return e;
}

} // namespace

// One element per line of each language, as the printers' programming references write them.
TEST(LabelCommands, RecordsOfEachLanguage)
{
    struct Case {
        devices::TLabelLanguage language;
        TLabelElement element;
        QByteArray record;
    } cases[] = {
        // PPLA: rotation, font or type, width and height multipliers, 3 digits, row, column, data.
        {devices::etqPPLA, Text(0, 2, 2, 2, 190, 5, "ARROZ"), "122200001900005ARROZ\r"},
        {devices::etqPPLA, Text(3, 1, 1, 2, 0, 680, "www"), "211200000000680www\r"},
        {devices::etqPPLA, Text(1, 3, 12, 4, 15, 250, "x"), "43C400000150250x\r"},
        {devices::etqPPLA, Bars(0, "F", 4, 2, 65, 5, "7891234567895", 90, 1), "1F42090006500057891234567895\r"},
        {devices::etqPPLA, Bars(2, "O", 3, 3, 57, 170, "123", 30, 2), "3o3303000570170123\r"},
        // Positions that fall off the label are placed on its edge.
        {devices::etqPPLA, Text(0, 2, 1, 1, -5, 12000, "z"), "121100000009999z\r"},
        // A line end in a name would end the record and start a command of its own.
        {devices::etqPPLA, Text(0, 2, 1, 1, 1, 1, "A\r\x02LB"), "121100000010001A  LB\r"},
        // PPLB and EPL2: x, y, rotation, font, multipliers, reverse, quoted data.
        {devices::etqPPLB, Text(0, 3, 2, 2, 20, 5, "FEIJÃO \"1kg\""), "A5,20,0,3,2,2,N,\"FEIJ\xC3O \\\"1kg\\\"\"\n"},
        {devices::etqEPL2, Text(2, 4, 1, 1, 145, 172, "C:\\X"), "A172,145,2,4,1,1,N,\"C:\\\\X\"\n"},
        {devices::etqPPLB, Text(3, 1, 1, 2, 0, 950, "w"), "A950,0,1,1,1,2,N,\"w\"\n"},
        {devices::etqPPLB, Text(1, 1, 1, 1, 0, 0, "a\nP9"), "A0,0,3,1,1,1,N,\"a P9\"\n"},
        // Barcodes: narrow then wide bar, height, digits shown (B) or not (N).
        {devices::etqPPLB, Bars(0, "E30", 3, 2, 55, 0, "0789123456789", 23, 1),
         "B0,55,0,E30,2,3,23,B,\"0789123456789\"\n"},
        {devices::etqEPL2, Bars(0, "1A", 2, 2, 95, 55, "2000123", 90, 2), "B55,95,0,1A,2,2,90,N,\"2000123\"\n"},
    };
    for (const Case& c : cases) {
        const QByteArray all = devices::LabelCommands(c.language, {c.element}, false, 1, 0);
        EXPECT_TRUE(all.contains(c.record)) << c.record.toStdString() << " in " << all.toStdString();
    }
}

TEST(LabelCommands, FrameOfALabel)
{
    const std::vector<TLabelElement> one{Text(0, 2, 1, 1, 10, 20, "X")};
    EXPECT_EQ(devices::LabelCommands(devices::etqPPLA, one, true, 1, 600),
              QByteArray("\x02Q\r\x02"
                         "f600\r\x02L\rD11\r121100000100020X\rQ0001\rE\r"));
    EXPECT_EQ(devices::LabelCommands(devices::etqPPLA, {}, false, 3, 0), QByteArray("\x02L\rD11\rQ0003\rE\r"));
    EXPECT_EQ(devices::LabelCommands(devices::etqEPL2, one, true, 1, 600),
              QByteArray("\nN\nA20,10,0,2,1,1,N,\"X\"\nP1\n"));
    EXPECT_EQ(devices::LabelCommands(devices::etqPPLB, {}, false, 2, 600), QByteArray("\nP2\n"));
    EXPECT_THROW(devices::LabelCommands(devices::etqZPL, one, true, 1, 0), rtl::Exception);
}

class LabelComponent : public DevicesTest {};

TEST_F(LabelComponent, EachPrintSendsItsLabelThroughThePort)
{
    const QString file = Path("etiquetas.prn");
    TRvdETQ etq;
    etq.Modelo = devices::etqPPLB;
    etq.Porta = file;
    etq.LimparMemoria = true;
    EXPECT_FALSE(ErrorOf([&] { etq.ImprimirTexto(0, 1, 1, 1, 0, 0, "antes"); }).isEmpty());
    etq.Ativar();
    etq.ImprimirTexto(0, 3, 1, 1, 45, 5, "LOJA");
    etq.Imprimir(1, 600);
    etq.ImprimirBarras(0, "1A", 2, 2, 34, 120, "123", 12, 2);
    etq.Imprimir(1, 600);
    etq.Desativar();
    EXPECT_EQ(ReadAll(file), QByteArray("\nN\nA5,45,0,3,1,1,N,\"LOJA\"\nP1\n\nN\nB120,34,0,1A,2,2,12,N,\"123\"\nP1\n"));

    // The model is taken at activation; elements placed and not printed go with the deactivation.
    etq.Modelo = devices::etqPPLA;
    etq.Ativar();
    etq.ImprimirTexto(0, 1, 1, 1, 0, 0, "perdido");
    etq.Desativar();
    etq.Ativar();
    etq.Imprimir();
    etq.Desativar();
    EXPECT_TRUE(ReadAll(file).endsWith("\x02Q\r\x02L\rD11\rQ0001\rE\r"));

    etq.Porta = Path("nao/existe/porta.prn");
    EXPECT_TRUE(ErrorOf([&] { etq.Ativar(); }).startsWith("Impressora de etiquetas não conectada."));
    EXPECT_FALSE(etq.Ativo());
}
