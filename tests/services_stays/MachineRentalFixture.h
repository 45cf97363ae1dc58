#pragma once
// The machine-rental tests' header as the rental screen takes it: form "1234" letter "P" of
// 02/03/26, due 10/03/26, of customer 1 unless another is named.

#include "services/stays/cadLocacaoRules.h"

namespace machinerental {

inline cadLocacaoRules::THeaderEntry Header(const QString& os = QStringLiteral("1234"), int customer = 1)
{
    cadLocacaoRules::THeaderEntry h;
    h.Os = os;
    h.Letra = QStringLiteral("P");
    h.Data = QStringLiteral("02/03/26");
    h.Vencimento = QStringLiteral("10/03/26");
    h.Customer = customer;
    return h;
}

} // namespace machinerental
