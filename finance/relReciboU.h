#pragma once
// The receipt page "RECIBO": A4 portrait in millimetres, one title band with the company's logo,
// the title, the amount and the justified receipt text, closed by a dotted line.

#include "platform/report/QuickRpt.h"

#include <optional>

class TDatabase;

class TrelReciboF : public TQuickRep {
public:
    explicit TrelReciboF(TDatabase* db = nullptr);

    int ReceiptNumber = 0;
    bool FiscalReceipt = false;
    bool IssuedByCompany = false;

    TQRBand* TitleBand1;
    TQRImage* QRImage1; // the logo
    TQRLabel* QRLabel1; // the title (QRLabel1Print)
    TQRLabel* QRLabel2; // the amount
    TQRMemo* QRLabel3;  // the receipt text

    void QRLabel1Print(QString& value);
    // The general counter's value this receipt drew, if it drew one.
    std::optional<int> GeneralCounter() const { return contador_; }

private:
    TDatabase* db_;
    // Drawn the first time the title is produced and kept for every later rendering of the page,
    // so a preview, a print and re-rendered pages use one number.
    std::optional<int> contador_;
};
