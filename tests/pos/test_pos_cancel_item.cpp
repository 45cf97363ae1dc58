// Cancelling, discounting and reprinting the lines of a point-of-sale sale on a real database:
// the quantity asked (and the touch panel's bounds), the re-sold rest with its printed state,
// the users, the totals and stock in one transaction, the receipt at closing and the discount rule.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Paths.h"
#include "pos/CheckoutScreens.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadImprimeFichaU.h"
#include "tests/support/SaleTotalsRule.h"

#include <QFile>
#include <QRegularExpression>

namespace CIR = cadCancelaItemMercadoRules;
using rtl::Currency;

TEST(CancelItemRules, QuantityAskedAndTouchPanelBounds)
{
    // Off touch: asked only for a whole quantity above 1; the answer within 0 (excluded) and the quantity.
    EXPECT_TRUE(CIR::AsksQuantity(5));
    EXPECT_FALSE(CIR::AsksQuantity(1));
    EXPECT_FALSE(CIR::AsksQuantity(0.75));
    EXPECT_FALSE(CIR::AsksQuantity(2.5));
    EXPECT_EQ(CIR::TypedQuantity("2", 5), 2.0);
    EXPECT_EQ(CIR::TypedQuantity("5", 5), 5.0);
    for (const char* refused : {"", "6", "0", "-1", "x"}) EXPECT_FALSE(CIR::TypedQuantity(refused, 5)) << refused;
    // The panel: starts at the quantity, never below 1 nor above the quantity.
    struct {
        double Qtde;
        int Start, AfterMinusTwice, AfterPlus;
    } panel[] = {{0.75, 1, 1, 1}, {1, 1, 1, 1}, {3, 3, 1, 3}, {5, 5, 3, 5}};
    for (const auto& c : panel) {
        const int start = CIR::PanelStart(c.Qtde);
        EXPECT_EQ(start, c.Start) << c.Qtde;
        EXPECT_EQ(CIR::PanelStep(CIR::PanelStep(start, -1, c.Qtde), -1, c.Qtde), c.AfterMinusTwice) << c.Qtde;
        EXPECT_EQ(CIR::PanelStep(start, +1, c.Qtde), c.AfterPlus) << c.Qtde;
    }
    // What is sold again: on the panel nothing for a "KG" line or the whole quantity.
    EXPECT_EQ(CIR::Remaining(5, 2, false, "UN"), 3);
    EXPECT_EQ(CIR::Remaining(5, 2, true, "UN"), 3);
    EXPECT_EQ(CIR::Remaining(5, 5, true, "UN"), 0);
    EXPECT_EQ(CIR::Remaining(1.5, 1, true, "KG"), 0);
    EXPECT_EQ(CIR::Remaining(0.75, 0.75, false, "KG"), 0);
}

TEST(CancelItemRules, DiscountIsCappedAtTheGross)
{
    struct {
        double Bruto, Pc, Desconto;
        double WantDesconto, WantPc;
        bool NoValue;
    } cases[] = {
        {40, 15, -1, 6, 15, false},                               // from the percentage
        {40, 150, -1, 40, 100, false},                            // over the gross
        {40, -1, 50, 40, 100, false},                             // an amount over the gross
        {30, -1, 4.5, 4.5, 15, false},                            // the percentage from the amount
        {19.99, -1, 3, 3, 15.01, false}, {0, 10, -1, 0, 0, true}, // nothing to discount
    };
    for (const auto& c : cases) {
        const CIR::TDiscount d = c.Pc >= 0 ? CIR::FromPercent(Currency(c.Bruto), c.Pc)
                                           : CIR::FromAmount(Currency(c.Bruto), Currency(c.Desconto));
        EXPECT_EQ(d.Desconto, Currency(c.WantDesconto)) << c.Bruto << " " << c.Pc << " " << c.Desconto;
        EXPECT_DOUBLE_EQ(d.PcDesconto, c.WantPc) << c.Bruto << " " << c.Pc << " " << c.Desconto;
        EXPECT_EQ(d.NoValue, c.NoValue);
    }
}

TEST(CancelItemRules, ColoursAndButton)
{
    // Parity of the row's top, then printed, paid, cancelled and selected in that order.
    EXPECT_EQ(CIR::LineLook(21, 41, false, false, false, false).Background, clWhite);
    EXPECT_EQ(CIR::LineLook(42, 62, false, false, false, false).Background, TColor(15066597));
    const auto printedPaid = CIR::LineLook(21, 41, true, true, false, false);
    EXPECT_EQ(printedPaid.Background, TColor(9174884));
    EXPECT_EQ(printedPaid.Font, clBlack);
    EXPECT_EQ(CIR::LineLook(21, 41, true, false, false, false).Font, clGreen);
    const auto cancelledSelected = CIR::LineLook(21, 41, true, false, true, true);
    EXPECT_EQ(cancelledSelected.Font, clRed);
    EXPECT_EQ(cancelledSelected.Background, TColor(15640443));
    EXPECT_TRUE(cancelledSelected.Bold);
    // The receipt needs a reason, cancelled lines and a printer.
    EXPECT_TRUE(CIR::PrintsReceipt("CLIENTE DESISTIU", {"QTDE: 1"}, "CUPOM"));
    EXPECT_FALSE(CIR::PrintsReceipt("", {"QTDE: 1"}, "CUPOM"));
    EXPECT_FALSE(CIR::PrintsReceipt("CLIENTE DESISTIU", {}, "CUPOM"));
    EXPECT_FALSE(CIR::PrintsReceipt("CLIENTE DESISTIU", {"QTDE: 1"}, "NENHUMA"));
    EXPECT_FALSE(CIR::PrintsReceipt("CLIENTE DESISTIU", {"QTDE: 1"}, ""));
    using M = CIR::TMode;
    EXPECT_FALSE(CIR::ButtonEnabled(M::Cancel, true, false, true));
    EXPECT_TRUE(CIR::ButtonEnabled(M::Cancel, false, true, false));
    EXPECT_FALSE(CIR::ButtonEnabled(M::Discount, false, false, true));
    EXPECT_TRUE(CIR::ButtonEnabled(M::Reprint, false, true, true));
    EXPECT_FALSE(CIR::ButtonEnabled(M::Reprint, false, true, false));
    EXPECT_FALSE(CIR::ButtonEnabled(M::AutoPrint, false, true, true));
}

namespace {

class PosCancelItemTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        Product(7, 777, "", "QUEIJO KG", 30.0, 50);
        st.Exec("UPDATE PRODUTOS SET UNIDADE = 'KG' WHERE COD_PRODUTO = 7");
        CheckoutScreens::RegisterScreens();
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& text) {
            asked << right + "/" + text;
            if (refuse) return true;
            dadosF->AuthorisingUserCode = 60;
            return false;
        };
        port = st.dir.path() + "/CUPOM.bin";
        QFile ini(st.home + "/ports.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write(("[PORTAS]\nCUPOM=" + port + "\n").toUtf8());
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        PosTest::TearDown();
    }
    // Opens the screen from the side button and runs the script on it.
    void OnScreen(std::function<void(TcadCancelaItemMercadoF&)> script, cadCancelaItemMercado::TOpen mode = {})
    {
        vcltest::ExpectModal<TcadCancelaItemMercadoF>([script](TcadCancelaItemMercadoF& f) {
            script(f);
            if (f.Visible()) f.Close();
        });
        if (mode.ReprintMode || mode.DiscountMode) {
            cadCancelaItemMercado::Request() = mode;
            ASSERT_TRUE(PrincipalScreens::Open("TcadCancelaItemMercadoF", *main));
        } else {
            screen->FlatButton23->Click();
        }
        vcltest::Verify();
    }
    int Item(int product, bool cancelled = false)
    {
        return st
            .Value(QString("SELECT MAX(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = ? AND ") +
                       (cancelled ? "QTDECANCELADA > 0" : "COALESCE(QTDECANCELADA, 0) = 0"),
                   {screen->CurrentSale(), product})
            .toInt();
    }
    QVariant Line(int item, const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item});
    }
    void Select(TcadCancelaItemMercadoF& f, int item) { ASSERT_TRUE(f.qryItens->Locate("COD_VENDAITEM", item)); }
    QByteArray Printed() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList asked;
    bool refuse = false;
    QString port;
};

} // namespace

TEST_F(PosCancelItemTest, CancellingWholeOrInPartOverARealSale)
{
    struct {
        const char* Name;
        bool Touch;
        int Product;
        const char* Code;
        const char* Quantity;
        bool Printed;
        std::function<void(TcadCancelaItemMercadoF&)> Steps; // after the button
        double Resold;                                       // the new line's quantity, 0 for none
        double StockAfter;
    } cases[] = {
        {"2 of 5 off touch", false, 1, "45", "5", true, nullptr, 3, 97},
        {"0,750 KG off touch, no question", false, 7, "777", "0,750", false, nullptr, 0, 50},
        {"0,750 KG on touch: the panel shows 1 and OK cancels it whole", true, 7, "777", "0,750", false,
         [](TcadCancelaItemMercadoF& f) {
             EXPECT_TRUE(f.Panel2->Visible());
             EXPECT_EQ(f.FlatEdit1->Text(), "1");
             f.btnMenos->Click();
             EXPECT_EQ(f.FlatEdit1->Text(), "1");
             f.btnOK->Click();
         },
         0, 50},
        {"3 on touch: the panel stays between 1 and 3", true, 3, "10001", "3", true,
         [](TcadCancelaItemMercadoF& f) {
             EXPECT_EQ(f.FlatEdit1->Text(), "3");
             f.btnMais->Click();
             EXPECT_EQ(f.FlatEdit1->Text(), "3");
             for (int i = 0; i < 4; ++i) f.btnMenos->Click();
             EXPECT_EQ(f.FlatEdit1->Text(), "1");
             f.btnOK->Click();
         },
         2, 38},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Station(c.Touch ? "ECF_TOUCH = 'S'" : "ECF_TOUCH = 'N'");
        const double before = Sale("COALESCE(TOTAL_LIQUIDO, 0)").toDouble();
        Ring(c.Code, c.Quantity);
        const int item = Item(c.Product);
        // A line never cancelled may carry an empty QTDECANCELADA.
        st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = NULL, VENDAITEM_IMPRIMIU = ? WHERE COD_VENDAITEM = ?",
                {c.Printed ? QVariant("S") : QVariant(), item});
        const double qtde = Line(item, "QTDE").toDouble();
        if (!c.Touch && CIR::AsksQuantity(qtde)) vcltest::ExpectInput("Qtde", "2");
        OnScreen([&](TcadCancelaItemMercadoF& f) {
            EXPECT_EQ(f.suiButton1->Caption(), "Cancelar Item");
            Select(f, item);
            f.suiButton1->Click();
            if (c.Steps) c.Steps(f);
            EXPECT_FALSE(f.Panel2->Visible());
            // The list reopened on the cancelled line, whose button is now disabled.
            EXPECT_EQ(f.qryItens->FieldByName("COD_VENDAITEM")->AsInteger(), item);
            EXPECT_FALSE(f.suiButton1->Enabled());
            EXPECT_FALSE(f.CancelarItem1->Enabled());
        });
        EXPECT_DOUBLE_EQ(Line(item, "QTDECANCELADA").toDouble(), qtde);
        EXPECT_EQ(Line(item, "USUARIO_CANCELOU").toInt(), 50);
        // The cashier lacks the right: the supervisor's consent is stored too.
        EXPECT_EQ(Line(item, "USUARIO_AUTORIZOU").toInt(), 60);
        EXPECT_EQ(asked.last(), "USUARIOS_MERC_CANCELARITEM/CANCELAR ITENS");
        const int rest = Item(c.Product);
        if (c.Resold > 0) {
            ASSERT_GT(rest, item);
            EXPECT_DOUBLE_EQ(Line(rest, "QTDE").toDouble(), c.Resold);
            EXPECT_EQ(Line(rest, "VENDAITEM_IMPRIMIU").toString(), c.Printed ? "S" : "");
        } else {
            EXPECT_EQ(rest, 0);
        }
        const double price = st.Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = ?", {c.Product}).toDouble();
        EXPECT_NEAR(Sale("TOTAL_LIQUIDO").toDouble(), before + price * c.Resold, 0.001);
        EXPECT_NEAR(Sale("NOTA_TOT_RESTANTE").toDouble(), before + price * c.Resold, 0.001);
        EXPECT_NEAR(Stock(c.Product), c.StockAfter, 0.0001);
        // The point of sale follows the sale's totals.
        EXPECT_NEAR(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat(), before + price * c.Resold, 0.001);
    }
}

// The rest of a line cancelled in part moves the stock the way its sale does: a sale's cancellation
// gives the line back and its rest takes its part out again; a return's does the opposite.
TEST_F(PosCancelItemTest, TheRestOfALineMovesTheStockAsItsSaleDoes)
{
    const struct {
        const char* Name;
        int Product;
        const char* Code;
        const char* Status;
        double StockMoved; // by the cancellation of 2 of 5 and the rest of 3
    } cases[] = {{"a sale", 3, "10001", "NORMAL", 2}, {"a return", 1, "45", "DEVOLUÇÃO", -2}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ring(c.Code, "5");
        const int item = Item(c.Product);
        st.Exec("UPDATE VENDA SET STATUS = ? WHERE NOTA_FISCAL = ?", {c.Status, screen->CurrentSale()});
        const double before = Stock(c.Product);
        CIR::TCancelRequest r;
        r.Sale = screen->CurrentSale();
        r.Item = item;
        r.Remaining = 3;
        r.User = 50;
        ASSERT_TRUE(CIR::CancelItem(*dadosF->Dados, r, screen->LineSettings(), screen->LineStation()).Stored());
        EXPECT_DOUBLE_EQ(Line(Item(c.Product), "QTDE").toDouble(), 3);
        EXPECT_NEAR(Stock(c.Product) - before, c.StockMoved, 0.0001);
    }
}

TEST_F(PosCancelItemTest, AFailureAtTheResoldLineLeavesTheLineUncancelled)
{
    Open();
    Ring("45", "5");
    const int item = Item(1);
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_RESTO 'resto recusado'");
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_RESTO FOR VENDAITEM BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_RESTO; END");
    vcltest::ExpectInput("Qtde", "2");
    vcltest::ExpectDialog("resto recusado");
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, item);
        f.suiButton1->Click();
        EXPECT_TRUE(f.suiButton1->Enabled());
    });
    EXPECT_DOUBLE_EQ(Line(item, "COALESCE(QTDECANCELADA, 0)").toDouble(), 0);
    EXPECT_TRUE(Line(item, "USUARIO_CANCELOU").isNull());
    EXPECT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 100);
    EXPECT_DOUBLE_EQ(Stock(1), 95);
    // A refused keypad cancels nothing.
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE_RESTO");
    refuse = true;
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, item);
        f.suiButton1->Click();
    });
    EXPECT_DOUBLE_EQ(Line(item, "COALESCE(QTDECANCELADA, 0)").toDouble(), 0);
    // A cashier with the right is not asked, and no earlier authoriser is stored.
    st.Exec("UPDATE USUARIOS SET USUARIOS_MERC_CANCELARITEM = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    dadosF->AuthorisingUserCode = 60;
    asked.clear();
    vcltest::ExpectInput("Qtde", "5");
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, item);
        f.suiButton1->Click();
    });
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_DOUBLE_EQ(Line(item, "QTDECANCELADA").toDouble(), 5);
    EXPECT_TRUE(Line(item, "USUARIO_AUTORIZOU").isNull());
    EXPECT_EQ(Lines(), 1);
}

TEST_F(PosCancelItemTest, CancellationReceiptAtClosing)
{
    Company("FANTASIA = 'MERCADO BOM PREÇO DO BAIRRO'");
    Station("ECF_IMPRESSORA_NFCE = 'CUPOM', ECF_MARGEM_ESQ = 1, ECF_GAVETAFISCAL = 'S'");
    Open();
    Ring("45", "2");
    Ring("10001");
    // Without a reason nothing prints.
    dadosF->CancelReason.clear();
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, Item(3));
        f.suiButton1->Click();
    });
    EXPECT_TRUE(Printed().isEmpty());
    // Two lines and a reason of 45 characters: one receipt at closing, the reason cleared.
    Ring("10001");
    QString text, title;
    screen->PrintReceipt = [&](const print::TReceipt& r, const QString& t, const QString& printer) {
        text = r.Text();
        title = t;
        return print::PrintReceipt(r, t, printer);
    };
    dadosF->CancelReason = "CLIENTE DESISTIU DA COMPRA NO CAIXA UM E SAIU";
    vcltest::ExpectInput("Qtde", "2");
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, Item(1));
        f.suiButton1->Click();
        Select(f, Item(3));
        f.suiButton1->Click();
        EXPECT_TRUE(Printed().isEmpty());
    });
    EXPECT_EQ(title, "CANCELAMENTO");
    EXPECT_TRUE(dadosF->CancelReason.isEmpty());
    const QString date = QRegularExpression("DATA    : (\\S+)").match(text).captured(1);
    const QString time = QRegularExpression("HORA    : (\\S+)").match(text).captured(1);
    const QString number = Sale("NF").toString();
    ASSERT_FALSE(date.isEmpty() || time.isEmpty()) << text.toStdString();
    // The reference keeps "*" for the moment and the number of the run; a missing one is written
    // when MIRAV_REGENERATE_GOLDEN is set, and reviewed.
    const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/cancelamento_item.txt";
    QFile f(file);
    if (!f.exists() && qEnvironmentVariableIsSet("MIRAV_REGENERATE_GOLDEN")) {
        QString reference = text;
        reference.replace("DATA    : " + date, "DATA    : *").replace("HORA    : " + time, "HORA    : *");
        reference.replace("NUMERO  : " + number, "NUMERO  : *");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reference.toUtf8() + "\n");
        f.close();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QString golden = QString::fromUtf8(f.readAll());
    golden.chop(1);
    golden.replace("DATA    : *", "DATA    : " + date)
        .replace("HORA    : *", "HORA    : " + time)
        .replace("NUMERO  : *", "NUMERO  : " + number);
    EXPECT_EQ(text, golden);
    print::TReceipt expected;
    for (const QString& line : golden.split("\n")) expected.Add(line);
    EXPECT_EQ(Printed().toHex(' '), expected.EscPos().toHex(' '));
}

TEST_F(PosCancelItemTest, DiscountEditingMovesTheSaleTotals)
{
    dadosF->MaxDiscount = 10;
    Open();
    Ring("45", "2"); // 40,00
    Ring("10001");   // 8,50
    const int first = Item(1), second = Item(3);
    refuse = true;
    OnScreen(
        [&](TcadCancelaItemMercadoF& f) {
            EXPECT_EQ(f.suiButton1->Caption(), "Alterar Item");
            EXPECT_FALSE(f.suiButton1->Enabled());
            Select(f, first);
            f.qryItens->Edit();
            f.qryItens->FieldByName("PC_DESCONTO")->SetAsFloat(15);
            // Over the maximum and refused: both back to 0.
            EXPECT_EQ(asked.last(), "PC_DESCONTO/DESCONTO EXCEDIDO PDV");
            EXPECT_DOUBLE_EQ(f.qryItens->FieldByName("DESCONTO")->AsFloat(), 0);
            EXPECT_DOUBLE_EQ(f.qryItens->FieldByName("PC_DESCONTO")->AsFloat(), 0);
            f.qryItens->Post();
            // A later line still recomputes, within the maximum without a question.
            asked.clear();
            Select(f, second);
            f.qryItens->Edit();
            f.qryItens->FieldByName("PC_DESCONTO")->SetAsFloat(10);
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_DOUBLE_EQ(f.qryItens->FieldByName("DESCONTO")->AsFloat(), 0.85);
            f.qryItens->Post();
            // An amount over the gross is held at 100 % (with the supervisor's consent).
            refuse = false;
            Select(f, first);
            f.qryItens->Edit();
            f.qryItens->FieldByName("DESCONTO")->SetAsFloat(55);
            EXPECT_DOUBLE_EQ(f.qryItens->FieldByName("DESCONTO")->AsFloat(), 40);
            EXPECT_DOUBLE_EQ(f.qryItens->FieldByName("PC_DESCONTO")->AsFloat(), 100);
            f.qryItens->Post();
        },
        {false, false, true});
    EXPECT_DOUBLE_EQ(Line(first, "DESCONTO").toDouble(), 40);
    EXPECT_DOUBLE_EQ(Line(first, "VL_VENDIDO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Line(second, "DESCONTO").toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(Line(second, "VL_VENDIDO").toDouble(), 7.65);
    EXPECT_DOUBLE_EQ(Sale("DESCONTO_PRODUTOS").toDouble(), 40.85);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_DESCONTO").toDouble(), 40.85);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 7.65);
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_RESTANTE").toDouble(), 7.65);
    // After the discounts the header is still the totals' rule over the lines.
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, screen->CurrentSale())), "");
}

TEST_F(PosCancelItemTest, TicketsAndMarksWithTheScreenShown)
{
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA) VALUES (1, 'COZINHA', 'COZINHA')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1");
    Open();
    Ring("45", "3");
    Ring("10001");
    Ring("777", "0,5");
    const int cancelled = Item(1), printed = Item(3), paid = Item(7);
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = QTDE WHERE COD_VENDAITEM = ?", {cancelled});
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE COD_VENDAITEM = ?", {printed});
    st.Exec("UPDATE VENDAITEM SET QTDE_PAGA = 0.5 WHERE COD_VENDAITEM = ?", {paid});
    // The ticket printer prints the chosen line (on the current printer: no "COZINHA" here) and
    // the screen marks it.
    vcltest::ExpectDialog("Impressora \"COZINHA\" não encontrada.");
    vcltest::ExpectDialog("Produto pronto para sere impresso!");
    OnScreen(
        [&](TcadCancelaItemMercadoF& f) {
            EXPECT_EQ(f.suiButton1->Caption(), "Imprime Ficha");
            // The ticket list leaves the cancelled line out; a cashier may not print a printed line again.
            EXPECT_FALSE(f.qryItens->Locate("COD_VENDAITEM", cancelled));
            Select(f, printed);
            EXPECT_FALSE(f.suiButton1->Enabled());
            Select(f, paid);
            EXPECT_TRUE(f.suiButton1->Enabled());
            vcltest::ExpectModal<TcadImprimeFichaF>([](TcadImprimeFichaF& ticket) {
                vcltest::FireTimer(ticket.Timer1);
                EXPECT_EQ(ticket.Printed().size(), 1);
                vcltest::FireTimer(ticket.Timer4);
            });
            f.suiButton1->Click();
            EXPECT_EQ(Line(paid, "VENDAITEM_IMPRIMIU").toString(), "S");
            // Marking a line needs a supervisor.
            Select(f, printed);
            f.MarcarNaoImpresso1->Click();
            EXPECT_EQ(asked.last(), "SUPERVISOR/REIMPRESSÃO DE FICHAS");
            EXPECT_TRUE(Line(printed, "VENDAITEM_IMPRIMIU").isNull());
        },
        {true, false, false});
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE COD_VENDAITEM = ?", {printed});
    // The cancellation list with its cancelled, printed and paid lines.
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, cancelled);
        EXPECT_FALSE(f.suiButton1->Enabled());
        f.AtualizaBotao();
        for (TMenuItem* m : {f.ImprimirItem1, f.AlterarItem1, f.MarcarNaoImpresso1, f.MarcarTodos1, f.CancelarItem1})
            EXPECT_FALSE(m->Enabled());
        Select(f, printed);
        vcltest::SavePng(&f, "cancelamento_item");
        EXPECT_TRUE(vcltest::LayoutFaults(&f).isEmpty()) << vcltest::LayoutFaults(&f).join("; ").toStdString();
    });
}

TEST_F(PosCancelItemTest, AutomaticTicketPrintClosesWhenNothingIsLeft)
{
    Company("EMPRESA_IMPGRUPOCAIXA = 'S'");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'COZINHA')");
    st.Exec("INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA) VALUES (1, 1, 1, "
            "'COZINHA')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1 WHERE COD_PRODUTO IN (1, 3)");
    Open();
    Ring("45");
    Ring("10001");
    Ring("777", "0,5"); // its group names no printer of this station
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE COD_PRODUTO = 1");
    QList<int> tickets;
    PrincipalScreens::Register("TcadImprimeFichaF",
                               [&](TprincipalF&) { tickets << cadCancelaItemMercado::Ticket().Item; });
    // The station's printers of the group: the one line not printed goes to the ticket printer.
    vcltest::ExpectDialog("Impressora \"COZINHA\" não encontrada.");
    OnScreen([&](TcadCancelaItemMercadoF& f) { vcltest::FireTimer(f.timerclose); }, {true, true, false});
    EXPECT_EQ(tickets, QList<int>{Item(3)});
    QFile statement(win::MapPath("c:\\rivurudi\\busca.txt"));
    ASSERT_TRUE(statement.open(QIODevice::ReadOnly));
    EXPECT_TRUE(statement.readAll().contains("CAD_IMPGRUPO"));
    // Everything printed: the screen closes at once.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S'");
    OnScreen(
        [&](TcadCancelaItemMercadoF& f) {
            vcltest::FireTimer(f.timerclose);
            EXPECT_NE(f.ModalResult(), mrNone);
        },
        {true, true, false});
    EXPECT_EQ(tickets.size(), 1);
}

TEST_F(PosCancelItemTest, BuildersReopenThroughTheRegistry)
{
    Open();
    Ring("45");
    Ring("10001");
    const int cup = Item(1), dish = Item(3);
    st.Exec("UPDATE VENDAITEM SET ACAI_CODIGO = 5 WHERE COD_VENDAITEM = ?", {cup});
    st.Exec("INSERT INTO CAD_MACARRAO (MACARRAO_CODIGO, NOTA_FISCAL, COD_VENDAITEM) VALUES (9, ?, ?)",
            {screen->CurrentSale(), dish});
    // Both builders are registered, so both lines can be changed.
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, dish);
        f.AtualizaBotao();
        EXPECT_TRUE(f.AlterarItem1->Enabled());
        Select(f, cup);
        f.AtualizaBotao();
        EXPECT_TRUE(f.AlterarItem1->Enabled());
    });
    QStringList opened;
    // Each stands in for its builder, which takes the request as it opens (a request left behind
    // would reopen a stored line in the next builder this process opens).
    PrincipalScreens::Register("TcadAcaiF", [&](TprincipalF&) {
        const cadCancelaItemMercado::TBuilder b = cadCancelaItemMercado::TakeBuilder();
        opened << QString("acai %1 %2").arg(b.AcaiCode).arg(b.Item);
    });
    PrincipalScreens::Register("TcadMontaMacarraoF", [&](TprincipalF&) {
        const cadCancelaItemMercado::TBuilder b = cadCancelaItemMercado::TakeBuilder();
        opened << QString("massa %1 %2").arg(b.PastaCode).arg(b.UnitPrice);
    });
    OnScreen([&](TcadCancelaItemMercadoF& f) {
        Select(f, cup);
        f.AlterarItem1->Click();
        Select(f, dish);
        f.AlterarItem1->Click();
    });
    EXPECT_EQ(opened, (QStringList{QString("acai 5 %1").arg(cup), "massa 9 8.5"}));
}
