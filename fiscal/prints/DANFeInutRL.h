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

class TfrmNFeDAInutRL {
public:
    TfrmNFeDAInutRL();
    virtual ~TfrmNFeDAInutRL();
    TfrmNFeDAInutRL(const TfrmNFeDAInutRL&) = delete;
    TfrmNFeDAInutRL& operator=(const TfrmNFeDAInutRL&) = delete;

    TQuickRep RLNFeInut;
    TDFeReportSettings RLNFeInutSettings;
    TDFePdfFilter RLPDFFilter1;
    TRvdNFeDANFeRL* Danfe = nullptr;
    const nfe::TinutNFe* Inutilizacao = nullptr;
    nfe::TNFe* NFe = nullptr;

    static void Print(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, nfe::TNFe* document = nullptr);
    static void SavePdf(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, const QString& fileName,
                        nfe::TNFe* document = nullptr);
};

class TfrmNFeDAInutRLRetrato : public TfrmNFeDAInutRL, public TDFeEventoBands {
public:
    TfrmNFeDAInutRLRetrato();

    TQRBand* Band(const QString& name) const { return RLNFeInut.FindBand(name); }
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
