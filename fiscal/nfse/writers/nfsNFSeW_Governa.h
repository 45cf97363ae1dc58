#pragma once
// The RPS of the Governa layout (proGoverna): the batch envelope LoteRps with the provider's
// credentials around one Rps, whose record of short names carries Prefixo3 while the groups
// carry Prefixo4. Amounts go with the decimal comma; the municipality 3104007 has versions of
// its own.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_Governa : public TNFSeWClass {
public:
    explicit TNFSeW_Governa(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Governa"); }

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarRecolhimento();
    void GerarItens();
    // One record element: Prefixo3, no Id; the group prefix comes back after it.
    void CampoRegistro(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, int ocorrencias,
                       const QVariant& valor, const char* descricao = "");
};

} // namespace nfse
