#include "fiscal/prints/DANFeInutRL.h"

#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeEventoRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"

namespace dfe {

namespace {

std::unique_ptr<TfrmNFeDAInutRL> Form(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut)
{
    auto form = std::make_unique<TfrmNFeDAInutRLRetrato>();
    form->Danfe = &danfe;
    form->Inutilizacao = &inut;
    TDFeReportFortes::ApplyPrintSettings(form->RLNFeInutSettings, danfe);
    return form;
}

} // namespace

TfrmNFeDAInutRL::TfrmNFeDAInutRL() : RLNFeInut(QStringLiteral("RLNFeInut")) { dfeevento::PageSetup(RLNFeInut); }

TfrmNFeDAInutRL::~TfrmNFeDAInutRL() = default;

void TfrmNFeDAInutRL::Print(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, nfe::TNFe* document)
{
    std::unique_ptr<TfrmNFeDAInutRL> form = Form(danfe, inut);
    // The page's printable area is taken as the report starts, before its handlers run.
    TDFeReportFortes::ApplyMargins(form->RLNFeInut, danfe);
    form->NFe = document;
    dfeevento::PrintOrPreview(form->RLNFeInut, danfe);
}

void TfrmNFeDAInutRL::SavePdf(TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, const QString& fileName,
                              nfe::TNFe* document)
{
    std::unique_ptr<TfrmNFeDAInutRL> form = Form(danfe, inut);
    TDFeReportFortes::ApplyPdfSettings(form->RLPDFFilter1, danfe, fileName);
    TDFeReportFortes::ApplyMargins(form->RLNFeInut, danfe);
    form->NFe = document;
    if (document) {
        form->RLPDFFilter1.Info.Title = danfeinut::PdfTitle(*document);
        form->RLPDFFilter1.Info.Keywords = TfrlDANFeRL::PdfKeywords(*document);
    }
    for (const auto& band : form->RLNFeInut.Bands())
        for (const auto& control : band->Controls())
            if (auto* shape = dynamic_cast<TQRShape*>(control.get()); shape && shape->Shape == qrsRectangle)
                shape->PenWidth = 1;
    dfeevento::WritePdf(form->RLNFeInut, form->RLPDFFilter1);
}

TfrmNFeDAInutRLRetrato::TfrmNFeDAInutRLRetrato() : TDFeEventoBands(QStringLiteral("Times New Roman"))
{
    RLNFeInut.BeforePrint = [this](bool&) { BeforePrint(); };
    BuildBands();
}

void TfrmNFeDAInutRLRetrato::BuildBands()
{
    TQRBand* titulo = RLNFeInut.AddBand(rbTitle, QStringLiteral("rlb_01_Titulo"));
    titulo->Height = 60;
    TitleBox(titulo);

    TQRBand* inut = RLNFeInut.AddBand(rbTitle, QStringLiteral("rlb_03_Inutilizacao"));
    inut->Height = 132;
    Lbl(inut, QStringLiteral("rllTituloInutilizacao"), QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), 0, 8, 400, 12, 7,
        tagTitulo, true);
    Field(inut, QStringLiteral("rllOrgao"), QStringLiteral("ORGÃO"), 0, 22, 60);
    Field(inut, QStringLiteral("rllTipoAmbiente"), QStringLiteral("AMBIENTE"), 60, 22, 250);
    Field(inut, QStringLiteral("rllAno"), QStringLiteral("ANO"), 310, 22, 60);
    Field(inut, QStringLiteral("rllModelo"), QStringLiteral("MODELO"), 370, 22, 70);
    Field(inut, QStringLiteral("rllSerie"), QStringLiteral("SÉRIE"), 440, 22, 70);
    Field(inut, QStringLiteral("rllNumeracao"), QStringLiteral("NÚMERAÇÃO INUTILIZADA"), 510, 22, 230);
    Field(inut, QStringLiteral("rllStatus"), QStringLiteral("STATUS"), 0, 48, 440);
    Field(inut, QStringLiteral("rllProtocolo"), QStringLiteral("Nº PROTOCOLO"), 440, 48, 300);
    Lbl(inut, QStringLiteral("rllTituloJustificativa"), QStringLiteral("JUSTIFICATIVA"), 0, 80, 400, 12, 7, tagLegenda);
    AddMemo(inut, QStringLiteral("rlmJustificativa"), 3, 94, kLargura - 6, 30, 8);
    inut->Frame.DrawTop = inut->Frame.DrawBottom = inut->Frame.DrawLeft = inut->Frame.DrawRight = true;

    TQRBand* rod = RLNFeInut.AddBand(rbPageFooter, QStringLiteral("rlb_07_Rodape"));
    rod->Height = 20;
    rod->AlignToBottom = true;
    rod->Frame.DrawTop = true;
    Lbl(rod, QStringLiteral("rllDataHoraImpressao"), QString(), 0, 5, 400, 10, 6);
    Lbl(rod, QStringLiteral("rllSistema"), QString(), 400, 5, kLargura - 400, 10, 6, 0, false, taRightJustify);
}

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
    filled_ = true;
    TDFeReportFortes::ApplyMargins(RLNFeInut, *Danfe);
    ApplyFonts();
    RLNFeInut.ReportTitle = QStringLiteral("Inutilização");
    SetTitle({QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"),
              QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
              QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.")});
    const nfe::TRetInutNFe& r = Inutilizacao->RetInutNFe();
    SetText(QStringLiteral("rllOrgao"), QString::number(r.cUF));
    SetText(QStringLiteral("rllTipoAmbiente"), danfeevento::Ambiente(r.tpAmb));
    SetText(QStringLiteral("rllAno"), QString::number(r.ano));
    SetText(QStringLiteral("rllModelo"), QString::number(r.Modelo));
    SetText(QStringLiteral("rllSerie"), QString::number(r.Serie));
    SetText(QStringLiteral("rllNumeracao"), QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin));
    SetText(QStringLiteral("rllStatus"), danfeevento::Status(r.cStat, r.xMotivo));
    SetText(QStringLiteral("rllProtocolo"), r.nProt + QLatin1Char(' ') + danfeevento::DataHora(r.dhRecbto));
    // The answer of the current layout carries no justification: the request's is printed then.
    SetText(QStringLiteral("rlmJustificativa"), r.xJust.isEmpty() ? Inutilizacao->xJust : r.xJust);
    SetText(QStringLiteral("rllDataHoraImpressao"),
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + danfeevento::DataHora(rtl::Now()));
    SetText(QStringLiteral("rllSistema"), danfeinut::SistemaUsuario(Danfe->Sistema, Danfe->Usuario));
}

namespace danfeinut {

QString SistemaUsuario(const QString& sistema, const QString& usuario)
{
    QString linha = sistema.trimmed();
    if (!usuario.isEmpty()) linha = linha.isEmpty() ? usuario : linha + QStringLiteral(" - ") + usuario;
    return linha;
}

QString PdfTitle(const nfe::TNFe& document)
{
    return QStringLiteral("Inutilização - Nota fiscal nº ") + TfrlDANFeRL::MaskedNumber(document.Ide.nNF);
}

} // namespace danfeinut

} // namespace dfe
