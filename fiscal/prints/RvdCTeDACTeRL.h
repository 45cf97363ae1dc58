#pragma once
// The print component of the CT-e: the DACTE of one CT-e or of every loaded one, printed,
// previewed or saved as PDF through the layout its paper size chooses, and the events and the
// number-range voiding handed to their own layouts.

#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/prints/DACTeLayout.h"

#include <functional>
#include <vector>

namespace dfe {

class TRvdCTeDACTeRL : public TRvdCTeDACTEClass {
public:
    explicit TRvdCTeDACTeRL(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdCTeDACTeRL() override;

    bool PrintDialog = true;
    // The national CT-e portal the consultation line names (followed by "/portal").
    QString PortalCTe = QStringLiteral("www.cte.fazenda.gov.br");

    // The layouts: an operation that needs a missing one raises its own name. The portrait layout
    // serves tpA4 and tpA4_2vias, the A5 one tpA5. New components take the
    // registered ones (RegistrarLayouts), the portrait one by default.
    TLayoutDACTe LayoutRetrato, LayoutRetratoA5;
    // The event and voiding layouts: print when the file name is empty, else write that PDF.
    using TLayoutEvento =
        std::function<void(TRvdCTeDACTeRL&, CteMdfe::TEventoCTeItem&, CteMdfe::TCTe*, const QString&)>;
    using TLayoutInutilizacao =
        std::function<void(TRvdCTeDACTeRL&, CteMdfe::TinutCTe&, CteMdfe::TCTe*, const QString&)>;
    TLayoutEvento LayoutEvento;
    TLayoutInutilizacao LayoutInutilizacao;
    static void RegistrarLayouts(TLayoutDACTe retrato, TLayoutDACTe a5);

    // What the component prints with, known only through registration so that it includes no
    // form: the layouts new components take, and the chain print and the PDF of a layout.
    struct TImpressoes {
        TLayoutDACTe Retrato, RetratoA5;
        TLayoutEvento Evento;
        TLayoutInutilizacao Inutilizacao;
        std::function<void(const TLayoutDACTe&, TRvdCTeDACTeRL&, const std::vector<CteMdfe::TCTe*>&)> Documentos;
        std::function<void(const TLayoutDACTe&, TRvdCTeDACTeRL&, CteMdfe::TCTe&, const QString&)> Pdf;
    };
    // Fills the set with the built layouts (DACTeImpressoes.cpp, beside them); run once, before
    // the first component.
    static void RegistrarImpressoes(TImpressoes& impressoes);

    void ImprimirDACTE(CteMdfe::TCTe* cte = nullptr) override;
    void ImprimirDACTEPDF(CteMdfe::TCTe* cte = nullptr) override;
    void ImprimirEVENTO(CteMdfe::TCTe* cte = nullptr) override;
    void ImprimirEVENTOPDF(CteMdfe::TCTe* cte = nullptr) override;
    void ImprimirINUTILIZACAO(CteMdfe::TCTe* cte = nullptr) override;
    void ImprimirINUTILIZACAOPDF(CteMdfe::TCTe* cte = nullptr) override;

    // The layout of the paper size; raises the operation's name when it is not built yet.
    const TLayoutDACTe& Layout(const char* operacao) const;

private:
    TRvdCTeBase& Componente(const char* operacao) const;
    // The PDF folder of the CT-e component's print component, with its separator.
    QString PastaPDF() const;
    // The first loaded CT-e of the event's key, or nullptr.
    CteMdfe::TCTe* CteDoEvento(const CteMdfe::TEventoCTeItem& e) const;
};

} // namespace dfe
