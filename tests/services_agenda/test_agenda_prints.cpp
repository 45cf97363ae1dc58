// The agenda's prints against the test database, as text (pdftotext) and against reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again): the appointments report of the filter, the
// kiosk term twice in one preview, the hall contract, and the appointment history.

#include "AgendaFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaPrintsRules.h"
#include "services/agenda/AgendaU.h"
#include "services/agenda/cadHistoricoAgendamentoU.h"
#include "services/agenda/filAgendaU.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace agendatest;
namespace P = AgendaPrintsRules;

namespace {

// Captures what the agenda prints without showing a preview: a hook receives the printer,
// PdfTextOf turns the report into text through a PDF, and the text is collected in previews_. The
// tests press the agenda's own buttons, then compare the text with the references and check single
// phrases that explain a difference more quickly. The hook must be installed before a button is
// pressed, and previews_ is cleared between prints so that its size counts the current one. The
// pure text rules and the history window are tested without printing.
QString PdfTextOf(TQRPrinter& printer)
{
    // The folder and the PDF in it are deleted when the function returns, so the text must be read
    // before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    // A report that fails to generate or export gives an empty text. The hook still adds it to
    // previews_, so the count can be right while the text checks fail.
    if (!printer.Generate() || !printer.Pages().ExportToPDF(pdf)) return QString();
    QProcess p;
    // The -layout option keeps the columns side by side, so a name and its status stay on one
    // line. The final dash sends the text to standard output. The tool must be on the path: if it
    // cannot start, the result is empty.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of a pdftotext output (it ends each page with a form feed).
QStringList Pages(const QString& text)
{
    // Two pages arrive as "a\fb\f" and split into three parts. The empty one after the last form
    // feed is dropped, leaving two.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

class AgendaPrints : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        // The hook captures this fixture, so TearDown must remove it before the object is gone.
        SetPreviewHook([this](TQRPrinter& printer) { previews_ << PdfTextOf(printer); });
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'SÓCIO TITULAR')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'CENTRO')");
        AddCustomer(5, "MARIA DA SILVA");
        // Customer 5 has a street number and a neighbourhood given by code. Customer 6 has no
        // number and a neighbourhood typed as text, so the two cover both ways the hall contract
        // builds an address.
        Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 1, ENDERECO_RESIDENCIAL = 'RUA DAS FLORES', "
             "NR_RESIDENCIAL = '120', BAIRRO_CODIGO = 3, CPF_CNPJ = '52998224725' WHERE COD_CLIENTE = 5");
        AddCustomer(6, "JOSE SEM NUMERO");
        Exec("UPDATE CLIENTES SET ENDERECO_RESIDENCIAL = 'AV. BRASIL', BAIRRO_RESIDENCIAL = 'VILA NOVA' "
             "WHERE COD_CLIENTE = 6");
        // The UPDATE that follows would silently change nothing in an empty table, so a row is
        // made sure of first.
        if (Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // This text is printed as the CONTRATADA of the hall contract.
        Exec("UPDATE CONFIGURACOES SET PARECER = 'CLUBE RECREATIVO MIRAV'");
    }
    void TearDown() override
    {
        SetPreviewHook(nullptr);
        PrincipalScreens::Reset();
        AgendaTest::TearDown();
    }
    std::unique_ptr<TAgendaF> Agenda(const char* professional)
    {
        auto f = std::make_unique<TAgendaF>(nullptr, &db());
        f->UserCode = kRecepcao;
        f->UserLogin = "RECEPCAO";
        f->Now = [] { return Hora(kHoje, "12:00"); };
        vcltest::ShowForm(f.get());
        // The name is looked up in the list, so the tests do not depend on the order of the
        // professionals. The change handler is then called directly to load the choice.
        f->FlatComboBox2->SetItemIndex(f->FlatComboBox2->Items().IndexOf(QString::fromUtf8(professional)));
        f->FlatComboBox2Change(f->FlatComboBox2);
        return f;
    }
    // Only fills the structure and stores nothing, so a test can still set the customer or the
    // flags before passing it to Book.
    TBookingRow Row(int professional, const char* start, const char* end, const char* name, QDate day = kHoje)
    {
        TBookingRow r;
        r.Professional = professional;
        r.Date = day;
        r.Start = start;
        r.End = end;
        r.Name = QString::fromUtf8(name);
        return r;
    }
    // One text per preview, in printing order.
    QStringList previews_;
};

} // namespace

// The states are applied in rising order: confirmed, ended, unavailable, called off. A confirmed
// appointment that has ended is therefore REALIZADO, and one with all flags set is DESMARCADO even
// though its end has passed.
TEST(AgendaPrintsRules, StatusLastMatchWinsAndTheFooterLogin)
{
    const rtl::TDateTime now = Hora(kHoje, "12:00");
    const rtl::TDateTime before = Hora(kHoje, "11:00"), after = Hora(kHoje, "13:00");
    struct TCase {
        bool Confirmed, Unavailable, CalledOff;
        rtl::TDateTime End;
        const char* Status;
    } cases[] = {
        {false, false, false, after, "AGENDADO"},    {true, false, false, after, "CONFIRMADO"},
        {true, false, false, before, "REALIZADO"},   {false, false, false, before, "REALIZADO"},
        {true, true, false, before, "INDISPONÍVEL"}, {true, true, true, before, "DESMARCADO"},
        {false, false, true, after, "DESMARCADO"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(P::Status(c.Confirmed, c.Unavailable, c.CalledOff, c.End, now), QString::fromUtf8(c.Status));
    EXPECT_EQ(P::FooterLogin("RECEPCAO"), "Recepcao");
    // The first letter is left as it is and the rest is lowered: mARIA becomes maria, not Maria.
    EXPECT_EQ(P::FooterLogin("mARIA"), "maria");
    EXPECT_EQ(P::FooterLogin(""), "");
    // Without a number the comma goes too, so the line does not end in a loose separator.
    EXPECT_EQ(P::HallAddress("RUA A", ""), "ENDEREÇO: RUA A");
    EXPECT_EQ(P::HallAddress("RUA A", "12"), "ENDEREÇO: RUA A, 12");
    EXPECT_EQ(P::HallDateText(Dia(QDate(2026, 3, 5))), "5 de Março de 2026 a fim de utilizar o");
    EXPECT_EQ(P::HallValueInWords("350,00"), "(trezentos e cinquenta reais)");
    // An empty amount is not an error: the contract then prints empty brackets.
    EXPECT_EQ(P::HallValueInWords(""), "()");
}

TEST_F(AgendaPrints, TheReportListsThePeriodWithItsStatusesAndColumns)
{
    // Ana's day: ended and confirmed, called off, still ahead, and one that runs past midnight.
    TBookingRow done = Row(kAna, "08:00", "09:00", "CARLOS REALIZADO");
    done.Confirmed = true;
    Book(done);
    TBookingRow off = Row(kAna, "09:00", "10:00", "DORA DESMARCOU");
    // Confirmed as well as called off, so the report has to let the calling off win.
    off.Confirmed = true;
    Book(off);
    Exec("UPDATE CAD_HORARIO SET HORARIO_DESMARCOU = 'S' WHERE HORARIO_NOME = 'DORA DESMARCOU'");
    Book(Row(kAna, "15:00", "16:00", "EVA AGENDADA"));
    Book(Row(kAna, "23:30", "00:30", "FABIO ATE TARDE"));
    // Row and Book work with one date, so the end is moved to the next day afterwards. Otherwise
    // 00:30 would be earlier than the start.
    Exec("UPDATE CAD_HORARIO SET HORARIO_FIM = ? WHERE HORARIO_NOME = 'FABIO ATE TARDE'",
         {QDateTime(kHoje.addDays(1), QTime(0, 30))});
    Book(Row(kBia, "10:00", "11:00", "GIL DA BIA", kHoje.addDays(1)));
    // Registered by another user, unlike the rest.
    Exec("UPDATE CAD_HORARIO SET USUARIO_CODIGO = ? WHERE HORARIO_NOME = 'GIL DA BIA'", {kGerente});

    struct TCase {
        const char* Professional;
        const char* From;
        const char* To;
        bool Grouped;
        const char* Golden;
    } cases[] = {
        {"ANA LIMA", "10/05/2026 05:00", "10/05/2026 23:59", true, "horarios-um-dia.txt"},
        {"ANA LIMA", "10/05/2026 05:00", "10/05/2026 23:59", false, "horarios-sem-agrupar.txt"},
        {"TODOS", "10/05/2026 05:00", "11/05/2026 23:59", true, "horarios-todos-agrupados.txt"},
        {"TODOS", "10/05/2026 05:00", "11/05/2026 23:59", false, "horarios-todos.txt"},
    };
    for (const TCase& c : cases) {
        auto agenda = Agenda(c.Professional);
        previews_.clear();
        // The function runs while the button press below is still in progress, which is why it can
        // use the case by reference.
        vcltest::ExpectModal<TfilAgendaF>([&](TfilAgendaF& f) {
            // The filter proposes the agenda's current day from 05:00 to 23:59, grouped. These
            // defaults are checked before the case writes over them.
            EXPECT_EQ(f.edtInicio->Text(), "10/05/2026 05:00");
            EXPECT_EQ(f.edtFim->Text(), "10/05/2026 23:59");
            EXPECT_TRUE(f.cbAgrupar->Checked());
            f.edtInicio->SetText(c.From);
            f.edtFim->SetText(c.To);
            f.cbAgrupar->SetChecked(c.Grouped);
            // The picture is needed once, so only the first case saves it.
            if (QString(c.Golden) == "horarios-um-dia.txt") vcltest::SavePng(&f, "agenda-filtro");
            f.btnVisualizarClick(nullptr);
        });
        vcltest::Press(agenda->btnImprimirAgenda);
        // Stops here if nothing was printed, since the next line reads the first text.
        ASSERT_EQ(previews_.size(), 1) << c.Golden;
        const QString text = previews_[0];
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_AGENDA_GOLDEN_DIR) + "/" + c.Golden, text.toUtf8()));
        EXPECT_TRUE(text.contains("Relatório Impresso por: Recepcao")) << c.Golden;
        // The first ten characters of each limit are its date. When they match, the date goes into
        // the title and the "Data" column is left out; over several days it is the other way
        // round.
        const bool oneDay = QString(c.From).left(10) == QString(c.To).left(10);
        // Ending past "Fim" though it starts inside: left out of the one day only.
        EXPECT_EQ(text.contains("FABIO ATE TARDE"), !oneDay) << c.Golden;
        EXPECT_EQ(text.contains("RELATÓRIO DE HORÁRIOS - 10/05/2026"), oneDay) << c.Golden;
        EXPECT_EQ(text.contains(QRegularExpression("\\bData\\s+Início")), !oneDay) << c.Golden;
        EXPECT_EQ(text.contains("Reserva p/"), !c.Grouped) << c.Golden;
        // The dot does not match a line break, so the status has to stand on the customer's own
        // line. This name already contains REALIZADO, and the pattern asks for a second one after
        // it.
        EXPECT_TRUE(text.contains(QRegularExpression("CARLOS REALIZADO.*REALIZADO"))) << c.Golden;
        EXPECT_TRUE(text.contains(QRegularExpression("DORA DESMARCOU.*DESMARCADO"))) << c.Golden;
        EXPECT_TRUE(text.contains(QRegularExpression("EVA AGENDADA.*AGENDADO"))) << c.Golden;
        if (QString(c.Professional) == "ANA LIMA") {
            EXPECT_TRUE(text.contains(QRegularExpression("EVA AGENDADA.*RECEPCAO"))) << c.Golden;
        }
    }
    // Printing must not add or remove appointments: the five booked above are still there.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_HORARIO").toInt(), 5);
}

TEST_F(AgendaPrints, DatesThatAreNotDatesReachTheErrorHandlerAndNothingIsPreviewed)
{
    // The filter is used on its own and its handler called directly, so the conversion error
    // reaches EXPECT_THROW.
    TfilAgendaF f(nullptr, &db());
    f.Now = [] { return Hora(kHoje, "12:00"); };
    vcltest::ShowForm(&f);
    // Three ways to be wrong: a day that does not exist, the empty input mask, and an hour beyond
    // 23.
    for (const char* bad : {"32/05/2026 05:00", "  /  /       :  ", "10/05/2026 25:00"}) {
        f.edtInicio->SetText(bad);
        EXPECT_THROW(f.btnVisualizarClick(nullptr), rtl::EConvertError) << bad;
    }
    // The start is made valid again, so the error that follows can only come from "Fim".
    f.edtInicio->SetText("10/05/2026 05:00");
    f.edtFim->SetText("xx");
    EXPECT_THROW(f.btnVisualizarClick(nullptr), rtl::EConvertError);
    EXPECT_TRUE(previews_.isEmpty());
}

TEST_F(AgendaPrints, TheTermsPrintTheDaysFirstBookingOfTheChosenKioskOrHall)
{
    // Two bookings of the day, stored later one first: the earlier one is the term's.
    TBookingRow later = Row(kAna, "19:00", "23:00", "JOSE SEM NUMERO");
    later.Customer = 6;
    Book(later);
    TBookingRow first = Row(kAna, "14:00", "18:00", "MARIA DA SILVA");
    first.Customer = 5;
    first.Description = "ANIVERSÁRIO DE 15 ANOS, 80 CONVIDADOS";
    Book(first);
    Exec("UPDATE CAD_HORARIO SET HORARIO_TELEFONE = '(11)98888-7777' WHERE COD_CLIENTE = 5");
    Exec("UPDATE EMPRESA SET IMAGEM = 'c:\\rivurudi\\nao-existe.bmp'"); // a logo file that is not there

    auto agenda = Agenda("ANA LIMA");
    // The amount for the hall contract is typed on the agenda and is not part of the booking.
    agenda->FlatEdit5->SetText("350,00");
    vcltest::Press(agenda->btnTermoQuiosque);
    ASSERT_EQ(previews_.size(), 1);
    const QStringList kiosk = Pages(previews_[0]);
    // One print holds two identical pages, so a single copy is enough for the reference.
    ASSERT_EQ(kiosk.size(), 2);
    EXPECT_EQ(kiosk[0], kiosk[1]);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_AGENDA_GOLDEN_DIR) + "/termo-quiosque.txt", kiosk[0].toUtf8()));
    EXPECT_TRUE(kiosk[0].contains("RESPONSÁVEL: MARIA DA SILVA"));
    EXPECT_TRUE(kiosk[0].contains("MEMBRO: SÓCIO TITULAR"));
    EXPECT_TRUE(kiosk[0].contains("Reserva p/ Dia: 10/05/2026"));
    EXPECT_TRUE(kiosk[0].contains("Telefone: (11)98888-7777"));

    previews_.clear();
    // Replaces the fixture's hook for this one print in order to save a picture as well. It still
    // adds the text, because the checks below count and read previews_.
    SetPreviewHook([this](TQRPrinter& printer) {
        previews_ << PdfTextOf(printer);
        // The page as the preview shows it.
        if (printer.Report()) printer.Report()->PageImage(1, 72).save(vcltest::OutputFolder() + "/termo-salao.png");
    });
    vcltest::Press(agenda->btnTermoSalao);
    // Puts the plain hook back, so the later hall contracts do not overwrite the picture.
    SetPreviewHook([this](TQRPrinter& printer) { previews_ << PdfTextOf(printer); });
    ASSERT_EQ(previews_.size(), 1);
    const QStringList hall = Pages(previews_[0]);
    ASSERT_EQ(hall.size(), 1);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_AGENDA_GOLDEN_DIR) + "/termo-salao.txt", hall[0].toUtf8()));
    // Each part traces back to stored or typed data: the CPF is stored as bare digits and printed
    // with its punctuation, the time is the start of the earlier booking, and the amount appears
    // in figures and in words.
    for (const char* part :
         {"CONTRATANTE: MARIA DA SILVA", "CONTRATADA: CLUBE RECREATIVO MIRAV", "ENDEREÇO: RUA DAS FLORES, 120",
          "BAIRRO: CENTRO", "CPF: 529.982.247-25", "10 de Maio de 2026 a fim de utilizar o", "a partir das 14:00min",
          "R$ 350,00", "(trezentos e cinquenta reais)", "Cláusula Sétima:", "Ass. CONTRATANTE"})
        EXPECT_TRUE(hall[0].contains(QString::fromUtf8(part))) << part;

    // The customer without a number, typed neighbourhood: his day.
    Exec("DELETE FROM CAD_HORARIO WHERE COD_CLIENTE = 5");
    // With Maria's 14:00 booking deleted, the one at 19:00 becomes the first of the day, so the
    // same button now prints Jose's contract.
    previews_.clear();
    vcltest::Press(agenda->btnTermoSalao);
    ASSERT_EQ(previews_.size(), 1);
    // White space must follow the street at once, which rules out a comma left behind by the
    // missing number.
    EXPECT_TRUE(previews_[0].contains(QRegularExpression("ENDEREÇO: AV. BRASIL\\s"))) << previews_[0].toStdString();
    EXPECT_TRUE(previews_[0].contains("BAIRRO: VILA NOVA"));

    // "TODOS": the message and no term.
    previews_.clear();
    agenda->FlatComboBox2->SetItemIndex(0);
    agenda->FlatComboBox2Change(agenda->FlatComboBox2);
    // Both buttons must refuse, each with its own message, because a term belongs to one
    // professional's booking.
    for (TButton* b : {agenda->btnTermoQuiosque, agenda->btnTermoSalao}) {
        vcltest::ExpectDialog("Favor selecionar um Profissional!");
        vcltest::Press(b);
    }
    EXPECT_TRUE(previews_.isEmpty());
}

TEST_F(AgendaPrints, TheHistoryListsACustomersAppointmentsNewestFirstColouringTheConfirmed)
{
    TBookingRow a = Row(kAna, "08:00", "09:00", "MARIA DA SILVA", kHoje.addDays(-7));
    a.Customer = 5;
    a.Confirmed = true;
    Book(a);
    TBookingRow b = Row(kBia, "10:00", "11:00", "MARIA DA SILVA");
    b.Customer = 5;
    b.Description = "COM A AUXILIAR";
    // The second user is the one shown under "Alterou". The other rows leave that column blank.
    b.User2 = kGerente;
    Book(b);
    TBookingRow c = Row(kAna, "13:00", "14:00", "MARIA DA SILVA", kHoje.addDays(3));
    c.Customer = 5;
    // An unavailable row still belongs in the history, but it is not coloured.
    c.Unavailable = true;
    Book(c);
    TBookingRow other = Row(kAna, "15:00", "16:00", "JOSE SEM NUMERO");
    // Another customer's appointment on the same day, which the history must leave out.
    other.Customer = 6;
    Book(other);

    auto agenda = Agenda("ANA LIMA");
    // Two windows open one after the other from a single press, so both are queued beforehand, the
    // lookup first. Only the customer's code is needed from it.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& busca) { busca.CustomerCode = 5; });
    vcltest::ExpectModal<TcadHistoricoAgendamentoF>([](TcadHistoricoAgendamentoF& h) {
        EXPECT_EQ(h.Caption(), "Histórico de Agendamento");
        TQuery* q = h.qryAgenda;
        QStringList rows;
        QList<bool> coloured;
        // The query is walked by hand because CorDaLinha takes no row: it judges the record the
        // query stands on, so it has to be asked before Next.
        for (q->First(); !q->Eof(); q->Next()) {
            rows << q->FieldByName("PROFISSIONAL")->AsString() + " " +
                        rtl::FormatDateTime("dd/mm hh:nn", q->FieldByName("HORARIO_INICIO")->AsDateTime()) + " " +
                        q->FieldByName("USUARIO_REGISTROU")->AsString() + "/" +
                        q->FieldByName("USUARIO_ALTEROU")->AsString();
            coloured << (h.CorDaLinha(false) == TcadHistoricoAgendamentoF::kConfirmado);
        }
        // The dates come from kHoje, the 10th: three days later is 13/05 and seven days earlier is
        // 03/05, with the newest on top.
        EXPECT_EQ(rows, QStringList({"ANA LIMA 13/05 13:00 RECEPCAO/", "BIA SOUZA 10/05 10:00 RECEPCAO/GERENTE",
                                     "ANA LIMA 03/05 08:00 RECEPCAO/"}));
        EXPECT_EQ(coloured, QList<bool>({false, false, true}));
        // The last record is the confirmed one, which would be coloured if it were not selected.
        // That makes clNone a real proof that the selection wins.
        q->Last();
        EXPECT_EQ(h.CorDaLinha(true), clNone); // the selected row keeps the grid's colours
        QStringList titles;
        for (int i = 0; i < h.suiDBGrid1->ColumnCount(); ++i) titles << h.suiDBGrid1->Columns(i)->TitleCaption();
        EXPECT_EQ(titles, QStringList({"Início", "Fim", "Serviço", "Profissional", "Agendou", "Alterou"}));
        q->First();
        vcltest::SavePng(&h, "historico-agendamento");
    });
    vcltest::Press(agenda->btnHistAgendamento);
    // Nothing chosen in the lookup: no history.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF&) {});
    vcltest::Press(agenda->btnHistAgendamento);
    // The list still holds the history opened by the first press, so the check is that there is no
    // second one.
    EXPECT_FALSE(vcltest::ShownModalForms().count("TcadHistoricoAgendamentoF") > 1);

    // Escape and Enter close it.
    for (Word key : {Word(VK_ESCAPE), Word(VK_RETURN)}) {
        // A new window for each key, since the first key closes it. Abre loads the customer's
        // appointments before the window is shown.
        TcadHistoricoAgendamentoF h(nullptr, &db());
        h.Abre(5);
        vcltest::ShowForm(&h);
        vcltest::PressKey(h.suiDBGrid1, key);
        EXPECT_FALSE(h.isVisible()) << key;
    }
}
