// The prints of the customer screen's side buttons over a fixture: the members report (grouped
// and not, its filter conditions), the registration sheet at its places and the credit balance,
// compared as text with their reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "db/testing/TestDatabase.h"
#include "people/SaldoLimiteU.h"
#include "people/relFichaCadastroU.h"
#include "people/relSaldoU.h"
#include "people/relSociosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs pdftotext on the exported file and hands back what it writes. The "-" after the path sends
// the text to standard output, and -layout keeps the columns of the page, so a whole printed line
// can be searched for. If the program cannot start, the text is empty and the checks for expected
// words fail.
QString PrintText(const QString& pdf, const QStringList& options = {"-layout"})
{
    QProcess p;
    p.start("pdftotext", options + QStringList{pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A mismatch is recorded without ending the test, so the more precise text checks after it still
// run and help to show which part of the print changed.
void ExpectGolden(const QString& name, const QString& text)
{
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PEOPLE_GOLDEN_DIR) + "/" + name, text));
}

// Gives each test its own database and a temporary directory for its PDFs, which goes away with
// the fixture. The customers are chosen so that each filter condition changes the list of members
// by names that can be told apart.
class TabPrints : public ::testing::Test {
protected:
    std::unique_ptr<TestDatabase> t_;
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QTemporaryDir dir_;

    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("UPDATE EMPRESA SET RAZAO_SOCIAL = 'CLUBE RECREATIVO LTDA', ENDERECO = 'RUA DAS FLORES', NR = "
             "'10', BAIRRO = 'CENTRO', "
             "CNPJ = '11.222.333/0001-81', CIDADE = 'BELO HORIZONTE', ESTADO = 'MG'");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'SOCIO OURO')");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (9, 'SOCIO NOVE')");
        Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (1, 'FILHA')");
        Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (2, 'CÔNJUGE')");
        // An empty QVariant here stands for NULL in the row. A filled holder makes the customer a
        // dependant of that code: 2 and 3 belong to ANA, code 1.
        struct Customer {
            int code;
            const char* name;
            QVariant status, group, holder, kinship;
            // Two of these moments sit on either side of a month's end: DORA joined on 31 March at
            // 23:30 and KARLA on 1 April at midnight, so a period ending on 31 March must take the
            // first and leave the second.
            const char* joined;
        } customers[] = {
            {1, "ANA TITULAR", "ATIVO", 1, {}, {}, "2024-03-10 09:00:00"},
            {2, "BIA DEPENDENTE", "ATIVO", {}, 1, 1, "2024-03-10 09:00:00"},
            {3, "CAIO DEPENDENTE", "INATIVO", {}, 1, 2, "2024-03-10 09:00:00"},
            {4, "DORA GRUPO NOVE", "ATIVO", 9, {}, {}, "2024-03-31 23:30:00"},
            {6, "FABIO DEVE ONTEM", "ATIVO", 9, {}, {}, "2024-01-05 10:00:00"},
            {7, "GIL DEVE HOJE", "ATIVO", 9, {}, {}, "2024-01-05 10:00:00"},
            {8, "HUGO PARCELA EXCLUIDA", "ATIVO", 9, {}, {}, "2024-01-05 10:00:00"},
            {9, "IVO STATUS NULO", {}, 9, {}, {}, "2024-01-05 10:00:00"},
            {10, "JOAO INATIVO", "INATIVO", 9, {}, {}, "2024-01-05 10:00:00"},
            {11, "KARLA ABRIL", "ATIVO", 9, {}, {}, "2024-04-01 00:00:00"},
            {12, "LUIZ SEM GRUPO", "ATIVO", {}, {}, {}, "2024-01-05 10:00:00"},
        };
        // Nulls that carry a type, so that an integer or a text parameter is bound as NULL of its
        // own kind.
        const QVariant noInt(QMetaType(QMetaType::Int)), noText(QMetaType(QMetaType::QString));
        // ANA gets a document of 11 digits and the others one of 14, both without punctuation, so
        // the report has to choose between two masks. The telephone ends in the code padded to two
        // digits: customer 7 has (31)9999-0007.
        for (const Customer& c : customers)
            Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, GRUPOCLI_CODIGO, "
                 "CLI_CODIGO_CONVENIO, PARENTESCO_CODIGO, DT_CADASTRO, "
                 "CPF_CNPJ, CELULAR, CLI_TIPOCOBRANCA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {c.code, c.name, c.status.isValid() ? c.status : noText, c.group.isValid() ? c.group : noInt,
                  c.holder.isValid() ? c.holder : noInt, c.kinship.isValid() ? c.kinship : noInt, c.joined,
                  c.code == 1 ? QVariant("52998224725") : QVariant("11222333000181"),
                  QString("(31)9999-00%1").arg(c.code, 2, 10, QChar('0')), "BOLETO"});
        int key = 1;
        // Adds an instalment of 50 under the next key. A non-null last argument marks it as
        // excluded by that user.
        auto owe = [&](int customer, const char* due, const char* received, const QVariant& excluded) {
            Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, BO_RECEBIDA, USUARIO_EXCLUIU, "
                 "VL_PARCELA) VALUES (?, ?, ?, ?, ?, 50)",
                 {key++, customer, due, received, excluded});
        };
        // Measured against 30/06/2025, the day Filter() sets, only customer 6 has an instalment
        // that is open, not excluded and past due. The other three rows each miss one of those
        // conditions.
        owe(1, "2025-05-10 00:00:00", "S", noInt); // paid
        owe(6, "2025-06-29 18:00:00", "N", noInt); // yesterday
        owe(7, "2025-06-30 00:00:00", "N", noInt); // today
        owe(8, "2025-06-01 00:00:00", "N", 1);     // excluded
    }

    // The default filter with its day fixed, so who counts as paid up does not depend on when the
    // tests run.
    TSociosFiltro Filter() const
    {
        TSociosFiltro f;
        f.Today = rtl::EncodeDate(2025, 6, 30);
        return f;
    }
    // Prints a report as the screen would and returns its text. The rows must be opened before the
    // export, since the bands are filled from them.
    QString Render(TrelSociosF& report, const QString& name)
    {
        // The printing moment is fixed because it would otherwise make the text differ from its
        // reference at each run.
        report.PrintedAt = rtl::EncodeDate(2025, 6, 30) + rtl::EncodeTime(8, 15, 0, 0);
        report.OpenRows();
        const QString pdf = dir_.path() + "/" + name + ".pdf";
        EXPECT_TRUE(report.QuickRep1->ExportToPDF(pdf)) << report.ErrorText().toStdString();
        return PrintText(pdf);
    }
    // Runs the members query without the report. The names keep the order of the query, so
    // comparing the list checks the sorting as well as the conditions.
    QStringList Members(const TSociosFiltro& f)
    {
        TQuery q(&db());
        BuildMembersQuery(q, f);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("NOME_RAZAO")->AsString();
        return out;
    }
};

// In none of the cases do BIA and CAIO appear, being dependants, nor LUIZ, who has no group.
TEST_F(TabPrints, MembersQueryConditions)
{
    // GIL, due on 30/06, is listed while the paid-up date is 30/06 and drops out at 01/07. IVO,
    // whose status is NULL, appears just when both status boxes are ticked, since either box alone
    // compares the status. The grouped order puts SOCIO NOVE, code 9, before SOCIO OURO, code 1,
    // so it does not follow the ascending code.
    struct Case {
        const char* name;
        std::function<void(TSociosFiltro&)> change;
        QStringList members;
    } cases[] = {
        {"defaults",
         [](TSociosFiltro&) {},
         {"ANA TITULAR", "DORA GRUPO NOVE", "GIL DEVE HOJE", "HUGO PARCELA EXCLUIDA", "KARLA ABRIL"}},
        {"paid up to a later date",
         [](TSociosFiltro& f) { f.PaidUpDate = "01/07/25"; },
         {"ANA TITULAR", "DORA GRUPO NOVE", "HUGO PARCELA EXCLUIDA", "KARLA ABRIL"}},
        {"invalid paid-up date is today",
         [](TSociosFiltro& f) { f.PaidUpDate = "99/99/99"; },
         {"ANA TITULAR", "DORA GRUPO NOVE", "GIL DEVE HOJE", "HUGO PARCELA EXCLUIDA", "KARLA ABRIL"}},
        {"whatever the dues",
         [](TSociosFiltro& f) { f.PaidUp = false; },
         {"ANA TITULAR", "DORA GRUPO NOVE", "FABIO DEVE ONTEM", "GIL DEVE HOJE", "HUGO PARCELA EXCLUIDA",
          "KARLA ABRIL"}},
        {"both status boxes",
         [](TSociosFiltro& f) { f.PaidUp = false, f.Inactive = true; },
         {"ANA TITULAR", "DORA GRUPO NOVE", "FABIO DEVE ONTEM", "GIL DEVE HOJE", "HUGO PARCELA EXCLUIDA",
          "IVO STATUS NULO", "JOAO INATIVO", "KARLA ABRIL"}},
        {"inactive only",
         [](TSociosFiltro& f) { f.PaidUp = false, f.Active = false, f.Inactive = true; },
         {"JOAO INATIVO"}},
        {"neither box", [](TSociosFiltro& f) { f.PaidUp = false, f.Active = false; }, {}},
        {"March 2024",
         [](TSociosFiltro& f) { f.PaidUp = false, f.AnyPeriod = false, f.From = "01/03/24", f.To = "31/03/24"; },
         {"ANA TITULAR", "DORA GRUPO NOVE"}},
        {"grouped",
         [](TSociosFiltro& f) { f.PaidUp = false, f.Group = true; },
         {"DORA GRUPO NOVE", "FABIO DEVE ONTEM", "GIL DEVE HOJE", "HUGO PARCELA EXCLUIDA", "KARLA ABRIL",
          "ANA TITULAR"}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so that one case's change does not reach the next.
        TSociosFiltro f = Filter();
        c.change(f);
        EXPECT_EQ(Members(f), c.members) << c.name;
    }
    // A period needs both of its dates. The empty mask in the second one raises an exception,
    // unlike an invalid paid-up date, which falls back to the current day.
    TSociosFiltro bad = Filter();
    bad.AnyPeriod = false;
    bad.From = "01/03/24";
    bad.To = "  /  /  ";
    EXPECT_THROW(Members(bad), std::exception);
}

// Three reports with different filters, each in its own block so that it is gone before the next
// is built.
TEST_F(TabPrints, MembersReportGroupedAndNot)
{
    {
        TrelSociosF report(Filter(), &db());
        const QString text = Render(report, "socios");
        ExpectGolden("socios.txt", text);
        EXPECT_TRUE(text.contains("RELATÓRIO DE SÓCIOS"));
        // Five members pass the default filter, and the two dependants are both ANA's. CAIO is
        // inactive and still counts: the status condition applies to members and not to their
        // dependants.
        EXPECT_TRUE(text.contains("TOTAL SÓCIOS: 5 - TOTAL DEPENDENTES: 2"));
        EXPECT_FALSE(text.contains("GRUPO:"));
        EXPECT_FALSE(text.contains("TOTAL GERAL"));
        EXPECT_TRUE(text.contains("CÔNJUGE"));
        // Stored as 52998224725 and masked by the print; the longer number below gets the other
        // mask.
        EXPECT_TRUE(text.contains("529.982.247-25"));
        EXPECT_TRUE(text.contains("11.222.333/0001-81"));
        EXPECT_TRUE(text.contains("EMPRESA: CLUBE RECREATIVO LTDA"));
        EXPECT_TRUE(text.contains("ENDEREÇO: RUA DAS FLORES, 10 - CENTRO"));
        EXPECT_FALSE(text.contains("FABIO DEVE ONTEM"));
        EXPECT_EQ(report.TotalMembers, 5);
    }
    {
        // Without the dues condition FABIO comes back, and the period leaves out KARLA. Group
        // SOCIO NOVE then has DORA, FABIO, GIL and HUGO, and SOCIO OURO has ANA with her two
        // dependants: 4 + 1 members and 0 + 2 dependants in the general total.
        TSociosFiltro f = Filter();
        f.Group = true;
        f.PaidUp = false;
        f.AnyPeriod = false;
        f.From = "01/01/24";
        f.To = "31/03/24";
        TrelSociosF report(f, &db());
        const QString text = Render(report, "socios-agrupado");
        ExpectGolden("socios-agrupado.txt", text);
        EXPECT_TRUE(text.contains("RELATÓRIO DE SÓCIOS DE 01/01/24 À 31/03/24"));
        EXPECT_TRUE(text.contains("GRUPO: SOCIO NOVE"));
        EXPECT_TRUE(text.contains("TOTAL SÓCIOS: 4 - TOTAL DEPENDENTES: 0"));
        EXPECT_TRUE(text.contains("TOTAL SÓCIOS: 1 - TOTAL DEPENDENTES: 2"));
        EXPECT_TRUE(text.contains("TOTAL GERAL SÓCIOS: 5 - TOTAL GERAL DEPENDENTES: 2"));
        EXPECT_FALSE(text.contains("05/01/2024")); // grouped: no joining date
    }
    {
        // Signatures instead of the payment, no phones, no dependants.
        TSociosFiltro f = Filter();
        // Three independent switches, tried together; the members are the same five as in the
        // first report.
        f.PaymentColumn = false;
        f.ShowPhone = false;
        f.Dependants = false;
        TrelSociosF report(f, &db());
        const QString text = Render(report, "socios-assinatura");
        EXPECT_TRUE(text.contains("Assinatura"));
        EXPECT_FALSE(text.contains("Telefone"));
        // BOLETO is the payment kind stored for all the customers, so finding it once would mean
        // the column was still printed.
        EXPECT_FALSE(text.contains("BOLETO"));
        EXPECT_FALSE(text.contains("BIA DEPENDENTE"));
        EXPECT_TRUE(text.contains("TOTAL SÓCIOS: 5"));
        EXPECT_FALSE(text.contains("TOTAL DEPENDENTES"));
    }
}

TEST_F(TabPrints, RegistrationSheetPlacesWhatTheScreenShows)
{
    // The sheet takes the texts of the screen by field name, with the masks and trailing spaces
    // the controls leave in them.
    QHash<QString, QString> v{{"NOME_RAZAO", "MARIA DAS DORES"},
                              {"FANTASIA", "MARIA DAS DORES"},
                              {"ENDERECO_RESIDENCIAL", "RUA SEM NUMERO   "},
                              {"NR_RESIDENCIAL", ""},
                              {"BAIRRO_RESIDENCIAL", "CENTRO"},
                              {"CEP_RESIDENCIAL", "30.110-000"},
                              {"MUNICIPIO", "BELO HORIZONTE"},
                              {"UF", "MG"},
                              {"CELULAR", "(  )     -    "},
                              {"TELEFONE_RESIDENCIAL", "(31)3333-4444"},
                              {"CPF_CNPJ", "529.982.247-25"},
                              {"CLI_PROFISSAO", "PROFESSORA"},
                              {"CLI_REFEMPRESA5", "REFERENCIA CINCO"}};
    // A trade name equal to the name is not printed a second time.
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(v, "FANTASIA"), "");
    // The padding is trimmed, and without a number no comma is added after the street.
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(v, "ENDERECO_RESIDENCIAL"), "RUA SEM NUMERO");
    // The mobile number holds just its empty mask, so the home telephone is printed in its place.
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(v, "TELEFONE"), "(31)3333-4444");
    // A copy, because the sheet printed further down needs the first values unchanged.
    QHash<QString, QString> other = v;
    other["FANTASIA"] = "DORINHA";
    other["NR_RESIDENCIAL"] = "25";
    other["CELULAR"] = "(31)98888-7777";
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(other, "FANTASIA"), "DORINHA");
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(other, "ENDERECO_RESIDENCIAL"), "RUA SEM NUMERO, 25");
    EXPECT_EQ(TrelFichaCadastroF::PrintedValue(other, "TELEFONE"), "(31)98888-7777");

    TrelFichaCadastroF sheet(v);
    const QString pdf = dir_.path() + "/ficha.pdf";
    ASSERT_TRUE(sheet.ExportToPDF(pdf)) << sheet.ErrorText().toStdString();
    const QString text = PrintText(pdf);
    ExpectGolden("ficha-cadastro.txt", text);
    // Found once although two fields hold it, which confirms on paper the rule for the trade name.
    EXPECT_EQ(text.count("MARIA DAS DORES"), 1);
    // One value can have two places on the sheet: the profession is given once and printed twice.
    EXPECT_EQ(text.count("PROFESSORA"), 2);
    EXPECT_FALSE(text.contains("NUMERO,"));

    // The name 17,2 mm below the top margin, 0,5 mm from the left one (10 mm each).
    const QString boxes = PrintText(pdf, {"-bbox"});
    // With -bbox pdftotext writes each word with its box in points. The first two captures are the
    // left and top edges of MARIA, the first word of the name.
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">MARIA</word>)re");
    const auto m = word.match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.left(400).toStdString();
    // A point is 1/72 inch and an inch is 25.4 mm, so the left edge is expected near 10.5 mm,
    // about 29.8 points, and the top near 27.2 mm, about 77.1 points.
    const double mm = 72.0 / 25.4;
    EXPECT_NEAR(m.captured(1).toDouble(), (10 + 0.5) * mm, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), (10 + 17.2) * mm, 2.0);
}

TEST_F(TabPrints, CreditBalancePrint)
{
    TSaldoCustomer c;
    c.Name = "ANA TITULAR";
    c.Carrier = "TRANSPORTES ANA";
    c.Document = "529.982.247-25";
    c.Street = "RUA A";
    c.Number = "7";
    c.Neighbourhood = "CENTRO";
    c.Municipality = "BELO HORIZONTE";
    c.State = "MG";
    c.MonthlyLimit = 500;
    EXPECT_EQ(TrelSaldoF::NameOf(c), "TRANSPORTES ANA - ANA TITULAR");
    EXPECT_EQ(TrelSaldoF::AddressOf(c), "RUA A, Nº7, CENTRO");
    // The neighbourhood's name, once filled, takes precedence over the text in Neighbourhood.
    c.NeighbourhoodName = "SAVASSI";
    EXPECT_EQ(TrelSaldoF::AddressOf(c), "RUA A, Nº7, SAVASSI");
    // An open instalment of 80 in November against a limit of 500 leaves the 420,00 looked for in
    // the print.
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, BO_RECEBIDA, VL_PARCELA) VALUES (100, "
         "1, '2025-11-10', 'N', 80)");
    QStringList lines;
    // The period crosses the year's end, so the months must be compared with their year and not by
    // number alone.
    ASSERT_TRUE(TSaldoLimiteF::BalanceLines(db(), 1, 500, "11/2025", "02/2026", lines));
    // The kind of business changes the label before the name, while the heading of the personal
    // data stays the same. One reference text is enough, and the second kind is checked by its
    // label.
    for (const char* business : {"MERCADO", "SINDICATO"}) {
        TrelSaldoF print(c, business, lines);
        const QString pdf = dir_.path() + "/saldo.pdf";
        ASSERT_TRUE(print.ExportToPDF(pdf)) << print.ErrorText().toStdString();
        const QString text = PrintText(pdf);
        if (QString(business) == "MERCADO") {
            ExpectGolden("saldo-limite.txt", text);
            EXPECT_TRUE(text.contains("CLIENTE:"));
        } else {
            EXPECT_TRUE(text.contains("ASSOCIADO:"));
        }
        EXPECT_TRUE(text.contains("DADOS PESSOAIS DO ASSOCIADO"));
        EXPECT_TRUE(text.contains("11/2025") && text.contains("02/2026") && text.contains("420,00"));
    }
}

} // namespace
