#pragma once
// Sicredi (748): the "nosso número" made of the year, the generation code and a sequence, its
// digit, the bar code, the printed fields, the remittance file name, the CNAB 400 and CNAB 240
// remittance and return files and the bank's code tables. The issuer's AgenciaDigito holds the
// cooperative's two-digit service point and CodigoCedente the five-digit issuer code.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoSicredi : public TRvdBancoTabelado {
public:
    explicit TRvdBancoSicredi(TRvdBanco* banco);

    QString DefaultPaymentPlace() const override;
    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString DiscountKindCode(int kind) const override;
    TRvdTipoOcorrencia OccurrenceCodeToType(int code) const override;
    QString OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const override;
    QString RejectionReasonDescriptionText(const TRvdTipoOcorrencia& tipo, const QString& code) const override;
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

    // CNAB 400 return: the bank and the issuer code checked first, then the framing.
    void ReadReturn400(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    // CNAB 240 return: the bank checked first; the cooperative and issuer code with the header.
    void ReadReturn240(const QStringList& lines) override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);
    // The informative lines a title may carry in the CNAB 400 records "5E".
    static constexpr int kMaxLinhasInformativas = 8;

    // Read once from the data files built into the program.
    static const TRvdTabelaBanco& Tabelas();

protected:
    const TRvdTabelaBanco& CodeTables() const override { return TRvdBancoSicredi::Tabelas(); }
};

} // namespace rvd
