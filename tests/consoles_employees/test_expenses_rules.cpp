// The employee expenses without a screen: the slot layout per kind, applying a kind, the
// computations on leaving the slots, the descriptions, and the period totals.

#include "consoles/employees/cadComissoesRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace CR = cadComissoesRules;
using TValueColumn = CR::TValueColumn;
using CR::TKind;

namespace {

// Checks the expense rules on an in-memory entry model, with no form or database. A fixed date
// keeps results independent of the day of the run. NewOf starts an entry on that date and applies
// a kind, TypeInto sets a value through the kind's slot layout and then leaves the slot, and Shown
// reads the formatted result. The calculations run on leaving a slot, so setting a column alone is
// not enough to see a new total or description.
const rtl::TDateTime kToday = rtl::EncodeDate(2025, 3, 14);

// A new entry of the kind, the focus having passed through the kind group first.
CR::TEntryModel NewOf(TKind kind)
{
    CR::TEntryModel m;
    m.New(kToday);
    m.EnterKindGroup();
    m.ApplyKind(kind);
    return m;
}

// Types the text into the slot bound to the column and leaves it.
void TypeInto(CR::TEntryModel& m, TValueColumn c, const QString& text)
{
    const auto layout = CR::Layout(CR::KindOf(m.E.Kind));
    int slot = -1;
    for (int i = 0; i < CR::kSlotCount; ++i)
        if (layout[size_t(i)].Column == c) slot = i;
    ASSERT_GE(slot, 0) << CR::ColumnName(c).toStdString();
    ASSERT_TRUE(layout[size_t(slot)].Typed) << CR::ColumnName(c).toStdString();
    ASSERT_TRUE(CR::SetColumnText(m.E, c, text)) << text.toStdString();
    // The total has its own leave step because it works backwards, from total and quantity to the
    // unit value, while the other slots compute forwards to the total.
    if (slot == CR::slTotal) m.LeaveTotal();
    else m.LeaveSlot(slot);
}

// Returns the text as displayed, rounded and formatted for the kind, which can hide digits that
// the stored value still has.
QString Shown(const CR::TEntryModel& m, int slot)
{
    const auto layout = CR::Layout(CR::KindOf(m.E.Kind));
    return CR::ColumnText(m.E, CR::KindOf(m.E.Kind), layout[size_t(slot)].Column);
}

} // namespace

TEST(ExpenseRules, KindsAndTheirSlots)
{
    // The count is asserted first because the next line indexes the list.
    ASSERT_EQ(CR::Kinds().size(), 9u);
    EXPECT_EQ(QString::fromUtf8(CR::Kinds()[1].Button), "Outras Despesas");
    EXPECT_EQ(CR::KindValue(TKind::Avulsa), "AVULSA");
    EXPECT_EQ(CR::KindValue(TKind::Horas), "HORAS");
    EXPECT_EQ(CR::KindOf("COMBUSTÍVEL POR LT"), TKind::CombustivelLt);
    // An unrecognised kind text falls back to AVULSA instead of failing, so stored text that
    // matches no kind can still be laid out.
    EXPECT_EQ(CR::KindOf("???"), TKind::Avulsa);

    struct Case {
        TKind kind;
        QStringList captions;
    };
    // Three dots mark a slot that the kind leaves unused. The total has a caption even in kinds
    // that use nothing else.
    const QStringList unused = {"...", "...", "...", "...", "...", "...", "Vlr.Total *"};
    for (const Case& c :
         {Case{TKind::Avulsa, unused}, Case{TKind::Proventos, unused},
          Case{TKind::CombustivelKm, {"Valor KM", "...", "KM Inicial", "KM Final", "KM Rodado", "...", "Vlr.Total *"}},
          Case{TKind::CombustivelLt,
               {"Valor Litro", "Qtde.Litro", "KM Inicial", "KM Final", "KM Rodado", "Custo KM", "Vlr.Total *"}},
          Case{TKind::Horas, {"Vlr. por Hora", "...", "Hr Inicial", "Hr Final", "Total Hrs.", "...", "Vlr.Total *"}},
          Case{TKind::Extracao,
               {"Explanado", "...", "Qtd.Extraída", "Saldo Final", "% Comissão", "...", "Vlr.Total *"}}}) {
        const auto l = CR::Layout(c.kind);
        QStringList captions;
        for (const auto& s : l) captions << s.Caption;
        EXPECT_EQ(captions, c.captions) << CR::KindValue(c.kind).toStdString();
        // A slot captioned with dots must be neither typed nor used, so the caption and the two
        // flags cannot drift apart.
        for (const auto& s : l)
            if (s.Caption == "...") { EXPECT_FALSE(s.Typed || s.Used); }
        EXPECT_TRUE(l[CR::slTotal].Typed);
    }
    // Computed slots are shown, not typed; EXTRAÇÃO binds its slots elsewhere, with its formats.
    EXPECT_FALSE(CR::Layout(TKind::CombustivelKm)[CR::slQuantity].Typed);
    EXPECT_FALSE(CR::Layout(TKind::Horas)[CR::slQuantity].Typed);
    const auto x = CR::Layout(TKind::Extracao);
    // EXTRAÇÃO reuses columns named for other purposes: the extracted quantity is in Qtde, the
    // remaining balance in QtdeLt and the commission percentage in CustoKm. Code that reads these
    // columns has to know the kind first.
    EXPECT_EQ(x[CR::slKmStart].Column, TValueColumn::Qtde);
    EXPECT_EQ(x[CR::slKmEnd].Column, TValueColumn::QtdeLt);
    EXPECT_EQ(x[CR::slQuantity].Column, TValueColumn::CustoKm);
    EXPECT_EQ(x[CR::slUnit].DisplayFormat, "###,###,###0.000");
    EXPECT_EQ(x[CR::slQuantity].DisplayFormat, "###,####,0.0");
    EXPECT_EQ(CR::Layout(TKind::Diarias)[CR::slUnit].EditFormat, "########0.00");
    // PROVENTOS and AVULSA share the same captions, so this flag is what tells their entry order
    // apart.
    EXPECT_TRUE(CR::DescriptionFirst(TKind::Proventos));
    EXPECT_FALSE(CR::DescriptionFirst(TKind::Avulsa));
}

// Each case types its slots in order, leaving each one, and checks every slot as shown and the
// values that are stored.
TEST(ExpenseRules, ComputationsOnLeavingTheSlots)
{
    // Text is given as a user would type it, with a decimal comma, so parsing is exercised
    // together with the arithmetic.
    struct Typed {
        TValueColumn column;
        const char* text;
    };
    struct Case {
        const char* name;
        TKind kind;
        std::vector<Typed> typed;
        QStringList shown; // the seven slots
        double total;
        const char* description;
    };
    // By kind: 10 % of 40 extracted is 4,00 and the balance is 100 - 40 = 60. From 08:00 to 17:20
    // is 9 h 20 min, and 12,50 × 9,3333 rounds to 116,67. By km, 350 × 0,75 = 262,50. By litre, 40
    // × 5,89 = 235,60, and 235,60 / 480 rounds to 0,49 per km. An end time that is not later gives
    // zero hours and does not wrap past midnight, and equal readings give a cost of zero where a
    // division by zero would arise.
    const std::vector<Case> cases = {
        {"extraction",
         TKind::Extracao,
         {{TValueColumn::VlUnitario, "100"}, {TValueColumn::Qtde, "40"}, {TValueColumn::CustoKm, "10"}},
         {"100,000", "", "40,000", "60,000", "10,0", "", "4,00"},
         4.00,
         "40,000 M³ EXTRAÍDOS"},
        {"hours",
         TKind::Horas,
         {{TValueColumn::VlUnitario, "12,50"}, {TValueColumn::HrInicial, "08:00"}, {TValueColumn::HrFinal, "17:20"}},
         {"12,50", "", "08:00", "17:20", "09:20", "", "116,67"},
         116.67,
         "09:20 HRS TRABALHADAS"},
        {"hours, end not later",
         TKind::Horas,
         {{TValueColumn::VlUnitario, "12,50"}, {TValueColumn::HrInicial, "17:00"}, {TValueColumn::HrFinal, "08:00"}},
         {"12,50", "", "17:00", "08:00", "00:00", "", "0,00"},
         0,
         "00:00 HRS TRABALHADAS"},
        {"fuel by km",
         TKind::CombustivelKm,
         {{TValueColumn::VlUnitario, "0,75"}, {TValueColumn::KmInicial, "1000"}, {TValueColumn::KmFinal, "1350"}},
         {"0,75", "", "1000", "1350", "350,00", "", "262,50"},
         262.50,
         "350,00 KM RODADO"},
        {"fuel by litre",
         TKind::CombustivelLt,
         {{TValueColumn::VlUnitario, "5,89"},
          {TValueColumn::QtdeLt, "40"},
          {TValueColumn::KmInicial, "12000"},
          {TValueColumn::KmFinal, "12480"}},
         {"5,89", "40", "12000", "12480", "480,00", "0,49", "235,60"},
         235.60,
         "40 LT A R$5,89 - KM RODADO: 480,00 - CUSTO KM: 0,49"},
        {"fuel by litre, equal readings",
         TKind::CombustivelLt,
         {{TValueColumn::VlUnitario, "5,89"},
          {TValueColumn::QtdeLt, "40"},
          {TValueColumn::KmInicial, "12000"},
          {TValueColumn::KmFinal, "12000"}},
         {"5,89", "40", "12000", "12000", "0,00", "0,00", "235,60"},
         235.60,
         "40 LT A R$5,89 - KM RODADO: 0,00 - CUSTO KM: 0,00"},
        {"daily allowances",
         TKind::Diarias,
         {{TValueColumn::VlUnitario, "50"}, {TValueColumn::Qtde, "3"}},
         {"50,00", "", "", "", "3,00", "", "150,00"},
         150.00,
         "3,00 DIÁRIAS"},
        {"total typed over a quantity",
         TKind::Diarias,
         {{TValueColumn::Qtde, "3"}, {TValueColumn::VlTotal, "100,00"}},
         {"33,33", "", "", "", "3,00", "", "100,00"},
         100.00,
         "3,00 DIÁRIAS"},
        {"other expenses",
         TKind::Avulsa,
         {{TValueColumn::VlTotal, "30"}},
         {"", "", "", "", "", "", "30,00"},
         30.00,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CR::TEntryModel m = NewOf(c.kind);
        // Order matters: each value is left before the next is typed, so the final figures come
        // from the last slot with the earlier ones already in place.
        for (const Typed& t : c.typed) TypeInto(m, t.column, QString::fromUtf8(t.text));
        QStringList shown;
        for (int i = 0; i < CR::kSlotCount; ++i) shown << Shown(m, i);
        EXPECT_EQ(shown, c.shown);
        // The total is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(m.E.Total.has_value());
        // The total is compared as stored, not as displayed. It is therefore already rounded to
        // cents: 116,67 and not 116,6667.
        EXPECT_EQ(*m.E.Total, rtl::Currency(c.total));
        EXPECT_EQ(m.E.Description, QString::fromUtf8(c.description));
    }

    // The stored values behind the shown ones.
    CR::TEntryModel h = NewOf(TKind::Horas);
    TypeInto(h, TValueColumn::VlUnitario, "12,50");
    TypeInto(h, TValueColumn::HrInicial, "08:00");
    TypeInto(h, TValueColumn::HrFinal, "17:20");
    // The hours are stored as a decimal rounded to two places, 9.33 for 9 h 20 min. The total is
    // not taken from it, since 12,50 × 9,33 would give 116,625.
    EXPECT_DOUBLE_EQ(*h.E.Quantity, 9.33);
    CR::TEntryModel u = NewOf(TKind::Diarias);
    TypeInto(u, TValueColumn::Qtde, "3");
    TypeInto(u, TValueColumn::VlTotal, "100,00");
    // The raw value counts ten-thousandths, so 333333 is 33,3333, which is 100 / 3 to four places.
    // The typed total stays at 100,00 and is not recomputed as 3 × 33,33.
    EXPECT_EQ(*u.E.Unit, rtl::Currency::FromRaw(333333));
    CR::TEntryModel x = NewOf(TKind::Extracao);
    TypeInto(x, TValueColumn::VlUnitario, "100");
    TypeInto(x, TValueColumn::Qtde, "40");
    TypeInto(x, TValueColumn::CustoKm, "10");
    // The balance 100 - 40 is kept in the litres field and the percentage in the cost field,
    // following the column binding of EXTRAÇÃO.
    EXPECT_DOUBLE_EQ(*x.E.Litres, 60.0);
    EXPECT_DOUBLE_EQ(*x.E.Cost, 10.0);
    // The same description whichever slot was left last.
    TypeInto(x, TValueColumn::VlTotal, "4");
    EXPECT_EQ(x.E.Description, "40,000 M³ EXTRAÍDOS");
}

// A switch keeps unit and quantity only when the kind group was entered after they were typed, and
// only for the next kind applied. Later switches start from the new kind's defaults.
TEST(ExpenseRules, SwitchingKindsAndTheKeepValuesMark)
{
    CR::TEntryModel m = NewOf(TKind::Diarias);
    TypeInto(m, TValueColumn::VlUnitario, "50");
    TypeInto(m, TValueColumn::Qtde, "3");
    m.EnterKindGroup();
    m.ApplyKind(TKind::Refeicoes);
    EXPECT_EQ(*m.E.Unit, rtl::Currency(50));
    EXPECT_DOUBLE_EQ(*m.E.Quantity, 3);
    // The quantity survives but the description is rebuilt with the new kind's wording.
    EXPECT_EQ(m.E.Description, "3,00 REFEIÇÕES");
    EXPECT_EQ(m.E.Kind, "REFEIÇÕES");
    m.ApplyKind(TKind::Adiantamentos);
    // The kind group was not entered again, so nothing is carried over. For this kind the fields
    // are left without a value, not set to zero.
    EXPECT_FALSE(m.E.Unit || m.E.Quantity || m.E.KmStart || m.E.Litres || m.E.Cost);
    EXPECT_TRUE(m.E.Description.isEmpty());
    // Values typed after entering the group are not carried over.
    CR::TEntryModel late = NewOf(TKind::Diarias);
    TypeInto(late, TValueColumn::VlUnitario, "50");
    late.ApplyKind(TKind::Refeicoes);
    // The unit has a value here, and that value is zero: 50 was typed after the last entry into
    // the kind group, so it is not among the values to keep.
    EXPECT_EQ(*late.E.Unit, rtl::Currency());
    // The kind's own description on applying, with the mended texts.
    CR::TEntryModel hours = NewOf(TKind::Horas);
    EXPECT_TRUE(hours.E.Description.endsWith(" HRS TRABALHADAS"));
    EXPECT_EQ(NewOf(TKind::Extracao).E.Description, "0,000 M³ EXTRAÍDOS");
    // A kind that uses litres starts them at 0, unlike ADIANTAMENTOS above, which leaves them
    // unset.
    EXPECT_EQ(NewOf(TKind::CombustivelLt).E.Litres, 0.0);

    // F3 on a stored HORAS entry: nothing changes until a slot is left.
    CR::TEntry stored;
    stored.Codigo = 7;
    stored.Kind = "HORAS";
    stored.Unit = rtl::Currency(12.5);
    stored.HrStart = rtl::EncodeTime(8, 0, 0, 0);
    stored.HrEnd = rtl::EncodeTime(17, 20, 0, 0);
    stored.HrTotal = rtl::EncodeTime(9, 20, 0, 0);
    stored.Quantity = 9.33;
    // HORAS has no use for a KM reading, so this 5 acts as a marker: it survives while the entry
    // is only opened and disappears once the kind is applied again.
    stored.KmStart = 5;
    stored.Total = rtl::Currency(116.67);
    stored.Description = "09:20 HRS TRABALHADAS";
    CR::TEntryModel e;
    e.Edit(stored);
    EXPECT_FALSE(e.KeepValues);
    EXPECT_EQ(e.E.KmStart, 5);
    EXPECT_EQ(*e.E.Total, rtl::Currency(116.67));
    EXPECT_EQ(e.E.Description, stored.Description);
    // Recomputing from 12,50 and the stored times gives the same 116,67, so passing through a slot
    // does not shift a saved total.
    e.LeaveSlot(CR::slUnit);
    EXPECT_EQ(*e.E.Total, rtl::Currency(116.67));
    // A second application resets as usual.
    e.ApplyKind(TKind::Horas);
    EXPECT_EQ(e.E.KmStart, 0);

    // "DESCONTAR" always pays "NÃO"; a changed emission date moves the commission date.
    CR::TEntryModel t = NewOf(TKind::Avulsa);
    t.E.Pago = "SIM";
    t.SetTipo("DESCONTAR");
    EXPECT_EQ(t.E.Pago, "NÃO");
    t.E.Emissao = kToday - 2;
    t.LeaveEmissao(kToday);
    EXPECT_EQ(t.E.Comissao, kToday - 2);
    // While browsing nothing is computed.
    CR::TEntryModel b;
    // This model was neither started with New nor opened with Edit. Unit and quantity would give
    // 6, so an absent total shows that leaving a slot has no effect outside an edit.
    b.E.Quantity = 2;
    b.E.Unit = rtl::Currency(3);
    b.E.Kind = "DIÁRIAS";
    b.LeaveSlot(CR::slUnit);
    EXPECT_FALSE(b.E.Total.has_value());
}

// Setting a column reports failure through its result and does not throw. Empty text is valid and
// clears the value, while malformed text is refused.
TEST(ExpenseRules, SlotTextsAndTimes)
{
    CR::TEntry e;
    EXPECT_TRUE(CR::SetColumnText(e, TValueColumn::HrInicial, "08:30"));
    EXPECT_EQ(CR::ColumnText(e, TKind::Horas, TValueColumn::HrInicial), "08:30");
    // A time mask with nothing filled in counts as empty, so it clears the 08:30 set before.
    EXPECT_TRUE(CR::SetColumnText(e, TValueColumn::HrInicial, "  :  "));
    EXPECT_FALSE(e.HrStart.has_value());
    EXPECT_FALSE(CR::SetColumnText(e, TValueColumn::HrInicial, "25:00"));
    EXPECT_TRUE(CR::SetColumnText(e, TValueColumn::VlUnitario, "1.500,50"));
    EXPECT_EQ(CR::ColumnText(e, TKind::Diarias, TValueColumn::VlUnitario), "1.500,50");
    // The edit text drops the thousands point that the display text has, and parsing accepts the
    // form with the point as well.
    EXPECT_EQ(CR::ColumnEditText(e, TKind::Diarias, TValueColumn::VlUnitario), "1500,50");
    EXPECT_FALSE(CR::SetColumnText(e, TValueColumn::Qtde, "abc"));
    EXPECT_TRUE(CR::SetColumnText(e, TValueColumn::Qtde, ""));
    EXPECT_FALSE(e.Quantity.has_value());
    // KM readings are whole numbers, so a decimal part is refused and not rounded.
    EXPECT_FALSE(CR::SetColumnText(e, TValueColumn::KmInicial, "12,5"));
}

TEST(ExpenseRules, PeriodTotalsAndMonth)
{
    // The half day puts the input at noon, and the bounds still come back as plain dates. February
    // 2024 has 29 days, so the month's length is taken from the calendar.
    const auto [first, last] = CR::MonthOf(rtl::EncodeDate(2024, 2, 10) + 0.5);
    EXPECT_EQ(first, rtl::EncodeDate(2024, 2, 1));
    EXPECT_EQ(last, rtl::EncodeDate(2024, 2, 29));
    const CR::TTotals t = CR::Totals(
        {{"PAGAR", rtl::Currency(116.67)}, {"PAGAR", rtl::Currency(262.5)}, {"DESCONTAR", rtl::Currency(200)}},
        rtl::Currency(1500));
    // To pay: 116,67 + 262,50 = 379,17. Adding the salary of 1500 gives the total 1879,17, and
    // taking off the 200 to deduct leaves 1679,17 to receive.
    EXPECT_EQ(t.Pagar, rtl::Currency(379.17));
    EXPECT_EQ(t.Descontar, rtl::Currency(200));
    EXPECT_EQ(t.Total, rtl::Currency(1879.17));
    EXPECT_EQ(t.AReceber, rtl::Currency(1679.17));
    const CR::TTotals none = CR::Totals({}, rtl::Currency(1500));
    // With no entries both figures fall back to the salary alone.
    EXPECT_EQ(none.Total, rtl::Currency(1500));
    EXPECT_EQ(none.AReceber, rtl::Currency(1500));
}
