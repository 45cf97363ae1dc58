// Ringing up at the point of sale against a real database: the quantity syntax, the lines, the
// running totals, the stock, kits, promotion splits, a failing store, the list and the scale.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "platform/devices/Scale.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/PosScale.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoDados.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>

#include <functional>

namespace {

class PosItemsTest : public PosTest {
protected:
    double LineValue(const QString& column, int product)
    {
        return st
            .Value("SELECT " + column + " FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = ?",
                   {screen->CurrentSale(), product})
            .toDouble();
    }
    void ExpectTotals(double bruto, double itens, double liquido)
    {
        EXPECT_DOUBLE_EQ(Sale("TOTAL_BRUTO").toDouble(), bruto);
        EXPECT_DOUBLE_EQ(Sale("TOT_ITENS").toDouble(), itens);
        EXPECT_DOUBLE_EQ(Sale("DESCONTO_PRODUTOS").toDouble(), 0);
        EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), liquido);
        EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_RESTANTE").toDouble(), liquido);
    }
};

} // namespace

TEST_F(PosItemsTest, QuantitySyntaxOfTheTypingFields)
{
    Open();
    // "3*" then the code.
    screen->suiEdit1->SetFocus();
    vcltest::Type(screen->suiEdit1, "3*45");
    vcltest::PressKey(screen->suiEdit1, VK_RETURN);
    EXPECT_EQ(LineValue("QTDE", 1), 3);
    EXPECT_EQ(screen->suiDBEdit2->Text(), "1");
    // "2,5" and Enter: nothing stored, the quantity filled.
    vcltest::Type(screen->suiEdit1, "2,5");
    vcltest::PressKey(screen->suiEdit1, VK_RETURN);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(screen->suiDBEdit2->Text(), "2,5");
    EXPECT_EQ(screen->suiEdit1->Text(), "");
    // Ctrl+Enter on 45: the weighed product 2000045, at the quantity typed before.
    vcltest::Type(screen->suiEdit1, "45");
    vcltest::PressKey(screen->suiEdit1, VK_RETURN, TShiftState() << ssCtrl);
    EXPECT_DOUBLE_EQ(LineValue("QTDE", 2), 2.5);
    EXPECT_DOUBLE_EQ(LineValue("VL_VENDIDO", 2), 75);
    // 10001 typed as quantity is a code with quantity 1.
    screen->suiDBEdit2->SetFocus();
    screen->suiDBEdit2->SetText("10001");
    screen->suiEdit1->SetFocus();
    EXPECT_EQ(LineValue("QTDE", 3), 1);
    EXPECT_EQ(Lines(), 3);
}

// On a touch station a click on the quantity or the code field opens the keypad: its text goes in
// the field, a code is rung up at once; elsewhere the click opens nothing.
TEST_F(PosItemsTest, TheTouchKeypadFillsTheEntryFields)
{
    Open();
    screen->suiDBEdit2Click(nullptr);
    screen->suiEdit1Click(nullptr);
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TTecladoNumericoF"));
    Station("ECF_TOUCH = 'S'");
    vcltest::ExpectModal<TTecladoNumericoF>([](TTecladoNumericoF& k) { k.FlatEdit1->SetText("3"); });
    screen->suiDBEdit2Click(nullptr);
    EXPECT_EQ(screen->suiDBEdit2->Text(), "3");
    vcltest::ExpectModal<TTecladoNumericoF>([](TTecladoNumericoF& k) { k.FlatEdit1->SetText("45"); });
    screen->suiEdit1Click(nullptr);
    EXPECT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(LineValue("QTDE", 1), 3);
}

TEST_F(PosItemsTest, TotalsAndStockFollowEachLine)
{
    Open();
    Ring("789100000001", "2");
    ExpectTotals(40, 2, 40);
    EXPECT_EQ(Stock(1), 98);
    Ring("45");
    ExpectTotals(60, 3, 60);
    EXPECT_EQ(Stock(1), 97);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "VENDA PDV " + Sale("NF").toString());
    EXPECT_EQ(st.Value("SELECT USUARIO_LOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toInt(), 50);
    EXPECT_EQ(screen->label22->Caption(), "60,00");
    EXPECT_EQ(screen->Panel6->Caption(), "ARROZ 5KG R$ 20,00");
    // A cancelled line: red lines, the panel, a negative cancelled total and its stock back.
    dadosF->CancelReason = "CLIENTE DESISTIU";
    CancelLine(1);
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOTALCANCELADO").toDouble(), -20); // the last line of product 1: 1 unit
    EXPECT_EQ(screen->Panel6->Caption(), "ITEM CANCELADO");
    const auto& lines = screen->RichEdit1->Lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].Text.startsWith("*CANCELADO*(45)ARROZ 5KG"));
    EXPECT_EQ(lines[lines.size() - 2].Color, clRed);
    EXPECT_EQ(lines.last().Color, clRed);
    EXPECT_EQ(Stock(1), 98 + 0.0);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "DEV.ITEM PDV " + Sale("NF").toString());
}

TEST_F(PosItemsTest, DepotFinishedProductsAndReturns)
{
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (4, 'LOJA 2')");
    st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (COD_PRODUTO, DEPESTOQUE_CODIGO, QT_ESTOQUE) VALUES (3, 4, 10)");
    Product(10, 900, "", "PAO CASEIRO", 12, 5, "PRODUTO ACABADO");
    Product(11, 901, "", "FARINHA", 3, 50);
    st.Exec(
        "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (10, 1, 11, 0.5, 0)");
    Open();
    Ring("900", "2");
    EXPECT_EQ(Stock(10), 3);
    EXPECT_EQ(Stock(11), 49); // 0,5 per loaf
    // A depot station moves its depot's row.
    Station("DEPESTOQUE_CODIGO = 4");
    Ring("10001", "3");
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM CAD_DEPESTOQUEPROD WHERE COD_PRODUTO = 3 AND DEPESTOQUE_CODIGO = 4")
                  .toDouble(),
              7);
    EXPECT_EQ(Stock(3), 40);
    // A return puts the stock back.
    Station("DEPESTOQUE_CODIGO = NULL");
    screen->suiCheckBox2->SetChecked(true);
    Ring("45", "2");
    EXPECT_EQ(Stock(1), 102);
}

TEST_F(PosItemsTest, AFailingStockUpdateStoresNothing)
{
    Open();
    Ring("45");
    ASSERT_EQ(Lines(), 1);
    const QString listBefore = screen->RichEdit1->Dump();
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_ESTOQUE 'estoque bloqueado'");
    st.db->Database()->ExecDirect("CREATE TRIGGER T_TESTE_ESTOQUE FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                                  "IF (NEW.COD_PRODUTO = 3) THEN EXCEPTION E_TESTE_ESTOQUE; END");
    vcltest::ExpectDialog("estoque bloqueado");
    Ring("10001");
    EXPECT_EQ(Lines(), 1);
    ExpectTotals(20, 1, 20);
    EXPECT_EQ(Stock(3), 40);
    EXPECT_EQ(screen->RichEdit1->Dump(), listBefore);
    EXPECT_DOUBLE_EQ(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 20);
    // The station goes on selling.
    Ring("45");
    EXPECT_EQ(Lines(), 2);
    ExpectTotals(40, 2, 40);
}

// The line list is a view of the sale's lines: a stored line is not edited, a line not added nor
// removed on it; each is refused with the view's message, and the next post finds nothing to
// store: the sale's totals, the stock and the list do not take the line a second time.
TEST_F(PosItemsTest, TheLineListRefusesEveryWriteOfItsOwn)
{
    Open();
    Ring("45", "2");
    ExpectTotals(40, 2, 40);
    const double stock = Stock(1);
    const QString list = screen->RichEdit1->Dump();
    TDataSet& items = *screen->tbItens;
    ASSERT_TRUE(items.Locate("COD_PRODUTO", 1));
    EXPECT_FALSE(items.CanModify());
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"Edit", [&] { items.Edit(); }},
        {"Insert", [&] { items.Insert(); }},
        {"Append", [&] { items.Append(); }},
        {"Delete", [&] { items.Delete(); }},
    };
    for (const auto& w : writes) {
        try {
            w.write();
            ADD_FAILURE() << w.what << " was taken";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("tbItens: o conjunto de dados apenas mostra os "
                                                                  "registros; não aceita inclusão, alteração nem "
                                                                  "exclusão"))
                << w.what;
        }
        EXPECT_EQ(items.State(), dsBrowse) << w.what;
    }
    screen->PostLine();
    EXPECT_EQ(Lines(), 1);
    ExpectTotals(40, 2, 40);
    EXPECT_DOUBLE_EQ(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 40);
    EXPECT_EQ(Stock(1), stock);
    EXPECT_EQ(screen->RichEdit1->Dump(), list);
}

TEST_F(PosItemsTest, KitsAreStoredWholeOrNotAtAll)
{
    Product(20, 500, "", "CESTA", 0, 0, "KIT");
    Product(21, 501, "", "OLEO", 7, 10);
    Product(22, 502, "", "SAL", 2, 10);
    Product(23, 503, "", "CAFE", 15, 10, "MERCADORIA PARA REVENDA", "INATIVO");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (20, 1, 21, 2, 6)");
    st.Exec(
        "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (20, 2, 22, 1, 1.5)");
    st.Exec(
        "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (20, 3, 23, 1, 12)");
    Open();
    vcltest::ExpectDialog("CAFE");
    Ring("500", "2");
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Stock(21), 10);
    EXPECT_EQ(Stock(22), 10);
    EXPECT_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 0);
    EXPECT_EQ(screen->RichEdit1->LineCount(), 0);
    // With the third component active the kit is stored as its components at their kit prices.
    st.Exec("UPDATE PRODUTOS SET STATUS = 'ATIVO' WHERE COD_PRODUTO = 23");
    Ring("500", "2");
    EXPECT_EQ(Lines(), 3);
    EXPECT_DOUBLE_EQ(LineValue("QTDE", 21), 4);
    EXPECT_DOUBLE_EQ(LineValue("VL_UNIT", 21), 6);
    EXPECT_DOUBLE_EQ(LineValue("VL_UNIT", 23), 12);
    EXPECT_EQ(Stock(21), 6);
    ExpectTotals(24 + 3 + 24, 8, 51);
}

// A line over the maximum of its price table's promotion is stored as two halves, both priced
// from the table chosen once for the line (its name, its 17,50 a unit), the first at the
// promotion; the next line asks for its table again.
TEST_F(PosItemsTest, PromotionSplitKeepsThePriceTable)
{
    st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (7, 1, 'OFERTA', "
            "17.5)");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO, PRECO_CODIGO) VALUES (1, CURRENT_DATE - 1, CURRENT_DATE + 1, 15, 1, 2, 7)");
    const cadSelecionaTabelaPreco::TPicker picker = cadSelecionaTabelaPreco::Picker();
    const auto restore = qScopeGuard([&picker] { cadSelecionaTabelaPreco::Picker() = picker; });
    int asked = 0;
    cadSelecionaTabelaPreco::Picker() = [&asked](const cadSelecionaTabelaPreco::TPickRequest&) {
        ++asked;
        return cadSelecionaTabelaPreco::TPick{true, QStringLiteral("OFERTA"), rtl::Currency(17.5), 7};
    };
    Open();
    Ring("45", "4");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE QTDE = 2 AND VL_BRUTO = 2 * 17.5 AND SERVICO = "
                       "'ARROZ 5KG - OFERTA'")
                  .toInt(),
              2);
    const struct {
        double vlUnit, desconto, vlVendido;
    } halves[] = {{15, 5, 30}, {17.5, 0, 35}}; // inside the promotion, then beyond its maximum
    TQuery rows(st.db->Database());
    rows.SQL.Add("SELECT VL_UNIT, DESCONTO, VL_VENDIDO FROM VENDAITEM ORDER BY COD_VENDAITEM");
    rows.Open();
    for (const auto& h : halves) {
        ASSERT_FALSE(rows.Eof());
        EXPECT_DOUBLE_EQ(rows.FieldByName("VL_UNIT")->AsFloat(), h.vlUnit);
        EXPECT_DOUBLE_EQ(rows.FieldByName("DESCONTO")->AsFloat(), h.desconto);
        EXPECT_DOUBLE_EQ(rows.FieldByName("VL_VENDIDO")->AsFloat(), h.vlVendido);
        rows.Next();
    }
    EXPECT_EQ(screen->ChosenPriceTable, -1);
    EXPECT_FALSE(screen->InsidePromotion);
}

TEST_F(PosItemsTest, UnknownProductAndBadQuantityAreRefused)
{
    Open();
    screen->RedAlert = [] {};
    vcltest::ExpectDialog(QStringLiteral("Produto não cadastrado"), mrNo);
    Ring("99999");
    vcltest::ExpectDialog(QStringLiteral("Quantidade inválida!"));
    Ring("45", "-2");
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(screen->tbItens->State(), dsBrowse);
}

TEST_F(PosItemsTest, ListOfASmallSaleMatchesItsGoldenFile)
{
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'JOSE')");
    Open();
    Ring("45", "2");
    Ring("10001");
    CancelLine(3);
    // The reload shows the same sale through its own rules.
    st.Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 3, INICIO = '2026-12-17 10:30:00', VENDAITEM_OBSERVACAO = 'SEM "
            "SAL' WHERE COD_PRODUTO = 1");
    st.Exec("UPDATE VENDAITEM SET INICIO = '2026-12-17 10:31:00' WHERE COD_PRODUTO = 3");
    const QString posted = screen->RichEdit1->Dump();
    screen->barra();
    const QString text = "-- posted\n" + posted + "-- reloaded\n" + screen->RichEdit1->Dump();
    const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/lista_venda_pequena.txt";
    if (!QFile::exists(file)) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The times of the posted lines are the moment of the run; the reload's are fixed above.
    QString expected = QString::fromUtf8(f.readAll());
    QString actual = text;
    const QRegularExpression hour(" Hr:\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d");
    const int reloaded = actual.indexOf("-- reloaded");
    actual = actual.left(reloaded).replace(hour, " Hr:*") + actual.mid(reloaded);
    const int reloadedExpected = expected.indexOf("-- reloaded");
    expected = expected.left(reloadedExpected).replace(hour, " Hr:*") + expected.mid(reloadedExpected);
    EXPECT_EQ(actual, expected);
}

// The list moves its pixels as it scrolls to each new line, and what the window shows of it (its
// lines, frame and scroll bar) is what painting it anew shows; at every size nothing stacked over
// the list reaches into it.
TEST_F(PosItemsTest, TheListScrolledLineByLineShowsWhatAFreshPaintShows)
{
    Open();
    TPosItemList* list = screen->RichEdit1;
    for (const QSize size : {QSize(), QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        if (size.isValid()) {
            screen->setWindowState(Qt::WindowNoState);
            screen->resize(size);
            vcltest::ProcessEvents();
        }
        bool above = false;
        for (QObject* o : screen->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w == list) {
                above = true;
            } else if (above && w && !w->isWindow() && w->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(list->geometry())) << w->objectName().toStdString();
            }
        }
        // Enough lines to fill the list and scroll it, painted one by one as the cashier sees them.
        for (int i = 0; i < 20; ++i) {
            Ring(i % 2 ? "45" : "10001");
            vcltest::ProcessEvents();
        }
        const QScrollBar* bar = list->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum());
        // (below 800 pixels the screen is laid out at 800: the window shows what fits)
        const QRect seen = list->geometry() & screen->rect();
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(screen->winId(), seen.x(), seen.y(), seen.width(), seen.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown == list->grab(QRect(QPoint(), seen.size())).toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The list alone, in a window of its own: after lines are appended and the list scrolls to its end
// (or back to its top or its middle), the window shows what painting it anew shows (lines, frame and
// scroll bar), whether the new lines come into view wholly, partly, beyond it, or more than it holds.
TEST(PosItemList, WhatTheWindowShowsAfterEachScrollIsWhatAFreshPaintShows)
{
    const struct {
        int before, appended, size; // lines of 13 points first; then lines of `size` appended
        int back;                   // scrolled back to this place after the end (-1: not)
    } cases[] = {{0, 3, 13, -1},
                 {7, 2, 18, -1},
                 {9, 3, 13, -1},
                 {30, 2, 18, -1},
                 {3, 40, 13, -1},
                 {30, 4, 13, 0},
                 // (the slider moves between the ends)
                 {30, 4, 13, 150},
                 // (the slider moves by less than a pixel)
                 {3000, 1, 13, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before * 100 + c.appended + c.back * 1000000);
        QWidget window;
        window.resize(300, 220);
        auto* list = new TPosItemList(&window);
        list->setGeometry(0, 0, 300, 220);
        window.show();
        vcltest::ProcessEvents();
        const auto lines = [](int n, int size, const QString& text) {
            QList<cadVendaMercadoRules::TListLine> out;
            for (int i = 0; i < n; ++i) out.append({QStringLiteral("%1 %2").arg(text).arg(i), size, 0x008000, false});
            return out;
        };
        list->Append(lines(c.before, 13, "ANTES"));
        list->ScrollToEnd();
        vcltest::ProcessEvents();
        list->Append(lines(c.appended, c.size, "NOVA"));
        list->ScrollToEnd();
        vcltest::ProcessEvents();
        QScrollBar* bar = list->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->maximum());
        if (c.back >= 0) bar->setValue(c.back);
        vcltest::ProcessEvents();
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(window.winId(), 0, 0, list->width(), list->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown == list->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The station's row sets the scale up for one reading at a time: a name of no known model keeps
// the scale's, no speed is 9600, and the scale is switched on at the row's port.
TEST(PosScale, SetUpByTheStationsRow)
{
    devices::TScaleSimulator simulator;
    const struct {
        const char* model;
        const char* speed;
        devices::TScaleModel expected;
        int baud;
    } cases[] = {{"toledo", "4800", devices::balToledo, 4800}, {"BALANÇA NOVA", "", devices::balUrano, 9600}};
    for (const auto& c : cases) {
        devices::TScale scale;
        scale.Model = devices::balUrano;
        scale.BaudRate = 2400;
        scale.Monitoring = true;
        cadVendaMercadoDados::SetUpScale(scale, {true, QString::fromUtf8(c.model), simulator.SlavePath(), c.speed});
        EXPECT_EQ(scale.Model, c.expected) << c.model;
        EXPECT_EQ(scale.BaudRate, c.baud) << c.model;
        EXPECT_FALSE(scale.Monitoring) << c.model;
        EXPECT_EQ(scale.Port, simulator.SlavePath()) << c.model;
        EXPECT_TRUE(scale.Active()) << c.model;
    }
}

TEST_F(PosItemsTest, ScaleReadingsThroughTheSimulator)
{
    devices::TScaleSimulator scale;
    st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE) VALUES (1, "
            "'FILIZOLA', ?, '9600')",
            {scale.SlavePath()});
    Open();
    const struct {
        QByteArray answer;
        const char* status;
        TColor color;
    } cases[] = {
        {devices::TScaleSimulator::WeightFrame(1.25), "Peso OK!", clLime},
        {devices::TScaleSimulator::StatusFrame(devices::scOverweight), "Sobrepeso!", clRed},
        {devices::TScaleSimulator::StatusFrame(devices::scNegative), "Peso Negativo!", clRed},
        {devices::TScaleSimulator::StatusFrame(devices::scOscillating), "Peso Oscilando!", clRed},
        {devices::TScaleSimulator::StatusFrame(devices::scNoLoad), "Coloque o peso!", clRed},
    };
    for (const auto& c : cases) {
        scale.SetAnswer(c.answer);
        if (screen->lblStatus->Visible()) screen->Scale->Toggle(); // off
        screen->Scale->Toggle();
        EXPECT_EQ(screen->lblStatus->Caption(), c.status);
        EXPECT_EQ(screen->lblStatus->Font().Color(), c.color) << c.status;
    }
    // While it is not stable nothing is stored.
    vcltest::ExpectDialog("Aguarde o peso estabilizar!");
    Ring("2000045");
    EXPECT_EQ(Lines(), 0);
    scale.SetAnswer(devices::TScaleSimulator::WeightFrame(1.25));
    screen->Scale->Toggle();
    screen->Scale->Toggle();
    EXPECT_EQ(screen->suiDBEdit2->Text(), "1,25");
    EXPECT_EQ(screen->Label3->Caption(), "Kg");
    Ring("2000045");
    EXPECT_DOUBLE_EQ(LineValue("QTDE", 2), 1.25);
}

TEST_F(PosItemsTest, TheProductRowShowsItsOwnPhotoAndItsInvalidNcm)
{
    namespace A = cadVendaMercadoAbertura;
    st.Exec("UPDATE PRODUTOS SET NCMINVALIDO = 1 WHERE COD_PRODUTO = 3");
    st.Exec("UPDATE PRODUTOS SET NCMINVALIDO = 0 WHERE COD_PRODUTO = 2");
    st.Exec("INSERT INTO FOTOSPRODUTO (COD_PRODUTO, SEQ_PRODUTO, FOTO) VALUES (1, 1, ?)", {QByteArray("\x89PNG", 4)});
    st.Exec("INSERT INTO FOTOSPRODUTO (COD_PRODUTO, SEQ_PRODUTO, FOTO) VALUES (2, 1, NULL)");
    TQuery product(dadosF->Dados);
    product.SQL.Add("SELECT p.NCMINVALIDO, f.FOTO FROM PRODUTOS p LEFT JOIN FOTOSPRODUTO f ON "
                    "f.COD_PRODUTO = p.COD_PRODUTO WHERE p.COD_PRODUTO = :p");
    const struct {
        int product;
        bool ncmInvalid, photo;
    } cases[] = {{1, false, true}, {2, false, false}, {3, true, false}, {99, false, false}};
    for (const auto& c : cases) {
        product.Close();
        product.ParamByName("p").SetAsInteger(c.product);
        product.Open();
        const A::TProductShown shown = A::ProductShown(product);
        EXPECT_EQ(shown.NcmInvalid, c.ncmInvalid) << c.product;
        EXPECT_EQ(shown.Photo, c.photo) << c.product;
    }
    // A row without the two columns shows neither.
    TQuery bare(dadosF->Dados);
    bare.SQL.Add("SELECT CODIGO FROM PRODUTOS WHERE COD_PRODUTO = 1");
    bare.Open();
    EXPECT_FALSE(A::ProductShown(bare).NcmInvalid);
    EXPECT_FALSE(A::ProductShown(bare).Photo);
}

TEST_F(PosItemsTest, PreviewWhileTyping)
{
    st.Exec("UPDATE PRODUTOS SET QT_UND = 0, QT_ESTOQUE = 12 WHERE COD_PRODUTO = 3");
    // Its NCM marked invalid; sold in a container whose stock a line counts, the preview shows its own.
    st.Exec("UPDATE PRODUTOS SET NCMINVALIDO = 1, COD_VASILHAME = 1, PROD_QTREFERENCIADA = 1 WHERE COD_PRODUTO = 3");
    Open();
    screen->suiDBEdit2->SetText("3");
    screen->suiEdit1->SetFocus();
    vcltest::Type(screen->suiEdit1, "789100000001");
    vcltest::FireTimer(screen->Preview->Timer1);
    EXPECT_EQ(screen->Preview->Label45->Caption(), "ARROZ 5KG");
    EXPECT_EQ(screen->Preview->Label44->Caption(), "QTDE ESTOQUE: 100 UN");
    EXPECT_EQ(screen->Preview->Label5->Caption(), "VALOR: 60,00");
    EXPECT_FALSE(screen->NcmInvalid);
    // A product without a package size shows its stock as it is (no division by 0).
    screen->suiEdit1->Clear();
    vcltest::Type(screen->suiEdit1, "789100010001");
    vcltest::FireTimer(screen->Preview->Timer1);
    EXPECT_EQ(screen->Preview->Label44->Caption(), "QTDE ESTOQUE: 12 UN");
    EXPECT_EQ(screen->Preview->Label5->Caption(), "VALOR: 25,50");
    EXPECT_TRUE(screen->NcmInvalid);
    // Unknown: the labels are cleared.
    screen->suiEdit1->Clear();
    vcltest::Type(screen->suiEdit1, "5555");
    vcltest::FireTimer(screen->Preview->Timer1);
    EXPECT_EQ(screen->Preview->Label45->Caption(), "");
    EXPECT_EQ(Lines(), 0);
}

TEST_F(PosItemsTest, SearchAndRegistrationRights)
{
    Open();
    st.Exec("UPDATE USUARIOS SET USUARIOS_BUSCAPDV = 'N', PRODUTOS = 'N' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    screen->suiEdit1->SetText("45");
    vcltest::ExpectDialog("Bloqueado!");
    screen->suiEdit1DblClick(screen->suiEdit1);
    EXPECT_EQ(screen->suiEdit1->Text(), "");
    // "&Produtos" without the right asks the supervisor keypad; refused, nothing opens.
    QString asked;
    const auto keypad = PrincipalHooks::Keypad();
    PrincipalHooks::Keypad() = [&asked](const QString& right, const QString& text) {
        asked = right + "/" + text;
        return true;
    };
    screen->suiButton13Click(screen->suiButton13);
    PrincipalHooks::Keypad() = keypad;
    EXPECT_EQ(asked, "PRODUTOS/CADASTRO DE PRODUTOS");
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_FALSE(dadosF->KeepEnterKey && screen->DialogOpen);
}

// The list's reading of stored lines: the lines asked for in the order asked, the bonus employee
// named only where the company shows it, the restriction of a cancelled product, and the status
// panel of the last line (the register shown open after a reload ending in a blank line).
TEST_F(PosItemsTest, StoredLinesReadForTheListAsTheyWereStored)
{
    namespace D = cadVendaMercadoDados;
    using cadVendaMercadoRules::TItemView;
    TDatabase& db = *st.db->Database();
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (7, 'JOAO', 'ATIVO')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (8, 'MARIA', 'ATIVO')");
    st.Exec("UPDATE PRODUTOS SET RESTRITO = 'S' WHERE CODIGO = 10001");
    for (int sale : {90, 91})
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, DT_VENDA, ENTRADA_SAIDA) VALUES (?, ?, "
                "1, 0, CURRENT_TIMESTAMP, 'SAÍDA')",
                {sale, sale});
    const auto line = [&](int sale, int item, const QString& code, const QString& name, double value, QVariant seller,
                          QVariant bonus, double cancelled) {
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_VENDIDO, COD_FUNCIONARIO, COD_FUNCIONARIO_BONUS, QTDECANCELADA) VALUES (?, ?, 1, ?, ?, "
                "1, ?, ?, ?, ?, ?, ?)",
                {sale, item, code, name, value, value, value, seller, bonus, cancelled});
    };
    line(90, 1, "45", "ARROZ 5KG", 20, 7, 8, 0);
    line(90, 2, "10001", "FEIJAO", 8.5, QVariant(), QVariant(), 1);
    line(91, 3, "45", "ARROZ 5KG", 20, QVariant(), QVariant(), 0);

    const QList<TItemView> all = D::SaleItems(db, 90);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].Seller, "JOAO");
    EXPECT_EQ(all[0].BonusEmployee, 8);
    EXPECT_TRUE(all[1].Cancelled());
    const QList<TItemView> asked = D::SaleItems(db, 90, {2, 1, 3});
    ASSERT_EQ(asked.size(), 2); // line 3 is another sale's
    EXPECT_EQ(asked[0].CodVendaItem, 2);
    EXPECT_EQ(asked[1].CodVendaItem, 1);

    QString bonusAtThePos = "S";
    const auto company = [&bonusAtThePos](const QString& column) {
        if (column == "EMPRESA_COMISSAO_PDV") return bonusAtThePos;
        return column == "EMPRESA_RAMOATIVIDADE" ? QStringLiteral("MERCADO") : QString();
    };
    const D::TListSettings reload{true, company, QString(), QString()};
    D::TListedLines listed = D::ListedLines(db, all, reload);
    EXPECT_EQ(listed.BonusEmployee, std::optional<QString>("MARIA"));
    EXPECT_EQ(listed.Panel, "ITEM CANCELADO");
    EXPECT_FALSE(listed.Restricted);
    bonusAtThePos = "N";
    EXPECT_FALSE(D::ListedLines(db, all, reload).BonusEmployee);

    const D::TListSettings posted{false, company, QString(), QString()};
    EXPECT_EQ(D::ListedLines(db, {all[1]}, posted).Restricted, std::optional<bool>(true));
    EXPECT_FALSE(D::ListedLines(db, {all[0]}, posted).Restricted);
    EXPECT_EQ(D::ListedLines(db, {all[1], all[0]}, posted).Panel, "ARROZ 5KG R$ 20,00");

    // A blank last line: a reload shows the register open, an appended line its own panel.
    const TItemView blank;
    EXPECT_TRUE(D::ListedLines(db, {all[0], blank}, reload).Panel.isEmpty());
    EXPECT_TRUE(D::ListedLines(db, {}, reload).Panel.isEmpty());
    EXPECT_FALSE(D::ListedLines(db, {blank}, posted).Panel.isEmpty());
}
