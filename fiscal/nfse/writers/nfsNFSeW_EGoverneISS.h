#pragma once
// The RPS of the EGoverneISS layout (proEgoverneISS): one flat NotaFiscal record whose elements
// carry fixed prefixes of three levels ("rgm:" the record, "rgm1:" its fields, "rgm2:" the
// taker's) instead of the provider's; no element has an Id or a description.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_EGoverneISS : public TNFSeWClass {
public:
    explicit TNFSeW_EGoverneISS(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_EGoverneISS"); }

    // A country other than Brazil; the name is compared without regard to case and accents.
    static bool PaisEstrangeiro(const QString& pais);

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    // One element without Id or description.
    void CampoSimples(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, int ocorrencias,
                      const QVariant& valor)
    {
        Campo(tipo, "", tag, min, max, ocorrencias, valor, "");
    }
};

} // namespace nfse
