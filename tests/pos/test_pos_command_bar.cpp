// The point of sale's command keys, its cancellations and its register commands as views over bare
// widgets: which side button runs which command, what the stock count and the reopen mark make of a
// key, the close question and the item cancellation's button; the sale's cancel refused at each
// question, and a sale another station cancelled first, each writing nothing and printing nothing;
// the cash movement's steps after its screen; the customer the sale's close hands the checkout.

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "pos/PosCancellation.h"
#include "pos/PosCloseCommands.h"
#include "pos/PosCommandBar.h"
#include "pos/PosRegisterCommands.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadVendaMercadoHooks.h"

#include <gtest/gtest.h>

namespace {

// The bar over bare widgets; every call it makes of the screen is recorded by name.
struct CommandView {
    TPanel screen{nullptr};
    TSpeedButton f4{&screen}, f5{&screen}, f6{&screen}, f7{&screen}, f10{&screen};
    TSpeedButton letterF{&screen}, letterG{&screen}, letterM{&screen}, letterS{&screen}, letterD{&screen},
        letterC{&screen}, letterI{&screen}, letterU{&screen}, letterZ{&screen};
    TSpeedButton cancelItems{&screen}, park{&screen}, byName{&screen}, byFingerprint{&screen}, credit{&screen},
        saleScreen{&screen}, priceCheck{&screen}, deliveryCustomer{&screen};
    TPanel delivery{&screen};
    TDBEdit identification{&screen}, deliveryPlace{&screen};
    TLabel status{&screen};
    TEdit code{&screen};
    TTable sale;
    QStringList ran;
    bool stockCount = false, reopenTables = false, blocked = false, lines = true, opens = true, confirms = false;
    const bool named = Named();
    TPosCommandBar bar{screen, Widgets(), sale, Calls()};

    bool Named()
    {
        deliveryPlace.setObjectName(QStringLiteral("suiDBEdit4"));
        deliveryCustomer.setObjectName(QStringLiteral("FlatButton22"));
        const std::pair<TSpeedButton*, const char*> letters[] = {{&letterF, "F"}, {&letterG, "G"}, {&letterM, "M"},
                                                                 {&letterS, "S"}, {&letterD, "D"}, {&letterC, "C"},
                                                                 {&letterI, "I"}, {&letterU, "U"}, {&letterZ, "Z"}};
        for (const auto& [b, c] : letters) b->SetCaption(QString::fromLatin1(c));
        return true;
    }
    TPosCommandWidgets Widgets()
    {
        TPosCommandWidgets w;
        w.F4 = &f4, w.F5 = &f5, w.F6 = &f6, w.F7 = &f7, w.F10 = &f10;
        w.Letters = {&letterF, &letterG, &letterM, &letterS, &letterD, &letterC, &letterI, &letterU, &letterZ};
        w.CancelItems = &cancelItems, w.Park = &park, w.ByName = &byName, w.ByFingerprint = &byFingerprint;
        w.CreditTopUp = &credit, w.SaleScreen = &saleScreen, w.PriceCheck = &priceCheck;
        w.DeliveryPanel = &delivery, w.Identification = &identification, w.Status = &status, w.Code = &code;
        return w;
    }
    std::function<void()> Records(const char* name)
    {
        return [this, name] { ran << QString::fromLatin1(name); };
    }
    TPosCommandCalls Calls()
    {
        TPosCommandCalls c;
        c.StockCount = [this] { return stockCount; };
        c.ReopenTables = [this] { return reopenTables; };
        c.TablesReopened = [this] {
            ran << QStringLiteral("TablesReopened");
            reopenTables = false;
        };
        c.Screen.OpenScreen = [this](const QString& screenClass, const QString&) {
            ran << QStringLiteral("Open ") + screenClass;
            return opens;
        };
        c.Screen.Confirm = [this](const QString& text) {
            ran << QStringLiteral("Confirm ") + text;
            return confirms;
        };
        c.Screen.Dialog = [] { return std::shared_ptr<void>(); };
        c.Screen.ReturnFocus = Records("ReturnFocus");
        c.Screen.Blocked = [this] {
            ran << QStringLiteral("Blocked");
            return blocked;
        };
        c.HasLines = [this] { return lines; };
        c.Reload = Records("Reload");
        c.Close = Records("Close");
        c.Receivables = Records("Receivables"), c.PartialPayment = Records("PartialPayment");
        c.PrintF7 = Records("PrintF7"), c.PrintF10 = Records("PrintF10"), c.ChangeOperator = Records("ChangeOperator");
        c.ProductSearch = Records("ProductSearch"), c.Park = Records("Park"), c.PriceTable = Records("PriceTable");
        c.TablesMap = Records("TablesMap"), c.Merge = Records("Merge");
        c.Drawer = Records("Drawer"), c.SendTickets = Records("SendTickets");
        c.PrinterSettings = Records("PrinterSettings"), c.CloseSale = Records("CloseSale");
        c.CancelSale = Records("CancelSale"), c.CashMovement = Records("CashMovement");
        c.CancelItems = [this](bool change) {
            ran << (change ? QStringLiteral("ChangeItems") : QStringLiteral("CancelItems"));
        };
        return c;
    }
};

// Each side button stands for its key: a function key's button gives the focus back first, a
// letter's types its caption (as the key, it merges nothing into an empty sale), the parking button
// parks.
TEST(PosCommandBarView, EachSideButtonRunsTheCommandOfItsKey)
{
    const struct {
        TSpeedButton CommandView::*button;
        const char* ran;
    } cases[] = {
        {&CommandView::f4, "ReturnFocus|Receivables"},
        {&CommandView::f6, "ReturnFocus|PartialPayment"},
        {&CommandView::f7, "ReturnFocus|PrintF7"},
        {&CommandView::f10, "ReturnFocus|PrintF10"},
        {&CommandView::letterF, "CloseSale"},
        {&CommandView::letterG, "Drawer"},
        {&CommandView::letterM, "TablesMap"},
        {&CommandView::letterS, "CashMovement"},
        {&CommandView::letterD, "ChangeItems"},
        {&CommandView::letterC, "CancelSale"},
        {&CommandView::letterI, "CancelItems"},
        {&CommandView::letterU, ""}, // a sale neither named nor at a table
        {&CommandView::letterZ, "SendTickets"},
        {&CommandView::park, "Park"},
    };
    for (const auto& c : cases) {
        CommandView v;
        (v.*c.button).Click();
        EXPECT_EQ(v.ran.join(QLatin1Char('|')), QString::fromLatin1(c.ran)) << c.ran;
    }
}

// The key table sees the screen's marks: the stock count blocks a command before it runs; a key
// without a command while the tables map is to be reopened reopens it; the identification key
// focuses the identification field and the keys it takes are spent.
TEST(PosCommandBarView, TheScreensMarksSteerWhatAKeyMeans)
{
    {
        CommandView v;
        v.stockCount = true;
        v.blocked = true;
        Word key = VK_F6;
        v.bar.KeyDown(key, {});
        EXPECT_EQ(key, 0);
        EXPECT_EQ(v.ran, QStringList{QStringLiteral("Blocked")});
    }
    {
        CommandView v;
        v.reopenTables = true;
        QChar key(QLatin1Char('Q'));
        v.bar.KeyPress(key);
        EXPECT_TRUE(key.isNull());
        EXPECT_EQ(v.ran.join(QLatin1Char('|')), "TablesReopened|TablesMap");
    }
    {
        CommandView v;
        QChar key(QLatin1Char('Q'));
        v.bar.KeyPress(key);
        EXPECT_EQ(key, QLatin1Char('Q')); // no command: the key is typed
        EXPECT_TRUE(v.ran.isEmpty());
    }
}

// "R" asks before the screen closes; "Não" gives the focus back and closes nothing.
TEST(PosCommandBarView, TheScreenClosesOnlyOnceTheQuestionIsAnsweredYes)
{
    for (const bool yes : {false, true}) {
        CommandView v;
        v.confirms = yes;
        v.bar.Run(cadVendaMercadoRules::TCommand::CloseScreen);
        EXPECT_EQ(v.ran.join(QLatin1Char('|')),
                  QStringLiteral("Confirm Deseja fechar a tela de vendas?|") + (yes ? "Close" : "ReturnFocus"));
    }
}

// The item cancellation's button: refused by the stock count, nothing to do on a sale without
// lines; otherwise the item form for a plain cancel, the sale shown again only when it was opened,
// and the code field marked for the next scan.
TEST(PosCommandBarView, TheItemButtonOpensTheItemFormOnlyForASaleWithLines)
{
    const struct {
        bool blocked, lines, opens;
        const char* ran;
        bool marked;
    } cases[] = {
        {true, true, true, "Blocked", false},
        {false, false, true, "Blocked", false},
        {false, true, false, "Blocked|Open TcadCancelaItemMercadoF", true},
        {false, true, true, "Blocked|Open TcadCancelaItemMercadoF|Reload", true},
    };
    for (const auto& c : cases) {
        CommandView v;
        v.blocked = c.blocked, v.lines = c.lines, v.opens = c.opens;
        cadCancelaItemMercado::Request() = {true, true, true};
        v.cancelItems.Click();
        EXPECT_EQ(v.ran.join(QLatin1Char('|')), QString::fromLatin1(c.ran)) << c.ran;
        EXPECT_EQ(v.code.Color() == clYellow, c.marked) << c.ran;
        const cadCancelaItemMercado::TOpen& r = cadCancelaItemMercado::Request();
        if (c.marked) { EXPECT_FALSE(r.ReprintMode || r.AutoPrintMode || r.DiscountMode) << c.ran; }
    }
}

// The cancellations over bare widgets; the company asks no reason, so no dialog opens.
struct CancelView {
    TPanel screen{nullptr};
    TLabel status{&screen};
    TEdit code{&screen};
    TCheckBox returning{&screen};
    TTable sale, lines;
    QStringList ran;
    bool right = true, confirms = true, cancelled = true;
    int current = 7;
    TPosCancellation view{TPosCancelWidgets{&status, &code, &returning}, sale, lines, Calls()};

    TPosCancelCalls Calls()
    {
        TPosCancelCalls c;
        c.Screen.Company = [](const QString&) { return QStringLiteral("N"); };
        c.Screen.Station = [](const QString& column) {
            return column == QLatin1String("ECF_IMPRESSORA_NFCE") ? QStringLiteral("CUPOM") : QString();
        };
        c.Right = [this](const QString& r, const QString&) {
            ran << QStringLiteral("Right ") + r;
            return right;
        };
        c.Screen.Confirm = [this](const QString&) {
            ran << QStringLiteral("Confirm");
            return confirms;
        };
        c.Screen.Tell = [this](const QString& text, TMsgDlgType) { ran << QStringLiteral("Tell ") + text; };
        c.Screen.Dialog = [] { return std::shared_ptr<void>(); };
        c.Screen.ReturnFocus = [this] { ran << QStringLiteral("ReturnFocus"); };
        c.Screen.Sale = [this] { return current; };
        c.Shown = [] { return cadVendaMercadoPlanos::TScreenSale{}; };
        c.Closing = [this] {
            ran << QStringLiteral("Closing");
            return std::shared_ptr<void>(static_cast<void*>(this), [this](void*) { ran << QStringLiteral("Closed"); });
        };
        c.DropPendingLine = [this] { ran << QStringLiteral("DropPendingLine"); };
        c.Write = [this](int s, const QString& reason, bool ret) {
            ran << QStringLiteral("Write %1 '%2' %3").arg(s).arg(reason).arg(ret);
            return cancelled;
        };
        c.Cancelled = [this] { ran << QStringLiteral("Cancelled"); };
        c.Screen.Print = [this](const print::TReceipt&, const QString& title, const QString&) {
            ran << QStringLiteral("Print ") + title;
            return QString();
        };
        c.Screen.Margin = [](const QString&) {};
        c.Next = [this] { ran << QStringLiteral("Next"); };
        return c;
    }
};

// A refused right gives the focus back; no sale asks nothing; a question answered "Não" writes
// nothing; a sale another station cancelled first is told and prints nothing; a cancel without a
// reason asked prints no slip. The screen is closing only while the cancel is written.
TEST(PosCancellationView, EachRefusalStopsBeforeTheWriteAndACancelWithoutReasonPrintsNothing)
{
    const QString kRight = QStringLiteral("Right USUARIOS_MERC_CANCELAR");
    const struct {
        bool right;
        int sale;
        bool confirms, cancelled, returning;
        QStringList ran;
    } cases[] = {
        {false, 7, true, true, false, {kRight, "ReturnFocus"}},
        {true, 0, true, true, false, {kRight}},
        {true, 7, false, true, false, {kRight, "Confirm"}},
        {true,
         7,
         true,
         false,
         false,
         {kRight, "Confirm", "Closing", "DropPendingLine", "Write 7 '' 0", "Cancelled",
          "Tell Esta venda já estava cancelada: nada foi gravado nem impresso.", "Next", "Closed"}},
        {true,
         7,
         true,
         true,
         true,
         {kRight, "Confirm", "Closing", "DropPendingLine", "Write 7 '' 1", "Cancelled", "Next", "Closed"}},
    };
    for (const auto& c : cases) {
        CancelView v;
        v.right = c.right, v.current = c.sale, v.confirms = c.confirms, v.cancelled = c.cancelled;
        v.returning.SetChecked(c.returning);
        v.status.SetVisible(true);
        v.view.CancelSale();
        EXPECT_EQ(v.ran, c.ran) << c.ran.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(v.status.Visible(), !c.right) << c.ran.join(QLatin1Char('|')).toStdString();
    }
}

// The register commands over bare widgets.
struct RegisterView {
    TPanel screen{nullptr};
    TLabel status{&screen};
    TPanel progress{&screen}, withdrawal{&screen};
    TDBEdit table{&screen};
    TDatabase db;
    QStringList ran;
    bool right = true, opens = true, left = false;
    TPosRegisterCommands view{TPosRegisterWidgets{&status, &progress, &withdrawal, &table}, db, Calls()};

    TPosRegisterCalls Calls()
    {
        TPosRegisterCalls c;
        c.Screen.OpenScreen = [this](const QString& screenClass, const QString&) {
            ran << QStringLiteral("Open %1 %2").arg(screenClass).arg(cadVendaMercadoHandOver::Register().FromPos);
            return opens;
        };
        c.Screen.ReturnFocus = [this] { ran << QStringLiteral("ReturnFocus"); };
        c.Right = [this](const QString& r, const QString&) {
            ran << QStringLiteral("Right ") + r;
            return right;
        };
        c.RegisterLeft = [this](CaixaPdvMarks::TMarks&) {
            ran << QStringLiteral("RegisterLeft");
            return left;
        };
        c.RegisterMoved = [this] { ran << QStringLiteral("RegisterMoved"); };
        return c;
    }
};

// The cash movement: refused, or its screen not there, nothing follows; after it, the register
// left by it shows the banner, its state is shown, and the focus comes back unless a table is typed.
// The cash screen is told it was opened from here only while it is open.
TEST(PosRegisterCommandsView, TheCashMovementReadsTheRegisterAgainOnlyAfterItsScreen)
{
    const struct {
        bool right, opens, left;
        const char* table;
        const char* ran;
        bool banner;
    } cases[] = {
        {false, true, false, "", "Right CAIXA", false},
        {true, false, false, "", "Right CAIXA|Open TcadCaixaNovoF 1", false},
        {true, true, false, "", "Right CAIXA|Open TcadCaixaNovoF 1|RegisterLeft|RegisterMoved|ReturnFocus", false},
        {true, true, true, "12", "Right CAIXA|Open TcadCaixaNovoF 1|RegisterLeft|RegisterMoved", true},
    };
    for (const auto& c : cases) {
        RegisterView v;
        v.right = c.right, v.opens = c.opens, v.left = c.left;
        v.table.SetText(QString::fromLatin1(c.table));
        v.progress.SetVisible(true);
        v.withdrawal.SetVisible(false);
        v.view.CashMovement();
        EXPECT_EQ(v.ran.join(QLatin1Char('|')), QString::fromLatin1(c.ran)) << c.ran;
        EXPECT_EQ(v.withdrawal.Visible(), c.banner) << c.ran;
        EXPECT_EQ(v.progress.Visible(), !c.opens || !c.right) << c.ran;
        EXPECT_FALSE(cadVendaMercadoHandOver::Register().FromPos) << c.ran;
    }
}

// The sale's close over bare widgets: the sale row as the screen holds it, the checkout recorded.
struct CloseView {
    TPanel screen{nullptr};
    TLabel status{&screen};
    TEdit code{&screen};
    TDatabase db;
    TTable sale;
    TDataSource lines{&sale};
    cadVendaMercadoPlanos::TScreenSale shown;
    QStringList ran;
    bool opens = true;
    TPosCloseCommands view{TPosCloseWidgets{&status, &code}, db, sale, lines, Calls()};

    TPosCloseCalls Calls()
    {
        TPosCloseCalls c;
        c.Screen.Company = [](const QString& column) {
            return column == QLatin1String("EMPRESA_COD_CONSUMIDOR") ? QStringLiteral("1") : QString();
        };
        c.Screen.OpenScreen = [this](const QString& screenClass, const QString&) {
            ran << QStringLiteral("Open %1 %2").arg(screenClass).arg(cadVendaMercadoHandOver::Checkout().Customer);
            EXPECT_FALSE(lines.OnDataChange) << "the lines' handler is muted while the checkout is open";
            return opens;
        };
        c.Shown = [this] { return shown; };
        c.DropPendingLine = [this] { ran << QStringLiteral("DropPendingLine"); };
        c.NextCustomer = [this](int customer) { ran << QStringLiteral("NextCustomer %1").arg(customer); };
        c.Closed = [this] { ran << QStringLiteral("Closed"); };
        return c;
    }
};

// A sale without a total goes to no checkout; the checkout takes the sale's customer, the walk-in
// customer for a sale marked with none, no customer for one without a customer column; only a
// saved checkout checks the withdrawal; the lines' handler comes back after it.
TEST(PosCloseCommandsView, TheCheckoutTakesTheSalesCustomerAndOnlyASavedOneIsFollowedUp)
{
    const struct {
        double total;
        std::optional<int> customer;
        bool opens;
        const char* ran;
    } cases[] = {
        {0, 7, true, "DropPendingLine"},
        {12.5, 7, false, "DropPendingLine|NextCustomer 7|Open TcadFecharVendaF 7"},
        {12.5, 7, true, "DropPendingLine|NextCustomer 7|Open TcadFecharVendaF 7|Closed"},
        {12.5, -1, true, "DropPendingLine|NextCustomer -1|Open TcadFecharVendaF 1|Closed"},
        {12.5, std::nullopt, true, "DropPendingLine|NextCustomer 0|Open TcadFecharVendaF 0|Closed"},
    };
    for (const auto& c : cases) {
        CloseView v;
        v.lines.OnDataChange = [](TDataSource*, TField*) {};
        v.shown.Total = rtl::Currency(c.total);
        v.shown.Customer = c.customer;
        v.opens = c.opens;
        v.view.CloseSale();
        EXPECT_EQ(v.ran.join(QLatin1Char('|')).toStdString(), c.ran);
        EXPECT_TRUE(v.lines.OnDataChange) << c.ran;
    }
}

} // namespace
