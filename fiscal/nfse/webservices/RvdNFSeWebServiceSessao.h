#pragma once
// EL's session: the opening gives the hash its batch send and the closing carry; every other
// provider has neither call and is refused before anything is sent. The hash is a secret: the
// saved copies and the log hide it.

#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

#include <functional>

namespace nfse {

// What the two calls share: the file prefix and the request built around the generator's body.
class TNFSeSessao : public TNFSeWebService {
public:
    using TNFSeWebService::TNFSeWebService;

    // The saved files' prefix; nothing sets it but a caller.
    QString NumeroLote;

protected:
    QString FilePrefix() override;
    // The answers carry the hash: their copies hide it too.
    void SaveResponseFiles() override { SaveResponseFilesMasked(); }
    static void MontarPedidoSessao(TNFSeSessao& ws, const TParamEnvelope& p, const QString& schema, bool assinar,
                                   const QString& rotulo, const std::function<QString(TNFSeG&)>& corpo);
};

class TNFSeAbrirSessao : public TNFSeSessao {
public:
    explicit TNFSeAbrirSessao(TRvdNFSeBase* AOwner) : TNFSeSessao(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeAbrirSessao"); }

    // Also empties the hash of the previous session.
    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // The hash from the answer; true when the provider returned no message.
    bool TratarResposta() override;
};

class TNFSeFecharSessao : public TNFSeSessao {
public:
    explicit TNFSeFecharSessao(TRvdNFSeBase* AOwner) : TNFSeSessao(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeFecharSessao"); }

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // The answer is kept, never judged.
    bool TratarResposta() override;
};

} // namespace nfse
