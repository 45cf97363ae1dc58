#pragma once
// Santander (033): the "nosso número" digit, the bar code with its free field, the printed fields
// and the remittance codes of the bank's occurrences.

#include "banking/RvdBoleto.h"

namespace rvd {

class TRvdBancoSantander : public TRvdBancoClass {
public:
    explicit TRvdBancoSantander(TRvdBanco* banco);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    TRvdTipoOcorrencia RemittanceCodeToOccurrenceType(int code) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    QString FormatCarteiraField(const TRvdTitulo& titulo) const override;

    // The carteira as the bank names it: the short codes 4, 5 and 6 stand for 102, 101 and 201.
    // Only what is printed or written changes; the title keeps its own.
    static QString CarteiraNormalizada(const QString& carteira);
    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);
};

} // namespace rvd
