/*
 * Builds the server window in code and joins the order importer, the list of pending lines and the
 * service for mobile clients. A start opens the database, registers for the NOVO event, wakes the
 * importer and then starts the service. Events, the transmit button and a one-shot timer lead to
 * the waker, which runs the import on this window's own connection. The import calls back into
 * Refresh and pumps events, so handlers can be entered while a pass is running, and started_ keeps
 * them quiet until the database is open.
 */
#include "programs/server/Principal.h"

#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "programs/ventrax/VendaMobile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QIntValidator>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace server {

namespace {

// Draws the icon at run time, a disc with a pale rectangle on a transparent ground, so no image
// file has to be found.
QIcon TrayPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 80, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(4, 4, 24, 24);
    p.setBrush(QColor(255, 240, 220));
    p.drawRect(10, 12, 12, 8);
    return QIcon(picture);
}

QString Money(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("#,##0.00"), v); }

} // namespace

// Controls come first, then the database and its events, then the waker with its hooks, and the
// click handlers last. The service is not made here, so Service is null until StartService.
TfrmPrincipal::TfrmPrincipal(const QString& folder, QWidget* owner)
    : TForm(owner), IBDatabase1(std::make_unique<TDatabase>()), folder_(folder)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    SetCaption(QStringLiteral("Sevidor 1.1"));
    SetClientSize(643, 354);
    SetBorderStyle(bsSingle);
    // No close box: the program ends by the icon's "Fechar".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetPosition(poScreenCenter);
    QFont tahoma(QStringLiteral("Tahoma"));
    setFont(tahoma);

    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("IP Servidor"));
    Label1->SetBounds(8, 8, 120, 16);
    Edit1 = new TEdit(this);
    Edit1->SetName(QStringLiteral("Edit1"));
    Edit1->SetBounds(8, 26, 150, 24);
    Edit1->SetText(QStringLiteral("127.0.0.1"));
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Selecione a Porta"));
    Label2->SetBounds(168, 8, 120, 16);
    edtPort = new TEdit(this);
    edtPort->SetName(QStringLiteral("edtPort"));
    edtPort->SetBounds(168, 26, 90, 24);
    // Keeps typed numbers within 16 bits, so the cast to quint16 in StartService does not cut
    // them.
    edtPort->setValidator(new QIntValidator(0, 65535, edtPort));
    edtPort->SetText(QStringLiteral("211"));
    btnIniciar = new TButton(this);
    btnIniciar->SetName(QStringLiteral("btnIniciar"));
    btnIniciar->SetCaption(QStringLiteral("Iniciar"));
    btnIniciar->SetBounds(268, 22, 90, 30);
    Label3 = new TLabel(this);
    Label3->SetCaption(QStringLiteral("Tamanho Fonte"));
    Label3->SetBounds(368, 8, 90, 16);
    Edit2 = new TEdit(this);
    Edit2->SetName(QStringLiteral("Edit2"));
    Edit2->SetBounds(368, 26, 60, 24);
    Edit2->setValidator(new QIntValidator(0, 999, Edit2));
    Edit2->SetText(QStringLiteral("18"));
    Button2 = new TButton(this);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetCaption(QStringLiteral("Transmitir Produtos"));
    Button2->SetBounds(438, 22, 150, 30);
    Button1 = new TButton(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(QStringLiteral("X"));
    Button1->SetBounds(598, 22, 37, 30);

    e = new TStringGrid(this);
    e->SetName(QStringLiteral("e"));
    e->SetBounds(8, 60, 627, 286);
    e->SetColCount(6);
    e->SetFixedCols(0);
    e->SetRowCount(1);
    const QStringList titles = {QStringLiteral("Comanda"), QStringLiteral("Mesa"),      QStringLiteral("Produto"),
                                QStringLiteral("Qtde"),    QStringLiteral("Vlr.Unit."), QStringLiteral("Vlr.Total")};
    const int widths[] = {64, 48, 256, 64, 84, 84};
    for (int c = 0; c < 6; ++c) {
        e->SetCells(c, 0, titles[c]);
        e->SetColWidths(c, widths[c]);
    }
    // The amounts and the titles of the two values stand on the right.
    e->SetDefaultDrawing(false);
    // In the quantity column the title (row 0) stays on the left while the figures below it go to
    // the right.
    e->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState) {
        if (TCanvas* canvas = e->Canvas())
            TCellDelegate::DrawDefault(*canvas, rect, e->Cells(c, r),
                                       c >= 4 || (c == 3 && r > 0) ? taRightJustify : taLeftJustify);
    };

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1500);
    // Left off until FormShow, so the 1.5 seconds before the automatic start count from the first
    // showing.
    Timer1->SetEnabled(false);
    lookAgain_ = new QTimer(this);
    // Single shot, because the waker asks for the next delay itself after each look.
    lookAgain_->setSingleShot(true);

    PopupActionBar1 = new TPopupMenu(this);
    Fechar1 = PopupActionBar1->Add(QStringLiteral("Fechar"));
    Fechar1->SetName(QStringLiteral("Fechar1"));
    // Without a tray TrayIcon1 stays null, and neither the menu nor the double click is attached
    // to it.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1 = new QSystemTrayIcon(TrayPicture(), this);
        TrayIcon1->setToolTip(QStringLiteral("Servidor Mobile"));
        TrayIcon1->setContextMenu(PopupActionBar1->Items()->SubMenu());
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick) TrayIcon1DblClick();
        });
        TrayIcon1->show();
    }

    IBDatabase1->DatabaseName = QStringLiteral("IBDatabase1");
    // The settings are read every time the connection is about to open.
    IBDatabase1->BeforeConnect = [this](TDatabase*) { ReadSettings(); };
    IBEvents1 = std::make_unique<TDatabaseEvents>(IBDatabase1.get());
    IBEvents1->Events = {QStringLiteral("NOVO")};
    IBEvents1->OnEventAlert = [this](const QString& name, int) { EventAlert(name); };

    // Pumping events keeps the window alive during a long import. It also lets database events and
    // clicks in, which is why the waker counts nested requests instead of running them.
    Hooks.Refresh = [this] {
        Refresh();
        QCoreApplication::processEvents();
    };
    PrincipalRules::TWaker::THooks wake;
    // Ends a transaction left open on this connection, for instance by reading the list, before
    // the import opens its own.
    wake.Restart = [this] {
        if (IBDatabase1->InTransaction()) IBDatabase1->Commit();
    };
    wake.Import = [this] { return PrincipalRules::IncluiVenda(*IBDatabase1, Settings.Import, State, Hooks); };
    wake.LookAgainIn = [this](int ms) { lookAgain_->start(ms); };
    waker_ = std::make_unique<PrincipalRules::TWaker>(State, wake);
    connect(lookAgain_, &QTimer::timeout, this, [this] { waker_->LookAgain(); });

    ShowError = [](const QString& message) { ::ShowMessage(message); };
    Quit = [] { QCoreApplication::exit(0); };
    OnShow = [this](TObject*) { FormShow(); };
    Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
    btnIniciar->OnClick = [this](TObject*) { btnIniciarClick(); };
    Button2->OnClick = [this](TObject*) { Button2Click(); };
    Button1->OnClick = [this](TObject*) { Button1Click(); };
    Fechar1->OnClick = [this](TObject*) { Fechar1Click(); };
    // The boxes show the settings before the start.
    try {
        ReadSettings();
    } catch (const std::exception&) {
        // Said at the start.
    }
    DoCreate();
}

// The order matters: the timer must not call the waker during teardown, and the events object was
// given a pointer to the database, so it goes before the connection is closed.
TfrmPrincipal::~TfrmPrincipal()
{
    lookAgain_->stop();
    Service.reset();
    if (IBEvents1) IBEvents1->UnRegisterEvents();
    IBEvents1.reset();
    if (IBDatabase1->Connected()) IBDatabase1->Close();
}

void TfrmPrincipal::ReadSettings()
{
    Settings = ServerSettings::Read(folder_);
    Edit1->SetText(Settings.Host);
    Edit2->SetText(QString::number(Settings.Tamanho));
    // Once started, the port box keeps what was typed, since a later attempt at the service takes
    // its port from there.
    if (!started_) edtPort->SetText(Settings.Porta);
    IBDatabase1->Params = ServerSettings::ConnectionParams(Settings);
}

void TfrmPrincipal::FormShow()
{
    // The tray icon shows the window again later. Without this mark that would rearm the timer,
    // which clicks the start button and hides the window.
    if (shown_) return;
    shown_ = true;
    Timer1->SetEnabled(true);
}

void TfrmPrincipal::Timer1Timer()
{
    // Switched off before the click: an error box opened by the start runs its own event loop, in
    // which the timer could fire again.
    Timer1->SetEnabled(false);
    btnIniciar->Click();
    Hide();
}

// Takes one of three ways, by the button's caption and started_: stop the service, try the service
// alone, or do the full first start.
void TfrmPrincipal::btnIniciarClick()
{
    if (btnIniciar->Caption() == QLatin1String("Parar")) {
        Service.reset();
        btnIniciar->SetCaption(QStringLiteral("Iniciar"));
        return;
    }
    if (started_) {
        // The import runs: only the service is tried again.
        StartService();
        return;
    }
    // The database first: without it nothing starts.
    try {
        // Opening runs ReadSettings through BeforeConnect. On failure started_ is still false, so
        // the next click repeats the full start.
        IBDatabase1->Open();
    } catch (const std::exception& ex) {
        ShowError(QString::fromUtf8(ex.what()));
        return;
    }
    try {
        // A failure here is shown but does not end the start, as the transmit button can still
        // wake the importer without events.
        IBEvents1->RegisterEvents();
    } catch (const std::exception& ex) {
        ShowError(QString::fromUtf8(ex.what()));
    }
    // Set before the first wake-up, because EventAlert and Button2Click ignore requests while it
    // is false.
    started_ = true;
    // Disabled before the wake-up, whose import pumps events: a second click could otherwise enter
    // the start again.
    btnIniciar->SetEnabled(false);
    Refresh();
    waker_->Wake();
    StartService();
}

// Makes a new thread object for each attempt. Start reports failure as text, and an empty text
// means the service is running.
void TfrmPrincipal::StartService()
{
    // Files named under the data root; a plain name is there too.
    auto underRoot = [](const QString& name) {
        // An empty name stays empty instead of turning into the root folder. A plain "a.pem"
        // becomes a file under the data root, while "c:\x\a.pem" is caught by its colon and
        // mapped.
        if (name.isEmpty()) return name;
        return QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':'))
                   ? win::MapPath(name)
                   : win::DataRoot() + QLatin1Char('/') + name;
    };
    ServiceRules::TServiceSettings s;
    // Both files are needed; one without the other counts as no TLS, and neither name is then
    // passed on.
    const bool tls = !Settings.Certificado.isEmpty() && !Settings.Chave.isEmpty();
    s.Address = ServiceRules::ListenAddress(Settings.Endereco, tls, Settings.SemTls);
    s.Port = quint16(edtPort->Text().toUInt());
    if (tls) {
        s.Certificate = underRoot(Settings.Certificado);
        s.Key = underRoot(Settings.Chave);
    }
    // Every client's connection copies the settings this window read.
    s.DatabaseParams = IBDatabase1->Params;
    Service = std::make_unique<ServiceRules::TServiceThread>(s);
    const QString failure = Service->Start();
    if (!failure.isEmpty()) {
        // Dropping the object keeps Service null while nothing is running, and the button is
        // enabled again for another attempt.
        Service.reset();
        btnIniciar->SetCaption(QStringLiteral("Iniciar"));
        btnIniciar->SetEnabled(true);
        PrincipalRules::WriteErrorFile(Hooks.Clock(), QStringLiteral("SERVIÇO - ") + failure);
        ShowError(failure);
        return;
    }
    btnIniciar->SetCaption(QStringLiteral("Parar"));
    btnIniciar->SetEnabled(false);
}

void TfrmPrincipal::Button2Click()
{
    // Before the start the connection may be closed, so there is nothing to import from.
    if (!started_) return;
    waker_->Wake();
}

void TfrmPrincipal::EventAlert(const QString& name)
{
    if (!started_) return;
    waker_->Event(name);
}

void TfrmPrincipal::Button1Click() { Hide(); }

void TfrmPrincipal::Fechar1Click()
{
    if (Quit) Quit();
}

void TfrmPrincipal::TrayIcon1DblClick()
{
    Show();
    if (!started_) return;
    // Ends the open transaction so that the list is read in a new one and shows what others have
    // committed since.
    if (IBDatabase1->InTransaction()) IBDatabase1->Commit();
    Refresh();
}

// Cuts the grid to its title row first, so a closed connection or a failed read leaves an empty
// list and not a stale one.
void TfrmPrincipal::Refresh()
{
    e->SetRowCount(1);
    if (!IBDatabase1->Connected()) return;
    std::vector<ventrax::TMobileListRow> rows;
    try {
        rows = ventrax::MobileOrderList(IBDatabase1.get());
    } catch (const std::exception&) {
        return; // the list waits for the next look
    }
    // One row more than the data, for the titles: 3 pending lines make 4 rows, filled from row 1.
    e->SetRowCount(int(rows.size()) + 1);
    int r = 1;
    for (const ventrax::TMobileListRow& row : rows) {
        // A missing number gives an empty cell, which keeps it apart from a stored 0.
        e->SetCells(0, r, row.Comanda ? QString::number(*row.Comanda) : QString());
        e->SetCells(1, r, row.Mesa ? QString::number(*row.Mesa) : QString());
        e->SetCells(2, r, row.NomeProduto);
        e->SetCells(3, r, rtl::FloatToStr(row.Qtde));
        e->SetCells(4, r, Money(row.Unit));
        e->SetCells(5, r, Money(row.Valor));
        ++r;
    }
}

} // namespace server
