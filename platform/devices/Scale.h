#pragma once
// The scale driver: model, serial settings and one reading at a time. Activating it opens its
// port; a reading sends the request, waits for the answer up to a time-out and reports it through
// OnLePeso with the weight in kilograms, or a negative code for the scale's state.

#include "platform/devices/Ports.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace devices {

enum TScaleModel { balFilizola, balToledo, balToledo2180, balUrano, balLucastec, balMagna };

// The weight codes of a reading that carries no weight.
enum TScaleCode { scOverweight = -10, scNegative = -2, scOscillating = -1, scNoLoad = 0 };

class TScale {
public:
    explicit TScale(TPortOpener opener = DefaultPortOpener());
    ~TScale();
    TScale(const TScale&) = delete;
    TScale& operator=(const TScale&) = delete;

    TScaleModel Model = balFilizola;
    QString Port = QStringLiteral("COM1");
    int ReadInterval = 400;  // ms
    int BaudRate = 9600;     // 8 data bits, no parity, 1 stop bit, no handshake
    bool Monitoring = false; // continuous reading is not offered
    // A reading: the weight (negative codes for scale states) and the raw answer.
    std::function<void(double weight, const QString& answer)> OnLePeso;

    // The model of a station row's name; false (model left) for an unknown name.
    static bool ModelByName(const QString& name, TScaleModel& model);
    // The weight an answer carries: an STX frame of five digits in tens of grams, or "PESO n,nnn";
    // the status frames IIIII, NNNNN and SSSSS and a zero weight give the codes.
    static double DecodeAnswer(const QByteArray& answer);

    bool Active() const { return serial_ != nullptr || link_ != nullptr; }
    // Throws rtl::Exception ("Balança não conectada. ...") when the port cannot be opened.
    void SetActive(bool on);
    // Requests one weight and waits for it; false when nothing arrived in time. Throws when the
    // scale is not active.
    bool ReadWeight(int timeoutMs);

private:
    TPortOpener opener_;
    std::unique_ptr<TDevicePort> link_;
    std::unique_ptr<QSerialPort> serial_;
};

// A scale on a pseudo-terminal: SlavePath() is the serial line a TScale opens; each request
// (ENQ) is answered with Answer, or with nothing while Silent is set. Runs on its own thread.
class TScaleSimulator {
public:
    TScaleSimulator();
    ~TScaleSimulator();
    TScaleSimulator(const TScaleSimulator&) = delete;
    TScaleSimulator& operator=(const TScaleSimulator&) = delete;

    QString SlavePath() const { return slavePath_; }
    void SetAnswer(const QByteArray& answer);
    void SetSilent(bool on);
    int Requests() const;

    // The answer forms: a weight in an STX frame, the "PESO" answer, a status frame.
    static QByteArray WeightFrame(double kilograms);
    static QByteArray PesoAnswer(double kilograms);
    static QByteArray StatusFrame(TScaleCode code);

private:
    struct TState;
    std::unique_ptr<TState> state_;
    QString slavePath_;
};

} // namespace devices
