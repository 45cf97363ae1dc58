#pragma once
// Number-range voiding messages: the signed request inutNFe (also read back from a saved
// processed voiding) and its answer retInutNFe.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>

namespace nfe {

class TRetInutNFe {
public:
    QString versao;
    QString Id;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
    dfe::TLeitor Leitor;
    bool LerXml();
    // Every field but versao and the reader.
    void CopiarCampos(const TRetInutNFe& origem);
};

class TinutNFe {
public:
    TinutNFe();
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString ID;
    QString Versao;
    dfe::TGerador Gerador;
    dfe::TLeitor Leitor;
    dfe::TSignature signature;
    TRetInutNFe& RetInutNFe() const { return *FRetInutNFe; }

    bool GerarXML();
    // A saved voiding: the request, its signature and the answer it holds.
    bool LerXML(const QString& CaminhoArquivo);
    bool LerXMLFromString(const QString& AXML);

private:
    std::unique_ptr<TRetInutNFe> FRetInutNFe;
};

} // namespace nfe
