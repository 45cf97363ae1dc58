#pragma once
// Sicredi (748): the "nosso número" made of the year, the generation code and a sequence, its
// digit, the bar code, the printed fields, the remittance file name and the CNAB 400 and CNAB 240
// remittance files. The issuer's AgenciaDigito holds the cooperative's two-digit service point and
// CodigoCedente the five-digit issuer code.

#include "banking/RvdBoleto.h"

namespace rvd {

class TRvdBancoSicredi : public TRvdBancoClass {
public:
    explicit TRvdBancoSicredi(TRvdBanco* banco);

    QString DefaultPaymentPlace() const override;
    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString DiscountKindCode(int kind) const override;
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
    QString RemittanceFileName() const override;

    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);
};

} // namespace rvd
