#pragma once
// An SMTP sink on loopback for the mail tests, and readers of the message it received: header
// values, RFC 2047 words, and the parts of a multipart body.

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace smtpsink {

struct SinkOptions {
    // With no user the sink offers no login (plain SMTP).
    QString user{}, password{};
    QByteArray mechanisms = "PLAIN LOGIN";
    bool refuseRecipient = false;
    // The answer to the message waits for Release(), so a test can look at the sender meanwhile.
    bool holdAnswer = false;
    // How many connections the sink takes, one after the other (one message each).
    int connections = 1;
    // How long the sink waits for each connection (a journey's program mails late in its run).
    int acceptTimeoutMs = 20000;
    // PEM certificate and key: the sink speaks SMTP over implicit TLS (smtps) with them.
    QString tlsCertificate = {};
    QString tlsKey = {};
};

// An SMTP sink on loopback (one connection unless told more): plain SMTP, AUTH PLAIN and LOGIN,
// one account.
class SmtpSink {
public:
    SmtpSink(QString user, QString password, QByteArray mechanisms = "PLAIN LOGIN")
        : SmtpSink(SinkOptions{std::move(user), std::move(password), std::move(mechanisms)})
    {
    }
    explicit SmtpSink(SinkOptions options) : o_(std::move(options))
    {
        std::promise<quint16> port;
        auto ready = port.get_future();
        thread_ = std::thread([this, p = std::move(port)]() mutable { Run(std::move(p)); });
        port_ = ready.get();
    }
    ~SmtpSink()
    {
        Release();
        thread_.join();
    }

    static constexpr const char* RefusalText = "550 5.1.1 Caixa postal inexistente";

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
    // True once the whole message has arrived (before a held answer is given).
    bool Received()
    {
        std::lock_guard l(m_);
        return !data_.isEmpty();
    }
    QByteArray Data()
    {
        std::lock_guard l(m_);
        return data_;
    }
    // Every message received, in order (Data() is the last).
    QList<QByteArray> Messages()
    {
        std::lock_guard l(m_);
        return messages_;
    }
    QStringList Recipients()
    {
        std::lock_guard l(m_);
        return rcpt_;
    }
    QString MailFrom()
    {
        std::lock_guard l(m_);
        return from_;
    }
    bool LoggedIn()
    {
        std::lock_guard l(m_);
        return loggedIn_;
    }
    // Over TLS: whether the handshake of the last connection completed, and why it did not.
    bool Encrypted()
    {
        std::lock_guard l(m_);
        return encrypted_;
    }
    QString TlsError()
    {
        std::lock_guard l(m_);
        return tlsError_;
    }

private:
    SinkOptions o_;
    quint16 port_ = 0;
    std::thread thread_;
    std::mutex m_;
    QByteArray data_;
    QList<QByteArray> messages_;
    QStringList rcpt_;
    QString from_;
    bool loggedIn_ = false;
    bool encrypted_ = false;
    QString tlsError_;
    std::promise<void> release_;
    std::shared_future<void> releasedFuture_ = release_.get_future().share();
    bool released_ = false;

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
    bool Check(const QString& u, const QString& p)
    {
        const bool ok = !o_.user.isEmpty() && u == o_.user && p == o_.password;
        if (ok) {
            std::lock_guard l(m_);
            loggedIn_ = true;
        }
        return ok;
    }

    // Accepts TLS connections when given a certificate.
    class Server : public QTcpServer {
    public:
        QSslCertificate certificate;
        QSslKey key;

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            if (certificate.isNull()) return QTcpServer::incomingConnection(descriptor);
            auto* s = new QSslSocket(this);
            s->setSocketDescriptor(descriptor);
            s->setLocalCertificate(certificate);
            s->setPrivateKey(key);
            s->startServerEncryption();
            addPendingConnection(s);
        }
    };
    static QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void Run(std::promise<quint16> port)
    {
        Server server;
        if (!o_.tlsCertificate.isEmpty()) {
            server.certificate = QSslCertificate(ReadFile(o_.tlsCertificate));
            server.key = QSslKey(ReadFile(o_.tlsKey), QSsl::Rsa);
        }
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        for (int c = 0; c < o_.connections; ++c) {
            // Clients that connected together were all accepted by one wait: take those first.
            if (!server.hasPendingConnections() && !server.waitForNewConnection(o_.acceptTimeoutMs)) return;
            QTcpSocket* s = server.nextPendingConnection();
            if (auto* tls = qobject_cast<QSslSocket*>(s)) {
                if (!tls->waitForEncrypted(10000)) {
                    std::lock_guard l(m_);
                    tlsError_ = tls->errorString();
                    continue;
                }
                std::lock_guard l(m_);
                encrypted_ = true;
            }
            Serve(s);
        }
    }

    void Serve(QTcpSocket* s)
    {
        Say(*s, "220 sink.test ESMTP pronto");
        for (;;) {
            const QByteArray line = ReadLine(*s);
            if (line.isEmpty()) break;
            const QByteArray cmd = line.toUpper();
            if (cmd.startsWith("EHLO")) {
                Say(*s, "250-sink.test");
                if (!o_.user.isEmpty()) Say(*s, "250-AUTH " + o_.mechanisms);
                Say(*s, "250 8BITMIME");
            } else if (cmd.startsWith("AUTH PLAIN")) {
                QByteArray b64 = line.mid(10).trimmed();
                if (b64.isEmpty()) {
                    Say(*s, "334 ");
                    b64 = ReadLine(*s);
                }
                const QList<QByteArray> parts = QByteArray::fromBase64(b64).split('\0');
                const bool ok = parts.size() == 3 && Check(QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]));
                Say(*s, ok ? "235 2.7.0 Autenticado" : "535 5.7.8 Credenciais recusadas pelo servidor");
            } else if (cmd.startsWith("AUTH LOGIN")) {
                QByteArray u = line.mid(10).trimmed();
                if (u.isEmpty()) {
                    Say(*s, "334 VXNlcm5hbWU6");
                    u = ReadLine(*s);
                }
                Say(*s, "334 UGFzc3dvcmQ6");
                const QByteArray p = ReadLine(*s);
                const bool ok =
                    Check(QString::fromUtf8(QByteArray::fromBase64(u)), QString::fromUtf8(QByteArray::fromBase64(p)));
                Say(*s, ok ? "235 2.7.0 Autenticado" : "535 5.7.8 Credenciais recusadas pelo servidor");
            } else if (cmd.startsWith("MAIL FROM:")) {
                {
                    std::lock_guard l(m_);
                    from_ = QString::fromUtf8(line.mid(10));
                }
                Say(*s, "250 OK");
            } else if (cmd.startsWith("RCPT TO:")) {
                {
                    std::lock_guard l(m_);
                    rcpt_ << QString::fromUtf8(line.mid(8));
                }
                Say(*s, o_.refuseRecipient ? QByteArray(RefusalText) : QByteArray("250 OK"));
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
                    messages_ << body;
                }
                if (o_.holdAnswer) releasedFuture_.wait_for(std::chrono::seconds(20));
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
};

// Header value, with folded lines joined.
inline QString Header(const QByteArray& msg, const QByteArray& name)
{
    const int end = msg.indexOf("\r\n\r\n");
    const QString head = QString::fromLatin1(msg.left(end)).replace(QRegularExpression("\r\n[ \t]+"), " ");
    for (const QString& line : head.split("\r\n"))
        if (line.startsWith(QString::fromLatin1(name) + ":", Qt::CaseInsensitive))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

// Decodes RFC 2047 B words of UTF-8 or ISO-8859-1.
inline QString DecodeWords(const QString& s)
{
    static const QRegularExpression word("=\\?([^?]+)\\?B\\?([^?]*)\\?=(?:\\s+(?==\\?))?",
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    int last = 0;
    auto it = word.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
        out += m.captured(1).toUpper() == "UTF-8" ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

struct Part {
    QByteArray headers;
    QByteArray body;
};

// Parts of a multipart body (one level), by the boundary of its Content-Type.
inline QList<Part> Parts(const QByteArray& entity)
{
    const QString ct = Header(entity, "Content-Type");
    const auto m = QRegularExpression("boundary=\"([^\"]+)\"").match(ct);
    QList<Part> out;
    if (!m.hasMatch()) return out;
    const QByteArray delim = "--" + m.captured(1).toLatin1();
    QByteArray joined = entity;
    int pos = joined.indexOf(delim + "\r\n");
    while (pos >= 0) {
        const int start = pos + delim.size() + 2;
        const int next = joined.indexOf("\r\n" + delim, start);
        if (next < 0) break;
        const QByteArray p = joined.mid(start, next - start);
        const int sep = p.indexOf("\r\n\r\n");
        out.append({p.left(sep + 2), p.mid(sep + 4)});
        pos = joined.indexOf(delim + "\r\n", next + 2);
    }
    return out;
}

inline QString PartHeader(const Part& p, const QByteArray& name) { return Header(p.headers + "\r\n", name); }

} // namespace smtpsink
