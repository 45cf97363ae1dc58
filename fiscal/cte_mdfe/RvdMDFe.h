#pragma once
// The MDF-e component: its list of manifests (Manifesto items of TManifestos), the event batch,
// the web-service calls, e-mail and the link with its print component (TRvdMDFeDAMDFeClass, the
// base of the DAMDFE layouts).

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include <memory>
#include <vector>

namespace RvdMDFeWebServices {
class TWebServices;
}

namespace dfe {

class TRvdMDFe;
class TRvdMDFeDAMDFeClass;
class TManifestos;

enum TStatusRvdMDFe {
    stMDFeIdle = 0,
    stMDFeStatusServico = 1,
    stMDFeRecepcao = 2,
    stMDFeRetRecepcao = 3,
    stMDFeConsulta = 4,
    stMDFeRecibo = 5,
    stMDFeEmail = 6,
    stMDFeEvento = 7,
    stMDFeNaoEncerrados = 8
};

class Manifesto : public TDocTransporteItem<CteMdfe::TMDFe> {
public:
    explicit Manifesto(TManifestos& lista);

    CteMdfe::TMDFe& MDFe() { return FModelo; }
    const CteMdfe::TMDFe& MDFe() const { return FModelo; }

    void Assinar();
    // Raises "Falha na validação dos dados do MDF-e ..." with the validator's message.
    void Validar();
    QString GravarXML(const QString& nome = QString(), const QString& pasta = QString());
    void Imprimir();
    // The XML goes from memory as key + "-mdfe.xml"; with EnviaPDF and a DAMDFE its PDF too.
    void SendEmail(const QString& para, const QString& assunto, const QStringList* linhas = nullptr,
                   bool EnviaPDF = true, const QStringList* cc = nullptr, const QStringList* anexos = nullptr,
                   const QStringList* replyTo = nullptr);

private:
    TManifestos& FLista;
};

class TManifestos : public TDocTransporteLista<TManifestos, Manifesto> {
public:
    explicit TManifestos(TRvdMDFe& mdfe)
        : TDocTransporteLista(QStringLiteral("Não foi possível ler o MDF-e do XML.")), FMDFe(mdfe)
    {
    }
    TRvdMDFe& RvdMDFe() const { return FMDFe; }

    // "Componente DAMDFE não associado." without a print component.
    void Print();

private:
    TRvdMDFe& FMDFe;
};

class TEventoMDFe {
public:
    int idLote = 0;
    CteMdfe::TInfEventoCollectionMDFe Evento;
};

class TRvdMDFe : public TRvdDocTransporte {
public:
    explicit TRvdMDFe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFe() override;

    TManifestos& Manifestos() const { return *FManifestos; }
    TEventoMDFe& EventoMDFe() const { return *FEventoMDFe; }
    RvdMDFeWebServices::TWebServices& WebServices() const { return *FWebServices; }

    QString PathMDFe;

    TStatusRvdMDFe Status() const { return TStatusRvdMDFe(StatusCodigo()); }
    void SetStatus(TStatusRvdMDFe s) { MudaStatus(s); }

    TRvdMDFeDAMDFeClass* DAMDFE() const { return FDAMDFE; }
    void SetDAMDFE(TRvdMDFeDAMDFeClass* value);

    // One manifest per batch ("máximo de 1 MDF-e").
    bool SendWithBatchNumber(int lote, bool imprimir = false, bool sincrono = true);
    bool QueryProtocol(const QString& chave = QString());
    // At most 1 event.
    bool SendEvent(int idLote);
    void PrintEvent();
    // The event's print to its PDF under the DAMDFE's folder.
    void PrintEventPDF();

    static bool CstatConfirmada(int cStat) { return cStat == 100; }

    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override { return CteMdfe::kNsMdfe; }

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    std::unique_ptr<TManifestos> FManifestos;
    std::unique_ptr<TEventoMDFe> FEventoMDFe;
    std::unique_ptr<RvdMDFeWebServices::TWebServices> FWebServices;
    TRvdMDFeDAMDFeClass* FDAMDFE = nullptr;
};

class TRvdMDFeDAMDFeClass : public TRvdDFeReport {
public:
    explicit TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFeDAMDFeClass() override;

    TRvdMDFe* RvdMDFe() const { return FRvdMDFe; }
    // Anything but an MDF-e component raises "DAMDFe deve ser do tipo TRvdMDFe".
    void SetRvdMDFe(rvd::TRvdComponent* value);

    QString Protocolo;
    bool Cancelada = false;
    bool Encerrado = false;

    virtual void ImprimirDAMDFe(CteMdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirDAMDFePDF(CteMdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirEVENTO(CteMdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirEVENTOPDF(CteMdfe::TMDFe* mdfe = nullptr);

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    TRvdMDFe* FRvdMDFe = nullptr;
};

} // namespace dfe
