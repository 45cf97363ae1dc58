#pragma once
// Banco Mercantil (389): the "nosso número" with its modality and check digit, the bar code, the
// printed fields and the CNAB 400 remittance. The bank's return files and CNAB 240 are not
// implemented: the base slots refuse them with the layout's name.

#include "banking/RvdBoleto.h"

namespace rvd {

class TRvdBancoMercantil : public TRvdBancoClass {
public:
    explicit TRvdBancoMercantil(TRvdBanco* banco);

    // The issuer's two-character modality, "22" for any other.
    QString Modalidade() const;
    // Branch (four digits), modality, carteira, the number (six) and its check digit.
    QString FullNossoNumero(const TRvdTitulo& titulo) const;
    // The movement code of a title's occurrence ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    TRvdTipoOcorrencia RemittanceCodeToOccurrenceType(int code) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    void WriteTrailer400(QStringList& lines) const override;
};

} // namespace rvd
