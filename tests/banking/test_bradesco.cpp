// Bradesco: the "nosso número" digit, the printed fields and the bar code, which is drawn as
// Interleaved 2 of 5 into a PDF at boleto size and read back with zbarimg.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "platform/report/Barcode.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

namespace {

// The CNAB 400 detail of one title (the second line of the file).
QString Detail400(TRvdBoleto& boleto)
{
    QStringList lines;
    const TRvdBancoClass& layout = boleto.Banco().BancoClass();
    // The header has to be written first: it takes index 0, which puts the detail at index 1. If
    // no detail was added, value(1) returns an empty string and the callers' length or column
    // checks fail.
    layout.WriteHeader400(1, lines);
    layout.WriteDetail400(*boleto.ListadeBoletos()[0], lines);
    return lines.value(1);
}

// A boleto-sized page (a third of A4) with the bar code where the FEBRABAN layout puts it:
// 103 mm long, 13 mm high. Returns what zbarimg reads from the page rendered at 300 dpi.
QString DrawAndRead(const QString& barcode, const QString& dir, int n)
{
    const QString pdf = dir + QStringLiteral("/boleto%1.pdf").arg(n);
    {
        // The inner block matters: leaving it destroys the painter and then the writer, which
        // completes the PDF on disk before pdftoppm opens it.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(210, 99), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        QPainter painter(&writer);
        // At 1200 dpi a millimetre is 1200 / 25.4, about 47.2 device units; after this scaling all
        // sizes below are in millimetres.
        painter.scale(1200 / 25.4, 1200 / 25.4); // millimetres
        TBarcodeOptions options;
        // 44 digits x 9 modules = 396, plus 4 for the start and 5 for the stop, make 405. Each
        // module is then about 0.254 mm, close to 3 pixels at 300 dpi, which keeps narrow and wide
        // bars apart for the scanner.
        options.moduleWidth = 103.0 / 405.0; // 44 digits: start, 44 x 9 modules, stop
        options.barHeight = 13;
        options.background = Qt::white;
        TBarcode code(TBarcodeKind::Interleaved2of5, barcode, options);
        // Errors are returned as text in angle brackets, so the caller's comparison fails and
        // shows the reason.
        if (!code.IsValid()) return QStringLiteral("<invalid: ") + code.ErrorText() + QLatin1Char('>');
        code.Paint(painter, QRectF(10, 75, 103, 13));
    }
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly
    // page<n>.png, the name zbarimg is given below.
    if (!testsupport::PdfToPng({QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile")}, pdf,
                               dir + QStringLiteral("/page%1").arg(n)))
        return QStringLiteral("<pdftoppm failed>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), dir + QStringLiteral("/page%1.png").arg(n)});
    if (!zbar.waitForFinished(30000)) return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

// The weights 2 to 7 repeat from the right over the two carteira digits and the number filled to
// eleven. For 09 and 2 that is 2 x 2 + 9 x 7 = 67. Remainder 1 prints P, remainder 0 prints 0, and
// the others print 11 minus the remainder, so 3 gives 8.
TEST(Bradesco, NossoNumeroDigitAndPrintedFields)
{
    // carteira, number as given, digit, printed field; the remainder of the weighted sum noted
    const struct {
        const char* carteira;
        const char* numero;
        const char* digito;
        const char* campo;
    } cases[] = {
        {"09", "2", "P", "09/00000000002-P"},           // 67 mod 11 = 1
        {"09", "7", "0", "09/00000000007-0"},           // 77 mod 11 = 0
        {"09", "3", "8", "09/00000000003-8"},           // 69 mod 11 = 3
        {"06", "12345678902", "8", "06/12345678902-8"}, // 256 mod 11 = 3
        {"9", "1", "1", "09/00000000001-1"},            // 65 mod 11 = 10: carteira padded to two digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.numero);
        auto boleto = fixture::Boleto();
        TRvdTitulo* t = boleto->NewTitulo();
        t->SetCarteira(QString::fromLatin1(c.carteira));
        t->SetNossoNumero(QString::fromLatin1(c.numero));
        EXPECT_EQ(S(boleto->Banco().BancoClass().NossoNumeroCheckDigit(*t)), c.digito);
        EXPECT_EQ(S(boleto->Banco().FormatNossoNumeroField(*t)), c.campo);
    }
    auto boleto = fixture::Boleto();
    // The account is zero-filled to seven digits, so 12345 with digit 6 prints as 0012345-6.
    EXPECT_EQ(S(boleto->Banco().BancoClass().FormatIssuerCodeField(*boleto->NewTitulo())), "1234-5/0012345-6");
}

TEST(Bradesco, BankAssignsTheNumberOfABankEmittedTitle)
{
    for (const char* numero : {"", "0"}) {
        SCOPED_TRACE(numero);
        auto boleto = fixture::Boleto();
        boleto->Cedente().ResponEmissao = tbBancoEmite;
        TRvdTitulo* t = boleto->NewTitulo();
        t->SetCarteira(QStringLiteral("09"));
        // For the empty case the setter is not called at all, which covers a title whose number
        // was never set; "0" covers one set to zero. Both must look the same in the file.
        if (*numero) t->SetNossoNumero(QString::fromLatin1(numero));
        t->SetVencimento(fixture::Day(2025, 3, 10));
        const QString detail = Detail400(*boleto);
        ASSERT_EQ(detail.size(), 400);
        // Columns 71 to 82 hold the eleven-digit number and its digit. When the bank assigns the
        // number, the digit is zero as well and not computed.
        EXPECT_EQ(S(detail.mid(70, 12)), "000000000000");
        EXPECT_EQ(S(detail.mid(92, 1)), "1"); // the bank prints it
    }
    // The same number issued by the client carries its computed digit.
    auto boleto = fixture::Boleto();
    TRvdTitulo* t = boleto->NewTitulo();
    t->SetCarteira(QStringLiteral("09"));
    t->SetNossoNumero(QStringLiteral("2"));
    EXPECT_EQ(S(Detail400(*boleto).mid(70, 12)), "00000000002P");
}

TEST(Bradesco, BarcodeFieldsDigitsAndScan)
{
    // Checked first, so that a machine without the tools fails here and not later with an empty
    // scan that looks like a bad bar code.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const struct {
        QDate vencimento;
        double valor;
        const char* carteira;
        const char* numero;
        const char* conta;
    } cases[] = {
        {QDate(2025, 3, 10), 150.75, "09", "2", "12345"},
        {QDate(2025, 2, 22), 0.01, "06", "12345678901", "1234567"}, // first day of the new factor cycle
        {QDate(2031, 12, 31), 99999999.99, "09", "7", "987654321"}, // the longest value; account cut to 7
        {QDate(), 10, "26", "55", "7"},                             // no due date: factor 0000
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        auto boleto = fixture::Boleto();
        boleto->Cedente().SetConta(QString::fromLatin1(c.conta));
        TRvdTitulo* t = boleto->NewTitulo();
        t->SetCarteira(QString::fromLatin1(c.carteira));
        t->SetNossoNumero(QString::fromLatin1(c.numero));
        // A zero date stands for a title without a due date, which gives factor 0000.
        t->SetVencimento(c.vencimento.isValid() ? rtl::QDateToDateTime(c.vencimento) : 0);
        t->SetValorDocumento(rtl::Currency(c.valor));

        const QString code = boleto->Banco().BuildBarcode(*t);
        ASSERT_EQ(code.size(), 44) << S(code);
        EXPECT_EQ(S(code.left(4)), "2379");
        // Character 4 is the general digit, so the factor starts at 5. It restarted at 1000 on
        // 22/02/2025; 10/03/2025 is 16 days later and gives 1016.
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        // Ten digits in cents: 150.75 becomes 0000015075. Rounding is needed because the product
        // of a double may fall just beside the whole number.
        EXPECT_EQ(code.mid(9, 10).toLongLong(), qRound64(c.valor * 100));
        EXPECT_EQ(S(code.mid(19, 4)), "1234");
        EXPECT_EQ(S(code.mid(23, 2)), c.carteira);
        EXPECT_EQ(S(code.mid(25, 11)), S(t->NossoNumero()));
        // The account keeps its last seven digits, so 987654321 gives 7654321, and a short one is
        // zero-filled, so 7 gives 0000007.
        EXPECT_EQ(S(code.mid(36, 7)), S(QString::fromLatin1(c.conta).right(7).rightJustified(7, QLatin1Char('0'))));
        EXPECT_EQ(S(code.right(1)), "0");
        // The digit is computed over the other 43 characters, so its own place is left out of the
        // sum.
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

        // The typed line orders the data differently and adds a digit to each field. Taking it
        // apart must give back the same 44 digits.
        const febraban::LineCheck line = febraban::VerifyDigitableLine(boleto->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));

        EXPECT_EQ(S(DrawAndRead(code, dir.path(), n++)), S(code));
    }
}

// A protest date after the due date writes the first code, or 06 if there is none, and the days:
// due + 3 gives 0603. Otherwise movement 31 writes 9999. Otherwise a later write-off date writes
// the second code and the days, 0510. With neither date after the due date both codes go out,
// zero-filled. A kind not in the table is written as it stands.
TEST(Bradesco, Cnab400InstructionAndKindFields)
{
    const rtl::TDateTime due = fixture::Day(2025, 3, 10);
    const struct {
        const char* name;
        const char* instrucao1;
        const char* instrucao2;
        rtl::TDateTime protesto;
        rtl::TDateTime baixa;
        const char* ocorrencia;
        const char* especie;
        const char* instrucoes; // columns 157-160
        const char* kind;       // columns 148-149
    } cases[] = {
        {"protest, no first code", "", "", due + 3, 0, "Remessa Registrar", "DM", "0603", "01"},
        {"protest with its code", "07", "", due + 3, 0, "Remessa Registrar", "NS", "0703", "03"},
        {"protest wins over 31", "", "", due + 3, 0, "Remessa Outras Ocorrencias", "ND", "0603", "11"},
        {"movement 31", "07", "05", 0, due + 10, "Remessa Outras Ocorrencias", "OU", "9999", "99"},
        {"write-off after the due date", "07", "5", 0, due + 10, "Remessa Registrar", "CS", "0510", "04"},
        {"protest date not after the due date", "7", "5", due, due, "Remessa Registrar", "XY", "0705", "XY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto boleto = fixture::Boleto();
        TRvdTitulo* t = boleto->NewTitulo();
        t->SetVencimento(due);
        t->Instrucao1 = QString::fromLatin1(c.instrucao1);
        t->Instrucao2 = QString::fromLatin1(c.instrucao2);
        t->DataProtesto = c.protesto;
        t->DataBaixa = c.baixa;
        t->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QString::fromLatin1(c.ocorrencia));
        t->EspecieDoc = QString::fromLatin1(c.especie);
        const QString detail = Detail400(*boleto);
        // Columns count from 1 and mid counts from 0, so columns 157 to 160 start at 156.
        EXPECT_EQ(S(detail.mid(156, 4)), c.instrucoes);
        EXPECT_EQ(S(detail.mid(147, 2)), c.kind);
    }
}

TEST(Bradesco, Cnab240AccountDigits)
{
    // ContaDigito carries the account digit, and a branch/account digit when it has two characters.
    const struct {
        const char* contaDigito;
        const char* fileHeader71;
        const char* batchHeader72and73;
    } cases[] = {{"5", "5", "5 "}, {"5X", "5", "5X"}, {"", " ", "0 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contaDigito);
        auto boleto = fixture::Boleto();
        boleto->Cedente().ContaDigito = QString::fromLatin1(c.contaDigito);
        const QStringList records = boleto->Banco().BancoClass().WriteHeader240(3).split(QStringLiteral("\r\n"));
        // Both headers come in one string, joined by CR LF without a final one; a trailing break
        // would give a third, empty record.
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].size(), 240);
        EXPECT_EQ(records[1].size(), 240);
        // The file header has room for one digit in column 71 and takes the first character. The
        // batch header takes two, in columns 72 and 73. Without a digit the first stays blank
        // while the second gets a zero.
        EXPECT_EQ(S(records[0].mid(70, 1)), c.fileHeader71);
        EXPECT_EQ(S(records[1].mid(71, 2)), c.batchHeader72and73);
    }
}
