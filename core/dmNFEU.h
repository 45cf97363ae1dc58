#pragma once
// The fiscal data module. Its fiscal document components come with the fiscal document
// issuing; until then it keeps what the start-up hands them.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TdmNFEF {
public:
    TdmNFEF() = default;
    TdmNFEF(const TdmNFEF&) = delete;
    TdmNFEF& operator=(const TdmNFEF&) = delete;
    ~TdmNFEF();

    // Document and number-voiding folders of the NF-e component (local database).
    QString PathNFe;
    QString PathInu;

    // The company certificate of the NF-e component: its CNPJ (empty when none is loaded) and
    // its expiry date.
    QString CertificateCnpj() const { return certificateCnpj_; }
    rtl::TDateTime CertificateExpiry() const { return certificateExpiry_; }

private:
    QString certificateCnpj_;
    rtl::TDateTime certificateExpiry_ = 0;
};

extern TdmNFEF* dmNFEF;
