// The delivery confirmation of a rental item on a real database: goods delivered in parts, the
// units' occupancy, pairs and swaps, the form-number checks and a fault that leaves nothing written.

#include "StaysFixture.h"
#include "platform/data/FBError.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadEntregaRules.h"

namespace {

namespace DeliveryR = cadEntregaRules;

// Serves both as the delivery's time and as "now", so an entry is never in the future unless a
// test moves it.
const QDateTime kDeliveryWhen(QDate(2026, 3, 10), QTime(9, 30));

// A delivery runs in three steps: Open reads the item into a TOpening, Validate checks a typed
// entry against it, and Save writes everything that follows from it. The helpers seed containers,
// goods and receivables, and Deliver chains the three steps. Tests that look at one step, or
// change the database between two of them, call the rules directly.
class Delivery : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CLIENTE");
        AddEmployee(7, "MOTORISTA");
        AddEmployee(8, "OUTRO");
        // A unit's product code is its number plus 100, and AddContainer builds its codes by the
        // same sum.
        AddUnit(112, 12);
        AddUnit(115, 15);
        AddUnit(116, 16);
        Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '5M3' WHERE PROD_APTO > 0");
        // Has to follow the general update, which would otherwise overwrite it. Unit 16 is the
        // only one of another size.
        Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '3M3' WHERE PROD_APTO = 16");
    }
    // A container item of sale `sale`, with the unit it carries (0: none yet).
    void AddContainer(int sale, int item, int number = 0, const QVariant& pair = QVariant())
    {
        // The sale is created with its first item only, so both halves of a pair can be added to
        // the same sale.
        if (!Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt()) AddSale(sale, "ORÇAMENTO");
        // With number 12 the row gets product 112, description "012" and unit 12. With 0 it gets
        // typed nulls and "INFORMAR Nº", the state of a container not yet assigned. A pair code
        // fills both combination columns, and two items with the same code form the pair.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VENDAITEM_TAMANHO, "
             "VENDAITEM_NR_CACAMBA, COD_FUNCIONARIO, INICIO, VENDAITEM_COMBINADA, VENDAITEM_CODCOMBINADA) "
             "VALUES (?, ?, ?, ?, 1, '5M3', ?, 7, ?, ?, ?)",
             {sale, item, number ? QVariant(100 + number) : QVariant(QMetaType(QMetaType::Int)),
              number ? QString("%1").arg(number, 3, 10, QChar('0')) : QString("INFORMAR Nº"),
              number ? QVariant(number) : QVariant(QMetaType(QMetaType::Int)), kDeliveryWhen,
              pair.isValid() ? QVariant("COMB") : QVariant(QMetaType(QMetaType::QString)),
              pair.isValid() ? pair : QVariant(QMetaType(QMetaType::Int))});
    }
    // Goods sold by quantity: product 50, stock 10.
    void AddGoods(int sale, double qtde, double delivered = 0)
    {
        // The product is inserted on each call, so a second call in one test needs product 50
        // deleted first.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, QT_ESTOQUE, STATUS) VALUES (50, 'AREIA', 10, 'ATIVO')");
        AddSale(sale, "ORÇAMENTO");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, UNIDADE, "
             "VENDAITEM_TOTALENTREGUE, COD_FUNCIONARIO, INICIO) VALUES (?, 1, 50, 'AREIA', ?, 'M3', ?, 7, ?)",
             {sale, qtde, delivered, kDeliveryWhen});
    }
    void AddReceivable(int key, int sale, int item)
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, VL_PARCELA) VALUES (?, ?, ?, 10)",
             {key, sale, item});
    }
    DeliveryR::TEntry Entry(const QString& os, const QString& number, const QString& quantity = QString())
    {
        DeliveryR::TEntry e;
        e.Inicio = kDeliveryWhen;
        e.Os = os;
        e.Cacamba = number;
        e.Quantidade = quantity;
        // Typed in small letters on purpose: the stored row is expected in capitals.
        e.EntreguePara = "maria";
        return e;
    }
    // Opens the item anew on each call, so a second part sees what the first one left. Questions
    // are answered with yes. A failed check is reported but does not stop the save, so its message
    // is the first one to read.
    DeliveryR::TSaved Deliver(int sale, int item, const DeliveryR::TEntry& e)
    {
        const DeliveryR::TOpening o = DeliveryR::Open(db(), sale, item);
        const DeliveryR::TCheck c = DeliveryR::Validate(db(), o, e, kDeliveryWhen, [](const QString&) { return true; });
        EXPECT_TRUE(c.Ok) << c.Message.toStdString();
        return DeliveryR::Save(db(), o, e, 1, kDeliveryWhen);
    }
    QString Occupied(int number)
    {
        return Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO = ?", {number}).toString();
    }
};

TEST(DeliveryTexts, FormColumnRemainingAndTenThousandths)
{
    EXPECT_EQ(DeliveryR::SplitForm("1234A"), qMakePair(QString("1234"), QString("A")));
    EXPECT_EQ(DeliveryR::SplitForm(""), qMakePair(QString(), QString()));
    // The dot in the stored text is a decimal point, so "2.500 M3" is two and a half and not two
    // thousand five hundred. It is shown with a comma and three decimals.
    const DeliveryR::TRemaining r = DeliveryR::RemainingOf("2.500 M3");
    EXPECT_EQ(r.Shown, "2,500");
    EXPECT_EQ(r.Unit, "M3");
    EXPECT_DOUBLE_EQ(r.Value, 2.5);
    EXPECT_EQ(DeliveryR::ThreeDigits(7), "007");
    // The comparison works in ten-thousandths: 1,00004 exceeds 1 by less than one and passes,
    // while 1,0001 exceeds it by a whole one and is refused.
    const struct {
        double typed, remaining;
        bool above;
    } cases[] = {{4.5, 4.0, true}, {4.0, 4.0, false}, {1.00004, 1.0, false}, {1.0001, 1.0, true}, {0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DeliveryR::QuantityAboveRemaining(c.typed, c.remaining), c.above) << c.typed << " " << c.remaining;
    EXPECT_EQ(*DeliveryR::TypedQuantity("2,5"), 2.5);
    // Text that is not a number gives an empty optional, so callers must test it before reading
    // the value.
    EXPECT_FALSE(DeliveryR::TypedQuantity("x").has_value());
}

TEST_F(Delivery, GoodsInTwoPartsCloseTheItemTheSaleAndTheStock)
{
    AddGoods(1, 4);
    DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
    EXPECT_EQ(o.Layout, DeliveryR::TLayout::Quantity);
    // For goods, DiasLocacao holds the quantity still to deliver with its unit, not days.
    EXPECT_EQ(DeliveryR::RemainingOf(o.Row.DiasLocacao).Shown, "4,000");
    DeliveryR::TSaved s = Deliver(1, 1, Entry("100", "", "2,5"));
    EXPECT_TRUE(s.Saved);
    EXPECT_FALSE(s.Complete || s.ProductDelivered || s.ZeroTotal);
    EXPECT_EQ(Rows("SELECT ENTREGAPARC_QTDE, OS, COD_FUNCIONARIO, ENTREGAPARC_ENTREGUEPARA FROM CAD_ENTREGAPARC"),
              QStringList{"2,5 | 100 | 7 | MARIA"});
    // After a part the item stays open: the total grows to 2,5, the end stays empty and the driver
    // is cleared, shown here as -1.
    EXPECT_EQ(Rows("SELECT VENDAITEM_TOTALENTREGUE, COALESCE(COD_FUNCIONARIO, -1), COALESCE(FIM, '') FROM VENDAITEM"),
              QStringList{"2,5 | -1 | "});
    // A fresh Open gives 4 - 2,5 = 1,5 still to deliver.
    EXPECT_EQ(DeliveryR::RemainingOf(DeliveryR::Open(db(), 1, 1).Row.DiasLocacao).Shown, "1,500");

    s = Deliver(1, 1, Entry("100", "", "1,5"));
    EXPECT_TRUE(s.Complete);
    // Still one row: the delivery that completes the item writes no part of its own.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 1);
    EXPECT_EQ(Rows("SELECT CAST(FIM AS DATE) FROM VENDAITEM"), QStringList{"10/03/2026"});
    EXPECT_EQ(Rows("SELECT STATUS_NOTA, BO_ORCAMENTO, NF, USUARIO_ENCERROU FROM VENDA"),
              QStringList{"VENDA | N | 1 | 1"});
    // The stock has fallen by the full 4 and not just by the last 1,5.
    EXPECT_DOUBLE_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 50").toDouble(), 6.0);
}

TEST_F(Delivery, ARemainderBelowATenThousandthIsACompleteDelivery)
{
    AddGoods(1, 1.00004);
    // 1,00004 - 1,0000 leaves 0,00004, less than a ten-thousandth, so the item must not stay open
    // for it.
    const DeliveryR::TSaved s = Deliver(1, 1, Entry("100", "", "1,0000"));
    EXPECT_TRUE(s.Complete);
    EXPECT_FALSE(Value("SELECT FIM FROM VENDAITEM").isNull());
}

TEST_F(Delivery, UnitsFollowTheOccupancyRule)
{
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = 12");
    AddContainer(1, 1, 12);
    AddReceivable(1, 1, 1);
    // The item had unit 12 and is delivered with 15, so 12 has to be freed and 15 taken in the
    // same save.
    Deliver(1, 1, Entry("100", "15"));
    EXPECT_EQ(Occupied(12), "N");
    EXPECT_EQ(Occupied(15), "S");
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, SERVICO, VENDAITEM_NR_CACAMBA, VENDAITEM_OS FROM VENDAITEM"),
              QStringList{"115 | 015 | 15 | 100"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE HORA_ENTREGOU = INICIO").toInt(), 1);
    // The receivable's description follows the item's new unit.
    EXPECT_EQ(Rows("SELECT DESCRICAO FROM RECEBER"), QStringList{"015"});

    // Confirmed again with the unit it has: occupied, nothing freed, no availability question.
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE PROD_APTO = 15");
    const DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
    int asked = 0;
    // Unit 15 is marked occupied, so a question would be asked if the item's own unit were not
    // exempt. The callback answers no, which would also fail the check.
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = 15");
    EXPECT_TRUE(DeliveryR::Validate(db(), o, Entry("100", "15"), kDeliveryWhen, [&](const QString&) {
                    ++asked;
                    return false;
                }).Ok);
    EXPECT_EQ(asked, 0);
    // Set back to free before saving, so the "S" read afterwards can only come from Save.
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE PROD_APTO = 15");
    DeliveryR::Save(db(), o, Entry("100", "15"), 1, kDeliveryWhen);
    EXPECT_EQ(Occupied(15), "S");
    EXPECT_EQ(Occupied(12), "N");

    // Another rental's unit is asked about; "Não" stops.
    const DeliveryR::TCheck busy =
        DeliveryR::Validate(db(), o, Entry("100", "99"), kDeliveryWhen, [&](const QString& q) {
            EXPECT_EQ(q, "Caçamba não disponível! Deseja continuar?");
            return false;
        });
    EXPECT_FALSE(busy.Ok);
    EXPECT_EQ(busy.Focus, DeliveryR::TFocus::Cacamba);
}

TEST_F(Delivery, APairIsCheckedBeforeAnythingIsWrittenAndDatedInOneStatement)
{
    // Both items carry pair code 40, which is how Open finds the second one.
    AddContainer(1, 1, 0, 40);
    AddContainer(1, 2, 0, 40);
    AddReceivable(1, 1, 1);
    AddReceivable(2, 1, 2);
    const DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
    ASSERT_TRUE(o.Second.has_value());
    EXPECT_EQ(o.Second->Item, 2);
    auto yes = [](const QString&) { return true; };
    DeliveryR::TEntry e = Entry("100", "12");
    e.SecondShown = true;
    e.Os2 = "101";
    // The rest of the entry is valid, so each refusal comes from the second number alone: empty,
    // equal to the first, or without a unit. The callback says yes throughout, yet 77 is still
    // refused: the second container gets a plain message where the first gets a question.
    const struct {
        QString second, message;
    } refused[] = {{"", "Favor informar o número da Caçamba!"},
                   {"12", "As caçambas não podem ter mesmo número!"},
                   {"77", "Caçamba não disponível!"}};
    for (const auto& c : refused) {
        e.Cacamba2 = c.second;
        const DeliveryR::TCheck check = DeliveryR::Validate(db(), o, e, kDeliveryWhen, yes);
        EXPECT_FALSE(check.Ok);
        EXPECT_EQ(check.Message, c.message) << c.second.toStdString();
    }
    // No item has a delivery time, so the refused checks wrote none.
    EXPECT_TRUE(Value("SELECT MAX(HORA_ENTREGOU) FROM VENDAITEM").isNull());

    e.Cacamba2 = "15";
    ASSERT_TRUE(DeliveryR::Validate(db(), o, e, kDeliveryWhen, yes).Ok);
    DeliveryR::Save(db(), o, e, 1, kDeliveryWhen);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, COD_PRODUTO, SERVICO, VENDAITEM_OS, CAST(HORA_ENTREGOU AS DATE) FROM "
                   "VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 112 | 012 | 100 | 10/03/2026", "2 | 115 | 015 | 101 | 10/03/2026"}));
    // Both descriptions change, but only the second item's receivable gets its form number, 101;
    // the first one's NF stays empty.
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, DESCRICAO, COALESCE(NF, '') FROM RECEBER ORDER BY 1"),
              (QStringList{"1 | 012 | ", "2 | 015 | 101"}));
    EXPECT_EQ(Occupied(12), "S");
    EXPECT_EQ(Occupied(15), "S");
}

TEST_F(Delivery, ASwapPicksUpTheReplacedItemOrPair)
{
    AddContainer(5, 1, 16, 40);
    AddContainer(5, 2, 15, 40);
    AddContainer(6, 1, 12);
    AddContainer(1, 1);
    // The new item names the pair it replaces by the pair's code, which sale 5's two items share.
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_COMBINADA = 40 WHERE NOTA_FISCAL = 1");
    Deliver(1, 1, Entry("300", "12"));
    // Both halves are picked up with the delivery's date, form number and driver. With no unit
    // left out, sale 5 is closed as "VENDA".
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, CAST(VENDAITEM_DT_RETIRADA AS DATE), VENDAITEM_OSRETIRADA, COD_FUNCIONARIO2 "
                   "FROM VENDAITEM WHERE NOTA_FISCAL = 5 ORDER BY 1"),
              (QStringList{"1 | 10/03/2026 | 300 | 7", "2 | 10/03/2026 | 300 | 7"}));
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 5").toString(), "VENDA");

    AddContainer(2, 1);
    // A single item is referred to by its sale and item codes instead of a pair code.
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_NOTAFISCAL = 6, VENDAITEM_REF_COD_VENDAITEM = 1 WHERE NOTA_FISCAL = 2");
    Deliver(2, 1, Entry("301", "15"));
    // Here only the pick-up date is written. The form number and the driver stay empty, shown as
    // 0, and the sale remains "ORÇAMENTO".
    EXPECT_EQ(Rows("SELECT CAST(VENDAITEM_DT_RETIRADA AS DATE), COALESCE(VENDAITEM_OSRETIRADA, 0), "
                   "COALESCE(COD_FUNCIONARIO2, 0) FROM VENDAITEM WHERE NOTA_FISCAL = 6"),
              QStringList{"10/03/2026 | 0 | 0"});
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 6").toString(), "ORÇAMENTO");
}

TEST_F(Delivery, FormNumberChecks)
{
    AddContainer(1, 1);
    const DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
    auto yes = [](const QString&) { return true; };
    // Without blocks the control is off: nothing stops on it.
    EXPECT_FALSE(ControleOSRules::ControlInForce(db()));
    EXPECT_TRUE(DeliveryR::Validate(db(), o, Entry("100", "12"), kDeliveryWhen, yes).Ok);
    // An empty form number is refused even while the control is off.
    EXPECT_EQ(DeliveryR::Validate(db(), o, Entry("", "12"), kDeliveryWhen, yes).Message,
              "Favor informar o número da OS!");
    DeliveryR::TEntry future = Entry("100", "12");
    // One minute after "now" is enough for the date to be refused.
    future.Inicio = kDeliveryWhen.addSecs(60);
    EXPECT_EQ(DeliveryR::Validate(db(), o, future, kDeliveryWhen, yes).Focus, DeliveryR::TFocus::Date);

    // The first block puts the control in force. From here a number outside 200 to 210, such as
    // 100, counts as not registered.
    ASSERT_GT(AddFormBlock(200, 210), 0);
    DeliveryR::TPanel outside = DeliveryR::LookupFirst(db(), "100", "", 1);
    EXPECT_TRUE(outside.NotRegistered);
    DeliveryR::TEntry e = Entry("100", "12");
    // The caller carries the lookup's result into the entry, and Validate refuses the number on
    // that flag.
    e.Panel1NotRegistered = outside.NotRegistered;
    EXPECT_EQ(DeliveryR::Validate(db(), o, e, kDeliveryWhen, yes).Message, "Favor informar uma OS disponível!");

    Exec("UPDATE CAD_CONTROLEOSITEM SET CONTROLEOSITEM_JUSTIFICATIVA = 'RASURADA' WHERE CONTROLEOSITEM_OS = 201");
    const DeliveryR::TPanel justified = DeliveryR::LookupFirst(db(), "201", "", 1);
    EXPECT_EQ(justified.Justification, "RASURADA");
    // The person responsible is the driver the block was given to.
    EXPECT_EQ(justified.Line2, "Responsável: MOTORISTA");
    EXPECT_TRUE(justified.Line1.endsWith("Início: 000200 Fim: 000210")) << justified.Line1.toStdString();

    // Number 202 is used twice: by this machine rental with employee 8 and by sale 9 with driver
    // 7. The panel names OUTRO, so the machine rental is the one it shows.
    Exec("INSERT INTO CAD_LOCACAO (LOCACAO_CODIGO, LOCACAO_OS, LOCACAO_OSNUMERO) VALUES (1, '202', 202)");
    Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO, COD_FUNCIONARIO) VALUES (1, 1, 8)");
    AddContainer(9, 1, 16);
    Exec("UPDATE VENDAITEM SET VENDAITEM_OS = 202 WHERE NOTA_FISCAL = 9");
    const DeliveryR::TPanel machine = DeliveryR::LookupFirst(db(), "202", "", 1);
    EXPECT_TRUE(machine.MachineRental);
    EXPECT_EQ(machine.Line1, "Utilizada por OUTRO");
    EXPECT_EQ(DeliveryR::Uses(db(), 202, "", 1).size(), 2);
    // Asked on behalf of sale 9, its own use is left out and only the machine rental remains.
    EXPECT_TRUE(DeliveryR::Uses(db(), 202, "", 9).size() == 1);
    EXPECT_TRUE(DeliveryR::Uses(db(), 202, "B", 1).isEmpty()); // another series
}

TEST_F(Delivery, ASecondNumberOfADeletedSaleIsNotReported)
{
    AddContainer(1, 1, 0, 40);
    AddContainer(1, 2, 0, 40);
    AddSale(3, "ORÇAMENTO", "S");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS) VALUES (3, 1, 101)");
    // The number is on sale 3, which is marked as deleted, so it does not count as taken until the
    // mark is removed below.
    EXPECT_FALSE(DeliveryR::FormOnOtherItem(db(), 101, "", 1, 1));
    Exec("UPDATE VENDA SET EXCLUIDO = NULL WHERE NOTA_FISCAL = 3");
    EXPECT_TRUE(DeliveryR::FormOnOtherItem(db(), 101, "", 1, 1));
    // A typed letter narrows the search to that series.
    EXPECT_FALSE(DeliveryR::FormOnOtherItem(db(), 101, "B", 1, 1));
    Exec("UPDATE VENDAITEM SET VENDAITEM_LETRA = 'B' WHERE NOTA_FISCAL = 3");
    // The small "b" finds the stored "B", so the letter's case does not matter.
    EXPECT_TRUE(DeliveryR::FormOnOtherItem(db(), 101, "b", 1, 1));
}

TEST_F(Delivery, ZeroTotalGoodsSetBothBrowserFlags)
{
    AddGoods(1, 2);
    Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 0");
    // All 2 are delivered at once, because a part alone leaves both flags unset.
    const DeliveryR::TSaved s = Deliver(1, 1, Entry("100", "", "2"));
    EXPECT_TRUE(s.ZeroTotal);
    EXPECT_TRUE(s.ProductDelivered);
}

TEST_F(Delivery, AFaultAfterTheUnitsLeavesEveryRowAsItWas)
{
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = 12");
    AddContainer(1, 1, 12);
    AddReceivable(1, 1, 1);
    // The fault strikes when the sale gets its closing user, after the units have been changed.
    // Whatever was written by then has to be undone with it.
    FaultOnUpdate("DELIVERY_FAULT", "VENDA", "NEW.USUARIO_ENCERROU IS NOT NULL");
    // Whole rows are kept before the save, so a change in a column that no other test names would
    // show too.
    const QStringList item = Rows("SELECT * FROM VENDAITEM");
    const QStringList units = Rows("SELECT COD_PRODUTO, PROD_APTO_OCUPADO FROM PRODUTOS ORDER BY 1");
    const QStringList receivables = Rows("SELECT * FROM RECEBER");
    const QStringList sale = Rows("SELECT * FROM VENDA");
    const DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
    EXPECT_ANY_THROW(DeliveryR::Save(db(), o, Entry("100", "15"), 1, kDeliveryWhen));
    EXPECT_EQ(Rows("SELECT * FROM VENDAITEM"), item);
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, PROD_APTO_OCUPADO FROM PRODUTOS ORDER BY 1"), units);
    EXPECT_EQ(Rows("SELECT * FROM RECEBER"), receivables);
    EXPECT_EQ(Rows("SELECT * FROM VENDA"), sale);
}

TEST_F(Delivery, AnItemAnotherStationRemovedIsAConflictAndNothingMoves)
{
    // The screen read the item; another station removes it before the save.
    const struct {
        const char* name;
        bool goods;
    } cases[] = {{"goods delivered in full", true}, {"a container placed", false}};
    for (const auto& c : cases) {
        // Both cases share one database, so each starts from empty tables. Product 50 goes as
        // well, because AddGoods inserts it again.
        Exec("DELETE FROM RECEBER");
        Exec("DELETE FROM VENDAITEM");
        Exec("DELETE FROM VENDA");
        Exec("DELETE FROM PRODUTOS WHERE COD_PRODUTO = 50");
        if (c.goods) AddGoods(1, 4);
        else AddContainer(1, 1);
        AddReceivable(1, 1, 1);
        // The opening keeps the item as it was read, so Save still works from a row that the next
        // statement removes.
        const DeliveryR::TOpening o = DeliveryR::Open(db(), 1, 1);
        Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 1 AND COD_VENDAITEM = 1");
        // Taken after the removal, so a later difference can only come from Save. It covers the
        // sale, the receivable, the stock and the occupancy.
        const QStringList before = Rows("SELECT * FROM VENDA") + Rows("SELECT * FROM RECEBER") +
                                   Rows("SELECT COD_PRODUTO, QT_ESTOQUE, PROD_APTO_OCUPADO FROM PRODUTOS ORDER BY 1");
        // The 4 is the full quantity, so the goods case takes the path that would close the item
        // and lower the stock. The container case would take unit 15.
        EXPECT_THROW(DeliveryR::Save(db(), o, c.goods ? Entry("100", "", "4") : Entry("100", "15"), 1, kDeliveryWhen),
                     EUpdateConflict)
            << c.name;
        EXPECT_EQ(Rows("SELECT * FROM VENDA") + Rows("SELECT * FROM RECEBER") +
                      Rows("SELECT COD_PRODUTO, QT_ESTOQUE, PROD_APTO_OCUPADO FROM PRODUTOS ORDER BY 1"),
                  before)
            << c.name;
        // No part may be left behind for an item that no longer exists.
        EXPECT_EQ(Rows("SELECT * FROM CAD_ENTREGAPARC"), QStringList{}) << c.name;
    }
}

} // namespace
