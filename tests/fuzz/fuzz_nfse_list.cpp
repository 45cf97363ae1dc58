// The answers that carry NFS-e: any bytes, as the raw answer of any provider under any of the
// provider's removal switches, are extracted and read as a list without raising; a DOCTYPE left
// in the extracted text is refused with the one message, and a second reading reads the same.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

namespace fuzz {

namespace nfse_list_fuzz {

constexpr int kProvedores = int(nfse::TnfseProvedor::proMegaSoft) + 1;

struct TLido {
    bool ok = false;
    QStringList campos;
    bool operator==(const TLido&) const = default;
};

TLido Ler(nfse::TnfseProvedor provedor, const QString& xml)
{
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return 45000.5; };
    TLido lido;
    lido.ok = r.LerXml();
    const nfse::TListaNFSe& l = r.ListaNFSe;
    lido.campos << r.Protocolo << r.Situacao << l.Sucesso << l.ChaveNFeRPS.Numero;
    for (int i = 0; i < l.CompNfse.Count(); ++i) {
        const nfse::TNFSe& n = l.CompNfse.ItemAt(i).NFSe;
        lido.campos << n.Numero << n.XML << n.NumeroLote << QString::number(n.dhRecebimento);
    }
    for (int i = 0; i < l.MsgRetorno.Count(); ++i)
        lido.campos << l.MsgRetorno.ItemAt(i).Codigo << l.MsgRetorno.ItemAt(i).Mensagem;
    return lido;
}

// One component and one call object for the whole run: the extraction keeps nothing between
// answers but the switches set for each.
nfse::TNFSeWebService& Servico()
{
    static nfse::TRvdNFSe componente;
    static nfse::TNFSeWebService servico(&componente);
    return servico;
}

} // namespace nfse_list_fuzz

using namespace nfse_list_fuzz;

// Input: the provider byte (modulo the providers), the switches byte (tab, line breaks,
// ampersand, line-break tag, accents), then the raw answer.
int NfseListAnswers(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const auto provedor = nfse::TnfseProvedor(data[0] % kProvedores);
    nfse::TNFSeWebService& ws = Servico();
    nfse::TGeralConfNFSe& g = ws.ConfiguracoesNFSe.Geral();
    g.Remover_Tabulacao = data[1] & 1;
    g.Remover_QuebradeLinhaRetorno = data[1] & 2;
    g.Remover_EComercial = data[1] & 4;
    g.Remover_TagQuebradeLinhaUnica = data[1] & 8;
    g.RetirarAcentos = data[1] & 16;
    ws.Provedor = provedor;
    try {
        ws.RetornoWS = QString::fromUtf8(Bytes(data + 2, size - 2));
        const QString xml = ws.ExtractResponse(QString(), QString());
        const TLido lido = Ler(provedor, xml);
        FuzzCheck(lido == Ler(provedor, xml), "a second reading reads the same");
        if (xml.contains(QLatin1String("<!DOCTYPE")))
            FuzzCheck(!lido.ok && lido.campos.contains(nfse::kDoctypeNaoAceito), "a DOCTYPE is refused");
    } catch (...) {
        FuzzCheck(false, "the extraction or the list reader raised");
    }
    return 0;
}

} // namespace fuzz
