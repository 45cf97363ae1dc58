#pragma once
// The RPS of the Giap layout (proGiap): a notaFiscal document of camel-case tags in four groups
// (the provider's identification, the place of service, the taker, the service detail with one
// line for the whole service), amounts with the decimal point.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_Giap : public TNFSeWClass {
public:
    explicit TNFSeW_Giap(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Giap"); }

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarPrestador();
    void GerarLocalServico();
    void GerarTomador();
    void GerarDetalhe();
    void C(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, const QVariant& valor)
    {
        Campo(tipo, "", tag, min, max, 1, valor, "");
    }
};

} // namespace nfse
