/*
 * Writes and reads Bradesco's collection files in CNAB 400 and CNAB 240, and builds the bar code
 * and printed fields from the same titles. The issuer, clock, title list and layout are all taken
 * from Boleto(), so they must be set first. Each record is a plain joining of fixed-width texts,
 * and its length is right only if every piece keeps its width. In CNAB 240 a title takes exactly
 * three lines, on which the sequence numbers and trailer counts rest. Return methods fill one
 * title at a time, with reason codes and their texts kept in two parallel lists.
 */
#include "banking/banks/RvdBancoBradesco.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace rvd {

using cnab::Blanks;
using cnab::DaysAfter;
using cnab::ZeroText;

namespace {

// The complement comes last, so when a caller cuts the address to 40 columns it is lost before the
// street and the number.
QString PayerAddress(const TRvdSacado& s)
{
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

// The CNAB 400 kind code: a few known kinds, any other text written itself.
QString KindCode400(const QString& especie)
{
    // A text that is already a code, such as "05", matches no kind and passes through;
    // WriteDetail400 then fits it to two columns.
    static const QList<std::pair<QString, QString>> codes = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("OU"), QStringLiteral("99")}};
    const QString e = rtl::Trim(especie);
    for (const auto& [kind, code] : codes)
        if (kind == e) return code;
    return e;
}

// The fields the detail and the message record share.
struct TDetalhe400 {
    // Each text is already padded to its columns, 3 + 5 + 7 + 1 + 11 + 1 = 28 in all, so both
    // records can join them as they are and name the same title identically.
    QString carteira, agencia, conta, contaDigito, nossoNumero, digito;
};

// The account digit and the branch/account digit kept together in ContaDigito ("5X").
std::pair<QString, QString> AccountDigits(const QString& contaDigito)
{
    // The last two characters are taken, so "5X" gives "5" and "X". A single character, or none,
    // is the account digit alone and leaves the second digit empty, which the lot header writes as
    // a blank.
    if (contaDigito.size() > 1) return {contaDigito.mid(contaDigito.size() - 2, 1), contaDigito.right(1)};
    return {contaDigito, QString()};
}

QString InscriptionKind(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

TRvdBancoBradesco::TRvdBancoBradesco(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 2;
    Nome = QStringLiteral("Bradesco");
    Numero = 237;
    TamanhoMaximoNossoNum = 11;
    // ReturnLayout400 and ReadReturnHeader400 use these lengths as column widths: the branch runs
    // from 26 for 4 and the account from 30 for 7, which leaves the account digit at 37.
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 2;
}

QString TRvdBancoBradesco::NossoNumeroCheckDigit(const TRvdTitulo& titulo) const
{
    TRvdCalcDigito calc;
    // The carteira takes part in the sum, so the same number has another digit in another
    // carteira. For "19" and "00000000002", weights 2 to 7 from the right give 2×2 + 9×7 + 1×2 =
    // 69, remainder 3, digit 11 - 3 = 8. Leading zeros in the carteira add nothing.
    calc.Documento = titulo.Carteira() + titulo.NossoNumero();
    calc.PesoInicial = 2;
    calc.PesoFinal = 7;
    calc.FormulaDigito = TRvdCalcDigFormula::frModulo11;
    calc.Calcular();
    // Remainders 1 and 0 would give 10 and 11, which do not fit one column, so they become "P" and
    // "0". The digit is therefore not always a number, and callers must handle it as text.
    if (calc.ModuloFinal == 1) return QStringLiteral("P");
    if (calc.ModuloFinal == 0) return QStringLiteral("0");
    return QString::number(11 - calc.ModuloFinal);
}

QString TRvdBancoBradesco::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    // One row holds the codes of both layouts because they differ for many types: "Remessa
    // Protestar" is "09" in both, but "Remessa Conceder Desconto" is "07" only in CNAB 240. A "01"
    // in one column gives the same answer as a type with no row.
    struct Linha {
        const char* tipo;
        const char* c400;
        const char* c240;
    };
    static const Linha tabela[] = {
        {"Remessa Baixar", "02", "02"},
        {"Remessa Protesto Fins Falimentares", "03", "01"},
        {"Remessa Conceder Abatimento", "04", "04"},
        {"Remessa Cancelar Abatimento", "05", "05"},
        {"Remessa Alterar Vencimento", "06", "06"},
        {"Remessa Alterar Controle Participante", "07", "01"},
        {"Remessa Conceder Desconto", "01", "07"},
        {"Remessa Alterar Numero Controle", "08", "01"},
        {"Remessa Cancelar Desconto", "01", "08"},
        {"Remessa Protestar", "09", "09"},
        {"Remessa Cancelar Instrucao Protesto Baixa", "18", "10"},
        {"Remessa Cancelar Instrucao Protesto", "19", "11"},
        {"Remessa Dispensar Juros", "01", "13"},
        {"Remessa Dispensar Cobrança de Multa", "01", "15"},
        {"Remessa Alterar Valor Titulo", "20", "01"},
        {"Remessa Transferencia Carteira", "23", "01"},
        {"Remessa Dev Transferencia Carteira", "24", "01"},
        {"Remessa Outras Ocorrencias", "31", "01"},
        {"Remessa Alterar Nome Endereco Sacado", "01", "31"},
        {"Remessa Negativação Sem Protesto", "01", "45"},
        {"Remessa Baixa Título Negativado Sem Protesto", "01", "46"},
    };
    // The type texts are read as UTF-8 because some carry accents ("Negativação"); read as Latin-1
    // they would not match. The codes are plain ASCII.
    for (const Linha& l : tabela)
        if (tipo == QString::fromUtf8(l.tipo)) return QString::fromLatin1(layout == c240 ? l.c240 : l.c400);
    return QStringLiteral("01");
}

QString TRvdBancoBradesco::OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const
{
    // The layout comes from Boleto() here, while the two detail writers name their own.
    return MovementCode(titulo.OcorrenciaOriginal.Tipo, Boleto().LayoutRemessa);
}

QString TRvdBancoBradesco::BuildBarcode(const TRvdTitulo& titulo) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Two digits in the free field; the remittance writes the same carteira with three ("009").
    QString carteira = rtl::Trim(titulo.Carteira());
    // "009" loses one zero and passes as "09"; "109" keeps three digits and raises, as do an empty
    // carteira and one with a letter. Without the test, a carteira that does not fit would give a
    // bar code for another one.
    const bool digitos = !carteira.isEmpty() && rvd::OnlyNumber(carteira) == carteira;
    while (carteira.size() > 2 && carteira.startsWith(QLatin1Char('0'))) carteira.remove(0, 1);
    if (!digitos || carteira.size() > 2)
        throw rtl::Exception(
            TitleRef(titulo) +
            QStringLiteral("carteira \"%1\" inválida para o %2: são dois dígitos").arg(titulo.Carteira(), Nome));
    // The parts are 4 + 2 + 11 + 7 + 1 = 25 digits. The account gives its last seven characters,
    // so extra ones on the left are dropped.
    const QString campoLivre = cnab::Left0(rvd::OnlyNumber(c.Agencia()), 4) + cnab::Left0(carteira, 2) +
                               cnab::Left0(titulo.NossoNumero(), 11) + cnab::Left0(rtl::RightStr(c.Conta(), 7), 7) +
                               QStringLiteral("0");
    return AssembleBarcode(titulo, campoLivre);
}

QString TRvdBancoBradesco::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    return titulo.Carteira() + QLatin1Char('/') + titulo.NossoNumero() + QLatin1Char('-') +
           NossoNumeroCheckDigit(titulo);
}

QString TRvdBancoBradesco::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
           c.ContaDigito;
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

void TRvdBancoBradesco::WriteHeader400(int numeroRemessa, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    // The company code starts at column 27, the name at 47, the bank at 77 and the date at 95, the
    // columns read back from a return header. The run of 277 blanks brings the record to 400.
    const QString record = QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                           cnab::Left0(b.Cedente().CodigoCedente, 20) + cnab::Right(b.Cedente().Nome, 30) +
                           cnab::Zeros(Numero, 3) + cnab::Right(QStringLiteral("BRADESCO"), 15) +
                           cnab::DDMMYY(b.Clock()) + Blanks(8) + QStringLiteral("MX") + cnab::Zeros(numeroRemessa, 7) +
                           Blanks(277) + QStringLiteral("000001");
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoBradesco::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();

    TDetalhe400 d;
    // Carteira, branch and account go through a number, so a text that cannot be read as one is
    // written as zeros instead of breaking the width.
    d.carteira = cnab::Zeros(rtl::StrToIntDef(rtl::Trim(t.Carteira()), 0), 3);
    d.agencia = cnab::Zeros(rtl::StrToInt64Def(rvd::OnlyNumber(c.Agencia()), 0), 5);
    d.conta = cnab::Zeros(rtl::StrToInt64Def(rvd::OnlyNumber(c.Conta()), 0), 7);
    d.contaDigito = cnab::Left0(rtl::Trim(c.ContaDigito), 1);
    const QString numero = cnab::Left0(rvd::OnlyNumber(t.NossoNumero()), 11);
    // When the bank issues the boleto and the number is zero, the digit must be a plain "0" too.
    // Calculated, it would not be: carteira "09" with eleven zeros gives 9×7 = 63, remainder 8,
    // digit 3.
    if (c.ResponEmissao == tbBancoEmite && rtl::StrToInt64Def(numero, 0) == 0) {
        // The bank assigns the number.
        d.nossoNumero = ZeroText(11);
        d.digito = QStringLiteral("0");
    } else {
        d.nossoNumero = cnab::Left0(t.NossoNumero(), 11);
        d.digito = t.NossoNumero().isEmpty() ? QStringLiteral("0") : NossoNumeroCheckDigit(t);
    }

    // With MultaValorFixo set, PercentualMulta holds an amount, but this record has room only for
    // a percentage. A fine of 10.00 on a title of 500.00 becomes 2 and is written "0200". A title
    // of zero value gets 0, which avoids dividing by zero.
    double multa = t.PercentualMulta;
    if (t.MultaValorFixo)
        multa = t.ValorDocumento() == rtl::Currency() ? 0 : t.PercentualMulta / t.ValorDocumento().ToDouble() * 100;

    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c400);

    QString instrucoes;
    // An empty instruction becomes "00" here, so the test against "00" below covers both an empty
    // one and a zero one.
    const QString instrucao1 = cnab::Left0(rtl::Trim(t.Instrucao1), 2);
    const QString instrucao2 = cnab::Left0(rtl::Trim(t.Instrucao2), 2);
    // The order of the branches is the priority: a protest date after the due date wins over
    // movement "31", that over a write-off date, and the two plain instructions come last. Every
    // branch gives four characters. With no first instruction and a protest five days after the
    // due date, the result is "0605".
    if (t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())) {
        instrucoes = (instrucao1 == QLatin1String("00") ? QStringLiteral("06") : instrucao1) +
                     cnab::Zeros(DaysAfter(t.Vencimento(), t.DataProtesto), 2);
    } else if (movimento == QLatin1String("31")) {
        instrucoes = QStringLiteral("9999");
    } else if (t.DataBaixa > 0 && rtl::DateOf(t.DataBaixa) > rtl::DateOf(t.Vencimento())) {
        // The write-off period goes with the second instruction, unlike the protest period, which
        // goes with the first. Instruction "15" and a write-off 30 days after the due date give
        // "1530".
        instrucoes = instrucao2 + cnab::Zeros(DaysAfter(t.Vencimento(), t.DataBaixa), 2);
    } else {
        instrucoes = instrucao1 + instrucao2;
    }

    // An unset discount date is also earlier than 2000, so it goes as zeros.
    const QString dataDesconto =
        t.DataDesconto < rtl::EncodeDate(2000, 1, 1) ? QStringLiteral("000000") : cnab::DDMMYY(t.DataDesconto);
    const QString pessoa = t.Sacado.Pessoa == pFisica     ? QStringLiteral("01")
                           : t.Sacado.Pessoa == pJuridica ? QStringLiteral("02")
                                                          : QStringLiteral("99");

    // The pieces total 400 columns. The carteira falls at 22, the account at 30, SeuNumero at 38,
    // the number at 71 and the movement code at 109, where the return detail is read too. The
    // branch has five columns from 25, so a four-digit branch starts at 26, where the return
    // layout expects it.
    QString record = QStringLiteral("1") + ZeroText(19) + QStringLiteral("0") + d.carteira + d.agencia + d.conta +
                     d.contaDigito + cnab::Right(t.SeuNumero, 25) + QStringLiteral("000") +
                     (t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")) + cnab::Scaled(multa, 2, 4) +
                     d.nossoNumero + d.digito + cnab::Money(t.ValorDescontoAntDia, 10) +
                     (t.BancoEmite != 0 ? QStringLiteral("1") : QStringLiteral("2")) + Blanks(1) + Blanks(10) +
                     Blanks(1) + QStringLiteral("2") + Blanks(2) + movimento + cnab::Right(t.NumeroDocumento, 10) +
                     cnab::DDMMYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + QStringLiteral("00000000") +
                     cnab::Right(KindCode400(t.EspecieDoc), 2) + QStringLiteral("N") + cnab::DDMMYY(t.DataDocumento) +
                     instrucoes + cnab::Money(t.ValorMoraJuros, 13) + dataDesconto + cnab::Money(t.ValorDesconto, 13) +
                     cnab::Money(t.ValorIOF, 13) + cnab::Money(t.ValorAbatimento, 13) + pessoa +
                     cnab::Left0(rvd::OnlyNumber(t.Sacado.CNPJCPF), 14) + cnab::Right(t.Sacado.NomeSacado, 40) +
                     cnab::Right(PayerAddress(t.Sacado), 40) + Blanks(12) + cnab::Right(t.Sacado.CEP, 8) +
                     cnab::Right(t.Mensagem.value(0), 60) + cnab::Zeros(lines.size() + 1, 6);

    // The first message already stands in the detail, so a second record is needed only from two
    // messages on. It holds messages two to five, 80 columns each, and value() leaves the absent
    // ones blank; later messages are not sent. Its line number is one above the detail's because
    // both go to AppendRecord400 as a single text.
    if (t.Mensagem.size() >= 2) {
        record += cnab::kCrLf + QStringLiteral("2") + cnab::Right(t.Mensagem.value(1), 80) +
                  cnab::Right(t.Mensagem.value(2), 80) + cnab::Right(t.Mensagem.value(3), 80) +
                  cnab::Right(t.Mensagem.value(4), 80) + QStringLiteral("000000") + ZeroText(13) +
                  QStringLiteral("000000") + ZeroText(13) + Blanks(7) + d.carteira + d.agencia + d.conta +
                  d.contaDigito + d.nossoNumero + d.digito + cnab::Zeros(lines.size() + 2, 6);
    }
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoBradesco::WriteTrailer400(QStringList& lines) const
{
    cnab::AppendRecord400(lines, QStringLiteral("9") + Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString TRvdBancoBradesco::WriteHeader240(int numeroRemessa) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The clock is read once, so the file header and the lot header carry the same date even if
    // midnight passes between them.
    const rtl::TDateTime agora = b.Clock();
    const auto [contaDigito, agenciaContaDigito] = AccountDigits(c.ContaDigito);
    const QString banco = cnab::Zeros(Numero, 3);

    // The 240 columns place the document at 19, the agreement at 33, the name at 73, the date at
    // 144 and the file number at 158, where ReadReturnHeader240 reads them.
    const QString arquivo =
        banco + QStringLiteral("0000") + QStringLiteral("0") + Blanks(9) + InscriptionKind(c) +
        cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) + cnab::Left0(c.Convenio, 20) +
        cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5) + cnab::Right(c.AgenciaDigito, 1) + cnab::Left0(c.Conta(), 12) +
        cnab::Right(contaDigito, 1) + Blanks(1) + cnab::Right(c.Nome, 30) +
        cnab::Right(QStringLiteral("BRADESCO"), 30) + Blanks(10) + QStringLiteral("1") + cnab::DDMMYYYY(agora) +
        cnab::HHMMSS(agora) + cnab::Left0(QString::number(numeroRemessa), 6) + QStringLiteral("084") +
        QStringLiteral("06250") + Blanks(20) + cnab::Right(QStringLiteral("REMESSA-PRODUCAO"), 20) + Blanks(29);

    // The lot header resembles the file header but is not a copy: the document has 15 columns
    // instead of 14, the file number 8 instead of 6, and the branch/account digit is written here
    // while the file header leaves it blank.
    const QString lote =
        banco + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") + QStringLiteral("01") + Blanks(2) +
        QStringLiteral("042") + Blanks(1) + InscriptionKind(c) + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) +
        cnab::Left0(c.Convenio, 20) + cnab::Left0(c.Agencia(), 5) + cnab::Left0(rvd::OnlyNumber(c.AgenciaDigito), 1) +
        cnab::Left0(c.Conta(), 12) + cnab::Left0(contaDigito, 1) + cnab::Right(agenciaContaDigito, 1) +
        cnab::Right(c.Nome, 30) + Blanks(40) + Blanks(40) + cnab::Left0(QString::number(numeroRemessa), 8) +
        cnab::DDMMYYYY(agora) + QStringLiteral("00000000") + Blanks(33);
    // Both headers are returned as one text, and WriteTrailer240 relies on that when it subtracts
    // one from the list size.
    return arquivo + cnab::kCrLf + lote;
}

QString TRvdBancoBradesco::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The position is found by address, so the title passed must be the object in the list itself
    // and not a copy of it.
    const int i = b.ListadeBoletos().IndexOf(&t);
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    auto inicio = [&](int n, const char* segmento) {
        return cnab::Zeros(Numero, 3) + QStringLiteral("0001") + QStringLiteral("3") + cnab::Zeros(3 * i + n, 5) +
               QLatin1String(segmento) + Blanks(1) + movimento;
    };

    // CaracTitulo is used directly as the index, so its value must lie between 0 and 4.
    static const char* const caracteristica[] = {"1", "2", "3", "4", "5"};
    // The switch has no default, so a new ResponEmissao value needs a case of its own. Left empty,
    // this text would shorten segment P by two columns, as it is written there twice.
    QString emissao;
    switch (c.ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    case tbBancoReemite: emissao = QStringLiteral("4"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("5"); break;
    case tbBancoPreEmite: emissao = QStringLiteral("3"); break; // pre-issued by the bank, completed by the client
    }

    const bool temJuros = t.ValorMoraJuros > rtl::Currency();
    // A code set on the title wins even when there is no interest; only without one does the
    // amount choose between "1" and "3".
    const QString codigoJuros = !t.CodigoMora().isEmpty() ? t.CodigoMora()
                                : temJuros                ? QStringLiteral("1")
                                                          : QStringLiteral("3");
    // The date is sent only along with an amount, so a date left on a title without interest goes
    // as zeros.
    const QString dataJuros =
        temJuros && t.DataMoraJuros > 0 ? cnab::DDMMYYYY(t.DataMoraJuros) : QStringLiteral("00000000");

    // Code, date and amount take 1 + 8 + 15 = 24 columns in both branches, so a title without a
    // discount keeps the width with zeros.
    QString desconto;
    if (t.ValorDesconto > rtl::Currency())
        desconto = (t.TipoDesconto == 2 ? QStringLiteral("2") : QStringLiteral("1")) +
                   (t.DataDesconto > 0 ? cnab::DDMMYYYY(t.DataDesconto) : QStringLiteral("00000000")) +
                   cnab::Money(t.ValorDesconto, 15);
    else desconto = QStringLiteral("0") + QStringLiteral("00000000") + ZeroText(15);

    // The protest date only switches the protest on; the period written is DiasDeProtesto, not the
    // distance from the due date as in CNAB 400. Five days give "105", or "205" when
    // TipoDiasProtesto is 1.
    const QString protesto =
        t.DataProtesto > 0 && t.DiasDeProtesto > 0
            ? (t.TipoDiasProtesto == 1 ? QStringLiteral("2") : QStringLiteral("1")) + cnab::Zeros(t.DiasDeProtesto, 2)
            : QStringLiteral("300");
    // Here the period is counted from the due date and has three columns: 30 days give "1030". A
    // date on or before the due date counts as none and gives "2000".
    const QString baixa = t.DataBaixa > 0 && rtl::DateOf(t.DataBaixa) > rtl::DateOf(t.Vencimento())
                              ? QStringLiteral("1") + cnab::Zeros(DaysAfter(t.Vencimento(), t.DataBaixa), 3)
                              : QStringLiteral("2000");

    // The carteira, five zeros, the number and its digit fill columns 38 to 57 together, which
    // puts the number at 46, where segment T brings it back. A title without SeuNumero sends its
    // document number instead, so the bank still has a text to return.
    const QString p =
        inicio(1, "P") + cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5) +
        rvd::PadRight(c.AgenciaDigito, 1, QLatin1Char('0')) + cnab::Left0(c.Conta(), 12) +
        cnab::Left0(c.ContaDigito, 1) + Blanks(1) + cnab::Left0(t.Carteira(), 3) + QStringLiteral("00000") +
        cnab::Left0(t.NossoNumero(), 11) + NossoNumeroCheckDigit(t) + QLatin1String(caracteristica[t.CaracTitulo]) +
        QStringLiteral("1") + QStringLiteral("1") + emissao + emissao + cnab::Right(t.NumeroDocumento, 15) +
        cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) + QStringLiteral("00000") +
        QStringLiteral("0") + cnab::Right(cnab::KindCode240(t.EspecieDoc), 2) +
        (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + cnab::DDMMYYYY(t.DataDocumento) + codigoJuros +
        dataJuros + cnab::Money(t.ValorMoraJuros, 15) + desconto + cnab::Money(t.ValorIOF, 15) +
        cnab::Money(t.ValorAbatimento, 15) + cnab::Right(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 25) +
        protesto + baixa + QStringLiteral("09") + ZeroText(10) + Blanks(1);

    const TRvdSacado& s = t.Sacado;
    // The post code is split in two fields, so its hyphen must go first: "12345-678" gives "12345"
    // and "678".
    const QString cep = rvd::OnlyNumber(s.CEP);
    // A payer whose type is not pJuridica goes as "1"; there is no "99" here as in the CNAB 400
    // detail.
    const QString q = inicio(2, "Q") + (s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1")) +
                      cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 15) + cnab::Right(s.NomeSacado, 40) +
                      cnab::Right(PayerAddress(s), 40) + cnab::Right(s.Bairro, 15) + cnab::Left0(cep.left(5), 5) +
                      cnab::Right(cep.right(3), 3) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
                      QStringLiteral("0") + ZeroText(15) + Blanks(40) + QStringLiteral("000") + Blanks(20) + Blanks(8);

    QString multa;
    if (t.PercentualMulta > 0) {
        // Without a date of its own, the fine starts on the day after the due date.
        const QString data = cnab::DDMMYYYY(t.DataMulta > 0 ? t.DataMulta : rtl::DateOf(t.Vencimento()) + 1);
        // A fixed fine goes as an amount in cents with its own code, not as a percentage.
        multa = t.MultaValorFixo ? QStringLiteral("1") + data + cnab::Money(rtl::Currency(t.PercentualMulta), 15)
                                 : QStringLiteral("2") + data + cnab::Scaled(t.PercentualMulta, 2, 15);
    } else {
        multa = QStringLiteral("0") + QStringLiteral("00000000") + ZeroText(15);
    }
    // The two groups of zeros before the fine have its shape, 1 + 8 + 15 columns, and keep it at
    // column 66.
    const QString r = inicio(3, "R") + QStringLiteral("0") + ZeroText(8) + ZeroText(15) + QStringLiteral("0") +
                      ZeroText(8) + ZeroText(15) + multa + Blanks(10) + Blanks(40) + Blanks(40) + Blanks(20) +
                      ZeroText(8) + QStringLiteral("000") + QStringLiteral("00000") + Blanks(1) + ZeroText(12) +
                      Blanks(1) + Blanks(1) + QStringLiteral("3") + Blanks(9);

    // Segment R is sent even when the title has no fine, which is what makes three lines per title
    // true for the counts.
    return p + cnab::kCrLf + q + cnab::kCrLf + r;
}

QString TRvdBancoBradesco::WriteTrailer240(const QStringList& lines) const
{
    const int n = int(lines.size()) - 1; // the header text and one text per title
    const QString banco = cnab::Zeros(Numero, 3);
    // The lot counts its own header and trailer, hence + 2; the file adds the two file records,
    // hence + 4. With two titles the list has three texts, n is 2, and the counts are 8 and 10.
    const QString lote = banco + QStringLiteral("0001") + QStringLiteral("5") + Blanks(9) + cnab::Zeros(3 * n + 2, 6) +
                         QStringLiteral("000000") + ZeroText(17) + ZeroText(6) + ZeroText(17) + ZeroText(6) +
                         ZeroText(17) + ZeroText(6) + ZeroText(17) + Blanks(8) + Blanks(117);
    const QString arquivo = banco + QStringLiteral("9999") + QStringLiteral("9") + Blanks(9) +
                            QStringLiteral("000001") + cnab::Zeros(3 * n + 4, 6) + QStringLiteral("000000") +
                            Blanks(205);
    return lote + cnab::kCrLf + arquivo;
}

// ---- Code tables -------------------------------------------------------------------------------

const TRvdTabelaBanco& TRvdBancoBradesco::Tabelas()
{
    // The tables are loaded on the first call and kept for the life of the program. Besides the
    // common file there is one per layout, because Motivo looks a reason up by layout.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Bradesco.txt"),
                                         QStringLiteral(":/banking/Bradesco400.txt"),
                                         QStringLiteral(":/banking/Bradesco240.txt"));
    return tabelas;
}

QString TRvdBancoBradesco::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    // The layout set in Boleto() selects the table, so for a return it must be that of the file
    // being read. A code with no entry gets the general text instead of an empty one.
    return Tabelas().Motivo(Boleto().LayoutRemessa, tipo, code).value_or(TRvdTabelaBanco::OutrosMotivos(code));
}

// ---- Return files ------------------------------------------------------------------------------

namespace {

// A reason field as it stands in the line, and the number it writes when it is one.
struct TMotivoLido {
    // The text is kept beside the number because a field that is no number must still reach the
    // title as it was written.
    QString codigo;
    std::optional<int> numero;
};

TMotivoLido LerMotivo(const QString& line, int col)
{
    const QString campo = rtl::Copy(line, col, 2);
    // The size is tested as well because a line that ends early gives a shorter text. "05" gives
    // the number 5; a blank or cut field gives none.
    if (campo.size() == 2 && rvd::StrIsNumber(campo)) return {campo, campo.toInt()};
    return {campo, std::nullopt};
}

void AddReason(TRvdTitulo& t, const QString& code, const QString& text)
{
    // The two lists are read by the same index, so reasons must be added through this function and
    // not to one list alone.
    t.MotivoRejeicaoComando << code;
    t.DescricaoMotivoRejeicaoComando << text;
}

// A field that is blank or not a number would stop the whole file; it keeps the code it holds.
QString ReasonText(const TRvdBancoClass& layout, const TRvdTipoOcorrencia& tipo, const TMotivoLido& m)
{
    return m.numero ? layout.RejectionReasonDescription(tipo, *m.numero) : TRvdTabelaBanco::OutrosMotivos(m.codigo);
}

using leitura::ReadDate6;
using leitura::ReadDate8;

} // namespace

TRvdRetorno400 TRvdBancoBradesco::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    l.Header.CodigoEmpresa = {27, 20};
    l.Detalhe.Documento = {4, 14};
    l.Detalhe.Agencia = {26, TamanhoAgencia};
    l.Detalhe.Conta = {30, TamanhoConta};
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {296, 6};
    // The trailer's count and value of the titles of each occurrence group. The layout does not
    // say which of a title's values each sum adds: the face value, the amount paid of a
    // settlement, the rebate of a rebate occurrence.
    l.Ocorrencia = {109, 2};
    // These are the columns from which ReadReturnDetail400 takes the face value, the amount
    // received and the rebate; a change there must be made here as well.
    const TRvdCampo valor{153, 13}, pago{254, 13}, abatimento{228, 13};
    // Each row gives the occurrence codes, the columns of the count, those of the sum, and the
    // values that sum may add. Occurrences 9 and 10 share one group, counted at 104 and summed at
    // 109. Occurrence 6 has two sums, at 75 and 92, and its second row has no count.
    l.Totais = {
        {{2}, {58, 5}, {63, 12}, {valor}},
        {{6}, {87, 5}, {75, 12}, {valor, pago}},
        {{6}, {}, {92, 12}, {valor, pago}},
        {{9, 10}, {104, 5}, {109, 12}, {valor}},
        {{13}, {121, 5}, {126, 12}, {valor, abatimento}},
        {{14}, {138, 5}, {143, 12}, {valor}},
        {{12}, {155, 5}, {160, 12}, {valor, abatimento}},
        {{19}, {172, 5}, {177, 12}, {valor}},
    };
    return l;
}

TRvdRetorno240 TRvdBancoBradesco::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    return l;
}

void TRvdBancoBradesco::ReadReturnHeader400(const QString& header, const QString& first)
{
    TRvdBoleto& b = Boleto();
    TRvdCedente& c = b.Cedente();
    const QString codigoEmpresa = cnab::Text(header, 27, 20);
    const QString nomeEmpresa = cnab::Text(header, 47, 30);
    // The number and dates of the file are read in any case; everything after the test below
    // changes the issuer and happens only on request.
    b.NumeroArquivo = int(cnab::Integer(header, 1, 109, 5));
    b.DataArquivo = ReadDate6(header, 1, 95);
    b.DataCreditoLanc = ReadDate6(header, 1, 380);
    if (!b.LeCedenteRetorno) return;

    // Branch, account and digit are taken from the first title's record, not from the header. A
    // blank value leaves the configured one in place.
    const QString agencia = cnab::Text(first, 26, TamanhoAgencia);
    const QString conta = cnab::Text(first, 30, TamanhoConta);
    const QString contaDigito = cnab::Text(first, 37, 1);
    const bool cpf = rtl::StrToIntDef(rtl::Copy(first, 2, 2), 0) == 11;
    c.TakeDocument(cpf ? pFisica : pJuridica, cpf ? rtl::Copy(first, 7, 11) : rtl::Copy(first, 4, 14));
    if (!codigoEmpresa.isEmpty()) c.CodigoCedente = codigoEmpresa;
    if (!nomeEmpresa.isEmpty()) c.Nome = nomeEmpresa;
    if (!agencia.isEmpty()) c.SetAgencia(agencia);
    // The file carries no branch digit.
    if (rtl::Trim(c.AgenciaDigito).isEmpty()) c.AgenciaDigito = QStringLiteral("0");
    if (!conta.isEmpty()) c.SetConta(conta);
    if (!contaDigito.isEmpty()) c.ContaDigito = contaDigito;
}

void TRvdBancoBradesco::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    // For these occurrences a first reason of "00" is a real code with its own text; for the
    // others it means that there is no reason.
    static const int kAlwaysFirstReason[] = {2, 6, 9, 10, 15, 17};
    t.SeuNumero = cnab::Text(line, 38, 25);
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    const int ocorrencia = int(cnab::Integer(line, n, 109, 2));
    // The type comes before the reasons, whose texts are looked up by it.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(ocorrencia);
    t.DataOcorrencia = ReadDate6(line, n, 111);
    // A day of "00" marks a return without a due date; the title then keeps the one it has.
    if (rtl::Copy(line, 147, 2) != QLatin1String("00")) t.SetVencimento(ReadDate6(line, n, 147));
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.SetNossoNumero(cnab::DigitsField(line, n, 71, 11, QStringLiteral("nosso número")));
    t.SetCarteira(cnab::DigitsField(line, n, 22, 3, QStringLiteral("carteira")));
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    t.ValorOutrasDespesas = cnab::Money(line, n, 189, 13);
    // Many occurrences bring no credit, so zeros leave DataCredito untouched.
    if (cnab::Integer(line, n, 296, 6) != 0) t.DataCredito = ReadDate6(line, n, 296);

    const TRvdTipoOcorrencia& tipo = t.OcorrenciaOriginal.Tipo;
    // This occurrence has its reason as a single letter at column 295. It returns early so that
    // the two-digit fields are not read as reasons as well; any letter other than "A" counts as
    // refused.
    if (ocorrencia == 19) {
        const QString aceite = rtl::Copy(line, 295, 1);
        AddReason(t, aceite,
                  aceite == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
        return;
    }
    // The first field adds one entry whatever it holds. Occurrence 3 with "00" gives "Sem Motivo",
    // occurrence 6 with "00" gives the table's text for code 0, and a field that is not a number
    // gives the general text.
    const TMotivoLido primeiro = LerMotivo(line, 319);
    const bool sempre = std::find(std::begin(kAlwaysFirstReason), std::end(kAlwaysFirstReason), ocorrencia) !=
                        std::end(kAlwaysFirstReason);
    if (primeiro.numero && *primeiro.numero == 0 && !sempre)
        AddReason(t, QStringLiteral("00"), QStringLiteral("Sem Motivo"));
    else AddReason(t, primeiro.codigo, ReasonText(*this, tipo, primeiro));
    // The four remaining fields start at 321, 323, 325 and 327. Unlike the first, they are skipped
    // when zero, but one holding letters is kept.
    for (int col = 321; col <= 327; col += 2) {
        const TMotivoLido m = LerMotivo(line, col);
        // A blank field holds no reason, as a zero one.
        if ((m.numero && *m.numero == 0) || (!m.numero && rtl::Trim(m.codigo).isEmpty())) continue;
        AddReason(t, m.codigo, ReasonText(*this, tipo, m));
    }
}

void TRvdBancoBradesco::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    TRvdCedente& c = b.Cedente();
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    if (!b.LeCedenteRetorno) return;
    const QString nomeEmpresa = cnab::Text(header, 73, 30);
    // The person type has one column in this layout, so it is compared as text, and any value but
    // "1" is taken as a company.
    const bool cpf = rtl::Copy(header, 18, 1) == QLatin1String("1");
    QString documento = rvd::OnlyNumber(rtl::Copy(header, 19, 14));
    // A CPF stands zero-filled in the 14 columns.
    if (cpf) documento = documento.right(11);
    const QString convenio = cnab::Text(header, 33, 20);
    if (!nomeEmpresa.isEmpty()) c.Nome = nomeEmpresa;
    c.TakeDocument(cpf ? pFisica : pJuridica, documento);
    if (!convenio.isEmpty()) c.Convenio = convenio;
}

void TRvdBancoBradesco::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    // A title is spread over two segments, so this runs more than once for the same title. T
    // brings its identity, occurrence and reasons; whatever other segment is passed is read as the
    // one with the amounts paid and the dates.
    if (segmento == QLatin1Char('T')) {
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.NumeroDocumento = cnab::Text(line, 59, 15);
        t.SetCarteira(cnab::DigitsField(line, n, 58, 1, QStringLiteral("carteira")));
        t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        t.SetNossoNumero(cnab::DigitsField(line, n, 46, 11, QStringLiteral("nosso número")));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        // The occurrence must be known before the loop, as it selects the reason texts.
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 16, 2)));
        // Five fields, from 214 to 222. Only blanks are skipped: "00" is added with its text from
        // the table, where the CNAB 400 detail would leave out a later zero.
        for (int col = 214; col <= 222; col += 2) {
            const TMotivoLido m = LerMotivo(line, col);
            if (rtl::Trim(m.codigo).isEmpty()) continue;
            AddReason(t, m.codigo, ReasonText(*this, t.OcorrenciaOriginal.Tipo, m));
        }
        return;
    }
    t.ValorMoraJuros = cnab::Money(line, n, 18, 15);
    t.ValorDesconto = cnab::Money(line, n, 33, 15);
    t.ValorAbatimento = cnab::Money(line, n, 48, 15);
    t.ValorIOF = cnab::Money(line, n, 63, 15);
    t.ValorRecebido = cnab::Money(line, n, 78, 15);
    t.ValorOutrasDespesas = cnab::Money(line, n, 108, 15);
    t.ValorOutrosCreditos = cnab::Money(line, n, 123, 15);
    // Both dates come from this segment, so until it has been read the title has no occurrence
    // date from the file.
    t.DataOcorrencia = ReadDate8(line, n, 138);
    t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
