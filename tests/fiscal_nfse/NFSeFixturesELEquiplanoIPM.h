#pragma once
// The EL, Equiplano and IPM RPS on the shared reference documents: what each layout needs beyond
// them (the provider's address and contact, item amounts, a one-character series, the NFS-e
// number a cancellation names, instalments) and their own table of reviewed golden files.

#include "NFSeFixtures.h"

namespace nfse_fixtures {

inline constexpr const char* kNumeroNfseIPM = "4512";

// The provider's side, which these layouts write and the ABRASF fixtures leave empty.
inline void PreencherPrestador(TNFSe& n)
{
    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = QStringLiteral("Sistemas Mirav Ltda");
    p.NomeFantasia = QStringLiteral("Mirav");
    p.Endereco.TipoLogradouro = QStringLiteral("Avenida");
    p.Endereco.Endereco = QStringLiteral("Paulista");
    p.Endereco.Numero = QStringLiteral("1000");
    p.Endereco.Complemento = QStringLiteral("Conjunto 12");
    p.Endereco.Bairro = QStringLiteral("Bela Vista");
    p.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    p.Endereco.UF = QStringLiteral("SP");
    p.Endereco.CEP = QStringLiteral("01310-100");
    p.Contato.Telefone = QStringLiteral("(11) 3232-1010");
    p.Contato.Email = QStringLiteral("nfse@mirav.com.br");
}

// Each item with the amounts of a service of its own.
inline void ValoresItens(TNFSe& n)
{
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
        it.ValorServicos = it.ValorTotal;
        it.BaseCalculo = it.ValorTotal;
        it.Aliquota = 5;
        it.ValorIss = Currency(it.ValorTotal.ToDouble() * 0.05);
        if (it.Discriminacao.isEmpty()) it.Discriminacao = it.Descricao;
    }
}

inline void PreencherEL(TNFSe& n, TModelo modelo)
{
    Preencher(n, modelo);
    PreencherPrestador(n);
    n.Servico.CodigoCnae = QStringLiteral("6201501");
    ValoresItens(n);
}

// Completo: no item; Itens: the first two, with a deduction; TomadorExterior: a foreign
// document beside the taker's tax number.
inline void PreencherEquiplano(TNFSe& n, TModelo modelo)
{
    Preencher(n, modelo);
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    n.Servico.Valores.Aliquota = 5;
    n.Tomador.Endereco.xPais = QStringLiteral("Brasil");
    switch (modelo) {
    case TModelo::Completo: n.Servico.ItemServico.Clear(); break;
    case TModelo::Itens: {
        n.Servico.ItemServico.Clear();
        const struct {
            const char* descricao;
            double quantidade, unitario;
        } itens[] = {{"Instalação do servidor", 1, 600}, {"Treinamento (horas)", 2, 240}};
        for (const auto& i : itens) {
            TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
            item.Descricao = QString::fromUtf8(i.descricao);
            item.Quantidade = Currency(i.quantidade);
            item.ValorUnitario = Currency(i.unitario);
            item.ValorTotal = Currency(i.quantidade * i.unitario);
        }
        ValoresItens(n);
        n.Servico.Valores.ValorServicos = Currency(1080);
        n.Servico.Valores.ValorDeducoes = Currency(80);
        n.Servico.Valores.BaseCalculo = Currency(1000);
        n.Servico.Valores.ValorIss = Currency(50);
        n.Servico.Valores.ValorLiquidoNfse = Currency(987.75);
        n.Servico.Valores.JustificativaDeducao = QStringLiteral("Materiais aplicados");
        break;
    }
    case TModelo::TomadorExterior:
        n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123456789");
        n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = QStringLiteral("EIN 12-3456789");
        n.Tomador.Endereco.xPais = QStringLiteral("Estados Unidos");
        break;
    default: break;
    }
}

// One document paid in instalments for issuing and, with cancelado, for cancelling the NFS-e it
// became.
inline void PreencherIPM(TNFSe& n, bool cancelado)
{
    Preencher(n, TModelo::Parcelas);
    PreencherPrestador(n);
    n.Numero = QString::fromLatin1(kNumeroNfseIPM);
    n.DataEmissaoRps = n.DataEmissao;
    if (cancelado) n.Status = TnfseStatusRPS::srCancelado;
    TDadosServico& s = n.Servico;
    s.CodigoTributacaoMunicipio.clear();
    s.MunicipioIncidencia = 3550308;
    s.Valores.Aliquota = 5;
    TItemServicoCollectionItem& it = s.ItemServico[0];
    it.ItemListaServico = s.ItemListaServico;
    it.ValorServicos = it.ValorTotal;
    it.TipoUnidade = TnfseUnidade::unCodigo1;
    TDadosTomador& t = n.Tomador;
    t.Endereco.EnderecoInformado = true;
    t.Contato.DDD = QStringLiteral("11");
    t.Contato.Telefone = QStringLiteral("33334444");
}

struct TCasoGoldenMunicipal {
    TLayOutXML layout;
    TModelo modelo; // IPM: Cancelado is the cancelling RPS, anything else the issuing one
    const char* prefixo4;
    const char* arquivo; // under golden/; its alerts beside it, in the same name with ".alerts"
};

inline constexpr TCasoGoldenMunicipal kCasosGoldenMunicipais[] = {
    {TLayOutXML::loEL, TModelo::Completo, "el:", "el/EL-full-prefixed.xml"},
    {TLayOutXML::loEL, TModelo::Itens, "", "el/EL-items.xml"},
    {TLayOutXML::loEquiplano, TModelo::Completo, "es:", "equiplano/Equiplano-no-item.xml"},
    {TLayOutXML::loEquiplano, TModelo::Itens, "", "equiplano/Equiplano-two-items-deductions.xml"},
    {TLayOutXML::loEquiplano, TModelo::TomadorExterior, "", "equiplano/Equiplano-taker-abroad.xml"},
    {TLayOutXML::loIPM, TModelo::Completo, "", "ipm/IPM-issue.xml"},
    {TLayOutXML::loIPM, TModelo::Cancelado, "", "ipm/IPM-cancel.xml"},
};

inline TnfseProvedor ProvedorMunicipal(TLayOutXML layout)
{
    switch (layout) {
    case TLayOutXML::loEL: return TnfseProvedor::proEL;
    case TLayOutXML::loEquiplano: return TnfseProvedor::proEquiplano;
    default: return TnfseProvedor::proIPM;
    }
}

inline void PreencherMunicipal(TNFSe& n, TLayOutXML layout, TModelo modelo)
{
    switch (layout) {
    case TLayOutXML::loEL: PreencherEL(n, modelo); break;
    case TLayOutXML::loEquiplano: PreencherEquiplano(n, modelo); break;
    default: PreencherIPM(n, modelo == TModelo::Cancelado); break;
    }
}

// One run through the facade with the provider's settings on a document already filled.
inline TEscrita EscreverMunicipal(TNFSe& n, TLayOutXML layout, const char* prefixo4 = "")
{
    TNFSeW w(&n);
    w.SetLayOutXML(layout);
    Configurar(w.NFSeWClass(), ProvedorMunicipal(layout), prefixo4);
    return Escrever(n, w);
}

inline TEscrita EscreverMunicipal(const TCasoGoldenMunicipal& c)
{
    TNFSe n;
    PreencherMunicipal(n, c.layout, c.modelo);
    return EscreverMunicipal(n, c.layout, c.prefixo4);
}

} // namespace nfse_fixtures
