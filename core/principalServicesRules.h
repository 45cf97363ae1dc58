#pragma once
// Pure routines of the main window's program-wide services: activity-log records and key
// tokens, error-file names and contents, the mapping of unhandled exceptions to the messages
// shown, the cash-drawer decision, the dashboard statements and the fiscal XML folders.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace PrincipalServicesRules {

// ---- Activity log --------------------------------------------------------------------------

// "<" form HH:MM:SS login ">" (the blank and login left out when nobody is logged in).
QString FormRecord(const QString& formName, rtl::TDateTime now, const QString& userLogin);
QString MessageRecord(const QString& text); // "((" text "))"
QString ControlRecord(const QString& name); // "{" name "}"
// The text a key-down adds to the log; windowsKeyName is used for keys the table does not list.
QString KeyToken(uint16_t vk, bool shiftHeld, bool capsLockOn, const QString& windowsKeyName = QString());
// Whether the key's token ends the current line.
bool KeyEndsLine(uint16_t vk);
// c:\rivurudi\logs\ + the date's digits + ".txt".
QString ActivityLogFileName(rtl::TDateTime now);
// A control whose name marks it as holding a password (masked or not).
bool NamesPasswordField(const QString& name);
// The widget property (true) that marks an entry whose keys stay out of the log as a password
// field's do, whatever its name.
inline constexpr char kPasswordEntryProperty[] = "miravPasswordEntry";

// ---- Error files ---------------------------------------------------------------------------

// c:\rivurudi\erros\ + form + "-" + date digits + "-" + time digits + ".txt"; a later error
// of the same screen and second (sequence 2, 3, ...) adds "-" + sequence before ".txt".
QString ErrorFileName(const QString& formName, rtl::TDateTime now, int sequence = 1);
// Focus requests on hidden or disabled controls are neither filed nor shown.
bool IsIgnoredFocusError(const QString& message);
// form " - " upper-cased message, one line per message line, secrets blanked out.
QStringList ErrorFileLines(const QString& formName, const QString& message);
// Blanks the values of password-like "name=value" or "name: value" pairs.
QString RedactSecrets(const QString& text);

// ---- Exception mapping ---------------------------------------------------------------------

extern const QString kEditConflictText;     // "Este registro foi editado por outro usuário, ..."
extern const QString kCorruptText;          // "Banco corrompido favor avisar o suporte!"
extern const QString kRequiredText;         // "Favor Preencher os Campos Obrigatórios!"
extern const QString kUnmappedDatabaseText; // "Erro no banco de dados: ", then the engine's first line

struct TExceptionFacts {
    QString Message;
    bool ConversionError = false;
    bool DatabaseError = false;    // any database error (the engine's or the data layer's)
    bool EngineError = false;      // raised by the database engine
    bool NotNullViolation = false; // engine: a required column left empty
    bool UpdateConflict = false;   // the row changed since it was read, or a lock conflict
    bool CorruptDatabase = false;
};

// The texts shown for an unhandled exception, in order (never empty: an unknown error shows
// its own text).
QStringList ShownMessages(const TExceptionFacts& e);
// The cause of an engine error in Portuguese ("O campo NOTA_FISCAL de VENDAITEM ficou vazio."),
// from the engine's English text; empty when the text is not an engine error it knows.
QString DatabaseCause(const QString& engineMessage);

// ---- Cash drawer ---------------------------------------------------------------------------

struct TDrawerStation {
    QString DrawerPort;       // ECF_PORTAGAVETA (G)
    QString CutPort;          // ECF_PORTACORTE (C)
    QString FiscalPrinter;    // ECF_IMPRESSORA_FISCAL (F)
    QString Model;            // ECF_IMPRESSORA (M)
    QString NonFiscalPrinter; // ECF_IMPRESSORA_NFISCAL (N)
    QString NfcePrinter;      // ECF_IMPRESSORA_NFCE
};

struct TDrawerAction {
    enum TKind { Nothing, DrawerDriver, Pulse, PrinterCut, QueueJob };
    TKind Kind = Nothing;
    QString Port;    // DrawerDriver and Pulse
    QString Model;   // Pulse
    QString Printer; // PrinterCut: the NFC-e printer
};

TDrawerAction DrawerAction(const TDrawerStation& s);

// ---- Dashboard -----------------------------------------------------------------------------

struct TCounterStatement {
    QStringList Sql;
    std::vector<std::pair<QString, QVariant>> Params; // QDateTime values are timestamps
};

TCounterStatement BirthdaysOfMonth(rtl::TDateTime today);
TCounterStatement BirthdaysOfDay(rtl::TDateTime today);
TCounterStatement ReceivablesOfMonth(rtl::TDateTime now);
TCounterStatement ReceivablesOfDay(rtl::TDateTime now);
TCounterStatement ReceivablesOverdue(rtl::TDateTime now);
TCounterStatement PayablesOfMonth(rtl::TDateTime now);
TCounterStatement PayablesOfDay(rtl::TDateTime now);
TCounterStatement PayablesOverdue(rtl::TDateTime now);
TCounterStatement ExpiringWithin20Days(rtl::TDateTime today);
TCounterStatement Expired(rtl::TDateTime today);
QString ExpiringHint(int count);
QString ExpiredHint(int count);

// ---- Fiscal XML folders --------------------------------------------------------------------

struct TXmlPaths {
    bool NfeSepararPorCNPJ = false, NfeSepararPorModelo = false;
    std::optional<bool> CteSepararPorCNPJ; // unset: left as it is
    QString NfePathSalvar, NfePathNFe, NfePathInu;
    QString CtePathCTe, CtePathEvento, CtePathSalvar, CtePathInu;
    QString MdfePathMDFe, MdfePathEvento, MdfePathSalvar;
};

TXmlPaths XmlPaths(int separarCnpj);

// ---- NFC-e receipt -------------------------------------------------------------------------

enum class TNfceReceipt { ManagerPrint, LeftToQueue, ManagerForBrowser, ReceiptReport };
TNfceReceipt NfceReceiptStep(bool managerRequest, bool browserRequest, const QString& nonFiscalPrinter);
// A printer setting that names a printer (not empty and not "NENHUMA").
bool PrinterSet(const QString& printer);

} // namespace PrincipalServicesRules
