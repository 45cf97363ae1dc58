#pragma once
// The header of a table sale that a program outside the point of sale fills (orders taken at the
// tables and sent in by a terminal): the open sale of a table found by its register rule, a new one
// opened with the number the caller drew, its table and delivery columns, and its totals summed
// again from its lines. Each runs in the caller's transaction; every value goes as a parameter.
// The lines themselves go through SaleLines::Prepare and Commit.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentTable {

// Which registers' table sales are this installation's: with a shared register (MESAPORCAIXA)
// a sale of either register in ECF_CODIGO or ECF_CODIGO2; with only a register that holds the
// bills (CAIXADECONTA) ECF_CODIGO of either; with neither any register. Texts as configured.
struct TRegisters {
    QString Own, Shared, Bills;
};

// The open sale of `table` (above 0): not a quote, not excluded, the table not marked free, of
// the registers, the one with the largest total first; 0 when none.
int OpenTableSale(TDatabase& db, int table, const TRegisters& registers);

// A new table sale, written with totals of 0: its lines bring them.
struct TNewTableSale {
    int NotaFiscal = 0; // drawn by the caller
    QDateTime Now;
    QVariant Mesa;        // NOTA_MESA
    QVariant MesaComanda; // NOTA_MESACOMANDA: null when none
    QVariant Usuario;     // USUARIO_CODIGO: null when none
    QVariant Identificacao;
    QVariant Entregar;                    // VENDA_ENTREGAR: "S" for a delivery, else null
    QVariant Telefone, Local, ObsEntrega; // VENDA_ENTREGAR_TELEFONE, _LOCAL, _OBS
    QString Cfop;                         // EMPRESA.COD_CFOP
    TRegisters Registers;                 // ECF_CODIGO the own, ECF_CODIGO2 the shared (null when none)
};
// Inserts the sale and reads it back; raises when it cannot be read back.
void OpenNewTableSale(TDatabase& db, const TNewTableSale& sale);

// The second number and the delivery columns an order brings to an open sale.
struct TTableColumns {
    QVariant MesaComanda, Telefone, Local, ObsEntrega; // null writes null
};
void StoreTableColumns(TDatabase& db, int sale, const TTableColumns& columns);

// The sale's totals made again of its lines by the header totals' rule (SaleDocument::StoreBillTotals),
// with its identification (null: none): its gross, net, discounts and remaining total.
struct TTableTotals {
    rtl::Currency Bruto{}, Liquido{}, Desconto{}, Restante{};
};
TTableTotals StoreTableTotals(TDatabase& db, int sale, const QVariant& identificacao);

} // namespace SaleDocumentTable
