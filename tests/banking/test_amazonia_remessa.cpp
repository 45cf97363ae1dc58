// Banco da Amazônia remittances: the CNAB 240 file against a golden file written field by field
// from the layout's column tables, the titles left as they were, the bank's own file names and
// the CNAB 400 file and the title without agreement it refuses.

#include "RemessaFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace amazonia_remessa {
namespace {

class AmazoniaRemessa : public remessa::TRemessa {
protected:
    AmazoniaRemessa() : TRemessa(cobBancoDaAmazonia) {}

    void SetUp() override
    {
        TRemessa::SetUp();
        boleto->Cedente().SetAgencia(QStringLiteral("123"));
        boleto->Cedente().Convenio = QStringLiteral("4321");
        boleto->LayoutRemessa = c240;
    }

    void Fill()
    {
        TRvdTitulo& t1 = Titulo(QStringLiteral("2"), QStringLiteral("12345678901"), QStringLiteral("1001/1"), 150.75);
        t1.SeuNumero = QStringLiteral("1001");
        t1.ValorMoraJuros = rtl::Currency(0.05);
        t1.DataMoraJuros = Day(2025, 3, 11);
        t1.DataProtesto = Day(2025, 3, 20);
        t1.PercentualMulta = 2;
        t1.DataMulta = Day(2025, 3, 11);
        fixture::PayerMaria(t1.Sacado);
        TRvdTitulo& t2 = Titulo(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1002/1"), 200);
        t2.OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Conceder Desconto"));
        t2.EspecieDoc = QStringLiteral("XY");
        t2.Aceite = 0;
        t2.ValorDesconto = rtl::Currency(10);
        t2.DataDesconto = Day(2025, 3, 5);
        t2.ValorAbatimento = rtl::Currency(1.5);
        t2.MultaValorFixo = true;
        t2.PercentualMulta = 5;
        fixture::PayerMercado(t2.Sacado);
    }

    // What a writer could change on a title.
    QString State() const
    {
        QStringList out;
        for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
            const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
            out << QStringList{t.EspecieDoc, t.NossoNumero(), t.Carteira(), QString::number(t.PercentualMulta)}.join(
                "|");
        }
        return out.join(";");
    }
};

} // namespace

TEST_F(AmazoniaRemessa, Cnab240MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill();
    ExpectGolden(QStringLiteral("amazonia_cnab240.txt"), 240, 10, [this] { return State(); });
    EXPECT_EQ(S(State()), "DM|0000012345678901|002|2;XY|0000000000000005|002|5");
}

// "VAN_AMZ", the day, the issuer code and the layout; the second file of the day ".002".
TEST_F(AmazoniaRemessa, FileNamesOfTheDay)
{
    Fill();
    const QString primeiro = boleto->GerarRemessa(1);
    const QString segundo = boleto->GerarRemessa(2);
    EXPECT_EQ(S(QFileInfo(primeiro).fileName()), "VAN_AMZ202502200004567890_CNAB240REM.001");
    EXPECT_EQ(S(QFileInfo(segundo).fileName()), "VAN_AMZ202502200004567890_CNAB240REM.002");
    boleto->LayoutRemessa = c400;
    EXPECT_EQ(S(QFileInfo(boleto->Banco().BancoClass().RemittanceFileName()).fileName()),
              "VAN_AMZ202502200004567890_CNAB400REM.001");
}

// Every CNAB 400 writer refuses, before a file is saved.
TEST_F(AmazoniaRemessa, Cnab400IsRefusedAndWritesNoFile)
{
    Fill();
    boleto->LayoutRemessa = c400;
    EXPECT_EQ(S(MessageOf([&] { Write(QString()); })), "CNAB 400 não implementado.");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    const TRvdBancoClass& l = boleto->Banco().BancoClass();
    QStringList lines;
    EXPECT_EQ(S(MessageOf([&] { l.WriteDetail400(*boleto->ListadeBoletos()[0], lines); })),
              "CNAB 400 não implementado.");
    EXPECT_EQ(S(MessageOf([&] { l.WriteTrailer400(lines); })), "CNAB 400 não implementado.");
    EXPECT_TRUE(lines.isEmpty());
}

// Without an agreement no number can be set: the title is refused before it joins the list, so
// there is no title to write and no file.
TEST_F(AmazoniaRemessa, TitleWithoutAgreementIsRefusedAndWritesNoFile)
{
    boleto->Cedente().Convenio.clear();
    EXPECT_EQ(S(MessageOf([&] { Titulo(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1002/1"), 200); })),
              "Banco da Amazonia requer que o número do convênio seja informado.");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
    EXPECT_EQ(S(MessageOf([&] { Write(QString()); })), "Lista de Boletos está vazia");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    boleto->Cedente().Convenio = QStringLiteral("4321");
    Titulo(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1002/1"), 200);
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);
}

} // namespace amazonia_remessa
