#pragma once
// The Agili RPS on the shared reference documents: what this layout carries beyond them (the
// provider's key and municipality, the items' service codes, the taker's street type and
// country) and its own table of reviewed golden files, four documents in each generation.

#include "NFSeFixtures.h"

#include <optional>

namespace nfse_fixtures {

// The provider settings of the tests; the real ones come from the provider's configuration.
inline constexpr const char* kNameSpaceAgili = "http://www.agili.com.br/nfse";
inline constexpr const char* kServicoEnviarAgili = "servico_enviar_lote_rps_envio.xsd";
// The provider's digital key: 32 characters.
inline constexpr const char* kChaveAgili = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
// Várzea Grande/MT: a city with no activity tag of its own.
inline constexpr const char* kMunicipioAgili = "5108402";

inline void PreencherAgili(TNFSe& n, TModelo modelo)
{
    Preencher(n, modelo);
    n.Prestador.ChaveAcesso = QString::fromLatin1(kChaveAgili);
    TEndereco& p = n.PrestadorServico.Endereco;
    p.CodigoMunicipio = QString::fromLatin1(kMunicipioAgili);
    p.UF = QStringLiteral("MT");
    n.Servico.CodigoMunicipio = QString::fromLatin1(kMunicipioAgili);
    n.Servico.MunicipioIncidencia = 5108402;
    n.Servico.Valores.Aliquota = 5; // the percentage, as the provider takes it
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico[i];
        item.CodLCServ = QStringLiteral("0107");
        item.Discriminacao = item.Descricao + QStringLiteral(";Atendimento remoto");
    }
    TEndereco& t = n.Tomador.Endereco;
    if (modelo == TModelo::TomadorExterior) {
        t.CodigoPais = 2496;
        t.xPais = QStringLiteral("Estados Unidos");
    } else if (modelo != TModelo::TomadorVazio) {
        t.TipoLogradouro = QStringLiteral("Rua");
        t.xMunicipio = QStringLiteral("Sao Paulo/SP");
        t.CodigoPais = 1058;
        t.xPais = QStringLiteral("Brasil");
    }
}

struct TCasoGoldenAgili {
    TnfseProvedor provedor; // proAgili writes ve100, proAgiliv2 the later generation
    TModelo modelo;
    const char* identificador;
    const char* arquivo;
};

inline constexpr TCasoGoldenAgili kCasosGoldenAgili[] = {
    {TnfseProvedor::proAgili, TModelo::Completo, "", "agili/Agili-full.xml"},
    {TnfseProvedor::proAgili, TModelo::TomadorVazio, "", "agili/Agili-empty-taker.xml"},
    {TnfseProvedor::proAgili, TModelo::TomadorExterior, "", "agili/Agili-taker-abroad.xml"},
    {TnfseProvedor::proAgili, TModelo::IssRetido, "", "agili/Agili-withheld-iss.xml"},
    {TnfseProvedor::proAgiliv2, TModelo::Completo, "Id", "agili/Agiliv2-full.xml"},
    {TnfseProvedor::proAgiliv2, TModelo::TomadorVazio, "Id", "agili/Agiliv2-empty-taker.xml"},
    {TnfseProvedor::proAgiliv2, TModelo::TomadorExterior, "Id", "agili/Agiliv2-taker-abroad.xml"},
    {TnfseProvedor::proAgiliv2, TModelo::IssRetido, "Id", "agili/Agiliv2-withheld-iss.xml"},
};

// One run through the facade with the layout's settings and the provider's version; a version
// given overrides it.
inline TEscrita EscreverAgili(TNFSe& n, TnfseProvedor provedor, const char* prefixo4 = "",
                              const char* identificador = "", std::optional<TVersaoNFSe> versao = {},
                              const char* quebradeLinha = ";")
{
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loAgili);
    TNFSeWClass& c = w.NFSeWClass();
    Configurar(c, provedor, prefixo4, identificador, quebradeLinha);
    c.NameSpace = QString::fromLatin1(kNameSpaceAgili);
    c.ServicoEnviar = QString::fromLatin1(kServicoEnviarAgili);
    c.VersaoNFSe = versao ? *versao : ProviderToVersaoNFSe(provedor);
    return Escrever(n, w);
}

} // namespace nfse_fixtures
