// The order record against the test database: numbering with two stations, the opening's store,
// the default remarks, the five-line boxes, the captions and the customer's fleet.

#include "OrdersFixture.h"
#include "services/orders/CadAbrirOSRules.h"
#include "services/orders/CadItensOSRules.h"
#include "services/orders/OSRules.h"

namespace {

using namespace OSRules;

class OrderRecord : public OrdersTest {};

TEST_F(OrderRecord, NumberingProposesTheNextAndRenumbersATakenOne)
{
    EXPECT_EQ(NextNumber(db()), 1);
    AddOrder(1);
    AddOrder(7);
    EXPECT_EQ(NextNumber(db()), 8);
    EXPECT_TRUE(NumberTaken(db(), 7));
    EXPECT_FALSE(NumberTaken(db(), 5));
    EXPECT_EQ(NumberTakenMessage(), "Nº de O.S. já existente!");

    CadAbrirOSRules::TNewOrder o;
    o.Number = 7; // typed over a stored one
    o.Entrada = rtl::EncodeDate(2026, 2, 1);
    QString message;
    EXPECT_EQ(CadAbrirOSRules::Store(db(), o, &message), 8);
    EXPECT_EQ(message, "OS já cadastrada, alterada automaticamente p/ OS nº 8.");
    o.Number = 20;
    EXPECT_EQ(CadAbrirOSRules::Store(db(), o, &message), 20);
    EXPECT_EQ(message, "");
}

// Two stations propose the same number; the second to store gets the next free one. The second
// station's insert meets the first's row, uncommitted at its check, through the key.
TEST_F(OrderRecord, TwoStationsProposingTheSameNumber)
{
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    const int proposedHere = NextNumber(db()), proposedThere = NextNumber(other);
    ASSERT_EQ(proposedHere, 1);
    ASSERT_EQ(proposedThere, 1);

    CadAbrirOSRules::TNewOrder o;
    o.Entrada = rtl::EncodeDate(2026, 2, 1);
    o.Number = proposedHere;
    QString first, second;
    EXPECT_EQ(CadAbrirOSRules::Store(db(), o, &first), 1);
    EXPECT_EQ(first, "");
    // Its own check sees the stored number and takes the next one.
    o.Number = proposedThere;
    EXPECT_EQ(CadAbrirOSRules::Store(other, o, &second), 2);
    EXPECT_EQ(second, "OS já cadastrada, alterada automaticamente p/ OS nº 2.");
    // A station that stores between the other's check and its insert: the key refuses the
    // insert, which is then stored under the next number.
    bool raced = false;
    const int stored = StoreUnderFreeNumber(
        other, 5,
        [&](int number) {
            if (!raced) {
                raced = true;
                AddOrder(number);
            }
            other.ExecSQL("INSERT INTO OS (NR_OS, DT_ENTRADA) VALUES (?, CURRENT_DATE)", {number});
        },
        &second);
    EXPECT_EQ(stored, 6);
    EXPECT_EQ(second, "OS já cadastrada, alterada automaticamente p/ OS nº 6.");
    other.Close();
    EXPECT_EQ(Rows("SELECT NR_OS FROM OS ORDER BY NR_OS"), (QStringList{"1", "2", "5", "6"}));
}

TEST_F(OrderRecord, KeyRefusesADuplicateNumber)
{
    AddOrder(3);
    EXPECT_ANY_THROW(AddOrder(3));
}

TEST_F(OrderRecord, StatesAndCaptionsByLineOfBusiness)
{
    const QVariant none, when(QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    EXPECT_TRUE(IsOpen(none));
    EXPECT_TRUE(IsClosed(when, "N"));
    EXPECT_TRUE(IsCancelled(when, "S"));
    EXPECT_FALSE(IsClosed(none, ""));

    EXPECT_EQ(KindOf("OFICINA MECÂNICA"), TKind::Vehicle);
    EXPECT_EQ(KindOf("CONCESSIONÁRIA"), TKind::Vehicle);
    EXPECT_EQ(KindOf("JOALHERIA"), TKind::Object);
    EXPECT_EQ(KindOf("SUPERMERCADO"), TKind::Equipment);
    EXPECT_TRUE(FleetOnOpening("CONCESSIONÁRIA"));
    EXPECT_FALSE(FleetOnOpening("OFICINA MECÂNICA"));

    const TCaptions v = Captions(TKind::Vehicle, OSRules::TScreen::Opening);
    EXPECT_EQ(QStringList({v.Aparelho, v.AnoChassis, v.NrSerie, v.Asset, v.DtEntrada}),
              QStringList({"Veículo", "Chassis", "Placa", "KM", "Dt. Entrada Veículo*"}));
    EXPECT_TRUE(v.AssetIsKilometres);
    EXPECT_EQ(Captions(TKind::Vehicle, OSRules::TScreen::Edit).Asset, "Quilometragem");
    const TCaptions j = Captions(TKind::Object, OSRules::TScreen::Opening);
    EXPECT_EQ(
        QStringList({j.Aparelho, j.Marca, j.Modelo, j.AnoChassis, j.DtEntrada, j.Acessorios}),
        QStringList({"Objeto", "Pedra", "Gramas", "Kilates", "Data OS*", "Acessórios que acompanham com o objeto"}));
    EXPECT_EQ(Captions(TKind::Equipment, OSRules::TScreen::Opening).AnoChassis, "Cor");
    EXPECT_EQ(Captions(TKind::Equipment, OSRules::TScreen::View).AnoChassis, "Ano");
}

TEST_F(OrderRecord, FleetListAndAFleetOrderWithoutEquipmentColumns)
{
    AddCustomer(5, "TRANSPORTES SUL");
    AddCustomer(6, "OUTRO");
    AddProduct(100, "CAMINHÃO", "FH 540");
    AddProduct(101, "CAMINHÃO", "AXOR");
    for (auto& row : QList<QVariantList>{
             {1, 5, 100, "ABC1D23", QVariant()}, {2, 5, 101, "", "9BW000111"}, {3, 6, 100, "ZZZ9Z99", QVariant()}})
        Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA, "
             "FROTA_CHASSIS) "
             "VALUES (?, ?, ?, ?, ?)",
             row);
    const TFleet fleet = LoadFleet(db(), 5);
    EXPECT_EQ(fleet.Entries, (QStringList{"CAMINHÃO - AXOR - 9BW000111", "CAMINHÃO - FH 540 - ABC1D23"}));
    EXPECT_EQ(fleet.Codes, (QList<int>{2, 1}));
    // A customer code that is not a number never reaches the statement as text.
    EXPECT_TRUE(LoadFleet(db(), -1).Entries.isEmpty());

    CadAbrirOSRules::TNewOrder o;
    o.Number = NextNumber(db());
    o.Entrada = rtl::EncodeDate(2026, 2, 1);
    o.Customer = 5;
    o.Fleet = 1;
    o.Aparelho = "TYPED BEFORE";
    o.Marca = "VOLVO";
    o.Defeito = "FREIO";
    CadAbrirOSRules::Store(db(), o, nullptr);
    EXPECT_EQ(
        Rows(
            "SELECT FROTA_CODIGO, COALESCE(APARELHO, '-'), COALESCE(MARCA, '-'), COD_CLIENTE, COD_DEPARTAMENTO, TOTAL, "
            "DEFEITO_INFORMADO FROM OS"),
        QStringList{"1 | - | - | 5 | 0 | 0 | FREIO"});
}

TEST_F(OrderRecord, DefaultRemarks)
{
    using namespace CadAbrirOSRules;
    EXPECT_EQ(DefaultRemarks(db()), "");
    StoreDefaultRemarks(db(), "PADRAO");
    EXPECT_EQ(DefaultRemarks(db()).split('\n'), BuiltInRemarks());
    EXPECT_EQ(BuiltInRemarks().size(), 4);
    StoreDefaultRemarks(db(), "PADRÃO");
    EXPECT_EQ(DefaultRemarks(db()).split('\n'), BuiltInRemarks());
    StoreDefaultRemarks(db(), "TRAZER A NOTA");
    EXPECT_EQ(DefaultRemarks(db()), "TRAZER A NOTA");
    EXPECT_EQ(Rows("SELECT CODIGO, OBSERVACOES FROM CONFIG_OS"), QStringList{"1 | TRAZER A NOTA"});
}

TEST_F(OrderRecord, FiveLineBoxesCapitalsAndTheCustomerKept)
{
    using namespace CadAbrirOSRules;
    EXPECT_EQ(Capitals("ação é ótima, ünd"), "AÇÃO É ÓTIMA, ÜND");
    EXPECT_EQ(CutToFiveLines("  A\nB\nC\nD\nE  "), "A\nB\nC\nD\nE");
    EXPECT_EQ(CutToFiveLines("A\nB\nC\nD\nE\nFGHIJ"), "A\nB\nC\nD\nE");
    EXPECT_EQ(CutToFiveLines("1\n2\n3\n4\n5\n6\n7\n8"), "1\n2\n3\n4"); // three characters at a time

    // Without a chosen customer the default consumer stays; with none there is nothing to store.
    EXPECT_EQ(CustomerToStore(9, 3), 9);
    EXPECT_EQ(CustomerToStore(0, 3), 3);
    EXPECT_EQ(CustomerToStore(-1, 3), 3);
    EXPECT_EQ(CustomerToStore(-1, QVariant()), 0);
    EXPECT_EQ(CustomerMissingMessage(), "Favor escolher um cliente!");
}

} // namespace

namespace {

// What the value rules read: the cost groups by ceiling, the product's minimum price by the
// editor's statement, the technician's rates and the highest item number of an order.
TEST_F(OrderRecord, ValueRulesReadTheirRows)
{
    using namespace CadItensOSRules;
    Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 50, 30)");
    Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (2, 5, 100)");
    Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (3, 20, 50)");
    TProduct part;
    part.ValorFixo = "N";
    part.Custo = rtl::Currency(10);
    EXPECT_EQ(PartPrice(part, LoadCostGroups(db())), rtl::Currency(15));

    AddProduct(7, "PASTILHA");
    Exec("UPDATE PRODUTOS SET VL_VENDA_MINIMO = 12.5 WHERE COD_PRODUTO = 7");
    EXPECT_EQ(MinimumPriceOf(db(), 7), rtl::Currency(12.5));
    EXPECT_EQ(MinimumPriceOf(db(), 0), rtl::Currency());

    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, PC_SERVICO, PC_MAODEOBRA, "
         "PC_DESLOCAMENTO, PC_PRODUTO) "
         "VALUES (4, 'JOÃO', 'ATIVO', 5, 7, 2, 1.5)");
    const TEmployeeRates r = LoadEmployeeRates(db(), 4);
    EXPECT_EQ(CommissionPercentOf(kMaoDeObra, r), 7);
    EXPECT_EQ(CommissionPercentOf(kProduto, r), 1.5);

    AddOrder(10);
    EXPECT_EQ(TItemCounter::ForOrder(db(), 10).Last(), 0);
    Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR) VALUES (10, 2, 'A', 1)");
    Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR) VALUES (10, 5, 'B', 1)");
    EXPECT_EQ(TItemCounter::ForOrder(db(), 10).Next(), 6);
}

} // namespace
