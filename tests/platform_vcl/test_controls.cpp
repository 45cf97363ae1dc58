// Control semantics the screens rely on: events fired by code, focus moves, key handling.

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FocusMove.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace vcltest;

namespace {

// A small form with two edits, a memo, a check box and a button serves as the stage for most tests
// here; the fixture shows a new one before each test. The tests then act either as code would,
// through setters such as SetText and SetFocus, or as an operator would, through Type, Press and
// PressKey, and compare the recorded handler calls with an exact list. Tests on plain TEST need no
// form and cover colours, image lists, key codes, accelerators and the calendar.
class TTwoEditsF : public TForm {
public:
    explicit TTwoEditsF(QWidget* owner = nullptr) : TForm(owner)
    {
        // Creation order matters: tests expect Tab or Enter in Edit1 to lead to Edit2.
        Edit1 = new TEdit(this);
        Edit1->SetName("Edit1");
        Edit1->SetBounds(10, 10, 120, 24);
        Edit2 = new TEdit(this);
        Edit2->SetName("Edit2");
        Edit2->SetBounds(10, 40, 120, 24);
        Memo1 = new TMemo(this);
        Memo1->SetBounds(10, 70, 120, 60);
        CheckBox1 = new TCheckBox(this);
        CheckBox1->SetBounds(10, 140, 120, 24);
        Button1 = new TButton(this);
        Button1->SetBounds(10, 170, 75, 25);
        resize(200, 210);
    }
    TEdit* Edit1;
    TEdit* Edit2;
    TMemo* Memo1;
    TCheckBox* CheckBox1;
    TButton* Button1;
};

class ControlsTest : public TScreenTest {
protected:
    // The form is already on screen when a test body starts, so a control a test adds later stays
    // hidden until the test shows it itself.
    void SetUp() override
    {
        form = std::make_unique<TTwoEditsF>();
        ShowForm(form.get());
    }
    std::unique_ptr<TTwoEditsF> form;
};

TEST_F(ControlsTest, CheckedSetInCodeFiresOnClickOnlyOnChange)
{
    int clicks = 0;
    form->CheckBox1->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, form->CheckBox1);
        ++clicks;
    };
    form->CheckBox1->SetChecked(true);
    // Setting the state it already has is no change, so the count stays at 1. Press then toggles
    // the unchecked box, which gives the third click and leaves it checked.
    form->CheckBox1->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    form->CheckBox1->SetChecked(false);
    EXPECT_EQ(clicks, 2);
    Press(form->CheckBox1);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(form->CheckBox1->Checked());
}

TEST_F(ControlsTest, OnChangeFiresForTextSetInCodeAndTyped)
{
    QStringList seen;
    form->Edit1->OnChange = [&](TObject*) { seen << form->Edit1->Text(); };
    form->Edit1->SetText("abc");
    // The same text again adds no entry. Clear adds the empty text, and typing "xy" adds one entry
    // per character.
    form->Edit1->SetText("abc");
    EXPECT_EQ(seen, QStringList{"abc"});
    form->Edit1->Clear();
    Type(form->Edit1, "xy");
    EXPECT_EQ(seen, (QStringList{"abc", "", "x", "xy"}));
}

// A muted handler misses what code sets meanwhile and is back afterwards, also when the code throws.
TEST_F(ControlsTest, MutedEventMissesCodeChangesAndComesBackEvenOnException)
{
    int clicks = 0;
    QStringList seen;
    form->CheckBox1->OnClick = [&](TObject*) { ++clicks; };
    form->Edit1->OnChange = [&](TObject*) { seen << form->Edit1->Text(); };
    {
        // The guard must be a named variable: a temporary would end with its own statement and the
        // handler would be back before SetChecked runs.
        const vcl::TMutedEvent muted(form->CheckBox1->OnClick);
        form->CheckBox1->SetChecked(true);
    }
    EXPECT_EQ(clicks, 0);
    // Unwinding destroys the guard before the exception is caught, so the handler is already back
    // here, yet it never saw "abc".
    EXPECT_THROW(
        {
            const vcl::TMutedEvent muted(form->Edit1->OnChange);
            form->Edit1->SetText("abc");
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    EXPECT_TRUE(seen.isEmpty());
    // The box was left checked by the muted block, so this is a real change and fires the one
    // click counted below.
    form->CheckBox1->SetChecked(false);
    form->Edit1->SetText("xy");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, QStringList{"xy"});
}

// Screens switch a handler off from inside it while they set the text, as in "OnChange := nil".
TEST_F(ControlsTest, HandlerMayClearItsOwnEventWhileItRuns)
{
    // Static, so the handler reaches them without capturing them; its only capture is the token.
    // They outlive the test, hence the clear before use.
    static TEdit* edit;
    static std::weak_ptr<int> watch;
    static QStringList seen;
    edit = form->Edit1;
    seen.clear();
    auto token = std::make_shared<int>(0);
    watch = token;
    // The closure holds its own copy of the token. Once the local one is reset, that copy alone
    // keeps the int alive, so the weak pointer tells whether the closure still exists while its
    // body runs.
    edit->OnChange = [token](TObject*) {
        edit->OnChange = nullptr;
        // The event is empty by now, so this change does not call the handler again and the list
        // gets a single entry.
        edit->SetText("corrigido");
        seen << (watch.expired() ? "liberado" : "vivo");
    };
    token.reset();
    edit->SetText("abc");
    EXPECT_EQ(seen, QStringList{"vivo"});
    EXPECT_EQ(edit->Text(), "corrigido");
    EXPECT_FALSE(edit->OnChange);
}

TEST_F(ControlsTest, OnExitFiresWhenCodeMovesOrTakesTheFocus)
{
    // Edit2 takes the focus before any handler is attached, so that moving to Edit1 is a real
    // entry and gives "enter1".
    form->Edit2->SetFocus();
    QStringList events;
    form->Edit1->OnEnter = [&](TObject*) { events << "enter1"; };
    form->Edit1->OnExit = [&](TObject*) { events << "exit1:" + form->Edit1->Text(); };
    form->Edit1->SetFocus();
    // Attached only after the focus has left Edit2, so "exit2" can come only from
    // SetActiveControl(nullptr) below, which takes the focus away without giving it to another
    // control.
    form->Edit2->OnExit = [&](TObject*) { events << "exit2"; };
    form->Edit1->SetText("v");
    form->Edit2->SetFocus();
    EXPECT_TRUE(form->Edit2->Focused());
    form->SetActiveControl(nullptr);
    EXPECT_EQ(events, (QStringList{"enter1", "exit1:v", "exit2"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

// The exit handler tells a click into another control from Tab and from the code's own moves.
TEST_F(ControlsTest, AnExitHandlerKnowsWhetherTheUserClickedElsewhere)
{
    QList<bool> byMouse;
    // Asked inside the exit handler, while the focus change is under way. The three departures
    // from Edit1 are a click, Tab and a SetFocus from code, and only the first counts as the
    // mouse.
    form->Edit1->OnExit = [&](TObject*) { byMouse << vcl::FocusLeftByMouse(); };
    form->Edit1->SetFocus();
    form->Edit2->Widget()->setFocus(Qt::MouseFocusReason); // as the window system does on a click
    ASSERT_TRUE(form->Edit2->Focused());
    form->Edit1->SetFocus();
    PressKey(form->Edit1, VK_TAB);
    form->Edit1->SetFocus();
    form->Edit2->SetFocus();
    EXPECT_EQ(byMouse, (QList<bool>{true, false, false}));
}

TEST_F(ControlsTest, TabMovesThroughPlainQtWidgetsOfAForm)
{
    // A form may hold plain Qt widgets (the charts screens do); Tab must walk them in creation order.
    TForm f;
    auto* combo = new QComboBox(&f);
    combo->addItems({"TODOS", "Janeiro"});
    auto* date = new QLineEdit(&f);
    auto* button = new QPushButton("Consultar", &f);
    auto* layout = new QVBoxLayout(&f);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(date), static_cast<QWidget*>(button)})
        layout->addWidget(w);
    ShowForm(&f);
    combo->setFocus();
    PressKey(combo, VK_TAB);
    EXPECT_TRUE(date->hasFocus());
    PressKey(date, VK_TAB);
    EXPECT_TRUE(button->hasFocus());
    // With Shift the walk goes backwards, from the button to the date field.
    PressKey(button, VK_TAB, TShiftState{ssShift});
    EXPECT_TRUE(date->hasFocus());
}

TEST_F(ControlsTest, SetFocusOnHiddenOrDisabledControlIsSilent)
{
    form->Edit1->SetFocus();
    form->Edit2->SetEnabled(false);
    form->Edit2->SetFocus();
    EXPECT_TRUE(form->Edit1->Focused());
    // Enabled again before it is hidden, so each refusal has one cause alone. Edit1 keeps the
    // focus both times, and no error dialog comes up.
    form->Edit2->SetEnabled(true);
    form->Edit2->SetVisible(false);
    form->Edit2->SetFocus();
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(ControlsTest, FocusWithinCountsTheControlAndWhatItHolds)
{
    auto* group = new TGroupBox(form.get());
    auto* inner = new TEdit(group);
    group->SetBounds(140, 10, 50, 60);
    // Both were made after the form was shown; the edit can take the focus only when it and the
    // group around it are visible.
    group->SetVisible(true);
    inner->SetVisible(true);
    inner->SetFocus();
    EXPECT_TRUE(FocusWithin(group));
    EXPECT_TRUE(FocusWithin(inner));
    EXPECT_FALSE(FocusWithin(form->Edit1));
    form->Edit1->SetFocus();
    EXPECT_TRUE(FocusWithin(form->Edit1));
    EXPECT_FALSE(FocusWithin(group));
    // A null control is accepted and holds no focus.
    EXPECT_FALSE(FocusWithin(nullptr));
}

TEST_F(ControlsTest, AScrollBoxClientKeepsTheSizeGivenAndScrollsOverIt)
{
    auto* box = new TScrollBox(form.get());
    box->SetBounds(140, 80, 50, 60);
    box->SetVisible(true);
    box->SetClientSize(40, 300);
    EXPECT_EQ(box->Client()->size(), QSize(40, 300));
    // The minimum equals the size asked for, so the client stays 300 high inside a box of 60.
    EXPECT_EQ(box->Client()->minimumSize(), QSize(40, 300));
    // A smaller size later shrinks it again.
    box->SetClientSize(30, 20);
    // The minimum has to come down with the size: Qt does not make a widget smaller than its
    // minimum, so one left at 40 by 300 would hold the old size.
    EXPECT_EQ(box->Client()->size(), QSize(30, 20));
}

TEST(ControlEvents, AppendHandlerRunsTheHandlerThereFirstThenTheNewOne)
{
    QStringList ran;
    TNotifyEvent event;
    // Appending to an empty event just makes this the handler; the next call chains a second one
    // behind it.
    AppendHandler(event, [&](TObject*) { ran << "a"; });
    AppendHandler(event, [&](TObject* s) { ran << (s ? "b" : "b-null"); });
    TObject sender;
    event(&sender);
    EXPECT_EQ(ran, QStringList({"a", "b"}));
    // The sender is passed on as it is, null included, so a chained handler must be ready for a
    // null sender.
    event(nullptr);
    EXPECT_EQ(ran, QStringList({"a", "b", "a", "b-null"}));
}

TEST_F(ControlsTest, PlaceBelowPutsAListUnderItsFieldInsideTheLeftEdgeAndOnTop)
{
    auto* list = new TMemo(form.get());
    list->SetBounds(0, 0, 60, 40);
    list->SetVisible(true);
    // Raised above the list, so the list is on top at the end only if PlaceBelow itself raises it.
    form->Edit2->raise();
    const struct {
        // The expected left is the field's left plus dx, but not below 0: 10 - 181 = -171 gives 0,
        // and 150 - 100 gives 50. The top is the field's bottom edge, 40 + 24 = 64.
        int left, dx, expectedLeft;
    } cases[] = {{10, -181, 0}, {150, -100, 50}, {30, 0, 30}, {181, -181, 0}};
    for (const auto& c : cases) {
        form->Edit2->SetBounds(c.left, 40, 120, 24);
        PlaceBelow(list, form->Edit2, c.dx);
        EXPECT_EQ(list->Left(), c.expectedLeft) << c.left << " " << c.dx;
        EXPECT_EQ(list->Top(), 64);
    }
    // Above its siblings, so that the field's neighbours do not cover it.
    EXPECT_EQ(list->parentWidget()->children().last(), list);
}

TEST_F(ControlsTest, OnKeyPressCanSwallowOrReplaceTheKey)
{
    // The key comes by reference: setting it to character 0 drops it, any other value replaces it.
    // So "abcd.5" loses its b and arrives as "aCd,5".
    form->Edit1->OnKeyPress = [](TObject*, QChar& key) {
        if (key == 'b') key = QChar(0);
        else if (key == 'c') key = 'C';
        else if (key == '.') key = ',';
    };
    Type(form->Edit1, "abcd.5");
    EXPECT_EQ(form->Edit1->Text(), "aCd,5");
    // Backspace arrives as #8 and can be dropped as well.
    form->Edit1->OnKeyPress = [](TObject*, QChar& key) {
        if (key == QChar(8)) key = QChar(0);
    };
    PressKey(form->Edit1, VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "aCd,5");
}

TEST_F(ControlsTest, TabLeavesAnEditWhoseKeyPressKeepsOnlyDigits)
{
    // The usual digit-only filter drops every other character; Tab is no character of an edit box.
    QString seen;
    // Records every character offered, before the filter. Tab is missing from the final "1a2", so
    // it never reached this handler, which would have dropped it.
    form->Edit1->OnKeyPress = [&](TObject*, QChar& key) {
        seen += key;
        if (!key.isDigit() && key != QChar(8)) key = QChar(0);
    };
    form->Edit1->SetFocus();
    Type(form->Edit1, "1a2");
    EXPECT_EQ(form->Edit1->Text(), "12");
    PressKey(form->Edit1, VK_TAB);
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_EQ(seen, "1a2");
}

TEST_F(ControlsTest, KeyPreviewGivesFunctionKeysToTheFormFirst)
{
    QStringList order;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject* sender, Word& key, TShiftState shift) {
        EXPECT_EQ(sender, form.get());
        order << QString("form:%1:%2").arg(key).arg(shift.Contains(ssCtrl));
        // A key zeroed by the form goes no further: F2 (113) leaves only a form entry, while F3
        // (114) and F9 (120) also reach the edit.
        if (key == VK_F2) key = 0;
    };
    form->Edit1->OnKeyDown = [&](TObject*, Word& key, TShiftState) { order << QString("edit:%1").arg(key); };
    form->Edit1->SetFocus();
    PressKey(form->Edit1, VK_F3);
    PressKey(form->Edit1, VK_F2);
    PressKey(form->Edit1, VK_F9, {ssCtrl});
    EXPECT_EQ(order, (QStringList{"form:114:0", "edit:114", "form:113:0", "form:120:1", "edit:120"}));
    // The form's handler stays attached but is no longer called for keys pressed in the edit, so
    // F2 now reaches the edit.
    form->SetKeyPreview(false);
    order.clear();
    PressKey(form->Edit1, VK_F2);
    EXPECT_EQ(order, QStringList{"edit:113"});
}

TEST_F(ControlsTest, MessageHookSeesKeysFirstAndCanConsumeThem)
{
    // Enter as Tab, the way the main window installs it: not in memos, consumed elsewhere.
    QStringList seen;
    // Returning true consumes the message; false lets it go on to the control. The id is what
    // removes the hook again.
    const int id = Application->AddMessageHook([&](TAppMessage& msg) {
        if (msg.Kind != TAppMessage::KeyDown) return false;
        // A key message may carry no control, hence the check before its name is read.
        seen << QString("%1@%2").arg(msg.Key).arg(msg.Control ? msg.Control->Name() : QString());
        if (msg.Key == VK_RETURN && !dynamic_cast<TMemo*>(msg.Control)) {
            SelectNext(msg.Target);
            return true;
        }
        return false;
    });
    int keyPresses = 0;
    form->Edit1->OnKeyPress = [&](TObject*, QChar&) { ++keyPresses; };
    form->Edit1->SetFocus();
    PressKey(form->Edit1, VK_RETURN);
    EXPECT_TRUE(form->Edit2->Focused());
    // Zero, because the consumed Enter produces no key press in Edit1. In the memo the hook
    // returns false and the Enter becomes a line break.
    EXPECT_EQ(keyPresses, 0);
    form->Memo1->SetFocus();
    PressKey(form->Memo1, VK_RETURN);
    EXPECT_TRUE(form->Memo1->Focused());
    EXPECT_EQ(form->Memo1->Text(), "\n");
    // The hook belongs to the application, not to the form, and captures a local list by
    // reference, so it has to go before the test ends.
    Application->RemoveMessageHook(id);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "13@Edit1");
}

TEST_F(ControlsTest, TabOrderDrivesSelectNext)
{
    // Order 0 puts Edit2 before Edit1, the reverse of their creation: forward from Edit2 now leads
    // to Edit1, and false leads back. An edit without a tab stop is passed over.
    form->Edit2->SetTabOrder(0);
    form->Edit2->SetFocus();
    form->SelectNext(form->Edit2);
    EXPECT_TRUE(form->Edit1->Focused());
    form->SelectNext(form->Edit1, false);
    EXPECT_TRUE(form->Edit2->Focused());
    form->Edit1->SetTabStop(false);
    form->SelectNext(form->Edit2);
    EXPECT_FALSE(form->Edit1->Focused());
}

TEST(Colors, BgrIntegersConvertToQtColours)
{
    // 16744448 is 0xFF8000. The highest byte is blue, so it reads as blue FF, green 80, red 00,
    // which Qt writes as #0080FF. The way back is the same: 175, 202, 245 are AF, CA, F5 and give
    // 0xF5CAAF.
    EXPECT_EQ(ColorToQColor(16744448), QColor("#0080FF"));
    EXPECT_EQ(ColorToQColor(clYellow), QColor(Qt::yellow));
    EXPECT_EQ(ColorToQColor(clRed), QColor(Qt::red));
    EXPECT_EQ(QColorToColor(QColor(175, 202, 245)), 0xF5CAAF);
    // In VCL clWindow names a system colour instead of holding its bytes, so it has to be looked
    // up, and only validity is checked.
    EXPECT_TRUE(ColorToQColor(clWindow).isValid());
}

TEST(ImageList, PicturesAreScaledToTheListAndDrawnByIndex)
{
    QImage square(4, 4, QImage::Format_ARGB32);
    square.fill(Qt::green);
    // The list's size wins over the picture's: the 4 by 4 square becomes 8 by 8. Drawn at 10,10 it
    // covers pixels 10 to 17, so 17,17 is green and 18,18 is still white.
    TImageList list(8, 8);
    EXPECT_EQ(list.Add(square), 0);
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    TCanvas canvas;
    canvas.Begin(&painter);
    list.Draw(&canvas, 10, 10, 0);
    list.Draw(&canvas, 0, 0, 1); // no such picture: nothing drawn
    // The canvas borrows the painter between Begin and End, so it lets go before the painter
    // itself ends.
    canvas.End();
    painter.end();
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(17, 17), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(18, 18), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::white));
}

// A tree node shows the picture of its image index from the tree's list; an index out of the list
// or a tree without a list shows none.
TEST(ImageList, TreeNodesShowThePictureOfTheirIndex)
{
    QImage square(4, 4, QImage::Format_ARGB32);
    square.fill(Qt::green);
    TImageList list(8, 8);
    list.Add(square);
    EXPECT_EQ(list.Image(0).size(), QSize(8, 8));
    EXPECT_TRUE(list.Image(1).isNull());
    TTreeView tree(nullptr);
    TTreeNode* bare = tree.AddChild(nullptr, "sem lista");
    // The tree has no list yet, so the index alone gives no icon.
    bare->SetImageIndex(0);
    EXPECT_TRUE(bare->Item()->icon(0).isNull());
    tree.SetImages(&list);
    TTreeNode* node = tree.AddChild(nullptr, "2024");
    node->SetImageIndex(0);
    EXPECT_EQ(node->ImageIndex(), 0);
    EXPECT_EQ(node->Item()->icon(0).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::green));
    node->SetImageIndex(3);
    // The node keeps an index the list has no picture for; only the icon is empty.
    EXPECT_EQ(node->ImageIndex(), 3);
    EXPECT_TRUE(node->Item()->icon(0).isNull());
}

TEST(Keys, QtKeysMapToWindowsVirtualKeys)
{
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        Word vk;
    };
    // The modifiers matter: 5 is 53 on the main row and 101 on the keypad, while Return and the
    // keypad's Enter both give 13.
    const Case cases[] = {
        {Qt::Key_F1, {}, 112},       {Qt::Key_F12, {}, 123},
        {Qt::Key_Return, {}, 13},    {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},    {Qt::Key_A, {}, 65},
        {Qt::Key_5, {}, 53},         {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Delete, {}, 46},    {Qt::Key_Left, {}, 37},
        {Qt::Key_Ccedilla, {}, 186}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt, c.mods), c.vk) << c.qt;
    EXPECT_EQ(QtKeyFromVirtualKey(VK_F9), int(Qt::Key_F9));
    EXPECT_EQ(QtKeyFromVirtualKey(VK_RETURN), int(Qt::Key_Return));
}

TEST(Labels, AmpersandsFollowTheAcceleratorRules)
{
    EXPECT_EQ(StripAccelerator("&Entrar"), "Entrar");
    EXPECT_EQ(StripAccelerator("A && B"), "A & B");
    // Read from the left, the first two ampersands make one literal "&" and the third is an
    // accelerator mark, which is dropped while the space after it stays.
    EXPECT_EQ(StripAccelerator("Loja &&& Cia"), "Loja & Cia");
}

// A label sized to its caption takes the size Qt's label hints for its text.
TEST_F(ControlsTest, AutoSizedLabelTakesTheSizeOfItsText)
{
    const struct {
        int points;
        bool bold;
        Qt::Alignment align;
        int margin;
        QString text;
    } cases[] = {
        {24, false, Qt::AlignLeft | Qt::AlignTop, 0, "1.234.567,89"},
        {24, true, Qt::AlignRight | Qt::AlignVCenter, 0, "0,00"},
        {9, false, Qt::AlignHCenter | Qt::AlignBottom, 3, "Total a pagar"},
        {9, false, Qt::AlignLeft | Qt::AlignTop, 0, ""},
        {12, true, Qt::AlignLeft | Qt::AlignTop, 1, "linha 1\nsegunda linha"},
        {12, false, Qt::AlignLeft | Qt::AlignTop, 0, "A\tB & C"},
    };
    for (const auto& c : cases) {
        auto* l = new TLabel(form.get());
        l->setAlignment(c.align);
        l->setMargin(c.margin);
        QFont font = l->font();
        font.setPointSize(c.points);
        font.setBold(c.bold);
        l->setFont(font);
        // Set last, after alignment, margin and font, since the size expected below depends on all
        // of them.
        l->SetCaption(c.text);
        // The qualified call asks Qt's own label for its hint, past any override in TLabel, so the
        // two measurements are independent.
        EXPECT_EQ(l->size(), l->QLabel::sizeHint()) << c.text.toStdString();
        delete l;
    }
}

TEST_F(ControlsTest, MaskEditKeepsLiteralsAndBlanksAsVclDoes)
{
    auto* m = new TMaskEdit(form.get());
    // In a VCL mask the part after the first semicolon says whether the literals belong to the
    // text. With 1 the slashes stay and the four digits not typed come back as spaces; with 0 the
    // second mask returns the eleven digits alone.
    m->SetEditMask("!99/99/0000;1;_");
    Type(m, "0102");
    EXPECT_EQ(m->Text(), "01/02/    ");
    m->SetEditMask("000.000.000-00;0;_");
    Type(m, "12345678901");
    EXPECT_EQ(m->Text(), "12345678901");
}

// An editable list fires OnChange once for each change of its text: typing the first letter of
// an entry completes it, one change; Enter on it, or the same entry chosen again, is none.
TEST_F(ControlsTest, EditableComboFiresOnChangeOncePerChangeOfText)
{
    auto* c = new TComboBox(form.get());
    c->SetBounds(10, 200, 120, 24);
    c->show();
    for (const char* e : {"À VISTA", "A PRAZO", "CHEQUE"}) c->Items().Add(QString::fromUtf8(e));
    QStringList seen;
    int selects = 0;
    c->OnChange = [&](TObject*) { seen << c->Text(); };
    c->OnSelect = [&](TObject*) { ++selects; };
    Type(c, QString::fromUtf8("À"));
    EXPECT_EQ(c->Text(), QString::fromUtf8("À VISTA"));
    EXPECT_EQ(seen, QStringList{QString::fromUtf8("À VISTA")});
    // Enter on the completed entry counts as a selection but not as a change of text.
    PressKey(c, VK_RETURN);
    EXPECT_EQ(seen, QStringList{QString::fromUtf8("À VISTA")});
    EXPECT_EQ(selects, 1);
    // A backspace takes the completed part away: a change of its own.
    Type(c, "\b");
    EXPECT_EQ(seen.size(), 2);
    // An entry of the list, then the same once more.
    for (int i = 0; i < 2; ++i) {
        // Setting the index and emitting activated stands in for the operator picking the entry.
        // The first round changes the text to "CHEQUE", the third change; the second round adds
        // none.
        c->setCurrentIndex(2);
        emit c->activated(2);
    }
    EXPECT_EQ(seen.last(), "CHEQUE");
    EXPECT_EQ(seen.size(), 3);
    // Set in code: no change.
    c->SetText("A PRAZO");
    EXPECT_EQ(seen.size(), 3);
}
// Alt with a letter: the form that previews keys sees it before the accelerators; an Alt key it
// handles is no accelerator's, the others still reach theirs, and the form sees each key once.
TEST_F(ControlsTest, KeyPreviewSeesAltKeysBeforeTheAccelerators)
{
    auto* conveniados = new TCheckBox(form.get());
    conveniados->SetCaption("&Conveniados");
    conveniados->SetBounds(100, 140, 120, 24);
    conveniados->show();
    form->CheckBox1->SetCaption("&Vendas");
    QStringList seen;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
        if (!shift.Contains(ssAlt)) return;
        seen << QString(QChar(key));
        // Zeroing C keeps it from the "&Conveniados" box, which stays unchecked and without the
        // focus. V is left alone and moves the focus to "&Vendas".
        if (key == 'C') key = 0;
    };
    form->Edit1->SetFocus();
    PressWindowKey(form.get(), 'C', {ssAlt});
    ProcessEvents();
    EXPECT_FALSE(conveniados->Checked());
    EXPECT_TRUE(form->Edit1->Focused());
    PressWindowKey(form.get(), 'V', {ssAlt});
    ProcessEvents();
    EXPECT_TRUE(form->CheckBox1->Focused());
    PressWindowKey(form.get(), 'X', {ssAlt}); // no accelerator: the key press follows
    // X belongs to no accelerator and goes on as an ordinary key press, yet the form must still
    // see it once, not twice.
    EXPECT_EQ(seen, (QStringList{"C", "V", "X"}));
}

} // namespace

namespace {

// A month calendar names months and days in Portuguese and starts its weeks on Sunday, whatever
// the machine's locale.
TEST(MonthCalendar, SpeaksPortuguese)
{
    const QLocale machine;
    // An English default while the calendar is built proves that its Portuguese does not come from
    // the machine. The saved default goes back at once, so later tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TMonthCalendar c(nullptr);
    QLocale::setDefault(machine);
    EXPECT_EQ(c.locale().monthName(12), "dezembro");
    // Qt numbers the days from Monday as 1, so day 1 is "seg." although the weeks shown start on
    // Sunday.
    EXPECT_EQ(c.locale().dayName(1, QLocale::ShortFormat), "seg.");
    EXPECT_EQ(c.firstDayOfWeek(), Qt::Sunday);
}

} // namespace
