/*
 * Asks a scale for one weight over a serial line, decodes the answer, and can also play the
 * scale's side on a pseudo-terminal. SetActive comes first and opens either a serial port or a
 * device link; a reading needs the serial port. ReadWeight then gathers bytes until an answer is
 * complete, and DecodeAnswer turns them into kilograms or a state code for the callback. The
 * simulator answers from a worker thread, which shares its state with the caller through a mutex
 * and atomics.
 */
#include "platform/devices/Scale.h"

#include "platform/rtl/SysUtils.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPort>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace devices {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kEnq = 0x05;

} // namespace

TScale::TScale(TPortOpener opener) : opener_(std::move(opener)) {}

// Does nothing when the scale is already inactive.
TScale::~TScale() { SetActive(false); }

bool TScale::ModelByName(const QString& name, TScaleModel& model)
{
    static const std::pair<const char*, TScaleModel> models[] = {{"FILIZOLA", balFilizola},     {"TOLEDO", balToledo},
                                                                 {"TOLEDO2180", balToledo2180}, {"URANO", balUrano},
                                                                 {"LUCASTEC", balLucastec},     {"MAGNA", balMagna}};
    // The whole name must match after trimming and upper-casing: " toledo2180 " gives
    // balToledo2180, not balToledo.
    const QString n = name.trimmed().toUpper();
    for (const auto& [text, m] : models)
        if (n == QLatin1String(text)) {
            model = m;
            return true;
        }
    return false;
}

double TScale::DecodeAnswer(const QByteArray& answer)
{
    // Bytes ahead of the STX are skipped, so line noise before a frame does no harm to it.
    const int stx = answer.indexOf(kStx);
    if (stx >= 0) {
        const QByteArray body = answer.mid(stx + 1, 5);
        if (body == "IIIII") return scOscillating;
        if (body == "NNNNN") return scNegative;
        if (body == "SSSSS") return scOverweight;
        bool ok = false;
        const int tens = body.toInt(&ok);
        // The digits count hundredths of a kilogram: "00125" is 125 / 100.0 = 1.25 kg. A body that
        // is not a number is reported as an oscillating scale, so the caller gets a code instead
        // of a false zero.
        return ok ? tens / 100.0 : double(scOscillating);
    }
    if (answer.startsWith("PESO")) {
        bool ok = false;
        const double kg =
            QString::fromLatin1(answer.mid(4)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? kg : double(scOscillating);
    }
    return scOscillating;
}

void TScale::SetActive(bool on)
{
    // Repeating the current state is a no-op, so a changed Port or BaudRate takes effect only
    // after the scale is deactivated and activated again.
    if (on == Active()) return;
    if (!on) {
        if (serial_) serial_->close();
        serial_.reset();
        if (link_) link_->Close();
        link_.reset();
        return;
    }
    TPortTarget target;
    try {
        target = ResolvePort(Port);
    } catch (const rtl::Exception& e) {
        // Puts the common "not connected" text before the resolver's reason, so callers see one
        // form of message for a bad port name too.
        throw rtl::Exception(QStringLiteral("Balança não conectada. ") + e.Message());
    }
    if (target.kind != TPortKind::Serial) {
        // For a target that is not serial, link_ alone makes the scale active, and ReadWeight then
        // returns false at once.
        link_ = OpenDevicePort(opener_, Port, QStringLiteral("Balança não conectada. "));
        return;
    }
    if (!QFileInfo::exists(target.path))
        throw rtl::Exception(
            QStringLiteral("Balança não conectada. A porta \"%1\" (%2) não foi encontrada.").arg(Port, target.path));
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(target.path);
    if (!port->open(QIODevice::ReadWrite))
        throw rtl::Exception(QStringLiteral("Balança não conectada. Não foi possível abrir a porta \"%1\".").arg(Port));
    // A BaudRate of zero or less falls back to the speed that came with the resolved port.
    port->setBaudRate(BaudRate > 0 ? BaudRate : target.baudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // Stored only once open and configured; a throw above leaves the scale inactive and the local
    // port is destroyed.
    serial_ = std::move(port);
}

bool TScale::ReadWeight(int timeoutMs)
{
    if (!Active()) throw rtl::Exception(QStringLiteral("A balança não está ativa."));
    if (!serial_) return false; // a port that only takes bytes gives no answer
    // Drops bytes left from an earlier exchange, which could otherwise be taken for the answer to
    // this request.
    serial_->clear();
    serial_->write(QByteArray(1, kEnq));
    serial_->waitForBytesWritten(timeoutMs);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The limit covers the whole answer, not each chunk: with 500 ms allowed and 120 ms gone,
        // the next wait is at most 380 ms.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) return false;
        if (!serial_->waitForReadyRead(int(left))) {
            // When the wait ends with some bytes in hand, they go on to be decoded; with none the
            // reading fails.
            if (!answer.isEmpty()) break;
            return false;
        }
        answer += serial_->readAll();
        const int stx = answer.indexOf(kStx);
        // An STX frame ends at the first ETX after its STX, while a "PESO" answer has no ETX and
        // ends at CR or LF. Either may arrive in several pieces, so the test looks at everything
        // gathered so far.
        if ((stx >= 0 && answer.indexOf(kEtx, stx) > stx) || answer.endsWith('\r') || answer.endsWith('\n')) break;
    }
    const double weight = DecodeAnswer(answer);
    // Runs inside ReadWeight, before it returns, and also for state codes; true means an answer
    // came, not that it holds a weight.
    if (OnLePeso) OnLePeso(weight, QString::fromLatin1(answer));
    return true;
}

// ---- Simulator ---------------------------------------------------------------------------------------

struct TScaleSimulator::TState {
    // The simulator holds both ends of the pseudo-terminal: the worker uses the master, and the
    // open slave keeps the line up between openings by a TScale.
    int master = -1, slave = -1;
    std::mutex lock;
    QByteArray answer;
    bool silent = false;
    std::atomic<int> requests{0};
    std::atomic<bool> stop{false};
    std::thread worker;
};

TScaleSimulator::TScaleSimulator() : state_(std::make_unique<TState>())
{
    char name[128] = {0};
    if (openpty(&state_->master, &state_->slave, name, nullptr, nullptr) != 0)
        throw rtl::Exception(QStringLiteral("Não foi possível criar o terminal da balança simulada."));
    // Raw mode turns off echo, line buffering and CR/LF translation, which would alter the frames
    // or hold them back.
    termios raw{};
    tcgetattr(state_->slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(state_->slave, TCSANOW, &raw);
    slavePath_ = QString::fromLocal8Bit(name);
    TState* s = state_.get();
    s->worker = std::thread([s] {
        while (!s->stop) {
            pollfd p{s->master, POLLIN, 0};
            // The 50 ms limit lets the loop see the stop flag even when no request comes.
            if (poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN)) continue;
            char buffer[64];
            const ssize_t n = read(s->master, buffer, sizeof buffer);
            if (n <= 0) continue;
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] != kEnq) continue;
                // Counted before the silent check, so unanswered requests show in Requests too.
                ++s->requests;
                QByteArray reply;
                {
                    std::lock_guard<std::mutex> g(s->lock);
                    if (s->silent) continue;
                    // Copied under the lock and written after it is released, so a slow write does
                    // not block SetAnswer.
                    reply = s->answer;
                }
                if (!reply.isEmpty() && write(s->master, reply.constData(), size_t(reply.size())) < 0) break;
            }
        }
    });
}

TScaleSimulator::~TScaleSimulator()
{
    // The order matters: the worker uses the state and the master descriptor until it is joined,
    // so closing and freeing come after.
    state_->stop = true;
    if (state_->worker.joinable()) state_->worker.join();
    if (state_->slave >= 0) close(state_->slave);
    if (state_->master >= 0) close(state_->master);
}

void TScaleSimulator::SetAnswer(const QByteArray& answer)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->answer = answer;
}

void TScaleSimulator::SetSilent(bool on)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->silent = on;
}

int TScaleSimulator::Requests() const { return state_->requests; }

QByteArray TScaleSimulator::WeightFrame(double kilograms)
{
    // 1.25 kg gives 125, padded to "00125", which DecodeAnswer reads back as 1.25. Five digits
    // hold up to 999.99 kg.
    return kStx + QByteArray::number(qRound(kilograms * 100)).rightJustified(5, '0') + kEtx;
}

QByteArray TScaleSimulator::PesoAnswer(double kilograms)
{
    return "PESO " + QString::number(kilograms, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')).toLatin1() + "\r";
}

QByteArray TScaleSimulator::StatusFrame(TScaleCode code)
{
    switch (code) {
    // QByteArray(1, kStx) is needed here: a char plus a string literal would be pointer
    // arithmetic, not joining.
    case scOverweight: return QByteArray(1, kStx) + "SSSSS" + kEtx;
    case scNegative: return QByteArray(1, kStx) + "NNNNN" + kEtx;
    case scOscillating: return QByteArray(1, kStx) + "IIIII" + kEtx;
    case scNoLoad: break;
    }
    // No load is an ordinary frame of zeros, which decodes to 0, the value of scNoLoad.
    return QByteArray(1, kStx) + "00000" + kEtx;
}

} // namespace devices
