#pragma once
// The one writer of the rows of the document's other tables shown by datasets marked views (the
// complements, the freight, the teeth chart, the payment forms, the garments, the referenced
// documents, the transport documents, the columns, the instalments and the payables): a row added,
// or the current row changed or removed, goes to the document's draft of that dataset, and the
// dataset shows it, with no cached change and no post or delete of its own. A cancel of the
// dataset's cache shows the rows as read again and gives the draft up; the save writes what the
// draft holds.
//
// The details are written by their values (CadVendaDetalhes). The money rows are written by what
// an edit of the dataset would do (CadVendaDinheiroEscrita): the row is edited on a row of its own
// with the dataset's fields, so a typed text is read as the field reads it, and the dataset's own
// insert and post events run there as they ran on the dataset (a new row's key and customer, what
// every post takes); its after-post runs on the dataset, on the row as shown.

#include "sales/CadVendaVinculo.h"
#include "sales/SaleDocumentDraft.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class TDatabase;
class TDataSet;
class TField;

namespace CadVendaColeta {

// The document's header and its other rows (the details, the instalments and the payables) as the
// document holds them until the save, which writes them. The document screen's datasets follow
// them (CadVendaColeta::SegueDocumento); the writer below finds a dataset's rows here.
struct TRascunhos {
    SaleDocument::THeaderDraft Cabecalho;
    std::map<const TDataSet*, SaleDocument::TRowsDraft> Linhas;
    // The rows of a dataset that follows the document; none for another.
    const SaleDocument::TRowsDraft* De(const TDataSet* rows) const;
};

} // namespace CadVendaColeta

namespace CadVendaDetalhes {

// Values by field name (data fields of the dataset; another name raises and nothing is written).
using TValores = QList<QPair<QString, QVariant>>;

// A row a form edits apart from the dataset that shows it: new, or the current row as it stood
// when the edit began. The dataset and the draft take it only when it is stored.
struct TEmEdicao {
    bool Nova = false;
    TValores Valores;
};

// A new row holding `values`, shown after the last one and made the current one.
void Acrescenta(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values);
// The current row's columns changed (a null clears); nothing when none differs.
void Altera(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values);
// The current row removed; the next one becomes the current one.
void Remove(CadVendaColeta::TRascunhos& drafts, TDataSet& rows);
// The current row's data fields by name, as it stands.
TValores Atual(const TDataSet& rows);
// The row a form edited stored with `values` over it: a new one added, a stored one changed.
void Grava(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TEmEdicao& row, const TValores& values);

// A line's complement (CAD_VENDAITEMCOMPL's rows, which `rows` shows for the line it stands on)
// given the text the item form left for line `line` of document `document`: the line's row takes
// it (a null clears it and the row stays); a line with no row gets one only for a text that holds
// something, its key drawn from the table's generator in `db`. The rows then show the line again as
// they did.
void Complemento(TDatabase& db, CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& document,
                 const QVariant& line, const QVariant& text);
// The complement rows of line `line` removed, with the line.
void RemoveComplementos(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& line);

} // namespace CadVendaDetalhes

// The money rows' routines go through the writer of the rows when one is set; rows no screen shows
// as a view (a routine's own dataset) are written by their own insert, edit, post and delete.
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
