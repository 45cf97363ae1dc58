#pragma once
// Banestes (021): the two check digits of the "nosso número", the 25-digit free field with its two
// digits, the bar code, the printed fields, the CNAB 400 remittance and return, and the bank's
// code tables. The bank has no CNAB 240 layout here: the base slots refuse it with its name.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoBanestes : public TRvdBancoTabelado {
public:
    explicit TRvdBancoBanestes(TRvdBanco* banco);

    // The free field of the last bar code built.
    mutable QString CampoLivre;

    // The number, the issuer's account, the modality ("4" when none), "021" and the two digits of
    // those 23 characters.
    QString MontarCampoLivre(const TRvdTitulo& titulo) const;
    // The movement code of a title's occurrence ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    void WriteTrailer400(QStringList& lines) const override;
    void ReadReturn400(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }

private:
    // The account as the CNAB 400 records name it: the account from its second character and its
    // digit.
    QString Conta400() const;
};

} // namespace rvd
