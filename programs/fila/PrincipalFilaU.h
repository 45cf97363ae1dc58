#pragma once
// The queue program's main window "Fila Mirav": never shown; it holds the job state, the start-up
// sequence, the tray icon and the database event listener, and hands the jobs to TJobQueue.

#include "programs/fila/FilaQueue.h"
#include "programs/fila/ReciboRules.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class TDatabaseEvents;
class TForm;

namespace fila {

class TDadosF;
class TdmNFEF;

class Tform1 : public QWidget {
    Q_OBJECT
public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // The data modules, created after the window.
    void SetModules(TDadosF* dados, TdmNFEF* nfe);

    // Job state of the window.
    bool Ocupado() const { return Queue.Busy(); }
    int QtdeCupom = 0;
    bool QRCODE = false;
    int NotaqrCode = 0;
    bool LogoCupom = true;
    bool ImpVendedor = false;
    int ECF_NRCAIXA = 0;
    int FILA_NOTAFISCAL = 0;
    QString FILA_TIPO, FILA_SOIMPRIME, FILA_USUARIO;
    double FILA_DTINI = 0, FILA_DTFIM = 0;
    int DUPLICIDADE = 0;
    int DuplicidadeNumero = 0; // the number those refusals were about
    QStringList Memo5;         // text of the last error

    QTimer* Timer1;
    QTimer* Timer2;
    // The rows of a commit can reach this connection a moment after its alert (an engine shared by
    // several processes), so after each alert's cycle the queue is looked at again after each of
    // these delays.
    QTimer* RecheckTimer;
    static constexpr int kRecheckDelays[] = {250, 1000, 4000};
    QSystemTrayIcon* RxTrayIcon1 = nullptr; // only where the desktop has a tray
    QMenu* PopupMenu1;
    QAction* Fecha1;
    QAction* Atualizar1;
    TDatabaseEvents* IBEventAlerter1;
    TJobQueue Queue;

    // The end of the program: the exit code of the message loop.
    std::function<void(int code)> Quit;
    // The database connected at start-up (the engine sets its own signal handlers as it attaches).
    std::function<void()> Connected;
    // A start-up failure's message: a box where there is a display, the standard error otherwise.
    std::function<void(const QString& message)> ShowMessage;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void RxTrayIcon1DblClick();
    void Fecha1Click();
    void FormClose();
    void IBEventAlerter1Alert(const QString& eventName);
    void RecheckTimerTimer();
    // SIGTERM (a shutdown, a service manager): the program ends as by its stop job, at once when
    // idle, else when the running job is done; a printer chooser shown lets go first.
    void Terminate();

    void ShowState(int index, const QString& hint);
    QString WriteQueueErrorFile(const QString& message);

    // The NFC-e issue of the sale (the call is recorded first); the receipt only records the call.
    void IssueQueuedNfce(int kind, int sale, QString& message);
    void NaoFiscal();
    recibo::TContext ReceiptContext() const; // the company, station and job of the receipt
    // One job "NOVO" of the rich text on the current printer; raises when it is not printed.
    std::function<void(const QString& html)> PrintDocument;
    // The last receipt routine printed something (the job log says so only then).
    bool Printed = false;
    // The printer chooser over the installed printers; the index its list stands on (0 "NENHUMA").
    std::function<int(const QString& stored, const QStringList& printers)> ChoosePrinter;
    int ShowPrinterChooser(const QString& stored, const QStringList& printers);
    // Closes the printer chooser shown, as its countdown does: nothing stored, nothing printed.
    void ReleaseChooser();
    // The chooser's confirmation: the name stored for the station, the station row read again.
    void StoreReceiptPrinter(const QString& printer);
    recibo::TReceipt Receipt; // the last receipt composed
    // The receipt's output after its queries: the acknowledgement, the printer, the receipt.
    void PrintReceipt(const recibo::TContext& c, const recibo::TData& rows, int sale);

    static QString formatacnpj(const QString& text);
    static QString formataCPF(const QString& text);

    static QString CallLogFile(); // "c:\rivurudi\logs\fila-chamadas.txt"

private:
    void CopyJob(const TJob& job);
    void OpenCompany();
    void FailStartup(const QString& message, bool end);
    // The end once no cycle runs: the listener dropped and the message loop left.
    void EndWhenIdle();
    TDadosF* dados_ = nullptr;
    TdmNFEF* nfe_ = nullptr;
    int recheck_ = 0; // the next of kRecheckDelays
    bool terminating_ = false;
    TForm* chooser_ = nullptr; // the printer chooser while it is shown
    // The stored receipt printer name the chooser was shown for in this run: the cashier is not
    // asked again at every job for a printer that is still missing.
    std::optional<QString> askedFor_;
};

} // namespace fila
