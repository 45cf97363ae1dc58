// "Notas de Compra" against the fixture state portal: the stored password starts the login, the
// picture is fetched within the browser's session, the letters are checked before anything is
// sent, the portal's refusals give their messages, the three result pages fill the list, and the
// entered check, the colours and the hand-over to the purchase screen follow.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/PortalBrowser.h"
#include "fiscal/issuing/cadConfereEntradaRules.h"
#include "fiscal/issuing/cadConfereEntradaU.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/ImportaItensU.h"
#include "sales/SalesScreens.h"
#include "tests/fiscal_issuing/portal/PortalServer.h"
#include "tests/fiscal_issuing/portal/PortalTesting.h"
#include "tests/sales/SalesFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace portal_confere_entrada_test {

namespace R = ConfereEntradaRules;
using namespace portaltest;

// Keys with their right check digits, as the purchase screen checks them.
QString KeyOf(int number)
{
    return dfe::BuildAccessKey(35, rtl::EncodeDate(2027, 3, 15), QStringLiteral("11222333000181"), 1, number, 1,
                               12345678, 55);
}
const QString K1 = KeyOf(123);
const QString K2 = KeyOf(124);
const QString K3 = KeyOf(125);
const QString K4 = KeyOf(126);
const QString kIe = QStringLiteral("123456789110");
const QString kSenha = QStringLiteral("s3nh@Portal");

// The state portal: a session per cookie, its letters renewed by every login page, the picture
// drawn from the session's letters (a request without the session gets another one).
class TStatePortal {
public:
    explicit TStatePortal(TPortalServer& server) : server_(server)
    {
        server.Handler = [this](const TRequest& r) { return Answer(r); };
    }
    QMap<QByteArray, QString> Letters;
    QMap<QByteArray, QByteArray> Served; // the last picture served to each session
    QByteArray LastSession;
    QString DataIni, DataFim;
    QString SecondStepHost;   // when set, the login goes on at another host
    bool HugePicture = false; // the picture larger than any image check's
    static const QString& SecondStep()
    {
        static const QString page =
            "<!DOCTYPE html><html><body><form method=\"post\" action=\"/acessoweb/login/confirmar\">"
            "<input type=\"password\" name=\"senha\"><input type=\"submit\" name=\"btnOk\" value=\"Ok\">"
            "</form></body></html>";
        return page;
    }

    static QByteArray Picture(const QString& letters)
    {
        QImage image(180, 75, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        p.drawText(image.rect(), Qt::AlignCenter, letters);
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

private:
    TResponse Page(const QString& body) const
    {
        return TResponse::Html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body +
                               "</body></html>");
    }
    TResponse Answer(const TRequest& r)
    {
        QByteArray sid = r.Cookie("SID");
        const QString path = r.Path();
        if (path == R::kLoginPath) {
            TResponse a;
            if (sid.isEmpty()) {
                sid = "S" + QByteArray::number(++sessions_);
                a.Headers.append({"Set-Cookie", "SID=" + sid + "; Path=/; Secure; HttpOnly"});
            }
            LastSession = sid;
            Letters[sid] = QStringLiteral("k%1").arg(++pictures_, 3, 10, QLatin1Char('0'));
            const TResponse page =
                Page("<form method=\"post\" action=\"/acessoweb/login/autenticar\">"
                     "<input type=\"hidden\" name=\"tipousuario\"><input name=\"usuario\"><input type=\"password\" "
                     "name=\"senha\">"
                     "<img src=\"https://" +
                     server_.Host() + "/acessoweb/geradorcaracteres?n=" + QString::number(pictures_) +
                     "\" width=\"180\" height=\"75\"><img src=\"https://" + server_.Host() +
                     "/logo.png\">"
                     "<input name=\"caracteres\"><input type=\"submit\" name=\"btnOK\" value=\"OK\"></form>");
            a.Body = page.Body;
            return a;
        }
        if (path.startsWith(R::kCaptchaPath)) {
            TResponse a;
            a.ContentType = "image/png";
            a.Body = HugePicture ? QByteArray(3 * 1024 * 1024, 'x')
                                 : Picture(sid.isEmpty() ? QStringLiteral("----") : Letters.value(sid));
            if (!sid.isEmpty()) Served[sid] = a.Body;
            return a;
        }
        if (path == "/acessoweb/login/autenticar") {
            const auto f = r.Form();
            const QString login = QString::fromLatin1(R::kLoginPath.toLatin1());
            if (f.value("caracteres") != Letters.value(sid))
                return TResponse::Redirect(login + "?erro=caracteres+inv%C3%A1lido");
            if (f.value("tipousuario") != "6" || f.value("usuario") != kIe || f.value("senha") != kSenha)
                return TResponse::Redirect(login + "?erro=Senha+incorreta");
            if (!SecondStepHost.isEmpty())
                return TResponse::Redirect("https://" + SecondStepHost + R::kSecondLoginPath);
            return TResponse::Redirect(R::kSecondLoginPath);
        }
        if (path == R::kSecondLoginPath) return TResponse::Html(SecondStep());
        if (path == "/acessoweb/login/confirmar")
            return r.Form().value("senha") == kSenha ? TResponse::Redirect(R::kMenuPath)
                                                     : TResponse::Redirect(R::kLoginPath);
        if (path == R::kMenuPath) return Page("<p>Menu do contribuinte</p>");
        if (path == R::kQueryPath && r.Method == "GET" && r.Query().isEmpty())
            return Page("<form method=\"post\" action=\"/nfe/portal/consultanfectbndest\"><input name=\"parmDataIni\">"
                        "<input name=\"parmDataFim\"><input type=\"submit\" name=\"bttnConfirmar\" "
                        "value=\"Confirmar\"></form>");
        if (path == R::kQueryPath && r.Method == "POST") {
            DataIni = r.Form().value("parmDataIni");
            DataFim = r.Form().value("parmDataFim");
            // The three kinds of key line; K1 twice in a row, and again after K3.
            return Page("<table>\n<tr><td>" + K1 + "</td></tr>\n<tr><td>Chave " + K1.left(22) + " " + K1.mid(22) +
                        "</td></tr>\n<tr><td><a href=\"javascript:verNFe(&quot;" + K2 +
                        "&quot;)\">NF 124</a></td></tr>\n<tr><td style=\"WIDTH: 348px\">" + K3 +
                        "</td><td>1</td></tr>\n<tr><td style=\"WIDTH: 348px\"><a href=\"#\">" + K1 +
                        "</a></td></tr>\n<tr><td>Total: 4 notas</td></tr>\n</table>\n"
                        "<a href=\"/nfe/portal/consultanfectbndest?acao-p=2&amp;parmDataIni=" +
                        DataIni + "\">2</a>");
        }
        if (path == R::kQueryPath && r.Query().contains("-p=2"))
            return Page("<table>\n<tr><td>" + K1 + "</td></tr>\n<tr><td>" + K4 +
                        "</td></tr>\n</table>\n"
                        "<a href=\"/nfe/portal/consultanfectbndest?acao-p=3&amp;parmDataIni=" +
                        DataIni + "\">3</a>");
        if (path == R::kQueryPath && r.Query().contains("-p=3")) return Page("<div>\n" + K2 + "\n</div>\n<p>Fim</p>");
        return TResponse{404, "text/plain", "nada", {}};
    }
    TPortalServer& server_;
    int sessions_ = 0, pictures_ = 0;
};

class ConfereEntradaTela : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        ASSERT_TRUE(server.Start(CertFolder()));
        portal = std::make_unique<TStatePortal>(server);
        st.Exec("UPDATE EMPRESA SET IE = '123.456.789.110'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE) VALUES (11, 'N', 'FECHADO', ?)",
                {K1});
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE, EXCLUIDO) VALUES (12, 'N', "
                "'FECHADO', ?, 'S')",
                {K2});
    }
    void TearDown() override
    {
        screenPortal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesScreens::PurchaseCheckCaller() = nullptr;
        ImportaItens::Request() = {};
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    TcadConfereEntradaF& Portal(const QString& storedPassword)
    {
        screenPortal = std::make_unique<TcadConfereEntradaF>(nullptr, st.db->Database());
        rtl::TIniFile ini(screenPortal->ConfigFile);
        ini.WriteString("PORTAL", "SEFAZ_CONTRIBUINTE", server.Host());
        ini.WriteString("CONTRIBUINTE", "SENHA", storedPassword);
        ini.UpdateFile();
        return *screenPortal;
    }
    QString IniText(TcadConfereEntradaF& c)
    {
        QFile f(c.ConfigFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The picture shown: the two seconds' wait fired, the download done.
    void PictureShown(TcadConfereEntradaF& c)
    {
        ASSERT_TRUE(WaitFor([&] { return c.tmrEspera->Enabled(); })) << c.StatusBar1->SimpleText().toStdString();
        vcltest::FireTimer(c.tmrEspera);
        ASSERT_TRUE(WaitFor([&] { return c.Button8->Visible() && c.edtCaptcha->Visible() && c.Timer2->Enabled(); }));
        vcltest::FireTimer(c.Timer2);
    }
    int Posts() const { return int(server.RequestsFor("/acessoweb/login/autenticar").size()); }
    // A column's data rows, joined for readable failures.
    std::string Column(TcadConfereEntradaF& c, int col)
    {
        QStringList out;
        for (int r = 1; r < c.StringGrid1->RowCount(); ++r) out << c.StringGrid1->Cells(col, r);
        return out.join(' ').toStdString();
    }
    static std::string Joined(const QStringList& l) { return l.join(' ').toStdString(); }
    QColor CellColour(TcadConfereEntradaF& c, int row)
    {
        TStringGrid* g = c.StringGrid1;
        const QRect cell = g->visualRect(g->model()->index(row, 1));
        const QImage image = g->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 3, cell.bottom() - 3);
    }
    QPoint CellCentre(TcadConfereEntradaF& c, int row)
    {
        return c.StringGrid1->visualRect(c.StringGrid1->model()->index(row, 0)).center();
    }
    TPortalServer server;
    std::unique_ptr<TStatePortal> portal;
    std::unique_ptr<TcadConfereEntradaF> screenPortal;
};

TEST_F(ConfereEntradaTela, LoginResultPagesEnteredCheckAndHandOver)
{
    // A plain password found in config.ini is read and rewritten protected; it starts the login.
    TcadConfereEntradaF& c = Portal(kSenha);
    vcltest::ShowForm(&c);
    EXPECT_EQ(c.Edit2->Text(), kIe);
    EXPECT_EQ(c.Edit3->Text(), kSenha);
    EXPECT_FALSE(IniText(c).contains(kSenha));
    bool ok = false;
    const QString stored = rtl::TIniFile(c.ConfigFile).ReadString("CONTRIBUINTE", "SENHA", "");
    EXPECT_TRUE(rvd::IsEncryptedSecret(stored));
    EXPECT_EQ(rvd::DecryptSecret(stored, &ok), kSenha);
    EXPECT_EQ(c.Button6->Caption(), "Aguarde");
    PictureShown(c);
    EXPECT_EQ(c.Button6->Caption(), "Conferir");
    EXPECT_FALSE(vcltest::SavePng(&c, "notas_de_compra_letras").isEmpty());

    // The picture saved is the one served to the browser's own session.
    QFile picture(c.CaptchaFile);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray saved = picture.readAll();
    EXPECT_EQ(saved, portal->Served.value(portal->LastSession));
    EXPECT_EQ(saved, TStatePortal::Picture(portal->Letters.value(portal->LastSession)));
    EXPECT_FALSE(c.Image1->Picture().Empty());
    EXPECT_TRUE(c.edtCaptcha->Focused());

    // Three or five letters: refused, nothing sent.
    for (const char* letters : {"abc", "abcde"}) {
        c.edtCaptcha->SetText(letters);
        vcltest::ExpectDialog(R::kQuatroDigitos);
        c.Button8->Click();
        vcltest::Verify();
        EXPECT_TRUE(c.edtCaptcha->Text().isEmpty());
    }
    for (int i = 0; i < 20; ++i) vcltest::ProcessEvents();
    EXPECT_EQ(Posts(), 0);

    // Wrong letters: their message and a new picture.
    c.edtCaptcha->SetText("zzzz");
    vcltest::ExpectDialog(R::kLetrasInvalidas);
    c.Button8->Click();
    PictureShown(c);
    vcltest::Verify();
    EXPECT_EQ(Posts(), 1);

    // A wrong password: its message, the registration box focused.
    c.Edit3->SetText("errada");
    c.edtCaptcha->SetText(portal->Letters.value(portal->LastSession));
    vcltest::ExpectDialog(R::kLoginInvalido);
    c.Button8->Click();
    ASSERT_TRUE(WaitFor([&] { return vcltest::PendingExpectations() == 0; }));
    vcltest::Verify();
    EXPECT_TRUE(c.Edit2->Focused());

    // The search: a new picture, the login, the period and the three result pages.
    c.Edit3->SetText(kSenha);
    c.Label9->Click();
    PictureShown(c);
    c.edtCaptcha->SetText(portal->Letters.value(portal->LastSession));
    c.Button8->Click();
    ASSERT_TRUE(WaitFor([&] { return c.Busca().ResultPage == 4 && c.StatusBar1->SimpleText() == "Concluído"; }))
        << c.StatusBar1->SimpleText().toStdString();
    EXPECT_EQ(portal->DataIni, c.FlatEdit1->Text());
    EXPECT_EQ(portal->DataFim, c.FlatEdit2->Text());
    EXPECT_TRUE(c.Busca().DatesSubmitted);
    EXPECT_EQ(c.StringGrid1->Cells(0, 0), "Chave");
    EXPECT_EQ(c.StringGrid1->Cells(1, 0), "Lançado");
    EXPECT_EQ(Column(c, 0), Joined({K1, K2, K3, K1, K4, K2}));
    EXPECT_EQ(Column(c, 1), Joined({"SIM", "NÃO", "NÃO", "SIM", "NÃO", "NÃO"}));
    EXPECT_EQ(c.LastKey().toStdString(), K2.toStdString());
    EXPECT_FALSE(c.Image1->Visible());
    EXPECT_FALSE(c.Button8->Visible());

    // Colours: an entered key white, one not entered or not checked yet red.
    EXPECT_EQ(CellColour(c, 1), QColor(Qt::white));
    EXPECT_EQ(CellColour(c, 2), QColor(Qt::red));
    c.StringGrid1->SetCells(1, 6, QString());
    c.StringGrid1->viewport()->repaint();
    EXPECT_EQ(CellColour(c, 6), QColor(Qt::red));
    EXPECT_FALSE(vcltest::SavePng(&c, "notas_de_compra").isEmpty());

    // Hidden and shown again: no new login, only the re-check (K4 entered meanwhile).
    const int logins = int(server.RequestsFor(R::kLoginPath).size());
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE) VALUES (13, 'N', 'FECHADO', ?)",
            {K4});
    const QPointer<TWebBrowser> before = c.WebBrowser3;
    c.Close();
    EXPECT_FALSE(c.isVisible());
    vcltest::ShowForm(&c);
    // The portal's session went with the close: a new private profile, no page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    EXPECT_TRUE(c.WebBrowser3->LocationURL().isEmpty());
    for (int i = 0; i < 20; ++i) vcltest::ProcessEvents();
    EXPECT_EQ(int(server.RequestsFor(R::kLoginPath).size()), logins);
    EXPECT_EQ(Column(c, 1), Joined({"SIM", "NÃO", "NÃO", "SIM", "SIM", "NÃO"}));

    // "SIM": "Chave já lançada!"; "NÃO": the key to the purchase, the screen hidden, "Importar &Chave".
    QStringList handed;
    PrincipalScreens::Register(ImportaItens::kScreen, [&](TprincipalF&) { handed << ImportaItens::Request().Chave; });
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, "
            "BO_ORCAMENTO, STATUS_NOTA, FORMA_PAGAMENTO) VALUES (30, 30, 1, CURRENT_TIMESTAMP, 1, '1.102', 50, "
            "'ENTRADA', 'N', "
            "'VENDA', 'À VISTA')");
    TcadVendaF& venda = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 30;
    vcltest::ShowForm(&venda);
    CadVendaCabecalhoEscrita::Comeca(*venda.tbClientes);
    SalesScreens::PurchaseCheckCaller() = &venda;
    vcltest::ShowForm(&c);
    QWidget* cells = c.StringGrid1->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(c, 1));
    EXPECT_EQ(c.SelectedKey, R::kLancado);
    vcltest::ExpectDialog(R::kChaveLancada);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, CellCentre(c, 1));
    vcltest::Verify();
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(c, 3));
    EXPECT_EQ(c.SelectedKey, K3);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, CellCentre(c, 3));
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(venda.tbClientes->FieldByName("NOTA_CHAVE_NFE")->AsString(), K3);
    EXPECT_EQ(Joined(handed), K3.toStdString());
    GiveUpHeader(*venda.tbClientes);

    // The password is in no file of the station (logs included), only encrypted in config.ini.
    QDirIterator files(st.dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        EXPECT_FALSE(f.readAll().contains(kSenha.toUtf8())) << f.fileName().toStdString();
    }

    // "Continuar" cuts the list to its header and keeps LastKey.
    vcltest::ShowForm(&c);
    c.edtCaptcha->SetText("ab");
    c.Button8->Click();
    EXPECT_EQ(c.StringGrid1->RowCount(), 1);
    EXPECT_EQ(c.LastKey().toStdString(), K2.toStdString());
}

// Without a stored password the screen fills its boxes and waits; "Conferir" stores the password
// protected; without the portal's address it says so and loads nothing.
TEST_F(ConfereEntradaTela, FirstShowWithoutPasswordAndWithoutAddress)
{
    TcadConfereEntradaF& c = Portal(QString());
    vcltest::ShowForm(&c);
    EXPECT_EQ(c.Edit2->Text(), kIe);
    EXPECT_TRUE(c.Edit3->Text().isEmpty());
    EXPECT_EQ(c.Button6->Caption(), "Conferir");
    const R::TPeriodo p = R::DefaultPeriod(rtl::Date());
    EXPECT_EQ(c.FlatEdit1->Text(), rtl::DateToStr(p.Inicial));
    EXPECT_EQ(c.FlatEdit2->Text(), rtl::DateToStr(p.Final));
    for (int i = 0; i < 20; ++i) vcltest::ProcessEvents();
    EXPECT_TRUE(server.Requests.isEmpty());

    c.Edit3->SetText("outra#Senha");
    c.Button6->Click();
    EXPECT_FALSE(IniText(c).contains("outra#Senha"));
    EXPECT_EQ(R::ReadContribuinte(c.ConfigFile).Senha, "outra#Senha");
    PictureShown(c);

    rtl::TIniFile ini(c.ConfigFile);
    ini.WriteString("PORTAL", "SEFAZ_CONTRIBUINTE", "");
    ini.UpdateFile();
    const int before = int(server.Requests.size());
    vcltest::ExpectDialog(PortalBrowser::kSefazHostNotSet);
    c.Button6->Click();
    for (int i = 0; i < 20; ++i) vcltest::ProcessEvents();
    EXPECT_EQ(int(server.Requests.size()), before);
}

// A login that the portal sends on to another site: that page gets no password.
TEST_F(ConfereEntradaTela, PasswordGoesOnlyToThePortalSet)
{
    TPortalServer other;
    ASSERT_TRUE(other.Start(CertFolder()));
    other.Handler = [](const TRequest&) { return TResponse::Html(TStatePortal::SecondStep()); };
    portal->SecondStepHost = other.Host();
    TcadConfereEntradaF& c = Portal(kSenha);
    vcltest::ShowForm(&c);
    PictureShown(c);
    c.edtCaptcha->SetText(portal->Letters.value(portal->LastSession));
    c.Button8->Click();
    ASSERT_TRUE(WaitFor([&] { return c.StatusBar1->SimpleText().contains(other.Host()); }));
    for (int i = 0; i < 30; ++i) vcltest::ProcessEvents();
    EXPECT_EQ(other.RequestsFor(R::kSecondLoginPath).size(), 1);
    EXPECT_TRUE(other.RequestsFor("/acessoweb/login/confirmar").isEmpty());
}

// A picture that cannot be fetched (here: far too large) loads the login page again, which brings
// a new one.
TEST_F(ConfereEntradaTela, PictureThatCannotBeFetchedBringsANewLogin)
{
    portal->HugePicture = true;
    TcadConfereEntradaF& c = Portal(kSenha);
    vcltest::ShowForm(&c);
    ASSERT_TRUE(WaitFor([&] { return c.tmrEspera->Enabled(); }));
    vcltest::FireTimer(c.tmrEspera);
    ASSERT_TRUE(WaitFor([&] { return server.RequestsFor(R::kLoginPath).size() == 2; }));
    EXPECT_FALSE(QFile::exists(c.CaptchaFile));
    portal->HugePicture = false;
    PictureShown(c);
    QFile picture(c.CaptchaFile);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), TStatePortal::Picture(portal->Letters.value(portal->LastSession)));
}

// "Notas à Lancar" through the registry: one screen for the program's life, shown without
// waiting, knowing the purchase screen that opened it; closing only hides it.
TEST_F(ConfereEntradaTela, OneScreenForTheProgramShownWithoutWaiting)
{
    RegisterConfereEntrada();
    auto shown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TcadConfereEntradaF*>(w); f && f->isVisible()) return f;
        return static_cast<TcadConfereEntradaF*>(nullptr);
    };
    TcadVendaF& venda = Screen();
    venda.btnNotasLancar->Click();
    TcadConfereEntradaF* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsModal());
    EXPECT_EQ(SalesScreens::PurchaseCheckCaller(), &venda);
    first->Close();
    EXPECT_EQ(shown(), nullptr);
    venda.btnNotasLancar->Click();
    EXPECT_EQ(shown(), first);
    first->Close();
    // The program deletes it when it ends; a test process ends without that signal.
    delete first;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace portal_confere_entrada_test
