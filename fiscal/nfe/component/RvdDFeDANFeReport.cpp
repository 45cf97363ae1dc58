#include "fiscal/nfe/component/RvdDFeDANFeReport.h"

#include "fiscal/nfe/component/RvdNFe.h"

namespace dfe {

TRvdDFeDANFeReport::TRvdDFeDANFeReport(rvd::TRvdComponent* AOwner) : rvd::TRvdComponent(AOwner) {}

TRvdDFeDANFeReport::~TRvdDFeDANFeReport() { SetRvdNFe(nullptr); }

void TRvdDFeDANFeReport::SetRvdNFe(TRvdNFe* value)
{
    if (FRvdNFe == value) return;
    TRvdNFe* antigo = FRvdNFe;
    if (antigo) RemoveFreeNotification(antigo);
    FRvdNFe = value;
    if (antigo && antigo->DANFE() == this) antigo->SetDANFE(nullptr);
    if (value) {
        FreeNotification(value);
        if (value->DANFE() != this) value->SetDANFE(this);
    }
}

void TRvdDFeDANFeReport::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    rvd::TRvdComponent::Notification(component, operation);
    if (operation == rvd::opRemove && component == FRvdNFe) FRvdNFe = nullptr;
}

void TRvdDFeDANFeReport::NaoImplementado(const QString& nome) const
{
    throw ERvdNFeException(nome + QStringLiteral(" não implementado em: ") + ClassName());
}

void TRvdDFeDANFeReport::ImprimirDANFE(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFE")); }
void TRvdDFeDANFeReport::ImprimirDANFEPDF(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TRvdDFeDANFeReport::ImprimirEVENTOPDF(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTOPDF")); }
void TRvdDFeDANFeReport::ImprimirINUTILIZACAO(nfe::TNFe*)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}

} // namespace dfe
