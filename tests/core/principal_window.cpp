#include "CoreFixture.h"

#include "core/principalU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/rtl/Classes.h"

#include <QFile>

namespace {

class PrincipalWindow : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        window = std::make_unique<TprincipalF>();
    }
    void TearDown() override
    {
        window.reset();
        PrincipalScreens::Unregister("TCadEmpresaF");
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void LogIn(const QString& login, const QString& supervisor)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (?, ?, 'ATIVO', ?)",
                {login.size() + 60, login, supervisor});
        dadosF->OpenUsuarios(login);
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    QByteArray Read(const QString& name)
    {
        QFile f(st.work + "/buscapreco/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(PrincipalWindow, CompanySettingsLeaveOneReloadCommandForThisRegister)
{
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (1, 'X', '3')");
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (7, 'Y', '1')");
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (9, 'Z', '5')");
    dadosF->tbComandos->SetFilter("COMANDOS_NRCAIXA = '5'");
    dadosF->tbComandos->SetFiltered(true);
    int shown = 0;
    PrincipalScreens::Register("TCadEmpresaF", [&shown](TprincipalF&) { ++shown; });

    LogIn("OPERADOR", "N");
    ASSERT_TRUE(window->suiButton3->isEnabled());
    vcltest::ExpectDialog("Acesso Bloqueado!");
    window->suiButton3->Click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COMANDOS").toInt(), 3);

    LogIn("CHEFE", "S");
    window->suiButton3->Click();
    EXPECT_EQ(shown, 1);
    TQuery q(st.db->Database());
    q.SQL.Add("SELECT COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA FROM CAD_COMANDOS");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("COMANDOS_CODIGO")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("COMANDOS_DESCRICAO")->AsString(), "ATUALIZAR_FILA");
    EXPECT_EQ(q.FieldByName("COMANDOS_NRCAIXA")->AsString(), "1");
}

TEST_F(PrincipalWindow, PriceCheckerFilesByteForByte)
{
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

    const QByteArray checker = QByteArray("|AGUA               R$ 0,90|0,90|\r\n") +
                               "78912345678951234|ARROZ INTEGRAL TIPOR$ 1234,57|1234,57|\r\n" +
                               "7891234567895|P\xC3O FRANC\xCAS        R$ 12,50|12,50|\r\n";
    EXPECT_EQ(Read("buscapreco.txt"), checker);
    const QByteArray tanca = QByteArray("             |AGUA                |                 090\r\n") +
                             "7891234567895|ARROZ INTEGRAL TIPO |              123457\r\n" +
                             "7891234567895|P\xC3O FRANC\xCAS         |                1250\r\n";
    EXPECT_EQ(Read("produtostanca.txt"), tanca);
}

TEST_F(PrincipalWindow, PriceCheckerWithoutProductsWritesEmptyFiles)
{
    vcltest::ExpectDialog("Produtos exportados com sucesso!");
    window->ExportaBuscaPreco();
    EXPECT_EQ(Read("buscapreco.txt"), QByteArray());
    EXPECT_EQ(Read("produtostanca.txt"), QByteArray());
}

TEST_F(PrincipalWindow, TradeNameWithAmpersandShownLiterally)
{
    window->ShowCompany("M&M && FILHOS", QString());
    EXPECT_EQ(window->Label3->text(), "M&M && FILHOS");
}

TEST_F(PrincipalWindow, CloseAnsweredNoKeepsRunning)
{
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
    window->FormShow(window.get());
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(window->timerOcultaSplash->Enabled());
    EXPECT_FALSE(window->FlatButton2->isHidden()) << "Imprimir Senha is kept for MERCADO";
    window->MostraMenu(window->suiPanel4);
    EXPECT_FALSE(window->suiButton47->isEnabled()) << "product screen not built";
    EXPECT_TRUE(window->FlatButton17->isEnabled());
    const QString png = vcltest::SavePng(window.get(), "principal_main_window");
    EXPECT_FALSE(png.isEmpty());
}

TEST_F(PrincipalWindow, LogoffWritesLogAndLoginRunsAgain)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_FUNCIONARIOS) "
            "VALUES (80, 'JOSE', 'ATIVO', 'N', 'S')");
    PrincipalScreens::Register("TCadEmpresaF", [](TprincipalF&) {});
    dadosF->UserCode = 80;
    dadosF->UserLogin = "JOSE";
    dadosF->OpenUsuarios("JOSE");
    window->ApplyRights(*dadosF->qryUsuarios);
    window->LoggedIn = true;
    ASSERT_TRUE(window->suiButton3->isEnabled());

    bool enabledDuringLogin = true;
    PrincipalHooks::Login() = [&](TLoginMainWindow&, QWidget*) {
        enabledDuringLogin = window->suiButton3->isEnabled();
        return false;
    };
    window->suiButton43->Click();
    EXPECT_FALSE(enabledDuringLogin);
    EXPECT_TRUE(window->LoggedOff);
    EXPECT_TRUE(dadosF->UserLogin.isEmpty());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE USUARIO_CODIGO = 80 AND LOG_TIPO = 'LOGIN' "
                       "AND LOG_DESCRICAO = 'EFETUOU LOGOFF' AND LOG_DATA IS NOT NULL").toInt(),
              1);
    EXPECT_TRUE(Application->Terminated()) << "closing the login without a user ends the program";
    Application->ResetTerminated();
}

}  // namespace
