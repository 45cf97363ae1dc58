#pragma once
// The Agili layout's own codes (negative numbers in its first generation) for five of the
// model's enumerations, both ways. A code a table lacks, the empty one included, reads as the
// table's first value; a member the layout has no code for writes the empty text.

#include "fiscal/nfse/model/nfsConversao.h"

#include <QString>

namespace nfse {

TnfseSimNao AgiliCodeToSimNao(bool& ok, const QString& s);
TnfseResponsavelRetencao AgiliCodeToResponsavelRetencao(bool& ok, const QString& s);
TnfseRegimeEspecialTributacao AgiliCodeToRegimeEspecial(bool& ok, const QString& s);
TnfseExigibilidadeISS AgiliCodeToExigibilidade(bool& ok, const QString& s);
TnfseTipoRPS AgiliCodeToTipoRps(bool& ok, const QString& s);

QString SimNaoToAgiliCode(TnfseSimNao t);
// The intermediary writes "-3".
QString ResponsavelRetencaoToAgiliCode(TnfseResponsavelRetencao t);
// No special regime writes nothing, though "-1" reads as none.
QString RegimeEspecialToAgiliCode(TnfseRegimeEspecialTributacao t);
QString ExigibilidadeToAgiliCode(TnfseExigibilidadeISS t);
QString TipoRpsToAgiliCode(TnfseTipoRPS t);

} // namespace nfse
