// Banestes CNAB 400 remittance against a golden file written field by field from the layout's
// column tables; the titles left as they were, who prints the boletos, the dates before 2000 and
// the CNAB 240 file it does not write.

#include "RemessaFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace banestes_remessa {
namespace {

class BanestesRemessa : public remessa::TRemessa {
protected:
    BanestesRemessa() : TRemessa(cobBanestes) {}

    void SetUp() override
    {
        TRemessa::SetUp();
        TRvdCedente& c = boleto->Cedente();
        c.SetAgencia(QStringLiteral("123"));
        c.SetTipoInscricao(pFisica);
        c.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    }

    void Fill()
    {
        TRvdTitulo& t1 = Titulo(QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("1001/1"), 150.75);
        t1.SeuNumero = QStringLiteral("1001");
        t1.DataProtesto = Day(2025, 3, 20);
        t1.Instrucao1 = QStringLiteral("9");
        t1.PercentualMulta = 2;
        t1.ValorMoraJuros = rtl::Currency(0.05);
        t1.Mensagem = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("Segunda linha")};
        fixture::PayerMaria(t1.Sacado);
        TRvdTitulo& t2 = Titulo(QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("1002/1"), 200);
        t2.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Baixar"));
        t2.Aceite = 0;
        t2.Instrucao1 = QStringLiteral("6");
        t2.CodigoMoraJuros = 1;
        t2.ValorDesconto = rtl::Currency(10);
        t2.DataDesconto = Day(2025, 3, 5);
        t2.ValorAbatimento = rtl::Currency(1.5);
        t2.EspecieDoc = QStringLiteral("NP");
        fixture::PayerMercado(t2.Sacado);
        t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("José Avalista");
        t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("123.456.789-09");
    }

    // What a writer could change on a title.
    QString State() const
    {
        QStringList out;
        for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
            const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
            out << QStringList{t.Instrucao1, t.Instrucao2, t.NossoNumero(), t.Carteira(), t.EspecieDoc}.join("|");
        }
        return out.join(";");
    }
};

} // namespace

TEST_F(BanestesRemessa, Cnab400MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill();
    ExpectGolden(QStringLiteral("banestes_cnab400.txt"), 400, 4, [this] { return State(); });
    EXPECT_EQ(S(State()), "9||00000016|01|DM;6||00000008|01|NP");
}

// Columns 143-149 by who prints the boleto; the instructions with a protest date that is not
// after the due date; a discount date before 2000 written as zeros.
TEST_F(BanestesRemessa, WhoPrintsProtestsAndOldDates)
{
    const struct {
        TRvdResponEmissao emissao;
        const char* campo;
    } cases[] = {
        {tbCliEmite, "0050101"},   {tbBancoNaoReemite, "0050101"}, {tbBancoPreEmite, "0050101"},
        {tbBancoEmite, "0000021"}, {tbBancoReemite, "0000021"},
    };
    TRvdTitulo& t = Titulo(QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("A"), 10);
    t.Instrucao1 = QStringLiteral("6");
    t.Instrucao2 = QStringLiteral("12");
    t.DataProtesto = t.Vencimento();
    t.DataDesconto = Day(1999, 12, 31);
    const TRvdBancoClass& l = boleto->Banco().BancoClass();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.emissao));
        boleto->Cedente().ResponEmissao = c.emissao;
        QStringList lines;
        l.WriteDetail400(t, lines);
        ASSERT_EQ(lines.size(), 1);
        ASSERT_EQ(lines[0].size(), 400);
        EXPECT_EQ(S(lines[0].mid(142, 7)), c.campo);
        EXPECT_EQ(S(lines[0].mid(156, 4)), "0612");
        EXPECT_EQ(S(lines[0].mid(173, 6)), "000000");
        EXPECT_EQ(S(lines[0].left(17)), "10100052998224725");
    }
}

TEST_F(BanestesRemessa, Cnab240IsRefusedAndWritesNoFile)
{
    Fill();
    boleto->LayoutRemessa = c240;
    EXPECT_EQ(S(MessageOf([&] { Write(QStringLiteral("X.REM")); })),
              "Função GerarRemessa240 não implementada  para o banco Banestes");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace banestes_remessa
