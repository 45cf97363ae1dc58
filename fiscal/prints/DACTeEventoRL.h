#pragma once
// The CT-e event print: the base form that owns the report and its PDF output and prints or writes
// one registered event of the DACTE component (a correction letter, a cancellation, an EPEC, a
// service disagreement), with the CT-e it belongs to when there is one; its A4 portrait form, whose
// bands each decide whether they print; and the texts it prints, free of the report.

#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/DFeReportFortes.h"


namespace dfe {

class TRvdCTeDACTeRL;

class TfrmCTeDAEventoRL
    : public TDFeEventoForm<TfrmCTeDAEventoRL, TRvdCTeDACTeRL, CteMdfe::TEventoCTeItem, CteMdfe::TCTe> {
public:
    TfrmCTeDAEventoRL();

    // The base's report, settings, component and document under this form's names.
    TQuickRep& RLCTeEvento = Relatorio;
    TDFeReportSettings& RLCTeEventoSettings = Configuracao;
    TRvdCTeDACTeRL*& DACTe = Componente;
    CteMdfe::TCTe*& CTe = Documento; // absent: the document, emitter and taker boxes are left out

    // The component's event layout: prints with an empty file name, else writes that PDF.
    static void Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TEventoCTeItem& evento, CteMdfe::TCTe* cte,
                       const QString& fileName);

    // The CT-e's title and keywords, when the CT-e is given.
    std::optional<dfeevento::TPdfInfo> InfoPdf() const override;
};

class TfrmCTeDAEventoRLRetrato : public TDFeEventoRetrato<TfrmCTeDAEventoRL, TfrmCTeDAEventoRLRetrato> {
public:
    TfrmCTeDAEventoRLRetrato();

private:
    void BuildBands();
};

namespace dacteevento {

// The three lines of the title band of the event type.
QStringList Titulo(dfe::TdfeTpEvento tipo);
// The title of the event box.
QString TituloEvento(dfe::TdfeTpEvento tipo);
// The conditions band's title and memo lines.
struct TCondicoes {
    QString Titulo;
    QStringList Linhas;
};
TCondicoes Condicoes(const CteMdfe::TInfEventoCTe& e);
// The conditions band prints for the four handled types and, for any event, in homologation.
bool CondicoesImprime(const CteMdfe::TInfEventoCTe& e);
bool CondicoesComTexto(dfe::TdfeTpEvento tipo);
// The service taker of the CT-e: model 57 the named toma4 or the party toma3 names, model 67 its
// taker; false for any other model.
bool Tomador(const CteMdfe::TCTe& cte, CteMdfe::TParte& tomador);
// The keywords of a CT-e's event and voiding PDFs: number, issue date, recipient and its CNPJ.
QString PdfKeywords(const CteMdfe::TCTe& cte);

} // namespace dacteevento

} // namespace dfe
