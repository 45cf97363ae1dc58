#pragma once
// Bradesco (237): the "nosso número" digit, the bar code, the printed fields, the CNAB 400 and
// CNAB 240 remittance and return files and the bank's code tables.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoBradesco : public TRvdBancoTabelado {
public:
    explicit TRvdBancoBradesco(TRvdBanco* banco);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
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
    TRvdRetorno400 ReturnLayout400() const override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }
};

} // namespace rvd
