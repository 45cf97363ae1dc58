#pragma once
// The money rules' figures read from the document's header and line rows, and their results
// written back to them (a missing column reads 0 and is not written).

#include "sales/CadVendaMoneyRules.h"
#include "sales/SaleDocumentTotals.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class TDataSet;

namespace CadVendaMoneyRows {

namespace M = CadVendaMoneyRules;

M::TDiscountHeader DiscountHeader(const TDataSet* header);
M::TDiscountLine DiscountLine(const TDataSet* line);
// A line's columns as its row takes them, in their order.
using TLineColumns = QList<std::pair<QString, QVariant>>;
// The line's spread discount and the value sold after it.
TLineColumns DiscountLineColumns(const M::TDiscountLine& d);

// The apportioned pairs: the header's amounts, a line's weight and values, a line's values to write.
void RateioAmounts(const TDataSet* header, rtl::Currency (&amounts)[M::RateioPairs]);
M::TRateioLine RateioLine(const TDataSet* line);
TLineColumns RateioColumns(const M::TRateioLine& r);

// A line as the re-sum reads it (its header written by SaleDocumentHeader::Resummed).
M::TResumLine ResumLine(const TDataSet* line);

// The document's running totals: a line's values and the header's totals as its rows hold them,
// and the header's fields refilled from the document's result (NOTA_TOT_REC_PARCIAL is read,
// never written here).
SaleDocument::TLineValues LineValues(const TDataSet& line);
SaleDocument::THeaderTotals HeaderTotals(const TDataSet& header);
void ShowTotals(TDataSet& header, const SaleDocument::THeaderTotals& t);

// How the line grid draws the line.
M::TLineCellStyle CellStyle(const TDataSet* line, bool selected);

// The header carries an amount of the fiscal note's expenses or taxes to spread over the lines.
bool HasNoteExpenses(const TDataSet* header);

} // namespace CadVendaMoneyRows
