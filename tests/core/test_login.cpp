#include "CoreFixture.h"
#include "core/DadosRules.h"
#include "core/LoginRules.h"
#include "core/cadPlanosBackupU.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/miravStartup.h"
#include "platform/devices/Fingerprint.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/WindowTitle.h"
#include "tests/support/LayoutCheck.h"

#include <QDirIterator>

namespace {

class LoginTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.AddUser(2, "JOAO", "senha-joao", "ATIVO", "N", {"S", 12.5, 7, 0});
        st.Open();
        LoginHooks::ResetFilaLauncher();
    }
    void TearDown() override
    {
        form.reset();
        LoginHooks::ResetFilaLauncher();
        vcltest::TScreenTest::TearDown();
    }

    TLoginF* Start()
    {
        form = std::make_unique<TLoginF>(nullptr, host);
        vcltest::ShowForm(form.get());
        vcltest::FireTimer(form->Timer3);
        return form.get();
    }
    void Login(const QString& login, const QString& password)
    {
        form->EditUsuario->Clear();
        form->EditSenha->Clear();
        vcltest::Type(form->EditUsuario, login);
        vcltest::Type(form->EditSenha, password);
        vcltest::Press(form->suiButton1);
    }
    QVariant StationUser() { return st.Value("SELECT USUARIO_CODIGO FROM CAD_ECF WHERE ECF_CODIGO = 1"); }

    TStation st;
    TTestMainWindow host;
    std::unique_ptr<TLoginF> form;
};

TEST_F(LoginTest, WrongPasswordShowsMessageAndWritesNothing)
{
    Start();
    ASSERT_TRUE(form->Ready());
    EXPECT_EQ(form->Panel2->Caption(), "Conectado!");
    EXPECT_TRUE(testsupport::NoLayoutFaults(form.get()));
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    Login("JOAO", "errada");
    ASSERT_EQ(vcltest::ShownDialogs().size(), 1u);
    EXPECT_EQ(vcltest::ShownDialogs()[0].Type, mtError) << "a refused login is an error";
    // A supervisor's password does not open a login that does not exist.
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    Login("NINGUEM", TestDatabase::SupervisorPassword());
    // Typing stops at the login column's width: the login is refused, no engine error shows.
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    Login(QString(61, QLatin1Char('J')), "errada");
    EXPECT_EQ(form->EditUsuario->Text(), QString(60, QLatin1Char('J')));
    EXPECT_TRUE(StationUser().isNull());
    EXPECT_TRUE(st.Value("SELECT LOGIN_LEMBRARSENHA FROM USUARIOS WHERE CODIGO = 2").isNull());
    EXPECT_EQ(dadosF->UserCode, 0);
    EXPECT_FALSE(host.LoggedIn);
    EXPECT_FALSE(form->Completed());
}

// "Sair" ends the program, so it asks first; the space bar on a focused "Sair" asks the same.
TEST_F(LoginTest, EveryPlanButtonOpensTheBackupPlans)
{
    Start();
    for (TButton* b : {form->FlatButton3, form->FlatButton7, form->FlatButton8, form->FlatButton9}) {
        vcltest::ExpectModal<TcadPlanosBackupF>([](TcadPlanosBackupF& plans) { plans.Close(); });
        vcltest::Press(b);
    }
    EXPECT_EQ(vcltest::ShownModalForms().size(), 4);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(LoginTest, SairAsksBeforeEndingTheProgram)
{
    Start();
    form->suiButton2->SetFocus();
    vcltest::ExpectDialog("Tem certeza que deseja fechar o sistema?", mrNo);
    vcltest::PressKey(form->suiButton2, VK_SPACE);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(host.terminated, 0);
    EXPECT_FALSE(host.LoginAbandoned);

    vcltest::ExpectDialog("Tem certeza que deseja fechar o sistema?", mrYes);
    vcltest::Press(form->suiButton2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(host.LoginAbandoned);
    EXPECT_EQ(host.terminated, 1);
}

TEST_F(LoginTest, RightPasswordBindsStationAndFillsLoginState)
{
    Start();
    Login("JOAO", "senha-joao");
    ASSERT_TRUE(form->Completed());
    EXPECT_EQ(StationUser().toInt(), 2);
    EXPECT_EQ(dadosF->UserCode, 2);
    EXPECT_EQ(dadosF->UserLogin, "JOAO");
    EXPECT_FALSE(dadosF->IsSupervisor);
    EXPECT_TRUE(dadosF->SeesCost);
    EXPECT_DOUBLE_EQ(dadosF->MaxDiscount.ToDouble(), 12.5);
    EXPECT_EQ(dadosF->RegisterNumber, "01");
    EXPECT_EQ(host.EmployeeCode, 7);
    EXPECT_TRUE(host.LoggedIn);
    EXPECT_TRUE(host.HasLoggedIn);
    EXPECT_FALSE(host.LoggedWithSupervisorPassword);
    EXPECT_EQ(host.mainShown, 1);
    EXPECT_EQ(host.rightsApplied, 1);
    EXPECT_EQ(st.Value("SELECT LOGIN_LEMBRARSENHA FROM USUARIOS WHERE CODIGO = 2").toString(), "N");
}

TEST_F(LoginTest, FailureWhileApplyingTheLoginKeepsTheFormOnScreen)
{
    Start();
    host.failRights = true;
    vcltest::ExpectDialog("Falha ao aplicar os direitos.");
    Login("JOAO", "senha-joao");
    EXPECT_FALSE(form->Completed());
    EXPECT_FALSE(host.LoggedIn);
    EXPECT_TRUE(form->isVisible());
    host.failRights = false;
    Login("JOAO", "senha-joao");
    EXPECT_TRUE(form->Completed());
}

TEST_F(LoginTest, SupervisorPasswordOpensAnotherActiveLogin)
{
    st.AddUser(3, "ANTIGO", "senha-antiga", "INATIVO", "S");
    Start();
    // Only active supervisors count.
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    Login("JOAO", "senha-antiga");
    EXPECT_FALSE(form->Completed());
    Login("JOAO", TestDatabase::SupervisorPassword());
    ASSERT_TRUE(form->Completed());
    EXPECT_TRUE(host.LoggedWithSupervisorPassword);
    EXPECT_EQ(dadosF->UserCode, 2);
    EXPECT_EQ(StationUser().toInt(), 2);
}

TEST_F(LoginTest, BorrowedRightsComeFromAnActiveUserOnly)
{
    struct Case {
        const char* status;
        bool rowExpected;
    };
    for (const Case c : {Case{"INATIVO", false}, Case{"ATIVO", true}}) {
        st.Exec("DELETE FROM USUARIOS WHERE CODIGO IN (8, 9)");
        st.AddUser(9, "CHEFE", "x-chefe", c.status, "S", {"S", 50.0, 0, 0});
        st.AddUser(8, "PEDRO", "senha-pedro", "ATIVO", "N", {"N", 0.0, 0, 9});
        host = TTestMainWindow();
        Start();
        Login("PEDRO", "senha-pedro");
        ASSERT_TRUE(form->Completed()) << c.status;
        EXPECT_EQ(!dadosF->qryUsuarios->IsEmpty(), c.rowExpected) << c.status;
        EXPECT_EQ(dadosF->IsSupervisor, c.rowExpected) << c.status;
        EXPECT_EQ(dadosF->UserCode, 8);
        form.reset();
    }
}

TEST_F(LoginTest, QueueProgramStartsOnceAndOnlyWhenItsBinaryExists)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_USAFILA = 'S'");
    bool binary = false;
    int started = 0;
    std::unique_ptr<win::TWindowTitle> filaWindow;
    auto& fila = LoginHooks::FilaLauncher();
    fila.ProgramExists = [&](const QString&) { return binary; };
    fila.Run = [&](const QString& program) {
        EXPECT_EQ(program, "Fila.exe");
        ++started;
        filaWindow = std::make_unique<win::TWindowTitle>("Fila Mirav"); // the program is up
        return true;
    };
    Start();
    Login("JOAO", "senha-joao");
    EXPECT_EQ(started, 0);
    binary = true;
    for (int i = 0; i < 2; ++i) {
        Start();
        Login("JOAO", "senha-joao");
        ASSERT_TRUE(form->Completed());
    }
    EXPECT_EQ(started, 1);
}

TEST_F(LoginTest, RememberedLoginKeepsATokenAndNeverThePassword)
{
    Start();
    vcltest::Type(form->EditUsuario, "JOAO");
    vcltest::Type(form->EditSenha, "senha-joao");
    form->suiCheckBox1->SetChecked(true);
    vcltest::Press(form->suiButton1);
    ASSERT_TRUE(form->Completed());
    EXPECT_EQ(st.Value("SELECT LOGIN_LEMBRARSENHA FROM USUARIOS WHERE CODIGO = 2").toString(), "S");
    const QString digest = st.Value("SELECT LOGIN_TOKEN FROM USUARIOS WHERE CODIGO = 2").toString();
    EXPECT_EQ(digest.size(), 64);
    const QString file = LoginRules::RememberTokenFile(2);
    ASSERT_TRUE(file.startsWith(st.home));
    EXPECT_EQ(QFile::permissions(file) & 0x0077, QFileDevice::Permissions()); // nobody but the owner
    EXPECT_FALSE(LoginRules::ReadRememberToken(2).contains("senha-joao"));

    // Next start: the login name brings back the box and a stand-in, not the password.
    Start();
    vcltest::Type(form->EditUsuario, "JOAO");
    form->EditSenha->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_TRUE(form->suiCheckBox1->Checked());
    EXPECT_FALSE(form->EditSenha->Text().isEmpty());
    EXPECT_NE(form->EditSenha->Text(), "senha-joao");
    vcltest::Press(form->suiButton1);
    ASSERT_TRUE(form->Completed());

    // Revoked in the database: nothing is brought back.
    st.Exec("UPDATE USUARIOS SET LOGIN_TOKEN = NULL WHERE CODIGO = 2");
    Start();
    vcltest::Type(form->EditUsuario, "JOAO");
    form->EditSenha->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_FALSE(form->suiCheckBox1->Checked());
    EXPECT_TRUE(form->EditSenha->Text().isEmpty());
}

TEST_F(LoginTest, FingerprintWithoutReaderAndWithAMatch)
{
    Start();
    vcltest::ExpectDialog("Aparelho biométrico não conectado!");
    vcltest::Press(form->Label20);
    EXPECT_FALSE(form->Completed());
    EXPECT_TRUE(form->Label20->Enabled());

    // A reader, and JOAO's finger enrolled in the templates beside the database's folder.
    const QString finger = st.dir.path() + "/dedo.fir";
    {
        QFile f(finger);
        f.open(QIODevice::WriteOnly);
        f.write("modelo-do-dedo-do-joao");
    }
    auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
    scanner->PresentFinger(finger);
    devices::SetFingerprintScanner(std::move(scanner));
    {
        devices::TNBioBSP bio;
        bio.Device.Open(255);
        bio.Extraction.Capture(1);
        bio.IndexSearch.AddFIR(bio.Extraction.TextEncodeFIR, 2);
        bio.IndexSearch.SaveDBToFile(DadosRules::FingerprintFolder(st.db->Path()) + "digital.ISDB");
    }
    vcltest::Press(form->Label20);
    devices::SetFingerprintScanner(nullptr);
    ASSERT_TRUE(form->Completed());
    EXPECT_EQ(dadosF->UserCode, 2);
    EXPECT_EQ(StationUser().toInt(), 2);
}

TEST_F(LoginTest, SpedMarkerIsConsumedAndMakesEntrarInert)
{
    const QString marker = win::MapFileForWriting("c:\\rivurudi\\mirav\\somenteSPED.txt");
    QFile(marker).open(QIODevice::WriteOnly);
    Start();
    EXPECT_TRUE(host.SpedOnlyRun);
    EXPECT_FALSE(QFile::exists(marker));
    Login("JOAO", "senha-joao");
    EXPECT_FALSE(form->Completed());
    EXPECT_TRUE(StationUser().isNull());

    TTestMainWindow second;
    form = std::make_unique<TLoginF>(nullptr, second);
    vcltest::ShowForm(form.get());
    vcltest::FireTimer(form->Timer3);
    EXPECT_FALSE(second.SpedOnlyRun);
    Login("JOAO", "senha-joao");
    EXPECT_TRUE(form->Completed());
}

TEST_F(LoginTest, SaleOnlyMarkerOpensTheSaleScreenAsADMAndEnds)
{
    QFile(win::MapFileForWriting("c:\\rivurudi\\mirav\\somenteVENDA.txt")).open(QIODevice::WriteOnly);
    Start();
    EXPECT_EQ(host.markerSales, 1);
    EXPECT_EQ(host.terminated, 1);
    EXPECT_TRUE(dadosF->SaleOnlyRun);
    EXPECT_EQ(dadosF->UserCode, 1);
    EXPECT_EQ(dadosF->RegisterNumber, "01");
}

TEST_F(LoginTest, BadOptionValuesEndInTheErrorState)
{
    for (const char* line : {"SERIE=X", "NR_CAIXA=99999999999", "DEPARTAMENTO=LOJA"}) {
        st.WriteConfig({line});
        host = TTestMainWindow();
        Start();
        EXPECT_TRUE(form->Failed()) << line;
        EXPECT_EQ(form->Panel2->Caption(), "Erro conexão!") << line;
        EXPECT_TRUE(form->Label7->Visible()) << line;
        EXPECT_FALSE(form->suiButton1->Enabled()) << line;
        EXPECT_EQ(host.eventsRegistered, 0) << line;
    }
}

TEST_F(LoginTest, RegisterWithoutDigitsRefusesTheLoginWithAMessage)
{
    st.WriteConfig({"NR_CAIXA=ABC"});
    Start();
    ASSERT_TRUE(form->Ready());
    vcltest::ExpectDialog("Caixa não encontrado!");
    Login("JOAO", "senha-joao");
    EXPECT_FALSE(form->Completed());
    EXPECT_TRUE(StationUser().isNull());
    EXPECT_TRUE(st.Value("SELECT LOGIN_LEMBRARSENHA FROM USUARIOS WHERE CODIGO = 2").isNull());
}

TEST_F(LoginTest, StationWithoutARowLogsInAndBindsNothing)
{
    st.WriteConfig({"NR_CAIXA=99"});
    Start();
    ASSERT_TRUE(form->Ready());
    Login("JOAO", "senha-joao");
    EXPECT_TRUE(form->Completed());
    EXPECT_TRUE(StationUser().isNull());
}

// A touch station types name and password on the on-screen keyboard; an empty result keeps the edit.
TEST_F(LoginTest, TouchStationOpensTheKeyboardOnAClick)
{
    st.AddUser(3, "TOQUE", "ABC123");
    st.Exec("UPDATE CAD_ECF SET ECF_TOUCH = 'S' WHERE ECF_CODIGO = 1");
    Start();
    ASSERT_TRUE(form->Ready());
    auto keys = [](const QString& text, bool password) {
        vcltest::ExpectModal<TTecladoAlphaF>(
            [=](TTecladoAlphaF& k) {
                EXPECT_EQ(k.PasswordMode, password);
                for (QChar c : text) vcltest::Press(k.CharKey(QString(c)));
                vcltest::Press(k.KeyOK);
            },
            mrNone);
    };
    keys("TOQUE", false);
    vcltest::Press(form->EditUsuario);
    EXPECT_EQ(form->EditUsuario->Text(), "TOQUE");
    keys("ABC123", true);
    vcltest::Press(form->EditSenha);
    EXPECT_EQ(form->EditSenha->Text(), "ABC123");
    // "X" returns nothing: the typed password stays.
    vcltest::ExpectModal<TTecladoAlphaF>([](TTecladoAlphaF& k) { vcltest::Press(k.KeyX); }, mrNone);
    vcltest::Press(form->EditSenha);
    EXPECT_EQ(form->EditSenha->Text(), "ABC123");
    vcltest::Press(form->suiButton1);
    EXPECT_TRUE(form->Completed());
    EXPECT_EQ(dadosF->UserLogin, "TOQUE");
}

TEST_F(LoginTest, OtherStationsTypeWithoutTheKeyboard)
{
    st.Exec("UPDATE CAD_ECF SET ECF_TOUCH = 's' WHERE ECF_CODIGO = 1");
    Start();
    ASSERT_TRUE(form->Ready());
    // A keyboard shown here would be an unexpected modal form and fail the test.
    vcltest::Press(form->EditUsuario);
    vcltest::Press(form->EditSenha);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
}

// ---- Start-up failures ---------------------------------------------------------------------

// No file under the folders contains the text (CONFIG.INI itself excepted).
void ExpectNowhere(const QString& folder, const QString& text)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().compare("CONFIG.INI", Qt::CaseInsensitive) == 0) continue;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        EXPECT_FALSE(f.readAll().contains(text.toUtf8())) << path.toStdString();
    }
}

class StartupTest : public vcltest::TScreenTest {};

TEST_F(StartupTest, MissingConfigurationEndsWithTheFileError)
{
    QTemporaryDir dir;
    qputenv("MIRAV_HOME", (dir.path() + "/home").toUtf8());
    bool created = false;
    vcltest::ExpectDialog("CONFIG.INI");
    EXPECT_EQ(RunMirav(
                  [&]() -> TForm* {
                      created = true;
                      return nullptr;
                  },
                  dir.path()),
              1);
    EXPECT_FALSE(created);
    EXPECT_EQ(dadosF, nullptr);
}

TEST_F(StartupTest, UnreachableDatabaseEndsWithItsMessageAndNoPassword)
{
    TStation st;
    st.WriteFile("CONFIG.INI", {"[BDE]", "USER NAME=SYSDBA", QStringLiteral("PASSWORD=") + kAdminPassword,
                                "SERVER NAME=" + st.dir.path() + "/nao/existe/MIRAV.FDB"});
    bool created = false;
    vcltest::ExpectDialog("");
    EXPECT_EQ(RunMirav(
                  [&]() -> TForm* {
                      created = true;
                      return nullptr;
                  },
                  st.work),
              1);
    EXPECT_FALSE(created);
    ASSERT_EQ(vcltest::ShownDialogs().size(), 1u);
    EXPECT_FALSE(vcltest::ShownDialogs()[0].Text.isEmpty());
    EXPECT_FALSE(vcltest::ShownDialogs()[0].Text.contains(kAdminPassword));
    ExpectNowhere(st.dir.path(), kAdminPassword);
}

} // namespace
