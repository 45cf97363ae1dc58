/*
 * Pins down the conversions between enum members and the short text codes of fiscal documents, in
 * both directions. The machinery comes first: case-insensitive comparison of codes, lookup in a
 * code table, state and schema names, and the registry of event readers. The code tables follow,
 * grouped by subject, most of them as a list of pairs handed to CheckCodePair with the writing
 * function, the reading function and the member expected for an unreadable code. Readers report
 * success through a bool passed by reference and still return a member on failure, so many checks
 * look at both. Tables where writing and reading are not mirror images are spelled out row by row.
 */
#include "fiscal/core/codes/dfeConversao.h"
#include "platform/rtl/SysUtils.h"
#include "tests/fiscal_core/CodeTableCheck.h"

#include <gtest/gtest.h>

using namespace dfe;

// Codes compare as Qt compares them without letter case: ASCII letters fold, neighbours 0x20
// apart that are no letters do not, a code character beyond ASCII folds as Qt folds it.
TEST(CodeMachineryTest, CodesCompareWithoutLetterCaseAsQt)
{
    const struct {
        QString code;
        const char* row;
        bool igual;
    } casos[] = {
        {QStringLiteral("ab1"), "AB1", true},
        {QStringLiteral("Ab"), "aB", true},
        {QStringLiteral("@"), "`", false},
        {QStringLiteral("["), "{", false},
        {QStringLiteral("ab"), "abc", false},
        {QStringLiteral("abc"), "ab", false},
        {QString(), "", true},
        {QStringLiteral("\u212A"), "k", true}, // Kelvin sign
        {QStringLiteral("\u00e9"), "\xc3\x89", true},
        {QStringLiteral("x\u00e9"), "xe", false},
    };
    // Two checks per case. The first ties SameCode to Qt's own answer, the second to the value
    // written in the table, so a case whose expectation was misjudged shows up even when SameCode
    // and Qt agree.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.row);
        // The row is decoded as UTF-8 before Qt compares it. A null QString against "" counts as
        // equal, which lets an empty field match a row whose code is empty.
        EXPECT_EQ(SameCode(c.code, c.row),
                  QString::compare(c.code, QString::fromUtf8(c.row), Qt::CaseInsensitive) == 0);
        // For "@" and "`" the values are 0x40 and 0x60: folding by setting bit 0x20 without first
        // testing for a letter would call them equal, and the same goes for "[" (0x5B) and "{"
        // (0x7B).
        EXPECT_EQ(SameCode(c.code, c.row), c.igual);
    }
}

namespace {
// ctA is the first member and also the member of the first row below, so it is what a failed
// lookup is expected to return.
enum TCodigoTeste { ctA, ctB, ctC, ctK };
// A second enum, so that the accented table further down is the first table looked up for its
// member type and shares nothing with the tables of TCodigoTeste.
enum TCodigoAcento { caA, caB };
} // namespace

// The index of a table gives what the walk over its rows gives: the last row, letter case aside.
TEST(CodeMachineryTest, IndexedLookupsFindWhatTheWalkFinds)
{
    // The rows are picked for their edge cases: "a" occurs twice with different members, "B" is
    // stored in upper case, one code is empty, and two codes share their first eight letters and
    // differ in length (8 and 9). As the later "a" row wins, no successful lookup here yields ctA,
    // so ctA in a result means the fallback.
    constexpr TCodeRow<TCodigoTeste> linhas[] = {{"a", ctA}, {"B", ctB},        {"a", ctC},        {"k", ctK},
                                                 {"", ctB},  {"abcdefgh", ctK}, {"abcdefghi", ctC}};
    // The same span is passed to the lookups below, so they all see the same rows at the same
    // address. That matters because an index belongs to one particular table.
    const std::span<const TCodeRow<TCodigoTeste>> tabela(linhas);
    // Starts as false, so the first EXPECT_TRUE holds only if the lookup sets the flag itself.
    bool ok = false;
    // "A" matches both "a" rows without regard to case. The first would give ctA and the third
    // gives ctC, so the expected ctC shows that the last matching row decides.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("A"), tabela), ctC);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("b"), tabela), ctB);
    EXPECT_TRUE(ok);
    // The searched code lies outside ASCII although the row it matches, "k", is plain ASCII. A
    // lookup that turned away non-ASCII input early would miss this row.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("\u212A"), tabela), ctK); // Kelvin sign, as Qt folds it
    EXPECT_TRUE(ok);
    // An empty code is an ordinary key when the table has a row for it: the result is ctB with ok
    // true, not the fallback.
    EXPECT_EQ(LookupEnumByCode(ok, QString(), tabela), ctB);
    EXPECT_TRUE(ok);
    // No row matches, so the first row's member comes back and ok turns false. The caller can tell
    // this from a hit by the flag.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("x"), tabela), ctA);
    EXPECT_FALSE(ok);
    // Codes are compared as they stand. The trailing blank is not trimmed, so "a " does not reach
    // the row "a".
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("a "), tabela), ctA);
    EXPECT_FALSE(ok);
    // Codes of eight characters and longer, and a NUL, which no row holds.
    const struct {
        // The lengths step around the eight-character row: 7 and 10 characters must fail, while 8
        // and 9 must each find their own row although the first eight letters are the same. A key
        // cut off at eight characters would mix up the last two.
        QString code;
        TCodigoTeste member;
        bool found;
    } longos[] = {{QStringLiteral("ABCDEFGH"), ctK, true},     {QStringLiteral("abcdefghI"), ctC, true},
                  {QStringLiteral("abcdefg"), ctA, false},     {QStringLiteral("abcdefghij"), ctA, false},
                  {QString::fromLatin1("a\0", 2), ctA, false}, {QString::fromLatin1("\0", 1), ctA, false}};
    // The NUL cases are built with an explicit length, otherwise the literal would end at the NUL.
    // "a\0" has two characters and must not pass for "a" (which would give ctC), nor a lone NUL
    // for the empty code (which would give ctB).
    for (const auto& c : longos) {
        // The member and the flag are both checked, since a wrong hit could still leave one of
        // them as expected. The code is streamed along because the loop sets no trace of its own.
        EXPECT_EQ(LookupEnumByCode(ok, c.code, tabela), c.member) << c.code.toStdString();
        EXPECT_EQ(ok, c.found) << c.code.toStdString();
    }
    // Another table of the same members is walked, not answered from the first one's index.
    constexpr TCodeRow<TCodigoTeste> outras[] = {{"z", ctB}, {"A", ctK}};
    // "z" has no row in the first table. Answering from that table's index would give ctA and
    // false here instead of ctB and true.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("Z"), std::span<const TCodeRow<TCodigoTeste>>(outras)), ctB);
    EXPECT_TRUE(ok);
    // "a" exists in both tables with different members: ctK here, ctC in the first one. The result
    // therefore shows which table was really consulted.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("a"), std::span<const TCodeRow<TCodigoTeste>>(outras)), ctK);
    // Back to the first table after the second was used: it must still give ctC, so a lookup in
    // one table may not disturb later lookups in another.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("a"), tabela), ctC);
    // A table with a code beyond ASCII is walked.
    constexpr TCodeRow<TCodigoAcento> acentos[] = {{"\xc3\x89", caA}, {"e", caB}};
    // The first code is the UTF-8 form of an accented capital E, two bytes for one character, next
    // to a row with the plain letter. The two must stay apart although both are some form of E.
    const std::span<const TCodeRow<TCodigoAcento>> comAcento(acentos);
    // caA is also what a failed lookup would return, so the member alone proves nothing here. The
    // check of ok on the next line is what shows that the row was found.
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("\u00e9"), comAcento), caA);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LookupEnumByCode(ok, QStringLiteral("E"), comAcento), caB);
    EXPECT_TRUE(ok);
}

// State abbreviations and their numeric codes, checked in both directions. Unlike the code tables
// above, this lookup respects letter case and reports failure through the return value, -1 or an
// empty text, instead of a flag.
TEST(CodeMachineryTest, StateTable)
{
    // The numbers follow no order that could be derived from the letters, so the pairs are written
    // out. There are 27 of them, and each number occurs once, which is what makes the way back
    // unambiguous.
    const std::pair<const char*, int> rows[] = {
        {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
        {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
        {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
    // One pass checks both functions against the same pair: "SP" must give 35 and 35 must give
    // "SP". A value altered in one direction only would fail here.
    for (const auto& [uf, ibge] : rows) {
        EXPECT_EQ(UFSiglaToIbge(uf), ibge) << uf;
        EXPECT_EQ(IbgeToUFSigla(ibge), uf) << ibge;
    }
    // Lower case, a leading blank and an unlisted abbreviation each give -1. Callers have to pass
    // the abbreviation exactly as listed, trimmed and in capitals.
    EXPECT_EQ(UFSiglaToIbge("sp"), -1);
    EXPECT_EQ(UFSiglaToIbge(" SP"), -1);
    EXPECT_EQ(UFSiglaToIbge("EX"), -1);
    // Numbers with no state give an empty text, so a caller that writes the result out unchecked
    // would write an empty field.
    EXPECT_EQ(IbgeToUFSigla(99), "");
    EXPECT_EQ(IbgeToUFSigla(90), "");
}

// A schema can be named by its enum identifier or by the name of its file. Both forms must lead to
// the same member, and a name that fits none raises an exception rather than returning a fallback.
TEST(CodeMachineryTest, SchemaNames)
{
    // The order matters: the position in this list is cast to TSchemaDFe, so a name has to stand
    // at the numeric value of its member. "schresNFe" at index 0 stands for the value 0.
    const char* names[] = {"schresNFe",         "schresEvento", "schprocNFe",       "schprocEventoNFe", "schresCTe",
                           "schprocCTe",        "schprocCTeOS", "schprocEventoCTe", "schresMDFe",       "schprocMDFe",
                           "schprocEventoMDFe", "schresBPe",    "schprocBPe",       "schprocEventoBPe"};
    // The bound is the length of the list above written as a number. A new name needs the bound
    // raised with it, or the loop will not reach the last entry.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(SchemaNameToSchema(names[i]), TSchemaDFe(i));
        // Dropping the first three characters turns "schresNFe" into "resNFe", and the suffix
        // makes it "resNFe_v1.00.xsd". So a name without "sch" and with a version part has to
        // resolve like the identifier.
        EXPECT_EQ(SchemaNameToSchema(QString(names[i]).mid(3) + "_v1.00.xsd"), TSchemaDFe(i));
    }
    // The version part has no influence: 4.00 leads to the same member as the 1.00 used in the
    // loop, and so does a name with no version or extension at all.
    EXPECT_EQ(SchemaNameToSchema("procNFe_v4.00.xsd"), schprocNFe);
    EXPECT_EQ(SchemaNameToSchema("procNFe"), schprocNFe);
    // Letter case is ignored for a name without the prefix. The bad names below show the limit of
    // this for the prefix itself.
    EXPECT_EQ(SchemaNameToSchema("PROCNFE"), schprocNFe);
    // The messages show how a name is prepared: the part from "_v" on is gone and "sch" is put in
    // front when it is not there. "SCHprocNFe" becomes "schSCHprocNFe", so the prefix is
    // recognised only in lower case. An empty name ends up as the bare "sch".
    const std::pair<const char*, const char*> bad[] = {
        {"abcNFe_v1.00.xsd", "\"schabcNFe\" não é um valor TSchemaDFe válido."},
        {"SCHprocNFe", "\"schSCHprocNFe\" não é um valor TSchemaDFe válido."},
        {"", "\"sch\" não é um valor TSchemaDFe válido."}};
    for (const auto& [name, message] : bad) {
        try {
            SchemaNameToSchema(name);
            // Reached only when no exception was thrown. Without this line a bad name that was
            // silently accepted would let the test pass.
            ADD_FAILURE() << name;
        } catch (const rtl::Exception& e) {
            // The whole message is compared, accents included, so this file has to stay encoded as
            // UTF-8 for the literal to match.
            EXPECT_EQ(e.Message(), QString(message));
        }
    }
}

namespace {
// Accepts the single code "1" and turns down the rest, so the test can tell a reader that was
// found but refused the code from one that was not found.
TdfeTpEvento ReaderA(bool& ok, const QString& s)
{
    ok = s == "1";
    return ok ? teCCe : teNaoMapeado;
}
// Accepts whatever it is given and returns a member that ReaderA never returns. If it were called
// in place of ReaderA, both the result for "1" and the failure for "2" would change.
TdfeTpEvento ReaderB(bool& ok, const QString&)
{
    ok = true;
    return teEncerramento;
}
} // namespace

// Event codes are read by a function registered under the name of a document type. The test goes
// through an unknown name, a second registration under a name already taken, and a failure
// reported by the reader itself.
TEST(CodeMachineryTest, EventReaderRegistry)
{
    // Starts as true, so the unknown name "XYZ" has to set the flag to false; leaving it untouched
    // would fail the check.
    bool ok = true;
    EXPECT_EQ(CodeToEventTypeByDfe(ok, "1", "XYZ"), teNaoMapeado);
    EXPECT_FALSE(ok);
    RegisterEventTypeReader(ReaderA, "TesteA");
    RegisterEventTypeReader(ReaderB, "testea"); // the first registration stays
    // The name is spelled differently from both registrations, which differ from one another only
    // in letter case. Getting teCCe and not teEncerramento shows that the names count as one and
    // that ReaderA answers.
    EXPECT_EQ(CodeToEventTypeByDfe(ok, "1", "testeA"), teCCe);
    EXPECT_TRUE(ok);
    // The reader is found but refuses "2". Its false and its teNaoMapeado must come through to the
    // caller unchanged.
    EXPECT_EQ(CodeToEventTypeByDfe(ok, "2", "TESTEA"), teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(CodeTables, Document)
{
    // The pattern used for most tables: pairs of member and code, the writer, the reader, and the
    // member to expect when a code cannot be read. The pairs are typed by name, so they hold
    // independently of the numeric values of the members.
    CheckCodePair<TdfeTipoAmbiente>({{taProducao, "1"}, {taHomologacao, "2"}}, EnvironmentToCode, CodeToEnvironment,
                                    taProducao);
    bool ok = true;
    // A word in place of the code is unreadable, yet taProducao comes back. Code that ignores ok
    // would therefore treat a broken value as the production environment.
    EXPECT_EQ(CodeToEnvironment(ok, "producao"), taProducao);
    EXPECT_FALSE(ok);
    // This table has no row for the empty code, so an empty text fails like any other unknown one.
    // Compare the payment indicator below, where "" is a code in its own right.
    EXPECT_EQ(CodeToEnvironment(ok, ""), taProducao);
    EXPECT_FALSE(ok);

    CheckCodePair<TdfeTipoEmissao>({{teNormal, "1"},
                                    {teContingencia, "2"},
                                    {teSCAN, "3"},
                                    {teDPEC, "4"},
                                    {teFSDA, "5"},
                                    {teSVCAN, "6"},
                                    {teSVCRS, "7"},
                                    {teSVCSP, "8"},
                                    {teOffLine, "9"}},
                                   EmissionTypeToCode, CodeToEmissionType, teNormal);
    CheckCodePair<TdfeProcessoEmissao>({{peAplicativoContribuinte, "0"},
                                        {peAvulsaFisco, "1"},
                                        {peAvulsaContribuinte, "2"},
                                        {peContribuinteAplicativoFisco, "3"}},
                                       EmissionProcessToCode, CodeToEmissionProcess, peAplicativoContribuinte);
    CheckCodePair<TdfeTipoNFe>({{tnEntrada, "0"}, {tnSaida, "1"}}, OperationTypeToCode, CodeToOperationType, tnEntrada);
    CheckCodePair<TdfeDestinoOperacao>({{doInterna, "1"}, {doInterestadual, "2"}, {doExterior, "3"}}, DestinationToCode,
                                       CodeToDestination, doInterna);
    CheckCodePair<TdfeConsumidorFinal>({{cfNao, "0"}, {cfConsumidorFinal, "1"}}, FinalConsumerToCode,
                                       CodeToFinalConsumer, cfNao);
    // The codes jump from 5 to 9, so a code cannot be computed from the position of its row. The
    // same holds for the other tables that end in a "9" for the remaining cases.
    CheckCodePair<TdfePresencaComprador>({{pcNao, "0"},
                                          {pcPresencial, "1"},
                                          {pcInternet, "2"},
                                          {pcTeleatendimento, "3"},
                                          {pcEntregaDomicilio, "4"},
                                          {pcPresencialForaEstabelecimento, "5"},
                                          {pcOutros, "9"}},
                                         BuyerPresenceToCode, CodeToBuyerPresence, pcNao);
    // The empty code stands for ipNenhum here, while an unreadable code falls back to ipVista. An
    // absent value and a wrong one thus give different members.
    CheckCodePair<TdfeIndicadorPagamento>({{ipVista, "0"}, {ipPrazo, "1"}, {ipOutras, "2"}, {ipNenhum, ""}},
                                          PaymentIndicatorToCode, CodeToPaymentIndicator, ipVista);
    CheckCodePair<TdfeTipoImpressao>({{tiSemGeracao, "0"},
                                      {tiRetrato, "1"},
                                      {tiPaisagem, "2"},
                                      {tiSimplificado, "3"},
                                      {tiNFCe, "4"},
                                      {tiMsgEletronica, "5"}},
                                     DanfePrintFormatToCode, CodeToDanfePrintFormat, tiSemGeracao);
    CheckCodePair<TdfeindIEDest>({{inContribuinte, "1"}, {inIsento, "2"}, {inNaoContribuinte, "9"}},
                                 RecipientIeIndicatorToCode, CodeToRecipientIeIndicator, inContribuinte);
    // The first row, not the first member, is the fallback.
    CheckCodePair<TdfeIndicadorTotal>({{itNaoSomaTotalNFe, "0"}, {itSomaTotalNFe, "1"}}, TotalIndicatorToCode,
                                      CodeToTotalIndicator, itNaoSomaTotalNFe);
    // Here the empty code belongs to the fallback member itself. The member is the same for an
    // empty and for an unreadable code, and only the flag tells them apart.
    CheckCodePair<TdfeECFModRef>({{ECFModRefVazio, ""}, {ECFModRef2B, "2B"}, {ECFModRef2C, "2C"}, {ECFModRef2D, "2D"}},
                                 RefEcfModelToCode, CodeToRefEcfModel, ECFModRefVazio);
    CheckCodePair<TdfeIndicadorProcesso>(
        {{ipSEFAZ, "0"}, {ipJusticaFederal, "1"}, {ipJusticaEstadual, "2"}, {ipSecexRFB, "3"}, {ipOutros, "9"}},
        ProcessOriginToCode, CodeToProcessOrigin, ipSEFAZ);
    // The descriptions are checked in the writing direction alone. They are display texts with
    // accents, built from UTF-8 literals, and not codes to be read back.
    const std::pair<TdfeIndicadorProcesso, const char*> descricoes[] = {{ipSEFAZ, "SEFAZ"},
                                                                        {ipJusticaFederal, "JUSTIÇA FEDERAL"},
                                                                        {ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
                                                                        {ipSecexRFB, "SECEX / RFB"},
                                                                        {ipOutros, "OUTROS"}};
    for (const auto& [m, d] : descricoes) EXPECT_EQ(ProcessOriginToDescription(m), QString(d));
    // These codes carry no leading zero and grow to two characters from "10" on, unlike the
    // two-digit tables for payment and transport, which pad with zeros.
    CheckCodePair<TdfeTipoViaTransp>({{tvMaritima, "1"},
                                      {tvFluvial, "2"},
                                      {tvLacustre, "3"},
                                      {tvAerea, "4"},
                                      {tvPostal, "5"},
                                      {tvFerroviaria, "6"},
                                      {tvRodoviaria, "7"},
                                      {tvConduto, "8"},
                                      {tvMeiosProprios, "9"},
                                      {tvEntradaSaidaFicta, "10"},
                                      {tvCourier, "11"},
                                      {tvHandcarry, "12"}},
                                     ImportTransportWayToCode, CodeToImportTransportWay, tvMaritima);
    // Codes are texts, not numbers: "010" is not "10". It fails and yields the first row's member.
    EXPECT_EQ(CodeToImportTransportWay(ok, "010"), tvMaritima);
    EXPECT_FALSE(ok);
    CheckCodePair<TdfeTipoIntermedio>({{tiContaPropria, "1"}, {tiContaOrdem, "2"}, {tiEncomenda, "3"}},
                                      ImportIntermediationToCode, CodeToImportIntermediation, tiContaPropria);
}

TEST(CodeTables, TaxSituations)
{
    CheckCodePair<TdfeOrigemMercadoria>({{oeNacional, "0"},
                                         {oeEstrangeiraImportacaoDireta, "1"},
                                         {oeEstrangeiraAdquiridaBrasil, "2"},
                                         {oeNacionalConteudoImportacaoSuperior40, "3"},
                                         {oeNacionalProcessosBasicos, "4"},
                                         {oeNacionalConteudoImportacaoInferiorIgual40, "5"},
                                         {oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
                                         {oeEstrangeiraAdquiridaBrasilSemSimilar, "7"},
                                         {oeNacionalConteudoImportacaoSuperior70, "8"}},
                                        GoodsOriginToCode, CodeToGoodsOrigin, oeNacional);
    // The empty code sits in the last row and belongs to dbiNenhum, but the fallback is still the
    // first row, dbiMargemValorAgregado. The substitution table that follows has no empty code.
    CheckCodePair<TdfeDeterminacaoBaseIcms>({{dbiMargemValorAgregado, "0"},
                                             {dbiPauta, "1"},
                                             {dbiPrecoTabelado, "2"},
                                             {dbiValorOperacao, "3"},
                                             {dbiNenhum, ""}},
                                            IcmsBaseModeToCode, CodeToIcmsBaseMode, dbiMargemValorAgregado);
    CheckCodePair<TdfeDeterminacaoBaseIcmsST>({{dbisPrecoTabelado, "0"},
                                               {dbisListaNegativa, "1"},
                                               {dbisListaPositiva, "2"},
                                               {dbisListaNeutra, "3"},
                                               {dbisMargemValorAgregado, "4"},
                                               {dbisPauta, "5"},
                                               {dbisValordaOperacao, "6"}},
                                              IcmsStBaseModeToCode, CodeToIcmsStBaseMode, dbisPrecoTabelado);
    // The codes leave gaps, from 12 to 16 and then to 90, so a new member needs its code written
    // out rather than counted on from its neighbour.
    CheckCodePair<TdfeMotivoDesoneracaoICMS>({{mdiTaxi, "1"},
                                              {mdiDeficienteFisico, "2"},
                                              {mdiProdutorAgropecuario, "3"},
                                              {mdiFrotistaLocadora, "4"},
                                              {mdiDiplomaticoConsular, "5"},
                                              {mdiAmazoniaLivreComercio, "6"},
                                              {mdiSuframa, "7"},
                                              {mdiVendaOrgaosPublicos, "8"},
                                              {mdiOutros, "9"},
                                              {mdiDeficienteCondutor, "10"},
                                              {mdiDeficienteNaoCondutor, "11"},
                                              {mdiOrgaoFomento, "12"},
                                              {mdiOlimpiadaRio2016, "16"},
                                              {mdiSolicitadoFisco, "90"}},
                                             IcmsReliefReasonToCode, CodeToIcmsReliefReason, mdiTaxi);
    // The rows start with 00, 49, 50 and 99 before 01, so neither the numeric order nor the
    // position tells which code a member has. The leading zeros are part of the code.
    CheckCodePair<TdfeCstIpi>({{ipi00, "00"},
                               {ipi49, "49"},
                               {ipi50, "50"},
                               {ipi99, "99"},
                               {ipi01, "01"},
                               {ipi02, "02"},
                               {ipi03, "03"},
                               {ipi04, "04"},
                               {ipi05, "05"},
                               {ipi51, "51"},
                               {ipi52, "52"},
                               {ipi53, "53"},
                               {ipi54, "54"},
                               {ipi55, "55"}},
                              IpiCstToCode, CodeToIpiCst, ipi00);
    // One list serves both taxes, as their situations use the same codes. The gaps (09 to 49, 56
    // to 60, 67 to 70, 75 to 98) mean that position and code part ways from index 9 on.
    const char* pisCodes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                              "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                              "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    Rows<TdfeCstPis> pis;
    Rows<TdfeCstCofins> cofins;
    // The index is cast to both enums, so their members have to stand in the order of the list.
    // Index 0 pairs the first member with "01", index 32 the last one with "99".
    for (int i = 0; i < 33; ++i) {
        pis.push_back({TdfeCstPis(i), pisCodes[i]});
        cofins.push_back({TdfeCstCofins(i), pisCodes[i]});
    }
    // Two anchors for the casts: the last entry must be pis99 and index 9, whose code is "49",
    // must be cof49. A member inserted or moved before these points would shift them and show up
    // here by name.
    EXPECT_EQ(pis.back().first, pis99);
    EXPECT_EQ(cofins[9].first, cof49);
    CheckCodePair<TdfeCstPis>(pis, PisCstToCode, CodeToPisCst, pis01);
    CheckCodePair<TdfeCstCofins>(cofins, CofinsCstToCode, CodeToCofinsCst, cof01);

    // Regime normal is listed with "" and with "3": reading "" gives it, writing gives "3".
    CheckCodePair<TdfeCRT>(
        {{crtRegimeNormal, ""}, {crtSimplesNacional, "1"}, {crtSimplesExcessoReceita, "2"}, {crtRegimeNormal, "3"}},
        TaxRegimeToCode, CodeToTaxRegime, crtRegimeNormal);
    // Stated apart from the pairs because this member has two codes. Writing has to settle on "3",
    // so a value read from an empty field is written back as "3" and not as an empty text.
    EXPECT_EQ(TaxRegimeToCode(crtRegimeNormal), "3");
    bool ok = true;
    // The same member as for "" and "3", this time as the fallback. With three ways to arrive at
    // crtRegimeNormal, ok is what separates an unknown regime from a valid one.
    EXPECT_EQ(CodeToTaxRegime(ok, "4"), crtRegimeNormal);
    EXPECT_FALSE(ok);

    CheckCodePair<TdfeISSQNcSitTrib>({{ISSQNcSitTribVazio, ""},
                                      {ISSQNcSitTribNORMAL, "N"},
                                      {ISSQNcSitTribRETIDA, "R"},
                                      {ISSQNcSitTribSUBSTITUTA, "S"},
                                      {ISSQNcSitTribISENTA, "I"}},
                                     IssTaxSituationToCode, CodeToIssTaxSituation, ISSQNcSitTribVazio);
    CheckCodePair<TdfeRegTribISSQN>({{RTISSNenhum, "0"},
                                     {RTISSMicroempresaMunicipal, "1"},
                                     {RTISSEstimativa, "2"},
                                     {RTISSSociedadeProfissionais, "3"},
                                     {RTISSCooperativa, "4"},
                                     {RTISSMEI, "5"},
                                     {RTISSMEEPP, "6"}},
                                    IssSpecialRegimeToCode, CodeToIssSpecialRegime, RTISSNenhum);
    CheckCodePair<TdfeindISS>({{iiExigivel, "1"},
                               {iiNaoIncidencia, "2"},
                               {iiIsencao, "3"},
                               {iiExportacao, "4"},
                               {iiImunidade, "5"},
                               {iiExigSuspDecisaoJudicial, "6"},
                               {iiExigSuspProcessoAdm, "7"}},
                              IssEnforceabilityToCode, CodeToIssEnforceability, iiExigivel);
    // The negative answer is "2" here, whereas the general indicator in the transport tables uses
    // "0". The two pairs are not interchangeable.
    CheckCodePair<TdfeindIncentivo>({{iiSim, "1"}, {iiNao, "2"}}, TaxIncentiveToCode, CodeToTaxIncentive, iiSim);
}

// Members and codes are not one to one in this table, so CheckCodePair, which takes one code per
// row, does not fit. Each member is checked for its written code, its readable code, its field
// suffix and its description.
TEST(CodeTables, IcmsSituation)
{
    // The written and the readable code are kept apart because several members share a written
    // one. cstPart10 is written as "10" but read from "10part", since plain "10" already means
    // cst10. Writing such a member and reading the result gives a different member.
    struct Row {
        TdfeCSTIcms member;
        const char* written;
        const char* read; // nullptr: not readable
        const char* suffix;
        const char* description;
    };
    const Row rows[] = {
        {cstVazio, "", nullptr, "", ""},
        {cst00, "00", "00", "02", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
        {cst10, "10", "10", "03", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {cst20, "20", "20", "04", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
        {cst30, "30", "30", "05", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {cst40, "40", "40", "06", "40 - ICMS ISENÇÃO"},
        {cst41, "41", "41", "06", "41 - ICMS NÃO TRIBUTADO"},
        {cst45, "45", "45", "", "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
        {cst50, "50", "50", "06", "50 - ICMS SUSPENSÃO"},
        {cst51, "51", "51", "07", "51 - ICMS DIFERIDO"},
        {cst60, "60", "60", "08", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
        {cst70, "70", "70", "09", "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {cst80, "80", "80", "10", "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
        {cst81, "81", "81", "11", "81 - ICMS DEVIDO À OUTRA UF"},
        {cst90, "90", "90", "10", "90 - ICMS OUTROS"},
        {cstICMSOutraUF, "90", "91", "",
         "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE"},
        {cstICMSSN, "SN", "SN", "", "90 - SIMPLES NACIONAL"},
        {cstPart10, "10", "10part", "10a",
         "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA"},
        {cstPart90, "90", "90part", "10a", "90 - OUTROS - PARTILHA"},
        {cstRep41, "41", "41rep", "10b", "41 - NÃO TRIBUTADO - REPASSE"},
        {cstRep60, "60", "60rep", "10b", "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE"},
    };
    // Writing, suffix and description are checked for the whole list, reading only where a
    // readable code is given. The trace shows the written code, which for "10", "41", "60" and
    // "90" fits more than one row.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.written);
        EXPECT_EQ(IcmsCstToCode(r.member), QString(r.written));
        EXPECT_EQ(IcmsCstToFieldIdSuffix(r.member), QString(r.suffix));
        EXPECT_EQ(IcmsCstToDescription(r.member), QString::fromUtf8(r.description));
        if (r.read) {
            bool ok = false;
            // The readable code is put in capitals first, so "10part" arrives as "10PART". This
            // shows that the reader ignores letter case for the longer codes too.
            EXPECT_EQ(CodeToIcmsCst(ok, QString(r.read).toUpper()), r.member);
            EXPECT_TRUE(ok);
        }
    }
    bool ok = true;
    // cstVazio is written as an empty text, but an empty text does not lead back to it: the read
    // fails and returns cst00. A missing situation can thus look like a normally taxed one to a
    // caller that skips ok.
    EXPECT_EQ(CodeToIcmsCst(ok, ""), cst00);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CodeToIcmsCst(ok, "sn"), cstICMSSN);
    EXPECT_TRUE(ok);
    // Three members are written as "90" (cst90, cstICMSOutraUF and cstPart90). Read back, the bare
    // code has to mean the plain cst90, and likewise "10" has to mean cst10.
    EXPECT_EQ(CodeToIcmsCst(ok, "90"), cst90);
    EXPECT_EQ(CodeToIcmsCst(ok, "10"), cst10);
    // Counts characters, not bytes: the degree sign takes two bytes in UTF-8 but one character in
    // the QString, so the last nine characters are this text only if the description was decoded
    // properly.
    EXPECT_EQ(IcmsCstToDescription(cst80).right(9), QString::fromUtf8("3° POR ST"));
}

TEST(CodeTables, Csosn)
{
    // Besides the code, a situation has a group, the number under which several situations are put
    // together, and a field suffix. The suffix goes with the group: 102, 103, 300 and 400 all have
    // group "102" and suffix "10d".
    struct Row {
        TdfeCSOSNIcms member;
        const char* written;
        const char* read;
        const char* group;
        const char* suffix;
    };
    // The empty situation is the one row whose two codes differ: it is written as "0" and read
    // from "". The others are written and read alike.
    const Row rows[] = {
        {csosnVazio, "0", "", "", ""},          {csosn101, "101", "101", "101", "10c"},
        {csosn102, "102", "102", "102", "10d"}, {csosn103, "103", "103", "102", "10d"},
        {csosn201, "201", "201", "201", "10e"}, {csosn202, "202", "202", "202", "10f"},
        {csosn203, "203", "203", "202", "10f"}, {csosn300, "300", "300", "102", "10d"},
        {csosn400, "400", "400", "102", "10d"}, {csosn500, "500", "500", "500", "10g"},
        {csosn900, "900", "900", "900", "10h"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.written);
        EXPECT_EQ(CsosnToCode(r.member), QString(r.written));
        EXPECT_EQ(CsosnToGroupNumber(r.member), QString(r.group));
        EXPECT_EQ(CsosnToFieldIdSuffix(r.member), QString(r.suffix));
        bool ok = false;
        // For the first row this reads an empty text and expects success, so the empty situation
        // is a valid result here, unlike the empty ICMS code in the test above.
        EXPECT_EQ(CodeToCsosn(ok, r.read), r.member);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // What was written for csosnVazio cannot be read back: "0" fails. The member returned is
    // csosnVazio again, the same as for a valid empty code, so ok alone shows the difference.
    EXPECT_EQ(CodeToCsosn(ok, "0"), csosnVazio);
    EXPECT_FALSE(ok);
}

TEST(CodeTables, Payment)
{
    CheckCodePair<TdfeFormaPagamento>({{fpDinheiro, "01"},
                                       {fpCheque, "02"},
                                       {fpCartaoCredito, "03"},
                                       {fpCartaoDebito, "04"},
                                       {fpCreditoLoja, "05"},
                                       {fpValeAlimentacao, "10"},
                                       {fpValeRefeicao, "11"},
                                       {fpValePresente, "12"},
                                       {fpValeCombustivel, "13"},
                                       {fpDuplicataMercantil, "14"},
                                       {fpBoletoBancario, "15"},
                                       {fpSemPagamento, "90"},
                                       {fpOutro, "99"}},
                                      PaymentMeansToCode, CodeToPaymentMeans, fpDinheiro);
    bool ok = true;
    // The leading zero belongs to the code. "1" does not find "01" and ends in the fallback, which
    // here is cash, a plausible value that a caller would not notice as wrong without checking ok.
    EXPECT_EQ(CodeToPaymentMeans(ok, "1"), fpDinheiro);
    EXPECT_FALSE(ok);
    CheckCodePair<TdfeBandeiraCartao>({{bcVisa, "01"},
                                       {bcMasterCard, "02"},
                                       {bcAmericanExpress, "03"},
                                       {bcSorocred, "04"},
                                       {bcDinersClub, "05"},
                                       {bcElo, "06"},
                                       {bcHipercard, "07"},
                                       {bcAura, "08"},
                                       {bcCabal, "09"},
                                       {bcOutros, "99"}},
                                      CardBrandToCode, CodeToCardBrand, bcVisa);
    // "10" is a valid code among the payment means above but not among the card brands, which jump
    // from "09" to "99". Each reader knows its own table alone.
    EXPECT_EQ(CodeToCardBrand(ok, "10"), bcVisa);
    EXPECT_FALSE(ok);
    CheckCodePair<TtpIntegra>({{tiNaoInformado, ""}, {tiPagIntegrado, "1"}, {tiPagNaoIntegrado, "2"}},
                              PaymentIntegrationToCode, CodeToPaymentIntegration, tiNaoInformado);
    CheckCodePair<TdfeTipoAutor>({{taEmpresaEmitente, "1"},
                                  {taEmpresaDestinataria, "2"},
                                  {taEmpresa, "3"},
                                  {taFisco, "5"},
                                  {taRFB, "6"},
                                  {taOutros, "9"}},
                                 AuthorTypeToCode, CodeToAuthorType, taEmpresaEmitente);
    // "4" lies in the gap between "3" and "5". A reader that computed the member from the number
    // would return a neighbour here instead of failing.
    EXPECT_EQ(CodeToAuthorType(ok, "4"), taEmpresaEmitente);
    EXPECT_FALSE(ok);
    CheckCodePair<TdfeIndOperacao>({{ioConsultaCSC, "1"}, {ioNovoCSC, "2"}, {ioRevogaCSC, "3"}}, CscOperationToCode,
                                   CodeToCscOperation, ioConsultaCSC);
    // Checked in the reading direction alone, so the pairs are listed with the code first and run
    // through a loop of their own.
    const std::pair<const char*, TSituacaoDFe> situacoes[] = {
        {"1", snAutorizado}, {"2", snDenegado}, {"3", snCancelado}, {"4", snEncerrado}};
    for (const auto& [code, member] : situacoes) {
        EXPECT_EQ(CodeToNFeSituation(ok, code), member);
        EXPECT_TRUE(ok);
    }
    // "5" is just past the last code. The fallback is snAutorizado, so an unknown situation looks
    // authorised unless ok is consulted.
    EXPECT_EQ(CodeToNFeSituation(ok, "5"), snAutorizado);
    EXPECT_FALSE(ok);
}

TEST(CodeTables, EventTypes)
{
    // The position of a row is the numeric value of its member, so the order has to follow
    // TdfeTpEvento. Codes repeat: "110112" and "110115" occur twice, which means a code alone does
    // not identify a member, and writing is therefore the direction tested. The last three rows
    // have a code but an empty name.
    const std::pair<const char*, const char*> rows[] = {{"-99999", "NaoMapeado"},
                                                        {"110110", "CCe"},
                                                        {"110111", "Cancelamento"},
                                                        {"210200", "ManifDestConfirmacao"},
                                                        {"210210", "ManifDestCiencia"},
                                                        {"210220", "ManifDestDesconhecimento"},
                                                        {"210240", "ManifDestOperNaoRealizada"},
                                                        {"110112", "Encerramento"},
                                                        {"110113", "EPEC"},
                                                        {"110114", "InclusaoCondutor"},
                                                        {"110160", "MultiModal"},
                                                        {"310620", "RegistroPassagem"},
                                                        {"510620", "RegistroPassagemBRId"},
                                                        {"110140", "EPECNFe"},
                                                        {"610600", "RegistroCTe"},
                                                        {"610501", "RegistroPassagemNFeCancelado"},
                                                        {"610550", "RegistroPassagemNFeRFID"},
                                                        {"610601", "CTeCancelado"},
                                                        {"610611", "MDFeCancelado"},
                                                        {"990900", "VistoriaSuframa"},
                                                        {"111500", "PedProrrog1"},
                                                        {"111501", "PedProrrog2"},
                                                        {"111502", "CanPedProrrog1"},
                                                        {"111503", "CanPedProrrog2"},
                                                        {"411500", "EventoFiscoPP1"},
                                                        {"411501", "EventoFiscoPP2"},
                                                        {"411502", "EventoFiscoCPP1"},
                                                        {"411503", "EventoFiscoCPP2"},
                                                        {"610500", "RegistroPassagemNFe"},
                                                        {"990910", "ConfInternalizacao"},
                                                        {"000000", "CTeAutorizado"},
                                                        {"610610", "MDFeAutorizado"},
                                                        {"610110", "PrestDesacordo"},
                                                        {"110170", "GTV"},
                                                        {"310610", "MDFeAutorizado2"},
                                                        {"110115", "NaoEmbarque"},
                                                        {"310611", "MDFeCancelado2"},
                                                        {"610614", "MDFeAutorizadoComCTe"},
                                                        {"610510", "RegPasNfeProMDFe"},
                                                        {"610514", "RegPasNfeProMDFeCte"},
                                                        {"610554", "RegPasAutMDFeComCte"},
                                                        {"610615", "CancelamentoMDFeAutComCTe"},
                                                        {"790700", "AverbacaoExportacao"},
                                                        {"240130", "AutCteComplementar"},
                                                        {"240131", "CancCteComplementar"},
                                                        {"240140", "CTeSubstituicao"},
                                                        {"240150", "CTeAnulacao"},
                                                        {"240160", "LiberacaoEPEC"},
                                                        {"240170", "LiberacaoPrazoCanc"},
                                                        {"440130", "AutorizadoRedespacho"},
                                                        {"440140", "AutorizadoRedespIntermed"},
                                                        {"440150", "AutorizadoSubcontratacao"},
                                                        {"440160", "AutorizadoServMultimodal"},
                                                        {"110112", "CancelamentoPorSubstituicao"},
                                                        {"110116", "AlteracaoPoltrona"},
                                                        {"110180", ""},
                                                        {"110181", ""},
                                                        {"110115", ""}};
    // An ASSERT, since the loop casts each index to a member: with a list shorter or longer than
    // the enum up to teInclusaoDFe, the comparisons below would be pointless. A member added after
    // that one needs this line changed along with a new row.
    ASSERT_EQ(std::size(rows), size_t(teInclusaoDFe) + 1);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // The index serves as the trace because neither the code nor the name is unique in this
        // list.
        SCOPED_TRACE(i);
        EXPECT_EQ(EventTypeToCode(TdfeTpEvento(i)), QString(rows[i].first));
        EXPECT_EQ(EventTypeToName(TdfeTpEvento(i)), QString(rows[i].second));
    }
    // Two distinct members may write the same code, "110112". Whoever reads it back needs to know
    // the document type to choose between them.
    EXPECT_EQ(EventTypeToCode(teCancSubst), EventTypeToCode(teEncerramento));
    // The name begins with a capital although the enum member is spelled with a small letter after
    // its prefix, so the name is a text of its own and not the identifier cut short.
    EXPECT_EQ(EventTypeToName(teautorizadoServMultimodal), "AutorizadoServMultimodal");
}

TEST(CodeTables, Transport)
{
    CheckCodePair<TcteModal>({{mdRodoviario, "01"},
                              {mdAereo, "02"},
                              {mdAquaviario, "03"},
                              {mdFerroviario, "04"},
                              {mdDutoviario, "05"},
                              {mdMultimodal, "06"}},
                             TransportModalToCode, CodeToTransportModal, mdRodoviario);
    // Listed in the order of the enum, since the index is cast to TcteModal in the loop: index 0
    // is mdRodoviario, index 5 mdMultimodal.
    const char* names[] = {"RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO", "DUTOVIÁRIO", "MULTIMODAL"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TransportModalToName(TcteModal(i)), QString::fromUtf8(names[i]));
    bool ok = true;
    // Again the padded form is required: "6" does not find "06", and the road modal comes back
    // with ok false.
    EXPECT_EQ(CodeToTransportModal(ok, "6"), mdRodoviario);
    EXPECT_FALSE(ok);
    CheckCodePair<TdfeTipoRodado>({{trNaoAplicavel, "00"},
                                   {trTruck, "01"},
                                   {trToco, "02"},
                                   {trCavaloMecanico, "03"},
                                   {trVan, "04"},
                                   {trUtilitario, "05"},
                                   {trOutros, "06"}},
                                  WheelTypeToCode, CodeToWheelType, trNaoAplicavel);
    // "1" would be trTruck if codes were read as numbers. As texts they differ from "01", so the
    // result is the first row, trNaoAplicavel.
    EXPECT_EQ(CodeToWheelType(ok, "1"), trNaoAplicavel);
    EXPECT_FALSE(ok);
    CheckCodePair<TdfeTipoCarroceria>({{tcarNaoAplicavel, "00"},
                                       {tcarAberta, "01"},
                                       {tcarFechadaBau, "02"},
                                       {tcarGranelera, "03"},
                                       {tcarPortaConteiner, "04"},
                                       {tcarSider, "05"}},
                                      BodyTypeToCode, CodeToBodyType, tcarNaoAplicavel);
    CheckCodePair<TdfeTipoProprietario>({{tpropCodigo0, "0"}, {tpropCodigo1, "1"}, {tpropCodigo2, "2"}},
                                        OwnerTypeToCode, CodeToOwnerType, tpropCodigo0);
    CheckCodePair<TdfeTipoUnidTransp>({{tutCodigo1, "1"},
                                       {tutCodigo2, "2"},
                                       {tutCodigo3, "3"},
                                       {tutCodigo4, "4"},
                                       {tutCodigo5, "5"},
                                       {tutCodigo6, "6"},
                                       {tutCodigo7, "7"}},
                                      TransportUnitTypeToCode, CodeToTransportUnitType, tutCodigo1);
    CheckCodePair<TdfeTipoUnidCarga>({{tucCodigo1, "1"}, {tucCodigo2, "2"}, {tucCodigo3, "3"}, {tucCodigo4, "4"}},
                                     CargoUnitTypeToCode, CodeToCargoUnitType, tucCodigo1);
    // The measure units have two representations: a two-digit code that is written and read, and a
    // text such as "KG" that is checked below for writing alone.
    CheckCodePair<TdfeUnidMedCarga>(
        {{umM3, "00"}, {umKG, "01"}, {umTON, "02"}, {umUND, "03"}, {umLT, "04"}, {umMMBTU, "05"}},
        CargoMeasureUnitToCode, CodeToCargoMeasureUnit, umM3);
    const char* units[] = {"M3", "KG", "TON", "UND", "LT", "MMBTU"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CargoMeasureUnitToText(TdfeUnidMedCarga(i)), QString(units[i]));
    // The value 6 is the first one after the six units, which occupy 0 to 5. It must give a fixed
    // text for an undefined unit, so display code gets something printable even for a value
    // outside the list.
    EXPECT_EQ(CargoMeasureUnitToText(TdfeUnidMedCarga(6)), QString::fromUtf8("NÃO DEFINIDO"));
    CheckCodePair<TdfeTipoNavegacao>({{tnavCodigo0, "0"}, {tnavCodigo1, "1"}}, NavigationTypeToCode,
                                     CodeToNavigationType, tnavCodigo0);
    CheckCodePair<TdfeModeloNFPapel>({{mnpModelo01, "01"}, {mnpModelo04, "04"}}, PaperInvoiceModelToCode,
                                     CodeToPaperInvoiceModel, mnpModelo01);
    // Yes is listed before no, so yes is the fallback although its code is the higher of the two.
    CheckCodePair<TdfeIndicador>({{indicSim, "1"}, {indicNao, "0"}}, IndicatorToCode, CodeToIndicator, indicSim);
    // An empty indicator fails and still returns indicSim. A caller that wants a missing indicator
    // to mean no has to look at ok, as the returned member says the opposite.
    EXPECT_EQ(CodeToIndicator(ok, ""), indicSim);
    EXPECT_FALSE(ok);
}
