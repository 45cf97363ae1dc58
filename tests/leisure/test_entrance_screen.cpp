// "Acessos" offscreen: the member lookup, the grant on both versions, the automatic grant, the
// access list, the settings, and the 8X turnstile against the loopback controller.

#include "AccessFixture.h"
#include "core/cadTelaCheiaU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/access/cadEntradaClubeU.h"
#include "people/cadSleepU.h"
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


class EntranceTest : public AccessTest {
protected:
    void TearDown() override
    {
        delete screen;
        screen = nullptr;
        sim.reset();
        AccessTest::TearDown();
    }
    TcadEntradaClubeF& Screen()
    {
        screen = new TcadEntradaClubeF(nullptr, st.db->Database());
        screen->Clock = [this] { return now; };
        vcltest::ShowForm(screen);
        return *screen;
    }
    // Types a letter into the member field and picks `code` in the lookup it opens.
    void Pick(TcadEntradaClubeF& f, int code, const QString& name)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([code, name](TcadBuscaClienteF& lookup) {
            lookup.CustomerCode = code;
            lookup.CustomerName = name;
        });
        vcltest::Type(f.FlatEdit9, "a");
    }
    void AddPassage(int person, rtl::TDateTime at)
    {
        st.Exec("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, "
                "USUARIO_CODIGO) VALUES (?, ?, 'ENTRADA', 'ASSOCIADO', 60)",
                {person, rtl::DateTimeToQDateTime(at)});
    }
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
        sim = std::make_unique<devices::TTurnstile8xSimulator>();
        f.RadioGroup1->SetItemIndex(1);
        f.Edit2->SetText("127.0.0.1");
        f.Edit1->SetText(QString::number(sim->Port()));
        bool connectedDuringWait = false;
        vcltest::ExpectModal<TcadSleepF>([&](TcadSleepF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Conectando catraca....");
            connectedDuringWait = WaitUntil([&] { return f.DeviceConnected && sim->Connected(); });
        });
        vcltest::Press(f.FlatButton1);
        ASSERT_TRUE(connectedDuringWait);
        EXPECT_EQ(f.FlatButton1->Caption(), "Desativar Catraca");
        EXPECT_EQ(f.stbrHint->SimpleText(), "Conectado à 127.0.0.1");
    }
    // Sends a text from the controller and waits for the screen's answer (none: waits for the
    // screen to have read it).
    QString Exchange(const QString& text, bool answered = true)
    {
        sim->ClearReceived();
        sim->SendText(text);
        if (!answered) {
            // A frame the controller sends after it is read in order: the next answered one proves it.
            return QString();
        }
        if (!sim->WaitReceived(1)) return QStringLiteral("(sem resposta)");
        return sim->Received().first();
    }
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

    rtl::TDateTime now = Day();
    TcadEntradaClubeF* screen = nullptr;
    std::unique_ptr<devices::TTurnstile8xSimulator> sim;
};

TEST_F(EntranceTest, HolderSearchOpensTheLookupTwiceAndTestsTheSecondPick)
{
    TcadEntradaClubeF& f = Screen();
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
    EXPECT_EQ(seen, (QStringList{"1:A:", "2::10"}));
    EXPECT_EQ(f.SelectedMember, 20);
    EXPECT_EQ(f.FlatEdit9->Text(), "BRUNO FILHO");
    EXPECT_FALSE(f.suiCheckBox5->Checked());
    // Every square lime: granted at once on 7X, the passage logged and shown.
    EXPECT_EQ(Rows(20), QStringList{"ENTRADA|ASSOCIADO|60"});
    EXPECT_TRUE(f.Shape4->isVisible());
    EXPECT_EQ(f.Label5->Caption(), "Último Acesso: BRUNO FILHO (15/06/2025 12:00:00)");
    EXPECT_EQ(f.qryAcessos->RecordCount(), 1);
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.Shape4->isVisible());
    EXPECT_FALSE(f.Timer1->Enabled());

    // The holder stays when the second showing is closed without a pick.
    f.suiCheckBox5->SetChecked(true);
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) {
        lookup.CustomerCode = 10;
        lookup.CustomerName = "ANA HOLDER";
    });
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) { lookup.CustomerCode = -1; });
    f.FlatEdit9->SetText(QString());
    vcltest::Type(f.FlatEdit9, "a");
    EXPECT_EQ(f.SelectedMember, 10);
}

TEST_F(EntranceTest, SevenXGrantAsksAgainWithinThirtyMinutes)
{
    AddPassage(20, now - 12.0 / 1440);
    TcadEntradaClubeF& f = Screen();
    ASSERT_FALSE(f.Version8x());
    vcltest::ExpectDialog("Cliente já entrou à 12 min\nDeseja autorizar novamente?", mrNo);
    Pick(f, 20, "BRUNO FILHO");
    EXPECT_EQ(Rows(20).size(), 1) << "\"Não\" logs nothing";
    EXPECT_FALSE(f.Shape4->isVisible());

    now += 19.0 / 1440; // 31 minutes after the passage
    vcltest::Press(f.FlatButton2);
    EXPECT_EQ(Rows(20).size(), 2);
    EXPECT_FALSE(f.FlatButton2->isEnabled()) << "disabled after a logged grant";

    // The 7X device is not here yet: activating it says so and connects nothing.
    vcltest::ExpectDialog("A catraca 7x ainda não está disponível.");
    vcltest::Press(f.FlatButton1);
    EXPECT_FALSE(f.DeviceConnected);
    EXPECT_EQ(f.FlatButton1->Caption(), "Ativar Catraca");
}

TEST_F(EntranceTest, AutomaticGrantOnlyWhenTheSquaresAllow)
{
    // An overdue invoice with its switch off is orange: granted at once.
    st.Exec("UPDATE RECEBER SET DT_VENCIMENTO = '2025-06-01' WHERE REC_CODIGO = 501");
    TcadEntradaClubeF& f = Screen();
    f.CheckBox2->SetChecked(false);
    Pick(f, 20, "BRUNO FILHO");
    EXPECT_EQ(f.Shape2->BrushColor(), Acc::kOrange);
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
    EXPECT_EQ(Rows(10).size(), 0);
    EXPECT_TRUE(f.FlatButton2->isEnabled());
}

TEST_F(EntranceTest, ClosingHidesKeepsTheStateAndWritesTheSection)
{
    TcadEntradaClubeF& f = Screen();
    EXPECT_EQ(f.Edit1->Text(), "3000") << "the port is forced at show";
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
    const Acc::TIndicators painted = f.Indicators();
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.ScreenHidden);
    rtl::TIniFile ini(dadosF->ConfigPath());
    EXPECT_EQ(ini.ReadString("CATRACA", "MODELO", ""), "8X");
    EXPECT_EQ(ini.ReadString("CATRACA", "TRIAGEM", ""), "NÃO");
    EXPECT_EQ(ini.ReadString("CATRACA", "CONTRATO", ""), "SIM");
    EXPECT_EQ(ini.ReadString("CATRACA", "IP", ""), "10.0.0.7");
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
    AddPassage(20, now - 2);
    AddPassage(20, now - 1);
    TcadEntradaClubeF& f = Screen();
    f.RadioGroup1->SetItemIndex(1); // no grant on 8X without the turnstile
    Pick(f, 20, "BRUNO FILHO");
    ASSERT_EQ(f.qryAcessos->RecordCount(), 2);
    f.SelectedMember = -1;

    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
    f.ExcluirRegistro1->Click();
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
    EXPECT_EQ(Rows(20).size(), 1);
    EXPECT_TRUE(f.qryAcessos->Active());
    EXPECT_EQ(f.qryAcessos->RecordCount(), 1) << "the row's person listed again";
    EXPECT_EQ(f.SelectedMember, -1);
}

TEST_F(EntranceTest, EightXCardsPassagesAndTimeouts)
{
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
    EXPECT_EQ(Rows(10).size(), 0);

    // A card of fifteen zeros and 12345 is ANA's: released, then logged on the passage.
    EXPECT_EQ(Exchange("01+REON+000+0]00000000000000012345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    EXPECT_EQ(f.Panel1->Top(), 262);
    EXPECT_EQ(f.Panel1->Caption(), ">> Aguardando Girar a Catraca <<");
    EXPECT_EQ(f.FlatEdit9->Text(), "ANA HOLDER");
    vcltest::FireTimer(f.Timer1);
    vcltest::SavePng(&f, "acessos_8x_liberado");
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return Rows(10).size() == 1; }));
    EXPECT_EQ(Rows(10), QStringList{"ENTRADA|ASSOCIADO|60"});
    EXPECT_EQ(f.Panel1->Top(), -300);
    EXPECT_TRUE(f.Label5->Caption().startsWith("Último Acesso: ANA HOLDER ("));

    // A second passage report with nothing waiting is ignored.
    sim->SendText("01+REON+000+81");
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
    EXPECT_EQ(Rows(22).size(), 0);
    EXPECT_EQ(f.Panel1->Top(), -300) << "the passage report hides the panel";

    // An unknown card; then the panel's timer.
    EXPECT_EQ(Exchange("01+REON+000+0]999"), Acc::kNotFoundText);
    EXPECT_EQ(f.Panel1->Caption(), QStringLiteral(">> CLIENTE NÃO ENCONTRADO <<"));
    EXPECT_EQ(f.SelectedMember, -1);
    EXPECT_EQ(f.Indicators(), Acc::WaitingIndicators());
    EXPECT_FALSE(f.qryAcessos->Active());
    vcltest::FireTimer(f.TimerPainel);
    EXPECT_EQ(f.Panel1->Top(), -300);

    // A release not turned in time is answered once; the late passage logs nothing.
    EXPECT_EQ(Exchange("01+REON+000+0]12345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    EXPECT_EQ(Exchange("01+REON+000+82"), Acc::kTimeoutText);
    EXPECT_EQ(f.Panel1->Caption(), ">> Tempo Esgotado <<");
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 3; }));
    EXPECT_EQ(Rows(10).size(), 1);

    // The wait ends 30 seconds after the release.
    EXPECT_EQ(Exchange("01+REON+000+0]12345"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    now += 31.0 / 86400;
    sim->SendText("01+REON+000+81");
    ASSERT_TRUE(WaitUntil([&] { return f.IgnoredReports() == 4; }));
    EXPECT_EQ(Rows(10).size(), 1);

    // An empty frame and loose bytes change nothing; the next card is answered as usual.
    sim->SendRaw(devices::BuildTurnstileFrame(QString()));
    sim->SendRaw(QByteArray("\x01\x05\x07\x09\x0b", 5));
    EXPECT_EQ(Exchange("01+REON+000+0]999"), Acc::kNotFoundText);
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
    EXPECT_EQ(f.stbrHint->SimpleText(), "Erro ao enviar dados.");
    EXPECT_FALSE(f.Shape4->isVisible());
    EXPECT_EQ(Rows(20).size(), 0);
}

} // namespace
