#pragma once
// The RPS of the São Paulo layout (proSP, proNotaBlu): one flat RPS element without namespace
// or attributes, whose first child is the signature the NFS-e list computed and stored in the
// model before the run. Whole amounts are written without decimals.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_SP : public TNFSeWClass {
public:
    explicit TNFSeW_SP(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_SP"); }

    // "AliquotaServicos": two to four decimals with "."; proSP writes the fraction of the
    // percentage the model holds, the other providers the percentage; "0" when not positive.
    static QString TextoAliquota(double aliquota, TnfseProvedor provedor);

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    void GerarIntermediario();
};

} // namespace nfse
