// Banestes: the layout's own values, the two check digits of the "nosso número", the free field
// with its own two digits, the bar code (re-verified by the FEBRABAN rules and read back with
// zbarimg from the boleto PDF), the printed fields, the CNAB 240 files it does not have and the
// bank's code tables.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "banking/banks/RvdBancoBanestes.h"
#include "tests/support/PdfPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace banestes_boleto {
namespace {

// Branch 123, account 00000012345-6.
std::unique_ptr<TRvdBoleto> Banestes()
{
    auto b = fixture::Boleto(cobBanestes);
    b->Cedente().SetAgencia(QStringLiteral("123"));
    b->Cedente().Cidade = QStringLiteral("Vitória");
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

const TRvdBancoBanestes& Layout(const TRvdBoleto& b)
{
    return dynamic_cast<const TRvdBancoBanestes&>(b.Banco().BancoClass());
}

} // namespace

TEST(Banestes, LayoutValuesTheSelectorAndCnab240)
{
    auto b = Banestes();
    const TRvdBancoBanestes& layout = Layout(*b);
    EXPECT_EQ(S(layout.Nome), "Banestes");
    EXPECT_EQ(layout.Numero, 21);
    EXPECT_EQ(layout.Digito, 3);
    EXPECT_EQ(layout.TamanhoMaximoNossoNum, 8);
    EXPECT_EQ(layout.TamanhoAgencia, 3);
    EXPECT_EQ(layout.TamanhoConta, 11);
    EXPECT_EQ(layout.TamanhoCarteira, 2);
    EXPECT_EQ(S(b->Cedente().Conta()), "00000012345");
    EXPECT_EQ(S(b->Banco().LocalPagamento()), "Pagar preferencialmente nas agencias do Banestes");
    EXPECT_EQ(TRvdBoleto::BankNumberToTipoCobranca(21), cobBanestes);
    EXPECT_EQ(S(MessageOf([&] { layout.WriteHeader240(1); })),
              "Função GerarRemessa240 não implementada  para o banco Banestes");
    EXPECT_EQ(S(MessageOf([&] { b->Banco().BancoClass().ReadReturn240({}); })),
              "Função LerRetorno240 não implementada  para o banco Banestes");
}

// Modulus 11 with weights 2 to 13 from the right, 0 for the remainders 0 and 1: the first digit
// over the number, the second over the number and the first. The free field: the number, the
// account, the modality ("4" when none), "021", a modulus-10 digit (weights 2, 1) and a
// modulus-11 one (weights 2 to 7 from the right) whose remainder 1 raises the first.
TEST(Banestes, DigitsFreeFieldsAndBarcodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* numero;
        const char* modalidade;
        double valor;
        QDate vencimento;
        const char* digitos;
        const char* barcode;
    } cases[] = {
        // 6x2 + 1x3 = 15, remainder 4: 7; 7x2 + 6x3 + 1x4 = 36, remainder 3: 8.
        {"16", "", 150.75, QDate(2025, 3, 10), "78", "02193101600000150750000001600000012345402194"},
        // The weighted digits sum to 31: 9; the weighted sum 166 leaves 1, so 9 becomes 0 and
        // 148 leaves 5: 6.
        {"8", "", 200, QDate(2025, 12, 31), "68", "02191131200000200000000000800000012345402106"},
        // The issuer's modality stands at the free field's 20th character.
        {"2", "2", 0.01, QDate(2025, 2, 22), "72", "02193100000000000010000000200000012345202177"},
        {"12345678", "", 99999999.99, QDate(2031, 12, 31), "90", "02197350399999999991234567800000012345402136"},
    };
    QStringList esperados;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        auto b = Banestes();
        b->Cedente().Modalidade = QString::fromLatin1(c.modalidade);
        TRvdTitulo* t = Titulo(*b, QString::fromLatin1(c.numero), c.valor, c.vencimento);
        const TRvdBancoBanestes& layout = Layout(*b);
        EXPECT_EQ(S(layout.NossoNumeroCheckDigit(*t)), c.digitos);
        EXPECT_EQ(S(layout.FormatNossoNumeroField(*t)), S(t->NossoNumero()) + "-" + c.digitos);
        const QString code = b->Banco().BuildBarcode(*t);
        EXPECT_EQ(S(code), c.barcode);
        EXPECT_EQ(S(layout.CampoLivre), S(code.mid(19)));
        EXPECT_EQ(S(layout.MontarCampoLivre(*t)), S(code.mid(19)));
        EXPECT_EQ(code.at(19 + 19), c.modalidade[0] ? QLatin1Char(c.modalidade[0]) : QLatin1Char('4'));
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(c.vencimento)));
        const febraban::LineCheck line = febraban::VerifyDigitableLine(b->Banco().BuildDigitableLine(code));
        EXPECT_TRUE(line.fieldsOk);
        EXPECT_EQ(S(line.barcode), S(code));
        esperados << code;
    }
    EXPECT_EQ(S(Layout(*Banestes()).FormatIssuerCodeField(*Titulo(*Banestes(), "1"))), "123/00000012345");

    // The PDF of the titles without modality, each code read back from its bars.
    auto b = Banestes();
    QStringList impressos;
    for (int i = 0; i < int(std::size(cases)); ++i)
        if (!*cases[i].modalidade) {
            Titulo(*b, QString::fromLatin1(cases[i].numero), cases[i].valor, cases[i].vencimento);
            impressos << esperados[i];
        }
    TRvdBoletoFCFortes fc;
    fc.NomeArquivo = dir.path() + QStringLiteral("/banestes.pdf");
    EXPECT_EQ(testsupport::ReadBarcodes(fc.GerarPDF(*b), dir.path()), impressos);
}

// The bank's tables: the four CNAB 240 codes only in that layout, the texts of a type's code, the
// reasons of the four listed types with the bank's spellings, and the movement codes.
TEST(Banestes, CodeTables)
{
    auto b = Banestes();
    const TRvdBancoClass& l = b->Banco().BancoClass();
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto;
    } codes[] = {
        {c400, 6, "Retorno Liquidado", "06-Liquidação"},
        {c400, 9, "Retorno Baixado", "09-Baixa"},
        {c400, 99, "Retorno Remessa Rejeitada", "99-Remessa Rejeitada"},
        {c400, 29, "Retorno Outras Ocorrencias", "02-Entrada Confirmada"},
        {c400, 10, "Retorno Outras Ocorrencias", "02-Entrada Confirmada"},
        {c240, 29, "Retorno Ocorrencias Do Sacado", "29-Ocorrência do Sacado"},
        {c240, 35, "Retorno Desagendamento Debito Automatico",
         "35-Confirmação do Cancelamento do Débito Automático Agendado"},
        {c240, 25, "Retorno Baixa Por Protesto", "25-Protestado e Baixado"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        b->LayoutRemessa = c.layout;
        const TRvdTipoOcorrencia tipo = l.OccurrenceCodeToType(c.code);
        EXPECT_EQ(S(tipo.Descricao()), c.tipo);
        EXPECT_EQ(S(l.OccurrenceDescription(tipo)), c.texto);
    }
    const TRvdTipoOcorrencia sacado(QStringLiteral("Retorno Ocorrencias Do Sacado"));
    b->LayoutRemessa = c240;
    EXPECT_EQ(S(l.OccurrenceTypeToCode(sacado)), "29");
    b->LayoutRemessa = c400;
    EXPECT_EQ(S(l.OccurrenceTypeToCode(sacado)), "02");

    const struct {
        const char* tipo;
        int code;
        const char* texto;
    } reasons[] = {
        {"Retorno Baixado", 15, "TITULO EXCLUIDO"},
        {"Retorno Baixado", 1, "01 - Outros Motivos"},
        {"Retorno Liquidado", 4, "COMPENSAÇÃO ELETRONICA"},
        {"Retorno Registro Recusado", 6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
        {"Retorno Registro Recusado", 19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
        {"Retorno Entrada Rejeitada Carne", 68, "DEBITO AUTOMATICO AGENDADO"},
        {"Retorno Registro Recusado", 69, "69 - Outros Motivos"},
        {"Retorno Tarifa Ocorrencias", 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {"Retorno Tarifa Ocorrencias", 20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
        {"Retorno Registro Confirmado", 1, ""},
    };
    for (const TRvdLayoutRemessa layout : {c400, c240}) {
        b->LayoutRemessa = layout;
        for (const auto& r : reasons) {
            SCOPED_TRACE(std::string(r.tipo) + " " + std::to_string(r.code));
            EXPECT_EQ(S(l.RejectionReasonDescription(TRvdTipoOcorrencia(QString::fromUtf8(r.tipo)), r.code)), r.texto);
        }
    }

    const struct {
        const char* tipo;
        const char* code;
    } movimentos[] = {
        {"Remessa Baixar", "02"},
        {"Remessa Cancelar Instrucao Protesto Baixa", "20"},
        {"Remessa Cancelar Instrucao Protesto", "18"},
        {"Remessa Alterar Numero Controle", "08"},
        {"Remessa Outras Ocorrencias", "31"},
        {"Remessa Registrar", "01"},
        {"Remessa Conceder Desconto", "01"},
    };
    for (const auto& m : movimentos) {
        SCOPED_TRACE(m.tipo);
        EXPECT_EQ(S(TRvdBancoBanestes::MovementCode(TRvdTipoOcorrencia(QString::fromUtf8(m.tipo)))), m.code);
    }
}

} // namespace banestes_boleto
