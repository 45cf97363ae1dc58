#pragma once
// The document screen's small choices behind its controls' events, on datasets and plain values.

#include <vector>

class TDataSet;

namespace CadVendaWire {

// The columns every document must carry (a post without one is refused) and the money figures the
// tab "Receber" compares as displayed texts.
void PreparaColunasDocumento(TDataSet* d);

// A line is drawn as chosen when the grid selects the cell's row or the multi-selection holds the
// current row (0-based rows, 1-based record number).
bool LinhaEscolhida(bool cellSelected, bool hasLines, const std::vector<int>& selectedRows, int recNo);

} // namespace CadVendaWire
