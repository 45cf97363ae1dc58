#pragma once
// The flat RPS layouts (ISSDSF, SP) on the shared reference documents: what those layouts need
// beyond them (the RPS date, the letters, the provider's phone, a deduction, the SP signature)
// and their own table of reviewed golden files, kept apart from the ABRASF table that the
// ABRASF readers walk.

#include "NFSeFixtures.h"

namespace nfse_fixtures {

// A signature as the NFS-e list stores it for the SP layout (Base64 of an RSA signature).
inline constexpr const char* kAssinaturaSP = "c2lnbmVkIGJ5IHRoZSBjb21wYW55IGNlcnRpZmljYXRl";

inline void PreencherPlano(TNFSe& n, TModelo modelo, TLayOutXML layout = TLayOutXML::loISSDSF)
{
    Preencher(n, modelo);
    // The SP layout holds the rate as a percentage.
    if (layout == TLayOutXML::loSP) n.Servico.Valores.Aliquota = 5;
    n.DataEmissaoRps = n.DataEmissao;
    n.Servico.Operacao = TnfseOperacao::opA;
    n.Servico.Tributacao = TnfseTributacao::tbT;
    n.PrestadorServico.RazaoSocial = QStringLiteral("Sistemas Mirav Ltda");
    n.PrestadorServico.Contato.Telefone = QStringLiteral("(19) 3232-1010");
    n.Assinatura = QString::fromLatin1(kAssinaturaSP);
    if (modelo == TModelo::Completo) {
        n.Servico.Valores.ValorDeducoes = Currency(100);
        TDeducaoCollectionItem& d = n.Servico.Deducao.Add();
        d.DeducaoPor = TnfseDeducaoPor::dpValor;
        d.TipoDeducao = TnfseTipoDeducao::tdSubempreitada;
        d.CpfCnpjReferencia = QStringLiteral("45.723.174/0001-10");
        d.NumeroNFReferencia = QStringLiteral("881");
        d.ValorTotalReferencia = Currency(400);
        d.ValorDeduzir = Currency(100);
    }
}

struct TCasoGoldenPlano {
    TLayOutXML layout;
    TnfseProvedor provedor;
    TModelo modelo;
    const char* arquivo; // under golden/; its alerts beside it, in the same name with ".alerts"
};

inline constexpr TCasoGoldenPlano kCasosGoldenPlanos[] = {
    {TLayOutXML::loISSDSF, TnfseProvedor::proIssDSF, TModelo::Completo, "issdsf/IssDSF-full.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proCTA, TModelo::Completo, "issdsf/CTA-full.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proIssDSF, TModelo::Substituicao, "issdsf/IssDSF-substitution.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proIssDSF, TModelo::Cancelado, "issdsf/IssDSF-cancelled.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proIssDSF, TModelo::Itens, "issdsf/IssDSF-items.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proIssDSF, TModelo::IssRetido, "issdsf/IssDSF-withheld-iss.xml"},
    {TLayOutXML::loISSDSF, TnfseProvedor::proCTA, TModelo::TomadorVazio, "issdsf/CTA-empty-taker.xml"},
    {TLayOutXML::loSP, TnfseProvedor::proSP, TModelo::Completo, "sp/SP-full.xml"},
    {TLayOutXML::loSP, TnfseProvedor::proNotaBlu, TModelo::Completo, "sp/NotaBlu-full.xml"},
    {TLayOutXML::loSP, TnfseProvedor::proSP, TModelo::IssRetido, "sp/SP-withheld-iss.xml"},
    {TLayOutXML::loSP, TnfseProvedor::proSP, TModelo::Cancelado, "sp/SP-cancelled.xml"},
    {TLayOutXML::loSP, TnfseProvedor::proNotaBlu, TModelo::TomadorVazio, "sp/NotaBlu-empty-taker.xml"},
};

// One run through the facade with the layout's settings: the Id attribute's name and no prefix.
inline TEscrita EscreverPlano(const TCasoGoldenPlano& c, TNFSe& n)
{
    PreencherPlano(n, c.modelo, c.layout);
    TNFSeW w(&n);
    w.SetLayOutXML(c.layout);
    Configurar(w.NFSeWClass(), c.provedor);
    return Escrever(n, w);
}

inline TEscrita EscreverPlano(const TCasoGoldenPlano& c)
{
    TNFSe n;
    return EscreverPlano(c, n);
}

// The text between <tag> and </tag>, or "(none)"; "" for the empty element.
inline QString Elemento(const QString& xml, const QString& tag)
{
    if (xml.contains(QLatin1Char('<') + tag + QStringLiteral("/>"))) return QString();
    const qsizetype i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    if (i < 0) return QStringLiteral("(none)");
    const qsizetype inicio = i + tag.length() + 2;
    return xml.mid(inicio, xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), inicio) - inicio);
}

} // namespace nfse_fixtures
