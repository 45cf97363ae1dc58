// Mail sent in the background with the fiscal settings' account, against an SMTP sink on
// loopback: what arrives, and when and how the sender hears of it.
#include "core/Funcoes/FuncoesEmail.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/win/Registry.h"
#include "tests/support/EventWait.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace FuncoesU;
using namespace smtpsink;

namespace {

// The sink has no TLS: the login over a plain connection is allowed for this run only.
class PlainSmtpAllowed {
public:
    // The setting is tied to the object's lifetime, so it is switched off again even when a failed
    // ASSERT leaves the test early. The destructor writes 0 and does not bring back an earlier
    // value.
    PlainSmtpAllowed() { Set("1"); }
    ~PlainSmtpAllowed() { Set("0"); }

private:
    static void Set(const QString& value)
    {
        win::TRegistry registry;
        registry.RootKey = win::HKEY_LOCAL_MACHINE;
        registry.OpenKey("Software\\Mirav", true);
        registry.WriteString("SmtpAllowPlainTextLogin", value);
    }
};

// What the completion callback reports. It is kept in an optional, where empty means that the
// callback has not run yet.
struct TOutcome {
    bool ok = false;
    QString error;
};

// Processes events until the outcome arrives (or 20 seconds pass).
std::optional<TOutcome> WaitFor(const std::shared_ptr<std::optional<TOutcome>>& outcome)
{
    // The wait ends as soon as the optional holds a value, so a failed send with ok = false ends
    // it just like a successful one.
    testsupport::WaitUntil([&] { return *outcome; }, 20000);
    // Still empty after a timeout, which is why callers assert has_value() before they look
    // inside.
    return *outcome;
}

// The user name is the one the sinks are created with, so the password alone decides whether the
// login succeeds.
TIniFiscal Account(quint16 port, const QString& password)
{
    TIniFiscal s;
    s.EmailHost = "127.0.0.1";
    s.EmailPort = QString::number(port);
    s.EmailUser = "loja@mirav.test";
    s.EmailPass = password;
    s.EmailSSL = false;
    return s;
}

TEST(FuncoesEmail, ReportArrivesWithItsPdfAndTheSenderHearsAfterward)
{
    PlainSmtpAllowed plain;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("17032025-143005.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 relatório");
    f.close();

    SmtpSink sink("loja@mirav.test", "senha-smtp");
    rvd::TRERuZuze mail;
    mail.CharSet = rvd::TMailCharset::ISO_8859_1;
    // Left over on purpose: the exact comparison of the text part below fails if this line gets
    // into the new message.
    mail.Body << "corpo de uma mensagem anterior";
    int cleared = 0;
    // Clearing here empties the component's recipients while the message is still on its way, so
    // the send must work from data of its own.
    mail.OnAfterMailProcess = [&] {
        mail.Clear();
        ++cleared;
    };
    // Stands for the window that asked for the mail. The callback is bound to its lifetime, as the
    // next test shows.
    QObject window;
    auto outcome = std::make_shared<std::optional<TOutcome>>();
    // Filled inside the callback with what the sink held at that moment; reading the sink after
    // the wait would not prove the order.
    QByteArray atCompletion;
    TMailMessage message{"cliente@exemplo.test",
                         "Mirav",
                         QString::fromUtf8("Relatório de março – vendas"),
                         {QString::fromUtf8("Olá,"), QString::fromUtf8("segue o relatório.")},
                         pdf};
    // The sink, window and byte array are captured by reference, so they must outlive the
    // callback. The wait below keeps them in scope until it has run.
    SendMailInBackground(mail, Account(sink.Port(), "senha-smtp"), QString::fromUtf8("Padaria São João"), message,
                         &window, [&, outcome](bool ok, const QString& error) {
                             atCompletion = sink.Data();
                             *outcome = TOutcome{ok, error};
                         });
    // Handed over: the component is free again at once, with its own character set.
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(mail.To.isEmpty());
    EXPECT_EQ(mail.CharSet, rvd::TMailCharset::ISO_8859_1);

    const auto result = WaitFor(outcome);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_FALSE(atCompletion.isEmpty()); // told only once the sink had accepted the message
    EXPECT_TRUE(sink.LoggedIn());
    EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
    const QByteArray msg = sink.Data();
    // The sender shown is the company name passed to the call, joined to the account's user as the
    // address.
    EXPECT_EQ(DecodeWords(Header(msg, "From")), QString::fromUtf8("Padaria São João <loja@mirav.test>"));
    EXPECT_EQ(Header(msg, "To"), "Mirav <cliente@exemplo.test>");
    // The title has accents and a dash, so it has to travel as an encoded word, here UTF-8 in
    // base64.
    EXPECT_TRUE(Header(msg, "Subject").startsWith("=?UTF-8?B?"));
    EXPECT_EQ(DecodeWords(Header(msg, "Subject")), QString::fromUtf8("Relatório de março – vendas"));
    const QList<Part> parts = Parts(msg);
    ASSERT_EQ(parts.size(), 2);
    // The message is sent as UTF-8 although the component was set to ISO-8859-1, and the check
    // above shows that its own setting is kept.
    EXPECT_TRUE(PartHeader(parts[0], "Content-Type").startsWith("text/plain; charset=UTF-8"));
    // The two lines are joined by CRLF with none after the last.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(parts[0].body)),
              QString::fromUtf8("Olá,\r\nsegue o relatório."));
    // The attachment is named by its file name alone, without the temporary folder.
    EXPECT_TRUE(PartHeader(parts[1], "Content-Disposition").contains("filename=\"17032025-143005.pdf\""));
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), QByteArray("%PDF-1.4 relatório"));
}

TEST(FuncoesEmail, RefusingServerGivesItsErrorAndAClosedWindowHearsNothing)
{
    PlainSmtpAllowed plain;
    {
        // The sink expects another password than the account sends, so the login is refused.
        SmtpSink sink("loja@mirav.test", "outra-senha");
        rvd::TRERuZuze mail;
        QObject window;
        auto outcome = std::make_shared<std::optional<TOutcome>>();
        SendMailInBackground(mail, Account(sink.Port(), "senha-errada"), "Loja",
                             {"c@exemplo.test", "Mirav", "x", {"y"}, {}}, &window,
                             [outcome](bool ok, const QString& error) {
                                 *outcome = TOutcome{ok, error};
                             });
        const auto result = WaitFor(outcome);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->ok);
        // The server's own reply has to reach the caller, but the password that was tried must not
        // appear in it.
        EXPECT_TRUE(result->error.contains("535 5.7.8 Credenciais recusadas pelo servidor"))
            << result->error.toStdString();
        EXPECT_FALSE(result->error.contains("senha-errada"));
    }
    {
        SmtpSink sink("loja@mirav.test", "senha-smtp");
        rvd::TRERuZuze mail;
        // Held by pointer so that it can be destroyed while the send may still be running.
        auto window = std::make_unique<QObject>();
        bool called = false;
        SendMailInBackground(mail, Account(sink.Port(), "senha-smtp"), "Loja",
                             {"c@exemplo.test", "Mirav", "x", {"y"}, {}}, window.get(),
                             [&](bool, const QString&) { called = true; });
        window.reset();
        // Order matters here: first the background send must end, then pending events are
        // processed so that a queued callback would get its chance to run. Checked any earlier,
        // called would be false in any case.
        ASSERT_TRUE(rvd::TRERuZuze::WaitForBackgroundSends(20000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(called);
        // Closing the window silences the callback but does not cancel the mail.
        EXPECT_FALSE(sink.Data().isEmpty());
    }
}

} // namespace
