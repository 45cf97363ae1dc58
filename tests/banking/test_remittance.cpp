// Bradesco remittance files against golden files written field by field from the layout's column
// tables, and the properties every remittance file must have.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "platform/rvd/RvdUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

namespace {

using namespace cnabgolden;


// Both Fill400 and Fill240 use this payer, so a change here alters what the two golden files must
// contain. The accents in the name and city take one byte each in Windows-1252, and the CEP is
// given as bare digits.
void FillPayerMaria(TRvdSacado& s)
{
    s.Pessoa = pFisica;
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.NomeSacado = QStringLiteral("Maria da Conceição");
    s.Logradouro = QStringLiteral("Rua das Flores");
    s.Numero = QStringLiteral("100");
    s.Complemento = QStringLiteral("Apto 12");
    s.Bairro = QStringLiteral("Bela Vista");
    s.Cidade = QStringLiteral("São Paulo");
    s.UF = QStringLiteral("SP");
    s.CEP = QStringLiteral("01310100");
}

// Stops after the street number: complement, district, city, state and CEP stay as the title had
// them. Fill400 adds just the CEP afterwards, while Fill240 adds all five.
void FillPayerMercado(TRvdSacado& s)
{
    s.Pessoa = pJuridica;
    s.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    s.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
    s.Logradouro = QStringLiteral("Avenida Brasil");
    s.Numero = QStringLiteral("2000");
}

// Three titles: a fine with three message lines, a protest with a fixed fine, movement 31.
void Fill400(TRvdBoleto& b)
{
    // Creation order matters, since the tests index ListadeBoletos() and the records by it. The
    // layout is not set here: the function relies on the boleto still having the 400-column one,
    // unlike Fill240, which switches it.
    TRvdTitulo* t1 = b.NewTitulo();
    t1->SetCarteira(QStringLiteral("09"));
    t1->SetNossoNumero(QStringLiteral("2"));
    t1->SeuNumero = QStringLiteral("Venda 1001");
    t1->NumeroDocumento = QStringLiteral("1001/1");
    t1->SetVencimento(Day(2025, 3, 10));
    t1->SetValorDocumento(rtl::Currency(150.75));
    t1->DataDocumento = Day(2025, 2, 20);
    t1->PercentualMulta = 2;
    t1->ValorMoraJuros = rtl::Currency(0.05);
    FillPayerMaria(t1->Sacado);
    // AccentStripAndDefaultName overwrites element 0 of this list, so the first title must keep at
    // least one message line.
    t1->Mensagem = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("Juros de R$ 0,05 ao dia"),
                    QStringLiteral("Multa de 2% após 10/03/2025")};

    TRvdTitulo* t2 = b.NewTitulo();
    t2->SetCarteira(QStringLiteral("09"));
    t2->SetNossoNumero(QStringLiteral("7"));
    t2->SeuNumero = QStringLiteral("VENDA 1002");
    t2->NumeroDocumento = QStringLiteral("1002/1");
    t2->SetVencimento(Day(2025, 3, 15));
    // Three days after the due date. The protest is given here as a date, where Fill240 gives it
    // as a number of days.
    t2->DataProtesto = Day(2025, 3, 18);
    t2->SetValorDocumento(rtl::Currency(200));
    // With this flag the 10 in PercentualMulta is a fixed amount, not ten percent.
    t2->MultaValorFixo = true;
    t2->PercentualMulta = 10;
    t2->ValorDesconto = rtl::Currency(5);
    t2->DataDesconto = Day(2025, 3, 5);
    t2->ValorAbatimento = rtl::Currency(1.5);
    t2->ValorDescontoAntDia = rtl::Currency(0.1);
    t2->DataDocumento = Day(2025, 2, 20);
    t2->EspecieDoc = QStringLiteral("NP");
    FillPayerMercado(t2->Sacado);
    t2->Sacado.CEP = QStringLiteral("20040002");
    t2->Mensagem = {QStringLiteral("Pagável em qualquer banco")};

    TRvdTitulo* t3 = b.NewTitulo();
    t3->SetCarteira(QStringLiteral("09"));
    t3->SetNossoNumero(QStringLiteral("3"));
    // SeuNumero is left unset, unlike on the two titles above, so the golden file also fixes what
    // is written without it.
    t3->NumeroDocumento = QStringLiteral("1003/1");
    t3->SetVencimento(Day(2025, 4, 1));
    t3->SetValorDocumento(rtl::Currency(75.5));
    t3->DataDocumento = Day(2025, 2, 20);
    t3->EspecieDoc = QStringLiteral("DS");
    t3->Instrucao1 = QStringLiteral("07");
    t3->Instrucao2 = QStringLiteral("05");
    t3->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Outras Ocorrencias"));
    // A payer that is neither a person nor a company, with no document, district, city, state or
    // CEP, so the golden file also covers those fields when empty.
    t3->Sacado.Pessoa = pOutras;
    t3->Sacado.NomeSacado = QStringLiteral("José Pereira");
    t3->Sacado.Logradouro = QStringLiteral("Travessa Um");
    t3->Sacado.Numero = QStringLiteral("S/N");
    t3->Sacado.Complemento = QStringLiteral("Fundos");
}

// Two titles; the issuer's account digit "5X".
void Fill240(TRvdBoleto& b)
{
    // The same GerarRemessa call then writes 240-column records with segments; nothing else in the
    // call changes.
    b.LayoutRemessa = c240;
    b.Cedente().ContaDigito = QStringLiteral("5X");

    TRvdTitulo* a = b.NewTitulo();
    a->SetCarteira(QStringLiteral("09"));
    a->SetNossoNumero(QStringLiteral("2"));
    a->SeuNumero = QStringLiteral("VENDA 1001");
    a->NumeroDocumento = QStringLiteral("1001/1");
    a->DiasDeProtesto = 5;
    a->SetVencimento(Day(2025, 3, 10));
    a->SetValorDocumento(rtl::Currency(150.75));
    a->DataDocumento = Day(2025, 2, 20);
    a->ValorMoraJuros = rtl::Currency(0.1);
    a->DataMoraJuros = Day(2025, 3, 11);
    a->ValorDesconto = rtl::Currency(3);
    a->TipoDesconto = 1;
    a->DataDesconto = Day(2025, 3, 5);
    a->PercentualMulta = 2;
    FillPayerMaria(a->Sacado);

    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira(QStringLiteral("09"));
    t->SetNossoNumero(QStringLiteral("7"));
    t->NumeroDocumento = QStringLiteral("1002/1");
    t->SetVencimento(Day(2025, 3, 15));
    t->SetValorDocumento(rtl::Currency(200));
    t->DataDocumento = Day(2025, 2, 20);
    // Lower case here, capitals in Fill400, so the golden file also fixes how the case of the kind
    // is treated.
    t->EspecieDoc = QStringLiteral("dmi");
    t->Aceite = 0;
    t->CaracTitulo = tcDescontada;
    t->ValorIOF = rtl::Currency(0.25);
    t->ValorAbatimento = rtl::Currency(1.5);
    // Thirty days after the due date: 16 days are left in March from the 15th, and 14 more reach
    // 14 April.
    t->DataBaixa = Day(2025, 4, 14);
    t->MultaValorFixo = true;
    t->PercentualMulta = 10;
    t->DataMulta = Day(2025, 3, 20);
    t->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Conceder Desconto"));
    FillPayerMercado(t->Sacado);
    t->Sacado.Complemento = QStringLiteral("Loja 3");
    t->Sacado.Bairro = QStringLiteral("Centro Histórico do Rio");
    t->Sacado.Cidade = QStringLiteral("Rio de Janeiro");
    t->Sacado.UF = QStringLiteral("RJ");
    // With the hyphen, whereas the first payer's CEP has none; the golden file covers both forms.
    t->Sacado.CEP = QStringLiteral("20040-002");
}


// Gives each test a new boleto that writes into its own temporary folder, so files and default
// names from one test cannot affect another.
class Remittance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here returns before boleto is set, and GoogleTest then skips the test
        // body, which would otherwise use a null pointer.
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto();
        boleto->DirArqRemessa = dir.path();
    }

    // Writes under the given name, checks the path GerarRemessa returns and hands back the bytes
    // on disk. The number stays 12 for each call, which lets a test write twice and compare the
    // two files byte for byte.
    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        const QString written = boleto->GerarRemessa(12);
        EXPECT_EQ(S(written), S(dir.path() + QLatin1Char('/') + name));
        return ReadFile(written);
    }

    // Declared before boleto, so it is destroyed after it and the folder outlives the object that
    // writes there.
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(Remittance, Cnab400MatchesTheGoldenFile)
{
    Fill400(*boleto);
    const Golden golden = ReadGolden(QStringLiteral("bradesco_cnab400.txt"), 400);
    // Stops here if the golden file could not be used, as comparing against a bad text would only
    // hide the real cause.
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("CB2002A.REM"));
    // The golden text is held as a QString, so it is converted to the ANSI bytes of the file
    // before comparing.
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 400, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // Header, three titles and trailer make five; the sixth is an extra record, so the number of
    // records cannot be taken from the number of titles.
    ASSERT_EQ(records.size(), 6);
    // The last six columns hold the sequence number, and the header is already number 1.
    for (int i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].right(6).toInt(), i + 1) << i;
    EXPECT_EQ(records.last().right(6).toInt(), records.size()); // the trailer counts every record
    // Windows-1252, one byte per character: "Ã" of the issuer's name at column 56.
    EXPECT_EQ(quint8(bytes.at(55)), 0xC3);
    // The name starts at index 46. "PADARIA " takes eight characters, "S" is at 54 and the first
    // "Ã" at 55, the byte checked above.
    EXPECT_EQ(S(records[0].mid(46, 21)), "PADARIA SÃO JOÃO LTDA");

    // Printing the titles and writing again change nothing.
    for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
        const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
        // The results are dropped on purpose: what counts is whether these calls leave something
        // behind that the second file would show.
        boleto->Banco().BuildDigitableLine(boleto->Banco().BuildBarcode(t));
        boleto->Banco().FormatNossoNumeroField(t);
    }
    EXPECT_EQ(Write(QStringLiteral("CB2002B.REM")), bytes);
}

TEST_F(Remittance, Cnab240MatchesTheGoldenFile)
{
    Fill240(*boleto);
    const Golden golden = ReadGolden(QStringLiteral("bradesco_cnab240.txt"), 240);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("CB2002A.REM"));
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 240, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // File header, batch header, two titles of three segments, batch trailer and file trailer: 2 +
    // 6 + 2 = 10.
    ASSERT_EQ(records.size(), 10);
    for (int i = 2; i < 8; ++i) {
        // The two headers are not numbered as segments, so record 2 holds 1 and record 7 holds 6,
        // running on across both titles.
        EXPECT_EQ(records[i].mid(8, 5).toInt(), i - 1) << i; // consecutive segment numbers
        // Record 2 is P (2 % 3 = 2), record 3 is Q (remainder 0), record 4 is R (remainder 1), and
        // record 5 starts the next title with P.
        EXPECT_EQ(S(records[i].mid(13, 1)), i % 3 == 2 ? "P" : i % 3 == 0 ? "Q" : "R");
    }
    // The file header and file trailer lie outside the batch, so it counts 8 of the 10 records.
    EXPECT_EQ(records[8].mid(17, 6).toInt(), records.size() - 2); // the batch: its header to its trailer
    EXPECT_EQ(records[9].mid(23, 6).toInt(), records.size());     // the file
    // Lower case 0xE3, where the CNAB 400 test expects the capital 0xC3: the 240 file keeps the
    // case of the issuer's name.
    EXPECT_EQ(quint8(bytes.at(81)), 0xE3);                        // "ã" of "São", Windows-1252

    EXPECT_EQ(Write(QStringLiteral("CB2002B.REM")), bytes);
}

TEST_F(Remittance, AccentStripAndDefaultName)
{
    Fill400(*boleto);
    boleto->RemoveAcentosArqRemessa = true;
    // The euro sign and the tab have no plain letter to fall back on. Each becomes one space, so
    // the columns after them do not shift: space, euro sign, space come out as the three spaces
    // expected below.
    boleto->ListadeBoletos()[0]->Mensagem[0] = QStringLiteral("Não receber € após\tvencer");
    const QString first = boleto->GerarRemessa(12);
    // No NomeArqRemessa was set, so the writer picks the name; its last two digits are the counter
    // that goes to 02 for the next file.
    EXPECT_EQ(S(first), S(dir.path() + QStringLiteral("/cb200201.rem")));
    const QByteArray bytes = ReadFile(first);
    QString problem;
    const QStringList records = Records(bytes, 400, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(S(records[0].mid(46, 21)), "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(S(records[1].mid(334, 25)), "NAO RECEBER   APOS VENCER");
    // Accented bytes fail this test whether char is signed (they are negative) or unsigned (they
    // are above 126).
    for (char c : bytes) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c <= 126)) << int(c);
    // The next file of the day takes the next free name.
    EXPECT_EQ(S(boleto->GerarRemessa(13)), S(dir.path() + QStringLiteral("/cb200202.rem")));
}

TEST_F(Remittance, WindowsFolderIsMappedAndCreated)
{
    qputenv("MIRAV_HOME", dir.path().toLocal8Bit());
    // The variable belongs to the whole process, so a destructor clears it even if the test leaves
    // early; otherwise later tests would have their paths mapped into a deleted folder.
    struct Unset {
        ~Unset() { qunsetenv("MIRAV_HOME"); }
    } unset;
    Fill400(*boleto);
    boleto->DirArqRemessa = QStringLiteral("C:\\Mirav\\Remessa\\");
    const QString written = boleto->GerarRemessa(12);
    // The caller gets the Windows path back, not the mapped one, and the trailing backslash of the
    // folder is not doubled.
    EXPECT_EQ(S(written), "C:\\Mirav\\Remessa\\cb200201.rem");
    // On disk the drive letter is a lower-case folder under MIRAV_HOME. None of these folders
    // existed before the call, so the writer had to create them.
    const QByteArray bytes = ReadFile(dir.path() + QStringLiteral("/c/Mirav/Remessa/cb200201.rem"));
    // Six records of 400 characters, each with its CR and LF: 2412 bytes.
    EXPECT_EQ(bytes.size(), 6 * 402);

    // The return reader finds a bare name in its own folder, mapped the same way.
    boleto->DirArqRetorno = QStringLiteral("C:\\Mirav\\Remessa");
    boleto->NomeArqRetorno = QStringLiteral("cb200201.rem");
    // The complaint is about the contents, which shows that the file was found and read: a
    // remittance is not a return file.
    EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })),
              "Não é um arquivo de Retorno de cobrança com layout CNAB400");
}
