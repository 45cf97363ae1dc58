#include "platform/rvd/RERuZuze.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace rvd {

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex gBackgroundMutex;
std::condition_variable gBackgroundDone;
int gBackgroundCount = 0;

QByteArray Encode(const QString& s, TMailCharset cs)
{
    if (cs == TMailCharset::UTF_8) return s.toUtf8();
    QByteArray r;
    r.reserve(s.size());
    for (QChar c : s) r += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    return r;
}

const char* CharsetName(TMailCharset cs) { return cs == TMailCharset::UTF_8 ? "UTF-8" : "ISO-8859-1"; }

bool IsPlainAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters each, split on character boundaries.
QByteArray EncodeWords(const QString& s, TMailCharset cs)
{
    QByteArray out;
    const QByteArray prefix = QByteArray("=?") + CharsetName(cs) + "?B?";
    int i = 0;
    while (i < s.size()) {
        int n = 1;
        // 45 bytes of input give 60 Base64 characters, which fits the limit with the frame.
        while (i + n < s.size() && Encode(s.mid(i, n + 1), cs).size() <= 45) ++n;
        if (s[i + n - 1].isHighSurrogate() && i + n < s.size()) ++n;
        if (!out.isEmpty()) out += "\r\n ";
        out += prefix + Encode(s.mid(i, n), cs).toBase64() + "?=";
        i += n;
    }
    return out;
}

QByteArray EncodeHeaderText(const QString& s, TMailCharset cs)
{
    if (IsPlainAscii(s)) return s.toLatin1();
    return EncodeWords(s, cs);
}

QByteArray EncodeDisplayName(const QString& name, TMailCharset cs)
{
    if (!IsPlainAscii(name)) return EncodeWords(name, cs);
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (QChar c : name)
        if (specials.contains(c)) {
            QString q = name;
            q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
            q.replace(QLatin1String("\""), QLatin1String("\\\""));
            return "\"" + q.toLatin1() + "\"";
        }
    return name.toLatin1();
}

// An address never carries line breaks or brackets into a header or an SMTP command.
QByteArray CleanAddress(const QString& address)
{
    QString r;
    for (QChar c : address.trimmed())
        if (c.unicode() >= 32 && c != QLatin1Char('<') && c != QLatin1Char('>')) r += c;
    return r.toUtf8();
}

// A header value on one line: CR and LF (alone or paired) become a blank.
QString OneLine(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return r;
}

// The domain of the sender's address for Message-ID, from the characters a domain may hold.
QByteArray MessageIdDomain(const QString& from)
{
    const QString address = QString::fromUtf8(CleanAddress(from));
    QByteArray d;
    if (address.contains(QLatin1Char('@')))
        for (QChar c : address.section(QLatin1Char('@'), -1))
            if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')))
                d += char(c.unicode());
    return d.isEmpty() ? QByteArray("localhost") : d;
}

// "Name: value" of an extra header: a field name of printable ASCII without blanks.
bool HeaderName(const QString& name)
{
    if (name.isEmpty()) return false;
    for (QChar c : name)
        if (c.unicode() <= 32 || c.unicode() >= 127 || c == QLatin1Char(':')) return false;
    return true;
}

QByteArray Mailbox(const TMailAddress& a, TMailCharset cs)
{
    const QByteArray addr = "<" + CleanAddress(a.Address) + ">";
    const QString name = OneLine(a.Name).trimmed();
    if (name.isEmpty()) return addr;
    return EncodeDisplayName(name, cs) + " " + addr;
}

QByteArray AddressHeader(const char* name, const QList<TMailAddress>& list, TMailCharset cs)
{
    if (list.isEmpty()) return QByteArray();
    QByteArray h = QByteArray(name) + ": ";
    for (int i = 0; i < list.size(); ++i) {
        if (i) h += ",\r\n ";
        h += Mailbox(list[i], cs);
    }
    return h + "\r\n";
}

QByteArray Base64Lines(const QByteArray& data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray NewBoundary(const char* kind)
{
    return QByteArray("=_mirav_") + kind + "_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

QByteArray ContentTypeFor(const QString& name)
{
    const QString ext = QFileInfo(name).suffix().toLower();
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("xml")) return "application/xml";
    if (ext == QLatin1String("zip")) return "application/zip";
    if (ext == QLatin1String("txt")) return "text/plain";
    if (ext == QLatin1String("png")) return "image/png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

QByteArray TextPart(const QString& text, bool html, TMailCharset cs)
{
    return QByteArray("Content-Type: ") + (html ? "text/html" : "text/plain") + "; charset=" + CharsetName(cs) +
           "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(Encode(text, cs));
}

QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

struct UploadState {
    QByteArray data;
    qsizetype pos = 0;
};

size_t ReadBody(char* buffer, size_t size, size_t nitems, void* userp)
{
    auto* st = static_cast<UploadState*>(userp);
    const size_t room = size * nitems;
    const size_t left = size_t(st->data.size() - st->pos);
    const size_t n = left < room ? left : room;
    memcpy(buffer, st->data.constData() + st->pos, n);
    st->pos += qsizetype(n);
    return n;
}

struct DialogueState {
    std::function<void(const QString&)> log;
    QString password;
    QStringList lastReply; // lines of the server's latest reply
    bool replyComplete = true;
    QString Mask(QString line) const
    {
        if (!password.isEmpty()) line.replace(password, QStringLiteral("***"));
        return line;
    }
};

// Client commands that may be logged as they are; anything else (credentials) is masked.
bool SafeClientLine(const QString& line)
{
    static const char* const safe[] = {"EHLO", "HELO",     "MAIL FROM", "RCPT TO", "DATA",
                                       "QUIT", "STARTTLS", "RSET",      "NOOP"};
    for (const char* s : safe)
        if (line.startsWith(QLatin1String(s), Qt::CaseInsensitive)) return true;
    return false;
}

int Debug(CURL*, curl_infotype type, char* data, size_t size, void* userp)
{
    auto* st = static_cast<DialogueState*>(userp);
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT && type != CURLINFO_TEXT) return 0;
    const QStringList lines = QString::fromUtf8(data, qsizetype(size)).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (type == CURLINFO_HEADER_IN) {
            if (st->replyComplete) st->lastReply.clear();
            st->lastReply << line;
            // "250-..." continues a reply, "250 ..." ends it.
            st->replyComplete = !(line.size() > 3 && line[3] == QLatin1Char('-'));
            if (st->log) st->log(QStringLiteral("S: ") + st->Mask(line));
        } else if (type == CURLINFO_HEADER_OUT) {
            if (st->log)
                st->log(QStringLiteral("C: ") + (SafeClientLine(line) ? st->Mask(line) : QStringLiteral("***")));
        } else if (st->log) {
            if (line.contains(QLatin1String("AUTH"), Qt::CaseInsensitive)) continue;
            st->log(QStringLiteral("* ") + st->Mask(line));
        }
    }
    return 0;
}

} // namespace

TRERuZuze::TRERuZuze() = default;
TRERuZuze::~TRERuZuze() = default;
TRERuZuze::TRERuZuze(const TRERuZuze&) = default;
TRERuZuze& TRERuZuze::operator=(const TRERuZuze&) = default;

void TRERuZuze::AddAddress(const QString& address, const QString& name) { To.append({address, name}); }
void TRERuZuze::AddCC(const QString& address, const QString& name) { CC.append({address, name}); }
void TRERuZuze::AddBCC(const QString& address, const QString& name) { BCC.append({address, name}); }
void TRERuZuze::AddReplyTo(const QString& address, const QString& name) { ReplyTo.append({address, name}); }

void TRERuZuze::AddAttachment(const QString& fileName, const QString& name)
{
    Attachments.append({fileName, name.isEmpty() ? QFileInfo(fileName).fileName() : name, {}});
}

void TRERuZuze::AddAttachment(const QByteArray& data, const QString& name)
{
    Attachments.append({QString(), name, data});
}

void TRERuZuze::ClearAddresses()
{
    To.clear();
    CC.clear();
    BCC.clear();
    ReplyTo.clear();
}

void TRERuZuze::ClearAttachments() { Attachments.clear(); }

void TRERuZuze::Clear()
{
    ClearAddresses();
    ClearAttachments();
    Subject.clear();
    Body.clear();
    AltBody.clear();
    Headers.clear();
}

QByteArray TRERuZuze::BuildMessage() const
{
    const TMailCharset cs = CharSet;
    QByteArray h;
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    h += "Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
         zone.toLatin1() + "\r\n";
    h += "From: " + Mailbox({From, FromName}, cs) + "\r\n";
    h += AddressHeader("To", To, cs);
    h += AddressHeader("Cc", CC, cs);
    h += AddressHeader("Reply-To", ReplyTo, cs);
    h += "Subject: " + EncodeHeaderText(OneLine(Subject), cs) + "\r\n";
    h += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "." +
         QByteArray::number(now.toMSecsSinceEpoch(), 36) + "@" + MessageIdDomain(From) + ">\r\n";
    h += "MIME-Version: 1.0\r\n";
    for (const QString& extra : Headers) {
        const QString line = OneLine(extra).trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString name = line.left(colon).trimmed();
        if (colon <= 0 || !HeaderName(name)) continue;
        h += name.toLatin1() + ": " + EncodeHeaderText(line.mid(colon + 1).trimmed(), cs) + "\r\n";
    }

    // The text: HTML with its plain alternative, or plain text alone.
    QByteArray text;
    const QString body = JoinLines(Body);
    const QString alt = JoinLines(AltBody);
    if (IsHTML && !alt.trimmed().isEmpty()) {
        const QByteArray b = NewBoundary("alt");
        text = "Content-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n" + "--" + b + "\r\n" +
               TextPart(alt, false, cs) + "--" + b + "\r\n" + TextPart(body, true, cs) + "--" + b + "--\r\n";
    } else {
        text = TextPart(body, IsHTML, cs);
    }

    if (Attachments.isEmpty()) return h + text;

    const QByteArray b = NewBoundary("mix");
    QByteArray m = h + "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";
    m += "--" + b + "\r\n" + text;
    for (const TMailAttachment& a : Attachments) {
        QByteArray data = a.Data;
        QString name = a.Name;
        if (!a.FileName.isEmpty()) {
            QFile f(a.FileName);
            if (!f.open(QIODevice::ReadOnly))
                throw EMailException(QStringLiteral("Anexo não encontrado: %1").arg(a.FileName));
            data = f.readAll();
            if (name.isEmpty()) name = QFileInfo(a.FileName).fileName();
        }
        name = OneLine(name);
        const QByteArray encName = IsPlainAscii(name) && !name.contains(QLatin1Char('"'))
                                       ? "\"" + name.toLatin1() + "\""
                                       : "\"" + EncodeWords(name, cs) + "\"";
        m += "--" + b + "\r\n";
        m += "Content-Type: " + ContentTypeFor(name) + "; name=" + encName + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=" + encName + "\r\n\r\n";
        m += Base64Lines(data);
    }
    m += "--" + b + "--\r\n";
    return m;
}

void TRERuZuze::Send(bool useThread)
{
    if (!useThread) {
        SendNow(true);
        if (OnAfterMailProcess) OnAfterMailProcess();
        return;
    }
    auto copy = std::make_shared<TRERuZuze>(*this);
    copy->OnAfterMailProcess = nullptr;
    {
        std::lock_guard<std::mutex> lock(gBackgroundMutex);
        ++gBackgroundCount;
    }
    std::thread([copy] {
        try {
            copy->SendNow(false);
        } catch (...) {
            // SendNow(false) reports its errors through OnMailException and LastError, not by throwing.
        }
        std::lock_guard<std::mutex> lock(gBackgroundMutex);
        --gBackgroundCount;
        gBackgroundDone.notify_all();
    }).detach();
    // The message now belongs to the sending thread; the caller may clear or reuse this one.
    if (OnAfterMailProcess) OnAfterMailProcess();
}

bool TRERuZuze::WaitForBackgroundSends(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(gBackgroundMutex);
    return gBackgroundDone.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return gBackgroundCount == 0; });
}

void TRERuZuze::SendNow(bool raise)
{
    GlobalInit();
    lastError_.clear();
    auto fail = [&](const QString& msg) {
        QString text = msg;
        if (!Password.isEmpty()) text.replace(Password, QStringLiteral("***"));
        lastError_ = text;
        if (OnMailException) OnMailException(text);
        if (raise) throw EMailException(text);
    };
    auto status = [&](TMailStatus s) {
        if (OnMailProcess) OnMailProcess(s);
    };

    status(pmsStartProcess);
    if (Host.trimmed().isEmpty()) return fail(QStringLiteral("Servidor SMTP não informado."));
    if (From.trimmed().isEmpty()) return fail(QStringLiteral("Remetente não informado."));
    if (To.isEmpty() && CC.isEmpty() && BCC.isEmpty()) return fail(QStringLiteral("Nenhum destinatário informado."));

    status(pmsConfigHeaders);
    UploadState upload;
    try {
        upload.data = BuildMessage();
    } catch (const EMailException& e) {
        return fail(e.Message());
    }
    status(pmsConfigBody);

    bool portOk = false;
    int port = Port.trimmed().toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535) port = SSL ? 465 : (TLS ? 587 : 25);
    const QByteArray url =
        QByteArray(SSL ? "smtps://" : "smtp://") + Host.trimmed().toUtf8() + ":" + QByteArray::number(port);

    const int attempts = Attempts < 1 ? 1 : Attempts;
    QString error;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        CURL* curl = curl_easy_init();
        if (!curl) return fail(QStringLiteral("Falha ao iniciar o envio de e-mail."));
        char errbuf[CURL_ERROR_SIZE] = {0};
        DialogueState dialogue;
        dialogue.log = OnLog;
        dialogue.password = Password;
        curl_slist* rcpt = nullptr;
        for (const auto* list : {&To, &CC, &BCC})
            for (const TMailAddress& a : *list)
                rcpt = curl_slist_append(rcpt, ("<" + CleanAddress(a.Address) + ">").constData());
        const QByteArray from = "<" + CleanAddress(From) + ">";
        const QByteArray user = Username.toUtf8();
        const QByteArray pass = Password.toUtf8();
        const QByteArray ca = CABundle.toLocal8Bit();
        upload.pos = 0;

        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(TimeOutSeconds > 0 ? TimeOutSeconds : 60));
        // A login goes only over TLS (implicit, or STARTTLS required) unless clear text was allowed.
        const bool login = !user.isEmpty() || !pass.isEmpty();
        const bool requireTls = TLS || (login && !AllowPlainTextLogin);
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
        if (!user.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadBody);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Debug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);

        status(pmsLoginSMTP);
        status(pmsStartSends);
        status(pmsSendTo);
        if (!CC.isEmpty()) status(pmsSendCC);
        if (!BCC.isEmpty()) status(pmsSendBCC);
        if (!ReplyTo.isEmpty()) status(pmsSendReplyTo);
        status(pmsSendData);
        const CURLcode rc = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
        status(pmsLogoutSMTP);
        if (rc == CURLE_OK) {
            status(pmsDone);
            return;
        }
        const QString serverText = dialogue.lastReply.join(QLatin1Char(' '));
        const bool serverRefused = !serverText.isEmpty() &&
                                   (serverText.startsWith(QLatin1Char('4')) || serverText.startsWith(QLatin1Char('5')));
        error = QStringLiteral("Erro ao enviar e-mail: ") +
                (serverRefused ? serverText : QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc)));
        if (rc == CURLE_LOGIN_DENIED) break; // the same login would be refused again
    }
    fail(error);
}

} // namespace rvd
