/*
 * Takes the jobs of one or two cash registers out of CAD_FILA one at a time and runs each by its
 * kind. Alert is the way in and loops over the pending flags; Pass marks the oldest pending row
 * with 'S', then Dispatch deletes marked rows and hands each job to Run. Both writes repeat the
 * expected state in their WHERE clause, and the row count tells whether this program won the job.
 * busy_ turns an alert during a cycle into a flag, and stopped_ is tested between jobs, so the
 * running one finishes first.
 */
#include "programs/fila/FilaQueue.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "programs/fila/FilaRules.h"

#include <optional>

namespace fila {

const QString kReadyHint = QStringLiteral("PRONTO PARA TRANSMITIR");
const QString kWorkingHint = QStringLiteral("GERANDO");
const QString kPrintingHint = QStringLiteral("IMPRIMINDO");
const QString kClosingHint = QStringLiteral("SEM CONEXÃO");

namespace {

// Each column that ReadJob asks for by name has to be listed here.
const QString kColumns =
    QStringLiteral("CAD_FILA.FILA_CODIGO, CAD_FILA.FILA_NOTAFISCAL, CAD_FILA.FILA_IMPRESSO, CAD_FILA.FILA_TIPO, "
                   "CAD_FILA.FILA_TIPOVENDA, CAD_FILA.FILA_USUARIO, CAD_FILA.ECF_NRCAIXA, CAD_FILA.FILA_DTINI, "
                   "CAD_FILA.FILA_DTFIM, CAD_FILA.FILA_SOIMPRIME");

TJob ReadJob(TQuery& q)
{
    TJob job;
    job.Codigo = q.FieldByName(QStringLiteral("FILA_CODIGO"))->AsInteger();
    job.NotaFiscal = q.FieldByName(QStringLiteral("FILA_NOTAFISCAL"))->AsInteger();
    job.Tipo = q.FieldByName(QStringLiteral("FILA_TIPO"))->AsString();
    job.TipoVenda = q.FieldByName(QStringLiteral("FILA_TIPOVENDA"))->AsString();
    job.Usuario = q.FieldByName(QStringLiteral("FILA_USUARIO"))->AsString();
    job.Caixa = q.FieldByName(QStringLiteral("ECF_NRCAIXA"))->AsInteger();
    job.DtIni = q.FieldByName(QStringLiteral("FILA_DTINI"))->AsDateTime();
    job.DtFim = q.FieldByName(QStringLiteral("FILA_DTFIM"))->AsDateTime();
    job.SoImprime = q.FieldByName(QStringLiteral("FILA_SOIMPRIME"))->AsString();
    return job;
}

QString Describe(const TJob& job)
{
    return QStringLiteral("pedido %1 da venda %2, tipo \"%3\"").arg(job.Codigo).arg(job.NotaFiscal).arg(job.Tipo);
}

} // namespace

TJobQueue::TJobQueue(TDatabase* db) : db_(db) {}

// Has to agree with RegisterParams: both add the second register only when BillRegister is above
// 0.
QString TJobQueue::RegisterCondition() const
{
    return BillRegister > 0 ? QStringLiteral("((CAD_FILA.ECF_NRCAIXA=:PCAIXA) OR (CAD_FILA.ECF_NRCAIXA=:PCAIXA2))")
                            : QStringLiteral("CAD_FILA.ECF_NRCAIXA=:PCAIXA");
}

void TJobQueue::State(int index, const QString& hint)
{
    if (ShowState) ShowState(index, hint);
}

void TJobQueue::Error(const QString& message)
{
    if (WriteError) WriteError(message);
}

void TJobQueue::Log(const TJob& job, const QString& outcome)
{
    if (LogJob) LogJob(job, outcome);
}

QString TJobQueue::Printer() const { return ReceiptPrinter ? ReceiptPrinter() : QString(); }

void TJobQueue::Alert(const QString& eventName)
{
    const bool novo = eventName.compare(QLatin1String("NOVO"), Qt::CaseInsensitive) == 0;
    const bool comandos = eventName.compare(QLatin1String("COMANDOS"), Qt::CaseInsensitive) == 0;
    // Other event names are dropped, and after a stop no alert has any effect.
    if (stopped_ || (!novo && !comandos)) return;
    if (busy_) {
        // Served before the running cycle goes idle, so no job waits for a later alert.
        novoPending_ = novoPending_ || novo;
        comandosPending_ = comandosPending_ || comandos;
        // The queue is asked first, so that a running job is let go only for a real stop job and
        // not for each new sale.
        if (novo && StopQueued && StopPending()) StopQueued();
        return;
    }
    busy_ = true;
    novoPending_ = novo;
    comandosPending_ = comandos;
    found_ = false;
    bool passed = false;
    try {
        // NOVO goes first in each round, so a settings reload waits until no NOVO is pending.
        while (!stopped_ && (novoPending_ || comandosPending_)) {
            if (novoPending_) {
                // Cleared before the work: an alert that arrives during Pass sets the flag again
                // and gets another round. Clearing it afterwards would lose that alert.
                novoPending_ = false;
                passed = true;
                Pass();
                continue;
            }
            comandosPending_ = false;
            State(4, kWorkingHint);
            if (ReloadSettings) ReloadSettings();
            State(0, kReadyHint);
        }
    } catch (const std::exception& e) {
        // Filing the error here lets control reach the reset of busy_; left true, it would make
        // later alerts be remembered and never served.
        Error(QString::fromUtf8(e.what()));
    }
    // A cycle that only reloaded settings leaves this false, because the queue was not read.
    foundNothing_ = passed && !found_ && !stopped_;
    busy_ = false;
}

QVariantList TJobQueue::RegisterParams() const
{
    return BillRegister > 0 ? QVariantList{Register, BillRegister} : QVariantList{Register};
}

namespace {
// The two conditions are pasted in as SQL text and must come from this file's own literals; the
// register numbers go in as parameters. Ordering by FILA_CODIGO makes the lowest key run first.
std::optional<TJob> FirstJob(TDatabase* db, const QString& taken, const QString& registers, const QVariantList& params)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT FIRST 1 ") + kColumns + QStringLiteral(" FROM CAD_FILA"));
    q.SQL.Add(QStringLiteral("WHERE ") + taken + QStringLiteral(" AND ") + registers);
    q.SQL.Add(QStringLiteral("ORDER BY CAD_FILA.FILA_CODIGO"));
    q.ParamByName(QStringLiteral("PCAIXA")).SetAsInteger(params.value(0).toInt());
    if (params.size() > 1) q.ParamByName(QStringLiteral("PCAIXA2")).SetAsInteger(params.value(1).toInt());
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return ReadJob(q);
}
} // namespace

// Tells a lost race from a real failure: when the row is no longer in the expected state, another
// program has moved it on and the caller just reads the queue again.
bool TJobQueue::StillThere(int codigo, bool taken) const
{
    try {
        return data::CachedValue(
                   *db_,
                   taken ? QStringLiteral("SELECT 1 FROM CAD_FILA WHERE FILA_CODIGO=? AND FILA_IMPRESSO='S'")
                         : QStringLiteral("SELECT 1 FROM CAD_FILA WHERE FILA_CODIGO=? AND FILA_IMPRESSO IS NULL"),
                   {codigo})
            .isValid();
    } catch (const std::exception&) {
        // If the check fails too, the job counts as still there. The callers then count the
        // failure; answering false would send them round again without a limit.
        return true;
    }
}

bool TJobQueue::StopPending() const
{
    try {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT FIRST 1 1 FROM CAD_FILA"));
        // The same register filter as the cycle's, so a stop job meant for another register does
        // not release the running job.
        q.SQL.Add(QStringLiteral("WHERE CAD_FILA.FILA_TIPO='#' AND CAD_FILA.FILA_IMPRESSO IS NULL AND ") +
                  RegisterCondition());
        const QVariantList params = RegisterParams();
        q.ParamByName(QStringLiteral("PCAIXA")).SetAsInteger(params.value(0).toInt());
        if (params.size() > 1) q.ParamByName(QStringLiteral("PCAIXA2")).SetAsInteger(params.value(1).toInt());
        q.Open();
        return !q.IsEmpty();
    } catch (const std::exception&) {
        // The cycle that runs reads the queue itself when its job ends.
        return false;
    }
}

void TJobQueue::Pass()
{
    // Counted per job and for this pass only; the next pass starts again from zero.
    QMap<int, int> failures;
    while (!stopped_) {
        const std::optional<TJob> pending =
            FirstJob(db_, QStringLiteral("CAD_FILA.FILA_IMPRESSO IS NULL"), RegisterCondition(), RegisterParams());
        if (!pending) return;
        found_ = true;
        State(4, kWorkingHint);
        int marked = 0;
        try {
            // Taken only while still pending: another program that took it first leaves it alone.
            marked = data::CachedExecCount(*db_,
                                           QStringLiteral("UPDATE CAD_FILA SET FILA_IMPRESSO='S' "
                                                          "WHERE FILA_CODIGO=? AND FILA_IMPRESSO IS NULL"),
                                           {pending->Codigo});
        } catch (const std::exception& e) {
            // Another program that took the row first is no fault; other failures are filed each time.
            if (!StillThere(pending->Codigo, false)) continue;
            if (!data::IsLockConflict(e)) Error(QString::fromUtf8(e.what()));
            // With kMarkAttempts at 3, two failures read the queue again and the third files the
            // job and ends the pass. Without this bound the same first row would be picked over
            // and over. The row stays unmarked, so a later alert can try it again.
            if (++failures[pending->Codigo] >= kMarkAttempts) {
                Error(QStringLiteral("O %1 não pôde ser marcado após %2 tentativas; ele continua na fila: %3")
                          .arg(Describe(*pending))
                          .arg(kMarkAttempts)
                          .arg(QString::fromUtf8(e.what())));
                State(0, kReadyHint);
                return;
            }
            continue;
        }
        // Dispatch takes any marked row of these registers, so one left marked by an earlier run
        // is picked up here as well.
        if (marked == 1) Dispatch();
        if (!stopped_) State(0, kReadyHint);
    }
}

void TJobQueue::Dispatch()
{
    if (BillRegister > 0 && ReloadStation) ReloadStation();
    QMap<int, int> failures;
    while (!stopped_) {
        std::optional<TJob> taken =
            FirstJob(db_, QStringLiteral("CAD_FILA.FILA_IMPRESSO='S'"), RegisterCondition(), RegisterParams());
        if (!taken) return;
        State(4, kWorkingHint);
        // Run receives this member by reference, so a change it makes to the job, such as a new
        // SoImprime, shows in Current.
        Current = *taken;
        int deleted = 0;
        try {
            // The job runs only when this program's delete removed it (committed before it runs).
            deleted = data::CachedExecCount(
                *db_, QStringLiteral("DELETE FROM CAD_FILA WHERE FILA_CODIGO=? AND FILA_IMPRESSO='S'"),
                {taken->Codigo});
        } catch (const std::exception& e) {
            // Another program deleting the same taken job consumes it; it is not run here.
            if (!StillThere(taken->Codigo, true)) continue;
            const bool conflict = data::IsLockConflict(e);
            if (!conflict) Error(QString::fromUtf8(e.what()));
            // A lock conflict is tried up to three times, any other fault ends the dispatch at
            // once. The row keeps its 'S' and is taken up again after the next successful mark.
            if (!conflict || ++failures[taken->Codigo] >= kMarkAttempts) return;
            continue;
        }
        if (deleted != 1) continue; // another program consumed it
        try {
            Run(Current);
        } catch (const std::exception& e) {
            // The job is lost (consumed before it ran); the file names it so it can be queued again.
            Error(QStringLiteral("Falha no %1: %2").arg(Describe(Current), QString::fromUtf8(e.what())));
            Log(Current, QStringLiteral("falhou: ") + QString::fromUtf8(e.what()));
            // Run may have raised between setting and clearing these flags; left set, they would
            // carry over to the next job's receipt.
            QrCode = false;
            NotaqrCode = 0;
            State(0, kReadyHint);
            return;
        }
        if (!stopped_) State(0, kReadyHint);
    }
}

QString TJobQueue::Print(const TJob& job)
{
    if (NaoFiscal) NaoFiscal(job);
    // Reads as (!Printed || Printed()) before the question mark. An empty result means that a
    // receipt was printed; otherwise it is the text for the log.
    return !Printed || Printed() ? QString() : QStringLiteral("nada impresso (sem impressora)");
}

void TJobQueue::Run(TJob& job)
{
    switch (ActionOf(job.Tipo, job.SoImprime)) {
    case TJobAction::Stop:
        Log(job, QStringLiteral("fim do programa pedido por ") +
                     (job.Usuario.isEmpty() ? QStringLiteral("(usuário não informado)") : job.Usuario));
        // Set before the hook runs, so an alert raised from inside it is ignored and both loops
        // end on return.
        stopped_ = true;
        if (Stop) Stop(job);
        return;
    case TJobAction::FiscalPrinter:
        Log(job, QStringLiteral("consumido sem efeito: nenhuma impressora fiscal ativa"));
        return;
    case TJobAction::PrintOnly: {
        // SoImprime 'E' asks for the receipt with the QR code, so the flags are up only around
        // this one Print; 'S' prints without them.
        if (job.SoImprime == QLatin1String("E")) {
            QrCode = true;
            NotaqrCode = job.NotaFiscal;
        }
        const QString nothing = Print(job);
        QrCode = false;
        NotaqrCode = 0;
        Log(job, nothing.isEmpty() ? QStringLiteral("recibo impresso") : nothing);
        return;
    }
    case TJobAction::IssueNfce: IssueNfce(job); return;
    case TJobAction::Unknown: Log(job, QStringLiteral("tipo desconhecido: consumido sem efeito")); return;
    }
}

void TJobQueue::IssueNfce(TJob& job)
{
    // Read once, so that the two printer tests below decide on the same name.
    const QString printer = Printer();
    const QVariant existing = data::CachedValue(
        *db_, QStringLiteral("SELECT CAD_NFE.NFE_TRANSMITIDA FROM CAD_NFE WHERE CAD_NFE.VENDA_NOTAFISCAL=?"),
        {job.NotaFiscal});
    // ActionOf has already sent 'S' and 'E' to PrintOnly, so a filled SoImprime is some other text
    // here. Only the presence of a value from CAD_NFE counts, not whether it says the document was
    // transmitted.
    if (existing.isValid() && !job.SoImprime.isEmpty() && !NoPrinter(printer)) {
        Log(job, QStringLiteral("documento já existente: nada feito"));
        return;
    }
    // A sale whose NFC-e is authorised already is never issued again: the job only prints.
    const bool authorised =
        data::CachedValue(*db_,
                          QStringLiteral("SELECT FIRST 1 1 FROM CAD_NFE WHERE CAD_NFE.VENDA_NOTAFISCAL=? "
                                         "AND CAD_NFE.NFE_MODELO='NFC-E' AND CAD_NFE.NFE_TRANSMITIDA='SIM'"),
                          {job.NotaFiscal})
            .isValid();
    QString outcome;
    if (authorised) {
        outcome = QStringLiteral("NFC-e já autorizada, não emitida de novo");
    } else {
        try {
            QString message;
            if (IssueQueuedNfce) IssueQueuedNfce(1, job.NotaFiscal, message);
            // A refusal or a failed validation comes back as a message without an exception, and
            // that message takes the place of the success text in the log.
            outcome = message.isEmpty() ? QStringLiteral("NFC-e emitida") : message;
        } catch (const std::exception& e) {
            // The failure is filed and not passed on: the job has already left the table, and the
            // receipt step below still has to run for it.
            Error(QStringLiteral("Falha na NFC-e do %1: %2").arg(Describe(job), QString::fromUtf8(e.what())));
            outcome = QStringLiteral("falha na NFC-e");
        }
    }
    switch (AfterIssue(job.Tipo)) {
    case TAfterIssue::SaleReceipt: {
        const QString nothing = Print(job);
        outcome += QStringLiteral(", ") + (nothing.isEmpty() ? QStringLiteral("recibo impresso") : nothing);
        break;
    }
    case TAfterIssue::NfceReceipt:
        State(3, kPrintingHint);
        QrCode = true;
        NotaqrCode = job.NotaFiscal;
        // The test is for the name NENHUMA only; an empty printer name goes to Print, whose result
        // tells whether anything came out.
        if (!NoPrinter(printer)) {
            const QString nothing = Print(job);
            outcome += QStringLiteral(", ") + (nothing.isEmpty() ? QStringLiteral("cupom impresso") : nothing);
        } else {
            // No receipt printer here: Mirav of the register prints it on its "NFCE" event.
            job.SoImprime = QStringLiteral("S");
            // The row carries the job's own register, not Register, so a job of the bill register
            // is handed to that register.
            data::CachedExec(*db_,
                             QStringLiteral("INSERT INTO CAD_FILANFCE (FILANFCE_NRCAIXA, NOTA_FISCAL) VALUES (?, ?)"),
                             {job.Caixa, job.NotaFiscal});
            outcome += QStringLiteral(", impressão entregue ao Mirav");
        }
        QrCode = false;
        NotaqrCode = 0;
        break;
    case TAfterIssue::Nothing: break;
    }
    Log(job, outcome);
}

int TJobQueue::ClearStaleJobs()
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM CAD_FILA"));
    q.SQL.Add(QStringLiteral("WHERE CAD_FILA.FILA_IMPRESSO IS NULL AND ") + RegisterCondition());
    q.SQL.Add(QStringLiteral("ORDER BY CAD_FILA.FILA_CODIGO"));
    const QVariantList params = RegisterParams();
    q.ParamByName(QStringLiteral("PCAIXA")).SetAsInteger(params.value(0).toInt());
    if (params.size() > 1) q.ParamByName(QStringLiteral("PCAIXA2")).SetAsInteger(params.value(1).toInt());
    q.Open();
    // The rows are collected first and deleted after the query is closed, so nothing is deleted
    // under an open cursor.
    std::vector<TJob> stale;
    for (q.First(); !q.Eof(); q.Next()) {
        TJob job = ReadJob(q);
        // For example, 'E' with an empty SoImprime stays in the queue, while 'E' with 'S', 'N' and
        // '#' are removed.
        if (DeletedAtStartup(job.Tipo, job.SoImprime)) stale.push_back(job);
    }
    q.Close();
    int deleted = 0;
    for (const TJob& job : stale) {
        // A row that another program marked or removed since the read gives 0 here and is neither
        // counted nor logged.
        if (data::CachedExecCount(*db_,
                                  QStringLiteral("DELETE FROM CAD_FILA WHERE FILA_CODIGO=? AND FILA_IMPRESSO IS NULL"),
                                  {job.Codigo}) != 1)
            continue;
        ++deleted;
        Log(job, QStringLiteral("apagado na partida sem executar"));
    }
    return deleted;
}

} // namespace fila
