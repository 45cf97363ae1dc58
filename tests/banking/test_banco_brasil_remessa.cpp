// Banco do Brasil remittance files against golden files written field by field from the layout's
// column tables, and the properties of both layouts: record numbers, counts, repeatability.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "banking/banks/RvdBancoBrasil.h"
#include "platform/rvd/RvdUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using cnabgolden::Golden;
using cnabgolden::ReadFile;
using cnabgolden::ReadGolden;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

namespace {

// The accents and the punctuation in the document and CEP are deliberate: they make the golden
// files cover how such text is written into fixed columns.
void Maria(TRvdSacado& s)
{
    s.Pessoa = pFisica;
    s.CNPJCPF = "123.456.789-09";
    s.NomeSacado = "Maria da Conceição";
    s.Logradouro = "Rua das Flores";
    s.Numero = "100";
    s.Complemento = "Apto 12";
    s.Bairro = "Bela Vista";
    s.Cidade = "São Paulo";
    s.UF = "SP";
    s.CEP = "01310-100";
}

// District, city, state and CEP stay unset, so the golden files also cover an address with gaps.
void Mercado(TRvdSacado& s)
{
    s.Pessoa = pJuridica;
    s.CNPJCPF = "11.444.777/0001-61";
    s.NomeSacado = "Mercado Bom Preço Ltda";
    s.Logradouro = "Avenida Brasil";
    s.Numero = "2000";
}

// The boleto's agreement must be set before this call, because SetNossoNumero needs it, and the
// carteira goes in before the number for the same reason. The document "1001/1" yields the
// reference "VENDA 1001".
TRvdTitulo* Titulo(TRvdBoleto& b, const char* carteira, const char* numero, const char* doc, double valor)
{
    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(carteira);
    t->SetNossoNumero(numero);
    t->NumeroDocumento = doc;
    t->SeuNumero = QStringLiteral("VENDA ") + QString(doc).section('/', 0, 0);
    t->SetVencimento(Day(2025, 3, 10));
    t->DataDocumento = Day(2025, 2, 20);
    t->SetValorDocumento(rtl::Currency(valor));
    return t;
}

// Each test gets a new boleto and folder. The Fill methods set the agreement and then add titles
// to the list without clearing it, so a test that uses two of them empties the list in between.
class BancoBrasilRemessa : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> b = fixture::Boleto(cobBancoDoBrasil);

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Folder and name are fixed, so each new file replaces the last one. The tests therefore
        // keep the bytes they want to compare before generating again.
        b->DirArqRemessa = dir.path();
        b->NomeArqRemessa = "bb.rem";
        b->Cedente().Modalidade = "019";
    }

    void Fill400Convenio6()
    {
        b->Cedente().Convenio = "765432";
        TRvdTitulo* t = Titulo(*b, "18", "56", "1001/1", 150.75);
        Maria(t->Sacado);
        t->ValorMoraJuros = rtl::Currency(0.10);
        t->PercentualMulta = 2;
        // The fine starts the day after the due date and is written as a record of its own, type
        // 5, after the title's detail.
        t->DataMulta = Day(2025, 3, 11);
    }

    void Fill400Convenio7()
    {
        b->Cedente().Convenio = "1234567";
        b->Cedente().CaracTitulo = tcVinculada;
        TRvdTitulo* t = Titulo(*b, "17", "789", "2002/1", 1000);
        Mercado(t->Sacado);
        t->Sacado.SacadoAvalista.Pessoa = pJuridica;
        t->Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Boa Vista Comércio Ltda";
        t->Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
        t->EspecieDoc = "NP";
        t->Aceite = 0;
        // Ten days after the due date of 10/03, while the discount below ends before it, on 05/03.
        t->DataProtesto = Day(2025, 3, 20);
        t->ValorDesconto = rtl::Currency(5);
        t->DataDesconto = Day(2025, 3, 5);
    }

    // Three titles with different contents: interest, fine and one message; discount, protest and
    // two messages; and a last one with little more than its kind of document.
    void Fill240()
    {
        b->Cedente().Convenio = "1234567";
        b->LayoutRemessa = c240;
        TRvdTitulo* t1 = Titulo(*b, "17", "1", "1001/1", 150.75);
        Maria(t1->Sacado);
        t1->ValorMoraJuros = rtl::Currency(0.10);
        t1->DataMoraJuros = Day(2025, 3, 11);
        t1->PercentualMulta = 2;
        t1->DataMulta = Day(2025, 3, 11);
        t1->Mensagem = QStringList{"Nao receber apos 30 dias"};
        TRvdTitulo* t2 = Titulo(*b, "17", "2", "1002/1", 200);
        Mercado(t2->Sacado);
        t2->EspecieDoc = "NP";
        t2->Aceite = 0;
        t2->ValorDesconto = rtl::Currency(10);
        t2->DataDesconto = Day(2025, 3, 5);
        t2->TipoDesconto = 1;
        t2->DataProtesto = Day(2025, 3, 15);
        // Agrees with the date above, 15/03 being five days after 10/03.
        t2->DiasDeProtesto = 5;
        t2->Mensagem = QStringList{"Referente ao pedido 55", "Juros de 1% ao mes"};
        TRvdTitulo* t3 = Titulo(*b, "17", "3", "1003/1", 9.99);
        Maria(t3->Sacado);
        t3->EspecieDoc = "DS";
    }

    // The file number 12 is part of the golden text. An ASSERT that fails here leaves only this
    // helper, and the test goes on after the call.
    void ExpectGolden(const char* name, int width)
    {
        const QByteArray bytes = ReadFile(b->GerarRemessa(12));
        const Golden golden = ReadGolden(QString::fromLatin1(name), width);
        ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
        // The golden text is converted to the ANSI code page before comparing, since the file is
        // compared byte for byte, line ends included.
        EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());
    }
};

} // namespace

TEST_F(BancoBrasilRemessa, Cnab400MatchesTheGoldenFiles)
{
    Fill400Convenio6();
    ExpectGolden("bancobrasil_cnab400_convenio6.txt", 400);
    // The title keeps what it had: the instruction "07" goes to the file only.
    EXPECT_EQ(S(b->ListadeBoletos()[0]->Instrucao1), "");

    // Without this the title of the 6-digit agreement would go into the second file as well.
    b->ListadeBoletos().Clear();
    Fill400Convenio7();
    ExpectGolden("bancobrasil_cnab400_convenio7.txt", 400);
}

TEST_F(BancoBrasilRemessa, Cnab240MatchesTheGoldenFileAndCountsWhatItWrites)
{
    Fill240();
    ExpectGolden("bancobrasil_cnab240.txt", 240);
    EXPECT_EQ(S(b->ListadeBoletos()[1]->EspecieDoc), "NP");
    EXPECT_EQ(S(b->ListadeBoletos()[0]->CodigoMora()), "");
    const auto& l = dynamic_cast<const TRvdBancoBrasil&>(b->Banco().BancoClass());
    // The second title does produce a segment S, as the count of 1 below shows, so zero here means
    // that a finished file leaves the counter cleared.
    EXPECT_EQ(l.QtdeSegmentosS(), 0);

    // The same list again gives the same bytes, and so does a file after one abandoned halfway.
    const QByteArray first = ReadFile(b->GerarRemessa(12));
    EXPECT_EQ(ReadFile(b->GerarRemessa(12)), first);
    // The layout object keeps its counters between calls. Stopping after one detail leaves them
    // raised, and the next header has to start them again.
    l.WriteHeader240(12);
    l.WriteDetail240(*b->ListadeBoletos()[1]);
    EXPECT_EQ(l.QtdeSegmentosS(), 1);
    EXPECT_EQ(ReadFile(b->GerarRemessa(12)), first);

    // Every record 240 columns and CR LF; segments numbered 1, 2, ... across the lot.
    const QList<QByteArray> records = first.split('\n');
    // File header, lot header, ten segments and two trailers make 14. The fifteenth piece is the
    // empty one after the final line feed.
    ASSERT_EQ(records.size(), 15);
    EXPECT_TRUE(records.last().isEmpty());
    int expected = 0;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        // The split removes the LF and leaves the CR, hence 241. The size is in bytes, so an
        // accent written as two bytes would be noticed.
        EXPECT_EQ(records[i].size(), 241);
        EXPECT_TRUE(records[i].endsWith('\r'));
        // Index 7 is column 8, the record type, and columns 9 to 13 hold the segment's number,
        // which does not start again at the next title.
        if (records[i].at(7) == '3') { EXPECT_EQ(records[i].mid(8, 5).toInt(), ++expected); }
    }
    EXPECT_EQ(expected, 10);
}

TEST_F(BancoBrasilRemessa, Cnab400PropertiesAndRefusals)
{
    Fill400Convenio6();
    // This title sets no fine, yet its type 5 record is written too, which is why the count below
    // is 2 x 2 and not 3.
    Titulo(*b, "18", "57", "1002/1", 10);
    const QByteArray first = ReadFile(b->GerarRemessa(3));
    EXPECT_EQ(ReadFile(b->GerarRemessa(3)), first);
    const QList<QByteArray> records = first.split('\n');
    ASSERT_EQ(records.size(), 7); // header, 2 x (detail, fine), trailer
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].size(), 401);
        // Columns 395 to 400 number the records from 1, header and trailer included.
        EXPECT_EQ(records[i].mid(394, 6).toInt(), i + 1);
    }
    EXPECT_EQ(records[3].left(1).toStdString(), "1");
    EXPECT_EQ(records[4].left(1).toStdString(), "5");

    // A carteira that is no number stops the file before anything is written.
    QFile::remove(dir.path() + "/bb.rem");
    // The bad carteira is in the second title: the first one, though valid, must not get as far as
    // the disk.
    b->ListadeBoletos()[1]->SetCarteira("X1");
    EXPECT_EQ(S(MessageOf([&] { b->GerarRemessa(4); })), "Carteira inválida no título 1002/1: X1");
    EXPECT_FALSE(QFile::exists(dir.path() + "/bb.rem"));
}

// An empty first instruction is filled from the days between due date and protest: 3 days give 03,
// while 10 days, a protest on 20/03, give 06 with the 10 written in 392 and 393. Without a protest
// date it is 07. A 07 given by the caller stays even with a protest date, and 88 takes its days
// from DiasDeProtesto.
TEST_F(BancoBrasilRemessa, Cnab400InstructionsAndProtestDays)
{
    const rtl::TDateTime due = Day(2025, 3, 10);
    const struct {
        const char* i1;
        const char* i2;
        int diasAposVencimento; // protest date; 0 for none
        int diasDeProtesto;
        const char* instrucoes; // columns 157-160
        const char* dias;       // columns 392-393
    } cases[] = {
        {"", "", 0, 0, "0700", "  "},    {"", "05", 3, 0, "0305", "  "}, {"04", "", 4, 0, "0400", "  "},
        {"07", "", 5, 0, "0700", "  "},  {"", "", 10, 0, "0600", "10"},  {"06", "01", 30, 0, "0601", "30"},
        {"88", "", 0, 12, "8800", "12"},
    };
    b->Cedente().Convenio = "765432";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.i1) + "/" + c.i2 + "/" + std::to_string(c.diasAposVencimento));
        b->ListadeBoletos().Clear();
        TRvdTitulo* t = Titulo(*b, "18", "56", "1001/1", 10);
        t->Instrucao1 = c.i1;
        t->Instrucao2 = c.i2;
        t->DataProtesto = c.diasAposVencimento ? due + c.diasAposVencimento : 0;
        t->DiasDeProtesto = c.diasDeProtesto;
        QStringList lines;
        const TRvdBancoClass& l = b->Banco().BancoClass();
        l.WriteHeader400(1, lines);
        l.WriteDetail400(*t, lines);
        // Header, detail and fine, so the detail is entry 1.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(S(lines[1].mid(156, 4)), c.instrucoes);
        EXPECT_EQ(S(lines[1].mid(391, 2)), c.dias);
    }
}

// The counts in the trailers come from what the layout has written since WriteHeader240, not from
// the list passed to WriteTrailer240, which is empty here. The header call must therefore come
// first.
TEST_F(BancoBrasilRemessa, Cnab240EmailDeliveryGetsSegmentS)
{
    b->Cedente().Convenio = "1234567";
    b->Cedente().ResponEmissao = tbBancoEmite;
    b->LayoutRemessa = c240;
    TRvdTitulo* t = Titulo(*b, "17", "1", "1001/1", 10);
    t->BancoEmite = 2;
    t->Sacado.Email = "maria@example.com";
    const TRvdBancoClass& l = b->Banco().BancoClass();
    l.WriteHeader240(1);
    const QStringList segmentos = l.WriteDetail240(*t).split("\r\n");
    // Exactly four pieces, so the text has no line end after its last segment.
    ASSERT_EQ(segmentos.size(), 4);
    EXPECT_EQ(S(segmentos[0].mid(60, 2)), "13");
    EXPECT_EQ(S(segmentos[3].mid(13, 1)), "S");
    EXPECT_EQ(S(segmentos[3].mid(17, 3)), "800");
    EXPECT_EQ(S(segmentos[3].mid(20, 17)), "maria@example.com");
    EXPECT_EQ(segmentos[3].size(), 240);
    const QStringList trailers = l.WriteTrailer240({}).split("\r\n");
    // Lot header, four segments and lot trailer make 6.
    EXPECT_EQ(S(trailers[0].mid(17, 6)), "000006");
    // The same 6 plus the header and trailer of the file.
    EXPECT_EQ(S(trailers[1].mid(23, 6)), "000008");
}
