// The parking entry form as text (pdftotext) against its reviewed references
// (MIRAV_UPDATE_GOLDEN=1 writes them again): the blank form, an open entry without the closing
// block, the same entry after the check-out with it, a monthly rate and a firm's CNPJ.

#include "StaysFixture.h"
#include "platform/report/QuickRpt.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/relEntradaVeiculosU.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

namespace EV = EntradaVeiculosRules;
using rtl::Currency;

// Prints the parking form to a PDF, turns it into text and compares that text with stored
// references. The fixture stores an entry through the same Save the application uses, and Text
// renders whatever sale it is given, so one sale can be printed before and after its check-out.
// Dates are fixed, including the print time, because a changing one would break the comparison.
// Before comparing the whole text, the tests look for single captions and values, which shows more
// directly what went wrong.
const QDateTime kFormDay(QDate(2026, 7, 1), QTime(10, 0));

class ParkingForm : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3509502', 'CAMPINAS')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (5, 'CAMBUI')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, "
             "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_CODIGO, COD_IBGE, UF_RESIDENCIAL, CELULAR, "
             "TELEFONE_RESIDENCIAL) VALUES (1, 'ANA SOUZA', 'ANA', 'ATIVO', 'FÍSICA', '123.456.789-09', "
             "'RUA DAS PEDRAS', '10', 5, '3509502', 'SP', '(19) 99999-0000', '(19) 3333-0000')");
        // This customer has neither street, number nor city, only a district typed as text, and a
        // CNPJ stored as bare digits. Customer 1 is the opposite case: a district and a city found
        // by code, and a CPF stored with its punctuation.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, "
             "BAIRRO_RESIDENCIAL) VALUES (2, 'TRANSPORTES SUL LTDA', 'TRANSSUL', 'ATIVO', 'JURÍDICA', "
             "'11222333000181', 'CENTRO')");
    }
    int Entry(int customer, double rate)
    {
        EV::TEntry e = EV::NewEntry(kFormDay);
        e.Customer = customer;
        e.Placa = "ABC1D23";
        e.Modelo = "UNO";
        e.Fabricante = "FIAT";
        e.Ano = "2019";
        e.Cor = "PRATA";
        e.Hodometro = "45200";
        e.Pessoas = "2";
        e.Companhia = "AZUL";
        e.Autorizado = "CARLOS";
        e.DeixouChave = "SIM";
        e.Voo = QTime(13, 45);
        // Day 3 at 16:00, the same instant the later check-out uses. On the open form this date is
        // the expected return, not an exit.
        e.Volta = kFormDay.addDays(2).addSecs(6 * 3600);
        e.Rate = Currency(rate);
        e.Vaga = 7;
        e.Obs = "RISCO NA PORTA";
        e.Checks[1] = {EV::NaoExistente(), "SEM ESTEPE"};
        e.Checks[11] = {EV::Existente(), "MOCHILA"};
        return EV::Save(db(), e, {});
    }
    // Renders one sale and returns the page as text; -1 stands for no sale and gives the blank
    // form. pdftotext has to be on the path, -layout keeps the columns side by side, and the final
    // "-" sends the text to standard output.
    QString Text(int sale)
    {
        TrelEntradaVeiculosF form(&db());
        form.Load(sale, {{"RAZAO_SOCIAL", "ESTACIONAMENTO AEROPORTO"}},
                  rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 7, 3), QTime(16, 5))), "OPERADOR");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("ficha.pdf");
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a QString. After a failure here the callers still run, on whatever
        // text came out.
        EXPECT_TRUE(form.QuickRep1->ExportToPDF(pdf)) << form.QuickRep1->ErrorText().toStdString();
        EXPECT_EQ(form.QuickRep1->PageCount(), 1);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString Golden(const char* name) { return QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/" + name; }
};

TEST_F(ParkingForm, BlankForm)
{
    const QString text = Text(-1);
    for (const char* caption :
         {"FICHA DE ENTRADA DE VEÍCULO", "ORDEM DE SERVIÇO", "Cliente:", "Pessoa autorlizada a retirar o veíc.:",
          "Deixou Chave:", "Vlr. Diária:", "Previs.Volta:", "DESCRIÇÃO", "1 - Equipamenos", "obrigatórios",
          "Objetos no interior do veículo", "Localização da avaria do veículo:", "concordando com os mesmos.",
          "Responsável pelo Estacionamento", "CPF: ______________________________", "Relatório Impresso por:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // With no entry loaded the checklist must stay free of states, so that it can be filled in by
    // hand; the closing block is absent too.
    for (const char* absent : {"Total Dias:", "SIM", "N/A"}) EXPECT_FALSE(text.contains(absent)) << absent;
    EXPECT_TRUE(golden::Matches(Golden("ficha-vazia.txt"), text.toUtf8()));
}

TEST_F(ParkingForm, OpenEntryThenAfterTheCheckOut)
{
    const int sale = Entry(1, 40);
    const QString open = Text(sale);
    for (const char* expected :
         {"ANA", "RUA DAS PEDRAS, 10, CAMBUI", "CAMPINAS - SP", "(19) 99999-0000 / (19) 3333-0000",
          "Vlr. Diária:", "40,00", "13:45", "01/07/2026 10:00", "03/07/2026 16:00", "SEM ESTEPE", "NÃO", "N/A",
          "MOCHILA", "CPF: 123.456.789-09", "OPERADOR"})
        EXPECT_TRUE(open.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(open.contains("Total Dias:"));
    EXPECT_TRUE(golden::Matches(Golden("ficha-aberta.txt"), open.toUtf8()));

    // Checked out on day 3 at 16:00 with a discount and closed by the sale screen.
    EV::Checkout(db(), sale, Currency(5), kFormDay.addDays(2).addSecs(6 * 3600));
    // Totals as closing would leave them: 2.25 days x 40 = 90, less the discount of 5, makes 85.
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N', STATUS_NOTA = 'VENDA', TOTAL_BRUTO = 90, TOTAL_LIQUIDO = 85 WHERE "
         "NOTA_FISCAL = ?",
         {sale});
    const QString closed = Text(sale);
    for (const char* expected :
         {"Total Dias:", "Total Horas:", "Total Minutos:", "Data Saída...:", "Total Líquido:", "85,00"})
        EXPECT_TRUE(closed.contains(QString::fromUtf8(expected))) << expected;
    // The figures are those of a stay of 54 hours: 2 days when rounded, 54 hours in total, no
    // minutes over. The pattern accepts any run of blanks, since the column spacing comes from
    // pdftotext.
    EXPECT_TRUE(closed.contains(QRegularExpression("Total Dias:\\s+2\\s+Total Horas:\\s+54\\s+Total Minutos:\\s+00")))
        << closed.toStdString();
    EXPECT_TRUE(golden::Matches(Golden("ficha-encerrada.txt"), closed.toUtf8()));
}

TEST_F(ParkingForm, MonthlyRateAndAFirmsDocument)
{
    // A rate of 100 is the lowest monthly one, so the caption must switch and the daily caption
    // must be gone.
    const QString text = Text(Entry(2, 100));
    EXPECT_TRUE(text.contains("Vlr.Mensal:"));
    EXPECT_FALSE(text.contains("Vlr. Diária:"));
    EXPECT_TRUE(text.contains("Deixou Chave:"));
    // The 14 stored digits are punctuated only when printed.
    EXPECT_TRUE(text.contains("CNPJ: 11.222.333/0001-81"));
    EXPECT_TRUE(text.contains(QRegularExpression("Endereço:\\s+CENTRO\n"))); // no separator before it
    EXPECT_TRUE(golden::Matches(Golden("ficha-mensal-cnpj.txt"), text.toUtf8()));
}

} // namespace
