// The cash register screen offscreen: a closed shift with its confrontation, the keys, the
// administrator password of "DESFAZER", and the mark the point of sale reads.

#include "FinanceStation.h"
#include "core/CaixaPdvMarks.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CaixaNovoTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("UPDATE EMPRESA SET EMPRESA_CAIXAZERAAUTOMATICO = 'N', EMPRESA_COMISSAO_PDV = 'N', "
                "EMPRESA_MESA = 'C'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_SALDOCAIXA, MOV_CAIXA) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', 'N', 'N')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (60, 'CHEFE', ?, "
                "'ATIVO', 'S')",
                {dbsecurity::HashPassword("SEGREDO")});
        dadosF->UserCode = 50;
        dadosF->OpenUsuarios("CAIXA");
        // A closed shift: 100,00 of funds and 10,00 of change carried in, 100,00 of cash declared.
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, "
                "FECHAMENTO_ABERTURA, FECHAMENTO_DATA, "
                "FECHAMENTO_DINHEIRO, FECHAMENTO_MOEDA, FECHAMENTO_CARTAO, FECHAMENTO_CHEQUE, "
                "FECHAMENTO_APRAZO, FECHAMENTO_TROCOINICIAL) "
                "VALUES (5, 50, 1, '2026-03-10 05:00:00', '2026-03-10 22:00:00', 100, 0, 0, 0, 0, 10)");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, DT_CAIXA, DEBITO, CREDITO, FORMAPGTO, "
                "COD_SETOR, ECF_CODIGO) "
                "VALUES (1, 50, '2026-03-10 09:00:00', 0, 100, 'DINHEIRO', 1, 1)");
        CaixaPdvMarks::Marks() = {};
    }
    void TearDown() override
    {
        form.reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void Open(bool outsidePos = true)
    {
        form = std::make_unique<TcadCaixaNovoF>(nullptr);
        form->OutsidePOS = outsidePos;
        form->Clock = [] { return rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(23, 0, 0, 0); };
        vcltest::ShowForm(form.get());
    }
    void Right(const char* column, const char* value)
    {
        st.Exec(QString("UPDATE USUARIOS SET %1 = ? WHERE CODIGO = 50").arg(column), {value});
        dadosF->OpenUsuarios("CAIXA");
    }
    QString Text(const char* box) { return form->Box(box)->Text(); }
    TColor Colour(const char* box) { return form->Box(box)->Color(); }
    TFinanceStation st;
    std::unique_ptr<TcadCaixaNovoF> form;
};

TEST_F(CaixaNovoTela, ClosedShiftShowsItsConfrontation)
{
    Open();
    EXPECT_EQ(form->Label15->Caption(), "CAIXA FECHADO");
    EXPECT_EQ(form->Label27->Caption(), "Comanda");
    EXPECT_EQ(form->suiComboBox3->Text(), "CAIXA");
    EXPECT_FALSE(form->suiComboBox3->Enabled()); // a cashier works on his own shifts
    EXPECT_TRUE(form->suiButton6->Enabled());
    // Closed today and the list just opened: the count is shown to the cashier.
    EXPECT_TRUE(form->suiButton11->Enabled());
    EXPECT_EQ(Text("suiEdit9"), "110,00");
    EXPECT_EQ(Colour("suiEdit9"), RGB(0, 255, 0));
    EXPECT_EQ(Text("suiEdit32"), "110,00");
    EXPECT_EQ(Text("suiEdit12"), "100,00");
    EXPECT_EQ(Text("suiEdit37"), "10,00"); // the cash row: a shortage
    EXPECT_EQ(Colour("suiEdit37"), RGB(255, 0, 0));
    EXPECT_EQ(Text("suiEdit34"), "0,00"); // card: nothing either side
    EXPECT_EQ(Colour("suiEdit34"), RGB(174, 210, 255));
    EXPECT_EQ(Text("suiEdit36"), "10,00");
    EXPECT_EQ(Colour("suiEdit36"), RGB(255, 0, 0));
    EXPECT_EQ(Text("suiEdit31"), "110,00");
    EXPECT_EQ(Text("suiEdit23"), "100,00");
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_FALSE(vcltest::SavePng(form.get(), "caixa_novo_fechado").isEmpty());
}

TEST_F(CaixaNovoTela, OpenShiftOfACashierIsBlind)
{
    st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = NULL WHERE FECHAMENTO_CODIGO = 5");
    Open();
    EXPECT_EQ(form->Label15->Caption(), "CAIXA ABERTO");
    EXPECT_FALSE(form->suiButton6->Enabled());
    EXPECT_FALSE(form->suiButton11->Enabled());
    EXPECT_EQ(Text("suiEdit9"), "0,00");
    EXPECT_EQ(Text("suiEdit2"), "0,00");
    // "VER SALDO" through the keypad shows the system's figures.
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return false;
    };
    form->FlatButton10->Click();
    EXPECT_EQ(asked, QStringList{"USUARIOS_SALDOCAIXA/VER SALDO CAIXA"});
    EXPECT_EQ(Text("suiEdit9"), "110,00");
    EXPECT_EQ(Text("suiEdit36"), "0,00"); // open: lime and no difference panel
    EXPECT_EQ(Colour("suiEdit36"), RGB(0, 255, 0));
    EXPECT_FALSE(form->Panel1->Visible());
    // Blanking keeps the cheque figures and the declared barter and deposits.
    form->Box("suiEdit54")->SetText("7,00");
    form->Box("suiEdit27")->SetText("3,00");
    form->Oculta();
    EXPECT_EQ(Text("suiEdit54"), "7,00");
    EXPECT_EQ(Text("suiEdit27"), "3,00");
    EXPECT_EQ(Text("suiEdit9"), "0,00");
    EXPECT_FALSE(form->suiButton11->Enabled());
}

TEST_F(CaixaNovoTela, DeletingAShiftAsksTheKeypadTheQuestionAndThePassword)
{
    Open();
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return false;
    };
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Somente um administrador", mrYes);
    vcltest::ExpectInput("Senha master", "SEGREDO");
    form->FlatButton1->Click();
    vcltest::Verify();
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("MOV_CAIXA/EXCLUIR HISTÓRICO FECHAMENTO CAIXA")});
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 1); // its movements stay
    EXPECT_TRUE(form->qryCaixas->IsEmpty());
}

TEST_F(CaixaNovoTela, UndoAsksTheAdministratorInUpperCase)
{
    Open();
    vcltest::ExpectDialog("Somente um administrador poderá desfazer. Deseja entrar como administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "segredo");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    form->suiButton6->Click();
    vcltest::Verify();
    EXPECT_FALSE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
    vcltest::ExpectDialog("Somente um administrador", mrYes);
    vcltest::ExpectInput("Senha master", "SEGREDO");
    form->suiButton6->Click();
    vcltest::Verify();
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
    EXPECT_EQ(form->Label15->Caption(), "CAIXA ABERTO");
    EXPECT_EQ(form->NewestShift(), 5);
    EXPECT_EQ(st.Value("SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_TIPO = 'DESFAZER FECHAMENTO CAIXA'").toString(),
              "FECHAMENTO 5 REABERTO, AUTORIZADO POR 60");
}

TEST_F(CaixaNovoTela, KeysFollowTheFocusAndShowTheirErrors)
{
    Right("SUPERVISOR", "S");
    Open();
    ASSERT_TRUE(form->suiComboBox3->Enabled());
    // A letter in the user list does nothing; a supervisor is never asked for the password.
    form->suiComboBox3->SetFocus();
    vcltest::PressKey(form->suiComboBox3, 'D');
    EXPECT_FALSE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
    // A key-started action that fails says why, as its click does.
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_TELA 'falha forçada'");
    st.Db().ExecDirect(
        "CREATE TRIGGER T_TESTE_TELA FOR CAD_FECHAMENTO BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_TELA; END");
    form->suiDBGrid1->SetFocus();
    vcltest::ExpectDialog("falha forçada");
    vcltest::PressKey(form->suiDBGrid1, 'D');
    vcltest::Verify();
    EXPECT_FALSE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
    // F starts the closing: of a closed shift only with the administrator.
    vcltest::ExpectDialog("Caixa fechado! Somente um administrador", mrNo);
    vcltest::PressKey(form->suiDBGrid1, 'F');
    vcltest::Verify();
    // Esc closes, also from the user list.
    form->suiComboBox3->SetFocus();
    vcltest::PressKey(form->suiComboBox3, VK_ESCAPE);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CaixaNovoTela, FromThePointOfSaleAClosedRegisterIsMarked)
{
    Open(false);
    EXPECT_FALSE(CaixaPdvMarks::Marks().RegisterClosed);
    form->Close();
    EXPECT_TRUE(CaixaPdvMarks::Marks().RegisterClosed);
    // Opened by the main window the mark is left alone.
    CaixaPdvMarks::Marks() = {};
    Open(true);
    form->Close();
    EXPECT_FALSE(CaixaPdvMarks::Marks().RegisterClosed);
}

} // namespace

namespace {

// "TODOS": one summary row of the shifts closed in the period, and no automatic opening.
TEST_F(CaixaNovoTela, TodosListsTheSummaryRowAndOpensNothing)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_CAIXAZERAAUTOMATICO = 'S'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    Right("SUPERVISOR", "S");
    Open();
    const int shifts = st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO").toInt(); // the user's own were opened
    form->suiComboBox3->SetItemIndex(0);
    form->suiMaskEdit5->SetText("10/03/2026");
    form->suiMaskEdit1->SetText("00:00:00");
    form->suiMaskEdit6->SetText("10/03/2026");
    form->suiMaskEdit2->SetText("00:00");
    form->FlatButton8->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO").toInt(), shifts);
    EXPECT_EQ(form->qryCaixas->RecordCount(), 1);
    EXPECT_TRUE(form->qryCaixas->FieldByName("FECHAMENTO_CODIGO")->IsNull());
    EXPECT_DOUBLE_EQ(form->qryCaixas->FieldByName("TOTAL")->AsFloat(), 100);
    EXPECT_EQ(Text("suiEdit2"), "100,00"); // the funds of every user
}

} // namespace

namespace {

// The statements are written out only while the activity log is on, for the owner alone.
TEST_F(CaixaNovoTela, StatementFileOnlyWithTheActivityLog)
{
    const QString path = win::MapPath("c:\\rivurudi\\busca.txt");
    dadosF->ActivityLogOn = false;
    Open();
    EXPECT_FALSE(QFile::exists(path));
    form.reset();
    dadosF->ActivityLogOn = true;
    Open();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("RDB$DATABASE"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    dadosF->ActivityLogOn = false;
}

} // namespace
