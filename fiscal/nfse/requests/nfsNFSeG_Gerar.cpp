// The generate service's request, which turns RPS into NFS-e one call at a time.

#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/requests/nfsNFSeG_Comum.h"

namespace nfse {

namespace {

using namespace pedidos;
using dfe::tcInt;
using dfe::tcStr;

inline constexpr TnfseProvedores kSemGerar{
    proNenhum,      proTiplan,   proISSNET,   proGINFES,     proIssDSF, proProdemge, proAbaco,     proBetha,
    proEquiplano,   proISSIntel, proGovBR,    proSimplISS,   proThema,  proRJ,       proBetim,     proFISSLEX,
    proIssCuritiba, proNatal,    proSpeedGov, proPronim,     proActcon, proInfisc,   proSalvador,  proDBSeller,
    proLexsom,      proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus,  proSiam,     proInfiscv11, proDSFSJC};
inline constexpr TnfseProvedores kListaRpsNoLote{proWebISS, proBHISS};
inline constexpr TnfseProvedores kSemPedidoProprio{proIssDSF, proEquiplano, proEL, proInfisc, proInfiscv11};

} // namespace

QString TNFSeG::BuildGerarNFSe() { return Build(&TNFSeG::Gerar, kSemGerar); }

void TNFSeG::Gerar()
{
    if (kListaRpsNoLote.Contem(Provedor)) {
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("LoteRps") + AtribIdLote + AtribVersao);
        Gerador.Prefixo = Prefixo4;
        Campo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
        Campo(tcStr, "#2", "Cnpj", 14, 14, 1, CNPJ());
        Campo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
        Campo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
        ListaRps(Prefixo4, "ListaRps");
        Gerador.Prefixo = Prefixo3;
        Grupo(QStringLiteral("/LoteRps"));
    } else if (Provedor == proAgili) {
        Campo(tcStr, "", "UnidadeGestora", 14, 14, 1, CNPJPrefeitura());
        Bruto(Notas);
    } else if (kSP.Contem(Provedor)) {
        CabecalhoSP(true);
        Bruto(Notas);
    } else if (Provedor == proSigep) {
        CredenciaisSigep();
        Bruto(Notas);
    } else if (!kSemPedidoProprio.Contem(Provedor)) {
        // proAgiliv2 and the others send the RPS as they are.
        Bruto(Notas);
    }
}

QString TNFSeG::BuildAbrirSessao() { return Build(&TNFSeG::AbrirSessao, {}); }
QString TNFSeG::BuildFecharSessao() { return Build(&TNFSeG::FecharSessao, {}); }

void TNFSeG::AbrirSessao()
{
    if (Provedor != proEL) return;
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("autenticarContribuinte"));
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "identificacaoPrestador", 14, 14, 1, CNPJ());
    CampoSecreto("#2", "senha", 1, 14, SenhaWeb);
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/autenticarContribuinte"));
}

void TNFSeG::FecharSessao()
{
    if (Provedor != proEL) return;
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("finalizarSessao"));
    Gerador.Prefixo = Prefixo4;
    Campo(tcStr, "#1", "hashIdentificador", 1, 40, 1, HashIdent);
    Gerador.Prefixo = Prefixo3;
    Grupo(QStringLiteral("/finalizarSessao"));
}

} // namespace nfse
