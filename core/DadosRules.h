#pragma once
// Pure routines of the main data module: the configuration file's connection lines, the station
// options they carry, the fiscal series and the open-cash statement. Nothing here touches a
// form or the database.

#include <QString>
#include <QStringList>

namespace DadosRules {

// Station options read from the option lines of the configuration file. The main data module
// keeps them as its own fields (TdadosF derives from this).
struct TStationOptions {
    bool ActivityLogOn = false;
    bool TwoCopies = false;
    bool ServiceNumberPanel = false;
    bool ServiceNumberTicket = false;
    bool ShowMarkerImage = false;
    bool SinglePrinter = false;
    bool SinglePrinterPos = false;
    bool NoTicketPrint = false;
    bool TicketPerGroup = false;
    bool NoTurnstile = false;
    bool NoTables = false;
    bool NoOpenSales = false;
    bool HideValues = false;
    bool StartAsQuote = false;
    bool WeightLabel = false;
    bool NoItemConfirm = false;
    bool OpenPosAtStart = false;
    bool PerRegisterCash = false;
    bool PlateLookup = false;
    bool TicketPerTicket = false;
    bool TicketWithoutValue = false;
    bool PriceCheckExport = false;
    int TablesPerRegister = 0;
    bool GateEntry = false; // SOMESA: fingerprint customers need a bill opened at the gate
    int F7PrintLayout = 0;
    double NfeLimit = 0;
    int FiscalSeries = 0;
    int DepartmentCode = 0;
    // The number of the CONFIG.INI line "DEPARTAMENTO" alone (0 without one).
    int StationDepartment = 0;
};

// What the option lines give besides the station options.
struct TOptionLineTexts {
    QString RegisterField; // digits of the last NR_CAIXA line
    bool HasRegisterLine = false;
    QString Fone1, Fone2;
};

// Reads every option line but the first. Resets NfeLimit, F7PrintLayout, NoTables and
// ActivityLogOn to zero and FiscalSeries to 1 first; the other options keep their values.
// A value that must be a number and is not raises rtl::EConvertError.
void ReadOptionLines(const QStringList& lines, TStationOptions& options, TOptionLineTexts& texts);
// One line on its own (for the table of cases).
void ApplyOptionLine(const QString& line, TStationOptions& options, TOptionLineTexts& texts);

// SERVER NAME of the connection lines: the first such line after the first line, value from
// the 13th character, upper-cased; the host is the part before the first ":".
struct TServerName {
    QString ServerName;
    QString ServerHost;
    QString RawValue; // as written, for building local paths
};
TServerName ParseServerName(const QStringList& lines);

// The PASSWORD line of the connection lines ("PASSWORD=...", any case, blanks before "=").
bool IsPasswordLine(const QString& line);
// The file's bytes with its first PASSWORD line replaced by "PASSWORD=" + value; every other
// byte (encoding, line ends, the other lines) stays. The bytes as given when there is none.
QByteArray WithPasswordLine(const QByteArray& file, const QString& value);

// Entries of the company chooser in file mode: "EMPRESA=" lines, the file's last line excluded.
QStringList CompanyEntries(const QStringList& lines);
// File of a chooser position: 0 CONFIG.INI, 1 CONFIG2.INI ... 4 CONFIG5.INI; empty otherwise.
QString ConfigFileForPosition(int position);
// The optional company files whose presence brings up the chooser.
QStringList ChooserConfigFiles(); // CONFIG2.INI .. CONFIG5.INI

// Configuration series, replaced by the station's series when above 0, and by 920 when the
// company's CNPJ holds 11 digits (an individual's CPF).
int FiscalSeriesFor(int configSeries, int stationSeries, const QString& companyCnpj);

// The open-cash statement with :pUsuario and :pCaixa. Without perRegisterCash the user's open
// period on any register counts.
QStringList CaixaAbertoSql(bool perRegisterCash);

// Folder of the fingerprint templates: the database file's folder cut off, then one more
// level, with a trailing separator; a "LOCALHOST:" prefix is dropped; another server's path
// becomes its share ("\\host\...", without a "/port"). Empty when the name holds no folder or
// the host is no plain host name (see ShareHost).
QString FingerprintFolder(const QString& serverNameValue);

// The server's host as a share host: the part before "/port", or empty unless it is a plain host
// name (letters, digits, '-', '_', '.'; not "." or ".."), so a share name built from it stays a share.
QString ShareHost(const QString& serverHost);

} // namespace DadosRules
