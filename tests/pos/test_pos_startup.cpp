// The point of sale's start-up: the station texts, the cash session, its conflicts and the cash
// limit; and the snapshots of the screen.

#include "PosFixture.h"
#include "core/dmNFEU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/CertificadoPdvRules.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "tests/support/LayoutCheck.h"

#include <QScopeGuard>

#include <optional>

namespace {

// Sets up users, cash sessions, company and station settings in the test database, starts the sale
// screen on them and reads back its labels, panels, colours and stored rows. The start-up work
// runs in FormPaint, so a test that builds the screen itself puts the rows, the dadosF fields and
// the expected dialogs in place before calling it. dadosF keeps datasets open, which is why an SQL
// change to a user or station row is followed by OpenUsuarios or ReopenECF. The later tests call
// the session, withdrawal, scale and certificate rules directly, with callbacks or plain values
// instead of a screen.
class PosStartupTest : public PosTest {
protected:
    // Leaving out the closing date stores NULL in FECHAMENTO_DATA, and that NULL is what marks a
    // session as open. The change goes to FECHAMENTO_TROCO, from which the next opening takes its
    // initial change.
    void Session(int user, const QString& cash, const QString& opened, const QVariant& closed = QVariant(),
                 double change = 0)
    {
        st.Exec("INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, FECHAMENTO_DATA, "
                "FECHAMENTO_TROCO) "
                "VALUES (?, ?, ?, ?, ?)",
                {user, cash, opened, closed, change});
    }
    // Counts the open sessions of operator 50 at whatever register they stand; a session of
    // another operator needs its own query, as in the change of operator test.
    int OpenSessions()
    {
        return st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL AND USUARIO_CODIGO = 50")
            .toInt();
    }
};

} // namespace

TEST_F(PosStartupTest, StationTexts)
{
    // The register number is set in dadosF and in station row 1 alike, and ReopenECF makes the
    // open dataset see the updated row. The label pads the number to three digits: 7 becomes 007.
    dadosF->FiscalSeries = 1;
    dadosF->RegisterNumber = "7";
    st.Exec("UPDATE CAD_ECF SET ECF_NRCAIXA = '7' WHERE ECF_CODIGO = 1");
    dadosF->ReopenECF();
    Open(false);
    EXPECT_EQ(screen->Label20->Caption(), QStringLiteral("CAIXA: 007 SÉRIE: 1"));
    EXPECT_EQ(screen->Label16->Caption(), "OPERADOR: CAIXA");
    screen.reset();
    dadosF->RegisterNumber = "";
    // The dialog must be announced before FormPaint, which raises it. Answering no leaves the cash
    // closed, yet the start goes on to fill in the register: dadosF then holds "1" and the label
    // reads 001.
    vcltest::ExpectDialog("Seu caixa esta fechado!", mrNo);
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    screen->FormPaint(screen.get());
    EXPECT_EQ(dadosF->RegisterNumber, "1");
    EXPECT_EQ(screen->Label20->Caption(), QStringLiteral("CAIXA: 001 SÉRIE: 1"));
}

TEST_F(PosStartupTest, TheCodeEditIsRedWhileAnotherApplicationHasTheKeyboard)
{
    Open(false);
    // Stands in for the keyboard going to another program, without a second window.
    Application->SetActive(false);
    EXPECT_EQ(screen->suiEdit1->Color(), clRed);
    Application->SetActive(true);
    // Whether the edit really has the focus depends on the windowing system the test runs on, so
    // the expected colour is taken from the focus at this moment: yellow with it, white without.
    EXPECT_EQ(screen->suiEdit1->Color(), screen->suiEdit1->Focused() ? clYellow : clWhite);
    // A click on the form brings the colour back too.
    Application->SetActive(false);
    Application->SetActive(true);
    // Red is forced while the application is active, so that the click handler alone can account
    // for the colour changing back.
    screen->suiEdit1->SetColor(clRed);
    ASSERT_TRUE(screen->OnClick);
    screen->OnClick(screen.get());
    EXPECT_NE(screen->suiEdit1->Color(), clRed);
    // A screen gone is told nothing.
    screen.reset();
    // There is nothing to compare here: a handler still tied to the destroyed screen would run on
    // freed memory at either of these two changes.
    Application->SetActive(false);
    Application->SetActive(true);
}

TEST_F(PosStartupTest, OpeningTheCashSessionTakesTheLastChange)
{
    // The earlier session is closed with 35.5 in change. The session opened next must carry that
    // same 35.5 as its initial change.
    Session(50, "1", "2026-12-01 08:00:00", "2026-12-01 18:00:00", 35.5);
    Open(true);
    EXPECT_EQ(OpenSessions(), 1);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT FECHAMENTO_TROCOINICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toDouble(), 35.5);
    // Session() leaves the key out of its insert, so a positive key on the open row shows that the
    // opening itself numbers it.
    EXPECT_GT(st.Value("SELECT FECHAMENTO_CODIGO FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(), 0);
    EXPECT_FALSE(screen->Panel36->Visible());
    // "+Crédito Cli." keeps the supervisor mark of the first paint: the cashier is no supervisor.
    EXPECT_FALSE(screen->FlatButton1->isEnabled());
}

TEST_F(PosStartupTest, DecliningSellsOnWithTheCashClosed)
{
    // Operator 50 is made a supervisor and read again, so the disabled FlatButton1 below is the
    // effect of the closed cash and not of a missing right.
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    Open(false);
    EXPECT_EQ(OpenSessions(), 0);
    EXPECT_TRUE(screen->CashClosed);
    EXPECT_TRUE(screen->Panel36->Visible());
    EXPECT_EQ(screen->Panel36->Caption(), "CAIXA FECHADO");
    EXPECT_FALSE(screen->FlatButton1->isEnabled());
    // A closed cash session only marks the screen: the item still becomes a sale line.
    Ring("45");
    EXPECT_EQ(Lines(), 1);
    vcltest::SavePng(screen.get(), "pdv_caixa_fechado");
    EXPECT_TRUE(testsupport::NoLayoutFaults(screen.get()));
}

// A shop that never opened a register is asked to open one whatever the reset setting, and
// the first sale starts in the kind its line of business sells in.
TEST_F(PosStartupTest, AFreshShopIsAskedToOpenTheRegisterAndSellsInItsKind)
{
    // The reset setting differs between the cases while the question is expected in all three. The
    // radio index goes with the kind: "B" selects 1 and "N" selects 3.
    struct Case {
        const char* line;
        const char* reset; // EMPRESA_CAIXAZERAAUTOMATICO, empty for none
        const char* kind;  // VENDA_ENTREGAR of the new sale
        int radioIndex;
    } cases[] = {
        {"MERCADO", "", "B", 1},
        {"COMÉRCIO", "S", "B", 1},
        {"LANCHONETE", "", "N", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // With no session row left, not even a closed one, each case begins as a shop that never
        // opened a register.
        st.Exec("DELETE FROM CAD_FECHAMENTO");
        // The setting is put in with its quotes, or as a bare NULL where the case has none; a
        // quoted 'NULL' would be stored as text.
        Company(QString("EMPRESA_RAMOATIVIDADE = '%1', EMPRESA_CAIXAZERAAUTOMATICO = %2")
                    .arg(QString::fromUtf8(c.line), *c.reset ? QString("'%1'").arg(c.reset) : QString("NULL")));
        Open(true); // the question is expected
        EXPECT_EQ(OpenSessions(), 1);
        EXPECT_FALSE(screen->CashClosed);
        EXPECT_EQ(Sale("VENDA_ENTREGAR").toString(), c.kind);
        EXPECT_EQ(screen->DBRadioGroup1->ItemIndex(), c.radioIndex);
        // Settles the first start's question before the second start, which must leave the list of
        // shown dialogs empty.
        vcltest::Verify();
        // With the session open, the next start asks nothing.
        screen.reset();
        screen = std::make_unique<TcadVendaMercadoF>(nullptr);
        screen->FormPaint(screen.get());
        EXPECT_TRUE(vcltest::ShownDialogs().empty());
        screen.reset();
        // Removes this case's sale, so the next case reads the kind of a sale it started itself.
        st.Exec("DELETE FROM VENDA");
    }
}

TEST_F(PosStartupTest, APosStationWithAnOldSessionAsksToCloseIt)
{
    // The session is open at this very register but dates from an earlier day. That asks for a
    // closing rather than an opening, so a single dialog is announced, and both panels carry the
    // request.
    dadosF->PerRegisterCash = true;
    Session(50, "1", "2026-01-01 08:00:00");
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    vcltest::ExpectDialog("Favor fechar o caixa!");
    screen->FormPaint(screen.get());
    EXPECT_EQ(screen->Panel36->Caption(), "FECHAR O CAIXA");
    EXPECT_TRUE(screen->Panel36->Visible());
    EXPECT_EQ(screen->Panel6->Caption(), "FECHAR O CAIXA");
}

TEST_F(PosStartupTest, ASessionConflictEndsTheProgramWithoutTheRight)
{
    dadosF->PerRegisterCash = true;
    // The session is opened at the current time so that it is not stale as well: the register, 4
    // instead of the station's 1, is the only thing wrong with it.
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    Session(50, "4", now); // the cashier's session at another register
    for (const char* right : {"N", "S"}) {
        // The right is read from the user's row, so the row is changed and loaded again before
        // each start.
        st.Exec("UPDATE USUARIOS SET USUARIOS_CONFLITOCAIXA = ? WHERE CODIGO = 50", {QString(right)});
        dadosF->OpenUsuarios("CAIXA");
        terminated = 0;
        screen = std::make_unique<TcadVendaMercadoF>(nullptr);
        // Counts the request to end instead of carrying it out, which would take the test process
        // down. It has to be set before FormPaint, where the conflict is found.
        screen->TerminateProgram = [this] { ++terminated; };
        vcltest::ExpectDialog(QStringLiteral("Usuário aberto no:"));
        // With the right, the conflict is told and the start goes on; register 1 has no session of
        // its own, so the opening question follows. Without the right the program ends before that
        // question.
        if (QString(right) == "S") vcltest::ExpectDialog("Seu caixa esta fechado!", mrNo);
        screen->FormPaint(screen.get());
        EXPECT_EQ(terminated, QString(right) == "N" ? 1 : 0) << right;
    }
}

TEST_F(PosStartupTest, TheAdministratorKeepsWorkingAfterAnUpdate)
{
    // The update grants the new right to the built-in administrator login.
    EXPECT_EQ(st.Value("SELECT USUARIOS_CONFLITOCAIXA FROM USUARIOS WHERE LOGIN = 'ADM'").toString(), "S");
    // The cashier's column stays NULL, which shows that the grant goes to the administrator's row
    // and is not a default for the whole column.
    EXPECT_TRUE(st.Value("SELECT USUARIOS_CONFLITOCAIXA FROM USUARIOS WHERE LOGIN = 'CAIXA'").isNull());
}

TEST_F(PosStartupTest, CashLimitAsksForAWithdrawal)
{
    // The session begins an hour ago, so the movements stamped with CURRENT_TIMESTAMP below fall
    // inside it.
    const QString opened = QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd hh:mm:ss");
    Session(50, "1", opened);
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, STATUS, TIPO_NOTA, STATUS_NOTA, ENTRADA_SAIDA, BO_ORCAMENTO, "
            "FORMA_PAGAMENTO) "
            "VALUES (900, 900, 'NORMAL', 'NORMAL', 'VENDA PDV', 'SAÍDA', 'N', 'DINHEIRO')");
    // The receipt counts net of the change handed back: 150 received less 10 returned adds 140 to
    // the drawer.
    st.Exec(
        "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, USUARIO_CODIGO, DT_PGTO, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) "
        "VALUES (1, 900, 50, CURRENT_TIMESTAMP, 150, 10)");
    // Adds a cash movement of operator 50 in DINHEIRO; the sector decides whether it counts as
    // drawer money.
    auto cash = [this](int key, double credit, double debit, int sector) {
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, FORMAPGTO, COD_SETOR, USUARIO_CODIGO) "
                "VALUES (?, CURRENT_TIMESTAMP, ?, ?, 'DINHEIRO', ?, 50)",
                {key, credit, debit, sector});
    };
    cash(1, 50, 0, 1);    // funds
    cash(2, 0, 30, 1);    // a withdrawal
    cash(3, 500, 0, -19); // sector -19 stays out
    // 50 - 30 + 140 = 160 in the drawer.
    const struct {
        // A limit of 0 means no limit, since 160 in the drawer gives no warning there. 200 is not
        // reached and 150 is passed. The warning case stays last because the checks after the loop
        // use the screen it leaves.
        double limit;
        bool warn;
    } cases[] = {{0, false}, {200, false}, {150, true}};
    for (const auto& c : cases) {
        Station(QStringLiteral("ECF_LIMITEDINHEIRO = %1").arg(c.limit));
        screen = std::make_unique<TcadVendaMercadoF>(nullptr);
        screen->FormPaint(screen.get());
        EXPECT_EQ(screen->Panel36->Visible(), c.warn) << c.limit;
    }
    EXPECT_EQ(screen->Panel36->Caption(), "SOLICITAR RETIRADA DO CAIXA");
    // The code field then drops typed digits.
    vcltest::ShowForm(screen.get());
    // The edit needs the focus of a shown form before it can receive typed keys, so an empty text
    // afterwards means the digits were refused, not that they went elsewhere.
    screen->suiEdit1->SetFocus();
    vcltest::Type(screen->suiEdit1, "45");
    EXPECT_EQ(screen->suiEdit1->Text(), "");
}

TEST_F(PosStartupTest, AWithdrawalIsDueAboveTheLimitOfAnOpenSessionOnly)
{
    namespace A = cadVendaMercadoAbertura;
    TDatabase& db = *dadosF->Dados;
    TQuery session(&db);
    // The query is handed over unopened, and WithdrawalDue opens it when needed. If left open, it
    // would keep the result from before the session row was inserted.
    session.SQL.Add("SELECT FECHAMENTO_ABERTURA FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = 50 AND "
                    "FECHAMENTO_DATA IS NULL");
    // Without an open session there is nothing to tell, however low the limit.
    EXPECT_EQ(A::WithdrawalDue(db, session, 50, 0.01, rtl::Now()), std::nullopt);
    Session(50, "1", QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd hh:mm:ss"));
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, FORMAPGTO, COD_SETOR, USUARIO_CODIGO) "
            "VALUES (1, CURRENT_TIMESTAMP, 100, 0, 'DINHEIRO', 1, 50)");
    // The session query closed is opened again: it now finds the session.
    session.Close();
    // A TDateTime counts days, so 1.0 / 24 is one hour. The end of the period lies past the
    // movement just stored, whatever the small difference between the two clocks.
    const rtl::TDateTime later = rtl::Now() + 1.0 / 24;
    EXPECT_EQ(A::WithdrawalDue(db, session, 50, 99.99, later), true);
    // The drawer holds exactly 100 and must be above the limit, not equal to it: 99.99 calls for a
    // withdrawal and 100 does not.
    EXPECT_EQ(A::WithdrawalDue(db, session, 50, 100, later), false);
    EXPECT_EQ(A::WithdrawalDue(db, session, 51, 0.01, later), false); // another operator's drawer
}

// The session check without the screen: what it tells, whether it asks to open the register, the
// banner it leaves and whether the program ends.
TEST_F(PosStartupTest, TheSessionCheckTellsAsksAndMarksAsTheSessionsStand)
{
    namespace A = cadVendaMercadoAbertura;
    namespace P = cadVendaMercadoPlanos;
    // Both the day and the time, 10:00, are fixed and passed in, so the age of a session does not
    // depend on when the test runs.
    const rtl::TDateTime today = rtl::EncodeDate(2026, 12, 1), now = today + 10.0 / 24;
    // Turns a list of control looks into one comparable text: name, caption, then + for shown or -
    // for hidden. A look that leaves the visibility alone gets no sign, so it stays distinct from
    // one that hides the control.
    auto shown = [](const QList<vcl::TControlLook>& looks) {
        QStringList s;
        for (const vcl::TControlLook& l : looks)
            s << l.Name + QLatin1Char('=') + l.Caption.value_or(QString()) +
                     (l.Visible ? (*l.Visible ? QStringLiteral("+") : QStringLiteral("-")) : QString());
        return s.join(QLatin1Char(' '));
    };
    // mayStay is the right to go on despite a session at another register, and answer is the reply
    // to the opening question. In the stale and the ended case the question must not come, so the
    // answer there has to stay without effect.
    const struct {
        const char* name;
        const char* cash;   // the operator's session open at this register (empty: none)
        const char* opened; // since
        bool perRegister, mayStay, answer;
        bool asked, ends, closed;
        P::TCashMark mark;
        const char* told; // a part of what is told (empty: nothing)
    } cases[] = {
        {"none, opened", "", "", false, false, true, true, false, false, P::TCashMark::Opened, ""},
        {"none, left closed", "", "", false, false, false, true, false, true, P::TCashMark::Closed, ""},
        {"open too long", "1", "2026-01-01 08:00:00", true, false, true, false, false, false, P::TCashMark::Stale,
         "Favor fechar o caixa!"},
        {"elsewhere, may not stay", "4", "2026-12-01 08:00:00", true, false, true, false, true, false,
         P::TCashMark::Opened, "Usuário aberto no:"},
        {"elsewhere, may stay", "4", "2026-12-01 08:00:00", true, true, false, true, false, true, P::TCashMark::Closed,
         "Usuário aberto no:"},
    };
    for (const auto& c : cases) {
        st.Exec("DELETE FROM CAD_FECHAMENTO");
        if (*c.cash) Session(50, c.cash, c.opened);
        // The query looks at register 1 alone. For a session at register 4 it finds nothing, so
        // the conflict has to be found through the database passed beside it.
        TQuery session(dadosF->Dados);
        session.SQL.Add("SELECT * FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = 50 AND CAIXA_NRCAIXA = '1' AND "
                        "FECHAMENTO_DATA IS NULL");
        QStringList told;
        bool asked = false;
        // The two callbacks take the place of the dialogs: the first collects the messages, the
        // second notes that the question was put and returns the case's answer.
        const A::TSessionResult r =
            A::CheckSession(*dadosF->Dados, &session, {50, "1", c.perRegister, c.mayStay, false, 0, false, now, today},
                            {[&](const QString& m) { told << m; },
                             [&] {
                                 asked = true;
                                 return c.answer;
                             }});
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(r.Ends, c.ends) << c.name;
        EXPECT_EQ(r.CashClosed, c.closed) << c.name;
        EXPECT_EQ(told.isEmpty(), !*c.told) << c.name;
        EXPECT_TRUE(told.join(QLatin1Char('|')).contains(QString::fromUtf8(c.told))) << c.name;
        // The banner matters only when the program goes on, so it is not compared for the case
        // that ends.
        if (!c.ends) { EXPECT_EQ(shown(r.Look), shown(P::CashLook(c.mark))) << c.name; }
        // The count covers every register, so a session inserted by the case has to be allowed
        // for. "none, opened" gives 1 > 0, true; "elsewhere, may stay" answers no and gives 1 > 1,
        // false.
        EXPECT_EQ(OpenSessions() > (*c.cash ? 1 : 0), c.asked && c.answer) << c.name; // opened on yes only
    }
}

TEST_F(PosStartupTest, TheScaleQueryTakesTheStationsRegisterElseTheScreens)
{
    TQuery scale(dadosF->Dados);
    scale.SQL.Add("SELECT * FROM CAD_BALANCA WHERE CODIGO = :pCaixa");
    for (const auto& [station, expected] : {std::pair{"", 3}, {"7", 7}}) {
        // The register arrives as text and is bound as a number: the station's "7" wins over the
        // screen's "3", and without a station number 3 is used.
        cadVendaMercadoAbertura::BindScaleRegister(scale, station, "3");
        EXPECT_EQ(scale.ParamByName("pCaixa").AsInteger(), expected) << station;
    }
}

// The scale's readings reach the screen while it is on the station and nothing once it has left
// (a reading sent to a screen gone would run on freed memory); without a module nothing is done.
TEST_F(PosStartupTest, TheStationsScaleReadingsFollowTheScreenOnIt)
{
    namespace A = cadVendaMercadoAbertura;
    // Puts the shared module back even when an ASSERT leaves the test early. The reading callback
    // must go too, because it refers to the local variable below.
    const auto restore = qScopeGuard([keep = dadosF->KeepEnterKey, weigh = dadosF->WeighForSaleItem] {
        dadosF->KeepEnterKey = keep;
        dadosF->WeighForSaleItem = weigh;
        dadosF->PosScaleReading = nullptr;
    });
    double read = 0;
    // Starts as true so that EnterStation can be seen to switch it off; KeepEnterKey is set before
    // LeaveStation for the same reason.
    dadosF->WeighForSaleItem = true;
    A::EnterStation(dadosF, [&read](double w) { read = w; });
    EXPECT_FALSE(dadosF->WeighForSaleItem);
    ASSERT_TRUE(dadosF->PosScaleReading);
    dadosF->PosScaleReading(1.25);
    EXPECT_EQ(read, 1.25);
    dadosF->KeepEnterKey = true;
    A::LeaveStation(dadosF);
    EXPECT_FALSE(dadosF->KeepEnterKey);
    EXPECT_FALSE(dadosF->PosScaleReading);
    // Both calls must simply return when there is no module; reaching the end of the test is the
    // check.
    A::EnterStation(nullptr, [](double) {});
    A::LeaveStation(nullptr);
}

TEST(PosStartupRules, TheCertificateLineOnItsLabel)
{
    namespace A = cadVendaMercadoAbertura;
    // The braces give visibility, text and expired flag, in that order.
    const auto valid = A::CertificateLook({true, QStringLiteral(" Certificado válido até: 01/02/2027"), false});
    ASSERT_EQ(valid.size(), 1);
    EXPECT_EQ(valid[0].Name, "Label8");
    EXPECT_EQ(valid[0].Visible, true);
    EXPECT_EQ(valid[0].Caption, QStringLiteral(" Certificado válido até: 01/02/2027"));
    EXPECT_EQ(valid[0].FontColor, clNavy);
    const auto expired = A::CertificateLook({false, QString(), true});
    // The colour follows the expired flag even when the line is hidden, so an expired line is red
    // whether or not it is seen.
    EXPECT_EQ(expired[0].Visible, false);
    EXPECT_EQ(expired[0].FontColor, clRed);
}

TEST_F(PosStartupTest, AChangeOfOperatorStartsTheScreenAgainForTheNewOne)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, PRODUTOS) VALUES (51, 'CHEFE', 'ATIVO', 'S', "
            "'S')");
    Open();
    EXPECT_FALSE(screen->FlatButton1->isEnabled()); // the top-up is a supervisor's
    // The login hook is shared by the whole test program, so the one in place is copied here and
    // put back when the test ends.
    const auto login = PrincipalHooks::Login();
    const auto restore = qScopeGuard([login] { PrincipalHooks::Login() = login; });
    main->LoggedIn = true;
    // Does what a successful login leaves behind: operator 51 in dadosF, his user row loaded and
    // the main window marked as logged in. The screen then starts again from these values.
    PrincipalHooks::Login() = [](TLoginMainWindow& m, QWidget*) {
        dadosF->UserCode = 51;
        dadosF->UserLogin = "CHEFE";
        dadosF->OpenUsuarios("CHEFE");
        m.LoggedIn = true;
        return true;
    };
    // The new operator has no session of his own yet: he is asked to open one.
    vcltest::ExpectDialog("Seu caixa esta fechado! Deseja abrir um caixa agora?", mrYes);
    Word f12 = VK_F12;
    screen->FormKeyDown(screen.get(), f12, {});
    EXPECT_EQ(screen->Label16->Caption(), "OPERADOR: CHEFE");
    // OpenSessions() looks at operator 50, so the session of 51 is counted directly.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = 51 AND FECHAMENTO_DATA IS NULL").toInt(),
        1);
    // The button needs both a supervisor and an open cash session. It was off for the cashier, so
    // its being on shows that the new operator's rights were read again.
    EXPECT_TRUE(screen->FlatButton1->isEnabled());
}

TEST_F(PosStartupTest, Snapshots)
{
    Open();
    Ring("45", "2");
    Ring("10001");
    CancelLine(3);
    EXPECT_FALSE(vcltest::SavePng(screen.get(), "pdv_mercado").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(screen.get()));
    // The line of business is read at start-up, so the first screen goes before the company
    // changes and a new one is started.
    screen.reset();
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE', EMPRESA_MESA = 'M', EMPRESA_VENDEDOR_PDV = 'S'");
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    screen->FormPaint(screen.get());
    vcltest::ShowForm(screen.get());
    EXPECT_EQ(screen->Label1->Caption(), "Mesa/Comanda");
    EXPECT_EQ(screen->Label41->Caption(), QStringLiteral("Garçon"));
    EXPECT_FALSE(vcltest::SavePng(screen.get(), "pdv_restaurante").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(screen.get()));
}

// The certificate line from the NF-e component's serial and expiry: valid in navy, expired in
// red, hidden once expired more than 1000 days ago or without a serial.
TEST(CertificadoPdv, LineByExpiry)
{
    // A fixed day keeps the day counts and the printed dates of the cases constant.
    const rtl::TDateTime today = rtl::EncodeDate(2026, 12, 18);
    // The cases pin both limits. A certificate that runs out at 18:00 today already counts as
    // expired, since whole days are compared. One expired 1000 days ago, on 23/03/2024, is still
    // told; at 1001 days the line is hidden and no longer flagged as expired.
    const struct {
        const char* name;
        const char* serial;
        rtl::TDateTime expiry;
        bool visible, expired;
        const char* text;
    } cases[] = {
        {"valid", "3A0F22", rtl::EncodeDate(2027, 5, 3) + 0.5, true, false, " Certificado válido até: 03/05/2027"},
        {"expires today", "3A0F22", today + 0.75, true, true, " Certificado expirado dia: 18/12/2026"},
        {"expired", "3A0F22", rtl::EncodeDate(2026, 1, 10), true, true, " Certificado expirado dia: 10/01/2026"},
        {"1000 days ago", "3A0F22", today - 1000, true, true, " Certificado expirado dia: 23/03/2024"},
        {"1001 days ago", "3A0F22", today - 1001, false, false, ""},
        {"no serial", " ", rtl::EncodeDate(2027, 5, 3), false, false, ""},
    };
    for (const auto& c : cases) {
        const CertificadoPdvRules::TCertificadoLinha l = CertificadoPdvRules::Linha(c.serial, c.expiry, today);
        EXPECT_EQ(l.Visible, c.visible) << c.name;
        EXPECT_EQ(l.Expired, c.expired) << c.name;
        EXPECT_EQ(l.Text, QString::fromUtf8(c.text)) << c.name;
    }
}

namespace {

// A fiscal module whose certificate expires on a given day, or cannot be read.
class CertificateModule : public TdmNFEFSettings {
public:
    // Left without a value, it makes CertificateExpiry throw, which plays a certificate that
    // cannot be read.
    std::optional<rtl::TDateTime> Expiry;
    rtl::TDateTime CertificateExpiry() override
    {
        if (!Expiry) throw rtl::Exception("Certificado não encontrado no repositório");
        return *Expiry;
    }
};

} // namespace

TEST_F(PosStartupTest, CertificatePanelShowsTheModulesCertificate)
{
    CertificateModule module;
    module.RvdNFe1.Configuracoes.NumeroSerie = "3A0F22";
    // The screen reaches the fiscal module through this global pointer, so changing the local
    // module changes what the screen shows next.
    dmNFEF = &module;
    // An expiry 2000 days back hides the line but keeps the panel, while a certificate that cannot
    // be read hides the whole panel.
    const struct {
        std::optional<rtl::TDateTime> expiry;
        bool panel, label;
        TColor colour;
    } cases[] = {
        {rtl::Date() + 30, true, true, clNavy},
        {rtl::Date() - 3, true, true, clRed},
        {rtl::Date() - 2000, true, false, clRed},
        {std::nullopt, false, false, clRed},
    };
    Open();
    for (const auto& c : cases) {
        module.Expiry = c.expiry;
        // Showing the form reads the certificate anew, so one screen serves all the cases.
        screen->FormShow(screen.get());
        EXPECT_EQ(screen->Panel42->Visible(), c.panel);
        if (!c.panel) continue;
        EXPECT_EQ(screen->Label8->Visible(), c.label);
        if (c.label) { EXPECT_EQ(screen->Label8->Font().Color(), c.colour); }
    }
    // A company without a serial: the panel shows, its line does not.
    module.RvdNFe1.Configuracoes.NumeroSerie.clear();
    // Reading the expiry would now throw, and in the last case above that hid the panel. The panel
    // staying visible shows that the missing serial is noticed before the expiry is asked for.
    module.Expiry.reset();
    screen->FormShow(screen.get());
    EXPECT_TRUE(screen->Panel42->Visible());
    EXPECT_FALSE(screen->Label8->Visible());
    // The global pointer goes back to the fixture's module before the local one is destroyed at
    // the end of the test.
    dmNFEF = st.fiscal.get();
}
