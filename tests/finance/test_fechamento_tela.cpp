// The closing form "Caixa" and the manual opening "Abrir manualmente" offscreen, opened from the
// cash register screen on the test database: the closing with its postings, the refusals that
// write nothing, the machine counter, a fault at a posting, a failing change hand-over, and the
// opening of a shift by hand.

#include "FinanceStation.h"
#include "PostingFault.h"
#include "core/CaixaPdvMarks.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "finance/cadAbrirManualU.h"
#include "finance/cadCaixaNovoU.h"
#include "finance/cadFechamentoU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Saves a picture of the widget as <name>.png two levels above the test program's folder, creating
// the folders when absent. A picture that can't be written fails the test but lets it run on.
void SaveShot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/../../test-output/finance";
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
}

// Fixture holding one open shift, number 7, of user 50 on register 1, with the company, users and
// registers that the closing reads. The tests drive the real screen: OpenScreen builds it,
// CloseThroughTheScreen clicks its closing button and works inside the modal form, and ShiftOpen,
// Count and Text then read the result from the database. st is declared first, so the database
// outlives the window and the screen.
class FechamentoForm : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The forms reach the data module through this global, so it has to point at this test's
        // station before any form is built.
        dadosF = st.dados.get();
        st.Exec(
            "UPDATE EMPRESA SET EMPRESA_CAIXAZERAAUTOMATICO = 'N', EMPRESA_COMISSAO_PDV = 'N', CONTADOR_MAQUINA = 'S', "
            "EMPRESA_CONTADORMAQ = 100");
        // The company row is held by an open query. It is closed and positioned again so that the
        // counter options just written are the ones the forms see.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // User 50 is no supervisor, which is why correcting a closed shift later asks for an
        // administrator. User 60 is that administrator, and his password is stored as a hash,
        // never as plain text.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_SALDOCAIXA, MOV_CAIXA) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', 'N', 'N')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (60, 'CHEFE', ?, 'ATIVO', 'S')",
                {dbsecurity::HashPassword("SEGREDO")});
        dadosF->UserCode = 50;
        // Reads the logged-in user's row, so it has to come after the insert above. ManualOpening
        // calls it again after changing the user's rights.
        dadosF->OpenUsuarios("CAIXA");
        // Station 1 (register 3) closes into register 9.
        st.Exec("DELETE FROM CAD_ECF");
        // The station is tied to this row by ECF_NRCAIXA '1', the same value as RegisterNumber
        // below, while the postings carry ECF_CODIGO 3. The closing moves money from register 3 to
        // register 9, so both codes turn up in the expected rows.
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_CODIGO_FECHAMENTO, COD_CONTAS_EMPRESA) VALUES (3, "
                "'1', 9, 4)");
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (9, '9')");
        dadosF->RegisterNumber = "1";
        // An open shift with 100,00 of funds.
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_TROCOINICIAL) VALUES (7, 50, 1, '2026-03-10 05:00:00', 0)");
        // Dated 09:00, between the opening at 05:00 and the screen's clock at 23:00, so the shift
        // expects 100,00 in cash. A count of 90,00 is therefore 10,00 short, and a count of 100,00
        // leaves no difference.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, DT_CAIXA, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, "
                "ECF_CODIGO, DESCRICAO) VALUES (900, 50, '2026-03-10 09:00:00', 0, 100, 'DINHEIRO', 1, 3, 'FUNDO')");
        // One signal for station 1 and one for station 2. A closing on station 1 has to remove its
        // own and leave the other.
        st.Exec(
            "INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (1, 11, 1)");
        st.Exec(
            "INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (2, 12, 2)");
        // The marks are shared by the process and would carry over from an earlier test, so they
        // start empty here.
        CaixaPdvMarks::Marks() = {};
        window = std::make_unique<TprincipalF>();
    }
    // The screen goes before the main window, and the registries and hooks are emptied after both,
    // so a hook set by one test can't be called in the next.
    void TearDown() override
    {
        screen.reset();
        window.reset();
        PrincipalScreens::Reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void OpenScreen()
    {
        // The clock is set before the form is shown, because the closing form takes its end time
        // from it: "Fim:" has to read 10/03/26 23:00:00 whatever the real date is.
        screen = std::make_unique<TcadCaixaNovoF>(nullptr);
        screen->OutsidePOS = true;
        screen->Clock = [] { return rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(23, 0, 0, 0); };
        vcltest::ShowForm(screen.get());
    }
    // "FECHAMENTO" on the shift, with `fill` typing into the closing form.
    void CloseThroughTheScreen(const std::function<void(TcadFechamentoF&)>& fill)
    {
        OpenScreen();
        // The expectation is queued before the click, since the click doesn't return until the
        // modal form has closed; `fill` runs while it is open. mrCancel is passed whether or not
        // the closing went through, so the tests judge success by ClosedOk and the database, not
        // by the modal result.
        vcltest::ExpectModal<TcadFechamentoF>([&](TcadFechamentoF& f) { fill(f); }, mrCancel);
        screen->FlatButton6->Click();
    }
    // A shift counts as open while its FECHAMENTO_DATA is NULL; the closing writes the end time
    // there.
    bool ShiftOpen()
    {
        return st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull();
    }
    // Reads the first value as a number, so it serves for stored values such as the counter as
    // well as for COUNT(*). A NULL reads as 0, which is why tests that must tell the two apart
    // call isNull instead.
    int Count(const char* sql) { return st.Value(QLatin1String(sql)).toInt(); }
    std::string Text(const char* sql) { return st.Value(QLatin1String(sql)).toString().toStdString(); }
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadCaixaNovoF> screen;
};

// Closes the shift 10,00 short, checks each posting, then corrects the same shift with an
// administrator's password and checks that the first set of postings is excluded rather than
// deleted.
TEST_F(FechamentoForm, ClosesTheShiftAndPostsIt)
{
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        EXPECT_EQ(f.Caption(), "Caixa");
        EXPECT_TRUE(f.suiDBEdit11->isVisible());
        // Comes from EMPRESA_CONTADORMAQ, set to 100 in SetUp; the start date and time below come
        // from the shift's FECHAMENTO_ABERTURA, and the end from the screen's clock.
        EXPECT_EQ(f.suiDBEdit11->Text(), "100") << "the company's counter";
        EXPECT_EQ(f.suiMaskEdit1->Text(), "10/03/26");
        EXPECT_EQ(f.suiMaskEdit2->Text(), "05:00:00");
        EXPECT_EQ(f.suiMaskEdit3->Text(), "10/03/26");
        EXPECT_EQ(f.suiMaskEdit4->Text(), "23:00:00");
        EXPECT_EQ(f.suiDBEdit9->Hint(), "Informe o valor que ficará p/ próximo neste caixa");
        QStringList captions;
        for (const TLabel* l : f.findChildren<TLabel*>()) captions << l->Caption();
        for (const char* c : {"Total Dinheiro:", "Total Depós/Boleto:", "Troco no caixa:", "Troco dia anterior:",
                              "Cont. Maq. Inicial:", "Cont. Maq. Final:", "Início:", "Fim:"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
        EXPECT_TRUE(f.suiDBEdit1->hasFocus());
        // Counts 90,00 against the 100,00 expected, leaves 20,00 of it as change for the next
        // shift, and ends the counter at 180, above the initial 100.
        f.suiDBEdit1->SetText("90,00");
        f.suiDBEdit9->SetText("20,00");
        f.suiDBEdit12->SetText("180");
        SaveShot(f, "fechamento-caixa");
        // Confirmed five minutes after the form opened: "Fim:" left as shown is that moment.
        f.Clock = [] { return rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(23, 5, 0, 0); };
        // Confirms by the keyboard, where the correction further down uses the button, so both
        // ways are covered.
        vcltest::PressKey(&f, 'F');
        EXPECT_TRUE(f.ClosedOk);
    });
    vcltest::Verify();
    EXPECT_FALSE(ShiftOpen());
    EXPECT_EQ(screen->Label15->Caption(), "CAIXA FECHADO");
    // Joining the columns checks them in one comparison, and a NULL in any of them would turn the
    // joined text NULL and fail it. The end time is 23:05, the moment of confirming, not the 23:00
    // shown when the form opened.
    EXPECT_EQ(Text("SELECT CAST(FECHAMENTO_DINHEIRO AS INTEGER) || '|' || CAST(FECHAMENTO_TROCO AS INTEGER) || '|' || "
                   "CAST(FECHAMENTO_CONTADORMAQ_INICIAL AS INTEGER) || '|' || CAST(FECHAMENTO_CONTADORMAQ AS INTEGER) "
                   "|| '|' || "
                   "CAST(FECHAMENTO_DATA AS VARCHAR(30)) FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7"),
              "90|20|100|180|2026-03-10 23:05:00.0000");
    // The final counter typed becomes the company's counter, and so the initial one of the next
    // closing.
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 180);
    // Each row reads register:description:debit:credit:user, in order of posting. Register 3 held
    // 100,00 and loses the 10,00 missing and the 90,00 counted, which brings it to zero. Register
    // 9 gets 10,00 in and 10,00 out for the shortage, then keeps the 90,00.
    EXPECT_EQ(Text("SELECT LIST(R, ';') FROM (SELECT ECF_CODIGO || ':' || DESCRICAO || ':' || CAST(DEBITO AS "
                   "NUMERIC(15,2)) || ':' || "
                   "CAST(CREDITO AS NUMERIC(15,2)) || ':' || USUARIO_CODIGO AS R FROM CAIXA WHERE COD_SETOR = -19 AND "
                   "FECHAMENTO_CODIGO = 7 ORDER BY COD_CAIXA)"),
              "9:FURO DE CAIXA:0.00:10.00:50;9:FURO DE CAIXA:10.00:0.00:50;3:FURO DE CAIXA:10.00:0.00:50;"
              "9:FECHAMENTO DINHEIRO:0.00:90.00:50;3:FECHAMENTO DINHEIRO:90.00:0.00:50");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
    EXPECT_EQ(Text("SELECT LIST(FECHOUVENDA_CAIXA) FROM CAD_FECHOUVENDA"), "2") << "the other station's signal stays";
    // The next shift opened on the register starts with the change left.
    EXPECT_EQ(cadFechamentoRules::LastChange(st.Db(), 1, 50), rtl::Currency(20));
    // Corrected by the administrator: one live set, the earlier one excluded in his name.
    vcltest::ExpectDialog("Caixa fechado! Somente um administrador", mrYes);
    // The dialog, the password and the closing form are all queued before the single click that
    // raises them in turn. The password is typed in lower case although the hash was made from
    // capitals, and it has to be accepted.
    vcltest::ExpectInput("Senha master", "segredo");
    vcltest::ExpectModal<TcadFechamentoF>(
        [](TcadFechamentoF& f) {
            EXPECT_EQ(f.suiDBEdit1->Text(), "90,00") << "the stored count";
            EXPECT_EQ(f.suiDBEdit12->Text(), "180");
            // The corrected count equals the 100,00 expected, so the new set has no shortage rows.
            f.suiDBEdit1->SetText("100,00");
            f.FlatButton6->Click();
            EXPECT_TRUE(f.ClosedOk);
        },
        mrCancel);
    screen->FlatButton6->Click();
    vcltest::Verify();
    // Rows without USUARIO_EXCLUIU are the live ones: just the transfer from register 3 to 9 is
    // left.
    EXPECT_EQ(Text("SELECT LIST(DESCRICAO, ';') FROM (SELECT DESCRICAO FROM CAIXA WHERE FECHAMENTO_CODIGO = 7 AND "
                   "USUARIO_EXCLUIU IS NULL ORDER BY COD_CAIXA)"),
              "FECHAMENTO DINHEIRO;FECHAMENTO DINHEIRO");
    // The five earlier postings, three for the shortage and two for the cash, stay in the table.
    // User 50 is recorded as the one who excluded them and user 60 as the one who authorised it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = 7 AND USUARIO_EXCLUIU = 50 AND "
                    "USUARIO_AUTORIZOU = 60"),
              5);
}

// Each refusal keeps the form open with its message and writes nothing.
// The closing form shows every control whole inside the window, "FECHAR CAIXA" included (the
// window's edge cut the button).
TEST_F(FechamentoForm, EveryControlLiesInsideTheWindow)
{
    QStringList outside;
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        // Direct children only, because a widget's geometry is relative to its parent and can be
        // compared with the form's own rectangle at this level alone. Hidden controls are skipped,
        // and the offenders are gathered in a list so that a failure names them all with their
        // positions.
        for (const QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(&f) && !f.rect().contains(w->geometry()))
                outside << QStringLiteral("%1 %2,%3 %4x%5 em %6x%7")
                               .arg(w->objectName())
                               .arg(w->x())
                               .arg(w->y())
                               .arg(w->width())
                               .arg(w->height())
                               .arg(f.width())
                               .arg(f.height());
        // The loop passes over hidden controls, so without this check a button that wasn't shown
        // would go unnoticed.
        EXPECT_TRUE(f.FlatButton6->Visible());
    });
    vcltest::Verify();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
}

// Tries four inputs that have to be refused, then one that is merely queried. The shift has to
// survive each refusal, since the next case closes the same one.
TEST_F(FechamentoForm, RefusalsWriteNothing)
{
    // Each row breaks one rule and keeps the rest valid, so the message can have one cause: change
    // of 20,00 out of 10,00 counted, no final counter, 99 below the initial 100, and 31 February.
    // The 90,00 missing from the count is no ground for refusal.
    struct {
        const char *dinheiro, *troco, *final, *fimData, *message;
    } cases[] = {
        {"10,00", "20,00", "150", "10/03/26", "Não há dinheiro suficiente em caixa para deixar de troco!"},
        {"10,00", "0,00", "", "10/03/26", "Favor informar o contador final!"},
        {"10,00", "0,00", "99", "10/03/26", "Contador final não pode ser menor que o inicial!"},
        {"10,00", "0,00", "150", "31/02/26", "Data/hora de fim inválida!"},
    };
    for (const auto& c : cases) {
        CloseThroughTheScreen([&](TcadFechamentoF& f) {
            f.suiDBEdit1->SetText(QString::fromUtf8(c.dinheiro));
            f.suiDBEdit9->SetText(QString::fromUtf8(c.troco));
            f.suiDBEdit12->SetText(QString::fromUtf8(c.final));
            f.suiMaskEdit3->SetText(QString::fromUtf8(c.fimData));
            // Queued inside the open form, just before the click that raises it. Verify then runs
            // within the callback to show that the message came while the form was still up.
            vcltest::ExpectDialog(QString::fromUtf8(c.message));
            f.FlatButton6->Click();
            vcltest::Verify();
            EXPECT_FALSE(f.ClosedOk);
            EXPECT_TRUE(f.isVisible());
        });
        vcltest::Verify();
        EXPECT_TRUE(ShiftOpen()) << c.message;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -19"), 0);
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 100);
    // A jump of 1000 or more is to be checked, and still closes.
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        f.suiDBEdit1->SetText("100,00");
        // 1100 less the initial 100 is exactly 1000, the smallest jump that raises the warning.
        f.suiDBEdit12->SetText("1100");
        vcltest::ExpectDialog("Favor conferir o contador digitado!");
        // The warning belongs to leaving the field, so the handler is called directly and verified
        // before confirming. The click that follows has to close the shift with no further dialog
        // queued.
        f.suiDBEdit12Exit(nullptr);
        vcltest::Verify();
        f.FlatButton6->Click();
        EXPECT_TRUE(f.ClosedOk);
    });
    vcltest::Verify();
    EXPECT_FALSE(ShiftOpen());
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 1100);
}

TEST_F(FechamentoForm, TheInitialCounterChangesWithTheSupervisorOnly)
{
    QStringList asked;
    bool refuse = true;
    // Stands in for the supervisor's keypad: it records the right and the text asked for, and
    // returning true means refused. It holds references to this test's locals, so it mustn't be
    // called once the test has ended.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + "/" + text;
        return refuse;
    };
    // Queues the answer to the input box. `typed` is captured by value because the callback runs
    // later, after this helper has returned.
    auto answer = [](const QString& typed) {
        vcltest::ExpectModal<TcadInputBoxF>([typed](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Número inicial");
            box.FlatEdit1->SetText(typed);
            box.FlatButton15->Click();
        });
    };
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        // With the supervisor refusing, no input box is queued, so the click has to stop at the
        // keypad.
        f.Label11Click(nullptr);
        EXPECT_EQ(asked, QStringList{"SUPERVISOR/ALT.CONT.MÁQUINA"});
        EXPECT_TRUE(vcltest::PendingExpectations() == 0);
        refuse = false;
        // An empty answer is rejected and the counter on the form stays at 100; the next round
        // types 250 and is accepted.
        answer("");
        vcltest::ExpectDialog("Contador inválido!");
        f.Label11Click(nullptr);
        vcltest::Verify();
        EXPECT_EQ(f.suiDBEdit11->Text(), "100");
        answer("250");
        vcltest::ExpectDialog("Contador alterado com sucesso!");
        f.Label11Click(nullptr);
        vcltest::Verify();
        EXPECT_EQ(f.suiDBEdit11->Text(), "250");
    });
    vcltest::Verify();
    // The form was left without confirming, yet the company's counter is already 250: the change
    // is stored at once and doesn't wait for the closing.
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 250);
    EXPECT_TRUE(ShiftOpen());
}

// A fault at the eighth posting: the error is shown, the form stays, nothing is written (mended).
TEST_F(FechamentoForm, AFaultAtAPostingLeavesTheShiftOpen)
{
    // Funds of 600 against a count of 500,00 make the cash 100,00 short. As in the first test that
    // takes three postings plus two for the cash transfer, which leaves four of the nine for the
    // cards.
    st.Exec("UPDATE CAIXA SET CREDITO = 600 WHERE COD_CAIXA = 900");
    // Failing at the eighth leaves seven postings done before it, so the zero counts at the end
    // prove that the closing is undone as one unit and not merely stopped.
    FailAtPosting(st, 8);
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        // Cash short, cards over and the card pair: nine postings.
        f.suiDBEdit1->SetText("500,00");
        f.suiDBEdit3->SetText("50,00");
        f.suiDBEdit12->SetText("150");
        vcltest::ExpectDialog("Erro no banco de dados");
        f.FlatButton6->Click();
        vcltest::Verify();
        EXPECT_FALSE(f.ClosedOk);
    });
    vcltest::Verify();
    EXPECT_TRUE(ShiftOpen());
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 100);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -19"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
    // Both signals are still there, so the removal of station 1's signal is undone with the rest
    // or not reached.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_FECHOUVENDA"), 2);
}

TEST_F(FechamentoForm, AFailingHandOverIsToldAndTheClosingStands)
{
    // A shift of another user already open on the same register for the next day: the one that
    // would receive the change left by shift 7.
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
            "FECHAMENTO_TROCOINICIAL) VALUES (8, 51, 1, '2026-03-11 05:00:00', 0)");
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_TROCO 'troco recusado'");
    // The trigger refuses updates to shift 8 alone, so writing the end of shift 7 passes and the
    // hand-over of the change is the one step that fails.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE_TROCO FOR CAD_FECHAMENTO BEFORE UPDATE AS BEGIN "
                       "IF (OLD.FECHAMENTO_CODIGO = 8) THEN EXCEPTION E_TESTE_TROCO; END");
    // Without the counter option the counters are hidden and left alone.
    st.Exec("UPDATE EMPRESA SET CONTADOR_MAQUINA = 'N'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    CloseThroughTheScreen([&](TcadFechamentoF& f) {
        EXPECT_FALSE(f.suiDBEdit11->isVisible());
        EXPECT_FALSE(f.Label12->isVisible());
        f.suiDBEdit1->SetText("100,00");
        f.suiDBEdit9->SetText("30,00");
        // The message has to say that the closing itself went through; ClosedOk is true and the
        // shift is closed in spite of the error.
        vcltest::ExpectDialog("Caixa fechado. Falha ao passar o troco para o próximo caixa: ");
        f.FlatButton6->Click();
        vcltest::Verify();
        EXPECT_TRUE(f.ClosedOk);
    });
    vcltest::Verify();
    EXPECT_FALSE(ShiftOpen());
    // The count matches the 100,00 expected, so there are two postings for the transfer and none
    // for a shortage. Shift 8 keeps its initial change of 0 instead of the 30,00.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -19"), 2);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT FECHAMENTO_TROCOINICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 8").toDouble(), 0);
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 100);
    // Checks for NULL and not for 0: with the option off, the closing must not write a counter at
    // all.
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_CONTADORMAQ FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
}

// Opens a shift by hand as a supervisor: first refused for want of a user, then for a bad date,
// then accepted in the same form once the date is corrected.
TEST_F(FechamentoForm, ManualOpening)
{
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    // A row with a higher code than the generator's next one.
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
            "FECHAMENTO_DATA, FECHAMENTO_TROCO) VALUES (500, 50, 1, '2026-03-09 05:00:00', '2026-03-09 20:00:00', 15)");
    // The new shift is expected under 41. A code worked out from the table would be 501, one above
    // the row just inserted, so this shows that the number comes from the generator.
    st.Db().ExecDirect("ALTER SEQUENCE GEN_FECHAMENTO_ID RESTART WITH 40");
    OpenScreen();
    // "TODOS" chosen, then a bad date: no row.
    screen->suiComboBox3->SetItemIndex(0);
    vcltest::ExpectModal<TcadAbrirManualF>([](TcadAbrirManualF& f) {
        EXPECT_EQ(f.Caption(), "Abrir manualmente");
        vcltest::ExpectDialog("Selecione o usuário do caixa!");
        f.suiButton1->Click();
        vcltest::Verify();
    });
    screen->FlatButton2->Click();
    vcltest::Verify();
    // Looked up by name, since the position depends on which users the list holds.
    screen->suiComboBox3->SetItemIndex(screen->suiComboBox3->Items().IndexOf("CAIXA"));
    vcltest::ExpectModal<TcadAbrirManualF>([](TcadAbrirManualF& f) {
        f.suiMaskEdit1->SetText("31/02/26");
        vcltest::ExpectDialog("Data/hora de abertura inválida!");
        f.suiButton1->Click();
        vcltest::Verify();
        f.suiMaskEdit1->SetText("11/03/26");
        // Typed without seconds; the stored opening has to be 06:30:00.
        f.suiMaskEdit2->SetText("06:30");
        SaveShot(f, "abrir-manualmente");
        f.suiButton1->Click();
    });
    screen->FlatButton2->Click();
    vcltest::Verify();
    // Shift 7, row 500 and the new one: the two refused attempts added nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_FECHAMENTO"), 3);
    // The initial change of 15 is what row 500, the last closed shift of this user on register 1,
    // left behind. The end date goes through COALESCE because its NULL would otherwise blank the
    // joined text.
    EXPECT_EQ(Text("SELECT USUARIO_CODIGO || '|' || CAIXA_NRCAIXA || '|' || CAST(FECHAMENTO_TROCOINICIAL AS INTEGER) "
                   "|| '|' || "
                   "CAST(FECHAMENTO_ABERTURA AS VARCHAR(30)) || '|' || COALESCE(CAST(FECHAMENTO_DATA AS VARCHAR(30)), "
                   "'ABERTO') "
                   "FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 41"),
              "50|1|15|2026-03-11 06:30:00.0000|ABERTO");
    // The list is back on its first row: the new shift.
    EXPECT_EQ(screen->qryCaixas->FieldByName("FECHAMENTO_CODIGO")->AsInteger(), 41);
}

// The report viewer: the text box fills the window, without wrapping and with its vertical bar;
// Escape closes it.
TEST_F(FechamentoForm, TheReportViewer)
{
    // The viewer is expected by its class name and its text box found by type, so the test needs
    // no declaration of that form.
    vcltest::ExpectModal("TcadRelCaixaF", [](TForm& f) {
        EXPECT_EQ(f.Caption(), "Relatório");
        auto* memo = f.findChild<TMemo*>();
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->Text(), "LINHA 1\nLINHA 2");
        EXPECT_FALSE(memo->WordWrap());
        EXPECT_EQ(memo->Align(), alClient);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_TRUE(memo->ReadOnly());
        // Sent to the text box rather than the form, since it fills the window and takes the keys;
        // Escape has to work from there.
        vcltest::PressKey(memo, VK_ESCAPE);
        EXPECT_EQ(f.ModalResult(), mrCancel) << "Escape closes it";
    });
    cadCaixaNovoU::ShowReportText(nullptr, "LINHA 1\nLINHA 2");
    vcltest::Verify();
}

} // namespace
