// Itaú: the layout's own values, the DAC of the "nosso número" by carteira, the printed fields and
// the bar code, re-verified by the FEBRABAN rules and read back with zbarimg from the boleto PDF.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoItau.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace itau_boleto {
namespace {

// The fixture's issuer on an Itaú account: branch 1234, account 12345, digit 6.
std::unique_ptr<TRvdBoleto> Itau() { return fixture::Boleto(cobItau); }

TRvdTitulo* Titulo(TRvdBoleto& b, const QString& carteira, const QString& numero)
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(carteira);
    t->SetNossoNumero(numero);
    return t;
}

QStringList Barcodes(const QString& pdf, const QString& dir)
{
    QStringList out;
    if (!testsupport::PdfToPng({"-r", "300", "-gray"}, pdf, dir + "/p")) return {"<pdftoppm failed>"};
    for (const QString& png : QDir(dir).entryList({"p*.png"}, QDir::Files, QDir::Name)) {
        QProcess zbar;
        zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Si25.enable", dir + "/" + png});
        if (!zbar.waitForFinished(60000)) return {"<zbarimg did not finish>"};
        for (const QString& l : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            out << l.trimmed();
    }
    out.sort();
    return out;
}

} // namespace

TEST(Itau, LayoutValuesAndTheSelector)
{
    auto b = Itau();
    const auto* layout = dynamic_cast<const TRvdBancoItau*>(&b->Banco().BancoClass());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(S(layout->Nome), "Banco Itau");
    EXPECT_EQ(layout->Numero, 341);
    EXPECT_EQ(layout->Digito, 7);
    EXPECT_EQ(layout->TamanhoMaximoNossoNum, 8);
    EXPECT_EQ(layout->TamanhoAgencia, 4);
    EXPECT_EQ(layout->TamanhoConta, 5);
    EXPECT_EQ(layout->TamanhoCarteira, 3);
    EXPECT_EQ(layout->QtdRegistrosLote, 0);
    EXPECT_EQ(layout->ValorTotalDocs, rtl::Currency());
    EXPECT_TRUE(layout->UltimoCodigoMovimento.isEmpty());
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banco Itau");
    // A carteira given as a number is padded to three digits, a "nosso número" to eight.
    TRvdTitulo* t = Titulo(*b, "9", "42");
    EXPECT_EQ(S(t->Carteira()), "009");
    EXPECT_EQ(S(t->NossoNumero()), "00000042");
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero("123456789"); })), "Tamanho Máximo do Nosso Número é: 8");
}

TEST(Itau, DacByCarteiraAndThePrintedFields)
{
    // The weighted sums (weights 2, 1 from the right, products summed by digits) noted: the DAC
    // is 10 minus the sum's last digit, 0 when that digit is 0.
    const struct {
        const char* carteira;
        const char* numero;
        const char* dac;
        const char* campo;
    } cases[] = {
        {"109", "12345678", "4", "109/12345678-4"}, // branch + account + carteira + number: 86
        {"109", "1", "0", "109/00000001-0"},        // 50: remainder 0
        {"112", "12345678", "5", "112/12345678-5"}, // carteira + number only: 45 (86 would give 8)
        {"112", "6", "0", "112/00000006-0"},        // 10: remainder 0
        {"175", "2", "9", "175/00000002-9"},        // not listed: over the account, 51
        {"AB", "3", "5", " AB/00000003-5"},         // letters count as 0 and keep their weight: 35
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.numero);
        auto b = Itau();
        TRvdTitulo* t = Titulo(*b, c.carteira, c.numero);
        EXPECT_EQ(S(b->Banco().BancoClass().NossoNumeroCheckDigit(*t)), c.dac);
        EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*t)), c.campo);
    }
    auto b = Itau();
    EXPECT_EQ(S(b->Banco().BancoClass().FormatIssuerCodeField(*b->NewTitulo())), "1234/12345-6");
}

TEST(Itau, BarcodesVerifyAndScanFromTheBoletoPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto b = Itau();
    b->Cedente().Cidade = "São Paulo";
    const struct {
        QDate vencimento;
        double valor;
        const char* carteira;
        const char* numero;
        const char* campoLivre;
    } cases[] = {
        {QDate(2025, 3, 10), 150.75, "109", "12345678", "1091234567841234123456000"},
        {QDate(2025, 2, 22), 0.01, "112", "6", "1120000000601234123456000"}, // first day of a new factor cycle
        {QDate(2031, 12, 31), 99999999.99, "175", "2", "1750000000291234123456000"},
    };
    QStringList esperados;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carteira);
        TRvdTitulo* t = Titulo(*b, c.carteira, c.numero);
        t->SetVencimento(rtl::QDateToDateTime(c.vencimento));
        t->SetValorDocumento(rtl::Currency(c.valor));
        t->DataDocumento = fixture::Day(2025, 2, 20);
        t->NumeroDocumento = "1001/1";
        t->Sacado.NomeSacado = "MARIA DA SILVA";
        t->Sacado.CNPJCPF = "52998224725";
        const QString code = b->Banco().BuildBarcode(*t);
        ASSERT_EQ(code.size(), 44) << S(code);
        EXPECT_EQ(S(code.left(4)), "3419");
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        EXPECT_EQ(code.mid(9, 10).toLongLong(), qRound64(c.valor * 100));
        EXPECT_EQ(S(code.mid(19)), c.campoLivre);
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    esperados.sort();
    TRvdBoletoFCFortes fc;
    fc.NomeArquivo = dir.path() + "/itau.pdf";
    EXPECT_EQ(Barcodes(fc.GerarPDF(*b), dir.path()), esperados);

    // A carteira that is not three digits makes no bar code, rather than a shifted one.
    TRvdTitulo* t = Titulo(*b, "AB", "3");
    t->SetVencimento(fixture::Day(2025, 3, 10));
    t->SetValorDocumento(rtl::Currency(10));
    EXPECT_NE(MessageOf([&] { b->Banco().BuildBarcode(*t); }).indexOf("campo livre"), -1);
}

} // namespace itau_boleto
