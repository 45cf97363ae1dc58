#pragma once
// Banrisul (041): the two-digit control number of the "nosso número", the bar code with its free
// field, the printed fields, the CNAB 400 and CNAB 240 remittances and returns and the bank's code
// tables.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBanrisul : public TRvdBancoTabelado {
public:
    explicit TRvdBanrisul(TRvdBanco* banco);

    // Weights 2, 1 from the right, a product above 9 less 9; 10 minus the sum's last digit (0 for 0).
    static int Modulo10Digit(const QString& digits);
    // Weights 2 up to maxWeight from the right, starting again at 2. The remainder of the sum by 11,
    // or 11 minus it (0 for the remainders 0 and 1).
    static int Modulo11Remainder(const QString& digits, int maxWeight, bool returnRemainder);
    // The modulus-11 digit over the digits and d1, weights 2 to 7; a remainder of 1 raises d1 by one
    // (9 becoming 0) and the step is taken again.
    static int ControlDigit2(const QString& digits, int& d1);
    // d1 and d2 of the digits.
    static QString ControlNumber(const QString& digits);
    // The movement code of a title's occurrence in each layout ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout);

    QString OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const override;
    QString RejectionReasonDescriptionText(const TRvdTipoOcorrencia& tipo, const QString& code) const override;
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

    // The segment R records of the CNAB 240 batch being written. The header starts it afresh, and a
    // refused title clears it, so a file abandoned halfway leaves nothing behind.
    mutable int QtdSegmentosR = 0;
    // The segments of the CNAB 240 file being written, which numbers the next one.
    mutable int SegmentosEscritos = 0;
    // The sum of the titles of the CNAB 400 file being written, from its header on: this object's
    // own, so two layouts writing at once keep apart.
    mutable rtl::Currency TotalRemessa400;

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }

private:
    // "\"arquivo.ret\" não é um arquivo de retorno do(a) BANRISUL" for a bank field that is not 041.
    void CheckBankField(const QString& field) const;
    QString loteRetorno_; // the batch header of the CNAB 240 file being read
};

} // namespace rvd
