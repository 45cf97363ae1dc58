#pragma once
// The money rows of the tab "Receber" and of the payment forms as the screen walks them: their
// values, the last instalment balanced against the net amount shown, every row given up.

#include "platform/rtl/Currency.h"

#include <QString>

#include <vector>

class TDataSet;

namespace CadVendaParcelasDados {

// The column's value of every row, first to last.
std::vector<rtl::Currency> Valores(TDataSet& rows, const char* column);

// The last row takes the difference to the net amount shown (none before a plan is shown); its own
// post finds the sums equal. Then the row `posted` is current again.
void BalanceiaUltima(TDataSet& rows, const std::vector<rtl::Currency>& values, const QString& netShown, int posted);

// The payments' total, read from the last to the first (which stays current); opened if closed.
rtl::Currency TotalPagamentos(TDataSet& payments);

// The row being changed given up; with `cached`, every change not saved yet too (the payables).
void DesfazAlteracao(TDataSet& rows, bool cached);

// Every row deleted from the cache, as the dataset's filter shows them.
void ApagaTodas(TDataSet& rows);

} // namespace CadVendaParcelasDados
