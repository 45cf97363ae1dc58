#pragma once
// The base of the CT-e and MDF-e web-service calls: the address and version from the services
// file (model, state, environment and service name), the status shown while a call runs, the
// SOAP header of the layout and the answer element taken out of the envelope.

#include "fiscal/core/service/RvdDFeWebService.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include <initializer_list>

namespace dfe {

class TTransporteWebService : public TDFeWebService {
public:
    // modelo: "CTe" or "MDFe"; servico: the key of the services file without its version.
    TTransporteWebService(TRvdDocTransporte& owner, const QString& modelo, const QString& servico, double versao,
                          int status, const QString& nomeClasse);

    QString ClassName() const override { return FNomeClasse; }
    int cStat = 0;
    QString xMotivo;

protected:
    void InitService() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    QString GerarVersaoDadosSoap() override;
    void FinishService() override;
    // The first of the named elements of the answer, whole (tags included); raises when none.
    QString ExtrairResposta(std::initializer_list<const char*> nomes);
    // cStat and xMotivo of the answer (the first ones, outside any protocol).
    void LerStatus(const QString& resposta);
    // A key's consultation answer (the element resposta): its status, and the document's
    // protocol (the element prot) into p and its number into protocolo, both emptied without one.
    void LerConsulta(const char* resposta, const QString& prot, CteMdfe::TProtocolo& p, QString& protocolo);
    TRvdDocTransporte& Dono() const { return FDono; }
    // An event's XML (unsigned) signed into assinado and checked against the layout's event
    // schema; the message carries it.
    void MensagemDoEvento(const QString& xml, const QString& descricao, QString& assinado);
    // The answer of an event into r: registered (135 linked, 136 without a link, 134 with an
    // alert), the processed event (the signed one and the answer) goes into the events folder as
    // the event Id's digits + "-procEvento" + model + ".xml", named in arquivo.
    bool RespostaDoEvento(CteMdfe::TRetEvento& r, const QString& assinado, const QString& id, QString& arquivo);
    QString VersaoTexto() const { return QString::number(FVersao, 'f', 2); }

    QString FModelo, FServico;
    double FVersao;

private:
    TRvdDocTransporte& FDono;
    int FStatus;
    QString FNomeClasse;
};

// One event (TItem: an event item of the CT-e or MDF-e batch): signed, sent, its answer read and,
// when registered, its processed event saved.
template <class TItem> class TTransporteEnvEvento : public TTransporteWebService {
public:
    TTransporteEnvEvento(TRvdDocTransporte& owner, const QString& modelo, double versao, int status,
                         const QString& nomeClasse)
        : TTransporteWebService(owner, modelo, QStringLiteral("RecepcaoEvento"), versao, status, nomeClasse)
    {
    }
    TItem* Evento = nullptr;
    QString ArquivoProcessado; // the processed event saved for the last one registered

protected:
    void DefinirDadosMsg() override
    {
        if (!Evento) RaiseError(QStringLiteral("Nenhum evento para enviar"));
        MensagemDoEvento(CteMdfe::GerarXmlEvento(Evento->infEvento), Evento->infEvento.EventDescription(),
                         Evento->XmlAssinado);
    }
    bool TratarResposta() override
    {
        return RespostaDoEvento(Evento->retEvento, Evento->XmlAssinado, Evento->infEvento.Id, ArquivoProcessado);
    }
};

} // namespace dfe
