#include "fiscal/prints/DACTeInutRL.h"

#include "fiscal/cte_mdfe/CteMdfeModel.h"
#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DANFeEventoRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rtl/DateUtils.h"

namespace dfe {

TfrmCTeDAInutRL::TfrmCTeDAInutRL()
    : TDFeEventoForm(QStringLiteral("RLCTeInut"), TfrmDACTeRL::ApplyMargins),
      Dados(std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("CODIGO")},
                                            std::vector<QVariantList>{{QStringLiteral("1")}}))
{
    RetangulosFinos = true;
    RLCTeInut.SetRowSource(Dados.get());
    RLCTeInut.BeforePrint = [this](bool&) { RLCTeInut.ReportTitle = QStringLiteral("Inutilização"); };
}

TfrmCTeDAInutRL::~TfrmCTeDAInutRL() = default;

void TfrmCTeDAInutRL::Print(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte)
{
    TDFeEventoForm::Print(TfrmCTeDAInutRLRetrato::Layout(), dacte, inut, cte);
}

void TfrmCTeDAInutRL::SavePdf(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, const QString& fileName,
                              CteMdfe::TCTe* cte)
{
    TDFeEventoForm::SavePdf(TfrmCTeDAInutRLRetrato::Layout(), dacte, inut, fileName, cte);
}

void TfrmCTeDAInutRL::Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte,
                             const QString& fileName)
{
    PrintOuPdf(TfrmCTeDAInutRLRetrato::Layout(), dacte, inut, cte, fileName);
}

std::optional<dfeevento::TPdfInfo> TfrmCTeDAInutRL::InfoPdf() const
{
    if (!CTe) return std::nullopt;
    return dfeevento::TPdfInfo{QStringLiteral("Inutilização - Conhecimento nº ") +
                                   TfrlDANFeRL::MaskedNumber(CTe->ide.nCT),
                               dacteevento::PdfKeywords(*CTe)};
}

TfrmCTeDAInutRLRetrato::TfrmCTeDAInutRLRetrato() : TDFeEventoRetrato(QStringLiteral("Arial")) { BuildBands(); }

void TfrmCTeDAInutRLRetrato::BuildBands()
{
    TQRBand* titulo = RLCTeInut.AddBand(rbTitle, QStringLiteral("rlb_01_Titulo"));
    TitleBox(titulo);
    SetTitle({QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"),
              QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
              QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.")});

    TQRBand* inut = RLCTeInut.AddBand(rbDetail, QStringLiteral("rlb_03_Inutilizacao"));
    VoidingBox(inut);
    inut->BeforePrint = [this](bool&) { FillBox(); };

    VoidingFooter(RLCTeInut.AddBand(rbPageFooter, QStringLiteral("rlb_07_Rodape")));
}

void TfrmCTeDAInutRLRetrato::FillBox()
{
    if (!Inutilizacao || !DACTe) return;
    const CteMdfe::TRetInutCTe& r = Inutilizacao->RetInutCTe;
    // The environment of the request, as the authority's answer may not repeat it; the print
    // moment is shown as on the NF-e voiding print.
    const bool producao = Inutilizacao->tpAmb == CteMdfe::TAmbiente::Producao;
    const QString recebido =
        r.dhRecbto.isValid() ? rtl::DateTimeToStr(rtl::QDateTimeToDateTime(r.dhRecbto)) : QString();
    const QString sistema = DACTe->Sistema.isEmpty() && DACTe->Usuario.isEmpty()
                                ? QString()
                                : DACTe->Sistema + QStringLiteral(" - ") + DACTe->Usuario;
    SetVoiding({QString::number(r.cUF), danfeevento::Ambiente(producao ? taProducao : taHomologacao),
                QString::number(r.ano), QString::number(r.mod), QString::number(r.serie),
                QString::number(r.nCTIni) + QStringLiteral(" a ") + QString::number(r.nCTFin),
                danfeevento::Status(r.cStat, r.xMotivo), r.nProt + QLatin1Char(' ') + recebido,
                r.xJust.isEmpty() ? Inutilizacao->xJust : r.xJust, sistema});
}

} // namespace dfe
