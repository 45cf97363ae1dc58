#pragma once
// The CT-e web-service calls of layout 4.00 (synchronous): service status, reception of one
// CT-e or of one CT-e OS (each on its own service; the answer is what TCTeRetRecepcao holds),
// consultation of a key and reception of an event, and the container the component keeps them in.

#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdTransporteWebService.h"

#include <memory>

namespace dfe {

class TRvdCTeBase;
class Conhecimento;

class TCTeStatusServico : public TTransporteWebService {
public:
    explicit TCTeStatusServico(TRvdCTeBase& cte);

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

// The authorisation answer of the last CT-e sent.
class TCTeRetRecepcao {
public:
    int cStat = 0;
    QString xMotivo;
    QString Protocolo;
    QString Recibo; // layout 4.00 answers at once: no receipt unless the answer carries one
    CteMdfe::TProtocolo protCTe;
    QString GetReciboTrimmed() const { return Recibo.trimmed(); }
    void Clear() { *this = TCTeRetRecepcao(); }
};

// Sends one signed CT-e (gzip + Base64 in the message) and reads its protocol. The model 67 goes
// to the CT-e OS reception, which answers retCTeOS.
class TCTeRecepcao : public TTransporteWebService {
public:
    TCTeRecepcao(TRvdCTeBase& cte, TCTeRetRecepcao& ret, bool os = false);
    Conhecimento* Documento = nullptr;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

private:
    TCTeRetRecepcao& FRet;
    bool FOS;
};

class TCTeConsulta : public TTransporteWebService {
public:
    explicit TCTeConsulta(TRvdCTeBase& cte);
    QString Chave;
    QString Protocolo;
    CteMdfe::TProtocolo protCTe;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

// One event: signed, sent, its answer read and, when registered, its processed event saved.
class TCTeEnvEvento : public TTransporteEnvEvento<CteMdfe::TEventoCTeItem> {
public:
    explicit TCTeEnvEvento(TRvdCTeBase& cte);
};

class TCTeWebServices {
public:
    explicit TCTeWebServices(TRvdCTeBase& cte);
    TCTeStatusServico& StatusServico() { return FStatus; }
    TCTeRecepcao& Recepcao() { return FRecepcao; }
    TCTeRecepcao& RecepcaoOS() { return FRecepcaoOS; }
    TCTeRetRecepcao& RetRecepcao() { return FRet; }
    TCTeConsulta& Consulta() { return FConsulta; }
    TCTeEnvEvento& EnvEvento() { return FEvento; }

private:
    TCTeRetRecepcao FRet;
    TCTeStatusServico FStatus;
    TCTeRecepcao FRecepcao;
    TCTeRecepcao FRecepcaoOS;
    TCTeConsulta FConsulta;
    TCTeEnvEvento FEvento;
};

} // namespace dfe
