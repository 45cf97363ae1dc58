// The table transfer and the merge chooser on two table bills with their payments.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Grids.h"
#include "pos/cadQtdeU.h"
#include "pos/cadTransfereMesaRules.h"
#include "pos/cadTransfereMesaU.h"
#include "pos/cadUnificarMesaU.h"
#include "pos/cadVendaMercadoHooks.h"
#include "tests/support/SaleTotalsRule.h"

#include <random>

namespace R = cadTransfereMesaRules;

namespace {

// Both bills are laid down with known sums before each test, a scripted keypad answers the
// quantity question, and the helpers drive the real screen. A test opens the screen, stands it on
// a sale with OnSale, and passes Transfer a script that works the modal form. ExpectConsistent
// then compares the stored sale headers with their lines and the grand totals with the starting
// figures. Dialogs are announced before the click that raises them, since they open inside that
// click.
class PosTransferTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Sale 100 ends at 10 + 2 + 30 = 42,00 sold, 44,00 gross and 2,00 discount, with 5,00
        // paid. Sale 200 has 8,00, 9,00 and 1,00. The sums 50, 53 and 3 and the 7.5 units in
        // ExpectConsistent come from these lines, so a change here must be carried there.
        Sale(100, 5, 5, "JOAO");
        // 3 units for 10,00 do not divide evenly into cents, which is what makes the rounding of a
        // partial move visible.
        Line(100, 10, 1, "REFRIGERANTE", 3, 10, 12, 2, "UN");
        Line(100, 11, 3, "AGUA", 1, 2, 2, 0, "UN");
        Line(100, 12, 2, "QUEIJO", 1.5, 30, 30, 0, "KG");
        Sale(200, 7, 0);
        Line(200, 20, 3, "SUCO", 2, 8, 9, 1, "UN");
        st.Exec("UPDATE VENDAITEM SET QTDE_PAGA = 1 WHERE COD_VENDAITEM = 11"); // drawn as paid
        Retotal(100);
        Retotal(200);
        // Each text is a table name with an open column list that the format completes, for
        // example INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL) VALUES (1, 100). Sale 100 thus has
        // one row in each payment table to be re-pointed.
        for (const char* t : {"RECEBER (REC_CODIGO", "CAIXA (COD_CAIXA", "CAIXA_BANCO (COD_CAIXA_BANCO"})
            st.Exec(QString("INSERT INTO %1, NOTA_FISCAL) VALUES (1, 100)").arg(t));
        // The quantity keypad, scripted.
        PrincipalScreens::Register("TcadQtdeF", [this](TprincipalF&) {
            // The request is shared by reference: the caller's caption and quantity are read
            // first, then the value is overwritten with the answer. The question must be recorded
            // before that overwrite. A keypadValue of 0 would act as a cancelled keypad.
            TransfereMesaQtde::TRequest& r = TransfereMesaQtde::Request();
            keypadAsked << r.Caption + " " + R::QuantityText(r.Value);
            r.Value = keypadValue;
            r.Confirmed = keypadValue > 0;
        });
    }
    void TearDown() override
    {
        // The registered function captures this fixture, so it has to be gone before the fixture
        // is destroyed.
        PrincipalScreens::Unregister("TcadQtdeF");
        PosTest::TearDown();
    }
    // The key serves as both NOTA_FISCAL and NF. An empty name is stored as NULL, not as an empty
    // text, and the total starts at 0 until Retotal is called after the lines are in.
    void Sale(int key, int table, double paid, const QString& ident = QString())
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_MESA, NOTA_TOT_REC_PARCIAL, NOTA_IDENTIFICACAO, "
                "COD_CLIENTE, "
                "BO_ORCAMENTO, ENTRADA_SAIDA, TOTAL_LIQUIDO, VENDA_ENTREGAR) VALUES (?, ?, 1, ?, ?, ?, 1, '', 'SAÍDA', "
                "0, 'N')",
                {key, key, table, paid, ident.isEmpty() ? QVariant() : QVariant(ident)});
    }
    // The values are totals of the line, not unit prices: VL_UNIT is derived as gross by quantity,
    // 12 / 3 = 4 for the soft drink. The quantity must therefore not be zero. QTDE and QTDE_BAIXAR
    // start equal.
    void Line(int sale, int item, int product, const QString& name, double qtde, double vendido, double bruto,
              double desconto, const QString& unit)
    {
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                "VL_VENDIDO, VL_BRUTO, "
                "DESCONTO, UNIDADE, VL_UNIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {item, sale, product, name, qtde, qtde, vendido, bruto, desconto, unit, bruto / qtde});
    }
    // SUM over no rows is NULL, so this is meant for a sale that has at least one line.
    void Retotal(int sale)
    {
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = (SELECT SUM(VL_VENDIDO) FROM VENDAITEM WHERE NOTA_FISCAL = ?), "
                "TOTAL_BRUTO = (SELECT SUM(VL_BRUTO) FROM VENDAITEM WHERE NOTA_FISCAL = ?), "
                "DESCONTO_PRODUTOS = (SELECT SUM(DESCONTO) FROM VENDAITEM WHERE NOTA_FISCAL = ?) WHERE NOTA_FISCAL = ?",
                {sale, sale, sale, sale});
    }
    // The screen standing on a sale.
    void OnSale(int sale)
    {
        // The lookup by sale number is switched on just for this one call of barra(), so that
        // later lookups by the screen are not affected. The assertion ends this helper when it
        // fails, not the calling test.
        screen->LookupBySale = true;
        screen->LookupSaleNumber = sale;
        screen->barra();
        screen->LookupBySale = false;
        ASSERT_EQ(screen->CurrentSale(), sale);
    }
    // Opens the transfer of the current sale and runs the script in it.
    bool Transfer(std::function<void(TcadTransfereMesaF&)> script)
    {
        // The script has to be queued first, because TransfereMesa opens the form modally and
        // returns after it has closed. In these tests the result is true after a completed save
        // and false after a failed or refused one.
        vcltest::ExpectModal<TcadTransfereMesaF>(std::move(script));
        return screen->TransfereMesa();
    }
    static void Destination(TcadTransfereMesaF& f, const QString& table)
    {
        f.FlatEdit2->SetText(table);
        f.FlatButton1Click(nullptr);
    }
    // COALESCE turns the sum of a sale without lines into 0, so an emptied bill can be compared
    // like the others. Column and condition are pasted into the SQL text, so pass literals there
    // and values through params.
    double Sum(const QString& column, const QString& where, const QVariantList& params = {})
    {
        return st.Value("SELECT COALESCE(SUM(" + column + "), 0) FROM VENDAITEM WHERE " + where, params).toDouble();
    }
    // A NULL column also reads as 0 here. Where the difference matters, a test has to ask isNull
    // itself.
    double SaleValue(int sale, const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble();
    }
    // Each sale of the two tables adds up to its lines, and all lines together keep what the
    // bills held at the start.
    void ExpectConsistent(const char* when)
    {
        TQuery q(st.db->Database());
        q.SQL.SetText("SELECT NOTA_FISCAL, TOTAL_LIQUIDO, TOTAL_BRUTO, DESCONTO_PRODUTOS FROM VENDA");
        // The loop covers whatever sales exist, including one created by the transfer, so a new
        // destination is checked without being named.
        for (q.Open(); !q.Eof(); q.Next()) {
            const int sale = q.FieldByName("NOTA_FISCAL")->AsInteger();
            // Cancelled lines do not count towards a header, and a NULL cancelled quantity counts
            // as not cancelled.
            const QString w = "NOTA_FISCAL = " + QString::number(sale) + " AND COALESCE(QTDECANCELADA, 0) = 0";
            EXPECT_NEAR(q.FieldByName("TOTAL_LIQUIDO")->AsFloat(), Sum("VL_VENDIDO", w), 0.001)
                << when << " sale " << sale;
            EXPECT_NEAR(q.FieldByName("TOTAL_BRUTO")->AsFloat(), Sum("VL_BRUTO", w), 0.001) << when << " sale " << sale;
            EXPECT_NEAR(q.FieldByName("DESCONTO_PRODUTOS")->AsFloat(), Sum("DESCONTO", w), 0.001)
                << when << " sale " << sale;
        }
        // These sums run over the whole table, so a line lost, doubled or rounded twice shows up
        // even when each header agrees with its own lines. The figures hold only for the unaltered
        // fixture, which is why the test that deletes lines does not call this method.
        EXPECT_NEAR(Sum("VL_VENDIDO", "1=1"), 50, 0.001) << when;
        EXPECT_NEAR(Sum("VL_BRUTO", "1=1"), 53, 0.001) << when;
        EXPECT_NEAR(Sum("DESCONTO", "1=1"), 3, 0.001) << when;
        EXPECT_NEAR(Sum("QTDE_BAIXAR", "1=1"), 7.5, 0.0001) << when;
        EXPECT_NEAR(Sum("QTDE", "1=1"), 7.5, 0.0001) << when;
    }

    // One entry per question, caption and offered quantity joined by a space. An empty list proves
    // that no keypad was opened.
    QStringList keypadAsked;
    double keypadValue = 1;
};

} // namespace

// Two kinds of move are saved together: a whole line, which keeps its key and changes sale, and a
// part of a line, which becomes a new row while the old one shrinks.
TEST_F(PosTransferTest, PartOfALineMovesToTheOpenBillOfTheOtherTable)
{
    Open();
    OnSale(100);
    const bool saved = Transfer([this](TcadTransfereMesaF& f) {
        EXPECT_EQ(f.Caption(), "Transferêcia de Mesa");
        // The table number is shown with two digits, although it is stored as 5.
        EXPECT_EQ(f.FlatEdit1->Text(), "05");
        EXPECT_EQ(f.Label3->Caption(), "Total Geral: 42,00");
        EXPECT_EQ(f.Label4->Caption(), "Total Pago: 5,00");
        // 42,00 less the 5,00 already paid.
        EXPECT_EQ(f.Label5->Caption(), "Total Restante: 37,00");
        // The origin's own number is refused: the box turns red and nothing opens.
        Destination(f, "5");
        EXPECT_FALSE(f.StringGrid1->Enabled());
        EXPECT_EQ(f.FlatEdit2->ColorFlat(), 255);
        Destination(f, "7");
        ASSERT_EQ(f.DestinationSale, 200);
        EXPECT_EQ(f.Label6->Caption(), "Total Geral: 8,00");
        EXPECT_TRUE(f.suiButton3->Enabled());

        // The weighed line moves whole, without the keypad.
        f.OriginRow = 3;
        f.suiButton1->Click();
        EXPECT_TRUE(keypadAsked.isEmpty());
        // The header and the two lines left.
        EXPECT_EQ(f.StringGrid1->RowCount(), 3);
        // 1 of the 3 soft drinks.
        f.OriginRow = 1;
        f.suiButton1->Click();
        EXPECT_EQ(keypadAsked, QStringList{"Qtde. Transferida 3"});
        // The destination now holds the juice in row 1, the cheese in row 2 and the moved part in
        // row 3.
        const QStringList target = f.StringGrid2->Rows(3), source = f.StringGrid1->Rows(1);
        // The unit price of 10 / 3 is cut to 3,33, the two units that stay are worth 6,66, and the
        // part moved takes the remaining 3,34. The odd cent goes with the part, so both sides
        // still add up to 10,00.
        EXPECT_EQ(target.mid(0, 4), (QStringList{"REFRIGERANTE", "1", "3,34", "3,34"}));
        EXPECT_EQ(target[R::cMarca], "N");
        EXPECT_EQ(source.mid(0, 4), (QStringList{"REFRIGERANTE", "2", "3,33", "6,66"}));
        EXPECT_EQ(source[R::cMarca], "A");
        // 8,00 + 30,00 + 3,34, with nothing paid on this side. The origin keeps 42,00 - 33,34 =
        // 8,66, less the 5,00 paid: 3,66.
        EXPECT_EQ(f.Label8->Caption(), "Total Restante: 41,34");
        EXPECT_EQ(f.Label5->Caption(), "Total Restante: 3,66");
        // Once lines have been moved, the destination table can no longer be changed, as the moves
        // belong to the bill that was opened.
        EXPECT_FALSE(f.FlatEdit2->Enabled());
        vcltest::SavePng(&f, "transferencia_mesa");
        vcltest::ExpectDialog("Mesa alterada com sucesso!");
        f.suiButton2->Click();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 200").toInt(), 3);
    const int copy =
        st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = 200 AND SERVICO = 'REFRIGERANTE'").toInt();
    EXPECT_NE(copy, 10);
    // The query asks for sale and item together, so a line that landed on the wrong sale gives 0
    // instead of a plausible value.
    auto line = [this](int sale, int item, const char* column) {
        return st
            .Value(QString("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?").arg(column),
                   {sale, item})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(line(200, copy, "QTDE"), 1);
    EXPECT_DOUBLE_EQ(line(200, copy, "VL_VENDIDO"), 3.34);
    // The part's gross is its sold value plus its share of the discount, so that it adds up.
    EXPECT_DOUBLE_EQ(line(200, copy, "VL_BRUTO"), 4.01);
    // A third of the 2,00 discount is 0,67 and the origin keeps 1,33. The gross values follow:
    // 3,34 + 0,67 = 4,01 and 6,66 + 1,33 = 7,99, together the original 12,00.
    EXPECT_DOUBLE_EQ(line(200, copy, "DESCONTO"), 0.67);
    EXPECT_DOUBLE_EQ(line(200, copy, "QTDE_BAIXAR"), 1);
    EXPECT_EQ(
        st.Value("SELECT COD_PRODUTO FROM VENDAITEM WHERE NOTA_FISCAL = 200 AND COD_VENDAITEM = ?", {copy}).toInt(), 1);
    EXPECT_DOUBLE_EQ(line(100, 10, "QTDE"), 2);
    EXPECT_DOUBLE_EQ(line(100, 10, "VL_VENDIDO"), 6.66);
    EXPECT_DOUBLE_EQ(line(100, 10, "VL_BRUTO"), 7.99);
    EXPECT_DOUBLE_EQ(line(100, 10, "DESCONTO"), 1.33);
    EXPECT_DOUBLE_EQ(line(100, 10, "QTDE_BAIXAR"), 2);
    EXPECT_DOUBLE_EQ(line(200, 12, "QTDE"), 1.5);
    EXPECT_DOUBLE_EQ(SaleValue(100, "TOTAL_LIQUIDO"), 8.66);
    EXPECT_DOUBLE_EQ(SaleValue(200, "TOTAL_LIQUIDO"), 41.34);
    // The juice's 1,00 plus the part's 0,67.
    EXPECT_DOUBLE_EQ(SaleValue(200, "TOTAL_DESCONTO"), 1.67);
    ExpectConsistent("after the save");
    // Each bill's header is the totals' rule over the lines it now holds: its items, remainder
    // and cancelled total too, not what they were before the move.
    for (const auto& [sale, paid] : {std::pair{100, 5.0}, std::pair{200, 0.0}}) {
        // The origin still has lines, so its 5,00 stays with it and the destination has received
        // nothing. That amount is handed to the rule; an empty text means it found no
        // disagreement.
        SaleDocument::THeaderOnly only;
        only.RecParcial = rtl::Currency(paid);
        EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*st.db->Database(), sale, only)), "") << sale;
    }
}

// The same script runs twice, first with a trigger that makes the save fail, then without it. The
// second run also shows that the failed one left nothing behind that hinders a later save.
TEST_F(PosTransferTest, MovingTheLastLineMovesThePaymentsAndAFailureUndoesAll)
{
    Open();
    OnSale(100);
    // A failure at the re-pointing: nothing of the save stays, no destination is created.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'");
    // The fixture's CAIXA_BANCO row belongs to sale 100, so re-pointing the payments must update
    // it and hits this trigger.
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER CAIXA_BANCO_FALHA FOR CAIXA_BANCO BEFORE UPDATE AS BEGIN EXCEPTION E_FALHA_TESTE; END");
    const int salesBefore = st.Value("SELECT COUNT(*) FROM VENDA").toInt();
    auto moveAll = [](const QString& table, bool fails) {
        // The inner function captures by value, since it runs after moveAll has returned.
        return [table, fails](TcadTransfereMesaF& f) {
            Destination(f, table);
            f.suiButton4->Click();
            EXPECT_TRUE(TcadTransfereMesaF::Empty(f.StringGrid1));
            EXPECT_EQ(f.Label3->Caption(), "Total Geral: 0,00");
            // With the origin emptied, its 5,00 paid goes over to the destination already in the
            // form, before saving.
            EXPECT_EQ(f.Label7->Caption(), "Total Parcial: 5,00");
            vcltest::ExpectDialog(fails ? "falha forçada" : "Mesa alterada com sucesso!");
            f.suiButton2->Click();
            EXPECT_EQ(f.changed, !fails);
        };
    };
    // Table 9 has no bill, so this save would also create a sale. The unchanged count of sales
    // shows that its creation was undone too.
    EXPECT_FALSE(Transfer(moveAll("9", true)));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), salesBefore);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 100").toInt(), 3);
    EXPECT_DOUBLE_EQ(SaleValue(100, "TOTAL_LIQUIDO"), 42);
    EXPECT_EQ(st.Value("SELECT NOTA_FISCAL FROM CAIXA WHERE COD_CAIXA = 1").toInt(), 100);
    EXPECT_EQ(screen->CurrentSale(), 100);
    st.db->Database()->ExecDirect("DROP TRIGGER CAIXA_BANCO_FALHA");

    EXPECT_TRUE(Transfer(moveAll("7", false)));
    for (const char* t :
         {"SELECT NOTA_FISCAL FROM RECEBER WHERE REC_CODIGO = 1", "SELECT NOTA_FISCAL FROM CAIXA WHERE COD_CAIXA = 1",
          "SELECT NOTA_FISCAL FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = 1"})
        EXPECT_EQ(st.Value(t).toInt(), 200) << t;
    EXPECT_TRUE(st.Value("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = 100").isNull());
    EXPECT_DOUBLE_EQ(SaleValue(100, "TOTAL_LIQUIDO"), 0);
    EXPECT_DOUBLE_EQ(SaleValue(100, "TOTAL_DESCONTO"), 0);
    // An emptied sale must store a real zero. SaleValue would not notice a NULL here, which is
    // what a plain SUM over no lines gives.
    EXPECT_FALSE(st.Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 100").isNull());
    EXPECT_DOUBLE_EQ(SaleValue(200, "NOTA_TOT_REC_PARCIAL"), 5);
    // All lines are worth 50,00 and 5,00 is paid, so 45,00 remains.
    EXPECT_DOUBLE_EQ(SaleValue(200, "NOTA_TOT_RESTANTE"), 45);
    // The origin was named: its delivery data went with it, copied once.
    EXPECT_EQ(st.Value("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = 200").toString(), "JOAO");
    ExpectConsistent("after moving everything");
}

// A table without a bill gets the sale the point of sale opens: its own keys, the table typed,
// the new-sale defaults and the station's user, written with the transfer.
TEST_F(PosTransferTest, ATableWithoutABillGetsThePointOfSalesNewSale)
{
    Open();
    OnSale(100);
    EXPECT_TRUE(Transfer([](TcadTransfereMesaF& f) {
        Destination(f, "9");
        // -1 marks a table without an open bill; the sale does not exist until the save.
        EXPECT_EQ(f.DestinationSale, -1);
        f.suiButton4->Click();
        vcltest::ExpectDialog("Mesa alterada com sucesso!");
        f.suiButton2->Click();
    }));
    // The new key is not known beforehand, so the sale is found by its table and then checked to
    // be neither of the fixture's two.
    const int sale = st.Value("SELECT NOTA_FISCAL FROM VENDA WHERE NOTA_MESA = 9").toInt();
    EXPECT_TRUE(sale > 0 && sale != 100 && sale != 200) << sale;
    TQuery q(st.db->Database());
    q.SQL.SetText("SELECT NF, STATUS_NOTA, ENTRADA_SAIDA, TIPO_NOTA, FRETE, USUARIO_CODIGO, DT_VENDA, TOTAL_LIQUIDO "
                  "FROM VENDA WHERE NOTA_FISCAL = :p");
    q.ParamByName("p").SetAsInteger(sale);
    q.Open();
    EXPECT_FALSE(q.FieldByName("NF")->IsNull());
    EXPECT_EQ(q.FieldByName("STATUS_NOTA")->AsString(), "ORÇAMENTO PDV");
    EXPECT_EQ(q.FieldByName("ENTRADA_SAIDA")->AsString(), "SAÍDA");
    EXPECT_EQ(q.FieldByName("TIPO_NOTA")->AsString(), "NORMAL");
    EXPECT_EQ(q.FieldByName("FRETE")->AsString(), "1 - POR CONTA DO DESTINATÁRIO/REMETENTE");
    EXPECT_EQ(q.FieldByName("USUARIO_CODIGO")->AsInteger(), dadosF->UserCode);
    EXPECT_FALSE(q.FieldByName("DT_VENDA")->IsNull());
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_LIQUIDO")->AsFloat(), 42);
    ExpectConsistent("after moving to a table without a bill");
}

TEST_F(PosTransferTest, ANegativeRestIsRefusedAndWritesNothing)
{
    // One line of 3 units, 8,00 of 10,00 already paid: 1 unit leaves a negative rest.
    st.Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 100 AND COD_VENDAITEM <> 10");
    // The payment is above the 6,66 that stays when 1 of the 3 units leaves: 6,66 - 8,00 = -1,34.
    // Because the bill has just one line, the move itself is accepted and the refusal comes at the
    // save.
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 8 WHERE NOTA_FISCAL = 100");
    Retotal(100);
    Open();
    OnSale(100);
    const int salesBefore = st.Value("SELECT COUNT(*) FROM VENDA").toInt();
    EXPECT_FALSE(Transfer([](TcadTransfereMesaF& f) {
        Destination(f, "9");
        EXPECT_EQ(f.DestinationSale, -1);
        EXPECT_EQ(f.Label6->Caption(), "Total Geral: 0,00");
        f.suiButton1->Click();
        EXPECT_EQ(f.Label5->Caption(), "Total Restante: -1,34");
        vcltest::ExpectDialog("Impossível Transferir. Clique em Transfeir Todos!");
        f.suiButton2->Click();
        EXPECT_FALSE(f.changed);
        // A refused save leaves the form open, so the script has to close it.
        f.Close();
    }));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), salesBefore);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = 10").toDouble(), 3);
}

TEST_F(PosTransferTest, ASaleWithoutLinesClosesTheForm)
{
    Open();
    Sale(300, 8, 0);
    OnSale(300);
    Transfer([](TcadTransfereMesaF& f) {
        // Just the header row, as sale 300 was created without lines.
        EXPECT_EQ(f.StringGrid1->RowCount(), 1);
        ASSERT_TRUE(f.TimerClose->Enabled());
        EXPECT_EQ(f.TimerClose->Interval(), 100);
        // The timer is fired by hand, so the test neither waits the 100 ms nor depends on them.
        vcltest::FireTimer(f.TimerClose);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
}

TEST_F(PosTransferTest, SeededMovesKeepEverySaleEqualToItsLines)
{
    Open();
    // The fixed seed repeats the same series on each run. The numbers are reduced with % because
    // the standard library's distributions may differ between implementations, while the engine's
    // output does not.
    std::mt19937 random(20261217);
    int saves = 0, splits = 0;
    for (int round = 0; round < 8; ++round) {
        // The origin: the bill of table 5 while it has lines, else that of table 7.
        int origin =
            st.Value("SELECT FIRST 1 V.NOTA_FISCAL FROM VENDA V WHERE V.NOTA_MESA = 5 AND EXISTS "
                     "(SELECT 1 FROM VENDAITEM I WHERE I.NOTA_FISCAL = V.NOTA_FISCAL) ORDER BY V.NOTA_FISCAL DESC")
                .toInt();
        QString other = "7";
        if (origin == 0) {
            origin =
                st.Value("SELECT FIRST 1 V.NOTA_FISCAL FROM VENDA V WHERE V.NOTA_MESA = 7 AND EXISTS "
                         "(SELECT 1 FROM VENDAITEM I WHERE I.NOTA_FISCAL = V.NOTA_FISCAL) ORDER BY V.NOTA_FISCAL DESC")
                    .toInt();
            other = "5";
        }
        ASSERT_GT(origin, 0);
        OnSale(origin);
        Transfer([&](TcadTransfereMesaF& f) {
            Destination(f, other);
            const int moves = 1 + int(random() % 4);
            for (int m = 0; m < moves; ++m) {
                // With nothing at the destination the move has to go forward, and with an empty
                // origin it has to go back. When both sides hold lines, two moves in three go
                // forward.
                const bool include = TcadTransfereMesaF::Empty(f.StringGrid2) ||
                                     (!TcadTransfereMesaF::Empty(f.StringGrid1) && random() % 3 != 0);
                TStringGrid* source = include ? f.StringGrid1 : f.StringGrid2;
                const int rows = TcadTransfereMesaF::GridRows(source).size();
                if (rows == 0) continue;
                // Rows 1 to rows, since row 0 is the header.
                const int row = 1 + int(random() % rows);
                (include ? f.OriginRow : f.DestinationRow) = row;
                const QStringList cells = source->Rows(row);
                const double q0 = R::CellNumber(cells[R::cQtde]);
                // For a quantity of 3 the remainder is 0 to 2 and the answer 1 to 3, so the whole
                // line can come up as well. A line that does not ask, such as the 1.5 KG of
                // cheese, moves whole.
                keypadValue = R::AsksQuantity(cells, false) ? 1 + double(random() % int(q0)) : q0;
                const R::TSide& from = include ? f.Origin : f.Destination;
                // The refusal is predicted before the click, because its dialog must be announced
                // first. With soft drink 10,00 and water 2,00 left and 5,00 paid, the rest is
                // 7,00; moving all the soft drinks would give -3,00 and is refused. The limit of 3
                // rows is the header plus two lines: a last line may leave, as the payment then
                // goes with it.
                const bool refused = from.Rest - rtl::Currency(R::MovedValue(cells, keypadValue)) < rtl::Currency(0) &&
                                     source->RowCount() >= 3;
                if (refused) vcltest::ExpectDialog("Impossível Transferir. Clique em Transfeir Todos!");
                (include ? f.suiButton1 : f.suiButton3)->Click();
                // A whole line is not counted, so splits stands for partial moves that really took
                // place.
                if (!refused && keypadValue != q0) ++splits;
            }
            // Evaluated on the state the form has just before the save, to know which of the two
            // dialogs to announce.
            const bool allowed = R::SaveAllowed(f.Origin, TcadTransfereMesaF::Empty(f.StringGrid1), f.Destination,
                                                TcadTransfereMesaF::Empty(f.StringGrid2));
            vcltest::ExpectDialog(allowed ? "Mesa alterada com sucesso!"
                                          : "Impossível Transferir. Clique em Transfeir Todos!");
            f.suiButton2->Click();
            if (allowed) ++saves;
            else f.Close();
        });
        vcltest::Verify();
        ExpectConsistent(qPrintable(QString("round %1").arg(round)));
    }
    // The series went through saves and partial moves.
    EXPECT_GE(saves, 4);
    EXPECT_GE(splits, 2);
}

// The chooser is opened by typing u in the screen's edit box. One run picks the comanda, the other
// closes the form without a choice.
TEST_F(PosTransferTest, MergeChooserRecordsTheChoice)
{
    Open();
    OnSale(100);
    vcltest::ExpectModal<TcadUnificarMesaF>([](TcadUnificarMesaF& c) {
        EXPECT_EQ(c.Caption(), "Unificar (cadUnificarMesaF)");
        EXPECT_FALSE(dadosF->KeepEnterKey);
        vcltest::SavePng(&c, "unificar_mesa");
        c.suiButton1->Click();
    });
    // The comanda's bill is merged by the screen's merge, which finds none open for 15.
    vcltest::ExpectInput("Número da Comanda", "15");
    vcltest::ExpectDialog("Nenhuma conta em aberto para unificar!");
    vcltest::Type(screen->suiEdit1, "u");
    vcltest::Verify();

    // The next merge starts from no choice: closing the chooser otherwise merges nothing.
    screen->UnifyByComanda = true;
    vcltest::ExpectModal<TcadUnificarMesaF>([](TcadUnificarMesaF& c) { c.Close(); });
    vcltest::Type(screen->suiEdit1, "u");
    EXPECT_FALSE(screen->UnifyByComanda);
    vcltest::Verify();
}

// The real keypad: a part of a line asked through it moves, the rest stays on the origin.
TEST_F(PosTransferTest, TheKeypadMovesThePartAskedFor)
{
    // Takes the place of the scripted keypad registered in SetUp, so the modal expected below is
    // the real form.
    cadQtde::RegisterScreens();
    Open();
    OnSale(100);
    const bool saved = Transfer([](TcadTransfereMesaF& f) {
        Destination(f, "7");
        // Queued from inside the outer script and before the click, as the keypad opens on top of
        // the transfer form.
        vcltest::ExpectModal<TcadQtdeF>([](TcadQtdeF& k) {
            EXPECT_EQ(k.Label9->Caption(), "Qtde. Transferida");
            EXPECT_EQ(k.MaxQuantity, 3);
            // The keypad starts at the full 3, so two steps down leave 1.
            k.btnMenos->Click();
            k.btnMenos->Click();
            k.btnOK->Click();
        });
        f.OriginRow = 1;
        f.suiButton1->Click();
        vcltest::ExpectDialog("Mesa alterada com sucesso!");
        f.suiButton2->Click();
    });
    EXPECT_TRUE(saved);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = 100 AND COD_VENDAITEM = 10").toDouble(),
                     2);
    // Looked up by name, because the moved part has a new key.
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = 200 AND SERVICO = 'REFRIGERANTE'").toDouble(), 1);
    ExpectConsistent("after the keypad's move");
}
