// The item's tax groups besides ICMS: IPI, II, PIS, PIS-ST, COFINS, COFINS-ST, ISSQN, the
// destination-state ICMS and the returned-goods tax.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"

#include <cstring>
#include <deque>
#include <iterator>

namespace nfe {

namespace {

const QString kDescVBC = QStringLiteral("Valor da BC do ICMS");
const QString kDescQBCProd = QStringLiteral("BC da CIDE");
const QString kDescVAliqProd = QStringLiteral("Valor da alíquota (em reais)");
const QString kDescCST = QStringLiteral("Código da situação tributária");

bool IpiTributado(TdfeCstIpi cst) { return cst == ipi00 || cst == ipi49 || cst == ipi50 || cst == ipi99; }

// The PIS and COFINS codes share their numbers; the variant is chosen on the code text.
enum TVariante { vAliq, vQtde, vNT, vOutr };

TVariante Variante(const QString& cst)
{
    const int n = cst.toInt();
    if (n == 1 || n == 2) return vAliq;
    if (n == 3) return vQtde;
    if (n >= 4 && n <= 9) return vNT;
    return vOutr;
}

bool CstSempreNaNFCe(const QString& cst)
{
    const int n = cst.toInt();
    return (n >= 4 && n <= 9) || n == 49 || n == 99;
}

} // namespace

void TNFeW::GerarIPI(int i)
{
    if (FNFe.Ide.modelo != 55) return;
    TIPI& ipi = FNFe.Det.Items(i).Imposto.IPI;
    dfe::TGerador& g = FGerador;
    const bool tributado = IpiTributado(ipi.CST);
    if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0 && ipi.pIPI == 0 &&
        ipi.vIPI == 0)
        return;

    g.wGrupo(QStringLiteral("IPI"), GrupoTxt::IPI);
    if (!VersaoMinima(4.00))
        g.wCampo(dfe::tcStr, QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
                 QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas"));
    g.wCampo(dfe::tcStr, QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
             QStringLiteral("CNPJ do produtor da mercadoria, quando diferente do emitente"));
    g.wCampo(dfe::tcStr, QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo,
             QStringLiteral("Código do selo"));
    g.wCampo(dfe::tcInt, QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
             QStringLiteral("Quantidade de selo de controle"));
    if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");
    g.wCampo(dfe::tcStr, QStringLiteral("O06"), QStringLiteral("cEnq"), 3, 3, 1, ipi.cEnq,
             QStringLiteral("Código de Enquadramento Legal do IPI"));
    const QString cst = dfe::IpiCstToCode(ipi.CST);
    if (!tributado) {
        g.wGrupo(QStringLiteral("IPINT"), GrupoTxt::IPINT);
        g.wCampo(dfe::tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST);
        g.wGrupo(QStringLiteral("/IPINT"));
    } else {
        const bool porUnidade = ipi.qUnid + ipi.vUnid > 0;
        if (ipi.vBC + ipi.pIPI > 0 && porUnidade)
            g.wAlerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), QStringLiteral("IPI Tributável"),
                      QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e "
                                     "<vUnid>"));
        g.wGrupo(QStringLiteral("IPITrib"), GrupoTxt::IPITrib);
        g.wCampo(dfe::tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, cst, kDescCST);
        if (porUnidade) {
            g.wCampo(dfe::tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, ipi.qUnid.ToDouble(),
                     QStringLiteral("Quantidade total na unidade padrão para tributação (somente para os produtos "
                                    "tributados por unidade)"));
            g.wCampo(dfe::tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, ipi.vUnid.ToDouble(),
                     QStringLiteral("Valor por Unidade Tributável"));
        } else {
            wMoney(QStringLiteral("O10"), QStringLiteral("vBC"), 1, ipi.vBC, kDescVBC);
            wRate(QStringLiteral("O13"), QStringLiteral("pIPI"), 1, ipi.pIPI, QStringLiteral("Alíquota do IPI"));
        }
        wMoney(QStringLiteral("O14"), QStringLiteral("vIPI"), 1, ipi.vIPI,
               QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
        g.wGrupo(QStringLiteral("/IPITrib"));
    }
    g.wGrupo(QStringLiteral("/IPI"));
}

void TNFeW::GerarII(int i)
{
    const TDetCollectionItem& det = FNFe.Det.Items(i);
    const TII& ii = det.Imposto.II;
    if (!(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || det.Prod.CFOP.startsWith(QLatin1Char('3'))))
        return;
    FGerador.wGrupo(QStringLiteral("II"), GrupoTxt::II);
    wMoney(QStringLiteral("P02"), QStringLiteral("vBC"), 1, ii.vBc, kDescVBC);
    wMoney(QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, ii.vDespAdu,
           QStringLiteral("Valor das despesas aduaneiras"));
    wMoney(QStringLiteral("P04"), QStringLiteral("vII"), 1, ii.vII, QStringLiteral("Valor do Imposto de Importação"));
    wMoney(QStringLiteral("P04"), QStringLiteral("vIOF"), 1, ii.vIOF,
           QStringLiteral("Valor do Imposto sobre operações Financeiras"));
    FGerador.wGrupo(QStringLiteral("/II"));
}

// PIS and COFINS (and their ST groups) are the same groups under other tags, ids and texts.
struct TContribuicao {
    QString grupo;             // "PIS" / "COFINS"
    QString tagAliq, tagValor; // "pPIS", "vPIS" / "pCOFINS", "vCOFINS"
    QString descAliq, descValor, descOutr, descST;
    QString idValor, idQBCProd, idVAliqProd; // their numbers differ between the two groups
    QChar letra, letraST;                    // 'Q', 'R' / 'S', 'T'
    QString cst;
    rtl::Currency vBC, pAliq, vValor, qBCProd, vAliqProd;
};

namespace {

// The ids and group names of PIS or COFINS, made once: they repeat on every item.
struct TNomesContribuicao {
    QChar letra;
    QString grupo;
    QString ids[9];            // letra + "01" ... "08"
    QString abre[5], fecha[5]; // by TNomeGrupo, and their closings
};

// The group's own name and its variants' (grupo + "Aliq" ...), in this order.
enum TNomeGrupo { ngGrupo, ngAliq, ngQtde, ngNT, ngOutr };
const QString kVariantes[5] = {QString(), QStringLiteral("Aliq"), QStringLiteral("Qtde"), QStringLiteral("NT"),
                               QStringLiteral("Outr")};

const TNomesContribuicao& NomesContribuicao(const TContribuicao& c)
{
    thread_local std::deque<TNomesContribuicao> feitos;
    for (const TNomesContribuicao& f : feitos)
        if (f.letra == c.letra && f.grupo == c.grupo) return f;
    TNomesContribuicao& f = feitos.emplace_back();
    f.letra = c.letra;
    f.grupo = c.grupo;
    for (int k = 1; k < 9; ++k) f.ids[k] = c.letra + QString::number(k).rightJustified(2, QLatin1Char('0'));
    for (int k = 0; k < 5; ++k) {
        f.abre[k] = c.grupo + kVariantes[k];
        f.fecha[k] = QLatin1Char('/') + f.abre[k];
    }
    return f;
}

} // namespace

void TNFeW::GerarContribuicao(const TContribuicao& c)
{
    if (FNFe.Ide.modelo != 55 && c.vBC == 0 && c.pAliq == 0 && c.vValor == 0 && c.qBCProd == 0 && c.vAliqProd == 0 &&
        !CstSempreNaNFCe(c.cst))
        return;
    dfe::TGerador& g = FGerador;
    const TNomesContribuicao& nomes = NomesContribuicao(c);
    auto id = [&](const char* n) -> const QString& { return nomes.ids[(n[0] - '0') * 10 + n[1] - '0']; };
    auto wCST = [&]() { g.wCampo(dfe::tcStr, id("06"), QStringLiteral("CST"), 2, 2, 1, c.cst, kDescCST); };
    auto wBase = [&]() {
        wMoney(id("07"), QStringLiteral("vBC"), 1, c.vBC, kDescVBC);
        wRate(id("08"), c.tagAliq, 1, c.pAliq, c.descAliq);
    };
    auto wQtde = [&]() {
        g.wCampo(dfe::tcDe4, c.idQBCProd, QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd.ToDouble(), kDescQBCProd);
        g.wCampo(dfe::tcDe4, c.idVAliqProd, QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd.ToDouble(),
                 kDescVAliqProd);
    };
    auto wValor = [&]() { wMoney(c.idValor, c.tagValor, 1, c.vValor, c.descValor); };
    auto grupo = [&](TNomeGrupo variante, const char* n) { g.wGrupo(nomes.abre[variante], id(n)); };
    auto fim = [&](TNomeGrupo variante) { g.wGrupo(nomes.fecha[variante]); };

    grupo(ngGrupo, "01");
    switch (Variante(c.cst)) {
    case vAliq:
        grupo(ngAliq, "02");
        wCST();
        wBase();
        wValor();
        fim(ngAliq);
        break;
    case vQtde:
        grupo(ngQtde, "03");
        wCST();
        wQtde();
        wValor();
        fim(ngQtde);
        break;
    case vNT:
        grupo(ngNT, "04");
        wCST();
        fim(ngNT);
        break;
    case vOutr: {
        const bool qtde = c.qBCProd + c.vAliqProd > 0;
        if (c.vBC + c.pAliq > 0 && qtde)
            g.wAlerta(id("05"), c.grupo + QStringLiteral("Outr"), c.descOutr,
                      QStringLiteral("As TAG <vBC> e <") + c.tagAliq +
                          QStringLiteral("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
        grupo(ngOutr, "05");
        wCST();
        if (qtde) wQtde();
        else wBase();
        wValor();
        fim(ngOutr);
        break;
    }
    }
    fim(ngGrupo);
}

void TNFeW::GerarContribuicaoST(const TContribuicao& c)
{
    if (!(c.vBC > 0 || c.pAliq > 0 || c.qBCProd > 0 || c.vAliqProd > 0 || c.vValor > 0)) return;
    dfe::TGerador& g = FGerador;
    auto id = [&](const char* n) { return c.letraST + QLatin1String(n); };
    const QString grupo = c.grupo + QStringLiteral("ST");
    const bool base = c.vBC + c.pAliq > 0;
    const bool qtde = c.qBCProd + c.vAliqProd > 0;
    if (base && qtde)
        g.wAlerta(id("01"), grupo, c.descST,
                  QStringLiteral("As TAG <vBC> e <") + c.tagAliq +
                      QStringLiteral("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
    auto wValor = [&]() { wMoney(id("06"), c.tagValor, 1, c.vValor, c.descValor); };
    if (base) {
        g.wGrupo(grupo, id("01"));
        wMoney(id("02"), QStringLiteral("vBC"), 1, c.vBC, kDescVBC);
        wRate(id("03"), c.tagAliq, 1, c.pAliq, c.descAliq);
        wValor();
        g.wGrupo(QLatin1Char('/') + grupo);
    }
    if (qtde) {
        g.wGrupo(grupo, id("01"));
        g.wCampo(dfe::tcDe4, id("04"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd.ToDouble(), kDescQBCProd);
        g.wCampo(dfe::tcDe4, id("05"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd.ToDouble(), kDescVAliqProd);
        wValor();
        g.wGrupo(QLatin1Char('/') + grupo);
    }
}

namespace {

TContribuicao RotulosPIS()
{
    TContribuicao c;
    c.grupo = QStringLiteral("PIS");
    c.tagAliq = QStringLiteral("pPIS");
    c.tagValor = QStringLiteral("vPIS");
    c.descAliq = QStringLiteral("Alíquota do PIS (em percentual)");
    c.descValor = QStringLiteral("Valor do PIS");
    c.descOutr = QStringLiteral("Grupo PIS outras operações");
    c.descST = QStringLiteral("Grupo de PIS Substituição Tributária");
    c.idValor = QStringLiteral("Q09");
    c.idQBCProd = QStringLiteral("Q10");
    c.idVAliqProd = QStringLiteral("Q11");
    c.letra = QLatin1Char('Q');
    c.letraST = QLatin1Char('R');
    return c;
}

TContribuicao RotulosCOFINS()
{
    TContribuicao c;
    c.grupo = QStringLiteral("COFINS");
    c.tagAliq = QStringLiteral("pCOFINS");
    c.tagValor = QStringLiteral("vCOFINS");
    c.descAliq = QStringLiteral("Alíquota da COFINS (em percentual)");
    c.descValor = QStringLiteral("Valor do COFINS");
    c.descOutr = QStringLiteral("Grupo COFINS outras operações");
    c.descST = QStringLiteral("Grupo de COFINS Substituição Tributária");
    c.idValor = QStringLiteral("S11");
    c.idQBCProd = QStringLiteral("S09");
    c.idVAliqProd = QStringLiteral("S10");
    c.letra = QLatin1Char('S');
    c.letraST = QLatin1Char('T');
    return c;
}

} // namespace

void TNFeW::GerarPIS(int i)
{
    const TPIS& p = FNFe.Det.Items(i).Imposto.PIS;
    TContribuicao c = RotulosPIS();
    c.cst = dfe::PisCstToCode(p.CST);
    c.vBC = p.vBC;
    c.pAliq = p.pPIS;
    c.vValor = p.vPIS;
    c.qBCProd = p.qBCProd;
    c.vAliqProd = p.vAliqProd;
    GerarContribuicao(c);
}

void TNFeW::GerarPISST(int i)
{
    const TPISST& p = FNFe.Det.Items(i).Imposto.PISST;
    TContribuicao c = RotulosPIS();
    c.vBC = p.vBc;
    c.pAliq = p.pPis;
    c.vValor = p.vPIS;
    c.qBCProd = p.qBCProd;
    c.vAliqProd = p.vAliqProd;
    GerarContribuicaoST(c);
}

void TNFeW::GerarCOFINS(int i)
{
    const TCOFINS& f = FNFe.Det.Items(i).Imposto.COFINS;
    TContribuicao c = RotulosCOFINS();
    c.cst = dfe::CofinsCstToCode(f.CST);
    c.vBC = f.vBC;
    c.pAliq = f.pCOFINS;
    c.vValor = f.vCOFINS;
    c.qBCProd = f.qBCProd;
    c.vAliqProd = f.vAliqProd;
    GerarContribuicao(c);
}

void TNFeW::GerarCOFINSST(int i)
{
    const TCOFINSST& f = FNFe.Det.Items(i).Imposto.COFINSST;
    TContribuicao c = RotulosCOFINS();
    c.vBC = f.vBC;
    c.pAliq = f.pCOFINS;
    c.vValor = f.vCOFINS;
    c.qBCProd = f.qBCProd;
    c.vAliqProd = f.vAliqProd;
    GerarContribuicaoST(c);
}

void TNFeW::GerarISSQN(int i)
{
    const TISSQN& s = FNFe.Det.Items(i).Imposto.ISSQN;
    if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0 || s.cMunFG > 0 || !s.cListServ.isEmpty())) return;
    dfe::TGerador& g = FGerador;
    const bool v310 = VersaoMinima(3.10);
    g.wGrupo(QStringLiteral("ISSQN"), GrupoTxt::ISSQN);
    wMoney(QStringLiteral("U02"), QStringLiteral("vBC"), 1, s.vBC, QStringLiteral("Valor da Base de Cálculo do ISSQN"));
    wRate(QStringLiteral("U03"), QStringLiteral("vAliq"), 1, s.vAliq, QStringLiteral("Alíquota"));
    wMoney(QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, s.vISSQN,
           QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza"));
    const QString descMun = QStringLiteral("Código do Município FG");
    g.wCampo(dfe::tcInt, QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, s.cMunFG, descMun);
    if (!dfe::IsValidMunicipalityCode(s.cMunFG))
        g.wAlerta(QStringLiteral("U05"), QStringLiteral("cMunFG"), descMun, QStringLiteral("Conteúdo inválido"));
    g.wCampo(dfe::tcStr, QStringLiteral("U06"), QStringLiteral("cListServ"), v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ,
             QStringLiteral("Lista Prestação de Serviços"));
    if (VersaoMinima(2.00) && !VersaoMinima(3.00))
        g.wCampo(dfe::tcStr, QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1,
                 dfe::IssTaxSituationToCode(s.cSitTrib), QStringLiteral("Código de Tributação do ISSQN"));
    if (v310) {
        wMoney(QStringLiteral("U07"), QStringLiteral("vDeducao"), 0, s.vDeducao, QStringLiteral("Valor da Dedução"));
        wMoney(QStringLiteral("U08"), QStringLiteral("vOutro"), 0, s.vOutro, QStringLiteral("Valor Outras Deduções"));
        wMoney(QStringLiteral("U09"), QStringLiteral("vDescIncond"), 0, s.vDescIncond,
               QStringLiteral("Valor Desconto Incondicionado"));
        wMoney(QStringLiteral("U10"), QStringLiteral("vDescCond"), 0, s.vDescCond,
               QStringLiteral("Valor Desconto Condicionado"));
        wMoney(QStringLiteral("U12"), QStringLiteral("vISSRet"), 0, s.vISSRet, QStringLiteral("Valor Retenção ISS"));
        g.wCampo(dfe::tcStr, QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1,
                 dfe::IssEnforceabilityToCode(s.indISS), QStringLiteral("Indicador da Exigibilidade do ISS"));
        g.wCampo(dfe::tcStr, QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, s.cServico,
                 QStringLiteral("Código do Serviço"));
        g.wCampo(dfe::tcInt, QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, s.cMun,
                 QStringLiteral("Código do Município"));
        g.wCampo(dfe::tcInt, QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, s.cPais,
                 QStringLiteral("Código do País"));
        g.wCampo(dfe::tcStr, QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, s.nProcesso,
                 QStringLiteral("Número do Processo"));
        g.wCampo(dfe::tcStr, QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1,
                 dfe::TaxIncentiveToCode(s.indIncentivo), QStringLiteral("Indicador de Incentivo Fiscal"));
    }
    g.wGrupo(QStringLiteral("/ISSQN"));
}

void TNFeW::GerarICMSUFDest(int i)
{
    const TICMSUFDest& d = FNFe.Det.Items(i).Imposto.ICMSUFDest;
    FGerador.wGrupo(QStringLiteral("ICMSUFDest"), GrupoTxt::ICMSUFDest);
    wMoney(QStringLiteral("NA03"), QStringLiteral("vBCUFDest"), 1, d.vBCUFDest,
           QStringLiteral("Valor da BC do ICMS na UF do destinatário"));
    if (VersaoMinima(4.00))
        wMoney(QStringLiteral("NA04"), QStringLiteral("vBCFCPUFDest"), 1, d.vBCFCPUFDest,
               QStringLiteral("Valor da BC do FCP na UF do destinatário"));
    wRate(QStringLiteral("NA05"), QStringLiteral("pFCPUFDest"), 1, d.pFCPUFDest,
          QStringLiteral("Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wRate(QStringLiteral("NA07"), QStringLiteral("pICMSUFDest"), 1, d.pICMSUFDest,
          QStringLiteral("Alíquota interna da UF do destinatário"));
    wRate2(QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, d.pICMSInter,
           QStringLiteral("Alíquota interestadual das UF envolvidas"));
    wRate(QStringLiteral("NA11"), QStringLiteral("pICMSInterPart"), 1, d.pICMSInterPart,
          QStringLiteral("Percentual provisório de partilha entre os Estados"));
    wMoney(QStringLiteral("NA13"), QStringLiteral("vFCPUFDest"), 1, d.vFCPUFDest,
           QStringLiteral("Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wMoney(QStringLiteral("NA15"), QStringLiteral("vICMSUFDest"), 1, d.vICMSUFDest,
           QStringLiteral("Valor do ICMS de partilha para a UF do destinatário"));
    wMoney(QStringLiteral("NA17"), QStringLiteral("vICMSUFRemet"), 1, d.vICMSUFRemet,
           QStringLiteral("Valor do ICMS de partilha para a UF do remetente"));
    FGerador.wGrupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::GerarImpostoDevol(int i)
{
    const TDetCollectionItem& det = FNFe.Det.Items(i);
    FGerador.wGrupo(QStringLiteral("impostoDevol"), GrupoTxt::ImpostoDevol);
    wRate2(QStringLiteral("U51"), QStringLiteral("pDevol"), 1, det.pDevol,
           QStringLiteral("Percentual da Mercadoria Devolvida"));
    FGerador.wGrupo(QStringLiteral("IPI"), QStringLiteral("U60"));
    FGerador.IDNivel = QString(GrupoTxt::ImpostoDevol).toUpper(); // vIPIDevol shares the record of pDevol
    wMoney(QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, det.vIPIDevol,
           QStringLiteral("Valor do IPI Devolvido"));
    FGerador.wGrupo(QStringLiteral("/IPI"));
    FGerador.wGrupo(QStringLiteral("/impostoDevol"));
}

} // namespace nfe
