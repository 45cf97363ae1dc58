#pragma once
// The parallel-port switch of the waiters' microterminals (up to 32 terminals, numbered 0 to 31,
// each a keypad, a two-line display, a printer and a serial port): the nine calls of its vendor
// library, a simulator that tests and a demonstration drive, and a loader of a shared library
// that exposes the same calls for a real switch.
//
// The library's C interface, as the loader looks it up:
//   int           ConfigLpt(int port, int timeout);             nonzero: the switch is ready
//   unsigned char Dll_Get(unsigned char terminal);              next byte, 0 when none waits
//   void          Dll_Display(unsigned char terminal, const char* text);  zero-terminated
//   void          Dll_Echo(unsigned char terminal, unsigned char c);      8 steps back one place
//   void          Dll_Clear(unsigned char terminal);
//   void          Dll_PosCur(unsigned char terminal, int a, int b);
//   int           Dll_Print(unsigned char terminal, unsigned char b);     nonzero: accepted
//   int           Dll_Serial(unsigned char terminal, unsigned char b);    nonzero: accepted
//   void          Dll_Close(void);
// Texts are 8-bit ISO-8859-1 bytes with CR LF line breaks.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace devices {

class TTerminalSwitch {
public:
    static constexpr int kTerminals = 32;
    virtual ~TTerminalSwitch() = default;
    virtual bool ConfigLpt(int port, int timeout) = 0;
    virtual uint8_t Dll_Get(uint8_t terminal) = 0;
    virtual void Dll_Display(uint8_t terminal, const QByteArray& text) = 0;
    virtual void Dll_Echo(uint8_t terminal, uint8_t c) = 0;
    virtual void Dll_Clear(uint8_t terminal) = 0;
    virtual void Dll_PosCur(uint8_t terminal, int a, int b) = 0;
    virtual bool Dll_Print(uint8_t terminal, uint8_t b) = 0;
    virtual bool Dll_Serial(uint8_t terminal, uint8_t b) = 0;
    virtual void Dll_Close() = 0;
};

// Simulated terminals. Each has a queue of the bytes Dll_Get hands out (keys and what its serial
// port receives), a display kept as text, and a printer and a serial port that accept or refuse
// each byte offered as scripted. Its scale answers the request byte 0x05, once it is accepted on
// the serial port, with 2, the weight digits and 3 after a given number of polls.
class TSimulatedSwitch : public TTerminalSwitch {
public:
    bool ConfigLpt(int port, int timeout) override;
    uint8_t Dll_Get(uint8_t terminal) override;
    void Dll_Display(uint8_t terminal, const QByteArray& text) override;
    void Dll_Echo(uint8_t terminal, uint8_t c) override;
    void Dll_Clear(uint8_t terminal) override;
    void Dll_PosCur(uint8_t terminal, int a, int b) override;
    bool Dll_Print(uint8_t terminal, uint8_t b) override;
    bool Dll_Serial(uint8_t terminal, uint8_t b) override;
    void Dll_Close() override;

    // ---- Scripting -------------------------------------------------------------------------
    bool ConfigResult = true;
    int ConfigPort = -1, ConfigTimeout = -1; // the last ConfigLpt's arguments
    bool Closed = false;
    // Bytes as they arrive, one per Dll_Get.
    void PushKeys(int terminal, const QByteArray& keys);
    void PushKey(int terminal, uint8_t key) { PushKeys(terminal, QByteArray(1, char(key))); }
    // A byte in the escaped form: 92, then its high half, then its low half.
    void PushEscaped(int terminal, uint8_t byte);
    int PendingKeys(int terminal) const;
    // The next `count` bytes offered are refused; -1: every byte from now on. 0 accepts again.
    void RefusePrinter(int terminal, int count);
    void RefuseSerial(int terminal, int count);
    // The scale of the terminal: its answer comes `polls` polls (Dll_Get calls) after the first
    // request accepted since the last answer; -1: it never answers.
    void SetScale(int terminal, const QByteArray& weightDigits, int polls);

    // ---- Reading ---------------------------------------------------------------------------
    // The display as lines: its text split at CR LF; empty after Dll_Clear. Dll_PosCur starts a
    // new line unless the current one is still empty.
    QStringList DisplayLines(int terminal) const;
    QByteArray DisplayBytes(int terminal) const;
    QByteArray Printed(int terminal) const;   // bytes the printer accepted
    QByteArray SerialOut(int terminal) const; // bytes the serial port accepted
    int PrintOffers(int terminal) const;      // bytes offered to the printer, accepted or not
    int ClearCount(int terminal) const;
    // Dll_PosCur's arguments, last first; (0, 0) when never called.
    QPair<int, int> LastPosCur(int terminal) const;
    // The calls made, oldest first, as "Dll_Clear(3)"; a Dll_Get that found nothing is left
    // out. The oldest are dropped past kTranscriptKept.
    static constexpr int kTranscriptKept = 20000;
    const std::deque<QString>& Transcript() const { return transcript_; }
    void ClearTranscript() { transcript_.clear(); }
    static bool ValidTerminal(int terminal) { return terminal >= 0 && terminal < kTerminals; }

private:
    struct Terminal {
        QByteArray keys;
        QByteArray display;
        QByteArray printed, serial;
        int printOffers = 0;
        int refusePrinter = 0, refuseSerial = 0;
        int clears = 0;
        QPair<int, int> posCur{0, 0};
        QByteArray weight;
        int scalePolls = -1;     // polls the scale waits before answering; -1 never
        int scaleCountdown = -1; // polls left of a pending request; -1 none
    };
    Terminal& At(int terminal);
    const Terminal& At(int terminal) const;
    void Log(const QString& call);
    static bool Offer(int& refuse);
    std::array<Terminal, kTerminals> terminals_;
    std::deque<QString> transcript_;
};

// A switch library loaded from a file (QLibrary); Load raises rtl::Exception naming the file
// and the call that is missing.
class TLibrarySwitch : public TTerminalSwitch {
public:
    explicit TLibrarySwitch(const QString& fileName);
    ~TLibrarySwitch() override;
    bool ConfigLpt(int port, int timeout) override;
    uint8_t Dll_Get(uint8_t terminal) override;
    void Dll_Display(uint8_t terminal, const QByteArray& text) override;
    void Dll_Echo(uint8_t terminal, uint8_t c) override;
    void Dll_Clear(uint8_t terminal) override;
    void Dll_PosCur(uint8_t terminal, int a, int b) override;
    bool Dll_Print(uint8_t terminal, uint8_t b) override;
    bool Dll_Serial(uint8_t terminal, uint8_t b) override;
    void Dll_Close() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace devices
