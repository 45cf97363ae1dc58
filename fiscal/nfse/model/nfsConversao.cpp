// The NFS-e code tables, provider tables and response text functions.

#include "fiscal/nfse/model/nfsConversao.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/nfse/model/ServiceList.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <span>

namespace nfse {

using dfe::TCodeRow;

namespace {

// Taking the table as a reference to an array lets N be deduced, so the span covers the whole
// table however many rows are added. A pointer parameter would lose the length.
template <typename E, std::size_t N> QString CodeOf(E value, const TCodeRow<E> (&rows)[N])
{
    return dfe::LookupCodeByEnum<E>(value, std::span<const TCodeRow<E>>(rows));
}

// The result is a member even when the code has no row, and ok tells the two cases apart. The note
// at kSimNaoLetra relies on the first row being that fallback, so reordering a table can change
// what an unknown code reads as.
template <typename E, std::size_t N> E ValueOf(bool& ok, const QString& code, const TCodeRow<E> (&rows)[N])
{
    return dfe::LookupEnumByCode<E>(ok, code, std::span<const TCodeRow<E>>(rows));
}

} // namespace

// ---- Code conversions ------------------------------------------------------------------------

namespace {
using enum TnfseStatusRPS;
// The codes are texts, not ordinals: srNormal writes "1" whatever its position in the enum.
constexpr TCodeRow<TnfseStatusRPS> kStatusRPS[] = {{"1", srNormal}, {"2", srCancelado}};
} // namespace

QString NfseStatusRPSToText(TnfseStatusRPS t) { return CodeOf(t, kStatusRPS); }
TnfseStatusRPS TextToNfseStatusRPS(bool& ok, const QString& s) { return ValueOf(ok, s, kStatusRPS); }

namespace {
using enum TnfseNaturezaOperacao;
// The codes have gaps (72 is followed by 78, 115 by 121), so they cannot be computed from a
// member's position and need a row each. They are written without leading zeros: "1" has a row,
// "01" has none. A member added to the enum needs a row here for both directions, and one in
// kNaturezaTexto if it is to be printed.
constexpr TCodeRow<TnfseNaturezaOperacao> kNaturezaOperacao[] = {
    {"0", no0},     {"1", no1},     {"2", no2},     {"3", no3},     {"4", no4},     {"5", no5},     {"6", no6},
    {"7", no7},     {"8", no8},     {"9", no9},     {"10", no10},   {"11", no11},   {"12", no12},   {"13", no13},
    {"14", no14},   {"15", no15},   {"50", no50},   {"51", no51},   {"52", no52},   {"53", no53},   {"54", no54},
    {"55", no55},   {"56", no56},   {"57", no57},   {"58", no58},   {"59", no59},   {"60", no60},   {"61", no61},
    {"62", no62},   {"63", no63},   {"64", no64},   {"65", no65},   {"66", no66},   {"67", no67},   {"68", no68},
    {"69", no69},   {"70", no70},   {"71", no71},   {"72", no72},   {"78", no78},   {"79", no79},   {"101", no101},
    {"102", no102}, {"103", no103}, {"104", no104}, {"105", no105}, {"106", no106}, {"107", no107}, {"108", no108},
    {"109", no109}, {"110", no110}, {"111", no111}, {"112", no112}, {"113", no113}, {"114", no114}, {"115", no115},
    {"121", no121}, {"201", no201}, {"301", no301}, {"501", no501}, {"511", no511}, {"512", no512}, {"515", no515},
    {"521", no521}, {"522", no522}, {"539", no539}, {"541", no541}, {"549", no549}, {"551", no551}, {"601", no601},
    {"611", no611}, {"612", no612}, {"613", no613}, {"615", no615}, {"621", no621}, {"622", no622}, {"701", no701},
    {"711", no711}, {"712", no712}, {"901", no901}, {"902", no902}, {"911", no911}, {"912", no912}, {"921", no921},
    {"931", no931}, {"951", no951}, {"952", no952}, {"971", no971}, {"981", no981}, {"991", no991},
};
} // namespace

QString NfseNaturezaOperacaoToText(TnfseNaturezaOperacao t) { return CodeOf(t, kNaturezaOperacao); }
TnfseNaturezaOperacao TextToNfseNaturezaOperacao(bool& ok, const QString& s)
{
    return ValueOf(ok, s, kNaturezaOperacao);
}

namespace {
using enum TnfseExigibilidadeISS;
// Codes start at "1"; there is no row for "0", so a reader that meets one must look at ok.
constexpr TCodeRow<TnfseExigibilidadeISS> kExigibilidadeISS[] = {
    {"1", exiExigivel},
    {"2", exiNaoIncidencia},
    {"3", exiIsencao},
    {"4", exiExportacao},
    {"5", exiImunidade},
    {"6", exiSuspensaDecisaoJudicial},
    {"7", exiSuspensaProcessoAdministrativo},
    {"8", exiISSFixo},
};
} // namespace

QString NfseExigibilidadeISSToText(TnfseExigibilidadeISS t) { return CodeOf(t, kExigibilidadeISS); }
TnfseExigibilidadeISS TextToNfseExigibilidadeISS(bool& ok, const QString& s)
{
    return ValueOf(ok, s, kExigibilidadeISS);
}

namespace {
using enum TnfseRegimeEspecialTributacao;
// The codes run from "0" to "14" without padding, so "05" has no row. The printed texts of the
// same regimes are in kRegimeTexto, which is indexed by position instead of by code, so a new
// regime has to be added to both.
constexpr TCodeRow<TnfseRegimeEspecialTributacao> kRegimeEspecial[] = {
    {"0", retNenhum},
    {"1", retMicroempresaMunicipal},
    {"2", retEstimativa},
    {"3", retSociedadeProfissionais},
    {"4", retCooperativa},
    {"5", retMicroempresarioIndividual},
    {"6", retMicroempresarioEmpresaPP},
    {"7", retLucroReal},
    {"8", retLucroPresumido},
    {"9", retSimplesNacional},
    {"10", retImune},
    {"11", retEmpresaIndividualRELI},
    {"12", retEmpresaPP},
    {"13", retMicroEmpresario},
    {"14", retOutros},
};
} // namespace

QString NfseRegimeEspecialToText(TnfseRegimeEspecialTributacao t) { return CodeOf(t, kRegimeEspecial); }
TnfseRegimeEspecialTributacao TextToNfseRegimeEspecial(bool& ok, const QString& s)
{
    return ValueOf(ok, s, kRegimeEspecial);
}

namespace {
using enum TnfseSimNao;
// Here "no" is "2", not "0": a caller must not treat the code as a boolean number.
constexpr TCodeRow<TnfseSimNao> kSimNao[] = {{"1", snSim}, {"2", snNao}};
// snNao first: a letter the table lacks reads as "no".
constexpr TCodeRow<TnfseSimNao> kSimNaoLetra[] = {{"N", snNao}, {"S", snSim}};
} // namespace

QString NfseSimNaoToText(TnfseSimNao t) { return CodeOf(t, kSimNao); }
TnfseSimNao TextToNfseSimNao(bool& ok, const QString& s) { return ValueOf(ok, s, kSimNao); }
// The same answer has two written forms, picked by the function called: snSim is "1" from
// NfseSimNaoToText and "S" from this one. Each form must be read back with its own counterpart.
QString NfseSimNaoToLetter(TnfseSimNao t) { return CodeOf(t, kSimNaoLetra); }
TnfseSimNao LetterToNfseSimNao(bool& ok, const QString& s) { return ValueOf(ok, s, kSimNaoLetra); }

namespace {
using enum TnfseTipoRPS;
// The "0" row stands last on purpose of order, not of value: with the first row as the fallback,
// an unknown code reads as trRps and not as trNenhum.
constexpr TCodeRow<TnfseTipoRPS> kTipoRPS[] = {{"1", trRps}, {"2", trNotaConjugada}, {"3", trCupom}, {"0", trNenhum}};
} // namespace

QString NfseTipoRPSToText(TnfseTipoRPS t) { return CodeOf(t, kTipoRPS); }
TnfseTipoRPS TextToNfseTipoRPS(bool& ok, const QString& s) { return ValueOf(ok, s, kTipoRPS); }

namespace {
using enum TnfseSituacaoLoteRps;
// Used for reading answers; this table has no function that writes the codes.
constexpr TCodeRow<TnfseSituacaoLoteRps> kLoteSituacao[] = {
    {"1", slNaoRecebido}, {"2", slNaoProcessado}, {"3", slProcessadoComErro}, {"4", slProcessadoComSucesso}};
} // namespace

TnfseSituacaoLoteRps TextToNfseLoteSituacao(bool& ok, const QString& s) { return ValueOf(ok, s, kLoteSituacao); }

namespace {
using enum TnfseProvedor;
// The names of the city file: the value's name without "pro", but for the hyphen of "Infisc-v11"
// and letter case.
constexpr TCodeRow<TnfseProvedor> kProvedor[] = {
    {"Nenhum", proNenhum},
    {"Tiplan", proTiplan},
    {"ISSNet", proISSNET},
    {"WebISS", proWebISS},
    {"WebISSv2", proWebISSv2},
    {"Ginfes", proGINFES},
    {"IssDSF", proIssDSF},
    {"Prodemge", proProdemge},
    {"Abaco", proAbaco},
    {"Betha", proBetha},
    {"Equiplano", proEquiplano},
    {"ISSIntel", proISSIntel},
    {"Prodam", proProdam},
    {"GovBR", proGovBR},
    {"Recife", proRecife},
    {"SimplISS", proSimplISS},
    {"Thema", proThema},
    {"RJ", proRJ},
    {"Publica", proPublica},
    {"fintelISS", profintelISS},
    {"Digifred", proDigifred},
    {"Betim", proBetim},
    {"Saatri", proSaatri},
    {"FISSLEX", proFISSLEX},
    {"Goiania", proGoiania},
    {"ISSCuritiba", proIssCuritiba},
    {"BHISS", proBHISS},
    {"Natal", proNatal},
    {"ISSDigital", proISSDigital},
    {"ISSe", proISSe},
    {"4R", pro4R},
    {"GovDigital", proGovDigital},
    {"Fiorilli", proFiorilli},
    {"Coplan", proCoplan},
    {"Prodata", proProdata},
    {"Agili", proAgili},
    {"Virtual", proVirtual},
    {"PVH", proPVH},
    {"Freire", proFreire},
    {"Link3", proLink3},
    {"SpeedGov", proSpeedGov},
    {"Vitoria", proVitoria},
    {"Mitra", proMitra},
    {"Tecnos", ProTecnos},
    {"Pronim", proPronim},
    {"Actcon", proActcon},
    {"EL", proEL},
    {"EgoverneISS", proEgoverneISS},
    {"SisPMJP", proSisPMJP},
    {"SystemPro", proSystemPro},
    {"Infisc", proInfisc},
    {"Salvador", proSalvador},
    {"DBSeller", proDBSeller},
    {"Lexsom", proLexsom},
    {"ABRASFv1", proABRASFv1},
    {"ABRASFv2", proABRASFv2},
    {"NFSeBrasil", proNFSeBrasil},
    {"Tinus", proTinus},
    {"SJP", proSJP},
    {"CONAM", proCONAM},
    {"EReceita", proEReceita},
    {"Governa", proGoverna},
    {"NEAInformatica", proNEAInformatica},
    {"NotaInteligente", proNotaInteligente},
    {"SP", proSP},
    {"Pronimv2", proPronimv2},
    {"ABase", proABase},
    {"VersaTecnologia", proVersaTecnologia},
    {"CIGA", proCIGA},
    {"Siam", proSiam},
    {"Agiliv2", proAgiliv2},
    {"Bethav2", proBethav2},
    {"Actconv2", proActconv2},
    {"Infisc-v11", proInfiscv11},
    {"Friburgo", proFriburgo},
    {"CTA", proCTA},
    {"NotaBlu", proNotaBlu},
    {"Smarapd", proSMARAPD},
    {"SmarAPDABRASF", proSmarAPDABRASF},
    {"Actconv201", proActconv201},
    {"Actconv202", proActconv202},
    {"Sigep", proSigep},
    {"SafeWeb", proSafeWeb},
    {"SH3", proSH3},
    {"SIAPNet", proSIAPNet},
    {"IPM", proIPM},
    {"Belford", proBelford},
    {"ISSJoinville", proISSJoinville},
    {"Asten", proAsten},
    {"ELv2", proELv2},
    {"Tiplanv2", proTiplanv2},
    {"Giss", proGiss},
    {"DeISS", proDeISS},
    {"TcheInfov2", proTcheInfov2},
    {"DataSmart", proDataSmart},
    {"MetropolisWeb", proMetropolisWeb},
    {"Desenvolve", proDesenvolve},
    {"Centi", proCenti},
    {"RLZ", proRLZ},
    {"SigCorp", proSigCorp},
    {"Giap", proGiap},
    {"AssessorPublico", proAssessorPublico},
    {"SigIss", proSigIss},
    {"Elotech", proElotech},
    {"SilTecnologia", proSilTecnologia},
    {"iiBrasilv2", proiiBrasilv2},
    {"WEBFISCO", proWebFisco},
    {"DSFSJC", proDSFSJC},
    {"SimplISSv2", proSimplISSv2},
    {"Lencois", proLencois},
    {"geNFe", progeNFe},
    {"MegaSoft", proMegaSoft},
};
// Guards the length of the table and its last row together. Indexes start at 0, so row 111 is the
// 112th and last. Adding a provider at the end means changing both numbers and the member named.
// It also means looking at ProviderToLayOutXML and ProviderToVersaoNFSe, where a provider without
// a case of its own silently gets loABRASFv2 and ve100.
static_assert(std::size(kProvedor) == 112 && kProvedor[111].Member == proMegaSoft);
} // namespace

// A city entry's provider name is turned into the member that picks the layout, the version and
// the special cases of the flows. The caller should test ok, since an unknown name still yields a
// member.
TnfseProvedor TextToNfseProvedor(bool& ok, const QString& s) { return ValueOf(ok, s, kProvedor); }

namespace {
using enum TnfseCondicaoPagamento;
// Two written forms exist for the payment condition, words here and numbers in the next table.
// cpCartaoDebito is "CARTAO_DEBITO" in this one and "4" in the other.
constexpr TCodeRow<TnfseCondicaoPagamento> kCondicaoPagamento[] = {
    {"A_VISTA", cpAVista},
    {"NA_APRESENTACAO", cpNaApresentacao},
    {"A_PRAZO", cpAPrazo},
    {"CARTAO_DEBITO", cpCartaoDebito},
    {"CARTAO_CREDITO", cpCartaoCredito},
};
// By name, not by ordinal: debit is 4 and credit 5, the other way round from the values.
constexpr TCodeRow<TnfseCondicaoPagamento> kCondicaoPagamentoNumero[] = {
    {"1", cpAVista}, {"2", cpNaApresentacao}, {"3", cpAPrazo}, {"4", cpCartaoDebito}, {"5", cpCartaoCredito}};
} // namespace

QString NfseCondicaoPagamentoToText(TnfseCondicaoPagamento t) { return CodeOf(t, kCondicaoPagamento); }
TnfseCondicaoPagamento TextToNfseCondicaoPagamento(bool& ok, const QString& s)
{
    return ValueOf(ok, s, kCondicaoPagamento);
}
// The numeric form is for writing; reading back goes through the words of kCondicaoPagamento.
QString NfseCondicaoPagamentoToNumber(TnfseCondicaoPagamento t) { return CodeOf(t, kCondicaoPagamentoNumero); }

namespace {
using enum TnfseIssRetido;
// Three states, not a yes or no: "3" is substitution, so a test for "not 1" does not mean that the
// tax is not retained.
constexpr TCodeRow<TnfseIssRetido> kIssRetido[] = {{"1", irRetido}, {"2", irNaoRetido}, {"3", irSubstituicao}};
} // namespace

QString NfseIssRetidoToText(TnfseIssRetido t) { return CodeOf(t, kIssRetido); }
TnfseIssRetido TextToNfseIssRetido(bool& ok, const QString& s) { return ValueOf(ok, s, kIssRetido); }

namespace {
using enum TnfseResponsavelRetencao;
// The empty text stands before "2", so that the intermediary still writes "2".
constexpr TCodeRow<TnfseResponsavelRetencao> kResponsavelRetencao[] = {
    {"1", rrTomador}, {"", rrIntermediario}, {"2", rrIntermediario}};
} // namespace

QString NfseResponsavelRetencaoToText(TnfseResponsavelRetencao t) { return CodeOf(t, kResponsavelRetencao); }
// The intermediary has two rows, so two different texts read as rrIntermediario, while writing
// gives one of them. A text read and written again may therefore change.
TnfseResponsavelRetencao TextToNfseResponsavelRetencao(bool& ok, const QString& s)
{
    return ValueOf(ok, s, kResponsavelRetencao);
}

namespace {
using enum TnfseTEmissao;
using enum TnfseTEmpreitadaGlobal;
using enum TnfseCanhoto;
using enum TnfseFrete;
// This table and the three after it serve writing: the functions below turn members into codes and
// none reads them back.
constexpr TCodeRow<TnfseTEmissao> kTipoEmissao[] = {{"N", teNormalNFSe}, {"C", teContigenciaNFSe}};
constexpr TCodeRow<TnfseTEmpreitadaGlobal> kEmpreitadaGlobal[] = {{"1", EgConstrucaoCivil}, {"2", EgOutros}};
constexpr TCodeRow<TnfseCanhoto> kCanhoto[] = {{"0", tcNenhum}, {"1", tcCabecalho}, {"2", tcRodape}};
constexpr TCodeRow<TnfseFrete> kFrete[] = {{"0", frCodigo0}, {"1", frCodigo1}};
} // namespace

QString NfseTipoEmissaoToLetter(TnfseTEmissao t) { return CodeOf(t, kTipoEmissao); }
QString NfseEmpreitadaGlobalToText(TnfseTEmpreitadaGlobal t) { return CodeOf(t, kEmpreitadaGlobal); }
QString NfseCanhotoToText(TnfseCanhoto t) { return CodeOf(t, kCanhoto); }
QString NfseFreteToText(TnfseFrete t) { return CodeOf(t, kFrete); }

namespace {
using enum TnfseTTributacaoRPS;
// The letters go in pairs, inside the municipality first and outside it second: T and F, A and B
// for exempt, M and N for immune, X and V for suspended. P, for exported services, has no partner.
// The letter cannot be derived from the member's name, so "N" here means immune outside the
// municipality and not "no".
constexpr TCodeRow<TnfseTTributacaoRPS> kTributacaoRPS[] = {
    {"T", ttTribnoMun},         {"F", ttTribforaMun},         {"A", ttTribnoMunIsento},
    {"B", ttTribforaMunIsento}, {"M", ttTribnoMunImune},      {"N", ttTribforaMunImune},
    {"X", ttTribnoMunSuspensa}, {"V", ttTribforaMunSuspensa}, {"P", ttExpServicos},
};
} // namespace

QString TributacaoRPSToLetter(TnfseTTributacaoRPS t) { return CodeOf(t, kTributacaoRPS); }
TnfseTTributacaoRPS LetterToTributacaoRPS(bool& ok, const QString& s) { return ValueOf(ok, s, kTributacaoRPS); }

namespace {
using enum TnfseRegRec;
using enum TnfseFrmRec;
// These codes have two digits with the leading zero kept, and they skip numbers: 01, 05, 06 and 10
// have no row. They must stay texts, since a conversion through a number would turn "02" into "2".
constexpr TCodeRow<TnfseRegRec> kRegRec[] = {
    {"", regNenhum},       {"00", regMovimento},  {"02", regCancelado},
    {"03", regIsento},     {"04", regImune},      {"07", regNaoIncidencia},
    {"08", regEstimativa}, {"09", regSocLiberal}, {"11", regSimplesNacional},
    {"12", regMEI},
};
// Padded in the same way, with 02 left out. The same code means different things in the two
// tables: "03" is regIsento above and frmSimplesNacional here, so the functions must not be
// swapped.
constexpr TCodeRow<TnfseFrmRec> kFrmRec[] = {
    {"", frmNenhum},      {"00", frmNormal},          {"01", frmRetidoNaFonte},        {"03", frmSimplesNacional},
    {"04", frmFixoAnual}, {"05", frmSemRecolhimento}, {"06", frmDevidoOutroMunicipio}, {"07", frmFixoMensal},
};
} // namespace

QString NfseRegRecToText(TnfseRegRec t) { return CodeOf(t, kRegRec); }
QString NfseFrmRecToText(TnfseFrmRec t) { return CodeOf(t, kFrmRec); }

namespace {
using enum TnfseOperacao;
using enum TnfseTributacao;
using enum TnfseUnidade;
// The letters jump from D to J, so they cannot be computed from the member's position.
constexpr TCodeRow<TnfseOperacao> kOperacao[] = {{"A", opA}, {"B", opB}, {"C", opC}, {"D", opD}, {"J", opJ}};
// Some letters also occur in kOperacao and kTributacaoRPS with other meanings: "T" is tbT here and
// ttTribnoMun there, so the table has to match the field being written.
constexpr TCodeRow<TnfseTributacao> kTributacao[] = {
    {"C", tbC}, {"E", tbE}, {"F", tbF}, {"K", tbK}, {"N", tbN}, {"T", tbT}, {"G", tbG}, {"H", tbH}, {"M", tbM},
};
constexpr TCodeRow<TnfseUnidade> kUnidade[] = {{"1", unCodigo1}, {"2", unCodigo2}};
} // namespace

QString NfseOperacaoToLetter(TnfseOperacao t) { return CodeOf(t, kOperacao); }
TnfseOperacao LetterToNfseOperacao(bool& ok, const QString& s) { return ValueOf(ok, s, kOperacao); }
QString NfseTributacaoToLetter(TnfseTributacao t) { return CodeOf(t, kTributacao); }
TnfseTributacao LetterToNfseTributacao(bool& ok, const QString& s) { return ValueOf(ok, s, kTributacao); }
QString NfseUnidadeToText(TnfseUnidade t) { return CodeOf(t, kUnidade); }
TnfseUnidade TextToNfseUnidade(bool& ok, const QString& s) { return ValueOf(ok, s, kUnidade); }

namespace {
// Numbers outside the list that the readers have always described, with their own texts.
constexpr struct {
    // Uses the number form of ServiceListRow, item g.ii as g * 100 + ii, so that one number serves
    // both searches.
    int code;
    // These texts carry accents and not all end with a full stop, unlike those of the generated
    // list.
    const char* text;
} kServiceListExtra[] = {
    {1520, "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
    {2798, "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
    {4030, "Medicina e biomedicina"},
    {6491, "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou trabalhadores, "
           "avulsos ou temporários, contratados pelo prestador de serviço."},
};
} // namespace

QString ItemListaServicoDescription(const QString& code)
{
    const int number = rtl::StrToIntDef(code, 0);
    const auto* first = detail::kServiceList;
    const auto* last = first + detail::kServiceListCount;
    // The binary search needs the list sorted by code, as its header promises. It stops at the
    // first row whose code is not below the number, which can be a neighbour or the end.
    const auto* row = std::lower_bound(first, last, number, [](const auto& r, int n) { return r.code < n; });
    // Both tests are needed. For 1520, which the list lacks, the search lands on a later item or
    // on the end; without them the text of another service would be returned, or memory past the
    // table read.
    if (row != last && row->code == number) return dfe::CodeText(row->text);
    // Few rows, so a plain scan is enough and their order does not matter.
    for (const auto& extra : kServiceListExtra) {
        if (extra.code == number) return dfe::CodeText(extra.text);
    }
    // An empty text tells the caller that the number is unknown; no exception is raised.
    return QString();
}

// ---- Texts of the DANFSE ---------------------------------------------------------------------

namespace {

// Ties a nature to the full line printed for it. The number in the text is part of the text and
// can differ from the code of kNaturezaOperacao: no51 is coded "51" and printed as "5.1", no59 is
// printed as "7". Neither may be built from the other. A nature without a row, such as no53, has
// no printed text.
struct TNaturezaTexto {
    TnfseNaturezaOperacao value;
    const char* text;
};

// no511 stands apart: its text depends on the provider.
constexpr TNaturezaTexto kNaturezaTexto[] = {
    {TnfseNaturezaOperacao::no1, "1 - Tributação no município"},
    {TnfseNaturezaOperacao::no2, "2 - Tributação fora do município"},
    {TnfseNaturezaOperacao::no3, "3 - Isenção"},
    {TnfseNaturezaOperacao::no4, "4 - Imune"},
    {TnfseNaturezaOperacao::no5, "5 - Exigibilidade susp. por decisão judicial"},
    {TnfseNaturezaOperacao::no6, "6 - Exigibilidade susp. por proced. adm."},
    {TnfseNaturezaOperacao::no51, "5.1 - Tributacao No Municipio com retenção de ISS"},
    {TnfseNaturezaOperacao::no52, "9 - Tributacao No Municipio Sem Retenção de ISS"},
    {TnfseNaturezaOperacao::no58, "5.8 - Não tributável"},
    {TnfseNaturezaOperacao::no59, "7 - Simples Nacional (Dentro Estado)"},
    {TnfseNaturezaOperacao::no61, "6.1 - Tributacao No Municipio Com Retenção de ISS"},
    {TnfseNaturezaOperacao::no62, "6.2 - Tributacao No Municipio Sem Retenção de ISS"},
    {TnfseNaturezaOperacao::no63, "6.3 - Tributação fora do municipio com retenção de ISS"},
    {TnfseNaturezaOperacao::no64, "6.4 - Tributacao fora do municipio sem retenção de ISS"},
    {TnfseNaturezaOperacao::no68, "6.8 - Não tributável"},
    {TnfseNaturezaOperacao::no69, "8 - Simples Nacional (Fora Estado)"},
    {TnfseNaturezaOperacao::no78, "7.8 - Não tributável"},
    {TnfseNaturezaOperacao::no79, "7.9 - Imposto recolhido pelo regime único de arrecadação"},
    {TnfseNaturezaOperacao::no101, "101 - ISS devido no município"},
    {TnfseNaturezaOperacao::no103, "103 - ISENTO"},
    {TnfseNaturezaOperacao::no106, "106 - ISS FIXO"},
    {TnfseNaturezaOperacao::no111, "111 - ISS devido para outro município"},
    {TnfseNaturezaOperacao::no112, "112 - ISS NÃO TRIBUTÁVEL"},
    {TnfseNaturezaOperacao::no114, "104 - ISS devido para origem prestado outro Município"},
    {TnfseNaturezaOperacao::no121, "121 - ISS Fixo (Sociedade de Profissionais)"},
    {TnfseNaturezaOperacao::no201, "201 - ISS retido pelo tomador ou intermediário do serviço"},
    {TnfseNaturezaOperacao::no301, "301 - Operação imune, isenta ou não tributada"},
    {TnfseNaturezaOperacao::no501, "501 - ISS devido no município (Simples Nacional)"},
    {TnfseNaturezaOperacao::no512, "512 - Prestação de serviço no município - iss mensal com retenção na fonte"},
    {TnfseNaturezaOperacao::no515, "515 - Prestação de serviço iss distribuido por rateio com retenção na fonte"},
    {TnfseNaturezaOperacao::no521, "521 - Construção civil - no município - iss mensal sem retenção na fonte"},
    {TnfseNaturezaOperacao::no522, "522 - Construção civil - no município - iss mensal com retenção na fonte"},
    {TnfseNaturezaOperacao::no539, "539 - Prestacao de serviço - recolhimento antecipado"},
    {TnfseNaturezaOperacao::no541, "541 - MEI (Simples Nacional)"},
    {TnfseNaturezaOperacao::no549, "549 - Prestacao de serviço - isento ou imune - nao tributavel"},
    {TnfseNaturezaOperacao::no601, "601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)"},
    {TnfseNaturezaOperacao::no611, "611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte"},
    {TnfseNaturezaOperacao::no612, "612 - Prestação de serviço em outro município - iss mensal com retenção na fonte"},
    {TnfseNaturezaOperacao::no613,
     "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
    {TnfseNaturezaOperacao::no615,
     "615 - Prestação de serviço em outro município - devido em outro município - semretenção na fonte"},
    {TnfseNaturezaOperacao::no621, "621 - Construção civil - outro município - iss mensal sem retenção na fonte"},
    {TnfseNaturezaOperacao::no622, "622 - Construção civil - em outro município - iss mensal com retenção na fonte"},
    {TnfseNaturezaOperacao::no701, "701 - Operação imune, isenta ou não tributada (Simples Nacional)"},
    {TnfseNaturezaOperacao::no711, "711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte"},
    {TnfseNaturezaOperacao::no712, "712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte"},
    {TnfseNaturezaOperacao::no901, "901 - ISS retido ou sujeito à substituição tributária devido no município"},
    {TnfseNaturezaOperacao::no902, "902 - ISS retido ou sujeito à substituição tributária devido para outro município"},
    {TnfseNaturezaOperacao::no911, "911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção"},
    {TnfseNaturezaOperacao::no912, "912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"},
    {TnfseNaturezaOperacao::no921, "921 - ISS a ser recolhido pelo prestador do serviço"},
    {TnfseNaturezaOperacao::no931, "931 - Serviço imune, isento ou não tributado"},
    {TnfseNaturezaOperacao::no951,
     "951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo Simples Nacional)"},
    // The city's own text ends so.
    {TnfseNaturezaOperacao::no952, "952 - ISS retido ou sujeito à substituição tributária, devido para outro município "
                                   "(prestador optante pelo Simples"},
    {TnfseNaturezaOperacao::no971,
     "971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)"},
    {TnfseNaturezaOperacao::no981,
     "981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)"},
    {TnfseNaturezaOperacao::no991, "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
};

// Found by position, not by code: the entry's index must equal the ordinal of its member in
// TnfseRegimeEspecialTributacao. A member inserted in the middle of that enum shifts the texts
// after it, unless a text is inserted at the same place. Index 5, for instance, is the MEI text.
constexpr const char* kRegimeTexto[] = {"0 - Nenhum",
                                        "1 - Microempresa municipal",
                                        "2 - Estimativa",
                                        "3 - Sociedade de profissionais",
                                        "4 - Cooperativa",
                                        "5 - Microempresário Individual (MEI)",
                                        "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
                                        "7 - Lucro Real",
                                        "8 - Lucro Presumido",
                                        "9 - Simples Nacional",
                                        "10 - Imune",
                                        "11 - Empresa Individual de Resp. Limitada (EIRELI)",
                                        "12 - Empresa de Pequeno Porte (EPP)",
                                        "13 - Microempresário",
                                        "14 - Outros/Sem Vinculo"};

// The bounds test covers both ends, so an ordinal without a text gives an empty string. With the
// 15 texts of kRegimeTexto, 14 yields the last one and 15 yields nothing. N comes from the array,
// so the limit follows the table when texts are added.
template <std::size_t N> QString TextAt(const char* const (&texts)[N], int i)
{
    return i >= 0 && i < int(N) ? QString::fromUtf8(texts[i]) : QString();
}

} // namespace

// The provider matters for no511 alone; for the other natures the text depends on the nature.
QString NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao nature, TnfseProvedor provider)
{
    // Answered before the scan because no511 has no row in kNaturezaTexto; without this branch it
    // would print as empty.
    if (nature == TnfseNaturezaOperacao::no511)
        return provider == TnfseProvedor::proPublica
                   ? QStringLiteral("511 - ISS devido para outro município (Simples Nacional)")
                   : QStringLiteral("511 - Prestação de serviço no município - iss mensal sem retenção na fonte");
    for (const auto& row : kNaturezaTexto) {
        if (row.value == nature) return QString::fromUtf8(row.text);
    }
    // Reached by natures that have no printed text, such as no0.
    return QString();
}

QString NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao regime)
{
    // Relies on the enum's order, as explained at kRegimeTexto.
    return TextAt(kRegimeTexto, int(regime));
}

QString IssRetidoDescription(TnfseIssRetido situation)
{
    // Ordered by the ordinals of TnfseIssRetido: retained, not retained, substitution. The leading
    // numbers agree with the codes of kIssRetido, one above the index: index 0 prints "1 - Sim".
    static const char* const texts[] = {"1 - Sim", "2 - Não", "3 - Substituição"};
    return TextAt(texts, int(situation));
}

QString NfseSimNaoDescription(TnfseSimNao answer)
{
    // The first text belongs to ordinal 0, so snSim must stay the first member of TnfseSimNao.
    // Swapping the members would turn the printed answers round without touching the codes, which
    // go by name.
    static const char* const texts[] = {"Sim", "Não"};
    return TextAt(texts, int(answer));
}

// ---- Provider, layout, version and service tables --------------------------------------------

TLayOutXML ProviderToLayOutXML(TnfseProvedor provider)
{
    using enum TLayOutXML;
    // Picks the family of document layout. The cases name the providers without a layout, those of
    // ABRASF 1 and those with a layout of their own; whatever is left is ABRASF 2. Layout and
    // version are chosen independently: proNFSeBrasil has loABRASFv1 here and ve200 in
    // ProviderToVersaoNFSe, so neither answer can be inferred from the other.
    switch (provider) {
    // These have no layout, so a caller must expect loNone for named providers as well as for
    // proNenhum.
    case proNenhum:
    case proProdam:
    case proBetim:
    case proFreire: return loNone;
    // Versioned providers are separate members: proWebISS is listed here, while proWebISSv2 has no
    // case and falls to ABRASF 2.
    case proTiplan:
    case proISSNET:
    case proWebISS:
    case proGINFES:
    case proProdemge:
    case proAbaco:
    case proBetha:
    case proISSIntel:
    case proGovBR:
    case proRecife:
    case proSimplISS:
    case proThema:
    case proRJ:
    case proPublica:
    case proFISSLEX:
    case proIssCuritiba:
    case proBHISS:
    case proNatal:
    case proSpeedGov:
    case proPronim:
    case proActcon:
    case proSalvador:
    case proDBSeller:
    case proLexsom:
    case proABRASFv1:
    case proNFSeBrasil:
    case proTinus:
    case proSJP:
    case proCIGA:
    case proMetropolisWeb:
    case proSilTecnologia:
    case proDSFSJC:
    case progeNFe:
    case proMegaSoft: return loABRASFv1;
    case proEgoverneISS: return loEGoverneISS;
    case proEL: return loEL;
    case proEquiplano: return loEquiplano;
    // Two versions of a provider can share one layout; what differs between them is then told by
    // the version function, here ve100 against ve110.
    case proInfisc:
    case proInfiscv11: return loInfisc;
    case proIssDSF:
    case proCTA: return loISSDSF;
    case proGoverna: return loGoverna;
    // Two different cities' providers that use the same layout. A change made to loSP for one
    // reaches the other too.
    case proSP:
    case proNotaBlu: return loSP;
    case proCONAM: return loCONAM;
    case proAgili:
    case proAgiliv2: return loAgili;
    case proSMARAPD: return loSMARAPD;
    case proIPM: return loIPM;
    case proGiap: return loGiap;
    case proAssessorPublico: return loAssessorPublico;
    case proSigIss: return loSigIss;
    case proElotech: return loElotech;
    case proWebFisco: return loWebFisco;
    case proLencois: return loLencois;
    // A provider added to the enum without a case lands here with no error, so this default has to
    // be checked for each new one.
    default: return loABRASFv2;
    }
}

TVersaoNFSe ProviderToVersaoNFSe(TnfseProvedor provider)
{
    using enum TVersaoNFSe;
    // The version does more than name a number. In SendAndQueryBatch ve100 adds the situation
    // query before the batch query and ve200 repeats the batch query while the batch is in
    // processing; ve110 does neither. Moving a provider between the groups therefore changes the
    // flow of its sends.
    switch (provider) {
    // The two providers at 1.10. proInfisc, without the suffix, is not listed and gets ve100.
    case proInfiscv11:
    case proLencois: return ve110;
    case proWebISSv2:
    case profintelISS:
    case proDigifred:
    case proSaatri:
    case proGoiania:
    case proISSDigital:
    case proISSe:
    case pro4R:
    case proGovDigital:
    case proFiorilli:
    case proCoplan:
    case proProdata:
    case proVirtual:
    case proPVH:
    case proLink3:
    case proVitoria:
    case proMitra:
    case ProTecnos:
    case proSisPMJP:
    case proSystemPro:
    case proABRASFv2:
    case proNFSeBrasil:
    case proEReceita:
    case proNEAInformatica:
    case proNotaInteligente:
    case proPronimv2:
    case proABase:
    case proVersaTecnologia:
    case proSiam:
    case proAgiliv2:
    case proBethav2:
    case proActconv2:
    case proFriburgo:
    case proSmarAPDABRASF:
    case proActconv201:
    case proActconv202:
    case proSafeWeb:
    case proSH3:
    case proSIAPNet:
    case proBelford:
    case proISSJoinville:
    case proAsten:
    case proELv2:
    case proTiplanv2:
    case proGiss:
    case proDeISS:
    case proTcheInfov2:
    case proDataSmart:
    case proDesenvolve:
    case proCenti:
    case proRLZ:
    case proSigCorp:
    case proGiap:
    case proSimplISSv2: return ve200;
    // Providers without a case count as 1.00, the group whose sends are followed by a situation
    // query.
    default: return ve100;
    }
}

namespace {
using enum TnfseServico;
using enum TSchemaNFSe;
// The names are keys used in both directions, and MethodNameToSchemaName starts from them.
// Changing a spelling here breaks every caller that holds the old name as text.
constexpr TCodeRow<TnfseServico> kMetodo[] = {
    {"NfseRecepcaoLote", nsRecepcaoLote},
    {"NfseConsultaLote", nsConsultaLote},
    {"NfseConsultaNfseRps", nsConsultaNfseRps},
    {"NfseConsultaSitLoteRps", nsConsultaSitLoteRps},
    {"NfseConsultaNfse", nsConsultaNfse},
    {"NfseCancelaNfse", nsCancelaNfse},
    {"NfseGerar", nsGerar},
    {"NfseRecepcaoLoteSincrono", nsRecepcaoLoteSincrono},
    {"NfseSubstituiNfse", nsSubstituiNfse},
    {"NfseAbrirSessao", nsAbrirSessao},
    {"NfseFecharSessao", nsFecharSessao},
};
// Texts for people, written and not read back, so their wording can change without affecting a
// lookup. A new service needs a row in both tables and a case in NfseServiceToSchema.
constexpr TCodeRow<TnfseServico> kDescricaoServico[] = {
    {"Enviar Lote", nsRecepcaoLote},
    {"Consultar Lote", nsConsultaLote},
    {"Consultar NFS-e por RPS", nsConsultaNfseRps},
    {"Consultar Situação do Lote", nsConsultaSitLoteRps},
    {"Consultar NFS-e", nsConsultaNfse},
    {"Cancelar NFS-e", nsCancelaNfse},
    {"Gerar", nsGerar},
    {"Enviar Lote - Síncrono", nsRecepcaoLoteSincrono},
    {"Substituir NFS-e", nsSubstituiNfse},
    {"Abrir Sessão", nsAbrirSessao},
    {"Fechar Sessão", nsFecharSessao},
};
// Indexed by the ordinal of TSchemaNFSe, starting with schErro at 0. The order must follow that
// enum: schCancNFSe, at 3, yields "CancNFSe".
constexpr const char* kSchemaTexto[] = {"Erro",    "NFSe",        "ConsNFSe",    "CancNFSe",
                                        "SubNFSe", "AbrirSessao", "FecharSessao"};
// The texts are matched as written, with two decimals: "2.00" has a row, "2.0" has none.
constexpr TCodeRow<TVersaoNFSe> kVersao[] = {
    {"1.00", TVersaoNFSe::ve100}, {"1.10", TVersaoNFSe::ve110}, {"2.00", TVersaoNFSe::ve200}};
} // namespace

QString NfseServiceToMethodName(TnfseServico service) { return CodeOf(service, kMetodo); }
TnfseServico MethodNameToNfseService(bool& ok, const QString& name) { return ValueOf(ok, name, kMetodo); }
QString NfseServiceToDescription(TnfseServico service) { return CodeOf(service, kDescricaoServico); }

// Several services share one schema: the three that send documents use schNFSe and the four
// queries schConsNFSe. The cancellation, the substitution and the two session services have one
// each.
TSchemaNFSe NfseServiceToSchema(TnfseServico service)
{
    switch (service) {
    case nsRecepcaoLote:
    case nsGerar:
    case nsRecepcaoLoteSincrono: return schNFSe;
    case nsConsultaLote:
    case nsConsultaNfseRps:
    case nsConsultaSitLoteRps:
    case nsConsultaNfse: return schConsNFSe;
    case nsCancelaNfse: return schCancNFSe;
    case nsSubstituiNfse: return schSubNFSe;
    case nsAbrirSessao: return schAbrirSessao;
    case nsFecharSessao: return schFecharSessao;
    }
    // Taken by a value that no case names, so that the function has a defined result for it.
    return schErro;
}

QString SchemaNFSeToText(TSchemaNFSe schema) { return dfe::LookupCodeByIndex(int(schema), kSchemaTexto); }

// Chains three lookups: "NfseConsultaLote" gives nsConsultaLote, then schConsNFSe, then
// "ConsNFSe".
QString MethodNameToSchemaName(const QString& methodName)
{
    bool ok = false;
    const TnfseServico service = MethodNameToNfseService(ok, methodName);
    // The test of ok cannot be dropped: the lookup returns a member for an unknown name as well,
    // and its schema would pass for a real answer. An unknown name gives an empty text.
    return ok ? SchemaNFSeToText(NfseServiceToSchema(service)) : QString();
}

TVersaoNFSe TextToVersaoNFSe(bool& ok, const QString& s) { return ValueOf(ok, s, kVersao); }

double VersaoNFSeToNumber(TVersaoNFSe version)
{
    // Each version has its number written out, since the ordinals say nothing about it.
    switch (version) {
    case TVersaoNFSe::ve100: return 1.0;
    case TVersaoNFSe::ve110: return 1.1;
    case TVersaoNFSe::ve200: return 2.0;
    }
    // Zero marks a value outside the three versions; no real version has it.
    return 0;
}

// ---- Text functions of the responses --------------------------------------------------------

QString RemoveTagPrefix(const QString& xml, const QString& prefix)
{
    // Works on the text without parsing it. The prefix must bring its own colon: with "ns1:",
    // "<ns1:Numero>" becomes "<Numero>", while a bare "a" would also cut "<abc>" to "<bc>". The
    // match is case-sensitive and tied to "<" or "</", so attribute names, "xmlns:ns1"
    // declarations and the text between tags stay as they are.
    QString result = xml;
    result.replace(QLatin1Char('<') + prefix, QStringLiteral("<"));
    result.replace(QLatin1String("</") + prefix, QStringLiteral("</"));
    return result;
}

namespace {
// In this order: a tag written with two of them ("<ns1:tc:") loses both.
constexpr const char* kPrefixos[] = {"ns1:",  "ns2:",  "ns3:",    "ns4:",      "ns5:", "tc:", "ii:", "p1:", "env:",
                                     "nfse:", "soap:", "soap12:", "SOAP-ENV:", "tin:", "a:",  "b:",  "s:",  "tipos:"};

// Governa writes its element names with the type prefixes "tc" and "ts"; they go from the markup
// only, so that names and descriptions in the text keep them ("Matsumoto").
QString RemoveGovernaTypePrefixes(const QString& xml)
{
    // Copies the text piece by piece, switching between what lies outside the markup, taken over
    // unchanged, and what lies from "<" to ">", which loses the prefixes.
    // "<tcNumero>Matsumoto</tcNumero>" becomes "<Numero>Matsumoto</Numero>".
    QString result;
    result.reserve(xml.size());
    qsizetype from = 0;
    while (from < xml.size()) {
        const qsizetype open = xml.indexOf(QLatin1Char('<'), from);
        if (open < 0) {
            // No further markup: the rest is plain text and is taken over as it stands.
            result += QStringView(xml).mid(from);
            break;
        }
        result += QStringView(xml).mid(from, open - from);
        qsizetype close = xml.indexOf(QLatin1Char('>'), open);
        // Moves past the ">", so that it belongs to the markup. A tag that is not closed counts as
        // markup up to the end of the text. Either way close lies beyond open, so each round
        // advances and the loop ends.
        close = close < 0 ? xml.size() : close + 1;
        QString markup = xml.mid(open, close - open);
        // The removal is case-sensitive, so "Tc" or "TS" in a name is kept.
        markup.remove(QLatin1String("tc"));
        markup.remove(QLatin1String("ts"));
        result += markup;
        from = close;
    }
    return result;
}
} // namespace

QString RemoveNamespacePrefixes(const QString& xml, TnfseProvedor provider)
{
    QString result = xml;
    // One full pass over the text for each prefix, the result of one feeding the next.
    // "<ns1:tc:Numero>" is first cut to "<tc:Numero>" and then to "<Numero>"; with the two
    // prefixes the other way round in the list, "tc:" would stay.
    for (const char* prefixo : kPrefixos) result = RemoveTagPrefix(result, QLatin1String(prefixo));
    // These providers' answers wrap their values in character data and write amounts with the
    // currency sign; the wrapper goes whole, so markup inside it is then read as markup.
    if (provider == proNFSeBrasil || provider == proSigCorp || provider == proMegaSoft) {
        // Both ends of the wrapper have to go, or the text left would no longer be well-formed.
        result.remove(QLatin1String("<![CDATA["));
        result.remove(QLatin1String("]]>"));
        // The sign alone is removed: "R$ 10,00" becomes " 10,00", with the blank and the decimal
        // comma left for whoever reads the amount.
        result.remove(QLatin1String("R$"));
    }
    // Must come after the loop: the prefix "tc:" is gone by then. Run first, it would turn
    // "<tc:Numero>" into "<:Numero>", which the loop could no longer match.
    if (provider == proGoverna) result = RemoveGovernaTypePrefixes(result);
    return result;
}

namespace {
// The default namespaces the readers drop, in this order. The hosts are the providers' published
// namespaces; only the paths are fixed.
constexpr const char* kNamespacesConhecidos[] = {
    "",
    // nfse_3.xsd of an ABRASF 1 provider
    "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd",
    // ISSNet, answer to a batch and the complex types
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd",
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd",
    // ABRASF 1.00 and ABRASF 2 nfse.xsd
    "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd",
    kNamespaceAbrasfNacional,
    "FISS-LEX",
};
} // namespace

// Drops default namespace declarations so that elements can be found by their plain names. The
// match is literal: one leading blank, double quotes and the exact address. A declaration with a
// prefix, in single quotes or with an address outside the list stays.
QString RemoveKnownNamespaces(const QString& xml)
{
    QString result = xml;
    for (const char* uri : kNamespacesConhecidos)
        result.remove(QLatin1String(" xmlns=\"") + QLatin1String(uri) + QLatin1Char('"'));
    return result;
}

// Matches the attribute as written, with its leading blank so that no double blank is left in the
// tag. Another language or other letter case, such as "pt-br", stays.
QString RemoveXmlLangAttribute(const QString& xml)
{
    QString result = xml;
    result.remove(QLatin1String(" xml:lang=\"pt-BR\""));
    return result;
}

// Repeats the replacements until a pass changes nothing, because one pass takes away one blank at
// each side. "<a>   <b>" becomes "<a> <b>", then "<a><b>", and a third pass confirms it. Blanks at
// the edges of a value go as well: "<x> Ana </x>" becomes "<x>Ana</x>". Line feeds and tabs are
// not touched.
QString StripBlanksBetweenTags(const QString& xml)
{
    QString texto = xml;
    QString result;
    while (texto != result) {
        // In the first pass result is still empty and the input must be kept; from the second pass
        // on, the work continues from the previous result. An empty input does not enter the loop.
        if (!result.isEmpty()) texto = result;
        result = texto;
        result.replace(QLatin1String(" <"), QLatin1String("<"));
        result.replace(QLatin1String("\r<"), QLatin1String("<"));
        result.replace(QLatin1String("> "), QLatin1String(">"));
        result.replace(QLatin1String(">\r"), QLatin1String(">"));
    }
    return result;
}

QString CidadeTagVersion(const QString& xml)
{
    // Looks for the bare tag, without prefix or attributes: "<ns1:Cidade>" does not count.
    // Prefixes therefore have to be removed before the call for such a text to give "1".
    return xml.contains(QLatin1String("<Cidade>")) ? QStringLiteral("1") : QStringLiteral("2");
}

// Joins the state code (2 digits), year and month of issue (4), CNPJ, model (2) and number (15),
// which makes 37 characters with a 14-digit CNPJ. State 35, March 2024, model 56 and number 123
// give "352403", the CNPJ, "56" and "000000000000123". The CNPJ goes in as received, neither
// padded nor cut, so the caller must pass bare digits for the positions to hold.
QString BuildNfseKey(int uf, const QString& cnpj, int modelo, qint64 numero, rtl::TDateTime emissao)
{
    // Each number zero-filled to its width; a longer one keeps its leftmost digits.
    auto largura = [](qint64 v, int n) { return QString::number(v).rightJustified(n, u'0').left(n); };
    return largura(uf, 2) + rtl::FormatDateTime(QStringLiteral("yymm"), emissao) + cnpj + largura(modelo, 2) +
           largura(numero, 15);
}

// Looks a service up in a text file beside the program, or in the folder given. The file is read
// at every call, so an edited file takes effect at once, and a loop over many codes reads it again
// each time.
QString TabServicosDescription(const QString& code, const QString& folder)
{
    // Needed because an empty text is found at position 0 of any line, so the first line of the
    // file would be returned as the description.
    if (code.isEmpty()) return QString();
    const QString pasta = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    const QString arquivo = rtl::IncludeTrailingPathDelimiter(pasta) + QStringLiteral("TabServicos.txt");
    // The file is optional: when it is missing, the description is empty and nothing is raised.
    if (!rtl::FileExists(arquivo)) return QString();
    // The line is a copy, since the code is cut out of it below. The first line that contains the
    // code decides, so the order of the file matters.
    for (QString linha : rtl::LoadFromFile(arquivo)) {
        const qsizetype at = linha.indexOf(code);
        // Removes the code where it was found and trims what is left: "1.01 Texto" gives "Texto".
        // Separators other than blanks between the two stay in the result.
        if (at >= 0) return rtl::Trim(linha.remove(at, code.size()));
    }
    return QString();
}

// ---- Municipality names -----------------------------------------------------------------------

QString IbgeCodeToCityName(int ibgeCode)
{
    using detail::kIbgeNames;
    const auto* end = std::end(kIbgeNames);
    // The binary search needs kIbgeNames in ascending order of ibge; a row out of place could make
    // its neighbours impossible to find.
    const auto* it = std::lower_bound(std::begin(kIbgeNames), end, ibgeCode,
                                      [](const detail::MunicipalityName& r, int code) { return r.ibge < code; });
    // The search stops at the first code not below the one wanted, so an unknown code points to
    // the next municipality or to the end. The end is tested first, as it must not be read, and
    // the equality keeps a neighbour's name from being returned. Unknown codes give an empty name.
    return it != end && it->ibge == ibgeCode ? QString::fromUtf8(it->name) : QString();
}

} // namespace nfse
