#include "CoreFixture.h"
#include "core/principalServicesRules.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBEvents.h"
#include "platform/data/FBError.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/EventWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace R = PrincipalServicesRules;

namespace {

// A small screen to type into.
class TTesteF : public TForm {
public:
    TTesteF() : TForm(nullptr)
    {
        setObjectName("TesteF");
        EditNome = new TEdit(this);
        EditNome->SetName("EditNome");
        EditNome->SetBounds(10, 10, 120, 24);
        EditSenha = new TEdit(this);
        EditSenha->SetName("EditAcesso");
        EditSenha->SetPasswordChar('*');
        EditSenha->SetBounds(10, 40, 120, 24);
        Memo1 = new TMemo(this);
        Memo1->SetName("Memo1");
        Memo1->SetBounds(10, 70, 120, 60);
        Button1 = new TButton(this);
        Button1->SetName("Button1");
        Button1->SetBounds(10, 140, 80, 24);
        Button1->OnClick = [this](TObject*) { ++clicks; };
    }
    TEdit* EditNome;
    TEdit* EditSenha;
    TMemo* Memo1;
    TButton* Button1;
    int clicks = 0;
};

class Services : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        dadosF->UserLogin = "ana";
        window = std::make_unique<TprincipalF>();
        form = std::make_unique<TTesteF>();
    }
    void TearDown() override
    {
        form.reset();
        window.reset();
        PrincipalScreens::Unregister("TcadVendaMercadoF.Timer7");
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    QString LogText() const
    {
        QFile f(win::MapPath(R::ActivityLogFileName(rtl::Now())));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void SetStation(const QString& assignments)
    {
        st.Exec("UPDATE CAD_ECF SET " + assignments + " WHERE ECF_CODIGO = 1");
        dadosF->ReopenECF();
    }
    // Maps port names of the station row to capture files.
    QStringList CapturePorts(const QStringList& names)
    {
        QStringList files;
        QByteArray ini = "[PORTAS]\n";
        for (const QString& name : names) {
            files << st.dir.path() + "/" + name + ".bin";
            ini += (name + "=" + files.last() + "\n").toUtf8();
        }
        QFile f(st.home + "/ports.ini");
        f.open(QIODevice::WriteOnly);
        f.write(ini);
        return files;
    }
    static QByteArray Read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TTesteF> form;
};

TEST_F(Services, ActivityLogLineFormatAndPasswordFields)
{
    dadosF->ActivityLogOn = true;
    vcltest::ShowForm(form.get());
    vcltest::Type(form->EditNome, "abC\r");
    vcltest::ProcessEvents();
    const QString log = LogText();
    static const QRegularExpression line(
        QStringLiteral("^<TesteF \\d\\d:\\d\\d:\\d\\d ana>\r\n\\{EditNome\\}abC\\[ENTER\\]\r\n"));
    EXPECT_TRUE(line.match(log).hasMatch()) << log.toStdString();

    vcltest::Type(form->EditSenha, "abC\r");
    vcltest::ProcessEvents();
    // The password entry's record is written, nothing typed into it.
    const QString after = LogText().mid(log.size());
    EXPECT_TRUE(LogText().contains("{EditAcesso}{Memo1}")) << LogText().toStdString();
    EXPECT_FALSE(after.contains("ab")) << after.toStdString();
    EXPECT_FALSE(after.contains("[ENTER]")) << after.toStdString();

    // The same message twice in a row is logged once.
    vcltest::ExpectDialog("Gravado!");
    vcltest::ExpectDialog("Gravado!");
    ShowMessage("Gravado!");
    ShowMessage("Gravado!");
    EXPECT_EQ(LogText().count("((Gravado!))\r\n"), 1);

    dadosF->ActivityLogOn = false;
    const QString before = LogText();
    vcltest::Type(form->EditNome, "x");
    EXPECT_EQ(LogText(), before);
}

TEST_F(Services, ActivityLogCapsLockAndFailingLog)
{
    vcltest::ShowForm(form.get());
    form->EditNome->SetFocus();
    dadosF->ActivityLogOn = true;
    // Caps Lock on: a plain A types "A", Shift+A types "a"; the log follows what was typed.
    for (const auto& [mods, text] : {std::pair{Qt::NoModifier, "A"}, std::pair{Qt::ShiftModifier, "a"}}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, mods, QString::fromLatin1(text));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_TRUE(LogText().endsWith("{EditNome}Aa")) << LogText().toStdString();

    // A log that cannot be written is reported once, not at every later message.
    const QString logs = QFileInfo(win::MapPath(R::ActivityLogFileName(rtl::Now()))).absolutePath();
    ASSERT_TRUE(QDir(logs).removeRecursively());
    QFile blocker(logs);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    vcltest::ExpectDialog("log de atividades");
    vcltest::Type(form->EditNome, "bc");
    vcltest::ProcessEvents();
    vcltest::Verify();
    ASSERT_TRUE(QFile::remove(logs));
    vcltest::Type(form->EditNome, "d");
    EXPECT_TRUE(LogText().endsWith("d")) << LogText().toStdString();
    EXPECT_FALSE(PrincipalServices(*window).LogFailureReported);
}

TEST_F(Services, EnterAndEscapeMoveTheFocus)
{
    vcltest::ShowForm(form.get());
    form->EditNome->SetFocus();
    vcltest::PressKey(form->EditNome, VK_RETURN);
    vcltest::ProcessEvents();
    EXPECT_TRUE(form->EditSenha->Focused());

    vcltest::PressKey(nullptr, VK_ESCAPE);
    vcltest::ProcessEvents();
    EXPECT_TRUE(form->EditNome->Focused());

    // A memo keeps its Enter; a focused button is pressed once.
    form->Memo1->SetFocus();
    vcltest::Type(form->Memo1, "a\rb");
    vcltest::ProcessEvents();
    EXPECT_TRUE(form->Memo1->Focused());
    EXPECT_EQ(form->Memo1->Lines().Count(), 2);
    form->Button1->SetFocus();
    vcltest::PressKey(form->Button1, VK_RETURN);
    vcltest::ProcessEvents();
    EXPECT_EQ(form->clicks, 1);

    // With KeepEnterKey the focused control gets the keys unchanged.
    dadosF->KeepEnterKey = true;
    QList<Word> seen;
    form->EditNome->OnKeyDown = [&seen](TObject*, Word& key, TShiftState) { seen << key; };
    form->EditNome->SetFocus();
    vcltest::PressKey(form->EditNome, VK_RETURN);
    vcltest::PressKey(form->EditNome, VK_ESCAPE);
    vcltest::ProcessEvents();
    EXPECT_TRUE(form->EditNome->Focused());
    EXPECT_EQ(seen, (QList<Word>{VK_RETURN, VK_ESCAPE}));
    form->Button1->SetFocus();
    vcltest::PressKey(form->Button1, VK_RETURN);
    EXPECT_EQ(form->clicks, 1);
}

TEST_F(Services, ExceptionsAreFiledAndShown)
{
    vcltest::ShowForm(form.get());
    vcltest::ExpectDialog("Arquivo de remessa ilegível");
    vcltest::ExpectDialog(R::kRequiredText);
    vcltest::ExpectDialog(R::kCorruptText);
    Guarded(form.get(), [] { throw std::runtime_error("Arquivo de remessa ilegível (senha=abc123)"); });
    Guarded(form.get(), [] { throw EDatabaseError("O campo 'Nome' deve ter um valor"); });
    Guarded(form.get(), [] { throw EFirebirdError("internal Firebird consistency check", -902, 335544333); });
    // A focus request on a hidden control is neither filed nor shown.
    Guarded(form.get(), [] { throw rtl::Exception("Cannot focus a disabled or invisible window"); });
    vcltest::Verify();
    EXPECT_EQ(window->CurrentFormName, "TesteF");

    const QStringList files = QDir(win::MapPath("c:\\rivurudi\\erros\\")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 3);
    static const QRegularExpression name(QStringLiteral("^TesteF-\\d{8}-\\d{6}(-\\d)?\\.txt$"));
    for (const QString& f : files) EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
    QString all;
    for (const QString& f : files) all += QString::fromUtf8(Read(win::MapPath("c:\\rivurudi\\erros\\" + f)));
    EXPECT_FALSE(all.contains("ABC123")) << all.toStdString();
    EXPECT_FALSE(all.contains("INVISIBLE"));
    EXPECT_TRUE(all.contains("TesteF - ARQUIVO DE REMESSA ILEGÍVEL (SENHA=***)")) << all.toStdString();
}

TEST_F(Services, DrawerOpensThroughTheStationsWay)
{
    const QStringList ports = CapturePorts({"COM7", "COM8", "IMPNF"});
    const QString &g = ports[0], &c = ports[1], &n = ports[2];

    SetStation(
        "ECF_PORTAGAVETA = 'COM7', ECF_PORTACORTE = NULL, ECF_IMPRESSORA_FISCAL = 'NENHUMA', ECF_IMPRESSORA = 'EPSON'");
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);
    EXPECT_FALSE(window->Timer1->Enabled());
    EXPECT_EQ(Read(g).toHex(' '), QByteArray("1b 70 00 25 50 0d 0a"));

    SetStation("ECF_PORTAGAVETA = NULL, ECF_PORTACORTE = NULL, ECF_IMPRESSORA = 'BEMATECH MP20', "
               "ECF_IMPRESSORA_NFISCAL = 'IMPNF / BEMATECH'");
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);
    EXPECT_EQ(Read(n).toHex(' '), QByteArray("1b 76 8c 0d 0a"));

    // Both ports: the drawer driver on the drawer port, even with a fiscal printer.
    SetStation("ECF_PORTAGAVETA = 'COM8', ECF_PORTACORTE = 'COM7', ECF_IMPRESSORA_FISCAL = 'BEMATECH'");
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);
    EXPECT_EQ(Read(c).toHex(' '), QByteArray("1b 76 8c"));

    // No port and a fiscal printer: one drawer job for the queue program per request.
    SetStation("ECF_PORTAGAVETA = NULL, ECF_PORTACORTE = NULL, ECF_IMPRESSORA = 'EPSON'");
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT FILA_TIPO || '|' || ECF_NRCAIXA || '|' || FILA_USUARIO FROM CAD_FILA").toString(),
              "G|1|ana");

    // A port that leads nowhere is ignored silently.
    SetStation("ECF_PORTAGAVETA = '/nao/existe/porta', ECF_IMPRESSORA_FISCAL = NULL");
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);

    // ELGIN without ports: the NFC-e printer prints the one-line "CORTAR" document.
    SetStation(QStringLiteral("ECF_PORTAGAVETA = NULL, ECF_IMPRESSORA = 'ELGIN', ECF_IMPRESSORA_NFCE = '%1'")
                   .arg(TPrinter::VirtualPrinterName.toUpper()));
    window->Timer1->SetEnabled(true);
    vcltest::FireTimer(window->Timer1);
    EXPECT_EQ(dadosF->NfcePrinterName, TPrinter::VirtualPrinterName.toUpper());
    EXPECT_TRUE(Printer().LastJobFile().contains("CORTAR")) << Printer().LastJobFile().toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 1);
}

TEST_F(Services, ExpiryAndDueCounters)
{
    const QDate today = QDate::currentDate();
    auto expiry = [this](QDate d, const char* checked) {
        st.Exec("INSERT INTO CAD_VALIDADE (COD_PRODUTO, VALIDADE_DATA, VALIDADE_CONFERIDO) VALUES (1, ?, ?)",
                {QDateTime(d, QTime(0, 0)), checked ? QVariant(checked) : QVariant()});
    };
    expiry(today.addDays(20), nullptr);
    expiry(today.addDays(1), "N");
    expiry(today.addDays(21), nullptr);
    expiry(today, nullptr);
    expiry(today.addDays(-3), "N");
    expiry(today.addDays(5), "S");
    window->ConsultaValidade();
    EXPECT_EQ(window->Label15->Caption(), "2");
    EXPECT_EQ(window->Label15->Hint(), "Existem 2 produto(s) a vencer no próximos 20 dias!");
    EXPECT_EQ(window->Label16->Caption(), "2");
    EXPECT_EQ(window->Label16->Hint(), "Existem 2 produto(s) vencidos!");

    // This month of an earlier year is neither "this month" nor "today".
    const QDate lastYear = today.addYears(-1);
    int key = 1;
    for (QDate d : {today, lastYear, today.addDays(today.day() == 1 ? 1 : -1)}) {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, BO_RECEBIDA, DT_VENCIMENTO) VALUES (?, 'N', ?)",
                {key, QDateTime(d, QTime(10, 0))});
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, BO_RECEBIDA, DT_VENCIMENTO) VALUES (?, 'N', ?)", {key, d});
        ++key;
    }
    const bool sameMonth = today.addDays(today.day() == 1 ? 1 : -1).month() == today.month();
    window->timerReceber->SetEnabled(true);
    vcltest::FireTimer(window->timerReceber);
    window->timerPagar->SetEnabled(true);
    vcltest::FireTimer(window->timerPagar);
    EXPECT_EQ(window->Label9->Caption(), sameMonth ? "2" : "1");
    EXPECT_EQ(window->Label13->Caption(), "1");
    EXPECT_EQ(window->Label11->Caption(), sameMonth ? "2" : "1");
    EXPECT_EQ(window->Label14->Caption(), "1");
    EXPECT_EQ(window->Label12->Caption(), today.day() == 1 ? "2" : "3");
}

TEST_F(Services, InactivityLogoffFollowsTheStationTime)
{
    vcltest::ShowForm(form.get());
    SetStation("ECF_TEMPO = 0");
    window->Timer3->SetInterval(60000);
    vcltest::Type(form->EditNome, "a");
    EXPECT_FALSE(window->Timer3->Enabled());
    EXPECT_EQ(window->Timer3->Interval(), 0);
    window->Timer3->Fire();
    EXPECT_FALSE(dadosF->ReloginPending);

    SetStation("ECF_TEMPO = 30");
    vcltest::Type(form->EditNome, "b");
    EXPECT_TRUE(window->Timer3->Enabled());
    EXPECT_EQ(window->Timer3->Interval(), 30000);

    // Nobody logged in, or logged off: the timer is left alone.
    window->Timer3->SetEnabled(false);
    window->LoggedOff = true;
    vcltest::Type(form->EditNome, "c");
    EXPECT_FALSE(window->Timer3->Enabled());
}

TEST_F(Services, FechouFromAnotherStationRunsOnTheMainThread)
{
    int reloads = 0;
    bool mainThread = false;
    PrincipalScreens::Register("TcadVendaMercadoF.Timer7", [&](TprincipalF&) {
        ++reloads;
        mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    window->RegisterEvents();
    ASSERT_TRUE(window->IBEventAlerter1->Registered());

    QProcess child;
    child.start(QStringLiteral(CORE_EVENT_WRITER), {st.db->Path()});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    testsupport::WaitUntil([&] { return reloads != 0; }, 10000);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(mainThread);
    window->UnregisterEvents();
}

TEST_F(Services, CatracaLetsTheHolderOfAProfileBClubLookAgain)
{
    int looks = 0;
    PrincipalScreens::Register("TcadEntradaClubeF.timerAtiva", [&looks](TprincipalF&) { ++looks; });
    struct Case {
        bool owner;
        const char* profileB;
        int looks;
    };
    for (const Case& c : {Case{true, "S", 1}, Case{true, "N", 0}, Case{false, "S", 0}}) {
        st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEB = ?", {QString::fromLatin1(c.profileB)});
        dadosF->qryEmpresa->Close();
        dadosF->qryEmpresa->Open();
        window->TurnstileOwner = c.owner;
        looks = 0;
        window->IBEventAlerter1EventAlert("CATRACA", 1);
        EXPECT_EQ(looks, c.looks) << "owner " << c.owner << ", profile B " << c.profileB;
    }
    window->TurnstileOwner = false;
    PrincipalScreens::Unregister("TcadEntradaClubeF.timerAtiva");
}

TEST_F(Services, NfceRequestsAreServedOnce)
{
    // No NFC-e printer: the event does nothing.
    st.Exec("INSERT INTO CAD_FILANFCE (FILANFCE_NRCAIXA, NOTA_FISCAL) VALUES ('1', 10)");
    window->IBEventAlerter1EventAlert("NFCE", 1);
    EXPECT_FALSE(window->timerNFCE->Enabled());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILANFCE").toInt(), 1);

    SetStation("ECF_IMPRESSORA_NFCE = 'TERMICA', ECF_IMPRESSORA_NFISCAL = 'NENHUMA'");
    int receipts = 0;
    PrincipalScreens::Register("TrelNFCeF", [&receipts](TprincipalF&) { ++receipts; });
    window->IBEventAlerter1EventAlert("NFCE", 1);
    ASSERT_TRUE(window->timerNFCE->Enabled());
    vcltest::FireTimer(window->timerNFCE);
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILANFCE").toInt(), 0);

    // The next event finds nothing left to print.
    window->IBEventAlerter1EventAlert("NFCE", 1);
    EXPECT_FALSE(window->timerNFCE->Enabled());
    PrincipalScreens::Unregister("TrelNFCeF");
}

// An alert that arrives before this connection sees its row (one engine shared by several
// processes): a later look serves the row.
TEST_F(Services, AnNfceRowSeenOnlyAfterItsAlertIsServedByALaterLook)
{
    SetStation("ECF_IMPRESSORA_NFCE = 'TERMICA', ECF_IMPRESSORA_NFISCAL = 'NENHUMA'");
    int receipts = 0;
    PrincipalScreens::Register("TrelNFCeF", [&receipts](TprincipalF&) { ++receipts; });
    window->IBEventAlerter1EventAlert("NFCE", 1);
    EXPECT_FALSE(window->timerNFCE->Enabled());
    st.Exec("INSERT INTO CAD_FILANFCE (FILANFCE_NRCAIXA, NOTA_FISCAL) VALUES ('1', 10)");
    QElapsedTimer t;
    t.start();
    testsupport::WaitUntil([&] { return window->timerNFCE->Enabled() || receipts != 0; }, 10000);
    EXPECT_TRUE(window->timerNFCE->Enabled() || receipts == 1);
    EXPECT_LT(t.elapsed(), 2000); // the first later look, a quarter of a second on
    PrincipalScreens::Unregister("TrelNFCeF");
}

} // namespace
