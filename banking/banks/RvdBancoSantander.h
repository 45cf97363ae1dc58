#pragma once
// Santander (033): the "nosso número" digit, the bar code with its free field, the printed fields,
// the CNAB 240 and CNAB 400 remittances and returns and the bank's code tables.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoSantander : public TRvdBancoTabelado {
public:
    explicit TRvdBancoSantander(TRvdBanco* banco);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    QString FormatCarteiraField(const TRvdTitulo& titulo) const override;
    QString WriteHeader240(int numeroRemessa) const override;
    QString WriteDetail240(const TRvdTitulo& titulo) const override;
    QString WriteTrailer240(const QStringList& lines) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    void WriteTrailer400(QStringList& lines) const override;
    void ReadReturn240(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;
    // The type of a segment T's occurrence code, with its reasons for the codes that carry them.
    void SegmentTOccurrence(const QString& line, TRvdTitulo& titulo) const;

    // The segments of the CNAB 240 batch being written: they number the next one and the trailers
    // count them. The header starts them afresh, so a file abandoned halfway leaves nothing behind.
    mutable int QtdRegistrosLote = 0;
    // The sum of the titles of the CNAB 400 file being written, from its header on.
    mutable rtl::Currency ValorTotalDocs;

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

    // The carteira as the bank names it: the short codes 4, 5 and 6 stand for 102, 101 and 201.
    // Only what is printed or written changes; the title keeps its own.
    static QString CarteiraNormalizada(const QString& carteira);
    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }
};

} // namespace rvd
