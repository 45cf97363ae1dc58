/*
 * Carries each print request to the operations registered in TImpressoes, which are loaded once on
 * first use. A DANFE request turns its argument into a list of documents, the given one or all
 * loaded ones, and passes it on with the current TipoDANFE. Events are paired with their document
 * by access key, and a voiding comes from the pointer the caller sets beforehand. The PDF
 * operations clear FArquivoPDF first and fill it as files are written, so it reports what was
 * produced.
 */
#include "fiscal/prints/RvdNFeDANFeRL.h"

#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

namespace dfe {

// Times New Roman is also the answer for a value outside the enum.
QString NomeFonteFamilia(TNomeFonte nome)
{
    switch (nome) {
    case nfCourierNew: return QStringLiteral("Courier New");
    case nfArial: return QStringLiteral("Arial");
    case nfTimesNewRoman: break;
    }
    return QStringLiteral("Times New Roman");
}

TFonte::TFonte(rvd::TRvdComponent* AOwner) : rvd::TRvdComponent(AOwner) {}

TRvdNFeDANFeRL::TRvdNFeDANFeRL(rvd::TRvdComponent* AOwner) : TRvdNFeDANFEClass(AOwner)
{
    FFonte = std::make_unique<TFonte>(this);
    FFonte->Name = QStringLiteral("Fonte");
}

// This component is also the owner of the TFonte, so the font is freed before the base component
// is destroyed.
TRvdNFeDANFeRL::~TRvdNFeDANFeRL() { FFonte.reset(); }

// Switching to tiRetrato drops the EAN flag, and switching back to another kind does not restore
// it.
void TRvdNFeDANFeRL::SetTipoDANFE(TdfeTipoImpressao AValue)
{
    TRvdNFeDANFEClass::SetTipoDANFE(AValue);
    if (AValue == tiRetrato) FExibeEAN = false;
}

// The kind must be set before the flag: asking for true under tiRetrato stores false, and a later
// change of kind does not bring the request back.
void TRvdNFeDANFeRL::SetExibeEAN(bool AValue) { FExibeEAN = TipoDANFE() == tiRetrato ? false : AValue; }

// The pointers refer to documents held by the linked component and do not keep them alive. With
// neither an argument nor a component the list is empty.
std::vector<nfe::TNFe*> TRvdNFeDANFeRL::Documents(nfe::TNFe* NFE) const
{
    if (NFE) return {NFE};
    std::vector<nfe::TNFe*> out;
    if (RvdNFe())
        for (int i = 0; i < RvdNFe()->NotasFiscais().Count(); ++i)
            out.push_back(&RvdNFe()->NotasFiscais().Items(i).NFe());
    return out;
}

void TRvdNFeDANFeRL::CheckLayout(const QString& operation) const
{
    // Every kind has a layout now.
    (void)operation;
}

namespace {

const TRvdNFeDANFeRL::TImpressoes& Impressoes()
{
    static const TRvdNFeDANFeRL::TImpressoes i = [] {
        TRvdNFeDANFeRL::TImpressoes feitas;
        TRvdNFeDANFeRL::RegistrarImpressoes(feitas);
        return feitas;
    }();
    return i;
}

} // namespace

void TRvdNFeDANFeRL::ImprimirDANFE(nfe::TNFe* NFE)
{
    CheckLayout(QStringLiteral("ImprimirDANFE"));
    Impressoes().Documentos(TipoDANFE(), *this, Documents(NFE));
}

// Cancelada is raised only for the duration of this print. Both exits clear it, so a failed print
// does not mark the next DANFE as cancelled.
void TRvdNFeDANFeRL::ImprimirDANFECancelado(nfe::TNFe* NFE)
{
    Cancelada = true;
    try {
        ImprimirDANFE(NFE);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TRvdNFeDANFeRL::ImprimirDANFEPDF(nfe::TNFe* NFE)
{
    FArquivoPDF.clear();
    CheckLayout(QStringLiteral("ImprimirDANFEPDF"));
    QStringList names;
    for (nfe::TNFe* document : Documents(NFE)) {
        const QString name = PathPDF() + rvd::OnlyNumber(document->infNFe.ID) + QStringLiteral("-nfe.pdf");
        Impressoes().Pdf(TipoDANFE(), *this, *document, name);
        names << name;
        // Updated after each written file, separated by line breaks. If the third of three
        // documents fails, the property still lists the first two.
        FArquivoPDF = names.join(QStringLiteral("\r\n"));
    }
}

void ApplyModuleDanfeSettings(TRvdNFeDANFeRL& danfe)
{
    // File names are appended directly to PathPDF(), so the folder has to carry its own separator.
    danfe.SetPathPDF(win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\nfe\\")) + u'/');
    danfe.MargemInferior = danfe.MargemSuperior = 7;
    danfe.MargemEsquerda = danfe.MargemDireita = 7;
    danfe.ExpandeLogoMarca = true;
    TCasasDecimais& casas = danfe.CasasDecimais();
    casas.Formato = tdetInteger;
    casas.SetqCom(2);
    casas.SetvUnCom(2);
    casas.MaskqCom = QStringLiteral(",0.00");
    casas.MaskvUnCom = QStringLiteral(",0.00");
}

// With documents loaded, the argument is ignored and an event whose key matches none of them gets
// nullptr. The argument serves only when there is no component or it holds no documents. Keys are
// compared by digits alone, since the document's ID may carry a prefix.
nfe::TNFe* TRvdNFeDANFeRL::EventDocument(const nfe::TInfEventoCollectionItem& evento, nfe::TNFe* NFE) const
{
    if (!RvdNFe() || RvdNFe()->NotasFiscais().Count() == 0) return NFE;
    const QString chave = rvd::OnlyNumber(evento.InfEvento.chNFe);
    for (nfe::TNFe* document : Documents(nullptr))
        if (rvd::OnlyNumber(document->infNFe.ID) == chave) return document;
    return nullptr;
}

// A missing component is an error, while a component with no events prints nothing.
void TRvdNFeDANFeRL::ImprimirEVENTO(nfe::TNFe* NFE)
{
    if (!RvdNFe()) throw ERvdNFeException(QStringLiteral("ImprimirEVENTO: componente NF-e não associado."));
    for (const auto& evento : RvdNFe()->EventoNFe().Evento)
        Impressoes().Evento(*this, *evento, EventDocument(*evento, NFE), QString());
}

void TRvdNFeDANFeRL::ImprimirEVENTOPDF(nfe::TNFe* NFE)
{
    FArquivoPDF.clear();
    if (!RvdNFe()) throw ERvdNFeException(QStringLiteral("ImprimirEVENTOPDF: componente NF-e não associado."));
    QStringList names;
    for (const auto& evento : RvdNFe()->EventoNFe().Evento) {
        const QString name = PathPDF() + rvd::OnlyNumber(evento->InfEvento.id) + QStringLiteral("-procEventoNFe.pdf");
        Impressoes().Evento(*this, *evento, EventDocument(*evento, NFE), name);
        names << name;
        FArquivoPDF = names.join(QStringLiteral("\r\n"));
    }
}
void TRvdNFeDANFeRL::ImprimirINUTILIZACAO(nfe::TNFe* NFE)
{
    // The voiding is borrowed from the caller and must stay alive until the print returns.
    if (!Inutilizacao) throw ERvdNFeException(QStringLiteral("ImprimirINUTILIZACAO: nenhuma inutilização carregada."));
    Impressoes().Inutilizacao(*this, *Inutilizacao, NFE, QString());
}

void TRvdNFeDANFeRL::ImprimirINUTILIZACAOPDF(nfe::TNFe* NFE)
{
    FArquivoPDF.clear();
    if (!Inutilizacao)
        throw ERvdNFeException(QStringLiteral("ImprimirINUTILIZACAOPDF: nenhuma inutilização carregada."));
    const QString name = PathPDF() + rvd::OnlyNumber(Inutilizacao->ID) + QStringLiteral("-procInutNFe.pdf");
    Impressoes().Inutilizacao(*this, *Inutilizacao, NFE, name);
    // Set only once the PDF is written, so a failure leaves the property empty.
    FArquivoPDF = name;
}

} // namespace dfe
