// Banco da Amazônia return files: the occurrence and reason tables of both layouts, hand-built
// CNAB 400 and CNAB 240 returns read into titles with their amounts, dates and reasons, the number
// length the layout keeps afterwards, the issuer taken from the file only when asked, and the
// refusals that leave no title.

#include "RetornoFixture.h"
#include "banking/banks/RvdBancoAmazonia.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace amazonia_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Issuer;
using retorno::Numbered400;
using retorno::Put;
using retorno::Reasons;

// ---- CNAB 400: branch 0123-5, account 00012345-6 -------------------------------------------------

QString Header400(const QString& banco = "003")
{
    // Put takes columns counted from 1 and writes over what the line already holds, so a later
    // call wins where two overlap. This first text fills columns 1 to 19.
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    // Branch 0123 and its digit 5 fill 27 to 31, account 00012345 and its digit 6 fill 32 to 40,
    // and the agreement 004321 fills 41 to 46. The account case of the refusals test overwrites 32
    // to 39 alone.
    l = Put(l, 27, "01235000123456" + QString("004321"));
    // The name differs from the issuer's on purpose: were it copied without being asked for, the
    // comparison of the issuer before and after the reading would show it.
    l = Put(l, 47, QString("OUTRO NOME").leftJustified(30) + banco + "BANCO DA AMAZONIA");
    // Must stay the last step. The bank's name is 17 letters from column 80, so it runs to 96, and
    // the date has to overwrite its last two letters at 95 and 96. The file number follows in 101
    // to 107.
    return Put(l, 95, "200225" + QString("0000042"));
}

// A title of carteira 002, number 00012345678, 150,75 due on 10/03/2025, paid with 153,85 on
// 11/03 and credited on 12/03.
QString Detail400(const QString& ocorrencia, const QString& motivo = "01")
{
    QString l = Put(Blank(400), 1, "1");
    // The title's own reference takes 38 to 62 and the number's eleven digits 63 to 73, with no
    // check digit among them.
    l = Put(l, 38, QString("SEU 1001").leftJustified(25) + "00012345678");
    l = Put(l, 81, motivo);
    // The carteira is at 107, the occurrence at 109, its date at 111 to 116 and the document from
    // 117.
    l = Put(l, 107, "02" + ocorrencia + "110325" + QString("1001/1").leftJustified(10));
    l = Put(l, 147, "100325" + QString("0000000015075"));
    l = Put(l, 176, "120325" + QString("0000180"));
    // 150,75 plus 3,10 of interest makes the 153,85 received. The fee of 1,80 at 182 to 188 is
    // kept apart and is not taken off that sum.
    return Put(l, 254, "0000000015385" + QString("0000000000310"));
}

// The trailer carries nothing but its record type 9, so no total in it can influence what the
// titles receive.
QStringList File400(const QStringList& lines) { return Numbered400(lines, Put(Blank(400), 1, "9")); }

// ---- CNAB 240: document 11.222.333/0001-81, agreement 4321 --------------------------------------

QString Header240(const QString& documento = "11222333000181", const QString& nome = "OUTRO NOME")
{
    QString l = Put(Blank(240), 1, "00300000");
    // Kind of document at 18, the document at 19 to 32, then the agreement padded with zeros to
    // fill 33 to 52.
    l = Put(l, 18, "2" + documento + QString("4321").rightJustified(20, '0'));
    // Branch 123-9 and account 54321-7 differ from those of the issuer and of segment T. The
    // reading still accepts the file, and the values reach the issuer only with LeCedenteRetorno.
    l = Put(l, 53, "001239000000054321" + QString("7"));
    l = Put(l, 73, nome.leftJustified(30));
    return Put(l, 143, "2" + QString("20022025") + "143015" + "000042");
}

// Start of a detail record: bank, lot 0001, record type 3 at column 8, the segment's letter at 14
// and the occurrence at 16 and 17. The caller fills the rest from column 18.
QString Segment(const QString& segmento, const QString& ocorrencia)
{
    return Put(Blank(240), 1, "0030001300001" + segmento + " " + ocorrencia);
}

// One title needs both segments: T brings the number, due date, face value, fee and reason, while
// U brings the interest, the amount received and the dates. In the resulting list the file header
// is entry 0, the lot header 1 and segment T 2, which the refusals test relies on.
QStringList File240(const QString& header = Header240())
{
    QString t = Segment("T", "06");
    // One run from 18 to 96: branch and account to 37, the number in the twenty columns 38 to 57,
    // carteira at 58, document at 59, due date at 74 and face value at 82. Changing the width of
    // one piece moves all those after it.
    t = Put(t, 18,
            "001235000000012345" + QString("6 ") + QString("123456789011").leftJustified(20) + "2" +
                QString("1001/1").leftJustified(15) + "10032025" + "000000000015075");
    t = Put(t, 106, QString("SEU 1001").leftJustified(25));
    t = Put(t, 199, "000000000000180" + QString("01"));
    QString u = Segment("U", "06");
    // Interest at 18 to 32, forty-five zeros up to 77, then the amount received. The 999,99 at 93
    // to 107 is there to be ignored: a reader that took the wrong field would return it instead of
    // 153,85.
    u = Put(u, 18, "000000000000310" + QString(45, '0') + "000000000015385" + "000000000099999");
    // The zeros fill 108 to 137, which puts the occurrence date at 138 and the credit date at 146.
    u = Put(u, 108, QString(30, '0') + "11032025" + "12032025");
    return retorno::Lote240("003", header, Put(Blank(240), 1, "00300011R01  047"), {t, u});
}

// Fixture for reading a return through the boleto. The file name given here is the one that opens
// the message expected for a file of another bank.
class AmazoniaReturn : public retorno::TLeitura {
public:
    AmazoniaReturn() : TLeitura(cobBancoDaAmazonia, "AMAZONIA.RET") {}

    // Sets the branch and agreement that match the hand-built headers. The CNAB 240 test calls it
    // a second time in mid-test, so whatever its second half needs must be set after that call.
    void SetUp() override
    {
        TLeitura::SetUp();
        boleto->Cedente().SetAgencia(QStringLiteral("123"));
        boleto->Cedente().Convenio = QStringLiteral("4321");
    }

    // Fetched through the boleto at each call and not kept, so it also holds after a test has run
    // SetUp again.
    const TRvdBancoClass& Layout() const { return boleto->Banco().BancoClass(); }

    // A boleto of carteira 002 built after the reading: sixteen digits.
    void ExpectSixteenDigits()
    {
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 16);
        // This adds a title to the boleto's list, so the tests check their counts before they call
        // this method.
        TRvdTitulo& t = *boleto->NewTitulo();
        t.SetCarteira(QStringLiteral("2"));
        t.SetNossoNumero(QStringLiteral("5"));
        t.SetVencimento(fixture::Day(2025, 3, 10));
        EXPECT_EQ(S(t.NossoNumero()), "0000000000000005");
        // Characters 28 to 43 of the 44, counted from 1: the number must enter the bar code with
        // the same padding as in the title.
        EXPECT_EQ(S(Layout().BuildBarcode(t).mid(27, 16)), "0000000000000005");
    }
};

} // namespace

// The tables of both layouts: code 03 a refused registration in both, 09 only in CNAB 240, no 85
// and 86; the one reason list, reason 15 of a write-off by layout, no text for what it lacks.
TEST_F(AmazoniaReturn, CodeTablesOfBothLayouts)
{
    // A code the layout lacks becomes "Retorno Outras Ocorrencias", and that type is then
    // described with the text of code 02. So 9 in CNAB 400 ends as "02-Confirmação de Entrada de
    // Título", not as an empty text.
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto;
    } codes[] = {
        {c400, 3, "Retorno Registro Recusado", "03-Comando recusado"},
        {c240, 3, "Retorno Registro Recusado", "03 – Entrada Rejeitada"},
        {c400, 9, "Retorno Outras Ocorrencias", "02-Confirmação de Entrada de Título"},
        {c240, 9, "Retorno Baixa Automatica", "09 – Baixa"},
        {c240, 85, "Retorno Outras Ocorrencias", "02 – Entrada confirmada"},
        {c240, 86, "Retorno Outras Ocorrencias", "02 – Entrada confirmada"},
        {c400, 10, "Retorno Baixa Solicitada", "10-Baixa Solicitada"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        // The layout must be chosen before the lookup, since the same code 3 or 9 gives another
        // result under the other one.
        boleto->LayoutRemessa = c.layout;
        const TRvdTipoOcorrencia tipo = Layout().OccurrenceCodeToType(c.code);
        EXPECT_EQ(S(tipo.Descricao()), c.tipo);
        EXPECT_EQ(S(Layout().OccurrenceDescription(tipo)), c.texto);
        EXPECT_EQ(S(Layout().OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Registro Recusado")))),
                  "03");
        EXPECT_EQ(S(Layout().OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Comando Recusado")))),
                  "02");
    }

    // The text depends on the type as well as on the number: 16 has one under "Retorno Registro
    // Confirmado" but is empty under "Retorno Baixado".
    const struct {
        const char* tipo;
        int code;
        const char* c400;
        const char* c240;
    } reasons[] = {
        {"Retorno Baixa Solicitada", 15, "15-Protestado", "15-Título Excluído"},
        {"Retorno Baixado", 90, "90-Baixa automática", "90-Baixa automática"},
        {"Retorno Debito Em Conta", 0, "00-Solicitada pelo cliente", "00-Solicitada pelo cliente"},
        {"Retorno Liquidado Apos Baixa Ou Nao Registro", 9, "09-Liquidação em cartório", "09-Liquidação em cartório"},
        {"Retorno Registro Confirmado", 16, "16-Por alteração do código do cedente",
         "16-Por alteração do código do cedente"},
        {"Retorno Tipo Cobranca Alterado", 52, "52-Reembolso de título vendor ou descontado",
         "52-Reembolso de título vendor ou descontado"},
        {"Retorno Comando Recusado", 63, "63-DV do nosso número inválido", "63-DV do nosso número inválido"},
        {"Retorno Debito Tarifas", 1, "01-Tarifa de Extrato de Posição", "01-Tarifa de Extrato de Posição"},
        {"Retorno Baixado", 16, "", ""},
        {"Retorno Registro Recusado", 8, "", ""},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(std::string(r.tipo) + " " + std::to_string(r.code));
        const TRvdTipoOcorrencia tipo(QString::fromUtf8(r.tipo));
        // The bare c400 is the layout's enumerator, while r.c400 is the expected text in the table
        // row.
        boleto->LayoutRemessa = c400;
        EXPECT_EQ(S(Layout().RejectionReasonDescription(tipo, r.code)), r.c400);
        boleto->LayoutRemessa = c240;
        EXPECT_EQ(S(Layout().RejectionReasonDescription(tipo, r.code)), r.c240);
    }
}

// The 6-digit variant of an agreement of four: the number from 63-73, the carteira first.
TEST_F(AmazoniaReturn, Cnab400TitlesAndTheLengthAfterwards)
{
    const QString antes = Issuer(boleto->Cedente());
    // Three titles for three paths: a payment, a write-off whose reason 15 is read by the CNAB 400
    // list, and code 09, which this layout does not know and turns into "Retorno Outras
    // Ocorrencias".
    Read(File400({Header400(), Detail400("06"), Detail400("10", "15"), Detail400("09", "00")}));
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 3);
    const TRvdTitulo& t = Titulo(0);
    EXPECT_EQ(S(t.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(t.Carteira()), "002");
    // The eleven digits 00012345678 come out padded to sixteen.
    EXPECT_EQ(S(t.NossoNumero()), "0000000012345678");
    EXPECT_EQ(S(t.SeuNumero), "SEU 1001");
    EXPECT_EQ(S(t.CodigoLiquidacao), "6");
    EXPECT_EQ(S(t.DescricaoLiquidacao), "06-Liquidação Normal");
    EXPECT_EQ(S(Reasons(t)), "01=01-Liquidação normal");
    EXPECT_EQ(S(Date(t.DataOcorrencia) + " " + Date(t.DataCredito) + " " + Date(t.Vencimento())),
              "11/03/2025 12/03/2025 10/03/2025");
    EXPECT_EQ(S(Cents(t.ValorDocumento()) + " " + Cents(t.ValorRecebido) + " " + Cents(t.ValorMoraJuros) + " " +
                Cents(t.ValorDespesaCobranca)),
              "15075 15385 310 180");
    EXPECT_EQ(S(Titulo(1).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Baixa Solicitada");
    EXPECT_EQ(S(Reasons(Titulo(1))), "15=15-Protestado");
    EXPECT_EQ(S(Titulo(2).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Outras Ocorrencias");
    ExpectSixteenDigits();
}

// The document from 19-32; the number from 38, its check digit after it left out; the amount
// received from 78-92.
TEST_F(AmazoniaReturn, Cnab240TitleAndTheLengthAfterwards)
{
    // The file's kind "2" does not reach the issuer either.
    boleto->Cedente().SetTipoInscricao(pFisica);
    const QString antes = Issuer(boleto->Cedente());
    Read(File240());
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
    const TRvdTitulo& t = Titulo(0);
    EXPECT_EQ(S(t.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(t.Carteira()), "002");
    // Columns 38 to 49 hold 123456789011. Its last 1 is the check digit, so 12345678901 remains
    // and is padded to sixteen digits.
    EXPECT_EQ(S(t.NossoNumero()), "0000012345678901");
    EXPECT_EQ(S(Reasons(t)), "01=01-Liquidação normal");
    EXPECT_EQ(S(Cents(t.ValorRecebido) + " " + Cents(t.ValorPago) + " " + Cents(t.ValorMoraJuros)), "15385 0 310");
    EXPECT_EQ(S(Date(t.DataOcorrencia) + " " + Date(t.DataCredito)), "11/03/2025 12/03/2025");
    ExpectSixteenDigits();

    // With LeCedenteRetorno the issuer takes the file's values, a blank name keeping its own.
    SetUp();
    boleto->LeCedenteRetorno = true;
    // Kind and document are made to differ from the file's, so that the replacement shows. Without
    // LeCedenteRetorno another document is refused, as the "another CNPJ" case expects.
    boleto->Cedente().SetTipoInscricao(pFisica);
    boleto->Cedente().SetCNPJCPF(QStringLiteral("52998224725"));
    Read(File240(Header240("11222333000181", "")));
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|11.222.333/0001-81|1|123-9|0054321-7|4567890");
    EXPECT_EQ(S(boleto->Cedente().Convenio), "4321");
}

// Each refusal is checked by its exact text, which names the line and columns where the layout
// reports them.
TEST_F(AmazoniaReturn, RefusalsLeaveNoTitleAndTheIssuerAsItWas)
{
    // A title already in the list must survive the refused reading, hence the count of 1 further
    // down and not 0.
    boleto->NewTitulo();
    boleto->LayoutRemessa = c240;
    // Calls the layout's own reader directly, to reach its check of the header's bank, whose
    // message differs from the one the boleto gives in the "another bank" case.
    auto& layout = dynamic_cast<TRvdBancoAmazonia&>(boleto->Banco().BancoClass());
    EXPECT_EQ(S(MessageOf([&] { layout.ReadReturn240(File240(Put(Header240(), 1, "001"))); })),
              "AMAZONIA.RETnão é um arquivo de retorno do Banco da Amazônia");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);

    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"another bank", File400({Header400("001"), Detail400("06")}),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"another CNPJ", File240(Header240("11444777000161")), "CNPJ\\CPF do arquivo inválido"},
        {"another account", File400({Put(Header400(), 32, "00054321"), Detail400("06")}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 39: Agencia: 0123 \\ Conta: 00054321 do arquivo não "
         "correspondem aos "
         "dados do Cedente!"},
        {"a letter in the number", File400({Header400(), Put(Detail400("06"), 70, "O")}),
         "Arquivo de retorno inválido: linha 2, colunas 63 a 73: nosso número \"0001234O678\" não numérico"},
        {"an \"X\" that is not the number's digit",
         [] {
             QStringList l = File240();
             l[2] = Put(l[2], 38, QString("12345678901X").leftJustified(20));
             return l;
         }(),
         "Arquivo de retorno inválido: linha 3, colunas 38 a 57: dígito \"X\" não confere com o nosso número "
         "\"12345678901\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.lines, c.message);
        // A refused file must leave the number length at sixteen too, or the next boleto built
        // with this layout would be padded wrongly.
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 16);
    }
}

} // namespace amazonia_retorno
