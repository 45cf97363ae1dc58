#pragma once
// TRERuZuze: the mail component of the Rvd infrastructure pack (namespace rvd), SMTP over libcurl.
// SSL = implicit TLS (smtps), TLS = STARTTLS required; with both off the connection upgrades to
// TLS when the server offers it, and a login (user or password) needs that upgrade: the send
// fails rather than give the password in clear, unless AllowPlainTextLogin (a local server's
// setting, off by default). TLS always verifies the peer (CABundle, or the system store) and
// needs version 1.2 or later. The password never reaches a log line or an error text. Every
// header value goes on one line: line breaks in names, subject and extra headers become blanks.

#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace rvd {

enum class TMailCharset { UTF_8, ISO_8859_1 };

struct TMailAddress {
    QString Address;
    QString Name;
};

struct TMailAttachment {
    QString FileName; // file on disk (read when sending), or empty for in-memory data
    QString Name;     // name shown in the mail; default: the file's name
    QByteArray Data;  // in-memory content when FileName is empty
};

// Progress steps reported through OnMailProcess (0 start ... 11 sent).
enum TMailStatus {
    pmsStartProcess = 0,
    pmsConfigHeaders = 1,
    pmsConfigBody = 2,
    pmsLoginSMTP = 3,
    pmsStartSends = 4,
    pmsSendTo = 5,
    pmsSendCC = 6,
    pmsSendBCC = 7,
    pmsSendReplyTo = 8,
    pmsSendData = 9,
    pmsLogoutSMTP = 10,
    pmsDone = 11
};

// Raised by a synchronous Send that fails; the message carries the server's reply when any.
class EMailException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TRERuZuze {
public:
    TRERuZuze();
    ~TRERuZuze();
    TRERuZuze(const TRERuZuze&);
    TRERuZuze& operator=(const TRERuZuze&);

    // Connection
    QString Host;
    QString Port = QStringLiteral("25"); // text, as settings files hold it
    QString Username;
    QString Password;
    bool SSL = false;                 // implicit TLS
    bool TLS = false;                 // STARTTLS
    QString CABundle;                 // CA file; empty = the system's store
    bool AllowPlainTextLogin = false; // login without TLS, for a local server only
    int Attempts = 1;                 // tries per send (at least 1)
    int TimeOutSeconds = 60;
    void SetSSL(bool v) { SSL = v; }
    void SetTLS(bool v) { TLS = v; }

    // Message
    QString From;
    QString FromName;
    QString Subject;
    bool IsHTML = false;
    QStringList Body;    // the message text: HTML when IsHTML, else plain text
    QStringList AltBody; // plain alternative of an HTML body (ignored when empty)
    TMailCharset CharSet = TMailCharset::UTF_8;
    QList<TMailAddress> To, CC, BCC, ReplyTo;
    QList<TMailAttachment> Attachments;
    QStringList Headers; // extra "Name: value" lines

    void AddAddress(const QString& address, const QString& name = QString());
    void AddCC(const QString& address, const QString& name = QString());
    void AddBCC(const QString& address, const QString& name = QString());
    void AddReplyTo(const QString& address, const QString& name = QString());
    void AddAttachment(const QString& fileName, const QString& name = QString());
    void AddAttachment(const QByteArray& data, const QString& name);
    void ClearAddresses(); // To, CC, BCC, ReplyTo
    void ClearAttachments();
    void Clear(); // recipients, subject, bodies, headers and attachments

    // Events. In a background send they run on the sending thread.
    std::function<void(TMailStatus)> OnMailProcess;
    std::function<void()> OnAfterMailProcess;
    std::function<void(const QString& error)> OnMailException;
    std::function<void(const QString& line)> OnLog; // SMTP dialogue, credentials masked

    // Synchronous send: raises EMailException (an rtl::Exception) on failure.
    // Asynchronous send (useThread): copies the message, returns at once; failures go to
    // OnMailException. WaitForBackgroundSends lets the program finish them before it ends.
    void Send(bool useThread = false);
    static bool WaitForBackgroundSends(int timeoutMs);

    // The message as it goes on the wire (for the tests and for saving a copy).
    QByteArray BuildMessage() const;
    QString LastError() const { return lastError_; }

private:
    QString lastError_;
    void SendNow(bool raise);
};

} // namespace rvd
