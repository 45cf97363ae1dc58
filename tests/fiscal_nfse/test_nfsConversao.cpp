/*
 * Tests the NFS-e code tables, the provider and service tables, and the text functions that
 * prepare provider responses, build file keys and describe services. Expected values are written
 * out by hand as rows, and small helpers run the conversion functions over them in both directions
 * or over their ordinals. Many rows depend on position: the index in a list is cast to the
 * enumeration, so lists must keep the order of the enumerators. Reading functions report an
 * unknown code through a bool and still return a fallback value, while writing functions give an
 * empty text past the end of their table.
 */
#include "fiscal/nfse/model/nfsConversao.h"
#include "tests/fiscal_core/CodeTableCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace nfse;

namespace {

// Gives UTF-8 text that compares by content with the literals in the tables.
std::string S(const QString& s) { return s.toStdString(); }

// Rows whose code is the position of the value in its enumeration (plus an offset).
template <typename E> Rows<E> ByOrdinal(const std::vector<const char*>& codes)
{
    Rows<E> rows;
    // Index i becomes the enumerator with ordinal i, so leaving out one code would pair all later
    // codes with the wrong value.
    for (size_t i = 0; i < codes.size(); ++i) rows.push_back({E(i), codes[i]});
    return rows;
}

// A value-to-code function over every ordinal of its table, and "" just past it.
template <typename E> void CheckToCode(QString (*toCode)(E), const std::vector<const char*>& codes)
{
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(S(toCode(E(i))), codes[i]) << "ordinal " << i;
    // With three codes the cast makes ordinal 3, a value outside the table; the function has to
    // answer with an empty text and not read beyond its last row.
    EXPECT_EQ(S(toCode(E(codes.size()))), "") << "past the table";
}

} // namespace

// Every pair runs over rows copied from the layouts' tables: each code reads its value, each value
// writes its code, letter case does not count, and an unknown code gives the first value.
TEST(NfseConversions, CodePairs)
{
    using enum TnfseStatusRPS;
    CheckCodePair<TnfseStatusRPS>({{srNormal, "1"}, {srCancelado, "2"}}, NfseStatusRPSToText, TextToNfseStatusRPS,
                                  srNormal);

    const std::vector<const char*> naturezas = {
        "0",   "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",  "13",  "14",
        "15",  "50",  "51",  "52",  "53",  "54",  "55",  "56",  "57",  "58",  "59",  "60",  "61",  "62",  "63",
        "64",  "65",  "66",  "67",  "68",  "69",  "70",  "71",  "72",  "78",  "79",  "101", "102", "103", "104",
        "105", "106", "107", "108", "109", "110", "111", "112", "113", "114", "115", "121", "201", "301", "501",
        "511", "512", "515", "521", "522", "539", "541", "549", "551", "601", "611", "612", "613", "615", "621",
        "622", "701", "711", "712", "901", "902", "911", "912", "921", "931", "951", "952", "971", "981", "991"};
    // Checked before the list is used, since the codes are matched by position and one missing
    // entry would shift the rest.
    ASSERT_EQ(naturezas.size(), 90u);
    CheckCodePair<TnfseNaturezaOperacao>(ByOrdinal<TnfseNaturezaOperacao>(naturezas), NfseNaturezaOperacaoToText,
                                         TextToNfseNaturezaOperacao, TnfseNaturezaOperacao::no0);
    // These three anchors tie the names to their positions. Codes 0 to 15 fill ordinals 0 to 15,
    // so 50 lands on 16; 50 to 72 take 23 places up to 38, 78 and 79 take 39 and 40, and 101 lands
    // on 41. The last of the 90 codes, 991, has ordinal 89.
    EXPECT_EQ(int(TnfseNaturezaOperacao::no50), 16);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no101), 41);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no991), 89);
    EXPECT_EQ(S(NfseNaturezaOperacaoToText(TnfseNaturezaOperacao(90))), "");

    CheckCodePair<TnfseExigibilidadeISS>(ByOrdinal<TnfseExigibilidadeISS>({"1", "2", "3", "4", "5", "6", "7", "8"}),
                                         NfseExigibilidadeISSToText, TextToNfseExigibilidadeISS,
                                         TnfseExigibilidadeISS::exiExigivel);
    // Codes here start at "1", so the ordinal is one less than the code. Naming the last
    // enumerator shows that the list and the enumeration end at the same place, which the
    // positional rows alone would not.
    EXPECT_EQ(S(NfseExigibilidadeISSToText(TnfseExigibilidadeISS::exiISSFixo)), "8");
    CheckCodePair<TnfseRegimeEspecialTributacao>(
        ByOrdinal<TnfseRegimeEspecialTributacao>(
            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}),
        NfseRegimeEspecialToText, TextToNfseRegimeEspecial, TnfseRegimeEspecialTributacao::retNenhum);
    // This list starts at "0", so ordinal and code are the same number, unlike the list before it.
    EXPECT_EQ(S(NfseRegimeEspecialToText(TnfseRegimeEspecialTributacao::retOutros)), "14");

    using enum TnfseSimNao;
    // The same enumeration has two spellings with opposite fallbacks. An unknown text reads as yes
    // in the "1"/"2" form and as no in the "S"/"N" form, so swapping one reader for the other
    // changes what bad input means.
    CheckCodePair<TnfseSimNao>({{snSim, "1"}, {snNao, "2"}}, NfseSimNaoToText, TextToNfseSimNao, snSim);
    CheckCodePair<TnfseSimNao>({{snNao, "N"}, {snSim, "S"}}, NfseSimNaoToLetter, LetterToNfseSimNao, snNao);

    using enum TnfseTipoRPS;
    // Code "0" is a real row with its own value, while an unknown code falls back to the first
    // row, "1". A reader therefore can't take the fallback as a sign that no type was given.
    CheckCodePair<TnfseTipoRPS>({{trRps, "1"}, {trNotaConjugada, "2"}, {trCupom, "3"}, {trNenhum, "0"}},
                                NfseTipoRPSToText, TextToNfseTipoRPS, trRps);

    using enum TnfseSituacaoLoteRps;
    // Runs in the reading direction, with no value-to-code function passed.
    CheckCodePair<TnfseSituacaoLoteRps>(
        {{slNaoRecebido, "1"}, {slNaoProcessado, "2"}, {slProcessadoComErro, "3"}, {slProcessadoComSucesso, "4"}},
        nullptr, TextToNfseLoteSituacao, slNaoRecebido, false);

    using enum TnfseCondicaoPagamento;
    CheckCodePair<TnfseCondicaoPagamento>({{cpAVista, "A_VISTA"},
                                           {cpNaApresentacao, "NA_APRESENTACAO"},
                                           {cpAPrazo, "A_PRAZO"},
                                           {cpCartaoDebito, "CARTAO_DEBITO"},
                                           {cpCartaoCredito, "CARTAO_CREDITO"}},
                                          NfseCondicaoPagamentoToText, TextToNfseCondicaoPagamento, cpAVista);

    using enum TnfseIssRetido;
    CheckCodePair<TnfseIssRetido>({{irRetido, "1"}, {irNaoRetido, "2"}, {irSubstituicao, "3"}}, NfseIssRetidoToText,
                                  TextToNfseIssRetido, irRetido);

    // The empty text reads as the intermediary, which still writes "2".
    using enum TnfseResponsavelRetencao;
    // The two rows leave out the empty text because it can't be written back: it reads as the
    // intermediary, but the intermediary writes "2". The edge cases further down cover it.
    CheckCodePair<TnfseResponsavelRetencao>({{rrTomador, "1"}, {rrIntermediario, "2"}}, NfseResponsavelRetencaoToText,
                                            TextToNfseResponsavelRetencao, rrTomador);

    CheckCodePair<TnfseTTributacaoRPS>(ByOrdinal<TnfseTTributacaoRPS>({"T", "F", "A", "B", "M", "N", "X", "V", "P"}),
                                       TributacaoRPSToLetter, LetterToTributacaoRPS, TnfseTTributacaoRPS::ttTribnoMun);
    // The letters are not a run of the alphabet: J follows D at ordinal 4, so a letter can't be
    // worked out from the ordinal by adding to 'A'.
    CheckCodePair<TnfseOperacao>(ByOrdinal<TnfseOperacao>({"A", "B", "C", "D", "J"}), NfseOperacaoToLetter,
                                 LetterToNfseOperacao, TnfseOperacao::opA);
    CheckCodePair<TnfseTributacao>(ByOrdinal<TnfseTributacao>({"C", "E", "F", "K", "N", "T", "G", "H", "M"}),
                                   NfseTributacaoToLetter, LetterToNfseTributacao, TnfseTributacao::tbC);
    CheckCodePair<TnfseUnidade>(ByOrdinal<TnfseUnidade>({"1", "2"}), NfseUnidadeToText, TextToNfseUnidade,
                                TnfseUnidade::unCodigo1);

    // The texts carry two decimals and match as a whole, so "2.0" is not taken for "2.00" and
    // falls back to the first version.
    CheckCodePair<TVersaoNFSe>(ByOrdinal<TVersaoNFSe>({"1.00", "1.10", "2.00"}), nullptr, TextToVersaoNFSe,
                               TVersaoNFSe::ve100, false);
}

TEST(NfseConversions, ValueToCodeTables)
{
    CheckToCode(NfseCondicaoPagamentoToNumber, {"1", "2", "3", "5", "4"}); // by value: credit is before debit
    CheckToCode(NfseTipoEmissaoToLetter, {"N", "C"});
    CheckToCode(NfseEmpreitadaGlobalToText, {"1", "2"});
    CheckToCode(NfseCanhotoToText, {"0", "1", "2"});
    CheckToCode(NfseFreteToText, {"0", "1"});
    // Ordinal 0 is the "none" value and writes an empty text of its own, the same answer as past
    // the table. The codes have gaps, so ordinal 4 writes "04" but ordinal 5 writes "07"; the
    // number can't be derived from the position.
    CheckToCode(NfseRegRecToText, {"", "00", "02", "03", "04", "07", "08", "09", "11", "12"});
    CheckToCode(NfseFrmRecToText, {"", "00", "01", "03", "04", "05", "06", "07"});
    // The error schema sits at ordinal 0 and has a name, so a schema that failed to resolve writes
    // "Erro" and not an empty text.
    CheckToCode(SchemaNFSeToText, {"Erro", "NFSe", "ConsNFSe", "CancNFSe", "SubNFSe", "AbrirSessao", "FecharSessao"});
    const std::pair<TVersaoNFSe, double> numeros[] = {
        {TVersaoNFSe::ve100, 1.0}, {TVersaoNFSe::ve110, 1.1}, {TVersaoNFSe::ve200, 2.0}, {TVersaoNFSe(3), 0.0}};
    // The comparison allows a few units in the last place, because 1.1 has no exact binary form.
    // Version ordinal 3 lies past the table and must give 0.0.
    for (const auto& [v, number] : numeros) EXPECT_DOUBLE_EQ(VersaoNFSeToNumber(v), number);
}

// The odd rows of the layouts' tables, as the readers meet them.
TEST(NfseConversions, EdgeCasesOfTheTables)
{
    // The result of one reading call: the enumerator as an int and the success flag. The int lets
    // readers of different enumerations share a single case table.
    struct Read {
        int value;
        bool ok;
    };
    auto read = [](auto convert, const char* code) {
        // The flag starts as true, so a false in the result can only have been set by the
        // converter. For unknown text the converter must clear it, or the fallback value would
        // look like a successful read.
        bool ok = true;
        const int value = int(convert(ok, QString::fromUtf8(code)));
        return Read{value, ok};
    };
    // The readers run while this table is being built; the loop below only compares. Provider
    // names match without regard to case but with their punctuation: "INFISC-V11" is found,
    // whereas "Infiscv11" lacks the hyphen and gives proNenhum with the flag false. The empty text
    // differs by table, being an error for a provider and a valid code for the retention.
    const struct {
        const char* what;
        Read got;
        int value;
        bool ok;
    } cases[] = {
        {"TipoRPS 0", read(TextToNfseTipoRPS, "0"), int(TnfseTipoRPS::trNenhum), true},
        {"TipoRPS 9", read(TextToNfseTipoRPS, "9"), int(TnfseTipoRPS::trRps), false},
        {"provider webissv2", read(TextToNfseProvedor, "webissv2"), int(TnfseProvedor::proWebISSv2), true},
        {"provider INFISC-V11", read(TextToNfseProvedor, "INFISC-V11"), int(TnfseProvedor::proInfiscv11), true},
        {"provider Infiscv11", read(TextToNfseProvedor, "Infiscv11"), int(TnfseProvedor::proNenhum), false},
        {"provider tecnos", read(TextToNfseProvedor, "tecnos"), int(TnfseProvedor::ProTecnos), true},
        {"provider webfisco", read(TextToNfseProvedor, "webfisco"), int(TnfseProvedor::proWebFisco), true},
        {"provider empty", read(TextToNfseProvedor, ""), int(TnfseProvedor::proNenhum), false},
        {"retention empty", read(TextToNfseResponsavelRetencao, ""), int(TnfseResponsavelRetencao::rrIntermediario),
         true},
        {"retention 3", read(TextToNfseResponsavelRetencao, "3"), int(TnfseResponsavelRetencao::rrTomador), false},
        {"letter X", read(LetterToNfseSimNao, "X"), int(TnfseSimNao::snNao), false},
        {"yes/no X", read(TextToNfseSimNao, "X"), int(TnfseSimNao::snSim), false},
        {"nature 16", read(TextToNfseNaturezaOperacao, "16"), int(TnfseNaturezaOperacao::no0), false},
        {"nature 991", read(TextToNfseNaturezaOperacao, "991"), int(TnfseNaturezaOperacao::no991), true},
        {"method in small letters", read(MethodNameToNfseService, "nfseconsultalote"),
         int(TnfseServico::nsConsultaLote), true},
        {"unknown method", read(MethodNameToNfseService, "NfseConsultar"), int(TnfseServico::nsRecepcaoLote), false},
        {"version 2.0", read(TextToVersaoNFSe, "2.0"), int(TVersaoNFSe::ve100), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.value, c.value) << c.what;
        EXPECT_EQ(c.got.ok, c.ok) << c.what;
    }
    // Repeats the card codes by enumerator name. The positional list above proves the order of the
    // texts but not which name stands at which place; here debit is tied to "4" and credit to "5".
    EXPECT_EQ(S(NfseCondicaoPagamentoToNumber(TnfseCondicaoPagamento::cpCartaoDebito)), "4");
    EXPECT_EQ(S(NfseCondicaoPagamentoToNumber(TnfseCondicaoPagamento::cpCartaoCredito)), "5");
    EXPECT_EQ(S(NfseRegRecToText(TnfseRegRec::regNenhum)), "");
    EXPECT_EQ(S(NfseFrmRecToText(TnfseFrmRec::frmNenhum)), "");
    EXPECT_EQ(S(NfseNaturezaOperacaoToText(TnfseNaturezaOperacao::no50)), "50");
}

// The provider names of the city file, at the ordinals configuration stores, and the two provider
// tables over all of them.
TEST(NfseProviderTables, NamesLayoutsAndVersions)
{
    using enum TnfseProvedor;
    // Row order matters: the position of each provider has to equal its ordinal, which the loop
    // after the list checks. Inserting a provider in the middle would move all later ordinals and
    // change the meaning of stored numbers.
    const Rows<TnfseProvedor> nomes = {
        {proNenhum, "Nenhum"},
        {proTiplan, "Tiplan"},
        {proISSNET, "ISSNet"},
        {proWebISS, "WebISS"},
        {proWebISSv2, "WebISSv2"},
        {proGINFES, "Ginfes"},
        {proIssDSF, "IssDSF"},
        {proProdemge, "Prodemge"},
        {proAbaco, "Abaco"},
        {proBetha, "Betha"},
        {proEquiplano, "Equiplano"},
        {proISSIntel, "ISSIntel"},
        {proProdam, "Prodam"},
        {proGovBR, "GovBR"},
        {proRecife, "Recife"},
        {proSimplISS, "SimplISS"},
        {proThema, "Thema"},
        {proRJ, "RJ"},
        {proPublica, "Publica"},
        {profintelISS, "fintelISS"},
        {proDigifred, "Digifred"},
        {proBetim, "Betim"},
        {proSaatri, "Saatri"},
        {proFISSLEX, "FISSLEX"},
        {proGoiania, "Goiania"},
        {proIssCuritiba, "ISSCuritiba"},
        {proBHISS, "BHISS"},
        {proNatal, "Natal"},
        {proISSDigital, "ISSDigital"},
        {proISSe, "ISSe"},
        {pro4R, "4R"},
        {proGovDigital, "GovDigital"},
        {proFiorilli, "Fiorilli"},
        {proCoplan, "Coplan"},
        {proProdata, "Prodata"},
        {proAgili, "Agili"},
        {proVirtual, "Virtual"},
        {proPVH, "PVH"},
        {proFreire, "Freire"},
        {proLink3, "Link3"},
        {proSpeedGov, "SpeedGov"},
        {proVitoria, "Vitoria"},
        {proMitra, "Mitra"},
        {ProTecnos, "Tecnos"},
        {proPronim, "Pronim"},
        {proActcon, "Actcon"},
        {proEL, "EL"},
        {proEgoverneISS, "EgoverneISS"},
        {proSisPMJP, "SisPMJP"},
        {proSystemPro, "SystemPro"},
        {proInfisc, "Infisc"},
        {proSalvador, "Salvador"},
        {proDBSeller, "DBSeller"},
        {proLexsom, "Lexsom"},
        {proABRASFv1, "ABRASFv1"},
        {proABRASFv2, "ABRASFv2"},
        {proNFSeBrasil, "NFSeBrasil"},
        {proTinus, "Tinus"},
        {proSJP, "SJP"},
        {proCONAM, "CONAM"},
        {proEReceita, "EReceita"},
        {proGoverna, "Governa"},
        {proNEAInformatica, "NEAInformatica"},
        {proNotaInteligente, "NotaInteligente"},
        {proSP, "SP"},
        {proPronimv2, "Pronimv2"},
        {proABase, "ABase"},
        {proVersaTecnologia, "VersaTecnologia"},
        {proCIGA, "CIGA"},
        {proSiam, "Siam"},
        {proAgiliv2, "Agiliv2"},
        {proBethav2, "Bethav2"},
        {proActconv2, "Actconv2"},
        {proInfiscv11, "Infisc-v11"},
        {proFriburgo, "Friburgo"},
        {proCTA, "CTA"},
        {proNotaBlu, "NotaBlu"},
        {proSMARAPD, "Smarapd"},
        {proSmarAPDABRASF, "SmarAPDABRASF"},
        {proActconv201, "Actconv201"},
        {proActconv202, "Actconv202"},
        {proSigep, "Sigep"},
        {proSafeWeb, "SafeWeb"},
        {proSH3, "SH3"},
        {proSIAPNet, "SIAPNet"},
        {proIPM, "IPM"},
        {proBelford, "Belford"},
        {proISSJoinville, "ISSJoinville"},
        {proAsten, "Asten"},
        {proELv2, "ELv2"},
        {proTiplanv2, "Tiplanv2"},
        {proGiss, "Giss"},
        {proDeISS, "DeISS"},
        {proTcheInfov2, "TcheInfov2"},
        {proDataSmart, "DataSmart"},
        {proMetropolisWeb, "MetropolisWeb"},
        {proDesenvolve, "Desenvolve"},
        {proCenti, "Centi"},
        {proRLZ, "RLZ"},
        {proSigCorp, "SigCorp"},
        {proGiap, "Giap"},
        {proAssessorPublico, "AssessorPublico"},
        {proSigIss, "SigIss"},
        {proElotech, "Elotech"},
        {proSilTecnologia, "SilTecnologia"},
        {proiiBrasilv2, "iiBrasilv2"},
        {proWebFisco, "WEBFISCO"},
        {proDSFSJC, "DSFSJC"},
        {proSimplISSv2, "SimplISSv2"},
        {proLencois, "Lencois"},
        {progeNFe, "geNFe"},
        {proMegaSoft, "MegaSoft"},
    };
    // Stops the test when a row is missing or surplus, since the totals further down add up to 112
    // providers.
    ASSERT_EQ(nomes.size(), 112u);
    for (size_t i = 0; i < nomes.size(); ++i) EXPECT_EQ(int(nomes[i].first), int(i)) << nomes[i].second;
    // The spelling is part of the expectation, for example "Infisc-v11" with its hyphen and "4R"
    // without any prefix. The fallback for an unknown name is the "none" provider at ordinal 0.
    CheckCodePair<TnfseProvedor>(nomes, nullptr, TextToNfseProvedor, proNenhum, false);

    using enum TLayOutXML;
    // Lists the providers whose layout is not loABRASFv2; a provider missing from the map is
    // expected to have that one. With 59 entries out of 112 providers, 53 are left for the
    // default.
    const std::map<TnfseProvedor, TLayOutXML> layouts = {
        {proNenhum, loNone},
        {proProdam, loNone},
        {proBetim, loNone},
        {proFreire, loNone},
        {proTiplan, loABRASFv1},
        {proISSNET, loABRASFv1},
        {proWebISS, loABRASFv1},
        {proGINFES, loABRASFv1},
        {proProdemge, loABRASFv1},
        {proAbaco, loABRASFv1},
        {proBetha, loABRASFv1},
        {proISSIntel, loABRASFv1},
        {proGovBR, loABRASFv1},
        {proRecife, loABRASFv1},
        {proSimplISS, loABRASFv1},
        {proThema, loABRASFv1},
        {proRJ, loABRASFv1},
        {proPublica, loABRASFv1},
        {proFISSLEX, loABRASFv1},
        {proIssCuritiba, loABRASFv1},
        {proBHISS, loABRASFv1},
        {proNatal, loABRASFv1},
        {proSpeedGov, loABRASFv1},
        {proPronim, loABRASFv1},
        {proActcon, loABRASFv1},
        {proSalvador, loABRASFv1},
        {proDBSeller, loABRASFv1},
        {proLexsom, loABRASFv1},
        {proABRASFv1, loABRASFv1},
        {proNFSeBrasil, loABRASFv1},
        {proTinus, loABRASFv1},
        {proSJP, loABRASFv1},
        {proCIGA, loABRASFv1},
        {proMetropolisWeb, loABRASFv1},
        {proSilTecnologia, loABRASFv1},
        {proDSFSJC, loABRASFv1},
        {progeNFe, loABRASFv1},
        {proMegaSoft, loABRASFv1},
        {proEgoverneISS, loEGoverneISS},
        {proEL, loEL},
        {proEquiplano, loEquiplano},
        {proInfisc, loInfisc},
        {proInfiscv11, loInfisc},
        {proIssDSF, loISSDSF},
        {proCTA, loISSDSF},
        {proGoverna, loGoverna},
        {proSP, loSP},
        {proNotaBlu, loSP},
        {proCONAM, loCONAM},
        {proAgili, loAgili},
        {proAgiliv2, loAgili},
        {proSMARAPD, loSMARAPD},
        {proIPM, loIPM},
        {proGiap, loGiap},
        {proAssessorPublico, loAssessorPublico},
        {proSigIss, loSigIss},
        {proElotech, loElotech},
        {proWebFisco, loWebFisco},
        {proLencois, loLencois},
    };
    using enum TVersaoNFSe;
    // Starts with the two providers at 1.10, and the loop adds those at 2.00. Whoever is in
    // neither group is expected at 1.00. Version and layout are separate choices: proNFSeBrasil is
    // at 2.00 and yet keeps the loABRASFv1 layout.
    std::map<TnfseProvedor, TVersaoNFSe> versoes = {{proInfiscv11, ve110}, {proLencois, ve110}};
    for (auto p : {proWebISSv2,
                   profintelISS,
                   proDigifred,
                   proSaatri,
                   proGoiania,
                   proISSDigital,
                   proISSe,
                   pro4R,
                   proGovDigital,
                   proFiorilli,
                   proCoplan,
                   proProdata,
                   proVirtual,
                   proPVH,
                   proLink3,
                   proVitoria,
                   proMitra,
                   ProTecnos,
                   proSisPMJP,
                   proSystemPro,
                   proABRASFv2,
                   proNFSeBrasil,
                   proEReceita,
                   proNEAInformatica,
                   proNotaInteligente,
                   proPronimv2,
                   proABase,
                   proVersaTecnologia,
                   proSiam,
                   proAgiliv2,
                   proBethav2,
                   proActconv2,
                   proFriburgo,
                   proSmarAPDABRASF,
                   proActconv201,
                   proActconv202,
                   proSafeWeb,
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
                   proCenti,
                   proRLZ,
                   proSigCorp,
                   proGiap,
                   proSimplISSv2})
        versoes[p] = ve200;

    // The tallies count what the functions return, not what the maps above expect. They act as a
    // second check: changing a provider in both the function and the map in the same way passes
    // the row comparison but still shifts a total.
    std::map<TLayOutXML, int> porLayout;
    std::map<TVersaoNFSe, int> porVersao;
    for (const auto& [p, nome] : nomes) {
        const auto l = layouts.find(p);
        const auto v = versoes.find(p);
        // A provider that is not in the map takes the default, so forgetting to list a new one
        // with its own layout shows up here as a mismatch carrying its name.
        EXPECT_EQ(int(ProviderToLayOutXML(p)), int(l == layouts.end() ? loABRASFv2 : l->second)) << nome;
        EXPECT_EQ(int(ProviderToVersaoNFSe(p)), int(v == versoes.end() ? ve100 : v->second)) << nome;
        ++porLayout[ProviderToLayOutXML(p)];
        ++porVersao[ProviderToVersaoNFSe(p)];
    }
    EXPECT_EQ(porLayout[loNone], 4);
    EXPECT_EQ(porLayout[loABRASFv1], 34);
    EXPECT_EQ(porLayout[loABRASFv2], 53);
    // Relies on the special layouts lying next to each other between these two enumerators. The
    // map's operator[] yields 0 for a layout no provider returned, so an unused one fails the
    // lower bound. The 21 providers with a special layout share 17 of them; four, such as loInfisc
    // and loSP, serve two providers.
    for (int l = int(loEGoverneISS); l <= int(loLencois); ++l) {
        EXPECT_GE(porLayout[TLayOutXML(l)], 1) << "layout " << l;
        EXPECT_LE(porLayout[TLayOutXML(l)], 2) << "layout " << l;
    }
    // The three totals cover everyone: 56 + 2 + 54 = 112.
    EXPECT_EQ(porVersao[ve100], 56);
    EXPECT_EQ(porVersao[ve110], 2);
    EXPECT_EQ(porVersao[ve200], 54);

    // The rows the readers and writers lean on.
    const struct {
        TnfseProvedor p;
        TLayOutXML layout;
        TVersaoNFSe versao;
    } linhas[] = {
        {proWebISS, loABRASFv1, ve100}, {proWebISSv2, loABRASFv2, ve200},   {proEL, loEL, ve100},
        {proELv2, loABRASFv2, ve200},   {progeNFe, loABRASFv1, ve100},      {proMegaSoft, loABRASFv1, ve100},
        {proLencois, loLencois, ve110}, {proNFSeBrasil, loABRASFv1, ve200}, {proSigep, loABRASFv2, ve100},
        {proGiap, loGiap, ve200},       {proAgili, loAgili, ve100},
    };
    // These rows state the full expectation without a default, so they hold even if the maps above
    // were edited wrongly. They show pairs that are easy to confuse, such as proWebISS at layout
    // v1 and 1.00 against proWebISSv2 at layout v2 and 2.00.
    for (const auto& l : linhas) {
        EXPECT_EQ(int(ProviderToLayOutXML(l.p)), int(l.layout)) << int(l.p);
        EXPECT_EQ(int(ProviderToVersaoNFSe(l.p)), int(l.versao)) << int(l.p);
    }
}

TEST(NfseServiceTables, MethodsSchemasAndDescriptions)
{
    using enum TnfseServico;
    using enum TSchemaNFSe;
    // One row per service, in ordinal order, holding what the four service functions must answer.
    // Several services share a schema: the five rows from nsConsultaLote to nsCancelaNfse split
    // into four consultations on schConsNFSe and one cancellation on its own.
    const struct {
        TnfseServico service;
        const char* method;
        TSchemaNFSe schema;
        const char* schemaName;
        const char* description;
    } rows[] = {
        {nsRecepcaoLote, "NfseRecepcaoLote", schNFSe, "NFSe", "Enviar Lote"},
        {nsConsultaLote, "NfseConsultaLote", schConsNFSe, "ConsNFSe", "Consultar Lote"},
        {nsConsultaNfseRps, "NfseConsultaNfseRps", schConsNFSe, "ConsNFSe", "Consultar NFS-e por RPS"},
        {nsConsultaSitLoteRps, "NfseConsultaSitLoteRps", schConsNFSe, "ConsNFSe", "Consultar Situação do Lote"},
        {nsConsultaNfse, "NfseConsultaNfse", schConsNFSe, "ConsNFSe", "Consultar NFS-e"},
        {nsCancelaNfse, "NfseCancelaNfse", schCancNFSe, "CancNFSe", "Cancelar NFS-e"},
        {nsGerar, "NfseGerar", schNFSe, "NFSe", "Gerar"},
        {nsRecepcaoLoteSincrono, "NfseRecepcaoLoteSincrono", schNFSe, "NFSe", "Enviar Lote - Síncrono"},
        {nsSubstituiNfse, "NfseSubstituiNfse", schSubNFSe, "SubNFSe", "Substituir NFS-e"},
        {nsAbrirSessao, "NfseAbrirSessao", schAbrirSessao, "AbrirSessao", "Abrir Sessão"},
        {nsFecharSessao, "NfseFecharSessao", schFecharSessao, "FecharSessao", "Fechar Sessão"},
    };
    Rows<TnfseServico> metodos;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(int(r.service), int(i));
        metodos.push_back({r.service, r.method});
        EXPECT_EQ(int(NfseServiceToSchema(r.service)), int(r.schema)) << r.method;
        EXPECT_EQ(S(NfseServiceToDescription(r.service)), r.description);
        // The method name goes in as small letters, so the step from method name to schema name
        // must ignore case just as the method reader does.
        EXPECT_EQ(S(MethodNameToSchemaName(QString::fromUtf8(r.method).toLower())), r.schemaName);
    }
    CheckCodePair<TnfseServico>(metodos, NfseServiceToMethodName, MethodNameToNfseService, nsRecepcaoLote);
    // Eleven rows occupy ordinals 0 to 10, so this is 11, the first value past the table. Its
    // schema is the error value, while its description and method name are empty.
    const TnfseServico fora = TnfseServico(std::size(rows));
    EXPECT_EQ(int(NfseServiceToSchema(fora)), int(schErro));
    EXPECT_EQ(S(NfseServiceToDescription(fora)), "");
    EXPECT_EQ(S(NfseServiceToMethodName(fora)), "");
    EXPECT_EQ(S(MethodNameToSchemaName("NfseConsultaLote")), "ConsNFSe");
    // The whole name has to match: this one begins with a known method name, yet it must not be
    // taken for it.
    EXPECT_EQ(S(MethodNameToSchemaName("NfseRecepcaoLoteV2")), "");
    EXPECT_EQ(S(MethodNameToSchemaName("")), "");
}

TEST(NfseServiceList, ItemListaServicoDescription)
{
    const char* trabalho =
        "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou trabalhadores, "
        "avulsos ou temporários, contratados pelo prestador de serviço.";
    // Codes are matched as numbers without a dot: "301" and "0301" find the same row, while "3.01"
    // finds none. A vetoed item has the text "(VETADO)", which differs from the empty answer for a
    // code that doesn't exist. Some texts carry accents and others don't, and both are compared
    // exactly as stored.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"301", "(VETADO)"},
        {"0301", "(VETADO)"},
        {"714", "(VETADO)"},
        {"0715", "(VETADO)"},
        {"1301", "(VETADO)"},
        {"1707", "(VETADO)"},
        {"3.01", ""},
        {"107", "Suporte tecnico em informatica, inclusive instalacao, configuracao e manutencao de programas de "
                "computacao e bancos de dados."},
        {"2505", "Cessao de uso de espacos em cemiterios para sepultamento."},
        {"4001", "Obras de arte sob encomenda."},
        {"1520", "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
        {"2798", "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
        {"4030", "Medicina e biomedicina"},
        {"6491", trabalho},
        {"0", ""},
        {"", ""},
        {"abc", ""},
        {"4002", ""},
        {"9999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(S(ItemListaServicoDescription(c.code)), c.text) << c.code;
    // Needed before the next comparison, because two failed lookups would both be empty and would
    // count as equal.
    EXPECT_FALSE(ItemListaServicoDescription("107").isEmpty());
    EXPECT_EQ(ItemListaServicoDescription("0107"), ItemListaServicoDescription("107"));
    EXPECT_EQ(S(ItemListaServicoDescription("1.07")), "");
}

// The response texts before the readers take them.
TEST(NfseTextFunctions, ResponsesBeforeReading)
{
    using enum TnfseProvedor;
    // Binds a provider to the two-argument function, so that it fits the same one-text signature
    // as the other cleaners in the table. The provider is captured by value because the outer
    // lambda's parameter is gone by the time the inner one runs.
    auto prefixes = [](TnfseProvedor p) { return [p](const QString& xml) { return RemoveNamespacePrefixes(xml, p); }; };
    // Prefixes come off in a fixed order, so "ns1:tc:" disappears completely while "tc:ns1:"
    // leaves "ns1:". Prefixes go from tags alone: text and xmlns declarations keep theirs, and
    // "Matsumoto, Ketchup" keeps the letters "ts" and "tc" that Governa's tags lose. Removing a
    // CDATA wrapper turns its content into real elements. Blank stripping also trims text next to
    // a tag, so "<b> x </b>" becomes "<b>x</b>", but line feeds and inner blanks stay.
    const struct {
        const char* what;
        std::function<QString(const QString&)> f;
        const char* in;
        const char* out;
    } cases[] = {
        {"ns2 on every tag", prefixes(proGINFES),
         R"(<ns2:ConsultarLoteRpsResposta xmlns:ns2="http://x"><ns2:Numero>1</ns2:Numero></ns2:ConsultarLoteRpsResposta>)",
         R"(<ConsultarLoteRpsResposta xmlns:ns2="http://x"><Numero>1</Numero></ConsultarLoteRpsResposta>)"},
        {"ns1 then tc", prefixes(proGINFES), "<ns1:tc:Numero>5</ns1:tc:Numero>", "<Numero>5</Numero>"},
        {"tc then ns1", prefixes(proGINFES), "<tc:ns1:Numero>5</tc:ns1:Numero>", "<ns1:Numero>5</ns1:Numero>"},
        {"the text keeps a prefix", prefixes(proGINFES), "<a>ns2:b tc:</a>", "<a>ns2:b tc:</a>"},
        {"MegaSoft", prefixes(proMegaSoft), "<Valor><![CDATA[R$ 10,00]]></Valor><Total>R$5</Total>",
         "<Valor> 10,00</Valor><Total>5</Total>"},
        {"another provider", prefixes(proGINFES), "<Valor><![CDATA[R$ 10,00]]></Valor>",
         "<Valor><![CDATA[R$ 10,00]]></Valor>"},
        {"character data holding markup", prefixes(proNFSeBrasil), "<Desc><![CDATA[<Numero>1</Numero>]]></Desc>",
         "<Desc><Numero>1</Numero></Desc>"},
        {"Governa", prefixes(proGoverna), "<tsNumRps>12</tsNumRps><tcDesc>Matsumoto, Ketchup</tcDesc>",
         "<NumRps>12</NumRps><Desc>Matsumoto, Ketchup</Desc>"},
        {"Governa's prefixes stay for others", prefixes(proGINFES), "<tsNumRps>12</tsNumRps>",
         "<tsNumRps>12</tsNumRps>"},
        {"known namespaces", RemoveKnownNamespaces,
         R"(<a xmlns=""><b xmlns="FISS-LEX"/><c xmlns="http://www.abrasf.org.br/nfse.xsd"/><d xmlns="http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"/></a>)",
         "<a><b/><c/><d/></a>"},
        {"ISSNet namespaces", RemoveKnownNamespaces,
         R"(<a xmlns="http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd"><b xmlns="http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd"/></a>)",
         "<a><b/></a>"},
        {"another namespace stays", RemoveKnownNamespaces, R"(<a xmlns="http://other/nfse.xsd" xmlns:x="FISS-LEX"/>)",
         R"(<a xmlns="http://other/nfse.xsd" xmlns:x="FISS-LEX"/>)"},
        {"language", RemoveXmlLangAttribute, R"(<M xml:lang="pt-BR">x</M><N xml:lang="en">y</N>)",
         R"(<M>x</M><N xml:lang="en">y</N>)"},
        {"blanks and a carriage return", StripBlanksBetweenTags, "<a></a>   \r<b></b>", "<a></a><b></b>"},
        {"repeated passes", StripBlanksBetweenTags, "<a> \r \r <b> x </b>", "<a><b>x</b>"},
        {"line feeds stay", StripBlanksBetweenTags, "<a>\n<b>x y</b>", "<a>\n<b>x y</b>"},
        {"empty", StripBlanksBetweenTags, "", ""},
        {"list with Cidade", CidadeTagVersion, "<Lista><Cidade>3550308</Cidade></Lista>", "1"},
        {"list with cidade", CidadeTagVersion, "<Lista><cidade>3550308</cidade></Lista>", "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(c.f(QString::fromUtf8(c.in))), c.out) << c.what;
    // The prefix is removed from the opening and the closing tag; the same letters in an attribute
    // name or in the text are left alone.
    EXPECT_EQ(S(RemoveTagPrefix("<p:a p:x=\"1\">p:</p:a>", "p:")), "<a p:x=\"1\">p:</a>");
}

TEST(NfseTextFunctions, LongFileKey)
{
    const QString cnpj = QStringLiteral("11222333000181");
    // The parts are a two-digit number, year and month as "2603", the 14-digit CNPJ, a two-digit
    // number and a 15-digit number: 2 + 4 + 14 + 2 + 15 = 37 characters. The day doesn't enter the
    // key, so two dates in one month give the same text.
    const QString key = BuildNfseKey(35, cnpj, 56, 123, rtl::EncodeDate(2026, 3, 9));
    EXPECT_EQ(key.size(), 37);
    EXPECT_EQ(S(key), "35"
                      "2603"
                      "11222333000181"
                      "56"
                      "000000000000123");
    // A single digit is padded on the left, 5 becoming "05", which keeps the later parts at their
    // fixed places.
    EXPECT_TRUE(BuildNfseKey(5, cnpj, 56, 123, rtl::EncodeDate(2026, 3, 9)).startsWith("052603"));
    // A number longer than its width keeps its leftmost digits; the date without a day is the
    // platform's zero date.
    EXPECT_EQ(S(BuildNfseKey(123, "", 7, 1234567890123456789LL, 0)), "12"
                                                                     "9912"
                                                                     "07"
                                                                     "123456789012345");
}

TEST(NfseTextFunctions, ServiceFileDescription)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("TabServicos.txt"));
    // The literal written below is split after \xe9 because a hex escape takes in all the hex
    // digits that follow, and the "c" of "cnico" is one of them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written on Windows: Windows-1252, CR LF.
    f.write("0101 Analise de sistemas\r\n0106 Assessoria em informatica\r\n 0107  Suporte t\xe9"
            "cnico \r\n");
    // Closing flushes the buffer; until then the function under test might open a file that is
    // still empty.
    f.close();
    // The search takes the first line that contains the code anywhere, removes the code and trims
    // the ends. So "010" hits the line of 0101 and leaves "1 Analise de sistemas", and
    // "Assessoria" leaves two blanks in the middle. An empty code must give nothing, although an
    // empty text is contained in any line. The byte E9 must arrive as "é".
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"0107", "Suporte técnico"},
        {"0106", "Assessoria em informatica"},
        {"010", "1 Analise de sistemas"}, // the first line holding the code, inside a longer one
        {"Assessoria", "0106  em informatica"},
        {"1401", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(S(TabServicosDescription(c.code, dir.path())), c.text) << c.code;

    QTemporaryDir empty;
    // A folder without the file gives an empty text, the same answer as an unknown code.
    EXPECT_EQ(S(TabServicosDescription("0107", empty.path())), "");
}

// Without a folder the file is the one beside the program.
TEST(NfseTextFunctions, ServiceFileBesideTheProgram)
{
    // QCoreApplication keeps a reference to argc and the argv pointer, so these are declared
    // before the application object and outlive it.
    int argc = 1;
    char name[] = "test_fiscal_nfse";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    // Qt allows one application object at a time, and applicationDirPath needs one to exist. A new
    // one is made only when the test program has none, and it ends with this test.
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("TabServicos.txt");
    // The test writes and later deletes this path, so it stops here if a file is already present
    // and leaves that file untouched.
    ASSERT_FALSE(QFile::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1705 Fornecimento de mao-de-obra\n");
    f.close();
    EXPECT_EQ(S(TabServicosDescription("1705")), "Fornecimento de mao-de-obra");
    // Removing the file before the last check shows that the text is read again at each call and
    // not remembered. The check before it is an EXPECT, so even when it fails the test goes on and
    // deletes the file, which would otherwise trip the next run's existence check.
    QFile::remove(path);
    EXPECT_EQ(S(TabServicosDescription("1705")), "");
}
