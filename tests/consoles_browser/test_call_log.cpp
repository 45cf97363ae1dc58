// The exchange's call log: its fixed columns, the calls of a stay and their descriptions.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaLigacoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace PesqVendaRules;

namespace {

// A log line in the exchange's columns.
QString Linha(const QString& ramal, const QString& numero, const QString& hora, const QString& duracao,
              const QString& data, const QString& preco, const QString& destino)
{
    QString l(110, u' ');
    auto poe = [&](int coluna, int largura, const QString& texto) {
        l.replace(coluna - 1, largura, texto.leftJustified(largura, u' ', true));
    };
    poe(1, 16, "0001 SAIDA");
    poe(18, 5, ramal);
    poe(24, 20, numero);
    poe(45, 8, hora);
    poe(54, 8, duracao);
    poe(63, 10, data);
    poe(77, 8, preco.rightJustified(8));
    poe(86, 25, destino);
    return l.trimmed().size() ? l : QString();
}

const QString kCabecalho = QStringLiteral("RELATORIO DE LIGACOES");
const QDateTime kChegada(QDate(2026, 12, 9), QTime(14, 0));

} // namespace

TEST(CallLog, ReadsTheFixedColumns)
{
    const auto l = LeLinhaCentral(
        Linha("  205", "011999998888", "14:01:00", "01:02:03", "09/12/2026", "  12,34", "sao paulo - sp"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Ramal, "205");
    EXPECT_EQ(l->Numero, "011999998888");
    EXPECT_EQ(l->Momento, QDateTime(QDate(2026, 12, 9), QTime(14, 1)));
    EXPECT_EQ(l->Preco, rtl::Currency(12.34));
    EXPECT_EQ(l->Destino, "SAO PAULO - SP");
    EXPECT_EQ(DescricaoLigacao(*l),
              QStringLiteral("01H 02:M03 MIN P/ 011999998888 (09/12/2026 14:01:00) \rSAO PAULO - SP"));
    TLigacao curta = *l;
    curta.Duracao = "00:02:03";
    EXPECT_EQ(DescricaoLigacao(curta),
              QStringLiteral("02:03 MIN P/ 011999998888 (09/12/2026 14:01:00) \rSAO PAULO - SP"));

    // Blank, short and unreadable lines are no calls.
    const QString boa = Linha("205", "1", "14:01:00", "00:00:10", "09/12/2026", "1,00", "X");
    QString dataRuim = boa;
    dataRuim.replace(62, 10, "31/02/2026");
    QString precoRuim = boa;
    precoRuim.replace(76, 8, "   1.0x ");
    QString horaRuim = boa;
    horaRuim.replace(44, 8, "25:00:00");
    for (const QString& ruim : {QString(), QString("     "), boa.left(80), dataRuim, precoRuim, horaRuim})
        EXPECT_FALSE(LeLinhaCentral(ruim)) << ruim.toStdString();
}

TEST(CallLog, CallsOfTheStay)
{
    const QStringList arquivo{
        kCabecalho,
        Linha("205", "1111", "14:01:00", "00:01:00", "09/12/2026", "1,50", "A"), // a minute after the arrival
        Linha("205", "2222", "14:00:00", "00:01:00", "09/12/2026", "9,00", "B"), // at the arrival
        Linha("205", "3333", "15:00:00", "00:01:00", "09/12/2026", "0,00", "C"), // free
        "LINHA QUEBRADA",
        Linha("206", "4444", "15:00:00", "00:01:00", "09/12/2026", "2,00", "D"), // another extension
        Linha("205", "5555", "08:00:00", "00:01:00", "10/12/2026", "3,25", "E"),
        QString(),
    };
    const TLeituraCentral leitura = LeCentral(arquivo);
    EXPECT_EQ(leitura.Ligacoes.size(), 5u);
    EXPECT_EQ(leitura.Ignoradas, 1);
    const auto calls = LigacoesDaEstadia(leitura, "205", kChegada);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Numero, "1111");
    EXPECT_EQ(calls[1].Numero, "5555");
    EXPECT_EQ(MsgLinhasIgnoradas(1), QStringLiteral("Linhas ignoradas no arquivo da central: 1"));
    EXPECT_EQ(MsgLinhasIgnoradas(0), QString());

    // The heading alone is no call and no ignored line.
    EXPECT_EQ(LeCentral({kCabecalho}).Ligacoes.size(), 0u);
    EXPECT_EQ(LeCentral({"REL", ""}).Ignoradas, 0);
}

TEST(CallLog, FileReadOnlyAndMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath("central.txt");
    EXPECT_FALSE(LeArquivoCentral(caminho));
    EXPECT_FALSE(LeArquivoCentral(""));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((kCabecalho + "\r\n" + Linha("205", "1111", "14:01:00", "00:01:00", "09/12/2026", "1,50", "A") + "\r\n")
                    .toLatin1());
    }
    const auto linhas = LeArquivoCentral(caminho);
    ASSERT_TRUE(linhas);
    const TLeituraCentral leitura = LeCentral(*linhas);
    EXPECT_EQ(leitura.Ligacoes.size(), 1u);
    EXPECT_EQ(leitura.Ignoradas, 0);
    // A folder in place of the file is no file.
    EXPECT_FALSE(LeArquivoCentral(dir.path()));
}

TEST(CallLog, CallLinesAreRecognisedByTheirService)
{
    EXPECT_TRUE(EhLinhaLigacao("02:03 MIN P/ 1111"));
    EXPECT_TRUE(EhLinhaLigacao("LIGACAO A COBRAR"));
    EXPECT_FALSE(EhLinhaLigacao("DIARIA"));
    EXPECT_FALSE(EhLinhaLigacao(" LIGA"));
}
