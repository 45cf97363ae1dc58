#pragma once
// The services that send RPS and bring NFS-e back at once: the synchronous batch reception, whose
// answer is either the issued NFS-e or a receipt, and the generate service for one RPS (three for
// the providers that take more).

#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "fiscal/nfse/webservices/nfsEnvLoteResposta.h"

#include <memory>

namespace nfse {

// Largest request text a reception service takes; the providers refuse larger ones.
inline constexpr int kTamanhoMaximoDados = 512000;

// The asynchronous batch reception: the answer is a receipt, copied into the RPS by provider.
class TNFSeEnviarLoteRPS : public TNFSeWebService {
public:
    explicit TNFSeEnviarLoteRPS(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeEnviarLoteRPS"); }

    // Input; replaced by the receipt's batch number when it has one.
    QString NumeroLote;
    // Largest number of RPS the batch may hold.
    int MaxRps = 50;
    std::unique_ptr<TretEnvLote> RetEnvLote;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString FilePrefix() override;

    // The batch request; the test reception builds it from its own section, without the
    // provider rewrites.
    void MontarLote(bool teste);
    // The receipt; the test reception copies nothing into the RPS and succeeds on "Sucesso".
    bool LerRecibo(bool teste);
};

// The provider's test reception of the same batch; nothing of its answer reaches the RPS.
class TNFSeTesteEnvioLoteRPS : public TNFSeEnviarLoteRPS {
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    QString ClassName() const override { return QStringLiteral("TNFSeTesteEnvioLoteRPS"); }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override { MontarLote(true); }
    bool TratarResposta() override { return LerRecibo(true); }
};

// The batch request built, signed, validated and saved as the batch send would, never sent.
class TNFSeGerarLoteRPS : public TNFSeEnviarLoteRPS {
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    QString ClassName() const override { return QStringLiteral("TNFSeGerarLoteRPS"); }

    QString NumeroLoteGerar;
    int MaxRpsGerar = 50;
    // The group element named as the synchronous reception names it.
    bool Sincrono = false;

    void Clear() override;
    bool Executar() override;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TNFSeEnviarSincrono : public TNFSeWebService {
public:
    explicit TNFSeEnviarSincrono(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeEnviarSincrono"); }

    // Input; replaced by the receipt's batch number when it has one.
    QString NumeroLote;
    // The answer held issued NFS-e rather than a receipt.
    bool TemCompNfse = false;
    // The last receipt read; replaced by the next answer.
    std::unique_ptr<TretEnvLote> RetEnvLote;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString FilePrefix() override;
};

class TNFSeGerarNFSe : public TNFSeWebService {
public:
    explicit TNFSeGerarNFSe(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeGerarNFSe"); }

    // Inputs handed to the request generator.
    QString NumeroRps;
    QString NumeroLote;
    QString HashTexto;

    void Clear() override;
    // The RPS one generate request takes for the provider.
    static int MaxRps(TnfseProvedor provedor);

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString FilePrefix() override;
};

// A ready request posted to a given address; its answer is the SOAP body, always accepted. The
// caller sets the template (TextoEnvelope) before Executar.
class TNFSeEnvioWebService : public TNFSeWebService {
public:
    explicit TNFSeEnvioWebService(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeEnvioWebService"); }

    QString XMLEnvio, URLEnvio;
    // The request's "versao" attribute, found while the message is prepared.
    QString VersaoEnvio;
    QString SoapActionEnvio;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString BuildErrorText(const std::exception& e) override;
    QString GerarVersaoDadosSoap() override;
};

// "A funcionalidade [" + the service's label + "] não foi disponibilizada pelo provedor: " + provider.
QString NaoDisponivel(const QString& funcionalidade, const QString& xProvedor);
// A batch number or protocol from an answer names files: only its safe characters reach the name.
QString PrefixoSeguro(const QString& texto);
// An answer that gives neither a result nor a message of the provider still says why it failed.
inline const QString kRespostaIlegivel = QStringLiteral("A resposta do provedor não pôde ser lida.");
bool ComMotivo(bool resultado, QString& msg);

// The receipt's header block of the log ("Método........ : " and the lines after it).
QString TextoLogRecebimento(const QString& metodo, const TInfRec& rec, const QString& protocolo,
                            const QString& xProvedor);
// One provider message as a log block.
QString TextoLogMensagem(const QString& metodo, const TMsgRetornoItem& m, const QString& xProvedor);
// The receipt's messages into the user's text and the log, without the codes that only confirm.
// Returns how many were taken.
int JuntarMensagensRecebimento(const TInfRec& rec, const QString& metodo, const QString& xProvedor, QString& msg,
                               QString& log);

} // namespace nfse
