#pragma once
// The document's line handlers worked out on their rows' values: the ICMS input of a line whose
// value or tax situation changed, and which lines a removal takes (the grid's selection with the
// current row; a hotel's only its room lines). What a line's post does to the header totals and its
// commission is the sale lines' post (SaleLinesEdit).

#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentHeader.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class TDataSet;
class TDatabase;

namespace CadVendaLinhasRules {

namespace R = CadVendaRules;

// The ICMS input of a line (product: its figures, none when unknown; customer: the customer row,
// none, closed or empty without one).
CadVendaItemDados::TIcmsEntrada IcmsEntrada(const TDataSet* line, const TDataSet* header, const TDataSet* customer,
                                            const CadVendaItemDados::TProduto* product, bool semIcmsSt, double mva);

// The rows (0-based) a command takes: the grid's selection with the current row (a selection of
// one row alone counts as none when single is set).
std::vector<int> Selecionadas(std::vector<int> selected, int current, bool single);
// The rows (0-based) the delivery commands take from the grid's selection: two or more in their
// order; none for fewer, the current row standing for them.
std::vector<int> Escolhidas(std::vector<int> selected);

// The last row (0-based) whose barcode is the typed code or whose product is one of the products
// found for it; -1 for none.
int LinhaDoCodigo(const QString& code, const QList<int>& products, const QList<QVariant>& barcodes,
                  const QList<QVariant>& productCodes);

// A hotel removes from the document only its room lines ("APTO..."); the others go through the
// consumption screen.
bool SoQuartos(const QList<QVariant>& servicos);

// The removed lines' totals as the tab shows them: the items (each quantity to a whole number)
// and the value sold.
struct TRemovidos {
    QString Itens, Valor;
};
TRemovidos Removidos(const QList<QVariant>& qtdes, const QList<QVariant>& vendidos);

// A new line's defaults: no tax, expense or commission figures, a purchase's CST 090, one
// person, a product line, the header's commissioned employee (when the company pays commissions
// and one is chosen) and CFOP.
TCampos NovaLinha(bool purchase, bool commissions, const QVariant& employee, const QVariant& cfop);
// The same from the header row (commissions: the company pays them).
TCampos NovaLinha(const TDataSet& header, bool commissions);

// The product figures a line shows beside it (null columns for a line without a known product).
TCampos Calculados(const CadVendaItemDados::TProduto* p);

// The stay summary of the active lines: quantity and total of lodging, laundry, telephone and
// minibar, as NOTA_QT_* and NOTA_TOT_*.
struct TLinhaEstadia {
    QString Servico;
    const CadVendaItemDados::TProduto* Produto = nullptr;
    double Qtde = 0, Vendido = 0;
};
SaleDocumentHeader::THeaderChange ResumoEstadia(const std::vector<TLinhaEstadia>& lines);
// The same over every row of the line list as it stands, unsaved changes included.
SaleDocumentHeader::THeaderChange ResumoEstadia(const TDataSet& lines, CadVendaItemDados::TProdutosLinhas& products,
                                                TDatabase& db);

// A line sold by the box (a box quantity of 1 or more and the unit "CX") turned into units, and
// its quantity to take from stock by the product's factor (none: 0).
TCampos Caixa(const TDataSet* line, int boxQuantity, double factor);
// A line without product (a product line) or without description is dropped at its post.
bool SemProduto(const TDataSet* line);
// The station's stock deposit on a product line, when the deposit holds the product (deposit:
// null for none).
TCampos Deposito(TDatabase& db, const TDataSet* line, const QVariant& deposit);

// The display masks of a line: the unit price by its decimals; the quantity with four decimals,
// or while the line is edited the quantity and the purchase quantity by their own.
struct TFormato {
    const char* Column;
    QString Display, Edit;
};
std::vector<TFormato> Formatos(const TDataSet* line, bool editing);

} // namespace CadVendaLinhasRules
