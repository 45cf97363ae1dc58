// Banrisul CNAB 400 and CNAB 240 remittances against golden files written field by field from
// the layout's column tables; the titles left as they were, the counts of a refused file that do
// not reach the next one, and two layouts writing at once.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "banking/banks/RvdBanrisul.h"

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
namespace banrisul_remessa {
namespace {

std::unique_ptr<TRvdBoleto> Banrisul(const QString& dir)
{
    auto b = fixture::Boleto(cobBanrisul);
    b->Cedente().SetAgencia(QStringLiteral("0876"));
    b->Cedente().AgenciaDigito.clear();
    b->Cedente().CodigoCedente = QStringLiteral("305281946");
    b->DirArqRemessa = dir;
    return b;
}

TRvdTitulo& Titulo(TRvdBoleto& b, const QString& numero, const QString& documento, double valor,
                   rtl::TDateTime vencimento)
{
    TRvdTitulo& t = *b.NewTitulo();
    t.SetNossoNumero(numero);
    t.NumeroDocumento = documento;
    t.SetVencimento(vencimento);
    t.SetValorDocumento(rtl::Currency(valor));
    t.DataDocumento = Day(2025, 2, 20);
    return t;
}

void Maria(TRvdSacado& s)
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
    s.CEP = QStringLiteral("01310-100");
}

void Mercado(TRvdSacado& s)
{
    s.Pessoa = pJuridica;
    s.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    s.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
    s.Logradouro = QStringLiteral("Avenida Brasil");
    s.Numero = QStringLiteral("2000");
}

// The titles of the CNAB 400 golden file.
void Fill400(TRvdBoleto& b)
{
    b.LayoutRemessa = c400;
    TRvdTitulo& t1 = Titulo(b, QStringLiteral("16"), QStringLiteral("1001/1"), 150.75, Day(2025, 3, 10));
    t1.DataProtesto = Day(2025, 3, 15);
    t1.ValorMoraJuros = rtl::Currency(0.05);
    t1.DataMoraJuros = Day(2025, 3, 11);
    t1.Mensagem = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("Segunda linha")};
    Maria(t1.Sacado);
    TRvdTitulo& t2 = Titulo(b, QStringLiteral("265"), QStringLiteral("1002/1"), 200, Day(2025, 3, 10));
    t2.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Protestar"));
    t2.CaracTitulo = tcVinculada;
    t2.Aceite = 0;
    t2.PercentualMulta = 2;
    t2.SetCodigoMora(QStringLiteral("1"));
    t2.ValorDesconto = rtl::Currency(10);
    t2.DataDesconto = Day(2025, 3, 5);
    Mercado(t2.Sacado);
}

// The titles of the CNAB 240 golden file.
void Fill240(TRvdBoleto& b)
{
    b.LayoutRemessa = c240;
    TRvdTitulo& t1 = Titulo(b, QStringLiteral("16"), QStringLiteral("1001/1"), 150.75, Day(2025, 3, 10));
    t1.ValorMoraJuros = rtl::Currency(0.05);
    t1.DataMoraJuros = Day(2025, 3, 11);
    Maria(t1.Sacado);
    TRvdTitulo& t2 = Titulo(b, QStringLiteral("265"), QStringLiteral("1002/1"), 200, Day(2025, 3, 10));
    t2.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Alterar Vencimento"));
    t2.Aceite = 0;
    t2.ValorDesconto = rtl::Currency(10);
    t2.DataDesconto = Day(2025, 3, 5);
    t2.DataProtesto = Day(2025, 3, 15);
    t2.DataBaixa = Day(2025, 4, 9);
    t2.PercentualMulta = 2;
    t2.DataMulta = Day(2025, 3, 11);
    Mercado(t2.Sacado);
    TRvdTitulo& t3 = Titulo(b, QStringLiteral("1"), QStringLiteral("1003/1"), 99.99, Day(2025, 4, 10));
    t3.ValorDesconto = rtl::Currency(10);
    t3.Instrucao2 = QStringLiteral("2");
    t3.MultaValorFixo = true;
    t3.PercentualMulta = 5;
    t3.Sacado.Pessoa = pOutras;
    t3.Sacado.NomeSacado = QStringLiteral("Cooperativa *****");
}

// What a writer could change on a title.
QString State(const TRvdBoleto& b)
{
    QStringList out;
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
        const TRvdTitulo& t = *b.ListadeBoletos()[i];
        out << QStringList{t.CodigoMora(),  t.Instrucao1, t.Instrucao2,
                           t.NossoNumero(), t.Carteira(), t.Sacado.NomeSacado}
                   .join("|");
    }
    return out.join(";");
}

class BanrisulRemessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = Banrisul(dir.path());
    }

    const TRvdBanrisul& Layout() const { return dynamic_cast<const TRvdBanrisul&>(boleto->Banco().BancoClass()); }

    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        return ReadFile(boleto->GerarRemessa(7));
    }

    void ExpectGolden(const QString& golden, int width, int records)
    {
        const Golden g = ReadGolden(golden, width);
        ASSERT_TRUE(g.problem.isEmpty()) << S(g.problem);
        const QString antes = State(*boleto);
        const QByteArray bytes = Write(QStringLiteral("A.REM"));
        EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(g.text).toStdString());
        QString problem;
        EXPECT_EQ(Records(bytes, width, problem).size(), records);
        EXPECT_TRUE(problem.isEmpty()) << S(problem);
        // Written twice, the same bytes; the titles as they were.
        EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);
        EXPECT_EQ(S(State(*boleto)), S(antes));
    }

    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(BanrisulRemessa, Cnab400MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill400(*boleto);
    ExpectGolden(QStringLiteral("banrisul_cnab400.txt"), 400, 4);
    EXPECT_EQ(S(State(*boleto)), "|||00000016||Maria da Conceição;1|||00000265||Mercado Bom Preço Ltda");
}

TEST_F(BanrisulRemessa, Cnab240MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill240(*boleto);
    ExpectGolden(QStringLiteral("banrisul_cnab240.txt"), 240, 12);
    EXPECT_EQ(Layout().QtdSegmentosR, 0);
}

// Segment P as the FEBRABAN layout places its fields: the due date at 78-85, the face value at
// 86-100, the kind of title at 107-108 and acceptance at 109, the issue date at 110-117; the
// processing date is not the title's issue date.
TEST_F(BanrisulRemessa, Cnab240SegmentPCarriesTheIssueDate)
{
    boleto->LayoutRemessa = c240;
    TRvdTitulo& t = Titulo(*boleto, QStringLiteral("16"), QStringLiteral("1001/1"), 150.75, Day(2025, 3, 10));
    t.DataDocumento = Day(2025, 2, 14);
    t.DataProcessamento = Day(2025, 2, 20);
    Maria(t.Sacado);
    const QString texto = QString::fromLatin1(Write(QStringLiteral("P.REM")));
    const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 3);
    const QString p = linhas[2];
    ASSERT_EQ(S(p.mid(13, 1)), "P");
    EXPECT_EQ(S(p.mid(77, 8)), "10032025");
    EXPECT_EQ(S(p.mid(85, 15)), "000000000015075");
    EXPECT_EQ(S(p.mid(106, 3)), "02N");
    EXPECT_EQ(S(p.mid(109, 8)), "14022025");
}

// A title refused halfway writes no file, and nothing of it reaches the next file of the same
// layout object: not its segments' numbers, not its fines' R count.
TEST_F(BanrisulRemessa, ARefusedWriteOffCodeWritesNoFileAndLeavesNoCount)
{
    Fill240(*boleto);
    const Golden g = ReadGolden(QStringLiteral("banrisul_cnab240.txt"), 240);
    ASSERT_TRUE(g.problem.isEmpty()) << S(g.problem);
    for (const int recusado : {1, 2}) {
        SCOPED_TRACE(recusado);
        TRvdTitulo& t = *boleto->ListadeBoletos()[recusado];
        const QString antes = t.Instrucao2;
        t.Instrucao2 = QStringLiteral("7");
        EXPECT_EQ(S(MessageOf([&] { Write(QStringLiteral("X.REM")); })),
                  "Código de Baixa/Devolução informado incorretamente!");
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("X.REM"))));
        EXPECT_EQ(Layout().QtdSegmentosR, 0);
        t.Instrucao2 = antes;
        EXPECT_EQ(Write(QStringLiteral("B.REM")).toStdString(), rvd::NativeStringToAnsi(g.text).toStdString());
    }
}

// The CNAB 400 fine field is a percentage with one decimal: a fixed fine goes as its share of the
// face value, not as that amount read as a percentage.
TEST_F(BanrisulRemessa, Cnab400FineField)
{
    const struct {
        double multa;
        bool fixa;
        const char* campo;
        const char* instrucao2;
    } cases[] = {
        {2, false, "020", "18"},
        {2.25, false, "023", "18"},
        {5, true, "025", "18"}, // 5,00 of 200,00
        {0, false, "   ", "  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multa);
        TRvdTitulo& t = Titulo(*boleto, QStringLiteral("16"), QStringLiteral("A"), 200, Day(2025, 3, 10));
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        QStringList lines;
        Layout().WriteDetail400(t, lines);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(S(lines[0].mid(321, 3)), c.campo);
        EXPECT_EQ(S(lines[0].mid(158, 2)), c.instrucao2);
        EXPECT_EQ(t.PercentualMulta, c.multa);
    }
}

// Each layout object keeps the total of its own CNAB 400 file.
TEST_F(BanrisulRemessa, TwoLayoutsWritingAtOnceKeepTheirOwnTotals)
{
    QTemporaryDir outra;
    ASSERT_TRUE(outra.isValid());
    auto segundo = Banrisul(outra.path());
    Titulo(*boleto, QStringLiteral("16"), QStringLiteral("A"), 150.75, Day(2025, 3, 10));
    Titulo(*segundo, QStringLiteral("265"), QStringLiteral("B"), 200, Day(2025, 3, 10));
    const TRvdBancoClass& a = boleto->Banco().BancoClass();
    const TRvdBancoClass& b = segundo->Banco().BancoClass();
    QStringList la, lb;
    a.WriteHeader400(1, la);
    b.WriteHeader400(1, lb);
    a.WriteDetail400(*boleto->ListadeBoletos()[0], la);
    b.WriteDetail400(*segundo->ListadeBoletos()[0], lb);
    a.WriteTrailer400(la);
    b.WriteTrailer400(lb);
    ASSERT_EQ(la.size(), 3);
    ASSERT_EQ(lb.size(), 3);
    EXPECT_EQ(S(la[2].mid(27, 13)), "0000000015075");
    EXPECT_EQ(S(lb[2].mid(27, 13)), "0000000020000");
    EXPECT_EQ(S(la[2].right(6)), "000003");
}

} // namespace banrisul_remessa
