#pragma once
// The protocol of an authorised NF-e, and the builder of its processed document (nfeProc) from
// texts, response files or the protocol fields.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

namespace nfe {

class TProcNFe {
public:
    TProcNFe() = default;
    TProcNFe(const TProcNFe&) = delete;
    TProcNFe& operator=(const TProcNFe&) = delete;

    dfe::TGerador& Gerador() { return FGerador; }
    const dfe::TGerador& Gerador() const { return FGerador; }

    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taProducao;
    QString verAplic;
    QString chNFe;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;
    QString XML_prot;

    // True when no alert was raised; the document is in Gerador().ArquivoFormatoXML.
    bool GerarXML();

private:
    QString ProtocoloDoRecibo();
    QString ProtocoloDaSituacao();
    QString ProtocoloDosCampos() const;

    dfe::TGerador FGerador;
};

} // namespace nfe
