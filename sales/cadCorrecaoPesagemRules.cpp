#include "sales/cadCorrecaoPesagemRules.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace CorrecaoPesagemRules {

std::optional<TEtiqueta> LeEtiqueta(const QString& text)
{
    if (text.size() != 13 || !text.startsWith(QLatin1Char('2'))) return std::nullopt;
    const QString whole = text.mid(7, 3), cents = text.mid(10, 2);
    for (const QChar c : whole + cents)
        if (!c.isDigit()) return std::nullopt;
    TEtiqueta e;
    e.Prefixo = text.left(7);
    e.Preco = rtl::StrToFloat(whole + QLatin1Char(',') + cents);
    return e;
}

std::optional<double> QtdePesada(double labelPrice, double unitPrice)
{
    if (unitPrice == 0) return std::nullopt;
    return rtl::RoundDecimals(labelPrice / unitPrice, 3);
}

std::optional<double> PesagemGravada(std::optional<double> typed)
{
    if (!typed || *typed <= 0) return std::nullopt;
    return typed;
}

double QtdeEfetiva(double qtde, std::optional<double> pesagem)
{
    return pesagem && *pesagem > 0 ? *pesagem : qtde;
}

double ValorAtualLinha(double qtde, std::optional<double> pesagem, double unitPrice)
{
    return rtl::RoundCents(QtdeEfetiva(qtde, pesagem) * unitPrice);
}

double ValorAtualDocumento(double qtde, std::optional<double> pesagem, double unitPrice, double discount,
                           double interest)
{
    return QtdeEfetiva(qtde, pesagem) * unitPrice - discount + interest;
}

} // namespace CorrecaoPesagemRules
