/*
 * Writes and reads the boleto data of bank 033: check digit, bar code, printed fields, remittances
 * in CNAB 240 and CNAB 400, and the return files of both. Writing goes header, titles, trailer. In
 * CNAB 240 QtdRegistrosLote numbers the segments and gives the trailer its counts; in CNAB 400 the
 * list's size numbers the records and ValorTotalDocs gathers the face values. Const methods change
 * both members, so one object can write only one file at a time. For reading, the ReturnLayout
 * methods say where the identifying fields lie and the ReadReturn methods fill the boleto and its
 * titles, setting the occurrence before its rejection reasons, whose texts depend on it.
 */
#include "banking/banks/RvdBancoSantander.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QHash>

namespace rvd {

namespace {

// The bank's occurrences and their movement codes in each layout.
struct TMovimento {
    // Compared as text with the title's occurrence type, so it must match it exactly: a misspelt
    // row is never found and the title goes out with "01".
    const char* tipo;
    // The two code fields share their names with the layout constants: m.c240 is a movement code,
    // a bare c240 is the layout.
    int c240;
    int c400;
};

// A type missing here is written as "01" in both layouts. In CNAB 240 that also brings segments Q,
// R and S, so a new instruction that needs only segment P must have its own row.
constexpr TMovimento kMovimentos[] = {
    {"Remessa Baixar", 2, 2},
    {"Remessa Conceder Abatimento", 4, 4},
    {"Remessa Cancelar Abatimento", 5, 5},
    {"Remessa Conceder Desconto", 10, 1},
    {"Remessa Cancelar Desconto", 11, 1},
    {"Remessa Alterar Vencimento", 6, 6},
    {"Remessa Protestar", 9, 9},
    {"Remessa Cancelar Instrucao Protesto", 18, 18},
    {"Remessa Alterar Numero Controle", 8, 8},
    {"Remessa Alterar Controle Participante", 7, 7},
    {"Remessa Nao Protestar", 98, 98},
    {"Remessa Alterar Outros Dados", 31, 1},
};

// The records take the bank number with its leading zero, which the integer Numero (33) cannot
// carry.
const QString kBanco = QStringLiteral("033");

QString Digits(const QString& text) { return rvd::OnlyNumber(text); }

// Zero or less means that no date was set; formatting it would write a real-looking date from 1899
// or earlier.
QString Date8(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYYYY(date) : cnab::ZeroText(8); }

// Whatever is not pFisica is written as a company; unlike Pessoa there is no third code.
QString Inscricao(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString Pessoa(TRvdPessoa p)
{
    return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// A text padded on the left with blanks to n characters, or its first n.
QString LeftBlanks(const QString& text, int n) { return text.size() >= n ? text.left(n) : rvd::PadLeft(text, n); }

// Takes an abbreviation or a code that is already one of the table's values: "DM" gives "02" and
// "04" stays "04". Anything else, an empty kind included, throws, so the caller must ask before it
// changes any state.
QString KindCode240(const QString& especie)
{
    static const QHash<QString, QString> codigos = {
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("DS"), QStringLiteral("04")},
        {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NR"), QStringLiteral("13")},
        {QStringLiteral("RC"), QStringLiteral("17")}, {QStringLiteral("AP"), QStringLiteral("20")},
        {QStringLiteral("CH"), QStringLiteral("97")}, {QStringLiteral("ND"), QStringLiteral("98")}};
    const QString e = rtl::Trim(especie);
    if (codigos.contains(e)) return codigos.value(e);
    // Iterating a QHash yields its values, so this looks for the text among the codes, not among
    // the abbreviations.
    for (const QString& c : codigos)
        if (c == e) return e;
    throw rtl::Exception(QStringLiteral("Espécie de documento informada incorretamente!"));
}

QString Caracteristica(TRvdCaracTitulo c)
{
    switch (c) {
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    case tcVinculada:
    case tcVendor: // the layout has no code of its own for it
        return QStringLiteral("5");
    default: return QStringLiteral("1");
    }
}

QString Date6(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYY(date) : cnab::ZeroText(6); }

// A date the CNAB 400 fields take only from 2000 on.
QString Date6From2000(rtl::TDateTime date)
{
    // An unset date is day zero and so fails the same test, which leaves one branch for both
    // cases.
    return date >= rtl::EncodeDate(2000, 1, 1) ? cnab::DDMMYY(date) : cnab::ZeroText(6);
}

// Unlike KindCode240 it refuses nothing: an unknown kind goes out in two characters, "A" as " A",
// "ABC" as "AB" and an empty one as two blanks.
QString KindCode400(const QString& especie)
{
    static const QHash<QString, QString> codigos = {
        {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("06")},  {QStringLiteral("LC"), QStringLiteral("07")},
        {QStringLiteral("BDP"), QStringLiteral("08")}, {QStringLiteral("BCC"), QStringLiteral("19")}};
    const QString e = rtl::Trim(especie);
    return codigos.contains(e) ? codigos.value(e) : LeftBlanks(e, 2);
}

// The carteira's one-character code: 5, 6 and 4 for 101, 201 and 102; any other number as it
// stands when it is one digit, else its last digit.
QString CarteiraCode400(const QString& carteira)
{
    // Text that is not a number counts as 0 and gives "0". The codes 4, 5 and 6 come out
    // unchanged, so a carteira taken from a return file can be written again as it is.
    const int n = rtl::StrToIntDef(rtl::Trim(carteira), 0);
    switch (n) {
    case 101: return QStringLiteral("5");
    case 201: return QStringLiteral("6");
    case 102: return QStringLiteral("4");
    default: return QString::number(n % 10);
    }
}

} // namespace

TRvdBancoSantander::TRvdBancoSantander(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 7;
    Nome = QStringLiteral("Santander");
    Numero = 33;
    // TNossoNumero240 puts this same 12 back after a CNAB 240 return has been read; change the two
    // together.
    TamanhoMaximoNossoNum = 12;
    TamanhoCarteira = 3;
    // Accounts read from return files are filled with zeros on the left to this length.
    TamanhoConta = 11;
}

// Modulus 11, weights 2 to 9 from the right; remainders 0 and 1 give 0.
QString TRvdBancoSantander::NossoNumeroCheckDigit(const TRvdTitulo& titulo) const
{
    // For 123 the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6. Leading zeros add
    // nothing, so the padded and the bare number share their digit; an empty number gives 0.
    const QString digits = rvd::OnlyNumber(titulo.NossoNumero());
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        soma += (digits.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

const TRvdTabelaBanco& TRvdBancoSantander::Tabelas()
{
    // Built on the first call and then shared by all objects of the class until the program ends.
    // The paths starting with ":" are Qt resources, so the files must be compiled into the
    // program.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Santander.txt"),
                                         QStringLiteral(":/banking/Santander400.txt"),
                                         QStringLiteral(":/banking/Santander240.txt"));
    return tabelas;
}

// The table is chosen by the boleto's LayoutRemessa, which therefore has to match the file being
// read. An unlisted code 7 gives "007 - Outros Motivos" in CNAB 400 and "07 - Outros Motivos" in
// CNAB 240, the width the codes have in each file.
QString TRvdBancoSantander::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    if (Boleto().LayoutRemessa == c400) {
        // One list of three-digit codes, whatever the occurrence.
        if (const auto texto =
                Tabelas().Motivo(c400, TRvdTipoOcorrencia(QStringLiteral("Retorno Registro Recusado")), code))
            return *texto;
        return cnab::Zeros(code, 3) + QStringLiteral(" - Outros Motivos");
    }
    if (const auto texto = Tabelas().Motivo(c240, tipo, code)) return *texto;
    // The types the bank lists whole have no text for another code.
    for (const auto& [listado, motivos] : Tabelas().Parte(c240).motivos)
        if (listado == tipo) return QString();
    return cnab::Zeros(code, 2) + QStringLiteral(" - Outros Motivos");
}

QString TRvdBancoSantander::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    for (const TMovimento& m : kMovimentos)
        if (tipo == QString::fromUtf8(m.tipo)) return cnab::Zeros(layout == c240 ? m.c240 : m.c400, 2);
    return QStringLiteral("01");
}

// Undoes CarteiraCode400 for its three special codes: 5 is 101 again, 6 is 201 and 4 is 102. Any
// other text, numeric or not, comes back untouched.
QString TRvdBancoSantander::CarteiraNormalizada(const QString& carteira)
{
    switch (rtl::StrToIntDef(rtl::Trim(carteira), -1)) {
    case 4: return QStringLiteral("102");
    case 5: return QStringLiteral("101");
    case 6: return QStringLiteral("201");
    default: return carteira;
    }
}

// "9", the issuer code, the number with its digit, the IOF digit "0" and the modality.
QString TRvdBancoSantander::BuildBarcode(const TRvdTitulo& titulo) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString codigo = rtl::Trim(c.CodigoCedente);
    const QString modalidade = rtl::Trim(c.Modalidade);
    // A longer code would be cut to another issuer's, an empty one would name none.
    if (codigo.isEmpty() || codigo.size() > 7 || rvd::OnlyNumber(codigo) != codigo)
        throw rtl::Exception(
            TitleRef(titulo) +
            QStringLiteral("código do cedente \"%1\" inválido para o Santander: são até 7 dígitos").arg(codigo));
    // An empty modality passes this test, since it has no wrong character, and is stopped by the
    // next one, where empty text counts as 0 just like "000".
    if (modalidade.size() > 3 || rvd::OnlyNumber(modalidade) != modalidade)
        throw rtl::Exception(
            TitleRef(titulo) +
            QStringLiteral("modalidade \"%1\" inválida para o Santander: são até 3 dígitos").arg(modalidade));
    // The bank registers no boleto of modality 000: the issuer's carteira (101, 102, 201...) is
    // its agreement's own, which the boleto cannot guess.
    if (rtl::StrToIntDef(modalidade, 0) == 0)
        throw rtl::Exception(TitleRef(titulo) +
                             QStringLiteral("modalidade da carteira não informada na conta: o Santander não registra o "
                                            "boleto sem ela (101, 102, 201...)"));
    // Always 25 characters: 1 + 7 + 12 + 1 + 1 + 3. Issuer 12345, number 123 and modality 101 give
    // 9 0012345 000000000123 6 0 101. The checks above keep the issuer code and the modality from
    // overflowing their parts.
    const QString campoLivre = QStringLiteral("9") + cnab::Left0(codigo, 7) +
                               cnab::Left0(rvd::OnlyNumber(titulo.NossoNumero()), 12) + NossoNumeroCheckDigit(titulo) +
                               QStringLiteral("0") + cnab::Left0(modalidade, 3);
    return AssembleBarcode(titulo, campoLivre);
}

QString TRvdBancoSantander::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    // Number 123 prints as "000000000123 6".
    return cnab::Left0(titulo.NossoNumero(), 12) + QLatin1Char(' ') + NossoNumeroCheckDigit(titulo);
}

QString TRvdBancoSantander::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// A title read from a return file holds a one-digit carteira; it is printed with the three-digit
// number that the digit stands for.
QString TRvdBancoSantander::FormatCarteiraField(const TRvdTitulo& titulo) const
{
    return CarteiraNormalizada(titulo.Carteira());
}

// ---- CNAB 240 remittance -----------------------------------------------------------------------

QString TRvdBancoSantander::WriteHeader240(int numeroRemessa) const
{
    // Segment numbers start again with each file. A file given up halfway leaves its count behind,
    // so the reset has to be here and not only in the trailer.
    QtdRegistrosLote = 0;
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const QString hoje = cnab::DDMMYYYY(b.Clock());
    const QString documento = cnab::Left0(Digits(rtl::Trim(c.CNPJCPF())), 15);
    // File header and batch header, 240 characters each, go out as one text joined by a line
    // break. The trailer adds these two to its totals itself, as they are not counted in
    // QtdRegistrosLote.
    const QString arquivo = kBanco + QStringLiteral("00000") + cnab::Blanks(8) + Inscricao(c) + documento +
                            LeftBlanks(c.CodigoTransmissao, 15) + cnab::Blanks(25) + cnab::Right(c.Nome, 30) +
                            cnab::Right(QStringLiteral("BANCO SANTANDER"), 30) + cnab::Blanks(10) +
                            QStringLiteral("1") + hoje + cnab::Blanks(6) + cnab::Zeros(numeroRemessa, 6) +
                            QStringLiteral("040") + cnab::Blanks(74);
    const QString lote = kBanco + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") +
                         QStringLiteral("01") + cnab::Blanks(2) + QStringLiteral("030") + cnab::Blanks(1) +
                         Inscricao(c) + documento + cnab::Blanks(20) + LeftBlanks(c.CodigoTransmissao, 15) +
                         cnab::Blanks(5) + cnab::Right(c.Nome, 30) + cnab::Blanks(80) + cnab::Zeros(numeroRemessa, 8) +
                         hoje + cnab::Blanks(41);
    // Capitals are applied to both headers as a whole; the segments of the titles keep the case of
    // their data.
    return (arquivo + cnab::kCrLf + lote).toUpper();
}

// A title with movement "01" takes four segments, P, Q, R and S; any other movement takes P alone.
// Whatever can be refused here is checked before the first segment takes its number.
QString TRvdBancoSantander::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    // Checked before any segment is numbered: a refused title leaves no file.
    const QString especie = KindCode240(t.EspecieDoc);
    // In this layout the second instruction is the write-off code: blank becomes "2" and only 1, 2
    // and 3 are accepted. The CNAB 400 record uses the same field as an ordinary instruction, so
    // one title's value may suit one layout and not the other.
    QString baixa = rtl::Trim(t.Instrucao2);
    if (baixa.isEmpty()) baixa = QStringLiteral("2");
    if (baixa != QLatin1String("1") && baixa != QLatin1String("2") && baixa != QLatin1String("3"))
        throw rtl::Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));

    const QString agencia = cnab::Left0(Digits(c.Agencia() + c.AgenciaDigito), 5);
    // Only the last nine digits of the account are kept, and an account digit that is not numeric
    // goes out as 0.
    const QString conta = cnab::Left0(Digits(c.Conta()).right(9), 9) + cnab::Left0(Digits(c.ContaDigito).left(1), 1);
    // The check digit belongs to the number in this field. The zeros are stripped before padding
    // so that a number stored with more of them still fits: 000000000123 with its digit 6 becomes
    // 1236 and then 0000000001236.
    QString numero = Digits(t.NossoNumero() + NossoNumeroCheckDigit(t));
    while (numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    numero = cnab::Left0(numero, 13);

    const bool juros = t.ValorMoraJuros > rtl::Currency();
    // Code 3 says there is no interest. With interest, the first character of the title's own code
    // is used, or "1" when it has none.
    const QString codigoJuros =
        juros ? (t.CodigoMora().isEmpty() ? QStringLiteral("1") : t.CodigoMora().left(1)) : QStringLiteral("3");
    const QString dataJuros = juros ? Date8(t.DataMoraJuros) : cnab::ZeroText(8);
    // Only code 2 takes its value from the base class's FormatInterestAmount; the others write
    // ValorMoraJuros as money.
    const QString valorJuros =
        codigoJuros == QLatin1String("2") ? FormatInterestAmount(15, t) : cnab::Money(t.ValorMoraJuros, 15);
    // Codes 3 and above have none of their own: a fixed value until the date.
    const QString codigoDesconto =
        t.TipoDesconto >= 0 && t.TipoDesconto <= 2 ? QString::number(t.TipoDesconto) : QStringLiteral("1");
    // The date is written only together with a discount value; a date left on a title without
    // discount goes out as zeros.
    const QString dataDesconto =
        t.ValorDesconto > rtl::Currency() && t.DataDesconto > 0 ? cnab::DDMMYYYY(t.DataDesconto) : cnab::ZeroText(8);

    // The protest code as the layout takes it; the title keeps its own instruction.
    QString protesto = rtl::Trim(t.Instrucao1);
    QString diasProtesto = QStringLiteral("00");
    // Both the date and the number of days must be set. With either one missing the code is "0"
    // and the days stay "00", whatever the title's instruction says.
    if (t.DataProtesto > 0 && t.DiasDeProtesto > 0) {
        static const QStringList aceitos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"), QStringLiteral("9")};
        // An instruction outside the list, such as the "06" that the CNAB 400 record uses, is
        // replaced by a code derived from TipoDiasProtesto: 0 gives "1", 1 gives "2" and any other
        // "0".
        if (!aceitos.contains(protesto))
            protesto = t.TipoDiasProtesto == 0   ? QStringLiteral("1")
                       : t.TipoDiasProtesto == 1 ? QStringLiteral("2")
                                                 : QStringLiteral("0");
        diasProtesto = cnab::Zeros(t.DiasDeProtesto, 2);
    } else {
        protesto = QStringLiteral("0");
    }
    // Days counted from the due date, not from today: a write-off date 40 days after it gives
    // "40".
    const QString diasBaixa =
        t.DataBaixa > 0 ? cnab::Zeros(cnab::DaysAfter(t.Vencimento(), t.DataBaixa), 2) : QStringLiteral("00");

    // Each call takes the next segment number, so call it exactly once for each segment and in the
    // order they are written. A spare call would leave a gap in the numbering and raise the
    // trailer's counts. Two calls in one expression would also depend on the order in which the
    // compiler evaluates them.
    auto inicio = [&](const char* segmento) {
        return kBanco + QStringLiteral("0001") + QStringLiteral("3") + cnab::Zeros(++QtdRegistrosLote, 5) +
               QLatin1String(segmento) + cnab::Blanks(1) + movimento;
    };
    // Branch and account use up to position 42, the number positions 45 to 57, and the whole
    // segment comes to 240 characters. The account is written twice on purpose, since the record
    // has two account fields.
    QString out = inicio("P") + agencia + conta + conta + cnab::Blanks(2) + numero + Caracteristica(c.CaracTitulo) +
                  (c.TipoCarteira == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2")) + QStringLiteral("1") +
                  cnab::Blanks(2) + cnab::Right(t.NumeroDocumento.left(15), 15) + Date8(t.Vencimento()) +
                  cnab::Money(t.ValorDocumento(), 15) + QStringLiteral("0000") + QStringLiteral("0") + cnab::Blanks(1) +
                  especie + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + Date8(t.DataDocumento) +
                  codigoJuros + dataJuros + valorJuros + codigoDesconto + dataDesconto +
                  cnab::Money(t.ValorDesconto, 15) + cnab::Money(t.ValorIOF, 15) + cnab::Money(t.ValorAbatimento, 15) +
                  cnab::Right(t.SeuNumero, 25) + protesto.left(1) + diasProtesto + baixa + QStringLiteral("0") +
                  diasBaixa + QStringLiteral("00") + cnab::Blanks(11);
    // An instruction on a title the bank already holds needs no payer, fine or messages.
    // MovementCode also returns "01" for types it does not list, and those go on to the full set.
    if (movimento != QLatin1String("01")) return out;

    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    const QString cep = Digits(s.CEP);
    // "0" tells that there is no guarantor. Without this test a title without one would get the
    // code of whatever person type the empty guarantor holds.
    const QString avalista = rtl::Trim(a.CNPJCPF).isEmpty() ? QStringLiteral("0") : Pessoa(a.Pessoa);
    out += cnab::kCrLf + inicio("Q") + Pessoa(s.Pessoa) + cnab::Left0(Digits(rtl::Trim(s.CNPJCPF)), 15) +
           cnab::Right(rtl::Trim(s.NomeSacado), 40) +
           cnab::Right(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento, 40) +
           cnab::Right(rtl::Trim(s.Bairro), 15) + cnab::Left0(cep.left(5), 5) + cnab::Left0(cep.mid(5, 3), 3) +
           cnab::Right(rtl::Trim(s.Cidade), 15) + cnab::Right(s.UF, 2) + avalista +
           // The guarantor's document as its digits: the bank reads the field as a number.
           cnab::Left0(Digits(a.CNPJCPF), 15) + cnab::Right(a.NomeAvalista, 40) + QStringLiteral("000000000000") +
           cnab::Blanks(19);

    const bool multa = t.PercentualMulta > 0;
    // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise; the
    // code "1" or "2" before it says which. The first two messages go here, and value() gives an
    // empty text where a message does not exist.
    out += cnab::kCrLf + inicio("R") + QStringLiteral("0") + cnab::ZeroText(8) + cnab::Zeros(0, 15) + cnab::Blanks(24) +
           (multa && t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) +
           (multa ? Date8(t.DataMulta) : cnab::ZeroText(8)) +
           (multa ? cnab::Scaled(t.PercentualMulta, 2, 15) : cnab::ZeroText(15)) + cnab::Blanks(10) +
           cnab::Right(t.Mensagem.value(0), 40) + cnab::Right(t.Mensagem.value(1), 40) + cnab::Blanks(61);

    // Messages three to seven fill segment S: five of 40 characters make its 200. Later ones are
    // left out.
    QString mensagens;
    if (t.Mensagem.size() > 2)
        for (int i = 2; i < std::min<qsizetype>(t.Mensagem.size(), 7); ++i)
            mensagens += cnab::Right(t.Mensagem.at(i), 40);
    // Written even without messages, with blanks in their place, so a registration has the same
    // four segments whatever the title holds.
    out += cnab::kCrLf + inicio("S") + QStringLiteral("2") + cnab::Right(mensagens, 200) + cnab::Blanks(22);
    return out;
}

// The counts of what was written, whatever the segments of each title.
QString TRvdBancoSantander::WriteTrailer240(const QStringList&) const
{
    // The batch count adds the batch's own header and trailer, the file count those of the file as
    // well. One registration and one write-off make 4 + 1 segments, so the totals are 7 and 9.
    const QString lote = kBanco + QStringLiteral("0001") + QStringLiteral("5") + cnab::Blanks(9) +
                         cnab::Zeros(QtdRegistrosLote + 2, 6) + cnab::Blanks(217);
    const QString arquivo = kBanco + QStringLiteral("9999") + QStringLiteral("9") + cnab::Blanks(9) +
                            QStringLiteral("000001") + cnab::Zeros(QtdRegistrosLote + 4, 6) + cnab::Blanks(211);
    QtdRegistrosLote = 0;
    return lote + cnab::kCrLf + arquivo;
}

// ---- CNAB 400 remittance -----------------------------------------------------------------------

void TRvdBancoSantander::WriteHeader400(int, QStringList& lines) const
{
    // The trailer writes this sum but does not clear it, so without the reset the next file would
    // include the values of the previous one.
    ValorTotalDocs = rtl::Currency();
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    cnab::AppendRecord400(lines, QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                                     cnab::Left0(c.CodigoTransmissao, 20) + cnab::Right(c.Nome, 30) + kBanco +
                                     cnab::Right(QStringLiteral("SANTANDER"), 15) + cnab::DDMMYY(b.Clock()) +
                                     cnab::ZeroText(16) + cnab::Blanks(275) + QStringLiteral("000") +
                                     QStringLiteral("000001"));
}

void TRvdBancoSantander::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Its seven digits would keep only the last ones, which name another title.
    QString numero = rvd::OnlyNumber(t.NossoNumero());
    while (numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    // Checked on the stripped number: 000001234567 fits, 12345678 does not. It throws before the
    // list or the total is touched, so a refused title leaves both as they were.
    if (numero.size() > 7)
        throw rtl::Exception(QStringLiteral("Nosso Número ") + rtl::Trim(t.NossoNumero()) +
                             QStringLiteral(" não cabe no campo de 7 dígitos do CNAB 400."));

    const QString carteira = CarteiraCode400(t.Carteira());
    // The branch goes only with code 5, that is carteira 101 (or 5 itself); the others get zeros.
    const QString agencia =
        carteira == QLatin1String("5") ? cnab::Left0(Digits(c.Agencia() + c.AgenciaDigito), 5) : cnab::ZeroText(5);
    // The protest instruction "06" goes in the first free instruction; the title keeps its own.
    QString instrucao1 = rtl::Trim(t.Instrucao1), instrucao2 = rtl::Trim(t.Instrucao2);
    QString diasProtesto = QStringLiteral("00");
    // Compared by whole days, so a protest on the due date itself, at whatever hour, adds neither
    // instruction nor days.
    if (t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())) {
        diasProtesto = cnab::Zeros(cnab::DaysAfter(t.Vencimento(), t.DataProtesto), 2);
        if (instrucao1 != QLatin1String("06") && instrucao2 != QLatin1String("06")) {
            if (!instrucao1.isEmpty()) instrucao2 = QStringLiteral("06");
            else instrucao1 = QStringLiteral("06");
        }
    }
    // The field is a percentage: a fixed fine goes as its share of the face value.
    double multa = t.PercentualMulta;
    // A fine of 10.00 on a title of 400.00 becomes 2.5. A title without value gets 0, which avoids
    // the division by zero and writes the record as having no fine.
    if (t.MultaValorFixo && multa > 0)
        multa = t.ValorDocumento() > rtl::Currency() ? multa * 100.0 / t.ValorDocumento().ToDouble() : 0;
    const TRvdSacado& s = t.Sacado;
    const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("01")
                           : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                   : QStringLiteral("99");
    // The last digit of the account followed by its check digit, at positions 384 and 385. Return
    // files are read from the same two places.
    const QString conta = rtl::RightStr(c.Conta(), 1) + LeftBlanks(c.ContaDigito, 1);
    const QString transmissao = cnab::Left0(rtl::Trim(c.CodigoTransmissao), 20);
    // Taken once, before this title adds anything: its own record and its messages are all
    // numbered from this count.
    const int antes = int(lines.size());

    // The fields add up to 400 characters. Number, carteira, movement, due date and value start at
    // 63, 108, 109, 121 and 127, and the sequence takes the last six positions.
    QString record =
        QStringLiteral("1") + (c.TipoInscricao() == pJuridica ? QStringLiteral("02") : QStringLiteral("01")) +
        cnab::Left0(Digits(rtl::Trim(c.CNPJCPF())), 14) + transmissao + cnab::Right(t.SeuNumero, 25) +
        cnab::Left0(numero, 7) + NossoNumeroCheckDigit(t) + Date6From2000(t.DataAbatimento) + cnab::Blanks(1) +
        (multa > 0 ? QStringLiteral("4") : QStringLiteral("0")) +
        (multa > 0 ? cnab::Scaled(multa, 2, 4) : cnab::ZeroText(4)) + QStringLiteral("00") + cnab::ZeroText(13) +
        cnab::Blanks(4) + Date6(t.DataMulta) + carteira + MovementCode(t.OcorrenciaOriginal.Tipo, c400) +
        cnab::Right(t.NumeroDocumento, 10) + Date6(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + kBanco +
        agencia + KindCode400(t.EspecieDoc) + QStringLiteral("N") + Date6(t.DataDocumento) +
        cnab::Left0(instrucao1, 2) + cnab::Left0(instrucao2, 2) + cnab::Money(t.ValorMoraJuros, 13) +
        Date6From2000(t.DataDesconto) + cnab::Money(t.ValorDesconto, 13) + cnab::Money(t.ValorIOF, 13) +
        cnab::Money(t.ValorAbatimento, 13) + pessoa + cnab::Left0(Digits(s.CNPJCPF), 14) +
        cnab::Right(s.NomeSacado, 40) + cnab::Right(s.Logradouro + QLatin1Char(' ') + s.Numero, 40) +
        cnab::Right(s.Bairro, 12) + cnab::Right(Digits(s.CEP), 8) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
        cnab::Blanks(30) + QStringLiteral(" I") + conta + cnab::Blanks(6) + diasProtesto + cnab::Blanks(1) +
        cnab::Zeros(antes + 1, 6);
    // Each message is a further record of 400 characters with a number of its own. If only the
    // header came before, the title is 000002 and its first message 000003. The next title counts
    // on the list holding one entry for each record.
    for (int k = 0; k < t.Mensagem.size(); ++k)
        record += cnab::kCrLf + QStringLiteral("2") + cnab::Blanks(16) + transmissao + cnab::Blanks(10) +
                  QStringLiteral("01") + cnab::Right(t.Mensagem.at(k), 50) + cnab::Blanks(283) + QStringLiteral("I") +
                  conta + cnab::Blanks(9) + cnab::Zeros(antes + k + 2, 6);
    // Every title written counts with its face value, whatever its movement code.
    ValorTotalDocs += t.ValorDocumento();
    cnab::AppendRecord400(lines, record);
}

// The sequence from the records written, not read back from the last line.
void TRvdBancoSantander::WriteTrailer400(QStringList& lines) const
{
    // The list already holds the header, so n + 1 is the trailer's own number as well as the total
    // of records.
    const int n = int(lines.size());
    cnab::AppendRecord400(lines, QStringLiteral("9") + cnab::Zeros(n + 1, 6) + cnab::Money(ValorTotalDocs, 13) +
                                     cnab::ZeroText(374) + cnab::Zeros(n + 1, 6));
}

// ---- Return files ------------------------------------------------------------------------------

namespace {

using leitura::ReadDate6;
using leitura::ReadDate8;
using leitura::TakeNumber;
using leitura::TakeText;

// Code and description are appended together, so the same index in both lists belongs to one
// reason. The title's occurrence type must already be set, as the text is looked up by it. A code
// with letters cannot be looked up and gets the general text.
void AddReason(const TRvdBancoClass& layout, TRvdTitulo& t, const QString& codigo)
{
    t.MotivoRejeicaoComando << codigo;
    t.DescricaoMotivoRejeicaoComando << (rvd::StrIsNumber(codigo) ? layout.RejectionReasonDescription(
                                                                        t.OcorrenciaOriginal.Tipo, codigo.toInt())
                                                                  : TRvdTabelaBanco::OutrosMotivos(codigo));
}

// Whatever a reading of a CNAB 240 file leaves, any other work keeps 12.
class TNossoNumero240 {
public:
    explicit TNossoNumero240(TRvdBancoClass& layout) : layout_(layout) {}
    // Runs when the reading ends normally and also when a bad line throws. The bank object is held
    // by reference and has to outlive this one.
    ~TNossoNumero240() { layout_.RvdBanco()->SetTamanhoMaximoNossoNum(12); }
    TNossoNumero240(const TNossoNumero240&) = delete;
    TNossoNumero240& operator=(const TNossoNumero240&) = delete;

private:
    TRvdBancoClass& layout_;
};

} // namespace

// Each pair is a starting column, counted from 1, and a length. They describe the same columns
// that ReadReturnHeader400 and ReadReturnDetail400 read directly, so a change of position has to
// be made in both places.
TRvdRetorno400 TRvdBancoSantander::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    l.OutrosNumeros = {353};
    l.Detalhe.Documento = {4, 14};
    l.Detalhe.Agencia = {18, 4};
    // The account's eight first digits, and its last one near the record's end.
    l.Detalhe.Conta = {22, 8};
    // Account and last digit together are nine digits: columns 22 to 29 and column 384.
    l.Detalhe.ContaFim = {384, 1};
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {296, 6};
    return l;
}

TRvdRetorno240 TRvdBancoSantander::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    // Emptied before being filled, as is the batch below, so positions that TRvdRetorno240 itself
    // puts there do not stay in force beside these.
    l.Header = {};
    l.Header.Documento = {18, 15};
    l.Header.Agencia = {33, 4};
    l.Header.Conta = {38, 9};
    // The batch names the issuer by its document only.
    l.Lote = {};
    l.Lote.Documento = {19, 15};
    l.SegmentoT.Agencia = {18, 4};
    l.SegmentoT.Conta = {23, 9};
    l.SegmentoUSemTituloIgnorado = true;
    return l;
}

void TRvdBancoSantander::ReadReturnHeader400(const QString& header, const QString& first)
{
    TRvdBoleto& b = Boleto();
    b.DataArquivo = ReadDate6(header, 1, 95);
    // The file's date stands in for the credit date, as no separate one is read from this header.
    b.DataCreditoLanc = b.DataArquivo;
    // The issuer comes from the file only when asked: otherwise the framing has checked it against
    // the file, and the next remittance is built from what the user configured.
    if (!b.LeCedenteRetorno || first.isEmpty()) return;
    TRvdCedente& c = b.Cedente();
    // The header gives only the name; document, branch and account come from the first title's
    // record. A CPF takes the last 11 of the 14 document columns, 7 to 17, and a CNPJ all of them.
    const bool cpf = rtl::StrToIntDef(rtl::Copy(first, 2, 2), 0) == 1;
    c.TakeDocument(cpf ? pFisica : pJuridica, cpf ? rtl::Copy(first, 7, 11) : rtl::Copy(first, 4, 14));
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    TakeNumber(rtl::Copy(first, 18, 4), [&](const QString& v) { c.SetAgencia(v); });
    // No branch digit is read from this layout, so one left from an earlier configuration must not
    // stay beside the new branch.
    c.AgenciaDigito = QStringLiteral("0");
    // The eight digits and the ninth one near the end are joined before padding; 01234567 and 8
    // become 00012345678.
    TakeNumber(cnab::Text(first, 22, 8) + rtl::Copy(first, 384, 1),
               [&](const QString& v) { c.SetConta(cnab::Left0(v, TamanhoConta)); });
    TakeText(c.ContaDigito, cnab::Text(first, 385, 1));
}

void TRvdBancoSantander::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SeuNumero = cnab::Text(line, 38, 25);
    // The seven digits of the remittance, without the check digit, which NossoNumeroCheckDigit can
    // work out again.
    t.SetNossoNumero(cnab::DigitsField(line, n, 63, 7, QStringLiteral("nosso número")));
    t.SetCarteira(cnab::DigitsField(line, n, 108, 1, QStringLiteral("carteira")));
    // Has to come before the reasons are read, because AddReason looks up their texts by this
    // type.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 109, 2)));
    t.DataOcorrencia = ReadDate6(line, n, 111);
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    // The error code at 135 decides whether the three reason codes, at 137, 140 and 143, are
    // looked at; blank ones are passed over.
    if (cnab::Integer(line, n, 135, 2) > 0)
        for (int col = 137; col <= 143; col += 3) {
            const QString codigo = rtl::Copy(line, col, 3);
            if (!rtl::Trim(codigo).isEmpty()) AddReason(*this, t, codigo);
        }
    t.SetVencimento(ReadDate6(line, n, 147));
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    static const QHash<int, QString> especies = {
        {1, QStringLiteral("DM")}, {2, QStringLiteral("NP")}, {3, QStringLiteral("NS")},  {5, QStringLiteral("RC")},
        {6, QStringLiteral("DS")}, {7, QStringLiteral("LS")}, {8, QStringLiteral("BDP")}, {19, QStringLiteral("BCC")}};
    const int especie = rtl::StrToIntDef(cnab::Text(line, 174, 2), -1);
    // An unknown or blank kind leaves the title's own kind as it was.
    if (especies.contains(especie)) t.EspecieDoc = especies.value(especie);
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    t.ValorOutrasDespesas = cnab::Money(line, n, 189, 13);
    // The interest comes in two separate fields and the title has only one place for it, so they
    // are added.
    t.ValorMoraJuros = cnab::Money(line, n, 202, 13) + cnab::Money(line, n, 267, 13);
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    // In Aceite 0 means accepted, so only an explicit "N" gives 1; a blank counts as accepted.
    t.Aceite = rtl::Copy(line, 294, 1) == QLatin1String("N") ? 1 : 0;
    // Zeros mean that nothing was credited yet; the title then keeps the credit date it had.
    if (cnab::Integer(line, n, 296, 6) != 0) t.DataCredito = ReadDate6(line, n, 296);
    t.Sacado.NomeSacado = cnab::Text(line, 302, 36);
}

void TRvdBancoSantander::ReadReturn240(const QStringList& lines)
{
    // Tested before any line is interpreted. An empty list gives an empty first line, which reads
    // as -1 and is refused as well.
    if (rtl::StrToIntDef(rtl::Copy(lines.value(0), 1, 3), -1) != Numero)
        throw rtl::Exception(Boleto().NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do banco") +
                             cnab::kCrLf + Nome);
    // It must be a named variable: an unnamed one would be destroyed at the end of this statement,
    // before the reading starts.
    const TNossoNumero240 tamanho(*this);
    TRvdBancoTabelado::ReadReturn240(lines);
}

void TRvdBancoSantander::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    // The file's date and number are taken in any case; the configured issuer is replaced only on
    // request.
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const bool cpf = rtl::Copy(header, 17, 1) == QLatin1String("1");
    // The document field runs from 18 to 32. A CPF is its last 11 digits, from 22, and a CNPJ its
    // last 14, from 19.
    c.TakeDocument(cpf ? pFisica : pJuridica, cpf ? rtl::Copy(header, 22, 11) : rtl::Copy(header, 19, 14));
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    TakeText(c.CodigoCedente, cnab::Text(header, 53, 9));
    TakeNumber(rtl::Copy(header, 33, 4), [&](const QString& v) { c.SetAgencia(v); });
    TakeText(c.AgenciaDigito, cnab::Text(header, 37, 1));
    TakeNumber(rtl::Copy(header, 38, 9), [&](const QString& v) { c.SetConta(cnab::Left0(v, TamanhoConta)); });
    TakeText(c.ContaDigito, cnab::Text(header, 47, 1));
}

// Sorts the movement code into three groups: codes with reasons, codes named here and codes left
// to OccurrenceCodeToType. A code in none of them leaves the title's type as it was.
void TRvdBancoSantander::SegmentTOccurrence(const QString& line, TRvdTitulo& t) const
{
    const QString codigo = rtl::Copy(line, 16, 2);
    static const QHash<QString, QString> comMotivo = {
        {QStringLiteral("03"), QStringLiteral("Retorno Registro Recusado")},
        {QStringLiteral("26"), QStringLiteral("Retorno Instrucao Rejeitada")},
        {QStringLiteral("30"), QStringLiteral("Retorno Alteracao Dados Rejeitados")},
        {QStringLiteral("17"), QStringLiteral("Retorno Liquidado Apos Baixa Ou Nao Registro")}};
    if (comMotivo.contains(codigo) || codigo == QLatin1String("06") || codigo == QLatin1String("09")) {
        // Set before the loop, since the reasons are described according to the type.
        t.OcorrenciaOriginal.Tipo = comMotivo.contains(codigo) ? TRvdTipoOcorrencia(comMotivo.value(codigo))
                                                               : OccurrenceCodeToType(codigo.toInt());
        // Up to five reasons of two digits, at 209, 211, 213, 215 and 217. "00", blanks and codes
        // with letters are passed over.
        for (int col = 209; col <= 217; col += 2) {
            const QString motivo = rtl::Copy(line, col, 2);
            if (rvd::StrIsNumber(motivo) && motivo.toInt() > 0) AddReason(*this, t, motivo);
        }
        return;
    }
    static const QHash<QString, QString> tipos = {
        {QStringLiteral("04"), QStringLiteral("Retorno Transferencia Carteira Entrada")},
        {QStringLiteral("05"), QStringLiteral("Retorno Transferencia Carteira Baixa")},
        {QStringLiteral("19"), QStringLiteral("Retorno Recebimento Instrucao Protestar")},
        {QStringLiteral("20"), QStringLiteral("Retorno Recebimento Instrucao Sustar Protesto")},
        {QStringLiteral("23"), QStringLiteral("Retorno Entrada Em Cartorio")},
        {QStringLiteral("24"), QStringLiteral("Retorno Retirado De Cartorio")},
        {QStringLiteral("25"), QStringLiteral("Retorno Baixa Por Protesto")},
        {QStringLiteral("27"), QStringLiteral("Retorno Alteracao Uso Cedente")},
        {QStringLiteral("28"), QStringLiteral("Retorno Debito Tarifas")},
        {QStringLiteral("29"), QStringLiteral("Retorno Ocorrencias Do Sacado")},
        {QStringLiteral("32"), QStringLiteral("Retorno IOF Invalido")},
        {QStringLiteral("51"), QStringLiteral("Retorno Titulo DDA Reconhecido Pagador")},
        {QStringLiteral("52"), QStringLiteral("Retorno Titulo DDA Nao Reconhecido Pagador")},
        {QStringLiteral("53"), QStringLiteral("Retorno Titulo DDA Recusado CIP")}};
    static const QStringList comuns = {QStringLiteral("02"), QStringLiteral("11"), QStringLiteral("12"),
                                       QStringLiteral("13"), QStringLiteral("14")};
    if (comuns.contains(codigo)) t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(codigo.toInt());
    else if (tipos.contains(codigo)) t.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(tipos.value(codigo));
}

// Segment T identifies the title and segment U brings the amounts and dates. Whatever is not T is
// read as U, so the caller must pass no other segment here.
void TRvdBancoSantander::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    if (segmento == QLatin1Char('T')) {
        // The number as the boleto stored it: its check digit at 53 is the bank's.
        t.SetNossoNumero(cnab::DigitsField(line, n, 41, 12, QStringLiteral("nosso número")));
        // The result is dropped on purpose: the call only checks that the column holds a digit.
        cnab::DigitsField(line, n, 53, 1, QStringLiteral("dígito do nosso número"));
        t.NumeroDocumento = cnab::Text(line, 55, 15);
        t.SeuNumero = cnab::Text(line, 101, 25);
        t.SetCarteira(cnab::DigitsField(line, n, 54, 1, QStringLiteral("carteira")));
        t.SetVencimento(ReadDate8(line, n, 70));
        t.SetValorDocumento(cnab::Money(line, n, 78, 15));
        t.ValorDespesaCobranca = cnab::Money(line, n, 194, 15);
        const bool cpf = rtl::Copy(line, 128, 1) == QLatin1String("1");
        t.Sacado.Pessoa = cpf ? pFisica : pJuridica;
        // A CPF is the last 11 characters of the field, 133 to 143; for a company the whole field
        // from 129 is kept.
        t.Sacado.CNPJCPF = cpf ? cnab::Text(line, 133, 11) : cnab::Text(line, 129, 15);
        t.Sacado.NomeSacado = cnab::Text(line, 144, 40);
        // A letter in the movement code would leave the title read as a remittance's.
        cnab::DigitsField(line, n, 16, 2, QStringLiteral("código de movimento"));
        SegmentTOccurrence(line, t);
        return;
    }
    // The face value stays that of segment T: what was paid, more or less, has its own fields.
    leitura::ReadSegmentUAmounts(line, n, t);
    // Both dates come from segment U alone, so a title for which only segment T was read gets
    // neither of them here.
    t.DataOcorrencia = ReadDate8(line, n, 138);
    t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
