#pragma once
// Amounts written in Portuguese words for receipts, promissory notes, cheques and contracts.
// The blanks between the pieces are part of the printed text.

#include <QString>

#include <cstdint>

namespace ExtensoU {

QString NumberInWords(uint32_t n);
// From 0,01 to 4.294.967.295,99. Zero is "zero reais "; a positive amount below one cent is
// "um centavo"; a negative or larger amount raises rtl::Exception.
QString AmountInWords(double value);

} // namespace ExtensoU
