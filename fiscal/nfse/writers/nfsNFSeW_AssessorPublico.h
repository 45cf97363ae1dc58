#pragma once
// The RPS of the AssessorPublico layout (proAssessorPublico): a flat NOTA record of upper-case
// tags with the list of services. The provider declares every field of one character, so each
// record carries size alerts; the values go whole all the same.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

// The class keeps the provider's own spelling, with one "s".
class TNFSeW_AssesorPublico : public TNFSeWClass {
public:
    explicit TNFSeW_AssesorPublico(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_AssesorPublico"); }

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void C(dfe::TdfeTipoCampo tipo, const char* tag, const QVariant& valor)
    {
        Campo(tipo, "", tag, 1, 1, 1, valor, "");
    }
};

} // namespace nfse
