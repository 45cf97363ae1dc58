#pragma once
// Bradesco (237): the "nosso número" digit, the bar code, the printed fields and the CNAB 400 and
// CNAB 240 remittance files.

#include "banking/RvdBoleto.h"

namespace rvd {

class TRvdBancoBradesco : public TRvdBancoClass {
  public:
    explicit TRvdBancoBradesco(TRvdBanco* banco);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    QString WriteHeader240(int numeroRemessa) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    QString WriteDetail240(const TRvdTitulo& titulo) const override;
    void WriteTrailer400(QStringList& lines) const override;
    QString WriteTrailer240(const QStringList& lines) const override;

    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);
};

} // namespace rvd
