#pragma once
// The order-intake server's work without widgets: the importer that turns the pending mobile
// orders into lines of their tables' open sales, and the kitchen tickets of an order. The window
// calls them as IncluiVenda and Imprime with Server's settings as a value.
//
// An order is imported in one transaction: its pending lines claimed (deleted), every line into
// its sale through SaleLines, the stock, the order's row and the sales' totals; its tickets print
// after the commit from the lines read. A failure rolls the order back whole and sets it aside
// with an error file that names the step; a sale another station holds leaves the order pending.

#include "platform/data/LockRetry.h"
#include "platform/rtl/Currency.h"
#include "pos/cadImprimeFichaRules.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;

namespace PrincipalRules {

// Server's settings (config.ini, section "MIRAV", and the ticket's footer of section "FICHA").
struct TSettings {
    QString NrCaixa;      // NR_CAIXA: this installation's register
    QString MesaPorCaixa; // MESAPORCAIXA: a second register whose table sales are shared
    QString CaixaDeConta; // CAIXADECONTA: a register that holds the tables' bills
    bool FichaPorFicha = false;
    QString Rodape = QStringLiteral("www.rivurudi.com.br");
};

// ---- Tickets ---------------------------------------------------------------------------------

// A line of an order as its ticket shows it, with its group's three printers.
struct TTicketLine {
    int Item = 0;
    std::optional<int> Mesa, MesaComanda;
    QString Nome;
    QString Impressora[3];
    double Qtde = 0;
    QString Unidade, Obs;
    QString PizzaTamanho, PizzaBorda, PizzaSaborBorda;
    QString PizzaSabor[5];
    QString NotaIdentificacao, Login;
    int Grupo = 0;
    QString Identificacao, Telefone, Local, ObsEntrega;
    rtl::Currency Valor{}, Unit{};
    bool HasTable() const { return Mesa && *Mesa > 0; }
};

// The order's pending lines of printer column k (0, 1, 2) whose group names a printer there,
// by the third printer, the group, the item and the table.
QList<TTicketLine> TicketLines(TDatabase& db, int order, int column);

// A ticket ready to print: the printer text of its column and its styled lines.
struct TTicketJob {
    QString Printer;
    cadImprimeFichaRules::TTicket Ticket;
};

struct TTicketContext {
    QDateTime Now;
    QString Logo; // the logo's file; empty for none
    bool FichaPorFicha = false;
    QString Rodape;
};
// The tickets of the lines of one printer column: one per table in the column's order (one per
// unit with FichaPorFicha).
QList<TTicketJob> ComposeTickets(const QList<TTicketLine>& lines, int column, const TTicketContext& c);
// "cupom.bmp", else "corvel.bmp", in the images folder under the data root; empty when neither.
QString LogoFile();
// Long texts wrapped as the ticket's 265-pixel box in Tahoma shows them.
QStringList Wrap(const QString& text, int points);

// Prints a job: answers the error, empty when printed.
using TPrintJob = std::function<QString(const TTicketJob&)>;
// On the program's printer: the printer named by the text (a network name by its share), else the
// current one; the job named "MIRAV MOBILE".
QString PrintOnPrinter(const TTicketJob& job);

// The name of an error file in the errors folder: the date's digits, "-", the time's, ".txt".
QString ErrorFilePath(const QDateTime& now);
// Writes the text as the error file of `now`.
void WriteErrorFile(const QDateTime& now, const QString& text);

// Prints every job; a job that fails writes "IMPRIMIR - " + its error and the next one prints.
// Returns the jobs printed.
int PrintTickets(const QList<TTicketJob>& jobs, const TPrintJob& print, const std::function<QDateTime()>& clock);

// ---- The importer ----------------------------------------------------------------------------

// What the importer keeps between runs, as the window holds it.
struct TState {
    int QtEnvio = 0; // wake-ups not yet served
    int UltimoUsuario = -1;
    QString UltimaIdentificacao, UltimaMesa;
    // The line routine's company settings, read at the first run (the company's tax codes are
    // read again by every pass).
    std::optional<SaleLines::TSaleSettings> SaleSettings;
};

struct THooks {
    TPrintJob Print = PrintOnPrinter;
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // Called with a step's label before the step runs (the tests force their faults here).
    std::function<void(const QString& label)> BeforeStep;
    // The window rereads its list and lets waiting events in.
    std::function<void()> Refresh;
    // How long an order waits for a sale another station holds before it is left for the next run.
    data::TLockRetry Retry{};
};

struct TRunResult {
    int Orders = 0;   // orders imported
    int Tickets = 0;  // tickets printed
    int SetAside = 0; // orders set aside
    int Busy = 0;     // orders left pending for a sale another station held
    QString Error;    // the error file's text of a run that ended on a failure
};

// Runs passes while QtEnvio is above 0.
TRunResult IncluiVenda(TDatabase& db, const TSettings& settings, TState& state, const THooks& hooks = {});

// ---- Waking the importer ------------------------------------------------------------------------

// The wake-ups of the window: the start, "Transmitir Produtos" and the event "NOVO" each add 1 to
// QtEnvio, start the transaction anew (rows other programs committed become visible), reread the
// list and run the importer unless it runs already; a wake-up during a run only adds its pass.
// After an alert's run the program looks again 250 ms, 1 s and 4 s later, since an alert can
// reach it before its connection sees the committed rows; an order found starts the series anew.
class TWaker {
public:
    struct THooks {
        std::function<void()> Restart;           // end the transaction and start a new one
        std::function<void()> Refresh;           // reread the window's list
        std::function<TRunResult()> Import;      // IncluiVenda over the window's state
        std::function<void(int ms)> LookAgainIn; // one look after `ms` (the window's timer)
    };
    static constexpr int kLookAgain[] = {250, 1000, 4000};

    TWaker(TState& state, THooks hooks) : state_(state), h_(std::move(hooks)) {}
    // The start and "Transmitir Produtos".
    void Wake() { Run(false); }
    // A database event: only "NOVO" wakes.
    void Event(const QString& name);
    // The window's timer asked for by LookAgainIn.
    void LookAgain();
    bool Incluindo() const { return incluindo_; }
    int Runs() const { return runs_; }

private:
    // Whether the run found an order; false when it only counted a nested wake-up.
    bool Run(bool alert);
    TState& state_;
    THooks h_;
    bool incluindo_ = false;
    int runs_ = 0;
    int look_ = -1; // the next delay of the series, -1 when none is pending
};

} // namespace PrincipalRules
