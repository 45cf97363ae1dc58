/*
 * Builds the delivery term as one title band, with a summary band in one of the two layouts, from
 * the values of a TTerm. The base constructor draws both layouts and picks the frames by `closed`;
 * TrelEntregaOS2F only passes true. Prepare then lists the two reports in a composite, which gets
 * bare pointers to reports the forms delete in their destructor, so both forms must outlive the
 * composite's use of them.
 */
#include "services/stays/relEntregaOSU.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"

namespace relEntregaOS {

// The letter follows each number directly, so First 101, Last 150 and Letter "A" read "101A à
// 150A"; an empty letter leaves the bare numbers.
QString Declaration(const TTerm& t)
{
    return QStringLiteral("Eu, ") + t.Driver + QStringLiteral(", ") + QStringLiteral(" CPF:") + t.Cpf +
           QStringLiteral(", ") + QStringLiteral("declaro para os devidos fins que recebi da empresa ") + t.TradeName +
           QStringLiteral(" as Ordens de Serviços nº ") + QString::number(t.First) + t.Letter + QStringLiteral(" à ") +
           QString::number(t.Last) + t.Letter + QStringLiteral(", ") +
           QStringLiteral("me comprometendo pela sua guarda a conservação até sua devolução, apresentando o controle "
                          "de entrega de ordens de serviços ") +
           QStringLiteral("(em anexo ao bloco) devidamente preenchido.");
}

QString LongDate(const QDate& d)
{
    return FuncoesU::ProperCase(
        rtl::FormatDateTime(QStringLiteral("dddddd"), rtl::QDateTimeToDateTime(QDateTime(d, QTime(0, 0)))));
}

bool Prepare(TQRCompositeReport& composite, TrelEntregaOSF& first, TrelEntregaOS2F& second)
{
    // The order of this list is the printing order: the open layout, then the framed one.
    composite.Reports = {first.QuickRep1, second.QuickRep1};
    composite.ReportTitle = QStringLiteral("Termo de Entrega");
    return composite.Prepare();
}

} // namespace relEntregaOS

TrelEntregaOSF::TrelEntregaOSF(const relEntregaOS::TTerm& term, bool closed)
{
    QuickRep1 = new TQuickRep(closed ? QStringLiteral("relEntregaOS2F") : QStringLiteral("relEntregaOSF"));
    QuickRep1->ReportTitle = QStringLiteral("Termo de Entrega");
    QuickRep1->PaperSize = A4;
    // Every height and bound below is in millimetres, so the unit has to stay upMM for the layout
    // to fit A4.
    QuickRep1->Units = upMM;
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 120;
    title->Frame.DrawTop = title->Frame.DrawLeft = title->Frame.DrawRight = true;
    // The open layout leaves this edge undrawn because its summary band, added last, draws its own
    // top edge there.
    title->Frame.DrawBottom = closed;
    auto* heading = title->Add<TQRLabel>(QStringLiteral("QRLabel1"), QStringLiteral("TERMO DE ENTREGA"));
    heading->SetBounds(5, 8, 180, 8);
    heading->Alignment = taCenter;
    heading->Font.Size = 14;
    heading->Font.Bold = heading->Font.Underline = true;
    auto* text = title->Add<TQRLabel>(QStringLiteral("QRLabel2"), relEntregaOS::Declaration(term));
    text->SetBounds(10, 25, 170, 40);
    text->WordWrap = true;
    text->AutoStretch = true;
    text->Font.Size = 12;
    auto* date = title->Add<TQRLabel>(QStringLiteral("QRLabel3"), relEntregaOS::LongDate(term.Date));
    date->SetBounds(10, 72, 170, 7);
    date->Alignment = taRightJustify;
    date->Font.Size = 11;
    auto* line =
        title->Add<TQRLabel>(QStringLiteral("QRLabel4"), QStringLiteral("____________________________________"));
    line->SetBounds(50, 95, 90, 7);
    line->Alignment = taCenter;
    auto* name = title->Add<TQRLabel>(QStringLiteral("QRLabel5"), term.Driver);
    name->SetBounds(50, 103, 90, 7);
    name->Alignment = taCenter;
    // Only the open layout gets this band; its rule crosses the full 190 mm, 20 mm down a 30 mm
    // band.
    if (!closed) {
        TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
        summary->Height = 30;
        summary->Frame.DrawTop = true;
        auto* rule = summary->Add<TQRShape>(QStringLiteral("QRShape1"));
        rule->Shape = qrsHorLine;
        rule->SetBounds(0, 20, 190, 1);
    }
}

TrelEntregaOSF::~TrelEntregaOSF() { delete QuickRep1; }
