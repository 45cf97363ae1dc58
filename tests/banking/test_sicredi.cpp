// Sicredi: the "nosso número" with the year and its digit, the bar code, the remittance names and
// the CNAB 400 and CNAB 240 records, checked field by field at the bank's published columns.

#include "BoletoFixture.h"
#include "Febraban.h"
#include "banking/RvdBoletoFC.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

namespace {

// Cooperative 0710, service point 05, issuer code 12345.
std::unique_ptr<TRvdBoleto> Sicredi()
{
    auto b = fixture::Boleto(cobSicred);
    TRvdCedente& c = b->Cedente();
    c.SetAgencia(QStringLiteral("0710"));
    // AgenciaDigito holds the two-digit service point for this bank, not a check digit; it enters
    // the number's digit and the bar code.
    c.AgenciaDigito = QStringLiteral("05");
    c.CodigoCedente = QStringLiteral("12345");
    return b;
}

// Adds a title to the boleto, which keeps it in its list; the pointer is for further changes and
// must not be deleted by the caller.
TRvdTitulo* Titulo(TRvdBoleto& b, int sequencia, rtl::TDateTime documento = fixture::Day(2019, 5, 10))
{
    TRvdTitulo* t = b.NewTitulo();
    t->DataDocumento = documento;
    // Year, generation code 2 and five digits of sequence: 2019 and 123 give "19200123". A
    // sequence above 99999 would make nine characters and be refused, as the limit is eight.
    t->SetNossoNumero(rtl::FormatDateTime(QStringLiteral("yy"), documento) + QStringLiteral("2") +
                      QString::number(sequencia).rightJustified(5, QLatin1Char('0')));
    t->SetVencimento(fixture::Day(2025, 3, 10));
    t->SetValorDocumento(rtl::Currency(150));
    t->NumeroDocumento = QStringLiteral("NF55");
    // The accents are deliberate test data: CNAB 400 is expected to drop them and write JOSE
    // ACOUGUE.
    t->Sacado.NomeSacado = QStringLiteral("José Açougue");
    t->Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
    t->Sacado.Logradouro = QStringLiteral("Rua A");
    t->Sacado.Numero = QStringLiteral("10");
    t->Sacado.Bairro = QStringLiteral("Centro");
    t->Sacado.Cidade = QStringLiteral("Canoas");
    t->Sacado.UF = QStringLiteral("RS");
    t->Sacado.CEP = QStringLiteral("92010-000");
    return t;
}

// A stretch of a record: first column counted from 1, width in characters, and the expected text
// with its padding, which must be exactly that wide.
struct Field {
    int col;
    int width;
    const char* text;
};

// Converts the column to a zero-based position. A record too short yields a shorter piece, so it
// fails the comparison instead of reading past the end.
void ExpectFields(const QString& record, std::initializer_list<Field> fields)
{
    for (const Field& f : fields)
        EXPECT_EQ(S(record.mid(f.col - 1, f.width)), f.text) << "columns " << f.col << "-" << f.col + f.width - 1;
}

// Builds the records in memory with file number 7. Header, details and trailer append to the same
// list in file order, and one title may add several records.
QStringList Records400(TRvdBoleto& b)
{
    b.LayoutRemessa = c400;
    QStringList lines;
    const TRvdBancoClass& layout = b.Banco().BancoClass();
    layout.WriteHeader400(7, lines);
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) layout.WriteDetail400(*b.ListadeBoletos()[i], lines);
    layout.WriteTrailer400(lines);
    return lines;
}

// Here the layout returns text, and one piece may hold several records parted by line breaks.
// Joining and splitting again gives one entry per record.
QStringList Records240(TRvdBoleto& b)
{
    b.LayoutRemessa = c240;
    QStringList parts;
    const TRvdBancoClass& layout = b.Banco().BancoClass();
    parts << layout.WriteHeader240(7);
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) parts << layout.WriteDetail240(*b.ListadeBoletos()[i]);
    // The trailer is built from the pieces before it, so it must come after the details for its
    // counts to be right.
    parts << layout.WriteTrailer240(parts);
    return parts.join(QStringLiteral("\r\n")).split(QStringLiteral("\r\n"));
}

} // namespace

TEST(Sicredi, PrintedFieldsAndPaymentPlace)
{
    auto b = Sicredi();
    TRvdTitulo* t = Titulo(*b, 37, fixture::Day(2024, 7, 1));
    EXPECT_EQ(S(t->NossoNumero()), "24200037");
    // Branch, service point and issuer code, parted by dots.
    EXPECT_EQ(S(b->Banco().BancoClass().FormatIssuerCodeField(*t)), "0710.05.12345");
    EXPECT_EQ(S(t->LocalPagamento), "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
    // Generation code 1 is refused for a number built here; the titles in these tests carry 2.
    EXPECT_EQ(S(MessageOf([&] { t->SetCodigoGeracao(QStringLiteral("1")); })), "Código de Geração Inválido!");
    // Nine digits, one over the limit: the check digit must not be passed in with the number.
    EXPECT_EQ(S(MessageOf([&] { t->SetNossoNumero(QStringLiteral("242000371")); })),
              "Tamanho Máximo do Nosso Número é: 8");
}

namespace {

// Titles of 150,00 due on 10/03/2025 (factor 1016), written on 10/05/2019 with generation code 2,
// for cooperative `agencia`, service point 05 and issuer code 12345. The number's digit is worked
// by hand over agencia + "05" + "12345" + "19" + "2" + the sequence, weights 2 to 9 from the
// right; for 0710 and 00123: 6+6+4+0+0+14+72+9+10+12+12+10+6+35+0+0+2+21+0 = 219, remainder 10,
// digit 1. The free field's last digit likewise over positions 20 to 43, the general digit at 5
// by the FEBRABAN rule, the line's three field digits by modulus 10.
struct TCasoCodigo {
    const char* caso;
    const char* agencia;
    // Empty means the usual registered collection. "3" changes the first digit of the free field
    // from 1 to 3 and the CNAB 400 form from A to C.
    const char* modalidade;
    int sequencia;
    const char* campo;
    const char* barras;
    const char* linha;
    // Expected at column 2 of the CNAB 400 detail.
    const char* forma400;
};

// The first four rows differ only in the sequence. Against the sum of 219 for 123, sequences 3, 9
// and 4 give 209, 221 and 211: remainders 0, 1 and 2, so digits 0, 0 and 9. Remainders 0 and 1
// both give 0, since 11 less the remainder would not fit in one digit.
const TCasoCodigo kCodigos[] = {
    {"remainder 10", "0710", "", 123, "19/200123-1", "74893101600000150001119200123107100512345102",
     "74891.11927 00123.107104 05123.451022 3 10160000015000", "A"},
    {"remainder 0", "0710", "", 3, "19/200003-0", "74898101600000150001119200003007100512345107",
     "74891.11927 00003.007101 05123.451071 8 10160000015000", "A"},
    {"remainder 1", "0710", "", 9, "19/200009-0", "74896101600000150001119200009007100512345103",
     "74891.11927 00009.007105 05123.451030 6 10160000015000", "A"},
    {"remainder 2", "0710", "", 4, "19/200004-9", "74893101600000150001119200004907100512345102",
     "74891.11927 00004.907101 05123.451022 3 10160000015000", "A"},
    // The letter counts 0 in the digit and drops out of the bar code's branch; the free field's
    // remainder is 1, its digit 0.
    {"a branch with a letter", "71A", "", 123, "19/200123-1", "74894101600000150001119200123100710512345100",
     "74891.11927 00123.100711 05123.451006 4 10160000015000", "A"},
    {"collection without registration", "0710", "3", 123, "19/200123-1", "74892101600000150003119200123107100512345106",
     "74893.11923 00123.107104 05123.451063 2 10160000015000", "C"},
};

std::unique_ptr<TRvdBoleto> SicrediDe(const TCasoCodigo& c)
{
    auto b = Sicredi();
    b->Cedente().SetAgencia(QString::fromLatin1(c.agencia));
    b->Cedente().Modalidade = QString::fromLatin1(c.modalidade);
    return b;
}

// Works out the free field's digit apart from the layout. Weights run 2 to 9 from the right and
// start over. For the first row the sum is 306, remainder 9, digit 2. The input must be digits
// only, as digitValue gives -1 for anything else.
int FreeFieldDigit(const QString& positions20to43)
{
    int soma = 0, peso = 2;
    for (qsizetype i = positions20to43.size() - 1; i >= 0; --i) {
        soma += positions20to43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma % 11 <= 1 ? 0 : 11 - soma % 11;
}

} // namespace

TEST(Sicredi, DigitsBarcodesAndLinesByHand)
{
    for (const TCasoCodigo& c : kCodigos) {
        SCOPED_TRACE(c.caso);
        auto b = SicrediDe(c);
        TRvdTitulo* t = Titulo(*b, c.sequencia);
        EXPECT_EQ(S(b->Banco().FormatNossoNumeroField(*t)), c.campo);
        const QString code = b->Banco().BuildBarcode(*t);
        EXPECT_EQ(S(code), c.barras);
        // The general digit sits at position 5 and is worked out over the other 43, so it is cut
        // out before the check.
        EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
        EXPECT_EQ(S(code.mid(5, 4)), S(febraban::Factor(QDate(2025, 3, 10))));
        // The last of the 44 positions checks the 24 before it, which start at position 20.
        EXPECT_EQ(code.at(43).digitValue(), FreeFieldDigit(code.mid(19, 24)));
        const QString line = b->Banco().BuildDigitableLine(code);
        EXPECT_EQ(S(line), c.linha);
        // Takes the typed line apart again: its field digits must hold and it must lead back to
        // the same 44 digits.
        const febraban::LineCheck check = febraban::VerifyDigitableLine(line);
        EXPECT_TRUE(check.fieldsOk);
        EXPECT_EQ(S(check.barcode), S(code));
        // Index 1 is the first detail, after the header. value() returns an empty string if that
        // record is absent, so the check fails without a crash.
        EXPECT_EQ(S(Records400(*b).value(1).mid(1, 1)), c.forma400);
    }
}

// zbarimg reads each bar code back from the boleto's PDF as the 44 digits above.
TEST(Sicredi, BarcodesDecodeFromTheBoletoPdf)
{
    // The PDFs and page images live here and are removed when the object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const TCasoCodigo& c : kCodigos) {
        SCOPED_TRACE(c.caso);
        auto b = SicrediDe(c);
        TRvdTitulo* t = Titulo(*b, c.sequencia);
        t->DataProcessamento = t->DataDocumento;
        t->EspecieDoc = QStringLiteral("DM");
        TRvdBoletoFCFortes fc;
        fc.LayOut = lPadrao;
        // A new number for each case keeps one case from reading the file or images of another.
        fc.NomeArquivo = dir.path() + QStringLiteral("/b%1.pdf").arg(++n);
        const QString pdf = fc.GerarPDF(*b);
        const QString pasta = dir.path() + QStringLiteral("/p%1").arg(n);
        ASSERT_TRUE(QDir().mkpath(pasta));
        // The list must hold exactly one code: a missing symbol fails, and so does a second one.
        EXPECT_EQ(testsupport::ReadBarcodes(pdf, pasta), QStringList{QString::fromLatin1(c.barras)});
    }
}

TEST(Sicredi, RemittanceNamesOfTheDay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto b = Sicredi();
    // The name depends on the day, so the clock is fixed. October is written as the letter O,
    // giving 12345, O and 05.
    b->Clock = [] { return fixture::Day(2025, 10, 5) + rtl::EncodeTime(9, 0, 0, 0); };
    b->DirArqRemessa = dir.path();
    b->LayoutRemessa = c400;
    Titulo(*b, 123);
    // The extension counts the files of the day: crm for the first, rm2 to rm9 for the next eight
    // and rm0 for the tenth.
    const QStringList expected = {"12345O05.crm", "12345O05.rm2", "12345O05.rm3", "12345O05.rm4", "12345O05.rm5",
                                  "12345O05.rm6", "12345O05.rm7", "12345O05.rm8", "12345O05.rm9", "12345O05.rm0"};
    for (const QString& name : expected) {
        // The same argument is passed every time, so the changing extension comes from the files
        // already made and not from it.
        const QString full = b->GerarRemessa(1);
        EXPECT_EQ(S(QFileInfo(full).fileName()), S(name));
        EXPECT_TRUE(QFileInfo(full).size() > 0) << S(name);
    }
    // The eleventh of the day: refused, and nothing written.
    EXPECT_EQ(S(MessageOf([&] { b->GerarRemessa(1); })), "Número máximo de 10 arquivos de remessa alcançado");
    // Still ten, so the refusal came before any file was created or replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 10);
    // Months up to September have one digit, so March gives 3. A new day also starts again at crm.
    b->Clock = [] { return fixture::Day(2025, 3, 5); };
    EXPECT_EQ(S(QFileInfo(b->Banco().BancoClass().RemittanceFileName()).fileName()), "12345305.crm");
}

TEST(Sicredi, Cnab400Records)
{
    auto b = Sicredi();
    TRvdTitulo* t = Titulo(*b, 123);
    t->EspecieDoc = QStringLiteral("NP");
    t->PercentualMulta = 2;
    t->ValorMoraJuros = rtl::Currency(0.05);
    // Five days after the due date, expected as "0605" at column 157.
    t->DataProtesto = fixture::Day(2025, 3, 15);
    // The record must show interest code A whatever the title says; the title itself keeps its
    // "0", which is checked after writing.
    t->SetCodigoMora(QStringLiteral("0"));
    // Eight lines fill two message records, as each holds four, placed 82 columns apart from
    // column 20.
    for (int i = 1; i <= 8; ++i) t->ListaAuxiliar1 << QStringLiteral("linha %1").arg(i);
    t->Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista"); // no street: no record 6
    t->Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11222333000181");
    TRvdTitulo* baixa = Titulo(*b, 124);
    baixa->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Baixar"));
    // A second discount does not fit in the detail, so this title gets a record "7" after its own.
    baixa->ValorDesconto2 = rtl::Currency(3);
    baixa->DataDesconto2 = fixture::Day(2025, 3, 1);

    const QStringList r = Records400(*b);
    // Asserted, not just expected: the checks below index up to r[6].
    ASSERT_EQ(r.size(), 7); // header, detail, two "5E", detail, "7", trailer
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].size(), 400) << i;
        EXPECT_EQ(r[i].right(6).toInt(), i + 1) << i;
    }
    ExpectFields(r[0], {{1, 26, "01REMESSA01COBRANCA       "},
                        {27, 5, "12345"},
                        {32, 14, "11222333000181"},
                        {77, 18, "748SICREDI        "},
                        {95, 8, "20250220"},
                        {111, 7, "0000007"},
                        {391, 4, "2.00"}});
    // The kind NP is written as CN, the fine of 2% as 0200, and the due date with two digits of
    // year while the entry date has four.
    ExpectFields(r[1], {{1, 4, "1AAA"},
                        {17, 3, "AAA"}, // discount kind, interest code forced to "A"
                        {48, 9, "192001231"},
                        {63, 8, "20250220"},
                        {72, 1, "N"},
                        {74, 1, "B"},
                        {93, 4, "0200"},
                        {109, 2, "01"},
                        {111, 10, "NF55      "},
                        {121, 6, "100325"},
                        {127, 13, "0000000015000"},
                        {149, 2, "CN"},
                        {151, 6, "100519"},
                        {157, 4, "0605"},
                        {161, 13, "0000000000005"},
                        {174, 6, "000000"},
                        {219, 16, "1000052998224725"},
                        {235, 40, "JOSE ACOUGUE                            "},
                        {275, 40, "RUA A,10,CENTRO,CANOAS,RS               "},
                        {327, 8, "92010000"},
                        {340, 14, "11222333000181"}});
    // The kind and interest code swapped for the record must not be written back to the title,
    // which may be printed or sent again.
    EXPECT_EQ(S(t->EspecieDoc), "NP");
    EXPECT_EQ(S(t->CodigoMora()), "0");
    ExpectFields(
        r[2],
        {{1, 7, "5E12345"}, {8, 10, "NF55      "}, {19, 1, "A"}, {20, 10, "01LINHA 1 "}, {266, 10, "04LINHA 4 "}});
    ExpectFields(r[3], {{20, 10, "05LINHA 5 "}, {266, 10, "08LINHA 8 "}});
    // Sequence 124 raises the sum to 221, remainder 1, so its digit is 0.
    ExpectFields(r[4], {{109, 2, "02"}, {48, 9, "192001240"}});
    ExpectFields(r[5], {{1, 16, "7      192001240"}, {55, 6, "010325"}, {61, 13, "0000000000300"}});
    ExpectFields(r[6], {{1, 10, "9174812345"}});
}

TEST(Sicredi, Cnab240Records)
{
    auto b = Sicredi();
    b->Cedente().ContaDigito = QStringLiteral("6");
    TRvdTitulo* t = Titulo(*b, 123);
    t->EspecieDoc = QStringLiteral("NP");
    // Ten days after the due date, expected as protest code 1 and "10" at column 221.
    t->DataProtesto = t->Vencimento() + 10;
    // The first message has 45 characters and the field 40, so "favor" is cut off and the second
    // starts right after, at column 140.
    t->Mensagem << QStringLiteral("Não receber após 30 dias de atraso, por favor") << QStringLiteral("Obrigado");
    TRvdTitulo* negativado = Titulo(*b, 124);
    negativado->DataNegativacao = negativado->Vencimento() + 2;
    // This occurrence must give movement 07 in the P segment, where an ordinary entry gives 01.
    negativado->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Conceder Desconto"));

    const QStringList r = Records240(*b);
    // Two headers, three segments for each of the two titles, and two trailers.
    ASSERT_EQ(r.size(), 10);
    for (int i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240) << i;
    // Unlike CNAB 400, this layout keeps the accents, in capitals.
    ExpectFields(r[0], {{1, 8, "74800000"},
                        {18, 15, "211222333000181"},
                        {53, 5, "00710"},
                        {59, 14, "0000000123456 "},
                        {73, 21, "PADARIA SÃO JOÃO LTDA"},
                        {103, 7, "SICREDI"},
                        {143, 15, "120022025143015"},
                        {158, 14, "00000708101600"}});
    ExpectFields(r[1], {{1, 17, "74800011R01  040 "}, {184, 8, "00000007"}});
    // The number goes in with its check digit, 192001231, filled with zeros on the right to 20
    // columns.
    ExpectFields(r[2], {{1, 17, "7480001300001P 01"},
                        {38, 20, "19200123100000000000"},
                        {58, 5, "11022"},
                        {107, 3, "99N"},
                        {118, 9, "300000000"},
                        {221, 3, "110"}});
    ExpectFields(r[3], {{1, 17, "7480001300002Q 01"},
                        {18, 16, "1000052998224725"},
                        {74, 10, "RUA A, 10 "},
                        {129, 8, "92010000"},
                        {152, 2, "RS"}});
    ExpectFields(
        r[4],
        {{1, 17, "7480001300003R 01"}, {100, 40, "NÃO RECEBER APÓS 30 DIAS DE ATRASO, POR "}, {140, 8, "OBRIGADO"}});
    // Numbering runs on through the batch: the second title's P is detail 4, not 1.
    ExpectFields(r[5], {{1, 17, "7480001300004P 07"}, {221, 3, "300"}});
    // Eight records in the batch: six segments, its header and this trailer.
    ExpectFields(r[8], {{1, 8, "74800015"}, {18, 6, "000008"}});
    // One batch and ten records, the file's header and this trailer included.
    ExpectFields(r[9], {{1, 8, "74899999"}, {18, 12, "000001000010"}});
}
