// Looks planned by name land on the window's own controls, and only what a look sets changes.

#include "platform/vcl/ControlLook.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <stdexcept>

using namespace vcltest;

namespace {

class ControlLookTest : public TScreenTest {};

TEST_F(ControlLookTest, SetsWhatEachLookGivesOnTheWindowsOwnControl)
{
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetName(QStringLiteral("Panel14"));
    panel->SetBounds(10, 20, 300, 200);
    auto* edit = new TEdit(panel);
    edit->SetName(QStringLiteral("suiEdit1"));
    edit->SetBounds(4, 8, 120, 30);
    // A dialog open over the window with a control of the same name: not the window's.
    TForm dialog(&form);
    auto* other = new TEdit(&dialog);
    other->SetName(QStringLiteral("suiEdit1"));
    other->SetBounds(1, 2, 50, 20);

    vcl::ApplyLooks(form, {{QStringLiteral("suiEdit1"), {}, false, {}, {}, 200, {}},
                           {QStringLiteral("Panel14"), false, {}, 0, 70, 500, 400},
                           {QStringLiteral("suiEdit1"), {}, {}, 16, {}, {}, {}}});

    EXPECT_EQ(edit->geometry(), QRect(16, 8, 200, 30)); // the later look adds to the earlier one
    EXPECT_FALSE(edit->Enabled());
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(panel->geometry(), QRect(0, 70, 500, 400));
    EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(panel->Enabled());
    EXPECT_EQ(other->geometry(), QRect(1, 2, 50, 20));
    EXPECT_TRUE(other->Enabled());
}

TEST_F(ControlLookTest, ACaptionGoesBeforeTheBoundsAndAColourOnAnyControl)
{
    TForm form;
    auto* label = new TLabel(&form);
    label->SetName(QStringLiteral("Label1"));
    label->SetAutoSize(true);
    label->SetBounds(8, 4, 20, 18);
    auto* panel = new TPanel(&form);
    panel->SetName(QStringLiteral("Panel36"));
    auto* edit = new TEdit(&form);
    edit->SetName(QStringLiteral("suiEdit1"));

    vcl::TControlLook caption{QStringLiteral("Label1")}, banner{QStringLiteral("Panel36")},
        paint{QStringLiteral("suiEdit1")};
    caption.Caption = QStringLiteral("Comanda / Pulseira");
    caption.Left = 12;
    banner.Caption = QStringLiteral("CAIXA FECHADO");
    banner.Visible = true;
    paint.Color = clYellow;
    paint.FontColor = clNavy;
    vcl::ApplyLooks(form, {caption, banner, paint});

    EXPECT_EQ(label->Caption(), "Comanda / Pulseira");
    EXPECT_EQ(label->Left(), 12);
    EXPECT_GT(label->Width(), 20); // grown to the caption it was given first
    EXPECT_EQ(panel->Caption(), "CAIXA FECHADO");
    EXPECT_EQ(edit->Color(), clYellow);
    EXPECT_EQ(edit->Font().Color(), clNavy);
}

TEST_F(ControlLookTest, ANameWithoutAControlOfTheWindowOrACaptionWithoutOneIsRefused)
{
    TForm form;
    TForm dialog(&form);
    (new TEdit(&dialog))->SetName(QStringLiteral("suiEdit1"));
    EXPECT_THROW(vcl::ApplyLooks(form, {{QStringLiteral("suiEdit1"), true, {}, {}, {}, {}, {}}}), std::logic_error);
    (new TEdit(&form))->SetName(QStringLiteral("suiEdit2"));
    vcl::TControlLook text{QStringLiteral("suiEdit2")};
    text.Caption = QStringLiteral("an edit has a text, not a caption");
    EXPECT_THROW(vcl::ApplyLooks(form, {text}), std::logic_error);
}

// A control just made takes its look as it is, without a search of the window by name: the look's
// name is not read, and a control of a dialog open over the window takes it too.
TEST_F(ControlLookTest, ALookGivenTheControlLandsOnItWhateverItsName)
{
    TForm form;
    TForm dialog(&form);
    auto* panel = new TPanel(&dialog);
    panel->SetName(QStringLiteral("flatMesa7"));
    panel->SetBounds(0, 0, 40, 30);
    vcl::TControlLook look{QStringLiteral("flatMesa9")};
    look.Caption = QStringLiteral("7");
    look.Left = 90;
    look.Top = 45;
    look.Color = clRed;
    vcl::ApplyLook(*panel, look);

    EXPECT_EQ(panel->Caption(), "7");
    EXPECT_EQ(panel->geometry(), QRect(90, 45, 40, 30));
    EXPECT_EQ(panel->Color(), clRed);
    EXPECT_EQ(panel->objectName(), "flatMesa7");
    look.Checked = true; // a panel has no tick
    EXPECT_THROW(vcl::ApplyLook(*panel, look), std::logic_error);
}

// A text and a tick go through the class's setters, so an edit's change handler and a box's click
// run as when the operator typed or ticked, the text before the enabled state changes; a label
// has neither.
TEST_F(ControlLookTest, ATextAndATickLandThroughTheControlsOwnSetters)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetName(QStringLiteral("suiEdit2"));
    edit->SetCharCase(ecUpperCase);
    auto* box = new TCheckBox(&form);
    box->SetName(QStringLiteral("suiCheckBox5"));
    auto* label = new TLabel(&form);
    label->SetName(QStringLiteral("Label42"));
    QStringList seen;
    edit->OnChange = [&](TObject*) { seen << QStringLiteral("text %1 %2").arg(edit->Text()).arg(edit->Enabled()); };
    box->OnClick = [&](TObject*) { seen << QStringLiteral("tick %1").arg(box->Checked()); };

    vcl::TControlLook text{QStringLiteral("suiEdit2")}, tick{QStringLiteral("suiCheckBox5")};
    text.Text = QStringLiteral("ab1");
    text.Enabled = false;
    tick.Checked = true;
    vcl::ApplyLooks(form, {text, tick});

    EXPECT_EQ(edit->Text(), "AB1");
    EXPECT_FALSE(edit->Enabled());
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(seen, QStringList({"text AB1 1", "tick 1"}));
    for (vcl::TControlLook l : {text, tick}) {
        l.Name = QStringLiteral("Label42");
        l.Enabled.reset();
        EXPECT_THROW(vcl::ApplyLooks(form, {l}), std::logic_error);
    }
}

} // namespace
