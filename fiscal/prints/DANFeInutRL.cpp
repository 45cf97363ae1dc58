/*
 * Prints the authority's answer to a number-range voiding on one portrait form, or writes it as a
 * PDF. The static entry points hand the layout to the shared event form base, with the voiding in
 * the event's place. The layout's constructor builds empty bands, and the report's before-print
 * handler fills them once from the answer, the request and the component.
 */
#include "fiscal/prints/DANFeInutRL.h"

#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeEventoRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"

namespace dfe {

TfrmNFeDAInutRL::TfrmNFeDAInutRL() : TDFeEventoForm(QStringLiteral("RLNFeInut"), TDFeReportFortes::ApplyMargins)
{
    RetangulosFinos = true;
}

TfrmNFeDAInutRL::~TfrmNFeDAInutRL() = default;

void TfrmNFeDAInutRL::Print(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, nfe::TNFe* document)
{
    TDFeEventoForm::Print(TfrmNFeDAInutRLRetrato::Layout(), danfe, inut, document);
}

void TfrmNFeDAInutRL::SavePdf(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, const QString& fileName,
                              nfe::TNFe* document)
{
    TDFeEventoForm::SavePdf(TfrmNFeDAInutRLRetrato::Layout(), danfe, inut, fileName, document);
}

// Without a document no PDF information is returned. With one, the title is the voiding's own
// while the keywords are those of the DANFE.
std::optional<dfeevento::TPdfInfo> TfrmNFeDAInutRL::InfoPdf() const
{
    if (!NFe) return std::nullopt;
    return dfeevento::TPdfInfo{danfeinut::PdfTitle(*NFe), TfrlDANFeRL::PdfKeywords(*NFe)};
}

TfrmNFeDAInutRLRetrato::TfrmNFeDAInutRLRetrato() : TDFeEventoRetrato(QStringLiteral("Times New Roman"))
{
    // The bands are built before a voiding is known; the handler fills them when the report
    // starts.
    RLNFeInut.BeforePrint = [this](bool&) { BeforePrint(); };
    BuildBands();
}

void TfrmNFeDAInutRLRetrato::BuildBands()
{
    TQRBand* titulo = RLNFeInut.AddBand(rbTitle, QStringLiteral("rlb_01_Titulo"));
    titulo->Height = 60;
    TitleBox(titulo);

    VoidingBox(RLNFeInut.AddBand(rbTitle, QStringLiteral("rlb_03_Inutilizacao")));
    VoidingFooter(RLNFeInut.AddBand(rbPageFooter, QStringLiteral("rlb_07_Rodape")));
}

// Text elements take the component's font family; everything else fails the cast and is skipped.
// The Courier New step subtracts from the current size, so it may run only once per form.
void TfrmNFeDAInutRLRetrato::ApplyFonts()
{
    const TFonte& fonte = Danfe->Fonte();
    const QString familia = NomeFonteFamilia(fonte.Nome);
    for (const auto& band : RLNFeInut.Bands())
        for (const auto& control : band->Controls()) {
            auto* texto = dynamic_cast<TQRCustomLabel*>(control.get());
            if (!texto) continue;
            texto->Font.Name = familia;
            if (fonte.Nome == nfCourierNew) texto->Font.Size -= 1;
        }
}

void TfrmNFeDAInutRLRetrato::BeforePrint()
{
    // Every pass of the report sees the same page: the bands are filled once.
    if (filled_ || !Inutilizacao || !Danfe) return;
    // Set before the fonts are touched, so that a further pass cannot shrink them again.
    filled_ = true;
    TDFeReportFortes::ApplyMargins(RLNFeInut, *Danfe);
    ApplyFonts();
    RLNFeInut.ReportTitle = QStringLiteral("Inutilização");
    SetTitle({QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"),
              QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
              QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.")});
    // The box shows what the authority answered, not what was asked; the request is used only for
    // a missing justification.
    const nfe::TRetInutNFe& r = Inutilizacao->RetInutNFe();
    // The answer of the current layout carries no justification: the request's is printed then.
    SetVoiding(
        {QString::number(r.cUF), danfeevento::Ambiente(r.tpAmb), QString::number(r.ano), QString::number(r.Modelo),
         QString::number(r.Serie), QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin),
         danfeevento::Status(r.cStat, r.xMotivo), r.nProt + QLatin1Char(' ') + danfeevento::DataHora(r.dhRecbto),
         r.xJust.isEmpty() ? Inutilizacao->xJust : r.xJust, danfeinut::SistemaUsuario(Danfe->Sistema, Danfe->Usuario)});
}

namespace danfeinut {

// Only the system name is trimmed, so a blank one counts as absent. "Sys " with "ana" gives "Sys -
// ana", a blank system gives "ana", and two empty names give an empty line.
QString SistemaUsuario(const QString& sistema, const QString& usuario)
{
    QString linha = sistema.trimmed();
    if (!usuario.isEmpty()) linha = linha.isEmpty() ? usuario : linha + QStringLiteral(" - ") + usuario;
    return linha;
}

// Number 1234 ends the title as 000.001.234.
QString PdfTitle(const nfe::TNFe& document)
{
    return QStringLiteral("Inutilização - Nota fiscal nº ") + TfrlDANFeRL::MaskedNumber(document.Ide.nNF);
}

} // namespace danfeinut

} // namespace dfe
