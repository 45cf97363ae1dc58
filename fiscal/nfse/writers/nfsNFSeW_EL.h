#pragma once
// The RPS of the EL layout (proEL): an unprefixed Rps root whose every element carries Prefixo4,
// an Id of 15 characters from the RPS number and series, the layout's own withheld-ISS codes and
// place of service, and one Servico group per service item.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TEndereco;

class TNFSeW_EL : public TNFSeWClass {
public:
    explicit TNFSeW_EL(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_EL"); }

    // The Municipio element: xMunicipio when given, else the city of the IBGE code without its
    // state, with only the letters a to z raised.
    static QString NomeMunicipio(const TEndereco& e);

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediario();
    void GerarServicos();
    void GerarValores();
    // The address and contact groups; the ids run from primeiroId.
    void GerarEndereco(const TEndereco& e, int primeiroId);
    void GerarContato(const QString& telefone, const QString& email, int primeiroId);
};

} // namespace nfse
