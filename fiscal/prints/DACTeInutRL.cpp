#include "fiscal/prints/DACTeInutRL.h"

#include "fiscal/cte_mdfe/CteMdfeModel.h"
#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DANFeEventoRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rtl/DateUtils.h"

namespace dfe {

namespace {

std::unique_ptr<TfrmCTeDAInutRL> Form(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut)
{
    auto form = std::make_unique<TfrmCTeDAInutRLRetrato>();
    form->DACTe = &dacte;
    form->Inutilizacao = &inut;
    TDFeReportFortes::ApplyPrintSettings(form->RLCTeInutSettings, dacte);
    TfrmDACTeRL::ApplyMargins(form->RLCTeInut, dacte);
    return form;
}

} // namespace

TfrmCTeDAInutRL::TfrmCTeDAInutRL()
    : RLCTeInut(QStringLiteral("RLCTeInut")),
      Dados(std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("CODIGO")},
                                            std::vector<QVariantList>{{QStringLiteral("1")}}))
{
    dfeevento::PageSetup(RLCTeInut);
    RLCTeInut.SetRowSource(Dados.get());
    RLCTeInut.BeforePrint = [this](bool&) { RLCTeInut.ReportTitle = QStringLiteral("Inutilização"); };
}

TfrmCTeDAInutRL::~TfrmCTeDAInutRL() = default;

void TfrmCTeDAInutRL::Print(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte)
{
    std::unique_ptr<TfrmCTeDAInutRL> form = Form(dacte, inut);
    form->CTe = cte;
    dfeevento::PrintOrPreview(form->RLCTeInut, dacte);
}

void TfrmCTeDAInutRL::SavePdf(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, const QString& fileName,
                              CteMdfe::TCTe* cte)
{
    std::unique_ptr<TfrmCTeDAInutRL> form = Form(dacte, inut);
    TDFeReportFortes::ApplyPdfSettings(form->RLPDFFilter1, dacte, fileName);
    form->CTe = cte;
    for (const auto& band : form->RLCTeInut.Bands())
        for (const auto& control : band->Controls())
            if (auto* shape = dynamic_cast<TQRShape*>(control.get()); shape && shape->Shape == qrsRectangle)
                shape->PenWidth = 1;
    if (cte) {
        const QString numero = TfrlDANFeRL::MaskedNumber(cte->ide.nCT);
        form->RLPDFFilter1.Info.Title = QStringLiteral("Inutilização - Conhecimento nº ") + numero;
        form->RLPDFFilter1.Info.Keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                                           cte->ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) +
                                           QStringLiteral("; Destinatário: ") + cte->dest.xNome +
                                           QStringLiteral("; CNPJ: ") + cte->dest.CNPJCPF;
    }
    dfeevento::WritePdf(form->RLCTeInut, form->RLPDFFilter1);
}

void TfrmCTeDAInutRL::Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte,
                             const QString& fileName)
{
    if (fileName.isEmpty())
        Print(dacte, inut, cte);
    else
        SavePdf(dacte, inut, fileName, cte);
}

TfrmCTeDAInutRLRetrato::TfrmCTeDAInutRLRetrato() : TDFeEventoBands(QStringLiteral("Arial")) { BuildBands(); }

void TfrmCTeDAInutRLRetrato::BuildBands()
{
    TQRBand* titulo = RLCTeInut.AddBand(rbTitle, QStringLiteral("rlb_01_Titulo"));
    TitleBox(titulo);
    SetTitle({QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"),
              QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
              QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.")});

    TQRBand* inut = RLCTeInut.AddBand(rbDetail, QStringLiteral("rlb_03_Inutilizacao"));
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
    inut->BeforePrint = [this](bool&) { FillBox(); };

    TQRBand* rod = RLCTeInut.AddBand(rbPageFooter, QStringLiteral("rlb_07_Rodape"));
    rod->Height = 20;
    rod->AlignToBottom = true;
    rod->Frame.DrawTop = true;
    Lbl(rod, QStringLiteral("rllDataHoraImpressao"), QString(), 0, 5, 400, 10, 6);
    Lbl(rod, QStringLiteral("rllSistema"), QString(), 400, 5, kLargura - 400, 10, 6, 0, false, taRightJustify);
}

void TfrmCTeDAInutRLRetrato::FillBox()
{
    if (!Inutilizacao || !DACTe) return;
    const CteMdfe::TRetInutCTe& r = Inutilizacao->RetInutCTe;
    SetText(QStringLiteral("rllOrgao"), QString::number(r.cUF));
    // The environment of the request, as the authority's answer may not repeat it.
    SetText(QStringLiteral("rllTipoAmbiente"),
            danfeevento::Ambiente(Inutilizacao->tpAmb == CteMdfe::TAmbiente::Producao ? taProducao : taHomologacao));
    SetText(QStringLiteral("rllAno"), QString::number(r.ano));
    SetText(QStringLiteral("rllModelo"), QString::number(r.mod));
    SetText(QStringLiteral("rllSerie"), QString::number(r.serie));
    SetText(QStringLiteral("rllNumeracao"), QString::number(r.nCTIni) + QStringLiteral(" a ") + QString::number(r.nCTFin));
    SetText(QStringLiteral("rllStatus"), danfeevento::Status(r.cStat, r.xMotivo));
    SetText(QStringLiteral("rllProtocolo"),
            r.nProt + QLatin1Char(' ') +
                (r.dhRecbto.isValid() ? rtl::DateTimeToStr(rtl::QDateTimeToDateTime(r.dhRecbto)) : QString()));
    SetText(QStringLiteral("rlmJustificativa"), r.xJust.isEmpty() ? Inutilizacao->xJust : r.xJust);
    // The print moment is shown as on the NF-e voiding print.
    SetText(QStringLiteral("rllDataHoraImpressao"),
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + danfeevento::DataHora(rtl::Now()));
    SetText(QStringLiteral("rllSistema"),
            DACTe->Sistema.isEmpty() && DACTe->Usuario.isEmpty() ? QString()
                                                                 : DACTe->Sistema + QStringLiteral(" - ") + DACTe->Usuario);
}

} // namespace dfe
