#pragma once
// The answer of an NFS-e service that may carry issued NFS-e, messages or both (generate,
// synchronous send, batch query, query by RPS, NFS-e query, cancellation, substitution): every
// NFS-e group read by the layout reader into a model of its own, the messages, the provider's
// success text and key, and the answer's protocol and batch situation. The reading is chosen by
// the provider alone; nothing is raised or shown, and the services judge the call.

#include "fiscal/nfse/webservices/nfsLeituraResposta.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

class TLerListaNFSeCollectionItem {
public:
    TNFSe NFSe;
    TConfirmacaoCancelamento NfseCancelamento;
    TSubstituicaoNfse NfseSubstituicao;
};
using TLerListaNFSeCollection = TListaRetorno<TLerListaNFSeCollectionItem>;

class TMsgRetornoNFSeCollectionItem : public TMsgRetornoItem {};
using TMsgRetornoNFSeCollection = TListaRetorno<TMsgRetornoNFSeCollectionItem>;

class TListaNFSe {
public:
    TLerListaNFSeCollection CompNfse;
    TMsgRetornoNFSeCollection MsgRetorno;
    QString Sucesso;
    TChaveNFeRPS ChaveNFeRPS;
};

class TRetornoNFSe {
public:
    TRetornoNFSe() = default;
    TRetornoNFSe(const TRetornoNFSe&) = delete;
    TRetornoNFSe& operator=(const TRetornoNFSe&) = delete;

    // The caller puts the answer into Leitor.Arquivo and sets the three inputs below.
    dfe::TLeitor Leitor;
    TListaNFSe ListaNFSe;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    bool TabServicosExt = false;
    QString PathIniCidades;
    // Of the answer's root group: "0" and "4" when it has none, empty without a root.
    QString Protocolo;
    QString Situacao;
    // "Now" of the steps that date what they read; only its date is used.
    std::function<TDateTime()> Relogio = [] { return rtl::Now(); };

    // True unless an NFS-e group was refused last or a provider step said otherwise; a text that
    // does not convert ends the reading with false, keeping what was read. An answer with a
    // DOCTYPE gives false and the one message kDoctypeNaoAceito.
    bool LerXml();

private:
    TNovaMensagem Nova() { return NovaMensagem(ListaNFSe.MsgRetorno); }
    TNFSe& PrimeiraNFSe();
    TDateTime Hoje() const;

    // The root, its answer-level values and the level of the NFS-e groups; false without a root.
    bool LerRaiz(TLeituraResposta& r);
    int EscolherNivel(TLeituraResposta& r);
    void LerNotas(TLeituraResposta& r, int nivel);
    void LerNota(TLeituraResposta& r, const QString& grupo);
    void Presets(TLeituraResposta& r, const QString& grupo, TNFSe& nfse);
    QString XmlDaNota(const QString& grupo) const;

    void LerMensagensComuns(TLeituraResposta& r);
    // After the NFS-e groups, when there was a root.
    void LerProTecnos();
    void LerCTA(TLeituraResposta& r);
    void LerISSDigital(TLeituraResposta& r);
    // After the common messages.
    void LerNFSeBrasil(TLeituraResposta& r);
    void LerGoverna(TLeituraResposta& r);
    void LerEgoverneISS(TLeituraResposta& r);
    void LerChavesSP(TLeituraResposta& r);
    void LerNotaBlu(TLeituraResposta& r);
    void LerCONAM(TLeituraResposta& r);
    void LerTresCampos(TLeituraResposta& r, int nivel);
    void LerEL(TLeituraResposta& r);
    void LerIPM(TLeituraResposta& r);
    void LerGiap(TLeituraResposta& r);
    void LerIIBrasil(TLeituraResposta& r);
    void LerWebFisco(TLeituraResposta& r);

    bool FResult = true;
    QString FNumeroLote;
    TDateTime FDataRecebimento = 0;
    QString FVersaoXML;
};

// The k-th element of a name in one text for k = 1, 2, 3... in turn, as TLeitor.rExtrai finds it
// (the k-th is sought after the first k - 1 closing tags), each search going on where the previous
// one stopped: a list of n groups is read in one walk.
class TOcorrencias {
public:
    TOcorrencias(const QString& texto, const QString& nome);
    // k never decreases between calls; empty when not found.
    QString Item(int k);

private:
    qsizetype FimFechamento(QStringView s, qsizetype de) const;

    QString FTexto, FNome, FFecha, FFechaNs;
    int FPulados = 0;
    qsizetype FPosicao = 0;
    bool FEsgotado = false;
};

} // namespace nfse
