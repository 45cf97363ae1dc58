/*
 * Does the weighing arithmetic without any state. A label yields a price, the price divided by the
 * unit price yields a quantity, and that quantity then replaces the line's own in the values.
 */
#include "sales/cadCorrecaoPesagemRules.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace CorrecaoPesagemRules {

std::optional<TEtiqueta> LeEtiqueta(const QString& text)
{
    // For example, 2001234012505 splits into the prefix 2001234, the whole part 012 and the cents
    // 50, a price of 12,50. The last character is not read.
    if (text.size() != 13 || !text.startsWith(QLatin1Char('2'))) return std::nullopt;
    const QString whole = text.mid(7, 3), cents = text.mid(10, 2);
    for (const QChar c : whole + cents)
        if (!c.isDigit()) return std::nullopt;
    TEtiqueta e;
    e.Prefixo = text.left(7);
    e.Preco = rtl::StrToCurr(whole + QLatin1Char(',') + cents);
    return e;
}

std::optional<double> QtdePesada(rtl::Currency labelPrice, double unitPrice)
{
    if (unitPrice == 0) return std::nullopt;
    // A label of 10.00 at a unit price of 3.00 gives 3.333.
    return rtl::RoundDecimals(labelPrice.ToDouble() / unitPrice, 3);
}

std::optional<double> PesagemGravada(std::optional<double> typed)
{
    if (!typed || *typed <= 0) return std::nullopt;
    return typed;
}

double QtdeEfetiva(double qtde, std::optional<double> pesagem) { return pesagem && *pesagem > 0 ? *pesagem : qtde; }

rtl::Currency ValorAtualLinha(double qtde, std::optional<double> pesagem, double unitPrice)
{
    return rtl::Currency(rtl::RoundCents(QtdeEfetiva(qtde, pesagem) * unitPrice));
}

// Rounding waits until the sum is shown: two lines of 0.333 x 1.30 add up to 0.8658 and show 0.87,
// though each line alone shows 0.43.
rtl::Currency ValorAtualDocumento(double qtde, std::optional<double> pesagem, double unitPrice, rtl::Currency discount,
                                  rtl::Currency interest)
{
    return rtl::Currency(QtdeEfetiva(qtde, pesagem) * unitPrice) - discount + interest;
}

} // namespace CorrecaoPesagemRules
