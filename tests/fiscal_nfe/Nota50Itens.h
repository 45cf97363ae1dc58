#pragma once
// The 50-item NF-e of the fiscal benchmark, shared with the tests that check its totals.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

namespace nfe {

inline void PreencherNota50Itens(TNFe& n)
{
    const rtl::TDateTime emissao = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);
    n.infNFe.SetVersao(4.00);
    n.infNFe.ID = "NFe" + dfe::BuildAccessKey(35, emissao, "11222333000181", 1, 1, 1, 24681357, 55);
    TIde& ide = n.Ide;
    ide.cUF = 35;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 1;
    ide.dEmi = emissao;
    ide.tpNF = tnSaida;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.verProc = "Mirav 1.0";
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    n.Emit.CNPJCPF = "11222333000181";
    n.Emit.xNome = "Empresa Teste Ltda";
    n.Emit.EnderEmit.xLgr = "Rua das Flores";
    n.Emit.EnderEmit.nro = "100";
    n.Emit.EnderEmit.xBairro = "Centro";
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = "Sao Paulo";
    n.Emit.EnderEmit.UF = "SP";
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.IE = "123456789110";
    n.Dest.CNPJCPF = "11144477735";
    n.Dest.xNome = "Cliente Final";
    n.Dest.EnderDest.xLgr = "Avenida Brasil";
    n.Dest.EnderDest.nro = "2000";
    n.Dest.EnderDest.xBairro = "Jardins";
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.xMun = "Sao Paulo";
    n.Dest.EnderDest.UF = "SP";
    n.Dest.indIEDest = inNaoContribuinte;
    // PIS and COFINS held as computed, to four decimals (0,033 x v leaves half cents); the writer
    // prints each item to the cent and the totals are the sums of those printed values (the
    // authority compares them cent for cent), never a rounding of the unrounded sum (58,575).
    for (int i = 1; i <= 50; ++i) {
        TDetCollectionItem& d = n.Det.New();
        TProd& p = d.Prod;
        const rtl::Currency valor(10 + i);
        const rtl::Currency base = valor * rtl::Currency(2);
        p.nItem = i;
        p.cProd = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        p.cEAN = "SEM GTIN";
        p.xProd = QStringLiteral("Produto de teste número %1").arg(i);
        p.NCM = "22030000";
        p.CFOP = "5102";
        p.uCom = "UN";
        p.qCom = 2;
        p.vUnCom = valor.ToDouble();
        p.vProd = base;
        p.cEANTrib = "SEM GTIN";
        p.uTrib = "UN";
        p.qTrib = 2;
        p.vUnTrib = valor.ToDouble();
        p.IndTot = itSomaTotalNFe;
        TICMS& icms = d.Imposto.ICMS;
        icms.CST = cst00;
        icms.modBC = dbiValorOperacao;
        icms.vBC = base;
        icms.pICMS = 18;
        icms.vICMS = rtl::RoundCents(base * icms.pICMS / rtl::Currency(100));
        d.Imposto.PIS.CST = pis01;
        d.Imposto.PIS.vBC = base;
        d.Imposto.PIS.pPIS = 1.65;
        d.Imposto.PIS.vPIS = base * d.Imposto.PIS.pPIS / rtl::Currency(100);
        d.Imposto.COFINS.CST = cof01;
        d.Imposto.COFINS.vBC = base;
        d.Imposto.COFINS.pCOFINS = 7.6;
        d.Imposto.COFINS.vCOFINS = base * d.Imposto.COFINS.pCOFINS / rtl::Currency(100);
    }
    SomarTotaisNFe(n);
    n.Transp.modFrete = mfSemFrete;
    TpagCollectionItem& pg = n.pag.New();
    pg.indPag = ipVista;
    pg.tPag = fpDinheiro;
    pg.vPag = n.Total.ICMSTot.vNF;
}

} // namespace nfe
