#pragma once
// The CT-e and MDF-e model values a sale builds, as plain values named after their tags; the
// enumerations carry the layouts' codes. Writing, signing and sending them is the XML layer's work
// (CteMdfeXml.h), which also fills the identifier, the check digit and the authorisation answer.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace CteMdfe {

enum class TAmbiente { Producao = 1, Homologacao = 2 };

struct TEndereco {
    QString xLgr, nro, xCpl, xBairro, cMun, xMun;
    qint64 CEP = 0;
    QString UF, cPais, xPais;
};

struct TParte { // emit, rem, exped, receb, dest; a party without a name is absent
    QString CNPJCPF, IE, xNome, xFant, fone, email;
    QString ISUF; // dest only
    TEndereco ender;
};

// The authority's answer kept with an authorised document (protCTe, protMDFe).
struct TProtocolo {
    TAmbiente tpAmb = TAmbiente::Homologacao;
    QString verAplic, chave, nProt, digVal, xMotivo;
    QDateTime dhRecbto;
    int cStat = 0; // 0: no answer
};

// ---- CT-e -----------------------------------------------------------------------------------------

enum class TForPag { Pago = 0, APagar = 1, Outros = 2 };
enum class TModal { Rodoviario = 1, Aereo = 2, Aquaviario = 3, Ferroviario = 4, Dutoviario = 5, Multimodal = 6 };
enum class TTpCTe { Normal = 0, Complemento = 1, Anulacao = 2, Substituto = 3 };
enum class TTpServ {
    Normal = 0,
    Subcontratacao = 1,
    Redespacho = 2,
    RedespachoIntermediario = 3,
    VinculadoMultimodal = 4,
    TransportePessoas = 6, // CT-e OS
    TransporteValores = 7,
    ExcessoBagagem = 8
};
enum class TToma { Remetente = 0, Expedidor = 1, Recebedor = 2, Destinatario = 3, Outros = 4 }; // toma4

// The service taker who is none of the four parties.
struct TToma4 {
    QString CNPJCPF, IE, xNome, xFant, fone, email;
    TEndereco enderToma;
};

struct TCteIde {
    int cUF = 0;
    int cCT = 0;
    int CFOP = 0;
    QString natOp;
    TForPag forPag = TForPag::Pago;
    int mod = 57;
    int serie = 0;
    int nCT = 0;
    QDateTime dhEmi;
    int tpImp = 1;  // portrait
    int tpEmis = 1; // normal
    TAmbiente tpAmb = TAmbiente::Homologacao;
    TTpCTe tpCTe = TTpCTe::Normal;
    int procEmi = 0; // the taxpayer's own application
    QString verProc;
    bool indGlobalizado = false;
    QString cMunEnv, xMunEnv, UFEnv;
    TModal modal = TModal::Rodoviario;
    TTpServ tpServ = TTpServ::Normal;
    int indIEToma = 1; // ICMS contributor
    QString cMunIni, xMunIni, UFIni;
    QString cMunFim, xMunFim, UFFim;
    bool retira = false;
    QString xDetRetira;
    TToma toma = TToma::Destinatario; // toma3, or toma4 with Outros
    TToma4 toma4;
    int cDV = 0;
};

// An observation of the issuer or for the tax authority (ObsCont, ObsFisco).
struct TCteObs {
    QString xCampo, xTexto;
};

struct TCteCompl {
    QString xOrig, origCalc, destCalc, xObs;
    // Print-only groups: the writer leaves them out.
    QString xCaracAd, xCaracSer;
    QString fluxoOrig, fluxoDest; // fluxo.xOrig, fluxo.xDest
    QStringList fluxoPass;        // fluxo.pass.xPass
    QDate dProg;                  // Entrega.comData
    std::vector<TCteObs> ObsCont, ObsFisco;
};

struct TCteInfQ {
    QString cUnid; // "00" to "05"
    QString tpMed;
    double qCarga = 0;
};

// The originating documents other than NF-e, and the earlier transport documents (print-only).
struct TCteInfNF {
    QString serie, nDoc;
};
enum class TCteTpDocOutros { Declaracao = 0, Dutoviario = 1, CFeSAT = 2, NFCe = 3, Outros = 4 };
struct TCteInfOutros {
    TCteTpDocOutros tpDoc = TCteTpDocOutros::Outros;
    QString descOutros, nDoc;
};
// tpDoc of a paper earlier document, in the layout's order (CTRC 0 ... bill of lading 13, others 14).
struct TCteDocAntPap {
    int tpDoc = 0;
    QString serie, nDoc;
};
struct TCteIdDocAnt {
    std::vector<TCteDocAntPap> idDocAntPap;
    QStringList idDocAntEle; // chCTe
};
struct TCteEmiDocAnt {
    QString CNPJCPF, IE, UF, xNome;
    std::vector<TCteIdDocAnt> idDocAnt;
};
// respSeg 0 sender to 5 service taker.
struct TCteSeg {
    int respSeg = 5;
    QString xSeg, nApol, nAver;
};
struct TCtePeri {
    QString nONU, xNomeAE, xClaRisco, grEmb, qTotProd;
};
struct TCteVeicNovo {
    QString chassi, cCor, xCor, cMod;
    double vUnit = 0, vFrete = 0;
};

// The air modal (infModal/aereo). IdT and xLAgEmi are of older layouts: the print reads them,
// the writer leaves them out.
struct TCteTarifa {
    QString CL; // M minimum, G general, E specific
    QString cTar;
    double vTar = 0;
};
struct TCteAereo {
    QString nMinu; // nine digits
    QString nOCA;  // eleven digits
    QDate dPrevAereo;
    QString xDime;
    QStringList cInfManu;
    TCteTarifa tarifa;
    QString IdT, xLAgEmi;
    // An air CT-e that carries its air group (else the road group is written, as before).
    bool Informado() const
    {
        return dPrevAereo.isValid() || !tarifa.CL.isEmpty() || !nOCA.isEmpty() || !nMinu.isEmpty();
    }
};

// The non-road modals of the model 57 (infModal): the fields their schemas require.
struct TCteAquav {
    double vPrest = 0, vAFRMM = 0; // the waterway's share of the service and the merchant navy levy
    QString xNavio;
    QString direc; // N, S, L, O
    QString irin;  // the ship's IRIN
    bool operator==(const TCteAquav&) const = default;
};
// tpTraf: 0 own, 1 mutual, 2 right of way, 3 mutual right of way.
struct TCteFerrov {
    int tpTraf = 0;
    QString fluxo;
    bool operator==(const TCteFerrov&) const = default;
};
struct TCteDuto {
    QDate dIni, dFim;
    bool operator==(const TCteDuto&) const = default;
};
struct TCteMultimodal {
    QString COTM;
    bool indNegociavel = false;
    bool operator==(const TCteMultimodal&) const = default;
};

struct TCteInfCTeNorm {
    double vCarga = 0;
    QString proPred, xOutCat;
    double vCargaAverb = 0;
    std::vector<TCteInfQ> infQ;
    QStringList infNFe; // chave
    QStringList infCTe; // chave of referenced CT-e
    QString RNTRC;      // rodo
    // Print-only groups: the writer leaves them out.
    std::vector<TCteInfNF> infNF;
    std::vector<TCteInfOutros> infOutros;
    std::vector<TCteEmiDocAnt> docAnt;
    std::vector<TCteSeg> seg;
    std::vector<TCtePeri> peri;
    std::vector<TCteVeicNovo> veicNovos;
    QString CIOT;
    bool lota = false;
    QDate dPrev; // rodo.dPrev, layouts before 3.00
    TCteAereo aereo;
    QString xObsGlobalizado; // infGlobalizado.xObs

    // The modal group written for ide.modal (rodo takes RNTRC above).
    TCteAquav aquav;
    TCteFerrov ferrov;
    TCteDuto duto;
    TCteMultimodal multimodal;
};

// The ICMS of the service as the print reads it; CST empty means the Simples Nacional group
// (ICMSSN), "OutraUF" the ICMS due to another state.
struct TCteIcms {
    QString CST;
    double pRedBC = 0, vBC = 0, pICMS = 0, vICMS = 0, vICMSSTRet = 0;
};
// Federal taxes of a CT-e OS (imp.infTribFed).
struct TCteTribFed {
    double vPIS = 0, vCOFINS = 0, vIR = 0, vINSS = 0, vCSLL = 0;
};

struct TCteComp {
    QString xNome;
    double vComp = 0;
};

struct TCTe {
    QString Id; // "CTe" + the 44-digit key
    QString versao = QStringLiteral("4.00");
    TCteIde ide;
    // compl and emit take a trailing underscore: an alternative token of C++ and a Qt macro.
    TCteCompl compl_;
    TParte emit_, rem, exped, receb, dest;
    double vTPrest = 0, vRec = 0; // vPrest
    std::vector<TCteComp> Comp;
    bool ICMSSN = true; // imp: the Simples Nacional group
    int indSN = 0;
    double vTotTrib = 0;
    QString infAdFisco;
    TCteInfCTeNorm infCTeNorm;
    QString qrCodCTe; // infCTeSupl
    TProtocolo protCTe;
    // Print-only groups: the writer leaves them out.
    TCteIcms ICMS;
    TCteTribFed infTribFed;
    QString infCteComp, infCteAnu, infCteSub, refCteAnu; // keys of the complemented, annulled, substituted CT-e
    double qCargaServico = 0;                            // CT-e OS infServico
    QString xDescServ;
    QStringList infPercurso; // CT-e OS: UFPer
    TToma4 tomaOS;           // CT-e OS taker
};

// ---- MDF-e ----------------------------------------------------------------------------------------

enum class TTpEmit { PrestadorServico = 1, CargaPropria = 2 };
enum class TCUnidMdfe { KG = 1, TON = 2 };

struct TMdfeIde {
    int cUF = 0;
    TAmbiente tpAmb = TAmbiente::Homologacao;
    TTpEmit tpEmit = TTpEmit::PrestadorServico;
    int mod = 58;
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;
    int modal = 1; // 1 road, 2 air, 3 waterway, 4 rail
    QDateTime dhEmi;
    int tpEmis = 1;
    int procEmi = 0;
    QString verProc;
    bool indCarregaPosterior = false;
    QString UFIni, UFFim;
    QString cMunCarrega, xMunCarrega; // infMunCarrega (one item)
    QStringList infPercurso;          // UFPer
    int cDV = 0;
};

// The owner of a vehicle that is not the issuer's (prop); written only with its RNTRC or tax id.
struct TProprietario {
    QString CNPJCPF, RNTRC, xNome, IE, UF;
    int tpProp = 0; // 0 TAC aggregate, 1 TAC independent, 2 other
    bool Informado() const { return !RNTRC.isEmpty() || !CNPJCPF.isEmpty(); }
};

struct TVeiculo {
    QString cInt, placa, RENAVAM;
    qint64 tara = 0, capKG = 0, capM3 = 0;
    TProprietario prop;
    QString tpRod, tpCar, UF;
};

struct TCondutor {
    QString xNome, CPF;
};

// A toll voucher device (valePed/disp); the payer by CNPJ or CPF.
struct TValePedDisp {
    QString CNPJForn, CNPJPg, CPFPg, nCompra;
    rtl::Currency vValePed;
    QString tpValePed;
};

struct TValePed {
    std::vector<TValePedDisp> disp;
    QString categCombVeic;
};

struct TInfANTT {
    QString RNTRC;
    TValePed valePed;
};

struct TMdfeRodo {
    TInfANTT infANTT;
    // The rodo's own RNTRC and toll vouchers of the layouts before 3.00: read, never written.
    QString RNTRC;
    TValePed valePed;
    QString CIOT;
    TVeiculo veicTracao;
    std::vector<TCondutor> condutor;
    std::vector<TVeiculo> veicReboque;
};

struct TTerminal {
    QString codigo, nome; // cTermCarreg/xTermCarreg, cTermDescarreg/xTermDescarreg
};

// The waterway modal (aquav).
struct TMdfeAquav {
    QString irin, tpEmb, cEmbar, xEmbar, nViag, cPrtEmb, cPrtDest, prtTrans, tpNav;
    std::vector<TTerminal> infTermCarreg, infTermDescarreg;
};

// Paper documents of the layouts before 3.00 (infCT, infNF): read, never written.
struct TInfCT {
    QString nCT, serie;
};
struct TInfNF {
    QString CNPJ, UF, serie, nNF;
};

struct TInfMunDescarga {
    QString cMunDescarga, xMunDescarga;
    QStringList chNFe, chCTe;
    QStringList chMDFe; // infMDFeTransp
    std::vector<TInfCT> infCT;
    std::vector<TInfNF> infNF;
};

struct TMdfeTot {
    int qCTe = 0, qNFe = 0, qMDFe = 0;
    double vCarga = 0;
    TCUnidMdfe cUnid = TCUnidMdfe::TON;
    double qCarga = 0;
};

struct TRespTec {
    QString CNPJ, xContato, email, fone;
};

// respSeg: 1 the issuer, 2 the contractor.
struct TMdfeSeg {
    int respSeg = 1;
    QString CNPJCPF, xSeg, CNPJ, nApol;
    QStringList nAver;
};

struct TMDFe {
    QString Id; // "MDFe" + the 44-digit key
    QString versao = QStringLiteral("3.00");
    TMdfeIde ide;
    TParte emit_;
    TMdfeRodo rodo;                              // modal 1
    TMdfeAquav aquav;                            // modal 3
    std::vector<TInfMunDescarga> infMunDescarga; // infDoc
    std::vector<TMdfeSeg> seg;
    TMdfeTot tot;
    QString infCpl, infAdFisco; // infAdic
    TRespTec infRespTec;
    QString qrCodMDFe; // infMDFeSupl
    TProtocolo protMDFe;
};

} // namespace CteMdfe
