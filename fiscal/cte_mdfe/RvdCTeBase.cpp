// The CT-e component's base, its list and its print base.

#include "fiscal/cte_mdfe/RvdCTeBase.h"

#include "fiscal/core/xml/dfeSignature.h"

namespace dfe {

namespace {

// The modal element of a document with the namespace it inherits, for its own schema.
QString ModalComNamespace(const QString& xml, const QString& modal, const QString& ns)
{
    QString g = CteMdfe::GrupoXml(xml, modal);
    if (g.isEmpty()) return g;
    return g.insert(1 + modal.size(), QStringLiteral(" xmlns=\"") + ns + QLatin1Char('"'));
}

} // namespace

// ---- Conhecimento -------------------------------------------------------------------------------

Conhecimento::Conhecimento(TConhecimentos& lista) : TDocTransporteItem(lista.RvdCTe())
{
    if (FDono.DACTE()) FModelo.ide.tpImp = int(FDono.DACTE()->TipoDACTE);
}

void Conhecimento::Validar()
{
    const QString& xml = XML();
    const QString titulo = QStringLiteral("Falha na validação dos dados do CT-e: ") + QString::number(FModelo.ide.nCT);
    const bool os = FModelo.ide.mod == 67;
    FDono.ValidarXml(CteMdfe::GrupoXml(xml, CteMdfe::ElementoDoc(FModelo)),
                     os ? QStringLiteral("cteOS_v4.00.xsd") : QStringLiteral("cte_v4.00.xsd"), titulo);
    // The document leaves its modal unchecked: the modal has a schema of its own.
    static const char* const kModais[][2] = {
        {"rodo", "cteModalRodoviario_v4.00.xsd"},  {"aereo", "cteModalAereo_v4.00.xsd"},
        {"aquav", "cteModalAquaviario_v4.00.xsd"}, {"ferrov", "cteModalFerroviario_v4.00.xsd"},
        {"duto", "cteModalDutoviario_v4.00.xsd"},  {"multimodal", "cteMultiModal_v4.00.xsd"}};
    for (const auto& m : kModais) {
        const QString grupo = ModalComNamespace(xml, QLatin1String(m[0]), CteMdfe::kNsCte);
        if (!grupo.isEmpty()) FDono.ValidarXml(grupo, QLatin1String(m[1]), titulo);
    }
}

// ---- TRvdCTeBase --------------------------------------------------------------------------------

TRvdCTeBase::TRvdCTeBase(rvd::TRvdComponent* AOwner)
    : TDocTransporteComImpressao(AOwner, QStringLiteral("cte"), QStringLiteral("Componente DACTE não associado."),
                                 stCTeEmail),
      FConhecimentos(std::make_unique<TConhecimentos>(*this)), FEventoCTe(std::make_unique<TEventoCTe>()),
      FInutCTe(std::make_unique<CteMdfe::TinutCTe>())
{
}

TRvdCTeBase::~TRvdCTeBase() { FConhecimentos.reset(); }

// ---- TRvdCTeDACTEClass --------------------------------------------------------------------------

TRvdCTeDACTEClass::TRvdCTeDACTEClass(rvd::TRvdComponent* AOwner)
    : TDocTransporteImpressao(AOwner, QStringLiteral("DACTE deve ser do tipo TRvdCTE"))
{
}

TRvdCTeDACTEClass::~TRvdCTeDACTEClass() { SetRvdCTE(nullptr); }

void TRvdCTeDACTEClass::ImprimirDACTE(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTE")); }
void TRvdCTeDACTEClass::ImprimirDACTEPDF(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTEPDF")); }
void TRvdCTeDACTEClass::ImprimirINUTILIZACAO(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TRvdCTeDACTEClass::ImprimirINUTILIZACAOPDF(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

} // namespace dfe
