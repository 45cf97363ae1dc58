// The agenda's rules without the screen: the slots of an agenda day, the ends a new booking is
// offered, what the day query paints on a fixture, and the save with its checks, its audit
// columns and its refusal of double bookings (also from a second connection).

#include "AgendaFixture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QTemporaryDir>

using namespace agendatest;
namespace R = AgendaRules;

// The table runs both ways: PegaLinha turns a moment into its slot, and SlotTime turns the slot
// back into the same time. Slots are numbered from 1 and the agenda day begins at 05:00, so 12:00
// is seven hours later, 7 * 4 + 1 = 29. The count goes on past midnight: 23:45 is 76, 00:00 is 77
// and 04:45 is the last, 96.
TEST(AgendaSlots, EverySlotStartsOnTheQuarterHourFromFiveToFourFortyFive)
{
    struct TCase {
        const char* Time;
        int Slot;
    };
    // The last three times have no slot and must give 0: 09:10 and 04:59 are off the quarter hour,
    // and 08:00:30 shows that stray seconds are enough to miss one. Callers have to test for 0
    // before they use the result as an index.
    const TCase cases[] = {{"05:00:00", 1},  {"12:00:00", 29}, {"23:45:00", 76}, {"00:00:00", 77}, {"01:00:00", 81},
                           {"04:30:00", 95}, {"04:45:00", 96}, {"09:10:00", 0},  {"08:00:30", 0},  {"04:59:00", 0}};
    for (const TCase& c : cases) {
        const rtl::TDateTime t = rtl::StrToDateTime(QStringLiteral("10/05/2026 ") + c.Time);
        EXPECT_EQ(R::PegaLinha(t), c.Slot) << c.Time;
        // Slot 0 has no time to convert back to, so the return trip is checked only for real
        // slots. SlotTime gives hours and minutes, hence the added seconds.
        if (c.Slot) { EXPECT_EQ(R::SlotTime(c.Slot) + ":00", QString(c.Time)); }
    }
    // The starting text is a marker. LinhaParaHora must leave its output alone for the slots just
    // outside 1 to 96, so the marker has to survive both calls before slot 77 replaces it with
    // 00:00.
    QString out = "antes";
    R::LinhaParaHora(0, out);
    R::LinhaParaHora(97, out);
    EXPECT_EQ(out, "antes");
    R::LinhaParaHora(77, out);
    EXPECT_EQ(out, "00:00");
    // The panel's comparison puts the small hours first.
    EXPECT_LT(R::TimeValue("04:45"), R::TimeValue("05:00"));
    EXPECT_LT(R::TimeValue("13:15"), R::TimeValue("13:45"));
}

TEST(AgendaSlots, ANewBookingEndsBeforeTheNextBookedTime)
{
    struct TCase {
        const char* What;
        int Slot;
        QStringList Occupied;
        QStringList Ends;
    };
    // Times(a, b) stands for the times of slots a to b. Slot 14 is 08:15 and slot 21 is 10:00, so
    // the booked start itself is still a valid end, because the next booking may begin where this
    // one stops. From 01:00, slot 81, with 02:00 booked, the offer is slots 82 to 85, which is
    // 01:15 to 02:00. Slot 96 has no later slot, so it can only end at its own time.
    const TCase cases[] = {
        // 08:00 with 10:00 to 10:30 booked: up to 10:00, and the small hours that compare earlier.
        {"08:00", 13, {"10:00", "10:15"}, Times(14, 21) + Times(77, 96)},
        {"08:00, a booking before it", 13, {"06:00", "10:00"}, Times(14, 21) + Times(77, 96)},
        {"08:00, free day", 13, {}, Times(14, 96)},
        {"23:45", 76, {}, Times(77, 96)},
        {"04:45 offers itself", 96, {"10:00"}, {"04:45"}},
        {"01:00 with 02:00 booked", 81, {"02:00", "10:00"}, Times(82, 85)},
    };
    for (const TCase& c : cases) EXPECT_EQ(R::NewBookingEnds(c.Slot, c.Occupied), c.Ends) << c.What;
}

TEST(AgendaSlots, TheChecksOfTheSaveComeInThePanelsOrder)
{
    // Each case gets a fresh booking that passes every check and then changes only what it is
    // about, so a refusal can be traced to that one change.
    auto booking = [] {
        R::TBooking b;
        b.Professional = kAna;
        b.Date = "10/05/2026";
        b.Start = "08:00";
        b.End = "08:30";
        b.Description = "CONSULTA";
        return b;
    };
    struct TCase {
        const char* What;
        std::function<void(R::TBooking&)> Change;
        R::TRefusal Refusal;
        const char* Message;
    };
    // An end equal to the start has to pass, since 04:45 has no other end to offer. An end after
    // midnight is refused for an evening or morning start because the times are compared within
    // one calendar day: 00:00 is less than 23:45, although its slot comes later.
    const TCase cases[] = {
        {"complete", [](R::TBooking&) {}, R::TRefusal::None, ""},
        {"end equal to start", [](R::TBooking& b) { b.End = "08:00"; }, R::TRefusal::None, ""},
        {"TODOS", [](R::TBooking& b) { b.Professional = 0; }, R::TRefusal::NoProfessional,
         "Favor selecionar um Profissional!"},
        {"end in the small hours", [](R::TBooking& b) { b.End = "00:15"; }, R::TRefusal::Range,
         "Favor informar o horário corretamente!"},
        {"23:45 to midnight",
         [](R::TBooking& b) {
             b.Start = "23:45";
             b.End = "00:00";
         },
         R::TRefusal::Range, "Favor informar o horário corretamente!"},
        {"blank description", [](R::TBooking& b) { b.Description = "  \n "; }, R::TRefusal::Description,
         "Favor informar a descrição!"},
        {"called off without a reason", [](R::TBooking& b) { b.CalledOff = true; }, R::TRefusal::Reason,
         "Favor informar o motivo do cancelamento!"},
        {"called off, FALTOU",
         [](R::TBooking& b) {
             b.CalledOff = true;
             b.Reason = "FALTOU";
         },
         R::TRefusal::None, ""},
    };
    for (const TCase& c : cases) {
        R::TBooking b = booking();
        c.Change(b);
        EXPECT_EQ(R::Check(b), c.Refusal) << c.What;
        // The refusal and its text are checked together, so a complete booking must also map to an
        // empty message.
        EXPECT_EQ(R::RefusalMessage(R::Check(b)), QString::fromUtf8(c.Message)) << c.What;
    }
}

// ---- The day grid's painting ----------------------------------------------------------------

class AgendaPaint : public AgendaTest {};

TEST_F(AgendaPaint, TheDayQueryPaintsEachCaseOfTheFixture)
{
    // Customer 1 has two instalments overdue and one still to come, so he owes, and his two
    // overdue rows also test that the day query does not repeat his appointment. Customer 2 has an
    // instalment just as old, but marked "S", and his 10:00 booking below is expected without the
    // debtor marker.
    AddCustomer(1, "DEVEDOR");
    AddInstalment(1, 1, kHoje.addDays(-10));
    AddInstalment(2, 1, kHoje.addDays(-3));
    AddInstalment(3, 1, kHoje.addDays(5)); // not due yet
    AddCustomer(2, "EM DIA");
    AddInstalment(4, 2, kHoje.addDays(-10), "S");
    // Own rows.
    Book({.Start = "01:00", .End = "01:15", .Description = "MADRUGADA"});
    // An end is normally exclusive, but no slot follows 04:45, so a booking that ends there covers
    // that slot too. This row therefore paints slots 95 and 96, while 08:00 to 08:30 paints only
    // 08:00 and 08:15.
    Book({.Start = "04:30", .End = "04:45"});
    Book({.Date = kHoje.addDays(1), .Start = "04:45", .End = "04:45"});
    Book({.Start = "08:00", .End = "08:30", .Customer = 1, .Confirmed = true});
    // This row is both confirmed and unavailable. The expected colour is the unavailable one, so
    // that flag takes precedence over the confirmation, while the debtor marker is decided
    // separately.
    Book({.Start = "09:00", .End = "09:15", .Customer = 1, .Confirmed = true, .Unavailable = true});
    Book({.Start = "10:00", .End = "10:15", .Customer = 2, .User2 = kGerente, .Description = "RETORNO"});
    // The start 09:10 gives slot 0, so the whole row is left out of the painting, including 09:15
    // and 09:30, which lie inside its range.
    Book({.Start = "09:10", .End = "09:40", .Name = "FORA DO HORARIO"});
    // Overlapping: the earlier row decides the slots they share.
    Book({.Start = "11:00", .End = "11:30", .Name = "PRIMEIRA"});
    // Both rows cover 11:15. The first one keeps the colour and the label there, and the second
    // shows only from 11:30. The list of occupied times is built per row, so 11:15 is expected in
    // it twice.
    Book({.Start = "11:15", .End = "11:45", .Name = "SEGUNDA"});
    // The partner's.
    Book({.Professional = kBia, .Start = "13:00", .End = "13:15", .Confirmed = true});
    // A partner's row reaches the grid only when it is not marked unavailable. The same flag on
    // the professional's own row at 09:00 does paint, so the two must not be filtered alike.
    Book({.Professional = kBia, .Start = "14:00", .End = "14:15", .Unavailable = true});

    struct TCase {
        const char* What;
        QDate Date;
        const char* Time;
        TColor Color;
        bool Debtor;
        const char* Text; // the label, empty for none
        const char* Hint;
    };
    // The neighbouring dates show that a grid belongs to one calendar date. 01:00 sits near the
    // bottom of the grid, as slot 81, yet it is read from the small hours of the same date and not
    // from the following night.
    const QDate ontem = kHoje.addDays(-1), amanha = kHoje.addDays(1);
    const TCase cases[] = {
        {"01:00 is slot 81 of its own date", kHoje, "01:00", R::kBooked, false,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | MADRUGADA", "ANA LIMA"},
        {"and not the next morning of the day before", ontem, "01:00", R::kFree, false, "", ""},
        {"04:30 to 04:45 covers 04:30", kHoje, "04:30", R::kBooked, false,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"and 04:45", kHoje, "04:45", R::kBooked, false, "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"04:45 alone covers 04:45", amanha, "04:45", R::kBooked, false,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"and nothing before it", amanha, "04:30", R::kFree, false, "", ""},
        {"confirmed and owing: green with the marker", kHoje, "08:15", R::kConfirmed, true,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"its end is free", kHoje, "08:30", R::kFree, false, "", ""},
        {"unavailable and owing: red with the marker", kHoje, "09:00", R::kUnavailable, true,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"the description's changer in the label", kHoje, "10:00", R::kBooked, false,
         "MARIA DA SILVA |  | USUÁRIO:GERENTE | RETORNO", "ANA LIMA"},
        {"a row off the slots paints nothing", kHoje, "09:15", R::kFree, false, "", ""},
        {"overlap: the earlier row's slot", kHoje, "11:15", R::kBooked, false,
         "PRIMEIRA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"overlap: the later row's own slot", kHoje, "11:30", R::kBooked, false,
         "SEGUNDA |  | USUÁRIO:RECEPCAO | CONSULTA", "ANA LIMA"},
        {"the partner's confirmed row is magenta", kHoje, "13:00", R::kPartner, false,
         "MARIA DA SILVA |  | USUÁRIO:RECEPCAO | CONSULTA", "BIA SOUZA"},
        {"the partner's unavailable row is absent", kHoje, "14:00", R::kFree, false, "", ""},
    };
    for (const TCase& c : cases) {
        // The day is read again for each case because the cases look at different dates. The last
        // argument stays at noon of kHoje throughout, so the results do not depend on the clock of
        // the machine.
        const auto rows = R::ReadDay(db(), kAna, kBia, Dia(c.Date), Hora(kHoje, "12:00"));
        const R::TDayPaint p = R::Paint(rows, kAna);
        const int slot = R::PegaLinha(Hora(c.Date, c.Time));
        // Slots are numbered from 1 and the array starts at 0, so a case with a mistyped time
        // would read before the array. The assertion stops the test first.
        ASSERT_GT(slot, 0) << c.What;
        const R::TSlotPaint& s = p.Slots[slot - 1];
        EXPECT_EQ(s.Color, c.Color) << c.What;
        EXPECT_EQ(s.Debtor, c.Debtor) << c.What;
        EXPECT_EQ(s.Text, QString::fromUtf8(c.Text)) << c.What;
        EXPECT_EQ(s.Hint, QString::fromUtf8(c.Hint)) << c.What;
    }

    // Several overdue instalments still give the appointment one row.
    const auto hoje = R::ReadDay(db(), kAna, kBia, Dia(kHoje), Hora(kHoje, "12:00"));
    int owing = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of rows for the 08:00
    // appointment. Joining the instalments without grouping them would give 2 here, one for each
    // overdue instalment.
    for (const R::TDayRow& r : hoje) owing += r.Name == "MARIA DA SILVA" && r.Start == Hora(kHoje, "08:00");
    EXPECT_EQ(owing, 1);
    // Earliest first, the small hours before the morning; the row off the slots marks nothing.
    EXPECT_EQ(R::Paint(hoje, kAna).Occupied, QStringList({"01:00", "04:30", "04:45", "08:00", "08:15", "09:00", "10:00",
                                                          "11:00", "11:15", "11:15", "11:30", "13:00"}));
    // Without the partner his rows are not read.
    for (const R::TDayRow& r : R::ReadDay(db(), kAna, 0, Dia(kHoje), Hora(kHoje, "12:00")))
        EXPECT_EQ(r.Professional, kAna);
}

TEST_F(AgendaPaint, TheChooserListsTheActiveAgendaProfessionalsByNameWithTheirPartners)
{
    // Three ways to differ from an ordinary entry: no agenda, inactive, and a partner code that
    // belongs to nobody. The first two must be missing from the list. The third must stay in it
    // with an empty partner name and code 0, so a dangling partner never hides the professional.
    AddProfessional(9, "CARLOS SEM AGENDA", 0, "N");
    AddProfessional(10, "DORA INATIVA", 0, "S", "INATIVO");
    AddProfessional(11, "ELZA PARCEIRA SUMIDA", 99);
    QStringList seen;
    for (const R::TProfessional& p : R::LoadProfessionals(db()))
        seen << QStringLiteral("%1/%2/%3/%4").arg(p.Name).arg(p.Code).arg(p.PartnerName).arg(p.PartnerCode);
    // Each entry reads name, code, partner name and partner code. The partnership goes one way:
    // Ana has Bia as partner, while Bia's own entry has none.
    EXPECT_EQ(seen, QStringList({"ANA LIMA/7/BIA SOUZA/8", "BIA SOUZA/8//0", "ELZA PARCEIRA SUMIDA/11//0"}));
}

TEST_F(AgendaPaint, TheTraceFileHoldsTheStatementOnlyWhileTheActivityLogIsOn)
{
    // A data root of its own: other tests write the same file.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    // The destructor puts the variable back even when an ASSERT leaves the test early. It is
    // declared after the temporary directory and so is destroyed before it, which means the
    // variable no longer points there when the directory is removed. An empty earlier value counts
    // as unset.
    struct TRestore {
        QByteArray value;
        ~TRestore() { value.isEmpty() ? qunsetenv("MIRAV_HOME") : qputenv("MIRAV_HOME", value); }
    } restore{before};
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    // The switched-off call comes first, while the file cannot exist yet. After the other call its
    // absence could no longer be tested.
    R::Trace(false, R::DaySql(true));
    EXPECT_FALSE(QFile::exists(path));
    R::Trace(true, R::DaySql(true));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The second professional's parameter shows that the statement written is the one for a day
    // read with a partner, as DaySql(true) was asked for.
    EXPECT_TRUE(text.contains(":pCodigo2")) << text.toStdString();
    // The mask keeps only the read bits for the group and for others, and neither may be set: the
    // trace is readable by its owner alone.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// ---- The save ---------------------------------------------------------------------------------

class AgendaSave : public AgendaTest {
protected:
    // Builds a booking that has no code yet, so saving it inserts a row. A null date turns into an
    // empty string here, and the test of bad input relies on that. Tests for another professional
    // overwrite the field afterwards.
    static R::TBooking New(const char* start, const char* end, const QDate& date = kHoje)
    {
        R::TBooking b;
        b.Professional = kAna;
        b.Date = date.toString("dd/MM/yyyy");
        b.Start = start;
        b.End = end;
        b.Name = "MARIA DA SILVA";
        b.Description = "CONSULTA";
        return b;
    }
    // The booking as the panel loads it back.
    R::TBooking Loaded(int code)
    {
        // The row is found the way a click finds it, from its date and slot. This works only for a
        // row of Ana's whose start falls on a slot. Phone, value and confirmation are not copied,
        // so a save of the result passes their defaults.
        const rtl::TDateTime start = Moment(code, "HORARIO_INICIO");
        const auto l = R::ReadSlot(db(), kAna, 0, rtl::DateOf(start), R::PegaLinha(start));
        EXPECT_TRUE(l.has_value());
        R::TBooking b;
        b.Code = l->Code;
        b.Professional = kAna;
        b.Customer = l->Customer;
        b.Date = rtl::DateToStr(l->Start);
        b.Start = rtl::FormatDateTime("hh:nn", l->Start);
        b.End = rtl::FormatDateTime("hh:nn", l->End);
        b.Name = l->Name;
        b.Description = l->Description;
        b.CalledOff = l->CalledOff == "S";
        b.Reason = l->Reason;
        // These two texts are the state at load time, and a save compares against them to decide
        // which audit column to fill. The schedule is date, start and end run together, as in
        // "10/05/202608:0008:30", so it must be built in that order. The earlier users travel with
        // the booking so that an unrelated change can keep them.
        b.OriginalDescription = b.Description;
        b.OriginalSchedule = b.Date + b.Start + b.End;
        b.ChangedBy = l->ChangedByCode;
        b.RescheduledBy = l->RescheduledByCode;
        return b;
    }
    // Gives the booker, the description's changer and the rescheduler as "a/b/c". A NULL would
    // turn the whole concatenation into NULL, so each missing user is read as 0.
    QString Users(int code)
    {
        return Value("SELECT COALESCE(USUARIO_CODIGO, 0) || '/' || COALESCE(USUARIO_CODIGO2, 0) || '/' || "
                     "COALESCE(USUARIO_CODIGO3, 0) FROM CAD_HORARIO WHERE HORARIO_CODIGO = ?",
                     {code})
            .toString();
    }
};

TEST_F(AgendaSave, BookingsAreStoredOrRefusedAsTheirRangesSay)
{
    Book({.Start = "10:00", .End = "10:30"});
    Book({.Professional = kBia, .Start = "12:00", .End = "12:30"});
    struct TCase {
        const char* What;
        const char* Start;
        const char* End;
        R::TRefusal Refusal;
    };
    // The cases share one table and build on each other, so their order matters. 04:45 is stored
    // by one case and then blocks 04:30 to 04:45 in the next, because an end at 04:45 takes in
    // that last slot. Ranges that only touch, such as 10:30 after 10:00 to 10:30, do not overlap,
    // and Bia's 12:00 does not block Ana's.
    const TCase cases[] = {
        {"08:00 to 10:00, up to the next booking", "08:00", "10:00", R::TRefusal::None},
        {"08:00 to 00:15 compares earlier", "08:00", "00:15", R::TRefusal::Range},
        {"23:45 has only earlier ends", "23:45", "00:00", R::TRefusal::Range},
        {"09:45 to 10:15 runs into 10:00", "09:45", "10:15", R::TRefusal::Overlap},
        {"10:15 to 10:30 inside it", "10:15", "10:30", R::TRefusal::Overlap},
        {"10:30 to 11:00 right after it", "10:30", "11:00", R::TRefusal::None},
        {"the partner's 12:00 is his own", "12:00", "12:30", R::TRefusal::None},
        {"04:45 alone", "04:45", "04:45", R::TRefusal::None},
        {"04:30 to 04:45 reaches the 04:45 booked", "04:30", "04:45", R::TRefusal::Overlap},
    };
    for (const TCase& c : cases) {
        const int before = Rows();
        const R::TSaved s = R::Save(db(), New(c.Start, c.End), kRecepcao);
        EXPECT_EQ(s.Refusal, c.Refusal) << c.What;
        // A stored booking adds exactly one row and a refused one adds none. The refused save also
        // returns -1, so a caller cannot mistake it for the code of a row.
        EXPECT_EQ(Rows(), before + (c.Refusal == R::TRefusal::None ? 1 : 0)) << c.What;
        if (c.Refusal == R::TRefusal::None) {
            EXPECT_EQ(Span(s.Code), QString("%1-%2").arg(c.Start, c.End)) << c.What;
        } else {
            EXPECT_EQ(s.Code, -1) << c.What;
        }
    }
    // The last slot is found again by its click.
    const auto l = R::ReadSlot(db(), kAna, 0, Dia(kHoje), 96);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", l->Start), "04:45");
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", l->End), "04:45");
}

TEST_F(AgendaSave, ANewBookingHoldsWhatThePanelGaveAndItsBooker)
{
    // The blank customer and the phone mask without digits both have to arrive as NULL and not as
    // text, and the description loses its outer spaces and line break.
    R::TBooking b = New("08:00", "08:30");
    b.Customer = "  ";
    b.Phone = "(  )    -    ";
    b.Description = "  CONSULTA DE ROTINA \n";
    b.Value = rtl::Currency(120.5);
    b.Confirmed = true;
    const R::TSaved s = R::Save(db(), b, kRecepcao);
    ASSERT_EQ(s.Refusal, R::TRefusal::None);
    TQuery q(&db());
    q.SQL.SetText("SELECT * FROM CAD_HORARIO WHERE HORARIO_CODIGO = :c");
    q.ParamByName("c").SetAsInteger(s.Code);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_TRUE(q.FieldByName("COD_CLIENTE")->IsNull());
    EXPECT_TRUE(q.FieldByName("HORARIO_TELEFONE")->IsNull());
    EXPECT_EQ(q.FieldByName("HORARIO_DESCRICAO")->AsString(), "CONSULTA DE ROTINA");
    EXPECT_EQ(q.FieldByName("COD_FUNCIONARIO")->AsInteger(), kAna);
    EXPECT_EQ(q.FieldByName("HORARIO_CONFIRMOU")->AsString(), "S");
    EXPECT_EQ(q.FieldByName("HORARIO_CANCELOU")->AsString(), "N");
    EXPECT_EQ(q.FieldByName("HORARIO_DESMARCOU")->AsString(), "N");
    EXPECT_TRUE(q.FieldByName("HORARIO_DESMARCOU_DESCRICAO")->IsNull());
    EXPECT_DOUBLE_EQ(q.FieldByName("HORARIO_VALOR")->AsFloat(), 120.5);
    EXPECT_EQ(Users(s.Code), QString("%1/0/0").arg(kRecepcao));
    // A phone with digits is kept as typed.
    R::TBooking c = New("09:00", "09:15");
    c.Phone = "(11)98765-4321";
    c.Customer = "12";
    const R::TSaved t = R::Save(db(), c, kRecepcao);
    EXPECT_EQ(Value("SELECT HORARIO_TELEFONE FROM CAD_HORARIO WHERE HORARIO_CODIGO = ?", {t.Code}).toString(),
              "(11)98765-4321");
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM CAD_HORARIO WHERE HORARIO_CODIGO = ?", {t.Code}).toInt(), 12);
}

TEST_F(AgendaSave, TheAuditColumnsNameWhoChangedTheDescriptionAndWhoRescheduled)
{
    // One row goes through every step of this test, and each step loads it again first. Otherwise
    // the saved texts for comparison would describe the state before the previous save, and a
    // change already recorded would be counted again.
    const int code = Book({.Start = "08:00", .End = "08:30", .User2 = kGerente});
    // The description untouched: the user who changed it before stays.
    R::TBooking b = Loaded(code);
    b.Name = "MARIA DA SILVA SANTOS";
    ASSERT_EQ(R::Save(db(), b, kRecepcao).Refusal, R::TRefusal::None);
    EXPECT_EQ(Users(code), QString("%1/%2/0").arg(kRecepcao).arg(kGerente));
    // Only the date: the rescheduler is the user, the description's changer stays; the row leaves
    // today's grid.
    b = Loaded(code);
    b.Date = kHoje.addDays(2).toString("dd/MM/yyyy");
    // The save runs as user 1, a code different from the booker's, so the third column shows who
    // moved the row and not who created it.
    ASSERT_EQ(R::Save(db(), b, 1).Refusal, R::TRefusal::None);
    EXPECT_EQ(Users(code), QString("%1/%2/1").arg(kRecepcao).arg(kGerente));
    // Span puts the day in front only when the row is not on kHoje, which is why the earlier
    // checks compare bare times.
    EXPECT_EQ(Span(code), kHoje.addDays(2).toString("dd/MM ") + "08:00-08:30");
    EXPECT_TRUE(R::ReadDay(db(), kAna, 0, Dia(kHoje), Hora(kHoje, "12:00")).empty());
    EXPECT_EQ(R::ReadDay(db(), kAna, 0, Dia(kHoje.addDays(2)), Hora(kHoje, "12:00")).size(), 1u);
    // The description changed: its changer is the user, the rescheduler stays.
    b = Loaded(code);
    b.Description = "RETORNO";
    ASSERT_EQ(R::Save(db(), b, kRecepcao).Refusal, R::TRefusal::None);
    EXPECT_EQ(Users(code), QString("%1/%1/1").arg(kRecepcao));
    // Called off by "FALTOU": the reason is recorded and the row keeps its colour.
    b = Loaded(code);
    b.CalledOff = true;
    b.Reason = "FALTOU";
    ASSERT_EQ(R::Save(db(), b, kRecepcao).Refusal, R::TRefusal::None);
    EXPECT_EQ(Value("SELECT HORARIO_DESMARCOU || '/' || HORARIO_DESMARCOU_DESCRICAO FROM CAD_HORARIO").toString(),
              "S/FALTOU");
    const auto day = R::ReadDay(db(), kAna, 0, Dia(kHoje.addDays(2)), Hora(kHoje, "12:00"));
    // Index 12 is slot 13, 08:00. Being called off does not free the slot: it is still painted as
    // booked.
    EXPECT_EQ(R::Paint(day, kAna).Slots[12].Color, R::kBooked);
    // A loaded row's own range is no overlap.
    b = Loaded(code);
    // 08:00 to 08:15 lies inside the range this same row already has in the table. The overlap
    // check must leave out the row being saved, or no loaded appointment could be saved again.
    b.End = "08:15";
    EXPECT_EQ(R::Save(db(), b, kRecepcao).Refusal, R::TRefusal::None);
}

TEST_F(AgendaSave, ARangeStoredByAnotherStationAfterTheLoadIsRefused)
{
    const int code = Book({.Start = "09:00", .End = "09:15"});
    // Both bookings are prepared before the other station writes. The refusals below can therefore
    // only come from a check made against the table during the save, not from what was known when
    // the panel was filled.
    R::TBooking b = Loaded(code);
    R::TBooking fresh = New("08:00", "08:45");
    // Another station books 08:15 to 08:30 meanwhile.
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    ASSERT_EQ(R::Save(other, New("08:15", "08:30"), kGerente).Refusal, R::TRefusal::None);
    // This station's loaded row moved over it, and a new booking over it: both refused.
    b.Start = "08:15";
    // The end is still 09:15, so the row would now run from 08:15 to 09:15, across the other
    // station's booking. The refusal must leave the stored range as it was.
    EXPECT_EQ(R::Save(db(), b, kRecepcao).Refusal, R::TRefusal::Overlap);
    EXPECT_EQ(Span(code), "09:00-09:15");
    EXPECT_EQ(R::Save(db(), fresh, kRecepcao).Refusal, R::TRefusal::Overlap);
    EXPECT_EQ(Rows(), 2);
    other.Close();
}

// Two stations saving at once take turns: the second waits for the first's transaction and never
// stores a range beside the first's uncommitted row.
TEST_F(AgendaSave, ASaveWaitsForAnotherStationsSaveOfTheSameProfessional)
{
    TDatabase other;
    other.Params = t_->Params();
    // Both connections are driven by the same thread, and the commit comes further down. With an
    // unlimited wait the blocked save would never return, so the second connection gives up soon
    // and throws.
    other.Params << "LOCK TIMEOUT=1";
    other.Open();
    // This station is in the middle of its save of 08:00 to 08:30.
    db().StartTransaction();
    // Locking the professional's row is what makes saves take turns. A row not yet committed is
    // invisible to the other connection, so an overlap check alone could not see it.
    db().QueryValue("SELECT COD_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ? WITH LOCK", {kAna});
    Book({.Start = "08:00", .End = "08:30"});
    EXPECT_ANY_THROW(R::Save(other, New("08:15", "08:45"), kGerente));
    // Another professional is not held up.
    R::TBooking bia = New("08:15", "08:45");
    bia.Professional = kBia;
    // The lock is on one professional's row, so a save for Bia goes through while Ana's is held.
    EXPECT_EQ(R::Save(other, bia, kGerente).Refusal, R::TRefusal::None);
    db().Commit();
    // The same booking that threw before now gets an ordinary refusal: the wait is over, the
    // committed row is visible, and 08:15 lies before its end at 08:30.
    EXPECT_EQ(R::Save(other, New("08:15", "08:45"), kGerente).Refusal, R::TRefusal::Overlap);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_HORARIO WHERE COD_FUNCIONARIO = ?", {kAna}).toInt(), 1);
    other.Close();
}

TEST_F(AgendaSave, BadInputAndDatabaseErrorsWriteNothing)
{
    // A date that does not read: the conversion's message.
    try {
        // The null date becomes an empty text, and the conversion must throw before anything is
        // written. Reaching the next line means the blank date was accepted.
        R::Save(db(), New("08:00", "08:30", QDate()), kRecepcao);
        ADD_FAILURE() << "a data em branco foi aceita";
    } catch (const rtl::EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("não é uma data e hora válida")) << e.Message().toStdString();
    }
    R::TBooking bad = New("08:00", "08:30");
    // The text has the right form but names a day that does not exist, so checking the pattern
    // alone would not catch it.
    bad.Date = "31/02/2026";
    EXPECT_THROW(R::Save(db(), bad, kRecepcao), rtl::EConvertError);
    EXPECT_EQ(Rows(), 0);
    // The database refusing the insert: no row, the code still -1 for the next save.
    Exec("CREATE EXCEPTION E_AGENDA 'recusado'");
    // The trigger makes every insert fail inside the database, after the booking has passed all
    // the checks of the save.
    Exec("CREATE TRIGGER T_AGENDA FOR CAD_HORARIO BEFORE INSERT AS BEGIN EXCEPTION E_AGENDA; END");
    R::TSaved s;
    EXPECT_ANY_THROW(s = R::Save(db(), New("08:00", "08:30"), kRecepcao));
    EXPECT_EQ(s.Code, -1);
    EXPECT_EQ(Rows(), 0);
    // The failed save has to end its own transaction. One left open would keep the professional's
    // row locked for the other stations.
    EXPECT_FALSE(db().InTransaction());
}
