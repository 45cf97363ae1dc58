// Banco Mercantil: the layout's own values, the modality, the check digit of the full "nosso
// número", the bar code (re-verified by the FEBRABAN rules and read back with zbarimg from the
// boleto PDF), the printed fields, the remittance codes and the files the bank does not have.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoMercantil.h"
#include "tests/support/PdfPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace mercantil_boleto {
namespace {

// Branch 1234-5, issuer code 4567890, carteira 06.
std::unique_ptr<TRvdBoleto> Mercantil(const QString& modalidade)
{
    auto b = fixture::Boleto(cobBancoMercantil);
    b->Cedente().Modalidade = modalidade;
    return b;
}

TRvdTitulo* Titulo(TRvdBoleto& b, const QString& numero, double valor, const QDate& vencimento, double desconto = 0)
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(QStringLiteral("6"));
    t->SetNossoNumero(numero);
    t->SetVencimento(rtl::QDateToDateTime(vencimento));
    t->SetValorDocumento(rtl::Currency(valor));
    t->ValorDesconto = rtl::Currency(desconto);
    t->NumeroDocumento = QStringLiteral("1001/1");
    t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA");
    return t;
}

} // namespace

TEST(Mercantil, LayoutValuesTheSelectorAndTheFilesItHasNot)
{
    auto b = Mercantil(QString());
    const auto* layout = dynamic_cast<const TRvdBancoMercantil*>(&b->Banco().BancoClass());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(S(layout->Nome), "Banco Mercantil");
    EXPECT_EQ(layout->Numero, 389);
    EXPECT_EQ(layout->Digito, 1);
    EXPECT_EQ(layout->TamanhoMaximoNossoNum, 6);
    EXPECT_EQ(layout->TamanhoCarteira, 2);
    EXPECT_EQ(layout->TamanhoAgencia, 4);
    EXPECT_EQ(layout->TamanhoConta, 10);
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banco Mercantil");
    EXPECT_EQ(TRvdBoleto::BankNumberToTipoCobranca(389), cobBancoMercantil);
    EXPECT_EQ(S(MessageOf([&] { b->NewTitulo()->SetNossoNumero(QStringLiteral("1234567")); })),
              "Tamanho Máximo do Nosso Número é: 6");
    EXPECT_EQ(S(MessageOf([&] { layout->WriteHeader240(1); })),
              "Função GerarRemessa240 não implementada  para o banco Banco Mercantil");
    EXPECT_EQ(S(MessageOf([&] { b->Banco().BancoClass().ReadReturn400({}); })),
              "Função LerRetorno400 não implementada  para o banco Banco Mercantil");
    EXPECT_EQ(S(MessageOf([&] { b->Banco().BancoClass().ReadReturn240({}); })),
              "Função LerRetorno240 não implementada  para o banco Banco Mercantil");
    EXPECT_TRUE(layout->OccurrenceDescription(TRvdTipoOcorrencia(QStringLiteral("Retorno Liquidado"))).isEmpty());

    // The movement codes read back as their remittance occurrences; any other code registers.
    int lidos = 0;
    for (const QString& tipo : TRvdTipoOcorrencia::Valores()) {
        if (!tipo.startsWith(QLatin1String("Remessa"))) continue;
        const QString code = TRvdBancoMercantil::MovementCode(TRvdTipoOcorrencia(tipo));
        if (code == QLatin1String("01")) continue;
        EXPECT_EQ(S(layout->RemittanceCodeToOccurrenceType(code.toInt()).Descricao()), S(tipo));
        ++lidos;
    }
    EXPECT_EQ(lidos, 9);
    EXPECT_EQ(
        S(TRvdBancoMercantil::MovementCode(TRvdTipoOcorrencia(QStringLiteral("Remessa Cancelar Instrucao Protesto")))),
        "19");
    EXPECT_EQ(S(layout->RemittanceCodeToOccurrenceType(3).Descricao()), "Remessa Registrar");
}

// The check digit over branch, modality, carteira and number: weights 2 to 9 from the right, 11
// minus the remainder, 0 for the remainders 0 and 1. The bar code: "389", "9", the general digit,
// the factor, the value, the full number, the issuer code and "2" for a discount, else "0".
TEST(Mercantil, DigitsBarcodesAndPrintedFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* modalidade;
        const char* numero;
        double valor;
        QDate vencimento;
        double desconto;
        const char* impresso;
        const char* barcode;
    } cases[] = {
        // "5" is not a modality: "22". 1234 22 06 000123: 3x2 + 2x3 + 1x4 + 6x8 + 2x2 + 2x3 + 4x4 + 3x5
        // + 2x6 + 1x7 = 124, remainder 3: 8.
        {"5", "123", 150.75, QDate(2025, 3, 10), 0, "22060001238", "38993101600000150751234220600012384567890000"},
        // 1234 13 06 045678 with a discount: position 44 "2".
        {"13", "45678", 200, QDate(2025, 12, 31), 5, "13060456783", "38997131200000200001234130604567834567890002"},
        // 1234 22 06 000007: 7x2 + 6x8 + 2x2 + 2x3 + 4x4 + 3x5 + 2x6 + 1x7 = 122, remainder 1: 0.
        {"", "7", 0.01, QDate(2025, 2, 22), 0, "22060000070", ""},
        // 000001: 2 + 48 + 4 + 6 + 16 + 15 + 12 + 7 = 110, remainder 0: 0.
        {"22", "1", 99999999.99, QDate(2031, 12, 31), 0.01, "22060000010", ""},
    };
    QStringList esperados;
    auto b = Mercantil(QString());
    b->Cedente().Cidade = QStringLiteral("Belo Horizonte");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        b->Cedente().Modalidade = QString::fromLatin1(c.modalidade);
        TRvdTitulo* t = Titulo(*b, QString::fromLatin1(c.numero), c.valor, c.vencimento, c.desconto);
        const auto& layout = dynamic_cast<const TRvdBancoMercantil&>(b->Banco().BancoClass());
        EXPECT_EQ(S(layout.FormatNossoNumeroField(*t)), c.impresso);
        EXPECT_EQ(S(layout.FullNossoNumero(*t)), "1234" + std::string(c.impresso));
        EXPECT_EQ(S(layout.FormatIssuerCodeField(*t)), "1234-5/4567890");
        const QString code = b->Banco().BuildBarcode(*t);
        if (*c.barcode) { EXPECT_EQ(S(code), c.barcode); }
        ASSERT_EQ(code.size(), 44);
        EXPECT_EQ(S(code.left(4)), "3899");
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        EXPECT_EQ(S(code.mid(19, 15)), "1234" + std::string(c.impresso));
        EXPECT_EQ(S(code.mid(34, 9)), "456789000");
        EXPECT_EQ(code.at(43), c.desconto > 0 ? QLatin1Char('2') : QLatin1Char('0'));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    // Only the modality's length counts: "13" is written as it stands.
    b->Cedente().Modalidade = QStringLiteral("13");
    EXPECT_EQ(S(dynamic_cast<const TRvdBancoMercantil&>(b->Banco().BancoClass()).Modalidade()), "13");

    // The modalities are the issuer's: the PDF of each title, printed with its own.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        auto um = Mercantil(QString::fromLatin1(cases[i].modalidade));
        um->Cedente().Cidade = QStringLiteral("Belo Horizonte");
        Titulo(*um, QString::fromLatin1(cases[i].numero), cases[i].valor, cases[i].vencimento, cases[i].desconto);
        TRvdBoletoFCFortes fc;
        fc.NomeArquivo = dir.path() + QStringLiteral("/mercantil%1.pdf").arg(i);
        EXPECT_EQ(testsupport::ReadBarcodes(fc.GerarPDF(*um), dir.path()), QStringList{esperados[i]});
    }
}

} // namespace mercantil_boleto
