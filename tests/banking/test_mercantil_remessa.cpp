// Banco Mercantil CNAB 400 remittance against a golden file written field by field from the
// layout's column tables; the titles left as they were, and the CNAB 240 file it does not write.

#include "RemessaFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace mercantil_remessa {
namespace {

class MercantilRemessa : public remessa::TRemessa {
protected:
    MercantilRemessa() : TRemessa(cobBancoMercantil) {}

    void SetUp() override
    {
        TRemessa::SetUp();
        boleto->Cedente().SetAgencia(QStringLiteral("6"));
        boleto->Cedente().Modalidade = QStringLiteral("5");
    }

    void Fill()
    {
        TRvdTitulo& t1 =
            Titulo(QStringLiteral("6"), QStringLiteral("123"), QStringLiteral("1001/1"), 150.75, Day(2025, 12, 31));
        t1.SeuNumero = QStringLiteral("1001");
        t1.PercentualMulta = 2;
        t1.Instrucao1 = QStringLiteral("6");
        t1.ValorMoraJuros = rtl::Currency(0.05);
        fixture::PayerMaria(t1.Sacado);
        TRvdTitulo& t2 = Titulo(QStringLiteral("6"), QStringLiteral("45678"), QStringLiteral("1002/1"), 200);
        t2.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Baixar"));
        t2.Aceite = 0;
        t2.Instrucao2 = QStringLiteral("12");
        t2.ValorDesconto = rtl::Currency(10);
        t2.DataDesconto = Day(2025, 3, 5);
        fixture::PayerMercado(t2.Sacado);
        t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("José Avalista");
    }

    // What a writer could change on a title.
    QString State() const
    {
        QStringList out;
        for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
            const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
            out << QStringList{t.Instrucao1, t.Instrucao2, t.NossoNumero(), t.Carteira(), t.EspecieDoc, t.Sacado.CEP}
                       .join("|");
        }
        return out.join(";");
    }
};

} // namespace

TEST_F(MercantilRemessa, Cnab400MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill();
    ExpectGolden(QStringLiteral("mercantil_cnab400.txt"), 400, 4, [this] { return State(); });
    EXPECT_EQ(S(State()), "6||000123|06|DM|01310100;|12|045678|06|DM|");
}

TEST_F(MercantilRemessa, Cnab240IsRefusedAndWritesNoFile)
{
    Fill();
    boleto->LayoutRemessa = c240;
    EXPECT_EQ(S(MessageOf([&] { Write(QStringLiteral("X.REM")); })),
              "Função GerarRemessa240 não implementada  para o banco Banco Mercantil");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace mercantil_remessa
