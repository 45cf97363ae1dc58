/*
 * Drives the mail component against a local SMTP sink and checks what reached the server, what the
 * caller was told and what the log gave away. A test fills a message, then calls Send, which talks
 * to the sink, or BuildMessage, which returns the MIME bytes without a server. The sink keeps
 * login state, envelope and data for later checks. Lambdas set as event handlers record log lines,
 * steps and errors in locals captured by reference, so those locals must outlive the send.
 */
#include "platform/rvd/RERuZuze.h"
#include "tests/support/SmtpSink.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <thread>

using namespace rvd;
using namespace smtpsink;

namespace {

// The accents and the dash in the subject are not ASCII, so names and subject have to travel as
// encoded words. To, Cc and Bcc are filled so that envelope and headers can be compared.
TRERuZuze NewMail(quint16 port, const QString& password)
{
    TRERuZuze m;
    m.Host = "127.0.0.1";
    m.Port = QString::number(port);
    m.Username = "loja@mirav.test";
    m.Password = password;
    m.AllowPlainTextLogin = true; // the sink is a local server without TLS
    m.Attempts = 3;
    m.TimeOutSeconds = 20;
    m.From = "loja@mirav.test";
    m.FromName = QString::fromUtf8("Padaria São João");
    m.AddAddress("cliente@exemplo.test", QString::fromUtf8("José da Silva"));
    m.AddCC("copia@exemplo.test", "Mirav");
    m.AddBCC("oculto@exemplo.test");
    m.Subject = QString::fromUtf8("Relatório de vendas – março");
    m.Body << QString::fromUtf8("Olá,") << QString::fromUtf8("segue o relatório.");
    return m;
}

const char* const kPassword = "S3nh@-Secreta!";

// Looks for the password as typed and in base64, since AUTH LOGIN sends it base64 encoded and a
// log of the raw dialogue would reveal it without showing the clear text.
bool Leaks(const QString& text)
{
    const QByteArray pass(kPassword);
    return text.contains(kPassword) || text.contains(QString::fromLatin1(pass.toBase64())) ||
           text.contains(QString::fromLatin1(("\0loja@mirav.test\0" + pass).toBase64())) ||
           text.contains(QString::fromLatin1(QByteArray("\0loja@mirav.test\0", 18).append(pass).toBase64()));
}

} // namespace

TEST(RvdMail, MessageWithAttachmentArrives)
{
    for (const QByteArray& mech : {QByteArray("PLAIN"), QByteArray("LOGIN")}) {
        SCOPED_TRACE(mech.constData());
        QTemporaryDir tmp;
        QByteArray pdf("%PDF-1.4\n");
        // The loop puts every byte value into the file, NUL, CR and LF included. With the 9-byte
        // heading that makes 3009 bytes, or 4012 base64 characters, far over SMTP's 998-character
        // line limit, so the body has to be wrapped too.
        for (int i = 0; i < 3000; ++i) pdf += char(i % 256);
        QFile f(tmp.filePath("31012024-101010.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();

        SmtpSink sink("loja@mirav.test", kPassword, mech);
        TRERuZuze mail = NewMail(sink.Port(), kPassword);
        mail.AddAttachment(f.fileName());
        QStringList log;
        QList<int> steps;
        mail.OnLog = [&](const QString& l) { log << l; };
        mail.OnMailProcess = [&](TMailStatus s) { steps << int(s); };
        ASSERT_NO_THROW(mail.Send()) << mail.LastError().toStdString();

        EXPECT_TRUE(sink.LoggedIn());
        EXPECT_EQ(sink.MailFrom(), "<loja@mirav.test>");
        // The blind copy must be in the envelope, or the server would not deliver to it, yet the
        // checks below require that neither a Bcc header nor the address shows up in the message.
        EXPECT_EQ(sink.Recipients(),
                  QStringList({"<cliente@exemplo.test>", "<copia@exemplo.test>", "<oculto@exemplo.test>"}));
        const QByteArray msg = sink.Data();
        EXPECT_EQ(DecodeWords(Header(msg, "From")), QString::fromUtf8("Padaria São João <loja@mirav.test>"));
        EXPECT_EQ(DecodeWords(Header(msg, "To")), QString::fromUtf8("José da Silva <cliente@exemplo.test>"));
        EXPECT_EQ(Header(msg, "Cc"), "Mirav <copia@exemplo.test>");
        EXPECT_TRUE(Header(msg, "Bcc").isEmpty());
        EXPECT_FALSE(msg.contains("oculto@"));
        EXPECT_EQ(DecodeWords(Header(msg, "Subject")), QString::fromUtf8("Relatório de vendas – março"));
        EXPECT_EQ(Header(msg, "MIME-Version"), "1.0");

        const QList<Part> parts = Parts(msg);
        ASSERT_EQ(parts.size(), 2);
        EXPECT_TRUE(PartHeader(parts[0], "Content-Type").startsWith("text/plain; charset=UTF-8"));
        // The two Body entries come out joined by CRLF with no break after the last. fromBase64
        // skips the line breaks of the wrapped text.
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(parts[0].body)),
                  QString::fromUtf8("Olá,\r\nsegue o relatório."));
        EXPECT_TRUE(PartHeader(parts[1], "Content-Type").startsWith("application/pdf"));
        EXPECT_TRUE(PartHeader(parts[1], "Content-Disposition").contains("filename=\"31012024-101010.pdf\""));
        EXPECT_EQ(QByteArray::fromBase64(parts[1].body), pdf);

        EXPECT_EQ(steps.first(), int(pmsStartProcess));
        EXPECT_EQ(steps.last(), int(pmsDone));
        EXPECT_FALSE(log.isEmpty());
        for (const QString& l : log) EXPECT_FALSE(Leaks(l)) << l.toStdString();
    }
}

TEST(RvdMail, RefusedLoginGivesTheServersMessage)
{
    SmtpSink sink("loja@mirav.test", "outra-senha");
    TRERuZuze mail = NewMail(sink.Port(), kPassword);
    QStringList log;
    QString reported;
    mail.OnLog = [&](const QString& l) { log << l; };
    mail.OnMailException = [&](const QString& e) { reported = e; };
    try {
        mail.Send();
        FAIL() << "send should fail";
    } catch (const EMailException& e) {
        EXPECT_TRUE(e.Message().contains("535 5.7.8 Credenciais recusadas pelo servidor")) << e.Message().toStdString();
        EXPECT_FALSE(Leaks(e.Message()));
    }
    // The event and LastError must carry the same text, and no message may follow the refused
    // login.
    EXPECT_EQ(reported, mail.LastError());
    EXPECT_TRUE(sink.Data().isEmpty());
    for (const QString& l : log) EXPECT_FALSE(Leaks(l)) << l.toStdString();
}

TEST(RvdMail, PasswordGoesOnlyOverTls)
{
    // The sink offers no STARTTLS: by default the login is not tried in clear.
    SmtpSink sink("loja@mirav.test", kPassword);
    TRERuZuze mail = NewMail(sink.Port(), kPassword);
    mail.AllowPlainTextLogin = false;
    mail.Attempts = 1;
    QStringList log;
    mail.OnLog = [&](const QString& l) { log << l; };
    EXPECT_THROW(mail.Send(), EMailException);
    EXPECT_FALSE(sink.LoggedIn());
    EXPECT_TRUE(sink.Data().isEmpty());
    EXPECT_FALSE(Leaks(mail.LastError()));
    for (const QString& l : log) {
        // Lines starting with C: are taken as the client's. The server may name AUTH in its own
        // reply, so the word alone is no failure.
        EXPECT_FALSE(l.contains("AUTH", Qt::CaseInsensitive) && l.startsWith("C:")) << l.toStdString();
        EXPECT_FALSE(Leaks(l)) << l.toStdString();
    }
}

TEST(RvdMail, LineBreaksInAnyHeaderValueCannotAddHeaders)
{
    // The first value uses CRLF and a blank line, which would add a header and then end the
    // headers early; the second uses a lone LF and a lone CR, which lenient readers also take as
    // line breaks.
    const QString evil = QStringLiteral("x\r\nBcc: intruso@x.test\r\n\r\ncorpo falso");
    const QString bare = QStringLiteral("x\nBcc: intruso@x.test\rX-Falso: 1");
    // Each entry puts the value into one spot, alone or glued to valid text. The loops below pair
    // 12 entries with 2 values, giving 24 messages, and trace the index so a failure names its
    // entry.
    const std::function<void(TRERuZuze&, const QString&)> fields[] = {
        [](TRERuZuze& m, const QString& v) { m.FromName = v; },
        [](TRERuZuze& m, const QString& v) { m.From = "loja@mirav.test" + v; }, // Message-ID domain too
        [](TRERuZuze& m, const QString& v) { m.From = v + "@mirav.test"; },
        [](TRERuZuze& m, const QString& v) { m.AddAddress("c@d.test", v); },
        [](TRERuZuze& m, const QString& v) { m.AddAddress("c@d.test" + v); },
        [](TRERuZuze& m, const QString& v) { m.AddCC("e@f.test", v); },
        [](TRERuZuze& m, const QString& v) { m.AddReplyTo("g@h.test" + v, v); },
        [](TRERuZuze& m, const QString& v) { m.Subject = v; },
        [](TRERuZuze& m, const QString& v) { m.Subject = QString::fromUtf8("Ação ") + v; },
        [](TRERuZuze& m, const QString& v) { m.Headers << "X-Loja: " + v; },
        [](TRERuZuze& m, const QString& v) { m.Headers << "X-Loja" + v + ": 1"; },
        [](TRERuZuze& m, const QString& v) { m.AddAttachment(QByteArray("a"), "nota" + v + ".xml"); },
    };
    for (const QString& value : {evil, bare}) {
        for (size_t i = 0; i < std::size(fields); ++i) {
            SCOPED_TRACE(i);
            TRERuZuze mail;
            mail.From = "loja@mirav.test";
            mail.AddAddress("c@d.test");
            mail.Subject = "Oi";
            mail.Body << "texto";
            fields[i](mail, value);
            const QByteArray msg = mail.BuildMessage();
            // Every line break is CRLF, and each header line starts a known field or folds.
            for (int k = 0; k < msg.size(); ++k) {
                if (msg[k] == '\r') { ASSERT_TRUE(k + 1 < msg.size() && msg[k + 1] == '\n') << k; }
                if (msg[k] == '\n') { ASSERT_TRUE(k > 0 && msg[k - 1] == '\r') << k; }
            }
            const QByteArray head = msg.left(msg.indexOf("\r\n\r\n"));
            const QRegularExpression known("^(Date|From|To|Cc|Reply-To|Subject|Message-ID|MIME-Version|X-Loja|"
                                           "Content-Type|Content-Transfer-Encoding|[ \t])");
            // split cuts at LF, so a line keeps its trailing CR; the pattern is anchored at the
            // start alone, so that does not matter. An added Bcc or X-Falso line matches nothing
            // in the list and fails.
            for (const QByteArray& line : head.split('\n'))
                EXPECT_TRUE(known.match(QString::fromLatin1(line)).hasMatch()) << line.toStdString();
            EXPECT_TRUE(Header(msg, "Bcc").isEmpty());
            EXPECT_TRUE(Header(msg, "X-Falso").isEmpty());
            // Searches the whole message, so the headers of the attachment part, where the file
            // name may appear, are covered too.
            EXPECT_FALSE(msg.contains("\r\nBcc:"));
            EXPECT_FALSE(msg.contains("\r\ncorpo falso"));
            // Message-ID keeps to one well-formed value.
            EXPECT_TRUE(QRegularExpression("^<[0-9a-z]+\\.[0-9a-z]+@[A-Za-z0-9.-]+>$")
                            .match(Header(msg, "Message-ID"))
                            .hasMatch())
                << Header(msg, "Message-ID").toStdString();
        }
    }
}

// cleared is already true when Send(true) returns, before the wait, so the callback has run on the
// calling thread by then. As it empties the component, the two parts that still reach the sink
// prove that the send works from its own copy.
TEST(RvdMail, BackgroundSendCopiesTheMessage)
{
    SmtpSink sink("loja@mirav.test", kPassword);
    TRERuZuze mail = NewMail(sink.Port(), kPassword);
    mail.AddAttachment(QByteArray("<nfe/>"), "35190311222333000181550010000001231246813571-nfe.xml");
    bool cleared = false;
    const auto caller = std::this_thread::get_id();
    mail.OnAfterMailProcess = [&] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        mail.Clear(); // the caller reuses the component at once
        cleared = true;
    };
    mail.Send(true);
    EXPECT_TRUE(cleared);
    // The sink is read after the background work has ended; reading earlier could find the data
    // incomplete.
    ASSERT_TRUE(TRERuZuze::WaitForBackgroundSends(20000));
    const QList<Part> parts = Parts(sink.Data());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), QByteArray("<nfe/>"));
}

TEST(RvdMail, HtmlAndLatin1Message)
{
    TRERuZuze mail;
    mail.From = "a@b.test";
    mail.FromName = "Loja, Matriz"; // a comma must be quoted
    mail.AddAddress("c@d.test");
    mail.CharSet = TMailCharset::ISO_8859_1;
    mail.IsHTML = true;
    mail.Subject = QString::fromUtf8("Ação");
    mail.Body << QString::fromUtf8("<p>Olá</p>");
    mail.AltBody << QString::fromUtf8("Olá");
    // msg is a snapshot: later edits to mail do not touch it, so the subject and part checks
    // further down still look at this first build.
    const QByteArray msg = mail.BuildMessage();
    EXPECT_EQ(Header(msg, "From"), "\"Loja, Matriz\" <a@b.test>");
    EXPECT_EQ(Header(msg, "To"), "<c@d.test>");
    // Line breaks in a subject or an address cannot add headers.
    mail.Subject = "Oi\r\nBcc: intruso@x.test";
    mail.AddAddress("e@f.test>\r\nBcc: intruso@x.test");
    EXPECT_TRUE(Header(mail.BuildMessage(), "Bcc").isEmpty());
    mail.To.removeLast();
    mail.Subject = QString::fromUtf8("Ação");
    EXPECT_TRUE(Header(msg, "Subject").startsWith("=?ISO-8859-1?B?"));
    EXPECT_EQ(DecodeWords(Header(msg, "Subject")), QString::fromUtf8("Ação"));
    const QList<Part> parts = Parts(msg);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(PartHeader(parts[0], "Content-Type").startsWith("text/plain; charset=ISO-8859-1"));
    // á is the single byte E1 in Latin-1 but C3 A1 in UTF-8, so comparing raw bytes shows that the
    // body was converted and not just labelled.
    EXPECT_EQ(QByteArray::fromBase64(parts[0].body), QByteArray("Ol\xE1"));
    EXPECT_TRUE(PartHeader(parts[1], "Content-Type").startsWith("text/html"));
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), QByteArray("<p>Ol\xE1</p>"));
}

// Send first trips over the empty Host. With the host set, the error names the attachment path, so
// the unreadable file is reported rather than a failed connection.
TEST(RvdMail, MissingSettingsFailWithoutSending)
{
    TRERuZuze mail;
    mail.From = "a@b.test";
    mail.AddAddress("c@d.test");
    EXPECT_THROW(mail.Send(), EMailException);
    EXPECT_EQ(mail.LastError(), QString::fromUtf8("Servidor SMTP não informado."));
    mail.Host = "127.0.0.1";
    mail.AddAttachment(QString("/nao/existe.pdf"));
    EXPECT_THROW(mail.Send(), EMailException);
    EXPECT_TRUE(mail.LastError().contains("/nao/existe.pdf"));
}
