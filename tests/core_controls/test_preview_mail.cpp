// "&Enviar" of the report preview: the two questions, the PDF in the e-mail folder, the message
// handed to the data module's mail component, and the answer only once the send has ended.

#include "PreviewFixture.h"
#include "platform/rvd/RERuZuze.h"
#include "tests/support/EventWait.h"
#include "tests/support/SmtpSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Follows a report from the Send button to the mail. The preview asks for address and subject,
// writes the PDF and passes a TReportMail with a done callback to ControlsLink().SendReportMail;
// it stays in its waiting state until that callback runs. FakeSender() keeps mail and callback, so
// a test decides when and how the send ends, while SenderThrough() sends with the real component
// to a local SMTP sink. The tests install their sender before Open().
const QString kMessage = QString::fromUtf8("Segue o relatório.\r\nAtenciosamente,\r\n");

class PreviewMailTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        settings = home.filePath("nfe.ini");
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The message is stored as upper-case hex of its UTF-8 bytes, which keeps accents and line
        // breaks within one ini line: "Se" becomes 5365.
        f.write("[Email]\r\nHost=smtp.exemplo.test\r\nMensagem=" + kMessage.toUtf8().toHex().toUpper() + "\r\n");
        f.close();
        TControlsLink& link = ControlsLink();
        // The hooks read the members when they are called, so a cleared suggestion already counts
        // for the next question.
        link.ReportEmailTo = [this] { return suggestedTo; };
        link.ReportEmailSubject = [this] { return suggestedSubject; };
        link.ClearReportEmail = [this] {
            suggestedTo.clear();
            suggestedSubject.clear();
        };
        link.MailMessageText = [] { return kMessage; };
    }
    // A sender that keeps the message and its answer for the test to give.
    void FakeSender()
    {
        ControlsLink().SendReportMail = [this](const TReportMail& mail, TReportMailDone done) {
            // Returning without calling done leaves the send open; the window waits until the test
            // calls pending.
            sent.push_back(mail);
            pending = std::move(done);
        };
    }
    QString MailFolder() const { return home.path() + "/c/rivurudi/mirav/email"; }
    void Send(const QString& to, const QString& subject)
    {
        // Both answers are queued before the press, in the order in which the window asks.
        vcltest::ExpectInput("email", to);
        vcltest::ExpectInput("Assunto", subject);
        vcltest::Press(form->SendMail);
    }
    // Runs the event loop until the window's answer came, at most 20 seconds.
    bool WaitForAnswer()
    {
        testsupport::WaitUntil([&] { return form->SendMail->Enabled(); }, 20000);
        // The button is read again because the wait can also end by running out of time.
        return form->SendMail->Enabled();
    }

    QString settings;
    QString suggestedTo = "cliente@exemplo.test";
    QString suggestedSubject = QString::fromUtf8("VOUCHER JOSÉ");
    std::vector<TReportMail> sent;
    // Callback of the latest send; it may be called only after the fake sender has run.
    TReportMailDone pending;
};

TEST_F(PreviewMailTest, SendsThePdfAndTellsOnlyOnceTheSendHasEnded)
{
    FakeSender();
    Open();
    ASSERT_TRUE(form->SendMail->Enabled());
    // The answers differ from the suggestions, so the checks below can tell which of the two
    // reached the mail.
    Send("outro@exemplo.test", QString::fromUtf8("Relatório de março – ação"));
    ASSERT_EQ(vcltest::ShownDialogs().size(), 2u);
    EXPECT_EQ(vcltest::ShownDialogs()[0].Caption, "Enviar Relatório");
    // Value is the text the dialog offered, not the answer given to it.
    EXPECT_EQ(vcltest::ShownDialogs()[0].Value, "cliente@exemplo.test");
    EXPECT_EQ(vcltest::ShownDialogs()[1].Caption, "Assunto");
    EXPECT_EQ(vcltest::ShownDialogs()[1].Value, QString::fromUtf8("VOUCHER JOSÉ"));

    ASSERT_EQ(sent.size(), 1u);
    // A reference into sent: the second send below adds to the vector and may move its elements,
    // so mail is not used after that point.
    const TReportMail& mail = sent[0];
    EXPECT_EQ(mail.To, "outro@exemplo.test");
    EXPECT_EQ(mail.Subject, QString::fromUtf8("Relatório de março – ação"));
    EXPECT_EQ(mail.Body, kMessage);
    const QFileInfo pdf(mail.AttachmentPath);
    EXPECT_EQ(pdf.absolutePath(), QDir(MailFolder()).absolutePath());
    // Eight digits, a hyphen and six digits, as in 12345678-123456.pdf.
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}\\.pdf$").match(pdf.fileName()).hasMatch())
        << pdf.fileName().toStdString();
    EXPECT_TRUE(PdfText(mail.AttachmentPath).contains("Produto 0555"));

    // While the mail component sends, the window waits for nothing and says nothing yet.
    EXPECT_FALSE(form->SendMail->Enabled());
    EXPECT_EQ(form->SendMail->Caption(), "Aguarde");
    // Turning a page during the send shows that the window is not blocked.
    vcltest::Press(form->NextPage);
    EXPECT_EQ(Position(), "Página 2 de 12");
    EXPECT_EQ(vcltest::ShownDialogs().size(), 2u);

    // Queued first, because the callback shows the dialog before it returns.
    vcltest::ExpectDialog("Enviado com sucesso!");
    pending(true, QString());
    EXPECT_TRUE(form->SendMail->Enabled());
    EXPECT_EQ(form->SendMail->Caption(), "&Enviar");
    EXPECT_TRUE(QFile::exists(mail.AttachmentPath)) << "the PDF stays in the e-mail folder";

    // A failed send shows the mail component's error, never the success.
    Send("outro@exemplo.test", "Relatório");
    vcltest::ExpectDialog("535 5.7.8 Credenciais recusadas");
    pending(false, "535 5.7.8 Credenciais recusadas");
    // The count of 1 comes from the first send; the failed one added no success text.
    EXPECT_EQ(vcltest::ShownTexts().count("Enviado com sucesso!"), 1);
    EXPECT_TRUE(form->SendMail->Enabled());
}

TEST_F(PreviewMailTest, CancelledQuestionsSendNothing)
{
    FakeSender();
    Open();
    // Cancelling the address skips the subject question, so a single answer is queued here. The
    // second round gets past the address and cancels at the subject.
    vcltest::ExpectInput("email", "x@y.test", mrCancel);
    vcltest::Press(form->SendMail);
    vcltest::ExpectInput("email", "x@y.test");
    vcltest::ExpectInput("Assunto", "Oi", mrCancel);
    vcltest::Press(form->SendMail);
    EXPECT_TRUE(sent.empty());
    // Holds when the folder is absent and also when it is empty: no PDF may be written before both
    // questions are answered.
    EXPECT_FALSE(QDir(MailFolder()).exists() && !QDir(MailFolder()).isEmpty());
    EXPECT_TRUE(form->SendMail->Enabled());
}

TEST_F(PreviewMailTest, ClosingForgetsTheSuggestionsAndALateAnswerIsStillShown)
{
    FakeSender();
    Open();
    Send("outro@exemplo.test", "Oi");
    form->Close();
    EXPECT_TRUE(suggestedTo.isEmpty());
    EXPECT_TRUE(suggestedSubject.isEmpty());
    // The window is destroyed while its send is still open, so the callback must be able to show
    // the answer without it.
    form.reset();
    vcltest::ExpectDialog("Enviado com sucesso!");
    pending(true, QString());

    // The next preview asks with empty suggestions.
    Open();
    Send("a@b.test", "Oi");
    // The list still holds the dialogs of the first preview, so the two questions of this send are
    // counted from its end.
    EXPECT_EQ(vcltest::ShownDialogs()[vcltest::ShownDialogs().size() - 2].Value, "");
    EXPECT_EQ(vcltest::ShownDialogs().back().Value, "");
}

// The mail component itself, against an SMTP sink on loopback.
TReportMailSender SenderThrough(quint16 port)
{
    return [port](const TReportMail& m, TReportMailDone done) {
        rvd::TRERuZuze mail;
        mail.Host = "127.0.0.1";
        mail.Port = QString::number(port);
        // With a single attempt, a refusal is reported straight away and not after further tries.
        mail.Attempts = 1;
        mail.TimeOutSeconds = 20;
        mail.From = "loja@mirav.test";
        mail.FromName = "Loja Teste";
        mail.AddAddress(m.To, "Mirav");
        mail.Subject = m.Subject;
        mail.CharSet = rvd::TMailCharset::UTF_8;
        mail.IsHTML = false;
        mail.Body << m.Body;
        mail.AddAttachment(m.AttachmentPath);
        auto finish = [done](bool ok, const QString& error) {
            // Queued on qApp, so done runs later from the event loop in the application's thread,
            // whichever thread reported the end. It touches the window and shows dialogs, which
            // belong to that thread. Its values are copied because this call will be over by then.
            QMetaObject::invokeMethod(
                qApp, [done, ok, error] { done(ok, error); }, Qt::QueuedConnection);
        };
        mail.OnMailProcess = [finish](rvd::TMailStatus s) {
            // Other states are only progress; pmsDone is the one that counts as success.
            if (s == rvd::pmsDone) finish(true, QString());
        };
        mail.OnMailException = [finish](const QString& e) { finish(false, e); };
        // The local mail object goes away when this lambda returns, so the handlers hold finish,
        // and with it done, by value.
        mail.Send(true);
    };
}

QString DecodedSubject(const QByteArray& message)
{
    // Captures the header with its folded lines, which are the ones that begin with a space or a
    // tab.
    const QRegularExpression line("\r\nSubject: ([^\r\n]*(?:\r\n[ \t][^\r\n]*)*)");
    const QString raw = line.match(QString::fromLatin1(message)).captured(1);
    QString out;
    const QRegularExpression word("=\\?UTF-8\\?B\\?([^?]*)\\?=", QRegularExpression::CaseInsensitiveOption);
    // A long subject is split into several encoded words. They are decoded one by one and joined,
    // and the folding between them is dropped; this relies on no character being split across two
    // words.
    for (auto it = word.globalMatch(raw); it.hasNext();)
        out += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
    return out;
}

// The text of the message's plain-text part.
QString PlainTextPart(const QByteArray& message)
{
    const int type = message.indexOf("Content-Type: text/plain; charset=UTF-8");
    if (type < 0) return QString();
    // The 4 skips the blank line that ends the part's headers. The body runs up to the next
    // boundary, and its line breaks are removed before the Base64 is decoded.
    const int start = message.indexOf("\r\n\r\n", type) + 4;
    const int end = message.indexOf("\r\n--", start);
    return QString::fromUtf8(QByteArray::fromBase64(message.mid(start, end - start).replace("\r\n", "")));
}

TEST_F(PreviewMailTest, ThroughTheMailComponent)
{
    smtpsink::SmtpSink sink({.holdAnswer = true});
    ControlsLink().SendReportMail = SenderThrough(sink.Port());
    Open();
    Send("cliente@exemplo.test", QString::fromUtf8("Relatório – ação"));
    // The sink holds its answer: the message has arrived, the window has said nothing.
    testsupport::WaitUntil([&] { return sink.Received(); }, 20000);
    ASSERT_TRUE(sink.Received());
    // Gives a success reported too early five turns of the event loop to show itself before the
    // checks.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(vcltest::ShownTexts().contains("Enviado com sucesso!"));
    EXPECT_FALSE(form->SendMail->Enabled());

    // The dialog is queued before the sink lets go, since the answer may arrive as soon as the
    // event loop runs.
    vcltest::ExpectDialog("Enviado com sucesso!");
    sink.Release();
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_TRUE(vcltest::ShownTexts().contains("Enviado com sucesso!"));

    const QByteArray message = sink.Data();
    EXPECT_EQ(DecodedSubject(message), QString::fromUtf8("Relatório – ação"));
    EXPECT_TRUE(message.contains("Mirav <cliente@exemplo.test>"));
    const QStringList pdfs = QDir(MailFolder()).entryList({"*.pdf"});
    // Stops the test unless there is exactly one PDF, as pdfs[0] is read next and its name has to
    // match the attachment's.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(message.contains(("filename=\"" + pdfs[0] + "\"").toLatin1()));
    EXPECT_EQ(PlainTextPart(message), kMessage);
}

TEST_F(PreviewMailTest, ARefusingServerShowsItsError)
{
    smtpsink::SmtpSink sink({.refuseRecipient = true});
    ControlsLink().SendReportMail = SenderThrough(sink.Port());
    Open();
    Send("ninguem@exemplo.test", "Oi");
    // The mail component's own text, with the server's code.
    vcltest::ExpectDialog("550");
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_FALSE(vcltest::ShownTexts().contains("Enviado com sucesso!"));
    // A failed send must also end the "Aguarde" state, so that the user can try again.
    EXPECT_EQ(form->SendMail->Caption(), "&Enviar");
}

} // namespace
