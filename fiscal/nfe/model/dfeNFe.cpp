/*
 * Formats the layout version as a ready XML attribute, with 2.00 when none is set.
 */
#include "fiscal/nfe/model/dfeNFe.h"

#include "fiscal/core/xml/dfeGerador.h"

namespace nfe {

QString TInfNFe::VersaoStr() const
{
    if (FVersao <= 0) return QStringLiteral("versao=\"2.00\"");
    return QStringLiteral("versao=\"") + dfe::FormatDecimalHalfUp(FVersao, 2, QLatin1Char('.')) + QLatin1Char('"');
}

} // namespace nfe
