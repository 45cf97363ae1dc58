// The day counts, the parking and container charges, the sale totals and the bill breakdown of
// the daily recomputation, against a fixed clock.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaDiarias.h"
#include "services/stays/SaleDocumentStayCharges.h"

using namespace PesqVendaRules;
using rtl::Currency;

namespace {

// Stands for today in the whole suite; the tests pass their moment of "now" in as an argument, so
// the machine's clock has no part in the results.
const QDate kHoje(2026, 12, 10);
// Counts back from kHoje: Em(1, 14) is 9 December 14:00, and a negative count lies ahead, so
// Em(-2, 14) is 12 December 14:00.
QDateTime Em(int diasAntes, int h, int m = 0) { return QDateTime(kHoje.addDays(-diasAntes), QTime(h, m)); }

// An open stay with nothing but its arrival. Start, end, withdrawal and typed days stay unset, so
// a test that fills one of them sees the effect of that field alone.
TLinhaDiaria Estadia(const QDateTime& chegada)
{
    TLinhaDiaria l;
    l.BoOrcamento = "S";
    l.Entrada = chegada;
    return l;
}

} // namespace

// Due hour plus grace is 12:00 + 2:00, so a new day begins once the clock is past 14:00; at 14:00
// sharp it has not begun yet. Three days ago at 14:00 gives 3 days at 10:00 and 4 at 15:00. An
// arrival at 03:00 adds the night already under way: yesterday 03:00 gives 2 before the due moment
// and 3 after it. Neither an arrival today nor one in the future goes below or above 1.
TEST(DailyCharges, HotelDayCountByArrivalAndClock)
{
    const QTime vence(12, 0), limite(2, 0);
    struct Caso {
        const char* nome;
        QDateTime chegada;
        QDateTime agora;
        int dias;
    };
    const Caso casos[] = {
        {"today 14:00, before due", Em(0, 14), Em(0, 13, 59), 1},
        {"today 14:00, after due", Em(0, 14), Em(0, 23), 1},
        {"yesterday 14:00 before 14:00", Em(1, 14), Em(0, 13, 59), 1},
        {"yesterday 14:00 at 14:00", Em(1, 14), Em(0, 14), 1},
        {"yesterday 14:00 after 14:00", Em(1, 14), Em(0, 14, 1), 2},
        {"three days ago, before", Em(3, 14), Em(0, 10), 3},
        {"three days ago, after", Em(3, 14), Em(0, 15), 4},
        {"yesterday 03:00, before", Em(1, 3), Em(0, 10), 2},
        {"yesterday 03:00, after", Em(1, 3), Em(0, 15), 3},
        {"today 03:00", Em(0, 3), Em(0, 15), 1},
        {"arrival in the future", Em(-2, 14), Em(0, 15), 1},
    };
    for (const Caso& c : casos) {
        const TDias d = DiasHotel(Estadia(c.chegada), c.agora, vence, limite);
        EXPECT_EQ(d, TDias(c.dias)) << c.nome;
        EXPECT_EQ(QtdeDiarias(d), c.dias) << c.nome;
    }

    // INICIO, when set, is the start and its hour the arrival hour.
    TLinhaDiaria comInicio = Estadia(Em(5, 3));
    comInicio.Inicio = Em(1, 14);
    EXPECT_EQ(DiasHotel(comInicio, Em(0, 13), vence, limite), TDias(1));

    // Typed days win whatever the dates.
    TLinhaDiaria fixa = Estadia(Em(1, 14));
    fixa.DiariasCobradas = 5;
    EXPECT_EQ(DiasHotel(fixa, Em(0, 15), vence, limite), TDias(5));
}

// 22:00 + 4:00 is 26:00, which must be read as 02:00 of the current day. Taken as a plain hour sum
// it would never be reached, and a stay from yesterday 23:00 would still show 1 day at 02:01
// instead of 2.
TEST(DailyCharges, HotelGraceWrapsPastMidnight)
{
    // Due 22:00 with four hours of grace falls due at 02:00 of the day.
    const QTime vence(22, 0), limite(4, 0);
    EXPECT_EQ(DiasHotel(Estadia(Em(1, 23)), Em(0, 1, 59), vence, limite), TDias(1));
    EXPECT_EQ(DiasHotel(Estadia(Em(1, 23)), Em(0, 2, 1), vence, limite), TDias(2));
    EXPECT_EQ(DiasHotel(Estadia(Em(2, 23)), Em(0, 1), vence, limite), TDias(2));
    EXPECT_EQ(DiasHotel(Estadia(Em(2, 23)), Em(0, 3), vence, limite), TDias(3));
}

TEST(DailyCharges, HourSettingsNeedTheirHour)
{
    EXPECT_EQ(HoraDiaria("12:00"), QTime(12, 0));
    EXPECT_EQ(HoraDiaria(" 02:00 "), QTime(2, 0));
    // Empty text, a blank input mask and an impossible hour all give no value, not midnight, so a
    // caller can tell a missing setting from a real 00:00.
    EXPECT_FALSE(HoraDiaria(""));
    EXPECT_FALSE(HoraDiaria("  :  "));
    EXPECT_FALSE(HoraDiaria("25:00"));
    EXPECT_EQ(MsgVencimentoDiaria(),
              QString::fromUtf8("Favor informar o vencimento da diária no cadastro de empresa!"));
    // The argument is the grace alone and is added to noon: with 2:00 the limit is 14:00, and the
    // afternoon counts as passed from the minute after it.
    EXPECT_FALSE(PassouMeioDia(Em(0, 14), QTime(2, 0)));
    EXPECT_TRUE(PassouMeioDia(Em(0, 14, 1), QTime(2, 0)));
}

// The price decides how the time is measured: 8,00 is charged by the day and 150,00 by the month.
// An empty result tells the caller to leave the line alone, which holds up to and including
// exactly 24 hours.
TEST(DailyCharges, ParkingToTheCent)
{
    const QDateTime agora = Em(0, 12);
    // 30 hours at 8,00 a day.
    auto p = QtdeEstacionamento(agora.addSecs(-30 * 3600), agora, Currency(8));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Qtde, Currency(1.25));
    EXPECT_EQ(p->VlBruto, Currency(10));
    // Up to a day the entry is left as it is.
    EXPECT_FALSE(QtdeEstacionamento(agora.addSecs(-10 * 3600), agora, Currency(8)));
    EXPECT_FALSE(QtdeEstacionamento(agora.addDays(-1), agora, Currency(8)));
    // Monthly: at least one month, then months with their fraction.
    p = QtdeEstacionamento(agora.addDays(-20), agora, Currency(150));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Qtde, Currency(1));
    EXPECT_EQ(p->VlBruto, Currency(150));
    p = QtdeEstacionamento(agora.addDays(-45), agora, Currency(150));
    ASSERT_TRUE(p);
    // 45 days over a mean month of 30.4375 days is 1.47844, kept with four decimals. The gross
    // comes from the kept quantity, 1.4784 x 150 = 221.76; the unrounded one would round to
    // 221.77.
    EXPECT_EQ(p->Qtde, Currency(1.4784));
    EXPECT_EQ(p->VlBruto, Currency(221.76));
}

// Containers are counted by calendar days, without due hour or grace: an entry four days ago is 4
// days today.
TEST(DailyCharges, ContainerDaysAndExtraDays)
{
    TLinhaDiaria l = Estadia(Em(4, 9));
    l.Tamanho = "P";
    EXPECT_EQ(DiasCacamba(l, kHoje), TDias(4));
    l.Fim = Em(2, 9); // withdrawn two days ago: the days up to the end, both counted
    EXPECT_EQ(DiasCacamba(l, kHoje), TDias(3));
    l.Fim.reset();
    l.DtRetirada = Em(1, 9);
    l.Qtde = 8;
    l.DiariasCobradas = 2; // after withdrawal the typed days keep the line's quantity, then win
    EXPECT_EQ(DiasCacamba(l, kHoje), TDias(2));
    // Unlike the hotel count, a container still to be delivered has 0 days. QtdeDiarias raises
    // that to 1, so the stored quantity does not become zero.
    TLinhaDiaria futura = Estadia(Em(-3, 9));
    futura.Tamanho = "G";
    EXPECT_EQ(DiasCacamba(futura, kHoje), TDias(0));
    EXPECT_EQ(QtdeDiarias(TDias(0)), 1);
    // After a swap the count runs from INICIO, six days back, and not from the entry of yesterday.
    TLinhaDiaria trocada = Estadia(Em(1, 9));
    trocada.Inicio = Em(6, 9);
    trocada.Trocou = "S";
    EXPECT_EQ(DiasCacamba(trocada, kHoje), TDias(6));

    struct Caso {
        const char* nome;
        std::optional<int> diasLocacao;
        bool isento;
        std::optional<int> cobradas;
        int extras;
    };
    // Ten days against a term of seven leave 3 extra. A term of twelve gives 0 and not -2, a
    // missing term gives no extras, and typed days are taken as the extras themselves, without
    // subtracting the term.
    const Caso casos[] = {
        {"seven of ten", 7, false, {}, 3},       {"exempt customer", 7, true, {}, 0},
        {"empty rental term", {}, false, {}, 0}, {"typed days win over the exemption", 7, true, 4, 4},
        {"within the term", 12, false, {}, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(DiasExtras(10, c.diasLocacao, c.isento, c.cobradas), c.extras) << c.nome;
    // The extra days are added to the rental price: 200 + 3 x 15 = 245.
    EXPECT_EQ(VlBrutoCacamba(Currency(200), Currency(15), 3), Currency(245));
    EXPECT_EQ(VlBrutoCacamba(Currency(200), Currency(15), 0), Currency(200));
}

TEST(DailyCharges, SaleTotalsSkipCancelledLinesAndNullsCountAsZero)
{
    SaleDocument::TSaleDocument d;
    auto linha = [&](Currency bruto, Currency desconto, bool cancelada) {
        SaleDocument::TLine l;
        l.VlBruto = bruto;
        l.Desconto = desconto;
        // A filled cancelled quantity is what marks the line as cancelled; for the others it stays
        // null.
        if (cancelada) l.Qtdecancelada = 1.0;
        d.Lines << l;
    };
    linha(Currency(100), Currency(10), false);
    linha(Currency(33.335), Currency(0), false);
    linha(Currency(50), Currency(5), true);
    d.Header.NotaVlFrete = Currency(7);
    d.Header.NotaTotRecParcial = Currency(20);
    // Gross is 100 + 33.335, the cancelled 50 and its discount of 5 being left out. Net is 133.335
    // - 10 + 7 of freight = 130.335, and what remains is that less the 20 already received.
    // Freight enters the net but not the gross.
    const SaleDocumentSave::TStayTotals t = SaleDocumentSave::StayTotals(d);
    EXPECT_EQ(t.DescontoProdutos, Currency(10));
    // A line's values count as stored (four decimals), as every running total of a sale counts them.
    EXPECT_EQ(t.TotalBruto, Currency(133.335));
    EXPECT_EQ(t.TotalLiquido, Currency(130.335));
    EXPECT_EQ(t.TotRestante, Currency(110.335));
}

TEST(DailyCharges, BillBreakdownByKindOfLine)
{
    using SaleDocumentSave::TBillPair;
    // With the first flag true a line goes to lodging if it has a unit number or the extra-day
    // text, otherwise to consumption; a unit of -1 is no unit. With the flag false the text sorts
    // it into laundry or calls.
    const std::vector<SaleDocumentSave::TBillLine> linhas{
        {true, 101, "", Currency(3), Currency(300), false}, // the apartment
        {true, {}, QString::fromUtf8("DIÁRIA EXTRA"), Currency(1), Currency(90), false},
        {false, {}, "LAVANDERIA", Currency(2), Currency(30), false},
        {false, {}, "02:03 MIN P/ 11999", Currency(1), Currency(4.5), false},
        {false, {}, "LIGACAO AVULSA", Currency(1), Currency(2), false},
        {true, {}, "AGUA", Currency(4), Currency(12), false}, // consumption
        {true, -1, "REFRIGERANTE", Currency(1), Currency(6), false},
        {true, {}, "CERVEJA", Currency(9), Currency(99), true}, // cancelled
    };
    const SaleDocumentSave::TBill c = SaleDocumentSave::BillBreakdown(linhas);
    // Each pair is quantity and value: 3 + 1 days and 300 + 90.
    EXPECT_EQ(c.Lodging, (TBillPair{Currency(4), Currency(390)}));
    EXPECT_EQ(c.Laundry, (TBillPair{Currency(2), Currency(30)}));
    EXPECT_EQ(c.Calls, (TBillPair{Currency(2), Currency(6.5)}));
    EXPECT_EQ(c.Consumption, (TBillPair{Currency(5), Currency(18)}));
    EXPECT_EQ(SaleDocumentSave::BillBreakdown({}), SaleDocumentSave::TBill{});
}

// A departure is kept if it is later than the arrival. An earlier, equal or missing one is
// replaced by noon of the day after the arrival, here 9 December 12:00.
TEST(DailyCharges, TheEntryDialogsDepartureIsTheStaysOrTheNextDay)
{
    const QDateTime chegada = Em(2, 14);
    struct Caso {
        const char* nome;
        QDateTime saida, esperada;
    };
    const Caso casos[] = {
        {"the stay's own departure", Em(-1, 12), Em(-1, 12)},
        {"a departure before the arrival", Em(3, 12), QDateTime(chegada.date().addDays(1), QTime(12, 0))},
        {"the same moment", chegada, QDateTime(chegada.date().addDays(1), QTime(12, 0))},
        {"no departure", QDateTime(), QDateTime(chegada.date().addDays(1), QTime(12, 0))},
    };
    for (const Caso& c : casos) EXPECT_EQ(SaidaTrocaEntrada(chegada, c.saida), c.esperada) << c.nome;
}
