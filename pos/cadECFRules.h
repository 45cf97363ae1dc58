#pragma once
// What the station settings screen decides without a widget: a new station row's values, the
// station options of config.ini and their login flags, the card administrators' automatic NFC-e
// marks and the reload command left for the queue program.

#include "core/DadosRules.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;
class TDatabase;

namespace cadECFRules {

// ---- The station row ----------------------------------------------------------------------
// The values of every insert: the fiscal printer "NENHUMA", "CAIXA " + the number the row holds
// now, "2D" document model and series, today, "ATIVO", forced line feed, no blank lines or margin.
void InsertDefaults(TDataSet& ecf, double today);
// A station created on first opening: its number, no printers, nothing printed, drawer signal
// not inverted.
void FirstOpenDefaults(TDataSet& ecf, int registerNumber);
// Largest ECF_CODIGO and ECF_NRCAIXA + 1 (1 on an empty table).
struct TNextStation {
    int Code = 1;
    int Number = 1;
};
TNextStation NextStation(TDatabase& db);
// The ECF_CODIGO of the station with that cash-register number; -1 when there is none.
int StationCode(TDatabase& db, int registerNumber);
// The printer lists: "NENHUMA" followed by the system's printers as the printer layer gives them.
QStringList PrinterChoices(const QStringList& systemPrinters);
QStringList FiscalPorts();
QStringList CutModels();
// A bank account as "Vendas Cartão:" lists it.
QString BankAccountText(const QString& bank, const QString& agency, const QString& account);

// ---- config.ini, section CONFIG -------------------------------------------------------------
struct TConfigOptions {
    int F7 = 0;                      // 0 "CONTA", 1 "A4-1", 2 "A4-2"
    bool TicketWithoutValue = false; // FICHA_SEMVALOR
    bool TicketPerItem = false;      // FICHAPORFICHA
    bool TicketPerGroup = false;     // FICHA_GRUPO
    bool DeliveryTwoCopies = false;  // DUASVIAS
    bool ServiceNumbers = false;     // SENHA_ATENDIMENTO
    bool SpedReminder = false;       // AVISAR_SPED
    bool ClosingWithItems = false;   // CAIXA_ITENS
    QString MaxComanda;              // MAX_COMANDA, as typed
    bool SaleAfterEntry = false;     // COM_ENTRADA
    bool ActivityLog = false;        // GERAR_LOG
    bool operator==(const TConfigOptions&) const = default;
};
// The file named config.ini in the folder, whatever the case of its name on disk.
QString ConfigIniPath(const QString& folder);
TConfigOptions ReadConfig(const QString& path);
void WriteConfig(const QString& path, const TConfigOptions& options);
// The flags the login state takes at once on saving.
void ApplyToLogin(const TConfigOptions& options, DadosRules::TStationOptions& login);
QStringList F7Captions(); // in the order of TConfigOptions::F7
int F7Index(const QString& value);
QString F7Value(int index);

// ---- Card administrators -------------------------------------------------------------------
struct TCardAdmin {
    int Code = 0;
    QString TradeName;
};
// Active card administrators by FANTASIA.
QList<TCardAdmin> ActiveCardAdmins(TDatabase& db);
// Sets CLI_NFCEAUTOMATICO of each administrator to 'S' or 'N', in one transaction.
void MarkCardAdmins(TDatabase& db, const QList<int>& codes, bool automatic);
void MarkAllCardAdmins(TDatabase& db, bool automatic);
// The most administrators "Bancos NFCe" offers, and its height for 2 to 6 boxes.
constexpr int kMaxOffered = 6;
int BancoNFCeHeight(int boxes);

// ---- Closing -----------------------------------------------------------------------------
// Replaces every CAD_COMANDOS row by (1, registerNumber, "ATUALIZAR_FILA") in one transaction,
// so that a listener of "COMANDOS" always finds that one row.
void LeaveReloadCommand(TDatabase& db, const QString& registerNumber);

} // namespace cadECFRules
