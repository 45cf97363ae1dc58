// What the machine-rental screen computes and reads without widgets: worked hours, the "HH:MM"
// fields, days, readings and loads, the driver's commission rules, the search statement against
// hostile text, the form-number check with and without blocks, the meter check and the deletion
// of a rental with its receivables.

#include "StaysFixture.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadLocacaoRules.h"

namespace {

namespace LR = cadLocacaoRules;
using LocacaoRules::TKind;
using rtl::Currency;

// The decimal form of the hours is cut, not rounded, at two places: 10 minutes are 0.1666 hours
// and give 0.16, and 02:40 gives 2.66. An end at or before the start counts as the next day, so
// 22:00 to 02:00 is 4 hours and equal times make a full 24.
TEST(MachineRentalLines, WorkedHoursAndDecimalHours)
{
    struct TCase {
        const char *start, *end;
        bool ok;
        const char* worked;
        double decimal;
    };
    const TCase cases[] = {
        {"22:00", "02:00", true, "04:00", 4},    {"08:00", "08:00", true, "24:00", 24},
        {"08:00", "08:20", true, "00:20", 0.33}, {"08:00", "08:10", true, "00:10", 0.16},
        {"08:00", "08:30", true, "00:30", 0.5},  {"07:15", "09:55", true, "02:40", 2.66},
        {"2a:00", "08:00", false, "", 0},        {"08:00", "25:00", false, "", 0},
    };
    // A refused time leaves the text empty and the decimal at 0, so all three fields are compared
    // for the bad rows too.
    for (const TCase& c : cases) {
        const LR::THours h = LR::WorkedHours(c.start, c.end);
        EXPECT_EQ(h.Ok, c.ok) << c.start << " " << c.end;
        EXPECT_EQ(h.Worked, c.worked) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(h.Decimal, c.decimal) << c.start << " " << c.end;
    }
    // The line's write keeps the same hours.
    EXPECT_DOUBLE_EQ(LocacaoRules::DecimalHours(QTime(8, 0), QTime(8, 10)), 0.16);
}

// A time field holds five characters with the colon at index 2, so digits live at 0, 1, 3 and 4.
// CompleteTime fills what is missing with zeros on the right, which makes "1" ten o'clock and not
// one.
TEST(MachineRentalLines, TimeFieldsAreTypedDigitByDigit)
{
    EXPECT_EQ(LR::CompleteTime("1"), "10:00");
    EXPECT_EQ(LR::CompleteTime("12"), "12:00");
    EXPECT_EQ(LR::CompleteTime("12:"), "12:00");
    EXPECT_EQ(LR::CompleteTime("12:3"), "12:30");
    LR::TTimeEdit e{"00:00", 0};
    // Text and position are fed back into the next call, since TypeTimeDigit returns the new
    // state. The 'a' leaves both alone; after "12" the 3 lands at index 3, past the colon.
    for (QChar digit : QStringLiteral("1a234")) e = LR::TypeTimeDigit(e.Text, e.Pos, digit);
    EXPECT_EQ(e.Text, "12:34"); // the letter changed nothing, the colon was skipped
    // Typing while the caret is on the colon writes to the digit after it.
    EXPECT_EQ(LR::TypeTimeDigit("00:00", 2, QLatin1Char('5')).Text, "00:50");
    // The steps jump over index 2 in both directions, so the caret goes from 3 to 1 and from 1 to
    // 3.
    EXPECT_EQ(LR::TimeStepBack(3), 1);
    EXPECT_EQ(LR::TimeStepForward(1), 3);
    // ParseTime does not complete a short hour; a text such as "1:00" has to go through the
    // field's own filling first.
    EXPECT_FALSE(LR::ParseTime("1:00"));
}

TEST(MachineRentalLines, TotalsByKind)
{
    // Both end days count: 1 to 3 March is 3 days, not 2.
    EXPECT_DOUBLE_EQ(LR::Days(QDate(2026, 3, 1), QDate(2026, 3, 3)), 3);
    EXPECT_TRUE(LR::DayAfterToday(QDate(2026, 3, 4), QDate(2026, 3, 3)));
    EXPECT_FALSE(LR::DayAfterToday(QDate(2026, 3, 3), QDate(2026, 3, 3)));
    EXPECT_DOUBLE_EQ(*LR::LoadsQuantity(3, 2.5), 7.5);
    // A zero factor gives no quantity at all, which a caller must tell apart from a quantity of 0
    // before dereferencing the result.
    EXPECT_FALSE(LR::LoadsQuantity(3, 0));

    // An end reading below the start gives 0 and not a negative charge. With 262.5 the difference
    // is 12.5, times 80 is 1000.
    LR::TMeasure m;
    m.Kind = TKind::Horimetro;
    m.Start = 250;
    m.End = 200;
    m.Rate = Currency(80);
    EXPECT_EQ(LR::LineTotal(m), Currency(0));
    m.End = 262.5;
    EXPECT_EQ(LR::LineTotal(m), Currency(1000));
    // The blank flag wins over the rate: Rate still holds 80 here, yet the total is 0.
    m.RateBlank = true;
    EXPECT_EQ(LR::LineTotal(m), Currency(0));
    // Resetting the whole measure also clears RateBlank, which would otherwise force the next
    // totals to 0.
    m = {};
    m.Kind = TKind::Hora;
    // The total uses the cut decimal, so 20 minutes at 100 cost 33,00 and not 33,33.
    m.DecimalHours = 0.33;
    m.Rate = Currency(100);
    EXPECT_EQ(LR::LineTotal(m), Currency(33));
    m.Kind = TKind::Produto;
    m.Quantity = 7.5;
    m.Rate = Currency(12.5);
    EXPECT_EQ(LR::LineTotal(m), Currency(93.75));
    EXPECT_FALSE(LR::ReadNumber("abc"));
    // Currency sign and thousands points are dropped and the comma is the decimal mark; text with
    // no number, as above, gives an empty result instead of 0.
    EXPECT_DOUBLE_EQ(*LR::ReadNumber("R$ 1.234,5"), 1234.5);
}

// Value, percentage and per-unit amount describe one commission, and whichever the user leaves
// last drives the other two. The divisor for the per-unit amount depends on the kind: hours, days
// or loads.
TEST(MachineRentalLines, DriverCommissionRules)
{
    LR::TDriver hora;
    hora.Kind = TKind::Hora;
    hora.DecimalHours = 5;
    hora.Total = Currency(500);
    hora.PerUnit = Currency(10);
    // The value is 5 hours times 10, or 50, and 50 of a total of 500 is 10 percent. The struct is
    // changed in place, so the copies made below start from these results.
    LR::LeavePerUnit(hora, false);
    EXPECT_EQ(hora.Value, Currency(50));
    EXPECT_DOUBLE_EQ(hora.Pct, 10);

    LR::TDriver blank = hora;
    // The second argument says the field was left blank; it clears value and percentage although
    // PerUnit still holds 10.
    LR::LeavePerUnit(blank, true);
    EXPECT_EQ(blank.Value, Currency(0));
    EXPECT_DOUBLE_EQ(blank.Pct, 0);

    // The value typed gives the percentage and the per-unit amount.
    LR::TDriver byValue = hora;
    byValue.Value = Currency(75);
    // 75 of 500 is 15 percent, and 75 over 5 hours is 15 per hour; the old PerUnit of 10 is
    // overwritten.
    LR::LeaveValue(byValue);
    EXPECT_DOUBLE_EQ(byValue.Pct, 15);
    EXPECT_EQ(byValue.PerUnit, Currency(15));

    // The percentage typed gives the value; on a daily line the days divide it.
    LR::TDriver daily;
    daily.Kind = TKind::Diaria;
    daily.Days = 4;
    daily.Total = Currency(800);
    daily.Pct = 5;
    // 5 percent of 800 is 40, and 40 over 4 days is 10 per day.
    LR::LeavePct(daily);
    EXPECT_EQ(daily.Value, Currency(40));
    EXPECT_EQ(daily.PerUnit, Currency(10));

    // A new rate keeps the percentage and takes the value from it.
    daily.Total = Currency(1000);
    LR::LeaveRate(daily);
    EXPECT_EQ(daily.Value, Currency(50));
    EXPECT_EQ(daily.PerUnit, Currency(12.5));

    LR::TDriver loads;
    loads.Kind = TKind::Produto;
    loads.Loads = 3;
    loads.Total = Currency(600);
    loads.PerUnit = Currency(20);
    // Here the per-unit amount leads: 3 loads times 20 is 60, which is 10 percent of 600. With no
    // loads the value falls to 0.
    LR::LeaveLoads(loads);
    EXPECT_EQ(loads.Value, Currency(60));
    EXPECT_DOUBLE_EQ(loads.Pct, 10);
    loads.Loads = 0;
    LR::LeaveLoads(loads);
    EXPECT_EQ(loads.Value, Currency(0));
}

// Empty parts are left out together with their separator. The last argument stands in when the
// plate is empty, so "CH9" is absent from the first text and closes the second.
TEST(MachineRentalLines, VehicleTextAndListTexts)
{
    EXPECT_EQ(LR::VehicleText("ESCAVADEIRA", "CAT", "320", "ABC1D23", "CH9"), "ABC1D23 - ESCAVADEIRA - CAT - 320");
    EXPECT_EQ(LR::VehicleText("", "CAT", "", "", "CH9"), "CAT - CH9");
    // The kind picks which arguments reach the three columns: a meter line shows its readings with
    // two decimals, a daily line its dates and a bare day count. Arguments of the other kinds are
    // ignored.
    const LR::TListTexts meter = LR::ListTexts("HORÍMETRO", "", "", "", {}, {}, 0, 100, 150.5, 50.5, 0);
    EXPECT_EQ(QStringList({meter.Entrada, meter.Saida, meter.Tempo}), QStringList({"100,00", "150,50", "50,50"}));
    const LR::TListTexts daily =
        LR::ListTexts("DIÁRIA", "", "", "", QDate(2026, 3, 1), QDate(2026, 3, 3), 3, 0, 0, 0, 0);
    EXPECT_EQ(QStringList({daily.Entrada, daily.Saida, daily.Tempo}), QStringList({"01/03/2026", "03/03/2026", "3"}));
}

class MachineRentalData : public StaysTest {
protected:
    // Saves a header through the production rule and returns its key. SplitForm takes number and
    // letter apart, so "12P" and "120" both work as input. A null customer makes a rental without
    // one.
    int Rental(const QString& form, const QVariant& customer = QVariant(), double total = 0,
               const QDate& day = QDate(2024, 3, 12))
    {
        LocacaoRules::THeader h;
        h.Form = LocacaoRules::SplitForm(form);
        h.Data = QDateTime(day, QTime(0, 0));
        h.Customer = customer;
        h.Total = Currency(total);
        return LocacaoRules::SaveHeader(db(), h);
    }
    // Adds a meter line to a saved rental. The fixed total of 100 has no link to the readings,
    // which are what the meter check compares.
    int MeterLine(int rental, int vehicle, double start, double end)
    {
        LocacaoRules::TLine l;
        l.Rental = rental;
        l.Kind = TKind::Horimetro;
        l.EntradaValor = start;
        l.SaidaValor = end;
        l.Vehicle = vehicle;
        l.VlTotal = Currency(100);
        return LocacaoRules::SaveLine(db(), l);
    }
    // Runs the real search statement and returns the form numbers in ascending text order, so the
    // expected lists depend on that order. The parameters are bound after the last SQL line is
    // added and before Open.
    QStringList Found(const QString& text, LR::TMatch match)
    {
        LR::TSearch s;
        s.Text = text;
        s.Match = match;
        s.OrderColumn = "LOCACAO_OS";
        TQuery q(&db());
        for (const QString& line : LR::SearchLines(s)) q.SQL.Add(line);
        LR::BindSearch(q, s);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("LOCACAO_OS")->AsString();
        return out;
    }
};

TEST_F(MachineRentalData, SearchByNumberNameDayAndHostileText)
{
    AddCustomer(1, "JOAO PEDREIRA");
    AddCustomer(2, "MARIA SOUZA");
    Rental("12P", 1, 150);
    Rental("120", 2);
    Rental("312");
    // Text order puts "120" before "12P", as a digit sorts before a letter. "312" has 12 in the
    // middle and appears only when the match is Contenha.
    EXPECT_EQ(Found("12", LR::TMatch::IniciaCom), QStringList({"120", "12P"}));
    EXPECT_EQ(Found("12", LR::TMatch::Contenha), QStringList({"120", "12P", "312"}));
    // Lower case finds "MARIA SOUZA", and the row returned is the rental of that customer.
    EXPECT_EQ(Found("maria", LR::TMatch::IniciaCom), QStringList({"120"}));
    // An empty text filters nothing. The count of 3 includes rental 312, which has no customer, so
    // the customer's name must not be required for a row to appear.
    EXPECT_EQ(Found("", LR::TMatch::Contenha).size(), 3);
    // The wildcards have to match as plain characters: read as a pattern, "%" would return every
    // rental and "_2" would hit all three numbers. A lone quote would end the literal early if the
    // text were pasted into the statement.
    for (const QString& hostile :
         {QStringLiteral("'"), QStringLiteral("%')) or 1=1 --"), QStringLiteral("%"), QStringLiteral("_2")})
        EXPECT_TRUE(Found(hostile, LR::TMatch::Contenha).isEmpty()) << hostile.toStdString();
    // A full date adds the day condition, a partial one does not; neither fails.
    LR::TSearch s;
    s.Text = "12/03/2024";
    EXPECT_TRUE(LR::SearchLines(s).join(' ').contains("LOCACAO_DATA AS"));
    Found("12/03/2024", LR::TMatch::Contenha);
    s.Text = "12/03";
    EXPECT_FALSE(LR::SearchLines(s).join(' ').contains("LOCACAO_DATA AS"));
    // The rentals here are dated 12/03/2024 by default, yet the partial date finds none, as it is
    // compared as text alone.
    EXPECT_TRUE(Found("12/03", LR::TMatch::Contenha).isEmpty());
    // The order comes from the four columns only.
    EXPECT_EQ(LR::OrderLine("LOCACAO_TOTAL", false), "order by LOCACAO_TOTAL desc");
    // An unlisted column is replaced by NOME_RAZAO, so nothing of the given text reaches the
    // statement; the flag still chooses the direction.
    EXPECT_EQ(LR::OrderLine("1; drop table cad_locacao", true), "order by NOME_RAZAO asc");
}

TEST_F(MachineRentalData, FormCheckWithoutBlocksWithJustificationAndUsedByContainers)
{
    LR::TFormCheckInput in;
    in.Os = "500";
    in.Letra = "P";
    in.ControlInForce = false;
    // No blocks: the number stands on its own.
    LR::TFormCheck c = LR::CheckForm(db(), in);
    EXPECT_FALSE(c.Red);
    EXPECT_TRUE(c.UsedMessage.isEmpty());

    AddEmployee(7, "CARLOS MOTORISTA");
    // The block covers 490 to 510 with letter P. Its person in charge comes from the helper, and
    // the later checks expect employee 7, who is therefore added first.
    ASSERT_GT(AddFormBlock(490, 510, QDateTime(QDate(2026, 2, 1), QTime(0, 0)), "P"), 0);
    // Sheet 500 gets a justification, which the check returns beside the block's data without
    // turning the result red.
    Exec("UPDATE CAD_CONTROLEOSITEM SET CONTROLEOSITEM_JUSTIFICATIVA = 'FOLHA RASGADA' WHERE CONTROLEOSITEM_OS = 500");
    in.ControlInForce = true;
    c = LR::CheckForm(db(), in);
    EXPECT_FALSE(c.Red);
    EXPECT_EQ(c.Justification, "FOLHA RASGADA");
    EXPECT_EQ(c.Line1, "Data: 01/02/2026 Início: 000490 Fim: 000510");
    EXPECT_EQ(c.Line2, "Responsável: CARLOS MOTORISTA");
    EXPECT_EQ(c.Driver, 7);
    // 511 is one past the block's end, so with control in force the form is refused as not
    // registered.
    in.Os = "511";
    c = LR::CheckForm(db(), in);
    EXPECT_TRUE(c.Red);
    EXPECT_EQ(c.Line2, ControleOSRules::kNotRegistered);

    // A container delivery used 500P: refused whether blocks exist or not.
    AddCustomer(1, "JOAO");
    AddSale(1, "ORÇAMENTO");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, VENDAITEM_LETRA, COD_FUNCIONARIO) "
         "VALUES (1, 1, 500, 'P', 7)");
    in.Os = "500";
    // Use by a delivery outranks the rest: sheet 500 passed above with its block and
    // justification, and is now red with control on as well as off.
    for (bool control : {true, false}) {
        in.ControlInForce = control;
        c = LR::CheckForm(db(), in);
        EXPECT_TRUE(c.Red);
        EXPECT_EQ(c.Line1, "Utilizada por CARLOS MOTORISTA");
        EXPECT_EQ(c.Line2, "OS JÁ UTILIZADA!");
        EXPECT_EQ(c.UsedMessage, "OS já utilizada nas locações!");
    }
    // The number without letter is another form.
    in.Letra = "";
    // Control is still off from the loop's last pass, so the empty message comes from the letter
    // alone and not from the blocks.
    EXPECT_TRUE(LR::CheckForm(db(), in).UsedMessage.isEmpty());
    // Deliveries are recorded in a second table as well, and ContainerUse must look there too; no
    // sale item uses 600.
    Exec("INSERT INTO CAD_ENTREGAPARC (ENTREGAPARC_CODIGO, OS, LETRA, COD_FUNCIONARIO) VALUES (1, 600, 'P', 7)");
    EXPECT_EQ(LR::ContainerUse(db(), 600, "P").value_or(""), "CARLOS MOTORISTA");
}

TEST_F(MachineRentalData, MeterCheckFindsTheOverlappingRangeOfAnotherRental)
{
    Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_STATUS) VALUES (3, 'RETRO', 'ATIVO')");
    const int first = Rental("700P");
    MeterLine(first, 3, 100, 200);
    const int second = Rental("701P");
    MeterLine(second, 3, 150, 250);
    // The third argument is the rental being edited, whose own lines are skipped. Start 150 falls
    // within 100 to 200 of 700P, and without the skip the line would collide with itself.
    EXPECT_EQ(LR::MeterWarning(db(), 3, second, 150, 250).value_or(""),
              "Sequencia de Horímetro encontrado na OS: 700P\n\nInício: 100 Fim: 200");
    // By the end reading when the start is outside.
    EXPECT_EQ(LR::MeterWarning(db(), 3, first, 90, 160).value_or(""),
              "Sequencia de Horímetro encontrado na OS: 701P\n\nInício: 150 Fim: 250");
    // 250 touches the end of the rental's own range, which is skipped, and lies outside the 100 to
    // 200 of the other. Below, vehicle 4 has no lines at all.
    EXPECT_FALSE(LR::MeterWarning(db(), 3, second, 250, 300));
    EXPECT_FALSE(LR::MeterWarning(db(), 4, 0, 150, 250));
    // A new rental leaves none out.
    EXPECT_TRUE(LR::MeterWarning(db(), 3, 0, 160, 170));
}

TEST_F(MachineRentalData, LastCommissionsAndTheCustomersSellerAndDebt)
{
    AddCustomer(1, "JOAO");
    AddEmployee(5, "ANA VENDAS");
    AddEmployee(7, "CARLOS");
    const int r = Rental("800P", 1);
    LocacaoRules::TLine l;
    l.Rental = r;
    l.Kind = TKind::Hora;
    l.Data = QDateTime(QDate(2026, 1, 10), QTime(0, 0));
    l.Seller = 5;
    l.PcComissaoVendedor = 4;
    l.Driver = 7;
    l.ComissaoPorTipo = Currency(12);
    l.VlTotal = Currency(100);
    LocacaoRules::SaveLine(db(), l);
    // Code 0 makes the second save a new line. It is saved later but dated five days earlier, so
    // choosing the last commission by key instead of by date would give 9 and not 4.
    l.Code = 0;
    l.Data = QDateTime(QDate(2026, 1, 5), QTime(0, 0));
    l.PcComissaoVendedor = 9;
    LocacaoRules::SaveLine(db(), l);
    // The fallback of -1 turns a missing result into a failed comparison instead of a read from an
    // empty optional. The product argument -1 stands for a line without one.
    EXPECT_DOUBLE_EQ(LR::LastSellerCommission(db(), "HORA", 5, -1).value_or(LR::TLastSeller{-1}).Pct, 4);
    EXPECT_FALSE(LR::LastSellerCommission(db(), "DIÁRIA", 5, -1));
    EXPECT_FALSE(LR::LastSellerCommission(db(), "HORA", 5, 99)); // another product
    EXPECT_EQ(LR::LastDriverCommission(db(), "HORA", 7, -1, -1).value_or(LR::TLastDriver{}).PerUnit, Currency(12));
    EXPECT_FALSE(LR::LastDriverCommission(db(), "HORA", 7, 3, -1)); // another vehicle
    // The seller is found through the lines of the customer's rentals, and the percentage is again
    // that of the line with the latest date.
    const std::optional<LR::TSeller> s = LR::LatestSeller(db(), 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Code, 5);
    EXPECT_EQ(s->Name, "ANA VENDAS");
    EXPECT_DOUBLE_EQ(s->Pct, 4);

    // Overdue debt: open, due before tomorrow, not excluded, not of an excluded sale.
    auto receivable = [this](int key, const char* due, double value, const char* received, const QVariant& sale) {
        // A null sale is passed as an empty QVariant; such rows must still count as debt, so the
        // test on excluded sales may not drop them.
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA, NOTA_FISCAL) "
             "VALUES (?, 1, ?, ?, ?, ?)",
             {key, due, value, received, sale});
    };
    receivable(1, "2026-03-10", 100, "N", QVariant());
    receivable(2, "2026-03-11", 50, "N", QVariant());
    receivable(3, "2026-03-12", 70, "N", QVariant()); // due tomorrow
    receivable(4, "2026-03-01", 30, "S", QVariant());
    AddSale(9, "VENDA", "S");
    receivable(5, "2026-03-01", 20, "N", 9);
    receivable(6, "2026-03-01", 10, "N", QVariant());
    Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 1 WHERE REC_CODIGO = 6");
    // Rows 1 and 2 count, 100 plus 50, the second being due on the very day asked for. Row 3 is
    // due a day later, 4 is received, 5 hangs on an excluded sale and 6 is itself excluded.
    EXPECT_EQ(LR::OverdueDebt(db(), 1, QDate(2026, 3, 11)), Currency(150));
    EXPECT_TRUE(LR::LimitExceeded(Currency(150), Currency(100)));
    // A limit of 0 means no limit is set, so no debt exceeds it.
    EXPECT_FALSE(LR::LimitExceeded(Currency(150), Currency(0)));
    EXPECT_EQ(LR::DebtText(Currency(150)), "Débito Atual: 150,00");
    EXPECT_EQ(LR::DebtText(Currency(0)), "Cliente sem débitos.");
    EXPECT_EQ(LR::LimitQuestion(Currency(1000)), "LIMITE EXCEDIDO!\n\nLimite disponível: 1.000,00\nDESEJA AUTORIZAR?");
}

// Starts each test with one rental holding one line and two open receivables, so a deletion has to
// deal with three tables together.
class RentalDeletion : public MachineRentalData {
protected:
    int rental = 0;
    void SetUp() override
    {
        // The base setup comes first because the inserts below need the database it prepares.
        MachineRentalData::SetUp();
        rental = Rental("900P");
        MeterLine(rental, 0, 1, 2);
        Exec("INSERT INTO RECEBER (REC_CODIGO, LOCACAO_CODIGO, VL_PARCELA, BO_RECEBIDA) VALUES (1, ?, 100, 'N')",
             {rental});
        Exec("INSERT INTO RECEBER (REC_CODIGO, LOCACAO_CODIGO, VL_PARCELA, BO_RECEBIDA) VALUES (2, ?, 50, 'N')",
             {rental});
    }
    // Joins the three tables into one list, so a single comparison shows a changed exclusion mark
    // or a lost row. The received amount and flag are not part of it, which lets a test alter them
    // after taking the snapshot.
    QStringList State()
    {
        return Rows("SELECT REC_CODIGO, USUARIO_EXCLUIU FROM RECEBER ORDER BY 1") +
               Rows("SELECT LOCACAO_CODIGO, LOCACAOITEM_CODIGO FROM CAD_LOCACAOITEM") +
               Rows("SELECT LOCACAO_OS FROM CAD_LOCACAO");
    }
};

TEST_F(RentalDeletion, OpenReceivablesAreExcludedAndTheRentalGoes)
{
    EXPECT_FALSE(LR::HasReceived(db(), rental));
    // The third argument is the user, who ends up in USUARIO_EXCLUIU of both receivables. Those
    // rows stay, marked, while the line and the rental are really deleted.
    EXPECT_TRUE(LR::DeleteRental(db(), rental, 3, 8));
    EXPECT_EQ(Rows("SELECT REC_CODIGO, USUARIO_EXCLUIU FROM RECEBER ORDER BY 1"), QStringList({"1 | 3", "2 | 3"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAOITEM").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAO").toInt(), 0);
}

TEST_F(RentalDeletion, AReceivedOrPartlyReceivedInstalmentKeepsEverything)
{
    const QStringList before = State();
    // Row 2 is still flagged 'N', so the amount of 20 alone must count as received. It blocks the
    // whole deletion, row 1 included.
    Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = 20 WHERE REC_CODIGO = 2");
    EXPECT_TRUE(LR::HasReceived(db(), rental));
    EXPECT_FALSE(LR::DeleteRental(db(), rental, 3, 0));
    EXPECT_EQ(State(), before);
    // The opposite case: the flag is set and no amount is recorded, and the deletion is refused
    // just the same.
    Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = NULL, BO_RECEBIDA = 'S' WHERE REC_CODIGO = 2");
    EXPECT_FALSE(LR::DeleteRental(db(), rental, 3, 0));
    EXPECT_EQ(State(), before);
}

TEST_F(RentalDeletion, AFaultAfterTheMarksLeavesEverythingAsItWas)
{
    const QStringList before = State();
    db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The trigger makes the deletion of the line fail, so exclusion marks already written to
    // RECEBER must be rolled back with it. The exception reaches the caller; false is kept for a
    // refusal.
    db().ExecDirect("CREATE TRIGGER LOCACAOITEM_FALHA FOR CAD_LOCACAOITEM BEFORE DELETE AS BEGIN "
                    "EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(LR::DeleteRental(db(), rental, 3, 0));
    db().ExecDirect("DROP TRIGGER LOCACAOITEM_FALHA");
    EXPECT_EQ(State(), before);
}

} // namespace
