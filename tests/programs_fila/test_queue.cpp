// The job cycle and the dispatcher over a test database: what each job kind does, which jobs are
// taken, the alerts that arrive while a cycle runs, and failures.

#include "FilaFixture.h"
#include "programs/fila/FilaQueue.h"
#include "programs/fila/FilaRules.h"

using namespace fila;

namespace {

// Runs a real TJobQueue over the test database with its callbacks replaced by recorders. A test
// adds rows with AddJob, calls Alert, and then compares calls, log, errors and states with the
// jobs still in the table.
class Queue : public FilaTest {
protected:
    void SetUp() override
    {
        FilaTest::SetUp();
        MakeQueue();
    }

    // A fresh queue and record (a stop job stops a queue for good).
    void MakeQueue()
    {
        // The records restart with the queue, so a loop can compare whole lists in each turn.
        // printer, failIssue, printed and onReceipt keep their values here; a test that varies
        // them sets them itself.
        calls.clear();
        errors.clear();
        log.clear();
        states.clear();
        queue = std::make_unique<TJobQueue>(db->Database());
        queue->Register = 3;
        // The callbacks capture this and read the members when they are called, so a test may
        // change printer or printed after the queue is made.
        queue->ReceiptPrinter = [this] { return printer; };
        queue->ShowState = [this](int index, const QString&) { states << index; };
        queue->WriteError = [this](const QString& m) { errors << m; };
        queue->LogJob = [this](const TJob& job, const QString& outcome) {
            log << QString("%1 %2 %3").arg(job.Tipo).arg(job.NotaFiscal).arg(outcome);
        };
        queue->IssueQueuedNfce = [this](int kind, int sale, QString&) {
            // Recorded before the throw, so a failed issue still shows in calls.
            calls << QString("issue %1 %2").arg(kind).arg(sale);
            if (failIssue) throw rtl::Exception("SEFAZ fora do ar");
        };
        queue->NaoFiscal = [this](const TJob& job) {
            // The qr part is NotaqrCode while the QrCode flag is set and 0 otherwise: "qr=10"
            // shows both that the flag was up and that it named sale 10.
            calls << QString("receipt %1 %2 qr=%3")
                         .arg(job.NotaFiscal)
                         .arg(job.Tipo)
                         .arg(queue->QrCode ? queue->NotaqrCode : 0);
            // Called after the record and still inside the running job. A test can add jobs, send
            // alerts or throw from here.
            if (onReceipt) onReceipt();
        };
        queue->Printed = [this] { return printed; };
        queue->Stop = [this](const TJob&) { calls << "stop"; };
        queue->ReloadSettings = [this] { calls << "reload"; };
    }

    std::unique_ptr<TJobQueue> queue;
    QString printer = "TERMICA";
    bool failIssue = false;
    bool printed = true;
    std::function<void()> onReceipt;
    QStringList calls, errors, log;
    QList<int> states;
};

} // namespace

TEST_F(Queue, EveryKindRunsOnceAndIsConsumed)
{
    // One job and what must follow from it: calls is the exact order of the callbacks, handOvers
    // the number of CAD_FILANFCE rows for register 3 and sale 10.
    struct TCase {
        QString kind, soImprime, printer;
        QStringList calls;
        int handOvers;
    };
    // An "E" job shows the choices: plain, it issues and prints with the QR code; with soImprime
    // "S" or "E" it prints without issuing, and "E" keeps the QR code; without a printer it issues
    // and leaves a hand-over row. "O" prints even when the printer is "NENHUMA". Kinds with an
    // empty list reach no recorder in calls, yet their job is consumed and logged.
    const std::vector<TCase> cases = {
        {"N", "", "TERMICA", {"receipt 10 N qr=0"}, 0},
        {"Ñ", "", "TERMICA", {"receipt 10 Ñ qr=0"}, 0},
        {"P", "", "TERMICA", {"receipt 10 P qr=0"}, 0},
        {"E", "", "TERMICA", {"issue 1 10", "receipt 10 E qr=10"}, 0},
        {"E", "", "NENHUMA", {"issue 1 10"}, 1},
        {"E", "S", "TERMICA", {"receipt 10 E qr=0"}, 0},
        {"E", "E", "TERMICA", {"receipt 10 E qr=10"}, 0},
        {"Ë", "", "TERMICA", {"issue 1 10"}, 0},
        {"Ê", "", "TERMICA", {"issue 1 10", "receipt 10 Ê qr=0"}, 0},
        {"O", "", "NENHUMA", {"issue 1 10", "receipt 10 O qr=0"}, 0},
        {"C", "", "TERMICA", {}, 0},
        {"R", "", "TERMICA", {}, 0},
        {"F", "", "TERMICA", {}, 0},
        {"M", "", "TERMICA", {}, 0},
        {"X", "", "TERMICA", {}, 0},
        {"G", "", "TERMICA", {}, 0},
        {"Z", "", "TERMICA", {}, 0},
        {"#", "", "TERMICA", {"stop"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.kind + "/" + c.soImprime + "/" + c.printer).toStdString());
        MakeQueue();
        // The hand-over row of the "E"/"NENHUMA" case has the same register and sale as the later
        // cases and would be counted again there.
        Exec("DELETE FROM CAD_FILANFCE");
        printer = c.printer;
        AddJob(c.kind, 3, 10, c.soImprime);
        queue->Alert("NOVO");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(JobsLeft(), QStringList{});
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILANFCE WHERE FILANFCE_NRCAIXA = 3 AND NOTA_FISCAL = 10").toInt(),
                  c.handOvers);
        EXPECT_EQ(log.size(), 1) << log.join("\n").toStdString();
        EXPECT_EQ(errors, QStringList{});
        EXPECT_FALSE(queue->Busy());
        // The flag must be down again after an "E" job, or the next plain receipt would carry that
        // sale's QR code.
        EXPECT_FALSE(queue->QrCode);
        // State 0 is shown last when the queue is idle again; after a stop job the last state
        // stays 4.
        EXPECT_EQ(states.last(), c.kind == "#" ? 4 : 0);
    }
}

// A receipt routine that printed nothing (no printer chosen) is logged as such: the log said
// "cupom impresso" although nothing came out.
TEST_F(Queue, TheLogSaysWhenNothingWasPrinted)
{
    for (bool out : {true, false}) {
        MakeQueue();
        printed = out;
        AddJob("N", 3, 10);
        AddJob("E", 3, 11);
        queue->Alert("NOVO");
        // Stops the test here on a wrong count, since the next checks index both entries.
        ASSERT_EQ(log.size(), 2);
        EXPECT_EQ(log[0], out ? "N 10 recibo impresso" : "N 10 nada impresso (sem impressora)");
        EXPECT_EQ(log[1],
                  out ? "E 11 NFC-e emitida, cupom impresso" : "E 11 NFC-e emitida, nada impresso (sem impressora)");
    }
}

TEST_F(Queue, TakesOnlyItsRegisterAndItsBillRegister)
{
    AddJob("N", 3, 1);
    AddJob("N", 4, 2);
    AddJob("N", 5, 3);
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{"receipt 1 N qr=0"});
    // JobsLeft gives kind/register/mark, with "-" for a job not yet marked as taken and "S" for a
    // marked one.
    EXPECT_EQ(JobsLeft(), (QStringList{"N/4/-", "N/5/-"}));

    calls.clear();
    int reloads = 0;
    // The same queue now serves register 4 beside 3. Register 5 belongs to neither, so its job
    // stays.
    queue->BillRegister = 4;
    queue->ReloadStation = [&] { ++reloads; };
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{"receipt 2 N qr=0"});
    EXPECT_EQ(JobsLeft(), QStringList{"N/5/-"});
    EXPECT_EQ(reloads, 1);
}

TEST_F(Queue, StopLeavesTheJobsTakenAfterItForTheNextRun)
{
    // Both jobs are already marked "S", as if an earlier pass had taken them; "fiscal" is the user
    // whom the log line names.
    AddJob("#", 3, 0, "", "S", "fiscal");
    AddJob("N", 3, 20, "", "S");
    queue->Alert("NOVO"); // nothing pending: no pass takes them
    EXPECT_EQ(calls, QStringList{});
    // This unmarked job starts a pass, which also picks up the two marked ones. The stop job has
    // the lowest key and runs first.
    AddJob("N", 3, 21);
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{"stop"});
    EXPECT_TRUE(queue->Stopped());
    EXPECT_EQ(log, QStringList{"# 0 fim do programa pedido por fiscal"});
    // Sale 21 was marked by the pass but not run, so it now looks like sale 20.
    EXPECT_EQ(JobsLeft(), (QStringList{"N/3/S", "N/3/S"}));
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{"stop"});
}

TEST_F(Queue, AlertsDuringACycleAreServedBeforeIdle)
{
    AddJob("N", 3, 30);
    // The hook runs for sale 31 too. Without the counter each receipt would queue another job and
    // the cycle would not end.
    int inserted = 0;
    onReceipt = [&] {
        // Mirav queues more while the receipt prints; the alerts reach a busy queue.
        if (inserted++ == 0) {
            AddJob("N", 3, 31);
            queue->Alert("NOVO");
            queue->Alert("COMANDOS");
        }
    };
    queue->Alert("NOVO");
    // The inner alerts start no nested cycle: sale 31 prints after sale 30 is done, and the reload
    // waits until the jobs are served.
    EXPECT_EQ(calls, (QStringList{"receipt 30 N qr=0", "receipt 31 N qr=0", "reload"}));
    EXPECT_EQ(JobsLeft(), QStringList{});
    queue->Alert("COMANDOS");
    EXPECT_EQ(calls.last(), "reload");
    // Three calls from the cycle and one from this alert, so the reload asked for during the cycle
    // was not served twice.
    EXPECT_EQ(calls.size(), 4);
}

TEST_F(Queue, AJobTakenByAnotherProgramIsNotRunHere)
{
    const int key = AddJob("N", 3, 40);
    // Another consumer marks and deletes it between this program's reading and its writes.
    queue->ShowState = [&](int index, const QString&) {
        // State 4 is shown after the job was read and before it is marked, so the delete falls
        // between the two. The queue's write then finds no row, and the job must not run.
        if (index == 4) Exec("DELETE FROM CAD_FILA WHERE FILA_CODIGO = ?", {key});
    };
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{});
    EXPECT_EQ(log, QStringList{});
}

TEST_F(Queue, AJobThatCannotBeMarkedStaysPendingAfterThreeTries)
{
    const int key = AddJob("N", 3, 50);
    AddJob("N", 3, 51);
    // Another station holds the row in an open transaction; this connection waits one second a try.
    TDatabase other;
    other.Params = db->Params();
    other.Open();
    other.StartTransaction();
    // The uncommitted update keeps the row locked, so marks from another connection fail until the
    // rollback.
    other.ExecSQL("UPDATE CAD_FILA SET FILA_USUARIO = 'bia' WHERE FILA_CODIGO = ?", {key});
    TDatabase mine;
    mine.Params = db->Params() << "LOCK TIMEOUT=1";
    mine.Open();
    // A separate queue on the connection with the short wait. It borrows the recorders of the
    // fixture's queue, so errors and calls are checked as usual.
    TJobQueue locked(&mine);
    locked.Register = 3;
    locked.WriteError = queue->WriteError;
    locked.NaoFiscal = queue->NaoFiscal;
    locked.Alert("NOVO");
    // Released before the checks; the rollback also drops the changed user.
    other.Rollback();
    // Three failed tries give one error. Sale 51 is not locked but stays unmarked too, so the pass
    // ended at the job it could not mark.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].startsWith(QString("O pedido %1 da venda 50, tipo \"N\" não pôde ser marcado após 3 tentativas; "
                                     "ele continua na fila: ")
                                 .arg(key)))
        << errors[0].toStdString();
    EXPECT_EQ(calls, QStringList{});
    EXPECT_EQ(JobsLeft(), (QStringList{"N/3/-", "N/3/-"}));
}

TEST_F(Queue, AFailedJobIsLostAndItsErrorNamesTheSale)
{
    const int key = AddJob("N", 3, 60);
    AddJob("N", 3, 61);
    bool failed = false;
    onReceipt = [&failed] {
        if (!failed) {
            failed = true;
            throw rtl::Exception("Impressora desligada");
        }
    };
    queue->Alert("NOVO");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QString("Falha no pedido %1 da venda 60, tipo \"N\": Impressora desligada").arg(key));
    // Sale 60 is in calls because the hook throws after the record; its row is gone, so it is not
    // tried again.
    EXPECT_EQ(JobsLeft(), QStringList{}); // the second ran at the next dispatch of the same pass
    EXPECT_EQ(calls, (QStringList{"receipt 60 N qr=0", "receipt 61 N qr=0"}));
}

TEST_F(Queue, NfceIssueFailureStillPrintsAndAuthorisedSalesAreNotIssuedAgain)
{
    failIssue = true;
    AddJob("E", 3, 70);
    queue->Alert("NOVO");
    // The failed issue does not stop the receipt, which still runs with the QR code flag for sale
    // 70.
    EXPECT_EQ(calls, (QStringList{"issue 1 70", "receipt 70 E qr=70"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("venda 70") && errors[0].contains("SEFAZ fora do ar")) << errors[0].toStdString();

    calls.clear();
    // A transmitted NFC-e row marks sale 71 as authorised. failIssue is still set, so an attempt
    // to issue would show in both calls and errors.
    Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) VALUES (1, 71, 'NFC-E', "
         "'SIM')");
    printer = "NENHUMA";
    AddJob("E", 3, 71);
    queue->Alert("NOVO");
    EXPECT_EQ(calls, QStringList{});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILANFCE WHERE NOTA_FISCAL = 71").toInt(), 1);
}

TEST_F(Queue, StartupDeletesOnlyPendingPrintJobsOfItsRegisters)
{
    AddJob("N", 3, 1);
    AddJob("#", 3, 0);
    AddJob("G", 3, 0);
    AddJob("E", 3, 2, "S");
    AddJob("E", 3, 3);
    AddJob("Ë", 3, 4);
    AddJob("N", 4, 5);
    AddJob("N", 3, 6, "", "S");
    // The four are sales 1 and 2, the stop job and "G". Sale 2 goes because soImprime "S" makes it
    // a reprint; sales 3 and 4 stay because they still have to be issued, sale 5 belongs to
    // register 4, and sale 6 is already marked.
    EXPECT_EQ(queue->ClearStaleJobs(), 4);
    EXPECT_EQ(JobsLeft(), (QStringList{"E/3/-", "Ë/3/-", "N/4/-", "N/3/S"}));
    EXPECT_EQ(log, (QStringList{"N 1 apagado na partida sem executar", "# 0 apagado na partida sem executar",
                                "G 0 apagado na partida sem executar", "E 2 apagado na partida sem executar"}));
}
