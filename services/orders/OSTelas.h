#pragma once
// The registry names of the screens and prints the service-order console opens, and what it hands
// them. Each registers under its name from its own unit and reads the request while it runs, so
// that none of them needs the console.

#include "services/orders/relOSRules.h"

#include <QList>
#include <QString>

namespace pesqOSScreens {
inline const QString kVer = QStringLiteral("TcadVerOSF");                       // F4
inline const QString kAbrir = QStringLiteral("TrelAbrirOSF");                   // F9
inline const QString kAndamento = QStringLiteral("TrelAndamentoOSF");           // F10
inline const QString kEncerramento = QStringLiteral("TrelEncerramentoOSF");     // F11, F12
inline const QString kExportar = QStringLiteral("TpesqOSF.ExportarNotaFiscal"); // "Exportar p/ NotaFiscal"

// The console's current order as the screen it opens next reads it.
struct TPedido {
    int Ordem = 0;                               // 0 when none
    int Copias = 1;                              // the sheet F9 asks for: 1, 2; 0 half page
    QList<relOSRules::TInstalmentLine> Parcelas; // the order's receivables (the progress sheet's)
};
inline TPedido& Pedido()
{
    static TPedido pedido;
    return pedido;
}
} // namespace pesqOSScreens

namespace relEncerramentoOSU {
// The order the next "TrelEncerramentoOSF" prints (the closing screen's); 0: the console's
// current order, in reprint mode.
inline int& PendingOrder()
{
    static int order = 0;
    return order;
}
} // namespace relEncerramentoOSU
