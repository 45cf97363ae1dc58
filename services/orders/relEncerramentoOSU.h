#pragma once
// The closing document of an order: the customer, the equipment, the defect and the final
// report, the items grouped by kind with a total each, the order totals, the instalments in one
// paragraph, the warranty, the declaration, the place and date and the two signatures.

#include "services/orders/OSTelas.h"
#include "services/orders/relOSBands.h"

#include <memory>

class TDatabase;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelEncerramentoOSF {
public:
    explicit TrelEncerramentoOSF(TDatabase* db = nullptr);
    ~TrelEncerramentoOSF();
    TrelEncerramentoOSF(const TrelEncerramentoOSF&) = delete;
    TrelEncerramentoOSF& operator=(const TrelEncerramentoOSF&) = delete;

    bool ReprintMode = false; // the console's reprint
    TQuickRep* QuickRep1;
    TQRImage* QRImage1;
    TQuery* qryOS; // one row per item (:pOS), by kind
    relOSBands::TSheetData Data;
    QList<relOSRules::TInstalmentLine> Instalments; // the order's receivables, by due date

    // The order, its items and instalments, and the company (the data module's when empty);
    // false when there is no such order.
    bool Load(int nrOs, const QVariantMap& company = {}, rtl::TDateTime now = 0);

private:
    struct TRows;
    std::unique_ptr<TRows> rows_;
    TDatabase* db_;
    double groupSum_ = 0;
};

namespace relEncerramentoOSU {
// "TrelEncerramentoOSF": the order PendingOrder() names (OSTelas.h), else the console's current
// one in reprint mode.
void RegisterScreens();
} // namespace relEncerramentoOSU
