#pragma once
// The services that ask the provider about what was sent: the situation of a batch (polled until
// the provider has processed it), the NFS-e of a batch, of one RPS, and of a period or number
// range. The three list queries merge the NFS-e they bring into the component's list.

#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "fiscal/nfse/webservices/nfsConsSitLoteResposta.h"

#include <functional>
#include <memory>

namespace nfse {

// The wait between calls; the tests put one that records instead of sleeping.
using TPausa = std::function<void(unsigned milissegundos)>;
TPausa PausaDaThread();

// Runs chamada once, then again after each pause of intervalo ms while it asks for another
// attempt and fewer than tentativas repeats ran. Returns the number of calls made.
int RepetirConsulta(const std::function<bool()>& chamada, int tentativas, unsigned intervalo, const TPausa& pausa);

// The text of a batch situation: Equiplano and EL by the first character of their own scale,
// every other provider by the ABRASF scale, where any other code reads as "not received".
QString DescricaoSituacaoLote(TnfseProvedor provedor, const QString& situacao);
// The situation of a batch the provider processed with errors.
bool SituacaoLoteComErro(TnfseProvedor provedor, const QString& situacao);

inline const QString kLoteEmProcessamento = QStringLiteral("O lote ainda está em processamento no provedor");

// What the four queries share: the constants of each, the request assembly with the provider
// rewrites, and the reading of the list answers.
class TNFSeConsulta : public TNFSeWebService {
public:
    using TNFSeWebService::TNFSeWebService;

protected:
    struct TTabela {
        TnfseServico servico;
        TNFSeStatus status;
        const char* arqEnv;
        const char* arqResp;
        const char* nomeServico;
        QString TGeralConfNFSe::*soapAction;
        TParamEnvelope TConfigEnvelope::*envelope;
        QString TGeralConfNFSe::*schema;
        bool TGeralConfNFSe::*assinar;
        QString TGeralConfNFSe::*grupoRet;
        const char* funcionalidade; // the label of the not-available text
        const char* falhaAssinar;   // the prefix of a signing failure
    };
    virtual const TTabela& Tabela() const = 0;
    // The class's inputs into the generator, and its build.
    virtual void PreencherGerador(TNFSeG& gerador) = 0;
    virtual QString Construir(TNFSeG& gerador) = 0;

    void Clear() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // The list answer merged into the component's list; true by the provider's success rule.
    bool LerLista();

    // Filled by the by-RPS query for proIssDSF and proCTA before the generator.
    QString NotasConsulta;
};

class TNFSeConsultarSituacaoLoteRPS : public TNFSeConsulta {
public:
    explicit TNFSeConsultarSituacaoLoteRPS(TRvdNFSeBase* AOwner) : TNFSeConsulta(AOwner), Pausa(PausaDaThread()) {}
    QString ClassName() const override { return QStringLiteral("TNFSeConsultarSituacaoLoteRPS"); }

    QString NumeroLote;
    // The situation code of the last answer, and the reader that read it.
    QString Situacao;
    std::unique_ptr<TretSitLote> RetSitLote;
    TPausa Pausa;

    void Clear() override;
    // Waits AguardarConsultaRet, then asks until the provider has processed the batch or the
    // attempts run out. False with the provider's messages, for a batch processed with errors
    // (its description), and for one still in processing after the last attempt.
    bool Executar() override;

protected:
    const TTabela& Tabela() const override;
    void PreencherGerador(TNFSeG& gerador) override;
    QString Construir(TNFSeG& gerador) override;
    // True while the provider has not processed the batch yet.
    bool TratarResposta() override;
    void FinishService() override;
    QString FilePrefix() override;
    // The situation into the list and the log, or the provider's messages; the call's result.
    bool MensagemSituacao(bool esgotado);
};

class TNFSeConsultarLoteRPS : public TNFSeConsulta {
public:
    using TNFSeConsulta::TNFSeConsulta;
    QString ClassName() const override { return QStringLiteral("TNFSeConsultarLoteRPS"); }

    QString NumeroLote;
    // The batch situation of the last answer.
    QString Situacao;

protected:
    const TTabela& Tabela() const override;
    void PreencherGerador(TNFSeG& gerador) override;
    QString Construir(TNFSeG& gerador) override;
    bool TratarResposta() override;
    // The protocol without blanks, brackets, commas, hyphens, dots and slashes.
    QString FilePrefix() override;
};

class TNFSeConsultarNFSeRPS : public TNFSeConsulta {
public:
    using TNFSeConsulta::TNFSeConsulta;
    QString ClassName() const override { return QStringLiteral("TNFSeConsultarNFSeRPS"); }

    QString NumeroRps, SerieRps, TipoRps, NumeroLote;
    // proiiBrasilv2's integrity hash of the last request.
    QString HashTexto;

protected:
    const TTabela& Tabela() const override;
    void PreencherGerador(TNFSeG& gerador) override;
    QString Construir(TNFSeG& gerador) override;
    bool TratarResposta() override { return LerLista(); }
    QString FilePrefix() override;
};

class TNFSeConsultarNFSe : public TNFSeConsulta {
public:
    using TNFSeConsulta::TNFSeConsulta;
    QString ClassName() const override { return QStringLiteral("TNFSeConsultarNFSe"); }

    TDateTime DataInicial = 0, DataFinal = 0;
    QString NumeroNFSe;
    int Pagina = 0;
    QString CNPJTomador, IMTomador, NomeInter, CNPJInter, IMInter, SerieNFSe;

protected:
    const TTabela& Tabela() const override;
    void PreencherGerador(TNFSeG& gerador) override;
    QString Construir(TNFSeG& gerador) override;
    bool TratarResposta() override { return LerLista(); }
    QString FilePrefix() override;
};

} // namespace nfse
