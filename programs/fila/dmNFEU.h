#pragma once
// The queue program's fiscal data module: the one NF-e/NFC-e component with the settings built
// in and those read once, at creation, from nfe.ini of the working folder (where Mirav keeps it);
// a change to the file takes effect at the next start.

#include "programs/fila/FilaRules.h"
#include "programs/fila/NfceText.h"

#include <memory>
#include <optional>

namespace dfe {
class TRvdNFe;
}

namespace fila {

class TdmNFEF {
public:
    // folder: the working folder of CONFIG.INI and nfe.ini.
    explicit TdmNFEF(const QString& folder = QString());
    ~TdmNFEF();
    TdmNFEF(const TdmNFEF&) = delete;
    TdmNFEF& operator=(const TdmNFEF&) = delete;

    dfe::TRvdNFe* RvdNFe1;
    QString Token; // the NFC-e security code
    TNfeIni Ini;   // nfe.ini as read at creation

    // nfe.ini to the component, then the voided-numbers and documents folders.
    void CriaRVD();
    // The company's EMPRESA_SEPARARCNPJ: the folders and the separation by CNPJ and model.
    void ApplyFolders(bool separarPorCnpj, const QString& pathSalvar, const QString& pathInu, const QString& pathNFe);
    // The status handler: nothing to show in a program without windows. Set back after each job.
    void RvdNFe1StatusChange() {}
    void ResetStatusHandler();

    // The configured certificate's CNPJ and expiry; empty when none can be loaded.
    std::optional<TCertificate> Certificate() const;
    void SetCertificate(std::optional<TCertificate> certificate) { certificate_ = std::move(certificate); }

private:
    QString folder_;
    std::unique_ptr<dfe::TRvdNFe> nfe_;
    std::optional<TCertificate> certificate_;
};

} // namespace fila
