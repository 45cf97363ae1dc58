/*
 * Converts between the enums of Brazilian electronic fiscal documents and the codes, names and
 * field-id suffixes used for them. The tables are fixed arrays: some are read by position, so
 * their order is tied to the enum, and others hold code and enum value side by side. Where writing
 * and reading differ, as with the ICMS CST and CSOSN, each direction has its own table, so a value
 * does not always survive a round trip. The one piece of shared changing data, besides a
 * per-thread text cache, is the list of event readers, which must be filled before event codes can
 * be read by document name.
 */
#include "fiscal/core/codes/dfeConversao.h"

#include "platform/rtl/SysUtils.h"

#include <unordered_map>
#include <vector>

namespace dfe {

// Tells whether two codes are equal regardless of letter case. Cheap tests come first, and Qt's
// own comparison runs only when a character beyond ASCII is met. An empty code equals only an
// empty row: both lengths are 0 and the last loop has nothing to reject.
bool SameCode(const QString& code, const char* rowCode)
{
    // Every lookup walks its whole table: an ASCII row compares in place, without decoding it, and
    // texts of different lengths never compare equal without letter case.
    // Two different ASCII first letters decide at once, whatever follows.
    if (!code.isEmpty()) {
        // An empty row is fine here: rowCode[0] is then the terminating zero, which differs from
        // an ordinary first character and leads to false.
        const char16_t k = code.front().unicode(), r = static_cast<unsigned char>(rowCode[0]);
        // Both sides must be ASCII for the quick answer. A row byte from 0x80 up is just a piece
        // of a UTF-8 character, and a code character from 0x80 up may still fold onto an ASCII
        // letter, so both cases go on to the slower tests.
        if (k != r && k < 0x80 && r < 0x80) {
            // Upper and lower case ASCII letters differ only in bit 0x20. Setting it on both sides
            // makes 'B' (0x42) and 'b' (0x62) equal. The range test is needed because other pairs
            // differ by that bit too, such as '[' (0x5B) and '{' (0x7B), which must stay
            // different.
            const char16_t minuscula = k | 0x20;
            if (minuscula != (r | 0x20) || minuscula < u'a' || minuscula > u'z') return false;
        }
    }
    // Counts the characters of the row while checking that it is pure ASCII. Once the loop ends,
    // bytes and characters are the same number, so n can be compared with code.size().
    qsizetype n = 0;
    // The cast to unsigned char matters where plain char is signed: there a byte such as 0xC3
    // would be negative and never reach 0x80. A row with such a byte is decoded as a whole,
    // because its byte count says nothing about its length in characters: "Á" takes two bytes.
    for (; rowCode[n]; ++n)
        if (static_cast<unsigned char>(rowCode[n]) >= 0x80)
            return code.compare(QString::fromUtf8(rowCode), Qt::CaseInsensitive) == 0;
    // This test also guards the loop below, which reads c[i] up to n without checking the end of
    // the code.
    if (code.size() != n) return false;
    // ASCII letters fold as Qt folds them; a character of the code beyond ASCII (which may fold
    // onto an ASCII letter) takes Qt's comparison.
    const QChar* c = code.constData();
    // Traced with code "2b" and row "2B": '2' equals '2' and is skipped; 'b' and 'B' differ, but
    // both become 0x62 with bit 0x20 set, which lies between 'a' and 'z', so the loop goes on and
    // the result is true. With "2c" the second character gives 0x63 against 0x62 and the result is
    // false.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t k = c[i].unicode(), r = static_cast<unsigned char>(rowCode[i]);
        if (k == r) continue;
        // The whole text is compared again, not just the rest, so what the loop has already
        // accepted does not matter. An example is U+017F, the long s, which folds to 's'.
        if (k >= 0x80) return code.compare(QLatin1String(rowCode, n), Qt::CaseInsensitive) == 0;
        const char16_t minuscula = k | 0x20;
        if (minuscula != (r | 0x20) || minuscula < u'a' || minuscula > u'z') return false;
    }
    return true;
}

// Gives the text of a table entry, decoding it from UTF-8 once per thread. The cache key is the
// address and not the characters, so the pointer must refer to text that lives as long as the
// program and never changes, such as a string literal. A reused buffer would get back the text it
// held the first time. The same text at two addresses merely takes two entries.
QString CodeText(const char* code)
{
    // One map per thread means that no lock is needed, at the price of decoding an entry again in
    // each thread that asks for it.
    thread_local std::unordered_map<const char*, QString> feitos;
    // A single search does both jobs: it finds the existing entry or inserts an empty string, and
    // novo tells which. Only a new entry is then filled.
    const auto [it, novo] = feitos.try_emplace(code);
    if (novo) it->second = QString::fromUtf8(code);
    // Returned by value. QString shares its data until one side is changed, so the copy is cheap
    // and a caller that edits it leaves the cached text alone.
    return it->second;
}

// Reads a table whose row number is the enum value. A table passed here must therefore have its
// rows in enum order and without gaps, or each value after the gap gets its neighbour's code.
QString LookupCodeByIndex(int ordinal, std::span<const char* const> table)
{
    // A value outside the table, negative ones included, gives a null string instead of reading
    // past the end. The negative test must come before the conversion to size_t below, which would
    // turn -1 into a huge index.
    if (ordinal < 0 || ordinal >= int(table.size())) return QString();
    return CodeText(table[size_t(ordinal)]);
}

// ---- States ----------------------------------------------------------------------------------

namespace {
// One federative unit: its two-letter abbreviation and its IBGE number.
struct TUFRow {
    const char* Sigla;
    int Ibge;
};
// The 26 states and the Federal District. Abbreviations and numbers are both unique, so the same
// table serves both directions. Its order does not matter, since both functions search it from the
// start.
constexpr TUFRow kUFs[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
                           {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
                           {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
                           {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
} // namespace

// Here the comparison respects letter case, unlike SameCode: "SP" gives 35, while "sp" gives -1.
// An abbreviation outside the table, such as "EX", also gives -1.
int UFSiglaToIbge(const QString& sigla)
{
    for (const auto& uf : kUFs) {
        if (sigla == QLatin1String(uf.Sigla)) return uf.Ibge;
    }
    // No row has a negative number, so -1 cannot be mistaken for a state. Passed on to
    // IbgeToUFSigla it gives an empty string.
    return -1;
}

// The reverse of UFSiglaToIbge: 35 gives "SP". An unknown number gives a null string, so callers
// can test the result with isEmpty().
QString IbgeToUFSigla(int codigo)
{
    for (const auto& uf : kUFs) {
        if (uf.Ibge == codigo) return QString::fromLatin1(uf.Sigla);
    }
    return QString();
}

// ---- Distribution schemas --------------------------------------------------------------------

namespace {
// The position in this list is the TSchemaDFe value, because SchemaNameToSchema casts the index
// straight to the enum. Names must be added, removed or moved together with the members of the
// enum.
constexpr const char* kSchemaDFeNames[] = {"schresNFe",  "schresEvento",    "schprocNFe",        "schprocEventoNFe",
                                           "schresCTe",  "schprocCTe",      "schprocCTeOS",      "schprocEventoCTe",
                                           "schresMDFe", "schprocMDFe",     "schprocEventoMDFe", "schresBPe",
                                           "schprocBPe", "schprocEventoBPe"};
}

// Turns a schema name into its enum value after cutting it down to the form used in the table. For
// "procNFe_x.xsd", everything from the underscore on is dropped, "procNFe" gets the prefix and
// becomes "schprocNFe", and that is index 2. There is no ok flag as in the code readers: a name
// that is not found throws.
TSchemaDFe SchemaNameToSchema(const QString& schema)
{
    QString name = schema;
    // The cut is made at the first underscore. A name without one is kept whole, so a bare
    // "schprocNFe" works as well.
    const int underscore = name.indexOf(QLatin1Char('_'));
    if (underscore >= 0) name = name.left(underscore);
    // The prefix is recognised only in lower case, while the search below ignores case: "resnfe"
    // becomes "schresnfe" and is found. An empty name becomes "sch", which matches no row.
    if (!name.startsWith(QLatin1String("sch"), Qt::CaseSensitive)) name = QStringLiteral("sch") + name;
    for (int i = 0; i < int(std::size(kSchemaDFeNames)); ++i) {
        // Whole names are compared and not beginnings, which keeps "schprocCTe" apart from
        // "schprocCTeOS" and "schprocEventoCTe".
        if (name.compare(QLatin1String(kSchemaDFeNames[i]), Qt::CaseInsensitive) == 0) return TSchemaDFe(i);
    }
    // The message shows the name after cutting and prefixing, which can differ from what the
    // caller passed.
    throw rtl::Exception(QStringLiteral("\"") + name + QStringLiteral("\" não é um valor TSchemaDFe válido."));
}

// ---- Document, emission and environment codes ------------------------------------------------

DFE_CODE_PAIR(TdfeTipoAmbiente, EnvironmentToCode, CodeToEnvironment, {"1", taProducao}, {"2", taHomologacao})

DFE_CODE_PAIR(TdfeTipoEmissao, EmissionTypeToCode, CodeToEmissionType, {"1", teNormal}, {"2", teContingencia},
              {"3", teSCAN}, {"4", teDPEC}, {"5", teFSDA}, {"6", teSVCAN}, {"7", teSVCRS}, {"8", teSVCSP},
              {"9", teOffLine})

DFE_CODE_PAIR(TdfeProcessoEmissao, EmissionProcessToCode, CodeToEmissionProcess, {"0", peAplicativoContribuinte},
              {"1", peAvulsaFisco}, {"2", peAvulsaContribuinte}, {"3", peContribuinteAplicativoFisco})

DFE_CODE_PAIR(TdfeTipoNFe, OperationTypeToCode, CodeToOperationType, {"0", tnEntrada}, {"1", tnSaida})

DFE_CODE_PAIR(TdfeDestinoOperacao, DestinationToCode, CodeToDestination, {"1", doInterna}, {"2", doInterestadual},
              {"3", doExterior})

DFE_CODE_PAIR(TdfeConsumidorFinal, FinalConsumerToCode, CodeToFinalConsumer, {"0", cfNao}, {"1", cfConsumidorFinal})

DFE_CODE_PAIR(TdfePresencaComprador, BuyerPresenceToCode, CodeToBuyerPresence, {"0", pcNao}, {"1", pcPresencial},
              {"2", pcInternet}, {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio},
              {"5", pcPresencialForaEstabelecimento}, {"9", pcOutros})

DFE_CODE_PAIR(TdfeIndicadorPagamento, PaymentIndicatorToCode, CodeToPaymentIndicator, {"0", ipVista}, {"1", ipPrazo},
              {"2", ipOutras}, {"", ipNenhum})

DFE_CODE_PAIR(TdfeTipoImpressao, DanfePrintFormatToCode, CodeToDanfePrintFormat, {"0", tiSemGeracao}, {"1", tiRetrato},
              {"2", tiPaisagem}, {"3", tiSimplificado}, {"4", tiNFCe}, {"5", tiMsgEletronica})

DFE_CODE_PAIR(TdfeindIEDest, RecipientIeIndicatorToCode, CodeToRecipientIeIndicator, {"1", inContribuinte},
              {"2", inIsento}, {"9", inNaoContribuinte})

DFE_CODE_PAIR(TdfeIndicadorTotal, TotalIndicatorToCode, CodeToTotalIndicator, {"0", itNaoSomaTotalNFe},
              {"1", itSomaTotalNFe})

DFE_CODE_PAIR(TdfeECFModRef, RefEcfModelToCode, CodeToRefEcfModel, {"", ECFModRefVazio}, {"2B", ECFModRef2B},
              {"2C", ECFModRef2C}, {"2D", ECFModRef2D})

DFE_CODE_PAIR(TdfeIndicadorProcesso, ProcessOriginToCode, CodeToProcessOrigin, {"0", ipSEFAZ}, {"1", ipJusticaFederal},
              {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"9", ipOutros})

QString ProcessOriginToDescription(TdfeIndicadorProcesso t)
{
    // There is no default label, so compilers that warn about unhandled enum members can point out
    // one added later.
    switch (t) {
    case ipSEFAZ: return QStringLiteral("SEFAZ");
    case ipJusticaFederal: return QStringLiteral("JUSTIÇA FEDERAL");
    case ipJusticaEstadual: return QStringLiteral("JUSTIÇA ESTADUAL");
    case ipSecexRFB: return QStringLiteral("SECEX / RFB");
    case ipOutros: return QStringLiteral("OUTROS");
    }
    // Reached only by a value that matches none of the cases, for example one cast from an
    // integer.
    return QString();
}

// The codes 1 to 9 have no leading zero here, unlike the two-digit PIS, COFINS and payment tables,
// so "01" is not a row of this table.
DFE_CODE_PAIR(TdfeTipoViaTransp, ImportTransportWayToCode, CodeToImportTransportWay, {"1", tvMaritima},
              {"2", tvFluvial}, {"3", tvLacustre}, {"4", tvAerea}, {"5", tvPostal}, {"6", tvFerroviaria},
              {"7", tvRodoviaria}, {"8", tvConduto}, {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta},
              {"11", tvCourier}, {"12", tvHandcarry})

DFE_CODE_PAIR(TdfeTipoIntermedio, ImportIntermediationToCode, CodeToImportIntermediation, {"1", tiContaPropria},
              {"2", tiContaOrdem}, {"3", tiEncomenda})

// ---- Tax situation codes ---------------------------------------------------------------------

DFE_CODE_PAIR(TdfeOrigemMercadoria, GoodsOriginToCode, CodeToGoodsOrigin, {"0", oeNacional},
              {"1", oeEstrangeiraImportacaoDireta}, {"2", oeEstrangeiraAdquiridaBrasil},
              {"3", oeNacionalConteudoImportacaoSuperior40}, {"4", oeNacionalProcessosBasicos},
              {"5", oeNacionalConteudoImportacaoInferiorIgual40}, {"6", oeEstrangeiraImportacaoDiretaSemSimilar},
              {"7", oeEstrangeiraAdquiridaBrasilSemSimilar}, {"8", oeNacionalConteudoImportacaoSuperior70})

namespace {
// Written codes: the partilha and repasse variants go out as the plain CST.
constexpr TCodeRow<TdfeCSTIcms> kIcmsCstWritten[] = {
    {"", cstVazio},    {"00", cst00},    {"10", cst10},   {"20", cst20},          {"30", cst30},     {"40", cst40},
    {"41", cst41},     {"45", cst45},    {"50", cst50},   {"51", cst51},          {"60", cst60},     {"70", cst70},
    {"80", cst80},     {"81", cst81},    {"90", cst90},   {"90", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10", cstPart10},
    {"90", cstPart90}, {"41", cstRep41}, {"60", cstRep60}};
// Read codes: no empty row, so an empty CST falls back to cst00.
constexpr TCodeRow<TdfeCSTIcms> kIcmsCstRead[] = {
    {"00", cst00},     {"10", cst10},         {"20", cst20},         {"30", cst30},       {"40", cst40},
    {"41", cst41},     {"45", cst45},         {"50", cst50},         {"51", cst51},       {"60", cst60},
    {"70", cst70},     {"80", cst80},         {"81", cst81},         {"90", cst90},       {"91", cstICMSOutraUF},
    {"SN", cstICMSSN}, {"10part", cstPart10}, {"90part", cstPart90}, {"41rep", cstRep41}, {"60rep", cstRep60}};
// Code column holds the field-id suffix.
constexpr TCodeRow<TdfeCSTIcms> kIcmsCstSuffix[] = {
    {"02", cst00}, {"03", cst10},      {"04", cst20},      {"05", cst30},     {"06", cst40},    {"06", cst41},
    {"06", cst50}, {"07", cst51},      {"08", cst60},      {"09", cst70},     {"10", cst80},    {"11", cst81},
    {"10", cst90}, {"10a", cstPart10}, {"10a", cstPart90}, {"10b", cstRep41}, {"10b", cstRep60}};
// Texts for display, found by enum value. Several begin with the same number: cst90,
// cstICMSOutraUF, cstICMSSN and cstPart90 all show "90", so the enum cannot be recovered from the
// first two characters. cstVazio has no row.
constexpr TCodeRow<TdfeCSTIcms> kIcmsCstDescription[] = {
    {"00 - TRIBUTAÇÃO NORMAL DO ICMS", cst00},
    {"10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst10},
    {"20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS", cst20},
    {"30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst30},
    {"40 - ICMS ISENÇÃO", cst40},
    {"41 - ICMS NÃO TRIBUTADO", cst41},
    {"45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO", cst45},
    {"50 - ICMS SUSPENSÃO", cst50},
    {"51 - ICMS DIFERIDO", cst51},
    {"60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", cst60},
    {"70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cst70},
    {"80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST", cst80},
    {"81 - ICMS DEVIDO À OUTRA UF", cst81},
    {"90 - ICMS OUTROS", cst90},
    {"90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE", cstICMSOutraUF},
    {"90 - SIMPLES NACIONAL", cstICMSSN},
    {"10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA", cstPart10},
    {"90 - OUTROS - PARTILHA", cstPart90},
    {"41 - NÃO TRIBUTADO - REPASSE", cstRep41},
    {"60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE", cstRep60}};
} // namespace

// Writing loses the variant: cstPart10 goes out as "10", which CodeToIcmsCst reads back as cst10.
// In the same way cstICMSOutraUF is written as "90" but read from "91".
QString IcmsCstToCode(TdfeCSTIcms t) { return LookupCodeByEnum<TdfeCSTIcms>(t, kIcmsCstWritten); }
// To get a partilha or repasse variant, the caller must pass the CST with its ending: "10part"
// gives cstPart10 and "60rep" gives cstRep60, while a plain "60" gives cst60.
TdfeCSTIcms CodeToIcmsCst(bool& ok, const QString& s) { return LookupEnumByCode<TdfeCSTIcms>(ok, s, kIcmsCstRead); }
// Several CSTs share one suffix, so it cannot be turned back into a CST: cst40, cst41 and cst50
// all give "06", and cst80 and cst90 both give "10". There is no row for cstVazio, cst45,
// cstICMSOutraUF or cstICMSSN.
QString IcmsCstToFieldIdSuffix(TdfeCSTIcms t) { return LookupCodeByEnum<TdfeCSTIcms>(t, kIcmsCstSuffix); }
// Unlike the written code, the description keeps the variants apart: cst10 and cstPart10 have
// texts of their own, although both are written as "10".
QString IcmsCstToDescription(TdfeCSTIcms t) { return LookupCodeByEnum<TdfeCSTIcms>(t, kIcmsCstDescription); }

namespace {
// Differs from the read table only in the row of csosnVazio, which is written as "0".
constexpr TCodeRow<TdfeCSOSNIcms> kCsosnWritten[] = {
    {"0", csosnVazio}, {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
    {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
// Here csosnVazio is the empty text, so a missing CSOSN reads as "none". "0" is not a row of this
// table.
constexpr TCodeRow<TdfeCSOSNIcms> kCsosnRead[] = {
    {"", csosnVazio},  {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
    {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
} // namespace

// A caller that must leave the field out when there is no CSOSN has to test for csosnVazio itself,
// since the written code is then "0" and not an empty text.
QString CsosnToCode(TdfeCSOSNIcms t) { return LookupCodeByEnum<TdfeCSOSNIcms>(t, kCsosnWritten); }
TdfeCSOSNIcms CodeToCsosn(bool& ok, const QString& s) { return LookupEnumByCode<TdfeCSOSNIcms>(ok, s, kCsosnRead); }

// Gives the number of the NF-e group that carries a CSOSN. Codes with the same fields share a
// group named after the first of them: 102, 103, 300 and 400 go into group 102, and 202 and 203
// into group 202. To write the code itself, use CsosnToCode: for csosn300 it gives "300", while
// this gives "102".
QString CsosnToGroupNumber(TdfeCSOSNIcms t)
{
    switch (t) {
    // With no CSOSN there is no group, and the result is the same null string as for an unknown
    // value.
    case csosnVazio: return QString();
    case csosn101: return QStringLiteral("101");
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400: return QStringLiteral("102");
    case csosn201: return QStringLiteral("201");
    case csosn202:
    case csosn203: return QStringLiteral("202");
    case csosn500: return QStringLiteral("500");
    case csosn900: return QStringLiteral("900");
    }
    return QString();
}

// Uses the same grouping as CsosnToGroupNumber, so a new CSOSN must be placed in both switches
// alike. The letters run from c to h because kIcmsCstSuffix already uses "10a" for the partilha
// and "10b" for the repasse variants.
QString CsosnToFieldIdSuffix(TdfeCSOSNIcms t)
{
    switch (t) {
    case csosnVazio: return QString();
    case csosn101: return QStringLiteral("10c");
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400: return QStringLiteral("10d");
    case csosn201: return QStringLiteral("10e");
    case csosn202:
    case csosn203: return QStringLiteral("10f");
    case csosn500: return QStringLiteral("10g");
    case csosn900: return QStringLiteral("10h");
    }
    return QString();
}

// dbiNenhum stands for an absent mode and is paired with the empty code. The ST table that follows
// has no such row.
DFE_CODE_PAIR(TdfeDeterminacaoBaseIcms, IcmsBaseModeToCode, CodeToIcmsBaseMode, {"0", dbiMargemValorAgregado},
              {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}, {"", dbiNenhum})

DFE_CODE_PAIR(TdfeDeterminacaoBaseIcmsST, IcmsStBaseModeToCode, CodeToIcmsStBaseMode, {"0", dbisPrecoTabelado},
              {"1", dbisListaNegativa}, {"2", dbisListaPositiva}, {"3", dbisListaNeutra},
              {"4", dbisMargemValorAgregado}, {"5", dbisPauta}, {"6", dbisValordaOperacao})

DFE_CODE_PAIR(TdfeMotivoDesoneracaoICMS, IcmsReliefReasonToCode, CodeToIcmsReliefReason, {"1", mdiTaxi},
              {"2", mdiDeficienteFisico}, {"3", mdiProdutorAgropecuario}, {"4", mdiFrotistaLocadora},
              {"5", mdiDiplomaticoConsular}, {"6", mdiAmazoniaLivreComercio}, {"7", mdiSuframa},
              {"8", mdiVendaOrgaosPublicos}, {"9", mdiOutros}, {"10", mdiDeficienteCondutor},
              {"11", mdiDeficienteNaoCondutor}, {"12", mdiOrgaoFomento}, {"16", mdiOlimpiadaRio2016},
              {"90", mdiSolicitadoFisco})

DFE_CODE_PAIR(TdfeCstIpi, IpiCstToCode, CodeToIpiCst, {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99},
              {"01", ipi01}, {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51}, {"52", ipi52},
              {"53", ipi53}, {"54", ipi54}, {"55", ipi55})

DFE_CODE_PAIR(TdfeCstPis, PisCstToCode, CodeToPisCst, {"01", pis01}, {"02", pis02}, {"03", pis03}, {"04", pis04},
              {"05", pis05}, {"06", pis06}, {"07", pis07}, {"08", pis08}, {"09", pis09}, {"49", pis49}, {"50", pis50},
              {"51", pis51}, {"52", pis52}, {"53", pis53}, {"54", pis54}, {"55", pis55}, {"56", pis56}, {"60", pis60},
              {"61", pis61}, {"62", pis62}, {"63", pis63}, {"64", pis64}, {"65", pis65}, {"66", pis66}, {"67", pis67},
              {"70", pis70}, {"71", pis71}, {"72", pis72}, {"73", pis73}, {"74", pis74}, {"75", pis75}, {"98", pis98},
              {"99", pis99})

DFE_CODE_PAIR(TdfeCstCofins, CofinsCstToCode, CodeToCofinsCst, {"01", cof01}, {"02", cof02}, {"03", cof03},
              {"04", cof04}, {"05", cof05}, {"06", cof06}, {"07", cof07}, {"08", cof08}, {"09", cof09}, {"49", cof49},
              {"50", cof50}, {"51", cof51}, {"52", cof52}, {"53", cof53}, {"54", cof54}, {"55", cof55}, {"56", cof56},
              {"60", cof60}, {"61", cof61}, {"62", cof62}, {"63", cof63}, {"64", cof64}, {"65", cof65}, {"66", cof66},
              {"67", cof67}, {"70", cof70}, {"71", cof71}, {"72", cof72}, {"73", cof73}, {"74", cof74}, {"75", cof75},
              {"98", cof98}, {"99", cof99})

DFE_CODE_PAIR(TdfeCRT, TaxRegimeToCode, CodeToTaxRegime, {"", crtRegimeNormal}, {"1", crtSimplesNacional},
              {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal})

DFE_CODE_PAIR(TdfeISSQNcSitTrib, IssTaxSituationToCode, CodeToIssTaxSituation, {"", ISSQNcSitTribVazio},
              {"N", ISSQNcSitTribNORMAL}, {"R", ISSQNcSitTribRETIDA}, {"S", ISSQNcSitTribSUBSTITUTA},
              {"I", ISSQNcSitTribISENTA})

DFE_CODE_PAIR(TdfeRegTribISSQN, IssSpecialRegimeToCode, CodeToIssSpecialRegime, {"0", RTISSNenhum},
              {"1", RTISSMicroempresaMunicipal}, {"2", RTISSEstimativa}, {"3", RTISSSociedadeProfissionais},
              {"4", RTISSCooperativa}, {"5", RTISSMEI}, {"6", RTISSMEEPP})

DFE_CODE_PAIR(TdfeindISS, IssEnforceabilityToCode, CodeToIssEnforceability, {"1", iiExigivel}, {"2", iiNaoIncidencia},
              {"3", iiIsencao}, {"4", iiExportacao}, {"5", iiImunidade}, {"6", iiExigSuspDecisaoJudicial},
              {"7", iiExigSuspProcessoAdm})

DFE_CODE_PAIR(TdfeindIncentivo, TaxIncentiveToCode, CodeToTaxIncentive, {"1", iiSim}, {"2", iiNao})

// ---- Payment, event and distribution codes ---------------------------------------------------

DFE_CODE_PAIR(TdfeFormaPagamento, PaymentMeansToCode, CodeToPaymentMeans, {"01", fpDinheiro}, {"02", fpCheque},
              {"03", fpCartaoCredito}, {"04", fpCartaoDebito}, {"05", fpCreditoLoja}, {"10", fpValeAlimentacao},
              {"11", fpValeRefeicao}, {"12", fpValePresente}, {"13", fpValeCombustivel}, {"14", fpDuplicataMercantil},
              {"15", fpBoletoBancario}, {"16", fpDepositoBancario}, {"17", fpPagamentoInstantaneo},
              {"18", fpTransferenciaBancaria}, {"19", fpProgramaFidelidade}, {"90", fpSemPagamento}, {"99", fpOutro})

DFE_CODE_PAIR(TdfeBandeiraCartao, CardBrandToCode, CodeToCardBrand, {"01", bcVisa}, {"02", bcMasterCard},
              {"03", bcAmericanExpress}, {"04", bcSorocred}, {"05", bcDinersClub}, {"06", bcElo}, {"07", bcHipercard},
              {"08", bcAura}, {"09", bcCabal}, {"99", bcOutros})

DFE_CODE_PAIR(TtpIntegra, PaymentIntegrationToCode, CodeToPaymentIntegration, {"", tiNaoInformado},
              {"1", tiPagIntegrado}, {"2", tiPagNaoIntegrado})

DFE_CODE_PAIR(TdfeTipoAutor, AuthorTypeToCode, CodeToAuthorType, {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria},
              {"3", taEmpresa}, {"5", taFisco}, {"6", taRFB}, {"9", taOutros})

DFE_CODE_PAIR(TdfeIndOperacao, CscOperationToCode, CodeToCscOperation, {"1", ioConsultaCSC}, {"2", ioNovoCSC},
              {"3", ioRevogaCSC})

namespace {
// Pairs the situation codes with their enum values by content, so the order of the rows is free.
constexpr TCodeRow<TSituacaoDFe> kSituacaoDFe[] = {
    {"1", snAutorizado}, {"2", snDenegado}, {"3", snCancelado}, {"4", snEncerrado}};

// One row per member, in member order (read by ordinal).
constexpr const char* kTpEventoCodes[] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114",
    "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900",
    "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910",
    "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514",
    "610554", "610615", "790700", "240130", "240131", "240140", "240150", "240160", "240170", "440130",
    "440140", "440150", "440160", "110112", "110116", "110180", "110181", "110115"};
// Stops the build when a member is added after teInclusaoDFe's place is shifted or a code is left
// out. It compares only the count: two swapped codes would pass, so the order has to be checked by
// eye.
static_assert(std::size(kTpEventoCodes) == teInclusaoDFe + 1);

// Short names of the events. Unlike kTpEventoCodes this table is searched by enum value, so a row
// may stand anywhere.
constexpr TCodeRow<TdfeTpEvento> kTpEventoNames[] = {{"NaoMapeado", teNaoMapeado},
                                                     {"CCe", teCCe},
                                                     {"Cancelamento", teCancelamento},
                                                     {"ManifDestConfirmacao", teManifDestConfirmacao},
                                                     {"ManifDestCiencia", teManifDestCiencia},
                                                     {"ManifDestDesconhecimento", teManifDestDesconhecimento},
                                                     {"ManifDestOperNaoRealizada", teManifDestOperNaoRealizada},
                                                     {"Encerramento", teEncerramento},
                                                     {"EPEC", teEPEC},
                                                     {"InclusaoCondutor", teInclusaoCondutor},
                                                     {"MultiModal", teMultiModal},
                                                     {"RegistroPassagem", teRegistroPassagem},
                                                     {"RegistroPassagemBRId", teRegistroPassagemBRId},
                                                     {"EPECNFe", teEPECNFe},
                                                     {"RegistroCTe", teRegistroCTe},
                                                     {"RegistroPassagemNFeCancelado", teRegistroPassagemNFeCancelado},
                                                     {"RegistroPassagemNFeRFID", teRegistroPassagemNFeRFID},
                                                     {"CTeCancelado", teCTeCancelado},
                                                     {"MDFeCancelado", teMDFeCancelado},
                                                     {"VistoriaSuframa", teVistoriaSuframa},
                                                     {"PedProrrog1", tePedProrrog1},
                                                     {"PedProrrog2", tePedProrrog2},
                                                     {"CanPedProrrog1", teCanPedProrrog1},
                                                     {"CanPedProrrog2", teCanPedProrrog2},
                                                     {"EventoFiscoPP1", teEventoFiscoPP1},
                                                     {"EventoFiscoPP2", teEventoFiscoPP2},
                                                     {"EventoFiscoCPP1", teEventoFiscoCPP1},
                                                     {"EventoFiscoCPP2", teEventoFiscoCPP2},
                                                     {"RegistroPassagemNFe", teRegistroPassagemNFe},
                                                     {"ConfInternalizacao", teConfInternalizacao},
                                                     {"CTeAutorizado", teCTeAutorizado},
                                                     {"MDFeAutorizado", teMDFeAutorizado},
                                                     {"PrestDesacordo", tePrestDesacordo},
                                                     {"GTV", teGTV},
                                                     {"MDFeAutorizado2", teMDFeAutorizado2},
                                                     {"NaoEmbarque", teNaoEmbarque},
                                                     {"MDFeCancelado2", teMDFeCancelado2},
                                                     {"MDFeAutorizadoComCTe", teMDFeAutorizadoComCTe},
                                                     {"RegPasNfeProMDFe", teRegPasNfeProMDFe},
                                                     {"RegPasNfeProMDFeCte", teRegPasNfeProMDFeCte},
                                                     {"RegPasAutMDFeComCte", teRegPasAutMDFeComCte},
                                                     {"CancelamentoMDFeAutComCTe", teCancelamentoMDFeAutComCTe},
                                                     {"AverbacaoExportacao", teAverbacaoExportacao},
                                                     {"AutCteComplementar", teAutCteComplementar},
                                                     {"CancCteComplementar", teCancCteComplementar},
                                                     {"CTeSubstituicao", teCTeSubstituicao},
                                                     {"CTeAnulacao", teCTeAnulacao},
                                                     {"LiberacaoEPEC", teLiberacaoEPEC},
                                                     {"LiberacaoPrazoCanc", teLiberacaoPrazoCanc},
                                                     {"AutorizadoRedespacho", teAutorizadoRedespacho},
                                                     {"AutorizadoRedespIntermed", teautorizadoRedespIntermed},
                                                     {"AutorizadoSubcontratacao", teAutorizadoSubcontratacao},
                                                     {"AutorizadoServMultimodal", teautorizadoServMultimodal},
                                                     {"CancelamentoPorSubstituicao", teCancSubst},
                                                     {"AlteracaoPoltrona", teAlteracaoPoltrona}};
// Holds the number of named events. kTpEventoCodes has 58 rows, so three event types have a code
// but no name here, teInclusaoDFe among them. Adding a name means raising this number.
static_assert(std::size(kTpEventoNames) == 55);

// The list lives inside the function so that it is built on the first call. A reader can thus be
// registered while other global objects are still being initialised, whatever their order. The
// language guards only that construction, not later changes to the vector, so registrations belong
// before any lookups from other threads.
std::vector<TStrToTpEventoDFe>& EventReaders()
{
    static std::vector<TStrToTpEventoDFe> readers;
    return readers;
}
} // namespace

TSituacaoDFe CodeToNFeSituation(bool& ok, const QString& s)
{
    return LookupEnumByCode<TSituacaoDFe>(ok, s, kSituacaoDFe);
}

// Goes through the position in the table. Two codes occur twice there, "110112" and "110115", so a
// code alone does not identify the event. Reading therefore needs the kind of document as well,
// which CodeToEventTypeByDfe takes.
QString EventTypeToCode(TdfeTpEvento t) { return LookupCodeByIndex(int(t), kTpEventoCodes); }
QString EventTypeToName(TdfeTpEvento t) { return LookupCodeByEnum<TdfeTpEvento>(t, kTpEventoNames); }

// Adds the function that reads event codes for one kind of document. The name is stored in upper
// case, as the lookup expects it, so "NFe" and "nfe" are the same entry.
void RegisterEventTypeReader(TStrToTpEvento reader, const QString& nomeDFe)
{
    const QString nome = nomeDFe.toUpper();
    auto& readers = EventReaders();
    for (const auto& entry : readers) {
        // The first registration wins. A second one for the same name is dropped without notice,
        // so calling this repeatedly is harmless but cannot replace a reader.
        if (entry.NomeDFe == nome) return;
    }
    readers.push_back({reader, nome});
}

// Finds the reader registered for the document name and lets it interpret the code. The same code
// can thus mean different events in different documents.
TdfeTpEvento CodeToEventTypeByDfe(bool& ok, const QString& s, const QString& nomeDFe)
{
    // Cleared before the search, so a document without a reader leaves ok false and the caller can
    // tell that from an event that was read.
    ok = false;
    const QString nome = nomeDFe.toUpper();
    for (const auto& entry : EventReaders()) {
        // An entry with a null reader is passed over and the search ends in teNaoMapeado.
        // Otherwise the reader alone decides both the result and ok.
        if (entry.NomeDFe == nome && entry.StrToTpEventoMethod) return entry.StrToTpEventoMethod(ok, s);
    }
    return teNaoMapeado;
}

// ---- Transport codes of CT-e and MDF-e -------------------------------------------------------

DFE_CODE_PAIR(TcteModal, TransportModalToCode, CodeToTransportModal, {"01", mdRodoviario}, {"02", mdAereo},
              {"03", mdAquaviario}, {"04", mdFerroviario}, {"05", mdDutoviario}, {"06", mdMultimodal})

namespace {
// Names for display, kept apart from the codes of the pair above: mdAereo is "02" as a code and
// "AÉREO" here.
constexpr TCodeRow<TcteModal> kModalNames[] = {{"RODOVIÁRIO", mdRodoviario}, {"AÉREO", mdAereo},
                                               {"AQUAVIÁRIO", mdAquaviario}, {"FERROVIÁRIO", mdFerroviario},
                                               {"DUTOVIÁRIO", mdDutoviario}, {"MULTIMODAL", mdMultimodal}};
}
// For text shown to people. TransportModalToCode gives the value that CodeToTransportModal can
// read back.
QString TransportModalToName(TcteModal t) { return LookupCodeByEnum<TcteModal>(t, kModalNames); }

// "00" is a code of its own meaning not applicable, and differs from an empty text, which has no
// row here or in the body type table.
DFE_CODE_PAIR(TdfeTipoRodado, WheelTypeToCode, CodeToWheelType, {"00", trNaoAplicavel}, {"01", trTruck}, {"02", trToco},
              {"03", trCavaloMecanico}, {"04", trVan}, {"05", trUtilitario}, {"06", trOutros})

DFE_CODE_PAIR(TdfeTipoCarroceria, BodyTypeToCode, CodeToBodyType, {"00", tcarNaoAplicavel}, {"01", tcarAberta},
              {"02", tcarFechadaBau}, {"03", tcarGranelera}, {"04", tcarPortaConteiner}, {"05", tcarSider})

DFE_CODE_PAIR(TdfeTipoProprietario, OwnerTypeToCode, CodeToOwnerType, {"0", tpropCodigo0}, {"1", tpropCodigo1},
              {"2", tpropCodigo2})

DFE_CODE_PAIR(TdfeTipoUnidTransp, TransportUnitTypeToCode, CodeToTransportUnitType, {"1", tutCodigo1},
              {"2", tutCodigo2}, {"3", tutCodigo3}, {"4", tutCodigo4}, {"5", tutCodigo5}, {"6", tutCodigo6},
              {"7", tutCodigo7})

DFE_CODE_PAIR(TdfeTipoUnidCarga, CargoUnitTypeToCode, CodeToCargoUnitType, {"1", tucCodigo1}, {"2", tucCodigo2},
              {"3", tucCodigo3}, {"4", tucCodigo4})

DFE_CODE_PAIR(TdfeUnidMedCarga, CargoMeasureUnitToCode, CodeToCargoMeasureUnit, {"00", umM3}, {"01", umKG},
              {"02", umTON}, {"03", umUND}, {"04", umLT}, {"05", umMMBTU})

QString CargoMeasureUnitToText(TdfeUnidMedCarga t)
{
    // Unit names for display; the codes "00" to "05" come from CargoMeasureUnitToCode. A new unit
    // needs both a row there and a case here.
    switch (t) {
    case umM3: return QStringLiteral("M3");
    case umKG: return QStringLiteral("KG");
    case umTON: return QStringLiteral("TON");
    case umUND: return QStringLiteral("UND");
    case umLT: return QStringLiteral("LT");
    case umMMBTU: return QStringLiteral("MMBTU");
    }
    // A value without a case gives a visible text rather than the empty string of the other
    // switches in this code, so callers cannot detect it with isEmpty().
    return QStringLiteral("NÃO DEFINIDO");
}

DFE_CODE_PAIR(TdfeTipoNavegacao, NavigationTypeToCode, CodeToNavigationType, {"0", tnavCodigo0}, {"1", tnavCodigo1})

DFE_CODE_PAIR(TdfeModeloNFPapel, PaperInvoiceModelToCode, CodeToPaperInvoiceModel, {"01", mnpModelo01},
              {"04", mnpModelo04})

DFE_CODE_PAIR(TdfeIndicador, IndicatorToCode, CodeToIndicator, {"1", indicSim}, {"0", indicNao})

#undef DFE_CODE_PAIR

} // namespace dfe
