#pragma once
// The template of every call to a tax authority's SOAP web service: a derived call supplies its
// URL, namespace, action, message and the reading of the answer; the base builds the envelope,
// saves the files, checks the certificate, sends (or lets the component's hooks send), and turns
// failures into the component's exception.

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/xml/dfeGerador.h"

#include <QString>

#include <exception>

namespace dfe {

class TDFeWebService {
public:
    explicit TDFeWebService(TRvdDFe* AOwner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    virtual void Clear();
    virtual bool Executar();

    static bool HasIntegrator(const TRvdDFe* owner) { return owner && owner->Integrador(); }
    bool HasIntegrator() const { return HasIntegrator(FPDFeOwner); }
    // The configuration's writer options into a generator's options.
    static void ApplyWriterOptions(const TConfiguracoes& conf, TGeradorOpcoes& opcoes);

    // The class name the texts name ("TNFeStatusServico").
    virtual QString ClassName() const;

    QString SoapVersion;
    QString SoapEnvelopeAtributtes;
    QString HeaderElement;
    QString BodyElement;
    QString CabMsg;
    QString DadosMsg;
    QString EnvelopeSoap;
    QString RetornoWS;
    QString RetWS;
    QString Msg;
    QString URL;
    QString VersaoServico;
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString ArqEnv;
    QString ArqResp;

    TRvdDFe* Owner() const { return FPDFeOwner; }
    TConfiguracoes* Configuracoes() const { return FPConfiguracoes; }
    // False when the last call ended before the server could take its request: no address,
    // stopped before the transport, a transport failure that never connected, or an HTTP error
    // status in answer. A caller that marks a document as sent before the call clears the mark.
    bool RequisicaoPodeTerSidoAceita() const { return FRequisicaoPodeTerSidoAceita; }

protected:
    virtual void LogMessage(const QString& text, bool show);
    virtual void RaiseError(const QString& text, const std::exception* e = nullptr);
    virtual void InitService();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void SetIntegratorParams();
    virtual void BuildSoapEnvelope();
    virtual void SaveRequestFiles();
    virtual void SendData();
    virtual bool TratarResposta();
    virtual void SaveResponseFiles();
    virtual void FinishService();
    virtual void CheckEmptyResponse();
    virtual QString WsdlPath();
    virtual void SignMessage(const QString& AXML, const QString& docElement, const QString& infElement,
                             const QString& AErrorText, const QString& SignatureNode = QString(),
                             const QString& SelectionNamespaces = QString(), const QString& IdSignature = QString());
    virtual QString BuildLogText();
    virtual QString BuildErrorText(const std::exception& e);
    virtual QString BuildSoapHeader();
    virtual QString GerarVersaoDadosSoap();
    virtual QString BuildUfElement();
    virtual QString FilePrefix();

    TRvdDFe* FPDFeOwner;
    TConfiguracoes* FPConfiguracoes;

private:
    bool FRequisicaoPodeTerSidoAceita = false;
};

// Whether an XML text carries a signature element.
bool XmlTemAssinatura(const QString& xml);
// The text as UTF-8 XML: kept when it declares UTF-8 in its first 50 characters, else given the
// UTF-8 declaration in front.
QString XmlParaUTF8(const QString& xml);

} // namespace dfe
