// The inline calculator of money fields, driven with real key events.

#include "FlatEditFixture.h"
#include "platform/vcl/ExtCtrls.h"

using namespace vcltest;

namespace {

// Types real keys into a money field and checks the text, the value, the running value and the
// small display that stands above the field during a calculation. An operator key moves the typed
// amount into the running value and empties the field; Enter or Tab puts the result back as text.
// The tests cover the arithmetic, the reset when the text cannot be read, and the display's
// position in pixels.
TEST_F(FlatEditTest, CalculatorWorksAsAnAddingMachine)
{
    struct Row {
        const char* keys;
        Word endKey; // 0: none
        const char* text;
        double value;
        double running;
        const char* shown; // operator label; "" when no display is shown
        const char* total; // running-value label
    };
    // The operator typed after a number is the one applied to it: in "10+5-" the minus takes the
    // 5, 10 - 5 = 5, and a 3 with Enter then gives 2. A second operator with nothing typed changes
    // no amount, so "10++" stays at 10. A negative result or a division by zero ends with an empty
    // field and no dialog.
    const Row rows[] = {
        {"10+5+", VK_TAB, "15,00", 15, 0, "", ""},    {"10+5-", 0, "", 0, 5, "-", "5,00"},
        {"10+5-3", VK_RETURN, "2,00", 2, 0, "=", ""}, {"10++", 0, "", 0, 10, "+", "10,00"},
        {"100-20-", 0, "", 0, 80, "-", "80,00"},      {"4*2,5*", 0, "", 0, 10, "*", "10,00"},
        {"9/2", VK_RETURN, "4,50", 4.5, 0, "=", ""},  {"5/0", VK_RETURN, "", 0, 0, "", ""},
        {"10-20-", VK_TAB, "", 0, 0, "", ""},         {"10+5", VK_DELETE, "", 0, 0, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        Field(Tmiravtipo::Moeda);
        Enter();
        Type(r.keys);
        if (r.endKey) Press(r.endKey);
        ProcessEvents();
        EXPECT_EQ(edit->Text(), r.text);
        EXPECT_DOUBLE_EQ(edit->Mirav_Value(), r.value);
        EXPECT_DOUBLE_EQ(edit->RunningValue(), r.running);
        const bool display = *r.shown != 0;
        EXPECT_EQ(edit->CalculatorBox() != nullptr, display);
        EXPECT_EQ(edit->OperatorLabel() ? edit->OperatorLabel()->Caption() : QString(), r.shown);
        EXPECT_EQ(edit->RunningValueLabel() ? edit->RunningValueLabel()->Caption() : QString(), r.total);
        if (!display) { EXPECT_EQ(edit->PendingOperator(), ""); }
        EXPECT_TRUE(ShownDialogs().empty());
        // Back to idle for the next row.
        edit->SetFocus();
        Press(VK_DELETE);
    }
}

TEST_F(FlatEditTest, ATextThatDoesNotReadEndsTheCalculationSilently)
{
    Field(Tmiravtipo::Moeda);
    Enter();
    Type("5+");
    // Typing refuses a second comma, so the text is set directly.
    edit->SetText("1,2,3"); // as a screen may set it
    Press(VK_RETURN);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->CalculatorBox(), nullptr);
    EXPECT_EQ(edit->PendingOperator(), "");
    EXPECT_EQ(edit->RunningValue(), 0);
}

TEST_F(FlatEditTest, TheDisplayStandsAboveTheRightEndOfTheField)
{
    Field(Tmiravtipo::Moeda);
    const int right = edit->Left() + edit->Width();
    const int top = edit->Top();
    struct Row {
        const char* op;
        int dx; // operator label left from the right edge
        int dy; // operator label top, added to top - height
        int size;
    };
    const Row rows[] = {{"+", -13, -2, 10}, {"-", -11, -1, 10}, {"*", -13, 1, 10}, {"/", -11, 1, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.op);
        Enter();
        Type(QStringLiteral("10") + r.op);
        TShape* box = edit->CalculatorBox();
        TLabel* op = edit->OperatorLabel();
        TLabel* total = edit->RunningValueLabel();
        ASSERT_TRUE(box && op && total);
        EXPECT_EQ(box->Parent(), edit->Parent());
        // The box's right edge meets the field's, and its bottom, top - 17 + 15, leaves two pixels
        // above the field.
        EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()), QRect(right - 17, top - 17, 17, 15));
        EXPECT_EQ(box->PenColor(), edit->ColorBorder());
        EXPECT_EQ(op->Caption(), r.op);
        EXPECT_EQ(op->Font().Size(), r.size);
        EXPECT_EQ(op->Left(), right + r.dx);
        EXPECT_EQ(op->Top(), top - op->Height() + r.dy);
        EXPECT_EQ(total->Caption(), "10,00");
        EXPECT_EQ(total->Font().Size(), 10);
        // The total ends two pixels left of the box, so a longer amount grows to the left.
        EXPECT_EQ(total->Left() + total->Width(), right - 17 - 2);
        EXPECT_EQ(total->Top(), top - total->Height() - 2);
        Press(VK_DELETE);
        EXPECT_EQ(edit->CalculatorBox(), nullptr);
    }
    Enter();
    Type("10+5");
    Press(VK_RETURN);
    // After Enter the "=" stays until the field is left, without a running value beside it.
    ASSERT_TRUE(edit->OperatorLabel());
    EXPECT_EQ(edit->OperatorLabel()->Left(), right - 11);
    EXPECT_EQ(edit->OperatorLabel()->Top(), top - edit->OperatorLabel()->Height() - 2);
    EXPECT_EQ(edit->RunningValueLabel(), nullptr);
    Leave();
    EXPECT_EQ(edit->CalculatorBox(), nullptr);
}

} // namespace
