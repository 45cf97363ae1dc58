/*
 * Compile-time tables that a layout writer can ask through Contem, so that a deviation is a named
 * membership test and not a chain of comparisons. A provider may stand in several lists, as
 * proNFSeBrasil does, and its layout is then the sum of them. kNomeados at the end is their union,
 * joined by hand: a new list has to be added there too, or a provider that it alone names goes
 * missing without a compile error.
 */
#pragma once
// The providers of the ABRASF version 1 layout that deviate from its general rule, one list per
// deviation. A provider that no list names writes the layout as the ABRASF published it.

#include "fiscal/nfse/writers/ProviderSet.h"

namespace nfse::abrasf1 {

using enum TnfseProvedor;

// The frame.
inline constexpr TnfseProvedores kDefTiposDoServico{proProdemge, proBHISS,      proNatal,
                                                    proPronim,   proNFSeBrasil, proTinus};
inline constexpr TnfseProvedores kSemDefTipos{proWebISS};
inline constexpr TnfseProvedores kIdNaRaizComLote{proISSDigital};
inline constexpr TnfseProvedores kRaizSemAtributo{proBetha, proNFSeBrasil};
inline constexpr TnfseProvedores kIdComPrefixoRps{proRecife, proSalvador};
inline constexpr TnfseProvedores kIdentificadorComNumero{proNFSeBrasil};

// InfRps.
inline constexpr TnfseProvedores kSemRegimeEspecial{proPublica, proDBSeller};
inline constexpr TnfseProvedores kSemOptanteIncentivador{proNFSeBrasil};
inline constexpr TnfseProvedores kOutrasInformacoes{proBetha, proSimplISS, proFISSLEX};

// Valores: the set whose amounts are all required.
inline constexpr TnfseProvedores kValoresObrigatorios{proISSNET, proGINFES,     proRecife, proThema,
                                                      proPronim, proNFSeBrasil, proDSFSJC};
inline constexpr TnfseProvedores kValorTotalRecebido{proRecife};
// kValorIssRetidoAposLiquido below repeats these names except proNFSeBrasil. The other three thus
// lose the amount at its usual place and get it after the net value, while proNFSeBrasil has it at
// neither. A name changed in one list has to be checked against the other.
inline constexpr TnfseProvedores kSemValorIssRetido{proBetha, proGovBR, proPronim, proNFSeBrasil};
inline constexpr TnfseProvedores kValorIssRetidoAposLiquido{proBetha, proGovBR, proPronim};
inline constexpr TnfseProvedores kOutrasRetencoesObrigatorias{proPronim, proNFSeBrasil};
// proNFSeBrasil is also in kValoresObrigatorios, yet this list and kSemValorLiquido take amounts
// away from it. Whether an amount is present has to be settled before whether it is required.
inline constexpr TnfseProvedores kSemBaseCalculo{proNFSeBrasil};
inline constexpr TnfseProvedores kBaseCalculoObrigatoria{proNatal, proPronim};
inline constexpr TnfseProvedores kSemValorLiquido{proNFSeBrasil};
inline constexpr TnfseProvedores kDescontosObrigatorios{proNFSeBrasil};

// Aliquota: four decimals and required, four and optional (as the general rule), two and
// required; the optional four of the Simples Nacional and required otherwise.
inline constexpr TnfseProvedores kAliquotaObrigatoria{proGINFES, proThema,  proISSNET, proWebISS,
                                                      proGovBR,  proPronim, proDSFSJC};
// Membership gives the same rate as the general rule. It still counts for proRJ, which no other
// list of this namespace names and which would otherwise drop out of kNomeados.
inline constexpr TnfseProvedores kAliquotaOpcional{proAbaco, proRJ, proPublica, proBHISS};
inline constexpr TnfseProvedores kAliquotaDuasCasas{proNFSeBrasil};
// The four rate lists share no provider, so the order in which they are tested does not matter. A
// name put into two of them would make it matter.
inline constexpr TnfseProvedores kAliquotaPeloSimples{proRecife};

// Servico.
inline constexpr TnfseProvedores kSemItemListaServico{proNFSeBrasil};
inline constexpr TnfseProvedores kItemListaServicoDigitos{proISSNET, proWebISS, proAbaco,
                                                          proBetha,  proRecife, proIssCuritiba};
inline constexpr TnfseProvedores kItemListaServicoSemZero{proSimplISS};
inline constexpr TnfseProvedores kCnaeAposItemLista{proNFSeBrasil};
// proNFSeBrasil is here and in kCnaeAposItemLista: one takes the CNAE from its usual place, the
// other puts it after the list item. For that provider the two change together; proPublica is in
// this one alone.
inline constexpr TnfseProvedores kSemCnaeTributacao{proNFSeBrasil, proPublica};
inline constexpr TnfseProvedores kInformacoesComplementares{proPublica};
inline constexpr TnfseProvedores kMunicipioPrestacaoServico{proISSNET};
inline constexpr TnfseProvedores kItensServico{proSimplISS};

// Prestador and Tomador.
inline constexpr TnfseProvedores kPrestadorCpfCnpj{proISSNET};
inline constexpr TnfseProvedores kIdentificacaoTomadorSempre{proISSNET, proSimplISS, proFISSLEX, proPronim, proLexsom};
inline constexpr TnfseProvedores kInscricaoEstadualTomador{proBetha, proSimplISS, proFISSLEX};
inline constexpr TnfseProvedores kComplementoObrigatorio{proNFSeBrasil};
inline constexpr TnfseProvedores kCidadeEstado{proISSNET};
inline constexpr TnfseProvedores kContatoNoTomador{proNFSeBrasil};

// CondicaoPagamento: always, or only with instalments.
inline constexpr TnfseProvedores kCondicaoPagamentoSempre{proBetha};
inline constexpr TnfseProvedores kCondicaoPagamentoParcelas{proPublica};

// Every provider some list names.
inline constexpr TnfseProvedores kNomeados =
    kDefTiposDoServico | kSemDefTipos | kIdNaRaizComLote | kRaizSemAtributo | kIdComPrefixoRps |
    kIdentificadorComNumero | kSemRegimeEspecial | kSemOptanteIncentivador | kOutrasInformacoes | kValoresObrigatorios |
    kValorTotalRecebido | kSemValorIssRetido | kValorIssRetidoAposLiquido | kOutrasRetencoesObrigatorias |
    kSemBaseCalculo | kBaseCalculoObrigatoria | kSemValorLiquido | kDescontosObrigatorios | kAliquotaObrigatoria |
    kAliquotaOpcional | kAliquotaDuasCasas | kAliquotaPeloSimples | kSemItemListaServico | kItemListaServicoDigitos |
    kItemListaServicoSemZero | kCnaeAposItemLista | kSemCnaeTributacao | kInformacoesComplementares |
    kMunicipioPrestacaoServico | kItensServico | kPrestadorCpfCnpj | kIdentificacaoTomadorSempre |
    kInscricaoEstadualTomador | kComplementoObrigatorio | kCidadeEstado | kContatoNoTomador | kCondicaoPagamentoSempre |
    kCondicaoPagamentoParcelas;

} // namespace nfse::abrasf1
