#pragma once
// The RPS of version 2 of the ABRASF layout: a declaration of service that carries the RPS
// identification, the competence, the service, the parties and the tax indicators. Its providers'
// deviations are decided by Provedor where they apply, from the lists of ProvidersABRASFv2.h.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_ABRASFv2 : public TNFSeWClass {
public:
    explicit TNFSeW_ABRASFv2(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_ABRASFv2"); }

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    bool DefTiposPorProvedor() const override;
    void AjustarAtributo() override;
    bool AtributoNaRaiz() const override;
    void DefinirID() override;
    void GerarCorpo() override;

private:
    void GerarRps();
    void GerarCompetencia();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediario();
    void GerarIndicadores();

    void GerarServico();
    void GerarValores();
    void GerarListaServicos();
    void GerarValoresServico();
    // PIS, COFINS, INSS, IR and CSLL of the document's amounts or of one item, all of one occurrence.
    template <class V> void GerarRetencoesFederais(const V& v, int ocorrencias);
};

} // namespace nfse
