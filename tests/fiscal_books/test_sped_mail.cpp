// The e-mails of the fiscal files to the accountant against an SMTP sink on loopback speaking
// implicit TLS with the tests' authority: the month's XML archive and the saved SPED file, the
// texts of the message in ISO 8859-1, a refusal, a server the authority did not sign, the
// password kept out of sight, and the questions' bad answers.

#include "core/SplashU.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdZip.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Registry.h"
#include "tests/fiscal_books/SpedFixture.h"
#include "tests/support/SmtpSink.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace spedtest;

namespace {

// The sink's options and the [Email] section of nfe.ini are both filled from these two constants,
// so the login agrees on both sides. The password is also the text ExpectPasswordHidden searches
// for, so it has to be distinctive enough never to turn up by chance.
const QString kUser = "livros@saojoao.test";
const QString kPassword = "Smtp-Livro-5521";

// The tests' certificates, made once per run of this program.
QString Cert(const QString& name)
{
    // The initialiser runs on the first call only and waits for the script, up to two minutes, so
    // the files are there before a path is handed out. The directory is held by pointer because a
    // QTemporaryDir destroyed on return would take the certificates with it.
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        QProcess p;
        p.start("bash", {QStringLiteral(MIRAV_SSL_SUPPORT_DIR "/make_test_certs.sh"), d->path()});
        p.waitForFinished(120000);
        return d;
    }();
    return dir->filePath(name);
}

struct TMail {
    QByteArray raw;
    QString subject, from, to;
    QByteArray bodyBytes; // the text part as sent, decoded from base64
    QString bodyCharset;
    QByteArray zip;
    QString zipName;
};

// Takes the message apart into decoded headers, text and attachment. A part that is absent leaves
// its fields empty, and a second part of the same kind would overwrite the first.
TMail Read(const QByteArray& msg)
{
    TMail m;
    m.raw = msg;
    m.subject = smtpsink::DecodeWords(smtpsink::Header(msg, "Subject"));
    m.from = smtpsink::DecodeWords(smtpsink::Header(msg, "From"));
    m.to = smtpsink::DecodeWords(smtpsink::Header(msg, "To"));
    for (const smtpsink::Part& p : smtpsink::Parts(msg)) {
        const QString type = smtpsink::PartHeader(p, "Content-Type");
        const auto name =
            QRegularExpression("filename=\"([^\"]+)\"").match(smtpsink::PartHeader(p, "Content-Disposition"));
        // The file name is tested before the type, so a text/plain part that carries a file name
        // counts as the attachment and never as the body.
        if (name.hasMatch()) {
            m.zipName = smtpsink::DecodeWords(name.captured(1));
            m.zip = QByteArray::fromBase64(p.body);
        } else if (type.startsWith("text/plain")) {
            m.bodyBytes = QByteArray::fromBase64(p.body);
            // The charset may be quoted or bare: charset="ISO-8859-1" and charset=ISO-8859-1; both
            // give ISO-8859-1, as the capture stops at a quote or a semicolon.
            m.bodyCharset = QRegularExpression("charset=\"?([^\";]+)").match(type).captured(1);
        }
    }
    return m;
}

// ZipList reads from a path, so the attachment's bytes go through a temporary file that disappears
// on return. Sorting makes the comparison independent of the order of entries in the archive.
QStringList ZipNames(const QByteArray& zip)
{
    QTemporaryDir d;
    const QString path = d.filePath("a.zip");
    WriteFile(path, zip);
    QStringList names;
    for (const rvd::TZipEntryInfo& e : rvd::ZipList(path)) names << e.Name;
    names.sort();
    return names;
}

class SpedMail : public SpedTest {
protected:
    void SetUp() override
    {
        SpedTest::SetUp();
        UseAuthority("ca.pem");
        // The list is static and outlives each test, so lines left by the previous one have to be
        // dropped here.
        logs.clear();
        // Qt takes a plain function pointer as handler, so the lambda cannot capture the fixture
        // and can only reach a static list. While it is installed, Qt messages are collected
        // instead of printed.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logs << m; });
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        SpedTest::TearDown();
    }
    // Writes the path of the trusted bundle under the machine key. A later call replaces the
    // value, which is how a test changes the authority after SetUp has chosen ca.pem.
    static void UseAuthority(const QString& file)
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("CABundle", Cert(file));
    }
    // Starts a sink and points nfe.ini at it. The caller must keep the returned pointer for as
    // long as mail is to be delivered.
    std::unique_ptr<smtpsink::SmtpSink> Sink(bool refuse = false, int connections = 1)
    {
        smtpsink::SinkOptions o{kUser, kPassword};
        o.tlsCertificate = Cert("servidor.pem");
        o.tlsKey = Cert("servidor.key");
        o.refuseRecipient = refuse;
        o.connections = connections;
        auto sink = std::make_unique<smtpsink::SmtpSink>(o);
        // The port is known only once the sink exists, so the settings are written after it is
        // constructed and before the screen sends anything.
        st.WriteFile("nfe.ini", {"[Email]", "Host=127.0.0.1", "Port=" + QString::number(sink->Port()), "User=" + kUser,
                                 "Pass=" + kPassword});
        return sink;
    }
    // The month's folder: an authorised NF-e, a denied one and a cancellation event.
    void Month()
    {
        TDoc a;
        TDoc denied;
        // A number of its own keeps the denied note apart from the first document.
        denied.number = 2;
        denied.status = 110;
        Document("01-a-nfe.xml", a);
        Document("02-negada-nfe.xml", denied);
        // The event carries the key of the authorised note, so it refers to a document that is in
        // the same folder.
        WriteFile(folder + "/03-ev-procEventoNFe.xml", CancellationXml(Key(a)));
    }
    QString Accountant() { return st.Value("SELECT EMPRESA_CONT_EMAIL FROM EMPRESA WHERE COD_EMPRESA = 1").toString(); }
    // The password in no label, dialog or log line.
    void ExpectPasswordHidden(TcadSpedF& f)
    {
        // Looks through what has been gathered so far, so it belongs at the end of a test, after
        // the last button press.
        EXPECT_FALSE(f.Label9->Caption().contains(kPassword));
        for (const QString& t : vcltest::ShownTexts()) EXPECT_FALSE(t.contains(kPassword)) << S(t);
        for (const TDialogRequest& r : vcltest::ShownDialogs()) EXPECT_FALSE(r.Value.contains(kPassword));
        for (const QString& l : logs) EXPECT_FALSE(l.contains(kPassword)) << S(l);
    }

    static inline QStringList logs;
    QtMessageHandler previous = nullptr;
};

TEST_F(SpedMail, XmlFilesOfTheMonthGoToTheAccountant)
{
    Month();
    auto sink = Sink();
    TcadSpedF& f = Screen();
    // The folder is typed with a trailing backslash on purpose: the screen is expected to show it
    // without one after sending.
    f.FilenameEdit2->SetText(QString(kFolder) + "\\");
    // These lines join the Qt messages in the same list, so the password check covers them too.
    dadosF->RERuZuze1->OnLog = [](const QString& line) { logs << line; };
    // Answers and expected dialogs are queued before the press, because the questions come up
    // while Press is still running.
    vcltest::ExpectInput("email", "novo.contador@escritorio.test");
    vcltest::ExpectDialog("Enviado com sucesso!");
    vcltest::Press(f.suiButton7);

    EXPECT_TRUE(sink->Encrypted()) << S(sink->TlsError());
    ASSERT_TRUE(sink->Received());
    // This is the envelope address given to the server, in its angle brackets, and it must be the
    // one just typed. The To header is checked separately, by its display name.
    EXPECT_EQ(sink->Recipients(), QStringList{"<novo.contador@escritorio.test>"});
    const TMail m = Read(sink->Data());
    EXPECT_EQ(S(m.subject), "XML SAIDAS JANEIRO/2024 - MERCEARIA SÃO JOÃO LTDA");
    EXPECT_TRUE(m.from.startsWith("XML - SÃO JOÃO")) << S(m.from);
    EXPECT_TRUE(m.from.contains(kUser)) << S(m.from);
    EXPECT_TRUE(m.to.startsWith("Mirav")) << S(m.to);
    EXPECT_EQ(S(m.bodyCharset.toUpper()), "ISO-8859-1");
    const QStringList body = QString::fromLatin1(m.bodyBytes).split("\r\n");
    // The comparison below takes the first 16 lines, so a shorter body stops the test here and
    // prints what arrived. Further lines after them are allowed.
    ASSERT_GE(body.size(), 16) << m.bodyBytes.data();
    const QStringList expected = {"REPONDER NO EMAIL: loja@saojoao.test",
                                  " ",
                                  "XML: JANEIRO/2024",
                                  "RAZÃO SOCIAL: MERCEARIA SÃO JOÃO LTDA",
                                  "FANTASIA: SÃO JOÃO",
                                  "CNPJ: 12.345.678/0001-95",
                                  "IE: 131234567",
                                  "CIDADE: CUIABÁ",
                                  "UF: MT",
                                  "ENDEREÇO: RUA DAS FLORES",
                                  "NÚMERO: 100",
                                  "COMPLEMENTO: SALA 2",
                                  "BAIRRO: CENTRO",
                                  "CEP: 78005000",
                                  "TELEFONE: 6533334444",
                                  "CELULAR: "};
    EXPECT_EQ(S(body.mid(0, 16).join("\n")), S(expected.join("\n")));
    // Checks the raw bytes: Ã is the single byte C3 in ISO 8859-1, while UTF-8 would put 83
    // between it and the O, and the match would fail.
    EXPECT_TRUE(m.bodyBytes.contains("RAZ\xC3O SOCIAL"));
    EXPECT_EQ(S(m.zipName), "202401.zip");
    // The denied note, 02-negada-nfe.xml, stays out of the archive, while the event goes in with
    // the authorised note.
    EXPECT_EQ(S(ZipNames(m.zip).join(",")), "01-a-nfe.xml,03-ev-procEventoNFe.xml");

    // The typed address replaces the one in the company row, so it is kept for the next time.
    EXPECT_EQ(S(Accountant()), "novo.contador@escritorio.test");
    EXPECT_EQ(S(f.FilenameEdit2->Text()), kFolder);
    EXPECT_EQ(S(f.Label9->Caption()), "Email enviado com sucesso!");
    EXPECT_TRUE(f.suiButton7->Enabled());
    EXPECT_FALSE(f.Waiting()->isVisible());
    EXPECT_TRUE(QFile::exists(folder + ".zip"));
    ExpectPasswordHidden(f);
}

TEST_F(SpedMail, SavedSpedFileGoesInItsArchiveAndLeavesTheFolder)
{
    auto sink = Sink();
    TcadSpedF& f = Screen();
    vcltest::Press(f.suiButton1);
    QTemporaryDir out;
    const QString file = out.filePath("SPED JANEIRO - 2024.txt");
    vcltest::ExpectSaveFile("Salvar SPED", file);
    vcltest::ExpectDialog("SPED salvo com sucesso!");
    vcltest::Press(f.suiButton2);
    // The bytes are read now because a successful mailing removes the file; they are compared
    // later with the archived copy.
    const QByteArray saved = ReadFile(file);
    ASSERT_FALSE(saved.isEmpty());

    vcltest::ExpectInput("Caminho SPED", file);
    vcltest::ExpectInput("email", "contador@escritorio.test");
    vcltest::ExpectDialog("Enviado com sucesso!");
    vcltest::Press(f.suiButton8);

    ASSERT_TRUE(sink->Received());
    const TMail m = Read(sink->Data());
    EXPECT_EQ(S(m.subject), "SPED FISCAL JANEIRO/2024 - MERCEARIA SÃO JOÃO LTDA");
    EXPECT_TRUE(m.from.startsWith("SPED - SÃO JOÃO")) << S(m.from);
    EXPECT_EQ(S(m.zipName), "SPED JANEIRO - 2024.zip");
    // The archive is looked for in the working directory, not beside the saved file.
    const QString archive = QDir(st.work).filePath("SPED JANEIRO - 2024.zip");
    EXPECT_EQ(S(ZipNames(m.zip).join(",")), "SPED JANEIRO - 2024.txt");
    bool ok = false;
    EXPECT_EQ(rvd::ZipReadEntry(archive, "SPED JANEIRO - 2024.txt", &ok), saved);
    EXPECT_FALSE(QFile::exists(file));
    // The screen still holds the path although the file itself is gone.
    EXPECT_EQ(S(f.ArquivoSPED), S(file));
    EXPECT_TRUE(f.suiButton8->Enabled());
    ExpectPasswordHidden(f);
}

// A refusal hands the screen back with the server's text, for both mails.
TEST_F(SpedMail, ARefusedMessageLeavesTheScreenUsable)
{
    Month();
    // Both mails of this test go to the same sink, so the default of a single connection would not
    // do.
    auto sink = Sink(true, 6);
    TcadSpedF& f = Screen();
    vcltest::ExpectInput("email", "inexistente@escritorio.test");
    vcltest::ExpectDialog("RCPT failed: 550");
    vcltest::Press(f.suiButton7);
    EXPECT_FALSE(f.Waiting()->isVisible());
    EXPECT_TRUE(f.suiButton7->Enabled());

    QTemporaryDir out;
    const QString file = out.filePath("SPED JANEIRO - 2024.txt");
    WriteFile(file, "|9999|1|\r\n");
    // Setting the path and enabling the button by hand takes the place of generating and saving a
    // SPED file first.
    f.ArquivoSPED = file;
    f.suiButton8->SetEnabled(true);
    vcltest::ExpectInput("Caminho SPED", file);
    vcltest::ExpectInput("email", "inexistente@escritorio.test");
    vcltest::ExpectDialog("RCPT failed: 550");
    vcltest::Press(f.suiButton8);
    EXPECT_FALSE(f.Waiting()->isVisible());
    EXPECT_TRUE(f.suiButton8->Enabled());
    ExpectPasswordHidden(f);
}

TEST_F(SpedMail, AServerTheAuthorityDidNotSignIsRefused)
{
    Month();
    // Replaces the bundle set by SetUp, while the sink still presents servidor.pem, so only the
    // trust on the client's side changes.
    UseAuthority("outra_ac.pem");
    auto sink = Sink(false, 3);
    TcadSpedF& f = Screen();
    vcltest::ExpectInput("email", "contador@escritorio.test");
    vcltest::ExpectDialog("Erro ao enviar e-mail");
    vcltest::Press(f.suiButton7);
    EXPECT_FALSE(sink->Received());
    EXPECT_TRUE(f.suiButton7->Enabled());
    ExpectPasswordHidden(f);
}

// Bad answers and a bad month change nothing: no mail, the company row, the staging tables and
// the text area as they were.
TEST_F(SpedMail, BadInputSendsNothing)
{
    // One staging row and one memo line serve as markers: a run that cleared or refilled either
    // would change the count or the text.
    st.Exec("INSERT INTO CAD_SPEDSAIDA (SPEDSAIDA_CODIGO, SPEDSAIDA_NF) VALUES (1, 77)");
    TcadSpedF& f = Screen();
    f.suiMemo1->Lines().Assign({"|anterior|"});
    auto unchanged = [&] {
        EXPECT_EQ(S(Accountant()), "contador@escritorio.test");
        EXPECT_EQ(Count("CAD_SPEDSAIDA"), 1);
        EXPECT_EQ(S(f.suiMemo1->Lines().ToStringList().join("")), "|anterior|");
        EXPECT_TRUE(f.suiButton7->Enabled());
        EXPECT_FALSE(f.Waiting()->isVisible());
    };

    // Month has not run yet, so the folder holds no notes and the screen stops before asking for
    // an address.
    vcltest::ExpectDialog("Nenhuma nota emitida no mês informado!");
    vcltest::Press(f.suiButton7);
    unchanged();

    Month();
    // An address made only of spaces counts as none.
    vcltest::ExpectInput("email", "   ");
    vcltest::ExpectDialog("E-mail não informado!");
    vcltest::Press(f.suiButton7);
    unchanged();

    // The address is filled in but the question is cancelled, and no dialog is expected to follow.
    vcltest::ExpectInput("email", "x@y.test", mrCancel);
    vcltest::Press(f.suiButton7);
    unchanged();

    QTemporaryDir out;
    const QString file = out.filePath("SPED JANEIRO - 2024.txt");
    WriteFile(file, "|9999|1|\r\n");
    f.ArquivoSPED = file;
    f.suiButton8->SetEnabled(true);
    vcltest::ExpectInput("Caminho SPED", file);
    vcltest::ExpectInput("email", "");
    vcltest::ExpectDialog("E-mail não informado!");
    vcltest::Press(f.suiButton8);
    unchanged();
    // The file is removed only by a mailing that succeeds, so here it must still exist.
    EXPECT_TRUE(QFile::exists(file));

    // An unreadable document stops the archive with the reader's message.
    st.WriteFile("nfe.ini", {"[Email]", "Host=127.0.0.1", "Port=1", "User=" + kUser, "Pass=" + kPassword});
    // The XML breaks off inside a tag, and the message has to name this file among the good ones.
    WriteFile(folder + "/04-quebrado-nfe.xml", "<nfeProc><NFe><infNFe");
    vcltest::ExpectInput("email", "contador@escritorio.test");
    vcltest::ExpectDialog("Não foi possível ler o arquivo XML 04-quebrado-nfe.xml!");
    vcltest::Press(f.suiButton7);
    EXPECT_EQ(Count("CAD_SPEDSAIDA"), 1);
    EXPECT_EQ(S(f.suiMemo1->Lines().ToStringList().join("")), "|anterior|");
    EXPECT_TRUE(f.suiButton7->Enabled());
    EXPECT_FALSE(f.Waiting()->isVisible());
}

} // namespace
