#pragma once
// The NFC-e consumer receipt drawn on the printer page: the logo, the receipt's lines in their own
// face, size and weight, then the fiscal block of the consumer's copy with the QR code. The
// coordinates are the dots of a 203 dpi thermal printer, scaled to the printer's resolution.

#include "programs/fila/ReciboRules.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class TPrinter;

namespace fila {

struct TNfcePrint {
    QString Logo;      // local file of the logo, empty for none
    QString QrPicture; // local file of this sale's QR picture
    QImage Qr;         // the same picture already in memory; when null the file is read
    QString ConsultLine, Key;
    QStringList FiscalLines;
    QStringList Notice; // the consumer-protection notice, wrapped
    QString WebAddress;
    int MargemEsq = 0;
};

// Where a job put its ink: the page and rectangle of each text's printed characters (its leading
// blanks left out) and of the QR code.
struct TNfceInk {
    struct TBox {
        int Page = 0;
        QRectF Rect;
    };
    QList<TBox> Texts;
    TBox Qr;
};

// One painted job on the printer's current printer; false (the job aborted) with the printer's
// error or when a picture cannot be read.
bool PrintNfceReceipt(TPrinter& printer, const recibo::TReceipt& receipt, const TNfcePrint& x, QString& error,
                      TNfceInk* ink = nullptr);

} // namespace fila
