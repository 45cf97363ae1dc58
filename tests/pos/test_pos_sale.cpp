// The sale record of the point of sale: the open-sale search, a new sale, closing signals.

#include "PosFixture.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"

#include <QDateTime>

#include <functional>

namespace {

class PosSaleTest : public PosTest {
public:
    void Customer(int code) { st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, CLI_STATUS) VALUES (?, 'ATIVO')", {code}); }
    // An open sale as the search sees it.
    void OpenSale(int key, int ecf, const QVariant& mesa, double total = 10, const QString& ident = QString(),
                  const QVariant& perca = QVariant(), int customer = 1, const QString& bo = "")
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_MESA, TOTAL_LIQUIDO, NOTA_IDENTIFICACAO, "
                "CONFERENCIA_CODIGO_PERCA, "
                "COD_CLIENTE, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'SAÍDA')",
                {key, key, ecf, mesa, total, ident.isEmpty() ? QVariant() : QVariant(ident), perca, customer, bo});
    }
    int Search()
    {
        screen->qryConsultaVendaAberta->Close();
        screen->qryConsultaVendaAberta->Open();
        return screen->OpenSaleNumber();
    }
    std::unique_ptr<TcadVendaMercadoF> Bare()
    {
        auto f = std::make_unique<TcadVendaMercadoF>(nullptr);
        f->TerminateProgram = [] {};
        return f;
    }
};

} // namespace

TEST_F(PosSaleTest, OpenSaleSearchByStationTableCustomerAndStockCount)
{
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (2, '2')");
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (3, '3')");
    screen = Bare();
    const struct {
        const char* what;
        std::function<void(PosSaleTest&)> rows;
        std::function<void(TcadVendaMercadoF&)> state;
        int found;
    } cases[] = {
        {"own open sale", [](PosSaleTest& t) { t.OpenSale(100, 1, QVariant()); }, [](TcadVendaMercadoF&) {}, 100},
        {"another register's sale is not the station's", [](PosSaleTest& t) { t.OpenSale(101, 2, QVariant()); },
         [](TcadVendaMercadoF&) {}, 0},
        {"shown table field: a negative table is the own sale", [](PosSaleTest& t) { t.OpenSale(102, 1, -3); },
         [](TcadVendaMercadoF&) {}, 102},
        {"shown table field: a positive table is parked", [](PosSaleTest& t) { t.OpenSale(103, 1, 3); },
         [](TcadVendaMercadoF&) {}, 0},
        {"hidden table field: a positive table is the own sale", [](PosSaleTest& t) { t.OpenSale(104, 1, 3); },
         [](TcadVendaMercadoF& f) { f.suiDBEdit1->SetVisible(false); }, 104},
        {"table of another register without a partner", [](PosSaleTest& t) { t.OpenSale(105, 3, 7); },
         [](TcadVendaMercadoF& f) { f.LookupTable = 7; }, 105},
        {"partner: the partner's table", [](PosSaleTest& t) { t.OpenSale(106, 2, 7); },
         [](TcadVendaMercadoF& f) {
             dadosF->TablesPerRegister = 2;
             f.LookupTable = 7;
         },
         106},
        {"partner: a third register's table is not found", [](PosSaleTest& t) { t.OpenSale(107, 3, 7); },
         [](TcadVendaMercadoF& f) {
             dadosF->TablesPerRegister = 2;
             f.LookupTable = 7;
         },
         0},
        {"an empty unidentified table bill is not found by its table", [](PosSaleTest& t) { t.OpenSale(108, 1, 8, 0); },
         [](TcadVendaMercadoF& f) { f.LookupTable = 8; }, 0},
        {"an identified empty table bill is", [](PosSaleTest& t) { t.OpenSale(109, 1, 8, 0, "JOANA"); },
         [](TcadVendaMercadoF& f) { f.LookupTable = 8; }, 109},
        {"a customer bill of total 0 is found",
         [](PosSaleTest& t) {
             t.Customer(5);
             t.OpenSale(110, 1, 9, 0, QString(), QVariant(), 5);
         },
         [](TcadVendaMercadoF& f) { f.LookupCustomer = 5; }, 110},
        {"a stock-count sale outside stock-count mode",
         [](PosSaleTest& t) { t.OpenSale(111, 1, QVariant(), 10, QString(), 4); }, [](TcadVendaMercadoF&) {}, 0},
        {"a stock-count sale in stock-count mode",
         [](PosSaleTest& t) { t.OpenSale(112, 1, QVariant(), 10, QString(), 4); },
         [](TcadVendaMercadoF& f) {
             f.StockCountMode = true;
             f.StockCountLoss = true;
         },
         112},
    };
    for (const auto& c : cases) {
        st.Exec("DELETE FROM VENDA");
        dadosF->TablesPerRegister = 0;
        screen = Bare();
        c.rows(*this);
        c.state(*screen);
        EXPECT_EQ(Search(), c.found) << c.what;
    }
    EXPECT_EQ(screen->LookupCustomer, -1);
}

TEST_F(PosSaleTest, TableSearchWarnsOfVacatedBills)
{
    screen = Bare();
    OpenSale(120, 1, 15);
    st.Exec("UPDATE VENDA SET MESA_DESOCUPADA = 1 WHERE NOTA_FISCAL = 120");
    screen->LookupTable = 15;
    vcltest::ExpectDialog(QStringLiteral("Encontrada 1 Comandade nº15 em aberto!"));
    EXPECT_EQ(Search(), 0);
}

TEST_F(PosSaleTest, NewSaleDefaults)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (9, 'CONSUMIDOR FINAL', 'ATIVO')");
    Company("EMPRESA_COD_CONSUMIDOR = 9");
    st.db->Database()->ExecDirect("ALTER SEQUENCE GEN_VENDA_ID RESTART WITH -1");
    Open();
    EXPECT_EQ(screen->CurrentSale(), 1); // the generator drew 0
    EXPECT_EQ(Sale("STATUS_NOTA").toString(), QStringLiteral("ORÇAMENTO PDV"));
    EXPECT_EQ(Sale("BO_ORCAMENTO").toString(), "");
    EXPECT_FALSE(Sale("BO_ORCAMENTO").isNull());
    EXPECT_EQ(Sale("COD_CLIENTE").toInt(), 9);
    EXPECT_EQ(Sale("FRETE").toString(), QStringLiteral("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"));
    EXPECT_EQ(Sale("VENDA_ENTREGAR").toString(), "B"); // "Balcão" for a "MERCADO"
    EXPECT_EQ(Sale("ENTRADA_SAIDA").toString(), QStringLiteral("SAÍDA"));
    EXPECT_EQ(Sale("ECF_CODIGO").toInt(), 1);
    EXPECT_EQ(Sale("USUARIO_CODIGO").toInt(), 50);
    for (const char* c : {"TOTAL_BRUTO", "TOTAL_LIQUIDO", "TOT_ITENS", "NOTA_TOTALCANCELADO", "NOTA_TOT_REC_PARCIAL"})
        EXPECT_EQ(Sale(c).toDouble(), 0) << c;
    EXPECT_TRUE(Sale("FORMA_PAGAMENTO").isNull());
    EXPECT_EQ(screen->Label7->Caption(), "CONSUMIDOR FINAL");
    EXPECT_EQ(screen->Panel6->Caption(), "CAIXA ABERTO");
}

TEST_F(PosSaleTest, NumberedSalesTakeTheirNumberAsTable)
{
    Company("PDVNUMERADO = 'S'");
    Open();
    EXPECT_GT(Sale("NF").toInt(), 0);
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), Sale("NF").toInt());
}

// The sale row only shows the sale: a write of its own is refused, the cashier's typing waits in
// the writer's draft (shown, not stored), given up it shows the sale as stored again, and it is
// stored by the next line or, before a new sale is stored and shown, by leaving the sale.
TEST_F(PosSaleTest, TheSaleRowShowsTheSaleAndTheCashiersTypingWaitsForTheNextStore)
{
    Open();
    TDataSet& row = *screen->tbVendaMercado;
    const int first = screen->CurrentSale();
    ASSERT_GT(first, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {first}).toInt(), 1);
    EXPECT_FALSE(PosHeaderWriter::Changing(row)); // a new sale is stored whole and shown
    EXPECT_FALSE(row.CanModify());
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"Edit", [&] { row.Edit(); }},
        {"Insert", [&] { row.Insert(); }},
        {"Append", [&] { row.Append(); }},
        {"Delete", [&] { row.Delete(); }},
    };
    for (const auto& w : writes) {
        try {
            w.write();
            ADD_FAILURE() << w.what << " was taken";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("tbVendaMercado: o conjunto de dados apenas mostra "
                                                                  "os registros; não aceita inclusão, alteração nem "
                                                                  "exclusão"))
                << w.what;
        }
        EXPECT_EQ(row.State(), dsBrowse) << w.what;
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 1) << w.what;
    }

    // The identification typed into its control and left: shown and held, nothing stored.
    const auto type = [&](const QString& text) {
        screen->suiDBEdit3->SetFocus();
        screen->suiDBEdit3->SetText(QString());
        vcltest::Type(screen->suiDBEdit3, text);
        screen->suiEdit1->SetFocus();
    };
    type("JOANA");
    EXPECT_EQ(row.State(), dsBrowse);
    EXPECT_FALSE(row.UpdatesPending());
    EXPECT_EQ(row.FieldByName("NOTA_IDENTIFICACAO")->AsString(), "JOANA");
    EXPECT_TRUE(PosHeaderWriter::Changing(row));
    EXPECT_EQ(PosHeaderWriter::Pending(row), (PosHeaderWriter::TColumns{{"NOTA_IDENTIFICACAO", "JOANA"}}));
    EXPECT_TRUE(Sale("NOTA_IDENTIFICACAO").isNull());

    // Given up: the row shows the sale as stored again.
    screen->DropSaleEdits();
    EXPECT_FALSE(PosHeaderWriter::Changing(row));
    EXPECT_TRUE(row.FieldByName("NOTA_IDENTIFICACAO")->IsNull());
    EXPECT_TRUE(Sale("NOTA_IDENTIFICACAO").isNull());

    // Typed again: the next line stores it in its own transaction, with the line.
    type("MARIA");
    Ring("45");
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MARIA");
    EXPECT_FALSE(PosHeaderWriter::Changing(row));
    EXPECT_EQ(row.FieldByName("NOTA_IDENTIFICACAO")->AsString(), "MARIA");

    // Typed and left pending: a new sale stores it on the sale it leaves, then shows itself alone.
    type("ANA");
    screen->IncluiVenda();
    const int second = screen->CurrentSale();
    EXPECT_NE(second, first);
    EXPECT_EQ(st.Value("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = ?", {first}).toString(), "ANA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {second}).toInt(), 1);
    EXPECT_FALSE(PosHeaderWriter::Changing(row));
    EXPECT_EQ(row.RecordCount(), 1);
    EXPECT_TRUE(row.FieldByName("NOTA_IDENTIFICACAO")->IsNull());
    EXPECT_EQ(Sale("USUARIO_CODIGO").toInt(), 50);

    // Typed with the focus still in the control: a store takes what the control holds.
    screen->suiDBEdit3->SetFocus();
    vcltest::Type(screen->suiDBEdit3, "BIA");
    PosHeaderWriter::Post(row);
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "BIA");
    EXPECT_FALSE(PosHeaderWriter::Changing(row));
    EXPECT_TRUE(screen->suiDBEdit3->Focused());
}

// With the service-number panel on, a paying sale takes the day's next number of its register
// (20 at least), the number stays on later stores, and the label shows it.
TEST_F(PosSaleTest, PayingSaleTakesTheNextServiceNumberOfItsRegister)
{
    dadosF->ServiceNumberPanel = dadosF->ServiceNumberTicket = true;
    Open();
    EXPECT_TRUE(Sale("SENHA_PAINEL").isNull()); // nothing to pay yet
    Ring("45");
    ASSERT_GT(Sale("TOTAL_LIQUIDO").toDouble(), 0);
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 20);
    EXPECT_EQ(screen->Label9->Caption(), "Senha Painel: 20");
    EXPECT_TRUE(screen->Label9->Visible());

    // Today's numbers of another register, of yesterday, and of a removed sale do not count.
    const QString insert =
        "INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, SENHA_PAINEL, DT_VENDA, EXCLUIDO, "
        "ENTRADA_SAIDA) VALUES (?, ?, ?, 10, ?, ?, ?, 'SAÍDA')";
    const QDateTime now = QDateTime::currentDateTime();
    st.Exec(insert, {9001, 9001, 1, 31, now, QVariant()});
    st.Exec(insert, {9002, 9002, 2, 60, now, QVariant()});
    st.Exec(insert, {9003, 9003, 1, 70, now.addDays(-1), QVariant()});
    st.Exec(insert, {9004, 9004, 1, 80, now, "S"});
    Ring("10001");
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 20); // a sale keeps its number
    st.Exec("UPDATE VENDA SET SENHA_PAINEL = NULL WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    screen->tbVendaMercado->Refresh();
    Ring("10001");
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 32);
}

// A second connection plays the other register: it writes its signal as the checkout does.
class PosSignalsTest : public PosSaleTest {
protected:
    void Signal(int sale, int cash)
    {
        TDatabase other;
        other.Params = st.db->Params();
        other.Open();
        other.ExecSQL("delete from cad_fechouvenda where FECHOUVENDA_CAIXA=?", {cash});
        other.ExecSQL("INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_CODIGO,FECHOUVENDA_CAIXA) VALUES (?,?)", {sale, cash});
        other.Close();
    }
    // The main window relays the database event to the screen.
    void Event() { main->IBEventAlerter1EventAlert("FECHOU", 1); }
};

TEST_F(PosSignalsTest, AnotherRegistersSignalMovesToTheNextSale)
{
    Open();
    Ring("45");
    const int first = screen->CurrentSale();
    ASSERT_GT(first, 0);
    Signal(first, 1); // the own register: nothing
    Event();
    vcltest::FireTimer(screen->Timer7);
    EXPECT_EQ(screen->CurrentSale(), first);
    Signal(first + 50, 2); // another sale: nothing
    Event();
    vcltest::FireTimer(screen->Timer7);
    EXPECT_EQ(screen->CurrentSale(), first);
    // The other register closed this sale: it leaves the station, which starts a new one.
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'DINHEIRO', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {first});
    Signal(first, 2);
    Event();
    vcltest::FireTimer(screen->Timer7);
    EXPECT_NE(screen->CurrentSale(), first);
    EXPECT_EQ(screen->RichEdit1->LineCount(), 0);
}

TEST_F(PosSignalsTest, SignalsDuringADialogAreHandledWhenItCloses)
{
    Open();
    Ring("45");
    const int first = screen->CurrentSale();
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'DINHEIRO', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {first});
    {
        TcadVendaMercadoF::TDialogMark dialog(*screen);
        // Two signals a moment apart: the second (another sale) would hide the first from a
        // reader of the newest row only.
        Signal(first, 2);
        Signal(first + 70, 3);
        Event();
        vcltest::FireTimer(screen->Timer7);
        EXPECT_EQ(screen->CurrentSale(), first); // nothing while the dialog is open
        EXPECT_GT(screen->RichEdit1->LineCount(), 0);
    }
    vcltest::FireTimer(screen->Timer7);
    EXPECT_NE(screen->CurrentSale(), first);
}

TEST_F(PosSaleTest, StockCountLossesBecomeALossSale)
{
    for (int row : {1, 2})
        st.Exec("INSERT INTO CAD_CONFERENCIA (CONFERENCIA_CODIGO, CONFERENCIA_DATA, COD_PRODUTO) VALUES (?, "
                "CURRENT_DATE, ?)",
                {40 + row, row == 1 ? 1 : 3});
    TQuery rows(st.db->Database());
    rows.SQL.Add("select cad_conferencia.*, (select p.codigo from produtos p where "
                 "p.cod_produto=cad_conferencia.cod_produto) as CODIGO "
                 "from cad_conferencia order by 1");
    rows.Open();
    vcltest::ExpectDialog("Seu caixa esta fechado!", mrNo);
    std::unique_ptr<TcadVendaMercadoF> f(cadVendaMercado::PostLosses(rows));
    EXPECT_TRUE(f->StockCountMode);
    const int sale = f->CurrentSale();
    EXPECT_EQ(st.Value("SELECT CONFERENCIA_CODIGO_PERCA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 42);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND QTDE = 1", {sale}).toInt(), 2);
    EXPECT_EQ(Stock(1), 99);
    // Posting again resumes the marked loss sale and adds nothing.
    f.release();
    vcltest::ExpectDialog("Seu caixa esta fechado!", mrNo);
    std::unique_ptr<TcadVendaMercadoF> again(cadVendaMercado::PostLosses(rows));
    EXPECT_EQ(again->CurrentSale(), sale);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 2);
    // Outside stock-count mode the loss sale is not the station's.
    again.reset();
    Open(false);
    EXPECT_NE(screen->CurrentSale(), sale);
}
