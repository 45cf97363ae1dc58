#pragma once
// The NF-e voiding print: an A4 portrait page of the authority's answer to a number-range voiding
// (title, the voiding box, the footer), to the printer or the preview, or as a PDF with the
// document's information when one is given.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/DFeReportFortes.h"

namespace nfe {
class TNFe;
class TinutNFe;
} // namespace nfe

namespace dfe {

class TRvdNFeDANFeRL;

// The voiding stands where the event forms have their event.
class TfrmNFeDAInutRL : public TDFeEventoForm<TfrmNFeDAInutRL, TRvdNFeDANFeRL, const nfe::TinutNFe, nfe::TNFe> {
public:
    TfrmNFeDAInutRL();
    ~TfrmNFeDAInutRL() override;

    // The base's report, settings, component, voiding and document under this form's names.
    TQuickRep& RLNFeInut = Relatorio;
    TDFeReportSettings& RLNFeInutSettings = Configuracao;
    TRvdNFeDANFeRL*& Danfe = Componente;
    const nfe::TinutNFe*& Inutilizacao = Evento;
    nfe::TNFe*& NFe = Documento; // absent: the PDF goes without title and keywords

    static void Print(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, nfe::TNFe* document = nullptr);
    static void SavePdf(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, const QString& fileName,
                        nfe::TNFe* document = nullptr);

    // The document's title and keywords, when it is given.
    std::optional<dfeevento::TPdfInfo> InfoPdf() const override;
};

class TfrmNFeDAInutRLRetrato : public TDFeEventoRetrato<TfrmNFeDAInutRL, TfrmNFeDAInutRLRetrato> {
public:
    TfrmNFeDAInutRLRetrato();

    using TDFeEventoBands::Label;
    using TDFeEventoBands::Memo;

private:
    void BuildBands();
    void BeforePrint();
    void ApplyFonts();

    bool filled_ = false;
};

namespace danfeinut {

// The footer's right line: the system, then " - " and the user when there is a user.
QString SistemaUsuario(const QString& sistema, const QString& usuario);
// "Inutilização - Nota fiscal nº 000.000.000".
QString PdfTitle(const nfe::TNFe& document);

} // namespace danfeinut

} // namespace dfe
