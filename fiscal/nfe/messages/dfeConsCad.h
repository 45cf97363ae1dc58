#pragma once
// Taxpayer registry messages: the query ConsCad (one identifier) and its answer retConsCad with
// one entry per registration found. Shared with the CT-e engine.

#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>
#include <vector>

namespace nfe {

class TConsCad {
public:
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    QString Versao;
    dfe::TGerador Gerador;
    bool GerarXML();
};

class TInfCadCollectionItem {
public:
    QString IE;
    QString CNPJ;
    QString CPF;
    QString UF;
    int cSit = 0;
    int indCredNFe = 0;
    int indCredCTe = 0;
    QString xNome;
    QString xFant;
    QString xRegApur;
    int CNAE = 0;
    rtl::TDateTime dIniAtiv = 0;
    rtl::TDateTime dUltSit = 0;
    rtl::TDateTime dBaixa = 0;
    QString IEUnica;
    QString IEAtual;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
};

class TRetConsCad {
public:
    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    rtl::TDateTime dhCons = 0;
    int cUF = 0;
    std::vector<std::unique_ptr<TInfCadCollectionItem>> InfCad;
    dfe::TLeitor Leitor;
    bool LerXML();
};

} // namespace nfe
