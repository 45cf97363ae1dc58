#pragma once
// The money rows of the tab "Receber" and of the payment forms as the screen walks them: their
// values and sums, the last instalment balanced against the net amount shown, every row given up,
// what a receivable's post reads, and the plan's expense on the header.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasPlano.h"

#include <QString>

#include <vector>

class TDataSet;

namespace CadVendaParcelasDados {

// The column's value of every row, first to last.
std::vector<rtl::Currency> Valores(TDataSet& rows, const char* column);

// The column's sum over every row; none while the rows are closed.
rtl::Currency Soma(TDataSet& rows, const char* column);

// The last row takes the difference to the net amount shown (none before a plan is shown); its own
// post finds the sums equal. Then the row `posted` is current again.
void BalanceiaUltima(TDataSet& rows, const std::vector<rtl::Currency>& values, const QString& netShown, int posted);

// The payments' total, read from the last to the first (which stays current); opened if closed.
rtl::Currency TotalPagamentos(TDataSet& payments);

// The row being changed given up; with `cached`, every change not saved yet too (the payables).
void DesfazAlteracao(TDataSet& rows, bool cached);

// Every row deleted from the cache, as the dataset's filter shows them.
void ApagaTodas(TDataSet& rows);

// What a receivable's post takes from the header and, for a row that is not a card's, the service
// of the document's first line (the lines stand on it afterwards).
CadVendaParcelasPlano::TReceberAoGravar AoGravar(const TDataSet& header, const TDataSet& row, TDataSet& lines);

// The plan's expense on the header (NOTA_VL_OUTRAS_DESP): its interest on the gross and its surcharge
// on every instalment of the count.
void GravaDespesaDoPlano(TDataSet& header, const CadVendaLeituras::TPlano& plan);

} // namespace CadVendaParcelasDados
