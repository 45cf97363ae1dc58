#pragma once
// The queue program's fiscal data module. It will hold the one NF-e/NFC-e component; for now it
// answers what the start-up asks of it: the certificate in use, none while no component is set up.

#include "programs/fila/FilaRules.h"

#include <optional>

namespace fila {

class TdmNFEF {
public:
    // The configured certificate's CNPJ and expiry; empty when none can be loaded.
    std::optional<TCertificate> Certificate() const { return certificate_; }
    void SetCertificate(std::optional<TCertificate> certificate) { certificate_ = std::move(certificate); }

private:
    std::optional<TCertificate> certificate_;
};

} // namespace fila
