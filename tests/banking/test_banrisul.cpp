// Banrisul: the layout's own values, the two-digit control number, the bar code with its free
// field (re-verified by the FEBRABAN rules and read back with zbarimg from the boleto PDF), the
// printed fields and the bank's code tables.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBanrisul.h"
#include "tests/support/PdfPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace banrisul_boleto {
namespace {

// Branch 0876 without digit, issuer code 305281946.
std::unique_ptr<TRvdBoleto> Banrisul()
{
    auto b = fixture::Boleto(cobBanrisul);
    b->Cedente().SetAgencia(QStringLiteral("0876"));
    b->Cedente().AgenciaDigito.clear();
    b->Cedente().CodigoCedente = QStringLiteral("305281946");
    return b;
}

TRvdTitulo* Titulo(TRvdBoleto& b, const QString& numero, double valor = 150.75,
                   const QDate& vencimento = QDate(2025, 3, 10))
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetNossoNumero(numero);
    t->SetVencimento(rtl::QDateToDateTime(vencimento));
    t->SetValorDocumento(rtl::Currency(valor));
    t->NumeroDocumento = QStringLiteral("1001/1");
    t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA");
    return t;
}

} // namespace

TEST(Banrisul, LayoutValuesAndTheSelector)
{
    auto b = Banrisul();
    const auto* layout = dynamic_cast<const TRvdBanrisul*>(&b->Banco().BancoClass());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(S(layout->Nome), "Banrisul");
    EXPECT_EQ(layout->Numero, 41);
    EXPECT_EQ(layout->Digito, 8);
    EXPECT_EQ(layout->TamanhoMaximoNossoNum, 8);
    EXPECT_EQ(layout->TamanhoAgencia, 4);
    EXPECT_EQ(layout->TamanhoConta, 7);
    EXPECT_EQ(layout->TamanhoCarteira, 1);
    EXPECT_EQ(layout->QtdSegmentosR, 0);
    EXPECT_EQ(S(layout->CodigosMoraAceitos), "01");
    EXPECT_EQ(S(layout->CodigosGeracaoAceitos), "0123456789");
    ASSERT_EQ(layout->OrientacoesBanco.size(), 1);
    EXPECT_EQ(S(layout->OrientacoesBanco.first()),
              "SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200");
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banrisul");
    EXPECT_EQ(S(MessageOf([&] { b->NewTitulo()->SetNossoNumero(QStringLiteral("123456789")); })),
              "Tamanho Máximo do Nosso Número é: 8");
    EXPECT_EQ(S(MessageOf([&] { b->NewTitulo()->SetCodigoMora(QStringLiteral("2")); })),
              "Código de Mora/Juros informado não é permitido para este banco!");
    EXPECT_EQ(TRvdBoleto::BankNumberToTipoCobranca(41), cobBanrisul);
}

// d1 by modulus 10 (weights 2, 1, a product above 9 less 9), d2 by modulus 11 (weights 2 to 7)
// over the digits and d1; a remainder of 1 raises d1 and the step is repeated.
TEST(Banrisul, ControlNumber)
{
    const struct {
        const char* digits;
        const char* control;
    } cases[] = {
        // 1x2 = 2: d1 8; 8x2 + 1x3 = 19, remainder 8: d2 3.
        {"00000001", "83"},
        // 6x2 = 12 -> 3, + 1 = 4: d1 6; 6x2 + 6x3 + 1x4 = 34, remainder 1: d1 7; 36, remainder 3: d2 8.
        {"00000016", "78"},
        // 5x2 = 10 -> 1, 6, 2x2 = 4: 11, d1 9; 9x2 + 5x3 + 6x4 + 2x5 = 67, remainder 1: d1 0; 49,
        // remainder 5: d2 6.
        {"00000265", "06"},
        // 9x2 = 18 -> 9, + 1 = 10: d1 0; 0 + 9x3 + 1x4 = 31, remainder 9: d2 2.
        {"00000019", "02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(S(TRvdBanrisul::ControlNumber(QString::fromLatin1(c.digits))), c.control);
    }
    int d1 = 9;
    EXPECT_EQ(TRvdBanrisul::ControlDigit2(QStringLiteral("00000265"), d1), 6);
    EXPECT_EQ(d1, 0);
    EXPECT_EQ(TRvdBanrisul::Modulo11Remainder(QStringLiteral("000000166"), 7, true), 1);
    EXPECT_EQ(TRvdBanrisul::Modulo11Remainder(QStringLiteral("000000167"), 7, false), 8);
    EXPECT_EQ(TRvdBanrisul::Modulo11Remainder(QStringLiteral("000000166"), 7, false), 0);
    EXPECT_EQ(TRvdBanrisul::Modulo10Digit(QStringLiteral("00000265")), 9);

    auto b = Banrisul();
    EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*Titulo(*b, QStringLiteral("16")))), "00000016.78");
    EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*Titulo(*b, QStringLiteral("265")))), "00000265.06");
}

// K, "1", the branch, the issuer code's first seven digits, the number, "40" and the control
// number of those 23 digits; the general digit by the FEBRABAN rule.
TEST(Banrisul, BarcodesVerifyAndScanFromTheBoletoPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        TRvdResponEmissao emissao;
        const char* numero;
        double valor;
        QDate vencimento;
        const char* barcode;
    } cases[] = {
        {tbCliEmite, "16", 150.75, QDate(2025, 3, 10), "04197101600000150752108763052819000000164022"},
        {tbBancoEmite, "1", 150.75, QDate(2025, 3, 10), "04198101600000150751108763052819000000014078"},
        {tbCliEmite, "265", 99999999.99, QDate(2031, 12, 31), "04198350399999999992108763052819000002654051"},
        // First day of a new factor cycle.
        {tbCliEmite, "12345678", 0.01, QDate(2025, 2, 22), "04195100000000000012108763052819123456784086"},
    };
    QStringList esperados;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        auto b = Banrisul();
        b->Cedente().ResponEmissao = c.emissao;
        TRvdTitulo* t = Titulo(*b, QString::fromLatin1(c.numero), c.valor, c.vencimento);
        const QString code = b->Banco().BuildBarcode(*t);
        EXPECT_EQ(S(code), c.barcode);
        ASSERT_EQ(code.size(), 44);
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        // The free field's last two digits are the control number of its first 23.
        EXPECT_EQ(S(code.mid(42)), S(TRvdBanrisul::ControlNumber(code.mid(19, 23))));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }

    // One PDF for each issuer's way of printing, each code read back from its bars.
    for (const TRvdResponEmissao emissao : {tbCliEmite, tbBancoEmite}) {
        SCOPED_TRACE(int(emissao));
        auto b = Banrisul();
        b->Cedente().Cidade = QStringLiteral("Porto Alegre");
        b->Cedente().ResponEmissao = emissao;
        QStringList impressos;
        for (int i = 0; i < int(std::size(cases)); ++i)
            if (cases[i].emissao == emissao) {
                Titulo(*b, QString::fromLatin1(cases[i].numero), cases[i].valor, cases[i].vencimento);
                impressos << esperados[i];
            }
        TRvdBoletoFCFortes fc;
        fc.NomeArquivo = dir.path() + QStringLiteral("/banrisul%1.pdf").arg(int(emissao));
        QStringList lidos = testsupport::ReadBarcodes(fc.GerarPDF(*b), dir.path());
        lidos.sort();
        impressos.sort();
        EXPECT_EQ(lidos, impressos);
    }
}

TEST(Banrisul, IssuerCodeField)
{
    auto b = Banrisul();
    const TRvdBancoClass& l = b->Banco().BancoClass();
    TRvdTitulo* t = Titulo(*b, QStringLiteral("16"));
    EXPECT_EQ(S(l.FormatIssuerCodeField(*t)), "0876/305281.9.46");
    b->Cedente().AgenciaDigito = QStringLiteral("3");
    EXPECT_EQ(S(l.FormatIssuerCodeField(*t)), "0876-3/305281.9.46");
}

// The bank's tables by layout: a code's type, a type's text (by the type's own code), the letter
// code AB, the reason texts of both layouts and the remittance codes read back.
TEST(Banrisul, CodeTablesOfBothLayouts)
{
    auto b = Banrisul();
    const TRvdBancoClass& l = b->Banco().BancoClass();
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto;
    } codes[] = {
        {c240, 999, "Retorno Em Transito", "AB – Cobrança a Creditar (em trânsito)*"},
        {c240, 6, "Retorno Liquidado", "06–Liquidação"},
        {c240, 28, "Retorno Debito Tarifas", "28–Débito de Tarifas/Custo"},
        {c240, 7, "Retorno Outras Ocorrencias", "02–Entrada Confirmada"},
        {c400, 999, "Retorno Em Transito", "Outras ocorrências"},
        {c400, 6, "Retorno Liquidado", "06-Liquidação Normal"},
        {c400, 46, "Retorno Debito Tarifas", "46-Fornecimento de Formulário Pré-Impresso"},
        // 09 and 11 have texts in the bank's list that no type reaches.
        {c400, 9, "Retorno Outras Ocorrencias", "02–Confirmação de entrada"},
        {c400, 11, "Retorno Outras Ocorrencias", "02–Confirmação de entrada"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        b->LayoutRemessa = c.layout;
        const TRvdTipoOcorrencia tipo = l.OccurrenceCodeToType(c.code);
        EXPECT_EQ(S(tipo.Descricao()), c.tipo);
        EXPECT_EQ(S(l.OccurrenceDescription(tipo)), c.texto);
    }
    b->LayoutRemessa = c240;
    EXPECT_EQ(S(l.OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Em Transito")))), "999");
    // A type of the other layout only: its code "02", whose text is the layout's.
    const TRvdTipoOcorrencia soDo400(QStringLiteral("Retorno Liquidado Parcialmente"));
    EXPECT_EQ(S(l.OccurrenceTypeToCode(soDo400)), "02");
    const TRvdTipoOcorrencia semCodigo(QStringLiteral("Retorno Protestado"));
    EXPECT_EQ(S(l.OccurrenceDescription(semCodigo)), "02–Entrada Confirmada");

    const struct {
        const char* tipo;
        const char* code;
        const char* texto;
    } reasons[] = {
        {"Retorno Baixado", "AA", "Baixa por pagamento"},
        {"Retorno Baixado", "00", "00 - Outros Motivos"},
        {"Retorno Baixado", "07", "07 - Outros Motivos"},
        {"Retorno Baixado", "09", "Comandado Banco"},
        {"Retorno Debito Tarifas", "AA", "Tarifa de formulário Pré-Impresso"},
        {"Retorno Debito Tarifas", "11", "Reservado"},
        {"Retorno Liquidado", "AA", "00 - Outros Motivos"},
        {"Retorno Liquidado Apos Baixa Ou Nao Registro", "04", "Compensação Eletrônica"},
        {"Retorno Registro Confirmado", "A4", "Sacado DDA"},
        {"Retorno Registro Confirmado", "04", "04 - Outros Motivos"},
        {"Retorno Registro Recusado", "08", "08-Nosso Número inválido"},
        {"Retorno Registro Recusado", "86", "86-Seu número inválido (para retorno de alteração)"},
        {"Retorno Titulo Em Ser", "97", "Título em cartório"},
        {"Retorno Em Transito", "01", "01 - Outros Motivos"},
    };
    for (const TRvdLayoutRemessa layout : {c400, c240}) {
        b->LayoutRemessa = layout;
        for (const auto& r : reasons) {
            SCOPED_TRACE(std::string(r.tipo) + " " + r.code);
            EXPECT_EQ(S(l.RejectionReasonDescriptionText(TRvdTipoOcorrencia(QString::fromUtf8(r.tipo)),
                                                         QString::fromLatin1(r.code))),
                      r.texto);
        }
    }

    // Every movement code of the CNAB 400 writer above "01" reads back as its occurrence.
    int lidos = 0;
    for (const QString& tipo : TRvdTipoOcorrencia::Valores()) {
        if (!tipo.startsWith(QLatin1String("Remessa"))) continue;
        const QString code = TRvdBanrisul::MovementCode(TRvdTipoOcorrencia(tipo), c400);
        if (code == QLatin1String("01")) continue;
        EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(code.toInt()).Descricao()), S(tipo));
        ++lidos;
    }
    EXPECT_EQ(lidos, 7);
    EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(3).Descricao()), "Remessa Registrar");
    const struct {
        const char* tipo;
        const char* c400;
        const char* c240;
    } movimentos[] = {
        {"Remessa Sustar Protesto", "10", "01"},
        {"Remessa Alterar Numero Dias Protesto", "16", "01"},
        {"Remessa Cancelar Instrucao Protesto Baixa", "01", "18"},
        {"Remessa Cancelar Instrucao Protesto", "01", "19"},
        {"Remessa Outras Ocorrencias", "01", "31"},
        {"Remessa Registrar", "01", "01"},
    };
    for (const auto& m : movimentos) {
        SCOPED_TRACE(m.tipo);
        const TRvdTipoOcorrencia tipo(QString::fromUtf8(m.tipo));
        EXPECT_EQ(S(TRvdBanrisul::MovementCode(tipo, c400)), m.c400);
        EXPECT_EQ(S(TRvdBanrisul::MovementCode(tipo, c240)), m.c240);
    }
}

} // namespace banrisul_boleto
