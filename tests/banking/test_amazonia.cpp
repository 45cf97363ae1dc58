// Banco da Amazônia: the layout's own values, the length of the "nosso número" by carteira and
// agreement, its check digit over all its digits, the bar code in its two forms (re-verified by
// the FEBRABAN rules and read back with zbarimg from the boleto PDF) and the printed fields.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoAmazonia.h"
#include "tests/support/PdfPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace amazonia_boleto {
namespace {

// Branch 123-5, account 0012345-6, the agreement given.
std::unique_ptr<TRvdBoleto> Amazonia(const QString& convenio)
{
    auto b = fixture::Boleto(cobBancoDaAmazonia);
    b->Cedente().SetAgencia(QStringLiteral("123"));
    b->Cedente().Convenio = convenio;
    b->Cedente().Cidade = QStringLiteral("Belém");
    return b;
}

TRvdTitulo* Titulo(TRvdBoleto& b, const QString& carteira, const QString& numero, double valor, const QDate& vencimento)
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(carteira);
    t->SetNossoNumero(numero);
    t->SetVencimento(rtl::QDateToDateTime(vencimento));
    t->SetValorDocumento(rtl::Currency(valor));
    t->NumeroDocumento = QStringLiteral("1001/1");
    t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA");
    return t;
}

} // namespace

TEST(Amazonia, LayoutValuesTheSelectorAndTheNumberLength)
{
    auto b = Amazonia(QStringLiteral("4321"));
    const auto* layout = dynamic_cast<const TRvdBancoAmazonia*>(&b->Banco().BancoClass());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(S(layout->Nome), "Banco da Amazônia");
    EXPECT_EQ(layout->Numero, 3);
    EXPECT_EQ(layout->Digito, 5);
    EXPECT_EQ(layout->TamanhoMaximoNossoNum, 16);
    EXPECT_EQ(layout->TamanhoConta, 7);
    EXPECT_EQ(layout->TamanhoAgencia, 3);
    EXPECT_EQ(layout->TamanhoCarteira, 3);
    EXPECT_EQ(S(layout->CodigosMoraAceitos), "123");
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banco da Amazônia");
    EXPECT_EQ(TRvdBoleto::BankNumberToTipoCobranca(3), cobBancoDaAmazonia);

    const struct {
        const char* carteira;
        const char* convenio;
        int tamanho;
    } cases[] = {
        {"001", "1234567", 20}, {"002", "4321", 16}, {"002", "12", 16}, {"002", "12345", 10}, {"002", "1234567", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.convenio);
        EXPECT_EQ(
            layout->MaxNossoNumeroLength(QString::fromLatin1(c.carteira), QString(), QString::fromLatin1(c.convenio)),
            c.tamanho);
    }
    TRvdTitulo* t = b->NewTitulo();
    t->SetCarteira(QStringLiteral("2"));
    EXPECT_EQ(S(t->Carteira()), "002");
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero(QStringLiteral("12345678901234567")); })),
              "Tamanho Máximo do Nosso Número é: 16");
    b->Cedente().Convenio.clear();
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero(QStringLiteral("1")); })),
              "Banco da Amazonia requer que o número do convênio seja informado.");
}

// The check digit over the sixteen digits, weights 9 down to 2 from the right: 0 for the remainder
// 0, "X" for 1, else 11 minus it. Carteira "001" carries the branch, the number's last seven digits
// and the due date; the others the branch, the agreement, the sixteen digits and "8".
TEST(Amazonia, DigitsBarcodesAndPrintedFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* carteira;
        const char* numero;
        double valor;
        QDate vencimento;
        const char* digito;
        const char* impresso;
        const char* barcode;
    } cases[] = {
        {"001", "1234567", 150.75, QDate(2025, 3, 10), "", "1234567             ",
         "00391101600000150751235123456710032500000000"},
        // Fewer than seven digits: the bar code still takes seven.
        {"001", "89", 10, QDate(2026, 1, 5), "", "89                  ",
         "00392131700000010001235000008905012600000000"},
        // 1x9 + 0x8 + 9x7 + 8x6 + 7x5 + 6x4 + 5x3 + 4x2 + 3x9 + 2x8 + 1x7 = 252, remainder 10: 1.
        {"002", "12345678901", 200, QDate(2025, 3, 10), "1", "0000012345678901.1",
         "00393101600000200001235432100000123456789018"},
        // 5x9 = 45, remainder 1: "X".
        {"002", "5", 0.01, QDate(2025, 12, 31), "X", "0000000000000005.X",
         "00392131200000000011235432100000000000000058"},
        // 4x9 + 1x8 = 44, remainder 0: "0".
        {"002", "14", 99999999.99, QDate(2031, 12, 31), "0", "0000000000000014.0", ""},
    };
    auto b = Amazonia(QStringLiteral("4321"));
    const auto& layout = dynamic_cast<const TRvdBancoAmazonia&>(b->Banco().BancoClass());
    QStringList esperados;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        TRvdTitulo* t =
            Titulo(*b, QString::fromLatin1(c.carteira), QString::fromLatin1(c.numero), c.valor, c.vencimento);
        if (*c.digito) { EXPECT_EQ(S(layout.NossoNumeroCheckDigit(*t)), c.digito); }
        EXPECT_EQ(S(layout.FormatNossoNumeroField(*t)), c.impresso);
        const QString code = b->Banco().BuildBarcode(*t);
        if (*c.barcode) { EXPECT_EQ(S(code), c.barcode); }
        ASSERT_EQ(code.size(), 44);
        if (t->Carteira() == QLatin1String("001")) {
            // The number as given, the last seven digits, the due date and eight "0".
            EXPECT_EQ(S(t->NossoNumero()), c.numero);
            EXPECT_EQ(S(code.mid(23, 7)), S(QString::fromLatin1(c.numero).rightJustified(7, QLatin1Char('0'))));
            EXPECT_EQ(S(code.mid(30, 6)), S(c.vencimento.toString(QStringLiteral("ddMMyy"))));
            EXPECT_EQ(S(code.right(8)), "00000000");
        }
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    EXPECT_EQ(S(layout.FormatIssuerCodeField(*b->ListadeBoletos()[0])), "123-5 / 12345-6");
    // The digit is printed only with an agreement of four characters.
    b->Cedente().Convenio = QStringLiteral("123");
    EXPECT_EQ(S(layout.FormatNossoNumeroField(*b->ListadeBoletos()[2])), "0000012345678901");
    b->Cedente().Convenio = QStringLiteral("4321");

    TRvdBoletoFCFortes fc;
    fc.NomeArquivo = dir.path() + QStringLiteral("/amazonia.pdf");
    EXPECT_EQ(testsupport::ReadBarcodes(fc.GerarPDF(*b), dir.path()), esperados);
}

} // namespace amazonia_boleto
