#pragma once
// Enumerations and code tables that only the NF-e and NFC-e layers use, with the vehicle and
// weapon texts printed on the DANFE.

#include "fiscal/core/codes/dfeConversao.h"

#include <QString>

namespace nfe {

using dfe::TdfeTpEvento;

// indIntermed of ide: not informed (nothing written), "0" own operation, "1" through an intermediary.
enum TindIntermed { iiNaoInformado, iiSemIntermediador, iiComIntermediador };
QString IntermediaryIndicatorToCode(TindIntermed t);
TindIntermed CodeToIntermediaryIndicator(bool& ok, const QString& s);

enum TLayOut {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC
};

enum TSchemaNFe {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada
};

QString LayoutToServiceName(TLayOut layout);
TLayOut ServiceNameToLayout(bool& ok, const QString& s);
TSchemaNFe LayoutToSchema(TLayOut layout);    // schErro outside the enumeration
QString SchemaToText(TSchemaNFe schema);      // the member name without "sch"
QString EventSchemaToText(TSchemaNFe schema); // "e110110"...; "" when not an event schema

// The NF-e reader of event codes, registered under "NFe" at start-up.
TdfeTpEvento CodeToNFeEventType(bool& ok, const QString& s);
// Idempotent; for programs that look events up by kind before using anything of this unit.
void RegisterNFeEventTypeReader();

enum TdfeFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
QString NFePurposeToCode(TdfeFinalidadeNFe t);
TdfeFinalidadeNFe CodeToNFePurpose(bool& ok, const QString& s);

enum TdfeModeloDF { moNFe, moNFCe };
QString ModelToCode(TdfeModeloDF t);
TdfeModeloDF CodeToModel(bool& ok, const QString& s);
QString ModelToPrefix(TdfeModeloDF t);

enum TdfeVersaoDF { ve200, ve300, ve310, ve400 };
QString NFeVersionToText(TdfeVersaoDF t);
double NFeVersionToNumber(TdfeVersaoDF t);
TdfeVersaoDF NumberToNFeVersion(bool& ok, double versao); // ok is always true

enum TdfeVersaoQrCode { veqr000, veqr100, veqr200 };
QString QrCodeVersionToCode(TdfeVersaoQrCode t);
double QrCodeVersionToNumber(TdfeVersaoQrCode t);

enum TdfeModalidadeFrete {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
QString FreightModeToCode(TdfeModalidadeFrete t);
TdfeModalidadeFrete CodeToFreightMode(bool& ok, const QString& s);
QString FreightModeToText(TdfeModalidadeFrete t, TdfeVersaoDF versao);

enum TdfeIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
QString ScaleIndicatorToCode(TdfeIndEscala t);
TdfeIndEscala CodeToScaleIndicator(bool& ok, const QString& s);

// ---- Vehicles and weapons --------------------------------------------------------------------

enum TdfeTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
QString VehicleOperationToCode(TdfeTipoOperacao t);
TdfeTipoOperacao CodeToVehicleOperation(bool& ok, const QString& s);
QString VehicleOperationToText(TdfeTipoOperacao t);

enum TdfeCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
QString VehicleConditionToCode(TdfeCondicaoVeiculo t);
TdfeCondicaoVeiculo CodeToVehicleCondition(bool& ok, const QString& s);
QString VehicleConditionToText(TdfeCondicaoVeiculo t);

enum TdfeTipoArma { taUsoPermitido, taUsoRestrito };
QString WeaponTypeToCode(TdfeTipoArma t);
TdfeTipoArma CodeToWeaponType(bool& ok, const QString& s);
QString WeaponTypeToText(TdfeTipoArma t);

QString VehicleRestrictionToText(int tpRest);
QString VehicleKindToText(int espVeic);
QString VehicleTypeToText(int tpVeic);
QString VehicleColourToText(const QString& cCor);
QString FuelTypeToText(const QString& tpComb);
QString VinConditionToText(const QString& condVIN);

} // namespace nfe
