#pragma once
// What the shared controls take from the program's main data module, which lies above this
// folder: the data module fills these in when it is created and clears them when it goes.
// Anything left empty means "not available": the controls then do without it.

#include <QString>

#include <functional>

// A report sent by e-mail from the preview.
struct TReportMail {
    QString To;
    QString Subject;        // sent in UTF-8
    QString Body;           // plain text
    QString AttachmentPath; // the report as a PDF
};

// Called once when the send has ended, on the main thread: ok, or the mail component's error.
using TReportMailDone = std::function<void(bool ok, const QString& error)>;
// Starts the send and returns at once; done follows when the background send has ended.
using TReportMailSender = std::function<void(const TReportMail& mail, TReportMailDone done)>;

struct TControlsLink {
    // TdadosF.KeepEnterKey: set while a control takes Enter and Escape for itself.
    std::function<void(bool on)> SetKeepEnterKey;
    // TdadosF.PreviewWholePage: previews open showing the whole page.
    std::function<bool()> PreviewWholePage;
    // TdadosF.ReportEmailTo and ReportEmailSubject, the suggestions of the report e-mail.
    std::function<QString()> ReportEmailTo;
    std::function<QString()> ReportEmailSubject;
    std::function<void()> ClearReportEmail;
    // The message text of the settings file's section "Email" ("nfe.ini"), lines joined by CR LF.
    std::function<QString()> MailMessageText;
    // The data module's mail component.
    TReportMailSender SendReportMail;
};

TControlsLink& ControlsLink();
// The data module's KeepEnterKey, when linked.
void KeepEnterKey(bool on);
