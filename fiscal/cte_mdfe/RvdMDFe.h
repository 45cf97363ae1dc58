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

class Manifesto : public TDocTransporteItem<CteMdfe::TMDFe, TRvdMDFe> {
public:
    explicit Manifesto(TManifestos& lista);

    CteMdfe::TMDFe& MDFe() { return FModelo; }
    const CteMdfe::TMDFe& MDFe() const { return FModelo; }

    // Raises "Falha na validação dos dados do MDF-e ..." with the validator's message.
    void Validar();
};

// Print: "Componente DAMDFE não associado." without a print component.
class TManifestos : public TDocTransporteLista<TManifestos, Manifesto, TRvdMDFe> {
public:
    explicit TManifestos(TRvdMDFe& mdfe)
        : TDocTransporteLista(QStringLiteral("Não foi possível ler o MDF-e do XML."), mdfe)
    {
    }
    TRvdMDFe& RvdMDFe() const { return Dono(); }
};

class TEventoMDFe {
public:
    int idLote = 0;
    CteMdfe::TInfEventoCollectionMDFe Evento;
};

class TRvdMDFe : public TDocTransporteComImpressao<TRvdMDFeDAMDFeClass> {
public:
    explicit TRvdMDFe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFe() override;

    TManifestos& Manifestos() const { return *FManifestos; }
    TEventoMDFe& EventoMDFe() const { return *FEventoMDFe; }
    RvdMDFeWebServices::TWebServices& WebServices() const { return *FWebServices; }

    QString PathMDFe;
    QString PastaDocumentos() const override { return PathMDFe; }

    TStatusRvdMDFe Status() const { return TStatusRvdMDFe(StatusCodigo()); }
    void SetStatus(TStatusRvdMDFe s) { MudaStatus(s); }

    TRvdMDFeDAMDFeClass* DAMDFE() const { return Impressao(); }
    void SetDAMDFE(TRvdMDFeDAMDFeClass* value) { LigaImpressao(value); }

    // One manifest per batch ("máximo de 1 MDF-e").
    bool SendWithBatchNumber(int lote, bool imprimir = false, bool sincrono = true);
    bool QueryProtocol(const QString& chave = QString());
    // At most 1 event.
    bool SendEvent(int idLote);

    static bool CstatConfirmada(int cStat) { return cStat == 100; }

    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override { return CteMdfe::kNsMdfe; }

private:
    std::unique_ptr<TManifestos> FManifestos;
    std::unique_ptr<TEventoMDFe> FEventoMDFe;
    std::unique_ptr<RvdMDFeWebServices::TWebServices> FWebServices;
};

class TRvdMDFeDAMDFeClass : public TDocTransporteImpressao<TRvdMDFe, CteMdfe::TMDFe> {
public:
    // Anything but an MDF-e component raises "DAMDFe deve ser do tipo TRvdMDFe".
    explicit TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFeDAMDFeClass() override;

    TRvdMDFe* RvdMDFe() const { return Componente(); }
    void SetRvdMDFe(rvd::TRvdComponent* value) { LigaComponente(value); }

    bool Encerrado = false;

    virtual void ImprimirDAMDFe(CteMdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirDAMDFePDF(CteMdfe::TMDFe* mdfe = nullptr);
    void ImprimirDocumento(CteMdfe::TMDFe* mdfe) final { ImprimirDAMDFe(mdfe); }
    void ImprimirDocumentoPDF(CteMdfe::TMDFe* mdfe) final { ImprimirDAMDFePDF(mdfe); }
};

} // namespace dfe
