#pragma once
// Itaú (341): the "nosso número" digit (DAC), the bar code, the printed fields, the CNAB 240 and
// CNAB 400 remittance and return files and the bank's code tables.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoItau : public TRvdBancoTabelado {
public:
    explicit TRvdBancoItau(TRvdBanco* banco);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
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

    // The text of the channel a title was paid through ("AA": the bank's cash machine); empty for
    // a code the bank does not list.
    static QString CodigoLiquidacaoDescription(const QString& codigo);

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);
    // The kind code of EspecieDoc: "99" for an unknown kind in CNAB 240, empty in CNAB 400.
    static QString KindCode(const QString& especie, TRvdLayoutRemessa layout);

    // Of the CNAB 240 file being written: the segments so far (they number the next one), the
    // sum of the titles' values and the last title's movement code. The header starts them at
    // zero, so a file abandoned halfway leaves nothing behind for the next one.
    mutable int QtdRegistrosLote = 0;
    mutable rtl::Currency ValorTotalDocs;
    mutable QString UltimoCodigoMovimento;

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }
};

} // namespace rvd
