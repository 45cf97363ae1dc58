// The rental menu on the browser of a container company: its opening on a delivered container,
// the dialogs of the rental area reached by name (scripted here), the attendance mark between two
// dispatchers, the supervisor gate and the delivery confirmation over two rows.
#include "BrowserScreenFixture.h"
#include "consoles/browser/PesqVendaLocacao.h"
#include "core/SenhaTecladoRules.h"
#include "platform/vcl/Menus.h"
#include "sales/cadEntregasParciaisU.h"

namespace {

namespace L = PesqVendaLocacao;
using E = PesqVendaLocacao::TEntrada;

// Sale 300 holds one delivered container and one line of goods still on its way, and a second user
// has supervisor rights. The tests register handlers under the names of the rental dialogs; a
// handler reads the request the menu filled in, may answer through it, and the outcome is then
// read back from VENDAITEM and VENDA.
class RentalMenuScreen : public RentalActions {
protected:
    void SetUp() override
    {
        RentalActions::SetUp();
        RentalOfJoao();
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE) VALUES (31, 'AREIA', 'ATIVO', 9)");
        // A container delivered by JOAO, and goods handed to him, not delivered yet.
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO, "
            "VENDAITEM_TIPO_RETIRADA, VENDAITEM_TAMANHO, VENDAITEM_NR_CACAMBA, VENDAITEM_OS, COD_FUNCIONARIO, "
            "HORA_PASSOUENTREGAR, HORA_ENTREGOU) VALUES (300, 1, 12, 'CAÇAMBA', 1, ?, 'ENT', '5M', 12, 55, 9, ?, ?)",
            {kInicio, kInicio, kInicio});
        // Goods are a line without size or container number. HORA_ENTREGOU is left out, so this
        // row has a driver but no delivery.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, UNIDADE, "
                "VENDAITEM_TIPO_RETIRADA, COD_FUNCIONARIO, HORA_PASSOUENTREGAR) VALUES (300, 2, 31, 'AREIA', 2, 'M3', "
                "'ENT', 9, ?)",
                {kInicio});
        st.AddUser(78, "CHEFE", "SEGREDO", "ATIVO", "S");
        // The count of wrong passwords and the lock-out time live in the shared dadosF. Left over
        // from another test, they would make the gate refuse even the right password.
        dadosF->KeypadFailures = 0;
        dadosF->KeypadLockedUntil = 0;
    }
    void TearDown() override
    {
        // The requests also outlive a test, so an old Confirmado or old field values must not
        // reach the next one.
        L::PedidoMotorista() = {};
        L::PedidoEntrega() = {};
        RentalActions::TearDown();
    }
    TpesqVendaF& Rental() { return RentalListing(2); }
    void Row(TpesqVendaF& f, int item)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // as failed but runs on with the cursor where it was.
        ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, item}));
    }
    // Fires the opening event without showing the menu, which is enough to have captions and
    // states computed.
    void Opens(TpesqVendaF& f) { f.pmLocacao->OnPopup(nullptr); }
    QString Col(const char* col, int item)
    {
        const QVariant v = st.Value(
            QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = ?").arg(col), {item});
        // Null is shown as "-", so joined columns still tell a missing value from an empty one.
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
};

} // namespace

TEST_F(RentalMenuScreen, OpensOnADeliveredContainerWithTheAreaDialogsOffUntilRegistered)
{
    TpesqVendaF& f = Rental();
    Row(f, 1);
    Opens(f);
    EXPECT_EQ(f.EntradaLocacao(E::Titulo)->Caption(), "1 Iten(s) selecionados");
    EXPECT_TRUE(f.EntradaLocacao(E::DesfazerEntrega)->Enabled());
    EXPECT_EQ(f.EntradaLocacao(E::InformarMotorista)->Caption(), "Trocar Motorista");
    // The delivered row alone would allow these entries; they are off because no dialog is
    // registered under the names they need.
    for (E e : {E::InformarMotorista, E::AlterarMotorista, E::ConfirmarEntrega, E::AlterarData, E::AlterarCacamba,
                E::FazerRetirada})
        EXPECT_FALSE(f.EntradaLocacao(e)->Enabled()) << L::NomeEntrada(e).toStdString();
    EXPECT_TRUE(f.EntradaLocacao(E::ConfirmarEntrega)->Action()->statusTip().contains("ainda não está disponível"));
    EXPECT_EQ(f.pmLocacao->Items()->Count(), L::kEntradas + 2); // the two separators

    // An empty handler is enough, because the menu asks only whether the name is registered. Five
    // names switch on six entries, so FazerRetirada has to share one of these dialogs.
    for (const QString& tela : {L::kTelaInformaMotorista, L::kTelaAlterarMotorista, L::kTelaEntrega,
                                L::kTelaAdiarEntrega, L::kTelaAlterarCacamba})
        PrincipalScreens::Register(tela, [](TprincipalF&) {});
    // Registering a dialog does not touch a menu already computed; the entries come on with the
    // next opening.
    Opens(f);
    for (E e : {E::InformarMotorista, E::AlterarMotorista, E::ConfirmarEntrega, E::AlterarData, E::AlterarCacamba,
                E::FazerRetirada})
        EXPECT_TRUE(f.EntradaLocacao(e)->Enabled()) << L::NomeEntrada(e).toStdString();
    EXPECT_FALSE(vcltest::SaveMenuPng(*f.pmLocacao, "sales_browser_rental_menu").isEmpty());
}

TEST_F(RentalMenuScreen, AColleaguesMarkStopsTheSecondDispatcherAndOneDialogOpens)
{
    // Without a driver the entry reads "Informar Motorista". With one it would be a change of
    // driver, which first asks for a supervisor's password.
    st.Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = NULL, HORA_PASSOUENTREGAR = NULL WHERE COD_VENDAITEM = 2");
    TpesqVendaF& f = Rental();
    // The second browser has a connection of its own, as another station would, so it sees the
    // first one's mark only if that mark was committed. The database is declared before the form
    // so that the form is destroyed first.
    TDatabase outraDb;
    outraDb.Params = st.db->Params();
    outraDb.Open();
    TpesqVendaF outra(nullptr, &outraDb);
    outra.Relogio = f.Relogio;
    vcltest::ShowForm(&outra);
    ASSERT_TRUE(outra.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, 2}));

    int abertas = 0;
    QString marcaDurante;
    // The handler runs while the first dispatcher's dialog is open, which is the moment when the
    // mark must keep the colleague out.
    PrincipalScreens::Register(L::kTelaInformaMotorista, [&](TprincipalF&) {
        ++abertas;
        EXPECT_TRUE(L::PedidoMotorista().MarcaColocada);
        EXPECT_EQ(L::PedidoMotorista().Item.Item, 2);
        // LIST skips nulls and DISTINCT merges equal codes, so "50" means that no other user has
        // marked a row of the sale.
        marcaDurante =
            st.Value("SELECT LIST(DISTINCT USUARIO_INICIOU) FROM VENDAITEM WHERE NOTA_FISCAL = 300").toString();
        // The colleague presses at the same time on his station: he is told, nothing is written.
        dadosF->UserCode = 77;
        // Both browsers share dadosF, so the user code is switched to 77 for the colleague's click
        // and put back to 50 before the first dispatcher's flow goes on.
        Opens(outra);
        EXPECT_EQ(outra.EntradaLocacao(E::InformarMotorista)->Caption(), "Informar Motorista");
        vcltest::ExpectDialog("Cliente sendo atendido por: CAIXA");
        outra.EntradaLocacao(E::InformarMotorista)->Click();
        dadosF->UserCode = 50;
        EXPECT_EQ(st.Value("SELECT LIST(DISTINCT USUARIO_INICIOU) FROM VENDAITEM WHERE NOTA_FISCAL = 300").toString(),
                  "50");
        // Set last, once the colleague's attempt is over; the first dispatcher's click resumes
        // with a confirmed dialog.
        L::PedidoMotorista().Confirmado = true;
    });
    Row(f, 2);
    Opens(f);
    EXPECT_EQ(f.EntradaLocacao(E::InformarMotorista)->Caption(), "Informar Motorista");
    // The same sale also has item 1, so the dispatcher is warned about other services. The warning
    // comes before the driver dialog opens, and thus before the handler queues its own message.
    vcltest::ExpectDialog("Encontrado outros serviços p/ este cliente. Verifique com atenção!");
    f.EntradaLocacao(E::InformarMotorista)->Click();
    vcltest::Verify();
    // One opening in total: the colleague's click ended at the message and never reached the
    // dialog.
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(marcaDurante, "50");
    // The dialog's close cleared the mark; the cursor is back on the row.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU IS NOT NULL").toInt(), 0);
    EXPECT_EQ(f.qryLocaliza->FieldByName("COD_VENDAITEM")->AsInteger(), 2);
}

TEST_F(RentalMenuScreen, TheSupervisorGateRefusesLocksOutAndRecordsWhoGranted)
{
    TpesqVendaF& f = Rental();
    Row(f, 1);
    // Queues one full attempt, the question followed by the password box. Each call of the gate
    // uses up its answers, so this is repeated before every try.
    auto gate = [](const QString& senha) {
        vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", mrYes);
        vcltest::ExpectInput("Senha master", senha);
    };
    // Wrong passwords (a lower-case text is not the supervisor's) change nothing.
    for (const char* errada : {"segredo", "ERRADA", "OUTRA", "XYZ", "ABC"}) {
        // Five refusals in a row are enough to lock the gate, as the attempt after the loop shows.
        gate(errada);
        vcltest::ExpectDialog("SENHA INVÁLIDA!");
        f.Locacao->DesfazerEntrega();
    }
    // The masked box and its refusal as the rental menu words them.
    const auto& vistos = vcltest::ShownDialogs();
    // Each attempt shows three dialogs in a fixed order: the question at index 0, the password box
    // at 1 and the refusal at 2. The entries are read here before Verify is called.
    ASSERT_GE(vistos.size(), 3u);
    EXPECT_EQ(vistos[1].Kind, TDialogRequest::Input);
    EXPECT_EQ(vistos[1].Caption, "Atenção");
    EXPECT_EQ(vistos[1].PasswordChar, QChar('*'));
    EXPECT_EQ(vistos[1].ButtonCaptions.value(mbOK), "&Confirmar");
    EXPECT_EQ(vistos[1].ButtonCaptions.value(mbCancel), "&Cancelar");
    EXPECT_EQ(vistos[2].Caption, "Atenção");
    vcltest::Verify();
    EXPECT_NE(Col("HORA_ENTREGOU", 1), "-");
    // Locked out: the right password is refused too, until the lock-out time has passed.
    gate("SEGREDO");
    // The text is the same as for a wrong password, so the user is not told that the gate is
    // locked.
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    f.Locacao->DesfazerEntrega();
    vcltest::Verify();
    EXPECT_NE(Col("HORA_ENTREGOU", 1), "-");
    // Moves the end of the lock-out one millisecond into the past, which spares the test the wait.
    dadosF->KeypadLockedUntil = SenhaTecladoRules::NowMs() - 1;

    gate("SEGREDO");
    vcltest::ExpectDialog("Tem certeza que deseja desfazer a entrega?", mrYes);
    f.Locacao->DesfazerEntrega();
    vcltest::Verify();
    // Two users are recorded: 78 as the supervisor who granted it, and 50 in USUARIO_CANCELOU as
    // the one who pressed the entry.
    EXPECT_EQ(dadosF->AuthorisingUserCode, 78);
    // Undoing the delivery clears the time, the product and the container number, which gives
    // three dashes.
    EXPECT_EQ(Col("HORA_ENTREGOU", 1) + Col("COD_PRODUTO", 1) + Col("VENDAITEM_NR_CACAMBA", 1), "---");
    EXPECT_EQ(Col("USUARIO_CANCELOU", 1), "50");
    // Product 12 was the delivered container; with the delivery undone it must no longer count as
    // occupied.
    EXPECT_EQ(st.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 12").toString(), "N");
}

TEST_F(RentalMenuScreen, ConfirmingTwoRowsCarriesTheFieldsAndZeroValueGoodsCloseTheRental)
{
    TpesqVendaF& f = Rental();
    const QDateTime entregue(QDate(2026, 12, 10), QTime(9, 45));
    std::vector<L::TPedidoEntrega> vistos;
    // The delivery dialog as the rental area writes it: the time of the delivery; goods of a
    // zero total raise both flags.
    PrincipalScreens::Register(L::kTelaEntrega, [&](TprincipalF&) {
        // This is a reference to the shared request, so whatever is written to it goes back to the
        // menu. The copy for vistos is taken first and shows the request as it arrived.
        L::TPedidoEntrega& p = L::PedidoEntrega();
        vistos.push_back(p);
        st.Exec("UPDATE VENDAITEM SET HORA_ENTREGOU = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
                {entregue, p.Item.Venda, p.Item.Item});
        // These fields are typed for the first row and have to turn up already filled in when the
        // dialog opens for the second.
        p.Campos = {"123", "A", "", "", "ANA"};
        p.Confirmado = true;
        // Only the goods, item 2, raise the two flags; the container leaves both false.
        p.EntregaDeProduto = p.EntregaValorZero = p.Item.Item == 2;
    });
    // Marked goods first, then the container: visited in that order.
    Row(f, 1);
    // RecNo counts from 1 and the grid's rows from 0.
    const int cacamba = f.qryLocaliza->RecNo() - 1;
    Row(f, 2);
    const int mercadoria = f.qryLocaliza->RecNo() - 1;
    // The goods are marked first although they stand below the container, as the ASSERT_LT makes
    // sure. Only so can the visits show that the order of marking counts and not the order in the
    // grid.
    f.suiDBGrid1->SelectRow(mercadoria, true);
    f.suiDBGrid1->SelectRow(cacamba, true);
    ASSERT_LT(cacamba, mercadoria);
    Opens(f);
    EXPECT_EQ(f.EntradaLocacao(E::Titulo)->Caption(), "2 Iten(s) selecionados");
    EXPECT_EQ(f.LinhasMarcadas().front(), mercadoria);
    // With "no" the goods stay a running delivery: their type is still ENT at the end of this
    // part.
    vcltest::ExpectDialog("A(s) Caçamba(s) já foram retiradas?", mrNo);
    f.Locacao->ConfirmarEntrega();
    vcltest::Verify();
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].Item.Item, 2);
    EXPECT_TRUE(vistos[0].Titulo.startsWith("ENTREGA DE ")) << vistos[0].Titulo.toStdString();
    // The first dialog gets empty fields; the second gets 123 and A, carried over from the first
    // answer.
    EXPECT_EQ(vistos[0].Campos, L::TCamposEntrega{});
    EXPECT_EQ(vistos[1].Item.Item, 1);
    EXPECT_EQ(vistos[1].Titulo, "ENTREGA DE CAÇAMBA 12");
    EXPECT_EQ(vistos[1].Campos.Os, "123");
    EXPECT_EQ(vistos[1].Campos.Letra, "A");
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 2), "ENT");

    // A failure forced on the sale's closing: told, and the item stays as it was.
    f.suiDBGrid1->clearSelection();
    Row(f, 2);
    // The trigger lets other updates of the sale through and stops the one that changes NF. IS
    // DISTINCT FROM also holds when the old number is null, where a plain <> would give null and
    // the trigger would not fire.
    st.Exec("CREATE EXCEPTION E_TESTE_FECHAMENTO 'fechamento recusado'");
    st.Exec("CREATE TRIGGER TESTE_FECHAMENTO FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.NF IS DISTINCT FROM OLD.NF) "
            "THEN EXCEPTION E_TESTE_FECHAMENTO; END");
    vcltest::ExpectDialog("A(s) Caçamba(s) já foram retiradas?", mrYes);
    vcltest::ExpectDialog("fechamento recusado");
    f.Locacao->ConfirmarEntrega();
    vcltest::Verify();
    // The item is part of the same unit of work as the closing of the sale: when that fails, the
    // type stays ENT and FIM stays null.
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 2) + Col("FIM", 2), "ENT-");
    st.Exec("DROP TRIGGER TESTE_FECHAMENTO");

    // The row is located again and the same confirmation repeated. With the trigger gone it must
    // go through, so the failed try may leave nothing behind that blocks it.
    Row(f, 2);
    vcltest::ExpectDialog("A(s) Caçamba(s) já foram retiradas?", mrYes);
    f.Locacao->ConfirmarEntrega();
    vcltest::Verify();
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 2), "RET");
    // Goods are not fetched back, so every time of the withdrawal is the delivery's own, 09:45,
    // and the driver who delivered, 9, also becomes the second driver.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2 AND "
                       "VENDAITEM_DT_RETIRADA = HORA_ENTREGOU AND FIM = HORA_ENTREGOU AND HORA_RETIRIU = HORA_ENTREGOU "
                       "AND HORA_PASSOURETIRAR = HORA_ENTREGOU AND COD_FUNCIONARIO2 = 9")
                  .toInt(),
              1);
    // Reads as VENDA, N, 4410 and 50: status, quote flag, invoice number and closing user. Joining
    // with null would give null, so this also proves that all four are filled in.
    EXPECT_EQ(
        st.Value("SELECT STATUS_NOTA || BO_ORCAMENTO || NF || USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 300")
            .toString(),
        "VENDAN441050");
    EXPECT_FALSE(f.SomenteUm);
}

TEST_F(RentalMenuScreen, ChangingTheDriverNeverExcludesTheSaleAndReportsToggle)
{
    TpesqVendaF& f = Rental();
    int abertas = 0;
    PrincipalScreens::Register(L::kTelaInformaMotorista, [&](TprincipalF&) {
        ++abertas;
        L::PedidoMotorista().Confirmado = true;
    });
    Row(f, 1);
    Opens(f);
    // The row already has a driver, so the same entry now means a change, and the supervisor's
    // password is asked before the dialog opens.
    ASSERT_EQ(f.EntradaLocacao(E::InformarMotorista)->Caption(), "Trocar Motorista");
    vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "SEGREDO");
    f.EntradaLocacao(E::InformarMotorista)->Click();
    vcltest::Verify();
    EXPECT_EQ(abertas, 1);
    // Changing the driver must leave the sale itself alone: EXCLUIDO is still null.
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = 300").isNull());

    // "Avisou que ..." on a flagged and an unflagged row: both swap.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_AVISOUENTREGOU = 'S' WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");
    // The flag was written directly to the table, so the browser has to search again before it
    // knows about it.
    f.AtualizaPesquisa();
    SelectAll(f);
    vcltest::ExpectDialog("Tem certeza?", mrYes);
    // The argument false works on the delivery report, VENDAITEM_AVISOUENTREGOU.
    f.Locacao->Avisou(false);
    vcltest::Verify();
    // Each row swaps its own value and is not set to a common one: item 1 goes from 'S' to null,
    // item 2 from null to 'S'.
    EXPECT_EQ(Col("VENDAITEM_AVISOUENTREGOU", 1) + Col("VENDAITEM_AVISOUENTREGOU", 2), "-S");
    EXPECT_FALSE(f.SomenteUm);
}

TEST_F(RentalMenuScreen, TheRowsValuesReachTheSingleRowDialogs)
{
    // Every column gets a different value, so two fields swapped on the way to the dialog would
    // show up in the comparison.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_LETRA = 'B', VENDAITEM_OSRETIRADA = 77, VENDAITEM_LETRARETIRADA = 'C', "
            "VENDAITEM_DT_RETIRAR = ? WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1",
            {QDateTime(QDate(2026, 12, 20), QTime(8, 0))});
    TpesqVendaF& f = Rental();
    Row(f, 1);
    // The requests are copied inside the handlers and compared after the calls. Neither handler
    // sets Confirmado, so both dialogs end without a confirmation.
    L::TPedidoAlterarCacamba cacamba;
    L::TPedidoAdiarEntrega datas;
    PrincipalScreens::Register(L::kTelaAlterarCacamba, [&](TprincipalF&) { cacamba = L::PedidoAlterarCacamba(); });
    PrincipalScreens::Register(L::kTelaAdiarEntrega, [&](TprincipalF&) { datas = L::PedidoAdiarEntrega(); });
    f.Locacao->AlterarCacamba();
    EXPECT_EQ(QStringList({cacamba.Cacamba, cacamba.Os, cacamba.Letra, cacamba.OsRetirada, cacamba.LetraRetirada}),
              QStringList({"12", "55", "B", "77", "C"}));
    // The row is located again and the position is not assumed to survive the previous dialog.
    Row(f, 1);
    f.Locacao->AlterarData();
    // The dialog that serves the exchange with "TROCAR" is opened here with "ADIAR", so the mode
    // is what tells it which task it has. Its second date comes from VENDAITEM_DT_RETIRAR.
    EXPECT_EQ(datas.Modo, "ADIAR");
    EXPECT_EQ(datas.Item.Item, 1);
    EXPECT_EQ(datas.SegundaData, QDateTime(QDate(2026, 12, 20), QTime(8, 0)));

    // The partial deliveries of the goods line, and the customer's record.
    Row(f, 2);
    // This dialog is a form class of its own and not a registered name, so it is met through
    // ExpectModal. The checks run while it is open.
    vcltest::ExpectModal<TcadEntregasParciaisF>([](TcadEntregasParciaisF& d) {
        EXPECT_EQ(d.NotaFiscal, 300);
        EXPECT_EQ(d.CodVendaItem, 2);
    });
    f.Locacao->EntregasParciais();
    int cliente = 0;
    // The customer's form receives no argument; the code to edit, here 2, is left in dadosF before
    // the form opens.
    PrincipalScreens::Register("TCadClientesF", [&](TprincipalF&) { cliente = dadosF->CustomerToEdit; });
    f.Vercadastrodocliente1Click();
    EXPECT_EQ(cliente, 2);
    vcltest::Verify();
}
