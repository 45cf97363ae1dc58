// The engine's base slots, the model's defaults and setters, and the field library.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdCnab.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Compares the engine with the test's own calculation in febraban::Factor, and that calculation
// with fixed values. The factor reaches 9999 on 21 February 2025 and starts again at 1000 the day
// after.
TEST(BoletoEngine, DueDateFactorFollowsTheFebrabanCycle)
{
    auto boleto = fixture::Boleto(cobNenhum);
    const TRvdBancoClass& base = boleto->Banco().BancoClass();
    const struct {
        QDate date;
        // Null means that no fixed value is given, and the date is compared with febraban::Factor
        // alone. An invalid date stands for a title with no due date and gives "0000".
        const char* factor;
    } cases[] = {
        {QDate(2000, 7, 3), "1000"},  {QDate(2025, 2, 21), "9999"},   {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"}, {QDate(2012, 12, 31), nullptr}, {QDate(), "0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.date.toString(Qt::ISODate)));
        // A title with no due date carries 0, so the invalid QDate is turned into 0 and not
        // converted.
        const rtl::TDateTime d = c.date.isValid() ? rtl::QDateToDateTime(c.date) : 0;
        const QString expected = febraban::Factor(c.date);
        if (c.factor) {
            ASSERT_EQ(S(expected), c.factor); // the checker itself agrees with the table
        }
        EXPECT_EQ(S(base.DueDateFactor(d)), S(expected));
        // The time of day does not move the factor.
        if (d != 0) { EXPECT_EQ(S(base.DueDateFactor(d + 0.75)), S(expected)); }
    }
}

// Checks the digit by the rule, then the whole way from bar code to digitable line and back.
TEST(BoletoEngine, GeneralDigitAndDigitableLineReverify)
{
    auto boleto = fixture::Boleto(cobNenhum);
    const TRvdBancoClass& base = boleto->Banco().BancoClass();
    // Vary the last digits of a bar code until the remainder is each case of the rule.
    const QString stem = QStringLiteral("2379") + QStringLiteral("1234") + QStringLiteral("0000015075") +
                         QStringLiteral("12340900000000012345");
    // Remainders 0 and 1 are the special cases that give digit 1. Remainder 10 gives 1 by plain
    // subtraction, 2 gives 9 and 7 gives 4.
    for (int remainder : {0, 1, 10, 2, 7}) {
        SCOPED_TRACE(remainder);
        QString body;
        // The stem has 4 + 4 + 10 + 20 = 38 digits and the counter adds 5, which makes the 43
        // digits that the check digit covers. The search stops at the first body with the wanted
        // remainder; if none is found, body stays empty and the assertion below fails.
        for (int n = 0; n < 100000 && body.isEmpty(); ++n) {
            const QString candidate = stem + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
            if (candidate.size() == 43 && febraban::Remainder11(candidate) == remainder) body = candidate;
        }
        ASSERT_EQ(body.size(), 43);
        const QString digit = base.BarcodeCheckDigit(body);
        const QString expected = remainder <= 1 ? QStringLiteral("1") : QString::number(11 - remainder);
        EXPECT_EQ(S(digit), S(expected));
        EXPECT_EQ(digit.at(0), febraban::GeneralDigit(body));

        // The check digit is the fifth of the 44 digits, so it goes between the first 4 and the
        // other 39.
        const QString barcode = body.left(4) + digit + body.mid(4);
        const QString line = base.BuildDigitableLine(barcode);
        // Takes the line apart without the engine, so an error made both in building and in
        // reading cannot cancel itself out.
        const febraban::LineCheck check = febraban::VerifyDigitableLine(line);
        EXPECT_TRUE(check.fieldsOk) << S(line);
        EXPECT_EQ(S(check.barcode), S(barcode)) << S(line);
        EXPECT_EQ(S(line.section(QLatin1Char(' '), 4)), S(barcode.mid(5, 14))); // factor and value
    }
}

// The layout's number of decimals decides how the same amount is written: 1.2345 with two decimals
// is 123, with four it is 12345, both filled with zeros to 8 digits.
TEST(BoletoEngine, InterestAmountFollowsTheLayoutDecimals)
{
    auto boleto = fixture::Boleto(cobNenhum);
    TRvdTitulo* t = boleto->NewTitulo();
    t->ValorMoraJuros = rtl::Currency(1.2345);
    EXPECT_EQ(S(boleto->Banco().BancoClass().FormatInterestAmount(8, *t)), "00000123");
    // The setter on the selector reaches the layout already in use, so the next call follows it
    // with no need to select the bank again.
    boleto->Banco().SetCasasDecimaisMoraJuros(4);
    EXPECT_EQ(S(boleto->Banco().BancoClass().FormatInterestAmount(8, *t)), "00012345");
}

// A new title takes its defaults from the issuer, the bank and the clock at the moment NewTitulo
// runs, so the settings have to come before the call.
TEST(BoletoModel, NewTitleDefaults)
{
    auto boleto = fixture::Boleto();
    boleto->Cedente().ResponEmissao = tbBancoEmite;
    boleto->Cedente().CaracTitulo = tcCaucionada;
    const TRvdTitulo* t = boleto->NewTitulo();
    EXPECT_EQ(S(t->EspecieDoc), "DM");
    EXPECT_EQ(S(t->CodigoGeracao()), "2");
    EXPECT_EQ(t->TipoImpressao, 1);
    EXPECT_EQ(t->Aceite, 1);
    EXPECT_EQ(t->BancoEmite, 1);
    EXPECT_EQ(t->CaracTitulo, tcCaucionada);
    // The processing date is the fixture's fixed time, not the machine's clock, which keeps the
    // comparison exact.
    EXPECT_DOUBLE_EQ(t->DataProcessamento, fixture::Now());
    EXPECT_EQ(S(t->LocalPagamento), "Pagar preferencialmente nas agencias do Bradesco");
    EXPECT_EQ(S(t->OcorrenciaOriginal.Tipo.Descricao()), "Remessa Registrar");
    // NewTitulo puts the title in the boleto's list itself; the caller gets a pointer to that same
    // entry and does not add it.
    EXPECT_EQ(boleto->ListadeBoletos().IndexOf(t), 0);

    boleto->Cedente().ResponEmissao = tbCliEmite;
    // The trailing blanks are there to show that they are trimmed before the text reaches the
    // title.
    boleto->Banco().SetLocalPagamento(QStringLiteral("Em qualquer banco   "));
    const TRvdTitulo* second = boleto->NewTitulo();
    EXPECT_EQ(second->BancoEmite, 0);
    EXPECT_EQ(S(second->LocalPagamento), "Em qualquer banco");
    EXPECT_EQ(boleto->ListadeBoletos().IndexOf(second), 1);
    EXPECT_EQ(boleto->ListadeBoletos().GetItem(1), second);
}

// The selector needs a boleto as its owner, and the layout behind it is replaced whenever a bank
// is selected.
TEST(BoletoModel, SelectorOwnerAndLayoutLifetime)
{
    rvd::TRvdComponent other;
    // The refusal comes from the constructor, so no selector exists with an owner of another type.
    EXPECT_EQ(S(MessageOf([&] { TRvdBanco banco(&other); })), "Aowner deve ser do tipo TRvdBoleto");

    auto boleto = fixture::Boleto();
    TRvdBanco& banco = boleto->Banco();
    EXPECT_EQ(banco.Numero(), 237);
    EXPECT_EQ(banco.Digito(), 2);
    EXPECT_EQ(S(banco.Nome()), "Bradesco");
    EXPECT_EQ(banco.GetTamanhoMaximoNossoNum(), 11);
    // The selector keeps no size of its own apart from the layout: the value set here is the one
    // that the layout then shows. It is lost with the layout, as the next selection brings the 11
    // back.
    banco.SetTamanhoMaximoNossoNum(15);
    EXPECT_EQ(banco.BancoClass().TamanhoMaximoNossoNum, 15);
    // Selecting the bank again creates its layout afresh.
    banco.SetTipoCobranca(cobBradesco);
    EXPECT_EQ(banco.GetTamanhoMaximoNossoNum(), 11);
    // This type gets no bank name here, and the default place of payment is built from whatever
    // the name is, so it reads "Não definido" as well.
    banco.SetTipoCobranca(cobHSBC);
    EXPECT_EQ(S(banco.Nome()), "Não definido");
    EXPECT_EQ(S(banco.LocalPagamento()), "Pagar preferencialmente nas agencias do Não definido");
}

// Each refused value is followed by a look at the field, which must still hold the last accepted
// one: the setters validate before they store.
TEST(BoletoModel, SettersPadValidateAndRefuse)
{
    auto boleto = fixture::Boleto();
    TRvdCedente& c = boleto->Cedente();
    TRvdTitulo* t = boleto->NewTitulo();

    // The hyphen is dropped and the digits are filled with zeros to the bank's 11: "12-3" becomes
    // "123" and then "00000000123".
    t->SetNossoNumero(QStringLiteral("12-3"));
    EXPECT_EQ(S(t->NossoNumero()), "00000000123");
    // Twelve digits are one too many. They are refused and not cut, since a cut number would name
    // another title.
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero(QStringLiteral("123456789012")); })),
              "Tamanho Máximo do Nosso Número é: 11");
    EXPECT_EQ(S(t->NossoNumero()), "00000000123");

    // A number is filled to two digits, while letters are kept as they are.
    t->SetCarteira(QStringLiteral("9"));
    EXPECT_EQ(S(t->Carteira()), "09");
    t->SetCarteira(QStringLiteral("AB"));
    EXPECT_EQ(S(t->Carteira()), "AB");

    // The accepted codes depend on the bank: the fixture's default is Bradesco, which takes "2"
    // and refuses "3".
    EXPECT_EQ(S(MessageOf([&] { t->SetCodigoMora(QStringLiteral("3")); })),
              "Código de Mora/Juros informado não é permitido para este banco!");
    t->SetCodigoMora(QStringLiteral("2"));
    EXPECT_EQ(S(t->CodigoMora()), "2");
    EXPECT_EQ(S(MessageOf([&] { t->SetCodigoGeracao(QStringLiteral("A")); })), "Código de Geração Inválido!");
    EXPECT_EQ(S(t->CodigoGeracao()), "2");

    // The setter rounds to whole cents, halves upwards. Raw counts ten-thousandths, so 10.125
    // becomes 10.13 and reads 101300, while 10.1249 becomes 10.12 and reads 101200.
    t->SetValorDocumento(rtl::Currency(10.125));
    EXPECT_EQ(t->ValorDocumento().Raw(), 101300);
    t->SetValorDocumento(rtl::Currency(10.1249));
    EXPECT_EQ(t->ValorDocumento().Raw(), 101200);

    // Must be set before the due date, because SetVencimento works out DataProtesto from it. Five
    // calendar days after Friday the 7th is Wednesday the 12th.
    t->DiasDeProtesto = 5;
    t->SetVencimento(fixture::Day(2025, 3, 7)); // a Friday
    EXPECT_DOUBLE_EQ(t->DataProtesto, fixture::Day(2025, 3, 12));
    // Type 1 counts working days: the 10th to the 14th are the five, with the weekend skipped.
    // Changing the type moves nothing until SetVencimento is called again, even with the same
    // date.
    t->TipoDiasProtesto = 1;
    t->SetVencimento(fixture::Day(2025, 3, 7));
    EXPECT_DOUBLE_EQ(t->DataProtesto, fixture::Day(2025, 3, 14));

    // The branch is filled to 4 digits and the account to 7, but an account with a hyphen is not a
    // plain number and stays as typed.
    c.SetAgencia(QStringLiteral("12"));
    EXPECT_EQ(S(c.Agencia()), "0012");
    c.SetConta(QStringLiteral("987"));
    EXPECT_EQ(S(c.Conta()), "0000987");
    c.SetConta(QStringLiteral("98-7"));
    EXPECT_EQ(S(c.Conta()), "98-7");

    // The rightmost 14 (CNPJ) or 11 (CPF) digits, validated and formatted.
    c.SetTipoInscricao(pJuridica);
    // The text has 16 digits; dropping the two leading zeros leaves the 14 of a valid CNPJ.
    c.SetCNPJCPF(QStringLiteral("0011.222.333/0001-81"));
    EXPECT_EQ(S(c.CNPJCPF()), "11.222.333/0001-81");
    EXPECT_EQ(S(MessageOf([&] { c.SetCNPJCPF(QStringLiteral("11222333000182")); })), "CNPJ inválido");
    EXPECT_EQ(S(c.CNPJCPF()), "11.222.333/0001-81");
    // The type chooses between the rules for CPF and CNPJ, so it has to be set before the number.
    c.SetTipoInscricao(pFisica);
    c.SetCNPJCPF(QStringLiteral("12345678909"));
    EXPECT_EQ(S(c.CNPJCPF()), "123.456.789-09");
    EXPECT_EQ(S(MessageOf([&] { c.SetCNPJCPF(QStringLiteral("12345678900")); })), "CPF inválido");
    // Empty text clears the field and skips the validation, so a document can be removed.
    c.SetCNPJCPF(QString());
    EXPECT_TRUE(c.CNPJCPF().isEmpty());
}

// A type is identified by its exact description, accents included, so changing a text breaks code
// that builds the type from it. One built with no text is the first in the list.
TEST(BoletoModel, OccurrenceTypesAreKnownByTheirText)
{
    EXPECT_EQ(S(TRvdTipoOcorrencia().Descricao()), "Remessa Registrar");
    EXPECT_EQ(S(TRvdTipoOcorrencia::Valores().first()), "Remessa Registrar");
    for (const char* text : {"Tipo Ocorrencia Nenhum", "Remessa Baixar", "Remessa Negativação Sem Protesto",
                             "Remessa Dispensar Cobrança de Multa", "Retorno Liquidado"})
        EXPECT_TRUE(TRvdTipoOcorrencia::Existe(QString::fromUtf8(text))) << text;
    // One missing letter is enough for a refusal; there is no fall back to the default type.
    EXPECT_EQ(S(MessageOf([] { TRvdTipoOcorrencia(QStringLiteral("Remessa Baixr")); })),
              "Tipo de ocorrência desconhecido: Remessa Baixr");
}

// The writers always give the asked width in these cases, cutting what is too long, so that a
// field never pushes the next one out of its columns.
TEST(CnabFields, WritersPadCutAndRound)
{
    using namespace rvd::cnab;
    EXPECT_EQ(S(Zeros(42, 5)), "00042");
    // Despite its name, Right keeps the beginning of the text and fills with blanks at the end.
    EXPECT_EQ(S(Right(QStringLiteral("ABCDEF"), 4)), "ABCD");
    EXPECT_EQ(S(Right(QStringLiteral("AB"), 4)), "AB  ");
    // Fills with zeros in front, but cuts at the end: "123456" in 4 positions is "1234" and loses
    // its last digits, so a number must be checked for size before it gets here.
    EXPECT_EQ(S(Left0(QStringLiteral("12"), 4)), "0012");
    EXPECT_EQ(S(Left0(QStringLiteral("123456"), 4)), "1234");
    // Halves of a cent round upwards: 1.005 gives 101. The value passes through Currency, which
    // holds 1.005 exactly, where a double would lie slightly off it.
    EXPECT_EQ(S(Money(rtl::Currency(1.005), 6)), "000101");
    EXPECT_EQ(S(Money(rtl::Currency(1.0049), 6)), "000100");
    EXPECT_EQ(S(DDMMYY(fixture::Now())), "200225");
    EXPECT_EQ(S(DDMMYYYY(fixture::Now())), "20022025");
    EXPECT_EQ(S(HHMMSS(fixture::Now())), "143015");

    QStringList lines{QStringLiteral("FIRST")};
    // A line break inside the text starts another record, and the new records go after those
    // already in the list. Upper case applies to accented letters too, which are kept.
    AppendRecord400(lines, QStringLiteral("ação 1\r\nsegundo"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("FIRST"), QStringLiteral("AÇÃO 1"), QStringLiteral("SEGUNDO")}));

    // Each character gives exactly one, so the columns stay in place. Those with no plain letter
    // get a look-alike or a blank, as the euro sign and the tab do, while the line break passes
    // through.
    EXPECT_EQ(S(StripAccents(QStringLiteral("ÁÉÍÓÚÇãõ Øø×÷Þþß\u20ac\t\r\n"))), "AEIOUCao 00x/bbB  \r\n");
}

// The readers take the line, its number for the message, the first column counted from 1, and then
// the width or the date format.
TEST(CnabFields, ReadersRefuseHostileFields)
{
    using namespace rvd::cnab;
    // Columns 2 to 8 hold digits, 9 to 11 blanks, 12 to 17 a date, 18 to 23 blanks, and 24 to 31
    // digits broken by an "A"; the length is 32.
    const QString line = QStringLiteral("X0001250   150324      31129A12 ");
    EXPECT_EQ(Money(line, 7, 2, 6).Raw(), 12500); // "000125" -> 1,25
    EXPECT_EQ(Money(line, 7, 9, 3).Raw(), 0);     // blanks
    // A blank among digits would shift them: "0  " is no 0, "00000000102 0" no 10,20.
    EXPECT_EQ(S(MessageOf([&] { Money(line, 7, 8, 3); })),
              "Arquivo de retorno inválido: linha 7, colunas 8 a 10: valor \"0  \" não numérico");
    EXPECT_EQ(S(MessageOf([&] { Money(QStringLiteral("00000000102 0"), 2, 1, 13); })),
              "Arquivo de retorno inválido: linha 2, colunas 1 a 13: valor \"00000000102 0\" não numérico");
    EXPECT_EQ(Integer(line, 7, 2, 4), 1);
    EXPECT_DOUBLE_EQ(Date(line, 7, 12, TDateFormat::ddmmyy, 70), fixture::Day(2024, 3, 15));
    EXPECT_DOUBLE_EQ(Date(line, 7, 18, TDateFormat::ddmmyy, 70), 0); // blanks: no date
    EXPECT_EQ(S(MessageOf([&] { Money(line, 7, 27, 5); })),
              "Arquivo de retorno inválido: linha 7, colunas 27 a 31: valor \"29A12\" não numérico");
    EXPECT_EQ(S(MessageOf([&] { Date(line, 3, 1, TDateFormat::ddmmyyyy, 70); })),
              "Arquivo de retorno inválido: linha 3, colunas 1 a 8: data \"X0001250\" não numérico");
    // Columns 30 to 39 go past the end of the 32 characters. That is refused before the content is
    // looked at, so a cut line is not taken for a smaller value.
    EXPECT_EQ(S(MessageOf([&] { Money(line, 4, 30, 10); })),
              "Arquivo de retorno inválido: linha 4, colunas 30 a 39: linha curta");
    // The pivot decides the century of a two-digit year.
    const QString dates = QStringLiteral("010169311399");
    EXPECT_DOUBLE_EQ(Date(dates, 1, 1, TDateFormat::ddmmyy, 70), fixture::Day(2069, 1, 1));
    EXPECT_DOUBLE_EQ(Date(dates, 1, 1, TDateFormat::ddmmyy, 50), fixture::Day(1969, 1, 1));
    // Digits that make no calendar date read as 0, the same as blanks, whereas characters that are
    // not digits are an error. A caller that needs a date has to test for 0.
    EXPECT_DOUBLE_EQ(Date(dates, 1, 7, TDateFormat::ddmmyy, 70), 0); // month 13
}

// Compares the issuer named in a return with the boleto's own. Parts left empty in the case are
// not compared.
TEST(BoletoEngine, ReturnIssuerCheck)
{
    const QString cnpj = QStringLiteral("CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
    const struct {
        const char* agencia;
        const char* conta;
        // When true, branch and account are compared as numbers, so "01234" equals "1234" and the
        // leading zeros of "004567890" do not matter.
        bool numerico;
        const char* documento;
        QString message;
    } cases[] = {
        {"", "", false, "11.222.333/0001-81", QString()},
        {"", "", false, "11444777000161", cnpj},
        {"1234", "2345", false, "", QString()}, // the right end of the issuer's account
        {"1234", "2346", false, "",
         QStringLiteral("Agencia: 1234 \\ Conta: 2346 do arquivo não correspondem aos dados do Cedente!")},
        {"1235", "2345", false, "",
         QStringLiteral("Agencia: 1235 \\ Conta: 2345 do arquivo não correspondem aos dados do Cedente!")},
        {"01234", "004567890", true, "", QString()}, // numbers against the branch and the issuer code
        {"01234", "004567891", true, "",
         QStringLiteral("Agencia: 01234 \\ Conta: 004567891 do arquivo não correspondem aos dados do Cedente!")},
    };
    // With LeCedenteRetorno on, the issuer is to come from the file, so there is nothing to
    // disagree with and the same cases must all pass.
    for (bool fromFile : {false, true}) {
        auto boleto = fixture::Boleto();
        boleto->LeCedenteRetorno = fromFile;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.agencia) + "/" + c.conta + "/" + c.documento);
            const QString message = MessageOf([&] {
                boleto->Banco().BancoClass().CheckReturnIssuer(QString::fromLatin1(c.agencia),
                                                               QString::fromLatin1(c.conta), c.numerico,
                                                               QString::fromLatin1(c.documento));
            });
            // The condition groups as (fromFile or no message) before the question mark. "<no
            // error>" is what MessageOf gives when nothing was thrown.
            EXPECT_EQ(S(message), fromFile || c.message.isEmpty() ? "<no error>" : S(c.message));
        }
    }
}

// Titles at the edges, for every bank with a bar code: a 44-digit code and a 47-digit line that
// check by the published rules and decode to the title's bank, due date and value, or a refusal.
namespace {

// 44 digits whose general digit checks, decoding to the bank, the due date and the value; a line of
// 47 digits whose fields check and that gives the bar code back.
void ExpectReadableBarcode(TRvdBoleto& b, const QString& code, double valor, const QDate& vencimento)
{
    // Factors repeat after 9999, so one factor fits several dates; the decoder needs a day to
    // choose the nearest cycle.
    const QDate hoje(2025, 2, 20);
    ASSERT_EQ(code.size(), 44) << S(code);
    ASSERT_EQ(rvd::OnlyNumber(code), code);
    // The digit is worked out over the other 43, so position 5 is left out.
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
    EXPECT_EQ(code.left(3).toInt(), b.Banco().Numero());
    EXPECT_EQ(febraban::DueFromFactor(code.mid(5, 4).toInt(), hoje), vencimento);
    // The value has 10 digits of cents, which 99,999,999.99 fills completely. Rounding matters, as
    // a product such as 0.01 * 100 need not be exact in a double.
    EXPECT_EQ(code.mid(9, 10).toLongLong(), qRound64(valor * 100));
    const QString line = b.Banco().BuildDigitableLine(code);
    EXPECT_EQ(rvd::OnlyNumber(line).size(), 47) << S(line);
    const febraban::LineCheck check = febraban::VerifyDigitableLine(line);
    EXPECT_TRUE(check.fieldsOk) << S(line);
    EXPECT_EQ(S(check.barcode), S(code));
}

} // namespace

// Both banks run through the same cases, and each case carries a refusal for each bank, because
// they do not agree: carteira "123" is refused by Bradesco and accepted by Sicredi, while "009"
// passes in both.
TEST(BoletoEngine, BarcodesAtTheEdgesCheckAndDecodeOrAreRefused)
{
    const struct {
        const char* nome;
        double valor;
        const char* carteira;
        const char* nosso;
        QDate vencimento;
        const char* recusaBradesco; // empty: a valid code
        const char* recusaSicredi;
    } casos[] = {
        {"0,01", 0.01, "09", "2", QDate(2025, 3, 10), "", ""},
        {"99.999.999,99", 99999999.99, "09", "2", QDate(2025, 3, 10), "", ""},
        {"100.000.000,00", 100000000.00, "09", "2", QDate(2025, 3, 10),
         "Título NF55: valor 100.000.000,00 acima do máximo de um boleto (99.999.999,99)",
         "Título NF55: valor 100.000.000,00 acima do máximo de um boleto (99.999.999,99)"},
        {"-1,00", -1.00, "09", "2", QDate(2025, 3, 10),
         "Título NF55: valor negativo (-1,00) não pode ser cobrado por boleto",
         "Título NF55: valor negativo (-1,00) não pode ser cobrado por boleto"},
        {"carteira of one digit", 150, "9", "2", QDate(2025, 3, 10), "", ""},
        {"carteira of three digits", 150, "009", "2", QDate(2025, 3, 10), "", ""},
        {"carteira of three significant digits", 150, "123", "2", QDate(2025, 3, 10),
         "Título NF55: carteira \"123\" inválida para o Bradesco: são dois dígitos", ""},
        {"no carteira", 150, "", "2", QDate(2025, 3, 10),
         "Título NF55: carteira \"\" inválida para o Bradesco: são dois dígitos", ""},
        {"no nosso número", 150, "09", "", QDate(2025, 3, 10), "Título NF55: sem nosso número não há código de barras",
         "Título NF55: sem nosso número não há código de barras"},
        {"the day before the factor's reset", 150, "09", "2", QDate(2025, 2, 21), "", ""},
        {"the day of the reset", 150, "09", "2", QDate(2025, 2, 22), "", ""},
        {"no due date", 150, "09", "2", QDate(), "", ""},
    };
    for (TRvdTipoCobranca banco : {cobBradesco, cobSicred}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(banco == cobBradesco ? "Bradesco " : "Sicredi ") + c.nome);
            auto b = fixture::Boleto(banco);
            // Sicredi builds its code from other issuer data than the fixture's default, so
            // branch, branch digit and issuer code are set before the title is made.
            if (banco == cobSicred) {
                b->Cedente().SetAgencia(QStringLiteral("0710"));
                b->Cedente().AgenciaDigito = QStringLiteral("05");
                b->Cedente().CodigoCedente = QStringLiteral("12345");
            }
            TRvdTitulo* t = b->NewTitulo();
            t->NumeroDocumento = QStringLiteral("NF55");
            t->DataDocumento = fixture::Day(2025, 2, 20);
            t->SetCarteira(QString::fromLatin1(c.carteira));
            // An empty number means that the setter is not called at all. For Sicredi the number
            // gets a prefix and five digits: "2" becomes "25200002".
            if (*c.nosso)
                t->SetNossoNumero(banco == cobSicred ? QStringLiteral("252%1").arg(c.nosso, 5, QLatin1Char('0'))
                                                     : QString::fromLatin1(c.nosso));
            t->SetVencimento(c.vencimento.isValid() ? rtl::QDateToDateTime(c.vencimento) : 0);
            t->SetValorDocumento(rtl::Currency(c.valor));
            const char* recusa = banco == cobBradesco ? c.recusaBradesco : c.recusaSicredi;
            QString code;
            // The setters stay outside MessageOf, so the refusals in the table are those of
            // BuildBarcode; one thrown by a setter would fail the test.
            const QString message = MessageOf([&] { code = b->Banco().BuildBarcode(*t); });
            if (*recusa) {
                EXPECT_EQ(S(message), recusa);
                continue;
            }
            ASSERT_EQ(S(message), "<no error>");
            ExpectReadableBarcode(*b, code, c.valor, c.vencimento);
        }
    }
}

// The banks added since, with an issuer and a carteira each accepts: the same edges of value, nosso
// número and due date; a carteira of one, two or three digits or none gives a readable bar code or
// a refusal with its message, never a code of another length.
TEST(BoletoEngine, BarcodesAtTheEdgesOfTheOtherBanks)
{
    const struct {
        const char* nome;
        TRvdTipoCobranca banco;
        const char* carteira;
        // Adjusts the issuer to what the bank needs. It runs on a fresh boleto for each case,
        // before the title is created.
        std::function<void(TRvdCedente&)> cedente;
    } bancos[] = {
        {"Banco do Brasil", cobBancoDoBrasil, "17", [](TRvdCedente&) {}},
        {"Itaú", cobItau, "109", [](TRvdCedente&) {}},
        {"Santander", cobSantander, "101", [](TRvdCedente& c) { c.Modalidade = QStringLiteral("101"); }},
        {"Caixa", cobCaixaEconomica, "RG",
         [](TRvdCedente& c) {
             c.CodigoCedente = QStringLiteral("123456");
             c.AgenciaDigito.clear();
         }},
    };
    const struct {
        const char* nome;
        double valor;
        // A null pointer picks the bank's own carteira, while "" sets none at all; the two must
        // not be swapped.
        const char* carteira; // empty: the bank's own
        const char* nosso;
        QDate vencimento;
        const char* recusa; // empty: a readable code; "?": either
    } casos[] = {
        {"0,01", 0.01, nullptr, "2", QDate(2025, 3, 10), ""},
        {"99.999.999,99", 99999999.99, nullptr, "2", QDate(2025, 3, 10), ""},
        {"100.000.000,00", 100000000.00, nullptr, "2", QDate(2025, 3, 10),
         "Título NF55: valor 100.000.000,00 acima do máximo de um boleto (99.999.999,99)"},
        {"-1,00", -1.00, nullptr, "2", QDate(2025, 3, 10),
         "Título NF55: valor negativo (-1,00) não pode ser cobrado por boleto"},
        {"carteira of one digit", 150, "9", "2", QDate(2025, 3, 10), "?"},
        {"carteira of two digits", 150, "17", "2", QDate(2025, 3, 10), "?"},
        {"carteira of three digits", 150, "109", "2", QDate(2025, 3, 10), "?"},
        {"no carteira", 150, "", "2", QDate(2025, 3, 10), "?"},
        {"no nosso número", 150, nullptr, "", QDate(2025, 3, 10),
         "Título NF55: sem nosso número não há código de barras"},
        {"the day before the factor's reset", 150, nullptr, "2", QDate(2025, 2, 21), ""},
        {"the day of the reset", 150, nullptr, "2", QDate(2025, 2, 22), ""},
        {"no due date", 150, nullptr, "2", QDate(), ""},
    };
    for (const auto& banco : bancos) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(banco.nome) + " " + c.nome);
            auto b = fixture::Boleto(banco.banco);
            banco.cedente(b->Cedente());
            // Declared outside the lambda so that it can be seen to stay empty after a refusal.
            QString code;
            // A title the bank cannot carry may be refused as its number is set, or at its bar code.
            const QString message = MessageOf([&] {
                TRvdTitulo* t = b->NewTitulo();
                t->NumeroDocumento = QStringLiteral("NF55");
                t->DataDocumento = fixture::Day(2025, 2, 20);
                t->SetCarteira(QString::fromLatin1(c.carteira ? c.carteira : banco.carteira));
                if (*c.nosso) t->SetNossoNumero(QString::fromLatin1(c.nosso));
                t->SetVencimento(c.vencimento.isValid() ? rtl::QDateToDateTime(c.vencimento) : 0);
                t->SetValorDocumento(rtl::Currency(c.valor));
                code = b->Banco().BuildBarcode(*t);
            });
            // For "?" a refusal is enough if it has a message and leaves no code. If nothing was
            // thrown, the case goes on to the full check below, so a malformed code still fails.
            if (std::string(c.recusa) == "?" && S(message) != "<no error>") {
                EXPECT_FALSE(rtl::Trim(message).isEmpty());
                EXPECT_TRUE(code.isEmpty());
                continue;
            }
            // A named refusal must match in full, so a bank that words or orders its checks
            // differently is noticed.
            if (*c.recusa && std::string(c.recusa) != "?") {
                EXPECT_EQ(S(message), c.recusa);
                continue;
            }
            ASSERT_EQ(S(message), "<no error>");
            ExpectReadableBarcode(*b, code, c.valor, c.vencimento);
        }
    }
}
