// The mobile-order rows: the writer's one transaction and its event, the readers the order-intake
// server uses, the widths of the texts it copies into the sale, and faults forced in mid-order.

#include "VentraxFixture.h"
#include "platform/data/DBEvents.h"
#include "programs/ventrax/VendaMobile.h"
#include "tests/support/EventWait.h"

using ventrax::TMobileOrder;

namespace {
// An order without a comanda passes nullopt, which ends up as NULL in its rows. The lines are
// taken by value and moved into the order.
TMobileOrder Order(int mesa, std::optional<int> comanda, std::vector<ventrax::TOrderLine> lines)
{
    TMobileOrder o;
    o.Mesa = mesa;
    o.MesaComanda = comanda;
    o.Lines = std::move(lines);
    return o;
}
} // namespace

TEST_F(VentraxTest, AnOrderIsWrittenWholeAndReadBack)
{
    TDatabase* d = db->Database();
    // The return value is the new order's code, which the readers and the removal below take as
    // their key. Each line gives product, quantity, unit price and total.
    const int first = ventrax::WriteMobileOrder(
        d, Order(12, std::nullopt,
                 {{1, 2, rtl::Currency(4.5), rtl::Currency(9)}, {6, 1, rtl::Currency(7.25), rtl::Currency(7.25)}}));
    const int second = ventrax::WriteMobileOrder(d, Order(30, 4, {{5, 0.75, rtl::Currency(50), rtl::Currency(37.5)}}));
    // Only rising codes are required, not consecutive ones.
    EXPECT_GT(second, first);
    // The columns are mesa, comanda, quantity, unit price, total and product, so the last row
    // reads 0.75 at 50 makes 37.5 of product 5.
    EXPECT_EQ(Rows(), QStringList({"12|NULL|2|4.5|9|1", "12|NULL|1|7.25|7.25|6", "30|4|0.75|50|37.5|5"}));
    // CAD_IMPRIMEMOBILE holds one row per order, not per line: three lines, but two codes.
    EXPECT_EQ(d->QueryValue("SELECT LIST(VENDAMOBILE_CODIGO) FROM (SELECT VENDAMOBILE_CODIGO FROM CAD_IMPRIMEMOBILE "
                            "ORDER BY 1)")
                  .toString(),
              QStringLiteral("%1,%2").arg(first).arg(second));

    const auto lines = ventrax::OrderMobileLines(d, first);
    ASSERT_EQ(lines.size(), 2u);
    // The writer numbers the items from 1 within each order, in the order the lines were given.
    EXPECT_EQ(lines[0].Item, 1);
    EXPECT_EQ(lines[1].Item, 2);
    EXPECT_EQ(lines[1].Produto, 6);
    EXPECT_EQ(lines[1].Unit, rtl::Currency(7.25));
    EXPECT_FALSE(lines[0].MesaComanda.has_value());
    EXPECT_FALSE(lines[0].Excluido.has_value());
    EXPECT_FALSE(lines[0].Descricao.has_value()) << "the terminals leave the other columns NULL";

    // A line written by another source keeps its texts, and a set-aside order is no longer pending.
    d->ExecSQL(
        "INSERT INTO CAD_VENDAMOBILE (VENDAMOBILE_CODIGO, VENDAMOBILE_ITEM, COD_PRODUTO, VENDAMOBILE_QTDE, "
        "VENDAMOBILE_OBS, VENDAMOBILE_TELEFONE, PIZZA_SABOR3) VALUES (900, 1, 99, 1, 'SEM CEBOLA', '', 'CALABRESA')");
    auto pending = ventrax::PendingMobileLines(d);
    // Three lines from the two written orders and the one inserted by hand.
    ASSERT_EQ(pending.size(), 4u);
    const auto other = std::find_if(pending.begin(), pending.end(), [](const auto& l) { return l.Codigo == 900; });
    ASSERT_NE(other, pending.end());
    EXPECT_EQ(other->Obs, QString("SEM CEBOLA"));
    EXPECT_EQ(other->Telefone, QString(""));
    // The array counts from 0, so PIZZA_SABOR3 is index 2.
    EXPECT_EQ(other->PizzaSabor[2], QString("CALABRESA"));
    EXPECT_FALSE(other->Mesa.has_value());

    const auto list = ventrax::MobileOrderList(d);
    ASSERT_EQ(list.size(), 4u);
    QStringList names;
    for (const auto& r : list) names << r.NomeProduto;
    // Sorted so that the check does not depend on the order of the list. A line whose product
    // yields no name still has its row, otherwise there would be three entries and not four.
    names.sort();
    EXPECT_EQ(names, QStringList({"", "QUEIJO MUSSARELA", "REFRIGERANTE LATA 350ML", "SUCO NATURAL"}));

    // Setting aside only marks the lines with 'S' and keeps the rows. Every reader has to leave
    // marked lines out, so both lists drop from 4 to 2 while the table still holds 4.
    ventrax::SetOrderAside(d, first);
    EXPECT_TRUE(ventrax::OrderMobileLines(d, first).empty());
    EXPECT_EQ(ventrax::PendingMobileLines(d).size(), 2u);
    EXPECT_EQ(ventrax::MobileOrderList(d).size(), 2u);
    EXPECT_EQ(d->QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_EXCLUIDO = 'S'").toInt(), 2);

    ventrax::RemoveImportedOrder(d, second);
    EXPECT_EQ(d->QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO = ?", {second}).toInt(), 0);
    EXPECT_EQ(d->QueryValue("SELECT COUNT(*) FROM CAD_IMPRIMEMOBILE WHERE VENDAMOBILE_CODIGO = ?", {second}).toInt(),
              0);
    // Left are the two lines set aside and the one of order 900.
    EXPECT_EQ(d->QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt(), 3) << "only that order left";
}

TEST_F(VentraxTest, TheTextsAreAsWideAsTheSaleColumnsTheyGoTo)
{
    // Firebird keeps a column's length in the field definition that RDB$FIELD_SOURCE names, hence
    // the join. RDB$CHARACTER_LENGTH counts characters, not bytes, so columns of different
    // character sets compare fairly.
    const auto width = [&](const char* table, const char* column) {
        return db->Database()
            ->QueryValue("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                         "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?",
                         {table, column})
            .toInt();
    };
    // Each entry names a mobile column and the sale column its text goes to. The names often
    // differ, as with VENDAMOBILE_DESCRICAO and SERVICO. A new text column that is copied into the
    // sale needs its own entry here.
    const struct {
        const char* mobile;
        const char* table;
        const char* column;
    } pairs[] = {
        {"VENDAMOBILE_UNIDADE", "VENDAITEM", "UNIDADE"},
        {"VENDAMOBILE_OBS", "VENDAITEM", "VENDAITEM_OBSERVACAO"},
        {"VENDAMOBILE_DESCRICAO", "VENDAITEM", "SERVICO"},
        {"PIZZA_METRO", "VENDAITEM", "PIZZA_METRO"},
        {"PIZZA_BORDA", "VENDAITEM", "PIZZA_BORDA"},
        {"PIZZA_SABORBORDA", "VENDAITEM", "PIZZA_SABORBORDA"},
        {"PIZZA_TAMANHO", "VENDAITEM", "PIZZA_TAMANHO"},
        {"PIZZA_SABOR1", "VENDAITEM", "PIZZA_SABOR1"},
        {"PIZZA_SABOR5", "VENDAITEM", "PIZZA_SABOR5"},
        {"NOTA_IDENTIFICACAO", "VENDA", "NOTA_IDENTIFICACAO"},
        {"VENDAMOBILE_TELEFONE", "VENDA", "VENDA_ENTREGAR_TELEFONE"},
        {"VENDAMOBILE_LOCAL", "VENDA", "VENDA_ENTREGAR_LOCAL"},
        {"VENDAMOBILE_OBSENTREGA", "VENDA", "VENDA_ENTREGAR_OBS"},
    };
    for (const auto& p : pairs) {
        const int target = width(p.table, p.column);
        // A column without a character length reads as 0. Without this check a wrong name on both
        // sides would pass, because 0 is not less than 0.
        ASSERT_GT(target, 0) << p.table << "." << p.column;
        // The mobile column may be wider than its target but not narrower.
        EXPECT_GE(width("CAD_VENDAMOBILE", p.mobile), target) << p.mobile << " into " << p.table << "." << p.column;
    }
}

TEST_F(VentraxTest, ACommittedOrderIsAnnouncedOnceAndARolledBackOneNever)
{
    // A connection of its own sees only committed rows. Counting over the writer's connection
    // could also see rows still inside its transaction and would prove nothing about the commit.
    TDatabase listener;
    listener.Params = db->Params();
    listener.Open();
    int alerts = 0;
    // -1 tells an alert that has not come from one that found no rows.
    int rowsSeen = -1;
    TDatabaseEvents events(&listener);
    events.Events = {"NOVO"};
    events.OnEventAlert = [&](const QString&, int count) {
        // One alert can report several posts of the same event, so the count is added up rather
        // than the calls.
        alerts += count;
        rowsSeen = listener.QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt();
    };
    // Registered before the failing order, so that an event surviving the rollback would raise the
    // total checked at the end.
    events.RegisterEvents();

    // An order whose row fails after its "NOVO" was posted: the rollback takes the event too.
    TDatabase* d = db->Database();
    d->ExecDirect("CREATE EXCEPTION E_RECUSA_PEDIDO 'pedido recusado'");
    // Firebird runs the triggers of one event by rising position, so 10 puts the refusal behind
    // those with lower numbers.
    d->ExecDirect("CREATE TRIGGER RECUSA_PEDIDO FOR CAD_IMPRIMEMOBILE ACTIVE AFTER INSERT POSITION 10 AS "
                  "BEGIN EXCEPTION E_RECUSA_PEDIDO; END");
    EXPECT_ANY_THROW(
        ventrax::WriteMobileOrder(d, Order(12, std::nullopt, {{1, 1, rtl::Currency(4.5), rtl::Currency(4.5)}})));
    // The order's lines share the transaction with the refused row and must vanish with it.
    EXPECT_EQ(d->QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt(), 0);
    EXPECT_EQ(Orders(), 0);
    // With the trigger in place the next order would be refused too.
    d->ExecDirect("DROP TRIGGER RECUSA_PEDIDO");

    ventrax::WriteMobileOrder(
        d, Order(12, std::nullopt,
                 {{1, 2, rtl::Currency(4.5), rtl::Currency(9)}, {6, 1, rtl::Currency(7.25), rtl::Currency(7.25)}}));
    // Events arrive asynchronously, some time after the commit, so the test has to wait before it
    // counts.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return alerts > 0; }, 30000));
    // One for an order of two lines: the event belongs to the order, not to the line, and the
    // rolled-back order added none.
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(rowsSeen, 2) << "announced once committed, with all its lines";
    events.UnRegisterEvents();
}

TEST_F(VentraxTest, AnOrderRowRefusedAfterTwoLinesLeavesNothingAndTheOthersGoOn)
{
    db->Database()->ExecDirect("CREATE EXCEPTION E_RECUSA_PEDIDO 'pedido recusado'");
    db->Database()->ExecDirect("CREATE TRIGGER RECUSA_PEDIDO FOR CAD_IMPRIMEMOBILE ACTIVE BEFORE INSERT AS "
                               "BEGIN EXCEPTION E_RECUSA_PEDIDO; END");
    QStringList failures;
    // The hook gets the terminal's number and the cause, which the display text "Falha
    // transmitir." does not give.
    terminals->SendFailed = [&](int t, const QString& cause) { failures << QString::number(t) + ": " + cause; };
    Start();
    // Queued before terminal 0 sends, so terminal 3 is in the middle of its own entry when the
    // order fails. It has typed 40 and stands at the Mesa prompt.
    simulator.PushKeys(3, "\r40\r");
    Keys(0, "\r12\r\r" + kSoda + "2\r\r" + kSoda + "1\r\r\r");
    EXPECT_TRUE(Lines(0).contains("Falha transmitir.")) << Lines(0).join(" / ").toStdString();
    EXPECT_EQ(db->Database()->QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt(), 0);
    EXPECT_EQ(Orders(), 0);
    // Two lines but one failure, as the order is sent as a whole. The assert protects the index
    // below.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("pedido recusado")) << failures[0].toStdString();
    // The next pass serves the other terminals.
    EXPECT_EQ(Lines(3), QStringList({"Mesa:"}));
    simulator.PushKey(3, '\r');
    terminals->Pass();
    terminals->Pass();
    EXPECT_EQ(Lines(3), QStringList({"Comanda: 40", "Produto:"}));
}

TEST_F(VentraxTest, AConnectionDroppedBeforeASendFailsItAndTheTerminalsGoOn)
{
    Start();
    // The order is complete except for the last Enter, so nothing has been sent when the
    // connection goes.
    Keys(0, "\r12\r\r" + kSoda + "2\r\r");
    // Another connection ends this one's attachment, as a server restart or a lost network does.
    const int attachment = db->Database()->QueryValue("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toInt();
    TDatabase other;
    other.Params = db->Params();
    other.Open();
    // Deleting a row of MON$ATTACHMENTS makes Firebird end that attachment. It takes a second
    // connection, and the id must have been read over the first.
    other.ExecSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {attachment});
    other.Close();
    Keys(0, "\r");
    EXPECT_TRUE(Lines(0).contains("Falha transmitir.")) << Lines(0).join(" / ").toStdString();
    // The failed order is not kept for another try, which is why only table 15 appears in the rows
    // at the end.
    EXPECT_TRUE(terminals->Pending.empty());
    // The connection is back: another terminal's order goes through on the next passes.
    Keys(4, "\r15\r\r" + kSoda + "1\r\r\r");
    EXPECT_TRUE(Lines(4).contains("Enviado com Sucesso!")) << Lines(4).join(" / ").toStdString();
    EXPECT_EQ(Rows(), QStringList({"15|NULL|1|4.5|4.5|1"}));
}
