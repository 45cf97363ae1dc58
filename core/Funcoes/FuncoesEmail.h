#pragma once
// Outgoing e-mail through the program's mail component (the main data module's RERuZuze1) with
// the [Email] account of the fiscal settings file.

#include "core/Funcoes/IniFiscal.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace rvd {
class TRERuZuze;
}

namespace FuncoesU {

// The account of `settings` on `mail`: sender address and user "User", sender name
// `senderName`, host, password, port, implicit TLS by Email.SSL. The peer is always verified
// (the CABundle setting, else the system's authorities), TLS 1.2 or later; a login over a
// connection without TLS only with the setting SmtpAllowPlainTextLogin (a local server).
void ApplyMailSettings(rvd::TRERuZuze& mail, const TIniFiscal& settings, const QString& senderName);

struct TMailMessage {
    QString To;
    QString ToName;
    QString Subject;
    QStringList Body;   // plain text, one entry per line
    QString Attachment; // a file; empty: none
    QString Cc{};       // empty: no copy
    QString CcName{};
};

// What became of a background send: ok once the server accepted the message, else the mail
// component's error text.
using TMailDone = std::function<void(bool ok, const QString& error)>;

// Sends `message` through `mail` in UTF-8, as plain text, with the account of `settings`
// (ApplyMailSettings). Whatever message the component held is replaced. The component sends
// its own copy on its own thread and returns at once, its message cleared for the next one by
// its after-send handler. `done` runs later on the main thread, unless `context` is gone by then.
void SendMailInBackground(rvd::TRERuZuze& mail, const TIniFiscal& settings, const QString& senderName,
                          const TMailMessage& message, QObject* context, TMailDone done);

} // namespace FuncoesU
