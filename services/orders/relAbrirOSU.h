#pragma once
// The opening sheet of an order on a full A4 page: the header, the customer, the equipment, the
// accessories and the defect, a ruled table for handwriting, the remarks, the place and date and
// the two signatures.

#include "services/orders/relOSBands.h"

#include <memory>

class TDatabase;
class TQRImage;
class TQuickRep;

class TrelAbrirOSF {
public:
    explicit TrelAbrirOSF(TDatabase* db = nullptr);
    ~TrelAbrirOSF();
    TrelAbrirOSF(const TrelAbrirOSF&) = delete;
    TrelAbrirOSF& operator=(const TrelAbrirOSF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // the company logo
    relOSBands::TSheetData Data;

    // The order and the company (the data module's when `company` is empty); false when there is
    // no such order. `now`: the moment printed in the header and the place-and-date line.
    bool Load(int nrOs, const QVariantMap& company = {}, rtl::TDateTime now = 0);

private:
    TDatabase* db_;
};

namespace relAbrirOSU {
// "TrelAbrirOSF": the console's F9 sheets (its PrintCopies: 1 the full page, 2 the half page twice
// in one job, 0 the half page once) for the console's current order.
void RegisterScreens();
} // namespace relAbrirOSU
