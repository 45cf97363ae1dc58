// The MDF-e component's base, its list and its print base.

#include "fiscal/cte_mdfe/RvdMDFeBase.h"

#include "fiscal/core/xml/dfeSignature.h"

namespace dfe {

// ---- Manifesto ----------------------------------------------------------------------------------

Manifesto::Manifesto(TManifestos& lista) : TDocTransporteItem(lista.RvdMDFe()) {}

// Checks the document element against the main schema, then the modal group inside infModal
// against its own. Only rodo and aquav are looked up, and a tag that is absent is skipped, so a
// road manifest goes through two checks. The title with the manifest number is shared, so a modal
// error reads like a document error.
void Manifesto::Validar()
{
    const QString& xml = XML();
    const QString titulo =
        QStringLiteral("Falha na validação dos dados do MDF-e: ") + QString::number(FModelo.ide.nMDF);
    FDono.ValidarXml(CteMdfe::GrupoXml(xml, CteMdfe::ElementoDoc(FModelo)), QStringLiteral("mdfe_v3.00.xsd"), titulo);
    // The manifest leaves its modal unchecked: the modal has a schema of its own.
    for (const auto& [tag, schema] :
         {std::pair{"rodo", "mdfeModalRodoviario_v3.00.xsd"}, std::pair{"aquav", "mdfeModalAquaviario_v3.00.xsd"}}) {
        QString modal = CteMdfe::GrupoXml(CteMdfe::GrupoXml(xml, QStringLiteral("infModal")), QLatin1String(tag));
        if (modal.isEmpty()) continue;
        // Cut out of the document, the modal no longer inherits the namespace of its ancestors, so
        // it is declared on the element itself. The position is just behind the tag name: 1 for
        // the opening bracket plus the name's length, which is 5 for rodo and 6 for aquav.
        modal.insert(1 + int(qstrlen(tag)), QStringLiteral(" xmlns=\"") + CteMdfe::kNsMdfe + QLatin1Char('"'));
        FDono.ValidarXml(modal, QLatin1String(schema), titulo);
    }
}

// ---- TRvdMDFeBase -------------------------------------------------------------------------------

TRvdMDFeBase::TRvdMDFeBase(rvd::TRvdComponent* AOwner)
    : TDocTransporteComImpressao(AOwner, QStringLiteral("mdfe"), QStringLiteral("Componente DAMDFE não associado."),
                                 stMDFeEmail),
      FManifestos(std::make_unique<TManifestos>(*this)), FEventoMDFe(std::make_unique<TEventoMDFe>())
{
}

// The manifests refer back to this component, so the list is destroyed here, before the other
// members and the base classes.
TRvdMDFeBase::~TRvdMDFeBase() { FManifestos.reset(); }

// ---- TRvdMDFeDAMDFeClass ------------------------------------------------------------------------

TRvdMDFeDAMDFeClass::TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner)
    : TDocTransporteImpressao(AOwner, QStringLiteral("DAMDFe deve ser do tipo TRvdMDFe"))
{
}

// Unlinks from the component, so that it does not keep a pointer to a destroyed print object.
TRvdMDFeDAMDFeClass::~TRvdMDFeDAMDFeClass() { SetRvdMDFe(nullptr); }

// A layout must override this to print: ImprimirDocumento is final and always ends here, and the
// base version only raises its own name.
void TRvdMDFeDAMDFeClass::ImprimirDAMDFe(CteMdfe::TMDFe*) { throw ERvdCTeException(QStringLiteral("ImprimirDAMDFe")); }
// The same contract for PDF output, reached through ImprimirDocumentoPDF.
void TRvdMDFeDAMDFeClass::ImprimirDAMDFePDF(CteMdfe::TMDFe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirDAMDFePDF"));
}

} // namespace dfe
