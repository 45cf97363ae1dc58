#pragma once
// The sale of a parking entry: the open sale and its one service line as the entry screen creates
// and edits them, the charge the daily update writes, and the final value of a check-out. Each
// runs inside the caller's transaction (the entry's inspection row goes with it).

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// What the entry screen gives the sale and its line.
struct TParkingSale {
    QVariant Customer;    // COD_CLIENTE
    QDateTime Entrada;    // DT_VENDA and the line's INICIO
    QDateTime Volta;      // NOTA_DT_ENTRADA; empty: null
    rtl::Currency Rate{}; // VL_UNIT (and the totals of a new entry)
    QVariant Observacao;  // null when blank
    QVariant Placa;       // null when blank
    QVariant Servico;     // the line's description; null when it has none
    int Vaga = 0;         // NR_VAGA
    QVariant Cfop;        // the company's COD_CFOP
    QVariant Ecf;         // the station's ECF_CODIGO
    QVariant User;        // USUARIO_CODIGO
};

struct TParkingNew {
    int Sale = 0;      // NOTA_FISCAL, as the insert returned it
    qint64 Number = 0; // NF and NR_ORCAMENTO
};

// An open sale ('S', "ORÇAMENTO") with line 1 at quantity 1 and the rate as every total. The
// number is drawn from the sale numbers' generator, so no later sale takes it.
TParkingNew InsertParking(TDatabase& db, const TParkingSale& s);
// A stored entry's sale and line 1 rewritten; its number, state, kind and freight stay, and so do
// the line's quantity and the sale's product discount: the line is the rate times that quantity
// and the sale's totals are its value. False when the sale is gone.
bool UpdateParking(TDatabase& db, int sale, const TParkingSale& s);

// The charge of an open entry: the line's quantity and value, the sale's totals as the sum of its
// lines sold.
void WriteParkingCharge(TDatabase& db, int sale, int item, rtl::Currency quantity, rtl::Currency value);

// A check-out's final value: the product discount when it differs from the stored one, and the
// exit time on line 1.
void ParkingCheckout(TDatabase& db, int sale, rtl::Currency discount, const QDateTime& exit);

} // namespace SaleDocumentSave
