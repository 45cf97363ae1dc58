#pragma once
// The print component of the NF-e documents as the NF-e component sees it: its link back to the
// component and the print operations. The layouts override the operations; the base says it
// does not print.

#include "fiscal/core/codes/dfeConversao.h"
#include "platform/rvd/RvdComponent.h"

#include <QString>

namespace nfe {
class TNFe;
}

namespace dfe {

class TRvdNFe;

class TRvdDFeDANFeReport : public rvd::TRvdComponent {
  public:
    explicit TRvdDFeDANFeReport(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdDFeDANFeReport() override;

    TRvdNFe* RvdNFe() const { return FRvdNFe; }
    void SetRvdNFe(TRvdNFe* value);

    // A null document: the documents of the linked component.
    virtual void ImprimirDANFE(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirDANFEPDF(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirEVENTOPDF(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAO(nfe::TNFe* NFE = nullptr);
    virtual QString ClassName() const { return QStringLiteral("TRvdDFeDANFeReport"); }

    TdfeTipoImpressao TipoDANFE = tiRetrato;
    QString PathPDF;

  protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

  private:
    [[noreturn]] void NaoImplementado(const QString& nome) const;
    TRvdNFe* FRvdNFe = nullptr;
};

} // namespace dfe
