// The TXT import reader: whole documents through the writer's TXT rendering, the record rules,
// and bad input.

#include "NFeDocs.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/rvd/RvdUtil.h"

#include <QTemporaryDir>

#include <functional>

using namespace nfetest;

namespace {

// A 4.00 document with every group the TXT layout carries: each kind of referenced document, the
// issuer's and recipient's optional fields, pickup and delivery places, authorised readers, one
// item per specific product group (medicine, vehicle, weapon, fuel, RECOPI) and per tax variant,
// a service item, import, export, batches, returned tax, interstate ICMS, the totals of goods,
// services and withholdings, full transport, billing, a card and a cash payment with change, the
// observations, export, purchase and sugar-cane groups and the technical responsible.
void NFe400Completa(TNFe& n)
{
    // Starts from the basic 4.00 document, which already holds two items, one volume and one
    // payment. The Items(0) and Items(1) calls below rely on them.
    NFe400(n);
    const QString chave = Chave();
    TIde& ide = n.Ide;
    ide.dSaiEnt = kEmissao + 1;
    ide.indPres = pcInternet;
    ide.indIntermed = iiSemIntermediador;
    // One day before the issue date: these date values count in days, as the exit date of plus one
    // does above.
    ide.dhCont = kEmissao - 1;
    ide.xJust = "Falha de comunicacao com a SEFAZ";
    ide.NFref.New().refNFe = chave;
    // Each kind of reference gets an entry of its own in the list, so the kinds do not share one
    // NFref.
    TRefNF& nf = ide.NFref.New().RefNF;
    nf.cUF = 35;
    nf.AAMM = "1902";
    nf.CNPJ = "11444777000161";
    nf.modelo = 1;
    nf.serie = 2;
    nf.nNF = 3;
    // The same field holds a company or a person number. One of each makes the writer produce both
    // the CNPJ and the CPF form of this group.
    for (const char* doc : {"11444777000161", "11144477735"}) {
        TRefNFP& p = ide.NFref.New().RefNFP;
        p.cUF = 35;
        p.AAMM = "1901";
        p.CNPJCPF = doc;
        p.IE = "ISENTO";
        // Text here, leading zero included, whereas the model of RefNF above is a number.
        p.modelo = "04";
        p.serie = 1;
        p.nNF = 9;
    }
    ide.NFref.New().refCTe = Chave(57);
    TRefECF& ecf = ide.NFref.New().RefECF;
    ecf.modelo = ECFModRef2D;
    ecf.nECF = "001";
    ecf.nCOO = "000042";

    n.Emit.xFant = "Loja";
    n.Emit.IEST = "123456789";
    n.Emit.IM = "12345";
    n.Emit.CNAE = "4711302";
    n.Emit.EnderEmit.xCpl = "Sala 1";
    n.Emit.EnderEmit.fone = "1133334444";
    TAvulsa& av = n.Avulsa;
    av.CNPJ = "11444777000161";
    av.xOrgao = "Posto Fiscal";
    av.matr = "123";
    av.xAgente = "Agente";
    av.fone = "1133334444";
    av.UF = "SP";
    av.nDAR = "77";
    av.dEmi = rtl::EncodeDate(2019, 3, 4);
    av.vDAR = 5;
    av.repEmi = "Reparticao";
    av.dPag = rtl::EncodeDate(2019, 3, 4);
    TDest& d = n.Dest;
    // Replaces the recipient number of the basic document with a company's, in line with the
    // contributor status and state registration set next.
    d.CNPJCPF = "11444777000161";
    d.indIEDest = inContribuinte;
    d.IE = "123456789110";
    d.ISUF = "12345678";
    d.IM = "999";
    d.Email = "cliente@exemplo.com.br";
    // The postal code is held as an integer, so 01002-000 loses its leading zero.
    d.EnderDest.CEP = 1002000;
    d.EnderDest.fone = "1144445555";
    // The two places have different types, and a braced list needs a single one, hence the casts
    // to the shared base. Both get the same address; the document numbers differ and are set after
    // the loop.
    for (TLocal* l : {static_cast<TLocal*>(&n.Retirada), static_cast<TLocal*>(&n.Entrega)}) {
        l->xNome = "Deposito";
        l->xLgr = "Rua D";
        l->nro = "5";
        l->xCpl = "Galpao";
        l->xBairro = "Bairro";
        l->cMun = 3550308;
        l->xMun = "Sao Paulo";
        l->UF = "SP";
        l->CEP = 1003000;
        l->cPais = 1058;
        l->xPais = "BRASIL";
        l->fone = "1155556666";
        l->Email = "deposito@exemplo.com.br";
        l->IE = "123456789110";
    }
    n.Retirada.CNPJCPF = "11444777000161";
    n.Entrega.CNPJCPF = "11144477735";
    // Again one company and one person number, so that both tags of this group appear.
    n.autXML.New().CNPJCPF = "11444777000161";
    n.autXML.New().CNPJCPF = "11144477735";

    // The first item: medicine, import, export, batch, every tax group but ISSQN.
    TDetCollectionItem& a = n.Det.Items(0);
    TProd& pa = a.Prod;
    pa.CEST = "0100100";
    pa.indEscala = ieNaoRelevante;
    pa.CNPJFab = "11444777000161";
    pa.cBenef = "SP123456";
    pa.EXTIPI = "01";
    pa.vFrete = 1;
    pa.vSeg = 2;
    pa.vDesc = 3;
    pa.vOutro = 4;
    pa.xPed = "PED1";
    pa.nItemPed = "1";
    pa.nFCI = "12345678-1234-1234-1234-123456789012";
    // Two entries, because a reader that kept just the last one would otherwise go unnoticed.
    pa.NVE.New().NVE = "AA0001";
    pa.NVE.New().NVE = "AB0002";
    TDICollectionItem& di = pa.DI.New();
    di.nDi = "1234567890";
    di.dDi = rtl::EncodeDate(2019, 2, 1);
    di.xLocDesemb = "Santos";
    di.UFDesemb = "SP";
    di.dDesemb = rtl::EncodeDate(2019, 2, 2);
    di.tpViaTransp = tvMaritima;
    di.vAFRMM = 10;
    di.tpIntermedio = tiContaOrdem;
    di.CNPJ = "11444777000161";
    di.UFTerceiro = "RJ";
    di.cExportador = "EXP1";
    // The addition belongs to the import declaration just created, not to the product. In the TXT
    // this nesting survives only through the order of the records.
    TAdiCollectionItem& adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = "FAB1";
    adi.vDescDI = 1;
    adi.nDraw = "20190000001";
    // This entry has a registration number and an export key, which makes the writer add the
    // nested exportInd group the test looks for.
    TdetExportCollectionItem& ex = pa.detExport.New();
    ex.nDraw = "20190000002";
    ex.nRE = "123456789012";
    ex.chNFe = chave;
    ex.qExport = 1;
    TRastroCollectionItem& ra = pa.rastro.New();
    ra.nLote = "L1";
    ra.qLote = 1;
    ra.dFab = rtl::EncodeDate(2019, 1, 1);
    ra.dVal = rtl::EncodeDate(2020, 1, 1);
    ra.cAgreg = "AG1";
    TmedCollectionItem& med = pa.med.New();
    med.cProdANVISA = "1234567890123";
    med.vPMC = 120;
    TImposto& ia = a.Imposto;
    ia.vTotTrib = 30;
    ia.IPI.CST = ipi50;
    ia.IPI.cEnq = "999";
    ia.IPI.CNPJProd = "11444777000161";
    ia.IPI.cSelo = "SELO1";
    ia.IPI.qSelo = 2;
    ia.IPI.vBC = 100;
    ia.IPI.pIPI = 5;
    ia.IPI.vIPI = 5;
    ia.II.vBc = 100;
    ia.II.vDespAdu = 1;
    ia.II.vII = 2;
    ia.II.vIOF = 3;
    ia.PISST.vBc = 100;
    ia.PISST.pPis = 1;
    ia.PISST.vPIS = 1;
    ia.COFINSST.vBC = 100;
    ia.COFINSST.pCOFINS = 2;
    ia.COFINSST.vCOFINS = 2;
    // The destination share follows from these figures: 100 at the difference of 18 and 12 percent
    // gives 6, with all of it going to the destination, and 2 percent of 100 gives the fund's 2.
    ia.ICMSUFDest.vBCUFDest = 100;
    ia.ICMSUFDest.vBCFCPUFDest = 100;
    ia.ICMSUFDest.pFCPUFDest = 2;
    ia.ICMSUFDest.pICMSUFDest = 18;
    ia.ICMSUFDest.pICMSInter = 12;
    ia.ICMSUFDest.pICMSInterPart = 100;
    ia.ICMSUFDest.vFCPUFDest = 2;
    ia.ICMSUFDest.vICMSUFDest = 6;
    // Returned-tax data sits on the item itself, beside Imposto and not inside it.
    a.pDevol = 50;
    a.vIPIDevol = 2.5;

    // The second item: a vehicle under ICMS10, untaxed IPI, PIS and COFINS by quantity.
    TDetCollectionItem& b = n.Det.Items(1);
    TveicProd& v = b.Prod.veicProd;
    v.tpOP = toVendaDireta;
    // The vehicle fields mix text and numbers. Codes such as "01" and "02" are text, so their
    // leading zero must come through the reading.
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "01";
    v.xCor = "Branco";
    v.pot = "100";
    v.Cilin = "1600";
    v.pesoL = "1000";
    v.pesoB = "1100";
    v.nSerie = "123";
    v.tpComb = "02";
    v.nMotor = "MOTOR1";
    v.CMT = "1500";
    v.dist = "2500";
    v.anoMod = 2019;
    v.anoFab = 2018;
    v.tpPint = "M";
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = cvAcabado;
    v.cMod = "123456";
    v.cCorDENATRAN = "02";
    v.lota = 5;
    v.tpRest = 0;
    TICMS& ib = b.Imposto.ICMS;
    // Plain cst10 belongs here, while the third item uses the shared variant of the same code, so
    // the document holds both groups that carry a 10.
    ib.CST = cst10;
    ib.modBC = dbiValorOperacao;
    ib.vBC = 50;
    ib.pICMS = 18;
    ib.vICMS = 9;
    ib.vBCFCP = 50;
    ib.pFCP = 1;
    ib.vFCP = 0.5;
    ib.modBCST = dbisMargemValorAgregado;
    ib.pMVAST = 40;
    ib.pRedBCST = 10;
    // The retained tax is the tax on this base less the item's own: 18 percent of 70 is 12.6,
    // minus 9 leaves 3.6. The fund amounts are 1 percent of their bases, 0.7 here and 0.5 above.
    ib.vBCST = 70;
    ib.pICMSST = 18;
    ib.vICMSST = 3.6;
    ib.vBCFCPST = 70;
    ib.pFCPST = 1;
    ib.vFCPST = 0.7;
    b.Imposto.IPI.CST = ipi53;
    b.Imposto.PIS.CST = pis03;
    // Quantity times amount per unit: 1 at 0.5 for PIS, and 1 at 0.7 for COFINS below.
    b.Imposto.PIS.qBCProd = 1;
    b.Imposto.PIS.vAliqProd = 0.5;
    b.Imposto.PIS.vPIS = 0.5;
    b.Imposto.COFINS.CST = cof03;
    b.Imposto.COFINS.qBCProd = 1;
    b.Imposto.COFINS.vAliqProd = 0.7;
    b.Imposto.COFINS.vCOFINS = 0.7;

    // The third: a weapon under ICMS shared between states, no PIS or COFINS.
    TDetCollectionItem& c = Item(n, "003", "6102", 30);
    TarmaCollectionItem& arma = c.Prod.arma.New();
    arma.tpArma = taUsoPermitido;
    arma.nSerie = "12";
    arma.nCano = "34";
    arma.descr = "Carabina";
    TICMS& ic = c.Imposto.ICMS;
    // This variant makes the writer use ICMSPart, the group that also carries the share of the own
    // operation and the state the tax is due to.
    ic.CST = cstPart10;
    ic.modBC = dbiValorOperacao;
    ic.vBC = 30;
    ic.pRedBC = 5;
    ic.pICMS = 12;
    ic.vICMS = 3.6;
    ic.modBCST = dbisMargemValorAgregado;
    ic.vBCST = 40;
    ic.pICMSST = 18;
    ic.vICMSST = 1.6;
    ic.pBCOp = 100;
    ic.UFST = "RJ";
    c.Imposto.PIS.CST = pis04;
    c.Imposto.COFINS.CST = cof04;

    // The fourth: fuel with CIDE and pump reading, ICMS retained for another state, PIS and
    // COFINS of other operations on a base.
    TDetCollectionItem& f = Item(n, "004", "5656", 40);
    TComb& comb = f.Prod.comb;
    comb.cProdANP = 320102001;
    comb.descANP = "GASOLINA C COMUM";
    comb.CODIF = "123";
    comb.qTemp = 10;
    comb.UFcons = "SP";
    // CIDE and the pump reading are nested groups inside the fuel data: 10 units at 0.1 give the 1
    // below.
    comb.CIDE.qBCProd = 10;
    comb.CIDE.vAliqProd = 0.1;
    comb.CIDE.vCIDE = 1;
    // The closing reading less the opening one, 110 minus 100, agrees with the
    // temperature-corrected quantity of 10.
    comb.encerrante.nBico = 1;
    comb.encerrante.nBomba = 2;
    comb.encerrante.nTanque = 3;
    comb.encerrante.vEncIni = 100;
    comb.encerrante.vEncFin = 110;
    TICMS& id = f.Imposto.ICMS;
    // Selects the ICMSST group instead of ICMS60. The retained amount is 18 percent of 40, which
    // is 7.2.
    id.CST = cstRep60;
    id.vBCSTRet = 40;
    id.pST = 18;
    id.vICMSSubstituto = 1;
    id.vICMSSTRet = 7.2;
    id.vBCSTDest = 40;
    id.vICMSSTDest = 4.8;
    // Code 99 allows two forms. Here it has a base and a rate, 1 percent of 40 being 0.4; the
    // fifth item uses quantity and unit amount, so both forms are written.
    f.Imposto.PIS.CST = pis99;
    f.Imposto.PIS.vBC = 40;
    f.Imposto.PIS.pPIS = 1;
    f.Imposto.PIS.vPIS = 0.4;
    f.Imposto.COFINS.CST = cof99;
    f.Imposto.COFINS.vBC = 40;
    f.Imposto.COFINS.pCOFINS = 2;
    f.Imposto.COFINS.vCOFINS = 0.8;

    // The fifth: a RECOPI paper item with a reduced base and relieved ICMS, PIS and COFINS of
    // other operations by quantity.
    TDetCollectionItem& e = Item(n, "005", "5102", 20);
    e.Prod.nRECOPI = "20190000000000000001";
    TICMS& ie = e.Imposto.ICMS;
    ie.CST = cst20;
    ie.modBC = dbiValorOperacao;
    // The reduction of 10 percent takes the item's 20 down to a base of 18, and 18 percent of that
    // is 3.24.
    ie.pRedBC = 10;
    ie.vBC = 18;
    ie.pICMS = 18;
    ie.vICMS = 3.24;
    ie.vICMSDeson = 1;
    ie.motDesICMS = mdiOutros;
    e.Imposto.PIS.CST = pis99;
    // Two units at 0.1 give 0.2. The base and the rate are not set, which marks this as the
    // quantity form.
    e.Imposto.PIS.qBCProd = 2;
    e.Imposto.PIS.vAliqProd = 0.1;
    e.Imposto.PIS.vPIS = 0.2;
    e.Imposto.COFINS.CST = cof99;
    e.Imposto.COFINS.qBCProd = 2;
    e.Imposto.COFINS.vAliqProd = 0.2;
    e.Imposto.COFINS.vCOFINS = 0.4;

    // The sixth: a service under ISSQN.
    TDetCollectionItem& s = Item(n, "006", "5933", 60);
    TISSQN& iss = s.Imposto.ISSQN;
    // The service amounts agree with each other: 5 percent of 60 is 3, 1.65 percent is 0.99 for
    // PIS and 7.6 percent is 4.56 for COFINS.
    iss.vBC = 60;
    iss.vAliq = 5;
    iss.vISSQN = 3;
    iss.cMunFG = 3550308;
    iss.cListServ = "01.01";
    iss.vDeducao = 1;
    iss.vOutro = 1;
    iss.vDescIncond = 1;
    iss.vDescCond = 1;
    iss.vISSRet = 1;
    iss.indISS = iiExigivel;
    iss.cServico = "123";
    iss.cMun = 3550308;
    iss.cPais = 1058;
    iss.nProcesso = "P1";
    iss.indIncentivo = iiNao;
    s.Imposto.PIS.CST = pis01;
    s.Imposto.PIS.vBC = 60;
    s.Imposto.PIS.pPIS = 1.65;
    s.Imposto.PIS.vPIS = 0.99;
    s.Imposto.COFINS.CST = cof01;
    s.Imposto.COFINS.vBC = 60;
    s.Imposto.COFINS.pCOFINS = 7.6;
    s.Imposto.COFINS.vCOFINS = 4.56;

    // These totals are plain assignments and do not follow the items. Several repeat item values
    // by hand, such as freight 1, insurance 2 and discount 3 of the first item.
    TICMSTot& t = n.Total.ICMSTot;
    t.vICMSDeson = 1;
    t.vFCPUFDest = 2;
    t.vICMSUFDest = 6;
    t.vICMSUFRemet = 1;
    t.vBCST = 135;
    t.vST = 6.1;
    t.vFCPST = 0.7;
    t.vFCPSTRet = 0.1;
    t.vFrete = 1;
    t.vSeg = 2;
    t.vDesc = 3;
    t.vII = 2;
    t.vIPI = 5;
    t.vIPIDevol = 2.5;
    t.vOutro = 4;
    t.vTotTrib = 30;
    TISSQNtot& st = n.Total.ISSQNtot;
    // Repeats the figures of the sixth item, the only service in the document.
    st.vServ = 60;
    st.vBC = 60;
    st.vISS = 3;
    st.vPIS = 0.99;
    st.vCOFINS = 4.56;
    st.dCompet = rtl::EncodeDate(2019, 3, 5);
    st.vDeducao = 1;
    st.vOutro = 1;
    st.vDescIncond = 1;
    st.vDescCond = 1;
    st.vISSRet = 1;
    st.cRegTrib = RTISSMEEPP;
    TretTrib& rt = n.Total.retTrib;
    rt.vRetPIS = 1;
    rt.vRetCOFINS = 2;
    rt.vRetCSLL = 3;
    rt.vBCIRRF = 100;
    rt.vIRRF = 4;
    rt.vBCRetPrev = 100;
    rt.vRetPrev = 5;

    TTransp& tr = n.Transp;
    tr.retTransp.vServ = 10;
    tr.retTransp.vBCRet = 10;
    tr.retTransp.pICMSRet = 12;
    tr.retTransp.vICMSRet = 1.2;
    tr.retTransp.CFOP = "5353";
    tr.retTransp.cMunFG = 3550308;
    tr.veicTransp.RNTC = "12345678";
    // Two trailers, so that a repeated record has to create a second entry and not overwrite the
    // first.
    for (const char* placa : {"DEF5678", "GHI9012"}) {
        TreboqueCollectionItem& r = tr.Reboque.New();
        r.placa = placa;
        r.UF = "SP";
        r.RNTC = "87654321";
    }
    TVolCollectionItem& vol = tr.Vol.Items(0);
    vol.marca = "MARCA";
    vol.nVol = "1-2";
    // The seals belong to the first volume. The second volume has none, so seals attached to the
    // wrong volume would change the XML.
    vol.Lacres.New().nLacre = "L001";
    vol.Lacres.New().nLacre = "L002";
    TVolCollectionItem& vol2 = tr.Vol.New();
    vol2.qVol = 1;
    vol2.esp = "PALETE";
    n.Cobr.Fat.vDesc = 0;

    // 100 by the existing payment plus 60 in cash, less 10 of change, leaves 150.
    n.pag.Items(0).vPag = 100;
    TpagCollectionItem& dinheiro = n.pag.New();
    dinheiro.indPag = ipVista;
    dinheiro.tPag = fpDinheiro;
    dinheiro.vPag = 60;
    n.pag.vTroco = 10;

    TInfAdic& ad = n.InfAdic;
    ad.infAdFisco = "Informacao ao fisco";
    TobsContCollectionItem& oc = ad.obsCont.New();
    oc.xCampo = "Vendedor";
    oc.xTexto = "Ana";
    TobsFiscoCollectionItem& of = ad.obsFisco.New();
    of.xCampo = "Regime";
    of.xTexto = "Especial";
    TprocRefCollectionItem& pr = ad.procRef.New();
    pr.nProc = "123456";
    pr.indProc = ipJusticaFederal;
    n.exporta.UFSaidaPais = "SP";
    n.exporta.xLocExporta = "Porto de Santos";
    n.exporta.xLocDespacho = "Recinto";
    n.compra.xNEmp = "EMP1";
    n.compra.xPed = "PED9";
    n.compra.xCont = "CONT1";
    TCana& cana = n.cana;
    cana.safra = "2018/2019";
    cana.ref = "03/2019";
    // Two days of 10 give the month's 20, and with the 100 carried over the overall 120.
    for (int dia = 1; dia <= 2; ++dia) {
        TForDiaCollectionItem& fd = cana.fordia.New();
        fd.dia = dia;
        fd.qtde = 10;
    }
    cana.qTotMes = 20;
    cana.qTotAnt = 100;
    cana.qTotGer = 120;
    TDeducCollectionItem& dd = cana.deduc.New();
    dd.xDed = "Taxa";
    dd.vDed = 1;
    // The net value is the supply less the deductions: 50 minus 1 is 49.
    cana.vFor = 50;
    cana.vTotDed = 1;
    cana.vLiqFor = 49;
}

// Renders XML and TXT in a single GerarXml call, so both texts describe the same state of the
// document. The TXT is returned, and the XML goes to the pointer when one is given. The options
// and the code for the hash have to be set before that call.
QString EscreverTxt(TNFe& n, QString* xml = nullptr)
{
    TNFeW w(n);
    // With the signature group always written, the XML depends on the three signature fields,
    // which the test has to carry over by hand.
    w.Opcoes().GerarTagAssinatura = dfe::taSempre;
    w.Opcoes().GerarTXTSimultaneamente = true;
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    w.GerarXml();
    if (xml) *xml = w.Gerador().ArquivoFormatoXML;
    return w.Gerador().ArquivoFormatoTXT;
}

// Reads the lines into a fresh reader; the model is n.
bool LerLinhas(TNFe& n, const QStringList& linhas)
{
    // The reader is local and writes into the caller's document, which is what remains afterwards.
    // A refused header shows as false, while a bad record raises through this function.
    TNFeRTXT r(n);
    r.ConteudoArquivo = linhas;
    return r.LerTxt();
}

class NFeRTXTTest : public NFeFixture {};

} // namespace

TEST_F(NFeRTXTTest, WrittenTxtReadIntoAFreshModelWritesTheSameXml)
{
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> preencher;
        const char* schema;
    };
    const Caso casos[] = {{"4.00", NFe400Completa, "nfe_v4.00.xsd"}, {"3.10", NFe310, "nfe_v3.10.xsd"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe original;
        c.preencher(original);
        QString xml;
        const QString txt = EscreverTxt(original, &xml);
        // A group that is missing from the first XML would be missing from the second as well, and
        // the two would still be equal. This list proves that the full document really puts each
        // of these groups through the TXT.
        if (QString(c.nome) == "4.00") {
            for (const char* grupo : {"<refNF>",
                                      "<refNFP><cUF>35</cUF><AAMM>1901</AAMM><CNPJ>",
                                      "<CPF>11144477735</CPF><IE>",
                                      "<refCTe>",
                                      "<refECF>",
                                      "<indIntermed>",
                                      "<dhCont>",
                                      "<avulsa>",
                                      "<retirada>",
                                      "<entrega>",
                                      "<autXML><CNPJ>",
                                      "<autXML><CPF>",
                                      "<NVE>AB0002</NVE>",
                                      "<DI>",
                                      "<adi>",
                                      "<detExport>",
                                      "<exportInd>",
                                      "<rastro>",
                                      "<veicProd>",
                                      "<med>",
                                      "<arma>",
                                      "<comb>",
                                      "<CIDE>",
                                      "<encerrante>",
                                      "<nRECOPI>",
                                      "<ICMS10>",
                                      "<ICMSPart>",
                                      "<ICMSST>",
                                      "<ICMS20>",
                                      "<IPITrib>",
                                      "<IPINT>",
                                      "<II>",
                                      "<ISSQN>",
                                      "<PISQtde>",
                                      "<PISNT>",
                                      "<PISOutr>",
                                      "<PISST>",
                                      "<COFINSST>",
                                      "<ICMSUFDest>",
                                      "<impostoDevol>",
                                      "<ISSQNtot>",
                                      "<retTrib>",
                                      "<retTransp>",
                                      "<reboque>",
                                      "<lacres>",
                                      "<card>",
                                      "<vTroco>",
                                      "<obsCont",
                                      "<obsFisco",
                                      "<procRef>",
                                      "<exporta>",
                                      "<compra>",
                                      "<cana>",
                                      "<forDia",
                                      "<deduc>",
                                      "<hashCSRT>"})
                EXPECT_TRUE(xml.contains(grupo)) << grupo;
        }
        // The written file separates its records with CR LF, unlike the layout texts, and puts the
        // version and the key in the second line.
        ASSERT_TRUE(txt.startsWith("NOTA FISCAL|1\r\nA|" + QString(c.nome) + "|NFe" + Chave())) << txt.toStdString();

        TNFe lido;
        // These values are copied instead of read, so that the comparison below is about the
        // contents the records carry.
        lido.signature.DigestValue = original.signature.DigestValue;
        lido.signature.SignatureValue = original.signature.SignatureValue;
        lido.signature.X509Certificate = original.signature.X509Certificate;
        // Reading stops the test on failure, because comparing the XML of a half-filled document
        // would say little.
        ASSERT_TRUE(LerLinhas(lido, txt.split("\r\n"))) << txt.toStdString();
        QString xml2;
        EscreverTxt(lido, &xml2);
        // The comparison is between two outputs of the same writer, so a difference points at what
        // the reader lost, added or changed.
        EXPECT_EQ(xml2, xml) << txt.toStdString();
        EXPECT_EQ(SchemaErrors(xml2, c.schema), "");
    }
}

namespace {

// A file of the given version holding the records after its header and key line.
QStringList ArquivoTxt(const char* versao, const QStringList& registros)
{
    // For "4.00" and one record this gives three lines: the title, the A line with version and
    // key, and the record. Without the first two the reader would refuse the file before reaching
    // the record.
    return QStringList{"NOTA FISCAL|1", QStringLiteral("A|%1|NFe%2").arg(versao, Chave())} + registros;
}

} // namespace

TEST_F(NFeRTXTTest, AcceptsTheHeaderFormsAndTheFourVersionsOnly)
{
    struct Caso {
        const char* cabecalho;
        const char* chave;
        bool aceito;
    };
    // The title is accepted with or without its blank and also after other text, but not with a
    // hyphen. The version has to be one of the four in its exact form, so 4.0 and an empty one are
    // refused.
    const Caso casos[] = {
        {"NOTA FISCAL|1", "A|4.00|NFe123", true},   {"NOTAFISCAL|1", "A|3.10|NFe123", true},
        {"XX NOTAFISCAL|1", "A|2.00|NFe123", true}, {"NOTA-FISCAL|1", "A|4.00|NFe123", false},
        {"NFE|1", "A|4.00|NFe123", false},          {"NOTA FISCAL|1", "A|4.0|NFe123", false},
        {"NOTA FISCAL|1", "A|5.00|NFe123", false},  {"NOTA FISCAL|1", "A|", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cabecalho) + " / " + c.chave);
        TNFe n;
        EXPECT_EQ(LerLinhas(n, {c.cabecalho, c.chave}), c.aceito);
        // The key is stored only when the file is accepted; after a refusal the document still has
        // an empty ID.
        EXPECT_EQ(n.infNFe.ID, c.aceito ? "NFe123" : "");
    }

    TNFe n;
    ASSERT_TRUE(LerLinhas(n, {"NOTA FISCAL|1", "A|1.10|NFe9"}));
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 1.1);
    // An empty list, and a title with no key line after it, must give false and not read past the
    // end.
    EXPECT_FALSE(LerLinhas(n, {}));
    EXPECT_FALSE(LerLinhas(n, {"NOTA FISCAL|1"})); // header only
}

TEST_F(NFeRTXTTest, RecordRules)
{
    // A row names a version, the records placed after the header lines, and the check on the
    // document that results. The check gets a new document each time, so rows do not affect one
    // another.
    struct Caso {
        const char* nome;
        const char* versao;
        QStringList registros;
        std::function<void(TNFe&)> verificar;
    };
    const Caso casos[] = {
        {"names in any letter case",
         "4.00",
         {"c02a|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Emit.CNPJCPF, "11144477735"); }},
        {"C02 then C02A keeps the CNPJ",
         "4.00",
         {"C|Loja", "C02|11222333000181", "C02a|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181"); }},
        {"E02 then E03 gives the CPF",
         "4.00",
         {"E02|11222333000181", "E03|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Dest.CNPJCPF, "11144477735"); }},
        {"C05 with empty cPais is Brazil",
         "4.00",
         {"C05|Rua A|1||Centro|3550308|Sao Paulo|SP|01001000||ARGENTINA|"},
         [](TNFe& n) {
             // An empty country code sets both the code and the name, so the ARGENTINA given in
             // the record is overruled. The postal code 01001000 becomes the integer 1001000.
             EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
             EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
             EXPECT_EQ(n.Emit.EnderEmit.CEP, 1001000);
         }},
        {"items by H, fields by position, short records",
         "4.00",
         {"H|1|", "I|001", "H|7|Obs", "I|002|SEM GTIN|Caneta|96081000|||||||UN|1,5|2.0000000000|3.00"},
         [](TNFe& n) {
             // Each H opens an item, and the records after it fill that item until the next H.
             ASSERT_EQ(n.Det.Count(), 2);
             EXPECT_EQ(n.Det[0].Prod.cProd, "001");
             EXPECT_EQ(n.Det[0].Prod.xProd, "");
             EXPECT_EQ(double(n.Det[0].Prod.vProd), 0.0);
             // The file says 7, but the number is the item's place in the list.
             EXPECT_EQ(n.Det[1].Prod.nItem, 2);
             EXPECT_EQ(n.Det[1].infAdProd, "Obs");
             EXPECT_EQ(n.Det[1].Prod.xProd, "Caneta");
             // The record has 1,5 with a comma, while the unit price beside it uses a point; both
             // are taken as decimal marks.
             EXPECT_DOUBLE_EQ(double(n.Det[1].Prod.qCom), 1.5);
             EXPECT_DOUBLE_EQ(n.Det[1].Prod.vUnCom, 2.0);
         }},
        {"Q05 then Q07 keeps vPIS (4.00)",
         "4.00",
         {"H|1|", "Q05|99|3.00", "Q07|100.00|1.0000|"},
         [](TNFe& n) {
             // Q05 brings the code and the amount, and Q07 then brings the base and the rate with
             // its own amount left empty. The empty field must not reset the 3.00 already read.
             EXPECT_EQ(double(n.Det[0].Imposto.PIS.vPIS), 3.0);
             EXPECT_EQ(double(n.Det[0].Imposto.PIS.vBC), 100.0);
         }},
        {"Q05 then Q07 keeps vPIS (2.00)",
         "2.00",
         {"H|1|", "Q05|99|3.00", "Q07|100.00|1.0000"},
         [](TNFe& n) { EXPECT_EQ(double(n.Det[0].Imposto.PIS.vPIS), 3.0); }},
        {"O07 vIPI then O10 with empty vIPI",
         "4.00",
         {"H|1|", "O07|50|10.00", "O10|100.00|10.0000|"},
         [](TNFe& n) {
             EXPECT_EQ(n.Det[0].Imposto.IPI.CST, ipi50);
             // The same rule for IPI: O10 follows with an empty amount and must leave the 10.00
             // from O07 in place.
             EXPECT_EQ(double(n.Det[0].Imposto.IPI.vIPI), 10.0);
             EXPECT_EQ(double(n.Det[0].Imposto.IPI.pIPI), 10.0);
         }},
        {"CST refinement of N10a and N10b",
         "4.00",
         {"H|1|", "N10a|0|10", "H|2|", "N10b|0|41", "H|3|", "N10a|0|00"},
         [](TNFe& n) {
             // The record name refines the code: 10 in N10a becomes the shared variant and 41 in
             // N10b the transfer variant. Code 00 has no such variant, so it stays as it is even
             // in N10a.
             EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cstPart10);
             EXPECT_EQ(n.Det[1].Imposto.ICMS.CST, cstRep41);
             EXPECT_EQ(n.Det[2].Imposto.ICMS.CST, cst00);
         }},
        {"4.00 reads indPag from YA",
         "4.00",
         {"YA|1|01|10.00"},
         [](TNFe& n) {
             // In 4.00 the first field of YA is the payment term, so 1 is read as ipPrazo and 01
             // as cash. The term in Ide is not touched.
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
             EXPECT_EQ(n.pag[0].tPag, fpDinheiro);
             EXPECT_EQ(n.Ide.indPag, ipVista);
         }},
        {"3.10 reads indPag from B",
         "3.10",
         {"B|35|1|VENDA|1|55", "YA|01|10.00"},
         [](TNFe& n) {
             // In 3.10 the term is the fourth field of B, and YA starts directly with the means of
             // payment. Reading YA by the 4.00 positions would take 01 for the term and 10.00 for
             // the means.
             EXPECT_EQ(n.Ide.indPag, ipPrazo);
             EXPECT_EQ(n.Ide.modelo, 55);
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].indPag, ipNenhum);
         }},
        {"2.00 dates and time",
         "2.00",
         {"B|35|1|VENDA|0|55|1|7|2019-03-05|2019-03-06|08:30:00"},
         [](TNFe& n) {
             // Version 2.00 has separate fields for the issue date, the exit date and the exit
             // time, so the dates must come out without a time part.
             EXPECT_EQ(n.Ide.dEmi, rtl::EncodeDate(2019, 3, 5));
             EXPECT_EQ(n.Ide.dSaiEnt, rtl::EncodeDate(2019, 3, 6));
             EXPECT_DOUBLE_EQ(n.Ide.hSaiEnt, rtl::EncodeTime(8, 30, 0, 0));
             EXPECT_EQ(n.Ide.nNF, 7);
         }},
        {"3.10 date-times, offset ignored",
         "3.10",
         {"B|35|1|VENDA|0|55|1|7|2019-03-05T10:20:30-03:00|"},
         [](TNFe& n) { EXPECT_DOUBLE_EQ(n.Ide.dEmi, kEmissao); }},
        {"weapon serial numbers stay text",
         "4.00",
         {"H|1|", "L|0|AB0012|CN-77|Pistola"},
         [](TNFe& n) {
             ASSERT_EQ(n.Det[0].Prod.arma.Count(), 1);
             // Letters, the hyphen and the zeros inside have to survive, which a conversion to a
             // number would prevent.
             EXPECT_EQ(n.Det[0].Prod.arma[0].nSerie, "AB0012");
             EXPECT_EQ(n.Det[0].Prod.arma[0].nCano, "CN-77");
             EXPECT_EQ(n.Det[0].Prod.arma[0].descr, "Pistola");
         }},
        {"ISSQN codes and empty numbers",
         "4.00",
         {"H|1|", "U|100.00|5.0000|5.00|3550308|14.01||||||1|||||2"},
         [](TNFe& n) {
             const TISSQN& s = n.Det[0].Imposto.ISSQN;
             // An empty numeric field gives 0. The two codes further on, at the 11th and 16th
             // positions, must still be found after the run of empty fields.
             EXPECT_EQ(s.cMun, 0);
             EXPECT_EQ(s.cPais, 0);
             EXPECT_EQ(s.indISS, iiExigivel);
             EXPECT_EQ(s.indIncentivo, iiNao);
             EXPECT_EQ(s.cListServ, "14.01");
         }},
        {"repeated groups and the entries they complete",
         "4.00",
         {"H|1|", "I18|123|2019-03-01|Santos|SP|2019-03-02|1", "I25|1|1|FAB", "I25|2|1|FAB", "X26|1|CX", "X33|L1",
          "X33|L2", "Z04|Campo|Texto &amp; mais", "ZB|Empenho|Pedido|Contrato"},
         [](TNFe& n) {
             ASSERT_EQ(n.Det[0].Prod.DI.Count(), 1);
             // Both I25 records go to the declaration opened by the last I18, and below both X33
             // seals go to the volume of the last X26.
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 2);
             ASSERT_EQ(n.Transp.Vol.Count(), 1);
             EXPECT_EQ(n.Transp.Vol[0].Lacres.Count(), 2);
             ASSERT_EQ(n.InfAdic.obsCont.Count(), 1);
             // Entities in the file are decoded on reading, so the model holds the plain
             // character.
             EXPECT_EQ(n.InfAdic.obsCont[0].xTexto, "Texto & mais");
             EXPECT_EQ(n.compra.xPed, "Pedido");
             // ZB carries the purchase data in 4.00. None of its three texts may end up in the
             // sugar-cane group.
             EXPECT_EQ(n.cana.safra, "");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        // The records are wrapped in a valid header, so a false result here is about the reading
        // and not about the case's own lines.
        ASSERT_TRUE(LerLinhas(n, ArquivoTxt(c.versao, c.registros)));
        c.verificar(n);
    }
}

TEST_F(NFeRTXTTest, BadValuesAndMissingEntriesRaiseClearErrors)
{
    // Returns the message of the exception that reading raises, or "no error" when it ends
    // normally. The true or false result of the reading is not looked at.
    auto mensagem = [](const char* versao, const QStringList& registros) -> QString {
        TNFe n;
        try {
            LerLinhas(n, ArquivoTxt(versao, registros));
        } catch (const ERvdDFeException& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    // A negative amount counts as invalid even though it is a well-formed number. The message
    // names the field and repeats the text exactly as it stands in the file.
    EXPECT_EQ(mensagem("4.00", {"H|1|", "I|001|||||||||5102|UN|1|1|-10.00"}),
              QString::fromUtf8("Erro ao ler o campo vProd. Conteúdo inválido = -10.00"));
    EXPECT_EQ(mensagem("4.00", {"Y07|001|2019-1x-05|1.00"}),
              QString::fromUtf8("Erro ao ler o campo dVenc. Conteúdo inválido = 2019-1x-05"));

    // Each row has a record that fills an entry opened by an earlier one, and leaves that earlier
    // record out; anterior is its name.
    struct Caso {
        QStringList registros;
        const char* anterior;
    };
    const Caso casos[] = {{{"I|001"}, "H"},
                          {{"H|1|", "I25|1|1|FAB"}, "I18"},
                          {{"H|1|", "I52|1|" + Chave() + "|1"}, "I50"},
                          {{"X33|L1"}, "X26"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros.join(" / ").toStdString());
        const QString m = mensagem("4.00", c.registros);
        // Only the start and the named parent are fixed, so the rest of the wording may change
        // without breaking this test.
        EXPECT_TRUE(m.startsWith("Registro ")) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral(" sem o registro %1 ").arg(c.anterior))) << m.toStdString();
    }
}

// After reading, whether it ends or a record raises, the file's lines are as given and the record
// left is a text of its own: "§" + its line + "|", still there when the reader's text is gone.
TEST_F(NFeRTXTTest, LinesAndLastRecordOutliveTheReading)
{
    const struct {
        QStringList registros;
        const char* ultimo;
        bool falha;
    } casos[] = {{{"H|1|", "I|001|||||||||5102|UN|1|1|10.00"}, "I|001|||||||||5102|UN|1|1|10.00", false},
                 {{"C|Empresa|"}, "C|Empresa|", false},
                 {{"H|1|", "I|001|||||||||5102|UN|1|1|-10.00", "W|"}, "I|001|||||||||5102|UN|1|1|-10.00", true},
                 {{"I|001"}, "I|001", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ultimo);
        const QStringList linhas = ArquivoTxt("4.00", c.registros);
        // Both are declared outside the inner block so that they are compared after the reader and
        // the document have been destroyed.
        QString registro;
        QStringList conteudo;
        {
            TNFe n;
            TNFeRTXT r(n);
            r.ConteudoArquivo = linhas;
            bool falhou = false;
            try {
                r.LerTxt();
            } catch (const ERvdDFeException&) {
                // The exception is caught inside the block, so the reader's fields can still be
                // looked at after a failed reading.
                falhou = true;
            }
            EXPECT_EQ(falhou, c.falha);
            registro = r.Registro;
            conteudo = r.ConteudoArquivo;
        }
        EXPECT_EQ(conteudo, linhas);
        EXPECT_EQ(registro, QChar(0x00A7) + QString::fromLatin1(c.ultimo) + QLatin1Char('|'));
    }
}

TEST_F(NFeRTXTTest, LoadsFilesInUtf8OrWindows1252)
{
    TNFe n;
    TNFeRTXT r(n);
    QTemporaryDir dir;
    // A missing file gives false and no exception.
    EXPECT_FALSE(r.CarregarArquivo(dir.filePath("nenhum.txt")));

    const QString texto = QString::fromUtf8("NOTA FISCAL|1\r\nA|4.00|NFe1\r\nC|Açúcar e Café Ltda|Pão\r\n");
    // The file object is local to the function, so it is closed, and its bytes are written out,
    // before the name is used below.
    auto gravar = [&](const char* nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString utf8 = gravar("utf8.txt", texto.toUtf8());
    const QString ansi = gravar("ansi.txt", rvd::NativeStringToAnsi(texto));
    // The text has four accented letters, two bytes each in UTF-8 and one in Windows-1252. Equal
    // sizes would mean that both files have the same encoding and that the second case tests
    // nothing new.
    ASSERT_NE(QFile(utf8).size(), QFile(ansi).size());
    for (const QString& caminho : {utf8, ansi}) {
        SCOPED_TRACE(caminho.toStdString());
        TNFe doc;
        TNFeRTXT leitor(doc);
        ASSERT_TRUE(leitor.CarregarArquivo(caminho));
        // The break at the end of the text does not add a fourth, empty line.
        EXPECT_EQ(leitor.ConteudoArquivo.size(), 3);
        ASSERT_TRUE(leitor.LerTxt());
        // Accented letters in two different fields must be the same from either file, which shows
        // that the encoding was recognised from the content, as nothing else tells the reader
        // which one it is.
        EXPECT_EQ(doc.Emit.xNome, QString::fromUtf8("Açúcar e Café Ltda"));
        EXPECT_EQ(doc.Emit.xFant, QString::fromUtf8("Pão"));
    }
}
