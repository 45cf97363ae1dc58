/*
 * Checks the answer with Preparar first, then reads the session hash and the EL messages into
 * InfAbrirSessao; any other provider ends with false before a field is read.
 */
#include "fiscal/nfse/webservices/nfsAbrirSessaoResposta.h"

namespace nfse {

bool TretAbrirSessao::LerXml()
{
    TLeituraResposta r(Leitor);
    TNovaMensagem nova = NovaMensagem(InfAbrirSessao.MsgRetorno);
    if (!r.Preparar(Provedor)) {
        r.Anexar(nova, QString(), kDoctypeNaoAceito);
        return false;
    }
    if (Provedor != TnfseProvedor::proEL) return false;
    return LerProtegido([&] {
        InfAbrirSessao.HashIdentificador = r.Campo(resposta::S("return"));
        r.LerMensagensEL(nova);
        return true;
    });
}

} // namespace nfse
