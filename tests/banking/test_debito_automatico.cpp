// The FEBRABAN 150-position automatic-debit files: the remittance's records at their columns, and
// the return read back with its refusals.

#include "BoletoFixture.h"
#include "banking/RvdDebitoAutomatico.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace debito_automatico {

using fixture::Day;
using fixture::MessageOf;

// Takes columns counted from 1, as the layout counts them, where mid counts from 0: Col(a, 43, 3)
// reads characters 42 to 44. On a short line mid returns fewer characters, so the comparison fails
// and nothing is read out of range.
QString Col(const QString& line, int from, int width) { return line.mid(from - 1, width); }

TEST(DebitoAutomatico, RemittanceRecordsAtTheirColumns)
{
    QTemporaryDir dir;
    rvd::TRvdDebitoAutomatico d;
    d.Clock = [] { return fixture::Now(); };
    d.CodigoConvenio = "CONV123";
    d.NomeEmpresa = QString::fromUtf8("Padaria São João Ltda Matriz");
    d.NumeroBanco = 237;
    d.NomeBanco = "BANCO BRADESCO";
    d.DataGeracao = Day(2025, 2, 20);
    d.NSA = 12;
    // Has to run before the loop adds debits. The directory is not set yet either, and the message
    // shows that the empty list is what gets reported.
    EXPECT_EQ(MessageOf([&] { d.GerarRemessa(); }), QString::fromUtf8("Lista de débitos está vazia"));
    // Gives 150.25 due on 10 March and 300.50 due on 11 March, so a record that took the wrong
    // debit would show.
    for (int i = 0; i < 2; ++i) {
        rvd::TRegistroE& e = d.RegistrosE.New();
        e.Identificacao = QString("CLI%1").arg(i + 1);
        e.Agencia = "1234";
        e.Conta = "000123456";
        e.Vencimento = Day(2025, 3, 10 + i);
        e.Valor = rtl::Currency(150.25 * (i + 1));
        e.Valor2 = rtl::Currency(e.Valor.ToDouble() * 0.035);
    }
    // The test does not create this subdirectory, so GerarRemessa has to make it before it can
    // write.
    d.DirArqRemessa = dir.path() + "/deb";
    const QString file = d.GerarRemessa();
    EXPECT_EQ(QFileInfo(file).fileName(), "20250220143015.rem");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The break after the last record would leave an empty part, hence SkipEmptyParts. Four lines
    // remain: the header A, two records E and the trailer Z.
    const QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    for (const QString& l : lines) EXPECT_EQ(l.size(), 150) << fixture::S(l);
    const QString& a = lines[0];
    EXPECT_EQ(Col(a, 1, 2), "A1");
    EXPECT_EQ(Col(a, 3, 20), "CONV123             ");
    // The name loses its accents, goes to upper case and is cut at 20 positions, in the middle of
    // "LTDA".
    EXPECT_EQ(Col(a, 23, 20), "PADARIA SAO JOAO LTD");
    EXPECT_EQ(Col(a, 43, 3), "237");
    EXPECT_EQ(Col(a, 46, 20), "BANCO BRADESCO      ");
    EXPECT_EQ(Col(a, 66, 8), "20250220");
    EXPECT_EQ(Col(a, 74, 6), "000012");
    EXPECT_EQ(Col(a, 80, 2), "04");
    EXPECT_EQ(Col(a, 82, 17), "DEBITO AUTOMATICO");
    // Index 2 is the second debit, i = 1 in the loop: 300.50 becomes 30050 cents, filled with
    // zeros to 15 digits.
    const QString& e = lines[2];
    EXPECT_EQ(Col(e, 1, 1), "E");
    EXPECT_EQ(Col(e, 2, 25).trimmed(), "CLI2");
    EXPECT_EQ(Col(e, 27, 4), "1234");
    EXPECT_EQ(Col(e, 31, 14).trimmed(), "000123456");
    EXPECT_EQ(Col(e, 45, 8), "20250311");
    EXPECT_EQ(Col(e, 53, 15), "000000000030050");
    EXPECT_EQ(Col(e, 68, 2), "03");
    EXPECT_EQ(Col(e, 150, 1), "0");
    // The count includes the header and the trailer itself: 1 + 2 + 1 = 4.
    EXPECT_EQ(Col(lines[3], 1, 7), "Z000004");
    // 15025 + 30050 = 45075 cents, the sum of both debits.
    EXPECT_EQ(Col(lines[3], 8, 17), "00000000000045075");
}

// Builds return files record by record and reads them with one shared d, so what a successful
// LerRetorno stored is still there when a later read in the same test is refused.
class DebitoRetorno : public ::testing::Test {
protected:
    QTemporaryDir dir;
    rvd::TRvdDebitoAutomatico d;
    // Writes the lines and points d at the new file, which also undoes a name changed by an
    // earlier case. An empty list still writes one line break. The file is closed when f goes out
    // of scope, before LerRetorno opens it. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QString Write(const QString& name, const QStringList& lines)
    {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join("\r\n") + "\r\n").toLatin1());
        d.DirArqRetorno = dir.path();
        d.NomeArqRetorno = name;
        return f.fileName();
    }
    // The kind "A2" marks a return, while "A1" is what the remittance writes. The agreement code
    // starts at column 3.
    static QString Header(const char* kind = "A2") { return (QString(kind) + "CONV9").leftJustified(150, ' '); }
    // The trailer: the count of records and the sum of the F records' values in cents.
    static QString Z(int registros, qint64 centavos)
    {
        return ("Z" + QString::number(registros).rightJustified(6, '0') +
                QString::number(centavos).rightJustified(17, '0'))
            .leftJustified(150);
    }
    // Only id is padded here. The date must have 8 characters, cents 15 and code 2, or the later
    // columns shift: date at 45 to 52, cents at 53 to 67, code at 68 and 69, and the closing "0"
    // at 150.
    static QString F(const char* id, const char* date, const char* cents, const char* code)
    {
        return (QString("F") + QString(id).leftJustified(25) + "1234" + QString("000123456").leftJustified(14) + date +
                cents + code)
                   .leftJustified(149) +
               "0";
    }
};

TEST_F(DebitoRetorno, ReadsTheRecordsF)
{
    // The trailer counts header, two F and itself, and sums 15000 + 9990 = 24990: the record with
    // code "01" is in the total too.
    Write("ret.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00"),
                      F("CLI2", "20240511", "000000000009990", "01"), Z(4, 24990)});
    d.LerRetorno();
    EXPECT_EQ(d.CodigoConvenio, "CONV9");
    ASSERT_EQ(d.RegistrosF.Count(), 2);
    const rvd::TRegistroF& r = d.RegistrosF.GetItem(0);
    EXPECT_EQ(r.Identificacao, "CLI1");
    EXPECT_EQ(r.DataDebito, Day(2024, 5, 10));
    EXPECT_EQ(r.Valor, rtl::Currency(150));
    EXPECT_EQ(r.CodigoRetorno, "00");
    EXPECT_EQ(d.RegistrosF.GetItem(1).Valor, rtl::Currency(99.9));
    EXPECT_EQ(d.RegistrosF.GetItem(1).CodigoRetorno, "01");
}

TEST_F(DebitoRetorno, RefusesWhatIsNoReturnAndKeepsTheRecords)
{
    // A good file is read first, so that there is one record and an agreement code to lose when
    // the reads below are refused.
    Write("ok.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00"), Z(3, 15000)});
    d.LerRetorno();
    struct Case {
        const char* what;
        // Runs just before its read. The first two cases change the file name alone and rely on
        // the directory set by the Write above.
        std::function<void()> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no name", [&] { d.NomeArqRetorno.clear(); }, "Arquivo de retorno não informado!"},
        {"missing", [&] { d.NomeArqRetorno = "nao-existe.txt"; }, "Arquivo de retorno não encontrado ou vazio!"},
        {"empty", [&] { Write("vazio.txt", {}); }, "Arquivo de retorno não encontrado ou vazio!"},
        {"a remittance", [&] { Write("rem.txt", {Header("A1")}); }, "Arquivo não é um retorno de débito automático!"},
        {"short header", [&] { Write("curto.txt", {"A2"}); }, "Arquivo não é um retorno de débito automático!"},
        {"bad amount",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "0000000000150X0", "00"), Z(3, 15000)});
         },
         "inválido"},
        {"a blank inside the amount",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "00000000001 000", "00"), Z(3, 15000)});
         },
         "linha 2, colunas 53 a 67: valor \"00000000001 000\" não numérico"},
        {"a record of 151 positions",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00") + "0", Z(3, 15000)});
         },
         "linha 2 com 151 posições, esperadas 150"},
        {"no trailer Z",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00")});
         },
         "linha 2, colunas 1 a 1: o arquivo não termina com o registro Z"},
        {"a trailer that counts otherwise",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00"), Z(4, 15000)});
         },
         "linha 3, colunas 2 a 7: o registro Z conta 4 registros, o arquivo tem 3"},
        {"a trailer whose total disagrees",
         [&] {
             Write("mau.txt", {Header(), F("CLI1", "20240510", "000000000015000", "00"), Z(3, 14999)});
         },
         "linha 3, colunas 8 a 24: o registro Z soma 149,99, os registros F somam 150,00"},
        {"an unknown record",
         [&] {
             // Padded to 150 so that the length check passes and the letter is what gets refused.
             // The trailer's 15000 has no F record behind it, yet the unknown record is reported
             // first.
             Write("mau.txt", {Header(), QString("Q").leftJustified(150), Z(3, 15000)});
         },
         "linha 2, colunas 1 a 1: registro \"Q\" desconhecido"},
        {"a debit made on no date",
         [&] {
             // Month 13 and day 40 make no date, and the message shows that code "31" counts as a
             // debit made.
             Write("mau.txt", {Header(), F("CLI1", "20241340", "000000000015000", "31"), Z(3, 15000)});
         },
         "linha 2, colunas 45 a 52: débito efetuado sem data válida (\"20241340\")"},
    };
    for (const Case& c : cases) {
        c.prepare();
        // Looks for a part of the message, so a case may give just its telling words, as
        // "inválido" does.
        EXPECT_TRUE(MessageOf([&] { d.LerRetorno(); }).contains(QString::fromUtf8(c.message))) << c.what;
        // The one record from ok.txt must survive: a refused read may neither clear the list nor
        // add the F record it had already passed.
        EXPECT_EQ(d.RegistrosF.Count(), 1) << c.what;
        EXPECT_EQ(d.CodigoConvenio, "CONV9") << c.what;
    }
}

} // namespace debito_automatico
