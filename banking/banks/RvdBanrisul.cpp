/*
 * Computes Banrisul's two-digit control number for the bar code, the printed number and both
 * remittance layouts, and reads the bank's CNAB 400 and CNAB 240 returns into titles. Writing must
 * run header, details, trailer: the header clears the running total or the segment counters, the
 * details add to them and the trailer prints them, so one object writes one file at a time.
 * Reading checks the bank field before the base class gets the lines; the header, detail and
 * segment readers then take their values from fixed columns counted from 1. Occurrence and reason
 * texts come from the data tables.
 */
#include "banking/banks/RvdBanrisul.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace rvd {

namespace {

// The occurrences of the bank's movement codes in each layout.
struct TMovimento {
    // The text must equal the occurrence type's text exactly, since MovementCode finds the row by
    // comparing the two.
    const char* tipo;
    int c400;
    int c240;
};

// A 1 in a column gives the same "01" as a type with no row. "Remessa Sustar Protesto", for
// example, is "10" in CNAB 400 but "01" in CNAB 240, where the bank's row has no code of its own.
constexpr TMovimento kMovimentos[] = {
    {"Remessa Baixar", 2, 2},
    {"Remessa Conceder Abatimento", 4, 4},
    {"Remessa Cancelar Abatimento", 5, 5},
    {"Remessa Alterar Vencimento", 6, 6},
    {"Remessa Protestar", 9, 9},
    {"Remessa Sustar Protesto", 10, 1},
    {"Remessa Alterar Numero Dias Protesto", 16, 1},
    {"Remessa Cancelar Instrucao Protesto Baixa", 1, 18},
    {"Remessa Cancelar Instrucao Protesto", 1, 19},
    {"Remessa Outras Ocorrencias", 1, 31},
};

const QString kBanco = QStringLiteral("041");
// Bank 041, batch 0001 and record type 3: the first eight columns of each CNAB 240 segment. Five
// digits of sequence follow, which puts the segment letter in column 14, where WriteTrailer240
// looks for it.
const QString kSegmento = QStringLiteral("04100013");

QString Digits(const QString& text) { return rvd::OnlyNumber(text); }

// Padded on the left with blanks, or its first n characters.
QString LeftB(const QString& text, int n) { return text.size() >= n ? text.left(n) : rvd::PadLeft(text, n); }

// Padded on the right with "0", or its first n characters.
QString Right0(const QString& text, int n)
{
    // Fills on the right, so a five-digit postcode "90010" becomes "90010000" and keeps its
    // leading digits in place.
    return text.size() >= n ? text.left(n) : rvd::PadRight(text, n, QLatin1Char('0'));
}

QString Date8OrZeros(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYYYY(date) : cnab::ZeroText(8); }

// An unset date (zero) is never later, and the time of day is dropped on both sides, so a date on
// the due day itself doesn't count as later.
bool Later(rtl::TDateTime date, rtl::TDateTime than) { return date > 0 && rtl::DateOf(date) > rtl::DateOf(than); }

// Whole days from the due date; a date before it counts none.
int DaysFrom(rtl::TDateTime vencimento, rtl::TDateTime date) { return std::max(0, cnab::DaysAfter(vencimento, date)); }

QString Inscricao(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// Branch and issuer code as the CNAB 400 records name the account.
QString Conta400(const TRvdCedente& c)
{
    // Four columns of branch and nine of issuer code make the 13. A branch "123" with the code
    // "123456789" gives 12 digits, and the zero added in front turns them into "0123123456789",
    // the same as for the branch "0123".
    return cnab::Left0(rtl::Trim(c.Agencia()).left(4) + Digits(c.CodigoCedente), 13);
}

// Lets numbers padded to different widths compare equal: "0123" and "123" both give "123". A text
// of zeros gives an empty one, so it equals a blank field.
QString WithoutLeadingZeros(QString digits)
{
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits;
}

} // namespace

TRvdBanrisul::TRvdBanrisul(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    // Numero is what CheckBankField compares a return file's bank field with, and Nome in upper
    // case goes into the CNAB 240 header and the error messages.
    Digito = 8;
    Nome = QStringLiteral("Banrisul");
    Numero = 41;
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 1;
    CodigosMoraAceitos = QStringLiteral("01");
    OrientacoesBanco.clear();
    OrientacoesBanco << QStringLiteral("SAC       BANRISUL - 0800 646 1515") + cnab::kCrLf +
                            QStringLiteral("OUVIDORIA BANRISUL - 0800 644 2200");
}

const TRvdTabelaBanco& TRvdBanrisul::Tabelas()
{
    // Built on the first call and shared by all objects of the class; the reference stays valid
    // until the program ends.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Banrisul.txt"),
                                         QStringLiteral(":/banking/Banrisul400.txt"),
                                         QStringLiteral(":/banking/Banrisul240.txt"));
    return tabelas;
}

// ---- Control number ----------------------------------------------------------------------------

int TRvdBanrisul::Modulo10Digit(const QString& digits)
{
    // Weights 2 and 1 alternate from the last digit leftwards. Taking 9 from a product above 9
    // equals adding its two digits: 8 x 2 = 16 gives 7. For "16" the sum is 3 + 1 = 4 and the
    // digit 6. The text must hold digits only, as each character is turned into a value without a
    // check.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int p = (digits.at(i).unicode() - '0') * peso;
        if (p > 9) p -= 9;
        soma += p;
        peso = peso == 2 ? 1 : 2;
    }
    // A sum that is a multiple of 10 would give 10, which isn't one digit, so it yields 0.
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

int TRvdBanrisul::Modulo11Remainder(const QString& digits, int maxWeight, bool returnRemainder)
{
    // Weights run from 2 up to maxWeight from the last digit leftwards, then start again at 2. For
    // "123" the sum is 3 x 2 + 2 x 3 + 1 x 4 = 16, the remainder 5 and the digit 6.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        soma += (digits.at(i).unicode() - '0') * peso;
        peso = peso >= maxWeight ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // The caller that wants the bare remainder must tell 0 from 1 itself; the digit form below
    // turns both into 0.
    if (returnRemainder) return r;
    return r <= 1 ? 0 : 11 - r;
}

int TRvdBanrisul::ControlDigit2(const QString& digits, int& d1)
{
    // Each raise adds 2 (or, from 9 to 0, takes 18) to the weighted sum, so a remainder of 1
    // comes back at most once.
    for (;;) {
        // The first digit takes part in the sum as the last character, with weight 2, so the
        // second digit depends on it and has to be worked out again after each raise.
        const int r = Modulo11Remainder(digits + QString::number(d1), 7, true);
        if (r != 1) return r == 0 ? 0 : 11 - r;
        // A remainder of 1 would call for a second digit of 10. Raising d1 by one makes the
        // remainder 3 and the digit 8; going from 9 to 0 makes it 5 and the digit 6. The change
        // reaches the caller through the reference.
        d1 = (d1 + 1) % 10;
    }
}

QString TRvdBanrisul::ControlNumber(const QString& digits)
{
    // The second step may change d1, so the text is put together only after it. "00000001" gives 8
    // and then 3, so "83". "00000016" starts with 6, whose weighted sum 34 leaves 1; d1 becomes 7,
    // the sum 36 leaves 3, and the result is "78".
    int d1 = Modulo10Digit(digits);
    const int d2 = ControlDigit2(digits, d1);
    return QString::number(d1) + QString::number(d2);
}

// ---- Codes -------------------------------------------------------------------------------------

QString TRvdBanrisul::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    // Always two digits, in the column of the layout asked for: "Remessa Cancelar Instrucao
    // Protesto" gives "01" in CNAB 400 and "19" in CNAB 240.
    for (const TMovimento& m : kMovimentos)
        if (tipo == QString::fromUtf8(m.tipo)) return cnab::Zeros(layout == c240 ? m.c240 : m.c400, 2);
    return QStringLiteral("01");
}

QString TRvdBanrisul::OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const
{
    // The base class has already tried the text of code "02" for a type the tables lack, so the
    // fixed text below appears only when the CNAB 400 tables have no text for the resulting code.
    // In CNAB 240 the empty text is passed on.
    const QString texto = TRvdBancoTabelado::OccurrenceDescription(tipo);
    if (texto.isEmpty() && Boleto().LayoutRemessa == c400) return QStringLiteral("Outras ocorrências");
    return texto;
}

// A letter code (AA, A4) reads its own row; a number that of its value.
QString TRvdBanrisul::RejectionReasonDescriptionText(const TRvdTipoOcorrencia& tipo, const QString& code) const
{
    const QString codigo = rtl::Trim(code);
    // Numbers compare by value, so "4" finds a row listed as "04". A letter code leaves n at 0,
    // which matters only for the fallback at the end, where the code itself is no longer known.
    const int n = rvd::StrIsNumber(codigo) ? codigo.toInt() : 0;
    // The reasons come from the tables common to both layouts and are grouped by occurrence type,
    // so one code can have different texts under different types.
    for (const auto& [listado, motivos] : Tabelas().Comum().motivos) {
        if (listado != tipo) continue;
        for (const TRvdTabelaBanco::TMotivo& m : motivos)
            if (!rvd::StrIsNumber(m.codigo) ? m.codigo == codigo : rvd::StrIsNumber(codigo) && m.codigo.toInt() == n)
                return m.texto;
    }
    // Reached when the type isn't listed or none of its rows match the code.
    return TRvdTabelaBanco::OutrosMotivos(n);
}

// ---- Boleto fields -----------------------------------------------------------------------------

// K (who prints it), "1", the branch, the issuer code's first seven digits, the number, "40" and
// the control number of those 23 digits.
QString TRvdBanrisul::BuildBarcode(const TRvdTitulo& titulo) const
{
    // The widths are 1 + 1 + 4 + 7 + 8 + 2 = 23 digits, and the control number brings them to the
    // 25 of a bar code's free field. Any change of width here shifts what the control number is
    // computed over as well as the field's length.
    const TRvdCedente& c = Boleto().Cedente();
    const QString k = c.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1");
    const QString semControle = k + QStringLiteral("1") + cnab::Left0(rtl::Trim(c.Agencia()).left(4), 4) +
                                cnab::Left0(Digits(c.CodigoCedente), 7) + cnab::Left0(titulo.NossoNumero(), 8) +
                                QStringLiteral("40");
    return AssembleBarcode(titulo, semControle + ControlNumber(semControle));
}

QString TRvdBanrisul::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    // Number 16 prints as "00000016.78". The zeros in front add nothing to either weighted sum, so
    // the control number is the same with or without them.
    const QString numero = cnab::Left0(titulo.NossoNumero(), 8);
    return numero + QLatin1Char('.') + ControlNumber(numero);
}

QString TRvdBanrisul::FormatIssuerCodeField(const TRvdTitulo&) const
{
    // A branch "0100" with digit "1" and the issuer code "123456789" print as
    // "0100-1/123456.7.89". Without a branch digit the hyphen is left out too.
    const TRvdCedente& c = Boleto().Cedente();
    QString out = c.Agencia().left(4);
    if (!c.AgenciaDigito.isEmpty()) out += QLatin1Char('-') + c.AgenciaDigito;
    return out + QLatin1Char('/') + rtl::Copy(c.CodigoCedente, 1, 6) + QLatin1Char('.') +
           rtl::Copy(c.CodigoCedente, 7, 1) + QLatin1Char('.') + rtl::Copy(c.CodigoCedente, 8, 2);
}

// ---- CNAB 400 remittance -----------------------------------------------------------------------

void TRvdBanrisul::WriteHeader400(int, QStringList& lines) const
{
    // The total lives in the object, not in the lines, so it has to start from zero here;
    // otherwise a second file from the same object would carry the first one's sum into its
    // trailer.
    TotalRemessa400 = rtl::Currency();
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    cnab::AppendRecord400(lines, QStringLiteral("01REMESSA") + cnab::Blanks(17) + Conta400(c) + cnab::Blanks(7) +
                                     cnab::Right(c.Nome, 30) + QStringLiteral("041BANRISUL") + cnab::Blanks(7) +
                                     cnab::DDMMYY(b.Clock()) + cnab::Blanks(294) + QStringLiteral("000001"));
}

// The interest code, the protest and fine instructions the record writes; the title keeps its own.
void TRvdBanrisul::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // A blank interest code is written as "0", so the one-column field is never left empty for a
    // title without it.
    const QString codigoMora = t.CodigoMora().isEmpty() ? QStringLiteral("0") : rtl::Trim(t.CodigoMora());
    const bool protesto = Later(t.DataProtesto, t.Vencimento());
    QString instrucao1 = rtl::Trim(t.Instrucao1);
    // Without a protest date after the due date, "23" replaces whatever first instruction the
    // title holds. With one, the title's own instruction stays and "09" only fills a blank.
    if (!protesto) instrucao1 = QStringLiteral("23");
    else if (instrucao1.isEmpty()) instrucao1 = QStringLiteral("09");
    QString instrucao2 = rtl::Trim(t.Instrucao2);
    // The fine only fills an empty second instruction; one set on the title wins.
    if (t.PercentualMulta > 0 && instrucao2.isEmpty()) instrucao2 = QStringLiteral("18");

    // Any other kind of title stays in portfolio "1". CNAB 240 maps the same property to digits of
    // its own in WriteDetail240, so the two lists must be changed separately.
    QString carteira = QStringLiteral("1");
    if (t.CaracTitulo == tcVinculada) carteira = QStringLiteral("C");
    if (t.CaracTitulo == tcVendor) carteira = QStringLiteral("F");
    QString especie = QStringLiteral("08");
    if (c.ResponEmissao == tbBancoEmite) especie = QStringLiteral("06");
    if (c.ResponEmissao == tbBancoReemite) especie = QStringLiteral("04");
    const TRvdSacado& s = t.Sacado;
    const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("01")
                           : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                   : QStringLiteral("99");
    auto moneyOrBlanks = [](rtl::Currency v) { return v > rtl::Currency() ? cnab::Money(v, 13) : cnab::Blanks(13); };
    // The field is a percentage: a fixed fine goes as its share of the face value.
    double multa = t.PercentualMulta;
    // A fixed fine of 5.00 on a face value of 250.00 becomes 2 percent. With no face value there
    // is nothing to divide by: the fine becomes 0 and its field is written blank.
    if (t.MultaValorFixo && multa > 0)
        multa = t.ValorDocumento() > rtl::Currency() ? multa * 100.0 / t.ValorDocumento().ToDouble() : 0;

    const QString record =
        QStringLiteral("1") + cnab::Blanks(16) + Conta400(c) + cnab::Blanks(7) + cnab::Blanks(25) +
        Right0(t.NossoNumero(), 8) + ControlNumber(t.NossoNumero()) + cnab::Right(t.Mensagem.value(0), 32) +
        cnab::Blanks(3) + carteira + MovementCode(t.OcorrenciaOriginal.Tipo, c400) +
        cnab::Right(t.NumeroDocumento, 10) + cnab::DDMMYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) +
        kBanco + cnab::Blanks(5) + especie + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) +
        cnab::DDMMYY(t.DataDocumento) + LeftB(instrucao1, 2) + LeftB(instrucao2, 2) + LeftB(codigoMora, 1) +
        (t.ValorMoraJuros < rtl::Currency() ? cnab::Blanks(12) : cnab::Money(t.ValorMoraJuros, 12)) +
        (t.DataDesconto > 0 ? cnab::DDMMYY(t.DataDesconto) : cnab::Blanks(6)) + moneyOrBlanks(t.ValorDesconto) +
        moneyOrBlanks(t.ValorIOF) + moneyOrBlanks(t.ValorAbatimento) + pessoa + cnab::Left0(Digits(s.CNPJCPF), 14) +
        cnab::Right(s.NomeSacado, 35) + cnab::Blanks(5) +
        cnab::Right(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento, 40) +
        cnab::Blanks(7) + (multa > 0 ? cnab::Scaled(multa, 1, 3) : cnab::Blanks(3)) +
        (Later(t.DataMoraJuros, t.Vencimento()) ? cnab::Zeros(DaysFrom(t.Vencimento(), t.DataMoraJuros), 2)
                                                : QStringLiteral("00")) +
        Right0(Digits(s.CEP), 8) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) + cnab::Blanks(18) +
        (protesto ? cnab::Zeros(DaysFrom(t.Vencimento(), t.DataProtesto), 2) : cnab::Blanks(2)) + cnab::Blanks(23) +
        cnab::Zeros(lines.size() + 1, 6);
    cnab::AppendRecord400(lines, record);
    // Summed title by title for the trailer, so each title must pass through here exactly once per
    // file.
    TotalRemessa400 += t.ValorDocumento();
}

void TRvdBanrisul::WriteTrailer400(QStringList& lines) const
{
    // Prints the sum gathered since the last WriteHeader400 and must come after the last title,
    // since lines.size() + 1 numbers it as the closing record.
    cnab::AppendRecord400(lines, QStringLiteral("9") + cnab::Blanks(26) + cnab::Money(TotalRemessa400, 13) +
                                     cnab::Blanks(354) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- CNAB 240 remittance -----------------------------------------------------------------------

QString TRvdBanrisul::WriteHeader240(int numeroRemessa) const
{
    // Both counters start afresh, since the segment numbers and the trailer's record counts belong
    // to one file.
    QtdSegmentosR = 0;
    SegmentosEscritos = 0;
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const QString convenio = cnab::Left0(Digits(c.Convenio), 13);
    const QString arquivo = kBanco + QStringLiteral("0000") + QStringLiteral("0") + cnab::Blanks(9) + Inscricao(c) +
                            cnab::Left0(Digits(c.CNPJCPF()), 14) + convenio + cnab::Blanks(7) + QStringLiteral("0") +
                            cnab::Left0(Digits(c.Agencia()), 4) + cnab::Blanks(1) + cnab::Left0(Digits(c.Conta()), 12) +
                            cnab::Right(c.ContaDigito, 1) + cnab::Blanks(1) + cnab::Right(c.Nome, 30) +
                            cnab::Right(Nome.toUpper(), 30) + cnab::Blanks(10) + QStringLiteral("1") +
                            cnab::DDMMYYYY(b.Clock()) + cnab::HHMMSS(b.Clock()) + cnab::Zeros(numeroRemessa, 6) +
                            QStringLiteral("040") + cnab::ZeroText(5) + cnab::Blanks(69);
    const QString lote = kBanco + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") +
                         QStringLiteral("01") + QStringLiteral("00") + QStringLiteral("020") + cnab::Blanks(1) +
                         Inscricao(c) + cnab::Left0(Digits(c.CNPJCPF()), 15) + convenio + cnab::Blanks(7) +
                         cnab::Left0(Digits(c.Agencia()), 5) + cnab::Right(c.AgenciaDigito, 1) +
                         cnab::Left0(Digits(c.Conta()), 12) + cnab::Right(c.ContaDigito, 1) + cnab::Blanks(1) +
                         LeftB(c.Nome, 30) + cnab::Blanks(80) + cnab::Zeros(numeroRemessa, 8) +
                         cnab::DDMMYYYY(b.Clock()) + cnab::ZeroText(8) + cnab::Blanks(33);
    // Two records go back as one text, so the headers take a single entry in the caller's list.
    // The counts in WriteTrailer240 depend on this.
    return arquivo + cnab::kCrLf + lote;
}

QString TRvdBanrisul::WriteDetail240(const TRvdTitulo& t) const
{
    // Checked before any segment is numbered or counted: a refused title leaves no file, and the
    // counts of this one start afresh with the next header.
    QString baixa = rtl::Trim(t.Instrucao2);
    // Only blank, "0", "1" and "2" pass. In this layout the second instruction holds the write-off
    // code, while in CNAB 400 the same property is an instruction of the record.
    if (!baixa.isEmpty() && baixa != QLatin1String("0") && baixa != QLatin1String("1") && baixa != QLatin1String("2")) {
        QtdSegmentosR = 0;
        SegmentosEscritos = 0;
        throw rtl::Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    }
    // With no code given, the write-off date decides: "1" when it falls after the due date,
    // otherwise a blank.
    if (baixa.isEmpty()) baixa = Later(t.DataBaixa, t.Vencimento()) ? QStringLiteral("1") : QStringLiteral(" ");

    const TRvdCedente& c = Boleto().Cedente();
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    QString carteira = QStringLiteral("1");
    if (t.CaracTitulo == tcVinculada) carteira = QStringLiteral("2");
    if (t.CaracTitulo == tcCaucionada) carteira = QStringLiteral("3");
    if (t.CaracTitulo == tcDescontada) carteira = QStringLiteral("4");
    const QString diasProtesto =
        t.DataProtesto > 0 ? cnab::Zeros(DaysFrom(t.Vencimento(), t.DataProtesto), 2) : QStringLiteral("00");
    // A code and two digits of days: a protest five days after the due date gives "105". One on or
    // before the due date counts zero days and is written "000", the same as no protest.
    const QString protesto =
        diasProtesto == QLatin1String("00") ? QStringLiteral("000") : QStringLiteral("1") + diasProtesto;
    const QString diasBaixa = t.DataBaixa > 0 ? cnab::Zeros(DaysFrom(t.Vencimento(), t.DataBaixa), 3) : cnab::Blanks(3);
    // Both forms take 24 columns (code 1, date 8, amount 15), so the fields after them stay in
    // place.
    const QString juros =
        t.DataMoraJuros > 0 ? QStringLiteral("1") + cnab::DDMMYYYY(t.DataMoraJuros) + cnab::Money(t.ValorMoraJuros, 15)
                            : cnab::ZeroText(24);
    const bool desconto = t.ValorDesconto > rtl::Currency();
    // A discount needs an amount; a date alone writes "0". With an amount the code is "1" if a
    // date is set and "3" if not, and the date field then holds zeros.
    const QString codigoDesconto = !desconto            ? QStringLiteral("0")
                                   : t.DataDesconto > 0 ? QStringLiteral("1")
                                                        : QStringLiteral("3");
    const QString dataDesconto = desconto && t.DataDesconto > 0 ? cnab::DDMMYYYY(t.DataDesconto) : cnab::ZeroText(8);
    const QString agencia = cnab::Left0(Digits(c.Agencia()), 5) + cnab::Right(c.AgenciaDigito, 1);
    const QString conta = cnab::Left0(Digits(c.Conta()), 12) + cnab::Right(c.ContaDigito, 1);

    // Numbered here, one running number for the file's segments: a text of the title is written
    // as it stands, whatever it holds.
    auto inicio = [&](const char* segmento) {
        // Each call uses up a number, so it must be called once per segment and in the order they
        // are written. Two titles, the first with a fine, get P 1, Q 2, R 3, P 4 and Q 5.
        return kSegmento + cnab::Zeros(++SegmentosEscritos, 5) + QLatin1String(segmento) + cnab::Blanks(1) + movimento;
    };
    // Removing the dot from the printed number leaves ten digits, "00000016.78" becoming
    // "0000001678". The face value has to land on column 86, where WriteTrailer240 reads it back
    // for the total.
    QString out = inicio("P") + agencia + conta + cnab::Blanks(1) + cnab::Left0(Digits(FormatNossoNumeroField(t)), 10) +
                  cnab::Blanks(10) + carteira + QStringLiteral("1020") + cnab::Right(t.NumeroDocumento, 15) +
                  cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) + QStringLiteral("00000002") +
                  (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + Date8OrZeros(t.DataDocumento) + juros +
                  codigoDesconto + dataDesconto + (desconto ? cnab::Money(t.ValorDesconto, 15) : cnab::ZeroText(15)) +
                  cnab::Money(t.ValorIOF, 15) + cnab::Money(t.ValorAbatimento, 15) +
                  cnab::Right(t.NumeroDocumento, 15) + cnab::Blanks(10) + protesto + baixa + diasBaixa +
                  QStringLiteral("09") + cnab::ZeroText(10) + cnab::Blanks(1);

    const TRvdSacado& s = t.Sacado;
    // The FEBRABAN code of an "other" kind of payer.
    const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("1")
                           : s.Pessoa == pJuridica ? QStringLiteral("2")
                                                   : QStringLiteral("9");
    QString cep = s.CEP;
    cep.remove(QLatin1Char('-'));
    out += cnab::kCrLf + inicio("Q") + pessoa + cnab::Left0(Digits(s.CNPJCPF), 15) + cnab::Right(s.NomeSacado, 40) +
           cnab::Right(s.Logradouro, 40) + cnab::Right(s.Bairro, 15) + cnab::Right(cep, 8) + cnab::Right(s.Cidade, 15) +
           cnab::Right(s.UF, 2) + cnab::ZeroText(16) + cnab::Blanks(40) + QStringLiteral("000") + cnab::Blanks(28);

    // The segment exists only for a title with a fine. Here the amount is written, the reverse of
    // CNAB 400: 2 percent of 250.00 goes as 5.00, and a fixed 5.00 goes as it is.
    if (t.PercentualMulta > 0) {
        // A fixed fine is its own amount, not a percentage of the face value.
        const rtl::Currency multa = t.MultaValorFixo
                                        ? rtl::Currency(t.PercentualMulta)
                                        : rtl::Currency(t.PercentualMulta * t.ValorDocumento().ToDouble() / 100.0);
        out += cnab::kCrLf + inicio("R") + cnab::ZeroText(48) + QStringLiteral("1") + Date8OrZeros(t.DataMulta) +
               cnab::Money(multa, 15) + cnab::Blanks(90) + cnab::ZeroText(28) + cnab::Blanks(33);
        // P and Q come with every title and can be derived from the number of entries; R can't, so
        // it is counted for the trailer.
        ++QtdSegmentosR;
    }
    // The title's segments go back as one text joined by line breaks, which keeps one list entry
    // per title.
    return out;
}

// L entries: the headers' and one per title.
QString TRvdBanrisul::WriteTrailer240(const QStringList& lines) const
{
    // The total is read back from the written P segments, one per title, so Q and R add nothing.
    // The header records can't be mistaken for one, as their column 14 holds a blank or "0".
    rtl::Currency total;
    for (const QString& entrada : lines)
        for (const QString& line : entrada.split(cnab::kCrLf))
            if (rtl::Copy(line, 14, 1) == QLatin1String("P")) total += cnab::Money(line, 0, 86, 15);
    // The batch holds its header, its trailer and two segments for each of the L - 1 titles, which
    // makes 2L plus the R segments; the file adds its own header and trailer. Two titles, one with
    // a fine, give L = 3: 2 x 3 + 1 = 7 records in the batch and 2 x 4 + 1 = 9 in the file.
    const int L = int(lines.size());
    const QString lote = kBanco + QStringLiteral("00015") + cnab::Blanks(9) + cnab::Zeros(2 * L + QtdSegmentosR, 6) +
                         cnab::Zeros(L - 1, 6) + cnab::Money(total, 17) + cnab::ZeroText(77) + cnab::Blanks(117);
    const QString arquivo = kBanco + QStringLiteral("99999") + cnab::Blanks(9) + QStringLiteral("000001") +
                            cnab::Zeros(2 * (L + 1) + QtdSegmentosR, 6) + QStringLiteral("000000") + cnab::Blanks(205);
    QtdSegmentosR = 0;
    SegmentosEscritos = 0;
    return lote + cnab::kCrLf + arquivo;
}

// ---- Return files ------------------------------------------------------------------------------

namespace {

using leitura::ReadDate6;
using leitura::ReadDate8;
using leitura::TakeNumber;
using leitura::TakeText;

// The reason codes of a line: each that is not two blanks, with its text.
void AddReasons(const TRvdBancoClass& layout, TRvdTitulo& t, const QString& line, int col)
{
    // Up to five codes of two columns stand side by side, from 383 to 392 for col 383. A blank one
    // is skipped without ending the loop. Code and text are added together, so the two lists keep
    // the same order and length. The occurrence type must already be set, as it selects the text.
    for (int k = 0; k < 5; ++k) {
        const QString codigo = rtl::Copy(line, col + 2 * k, 2);
        if (rtl::Trim(codigo).isEmpty()) continue;
        t.MotivoRejeicaoComando << codigo;
        t.DescricaoMotivoRejeicaoComando << layout.RejectionReasonDescriptionText(t.OcorrenciaOriginal.Tipo,
                                                                                  rtl::Trim(codigo));
    }
}

} // namespace

// Compares by value, so the field "041" matches 41. The exception leaves before any title has been
// read.
void TRvdBanrisul::CheckBankField(const QString& field) const
{
    // A field that is not a number names no bank: the same refusal as another bank's.
    if (!rvd::StrIsNumber(field) || field.toInt() != Numero)
        throw rtl::Exception(QLatin1Char('"') + Boleto().NomeArqRetorno +
                             QStringLiteral("\" não é um arquivo de retorno do(a) ") + Nome.toUpper());
}

TRvdRetorno400 TRvdBanrisul::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // The header's account is checked by the header reader, whose columns depend on the branch.
    l.DataOcorrencia = {111, 6};
    // Both spans, given as column and length, are the ones ReadReturnDetail400 reads, so they have
    // to change together.
    l.DataCredito = {296, 6};
    return l;
}

TRvdRetorno240 TRvdBanrisul::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    l.Header = {};
    // These columns match the remittance headers: the document follows its type in column 18, and
    // the branch and account spans take the last four of five digits (54 to 58) and the last seven
    // of twelve (60 to 71).
    l.Header.Documento = {19, 14};
    l.Lote = {};
    l.Lote.Agencia = {55, 4};
    l.Lote.Conta = {65, 7};
    return l;
}

void TRvdBanrisul::ReadReturn400(const QStringList& lines)
{
    // Checked before the base class reads anything. An empty list gives an empty field, which is
    // refused as well.
    CheckBankField(rtl::Copy(lines.value(0), 77, 3));
    TRvdBancoTabelado::ReadReturn400(lines);
}

void TRvdBanrisul::ReadReturnHeader400(const QString& header, const QString&)
{
    TRvdBoleto& b = Boleto();
    QString agencia = cnab::Text(header, 27, 4);
    QString conta = cnab::Text(header, 31, 9);
    // A three-digit branch moves the account one column to the left.
    if (Digits(agencia + conta).size() == 12) {
        // With a three-digit branch the file has 12 digits, as in "123123456789". Read at the
        // usual columns they split into "1231" and "23456789"; read again they give the branch
        // "0123" and the account "123456789".
        agencia = cnab::Left0(cnab::Text(header, 27, 3), 4);
        conta = cnab::Text(header, 30, 9);
    }
    TRvdCedente& c = b.Cedente();
    // Runs before the boleto is changed, so a file of another account leaves its file number, date
    // and issuer as they were. The file's account is compared with CodigoCedente, and leading
    // zeros don't count on either side.
    if (!b.LeCedenteRetorno && (WithoutLeadingZeros(Digits(c.Agencia())) != WithoutLeadingZeros(Digits(agencia)) ||
                                WithoutLeadingZeros(Digits(c.CodigoCedente)) != WithoutLeadingZeros(Digits(conta))))
        throw rtl::Exception(QStringLiteral("Agência\\Conta do arquivo inválido"));
    b.NumeroArquivo = rtl::StrToIntDef(cnab::Text(header, 386, 9), 0);
    b.DataArquivo = ReadDate6(header, 1, 95);
    // The issuer comes from the file only when asked, and a blank value keeps the configured one.
    if (!b.LeCedenteRetorno) return;
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    // The callbacks store the local text, so a branch that was padded above is kept as "0123".
    TakeNumber(agencia, [&](const QString&) { c.SetAgencia(agencia); });
    TakeNumber(conta, [&](const QString&) { c.SetConta(conta); });
}

void TRvdBanrisul::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SetNossoNumero(cnab::DigitsField(line, n, 63, 8, QStringLiteral("nosso número")));
    t.SeuNumero = cnab::Text(line, 117, 10);
    t.NumeroDocumento = t.SeuNumero;
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    t.ValorOutrasDespesas = cnab::Money(line, n, 189, 13);
    // A due date of zeros means none was sent, so the title keeps the one it has instead of having
    // zeros read as a date. The credit date is treated the same way.
    if (cnab::Integer(line, n, 147, 6) != 0) t.SetVencimento(ReadDate6(line, n, 147));
    if (cnab::Integer(line, n, 296, 6) != 0) t.DataCredito = ReadDate6(line, n, 296);
    t.DataOcorrencia = ReadDate6(line, n, 111);
    const int codigo = int(cnab::Integer(line, n, 109, 2));
    // Must come before AddReasons, which looks up each text under this type. Only the codes 3, 16
    // and 18 have their reason columns read.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(codigo);
    if (codigo == 3 || codigo == 16 || codigo == 18) AddReasons(*this, t, line, 383);
}

void TRvdBanrisul::ReadReturn240(const QStringList& lines)
{
    CheckBankField(rtl::Copy(lines.value(0), 1, 3));
    // ReadReturnHeader240 is handed the file header only, yet the branch, account and credit date
    // stand in the batch header on the second line. It has to be kept before the base class starts
    // reading; a file with one line leaves it empty.
    loteRetorno_ = lines.value(1);
    try {
        // Only this call is inside the try, so the refusal of another bank's file keeps its own
        // message and isn't wrapped in the one below.
        TRvdBancoTabelado::ReadReturn240(lines);
    } catch (const rtl::Exception& e) {
        // The engine's text names the line that could not be read.
        throw rtl::Exception(QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno \"") +
                             Boleto().NomeArqRetorno + QStringLiteral("\" do(a) ") + Nome.toUpper() + cnab::kCrLf +
                             e.Message());
    }
}

void TRvdBanrisul::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    const QString& lote = loteRetorno_;
    const QString agencia = cnab::Text(lote, 55, 4);
    const QString conta = cnab::Text(lote, 65, 7);
    const QString documento = Digits(rtl::Copy(header, 19, 14));
    // Runs before any assignment, so a file refused here leaves the boleto's number, dates and
    // issuer untouched.
    CheckReturnIssuer(agencia, conta, false, documento);
    b.NumeroArquivo = rtl::StrToIntDef(cnab::Text(header, 158, 6), 0);
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.DataCreditoLanc = ReadDate8(lote, 2, 200);
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    // Any document type other than "1" is taken as a company.
    c.TakeDocument(rtl::Copy(header, 18, 1) == QLatin1String("1") ? pFisica : pJuridica, documento);
    TakeText(c.Convenio, cnab::Text(lote, 34, 13));
    TakeNumber(agencia, [&](const QString&) { c.SetAgencia(agencia); });
    TakeText(c.AgenciaDigito, cnab::Text(lote, 59, 1));
    TakeNumber(conta, [&](const QString&) { c.SetConta(conta); });
    TakeText(c.ContaDigito, cnab::Text(lote, 72, 1));
}

void TRvdBanrisul::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    if (segmento == QLatin1Char('T')) {
        const QString pessoa = rtl::Copy(line, 133, 1);
        TRvdSacado& s = t.Sacado;
        s.Pessoa = pessoa == QLatin1String("1") ? pFisica : pessoa == QLatin1String("2") ? pJuridica : pOutras;
        // The document is aligned to the right in the 15 columns from 134 to 148, so its start
        // depends on its length: 11 digits begin at 138 and 14 at 135. An unknown kind of payer
        // takes the whole field.
        s.CNPJCPF = s.Pessoa == pFisica     ? cnab::Text(line, 138, 11)
                    : s.Pessoa == pJuridica ? cnab::Text(line, 135, 14)
                                            : cnab::Text(line, 134, 15);
        s.NomeSacado = cnab::Text(line, 149, 40);
        t.NumeroDocumento = cnab::Text(line, 59, 15);
        t.SeuNumero = t.NumeroDocumento;
        t.SetCarteira(rtl::Copy(line, 58, 1));
        // Reads the eight digits of the number alone; in the layout WriteDetail240 uses, the
        // control number follows in the next two columns.
        t.SetNossoNumero(cnab::DigitsField(line, n, 38, 8, QStringLiteral("nosso número")));
        t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        const QString codigo = rtl::Copy(line, 16, 2);
        // "AB" is the bank's one code with letters; any other letter is a damaged line.
        if (codigo != QLatin1String("AB")) cnab::DigitsField(line, n, 16, 2, QStringLiteral("código de movimento"));
        // The table lookup takes a number, so "AB" is looked up as 999. As in CNAB 400, the type
        // must be set before the reasons are added.
        t.OcorrenciaOriginal.Tipo =
            OccurrenceCodeToType(codigo == QLatin1String("AB") ? 999 : rtl::StrToIntDef(rtl::Trim(codigo), 0));
        AddReasons(*this, t, line, 214);
        // Segment T ends here; any other segment passed in is read as the one with the amounts and
        // dates below.
        return;
    }
    t.ValorMoraJuros = cnab::Money(line, n, 18, 15);
    t.ValorDesconto = cnab::Money(line, n, 33, 15);
    t.ValorAbatimento = cnab::Money(line, n, 48, 15);
    t.ValorIOF = cnab::Money(line, n, 63, 15);
    // What the payer paid settles the title; the bank's fee is the difference to the net credited.
    t.ValorPago = cnab::Money(line, n, 78, 15);
    t.ValorRecebido = cnab::Money(line, n, 93, 15);
    t.ValorOutrasDespesas = cnab::Money(line, n, 108, 15);
    t.ValorOutrosCreditos = cnab::Money(line, n, 123, 15);
    t.DataOcorrencia = ReadDate8(line, n, 138);
    t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
