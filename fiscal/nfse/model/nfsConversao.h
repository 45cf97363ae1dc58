#pragma once
// Enumerations of the NFS-e documents and their conversions to and from the providers' code texts,
// the provider tables, and the text functions the response readers run before reading.
// Ordinals are positions from 0 and are stored in configuration (the provider above all), so no
// value may move. Code-to-value conversions never raise: an unknown code gives the first value of
// the table with ok false, codes compare without letter case and the last matching row wins;
// value-to-code conversions give the code of the last row of the value, or "".

#include "platform/rtl/DateUtils.h"

#include <QString>

#include <cstdint>

namespace nfse {

enum class TSchemaNFSe : std::uint8_t {
    schErro,
    schNFSe,
    schConsNFSe,
    schCancNFSe,
    schSubNFSe,
    schAbrirSessao,
    schFecharSessao
};

enum class TVersaoNFSe : std::uint8_t { ve100, ve110, ve200 };

// Option of the writers (when the signature group is written); no code.
enum class TnfseTagAssinatura : std::uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

enum class TnfseStatusRPS : std::uint8_t { srNormal, srCancelado };

enum class TnfseExigibilidadeISS : std::uint8_t {
    exiExigivel,
    exiNaoIncidencia,
    exiIsencao,
    exiExportacao,
    exiImunidade,
    exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo,
    exiISSFixo
};

enum class TnfseRegimeEspecialTributacao : std::uint8_t {
    retNenhum,
    retMicroempresaMunicipal,
    retEstimativa,
    retSociedadeProfissionais,
    retCooperativa,
    retMicroempresarioIndividual,
    retMicroempresarioEmpresaPP,
    retLucroReal,
    retLucroPresumido,
    retSimplesNacional,
    retImune,
    retEmpresaIndividualRELI,
    retEmpresaPP,
    retMicroEmpresario,
    retOutros
};

enum class TnfseSimNao : std::uint8_t { snSim, snNao };

enum class TnfseTEmissao : std::uint8_t { teNormalNFSe, teContigenciaNFSe };

enum class TnfseTEmpreitadaGlobal : std::uint8_t { EgConstrucaoCivil, EgOutros };

// Kind of the DANFSE print component; no code.
enum class TTipoDANFSE : std::uint8_t { tpPadrao, tpIssDSF, tpFiorilli };

enum class TLayOutXML : std::uint8_t {
    loNone,
    loABRASFv1,
    loABRASFv2,
    loEGoverneISS,
    loEL,
    loEquiplano,
    loInfisc,
    loISSDSF,
    loGoverna,
    loSP,
    loCONAM,
    loAgili,
    loSMARAPD,
    loIPM,
    loGiap,
    loAssessorPublico,
    loSigIss,
    loElotech,
    loWebFisco,
    loLencois
};

enum class TnfseTTributacaoRPS : std::uint8_t {
    ttTribnoMun,
    ttTribforaMun,
    ttTribnoMunIsento,
    ttTribforaMunIsento,
    ttTribnoMunImune,
    ttTribforaMunImune,
    ttTribnoMunSuspensa,
    ttTribforaMunSuspensa,
    ttExpServicos
};

enum class TnfseLogradouroLocalPrestacaoServico : std::uint8_t { llpTomador, llpPrestador };

enum class TnfseCanhoto : std::uint8_t { tcNenhum, tcCabecalho, tcRodape };

enum class TnfseRegRec : std::uint8_t {
    regNenhum,
    regMovimento,
    regCancelado,
    regIsento,
    regImune,
    regNaoIncidencia,
    regEstimativa,
    regSocLiberal,
    regSimplesNacional,
    regMEI
};

enum class TnfseFrmRec : std::uint8_t {
    frmNenhum,
    frmNormal,
    frmRetidoNaFonte,
    frmSimplesNacional,
    frmFixoAnual,
    frmSemRecolhimento,
    frmDevidoOutroMunicipio,
    frmFixoMensal
};

enum class TnfseTipoRPS : std::uint8_t { trRps, trNotaConjugada, trCupom, trNenhum };

enum class TnfseIssRetido : std::uint8_t { irRetido, irNaoRetido, irSubstituicao };

enum class TnfseResponsavelRetencao : std::uint8_t { rrTomador, rrIntermediario };

enum class TnfseCondicaoPagamento : std::uint8_t {
    cpAVista,
    cpNaApresentacao,
    cpAPrazo,
    cpCartaoCredito,
    cpCartaoDebito
};

enum class TnfseOperacao : std::uint8_t { opA, opB, opC, opD, opJ };

enum class TnfseTributacao : std::uint8_t { tbC, tbE, tbF, tbK, tbN, tbT, tbG, tbH, tbM };

enum class TnfseUnidade : std::uint8_t { unCodigo1, unCodigo2 };

enum class TnfseDeducaoPor : std::uint8_t { dpNenhum, dpPercentual, dpValor };

enum class TnfseTipoDeducao : std::uint8_t { tdNenhum, tdMateriais, tdSubempreitada, tdValor };

enum class TnfseFrete : std::uint8_t { frCodigo0, frCodigo1 };

enum class TnfseSituacaoLoteRps : std::uint8_t {
    slNaoRecebido,
    slNaoProcessado,
    slProcessadoComErro,
    slProcessadoComSucesso
};

enum class TnfseServico : std::uint8_t {
    nsRecepcaoLote,
    nsConsultaLote,
    nsConsultaNfseRps,
    nsConsultaSitLoteRps,
    nsConsultaNfse,
    nsCancelaNfse,
    nsGerar,
    nsRecepcaoLoteSincrono,
    nsSubstituiNfse,
    nsAbrirSessao,
    nsFecharSessao
};

// Each value is "no" and the operation code it stands for.
enum class TnfseNaturezaOperacao : std::uint8_t {
    no0,
    no1,
    no2,
    no3,
    no4,
    no5,
    no6,
    no7,
    no8,
    no9,
    no10,
    no11,
    no12,
    no13,
    no14,
    no15,
    no50,
    no51,
    no52,
    no53,
    no54,
    no55,
    no56,
    no57,
    no58,
    no59,
    no60,
    no61,
    no62,
    no63,
    no64,
    no65,
    no66,
    no67,
    no68,
    no69,
    no70,
    no71,
    no72,
    no78,
    no79,
    no101,
    no102,
    no103,
    no104,
    no105,
    no106,
    no107,
    no108,
    no109,
    no110,
    no111,
    no112,
    no113,
    no114,
    no115,
    no121,
    no201,
    no301,
    no501,
    no511,
    no512,
    no515,
    no521,
    no522,
    no539,
    no541,
    no549,
    no551,
    no601,
    no611,
    no612,
    no613,
    no615,
    no621,
    no622,
    no701,
    no711,
    no712,
    no901,
    no902,
    no911,
    no912,
    no921,
    no931,
    no951,
    no952,
    no971,
    no981,
    no991
};

// One value per provider of NFS-e web services.
enum class TnfseProvedor : std::uint8_t {
    proNenhum,
    proTiplan,
    proISSNET,
    proWebISS,
    proWebISSv2,
    proGINFES,
    proIssDSF,
    proProdemge,
    proAbaco,
    proBetha,
    proEquiplano,
    proISSIntel,
    proProdam,
    proGovBR,
    proRecife,
    proSimplISS,
    proThema,
    proRJ,
    proPublica,
    profintelISS,
    proDigifred,
    proBetim,
    proSaatri,
    proFISSLEX,
    proGoiania,
    proIssCuritiba,
    proBHISS,
    proNatal,
    proISSDigital,
    proISSe,
    pro4R,
    proGovDigital,
    proFiorilli,
    proCoplan,
    proProdata,
    proAgili,
    proVirtual,
    proPVH,
    proFreire,
    proLink3,
    proSpeedGov,
    proVitoria,
    proMitra,
    ProTecnos,
    proPronim,
    proActcon,
    proEL,
    proEgoverneISS,
    proSisPMJP,
    proSystemPro,
    proInfisc,
    proSalvador,
    proDBSeller,
    proLexsom,
    proABRASFv1,
    proABRASFv2,
    proNFSeBrasil,
    proTinus,
    proSJP,
    proCONAM,
    proEReceita,
    proGoverna,
    proNEAInformatica,
    proNotaInteligente,
    proSP,
    proPronimv2,
    proABase,
    proVersaTecnologia,
    proCIGA,
    proSiam,
    proAgiliv2,
    proBethav2,
    proActconv2,
    proInfiscv11,
    proFriburgo,
    proCTA,
    proNotaBlu,
    proSMARAPD,
    proSmarAPDABRASF,
    proActconv201,
    proActconv202,
    proSigep,
    proSafeWeb,
    proSH3,
    proSIAPNet,
    proIPM,
    proBelford,
    proISSJoinville,
    proAsten,
    proELv2,
    proTiplanv2,
    proGiss,
    proDeISS,
    proTcheInfov2,
    proDataSmart,
    proMetropolisWeb,
    proDesenvolve,
    proCenti,
    proRLZ,
    proSigCorp,
    proGiap,
    proAssessorPublico,
    proSigIss,
    proElotech,
    proSilTecnologia,
    proiiBrasilv2,
    proWebFisco,
    proDSFSJC,
    proSimplISSv2,
    proLencois,
    progeNFe,
    proMegaSoft
};

// ---- Code conversions ------------------------------------------------------------------------

QString NfseStatusRPSToText(TnfseStatusRPS t);
TnfseStatusRPS TextToNfseStatusRPS(bool& ok, const QString& s);

QString NfseNaturezaOperacaoToText(TnfseNaturezaOperacao t);
TnfseNaturezaOperacao TextToNfseNaturezaOperacao(bool& ok, const QString& s);

QString NfseExigibilidadeISSToText(TnfseExigibilidadeISS t);
TnfseExigibilidadeISS TextToNfseExigibilidadeISS(bool& ok, const QString& s);

QString NfseRegimeEspecialToText(TnfseRegimeEspecialTributacao t);
TnfseRegimeEspecialTributacao TextToNfseRegimeEspecial(bool& ok, const QString& s);

QString NfseSimNaoToText(TnfseSimNao t);
TnfseSimNao TextToNfseSimNao(bool& ok, const QString& s);
// "N" and "S"; a letter not in the table reads as snNao.
QString NfseSimNaoToLetter(TnfseSimNao t);
TnfseSimNao LetterToNfseSimNao(bool& ok, const QString& s);

QString NfseTipoRPSToText(TnfseTipoRPS t);
TnfseTipoRPS TextToNfseTipoRPS(bool& ok, const QString& s);

TnfseSituacaoLoteRps TextToNfseLoteSituacao(bool& ok, const QString& s);

// The provider of a name of the city file ("Infisc-v11" with its hyphen), without letter case.
TnfseProvedor TextToNfseProvedor(bool& ok, const QString& s);

// "A_VISTA", "NA_APRESENTACAO", ...; the instalments write the number "1" to "5" instead.
QString NfseCondicaoPagamentoToText(TnfseCondicaoPagamento t);
TnfseCondicaoPagamento TextToNfseCondicaoPagamento(bool& ok, const QString& s);
QString NfseCondicaoPagamentoToNumber(TnfseCondicaoPagamento t);

QString NfseIssRetidoToText(TnfseIssRetido t);
TnfseIssRetido TextToNfseIssRetido(bool& ok, const QString& s);

// An empty text reads as rrIntermediario, found.
QString NfseResponsavelRetencaoToText(TnfseResponsavelRetencao t);
TnfseResponsavelRetencao TextToNfseResponsavelRetencao(bool& ok, const QString& s);

QString NfseTipoEmissaoToLetter(TnfseTEmissao t);
QString NfseEmpreitadaGlobalToText(TnfseTEmpreitadaGlobal t);
QString NfseCanhotoToText(TnfseCanhoto t);
QString NfseFreteToText(TnfseFrete t);

QString TributacaoRPSToLetter(TnfseTTributacaoRPS t);
TnfseTTributacaoRPS LetterToTributacaoRPS(bool& ok, const QString& s);

// "" for regNenhum and frmNenhum.
QString NfseRegRecToText(TnfseRegRec t);
QString NfseFrmRecToText(TnfseFrmRec t);

QString NfseOperacaoToLetter(TnfseOperacao t);
TnfseOperacao LetterToNfseOperacao(bool& ok, const QString& s);

QString NfseTributacaoToLetter(TnfseTributacao t);
TnfseTributacao LetterToNfseTributacao(bool& ok, const QString& s);

QString NfseUnidadeToText(TnfseUnidade t);
TnfseUnidade TextToNfseUnidade(bool& ok, const QString& s);

// The description of an item of the service list of Lei Complementar 116/2003, the code given
// without its dot ("0107" or "107" for item 1.07; a text that is no integer counts as 0); "" for an
// item the list lacks.
QString ItemListaServicoDescription(const QString& code);

// ---- Texts of the DANFSE ---------------------------------------------------------------------

// The printed texts of the values; "" for a value without one. The provider only matters for no511.
QString NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao nature, TnfseProvedor provider);
QString NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao regime);
QString IssRetidoDescription(TnfseIssRetido situation);
QString NfseSimNaoDescription(TnfseSimNao answer);

// ---- Provider, layout, version and service tables --------------------------------------------

TLayOutXML ProviderToLayOutXML(TnfseProvedor provider);
TVersaoNFSe ProviderToVersaoNFSe(TnfseProvedor provider);

QString NfseServiceToMethodName(TnfseServico service);
TnfseServico MethodNameToNfseService(bool& ok, const QString& name);
TSchemaNFSe NfseServiceToSchema(TnfseServico service); // schErro outside the table
QString NfseServiceToDescription(TnfseServico service);
QString SchemaNFSeToText(TSchemaNFSe schema);
// The schema name of the service of a method name ("NfseConsultaLote" gives "ConsNFSe"); "" for an
// unknown name.
QString MethodNameToSchemaName(const QString& methodName);

TVersaoNFSe TextToVersaoNFSe(bool& ok, const QString& s);
double VersaoNFSeToNumber(TVersaoNFSe version); // 0 outside the table

// ---- Text functions of the responses --------------------------------------------------------

// Every "<" and "</" followed by the prefix loses it; case counts, nothing else changes.
QString RemoveTagPrefix(const QString& xml, const QString& prefix);
QString RemoveNamespacePrefixes(const QString& xml, TnfseProvedor provider);
// The namespace of the national ABRASF version 2 schema (targetNamespace of its nfse.xsd), which
// some version 2 providers declare inside the RPS as well.
inline constexpr const char* kNamespaceAbrasfNacional = "http://www.abrasf.org.br/nfse.xsd";
QString RemoveKnownNamespaces(const QString& xml);
QString RemoveXmlLangAttribute(const QString& xml);
// Blanks and carriage returns next to the tag brackets go, until nothing changes; line feeds stay.
QString StripBlanksBetweenTags(const QString& xml);
// "1" when the list of NFS-e holds "<Cidade>", else "2".
QString CidadeTagVersion(const QString& xml);

// The long NFS-e key of the file names: the state code (2 digits), the year and month
// (YYMM), the CNPJ as given, the model (2 digits) and the number (15 digits); a number longer
// than its width keeps its leftmost digits.
QString BuildNfseKey(int uf, const QString& cnpj, int modelo, qint64 numero, rtl::TDateTime emissao);

// The description of a service code in "TabServicos.txt" of the folder (the program's folder when
// empty): the first line holding the code, less the code, trimmed; "" without the file or the code.
QString TabServicosDescription(const QString& code, const QString& folder = QString());

// ---- Municipality names -----------------------------------------------------------------------

// "Sao Paulo/SP" for 3550308: the name without diacritics, every word capitalised, "/" and the
// UF; "" for a code without entry (0 and negative codes included). Never raises.
QString IbgeCodeToCityName(int ibgeCode);

namespace detail {
struct MunicipalityName {
    int32_t ibge;
    const char* name; // UTF-8; ASCII but for the two special "Goiânia" entries
};
// Sorted by code; generated by fiscal/nfse/gen_municipality_names.py (MunicipalityNames.gen.cpp).
extern const MunicipalityName kIbgeNames[5570];
} // namespace detail

} // namespace nfse
