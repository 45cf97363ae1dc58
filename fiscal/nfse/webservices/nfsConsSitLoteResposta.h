#pragma once
// The answer to the batch situation query: batch number, situation code ("1" to "4" of the ABRASF
// scale, "Erro", or a provider's own code), the provider's success text and messages, and the SP
// batch information. The reading is chosen by the provider alone; nothing is raised or shown.

#include "fiscal/nfse/webservices/nfsLeituraResposta.h"

namespace nfse {

class TMsgRetornoSitCollectionItem : public TMsgRetornoItem {
public:
    QString ChaveAcesso; // the NFS-e an Infisc reason belongs to
    QString SitLote;     // Infisc's situation as it came, before the mapping
};
using TMsgRetornoSitCollection = TListaRetorno<TMsgRetornoSitCollectionItem>;

class TInfSit {
public:
    QString NumeroLote;
    QString Situacao;
    QString Sucesso;
    TMsgRetornoSitCollection MsgRetorno;
    TInformacoesLote InformacoesLote;
};

class TretSitLote {
public:
    TretSitLote() = default;
    TretSitLote(const TretSitLote&) = delete;
    TretSitLote& operator=(const TretSitLote&) = delete;

    // The caller puts the answer into Leitor.Arquivo and sets Provedor.
    dfe::TLeitor Leitor;
    TInfSit InfSit;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;

    // The provider reader's result; once per object. An answer with a DOCTYPE gives false and the
    // one message kDoctypeNaoAceito.
    bool LerXml();

private:
    TNovaMensagem Nova() { return NovaMensagem(InfSit.MsgRetorno); }
    TMsgRetornoSitCollectionItem& Ultima() { return InfSit.MsgRetorno.ItemAt(InfSit.MsgRetorno.Count() - 1); }

    bool ReadAbrasf(TLeituraResposta& r);
    bool ReadInfisc(TLeituraResposta& r);
    bool ReadSP(TLeituraResposta& r);
    bool ReadCONAM(TLeituraResposta& r);
    bool ReadEquiplano(TLeituraResposta& r);
    bool ReadEL(TLeituraResposta& r);
};

} // namespace nfse
