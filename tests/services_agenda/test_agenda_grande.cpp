// The big agenda grid: the 99 rows and the groups of columns, the cells each row of the day fills
// with its marker, the selection and Ctrl+I deciding by the tested cell's marker, and the slot a
// double click hands back to the agenda, which opens it.

#include "AgendaFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "services/agenda/AgendaU.h"
#include "services/agenda/cadAgendaGrandeU.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

using namespace agendatest;
namespace G = cadAgendaGrandeRules;

namespace {

// Tests the grid on two levels: G::Build turns professionals and the day's bookings into plain
// cells that are read directly, and TcadAgendaGrandeF is then driven with keys and mouse events on
// the same data. Expectations are written as clock times, which RowOf converts to grid rows, so
// they follow the grid's day from 05:00 to 04:45. A cell's text starts with a marker: $ for an
// appointment, # confirmed, % unavailable, and } for one shown through the partner. The form tests
// fix the clock at noon of kHoje before showing the form. The last test goes full circle, from the
// agenda to the grid and back with the chosen slot.
constexpr int kCarla = 9;
// The grid row of a slot time.
std::string Text(const QVariant& v) { return v.toString().toStdString(); }
// The grid's day starts at 05:00 on row 3 and runs past midnight: 23:45 is row 78, 00:00 is row 79
// and 04:00 is row 95. A later row can therefore hold an earlier clock time.
int RowOf(const char* hhmm) { return G::kFirstSlotRow + G::PegaLinha(Hora(kHoje, hhmm)); }

void DoubleClick(QTableView* view, int col, int row)
{
    // visualRect answers in viewport coordinates, which is why the events are sent to the viewport
    // and not to the view.
    const QPoint at = view->visualRect(view->model()->index(row, col)).center();
    QWidget* vp = view->viewport();
    // The sequence Qt delivers for a real double click. The first press matters: it selects the
    // cell, and the form hands nothing back without a selection.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event, so a release reports no button
        // held.
        QMouseEvent e(type, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
}

} // namespace

class AgendaGrande : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        // The job title appears in the second heading row, under the professional's code and name.
        Exec("UPDATE FUNCIONARIO SET FUNC_CARGO = 'CABELEIREIRA' WHERE COD_FUNCIONARIO = ?", {kAna});
        Exec("UPDATE FUNCIONARIO SET FUNC_CARGO = 'MANICURE' WHERE COD_FUNCIONARIO = ?", {kBia});
    }
    G::TGrid Grid(bool service = false)
    {
        // Reads the database again on each call, so a test can change rows and compare a new grid
        // without opening a form.
        return G::Build(G::Professionals(db()), G::Horarios(db(), Dia(kHoje)), service);
    }
    // The texts of a group's "Clientes" column over the slots first to last.
    static QStringList Clients(const G::TGrid& g, int group, const char* first, const char* last)
    {
        QStringList out;
        // Column 0 holds the full hours and each group starts at 1 + group * Stride with its
        // "Hora" column, so one more step reaches "Clientes". For Bia without the service column
        // that is 1 + 1 * 2 + 1 = 4. The last slot is included.
        for (int r = RowOf(first); r <= RowOf(last); ++r) out << g.Cell(1 + group * g.Stride + 1, r);
        return out;
    }
    // A date of -1 means no day was chosen, and the grid then shows today. All the fields are set
    // before ShowForm, because showing the form loads the day.
    std::unique_ptr<TcadAgendaGrandeF> Open(rtl::TDateTime date = -1)
    {
        auto f = std::make_unique<TcadAgendaGrandeF>(nullptr, &db());
        f->UserCode = kRecepcao;
        f->Now = [] { return Hora(kHoje, "12:00"); };
        f->DataEscolhida = date;
        vcltest::ShowForm(f.get());
        return f;
    }
    static void CtrlKey(TcadAgendaGrandeF& f, Word key, TShiftState shift = {ssCtrl})
    {
        vcltest::PressWindowKey(&f, key, shift);
    }
    // Counts whatever starts exactly at that time, ordinary appointments as well as blocks.
    int Blocks(int professional, const char* start)
    {
        return Value("SELECT COUNT(*) FROM CAD_HORARIO WHERE COD_FUNCIONARIO = ? AND HORARIO_INICIO = ?",
                     {professional, At(kHoje, start)})
            .toInt();
    }
};

TEST_F(AgendaGrande, TheDayFillsTheSlotsOfEachRowInItsProfessionalsGroup)
{
    const QString B = "$MARIA DA SILVA";
    Book({.Start = "09:00", .End = "10:30"});
    Book({.Start = "04:00", .End = "06:00"}); // the small hours of the date, then its morning
    Book({.Start = "12:10", .End = "12:30"}); // off the quarter hour
    Book({.Start = "13:00", .End = "13:00"}); // no slot covered
    Book({.Start = "14:00", .End = "14:30", .Name = "CONFIRMADA", .Confirmed = true});
    Book({.Start = "15:00", .End = "15:30", .Name = "ALMOCO", .Unavailable = true});
    Book({.Start = "15:15", .End = "15:45", .Name = "POR CIMA"}); // a later row overwrites
    // Ana's rows are drawn over this one in Bia's group: 09:00 and 09:15 read }MARIA DA SILVA
    // below, not DA BIA.
    Book({.Professional = kBia, .Start = "09:00", .End = "09:30", .Name = "DA BIA"});
    // Has the same times as the first booking but falls on the next day, so it must not appear in
    // the grid.
    Book({.Date = kHoje.addDays(1), .Start = "09:00", .End = "09:30", .Name = "AMANHA"});

    const G::TGrid g = Grid();
    // Ana first by name, then Bia.
    ASSERT_EQ(g.Columns, 5);
    // Three heading rows plus the 96 quarter hours of a day.
    EXPECT_EQ(g.Cells.size(), 99u);
    EXPECT_EQ(g.Cell(1, 0), "7 - ANA LIMA");
    EXPECT_EQ(g.Cell(1, 1), "CABELEIREIRA");
    EXPECT_EQ(QStringList({g.Cell(0, 2), g.Cell(1, 2), g.Cell(2, 2), g.Cell(3, 2)}),
              QStringList({"", "Hora", "Clientes", "Hora"}));
    EXPECT_EQ(g.Cell(3, 0), "8 - BIA SOUZA");
    // Column 0 names the full hours only: row 3 is 05:00, row 4 (05:15) is blank and row 7 is
    // 06:00. The "Hora" columns checked next show the quarters too.
    EXPECT_EQ(QStringList({g.Cell(0, 3), g.Cell(0, 4), g.Cell(0, 7), g.Cell(0, 95), g.Cell(0, 98)}),
              QStringList({"05:00", "", "06:00", "04:00", ""}));
    EXPECT_EQ(QStringList({g.Cell(1, 3), g.Cell(1, 78), g.Cell(1, 79), g.Cell(3, 98)}),
              QStringList({"05:00", "23:45", "00:00", "04:45"}));

    // The end time is not covered: 09:00 to 10:30 fills the six slots from 09:00 to 10:15, leaving
    // 08:45 and 10:30 empty.
    EXPECT_EQ(Clients(g, 0, "08:45", "10:30"), QStringList({"", B, B, B, B, B, B, ""}));
    // 04:00 to 06:00: rows 95 to 98 only.
    EXPECT_EQ(Clients(g, 0, "04:00", "04:45"), QStringList({B, B, B, B}));
    EXPECT_EQ(RowOf("04:00"), 95);
    EXPECT_EQ(Clients(g, 0, "05:00", "06:00"), QStringList({"", "", "", "", ""}));
    // Neither odd booking leaves a trace. The one from 12:10 to 12:30 does not fill even 12:15,
    // and the one that starts and ends at 13:00 covers no slot.
    EXPECT_EQ(Clients(g, 0, "12:00", "13:15"), QStringList({"", "", "", "", "", ""}));
    // ALMOCO was to fill 15:00 and 15:15, but POR CIMA takes 15:15 and 15:30, so only the first
    // cell keeps the % marker.
    EXPECT_EQ(Clients(g, 0, "14:00", "15:45"),
              QStringList({"#CONFIRMADA", "#CONFIRMADA", "", "", "%ALMOCO", "$POR CIMA", "$POR CIMA", ""}));
    // Ana's rows shown in her partner Bia's group, her unavailable ones not.
    EXPECT_EQ(Clients(g, 1, "09:00", "09:45"),
              QStringList({"}MARIA DA SILVA", "}MARIA DA SILVA", "}MARIA DA SILVA", "}MARIA DA SILVA"}));
    EXPECT_EQ(Clients(g, 1, "15:00", "15:15"), QStringList({"", "}POR CIMA"}));
    // Seen through the partner, a confirmed appointment carries } and loses its #.
    EXPECT_EQ(Clients(g, 1, "14:00", "14:00"), QStringList({"}CONFIRMADA"}));

    // The service layout adds "Serviço", with the description behind the same marker.
    const G::TGrid s = Grid(true);
    // One hour column plus two groups of three. Bia's group therefore moves from column 3 to
    // column 4.
    ASSERT_EQ(s.Columns, 7);
    EXPECT_EQ(s.Cell(3, 2), "Serviço");
    EXPECT_EQ(s.Cell(4, 0), "8 - BIA SOUZA");
    EXPECT_EQ(s.Cell(3, RowOf("09:00")), "$CONSULTA");
    EXPECT_EQ(s.Cell(2, RowOf("15:00")), "%ALMOCO");
}

TEST_F(AgendaGrande, AProfessionalOutsideTheAgendaHasNoGroupAndTheRestIsStillDrawn)
{
    // Carla works with Ana but uses no agenda: Carla's rows through Ana show nowhere.
    AddProfessional(kCarla, "CARLA MENDES", kAna, "N");
    Book({.Professional = kCarla, .Start = "08:00", .End = "08:30", .Name = "DA CARLA"});
    Book({.Start = "10:00", .End = "10:15"});
    const G::TGrid g = Grid();
    EXPECT_EQ(g.Columns, 5);
    // Carla's booking must not fall into Ana's group, although the two are partners.
    EXPECT_EQ(Clients(g, 0, "08:00", "08:15"), QStringList({"", ""}));
    EXPECT_EQ(Clients(g, 0, "10:00", "10:00"), QStringList({"$MARIA DA SILVA"}));
    EXPECT_EQ(Clients(g, 1, "10:00", "10:00"), QStringList({"}MARIA DA SILVA"}));

    // With nobody on the agenda, the grid shrinks to the hour column and still carries its labels.
    Exec("UPDATE FUNCIONARIO SET FUNC_AGENDA = 'N'");
    const G::TGrid none = Grid();
    EXPECT_EQ(none.Columns, 1);
    EXPECT_EQ(none.Cell(0, 3), "05:00");
}

TEST_F(AgendaGrande, CtrlIDecidesByTheTestedCellsMarker)
{
    Book({.Start = "09:00", .End = "09:30"});
    Book({.Start = "11:00", .End = "12:00", .Name = "DESMARCADA", .Unavailable = true});
    Book({.Professional = kBia, .Start = "10:00", .End = "10:30", .Name = "DA BIA"});
    auto f = Open();
    EXPECT_EQ(f->WindowState(), wsMaximized);
    EXPECT_EQ(f->lblData->Caption(), "|  Data: 10/05/2026  |");
    ASSERT_EQ(f->Grade().Columns, 5);
    const int ana = 1, bia = 3; // the groups' "Hora" columns
    // The expected counts below are relative to the bookings made above.
    const int rows = Rows();

    struct TCase {
        const char* What;
        int Col;
        const char* Time;
        TShiftState Shift;
        int Rows;         // CAD_HORARIO rows after the key
        const char* Cell; // the tested cell after the reload
    };
    const TCase cases[] = {
        {"an appointment", ana + 1, "09:15", {ssCtrl}, rows, "$MARIA DA SILVA"},
        {"a Hora cell tests its Clientes cell", ana, "09:00", {ssCtrl}, rows, "$MARIA DA SILVA"},
        {"Ctrl+Shift+I", ana + 1, "10:00", {ssCtrl, ssShift}, rows, ""},
        {"Ctrl+Alt+I", ana + 1, "10:00", {ssCtrl, ssAlt}, rows, ""},
        {"a free slot is blocked", ana + 1, "10:00", {ssCtrl}, rows + 1, "%"},
        {"a later slot of a called-off row deletes nothing", ana + 1, "11:15", {ssCtrl}, rows + 1, "%DESMARCADA"},
        {"the start of a called-off row deletes it", ana, "11:00", {ssCtrl}, rows, ""},
        {"a slot taken through the partner blocks the partner", bia + 1, "09:00", {ssCtrl}, rows + 1, "%"},
    };
    for (const TCase& c : cases) {
        f->Seleciona(c.Col, RowOf(c.Time));
        CtrlKey(*f, 'I', c.Shift);
        EXPECT_EQ(Rows(), c.Rows) << c.What;
        // A "Hora" column is the start of its group, and there the key acts on the cell to its
        // right: column 1 tests column 2. Any other column tests itself.
        const int tested = f->Grade().GroupStart(c.Col) == c.Col ? c.Col + 1 : c.Col;
        EXPECT_EQ(f->Grade().Cell(tested, RowOf(c.Time)), c.Cell) << c.What;
        // The same cell selected again.
        EXPECT_EQ(f->StringGrid1->currentIndex().column(), c.Col) << c.What;
        EXPECT_EQ(f->StringGrid1->currentIndex().row(), RowOf(c.Time)) << c.What;
    }
    // The new block belongs to Bia herself, and Ana's 09:00 appointment stays as it was.
    EXPECT_EQ(Blocks(kBia, "09:00"), 1);
    // A block is an ordinary row with fixed contents: its description, both flags set to S, the
    // user who pressed the key, and an end one slot after its start, here 10:15. The description
    // is cast to text so it can be joined with the rest.
    EXPECT_EQ(Text(Value("SELECT CAST(HORARIO_DESCRICAO AS VARCHAR(20)) || '/' || HORARIO_CONFIRMOU || '/' || "
                         "HORARIO_CANCELOU || '/' || USUARIO_CODIGO || '/' || EXTRACT(HOUR FROM HORARIO_FIM) || ':' "
                         "|| EXTRACT(MINUTE FROM HORARIO_FIM) FROM CAD_HORARIO WHERE COD_FUNCIONARIO = ? AND "
                         "HORARIO_INICIO = ?",
                         {kAna, At(kHoje, "10:00")})),
              QString("INDISPONÍVEL/S/S/%1/10:15").arg(kRecepcao).toStdString());
    // Ctrl+O frees the block again.
    f->Seleciona(ana + 1, RowOf("10:00"));
    CtrlKey(*f, 'O');
    EXPECT_EQ(Blocks(kAna, "10:00"), 0);

    // The 23:45 block ends at midnight of the same date and shows on its own row.
    f->Seleciona(ana + 1, RowOf("23:45"));
    CtrlKey(*f, 'I');
    EXPECT_EQ(Text(Value("SELECT CAST(HORARIO_FIM AS VARCHAR(30)) FROM CAD_HORARIO WHERE COD_FUNCIONARIO = ? AND "
                         "HORARIO_INICIO = ?",
                         {kAna, At(kHoje, "23:45")})),
              "2026-05-10 00:00:00.0000");
    // The stored end, 00:00 of the same date, lies before the start. The block must still fill its
    // own row 78 and must not run on into row 79, which is 00:00.
    EXPECT_EQ(f->Grade().Cell(ana + 1, 78), "%");
    EXPECT_EQ(f->Grade().Cell(ana + 1, 79), "");
}

TEST_F(AgendaGrande, TheDaysStatementIsTracedToATxtOnlyWhileTheActivityLogIsOn)
{
    // The trace goes to a mapped path, so the home folder is pointed at a temporary one. The path
    // is computed only after the variable is set.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    // Puts the variable back on every way out, including a failed ASSERT that returns early. Being
    // declared after home, it is destroyed first, so the variable never points at a deleted
    // folder.
    struct TRestore {
        QByteArray value;
        ~TRestore() { value.isEmpty() ? qunsetenv("MIRAV_HOME") : qputenv("MIRAV_HOME", value); }
    } restore{before};
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\a.txt"));
    {
        auto f = Open();
        EXPECT_FALSE(QFile::exists(path));
    }
    auto f = std::make_unique<TcadAgendaGrandeF>(nullptr, &db());
    // Must be set before the form is shown, since showing it runs and traces the day's statement.
    f->ActivityLogOn = true;
    f->Now = [] { return Hora(kHoje, "12:00"); };
    vcltest::ShowForm(f.get());
    QFile trace(path);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(trace.readAll());
    // The trace holds the statement with its parameter names, so :pData1 is there and the year of
    // the date is not.
    EXPECT_TRUE(text.contains(":pData1") && text.contains("order by 8,7,3")) << text.toStdString();
    EXPECT_FALSE(text.contains("2026")) << "no values";
}

TEST_F(AgendaGrande, TheServiceLayoutWithThreeProfessionalsAndEveryMarker)
{
    AddProfessional(kCarla, "CARLA MENDES");
    Exec("UPDATE FUNCIONARIO SET FUNC_CARGO = 'ESTETICISTA' WHERE COD_FUNCIONARIO = ?", {kCarla});
    Book({.Start = "05:00", .End = "06:00", .Description = "CORTE"});
    Book({.Start = "06:00", .End = "06:30", .Name = "JOANA", .Confirmed = true, .Description = "ESCOVA"});
    Book({.Start = "07:00", .End = "08:00", .Name = "", .Unavailable = true, .Description = "INDISPONÍVEL"});
    Book({.Professional = kCarla, .Start = "05:30", .End = "07:15", .Name = "PEDRO", .Description = "BARBA"});
    auto f = Open();
    vcltest::Press(f->CheckBox1);
    // One hour column plus three groups of three, which puts Carla's group at 1 + 2 * 3 = 7.
    ASSERT_EQ(f->Grade().Columns, 10);
    EXPECT_EQ(f->Grade().Cell(1, 0), "7 - ANA LIMA");
    EXPECT_EQ(f->Grade().Cell(7, 0), "9 - CARLA MENDES");
    // The view takes row before column, the reverse of Cell. This is the name heading in row 0,
    // spread over its group's three columns; the next check is the first hour label, spread over
    // its four quarter-hour rows.
    EXPECT_EQ(f->StringGrid1->columnSpan(0, 1), 3);
    EXPECT_EQ(f->StringGrid1->rowSpan(3, 0), 4);
    EXPECT_EQ(f->StringGrid1->columnWidth(1), 35);
    EXPECT_EQ(f->StringGrid1->columnWidth(3), 90);
    // The size only serves the picture saved next.
    f->resize(1100, 560);
    vcltest::SavePng(f.get(), "agenda-completa");
}

TEST_F(AgendaGrande, ADoubleClickHandsTheSlotBackAndTheAgendaOpensIt)
{
    const int ana09 = Book({.Start = "09:00", .End = "09:30", .Description = "LIMPEZA"});
    auto agenda = std::make_unique<TAgendaF>(nullptr, &db());
    agenda->UserCode = kRecepcao;
    agenda->UserLogin = "RECEPCAO";
    agenda->Now = [] { return Hora(kHoje, "12:00"); };
    vcltest::ShowForm(agenda.get());

    // Before any professional: -1 passed, today shown; a double click before a selection hands
    // nothing back and the grid stays.
    vcltest::ExpectModal<TcadAgendaGrandeF>([](TcadAgendaGrandeF& g) {
        EXPECT_EQ(g.lblData->Caption(), "|  Data: 10/05/2026  |");
        g.StringGrid1DblClick();
        EXPECT_EQ(g.ModalResult(), mrNone);
        EXPECT_TRUE(g.isVisible());
        // Column 3 is Bia's "Hora" column, so a slot can be picked from the time as well as from
        // the name.
        DoubleClick(g.StringGrid1, 3, RowOf("10:00")); // Bia's 10:00
    });
    // 12 May selected under the cover: still today in the grid.
    agenda->b42Click(agenda->btnDia[16]);
    // May 2026 starts on a Friday, cell 5 of a month laid out from Sunday, so the 12th is cell 5 +
    // 11 = 16.
    ASSERT_EQ(agenda->DataSelecionada, "12/05/2026");
    vcltest::Press(agenda->btnAgendaCompleta);
    // The agenda takes over the professional, time, date and user from the grid. The date is the
    // one the grid showed, the 10th, and not the 12th that was selected before.
    EXPECT_EQ(agenda->ProfissionalEscolhido, kBia);
    EXPECT_EQ(agenda->HoraEscolhida, "10:00");
    EXPECT_EQ(agenda->DataEscolhida, "10/05/2026");
    EXPECT_EQ(agenda->UsuarioEscolha, kRecepcao);
    // The pick does what choosing a professional by hand would do: the cover goes away and the box
    // shows the name.
    EXPECT_FALSE(agenda->pnlSelecione->Visible());
    EXPECT_EQ(agenda->FlatComboBox2->Text(), "BIA SOUZA");
    // A new booking at that slot.
    EXPECT_EQ(agenda->CodigoHorario, -1);
    EXPECT_EQ(agenda->FlatComboBox4->Text(), "10:00");
    EXPECT_EQ(agenda->FlatEdit4->Text(), "10/05/2026");
    EXPECT_TRUE(agenda->FlatButton41->Enabled());

    // From a chosen day: that day; Ana's 09:15 opens her appointment there.
    vcltest::Press(agenda->btnDia[16]); // 12 May
    vcltest::ExpectModal<TcadAgendaGrandeF>([&](TcadAgendaGrandeF& g) {
        EXPECT_EQ(g.lblData->Caption(), "|  Data: 12/05/2026  |");
        // "Trocar Data" picks the tenth.
        vcltest::Press(g.FlatButton7);
        EXPECT_TRUE(g.pnlCalendario->Visible());
        // Setting the date is not enough here. The click handler is what closes the calendar and
        // loads the other day.
        g.MonthCalendar2->SetDate(Dia(kHoje));
        g.MonthCalendar2Click(g.MonthCalendar2);
        EXPECT_FALSE(g.pnlCalendario->Visible());
        EXPECT_EQ(g.lblData->Caption(), "|  Data: 10/05/2026  |");
        // 09:15 lies inside the appointment from 09:00 to 09:30, so any slot it covers should open
        // it, not just its first.
        DoubleClick(g.StringGrid1, 2, RowOf("09:15"));
    });
    vcltest::Press(agenda->btnAgendaCompleta);
    EXPECT_EQ(agenda->FlatComboBox2->Text(), "ANA LIMA");
    // The agenda follows the day changed inside the grid and goes back from the 12th to the 10th.
    EXPECT_EQ(agenda->DataSelecionada, "10/05/2026");
    EXPECT_EQ(agenda->CodigoHorario, ana09);
    EXPECT_EQ(agenda->FlatMemo1->Text(), "LIMPEZA");

    // Closed without a pick: nothing opened.
    vcltest::ExpectModal<TcadAgendaGrandeF>([](TcadAgendaGrandeF&) {}, mrCancel);
    vcltest::Press(agenda->btnAgendaCompleta);
    // The choice is reset to -1, so an earlier pick cannot be opened again by mistake, while the
    // appointment already open stays loaded.
    EXPECT_EQ(agenda->ProfissionalEscolhido, -1);
    EXPECT_EQ(agenda->CodigoHorario, ana09);
}
