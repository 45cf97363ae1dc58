// "Acessos" offscreen: the member lookup, the grant on both versions, the automatic grant, the
// access list, the settings, and the 8X turnstile against the loopback controller.

#include "AccessFixture.h"
#include "core/cadTelaCheiaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "leisure/access/cadEntradaClubeU.h"
#include "people/cadSleepU.h"
#include "platform/data/DBEvents.h"
#include "platform/devices/Kernel7x.h"
#include "platform/devices/Turnstile8x.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace Acc = cadEntradaClubeRules;

namespace {


// Holds what the screen tests share: a clock they can move, the screen under test and, for 8X, a
// simulated controller.
class EntranceTest : public AccessTest {
protected:
    void TearDown() override
    {
        // The screen goes first because it uses both the simulator's connection and the fixture's
        // database, which the base class tears down last.
        delete screen;
        screen = nullptr;
        sim.reset();
        AccessTest::TearDown();
    }
    // Call it once per test: the pointer is overwritten, and TearDown deletes just the screen it
    // holds at the end.
    TcadEntradaClubeF& Screen()
    {
        screen = new TcadEntradaClubeF(nullptr, st.db->Database());
        // The clock reads the fixture's `now` at each call, so a test can move time forward after
        // the screen is shown.
        screen->Clock = [this] { return now; };
        vcltest::ShowForm(screen);
        return *screen;
    }
    // Types a letter into the member field and picks `code` in the lookup it opens.
    void Pick(TcadEntradaClubeF& f, int code, const QString& name)
    {
        // The expectation is queued before typing because the keystroke opens the lookup modally,
        // and control returns here only after it closes.
        vcltest::ExpectModal<TcadBuscaClienteF>([code, name](TcadBuscaClienteF& lookup) {
            lookup.CustomerCode = code;
            lookup.CustomerName = name;
        });
        vcltest::Type(f.FlatEdit9, "a");
    }
    // Writes the same type, form and user that a grant on the screen logs, so Rows() can't tell
    // the two apart.
    void AddPassage(int person, rtl::TDateTime at)
    {
        st.Exec("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, "
                "USUARIO_CODIGO) VALUES (?, ?, 'ENTRADA', 'ASSOCIADO', 60)",
                {person, rtl::DateTimeToQDateTime(at)});
    }
    // Waits up to 5 seconds and runs the event loop meanwhile, since socket data and database
    // alerts arrive through it. A condition that already holds returns at once without handling
    // events.
    bool WaitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(5000);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // "Versão 8x" on the loopback controller, connected through the wait box.
    void Connect8x(TcadEntradaClubeF& f)
    {
        // The simulator comes first because its port is known only once it exists. That port then
        // replaces the 3000 which the screen forces at show.
        sim = std::make_unique<devices::TTurnstile8xSimulator>();
        f.RadioGroup1->SetItemIndex(1);
        f.Edit2->SetText("127.0.0.1");
        f.Edit1->SetText(QString::number(sim->Port()));
        bool connectedDuringWait = false;
        vcltest::ExpectModal<TcadSleepF>([&](TcadSleepF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Conectando catraca....");
            // The connection has to complete while the wait box is open, so the event loop is run
            // from inside its handler. Both ends are checked: the screen's flag and the
            // controller's.
            connectedDuringWait = WaitUntil([&] { return f.DeviceConnected && sim->Connected(); });
        });
        vcltest::Press(f.FlatButton1);
        // A failure here leaves this helper but not the calling test, which would go on without a
        // connection.
        ASSERT_TRUE(connectedDuringWait);
        EXPECT_EQ(f.FlatButton1->Caption(), "Desativar Catraca");
        EXPECT_EQ(f.stbrHint->SimpleText(), "Conectado à 127.0.0.1");
    }
    // Sends a text from the controller and waits for the screen's answer (none: waits for the
    // screen to have read it).
    QString Exchange(const QString& text, bool answered = true)
    {
        // Clears earlier replies so that the first one received afterwards belongs to this text.
        sim->ClearReceived();
        sim->SendText(text);
        if (!answered) {
            // A frame the controller sends after it is read in order: the next answered one proves it.
            return QString();
        }
        // A text that matches no expected reply is returned on timeout, which also avoids calling
        // first() on an empty list.
        if (!sim->WaitReceived(1)) return QStringLiteral("(sem resposta)");
        return sim->Received().first();
    }
    // The person's passages in the order they were logged, each as type|form|user, for example
    // "ENTRADA|ASSOCIADO|60".
    QStringList Rows(int person)
    {
        QStringList out;
        TQuery q(st.db->Database());
        q.SQL.SetText(
            "SELECT ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, USUARIO_CODIGO FROM CAD_ACESSOCLUB WHERE COD_CLIENTE = "
            ":p ORDER BY ACESSOCLUB_CODIGO");
        q.ParamByName("p").SetAsInteger(person);
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.Fields(0)->AsString() + "|" + q.Fields(1)->AsString() + "|" + q.Fields(2)->AsString();
        return out;
    }

    // The moment the screen takes as the present. Left unmoved, it shows in the last-access label
    // as 15/06/2025 12:00:00.
    rtl::TDateTime now = Day();
    TcadEntradaClubeF* screen = nullptr;
    std::unique_ptr<devices::TTurnstile8xSimulator> sim;
};

TEST_F(EntranceTest, HolderSearchOpensTheLookupTwiceAndTestsTheSecondPick)
{
    TcadEntradaClubeF& f = Screen();
    // Turns on the holder search, in which one typed letter opens the lookup twice: for the
    // holder, then for the people under that holder.
    f.suiCheckBox5->SetChecked(true);
    QStringList seen;
    vcltest::ExpectModal<TcadBuscaClienteF>([&](TcadBuscaClienteF& lookup) {
        seen << "1:" + lookup.suiEdit1->Text() + ":" + lookup.HolderCode;
        lookup.CustomerCode = 10;
        lookup.CustomerName = "ANA HOLDER";
    });
    vcltest::ExpectModal<TcadBuscaClienteF>([&](TcadBuscaClienteF& lookup) {
        seen << "2:" + lookup.suiEdit1->Text() + ":" + lookup.HolderCode;
        lookup.CustomerCode = 20;
        lookup.CustomerName = "BRUNO FILHO";
    });
    vcltest::Type(f.FlatEdit9, "a");
    // The first showing gets the typed letter in upper case and no holder. The second gets no text
    // but the code 10 just picked.
    EXPECT_EQ(seen, (QStringList{"1:A:", "2::10"}));
    EXPECT_EQ(f.SelectedMember, 20);
    EXPECT_EQ(f.FlatEdit9->Text(), "BRUNO FILHO");
    // The holder search lasts for one search and then switches itself off, so the second part of
    // this test has to turn it on again.
    EXPECT_FALSE(f.suiCheckBox5->Checked());
    // Every square lime: granted at once on 7X, the passage logged and shown.
    EXPECT_EQ(Rows(20), QStringList{"ENTRADA|ASSOCIADO|60"});
    EXPECT_TRUE(f.Shape4->isVisible());
    EXPECT_EQ(f.Label5->Caption(), "Último Acesso: BRUNO FILHO (15/06/2025 12:00:00)");
    EXPECT_EQ(f.qryAcessos->RecordCount(), 1);
    // The timer is fired by hand instead of waited for. It hides the grant mark and stops itself.
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.Shape4->isVisible());
    EXPECT_FALSE(f.Timer1->Enabled());

    // The holder stays when the second showing is closed without a pick.
    f.suiCheckBox5->SetChecked(true);
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) {
        lookup.CustomerCode = 10;
        lookup.CustomerName = "ANA HOLDER";
    });
    // A code of -1 stands for closing the lookup without a pick.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) { lookup.CustomerCode = -1; });
    f.FlatEdit9->SetText(QString());
    vcltest::Type(f.FlatEdit9, "a");
    EXPECT_EQ(f.SelectedMember, 10);
}

TEST_F(EntranceTest, SevenXGrantAsksAgainWithinThirtyMinutes)
{
    // Times are fractions of a day, so 12.0 / 1440 is 12 minutes. The passage is there before the
    // pick that must ask about it.
    AddPassage(20, now - 12.0 / 1440);
    TcadEntradaClubeF& f = Screen();
    ASSERT_FALSE(f.Version8x());
    vcltest::ExpectDialog("Cliente já entrou à 12 min\nDeseja autorizar novamente?", mrNo);
    Pick(f, 20, "BRUNO FILHO");
    EXPECT_EQ(Rows(20).size(), 1) << "\"Não\" logs nothing";
    EXPECT_FALSE(f.Shape4->isVisible());

    // 12 + 19 = 31 minutes, just past the limit, so no question is queued for the press below.
    now += 19.0 / 1440; // 31 minutes after the passage
    vcltest::Press(f.FlatButton2);
    EXPECT_EQ(Rows(20).size(), 2);
    EXPECT_FALSE(f.FlatButton2->isEnabled()) << "disabled after a logged grant";

    // Without the vendor's driver the 7X device never connects.
    vcltest::ExpectModal<TcadSleepF>([](TcadSleepF&) {});
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(f.stbrHint->SimpleText(), "Falha ao conectar ao equipamento.");
    EXPECT_EQ(f.FlatButton1->Caption(), "Ativar Catraca");
    EXPECT_EQ(f.Shape10->BrushColor(), clRed);
    EXPECT_FALSE(f.DeviceConnected);
    // A failed attempt must not leave this station as owner, or it would react to later turnstile
    // alerts.
    EXPECT_FALSE(f.TurnstileOwner());
}

TEST_F(EntranceTest, AutomaticGrantOnlyWhenTheSquaresAllow)
{
    // An overdue invoice with its switch off is orange: granted at once.
    st.Exec("UPDATE RECEBER SET DT_VENCIMENTO = '2025-06-01' WHERE REC_CODIGO = 501");
    TcadEntradaClubeF& f = Screen();
    f.CheckBox2->SetChecked(false);
    Pick(f, 20, "BRUNO FILHO");
    EXPECT_EQ(f.Shape2->BrushColor(), Acc::kOrange);
    // Orange on the invoices square does not hold back the automatic grant, unlike orange on the
    // contract square further down.
    EXPECT_EQ(Rows(20).size(), 1);
    // The photo zoom and the member's receivables from the invoices square.
    vcltest::ExpectModal<TcadTelaCheiaF>([](TcadTelaCheiaF& v) { EXPECT_EQ(v.DBImage1->DataField(), "CLI_FOTO"); });
    vcltest::Press(f.Image3);
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_EQ(c.edtCliente->Text(), "20-BRUNO FILHO");
        EXPECT_FALSE(c.cbTodosClientes->Checked());
    });
    vcltest::Press(f.Shape2);

    // A contract past its date, orange with its switch off: the operator decides.
    st.Exec("UPDATE CAD_CONTRATOCLUB SET CONTRATOCLUB_VENCIMENTO = '2025-06-14'");
    f.FlatEdit9->SetText(QString());
    Pick(f, 10, "ANA HOLDER");
    EXPECT_EQ(f.Shape1->BrushColor(), Acc::kOrange);
    // Nothing is logged automatically, and the button stays enabled so that the operator can still
    // grant by hand.
    EXPECT_EQ(Rows(10).size(), 0);
    EXPECT_TRUE(f.FlatButton2->isEnabled());
}

// Closing only hides the form: the same object comes back with its member and squares, while the
// settings go to the station's file for the next instance.
TEST_F(EntranceTest, ClosingHidesKeepsTheStateAndWritesTheSection)
{
    TcadEntradaClubeF& f = Screen();
    EXPECT_EQ(f.Edit1->Text(), "3000") << "the port is forced at show";
    // This switch is stored as TRIAGEM and CheckBox1 as CONTRATO. Each is set to a definite state
    // here so the file and the second screen can be checked against it.
    f.CheckBox4->SetChecked(false);
    f.CheckBox1->SetChecked(true);
    f.RadioGroup1->SetItemIndex(1);
    f.Edit2->SetText("10.0.0.7");
    vcltest::ExpectDialog("Cliente já entrou", mrNo); // not asked: nobody entered before
    vcltest::Reset();
    Pick(f, 21, "DORA CONVIDADA"); // a guest: refused, the reason in the remarks box
    EXPECT_TRUE(f.Memo1->isVisible());
    EXPECT_EQ(f.Memo1->Lines().Text().trimmed(), QStringLiteral("Acesso negado! Convidado só com pulseira."));
    vcltest::SavePng(&f, "acessos_recusado");
    // Taken before closing, to compare with what the screen shows after it is opened again.
    const Acc::TIndicators painted = f.Indicators();
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.ScreenHidden);
    // The file is read directly, so this checks the stored words: switches are kept as SIM or NÃO
    // and the version as 8X.
    rtl::TIniFile ini(dadosF->ConfigPath());
    EXPECT_EQ(ini.ReadString("CATRACA", "MODELO", ""), "8X");
    EXPECT_EQ(ini.ReadString("CATRACA", "TRIAGEM", ""), "NÃO");
    EXPECT_EQ(ini.ReadString("CATRACA", "CONTRATO", ""), "SIM");
    EXPECT_EQ(ini.ReadString("CATRACA", "IP", ""), "10.0.0.7");
    // The test does not touch the position, so this is the value written for the screen's initial
    // side.
    EXPECT_EQ(ini.ReadString("CATRACA", "POSICAO", ""), "ESQUERDA");
    f.ScreenHidden = false;
    f.Show();
    EXPECT_EQ(f.Indicators(), painted);
    EXPECT_EQ(f.SelectedMember, 21);

    // A new screen reads what the station kept.
    TcadEntradaClubeF again(nullptr, st.db->Database());
    EXPECT_TRUE(again.Version8x());
    EXPECT_FALSE(again.CheckBox4->Checked());
    EXPECT_TRUE(again.CheckBox1->Checked());
    EXPECT_EQ(again.Edit2->Text(), "10.0.0.7");
}

TEST_F(EntranceTest, DeletingAPassageAsksAndNeedsASupervisor)
{
    // Whole numbers are days: the passages lie two days and one day back.
    AddPassage(20, now - 2);
    AddPassage(20, now - 1);
    TcadEntradaClubeF& f = Screen();
    f.RadioGroup1->SetItemIndex(1); // no grant on 8X without the turnstile
    Pick(f, 20, "BRUNO FILHO");
    ASSERT_EQ(f.qryAcessos->RecordCount(), 2);
    // With no member selected, the list after the deletion has to be refreshed from the person of
    // the deleted row.
    f.SelectedMember = -1;

    // Answering no ends the deletion before any password is asked for.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
    f.ExcluirRegistro1->Click();
    // The prompts are queued in the order they appear: confirmation, block notice, password, and
    // the message for a wrong password.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    f.ExcluirRegistro1->Click();
    EXPECT_EQ(Rows(20).size(), 2);

    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", kSupervisorPassword);
    f.ExcluirRegistro1->Click();
    vcltest::Verify();
    // One of the two passages is gone. The refused attempts before it had removed none.
    EXPECT_EQ(Rows(20).size(), 1);
    EXPECT_TRUE(f.qryAcessos->Active());
    EXPECT_EQ(f.qryAcessos->RecordCount(), 1) << "the row's person listed again";
    // Listing the person again must not select them, since no member was picked.
    EXPECT_EQ(f.SelectedMember, -1);
}

TEST_F(EntranceTest, EightXCardsPassagesAndTimeouts)
{
    // Gives member 10 the card number 12345 and member 22 the card 22, one to be released and one
    // to be refused.
    st.Exec("UPDATE CAD_CARTEIRINHA SET CARTEIRINHA_PASSAPORTE = '12345' WHERE CARTEIRINHA_CODIGO = 40");
    st.Exec(
        "INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE) VALUES (42, 22, '22')");
    TcadEntradaClubeF& f = Screen();
    f.CheckBox4->SetChecked(false);
    f.CheckBox6->SetChecked(false);
    Connect8x(f);

    // "Conceder Acesso" alone logs nothing on 8X.
    Pick(f, 10, "ANA HOLDER");
    EXPECT_EQ(sim->WaitReceived(1) ? sim->Received().first() : QString(),
              "01+REON+00+5]5]LIBERADO}Aproveite o Parque!]");
    // On 8X a release is only permission to pass. The row is written when the controller reports
    // the turn.
    EXPECT_EQ(Rows(10).size(), 0);

    // A card of fifteen zeros and 12345 is ANA's: released, then logged on the passage.
    EXPECT_EQ(Exchange("01+REON+000+0]00000000000000012345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    // The panel is shown by moving it to 262 and hidden by moving it to -300, above the visible
    // area. The checks on Top are therefore checks on visibility.
    EXPECT_EQ(f.Panel1->Top(), 262);
    EXPECT_EQ(f.Panel1->Caption(), ">> Aguardando Girar a Catraca <<");
    EXPECT_EQ(f.FlatEdit9->Text(), "ANA HOLDER");
    vcltest::FireTimer(f.Timer1);
    vcltest::SavePng(&f, "acessos_8x_liberado");
    // The report ending in 81 says the arm was turned. It names no card, so the passage is logged
    // for the person whose release is waiting.
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return Rows(10).size() == 1; }));
    EXPECT_EQ(Rows(10), QStringList{"ENTRADA|ASSOCIADO|60"});
    EXPECT_EQ(f.Panel1->Top(), -300);
    EXPECT_TRUE(f.Label5->Caption().startsWith("Último Acesso: ANA HOLDER ("));

    // A second passage report with nothing waiting is ignored.
    sim->SendText("01+REON+000+81");
    // An ignored report gets no reply to wait for. The counter shows that the frame was read, so
    // the row count after it is not checked too early.
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 1; }));
    EXPECT_EQ(Rows(10).size(), 1);

    // A refused member: his passage report logs nothing, and the panel leaves on its timer while
    // the screen goes on reading frames.
    EXPECT_EQ(Exchange("01+REON+000+0]22"), QStringLiteral("01+REON+00+30]5]Criança}]"));
    EXPECT_EQ(f.Panel1->Caption(), ">> CLIENTE BLOQUEADO <<");
    EXPECT_EQ(f.Panel1->Color(), clRed);
    EXPECT_TRUE(f.TimerPainel->Enabled());
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 2; }));
    // A refusal leaves no release waiting, so a reported turn has nobody to be logged for.
    EXPECT_EQ(Rows(22).size(), 0);
    EXPECT_EQ(f.Panel1->Top(), -300) << "the passage report hides the panel";

    // An unknown card; then the panel's timer.
    EXPECT_EQ(Exchange("01+REON+000+0]999"), Acc::kNotFoundText);
    EXPECT_EQ(f.Panel1->Caption(), QStringLiteral(">> CLIENTE NÃO ENCONTRADO <<"));
    // An unknown card also clears what the previous one left: the selection, the squares and the
    // access list. Otherwise the operator would see another person's data.
    EXPECT_EQ(f.SelectedMember, -1);
    EXPECT_EQ(f.Indicators(), Acc::WaitingIndicators());
    EXPECT_FALSE(f.qryAcessos->Active());
    vcltest::FireTimer(f.TimerPainel);
    EXPECT_EQ(f.Panel1->Top(), -300);

    // A release not turned in time is answered once; the late passage logs nothing.
    EXPECT_EQ(Exchange("01+REON+000+0]12345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    // The report ending in 82 says the release ran out. It is answered, and it ends the wait, so
    // the turn reported next counts as ignored.
    EXPECT_EQ(Exchange("01+REON+000+82"), Acc::kTimeoutText);
    EXPECT_EQ(f.Panel1->Caption(), ">> Tempo Esgotado <<");
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 3; }));
    EXPECT_EQ(Rows(10).size(), 1);

    // The wait ends 30 seconds after the release.
    EXPECT_EQ(Exchange("01+REON+000+0]12345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    // 31 seconds, one more than a release stays valid. No 82 report is sent here: the screen must
    // notice the age of the release by its own clock.
    now += 31.0 / 86400;
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 4; }));
    EXPECT_EQ(Rows(10).size(), 1);

    // An empty frame and loose bytes change nothing; the next card is answered as usual.
    sim->SendRaw(devices::BuildTurnstileFrame(QString()));
    sim->SendRaw(QByteArray("\x01\x05\x07\x09\x0b", 5));
    EXPECT_EQ(Exchange("01+REON+000+0]999"), Acc::kNotFoundText);
    // Only the five loose bytes count as skipped. The empty frame was decoded.
    EXPECT_EQ(f.ClienteGPRS->Decoder().SkippedBytes(), 5);

    // Disconnecting.
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(f.FlatButton1->Caption(), "Ativar Catraca");
    EXPECT_EQ(f.stbrHint->SimpleText(), "Desconectado de 127.0.0.1");
    EXPECT_FALSE(f.DeviceConnected);
}

TEST_F(EntranceTest, EightXReleaseThatCannotBeSentGrantsNothing)
{
    TcadEntradaClubeF& f = Screen();
    f.RadioGroup1->SetItemIndex(1);
    f.DeviceConnected = true; // the line dropped without the screen knowing
    f.CheckBox2->SetChecked(false);
    f.CheckBox6->SetChecked(false);
    Pick(f, 20, "BRUNO FILHO");
    // When the release can't be sent nobody can pass, so neither the grant mark nor a passage may
    // appear.
    EXPECT_EQ(f.stbrHint->SimpleText(), "Erro ao enviar dados.");
    EXPECT_FALSE(f.Shape4->isVisible());
    EXPECT_EQ(Rows(20).size(), 0);
}

} // namespace

// ---- 7X ------------------------------------------------------------------------------------------

namespace {

namespace K = devices::kernel7x;

// Runs the entrance screen against fake 7X drivers. Each screen gets its own, and `fakes` lists
// them in the order the screens were created.
class Entrance7xTest : public EntranceTest {
protected:
    void SetUp() override
    {
        EntranceTest::SetUp();
        // Set before a test builds its screen, because the driver is requested during
        // construction. The fixture keeps a shared pointer too, so a test can fire events and read
        // the calls.
        K::SetDriverFactory([this] {
            auto fake = std::make_shared<K::TFakeKernel7x>();
            fakes.push_back(fake);
            return fake;
        });
        st.Exec("UPDATE CAD_CARTEIRINHA SET CARTEIRINHA_PASSAPORTE = '12345' WHERE CARTEIRINHA_CODIGO = 40");
        st.Exec("INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE) VALUES (42, 22, "
                "'22')");
    }
    void TearDown() override
    {
        // The screen is destroyed first, while its driver is still in place. The factory is
        // removed afterwards because it is global and captures this fixture, which is about to
        // end.
        EntranceTest::TearDown();
        K::SetDriverFactory(nullptr);
        fakes.clear();
    }
    // "Ativar Catraca"; during the wait box, `during` may wait for what the other station does.
    void Activate(TcadEntradaClubeF& f, const std::function<bool()>& during = {})
    {
        vcltest::ExpectModal<TcadSleepF>([&](TcadSleepF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Conectando catraca....");
            // Runs while the wait box is open, which is when alerts caused by the activation can
            // arrive ahead of the connection.
            if (during) { EXPECT_TRUE(WaitUntil(during)); }
        });
        vcltest::Press(f.FlatButton1);
    }
    int Status() { return st.Value("SELECT CATRACA_STATUS FROM CONFIGURACOES").toInt(); }
    // The counter may be null before the first activation and is then read as 0.
    int Counter() { return st.Value("SELECT COALESCE(CATRACA, 0) FROM CONFIGURACOES").toInt(); }
    std::vector<std::shared_ptr<K::TFakeKernel7x>> fakes;
};

TEST_F(Entrance7xTest, CardsTurnsAndDeviceEvents)
{
    TcadEntradaClubeF& f = Screen();
    ASSERT_EQ(fakes.size(), 1u);
    K::TFakeKernel7x& device = *fakes[0];
    f.CheckBox4->SetChecked(false);
    f.CheckBox6->SetChecked(false);
    f.Edit2->SetText("10.1.1.9");
    // Read before activating, so the check below doesn't depend on the fixture's starting value.
    const int before = Counter();
    Activate(f);
    // Activation marks the device as taken with 2 and raises the counter by one.
    EXPECT_EQ(Status(), 2);
    EXPECT_EQ(Counter(), before + 1);
    // The whole sequence is compared, so its order is fixed: an old connection is dropped before
    // opening, and the configuration is read last.
    EXPECT_EQ(device.Calls, (QStringList{"Disconnect", "OpenDevice 10.1.1.9:3000 43 bytes", "SetDeviceOption 7 2",
                                         "SetDeviceParameter 7 0", "ReadDeviceConfiguration 7"}));
    EXPECT_EQ(f.FlatButton1->Caption(), "Desativar Catraca");
    EXPECT_EQ(f.stbrHint->SimpleText(), "Conectado");
    EXPECT_EQ(f.Shape10->BrushColor(), Acc::kLime);
    EXPECT_TRUE(f.TurnstileOwner());
    vcltest::SavePng(&f, "acessos_7x_conectado");

    struct Case {
        const char* name;
        const char* card;
        // The position chosen on the screen: 0 releases to the left with action 1, and 1 to the
        // right with action 2. A refusal is action 0 whatever the side.
        int side;
        int action;
        // In both the unknown-card and the release text the second part starts after 16
        // characters, so the spaces inside are part of the expected reply.
        QString text;
    };
    const Case cases[] = {
        {"an unknown card", "000999", 0, 0, QStringLiteral("Carteirinha     Não Cadastrada")},
        {"a child without card", "22", 0, 0, QStringLiteral("Criança")},
        {"a release to the right", "0012345", 1, 2, QStringLiteral("Acesso Liberado DIVIRTA-SE!")},
        {"a release to the left", "12345", 0, 1, QStringLiteral("Acesso Liberado DIVIRTA-SE!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.ComboBox1->SetItemIndex(c.side);
        // Emptied for each case so that a size of 1 means exactly one reply to this card.
        device.Replies.clear();
        // Event code 0 is a card read. The 3 passed with it returns in the SendReply call below.
        device.Fire(0, c.card, 3);
        ASSERT_EQ(device.Replies.size(), 1);
        EXPECT_EQ(device.Replies[0].Action, c.action);
        EXPECT_EQ(device.Replies[0].Text, c.text);
        EXPECT_EQ(device.Replies[0].Time, 10);
        EXPECT_EQ(device.Calls.last(), QStringLiteral("SendReply 3 %1 10").arg(c.action));
    }
    device.Fire(0, "000999");
    EXPECT_EQ(f.Indicators(), Acc::WaitingIndicators()) << "an unknown card leaves the squares neutral";

    // "Girou" 10 minutes after a passage asks again; "Não" logs nothing and nothing is released.
    device.Fire(0, "12345");
    // Added after the card so that it counts as a recent passage when the turn arrives. The card
    // alone has logged nothing, which is why one row is expected after the "no".
    AddPassage(10, now - 10.0 / 1440);
    device.Calls.clear();
    vcltest::ExpectDialog("Cliente já entrou à 10 min", mrNo);
    // Code 4 reports that the arm has turned.
    device.Fire(4);
    EXPECT_EQ(Rows(10).size(), 1);
    EXPECT_TRUE(f.DeviceEventGrant);
    vcltest::ExpectDialog("Cliente já entrou à 10 min", mrYes);
    // The "no" did not drop the member: the same event without a new card asks again, and a "yes"
    // logs the second row.
    device.Fire(4);
    EXPECT_EQ(Rows(10).size(), 2);
    EXPECT_FALSE(device.Calls.join(';').contains("ReleaseTurnstile")) << "the arm turned already";

    // Any other code: the red panel for one repaint, the squares reset.
    device.Fire(0, "12345");
    device.Fire(9);
    EXPECT_EQ(f.Panel1->Caption(), ">> Catraca Online <<");
    EXPECT_EQ(f.Panel1->Top(), -300);
    // The card read just before had painted the squares for a member, so this shows that the other
    // code clears them.
    EXPECT_EQ(f.Indicators(), Acc::WaitingIndicators());
}

TEST_F(Entrance7xTest, OperatorReleaseComesBeforeTheLog)
{
    TcadEntradaClubeF& f = Screen();
    K::TFakeKernel7x& device = *fakes[0];
    f.CheckBox6->SetChecked(false);
    Activate(f);
    f.ComboBox1->SetItemIndex(1);
    // Makes the driver refuse the release, to show that logging depends on its success.
    device.ReleaseFails = true;
    Pick(f, 20, "BRUNO FILHO"); // every square lime: granted at once
    EXPECT_TRUE(device.Calls.last().startsWith("ReleaseTurnstile 0 2 10"));
    EXPECT_EQ(f.stbrHint->SimpleText(), "Erro ao enviar dados.");
    EXPECT_EQ(Rows(20).size(), 0) << "nobody passed";
    EXPECT_FALSE(f.Shape4->isVisible());

    device.ReleaseFails = false;
    // The button can still be pressed after the failed release, so the operator can repeat the
    // grant without searching for the member again.
    vcltest::Press(f.FlatButton2);
    // The 2 is the right-hand side chosen in the combo box, the same number the card replies use.
    EXPECT_EQ(device.Calls.last(), "ReleaseTurnstile 0 2 10");
    EXPECT_EQ(Rows(20), QStringList{"ENTRADA|ASSOCIADO|60"});
}

TEST_F(Entrance7xTest, HandOverBetweenStationsAndTheMonitor)
{
    ProfileB();
    // A connection of its own to the same database plays the second station, so alerts pass
    // between the two as they would between two machines.
    TDatabase second;
    second.Params = st.db->Params();
    second.Open();
    TcadEntradaClubeF& a = Screen();
    // Declared after `second` so that it is destroyed before the database it uses.
    std::unique_ptr<TcadEntradaClubeF> bOwner(new TcadEntradaClubeF(nullptr, &second));
    TcadEntradaClubeF* b = bOwner.get();
    b->Clock = [this] { return now; };
    vcltest::ShowForm(b);
    // The drivers follow the order of construction: the first belongs to A and the second to B.
    K::TFakeKernel7x& deviceA = *fakes[0];
    K::TFakeKernel7x& deviceB = *fakes[1];

    // Each station's main window (profile B): on "CATRACA" the holder looks again.
    int heardA = 0, heardB = 0;
    auto listen = [](TDatabase* db, TcadEntradaClubeF& station, int& heard) {
        auto* events = new TDatabaseEvents(db, &station);
        events->Events = {QStringLiteral("CATRACA")};
        events->OnEventAlert = [&station, &heard](const QString&, int) {
            // Counted even when the station is not the owner, so the test can tell that an alert
            // arrived and was passed over.
            ++heard;
            // Only the station that holds the turnstile looks at the status again. The check
            // itself runs when timerAtiva fires, which the test does by hand.
            if (station.TurnstileOwner()) station.timerAtiva->SetEnabled(true);
        };
        events->RegisterEvents();
    };
    listen(st.db->Database(), a, heardA);
    listen(&second, *b, heardB);

    // A's own write reaches it during its wait box, before it holds the device.
    Activate(a, [&] { return heardA == 1 && heardB == 1; });
    ASSERT_TRUE(a.DeviceConnected && a.TurnstileOwner());
    // The alert came before A became owner, so A did not start a check against its own activation.
    EXPECT_FALSE(a.timerAtiva->Enabled());
    a.RxSwitch1->SetChecked(true);
    // Switching the monitor on starts with a 5-second interval.
    EXPECT_EQ(a.Timer4->Interval(), 5000);
    EXPECT_EQ(a.Label8->Caption(), "Verificando...");

    // B takes the device: A hears it, lets go and loses the ownership; B connects after its wait.
    Activate(*b, [&] { return heardA == 2 && heardB == 2; });
    ASSERT_TRUE(a.timerAtiva->Enabled());
    EXPECT_FALSE(b->timerAtiva->Enabled());
    // A finds the device taken by another station and gives up both the connection and the
    // ownership.
    vcltest::FireTimer(a.timerAtiva);
    EXPECT_FALSE(a.timerAtiva->Enabled());
    EXPECT_FALSE(a.DeviceConnected);
    EXPECT_FALSE(a.TurnstileOwner());
    EXPECT_EQ(a.FlatButton1->Caption(), "Ativar Catraca");
    EXPECT_EQ(a.Label8->Caption(), "Aguarde 60seg.");
    // Having lost the device, A's monitor waits a full minute before its next attempt.
    EXPECT_EQ(a.Timer4->Interval(), 60000);
    EXPECT_EQ(deviceA.Calls.last(), "Disconnect");
    EXPECT_TRUE(b->DeviceConnected && b->TurnstileOwner());

    // The fingerprint enrolment lends the device (0) and gives it back (1): B disconnects and
    // reconnects, keeping the ownership.
    st.Exec("UPDATE CONFIGURACOES SET CATRACA_STATUS = 0, CATRACA = COALESCE(CATRACA, 0) + 1");
    ASSERT_TRUE(WaitUntil([&] { return heardA == 3 && heardB == 3; }));
    ASSERT_TRUE(b->timerAtiva->Enabled());
    EXPECT_FALSE(a.timerAtiva->Enabled()) << "A holds nothing now";
    vcltest::FireTimer(b->timerAtiva);
    EXPECT_FALSE(b->DeviceConnected);
    // Ownership has to survive the loan, because the listener ignores alerts at a station that is
    // not the owner and B would miss the one that gives the device back.
    EXPECT_TRUE(b->TurnstileOwner());
    st.Exec("UPDATE CONFIGURACOES SET CATRACA_STATUS = 1, CATRACA = COALESCE(CATRACA, 0) + 1");
    ASSERT_TRUE(WaitUntil([&] { return heardA == 4 && heardB == 4; }));
    ASSERT_TRUE(b->timerAtiva->Enabled());
    vcltest::FireTimer(b->timerAtiva);
    EXPECT_TRUE(b->DeviceConnected);
    EXPECT_TRUE(b->TurnstileOwner());
    EXPECT_EQ(deviceB.Calls.last(), "ReadDeviceConfiguration 7");

    // A's monitor: while its mark is red it tries every 15 seconds.
    EXPECT_TRUE(a.Timer4->Enabled());
    // The fake now fails when its configuration is read, so an attempt gets that far and still
    // ends as a failure.
    deviceA.Configures = false;
    // Cleared so that the configuration read found below must come from this attempt.
    deviceA.Calls.clear();
    vcltest::FireTimer(a.Timer4);
    EXPECT_TRUE(deviceA.Calls.contains("ReadDeviceConfiguration 7"));
    EXPECT_EQ(a.Label8->Caption(), "Falha ao conectar ao equipamento.");
    EXPECT_EQ(a.Timer4->Interval(), 15000);
    EXPECT_TRUE(a.Timer4->Enabled());
    deviceA.Configures = true;
    // This tick makes the connection. The label says "Conectado" after the next one, which finds
    // the device connected.
    vcltest::FireTimer(a.Timer4);
    EXPECT_TRUE(a.DeviceConnected);
    vcltest::FireTimer(a.Timer4);
    EXPECT_EQ(a.Label8->Caption(), "Conectado");
    // Switching the monitor off does more than stop the timer: it also disconnects the device.
    a.RxSwitch1->SetChecked(false);
    EXPECT_FALSE(a.Timer4->Enabled());
    EXPECT_EQ(a.Label8->Caption(), "Desativado");
    EXPECT_FALSE(a.DeviceConnected);
}

} // namespace
