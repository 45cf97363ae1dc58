#pragma once
// Caixa Econômica Federal (104), SIGCB collection: the carteiras "RG" and "SR", the 17-digit
// "nosso número" and its digit, the issuer-code digit, the bar code with its free-field digit, the
// printed fields, the CNAB 240 and CNAB 400 remittance and return files and the bank's code tables.

#include "banking/RvdBoleto.h"
#include "banking/RvdTabelas.h"

namespace rvd {

class TRvdBancoCaixa : public TRvdBancoClass {
public:
    explicit TRvdBancoCaixa(TRvdBanco* banco);

    // The sum of the titles and the count of segment records of the CNAB 240 batch being written.
    // The file header starts them afresh, and so does a detail that fails, so a remittance never
    // counts what an earlier or an abandoned one wrote.
    mutable rtl::Currency ValorTotalDocs;
    mutable int QtdRegistrosLote = 0;

    QString DefaultPaymentPlace() const override;
    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    QString OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const override;
    TRvdTipoOcorrencia OccurrenceCodeToType(int code) const override;
    QString OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const override;
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
    TRvdTipoOcorrencia RemittanceCodeToOccurrenceType(int code) const override;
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
    void ReadReturn400(const QStringList& lines) override;
    void ReadReturn240(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // "RG"/"SR" with the bank or the issuer printing: "11", "14", "21", "24". Raises
    // "Carteira Inválida." for any other carteira.
    QString CarteiraCode(const TRvdTitulo& titulo) const;
    int CarteiraCodeNumber(const TRvdTitulo& titulo) const;
    // CarteiraCode + the 15 digits of the title's number.
    QString FullNossoNumero(const TRvdTitulo& titulo) const;
    QString IssuerCodeCheckDigit(const TRvdTitulo& titulo) const;
    // The channel a title was paid through (2 "Casa Lotérica" ...); empty for an unknown code.
    static QString CodigoLiquidacaoDescription(int code);

    // Weights 9 down to 2 from the rightmost digit, the remainder modulo 11 as the digit, 10 as 0.
    static QString Modulo11(const QString& digits);

    static const TRvdTabelaBanco& Tabelas();

    static constexpr int kTamanhoNossoNumero = 15;
};

} // namespace rvd
