#pragma once
// EL's session: the opening gives the hash its batch send and the closing carry; every other
// provider has neither call and is refused before anything is sent. The hash is a secret: the
// saved copies and the log hide it.

#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

namespace nfse {

class TNFSeAbrirSessao : public TNFSeWebService {
public:
    explicit TNFSeAbrirSessao(TRvdNFSe* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeAbrirSessao"); }

    // The saved files' prefix; nothing sets it but a caller.
    QString NumeroLote;

    // Also empties the hash of the previous session.
    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // The hash from the answer; true when the provider returned no message.
    bool TratarResposta() override;
    void SaveResponseFiles() override { SaveResponseFilesMasked(); }
    QString FilePrefix() override;
};

class TNFSeFecharSessao : public TNFSeWebService {
public:
    explicit TNFSeFecharSessao(TRvdNFSe* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeFecharSessao"); }

    QString NumeroLote;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // The answer is kept, never judged.
    bool TratarResposta() override;
    void SaveResponseFiles() override { SaveResponseFilesMasked(); }
    QString FilePrefix() override;
};

} // namespace nfse
