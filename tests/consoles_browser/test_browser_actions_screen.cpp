// The browser's job buttons and grid keys, the delivery and approval menus and the change of
// user offscreen on a station: the register each job goes to, the keypad asked of a user who is
// not a supervisor, the dialog "Troca de Usuário" scripted, the rows each action touches.

#include "BrowserScreenFixture.h"
#include "consoles/browser/cadSelecionaUsuarioU.h"
#include "core/principalServicesU.h"
#include "platform/vcl/Menus.h"

namespace {

TEST_F(BrowserActions, GridKeysAndButtonsQueueTheRowsJobsForTheStationsRegister)
{
    Document(100, "VENDA");
    Document(101, "EMITIDA", 50, "NF_EMISSOR = 1");
    Document(102, "VENDA");
    TpesqVendaF& f = Browser();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 3);
    // F10 "Comprovante": the station's own register, from its text "01".
    At(f, 100);
    vcltest::PressKey(f.suiDBGrid1, VK_F10);
    EXPECT_EQ(Fila(), "100:N:-:1");
    // The printing register of the station's CAD_ECF row wins.
    dadosF->PrinterRegisterNumber = "7";
    At(f, 101);
    vcltest::PressKey(f.suiDBGrid1, VK_F10);
    EXPECT_EQ(Fila(), "100:N:-:1,101:E:S:7");
    // F8 "Transmitir" over every row: the pending ones issued without printing.
    st.Exec("DELETE FROM CAD_FILA");
    SelectAll(f);
    vcltest::PressKey(f.suiDBGrid1, VK_F8);
    EXPECT_EQ(Fila(), "100:Ë:-:7,101:E:S:7,102:Ë:-:7");
    // "NFC-e": the browser's request for the main window, then the job.
    st.Exec("DELETE FROM CAD_FILA");
    f.suiDBGrid1->SelectRow(0, false);
    At(f, 102);
    ASSERT_FALSE(PrincipalServices(*main).BrowserPrintRequest);
    vcltest::Press(f.btnNfce);
    EXPECT_TRUE(PrincipalServices(*main).BrowserPrintRequest);
    EXPECT_EQ(Fila(), "102:E:-:7");
    // A register without a number queues nothing and says so.
    st.Exec("DELETE FROM CAD_FILA");
    dadosF->PrinterRegisterNumber = "CX";
    vcltest::ExpectDialog("Número do caixa inválido: \"CX\". Nada foi enviado para a fila de impressão.");
    vcltest::Press(f.btnComprovante);
    vcltest::ExpectDialog("Número do caixa inválido: \"CX\"");
    vcltest::PressKey(f.suiDBGrid1, VK_F8);
    EXPECT_EQ(Fila(), "");
}

TEST_F(BrowserActions, DeliveryStateOnTheSelectedRowsApprovalOnTheCurrentRowOnly)
{
    for (int v : {100, 101, 102}) Document(v, "VENDA");
    TpesqVendaF& f = Browser();
    SelectAll(f);
    const int searches = f.Pesquisas;
    f.miFoiEntregue->Click();
    EXPECT_EQ(Column("ENTREGUE"), "100:ENTREGUE,101:ENTREGUE,102:ENTREGUE");
    EXPECT_EQ(f.Pesquisas, searches + 1) << "then the search";
    // One row: only the current one, null for "Não Entregue".
    At(f, 101);
    f.miNaoEntregue->Click();
    EXPECT_EQ(Column("ENTREGUE"), "100:ENTREGUE,101:-,102:ENTREGUE");

    // The approval asks the keypad of a user who is not a supervisor.
    SelectAll(f);
    At(f, 102);
    int authoriser = 0;
    QStringList asked;
    f.PedeSenha = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return authoriser;
    };
    f.miAprovado->Click();
    EXPECT_EQ(asked, QStringList{"SUPERVISOR/APROVAR VENDA"});
    EXPECT_EQ(Column("VENDA_APROVADO"), "100:-,101:-,102:-") << "refused: nothing";
    authoriser = 77;
    vcltest::ExpectDialog("Aprovado com sucesso!");
    f.miAprovado->Click();
    EXPECT_EQ(Column("VENDA_APROVADO"), "100:-,101:-,102:S");
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 102) << "back on the row";
    vcltest::ExpectDialog("Não Aprovado!");
    f.miNaoAprovado->Click();
    EXPECT_EQ(Column("VENDA_APROVADO"), "100:-,101:-,102:N");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_NF = 102 AND USUARIO_CODIGO = 77").toInt(), 2);
    // A supervisor is not asked.
    dadosF->UserLogin = "GERENTE";
    dadosF->UserCode = 77;
    dadosF->OpenUsuarios("GERENTE");
    asked.clear();
    vcltest::ExpectDialog("Aprovado com sucesso!");
    f.miAprovado->Click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Column("VENDA_APROVADO"), "100:-,101:-,102:S");
}

TEST_F(BrowserActions, TheChangeOfUserAsksTheKeypadThenMovesTheSaleThroughTheDialog)
{
    Document(100, "VENDA");
    Document(101, "VENDA", 52); // started by a user no longer active
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO, "
            "USUARIO_RECEBEU) "
            "VALUES (1, 100, 2, 10, 'S', 50, 50)");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, USUARIO_CODIGO) VALUES (1, "
            "CURRENT_TIMESTAMP, 10, 0, 100, 50)");
    TpesqVendaF& f = Browser();
    const auto users = [&] {
        return st
            .Value(
                "SELECT LIST(USUARIO_CODIGO) FROM (SELECT USUARIO_CODIGO FROM VENDA WHERE NOTA_FISCAL = 100 UNION ALL "
                "SELECT USUARIO_RECEBEU FROM RECEBER UNION ALL SELECT USUARIO_CODIGO FROM CAIXA)")
            .toString();
    };
    // Refused at the keypad: no dialog.
    int authoriser = 0;
    f.PedeSenha = [&](const QString& right, const QString& title) {
        EXPECT_EQ(right + "/" + title, "SUPERVISOR/TROCAR USUÁRIO");
        return authoriser;
    };
    At(f, 100);
    f.miTrocarUsuario->Click();
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_EQ(users(), "50,50,50");

    authoriser = 77;
    vcltest::ExpectModal<TcadSelecionaUsuarioF>([&](TcadSelecionaUsuarioF& d) {
        EXPECT_EQ(d.Caption(), "Troca de Usuário");
        EXPECT_EQ(d.cbUsuario->Items().ToStringList(), (QStringList{"ADM", "CAIXA", "GERENTE"}));
        EXPECT_EQ(d.cbCodigos->Items().ToStringList(), (QStringList{"1", "50", "77"}));
        EXPECT_FALSE(d.cbCodigos->isVisible());
        EXPECT_EQ(d.cbUsuario->Text(), "CAIXA") << "the sale's user chosen";
        vcltest::SavePng(&d, "sales_browser_troca_usuario");
        d.cbUsuario->SetItemIndex(2);
        vcltest::PressWindowKey(&d, VK_RETURN); // Enter saves
    });
    vcltest::ExpectDialog("Alterado com sucesso!");
    f.miTrocarUsuario->Click();
    EXPECT_EQ(users(), "77,77,77");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_NF = 100 AND LOG_ANTERIOR = '50' AND LOG_ATUAL = '77'")
                  .toInt(),
              1);

    // A sale of an inactive user: nobody chosen, and saving writes nothing and says nothing.
    At(f, 101);
    vcltest::ExpectModal<TcadSelecionaUsuarioF>(
        [&](TcadSelecionaUsuarioF& d) {
            EXPECT_EQ(d.cbUsuario->ItemIndex(), -1);
            vcltest::PressWindowKey(&d, VK_RETURN);
            EXPECT_FALSE(d.Salvou);
        },
        mrCancel);
    f.miTrocarUsuario->Click();
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM VENDA WHERE NOTA_FISCAL = 101").toInt(), 52);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_NF = 101").toInt(), 0);
}

TEST_F(BrowserActions, TheRentalCountersButtonShowsTheOverdueLines)
{
    LineOfBusiness(QStringLiteral("CAÇAMBAS"));
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (1, 'CACAMBA', 'ATIVO')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (300, 2, ?, 'S', "
            "'ORÇAMENTO')",
            {QDateTime(QDate(2026, 12, 10), QTime(8, 0))});
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VENDAITEM_TIPO_RETIRADA, "
            "COD_FUNCIONARIO2, "
            "HORA_PASSOURETIRAR) VALUES (300, 1, 1, 'C', 1, 'RET', 9, ?)",
            {QDateTime(QDate(2026, 12, 10), QTime(9, 0))});
    PesqVendaPedidos::RegisterScreens();
    PrincipalScreens::Open("TpesqVendaF.Create", *main);
    TpesqVendaF& f = *pesqVendaF;
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.lblRetiradas->isVisible());
    f.edtMinutos->SetText("30");
    vcltest::Press(f.btnAtrasadas);
    EXPECT_EQ(f.lblRetiradas->Caption(), "001 Caçbs à retirar");
    EXPECT_EQ(f.lblEntregas->Caption(), "000 Caçbs à entregar");
    f.edtMinutos->SetText("90");
    vcltest::Press(f.btnAtrasadas);
    EXPECT_EQ(f.lblRetiradas->Caption(), "000 Caçbs à retirar");
}

} // namespace
