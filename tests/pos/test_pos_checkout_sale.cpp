// The checkout's changes of the sale's header on a real sale: each one stored (the customer, the
// totals it changes with the lines, the payment recorded) reaches the stored sale and shows on the
// checkout's row and on the point-of-sale screen's; a checkout left writes nothing of its own.

#include "PosFixture.h"
#include "core/cadInputBoxU.h"
#include "people/CadClientesU.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "pos/cadMostraClienteU.h"
#include "pos/cadVendaMercadoHooks.h"

#include <functional>

using rtl::Currency;

namespace {

// Fixture for both tests. The dialog is built over the base's screen, so it is released before the
// screen, both between cases and at the end.
class CheckoutSaleTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Card number 555 is what the loyalty case types into the input box, so customer 7 must
        // keep it for that case to find MARIA.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_CREDITO, COMANDA_NUMERO) "
                "VALUES (7, 'MARIA', 'ATIVO', 'S', 0, '555')");
        // The 5 in JUROS_APRAZO is the percentage behind the expected totals: a sale of 100
        // deferred for customer 7 becomes 105.
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_APRAZO) VALUES (1, 0, 5)");
        dadosF->MaxDiscount = 100;
    }
    void TearDown() override
    {
        dialog.reset();
        // The hook is static and outlives the dialog, so it is emptied here; otherwise the handler
        // one test sets would still be in place for the next.
        TcadFecharVendaF::Recording() = nullptr;
        PosTest::TearDown();
    }
    // Sale 100 of `customer`: one line of 100.
    void Sale(int customer)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_TOT_REC_PARCIAL, COD_CLIENTE, BO_ORCAMENTO, "
                "ENTRADA_SAIDA, TOTAL_LIQUIDO, TOTAL_BRUTO, NOTA_TOT_RESTANTE, VENDA_ENTREGAR, DT_VENDA, COD_CFOP, "
                "NOTA_COBROUJUROS, USUARIO_CODIGO) "
                "VALUES (100, 100, 1, 0, ?, '', 'SAÍDA', 100, 100, 100, 'N', '2026-03-01 10:30:00', '5.102', 'N', 50)",
                {customer});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                "VL_VENDIDO, VL_BRUTO, DESCONTO, UNIDADE, VL_UNIT, JUROS, COD_CFOP) "
                "VALUES (1, 100, 1, 'ARROZ', 1, 1, 100, 100, 0, 'UN', 100, 0, '5.102')");
    }
    // The point of sale on sale 100, with the customer it hands the checkout (-1: none).
    void Screen(int nextCustomer)
    {
        // cashOpen stays true after a case resets its screen, so only the first call in a test
        // goes through the fixture's Open(). Later calls build, paint and show the form
        // themselves.
        if (cashOpen) {
            screen = std::make_unique<TcadVendaMercadoF>(nullptr);
            screen->FormPaint(screen.get());
            vcltest::ShowForm(screen.get());
        } else {
            Open();
            cashOpen = true;
        }
        // The lookup by sale number is switched on only around barra(), which reads
        // LookupSaleNumber and makes sale 100 the current one. NextCustomer is set last, once that
        // sale is confirmed as current.
        screen->LookupBySale = true;
        screen->LookupSaleNumber = 100;
        screen->barra();
        screen->LookupBySale = false;
        ASSERT_EQ(screen->CurrentSale(), 100);
        screen->NextCustomer = nextCustomer;
    }
    QString Stored(const QString& column)
    {
        // A column name cannot be a bound parameter, so it is placed into the SQL text; callers
        // pass literal column names. Values come back as text, which is why the cases expect "105"
        // and not a number.
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 100").arg(column)).toString();
    }
    // What the sale holds besides its customer: its header, its lines and the money rows.
    QString Snapshot()
    {
        // In SQL, joining text with NULL gives NULL, so one empty column would blank the whole
        // header part and hide differences. COALESCE prevents that for the columns that Sale()
        // leaves unset. The customer is left out because the interest case changes it on purpose.
        return st.Value("SELECT TOTAL_LIQUIDO || '|' || TOTAL_BRUTO || '|' || "
                        "COALESCE(TOTAL_DESCONTO, 0) || '|' || COALESCE(DESCONTO_PRODUTOS, 0) || '|' || "
                        "NOTA_TOT_RESTANTE || '|' || COALESCE(TOTAL_JUROS, 0) || '|' || "
                        "COALESCE(FORMA_PAGAMENTO, '') || '|' || DT_VENDA || '|' || COD_CFOP || '|' || "
                        "COALESCE(NOTA_COBROUJUROS, '') || '|' || COALESCE(USUARIO_CODIGO, 0) "
                        "FROM VENDA WHERE NOTA_FISCAL = 100")
                   .toString() +
               " / " +
               st.Value("SELECT LIST(VL_VENDIDO || ':' || VL_BRUTO || ':' || DESCONTO || ':' || JUROS || ':' || "
                        "VL_UNIT, ' ') FROM VENDAITEM WHERE NOTA_FISCAL = 100")
                   .toString() +
               " / " + st.Value("SELECT COUNT(*) FROM RECEBER").toString() + " " +
               st.Value("SELECT COUNT(*) FROM CAIXA").toString();
    }
    // The customer 7 named on the dialog and checked: a deferred sale, charged the interest.
    static void ChargeTheInterest(TcadFecharVendaF& f)
    {
        // The change handler is removed first so that setting the text does not run it; the exit
        // handler, called directly, then does the check as if the user had left the field.
        f.FlatEdit8->OnChange = nullptr;
        f.FlatEdit8->SetText("MARIA");
        f.suiDBLookupComboBox1Exit(&f);
    }

    std::unique_ptr<TcadFecharVendaF> dialog;
    bool cashOpen = false;
};

// Each change the checkout stores reaches VENDA, and the checkout's row and the screen's show the
// stored values; a held customer goes with the first store.
TEST_F(CheckoutSaleTest, EachStoredChangeReachesTheSaleAndBothRowsShowIt)
{
    using TColumns = QList<std::pair<QString, QString>>;
    struct TCase {
        const char* Name;
        int SaleCustomer, NextCustomer;
        std::function<void(TcadFecharVendaF&)> Act;
        TColumns Expected;
        // True limits the case to the stored values; the checkout's row and the screen's are then
        // not compared.
        bool Recorded = false;
    };
    const QList<TCase> cases = {
        {"the customer handed over, stored with the deferred interest's totals",
         1,
         7,
         ChargeTheInterest,
         {{"COD_CLIENTE", "7"}, {"NOTA_COBROUJUROS", "S"}, {"TOTAL_LIQUIDO", "105"}, {"TOTAL_BRUTO", "105"}}},
        {"a customer saved from the checkout",
         1,
         -1,
         [](TcadFecharVendaF& f) {
             // The expectation is queued before the click because the customer form opens modally
             // inside the handler. The callback plays the user: it leaves the name and code 7
             // behind and closes.
             vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& c) {
                 c.SavedCustomerName = "MARIA";
                 dadosF->SavedCustomerCode = 7;
                 c.Close();
             });
             f.suiButton13Click(f.suiButton13);
         },
         {{"COD_CLIENTE", "7"}}},
        {"back to the consumer",
         7,
         -1,
         [](TcadFecharVendaF& f) {
             f.FlatEdit8->OnChange = nullptr;
             // An empty name stands for no named customer, and the sale is expected to fall back
             // from 7 to customer 1.
             f.FlatEdit8->SetText(QString());
             f.suiDBLookupComboBox1Exit(&f);
         },
         {{"COD_CLIENTE", "1"}}},
        {"the loyalty card's prices",
         1,
         -1,
         [](TcadFecharVendaF& f) {
             // Two dialogs open in this order during one click: the card number, then the
             // customer's confirmation. The line of 100 takes the loyalty price of 90, so 10 shows
             // both as the products' discount and as the total discount.
             vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& b) {
                 b.FlatEdit1->SetText("555");
                 b.FlatButton15Click(&b);
             });
             vcltest::ExpectModal<TcadMostraClienteF>([](TcadMostraClienteF& m) { m.btnSim->Click(); });
             f.FlatButton2Click(f.FlatButton2);
         },
         {{"TOTAL_LIQUIDO", "90"}, {"DESCONTO_PRODUTOS", "10"}, {"TOTAL_DESCONTO", "10"}}},
        {"the payment recorded",
         1,
         7,
         [](TcadFecharVendaF& f) {
             // Cash received is set equal to the amount due, so the sale is fully paid. calcula()
             // must work that in before encerra() records it.
             f.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(f.Rows()->FieldByName("VL_RECEBER")->AsCurrency());
             f.calcula();
             f.Closing = true;
             f.encerra();
             EXPECT_TRUE(f.SaleRecorded);
         },
         {{"COD_CLIENTE", "7"}, {"FORMA_PAGAMENTO", "À VISTA"}, {"NOTA_FORMAPGTO", "DINHEIRO"}},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        st.Exec("DELETE FROM VENDAITEM");
        st.Exec("DELETE FROM VENDA");
        st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 90 WHERE COD_PRODUTO = 1");
        Sale(c.SaleCustomer);
        Screen(c.NextCustomer);
        TcadFecharVendaF::Recording() = [](TcadFecharVendaF& f) { cadFecharVendaEncerra::Encerra(f); };
        dialog = std::make_unique<TcadFecharVendaF>(screen.get());
        dialog->CustomerCode = c.SaleCustomer;
        vcltest::ShowForm(dialog.get());
        c.Act(*dialog);
        // Zero pending means that each dialog the case queued was really opened.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        for (const auto& [column, value] : c.Expected) {
            EXPECT_EQ(Stored(column), value) << column.toStdString();
            if (c.Recorded) continue;
            EXPECT_EQ(dialog->SaleRow()->FieldByName(column)->AsString(), value) << column.toStdString();
            EXPECT_EQ(screen->tbVendaMercado->FieldByName(column)->AsString(), value) << column.toStdString();
        }
        dialog.reset();
        screen.reset();
    }
}

// The checkout left through its registered screen: what it held goes, what it charged on the
// lines is taken off again, and the stored sale is as it was; only a customer it stored on its way
// (with the interest's totals) stays.
TEST_F(CheckoutSaleTest, ACheckoutLeftWritesNothingOfItsOwn)
{
    // PrincipalScreens::Open below finds the checkout by its class name, so it has to be
    // registered first.
    cadFecharVendaEncerra::RegisterScreens();
    struct TCase {
        const char* Name;
        std::function<void(TcadFecharVendaF&)> Act;
        int CustomerAfter;
    };
    const QList<TCase> cases = {
        {"the customer handed over", [](TcadFecharVendaF&) {}, 1},
        {"a discount and the cash typed",
         [](TcadFecharVendaF& f) {
             f.Rows()->FieldByName("VL_DESCONTO")->SetAsCurrency(10);
             f.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(50);
             f.calcula();
         },
         1},
        {"the deferred interest charged", ChargeTheInterest, 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        st.Exec("DELETE FROM VENDAITEM");
        st.Exec("DELETE FROM VENDA");
        Sale(1);
        Screen(7);
        // Taken once the screen is up, so that only what the checkout writes can make a
        // difference.
        const QString before = Snapshot();
        bool shown = false;
        vcltest::ExpectModal<TcadFecharVendaF>(
            [&](TcadFecharVendaF& f) {
                shown = true;
                // The checkout's row already holds customer 7 while the stored sale still has 1;
                // in the first two cases it must still be 1 afterwards.
                EXPECT_EQ(f.SaleRow()->FieldByName("COD_CLIENTE")->AsInteger(), 7);
                c.Act(f);
            },
            mrCancel);
        EXPECT_TRUE(PrincipalScreens::Open("TcadFecharVendaF", *main));
        EXPECT_TRUE(shown);
        EXPECT_EQ(Snapshot().toStdString(), before.toStdString());
        EXPECT_EQ(Stored("COD_CLIENTE").toInt(), c.CustomerAfter);
        EXPECT_FALSE(cadVendaMercadoHandOver::Checkout().Paid);
        screen.reset();
    }
}

} // namespace
