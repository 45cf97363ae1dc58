/*
 * Speaks the turnstile's framed text protocol over TCP, both as the station's client and as a
 * loopback controller for tests. BuildTurnstileFrame makes the outgoing bytes for both sides, and
 * both pass whatever they receive to a TTurnstileFrameDecoder, which keeps partial frames between
 * reads and finds its way back after broken ones. The client reports through its callbacks, while
 * the simulator stores received texts and offers waits that run the event loop. Sockets work
 * through signals here, so nothing is received unless an event loop runs.
 */
#include "platform/devices/Turnstile8x.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace devices {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// The length bytes are part of the check. For "AB", 0x41 ^ 0x42 is 0x03, and with the length bytes
// 0x02 and 0x00 the result is 0x01.
quint8 CheckByte(const char* text, int length, quint8 low, quint8 high)
{
    quint8 x = 0;
    for (int i = 0; i < length; ++i) x ^= quint8(text[i]);
    return quint8(x ^ low ^ high);
}

// Runs the event loop until done() holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    // done() is tested before the clock, so a condition that already holds gives true even with ms
    // at 0. Other handlers of the program run inside this wait as well.
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace

QByteArray BuildTurnstileFrame(const QString& text)
{
    // The limit and the length field count converted bytes, not QString characters, so the
    // conversion comes first.
    const QByteArray bytes = rvd::NativeStringToAnsi(text);
    if (bytes.size() > kTurnstileLongestText)
        throw rtl::Exception(QStringLiteral("Texto longo demais para a catraca (%1 caracteres).").arg(bytes.size()));
    const quint8 low = quint8(bytes.size() & 0xFF);
    const quint8 high = quint8((bytes.size() >> 8) & 0xFF);
    // "AB" becomes 02 02 00 41 42 01 03: STX, length 2, the text, the check byte and ETX. Five
    // bytes surround the text.
    QByteArray frame;
    frame.reserve(bytes.size() + 5);
    frame.append(kStx);
    frame.append(char(low));
    frame.append(char(high));
    frame.append(bytes);
    frame.append(char(CheckByte(bytes.constData(), int(bytes.size()), low, high)));
    frame.append(kEtx);
    return frame;
}

QStringList TTurnstileFrameDecoder::Feed(const QByteArray& bytes)
{
    // Bytes are added to what the last call left over. Because announced lengths are limited, no
    // more than 1028 bytes can still be waiting when the loop ends.
    buffer_.append(bytes);
    QStringList texts;
    for (;;) {
        const qsizetype stx = buffer_.indexOf(kStx);
        if (stx < 0) {
            skippedBytes_ += int(buffer_.size());
            buffer_.clear();
            break;
        }
        if (stx > 0) {
            skippedBytes_ += int(stx);
            buffer_.remove(0, stx);
        }
        if (buffer_.size() < 3) break;
        // The casts matter where char is signed: a length byte of 0x80 or more would otherwise
        // turn negative and spoil the sum.
        const quint8 low = quint8(buffer_[1]);
        const quint8 high = quint8(buffer_[2]);
        const int length = low | (high << 8);
        if (length > kTurnstileLongestText) {
            // Not a frame head: look for the next STX.
            ++droppedFrames_;
            buffer_.remove(0, 1);
            continue;
        }
        if (buffer_.size() < length + 5) break;
        const char* text = buffer_.constData() + 3;
        // After a bad frame just its STX is removed, since a good frame may begin within its
        // bytes. One broken frame can therefore count twice: 02 02 00 41 42 FF 03 fails its check,
        // then the second 02 announces 16640 bytes and is dropped too, and the last five bytes are
        // skipped.
        if (quint8(buffer_[3 + length]) != CheckByte(text, length, low, high) || buffer_[4 + length] != kEtx) {
            ++droppedFrames_;
            buffer_.remove(0, 1);
            continue;
        }
        // text points into buffer_, so the copy has to be made before the frame is removed.
        texts << rvd::AnsiToNativeString(QByteArray(text, length));
        buffer_.remove(0, length + 5);
    }
    return texts;
}

void TTurnstileFrameDecoder::Reset()
{
    buffer_.clear();
    droppedFrames_ = 0;
    skippedBytes_ = 0;
}

// ---- Client -------------------------------------------------------------------------------------

TClienteGPRS::TClienteGPRS(QObject* owner) : QObject(owner), socket_(new QTcpSocket(this))
{
    QObject::connect(socket_, &QTcpSocket::connected, this, [this] {
        if (OnConnect) OnConnect();
    });
    QObject::connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (OnDisconnect) OnDisconnect();
    });
    QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { Read(); });
}

TClienteGPRS::~TClienteGPRS()
{
    // The callbacks are cleared before the abort, because closing the socket can emit disconnected
    // and call into an owner that is itself being destroyed.
    OnConnect = nullptr;
    OnDisconnect = nullptr;
    OnFrame = nullptr;
    socket_->abort();
}

void TClienteGPRS::SetActive(bool on)
{
    if (!on) {
        // The flag falls before the abort, so an OnDisconnect handler that asks Active() already
        // sees false.
        active_ = false;
        socket_->abort();
        decoder_.Reset();
        return;
    }
    const QString host = Host.trimmed();
    // Host and port are checked before the old connection is touched: a bad setting raises and
    // leaves the current link and active_ as they were.
    if (host.isEmpty()) throw rtl::Exception(QStringLiteral("Endereço da catraca não configurado."));
    if (Port <= 0 || Port > 65535) throw rtl::Exception(QStringLiteral("Porta da catraca inválida: %1.").arg(Port));
    socket_->abort();
    // Half a frame from the previous connection must not join the first bytes of the new one.
    decoder_.Reset();
    active_ = true;
    socket_->connectToHost(host, quint16(Port));
}

// Tells what was asked for by SetActive, not the state of the link: it stays true after the
// controller hangs up.
bool TClienteGPRS::Active() const { return active_; }

bool TClienteGPRS::Connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

void TClienteGPRS::Send(const QString& text)
{
    // The frame is built first, so a text that is too long raises that error even without a
    // connection.
    const QByteArray frame = BuildTurnstileFrame(text);
    if (!Connected()) throw rtl::Exception(QStringLiteral("Catraca não conectada."));
    if (socket_->write(frame) != frame.size())
        throw rtl::Exception(QStringLiteral("Falha ao enviar: %1").arg(socket_->errorString()));
    socket_->flush();
}

void TClienteGPRS::Read()
{
    // All frames of the read are decoded before the first callback, so a handler that calls
    // SetActive(false) still gets the texts left in this batch.
    const QStringList texts = decoder_.Feed(socket_->readAll());
    for (const QString& t : texts)
        if (OnFrame) OnFrame(t);
}

// ---- Simulator ----------------------------------------------------------------------------------

TTurnstile8xSimulator::TTurnstile8xSimulator() : server_(std::make_unique<QTcpServer>())
{
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw rtl::Exception(QStringLiteral("Simulador da catraca: %1").arg(server_->errorString()));
    QObject::connect(server_.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            // One client at a time: a second is cut off at once, and the first keeps its
            // connection. When the first leaves, peer_ becomes null and another may come.
            if (peer_) {
                s->abort();
                s->deleteLater();
                continue;
            }
            peer_ = s;
            QObject::connect(s, &QTcpSocket::readyRead, this, [this] {
                if (peer_) received_ << decoder_.Feed(peer_->readAll());
            });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                if (peer_ == s) peer_ = nullptr;
                s->deleteLater();
            });
        }
    });
}

TTurnstile8xSimulator::~TTurnstile8xSimulator()
{
    if (peer_) {
        // The handlers are detached first, so that the abort does not run them on an object being
        // destroyed.
        peer_->disconnect(this);
        peer_->abort();
    }
    server_->close();
}

int TTurnstile8xSimulator::Port() const { return server_->serverPort(); }

bool TTurnstile8xSimulator::Connected() const { return peer_ && peer_->state() == QAbstractSocket::ConnectedState; }

bool TTurnstile8xSimulator::WaitConnected(int ms)
{
    return WaitFor([this] { return Connected(); }, ms);
}

void TTurnstile8xSimulator::SendText(const QString& text) { SendRaw(BuildTurnstileFrame(text)); }

// Sends bytes as they are, which lets a test deliver broken, split or joined frames.
void TTurnstile8xSimulator::SendRaw(const QByteArray& bytes)
{
    if (!Connected()) throw rtl::Exception(QStringLiteral("Simulador da catraca sem cliente."));
    peer_->write(bytes);
    peer_->flush();
}

bool TTurnstile8xSimulator::WaitReceived(int count, int ms)
{
    // The count covers what was received since the last ClearReceived, not since this call.
    return WaitFor([this, count] { return received_.size() >= count; }, ms);
}

} // namespace devices
