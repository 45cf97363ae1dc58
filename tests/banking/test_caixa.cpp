// Caixa: the carteira codes, the 17-digit "nosso número" and the three check digits (worked by hand
// from the bank's rule, the sums noted), the printed fields, and bar codes checked against the
// FEBRABAN rules and read back with zbarimg from the printed boleto.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoCaixa.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

namespace caixa {

// The issuer most tests here share. SetAgencia runs after the bank is chosen, and the agency reads
// back as "01234", padded to the five digits of TamanhoAgencia. AgenciaDigito is emptied so that
// nothing the common fixture puts there can reach the fields under test.
inline std::unique_ptr<TRvdBoleto> Boleto()
{
    auto b = fixture::Boleto(cobCaixaEconomica);
    b->Cedente().CodigoCedente = QStringLiteral("123456");
    b->Cedente().SetAgencia(QStringLiteral("1234"));
    b->Cedente().AgenciaDigito.clear();
    return b;
}

// The cast is to a reference, so it throws std::bad_cast if the bank selector ever builds another
// class. A test that calls this therefore also checks the selector. The reference belongs to the
// boleto and must not outlive it.
const TRvdBancoCaixa& Layout(TRvdBoleto& b) { return dynamic_cast<const TRvdBancoCaixa&>(b.Banco().BancoClass()); }

// Compared whole, so the CR LF and the quotes are part of what must stay unchanged.
const QString kCarteiraInvalida = QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");

} // namespace caixa

using caixa::Layout;

TEST(Caixa, ConstructorValuesAndSelector)
{
    auto b = caixa::Boleto();
    const TRvdBancoCaixa& l = Layout(*b);
    EXPECT_EQ(S(l.Nome), "Caixa Economica Federal");
    EXPECT_EQ(l.Numero, 104);
    EXPECT_EQ(l.Digito, 0);
    EXPECT_EQ(l.TamanhoAgencia, 5);
    EXPECT_EQ(l.TamanhoMaximoNossoNum, 15);
    EXPECT_EQ(l.TamanhoCarteira, 2);
    EXPECT_EQ(l.TamanhoConta, 10);
    EXPECT_EQ(l.LayoutVersaoArquivo, 50);
    EXPECT_EQ(l.LayoutVersaoLote, 30);
    EXPECT_EQ(l.QtdRegistrosLote, 0);
    EXPECT_EQ(l.ValorTotalDocs, rtl::Currency());
    // One null string, which is not the same as an empty list: a layout that returned no lines at
    // all would fail here.
    EXPECT_EQ(b->Banco().OrientacoesBanco(), QStringList{QString()});
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Preferencialmente nas Casas Lotéricas até o valor limite");
    EXPECT_EQ(S(b->Cedente().Agencia()), "01234");
}

TEST(Caixa, NumbersDigitsAndPrintedFields)
{
    // Weights 9..2 from the rightmost digit, the remainder modulo 11 is the digit, 10 gives 0.
    const struct {
        // The expected 17 digits are a two-digit code and the number padded to 15. The first digit
        // of the code is 1 for RG and 2 for SR; the second is 1 when the bank issues the boleto
        // and 4 when the client does. So SR issued by the client gives 24.
        const char* carteira;
        TRvdResponEmissao emissao;
        const char* numero;
        const char* completo;
        // The weights start again at 9 after the eighth digit. For 11000000000000123 the right end
        // gives 3*9 + 2*8 + 1*7 = 50, and the two carteira digits fall on weights 2 and 9, adding
        // 11: 61, remainder 6.
        const char* digito;
    } cases[] = {
        {"RG", tbBancoEmite, "123", "11000000000000123", "6"},           // 61 mod 11 = 6
        {"RG", tbCliEmite, "123", "14000000000000123", "1"},             // 67 mod 11 = 1
        {"SR", tbBancoEmite, "4567", "21000000000004567", "3"},          // 190 mod 11 = 3
        {"SR", tbCliEmite, "987654321012345", "24987654321012345", "9"}, // 372 mod 11 = 9
        {"RG", tbCliEmite, "9", "14000000000000009", "0"},               // 98 mod 11 = 10 -> 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.numero);
        auto b = caixa::Boleto();
        b->Cedente().ResponEmissao = c.emissao;
        TRvdTitulo* t = b->NewTitulo();
        t->SetCarteira(QString::fromLatin1(c.carteira));
        t->SetNossoNumero(QString::fromLatin1(c.numero));
        EXPECT_EQ(S(Layout(*b).FullNossoNumero(*t)), c.completo);
        EXPECT_EQ(S(b->Banco().BancoClass().NossoNumeroCheckDigit(*t)), c.digito);
        EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*t)), std::string(c.completo) + "-" + c.digito);
        // The numeric form has to agree with the first two digits of the full number, as both
        // stand for the same carteira and issuer of the boleto.
        EXPECT_EQ(Layout(*b).CarteiraCodeNumber(*t), QString::fromLatin1(c.completo).left(2).toInt());
    }

    // Issuer code: 123456 sums 154, remainder 0; 100008 sums 76, remainder 10 -> 0; 654321 sums
    // 119, remainder 9.
    const struct {
        const char* codigo;
        const char* digito;
        // The printed field shows the agency as 1234, without the zero that pads it to five digits
        // in Agencia(). The digit uses the same weights: 1*4 + 2*5 + 3*6 + 4*7 + 5*8 + 6*9 = 154 =
        // 14*11, hence 0.
        const char* campo;
    } emissores[] = {
        {"123456", "0", "1234/123456-0"}, {"100008", "0", "1234/100008-0"}, {"654321", "9", "1234/654321-9"}};
    for (const auto& e : emissores) {
        SCOPED_TRACE(e.codigo);
        auto b = caixa::Boleto();
        b->Cedente().CodigoCedente = QString::fromLatin1(e.codigo);
        TRvdTitulo* t = b->NewTitulo();
        EXPECT_EQ(S(Layout(*b).IssuerCodeCheckDigit(*t)), e.digito);
        EXPECT_EQ(S(b->Banco().BancoClass().FormatIssuerCodeField(*t)), e.campo);
    }
}

TEST(Caixa, FreeFieldOfAWorkedExample)
{
    auto b = caixa::Boleto();
    b->Cedente().ResponEmissao = tbBancoEmite;
    TRvdTitulo* t = b->NewTitulo();
    t->SetCarteira(QStringLiteral("RG"));
    t->SetNossoNumero(QStringLiteral("123"));
    t->SetVencimento(Day(2025, 3, 10));
    t->SetValorDocumento(rtl::Currency(150.75));
    // Issuer 123456 and its digit 0, then the number 11 000000000000123 interleaved with its
    // carteira digits: 000 1 000 1 000000123. The 24 digits sum 174 with weights 9..2 from the
    // right, 174 mod 11 = 9.
    const QString code = b->Banco().BuildBarcode(*t);
    // Bank, currency, general digit, factor and amount take the first 19 positions, so the free
    // field is the last 25. The 15-digit number is cut into 000, 000 and 000000123, with the first
    // carteira digit after the first group and the second after the next.
    EXPECT_EQ(S(code.mid(19)), "1234560000100010000001239");

    // The same issuer and number issued by the client: 000 1 000 4 000000003 sums 175, remainder
    // 10, so the free-field digit is 0.
    b->Cedente().ResponEmissao = tbCliEmite;
    // No amount is set on this title, since the amount sits before position 19 and can't change
    // the part compared.
    TRvdTitulo* u = b->NewTitulo();
    u->SetCarteira(QStringLiteral("RG"));
    u->SetNossoNumero(QStringLiteral("3"));
    u->SetVencimento(Day(2025, 3, 10));
    EXPECT_EQ(S(b->Banco().BuildBarcode(*u).mid(19)), "1234560000100040000000030");
}

TEST(Caixa, AnyOtherCarteiraIsRefused)
{
    // The values probe an exact, case-sensitive match: a numeric code, a valid code with a letter
    // added, lower case and an empty string are refused like an unknown code.
    for (const char* carteira : {"CS", "", "11", "RGX", "rg"}) {
        SCOPED_TRACE(carteira);
        auto b = caixa::Boleto();
        TRvdTitulo* t = b->NewTitulo();
        t->SetCarteira(QString::fromLatin1(carteira));
        // Number, due date and amount are valid, so the carteira is the one thing left to refuse.
        // SetCarteira itself accepts the value; the refusal comes when a number, bar code or
        // record is built from it.
        t->SetNossoNumero(QStringLiteral("123"));
        t->SetVencimento(Day(2025, 3, 10));
        t->SetValorDocumento(rtl::Currency(10));
        const TRvdBancoCaixa& l = Layout(*b);
        EXPECT_EQ(MessageOf([&] { l.CarteiraCode(*t); }), caixa::kCarteiraInvalida);
        EXPECT_EQ(MessageOf([&] { l.FullNossoNumero(*t); }), caixa::kCarteiraInvalida);
        EXPECT_EQ(MessageOf([&] { l.NossoNumeroCheckDigit(*t); }), caixa::kCarteiraInvalida);
        EXPECT_EQ(MessageOf([&] { l.BuildBarcode(*t); }), caixa::kCarteiraInvalida);
        EXPECT_EQ(MessageOf([&] { l.FormatNossoNumeroField(*t); }), caixa::kCarteiraInvalida);
        EXPECT_EQ(MessageOf([&] { l.WriteDetail240(*t); }), caixa::kCarteiraInvalida);
        QStringList lines;
        EXPECT_EQ(MessageOf([&] { l.WriteDetail400(*t, lines); }), caixa::kCarteiraInvalida);
        // The refusal must come before a record is appended, otherwise the caller's list would
        // keep half a title.
        EXPECT_TRUE(lines.isEmpty());
    }
    // Sixteen digits do not fit.
    auto b = caixa::Boleto();
    TRvdTitulo* t = b->NewTitulo();
    // Here the setter refuses, at once, while a bad carteira waits until it is used. The limit is
    // the layout's TamanhoMaximoNossoNum.
    EXPECT_EQ(MessageOf([&] { t->SetNossoNumero(QStringLiteral("1234567890123456")); }),
              QStringLiteral("Tamanho Máximo do Nosso Número é: 15"));
}

TEST(Caixa, BarcodesVerifyAndScanFromTheBoletoPdf)
{
    // A missing zbarimg fails the test instead of skipping it, so a machine without the tool can't
    // pass unnoticed.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto b = caixa::Boleto();
    b->Cedente().Cidade = QStringLiteral("Curitiba");
    const struct {
        QDate vencimento;
        double valor;
        const char* carteira;
        const char* numero;
    } cases[] = {
        {QDate(2025, 3, 10), 150.75, "RG", "123"},
        {QDate(2025, 2, 22), 0.01, "SR", "987654321012345"}, // first day of the new factor cycle
        {QDate(2031, 12, 31), 99999999.99, "RG", "9"},
    };
    QStringList esperados;
    for (const auto& c : cases) {
        // The three titles go into the same boleto object, so a single PDF carries their bar
        // codes.
        TRvdTitulo* t = b->NewTitulo();
        t->SetCarteira(QString::fromLatin1(c.carteira));
        t->SetNossoNumero(QString::fromLatin1(c.numero));
        t->SetVencimento(rtl::QDateToDateTime(c.vencimento));
        t->SetValorDocumento(rtl::Currency(c.valor));
        t->DataDocumento = Day(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("1234");
        t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA");

        const QString code = b->Banco().BuildBarcode(*t);
        SCOPED_TRACE(S(code));
        ASSERT_EQ(code.size(), 44);
        EXPECT_EQ(S(code.left(4)), "1049");
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        // The amount is in cents, 150.75 giving 0000015075. The product is rounded because a
        // double such as 99999999.99 times 100 may fall just under the whole number.
        EXPECT_EQ(code.mid(9, 10).toLongLong(), qRound64(c.valor * 100));
        // The general digit sits in the fifth position and covers the other 43, so it is cut out
        // before the digit is worked out again.
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    esperados.sort();

    TRvdBoletoFCFortes fc;
    fc.NomeArquivo = dir.path() + QStringLiteral("/caixa.pdf");
    const QString pdf = fc.GerarPDF(*b);
    ASSERT_TRUE(testsupport::PdfToPng({"-r", "300", "-gray"}, pdf, dir.path() + "/p"));
    QStringList lidos;
    for (const QString& png : QDir(dir.path()).entryList({"p*.png"}, QDir::Files, QDir::Name)) {
        QProcess zbar;
        // The order of the options matters: first every symbology is switched off, then
        // interleaved 2 of 5 alone is switched on, so nothing else on the page is read as a code.
        // With --raw the output is the digits without the symbology's name.
        zbar.start(QStringLiteral("zbarimg"),
                   {"--quiet", "--raw", "-Sdisable", "-Si25.enable", dir.path() + "/" + png});
        // This is false on a timeout and also when the program could not be started.
        ASSERT_TRUE(zbar.waitForFinished(60000));
        for (const QString& l : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            lidos << l.trimmed();
    }
    // Both lists are sorted, so the order of pages and scans doesn't matter. Duplicates stay in,
    // so a code read twice or not at all still breaks the comparison.
    lidos.sort();
    EXPECT_EQ(lidos, esperados);
}
