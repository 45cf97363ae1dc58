/*
 * Gives the service tests a component that works on NF-e settings and a status request whose
 * address and SOAP action the test fills in itself. The request's overrides copy those values,
 * with a fixed body and version, into the members inherited from the service base. TratarResposta
 * then cuts the return element out of the answer, keeps it in Msg for the log text and decides
 * whether the call succeeded.
 */
#pragma once
// A component of the tests (the NF-e configuration, model name "NFe") and a status call of the
// tests on it.

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/service/RvdDFeWebService.h"
#include "fiscal/nfe/component/RvdNFeConfiguracoes.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace svctest {

class TDFeTeste : public dfe::TRvdDFe {
public:
    // Init() runs in this body because virtual calls made from the base constructor would not yet
    // reach the overrides below, CreateConfiguration among them.
    explicit TDFeTeste(rvd::TRvdComponent* owner = nullptr) : dfe::TRvdDFe(owner, false) { Init(); }
    // The cast holds only while CreateConfiguration builds a TConfiguracoesNFe; change both
    // together.
    dfe::TConfiguracoesNFe& Conf() const { return static_cast<dfe::TConfiguracoesNFe&>(Configuracoes()); }
    QString GetNomeModeloDFe() override { return QStringLiteral("NFe"); }
    QString GetNameSpaceURI() override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
    QStringList Log;

protected:
    std::unique_ptr<dfe::TConfiguracoes> CreateConfiguration() override
    {
        return std::make_unique<dfe::TConfiguracoesNFe>(this);
    }
};

// A status request to a given address and action.
class TStatusTeste : public dfe::TDFeWebService {
public:
    using dfe::TDFeWebService::TDFeWebService;
    QString UrlTeste;
    QString AcaoTeste;
    QString ClassName() const override { return QStringLiteral("TStatusTeste"); }

protected:
    void DefinirURL() override
    {
        URL = UrlTeste;
        VersaoServico = QStringLiteral("4.00");
    }
    void DefinirServicoEAction() override
    {
        Servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
        SoapAction = AcaoTeste;
    }
    void DefinirDadosMsg() override
    {
        DadosMsg = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                  "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
        ArqEnv = QStringLiteral("ped-sta");
        ArqResp = QStringLiteral("sta");
    }
    QString BuildLogText() override { return Msg.isEmpty() ? QString() : QStringLiteral("Status recebido"); }
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
    bool TratarResposta() override
    {
        // The dot does not match a line break by default, so the return element has to arrive on
        // one line. Without a match captured(0) is empty.
        static const QRegularExpression re(QStringLiteral("<retConsStatServ.*</retConsStatServ>"));
        RetWS = re.match(RetornoWS).captured(0);
        CheckEmptyResponse();
        Msg = RetWS;
        // Only status 107 counts as success; with another status Msg is still filled, but the
        // result is false.
        return RetWS.contains(QStringLiteral("<cStat>107</cStat>"));
    }
};

} // namespace svctest
