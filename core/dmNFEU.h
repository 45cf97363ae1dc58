#pragma once
// The fiscal data module: the settings of its fiscal document components, as the start-up and
// the settings loader hand them.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <optional>

// The settings a fiscal document component takes from the fiscal settings file.
struct TDFeConfiguracoes {
    QString NumeroSerie;     // certificate serial in the store
    QString UF;              // state of the web services
    int tpAmb = 1;           // 1 production, 2 homologation
    bool Visualizar = false; // show the web services' messages
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
};

// The NF-e/NFC-e component's settings, with the CSC and, when a DANFE print is attached, its
// print kind (tpImp) and logo.
struct TRvdNFeSettings {
    TDFeConfiguracoes Configuracoes;
    QString CSC;
    QString IdCSC;
    struct TDanfe {
        int TipoDANFE = 0;
        QString Logo;
    };
    std::optional<TDanfe> DANFE;
};

// The CT-e component's settings and its DACTE's logo.
struct TRvdCTeSettings {
    TDFeConfiguracoes Configuracoes;
    QString DacteLogo;
};

class TdmNFEF {
public:
    TdmNFEF() = default;
    TdmNFEF(const TdmNFEF&) = delete;
    TdmNFEF& operator=(const TdmNFEF&) = delete;
    ~TdmNFEF();

    // Document and number-voiding folders of the NF-e component (local database).
    QString PathNFe;
    QString PathInu;

    // What LoadNfeSettings assigns to the NF-e and CT-e components.
    TRvdNFeSettings RvdNFe1;
    TRvdCTeSettings RvdCTe1;

    // The company certificate of the NF-e component: its CNPJ (empty when none is loaded) and
    // its expiry date.
    QString CertificateCnpj() const { return certificateCnpj_; }
    rtl::TDateTime CertificateExpiry() const { return certificateExpiry_; }

private:
    QString certificateCnpj_;
    rtl::TDateTime certificateExpiry_ = 0;
};

extern TdmNFEF* dmNFEF;
