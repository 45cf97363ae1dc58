// The paper form-number control on a real database: series kept apart, closed blocks, the overlap
// of blocks, the fill of missing numbers, a use registered and the rental that carries a number.

#include "StaysFixture.h"
#include "services/stays/ControleOSRules.h"

namespace {

using ControleOSRules::TBlock;

class FormNumbers : public StaysTest {
protected:
    int Save(int first, int last, const QString& letter, int driver = -1, const QDateTime& end = QDateTime())
    {
        TBlock b;
        b.First = first;
        b.Last = last;
        b.Letter = letter;
        b.Employee = driver;
        b.End = end;
        QString message;
        EXPECT_TRUE(ControleOSRules::SaveBlock(db(), b, message)) << message.toStdString();
        return b.Code;
    }
    int RowCount(int block)
    {
        return Value("SELECT COUNT(*) FROM CAD_CONTROLEOSITEM WHERE CONTROLEOS_CODIGO = ?", {block}).toInt();
    }
};

TEST_F(FormNumbers, SeriesWithoutLetterAndWithLetterAreDifferentForms)
{
    EXPECT_FALSE(ControleOSRules::ControlInForce(db()));
    AddEmployee(3, "PEDRO");
    const int plain = Save(100, 200, "", 3);
    const int lettered = Save(100, 200, "b");
    EXPECT_EQ(plain, 1); // the first block still gets 1
    EXPECT_TRUE(ControleOSRules::ControlInForce(db()));
    EXPECT_EQ(Value("SELECT CONTROLEOS_LETRA FROM CAD_CONTROLEOS WHERE CONTROLEOS_CODIGO = ?", {lettered}).toString(),
              "B");
    EXPECT_EQ(
        Rows("SELECT CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, COALESCE(CONTROLEOSITEM_LETRA, '-') "
             "FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 150 ORDER BY 1"),
        (QStringList{"1 | 150 | 150 | -", "2 | 150 | 150 | B"}));

    const struct {
        const char* letter;
        int block;
    } cases[] = {{"", plain}, {"B", lettered}, {" b ", lettered}};
    for (const auto& c : cases) {
        const auto open = ControleOSRules::OpenBlock(db(), 150, c.letter);
        ASSERT_TRUE(open) << c.letter;
        EXPECT_EQ(open->Code, c.block) << c.letter;
        const auto row = ControleOSRules::RegisteredNumber(db(), 150, c.letter);
        ASSERT_TRUE(row) << c.letter;
        EXPECT_EQ(row->Block, c.block) << c.letter;
        EXPECT_TRUE(row->Available());
    }
    EXPECT_EQ(ControleOSRules::RegisteredNumber(db(), 150, "")->Of.EmployeeName, "PEDRO");
    EXPECT_EQ(ControleOSRules::NumberText(150), "000150");
    EXPECT_FALSE(ControleOSRules::OpenBlock(db(), 150, "C"));
    EXPECT_FALSE(ControleOSRules::OpenBlock(db(), 201, ""));
    // A letter stored empty counts as no letter as a null one does.
    Exec("UPDATE CAD_CONTROLEOS SET CONTROLEOS_LETRA = '' WHERE CONTROLEOS_CODIGO = ?", {plain});
    EXPECT_EQ(ControleOSRules::OpenBlock(db(), 150, "")->Code, plain);
}

TEST_F(FormNumbers, BlockWithEndDayNoLongerAnswersTheOpenBlockLookup)
{
    const int block = Save(1, 10, "A");
    ASSERT_TRUE(ControleOSRules::OpenBlock(db(), 5, "A"));
    auto b = *ControleOSRules::LoadBlock(db(), block);
    b.End = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
    QString message;
    ASSERT_TRUE(ControleOSRules::SaveBlock(db(), b, message));
    EXPECT_FALSE(ControleOSRules::OpenBlock(db(), 5, "A"));
    EXPECT_EQ(RowCount(block), 10); // its rows stay
    EXPECT_TRUE(ControleOSRules::RegisteredNumber(db(), 5, "A"));
}

TEST_F(FormNumbers, OverlappingBlocksOfOneSeriesAreRefused)
{
    Save(150, 200, "A");
    const struct {
        int first, last;
        const char* letter;
        bool accepted;
    } cases[] = {
        {100, 300, "A", false}, // encloses the block: refused, not as written
        {190, 250, "A", false}, {120, 150, "A", false}, {201, 300, "A", true},
        {150, 200, "B", true},  {301, 400, "", true},
    };
    for (const auto& c : cases) {
        TBlock b;
        b.First = c.first;
        b.Last = c.last;
        b.Letter = c.letter;
        QString message;
        EXPECT_EQ(ControleOSRules::SaveBlock(db(), b, message), c.accepted) << c.first << ".." << c.last << c.letter;
        EXPECT_EQ(message, c.accepted ? QString() : ControleOSRules::kOverlap);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOS").toInt(), 4);
    // A block changed within its own range does not overlap itself.
    EXPECT_FALSE(ControleOSRules::Overlaps(db(), 150, 200, "A", 1));
    EXPECT_TRUE(ControleOSRules::Overlaps(db(), 150, 200, "A", 0));
}

TEST_F(FormNumbers, MissingNumbersAreFilledAndRowsOutsideKept)
{
    const int block = Save(1, 50, "");
    EXPECT_EQ(RowCount(block), 50);
    Exec("UPDATE CAD_CONTROLEOSITEM SET CONTROLEOSITEM_JUSTIFICATIVA = 'EXTRAVIADA', COD_CLIENTE = 1 WHERE "
         "CONTROLEOSITEM_CODIGO = 5");
    auto b = *ControleOSRules::LoadBlock(db(), block);
    b.Last = 60;
    QString message;
    ASSERT_TRUE(ControleOSRules::SaveBlock(db(), b, message));
    EXPECT_EQ(Rows("SELECT COUNT(*), MIN(CONTROLEOSITEM_CODIGO), MAX(CONTROLEOSITEM_CODIGO) FROM CAD_CONTROLEOSITEM "
                   "WHERE CONTROLEOSITEM_CODIGO > 50"),
              QStringList{"10 | 51 | 60"});
    EXPECT_EQ(RowCount(block), 60);
    EXPECT_EQ(
        Rows(
            "SELECT CONTROLEOSITEM_JUSTIFICATIVA, COD_CLIENTE FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_CODIGO = 5"),
        QStringList{"EXTRAVIADA | 1"});
    EXPECT_EQ(ControleOSRules::FillMissingNumbers(db(), block), 0);
    // A gap inside the range is filled whatever the rows around it hold.
    Exec("DELETE FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_CODIGO = 20");
    EXPECT_EQ(ControleOSRules::FillMissingNumbers(db(), block), 1);
    b.Last = 40;
    ASSERT_TRUE(ControleOSRules::SaveBlock(db(), b, message));
    EXPECT_EQ(RowCount(block), 60); // the rows outside a shortened range stay
    // A first number above the last makes no rows.
    EXPECT_EQ(RowCount(Save(900, 800, "Z")), 0);
}

TEST_F(FormNumbers, UseRegisteredWritesCustomerEmployeeRentalAndMoment)
{
    const int block = Save(1, 20, "");
    const QDateTime when(QDate(2026, 6, 2), QTime(9, 30));
    ASSERT_TRUE(ControleOSRules::RegisterUse(db(), block, 10, {7, 3, 900, when}));
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, COD_FUNCIONARIO, NF, CAST(DT_VENDA AS VARCHAR(24)) FROM CAD_CONTROLEOSITEM "
                   "WHERE CONTROLEOS_CODIGO = 1 AND CONTROLEOSITEM_CODIGO = 10"),
              QStringList{"7 | 3 | 900 | 2026-06-02 09:30:00.0000"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTROLEOSITEM WHERE COD_CLIENTE IS NOT NULL").toInt(), 1);
    const auto row = ControleOSRules::RegisteredNumber(db(), 10, "");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->InUse());
    EXPECT_FALSE(row->Available());
    EXPECT_FALSE(ControleOSRules::RegisterUse(db(), block, 21, {7, 3, 900, when}));

    // Through the main data module's live query, pointed at the row by block and number.
    TQuery live(&db());
    live.SQL.SetText(ControleOSRules::NumberRowStatement().join("\n"));
    live.RequestLive = true;
    ASSERT_TRUE(ControleOSRules::OpenNumberRow(live, block, 11));
    ControleOSRules::RegisterUse(live, {8, 4, 901, when});
    EXPECT_EQ(Value("SELECT NF FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_CODIGO = 11").toInt(), 901);
}

TEST_F(FormNumbers, UseDisplayFindsDeliveryPickupAndMachineRentalAlsoWithoutLetter)
{
    AddCustomer(1, "CONSTRUTORA");
    AddCustomer(2, "OBRA");
    AddSale(50, "ORÇAMENTO", QVariant(), 1);
    AddSale(51, "ORÇAMENTO", "S", 2); // deleted: counts nowhere
    const QDateTime start(QDate(2026, 7, 1), QTime(8, 0)), end(QDate(2026, 7, 8), QTime(8, 0));
    // The delivery form 300 without letter (stored null) and the pickup form 301 (stored empty).
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, VENDAITEM_LETRA, VENDAITEM_OSRETIRADA, "
         "VENDAITEM_LETRARETIRADA, "
         "INICIO, FIM, COD_FUNCIONARIO, COD_FUNCIONARIO2) VALUES (50, 1, 300, NULL, 301, '', ?, ?, 3, 4)",
         {start, end});
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (51, 1, 302, NULL)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (50, 2, 310, 'A')");
    Exec("INSERT INTO CAD_LOCACAO (LOCACAO_OS, LOCACAO_OSNUMERO, LOCACAO_OSLETRA, COD_CLIENTE, LOCACAO_DATA) VALUES "
         "('303', 303, NULL, 2, ?)",
         {start});
    Exec("INSERT INTO CAD_LOCACAO (LOCACAO_OS, LOCACAO_OSNUMERO, LOCACAO_OSLETRA, COD_CLIENTE) VALUES ('303P', 303, "
         "'P', 1)");

    using U = ControleOSRules::TRentalUse;
    const struct {
        int number;
        const char* letter;
        bool found;
        U::TKind kind;
        int customer;
        const char* delivery;
    } cases[] = {
        {300, "", true, U::Delivery, 1, "300"},        {301, "", true, U::Pickup, 1, "300"},
        {302, "", false, U::Delivery, 0, ""},          {303, "", true, U::MachineRental, 2, "303"},
        {303, "P", true, U::MachineRental, 1, "303P"}, {310, "A", true, U::Delivery, 1, "310A"},
        {310, "", false, U::Delivery, 0, ""},
    };
    for (const auto& c : cases) {
        const auto use = ControleOSRules::UseInRentalData(db(), c.number, c.letter, 9);
        ASSERT_EQ(bool(use), c.found) << c.number << c.letter;
        if (!use) continue;
        EXPECT_EQ(use->Kind, c.kind) << c.number << c.letter;
        EXPECT_EQ(use->Customer.toInt(), c.customer) << c.number << c.letter;
        EXPECT_EQ(use->DeliveryNumber, c.delivery) << c.number << c.letter;
    }
    const auto pickup = ControleOSRules::UseInRentalData(db(), 301, "", 9);
    EXPECT_EQ(pickup->PickupNumber, "301");
    EXPECT_EQ(pickup->Start, start);
    EXPECT_EQ(pickup->End, end);
    EXPECT_EQ(pickup->DeliveryDriver.toInt(), 3);
    EXPECT_EQ(pickup->PickupDriver.toInt(), 4);
    const auto machine = ControleOSRules::UseInRentalData(db(), 303, "", 9);
    EXPECT_EQ(machine->DeliveryDriver.toInt(), 9); // the block's driver
    EXPECT_EQ(machine->Start, start);
    EXPECT_TRUE(machine->PickupNumber.isEmpty());
}

} // namespace
