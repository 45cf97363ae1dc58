#pragma once
// NFC-e security code (CSC) administration messages: admCscNFCe and its answer retAdmCscNFCe.
// The codes are the company's secret: callers keep them out of logs.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"

#include <QString>

#include <memory>
#include <vector>

namespace nfe {

class TAdmCSCNFCe {
public:
    QString Versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    dfe::TdfeIndOperacao indOP = dfe::ioConsultaCSC;
    QString raizCNPJ;
    int idCsc = 0;
    QString codigoCsc;
    dfe::TGerador Gerador;
    bool GerarXML();
};

class TRetdadosCscCollectionItem {
public:
    int idCsc = 0;
    QString codigoCsc;
};

class TRetAdmCSCNFCe {
public:
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    dfe::TdfeIndOperacao indOP = dfe::ioConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    std::vector<std::unique_ptr<TRetdadosCscCollectionItem>> dadosCsc;
    dfe::TLeitor Leitor;
    bool LerXml();
};

// The text with the content of every codigoCsc element replaced by asterisks.
QString MascararCodigosCsc(const QString& texto);

} // namespace nfe
