#pragma once
// The job cycle and the dispatcher of the queue program, free of widgets: the jobs of one cash
// register (and of its bill register) are taken from CAD_FILA and run by their kind. The window
// gives the hooks: tray states, the error file, the job log, the station row, the calls out.

#include "platform/rtl/DateUtils.h"

#include <QMap>
#include <QString>
#include <QVariantList>

#include <functional>

class TDatabase;

namespace fila {

struct TJob {
    int Codigo = 0;
    int NotaFiscal = 0;
    QString Tipo, TipoVenda, Usuario, SoImprime;
    int Caixa = 0;
    rtl::TDateTime DtIni = 0, DtFim = 0;
};

class TJobQueue {
public:
    explicit TJobQueue(TDatabase* db);

    int Register = 0;     // this cash register
    int BillRegister = 0; // CAIXADECONTA; 0 = none

    // Hooks; each may be left empty.
    std::function<QString()> ReceiptPrinter; // the station's ECF_IMPRESSORA_NFISCAL
    std::function<void()> ReloadStation;     // before each dispatch when a bill register is set
    std::function<void()> ReloadSettings;    // "COMANDOS": the company and station rows again
    std::function<void(int index, const QString& hint)> ShowState;
    std::function<void(const QString& message)> WriteError;
    std::function<void(const TJob& job, const QString& outcome)> LogJob;
    // The NFC-e issue of the sale (kind 1 = NFC-e); raises on failure.
    std::function<void(int kind, int sale, QString& message)> IssueQueuedNfce;
    // The receipt routine of the job; QrCode / NotaqrCode are set for an NFC-e receipt.
    std::function<void(const TJob& job)> NaoFiscal;
    // Whether the last receipt routine printed anything (a station without a printer prints
    // nothing); left empty, it did.
    std::function<bool()> Printed;
    std::function<void(const TJob& job)> Stop; // after "#" has deleted itself
    // A stop job "#" queued while a cycle runs: whatever holds the running job waiting on the
    // cashier (the printer chooser) lets go, so the cycle reaches the stop job.
    std::function<void()> StopQueued;

    // Database alert: "NOVO" runs the cycle, "COMANDOS" reloads the settings. While a cycle runs,
    // either is remembered and served before going idle.
    void Alert(const QString& eventName);
    // Start-up: the pending jobs that only print, drive the fiscal printer or stop are deleted
    // unrun (each logged); NFC-e issue jobs stay for the first cycle. Returns how many went.
    int ClearStaleJobs();

    bool Busy() const { return busy_; }
    bool Stopped() const { return stopped_; }
    // The end asked from outside (SIGTERM): the running job finishes, no other is taken; the
    // jobs still queued stay for the next run.
    void RequestStop() { stopped_ = true; }
    // The last "NOVO" cycle found no job of its registers (the window looks again a moment later).
    bool FoundNothing() const { return foundNothing_; }
    // The job being dispatched and the receipt flags of the window.
    TJob Current;
    bool QrCode = false;
    int NotaqrCode = 0;

    static constexpr int kMarkAttempts = 3;

private:
    QString RegisterCondition() const;
    QVariantList RegisterParams() const;
    // Whether the job is still pending (or still taken), after a write on it failed.
    bool StillThere(int codigo, bool taken) const;
    bool StopPending() const;
    void Pass();
    void Dispatch();
    void Run(TJob& job);
    void IssueNfce(TJob& job);
    // Runs the receipt routine; the log's words for what came of it.
    QString Print(const TJob& job);
    void State(int index, const QString& hint);
    void Error(const QString& message);
    void Log(const TJob& job, const QString& outcome);
    QString Printer() const;

    TDatabase* db_;
    bool busy_ = false;
    bool stopped_ = false;
    bool novoPending_ = false;
    bool comandosPending_ = false;
    bool found_ = false;
    bool foundNothing_ = false;
};

extern const QString kReadyHint;    // "PRONTO PARA TRANSMITIR"
extern const QString kWorkingHint;  // "GERANDO"
extern const QString kPrintingHint; // "IMPRIMINDO"
extern const QString kClosingHint;  // "SEM CONEXÃO"

} // namespace fila
