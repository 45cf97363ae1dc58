/*
 * Builds what bank 389 needs for a boleto: the composed number with its check digit, the bar
 * code's free field, the two printed fields and the CNAB 400 remittance records. FullNossoNumero
 * is the centre: it joins branch, modality, carteira, number and check digit into one text that
 * the bar code, the printed number and the title record all reuse. The issuer's data is taken from
 * Boleto().Cedente() at the time of each call. A remittance must be written as header, titles,
 * trailer into one list, because the list's size gives the later records their sequence numbers.
 */
#include "banking/banks/RvdBancoMercantil.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdMovimentos.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace rvd {

namespace {

// The bank's movement codes, read back as the remittance codes.
constexpr TRvdMovimento kMovimentos[] = {
    {"Remessa Baixar", 2},
    {"Remessa Conceder Abatimento", 4},
    {"Remessa Cancelar Abatimento", 5},
    {"Remessa Alterar Vencimento", 6},
    {"Remessa Alterar Numero Controle", 8},
    {"Remessa Protestar", 9},
    {"Remessa Cancelar Instrucao Protesto Baixa", 18},
    {"Remessa Cancelar Instrucao Protesto", 19},
    {"Remessa Outras Ocorrencias", 31},
};

// The number padded on the right with "0" to six, as the bank's fields take it.
QString Numero6(const TRvdTitulo& t) { return rvd::PadRight(t.NossoNumero(), 6, QLatin1Char('0')); }

// A date that is not set is written as zeros, not as the date of day zero.
QString Date6OrZeros(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYY(date) : cnab::ZeroText(6); }

// An instruction code of one digit is that code: "6" is "06".
QString Instrucao(const QString& code) { return cnab::Left0(rtl::Trim(code), 2); }

} // namespace

TRvdBancoMercantil::TRvdBancoMercantil(TRvdBanco* banco) : TRvdBancoClass(banco)
{
    // These sizes fit the composed number: 4 of branch, 2 of modality, 2 of carteira, 6 of number
    // and 1 check digit make 15 characters.
    Digito = 1;
    Nome = QStringLiteral("Banco Mercantil");
    Numero = 389;
    TamanhoMaximoNossoNum = 6;
    TamanhoCarteira = 2;
}

// The check digit and FullNossoNumero both take the modality from here, so the digit is computed
// over the same modality that is printed beside it.
QString TRvdBancoMercantil::Modalidade() const
{
    const QString& modalidade = Boleto().Cedente().Modalidade;
    return rtl::Trim(modalidade).size() == 2 ? modalidade : QStringLiteral("22");
}

// Modulus 11, weights 2 to 9 from the right, a character that is not a digit counting as 0; the
// remainders 0 and 1 give 0.
QString TRvdBancoMercantil::NossoNumeroCheckDigit(const TRvdTitulo& t) const
{
    // The branch needs no padding here: the weights run from the right, so leading zeros would add
    // nothing to the sum.
    QString base = Boleto().Cedente().Agencia() + Modalidade() + t.Carteira() + Numero6(t);
    // Replaced rather than removed: dropping a character would shift the weights of everything to
    // its left.
    for (QChar& c : base)
        if (!c.isDigit()) c = QLatin1Char('0');
    TRvdCalcDigito calc;
    calc.Documento = base;
    calc.Calcular();
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit.
    return calc.ModuloFinal <= 1 ? QStringLiteral("0") : QString::number(calc.DigitoFinal);
}

QString TRvdBancoMercantil::FullNossoNumero(const TRvdTitulo& t) const
{
    return cnab::Left0(rtl::Trim(Boleto().Cedente().Agencia()), 4) + Modalidade() + t.Carteira() + Numero6(t) +
           NossoNumeroCheckDigit(t);
}

QString TRvdBancoMercantil::MovementCode(const TRvdTipoOcorrencia& tipo) { return MovementCodeOf(kMovimentos, tipo); }

// Reads the table of MovementCode the other way round, so 9 gives "Remessa Protestar" and a row
// added there serves both directions.
TRvdTipoOcorrencia TRvdBancoMercantil::RemittanceCodeToOccurrenceType(int code) const
{
    return RemittanceTypeOf(kMovimentos, code);
}

// The full number, the issuer code and "2" when the title has a discount.
QString TRvdBancoMercantil::BuildBarcode(const TRvdTitulo& t) const
{
    const QString codigo = rvd::PadRight(rvd::OnlyNumber(Boleto().Cedente().CodigoCedente), 9, QLatin1Char('0'));
    const QString desconto = t.ValorDesconto > rtl::Currency() ? QStringLiteral("2") : QStringLiteral("0");
    // 15 characters of number, 9 of issuer code and 1 of discount fill the 25 positions of the bar
    // code's free field.
    return AssembleBarcode(t, FullNossoNumero(t) + codigo + desconto);
}

// Skips the four digits of the branch: 0012 22 06 123456 and its digit print as 2206123456
// followed by the digit.
QString TRvdBancoMercantil::FormatNossoNumeroField(const TRvdTitulo& t) const { return FullNossoNumero(t).mid(4, 11); }

QString TRvdBancoMercantil::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// ---- CNAB 400 remittance -----------------------------------------------------------------------

void TRvdBancoMercantil::WriteHeader400(int numeroRemessa, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The sequence is fixed at 000001, so this record has to be the first one in the list. The
    // pieces add up to 400 characters; a change of one width must be made good in the blanks.
    cnab::AppendRecord400(lines, QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                                     cnab::Right(rvd::OnlyNumber(c.Agencia()), 4) +
                                     cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) + cnab::Blanks(1) +
                                     cnab::Right(c.Nome, 30) + QStringLiteral("389BANCO MERCANTIL") +
                                     cnab::DDMMYY(b.Clock()) + cnab::Blanks(281) + QStringLiteral("01600   ") +
                                     cnab::Zeros(numeroRemessa, 5) + QStringLiteral("000001"));
}

void TRvdBancoMercantil::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const TRvdSacado& s = t.Sacado;
    const bool multa = t.PercentualMulta > 0;
    const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("01")
                           : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                   : QStringLiteral("99");
    // The date after the fine is the day after the due date (31 January gives 1 February) and is
    // written with or without a fine. The fields add up to 400 characters, and the closing
    // sequence counts the records already in the list, so the first title after the header is
    // 000002.
    const QString record =
        QStringLiteral("1") + (multa ? QStringLiteral("092") : QStringLiteral("000")) +
        cnab::Scaled(t.PercentualMulta, 2, 13) + cnab::DDMMYY(rtl::IncDay(t.Vencimento(), 1)) + cnab::Blanks(5) +
        cnab::Left0(c.CodigoCedente, 9) + cnab::Left0(t.SeuNumero, 25) + FullNossoNumero(t) + cnab::Blanks(5) +
        cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) + cnab::Money(t.ValorDocumento(), 10) + QStringLiteral("1") +
        MovementCode(t.OcorrenciaOriginal.Tipo) + cnab::Right(t.NumeroDocumento, 10) + cnab::DDMMYY(t.Vencimento()) +
        cnab::Money(t.ValorDocumento(), 13) + QStringLiteral("389") + QStringLiteral("00000") + QStringLiteral("01") +
        (t.Aceite == 0 ? QStringLiteral("S") : QStringLiteral("N")) + cnab::DDMMYY(t.DataDocumento) +
        Instrucao(t.Instrucao1) + Instrucao(t.Instrucao2) + cnab::Money(t.ValorMoraJuros, 13) +
        Date6OrZeros(t.DataDesconto) + cnab::Money(t.ValorDesconto, 13) + cnab::ZeroText(13) + cnab::ZeroText(13) +
        pessoa + cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 14) + cnab::Right(s.NomeSacado, 40) +
        cnab::Right(s.Logradouro + s.Numero, 40) + cnab::Right(s.Bairro, 12) +
        rvd::PadRight(s.CEP, 8, QLatin1Char('0')) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
        cnab::Right(s.SacadoAvalista.NomeAvalista, 30) + cnab::Blanks(12) + QStringLiteral("1") +
        cnab::Zeros(lines.size() + 1, 6);
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoMercantil::WriteTrailer400(QStringList& lines) const
{
    // The trailer counts itself: after a header and three titles it is record 000005.
    cnab::AppendRecord400(lines, QStringLiteral("9") + cnab::Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

} // namespace rvd
