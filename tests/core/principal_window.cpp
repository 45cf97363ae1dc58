#include "CoreFixture.h"
#include "core/SenhaTecladoU.h"
#include "core/principalRules.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/devices/CashDrawer.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/LayoutCheck.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>

namespace {

// Unlike a bare window, this one runs as register "01" and has no screen registered; each test
// adds the screens it needs and removes those that TearDown does not know.
class PrincipalWindow : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        window = std::make_unique<TprincipalF>();
    }
    // Frees the window before the hooks are reset and before the base class ends the test.
    // TCadEmpresaF is the one screen removed here, as more than one test registers it.
    void TearDown() override
    {
        window.reset();
        PrincipalScreens::Unregister("TCadEmpresaF");
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Creates the user and applies the rights, but leaves LoggedIn and UserLogin alone, so a test
    // that needs a logged user sets them itself. The code is the length of the login plus 60,
    // "CHEFE" giving 65: two logins of equal length in one test would get the same code.
    void LogIn(const QString& login, const QString& supervisor)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (?, ?, 'ATIVO', ?)",
                {login.size() + 60, login, supervisor});
        dadosF->OpenUsuarios(login);
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    // A file that cannot be opened gives "<missing>", which keeps an absent file apart from one
    // that was written empty.
    QByteArray Read(const QString& name)
    {
        QFile f(st.work + "/buscapreco/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Declared before the window, so it is destroyed after it.
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(PrincipalWindow, CompanySettingsLeaveOneReloadCommandForThisRegister)
{
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (1, 'X', '3')");
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (7, 'Y', '1')");
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (9, 'Z', '5')");
    // The filter lets tbComandos see only command 9. All three old commands must still be gone at
    // the end, so the clean-up may not depend on what the table happens to show.
    dadosF->tbComandos->SetFilter("COMANDOS_NRCAIXA = '5'");
    dadosF->tbComandos->SetFiltered(true);
    int shown = 0;
    PrincipalScreens::Register("TCadEmpresaF", [&shown](TprincipalF&) { ++shown; });

    // With SUPERVISOR "N" the entry is enabled but restricted, so the click leads to the keypad;
    // the refusal must leave both the screen unopened and the three commands in place.
    LogIn("OPERADOR", "N");
    ASSERT_TRUE(window->suiButton3->isEnabled());
    // The keypad closed without an answer refuses.
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& keypad) { keypad.Close(); }, mrCancel);
    window->suiButton3->Click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COMANDOS").toInt(), 3);

    LogIn("CHEFE", "S");
    window->suiButton3->Click();
    EXPECT_EQ(shown, 1);
    TQuery q(st.db->Database());
    q.SQL.Add("SELECT COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA FROM CAD_COMANDOS");
    q.Open();
    // The three old rows are replaced by a single new one. Its code starts again at 1, and the
    // register is stored as "1" although RegisterNumber is "01".
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("COMANDOS_CODIGO")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("COMANDOS_DESCRICAO")->AsString(), "ATUALIZAR_FILA");
    EXPECT_EQ(q.FieldByName("COMANDOS_NRCAIXA")->AsString(), "1");
}

TEST_F(PrincipalWindow, PriceCheckerFilesByteForByte)
{
    // The four products each bring an edge: accented letters, a barcode and a name too long for
    // their fields with a price of three decimals, an inactive product that must not be exported,
    // and an empty barcode with a price below one.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS) VALUES "
            "(1, '7891234567895', 'PÃO FRANCÊS', 12.5, 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS) VALUES "
            "(2, '78912345678951234', 'ARROZ INTEGRAL TIPO 1 PACOTE 5KG', 1234.567, 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS) VALUES "
            "(3, '111', 'BOLACHA', 3, 'INATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS) VALUES "
            "(4, '', 'AGUA', 0.9, 'ATIVO')");
    vcltest::ExpectDialog("Produtos exportados com sucesso!");
    window->ExportaBuscaPreco();

    // The name is cut or padded to 19 characters and "R$" follows at once, so "ARROZ INTEGRAL
    // TIPO" touches its price. 1234.567 is rounded to 1234,57 with no thousands separator, and the
    // barcode keeps its full length. Accents are single bytes, C3 for Ã and CA for Ê, not UTF-8.
    // The lines come out as AGUA, ARROZ, PÃO, not in the order of the inserts.
    const QByteArray checker = QByteArray("|AGUA               R$ 0,90|0,90|\r\n") +
                               "78912345678951234|ARROZ INTEGRAL TIPOR$ 1234,57|1234,57|\r\n" +
                               "7891234567895|P\xC3O FRANC\xCAS        R$ 12,50|12,50|\r\n";
    EXPECT_EQ(Read("buscapreco.txt"), checker);
    // Fixed widths here: 13 for the barcode, 20 for the name, 20 for the price. The 17-digit
    // barcode is cut to 7891234567895 and the empty one becomes 13 blanks. The price is
    // right-aligned without its comma, so 0.9 is written as 090 and 12.5 as 1250.
    const QByteArray tanca = QByteArray("             |AGUA                |                 090\r\n") +
                             "7891234567895|ARROZ INTEGRAL TIPO |              123457\r\n" +
                             "7891234567895|P\xC3O FRANC\xCAS         |                1250\r\n";
    EXPECT_EQ(Read("produtostanca.txt"), tanca);
}

TEST_F(PrincipalWindow, PriceCheckerWithoutProductsWritesEmptyFiles)
{
    vcltest::ExpectDialog("Produtos exportados com sucesso!");
    window->ExportaBuscaPreco();
    // An empty result means the file exists with no bytes in it; had it not been written, Read
    // would return "<missing>".
    EXPECT_EQ(Read("buscapreco.txt"), QByteArray());
    EXPECT_EQ(Read("produtostanca.txt"), QByteArray());
}

TEST_F(PrincipalWindow, TradeNameWithAmpersandShownLiterally)
{
    // An ampersand can mark a shortcut letter in a caption, so the name has a single and a double
    // one: neither may be dropped or merged.
    window->ShowCompany("M&M && FILHOS", QString());
    EXPECT_EQ(window->Label3->text(), "M&M && FILHOS");
}

TEST_F(PrincipalWindow, CloseAnsweredNoKeepsRunning)
{
    // Showing the window runs the login, so the hook answers it as a user who got in; returning
    // false would stand for a login closed without one.
    PrincipalHooks::Login() = [](TLoginMainWindow& main, QWidget*) {
        main.LoggedIn = true;
        return true;
    };
    Application->SetMainForm(window.get());
    vcltest::ShowForm(window.get());
    vcltest::ProcessEvents();
    vcltest::ExpectDialog("Tem certeza que deseja fechar o sistema?", mrCancel);
    window->Close();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(window->isVisible());
    // The main form is taken back before TearDown frees the window, so that Application is not
    // left with a dangling pointer.
    Application->SetMainForm(nullptr);
}

// Closing the program while the user's register is open warns in the question; a closed register
// asks only the question.
TEST_F(PrincipalWindow, ClosingWithTheRegisterOpenWarns)
{
    PrincipalHooks::Login() = [](TLoginMainWindow& main, QWidget*) {
        main.LoggedIn = true;
        return true;
    };
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (61, 'ANA', 'ATIVO', 'N')");
    dadosF->OpenUsuarios("ANA");
    // Ties the session to the CAD_FECHAMENTO rows below, which carry USUARIO_CODIGO 61 and
    // register 1.
    dadosF->UserCode = 61;
    Application->SetMainForm(window.get());
    vcltest::ShowForm(window.get());
    vcltest::ProcessEvents();
    const struct {
        const char* what;
        const char* closedAt; // null: open
        const char* question;
    } cases[] = {
        {"aberto", nullptr, "Seu caixa está aberto! Tem certeza que deseja fechar o sistema?"},
        {"fechado", "2024-03-15 18:00:00", "Tem certeza que deseja fechar o sistema?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.Exec("DELETE FROM CAD_FECHAMENTO");
        // A NULL FECHAMENTO_DATA means the register is still open, a date means it was closed. The
        // old row is deleted first, so each round has exactly one.
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_DATA) VALUES (1, 61, 1, '2024-03-15 08:00:00', ?)",
                {c.closedAt ? QVariant(QString(c.closedAt)) : QVariant()});
        vcltest::Reset();
        // The expected text is only the part both questions share, so it accepts either of them;
        // the exact wording is compared below with the last text shown.
        vcltest::ExpectDialog("Tem certeza que deseja fechar o sistema?", mrCancel);
        window->Close();
        const QStringList shown = vcltest::ShownTexts();
        vcltest::Verify();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), QString::fromUtf8(c.question));
        EXPECT_FALSE(Application->Terminated());
    }
    Application->SetMainForm(nullptr);
}

TEST_F(PrincipalWindow, ShowRunsLoginAndLeavesUnbuiltEntriesGreyed)
{
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'MERCADO BOM & BARATO', EMPRESA_RAMOATIVIDADE = 'MERCADO'");
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, PRODUTOS, RECEBER, PAGAR, USUARIOS_CLIFOR) "
            "VALUES (70, 'MARIA', 'ATIVO', 'N', 'S', 'S', 'N', 'S')");
    int logins = 0;
    PrincipalHooks::Login() = [&logins](TLoginMainWindow& main, QWidget*) {
        ++logins;
        dadosF->UserLogin = "MARIA";
        dadosF->OpenUsuarios("MARIA");
        main.ApplyRights(*dadosF->qryUsuarios);
        main.ShowCompany(dadosF->qryEmpresa->FieldByName("FANTASIA")->AsString(), QString());
        main.LoggedIn = true;
        return true;
    };
    window->resize(1180, 720);
    // Calls the show handler directly, which runs the login without putting the window on the
    // screen first.
    window->FormShow(window.get());
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(window->timerOcultaSplash->Enabled());
    EXPECT_FALSE(window->FlatButton2->isHidden()) << "Imprimir Senha is kept for MERCADO";
    window->MostraMenu(window->suiPanel4);
    // MARIA holds PRODUTOS, so the right alone would allow this entry; it is the missing screen
    // that keeps it grey. FlatButton17 exports files and opens no screen, which is why it stays
    // enabled.
    EXPECT_FALSE(window->suiButton47->isEnabled()) << "no product screen registered in this program";
    EXPECT_TRUE(window->FlatButton17->isEnabled());
    const QString png = vcltest::SavePng(window.get(), "principal_main_window");
    EXPECT_TRUE(testsupport::NoLayoutFaults(window.get()));
    EXPECT_FALSE(png.isEmpty());
}

// "Torneios" stands on the window only where the login read "PONTINHO=SIM", and opens the card table.
TEST_F(PrincipalWindow, TheCardTablePictureFollowsTheStationsFlag)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (91, 'LUIZ', 'ATIVO')");
    int opened = 0;
    PrincipalScreens::Register("TcadPontinhoF", [&opened](TprincipalF&) { ++opened; });
    // The flag is set inside the login, as it must be known by the time the show handler goes on.
    // True comes last, so the window left after the loop is the one whose picture can be clicked.
    for (bool flag : {false, true}) {
        PrincipalHooks::Login() = [flag](TLoginMainWindow& main, QWidget*) {
            dadosF->ShowMarkerImage = flag;
            dadosF->UserLogin = "LUIZ";
            dadosF->OpenUsuarios("LUIZ");
            main.ApplyRights(*dadosF->qryUsuarios);
            main.LoggedIn = true;
            return true;
        };
        // Assigning the new window alone would build it while the old one still lived; the reset
        // keeps the two from overlapping.
        window.reset();
        window = std::make_unique<TprincipalF>();
        window->FormShow(window.get());
        // The window itself is not shown, so isVisible would be false for both flags; isVisibleTo
        // tells whether the picture would appear along with its window.
        EXPECT_EQ(window->Image23->isVisibleTo(window.get()), flag) << "PONTINHO=SIM " << flag;
    }
    window->Image23->Click();
    EXPECT_EQ(opened, 1);
    PrincipalScreens::Unregister("TcadPontinhoF");
}

// The station's drawer is activated on its port when the window starts; no drawer port, no port opened.
TEST_F(PrincipalWindow, ShowActivatesTheDrawerOfAStationThatHasOne)
{
    {
        // Maps COM4 to a plain file, so that opening the port needs no device. The inner block
        // closes the file, and so writes it out, before a window reads it.
        QFile ports(st.home + "/ports.ini");
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write(("[PORTAS]\nCOM4=" + st.dir.path() + "/gaveta.bin\n").toUtf8());
    }
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (90, 'RITA', 'ATIVO')");
    PrincipalHooks::Login() = [](TLoginMainWindow& main, QWidget*) {
        dadosF->UserLogin = "RITA";
        dadosF->OpenUsuarios("RITA");
        main.ApplyRights(*dadosF->qryUsuarios);
        main.LoggedIn = true;
        return true;
    };
    for (const char* port : {"", "COM4"}) {
        st.Exec("UPDATE CAD_ECF SET ECF_PORTAGAVETA = ? WHERE ECF_CODIGO = 1", {QString(port)});
        // The drawer port was changed by SQL behind the data module, so its ECF data is reopened
        // before the new window starts and looks at it.
        dadosF->ReopenECF();
        window.reset();
        window = std::make_unique<TprincipalF>();
        window->FormShow(window.get());
        // The first character of the port decides what is expected: "" starts with the terminating
        // zero and wants an inactive drawer, "COM4" wants an active one.
        EXPECT_EQ(PrincipalServices(*window).RvdGAV1().Active(), *port != 0) << "drawer port '" << port << "'";
    }
}

// Image6 opens a hotel's reservations and the rental browser elsewhere; a station without a
// turnstile says so at Image18.
TEST_F(PrincipalWindow, IconsFollowTheLineOfBusiness)
{
    QStringList opened;
    bool onDocument = false;
    for (const char* screen : {"TcadReservasF", "TpesqVendaF.Locacao", "TcadEntradaClubeF", "TcadCatracaRestauranteF"})
        PrincipalScreens::Register(screen, [&opened, &onDocument, screen](TprincipalF& main) {
            // BrowserOnDocument has to be read while the screen is being opened, as it is false
            // again once the click returns.
            opened << screen;
            onDocument = main.BrowserOnDocument;
        });
    struct Case {
        const char* line;
        const char* fantasia;
        const char* login;
        QStringList expected;
        bool onDocument;
    };
    const std::vector<Case> cases = {
        {"HOTEL", "POUSADA SOL", "ANA", {"TcadReservasF", "TcadEntradaClubeF"}, false},
        {"CAÇAMBAS", "RESTAURANTE E CAÇAMBAS", "BRUNO", {"TpesqVendaF.Locacao", "TcadCatracaRestauranteF"}, true},
    };
    for (const Case& c : cases) {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {QString::fromUtf8(c.line)});
        // Reopened because the UPDATE went straight to the database and the open query would still
        // hold the old line of business.
        dadosF->qryEmpresa->Close();
        dadosF->qryEmpresa->Open();
        LogIn(c.login, "N");
        window->ShowCompany(c.fantasia, QString());
        opened.clear();
        // Starts as true so that the check after the click proves Image6 cleared it, and not that
        // it had been false all along.
        dadosF->KeepEnterKey = true;
        window->Image6->Click();
        EXPECT_FALSE(dadosF->KeepEnterKey) << c.line;
        // Has to stand before the click on Image18, whose screen function writes the same
        // variable.
        EXPECT_EQ(onDocument, c.onDocument) << c.line;
        EXPECT_FALSE(window->BrowserOnDocument) << c.line;
        window->Image18->Click();
        EXPECT_EQ(opened, c.expected) << c.line;
    }
    // A line of business changed after the login, as the company screen does: Image6 follows it.
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL'");
    // This time qryEmpresa is not reopened by the test, so the click has to find out about the new
    // line of business by itself.
    opened.clear();
    window->Image6->Click();
    EXPECT_EQ(opened, QStringList{"TcadReservasF"});
    dadosF->NoTurnstile = true;
    opened.clear();
    vcltest::ExpectDialog("Ativação somente no servidor!");
    window->Image18->Click();
    EXPECT_TRUE(opened.isEmpty());
    dadosF->NoTurnstile = false;
    for (const char* screen : {"TcadReservasF", "TpesqVendaF.Locacao", "TcadEntradaClubeF", "TcadCatracaRestauranteF"})
        PrincipalScreens::Unregister(screen);
}

// The agenda's picture opens its menu: usable while either of its entries has a screen, each entry
// by its own; the appointments leave Enter to the focus order again once they close.
TEST_F(PrincipalWindow, TheAgendaPictureIsUsableWhileAnEntryOfItsMenuIs)
{
    window->ShowCompany("LOJA", QString());
    // With neither the appointments nor the phone book registered, no entry of the menu could do
    // anything, so the picture is off.
    EXPECT_FALSE(window->Image7->isEnabled());
    int opened = 0;
    PrincipalScreens::Register("TAgendaF", [&opened](TprincipalF&) {
        ++opened;
        dadosF->KeepEnterKey = true;
    });
    // Built anew after the registration, followed by ShowCompany, so that the picture and its menu
    // are worked out with the screen present.
    window = std::make_unique<TprincipalF>();
    window->ShowCompany("LOJA", QString());
    EXPECT_TRUE(window->Image7->isEnabled());
    EXPECT_TRUE(window->AgendadeCompromissos1->Enabled());
    EXPECT_FALSE(window->AgendaTelefonica1->Enabled());
    window->AgendadeCompromissos1->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(dadosF->KeepEnterKey);
    PrincipalScreens::Unregister("TAgendaF");
}

// The phone book's picture shows its other image while the book is open, and its own again after.
TEST_F(PrincipalWindow, ThePhoneBookPictureChangesWhileTheBookIsOpen)
{
    // The Windows path is mapped to a folder of the machine running the test, and the pictures are
    // written there for the window to load.
    const QString folder = win::MapFolder("c:\\rivurudi\\mirav\\imagens\\sistema\\");
    for (const auto& [file, color] : {std::pair{"agenda.bmp", Qt::blue}, std::pair{"agenda-true.bmp", Qt::red}}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(folder + file, "BMP"));
    }
    // One pixel is enough to tell the pictures apart, as each is filled with a single colour. The
    // window is looked up at each call, so the function still works after the window is replaced
    // below.
    auto shown = [this] { return window->Image7->Picture().Image().pixelColor(0, 0); };
    QColor during;
    // Runs while the phone book counts as open, the only moment at which the red picture can be
    // seen; after the click the blue one must be back.
    PrincipalScreens::Register("TcadAgendaF", [&](TprincipalF&) { during = shown(); });
    window = std::make_unique<TprincipalF>();
    window->ShowCompany("LOJA", QString());
    window->Image7->Picture().LoadFromFile(folder + "agenda.bmp");
    window->AgendaTelefonica1->Click();
    EXPECT_EQ(during, QColor(Qt::red));
    EXPECT_EQ(shown(), QColor(Qt::blue));
    PrincipalScreens::Unregister("TcadAgendaF");
}

// Ctrl+F9 is always taken; it opens the point of sale only for a logged user, with its button
// disabled meanwhile.
TEST_F(PrincipalWindow, CtrlF9OpensThePosOnlyForALoggedUser)
{
    int opened = 0;
    bool disabledMeanwhile = false;
    PrincipalScreens::Register("TcadVendaMercadoF", [&](TprincipalF& main) {
        ++opened;
        disabledMeanwhile = !main.suiButton50->isEnabled();
    });
    LogIn("PAULO", "N");
    auto press = [this] {
        TAppMessage msg{TAppMessage::KeyDown, nullptr, nullptr, nullptr, VK_F9, {ssCtrl}, QChar(), 0};
        const bool taken = window->TeclasAtalho(msg);
        // Taken means two things at once: the handler returned true and also zeroed the key, so
        // that nothing after it acts on F9.
        return taken && msg.Key == 0;
    };
    // LogIn gave PAULO his rights but did not set LoggedIn, so the key is swallowed and no point
    // of sale opens.
    EXPECT_TRUE(press());
    EXPECT_EQ(opened, 0) << "nobody logged in";

    window->LoggedIn = true;
    dadosF->UserLogin = "PAULO";
    EXPECT_TRUE(press());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(window->suiButton50->isEnabled());
    PrincipalScreens::Unregister("TcadVendaMercadoF");
}

TEST_F(PrincipalWindow, LogoffWritesLogAndLoginRunsAgain)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_FUNCIONARIOS) "
            "VALUES (80, 'JOSE', 'ATIVO', 'N', 'S')");
    // Needed for suiButton3 to be enabled before the logoff; otherwise finding it disabled during
    // the login would prove nothing.
    PrincipalScreens::Register("TCadEmpresaF", [](TprincipalF&) {});
    dadosF->UserCode = 80;
    dadosF->UserLogin = "JOSE";
    dadosF->OpenUsuarios("JOSE");
    window->ApplyRights(*dadosF->qryUsuarios);
    window->LoggedIn = true;
    ASSERT_TRUE(window->suiButton3->isEnabled());

    bool enabledDuringLogin = true;
    // Looks at the button from inside the login, which shows that the entries are taken away
    // before the next user is asked for. Returning false means the login was closed without a
    // user.
    PrincipalHooks::Login() = [&](TLoginMainWindow&, QWidget*) {
        enabledDuringLogin = window->suiButton3->isEnabled();
        return false;
    };
    window->suiButton43->Click();
    EXPECT_FALSE(enabledDuringLogin);
    EXPECT_TRUE(window->LoggedOff);
    EXPECT_TRUE(dadosF->UserLogin.isEmpty());
    // The log row must carry code 80 although UserLogin is empty by now, so the entry has to be
    // written with the user who is leaving.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE USUARIO_CODIGO = 80 AND LOG_TIPO = 'LOGIN' "
                       "AND LOG_DESCRICAO = 'EFETUOU LOGOFF' AND LOG_DATA IS NOT NULL")
                  .toInt(),
              1);
    EXPECT_TRUE(Application->Terminated()) << "closing the login without a user ends the program";
    // Application is shared by the tests of the program, and a Terminated left at true would reach
    // the next one.
    Application->ResetTerminated();
}

// Escape answers the desktop boxes: it closes an information box and says "Não" to the close
// question, never reaching the window's own Escape (which hides the sub-menus), and the button
// that had the focus has it again.
TEST_F(PrincipalWindow, EscapeAnswersTheDesktopBoxesAndFocusComesBack)
{
    PrincipalScreens::Register("TcadBandeiraF", [](TprincipalF&) {});
    PrincipalHooks::Login() = [](TLoginMainWindow& main, QWidget*) {
        main.LoggedIn = true;
        return true;
    };
    LogIn("ANA", "N");
    window->LoggedIn = true;
    dadosF->UserLogin = "ANA";
    Application->SetMainForm(window.get());
    vcltest::ShowForm(window.get());
    window->MostraMenu(window->suiPanel9);
    // A disabled or hidden button cannot hold the focus, so the sub-menu is opened first and the
    // focus is asserted before any box appears.
    window->suiButton48->SetFocus();
    ASSERT_TRUE(window->suiButton48->hasFocus());

    vcltest::TDesktopDialogs desktop;
    // Sends the key to the widget that has the focus in the box, as a keyboard would, or to the
    // box itself when none has it.
    auto escape = [](QDialog& d) { vcltest::PressKey(d.focusWidget() ? d.focusWidget() : &d, VK_ESCAPE); };
    // Set up beforehand, because ShowModal does not return until the box has been answered.
    vcltest::OnNextDialog(escape);
    EXPECT_EQ(window->suiMessageDialog4->ShowModal(QStringLiteral("Ativação somente no servidor!")), mrOk);
    // Lets the pending events run, as the focus may come back only after the modal call has
    // returned.
    vcltest::ProcessEvents();
    EXPECT_TRUE(window->suiPanel9->isVisible()) << "the Escape belonged to the box";
    EXPECT_EQ(QApplication::focusWidget(), window->suiButton48);

    QString title;
    vcltest::OnNextDialog([&title, escape](QDialog& d) {
        title = d.windowTitle();
        escape(d);
    });
    window->Close();
    vcltest::ProcessEvents();
    // The main window's question box carries its own caption.
    EXPECT_EQ(title, "Informação");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->suiPanel9->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->suiButton48);
    Application->SetMainForm(nullptr);
    PrincipalScreens::Unregister("TcadBandeiraF");
}

// Every entry of the menus, once with every screen registered (as a build that has them all)
// and once with none: an enabled entry always does something (opens its screen or sub-menu,
// asks the keypad, reports); a disabled one does nothing from code, the mouse or its hot key.
TEST_F(PrincipalWindow, EveryEntryIsEnabledOnlyWhenItDoesSomething)
{
    using PrincipalRules::MenuEntries;
    QStringList opened;
    int keypad = 0;
    // Says yes to each request, so a restricted entry goes on to its action; the counter still
    // records that the keypad was asked.
    PrincipalHooks::Keypad() = [&keypad](const QString&, const QString&) {
        ++keypad;
        return true;
    };
    // Collects each screen name once, since several entries may open the same one. TCadProdutosF
    // is put in by hand so that it is registered whatever the entries name.
    QStringList screens = {"TCadProdutosF"};
    for (const auto& e : MenuEntries())
        if (!e.Screen.isEmpty() && !screens.contains(e.Screen)) screens << e.Screen;
    // Sale, receivables, customers and purchases granted; products and cash restricted; the rest missing.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, VENDA, RECEBER, USUARIOS_CLIFOR, "
            "USUARIOS_VISITAS, COMPRA) VALUES (75, 'LUCIA', 'ATIVO', 'N', 'S', 'S', 'S', 'S', 'S')");
    PrincipalHooks::Login() = [](TLoginMainWindow& main, QWidget*) {
        main.LoggedIn = true;
        return true;
    };
    window->resize(1180, 720);
    vcltest::ShowForm(window.get());
    window->LoggedIn = true;
    dadosF->UserLogin = "LUCIA";

    auto panel = [this](const QString& name) { return window->findChild<TPanel*>(name); };
    // Sends a press and a release at the centre of the widget straight to it, the release with no
    // button held any more. Qt does not pass mouse events on to the handlers of a disabled widget,
    // which is what a disabled entry relies on here.
    auto mouseClick = [](QWidget* w) {
        const QPointF pos(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    };
    auto hotKey = [this](Word key) {
        TAppMessage msg{TAppMessage::KeyDown, nullptr, nullptr, nullptr, key, {}, QChar(), 0};
        window->TeclasAtalho(msg);
    };

    // The round without screens comes last, so it also removes each name registered by the first
    // and leaves nothing for the next test.
    for (bool registered : {true, false}) {
        for (const QString& s : screens) {
            if (registered) PrincipalScreens::Register(s, [&opened, s](TprincipalF&) { opened << s; });
            else PrincipalScreens::Unregister(s);
        }
        // The rights are applied again in each round, because whether an entry is enabled depends
        // on the registered screens as well as on the user's columns.
        dadosF->OpenUsuarios("LUCIA");
        window->ApplyRights(*dadosF->qryUsuarios);
        window->ShowCompany("LOJA TESTE", QString()); // the icons follow the screens there are
        QApplication::setActiveWindow(window.get());

        // F2, F9 and the PDV and sale icons follow the entries they stand for, with the sub-menu closed.
        window->EscondeMenus();
        for (auto [key, button] : {std::pair{VK_F2, window->suiButton35}, std::pair{VK_F9, window->suiButton50}}) {
            const qsizetype before = opened.size();
            hotKey(key);
            // Two checks together: the key acts exactly when its button is enabled, and the button
            // is enabled exactly when the screens are registered. The first alone would also pass
            // with a button that stayed disabled in both rounds.
            EXPECT_EQ(opened.size() > before, button->isEnabled()) << button->Name().toStdString();
            EXPECT_EQ(button->isEnabled(), registered) << button->Name().toStdString();
        }
        for (auto [icon, button] :
             {std::pair{window->Image19, window->suiButton50}, std::pair{window->Image20, window->suiButton34}}) {
            const qsizetype before = opened.size();
            icon->Click();
            EXPECT_EQ(opened.size() > before, button->isEnabled()) << icon->Name().toStdString();
        }
        window->HideSplash();

        for (const auto& e : MenuEntries()) {
            TButton* b = window->findChild<TButton*>(e.Name);
            ASSERT_NE(b, nullptr) << e.Name.toStdString();
            const std::string what = (e.Name + " \"" + e.Caption.simplified() + "\"" +
                                      (registered ? " with its screen" : " without screens"))
                                         .toStdString();
            // Covers the entries that must be disabled whatever the user holds: those without an
            // action in either round, and those that open a screen in the round without screens.
            if (PrincipalRules::WithoutAction(e.Name) || (!registered && !e.Screen.isEmpty())) {
                EXPECT_FALSE(b->isEnabled()) << what;
            }
            // Adds up all a click can cause: screens opened, keypad requests, dialogs and other
            // sub-menus on view. A restricted entry that asks the keypad and then opens its screen
            // adds 2. The entry's own panel is left out, since a click that opened a screen (+1)
            // and closed that panel (-1) would otherwise come to 0 and look like no effect.
            auto effects = [&] {
                qsizetype panels = 0;
                for (const auto& sub : PrincipalRules::SubMenus())
                    if (sub.Panel != e.Panel && panel(sub.Panel)->isVisible()) ++panels;
                return opened.size() + keypad + qsizetype(vcltest::ShownDialogs().size()) + panels;
            };
            // Brings the window to the same state before each try: all sub-menus closed, then the
            // one holding the entry opened. Entries on suiPanel1 need no sub-menu opened for them.
            auto prepare = [&] {
                window->EscondeMenus();
                if (e.Panel != QLatin1String("suiPanel1")) window->MostraMenu(panel(e.Panel));
            };
            const bool enabled = b->isEnabled();
            // Way 0 calls Click from code and way 1 goes through mouse events, as a disabled
            // button has to refuse both.
            for (int way = 0; way < 2; ++way) {
                if (way == 1 && !b->isVisible()) continue;
                prepare();
                // FlatButton17 ends with a message box in place of a screen, so its dialog is
                // announced for each try; the box then counts as the effect.
                if (enabled && e.Name == QLatin1String("FlatButton17")) vcltest::ExpectDialog("Produtos exportados");
                const qsizetype before = effects();
                if (way == 0) b->Click();
                else mouseClick(b);
                if (enabled) {
                    // Greater, not one more, because a single click may have several effects; a
                    // disabled entry must leave the sum exactly as it was.
                    EXPECT_GT(effects(), before) << what << (way ? " by mouse" : " from code");
                } else {
                    EXPECT_EQ(effects(), before) << what << (way ? " by mouse" : " from code");
                }
            }
        }
    }
    EXPECT_FALSE(window->FlatButton32->isEnabled()) << "\"Novo\" has no action";
    window->EscondeMenus();
    window->HideSplash();
}

} // namespace
