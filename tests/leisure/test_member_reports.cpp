// The club's member reports: cards, screenings, members and blocked customers, their filters and
// their pages rendered to PDF and compared by pdftotext with reviewed references; the console's
// screening search dialog.

#include "ClubFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/club/relClubeU.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

namespace RR = relClubeRules;

// Runs the club's report filters and compares what they print with reference texts. A click on a
// filter form's button builds a report and hands it to the ShowReport hook, which the fixture
// replaces: the report becomes a PDF, pdftotext turns that into text, and the result lands in the
// shared member that the golden comparison reads. Filter options that the printed page does not
// settle are checked on the lines returned by relClubeRules. The last test leaves the reports and
// drives the console's search dialog through its registered action.
class ClubReports : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        Login("GERENTE", 61);
        saved = relClubeReports::ShowReport();
        // The hook lies outside the fixture and the lambda captures this, so TearDown has to put
        // the saved function back before the object goes.
        relClubeReports::ShowReport() = [this](TQuickRep& r) {
            // The directory is deleted when the lambda ends, so the text has to be extracted
            // inside it.
            QTemporaryDir dir;
            const QString pdf = dir.filePath("r.pdf");
            // A failed ASSERT leaves just this lambda, not the test; the text then keeps its
            // former content and the test goes on to its comparison.
            ASSERT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
            QProcess p;
            // "-layout" keeps the columns where they stand on the page, and "-" sends the text to
            // standard output, which is read below.
            p.start("pdftotext", {"-layout", pdf, "-"});
            p.waitForFinished(30000);
            text = QString::fromUtf8(p.readAllStandardOutput());
        };
    }
    void TearDown() override
    {
        relClubeReports::ShowReport() = saved;
        ClubTest::TearDown();
    }
    // Writes a card with a fixed value of 15, the customer's code as its number and a receivable
    // coded 600 + key, so card 3 gets 603. An empty retirada or nb is stored as null, meaning not
    // delivered or not pending.
    void Card(int key, int customer, const char* start, const char* validity, const QVariant& retirada,
              const QVariant& nb, const char* received)
    {
        st.Exec("INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE, "
                "CARTEIRINHA_INICIO, CARTEIRINHA_VALIDADE, CARTEIRINHA_VALOR, CARTEIRINHA_RETIRADA, CARTEIRINHA_NB) "
                "VALUES (?, ?, ?, ?, ?, 15, ?, ?)",
                {key, customer, QString::number(customer), start, validity, retirada, nb});
        Charge(600 + key, customer, "CARTEIRINHA_CODIGO", key, received);
    }
    void Cards()
    {
        // The fixture's card 40 goes along with its receivable, so the reference text depends on
        // the four cards below alone.
        st.Exec("DELETE FROM RECEBER WHERE CARTEIRINHA_CODIGO = 40");
        st.Exec("DELETE FROM CAD_CARTEIRINHA");
        Card(1, 20, "2025-05-16", "2025-06-15", {}, {}, "N");                    // 30 days, until today, open
        Card(2, 10, "2022-06-14", "2025-06-14", QStringLiteral("SIM"), {}, "S"); // 3 years, until yesterday
        // Cards 3 and 4 are both pending, and 3 is delivered while 4 is not: the pair that the
        // "N.B" filter has to tell apart.
        Card(3, 22, "2025-06-01", "2026-06-01", QStringLiteral("SIM"), QStringLiteral("S"), "S");
        Card(4, 21, "2025-06-02", "2026-06-02", {}, QStringLiteral("S"), "S");
    }
    std::function<void(TQuickRep&)> saved;
    QString text;
};

TEST_F(ClubReports, Cards)
{
    Cards();
    TfilCarteirinhasF f(nullptr, st.db->Database());
    // The clock is pinned before the form is shown, so results that depend on today match the
    // reference on whatever day the test runs.
    f.Clock = [] { return Day(); };
    vcltest::ShowForm(&f);
    f.FlatButton2Click(nullptr);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/rel-carteirinhas.txt", text.toUtf8()));
    // "N.B" with "Não Entregues" only leaves out the delivered pending card.
    RR::TCardFilter nb;
    nb.NB = true;
    nb.Entregues = false;
    const auto lines = RR::CardLines(*st.db->Database(), nb, Day());
    // An ASSERT, because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Entregue.toStdString(), "N.B-NÃO");
    // A period by start date: its title.
    f.edtInicio->SetText("01/06/25");
    f.edtInicioExit();
    EXPECT_FALSE(f.chkQualquer->Checked());
    EXPECT_EQ(f.edtFim->Text().toStdString(), "30/06/25");
    EXPECT_EQ(RR::CardTitle(f.Filter()).toStdString(), "RELATÓRIO DE CARTEIRINHAS DE 01/06/2025 À 30/06/2025");
    EXPECT_FALSE(vcltest::SavePng(&f, "filtro_carteirinhas").isEmpty());
}

TEST_F(ClubReports, Screenings)
{
    // A second exam for BRUNO beside the fixture's exam 50: not approved, expired on 31/05 and
    // with an open fee.
    st.Exec("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR, "
            "TRIAGEM_APROVADO) VALUES (51, 20, '2025-05-01', '2025-05-31', 10, 'NÃO')");
    Charge(505, 20, "TRIAGEM_CODIGO", 51, "N");
    TfilTriagemF f(nullptr, st.db->Database());
    f.Clock = [] { return Day(); };
    vcltest::ShowForm(&f);
    f.FlatButton2Click(nullptr);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/rel-triagem.txt", text.toUtf8()));
    // BRUNO's two exams are listed twice unless "Não Listar".
    auto brunos = [&](bool latestOnly) {
        RR::TScreeningFilter s;
        s.NaoListar = latestOnly;
        int n = 0;
        // The comparison adds 1 for a line of BRUNO's and 0 for another, so other members' exams
        // do not disturb the count.
        for (const auto& l : RR::ScreeningLines(*st.db->Database(), s, Day())) n += l.Cliente == "BRUNO FILHO";
        return n;
    };
    EXPECT_EQ(brunos(false), 2);
    EXPECT_EQ(brunos(true), 1);
    EXPECT_FALSE(vcltest::SavePng(&f, "filtro_triagem").isEmpty());
}

TEST_F(ClubReports, MembersAndBlockedCustomers)
{
    // Makes customer 10 a member as her own holder; blocking her below puts her in both the
    // members' and the blocked customers' reports.
    Member(5, 10, 10, "TITULAR", 0, {});
    st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S', CLI_MOTIVOBLOQ = 'PORTARIA' WHERE COD_CLIENTE = 10");
    Customer(70, "ZECA BLOQUEADO", {}, {}, "S");
    // This reason matches none of the filter's ticks, which the last check on the blocked list
    // depends on.
    st.Exec("UPDATE CLIENTES SET CLI_MOTIVOBLOQ = 'OUTRO MOTIVO', CELULAR = '11999990000' WHERE COD_CLIENTE = 70");
    TfilAssociadosF m(nullptr, st.db->Database());
    m.Clock = [] { return Day(); };
    vcltest::ShowForm(&m);
    m.FlatButton2Click(nullptr);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/rel-associados.txt", text.toUtf8()));
    // The blocked holder is "INATIVO" under "ASSOCIADO  TITULAR" only with "Titulares Inativos".
    auto holders = [&](bool inactive) {
        RR::TMembersFilter f;
        f.TitularesInativos = inactive;
        QStringList out;
        for (const auto& l : RR::MemberLines(*st.db->Database(), f))
            if (l.Tipo == "ASSOCIADO  TITULAR") out << l.Nome + " " + l.Status;
        return out.join(", ").toStdString();
    };
    EXPECT_EQ(holders(true), "ANA HOLDER INATIVO");
    EXPECT_EQ(holders(false), "");
    EXPECT_FALSE(vcltest::SavePng(&m, "filtro_associados").isEmpty());

    TfilClientesBloqueadosF b(nullptr, st.db->Database());
    b.Clock = [] { return Day(); };
    vcltest::ShowForm(&b);
    // The hook overwrites the text of the members' report, so that one had to be compared before
    // this click.
    b.FlatButton2Click(nullptr);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/rel-bloqueados.txt", text.toUtf8()));
    // A reason none of the ticks names is listed whatever the ticks.
    RR::TBlockedFilter none{false, false, false, false, false, false, false};
    QStringList names;
    for (const auto& l : RR::BlockedLines(*st.db->Database(), none)) names << l.Cliente;
    EXPECT_EQ(names.join(", ").toStdString(), "ZECA BLOQUEADO");
    EXPECT_FALSE(vcltest::SavePng(&b, "filtro_bloqueados").isEmpty());
    // The user name is printed with a capital followed by small letters, whatever case it was
    // given in.
    EXPECT_EQ(RR::FooterText("GERENTE").toStdString(), "Relatório Impresso por: Gerente");
}

TEST_F(ClubReports, TheConsolesScreeningSearch)
{
    TcadContratoClubeF& f = Open();
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    // The actions have to be registered before Handler() is asked for one below.
    relClubeScreens::RegisterActions();
    // The search works on the dependent selected in the console, so the cursor is put on BRUNO
    // first.
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    // The steps for the dialog are set up before the handler runs, because the handler opens it
    // modally and returns once it is closed.
    vcltest::ExpectModal<TfilTriagem2F>([](TfilTriagem2F& d) {
        // The calendar opens on the current day without its time, hence DateOf.
        EXPECT_EQ(d.MonthCalendar1->Date(), rtl::DateOf(Day()));
        d.MonthCalendar1->SetDate(rtl::EncodeDate(2025, 6, 1));
        d.chkReprovadas->SetChecked(false);
        d.btnOK->Click();
    });
    cadContratoClubeActions::Handler(cadContratoClubeRules::TAction::PesquisarTriagem)();
    vcltest::Verify();
    // "OK" carries the dialog's choices into the form's ScreeningSearch, and the screening query
    // then holds a single record.
    EXPECT_TRUE(f.ScreeningSearch.Active);
    EXPECT_FALSE(f.ScreeningSearch.Reprovadas);
    EXPECT_EQ(f.qryTriagem->RecordCount(), 1);
    // Closed without "OK": the search goes.
    vcltest::ExpectModal<TfilTriagem2F>([](TfilTriagem2F&) {}, mrCancel);
    cadContratoClubeActions::Handler(cadContratoClubeRules::TAction::PesquisarTriagem)();
    vcltest::Verify();
    EXPECT_FALSE(f.ScreeningSearch.Active);
}

} // namespace
