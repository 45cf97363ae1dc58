// The MDF-e component, its list and its print base.

#include "fiscal/cte_mdfe/RvdMDFe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"

namespace dfe {

// ---- Manifesto ----------------------------------------------------------------------------------

Manifesto::Manifesto(TManifestos& lista) : FLista(lista)
{
    TRvdMDFe& m = lista.RvdMDFe();
    FModelo.ide.tpAmb = m.Configuracoes().WebServices().Ambiente() == taProducao ? CteMdfe::TAmbiente::Producao
                                                                                 : CteMdfe::TAmbiente::Homologacao;
}

void Manifesto::Assinar() { AssinarCom(FLista.RvdMDFe(), QStringLiteral("MDFe"), QStringLiteral("infMDFe")); }

void Manifesto::Validar()
{
    TRvdMDFe& m = FLista.RvdMDFe();
    const QString& xml = XML();
    const QString titulo =
        QStringLiteral("Falha na validação dos dados do MDF-e: ") + QString::number(FModelo.ide.nMDF);
    m.ValidarXml(CteMdfe::GrupoXml(xml, QStringLiteral("MDFe")), QStringLiteral("mdfe_v3.00.xsd"), titulo);
    // The manifest leaves its modal unchecked: the modal has a schema of its own.
    for (const auto& [tag, schema] :
         {std::pair{"rodo", "mdfeModalRodoviario_v3.00.xsd"}, std::pair{"aquav", "mdfeModalAquaviario_v3.00.xsd"}}) {
        QString modal = CteMdfe::GrupoXml(CteMdfe::GrupoXml(xml, QStringLiteral("infModal")), QLatin1String(tag));
        if (modal.isEmpty()) continue;
        modal.insert(1 + int(qstrlen(tag)), QStringLiteral(" xmlns=\"") + CteMdfe::kNsMdfe + QLatin1Char('"'));
        m.ValidarXml(modal, QLatin1String(schema), titulo);
    }
}

QString Manifesto::GravarXML(const QString& nome, const QString& pasta)
{
    TRvdMDFe& m = FLista.RvdMDFe();
    return GravarEm(m, nome, pasta, m.PathMDFe, QStringLiteral("mdfe"));
}

void Manifesto::Imprimir()
{
    TRvdMDFe& m = FLista.RvdMDFe();
    if (!m.DAMDFE()) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    m.DAMDFE()->ImprimirDAMDFe(&FModelo);
}

void Manifesto::SendEmail(const QString& para, const QString& assunto, const QStringList* linhas, bool EnviaPDF,
                          const QStringList* cc, const QStringList* anexos, const QStringList* replyTo)
{
    TRvdMDFe& m = FLista.RvdMDFe();
    TRvdMDFeDAMDFeClass* d = EnviaPDF ? m.DAMDFE() : nullptr;
    EnviarEmailCom(
        m, para, assunto, linhas, cc, anexos, replyTo, d, [this, d] { d->ImprimirDAMDFePDF(&FModelo); },
        QStringLiteral("mdfe"), stMDFeEmail, stMDFeIdle);
}

// ---- TManifestos --------------------------------------------------------------------------------

void TManifestos::Print()
{
    if (!FMDFe.DAMDFE()) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FMDFe.DAMDFE()->ImprimirDAMDFe(nullptr);
}

// ---- TRvdMDFe -----------------------------------------------------------------------------------

TRvdMDFe::TRvdMDFe(rvd::TRvdComponent* AOwner)
    : TRvdDocTransporte(AOwner), FManifestos(std::make_unique<TManifestos>(*this)),
      FEventoMDFe(std::make_unique<TEventoMDFe>()),
      FWebServices(std::make_unique<RvdMDFeWebServices::TWebServices>(*this))
{
}

TRvdMDFe::~TRvdMDFe()
{
    SetDAMDFE(nullptr);
    FWebServices.reset();
    FManifestos.reset();
}

void TRvdMDFe::SetDAMDFE(TRvdMDFeDAMDFeClass* value)
{
    LigaDoisLados(
        this, FDAMDFE, value, [](TRvdMDFeDAMDFeClass& d) { return d.RvdMDFe(); },
        [this](TRvdMDFeDAMDFeClass& d, bool liga) { d.SetRvdMDFe(liga ? this : nullptr); });
}

void TRvdMDFe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDocTransporte::Notification(component, operation);
    if (operation == rvd::opRemove && component == FDAMDFE) FDAMDFE = nullptr;
}

void TRvdMDFe::PrintEvent()
{
    if (!FDAMDFE) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FDAMDFE->ImprimirEVENTO(nullptr);
}

void TRvdMDFe::PrintEventPDF()
{
    if (!FDAMDFE) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FDAMDFE->ImprimirEVENTOPDF(nullptr);
}

// ---- TRvdMDFeDAMDFeClass ------------------------------------------------------------------------

TRvdMDFeDAMDFeClass::TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner) : TRvdDFeReport(AOwner) {}

TRvdMDFeDAMDFeClass::~TRvdMDFeDAMDFeClass() { SetRvdMDFe(nullptr); }

void TRvdMDFeDAMDFeClass::SetRvdMDFe(rvd::TRvdComponent* value)
{
    TRvdMDFe* novo = dynamic_cast<TRvdMDFe*>(value);
    if (value && !novo) throw ERvdCTeException(QStringLiteral("DAMDFe deve ser do tipo TRvdMDFe"));
    LigaDoisLados(
        this, FRvdMDFe, novo, [](TRvdMDFe& m) { return m.DAMDFE(); },
        [this](TRvdMDFe& m, bool liga) { m.SetDAMDFE(liga ? this : nullptr); });
}

void TRvdMDFeDAMDFeClass::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDFeReport::Notification(component, operation);
    if (operation == rvd::opRemove && component == FRvdMDFe) FRvdMDFe = nullptr;
}

void TRvdMDFeDAMDFeClass::ImprimirDAMDFe(CteMdfe::TMDFe*) { throw ERvdCTeException(QStringLiteral("ImprimirDAMDFe")); }
void TRvdMDFeDAMDFeClass::ImprimirDAMDFePDF(CteMdfe::TMDFe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirDAMDFePDF"));
}
void TRvdMDFeDAMDFeClass::ImprimirEVENTO(CteMdfe::TMDFe*) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTO")); }
void TRvdMDFeDAMDFeClass::ImprimirEVENTOPDF(CteMdfe::TMDFe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF"));
}

} // namespace dfe
