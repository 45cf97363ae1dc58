#pragma once
// The credit voucher of a closed sale printed from the checkout: both copies on the station's
// receipt printer once the recording has committed; a failure is shown with the printer's
// message and offered again.

#include <QString>

class TcadFecharVendaF;

namespace cadFinalVenda {

// amountText: the amount as the voucher shows it. voucherNumber: the sale's NF.
void ImprimeContravale(TcadFecharVendaF& f, const QString& amountText, const QString& voucherNumber);

} // namespace cadFinalVenda
