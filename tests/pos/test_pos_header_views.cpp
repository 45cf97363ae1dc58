// The point of sale's header fields, identification buttons and product photo as views over bare
// widgets: what they hand the screen back is all they know of it.

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderFields.h"
#include "pos/PosIdentification.h"
#include "pos/PosProductPhoto.h"
#include "pos/cadVendaMercadoEstado.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using TLoadFocus = cadVendaMercadoRules::TLoadFocus;

// The header's widgets under one panel, named as the screen's form names them, and what the view
// asks of the screen, written down.
struct HeaderView {
    TPanel screen{nullptr};
    TPanel header{&screen}, delivery{&screen};
    TDBEdit table{&header}, comanda{&header}, identification{&header};
    TEdit seller{&header}, date{&header}, phone{&delivery}, code{&screen}, quantity{&screen};
    TLabel sellerName{&header};
    TCheckBox keep{&header}, cash{&header}, returned{&header}, dateKept{&header};
    TDBRadioGroup kind{&header};
    const bool named = Named();
    TDatabase db;
    TTable sale{&db}, lines{&db};
    TcadVendaMercadoState state;
    QStringList calls;
    std::optional<QString> keypad;
    cadVendaMercadoLinha::TEntryFields entry{};
    TPosHeaderFields fields{screen, db, sale, lines, state, Calls()};

    bool Named()
    {
        const std::pair<QObject*, const char*> names[] = {
            {&header, "Panel2"},       {&delivery, "Panel27"},          {&table, "suiDBEdit1"},
            {&comanda, "suiDBEdit9"},  {&identification, "suiDBEdit3"}, {&seller, "suiEdit2"},
            {&date, "FlatEdit1"},      {&phone, "suiDBEdit6"},          {&code, "suiEdit1"},
            {&quantity, "suiDBEdit2"}, {&sellerName, "Label42"},        {&keep, "suiCheckBox5"},
            {&cash, "suiCheckBox4"},   {&returned, "suiCheckBox2"},     {&dateKept, "suiCheckBox1"},
            {&kind, "DBRadioGroup1"}};
        for (const auto& [widget, n] : names) widget->setObjectName(QString::fromLatin1(n));
        return true;
    }

    TPosHeaderFields::TCalls Calls()
    {
        TPosHeaderFields::TCalls c;
        c.Company = [](const QString&) { return QString(); };
        c.SetColumns = [this](const TPosHeaderFields::TColumns& columns) {
            for (const auto& [column, value] : columns)
                calls << column + QLatin1Char('=') + (value.isNull() ? QStringLiteral("null") : value.toString());
        };
        c.ReturnFocus = [this] { calls << QStringLiteral("return focus"); };
        c.Focus = [this](TLoadFocus f) { calls << QStringLiteral("focus %1").arg(int(f)); };
        c.Entry = [this] { return entry; };
        c.Ring = [this] { calls << QStringLiteral("ring ") + code.Text() + QLatin1Char('x') + quantity.Text(); };
        c.Keypad = [this] { return keypad; };
        c.NextSale = [this] { calls << QStringLiteral("next sale"); };
        return c;
    }
};

// A product's code read into the table field rings up on the next sale at one, the key spent; a
// table number is the header's own key, which walks the focus and rings nothing.
TEST(PosHeaderFieldsView, ACodeReadIntoTheTableFieldRingsOnTheNextSale)
{
    const struct {
        const char* typed;
        Word key;
        Word after;
        const char* calls;
    } cases[] = {
        {"7891234567895", VK_RETURN, 0, "next sale|ring 7891234567895x1"},
        {"7891234567895", VK_ESCAPE, 0, "next sale|ring 7891234567895x1"},
        {"12", VK_ESCAPE, 0, "focus %1"},
        {"7891234567895", 'A', 'A', ""},
    };
    for (const auto& c : cases) {
        HeaderView v;
        v.entry.TableShown = true;
        v.quantity.SetText(QStringLiteral("3"));
        v.table.SetText(QString::fromLatin1(c.typed));
        Word key = c.key;
        v.fields.TableKeyDown(key);
        EXPECT_EQ(key, c.after) << c.typed << c.key;
        EXPECT_EQ(v.calls.join(QLatin1Char('|')), QString::fromLatin1(c.calls).arg(int(TLoadFocus::Code)))
            << c.typed << c.key;
    }
}

// Enter in the comanda field with a code typed puts the code in before the focus moves; a key the
// fields do not walk with is typed as it is.
TEST(PosHeaderFieldsView, TheComandasEnterRingsTheTypedCodeBeforeMoving)
{
    const struct {
        const char* code;
        Word key;
        Word after;
        QStringList calls;
    } cases[] = {
        {"45", VK_RETURN, 0, {"ring 45x1", QStringLiteral("focus %1").arg(int(TLoadFocus::MarkedCode))}},
        {"", VK_ESCAPE, 0, {QStringLiteral("focus %1").arg(int(TLoadFocus::TableField))}},
        {"45", VK_DOWN, VK_DOWN, {}},
    };
    for (const auto& c : cases) {
        HeaderView v;
        v.entry.TableShown = v.entry.SellerShown = true;
        v.code.SetText(QString::fromLatin1(c.code));
        v.quantity.SetText(QStringLiteral("1"));
        Word key = c.key;
        v.fields.ComandaKeyDown(key);
        EXPECT_EQ(key, c.after) << c.code << c.key;
        EXPECT_EQ(v.calls, c.calls) << c.code << c.key;
    }
}

// The table field's click on a touch station takes the keypad's number into the sale (a text that
// is no number clears it); off a touch station nothing is written.
TEST(PosHeaderFieldsView, TheTouchKeypadWritesTheTableAsANumber)
{
    const struct {
        std::optional<QString> typed;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("12"), {"NOTA_MESA=12"}},
        {QStringLiteral("1a"), {"NOTA_MESA=null"}},
        {std::nullopt, {}},
    };
    for (const auto& c : cases) {
        HeaderView v;
        v.keypad = c.typed;
        v.fields.TableClicked(); // no sale row: the exit that follows leaves it
        EXPECT_EQ(v.calls, c.calls) << c.typed.value_or(QStringLiteral("none")).toStdString();
    }
}

// The sale date typed clears its keep mark and leaving it sets it back; the table field checks its
// typing on leaving only once the screen has armed it.
TEST(PosHeaderFieldsView, TheSaleDateAndTheArmedTableExit)
{
    HeaderView v;
    v.dateKept.SetChecked(true);
    v.date.SetText(QStringLiteral("30/12/26"));
    EXPECT_FALSE(v.dateKept.Checked());
    v.date.OnExit(&v.date);
    EXPECT_TRUE(v.dateKept.Checked());
    EXPECT_EQ(v.calls, QStringList{"return focus"});
    EXPECT_FALSE(v.table.OnExit);
    v.fields.ArmTableExit(true);
    EXPECT_TRUE(v.table.OnExit);
    v.fields.ArmTableExit(false);
    EXPECT_FALSE(v.table.OnExit);
}

// A customer identified by name goes to their open bill; a sale identified as someone else's gives
// way to a new one; an unidentified sale takes the customer.
TEST(PosIdentificationRules, TheBillACustomerIdentifiedByNameGoesTo)
{
    const struct {
        int openSale;
        const char* identification;
        TNamedBill bill;
    } cases[] = {
        {12, "", TNamedBill::Open},
        {12, "JOAO", TNamedBill::Open},
        {0, "JOAO", TNamedBill::New},
        {0, "", TNamedBill::Same},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamedBill(c.openSale, QString::fromLatin1(c.identification)), c.bill)
            << c.openSale << c.identification;
}

// The name button: a blocked station does nothing; an unnumbered one searches from the delivery
// panel; a search left without a customer or a customer an armed merge took asks nothing further.
TEST(PosIdentificationView, TheNameButtonStopsBeforeTheBillWhenItHasNoneToTake)
{
    const struct {
        const char* what;
        bool blocked, numbered;
        int chosen;
        bool merged;
        QStringList calls;
    } cases[] = {
        {"blocked", true, true, 5, false, {}},
        {"unnumbered", false, false, 5, false, {"drop line", "delivery search"}},
        {"no customer", false, true, 0, false, {"drop line", "search"}},
        {"merged", false, true, 5, true, {"drop line", "search", "take 5"}},
    };
    for (const auto& c : cases) {
        TPanel screen{nullptr};
        TSpeedButton byName{&screen}, byFingerprint{&screen};
        TLabel customer{&screen}, limit{&screen};
        TPanel header{&screen};
        byName.setObjectName(QStringLiteral("FlatButton3"));
        byFingerprint.setObjectName(QStringLiteral("FlatButton2Digital"));
        customer.setObjectName(QStringLiteral("Label7"));
        limit.setObjectName(QStringLiteral("Label19"));
        header.setObjectName(QStringLiteral("Panel2"));
        TDatabase db;
        TTable sale{&db};
        TcadVendaMercadoState state;
        QStringList calls;
        TPosIdentification::TCalls k;
        k.Company = [&](const QString& column) {
            return column == QLatin1String("PDVNUMERADO") && c.numbered ? QStringLiteral("S") : QString();
        };
        k.Blocked = [&] { return c.blocked; };
        k.DropLine = [&] { calls << "drop line"; };
        k.DeliverySearch = [&] { calls << "delivery search"; };
        k.Search = [&] {
            calls << "search";
            return std::pair<int, QString>(c.chosen, QStringLiteral("JOAO"));
        };
        k.Take = [&](int code) {
            calls << QStringLiteral("take %1").arg(code);
            return c.merged;
        };
        TPosIdentification view(screen, db, sale, state, k);
        byName.OnClick(&byName);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(customer.Caption(), QString()) << c.what;
    }
}

// The photo and the shop's picture take turns; the full-screen viewer opens only over a photo shown
// (a hidden one opens nothing, not even the dialog's mark).
TEST(PosProductPhotoView, TheViewerOpensOnlyOverAPhotoShown)
{
    TPanel screen{nullptr};
    TImage photo{&screen}, picture{&screen};
    photo.setObjectName(QStringLiteral("DBImage1"));
    picture.setObjectName(QStringLiteral("Image2"));
    TDatabase db;
    TQuery product{&db};
    TDataSource source{&product};
    int dialogs = 0;
    TPosProductPhoto view(screen, product, source, {.Read = {}, .Dialog = [&] {
                                                        ++dialogs;
                                                        return std::shared_ptr<void>();
                                                    }});
    view.Show(false);
    EXPECT_FALSE(photo.Visible());
    EXPECT_TRUE(picture.Visible());
    photo.OnDblClick(&photo);
    EXPECT_EQ(dialogs, 0);
    view.Show(true);
    EXPECT_TRUE(photo.Visible());
    EXPECT_FALSE(picture.Visible());
}

} // namespace
