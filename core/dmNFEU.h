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

// What the core screens and loaders read and set of the fiscal data module. The module with its
// components lives in fiscal/issuing and implements this; `RunMirav` takes its factory.
class TdmNFEF {
public:
    TdmNFEF() = default;
    TdmNFEF(const TdmNFEF&) = delete;
    TdmNFEF& operator=(const TdmNFEF&) = delete;
    virtual ~TdmNFEF();

    // The settings of the NF-e/NFC-e and CT-e components, read from them and handed to them whole.
    virtual TRvdNFeSettings NFeSettings() const = 0;
    virtual void SetNFeSettings(const TRvdNFeSettings& settings) = 0;
    virtual TRvdCTeSettings CTeSettings() const = 0;
    virtual void SetCTeSettings(const TRvdCTeSettings& settings) = 0;

    // Document and number-voiding folders of the NF-e component.
    virtual QString PathNFe() const = 0;
    virtual QString PathInu() const = 0;
    virtual void SetPaths(const QString& pathNFe, const QString& pathInu) = 0;

    // The CNPJ of the company certificate the NF-e component has loaded (empty when none is).
    virtual QString CertificateCnpj() const = 0;
    // The expiry date of the NF-e component's certificate, loading it when needed; raises when
    // it cannot be loaded.
    virtual rtl::TDateTime CertificateExpiry() = 0;
};

// The module of a program or test without the fiscal components: it keeps what it is given, and
// holds no certificate.
class TdmNFEFSettings : public TdmNFEF {
public:
    TRvdNFeSettings RvdNFe1;
    TRvdCTeSettings RvdCTe1;
    QString PathNFeValue, PathInuValue;

    TRvdNFeSettings NFeSettings() const override { return RvdNFe1; }
    void SetNFeSettings(const TRvdNFeSettings& settings) override { RvdNFe1 = settings; }
    TRvdCTeSettings CTeSettings() const override { return RvdCTe1; }
    void SetCTeSettings(const TRvdCTeSettings& settings) override { RvdCTe1 = settings; }
    QString PathNFe() const override { return PathNFeValue; }
    QString PathInu() const override { return PathInuValue; }
    void SetPaths(const QString& pathNFe, const QString& pathInu) override
    {
        PathNFeValue = pathNFe;
        PathInuValue = pathInu;
    }
    QString CertificateCnpj() const override { return QString(); }
    rtl::TDateTime CertificateExpiry() override;
};

extern TdmNFEF* dmNFEF;
