#pragma once
// The RPS of version 1 of the ABRASF layout. Many providers of the layout deviate from it in
// small ways (an element left out, required, renamed or filtered); each deviation is decided by
// Provedor where it applies, from the lists of ProvidersABRASFv1.h.

#include "fiscal/nfse/writers/ProviderSet.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "platform/rtl/Currency.h"

#include <QVariant>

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
    bool Em(const TnfseProvedores& provedores) const { return provedores.Contem(Provedor); }
    // Amounts of two decimals go rounded to the cent, halves away from zero, as the money is.
    static double Reais(rtl::Currency c);
    // One prefixed element; the texts of the alerts are UTF-8.
    void Campo(dfe::TdfeTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
               const QVariant& valor, const char* descricao);
    void Grupo(const char* tag);
    // Cpf for up to 11 digits, else Cnpj, in a CpfCnpj group.
    void GerarCpfCnpj(const char* id, const QString& digitos);

    void GerarIdentificacaoRps();
    void GerarValores();
    void GerarServico();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarConstrucaoCivil();
    void GerarCondicaoPagamento();
};

} // namespace nfse
