/*
 * Compile-time tables of provider sets for the second layout, grouped in the order of the
 * document: frame, identifiers, declaration, inner Rps, parties, service and amounts. Lists that
 * offer alternatives for one field mostly share no provider, while others refine a wider list and
 * repeat some of its names, so a provider is moved safely only after looking at the neighbouring
 * lists. Some constants have the same name as in abrasf1 but other members, such as
 * kInscricaoEstadualTomador, so the namespace decides which rule is read. kNomeados is the
 * hand-written union and has to gain every list that is added.
 */
#pragma once
// The providers of the ABRASF version 2 layout that deviate from its general rule, one list per
// deviation. A provider that no list names writes the layout as the ABRASF published it.

#include "fiscal/nfse/writers/ProviderSet.h"

namespace nfse::abrasf2 {

using enum TnfseProvedor;

// The frame.
inline constexpr TnfseProvedores kDefTiposDoServico{
    proWebISS,      proWebISSv2, proIssDSF,   proAbaco,           proProdam,   proRecife,   proSimplISS,
    proThema,       proRJ,       proPublica,  profintelISS,       proDigifred, proBetim,    proFISSLEX,
    proIssCuritiba, proNatal,    proISSe,     proFiorilli,        proCoplan,   proSpeedGov, proEL,
    proEgoverneISS, proInfisc,   proSalvador, proVersaTecnologia, proCIGA};
// proNotaInteligente is here and in kRaizSimples, so for it the two are not alternatives, and a
// chain of tests gives a result that depends on which comes first. None of the providers of these
// two lists is in kDefTiposDoServico.
inline constexpr TnfseProvedores kIdNaRaizComLote{proISSDigital, proNotaInteligente};
inline constexpr TnfseProvedores kRaizSimples{proNotaInteligente, proPronimv2, proTiplanv2, proiiBrasilv2};
inline constexpr TnfseProvedores kDecimaisSuprimidos{proPronimv2};

// InfID.ID.
inline constexpr TnfseProvedores kIdRpsNumeroSerie{proDigifred, proISSe,    proFiorilli,      proPVH,
                                                   proMitra,    proSisPMJP, proNEAInformatica};
// The lists from kIdRpsNumeroSerie to kSemId are alternatives for one identifier and share no
// provider, so they can be tested in any order. A provider added to one has to be absent from the
// others.
inline constexpr TnfseProvedores kIdLoteNumero{proISSDigital};
inline constexpr TnfseProvedores kIdCnpjNumero16{ProTecnos};
inline constexpr TnfseProvedores kIdRpsNumeroSerieTipo{proSaatri};
inline constexpr TnfseProvedores kIdRpsMaiusculoNumero{proGovDigital, proABase, proSiam};
inline constexpr TnfseProvedores kIdRpsNumero{proBethav2, proSIAPNet};
inline constexpr TnfseProvedores kIdNumero{proNotaInteligente};
// proVirtual is without an identifier here and returns in kDeclaracaoIdVazio and kRpsIdVazio, so
// its three entries belong together. proPronimv2 and proSigep are in none of the lists for the
// opening of the declaration and take the general one.
inline constexpr TnfseProvedores kSemId{proVirtual, proPronimv2, proSigep};

// The opening of InfDeclaracaoPrestacaoServico.
inline constexpr TnfseProvedores kDeclaracaoComId{
    proWebISSv2, proDigifred, proISSe,      proGovDigital,   proFiorilli,       proCoplan,          proPVH,
    proMitra,    proSisPMJP,  proSystemPro, proEReceita,     proNEAInformatica, proNotaInteligente, proABase,
    proBethav2,  proSIAPNet,  proBelford,   proISSJoinville, proDesenvolve,     proCenti,           proiiBrasilv2};
// This list, kDeclaracaoComId and the five below are alternatives for one opening tag and share no
// provider. The choice is separate from that of the identifier's text: proDeISS, proRLZ,
// proSigCorp and proSimplISSv2 are in none of the identifier lists above and keep the general form
// of it.
inline constexpr TnfseProvedores kDeclaracaoIdDec{proDeISS, proRLZ, proSigCorp, proSimplISSv2};
inline constexpr TnfseProvedores kDeclaracaoIdNamespace{proISSDigital};
// The same two providers make up kRpsIdInfId, so the declaration and the inner Rps both deviate
// for them. The lists stay apart because each answers for a different element.
inline constexpr TnfseProvedores kDeclaracaoIdCnpj{proSaatri, proSiam};
inline constexpr TnfseProvedores kDeclaracaoEnvolvida{ProTecnos};
inline constexpr TnfseProvedores kDeclaracaoIdVazio{proVirtual};
inline constexpr TnfseProvedores kDeclaracaoNamespaceId{proTiplanv2};

// The declaration's content.
inline constexpr TnfseProvedores kListaServicos{profintelISS, proSystemPro};
inline constexpr TnfseProvedores kIdCidade{ProTecnos};
// Close to kSemOptanteIncentivo but not the same: proSigep and proiiBrasilv2 are in both,
// proSimplISSv2 only here, proGoiania and ProTecnos only there. The two cannot be folded into one.
inline constexpr TnfseProvedores kSemRegimeEspecial{proSigep, proiiBrasilv2, proSimplISSv2};
inline constexpr TnfseProvedores kIndicadoresProprios{ProTecnos};
// ProTecnos is also in kIndicadoresProprios: the general pair is left out for it because it has
// indicators of its own. Taken out of this list alone, it would get both.
inline constexpr TnfseProvedores kSemOptanteIncentivo{proGoiania, ProTecnos, proSigep, proiiBrasilv2};
inline constexpr TnfseProvedores kInformacoesComplementares{proPublica, proSmarAPDABRASF, proISSJoinville, proELv2};
inline constexpr TnfseProvedores kValoresServico{profintelISS};
// The same members as kSenhaPrestador further down. The sets compare equal, but each stands for
// its own rule, so neither should be replaced by the other.
inline constexpr TnfseProvedores kProducao{proISSDigital, proAgili};

// Competencia from its text: ten characters, a date, a date and time (the general rule: 19 characters).
inline constexpr TnfseProvedores kCompetenciaTexto10{proISSDigital, proVirtual, proPVH,      proMitra,
                                                     proActcon,     proSisPMJP, proEReceita, proNEAInformatica};
// Shares no provider with kCompetenciaTexto10 or kCompetenciaDataHora, so a text is read in one
// way only. A text of the form yyyy-mm-ddThh:nn:ss has 19 characters, which the general rule takes
// whole; the first ten are yyyy-mm-dd.
inline constexpr TnfseProvedores kCompetenciaData{
    proWebISSv2,   proGovDigital,   proNotaInteligente, proPronimv2,   proABase,    proVersaTecnologia,
    proBethav2,    proFriburgo,     proSmarAPDABRASF,   proActconv202, proSH3,      proSIAPNet,
    proBelford,    proISSJoinville, proAsten,           proELv2,       proTiplanv2, proGiss,
    proDeISS,      proTcheInfov2,   proDataSmart,       proDesenvolve, proRLZ,      proSigCorp,
    proiiBrasilv2, proSimplISSv2};
// These two part ways once the text is empty: proCenti is in kSemCompetenciaDaEmissao and gets
// nothing from the issue date, while ProTecnos is in neither list for that case and takes the
// general date and time.
inline constexpr TnfseProvedores kCompetenciaDataHora{ProTecnos, proCenti};
// Competencia from the issue date when its text is empty: the date alone, or none at all (the
// general rule: the optional date and time).
inline constexpr TnfseProvedores kCompetenciaEmissaoData{proWebISSv2,
                                                         proSaatri,
                                                         proISSDigital,
                                                         proISSe,
                                                         proGovDigital,
                                                         proFiorilli,
                                                         proCoplan,
                                                         proProdata,
                                                         proVirtual,
                                                         proPVH,
                                                         proVitoria,
                                                         proMitra,
                                                         proActcon,
                                                         proSisPMJP,
                                                         proEReceita,
                                                         proNEAInformatica,
                                                         proNotaInteligente,
                                                         proPronimv2,
                                                         proABase,
                                                         proVersaTecnologia,
                                                         proSiam,
                                                         proBethav2,
                                                         proFriburgo,
                                                         proSmarAPDABRASF,
                                                         proActconv202,
                                                         proSH3,
                                                         proSIAPNet,
                                                         proBelford,
                                                         proISSJoinville,
                                                         proAsten,
                                                         proELv2,
                                                         proTiplanv2,
                                                         proGiss,
                                                         proDeISS,
                                                         proTcheInfov2,
                                                         proDataSmart,
                                                         proDesenvolve,
                                                         proRLZ,
                                                         proSigCorp,
                                                         proiiBrasilv2,
                                                         proSimplISSv2};
// Shares no provider with kCompetenciaEmissaoData, which holds all of kCompetenciaTexto10 and
// kCompetenciaData and seven more: proSaatri, proISSe, proFiorilli, proCoplan, proProdata,
// proVitoria and proSiam. Those seven follow the general rule while there is a text and fall to
// the date alone without one, so the two questions need separate tests.
inline constexpr TnfseProvedores kSemCompetenciaDaEmissao{proGoiania, proSigep, proCenti};

// The inner Rps.
inline constexpr TnfseProvedores kRpsSimples{
    proDigifred,        proISSe,       proGovDigital, proFiorilli,  proCoplan,   proPVH,
    proMitra,           ProTecnos,     proSisPMJP,    proSystemPro, proEReceita, proNEAInformatica,
    proNotaInteligente, proPronimv2,   proABase,      proBethav2,   proSigep,    proSIAPNet,
    proTiplanv2,        proDesenvolve, proCenti};
// This list and the two below share no provider with kRpsSimples or with each other, so an inner
// Rps has one form of opening. proISSDigital is also the one member of kIdLoteNumero.
inline constexpr TnfseProvedores kRpsIdLoteNumero{proISSDigital};
inline constexpr TnfseProvedores kRpsIdInfId{proSaatri, proSiam};
inline constexpr TnfseProvedores kRpsIdVazio{proVirtual};
// "R1", "CO", no series; also the street type, the phone's area code and kind, and no country codes.
inline constexpr TnfseProvedores kSigep{proSigep};
// Holds every provider of kCompetenciaEmissaoData and four more: proAgili, proSystemPro,
// proActconv2 and proActconv201. Those four give the issue date without its time but keep the
// general date and time when the competence is taken from it, which is why one list cannot serve
// both fields. proGoiania, ProTecnos, proSigep and proCenti are in neither.
inline constexpr TnfseProvedores kDataEmissaoSoData{proWebISSv2,
                                                    proSaatri,
                                                    proISSDigital,
                                                    proISSe,
                                                    proGovDigital,
                                                    proFiorilli,
                                                    proCoplan,
                                                    proProdata,
                                                    proAgili,
                                                    proVirtual,
                                                    proPVH,
                                                    proVitoria,
                                                    proMitra,
                                                    proActcon,
                                                    proSisPMJP,
                                                    proSystemPro,
                                                    proEReceita,
                                                    proNEAInformatica,
                                                    proNotaInteligente,
                                                    proPronimv2,
                                                    proABase,
                                                    proVersaTecnologia,
                                                    proSiam,
                                                    proBethav2,
                                                    proActconv2,
                                                    proFriburgo,
                                                    proSmarAPDABRASF,
                                                    proActconv201,
                                                    proActconv202,
                                                    proSH3,
                                                    proSIAPNet,
                                                    proBelford,
                                                    proISSJoinville,
                                                    proAsten,
                                                    proELv2,
                                                    proTiplanv2,
                                                    proGiss,
                                                    proDeISS,
                                                    proTcheInfov2,
                                                    proDataSmart,
                                                    proDesenvolve,
                                                    proRLZ,
                                                    proSigCorp,
                                                    proiiBrasilv2,
                                                    proSimplISSv2};

// Prestador.
inline constexpr TnfseProvedores kRazaoSocialPrestador{ProTecnos};
inline constexpr TnfseProvedores kSenhaPrestador{proISSDigital, proAgili};

// The taker.
inline constexpr TnfseProvedores kTomadorServico{proActcon,        proNotaInteligente, proVersaTecnologia,
                                                 proSmarAPDABRASF, proISSJoinville,    proELv2,
                                                 proGiss,          proTcheInfov2,      proiiBrasilv2};
// None of these three is in kTomadorServico, which applies without a further condition. Moving one
// there would drop the condition that this list adds.
inline constexpr TnfseProvedores kTomadorServicoNa201{profintelISS, proActconv2, proActconv201};
// Refines kTomadorServico, which also names proGiss. It and kTomadorServicoVazio give opposite
// answers for a taker without data, so no provider may be in both.
inline constexpr TnfseProvedores kTomadorVazioOmitido{proGiss};
// All three are in kTomadorServico as well; this list only settles what happens when the taker is
// empty. Without the entry there, an entry here would have no such element to act on.
inline constexpr TnfseProvedores kTomadorServicoVazio{proActcon, proVersaTecnologia, proSmarAPDABRASF};
inline constexpr TnfseProvedores kInscricaoEstadualTomador{proCoplan};
inline constexpr TnfseProvedores kTomadorExterior{proISSJoinville};
inline constexpr TnfseProvedores kComplementoObrigatorio{proNFSeBrasil};
// Wider than it looks for proPronimv2, which kCodigoPaisSoDoExterior names again: there the
// country code is left out for a domestic taker and kept for a foreign one. That narrower list has
// to be asked too before the code is dropped.
inline constexpr TnfseProvedores kSemCodigoPaisTomador{proNFSeBrasil, proPronimv2,     proSmarAPDABRASF,
                                                       proSigep,      proISSJoinville, proELv2,
                                                       proGiss,       proTcheInfov2,   proiiBrasilv2};
inline constexpr TnfseProvedores kCodigoPaisSoDoExterior{proPronimv2};
inline constexpr TnfseProvedores kCepObrigatorio{proELv2};
inline constexpr TnfseProvedores kContatoNoTomador{proNFSeBrasil};
inline constexpr TnfseProvedores kIndicadoresTomador{proiiBrasilv2};

// Intermediario.
inline constexpr TnfseProvedores kIntermediarioCpfECnpj{proVirtual};
inline constexpr TnfseProvedores kInscricaoIntermediarioObrigatoria{proVirtual};
// proVirtual must give both the name and the registration of the intermediary, proVersaTecnologia
// only the name, since kInscricaoIntermediarioObrigatoria leaves it out.
inline constexpr TnfseProvedores kRazaoIntermediarioObrigatoria{proVirtual, proVersaTecnologia};

// Servico and its Valores: the groups of amounts (all required; the ISS group; SimplISS 2).
inline constexpr TnfseProvedores kDadosServico{ProTecnos};
inline constexpr TnfseProvedores kValoresObrigatorios{proCoplan, proVirtual,         proActcon, proPronimv2,
                                                      proABase,  proVersaTecnologia, proSigCorp};
// Shares no provider with kValoresObrigatorios or kValoresSimplISSv2, so the three groups of
// amounts exclude one another. A provider in none of them takes the general rule.
inline constexpr TnfseProvedores kValoresRetencoesObrigatorias{proISSe, proProdata, proVitoria, ProTecnos,
                                                               proNEAInformatica};
inline constexpr TnfseProvedores kValoresSimplISSv2{proSimplISSv2};
// No provider here is in kValorIssObrigatorio, kValorIssDepois or kValorIssDepoisOpcional. An
// entry in one of those as well would ask for the ISS amount and leave it out at once.
inline constexpr TnfseProvedores kSemValorIss{proGoiania, proProdata, proSigep, proCenti};
inline constexpr TnfseProvedores kValorIssObrigatorio{proSaatri, proISSDigital, proISSe,           pro4R, proFiorilli,
                                                      proLink3,  ProTecnos,     proNEAInformatica, proSH3};
inline constexpr TnfseProvedores kBaseCalculo{proAgili, ProTecnos, proActcon};
// With kValorIssDepoisOpcional this covers the members of kValoresObrigatorios except proSigCorp,
// and adds proSimplISSv2. A provider put into that group therefore does not get the later ISS
// amount by itself; it needs its own entry here or below.
inline constexpr TnfseProvedores kValorIssDepois{proVirtual, proActcon,          proPronimv2,
                                                 proABase,   proVersaTecnologia, proSimplISSv2};
inline constexpr TnfseProvedores kValorIssDepoisOpcional{proCoplan};

// Aliquota: two decimals optional or required, four required, four by the Simples Nacional (the
// general rule: four, optional).
inline constexpr TnfseProvedores kAliquotaDuasOpcional{
    proDigifred,        proCoplan,   proVitoria,   proSisPMJP,  proNEAInformatica,
    proNotaInteligente, proPronimv2, proActconv2,  proFriburgo, proSmarAPDABRASF,
    proISSJoinville,    proELv2,     proGiss,      proDeISS,    proTcheInfov2,
    proCenti,           proRLZ,      proiiBrasilv2};
// The four rate lists share no provider, and one in none of them has the optional four decimals.
// The choice changes the number and not only its look: 2.5 gives 2.50 or 2.5000, but 2.125 needs a
// third decimal and fits only the form with four. proSafeWeb is named by no other list here.
inline constexpr TnfseProvedores kAliquotaDuasObrigatoria{proProdata, ProTecnos,     proEReceita,  proABase,
                                                          proSafeWeb, proDesenvolve, proSimplISSv2};
// Not the same set as kValorIssObrigatorio: proVirtual and proVersaTecnologia are only here, while
// proFiorilli, ProTecnos and proNEAInformatica are only there. A required rate does not imply that
// list's required ISS amount.
inline constexpr TnfseProvedores kAliquotaQuatroObrigatoria{proSaatri, proISSDigital,      proISSe, pro4R, proVirtual,
                                                            proLink3,  proVersaTecnologia, proSH3};
inline constexpr TnfseProvedores kAliquotaPeloSimples{proGoiania};

// The discounts (the general rule: the conditioned one first, both optional).
inline constexpr TnfseProvedores kDescontosObrigatorios{
    proCoplan, proVirtual, ProTecnos, proActcon, proPronimv2, proABase, proVersaTecnologia, proSigCorp, proSimplISSv2};
// Changes the order only. No provider here is in kDescontosObrigatorios, whose members keep the
// conditioned discount first.
inline constexpr TnfseProvedores kDescontoIncondicionadoPrimeiro{
    proSaatri,  proGoiania,        proISSDigital,      proISSe, pro4R,      proFiorilli, proPVH, proLink3,
    proVitoria, proNEAInformatica, proNotaInteligente, proSH3,  proSIAPNet, proCenti};
// Refines the list above, which also names proCenti: the unconditioned discount comes first and
// the other is then left out. proProdata, in the list below, is in neither of the wider lists, so
// its single discount depends on that entry alone.
inline constexpr TnfseProvedores kSemDescontoCondicionado{proCenti};
inline constexpr TnfseProvedores kSoDescontoIncondicionado{proProdata};

// The rest of Servico.
inline constexpr TnfseProvedores kSemCodigosDoServico{proGoiania};
inline constexpr TnfseProvedores kSemIssRetido{proGoiania, proSigep};
inline constexpr TnfseProvedores kResponsavelRetencaoSempre{proProdata, proVirtual, proVersaTecnologia};
inline constexpr TnfseProvedores kItemListaObrigatorio{proNotaInteligente};
// Shares no provider with kItemListaSemZero, so the item code is changed in one way at most.
// kItemListaObrigatorio is about presence and not about form.
inline constexpr TnfseProvedores kItemListaDigitos{proVirtual, proSisPMJP, proBethav2};
inline constexpr TnfseProvedores kItemListaSemZero{proVitoria};
inline constexpr TnfseProvedores kCnaeObrigatorio{proVersaTecnologia, proDesenvolve};
// proGoiania is in kSemCodigosDoServico as well, so for it the result depends on how the two tests
// are placed. No provider here is in kTributacaoSemFiltro.
inline constexpr TnfseProvedores kTributacaoObrigatoria{proVersaTecnologia, proGoiania, proVirtual};
inline constexpr TnfseProvedores kTributacaoSemFiltro{proSIAPNet, proSimplISSv2};
inline constexpr TnfseProvedores kCodigoPaisObrigatorio{proVirtual, proVersaTecnologia, proSimplISSv2};
inline constexpr TnfseProvedores kSemExigibilidade{proGoiania, proiiBrasilv2};
inline constexpr TnfseProvedores kMunicipioIncidenciaObrigatorio{proProdata, proVirtual};
// Holds both providers of kSemExigibilidade and proSigep besides, which loses the municipality but
// not the other element. It shares none with kMunicipioIncidenciaObrigatorio, as a field cannot be
// required and absent.
inline constexpr TnfseProvedores kSemMunicipioIncidencia{proGoiania, proSigep, proiiBrasilv2};

// The service list.
inline constexpr TnfseProvedores kListaSemGrupo{proSystemPro};
// Has a meaning only along with kListaServicos, which names proSystemPro and profintelISS. The
// latter is in neither list of this group and so shows the plain form of the service list.
inline constexpr TnfseProvedores kItemComRetencoes{proSystemPro};

// Every provider some list names.
inline constexpr TnfseProvedores kNomeados =
    kDefTiposDoServico | kIdNaRaizComLote | kRaizSimples | kDecimaisSuprimidos | kIdRpsNumeroSerie | kIdLoteNumero |
    kIdCnpjNumero16 | kIdRpsNumeroSerieTipo | kIdRpsMaiusculoNumero | kIdRpsNumero | kIdNumero | kSemId |
    kDeclaracaoComId | kDeclaracaoIdDec | kDeclaracaoIdNamespace | kDeclaracaoIdCnpj | kDeclaracaoEnvolvida |
    kDeclaracaoIdVazio | kDeclaracaoNamespaceId | kListaServicos | kIdCidade | kSemRegimeEspecial |
    kIndicadoresProprios | kSemOptanteIncentivo | kInformacoesComplementares | kValoresServico | kProducao |
    kCompetenciaTexto10 | kCompetenciaData | kCompetenciaDataHora | kCompetenciaEmissaoData | kSemCompetenciaDaEmissao |
    kRpsSimples | kRpsIdLoteNumero | kRpsIdInfId | kRpsIdVazio | kSigep | kDataEmissaoSoData | kRazaoSocialPrestador |
    kSenhaPrestador | kTomadorServico | kTomadorServicoNa201 | kTomadorVazioOmitido | kTomadorServicoVazio |
    kInscricaoEstadualTomador | kTomadorExterior | kComplementoObrigatorio | kSemCodigoPaisTomador |
    kCodigoPaisSoDoExterior | kCepObrigatorio | kContatoNoTomador | kIndicadoresTomador | kIntermediarioCpfECnpj |
    kInscricaoIntermediarioObrigatoria | kRazaoIntermediarioObrigatoria | kDadosServico | kValoresObrigatorios |
    kValoresRetencoesObrigatorias | kValoresSimplISSv2 | kSemValorIss | kValorIssObrigatorio | kBaseCalculo |
    kValorIssDepois | kValorIssDepoisOpcional | kAliquotaDuasOpcional | kAliquotaDuasObrigatoria |
    kAliquotaQuatroObrigatoria | kAliquotaPeloSimples | kDescontosObrigatorios | kDescontoIncondicionadoPrimeiro |
    kSemDescontoCondicionado | kSoDescontoIncondicionado | kSemCodigosDoServico | kSemIssRetido |
    kResponsavelRetencaoSempre | kItemListaObrigatorio | kItemListaDigitos | kItemListaSemZero | kCnaeObrigatorio |
    kTributacaoObrigatoria | kTributacaoSemFiltro | kCodigoPaisObrigatorio | kSemExigibilidade |
    kMunicipioIncidenciaObrigatorio | kSemMunicipioIncidencia | kListaSemGrupo | kItemComRetencoes;

} // namespace nfse::abrasf2
