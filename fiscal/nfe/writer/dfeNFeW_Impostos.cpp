// The item's tax groups besides ICMS: IPI, II, PIS, PIS-ST, COFINS, COFINS-ST, ISSQN, the
// destination-state ICMS and the returned-goods tax.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"

namespace nfe {

namespace {

const QString kDescVBC = QStringLiteral("Valor da BC do ICMS");
const QString kDescQBCProd = QStringLiteral("BC da CIDE");
const QString kDescVAliqProd = QStringLiteral("Valor da alíquota (em reais)");
const QString kDescCST = QStringLiteral("Código da situação tributária");

bool IpiTributado(TdfeCstIpi cst) {
    return cst == ipi00 || cst == ipi49 || cst == ipi50 || cst == ipi99;
}

// The PIS and COFINS codes share their numbers; the variant is chosen on the code text.
enum TVariante { vAliq, vQtde, vNT, vOutr };

TVariante Variante(const QString& cst) {
    const int n = cst.toInt();
    if (n == 1 || n == 2) return vAliq;
    if (n == 3) return vQtde;
    if (n >= 4 && n <= 9) return vNT;
    return vOutr;
}

bool CstSempreNaNFCe(const QString& cst) {
    const int n = cst.toInt();
    return (n >= 4 && n <= 9) || n == 49 || n == 99;
}

} // namespace

void TNFeW::GerarIPI(int i) {
    if (FNFe.Ide.modelo != 55) return;
    TIPI& ipi = FNFe.Det.Items(i).Imposto.IPI;
    dfe::TGerador& g = FGerador;
    const bool tributado = IpiTributado(ipi.CST);
    if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0 &&
        ipi.pIPI == 0 && ipi.vIPI == 0)
        return;

    g.wGrupo(QStringLiteral("IPI"), QStringLiteral("O01"));
    if (!VersaoMinima(4.00))
        g.wCampo(dfe::tcStr, QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
                 S("Classe de enquadramento do IPI para Cigarros e Bebidas"));
    g.wCampo(dfe::tcStr, QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
             S("CNPJ do produtor da mercadoria, quando diferente do emitente"));
    g.wCampo(dfe::tcStr, QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo, S("Código do selo"));
    g.wCampo(dfe::tcInt, QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
             S("Quantidade de selo de controle"));
    if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");
    g.wCampo(dfe::tcStr, QStringLiteral("O06"), QStringLiteral("cEnq"), 3, 3, 1, ipi.cEnq,
             S("Código de Enquadramento Legal do IPI"));
    const QString cst = dfe::IpiCstToCode(ipi.CST);
    if (!tributado) {
        g.wGrupo(QStringLiteral("IPINT"), QStringLiteral("O08"));
        g.wCampo(dfe::tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST);
        g.wGrupo(QStringLiteral("/IPINT"));
    } else {
        const bool porUnidade = ipi.qUnid + ipi.vUnid > 0;
        if (ipi.vBC + ipi.pIPI > 0 && porUnidade)
            g.wAlerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), S("IPI Tributável"),
                      S("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e "
                        "<vUnid>"));
        g.wGrupo(QStringLiteral("IPITrib"), QStringLiteral("O07"));
        g.wCampo(dfe::tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST);
        if (porUnidade) {
            g.wCampo(dfe::tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, ipi.qUnid.ToDouble(),
                     S("Quantidade total na unidade padrão para tributação (somente para os produtos "
                       "tributados por unidade)"));
            g.wCampo(dfe::tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, ipi.vUnid.ToDouble(),
                     S("Valor por Unidade Tributável"));
        } else {
            wMoney(QStringLiteral("O10"), QStringLiteral("vBC"), 1, ipi.vBC, kDescVBC);
            wRate(QStringLiteral("O13"), QStringLiteral("pIPI"), 1, ipi.pIPI, S("Alíquota do IPI"));
        }
        wMoney(QStringLiteral("O14"), QStringLiteral("vIPI"), 1, ipi.vIPI,
               S("Valor do Imposto sobre Produtos Industrializados"));
        g.wGrupo(QStringLiteral("/IPITrib"));
    }
    g.wGrupo(QStringLiteral("/IPI"));
}

void TNFeW::GerarII(int i) {
    const TDetCollectionItem& det = FNFe.Det.Items(i);
    const TII& ii = det.Imposto.II;
    if (!(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 ||
          det.Prod.CFOP.startsWith(QLatin1Char('3'))))
        return;
    FGerador.wGrupo(QStringLiteral("II"), QStringLiteral("P01"));
    wMoney(QStringLiteral("P02"), QStringLiteral("vBC"), 1, ii.vBc, kDescVBC);
    wMoney(QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, ii.vDespAdu, S("Valor das despesas aduaneiras"));
    wMoney(QStringLiteral("P04"), QStringLiteral("vII"), 1, ii.vII, S("Valor do Imposto de Importação"));
    wMoney(QStringLiteral("P04"), QStringLiteral("vIOF"), 1, ii.vIOF,
           S("Valor do Imposto sobre operações Financeiras"));
    FGerador.wGrupo(QStringLiteral("/II"));
}

void TNFeW::GerarPIS(int i) {
    const TPIS& p = FNFe.Det.Items(i).Imposto.PIS;
    const QString cst = dfe::PisCstToCode(p.CST);
    if (FNFe.Ide.modelo != 55 && p.vBC == 0 && p.pPIS == 0 && p.vPIS == 0 && p.qBCProd == 0 &&
        p.vAliqProd == 0 && !CstSempreNaNFCe(cst))
        return;
    dfe::TGerador& g = FGerador;
    auto wCST = [&]() { g.wCampo(dfe::tcStr, QStringLiteral("Q06"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST); };
    auto wBase = [&]() {
        wMoney(QStringLiteral("Q07"), QStringLiteral("vBC"), 1, p.vBC, kDescVBC);
        wRate(QStringLiteral("Q08"), QStringLiteral("pPIS"), 1, p.pPIS, S("Alíquota do PIS (em percentual)"));
    };
    auto wQtde = [&]() {
        g.wCampo(dfe::tcDe4, QStringLiteral("Q10"), QStringLiteral("qBCProd"), 1, 16, 1, p.qBCProd.ToDouble(),
                 kDescQBCProd);
        g.wCampo(dfe::tcDe4, QStringLiteral("Q11"), QStringLiteral("vAliqProd"), 1, 15, 1, p.vAliqProd.ToDouble(),
                 kDescVAliqProd);
    };
    auto wValor = [&]() { wMoney(QStringLiteral("Q09"), QStringLiteral("vPIS"), 1, p.vPIS, S("Valor do PIS")); };

    g.wGrupo(QStringLiteral("PIS"), QStringLiteral("Q01"));
    switch (Variante(cst)) {
    case vAliq:
        g.wGrupo(QStringLiteral("PISAliq"), QStringLiteral("Q02"));
        wCST();
        wBase();
        wValor();
        g.wGrupo(QStringLiteral("/PISAliq"));
        break;
    case vQtde:
        g.wGrupo(QStringLiteral("PISQtde"), QStringLiteral("Q03"));
        wCST();
        wQtde();
        wValor();
        g.wGrupo(QStringLiteral("/PISQtde"));
        break;
    case vNT:
        g.wGrupo(QStringLiteral("PISNT"), QStringLiteral("Q04"));
        wCST();
        g.wGrupo(QStringLiteral("/PISNT"));
        break;
    case vOutr: {
        const bool qtde = p.qBCProd + p.vAliqProd > 0;
        if (p.vBC + p.pPIS > 0 && qtde)
            g.wAlerta(QStringLiteral("Q05"), QStringLiteral("PISOutr"), S("Grupo PIS outras operações"),
                      S("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                        "<vAliqProd>"));
        g.wGrupo(QStringLiteral("PISOutr"), QStringLiteral("Q05"));
        wCST();
        if (qtde)
            wQtde();
        else
            wBase();
        wValor();
        g.wGrupo(QStringLiteral("/PISOutr"));
        break;
    }
    }
    g.wGrupo(QStringLiteral("/PIS"));
}

void TNFeW::GerarPISST(int i) {
    const TPISST& p = FNFe.Det.Items(i).Imposto.PISST;
    if (!(p.vBc > 0 || p.pPis > 0 || p.qBCProd > 0 || p.vAliqProd > 0 || p.vPIS > 0)) return;
    dfe::TGerador& g = FGerador;
    const bool base = p.vBc + p.pPis > 0;
    const bool qtde = p.qBCProd + p.vAliqProd > 0;
    if (base && qtde)
        g.wAlerta(QStringLiteral("R01"), QStringLiteral("PISST"), S("Grupo de PIS Substituição Tributária"),
                  S("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                    "<vAliqProd>"));
    auto wValor = [&]() { wMoney(QStringLiteral("R06"), QStringLiteral("vPIS"), 1, p.vPIS, S("Valor do PIS")); };
    if (base) {
        g.wGrupo(QStringLiteral("PISST"), QStringLiteral("R01"));
        wMoney(QStringLiteral("R02"), QStringLiteral("vBC"), 1, p.vBc, kDescVBC);
        wRate(QStringLiteral("R03"), QStringLiteral("pPIS"), 1, p.pPis, S("Alíquota do PIS (em percentual)"));
        wValor();
        g.wGrupo(QStringLiteral("/PISST"));
    }
    if (qtde) {
        g.wGrupo(QStringLiteral("PISST"), QStringLiteral("R01"));
        g.wCampo(dfe::tcDe4, QStringLiteral("R04"), QStringLiteral("qBCProd"), 1, 16, 1, p.qBCProd.ToDouble(),
                 kDescQBCProd);
        g.wCampo(dfe::tcDe4, QStringLiteral("R05"), QStringLiteral("vAliqProd"), 1, 15, 1, p.vAliqProd.ToDouble(),
                 kDescVAliqProd);
        wValor();
        g.wGrupo(QStringLiteral("/PISST"));
    }
}

void TNFeW::GerarCOFINS(int i) {
    const TCOFINS& c = FNFe.Det.Items(i).Imposto.COFINS;
    const QString cst = dfe::CofinsCstToCode(c.CST);
    if (FNFe.Ide.modelo != 55 && c.vBC == 0 && c.pCOFINS == 0 && c.vCOFINS == 0 && c.qBCProd == 0 &&
        c.vAliqProd == 0 && !CstSempreNaNFCe(cst))
        return;
    dfe::TGerador& g = FGerador;
    auto wCST = [&]() { g.wCampo(dfe::tcStr, QStringLiteral("S06"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST); };
    auto wBase = [&]() {
        wMoney(QStringLiteral("S07"), QStringLiteral("vBC"), 1, c.vBC, kDescVBC);
        wRate(QStringLiteral("S08"), QStringLiteral("pCOFINS"), 1, c.pCOFINS,
              S("Alíquota da COFINS (em percentual)"));
    };
    auto wQtde = [&]() {
        g.wCampo(dfe::tcDe4, QStringLiteral("S09"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd.ToDouble(),
                 kDescQBCProd);
        g.wCampo(dfe::tcDe4, QStringLiteral("S10"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd.ToDouble(),
                 kDescVAliqProd);
    };
    auto wValor = [&]() {
        wMoney(QStringLiteral("S11"), QStringLiteral("vCOFINS"), 1, c.vCOFINS, S("Valor do COFINS"));
    };

    g.wGrupo(QStringLiteral("COFINS"), QStringLiteral("S01"));
    switch (Variante(cst)) {
    case vAliq:
        g.wGrupo(QStringLiteral("COFINSAliq"), QStringLiteral("S02"));
        wCST();
        wBase();
        wValor();
        g.wGrupo(QStringLiteral("/COFINSAliq"));
        break;
    case vQtde:
        g.wGrupo(QStringLiteral("COFINSQtde"), QStringLiteral("S03"));
        wCST();
        wQtde();
        wValor();
        g.wGrupo(QStringLiteral("/COFINSQtde"));
        break;
    case vNT:
        g.wGrupo(QStringLiteral("COFINSNT"), QStringLiteral("S04"));
        wCST();
        g.wGrupo(QStringLiteral("/COFINSNT"));
        break;
    case vOutr: {
        const bool qtde = c.qBCProd + c.vAliqProd > 0;
        if (c.vBC + c.pCOFINS > 0 && qtde)
            g.wAlerta(QStringLiteral("S05"), QStringLiteral("COFINSOutr"), S("Grupo COFINS outras operações"),
                      S("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                        "<vAliqProd>"));
        g.wGrupo(QStringLiteral("COFINSOutr"), QStringLiteral("S05"));
        wCST();
        if (qtde)
            wQtde();
        else
            wBase();
        wValor();
        g.wGrupo(QStringLiteral("/COFINSOutr"));
        break;
    }
    }
    g.wGrupo(QStringLiteral("/COFINS"));
}

void TNFeW::GerarCOFINSST(int i) {
    const TCOFINSST& c = FNFe.Det.Items(i).Imposto.COFINSST;
    if (!(c.vBC > 0 || c.pCOFINS > 0 || c.qBCProd > 0 || c.vAliqProd > 0 || c.vCOFINS > 0)) return;
    dfe::TGerador& g = FGerador;
    const bool base = c.vBC + c.pCOFINS > 0;
    const bool qtde = c.qBCProd + c.vAliqProd > 0;
    if (base && qtde)
        g.wAlerta(QStringLiteral("T01"), QStringLiteral("COFINSST"), S("Grupo de COFINS Substituição Tributária"),
                  S("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                    "<vAliqProd>"));
    auto wValor = [&]() {
        wMoney(QStringLiteral("T06"), QStringLiteral("vCOFINS"), 1, c.vCOFINS, S("Valor do COFINS"));
    };
    if (base) {
        g.wGrupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
        wMoney(QStringLiteral("T02"), QStringLiteral("vBC"), 1, c.vBC, kDescVBC);
        wRate(QStringLiteral("T03"), QStringLiteral("pCOFINS"), 1, c.pCOFINS,
              S("Alíquota da COFINS (em percentual)"));
        wValor();
        g.wGrupo(QStringLiteral("/COFINSST"));
    }
    if (qtde) {
        g.wGrupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
        g.wCampo(dfe::tcDe4, QStringLiteral("T04"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd.ToDouble(),
                 kDescQBCProd);
        g.wCampo(dfe::tcDe4, QStringLiteral("T05"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd.ToDouble(),
                 kDescVAliqProd);
        wValor();
        g.wGrupo(QStringLiteral("/COFINSST"));
    }
}

void TNFeW::GerarISSQN(int i) {
    const TISSQN& s = FNFe.Det.Items(i).Imposto.ISSQN;
    if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0 || s.cMunFG > 0 || !s.cListServ.isEmpty())) return;
    dfe::TGerador& g = FGerador;
    const bool v310 = VersaoMinima(3.10);
    g.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    wMoney(QStringLiteral("U02"), QStringLiteral("vBC"), 1, s.vBC, S("Valor da Base de Cálculo do ISSQN"));
    wRate(QStringLiteral("U03"), QStringLiteral("vAliq"), 1, s.vAliq, S("Alíquota"));
    wMoney(QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, s.vISSQN,
           S("Valor do Imposto sobre Serviço de Qualquer Natureza"));
    const QString descMun = S("Código do Município FG");
    g.wCampo(dfe::tcInt, QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, s.cMunFG, descMun);
    if (!dfe::IsValidMunicipalityCode(s.cMunFG))
        g.wAlerta(QStringLiteral("U05"), QStringLiteral("cMunFG"), descMun, S("Conteúdo inválido"));
    g.wCampo(dfe::tcStr, QStringLiteral("U06"), QStringLiteral("cListServ"), v310 ? 5 : 3, v310 ? 5 : 4, 1,
             s.cListServ, S("Lista Prestação de Serviços"));
    if (VersaoMinima(2.00) && !VersaoMinima(3.00))
        g.wCampo(dfe::tcStr, QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1,
                 dfe::IssTaxSituationToCode(s.cSitTrib), S("Código de Tributação do ISSQN"));
    if (v310) {
        wMoney(QStringLiteral("U07"), QStringLiteral("vDeducao"), 0, s.vDeducao, S("Valor da Dedução"));
        wMoney(QStringLiteral("U08"), QStringLiteral("vOutro"), 0, s.vOutro, S("Valor Outras Deduções"));
        wMoney(QStringLiteral("U09"), QStringLiteral("vDescIncond"), 0, s.vDescIncond,
               S("Valor Desconto Incondicionado"));
        wMoney(QStringLiteral("U10"), QStringLiteral("vDescCond"), 0, s.vDescCond, S("Valor Desconto Condicionado"));
        wMoney(QStringLiteral("U12"), QStringLiteral("vISSRet"), 0, s.vISSRet, S("Valor Retenção ISS"));
        g.wCampo(dfe::tcStr, QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1,
                 dfe::IssEnforceabilityToCode(s.indISS), S("Indicador da Exigibilidade do ISS"));
        g.wCampo(dfe::tcStr, QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, s.cServico,
                 S("Código do Serviço"));
        g.wCampo(dfe::tcInt, QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, s.cMun, S("Código do Município"));
        g.wCampo(dfe::tcInt, QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, s.cPais, S("Código do País"));
        g.wCampo(dfe::tcStr, QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, s.nProcesso,
                 S("Número do Processo"));
        g.wCampo(dfe::tcStr, QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1,
                 dfe::TaxIncentiveToCode(s.indIncentivo), S("Indicador de Incentivo Fiscal"));
    }
    g.wGrupo(QStringLiteral("/ISSQN"));
}

void TNFeW::GerarICMSUFDest(int i) {
    const TICMSUFDest& d = FNFe.Det.Items(i).Imposto.ICMSUFDest;
    FGerador.wGrupo(QStringLiteral("ICMSUFDest"), QStringLiteral("NA01"));
    wMoney(QStringLiteral("NA03"), QStringLiteral("vBCUFDest"), 1, d.vBCUFDest,
           S("Valor da BC do ICMS na UF do destinatário"));
    if (VersaoMinima(4.00))
        wMoney(QStringLiteral("NA04"), QStringLiteral("vBCFCPUFDest"), 1, d.vBCFCPUFDest,
               S("Valor da BC do FCP na UF do destinatário"));
    wRate(QStringLiteral("NA05"), QStringLiteral("pFCPUFDest"), 1, d.pFCPUFDest,
          S("Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wRate(QStringLiteral("NA07"), QStringLiteral("pICMSUFDest"), 1, d.pICMSUFDest,
          S("Alíquota interna da UF do destinatário"));
    wRate2(QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, d.pICMSInter,
           S("Alíquota interestadual das UF envolvidas"));
    wRate(QStringLiteral("NA11"), QStringLiteral("pICMSInterPart"), 1, d.pICMSInterPart,
          S("Percentual provisório de partilha entre os Estados"));
    wMoney(QStringLiteral("NA13"), QStringLiteral("vFCPUFDest"), 1, d.vFCPUFDest,
           S("Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wMoney(QStringLiteral("NA15"), QStringLiteral("vICMSUFDest"), 1, d.vICMSUFDest,
           S("Valor do ICMS de partilha para a UF do destinatário"));
    wMoney(QStringLiteral("NA17"), QStringLiteral("vICMSUFRemet"), 1, d.vICMSUFRemet,
           S("Valor do ICMS de partilha para a UF do remetente"));
    FGerador.wGrupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::GerarImpostoDevol(int i) {
    const TDetCollectionItem& det = FNFe.Det.Items(i);
    FGerador.wGrupo(QStringLiteral("impostoDevol"), QStringLiteral("U50"));
    wRate2(QStringLiteral("U51"), QStringLiteral("pDevol"), 1, det.pDevol, S("Percentual da Mercadoria Devolvida"));
    FGerador.wGrupo(QStringLiteral("IPI"), QStringLiteral("U60"));
    wMoney(QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, det.vIPIDevol, S("Valor do IPI Devolvido"));
    FGerador.wGrupo(QStringLiteral("/IPI"));
    FGerador.wGrupo(QStringLiteral("/impostoDevol"));
}

} // namespace nfe
