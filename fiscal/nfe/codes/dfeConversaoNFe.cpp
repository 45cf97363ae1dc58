/*
 * Translates between the enums of the NF-e/NFC-e code and the codes, service names, schema names
 * and printed texts that stand for them. The two-way pairs name a writer and a reader over one
 * list of rows, while the one-way functions use a switch or a table of numbered texts. Readers
 * report an unknown code through their ok argument, and most writers answer a value outside their
 * list with an empty string. The only state is a constant set at start-up, whose initialiser
 * registers the NF-e event reader with the shared dfe code. The rest are plain lookups that can be
 * called in any order.
 */
#include "fiscal/nfe/codes/dfeConversaoNFe.h"

#include "platform/rtl/SysUtils.h"

namespace nfe {

// The not-informed value has no code and gives an empty string, which the reader below accepts
// back as not informed.
QString IntermediaryIndicatorToCode(TindIntermed t)
{
    switch (t) {
    case iiSemIntermediador: return QStringLiteral("0");
    case iiComIntermediador: return QStringLiteral("1");
    default: return QString();
    }
}

TindIntermed CodeToIntermediaryIndicator(bool& ok, const QString& s)
{
    ok = true;
    if (s == QLatin1String("0")) return iiSemIntermediador;
    if (s == QLatin1String("1")) return iiComIntermediador;
    // Empty text is a valid way to say not informed, so it keeps ok true. An unknown code such as
    // "2" returns the same enum value with ok false; only ok tells the two apart.
    ok = s.isEmpty();
    return iiNaoInformado;
}

using dfe::LookupCodeByEnum;
using dfe::LookupEnumByCode;
using dfe::TCodeRow;

// ---- Web services and schemas ----------------------------------------------------------------

// Three layouts share "RecepcaoEvento": reading it gives the last of them.
DFE_CODE_PAIR(TLayOut, LayoutToServiceName, ServiceNameToLayout, {"NfeRecepcao", LayNfeRecepcao},
              {"NfeRetRecepcao", LayNfeRetRecepcao}, {"NfeCancelamento", LayNfeCancelamento},
              {"NfeInutilizacao", LayNfeInutilizacao}, {"NfeConsultaProtocolo", LayNfeConsulta},
              {"NfeStatusServico", LayNfeStatusServico}, {"NfeConsultaCadastro", LayNfeCadastro},
              {"RecepcaoEvento", LayNFeCCe}, {"RecepcaoEvento", LayNFeEvento}, {"RecepcaoEvento", LayNFeEventoAN},
              {"NfeConsultaDest", LayNFeConsNFeDest}, {"NfeDownloadNF", LayNFeDownloadNFe},
              {"NfeAutorizacao", LayNfeAutorizacao}, {"NfeRetAutorizacao", LayNfeRetAutorizacao},
              {"AdministrarCSCNFCe", LayAdministrarCSCNFCe}, {"NFeDistribuicaoDFe", LayDistDFeInt},
              {"EventoEPEC", LayNFCeEPEC})

TSchemaNFe LayoutToSchema(TLayOut layout)
{
    // There is no default case, which lets a compiler that checks enum switches point out a layout
    // added without a schema. At run time such a value reaches schErro below.
    switch (layout) {
    case LayNfeRecepcao: return schNfe;
    case LayNfeRetRecepcao: return schconsReciNFe;
    case LayNfeCancelamento: return schcancNFe;
    case LayNfeInutilizacao: return schInutNFe;
    case LayNfeConsulta: return schconsSitNFe;
    case LayNfeStatusServico: return schconsStatServ;
    case LayNfeCadastro: return schconsCad;
    // The three event layouts share one envelope schema; the schema of the event inside it is
    // named through kEventSchemas.
    case LayNFeCCe:
    case LayNFeEvento:
    case LayNFeEventoAN: return schenvEvento;
    case LayNFeConsNFeDest: return schconsNFeDest;
    case LayNFeDownloadNFe: return schdownloadNFe;
    // Gives the same schema as LayNfeRecepcao, so the layout cannot be recovered from the schema.
    case LayNfeAutorizacao: return schNfe;
    case LayNfeRetAutorizacao: return schretEnviNFe;
    case LayAdministrarCSCNFCe: return schadmCscNFCe;
    case LayDistDFeInt: return schdistDFeInt;
    case LayNFCeEPEC: return scheventoEPEC;
    }
    return schErro;
}

namespace {
// The member names are the schema file stems.
constexpr const char* kSchemaNFeNames[] = {"schErro",
                                           "schNfe",
                                           "schcancNFe",
                                           "schInutNFe",
                                           "schEnvCCe",
                                           "schEnvEventoCancNFe",
                                           "schEnvConfRecebto",
                                           "schEnvEPEC",
                                           "schconsReciNFe",
                                           "schconsSitNFe",
                                           "schconsStatServ",
                                           "schconsCad",
                                           "schenvEvento",
                                           "schconsNFeDest",
                                           "schdownloadNFe",
                                           "schretEnviNFe",
                                           "schadmCscNFCe",
                                           "schdistDFeInt",
                                           "scheventoEPEC",
                                           "schCancSubst",
                                           "schPedProrrog1",
                                           "schPedProrrog2",
                                           "schCanPedProrrog1",
                                           "schCanPedProrrog2",
                                           "schManifDestConfirmacao",
                                           "schManifDestCiencia",
                                           "schManifDestDesconhecimento",
                                           "schManifDestOperNaoRealizada"};
// Proves only that the count matches. The names are indexed by the enum's value, so a member
// inserted in the middle must take the same place in the list; a swapped pair would compile and
// give the wrong file stem.
static_assert(std::size(kSchemaNFeNames) == schManifDestOperNaoRealizada + 1);

// The event code with an "e" in front, against the schema of that event's own content. It is
// shorter than the event table below: 610600, 610614 and 790700 have no row here.
constexpr TCodeRow<TSchemaNFe> kEventSchemas[] = {{"e110110", schEnvCCe},
                                                  {"e110111", schcancNFe},
                                                  {"e110112", schCancSubst},
                                                  {"e110140", schEnvEPEC},
                                                  {"e111500", schPedProrrog1},
                                                  {"e111501", schPedProrrog2},
                                                  {"e111502", schCanPedProrrog1},
                                                  {"e111503", schCanPedProrrog2},
                                                  {"e210200", schManifDestConfirmacao},
                                                  {"e210210", schManifDestCiencia},
                                                  {"e210220", schManifDestDesconhecimento},
                                                  {"e210240", schManifDestOperNaoRealizada}};

// The codes a reader can meet in an NF-e event. The first row gives the unmapped event a code of
// its own, so "-99999" is read as a known code and not as an error.
constexpr TCodeRow<TdfeTpEvento> kNFeEventCodes[] = {{"-99999", dfe::teNaoMapeado},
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
} // namespace

// Gives the stem without its "sch" prefix: schNfe becomes "Nfe" and schconsSitNFe becomes
// "consSitNFe". The capitals are kept as the list writes them, which matters where file names are
// case-sensitive.
QString SchemaToText(TSchemaNFe schema)
{
    // Guards the array index against a value cast from outside the enum. It relies on schErro
    // being the first member and schManifDestOperNaoRealizada the last.
    if (schema < schErro || schema > schManifDestOperNaoRealizada) return QString();
    // Adding 3 to the pointer skips the prefix, so each name in the list has to begin with exactly
    // those three letters.
    return QString::fromLatin1(kSchemaNFeNames[schema] + 3);
}

// Searches by schema and returns the prefixed event code, for example "e110140" for schEnvEPEC.
// Use SchemaToText for the file stem.
QString EventSchemaToText(TSchemaNFe schema) { return LookupCodeByEnum<TSchemaNFe>(schema, kEventSchemas); }

// Has the signature the shared registry expects of an event reader, so it can be handed over as it
// is.
TdfeTpEvento CodeToNFeEventType(bool& ok, const QString& s)
{
    return LookupEnumByCode<TdfeTpEvento>(ok, s, kNFeEventCodes);
}

// Adds the NF-e codes to the shared event reading under the name "NFe". It is a function of its
// own so that it can also be called explicitly.
void RegisterNFeEventTypeReader() { dfe::RegisterEventTypeReader(CodeToNFeEventType, QStringLiteral("NFe")); }

namespace {
// The comma expression exists for its side effect: initialising the constant performs the
// registration before main starts in an ordinary build. The table it depends on is constexpr and
// so is ready whatever the order of initialisation. If this code sits in a static library and
// nothing else in it is referenced, the linker may drop it, and the registration with it.
const bool kNFeEventReaderRegistered = (RegisterNFeEventTypeReader(), true);
}

// ---- Document codes --------------------------------------------------------------------------

DFE_CODE_PAIR(TdfeFinalidadeNFe, NFePurposeToCode, CodeToNFePurpose, {"1", fnNormal}, {"2", fnComplementar},
              {"3", fnAjuste}, {"4", fnDevolucao})

DFE_CODE_PAIR(TdfeModeloDF, ModelToCode, CodeToModel, {"55", moNFe}, {"65", moNFCe})

QString ModelToPrefix(TdfeModeloDF t) { return t == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe"); }

// Always two decimals, as fixed text. Formatting the number from NFeVersionToNumber would depend
// on the format chosen, giving "4" or "3.1" where "4.00" and "3.10" are wanted.
QString NFeVersionToText(TdfeVersaoDF t)
{
    switch (t) {
    case ve200: return QStringLiteral("2.00");
    case ve300: return QStringLiteral("3.00");
    case ve310: return QStringLiteral("3.10");
    case ve400: return QStringLiteral("4.00");
    }
    return QString();
}

// Returns 0 for a value outside the enum, which is below every real version.
double NFeVersionToNumber(TdfeVersaoDF t)
{
    switch (t) {
    case ve200: return 2;
    case ve300: return 3;
    case ve310: return 3.1;
    case ve400: return 4;
    }
    return 0;
}

// Maps ranges and not exact values, so no number is refused and ok is always true. 1.10 gives
// ve200, 3.05 gives ve300, 3.5 gives ve310, and 4.00 or more gives ve400.
TdfeVersaoDF NumberToNFeVersion(bool& ok, double versao)
{
    ok = true;
    if (versao < 3.0) return ve200;
    if (versao < 3.1) return ve300;
    // Reached by 3.1 itself, because the test above is strict. NFeVersionToNumber returns the same
    // literal, so a version converted to a number and back stays ve310 despite 3.1 having no exact
    // binary form.
    if (versao < 4.0) return ve310;
    return ve400;
}

// The code is the major version alone: veqr200 gives "2", not "200".
QString QrCodeVersionToCode(TdfeVersaoQrCode t)
{
    switch (t) {
    case veqr000: return QStringLiteral("0");
    case veqr100: return QStringLiteral("1");
    case veqr200: return QStringLiteral("2");
    }
    return QString();
}

// A result of 0 is ambiguous: it stands for veqr000 and also for a value outside the enum.
double QrCodeVersionToNumber(TdfeVersaoQrCode t)
{
    switch (t) {
    case veqr000: return 0;
    case veqr100: return 1;
    case veqr200: return 2;
    }
    return 0;
}

// The codes jump from 4 to 9, so the enum's position must not be used as the code; mfSemFrete is
// the sixth row but is written "9".
DFE_CODE_PAIR(TdfeModalidadeFrete, FreightModeToCode, CodeToFreightMode, {"0", mfContaEmitente},
              {"1", mfContaDestinatario}, {"2", mfContaTerceiros}, {"3", mfProprioRemetente},
              {"4", mfProprioDestinatario}, {"9", mfSemFrete})

QString FreightModeToText(TdfeModalidadeFrete t, TdfeVersaoDF versao)
{
    // Refuses versions outside the known span. The comparison needs the enum to be declared in
    // ascending version order.
    if (versao < ve200 || versao > ve400) return QString();
    // Only codes 0 and 1 change their wording with the version; the other texts are the same in
    // all of them. Code 0 reads "0 - EMITENTE" in 3.10 and "0 - REMETENTE" in 4.00.
    const bool v400 = versao == ve400;
    switch (t) {
    case mfContaEmitente: return v400 ? QStringLiteral("0 - REMETENTE") : QStringLiteral("0 - EMITENTE");
    case mfContaDestinatario: return v400 ? QStringLiteral("1 - DESTINATARIO") : QStringLiteral("1 - DEST/REM");
    case mfContaTerceiros: return QStringLiteral("2 - TERCEIROS");
    case mfProprioRemetente: return QStringLiteral("3 - PROP/REMT");
    case mfProprioDestinatario: return QStringLiteral("4 - PROP/DEST");
    case mfSemFrete: return QStringLiteral("9 - SEM FRETE");
    }
    return QString();
}

DFE_CODE_PAIR(TdfeIndEscala, ScaleIndicatorToCode, CodeToScaleIndicator, {"S", ieRelevante}, {"N", ieNaoRelevante},
              {"", ieNenhum})

// ---- Vehicles and weapons --------------------------------------------------------------------

DFE_CODE_PAIR(TdfeTipoOperacao, VehicleOperationToCode, CodeToVehicleOperation, {"1", toVendaConcessionaria},
              {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros})

QString VehicleOperationToText(TdfeTipoOperacao t)
{
    // The texts begin with the same digits that the code pair above writes, so a change to a code
    // has to be made in both places.
    switch (t) {
    case toVendaConcessionaria: return QStringLiteral("1-VENDA CONCESSIONÁRIA");
    case toFaturamentoDireto: return QStringLiteral("2-FAT. DIRETO CONS. FINAL");
    case toVendaDireta: return QStringLiteral("3-VENDA DIRETA");
    case toOutros: return QStringLiteral("0-OUTROS");
    }
    return QString();
}

// Like the other pairs, one row serves both directions; a condition added here also needs its text
// in the switch below, or it prints as empty.
DFE_CODE_PAIR(TdfeCondicaoVeiculo, VehicleConditionToCode, CodeToVehicleCondition, {"1", cvAcabado}, {"2", cvInacabado},
              {"3", cvSemiAcabado})

QString VehicleConditionToText(TdfeCondicaoVeiculo t)
{
    switch (t) {
    case cvAcabado: return QStringLiteral("1-ACABADO");
    case cvInacabado: return QStringLiteral("2-INACABADO");
    case cvSemiAcabado: return QStringLiteral("3-SEMI-ACABADO");
    }
    return QString();
}

// These codes start at 0, unlike those of the vehicle condition, which start at 1.
DFE_CODE_PAIR(TdfeTipoArma, WeaponTypeToCode, CodeToWeaponType, {"0", taUsoPermitido}, {"1", taUsoRestrito})

QString WeaponTypeToText(TdfeTipoArma t)
{
    switch (t) {
    case taUsoPermitido: return QStringLiteral("0-USO PERMITIDO");
    case taUsoRestrito: return QStringLiteral("1-USO RESTRITO");
    }
    return QString();
}

namespace {
// A row of the printed lists below: the number as the document carries it, and the full text,
// which repeats that number in front.
struct TNumberText {
    int Number;
    const char* Text;
};

// The one list with a row for 0, where it means that there is no restriction. The numbers jump
// from 4 to 9, so the lists are searched by number and never indexed.
constexpr TNumberText kRestrictions[] = {{0, "0-NÃO HÁ"},
                                         {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                         {2, "2-RESERVA DE DOMICÍLIO"},
                                         {3, "3-RESERVA DE DOMÍNIO"},
                                         {4, "4-PENHOR DE VEÍCULOS"},
                                         {9, "9-OUTRAS"}};

// The two-digit prefix belongs to the text only; the search compares the integer, so 1 finds
// "01-PASSAGEIRO".
constexpr TNumberText kKinds[] = {{1, "01-PASSAGEIRO"}, {2, "02-CARGA"},    {3, "03-MISTO"},  {4, "04-CORRIDA"},
                                  {5, "05-TRAÇÃO"},     {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"}};

constexpr TNumberText kTypes[] = {{1, "01-BICICLETA"},
                                  {2, "02-CICLOMOTOR"},
                                  {3, "03-MOTONETA"},
                                  {4, "04-MOTOCICLETA"},
                                  {5, "05-TRICICLO"},
                                  {6, "06-AUTOMÓVEL"},
                                  {7, "07-MICROONIBUS"},
                                  {8, "08-ONIBUS"},
                                  {9, "09-BONDE"},
                                  {10, "10-REBOQUE"},
                                  {11, "11-SEMI-REBOQUE"},
                                  {12, "12-CHARRETE"},
                                  {13, "13-CAMIONETA"},
                                  {14, "14-CAMINHÃO"},
                                  {15, "15-CARROÇA"},
                                  {16, "16-CARRO DE MÃO"},
                                  {17, "17-CAMINHÃO TRATOR"},
                                  {18, "18-TRATOR DE RODAS"},
                                  {19, "19-TRATOR DE ESTEIRAS"},
                                  {20, "20-TRATOR MISTO"},
                                  {21, "21-QUADRICICLO"},
                                  {22, "22-CHASSI/PLATAFORMA"},
                                  {23, "23-CAMINHONETE"},
                                  {24, "24-SIDE-CAR"},
                                  {25, "25-UTILITÁRIO"},
                                  {26, "26-MOTOR-CASA"}};

// No row for 0 here or in the fuels. That matters because 0 is what their text input becomes when
// it is not a number.
constexpr TNumberText kColours[] = {{1, "01-AMARELO"}, {2, "02-AZUL"},    {3, "03-BEGE"},      {4, "04-BRANCA"},
                                    {5, "05-CINZA"},   {6, "06-DOURADA"}, {7, "07-GRENÁ"},     {8, "08-LARANJA"},
                                    {9, "09-MARROM"},  {10, "10-PRATA"},  {11, "11-PRETA"},    {12, "12-ROSA"},
                                    {13, "13-ROXA"},   {14, "14-VERDE"},  {15, "15-VERMELHA"}, {16, "16-FANTASIA"}};

constexpr TNumberText kFuels[] = {{1, "01-ÁLCOOL"},
                                  {2, "02-GASOLINA"},
                                  {3, "03-DIESEL"},
                                  {4, "04-GASOGÊNIO"},
                                  {5, "05-GÁS METANO"},
                                  {6, "06-ELETRICO/F INTERNA"},
                                  {7, "07-ELETRICO/F EXTERNA"},
                                  {8, "08-GASOLINA/GNC"},
                                  {9, "09-ÁLCOOL/GNC"},
                                  {10, "10-DIESEL / GNC"},
                                  {11, "11-VIDE CAMPO OBSERVAÇÃO"},
                                  {12, "12-ÁLCOOL/GNV"},
                                  {13, "13-GASOLINA/GNV"},
                                  {14, "14-DIESEL/GNV"},
                                  {15, "15-GÁS NATURAL VEICULAR"},
                                  {16, "16-ÁLCOOL/GASOLINA"},
                                  {17, "17-GASOLINA/ÁLCOOL/GNV"},
                                  {18, "18-GASOLINA/ELÉTRICO"}};

// The listed text, or the given text followed by the fallback word.
template <size_t N>
QString NumberText(const TNumberText (&table)[N], int number, const QString& prefix, const char* fallback)
{
    // A linear search that stops at the first match, so a number listed twice would show its first
    // text. The array is taken by reference, which lets its length follow the table without a
    // separate count.
    for (const auto& row : table) {
        if (row.Number == number) return QString::fromUtf8(row.Text);
    }
    // The prefix and the word are joined with nothing between them. The tables hold accented
    // letters as UTF-8, hence fromUtf8 here and above and not fromLatin1.
    return prefix + QString::fromUtf8(fallback);
}
} // namespace

// An unlisted number stays visible in the result: 7 gives "7NÃO DEFINIDO", while 0 is listed and
// gives "0-NÃO HÁ".
QString VehicleRestrictionToText(int tpRest)
{
    return NumberText(kRestrictions, tpRest, QString::number(tpRest), "NÃO DEFINIDO");
}

// The fallback words differ in gender between these functions to agree with the noun, so they are
// passed in and not fixed in NumberText.
QString VehicleKindToText(int espVeic) { return NumberText(kKinds, espVeic, QString::number(espVeic), "NÃO DEFINIDA"); }

QString VehicleTypeToText(int tpVeic) { return NumberText(kTypes, tpVeic, QString::number(tpVeic), "NÃO DEFINIDO"); }

// The colour arrives as text. "4" finds "04-BRANCA"; text that is not a number turns into 0, finds
// no row, and comes back as it was given, followed by the fallback word.
QString VehicleColourToText(const QString& cCor)
{
    return NumberText(kColours, rtl::StrToIntDef(cCor, 0), cCor, "NÃO DEFINIDA");
}

QString FuelTypeToText(const QString& tpComb)
{
    // The original text, not the converted number, is passed as the prefix, so a code that could
    // not be read is still shown as the document had it.
    return NumberText(kFuels, rtl::StrToIntDef(tpComb, 0), tpComb, "NÃO DEFINIDO");
}

// Takes only the capital letters R and N. Anything else, an empty text too, gives the fallback
// words alone, without repeating the input as the numbered lists do.
QString VinConditionToText(const QString& condVIN)
{
    if (condVIN == QLatin1String("R")) return QStringLiteral("R-REMARCADO");
    if (condVIN == QLatin1String("N")) return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

#undef NFE_CODE_PAIR

} // namespace nfe
