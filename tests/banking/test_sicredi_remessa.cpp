// Sicredi CNAB 400 ("A" and "C" forms) and CNAB 240 remittances against golden files written field
// by field from the layout's column tables; the titles come out of a write as they went in, and a
// title the layout cannot carry whole writes no file.

#include "BoletoFixture.h"
#include "CnabGolden.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace sicredi_remessa {
namespace {

// Writes titles through TRvdBoleto and compares the resulting file, byte for byte, with a golden
// text. A test picks the layout, adds titles to the shared boleto with the helpers, then calls
// ExpectGolden, which writes, compares, splits the bytes into records and hands them back for
// checks on their counters. Layout and titles must be in place before the write, as GerarRemessa
// takes them from the boleto. The titles stay there afterwards, so a test can also check that
// writing left them unchanged.
class SicrediRemessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is written to a folder
        // that does not exist.
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(cobSicred);
        TRvdCedente& c = boleto->Cedente();
        c.SetAgencia(QStringLiteral("0710"));
        c.AgenciaDigito = QStringLiteral("05");
        c.CodigoCedente = QStringLiteral("12345");
        boleto->DirArqRemessa = dir.path();
    }

    // Adds a title of 150,00 due on 10/03/2025 with a complete payer and returns it in place, so a
    // caller changes only what its case needs. CodigoMora and EspecieDoc stay as NewTitulo gives
    // them.
    TRvdTitulo& Titulo(int sequencia, const QString& documento)
    {
        TRvdTitulo* t = boleto->NewTitulo();
        t->DataDocumento = Day(2019, 5, 10);
        // The sequence is padded to five digits after "192": 123 gives "19200123", eight digits in
        // all.
        t->SetNossoNumero(QStringLiteral("192%1").arg(sequencia, 5, 10, QLatin1Char('0')));
        t->SetVencimento(Day(2025, 3, 10));
        t->SetValorDocumento(rtl::Currency(150));
        t->NumeroDocumento = documento;
        TRvdSacado& s = t->Sacado;
        s.NomeSacado = QStringLiteral("José Açougue");
        s.CNPJCPF = QStringLiteral("529.982.247-25");
        s.Logradouro = QStringLiteral("Rua A");
        s.Numero = QStringLiteral("10");
        s.Bairro = QStringLiteral("Centro");
        s.Cidade = QStringLiteral("Canoas");
        s.UF = QStringLiteral("RS");
        s.CEP = QStringLiteral("92010-000");
        return *t;
    }

    void Guarantor(TRvdTitulo& t)
    {
        TRvdSacadoAvalista& a = t.Sacado.SacadoAvalista;
        a.NomeAvalista = QStringLiteral("Ana Avalista");
        a.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        a.Logradouro = QStringLiteral("Rua B");
        a.Numero = QStringLiteral("20");
        a.Bairro = QStringLiteral("Niterói");
        a.Complemento = QStringLiteral("Sala 3");
        a.Cidade = QStringLiteral("Canoas");
        a.UF = QStringLiteral("RS");
        a.CEP = QStringLiteral("92020000");
    }

    TRvdTitulo& TitleA()
    {
        TRvdTitulo& t = Titulo(123, QStringLiteral("NF55"));
        t.EspecieDoc = QStringLiteral("NP");
        t.SetCodigoMora(QStringLiteral("0"));
        t.TipoDesconto = 2;
        t.PercentualMulta = 2;
        t.ValorMoraJuros = rtl::Currency(0.05);
        t.DataProtesto = Day(2025, 3, 15);
        t.ValorDesconto = rtl::Currency(5);
        t.DataDesconto = Day(1999, 12, 31);
        // Eight lines are the most a title may carry; NineInformativeLinesWriteNoFile adds a ninth
        // to this same title.
        for (int i = 1; i <= 8; ++i) t.ListaAuxiliar1 << QStringLiteral("Informativo %1").arg(i);
        Guarantor(t);
        t.ValorDesconto2 = rtl::Currency(3);
        t.DataDesconto2 = Day(2025, 3, 1);
        return t;
    }

    void Fill240()
    {
        boleto->LayoutRemessa = c240;
        TRvdTitulo& t1 = Titulo(123, QStringLiteral("NF55"));
        t1.ValorMoraJuros = rtl::Currency(0.05);
        t1.DataMoraJuros = Day(2025, 3, 11);
        t1.TipoDesconto = 1;
        t1.ValorDesconto = rtl::Currency(5);
        t1.DataDesconto = Day(2025, 3, 5);
        t1.DataProtesto = t1.Vencimento() + 10;
        TRvdTitulo& t2 = Titulo(124, QStringLiteral("NF56"));
        t2.EspecieDoc = QStringLiteral("NP");
        t2.DataNegativacao = t2.Vencimento() + 2;
        t2.TipoDesconto2 = 1;
        t2.ValorDesconto2 = rtl::Currency(3);
        t2.DataDesconto2 = Day(2025, 3, 1);
        t2.Mensagem << QStringLiteral("Obrigado");
    }

    // The argument 7 is the same for each write, so two files of the same titles can be compared
    // byte for byte; only the file name changes.
    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        return cnabgolden::ReadFile(boleto->GerarRemessa(7));
    }

    // The file against its golden file, and its records: width, CR LF and count.
    QStringList ExpectGolden(const QString& golden, int width, int records)
    {
        const cnabgolden::Golden g = cnabgolden::ReadGolden(golden, width);
        EXPECT_TRUE(g.problem.isEmpty()) << S(g.problem);
        const QByteArray bytes = Write(QStringLiteral("A.REM"));
        // The golden text is Unicode while the remittance holds ANSI bytes, so it is converted
        // before the comparison; accented names such as "José Açougue" would differ otherwise.
        EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(g.text).toStdString());
        QString problem;
        const QStringList r = cnabgolden::Records(bytes, width, problem);
        EXPECT_TRUE(problem.isEmpty()) << S(problem);
        EXPECT_EQ(r.size(), records);
        // The same titles written again give the same bytes.
        EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);
        return r;
    }

    // Each test has its own fixture and so its own folder, removed with it: an A.REM of one test
    // cannot be read by another.
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(SicrediRemessa, Cnab400RegisteredMatchesTheGoldenFileAndLeavesTheTitle)
{
    boleto->LayoutRemessa = c400;
    TitleA();
    const QStringList r = ExpectGolden(QStringLiteral("sicredi_cnab400_a.txt"), 400, 7);
    // The last six columns number the records from 1, header included: r[0] ends in 000001 and
    // r[6] in 000007.
    for (int i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].right(6).toInt(), i + 1) << i;
    // Written as "A" and "C", kept as "0" and "NP".
    const TRvdTitulo& t = *boleto->ListadeBoletos()[0];
    EXPECT_EQ(S(t.CodigoMora()), "0");
    EXPECT_EQ(S(t.EspecieDoc), "NP");
}

TEST_F(SicrediRemessa, Cnab400WithoutRegistrationMatchesTheGoldenFile)
{
    boleto->LayoutRemessa = c400;
    boleto->Cedente().Modalidade = QStringLiteral("3");
    TRvdTitulo& t = Titulo(124, QStringLiteral("NF56"));
    Guarantor(t);
    t.Sacado.SacadoAvalista.CEP.clear();
    ExpectGolden(QStringLiteral("sicredi_cnab400_c.txt"), 400, 3);
    // A title that came without CodigoMora must not gain one from the write.
    EXPECT_TRUE(t.CodigoMora().isEmpty());
}

TEST_F(SicrediRemessa, Cnab240MatchesTheGoldenFile)
{
    Fill240();
    const QStringList r = ExpectGolden(QStringLiteral("sicredi_cnab240.txt"), 240, 10);
    // Columns 9 to 13 number the records inside the lot. The six details at r[2] to r[7] count
    // from 1 to 6, after the file header and the lot header.
    for (int i = 2; i < 8; ++i) EXPECT_EQ(r[i].mid(8, 5).toInt(), i - 1) << i;
    // The lot's count takes in its own header and trailer but not the two file records: 10 - 2 =
    // 8.
    EXPECT_EQ(r[8].mid(17, 6).toInt(), r.size() - 2);
    EXPECT_EQ(r[9].mid(23, 6).toInt(), r.size());
}

TEST_F(SicrediRemessa, NineInformativeLinesWriteNoFile)
{
    boleto->LayoutRemessa = c400;
    TitleA().ListaAuxiliar1 << QStringLiteral("Informativo 9");
    EXPECT_EQ(S(fixture::MessageOf([&] { Write(QStringLiteral("C.REM")); })),
              "Sicredi aceita no máximo 8 linhas informativas por título. Título NF55.");
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/C.REM")));
    EXPECT_EQ(boleto->ListadeBoletos()[0]->ListaAuxiliar1.size(), 9);
}

} // namespace sicredi_remessa
