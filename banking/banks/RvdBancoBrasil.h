#pragma once
// Banco do Brasil (001): the agreement (convênio) of 4 to 7 digits shapes the "nosso número", its
// digit, the bar code, the printed fields and the CNAB 400 and CNAB 240 remittance and return files.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoBrasil : public TRvdBancoTabelado {
public:
    explicit TRvdBancoBrasil(TRvdBanco* banco);

    // Titles of the current CNAB 240 file that got a segment S; the header and the trailer reset it.
    int QtdeSegmentosS() const { return qtdeSegmentosS_; }

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    int MaxNossoNumeroLength(const QString& carteira, const QString& nossoNumero,
                             const QString& convenio) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
    QString OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    QString FormatCarteiraField(const TRvdTitulo& titulo) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    QString WriteHeader240(int numeroRemessa) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    QString WriteDetail240(const TRvdTitulo& titulo) const override;
    void WriteTrailer400(QStringList& lines) const override;
    QString WriteTrailer240(const QStringList& lines) const override;
    void ReadReturn400(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // The whole "nosso número" of a title: the agreement and the title's number, by the
    // agreement's length.
    QString FormatarNossoNumero(const TRvdTitulo& titulo) const;
    // The "nosso número" of a CNAB 240 segment T, by the agreement's length.
    static QString ExtrairNossoNumero(const QString& convenio, const QString& line);

    static const TRvdTabelaBanco& Tabelas();
    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);

private:
    // The number printed without its digit: a 7-digit agreement or the 17-digit number.
    bool SemDigito(const TRvdTitulo& titulo) const;
    bool Numero17(const TRvdTitulo& titulo) const;

    mutable int qtdeSegmentosS_ = 0;
    mutable int registros240_ = 0; // segments written since the CNAB 240 header

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }
};

} // namespace rvd
