#pragma once
// The boleto print engine: one PDF with every title of a boleto component's list, in the
// standard layout, the standard layout with the payer's receipt above, or the booklet (three
// titles with their stubs on a page). The bar code is the bank layout's 44 digits as
// Interleaved 2 of 5 with the bank standard's thin bar and 1:3 ratio.

#include "banking/RvdBoleto.h"

#include <QString>

namespace rvd {

enum TRvdBolLayOut { lPadrao, lCarne, lPadraoEntrega };

class TRvdBoletoFCFortes : public TRvdComponent {
public:
    explicit TRvdBoletoFCFortes(TRvdComponent* owner = nullptr);

    QString NomeArquivo;
    TRvdBolLayOut LayOut = lPadrao;

    // Writes NomeArquivo (its folder is created) and returns it. Raises rtl::Exception on an
    // empty list, a missing name or a file that cannot be written.
    QString GerarPDF(TRvdBoleto& boleto) const;

    // The printed texts of one title's fields, as the PDF shows them.
    static QString Money(rtl::Currency v);                // "1.234,56"
    static QStringList Instructions(const TRvdTitulo& t); // discount, interest, fine, protest
};

} // namespace rvd
