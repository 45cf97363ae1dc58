// "Gerenciador de Catraca": the restaurant's turnstile against the 7X fake, the rows a turn
// writes, and the keeping of the courtesy and free cards.

#include "AccessFixture.h"
#include "leisure/access/cadCatracaRestauranteU.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Kernel7x.h"
#include "platform/vcl/StdCtrls.h"

namespace {

namespace K = devices::kernel7x;

// Drives the turnstile screen through a fake device and checks the device's answers and the rows
// in the database. SetUp fills the tables and installs a driver factory; the fake is created when
// Screen builds the form, so it is null until then. After Connect, a card takes two events: Read
// fires event 0 and returns the reply, and event 4, the turn, writes the passage and, depending on
// the card, a sale. Answers to dialogs are queued before the press that opens them. TearDown
// deletes the form before it drops the fake.
class RestaurantTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        // The lambda captures this fixture and keeps the fake it hands out, so that the test and
        // the form work on the same object.
        K::SetDriverFactory([this] {
            fake = std::make_shared<K::TFakeKernel7x>();
            return fake;
        });
        Customer(5, "CONSUMIDOR PADRAO");
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 5, COD_CFOP = '5102', CST_VENDA = '102'");
        // The company row was changed by plain SQL, so its query is closed and positioned again to
        // pick up the default consumer and the tax codes.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, CUSTO, UNIDADE) VALUES "
                "(900, 900, 'ALMOCO CORTESIA', 22, 9, 'UN')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, CUSTO, UNIDADE) VALUES "
                "(901, 901, 'ALMOCO EXECUTIVO', 18.5, 7.25, 'UN')");
        // Product 900 is the courtesy meal and 901 the one sold on agreement and pre-paid cards.
        // Its price of 18.5 is the amount expected in the sales below.
        st.Exec("UPDATE CONFIGURACOES SET COD_PRODUTO = 900, COD_PRODUTO_CONVENIO = 901, CATRACA_ENDERECO = "
                "'192.168.0.50'");
        CardRow("L1", "LIVRE", 5);
        CardRow("C1", "CORTESIA", 5);
        CardRow("300", QStringLiteral("CONVÊNIO"), 10);
        CardRow("400", QStringLiteral("PRÉ-PAGO"), 20);
        // Exactly the price of one meal, so the first turn brings the credit to 0 and a credit one
        // cent lower is refused.
        st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 18.5 WHERE COD_CLIENTE = 20");
        // DORA hangs on ANA's agreement and is blocked.
        CardRow("600", QStringLiteral("CONVÊNIO"), 21);
        // Being blocked makes this card miss its agreement: it is then looked up as a popular
        // card, and no meal was bought for it.
        st.Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = 10, CLI_BLOQUEADO = 'S' WHERE COD_CLIENTE = 21");
        // A meal bought at the cash desk for card 555.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, NOTA_MESA, BO_ORCAMENTO) VALUES (7001, 42, 555, 'N')");
    }
    void TearDown() override
    {
        // The form goes first, while its driver and database still exist.
        delete screen;
        screen = nullptr;
        // The factory outlives the fixture, so the lambda with its captured this has to be removed
        // before the next test.
        K::SetDriverFactory(nullptr);
        fake.reset();
        AccessTest::TearDown();
    }
    void CardRow(const QString& number, const QString& type, int customer)
    {
        st.Exec("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES (?, ?, ?)",
                {number, type, customer});
    }
    TcadCatracaRestauranteF& Screen()
    {
        screen = new TcadCatracaRestauranteF(nullptr, st.db->Database());
        // The clock is fixed before the form is shown, which lets the tests compare due dates with
        // literal dates.
        screen->Clock = [] { return Day(); };
        vcltest::ShowForm(screen);
        return *screen;
    }
    // Needs a form from Screen. The ASSERT ends this helper and not the calling test, so a failed
    // connection is reported here while the test body goes on.
    void Connect(TcadCatracaRestauranteF& f)
    {
        f.ComboBox2->SetItemIndex(0);
        vcltest::Press(f.FlatButton1);
        ASSERT_TRUE(f.Connected);
    }
    // Queues the two answers of a supervisor's approval, in the order they are asked for. Call it
    // before the press that needs them and before queuing dialogs that come after the password.
    void Approve()
    {
        vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
        vcltest::ExpectInput("Senha master", kSupervisorPassword);
    }
    // Old replies are cleared first, so the first one in the list belongs to this card. If the
    // screen stays silent, the result has action -1, which differs from the refusal (0) and from
    // the two granted actions (1 and 2).
    K::SResposta Read(const QString& card)
    {
        fake->Replies.clear();
        fake->Fire(0, card, 2);
        return fake->Replies.isEmpty() ? K::SResposta{-1, "(sem resposta)", 0} : fake->Replies.first();
    }
    int Count(const QString& sql, const QVariantList& params = {}) { return st.Value(sql, params).toInt(); }
    double Credit(int customer)
    {
        return st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?", {customer}).toDouble();
    }
    // One text per passage: customer, type, form and user. NULL shows as - or -1, and the order by
    // key puts the newest passage last, which is what the calls to last() rely on.
    QStringList Passages()
    {
        QStringList out;
        TQuery q(st.db->Database());
        q.SQL.SetText("SELECT COD_CLIENTE, ACESSOCLUB_TIPO, COALESCE(ACESSOCLUB_FORMA, '-'), "
                      "COALESCE(USUARIO_CODIGO, -1) FROM CAD_ACESSOCLUB ORDER BY ACESSOCLUB_CODIGO");
        q.Open();
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                            q.Fields(3)->AsString());
        return out;
    }

    std::shared_ptr<K::TFakeKernel7x> fake;
    TcadCatracaRestauranteF* screen = nullptr;
};

TEST_F(RestaurantTest, CardsAreAnsweredByTheirType)
{
    TcadCatracaRestauranteF& f = Screen();
    Connect(f);
    EXPECT_EQ(fake->Calls.first(), "OpenDevice 192.168.0.50:3000 43 bytes");
    // The second entry makes a granted card answer with action 2. TurnsWriteThePassageAndTheMeal
    // leaves the box alone and gets 1 for card 555; a refusal is 0 in both tests.
    f.ComboBox1->SetItemIndex(1);
    struct Case {
        const char* card;
        int action;
        QString text;
    };
    // The texts are two display halves, the first padded with blanks to 16 characters, so the
    // blanks count. Card 000L1 finds L1 because leading zeros are dropped. The balance for card
    // 400 is what would remain after the meal, 18,50 - 18,50 = 0,00, although a read does not
    // touch the stored credit.
    const Case cases[] = {
        {"000L1", 2, QStringLiteral("Comanda Livre   ACESSO LIBERADO!")},
        {"C1", 2, QStringLiteral("Almoço Cortesia ACESSO LIBERADO!")},
        {"300", 2, QStringLiteral("Almoço Convênio ACESSO LIBERADO!")},
        {"400", 2, QStringLiteral("Almoço Pré-Pago SALDO:0,00")},
        {"555", 2, QStringLiteral("Bom Almoço!     ACESSO LIBERADO!")},
        {"600", 0, QStringLiteral("Sem Saldo!      ACESSO NEGADO!")}, // blocked under a holder: popular, none bought
        {"999", 0, QStringLiteral("Sem Saldo!      ACESSO NEGADO!")},
    };
    for (const Case& c : cases) {
        const K::SResposta r = Read(QString::fromLatin1(c.card));
        EXPECT_EQ(r.Action, c.action) << c.card;
        EXPECT_EQ(r.Text, c.text) << c.card;
        EXPECT_EQ(r.Time, 7) << c.card;
    }
    // The last card read was 999, which has no card row: an unknown number is treated as a popular
    // card and refused for want of a bought meal.
    EXPECT_EQ(f.LastCard.Type, "POPULAR");
    EXPECT_TRUE(f.Memo1->Lines().Text().contains("ACESSO NEGADO: 999"));

    // One cent less than the meal: refused.
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 18.49 WHERE COD_CLIENTE = 20");
    EXPECT_EQ(Read("400").Text, QStringLiteral("Sem Saldo!      ACESSO NEGADO!"));

    // Other events: logged, marked, and answered with the time-out text.
    fake->Calls.clear();
    // The third argument comes back as the first number of the three calls. The reply then carries
    // action 0 and time 7, and the card number is logged without its zeros.
    fake->Fire(9, "0042", 3);
    EXPECT_EQ(fake->Calls, (QStringList{"ReadEvent 3", "SetEventValue 3 1", "SendReply 3 0 7"}));
    EXPECT_EQ(fake->Replies.last().Text, QStringLiteral("Tempo Esgotado! TENTO NOVAMENTE!"));
    EXPECT_TRUE(f.Memo1->Lines().Text().contains("CATRACA ONLINE: 42"));
    vcltest::SavePng(&f, "gerenciador_catraca");
}

TEST_F(RestaurantTest, TurnsWriteThePassageAndTheMeal)
{
    TcadCatracaRestauranteF& f = Screen();
    Connect(f);
    // Sale 7001 comes from SetUp and is left out, so the count starts at 0.
    const QString sales = "SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL <> 7001";

    // Free: the passage under the default consumer, no sale.
    Read("L1");
    fake->Fire(4, "L1");
    EXPECT_EQ(Passages(), QStringList{"5|LIVRE|-|-1"});
    EXPECT_EQ(Count(sales), 0);

    // Pre-paid: the credit goes down by the price, one sale, one item, one receivable received.
    Read("400");
    // The turn settles the card that was read just before it.
    fake->Fire(4, "400");
    EXPECT_DOUBLE_EQ(Credit(20), 0);
    ASSERT_EQ(Count(sales), 1);
    // The checks below go by position in this column list; the sale number in v[0] then ties the
    // item and the receivable to this sale.
    const QVariantList v = data::CachedRow(
        *st.db->Database(),
        "SELECT NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, FORMA_PAGAMENTO, NOTA_FORMAPGTO, BO_ORCAMENTO, COD_CFOP, "
        "STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL <> 7001");
    EXPECT_EQ(v[1].toInt(), 20);
    EXPECT_DOUBLE_EQ(v[2].toDouble(), 18.5);
    EXPECT_EQ(v[3].toString(), "OUTRO");
    EXPECT_EQ(v[4].toString(), QStringLiteral("PRÉ-PAGO"));
    EXPECT_EQ(v[5].toString(), "N");
    EXPECT_EQ(v[6].toString(), "5102");
    EXPECT_EQ(v[7].toString(), "VENDA");
    const int sale = v[0].toInt();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 901 AND QTDE = 1 AND "
                    "VL_VENDIDO = 18.5 AND CST = '102' AND SERVICO = 'ALMOCO EXECUTIVO'",
                    {sale}),
              1);
    // The customer has already paid with credit, so the receivable is created as received, with
    // the full 18.5 taken from credit and a payment date.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND BO_RECEBIDA = 'S' AND VL_REC_CREDCLI = 18.5 "
              "AND VL_PARCELA = 18.5 AND COD_SETOR = -16 AND DT_PGTO IS NOT NULL AND RECEBER_DIASVENC = 30",
              {sale}),
        1);
    // The passage of a pre-paid card is stored under CONVÊNIO; what tells it from an agreement
    // card is the sale's NOTA_FORMAPGTO.
    EXPECT_EQ(Passages().last(), QStringLiteral("20|CONVÊNIO|-|-1"));

    // Agreement: an open receivable due a month later.
    Read("300");
    fake->Fire(4, "300");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER R JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL WHERE "
                    "V.COD_CLIENTE = 10 AND R.BO_RECEBIDA = 'N' AND R.DT_VENCIMENTO = '2025-07-15' AND "
                    "R.VL_REC_CREDCLI = 0 AND R.DT_PGTO IS NULL"),
              1);

    // A popular card passes once.
    EXPECT_EQ(Read("555").Action, 1);
    fake->Fire(4, "555");
    // The turn marks the bought meal as used, and this mark is what the next read of card 555 is
    // refused for.
    EXPECT_EQ(st.Value("SELECT VENDA_USOUCARTAO FROM VENDA WHERE NOTA_FISCAL = 7001").toString(), "S");
    EXPECT_EQ(Passages().last(), QStringLiteral("42|POPULAR|-|-1"));
    EXPECT_EQ(Read("555").Action, 0);

    // A turn without a new card read sells nothing (the refused read was consumed by nothing).
    const int before = Count(sales);
    const int passages = Passages().size();
    Read("C1");
    fake->Fire(4, "C1");
    // The first turn used up the read, so this second one finds no card waiting and adds neither a
    // sale nor a passage.
    fake->Fire(4, "C1");
    EXPECT_EQ(Count(sales), before + 1) << "one courtesy meal, not two";
    EXPECT_EQ(Passages().size(), passages + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VENDA WHERE NOTA_FORMAPGTO = 'CORTESIA' AND COD_CLIENTE = 5 AND "
                    "FORMA_PAGAMENTO = ?",
                    {QStringLiteral("NÃO GERAR COBRANÇA")}),
              1);
    // A courtesy meal is a sale under the default consumer, but nobody owes it, so there is no
    // receivable.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER R JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL WHERE "
                    "V.NOTA_FORMAPGTO = 'CORTESIA'"),
              0);
}

TEST_F(RestaurantTest, AFaultMidwayWritesNothing)
{
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_ITEM 'falha forçada no item'");
    // The trigger makes the insert of the sale's item fail, in the middle of the writes that
    // belong to one turn.
    st.db->Database()->ExecDirect("CREATE TRIGGER T_TESTE_ITEM FOR VENDAITEM BEFORE INSERT AS BEGIN "
                                  "EXCEPTION E_TESTE_ITEM; END");
    TcadCatracaRestauranteF& f = Screen();
    Connect(f);
    Read("400");
    // The reply to the read is removed, so the last check of this test sees just what the turn
    // itself would have sent.
    fake->Replies.clear();
    EXPECT_ANY_THROW(fake->Fire(4, "400"));
    // From here on, each table that a pre-paid turn changes is checked: credit, sale, item,
    // receivable and passage must be as they were, so the writes have to share one transaction.
    EXPECT_DOUBLE_EQ(Credit(20), 18.5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL <> 7001"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VENDAITEM"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE VL_REC_CREDCLI > 0"), 0);
    EXPECT_TRUE(Passages().isEmpty());
    EXPECT_TRUE(fake->Replies.isEmpty()) << "a turn is never answered";
}

TEST_F(RestaurantTest, CardMaintenanceNeedsASupervisor)
{
    TcadCatracaRestauranteF& f = Screen();
    // L1 and C1 from SetUp; the agreement and pre-paid cards 300, 400 and 600 are not listed.
    ASSERT_EQ(f.tbCadastro->RecordCount(), 2) << "courtesy and free cards only";
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");

    // Without the supervisor's password nothing changes.
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_EQ(f.Mode, TcadCatracaRestauranteF::TMode::Browse);

    Approve();
    vcltest::Press(f.suiButton3);
    // suiButton2 and suiButton4 change their roles with the mode: alter and delete while browsing,
    // save and cancel while a card is being entered. The same press therefore means different
    // things below.
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiButton4->Caption(), "F3 - Cancelar");
    EXPECT_FALSE(f.suiButton3->isEnabled());
    vcltest::ExpectDialog("Favor preencher os campos obrigatórios!");
    vcltest::Press(f.suiButton2);
    f.suiDBEdit3->SetText("C1");
    f.suiComboBox3->SetItemIndex(1);
    vcltest::ExpectDialog("Comanda já cadastrada!");
    vcltest::Press(f.suiButton2);
    // Just the number is replaced; the type chosen before the duplicate message is still there, so
    // the card is saved as LIVRE.
    f.suiDBEdit3->SetText("L2");
    vcltest::ExpectDialog("Salvo com sucesso!");
    // Saving a new card starts the next insert within the same press, and that asks for the
    // password again. The approval is therefore queued after the success message and before the
    // press.
    Approve(); // the next card at once
    vcltest::Press(f.suiButton2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COMANDA WHERE COMANDA_NUMERO = 'L2' AND COMANDA_TIPO = 'LIVRE' AND "
                    "COD_CLIENTE = 5"),
              1);
    EXPECT_EQ(f.Mode, TcadCatracaRestauranteF::TMode::Insert);
    vcltest::Press(f.suiButton4); // "F3 - Cancelar"
    EXPECT_EQ(f.Mode, TcadCatracaRestauranteF::TMode::Browse);

    // The same card saved unchanged is no duplicate.
    ASSERT_TRUE(f.tbCadastro->Locate("COMANDA_NUMERO", "C1", {}));
    // The first press unlocks the card for changes and takes the approval; the second saves it.
    // The duplicate check has to leave out the card's own row, or C1 would be refused because of
    // itself.
    Approve();
    vcltest::Press(f.suiButton2);
    vcltest::ExpectDialog("Alterado com sucesso!");
    vcltest::Press(f.suiButton2);

    // A card the database refuses to delete.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_COMANDA 'comanda em uso'");
    st.db->Database()->ExecDirect("CREATE TRIGGER T_TESTE_COMANDA FOR CAD_COMANDA BEFORE DELETE AS BEGIN "
                                  "EXCEPTION E_TESTE_COMANDA; END");
    ASSERT_TRUE(f.tbCadastro->Locate("COMANDA_NUMERO", "C1", {}));
    Approve();
    // The order is password, confirmation, then the refusal. The database error has to end in this
    // message and not leave the press as an exception.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::Press(f.suiButton4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COMANDA WHERE COMANDA_NUMERO = 'C1'"), 1);

    // The meal products.
    f.suiDBEdit1->SetText("901");
    Approve();
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.FlatButton2);
    // Count returns the first value of a query as a number, so this reads the stored product code
    // and not a number of rows.
    EXPECT_EQ(Count("SELECT COD_PRODUTO FROM CONFIGURACOES"), 901);

    // No device chosen.
    vcltest::ExpectDialog("Favor selecionar uma catraca!");
    // ComboBox2 has not been touched in this test, so no device is selected.
    vcltest::Press(f.FlatButton1);
    EXPECT_FALSE(f.Connected);
}

TEST_F(RestaurantTest, ADeviceThatDoesNotOpenSaysSo)
{
    TcadCatracaRestauranteF& f = Screen();
    // Possible from here on because Screen has already created the fake; the form keeps using this
    // one, so setting Opens back to true lets a second press succeed without a new form.
    fake->Opens = false;
    f.ComboBox2->SetItemIndex(0);
    vcltest::ExpectDialog("Falha ao conectar ao equipamento.");
    vcltest::Press(f.FlatButton1);
    EXPECT_FALSE(f.Connected);
    EXPECT_EQ(f.FlatButton1->Caption(), "Ativar Catraca");
    fake->Opens = true;
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(f.FlatButton1->Caption(), "Desativar Catraca");
    // Connecting asks nothing, but the same button asks for confirmation once the device is
    // active.
    vcltest::ExpectDialog("Tem certeza que deseja desativar catraca?", mrYes);
    vcltest::Press(f.FlatButton1);
    EXPECT_FALSE(f.Connected);
    EXPECT_EQ(fake->Calls.last(), "Disconnect");
}

} // namespace
