// The point-of-sale screen's pure routines.

#include "pos/cadVendaMercadoRules.h"

#include <gtest/gtest.h>

using namespace cadVendaMercadoRules;

// The program folder comes out of the database path by dropping the file name and the folder that
// holds it. A LOCALHOST prefix leaves a plain local path, while drive C: of another host turns
// into a share: SERVIDOR:C:\MIRAV\DADOS\BANCO.FDB gives \\SERVIDOR\MIRAV\. A path without a host
// keeps its forward slashes. Each result ends in a separator.
TEST(PosRules, DataFolderFromTheServerName)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"LOCALHOST:C:\\MIRAV\\DADOS\\BANCO.FDB", "C:\\MIRAV\\"},
        {"SERVIDOR:C:\\MIRAV\\DADOS\\BANCO.FDB", "\\\\SERVIDOR\\MIRAV\\"},
        {"SERVIDOR:D:\\MIRAV\\DADOS\\BANCO.FDB", "\\\\SERVIDOR:D:\\MIRAV\\"},
        {"/var/lib/mirav/dados/banco.fdb", "/var/lib/mirav/"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder)) << c.path;
}

TEST(PosRules, CashLabelAndTableKind)
{
    // The register number is padded with zeros to three digits, so 7 shows as 007. A longer number
    // is kept whole, and an empty one falls back to 001.
    EXPECT_EQ(CashLabel("7", 1), QStringLiteral("CAIXA: 007 SÉRIE: 1"));
    EXPECT_EQ(CashLabel("1234", 2), QStringLiteral("CAIXA: 1234 SÉRIE: 2"));
    EXPECT_EQ(CashLabel("", 1), QStringLiteral("CAIXA: 001 SÉRIE: 1"));
    EXPECT_EQ(TableKind("M", false), "M");
    EXPECT_EQ(TableKind("M", true), "N");
    EXPECT_EQ(TableWarningText(2, "Comanda", "15"), QStringLiteral("Encontrada 2 Comandade nº15 em aberto!"));
}

TEST(PosRules, TableFieldByTheKindOfTable)
{
    // Kind and business together choose the look. With kind M the business decides the seller's
    // caption, Garçon for LANCHONETE and Vendedor for RESTAURANTE. V disables just the field, N
    // disables field, caption and transfer, and an empty kind leaves all three enabled.
    const struct {
        const char* kind;
        const char* business;
        const char* caption;
        int width;
        bool field, label, transfer, comanda;
        const char* seller;
    } cases[] = {
        {"M", "LANCHONETE", "Mesa/Comanda", 155, true, true, true, false, "Garçon"},
        {"M", "RESTAURANTE", "Mesa/Comanda", 155, true, true, true, false, "Vendedor"},
        {"C", "LANCHONETE", "Cartão", 0, true, true, true, true, ""},
        {"P", "", "Comanda / Pulseira", 155, true, true, true, false, ""},
        {"V", "", "Venda", 0, false, true, true, false, ""},
        {"N", "LANCHONETE", "", 0, false, false, false, false, ""},
        {"", "", "", 0, true, true, true, false, ""},
    };
    for (const auto& c : cases) {
        const TTableFieldLook look = TableFieldLook(QString::fromUtf8(c.kind), QString::fromUtf8(c.business));
        EXPECT_EQ(look.Caption, QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(look.Width, c.width) << c.kind;
        EXPECT_EQ(look.FieldEnabled, c.field) << c.kind;
        EXPECT_EQ(look.CaptionEnabled, c.label) << c.kind;
        EXPECT_EQ(look.TransferEnabled, c.transfer) << c.kind;
        EXPECT_EQ(look.ComandaShown, c.comanda) << c.kind;
        // Kind M stands in two rows, so a failure names the business too.
        EXPECT_EQ(look.SellerCaption, QString::fromUtf8(c.seller)) << c.kind << c.business;
    }
}

TEST(PosRules, QuantitySyntax)
{
    // A weighed code is a 2 followed by the product code padded to six digits: 45 becomes 2, then
    // 000045.
    EXPECT_EQ(WeighedCode("45"), "2000045");
    EXPECT_EQ(WeighedCode("123456"), "2123456");
    // Leaving the quantity field empty or at 0 gives 1. The limit of 10000 is still a quantity;
    // 10001 is taken for a product code typed in the wrong field, so it moves to the code and the
    // quantity returns to 1.
    const struct {
        const char* typed;
        const char* quantity;
        const char* moved;
    } exits[] = {{"", "1", ""}, {"0", "1", ""}, {"2,5", "2,5", ""}, {"10000", "10000", ""}, {"10001", "1", "10001"}};
    for (const auto& e : exits) {
        const TQuantityExit r = QuantityExit(e.typed);
        EXPECT_EQ(r.Quantity, e.quantity) << e.typed;
        EXPECT_EQ(r.MovedCode, e.moved) << e.typed;
    }
    EXPECT_EQ(StepQuantity("2", 1), "3");
    // Steps keep the decimal comma and the fraction.
    EXPECT_EQ(StepQuantity("2,5", -1), "1,5");
    EXPECT_EQ(StepQuantity("1", -1), "1"); // would not stay above 0
    // An empty quantity counts as 1 before the step, hence 2.
    EXPECT_EQ(StepQuantity("", 1), "2");
    // The key filter looks at the text already typed: a first comma passes, a second is refused.
    EXPECT_TRUE(CodeKeyPasses(',', "12"));
    EXPECT_FALSE(CodeKeyPasses(',', "1,2"));
    EXPECT_FALSE(CodeKeyPasses('a', ""));
    EXPECT_TRUE(CodeKeyPasses('*', "3"));
    EXPECT_FALSE(QuantityKeyPasses(' ', ""));
    EXPECT_FALSE(QuantityKeyPasses(',', "2,"));
}

TEST(PosRules, ScaleLabels)
{
    // The label starts with 2 and the next six digits, 001230, are the product. When those six are
    // all zeros, the first seven digits of the label come back instead.
    EXPECT_EQ(ScaleLabelProduct("2001230012345", "MERCADO", false, false), "001230");
    EXPECT_EQ(ScaleLabelProduct("2000000012345", "MERCADO", false, false), "2000000");
    // With the third argument set, the snack bar gets seven digits, the leading 2 included.
    EXPECT_EQ(ScaleLabelProduct("2001230012345", "LANCHONETE", true, false), "2001230");
    // The last argument shortens the code to the five digits 00123, padded to six with a zero in
    // front.
    EXPECT_EQ(ScaleLabelProduct("2001230012345", "MERCADO", false, true), "000123");
    // An empty result means the barcode is no scale label: the business does not use them, or, as
    // below, the code does not start with 2.
    EXPECT_EQ(ScaleLabelProduct("2001230012345", "FERRAGENS", false, false), "");
    EXPECT_EQ(ScaleLabelProduct("7891000000011", "MERCADO", false, false), "");
}

TEST(PosRules, StockStepsByCase)
{
    // Sale: out; cancelled: back; a return puts back and its cancelled line takes out again.
    const struct {
        bool cancelled, returned;
        double sign;
        const char* log;
    } cases[] = {{false, false, -1, "VENDA PDV 12"},
                 {true, false, 1, "DEV.ITEM PDV 12"},
                 {false, true, 1, "DEV.ITEM PDV 12"},
                 {true, true, -1, "VENDA PDV 12"}};
    for (const auto& c : cases) {
        const auto s = StockSteps(c.cancelled, c.returned, "MERCADORIA PARA REVENDA", false, 0, false, 3, 12);
        // Stops the test here, since the checks below index the first step.
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].Quantity, 3 * c.sign);
        EXPECT_EQ(s[0].LogText, c.log);
        // The reason goes with steps that take stock out, not with those that put it back.
        EXPECT_EQ(s[0].WithReason, c.sign < 0);
    }
    // A finished product yields two steps in a fixed order, components first and then the depot.
    const auto finished = StockSteps(false, false, "PRODUTO ACABADO", true, 2, true, 5, 7);
    ASSERT_EQ(finished.size(), 2);
    EXPECT_TRUE(finished[0].Components);
    EXPECT_EQ(finished[0].LogText, "VENDA PROD.ACABADO 7");
    EXPECT_EQ(finished[0].Quantity, -2); // QTDE_BAIXAR over QTDE
    EXPECT_TRUE(finished[1].Depot);
    EXPECT_EQ(StockSteps(true, false, "PRODUTO ACABADO", false, 0, false, 1, 7)[0].LogText, "CANC.PDV PROD.ACABADO 7");
}

TEST(PosRules, PreviewValueAndStock)
{
    SaleLines::TProductRow p;
    p.ValorFixo = "S";
    p.VlVenda = 10;
    p.QtAtacado = 12;
    p.VlVendaAtacado = 96;
    p.BarrasCaixa = "17890001";
    p.Custo = 4;
    p.PcLucro = 50;
    EXPECT_DOUBLE_EQ(PreviewValue(p, 2, "123"), 20);
    // The wholesale value is the price of the whole box of 12, not of one unit.
    EXPECT_DOUBLE_EQ(PreviewValue(p, 12, "123"), 96);      // wholesale from the box quantity
    // Here the quantity counts boxes: 2 x 96 = 192, although 2 is below the wholesale quantity.
    EXPECT_DOUBLE_EQ(PreviewValue(p, 2, "17890001"), 192); // by the box barcode
    p.ValorFixo = "N";
    // Without a fixed price the sale value of 10 is ignored: 4 plus 50% is 6, times 2 is 12.
    EXPECT_DOUBLE_EQ(PreviewValue(p, 2, "123"), 12); // cost and margin
    EXPECT_EQ(PreviewValueText(p, 2, "123"), "VALOR: 12,00");
    EXPECT_DOUBLE_EQ(StockPerUnit(24, 12), 2);
    EXPECT_DOUBLE_EQ(StockPerUnit(24, 0), 24); // no package size: no division by 0
    EXPECT_EQ(PreviewStockText(2.5, "KG"), "QTDE ESTOQUE: 2,50 KG");
    EXPECT_EQ(PreviewStockText(7, "UN"), "QTDE ESTOQUE: 07 UN");
    // A unit other than KG is shown as a whole number of at least two digits with UN; 2.5 rounds
    // up to 03.
    EXPECT_EQ(PreviewStockText(2.5, "L"), "QTDE ESTOQUE: 03 UN");
}

TEST(PosRules, ScaleStates)
{
    // Negative values are state codes of the scale, not weights. A code without a text of its own,
    // such as -7, asks to try again, and just the positive weight counts as stable.
    const struct {
        double weight;
        const char* text;
        bool stable;
    } cases[] = {{1.25, "Peso OK!", true},       {-10, "Sobrepeso!", false},    {-2, "Peso Negativo!", false},
                 {-1, "Peso Oscilando!", false}, {0, "Coloque o peso!", false}, {-7, "Tente novamente!", false}};
    for (const auto& c : cases) {
        const TScaleStatus s = ScaleStatus(c.weight);
        EXPECT_EQ(s.Text, c.text);
        EXPECT_EQ(s.Stable, c.stable);
        // Colours are in VCL order, blue-green-red, so 0x0000FF is red and 0x00FF00 green.
        EXPECT_EQ(s.Color, c.stable ? 0x00FF00 : 0x0000FF);
    }
}

TEST(PosRules, RunningTotalsAndRestToPay)
{
    // AfterLine returns new totals and leaves its argument alone, so each result must be carried
    // into the next call. Net is gross less discount: 20 - 1 = 19, plus 10 is 29.
    TSaleTotals t = AfterLine({}, {20, 2, 1, 19, 0});
    t = AfterLine(t, {10, 1, 0, 10, 0});
    EXPECT_EQ(t.TotalBruto, rtl::Currency(30));
    EXPECT_DOUBLE_EQ(t.TotItens, 3);
    EXPECT_EQ(t.TotalLiquido, rtl::Currency(29));
    // The same line is passed again with its cancelled quantity as the last value, which takes its
    // amounts out: gross 30 - 10, items 3 - 1, net 29 - 10. The cancelled total runs negative.
    t = AfterLine(t, {10, 1, 0, 10, 1}); // the second line cancelled
    EXPECT_EQ(t.TotalBruto, rtl::Currency(20));
    EXPECT_DOUBLE_EQ(t.TotItens, 2);
    EXPECT_EQ(t.TotalLiquido, rtl::Currency(19));
    EXPECT_EQ(t.TotRestante, rtl::Currency(19));
    EXPECT_EQ(t.TotalCancelado, rtl::Currency(-10));
    // Service is charged on the full total, not on the 70 still owed after the partial payment.
    EXPECT_EQ(RestToPay(100, 30, 12, true, true, 10), "80,00");  // 10% of 100 + 70
    EXPECT_EQ(RestToPay(100, 30, 600, true, true, 10), "70,00"); // delivery numbers pay no service
    EXPECT_EQ(RestToPay(100, 30, 0, false, true, 10), "70,00");
    // A null amount counts as zero: 100 - 30 - 5 = 65.
    EXPECT_EQ(CashInDrawer(100, 30, QVariant(), 5), rtl::Currency(65));
}

TEST(PosRules, SessionMessages)
{
    // One row feeds both messages: the first shows its register and opening time, the second its
    // opening time and user. Lines are parted by a bare \r.
    const QList<TSessionRow> rows = {{"ANA", "01/02/2026 08:00:00", "3"}};
    EXPECT_EQ(OtherRegistersMessage(rows),
              QStringLiteral("Usuário aberto no:\r------------------------------------------\rCAIXA:3 - "
                             "01/02/2026 08:00:00\r------------------------------------------"));
    EXPECT_EQ(OtherUsersMessage(rows),
              QStringLiteral("Caixa(s) Aberto(s)!\r----------------------------------\r01/02/2026 08:00:00\rANA\r"
                             "----------------------------------"));
}

TEST(PosRules, LinesOfTheList)
{
    TItemView i;
    i.Codigo = "45";
    i.Servico = "ARROZ";
    i.Qtde = 2;
    i.VlUnit = 10;
    // The sold value is already net of the discount: 2 x 10 - 2 = 18.
    i.VlVendido = 18;
    i.Desconto = 2;
    i.Inicio = 46000.5; // 09/12/25 12:00
    const TListContext market{true, QString(), QString()};
    const auto posted = PostedLines(i, market);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0], (TListLine{"(45)ARROZ", 18, 0x000000}));
    EXPECT_EQ(posted[1], (TListLine{"2,000 x 10,00 = 20,00 DESC.(2,00) = 18,00", 13, 0xFF0000}));
    i.Seller = "JOSE";
    // With the first context value false, the detail line also gets the time, the seller and the
    // bonus employee, in that order.
    const auto reload = ReloadLines(i, {false, QString(), "ANA"}); // ANA: the bonus employee
    EXPECT_EQ(reload[1].Text, "2,000 x 10,00 = 20,00 DESC.(2,00) = 18,00 Hr:09/12/25 12:00 - JOSE - ANA");
    i.Seller.clear();
    // A cancelled quantity marks the first line and turns both red. With no discount the DESC.
    // part goes, but the last figure is still the sold value, left at 18 here, and not 2 x 10
    // worked out again.
    i.QtdeCancelada = 2;
    i.Desconto = 0;
    const auto cancelled = PostedLines(i, market);
    EXPECT_EQ(cancelled[0], (TListLine{"*CANCELADO*(45)ARROZ", 18, 0x0000FF}));
    EXPECT_EQ(cancelled[1], (TListLine{"2,000 x 10,00 = 18,00", 13, 0x0000FF}));
    EXPECT_EQ(LastLinePanel(i), "ITEM CANCELADO");
}
