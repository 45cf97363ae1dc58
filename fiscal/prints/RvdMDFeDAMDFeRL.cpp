// The print component of the MDF-e and the base form of its layouts.

#include "fiscal/prints/RvdMDFeDAMDFeRL.h"

#include "fiscal/prints/DAMDFeRLRetratoRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {


TfrlDAMDFeRL::TfrlDAMDFeRL()
{
    RLMDFe.Name = QStringLiteral("RLMDFe");
    RLMDFe.PaperSize = A4;
    RLMDFe.Font.Name = QStringLiteral("Arial");
}

TfrlDAMDFeRL::~TfrlDAMDFeRL() = default;

// Both pointers are stored before Preparar runs, because a layout's override reads them through
// MDFe() and DAMDFe(). The form only borrows them, so the manifest and the component must outlive
// it.
void TfrlDAMDFeRL::Receber(CteMdfe::TMDFe* mdfe, TRvdMDFeDAMDFeRL* damdfe)
{
    FMDFe = mdfe;
    FDAMDFe = damdfe;
    Preparar();
}

// Builds one form per manifest, then chains their reports. The chain holds pointers into the
// forms, so the vector of forms has to stay alive until Preview or Print returns. The first form
// is the master: it alone gets the component's margins here, and the job takes its title.
void TfrlDAMDFeRL::PrintDocuments(const TLayout& layout, TRvdMDFeDAMDFeRL& damdfe,
                                  const std::vector<CteMdfe::TMDFe*>& lista)
{
    // Also guards forms.front() below, which needs at least one form.
    if (lista.empty()) return;
    std::vector<std::unique_ptr<TfrlDAMDFeRL>> forms;
    for (CteMdfe::TMDFe* m : lista) {
        forms.push_back(layout());
        forms.back()->Receber(m, &damdfe);
        forms.back()->RestartPageNumbers = true;
    }
    TQRCompositeReport chain;
    for (auto& f : forms) chain.Reports.push_back(&f->RLMDFe);
    TQuickRep& master = forms.front()->RLMDFe;
    TfrmDACTeRL::ApplyMargins(master, damdfe);
    chain.ReportTitle = master.ReportTitle;
    const bool ok = damdfe.MostraPreview ? chain.Preview() : chain.Print();
    if (!ok) throw rtl::Exception(chain.ErrorText());
}

// Lays out a single manifest on its own form. PrepararPDF must come before the export, which takes
// the file name from the filter, and Prepare must succeed before Pages() has anything to export. A
// failure in either step becomes an exception.
void TfrlDAMDFeRL::SavePdf(const TLayout& layout, TRvdMDFeDAMDFeRL& damdfe, CteMdfe::TMDFe& mdfe,
                           const QString& arquivo)
{
    std::unique_ptr<TfrlDAMDFeRL> form = layout();
    form->Receber(&mdfe, &damdfe);
    TfrmDACTeRL::ApplyMargins(form->RLMDFe, damdfe);
    TfrmDACTeRL::PrepararPDF(form->RLPDFFilter1, arquivo);
    form->RLPDFFilter1.Title = damdfe::ReportTitle(mdfe.ide.nMDF);
    form->RLPDFFilter1.Keywords = damdfe::PdfKeywords(mdfe);
    TQuickRep& r = form->RLMDFe;
    if (!r.Prepare()) throw rtl::Exception(r.ErrorText());
    QString erro;
    if (!r.Pages().ExportToPDF(form->RLPDFFilter1.FileName, &erro, form->RLPDFFilter1.Title, damdfe.Sistema))
        throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. ") + erro);
}

namespace {

// The registration runs on the first call, and later calls return the same set.
const TRvdMDFeDAMDFeRL::TImpressoes& Impressoes()
{
    static const TRvdMDFeDAMDFeRL::TImpressoes i = [] {
        TRvdMDFeDAMDFeRL::TImpressoes feitas;
        TRvdMDFeDAMDFeRL::RegistrarImpressoes(feitas);
        return feitas;
    }();
    return i;
}

} // namespace

// Each component takes its own copy of the registered layouts, so replacing Layout or LayoutEvento
// on one leaves the others unchanged.
TRvdMDFeDAMDFeRL::TRvdMDFeDAMDFeRL(rvd::TRvdComponent* AOwner)
    : TRvdMDFeDAMDFeClass(AOwner), Layout(Impressoes().Layout), LayoutEvento(Impressoes().Evento)
{
}

TRvdMDFeDAMDFeRL::~TRvdMDFeDAMDFeRL() = default;

// The pointers refer to manifests owned by the linked component and are good only while its list
// is unchanged. Without a component the list is empty.
std::vector<CteMdfe::TMDFe*> TRvdMDFeDAMDFeRL::Carregados() const
{
    std::vector<CteMdfe::TMDFe*> l;
    if (!RvdMDFe()) return l;
    TManifestos& m = RvdMDFe()->Manifestos();
    for (int i = 0; i < m.Count(); ++i) l.push_back(&m.ItemAt(i).MDFe());
    return l;
}

// Both identifiers are cut to their digits before comparing, so an Id such as "MDFe351" matches
// the key "351". The first match wins.
CteMdfe::TMDFe* TRvdMDFeDAMDFeRL::DoEvento(const CteMdfe::TEventoMDFeItem& e) const
{
    for (CteMdfe::TMDFe* m : Carregados())
        if (rvd::OnlyNumber(m->Id) == rvd::OnlyNumber(e.infEvento.chMDFe)) return m;
    return nullptr;
}

// The folder of the print component linked to the MDF-e component has priority over this one's
// own. An empty folder stays empty, so no separator turns it into a root path; "C:\pdf" becomes
// "C:\pdf\".
QString TRvdMDFeDAMDFeRL::PastaPDF()
{
    QString pasta = (RvdMDFe() && RvdMDFe()->DAMDFE() ? RvdMDFe()->DAMDFE() : this)->PathPDF().trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('\\');
    return pasta;
}

void TRvdMDFeDAMDFeRL::ImprimirDAMDFe(CteMdfe::TMDFe* mdfe)
{
    TfrlDAMDFeRL::PrintDocuments(Layout, *this, mdfe ? std::vector<CteMdfe::TMDFe*>{mdfe} : Carregados());
}

// FArquivoPDF is overwritten for each manifest, so after several it names the last one. With
// nothing to save it stays empty.
void TRvdMDFeDAMDFeRL::ImprimirDAMDFePDF(CteMdfe::TMDFe* mdfe)
{
    FArquivoPDF.clear();
    const std::vector<CteMdfe::TMDFe*> lista = mdfe ? std::vector<CteMdfe::TMDFe*>{mdfe} : Carregados();
    for (CteMdfe::TMDFe* m : lista) {
        FArquivoPDF = PastaPDF() + rvd::OnlyNumber(m->Id) + QStringLiteral("-mdfe.pdf");
        TfrlDAMDFeRL::SavePdf(Layout, *this, *m, FArquivoPDF);
    }
}

void TRvdMDFeDAMDFeRL::ImprimirEVENTO(CteMdfe::TMDFe* mdfe)
{
    if (!LayoutEvento) throw ERvdCTeException(QStringLiteral("ImprimirEVENTO"));
    if (!RvdMDFe()) return;
    auto& eventos = RvdMDFe()->EventoMDFe().Evento;
    for (int k = 0; k < eventos.Count(); ++k) {
        CteMdfe::TEventoMDFeItem& e = eventos.ItemAt(k);
        // A given manifest accompanies every event; otherwise it is looked up by the event's key
        // and may be nullptr.
        LayoutEvento(*this, e, mdfe ? mdfe : DoEvento(e), QString());
    }
}

void TRvdMDFeDAMDFeRL::ImprimirEVENTOPDF(CteMdfe::TMDFe* mdfe)
{
    if (!LayoutEvento) throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF"));
    FArquivoPDF.clear();
    if (!RvdMDFe()) return;
    auto& eventos = RvdMDFe()->EventoMDFe().Evento;
    const bool carregados = RvdMDFe()->Manifestos().Count() > 0;
    for (int k = 0; k < eventos.Count(); ++k) {
        CteMdfe::TEventoMDFeItem& e = eventos.ItemAt(k);
        FArquivoPDF = PastaPDF() + rvd::OnlyNumber(e.infEvento.Id) + QStringLiteral("-procEventoMDFe.pdf");
        // As soon as one manifest is loaded, the lookup by key decides and the argument is
        // ignored.
        LayoutEvento(*this, e, carregados ? DoEvento(e) : mdfe, FArquivoPDF);
    }
}

} // namespace dfe
