#pragma once
// Rules of the queue program free of widgets and of the database: the station lines of
// CONFIG.INI, the job kinds, the shared-server decision, and the error, job-log and state files.

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace fila {

// A CONFIG.INI that cannot start the program; the message says which line to fix.
class EConfigError : public rtl::Exception {
public:
    using Exception::Exception;
};

// What the station lines of CONFIG.INI give (every line after the first, in file order).
struct TConfig {
    QString NumerodoCaixa; // digits of the last NR_CAIXA line
    bool HasRegisterLine = false;
    int Caixadeconta = 0; // bill register whose jobs this program also runs; 0 = none
    int Serie = 1;
    bool DuasVias = false;
    bool SenhaAtendimento = false;
    QString CaminhoBanco;   // value of the first SERVER NAME line, upper-cased
    QString NomeComputador; // its host part; empty for an embedded path
};

// One line on its own; a CAIXADECONTA or SERIE value that is not a whole number raises EConfigError.
void ApplyConfigLine(const QString& line, TConfig& config);
// Every line after the first, then the register check: no NR_CAIXA line, or one without digits,
// raises EConfigError.
TConfig ReadConfig(const QStringList& lines);
// The lines the connection takes, as Mirav gives them: the PASSWORD line decrypted when it holds
// an "mrv1:" secret (EConfigError when this installation's key cannot read it).
QStringList ConnectionLines(const QStringList& lines);

// ---- Job kinds -------------------------------------------------------------------------------

enum class TJobAction {
    Stop,          // "#"
    FiscalPrinter, // "C", "R", "F", "M", "X", "G": this program drives no fiscal printer
    PrintOnly,     // "N", "Ñ", "P", and NFC-e kinds with FILA_SOIMPRIME "S" or "E"
    IssueNfce,     // the NFC-e kinds otherwise
    Unknown        // consumed without effect
};
bool IsNfceKind(const QString& kind); // "E", "Ë", "e", "ê", "Ê", "O", "Ô"
TJobAction ActionOf(const QString& kind, const QString& soImprime);
// After an issue: "E" prints the NFC-e receipt, "Ë" prints nothing, the others the sale receipt.
enum class TAfterIssue { NfceReceipt, Nothing, SaleReceipt };
TAfterIssue AfterIssue(const QString& kind);
// Pending jobs deleted unrun at start-up: every kind but an NFC-e issue.
bool DeletedAtStartup(const QString& kind, const QString& soImprime);
// "NENHUMA" in a printer column means no printer.
bool NoPrinter(const QString& printer);

// ---- Shared server -----------------------------------------------------------------------------

struct TCertificate {
    QString Cnpj;
    rtl::TDateTime Expiry = 0;
};
// The checks made on the share folder "\\server\rivurudi\mirav\nfe\"; replaceable by tests.
struct TShareProbe {
    std::function<bool(const QString& folder)> FolderExists;
    std::function<bool(const QString& folder)> WriteAndRemove; // a scratch file written and removed
};
TShareProbe RealShareProbe();
QString ShareFolder(const QString& server); // "\\" + server + "\rivurudi\mirav\nfe\"
// True only when every check holds: a loaded certificate of the company's CNPJ (digits) not
// expired today, a server that is not LOCALHOST, not empty (embedded) and not this computer,
// and a share folder that exists and takes a file.
bool SharedServer(const std::optional<TCertificate>& certificate, const QString& companyCnpj, rtl::TDateTime today,
                  const QString& server, const QString& computerName, const TShareProbe& probe = RealShareProbe());

// ---- Files ---------------------------------------------------------------------------------

// The two lines of an error file: the message upper-cased, then "FILA - " and the message; secrets
// blanked in both.
QStringList QueueErrorLines(const QString& message);
// "c:\rivurudi\erros\" + date digits + "-" + time digits (+ "-2", "-3" ... for a later error of
// the same second) + ".txt".
QString QueueErrorFileName(rtl::TDateTime now, int sequence = 1);
// Writes the error file under the first free name of this second; returns its local path.
QString WriteQueueErrorFile(const QString& message, rtl::TDateTime now = rtl::Now());

// "c:\rivurudi\logs\fila.log": one line per job.
QString JobLogFile();
QString JobLogLine(rtl::TDateTime now, int key, int sale, const QString& kind, const QString& outcome);
void AppendJobLog(const QString& line);
// "c:\rivurudi\logs\fila-estado.txt": one line per tray state change of this run ("4 GERANDO").
QString StateFile();
void ResetStateFile();
void AppendState(int index, const QString& hint);

} // namespace fila
