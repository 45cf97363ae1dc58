#pragma once
// The NF-e side of the DANFE layouts: the print options of the NF-e, the detail texts of an item
// (vehicle, medicine, weapon, fuel, batches), the approximate-tax text, the discount value, the
// referenced documents, the contingency text and the whole additional-information block.

#include "fiscal/nfe/component/RvdDFeDANFeReport.h"

#include <set>

namespace dfe {

enum TDetVeiculo {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

using TDetVeiculos = std::set<TDetVeiculo>;
using TDetMedicamentos = std::set<TDetMedicamento>;
using TDetArmamentos = std::set<TDetArmamento>;
using TDetCombustiveis = std::set<TDetCombustivel>;
using TDetRastros = std::set<TDetRastro>;

class TRvdNFeDANFEClass : public TRvdDFeDANFeReport {
public:
    explicit TRvdNFeDANFEClass(rvd::TRvdComponent* AOwner = nullptr);

    bool FormularioContinuo = false;
    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TdfeImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    TDetArmamentos DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    TDetCombustiveis DetCombustiveis{dc_cProdANP, dc_CODIF,   dc_qTemp,     dc_UFCons,
                                     dc_CIDE,     dc_qBCProd, dc_vAliqProd, dc_vCIDE};
    TDetRastros DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
    TdfePercentualTributos TributosPercentual() const { return FTributosPercentual; }
    // Anything but ptPersonalizado zeroes TributosPercentualPersonalizado.
    void SetTributosPercentual(TdfePercentualTributos AValue);
    double TributosPercentualPersonalizado() const { return FTributosPercentualPersonalizado; }
    // Kept only under ptPersonalizado, 0 otherwise.
    void SetTributosPercentualPersonalizado(double AValue);
    bool ExpandirDadosAdicionaisAuto = false;

    // The base text, the approximate taxes and, with ImprimeDetalhamentoEspecifico, the details.
    QString ManterinfAdProd(const nfe::TNFe& aNFE, int inItem) override;

    // Item indexes count from 0; an item that does not exist gives "".
    virtual QString VehicleDetails(const nfe::TNFe& aNFE, int inItem);
    virtual QString MedicineDetails(const nfe::TNFe& aNFE, int inItem);
    virtual QString WeaponDetails(const nfe::TNFe& aNFE, int inItem);
    virtual QString FuelDetails(const nfe::TNFe& aNFE, int inItem);
    virtual QString TraceabilityDetails(const nfe::TNFe& aNFE, int inItem);
    virtual double DiscountValue(double dvDesc, double dqCom, double dvUnCom);
    virtual QString ReferencedDocumentsText(const nfe::TNFe& aNFE);
    virtual QString ContingencyText(const nfe::TNFe& aNFE);
    virtual double TaxPercentage(double dvTotTrib, double dvProd, double dvNF);
    virtual QString ApproxTaxesText(const nfe::TNFe& aNFE, int inItem);

    bool ShowItemDiscount(double dValor) const;
    // Every part of the additional information, each ";" as a line break.
    QString AdditionalInfoText(const nfe::TNFe& aNFE);

private:
    TdfePercentualTributos FTributosPercentual = ptValorProdutos;
    double FTributosPercentualPersonalizado = 0;
};

} // namespace dfe
