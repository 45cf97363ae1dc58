/*
 * Puts the shared logo on a receipt and, when it cannot be added, warns with its path instead of
 * failing.
 */
#include "pos/ReciboPequeno.h"

#include "platform/print/ReceiptPrinter.h"
#include "platform/vcl/Dialogs.h"

namespace ReciboPequeno {

const QString kLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\cupom.bmp");

void AddLogo(print::TReceipt& receipt)
{
    if (!receipt.AddImage(kLogo)) MessageDlg(QStringLiteral("Arquivo não encontrado: ") + kLogo, mtWarning, {mbOK});
}

} // namespace ReciboPequeno
