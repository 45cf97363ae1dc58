#pragma once
// The Governa, CONAM and EGoverneISS records on the shared reference documents: what these
// layouts carry beyond them (the provider's key and address, the collection regime, the extra
// e-mails and federal rates, the taker's city and country) and their table of reviewed golden
// files.

#include "NFSeFixtures.h"

namespace nfse_fixtures {

// The providers' keys: 30 characters for Governa, 36 for EGoverneISS.
inline constexpr const char* kChaveGoverna = "GOV0123456789ABCDEFGHIJKLMNOPQ";
inline constexpr const char* kChaveEGoverne = "0f8fad5b-d9cb-469f-a165-70867728950e";

enum class TVariante {
    Nenhuma,
    Regime,     // Governa: a collection regime of its own (RegRec/FrmRec)
    Consumidor, // CONAM: a sale to an unnamed consumer, served at the provider's address
};

inline void PreencherRegistro(TNFSe& n, TModelo modelo, TVariante variante, const char* municipio = "3550308")
{
    Preencher(n, modelo);
    n.DataEmissaoRps = rtl::DateOf(n.DataEmissao);
    n.CodigoVerificacao = QStringLiteral("AB12CD");
    n.TipoRecolhimento = QStringLiteral("A");
    n.Producao = TnfseSimNao::snNao;
    n.Servico.Valores.Aliquota = 5;
    n.Servico.Valores.ValorDeducoes = Currency(100);
    n.Servico.Valores.JustificativaDeducao = QStringLiteral("Material aplicado;NF 881");
    n.Servico.Valores.DescricaoOutrasRetencoes = QStringLiteral("Nenhuma");
    n.PrestadorServico.RazaoSocial = QStringLiteral("Sistemas Mirav Ltda");
    TEndereco& p = n.PrestadorServico.Endereco;
    p.TipoLogradouro = QStringLiteral("Avenida");
    p.Endereco = QStringLiteral("Avenida Paulista");
    p.Numero = QStringLiteral("1000");
    p.Bairro = QStringLiteral("Bela Vista");
    p.CodigoMunicipio = QString::fromLatin1(municipio);
    p.xMunicipio = QStringLiteral("Olho d'Água");
    p.UF = QStringLiteral("MG");
    p.CEP = QStringLiteral("01310-100");
    TDadosTomador& t = n.Tomador;
    if (modelo != TModelo::TomadorVazio) {
        t.Endereco.TipoLogradouro = QStringLiteral("Rua");
        t.Endereco.xMunicipio = QStringLiteral("São Paulo");
        t.Endereco.xPais = QStringLiteral("Brasil");
    }
    switch (variante) {
    case TVariante::Nenhuma: break;
    case TVariante::Regime:
        n.RegRec = TnfseRegRec::regMovimento;
        n.FrmRec = TnfseFrmRec::frmNormal;
        n.Competencia = QStringLiteral("01/03/2026");
        n.Servico.UFPrestacao = QStringLiteral("SP");
        n.Servico.Valores.ValorRepasse = Currency(12.5);
        break;
    case TVariante::Consumidor:
        t.IdentificacaoTomador.CpfCnpj = QStringLiteral("consumidor");
        n.LogradouLocalPrestacaoServico = TnfseLogradouroLocalPrestacaoServico::llpPrestador;
        break;
    }
}

enum class TLayoutRegistro { Governa, CONAM, EGoverneISS };

struct TCasoGoldenRegistro {
    TLayoutRegistro layout;
    TModelo modelo;
    TVariante variante;
    const char* municipio; // the provider's
    const char* arquivo;
};

inline constexpr TCasoGoldenRegistro kCasosGoldenRegistros[] = {
    {TLayoutRegistro::Governa, TModelo::Completo, TVariante::Regime, "3104007", "governa/Governa-3104007-regime.xml"},
    {TLayoutRegistro::Governa, TModelo::Itens, TVariante::Nenhuma, "3550308", "governa/Governa-items.xml"},
    {TLayoutRegistro::Governa, TModelo::IssRetido, TVariante::Regime, "3550308", "governa/Governa-regime.xml"},
    {TLayoutRegistro::CONAM, TModelo::Completo, TVariante::Nenhuma, "3550308", "conam/CONAM-full.xml"},
    {TLayoutRegistro::CONAM, TModelo::IssRetido, TVariante::Consumidor, "3550308", "conam/CONAM-consumer.xml"},
    {TLayoutRegistro::EGoverneISS, TModelo::Completo, TVariante::Nenhuma, "3550308",
     "egoverneiss/EGoverneISS-taker.xml"},
    {TLayoutRegistro::EGoverneISS, TModelo::TomadorVazio, TVariante::Nenhuma, "3550308",
     "egoverneiss/EGoverneISS-no-taker.xml"},
};

// The layout's reference document: the keys, and for CONAM two extra e-mails and two rates.
inline void PreencherRegistro(TNFSe& n, const TCasoGoldenRegistro& c)
{
    PreencherRegistro(n, c.modelo, c.variante, c.municipio);
    switch (c.layout) {
    case TLayoutRegistro::Governa: n.Prestador.ChaveAcesso = QString::fromLatin1(kChaveGoverna); break;
    case TLayoutRegistro::EGoverneISS: n.Prestador.ChaveAcesso = QString::fromLatin1(kChaveEGoverne); break;
    case TLayoutRegistro::CONAM:
        if (c.variante == TVariante::Consumidor) break;
        n.email().Add().Email = QStringLiteral("financeiro@paoquente.com.br");
        n.email().Add().Email = QStringLiteral("dono@paoquente.com.br");
        n.Servico.Valores.AliquotaPis = Currency(0.65);
        n.Servico.Valores.AliquotaIr = Currency(1.5);
        break;
    }
}

inline TLayOutXML Layout(TLayoutRegistro l)
{
    switch (l) {
    case TLayoutRegistro::Governa: return TLayOutXML::loGoverna;
    case TLayoutRegistro::CONAM: return TLayOutXML::loCONAM;
    case TLayoutRegistro::EGoverneISS: break;
    }
    return TLayOutXML::loEGoverneISS;
}

inline TnfseProvedor Provedor(TLayoutRegistro l)
{
    switch (l) {
    case TLayoutRegistro::Governa: return TnfseProvedor::proGoverna;
    case TLayoutRegistro::CONAM: return TnfseProvedor::proCONAM;
    case TLayoutRegistro::EGoverneISS: break;
    }
    return TnfseProvedor::proEgoverneISS;
}

// One run through the facade with the provider's prefixes (only Governa writes them).
inline TEscrita EscreverRegistro(TNFSe& n, TLayoutRegistro layout, const char* quebradeLinha = ";",
                                 const char* prefixo3 = "", const char* prefixo4 = "")
{
    TNFSeW w(&n);
    w.SetLayOutXML(Layout(layout));
    TNFSeWClass& c = w.NFSeWClass();
    Configurar(c, Provedor(layout), prefixo4, "", quebradeLinha);
    c.Prefixo3 = QString::fromLatin1(prefixo3);
    return Escrever(n, w);
}

} // namespace nfse_fixtures
