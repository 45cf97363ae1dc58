#include "core/Funcoes/FuncoesEmail.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rvd/RERuZuze.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <memory>

namespace FuncoesU {

void ApplyMailSettings(rvd::TRERuZuze& mail, const TIniFiscal& settings, const QString& senderName)
{
    mail.From = settings.EmailUser;
    mail.FromName = senderName;
    mail.Host = settings.EmailHost;
    mail.Username = settings.EmailUser;
    mail.Password = settings.EmailPass;
    mail.Port = settings.EmailPort;
    mail.SetSSL(settings.EmailSSL);
    mail.CABundle = CaBundle();
    mail.AllowPlainTextLogin = SettingOn(QStringLiteral("SmtpAllowPlainTextLogin"));
}

namespace {

// What a send reports back: on the main thread, once, while its context object lives.
struct TMailOutcome {
    QPointer<QObject> context; // read on the main thread only
    TMailDone done;
    std::atomic_bool reported{false};
};

void ReportMailOutcome(const std::shared_ptr<TMailOutcome>& outcome, bool ok, const QString& error)
{
    if (outcome->reported.exchange(true)) return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [outcome, ok, error] {
                if (outcome->context && outcome->done) outcome->done(ok, error);
            },
            Qt::QueuedConnection);
}

} // namespace

void SendMailInBackground(rvd::TRERuZuze& mail, const TIniFiscal& settings, const QString& senderName,
                          const TMailMessage& message, QObject* context, TMailDone done)
{
    const rvd::TMailCharset ownCharSet = mail.CharSet;
    const bool ownIsHtml = mail.IsHTML;
    mail.Clear();
    ApplyMailSettings(mail, settings, senderName);
    mail.CharSet = rvd::TMailCharset::UTF_8;
    mail.IsHTML = false;
    mail.AddAddress(message.To, message.ToName);
    if (!message.Cc.isEmpty()) mail.AddCC(message.Cc, message.CcName);
    mail.Subject = message.Subject;
    mail.Body = message.Body;
    if (!message.Attachment.isEmpty()) mail.AddAttachment(message.Attachment);

    auto outcome = std::make_shared<TMailOutcome>();
    outcome->context = context;
    outcome->done = std::move(done);
    const auto ownProcess = mail.OnMailProcess;
    const auto ownException = mail.OnMailException;
    // The sending thread runs these on its copy of the component.
    mail.OnMailProcess = [ownProcess, outcome](rvd::TMailStatus status) {
        if (ownProcess) ownProcess(status);
        if (status == rvd::pmsDone) ReportMailOutcome(outcome, true, QString());
    };
    mail.OnMailException = [ownException, outcome](const QString& error) {
        if (ownException) ownException(error);
        ReportMailOutcome(outcome, false, error);
    };
    // The component's own settings come back once the sending thread has its copy.
    auto restore = [&] {
        mail.OnMailProcess = ownProcess;
        mail.OnMailException = ownException;
        mail.CharSet = ownCharSet;
        mail.IsHTML = ownIsHtml;
    };
    try {
        mail.Send(true);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace FuncoesU
