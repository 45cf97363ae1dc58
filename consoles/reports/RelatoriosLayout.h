#pragma once
// What the A4 layouts of the financial movement, best-sellers, monthly figures and opened-shifts
// reports share: their page (millimetres, 10 mm margins, maximised preview zoomed to the page),
// their texts and their page header ("Data:", "Hora:", "Página:", the address, the logo).

#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

namespace RelatoriosLayout {

void Pagina(TQuickRep* rep);
TQRLabel* Texto(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                double size = 8, TQRAlignment alignment = taLeftJustify);

struct TCabecalho {
    const rtl::TDateTime* Impresso = nullptr; // read when printed
    const QString* Site = nullptr;            // the underlined label at the right, read when printed
    QString Logo;                             // the logo file; none when empty or missing
    // The total after "/" (the count of a first preparation); null: the page number alone.
    const int* TotalPaginas = nullptr;
};
// Lays the header out on the band from its top; returns the height it took.
double Cabecalho(TQRBand* band, const TCabecalho& c);

// "###,###,##0.00".
QString Valor(rtl::Currency v);
// The address the page headers show: the installation's "Site" setting.
QString Site();

} // namespace RelatoriosLayout
