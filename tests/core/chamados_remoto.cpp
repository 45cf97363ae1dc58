// The support tickets against the loopback MariaDB server of scripts/mariadbserver (CTest starts
// it and names its folder in MIRAV_TEST_MARIADB): two installations and the staff who answer.

#include "CoreFixture.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadChamadoU.h"
#include "core/principalU.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/PrivateMariaDb.h"

#include <QFile>

namespace {

class Tickets : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        st.WriteConfig();
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA A'");
        st.Open();
        dadosF->CompanyCode = 1;
        Settings("instalacao_a");
        Staff("DELETE FROM chamados");
    }
    void TearDown() override
    {
        PrincipalScreens::Unregister("TcadChamadoF");
        PrincipalScreens::Unregister("TcadChamadoF.Count");
        vcltest::TScreenTest::TearDown();
    }
    void Settings(const QString& account, int port = 0)
    {
        rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
        ini.WriteString("Chamados", "Host", "127.0.0.1");
        ini.WriteString("Chamados", "Port", QString::number(port ? port : privatemariadb::Text("port").toInt()));
        ini.WriteString("Chamados", "Database", "chamados");
        ini.WriteString("Chamados", "User", account);
        ini.WriteString("Chamados", "Pass", privatemariadb::Text(account + ".password"));
        ini.WriteString("Chamados", "CA", privatemariadb::File("ca.pem"));
    }
    // Hand-written SQL of an account; the first column of the first row for a query.
    static QVariant Sql(const QString& account, const QString& sql, const QVariantList& params = {}, bool rows = true)
    {
        return privatemariadb::Sql("chamados", account, sql, params, rows);
    }
    static void Staff(const QString& sql, const QVariantList& params = {}) { Sql("suporte", sql, params, false); }
    int RowOf(TcadChamadoF& f, int ticket)
    {
        for (int r = 1; r < f.StringGrid1->RowCount(); ++r)
            if (f.StringGrid1->Cells(cadChamadoU::colChamadoId, r) == QString::number(ticket)) return r;
        return -1;
    }
    void OpenTicket(TcadChamadoF& f, const QString& subject, const QString& description)
    {
        f.FlatComboBox2->SetItemIndex(f.FlatComboBox2->Items().IndexOf(subject));
        vcltest::Type(f.mmDescricao, description);
        vcltest::ExpectDialog("Chamado aberto com sucesso!");
        vcltest::Press(f.btnSalvar);
    }
    TStation st;
};

TEST_F(Tickets, OpenAnswerReplyLockAndMarkAsRead)
{
    auto f = std::make_unique<TcadChamadoF>();
    vcltest::ShowForm(f.get());
    EXPECT_EQ(dadosF->InstallationId, 101);   // from the server, for this account
    EXPECT_EQ(f->StringGrid1->RowCount(), 1); // only the header
    EXPECT_EQ(f->StringGrid1->Cells(0, 0), "Solicitante");

    vcltest::ExpectDialog("Favor informar um assunto!");
    vcltest::Press(f->btnSalvar);
    OpenTicket(*f, "REDE", "sem internet no caixa 2");
    const int id = Sql("instalacao_a", "select max(chamados_id) from cad_chamados").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Sql("suporte", "select chamados_status from chamados where chamados_id=:p0", {id}).toString(),
              "2-AGUARDANDO");
    EXPECT_EQ(Sql("suporte", "select chamados_alertar2 from chamados where chamados_id=:p0", {id}).toInt(), 1);
    EXPECT_EQ(Sql("suporte", "select chamados_descricao from chamados where chamados_id=:p0", {id}).toString(),
              "SEM INTERNET NO CAIXA 2");
    EXPECT_EQ(Sql("suporte", "select clientes_fantasia from chamados where chamados_id=:p0", {id}).toString(),
              "LOJA A");
    ASSERT_GT(RowOf(*f, id), 0);

    // The staff answer and take it.
    Staff("update chamados set chamados_status='1-EM ATENDIMENTO', chamados_resposta='REINICIE O ROTEADOR', "
          "chamados_alertar=1 "
          "where chamados_id=:p0",
          {id});
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_TRUE(f->Panel7->isVisibleTo(f.get()));
    EXPECT_EQ(f->lblContagem->Caption(), "01 nova(s) msg");
    EXPECT_TRUE(f->tmrPisca->Enabled());
    EXPECT_EQ(f->tmrPisca->Interval(), 400);
    int row = RowOf(*f, id);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(f->IconShown(row));
    vcltest::SavePng(f.get(), "chamados");

    // "Clique aqui para ler": only the tickets with an unread answer, and the way back.
    f->chkOcultar->SetChecked(true);
    f->tmrFiltro->SetEnabled(false);
    vcltest::Press(f->lblLer);
    EXPECT_TRUE(f->AlertOnly);
    EXPECT_FALSE(f->chkOcultar->Checked());
    EXPECT_FALSE(f->tmrPisca->Enabled());
    EXPECT_TRUE(f->Panel8->isVisibleTo(f.get()));
    EXPECT_EQ(f->StringGrid1->RowCount(), 2);
    vcltest::Press(f->lblVoltar);
    EXPECT_FALSE(f->AlertOnly);
    EXPECT_FALSE(f->Panel8->isVisibleTo(f.get()));
    EXPECT_TRUE(f->tmrPisca->Enabled());
    row = RowOf(*f, id);

    // A click reads the ticket 600 ms later; not marked as read yet.
    f->StringGrid1->SetRow(row);
    vcltest::ExpectDialog("Deseja marcar como lido?", mrNo);
    f->StringGrid1Click(row);
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    EXPECT_EQ(f->tmrLer->Interval(), 600);
    vcltest::FireTimer(f->tmrLer);
    EXPECT_FALSE(f->FlatComboBox2->isEnabled());
    EXPECT_TRUE(f->mmDescricao->ReadOnly());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_FALSE(f->mmRespostaCli->ReadOnly());
    EXPECT_TRUE(f->btnSalvar->isEnabled());
    EXPECT_EQ(f->mmResposta->Text(), "REINICIE O ROTEADOR");
    vcltest::Type(f->mmRespostaCli, "ja reiniciei");
    vcltest::ExpectDialog("Chamado alterado com sucesso!");
    vcltest::Press(f->btnSalvar);
    EXPECT_EQ(Sql("suporte", "select chamados_respostacli from chamados where chamados_id=:p0", {id}).toString(),
              "JA REINICIEI");
    EXPECT_EQ(Sql("suporte", "select chamados_descricao from chamados where chamados_id=:p0", {id}).toString(),
              "SEM INTERNET NO CAIXA 2");

    // The main window's count, then marking as read lowers it.
    dadosF->RegisterNumber = "01";
    TprincipalF window;
    cadChamadoU::RefreshMainWindowCount(window);
    EXPECT_EQ(window.Label18->Caption(), "01 nova(s) msg");
    EXPECT_EQ(window.Label19->Caption(), "Atualizar");
    row = RowOf(*f, id);
    f->StringGrid1->SetRow(row);
    vcltest::ExpectDialog("Deseja marcar como lido?", mrYes);
    f->StringGrid1Click(row);
    EXPECT_FALSE(f->IconShown(row));
    EXPECT_FALSE(f->Panel7->isVisibleTo(f.get()));
    EXPECT_EQ(Sql("suporte", "select chamados_alertar from chamados where chamados_id=:p0", {id}).toInt(), 0);
    cadChamadoU::RefreshMainWindowCount(window);
    EXPECT_EQ(window.Label18->Caption(), "00 nova(s) msg");

    // A stopped server: the message, the screen closed, the count as it was.
    Settings("instalacao_a", 1);
    vcltest::ExpectDialog("Falha de conexão. Tente novamente!");
    cadChamadoU::RefreshMainWindowCount(window);
    EXPECT_EQ(window.Label18->Caption(), "00 nova(s) msg");
    EXPECT_TRUE(window.Label19->isEnabled());
    TcadChamadoF g;
    vcltest::ExpectDialog("Falha de conexão. Tente novamente!");
    vcltest::ShowForm(&g);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(Tickets, OtherInstallationsStayApart)
{
    // B opens a support ticket and a suggestion.
    Settings("instalacao_b");
    {
        TcadChamadoF b;
        vcltest::ShowForm(&b);
        EXPECT_EQ(dadosF->InstallationId, 202);
        OpenTicket(b, "IMPRESSORA", "impressora da loja b");
    }
    const int ticketB = Sql("instalacao_b", "select max(chamados_id) from cad_chamados").toInt();
    Sql("instalacao_b",
        "insert into cad_chamados(clientes_id,clientes_fantasia,chamados_tipo,chamados_assunto,chamados_descricao,"
        "chamados_status,chamados_alertar2) values (101,'LOJA B','SUGESTÃO','IDEIA B','SEGREDO B','2-AGUARDANDO',1)",
        {}, false);
    Staff("update chamados set chamados_resposta='RESPOSTA PARA B' where chamados_id=:p0", {ticketB});

    // Hand-written SQL of A reads nothing of B's and changes nothing.
    EXPECT_EQ(Sql("instalacao_a", "select count(*) from cad_chamados").toInt(), 0);
    EXPECT_EQ(Sql("instalacao_a", "select count(*) from cad_chamados_fila where clientes_id=202").toInt(), 2);
    EXPECT_EQ(Sql("instalacao_a", "select count(*) from cad_chamados_fila where clientes_fantasia is not null or "
                                  "chamados_descricao is not null or chamados_resposta is not null")
                  .toInt(),
              0);
    EXPECT_EQ(
        Sql("instalacao_a", "update cad_chamados set chamados_descricao='X' where chamados_id=:p0", {ticketB}, false)
            .toInt(),
        0);
    EXPECT_EQ(Sql("instalacao_a", "delete from cad_chamados where chamados_id=:p0", {ticketB}, false).toInt(), 0);
    EXPECT_THROW(Sql("instalacao_a", "select count(*) from chamados"), std::exception);
    EXPECT_THROW(Sql("instalacao_a", "update cad_chamados_fila set chamados_status='4-RESOLVIDO'", {}, false),
                 std::exception);
    // B itself cannot delete a ticket once it is being handled, nor change its state.
    Staff("update chamados set chamados_status='1-EM ATENDIMENTO' where chamados_id=:p0", {ticketB});
    EXPECT_THROW(Sql("instalacao_b", "delete from cad_chamados where chamados_id=:p0", {ticketB}, false),
                 std::exception);
    EXPECT_THROW(
        Sql("instalacao_b", "update cad_chamados set chamados_descricao='Y' where chamados_id=:p0", {ticketB}, false),
        std::exception);
    EXPECT_THROW(Sql("instalacao_b", "update cad_chamados set chamados_status='4-RESOLVIDO' where chamados_id=:p0",
                     {ticketB}, false),
                 std::exception);
    EXPECT_EQ(Sql("suporte", "select chamados_descricao from chamados where chamados_id=:p0", {ticketB}).toString(),
              "IMPRESSORA DA LOJA B");
    // The number in the insert was not B's to choose.
    EXPECT_EQ(Sql("suporte", "select count(*) from chamados where clientes_id=101").toInt(), 0);

    // A's screen: B's ticket is listed without its texts; a click and "Salvar" opens a new one.
    Settings("instalacao_a");
    TcadChamadoF a;
    vcltest::ShowForm(&a);
    const int row = RowOf(a, ticketB);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(a.StringGrid1->Cells(cadChamadoU::colSolicitante, row).isEmpty());
    EXPECT_TRUE(a.StringGrid1->Cells(cadChamadoU::colResposta, row).isEmpty());
    a.StringGrid1->SetRow(row);
    a.StringGrid1Click(row);
    EXPECT_TRUE(a.CurrentTicket.isEmpty());
    EXPECT_FALSE(a.tmrLer->Enabled());
    OpenTicket(a, "OUTRO", "minha duvida");
    EXPECT_EQ(Sql("instalacao_a", "select count(*) from cad_chamados").toInt(), 1);
    EXPECT_EQ(Sql("suporte", "select chamados_descricao from chamados where chamados_id=:p0", {ticketB}).toString(),
              "IMPRESSORA DA LOJA B");

    // Suggestions: no other installation's ticket listed.
    a.RadioGroup1->SetItemIndex(1);
    for (int r = 1; r < a.StringGrid1->RowCount(); ++r)
        EXPECT_EQ(a.StringGrid1->Cells(cadChamadoU::colClienteId, r), "101");
    EXPECT_EQ(a.lblAssunto->Caption(), "Título:");
    // Own tickets only: B's queue goes.
    a.RadioGroup1->SetItemIndex(0);
    a.chkMeus->SetChecked(true);
    EXPECT_FALSE(a.chkMeus->isEnabled());
    vcltest::FireTimer(a.tmrFiltro);
    EXPECT_TRUE(a.chkMeus->isEnabled());
    EXPECT_EQ(a.StringGrid1->RowCount(), 2);
    EXPECT_EQ(a.StringGrid1->Cells(cadChamadoU::colClienteId, 1), "101");

    // A waiting ticket of one's own is deleted.
    a.StringGrid1->SetRow(1);
    a.StringGrid1Click(1);
    vcltest::FireTimer(a.tmrLer);
    EXPECT_TRUE(a.btnExcluir->isEnabled());
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::Press(a.btnExcluir);
    EXPECT_EQ(Sql("instalacao_a", "select count(*) from cad_chamados").toInt(), 0);
}

} // namespace
