#pragma once
// The fiscal data module: the NF-e/NFC-e, CT-e and MDF-e components with their settings from the
// fiscal settings file, the NFC-e token, and the status panel their web-service calls show. One
// instance lives from the start-up to the end of the program.

#include "core/dmNFEU.h"

#include <QString>

#include <memory>
#include <optional>

namespace dfe {
class TRvdNFe;
class TRvdDFe;
class TRvdDFeDANFeReport;
class TRvdNFeDANFeRL;
class TRvdCTe;
class TRvdMDFe;
class TRvdMDFeDAMDFeRL;
} // namespace dfe

class TfrmStatus;

namespace issuing {

// The panel text of a component's status: nullopt leaves the panel as it is; status 0 hides it.
std::optional<QString> NFeStatusText(int status, const QString& cadastroUF);
std::optional<QString> CTeStatusText(int status);
std::optional<QString> MDFeStatusText(int status);

// "Ambiente" of the settings file: 1 is homologation (code 2), anything else production (1).
int AmbienteCodigo(int ambiente);
// "ID" of the settings file: leading zeros removed, empty giving "1".
QString IdCSCText(const QString& id);

class TdmNFEF : public ::TdmNFEF {
public:
    // folder: where the settings files are (the station's working folder).
    explicit TdmNFEF(const QString& folder);
    ~TdmNFEF() override;
    TdmNFEF(const TdmNFEF&) = delete;
    TdmNFEF& operator=(const TdmNFEF&) = delete;

    // The DANFE print, linked to the NF-e component.
    dfe::TRvdNFeDANFeRL* RvdNFeDANFeRL1;
    dfe::TRvdNFe* RvdNFe1;
    dfe::TRvdCTe* RvdCTe1;
    dfe::TRvdMDFe* RvdMDFe1;
    // The DAMDFE print, linked to the MDF-e component.
    dfe::TRvdMDFeDAMDFeRL* RvdMDFeDAMDFeRL1;
    QString TokenCSC;

    // nfe.ini to the three components, then the fixed folders.
    void CriaRVD();
    // The settings file of a company (nfe.ini for 0 and 1 or while no nfe2.ini exists) to the
    // NF-e and CT-e components and the certificate of the MDF-e; managerShowing unloads the CT-e
    // certificate so that the next CT-e call loads it again.
    void ApplyCompanySettings(int companyCode, bool managerShowing);
    // The file ApplyCompanySettings reads for a company.
    QString CompanySettingsFile(int companyCode) const;

    void RvdNFe1StatusChange();
    void RvdCTe1StatusChange();
    void RvdMDFe1StatusChange();

    // The shared status panel (null until the first status with a text).
    TfrmStatus* StatusPanel() const { return status_.get(); }

    // What the core screens and loaders read and set, on the components themselves.
    TRvdNFeSettings NFeSettings() const override;
    void SetNFeSettings(const TRvdNFeSettings& settings) override;
    TRvdCTeSettings CTeSettings() const override;
    void SetCTeSettings(const TRvdCTeSettings& settings) override;
    QString PathNFe() const override;
    QString PathInu() const override;
    void SetPaths(const QString& pathNFe, const QString& pathInu) override;
    QString CertificateCnpj() const override;
    rtl::TDateTime CertificateExpiry() override;

private:
    void ShowStatus(const std::optional<QString>& text, bool hide);
    QString folder_;
    std::unique_ptr<dfe::TRvdNFe> nfe_;
    std::unique_ptr<dfe::TRvdNFeDANFeRL> danfe_;
    std::unique_ptr<dfe::TRvdCTe> cte_;
    std::unique_ptr<dfe::TRvdMDFe> mdfe_;
    std::unique_ptr<dfe::TRvdMDFeDAMDFeRL> damdfe_; // after mdfe_: unlinks before it goes
    std::unique_ptr<TfrmStatus> status_;
    QString dacteLogo_;
};

extern TdmNFEF* dmNFEF;

} // namespace issuing
