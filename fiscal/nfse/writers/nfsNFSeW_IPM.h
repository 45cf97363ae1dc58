#pragma once
// The RPS of the IPM layout (proIPM): a plain nfse document without namespace or prefix, amounts
// with a decimal comma. The same writer cancels: a document with Status srCancelado is the RPS
// that cancels its NFS-e, marked by "situacao" C and the note's number, without the taker's
// address flag and the payment.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_IPM : public TNFSeWClass {
public:
    explicit TNFSeW_IPM(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_IPM"); }

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarRps();
    void GerarNf();
    void GerarPrestador();
    void GerarTomador();
    void GerarItens();
    void GerarFormaPagamento();
};

} // namespace nfse
