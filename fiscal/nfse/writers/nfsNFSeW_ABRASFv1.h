#pragma once
// The RPS of version 1 of the ABRASF layout. Many providers of the layout deviate from it in
// small ways (an element left out, required, renamed or filtered); each deviation is decided by
// Provedor where it applies, from the lists of ProvidersABRASFv1.h.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_ABRASFv1 : public TNFSeWClass {
public:
    explicit TNFSeW_ABRASFv1(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_ABRASFv1"); }

protected:
    const TMoldura* Moldura() const override;
    bool DefTiposPorProvedor() const override;
    void AjustarAtributo() override;
    bool AtributoNaRaiz() const override;
    void DefinirID() override;
    void GerarCorpo() override;

private:
    void GerarIdentificacaoRps();
    void GerarValores();
    void GerarServico();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarCondicaoPagamento();
};

} // namespace nfse
