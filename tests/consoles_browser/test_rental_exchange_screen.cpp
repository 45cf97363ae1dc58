// The exchange, monthly plan and drivers panel of the rental menu on the browser of a container
// company: the exchange dialog handed its mode with the code already drawn, the plan's value box
// (cancelled, typed with thousands dots), the plan not configured, a counter's click with the
// summary filled, and "Exibir troca" narrowing one search to the row and its exchange.
#include "BrowserScreenFixture.h"
#include "consoles/browser/PesqVendaLocacao.h"
#include "consoles/browser/PesqVendaTroca.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

namespace {

namespace L = PesqVendaLocacao;
using E = PesqVendaLocacao::TEntrada;

// Each test starts from one row, item 1 of sale 300: a delivered container on the monthly plan at
// 150. A scripted handler stands behind the date dialog's name, keeps a copy of each request and
// confirms it. The tests then click menu entries or call the browser's panels directly, and read
// the result back from the table with Col.
class RentalExchangeScreen : public RentalActions {
protected:
    void SetUp() override
    {
        RentalActions::SetUp();
        RentalOfJoao();
        // A container delivered by JOAO on the plan at 150,00.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                "VL_VENDIDO, VENDAITEM_VLANTERIOR, MENSALISTA, INICIO, VENDAITEM_TIPO_RETIRADA, VENDAITEM_TAMANHO, "
                "VENDAITEM_NR_CACAMBA, VENDAITEM_OS, COD_FUNCIONARIO, HORA_PASSOUENTREGAR, HORA_ENTREGOU) VALUES "
                "(300, 1, 12, 'CAÇAMBA', 1, 150, 150, 150, 150, 'S', ?, 'ENT', '5M', 12, 55, 9, ?, ?)",
                {kInicio, kInicio, kInicio});
        // The request is copied before Confirmado is set, so vistos holds what the menu handed
        // over and not the answer. The two columns are read while the dialog is open, which shows
        // what was already written to the row by then.
        PrincipalScreens::Register(L::kTelaAdiarEntrega, [this](TprincipalF&) {
            vistos.push_back(L::PedidoAdiarEntrega());
            codigoNoDialogo = Col("VENDAITEM_CODCOMBINADA") + Col("TROCA");
            L::PedidoAdiarEntrega().Confirmado = true;
        });
    }
    void TearDown() override
    {
        // The request outlives a test because it is reached through a function that returns a
        // reference. Without this reset, a Confirmado left at true would still be there for the
        // next test.
        L::PedidoAdiarEntrega() = {};
        RentalActions::TearDown();
    }
    TpesqVendaF& Rental()
    {
        TpesqVendaF& f = RentalBrowser();
        // ASSERT_TRUE cannot be used here because it returns nothing from a function that must
        // return a reference. ADD_FAILURE marks the test as failed and lets it run on.
        if (!f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, 1})) ADD_FAILURE() << "the row";
        // The menu's captions and enabled states are worked out on opening, so the event is fired
        // before a test reads or clicks an entry.
        f.pmLocacao->OnPopup(nullptr);
        return f;
    }
    QString Col(const char* col)
    {
        // The column name goes into the SQL text, since a bound parameter cannot name a column.
        // Null comes back as "-", so it stays visible when several columns are joined into one
        // string.
        const QVariant v =
            st.Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1").arg(col));
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
    std::vector<L::TPedidoAdiarEntrega> vistos;
    QString codigoNoDialogo;
};

} // namespace

TEST_F(RentalExchangeScreen, AnExchangeOpensTheDateDialogWithTheCodeAlreadyDrawn)
{
    TpesqVendaF& f = Rental();
    ASSERT_TRUE(f.EntradaLocacao(E::FazerTroca)->Enabled());
    f.EntradaLocacao(E::FazerTroca)->Click();
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].Modo, "TROCAR");
    EXPECT_EQ(vistos[0].Titulo, "TROCA");
    EXPECT_EQ(vistos[0].RotuloPrimeiraData, "Data encerramento");
    // The first date is compared with the browser's own clock, not with the system time.
    EXPECT_EQ(vistos[0].PrimeiraData, f.Relogio());
    EXPECT_FALSE(vistos[0].QtdeTrocada);
    // VENDAITEM_CODCOMBINADA is 1 and TROCA is 'S', both as read inside the handler, so they were
    // written before the dialog opened.
    EXPECT_EQ(codigoNoDialogo, "1S");
    EXPECT_FALSE(f.Timer4->Enabled());
}

TEST_F(RentalExchangeScreen, TakingOffThePlanAsksTheValueFirst)
{
    TpesqVendaF& f = Rental();
    ASSERT_EQ(f.EntradaLocacao(E::Mensalidade)->Caption(), "&Tirar da Mensalidade");
    // Cancelled: still on the plan, prices as they were.
    vcltest::ExpectInput("Valor", "", mrCancel);
    // Answers are queued before the click and in the order in which they are needed, because the
    // click runs the whole flow before it returns.
    vcltest::ExpectDialog("Transação nao efetuada!");
    f.EntradaLocacao(E::Mensalidade)->Click();
    // An unreadable value changes nothing either.
    vcltest::ExpectInput("Valor", "abc");
    vcltest::ExpectDialog("Valor inválido!");
    f.EntradaLocacao(E::Mensalidade)->Click();
    vcltest::Verify();
    // After a cancelled box and an unreadable value the row still has MENSALISTA 'S' and a unit
    // price of 150.
    EXPECT_EQ(Col("MENSALISTA") + Col("VL_UNIT"), "S150");

    // The dot groups thousands and the comma marks the decimals, so this must be stored as 1234.5
    // and not as 1.234.
    vcltest::ExpectInput("Valor", "1.234,50");
    f.EntradaLocacao(E::Mensalidade)->Click();
    const auto& dialogos = vcltest::ShownDialogs();
    ASSERT_FALSE(dialogos.empty());
    // The value box takes the menu entry's text as its window caption, without the ampersand.
    EXPECT_EQ(dialogos[0].Caption, "Tirar da Mensalidade");
    vcltest::Verify();
    // MENSALISTA becomes null, shown as "-". The quantity is 1, so the unit, gross and sold values
    // are all the typed amount.
    EXPECT_EQ(Col("MENSALISTA") + "/" + Col("VL_UNIT") + "/" + Col("VL_BRUTO") + "/" + Col("VL_VENDIDO"),
              "-/1234.5/1234.5/1234.5");
}

TEST_F(RentalExchangeScreen, APlanWithoutItsExchangesOpensTheCustomerForm)
{
    // The row leaves the plan and the customer gets an agreed value of 500, while this setup gives
    // no number of exchanges. Half a configuration must count as none.
    st.Exec("UPDATE VENDAITEM SET MENSALISTA = NULL");
    st.Exec("UPDATE CLIENTES SET CLI_VLCOMBINADO = 500 WHERE COD_CLIENTE = 2");
    int cliente = 0;
    PrincipalScreens::Register("TCadClientesF", [&](TprincipalF&) { cliente = dadosF->CustomerToEdit; });
    TpesqVendaF& f = Rental();
    ASSERT_EQ(f.EntradaLocacao(E::Mensalidade)->Caption(), "&Colocar na Mensalidade");
    vcltest::ExpectDialog("Favor configurar o valor da mensalidade e a quantidade de trocas!");
    f.EntradaLocacao(E::Mensalidade)->Click();
    vcltest::Verify();
    EXPECT_EQ(cliente, 2);
    EXPECT_EQ(Col("MENSALISTA"), "-");
    // The date dialog did open once, with Mensal set, and yet the row was not put on the plan.
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_TRUE(vistos[0].Mensal);

    // With 3 exchanges the value per container is 500 / 3, rounded to 166.67, and it goes to both
    // VENDAITEM_VLANTERIOR and VL_VENDIDO.
    st.Exec("UPDATE CLIENTES SET CLI_MAXTROCA = 3 WHERE COD_CLIENTE = 2");
    f.pmLocacao->OnPopup(nullptr);
    f.EntradaLocacao(E::Mensalidade)->Click();
    EXPECT_EQ(Col("MENSALISTA") + "/" + Col("VENDAITEM_VLANTERIOR") + "/" + Col("VL_VENDIDO"), "S/166.67/166.67");
}

TEST_F(RentalExchangeScreen, TheWithdrawalsCounterFiltersTheLateWorkAndTheSummaryShows)
{
    st.Exec("UPDATE VENDAITEM SET HORA_ENTREGOU = ?", {QDateTime(QDate(2026, 12, 10), QTime(9, 0))});
    TpesqVendaF& f = Rental();
    // Both ends of the period are the same day, and the delivery at 09:00 on that day must still
    // be counted.
    f.Motoristas->edtPeriodoMot1->SetText("10/12/26");
    f.Motoristas->edtPeriodoMot2->SetText("10/12/26");
    f.Motoristas->rbHoje->SetChecked(true);
    f.Motoristas->QtdeTrocas();
    EXPECT_TRUE(f.Motoristas->mmMotoristas->Text().startsWith("MOTORISTA:JOAO\nENTREGAS:1\n"))
        << f.Motoristas->mmMotoristas->Text().toStdString();
    // The grand total is the sum of the other two: 1 delivery + 0 exchanges = 1.
    EXPECT_EQ(f.Motoristas->lblTotaisMotoristas->Caption(), "Tot.Entregas: 1 / Tot.Trocas: 0 / Tot.Geral: 1");
    EXPECT_FALSE(vcltest::SavePng(&f, "sales_browser_rental_drivers").isEmpty());

    // Every state box is ticked first, so the check below shows that the counter's click clears
    // the boxes it does not want. Only those at positions 1 and 6 stay ticked.
    for (TCheckBox* b : f.Filtros->cbEstados) b->SetChecked(true);
    f.lblRetiradas->OnClick(nullptr);
    std::vector<bool> estados;
    for (TCheckBox* b : f.Filtros->cbEstados) estados.push_back(b->Checked());
    EXPECT_EQ(estados, (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_EQ(f.Filtros->cbTipoLocacao->Text(), "Retirada");
}

TEST_F(RentalExchangeScreen, UndoingAnExchangeAsksTheSupervisorAndTheQuestion)
{
    // Turns the row into an exchange under way, with a combination code, a second driver and an
    // end one day after the start. The undo has to take these back.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 7, TROCA = 'S', VENDAITEM_TIPO_RETIRADA = 'TRC', "
            "COD_FUNCIONARIO2 = 9, FIM = ?",
            {kInicio.addDays(1)});
    TpesqVendaF& f = Rental();
    // "Não" to the supervisor's question: nothing changes.
    vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", mrNo);
    f.Locacao->DesfazerTroca();
    vcltest::Verify();
    EXPECT_EQ(Col("TROCA") + Col("VENDAITEM_TIPO_RETIRADA"), "STRC");

    dadosF->IsSupervisor = true;
    // A supervisor goes straight to the confirmation, with no password question before it.
    // Answering no must still leave the exchange in place.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer troca?", mrNo);
    f.Locacao->DesfazerTroca();
    vcltest::Verify();
    EXPECT_EQ(Col("TROCA"), "S");
    vcltest::ExpectDialog("Tem certeza que deseja desfazer troca?", mrYes);
    f.Locacao->DesfazerTroca();
    vcltest::Verify();
    // TROCA is null, the type is back to ENT, and the second driver and the end are null again.
    EXPECT_EQ(Col("TROCA") + Col("VENDAITEM_TIPO_RETIRADA") + Col("COD_FUNCIONARIO2") + Col("FIM"), "-ENT--");
    EXPECT_EQ(Col("USUARIO_CANCELOU"), "50");
    EXPECT_EQ(f.qryLocaliza->FieldByName("COD_VENDAITEM")->AsInteger(), 1);
    dadosF->IsSupervisor = false;
}

TEST_F(RentalExchangeScreen, ShowingTheExchangeListsTheRowAndItsPartnersForThatSearchOnly)
{
    // Item 2 is item 1's exchange (it names item 1's combination code); item 3 is another container.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 77");
    // The update above runs before these inserts, so the new rows have no combination code of
    // their own. Apart from the item number they differ in VENDAITEM_REF_COMBINADA: 77 for item 2,
    // null for item 3.
    for (const auto& [item, referencia] : {std::pair{2, QVariant(77)}, std::pair{3, QVariant()}})
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                "VL_VENDIDO, INICIO, VENDAITEM_TIPO_RETIRADA, VENDAITEM_TAMANHO, VENDAITEM_NR_CACAMBA, VENDAITEM_OS, "
                "COD_FUNCIONARIO, HORA_PASSOUENTREGAR, HORA_ENTREGOU, VENDAITEM_REF_COMBINADA) VALUES "
                "(300, ?, 12, 'CAÇAMBA', 1, 150, 150, 150, ?, 'ENT', '5M', 12, 55, 9, ?, ?, ?)",
                {item, kInicio, kInicio, kInicio, referencia});
    TpesqVendaF& f = Rental();
    // Walks the whole result and leaves the cursor past the last row, which is why item 1 is
    // located again before ExibirTroca. Sorting makes the comparison independent of the listing
    // order.
    auto listados = [&f] {
        QStringList itens;
        for (f.qryLocaliza->First(); !f.qryLocaliza->Eof(); f.qryLocaliza->Next())
            itens << f.qryLocaliza->FieldByName("COD_VENDAITEM")->AsString();
        itens.sort();
        return itens.join(' ');
    };
    f.ExecutaPesquisa();
    ASSERT_EQ(listados(), "1 2 3");
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA;COD_VENDAITEM", QVariantList{300, 1}));
    f.Locacao->ExibirTroca();
    EXPECT_EQ(listados(), "1 2");
    // The extra condition is already gone once the narrowed search has run, so the next plain
    // search lists all three items again.
    EXPECT_EQ(f.CondicaoExtra.Tipo, PesqVendaRules::TCondicaoExtra::TTipo::Nenhuma);
    f.ExecutaPesquisa();
    EXPECT_EQ(listados(), "1 2 3");
}
