#pragma once
// An SMTP sink on loopback for one message: plain SMTP without login. It can refuse the
// recipient, and it can hold its answer to the message until the test releases it.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <mutex>
#include <thread>

class TSmtpSink {
public:
    enum TMode { Accept, RefuseRecipient };

    explicit TSmtpSink(TMode mode = Accept, bool holdAnswer = false) : mode_(mode), hold_(holdAnswer)
    {
        std::promise<quint16> port;
        auto ready = port.get_future();
        thread_ = std::thread([this, p = std::move(port)]() mutable { Run(std::move(p)); });
        port_ = ready.get();
    }
    ~TSmtpSink()
    {
        Release();
        thread_.join();
    }

    quint16 Port() const { return port_; }
    // Lets a held answer go.
    void Release()
    {
        std::lock_guard l(m_);
        if (!released_) {
            released_ = true;
            release_.set_value();
        }
    }
    QByteArray Data()
    {
        std::lock_guard l(m_);
        return data_;
    }
    // True once the whole message has arrived (before a held answer is given).
    bool Received()
    {
        std::lock_guard l(m_);
        return !data_.isEmpty();
    }

    static constexpr const char* RefusalText = "550 5.1.1 Caixa postal inexistente";

private:
    static QByteArray ReadLine(QTcpSocket& s)
    {
        while (!s.canReadLine())
            if (!s.waitForReadyRead(10000)) return QByteArray();
        return s.readLine().trimmed();
    }
    static void Say(QTcpSocket& s, const QByteArray& line)
    {
        s.write(line + "\r\n");
        s.waitForBytesWritten(5000);
    }

    void Run(std::promise<quint16> port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        if (!server.waitForNewConnection(20000)) return;
        QTcpSocket* s = server.nextPendingConnection();
        Say(*s, "220 sink.test ESMTP pronto");
        for (;;) {
            const QByteArray line = ReadLine(*s);
            if (line.isEmpty()) break;
            const QByteArray cmd = line.toUpper();
            if (cmd.startsWith("EHLO")) {
                Say(*s, "250-sink.test");
                Say(*s, "250 8BITMIME");
            } else if (cmd.startsWith("MAIL FROM:")) {
                Say(*s, "250 OK");
            } else if (cmd.startsWith("RCPT TO:")) {
                Say(*s, mode_ == RefuseRecipient ? QByteArray(RefusalText) : QByteArray("250 OK"));
            } else if (cmd == "DATA") {
                Say(*s, "354 Envie os dados");
                QByteArray body;
                while (!body.endsWith("\r\n.\r\n")) {
                    if (!s->waitForReadyRead(10000) && s->bytesAvailable() == 0) break;
                    body += s->readAll();
                }
                body.chop(5);
                body.replace("\r\n..", "\r\n.");
                {
                    std::lock_guard l(m_);
                    data_ = body;
                }
                if (hold_) released_future_.wait_for(std::chrono::seconds(20));
                Say(*s, "250 2.0.0 Aceito");
            } else if (cmd == "QUIT") {
                Say(*s, "221 Tchau");
                break;
            } else {
                Say(*s, "502 Comando desconhecido");
            }
        }
        s->disconnectFromHost();
        delete s;
    }

    TMode mode_;
    bool hold_;
    quint16 port_ = 0;
    std::thread thread_;
    std::mutex m_;
    QByteArray data_;
    std::promise<void> release_;
    std::shared_future<void> released_future_ = release_.get_future().share();
    bool released_ = false;
};
