#pragma once
// The column print of a document: the cutting and bending list of its reinforcement columns.

#include <QString>

namespace relColunasRules {

// One row per rebar or stirrup row that has a product, of every column of the document (:pNF),
// ordered by the column's description and then by the row tag, so that a column's bars come
// before its stirrups. Columns: COLUMN1 ('1VERG_nn' or '2ESTRIBO_nn'), COLUNAS_VALOR, DESCRICAO,
// PRODUTO, PERNAS_DIST (legs or spacing), CM, M, LADO1..LADO4, QUANTIDADE. The stirrup metres
// allow 10 cm per stirrup and are worked out in single precision; a spacing of 0 gives no
// stirrups and no metres.
QString SqlColunas();

// The row kind of COLUMN1: a rebar row.
inline bool Vergalhao(const QString& column1) { return column1.startsWith(QLatin1Char('1')); }

} // namespace relColunasRules
