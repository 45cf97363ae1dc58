// The document-level groups after the items: totals, transport, billing and payment.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfe {

namespace {

// Shared by a field and the alert about it, so that both carry the same description in the
// carrier, vehicle and trailer groups.
const QString kDescSiglaUF = QStringLiteral("Sigla da UF");
// Used for vServ in both ISSQNtot and retTransp.
const QString kDescVServ =
    QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");

// The unnamed namespace gives this file its own copy, so it does not clash at link time with the
// function of the same name in dfeNFeW_InfAdic.cpp.
bool Vazio(const QString& s) { return rtl::Trim(s).isEmpty(); }

} // namespace

// The total group and its ICMSTot child are written for every document. GerarISSQNtot and
// GerarRetTrib decide for themselves and may add nothing.
void TNFeW::GerarTotal()
{
    FGerador.wGrupo(QStringLiteral("total"), GrupoTxt::Total);
    GerarICMSTot();
    GerarISSQNtot();
    GerarRetTrib();
    FGerador.wGrupo(QStringLiteral("/total"));
}

// Has no test for empty content, so a document whose totals are all zero still gets the group.
// Fields tied to a layout version sit between the common ones, because their place in the sequence
// matters: vFCP must come after the vICMS block and before vBCST. A 4.00 document passes both
// version tests, so it gets W04a to W04g as well as W04h; a 3.10 document gets only the former.
void TNFeW::GerarICMSTot()
{
    const TICMSTot& t = FNFe.Total.ICMSTot;
    const bool v310 = VersaoMinima(3.10);
    const bool v400 = VersaoMinima(4.00);
    // Shortens the long run of calls below. Ids and tags are plain ASCII and fit QLatin1String;
    // the descriptions hold accented letters and go through S, since reading UTF-8 bytes as
    // Latin-1 would turn each such letter into two characters.
    auto m = [this](const char* id, const char* tag, int ocorrencias, Currency v, const char* desc) {
        wMoney(QLatin1String(id), QLatin1String(tag), ocorrencias, v, S(desc));
    };
    FGerador.wGrupo(QStringLiteral("ICMSTot"), GrupoTxt::ICMSTot);
    m("W03", "vBC", 1, t.vBC, "Valor da BC do ICMS");
    m("W04", "vICMS", 1, t.vICMS, "Valor do ICMS");
    if (v310) {
        m("W04a", "vICMSDeson", 1, t.vICMSDeson, "Valor do ICMS Desoneração");
        // These three, together with vTotTrib at the end, are the only totals passed with
        // occurrence 0; the others in this group are passed as required.
        m("W04c", "vFCPUFDest", 0, t.vFCPUFDest, "Valor do ICMS");
        m("W04e", "vICMSUFDest", 0, t.vICMSUFDest, "Valor do ICMS");
        m("W04g", "vICMSUFRemet", 0, t.vICMSUFRemet, "Valor do ICMS");
    }
    if (v400) m("W04h", "vFCP", 1, t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    m("W05", "vBCST", 1, t.vBCST, "Valor da BC do ICMS ST");
    m("W06", "vST", 1, t.vST, "Valor TOTAL Icms substituição Tributária");
    if (v400) {
        m("W06a", "vFCPST", 1, t.vFCPST, "Valor do FCP retido por Substituição Tributária");
        m("W06b", "vFCPSTRet", 1, t.vFCPSTRet, "Valor do FCP retido por Substituição Tributária");
    }
    m("W07", "vProd", 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    m("W08", "vFrete", 1, t.vFrete, "Valor Total do Frete");
    m("W09", "vSeg", 1, t.vSeg, "Valor Total do Seguro");
    m("W10", "vDesc", 1, t.vDesc, "Valor do desconto");
    m("W11", "vII", 1, t.vII, "Valor do Imposto de Importação");
    m("W12", "vIPI", 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    if (v400) m("W12a", "vIPIDevol", 1, t.vIPIDevol, "Valor do IPI Devolvido");
    m("W13", "vPIS", 1, t.vPIS, "Valor do PIS");
    m("W14", "vCOFINS", 1, t.vCOFINS, "Valor do COFINS");
    m("W15", "vOutro", 1, t.vOutro, "Outras Despesas Acessórias");
    m("W16", "vNF", 1, t.vNF, "Valor Total do DF-e");
    m("W16a", "vTotTrib", 0, t.vTotTrib, "Valor Aproximado Total de Tributos");
    FGerador.wGrupo(QStringLiteral("/ICMSTot"));
}

// The group depends on five amounts only. Deductions, discounts or vISSRet do not open it by
// themselves; they are written when one of the five has already done so.
void TNFeW::GerarISSQNtot()
{
    const TISSQNtot& t = FNFe.Total.ISSQNtot;
    // The test asks for a value above zero, so zero and negative amounts both count as absent.
    if (!(t.vServ > 0 || t.vBC > 0 || t.vISS > 0 || t.vPIS > 0 || t.vCOFINS > 0)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("ISSQNtot"), GrupoTxt::ISSQNtot);
    wMoney(QStringLiteral("W18"), QStringLiteral("vServ"), 0, t.vServ, kDescVServ);
    wMoney(QStringLiteral("W19"), QStringLiteral("vBC"), 0, t.vBC, QStringLiteral("Valor da BC do ICMS"));
    wMoney(QStringLiteral("W20"), QStringLiteral("vISS"), 0, t.vISS, QStringLiteral("Valor do Imposto sobre Serviço"));
    wMoney(QStringLiteral("W21"), QStringLiteral("vPIS"), 0, t.vPIS, QStringLiteral("Valor do PIS"));
    wMoney(QStringLiteral("W22"), QStringLiteral("vCOFINS"), 0, t.vCOFINS, QStringLiteral("Valor do COFINS"));
    if (VersaoMinima(3.10)) {
        // From 3.10 on, the date is the one required field of this group; the amounts around it
        // are passed with occurrence 0. Its fixed length of 10 fits the form yyyy-mm-dd.
        g.wCampo(dfe::tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, t.dCompet,
                 QStringLiteral("Data da Prestação do Serviço"));
        wMoney(QStringLiteral("W22b"), QStringLiteral("vDeducao"), 0, t.vDeducao, QStringLiteral("Valor da Dedução"));
        wMoney(QStringLiteral("W22c"), QStringLiteral("vOutro"), 0, t.vOutro, QStringLiteral("Valor Outras Deduções"));
        wMoney(QStringLiteral("W22d"), QStringLiteral("vDescIncond"), 0, t.vDescIncond,
               QStringLiteral("Valor Desconto Incondicionado"));
        wMoney(QStringLiteral("W22e"), QStringLiteral("vDescCond"), 0, t.vDescCond,
               QStringLiteral("Valor Desconto Condicionado"));
        wMoney(QStringLiteral("W22f"), QStringLiteral("vISSRet"), 0, t.vISSRet, QStringLiteral("Valor Retenção ISS"));
        // RTISSNenhum stands for no special regime, so the field is left out instead of being
        // given a code.
        if (t.cRegTrib != dfe::RTISSNenhum)
            g.wCampo(dfe::tcStr, QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0,
                     dfe::IssSpecialRegimeToCode(t.cRegTrib),
                     QStringLiteral("Código do Regime Especial de Tributação"));
    }
    g.wGrupo(QStringLiteral("/ISSQNtot"));
}

// The seven amounts tested are the same seven that are written, so an open group has at least one
// value above zero. Each is optional, as any of them may be the one that opened it. A new amount
// has to be added both to the test and to the writing.
void TNFeW::GerarRetTrib()
{
    const TretTrib& r = FNFe.Total.retTrib;
    if (!(r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 || r.vBCRetPrev > 0 ||
          r.vRetPrev > 0))
        return;
    FGerador.wGrupo(QStringLiteral("retTrib"), GrupoTxt::RetTrib);
    wMoney(QStringLiteral("W24"), QStringLiteral("vRetPIS"), 0, r.vRetPIS, QStringLiteral("Valor Retido do PIS"));
    wMoney(QStringLiteral("W25"), QStringLiteral("vRetCOFINS"), 0, r.vRetCOFINS,
           QStringLiteral("Valor Retido do COFINS"));
    wMoney(QStringLiteral("W26"), QStringLiteral("vRetCSLL"), 0, r.vRetCSLL,
           QStringLiteral("Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"));
    wMoney(QStringLiteral("W27"), QStringLiteral("vBCIRRF"), 0, r.vBCIRRF, QStringLiteral("Base de Cálculo do IRRF"));
    wMoney(QStringLiteral("W28"), QStringLiteral("vIRRF"), 0, r.vIRRF,
           QStringLiteral("Valor do Imposto de Renda Retido na Fonte"));
    wMoney(QStringLiteral("W29"), QStringLiteral("vBCRetPrev"), 0, r.vBCRetPrev,
           QStringLiteral("Base de Cálculo da Retenção da Previdência Social"));
    wMoney(QStringLiteral("W30"), QStringLiteral("vRetPrev"), 0, r.vRetPrev,
           QStringLiteral("Valor da Retenção da Previdência Social"));
    FGerador.wGrupo(QStringLiteral("/retTrib"));
}

// The transp group and modFrete are written for every document, even one without freight. The
// carrier, retention, vehicle, trailer and volume methods each decide whether they add anything,
// and their call order fixes the order of the elements.
void TNFeW::GerarTransp()
{
    const TTransp& t = FNFe.Transp;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("transp"), GrupoTxt::Transp);
    g.wCampo(dfe::tcStr, QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1, FreightModeToCode(t.modFrete),
             QStringLiteral("Modalidade do Frete"));
    GerarTransporta();
    GerarRetTransp();
    GerarVeicTransp();
    GerarReboque();
    g.wCampo(dfe::tcStr, QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao,
             QStringLiteral("Identificação do vagão"));
    g.wCampo(dfe::tcStr, QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa,
             QStringLiteral("Identificação da balsa"));
    GerarVol();
    g.wGrupo(QStringLiteral("/transp"));
}

// Any of the six carrier fields opens the group, so none of them may be taken for granted
// afterwards: each is passed with occurrence 0 or guarded by its own test.
void TNFeW::GerarTransporta()
{
    const TTransporta& t = FNFe.Transp.Transporta;
    if (Vazio(t.CNPJCPF) && Vazio(t.xNome) && Vazio(t.IE) && Vazio(t.xEnder) && Vazio(t.xMun) && Vazio(t.UF)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("transporta"), GrupoTxt::Transporta);
    // One model field holds either a CNPJ or a CPF, which is why two field ids are handed over.
    // The guard is needed because the group may be open for a name or an address alone.
    if (!t.CNPJCPF.isEmpty()) g.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, true, true);
    g.wCampo(dfe::tcStr, QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, t.xNome,
             QStringLiteral("Razão Social ou Nome"));
    // Everything except the word ISENTO is reduced to its digits: "12.345-6" becomes "123456".
    // Without the exception ISENTO, having no digits, would become an empty text and the exemption
    // would be lost.
    g.wCampo(dfe::tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0,
             rtl::Trim(t.IE) == QLatin1String("ISENTO") ? t.IE : rvd::OnlyNumber(t.IE),
             QStringLiteral("Inscrição Estadual"));
    g.wCampo(dfe::tcStr, QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, t.xEnder,
             QStringLiteral("Endereço Completo"));
    g.wCampo(dfe::tcStr, QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, t.xMun,
             QStringLiteral("Nome do Município"));
    // The state is optional for a carrier, so it is validated only when given. Vehicles and
    // trailers validate without such a guard, because there the state is required.
    if (!t.UF.isEmpty()) {
        g.wCampo(dfe::tcStr, QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, t.UF, kDescSiglaUF);
        if (!dfe::IsValidUFSigla(t.UF))
            g.wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalido);
    }
    g.wGrupo(QStringLiteral("/transporta"));
}

// Any one of six values opens the group, and then all six are passed as required. With only cMunFG
// filled, for instance, the amounts still go out as zeros rather than being treated as optional.
void TNFeW::GerarRetTransp()
{
    const TretTransp& r = FNFe.Transp.retTransp;
    if (!(r.vServ > 0 || r.vBCRet > 0 || r.pICMSRet > 0 || r.vICMSRet > 0 || !Vazio(r.CFOP) || r.cMunFG > 0)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("retTransp"), GrupoTxt::RetTransp);
    wMoney(QStringLiteral("X12"), QStringLiteral("vServ"), 1, r.vServ, kDescVServ);
    wMoney(QStringLiteral("X13"), QStringLiteral("vBCRet"), 1, r.vBCRet, QStringLiteral("BC da Retenção do ICMS"));
    wRate2(QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, r.pICMSRet, QStringLiteral("Alíquota da Retenção"));
    wMoney(QStringLiteral("X15"), QStringLiteral("vICMSRet"), 1, r.vICMSRet, QStringLiteral("Valor do ICMS Retido"));
    // Punctuation is removed before the length of exactly four is applied: "5.353" becomes "5353".
    g.wCampo(dfe::tcEsp, QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, rvd::OnlyNumber(r.CFOP),
             QStringLiteral("CFOP"));
    const QString descMun = QStringLiteral("Código do Município FG");
    // The code is held as a number, so an unset one turns into the text "0" and not into the seven
    // digits asked for. The validity test below covers values that have the right length but name
    // no municipality.
    g.wCampo(dfe::tcStr, QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1, QString::number(r.cMunFG), descMun);
    if (!dfe::IsValidMunicipalityCode(r.cMunFG))
        g.wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), descMun, kConteudoInvalido);
    g.wGrupo(QStringLiteral("/retTransp"));
}

// The plate, the state or the RNTC opens the group, but only the RNTC is optional inside it: a
// vehicle with just an RNTC still passes its blank plate and state as required fields.
void TNFeW::GerarVeicTransp()
{
    const TveicTransp& v = FNFe.Transp.veicTransp;
    if (Vazio(v.placa) && Vazio(v.UF) && Vazio(v.RNTC)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("veicTransp"), GrupoTxt::VeicTransp);
    g.wCampo(dfe::tcStr, QStringLiteral("X19"), QStringLiteral("placa"), 6, 7, 1, v.placa,
             QStringLiteral("Placa do Veículo"));
    g.wCampo(dfe::tcStr, QStringLiteral("X20"), QStringLiteral("UF"), 2, 2, 1, v.UF, kDescSiglaUF);
    if (!dfe::IsValidUFSigla(v.UF))
        g.wAlerta(QStringLiteral("X20"), QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalido);
    g.wCampo(dfe::tcStr, QStringLiteral("X21"), QStringLiteral("RNTC"), 1, 20, 0, v.RNTC,
             QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)"));
    g.wGrupo(QStringLiteral("/veicTransp"));
}

// Writes the same three fields as the towing vehicle, once for each trailer. There is no test for
// blank content, so each entry in the list yields a group.
void TNFeW::GerarReboque()
{
    const TreboqueCollection& lista = FNFe.Transp.Reboque;
    dfe::TGerador& g = FGerador;
    // Reports a list longer than five before writing it; the loop does not stop at the fifth
    // trailer.
    wLimite(lista.Count(), 5, QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"));
    for (int j = 0; j < lista.Count(); ++j) {
        const TreboqueCollectionItem& r = lista.Items(j);
        g.wGrupo(QStringLiteral("reboque"), GrupoTxt::Reboque);
        g.wCampo(dfe::tcStr, QStringLiteral("X23"), QStringLiteral("placa"), 6, 7, 1, r.placa,
                 QStringLiteral("Placa do Veículo"));
        g.wCampo(dfe::tcStr, QStringLiteral("X24"), QStringLiteral("UF"), 2, 2, 1, r.UF, kDescSiglaUF);
        if (!dfe::IsValidUFSigla(r.UF))
            g.wAlerta(QStringLiteral("X24"), QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalido);
        g.wCampo(dfe::tcStr, QStringLiteral("X25"), QStringLiteral("RNTC"), 1, 20, 0, r.RNTC,
                 QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)"));
        g.wGrupo(QStringLiteral("/reboque"));
    }
}

// Writes one vol for each entry, in list order. Only the quantity is required; the descriptions
// and both weights are passed with occurrence 0.
void TNFeW::GerarVol()
{
    const TVolCollection& lista = FNFe.Transp.Vol;
    dfe::TGerador& g = FGerador;
    for (int j = 0; j < lista.Count(); ++j) {
        const TVolCollectionItem& v = lista.Items(j);
        g.wGrupo(QStringLiteral("vol"), GrupoTxt::Vol);
        g.wCampo(dfe::tcInt, QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, v.qVol,
                 QStringLiteral("Quantidade de volumes transportados"));
        g.wCampo(dfe::tcStr, QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, v.esp,
                 QStringLiteral("Espécie dos volumes transportados"));
        g.wCampo(dfe::tcStr, QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, v.marca,
                 QStringLiteral("Marca dos volumes transportados"));
        g.wCampo(dfe::tcStr, QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, v.nVol,
                 QStringLiteral("Numeração dos volumes transportados"));
        g.wCampo(dfe::tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0, v.pesoL.ToDouble(),
                 QStringLiteral("Peso Líquido (em kg)"));
        g.wCampo(dfe::tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0, v.pesoB.ToDouble(),
                 QStringLiteral("Peso Bruto (em kg)"));
        // Seals are children of their volume, so this call has to stay ahead of the closing tag.
        // It passes the position, not the item, because GerarLacres looks the volume up again in
        // the document.
        GerarLacres(j);
        g.wGrupo(QStringLiteral("/vol"));
    }
}

// The argument is the position of a volume in Transp.Vol and must be an existing one; GerarVol
// supplies its loop index. A volume without seals adds nothing.
void TNFeW::GerarLacres(int i)
{
    const TLacresCollection& lista = FNFe.Transp.Vol.Items(i).Lacres;
    for (int j = 0; j < lista.Count(); ++j) {
        FGerador.wGrupo(QStringLiteral("lacres"), GrupoTxt::Lacres);
        FGerador.wCampo(dfe::tcStr, QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1, lista.Items(j).nLacre,
                        QStringLiteral("Número dos Lacres"));
        FGerador.wGrupo(QStringLiteral("/lacres"));
    }
}

// Billing consists of an invoice part and a list of installments, and either is enough for the
// cobr group.
void TNFeW::GerarCobr()
{
    const TCobr& c = FNFe.Cobr;
    // The result is used twice, for the outer group and for the invoice inside it. With
    // installments but no invoice data, cobr holds only dup groups and no empty fat.
    const bool fatura = !Vazio(c.Fat.nFat) || c.Fat.vOrig > 0 || c.Fat.vDesc > 0 || c.Fat.vLiq > 0;
    if (!fatura && c.Dup.Count() == 0) return;
    FGerador.wGrupo(QStringLiteral("cobr"), GrupoTxt::Cobr);
    if (fatura) GerarFat();
    GerarDup();
    FGerador.wGrupo(QStringLiteral("/cobr"));
}

void TNFeW::GerarFat()
{
    const TFat& f = FNFe.Cobr.Fat;
    // The conditional applies to the whole conjunction, so the result is 1 only when the option is
    // set and the layout is at least 4.00. With the option set on a 3.10 document it stays 0.
    const int ocorrencias = FOpcoes.CamposFatObrigatorios && VersaoMinima(4.00) ? 1 : 0;
    FGerador.wGrupo(QStringLiteral("fat"), GrupoTxt::Fat);
    FGerador.wCampo(dfe::tcStr, QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, ocorrencias, f.nFat,
                    QStringLiteral("Número da fatura"));
    wMoney(QStringLiteral("Y04"), QStringLiteral("vOrig"), ocorrencias, f.vOrig,
           QStringLiteral("Valor Original da Fatura"));
    wMoney(QStringLiteral("Y05"), QStringLiteral("vDesc"), ocorrencias, f.vDesc, QStringLiteral("Valor do desconto"));
    wMoney(QStringLiteral("Y06"), QStringLiteral("vLiq"), ocorrencias, f.vLiq,
           QStringLiteral("Valor Líquido da Fatura"));
    FGerador.wGrupo(QStringLiteral("/fat"));
}

// Writes one dup for each installment straight into the cobr group opened by GerarCobr. The amount
// is required in every layout.
void TNFeW::GerarDup()
{
    const TDupCollection& lista = FNFe.Cobr.Dup;
    // Number and due date become required with layout 4.00; in earlier ones both are passed as
    // optional.
    const int ocorrencias = VersaoMinima(4.00) ? 1 : 0;
    dfe::TGerador& g = FGerador;
    for (int j = 0; j < lista.Count(); ++j) {
        const TDupCollectionItem& d = lista.Items(j);
        g.wGrupo(QStringLiteral("dup"), GrupoTxt::Dup);
        g.wCampo(dfe::tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, ocorrencias, d.nDup,
                 QStringLiteral("Número da duplicata"));
        g.wCampo(dfe::tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, ocorrencias, d.dVenc,
                 QStringLiteral("Data de vencimento"));
        wMoney(QStringLiteral("Y10"), QStringLiteral("vDup"), 1, d.vDup, QStringLiteral("Valor da duplicata"));
        g.wGrupo(QStringLiteral("/dup"));
    }
    // The limit is checked after the loop here, so its message follows those about the single
    // installments.
    wLimite(lista.Count(), 120, QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"));
}

// Writes the payments in one of two shapes. Before 4.00 each payment is a pag group of its own;
// from 4.00 on, a single pag wraps one detPag for each payment. Two payments thus give two pag
// groups, or one pag with two detPag. For the means fpOutro in 4.00, a description with fewer than
// two characters after trimming is replaced by "Outros", which meets the minimum length of two.
void TNFeW::GerarPag()
{
    const TpagCollection& lista = FNFe.pag;
    dfe::TGerador& g = FGerador;
    const bool v400 = VersaoMinima(4.00);
    const QString grupo = v400 ? QStringLiteral("detPag") : QStringLiteral("pag");
    // From 4.00 pag holds at least one detPag: an empty group is refused, and so is its absence.
    // A document without payment says so with tPag 90.
    if (v400 && lista.Count() == 0) {
        // The refusal comes before any tag is opened, and the return keeps an empty pag group out
        // of the output. Earlier layouts skip this branch and simply write nothing for an empty
        // list.
        Recusar(QStringLiteral("YA01a"), QStringLiteral("detPag"), QStringLiteral("Grupo Detalhamento do Pagamento"),
                QStringLiteral("Nenhuma forma de pagamento informada (para nota sem pagamento informe tPag 90 - Sem "
                               "pagamento)"));
        return;
    }
    if (v400) g.wGrupo(QStringLiteral("pag"), GrupoTxt::Pag);
    for (int j = 0; j < lista.Count(); ++j) {
        const TpagCollectionItem& p = lista.Items(j);
        // The record id follows the same version choice as the tag, so tag and record stay in
        // step. It is also needed further down, where the card fields are tied back to this
        // payment.
        const QLatin1String idPagamento = v400 ? GrupoTxt::DetPag : GrupoTxt::Pag;
        g.wGrupo(grupo, idPagamento);
        if (v400)
            g.wCampo(dfe::tcStr, QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0,
                     dfe::PaymentIndicatorToCode(p.indPag), QStringLiteral("Indicador da forma de pagamento"));
        g.wCampo(dfe::tcStr, QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1, dfe::PaymentMeansToCode(p.tPag),
                 QStringLiteral("Forma de Pagamento"));
        // The means "99" is refused without its description.
        if (v400 && p.tPag == dfe::fpOutro)
            g.wCampo(dfe::tcStr, QStringLiteral("YA02a"), QStringLiteral("xPag"), 2, 60, 1,
                     p.xPag.trimmed().size() < 2 ? QStringLiteral("Outros") : p.xPag.trimmed(),
                     QStringLiteral("Descrição do Meio de Pagamento"));
        wMoney(QStringLiteral("YA03"), QStringLiteral("vPag"), 1, p.vPag, QStringLiteral("Valor do Pagamento"));
        // Only credit and debit cards can have a card group; card data stored with another means
        // of payment is not written.
        const bool cartao = p.tPag == dfe::fpCartaoCredito || p.tPag == dfe::fpCartaoDebito;
        // The CNPJ or a known integration type is enough. If the CNPJ alone opens the group,
        // tpIntegra is still passed as required.
        if (cartao && (!p.CNPJ.isEmpty() || p.tpIntegra != dfe::tiNaoInformado)) {
            g.wGrupo(QStringLiteral("card"), QStringLiteral("YA04"));
            // The card's fields belong to the payment's TXT record, where tpIntegra is named Card.
            g.IDNivel = QString(idPagamento).toUpper();
            g.wCampo(dfe::tcStr, QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1,
                     dfe::PaymentIntegrationToCode(p.tpIntegra), QStringLiteral("Tipo de Integração para pagamento"));
            // Adds the same code a second time under the name Card, for the text record only; the
            // document element is the tpIntegra written just above.
            g.gtCampo(QStringLiteral("Card"), dfe::PaymentIntegrationToCode(p.tpIntegra));
            // Brand and authorization number depend on the CNPJ. With only the integration type
            // known, the card group holds tpIntegra and nothing else.
            if (!p.CNPJ.isEmpty()) {
                g.wCampo(dfe::tcStr, QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, p.CNPJ,
                         QStringLiteral("CNPJ(MF)"));
                g.wCampo(dfe::tcStr, QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0,
                         dfe::CardBrandToCode(p.tBand), QStringLiteral("Bandeira da Operadora de Cartão"));
                g.wCampo(dfe::tcStr, QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 20, 0, p.cAut,
                         QStringLiteral("Número da Autorização"));
            }
            g.wGrupo(QStringLiteral("/card"));
        }
        g.wGrupo(QLatin1Char('/') + grupo);
    }
    // The change belongs to the payments as a whole: it is stored on the collection, not on an
    // entry, and is written once after the last detPag while pag is still open. It needs a record
    // of its own, because the record in use at this point is that of the last payment.
    if (v400) {
        g.gtNivel(GrupoTxt::Troco);
        wMoney(QStringLiteral("YA09"), QStringLiteral("vTroco"), 0, lista.vTroco, QStringLiteral("Valor do troco"));
        g.wGrupo(QStringLiteral("/pag"));
    }
    wLimite(lista.Count(), 100, QStringLiteral("YA01"), QStringLiteral("pag"), QString());
}

} // namespace nfe
