// The login badge: the layout to PDF read back by zbarimg, the login's check of the issued code
// (a reprint retires the previous one), no password on any output, the Argox label's bytes, the
// keypad of "Imprimir Senha" and the users screen's "Imprimir".

#include "consoles/reports/SalesReportsScreens.h"
#include "consoles/reports/relSenhaEtiquetaU.h"
#include "core/SenhasUsuarioU.h"
#include "core/cadUsuariosU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"
#include "tests/support/Station.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Passing "-" as the output name makes pdftotext write to standard output, which is collected
// here. If the tool cannot run, the result is an empty string, in which every "does not contain"
// check would pass. Callers therefore first check for a text that must be present.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages are drawn at 300 dpi as PNG files into dir and each image is then decoded in name
// order. The pattern picks up every "crachá*.png" in that folder, so give each call a folder
// without earlier pages. A failed conversion returns an empty list.
QStringList Code39In(const QString& pdf, const QString& dir)
{
    QStringList out;
    if (!testsupport::PdfToPng({"-r", "300", "-gray"}, pdf, dir + "/crachá")) return out;
    for (const QString& png : QDir(dir).entryList({"crachá*.png"}, QDir::Files, QDir::Name)) {
        QProcess zbar;
        // "-Sdisable" switches off all the symbologies before Code 39 alone is switched on again,
        // so the order of these two options matters.
        zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode39.enable", dir + "/" + png});
        zbar.waitForFinished(60000);
        for (const QString& l : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            out << l.trimmed();
    }
    return out;
}

// A file that cannot be opened reads as an empty array, so callers cannot tell a missing file from
// an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(UserBadge, TheLayoutCarriesTheIssuedCodeWhichTheLoginAccepts)
{
    auto t = TestDatabase::Create();
    TDatabase& db = *t->Database();
    // The password is a recognisable word because the test later searches the PDF text for it.
    db.ExecSQL(
        "INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS) VALUES (70, 'CAIXA1', 'segredo-do-caixa', 'ATIVO')");
    const QString first = SenhasUsuario::IssueBadgeCode(db, 70);
    const QString code = SenhasUsuario::IssueBadgeCode(db, 70);
    // The stored value is read after both issues, so it belongs to the second code. It is compared
    // through BadgeMatches and not for equality with the code.
    const QString hash = db.QueryValue("SELECT SENHA_ETIQUETA FROM USUARIOS WHERE CODIGO = 70").toString();
    EXPECT_TRUE(SenhasUsuario::BadgeMatches(code, hash));
    EXPECT_FALSE(SenhasUsuario::BadgeMatches(first, hash)) << "the reprint retires the previous badge";

    QTemporaryDir dir;
    TrelSenhaEtiquetaF badge;
    badge.SetBadge(code, "CAIXA1 - LOJA MODELO");
    const QString pdf = dir.filePath("cracha.pdf");
    ASSERT_TRUE(badge.ExportToPDF(pdf)) << badge.ErrorText().toStdString();
    // Comparing with a list of one also proves that the badge carries exactly one readable
    // barcode.
    EXPECT_EQ(Code39In(pdf, dir.path()), QStringList{code});
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("CAIXA1 - LOJA MODELO"));
    EXPECT_FALSE(text.contains("segredo")) << "no password on the badge";
    EXPECT_EQ(badge.QuickRep1->Units, upMM);
    EXPECT_EQ(badge.QuickRep1->LeftMargin, 10);
    EXPECT_TRUE(badge.QuickRep1->PreviewWholePage);
    EXPECT_EQ(badge.QRLabel3->Font.Name, "Tahoma");
    EXPECT_TRUE(badge.QRLabel3->Font.Bold);
    ASSERT_TRUE(badge.QuickRep1->Prepare());
    // Nothing compares this image: the top left 800 by 200 pixels are kept for a look by eye.
    badge.QuickRep1->PageImage(1, 96).copy(0, 0, 800, 200).save(vcltest::OutputFolder() + "/cracha.png");
}

TEST(UserBadge, TheArgoxLabel)
{
    QTemporaryDir dir;
    // The printer port is an ordinary file path here, so the bytes meant for the label printer can
    // be read back.
    const QString port = dir.filePath("etiqueta.prn");
    EXPECT_TRUE(SenhaEtiqueta::IsLabelModel("ARGOX"));
    EXPECT_TRUE(SenhaEtiqueta::IsLabelModel("argox com data"));
    EXPECT_FALSE(SenhaEtiqueta::IsLabelModel("ZEBRA"));
    devices::TRvdETQ etq;
    etq.Porta = port;
    etq.Ativar();
    // The code, name and date are fixed so that the bytes can be compared with the stored golden
    // file.
    SenhaEtiqueta::PrintLabel(etq, "ARGOX", "ABCD2345EFGH", "CAIXA1 - LOJA MODELO", rtl::EncodeDate(2025, 3, 14));
    // The port is closed before the file is read, so that the whole label is compared.
    etq.Desativar();
    const QByteArray bytes = ReadFile(port);
    EXPECT_TRUE(golden::Matches(QString(MIRAV_SALES_REPORTS_GOLDEN_DIR) + "/cracha_argox.prn", bytes));
    EXPECT_TRUE(bytes.contains("ABCD2345EFGH"));
    // The date was handed over all the same: the model text decides whether it is printed.
    EXPECT_FALSE(bytes.contains("14/03/2025"));
    // "ARGOX COM DATA" adds the date of issue under the name.
    QFile::remove(port);
    // The same object is activated again, after the old file was removed, so the date found below
    // can come from the second label alone.
    etq.Ativar();
    SenhaEtiqueta::PrintLabel(etq, "ARGOX COM DATA", "ABCD2345EFGH", "CAIXA1 - LOJA MODELO",
                              rtl::EncodeDate(2025, 3, 14));
    etq.Desativar();
    EXPECT_TRUE(ReadFile(port).contains("14/03/2025"));
}

// The station, the main window and a logged-in user 71, for the two places that print a badge. The
// configuration names an Argox printer whose port is a file in the work folder.
class BadgeCallers : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig(
            {"NR_CAIXA=01", "[CONFIG]", "IMPRESSORA_ETIQUETA=ARGOX", "PORTA_ETIQUETA=" + st.work + "/etiqueta.prn"});
        st.Open();
        SalesReportsScreens::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        st.AddUser(71, "CAIXA2", "senha-secreta-71");
        // No login runs here, so the current user is set by hand. The code 71 must agree with the
        // user just added and with the one Hash() reads.
        dadosF->OpenUsuarios("CAIXA2");
        dadosF->UserLogin = "CAIXA2";
        dadosF->UserCode = 71;
    }
    // The screens, the badge printer and the hooks are global and would reach the next test. Some
    // of them hold lambdas that capture a test's local variables by reference, so they must not
    // outlive it.
    void TearDown() override
    {
        window.reset();
        for (const char* screen : {"TcadConfigJurosF", "TrelSenhaEtiquetaF"}) PrincipalScreens::Unregister(screen);
        SenhasUsuario::BadgePrinter() = nullptr;
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Empty as long as no badge was issued for the user.
    QString Hash() { return st.Value("SELECT SENHA_ETIQUETA FROM USUARIOS WHERE CODIGO = 71").toString(); }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(BadgeCallers, ImprimirSenhaAsksTheSupervisorThenPrintsTheLabel)
{
    const QString port = st.work + "/etiqueta.prn";
    QString asked;
    // The hook returns true to refuse and false to let the user go on. Open() returns true after
    // the refusal too, so the refusal shows in the missing file and the empty hash.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked = permission + " " + text;
        return true;
    };
    EXPECT_TRUE(PrincipalScreens::Open("TrelSenhaEtiquetaF", *window));
    EXPECT_EQ(asked, "SUPERVISOR IMPRIMIR SENHA");
    EXPECT_FALSE(QFile::exists(port)) << "a refused keypad prints nothing";
    EXPECT_TRUE(Hash().isEmpty());

    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    // The answer is registered before Open(), because the question is asked inside that call.
    vcltest::ExpectDialog("Um novo crachá será emitido", mrYes);
    EXPECT_TRUE(PrincipalScreens::Open("TrelSenhaEtiquetaF", *window));
    const QByteArray label = ReadFile(port);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_TRUE(label.contains("CAIXA2 - "));
    EXPECT_FALSE(label.contains("senha-secreta"));
    // The code on the label is the one the login accepts.
    const QString hash = Hash();
    bool found = false;
    // The label is a stream of printer commands, so the code has to be looked for. Each piece
    // between CR and LF with at least 12 characters offers its last 12 to the login's check, and
    // one match is enough.
    for (const QByteArray& part : label.split('\r'))
        for (const QByteArray& piece : part.split('\n'))
            if (piece.size() >= 12 && SenhasUsuario::BadgeMatches(QString::fromLatin1(piece.right(12)), hash))
                found = true;
    EXPECT_TRUE(found);
}

TEST_F(BadgeCallers, ImprimirSenhaPreviewsTheBadgeForOtherPrinters)
{
    // The configuration is replaced after the station was opened with the Argox one, so the test
    // also relies on the printer model being read when the badge is printed.
    st.WriteConfig({"NR_CAIXA=01", "[CONFIG]", "IMPRESSORA_ETIQUETA=ZEBRA"});
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA MODELO'");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cracha.pdf");
    bool previewed = false;
    SetPreviewHook([&](TQRPrinter& printer) { previewed = printer.Report() && printer.Report()->ExportToPDF(pdf); });
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    vcltest::ExpectDialog("Um novo crachá será emitido", mrYes);
    PrincipalScreens::Open("TrelSenhaEtiquetaF", *window);
    // The hook captures local variables and TearDown does not clear it. It is removed before the
    // ASSERT, which would leave the function at once on failure.
    SetPreviewHook(nullptr);
    ASSERT_TRUE(previewed);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("CAIXA2 - LOJA MODELO")) << text.toStdString();
    EXPECT_FALSE(text.contains("senha-secreta"));
    const QStringList codes = Code39In(pdf, dir.path());
    ASSERT_EQ(codes.size(), 1);
    EXPECT_TRUE(SenhasUsuario::BadgeMatches(codes[0], Hash()));
}

TEST_F(BadgeCallers, TheUsersScreensImprimirPrintsTheShownUsersBadge)
{
    QString printed;
    // This stands in for the printer and records code and name joined by a bar. The split below
    // needs exactly two parts.
    SenhasUsuario::BadgePrinter() = [&](const QString& code, const QString& name) { printed = code + "|" + name; };
    TCadUsuariosF f(nullptr);
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.tbUsuarios->Locate("LOGIN", "CAIXA2"));
    ASSERT_TRUE(f.suiButton5->Enabled());
    vcltest::ExpectDialog("Um novo crachá será emitido", mrYes);
    f.suiButton5->Click();
    const QStringList parts = printed.split('|');
    ASSERT_EQ(parts.size(), 2);
    // This caller passes the login alone, without the company name seen on the previewed badge.
    EXPECT_EQ(parts[1], "CAIXA2");
    EXPECT_TRUE(SenhasUsuario::BadgeMatches(parts[0], Hash()));
    EXPECT_TRUE(f.suiButton5->Enabled());
    // "Não" issues nothing.
    const QString before = Hash();
    vcltest::ExpectDialog("Um novo crachá será emitido", mrNo);
    f.suiButton5->Click();
    // Issuing a code would have replaced the hash, so an unchanged value proves that nothing was
    // issued.
    EXPECT_EQ(Hash(), before);
}
