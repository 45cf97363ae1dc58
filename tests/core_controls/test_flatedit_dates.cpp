// Date and time entry by overwriting, with the clock fixed at 23/05/2024 14:35.

#include "FlatEditFixture.h"

using namespace vcltest;

namespace {

using Sel = std::pair<int, int>;

// Checks how date and time fields are filled by overwriting: one character stays selected, the
// typed digit replaces it, and the selection moves on past the separators. A first digit fills in
// the remainder from the fixed clock. An impossible date can be typed and is refused on leaving
// the field, which takes the focus back; leaving may also rewrite a valid date to the year length
// set for the field.
TEST_F(FlatEditTest, AFirstDayDigitCompletesTheDateAndTheSelectionSkipsSeparators)
{
    Field(Tmiravtipo::Data);
    Enter();
    EXPECT_EQ(Selection(), Sel(0, 1));
    struct Row {
        const char* key;
        const char* text;
        Sel selection;
    };
    // The clock's 23/05/24 supplies the remainder, but the day becomes 30, not 33. Positions 2 and
    // 5 hold the slashes, so the selection goes from 1 to 3 and from 4 to 6. 31/02 is let through
    // while typing.
    const Row rows[] = {
        {"3", "30/05/24", {1, 1}},
        {"1", "31/05/24", {3, 1}},
        {"0", "31/05/24", {4, 1}},
        {"2", "31/02/24", {6, 1}},
    };
    for (const Row& r : rows) {
        Type(r.key);
        EXPECT_EQ(edit->Text(), r.text);
        EXPECT_EQ(Selection(), r.selection) << r.text;
        EXPECT_FALSE(edit->TypingMark());
    }
    // No 31st of February: the empty mask, and the focus back with the whole text selected.
    Leave();
    EXPECT_EQ(edit->Text(), "  /  /  ");
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(Selection(), Sel(0, 8));
}

TEST_F(FlatEditTest, WithFourPlacesTheFirstKeyPutsTodayAndTheDigitReplacesItsFirstCharacter)
{
    Field(Tmiravtipo::Data, 4);
    Enter();
    Type("1");
    // Today is 23/05/2024 and the 1 takes the place of the 2.
    EXPECT_EQ(edit->Text(), "13/05/2024");
    EXPECT_EQ(Selection(), Sel(1, 1));
}

TEST_F(FlatEditTest, AFirstDigitIntoAnEmptiedDateTimeFillsInTheClock)
{
    Field(Tmiravtipo::DataHora);
    Enter();
    Press(VK_DELETE);
    EXPECT_EQ(edit->Text(), "");
    Type("3");
    EXPECT_EQ(edit->Text(), "30/05/24 14:35");
    EXPECT_EQ(Selection(), Sel(1, 1));
}

TEST_F(FlatEditTest, TimeDigitsAreCheckedAsTheyAreTyped)
{
    const std::pair<const char*, const char*> rows[] = {
        {"9", "09"},      // no hour starts with 9
        {"25", "2"},      // hour above 23: back to its first digit
        {"251", "10:00"}, // and the next digit starts the hour again
        {"1430", "14:30"},
    };
    for (const auto& [keys, text] : rows) {
        Field(Tmiravtipo::Hora);
        Enter();
        Type(keys);
        EXPECT_EQ(edit->Text(), text) << keys;
    }
}

TEST_F(FlatEditTest, ArrowsHomeAndBackspaceStepOverSeparators)
{
    Field(Tmiravtipo::Data);
    Enter();
    PutText("30/05/24");
    struct Row {
        int from;
        Word key;
        int to;
    };
    // With slashes at 2 and 5, Left from 3 lands on 1 and Right from 4 on 6. Backspace moves like
    // Left and erases nothing, as the unchanged text below shows.
    const Row rows[] = {
        {3, VK_LEFT, 1}, {6, VK_LEFT, 4},  {4, VK_HOME, 0},  {3, VK_BACK, 1}, {6, VK_BACK, 4},
        {1, VK_BACK, 0}, {1, VK_RIGHT, 3}, {4, VK_RIGHT, 6}, {0, VK_END, 7},
    };
    for (const Row& r : rows) {
        edit->SetSelStart(r.from);
        edit->SetSelLength(1);
        Press(r.key);
        EXPECT_EQ(Selection(), Sel(r.to, 1)) << "key " << r.key << " from " << r.from;
        EXPECT_EQ(edit->Text(), "30/05/24");
    }
}

TEST_F(FlatEditTest, ExitRewritesDatesAndTimesOrTakesTheFocusBack)
{
    struct Row {
        Tmiravtipo kind;
        int places;
        const char* text;
        const char* after;
        bool focusBack;
    };
    // For dates the places give the digits of the year. An impossible plain date is replaced by
    // the empty mask, while an impossible date-and-time or hour keeps its text. An untouched
    // date-and-time mask lets the focus go.
    const Row rows[] = {
        {Tmiravtipo::Data, 2, "1/5/24", "01/05/24", false},
        {Tmiravtipo::Data, 4, "01/05/24", "01/05/2024", false},
        {Tmiravtipo::Data, 2, "31/02/24", "  /  /  ", true},
        {Tmiravtipo::DataHora, 2, "23/05/2024 9:05", "23/05/24 09:05", false},
        {Tmiravtipo::DataHora, 4, "23/05/24 09:05", "23/05/2024 09:05", false},
        {Tmiravtipo::DataHora, 2, "  /  /   00:00", "  /  /   00:00", false},
        {Tmiravtipo::DataHora, 2, "32/05/24 10:00", "32/05/24 10:00", true},
        {Tmiravtipo::Hora, 2, "25:00", "25:00", true},
        {Tmiravtipo::Hora, 2, "9:30", "9:30", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Field(r.kind, r.places);
        Enter();
        PutText(r.text);
        Leave();
        EXPECT_EQ(edit->Text(), r.after);
        EXPECT_EQ(edit->Focused(), r.focusBack);
        if (r.focusBack) { EXPECT_EQ(edit->SelLength(), edit->Text().size()); }
    }
}

} // namespace
