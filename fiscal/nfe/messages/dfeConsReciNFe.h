/*
 * Holds the fields of each message next to the writer or reader that works on them. To send, fill
 * in the fields, call GerarXML and take the XML from Gerador; to receive, fill in Leitor.Arquivo
 * and call the read method.
 */
#pragma once
// Batch receipt messages: retEnviNFe, the receipt query consReci<tag> and its answer
// retConsReci<tag> (the tag is "NFe" here; the CT-e and MDF-e engines pass their own).

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>
#include <vector>

namespace nfe {

class TInfREC {
public:
    QString nRec;
    rtl::TDateTime dhRecbto = 0;
    int tMed = 0;
};

class TretEnvNFe {
public:
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    QString verAplic;
    QString xMotivo;
    TInfREC infRec;
    dfe::TLeitor Leitor;
    bool LerXml();
};

class TConsReciDFe {
public:
    // The three texts cannot be changed after construction. ANamespace is the complete xmlns
    // attribute, since GerarXML copies it unchanged into the root element.
    TConsReciDFe(const QString& AVersao, const QString& AGrupo, const QString& ANamespace)
        : FVersao(AVersao), FGrupo(AGrupo), FNamespace(ANamespace)
    {
    }
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString nRec;
    dfe::TGerador Gerador;
    bool GerarXML();

private:
    QString FVersao, FGrupo, FNamespace;
};

class TProtDFeCollectionItem {
public:
    QString Id;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    QString chDFe;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString XMLprotDFe;
    int cMSg = 0;
    QString xMsg;
};

class TRetConsReciDFe {
public:
    // AGrupo must be the tag used in the query, because the root, protocol and key names searched
    // for are built from it.
    explicit TRetConsReciDFe(const QString& AGrupo) : FGrupo(AGrupo) {}
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    // The list owns its entries, so an answer object cannot be copied.
    std::vector<std::unique_ptr<TProtDFeCollectionItem>> ProtDFe;
    dfe::TLeitor Leitor;
    bool LerXML();

private:
    QString FGrupo;
};

} // namespace nfe
