// The flat look read back from the control: active and resting states, the yellow case, colours
// taken from the parent, the height that follows the font, and a snapshot of every kind.

#include "FlatEditFixture.h"
#include "platform/vcl/ExtCtrls.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>

using namespace vcltest;

namespace {

// Compares the flat look of the entry control with expected colours and sizes, using both the
// state it records while painting and pixels of a grabbed image. Hover sends made-up enter and
// leave events, so no real mouse is needed, and Lightness turns a colour into an HSL percentage
// for the computed colours. The tests change focus, hover, parent colour or font and read the
// control again; the last one saves a picture of a form with a field of each kind.
void Hover(QWidget* w, bool on)
{
    if (on) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
}

int Lightness(TColor c) { return int(std::lround(ColorToQColor(c).toHsl().lightnessF() * 100)); }

TEST_F(FlatEditTest, ActiveWhenFocusedOrHoveredWhileNoFlatEditHasTheFocus)
{
    enum Focus { Self, Button, OtherFlatEdit };
    struct Row {
        const char* name;
        TColor flat;
        Focus focus;
        bool hover;
        bool active;
        TColor fill;
        bool framed;
    };
    const TColor blue = 0xF5CAAF;
    // Hovering counts as long as the focus is outside the flat edits; with FlatEdit2 focused the
    // field stays at rest. Colours are written blue, green, red, so 0x00C4C4 is a darker yellow,
    // and a focused yellow field is drawn without its frame.
    const Row rows[] = {
        {"at rest", clWhite, Button, false, false, clWhite, true},
        {"focused", clWhite, Self, false, true, blue, true},
        {"hovered, button focused", clWhite, Button, true, true, blue, true},
        {"hovered, other flat edit focused", clWhite, OtherFlatEdit, true, false, clWhite, true},
        {"yellow, focused", clYellow, Self, false, true, 0x00C4C4, false},
        {"yellow, at rest", clYellow, Button, false, false, clYellow, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        edit->SetColorFlat(r.flat);
        TControl* target = r.focus == Self     ? static_cast<TControl*>(edit)
                           : r.focus == Button ? static_cast<TControl*>(form->Button1)
                                               : static_cast<TControl*>(form->FlatEdit2);
        // Focus goes first, since whether the hover counts depends on who holds it.
        target->SetFocus();
        Hover(edit, r.hover);
        const TFlatPaintState& s = edit->PaintedState();
        EXPECT_EQ(s.Active, r.active);
        EXPECT_EQ(s.Fill, r.fill);
        EXPECT_EQ(s.Framed, r.framed);
        if (r.framed) {
            EXPECT_EQ(s.Outer, edit->ColorBorder());
            EXPECT_EQ(s.Inner, r.fill);
        }
        // What was painted is what the state says.
        const QImage image = edit->grab().toImage();
        // The corner pixel belongs to the frame and shows the fill when there is none; x = 2 lies
        // inside the frame.
        EXPECT_EQ(QColorToColor(image.pixelColor(0, 0)), r.framed ? edit->ColorBorder() : r.fill);
        EXPECT_EQ(QColorToColor(image.pixelColor(2, image.height() / 2)), r.fill);
        Hover(edit, false);
    }
}

TEST_F(FlatEditTest, ColoursFollowTheParentWhenAsked)
{
    form->SetColor(RGB(128, 128, 128));
    edit->SetParentColor(true);
    EXPECT_EQ(edit->ColorFlat(), RGB(128, 128, 128));
    form->SetColor(RGB(200, 150, 100));
    EXPECT_EQ(edit->ColorFlat(), RGB(200, 150, 100));
    edit->SetColorFlat(clWhite); // an explicit colour ends the link
    EXPECT_FALSE(edit->ParentColor());
    form->SetColor(RGB(128, 128, 128));
    EXPECT_EQ(edit->ColorFlat(), clWhite);

    // Turning this on links the colour to the parent again, which the explicit white above had
    // ended.
    edit->SetUseAdvColors(true);
    EXPECT_TRUE(edit->ParentColor());
    EXPECT_EQ(edit->ColorFlat(), RGB(128, 128, 128));
    const int l = Lightness(RGB(128, 128, 128)); // 50
    // Both colours start 10 above the parent's lightness: 50 + 10 + 10 = 70 for the focus, 50 + 10
    // - 50 = 10 for the border.
    EXPECT_EQ(Lightness(edit->ColorFocused()), l + 10 + 10);
    EXPECT_EQ(Lightness(edit->ColorBorder()), l + 10 - 50);
    edit->SetAdvColorFocused(100);
    EXPECT_EQ(edit->ColorFocused(), clWhite); // lightness at most 100
    // This grey has a lightness of 16, and 16 + 10 - 50 falls below 0, so the border ends at
    // black.
    form->SetColor(RGB(40, 40, 40));
    EXPECT_EQ(edit->ColorFlat(), RGB(40, 40, 40));
    EXPECT_EQ(edit->ColorBorder(), clBlack); // lightness at least 0
}

TEST_F(FlatEditTest, HeightFollowsTheFont)
{
    TFlatEditsF other;
    other.FlatEdit1->SetHeight(40); // the height a form stores is not kept
    ShowForm(&other);
    EXPECT_EQ(other.FlatEdit1->Height(), QFontMetrics(other.FlatEdit1->font()).height() + 6);

    edit->Font().SetSize(20);
    EXPECT_EQ(edit->Height(), QFontMetrics(edit->font()).height() + 6);
    // Shows that the height really moved from its starting 25, not just that both sides above
    // agree.
    EXPECT_GT(edit->Height(), 25);
}

// A form with one field of each kind; the money field shows a running calculation.
TEST_F(FlatEditTest, SnapshotOfEveryKind)
{
    TForm f;
    f.SetCaption("Campos");
    f.resize(440, 420);
    struct Row {
        const char* caption;
        Tmiravtipo kind;
        const char* text;
    };
    const Row rows[] = {
        {"Texto", Tmiravtipo::Texto, "Loja Central"}, {"Moeda", Tmiravtipo::Moeda, nullptr},
        {"Banco", Tmiravtipo::Banco, "1.234,56"},     {"Numero", Tmiravtipo::Numero, nullptr},
        {"Data", Tmiravtipo::Data, "23/05/24"},       {"DataHora", Tmiravtipo::DataHora, "23/05/24 14:35"},
        {"Hora", Tmiravtipo::Hora, "14:35"},          {"Telefone", Tmiravtipo::Telefone, "(11)34567-8901"},
    };
    TFlatEdit* money = nullptr;
    int top = 30;
    for (const Row& r : rows) {
        auto* label = new TLabel(&f);
        label->SetCaption(QString::fromLatin1(r.caption) + ":");
        label->move(20, top + 4);
        auto* e = new TFlatEdit(&f);
        e->SetName(QString::fromLatin1(r.caption));
        e->SetMirav_Tipo(r.kind);
        e->SetBounds(110, top, 200, 25);
        if (r.text) e->SetText(QString::fromLatin1(r.text));
        if (r.kind == Tmiravtipo::Numero) {
            // The places come first so that 12 is padded to 0012 when it is shown.
            e->SetMirav_Casasdecimais(4);
            e->SetMirav_Value(12);
        }
        if (r.kind == Tmiravtipo::Moeda) money = e;
        // Eight rows 48 apart, starting at 30, put the last field at 366 to 391, inside the form's
        // 420.
        top += 48;
    }
    ShowForm(&f);
    ASSERT_TRUE(money);
    // The + moves 120 into the running value and empties the field, so the 30 is still waiting to
    // be added.
    vcltest::Type(money, "120+30");
    ProcessEvents();
    ASSERT_TRUE(money->RunningValueLabel());
    EXPECT_EQ(money->RunningValueLabel()->Caption(), "120,00");
    EXPECT_EQ(money->Text(), "30");
    const QString path = SavePng(&f, "core_controls_flatedit_kinds");
    EXPECT_FALSE(path.isEmpty());
}

} // namespace
