#pragma once
// The answer to the opening of a provider session (EL alone has one): the session hash and the
// provider's messages. Nothing is raised or shown.

#include "fiscal/nfse/webservices/nfsLeituraResposta.h"

namespace nfse {

class TMsgRetornoAbreSessaoCollectionItem : public TMsgRetornoItem {};
using TMsgRetornoAbreSessaoCollection = TListaRetorno<TMsgRetornoAbreSessaoCollectionItem>;

class TInfAbrirSessao {
public:
    QString HashIdentificador;
    TMsgRetornoAbreSessaoCollection MsgRetorno;
};

class TretAbrirSessao {
public:
    TretAbrirSessao() = default;
    TretAbrirSessao(const TretAbrirSessao&) = delete;
    TretAbrirSessao& operator=(const TretAbrirSessao&) = delete;

    // The caller puts the answer into Leitor.Arquivo and sets Provedor.
    dfe::TLeitor Leitor;
    TInfAbrirSessao InfAbrirSessao;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;

    // False for any provider but EL, without reading; an answer with a DOCTYPE gives false and
    // the one message kDoctypeNaoAceito.
    bool LerXml();
};

} // namespace nfse
