// Santander: the layout's own values, the "nosso número" digit, the bar code and its free field,
// re-verified by the FEBRABAN rules and read back with zbarimg from the boleto PDF, and the printed
// fields with the bank's carteira names.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoSantander.h"
#include "tests/support/PdfPages.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace santander_boleto {
namespace {

// The fixture's issuer on a Santander account: branch 1234-5, issuer code 4567890, modality 101.
std::unique_ptr<TRvdBoleto> Santander()
{
    auto b = fixture::Boleto(cobSantander);
    b->Cedente().Modalidade = QStringLiteral("101");
    return b;
}

TRvdTitulo* Titulo(TRvdBoleto& b, const QString& numero, double valor = 150.75,
                   const QDate& vencimento = QDate(2025, 3, 10))
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(QStringLiteral("101"));
    t->SetNossoNumero(numero);
    t->SetVencimento(rtl::QDateToDateTime(vencimento));
    t->SetValorDocumento(rtl::Currency(valor));
    t->DataDocumento = fixture::Day(2025, 2, 20);
    t->NumeroDocumento = QStringLiteral("1001/1");
    t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA");
    return t;
}

} // namespace

TEST(Santander, LayoutValuesAndTheSelector)
{
    auto b = Santander();
    const auto* layout = dynamic_cast<const TRvdBancoSantander*>(&b->Banco().BancoClass());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(S(layout->Nome), "Santander");
    EXPECT_EQ(layout->Numero, 33);
    EXPECT_EQ(layout->Digito, 7);
    EXPECT_EQ(layout->TamanhoMaximoNossoNum, 12);
    EXPECT_EQ(layout->TamanhoCarteira, 3);
    EXPECT_EQ(layout->TamanhoConta, 11);
    EXPECT_EQ(layout->TamanhoAgencia, 4);
    EXPECT_EQ(S(MessageOf([&] { b->NewTitulo()->SetNossoNumero(QStringLiteral("1234567890123")); })),
              "Tamanho Máximo do Nosso Número é: 12");
}

// Modulus 11 with weights 2 to 9; remainders 0 and 1 give 0. The free field: "9", the issuer code,
// the number with its digit in 13 positions, the IOF digit "0" and the modality.
TEST(Santander, DigitsAndTheFreeField)
{
    auto b = Santander();
    const struct {
        const char* numero;
        const char* digito;
        const char* campoLivre;
    } cases[] = {
        {"123", "6", "9456789000000000012360101"},          // 3x2 + 2x3 + 1x4 = 16, remainder 5
        {"14", "0", "9456789000000000001400101"},           // remainder 0
        {"6", "0", "9456789000000000000600101"},            // remainder 1
        {"1", "9", "9456789000000000000190101"},            // remainder 2
        {"999999999999", "6", "9456789099999999999960101"}, // 9 x 58 = 522, remainder 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        TRvdTitulo* t = Titulo(*b, QString::fromLatin1(c.numero));
        EXPECT_EQ(S(b->Banco().BancoClass().NossoNumeroCheckDigit(*t)), c.digito);
        const QString code = b->Banco().BuildBarcode(*t);
        ASSERT_EQ(code.size(), 44) << S(code);
        EXPECT_EQ(S(code.left(4)), "0339");
        EXPECT_EQ(S(code.mid(19)), c.campoLivre);
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*t)), S(t->NossoNumero() + " " + c.digito));
    }
    // An issuer code the field cannot hold would name another issuer.
    for (const char* codigo : {"", "12345678", "45A7890"}) {
        SCOPED_TRACE(codigo);
        b->Cedente().CodigoCedente = QString::fromLatin1(codigo);
        EXPECT_EQ(S(MessageOf([&] { b->Banco().BuildBarcode(*Titulo(*b, QStringLiteral("123"))); })),
                  "Título 1001/1: código do cedente \"" + std::string(codigo) +
                      "\" inválido para o Santander: são até 7 dígitos");
    }
    // Without the modality of the agreement (positions 42-44) the bank registers nothing.
    b->Cedente().CodigoCedente = QStringLiteral("4567890");
    for (const char* modalidade : {"", "0", "000"}) {
        SCOPED_TRACE(modalidade);
        b->Cedente().Modalidade = QString::fromLatin1(modalidade);
        EXPECT_EQ(S(MessageOf([&] { b->Banco().BuildBarcode(*Titulo(*b, QStringLiteral("123"))); })),
                  "Título 1001/1: modalidade da carteira não informada na conta: o Santander não registra o boleto "
                  "sem ela (101, 102, 201...)");
    }
    b->Cedente().Modalidade = QStringLiteral("102");
    EXPECT_EQ(S(b->Banco().BuildBarcode(*Titulo(*b, QStringLiteral("123"))).mid(41)), "102");
}

// The short carteiras print as the bank names them; the title keeps its own.
TEST(Santander, PrintedFieldsLeaveTheTitleAsItWas)
{
    auto b = Santander();
    const TRvdBancoClass& l = b->Banco().BancoClass();
    TRvdTitulo* t = Titulo(*b, QStringLiteral("123"));
    EXPECT_EQ(S(l.FormatIssuerCodeField(*t)), "1234-5/4567890");
    const struct {
        const char* carteira;
        const char* impressa;
    } cases[] = {{"4", "102"}, {"5", "101"}, {"6", "201"}, {"101", "101"}, {"201", "201"}, {"7", "007"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carteira);
        t->SetCarteira(QString::fromLatin1(c.carteira));
        const QString before = t->Carteira();
        EXPECT_EQ(S(l.FormatCarteiraField(*t)), c.impressa);
        b->Banco().FormatNossoNumeroField(*t);
        EXPECT_EQ(t->Carteira(), before);
    }
}

// The bank's tables by layout: a code's type, a type's text (by the type's own code, the layout's
// first), the reason texts and the remittance codes read back.
TEST(Santander, CodeTablesOfBothLayouts)
{
    auto b = Santander();
    const TRvdBancoClass& l = b->Banco().BancoClass();
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto;
    } codes[] = {
        {c240, 6, "Retorno Liquidado", "06-Liquidação"},
        {c240, 17, "Retorno Liquidado Apos Baixa Ou Nao Registro", "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        {c240, 22, "Retorno Retirado De Cartorio", "24-Retirada de Cartório/Manutenção em Carteira"},
        {c400, 17, "Retorno Liquidado Em Cartorio", "17-Liquidado em Cartório"},
        {c400, 19, "Retorno Recebimento Instrucao Protestar", "25-Protestar Título"},
        {c400, 25, "Retorno Recebimento Instrucao Protestar", "25-Protestar Título"},
        {c240, 35, "Retorno Titulo DDA Reconhecido Pagador", "35-Título DDA Reconhecido Pelo Sacado"},
        {c400, 53, "Retorno Titulo DDA Recusado CIP", "53-Título DDA Recusado Pela CIP"},
        {c400, 35, "Retorno Outras Ocorrencias", "02-Entrada Tít.Confirmada"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        b->LayoutRemessa = c.layout;
        const TRvdTipoOcorrencia tipo = l.OccurrenceCodeToType(c.code);
        EXPECT_EQ(S(tipo.Descricao()), c.tipo);
        EXPECT_EQ(S(l.OccurrenceDescription(tipo)), c.texto);
    }
    b->LayoutRemessa = c240;
    EXPECT_EQ(S(l.OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Baixado")))), "02");

    const struct {
        TRvdLayoutRemessa layout;
        const char* tipo;
        int code;
        const char* texto;
    } reasons[] = {
        {c240, "Retorno Registro Recusado", 8, "Nosso numero invalido"},
        {c240, "Retorno Registro Recusado", 99, ""},
        {c240, "Retorno Liquidado", 3, "03-No próprio banco"},
        {c240, "Retorno Baixa Automatica", 7, "07 - Outros Motivos"},
        {c400, "Retorno Liquidado", 1, "001-NOSSO NUMERO NAO NUMERICO"},
        {c400, "Retorno Registro Recusado", 7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
        {c400, "Retorno Registro Recusado", 2, "002 - Outros Motivos"},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(std::string(r.tipo) + " " + std::to_string(r.code));
        b->LayoutRemessa = r.layout;
        EXPECT_EQ(S(l.RejectionReasonDescription(TRvdTipoOcorrencia(QString::fromLatin1(r.tipo)), r.code)), r.texto);
    }

    // Every movement code the writer gives reads back as its occurrence.
    for (const QString& tipo : TRvdTipoOcorrencia::Valores()) {
        if (!tipo.startsWith(QLatin1String("Remessa"))) continue;
        const QString code = TRvdBancoSantander::MovementCode(TRvdTipoOcorrencia(tipo), c240);
        if (code == QLatin1String("01")) continue;
        EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(code.toInt()).Descricao()), S(tipo));
    }
    EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(1).Descricao()), "Remessa Registrar");
}

TEST(Santander, BarcodesVerifyAndScanFromTheBoletoPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto b = Santander();
    b->Cedente().Cidade = QStringLiteral("São Paulo");
    const struct {
        QDate vencimento;
        double valor;
        const char* numero;
    } cases[] = {
        {QDate(2025, 3, 10), 150.75, "123"},
        {QDate(2025, 2, 22), 0.01, "6"}, // first day of a new factor cycle
        {QDate(2031, 12, 31), 99999999.99, "999999999999"},
    };
    QStringList esperados;
    for (const auto& c : cases) {
        TRvdTitulo* t = Titulo(*b, QString::fromLatin1(c.numero), c.valor, c.vencimento);
        t->SetCarteira(QStringLiteral("5"));
        const QString code = b->Banco().BuildBarcode(*t);
        SCOPED_TRACE(S(code));
        ASSERT_EQ(code.size(), 44);
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        EXPECT_EQ(code.mid(9, 10).toLongLong(), qRound64(c.valor * 100));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    esperados.sort();
    TRvdBoletoFCFortes fc;
    fc.NomeArquivo = dir.path() + QStringLiteral("/santander.pdf");
    const QString pdf = fc.GerarPDF(*b);
    QStringList lidos = testsupport::ReadBarcodes(pdf, dir.path());
    lidos.sort();
    EXPECT_EQ(lidos, esperados);
    // The carteira "5" is printed as "101" and stays "005" on every title.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString texto = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral(" 101 "))) << S(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral(" 005 "))) << S(texto);
    for (int i = 0; i < b->ListadeBoletos().Count(); ++i) EXPECT_EQ(S(b->ListadeBoletos()[i]->Carteira()), "005");
}

} // namespace santander_boleto
