// The CT-e component, its list and its print base.

#include "fiscal/cte_mdfe/RvdCTe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"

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

Conhecimento::Conhecimento(TConhecimentos& lista) : FLista(lista)
{
    TRvdCTe& c = lista.RvdCTe();
    FModelo.ide.tpAmb = c.Configuracoes().WebServices().Ambiente() == taProducao ? CteMdfe::TAmbiente::Producao
                                                                                 : CteMdfe::TAmbiente::Homologacao;
    if (c.DACTE()) FModelo.ide.tpImp = int(c.DACTE()->TipoDACTE);
}

void Conhecimento::Assinar()
{
    AssinarCom(FLista.RvdCTe(), FModelo.ide.mod == 67 ? QStringLiteral("CTeOS") : QStringLiteral("CTe"),
               QStringLiteral("infCte"));
}

void Conhecimento::Validar()
{
    TRvdCTe& c = FLista.RvdCTe();
    const QString& xml = XML();
    const QString titulo = QStringLiteral("Falha na validação dos dados do CT-e: ") + QString::number(FModelo.ide.nCT);
    const bool os = FModelo.ide.mod == 67;
    c.ValidarXml(CteMdfe::GrupoXml(xml, os ? QStringLiteral("CTeOS") : QStringLiteral("CTe")),
                 os ? QStringLiteral("cteOS_v4.00.xsd") : QStringLiteral("cte_v4.00.xsd"), titulo);
    // The document leaves its modal unchecked: the modal has a schema of its own.
    static const char* const kModais[][2] = {
        {"rodo", "cteModalRodoviario_v4.00.xsd"},  {"aereo", "cteModalAereo_v4.00.xsd"},
        {"aquav", "cteModalAquaviario_v4.00.xsd"}, {"ferrov", "cteModalFerroviario_v4.00.xsd"},
        {"duto", "cteModalDutoviario_v4.00.xsd"},  {"multimodal", "cteMultiModal_v4.00.xsd"}};
    for (const auto& m : kModais) {
        const QString grupo = ModalComNamespace(xml, QLatin1String(m[0]), CteMdfe::kNsCte);
        if (!grupo.isEmpty()) c.ValidarXml(grupo, QLatin1String(m[1]), titulo);
    }
}

QString Conhecimento::GravarXML(const QString& nome, const QString& pasta)
{
    TRvdCTe& c = FLista.RvdCTe();
    return GravarEm(c, nome, pasta, c.PathCTe, QStringLiteral("cte"));
}

void Conhecimento::Imprimir()
{
    TRvdCTe& c = FLista.RvdCTe();
    if (!c.DACTE()) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    c.DACTE()->ImprimirDACTE(&FModelo);
}

void Conhecimento::SendEmail(const QString& para, const QString& assunto, const QStringList* linhas, bool EnviaPDF,
                             const QStringList* cc, const QStringList* anexos, const QStringList* replyTo)
{
    TRvdCTe& c = FLista.RvdCTe();
    TRvdCTeDACTEClass* d = EnviaPDF ? c.DACTE() : nullptr;
    EnviarEmailCom(
        c, para, assunto, linhas, cc, anexos, replyTo, d, [this, d] { d->ImprimirDACTEPDF(&FModelo); },
        QStringLiteral("cte"), stCTeEmail, stCTeIdle);
}

// ---- TConhecimentos -----------------------------------------------------------------------------

void TConhecimentos::Print()
{
    if (!FCTe.DACTE()) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FCTe.DACTE()->ImprimirDACTE(nullptr);
}

// ---- TRvdCTe ------------------------------------------------------------------------------------

TRvdCTe::TRvdCTe(rvd::TRvdComponent* AOwner)
    : TRvdDocTransporte(AOwner), FConhecimentos(std::make_unique<TConhecimentos>(*this)),
      FEventoCTe(std::make_unique<TEventoCTe>()), FInutCTe(std::make_unique<CteMdfe::TinutCTe>()),
      FWebServices(std::make_unique<TCTeWebServices>(*this))
{
}

TRvdCTe::~TRvdCTe()
{
    SetDACTE(nullptr);
    FWebServices.reset();
    FConhecimentos.reset();
}

void TRvdCTe::SetDACTE(TRvdCTeDACTEClass* value)
{
    LigaDoisLados(
        this, FDACTE, value, [](TRvdCTeDACTEClass& d) { return d.RvdCTE(); },
        [this](TRvdCTeDACTEClass& d, bool liga) { d.SetRvdCTE(liga ? this : nullptr); });
}

void TRvdCTe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDocTransporte::Notification(component, operation);
    if (operation == rvd::opRemove && component == FDACTE) FDACTE = nullptr;
}

void TRvdCTe::PrintEvent()
{
    if (!FDACTE) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FDACTE->ImprimirEVENTO(nullptr);
}

void TRvdCTe::PrintEventPDF()
{
    if (!FDACTE) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FDACTE->ImprimirEVENTOPDF(nullptr);
}

// ---- TRvdCTeDACTEClass --------------------------------------------------------------------------

TRvdCTeDACTEClass::TRvdCTeDACTEClass(rvd::TRvdComponent* AOwner) : TRvdDFeReport(AOwner) {}

TRvdCTeDACTEClass::~TRvdCTeDACTEClass() { SetRvdCTE(nullptr); }

void TRvdCTeDACTEClass::SetRvdCTE(rvd::TRvdComponent* value)
{
    TRvdCTe* novo = dynamic_cast<TRvdCTe*>(value);
    if (value && !novo) throw ERvdCTeException(QStringLiteral("DACTE deve ser do tipo TRvdCTE"));
    LigaDoisLados(
        this, FRvdCTe, novo, [](TRvdCTe& c) { return c.DACTE(); },
        [this](TRvdCTe& c, bool liga) { c.SetDACTE(liga ? this : nullptr); });
}

void TRvdCTeDACTEClass::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDFeReport::Notification(component, operation);
    if (operation == rvd::opRemove && component == FRvdCTe) FRvdCTe = nullptr;
}

void TRvdCTeDACTEClass::ImprimirDACTE(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTE")); }
void TRvdCTeDACTEClass::ImprimirDACTEPDF(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTEPDF")); }
void TRvdCTeDACTEClass::ImprimirEVENTO(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTO")); }
void TRvdCTeDACTEClass::ImprimirEVENTOPDF(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF"));
}
void TRvdCTeDACTEClass::ImprimirINUTILIZACAO(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TRvdCTeDACTEClass::ImprimirINUTILIZACAOPDF(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

} // namespace dfe
