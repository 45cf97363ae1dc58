/*
 * Builds the terminal program's window in code and drives Terminals from three timers. Timer1
 * fires once after the first show, hides the window and clicks btInicia; from then on tmParalela
 * runs the dialogue passes, while tmAtualiza_Display counts down the timed messages. Starting
 * opens the database before the switch, and stopping turns the pass timer off before the
 * connection closes. The tray menu and the buttons lead to the same actions. Quit, Log and the
 * callbacks in Terminals are replaceable functions.
 */
#include "programs/ventrax/uTerminaisParalela.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace ventrax {

namespace {

// Painted at run time, so no image file has to be installed. QPixmap needs the application object
// to exist.
QIcon TrayPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 110, 220));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(4, 6, 24, 20, 4, 4);
    p.setBrush(QColor(230, 240, 255));
    p.drawRect(8, 10, 16, 6);
    return QIcon(picture);
}

// A pass runs with its timer off, and the timer is on again afterwards whatever happened.
class TPassGuard {
public:
    explicit TPassGuard(TTimer* timer) : timer_(timer) { timer_->SetEnabled(false); }
    // Switches the timer on without asking how it was before, so the guard suits only a handler
    // whose timer was running.
    ~TPassGuard() { timer_->SetEnabled(true); }
    TPassGuard(const TPassGuard&) = delete;
    TPassGuard& operator=(const TPassGuard&) = delete;

private:
    TTimer* timer_;
};

} // namespace

QString TfmVentrax::LogFileName() { return QStringLiteral("c:\\rivurudi\\logs\\ventrax.log"); }

// The form keeps using terminalSwitch until its destructor closes it, so the caller's switch must
// outlive the form.
TfmVentrax::TfmVentrax(devices::TTerminalSwitch& terminalSwitch, const QStringList& databaseParams, QWidget* owner)
    : TForm(owner), IBDatabase1(std::make_unique<TDatabase>()), Terminals(terminalSwitch)
{
    setObjectName(QStringLiteral("fmVentrax"));
    SetCaption(QStringLiteral("Servidor Microterminal (MIRAV)"));
    SetClientSize(249, 180);
    SetBorderStyle(bsSingle);
    // Only the minimise button: the program ends by "Fechar".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    SetPosition(poScreenCenter);

    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Porta LPT"));
    Label1->SetBounds(16, 18, 80, 18);
    edPorta = new TEdit(this);
    edPorta->SetName(QStringLiteral("edPorta"));
    edPorta->SetBounds(104, 14, 128, 24);
    // StartTerminals reads this text as hexadecimal, 378 being 888 in decimal; the time-out below
    // is read as decimal.
    edPorta->SetText(QStringLiteral("378"));
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("TimeOut"));
    Label2->SetBounds(16, 52, 80, 18);
    edTimeOut = new TEdit(this);
    edTimeOut->SetName(QStringLiteral("edTimeOut"));
    edTimeOut->SetBounds(104, 48, 128, 24);
    edTimeOut->SetText(QStringLiteral("500"));
    btInicia = new TButton(this);
    btInicia->SetName(QStringLiteral("btInicia"));
    btInicia->SetCaption(QStringLiteral("Inicia"));
    btInicia->SetBounds(16, 88, 104, 32);
    btFechar = new TButton(this);
    btFechar->SetName(QStringLiteral("btFechar"));
    btFechar->SetCaption(QStringLiteral("Fechar"));
    btFechar->SetBounds(128, 88, 104, 32);
    Button1 = new TButton(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(QStringLiteral("Oculta"));
    Button1->SetBounds(16, 132, 216, 32);

    tmParalela = new TTimer(this);
    tmParalela->SetName(QStringLiteral("tmParalela"));
    tmParalela->SetInterval(10);
    // Off until btInicia has configured the switch that a pass talks to.
    tmParalela->SetEnabled(false);
    tmAtualiza_Display = new TTimer(this);
    tmAtualiza_Display->SetName(QStringLiteral("tmAtualiza_Display"));
    // A tick of one second is the unit of Countdown: a message set to 4 stays between three and
    // four seconds. Another interval changes how long messages last.
    tmAtualiza_Display->SetInterval(1000);
    tmAtualiza_Display->SetEnabled(true);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(800);
    Timer1->SetEnabled(false);

    PopupMenu1 = new TPopupMenu(this);
    Abror1 = PopupMenu1->Add(QStringLiteral("Abrir"));
    Abror1->SetName(QStringLiteral("Abror1"));
    Ocultar1 = PopupMenu1->Add(QStringLiteral("Ocultar"));
    Ocultar1->SetName(QStringLiteral("Ocultar1"));
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar"));
    Fechar1->SetName(QStringLiteral("Fechar1"));
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        RxTrayIcon1 = new QSystemTrayIcon(TrayPicture(), this);
        RxTrayIcon1->setToolTip(QStringLiteral("Servidor MicroTerminal"));
        RxTrayIcon1->setContextMenu(PopupMenu1->Items()->SubMenu());
        // The signal also comes for single clicks and the context menu; only a double click opens
        // the window.
        connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick) RxTrayIcon1DblClick();
        });
        RxTrayIcon1->show();
    }

    IBDatabase1->DatabaseName = QStringLiteral("IBDatabase1");
    IBDatabase1->Params = databaseParams;
    // A borrowed pointer: the form owns the database, and since IBDatabase1 is declared before
    // Terminals it is destroyed after it.
    Terminals.Database = IBDatabase1.get();
    Terminals.ShowMessage = [](const QString& message) { ::ShowMessage(message); };
    // Pass also reports faults outside a send through this. Log is looked up at each call, so a
    // replacement takes effect at once.
    Terminals.SendFailed = [this](int terminal, const QString& cause) {
        if (Log) Log(QStringLiteral("terminal %1: falha ao transmitir o pedido: %2").arg(terminal).arg(cause));
    };
    Quit = [] { QCoreApplication::exit(0); };
    // The Windows path is mapped to the place really written. The file is opened for each line and
    // closed on return; if it cannot be opened, the line is dropped and the terminals go on.
    Log = [](const QString& line) {
        QFile file(win::MapFileForWriting(LogFileName()));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write((rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), rtl::Now()) + QStringLiteral(" ") +
                        line + QStringLiteral("\r\n"))
                           .toUtf8());
    };

    OnCreate = [this](TObject*) { FormCreate(); };
    OnShow = [this](TObject*) { FormShow(); };
    Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
    tmParalela->OnTimer = [this](TObject*) { tmParalelaTimer(); };
    tmAtualiza_Display->OnTimer = [this](TObject*) { tmAtualiza_DisplayTimer(); };
    btInicia->OnClick = [this](TObject*) { btIniciaClick(); };
    btFechar->OnClick = [this](TObject*) { btFecharClick(); };
    Button1->OnClick = [this](TObject*) { Button1Click(); };
    Abror1->OnClick = [this](TObject*) { Abror1Click(); };
    Ocultar1->OnClick = [this](TObject*) { Ocultar1Click(); };
    Fechar1->OnClick = [this](TObject*) { Fechar1Click(); };
    // Comes last because it fires OnCreate, which needs the handlers above.
    DoCreate();
}

TfmVentrax::~TfmVentrax() { FormDestroy(); }

void TfmVentrax::FormCreate() { Terminals.Started = false; }

// Shows after the first do nothing. Arming Timer1 again when the window is reopened would hide it
// and click btInicia, which by then reads "Para" and would stop the terminals.
void TfmVentrax::FormShow()
{
    if (shown_) return;
    shown_ = true;
    Timer1->SetEnabled(true);
}

// Runs once. The timers stop before the switch closes, so no pass or tick reaches a closed switch.
void TfmVentrax::FormDestroy()
{
    if (destroyed_) return;
    destroyed_ = true;
    tmParalela->SetEnabled(false);
    tmAtualiza_Display->SetEnabled(false);
    Timer1->SetEnabled(false);
    Terminals.Close();
}

void TfmVentrax::Timer1Timer()
{
    // Off before anything else, so the start-up step is not repeated even if starting raises.
    Timer1->SetEnabled(false);
    Button1->Click();
    btInicia->Click();
}

void TfmVentrax::btIniciaClick()
{
    // The caption is the running state: "Inicia" means stopped, "Para" started. An exception from
    // opening the database or reading the two fields leaves it unchanged, so the next click tries
    // again.
    if (btInicia->Caption() == QLatin1String("Inicia")) {
        if (!IBDatabase1->Connected()) IBDatabase1->Open();
        Terminals.StartTerminals(edPorta->Text(), edTimeOut->Text());
        tmParalela->SetEnabled(true);
        btInicia->SetCaption(QStringLiteral("Para"));
        if (Log)
            Log(QStringLiteral("terminais iniciados (porta %1, tempo %2)%3")
                    .arg(edPorta->Text(), edTimeOut->Text(),
                         Terminals.Started ? QString() : QStringLiteral(": a comutadora não respondeu")));
        return;
    }
    // Passes end before the connection they use is closed.
    tmParalela->SetEnabled(false);
    btInicia->SetCaption(QStringLiteral("Inicia"));
    IBDatabase1->Close();
    if (Log) Log(QStringLiteral("terminais parados"));
}

void TfmVentrax::btFecharClick()
{
    // With the passes stopped, no dialogue step can write over the farewell text.
    tmParalela->SetEnabled(false);
    Terminals.Farewell();
    if (Log) Log(QStringLiteral("programa fechado"));
    if (Quit) Quit();
}

// Goes through the button, so menu and button close the program in the same way.
void TfmVentrax::Fechar1Click() { btFechar->Click(); }
void TfmVentrax::Abror1Click() { Show(); }
void TfmVentrax::RxTrayIcon1DblClick() { Show(); }
void TfmVentrax::Ocultar1Click() { Hide(); }
void TfmVentrax::Button1Click() { Hide(); }

void TfmVentrax::tmParalelaTimer()
{
    // The timer starts afresh after the pass, so a slow pass delays the next one instead of piling
    // passes up.
    TPassGuard guard(tmParalela);
    Terminals.Pass();
}

void TfmVentrax::tmAtualiza_DisplayTimer() { Terminals.RefreshTick(); }

} // namespace ventrax
