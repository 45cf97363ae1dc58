#pragma once
// The MDF-e event print: the base form that owns the report and its PDF output and prints or
// writes one registered event of the DAMDFE component (a cancellation, a closure, a driver
// inclusion), with the manifest when there is one; its A4 portrait form, whose bands each decide
// whether they print; and the texts it prints, free of the report.

#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/DFeReportFortes.h"


namespace dfe {

class TRvdMDFeDAMDFeRL;

class TfrmMDFeDAEventoRL
    : public TDFeEventoForm<TfrmMDFeDAEventoRL, TRvdMDFeDAMDFeRL, CteMdfe::TEventoMDFeItem, CteMdfe::TMDFe> {
public:
    TfrmMDFeDAEventoRL();

    TQuickRep& RLMDFeEvento = Relatorio;
    TDFeReportSettings& RLMDFeEventoSettings = Configuracao;
    TRvdMDFeDAMDFeRL*& DAMDFe = Componente;
    CteMdfe::TMDFe*& MDFe = Documento; // absent: the document and emitter boxes are left out

    // The component's event layout: prints with an empty file name, else writes that PDF.
    static void Layout(TRvdMDFeDAMDFeRL& damdfe, CteMdfe::TEventoMDFeItem& evento, CteMdfe::TMDFe* mdfe,
                       const QString& fileName);

    // The PDF's title and keywords come from the event's registration, with or without the manifest.
    std::optional<dfeevento::TPdfInfo> InfoPdf() const override;
};

class TfrmMDFeDAEventoRLRetrato : public TDFeEventoRetrato<TfrmMDFeDAEventoRL, TfrmMDFeDAEventoRLRetrato> {
public:
    TfrmMDFeDAEventoRLRetrato();

private:
    void BuildBands();
};

namespace damdfeevento {

// The three lines of the title band of the event type.
QStringList Titulo(dfe::TdfeTpEvento tipo);
QString TituloEvento(dfe::TdfeTpEvento tipo);
// The description memo's lines (none for the types without one).
QStringList Descricao(const CteMdfe::TInfEventoMDFe& e);
bool DescricaoComTexto(dfe::TdfeTpEvento tipo);
QString PdfTitle(const CteMdfe::TEventoMDFeItem& evento);
QString PdfKeywords(const CteMdfe::TEventoMDFeItem& evento);

} // namespace damdfeevento

} // namespace dfe
