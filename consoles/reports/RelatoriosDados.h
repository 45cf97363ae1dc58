#pragma once
// Runs a report's statement and hands back its rows, each the columns in their order.

#include "consoles/reports/ConsultaRelatorio.h"

#include <QVariantList>

#include <vector>

class TDatabase;
class TQuery;

namespace RelatoriosDados {
// Replaces the query's text and parameters with the statement's.
void Prepara(TQuery& q, const TConsultaRelatorio& c);
// The rows of the statement; database errors raise.
std::vector<QVariantList> Linhas(TDatabase& db, const TConsultaRelatorio& c);
// The company row's logo file (EMPRESA.IMAGEM), empty when none.
QString Logo(TDatabase& db);
} // namespace RelatoriosDados
