#pragma once
// The "8X" turnstile controller on the network: a TCP peer that speaks framed texts. A frame is
// STX, the text's length (low byte, high byte), the text in Windows-1252, a check byte (the XOR
// of the text bytes and both length bytes) and ETX. TClienteGPRS is the station's client;
// TTurnstile8xSimulator is a controller on loopback for the tests.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace devices {

// The longest text a frame may carry; a longer announced length is a broken frame.
constexpr int kTurnstileLongestText = 1024;

// The frame of a text; raises rtl::Exception when the text is longer than kTurnstileLongestText.
QByteArray BuildTurnstileFrame(const QString& text);

// Reassembles frames from a byte stream: frames split over reads wait for their rest, frames
// joined in one read come out one by one, and a frame with a wrong check byte, a length above
// kTurnstileLongestText or no ETX is dropped, as are bytes before an STX.
class TTurnstileFrameDecoder {
public:
    // The texts of the frames completed by these bytes, in order.
    QStringList Feed(const QByteArray& bytes);
    void Reset();
    int DroppedFrames() const { return droppedFrames_; }
    int SkippedBytes() const { return skippedBytes_; }
    // Bytes waiting for the rest of their frame.
    int Pending() const { return int(buffer_.size()); }

private:
    QByteArray buffer_;
    int droppedFrames_ = 0;
    int skippedBytes_ = 0;
};

// The station's client of the controller. Events arrive on the main thread.
class TClienteGPRS : public QObject {
public:
    explicit TClienteGPRS(QObject* owner = nullptr);
    ~TClienteGPRS() override;

    // Where it connects: the station's settings, nothing else.
    QString Host;
    int Port = 0;

    // Starts a non-blocking connection to Host:Port (true), or closes it (false). Raises
    // rtl::Exception when the address or the port is not usable.
    void SetActive(bool on);
    bool Active() const;
    bool Connected() const;
    // Sends the text's frame; raises rtl::Exception when not connected or the write fails.
    void Send(const QString& text);

    std::function<void()> OnConnect;
    std::function<void()> OnDisconnect;
    // One call per complete frame received.
    std::function<void(const QString& text)> OnFrame;

    const TTurnstileFrameDecoder& Decoder() const { return decoder_; }

private:
    void Read();
    QTcpSocket* socket_;
    TTurnstileFrameDecoder decoder_;
    bool active_ = false;
};

// A controller on 127.0.0.1 for the tests: it accepts one client, sends scripted texts or raw
// bytes, and keeps the texts it received. Waits run the event loop until their condition holds.
class TTurnstile8xSimulator : public QObject {
public:
    // Listens on a free port of the loopback address; raises rtl::Exception when it cannot.
    TTurnstile8xSimulator();
    ~TTurnstile8xSimulator() override;
    int Port() const;

    bool WaitConnected(int ms = 5000);
    bool Connected() const;
    void SendText(const QString& text);
    void SendRaw(const QByteArray& bytes);
    // Every text received, in order.
    QStringList Received() const { return received_; }
    // Waits until at least count texts were received.
    bool WaitReceived(int count, int ms = 5000);
    void ClearReceived() { received_.clear(); }

private:
    std::unique_ptr<QTcpServer> server_;
    QTcpSocket* peer_ = nullptr;
    TTurnstileFrameDecoder decoder_;
    QStringList received_;
};

} // namespace devices
