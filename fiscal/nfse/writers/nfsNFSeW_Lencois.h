#pragma once
// The RPS of the Lencois layout (proLencois, version 1.1): a Nota document with the provider's
// namespace (the service schema's), the note's number and date, the taker, the service text and
// the values; the federal taxes of a Simples Nacional provider go only as retentions.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_Lencois : public TNFSeWClass {
public:
    explicit TNFSeW_Lencois(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Lencois"); }

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    void GerarValores();
    void C(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, int ocorrencias, const QVariant& valor)
    {
        Campo(tipo, "", tag, min, max, ocorrencias, valor, "");
    }
};

} // namespace nfse
