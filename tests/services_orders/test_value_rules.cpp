// The value rules of a service-order item as one table of exact cases, money in Currency.

#include "platform/rtl/DateUtils.h"
#include "services/orders/CadItensOSRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace CadItensOSRules;
using rtl::Currency;
using rtl::EncodeDate;
using rtl::EncodeTime;

// Four decimals show everything a Currency holds, so a value that was not rounded to cents cannot
// pass for one that was.
QString M(Currency c) { return rtl::FormatCurr(QStringLiteral("0.0000"), c); }

// The day comes before the month, and the year is fixed at 2026. Date and time are added because a
// TDateTime counts days, with the time as the fraction.
rtl::TDateTime At(int day, int month, int h, int m, int s = 0)
{
    return EncodeDate(2026, month, day) + EncodeTime(h, m, s, 0);
}

// Fixo decides the price: "S" takes the sale value, "N" works from the cost. Margin, sale value
// and minimum default to 0, so a case names just what it tests.
TProduct Part(const QString& fixo, double custo, double margin = 0, double venda = 0, double minimo = 0)
{
    TProduct p;
    p.Code = 7;
    p.Name = QStringLiteral("PASTILHA");
    p.ValorFixo = fixo;
    p.Custo = Currency(custo);
    p.PcLucro = margin;
    p.VlVenda = Currency(venda);
    p.VlVendaMinimo = Currency(minimo);
    return p;
}

// Each case reduces its outcome to one text, so several fields are checked by a single comparison.
// The name is printed on failure to tell which row broke.
struct Case {
    const char* name;
    std::function<QString()> run;
    const char* expected;
};

TEST(ItemValueRules, TableOfCases)
{
    const std::vector<Case> cases = {
        {"new item defaults, the order's technician",
         [] {
             // The argument is the technician of the order, which becomes the employee of the new
             // item.
             TItem it = NewItem(4);
             return QString("%1 %2 %3 %4")
                 .arg(it.Quantidade)
                 .arg(M(it.Valor))
                 .arg(it.TipoCobranca)
                 .arg(it.CodFuncionario);
         },
         "1 0,0000 POR SERVIÇO 4"},
        {"hourly: 2 h 30 min at 40,00, quantity in decimal hours at save",
         [] {
             TItem it = NewItem(0);
             it.TipoServico = kServico;
             it.TipoCobranca = kPorHora;
             it.ValorPorHora = Currency(40);
             // The seconds do not count: 08:00:42 to 10:30:05 is less than two and a half hours,
             // yet the time is 02:30. That gives 2,5 × 40,00 = 100,00.
             it.DtInicio = At(1, 3, 8, 0, 42);
             it.DtFim = At(1, 3, 10, 30, 5);
             HourlyChanged(it);
             // The quantity turns into decimal hours here, and the hourly rate becomes the unit
             // price, so an hourly item is stored like any other.
             AtSave(it);
             return QString("%1 %2 %3 %4 %5")
                 .arg(M(it.Valor), it.Tempo)
                 .arg(it.Quantidade)
                 .arg(M(it.VlUnit), M(it.VlBruto));
         },
         "100,0000 02:30 2.5 40,0000 100,0000"},
        {"hourly over a day", [] { return WorkedTime(At(1, 3, 8, 0), At(2, 3, 10, 15)).Text; }, "26:15"},
        {"hourly same day", [] { return WorkedTime(At(1, 3, 8, 0), At(1, 3, 21, 0)).Text; }, "13:00"},
        {"hourly end before start changes nothing",
         [] {
             TItem it = NewItem(0);
             it.ValorPorHora = Currency(40);
             it.Valor = Currency(55);
             it.Tempo = "01:00";
             it.DtInicio = At(1, 3, 10, 0);
             it.DtFim = At(1, 3, 9, 0);
             // The invalid time is reported in the returned text alone. The item keeps its earlier
             // value and time, so a half-typed date does not wipe them.
             const TWorked w = HourlyChanged(it);
             return QString("%1 %2 %3").arg(w.Text, M(it.Valor), it.Tempo);
         },
         "INVÁLIDO 55,0000 01:00"},
        {"hourly net typed gives the rate",
         [] {
             TItem it = NewItem(0);
             it.Tempo = "01:30";
             // 100,00 over one and a half hours is 66,6666..., and the rate is rounded to cents.
             HourlyNetTyped(it, Currency(100));
             return M(it.ValorPorHora);
         },
         "66,6700"},
        {"km: 30 km at 1,50",
         [] {
             TItem it = NewItem(0);
             it.KmInicial = 1000;
             it.KmFinal = 1030;
             it.ValorPorHora = Currency(1.5);
             // The distance is the difference of the two readings, 1030 - 1000 = 30 km, times the
             // rate of 1,50.
             KmChanged(it);
             return M(it.Valor);
         },
         "45,0000"},
        {"km: typed 40,00 on 30 km gives the rate 1,33, saved as quantity and unit",
         [] {
             TItem it = NewItem(0);
             it.TipoCobranca = kPorKm;
             it.KmRodada = 30;
             // 40,00 / 30 km is 1,3333..., rounded to 1,33. Saving then multiplies back, 30 × 1,33
             // = 39,90, so the stored gross is ten cents below the amount typed.
             KmNetTyped(it, Currency(40));
             AtSave(it);
             return QString("%1 %2 %3").arg(M(it.ValorPorHora)).arg(it.Quantidade).arg(M(it.VlBruto));
         },
         "1,3300 30 39,9000"},
        {"service: net 10,00 on quantity 3",
         [] {
             TItem it = NewItem(0);
             it.Quantidade = 3;
             // The typed net is not kept as it is: 10,00 / 3 gives a unit of 3,33, and the net is
             // worked out again as 9,99.
             ServiceNetTyped(it, Currency(10));
             return M(it.VlUnit) + " " + M(it.Valor);
         },
         "3,3300 9,9900"},
        {"service: unit typed, then the quantity with a discount",
         [] {
             TItem it = NewItem(0);
             it.Quantidade = 2;
             // 12,345 goes up to 12,35, unlike the half-to-even rounding of the ticket's indents.
             // With quantity 3 the gross is 37,05, and the discount of 1,00 leaves 36,05.
             ServiceUnitTyped(it, Currency(12.345));
             it.Desconto = Currency(1);
             ServiceQuantityTyped(it, "3");
             return M(it.VlUnit) + " " + M(it.VlBruto) + " " + M(it.Valor);
         },
         "12,3500 37,0500 36,0500"},
        {"service: empty quantity becomes 1",
         [] {
             TItem it = NewItem(0);
             it.VlUnit = Currency(8);
             ServiceQuantityTyped(it, "  ");
             return QString::number(it.Quantidade) + " " + M(it.Valor);
         },
         "1 8,0000"},
        {"part: cost groups 5/20/50 with margins 100/50/30 on cost 10",
         [] {
             // The group is the first whose ceiling covers the cost. 10 is above 5 but within 20,
             // so the margin is 50 % and the price 15,00.
             return M(PartPrice(Part("N", 10), {{Currency(5), 100}, {Currency(20), 50}, {Currency(50), 30}}));
         },
         "15,0000"},
        {"part: cost over every ceiling keeps the cost",
         [] {
             // 60 lies above the last ceiling of 50 and gets no group's margin; the price stays at
             // the cost.
             return M(PartPrice(Part("N", 60), {{Currency(5), 100}, {Currency(50), 30}}));
         },
         "60,0000"},
        {"part: no cost groups, cost plus the product's margin rounded",
         [] { return M(PartPrice(Part("N", 10.01, 33.3), {})); }, "13,3400"},
        {"part: fixed value takes VL_VENDA",
         [] {
             // The group would give 10 + 50 % = 15,00, so 19,90 shows that a fixed value is taken
             // before any margin is looked at.
             return M(PartPrice(Part("S", 10, 50, 19.9), {{Currency(20), 50}}));
         },
         "19,9000"},
        {"part chosen with quantity 3 at 3,3333",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             // The net comes from the exact price, 3 × 3,3333 = 9,9999, rounded to 10,00. Unit and
             // gross come from the price in cents, 3,33 and 3 × 3,33 = 9,99, so net and gross may
             // differ by a cent without any discount.
             PartChosen(it, e, Part("N", 2), Currency::FromRaw(33333), "3");
             return M(it.Valor) + " " + M(it.VlUnit) + " " + M(it.VlBruto) + " " + M(it.VlCusto);
         },
         "10,0000 3,3300 9,9900 2,0000"},
        {"part chosen without quantity",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             // A readable 0 is kept as a quantity and makes all amounts zero. It differs from the
             // unreadable text in the next case, which becomes 1.
             PartChosen(it, e, Part("S", 2, 0, 5), Currency(5), "0");
             return M(it.Valor) + " " + M(it.VlBruto) + " " + M(e.Gross);
         },
         "0,0000 0,0000 0,0000"},
        {"part: an unreadable quantity becomes 1",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             // The quantity is multiplied by the price held in the edit state, not by the item's
             // unit, so the price has to be there first.
             e.Price = Currency(7.5);
             PartQuantityTyped(it, e, "abc");
             return QString::number(it.Quantidade) + " " + M(it.Valor);
         },
         "1 7,5000"},
        {"part: discount above the gross refused",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             PartChosen(it, e, Part("S", 2, 0, 10), Currency(10), "1");
             // 11,00 on a gross of 10,00 is 110 %, above even a limit of 100 %, but the test
             // against the gross comes first. That is why no function for the password question is
             // needed here.
             const TDiscount d = PartDiscountMoney(it, e, Currency(11), Currency(100), nullptr);
             return QString("%1 %2 %3").arg(d.Refused).arg(d.Message, M(it.Desconto));
         },
         "1 O desconto não pode ser maior do que o total bruto! 0,0000"},
        {"part: 12 % by a user whose limit is 10, keypad refused",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             PartChosen(it, e, Part("S", 2, 0, 100), Currency(100), "1");
             int asked = 0;
             // 12 is above the limit of 10, so the question comes once. After a refusal the
             // percentage and the discount go back to 0 and the net stays at 100,00.
             const TDiscount d = PartDiscountPercent(it, e, 12, Currency(10), [&] {
                 ++asked;
                 return false;
             });
             return QString("%1 %2 %3 %4 %5").arg(asked).arg(d.Refused).arg(d.Percent).arg(M(it.Desconto), M(it.Valor));
         },
         "1 1 0 0,0000 100,0000"},
        {"part: 12 % authorised by the supervisor",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             PartChosen(it, e, Part("S", 2, 0, 100), Currency(100), "1");
             // With the supervisor's consent the limit no longer counts, and 12 % of 100,00 comes
             // off in full.
             const TDiscount d = PartDiscountPercent(it, e, 12, Currency(10), [] { return true; });
             return QString("%1 %2 %3").arg(d.Percent).arg(M(it.Desconto), M(it.Valor));
         },
         "12 12,0000 88,0000"},
        {"part: 8 % within the limit asks nobody",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             PartChosen(it, e, Part("S", 2, 0, 50), Currency(50), "2");
             int asked = 0;
             // The money is turned into a percentage before it meets the limit: 8,00 of a gross of
             // 100,00 is 8 %. The callback counts its calls, and the 0 expected proves it was not
             // asked.
             const TDiscount d = PartDiscountMoney(it, e, Currency(8), Currency(10), [&] { return ++asked, false; });
             return QString("%1 %2 %3").arg(asked).arg(d.Percent).arg(M(it.Valor));
         },
         "0 8 92,0000"},
        {"part: a discount under the minimum is forced to it, without any password",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             const TProduct p = Part("S", 2, 0, 20, 18);
             PartChosen(it, e, p, p.VlVenda, "2");
             int asked = 0;
             // The limit of 100 keeps the password question out, so the correction that follows is
             // due to the minimum alone.
             PartDiscountMoney(it, e, Currency(6), Currency(100), [&] { return ++asked, true; });
             // The start value of -1 shows whether EnforceMinimum wrote the percentage.
             double percent = -1;
             // Two units at a minimum of 18,00 may not fall below 36,00. The discount of 6,00 left
             // 34,00, so it is cut to 4,00, which is 10 % of the gross of 40,00.
             const bool forced = EnforceMinimum(it, p, &percent);
             return QString("%1 %2 %3 %4 %5 %6 %7")
                 .arg(forced)
                 .arg(asked)
                 .arg(M(it.Valor), M(it.VlBruto), M(it.VlUnit), M(it.Desconto))
                 .arg(percent);
         },
         "1 0 36,0000 40,0000 20,0000 4,0000 10"},
        {"part: without a product there is no minimum",
         [] {
             TItem it = NewItem(0);
             it.Quantidade = 1;
             // The net of 0 is below the minimum of 9,00, yet nothing is forced, because the item
             // itself has no product code; the product passed in does not make up for it.
             return QString::number(EnforceMinimum(it, Part("S", 1, 0, 9, 9)));
         },
         "0"},
        {"part: unit under VL_VENDA raised when the user may not change the price",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             it.Quantidade = 2;
             // The last argument says whether the user may change prices. Without that right the
             // typed 8,00 is replaced by the sale value of 10,00, and both amounts follow from it.
             PartUnitTyped(it, e, Currency(8), Part("S", 2, 0, 10), false);
             return M(it.VlUnit) + " " + M(it.VlBruto) + " " + M(it.Valor);
         },
         "10,0000 20,0000 20,0000"},
        {"part: gross typed by a user who may change the price",
         [] {
             TItem it = NewItem(0);
             TPartEdit e;
             it.Quantidade = 3;
             // The typed 10,00 stays as the net, while the unit is 10,00 / 3 = 3,33 and the gross
             // 3 × 3,33 = 9,99. The unit may lie below the sale value because the user has the
             // right to change it.
             PartGrossTyped(it, e, Currency(10), Part("S", 2, 0, 10), true);
             return M(it.VlUnit) + " " + M(it.VlBruto) + " " + M(it.Valor);
         },
         "3,3300 9,9900 10,0000"},
        {"commission by kind",
         [] {
             TEmployeeRates r{1, 2, 3, 4};
             QStringList out;
             // The kinds must come in the same order as the rates were given, otherwise the
             // numbers come out swapped.
             for (auto& k : Kinds()) out << QString::number(CommissionPercentOf(k, r));
             return out.join(' ');
         },
         "1 2 3 4"},
        {"commission: percentage to money and back",
         [] {
             // 3,5 % of 99,99 is 3,49965, rounded to 3,50. The way back gives 3,50035, so the
             // percentage has to be rounded as well to return to 3,5.
             return M(CommissionOf(Currency(99.99), 3.5)) + " " +
                    QString::number(CommissionPercent(Currency(3.5), Currency(99.99)));
         },
         "3,5000 3.5"},
        {"commission: an unreadable entry is 0", [] { return QString::number(ReadCommissionPercent("x,y")); }, "0"},
        {"commission after a part change keeps the percentage",
         [] {
             TItem it = NewItem(0);
             it.Valor = Currency(200);
             it.PcComissao = 5;
             // The percentage is the fixed side here: 5 % of the new net of 200,00 makes 10,00,
             // and the amount follows.
             CommissionAfterPartChange(it);
             return M(it.Comissao);
         },
         "10,0000"},
        {"zero quantity, distance, time or value divides nothing",
         [] {
             // Each of the four would divide by zero. They leave the unit or rate at 0 instead, so
             // clearing a field on the screen does no harm to the item.
             TItem a = NewItem(0);
             a.Quantidade = 0;
             ServiceNetTyped(a, Currency(10));
             TItem b = NewItem(0);
             b.KmRodada = 0;
             KmNetTyped(b, Currency(10));
             TItem c = NewItem(0);
             c.Tempo = "00:00";
             HourlyNetTyped(c, Currency(10));
             return QString("%1 %2 %3 %4")
                 .arg(M(a.VlUnit), M(b.ValorPorHora), M(c.ValorPorHora))
                 .arg(CommissionPercent(Currency(3), Currency()));
         },
         "0,0000 0,0000 0,0000 0"},
    };
    // The comparison goes on after a failing row, so one run lists every case that broke.
    for (const Case& c : cases) EXPECT_EQ(c.run().toStdString(), c.expected) << c.name;
}

TEST(ItemValueRules, KindsBillingsAndSaveChecks)
{
    // A billing that fits the new kind is kept, as the hourly one for labour; otherwise the kind's
    // default replaces it. Travel goes to billing by km, and a product has no billing at all.
    EXPECT_EQ(BillingAfterKindChange(kServico, kPorKm), kPorServico);
    EXPECT_EQ(BillingAfterKindChange(kMaoDeObra, QString()), kPorServico);
    EXPECT_EQ(BillingAfterKindChange(kMaoDeObra, kPorHora), kPorHora);
    EXPECT_EQ(BillingAfterKindChange(kDeslocamento, kPorServico), kPorKm);
    EXPECT_EQ(BillingAfterKindChange(kProduto, kPorServico), QString());
    EXPECT_EQ(KindOfIndex("3"), kProduto);
    // An index that cannot be read falls back to the service kind rather than to an empty one.
    EXPECT_EQ(KindOfIndex("x"), kServico);

    // The time stands apart from the item because SaveRefusal takes the text shown on the screen
    // as its own argument. An empty message means the item may be saved.
    struct Check {
        QString kind, billing;
        double quantity, valor, rate;
        int product;
        QString time, message;
    };
    // Each row reaches one check. A product needs its code but may have a value of 0, while a
    // service may not. Hourly rows look at the time before the rate, and a rate of 0,40 is refused
    // though it is not zero.
    const std::vector<Check> checks = {
        {kProduto, "", 1, 10, 0, 0, "", "Favor escolher um produto!"},
        {kProduto, "", 1, 0, 0, 3, "", ""},
        {kServico, kPorServico, 1, 0, 0, 0, "", "Favor preencher corretamente o valor!"},
        {kMaoDeObra, kPorServico, 0, 10, 0, 0, "", "Favor preencher corretamente a quantidade!"},
        {kServico, kPorHora, 1, 10, 40, 0, "INVÁLIDO", "Favor preencher corretamente o tempo do serviço!"},
        {kServico, kPorHora, 1, 10, 40, 0, "00:00", "Favor preencher corretamente o tempo do serviço!"},
        {kServico, kPorHora, 1, 10, 0.4, 0, "01:00", "Favor preencher corretamente o vaor da hora do serviço!"},
        {kServico, kPorHora, 1, 40, 40, 0, "01:00", ""},
    };
    for (const Check& c : checks) {
        TItem it = NewItem(0);
        it.TipoServico = c.kind;
        it.TipoCobranca = c.billing;
        it.Quantidade = c.quantity;
        it.Valor = Currency(c.valor);
        it.ValorPorHora = Currency(c.rate);
        it.CodProduto = c.product;
        EXPECT_EQ(SaveRefusal(it, c.time).Message, c.message) << c.kind.toStdString() << " " << c.time.toStdString();
    }
}

TEST(ItemValueRules, CounterHandsOutNumbersAfterTheHighest)
{
    // The counter starts from the highest number in use, 3, so the first one handed out is 4. Last
    // reports the number given most recently and does not advance it.
    TItemCounter counter(3);
    EXPECT_EQ(counter.Next(), 4);
    EXPECT_EQ(counter.Next(), 5);
    EXPECT_EQ(counter.Next(), 6);
    EXPECT_EQ(counter.Last(), 6);
}

} // namespace
