/*
 * Pins the tables that turn NF-e enum members into codes and printed texts, and codes back into
 * members. Two-way tables go to CheckCodePair with their rows, both conversion functions and a
 * fallback member; one-way texts are compared directly. Several loops cast an index to the enum,
 * so they also fix the order of its members. Readers report through a bool whether the code was
 * known, and the tests set it to the opposite value before many calls. The tests are independent,
 * except that a registered event reader stays registered for the rest of the run.
 */
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "tests/fiscal_core/CodeTableCheck.h"

#include <gtest/gtest.h>

using namespace nfe;

TEST(NFeCodeTables, LayoutsServicesAndSchemas)
{
    // One row states the service name, the schema and the schema's text of a layout, so a new
    // layout needs all three at once.
    struct Row {
        TLayOut layout;
        const char* service;
        TSchemaNFe schema;
        const char* schemaText;
    };
    // The mapping is not one to one. LayNfeRecepcao and LayNfeAutorizacao share the schema Nfe,
    // and three event layouts share both the service RecepcaoEvento and the schema envEvento.
    const Row rows[] = {
        {LayNfeRecepcao, "NfeRecepcao", schNfe, "Nfe"},
        {LayNfeRetRecepcao, "NfeRetRecepcao", schconsReciNFe, "consReciNFe"},
        {LayNfeCancelamento, "NfeCancelamento", schcancNFe, "cancNFe"},
        {LayNfeInutilizacao, "NfeInutilizacao", schInutNFe, "InutNFe"},
        {LayNfeConsulta, "NfeConsultaProtocolo", schconsSitNFe, "consSitNFe"},
        {LayNfeStatusServico, "NfeStatusServico", schconsStatServ, "consStatServ"},
        {LayNfeCadastro, "NfeConsultaCadastro", schconsCad, "consCad"},
        {LayNFeCCe, "RecepcaoEvento", schenvEvento, "envEvento"},
        {LayNFeEvento, "RecepcaoEvento", schenvEvento, "envEvento"},
        {LayNFeEventoAN, "RecepcaoEvento", schenvEvento, "envEvento"},
        {LayNFeConsNFeDest, "NfeConsultaDest", schconsNFeDest, "consNFeDest"},
        {LayNFeDownloadNFe, "NfeDownloadNF", schdownloadNFe, "downloadNFe"},
        {LayNfeAutorizacao, "NfeAutorizacao", schNfe, "Nfe"},
        {LayNfeRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe, "retEnviNFe"},
        {LayAdministrarCSCNFCe, "AdministrarCSCNFCe", schadmCscNFCe, "admCscNFCe"},
        {LayDistDFeInt, "NFeDistribuicaoDFe", schdistDFeInt, "distDFeInt"},
        {LayNFCeEPEC, "EventoEPEC", scheventoEPEC, "eventoEPEC"},
    };
    // The service names are collected from the same rows, so the two-way check cannot drift from
    // the table.
    Rows<TLayOut> pairs;
    for (const auto& r : rows) {
        pairs.push_back({r.layout, r.service});
        EXPECT_EQ(LayoutToSchema(r.layout), r.schema);
        EXPECT_EQ(SchemaToText(LayoutToSchema(r.layout)), QString(r.schemaText));
    }
    CheckCodePair<TLayOut>(pairs, LayoutToServiceName, ServiceNameToLayout, LayNfeRecepcao);
    bool ok = false;
    // Three layouts have this name, and the reader settles on LayNFeEventoAN, the last of them in
    // the table. Going from LayNFeCCe to its name and back therefore does not return LayNFeCCe.
    EXPECT_EQ(ServiceNameToLayout(ok, "RecepcaoEvento"), LayNFeEventoAN);
    // The letter case of a service name does not matter.
    EXPECT_EQ(ServiceNameToLayout(ok, "nfeautorizacao"), LayNfeAutorizacao);
    EXPECT_TRUE(ok);
    // The whole name has to match, so a trailing 4 makes it unknown. The member returned then is
    // also a valid layout, which is why a caller has to look at ok and not at the result.
    EXPECT_EQ(ServiceNameToLayout(ok, "NfeAutorizacao4"), LayNfeRecepcao);
    EXPECT_FALSE(ok);

    // The position of a name is the number of its enum member. A member inserted in the middle of
    // TSchemaNFe shifts all the names after it.
    const char* names[] = {"Erro",
                           "Nfe",
                           "cancNFe",
                           "InutNFe",
                           "EnvCCe",
                           "EnvEventoCancNFe",
                           "EnvConfRecebto",
                           "EnvEPEC",
                           "consReciNFe",
                           "consSitNFe",
                           "consStatServ",
                           "consCad",
                           "envEvento",
                           "consNFeDest",
                           "downloadNFe",
                           "retEnviNFe",
                           "admCscNFCe",
                           "distDFeInt",
                           "eventoEPEC",
                           "CancSubst",
                           "PedProrrog1",
                           "PedProrrog2",
                           "CanPedProrrog1",
                           "CanPedProrrog2",
                           "ManifDestConfirmacao",
                           "ManifDestCiencia",
                           "ManifDestDesconhecimento",
                           "ManifDestOperNaoRealizada"};
    // The 28 is the length of the list above and has to grow with it; otherwise a name added at
    // the end goes unchecked.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(SchemaToText(TSchemaNFe(i)), QString(names[i]));

    // The text is an "e" followed by the event's six-digit code, as listed in the next test:
    // schCancSubst gives e110112. schcancNFe has two texts, "cancNFe" from SchemaToText and
    // "e110111" here.
    const std::pair<TSchemaNFe, const char*> events[] = {{schEnvCCe, "e110110"},
                                                         {schcancNFe, "e110111"},
                                                         {schCancSubst, "e110112"},
                                                         {schEnvEPEC, "e110140"},
                                                         {schPedProrrog1, "e111500"},
                                                         {schPedProrrog2, "e111501"},
                                                         {schCanPedProrrog1, "e111502"},
                                                         {schCanPedProrrog2, "e111503"},
                                                         {schManifDestConfirmacao, "e210200"},
                                                         {schManifDestCiencia, "e210210"},
                                                         {schManifDestDesconhecimento, "e210220"},
                                                         {schManifDestOperNaoRealizada, "e210240"}};
    for (const auto& [schema, text] : events) EXPECT_EQ(EventSchemaToText(schema), QString(text));
    // A schema that belongs to no event gives an empty text.
    EXPECT_EQ(EventSchemaToText(schNfe), "");
}

TEST(NFeCodeTables, EventCodesAndRegistry)
{
    // The unmapped member has a code of its own, "-99999", so reading that code succeeds. An
    // unlisted code gives the same member, but with ok false.
    const std::pair<const char*, dfe::TdfeTpEvento> rows[] = {{"-99999", dfe::teNaoMapeado},
                                                              {"110110", dfe::teCCe},
                                                              {"110111", dfe::teCancelamento},
                                                              {"110112", dfe::teCancSubst},
                                                              {"110140", dfe::teEPECNFe},
                                                              {"111500", dfe::tePedProrrog1},
                                                              {"111501", dfe::tePedProrrog2},
                                                              {"111502", dfe::teCanPedProrrog1},
                                                              {"111503", dfe::teCanPedProrrog2},
                                                              {"210200", dfe::teManifDestConfirmacao},
                                                              {"210210", dfe::teManifDestCiencia},
                                                              {"210220", dfe::teManifDestDesconhecimento},
                                                              {"210240", dfe::teManifDestOperNaoRealizada},
                                                              {"610600", dfe::teRegistroCTe},
                                                              {"610614", dfe::teMDFeAutorizadoComCTe},
                                                              {"790700", dfe::teAverbacaoExportacao}};
    for (const auto& [code, member] : rows) {
        bool ok = false;
        EXPECT_EQ(CodeToNFeEventType(ok, code), member) << code;
        EXPECT_TRUE(ok);
        // Reset so that the true left by the direct reader cannot hide a registry that fails to
        // set it.
        ok = false;
        // The second route looks up the reader by document kind, and it has to give the same
        // member as the direct call for each code.
        EXPECT_EQ(dfe::CodeToEventTypeByDfe(ok, code, "nfe"), member) << code;
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // One past 110112 and not in the table.
    EXPECT_EQ(CodeToNFeEventType(ok, "110113"), dfe::teNaoMapeado);
    EXPECT_FALSE(ok);
    // A second reader under another spelling of the kind does not replace the NF-e one.
    dfe::RegisterEventTypeReader(
        [](bool& k, const QString&) {
            // This reader accepts any code and answers teGTV. Had it taken the place of the first
            // one, the lookup below would return teGTV for 110112.
            k = true;
            return dfe::teGTV;
        },
        "nfe");
    // The kind is spelled differently here than at the registration, so the lookup has to ignore
    // letter case as well.
    EXPECT_EQ(dfe::CodeToEventTypeByDfe(ok, "110112", "NFe"), dfe::teCancSubst);
}

TEST(NFeCodeTables, DocumentCodes)
{
    CheckCodePair<TdfeFinalidadeNFe>({{fnNormal, "1"}, {fnComplementar, "2"}, {fnAjuste, "3"}, {fnDevolucao, "4"}},
                                     NFePurposeToCode, CodeToNFePurpose, fnNormal);
    CheckCodePair<TdfeModeloDF>({{moNFe, "55"}, {moNFCe, "65"}}, ModelToCode, CodeToModel, moNFe);
    bool ok = true;
    // 57 is a model in its own right, used for the CT-e, but not one of this table. The answer is
    // moNFe with ok false, which without the flag looks like a genuine 55.
    EXPECT_EQ(CodeToModel(ok, "57"), moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ModelToPrefix(moNFCe), "NFCe");
    EXPECT_EQ(ModelToPrefix(moNFe), "NFe");

    // The text keeps two decimals, so 3.1 is written "3.10". The number has to survive the way
    // there and back.
    const std::tuple<TdfeVersaoDF, const char*, double> versions[] = {
        {ve200, "2.00", 2.0}, {ve300, "3.00", 3.0}, {ve310, "3.10", 3.1}, {ve400, "4.00", 4.0}};
    for (const auto& [v, text, number] : versions) {
        EXPECT_EQ(NFeVersionToText(v), QString(text));
        EXPECT_DOUBLE_EQ(NFeVersionToNumber(v), number);
        ok = false;
        EXPECT_EQ(NumberToNFeVersion(ok, number), v);
        EXPECT_TRUE(ok);
    }
    // A number between two versions takes the lower one: 2.5 gives ve200, 3.09 gives ve300 and
    // 3.99 gives ve310. Below 2 the answer is ve200 and above 4 it is ve400. ok is true in all
    // these cases, so it does not tell an exact version from an approximated one.
    const std::pair<double, TdfeVersaoDF> numbers[] = {{0, ve200},   {1, ve200},    {2.5, ve200}, {3.09, ve300},
                                                       {3.1, ve310}, {3.99, ve310}, {4.0, ve400}, {5.0, ve400}};
    for (const auto& [number, v] : numbers) {
        ok = false;
        EXPECT_EQ(NumberToNFeVersion(ok, number), v) << number;
        EXPECT_TRUE(ok);
    }
    // For these three members the code, the number and the position in the enum are the same.
    const char* qrCodes[] = {"0", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QrCodeVersionToCode(TdfeVersaoQrCode(i)), QString(qrCodes[i]));
        EXPECT_DOUBLE_EQ(QrCodeVersionToNumber(TdfeVersaoQrCode(i)), double(i));
    }

    // The last code jumps from 4 to 9, so the code cannot be taken from the member's position.
    CheckCodePair<TdfeModalidadeFrete>({{mfContaEmitente, "0"},
                                        {mfContaDestinatario, "1"},
                                        {mfContaTerceiros, "2"},
                                        {mfProprioRemetente, "3"},
                                        {mfProprioDestinatario, "4"},
                                        {mfSemFrete, "9"}},
                                       FreightModeToCode, CodeToFreightMode, mfContaEmitente);
    // Version 4.00 renames the first two modes, as "1 - DEST/REM" becomes "1 - DESTINATARIO"; the
    // other four read the same in both columns.
    const std::tuple<TdfeModalidadeFrete, const char*, const char*> fretes[] = {
        {mfContaEmitente, "0 - EMITENTE", "0 - REMETENTE"},
        {mfContaDestinatario, "1 - DEST/REM", "1 - DESTINATARIO"},
        {mfContaTerceiros, "2 - TERCEIROS", "2 - TERCEIROS"},
        {mfProprioRemetente, "3 - PROP/REMT", "3 - PROP/REMT"},
        {mfProprioDestinatario, "4 - PROP/DEST", "4 - PROP/DEST"},
        {mfSemFrete, "9 - SEM FRETE", "9 - SEM FRETE"}};
    for (const auto& [m, old, v4] : fretes) {
        // The three older versions share one wording, so each row is checked against all of them.
        for (TdfeVersaoDF v : {ve200, ve300, ve310}) EXPECT_EQ(FreightModeToText(m, v), QString(old));
        EXPECT_EQ(FreightModeToText(m, ve400), QString(v4));
    }

    // The empty string is a code of its own here and stands for ieNenhum, so an absent value is
    // not an unknown one.
    CheckCodePair<TdfeIndEscala>({{ieRelevante, "S"}, {ieNaoRelevante, "N"}, {ieNenhum, ""}}, ScaleIndicatorToCode,
                                 CodeToScaleIndicator, ieRelevante);
}

TEST(NFeCodeTables, VehiclesAndWeapons)
{
    // toOutros comes last but has the code "0".
    CheckCodePair<TdfeTipoOperacao>(
        {{toVendaConcessionaria, "1"}, {toFaturamentoDireto, "2"}, {toVendaDireta, "3"}, {toOutros, "0"}},
        VehicleOperationToCode, CodeToVehicleOperation, toVendaConcessionaria);
    // Listed in the order of the enum and not of the codes, which is why the entry for 0 is the
    // last.
    const char* operacoes[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL", "3-VENDA DIRETA", "0-OUTROS"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(VehicleOperationToText(TdfeTipoOperacao(i)), QString::fromUtf8(operacoes[i]));
    CheckCodePair<TdfeCondicaoVeiculo>({{cvAcabado, "1"}, {cvInacabado, "2"}, {cvSemiAcabado, "3"}},
                                       VehicleConditionToCode, CodeToVehicleCondition, cvAcabado);
    const char* condicoes[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(VehicleConditionToText(TdfeCondicaoVeiculo(i)), QString(condicoes[i]));
    CheckCodePair<TdfeTipoArma>({{taUsoPermitido, "0"}, {taUsoRestrito, "1"}}, WeaponTypeToCode, CodeToWeaponType,
                                taUsoPermitido);
    EXPECT_EQ(WeaponTypeToText(taUsoPermitido), "0-USO PERMITIDO");
    EXPECT_EQ(WeaponTypeToText(taUsoRestrito), "1-USO RESTRITO");

    // The known codes jump from 4 to 9. The 5 falls in that gap and shows the form for an unknown
    // number, where the digit is followed directly by the message, without a dash.
    const std::pair<int, const char*> restricoes[] = {{0, "0-NÃO HÁ"},
                                                      {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                                      {2, "2-RESERVA DE DOMICÍLIO"},
                                                      {3, "3-RESERVA DE DOMÍNIO"},
                                                      {4, "4-PENHOR DE VEÍCULOS"},
                                                      {9, "9-OUTRAS"},
                                                      {5, "5NÃO DEFINIDO"}};
    for (const auto& [n, t] : restricoes) EXPECT_EQ(VehicleRestrictionToText(n), QString::fromUtf8(t));
    // Known kinds are printed with two digits, while the unknown 8 is neither padded nor followed
    // by a dash.
    const std::pair<int, const char*> especies[] = {{1, "01-PASSAGEIRO"}, {2, "02-CARGA"},     {3, "03-MISTO"},
                                                    {4, "04-CORRIDA"},    {5, "05-TRAÇÃO"},    {6, "06-ESPECIAL"},
                                                    {7, "07-COLEÇÃO"},    {8, "8NÃO DEFINIDA"}};
    for (const auto& [n, t] : especies) EXPECT_EQ(VehicleKindToText(n), QString::fromUtf8(t));
    const char* tipos[] = {"01-BICICLETA",
                           "02-CICLOMOTOR",
                           "03-MOTONETA",
                           "04-MOTOCICLETA",
                           "05-TRICICLO",
                           "06-AUTOMÓVEL",
                           "07-MICROONIBUS",
                           "08-ONIBUS",
                           "09-BONDE",
                           "10-REBOQUE",
                           "11-SEMI-REBOQUE",
                           "12-CHARRETE",
                           "13-CAMIONETA",
                           "14-CAMINHÃO",
                           "15-CARROÇA",
                           "16-CARRO DE MÃO",
                           "17-CAMINHÃO TRATOR",
                           "18-TRATOR DE RODAS",
                           "19-TRATOR DE ESTEIRAS",
                           "20-TRATOR MISTO",
                           "21-QUADRICICLO",
                           "22-CHASSI/PLATAFORMA",
                           "23-CAMINHONETE",
                           "24-SIDE-CAR",
                           "25-UTILITÁRIO",
                           "26-MOTOR-CASA"};
    // The codes start at 1 and the array at 0, hence the + 1. The two checks after the loop take
    // the neighbours on either side, 0 and 27.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(VehicleTypeToText(i + 1), QString::fromUtf8(tipos[i]));
    EXPECT_EQ(VehicleTypeToText(0), QString::fromUtf8("0NÃO DEFINIDO"));
    EXPECT_EQ(VehicleTypeToText(27), QString::fromUtf8("27NÃO DEFINIDO"));

    const char* cores[] = {"01-AMARELO", "02-AZUL",    "03-BEGE",     "04-BRANCA",  "05-CINZA", "06-DOURADA",
                           "07-GRENÁ",   "08-LARANJA", "09-MARROM",   "10-PRATA",   "11-PRETA", "12-ROSA",
                           "13-ROXA",    "14-VERDE",   "15-VERMELHA", "16-FANTASIA"};
    // The colour arrives as text and may come with or without the leading zero: "1" and "01" both
    // give "01-AMARELO".
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(VehicleColourToText(QString::number(i + 1)), QString::fromUtf8(cores[i]));
        EXPECT_EQ(VehicleColourToText(QString::number(i + 1).rightJustified(2, '0')), QString::fromUtf8(cores[i]));
    }
    // An unknown colour is repeated in front of the message as it came, so an empty one leaves the
    // message alone.
    EXPECT_EQ(VehicleColourToText("XX"), QString::fromUtf8("XXNÃO DEFINIDA"));
    EXPECT_EQ(VehicleColourToText(""), QString::fromUtf8("NÃO DEFINIDA"));

    const char* combustiveis[] = {"01-ÁLCOOL",
                                  "02-GASOLINA",
                                  "03-DIESEL",
                                  "04-GASOGÊNIO",
                                  "05-GÁS METANO",
                                  "06-ELETRICO/F INTERNA",
                                  "07-ELETRICO/F EXTERNA",
                                  "08-GASOLINA/GNC",
                                  "09-ÁLCOOL/GNC",
                                  "10-DIESEL / GNC",
                                  "11-VIDE CAMPO OBSERVAÇÃO",
                                  "12-ÁLCOOL/GNV",
                                  "13-GASOLINA/GNV",
                                  "14-DIESEL/GNV",
                                  "15-GÁS NATURAL VEICULAR",
                                  "16-ÁLCOOL/GASOLINA",
                                  "17-GASOLINA/ÁLCOOL/GNV",
                                  "18-GASOLINA/ELÉTRICO"};
    // The fuel codes are tried in their two-digit form, "01" to "18".
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(FuelTypeToText(QString::number(i + 1).rightJustified(2, '0')), QString::fromUtf8(combustiveis[i]));
    // An unknown fuel keeps its code in front of the message, as the colours do.
    EXPECT_EQ(FuelTypeToText("99"), QString::fromUtf8("99NÃO DEFINIDO"));

    EXPECT_EQ(VinConditionToText("R"), "R-REMARCADO");
    EXPECT_EQ(VinConditionToText("N"), "N-NORMAL");
    // Letter case counts here, unlike with the service names. The message also stands alone,
    // without repeating the code that was not recognised.
    EXPECT_EQ(VinConditionToText("r"), QString::fromUtf8("NÃO DEFINIDA"));
    bool ok = true;
    // The codes run from 0 to 3, so 4 is the first unknown one. The result is again the table's
    // first member with ok false.
    EXPECT_EQ(CodeToVehicleOperation(ok, "4"), toVendaConcessionaria);
    EXPECT_FALSE(ok);
}
