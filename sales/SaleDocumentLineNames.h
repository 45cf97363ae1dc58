#pragma once
// What a print shows beside a loaded sale's lines from the catalogue and the staff: each line's
// product group and ticket mark, and the name of the employee who served it, read by their keys.

#include <QHash>
#include <QString>

class TDatabase;

namespace SaleDocument {

struct TSaleDocument;

struct TLineNames {
    int CodigoGrupo = 0;      // the product's group; 0 without a product
    QString ProdImprimeficha; // the product's ticket mark; empty without a product
    QString NmFuncionario;    // empty when the line names no employee on the register
};

// By COD_VENDAITEM, for every line of the sale.
QHash<int, TLineNames> LineNames(TDatabase& db, const TSaleDocument& sale);

} // namespace SaleDocument
