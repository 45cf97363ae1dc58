#pragma once
// The list answers' reader as one line per filled field, as the other answer readers' tests write
// their records, and the hand-written NFS-e groups the list tests share.

#include "NFSeRespostaSupport.h"
#include "fiscal/nfse/webservices/nfsLerListaNFSe.h"

namespace nfse_lista_apoio {

using namespace nfse_resposta_apoio;

// One ABRASF version 2 NFS-e with its RPS, as a "CompNfse" group.
inline QString CompNfse(const QString& numero, const QString& rps, const QString& serie = QStringLiteral("A"),
                        const QString& extra = QString())
{
    return QStringLiteral("<CompNfse><Nfse versao=\"2.02\"><InfNfse Id=\"n%1\"><Numero>%1</Numero>"
                          "<CodigoVerificacao>CV%1</CodigoVerificacao><DataEmissao>2024-05-02T08:15:00</DataEmissao>"
                          "%4<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
                          "<Numero>%2</Numero><Serie>%3</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
                          "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
                          "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>")
        .arg(numero, rps, serie, extra);
}

inline QString Nota(const nfse::TNFSe& n)
{
    return Juntar({n.Numero, n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie, n.NumeroLote, n.Protocolo,
                   n.Situacao, n.dhRecebimento == 0 ? QString() : Data(n.dhRecebimento),
                   n.Cancelada == nfse::TnfseSimNao::snSim ? QStringLiteral("cancelada") : QString()});
}

inline QString Registro(const nfse::TRetornoNFSe& r)
{
    TLinhas l;
    l.Campo("protocolo", r.Protocolo);
    l.Campo("situacao", r.Situacao);
    l.Campo("sucesso", r.ListaNFSe.Sucesso);
    l.Campo("chave", Chave(r.ListaNFSe.ChaveNFeRPS));
    for (int i = 0; i < r.ListaNFSe.CompNfse.Count(); ++i) l.Campo("nota", Nota(r.ListaNFSe.CompNfse.ItemAt(i).NFSe));
    for (int i = 0; i < r.ListaNFSe.MsgRetorno.Count(); ++i) l.Campo("msg", Mensagem(r.ListaNFSe.MsgRetorno.ItemAt(i)));
    return l.Texto();
}

inline TLeitura LerLista(TnfseProvedor provedor, const QString& xml)
{
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return kAgora; };
    const bool ok = r.LerXml();
    return {ok, Registro(r)};
}

} // namespace nfse_lista_apoio
