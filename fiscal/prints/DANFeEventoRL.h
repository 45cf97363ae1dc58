#pragma once
// The NF-e event print: the base form that owns the report and its PDF output and prints or
// writes one registered event (a correction letter, a cancellation, an EPEC, a manifestation) of
// the DANFE component, with the document it belongs to when there is one; and the texts the
// layout prints, free of the report.

#include "fiscal/prints/DFeReportFortes.h"

#include <functional>
#include <memory>

namespace nfe {
class TNFe;
class TInfEventoCollectionItem;
class TDetEvento;
} // namespace nfe

namespace dfe {

class TRvdNFeDANFeRL;

class TfrlDANFeEventoRL {
public:
    TfrlDANFeEventoRL();
    virtual ~TfrlDANFeEventoRL();
    TfrlDANFeEventoRL(const TfrlDANFeEventoRL&) = delete;
    TfrlDANFeEventoRL& operator=(const TfrlDANFeEventoRL&) = delete;

    TQuickRep RLEvento;
    TDFeReportSettings RLEventoSettings;
    TDFePdfFilter RLPDFFilter1;
    TRvdNFeDANFeRL* Danfe = nullptr;
    nfe::TInfEventoCollectionItem* Evento = nullptr;
    nfe::TNFe* NFe = nullptr; // absent: the emitter and recipient boxes are left out

    using TLayout = std::function<std::unique_ptr<TfrlDANFeEventoRL>()>;

    // One event to the printer, or to the modal preview when the component asks for it.
    static void Print(const TLayout& layout, TRvdNFeDANFeRL& danfe, nfe::TInfEventoCollectionItem& evento,
                      nfe::TNFe* document = nullptr);
    // One event as a PDF file, with the document's title and keywords when it is given.
    static void SavePdf(const TLayout& layout, TRvdNFeDANFeRL& danfe, nfe::TInfEventoCollectionItem& evento,
                        const QString& fileName, nfe::TNFe* document = nullptr);
};

namespace danfeevento {

// "PRODUÇÃO" or "HOMOLOGAÇÃO - SEM VALOR FISCAL".
QString Ambiente(int tpAmb);
// "DD/MM/YYYY hh:nn:ss" whatever the system's settings; empty for no date.
QString DataHora(double dataHora);
// "cStat - xMotivo".
QString Status(int cStat, const QString& xMotivo);
// The header title of the event type ("NOME DO EVENTO" for the types without one).
QString Titulo(int tpEvento);
// The correction letter's conditions: each ";" a line break, then ": I" as ":" + break + "I".
QString CondicoesDeUso(const QString& xCondUso);
// The correction text: each ";" a line break.
QString Correcao(const QString& xCorrecao);
// The four EPEC lines, their captions padded to 18 characters.
QStringList LinhasEpec(const nfe::TDetEvento& det);
// "Evento - Nota fiscal nº 000.000.000".
QString PdfTitle(const nfe::TNFe& document);

} // namespace danfeevento

} // namespace dfe
