#pragma once
// The terminals of the parallel-port switch without widgets: per terminal its input and output
// state (key reading with the escape rule, masked input on the display, the printer and serial
// queues), the start of all terminals, the once-a-second refresh, and the ordering dialogue that
// one pass runs on every terminal, ending in an order written through VendaMobile. The program's
// settings are read here too.

#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;
namespace devices {
class TTerminalSwitch;
}

namespace ventrax {

constexpr int kTerminals = 32;
constexpr uint8_t kEnter = 13, kCancel = 127, kBackspace = 8, kEscape = 92, kScaleRequest = 0x05;
// What an input cancelled at its first position leaves as its text.
inline QString CancelMark() { return QString(QChar(kCancel)); }
// The mask of the scale's answer: its end code 3.
inline QString ScaleMask() { return QString(QChar(3)); }

// The states of the dialogue.
enum TDialogueState {
    stWelcome = 0,
    stAskComanda = 1,
    stComanda = 2,
    stAskMesa = 3,
    stMesa = 5,
    stAskProduct = 6,
    stProduct = 7,
    stAskQuantity = 8,
    stQuantity = 9,
    stAskWeight = 10,
    stWeight = 11,
    stSend = 12,
    stWait = 99
};

struct TTerminalRecord {
    // Input and output.
    bool InputRunning = false;
    QString Mask;
    int Cursor = 1; // position in the mask of the next character, from 1
    QString Text;   // ISO-8859-1 characters
    uint8_t EscapeStep = 0;
    uint8_t HeldCode = 0;
    QByteArray PrintQueue;
    int PrintEnd = 1, PrintNext = 1;
    QByteArray SerialQueue;
    int SerialEnd = 1, SerialNext = 1;
    int State = 0, NextState = 0;
    uint8_t Countdown = 0;
    // The order being entered.
    QString Comanda, Mesa;
    int Produto = -1;
    QString Nome, Unidade;
    rtl::Currency Preco;
    QString PesoChave, PesoDigitos; // of a weighed-item barcode
    QString Quantidade;
    uint8_t Itens = 0;
    int PesoEspera = 0;
};

// An item entered and not yet sent, as the pending list keeps it: the quantity part ("1" for a
// typed quantity longer than 8 characters) and the price in its shortest decimal form.
struct TEnteredItem {
    int Terminal = 0;
    QString Quantidade;
    int Produto = 0;
    QString Preco; // "12,5"
};
// The item as one line of text: "3 Quantidade: 2 Codigo: 17 Valor: 12,5".
QString ItemLine(const TEnteredItem& item);

// The quantity a weighed-item barcode's six digits propose: "BL" counts the first five, any other
// unit reads the six as ten-thousandths; "########0.000" with the decimal comma.
QString WeighedQuantity(const QString& digits, const QString& unit);

class TTerminals {
public:
    explicit TTerminals(devices::TTerminalSwitch& terminalSwitch);

    std::array<TTerminalRecord, kTerminals> T;
    bool Started = false;              // the terminals-started flag
    std::vector<TEnteredItem> Pending; // items of every terminal, in order of entry
    TDatabase* Database = nullptr;     // lookups and orders
    // Messages for the operator (the switch not answering).
    std::function<void(const QString& message)> ShowMessage;
    // A terminal's step that failed (a send, undone whole), with its cause, for the program's log.
    std::function<void(int terminal, const QString& cause)> SendFailed;

    // Output, the texts as ISO-8859-1.
    void TerminalDisplay(int terminal, const QString& text);
    void TerminalEcho(int terminal, uint8_t code);
    void TerminalPosCur(int terminal, int a, int b);
    void TerminalClear(int terminal);

    uint8_t ReadTerminalKey(int terminal);
    void BeginTerminalInput(int terminal, const QString& mask);
    bool StepTerminalInput(int terminal);
    void AlignDecimalInput(int terminal);
    void QueueSerialOut(int terminal, const QByteArray& bytes);
    void FlushPrintOut(int terminal);
    void FlushSerialOut(int terminal);
    static constexpr int kBytesPerFlush = 30;
    static constexpr int kRefusalsPerFlush = 50;

    // ConfigLpt with the port read as hexadecimal and the time-out as decimal (EConvertError on a
    // text that is not a number, before anything is called), then every terminal reset.
    void StartTerminals(const QString& portText, const QString& timeoutText);
    // The refresh tick: countdowns lowered; one reaching 0 ends the input and moves to the next state.
    void RefreshTick();
    // One dialogue step on every terminal, 0 to 31. An error on one terminal is its own.
    void Pass();
    void Step(int terminal);
    // "Sistema Desativado!" on every terminal, when they were started.
    void Farewell();
    // The switch's Dll_Close.
    void Close();

    static constexpr int kWeightPasses = 250;
    static const QString kConfigFalseMessage;

private:
    bool Flush(int terminal, QByteArray& queue, int& end, int& next, bool printer);
    void Send(int terminal);
    void FailSend(int terminal, const QString& cause);
    void LookUp(int terminal, const QString& text);
    void AddItem(int terminal, bool lengthRule);
    void RemovePending(int terminal);
    devices::TTerminalSwitch& switch_;
};

// ---- Settings -------------------------------------------------------------------------------
// HKEY_LOCAL_MACHINE\Software\Mirav\Ventrax of the data root's registry file:
//   Servidor   the database server's address; empty: the database file is opened on this machine
//   Banco      the database's path; empty: the data root's dados/MIRAV.FDB
//   Usuario    empty: the data layer's default user
//   Senha      kept encrypted with the installation's key (a clear value is encrypted at its
//              first reading); empty: none
//   Comutadora "SIMULADOR", or the file of the switch's library
struct TVentraxSettings {
    QStringList DatabaseParams; // the connection's parameter lines
    QString Switch;
};
QString SettingsKey(); // "Software\Mirav\Ventrax"
// Raises rtl::Exception when a stored password cannot be read with this installation's key.
TVentraxSettings ReadVentraxSettings();
// The switch the settings name; raises rtl::Exception with the reason when there is none.
bool IsSimulatedSwitch(const QString& setting);
std::unique_ptr<devices::TTerminalSwitch> OpenSwitch(const QString& setting);
// The simulator's socket under the data root.
QString SimulatorSocketPath();

} // namespace ventrax
