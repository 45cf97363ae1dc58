#pragma once
// The weighing correction's pure rules: reading a scale label, the weighed quantity it gives a
// line, and the values the dialog shows.

#include "platform/rtl/Currency.h"

#include <QString>

#include <optional>

namespace CorrecaoPesagemRules {

// A scale label of 13 characters beginning with "2": the product prefix (its first seven
// characters) and the total price printed in positions 8 to 12 (three digits, then cents).
struct TEtiqueta {
    QString Prefixo;
    rtl::Currency Preco{};
};
// Empty for any other text (wrong length or first character, or a price that is not digits).
std::optional<TEtiqueta> LeEtiqueta(const QString& text);

// The weighed quantity of a line whose unit price is unitPrice, to three decimals; empty when
// the unit price is 0 (the label then changes nothing).
std::optional<double> QtdePesada(rtl::Currency labelPrice, double unitPrice);

// A posted weighed quantity: 0 or less is no weighing (null).
std::optional<double> PesagemGravada(std::optional<double> typed);

// The quantity a line counts with: the weighed one when above 0, else its own.
double QtdeEfetiva(double qtde, std::optional<double> pesagem);
// "Vlr.Atual" of a line: that quantity times the unit price, to two decimals.
rtl::Currency ValorAtualLinha(double qtde, std::optional<double> pesagem, double unitPrice);
// One line's share of "Valor Atual:" (not rounded to cents): quantity x unit price - discount + interest.
rtl::Currency ValorAtualDocumento(double qtde, std::optional<double> pesagem, double unitPrice, rtl::Currency discount,
                                  rtl::Currency interest);

} // namespace CorrecaoPesagemRules
