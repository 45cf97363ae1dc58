#include "fiscal/nfe/danfe/RvdNFeDANFEClass.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

namespace {

QString DANFeNumero(const char* mascara, double valor) { return rtl::FormatFloat(QString::fromLatin1(mascara), valor); }

bool ItemExiste(const nfe::TNFe& aNFE, int inItem) { return inItem >= 0 && inItem < aNFE.Det.Count(); }

// Adds one referenced document under its label: the first of a label opens it, the next ones of
// the same label follow it after ", ".
void DANFeAdicionarReferencia(QString& texto, const QString& rotulo, const QString& valor)
{
    if (texto.isEmpty()) texto = rotulo;
    else if (texto.contains(rotulo)) texto += QStringLiteral(", ");
    else texto += QStringLiteral(", ") + rotulo;
    texto += QLatin1Char('(') + valor + QLatin1Char(')');
}

// The model digits of an access key (positions 21 and 22), "" when it is not 44 digits.
QString DANFeModeloDaChave(const QString& chave)
{
    const QString digitos = rvd::OnlyNumber(chave);
    return digitos.size() == 44 ? digitos.mid(20, 2) : QString();
}

} // namespace

TRvdNFeDANFEClass::TRvdNFeDANFEClass(rvd::TRvdComponent* AOwner) : TRvdDFeDANFeReport(AOwner) {}

void TRvdNFeDANFEClass::SetTributosPercentual(TdfePercentualTributos AValue)
{
    FTributosPercentual = AValue;
    if (AValue != ptPersonalizado) FTributosPercentualPersonalizado = 0;
}

void TRvdNFeDANFEClass::SetTributosPercentualPersonalizado(double AValue)
{
    FTributosPercentualPersonalizado = FTributosPercentual == ptPersonalizado ? AValue : 0;
}

QString TRvdNFeDANFEClass::ManterinfAdProd(const nfe::TNFe& aNFE, int inItem)
{
    QString r = TRvdDFeDANFeReport::ManterinfAdProd(aNFE, inItem) + ApproxTaxesText(aNFE, inItem);
    if (ImprimeDetalhamentoEspecifico)
        r += VehicleDetails(aNFE, inItem) + MedicineDetails(aNFE, inItem) + TraceabilityDetails(aNFE, inItem) +
             WeaponDetails(aNFE, inItem) + FuelDetails(aNFE, inItem);
    return r;
}

QString TRvdNFeDANFEClass::VehicleDetails(const nfe::TNFe& aNFE, int inItem)
{
    if (!ItemExiste(aNFE, inItem)) return QString();
    const nfe::TveicProd& v = aNFE.Det[inItem].Prod.veicProd;
    if (v.chassi.isEmpty()) return QString();
    const QString sep = SeparadorDetalhamentos();
    const struct {
        TDetVeiculo membro;
        const char* rotulo;
        QString valor;
    } linhas[] = {
        {dv_tpOp, "TIPO DA OPERAÇÃO: ", nfe::VehicleOperationToText(v.tpOP)},
        {dv_chassi, "CHASSI: ", v.chassi},
        {dv_cCor, "CÓDIGO DA COR: ", v.cCor},
        {dv_xCor, "NOME DA COR: ", v.xCor},
        {dv_pot, "POTÊNCIA DO MOTOR: ", v.pot},
        {dv_cilin, "CILINDRADAS: ", v.Cilin},
        {dv_pesoL, "PESO LÍQUIDO: ", v.pesoL},
        {dv_pesoB, "PESO BRUTO: ", v.pesoB},
        {dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie},
        {dv_tpComb, "COMBUSTÍVEL: ", nfe::FuelTypeToText(v.tpComb)},
        {dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor},
        {dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT},
        {dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist},
        {dv_anoMod, "ANO DO MODELO: ", QString::number(v.anoMod)},
        {dv_anoFab, "ANO DE FABRICAÇÃO: ", QString::number(v.anoFab)},
        {dv_tpPint, "TIPO DE PINTURA: ", v.tpPint},
        {dv_tpVeic, "TIPO DE VEÍCULO: ", nfe::VehicleTypeToText(v.tpVeic)},
        {dv_espVeic, "ESPÉCIE DO VEÍCULO: ", nfe::VehicleKindToText(v.espVeic)},
        {dv_VIN, "VIN (CHASSI): ", nfe::VinConditionToText(v.VIN)},
        {dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", nfe::VehicleConditionToText(v.condVeic)},
        {dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod},
        {dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", nfe::VehicleColourToText(v.cCorDENATRAN)},
        {dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", QString::number(v.lota)},
        {dv_tpRest, "RESTRIÇÃO: ", nfe::VehicleRestrictionToText(v.tpRest)},
    };
    QString r = sep;
    for (const auto& linha : linhas)
        if (DetVeiculos.count(linha.membro)) r += QString::fromUtf8(linha.rotulo) + linha.valor + sep;
    return r;
}

QString TRvdNFeDANFEClass::MedicineDetails(const nfe::TNFe& aNFE, int inItem)
{
    if (!ItemExiste(aNFE, inItem)) return QString();
    const nfe::TmedCollection& med = aNFE.Det[inItem].Prod.med;
    if (med.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    const bool versao4 = aNFE.infNFe.Versao() >= 4.0;
    QString r = sep;
    for (int i = 0; i < med.Count(); ++i) {
        const nfe::TmedCollectionItem& m = med[i];
        if (versao4) {
            r += QStringLiteral("C.P. ANVISA ") + m.cProdANVISA + sep;
        } else {
            if (DetMedicamentos.count(dm_nLote)) r += QStringLiteral("LOTE: ") + m.nLote + sep;
            if (DetMedicamentos.count(dm_qLote))
                r += QStringLiteral("QTD: ") + DANFeNumero(",0.000", m.qLote.ToDouble()) + sep;
            if (DetMedicamentos.count(dm_dFab)) r += QStringLiteral("FAB: ") + rtl::DateToStr(m.dFab) + sep;
            if (DetMedicamentos.count(dm_dVal)) r += QStringLiteral("VAL: ") + rtl::DateToStr(m.dVal) + sep;
        }
        if (DetMedicamentos.count(dm_vPMC) && m.vPMC > rtl::Currency(0))
            r += QStringLiteral("PMC: R$") + DANFeNumero(",0.00", m.vPMC.ToDouble()) + sep;
    }
    return r;
}

QString TRvdNFeDANFEClass::WeaponDetails(const nfe::TNFe& aNFE, int inItem)
{
    if (!ItemExiste(aNFE, inItem)) return QString();
    const nfe::TarmaCollection& arma = aNFE.Det[inItem].Prod.arma;
    if (arma.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    for (int i = 0; i < arma.Count(); ++i) {
        const nfe::TarmaCollectionItem& a = arma[i];
        if (DetArmamentos.count(da_tpArma))
            r += QStringLiteral("TIPO DE ARMA: ") + nfe::WeaponTypeToText(a.tpArma) + sep;
        if (DetArmamentos.count(da_nSerie)) r += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + sep;
        if (DetArmamentos.count(da_nCano)) r += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + sep;
        if (DetArmamentos.count(da_descr)) r += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + sep;
    }
    return r;
}

QString TRvdNFeDANFEClass::FuelDetails(const nfe::TNFe& aNFE, int inItem)
{
    if (!ItemExiste(aNFE, inItem)) return QString();
    const nfe::TComb& c = aNFE.Det[inItem].Prod.comb;
    if (c.cProdANP <= 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    const rtl::Currency zero(0);
    QString r = sep;
    if (DetCombustiveis.count(dc_cProdANP))
        r += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + sep;
    if (DetCombustiveis.count(dc_CODIF) && !c.CODIF.isEmpty())
        r += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + sep;
    if (DetCombustiveis.count(dc_qTemp) && c.qTemp > zero)
        r += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + DANFeNumero(",0.0000", c.qTemp.ToDouble()) + sep;
    if (DetCombustiveis.count(dc_UFCons)) r += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + sep;
    if (c.CIDE.qBCProd > zero) {
        if (DetCombustiveis.count(dc_qBCProd))
            r += QStringLiteral("BASE DE CÁLCULO CIDE: ") + DANFeNumero(",0.0000", c.CIDE.qBCProd.ToDouble()) + sep;
        if (DetCombustiveis.count(dc_vAliqProd))
            r += QStringLiteral("ALÍQUOTA CIDE: ") + DANFeNumero(",0.0000", c.CIDE.vAliqProd.ToDouble()) + sep;
        if (DetCombustiveis.count(dc_vCIDE))
            r += QStringLiteral("VALOR CIDE: ") + DANFeNumero(",0.00", c.CIDE.vCIDE.ToDouble()) + sep;
    }
    const nfe::Tencerrante& e = c.encerrante;
    if (e.nBico > 0) {
        r += QStringLiteral("ENCERRANTE") + sep;
        r += QStringLiteral("BICO: ") + QString::number(e.nBico) + sep;
        if (e.nBomba > 0) r += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + sep;
        r += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + sep;
        r += QStringLiteral("NO INÍCIO: ") + DANFeNumero(",0.000", e.vEncIni.ToDouble()) + sep;
        r += QStringLiteral("NO FINAL: ") + DANFeNumero(",0.000", e.vEncFin.ToDouble()) + sep;
    }
    return r;
}

QString TRvdNFeDANFEClass::TraceabilityDetails(const nfe::TNFe& aNFE, int inItem)
{
    if (DetRastros.empty() || !ItemExiste(aNFE, inItem)) return QString();
    const nfe::TRastroCollection& rastro = aNFE.Det[inItem].Prod.rastro;
    if (rastro.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    for (int i = 0; i < rastro.Count(); ++i) {
        const nfe::TRastroCollectionItem& l = rastro[i];
        if (DetRastros.count(dr_nLote)) r += QStringLiteral("LOTE: ") + l.nLote + sep;
        if (DetRastros.count(dr_qLote)) r += QStringLiteral("QTD: ") + DANFeNumero(",0.00", l.qLote.ToDouble()) + sep;
        if (DetRastros.count(dr_dFab))
            r += QStringLiteral("FAB: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), l.dFab) + sep;
        if (DetRastros.count(dr_dVal))
            r += QStringLiteral("VAL: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), l.dVal) + sep;
        if (DetRastros.count(dr_cAgreg)) r += QStringLiteral("C.AGREGAÇÃO: ") + l.cAgreg + sep;
    }
    return r;
}

double TRvdNFeDANFEClass::DiscountValue(double dvDesc, double dqCom, double dvUnCom)
{
    if (!ImprimeDescPorPercentual) return dvDesc;
    if (dvDesc > 0 && dqCom > 0 && dvUnCom > 0) return dvDesc * 100 / (dqCom * dvUnCom);
    return 0;
}

bool TRvdNFeDANFEClass::ShowItemDiscount(double dValor) const
{
    switch (ImprimeDescAcrescItem) {
    case idaiSempre: return true;
    case idaiNunca: return false;
    case idaiComValor: return dValor > 0;
    }
    return false;
}

double TRvdNFeDANFEClass::TaxPercentage(double dvTotTrib, double dvProd, double dvNF)
{
    switch (FTributosPercentual) {
    case ptValorProdutos: return dvProd > 0 ? dvTotTrib * 100 / dvProd : 0;
    case ptValorNF: return dvNF > 0 ? dvTotTrib * 100 / dvNF : 0;
    case ptPersonalizado: return FTributosPercentualPersonalizado;
    }
    return 0;
}

QString TRvdNFeDANFEClass::ApproxTaxesText(const nfe::TNFe& aNFE, int inItem)
{
    if (!ExibeTotalTributosItem || !ItemExiste(aNFE, inItem)) return QString();
    const nfe::TDetCollectionItem& det = aNFE.Det[inItem];
    const double vTotTrib = det.Imposto.vTotTrib.ToDouble();
    if (vTotTrib == 0) return QString();
    double base = 0;
    if (FTributosPercentual == ptValorNF) {
        const rtl::Currency soma = det.Prod.vProd + det.Prod.vFrete + det.Prod.vSeg + det.Prod.vOutro +
                                   det.Imposto.IPI.vIPI + det.Imposto.ICMS.vICMSST;
        base = soma.ToDouble();
    } else {
        base = det.Prod.vProd.ToDouble();
    }
    QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + DANFeNumero(",0.00", vTotTrib);
    if (base != 0) r += QStringLiteral(" (") + DANFeNumero(",0.00", vTotTrib * 100 / base) + QStringLiteral("%)");
    return r;
}

QString TRvdNFeDANFEClass::ReferencedDocumentsText(const nfe::TNFe& aNFE)
{
    const nfe::TNFrefCollection& refs = aNFE.Ide.NFref;
    if (!ExibeDadosDocReferenciados || refs.Count() == 0) return QString();
    QString r;
    for (int i = 0; i < refs.Count(); ++i) {
        const nfe::TNFrefCollectionItem& ref = refs[i];
        if (!ref.refNFe.isEmpty()) {
            const QString modelo = DANFeModeloDaChave(ref.refNFe);
            const QString rotulo = modelo == QLatin1String("65")   ? QStringLiteral("NFCe Ref.:")
                                   : modelo == QLatin1String("59") ? QStringLiteral("CFe-SAT Ref.:")
                                                                   : QStringLiteral("NFe Ref.:");
            DANFeAdicionarReferencia(r, rotulo, FormatAccessKey(ref.refNFe));
        }
        if (!ref.refCTe.isEmpty())
            DANFeAdicionarReferencia(r, QStringLiteral("CTe Ref.:"), FormatAccessKey(ref.refCTe));
        if (ref.RefECF.modelo != ECFModRefVazio)
            DANFeAdicionarReferencia(r, QStringLiteral("ECF Ref.:"),
                                     QStringLiteral("modelo: ") + RefEcfModelToCode(ref.RefECF.modelo) +
                                         QStringLiteral(" ECF: ") + ref.RefECF.nECF + QStringLiteral(" COO: ") +
                                         ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.isEmpty())
            DANFeAdicionarReferencia(r, QStringLiteral("NF Ref.:"),
                                     QStringLiteral("série: ") + QString::number(ref.RefNF.serie) +
                                         QStringLiteral(" número: ") + QString::number(ref.RefNF.nNF) +
                                         QStringLiteral(" emit: ") + rvd::FormatarCNPJ(ref.RefNF.CNPJ) +
                                         QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            DANFeAdicionarReferencia(r, QStringLiteral("NFP Ref.:"),
                                     QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) +
                                         QStringLiteral(" número: ") + QString::number(ref.RefNFP.nNF) +
                                         QStringLiteral(" modelo: ") + ref.RefNFP.modelo + QStringLiteral(" emit: ") +
                                         rvd::FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                                         ref.RefNFP.IE + QStringLiteral(" UF: ") + IbgeToUFSigla(ref.RefNFP.cUF));
    }
    if (!r.isEmpty()) r += SeparadorDetalhamentos();
    return r;
}

QString TRvdNFeDANFEClass::ContingencyText(const nfe::TNFe& aNFE)
{
    switch (aNFE.Ide.tpEmis) {
    case teContingencia:
    case teSCAN:
    case teFSDA:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP:
    case teOffLine: return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
    case teDPEC: {
        const QString inicio = aNFE.Ide.dhCont == 0 ? QStringLiteral(" ") : rtl::DateTimeToStr(aNFE.Ide.dhCont);
        const QString motivo = aNFE.Ide.xJust.isEmpty() ? QStringLiteral(" ") : aNFE.Ide.xJust;
        return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                              "BRASIL;DATA/HORA INÍCIO: ") +
               inicio + QStringLiteral(";MOTIVO CONTINGÊNCIA: ") + motivo + QLatin1Char(';');
    }
    case teNormal: break;
    }
    return QString();
}

QString TRvdNFeDANFEClass::AdditionalInfoText(const nfe::TNFe& aNFE)
{
    QString protocolo;
    if ((aNFE.Ide.tpEmis == teContingencia || aNFE.Ide.tpEmis == teFSDA) && aNFE.procNFe.cStat == 100)
        protocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + aNFE.procNFe.nProt + QLatin1Char(' ') +
                    rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), aNFE.procNFe.dhRecbto);
    QString suframa;
    if (!aNFE.Dest.ISUF.isEmpty()) suframa = QStringLiteral("INSCRIÇÃO SUFRAMA: ") + aNFE.Dest.ISUF;
    QString r = protocolo + suframa + ReferencedDocumentsText(aNFE) + ManterInfAdFisco(aNFE) + ManterObsFisco(aNFE) +
                ManterProcreferenciado(aNFE) + ManterInfContr(aNFE) + ManterInfCompl(aNFE) + ContingencyText(aNFE);
    r.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    return r;
}

} // namespace dfe
