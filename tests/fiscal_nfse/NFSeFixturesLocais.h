/*
 * Builds reference documents for five municipal layouts and writes them through the facade under
 * production or homologation settings. PreencherLocal starts from the shared document, adds the
 * data common to the five and applies one variant on top; its overload for a table row also
 * applies the row's simples flag. EscreverLocal selects the layout, has ConfigurarLocal set up the
 * writer and runs it. Its overload for a row fills the document first, while the other expects it
 * already filled. ElementoTipado reads a single value back from the XML.
 */
#pragma once
// The SMARAPD, Lencois, Giap, AssessorPublico and WebFisco records on the shared reference
// documents: what these layouts carry beyond them (the carrier, the provider's address and
// login, the competence, the lot and the situation), the WebFisco test logins of the test
// installation, and their table of reviewed golden files.

#include "NFSeFixtures.h"

#include <QRegularExpression>

namespace nfse_fixtures {

// Its type selects the right Layout and Provedor overloads, whose names the TLayoutRegistro
// fixtures use too; scoped enums do not convert into each other, so the two sets cannot be mixed
// up.
enum class TLayoutLocal { SMARAPD, Lencois, Giap, AssessorPublico, WebFisco };

// A document takes a single variant, so Homologacao and Simples cannot be combined here; a table
// row gets both through its simples flag.
enum class TVarianteLocal {
    Nenhuma,
    Deducao,        // a deduction of 150 with its justification
    Simples,        // a Simples Nacional provider
    OutroMunicipio, // served in another municipality, taxed in a third one
    Nota,           // the NFS-e number, verification code and link already given
    Homologacao,    // a homologation run
};

// The test installation's WebFisco logins: never real ones.
inline constexpr const char* kTesteUsuario[2] = {"900001", "900002"};
// The same index in the three arrays makes up one login, so their order has to match.
inline constexpr const char* kTesteSenha[2] = {"111111", "222222"};
inline constexpr const char* kTesteCnpj[2] = {"11.111.111/0001-11", "22.222.222/0001-22"};

inline void PreencherLocal(TNFSe& n, TModelo modelo, TVarianteLocal variante)
{
    Preencher(n, modelo);
    n.DataEmissaoRps = rtl::DateOf(n.DataEmissao);
    n.Competencia = QStringLiteral("15/03/2026");
    n.NumeroLote = QStringLiteral("42");
    n.Situacao = QStringLiteral("1");
    TValores& v = n.Servico.Valores;
    v.Aliquota = 5;
    n.Servico.MunicipioIncidencia = 3550308;
    n.Servico.Descricao = QStringLiteral("Manutenção do sistema de gestão");
    // Covers however many items Preencher left for the modelo; with none it does nothing.
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        n.Servico.ItemServico[i].CodLCServ = QStringLiteral("0107");
        n.Servico.ItemServico[i].Aliquota = 5;
    }
    n.Transportadora.xNomeTrans = QStringLiteral("Transportes Rápido Ltda");
    n.Transportadora.xCpfCnpjTrans = QStringLiteral("12.345.678/0001-95");
    n.Transportadora.xEndTrans = QStringLiteral("Rodovia Anhanguera, km 10");
    n.Prestador.Usuario = 123456;
    n.Prestador.Senha = QStringLiteral("654321");
    n.Prestador.CnpjPrefeitura = QStringLiteral("46.395.000/0001-39");
    n.Prestador.ValorReceitaBruta = Currency(250000);
    n.Prestador.DataInicioAtividade = rtl::EncodeDate(2015, 2, 1);
    TEndereco& p = n.PrestadorServico.Endereco;
    p.Endereco = QStringLiteral("Avenida Paulista");
    p.Numero = QStringLiteral("1000");
    p.Complemento = QStringLiteral("Conjunto 12");
    p.Bairro = QStringLiteral("Bela Vista");
    p.CodigoMunicipio = QStringLiteral("3550308");
    p.xMunicipio = QStringLiteral("São Paulo");
    p.UF = QStringLiteral("SP");
    p.xPais = QStringLiteral("Brasil");
    p.CEP = QStringLiteral("01310-100");
    // An empty taker keeps the address Preencher gave it; a city and country added here would
    // leave it only partly empty.
    if (modelo != TModelo::TomadorVazio) {
        n.Tomador.Endereco.xMunicipio =
            modelo == TModelo::TomadorExterior ? QStringLiteral("New York") : QStringLiteral("São Paulo");
        n.Tomador.Endereco.xPais =
            modelo == TModelo::TomadorExterior ? QStringLiteral("Estados Unidos") : QStringLiteral("Brasil");
    }
    // Comes after the common data so that a variant can replace it, as OutroMunicipio does with
    // MunicipioIncidencia.
    switch (variante) {
    case TVarianteLocal::Nenhuma:
    // Changes nothing in the document: the EscreverLocal overload for a row turns this variant
    // into the environment.
    case TVarianteLocal::Homologacao: break;
    case TVarianteLocal::Deducao:
        // Only the deduction and its justification are set; the base and the ISS amount are not
        // worked out again here.
        v.ValorDeducoes = Currency(150);
        v.JustificativaDeducao = QStringLiteral("Material aplicado");
        break;
    case TVarianteLocal::Simples: n.OptanteSimplesNacional = TnfseSimNao::snSim; break;
    case TVarianteLocal::OutroMunicipio:
        // Makes three different municipalities: 3550308 for the provider, 3509502 for the service
        // and 3304557 for the tax, so a layout that takes one for another shows it in the output.
        n.Servico.CodigoMunicipio = QStringLiteral("3509502");
        n.Servico.MunicipioIncidencia = 3304557;
        v.ValorOutrasRetencoes = Currency(12.5);
        break;
    case TVarianteLocal::Nota:
        n.Numero = QStringLiteral("2026000077");
        n.CodigoVerificacao = QStringLiteral("AB12CD");
        n.Link = QStringLiteral("http://nfse.example/77");
        break;
    }
}

struct TCasoGoldenLocal {
    TLayoutLocal layout;
    TModelo modelo;
    TVarianteLocal variante;
    bool simples; // WebFisco's homologation: the second test login
    const char* arquivo;
};

inline constexpr TCasoGoldenLocal kCasosGoldenLocais[] = {
    {TLayoutLocal::SMARAPD, TModelo::Completo, TVarianteLocal::Nenhuma, false, "smarapd/SMARAPD-full.xml"},
    {TLayoutLocal::SMARAPD, TModelo::TomadorExterior, TVarianteLocal::Nenhuma, false,
     "smarapd/SMARAPD-taker-abroad.xml"},
    {TLayoutLocal::SMARAPD, TModelo::Parcelas, TVarianteLocal::Deducao, false,
     "smarapd/SMARAPD-deduction-instalments.xml"},
    {TLayoutLocal::Lencois, TModelo::Completo, TVarianteLocal::Nenhuma, false, "lencois/Lencois-full.xml"},
    {TLayoutLocal::Lencois, TModelo::TomadorExterior, TVarianteLocal::Simples, false,
     "lencois/Lencois-taker-abroad-simples.xml"},
    {TLayoutLocal::Giap, TModelo::TomadorExterior, TVarianteLocal::Nenhuma, false, "giap/Giap-taker-abroad.xml"},
    {TLayoutLocal::Giap, TModelo::IssRetido, TVarianteLocal::Nota, false, "giap/Giap-note-withheld.xml"},
    {TLayoutLocal::AssessorPublico, TModelo::Itens, TVarianteLocal::Nenhuma, false,
     "assessorpublico/AssessorPublico-own-municipality.xml"},
    {TLayoutLocal::AssessorPublico, TModelo::IssRetido, TVarianteLocal::OutroMunicipio, false,
     "assessorpublico/AssessorPublico-other-municipality.xml"},
    {TLayoutLocal::WebFisco, TModelo::Completo, TVarianteLocal::Nenhuma, false, "webfisco/WebFisco-production.xml"},
    {TLayoutLocal::WebFisco, TModelo::Completo, TVarianteLocal::Homologacao, false,
     "webfisco/WebFisco-homologation.xml"},
    {TLayoutLocal::WebFisco, TModelo::IssRetido, TVarianteLocal::Homologacao, true,
     "webfisco/WebFisco-homologation-simples.xml"},
};

// WebFisco leaves the switch for the final return, so every path gives a value. There is no
// default, which lets a compiler that checks enum switches report a layout without a case; at run
// time such a layout would be written as WebFisco.
inline TLayOutXML Layout(TLayoutLocal l)
{
    switch (l) {
    case TLayoutLocal::SMARAPD: return TLayOutXML::loSMARAPD;
    case TLayoutLocal::Lencois: return TLayOutXML::loLencois;
    case TLayoutLocal::Giap: return TLayOutXML::loGiap;
    case TLayoutLocal::AssessorPublico: return TLayOutXML::loAssessorPublico;
    case TLayoutLocal::WebFisco: break;
    }
    return TLayOutXML::loWebFisco;
}

// Has to keep the same pairs as Layout, because EscreverLocal takes the layout from one and the
// provider's settings from the other.
inline TnfseProvedor Provedor(TLayoutLocal l)
{
    switch (l) {
    case TLayoutLocal::SMARAPD: return TnfseProvedor::proSMARAPD;
    case TLayoutLocal::Lencois: return TnfseProvedor::proLencois;
    case TLayoutLocal::Giap: return TnfseProvedor::proGiap;
    case TLayoutLocal::AssessorPublico: return TnfseProvedor::proAssessorPublico;
    case TLayoutLocal::WebFisco: break;
    }
    return TnfseProvedor::proWebFisco;
}

inline void PreencherLocal(TNFSe& n, const TCasoGoldenLocal& c)
{
    PreencherLocal(n, c.modelo, c.variante);
    // Applied after the variant and only ever switches the option on; false leaves what the
    // document already holds, so the Simples variant works without the flag.
    if (c.simples) n.OptanteSimplesNacional = TnfseSimNao::snSim;
}

// The provider's settings as the web-services side fills them: Lencois's namespace, the
// installation's WebFisco logins and the environment.
inline void ConfigurarLocal(TNFSeWClass& w, TLayoutLocal l, bool homologacao, const char* prefixo4 = "",
                            const char* quebradeLinha = ";")
{
    Configurar(w, Provedor(l), prefixo4, "", quebradeLinha);
    // The other layouts keep the namespace and service that Configurar leaves.
    if (l == TLayoutLocal::Lencois) {
        w.NameSpace = QStringLiteral("http://nfse.lencois.example/ws");
        w.ServicoEnviar = QStringLiteral("nota.xsd");
    }
    // Both logins are handed over for every layout and environment, not only for a WebFisco
    // homologation; index 0 and index 1 keep their places.
    for (int i = 0; i < 2; ++i)
        w.CredenciaisTesteWebFisco[i] = {QString::fromLatin1(kTesteUsuario[i]), QString::fromLatin1(kTesteSenha[i]),
                                         QString::fromLatin1(kTesteCnpj[i])};
    w.Ambiente = homologacao ? dfe::taHomologacao : dfe::taProducao;
}

inline TEscrita EscreverLocal(TNFSe& n, TLayoutLocal l, bool homologacao = false, const char* prefixo4 = "",
                              const char* quebradeLinha = ";")
{
    TNFSeW w(&n);
    w.SetLayOutXML(Layout(l));
    ConfigurarLocal(w.NFSeWClass(), l, homologacao, prefixo4, quebradeLinha);
    return Escrever(n, w);
}

inline TEscrita EscreverLocal(TNFSe& n, const TCasoGoldenLocal& c)
{
    PreencherLocal(n, c);
    // The environment comes from the variant alone: a row with simples set but another variant
    // would still run as production. The caller keeps the filled document.
    return EscreverLocal(n, c.layout, c.variante == TVarianteLocal::Homologacao);
}

// The text of the first element tag, with or without attributes; "" for the short empty
// element, "(none)" when absent.
inline QString ElementoTipado(const QString& xml, const QString& tag)
{
    // Checked first because the pattern below needs a closing tag; a short element on its own
    // would otherwise be reported as absent.
    if (xml.contains(QLatin1Char('<') + tag + QStringLiteral("/>"))) return QString();
    // After the name only a closing bracket or a space with attributes may follow, so Valor does
    // not match ValorIss. The captured text stops at the next opening bracket, so an element with
    // children does not match. A namespace prefix has to be part of tag.
    const QRegularExpression re(QLatin1Char('<') + QRegularExpression::escape(tag) +
                                QStringLiteral("(?: [^>]*)?>([^<]*)</") + QRegularExpression::escape(tag) +
                                QLatin1Char('>'));
    const QRegularExpressionMatch m = re.match(xml);
    // An element opened and closed with nothing inside also gives an empty text. Entities are
    // returned as written, not decoded.
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
}

} // namespace nfse_fixtures
