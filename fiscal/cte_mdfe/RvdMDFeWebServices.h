#pragma once
// The MDF-e web-service calls of layout 3.00: service status, the batch reception with its
// receipt and batch result, consultation of a key, reception of an event and the query of the
// manifests not closed, and the container the component keeps them in.

#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdTransporteWebService.h"

#include <vector>

namespace dfe {
class TRvdMDFeBase;
class Manifesto;

class TMDFeStatusServico : public TTransporteWebService {
public:
    explicit TMDFeStatusServico(TRvdMDFeBase& mdfe);

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

// Sends the batch (one manifest) and keeps the receipt.
class TMDFeRecepcao : public TTransporteWebService {
public:
    explicit TMDFeRecepcao(TRvdMDFeBase& mdfe);
    int Lote = 0;
    Manifesto* Documento = nullptr;
    QString Recibo;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

// The batch result of a receipt: the manifest's protocol.
class TMDFeRetRecepcao : public TTransporteWebService {
public:
    explicit TMDFeRetRecepcao(TRvdMDFeBase& mdfe);
    QString Recibo;
    QString Protocolo;
    CteMdfe::TProtocolo protMDFe;
    Manifesto* Documento = nullptr;
    QString GetReciboTrimmed() const { return Recibo.trimmed(); }

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TMDFeConsulta : public TTransporteWebService {
public:
    explicit TMDFeConsulta(TRvdMDFeBase& mdfe);
    QString Chave;
    QString Protocolo;
    CteMdfe::TProtocolo protMDFe;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TMDFeEnvEvento : public TTransporteEnvEvento<CteMdfe::TEventoMDFeItem> {
public:
    explicit TMDFeEnvEvento(TRvdMDFeBase& mdfe);
};

struct TMDFeNaoEncerrado {
    QString chMDFe, nProt;
};

class TMDFeConsNaoEnc : public TTransporteWebService {
public:
    explicit TMDFeConsNaoEnc(TRvdMDFeBase& mdfe);
    QString CNPJCPF;
    std::vector<TMDFeNaoEncerrado> InfMDFe;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

} // namespace dfe

namespace RvdMDFeWebServices {

class TWebServices {
public:
    explicit TWebServices(dfe::TRvdMDFeBase& mdfe);
    dfe::TMDFeStatusServico& StatusServico() { return FStatus; }
    dfe::TMDFeRecepcao& Recepcao() { return FRecepcao; }
    dfe::TMDFeRetRecepcao& RetRecepcao() { return FRet; }
    dfe::TMDFeConsulta& Consulta() { return FConsulta; }
    dfe::TMDFeEnvEvento& EnvEvento() { return FEvento; }
    dfe::TMDFeConsNaoEnc& ConsNaoEnc() { return FNaoEnc; }

    // The company's manifests not closed; raises with the service's message on failure. The
    // answer (ConsNaoEnc().RetWS) stays readable afterwards, also after a failure.
    bool QueryNotClosed(const QString& CNPJCPF);

private:
    dfe::TMDFeStatusServico FStatus;
    dfe::TMDFeRecepcao FRecepcao;
    dfe::TMDFeRetRecepcao FRet;
    dfe::TMDFeConsulta FConsulta;
    dfe::TMDFeEnvEvento FEvento;
    dfe::TMDFeConsNaoEnc FNaoEnc;
};

} // namespace RvdMDFeWebServices
