#pragma once
// The RPS of the Agili layout (proAgili, proAgiliv2): the root Rps with the namespace of the
// sending schema around one InfDeclaracaoPrestacaoServico. Two generations share the writer:
// VersaoNFSe ve100 writes the first one (negative codes inside small Codigo/Descricao groups),
// any other version the later one (ABRASF codes as plain elements); a few elements belong to
// ve200 alone.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_Agili : public TNFSeWClass {
public:
    explicit TNFSeW_Agili(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Agili"); }

    // The provider's CNAE: seven digits as 99.9.9-9.99, any other count of digits bare.
    static QString FormatoCnae(const QString& cnae);
    // An item's service code from its digits: 0107 gives 1.07, 1401 gives 14.01, 5 stays 5,
    // none (or no number) gives 0.
    static QString CodigoItem(const QString& codigo);
    // The element of the activity code by the provider's municipality.
    static const char* TagAtividade(const QString& codigoMunicipio);

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    bool V100() const { return VersaoNFSe == TVersaoNFSe::ve100; }
    void GerarRps();
    void GerarPrestador();
    void GerarTomador();
    void GerarEnderecoTomador();
    void GerarIntermediario();
    void GerarRegime();
    void GerarIndicadores();
    void GerarValores();
    void GerarServicos();
    // A Codigo/Descricao group of the first generation; the description always goes empty.
    void GrupoCodigo(const char* grupo, const QString& codigo, int ocorrencias);
};

} // namespace nfse
