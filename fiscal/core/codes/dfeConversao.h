#pragma once
// Enumerations of the coded fields shared by every fiscal document kind, and their conversions
// to and from the XML code texts. Code-to-member conversions never raise: an unknown code gives
// the table's first row with ok false. Member-to-code conversions give "" for unlisted members.

#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace dfe {

// ---- Generic lookups over (code, member) rows ----------------------------------------------

template <typename E> struct TCodeRow {
    const char* Code; // UTF-8
    E Member;
};

// The last matching row wins in both directions; codes compare without letter case, untrimmed.
bool SameCode(const QString& code, const char* rowCode);

// A table of ASCII codes indexed once by its codes in lower case (the last row of each code): an
// ASCII code then finds exactly the row SameCode would. Other tables are not indexed.
template <typename E> struct TCodeIndex {
    const TCodeRow<E>* Rows = nullptr;
    size_t Count = 0;
    std::unordered_map<std::string, E> Members;
    // The codes of up to eight characters, packed a byte each (none is NUL), in order.
    std::vector<std::pair<std::uint64_t, E>> Packed;

    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    explicit TCodeIndex(std::span<const TCodeRow<E>> rows)
    {
        std::map<std::uint64_t, E> packed;
        for (const auto& row : rows) {
            std::string k;
            for (const char* c = row.Code; *c; ++c) {
                if (static_cast<unsigned char>(*c) >= 0x80) {
                    Members.clear();
                    return;
                }
                k += Lower(*c);
            }
            Members[k] = row.Member;
            if (k.size() <= 8) {
                std::uint64_t p = 0;
                for (size_t i = 0; i < k.size(); ++i) p |= std::uint64_t(static_cast<unsigned char>(k[i])) << (8 * i);
                packed[p] = row.Member;
            }
        }
        Packed.assign(packed.begin(), packed.end());
        Rows = rows.data();
        Count = rows.size();
    }
};

template <typename E> E LookupEnumByCode(bool& ok, const QString& code, std::span<const TCodeRow<E>> rows)
{
    // Every document looks codes up hundreds of times; a code beyond ASCII walks the rows.
    static const TCodeIndex<E> index(rows);
    if (index.Rows == rows.data() && index.Count == rows.size()) {
        // A short ASCII code (without NUL, which no row holds) is packed and found among the
        // packed codes, without making a key.
        if (code.size() <= 8) {
            std::uint64_t p = 0;
            bool packed = true;
            for (qsizetype i = 0; i < code.size() && packed; ++i) {
                const char16_t u = code.at(i).unicode();
                packed = u != 0 && u < 0x80;
                p |= std::uint64_t(static_cast<unsigned char>(TCodeIndex<E>::Lower(char(u)))) << (8 * i);
            }
            if (packed) {
                const auto it = std::lower_bound(index.Packed.begin(), index.Packed.end(), p,
                                                 [](const auto& row, std::uint64_t v) { return row.first < v; });
                ok = it != index.Packed.end() && it->first == p;
                return ok ? it->second : rows.front().Member;
            }
        }
        std::string k;
        k.reserve(size_t(code.size()));
        bool ascii = true;
        for (const QChar c : code) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
            k += TCodeIndex<E>::Lower(char(c.unicode()));
        }
        if (ascii) {
            const auto it = index.Members.find(k);
            ok = it != index.Members.end();
            return ok ? it->second : rows.front().Member;
        }
    }
    // The last match wins: searched from the end, the first one found is it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (SameCode(code, row->Code)) {
            ok = true;
            return row->Member;
        }
    }
    ok = false;
    return rows.front().Member;
}

// The text of a code of a table, made once per code (the writers ask for the same few codes on
// every item); code is a literal of the table, kept as long as the program runs.
QString CodeText(const char* code);

template <typename E> QString LookupCodeByEnum(E member, std::span<const TCodeRow<E>> rows)
{
    const char* result = "";
    for (const auto& row : rows) {
        if (row.Member == member) result = row.Code;
    }
    return CodeText(result);
}

// Text at the member's ordinal of a table with one row per member; "" outside it.
QString LookupCodeByIndex(int ordinal, std::span<const char* const> table);

// One constant table per conversion pair, with its two lookups; used inside the namespace that
// declares the pair's functions.
#define DFE_CODE_PAIR(Type, ToCode, CodeTo, ...)                                                                       \
    namespace {                                                                                                        \
    constexpr ::dfe::TCodeRow<Type> k##Type[] = {__VA_ARGS__};                                                         \
    }                                                                                                                  \
    QString ToCode(Type t) { return ::dfe::LookupCodeByEnum<Type>(t, k##Type); }                                       \
    Type CodeTo(bool& ok, const QString& s) { return ::dfe::LookupEnumByCode<Type>(ok, s, k##Type); }

// ---- States ----------------------------------------------------------------------------------

int UFSiglaToIbge(const QString& sigla); // -1 when not one of the 27 (case counts)
QString IbgeToUFSigla(int codigo);       // "" when unknown

// ---- Distribution schemas --------------------------------------------------------------------

enum TSchemaDFe {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe
};
// Raises rtl::Exception: "\"schxxx\" não é um valor TSchemaDFe válido."
TSchemaDFe SchemaNameToSchema(const QString& schema);

// ---- Document, emission and environment codes ------------------------------------------------

enum TdfeTipoAmbiente { taProducao, taHomologacao };
QString EnvironmentToCode(TdfeTipoAmbiente t);
TdfeTipoAmbiente CodeToEnvironment(bool& ok, const QString& s);

enum TdfeTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
QString EmissionTypeToCode(TdfeTipoEmissao t);
TdfeTipoEmissao CodeToEmissionType(bool& ok, const QString& s);

enum TdfeProcessoEmissao {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
QString EmissionProcessToCode(TdfeProcessoEmissao t);
TdfeProcessoEmissao CodeToEmissionProcess(bool& ok, const QString& s);

enum TdfeTipoNFe { tnEntrada, tnSaida };
QString OperationTypeToCode(TdfeTipoNFe t);
TdfeTipoNFe CodeToOperationType(bool& ok, const QString& s);

enum TdfeDestinoOperacao { doInterna, doInterestadual, doExterior };
QString DestinationToCode(TdfeDestinoOperacao t);
TdfeDestinoOperacao CodeToDestination(bool& ok, const QString& s);

enum TdfeConsumidorFinal { cfNao, cfConsumidorFinal };
QString FinalConsumerToCode(TdfeConsumidorFinal t);
TdfeConsumidorFinal CodeToFinalConsumer(bool& ok, const QString& s);

enum TdfePresencaComprador {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
QString BuyerPresenceToCode(TdfePresencaComprador t);
TdfePresencaComprador CodeToBuyerPresence(bool& ok, const QString& s);

enum TdfeIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
QString PaymentIndicatorToCode(TdfeIndicadorPagamento t);
TdfeIndicadorPagamento CodeToPaymentIndicator(bool& ok, const QString& s);

enum TdfeTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
QString DanfePrintFormatToCode(TdfeTipoImpressao t);
TdfeTipoImpressao CodeToDanfePrintFormat(bool& ok, const QString& s);

enum TdfeindIEDest { inContribuinte, inIsento, inNaoContribuinte };
QString RecipientIeIndicatorToCode(TdfeindIEDest t);
TdfeindIEDest CodeToRecipientIeIndicator(bool& ok, const QString& s);

enum TdfeIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
QString TotalIndicatorToCode(TdfeIndicadorTotal t);
TdfeIndicadorTotal CodeToTotalIndicator(bool& ok, const QString& s);

enum TdfeECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
QString RefEcfModelToCode(TdfeECFModRef t);
TdfeECFModRef CodeToRefEcfModel(bool& ok, const QString& s);

enum TdfeIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
QString ProcessOriginToCode(TdfeIndicadorProcesso t);
TdfeIndicadorProcesso CodeToProcessOrigin(bool& ok, const QString& s);
QString ProcessOriginToDescription(TdfeIndicadorProcesso t);

enum TdfeTipoViaTransp {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvHandcarry
};
QString ImportTransportWayToCode(TdfeTipoViaTransp t);
TdfeTipoViaTransp CodeToImportTransportWay(bool& ok, const QString& s);

enum TdfeTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
QString ImportIntermediationToCode(TdfeTipoIntermedio t);
TdfeTipoIntermedio CodeToImportIntermediation(bool& ok, const QString& s);

// Option enumerations of settings (no XML codes).
enum TdfeTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
enum TDetFormato { tdetInteger, tdetMascara };
enum TdfePercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout { prlPadrao, prlBarra };
enum TdfeImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum TdfeTamanhoPapel { tpA4, tpA4_2vias, tpA5 };

// ---- Tax situation codes ---------------------------------------------------------------------

enum TdfeOrigemMercadoria {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70
};
QString GoodsOriginToCode(TdfeOrigemMercadoria t);
TdfeOrigemMercadoria CodeToGoodsOrigin(bool& ok, const QString& s);

enum TdfeCSTIcms {
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstPart10,
    cstPart90,
    cstRep41,
    cstVazio,
    cstICMSOutraUF,
    cstICMSSN,
    cstRep60
};
QString IcmsCstToCode(TdfeCSTIcms t);
TdfeCSTIcms CodeToIcmsCst(bool& ok, const QString& s);
QString IcmsCstToFieldIdSuffix(TdfeCSTIcms t);
QString IcmsCstToDescription(TdfeCSTIcms t);

enum TdfeCSOSNIcms {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
QString CsosnToCode(TdfeCSOSNIcms t);
TdfeCSOSNIcms CodeToCsosn(bool& ok, const QString& s);
QString CsosnToGroupNumber(TdfeCSOSNIcms t);
QString CsosnToFieldIdSuffix(TdfeCSOSNIcms t);

enum TdfeDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
QString IcmsBaseModeToCode(TdfeDeterminacaoBaseIcms t);
TdfeDeterminacaoBaseIcms CodeToIcmsBaseMode(bool& ok, const QString& s);

enum TdfeDeterminacaoBaseIcmsST {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
QString IcmsStBaseModeToCode(TdfeDeterminacaoBaseIcmsST t);
TdfeDeterminacaoBaseIcmsST CodeToIcmsStBaseMode(bool& ok, const QString& s);

enum TdfeMotivoDesoneracaoICMS {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
QString IcmsReliefReasonToCode(TdfeMotivoDesoneracaoICMS t);
TdfeMotivoDesoneracaoICMS CodeToIcmsReliefReason(bool& ok, const QString& s);

enum TdfeCstIpi { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
QString IpiCstToCode(TdfeCstIpi t);
TdfeCstIpi CodeToIpiCst(bool& ok, const QString& s);

enum TdfeCstPis {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
QString PisCstToCode(TdfeCstPis t);
TdfeCstPis CodeToPisCst(bool& ok, const QString& s);

enum TdfeCstCofins {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
QString CofinsCstToCode(TdfeCstCofins t);
TdfeCstCofins CodeToCofinsCst(bool& ok, const QString& s);

enum TdfeCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
QString TaxRegimeToCode(TdfeCRT t);
TdfeCRT CodeToTaxRegime(bool& ok, const QString& s);

enum TdfeISSQNcSitTrib {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
QString IssTaxSituationToCode(TdfeISSQNcSitTrib t);
TdfeISSQNcSitTrib CodeToIssTaxSituation(bool& ok, const QString& s);

enum TdfeRegTribISSQN {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};
QString IssSpecialRegimeToCode(TdfeRegTribISSQN t);
TdfeRegTribISSQN CodeToIssSpecialRegime(bool& ok, const QString& s);

enum TdfeindISS {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
QString IssEnforceabilityToCode(TdfeindISS t);
TdfeindISS CodeToIssEnforceability(bool& ok, const QString& s);

enum TdfeindIncentivo { iiSim, iiNao };
QString TaxIncentiveToCode(TdfeindIncentivo t);
TdfeindIncentivo CodeToTaxIncentive(bool& ok, const QString& s);

// ---- Payment, event and distribution codes ---------------------------------------------------

enum TdfeFormaPagamento {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpSemPagamento,
    fpOutro,
    // Means the authority added later; kept after the others so that the stored values keep theirs.
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransferenciaBancaria,
    fpProgramaFidelidade
};
QString PaymentMeansToCode(TdfeFormaPagamento t);
TdfeFormaPagamento CodeToPaymentMeans(bool& ok, const QString& s);

enum TdfeBandeiraCartao {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcOutros
};
QString CardBrandToCode(TdfeBandeiraCartao t);
TdfeBandeiraCartao CodeToCardBrand(bool& ok, const QString& s);

enum TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
QString PaymentIntegrationToCode(TtpIntegra t);
TtpIntegra CodeToPaymentIntegration(bool& ok, const QString& s);

enum TdfeTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };
QString AuthorTypeToCode(TdfeTipoAutor t);
TdfeTipoAutor CodeToAuthorType(bool& ok, const QString& s);

enum TdfeIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
QString CscOperationToCode(TdfeIndOperacao t);
TdfeIndOperacao CodeToCscOperation(bool& ok, const QString& s);

enum TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
TSituacaoDFe CodeToNFeSituation(bool& ok, const QString& s);

enum TdfeTpEvento {
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe
};
QString EventTypeToCode(TdfeTpEvento t);
QString EventTypeToName(TdfeTpEvento t);

// Each document kind registers its own reader of event codes (one code means different events
// in different kinds). The first registration of a kind name stays.
using TStrToTpEvento = TdfeTpEvento (*)(bool& ok, const QString& s);
struct TStrToTpEventoDFe {
    TStrToTpEvento StrToTpEventoMethod;
    QString NomeDFe; // upper case
};
void RegisterEventTypeReader(TStrToTpEvento reader, const QString& nomeDFe);
TdfeTpEvento CodeToEventTypeByDfe(bool& ok, const QString& s, const QString& nomeDFe);

// ---- Transport codes of CT-e and MDF-e -------------------------------------------------------

enum TcteModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
QString TransportModalToCode(TcteModal t);
TcteModal CodeToTransportModal(bool& ok, const QString& s);
QString TransportModalToName(TcteModal t);

enum TdfeTipoRodado { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVan, trUtilitario, trOutros };
QString WheelTypeToCode(TdfeTipoRodado t);
TdfeTipoRodado CodeToWheelType(bool& ok, const QString& s);

enum TdfeTipoCarroceria { tcarNaoAplicavel, tcarAberta, tcarFechadaBau, tcarGranelera, tcarPortaConteiner, tcarSider };
QString BodyTypeToCode(TdfeTipoCarroceria t);
TdfeTipoCarroceria CodeToBodyType(bool& ok, const QString& s);

enum TdfeTipoProprietario { tpropCodigo0, tpropCodigo1, tpropCodigo2 };
QString OwnerTypeToCode(TdfeTipoProprietario t);
TdfeTipoProprietario CodeToOwnerType(bool& ok, const QString& s);

enum TdfeTipoUnidTransp { tutCodigo1, tutCodigo2, tutCodigo3, tutCodigo4, tutCodigo5, tutCodigo6, tutCodigo7 };
QString TransportUnitTypeToCode(TdfeTipoUnidTransp t);
TdfeTipoUnidTransp CodeToTransportUnitType(bool& ok, const QString& s);

enum TdfeTipoUnidCarga { tucCodigo1, tucCodigo2, tucCodigo3, tucCodigo4 };
QString CargoUnitTypeToCode(TdfeTipoUnidCarga t);
TdfeTipoUnidCarga CodeToCargoUnitType(bool& ok, const QString& s);

enum TdfeUnidMedCarga { umM3, umKG, umTON, umUND, umLT, umMMBTU };
QString CargoMeasureUnitToCode(TdfeUnidMedCarga t);
TdfeUnidMedCarga CodeToCargoMeasureUnit(bool& ok, const QString& s);
QString CargoMeasureUnitToText(TdfeUnidMedCarga t);

enum TdfeTipoNavegacao { tnavCodigo0, tnavCodigo1 };
QString NavigationTypeToCode(TdfeTipoNavegacao t);
TdfeTipoNavegacao CodeToNavigationType(bool& ok, const QString& s);

enum TdfeModeloNFPapel { mnpModelo01, mnpModelo04 };
QString PaperInvoiceModelToCode(TdfeModeloNFPapel t);
TdfeModeloNFPapel CodeToPaperInvoiceModel(bool& ok, const QString& s);

enum TdfeIndicador { indicSim, indicNao };
QString IndicatorToCode(TdfeIndicador t);
TdfeIndicador CodeToIndicator(bool& ok, const QString& s);

} // namespace dfe
