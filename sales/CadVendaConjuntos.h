#pragma once
// The document screen's datasets as it makes them: each table with its index, master link, filter
// and way of writing, each query with its text; and the steps on their rows that need no control
// (the line grid's texts, the lines made from the columns).

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class TDataSet;
class TDataSource;
class TDatabase;
class TQuery;
class TTable;

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaConjuntos {

// How a table writes: on its own, or as a view of the document that never writes (the save takes
// its changes) and, when stored, posts outside the save through the document's routine.
enum class TLinhas { Proprias, Vista, VistaGravada };

struct TTabela {
    const char* name;
    const char* table;
    const char* index; // nullptr: none
    const char* masterFields;
    const char* filter; // nullptr: none
    bool filtered;
    TLinhas rows;
    bool cached; // keeps its changes until the document is saved
};

// A new table of the screen, linked to `master` when given; owned by the caller.
TTable* NovaTabela(TDatabase& db, const TTabela& spec, TDataSource* master);

struct TConsulta {
    const char* name;
    const char* sql; // empty: written later
    bool ofDocument; // by :pNotafiscal, live and cached until the save, on no document until then
};

TQuery* NovaConsulta(TDatabase& db, const TConsulta& spec);

// A closing screen's datasets (details first) closed giving up their changes, then gone with their
// sources; a source leaves its dataset before either goes.
void Destroi(const std::vector<TDataSet*>& sets, const std::vector<TDataSource*>& sources);

// The line grid's texts once the lines open: the service as the business shows it (read when the
// cell is drawn) and the order number with its letter.
void TextosDaLinha(TDataSet& lines, std::function<QString()> business);

// A new column of the document for the columns screen, numbered after `largest` (which takes the
// new number), held apart until the screen stores it.
CadVendaDetalhes::TEmEdicao NovaColuna(const QVariant& document, int& largest);

// Of the lines' keys, those whose COLUNA (in the keys' order) marks them made from the columns.
QList<QVariant> LinhasDasColunas(const QList<QVariant>& keys, const QList<QVariant>& coluna);
// The lines made from the columns replace the earlier column lines; lines typed by hand stay. Both
// go through the one writer of the lines, told of the document's draft (none: the dataset has none).
void LancaColunas(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TCampos>& columnLines);

} // namespace CadVendaConjuntos
