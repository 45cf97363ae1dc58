// The play-area timer: time used, shares and charges (pauses, prepayments, daily bookings), the
// extension, the phone variants, the ticket, and the screen over the database.

#include "PosFixture.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadTemporizadorRules.h"
#include "pos/cadTemporizadorU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace cadTemporizadorRules;

namespace {

// TDateTime counts in days, so the tests write spans as plain arithmetic: 1.2 is a day and 4 hours
// 48 minutes, and 15 minutes are 15/1440. All expected shares and charges are worked out against
// this fixed moment.
const rtl::TDateTime kNow = rtl::EncodeDate(2024, 5, 10) + rtl::EncodeTime(14, 0, 0, 0);
rtl::TDateTime MinutesAgo(double m) { return kNow - m / 1440.0; }

// Builds an hourly entry that began startedAgo minutes before kNow. Zero means started at this
// very moment, not unstarted; callers clear Inicio for that. Pause and prepayment keep the
// defaults of TEntry unless the caller sets them.
TEntry Hour(int minutes, double price, double startedAgo)
{
    TEntry e;
    e.Tipo = kHora;
    e.Tempo = minutes;
    e.Valor = price;
    e.Inicio = MinutesAgo(startedAgo);
    return e;
}

} // namespace

TEST(PlayTimerRules, SharesAndChargesOfTheTimeUsed)
{
    TEntry paused = Hour(60, 30, 35); // paused after 15 minutes, 20 minutes ago
    paused.InicioPausa = MinutesAgo(20);
    TEntry prepaid = Hour(60, 30, 15);
    prepaid.Recebido = 10;
    TEntry prepaid45 = Hour(60, 30, 45);
    prepaid45.Recebido = 10;
    TEntry daily;
    daily.Tipo = kDiaria;
    daily.Tempo = 2;
    daily.Valor = 100;
    // 1.2 days give two different figures: the share counts the single whole day out of two, so
    // 50%, while the text shows the full span, 28.8 hours or 28:48:00.
    daily.Inicio = kNow - 1.2; // one whole day and some hours
    TEntry notStarted = Hour(60, 30, 0);
    // A zero start is the mark of an entry that has not begun; it must yield no share, no charge
    // and a zero time.
    notStarted.Inicio = 0;
    struct TCase {
        const char* name;
        TEntry entry;
        double share;
        QString progress;
        double charge;
        QString text;
    } cases[] = {
        {"quarter", Hour(60, 30, 15), 25, "25% - R$ 7,50", 7.50, "00:15:00"},
        {"paused", paused, 25, "25% - R$ 7,50", 7.50, "00:15:00"},
        {"past its time", Hour(60, 30, 75), 100, "100% - R$ 30,00", 30.00, "01:00:00"},
        {"prepaid more than used", prepaid, 25, "25% - R$ 7,50", 0, "00:15:00"},
        {"prepaid less than used", prepaid45, 75, "75% - R$ 22,50", 12.50, "00:45:00"},
        {"daily by whole days", daily, 50, "50% - R$ 50,00", 50.00, "28:48:00"},
        {"not started", notStarted, 0, "0% - R$ 0,00", 0, "00:00:00"},
    };
    // Progress shows the value used before any prepayment, and the charge takes the prepayment
    // off: 45 of 60 minutes cost 22,50, less 10 leaves 12,50. With 15 minutes used, 7,50 less 10
    // would be negative, so the charge stops at 0. Past the booked time, 75 of 60 minutes, share,
    // price and text all stop at the booked hour.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(UsedShare(c.entry, kNow), c.share);
        EXPECT_EQ(ProgressText(c.entry, kNow), c.progress);
        const TEnd end = EndCharge(c.entry, kNow);
        EXPECT_EQ(end.Charge, rtl::Currency(c.charge));
        EXPECT_EQ(end.Text, c.text);
    }
    // The pause is measured from its start up to the moment passed in, so it keeps growing while
    // the used time stands still at 15 minutes.
    EXPECT_EQ(SpanText(PausedSpan(paused, kNow)), "00:20:00");
}

TEST(PlayTimerRules, ExtensionPrepaymentAndPhones)
{
    TEntry e = Hour(60, 30, 15);
    int added = 0;
    // Asserted rather than expected, because the parsed value feeds the extension below. The price
    // grows in step with the time: 30 * 90 / 60 = 45.
    ASSERT_TRUE(ParseExtension("30", added));
    Extend(e, added);
    EXPECT_EQ(e.Tempo, 90);
    EXPECT_EQ(e.Valor, 45);
    // A third more time grows 30,00 to 39,99999: the price stored is the 40,00 shown.
    TEntry third = Hour(60, 30, 0);
    Extend(third, 20);
    EXPECT_EQ(third.Valor, 40);
    // Extensions are whole minutes above zero, so a fraction is refused here although payments
    // accept one.
    for (const char* bad : {"", "abc", "1,5", "0", "-10"}) EXPECT_FALSE(ParseExtension(bad, added)) << bad;

    TEntry p = Hour(60, 30, 15);
    p.Recebido = 10; // 20,00 left
    struct {
        const char* text;
        bool ok;
        double value;
    } payments[] = {{"10", true, 10}, {"12.5", true, 12.5}, {"20,00", true, 20}, {"20,01", false, 0},
                    {"25", false, 0}, {"abc", false, 0},    {"0", false, 0},     {"-5", false, 0}};
    // Both the comma and the point work as decimal mark. The limit is inclusive: exactly the 20,00
    // still owed passes, one cent more does not. The parsed value is compared only when the text
    // is accepted.
    for (const auto& c : payments) {
        rtl::Currency v{};
        EXPECT_EQ(ParsePrepayment(c.text, p, v), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(v, rtl::Currency(c.value)) << c.text; }
    }

    // The number as typed comes first, then the one without the first digit after the area code,
    // then the one with a 9 put in front. The digit is dropped whatever it is: 87654321 also gives
    // 7654321.
    EXPECT_EQ(PhoneVariants("(11)987654321"), (QStringList{"(11)987654321", "(11)87654321", "(11)9987654321"}));
    EXPECT_EQ(PhoneVariants("(11)87654321"), (QStringList{"(11)87654321", "(11)7654321", "(11)987654321"}));
    EXPECT_EQ(TempoText(kHora, 60, 60), "60m");
    EXPECT_EQ(TempoText(kDiaria, 2, 2), "2d");
    TEntry d;
    d.Tipo = kDiaria;
    d.Tempo = 3;
    d.Inicial = rtl::EncodeDate(2024, 5, 10);
    // The first day counts as one of the days booked, so three days from the 10th end on the 12th,
    // not the 13th.
    EXPECT_EQ(InicioText(d), "10/05/2024 00:00 à 12/05/2024 00:00");
}

TEST(PlayTimerRules, TicketGoldenText)
{
    TTicketData d;
    d.TradeName = "  BRINCA MAIS PARQUE  ";
    d.Phone = "(11)3333-4444";
    d.Today = rtl::EncodeDate(2024, 5, 10);
    d.Now = kNow;
    d.Responsavel = "MARIA SOUZA";
    d.Parentesco = "MÃE";
    d.Telefone = "(11)987654321";
    d.Crianca = "JOÃO";
    d.Idade = "6";
    d.Entry = Hour(60, 30, 0);
    d.Entry.Recebido = 10;
    d.UserLogin = "CAIXA";
    d.WebAddress = "www.brincamais.com.br";
    const std::vector<TTicketLine> lines = TicketLines(d);
    const QString golden = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/comprovante_temporizador.txt";
    QFile f(golden);
    // A missing golden file is recorded from the current output and then compared with it. After
    // an intended change of layout, delete the file, run the test and read the new text before
    // keeping it.
    if (!f.exists()) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TicketText(lines).toUtf8());
        f.close();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(TicketText(lines), QString::fromUtf8(f.readAll()));
    // The same ticket as the receipt printer on a port receives it.
    print::TReceipt receipt;
    AddTicketLines(receipt, lines);
    QFile bytes(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/comprovante_temporizador.escpos");
    if (!bytes.exists()) {
        ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write(receipt.EscPos());
        bytes.close();
    }
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(receipt.EscPos(), bytes.readAll());
    // The sizes and weights the receipt printer gets.
    EXPECT_EQ(lines.at(3), (TTicketLine{"    IDENTIFICAÇÃO CRIANÇA    ", 12, true}));
    EXPECT_EQ(lines.at(15).Size, 14);
    EXPECT_EQ(lines.back(), (TTicketLine{"www.brincamais.com.br", 8, false}));
}

// Drives the real form over database rows with a clock the test controls and a printer replaced by
// a list of texts. A test inserts bookings, opens the form, queues the expected dialogs, presses
// buttons, then reads back both the controls and the stored columns.
class PlayTimerScreen : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        now = kNow;
        // The lambda reads the member at each call, so a test moves time forward just by changing
        // now, even with the form already open.
        Clock() = [this] { return now; };
        // The logo the ticket starts with.
        const QString logo = win::MapPath("c:\\rivurudi\\mirav\\imagens\\cupom.bmp");
        // QImage does not create folders when saving, so the path must exist first.
        QDir().mkpath(QFileInfo(logo).absolutePath());
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.save(logo, "BMP");
        cadTemporizadorHooks::PrintTicket() = [this](const print::TReceipt& ticket) {
            // Throws before the ticket is recorded, so a failed print leaves no entry in printed.
            if (printFails) throw rtl::Exception("impressora desligada");
            printed.push_back(ticket.Text());
        };
    }
    void TearDown() override
    {
        // The form goes first, while the clock, the print hook and the base fixture are still in
        // place. The clock and the hook must then be replaced because their lambdas hold a pointer
        // to this fixture.
        form.reset();
        Clock() = nullptr;
        cadTemporizadorHooks::PrintTicket() = saved;
        PosTest::TearDown();
    }
    // Inserts an hourly booking with nothing prepaid and returns its key. Without a start the
    // column is stored as NULL, which is a booking still waiting to begin. The minutes go into
    // both the TEMPO and DIAS columns.
    int Booking(const QString& child, int minutes, double price, const QVariant& start = QVariant(),
                const QString& phone = "(11)87654321")
    {
        st.Exec("INSERT INTO CAD_TEMPORIZADOR (TEMPORIZADOR_CRIANCA, TEMPORIZADOR_TELEFONE, TEMPORIZADOR_TIPO, "
                "TEMPORIZADOR_TEMPO, "
                "TEMPORIZADOR_DIAS, TEMPORIZADOR_VALOR, TEMPORIZADOR_RECEBIDO, TEMPORIZADOR_INICIO, "
                "TEMPORIZADOR_RESPONSAVEL, TEMPORIZADOR_IDADE) "
                "VALUES (?, ?, 'HORA', ?, ?, ?, 0, ?, 'ANA', 5)",
                {child, phone, minutes, minutes, price, start});
        // The highest key is the new row as long as keys rise and nothing else inserts in between.
        return st.Value("SELECT MAX(TEMPORIZADOR_CODIGO) FROM CAD_TEMPORIZADOR").toInt();
    }
    // Counts back from kNow, not from now, so moving the clock does not change what it returns.
    QVariant Ago(double minutes) { return rtl::DateTimeToQDateTime(MinutesAgo(minutes)); }
    // Replaces the form held by the fixture. A reference from an earlier call is dangling
    // afterwards and must not be used again.
    TcadTemporizadorF& Open()
    {
        form = std::make_unique<TcadTemporizadorF>(nullptr);
        vcltest::ShowForm(form.get());
        return *form;
    }
    QVariant Column(int key, const QString& column)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text; the key is
        // bound.
        return st.Value("SELECT " + column + " FROM CAD_TEMPORIZADOR WHERE TEMPORIZADOR_CODIGO = ?", {key});
    }
    rtl::TDateTime now;
    bool printFails = false;
    std::vector<QString> printed;
    // Initialised when the fixture is constructed, before SetUp installs its own hook, so it keeps
    // the one to restore.
    std::function<void(const print::TReceipt&)> saved = cadTemporizadorHooks::PrintTicket();
    std::unique_ptr<TcadTemporizadorF> form;
};

TEST_F(PlayTimerScreen, SaveRequiresTimeAndPriceAndTheDatabaseGivesTheKey)
{
    TcadTemporizadorF& f = Open();
    vcltest::Press(f.btnNovo);
    f.edtTelefone->SetText("(11)55554444");
    f.edtCrianca->SetText("PEDRO");
    // Expected dialogs are queued before the press, because they open and need their answer while
    // the click is still being handled.
    vcltest::ExpectDialog("Favor informar o tempo!");
    vcltest::Press(f.btnSalvar);
    f.edtTempo->SetText("60");
    f.edtValor->SetText("");
    vcltest::ExpectDialog("Favor informar o valor!");
    vcltest::Press(f.btnSalvar);
    // Neither refusal may leave a partly filled row behind.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TEMPORIZADOR").toInt(), 0);
    f.edtValor->SetText("30,00");
    vcltest::ExpectDialog("Savo com sucesso!");
    vcltest::Press(f.btnSalvar);
    vcltest::Verify();
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM CAD_TEMPORIZADOR WHERE TEMPORIZADOR_CODIGO > 0 AND TEMPORIZADOR_TEMPO = 60 "
                 "AND TEMPORIZADOR_DIAS = 60 AND TEMPORIZADOR_VALOR = 30 AND TEMPORIZADOR_RECEBIDO = 0 AND "
                 "TEMPORIZADOR_TIPO = 'HORA'")
            .toInt(),
        1);
    EXPECT_FALSE(f.pnlNovo->Visible());
    EXPECT_EQ(f.lblTotal->Caption(), "30,00");
    // A booking just saved has not begun, so starting is open to it while pausing and restarting
    // are not.
    EXPECT_TRUE(f.btnIniciar->Enabled());
    EXPECT_FALSE(f.btnReiniciar->Enabled());
    EXPECT_FALSE(f.btnPausar->Enabled());
}

TEST_F(PlayTimerScreen, PhoneWithOrWithoutTheExtraNineFindsEarlierBookings)
{
    Booking("LUCAS", 45, 20, QVariant(), "(11)87654321");
    Booking("BIA", 30, 15, QVariant(), "(21)988887777");
    struct {
        const char* typed;
        // One case for each direction: stored with eight digits and typed with nine, then stored
        // with nine and typed with eight.
        const char* child;
    } cases[] = {{"(11)987654321", "LUCAS"}, {"(21)88887777", "BIA"}};
    TcadTemporizadorF& f = Open();
    for (const auto& c : cases) {
        vcltest::Press(f.btnNovo);
        f.edtTelefone->SetText(c.typed);
        vcltest::ExpectDialog("Registro encontrado. Deseja utilizar?", mrYes);
        // The exit handler is called directly, so the search does not depend on keyboard focus.
        f.edtTelefoneExit(f.edtTelefone);
        vcltest::Verify();
        EXPECT_EQ(f.edtCrianca->Text(), c.child);
        EXPECT_EQ(f.edtResponsavel->Text(), "ANA");
    }
    // The form still holds the last case, BIA, whose time and price were copied along with the
    // name.
    EXPECT_EQ(f.edtTempo->Text(), "30");
    EXPECT_EQ(f.edtValor->Text(), "15,00");
}

TEST_F(PlayTimerScreen, StartPauseEndAndTheChargeHandedBack)
{
    const int key = Booking("JOÃO", 60, 30);
    TcadTemporizadorF& f = Open();
    vcltest::ExpectInput("Data/Hora Ínicio", "31/02/2024 10:00");
    vcltest::ExpectDialog("Data inválida!");
    vcltest::Press(f.btnIniciar);
    // An impossible date, 31 February, must leave the booking unstarted.
    EXPECT_TRUE(Column(key, "TEMPORIZADOR_INICIO").isNull());
    vcltest::ExpectInput("Data/Hora Ínicio", rtl::DateTimeToStr(MinutesAgo(15)));
    vcltest::Press(f.btnIniciar);
    vcltest::Verify();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed.front().contains("CRIANÇA: JOÃO\nIDADE: 5\nTEMPO: 60 MIN"));
    EXPECT_EQ(f.ProgressoText(), "25% - R$ 7,50");
    EXPECT_TRUE(f.btnPausar->Enabled());
    vcltest::Press(f.btnPausar);
    EXPECT_EQ(f.btnPausar->Caption(), "Continuar");
    // Twenty minutes pass during the pause. The start is now 35 minutes back, yet 15 are charged:
    // 30 * 15 / 60 = 7,50.
    now += 20.0 / 1440;
    EXPECT_EQ(f.ProgressoText(), "25% - R$ 7,50");
    vcltest::ExpectDialog("Tem certeza que deseja encerrar?", mrYes);
    vcltest::Press(f.btnEncerrar);
    vcltest::Verify();
    EXPECT_DOUBLE_EQ(f.ChargeAmount.ToDouble(), 7.50);
    EXPECT_EQ(f.ChargeText, "00:15:00");
    EXPECT_FALSE(Column(key, "TEMPORIZADOR_FIM").isNull());
}

TEST_F(PlayTimerScreen, PrepaymentsExtensionAndPrintFailures)
{
    const int key = Booking("JOÃO", 60, 30, Ago(15));
    TcadTemporizadorF& f = Open();
    vcltest::ExpectInput("Valor", "10");
    vcltest::Press(f.btnReceber);
    vcltest::Verify();
    EXPECT_DOUBLE_EQ(Column(key, "TEMPORIZADOR_RECEBIDO").toDouble(), 10);
    EXPECT_DOUBLE_EQ(f.ChargeAmount.ToDouble(), 10);
    // A prepayment is handed back with the whole booked hour as its text, not the 15 minutes used
    // so far.
    EXPECT_EQ(f.ChargeText, "01:00:00");

    // 20,00 are left: more is refused.
    TcadTemporizadorF& g = Open();
    vcltest::ExpectInput("Valor", "25,00");
    vcltest::ExpectDialog("Valor inválido!");
    vcltest::Press(g.btnReceber);
    vcltest::Verify();
    EXPECT_DOUBLE_EQ(Column(key, "TEMPORIZADOR_RECEBIDO").toDouble(), 10);

    // The extension is stored even when its ticket cannot be printed.
    printFails = true;
    vcltest::ExpectInput("Minutos à mais", "30");
    vcltest::ExpectDialog("Não foi possível imprimir o comprovante: impressora desligada");
    vcltest::Press(g.btnTempo);
    vcltest::Verify();
    EXPECT_EQ(Column(key, "TEMPORIZADOR_TEMPO").toInt(), 90);
    EXPECT_DOUBLE_EQ(Column(key, "TEMPORIZADOR_VALOR").toDouble(), 45);

    // 15 of 90 minutes cost 7,50, less than prepaid: nothing to charge, the screen stays.
    vcltest::ExpectDialog("Tem certeza que deseja encerrar?", mrYes);
    vcltest::Press(g.btnEncerrar);
    vcltest::Verify();
    EXPECT_TRUE(g.ChargeText.isEmpty());
    EXPECT_DOUBLE_EQ(g.ChargeAmount.ToDouble(), 0);
    EXPECT_TRUE(g.isVisible());
    // The end is stored even though there was nothing to charge.
    EXPECT_FALSE(Column(key, "TEMPORIZADOR_FIM").isNull());
}

TEST_F(PlayTimerScreen, SnapshotOfRunningPausedAndFinishedEntries)
{
    Booking("PASSOU DO TEMPO", 60, 30, Ago(75));
    const int paused = Booking("PAUSADA", 60, 30, Ago(35));
    st.Exec("UPDATE CAD_TEMPORIZADOR SET TEMPORIZADOR_INICIOPAUSA = ? WHERE TEMPORIZADOR_CODIGO = ?",
            {Ago(20), paused});
    Booking("BRINCANDO", 60, 30, Ago(15));
    TcadTemporizadorF& f = Open();
    f.resize(1750, 420);
    vcltest::FireTimer(f.Timer1);
    // The total adds the booked prices, 3 * 30, whatever share of each has been used.
    EXPECT_EQ(f.lblTotal->Caption(), "90,00");
    // 25% fits both the paused and the running entry, as each has used 15 of its 60 minutes; the
    // overdue one would show 100%.
    EXPECT_EQ(f.ProgressoText(), "25% - R$ 7,50");
    EXPECT_FALSE(vcltest::SavePng(&f, "temporizador").isEmpty());
}
