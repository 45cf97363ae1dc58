// Banco do Brasil: the "nosso número" by agreement length and carteira, its digit, the bar code
// (checked by the FEBRABAN rules and read back by zbarimg from the boleto PDF) and the printed fields.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoBrasil.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

namespace {

// The agreement is set before any title exists, because the length and form of a number are worked
// out from it as soon as the number is set.
std::unique_ptr<TRvdBoleto> Brasil(const QString& convenio)
{
    auto b = fixture::Boleto(cobBancoDoBrasil);
    b->Cedente().Convenio = convenio;
    return b;
}

} // namespace

// The ASSERT on the cast ends the test if the selector gives another class.
TEST(BancoBrasil, SelectorAndConstructorValues)
{
    auto b = Brasil("1234567");
    const TRvdBancoClass& l = b->Banco().BancoClass();
    ASSERT_NE(dynamic_cast<const TRvdBancoBrasil*>(&l), nullptr);
    EXPECT_EQ(l.Numero, 1);
    EXPECT_EQ(l.Digito, 9);
    EXPECT_EQ(S(l.Nome), "Banco do Brasil");
    // Zero because this bank has no single length: MaxNossoNumeroLength works it out from the
    // agreement, the carteira and the number given.
    EXPECT_EQ(l.TamanhoMaximoNossoNum, 0);
    EXPECT_EQ(l.TamanhoConta, 12);
    EXPECT_EQ(l.TamanhoCarteira, 2);
    EXPECT_EQ(S(l.CodigosMoraAceitos), "123");
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banco do Brasil");
    // The account is padded with zeros to TamanhoConta, twelve digits.
    EXPECT_EQ(S(b->Cedente().Conta()), "000000012345");
}

// The first loop checks number, digit and bar code by calculation, the second prints the same
// cases and reads them back. The length follows the agreement: 11 minus 4 leaves 7, 11 minus 6
// leaves 5, and 17 minus 7 leaves 10. An agreement of five digits is padded to six, so 54321 with
// 77 gives 05432100077.
TEST(BancoBrasil, NossoNumeroDigitBarcodeAndFields)
{
    const QDate due(2025, 3, 10);
    // The last 25 digits have three forms. With an 11-digit number they are number, branch 1234,
    // account 00012345 and carteira. With a 7-digit agreement they are six zeros, the 17-digit
    // number and the carteira. The long form of carteira 16 has the agreement, the 17 digits and
    // 21 in place of the carteira.
    const struct {
        const char* convenio;
        const char* carteira;
        const char* numero;
        int tamanho;            // MaxNossoNumeroLength
        const char* completo;   // the full number
        const char* campo;      // the printed field
        const char* campoLivre; // bar code positions 20-44
    } cases[] = {
        // 1*2+2*9+3*8+4*7 + 6*9+5*8 = 166, remainder 1
        {"4321", "18", "56", 7, "43210000056", "43210000056-1", "4321000005612340001234518"},
        // 2*4+3*3+4*2+5*9+6*8+7*7 + 6*9+5*8 = 261, remainder 8
        {"765432", "18", "56", 5, "76543200056", "76543200056-8", "7654320005612340001234518"},
        // Padded to 11 digits, the number keeps its last five (not its first, which are zeros).
        {"765432", "11", "56", 11, "76543200056", "76543200056-8", "7654320005612340001234511"},
        {"7654321", "18", "56", 10, "76543210000000056", "76543210000000056", "0000007654321000000005618"},
        {"7654321", "18", "12345678901234567", 17, "76543218901234567", "76543218901234567",
         "0000007654321890123456718"},
        {"765432", "16", "12345678901234567", 17, "12345678901234567", "12345678901234567",
         "7654321234567890123456721"},
        // Carteira 16: the 17-digit form only for a number given longer than 10 characters; a
        // short one keeps the agreement's form, with branch, account and carteira.
        {"765432", "16", "12345678901", 17, "00000012345678901", "00000012345678901", "7654320000001234567890121"},
        {"765432", "16", "56", 11, "76543200056", "76543200056-8", "7654320005612340001234516"},
        {"765432", "16", "1234567890", 11, "76543267890", nullptr, "7654326789012340001234516"},
        // 72 + 9*9 = 153, remainder 10
        {"4321", "18", "9", 7, "43210000009", "43210000009-X", "4321000000912340001234518"},
        {"54321", "17", "77", 5, "05432100077", nullptr, "0543210007712340001234517"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        // Numbers such as 56 recur in the table, so the trace needs agreement and carteira as well
        // to tell the cases apart.
        SCOPED_TRACE(std::string(c.convenio) + "/" + c.carteira + "/" + c.numero);
        auto b = Brasil(c.convenio);
        const auto& l = dynamic_cast<const TRvdBancoBrasil&>(b->Banco().BancoClass());
        // Asked with the number as typed, since for carteira 16 its length decides: 1234567890
        // gives 11, 12345678901 gives 17.
        EXPECT_EQ(l.MaxNossoNumeroLength(c.carteira, c.numero, c.convenio), c.tamanho);
        TRvdTitulo* t = b->NewTitulo();
        // The carteira has to come before the number, which is refused without it.
        t->SetCarteira(c.carteira);
        t->SetNossoNumero(c.numero);
        t->SetVencimento(rtl::QDateToDateTime(due));
        t->SetValorDocumento(rtl::Currency(150.75));
        EXPECT_EQ(S(t->NossoNumero()).size(), size_t(c.tamanho));
        EXPECT_EQ(S(l.FormatarNossoNumero(*t)), c.completo);
        // A null field marks a case whose printed digit is not checked.
        if (c.campo) { EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*t)), c.campo); }

        const QString code = b->Banco().BuildBarcode(*t);
        ASSERT_EQ(code.size(), 44) << S(code);
        // Bank 001 followed by the currency digit 9.
        EXPECT_EQ(S(code.left(4)), "0019");
        // The general digit stands fifth and is computed over the other 43, so it is cut out
        // before the calculation.
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(due)));
        EXPECT_EQ(S(code.mid(9, 10)), "0000015075");
        EXPECT_EQ(S(code.mid(19)), c.campoLivre);
        // The way back: the bar code rebuilt from the typed line must equal the one the line was
        // made from.
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
    }

    // The landed print draws each title's bar code; zbarimg reads the 44 digits back. The PDF is
    // made title by title, since the agreement belongs to the issuer.
    ASSERT_FALSE(QStandardPaths::findExecutable("zbarimg").isEmpty());
    // One printer serves all the cases, with only its file name changed from one to the next.
    TRvdBoletoFCFortes fc;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        auto b = Brasil(c.convenio);
        TRvdTitulo* t = b->NewTitulo();
        t->SetCarteira(c.carteira);
        t->SetNossoNumero(c.numero);
        t->SetVencimento(rtl::QDateToDateTime(due));
        t->SetValorDocumento(rtl::Currency(150.75));
        t->NumeroDocumento = "1001";
        t->Sacado.NomeSacado = "Maria da Silva";
        // The counter gives each case its own PDF, as the numbers themselves repeat.
        fc.NomeArquivo = dir.path() + QStringLiteral("/bb%1.pdf").arg(n++);
        const QStringList read = testsupport::ReadBarcodes(fc.GerarPDF(*b), dir.path());
        // Comparing whole lists also fails when a page yields no bar code or more than one.
        EXPECT_EQ(read, QStringList{b->Banco().BuildBarcode(*t)});
    }
}

// The checks run when the number is set, not when the file or the print is made, and the agreement
// is asked for before the carteira.
TEST(BancoBrasil, NossoNumeroNeedsTheAgreementAndTheCarteira)
{
    auto b = Brasil("");
    TRvdTitulo* t = b->NewTitulo();
    t->SetCarteira("18");
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero("56"); })),
              "Banco do Brasil requer que o Convênio do Cedente seja informado.");
    b->Cedente().Convenio = "4321";
    // A second title is needed here, as the first already has its carteira.
    TRvdTitulo* semCarteira = b->NewTitulo();
    EXPECT_EQ(S(MessageOf([&] { semCarteira->SetNossoNumero("56"); })),
              "Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
    // Eight digits against the seven that a 4-digit agreement leaves.
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero("12345678"); })), "Tamanho Máximo do Nosso Número é: 7");
}

// The printed account is 12345-6, without the zeros that Conta() carries. Modalidade joins the
// carteira after a slash only once it is filled in.
TEST(BancoBrasil, IssuerAndCarteiraFields)
{
    auto b = Brasil("1234567");
    TRvdTitulo* t = b->NewTitulo();
    t->SetCarteira("17");
    const TRvdBancoClass& l = b->Banco().BancoClass();
    EXPECT_EQ(S(l.FormatIssuerCodeField(*t)), "1234-5/12345-6");
    EXPECT_EQ(S(l.FormatCarteiraField(*t)), "17");
    b->Cedente().Modalidade = "019";
    EXPECT_EQ(S(l.FormatCarteiraField(*t)), "17/019");
}
