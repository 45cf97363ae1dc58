#pragma once
// The answer to an NFS-e cancellation: the confirmation date-time (0: not confirmed), the
// provider's success text, the request echoed back, the messages, the notes reported cancelled
// and the SP batch information. The reading is chosen by the provider alone; nothing is raised or
// shown, and the cancel service judges the outcome from these records.

#include "fiscal/nfse/webservices/nfsLeituraResposta.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

class TMsgRetornoCancCollectionItem : public TMsgRetornoItem {};
using TMsgRetornoCancCollection = TListaRetorno<TMsgRetornoCancCollectionItem>;

class TNotasCanceladasCollectionItem {
public:
    QString NumeroNota;
    QString CodigoVerificacao;
    QString InscricaoMunicipalPrestador;
};
using TNotasCanceladasCollection = TListaRetorno<TNotasCanceladasCollectionItem>;

class TInfCanc {
public:
    TPedidoCancelamento Pedido;
    TDateTime DataHora = 0;
    QString ConfirmacaoId;
    QString Sucesso;
    QString Protocolo;
    QString MsgCanc;
    TMsgRetornoCancCollection MsgRetorno;
    TNotasCanceladasCollection NotasCanceladas;
    TInformacoesLote InformacoesLote;
};

class TretCancNFSe {
public:
    TretCancNFSe() = default;
    TretCancNFSe(const TretCancNFSe&) = delete;
    TretCancNFSe& operator=(const TretCancNFSe&) = delete;

    // The caller puts the answer into Leitor.Arquivo and sets Provedor.
    dfe::TLeitor Leitor;
    TInfCanc InfCanc;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString VersaoLayout; // kept for the caller; no reading depends on it
    // "Now" of the providers whose answer carries no cancellation time.
    std::function<TDateTime()> Relogio = [] { return rtl::Now(); };

    // Once per object; the result carries no verdict. An answer with a DOCTYPE gives false and
    // the one message kDoctypeNaoAceito.
    bool LerXml();

private:
    TNovaMensagem Nova() { return NovaMensagem(InfCanc.MsgRetorno); }
    void LerMensagensAbrasf(TLeituraResposta& r, int nivel);
    // "Numero", "Cnpj", "InscricaoMunicipal" and "CodigoMunicipio" of the current group.
    void LerIdentificacaoNfse(TLeituraResposta& r);
    // SMARAPD and AssessorPublico: a success text without a "no" in it.
    bool LerTextoSucesso(const QString& sucesso);

    bool ReadAbrasf(TLeituraResposta& r);
    bool ReadAbrasfISSNET(TLeituraResposta& r);
    bool ReadAbrasfGINFES(TLeituraResposta& r);
    bool ReadAbrasfDSFSJC(TLeituraResposta& r);
    bool ReadAbrasfGeral(TLeituraResposta& r);
    bool ReadIssDSF(TLeituraResposta& r);
    bool ReadEquiplano(TLeituraResposta& r);
    bool ReadInfisc(TLeituraResposta& r);
    bool ReadEL(TLeituraResposta& r);
    bool ReadCONAM(TLeituraResposta& r);
    bool ReadGoverna(TLeituraResposta& r);
    bool ReadSP(TLeituraResposta& r);
    bool ReadGiap(TLeituraResposta& r);
    bool ReadEgoverneISS(TLeituraResposta& r);
    bool ReadIPM(TLeituraResposta& r);
};

} // namespace nfse
