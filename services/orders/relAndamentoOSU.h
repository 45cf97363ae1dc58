#pragma once
// The progress sheet of an order: the customer, the equipment, the accessories and the defect,
// the items grouped by kind with their totals, the remarks with the instalments, the warranty,
// the signatures and the authorisation line.

#include "services/orders/relOSBands.h"

#include <memory>

class TDataSet;
class TDatabase;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelAndamentoOSF {
public:
    explicit TrelAndamentoOSF(TDatabase* db = nullptr);
    ~TrelAndamentoOSF();
    TrelAndamentoOSF(const TrelAndamentoOSF&) = delete;
    TrelAndamentoOSF& operator=(const TrelAndamentoOSF&) = delete;

    bool ReprintMode = false; // the memo lists the instalments
    TQuickRep* QuickRep1;
    TQRImage* QRImage1;
    TQuery* qryOS; // one row per item (:pOS), by kind
    relOSBands::TSheetData Data;
    QList<relOSRules::TInstalmentLine> Instalments; // the console's receivables of the order

    // `receber`: the console's receivables of the order (read in reprint mode), or none.
    bool Load(int nrOs, TDataSet* receber, const QVariantMap& company = {}, rtl::TDateTime now = 0);
    // The same with the receivables' lines as the console handed them over.
    bool Load(int nrOs, const QList<relOSRules::TInstalmentLine>& instalments, const QVariantMap& company = {},
              rtl::TDateTime now = 0);

private:
    struct TRows;
    std::unique_ptr<TRows> rows_;
    TDatabase* db_;
    double groupSum_ = 0;
};

namespace relAndamentoOSU {
// "TrelAndamentoOSF": the console's F10 on a station without receipt printer, in reprint mode.
void RegisterScreens();
} // namespace relAndamentoOSU
