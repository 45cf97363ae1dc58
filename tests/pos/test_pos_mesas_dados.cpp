// The point of sale's steps on its sale row without the screen: the numbers stored with the row's
// own changes, the marks of an edit, the kind of sale with its discard, the store that keeps the
// datasets open, the identified bill and the service number; and where a focus step lands.

#include "platform/data/DBTables.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosRungLine.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesFoco.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace MDados = cadVendaMercadoMesasDados;
namespace Tela = cadVendaMercadoDadosTela;
namespace RFoco = cadVendaMercadoRules;

namespace {

// gtest builds a new fixture for each test, so the station is set up again and the key counter
// starts over at 2000. The tests work on one VENDA row at a time: Open inserts it and narrows the
// sale dataset to it, the step under test changes it, and the checks compare the dataset with what
// Stored reads by SQL. The difference between the two shows whether a change is still pending or
// already in the database.
class PosSaleRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.WriteConfig({"NR_CAIXA=1"});
        // Customer 7 is put on a sale for ParkRow and 33 is identified on a bill. The merge test
        // uses 77, which gets no row here.
        for (const auto& [code, name] : {std::pair{7, "ANA"}, {33, "DORA"}})
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, 'ATIVO')", {code, name});
        st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (4, 'CENTRO')");
        // NewSaleTable hands over a raw pointer, and reset makes the fixture its owner.
        sale.reset(cadVendaMercadoDados::NewSaleTable(&Db()));
        items = std::make_unique<TTable>(&Db());
        items->TableName = "VENDAITEM";
    }
    void TearDown() override
    {
        // A test may end, or fail, with the row still in edit. The change is dropped before the
        // table goes; Active is asked first so that a table no test opened is left alone.
        if (sale->Active() && sale->State() != dsBrowse) sale->Cancel();
        items.reset();
        sale.reset();
    }
    TDatabase& Db() { return *st.db->Database(); }
    // An open sale, shown in the row as the screen shows it.
    int Open(const QVariant& table, double total, const QVariant& kind = "B")
    {
        // The key is counted up before use, so the first sale is 2001. Keys stay positive, which
        // is why the filter NOTA_FISCAL=-5 in the tests below finds no sale.
        const int key = ++next;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_MESA, TOTAL_LIQUIDO, BO_ORCAMENTO, ECF_CODIGO, VENDA_ENTREGAR) "
                "VALUES (?, ?, ?, '', 1, ?)",
                {key, table, total, kind});
        // The dataset is closed before the filter moves to the new key and opened after it, so it
        // holds the inserted row and no longer the previous sale.
        sale->Close();
        sale->SetFilter("NOTA_FISCAL=" + QString::number(key));
        sale->SetFiltered(true);
        sale->Open();
        return key;
    }
    // Reads past the dataset, straight from the table, for the sale opened last. After a second
    // Open it therefore answers for the new sale, and before the first Open there is no row to
    // find. The column name is spliced into the text because SQL cannot bind a name as a
    // parameter; the key is bound.
    QVariant Stored(const char* column)
    {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(QLatin1String(column)),
                        {next});
    }

    // Declared before the tables so that it is destroyed after them: they are built on its
    // database.
    TStation st;
    std::unique_ptr<TTable> sale, items;
    // Key of the sale opened last, shared by Open, Stored and the tests' own UPDATE statements.
    int next = 2000;
};

// The numbers are written by their routines: the row's own change is stored before, and the row
// shows the number afterwards without a change of its own pending.
TEST_F(PosSaleRowTest, NumbersKeepTheRowsOwnChangeAndShowTheNumber)
{
    Open(QVariant(), 10);
    PosHeaderWriter::Write(*sale, {{"NOTA_IDENTIFICACAO", "ANA"}});
    // The name written just above is still pending in the row here. ParkSale has to store it
    // before it reads the row again for the number, or the name would be lost; the checks below
    // look for both. With no parked bill in the database the number is -1.
    EXPECT_EQ(MDados::ParkSale(Db(), *sale, next, true, {}), -1);
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_EQ(sale->FieldByName("NOTA_MESA")->AsInteger(), -1);
    EXPECT_EQ(Stored("NOTA_MESA").toInt(), -1);
    EXPECT_EQ(Stored("NOTA_IDENTIFICACAO").toString(), "ANA");

    // From here on Stored reads this second sale, not the parked one.
    Open(QVariant(), 10, "S");
    PosHeaderWriter::Write(*sale, {{"VENDA_ENTREGAR_PARA", "RUA A"}});
    const auto n = MDados::NumberDelivery(Db(), *sale, next, false, {});
    // 500 is the first delivery number. It is also the first number that KindOnEdit, tested
    // further down, no longer takes for a table.
    EXPECT_EQ(n.Number, 500);
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_EQ(sale->FieldByName("NOTA_MESA")->AsInteger(), 500);
    EXPECT_EQ(Stored("NOTA_MESA").toInt(), 500);
    EXPECT_EQ(Stored("VENDA_ENTREGAR_PARA").toString(), "RUA A");

    // What the parking reads of the row.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 7 WHERE NOTA_FISCAL = ?", {next});
    // The UPDATE went round the dataset, so the row must be read again before ParkRow can see
    // customer 7. HasTable is true because NumberDelivery left 500 in NOTA_MESA.
    sale->Refresh();
    const auto in = MDados::ParkRow(*sale);
    EXPECT_DOUBLE_EQ(in.Total, 10.0);
    EXPECT_TRUE(in.HasTable);
    EXPECT_EQ(in.Customer, 7);
}

// Sales start at table 30, so the step alone decides the outcome: TypedNumber takes the 12 that
// was typed, NoNumber empties the field although 12 was typed, and KeepNumber leaves 30 in spite
// of it. NextNumber gives -1 because the two sales before it ended with 12 and with null, so no
// negative number is taken yet.
TEST_F(PosSaleRowTest, TheParkingStepLeavesItsNumberInTheRow)
{
    using P = cadVendaMercadoPlanos::TPark;
    const struct {
        P step;
        const char* typed;
        QVariant expected;
    } cases[] = {
        {P::TypedNumber, "12", 12},
        {P::NoNumber, "12", QVariant()},
        {P::NextNumber, "", -1},
        {P::KeepNumber, "12", 30},
    };
    for (const auto& c : cases) {
        Open(30, 10);
        cadVendaMercadoPlanos::TParkInput in = MDados::ParkRow(*sale);
        // ParkRow fills the input from the row; the typed text and the visible field belong to the
        // screen, so they are set by hand.
        in.TableText = c.typed;
        in.TableFieldVisible = true;
        MDados::StorePark(Db(), *sale, c.step, in, {});
        EXPECT_EQ(sale->State(), dsBrowse) << int(c.step);
        // The stored value and the one in the dataset must agree. Null is compared on its own
        // because toInt turns a null into 0, and a stored 0 would otherwise pass for an emptied
        // number.
        for (const QVariant& shown : {Stored("NOTA_MESA"), sale->FieldByName("NOTA_MESA")->Value()}) {
            EXPECT_EQ(shown.isNull(), c.expected.isNull()) << int(c.step);
            EXPECT_EQ(shown.toInt(), c.expected.toInt()) << int(c.step);
        }
    }
}

TEST_F(PosSaleRowTest, TheRowIsReadAgainAsTheDatabaseHoldsItAndAHeldStoreIsCommitted)
{
    const int first = Open(5, 10);
    // The second sale moves the filter away from the first, so ReadSale has to find the first one
    // again by its key instead of refreshing the current row.
    Open(6, 20);
    // Changed behind the dataset's back: reading 9 and not the 5 it was opened with proves a new
    // read.
    st.Exec("UPDATE VENDA SET NOTA_MESA = 9 WHERE NOTA_FISCAL = ?", {first});
    Tela::ReadSale(*sale, first);
    EXPECT_EQ(sale->FieldByName("NOTA_FISCAL")->AsInteger(), first);
    EXPECT_EQ(sale->FieldByName("NOTA_MESA")->AsInteger(), 9);

    std::unique_ptr<TTransactionGuard> store;
    // An empty pointer is accepted and stays empty, so a caller need not ask whether a service
    // number was given.
    MDados::CommitServiceNumber(store);
    EXPECT_FALSE(store);
    store = std::make_unique<TTransactionGuard>(&Db(), "teste");
    st.Exec("UPDATE VENDA SET NOTA_MESA = 11 WHERE NOTA_FISCAL = ?", {first});
    // Commits and then releases the guard. The pointer is empty afterwards, so a second call would
    // do nothing.
    MDados::CommitServiceNumber(store);
    EXPECT_FALSE(store);
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {first}).toInt(), 11);
}

TEST_F(PosSaleRowTest, AnEditMarksACounterSaleWithATableAndTheDrinkNotice)
{
    // The border lies between 499 and 500: up to 499 the number is a table and a counter sale "B"
    // becomes "N"; at 500, or with no number, it stays "B". The kind "S" is kept even with table
    // 12.
    const struct {
        QVariant table;
        const char* kind;
        const char* expected;
    } cases[] = {{12, "B", "N"}, {499, "B", "N"}, {500, "B", "B"}, {QVariant(), "B", "B"}, {12, "S", "S"}};
    for (const auto& c : cases) {
        Open(c.table, 5, c.kind);
        // Both steps write into the row without posting it, so the row is put in edit first, as it
        // would be when someone changes a field.
        sale->Edit();
        MDados::KindOnEdit(*sale);
        MDados::DrinkOnEdit(*sale);
        EXPECT_EQ(sale->FieldByName("VENDA_ENTREGAR")->AsString(), c.expected) << c.table.toString().toStdString();
        EXPECT_EQ(sale->FieldByName("VENDA_BEBIDA")->AsString(), "N");
        // Drops the marks so that the next round's Open does not close the dataset with an edit
        // pending.
        sale->Cancel();
    }
    // A drink mark already there stays.
    Open(QVariant(), 5);
    sale->Edit();
    sale->FieldByName("VENDA_BEBIDA")->SetAsString("S");
    MDados::DrinkOnEdit(*sale);
    EXPECT_EQ(sale->FieldByName("VENDA_BEBIDA")->AsString(), "S");
}

TEST_F(PosSaleRowTest, ANeighbourhoodTypedAnewEmptiesTheRowsOne)
{
    Open(QVariant(), 5);
    st.Exec("UPDATE VENDA SET BAIRRO_CODIGO = 4, BAIRRO_NOME = 'CENTRO' WHERE NOTA_FISCAL = ?", {next});
    sale->Refresh();
    // No Edit is called here: the step puts the row in edit itself, and the Cancel below ends that
    // edit. Code and name are emptied together, so the old code cannot stay beside a newly typed
    // name.
    MDados::ForgetNeighbourhood(*sale);
    EXPECT_TRUE(sale->FieldByName("BAIRRO_CODIGO")->IsNull());
    EXPECT_TRUE(sale->FieldByName("BAIRRO_NOME")->IsNull());
    // Nothing posted: the database keeps it until the row is stored.
    EXPECT_EQ(Stored("BAIRRO_NOME").toString(), "CENTRO");
    sale->Cancel();
    // No sale in the row: nothing to empty.
    sale->SetFilter("NOTA_FISCAL=-5");
    sale->Close();
    sale->Open();
    // The step must see that the dataset is empty before it edits. In a VCL-style dataset, Edit on
    // an empty set starts an insert, and that would leave a blank sale pending.
    MDados::ForgetNeighbourhood(*sale);
    EXPECT_EQ(sale->State(), dsBrowse);
}

TEST_F(PosSaleRowTest, TheDeliveryChangeAndTheOrderDateAreStoredOnlyForASale)
{
    Open(QVariant(), 37.5, "S");
    st.Exec("UPDATE VENDA SET NOTA_TROCOPARA = 50, NOTA_TOT_RESTANTE = 37.5, VENDA_ENTREGAR_PARA = 'JOAO' "
            "WHERE NOTA_FISCAL = ?",
            {next});
    sale->Refresh();
    // The change is the 50,00 handed over less the 37,50 still due, so 12,50. With the last
    // argument false it stays in the row as a pending edit.
    MDados::DeliveryChange(*sale, "DINHEIRO", "50,00", false);
    EXPECT_DOUBLE_EQ(sale->FieldByName("NOTA_TROCO")->AsFloat(), 12.5);
    EXPECT_EQ(sale->State(), dsEdit);
    // Null and 0 both count as not stored, so the check does not depend on a default of the
    // column.
    EXPECT_TRUE(Stored("NOTA_TROCO").isNull() || Stored("NOTA_TROCO").toDouble() == 0);
    MDados::DeliveryChange(*sale, "DINHEIRO", "50,00", true);
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(Stored("NOTA_TROCO").toDouble(), 12.5);
    // The payment text goes in front of the name that was there. It appears once although
    // DeliveryChange ran twice on this row, so the first call does not leave it doubled.
    EXPECT_EQ(Stored("VENDA_ENTREGAR_PARA").toString(), "DINHEIRO TROCO P/50,00 = 12,50 | JOAO");

    const double now = rtl::Now();
    // An empty text for the date still leaves DT_VENDA filled, and the row is posted by the step
    // itself.
    MDados::StoreOrderDate(*sale, "", now);
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_FALSE(Stored("DT_VENDA").isNull());

    // No sale in the row: nothing written, nothing put in edit.
    sale->SetFilter("NOTA_FISCAL=-5");
    sale->Close();
    sale->Open();
    MDados::DeliveryChange(*sale, "DINHEIRO", "50,00", true);
    MDados::StoreOrderDate(*sale, "", now);
    EXPECT_EQ(sale->State(), dsBrowse);
}

TEST_F(PosSaleRowTest, TheKindOfAnEmptyTableSaleDiscardsItAndAFailureIsTold)
{
    // "Mesa" on a sale without total: the sale goes and the row is open again.
    const int bare = Open(QVariant(), 0);
    items->Open();
    // StoreRowChange runs the step it is given and passes on the text it returns; an empty text
    // means success. The checks inside are EXPECT and not ASSERT, because ASSERT returns without a
    // value and would not compile in a lambda that returns a QString.
    QString failure = MDados::StoreRowChange(*sale, *items, [&] {
        const MDados::TKindStep step = MDados::ChangeKind(Db(), *sale, *items, bare, 3, false, rtl::Now(), false);
        EXPECT_TRUE(step.Discarded);
        EXPECT_FALSE(step.Number);
        return step.Failure;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {bare}).toInt(), 0);
    EXPECT_TRUE(sale->Active());

    // A delivery wants its number and gets its date; nothing is discarded.
    Open(QVariant(), 10);
    // Kind 0 is the delivery. It only asks for a number through the Number flag and does not give
    // one; kind and date are set in the row and, still pending, dropped by the Cancel below.
    const MDados::TKindStep delivery = MDados::ChangeKind(Db(), *sale, *items, next, 0, false, rtl::Now(), true);
    EXPECT_FALSE(delivery.Discarded);
    EXPECT_TRUE(delivery.Number);
    EXPECT_EQ(sale->FieldByName("VENDA_ENTREGAR")->AsString(), "S");
    EXPECT_FALSE(sale->FieldByName("DT_VENDA")->IsNull());
    sale->Cancel();

    // A discard the database refuses is the answer; the sale stays and the datasets are open.
    st.Exec("CREATE EXCEPTION E_TESTE_VENDA 'venda presa'");
    // From here on no sale can be deleted in this database, so this part has to follow the discard
    // above that needs to succeed.
    st.Exec("CREATE TRIGGER T_TESTE_VENDA FOR VENDA BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_VENDA; END");
    const int kept = Open(QVariant(), 0);
    // Closed beforehand, so that finding it active at the end shows it was opened on the failing
    // path too.
    items->Close();
    failure = MDados::StoreRowChange(*sale, *items, [&] {
        return MDados::ChangeKind(Db(), *sale, *items, kept, 3, false, rtl::Now(), false).Failure;
    });
    // The exception's text is looked for inside the answer, since the database may report more
    // around it.
    EXPECT_TRUE(failure.contains("venda presa")) << failure.toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {kept}).toInt(), 1);
    EXPECT_TRUE(sale->Active());
    EXPECT_TRUE(items->Active());
}

TEST_F(PosSaleRowTest, AStepThatThrowsCancelsTheRowsChangeAndReopensTheDatasets)
{
    Open(12, 10);
    items->Open();
    // The return type is spelled out because the lambda only throws: without a return statement it
    // would be deduced as void.
    const QString failure = MDados::StoreRowChange(*sale, *items, [&]() -> QString {
        PosHeaderWriter::Write(*sale, {{"NOTA_IDENTIFICACAO", "BETO"}});
        // Leaves a dataset closed halfway through, as an interrupted step might, to show that it
        // is opened again.
        items->Close();
        throw std::runtime_error("sem rede");
    });
    EXPECT_EQ(failure, "sem rede");
    EXPECT_EQ(sale->State(), dsBrowse);
    // The name was in the row when the step threw. The edit is cancelled and not posted, so the
    // name is gone from the row as well as from the database.
    EXPECT_TRUE(sale->FieldByName("NOTA_IDENTIFICACAO")->IsNull());
    EXPECT_TRUE(items->Active());
    EXPECT_TRUE(Stored("NOTA_IDENTIFICACAO").isNull());

    // Steps that end well store what they left in the row.
    EXPECT_EQ(MDados::StoreRowChange(*sale, *items,
                                     [&] {
                                         // The step leaves the row in edit and returns no failure;
                                         // the post is done by StoreRowChange.
                                         PosHeaderWriter::Write(*sale, {{"NOTA_IDENTIFICACAO", "CAIO"}});
                                         return QString();
                                     }),
              "");
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_EQ(Stored("NOTA_IDENTIFICACAO").toString(), "CAIO");
}

TEST_F(PosSaleRowTest, AnIdentifiedBillIsNumberedNamedAndPosted)
{
    Open(QVariant(), 10);
    // Called on a row in browse and with no post after it: the step edits the row, writes name and
    // customer, numbers the bill and posts by itself.
    MDados::IdentifyBill(Db(), *sale, {false, false, false, 0, 33, "DORA"});
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_EQ(Stored("NOTA_IDENTIFICACAO").toString(), "DORA");
    EXPECT_EQ(Stored("COD_CLIENTE").toInt(), 33);
    // By name a bill without a number always takes one.
    EXPECT_FALSE(Stored("NOTA_MESA").isNull());
}

TEST_F(PosSaleRowTest, TheServiceNumberIsGivenOnceToAPayingSale)
{
    // GiveServiceNumber fills this guard only when it gives a number. The transaction is then the
    // caller's to commit, once the row is posted.
    std::unique_ptr<TTransactionGuard> store;
    // Neither panel nor ticket, or nothing to pay: no number.
    Open(QVariant(), 10);
    EXPECT_FALSE(MDados::GiveServiceNumber(Db(), *sale, {false, false, 0, 1}, rtl::Now(), store));
    Open(QVariant(), 0);
    // The panel is on this time, but a total of 0 leaves nothing to pay, so this refusal comes
    // from the amount alone.
    EXPECT_FALSE(MDados::GiveServiceNumber(Db(), *sale, {true, false, 0, 1}, rtl::Now(), store));
    EXPECT_FALSE(store);

    Open(QVariant(), 10);
    // The number is written into the row and not posted, so the sale has to be in edit.
    sale->Edit();
    EXPECT_TRUE(MDados::GiveServiceNumber(Db(), *sale, {true, false, 0, 1}, rtl::Now(), store));
    EXPECT_GT(sale->FieldByName("SENHA_PAINEL")->AsInteger(), 0);
    EXPECT_TRUE(store);
    // Once numbered, the sale keeps it.
    EXPECT_FALSE(MDados::GiveServiceNumber(Db(), *sale, {true, false, 0, 1}, rtl::Now(), store));
    // The post comes before the commit, so that the row's number is written inside the transaction
    // that is about to be closed.
    sale->Post();
    store->Commit();
    store.reset();
    EXPECT_GT(Stored("SENHA_PAINEL").toInt(), 0);
}

TEST_F(PosSaleRowTest, TheCreditReadsTheLineBeingRungUpAndAMergeStoresTheRowFirst)
{
    const int number = Open(QVariant(), 10);
    std::shared_ptr<TPosRungLine> line;
    // A null line counts as zero, so the credit can be worked out when nothing is being rung up.
    EXPECT_EQ(MDados::PendingLineAmount(line.get()), rtl::Currency());
    line = std::make_shared<TPosRungLine>(number, QString(), false);
    line->VlVendido = rtl::Currency(12.5);
    EXPECT_EQ(MDados::PendingLineAmount(line.get()), rtl::Currency(12.5));
    line.reset(); // the line dropped
    EXPECT_EQ(MDados::PendingLineAmount(line.get()), rtl::Currency());

    // No other open bill of the customer: nothing merged, the row's change stored all the same.
    PosHeaderWriter::Write(*sale, {{"NOTA_IDENTIFICACAO", "EVA"}});
    // The answer is false, yet the name is in the database afterwards: the pending change is
    // posted before the search for another bill, whatever that search finds.
    EXPECT_FALSE(MDados::MergeIntoSale(Db(), *sale, false, 77, 1, 1, {}));
    EXPECT_EQ(sale->State(), dsBrowse);
    EXPECT_EQ(Stored("NOTA_IDENTIFICACAO").toString(), "EVA");
    // Without a sale in the row there is nothing to merge into.
    sale->SetFilter("NOTA_FISCAL=-5");
    sale->Close();
    sale->Open();
    EXPECT_FALSE(MDados::MergeIntoSale(Db(), *sale, false, 77, 1, 1, {}));
}

TEST(PosCustomerCredit, TheNoLimitMarkAfterACustomerIsIdentified)
{
    // A checked limit clears the mark and a customer without limit sets it. When neither holds,
    // the value from before passes through, and for that reason the last two rows differ only in
    // it.
    const struct {
        bool checked, noLimit, before, after;
    } cases[] = {
        {true, false, true, false},   // a limit to check clears it
        {false, true, false, true},   // no limit sets it
        {false, false, true, true},   // the walk-in customer's own limit keeps it
        {false, false, false, false}, // ... either way
    };
    for (const auto& c : cases) {
        cadVendaMercadoPlanos::TCustomerCredit credit;
        credit.Checked = c.checked;
        credit.NoLimit = c.noLimit;
        EXPECT_EQ(cadVendaMercadoPlanos::NoLimitAfter(credit, c.before), c.after) << c.checked << c.noLimit << c.before;
    }
}

TEST(PosDeliveryPeople, TheChosenPersonsCodeNeedsANameShownAndARowListed)
{
    // The codes run parallel to the list of names, and the index counts from 0: index 1 picks
    // "12", returned as the number 12.
    const QStringList codes{"7", "12"};
    EXPECT_EQ(cadVendaMercadoMesas::ChosenPersonCode("ZECA", 1, codes), QVariant(12));
    EXPECT_EQ(cadVendaMercadoMesas::ChosenPersonCode("ZECA", 0, codes), QVariant(7));
    // Three ways to get a null: no name shown although the index is good, no row chosen (-1), and
    // an index one past the end of the two codes.
    for (const auto& [shown, index] : {std::pair{"", 1}, {"ZECA", -1}, {"ZECA", 2}})
        EXPECT_TRUE(cadVendaMercadoMesas::ChosenPersonCode(shown, index, codes).isNull()) << shown << index;
}

TEST(PosLoadFocus, TheEntryFieldsOfAFocusStep)
{
    using F = RFoco::TLoadFocus;
    using T = cadVendaMercadoLinha::TFocusTarget;
    // A selected field is marked too, while a marked one need not be selected. The steps at the
    // end of the table answer with no target, so whoever calls LoadFocusField has to place the
    // focus for them by other means.
    const struct {
        F focus;
        T target;
        bool marked, selected;
    } cases[] = {
        {F::Code, T::Code, false, false},
        {F::MarkedCode, T::Code, true, false},
        {F::SelectedCode, T::Code, true, true},
        {F::Table, T::Table, false, false},
        {F::Seller, T::Seller, false, false},
        {F::SelectedSeller, T::Seller, true, true},
        {F::Quantity, T::Quantity, false, false},
        {F::ComandaNumber, T::Comanda, false, false},
        // Landing elsewhere.
        {F::None, T::None, false, false},
        {F::Phone, T::None, false, false},
        {F::TableField, T::None, false, false},
        {F::Delivery, T::None, false, false},
        {F::SellerList, T::None, false, false},
    };
    for (const auto& c : cases) {
        const RFoco::TLoadFocusField f = RFoco::LoadFocusField(c.focus);
        EXPECT_EQ(int(f.Target), int(c.target)) << int(c.focus);
        EXPECT_EQ(f.Marked, c.marked) << int(c.focus);
        EXPECT_EQ(f.Selected, c.selected) << int(c.focus);
    }
}

TEST(PosLoadFocus, ThePhoneFieldTakesTheAreaCodeOnlyWhenEmpty)
{
    // An empty field takes the area code, or "(66)" when that is blank, and the cursor goes to 5,
    // one past the four characters. A field with text keeps it even if the area code differs, and
    // the cursor goes to its length: 8 for "(11)9999", 4 for "(11)".
    const struct {
        const char *text, *areaCode, *expected;
        int cursor;
    } cases[] = {
        {"", "(11)", "(11)", 5},
        {"", " ", "(66)", 5},
        {"(11)9999", "(21)", "(11)9999", 8},
        {"(11)", "(21)", "(11)", 4},
    };
    for (const auto& c : cases) {
        const RFoco::TPhoneEntry e = RFoco::PhoneOnEnter(c.text, c.areaCode);
        EXPECT_EQ(e.Text, c.expected) << c.text;
        EXPECT_EQ(e.Cursor, c.cursor) << c.text;
    }
}

} // namespace
