#pragma once
// The answer readers' records as one line per filled field, so a table row states the whole
// record it expects: what the row does not name stays empty. Carriage returns show as "\r".

#include "fiscal/nfse/webservices/nfsCancNfseResposta.h"
#include "fiscal/nfse/webservices/nfsConsSitLoteResposta.h"
#include "fiscal/nfse/webservices/nfsEnvLoteResposta.h"
#include "platform/rtl/DateUtils.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace nfse_resposta_apoio {

using nfse::TnfseProvedor;

// Every "now" of the readers in these tests.
inline const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 5, 6) + rtl::EncodeTime(7, 8, 9, 0);

inline QString Data(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), d); }

class TLinhas {
public:
    void Campo(const char* nome, const QString& valor)
    {
        if (!valor.isEmpty()) FLinhas << QLatin1String(nome) + QLatin1Char('=') + valor;
    }
    void Campo(const char* nome, rtl::TDateTime d)
    {
        if (d != 0) Campo(nome, Data(d));
    }
    QString Texto() const
    {
        QString t = FLinhas.join(QLatin1Char('\n'));
        return t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    }

private:
    QStringList FLinhas;
};

inline QString Juntar(std::initializer_list<QString> partes)
{
    QStringList l(partes);
    return l.join(QLatin1Char('/'));
}

inline QString Chave(const nfse::TChaveNFeRPS& c)
{
    const QString t = Juntar({c.InscricaoPrestador, c.Numero, c.CodigoVerificacao, c.NumeroRPS, c.SerieRPS, c.Link});
    return t == QLatin1String("/////") ? QString() : t;
}

// "codigo|mensagem|correcao", then " rps=numero/serie/tipo" and " chave=..." when filled.
inline QString Mensagem(const nfse::TMsgRetornoItem& m)
{
    QString t = m.Codigo + QLatin1Char('|') + m.Mensagem + QLatin1Char('|') + m.Correcao;
    const nfse::TMsgRetornoIdentificacaoRps& rps = m.IdentificacaoRps;
    if (!rps.Numero.isEmpty() || !rps.Serie.isEmpty() || rps.Tipo != nfse::TnfseTipoRPS::trRps)
        t += QStringLiteral(" rps=") + Juntar({rps.Numero, rps.Serie, nfse::NfseTipoRPSToText(rps.Tipo)});
    if (!Chave(m.ChaveNFeRPS).isEmpty()) t += QStringLiteral(" chave=") + Chave(m.ChaveNFeRPS);
    return t;
}

inline void Informacoes(TLinhas& l, const nfse::TInformacoesLote& i)
{
    if (i.NumeroLote.isEmpty() && i.InscricaoPrestador.isEmpty() && i.CPFCNPJRemetente.isEmpty() &&
        i.DataEnvioLote == 0 && i.QtdNotasProcessadas == 0 && i.TempoProcessamento == 0 &&
        i.ValorTotalServicos == rtl::Currency())
        return;
    l.Campo("info",
            Juntar({i.NumeroLote, i.InscricaoPrestador, i.CPFCNPJRemetente,
                    i.DataEnvioLote == 0 ? QString() : Data(i.DataEnvioLote), QString::number(i.QtdNotasProcessadas),
                    QString::number(i.TempoProcessamento), QString::number(i.ValorTotalServicos.ToDouble())}));
}

inline QString Registro(const nfse::TInfRec& r)
{
    TLinhas l;
    l.Campo("lote", r.NumeroLote);
    l.Campo("data", r.DataRecebimento);
    l.Campo("protocolo", r.Protocolo);
    l.Campo("sucesso", r.Sucesso);
    for (int i = 0; i < r.MsgRetorno.Count(); ++i) l.Campo("msg", Mensagem(r.MsgRetorno.ItemAt(i)));
    for (int i = 0; i < r.ListaChaveNFeRPS.Count(); ++i)
        l.Campo("chave", Chave(r.ListaChaveNFeRPS.ItemAt(i).ChaveNFeRPS));
    Informacoes(l, r.InformacoesLote);
    return l.Texto();
}

inline QString Registro(const nfse::TInfSit& s)
{
    TLinhas l;
    l.Campo("lote", s.NumeroLote);
    l.Campo("situacao", s.Situacao);
    l.Campo("sucesso", s.Sucesso);
    for (int i = 0; i < s.MsgRetorno.Count(); ++i) {
        const nfse::TMsgRetornoSitCollectionItem& m = s.MsgRetorno.ItemAt(i);
        QString t = Mensagem(m);
        if (!m.ChaveAcesso.isEmpty()) t += QStringLiteral(" nfse=") + m.ChaveAcesso;
        if (!m.SitLote.isEmpty()) t += QStringLiteral(" sit=") + m.SitLote;
        l.Campo("msg", t);
    }
    Informacoes(l, s.InformacoesLote);
    return l.Texto();
}

inline QString Registro(const nfse::TInfCanc& c)
{
    TLinhas l;
    const nfse::TPedidoCancelamento& p = c.Pedido;
    const nfse::TIdentificacaoNfse& n = p.IdentificacaoNfse;
    const QString pedido =
        Juntar({p.InfID.ID, n.Numero, n.Cnpj, n.InscricaoMunicipal, n.CodigoMunicipio, p.CodigoCancelamento});
    l.Campo("data", c.DataHora);
    l.Campo("confirmacao", c.ConfirmacaoId);
    l.Campo("sucesso", c.Sucesso);
    l.Campo("protocolo", c.Protocolo);
    l.Campo("msgcanc", c.MsgCanc);
    l.Campo("pedido", pedido == QLatin1String("/////") ? QString() : pedido);
    for (int i = 0; i < c.MsgRetorno.Count(); ++i) l.Campo("msg", Mensagem(c.MsgRetorno.ItemAt(i)));
    for (int i = 0; i < c.NotasCanceladas.Count(); ++i) {
        const nfse::TNotasCanceladasCollectionItem& nota = c.NotasCanceladas.ItemAt(i);
        l.Campo("nota", Juntar({nota.NumeroNota, nota.CodigoVerificacao, nota.InscricaoMunicipalPrestador}));
    }
    Informacoes(l, c.InformacoesLote);
    return l.Texto();
}

// One answer as the services read it: a fresh reader, the text, the provider, the test clock.
struct TLeitura {
    bool ok = false;
    QString registro;
};

inline TLeitura LerEnvio(TnfseProvedor provedor, const QString& xml)
{
    nfse::TretEnvLote r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return kAgora; };
    const bool ok = r.LerXml();
    return {ok, Registro(r.InfRec)};
}

inline TLeitura LerSituacao(TnfseProvedor provedor, const QString& xml)
{
    nfse::TretSitLote r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    const bool ok = r.LerXml();
    return {ok, Registro(r.InfSit)};
}

inline TLeitura LerCancelamento(TnfseProvedor provedor, const QString& xml)
{
    nfse::TretCancNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.Relogio = [] { return kAgora; };
    const bool ok = r.LerXml();
    return {ok, Registro(r.InfCanc)};
}

// A row: the provider, the answer, the reader's result and the record expected.
struct TCaso {
    const char* nome;
    TnfseProvedor provedor;
    const char* xml;
    bool ok;
    const char* registro;
};

inline void PrintTo(const TCaso& c, std::ostream* os) { *os << c.nome; }

inline std::string NomeCaso(const ::testing::TestParamInfo<TCaso>& info) { return info.param.nome; }

} // namespace nfse_resposta_apoio
