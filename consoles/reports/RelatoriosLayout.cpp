/*
 * Sets up an A4 page in millimetres and builds a heading band on it. Pagina belongs before
 * Cabecalho, which takes its width from the page's printable width. Texts that vary are filled in
 * by OnPrint handlers through pointers held by the caller, so the values behind them must live
 * until the last page is printed.
 */
#include "consoles/reports/RelatoriosLayout.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>

namespace RelatoriosLayout {

void Pagina(TQuickRep* rep)
{
    rep->Units = upMM;
    rep->PaperSize = A4;
    rep->LeftMargin = rep->RightMargin = rep->TopMargin = rep->BottomMargin = 10;
    rep->PreviewMaximized = true;
    rep->PreviewWholePage = true;
    rep->PrintIfEmpty = true;
}

TQRLabel* Texto(TQRBand* band, const QString& text, double left, double top, double width, bool bold, double size,
                TQRAlignment alignment)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    // The height follows the font: size 8 gives a label 4 mm high.
    l->SetBounds(left, top, width, size * 0.5);
    l->Font.Bold = bold;
    l->Font.Size = size;
    l->Alignment = alignment;
    return l;
}

double Cabecalho(TQRBand* band, const TCabecalho& c)
{
    TQuickRep* rep = band->Report();
    const double largura = rep->PrintableWidth();
    // Read without a null check when the band prints, so it must point to a date.
    const rtl::TDateTime* quando = c.Impresso;
    Texto(band, QString(), 0, 0, 50)->OnPrint = [quando](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), *quando);
    };
    Texto(band, QString(), 0, 4.5, 50)->OnPrint = [quando](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), *quando);
    };
    auto* pagina = Texto(band, QString(), 0, 9, 50);
    const int* total = c.TotalPaginas;
    pagina->OnPrint = [rep, total](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(rep->PageNumber());
        // Page 3 of 7 prints "Página: 3/7", and without a total just "Página: 3"; the total may be
        // filled in after this layout.
        if (total) v += QStringLiteral("/") + QString::number(*total);
    };
    auto* site = Texto(band, QString(), largura - 80, 0, 80, false, 8, taRightJustify);
    site->Font.Underline = true;
    const QString* endereco = c.Site;
    site->OnPrint = [endereco](QString& v) { v = endereco ? *endereco : QString(); };
    auto* linha = band->Add<TQRShape>(QString());
    linha->Shape = qrsHorLine;
    linha->SetBounds(0, 13.5, largura, 1);
    double altura = 15;
    // Without an existing logo file the height stays 15; with one, the 20 mm image and a 1 mm gap
    // make it 36.
    if (!c.Logo.isEmpty() && QFileInfo::exists(c.Logo)) {
        auto* logo = band->Add<TQRImage>(QString());
        logo->SetBounds(0, altura, largura, 20);
        logo->Center = true;
        logo->LoadFromFile(c.Logo);
        altura += 21;
    }
    return altura;
}

QString Valor(rtl::Currency v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble()); }

QString Site() { return FuncoesU::MiravSetting(QStringLiteral("Site")); }

} // namespace RelatoriosLayout
