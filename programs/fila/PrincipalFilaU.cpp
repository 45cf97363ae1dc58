/*
 * Runs the print and issue queue from a window's message loop: two start-up timers lead into the
 * database connection, the event listener and a first queue cycle. After that an alert or a timed
 * recheck calls the queue, which calls back through the hooks set in SetModules to issue a
 * document or print a receipt. Each of these two hooks copies the job into the window's fields
 * first, because the issue and receipt routines read the fields and not the job. SetModules must
 * run before the start-up timers fire, since they use the data module without testing it. Ending
 * waits for a running cycle when it is asked for through Terminate.
 */
#include "programs/fila/PrincipalFilaU.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/Printers.h"
#include "platform/win/Paths.h"
#include "platform/win/SystemInfo.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaFuncoes.h"
#include "programs/fila/FilaNfce.h"
#include "programs/fila/FilaNfceRecibo.h"
#include "programs/fila/FilaRules.h"
#include "programs/fila/ReciboRules.h"
#include "programs/fila/cadImpressoraU.h"
#include "programs/fila/dmNFEU.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <iterator>

namespace fila {

namespace {

// The six tray pictures: a coloured disc per state.
QIcon StateIcon(int index)
{
    // The position in this table is the state number. Numbers outside 0 to 5 are clamped below, so
    // 7 draws the last disc and -1 the first.
    static const QColor colours[] = {QColor(0, 160, 60),  QColor(128, 128, 128), QColor(230, 160, 0),
                                     QColor(0, 110, 220), QColor(240, 120, 0),   QColor(200, 30, 30)};
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[qBound(0, index, 5)]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(3, 3, 26, 26);
    return QIcon(picture);
}

// Adds one line to the call log. A file that cannot be opened is passed over in silence, so a
// missing log does not stop the job being recorded.
void AppendCall(const QString& line)
{
    QFile file(win::MapFileForWriting(Tform1::CallLogFile()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write((line + QStringLiteral("\r\n")).toUtf8());
}

} // namespace

// Sets default handlers that whoever creates the window can replace, and builds the timers, the
// menu and the listener. The queue has no database until SetModules replaces it.
Tform1::Tform1(QWidget* parent) : QWidget(parent), Queue(nullptr)
{
    setWindowTitle(QStringLiteral("Fila Mirav"));
    setObjectName(QStringLiteral("form1"));
    // A false result becomes an exception here, so the receipt routines need no test after each
    // print and NaoFiscal can file the reason.
    PrintDocument = [](const QString& html) {
        if (!Printer().PrintRichText(QStringLiteral("NOVO"), html)) throw rtl::Exception(Printer().LastError());
    };
    ChoosePrinter = [this](const QString& stored, const QStringList& printers) {
        return ShowPrinterChooser(stored, printers);
    };
    // Both start-up timers fire once: 100 ms after FormShow the first starts the second, which
    // does the real work 200 ms later, from the message loop.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    Timer2 = new QTimer(this);
    Timer2->setInterval(200);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    // No interval is set here because each start passes its own delay.
    RecheckTimer = new QTimer(this);
    RecheckTimer->setSingleShot(true);
    connect(RecheckTimer, &QTimer::timeout, this, [this] { RecheckTimerTimer(); });

    PopupMenu1 = new QMenu(this);
    Fecha1 = PopupMenu1->addAction(QStringLiteral("&Fechar"));
    Atualizar1 = PopupMenu1->addAction(QStringLiteral("Atualizar"));
    Atualizar1->setVisible(false);
    connect(Fecha1, &QAction::triggered, this, [this] { Fecha1Click(); });
    // Without a tray the pointer stays null, and ShowState tests it before use.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        RxTrayIcon1 = new QSystemTrayIcon(this);
        RxTrayIcon1->setContextMenu(PopupMenu1);
        connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick) RxTrayIcon1DblClick();
        });
    }
    // Created without a database; SetModules supplies it, and events are registered only during
    // start-up.
    IBEventAlerter1 = new TDatabaseEvents(nullptr, this);
    IBEventAlerter1->Events = {QStringLiteral("NOVO"), QStringLiteral("COMANDOS")};
    IBEventAlerter1->OnEventAlert = [this](const QString& name, int) { IBEventAlerter1Alert(name); };

    Quit = [](int code) { QCoreApplication::exit(code); };
    ShowMessage = [](const QString& message) { fprintf(stderr, "%s\n", message.toUtf8().constData()); };
    FormCreate();
}

Tform1::~Tform1() { FormClose(); }

void Tform1::FormCreate()
{
    LogoCupom = true;
    DUPLICIDADE = 0;
    QtdeCupom = 0;
    ResetStateFile();
}

// Connects the modules to the queue. The nfe module may be null, and each use of it here tests for
// that; dados must be valid.
void Tform1::SetModules(TDadosF* dados, TdmNFEF* nfe)
{
    dados_ = dados;
    nfe_ = nfe;
    // The whole queue object is replaced, so this must come before the hooks below: hooks set
    // earlier would be lost with the old object.
    Queue = TJobQueue(dados->Dados);
    IBEventAlerter1->SetDatabase(dados->Dados);
    dados->ShowState = [this](int index, const QString& hint) { ShowState(index, hint); };
    Queue.ReceiptPrinter = [this] { return dados_->StationText(QStringLiteral("ECF_IMPRESSORA_NFISCAL")); };
    Queue.ReloadStation = [this] { dados_->OpenStation(); };
    // Company and station rows are read again before the log line is built, so the series it shows
    // is the reloaded one. Job and sale are logged as 0 because the line belongs to neither.
    Queue.ReloadSettings = [this] {
        OpenCompany();
        dados_->OpenStation();
        AppendJobLog(JobLogLine(rtl::Now(), 0, 0, QString(),
                                QStringLiteral("configurações recarregadas: série %1").arg(dados_->Serie)));
    };
    Queue.ShowState = [this](int index, const QString& hint) { ShowState(index, hint); };
    Queue.WriteError = [this](const QString& message) { WriteQueueErrorFile(message); };
    Queue.LogJob = [](const TJob& job, const QString& outcome) {
        AppendJobLog(JobLogLine(rtl::Now(), job.Codigo, job.NotaFiscal, job.Tipo, outcome));
    };
    // The job is copied first because the issue routine takes the type and sale number from the
    // window's fields as well as from its parameters.
    Queue.IssueQueuedNfce = [this](int kind, int sale, QString& message) {
        CopyJob(Queue.Current);
        dados_->NotaFiscal = sale;
        dados_->TransmitirCupom = sale;
        dados_->TipoNota = kind;
        IssueQueuedNfce(kind, sale, message);
        if (nfe_) nfe_->ResetStatusHandler();
    };
    Queue.Printed = [this] { return Printed; };
    // The QR code flag and its sale number hold for this one receipt. They are cleared afterwards
    // so that the next receipt goes back to the sale of its own job.
    Queue.NaoFiscal = [this](const TJob& job) {
        CopyJob(job);
        QRCODE = Queue.QrCode;
        NotaqrCode = Queue.NotaqrCode;
        NaoFiscal();
        QRCODE = false;
        NotaqrCode = 0;
        if (nfe_) nfe_->ResetStatusHandler();
    };
    Queue.Stop = [this](const TJob&) {
        // The program ends when control is back in the message loop.
        QTimer::singleShot(0, this, [this] {
            FormClose();
            if (Quit) Quit(0);
        });
    };
    // A chooser on screen keeps the running cycle waiting in its modal loop; closing it lets the
    // cycle return and reach the stop.
    Queue.StopQueued = [this] { ReleaseChooser(); };
}

void Tform1::CopyJob(const TJob& job)
{
    FILA_TIPO = job.Tipo;
    FILA_NOTAFISCAL = job.NotaFiscal;
    ECF_NRCAIXA = job.Caixa;
    FILA_USUARIO = job.Usuario;
    FILA_SOIMPRIME = job.SoImprime;
    FILA_DTINI = job.DtIni;
    FILA_DTFIM = job.DtFim;
}

void Tform1::FormShow() { Timer1->start(); }

void Tform1::Timer1Timer()
{
    Timer1->stop();
    Timer2->start();
}

// Files the message before showing it. With end set, the exit code is 1, against 0 for a normal
// end. Quit only asks the message loop to finish, so the caller must also return.
void Tform1::FailStartup(const QString& message, bool end)
{
    WriteQueueErrorFile(message);
    if (ShowMessage) ShowMessage(message);
    if (end && Quit) Quit(1);
}

// The start-up sequence, where each stage needs the one before: connection, company row, station
// row, listener, stale jobs, first cycle. The first and third try blocks end the program on
// failure; the others let it go on.
void Tform1::Timer2Timer()
{
    Timer1->stop();
    Timer2->stop();
    // Connection and company row; a failure ends the program.
    try {
        dados_->Connect();
        if (Connected) Connected();
        // A company code of 0 or below becomes 1 before the company row is opened with it.
        if (dados_->CodigoEmpresa < 1) dados_->CodigoEmpresa = 1;
        OpenCompany();
    } catch (const std::exception& e) {
        FailStartup(QString::fromUtf8(e.what()), true);
        return;
    }
    // Whether the NFC-e files are also copied to the database server's share.
    try {
        // Uses the company's CNPJ, so it must follow OpenCompany. Any failure counts as not shared
        // and does not hold up the start.
        dados_->SERVIDORCOMPARTILHADO =
            SharedServer(nfe_ ? nfe_->Certificate() : std::nullopt, dados_->CompanyText(QStringLiteral("CNPJ")),
                         rtl::Date(), dados_->NomeComputador, win::ComputerName());
    } catch (const std::exception&) {
        dados_->SERVIDORCOMPARTILHADO = false;
    }
    // Station row and the listener; a failure ends the program.
    try {
        // The register numbers and the station row are in place before events are registered, so
        // the first alert already finds them.
        Queue.Register = dados_->RegisterNumber();
        Queue.BillRegister = dados_->Caixadeconta;
        dados_->OpenStation();
        IBEventAlerter1->RegisterEvents();
    } catch (const std::exception& e) {
        FailStartup(QString::fromUtf8(e.what()).toUpper(), true);
        return;
    }
    // The rest of the start: failures are filed and shown; the program goes on.
    try {
        // The ready state is shown at this point only when no fiscal printer is named for the
        // station.
        const QString fiscal = dados_->StationText(QStringLiteral("ECF_IMPRESSORA_FISCAL"));
        if (fiscal.trimmed().isEmpty() || NoPrinter(fiscal)) ShowState(0, kReadyHint);
    } catch (const std::exception& e) {
        FailStartup(QString::fromUtf8(e.what()).toUpper(), false);
    }
    try {
        // Must run before the first cycle below, which would otherwise also meet the stale jobs.
        Queue.ClearStaleJobs();
    } catch (const std::exception& e) {
        FailStartup(QString::fromUtf8(e.what()).toUpper(), false);
    }
    // The NFC-e issue jobs kept above are run now, not at the next alert; then the program is idle.
    IBEventAlerter1Alert(QStringLiteral("NOVO"));
    ShowState(0, kReadyHint);
}

// Runs one queue cycle for an event, then decides what follows. Start-up also calls it directly
// with "NOVO". The count of new alerts goes back to 0 only once the queue is idle.
void Tform1::IBEventAlerter1Alert(const QString& eventName)
{
    if (eventName == QLatin1String("NOVO")) ++QtdeCupom;
    Queue.Alert(eventName);
    // Terminate may have been called while the cycle ran; it could not end the program then, so
    // the end is taken up here.
    if (terminating_) {
        EndWhenIdle();
        return;
    }
    if (!Queue.Busy()) QtdeCupom = 0;
    if (eventName != QLatin1String("NOVO") || Queue.Busy()) return;
    // Each new alert restarts the series at the first delay, even if an earlier series was still
    // waiting.
    recheck_ = 0;
    if (Queue.Stopped() || !IBEventAlerter1->Registered()) return;
    RecheckTimer->start(kRecheckDelays[0]);
}

void Tform1::RecheckTimerTimer()
{
    // A cycle running now looks again itself when it ends.
    if (Queue.Busy() || Queue.Stopped() || !IBEventAlerter1->Registered()) return;
    Queue.Alert(QStringLiteral("NOVO"));
    if (terminating_) {
        EndWhenIdle();
        return;
    }
    if (Queue.Busy() || Queue.Stopped()) return;
    // A job found starts the series again: others of the same moment may follow it.
    recheck_ = Queue.FoundNothing() ? recheck_ + 1 : 0;
    // With nothing found, the index goes 0, 1, 2, 3: looks come after 250 ms, then 1000 ms more,
    // then 4000 ms more, and at 3 the series stops. A job found at the second look sets it back to
    // 0 and the next look comes after 250 ms.
    if (recheck_ < int(std::size(kRecheckDelays))) RecheckTimer->start(kRecheckDelays[recheck_]);
    else recheck_ = 0;
}

// Reads the station row again, so changed station settings apply without a restart. A failure is
// only filed, and the program goes on.
void Tform1::RxTrayIcon1DblClick()
{
    try {
        dados_->OpenStation();
    } catch (const std::exception& e) {
        WriteQueueErrorFile(QString::fromUtf8(e.what()));
    }
}

void Tform1::Fecha1Click()
{
    ShowState(1, kClosingHint);
    FormClose();
    if (Quit) Quit(0);
    close();
}

// The flag is set first so that a cycle returning later sees it. It also keeps PrintReceipt from
// opening a new chooser while the program is ending.
void Tform1::Terminate()
{
    terminating_ = true;
    Queue.RequestStop();
    ReleaseChooser();
    // Within a cycle the window's alert handler ends the program when the cycle returns.
    EndWhenIdle();
}

// Does nothing while a cycle runs: the alert and recheck handlers call it again when their cycle
// returns.
void Tform1::EndWhenIdle()
{
    if (Queue.Busy()) return;
    // From the message loop: the listener is not dropped from inside its own alert.
    QTimer::singleShot(0, this, [this] {
        FormClose();
        if (Quit) Quit(0);
    });
}

// May run more than once, for example from the stop job and again from the destructor; the
// Registered test makes the repeat do nothing. Errors are caught because an exception leaving a
// destructor would abort the program.
void Tform1::FormClose()
{
    RecheckTimer->stop();
    try {
        if (IBEventAlerter1->Registered()) IBEventAlerter1->UnRegisterEvents();
    } catch (const std::exception& e) {
        WriteQueueErrorFile(QString::fromUtf8(e.what()));
    }
}

void Tform1::ShowState(int index, const QString& hint)
{
    if (RxTrayIcon1) {
        RxTrayIcon1->setIcon(StateIcon(index));
        RxTrayIcon1->setToolTip(hint);
        RxTrayIcon1->show();
    }
    // The state is recorded even where there is no tray.
    AppendState(index, hint);
}

QString Tform1::WriteQueueErrorFile(const QString& message)
{
    // Kept in memory before the file is written, so the last error's text survives a failed write;
    // the result is then an empty string.
    Memo5 = QueueErrorLines(message);
    try {
        // The namespace prefix is needed: without it the method would call itself.
        return fila::WriteQueueErrorFile(message);
    } catch (const std::exception& e) {
        fprintf(stderr, "%s\n", e.what());
        return QString();
    }
}

QString Tform1::CallLogFile() { return QStringLiteral("c:\\rivurudi\\logs\\fila-chamadas.txt"); }

// Use this and not the data module's own method, so that the fiscal folders follow the company row
// just read.
void Tform1::OpenCompany()
{
    dados_->OpenCompany();
    // EMPRESA_SEPARARCNPJ of the row decides the fiscal folders.
    if (nfe_) nfe_->ApplyFolders(dados_->SepararPorCNPJ, dados_->PathSalvar, dados_->PathInu, dados_->PathNFe);
}

// Records the call, then issues the sale. Without the nfe module it returns with an empty message
// and issues nothing.
void Tform1::IssueQueuedNfce(int kind, int sale, QString& message)
{
    AppendCall(QStringLiteral("IssueQueuedNfce %1 venda %2 tipo %3").arg(kind).arg(sale).arg(FILA_TIPO));
    message.clear();
    if (!nfe_) return;
    TNfceJob job;
    // The refusal count and the number it belongs to travel into the issue and back out below, so
    // they carry over from one queued sale to the next. If the issue throws, both keep their
    // earlier values.
    job.Duplicidade = DUPLICIDADE;
    job.Refused = DuplicidadeNumero;
    job.NotaFiscal = FILA_NOTAFISCAL;
    job.Tipo = FILA_TIPO;
    fila::IssueQueuedNfce(*dados_, *nfe_, kind, sale, job, message);
    DUPLICIDADE = job.Duplicidade;
    DuplicidadeNumero = job.Refused;
}

int Tform1::ShowPrinterChooser(const QString& stored, const QStringList& printers)
{
    TcadImpressoraF chooser(nullptr, stored, printers);
    chooser.Store = [this](const QString& printer) { StoreReceiptPrinter(printer); };
    // Points at a local object, so it is cleared on the normal path and on an exception; otherwise
    // ReleaseChooser could close a dialog that is already destroyed.
    chooser_ = &chooser;
    try {
        chooser.ShowModal();
    } catch (...) {
        chooser_ = nullptr;
        throw;
    }
    chooser_ = nullptr;
    return chooser.ComboBox1->ItemIndex();
}

void Tform1::ReleaseChooser()
{
    if (chooser_) chooser_->Close();
}

void Tform1::StoreReceiptPrinter(const QString& printer)
{
    dados_->Dados->ExecSQL(QStringLiteral("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = ? WHERE ECF_CODIGO = ?"),
                           {printer, dados_->StationText(QStringLiteral("ECF_CODIGO")).toInt()});
    // Without this second read, PrintReceipt would still find the old printer name after the
    // chooser closes.
    dados_->OpenStation();
}

// Built afresh for each receipt from the rows now open, so reloaded settings take effect at the
// next one. Text that is not a number gives 0 for the margin and the lines to skip.
recibo::TContext Tform1::ReceiptContext() const
{
    recibo::TContext c;
    const auto co = [this](const char* column) { return dados_->CompanyText(QLatin1String(column)); };
    const auto st = [this](const char* column) { return dados_->StationText(QLatin1String(column)); };
    c.Company.Fantasia = co("FANTASIA");
    c.Company.Cnpj = co("CNPJ");
    c.Company.Telefone = co("TELEFONE");
    c.Company.Endereco = co("ENDERECO");
    c.Company.Nr = co("NR");
    c.Company.Bairro = co("BAIRRO");
    c.Company.Cidade = co("CIDADE");
    c.Company.Estado = co("ESTADO");
    c.Company.Ramo = co("EMPRESA_RAMOATIVIDADE");
    c.Company.Mesa = co("EMPRESA_MESA");
    c.Company.CodConsumidor = co("EMPRESA_COD_CONSUMIDOR");
    c.Company.ObsProcon = co("EMPRESA_OBSPROCON");
    c.Station.ImpressoraNfce = st("ECF_IMPRESSORA_NFCE");
    c.Station.MargemEsq = st("ECF_MARGEM_ESQ").toInt();
    c.Station.LinhasSaltar = st("ECF_LINHAS_SALTAR").toInt();
    c.Station.MsgCupom = st("ECF_MSGCUPOM");
    c.Station.Aprazo1Via = st("ECF_APRAZO1VIA");
    c.Station.Comissao = st("ECF_COMISSAO");
    c.Station.Taxa = st("ECF_TAXA").replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    c.Job.Tipo = FILA_TIPO;
    c.Job.QrCode = QRCODE;
    const QString logo = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\LogoCupom.BMP"));
    // Left empty when the picture does not exist.
    if (QFile::exists(logo)) c.Logo = logo;
    return c;
}

// Prints the receipt of the copied job. The queue asks for the outcome through Printed, not
// through a return value.
void Tform1::NaoFiscal()
{
    AppendCall(QStringLiteral("NaoFiscal venda %1 tipo %2 qrcode %3")
                   .arg(FILA_NOTAFISCAL)
                   .arg(FILA_TIPO, QRCODE ? QStringLiteral("S") : QStringLiteral("N")));
    // Cleared before anything can return or throw, so an earlier receipt's success is not reported
    // for this one.
    Printed = false;
    if (!dados_) return;
    const recibo::TContext c = ReceiptContext();
    // A QR code job names its sale separately: with the flag set and NotaqrCode 57, sale 57 is
    // printed whatever FILA_NOTAFISCAL holds.
    const int sale = QRCODE ? NotaqrCode : FILA_NOTAFISCAL;
    // Errors while the queries open reach the dispatcher, which writes the error file.
    const recibo::TData rows =
        recibo::Load(dados_->Dados, sale, c.Company, [this](int index) { ShowState(index, kPrintingHint); });
    // Every later error ends the receipt: the tray back to ready and the error file.
    try {
        PrintReceipt(c, rows, sale);
    } catch (const std::exception& e) {
        ShowState(0, kReadyHint);
        WriteQueueErrorFile(QStringLiteral("Recibo da venda %1: %2").arg(sale).arg(QString::fromUtf8(e.what())));
    }
}

// Derives the amounts, prints the acknowledgement if one is due, settles the printer, then prints
// either the NFC-e form or a plain receipt. Returning early means that no receipt is wanted or
// possible; real failures are thrown to NaoFiscal.
void Tform1::PrintReceipt(const recibo::TContext& c, const recibo::TData& rows, int sale)
{
    const recibo::TAmounts amounts = recibo::Derive(rows, c.Company);
    recibo::TClosing k;
    k.SenhaAtendimento = dados_->SenhaAtendimento;
    k.Today = rtl::Now();
    k.WebAddress = FuncoesU::StripAccents(FuncoesU::ReceiptWebAddress());
    // The last row with a seller wins: codes "3", "" and "7" give "7". With none filled it stays
    // empty.
    QString seller;
    for (const recibo::TRow& row : rows.Rows)
        if (!row.CodFuncionario.isEmpty()) seller = row.CodFuncionario;
    recibo::LoadClosing(dados_->Dados, rows.Sale(), seller, k);
    const int copies = dados_->DuasVias ? 2 : 1;
    TPrinter& printer = Printer();
    // Renders the document once for all copies. PrintDocument throws on failure, so Printed is set
    // only after every copy went through.
    const auto print = [this, copies](const recibo::TReceipt& document) {
        const QString html = document.Html();
        for (int copy = 0; copy < copies; ++copy) PrintDocument(html);
        Printed = true;
    };

    // The credit-sale acknowledgement first, on the receipt printer when it is found (no chooser).
    // Its failure is recorded naming the sale; the receipt still follows.
    if (recibo::AcknowledgementDue(c, amounts)) {
        try {
            printer.SetPrinterByName(c.Station.ImpressoraNfce);
            // The acknowledgement and the receipt share the member Receipt, so this one must be
            // printed before Compose uses it below.
            recibo::Acknowledgement(Receipt, c, rows, amounts, k);
            print(Receipt);
        } catch (const std::exception& e) {
            WriteQueueErrorFile(QStringLiteral("Comprovante de venda a prazo da venda %1: %2")
                                    .arg(sale)
                                    .arg(QString::fromUtf8(e.what())));
        }
    }

    // "NENHUMA" stored (chosen once) prints nothing and asks no more; no receipt printer of the
    // stored name: the chooser, whose "NENHUMA" or a second miss prints nothing.
    if (NoPrinter(c.Station.ImpressoraNfce)) return;
    if (!printer.SetPrinterByName(c.Station.ImpressoraNfce)) {
        // Asked once in this run for this name: the chooser's end (its countdown, a choice, the
        // program's end) is the answer until the station's printer changes.
        if (terminating_ || askedFor_ == c.Station.ImpressoraNfce) return;
        // Noted before the chooser opens, so closing it without a choice also counts as asked. A
        // different stored name later opens it again.
        askedFor_ = c.Station.ImpressoraNfce;
        // Index 0 is "NENHUMA". For any other index the name is read from the station row again,
        // since c still holds the one from before the choice.
        if (ChoosePrinter(c.Station.ImpressoraNfce, printer.Printers()) == 0) return;
        if (!printer.SetPrinterByName(dados_->StationText(QStringLiteral("ECF_IMPRESSORA_NFCE")))) return;
    }
    recibo::Compose(Receipt, c, rows, amounts, k);

    // The values are read by position below: 0 path, 1 QR code text, 2 issue date, 3 protocol, 4
    // receipt. Changing the order of the columns means changing those indexes too.
    const QList<QVariantList> nfe = data::CachedRows(
        *dados_->Dados,
        QStringLiteral("select NFE_CAMINHO, NFE_QRCODE, NFE_DATA_EMI, NFE_PROTOCOLO, NFE_RECIBO from cad_nfe "
                       "where cad_nfe.venda_notafiscal=?"),
        {sale});
    // The first row, as the dataset showed it.
    const QVariantList none(5);
    // A sale without a row gets five null values, so the reads by position stay in range and lead
    // to the plain receipt.
    const QVariantList& nfeRow = nfe.isEmpty() ? none : nfe.first();
    const QString path = nfeRow.at(0).toString();
    const bool xml = !path.isEmpty() && QFile::exists(win::MapPath(path));
    // The NFC-e form needs all three: a job that prints one, the XML file on disk and a QR code
    // text. If one is lacking, control falls through to the plain receipt.
    if (c.Job.NfcePrinting() && xml && !nfeRow.at(1).toString().isEmpty()) {
        TNfcePrint x;
        // This sale's own document, so that a reprint shows its own number, series and key.
        const recibo::TNfceDocument doc = recibo::ReadNfceDocument(win::MapPath(path));
        // The old picture is removed before the new one is made: without it nothing is printed.
        x.Qr = SaveQrCodePng(nfeRow.at(1).toString());
        x.QrPicture = win::MapPath(QrCodeFile());
        if (x.Qr.isNull()) throw rtl::Exception(QStringLiteral("QR Code da NFC-e não gerado"));
        // A setting of 3 adds four blank lines and one with a dot, five in all; 0 adds none.
        if (c.Station.LinhasSaltar > 0) {
            const QString m = recibo::Margin(c.Station);
            for (int i = 0; i < c.Station.LinhasSaltar + 1; ++i) Receipt.Add(m + QLatin1Char(' '));
            Receipt.Add(m + QLatin1Char('.'));
        }
        x.Logo = c.Logo;
        x.MargemEsq = c.Station.MargemEsq;
        x.ConsultLine = recibo::NfceConsultLine(c.Company.Estado);
        x.Key = recibo::NfceKey(doc.Id);
        // A null issue date is passed on as 0.
        x.FiscalLines = recibo::NfceFiscalLines(doc, nfeRow.at(2).isNull() ? 0 : nfeRow.at(2).toDouble(),
                                                nfeRow.at(3).toString(), nfeRow.at(4).toString());
        if (!c.Company.ObsProcon.isEmpty()) x.Notice = recibo::Wrap(c.Company.ObsProcon, 46);
        x.WebAddress = k.WebAddress;
        // This setting only decides whether the form is printed at all; the output goes to the
        // printer selected further up.
        const QString station = dados_->StationText(QStringLiteral("ECF_IMPRESSORA_NFISCAL"));
        if (station.trimmed().isEmpty() || NoPrinter(station)) return;
        printer.Title = QStringLiteral("MIRAV FICHA");
        for (int copy = 0; copy < copies; ++copy) {
            QString error;
            if (!PrintNfceReceipt(printer, Receipt, x, error)) throw rtl::Exception(error);
            // Set after each copy, so if the second copy fails the first still counts as printed.
            Printed = true;
        }
        return;
    }
    // An NFC-e job whose document cannot be printed as such prints as a plain receipt with the
    // notice (which the receipt leaves out for an NFC-e job on a configured NFC-e printer).
    if ((FILA_TIPO == QStringLiteral("Ë") || FILA_TIPO == QStringLiteral("E")) && !xml && c.Job.Nfce() &&
        c.Station.NfcePrinterConfigured())
        recibo::Notice(Receipt, c, k);
    // The route for receipts without an NFC-e form, on the printer selected above.
    print(Receipt);
}

QString Tform1::formatacnpj(const QString& text) { return recibo::formatacnpj(text); }

QString Tform1::formataCPF(const QString& text) { return recibo::formataCPF(text); }

} // namespace fila
