#pragma once
// Pure routines of the table transfer: the rows of its two grids, a row's move (whole or in
// part), the running amounts of both sides and the plan of what "Salvar" writes. Nothing here
// touches a widget or the database.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace cadTransfereMesaRules {

// The grid columns; 4 to 9 are hidden.
enum TColumn { cProduto = 0, cQtde, cUnit, cTotal, cUnidade, cVenda, cItem, cMarca, cResiduo, cPago, kColumns };

// "A": a line whose quantity a partial move reduced; "N": a line split off by a partial move.
inline const QString kReduced = QStringLiteral("A");
inline const QString kSplit = QStringLiteral("N");

QString Money(double v); // "########0.00"
double CellNumber(const QString& text);
QString QuantityText(double q); // plain number text with the decimal comma

// One grid row from a VENDAITEM line.
QStringList LineRow(const QString& servico, double qtde, double vlVendido, const QString& unidade, int notaFiscal,
                    int codVendaItem, bool paid);
// Column 8: Total - Qtde x Unit (each read from its cell) to two decimals; empty when zero.
QString ResidueText(const QStringList& row);

// True when a move of this row asks the quantity (not "KG", more than 1, whole, not "all").
bool AsksQuantity(const QStringList& row, bool all);

// The amount a move of q units takes from the source side (residue included).
double MovedValue(const QStringList& row, double q);

// A partial move of q of the row's units: the new target row and the reduced source row. A
// split-off row split again stays a split-off row.
struct TSplit {
    QStringList Target, Source;
};
TSplit Split(const QStringList& row, double q);

// The amounts of one side, fixed point.
struct TSide {
    rtl::Currency Total, Paid, Rest;
    void Recompute() { Total = Rest + Paid; }
};
QString TotalText(const TSide& s);                // "Total Geral: "
QString PaidText(const TSide& s, bool afterMove); // "Total Pago: " / "Total Parcial: "
QString RestText(const TSide& s);                 // "Total Restante: "

// One side emptied: its paid amount passes to the other side.
void HandOverPaid(TSide& emptied, TSide& other);

// ---- Saving --------------------------------------------------------------------------------

// The mode of the delivery data at save time.
enum class TDeliveryMode { None, KeepOrigin, KeepDestination }; // "FICAORIGEM", "FICADESTINO"
TDeliveryMode DeliveryMode(bool destinationDeliveryOrNamed, bool originDeliveryOrNamed, rtl::Currency originRest,
                           rtl::Currency destinationRest);

// What the database holds of a line that a partial move split.
struct TDbLine {
    double Qtde = 0;
    rtl::Currency VlBruto{}, Desconto{};
    double QtdeBaixar = 0;
};

// One statement of the line writes.
struct TLineWrite {
    enum TKind { Copy, Reduce, Move, MoveReduce };
    TKind Kind = Move;
    int FromSale = 0; // the sale the database line belongs to
    int Item = 0;     // its COD_VENDAITEM
    int ToSale = 0;   // the sale it ends in
    double Qtde = 0;
    rtl::Currency VlVendido{};
    double VlUnit = 0;         // seven decimals
    bool Proportional = false; // VL_BRUTO, DESCONTO and QTDE_BAIXAR below are written
    rtl::Currency VlBruto{}, Desconto{};
    double QtdeBaixar = 0;
};

// The writes of both grids (rows up to the first empty product cell), origin first. The parts of
// a split line share its discount and stock quantity in proportion to their quantities, to the
// cent (quantities to 4 decimals), the remainder on the split-off parts; each part's gross is its
// sold value plus its discount, so that its gross less its discount is what it was sold for.
QList<TLineWrite> PlanLines(const QList<QStringList>& origin, const QList<QStringList>& destination, int originSale,
                            int destinationSale, const std::function<TDbLine(int sale, int item)>& dbLine);

// The checks of "Salvar": false when a side would keep lines with a negative rest.
bool SaveAllowed(const TSide& origin, bool originEmpty, const TSide& destination, bool destinationEmpty);

} // namespace cadTransfereMesaRules
