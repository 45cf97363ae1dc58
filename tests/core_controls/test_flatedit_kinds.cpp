// The kinds of the typed entry control: installing a kind, value keeping, formatting, typing
// rules and the handlers a screen binds over the kind's own.

#include "FlatEditFixture.h"
#include "platform/vcl/Clipbrd.h"

#include <cmath>
#include <limits>

using namespace vcltest;

namespace {

// Checks what a typed entry control does once it is given a kind: the mask and length it starts
// with, the keys it takes, and how its text and its value follow one another. Installing a kind
// attaches handlers; the change handler refreshes the value while typing, and leaving the field
// formats the text. Some tests show what remains when a second kind is installed, when a screen
// binds its own handlers, and when the text cannot be read.
TEST(FlatEditNew, StartsAsTheFormsExpect)
{
    TFlatEdit e(nullptr);
    EXPECT_EQ(e.Font().Name(), QString::fromLatin1(TFlatEditUnit::FontName));
    EXPECT_EQ(e.Font().Size(), 12);
    EXPECT_EQ(e.Width(), 121);
    EXPECT_EQ(e.Height(), 25);
    EXPECT_EQ(e.Mirav_Tipo(), Tmiravtipo::Texto);
    EXPECT_EQ(e.Mirav_Casasdecimais(), 2);
    EXPECT_EQ(e.Mirav_Value(), 0);
    EXPECT_EQ(e.Text(), "");
    EXPECT_EQ(e.ColorFocused(), 0xF5CAAF);
    EXPECT_EQ(e.ColorBorder(), 0xBB8B57);
    EXPECT_EQ(e.ColorFlat(), 0xFFFFFF);
    EXPECT_EQ(e.AdvColorFocused(), 10);
    EXPECT_EQ(e.AdvColorBorder(), 50);
    EXPECT_FALSE(e.ParentColor());
    EXPECT_FALSE(e.UseAdvColors());
    EXPECT_EQ(static_cast<int>(Tmiravtipo::Telefone), 7);
}

TEST_F(FlatEditTest, InstallingAKindSetsItsMaskAndLength)
{
    struct Row {
        Tmiravtipo kind;
        const char* text;
        int maxLength;
    };
    // The lengths leave room for the longest form, not just the mask: a date mask has 8 characters
    // but 10 allow a four-digit year, and the telephone's 14 fit "(11)34567-8901".
    const Row rows[] = {
        {Tmiravtipo::Moeda, "0,00", 0},
        {Tmiravtipo::Banco, "0", 0},
        {Tmiravtipo::Numero, "", 0},
        {Tmiravtipo::Data, "  /  /  ", 10},
        {Tmiravtipo::DataHora, "  /  /   00:00", 16},
        {Tmiravtipo::Hora, "00:00", 5},
        {Tmiravtipo::Telefone, "(  )    -    ", 14},
        {Tmiravtipo::Texto, "", 0},
    };
    // One control going through every kind ends each time with the kind's mask, except that the
    // date change handler still attached empties the date-and-time mask (the enter restores it).
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // The new control shows the kind's mask on its own; `edit` goes through the kinds in turn
        // and so carries handlers over from the one before.
        TFlatEdit fresh(form.get()); // as a form installs the kind of a new control
        fresh.SetMirav_Tipo(r.kind);
        EXPECT_EQ(fresh.Text(), QString::fromLatin1(r.text));
        EXPECT_EQ(fresh.MaxLength(), r.maxLength);
        edit->SetMirav_Tipo(r.kind);
        EXPECT_EQ(edit->Text(), r.kind == Tmiravtipo::DataHora ? QString() : QString::fromLatin1(r.text));
        EXPECT_EQ(edit->MaxLength(), r.maxLength);
    }
}

// A kind that names no key-down handler keeps the one an earlier kind installed.
TEST_F(FlatEditTest, AnEarlierKindsHandlerStaysWhereTheNewKindNamesNone)
{
    Field(Tmiravtipo::Data);
    Field(Tmiravtipo::Texto);
    EXPECT_FALSE(edit->OnKeyPress);
    Enter();
    edit->SetText("abc");
    Press(VK_LEFT); // the date key-down still runs: one character selected
    EXPECT_EQ(Selection(), std::make_pair(2, 1));

    Field(Tmiravtipo::Moeda);
    Field(Tmiravtipo::Banco);
    Type("12");
    Press(VK_DELETE); // the money key-down stays on the bank field
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(FlatEditTest, BankDigitsShiftInFromTheRight)
{
    Field(Tmiravtipo::Banco);
    Enter();
    // The text is rebuilt from its digits, the last two being cents: 12 gives 0,12 and 123456
    // gives 1.234,56.
    const std::pair<const char*, const char*> rows[] = {
        {"1", "0,01"}, {"2", "0,12"}, {"3", "1,23"}, {"4", "12,34"}, {"5", "123,45"}, {"6", "1.234,56"},
    };
    for (const auto& [key, text] : rows) {
        Type(key);
        EXPECT_EQ(edit->Text(), text) << "after " << key;
    }
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 1234.56);
    Press(VK_BACK);
    // Backspace drops the last character without laying the text out again, or this would read
    // 123,45; the 7 then makes the digits 123457.
    EXPECT_EQ(edit->Text(), "1.234,5");
    Type("7");
    EXPECT_EQ(edit->Text(), "1.234,57");
}

TEST_F(FlatEditTest, TelephoneIsLaidOutAsItIsTyped)
{
    Field(Tmiravtipo::Telefone);
    Enter();
    struct Row {
        const char* key;
        const char* text;
        int caret;
    };
    // The hyphen appears with the ninth digit and stands before the last four, so 9, 10 and 11
    // digits differ in the group ahead of it. With one or two digits the caret stays inside the
    // bracket; the third digit is still laid out after it, as "(11)3" shows.
    const Row rows[] = {
        {"1", "(1)", 2},           {"1", "(11)", 3},           {"3", "(11)3", 5},           {"4", "(11)34", 6},
        {"5", "(11)345", 7},       {"6", "(11)3456", 8},       {"7", "(11)34567", 9},       {"8", "(11)345678", 10},
        {"9", "(11)345-6789", 12}, {"0", "(11)3456-7890", 13}, {"1", "(11)34567-8901", 14},
    };
    for (const Row& r : rows) {
        Type(r.key);
        EXPECT_EQ(edit->Text(), r.text);
        EXPECT_EQ(edit->SelStart(), r.caret) << r.text;
    }
}

TEST_F(FlatEditTest, MoneyTakesDigitsAndOneCommaAndFormatsOnExit)
{
    Field(Tmiravtipo::Moeda);
    EXPECT_EQ(edit->Text(), "0,00");
    Enter();
    Type("1234,5");
    Type(",.a");
    EXPECT_EQ(edit->Text(), "1234,5");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 1234.5);
    Leave();
    EXPECT_EQ(edit->Text(), "1234,50");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 1234.5);

    Enter();
    edit->SelectAll();
    Type(","); // the whole text selected: a comma replaces it
    EXPECT_EQ(edit->Text(), ",");

    Field(Tmiravtipo::Moeda, 7);
    edit->SelectAll();
    Type("2,5");
    Leave();
    EXPECT_EQ(edit->Text(), "2,5000000");
}

TEST_F(FlatEditTest, NumberKeepsDigitsAndPadsToItsPlaces)
{
    // For this kind the places are the width to pad with zeros, not decimals: 12 with 4 gives
    // 0012.
    Field(Tmiravtipo::Numero, 4);
    Enter();
    Type("1a2.");
    EXPECT_EQ(edit->Text(), "12");
    Leave();
    EXPECT_EQ(edit->Text(), "0012");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 12);

    Field(Tmiravtipo::Numero, 0);
    Enter();
    Type("0");
    Leave();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->Mirav_Value(), 0);
}

TEST_F(FlatEditTest, ShowingAValue)
{
    struct Row {
        Tmiravtipo kind;
        int places;
        double x;
        const char* text;
        double value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding touches the text and not the value: -7.125 shows as -7,13, half away from zero, and
    // stays -7.125. A number field shows zero and negatives as empty, yet keeps -3 as its value.
    // NaN is taken as 0, and 1e16 is written out without an exponent.
    const Row rows[] = {
        {Tmiravtipo::Moeda, 2, 1234.5, "1234,50", 1234.5},
        {Tmiravtipo::Moeda, 2, -7.125, "-7,13", -7.125},
        {Tmiravtipo::Moeda, 0, 2.5, "3", 2.5},
        {Tmiravtipo::Moeda, 2, 1e16, "10000000000000000,00", 1e16},
        {Tmiravtipo::Numero, 4, 12, "0012", 12},
        {Tmiravtipo::Numero, 4, 0, "", 0},
        {Tmiravtipo::Numero, 2, -3, "", -3},
        {Tmiravtipo::Moeda, 2, nan, "0,00", 0},
    };
    for (const Row& r : rows) {
        Field(r.kind, r.places);
        edit->SetMirav_Value(r.x);
        EXPECT_EQ(edit->Text(), r.text) << r.x;
        EXPECT_DOUBLE_EQ(edit->Mirav_Value(), r.value) << r.x;
    }
}

TEST_F(FlatEditTest, ALoneBlankIsEmptied)
{
    Field(Tmiravtipo::Texto);
    Enter();
    Type(" ");
    EXPECT_EQ(edit->Text(), "");
    Type("a b");
    EXPECT_EQ(edit->Text(), "a b");
}

TEST_F(FlatEditTest, PasteKeepsTheAmountOfAMoneyFieldAndTheDigitsOfANumber)
{
    Clipboard()->SetAsText("1.234,56");
    Field(Tmiravtipo::Moeda);
    Enter();
    Press('V', {ssCtrl});
    // The dot is dropped as a thousands mark and the comma kept; the number field below drops both
    // and gets 123456.
    EXPECT_EQ(edit->Text(), "1234,56");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 1234.56);

    Field(Tmiravtipo::Numero, 0);
    Press('V', {ssCtrl});
    EXPECT_EQ(edit->Text(), "123456");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 123456);
}

TEST_F(FlatEditTest, AScreensOwnChangeHandlerLeavesTheValueStaleUntilExit)
{
    Field(Tmiravtipo::Moeda);
    int changes = 0;
    QString textOnExit;
    double valueOnExit = -1;
    // This replaces the kind's change handler, which refreshes the value, so the value stays 0
    // while 1234,5 is typed. The bindings come after Field, because installing a kind sets
    // handlers itself.
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->OnExit = [&](TObject*) {
        textOnExit = edit->Text();
        valueOnExit = edit->Mirav_Value();
    };
    Enter();
    Type("1234,5");
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(edit->Mirav_Value(), 0);
    // The screen's exit handler runs ahead of the kind's formatting: it sees "1234,5" and 0, and
    // afterwards the field holds "1234,50" and 1234.5.
    Leave();
    EXPECT_EQ(textOnExit, "1234,5");
    EXPECT_EQ(valueOnExit, 0);
    EXPECT_EQ(edit->Text(), "1234,50");
    EXPECT_DOUBLE_EQ(edit->Mirav_Value(), 1234.5);

    // The operator takes the value as last refreshed, not the 7 just typed.
    Enter();
    Type("7+");
    EXPECT_DOUBLE_EQ(edit->RunningValue(), 1234.5);
}

TEST_F(FlatEditTest, AMoneyTextThatDoesNotReadReachesTheProgramsErrorHandling)
{
    QString message;
    const TExceptionEvent saved = Application->OnException;
    Application->OnException = [&](TObject*, const std::exception& e) { message = QString::fromUtf8(e.what()); };
    Field(Tmiravtipo::Moeda);
    Enter();
    edit->SetText("1,2,3");
    Leave();
    // Application outlives this test and the handler refers to the local `message`, so the old one
    // goes back before the test ends.
    Application->OnException = saved;
    EXPECT_TRUE(message.contains("1,2,3")) << message.toStdString();
    EXPECT_EQ(edit->Text(), "1,2,3");
}

} // namespace
