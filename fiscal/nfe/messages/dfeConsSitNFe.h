/*
 * Requests are filled through their fields and written by GerarXML into Gerador; answers are
 * loaded into Leitor and spread over the fields by LerXml. Each message starts in taHomologacao,
 * so a caller working in production has to set tpAmb itself. The consultation answer gathers the
 * protocol, the cancellation and the list of events of one document in a single object.
 */
#pragma once
// Service status and protocol consultation messages: consStatServ / retConsStatServ (shared with
// the CT-e and MDF-e engines through the group tag) and consSitNFe / retConsSitNFe.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeProcNFe.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>
#include <vector>

namespace nfe {

class TConsStatServ {
public:
    TConsStatServ(const QString& AVersao, const QString& ANamespace, const QString& AGrupo, bool AGerarcUF);
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    int cUF = 0;
    dfe::TGerador Gerador;
    bool GerarXML();

private:
    QString FVersao, FNamespace, FGrupo;
    bool FGerarcUF;
};

class TRetConsStatServ {
public:
    explicit TRetConsStatServ(const QString& AGrupo = QString()) : FGrupo(AGrupo) {}
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    rtl::TDateTime dhRecbto = 0;
    int tMed = 0;
    rtl::TDateTime dhRetorno = 0;
    QString xObs;
    dfe::TLeitor Leitor;
    bool LerXml();

private:
    QString FGrupo;
};

class TConsSitNFe {
public:
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString chNFe;
    QString Versao;
    dfe::TGerador Gerador;
    bool GerarXML();
};

class TRetCancNFe {
public:
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chNFE;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
    // Memberwise copy: all fields are plain values, so the two records stay independent.
    void Assign(const TRetCancNFe& s) { *this = s; }
};

class TRetEventoNFeCollectionItem {
public:
    // The pointer is filled at construction, so a new item can be read into at once; it becomes
    // null only if someone moves it out.
    TRetEventoNFeCollectionItem() : RetEventoNFe(std::make_unique<TRetEventoNFe>()) {}
    std::unique_ptr<TRetEventoNFe> RetEventoNFe;
};
using TRetEventoNFeCollection = std::vector<std::unique_ptr<TRetEventoNFeCollectionItem>>;

// The protocol fields of a TProcNFe used as a plain record.
void CopiarProtocolo(const TProcNFe& origem, TProcNFe& destino);

// Cannot be copied, because procEventoNFe holds unique_ptr items; pass it by reference or move it.
class TRetConsSitNFe {
public:
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    rtl::TDateTime dhRecbto = 0;
    QString chNfe;
    QString nRec;
    // Text kept beside protNFe, which holds the protocol as a record.
    QString XMLprotNFe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    TRetEventoNFeCollection procEventoNFe;
    dfe::TLeitor Leitor;
    bool LerXml();
};

} // namespace nfe
