#pragma once
// The receipt of a batch send (the batch, test and synchronous sends): batch number, date of
// receipt, protocol, the provider's success text and messages, the SP batch information and the
// NFS-e / RPS keys some providers return at once. The reading is chosen by the provider alone;
// nothing is raised or shown, and the services judge the send from the fields.

#include "fiscal/nfse/webservices/nfsLeituraResposta.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

class TMsgRetornoEnvCollectionItem : public TMsgRetornoItem {};
using TMsgRetornoEnvCollection = TListaRetorno<TMsgRetornoEnvCollectionItem>;

class TChaveNFeRPSCollectionItem {
public:
    TChaveNFeRPS ChaveNFeRPS;
};
using TChaveNFeRPSCollection = TListaRetorno<TChaveNFeRPSCollectionItem>;

class TInfRec {
public:
    QString NumeroLote;
    TDateTime DataRecebimento = 0;
    QString Protocolo;
    QString Sucesso;
    TMsgRetornoEnvCollection MsgRetorno;
    TInformacoesLote InformacoesLote;
    TChaveNFeRPSCollection ListaChaveNFeRPS;
};

class TretEnvLote {
public:
    TretEnvLote() = default;
    TretEnvLote(const TretEnvLote&) = delete;
    TretEnvLote& operator=(const TretEnvLote&) = delete;

    // The caller puts the answer into Leitor.Arquivo and sets Provedor.
    dfe::TLeitor Leitor;
    TInfRec InfRec;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    // "Now" of the providers that date the receipt when it is read.
    std::function<TDateTime()> Relogio = [] { return rtl::Now(); };

    // The provider reader's result; the SOAP faults add their messages whatever it was. Once per
    // object. An answer with a DOCTYPE gives false and the one message kDoctypeNaoAceito.
    bool LerXml();

private:
    TNovaMensagem Nova() { return NovaMensagem(InfRec.MsgRetorno); }
    TChaveNFeRPS& NovaChave() { return InfRec.ListaChaveNFeRPS.NewItem().ChaveNFeRPS; }
    // IssDSF and CTA: the header, read when its "Sucesso" is "true".
    void LerCabecalhoIssDSF(TLeituraResposta& r);
    void LerFaults(TLeituraResposta& r);

    bool ReadAbrasf(TLeituraResposta& r);
    bool ReadSP(TLeituraResposta& r);
    bool ReadIssDSF(TLeituraResposta& r);
    bool ReadCTA(TLeituraResposta& r);
    bool ReadEquiplano(TLeituraResposta& r);
    bool ReadFriburgo(TLeituraResposta& r);
    bool ReadInfisc(TLeituraResposta& r);
    bool ReadEL(TLeituraResposta& r);
    bool ReadNFSeBrasil(TLeituraResposta& r);
    bool ReadGoverna(TLeituraResposta& r);
    bool ReadCONAM(TLeituraResposta& r);
    bool ReadSMARAPD(TLeituraResposta& r);
    bool ReadIPM(TLeituraResposta& r);
    bool ReadGiap(TLeituraResposta& r);
    bool ReadAssessorPublico(TLeituraResposta& r);
};

} // namespace nfse
