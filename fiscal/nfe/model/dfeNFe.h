/*
 * Holds one electronic invoice as nested value objects: TNFe owns its groups directly, and
 * repeated groups are collections inside their parent. Code that fills the tree and code that
 * reads it meet in these public fields, so taxes and totals are whatever was stored; the only
 * computed value is the version fallback in TInfNFe. Members start at zero or empty, apart from a
 * few chosen defaults such as the country in TEmit and TDest. Single groups exist even when
 * unused, so their presence has to be judged by their content.
 */
#pragma once
// One NF-e or NFC-e in memory, as a tree of plain objects named after the groups and tags of the
// national layout (2.00, 3.10 and 4.00 share the tree). It holds data only: no checks, no XML.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/dfeCollection.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/model/dfeProcNFe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

namespace nfe {

using namespace dfe;
using rtl::Currency;
using rtl::TDateTime;

// ISS withheld indicator of an item; no layout version writes it, so it has no code table.
enum TdfeindISSRet { iirSim, iirNao };

// An address abroad.
inline constexpr int CMUN_EXTERIOR = 9999999;
// Goes together with CMUN_EXTERIOR and UF_EXTERIOR: an address abroad takes all three in place of
// a Brazilian city code, city name and state.
inline const QString XMUN_EXTERIOR = QStringLiteral("EXTERIOR");
inline const QString UF_EXTERIOR = QStringLiteral("EX");

class TInfNFe {
public:
    QString ID;
    // A version never set (or not above zero) reads as 2.00.
    double Versao() const { return FVersao > 0 ? FVersao : 2.0; }
    // Stores the number unchecked; zero and negative values are replaced on reading, not here.
    void SetVersao(double v) { FVersao = v; }
    // Two decimals with a point whatever the locale: 3.1 gives versao="3.10". The fallback must
    // stay equal to the one in Versao(), or the attribute and the number would disagree.
    QString VersaoStr() const; // versao="4.00"

private:
    // Zero stands for "not set".
    double FVersao = 0;
};

class TinfNFeSupl {
public:
    QString qrCode;
    QString urlChave;
};

class TRefNF {
public:
    int cUF{};
    // Year and month kept as text, so that a leading zero survives: "0912" would shrink to 912 as
    // a number.
    QString AAMM;
    QString CNPJ;
    int modelo{};
    int serie{};
    int nNF{};
};

class TRefNFP {
public:
    int cUF{};
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    // Text here but an int in TRefNF, so a model such as "04" keeps its zero.
    QString modelo;
    int serie{};
    int nNF{};
};

class TRefECF {
public:
    TdfeECFModRef modelo{};
    QString nECF;
    QString nCOO;
};

// One item has room for five kinds of reference, and no field says which is in use. Fill one kind
// per item; a reader has to find it by looking at which part has content.
class TNFrefCollectionItem {
public:
    QString refNFe;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};
using TNFrefCollection = TDFeCollection<TNFrefCollectionItem>;

class TIde {
public:
    int cUF{};
    int cNF{};
    QString natOp;
    TdfeIndicadorPagamento indPag{};
    int modelo{};
    int serie{};
    int nNF{};
    TDateTime dEmi{};
    TDateTime dSaiEnt{};
    // The time of departure or entry is held apart from its date in dSaiEnt, so setting one does
    // not set the other.
    TDateTime hSaiEnt{};
    TdfeTipoNFe tpNF{};
    TdfeDestinoOperacao idDest{};
    int cMunFG{};
    TNFrefCollection NFref;
    TdfeTipoImpressao tpImp{};
    TdfeTipoEmissao tpEmis{};
    int cDV{};
    TdfeTipoAmbiente tpAmb{};
    TdfeFinalidadeNFe finNFe{};
    TdfeConsumidorFinal indFinal{};
    TdfePresencaComprador indPres{};
    // Written from layout 4.00 when informed; the authority asks for it on sales away from the shop.
    TindIntermed indIntermed{};
    TdfeProcessoEmissao procEmi{};
    QString verProc;
    // Moment and reason of entering contingency; the two belong together and are independent of
    // tpEmis as far as this class is concerned.
    TDateTime dhCont{};
    QString xJust;
};

class TEndereco {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun{};
    QString xMun;
    QString UF;
    int CEP{};
    int cPais{};
    QString xPais;
    QString fone;
};
// Same fields under distinct types, so the emitter's address cannot be assigned to the customer's
// by mistake, while shared code can take either as TEndereco. There is no virtual destructor, so
// do not delete one through a base pointer.
class TenderEmit : public TEndereco {};
class TenderDest : public TEndereco {};

class TEmit {
public:
    // A domestic address needs no country from the caller; code 1058 and the name BRASIL are a
    // pair and must be changed together.
    TEmit()
    {
        EnderEmit.cPais = 1058;
        EnderEmit.xPais = QStringLiteral("BRASIL");
    }
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    // Set explicitly instead of relying on the enum's zero value. An emitter under another regime
    // must change it, since the regime decides whether CST or CSOSN applies in TICMS.
    TdfeCRT CRT = crtRegimeNormal;
};

class TAvulsa {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    TDateTime dEmi{};
    Currency vDAR{};
    QString repEmi;
    TDateTime dPag{};
};

class TDest {
public:
    // Same domestic default as the emitter. For a customer abroad both country fields must be
    // overwritten, along with the city and state.
    TDest()
    {
        EnderDest.cPais = 1058;
        EnderDest.xPais = QStringLiteral("BRASIL");
    }
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest EnderDest;
    TdfeindIEDest indIEDest{};
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
};

// Unlike the emitter's and customer's addresses, this one also carries the party's name and
// registrations, and its country starts at 0 and empty, so the caller fills it when needed.
class TLocal {
public:
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun{};
    QString xMun;
    QString UF;
    int CEP{};
    int cPais{};
    QString xPais;
    QString fone;
    QString Email;
    QString IE;
};
class TRetirada : public TLocal {};
class TEntrega : public TLocal {};

class TautXMLCollectionItem {
public:
    QString CNPJCPF;
};
using TautXMLCollection = TDFeCollection<TautXMLCollectionItem>;

// ---- Items --------------------------------------------------------------------------------

class TAdiCollectionItem {
public:
    int nAdicao{};
    int nSeqAdi{};
    QString cFabricante;
    Currency vDescDI{};
    QString nDraw;
};
using TAdiCollection = TDFeCollection<TAdiCollectionItem>;

// One import declaration with its additions nested in adi; an item can carry several declarations,
// each with its own list.
class TDICollectionItem {
public:
    QString nDi;
    TDateTime dDi{};
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb{};
    TdfeTipoViaTransp tpViaTransp{};
    Currency vAFRMM{};
    TdfeTipoIntermedio tpIntermedio{};
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TDFeCollection<TDICollectionItem>;

class TdetExportCollectionItem {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport{};
};
using TdetExportCollection = TDFeCollection<TdetExportCollectionItem>;

class TRastroCollectionItem {
public:
    QString nLote;
    Currency qLote{};
    TDateTime dFab{};
    TDateTime dVal{};
    QString cAgreg;
};
using TRastroCollection = TDFeCollection<TRastroCollectionItem>;

// Lot number, quantity and dates repeat those of TRastroCollectionItem; nothing keeps the two in
// step.
class TmedCollectionItem {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote{};
    TDateTime dFab{};
    TDateTime dVal{};
    Currency vPMC{};
};
using TmedCollection = TDFeCollection<TmedCollectionItem>;

class TarmaCollectionItem {
public:
    TdfeTipoArma tpArma{};
    QString nSerie;
    QString nCano;
    QString descr;
};
using TarmaCollection = TDFeCollection<TarmaCollectionItem>;

class TNVECollectionItem {
public:
    QString NVE;
};
using TNVECollection = TDFeCollection<TNVECollectionItem>;

class TveicProd {
public:
    TdfeTipoOperacao tpOP{};
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod{};
    int anoFab{};
    QString tpPint;
    int tpVeic{};
    int espVeic{};
    QString VIN;
    TdfeCondicaoVeiculo condVeic{};
    QString cMod;
    QString cCorDENATRAN;
    int lota{};
    int tpRest{};
};

class TCIDE {
public:
    Currency qBCProd{};
    Currency vAliqProd{};
    Currency vCIDE{};
};

class TICMSComb {
public:
    Currency vBCICMS{};
    Currency vICMS{};
    Currency vBCICMSST{};
    Currency vICMSST{};
};

class TICMSInter {
public:
    Currency vBCICMSSTDest{};
    Currency vICMSSTDest{};
};

class TICMSCons {
public:
    Currency vBCICMSSTCons{};
    Currency vICMSSTCons{};
    QString UFcons;
};

// Pump meter readings before and after the sale: 1480.25 and 1500.25 mean 20 units dispensed. The
// difference is not checked against the item's quantity.
class Tencerrante {
public:
    int nBico{};
    int nBomba{};
    int nTanque{};
    Currency vEncIni{};
    Currency vEncFin{};
};

class TComb {
public:
    int cProdANP{};
    Currency pMixGN{};
    QString descANP;
    Currency pGLP{};
    Currency pGNn{};
    Currency pGNi{};
    Currency vPart{};
    QString CODIF;
    Currency qTemp{};
    // Separate from ICMSCons.UFcons; filling one leaves the other empty.
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
};

// The vehicle and fuel groups are plain members and so are present in every product, while DI,
// rastro, med, arma and the other lists are simply empty when they do not apply.
class TProd {
public:
    QString cProd;
    int nItem{};
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom{};
    // Unit prices are double while quantities and amounts are Currency, so quantity times price
    // has to be rounded before it is compared with vProd.
    double vUnCom{};
    Currency vProd{};
    QString cEANTrib;
    QString uTrib;
    Currency qTrib{};
    double vUnTrib{};
    Currency vFrete{};
    Currency vSeg{};
    Currency vDesc{};
    Currency vOutro{};
    TdfeIndicadorTotal IndTot{};
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    TNVECollection NVE;
    QString CEST;
    // An explicit "none", so an item where the scale was never stated can be told from one where
    // it was.
    TdfeIndEscala indEscala = ieNenhum;
    QString CNPJFab;
    QString cBenef;
};

// One flat set of fields serves every ICMS situation, under CST and CSOSN alike. Which fields
// count depends on the code chosen, and leftovers from another situation are not cleared when that
// code changes.
class TICMS {
public:
    TdfeOrigemMercadoria orig{};
    TdfeCSTIcms CST{};
    TdfeCSOSNIcms CSOSN{};
    TdfeDeterminacaoBaseIcms modBC{};
    Currency pRedBC{}, vBC{}, pICMS{}, vICMS{};
    TdfeDeterminacaoBaseIcmsST modBCST{};
    Currency pMVAST{}, pRedBCST{}, vBCST{}, pICMSST{}, vICMSST{};
    QString UFST;
    Currency pBCOp{}, vBCSTRet{}, vICMSSTRet{};
    TdfeMotivoDesoneracaoICMS motDesICMS{};
    // The FCP fields come in three sets of base, rate and value: the operation's own, the ST one
    // and the ST withheld earlier. Keep each set consistent by itself.
    Currency pCredSN{}, vCredICMSSN{}, vBCSTDest{}, vICMSSTDest{}, vICMSDeson{}, vICMSOp{}, pDif{}, vICMSDif{},
        vBCFCP{}, pFCP{}, vFCP{}, vBCFCPST{}, pFCPST{}, vFCPST{}, vBCFCPSTRet{}, pFCPSTRet{}, vFCPSTRet{}, pST{},
        pRedBCEfet{}, vBCEfet{}, pICMSEfet{}, vICMSEfet{}, vICMSSubstituto{};
};

class TIPI {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo{};
    QString cEnq;
    TdfeCstIpi CST{};
    // Two ways to state the tax share this class: base with percentage (vBC, pIPI) or quantity
    // with value per unit (qUnid, vUnid).
    Currency vBC{}, qUnid{}, vUnid{}, pIPI{}, vIPI{};
};

class TII {
public:
    Currency vBc{}, vDespAdu{}, vII{}, vIOF{};
};

class TPIS {
public:
    TdfeCstPis CST{};
    Currency vBC{}, pPIS{}, vPIS{}, qBCProd{}, vAliqProd{};
};

class TPISST {
public:
    // Spelled vBc and pPis here but vBC and pPIS in TPIS; the names are case-sensitive, so code
    // cannot be copied between the two unchanged.
    Currency vBc{}, pPis{}, qBCProd{}, vAliqProd{}, vPIS{};
};

class TCOFINS {
public:
    TdfeCstCofins CST{};
    Currency vBC{}, pCOFINS{}, vCOFINS{}, vBCProd{}, vAliqProd{}, qBCProd{};
};

class TCOFINSST {
public:
    Currency vBC{}, pCOFINS{}, qBCProd{}, vAliqProd{}, vCOFINS{};
};

class TISSQN {
public:
    Currency vBC{}, vAliq{}, vISSQN{};
    int cMunFG{};
    QString cListServ;
    TdfeISSQNcSitTrib cSitTrib{};
    Currency vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{};
    // Starts as iirSim, the first enumerator, so an item without withholding needs iirNao set
    // explicitly.
    TdfeindISSRet indISSRet{};
    Currency vISSRet{};
    TdfeindISS indISS{};
    QString cServico;
    int cMun{};
    int cPais{};
    QString nProcesso;
    TdfeindIncentivo indIncentivo{};
};

class TICMSUFDest {
public:
    Currency vBCUFDest{}, vBCFCPUFDest{}, pFCPUFDest{}, pICMSUFDest{}, pICMSInter{}, pICMSInterPart{}, vFCPUFDest{},
        vICMSUFDest{}, vICMSUFRemet{};
};

// Goods tax (ICMS) and service tax (ISSQN) are both present in every item; the code filling it
// decides which applies.
class TImposto {
public:
    Currency vTotTrib{};
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
};

class TDetCollectionItem {
public:
    TProd Prod;
    TImposto Imposto;
    // Returned percentage and returned IPI belong to the item itself, not to Imposto.
    Currency pDevol{};
    Currency vIPIDevol{};
    QString infAdProd;
};
using TDetCollection = TDFeCollection<TDetCollectionItem>;

// ---- Totals, transport, billing, payment ---------------------------------------------------

class TICMSTot {
public:
    // Stored sums, not live ones. After items of 10.00 and 5.50 are added, vProd stays 0 until the
    // caller puts 15.50 here, and any later change to an item calls for a new sum.
    Currency vBC{}, vICMS{}, vICMSDeson{}, vFCPUFDest{}, vICMSUFDest{}, vICMSUFRemet{}, vFCP{}, vBCST{}, vST{},
        vFCPST{}, vFCPSTRet{}, vProd{}, vFrete{}, vSeg{}, vDesc{}, vII{}, vIPI{}, vIPIDevol{}, vPIS{}, vCOFINS{},
        vOutro{}, vNF{}, vTotTrib{};
};

class TISSQNtot {
public:
    Currency vServ{}, vBC{}, vISS{}, vPIS{}, vCOFINS{};
    TDateTime dCompet{};
    Currency vDeducao{}, vOutro{}, vDescIncond{}, vDescCond{}, vISSRet{};
    TdfeRegTribISSQN cRegTrib{};
};

class TretTrib {
public:
    Currency vRetPIS{}, vRetCOFINS{}, vRetCSLL{}, vBCIRRF{}, vIRRF{}, vBCRetPrev{}, vRetPrev{};
};

class TTotal {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

class TTransporta {
public:
    QString CNPJCPF, xNome, IE, xEnder, xMun, UF;
};

class TretTransp {
public:
    Currency vServ{}, vBCRet{}, pICMSRet{}, vICMSRet{};
    QString CFOP;
    int cMunFG{};
};

class TveicTransp {
public:
    QString placa, UF, RNTC;
};

class TreboqueCollectionItem {
public:
    QString placa, UF, RNTC;
};
using TreboqueCollection = TDFeCollection<TreboqueCollectionItem>;

class TLacresCollectionItem {
public:
    QString nLacre;
};
using TLacresCollection = TDFeCollection<TLacresCollectionItem>;

class TVolCollectionItem {
public:
    int qVol{};
    QString esp, marca, nVol;
    Currency pesoL{}, pesoB{};
    // Seals hang on their own volume, so there is no list of them for the whole transport.
    TLacresCollection Lacres;
};
using TVolCollection = TDFeCollection<TVolCollectionItem>;

class TTransp {
public:
    TdfeModalidadeFrete modFrete{};
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

class TFat {
public:
    QString nFat;
    // The net value is expected to be the original less the discount, as in 1000.00 - 50.00 =
    // 950.00, but the caller supplies all three.
    Currency vOrig{}, vDesc{}, vLiq{};
};

class TDupCollectionItem {
public:
    QString nDup;
    TDateTime dVenc{};
    Currency vDup{};
};
using TDupCollection = TDFeCollection<TDupCollectionItem>;

class TCobr {
public:
    TFat Fat;
    TDupCollection Dup;
};

class TpagCollectionItem {
public:
    TdfeFormaPagamento tPag{};
    QString xPag; // what the means "99" is; the authority refuses that code without it
    Currency vPag{};
    TtpIntegra tpIntegra{};
    QString CNPJ;
    TdfeBandeiraCartao tBand{};
    QString cAut;
    // Belongs to this payment and is independent of TIde::indPag; ipNenhum marks it as not stated.
    TdfeIndicadorPagamento indPag = ipNenhum;
};

class TpagCollection : public TDFeCollection<TpagCollectionItem> {
public:
    Currency vTroco{};
};

// ---- Additional information and tail -------------------------------------------------------

class TobsContCollectionItem {
public:
    QString xCampo, xTexto;
};
using TobsContCollection = TDFeCollection<TobsContCollectionItem>;

class TobsFiscoCollectionItem {
public:
    QString xCampo, xTexto;
};
using TobsFiscoCollection = TDFeCollection<TobsFiscoCollectionItem>;

class TprocRefCollectionItem {
public:
    QString nProc;
    TdfeIndicadorProcesso indProc{};
};
using TprocRefCollection = TDFeCollection<TprocRefCollectionItem>;

class TInfAdic {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta {
public:
    QString UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};

class TCompra {
public:
    QString xNEmp, xPed, xCont;
};

class TForDiaCollectionItem {
public:
    int dia{};
    Currency qtde{};
};
using TForDiaCollection = TDFeCollection<TForDiaCollectionItem>;

class TDeducCollectionItem {
public:
    QString xDed;
    Currency vDed{};
};
using TDeducCollection = TDFeCollection<TDeducCollectionItem>;

class TCana {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The quantity totals are double, while the daily quantities in fordia are Currency; summing
    // the days does not update them.
    double qTotMes{};
    double qTotAnt{};
    double qTotGer{};
    TDeducCollection deduc;
    Currency vFor{}, vTotDed{}, vLiqFor{};
};

class TinfRespTec {
public:
    QString CNPJ, xContato, email, fone;
    int idCSRT{};
    // Takes the finished hash as text; it is not computed from the other fields, so a change to
    // its input needs a new hash.
    QString hashCSRT;
};

// ---- The document ----------------------------------------------------------------------------

class TNFe {
public:
    TNFe() = default;
    // Copying is deleted, and that also suppresses the implicit moves, so pass the document by
    // reference or hold it through a pointer.
    TNFe(const TNFe&) = delete;
    TNFe& operator=(const TNFe&) = delete;

    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    // Sits beside the data without watching it: editing signed content after signing leaves the
    // old signature here, and the document must be signed again.
    TSignature signature;
    TProcNFe procNFe;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
};

} // namespace nfe
