#pragma once
// The RPS of the ISSDSF layout (proIssDSF, proCTA): one flat RPS element whose first child is a
// SHA-1 signature the writer computes itself, municipalities as TOM (SIAFI) codes with names.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_ISSDSF : public TNFSeWClass {
public:
    explicit TNFSeW_ISSDSF(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_ISSDSF"); }

    // The codes of the last RPS written: "N" or "C", and the collection code "A", "R" or empty.
    QString Situacao;
    QString TipoRecolhimento;

    // The text the signature hashes: eleven fixed-width pieces, 94 characters (93 when the ISS
    // is a substitution, which has no letter).
    QString TextoAssinatura() const;
    // SHA-1 of that text, one byte per character, as 40 lower-case hexadecimal digits.
    QString Assinatura() const;

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    void GerarServico();
    void GerarContatos();
    void GerarDeducoes();
    void GerarItens();
    // The TOM code of an IBGE code; empty when the text is no whole number or has no row.
    static QString CodigoSiafi(const QString& ibge, int* codigo);
};

} // namespace nfse
