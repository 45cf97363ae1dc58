#pragma once
// The document's money rows (its instalments, its payables) written as the document holds them. A
// screen's dataset of them is a view of the document's draft of its rows: each row is added,
// changed or removed in the draft first, and the dataset only shows it. The row is edited on a row
// of its own with the dataset's fields, so a typed text is read as the field reads it, and the
// dataset's own insert and post events run there as they ran on the dataset (a new row's key and
// customer, what every post takes); its after-post runs on the dataset, on the row as shown.
//
// The routines below go through the writer of the rows when one is set; rows no screen shows as a
// view (a routine's own dataset) are written by their own insert, edit, post and delete.

#include "sales/CadVendaVinculo.h"

#include <functional>

class TDataSet;
class TField;
class QString;
namespace SaleDocument {
class TRowsDraft;
}

namespace CadVendaDinheiroEscrita {

// What a change writes on the row: its fields, as an edit of the dataset would.
using TEdita = std::function<void(TDataSet& row)>;

// The rows written through `draft` for the writer's life: the routines below reach the draft
// through the rows. The screen marks the rows a view (TDataSet::SetViewOnly), so that no other
// path writes them.
class TEscrita {
public:
    using TVinculo = CadVendaVinculo::TVinculo<SaleDocument::TRowsDraft>;
    TEscrita(TDataSet& rows, SaleDocument::TRowsDraft& draft);

private:
    TVinculo vinculo_;
};

// A new row, filled by `fill` after the rows' insert events; current afterwards.
void Acrescenta(TDataSet& rows, const TEdita& fill);
// The current row changed by `edit`, with the rows' post events (a change that changes nothing
// still runs them, as a post of an unchanged row did).
void Altera(TDataSet& rows, const TEdita& edit);
// A text typed into the current row's field, read as the field reads a typed text.
void Digitado(TDataSet& rows, const TField& field, const QString& text);
// The current row removed; the next one is current.
void Remove(TDataSet& rows);
// Every row removed.
void Esvazia(TDataSet& rows);
// The current row was added since the document was read (it is not a stored row).
bool Acrescentada(const TDataSet& rows);

} // namespace CadVendaDinheiroEscrita
