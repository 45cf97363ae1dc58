/*
 * Gathers the decisions and the file work that the job cycle relies on: reading the configuration
 * lines, sorting job kinds into actions, testing the server's share, and writing the error, log
 * and state files. ActionOf and DeletedAtStartup share IsNfceKind, so a kind added there changes
 * both. Bad configuration and an error file that cannot be created raise exceptions, while a log
 * or state file that cannot be opened is passed over.
 */
#include "programs/fila/FilaRules.h"

#include "core/DadosRules.h"
#include "core/principalServicesRules.h"
#include "platform/rtl/Classes.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace fila {

namespace {

// Only the line is folded to upper case, so key must be given in upper case. A line with leading
// blanks does not match.
bool Starts(const QString& line, const QString& key) { return line.left(key.size()).toUpper() == key; }

// A whole number from the characters first..last (1-based) of the line.
int WholeNumber(const QString& line, int first, int last, const QString& key)
{
    bool ok = false;
    // For SERIE=12 with first 7 and last 16 this is mid(6, 10), which gives "12". A line that ends
    // before the value gives an empty text, which fails the conversion and raises.
    const int value = line.mid(first - 1, last - first + 1).trimmed().toInt(&ok);
    if (!ok)
        throw EConfigError(QStringLiteral("CONFIG.INI com a linha %1 inválida (\"%2\"): informe um número inteiro")
                               .arg(key, line.trimmed()));
    return value;
}

// Keeps ASCII digits only, so values written with and without punctuation compare equal: 12.345-6
// becomes 123456.
QString Digits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

} // namespace

void ApplyConfigLine(const QString& line, TConfig& config)
{
    // The tests are independent of one another, and when a key appears twice the later line wins.
    if (Starts(line, QStringLiteral("CAIXADECONTA")))
        config.Caixadeconta = WholeNumber(line, 14, 23, QStringLiteral("CAIXADECONTA"));
    if (Starts(line, QStringLiteral("DUASVIAS=SIM"))) config.DuasVias = true;
    // Both spellings are five characters long, so the value starts at column 7 in either.
    if (Starts(line, QStringLiteral("SERIE")) || Starts(line, QStringLiteral("SÉRIE")))
        config.Serie = WholeNumber(line, 7, 16, QStringLiteral("SERIE"));
    if (Starts(line, QStringLiteral("SENHAATENDIMENTO=SIM"))) config.SenhaAtendimento = true;
    if (Starts(line, QStringLiteral("NR_CAIXA"))) {
        // Takes the digits from anywhere after the key, so "NR_CAIXA = 003" gives 003.
        // HasRegisterLine lets ReadConfig tell a missing line from one without a number.
        config.NumerodoCaixa = Digits(line.mid(8));
        config.HasRegisterLine = true;
    }
}

TConfig ReadConfig(const QStringList& lines)
{
    TConfig config;
    // The first line is not read as a setting; ParseServerName still gets the whole list.
    for (int i = 1; i < lines.size(); ++i) ApplyConfigLine(lines[i], config);
    const DadosRules::TServerName server = DadosRules::ParseServerName(lines);
    config.CaminhoBanco = server.ServerName;
    config.NomeComputador = server.ServerHost;
    if (!config.HasRegisterLine)
        throw EConfigError(QStringLiteral("CONFIG.INI sem a linha NR_CAIXA: informe o número do caixa"));
    if (config.NumerodoCaixa.isEmpty())
        throw EConfigError(QStringLiteral("CONFIG.INI com a linha NR_CAIXA sem número: informe o número do caixa"));
    bool ok = false;
    // Only digits can be left at this point, so a failed conversion means a number above the int
    // range, 2147483647.
    config.NumerodoCaixa.toInt(&ok);
    if (!ok) throw EConfigError(QStringLiteral("CONFIG.INI com um número de caixa grande demais na linha NR_CAIXA"));
    return config;
}

// Returns the same lines in the same order, with one possible change: the first password line is
// decrypted if its value is encrypted. Later password lines pass through as they are.
QStringList ConnectionLines(const QStringList& lines)
{
    QStringList out;
    bool passwordSeen = false;
    for (const QString& line : lines) {
        if (passwordSeen || !DadosRules::IsPasswordLine(line)) {
            out << line;
            continue;
        }
        passwordSeen = true;
        // Cut at the first equals sign, so a value that contains one itself stays whole.
        const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (!rvd::IsEncryptedSecret(value)) {
            out << line;
            continue;
        }
        bool ok = false;
        const QString plain = rvd::DecryptSecret(value, &ok);
        if (!ok)
            throw EConfigError(QStringLiteral("A senha do banco de dados em CONFIG.INI não pode ser lida com a chave "
                                              "desta instalação."));
        out << QStringLiteral("PASSWORD=") + plain;
    }
    return out;
}

// ---- Job kinds -------------------------------------------------------------------------------

bool IsNfceKind(const QString& kind)
{
    // The match is exact and case-sensitive: "e" is in the list, "o" is not.
    static const QStringList kinds = {QStringLiteral("E"), QStringLiteral("Ë"), QStringLiteral("e"),
                                      QStringLiteral("ê"), QStringLiteral("Ê"), QStringLiteral("O"),
                                      QStringLiteral("Ô")};
    return kinds.contains(kind);
}

TJobAction ActionOf(const QString& kind, const QString& soImprime)
{
    if (kind == QLatin1String("#")) return TJobAction::Stop;
    static const QStringList fiscal = {QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("F"),
                                       QStringLiteral("M"), QStringLiteral("X"), QStringLiteral("G")};
    if (fiscal.contains(kind)) return TJobAction::FiscalPrinter;
    if (kind == QLatin1String("N") || kind == QStringLiteral("Ñ") || kind == QLatin1String("P"))
        return TJobAction::PrintOnly;
    // Kind "E" with SoImprime "S" or "E" only prints; with an empty or any other text it is
    // issued.
    if (IsNfceKind(kind))
        return soImprime == QLatin1String("S") || soImprime == QLatin1String("E") ? TJobAction::PrintOnly
                                                                                  : TJobAction::IssueNfce;
    return TJobAction::Unknown;
}

TAfterIssue AfterIssue(const QString& kind)
{
    if (kind == QLatin1String("E")) return TAfterIssue::NfceReceipt;
    if (kind == QStringLiteral("Ë")) return TAfterIssue::Nothing;
    // The comparisons above are exact, so "e", "Ê" and "O" come here and get the sale's receipt.
    return TAfterIssue::SaleReceipt;
}

bool DeletedAtStartup(const QString& kind, const QString& soImprime)
{
    // Only an NFC-e kind with a blank SoImprime is kept; unknown kinds are deleted as well.
    return !(IsNfceKind(kind) && soImprime.trimmed().isEmpty());
}

// An empty name is not NENHUMA, so without a ReceiptPrinter hook the queue goes on as if there
// were a printer.
bool NoPrinter(const QString& printer) { return printer.trimmed().toUpper() == QLatin1String("NENHUMA"); }

// ---- Shared server -----------------------------------------------------------------------------

TShareProbe RealShareProbe()
{
    TShareProbe probe;
    probe.FolderExists = [](const QString& folder) { return win::DirectoryExists(folder); };
    probe.WriteAndRemove = [](const QString& folder) {
        const QString local = win::MapPath(folder);
        if (local.isEmpty()) return false;
        QString name;
        {
            QTemporaryFile file(QDir(local).filePath(QStringLiteral("fila-XXXXXX.tmp")));
            // With automatic removal off, the deletion is a step of its own whose result counts:
            // the folder has to allow deleting as well as writing.
            file.setAutoRemove(false);
            if (!file.open()) return false;
            name = file.fileName();
            const bool written = file.write("fila\r\n") == 6 && file.flush();
            file.close();
            if (!written) {
                QFile::remove(name);
                return false;
            }
        }
        return QFile::remove(name) && !QFileInfo::exists(name);
    };
    return probe;
}

QString ShareFolder(const QString& server)
{
    return QStringLiteral("\\\\") + server + QStringLiteral("\\rivurudi\\mirav\\nfe\\");
}

bool SharedServer(const std::optional<TCertificate>& certificate, const QString& companyCnpj, rtl::TDateTime today,
                  const QString& server, const QString& computerName, const TShareProbe& probe)
{
    // The tests on values come first, so the network folder is touched only when certificate,
    // company and host all fit.
    if (!certificate) return false;
    const QString cnpj = Digits(certificate->Cnpj);
    if (cnpj.isEmpty() || cnpj != Digits(companyCnpj)) return false;
    // DateOf drops the time of day, so the certificate still counts on its expiry date and fails
    // from the day after.
    if (rtl::DateOf(today) > certificate->Expiry) return false;
    const QString host = server.trimmed().toUpper();
    if (host.isEmpty() || host == QLatin1String("LOCALHOST")) return false;
    // When the database is on this very computer, there is no other machine to share with.
    if (host == computerName.trimmed().toUpper()) return false;
    const QString folder = ShareFolder(host);
    return probe.FolderExists(folder) && probe.WriteAndRemove(folder);
}

// ---- Files ---------------------------------------------------------------------------------

QStringList QueueErrorLines(const QString& message)
{
    // Redaction comes first because both lines are built from its result.
    const QString text = PrincipalServicesRules::RedactSecrets(message);
    return {text.toUpper(), QStringLiteral("FILA - ") + text};
}

QString QueueErrorFileName(rtl::TDateTime now, int sequence)
{
    // The main window's name without a screen: the folder, then the date digits directly.
    QString name = PrincipalServicesRules::ErrorFileName(QString(), now, sequence);
    name.replace(QStringLiteral("\\erros\\-"), QStringLiteral("\\erros\\"));
    return name;
}

QString WriteQueueErrorFile(const QString& message, rtl::TDateTime now)
{
    win::MapFolder(QStringLiteral("c:\\rivurudi\\erros"));
    QString path;
    for (int sequence = 1;; ++sequence) {
        path = win::MapFileForWriting(QueueErrorFileName(now, sequence));
        QFile file(path);
        // A new file only, so a later error of the same second never overwrites an earlier one.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.write(rtl::EncodeText(rtl::Text(QueueErrorLines(message)), rtl::TEncoding::UTF8));
            return path;
        }
        // A taken name leads to the next sequence number. If the open failed and no such file
        // exists, another number would not help, so it raises at once; the search also ends after
        // number 1000.
        if (!QFileInfo::exists(path) || sequence > 999)
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo de erro %1").arg(path));
    }
}

namespace {
void AppendLine(const QString& windowsName, const QString& line)
{
    QFile file(win::MapFileForWriting(windowsName));
    // A file that cannot be opened is skipped silently, so a log line cannot make a job fail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write((line + QStringLiteral("\r\n")).toUtf8());
}
} // namespace

QString JobLogFile() { return QStringLiteral("c:\\rivurudi\\logs\\fila.log"); }

QString JobLogLine(rtl::TDateTime now, int key, int sale, const QString& kind, const QString& outcome)
{
    // In this format nn stands for the minutes, while mm is the month.
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), now) + QStringLiteral(" | pedido ") +
           QString::number(key) + QStringLiteral(" | venda ") + QString::number(sale) + QStringLiteral(" | tipo ") +
           kind + QStringLiteral(" | ") + outcome;
}

void AppendJobLog(const QString& line) { AppendLine(JobLogFile(), line); }

QString StateFile() { return QStringLiteral("c:\\rivurudi\\logs\\fila-estado.txt"); }

// The result is ignored, so a state file that does not exist yet is no error.
void ResetStateFile() { QFile::remove(win::MapPath(StateFile())); }

void AppendState(int index, const QString& hint)
{
    // State 4 with the working hint gives the line "4 GERANDO".
    AppendLine(StateFile(), QString::number(index) + QLatin1Char(' ') + hint);
}

} // namespace fila
