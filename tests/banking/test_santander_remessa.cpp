// Santander CNAB 240 and CNAB 400 remittances against golden files written field by field from
// the layout's column tables, and the refusals that leave no file.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "banking/banks/RvdBancoSantander.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using cnabgolden::Golden;
using cnabgolden::ReadFile;
using cnabgolden::ReadGolden;
using cnabgolden::Records;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace santander_remessa {
namespace {

// Builds the titles in layers: Title1 and Title2 give the common part, and Fill240 or Fill400
// selects the layout and completes them. Tests address titles by index, so the order of creation
// must hold, and a change in the common part touches both golden files.
class SantanderRemessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If this fails, SetUp returns with boleto still null and GoogleTest does not run the test
        // body.
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(cobSantander);
        boleto->Cedente().CodigoTransmissao = QStringLiteral("123400001234567");
        boleto->Cedente().Modalidade = QStringLiteral("101");
        boleto->DirArqRemessa = dir.path();
    }

    // Registers: interest, a fine, one message line.
    void Title1()
    {
        // Instrucao1 and Instrucao2 are left empty on this title; the CNAB 240 test checks that
        // Instrucao2 is still empty after writing.
        TRvdTitulo* t1 = boleto->NewTitulo();
        t1->SetCarteira(QStringLiteral("101"));
        t1->SetNossoNumero(QStringLiteral("123"));
        t1->SeuNumero = QStringLiteral("VENDA 1001");
        t1->NumeroDocumento = QStringLiteral("1001/1");
        t1->SetVencimento(Day(2025, 3, 10));
        t1->SetValorDocumento(rtl::Currency(150.75));
        t1->DataDocumento = Day(2025, 2, 20);
        t1->ValorMoraJuros = rtl::Currency(0.05);
        // Interest and fine both start on 11 March, the day after the due date.
        t1->DataMoraJuros = Day(2025, 3, 11);
        t1->PercentualMulta = 2;
        t1->DataMulta = Day(2025, 3, 11);
        TRvdSacado& maria = t1->Sacado;
        maria.Pessoa = pFisica;
        maria.CNPJCPF = QStringLiteral("123.456.789-09");
        maria.NomeSacado = QStringLiteral("Maria da Conceição");
        maria.Logradouro = QStringLiteral("Rua das Flores");
        maria.Numero = QStringLiteral("100");
        maria.Complemento = QStringLiteral("Apto 12");
        maria.Bairro = QStringLiteral("Bela Vista");
        maria.Cidade = QStringLiteral("São Paulo");
        maria.UF = QStringLiteral("SP");
        maria.CEP = QStringLiteral("01310-100");
        t1->Mensagem = {QStringLiteral("Não receber após o vencimento")};
    }

    // Adds a bare title with no payer, kind or instructions and returns it for the caller to
    // finish: Fill240 turns it into a write-off, Fill400 into a full registration. The boleto
    // keeps the title, so the reference stays usable after the return.
    TRvdTitulo& Title2()
    {
        TRvdTitulo* t2 = boleto->NewTitulo();
        t2->SetCarteira(QStringLiteral("101"));
        t2->SetNossoNumero(QStringLiteral("4567"));
        t2->NumeroDocumento = QStringLiteral("1002/1");
        t2->SetVencimento(Day(2025, 3, 10));
        t2->SetValorDocumento(rtl::Currency(200));
        t2->DataDocumento = Day(2025, 2, 20);
        return *t2;
    }

    // Three titles, with a write-off between two registrations, so the segment numbers must run on
    // past a title with fewer segments. The third, at index 2, is the one the refusal test alters.
    void Fill240()
    {
        boleto->LayoutRemessa = c240;
        Title1();
        Title2().OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Baixar"));
        TRvdTitulo* t3 = boleto->NewTitulo();
        t3->SetCarteira(QStringLiteral("101"));
        t3->SetNossoNumero(QStringLiteral("89"));
        t3->SeuNumero = QStringLiteral("V3");
        t3->NumeroDocumento = QStringLiteral("1003/1");
        t3->SetVencimento(Day(2025, 4, 10));
        t3->SetValorDocumento(rtl::Currency(99.99));
        t3->DataDocumento = Day(2025, 2, 20);
        // The refusal test replaces this with "12", the same kind by its code, and expects an
        // identical file.
        t3->EspecieDoc = QStringLiteral("NP");
        t3->Aceite = 0;
        t3->ValorDesconto = rtl::Currency(10);
        t3->DataDesconto = Day(2025, 4, 5);
        t3->TipoDesconto = 1;
        // Five days after the due date of 10 April, in agreement with the day count on the next
        // line; change the two together.
        t3->DataProtesto = Day(2025, 4, 15);
        t3->DiasDeProtesto = 5;
        // The spaces belong to the test: the CNAB 240 test checks that they are still there after
        // writing, so the writer may not tidy up the title itself.
        t3->Instrucao1 = QStringLiteral(" 06 ");
        // The write-off code. "1" is accepted, while the refusal test puts "7" here and gets an
        // error.
        t3->Instrucao2 = QStringLiteral("1");
        // Thirty days after the due date of 10 April.
        t3->DataBaixa = Day(2025, 5, 10);
        TRvdSacado& mercado = t3->Sacado;
        mercado.Pessoa = pJuridica;
        mercado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        mercado.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
        mercado.Logradouro = QStringLiteral("Avenida Brasil");
        mercado.Numero = QStringLiteral("2000");
        mercado.SacadoAvalista.Pessoa = pFisica;
        mercado.SacadoAvalista.NomeAvalista = QStringLiteral("José Avalista");
        mercado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
        t3->Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha três")};
    }

    // The CNAB 400 titles: the first, and the second registering with a discount, a fixed fine and a
    // protest.
    void Fill400()
    {
        boleto->LayoutRemessa = c400;
        Title1();
        TRvdTitulo& t2 = Title2();
        // Replaces the "101" set by Title2, so the file holds two carteiras.
        t2.SetCarteira(QStringLiteral("201"));
        t2.SeuNumero = QStringLiteral("VENDA 1002");
        t2.EspecieDoc = QStringLiteral("DS");
        t2.ValorDesconto = rtl::Currency(10);
        t2.DataDesconto = Day(1999, 12, 31);
        // Makes the 5 on the next line an amount instead of a percentage.
        t2.MultaValorFixo = true;
        t2.PercentualMulta = 5;
        // Ten days after the due date. No instruction is set beside it, so the writer has to
        // derive the protest instruction, and the test checks that Instrucao1 stays empty.
        t2.DataProtesto = Day(2025, 3, 20);
        TRvdSacado& mercado = t2.Sacado;
        mercado.Pessoa = pJuridica;
        mercado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        mercado.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
        mercado.Logradouro = QStringLiteral("Avenida Brasil");
        mercado.Numero = QStringLiteral("2000");
    }

    // The cast is to a reference, so a boleto with another bank's layout throws std::bad_cast here
    // instead of yielding a null pointer.
    const TRvdBancoSantander& Layout() const
    {
        return dynamic_cast<const TRvdBancoSantander&>(boleto->Banco().BancoClass());
    }

    // A refusal leaves through GerarRemessa before anything is read back, which is why the tests
    // wrap this call in MessageOf. The number is 7 each time, so two files of the same titles can
    // be compared byte for byte.
    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        return ReadFile(boleto->GerarRemessa(7));
    }

    // Declared first and so destroyed last, after the boleto that writes into it.
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(SantanderRemessa, Cnab240MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill240();
    const Golden golden = ReadGolden(QStringLiteral("santander_cnab240.txt"), 240);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("A.REM"));
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    // Consecutive numbers and exact counts, though the written-off title has one segment.
    QString problem;
    const QStringList records = Records(bytes, 240, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // Two headers and two trailers leave nine segments: one for the write-off and eight for the
    // two registrations.
    ASSERT_EQ(records.size(), 13);
    // Record 2 holds segment number 1 and record 10 holds 9.
    for (int i = 2; i < 11; ++i) EXPECT_EQ(records[i].mid(8, 5).toInt(), i - 1) << i;
    // The batch leaves out the file header and file trailer, 11 of 13; the file trailer below
    // counts all 13.
    EXPECT_EQ(records[11].mid(17, 6).toInt(), records.size() - 2);
    EXPECT_EQ(records[12].mid(23, 6).toInt(), records.size());
    // The layout object keeps this count as state between files. It must be back at zero after a
    // write, or the next file's totals would start too high.
    EXPECT_EQ(Layout().QtdRegistrosLote, 0);

    // The protest code written is the layout's; the title keeps its own instructions.
    EXPECT_EQ(S(boleto->ListadeBoletos()[2]->Instrucao1), " 06 ");
    EXPECT_TRUE(boleto->ListadeBoletos()[0]->Instrucao2.isEmpty());
    // Written under another name from the same titles: a changed title or a leftover counter would
    // show up as a difference.
    EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);
}

TEST_F(SantanderRemessa, Cnab400MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill400();
    const Golden golden = ReadGolden(QStringLiteral("santander_cnab400.txt"), 400);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("A.REM"));
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());
    QString problem;
    const QStringList records = Records(bytes, 400, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // Header, two titles and trailer make four, so one title takes an extra record, and it is
    // numbered in the same sequence.
    ASSERT_EQ(records.size(), 5);
    for (int i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].right(6).toInt(), i + 1) << i;
    // The protest instruction and the carteira are written, not stored.
    EXPECT_TRUE(boleto->ListadeBoletos()[1]->Instrucao1.isEmpty());
    EXPECT_EQ(S(boleto->ListadeBoletos()[1]->Carteira()), "201");
    EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);

    // A number the seven digits of the field cannot hold names another title: no file.
    boleto->ListadeBoletos()[1]->SetNossoNumero(QStringLiteral("123456789012"));
    // The twelve digits are within the maximum the title itself accepts, so the error comes from
    // the writer and not from SetNossoNumero.
    EXPECT_EQ(S(MessageOf([&] { Write(QStringLiteral("C.REM")); })),
              "Nosso Número 123456789012 não cabe no campo de 7 dígitos do CNAB 400.");
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/C.REM")));
}

// Alters one field of the third title per case and expects either the given error with no file, or
// a file equal to the unaltered one.
TEST_F(SantanderRemessa, AKindOrWriteOffCodeTheLayoutLacksWritesNoFile)
{
    Fill240();
    const QByteArray good = Write(QStringLiteral("A.REM"));
    const struct {
        const char* name;
        std::function<void(TRvdTitulo&)> change;
        // An empty text marks a case that must be accepted.
        const char* message;
    } cases[] = {
        {"an unknown kind", [](TRvdTitulo& t) { t.EspecieDoc = QStringLiteral("XX"); },
         "Espécie de documento informada incorretamente!"},
        {"a kind given by its code", [](TRvdTitulo& t) { t.EspecieDoc = QStringLiteral("12"); }, ""},
        {"write-off code 7", [](TRvdTitulo& t) { t.Instrucao2 = QStringLiteral("7"); },
         "Código de Baixa/Devolução informado incorretamente!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRvdTitulo& t = *boleto->ListadeBoletos()[2];
        // Taken before the change and put back at the end of the loop, so the cases do not add up
        // and the last write can match the first.
        const QString especie = t.EspecieDoc, baixa = t.Instrucao2;
        c.change(t);
        const QString message = MessageOf([&] { Write(QStringLiteral("X.REM")); });
        // Looks at the first character: for "" it is the terminating zero, which selects the
        // accepted branch.
        if (*c.message) {
            EXPECT_EQ(S(message), c.message);
            EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/X.REM")));
        } else {
            EXPECT_EQ(S(message), "<no error>");
            // Byte equality shows that "12" and "NP" are written as the same kind.
            EXPECT_EQ(ReadFile(dir.path() + QStringLiteral("/X.REM")), good);
            // The cases share one file name. Left in place, this file would make the next case's
            // check for a missing file fail.
            QFile::remove(dir.path() + QStringLiteral("/X.REM"));
        }
        t.EspecieDoc = especie;
        t.Instrucao2 = baixa;
    }
    // Nothing of a refused file reaches the next one.
    EXPECT_EQ(Write(QStringLiteral("B.REM")), good);
}

} // namespace santander_remessa
