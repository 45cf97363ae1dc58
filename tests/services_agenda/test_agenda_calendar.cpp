// The agenda's month calendar: the six weeks of a month, the navigation, the day click with its
// silver days, the counts of each day against one count per day, the moon of a date and the
// moons shown with F3, and the bad year and the failing count through the error handler.

#include "AgendaFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaU.h"

#include <QApplication>
#include <QMouseEvent>

using namespace agendatest;
namespace R = AgendaRules;

namespace {

// The button numbers (1 to 42) of the month's first and last day.
std::pair<int, int> MonthSpan(const std::array<R::TCalendarDay, R::kDays>& days)
{
    int first = 0, last = 0;
    for (int i = 0; i < R::kDays; ++i)
        if (days[i].InMonth) {
            if (!first) first = i + 1;
            last = i + 1;
        }
    return {first, last};
}

} // namespace

TEST(AgendaCalendar, AMonthStartsInTheButtonOfItsWeekdayAndASundayInTheSecondRow)
{
    struct TCase {
        int Month, Year;
        int First, Last;
        const char* B1; // the date of b1
        const char* B42;
    };
    const TCase cases[] = {
        {2, 2026, 8, 35, "25/01/2026", "07/03/2026"}, // begins on a Sunday, 28 days
        {8, 2026, 7, 37, "26/07/2026", "05/09/2026"}, // begins on a Saturday, 31 days
        {5, 2026, 6, 36, "26/04/2026", "06/06/2026"}, // begins on a Friday
        {1, 2027, 6, 36, "27/12/2026", "06/02/2027"}, // the year before and after
        {2, 2024, 5, 33, "28/01/2024", "09/03/2024"}, // 29 days
    };
    for (const TCase& c : cases) {
        const auto days = R::MontaDias(c.Month, QString::number(c.Year));
        EXPECT_EQ(MonthSpan(days), std::make_pair(c.First, c.Last)) << c.Month << "/" << c.Year;
        EXPECT_EQ(rtl::DateToStr(days[0].Date), c.B1);
        EXPECT_EQ(rtl::DateToStr(days[41].Date), c.B42);
        EXPECT_EQ(days[c.First - 1].Caption, "01");
        for (int i = 1; i < R::kDays; ++i) EXPECT_EQ(days[i].Date, rtl::IncDay(days[i - 1].Date));
    }
    EXPECT_THROW(R::MontaDias(5, "10000"), rtl::EConvertError);
    EXPECT_THROW(R::MontaDias(5, "20x6"), rtl::EConvertError);
}

TEST(AgendaMoon, ThePhaseOfADateFollowsTheTableRule)
{
    struct TCase {
        const char* Date;
        int Age;
        const char* Text;
        const char* Label;
        int Shadow;
    };
    const TCase cases[] = {
        {"16/05/2026", 0, "LUA NOVA - 0", "LUA NOVA", 5},       // the disc covered
        {"29/05/2026", 13, "LUA CHEIA - 89", "LUA CHEIA", -17}, // still covers part of the disc
        {"30/05/2026", 14, "LUA CHEIA - 96", "LUA CHEIA", -495},
        {"01/05/2026", 15, "LUA CHEIA - 97", "LUA CHEIA", -495}, // 103 read as 97
        {"02/05/2026", 16, "LUA CHEIA - 90", "LUA CHEIA", -495}, // 110 read as 90
        {"03/05/2026", 17, "FASE MING. - 83", "FASE MING.", 26}, // 20.75 to 21
        {"10/05/2026", 24, "FASE NOVA - 35", "FASE NOVA", 14},   // 8.75 to 9
        {"15/05/2026", 29, "FASE NOVA - 0", "LUA NOVA", 5},
        {"31/05/2026", 15, "LUA CHEIA - 97", "LUA CHEIA", -495}, // a 31 is a 1
        {"17/05/2026", 1, "LUA NOVA - 6", "LUA NOVA", 3},        // 1.5 to 2, the growing setting
        {"19/05/2026", 3, "FASE CRESC. - 20", "FASE CRESC.", 0},
    };
    for (const TCase& c : cases) {
        const rtl::TDateTime d = rtl::StrToDate(c.Date);
        int y = 0, m = 0, day = 0;
        rtl::DecodeDate(d, y, m, day);
        EXPECT_EQ(R::MoonAge(day, m, y), c.Age) << c.Date;
        EXPECT_EQ(R::FaseDaLua(day, m, y), c.Text) << c.Date;
        const R::TMoon moon = R::PegarLua(d);
        EXPECT_EQ(moon.Label, c.Label) << c.Date;
        EXPECT_EQ(moon.ShadowLeft, c.Shadow) << c.Date;
    }
    EXPECT_EQ(R::FaseDaLua(31, 3, 2026), R::FaseDaLua(1, 3, 2026));
    // Halves go to the even neighbour.
    EXPECT_EQ(R::RoundHalfEven(150, 100), 2);
    EXPECT_EQ(R::RoundHalfEven(250, 100), 2);
    EXPECT_EQ(R::RoundHalfEven(251, 100), 3);
    EXPECT_EQ(R::RoundHalfEven(50, 100), 0);
}

class AgendaCalendarScreen : public AgendaTest {
protected:
    std::unique_ptr<TAgendaF> Make()
    {
        auto f = std::make_unique<TAgendaF>(nullptr, &db());
        f->UserCode = kRecepcao;
        f->UserLogin = "RECEPCAO";
        f->ReceberRight = true;
        f->Now = [] { return Hora(kHoje, "12:00"); };
        vcltest::ShowForm(f.get());
        return f;
    }
    static void Choose(TAgendaF& f, const QString& name)
    {
        f.FlatComboBox2->SetItemIndex(f.FlatComboBox2->Items().IndexOf(name));
        f.FlatComboBox2Change(f.FlatComboBox2);
    }
    // The count each button shows, 0 for a hidden tag.
    static std::vector<int> Shown(TAgendaF& f)
    {
        std::vector<int> out;
        for (int i = 0; i < R::kDays; ++i) {
            out.push_back(f.tot[i]->Visible() ? f.lbTot[i]->Caption().toInt() : 0);
            if (f.tot[i]->Visible()) { EXPECT_EQ(f.tot[i]->Color(), f.btnDia[i]->Color()); }
        }
        return out;
    }
    // One count per day, as a single day's statement counts.
    std::vector<int> Expected(TAgendaF& f, int professional)
    {
        std::vector<int> out;
        for (int n = 1; n <= R::kDays; ++n) {
            const QDateTime d(rtl::DateTimeToQDate(f.DiaDoBotao(n)), QTime(0, 0));
            QString sql = "select count(1) from cad_horario where cad_horario.horario_inicio>=? and "
                          "cad_horario.horario_inicio<?";
            QVariantList params{d, d.addDays(1)};
            if (professional) {
                sql += " and cad_horario.cod_funcionario=?";
                params << professional;
            }
            out.push_back(Value(sql, params).toInt());
        }
        return out;
    }
    static QStringList Captions(TAgendaF& f)
    {
        QStringList out;
        for (TButton* b : f.btnDia) out << b->Caption();
        return out;
    }
};

TEST_F(AgendaCalendarScreen, ADayClickSelectsItsDateAndASilverDayMovesTheMonthFirst)
{
    auto f = Make();
    EXPECT_EQ(f->cbMes->Text(), "MAIO");
    EXPECT_EQ(f->edtAno->Value(), 2026);
    EXPECT_EQ(f->DataSelecionada, "10/05/2026");
    // 1 May 2026 is a Friday: b6; the tenth is b15.
    EXPECT_EQ(f->btnDia[14]->Caption(), "10");
    EXPECT_EQ(f->btnDia[14]->Hint(), "10/05/2026");
    EXPECT_EQ(f->btnDia[14]->Color(), R::kMonth);
    EXPECT_EQ(f->btnDia[4]->Color(), R::kSilver);
    EXPECT_EQ(f->Moldura->pos(), QPoint(f->btnDia[14]->Left() - 3, f->btnDia[14]->Top() - 3));
    EXPECT_TRUE(f->Moldura->isVisible());
    EXPECT_EQ(f->btnDia[0]->width(), 54);
    EXPECT_EQ(f->btnDia[0]->height(), 47);

    struct TCase {
        int Button;
        const char* Month;
        const char* Selected;
        int Framed; // the button framed after the move
    };
    const TCase cases[] = {
        {5, "ABRIL", "30/04/2026", 33}, // a silver 30 of the first row: April 2026 ends in b33
        {35, "MAIO", "02/05/2026", 7},  // a silver 2 of April's last row
        {20, "MAIO", "15/05/2026", 20}, // a day of the month
    };
    for (const TCase& c : cases) {
        vcltest::Press(f->btnDia[c.Button - 1]);
        EXPECT_EQ(f->cbMes->Text(), c.Month) << c.Button;
        EXPECT_EQ(f->DataSelecionada, c.Selected) << c.Button;
        EXPECT_EQ(f->Moldura->pos(), QPoint(f->btnDia[c.Framed - 1]->Left() - 3, f->btnDia[c.Framed - 1]->Top() - 3))
            << c.Button;
        EXPECT_EQ(f->CodigoHorario, -1);
        EXPECT_TRUE(f->GradeCheia());
    }

    // The year wraps; navigation leaves the selected date and its frame alone.
    f->cbMes->SetItemIndex(0);
    vcltest::Press(f->btnAnterior);
    EXPECT_EQ(f->cbMes->Text(), "DEZEMBRO");
    EXPECT_EQ(f->edtAno->Value(), 2025);
    EXPECT_EQ(f->btnDia[0]->Hint(), "30/11/2025");
    vcltest::Press(f->btnProximo);
    EXPECT_EQ(f->cbMes->Text(), "JANEIRO");
    EXPECT_EQ(f->edtAno->Value(), 2026);
    f->cbMes->SetItemIndex(11);
    vcltest::Press(f->btnProximo);
    EXPECT_EQ(f->cbMes->Text(), "JANEIRO");
    EXPECT_EQ(f->edtAno->Value(), 2027);
    EXPECT_EQ(f->DataSelecionada, "15/05/2026");

    // "Ir p/ Hoje".
    vcltest::Press(f->lblIrHoje);
    EXPECT_EQ(f->cbMes->Text(), "MAIO");
    EXPECT_EQ(f->edtAno->Value(), 2026);
    EXPECT_EQ(f->DataSelecionada, "10/05/2026");
}

TEST_F(AgendaCalendarScreen, EachDayCountsTheRowsStartingOnIt)
{
    constexpr int kCarla = 9;
    AddProfessional(kCarla, "CARLA MENDES");
    const QDate d12(2026, 5, 12);
    Book({.Date = d12, .Start = "08:00", .End = "08:30"});
    Book({.Date = d12, .Start = "09:00", .End = "09:30", .Unavailable = true});
    const int desmarcado = Book({.Date = d12, .Start = "10:00", .End = "10:30"});
    Exec("UPDATE CAD_HORARIO SET HORARIO_DESMARCOU = 'S' WHERE HORARIO_CODIGO = ?", {desmarcado});
    Book({.Professional = kBia, .Date = d12, .Start = "11:00", .End = "11:30"}); // the partner's
    Book({.Professional = kCarla, .Date = QDate(2026, 5, 13), .Start = "08:00", .End = "09:00"});
    Book({.Date = QDate(2026, 5, 14), .Start = "01:00", .End = "01:30"}); // the small hours
    Book({.Date = QDate(2026, 4, 30), .Start = "08:00", .End = "08:15"}); // a silver day before
    Book({.Professional = kCarla, .Date = QDate(2026, 6, 2), .Start = "08:00", .End = "08:15"});
    Book({.Date = QDate(2026, 6, 20), .Start = "08:00", .End = "08:15"}); // not shown in May

    auto f = Make();
    struct TCase {
        const char* Chooser;
        int Professional;
        int On12; // the count of b17, 12 May
    };
    const TCase cases[] = {{"TODOS", 0, 4}, {"ANA LIMA", kAna, 3}, {"BIA SOUZA", kBia, 1}, {"CARLA MENDES", kCarla, 0}};
    for (const TCase& c : cases) {
        Choose(*f, c.Chooser);
        EXPECT_EQ(Shown(*f), Expected(*f, c.Professional)) << c.Chooser;
        EXPECT_EQ(f->btnDia[16]->Hint(), "12/05/2026");
        EXPECT_EQ(Shown(*f)[16], c.On12) << c.Chooser;
    }
    // A booking saved on the screen follows at once.
    Choose(*f, "CARLA MENDES");
    vcltest::Press(f->btnDia[16]);
    f->h1Click(f->h[R::PegaLinha(Hora(d12, "14:00")) - 1]);
    vcltest::Type(f->FlatEdit2, "NOVA");
    vcltest::Type(f->FlatMemo1, "CORTE");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Shown(*f)[16], 1);
}

TEST_F(AgendaCalendarScreen, TheMoonsShowOnTheMonthsDaysAndFollowTheNavigation)
{
    auto f = Make();
    for (TPanel* p : f->pnlLua) EXPECT_FALSE(p->Visible());
    vcltest::PressWindowKey(f.get(), VK_F3);
    for (int i = 0; i < R::kDays; ++i) {
        EXPECT_EQ(f->pnlLua[i]->Visible(), f->btnDia[i]->Color() == R::kMonth) << i + 1;
        const R::TMoon moon = R::PegarLua(f->DiaDoBotao(i + 1));
        EXPECT_EQ(f->lblLua[i]->Caption(), moon.Label);
        EXPECT_EQ(f->shpSombra[i]->Left(), moon.ShadowLeft);
        EXPECT_EQ(f->lblLuaDia[i]->Caption(), f->btnDia[i]->Caption());
        EXPECT_EQ(f->shpSombra[i]->BrushColor(), f->btnDia[i]->Color());
    }
    // 29 May 2026, age 13: the shadow still on the disc.
    EXPECT_EQ(f->btnDia[33]->Hint(), "29/05/2026");
    EXPECT_EQ(f->shpSombra[33]->Left(), -17);
    EXPECT_EQ(f->shpLua[33]->geometry(), QRect(3, 3, 29, 28));
    vcltest::SavePng(f->pnlCalendario, "agenda-calendario-luas");

    // The next month shows its own moons, on its own days.
    vcltest::Press(f->btnProximo);
    EXPECT_EQ(f->cbMes->Text(), "JUNHO");
    for (int i = 0; i < R::kDays; ++i) {
        EXPECT_EQ(f->pnlLua[i]->Visible(), f->btnDia[i]->Color() == R::kMonth) << i + 1;
        EXPECT_EQ(f->lblLua[i]->Caption(), R::PegarLua(f->DiaDoBotao(i + 1)).Label);
    }
    // A right press on a disc goes to today, the moons kept.
    int dia = 0;
    while (!f->pnlLua[dia]->Visible()) ++dia;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), f->shpLua[dia]->mapToGlobal(QPointF(10, 10)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(f->shpLua[dia], &press);
    EXPECT_EQ(f->cbMes->Text(), "MAIO");
    EXPECT_TRUE(f->pnlLua[17]->Visible());
    vcltest::PressWindowKey(f.get(), VK_F3);
    for (TPanel* p : f->pnlLua) EXPECT_FALSE(p->Visible());
}

TEST_F(AgendaCalendarScreen, ABadYearOrAFailingCountReachesTheErrorHandlerAndLeavesTheCalendar)
{
    auto f = Make();
    const QStringList before = Captions(*f);
    const QString b1 = f->btnDia[0]->Hint();
    vcltest::ExpectDialog("10000");
    f->edtAno->SetValue(10000);
    EXPECT_EQ(Captions(*f), before);
    EXPECT_EQ(f->btnDia[0]->Hint(), b1);
    vcltest::Verify();

    f->edtAno->SetValue(2026);
    Exec("ALTER TABLE CAD_HORARIO ALTER COLUMN HORARIO_INICIO TO HORARIO_COMECO");
    vcltest::ExpectDialog("HORARIO_INICIO");
    vcltest::Press(f->btnProximo);
    EXPECT_EQ(f->btnDia[0]->Hint(), b1);
    EXPECT_EQ(Captions(*f), before);
}
