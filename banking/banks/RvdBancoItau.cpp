/*
 * Builds the remittance files of bank 341 in the CNAB 240 and CNAB 400 layouts, reads back its
 * return files, and makes the bank's check digit, barcode free field and printed number fields. A
 * remittance is written as header, then one detail call per title, then trailer. The 240 writers
 * share a segment counter and a running total kept in the object, so that order matters, while the
 * 400 writers number their records from the list of lines they are given. The readers take fixed
 * columns of each line into the boleto and its titles, and turn occurrence, rejection and
 * liquidation codes into text through tables loaded from built-in resources.
 */
#include "banking/banks/RvdBancoItau.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QFile>
#include <QHash>

#include <optional>
#include <utility>

namespace rvd {

using cnab::Blanks;
using cnab::DaysAfter;
using cnab::ZeroText;

namespace {

// The carteiras whose DAC covers only the carteira and the number; every other one covers the
// branch and the account too.
bool DacSemConta(const QString& carteira)
{
    // Matched as exact text, so a carteira stored with blanks around it is not found here and its
    // DAC covers the branch and the account.
    static const QStringList carteiras = {QStringLiteral("116"), QStringLiteral("117"), QStringLiteral("119"),
                                          QStringLiteral("134"), QStringLiteral("135"), QStringLiteral("136"),
                                          QStringLiteral("104"), QStringLiteral("147"), QStringLiteral("105"),
                                          QStringLiteral("112"), QStringLiteral("212"), QStringLiteral("166"),
                                          QStringLiteral("113"), QStringLiteral("126"), QStringLiteral("131"),
                                          QStringLiteral("145"), QStringLiteral("150"), QStringLiteral("168")};
    return carteiras.contains(carteira);
}

// The carteiras the bank does not print: their titles go as records "61" and "62".
bool SemImpressao(const QString& carteira)
{
    // A match sends the title down the first branch of WriteDetail400, which writes no record "1",
    // "2" or "5" for it.
    static const QStringList carteiras = {QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("107"),
                                          QStringLiteral("172"), QStringLiteral("173"), QStringLiteral("196")};
    return carteiras.contains(carteira);
}

// Modulus 10, weights 2, 1, ... from the right; a character that is not a digit counts as 0.
QString Modulo10(const QString& text)
{
    // Worked example for "87": 7 x 2 = 14, which folds to 5, and 8 x 1 = 8; the sum 13 leaves 3,
    // so the digit is 10 - 3 = 7.
    int soma = 0;
    int peso = 2;
    // The index is signed, so an empty text starts at -1, skips the loop and yields "0".
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar ch = text.at(i);
        // A character that is not a digit adds nothing but still uses up a weight, so it changes
        // the weights of everything to its left.
        int p = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9') ? ch.unicode() - '0' : 0) * peso;
        // A product of two digits counts as the sum of its digits; the largest, 9 x 2 = 18,
        // becomes 9.
        if (p > 9) p = p / 10 + p % 10;
        soma += p;
        peso = peso == 2 ? 1 : 2;
    }
    const int r = soma % 10;
    // A remainder of 0 gives 0 and not 10, so the result is one character long and fits its single
    // column.
    return QString::number(r == 0 ? 0 : 10 - r);
}

// A text padded on the left with blanks to n characters, or its first n.
QString LeftBlanks(const QString& text, int n) { return text.size() >= n ? text.left(n) : rvd::PadLeft(text, n); }

// The value stays at the left and zeros fill the rest: "123" in 5 columns becomes "12300". An
// empty text becomes all zeros, which is what a title without a guarantor's document gets in
// record "61".
QString RightZeros(const QString& text, int n)
{
    return text.size() >= n ? text.left(n) : rvd::PadRight(text, n, QLatin1Char('0'));
}

// A date of the file; a title without that date gets the zeros of the field.
QString Date8(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYYYY(date) : ZeroText(8); }

// The six-column form of Date8, with a two-digit year, used by the 400 records.
QString Date6(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYY(date) : ZeroText(6); }

// The two blanks are added even when the number or the complement is empty; callers fit the result
// into 40 columns, so a long street name pushes the complement out first.
QString Address(const QString& logradouro, const QString& numero, const QString& complemento)
{
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento;
}

QString Digits(const QString& text) { return rvd::OnlyNumber(text); }

// Only the value 0 of Aceite is written as "A"; any other value becomes "N".
QString Aceite(const TRvdTitulo& t) { return t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N"); }

// A person who is neither pFisica nor pJuridica gets "9", so the column is filled for every value
// of the type.
QString Pessoa240(TRvdPessoa p)
{
    return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// Same choice as Pessoa240 in the two-column form of the 400 layout.
QString Pessoa400(TRvdPessoa p)
{
    return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

// Unlike Pessoa240 there is no third code: an issuer that is not pFisica is written as "2".
QString Inscricao240(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// CodigoNegativacao is an index into the table and not the code itself: 3 gives "3", 4 gives "7"
// and 5 gives "8". The range test must follow the length of the table, since an index beyond it
// would read outside the array; values out of range give "0".
QString ProtestCode(int codigoNegativacao)
{
    static const char* const codes[] = {"0", "1", "2", "3", "7", "8"};
    return codigoNegativacao >= 0 && codigoNegativacao <= 5 ? QLatin1String(codes[codigoNegativacao])
                                                            : QStringLiteral("0");
}

// Compares whole days, so a date on the due day is not after it, whatever its time. A date that is
// not set (0) is never after, which keeps protest and write-off terms at zeros when the title has
// none.
bool After(rtl::TDateTime date, rtl::TDateTime vencimento)
{
    return date > 0 && rtl::DateOf(date) > rtl::DateOf(vencimento);
}

} // namespace

// The sizes describe the number, branch, account and carteira of this bank. TamanhoMaximoNossoNum
// is also the width with which segment T of a 240 return file is read.
TRvdBancoItau::TRvdBancoItau(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 7;
    Nome = QStringLiteral("Banco Itau");
    Numero = 341;
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 3;
}

// The number is filled to 8 digits first, because the weights run from the right over the whole
// text. For carteira "112" and number "1" the text is "11200000001": the products 2, 4, 1 and 2
// add up to 9, so the digit is 1.
QString TRvdBancoItau::NossoNumeroCheckDigit(const TRvdTitulo& titulo) const
{
    const QString numero = cnab::Left0(titulo.NossoNumero(), 8);
    if (DacSemConta(titulo.Carteira())) return Modulo10(titulo.Carteira() + numero);
    const TRvdCedente& c = Boleto().Cedente();
    return Modulo10(c.Agencia() + c.Conta() + titulo.Carteira() + numero);
}

// Finds the row whose text equals the occurrence and picks the column of the layout. The choice
// matters beyond the code itself: WriteDetail240 adds segment R only when the result is "01".
QString TRvdBancoItau::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    // One occurrence, named by its text, with its code in each of the two layouts.
    struct Linha {
        const char* tipo;
        const char* c240;
        const char* c400;
    };
    static const Linha tabela[] = {
        {"Remessa Baixar", "02", "02"},
        {"Remessa Conceder Abatimento", "04", "04"},
        {"Remessa Cancelar Abatimento", "05", "05"},
        {"Remessa Alterar Vencimento", "06", "06"},
        {"Remessa Protestar", "01", "09"},
        {"Remessa Sustar Protesto", "18", "18"},
        {"Remessa Cancelar Instrucao Protesto", "10", "01"},
        {"Remessa Alterar SeuNumero", "01", "08"},
        {"Remessa Alterar Uso Empresa", "01", "07"},
        {"Remessa Nao Protestar", "01", "10"},
        {"Remessa Protesto Fins Falimentares", "01", "11"},
        {"Remessa Baixa Por Pagto Direto Cedente", "01", "34"},
        {"Remessa Cancelar Instrucao", "01", "35"},
        {"Remessa Alterar Venc Sustar Protesto", "01", "37"},
        {"Remessa Cedente Discorda Sacado", "01", "38"},
        {"Remessa Cedente Solicita Dispensa Juros", "01", "47"},
        {"Remessa Outras Alteracoes", "01", "31"},
    };
    for (const Linha& l : tabela)
        if (tipo == QString::fromUtf8(l.tipo)) return QString::fromLatin1(layout == c240 ? l.c240 : l.c400);
    // An occurrence without a row is sent with code "01".
    return QStringLiteral("01");
}

// The two layouts have separate tables because some abbreviations differ, such as "CTR" in 240 and
// "CT" in 400 for code 06. The rules for matching and for an unknown kind differ too.
QString TRvdBancoItau::KindCode(const QString& especie, TRvdLayoutRemessa layout)
{
    using Kinds = QList<std::pair<QString, QString>>;
    // This lookup ignores case but does not trim; an unknown kind becomes "99".
    if (layout == c240) {
        static const Kinds kinds = {
            {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
            {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("ME"), QStringLiteral("04")},
            {QStringLiteral("RC"), QStringLiteral("05")},  {QStringLiteral("CTR"), QStringLiteral("06")},
            {QStringLiteral("CSG"), QStringLiteral("07")}, {QStringLiteral("DS"), QStringLiteral("08")},
            {QStringLiteral("LC"), QStringLiteral("09")},  {QStringLiteral("ND"), QStringLiteral("13")},
            {QStringLiteral("DD"), QStringLiteral("15")},  {QStringLiteral("EC"), QStringLiteral("16")},
            {QStringLiteral("CPS"), QStringLiteral("17")}, {QStringLiteral("BDP"), QStringLiteral("18")}};
        for (const auto& [kind, code] : kinds)
            if (rtl::SameText(kind, especie)) return code;
        return QStringLiteral("99");
    }
    // These are the abbreviations that ReadReturnDetail400 gives back for the same codes, so a
    // kind read from a return file can be written again.
    static const Kinds kinds = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("ME"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("CT"), QStringLiteral("06")},
        {QStringLiteral("CS"), QStringLiteral("07")}, {QStringLiteral("DS"), QStringLiteral("08")},
        {QStringLiteral("LC"), QStringLiteral("09")}, {QStringLiteral("ND"), QStringLiteral("13")},
        {QStringLiteral("DD"), QStringLiteral("15")}, {QStringLiteral("EC"), QStringLiteral("16")},
        {QStringLiteral("PS"), QStringLiteral("17")}, {QStringLiteral("DV"), QStringLiteral("99")}};
    // This lookup trims but respects case: " DM " is found and "dm" is not. An unknown kind gives
    // an empty text, which WriteDetail400 fits into two columns.
    const QString e = rtl::Trim(especie);
    for (const auto& [kind, code] : kinds)
        if (kind == e) return code;
    return QString();
}

// The free field has 25 digits when branch, account and digit have their set lengths: carteira 3,
// number 8, check digit 1, branch 4, account 5, account digit 1 and three zeros. Digits removes
// any punctuation from the account data, since a stray character would shift the positions after
// it.
QString TRvdBancoItau::BuildBarcode(const TRvdTitulo& titulo) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString campoLivre = titulo.Carteira() + cnab::Left0(titulo.NossoNumero(), 8) +
                               NossoNumeroCheckDigit(titulo) + Digits(c.Agencia() + c.Conta() + c.ContaDigito) +
                               QStringLiteral("000");
    return AssembleBarcode(titulo, campoLivre);
}

// Gives carteira, number and digit as in "112/00000001-1". The check digit must stay the last
// character, because WriteDetail400 takes it from here with right(1).
QString TRvdBancoItau::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    return LeftBlanks(titulo.Carteira(), 3) + QLatin1Char('/') + cnab::Left0(titulo.NossoNumero(), 8) +
           QLatin1Char('-') + NossoNumeroCheckDigit(titulo);
}

// Joins branch, account and account digit as in "1234/56789-0", exactly as stored, with no filling
// to a fixed length.
QString TRvdBancoItau::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString TRvdBancoItau::WriteHeader240(int) const
{
    // The counter and the total belong to one file and are changed from const methods. Clearing
    // them here keeps a file that was begun and never closed from leaking into this one; it also
    // means an object can build only one 240 file at a time.
    QtdRegistrosLote = 0;
    ValorTotalDocs = rtl::Currency();
    UltimoCodigoMovimento.clear();

    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The clock is read once, so the date and time in the file header and the date in the batch
    // header agree even around midnight.
    const rtl::TDateTime agora = b.Clock();
    const QString banco = cnab::Zeros(Numero, 3);
    const QString agencia = cnab::Left0(Digits(c.Agencia()), 4);
    const QString conta = cnab::Left0(Digits(c.Conta()), 5);

    // The pieces add up to 240 columns. Changing the width of one moves every field after it, so a
    // blank or zero filler must give or take the same amount.
    const QString arquivo = banco + QStringLiteral("0000") + QStringLiteral("0") + Blanks(9) + Inscricao240(c) +
                            cnab::Left0(Digits(c.CNPJCPF()), 14) + Blanks(20) + QStringLiteral("0") + agencia +
                            Blanks(1) + ZeroText(7) + conta + Blanks(1) + cnab::Left0(c.ContaDigito, 1) +
                            cnab::Right(c.Nome, 30) + cnab::Right(QStringLiteral("BANCO ITAU SA"), 30) + Blanks(10) +
                            QStringLiteral("1") + cnab::DDMMYYYY(agora) + cnab::HHMMSS(agora) + ZeroText(6) +
                            QStringLiteral("040") + ZeroText(5) + Blanks(54) + ZeroText(3) + Blanks(12);

    // The batch header follows in the same text, also 240 columns wide. Here the issuer's document
    // takes 15 columns, against 14 in the file header.
    const QString lote = banco + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") +
                         QStringLiteral("01") + QStringLiteral("00") + QStringLiteral("030") + Blanks(1) +
                         Inscricao240(c) + cnab::Left0(Digits(c.CNPJCPF()), 15) + Blanks(20) + QStringLiteral("0") +
                         agencia + Blanks(1) + ZeroText(7) + conta + Blanks(1) + cnab::Right(c.ContaDigito, 1) +
                         cnab::Right(c.Nome, 30) + Blanks(80) + ZeroText(8) + cnab::DDMMYYYY(agora) + ZeroText(8) +
                         Blanks(33);
    return arquivo + cnab::kCrLf + lote;
}

// Writes a title as segments P and Q, plus R for movement "01", joined by line breaks into one
// text. Besides returning them it advances the segment counter and adds the title's value to the
// total, so calling it twice for a title would count it twice in the trailer.
QString TRvdBancoItau::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    UltimoCodigoMovimento = movimento;
    // Added once per title and not once per segment.
    ValorTotalDocs += t.ValorDocumento();
    // Starts a segment with its first 17 columns and takes the next number in the batch. The calls
    // must therefore run in file order: a first title with P, Q and R gets 1, 2 and 3, and the
    // next title's P gets 4.
    auto inicio = [&](const char* segmento) {
        return cnab::Zeros(Numero, 3) + QStringLiteral("0001") + QStringLiteral("3") +
               cnab::Zeros(++QtdRegistrosLote, 5) + QLatin1String(segmento) + Blanks(1) + movimento;
    };
    // Interest and discount are written as a pair: without an amount above zero the date goes as
    // zeros too, even if the title holds one.
    const bool juros = t.ValorMoraJuros > rtl::Currency();
    const bool desconto = t.ValorDesconto > rtl::Currency();
    // A write-off date after the due date is sent as "1" and the days between in two digits: 30
    // days give "130". Otherwise the three columns are "000".
    const bool baixa = After(t.DataBaixa, t.Vencimento());

    const QString p =
        inicio("P") + QStringLiteral("0") + cnab::Left0(Digits(c.Agencia()), 4) + Blanks(1) + ZeroText(7) +
        cnab::Left0(Digits(c.Conta()), 5) + Blanks(1) + cnab::Right(c.ContaDigito, 1) + LeftBlanks(t.Carteira(), 3) +
        cnab::Left0(t.NossoNumero(), 8) + NossoNumeroCheckDigit(t) + Blanks(8) + ZeroText(5) +
        cnab::Right(t.NumeroDocumento, 10) + Blanks(5) + Date8(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) +
        ZeroText(5) + QStringLiteral("0") + cnab::Right(KindCode(t.EspecieDoc, c240), 2) + Aceite(t) +
        Date8(t.DataDocumento) + QStringLiteral("0") + (juros ? Date8(t.DataMoraJuros) : ZeroText(8)) +
        (juros ? cnab::Money(t.ValorMoraJuros, 15) : ZeroText(15)) + QStringLiteral("0") +
        (desconto ? Date8(t.DataDesconto) : ZeroText(8)) +
        (desconto ? cnab::Money(t.ValorDesconto, 15) : ZeroText(15)) + cnab::Money(t.ValorIOF, 15) +
        cnab::Money(t.ValorAbatimento, 15) + cnab::Right(t.SeuNumero, 25) + ProtestCode(t.CodigoNegativacao) +
        (After(t.DataProtesto, t.Vencimento()) ? cnab::Zeros(t.DiasDeProtesto, 2) : ZeroText(2)) +
        (baixa ? QStringLiteral("1") + cnab::Zeros(DaysAfter(t.Vencimento(), t.DataBaixa), 2) : QStringLiteral("000")) +
        ZeroText(13) + Blanks(1);

    const TRvdSacado& s = t.Sacado;
    // A guarantor without a document gets person code "0", with zeros for the number.
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    // The CEP and the guarantor's document go as their digits: a stored "01310-100" cut to eight
    // characters would name another street.
    const QString q =
        inicio("Q") + Pessoa240(s.Pessoa) + cnab::Left0(Digits(s.CNPJCPF), 15) + cnab::Right(s.NomeSacado, 30) +
        Blanks(10) + cnab::Right(Address(s.Logradouro, s.Numero, s.Complemento), 40) + cnab::Right(s.Bairro, 15) +
        cnab::Left0(Digits(s.CEP), 8) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
        (a.CNPJCPF.isEmpty() ? QStringLiteral("0") : Pessoa240(a.Pessoa)) + cnab::Left0(Digits(a.CNPJCPF), 15) +
        cnab::Right(a.NomeAvalista, 30) + Blanks(10) + ZeroText(3) + Blanks(28);
    // For any other movement the title ends here, and the counter has advanced by two instead of
    // three.
    if (movimento != QLatin1String("01")) return p + cnab::kCrLf + q;

    // PercentualMulta holds the fine in both forms: MultaValorFixo decides whether the column
    // before it says a fixed amount ("1") or a percentage ("2"). Without a fine the code, date and
    // value all go as zeros.
    const bool multa = t.PercentualMulta > 0;
    const QString r =
        inicio("R") + QStringLiteral("0") + ZeroText(8) + ZeroText(15) + QStringLiteral("0") + ZeroText(8) +
        ZeroText(15) + (multa ? (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) : QStringLiteral("0")) +
        (multa ? Date8(t.DataMulta) : ZeroText(8)) + (multa ? cnab::Scaled(t.PercentualMulta, 2, 15) : ZeroText(15)) +
        Blanks(10) + Blanks(40) + Blanks(60) + ZeroText(8) + ZeroText(8) + Blanks(1) + ZeroText(12) + Blanks(2) +
        QStringLiteral("0") + Blanks(9);
    return p + cnab::kCrLf + q + cnab::kCrLf + r;
}

// Must run after the last detail, since it takes its counts from the object and not from the list
// it receives.
QString TRvdBancoItau::WriteTrailer240(const QStringList&) const
{
    // The segments actually written: titles of one file may have two or three.
    const int n = QtdRegistrosLote;
    const QString banco = cnab::Zeros(Numero, 3);
    // The batch count adds the batch header and this trailer to the segments; the file count below
    // also adds the file header and file trailer. Two titles with 3 and 2 segments give n = 5, so
    // 7 and 9.
    const QString lote = banco + QStringLiteral("0001") + QStringLiteral("5") + Blanks(9) + cnab::Zeros(n + 2, 6) +
                         cnab::Zeros(n, 6) + cnab::Money(ValorTotalDocs, 17) + ZeroText(6) + ZeroText(17) +
                         ZeroText(46) + ZeroText(8) + Blanks(117);
    const QString arquivo = banco + QStringLiteral("9999") + QStringLiteral("9") + Blanks(9) +
                            QStringLiteral("000001") + cnab::Zeros(n + 4, 6) + ZeroText(6) + Blanks(205);
    // Cleared only after both records are built, because they use these values.
    QtdRegistrosLote = 0;
    ValorTotalDocs = rtl::Currency();
    return lote + cnab::kCrLf + arquivo;
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

void TRvdBancoItau::WriteHeader400(int, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The pieces add up to 400 columns and the sequence number is fixed at 000001, so this must be
    // the first record of the list.
    const QString record = QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                           cnab::Left0(Digits(c.Agencia()), 4) + QStringLiteral("00") + cnab::Left0(c.Conta(), 5) +
                           cnab::Left0(c.ContaDigito, 1) + Blanks(8) + cnab::Right(c.Nome, 30) +
                           cnab::Zeros(Numero, 3) + cnab::Right(QStringLiteral("BANCO ITAU SA"), 15) +
                           cnab::DDMMYY(b.Clock()) + Blanks(294) + QStringLiteral("000001");
    cnab::AppendRecord400(lines, record);
}

// Writes a title as record "61" with an optional "62", or as record "1" with optional "2" and "5",
// depending on the carteira. The records of one title are joined by line breaks and handed to
// AppendRecord400 together.
void TRvdBancoItau::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    // Numbering goes on from the lines already in the list: with just the header there, the first
    // record gets 000002. The list itself does not change until the end, so the local counter must
    // advance for the extra records of this title.
    int sequencia = int(lines.size());
    auto seq = [&] { return cnab::Zeros(++sequencia, 6); };
    const QString agencia = cnab::Left0(Digits(c.Agencia()), 4);
    const QString conta = cnab::Left0(Digits(c.Conta()), 5);
    const QString endereco = cnab::Right(Address(s.Logradouro, s.Numero, s.Complemento), 40);

    QString record;
    // The carteira is trimmed for the test alone; the record below takes it as stored and fills it
    // with blanks to three columns.
    if (SemImpressao(rtl::Trim(t.Carteira()))) {
        record = QStringLiteral("61") + agencia + QStringLiteral("00") + conta + cnab::Right(c.ContaDigito, 1) +
                 LeftBlanks(t.Carteira(), 3) + cnab::Left0(t.NossoNumero(), 8) + FormatNossoNumeroField(t).right(1) +
                 QStringLiteral("0") + cnab::Right(QStringLiteral("R$"), 4) + cnab::Money(t.ValorDocumento(), 13) +
                 cnab::Right(t.SeuNumero, 10) + Date6(t.Vencimento()) + cnab::Left0(KindCode(t.EspecieDoc, c400), 2) +
                 Aceite(t) + Date6(t.DataDocumento) + Pessoa400(s.Pessoa) + cnab::Left0(Digits(s.CNPJCPF), 15) +
                 cnab::Right(s.NomeSacado, 30) + Blanks(9) + endereco + cnab::Right(s.Bairro, 12) +
                 cnab::Left0(Digits(s.CEP), 8) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
                 cnab::Right(a.NomeAvalista, 30) + Blanks(4) + cnab::Right(cnab::StripAccents(t.LocalPagamento), 55) +
                 Blanks(55) + QStringLiteral("01") + RightZeros(Digits(a.CNPJCPF), 15) + Blanks(31) + seq();
        // Record "62" exists only when there is a message. It has five fields of 69 columns:
        // value(i) gives an empty text past the end of the list, so missing lines become blanks,
        // and lines after the fifth are not written.
        if (!t.Mensagem.isEmpty()) {
            record += cnab::kCrLf + QStringLiteral("62");
            for (int i = 0; i < 5; ++i) record += cnab::Right(t.Mensagem.value(i), 69);
            record += Blanks(47) + seq();
        }
        cnab::AppendRecord400(lines, record);
        return;
    }

    const bool desconto = t.ValorDesconto > rtl::Currency();
    // Protest days are counted here from the due date to DataProtesto, while WriteDetail240 writes
    // the stored DiasDeProtesto; both need a protest date after the due date.
    record = QStringLiteral("1") + Pessoa400(c.TipoInscricao()) + cnab::Left0(Digits(c.CNPJCPF()), 14) + agencia +
             QStringLiteral("00") + conta + cnab::Right(c.ContaDigito, 1) + Blanks(4) + ZeroText(4) +
             cnab::Right(t.SeuNumero, 25) + cnab::Left0(t.NossoNumero(), 8) + ZeroText(13) +
             LeftBlanks(t.Carteira(), 3) + Blanks(21) + QStringLiteral("I") +
             MovementCode(t.OcorrenciaOriginal.Tipo, c400) + cnab::Right(t.NumeroDocumento, 10) +
             Date6(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + cnab::Zeros(Numero, 3) + ZeroText(5) +
             cnab::Left0(KindCode(t.EspecieDoc, c400), 2) + Aceite(t) + Date6(t.DataDocumento) +
             cnab::Left0(rtl::Trim(t.Instrucao1), 2) + cnab::Left0(rtl::Trim(t.Instrucao2), 2) +
             cnab::Money(t.ValorMoraJuros, 13) + (desconto ? Date6(t.DataDesconto) : ZeroText(6)) +
             (desconto ? cnab::Money(t.ValorDesconto, 13) : ZeroText(13)) + cnab::Money(t.ValorIOF, 13) +
             cnab::Money(t.ValorAbatimento, 13) + Pessoa400(s.Pessoa) + cnab::Left0(Digits(s.CNPJCPF), 14) +
             cnab::Right(s.NomeSacado, 30) + Blanks(10) + endereco + cnab::Right(s.Bairro, 12) +
             cnab::Left0(Digits(s.CEP), 8) + cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) +
             cnab::Right(a.NomeAvalista, 30) + Blanks(4) +
             (t.ValorMoraJuros > rtl::Currency() ? Date6(t.DataMoraJuros) : ZeroText(6)) +
             (After(t.DataProtesto, t.Vencimento()) ? cnab::Zeros(DaysAfter(t.Vencimento(), t.DataProtesto), 2)
                                                    : ZeroText(2)) +
             Blanks(1) + seq();
    // The fine has a record of its own here, 400 columns with its own sequence number, since
    // record "1" has no field for it.
    if (t.PercentualMulta > 0)
        record += cnab::kCrLf + QStringLiteral("2") + (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) +
                  Date8(t.DataMulta) + cnab::Scaled(t.PercentualMulta, 2, 13) + Blanks(371) + seq();
    // The guarantor's e-mail decides whether this record is written. Without it the document and
    // address of the guarantor are not sent, and only the name in record "1" remains.
    if (!a.Email.isEmpty())
        record += cnab::kCrLf + QStringLiteral("5") + cnab::Right(a.Email, 120) + Pessoa400(a.Pessoa) +
                  cnab::Left0(Digits(a.CNPJCPF), 14) + cnab::Right(Address(a.Logradouro, a.Numero, a.Complemento), 40) +
                  cnab::Right(a.Bairro, 12) + cnab::Left0(Digits(a.CEP), 8) + cnab::Right(a.Cidade, 15) +
                  cnab::Right(a.UF, 2) + Blanks(180) + seq();
    cnab::AppendRecord400(lines, record);
}

// The trailer counts itself: a header and three detail lines make 4, so it is numbered 000005.
// That holds only if the list has one entry per record.
void TRvdBancoItau::WriteTrailer400(QStringList& lines) const
{
    cnab::AppendRecord400(lines, QStringLiteral("9") + Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- Code tables -------------------------------------------------------------------------------

const TRvdTabelaBanco& TRvdBancoItau::Tabelas()
{
    // Built at the first call and shared by all objects of the class from then on.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Itau.txt"), QStringLiteral(":/banking/Itau400.txt"),
                                         QStringLiteral(":/banking/Itau240.txt"));
    return tabelas;
}

// Looks the code up by layout, occurrence and number, as the text depends on all three. An unknown
// code still gives a readable line: 7 becomes "07 - Outros Motivos".
QString TRvdBancoItau::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    if (const auto texto = Tabelas().Motivo(Boleto().LayoutRemessa, tipo, code)) return *texto;
    // A longer code keeps its first two digits.
    return cnab::Zeros(code, 2) + QStringLiteral(" - Outros Motivos");
}

QString TRvdBancoItau::CodigoLiquidacaoDescription(const QString& codigo)
{
    // code | text rows of the built-in data file, read once.
    static const QHash<QString, QString> textos = [] {
        QHash<QString, QString> h;
        QFile file(QStringLiteral(":/banking/ItauLiquidacao.txt"));
        // An exception leaves the static table uninitialised, so the next call tries to load it
        // again.
        if (!file.open(QIODevice::ReadOnly))
            throw rtl::Exception(QStringLiteral("Tabela de liquidação do Banco Itau não encontrada"));
        for (const QString& linha : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList campos = linha.split(QLatin1Char('|'));
            // Skips comment rows, blank rows and any row that does not have exactly one separator.
            if (campos.size() != 2 || linha.startsWith(QLatin1Char('#'))) continue;
            // Keys are trimmed and put in capitals, as the lookup below does with the code, so
            // case and blanks do not matter. A repeated code keeps its last row.
            h.insert(rtl::Trim(campos[0]).toUpper(), rtl::Trim(campos[1]));
        }
        return h;
    }();
    // An unknown code gives an empty text and not an error.
    return textos.value(rtl::Trim(codigo).toUpper());
}

// ---- Return files ------------------------------------------------------------------------------

namespace {

// Keeps the two lists in step: the description at an index belongs to the code at the same index.
// The occurrence must already be set in the title, because the description is looked up by it.
void AddReason(const TRvdBancoClass& layout, TRvdTitulo& t, const QString& codigo)
{
    t.MotivoRejeicaoComando << codigo;
    t.DescricaoMotivoRejeicaoComando << layout.RejectionReasonDescription(t.OcorrenciaOriginal.Tipo, codigo.toInt());
}

// A reason field that reads as a number other than 0.
bool IsReason(const QString& campo) { return rvd::StrIsNumber(campo) && campo.toInt() != 0; }

// The write-offs: only they give a title the date it left the bank's portfolio.
bool IsBaixa(const TRvdTipoOcorrencia& tipo)
{
    // The test is by prefix, so each kind of write-off counts; the rejected one begins the same
    // way and has to be excluded by its full name.
    const QString& d = tipo.Descricao();
    return d.startsWith(QLatin1String("Retorno Baixa")) && d != QLatin1String("Retorno Baixa Rejeitada");
}

using leitura::ReadDate6;
using leitura::ReadDate8;
using leitura::TakeNumber;
using leitura::TakeText;

} // namespace

TRvdRetorno400 TRvdBancoItau::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // Pairs are first column, counted from 1, and width. They fall where WriteHeader400 puts the
    // branch and account, with the "00" between them skipped; the detail pairs below match record
    // "1" in the same way.
    l.Header.Agencia = {27, 4};
    l.Header.Conta = {33, 5};
    l.Detalhe.Documento = {4, 14};
    l.Detalhe.Agencia = {18, 4};
    l.Detalhe.Conta = {24, 5};
    // The credit split record that follows a title of an account with "rateio de crédito".
    l.TiposIgnorados = QStringLiteral("4");
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {296, 6};
    // The trailer's value of the titles given in the file (221-234), over every title: a title
    // lost or added, or a value changed, refuses the file. Which of a title's values it adds, the
    // face value or the amount paid, the layout leaves open.
    l.Totais = {{{}, {}, {221, 14}, {{153, 13}, {254, 13}}}};
    return l;
}

// Sets aside the agreement fields alone; everything else stays as TRvdRetorno240 defines it.
TRvdRetorno240 TRvdBancoItau::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    // The bank writes no agreement in its headers.
    l.Header.Convenio = {};
    l.Lote.Convenio = {};
    return l;
}

// Takes the file data from the header line and the issuer's document from the first detail line,
// as the document is not read from the header. File number and dates are read whether or not the
// issuer is wanted.
void TRvdBancoItau::ReadReturnHeader400(const QString& header, const QString& first)
{
    TRvdBoleto& b = Boleto();
    b.NumeroArquivo = int(cnab::Integer(header, 1, 109, 5));
    b.DataArquivo = ReadDate6(header, 1, 95);
    b.DataCreditoLanc = ReadDate6(header, 1, 114);
    // The issuer comes from the file only when asked: otherwise the framing has checked it against
    // the file, and the next remittance is built from what the user configured.
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const bool cpf = rtl::StrToIntDef(rtl::Copy(first, 2, 2), 0) == 1;
    // The document field covers columns 4 to 17. A CPF has 11 digits and stands at its right end,
    // so it is read from column 7, past three filling zeros.
    c.TakeDocument(cpf ? pFisica : pJuridica, cpf ? rtl::Copy(first, 7, 11) : rtl::Copy(first, 4, 14));
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    TakeNumber(rtl::Copy(header, 27, 4), [&](const QString& v) { c.SetAgencia(v); });
    TakeNumber(rtl::Copy(header, 33, 5), [&](const QString& v) { c.SetConta(v); });
    // No column is read for the branch digit, so a blank one becomes "0" and a configured one is
    // kept.
    if (rtl::Trim(c.AgenciaDigito).isEmpty()) c.AgenciaDigito = QStringLiteral("0");
    TakeText(c.ContaDigito, cnab::Text(header, 38, 1));
}

void TRvdBancoItau::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SeuNumero = cnab::Text(line, 38, 25);
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    // Must come before the reasons below, whose columns and descriptions both depend on the
    // occurrence.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 109, 2)));
    t.Sacado.NomeSacado = cnab::Text(line, 325, 30);
    const TRvdTipoOcorrencia& tipo = t.OcorrenciaOriginal.Tipo;
    // These three occurrences carry a single reason of four digits at column 302; the others have
    // up to four reasons of two digits each in columns 378 to 385.
    if (tipo == QStringLiteral("Retorno Alegacao DoSacado") || tipo == QStringLiteral("Retorno Instrucao Cancelada") ||
        tipo == QStringLiteral("Retorno Instrucao Protesto Rejeitada Sustada Ou Pendente")) {
        const QString campo = rtl::Copy(line, 302, 4);
        if (IsReason(campo)) AddReason(*this, t, campo);
    } else {
        for (int col = 378; col <= 384; col += 2) {
            const QString campo = rtl::Copy(line, col, 2);
            if (IsReason(campo)) AddReason(*this, t, campo);
        }
    }
    t.DataOcorrencia = ReadDate6(line, n, 111);

    const QString especie = rtl::Copy(line, 174, 2);
    if (rtl::Trim(especie).isEmpty()) {
        t.EspecieDoc = QStringLiteral("99");
    } else {
        // The reverse of the 400 table in KindCode. A code without an entry, or one that is not a
        // number and so becomes -1, is read as "DV"; a blank field has already become "99" above.
        static const QHash<int, QString> kinds = {
            {1, QStringLiteral("DM")},  {2, QStringLiteral("NP")},  {3, QStringLiteral("NS")},
            {4, QStringLiteral("ME")},  {5, QStringLiteral("RC")},  {6, QStringLiteral("CT")},
            {7, QStringLiteral("CS")},  {8, QStringLiteral("DS")},  {9, QStringLiteral("LC")},
            {13, QStringLiteral("ND")}, {15, QStringLiteral("DD")}, {16, QStringLiteral("EC")},
            {17, QStringLiteral("PS")}};
        t.EspecieDoc = kinds.value(rtl::StrToIntDef(rtl::Trim(especie), -1), QStringLiteral("DV"));
    }
    t.SetVencimento(ReadDate6(line, n, 147));
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    t.SetNossoNumero(cnab::DigitsField(line, n, 63, 8, QStringLiteral("nosso número")));
    t.SetCarteira(cnab::DigitsField(line, n, 83, 3, QStringLiteral("carteira")));
    t.CodigoLiquidacao = rtl::Copy(line, 393, 2);
    t.DescricaoLiquidacao = CodigoLiquidacaoDescription(t.CodigoLiquidacao);
    t.Liquidacao.Banco = rtl::StrToIntDef(rtl::Copy(line, 166, 3), -1);
    t.Liquidacao.Agencia = rtl::Copy(line, 169, 4);
    t.Liquidacao.Origem.clear();
    // A field of zeros means no credit date, and the title then keeps the date it had.
    if (cnab::Integer(line, n, 296, 6) != 0) t.DataCredito = ReadDate6(line, n, 296);
    // Uses the occurrence date read above, so it has to stay after that line; a field of zeros
    // leaves the write-off date alone.
    if (IsBaixa(tipo) && cnab::Integer(line, n, 111, 6) != 0) t.DataBaixa = t.DataOcorrencia;
}

void TRvdBancoItau::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    // Set before the early return, because segment T reads the number with this width whether or
    // not the issuer is taken from the file.
    TamanhoMaximoNossoNum = 8;
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const bool cpf = rtl::Copy(header, 18, 1) == QLatin1String("1");
    QString documento = rvd::OnlyNumber(rtl::Copy(header, 19, 14));
    // A CPF stands zero-filled in the 14 columns.
    if (cpf) documento = documento.right(11);
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    c.TakeDocument(cpf ? pFisica : pJuridica, documento);
    // Five columns for a branch of four digits: WriteHeader240 puts a zero before it. The account
    // below likewise covers seven filling zeros and five digits.
    TakeNumber(rtl::Copy(header, 53, 5), [&](const QString& v) { c.SetAgencia(v); });
    TakeText(c.AgenciaDigito, cnab::Text(header, 58, 1));
    TakeNumber(rtl::Copy(header, 59, 12), [&](const QString& v) { c.SetConta(v); });
    TakeText(c.ContaDigito, cnab::Text(header, 71, 1));
}

// A title is filled by two calls: segment T gives its identity, occurrence and reasons, and the
// other segment gives the amounts and the dates. Any letter but T is read with the columns of that
// second segment.
void TRvdBancoItau::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    if (segmento == QLatin1Char('T')) {
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.NumeroDocumento = cnab::Text(line, 59, 10);
        t.SetCarteira(cnab::DigitsField(line, n, 38, 3, QStringLiteral("carteira")));
        // A due date that is not given leaves the one already in the title.
        if (const rtl::TDateTime vencimento = ReadDate8(line, n, 74); vencimento > 0) t.SetVencimento(vencimento);
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        t.SetNossoNumero(cnab::DigitsField(line, n, 41, TamanhoMaximoNossoNum, QStringLiteral("nosso número")));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        // Set before the loop, since AddReason describes each code by the occurrence.
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 16, 2)));
        for (int col = 214; col <= 220; col += 2) {
            const QString campo = rtl::Copy(line, col, 2);
            if (rtl::Trim(campo).isEmpty() || campo == QLatin1String("00")) continue;
            // Reasons may contain letters here, and those cannot be looked up by number. They are
            // kept as they stand with the general text, so both lists still grow together.
            if (rvd::StrIsNumber(campo)) {
                AddReason(*this, t, campo);
            } else {
                t.MotivoRejeicaoComando << campo;
                t.DescricaoMotivoRejeicaoComando << TRvdTabelaBanco::OutrosMotivos(campo);
            }
        }
        return;
    }
    t.ValorMoraJuros = cnab::Money(line, n, 18, 15);
    t.ValorDesconto = cnab::Money(line, n, 33, 15);
    t.ValorAbatimento = cnab::Money(line, n, 48, 15);
    t.ValorIOF = cnab::Money(line, n, 63, 15);
    t.ValorRecebido = cnab::Money(line, n, 78, 15);
    t.ValorOutrosCreditos = cnab::Money(line, n, 108, 15);
    t.DataOcorrencia = ReadDate8(line, n, 138);
    t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
