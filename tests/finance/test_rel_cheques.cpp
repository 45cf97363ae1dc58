// The cheque report's lines and totals: the title and period rules, the account, holder, name
// and address lines, and the interest of returned cheques summed per group before printing.

#include "finance/cash/relChequesRules.h"

#include <gtest/gtest.h>

namespace rel_cheques_test {

using namespace relChequesRules;
using rtl::Currency;

// Decodes the accented literals, such as "Período", that a Latin-1 reading would garble.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(RelCheques, TitleAndPeriodFollowTheBoxes)
{
    struct {
        // The five flags stand in title order: vencidos, a vencer, compensados, a compensar,
        // repassados. Two flags set within a pair are joined by "E", and " / " parts the sections.
        // In the last case neither flag of either pair is set, yet the payables title names both
        // halves of each, and the fifth flag adds no REPASSADOS.
        TTitleBoxes b;
        bool payables;
        const char* title;
    } cases[] = {
        {{true, true, false, true, false}, false, "CHEQUES - VENCIDOS E A VENCER / A COMPENSAR"},
        {{true, false, true, true, true}, false, "CHEQUES - VENCIDOS / COMPENSADOS E A COMPENSAR / REPASSADOS"},
        {{false, true, true, false, false}, false, "CHEQUES - A VENCER / COMPENSADOS"},
        {{false, false, false, false, true}, true, "CHEQUES - VENCIDOS E A VENCER / COMPENSADOS E A COMPENSAR"},
    };
    for (const auto& k : cases) EXPECT_EQ(Title(k.b, k.payables), QString::fromLatin1(k.title));
    const rtl::TDateTime d1 = rtl::EncodeDate(2026, 3, 1), d2 = rtl::EncodeDate(2026, 3, 31);
    EXPECT_EQ(PeriodLine(d1, d2, 0, 0), U("Período: 01/03/2026 à 31/03/2026"));
    // Zero stands for an empty date. Here the first pair lacks its end, so the second pair is
    // printed; below, neither pair is complete and the line falls back to all periods.
    EXPECT_EQ(PeriodLine(d1, 0, d1, d2), U("Período: 01/03/2026 à 31/03/2026"));
    EXPECT_EQ(PeriodLine(d1, 0, 0, d2), U("Período: Todos os Períodos"));
}

TEST(RelCheques, AccountHolderNameAndAddressLines)
{
    // The last field is a date mask left blank, which counts as no date, so no "DESDE" part is
    // printed.
    EXPECT_EQ(AccountLine({"1234", "5", "CONTA CORRENTE", "56789", "0", "X", "  /    "}), "AG.1234-5 C/C.56789-0 - X");
    EXPECT_EQ(AccountLine({"", "", U("CONTA POUPANÇA"), "777", "", "ITAU", "03/2010"}),
              "C/P.777 - ITAU - DESDE: 03/2010");
    EXPECT_EQ(AccountLine({}), "");
    EXPECT_EQ(HolderLine("MARIA", "529.982.247-25"), "MARIA - 529.982.247-25");
    EXPECT_EQ(HolderLine("", "529"), "529");
    EXPECT_EQ(HolderLine("", ""), "");
    // A one-letter customer name gives way to the trade name, an empty one to the holder, while a
    // longer name wins even over a filled trade name.
    EXPECT_EQ(GroupName("M", "MERCADO BOM", "FULANO"), "MERCADO BOM");
    EXPECT_EQ(GroupName("", "", "FULANO"), "FULANO");
    EXPECT_EQ(GroupName("MARIA SILVA", "X", ""), "MARIA SILVA");
    EXPECT_EQ(AddressLine({"RUA A", "10", "", "CENTRO", "SAO PAULO", "SP", "01000-000"}),
              "RUA A, 10 - CENTRO - SAO PAULO - SP - 01000-000");
    // Empty parts take their separators with them, so no stray comma or dash is left.
    EXPECT_EQ(AddressLine({"", "", "", "CENTRO", "", "SP", ""}), "CENTRO - SP");
}

TEST(RelCheques, InterestOfReturnedChequesIsSummedPerGroupBeforePrinting)
{
    // The clock time is there on purpose: a cheque returned at 09:00 on this same day must still
    // count as zero days.
    const rtl::TDateTime today = rtl::EncodeDate(2026, 3, 31) + rtl::EncodeTime(14, 0, 0, 0);
    const rtl::TDateTime midnight = rtl::EncodeDate(2026, 3, 31);
    auto row = [](bool empresa, const char* status, double valor, rtl::TDateTime movimento) {
        TRow r;
        r.Empresa = empresa;
        r.Status = QString::fromLatin1(status);
        r.Valor = Currency(valor);
        r.Movimento = movimento;
        r.Comissao = Currency(2);
        return r;
    };
    const QList<TRow> rows{
        row(true, "", 80, midnight - 3),
        row(false, "VOLTOU 1(UMA) VEZ", 1000, midnight - 15),
        row(false, "VOLTOU 2(DUAS) VEZES", 250, midnight - 30),
        row(false, "VOLTOU 1(UMA) VEZ", 500, midnight + rtl::EncodeTime(9, 0, 0, 0)), // returned today: 0,00
        row(false, "DEPOSITADO EM CONTA", 100, midnight - 40),
    };
    TOptions o;
    o.Juros = true;
    o.TaxaCheque = 3;
    o.Today = today;
    const TTotals t = Totals(rows, o);
    ASSERT_EQ(t.Groups.size(), 2);
    EXPECT_EQ(t.Groups[0].Caption, "CHEQUES DA EMPRESA");
    EXPECT_EQ(t.Groups[0].Juros, Currency());
    EXPECT_EQ(t.Groups[1].Caption, "CHEQUES DE TERCEIROS");
    EXPECT_EQ(t.Groups[1].Count, 4);
    EXPECT_EQ(t.Groups[1].Juros, Currency(22.6142)); // prints 22,61
    // Commission is summed over the whole group, interest-bearing or not: 4 cheques x 2,00 = 8,00.
    EXPECT_EQ(t.Groups[1].Comissao, Currency(8));
    EXPECT_EQ(t.Count, 5);
    // 80 + 1000 + 250 + 500 + 100, own and third-party cheques together.
    EXPECT_EQ(t.Valor, Currency(1930));
    EXPECT_EQ(CountText(t.Groups[1].Count), "004");
    // Computed again, as a preview drawn twice does: the same figures.
    EXPECT_EQ(Totals(rows, o).Juros, t.Juros);

    TOptions conta = o, semTaxa = o, pagar = o;
    conta.MostrarConta = true; // no "Banco" column, no interest
    semTaxa.TaxaCheque = 0;
    pagar.FromPayables = true;
    // Each copy changes one option from the set that gave interest above, so each is shown to
    // switch it off alone.
    for (const TOptions& off : {conta, semTaxa, pagar}) EXPECT_EQ(Totals(rows, off).Juros, Currency());
}

} // namespace rel_cheques_test
