/*
 * Turns typed nutrition values into the amounts, texts and percentages a nutrition table displays,
 * and supplies the texts of its lists. Energy handles kcal by itself; Nutrient handles the others
 * with the limits it gets from Rule. The functions keep no state between calls.
 */
#include "catalog/cadNutricionalRules.h"

#include "platform/rtl/SysUtils.h"

namespace nutricional {

TEnergyResult Energy(double kcal)
{
    TEnergyResult r;
    // Exactly 4 still counts as zero, and so does a negative value.
    if (kcal <= 4) kcal = 0;
    // 200 kcal gives 840 kJ and 10 percent. Both are worked out before the cap below, so 2500
    // gives 10500 kJ and 125 percent although Kcal stops at 2000.
    r.KJ = int(rtl::Round(kcal * 4.2));
    r.Percent = int(rtl::Round(kcal / 2000 * 100));
    r.Kcal = kcal;
    r.KcalText = kcal == 0 ? QStringLiteral("00") : rtl::FloatToStr(kcal);
    if (kcal > 2000) {
        r.Kcal = 2000;
        r.KcalText = QStringLiteral("2000");
    }
    return r;
}

const TNutrientRule& Rule(TNutrient n)
{
    // The rows follow the order of TNutrient, which indexes them, so n must be below
    // NutrientCount. The fifth row, GordurasTrans, has a cap but no daily value.
    static const TNutrientRule rules[NutrientCount] = {
        {0.5, 300, 300}, {0.5, 75, 75}, {0.5, 55, 55}, {0.2, 22, 22}, {0.2, 33, 0}, {0.5, 25, 25}, {5, 2400, 2400},
    };
    return rules[n];
}

TNutrientResult Nutrient(TNutrient n, double amount)
{
    const TNutrientRule& rule = Rule(n);
    TNutrientResult r;
    if (amount <= rule.Threshold) {
        r.Amount = 0;
        r.Text = QStringLiteral("0,0");
    } else if (amount >= 10) {
        // From 10 upwards the amount is whole: 12.6 becomes 13.
        r.Amount = double(rtl::Round(amount));
        r.Text = rtl::FormatFloat(QStringLiteral("####0.0"), r.Amount);
    } else {
        // One decimal, as shown; the percentage takes what is shown.
        r.Text = rtl::FormatFloat(QStringLiteral("###0.0"), amount);
        // Reading the text back makes Amount equal to what is shown: 7.26 becomes 7.3, which for
        // Proteinas is 9.73 and so 10 percent.
        r.Amount = rtl::StrToFloat(r.Text);
    }
    // The cap comes before the percentage: 400 of Carboidratos becomes 300, which is 100 percent.
    if (r.Amount > rule.Cap) {
        r.Amount = rule.Cap;
        r.Text = rtl::FloatToStr(rule.Cap);
    }
    r.PercentText =
        rule.DailyValue > 0 ? QString::number(rtl::Round(r.Amount / rule.DailyValue * 100)) : QStringLiteral("***");
    return r;
}

// A stored text is found again by comparing it with these items, so rewording one leaves rows
// saved with the old text without a selection.
QStringList PortionUnits() { return {QStringLiteral("g"), QStringLiteral("ml"), QStringLiteral("un")}; }

QStringList Fractions()
{
    return {QString(),
            QStringLiteral("Para 1/4"),
            QStringLiteral("Para 1/3"),
            QStringLiteral("Para 1/2"),
            QStringLiteral("Para 2/3"),
            QStringLiteral("Para 3/4")};
}

QStringList HouseholdMeasures()
{
    return {QStringLiteral("Colher(es) de Sopa"),
            QStringLiteral("Colher(es) de Café"),
            QStringLiteral("Colher(es) de Chá"),
            QStringLiteral("Xícara(s)"),
            QStringLiteral("De Xícara(s)"),
            QStringLiteral("Unidade(s)"),
            QStringLiteral("Pacote(s)"),
            QStringLiteral("Fatia(s)"),
            QStringLiteral("Fatia(s) Fina(s)"),
            QStringLiteral("Pedaço(s)"),
            QStringLiteral("Folha(s)"),
            QStringLiteral("Pão(es)"),
            QStringLiteral("Biscoito(s)"),
            QStringLiteral("Bisnaguinha(s)"),
            QStringLiteral("Disco(s)"),
            QStringLiteral("Copo(s)"),
            QStringLiteral("Porção(ões)"),
            QStringLiteral("Tablete(s)"),
            QStringLiteral("Sachê(s)"),
            QStringLiteral("Almôdega(s)"),
            QStringLiteral("Bife(s)"),
            QStringLiteral("Filé(s)"),
            QStringLiteral("Concha(s)"),
            QStringLiteral("Bala(s)"),
            QStringLiteral("Prato(s) Fundo(s)"),
            QStringLiteral("Pitada(s)"),
            QStringLiteral("Lata(s)")};
}

} // namespace nutricional
