// The calculator window: the tape's blocks, colours and totals, the window's keys, and the
// special calculations with a set clock and timers fired by hand.

#include "core/controls/UCalculadora.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace calculadora;
using rtl::EncodeDate;
using rtl::EncodeTime;

namespace {

// Drives the calculator window through its buttons, keys and timers and compares tape, captions
// and colours with fixed answers. The fixture gives the window a clock that reads `now`, so time
// stands still until a test adds to it and fires the timer that makes the window look again. Run
// enters pairs of value and operator, while TapeLines reads the stored lines and LastLineColour
// the drawn text. The date and time functions are checked by direct calls and also through the
// window's tabs.
class Calculator : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        now = EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0);
        // The lambda reads `now` when it is called, so a later `now +=` reaches the window without
        // setting the clock again. It is set before the form is built, so construction cannot pick
        // up the real time.
        TcadCalculadoraF::SetClock([this] { return now; });
        f = std::make_unique<TcadCalculadoraF>();
        vcltest::ShowForm(f.get());
    }
    void TearDown() override
    {
        // The clock is static and holds `this`, so it must be emptied before the fixture goes; the
        // form is destroyed first, while the clock it reads still works.
        f.reset();
        TcadCalculadoraF::SetClock({});
        vcltest::TScreenTest::TearDown();
    }
    // "10 +, 5 *" runs each pair through the buttons.
    void Run(const std::vector<std::pair<QString, QString>>& steps)
    {
        for (const auto& [value, op] : steps) {
            f->Edit1->SetText(value);
            TButton* b = op == "+"     ? f->btnSoma
                         : op == "-"   ? f->btnSubtrai
                         : op == "*"   ? f->btnMultiplica
                         : op == "/"   ? f->btnDivide
                         : op == "%"   ? f->btnPercent
                         : op == "Div" ? f->btnDiv
                                       : f->btnMod;
            vcltest::Press(b);
        }
    }
    QStringList TapeLines() const
    {
        QStringList lines;
        for (const TTapeLine& l : f->Tape.Lines) lines << l.Text;
        return lines;
    }
    QColor LastLineColour() const
    {
        const QTextDocument* doc = f->edtResultado->document();
        // The document may end in empty blocks, which have no fragment to take a colour from, so
        // the search goes back to the last block with text.
        QTextBlock b = doc->lastBlock();
        while (b.isValid() && b.text().isEmpty()) b = b.previous();
        return b.begin().fragment().charFormat().foreground().color();
    }
    rtl::TDateTime now;
    std::unique_ptr<TcadCalculadoraF> f;
};

TEST_F(Calculator, TapeBlocksTotalsAndColours)
{
    struct Case {
        std::vector<std::pair<QString, QString>> steps;
        QStringList tape;
        QString panel;
        bool red;
    };
    // While the operator stays the same the block keeps one total: 10, 5 and 3 end in a single
    // "Soma: 18,00". A new operator closes the block and carries its total on, so 10 + then 5 *
    // gives 50, and 200 + then 15 % gives 30. Between Div and Mod the later key decides: -17 Div,
    // 5 Mod leaves -2, with the sign of the dividend. An entry that is no number, such as "abc",
    // adds no line.
    const Case cases[] = {
        {{{"10", "+"}, {"5", "+"}, {"3", "+"}},
         {"10,00 + ", "05,00 + ", "03,00 + ", "--------------", "Soma: 18,00 = "},
         "18,00",
         false},
        {{{"10", "+"}, {"5", "*"}},
         {"10,00 + ", "--------------", "Soma: 10,00 = ", "05,00 * ", "--------------", "Multiplicação: 50,00 = "},
         "50,00",
         false},
        {{{"10", "-"}, {"15", "-"}}, {"15,00 - ", "--------------", "Subtração: -05,00 = "}, "-05,00", true},
        {{{"200", "+"}, {"15", "%"}},
         {"200,00 + ", "--------------", "Soma: 200,00 = ", "15,00 % ", "--------------", "%: 30,00 = "},
         "30,00",
         false},
        {{{"17", "Div"}, {"5", "Div"}},
         {"17,00 = ", "05,00 D ", "--------------", "Inteiro: 03,00 = "},
         "03,00",
         false},
        {{{"17", "Mod"}, {"5", "Mod"}}, {"17,00 = ", "05,00 M ", "--------------", "Resto: 02,00 = "}, "02,00", false},
        {{{"-17", "Div"}, {"5", "Mod"}},
         {"-17,00 = ", "05,00 M ", "--------------", "Resto: -02,00 = "},
         "-02,00",
         true},
        {{{"8", "+"}, {"abc", "+"}}, {"08,00 + ", "--------------", "Soma: 08,00 = "}, "08,00", false},
        {{{"10", "/"}, {"4", "/"}}, {"10,00 = ", "04,00 / ", "--------------", "Divisão: 02,50 = "}, "02,50", false},
    };
    for (const Case& c : cases) {
        // One window serves the whole table, so the tape and the pending operator are both
        // emptied; otherwise a case could carry on from the total before it.
        vcltest::Press(f->btnLimpar);
        f->Tape.TapeOperator.clear();
        Run(c.steps);
        EXPECT_EQ(TapeLines(), c.tape) << c.tape.join('|').toStdString();
        EXPECT_EQ(f->pnlVl_Final->Caption(), c.panel);
        EXPECT_EQ(f->pnlVl_Final->Font().Color(), c.red ? clRed : clBlue);
        EXPECT_EQ(LastLineColour(), c.red ? QColor(Qt::red) : QColor(Qt::blue)) << c.panel.toStdString();
        EXPECT_TRUE(f->Edit1->Text().isEmpty());
    }
    vcltest::SavePng(f.get(), "calculadora");
}

TEST_F(Calculator, KeysRepeatAndResets)
{
    f->Edit1->SetText("7");
    vcltest::PressKey(nullptr, VK_RETURN); // nothing to repeat yet
    EXPECT_TRUE(f->Tape.Lines.empty());
    vcltest::PressKey(nullptr, VK_ADD);            // the keypad's "+" presses the button
    EXPECT_EQ(f->btnSoma->Font().Color(), clBlue); // back to blue once the key is released
    f->Edit1->SetText("3");
    vcltest::PressKey(nullptr, VK_RETURN);
    // Enter repeated the pending +, so 7 + 3 = 10.
    EXPECT_EQ(TapeLines().last(), "Soma: 10,00 = ");
    vcltest::PressKey(nullptr, VK_RETURN); // empty entry: nothing
    EXPECT_EQ(TapeLines().size(), 4);

    f->txtCasas_Decimais->SetValue(0);
    vcltest::Press(f->btnZerar);
    // Zeroing adds to the tape instead of clearing it: the first four lines stay and the total
    // restarts from 0, so the 5 entered next gives 05.
    EXPECT_EQ(TapeLines().mid(4), QStringList({"--------------", "0 = "}));
    f->Edit1->SetText("5");
    vcltest::Press(f->btnSoma);
    EXPECT_EQ(TapeLines().last(), "Soma: 05 = ");

    vcltest::PressKey(nullptr, VK_DELETE);
    EXPECT_TRUE(f->Tape.Lines.empty());
    EXPECT_TRUE(f->edtResultado->Text().trimmed().isEmpty());

    // A division by zero is left to the program's error handling; the tape stays as it was.
    f->Edit1->SetText("9");
    vcltest::Press(f->btnSoma);
    long double r = 0;
    EXPECT_THROW(f->Tape.Apply("/", "0", r), rtl::Exception);
    EXPECT_EQ(TapeLines().size(), 3);
}

TEST_F(Calculator, DatesTimesCountdownAndStopwatch)
{
    using rtl::FormatDateTime;
    // One shape for two tables: moving a date uses `a` and `count`, a difference uses `a` and `b`,
    // and the unused field is 0.
    struct DateCase {
        int op;
        rtl::TDateTime a, b;
        int count;
        QString expected;
    };
    // A day the target month lacks becomes its last day: 31/01/2026 plus one month is 28/02/2026,
    // and 29/02/2024 plus one year is 28/02/2025. Operation 6 counts in weeks, so 2 moves the date
    // 14 days.
    const DateCase dates[] = {
        {2, EncodeDate(2026, 1, 31), 0, 1, "28/02/2026"}, {3, EncodeDate(2024, 3, 31), 0, 1, "29/02/2024"},
        {4, EncodeDate(2024, 2, 29), 0, 1, "28/02/2025"}, {6, EncodeDate(2026, 3, 10), 0, 2, "24/03/2026"},
        {7, EncodeDate(2026, 3, 10), 0, 1, "03/03/2026"}, {1, EncodeDate(2026, 3, 1), 0, 1, "28/02/2026"},
    };
    for (const DateCase& c : dates)
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", MoveDate(c.op, c.a, c.count)), c.expected) << c.op;
    // For days the order of the dates does not matter. Incomplete units are dropped: 68 days are 9
    // weeks, since 68 / 7 is 9.7, and 10/03/2020 to 09/03/2026 is one day short of six years, so
    // 5.
    const DateCase diffs[] = {
        {8, EncodeDate(2026, 3, 10), EncodeDate(2026, 1, 1), 0, "68"},
        {8, EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 10), 0, "68"},
        {9, EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 10), 0, "9"},
        {10, EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 10), 0, "2"},
        {11, EncodeDate(2020, 3, 10), EncodeDate(2026, 3, 9), 0, "5"},
    };
    for (const DateCase& c : diffs) EXPECT_EQ(QString::number(DateDifference(c.op, c.a, c.b)), c.expected) << c.op;
    struct RealCase {
        rtl::TDateTime a, b;
        QString expected;
    };
    // Years are counted first, then months, then the days left: from 20/05/1990, 35 years reach
    // 20/05/2025, 9 months reach 20/02/2026 and 18 days reach 10/03/2026.
    const RealCase real[] = {
        {EncodeDate(2020, 1, 31), EncodeDate(2020, 2, 28), "0 anos 0 meses e 28 dias"},
        {EncodeDate(2020, 1, 31), EncodeDate(2020, 2, 29), "0 anos 1 meses e 0 dias"},
        {EncodeDate(2020, 1, 31), EncodeDate(2020, 3, 1), "0 anos 1 meses e 1 dias"}, // Jan 31 + 1 month = Feb 29
        {EncodeDate(2026, 3, 10), EncodeDate(1990, 5, 20), "35 anos 9 meses e 18 dias"},
        {EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28), "1 anos 0 meses e 0 dias"},
    };
    for (const RealCase& c : real) EXPECT_EQ(RealDifferenceText(c.a, c.b), c.expected);

    // The age on the window compares with today (the set clock).
    // Tabs chosen as by a click, so that they are "shown".
    f->PageControl1->setCurrentIndex(1);
    f->PageControl2->setCurrentIndex(f->TabDatas->PageIndex());
    EXPECT_EQ(f->dtpData1->Date(), EncodeDate(2026, 3, 10));
    f->cbDatas->SetItemIndex(12);
    // In the VCL, choosing an item from code raises no change event, so the handler is called by
    // hand.
    f->cbDatasChange(f->cbDatas);
    EXPECT_FALSE(f->dtpData2->isVisibleTo(f.get()));
    f->dtpData1->SetDate(EncodeDate(1990, 5, 20));
    vcltest::Press(f->btnCalcData);
    EXPECT_EQ(f->pnlDataResultado->Caption(), "35 anos 9 meses e 18 dias");
    EXPECT_EQ(f->lblDataResultado->Caption(), "Diferença de anos entre datas:");

    // Hours: across midnight, and the countdown driven by the clock timer.
    EXPECT_EQ(TimeResult(9, EncodeTime(22, 0, 0, 0), EncodeTime(2, 0, 0, 0), 0), "04:00:00");
    // 30 seconds minus 45 goes below midnight and wraps round to the end of the day.
    EXPECT_EQ(TimeResult(1, EncodeTime(0, 0, 30, 0), 0, 45), "23:59:45");
    EXPECT_EQ(TimeResult(7, EncodeTime(10, 0, 0, 0), EncodeTime(8, 30, 0, 0), 0), "90");
    f->PageControl2->setCurrentIndex(f->TabHoras->PageIndex());
    EXPECT_EQ(f->dtpHora1->Time(), EncodeTime(9, 0, 0, 0));
    f->cbHoras->SetItemIndex(9);
    f->cbHorasChange(f->cbHoras);
    EXPECT_TRUE(f->chkTimer->isVisibleTo(f.get()));
    EXPECT_EQ(f->lblHoraResultado->Caption(), "DIFERENÇA ENTRE DUAS HORAS:");
    f->dtpHora2->SetTime(EncodeTime(9, 30, 0, 0));
    f->chkTimer->SetChecked(true);
    now += EncodeTime(0, 10, 0, 0);
    // The clock now stands at 09:10, and the timer makes the window take it as the first hour:
    // 09:30 - 09:10 leaves 20 minutes.
    vcltest::FireTimer(f->Timer2);
    EXPECT_EQ(f->pnlHoraResultado->Caption(), "00:20:00");
    EXPECT_EQ(f->StatusBar1->PanelText(2), "09:10:00");
    vcltest::FireTimer(f->Timer1);
    EXPECT_EQ(f->StatusBar1->PanelText(3), "00:10:00");
    EXPECT_EQ(f->StatusBar1->PanelText(1), "10/03/2026");

    // The stopwatch paused at 00:01:30 goes on from there.
    f->PageControl2->setCurrentIndex(f->TabCronometro->PageIndex());
    vcltest::Press(f->btnIniciar);
    EXPECT_EQ(f->btnIniciar->Caption(), "Pausa");
    now += EncodeTime(0, 1, 30, 0);
    vcltest::FireTimer(f->Timer3);
    EXPECT_EQ(f->pnlCronometro->Caption(), "00:01:30");
    vcltest::Press(f->btnIniciar);
    EXPECT_FALSE(f->Timer3->Enabled());
    // An hour passes while paused and must not count: 1:30 + 0:45 gives 2:15, not 1:02:15.
    now += EncodeTime(1, 0, 0, 0);
    vcltest::Press(f->btnIniciar);
    now += EncodeTime(0, 0, 45, 0);
    vcltest::FireTimer(f->Timer3);
    EXPECT_EQ(f->pnlCronometro->Caption(), "00:02:15");
    vcltest::Press(f->btnZerarCronometro);
    EXPECT_EQ(f->pnlCronometro->Caption(), "00:00:00");

    EXPECT_EQ(Potencia(2, 10), "1.024");
    // 21 / 4 = 5.25: the mean is shown with four places, the count padded to two digits and the
    // sum without places.
    const TMedia m = Media({4, 5, 6, 6});
    EXPECT_EQ(m.Soma, "21");
    EXPECT_EQ(m.Quantidade, "04");
    EXPECT_EQ(m.Total, "05,2500");
}

} // namespace
