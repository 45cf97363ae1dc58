#pragma once
// The one writer of the document's details shown by datasets marked views (the complements, the
// freight, the teeth chart, the payment forms, the garments, the referenced documents, the
// transport documents and the columns): a row added, or the current row changed or removed, goes
// to the document's draft of that dataset, and the dataset shows it, with no cached change and no
// post or delete of its own. A cancel of the dataset's cache shows the rows as read again and
// gives the draft up; the save writes what the draft holds.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDatabase;
class TDataSet;
namespace CadVendaColeta {
struct TRascunhos;
}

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
