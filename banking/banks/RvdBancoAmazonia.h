#pragma once
// Banco da Amazônia (003): the "nosso número" whose length follows the carteira and the agreement,
// its check digit, the bar code in its two forms, the printed fields, the bank's own remittance
// file name, the CNAB 240 remittance, the CNAB 400 and CNAB 240 returns (of Banco do Brasil's
// family) and the bank's code tables. The bank takes no CNAB 400 remittance.

#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

class TRvdBancoAmazonia : public TRvdBancoTabelado {
public:
    explicit TRvdBancoAmazonia(TRvdBanco* banco);

    // The number as the bank prints it: blank-padded on the right for carteira "001", with zeros
    // on the left for the others, to the carteira's length.
    QString FormatarNossoNumero(const TRvdTitulo& titulo) const;
    // The weighted sum of the check digit: weights 9 down to 2 from the right, repeating.
    static int CalcularModulo11Amazonia(const QString& digits);
    // The movement code of a title's occurrence ("01" for any type not listed).
    static QString MovementCode(const TRvdTipoOcorrencia& tipo);

    QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const override;
    int MaxNossoNumeroLength(const QString& carteira, const QString& nossoNumero,
                             const QString& convenio) const override;
    QString BuildBarcode(const TRvdTitulo& titulo) const override;
    // A carteira "001" number keeps its digits: the layout pads it with blanks on the right.
    bool ZeroFillsNossoNumero(const QString& carteira) const override;
    // No title without an agreement: no number could be set on it.
    void CheckNewTitle() const override;
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const override;
    QString FormatIssuerCodeField(const TRvdTitulo& titulo) const override;
    void WriteHeader400(int numeroRemessa, QStringList& lines) const override;
    QString WriteHeader240(int numeroRemessa) const override;
    void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const override;
    QString WriteDetail240(const TRvdTitulo& titulo) const override;
    void WriteTrailer400(QStringList& lines) const override;
    QString WriteTrailer240(const QStringList& lines) const override;
    QString RemittanceFileName() const override;
    // A type or a code the tables lack has no text.
    QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const override;
    void ReadReturn240(const QStringList& lines) override;
    TRvdRetorno400 ReturnLayout400() const override;
    TRvdRetorno240 ReturnLayout240() const override;
    void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo) override;
    void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo) override;
    void ReadReturnHeader240(const QString& header) override;
    void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo) override;

    // The bank's code tables (read once from the data files built into the program).
    static const TRvdTabelaBanco& Tabelas();

protected:
    const TRvdTabelaBanco& CodeTables() const override { return Tabelas(); }

private:
    // An agreement of seven characters or more reads the CNAB 400 file's 7-digit variant.
    bool Sete() const;
    int Tamanho(const QString& carteira) const;
    QString SemDigito(const TRvdTitulo& titulo, const QString& numero, const QString& campo) const;
};

} // namespace rvd
