// "FECHAMENTO", "IMPRIMIR", "REL.TELA" and "CX. ABERTOS" of the cash register screen offscreen:
// the open-sales refusal, a closing form double, the correction password, the gate, the
// printed report and the open registers list written to a file.

#include "FinanceStation.h"
#include "PlainSmtp.h"
#include "core/CaixaPdvMarks.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/print/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"
#include "tests/support/EventWait.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace Rel = cadCaixaNovoRelRules;

// What the closing form stores on "FECHAR CAIXA" (the form itself is a double here): the declared
// cash and card and the closing moment.
struct TClosed {
    // A code of 0 matches none of the shifts stored here, so the double has to copy the code it
    // was handed before storing.
    int Fechamento = 0;
    rtl::TDateTime Quando = 0;
    rtl::Currency Dinheiro, Cartao;
};
void StoreClosing(TDatabase& db, const TClosed& c)
{
    // The forms of payment that a test does not declare are written as 0 and not left NULL, so the
    // count is complete. The values must follow the order of the question marks, with the shift's
    // code last.
    db.ExecSQL(
        QStringLiteral("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = ?, FECHAMENTO_DINHEIRO = ?, "
                       "FECHAMENTO_CARTAO = ?, FECHAMENTO_MOEDA = 0, FECHAMENTO_CHEQUE = 0, FECHAMENTO_APRAZO = 0, "
                       "FECHAMENTO_CONTRAVALE = 0, FECHAMENTO_ONLINE = 0, FECHAMENTO_PERMUTA = 0, "
                       "FECHAMENTO_DEPOSITO = 0, FECHAMENTO_BOLETO = 0, FECHAMENTO_TROCO = 0 "
                       "WHERE FECHAMENTO_CODIGO = ?"),
        {rtl::DateTimeToQDateTime(c.Quando), c.Dinheiro.ToDouble(), c.Cartao.ToDouble(), c.Fechamento});
}

// The last job of the virtual printer as pdftotext reads it, against its golden file.
void ExpectGolden(const QString& name)
{
    // ASSERT leaves this helper and not the calling test, whose later lines still run after a
    // failure here.
    const QString pdf = Printer().LastJobFile();
    ASSERT_FALSE(pdf.isEmpty()) << "no job on the virtual printer";
    QProcess p;
    // The -layout option keeps the columns of the page, so a shifted amount shows up as a
    // difference in the text.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QFile reference(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + name);
    // With the variable set, or with no golden file yet, the text just printed becomes the
    // reference and the comparison below meets its own output. Read a newly written file before
    // keeping it.
    if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN") || !reference.exists()) {
        ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
        reference.write(text.toUtf8());
        // Closing writes the buffer out and lets the same QFile be opened again for reading.
        reference.close();
    }
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromUtf8(reference.readAll()));
}

class FechamentoTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The screens reach the data through this global pointer. The station keeps the ownership,
        // so the pointer is good while `st` lives.
        dadosF = st.dados.get();
        st.Exec("UPDATE EMPRESA SET EMPRESA_CAIXAZERAAUTOMATICO = 'N', EMPRESA_COMISSAO_PDV = 'N', FANTASIA = 'LOJA'");
        // The company's row was read before the update; closing the query and positioning it again
        // brings the new values in.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // The cashier has neither the supervisor flag nor the rights to the balance and the
        // movements. The tests of the keypad and of the hidden report rest on this; CHEFE below is
        // the one whose password authorises.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_SALDOCAIXA, MOV_CAIXA) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', 'N', 'N')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (60, 'CHEFE', ?, 'ATIVO', 'S')",
                {dbsecurity::HashPassword("SEGREDO")});
        dadosF->UserCode = 50;
        dadosF->OpenUsuarios("CAIXA");
        // An open shift with 100,00 of funds.
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_TROCOINICIAL) VALUES (7, 50, 1, '2026-03-10 05:00:00', 0)");
        // The funds are a credit row of user 50 dated 09:00, inside the shift that began at 05:00.
        // They are what the system expects in cash, the 100,00 that the counts below are compared
        // with.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, DT_CAIXA, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, "
                "ECF_CODIGO, DESCRICAO) VALUES (1, 50, '2026-03-10 09:00:00', 0, 100, 'DINHEIRO', 1, 1, 'FUNDO')");
        // The marks are shared by the whole program, so those set by an earlier test have to go.
        CaixaPdvMarks::Marks() = {};
        window = std::make_unique<TprincipalF>();
    }
    void TearDown() override
    {
        // The screen goes before the main window, and both before the hooks are reset. The
        // registered lambdas capture the fixture or locals of a test, so they must not outlive it.
        form.reset();
        window.reset();
        PrincipalScreens::Reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void Open(bool outsidePos = true)
    {
        // A second Open in the same test builds the new screen first and then destroys the old
        // one.
        form = std::make_unique<TcadCaixaNovoF>(nullptr);
        form->OutsidePOS = outsidePos;
        // The fixed clock keeps print moments and provisional closings the same on any day the
        // tests run; without it the golden files would differ each time.
        form->Clock = [] { return rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(23, 0, 0, 0); };
        vcltest::ShowForm(form.get());
    }
    // The closing form double: on "FECHAR CAIXA" it stores 90,00 of cash and the closing moment.
    void RegisterClosingForm(bool confirm)
    {
        PrincipalScreens::Register("TcadFechamentoF", [this, confirm](TprincipalF&) {
            auto& f = cadCaixaNovoU::ClosingForm();
            // The handover is copied before the answer is looked at, so a cancelled form can be
            // checked too. If the double never ran, `handed` keeps a Fechamento of 0, which
            // several tests use as proof.
            handed = f;
            if (!confirm) return;
            TClosed c;
            c.Fechamento = f.Fechamento;
            // The provisional moment wins when the screen handed one over; 22:00 is the fallback
            // for 0.
            c.Quando = f.Provisorio != 0 ? f.Provisorio : rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(22, 0, 0, 0);
            c.Dinheiro = rtl::Currency(90);
            StoreClosing(*dadosF->Dados, c);
            // The screen learns of the confirmation through this shared structure. The cancelling
            // branch above returns without touching it.
            f.Closed = true;
        });
    }
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadCaixaNovoF> form;
    cadCaixaNovoU::TClosingForm handed;
};

TEST_F(FechamentoTela, OpenTableSalesRefuseTheClosing)
{
    // The first sale has no form of payment and counts as pending, the second is paid, hence the 1
    // in the message.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_MESA, TOTAL_LIQUIDO) VALUES (1, 3, 20)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_MESA, TOTAL_LIQUIDO, FORMA_PAGAMENTO) VALUES (2, 4, 20, 'DINHEIRO')");
    RegisterClosingForm(true);
    // This switches the check of open sales on. It is put back at the end because it belongs to
    // the data module and not to the screen.
    dadosF->NoOpenSales = true;
    Open(false);
    // Dialogs have to be announced before the click that raises them, as the click runs through to
    // the answer; Verify then reports those that did not come.
    vcltest::ExpectDialog(QString::fromUtf8("Existem 1Venda(s) pendentes favor encerrá-las!"));
    form->FlatButton6->Click();
    vcltest::Verify();
    EXPECT_TRUE(CaixaPdvMarks::Marks().SalesPending);
    EXPECT_EQ(handed.Fechamento, 0);
    // The refusal must also leave the row alone: no closing moment was stored.
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
    dadosF->NoOpenSales = false;
}

TEST_F(FechamentoTela, TheClosingFormOpensOnTheChosenShiftOnly)
{
    // Without a double the closing form itself opens.
    Open();
    vcltest::ExpectModal(
        "TcadFechamentoF", [](TForm& f) { EXPECT_EQ(f.Caption(), "Caixa"); }, mrCancel);
    form->FlatButton6->Click();
    vcltest::Verify();
    EXPECT_FALSE(cadCaixaNovoU::ClosingForm().Closed);
    // An empty list: no shift to hand over.
    RegisterClosingForm(true);
    // The list is read when the screen opens, so the shift is deleted before the second Open.
    st.Exec("DELETE FROM CAD_FECHAMENTO");
    Open();
    vcltest::ExpectDialog("Nenhum caixa selecionado!");
    form->FlatButton6->Click();
    vcltest::Verify();
    EXPECT_EQ(handed.Fechamento, 0);
}

TEST_F(FechamentoTela, CancelledFormChangesNothing)
{
    RegisterClosingForm(false);
    Open(false);
    form->FlatButton6->Click();
    vcltest::Verify();
    // The double ran and was handed shift 7, so the missing changes below come from the cancelling
    // and not from a form that did not open.
    EXPECT_EQ(handed.Fechamento, 7);
    EXPECT_EQ(handed.FechamentoData, "10/03/26");
    EXPECT_EQ(handed.AberturaData, "10/03/26");
    EXPECT_EQ(handed.AberturaHora, "05:00:00");
    // Without automatic shifts: the opening day at the time of now.
    EXPECT_NEAR(handed.Provisorio, rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(23, 0, 0, 0), 1e-6);
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
    EXPECT_FALSE(CaixaPdvMarks::Marks().RegisterClosed);
    EXPECT_EQ(form->Label15->Caption(), "CAIXA ABERTO");
}

TEST_F(FechamentoTela, ConfirmedClosingShowsTheCountAndOffersThePrint)
{
    RegisterClosingForm(true);
    Open(false);
    // The question appears because the screen was opened from the point of sale, Open(false); the
    // last part of this test shows that it is absent otherwise.
    vcltest::ExpectDialog("Deseja imprimir o fechamento?", mrYes);
    // No receipt printer on this station: the user is told where the PDF went.
    vcltest::ExpectDialog("Nenhuma impressora de cupom nesta estação: o fechamento foi gravado em PDF em ");
    form->FlatButton6->Click();
    // The list of shown texts counts from 0, so 1 is the second dialog, the one with the path.
    // value() gives an empty text when there is no such entry, and the check below then fails
    // without a crash.
    const QString told = vcltest::ShownTexts().value(1);
    vcltest::Verify();
    EXPECT_TRUE(told.endsWith(QDir::toNativeSeparators(Printer().LastJobFile()))) << told.toStdString();
    EXPECT_EQ(form->Label15->Caption(), "CAIXA FECHADO");
    EXPECT_EQ(form->Box("suiEdit12")->Text(), "90,00");
    EXPECT_EQ(form->Box("suiEdit37")->Text(), "10,00"); // 100,00 of funds, 90,00 declared
    EXPECT_TRUE(CaixaPdvMarks::Marks().RegisterClosed);
    // Printed as one job "CAIXA" with the report's text.
    EXPECT_EQ(Printer().LastTextJob(), form->RichEdit3.join('\n'));
    EXPECT_TRUE(Printer().LastJobFile().contains("CAIXA"));
    ExpectGolden("fechamento-furo.txt");
    EXPECT_TRUE(form->RichEdit3.contains("FURO DINHEIRO: " + Rel::Alinhar("10,00")));
    EXPECT_TRUE(form->RichEdit3.contains("SANGRIA BANCO") == false);
    // From the main window nothing is asked.
    st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = NULL WHERE FECHAMENTO_CODIGO = 7");
    CaixaPdvMarks::Marks() = {};
    Open(true);
    form->FlatButton6->Click();
    vcltest::Verify();
    // The mark is meant for the point of sale and stays unset when the closing comes from the main
    // window.
    EXPECT_FALSE(CaixaPdvMarks::Marks().RegisterClosed);
}

// The printed closing of other shifts, each through "IMPRIMIR" to the virtual printer. The shift
// holds 100,00 of funds; each case declares its count and adds the rows it needs.
struct TGoldenShift {
    const char* Golden;
    // What the operator declares, against the 100,00 of funds: 90 in cash and 10 on card is 10,00
    // short and 10,00 over, even in total.
    double Dinheiro, Cartao;
    bool Telefone, SoSangria, Cancelada, Produtos;
    // No value, 0 and -1 are three different things: no row for the station, a row that skips
    // nothing extra, and a row that turns the skip off.
    std::optional<int> LinhasSaltar; // the station's CAD_ECF row, none when empty
};

// The parameter interface is added to the existing fixture, so each case starts from the same
// shift, users and clock as the plain tests.
class FechamentoImpresso : public FechamentoTela, public ::testing::WithParamInterface<TGoldenShift> {};

TEST_P(FechamentoImpresso, PrintsAsItsGoldenFile)
{
    const TGoldenShift& c = GetParam();
    // The phone stands in the company's row, which has been read in SetUp already and must be read
    // again.
    if (c.Telefone) {
        st.Exec("UPDATE EMPRESA SET TELEFONE = '(11) 3333-4444'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    if (c.LinhasSaltar) {
        // The station finds its row through the register number, so the row and RegisterNumber
        // have to carry the same '05', and both before the screen opens.
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_LINHAS_SALTAR) VALUES (98, '05', ?)",
                {*c.LinhasSaltar});
        dadosF->RegisterNumber = "05";
    }
    // The funds row itself is turned into a withdrawal of 30,00. No supply is left, so the report
    // has the withdrawals list alone.
    if (c.SoSangria)
        st.Exec("UPDATE CAIXA SET CREDITO = 0, DEBITO = 30, DESCRICAO = 'SANGRIA BANCO' WHERE COD_CAIXA = 1");
    // Six values are filled in, in this order: number, moment, total, direction, the cancelled
    // flag and the reason. User 50 and register 1 are fixed.
    const QString sale =
        "INSERT INTO VENDA (NOTA_FISCAL, USUARIO_CODIGO, DT_VENDA, TOTAL_LIQUIDO, ECF_CODIGO, ENTRADA_SAIDA, "
        "STATUS, TIPO_NOTA, STATUS_NOTA, BO_ORCAMENTO, FORMA_PAGAMENTO, EXCLUIDO, NOTA_MOTIVOCANC) "
        "VALUES (?, 50, ?, ?, 1, ?, 'NORMAL', 'NORMAL', 'NORMAL', 'N', 'DINHEIRO', ?, ?)";
    if (c.Cancelada) {
        const QString reason = QString::fromUtf8("Cliente desistiu da compra após conferência!!");
        ASSERT_EQ(reason.size(), 45);
        // The "S" in EXCLUIDO together with the reason makes this a cancelled sale; the sale of
        // products below leaves both NULL.
        st.Exec(sale, {11, QDateTime(QDate(2026, 3, 10), QTime(11, 0)), 25.5, QString::fromUtf8("SAÍDA"), "S", reason});
    }
    if (c.Produtos) {
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'PADARIA')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (1, ?, 'ATIVO', 1)",
                {QString::fromUtf8("Pão francês de fermentação natural")});
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (2, 'CAFE', 'ATIVO', 1)");
        // The total equals the two items, 12,30 + 1.234,50 = 1.246,80. VL_VENDIDO is therefore the
        // value of the whole item and is not multiplied by the 2.5.
        st.Exec(sale, {12, QDateTime(QDate(2026, 3, 10), QTime(12, 0)), 1246.8, QString::fromUtf8("SAÍDA"), QVariant(),
                       QVariant()});
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES (12, 1, 2.5, 12.3)");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES (12, 2, 1, 1234.5)");
    }
    // This double stores 22:00 whatever provisional moment it is handed, so the golden files do
    // not depend on that rule. It replaces the closing form for this test.
    PrincipalScreens::Register("TcadFechamentoF", [&c](TprincipalF&) {
        auto& f = cadCaixaNovoU::ClosingForm();
        TClosed x;
        x.Fechamento = f.Fechamento;
        x.Quando = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(22, 0, 0, 0);
        x.Dinheiro = rtl::Currency(c.Dinheiro);
        x.Cartao = rtl::Currency(c.Cartao);
        StoreClosing(*dadosF->Dados, x);
        f.Closed = true;
    });
    // Opened from the main window, the closing asks nothing, so the single print job comes from
    // the button pressed further down.
    Open();
    form->FlatButton6->Click();
    vcltest::Verify();
    ASSERT_EQ(form->Label15->Caption(), "CAIXA FECHADO");
    // The box is ticked after the closing and before the print, because the report takes up the
    // products sold when it is composed.
    form->suiDBCheckBox1->SetChecked(c.Produtos);
    vcltest::ExpectDialog("o fechamento foi gravado em PDF em ");
    form->suiButton11Click(nullptr);
    ExpectGolden(c.Golden);
}

// Against 100,00 expected in cash, 105 and 5 give 5,00 over in both forms, 10,00 in total; 80 and
// 5 give 20,00 short and 5,00 over, 15,00 short in total. The golden file's name is the first
// field, so a new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Turnos, FechamentoImpresso,
                         ::testing::Values(
                             // Even in total with cash short and card over; the company's phone; two lines skipped.
                             TGoldenShift{"fechamento-igual.txt", 90, 10, true, false, false, false, 2},
                             // Over in cash and in card; no lines skipped.
                             TGoldenShift{"fechamento-sobra.txt", 105, 5, false, false, false, false, 0},
                             // Short in total: only the short form is listed, not the card that is over.
                             TGoldenShift{"fechamento-furo-misto.txt", 80, 5, false, false, false, false, 0},
                             // Withdrawals only; the footer's skip turned off.
                             TGoldenShift{"fechamento-sangrias.txt", 0, 0, false, true, false, false, -1},
                             // A cancelled sale with a reason of 45 characters and the products sold.
                             TGoldenShift{"fechamento-canceladas-produtos.txt", 100, 0, false, false, true, true,
                                          std::nullopt}));

TEST_F(FechamentoTela, CorrectingAClosedShiftAsksTheAdministratorEvenOfASupervisor)
{
    // The shift is closed straight in the table with the full 100,00, so the click meets a closed
    // shift from the start.
    st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = '2026-03-10 22:00:00', FECHAMENTO_DINHEIRO = 100 "
            "WHERE FECHAMENTO_CODIGO = 7");
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
    // The user's row is read again; otherwise the screen would still see a plain cashier and the
    // test would not prove that a supervisor is asked too.
    dadosF->OpenUsuarios("CAIXA");
    RegisterClosingForm(false);
    Open();
    const QString question = QString::fromUtf8(
        "Caixa fechado! Somente um administrador poderá corrigir o fechamento. Deseja entrar como administrador?");
    vcltest::ExpectDialog(question, mrYes);
    vcltest::ExpectInput("Senha master", "errada");
    vcltest::ExpectDialog(QString::fromUtf8("SENHA INVÁLIDA!"));
    form->FlatButton6->Click();
    vcltest::Verify();
    // The closing form did not open after the wrong password.
    EXPECT_EQ(handed.Fechamento, 0);
    EXPECT_TRUE(form->CorrectingClosedShift);
    // A lower-case text of a supervisor's password passes.
    vcltest::ExpectDialog(question, mrYes);
    vcltest::ExpectInput("Senha master", "segredo");
    form->FlatButton6->Click();
    vcltest::Verify();
    EXPECT_EQ(handed.Fechamento, 7);
    // The authorising user is the owner of the password, CHEFE, and not user 50 who is signed in.
    EXPECT_EQ(dadosF->AuthorisingUserCode, 60);
}

TEST_F(FechamentoTela, ACashierSeesNoReportOfAnOpenShift)
{
    Open();
    QStringList asked;
    // The answer of this hook is reversed from what one expects: true means refused and false
    // means granted. This one records the question and refuses.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + "/" + text;
        return true;
    };
    form->suiButton11Click(nullptr);
    form->FlatButton9Click(nullptr);
    EXPECT_TRUE(form->RichEdit3.isEmpty());
    // Without the count on screen the buttons end early, before the keypad is asked and before a
    // report is composed.
    EXPECT_TRUE(asked.isEmpty());
    // With the count shown the keypad is asked; refused, nothing is shown.
    auto refusing = PrincipalHooks::Keypad();
    // This false grants the count. The recording hook is set aside meanwhile, so the question of
    // this step does not get into `asked`.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    form->FlatButton10Click(nullptr);
    PrincipalHooks::Keypad() = refusing;
    ASSERT_TRUE(form->suiButton11->Enabled());
    // The recording hook is back and refuses: the question is noted once and no window opens.
    form->FlatButton9Click(nullptr);
    EXPECT_EQ(asked, QStringList{"SUPERVISOR/DADOS DA EMPRESA"});
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    // Granted: the text window with the report.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    QString shown;
    vcltest::ExpectModal("TcadRelCaixaF", [&](TForm& f) {
        EXPECT_EQ(f.Caption(), QString::fromUtf8("Relatório"));
        // The text is copied while the window is open, as the form is there for the length of the
        // modal call only.
        shown = f.findChild<TMemo*>()->Text();
    });
    form->FlatButton9Click(nullptr);
    vcltest::Verify();
    EXPECT_EQ(shown, form->RichEdit3.join('\n'));
    EXPECT_TRUE(form->RichEdit3.contains("              CAIXA ABERTO              "));
    vcltest::ExpectDialog("o fechamento foi gravado em PDF em ");
    form->suiButton11Click(nullptr);
    EXPECT_TRUE(form->suiButton11->Enabled());
    ExpectGolden("fechamento-aberto.txt");
}

TEST_F(FechamentoTela, OpenRegistersGoToTheStationsPortWithTheCut)
{
    // A plain file stands in for the port, so the bytes sent to the printer can be read back.
    const QString file = st.dir.path() + "/porta.txt";
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_PORTACORTE, ECF_IMPRESSORA, ECF_LINHAS_SALTAR) "
            "VALUES (99, '77', ?, 'BEMATECH MP2500', 0)",
            {file});
    // The number must match ECF_NRCAIXA of the row above, which supplies the port, the model and
    // the lines to skip.
    dadosF->RegisterNumber = "77";
    Open();
    form->FlatButton7Click(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(
        bytes.contains("OPERADOR: CAIXA\r\nDATA ABERTURA: 10/03/2026 05:00:00\r\nDATA FECHAMENTO: (ABERTO)\r\n"));
    // The last line's dot, a line end, the three bytes of the cut for this model and a closing
    // line end make the 8 bytes.
    EXPECT_TRUE(bytes.endsWith(QByteArray(".\r\n\x1b\x77\x01\r\n", 8)));
    EXPECT_TRUE(form->FlatButton7->Enabled());
    // A port that leads nowhere is swallowed.
    st.Exec("UPDATE CAD_ECF SET ECF_PORTACORTE = '/nao/existe/porta'");
    // No dialog is announced for this click, and the button must be usable again afterwards.
    form->FlatButton7Click(nullptr);
    EXPECT_TRUE(form->FlatButton7->Enabled());
}

// The mail can go out after the click has returned, so the tests wait for its result and do not
// check at once. The limit keeps a lost mail from hanging the run.
void WaitUntil(const std::function<bool()>& done)
{
    testsupport::WaitUntil([&] { return done(); }, 20000);
}

class FechamentoEmailTela : public FechamentoTela {
protected:
    // The account is written where the screen reads it, in the settings of the working folder, so
    // it has to be stored before the closing. The port is the one the sink was given, and SSL is
    // off for it.
    void Account(quint16 port, const QString& password)
    {
        FuncoesU::TIniFiscal s;
        s.EmailHost = "127.0.0.1", s.EmailPort = QString::number(port), s.EmailUser = "loja@mirav.test";
        s.EmailPass = password, s.EmailSSL = false;
        FuncoesU::GravaIniFiscal(dadosF->WorkingFolder(), 0, s);
    }
    void CloseWithMail()
    {
        RegisterClosingForm(true);
        Open();
        // The connection check belongs to the screen object, so it can be replaced after Open and
        // has to be before the click. It spares the test a real network.
        form->InternetConnected = [] { return true; };
        form->FlatButton6->Click();
    }
    TPlainSmtp plain;
};

TEST_F(FechamentoEmailTela, OnlyTheSecondAddressReceivesTheShortage)
{
    st.Exec("UPDATE EMPRESA SET EMAIL_ACOMPANHAMENTO = NULL, EMAIL_ACOMPANHAMENTO2 = 'gerente@loja.test'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    // The sink accepts this user and password; the account stored next carries the same pair, so
    // the login succeeds.
    smtpsink::SmtpSink sink("loja@mirav.test", "senha-smtp");
    Account(sink.Port(), "senha-smtp");
    CloseWithMail();
    WaitUntil([&] { return !sink.Data().isEmpty(); });
    vcltest::Verify();
    // A single entry proves that the empty first address is not used as a second recipient.
    EXPECT_EQ(sink.Recipients(), QStringList{"<gerente@loja.test>"});
    const QByteArray msg = sink.Data();
    // Opening and closing day are the same here, so the subject shows one date twice. The header
    // may be encoded and is decoded before the comparison.
    EXPECT_EQ(smtpsink::DecodeWords(smtpsink::Header(msg, "Subject")), "Fechamento: 10/03/26 10/03/26");
    // The first empty line ends the headers of a mail; the four characters of the double line end
    // are skipped to reach the body.
    const int at = msg.indexOf("\r\n\r\n");
    QByteArray body = msg.mid(at + 4).trimmed();
    // The body is decoded when its header says base64 and taken as it is otherwise, so the test
    // does not depend on the encoding chosen for the accents.
    if (smtpsink::Header(msg, "Content-Transfer-Encoding").contains("base64", Qt::CaseInsensitive))
        body = QByteArray::fromBase64(body);
    const QStringList lines = QString::fromUtf8(body).split("\r\n");
    EXPECT_TRUE(lines.contains("Dinheiro: 10,00 FALTOU")) << QString::fromUtf8(body).toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Diferença Total: 10,00 FALTOU")));
    EXPECT_TRUE(lines.contains("Fechamento CAIXA"));
}

TEST_F(FechamentoEmailTela, ARefusedSendIsToldAndTheClosingStands)
{
    st.Exec("UPDATE EMPRESA SET EMAIL_ACOMPANHAMENTO = 'dono@loja.test'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    // The sink expects another password than the account holds, which makes the server refuse the
    // login.
    smtpsink::SmtpSink sink("loja@mirav.test", "outra-senha");
    Account(sink.Port(), "senha-errada");
    vcltest::ExpectDialog("Fechamento gravado. Falha ao enviar o e-mail: ");
    CloseWithMail();
    // The failure is told in a dialog that may come after the click, so the wait is for the
    // announced dialog to be used up.
    WaitUntil([] { return vcltest::PendingExpectations() == 0; });
    vcltest::Verify();
    // The closing is stored before the mail is tried, and a failed mail does not take it back.
    EXPECT_FALSE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
}

} // namespace
