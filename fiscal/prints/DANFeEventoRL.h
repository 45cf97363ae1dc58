#pragma once
// The NF-e event print: the base form that owns the report and its PDF output and prints or
// writes one registered event (a correction letter, a cancellation, an EPEC, a manifestation) of
// the DANFE component, with the document it belongs to when there is one; and the texts the
// layout prints, free of the report.

#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/DFeReportFortes.h"

namespace nfe {
class TNFe;
class TInfEventoCollectionItem;
class TDetEvento;
} // namespace nfe

namespace dfe {

class TRvdNFeDANFeRL;

class TfrlDANFeEventoRL
    : public TDFeEventoForm<TfrlDANFeEventoRL, TRvdNFeDANFeRL, nfe::TInfEventoCollectionItem, nfe::TNFe> {
public:
    TfrlDANFeEventoRL();
    ~TfrlDANFeEventoRL() override;

    TQuickRep& RLEvento = Relatorio;
    TDFeReportSettings& RLEventoSettings = Configuracao;
    TRvdNFeDANFeRL*& Danfe = Componente;
    nfe::TNFe*& NFe = Documento; // absent: the emitter and recipient boxes are left out

    // The document's title and keywords, when it is given.
    std::optional<dfeevento::TPdfInfo> InfoPdf() const override;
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
