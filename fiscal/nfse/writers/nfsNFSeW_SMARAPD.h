#pragma once
// The RPS of the SMARAPD layout (proSMARAPD): a tbnfd document with one flat nfd record of
// lower-case tags, never prefixed, amounts with the decimal comma. The provider takes the
// record as it stands, the doubled taker type and deduction pair included.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_SMARAPD : public TNFSeWClass {
public:
    explicit TNFSeW_SMARAPD(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_SMARAPD"); }

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    void GerarFaturas();
    void GerarServicos();
    void GerarTransporteTributos();
    void C(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, const QVariant& valor)
    {
        Campo(tipo, "", tag, min, max, 1, valor, "");
    }
};

} // namespace nfse
