// Parking entries on a real database: the charge as a table of cases, the line's description, the
// entry's sale, line and inspection row on creation and on editing, the numbers and keys, one unit
// of work with a forced failure, the earlier vehicles and the final value of a check-out.

#include "StaysFixture.h"
#include "sales/CadVendaNumbers.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/SaleDocumentParking.h"
#include "tests/support/SaleTotalsRule.h"

#include <functional>


namespace {

namespace EV = EntradaVeiculosRules;
using rtl::Currency;

// Checks the parking rules in two layers. The plain TEST cases call rule functions with instants
// counted from kDay1, so their results depend on neither the clock nor stored rows. The TEST_F
// cases save an entry through the fixture, which writes VENDA, VENDAITEM and CAD_ENTVEIC rows tied
// together by NOTA_FISCAL, and then read those rows back with SQL. UpdateCharge, an edit and
// Checkout act on a sale that already exists, so a Save has to come before them. Expected rows are
// text: columns joined by " | ", a decimal comma, and day/month/year dates.
const QDateTime kDay1(QDate(2026, 7, 1), QTime(10, 0));

TEST(ParkingCharge, TableOfCases)
{
    // The quantity is elapsed days for a daily rate: 54 hours / 24 = 2.25 units. For a monthly
    // rate it is days / 30.4375 with a floor of one: 10 days would be about 0.33 and is held at 1,
    // while 45 days give about 1.478. The two cases at and under one day fix the limit as "more
    // than a day", since exactly 86400 seconds still yields no new charge.
    const struct {
        const char* name;
        double rate;
        qint64 elapsedSeconds;
        bool charged;
        Currency quantity;
    } cases[] = {
        {"daily after 2 days and 6 hours", 99.99, (2 * 24 + 6) * 3600, true, Currency(2.25)},
        {"monthly after 10 days: one month", 100, 10 * 86400, true, Currency(1)},
        {"monthly after 45 days", 100, 45 * 86400, true, Currency(45) / Currency(30.4375)},
        {"less than a day old keeps one unit", 40, 20 * 3600, false, Currency(1)},
        {"exactly one day keeps one unit", 40, 86400, false, Currency(1)},
        {"an entry dated ahead keeps one unit", 40, -3 * 86400, false, Currency(1)},
    };
    for (const auto& c : cases) {
        const std::optional<EV::TCharge> q = EV::Charge(kDay1, kDay1.addSecs(c.elapsedSeconds), Currency(c.rate));
        // ASSERT rather than EXPECT: on a mismatch the test stops here, so an empty optional is
        // never dereferenced below.
        ASSERT_EQ(bool(q), c.charged) << c.name;
        // An empty result means there is nothing to recalculate, and the unit written when the
        // entry was created stands.
        if (!q) continue;
        EXPECT_EQ(q->Quantity, c.quantity) << c.name;
        // Rounding to cents comes after the multiplication, once, on the product of rate and
        // quantity.
        EXPECT_EQ(q->Value, rtl::RoundCents(Currency(c.rate) * c.quantity)) << c.name;
    }
    // The loop computes its expected value with RoundCents itself, so this case pins the figure as
    // a literal: 99.99 x 2.25 = 224.9775, which rounds to 224.98.
    EXPECT_EQ(EV::Charge(kDay1, kDay1.addSecs((2 * 24 + 6) * 3600), Currency(99.99))->Value, Currency(224.98));
}

TEST(ParkingRate, KindAndCaptions)
{
    // The kind of rate is told from its amount alone: 100 is already monthly, and one cent less is
    // daily.
    EXPECT_FALSE(EV::Monthly(Currency(99.99)));
    EXPECT_TRUE(EV::Monthly(Currency(100)));
    EXPECT_EQ(EV::ScreenRateCaption(Currency(100)), "Valor Mensal*:");
    EXPECT_EQ(EV::ScreenRateCaption(Currency(99.99)), "Valor Diária*:");
    // The printed form has its own wording and spacing, apart from the screen's: "Vlr.Mensal:" has
    // no space after the dot and "Vlr. Diária:" has one. The form tests search for these exact
    // texts.
    EXPECT_EQ(EV::FormRateCaption(Currency(100)), "Vlr.Mensal:");
    EXPECT_EQ(EV::FormRateCaption(Currency(40)), "Vlr. Diária:");
}

TEST(ParkingDescription, TypeMakerModelAndPlate)
{
    // Only the trailing blanks of a part are cut. " FIAT " keeps its leading space, which together
    // with the separator gives the two spaces after CARRO.
    EXPECT_EQ(EV::Description("CARRO", " FIAT ", "UNO", "ABC1D23").toString(), "CARRO  FIAT UNO - ABC1D23");
    EXPECT_EQ(EV::Description("CARRO", "FIAT", "UNO", "ABC1D23").toString(), "CARRO FIAT UNO - ABC1D23");
    // A blank part drops out along with its separator, so no double spaces appear. The dash
    // belongs to the plate: it is there when only the plate is filled and missing when the plate
    // is empty.
    EXPECT_EQ(EV::Description("MOTO", "", "  ", "XYZ9A87").toString(), "MOTO - XYZ9A87");
    EXPECT_EQ(EV::Description("", "", "", "ABC1D23").toString(), "- ABC1D23");
    EXPECT_EQ(EV::Description("CARRO", "", "GOL", "").toString(), "CARRO GOL");
    // With nothing filled in the result is a null value, not an empty text.
    EXPECT_TRUE(EV::Description(" ", "", " ", "").isNull());
}

TEST(ParkingChecklist, OrderGroupsAndDefaults)
{
    const auto& c = EV::Checklist();
    QStringList codes, defaults;
    for (const auto& i : c) codes << i.Code, defaults << i.Default;
    // The order is part of the contract, because the position in this list is also the index used
    // by TEntry::Checks, StateColumn and ObsColumn. Index 4 is item 1_5 and index 11 is item 8_1;
    // moving an item would shift its state and note to another column.
    EXPECT_EQ(codes, (QStringList{"1_1", "1_2", "1_3", "1_4", "1_5", "2_1", "3_1", "4_1", "5_1", "6_1", "7_1", "8_1"}));
    EXPECT_EQ(defaults.mid(0, 5), QStringList(5, "EXISTENTE"));
    EXPECT_EQ(defaults.mid(5), QStringList(7, "NÃO APLICÁVEL"));
    EXPECT_EQ(c[0].Group, "1 - Equipamentos obrigatórios");
    EXPECT_EQ(c[11].Item, "Objetos no Interor do Veículo");
    EXPECT_EQ(EV::StateColumn(4), "ENTVEIC_1_5_EXISTENTE");
    EXPECT_EQ(EV::ObsColumn(11), "ENTVEIC_8_1_OBS");
    // A state outside the known ones falls back to "not applicable", on the screen as the full
    // text and in print as N/A.
    EXPECT_EQ(EV::ShownState("QUALQUER"), "NÃO APLICÁVEL");
    EXPECT_EQ(QStringList({EV::PrintedState("EXISTENTE"), EV::PrintedState("NÃO EXISTENTE"), EV::PrintedState("X")}),
              (QStringList{"SIM", "NÃO", "N/A"}));
}

TEST(ParkingStay, ClosingFigures)
{
    // Day 1 at 10:00 to day 3 at 16:00: 2 days, 54 whole hours and no minutes past them.
    EV::TStay s = EV::Stay(kDay1, kDay1.addSecs((2 * 24 + 6) * 3600));
    // Days are rounded (2.25 gives 2), whereas Hours is the whole stay in hours and not what is
    // left after the days: 2 x 24 + 6 = 54. Minutes is what remains past the last whole hour, as
    // two-digit text.
    EXPECT_EQ(s.Days, 2);
    EXPECT_EQ(s.Hours, 54);
    EXPECT_EQ(s.Minutes, "00");
    s = EV::Stay(kDay1, kDay1.addSecs(36 * 3600 + 5 * 60)); // 1.5 days and a bit: 2
    EXPECT_EQ(s.Days, 2);
    EXPECT_EQ(s.Minutes, "05");
    // Half days show the rounding to even: 0.5 goes down to 0 and 1.5 goes up to 2.
    EXPECT_EQ(EV::Stay(kDay1, kDay1.addSecs(12 * 3600)).Days, 0); // a half rounds to the even number
    EXPECT_EQ(EV::Stay(kDay1, kDay1.addSecs(36 * 3600)).Days, 2);
    // Minus 90 minutes is -0.0625 of a day, which rounds to 0. Hours and minutes are taken from
    // the size of the gap, so they come out as 1 and 30 without a sign.
    s = EV::Stay(kDay1, kDay1.addSecs(-90 * 60)); // an exit before the entry
    EXPECT_EQ(s.Days, 0);
    EXPECT_EQ(s.Hours, 1);
    EXPECT_EQ(s.Minutes, "30");
}

// Fixture for the tests that write entries: two customers, a session with known values, and
// helpers to build an entry and save it on the test's own connection.
class ParkingEntries : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        // Only customer 1 is given a trade name here. Customer 2 keeps just the name, which the
        // test of earlier vehicles relies on.
        Exec("UPDATE CLIENTES SET FANTASIA = 'ANA' WHERE COD_CLIENTE = 1");
        AddCustomer(2, "BRUNO LIMA");
        // Three different values, so that a mix-up between COD_CFOP, ECF_CODIGO and USUARIO_CODIGO
        // in the saved sale would show. The CFOP is expected on the line as well as on the header.
        session_.Cfop = "5933";
        session_.Ecf = 3;
        session_.User = 7;
    }
    // Builds the entry in memory only; nothing is stored until Save. NewEntry supplies what is not
    // set here, such as the type CARRO, the insurance SIM and the checklist defaults that the
    // saved rows are expected to hold.
    EV::TEntry Entry(int customer, const QString& plate, const QString& model, double rate = 40)
    {
        EV::TEntry e = EV::NewEntry(kDay1);
        e.Customer = customer;
        e.Placa = plate;
        e.Modelo = model;
        e.Fabricante = "FIAT";
        e.Rate = Currency(rate);
        e.Vaga = 7;
        e.Volta = kDay1.addDays(3);
        e.Voo = QTime(13, 45);
        e.Ano = "2019";
        e.Hodometro = "45200";
        e.Pessoas = "2";
        e.Companhia = "AZUL";
        e.Obs = "RISCO NA PORTA";
        // Index 1 is checklist item 1_2, so this state and note must come out in
        // ENTVEIC_1_2_EXISTENTE and ENTVEIC_1_2_OBS.
        e.Checks[1] = {EV::NaoExistente(), "SEM ESTEPE"};
        return e;
    }
    // The entry is passed by reference because saving fills in its Sale and Number; the tests read
    // both afterwards.
    int Save(EV::TEntry& e) { return EV::Save(db(), e, session_); }
    EV::TSession session_;
};

TEST_F(ParkingEntries, NewEntryWritesTheSaleTheLineAndTheInspectionRow)
{
    EV::TEntry e = Entry(1, "ABC1D23", "UNO");
    e.Cor = " ";
    const int sale = Save(e);
    EXPECT_GT(sale, 0);
    EXPECT_EQ(e.Number, 1); // the first entry of a fresh database
    // A new entry is one unit, so the totals equal the rate of 40. The expected return (Volta, day
    // 1 plus 3) is kept in NOTA_DT_ENTRADA, and the entry's Obs in OBSERVACAO.
    EXPECT_EQ(Rows(QString("SELECT COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                           "NOTA_TOT_RESTANTE, TOTAL_SERVICO, DESCONTO_PRODUTOS, OBSERVACAO, NF, NR_ORCAMENTO, FRETE, "
                           "COD_CFOP, STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, ECF_CODIGO, PLACA, "
                           "USUARIO_CODIGO, NOTA_DT_ENTRADA FROM VENDA WHERE NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"1 | 01/07/2026 10:00:00 | S | 1 | 40 | 40 | 40 | 40 | 0 | RISCO NA PORTA | 1 | 1 | 1 - "
                          "POR CONTA DO DESTINATÁRIO/REMETENTE | 5933 | ORÇAMENTO | SAÍDA | NORMAL | NORMAL | 3 | "
                          "ABC1D23 | 7 | 04/07/2026 10:00:00"});
    EXPECT_EQ(Rows(QString("SELECT COD_VENDAITEM, TIPOVENDAITEM, INICIO, UNIDADE, QTDE, VL_UNIT, VL_BRUTO, "
                           "VL_VENDIDO, DESCONTO, SERVICO, COD_CFOP, NCM, CST, NR_VAGA FROM VENDAITEM WHERE "
                           "NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"1 | SERVIÇO | 01/07/2026 10:00:00 | UN | 1 | 40 | 40 | 40 | 0 | CARRO FIAT UNO - ABC1D23 | "
                          "5933 | 00000000 | 090 | 7"});
    // The flight is a time without a date, so it is stored on day zero of TDateTime, 30/12/1899.
    // ENTVEIC_OBS stays empty because the remark went to the sale, and the colour given as a
    // single blank also reads back empty.
    EXPECT_EQ(Rows(QString("SELECT COD_VENDAITEM, ENTVEIC_COMPANHIA, ENTVEIC_TIPOVEICULO, ENTVEIC_PLACA, ENTVEIC_ANO, "
                           "ENTVEIC_COR, ENTVEIC_HODOMETRO, ENTVEIC_SEGURO, ENTVEIC_1_1_EXISTENTE, "
                           "ENTVEIC_1_2_EXISTENTE, ENTVEIC_1_2_OBS, ENTVEIC_8_1_EXISTENTE, ENTVEIC_8_1_OBS, "
                           "ENTVEIC_VOO, ENTVEIC_PESSOASBUSCAR, ENTVEIC_DEIXOUCHAVE, ENTVEIC_OBS FROM CAD_ENTVEIC "
                           "WHERE NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"1 | AZUL | CARRO | ABC1D23 | 2019 |  | 45200 | SIM | EXISTENTE | NÃO EXISTENTE | SEM "
                          "ESTEPE | NÃO APLICÁVEL |  | 30/12/1899 13:45:00 | 2 |  | "});
    EXPECT_GT(Value("SELECT ENTVEIC_CODIGO FROM CAD_ENTVEIC").toInt(), 0); // the database's key

    // Read back as the entry screen fills it.
    const std::optional<EV::TEntry> back = EV::Load(db(), sale);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CustomerName, "ANA");
    EXPECT_EQ(back->Voo, QTime(13, 45));
    EXPECT_EQ(back->Entrada, kDay1);
    EXPECT_EQ(back->Checks[1].State, "NÃO EXISTENTE");
    EXPECT_EQ(back->Rate, Currency(40));
    // A key that matches no sale gives an empty optional, not an entry with blank fields.
    EXPECT_FALSE(EV::Load(db(), sale + 100));
}

TEST_F(ParkingEntries, EditingKeepsNumberStateQuantityAndDiscount)
{
    EV::TEntry e = Entry(1, "ABC1D23", "UNO");
    const int sale = Save(e);
    // Two days and a quarter later the daily update charged 2.25 units; a discount was given.
    const auto charge = EV::Charge(kDay1, kDay1.addSecs(54 * 3600), Currency(40));
    ASSERT_TRUE(charge);
    // Puts the line in the state of a running stay: 2.25 units x 40 = 90.
    Exec("UPDATE VENDAITEM SET QTDE = ?, VL_BRUTO = ?, VL_VENDIDO = ? WHERE NOTA_FISCAL = ?",
         {charge->Quantity.ToDouble(), charge->Value.ToDouble(), charge->Value.ToDouble(), sale});
    Exec("UPDATE VENDA SET DESCONTO_PRODUTOS = 5, STATUS_NOTA = 'ORÇAMENTO' WHERE NOTA_FISCAL = ?", {sale});

    // The loaded entry carries its sale key, and that is what makes the next Save update the rows
    // instead of inserting new ones.
    EV::TEntry edit = *EV::Load(db(), sale);
    edit.Rate = Currency(50);
    edit.Placa = "XYZ9A87";
    edit.Cor = "PRATA";
    edit.Checks[11] = {EV::Existente(), "MOCHILA"};
    EXPECT_EQ(Save(edit), sale);
    // The edit applies the new rate to the quantity already charged: 2.25 x 50 = 112.50. Falling
    // back to one unit would give 50 and lose the days charged so far.
    EXPECT_EQ(Rows(QString("SELECT NF, NR_ORCAMENTO, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                           "DESCONTO_PRODUTOS, PLACA FROM VENDA WHERE NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"1 | 1 | S | ORÇAMENTO | 112,5 | 112,5 | 5 | XYZ9A87"});
    EXPECT_EQ(Rows(QString("SELECT QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"2,25 | 50 | 112,5 | 112,5 | CARRO FIAT UNO - XYZ9A87"});
    // COUNT proves the inspection row was updated in place; MAX merely lets the columns of that
    // single row stand beside the count.
    EXPECT_EQ(Rows("SELECT COUNT(*), MAX(ENTVEIC_COR), MAX(ENTVEIC_8_1_EXISTENTE), MAX(ENTVEIC_8_1_OBS) FROM "
                   "CAD_ENTVEIC"),
              QStringList{"1 | PRATA | EXISTENTE | MOCHILA"});
}

TEST_F(ParkingEntries, NumbersNeverMeetTheSalesNumbers)
{
    EV::TEntry a = Entry(1, "ABC1D23", "UNO");
    Save(a);
    EXPECT_EQ(a.Number, 1);
    // The sale screen draws the next number from the same generator.
    const qint64 sale = CadVendaNumbers::DrawSaleNumber(db());
    EXPECT_EQ(sale, 2);
    // A sale as the sale screen would store it, holding the drawn number 2. The next entry has to
    // skip to 3.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, STATUS_NOTA) VALUES (900, 2, 'SAÍDA', 'VENDA')");
    EV::TEntry b = Entry(2, "XYZ9A87", "GOL");
    Save(b);
    EXPECT_EQ(b.Number, 3);
    // The query returns a row only if some NF occurs twice, so an invalid value means that no
    // number is shared.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA GROUP BY NF HAVING COUNT(*) > 1").isValid(), false);
}

TEST_F(ParkingEntries, TwoStationsSavingAtOnceGetTheirOwnSales)
{
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    EV::TEntry a = Entry(1, "ABC1D23", "UNO");
    EV::TEntry b = Entry(2, "XYZ9A87", "GOL");
    // Both sales inserted before either commits: each takes the key its own insert returned.
    db().StartTransaction();
    other.StartTransaction();
    // Neither connection can see the other's uncommitted rows. A key looked up after the insert,
    // for example as the highest one visible, could therefore be wrong.
    EV::Save(db(), a, session_);
    EV::Save(other, b, session_);
    db().Commit();
    other.Commit();
    EXPECT_NE(a.Sale, b.Sale);
    EXPECT_NE(a.Number, b.Number);
    // The join goes through NOTA_FISCAL alone, so a swapped key would put one car's plate beside
    // the other's description. Ordering by plate makes the row order predictable.
    EXPECT_EQ(Rows("SELECT E.NOTA_FISCAL, V.PLACA, I.SERVICO FROM CAD_ENTVEIC E JOIN VENDA V ON V.NOTA_FISCAL = "
                   "E.NOTA_FISCAL JOIN VENDAITEM I ON I.NOTA_FISCAL = E.NOTA_FISCAL ORDER BY 2"),
              (QStringList{QString("%1 | ABC1D23 | CARRO FIAT UNO - ABC1D23").arg(a.Sale),
                           QString("%1 | XYZ9A87 | CARRO FIAT GOL - XYZ9A87").arg(b.Sale)}));
}

TEST_F(ParkingEntries, AFailedInspectionRowLeavesNothingWritten)
{
    // The open read transaction is ended first, so that the DDL does not run while this connection
    // still holds it.
    db().EndReadTransaction();
    db().ExecDirect("CREATE EXCEPTION E_TESTE_ENTVEIC 'falha forçada'");
    // Makes the insert into CAD_ENTVEIC fail inside the database, so whatever the save had already
    // written has to be rolled back.
    db().ExecDirect("CREATE TRIGGER CAD_ENTVEIC_FALHA FOR CAD_ENTVEIC ACTIVE BEFORE INSERT POSITION 10 AS BEGIN "
                    "EXCEPTION E_TESTE_ENTVEIC; END");
    EV::TEntry e = Entry(1, "ABC1D23", "UNO");
    EXPECT_ANY_THROW(Save(e));
    // The entry must not keep the key of a sale that was rolled back, or a later Save would take
    // it for an existing one.
    EXPECT_EQ(e.Sale, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTVEIC").toInt(), 0);
}

TEST_F(ParkingEntries, ANumberThatCannotBeReadWritesNothing)
{
    EV::TEntry e = Entry(1, "ABC1D23", "UNO");
    // The year is typed text that is converted on saving; "20X9" is not a number, so the
    // conversion throws and no sale remains.
    e.Ano = "20X9";
    EXPECT_THROW(Save(e), rtl::EConvertError);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 0);
}

TEST_F(ParkingEntries, EarlierVehiclesOfACustomer)
{
    EV::TEntry a = Entry(1, "ABC1D23", "UNO");
    Save(a);
    EXPECT_EQ(EV::EarlierEntries(db(), 1), 1);
    EV::TEntry b = Entry(1, "ABC1D23", "UNO");
    Save(b);
    EV::TEntry c = Entry(1, "QQQ1A11", "AMAROK");
    Save(c);
    EV::TEntry gone = Entry(1, "EXC0A00", "ZAFIRA");
    Save(gone);
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = ?", {gone.Sale});
    EV::TEntry other = Entry(2, "ZZZ0Z00", "ARGO");
    Save(other);
    // This counts entries, not cars: a, b and c make 3. The entry marked EXCLUIDO and the one of
    // customer 2 are left out.
    EXPECT_EQ(EV::EarlierEntries(db(), 1), 3);
    const QList<EV::TPlate> plates = EV::Plates(db(), 1);
    // Here the same plate and model collapse into one row, so the three entries give two vehicles.
    ASSERT_EQ(plates.size(), 2);
    EXPECT_EQ(QStringList({plates[0].Modelo, plates[1].Modelo}), (QStringList{"AMAROK", "UNO"}));
    EXPECT_EQ(plates[1].Sale, b.Sale); // the largest sale of the pair
    // A customer without a trade name is shown by name (mended: an empty box refused the save).
    EXPECT_EQ(EV::Load(db(), other.Sale)->CustomerName, "BRUNO LIMA");
}

TEST_F(ParkingEntries, TheChargeBroughtUpToDateBeforeTheFinalValue)
{
    EV::TEntry e = Entry(1, "ABC1D23", "UNO", 99.99);
    const int sale = Save(e);
    // The result tells whether a charge was written: false leaves the stored one as it is.
    EXPECT_FALSE(EV::UpdateCharge(db(), sale, kDay1.addSecs(20 * 3600))); // less than a day: one unit
    EXPECT_TRUE(EV::UpdateCharge(db(), sale, kDay1.addSecs(54 * 3600)));
    EXPECT_EQ(Rows(QString("SELECT I.QTDE, I.VL_VENDIDO, V.TOTAL_BRUTO, V.TOTAL_LIQUIDO, V.NOTA_TOT_RESTANTE, "
                           "V.TOTAL_SERVICO FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL WHERE "
                           "V.NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"2,25 | 224,98 | 224,98 | 224,98 | 224,98 | 224,98"});
    // BO_ORCAMENTO = 'N' marks the entry as closed. Thirty days would otherwise raise the charge
    // well above 2.25 units.
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {sale});
    EXPECT_FALSE(EV::UpdateCharge(db(), sale, kDay1.addDays(30))); // a closed entry keeps its charge
}

// After every step that writes an entry's totals (the entry, the charge brought up to date, an
// edit of the rate over a charge, the daily pass's charge) its header is the totals' rule over its
// lines, counting one item, and still holds the figures it held before: the charge, all service.
TEST_F(ParkingEntries, TheTotalsOfEachWriteAreTheRuleOverTheLines)
{
    // Each step runs on a sale just saved at the given rate, and stored is the header expected
    // after it. The item count stays 1 at any quantity, since 2.25 units are still one line. In
    // the last case the caller hands over quantity and value ready made: 1.25 x 8 = 10.
    const struct {
        const char* name;
        double rate;
        std::function<void(int sale)> step;
        const char* stored; // TOT_ITENS | TOTAL_BRUTO | TOTAL_LIQUIDO | NOTA_TOT_RESTANTE | TOTAL_SERVICO
    } cases[] = {
        {"a new entry", 40, [](int) {}, "1 | 40 | 40 | 40 | 40"},
        {"the charge brought up to date", 99.99,
         [this](int sale) { EV::UpdateCharge(db(), sale, kDay1.addSecs(54 * 3600)); },
         "1 | 224,98 | 224,98 | 224,98 | 224,98"},
        {"the rate edited over 2.25 units charged", 40,
         [this](int sale) {
             EV::UpdateCharge(db(), sale, kDay1.addSecs(54 * 3600));
             EV::TEntry edit = *EV::Load(db(), sale);
             edit.Rate = Currency(50);
             Save(edit);
         },
         "1 | 112,5 | 112,5 | 112,5 | 112,5"},
        {"the daily pass's charge", 8,
         [this](int sale) { SaleDocumentSave::WriteParkingCharge(db(), sale, 1, Currency(1.25), Currency(10)); },
         "1 | 10 | 10 | 10 | 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EV::TEntry e = Entry(1, "ABC1D23", "UNO", c.rate);
        const int sale = Save(e);
        c.step(sale);
        SaleDocument::THeaderOnly oneItem;
        oneItem.Items = 1;
        // An empty text means the stored header agrees with the totals worked out from the lines;
        // otherwise the message lists what differs.
        EXPECT_EQ(saletotals::Text(saletotals::Disagreements(db(), sale, oneItem)), "");
        EXPECT_EQ(Rows(QString("SELECT TOT_ITENS, TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, TOTAL_SERVICO FROM "
                               "VENDA WHERE NOTA_FISCAL = %1")
                           .arg(sale)),
                  QStringList{c.stored});
        EXPECT_EQ(Value("SELECT TOTAL_SERVICO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                  SaleDocument::Rule(SaleDocument::StoredLines(db(), sale)).TotalServico.ToDouble());
    }
}

TEST_F(ParkingEntries, FinalValueAndCheckout)
{
    EV::TEntry e = Entry(1, "ABC1D23", "UNO");
    const int sale = Save(e);
    // Line and header are set by hand to figures that agree: 40 gross less 4 leaves 36 net.
    Exec("UPDATE VENDAITEM SET DESCONTO = 4 WHERE NOTA_FISCAL = ?", {sale});
    Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 36 WHERE NOTA_FISCAL = ?", {sale});
    const std::optional<EV::TFinalValue> v = EV::FinalValue(db(), sale);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Bruto, Currency(40));
    EXPECT_EQ(v->Desconto, Currency(4));
    EXPECT_EQ(v->Liquido, Currency(36));
    EXPECT_EQ(EV::NetOf(v->Bruto, Currency(10)), Currency(30));
    const QDateTime exit = kDay1.addDays(2);
    // Check-out writes to two tables: the discount goes to the sale's header and the moment of
    // exit to the line's FIM.
    EV::Checkout(db(), sale, Currency(10), exit);
    EXPECT_EQ(Rows(QString("SELECT V.DESCONTO_PRODUTOS, I.FIM FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = "
                           "V.NOTA_FISCAL WHERE V.NOTA_FISCAL = %1")
                       .arg(sale)),
              QStringList{"10 | 03/07/2026 10:00:00"});
    EXPECT_FALSE(EV::FinalValue(db(), sale + 50));
}

} // namespace
