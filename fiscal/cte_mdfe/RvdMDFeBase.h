#pragma once
// What the parts of the MDF-e component (its web services, its print component) use of it, without
// the parts themselves: its list of manifests (Manifesto items of TManifestos), the event batch,
// e-mail and the link with its print component (TRvdMDFeDAMDFeClass, the base of the DAMDFE
// layouts). The component that holds the web services and sends through them is TRvdMDFe
// (RvdMDFe.h).

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include <memory>
#include <vector>

namespace dfe {

class TRvdMDFeBase;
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

class Manifesto : public TDocTransporteItem<CteMdfe::TMDFe, TRvdMDFeBase> {
public:
    explicit Manifesto(TManifestos& lista);

    CteMdfe::TMDFe& MDFe() { return FModelo; }
    const CteMdfe::TMDFe& MDFe() const { return FModelo; }

    // Raises "Falha na validação dos dados do MDF-e ..." with the validator's message.
    void Validar();
};

// Print: "Componente DAMDFE não associado." without a print component.
class TManifestos : public TDocTransporteLista<TManifestos, Manifesto, TRvdMDFeBase> {
public:
    explicit TManifestos(TRvdMDFeBase& mdfe)
        : TDocTransporteLista(QStringLiteral("Não foi possível ler o MDF-e do XML."), mdfe)
    {
    }
    TRvdMDFeBase& RvdMDFe() const { return Dono(); }
};

class TEventoMDFe {
public:
    int idLote = 0;
    CteMdfe::TInfEventoCollectionMDFe Evento;
};

class TRvdMDFeBase : public TDocTransporteComImpressao<TRvdMDFeDAMDFeClass> {
public:
    ~TRvdMDFeBase() override;

    TManifestos& Manifestos() const { return *FManifestos; }
    TEventoMDFe& EventoMDFe() const { return *FEventoMDFe; }

    QString PathMDFe;
    QString PastaDocumentos() const override { return PathMDFe; }

    TStatusRvdMDFe Status() const { return TStatusRvdMDFe(StatusCodigo()); }
    void SetStatus(TStatusRvdMDFe s) { MudaStatus(s); }

    TRvdMDFeDAMDFeClass* DAMDFE() const { return Impressao(); }
    void SetDAMDFE(TRvdMDFeDAMDFeClass* value) { LigaImpressao(value); }

    static bool CstatConfirmada(int cStat) { return cStat == 100; }

    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override { return CteMdfe::kNsMdfe; }

protected:
    // Made as a TRvdMDFe.
    explicit TRvdMDFeBase(rvd::TRvdComponent* AOwner);

private:
    std::unique_ptr<TManifestos> FManifestos;
    std::unique_ptr<TEventoMDFe> FEventoMDFe;
};

class TRvdMDFeDAMDFeClass : public TDocTransporteImpressao<TRvdMDFeBase, CteMdfe::TMDFe> {
public:
    // Anything but an MDF-e component raises "DAMDFe deve ser do tipo TRvdMDFe".
    explicit TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFeDAMDFeClass() override;

    TRvdMDFeBase* RvdMDFe() const { return Componente(); }
    void SetRvdMDFe(rvd::TRvdComponent* value) { LigaComponente(value); }

    bool Encerrado = false;

    virtual void ImprimirDAMDFe(CteMdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirDAMDFePDF(CteMdfe::TMDFe* mdfe = nullptr);
    void ImprimirDocumento(CteMdfe::TMDFe* mdfe) final { ImprimirDAMDFe(mdfe); }
    void ImprimirDocumentoPDF(CteMdfe::TMDFe* mdfe) final { ImprimirDAMDFePDF(mdfe); }
};

} // namespace dfe
