// The answer readers of the NFS-e services (batch receipt, batch situation, cancellation): any
// text to any provider is read without raising; a text with a DOCTYPE is refused by all three
// with the one message, and a second reading of the same answer reads the same.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "fiscal/nfse/webservices/nfsCancNfseResposta.h"
#include "fiscal/nfse/webservices/nfsConsSitLoteResposta.h"
#include "fiscal/nfse/webservices/nfsEnvLoteResposta.h"

namespace fuzz {

namespace nfse_answers_fuzz {

constexpr int kProvedores = int(nfse::TnfseProvedor::proMegaSoft) + 1;
constexpr rtl::TDateTime kAgora = 45000.5;

// What a reading left, enough to compare two readings of one answer.
struct TLido {
    bool ok = false;
    QStringList campos;
    bool operator==(const TLido&) const = default;
};

template <class T> void Mensagens(QStringList& campos, const nfse::TListaRetorno<T>& lista)
{
    for (int i = 0; i < lista.Count(); ++i) {
        const nfse::TMsgRetornoItem& m = lista.ItemAt(i);
        campos << m.Codigo << m.Mensagem << m.Correcao << m.ChaveNFeRPS.Numero;
    }
}

TLido Envio(nfse::TnfseProvedor provedor, const QString& xml)
{
    nfse::TretEnvLote r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return kAgora; };
    TLido lido;
    lido.ok = r.LerXml();
    lido.campos << r.InfRec.NumeroLote << r.InfRec.Protocolo << r.InfRec.Sucesso
                << QString::number(r.InfRec.DataRecebimento) << QString::number(r.InfRec.ListaChaveNFeRPS.Count());
    Mensagens(lido.campos, r.InfRec.MsgRetorno);
    return lido;
}

TLido Situacao(nfse::TnfseProvedor provedor, const QString& xml)
{
    nfse::TretSitLote r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    TLido lido;
    lido.ok = r.LerXml();
    lido.campos << r.InfSit.NumeroLote << r.InfSit.Situacao << r.InfSit.Sucesso;
    Mensagens(lido.campos, r.InfSit.MsgRetorno);
    return lido;
}

TLido Cancelamento(nfse::TnfseProvedor provedor, const QString& xml)
{
    nfse::TretCancNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return kAgora; };
    TLido lido;
    lido.ok = r.LerXml();
    lido.campos << r.InfCanc.Sucesso << r.InfCanc.Protocolo << r.InfCanc.MsgCanc << QString::number(r.InfCanc.DataHora)
                << QString::number(r.InfCanc.NotasCanceladas.Count());
    Mensagens(lido.campos, r.InfCanc.MsgRetorno);
    return lido;
}

} // namespace nfse_answers_fuzz

using namespace nfse_answers_fuzz;

// Input: the provider byte (its value modulo the providers), then the answer.
int NfseAnswers(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const auto provedor = nfse::TnfseProvedor(data[0] % kProvedores);
    const QString xml = QString::fromUtf8(Bytes(data + 1, size - 1));
    const bool doctype = xml.contains(QLatin1String("<!DOCTYPE"));
    for (TLido (*ler)(nfse::TnfseProvedor, const QString&) : {&Envio, &Situacao, &Cancelamento}) {
        TLido lido;
        try {
            lido = ler(provedor, xml);
            FuzzCheck(lido == ler(provedor, xml), "a second reading reads the same");
        } catch (...) {
            FuzzCheck(false, "an answer reader raised");
        }
        if (doctype) FuzzCheck(!lido.ok && lido.campos.contains(nfse::kDoctypeNaoAceito), "a DOCTYPE is refused");
    }
    return 0;
}

} // namespace fuzz
