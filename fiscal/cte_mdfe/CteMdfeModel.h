#pragma once
// The CT-e (layout 3.00) and MDF-e model values a sale builds, as plain values named after their
// tags; the enumerations carry the layouts' codes. Writing, signing and sending them is the XML
// layer's work.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace CteMdfe {

enum class TAmbiente { Producao = 1,
                       Homologacao = 2 };

struct TEndereco {
    QString xLgr, nro, xCpl, xBairro, cMun, xMun;
    qint64 CEP = 0;
    QString UF, cPais, xPais;
};

struct TParte { // emit, rem, dest
    QString CNPJCPF, IE, xNome, xFant, fone, email;
    TEndereco ender;
};

// ---- CT-e -----------------------------------------------------------------------------------------

enum class TForPag { Pago = 0,
                     APagar = 1,
                     Outros = 2 };
enum class TModal { Rodoviario = 1,
                    Aereo = 2,
                    Aquaviario = 3,
                    Ferroviario = 4,
                    Dutoviario = 5 };
enum class TTpCTe { Normal = 0,
                    Complemento = 1,
                    Anulacao = 2,
                    Substituto = 3 };
enum class TTpServ { Normal = 0,
                     Subcontratacao = 1,
                     Redespacho = 2,
                     RedespachoIntermediario = 3 };
enum class TToma { Remetente = 0,
                   Expedidor = 1,
                   Recebedor = 2,
                   Destinatario = 3 };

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
    TToma toma = TToma::Destinatario; // toma03
};

struct TCteCompl {
    QString xOrig, origCalc, destCalc, xObs;
};

struct TCteInfQ {
    QString cUnid; // "00" to "05"
    QString tpMed;
    double qCarga = 0;
};

struct TCteInfCTeNorm {
    double vCarga = 0;
    QString proPred, xOutCat;
    double vCargaAverb = 0;
    std::vector<TCteInfQ> infQ;
    QStringList infNFe; // chave
    QStringList infCTe; // chave of referenced CT-e
    QString RNTRC;      // rodo
};

struct TCTe {
    QString versao = QStringLiteral("3.00");
    TCteIde ide;
    // compl and emit take a trailing underscore: an alternative token of C++ and a Qt macro.
    TCteCompl compl_;
    TParte emit_, rem, dest;
    double vTPrest = 0, vRec = 0; // vPrest
    bool ICMSSN = true;           // imp: the Simples Nacional group
    int indSN = 0;
    double vTotTrib = 0;
    QString infAdFisco;
    TCteInfCTeNorm infCTeNorm;
};

// ---- MDF-e ----------------------------------------------------------------------------------------

enum class TTpEmit { PrestadorServico = 1,
                     CargaPropria = 2 };
enum class TCUnidMdfe { KG = 1,
                        TON = 2 };

struct TMdfeIde {
    int cUF = 0;
    TAmbiente tpAmb = TAmbiente::Homologacao;
    TTpEmit tpEmit = TTpEmit::PrestadorServico;
    int mod = 58;
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;
    int modal = 1; // road
    QDateTime dhEmi;
    int tpEmis = 1;
    int procEmi = 0;
    QString verProc;
    bool indCarregaPosterior = false;
    QString UFIni, UFFim;
    QString cMunCarrega, xMunCarrega; // infMunCarrega (one item)
};

struct TVeiculo {
    QString cInt, placa, RENAVAM;
    qint64 tara = 0, capKG = 0, capM3 = 0;
    QString tpRod, tpCar, UF;
};

struct TCondutor {
    QString xNome, CPF;
};

struct TMdfeRodo {
    QString RNTRC, CIOT;
    TVeiculo veicTracao;
    std::vector<TCondutor> condutor;
    std::vector<TVeiculo> veicReboque;
};

struct TInfMunDescarga {
    QString cMunDescarga, xMunDescarga;
    QStringList chNFe, chCTe;
};

struct TMdfeTot {
    int qCTe = 0, qNFe = 0;
    double vCarga = 0;
    TCUnidMdfe cUnid = TCUnidMdfe::TON;
    double qCarga = 0;
};

struct TRespTec {
    QString CNPJ, xContato, email, fone;
};

struct TMDFe {
    TMdfeIde ide;
    TParte emit_;
    TMdfeRodo rodo;
    std::vector<TInfMunDescarga> infMunDescarga; // infDoc
    TMdfeTot tot;
    QString infCpl, infAdFisco; // infAdic
    TRespTec infRespTec;
};

} // namespace CteMdfe
